<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AnalysisWindow</name>
    <message>
        <source>Response analysis</source>
        <translation>Response analysis</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Open coefficients…</source>
        <translation>&amp;Open coefficients…</translation>
    </message>
    <message>
        <source>Open coefficients</source>
        <translation>Open coefficients</translation>
    </message>
    <message>
        <source>Coefficient files (*.txt *.csv *.json *.efc);;All files (*)</source>
        <translation>Coefficient files (*.txt *.csv *.json *.efc);;All files (*)</translation>
    </message>
    <message>
        <source>&amp;Remove compared design</source>
        <translation>&amp;Remove compared design</translation>
    </message>
    <message>
        <source>&amp;Save view…</source>
        <translation>&amp;Save view…</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Word length:</source>
        <translation>Word length:</translation>
    </message>
    <message>
        <source>Exact (BITS[:FRAC])</source>
        <translation>Exact (BITS[:FRAC])</translation>
    </message>
    <message>
        <source>Save view…</source>
        <translation>Save view…</translation>
    </message>
    <message>
        <source>Save view</source>
        <translation>Save view</translation>
    </message>
    <message>
        <source>PNG pictures (*.png);;SVG drawings (*.svg)</source>
        <translation>PNG pictures (*.png);;SVG drawings (*.svg)</translation>
    </message>
    <message>
        <source>exact taps</source>
        <translation>exact taps</translation>
    </message>
    <message>
        <source>quantised taps</source>
        <translation>quantised taps</translation>
    </message>
    <message>
        <source>passband deviation</source>
        <translation>passband deviation</translation>
    </message>
    <message>
        <source>passband ripple (dB)</source>
        <translation>passband ripple (dB)</translation>
    </message>
    <message>
        <source>peak gain</source>
        <translation>peak gain</translation>
    </message>
    <message>
        <source>peak at (fs)</source>
        <translation>peak at (fs)</translation>
    </message>
    <message>
        <source>Copy pins</source>
        <translation>Copy pins</translation>
    </message>
    <message>
        <source>Clear pins</source>
        <translation>Clear pins</translation>
    </message>
    <message>
        <source>Magnitude</source>
        <translation>Magnitude</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>quantised</source>
        <translation>quantised</translation>
    </message>
    <message>
        <source>Frequency (fs)</source>
        <translation>Frequency (fs)</translation>
    </message>
    <message>
        <source>Passband ripple</source>
        <translation>Passband ripple</translation>
    </message>
    <message>
        <source>Deviation from 1</source>
        <translation>Deviation from 1</translation>
    </message>
    <message>
        <source>Design bound</source>
        <translation>Design bound</translation>
    </message>
    <message>
        <source>Extremes</source>
        <translation>Extremes</translation>
    </message>
    <message>
        <source>Deviation |gain| − 1</source>
        <translation>Deviation |gain| − 1</translation>
    </message>
    <message>
        <source>Impulse response</source>
        <translation>Impulse response</translation>
    </message>
    <message>
        <source>Taps</source>
        <translation>Taps</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Tap n</source>
        <translation>Tap n</translation>
    </message>
    <message>
        <source>Gains of the pair</source>
        <translation>Gains of the pair</translation>
    </message>
    <message>
        <source>Zero-phase u</source>
        <translation>Zero-phase u</translation>
    </message>
    <message>
        <source>90° v</source>
        <translation>90° v</translation>
    </message>
    <message>
        <source>Amplitude mismatch and phase error</source>
        <translation>Amplitude mismatch and phase error</translation>
    </message>
    <message>
        <source>Mismatch 20·log10(|Gv|/|Gu|) (dB)</source>
        <translation>Mismatch 20·log10(|Gv|/|Gu|) (dB)</translation>
    </message>
    <message>
        <source>Phase error (°)</source>
        <translation>Phase error (°)</translation>
    </message>
    <message>
        <source>Mismatch (dB)</source>
        <translation>Mismatch (dB)</translation>
    </message>
    <message>
        <source>Sideband suppression</source>
        <translation>Sideband suppression</translation>
    </message>
    <message>
        <source>Suppression (dB)</source>
        <translation>Suppression (dB)</translation>
    </message>
    <message>
        <source>Beyond the rounding floor</source>
        <translation>Beyond the rounding floor</translation>
    </message>
    <message>
        <source>Pair quality</source>
        <translation>Pair quality</translation>
    </message>
    <message>
        <source>Response analysis - %1</source>
        <translation>Response analysis - %1</translation>
    </message>
    <message>
        <source>Not used: %1</source>
        <translation>Not used: %1</translation>
    </message>
    <message>
        <source>Frequency (fsample units)</source>
        <translation>Frequency (fsample units)</translation>
    </message>
    <message>
        <source>Gain (dB)</source>
        <translation>Gain (dB)</translation>
    </message>
    <message>
        <source>Largest deviation %1, %2 extremes</source>
        <translation>Largest deviation %1, %2 extremes</translation>
    </message>
    <message>
        <source>; design bound ±%1, twice the logged ripple</source>
        <translation>; design bound ±%1, twice the logged ripple</translation>
    </message>
    <message>
        <source>; the quantised curve is clipped at the view&apos;s edges</source>
        <translation>; the quantised curve is clipped at the view&apos;s edges</translation>
    </message>
    <message>
        <source>Angle %1°</source>
        <translation>Angle %1°</translation>
    </message>
    <message>
        <source>; least sideband suppression, 0.02 to 0.48 fs: %1</source>
        <translation>; least sideband suppression, 0.02 to 0.48 fs: %1</translation>
    </message>
    <message>
        <source>; %1 points beyond the rounding floor of extended precision</source>
        <translation>; %1 points beyond the rounding floor of extended precision</translation>
    </message>
    <message>
        <source>Quantisation cost: passband deviation %1 → %2, %3 dB.</source>
        <translation>Quantisation cost: passband deviation %1 → %2, %3 dB.</translation>
    </message>
    <message>
        <source> Stop gain %1 dB (status bar): the level of the internal response H, 20·log10 of the logged ripple; the filter&apos;s gain is 2H − 1.</source>
        <translation> Stop gain %1 dB (status bar): the level of the internal response H, 20·log10 of the logged ripple; the filter&apos;s gain is 2H − 1.</translation>
    </message>
    <message>
        <source>   gain %1</source>
        <translation>   gain %1</translation>
    </message>
    <message>
        <source>   quantised %1</source>
        <translation>   quantised %1</translation>
    </message>
    <message>
        <source>   deviation %1</source>
        <translation>   deviation %1</translation>
    </message>
    <message>
        <source>   Gu %1   Gv %2   mismatch %3   phase %4 deg   suppression %5</source>
        <translation>   Gu %1   Gv %2   mismatch %3   phase %4 deg   suppression %5</translation>
    </message>
    <message>
        <source>within %1 dB</source>
        <translation>within %1 dB</translation>
    </message>
    <message>
        <source>The last run did not finish: these views show the previous design.</source>
        <translation>The last run did not finish: these views show the previous design.</translation>
    </message>
    <message>
        <source>Preview of the fields: the design has not run yet.</source>
        <translation>Preview of the fields: the design has not run yet.</translation>
    </message>
    <message>
        <source>   quantised u %1   v %2</source>
        <translation>   quantised u %1   v %2</translation>
    </message>
    <message>
        <source>   quantised Gu %1   Gv %2   suppression %3</source>
        <translation>   quantised Gu %1   Gv %2   suppression %3</translation>
    </message>
    <message>
        <source>Quantised u</source>
        <translation>Quantised u</translation>
    </message>
    <message>
        <source>Quantised v</source>
        <translation>Quantised v</translation>
    </message>
    <message>
        <source>Quantised mismatch</source>
        <translation>Quantised mismatch</translation>
    </message>
    <message>
        <source>Quantised phase error</source>
        <translation>Quantised phase error</translation>
    </message>
    <message>
        <source>Quantised suppression (dB)</source>
        <translation>Quantised suppression (dB)</translation>
    </message>
    <message>
        <source>; quantised: %1</source>
        <translation>; quantised: %1</translation>
    </message>
    <message>
        <source>rounded deviation</source>
        <translation>rounded deviation</translation>
    </message>
    <message>
        <source>bits found</source>
        <translation>bits found</translation>
    </message>
    <message>
        <source>adders</source>
        <translation>adders</translation>
    </message>
    <message>
        <source>BITS[:FRAC]: the taps rounded to BITS-bit integers; min D: the smallest word length whose taps keep the passband deviation within D</source>
        <translation>BITS[:FRAC]: the taps rounded to BITS-bit integers; min D: the smallest word length whose taps keep the passband deviation within D</translation>
    </message>
    <message>
        <source>min D and optimise measure the passband deviation, and this design has no passband</source>
        <translation>min D and optimise measure the passband deviation, and this design has no passband</translation>
    </message>
    <message>
        <source>Optimise</source>
        <translation>Optimise</translation>
    </message>
    <message>
        <source>Search integer taps better than rounding (a second or two)</source>
        <translation>Search integer taps better than rounding (a second or two)</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Searching…</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>Plain taps</source>
        <translation>Plain taps</translation>
    </message>
    <message>
        <source>C/C++ header</source>
        <translation>C/C++ header</translation>
    </message>
    <message>
        <source>Xilinx COE, quantised</source>
        <translation>Xilinx COE, quantised</translation>
    </message>
    <message>
        <source>Intel MIF, quantised</source>
        <translation>Intel MIF, quantised</translation>
    </message>
    <message>
        <source>Export coefficients</source>
        <translation>Export coefficients</translation>
    </message>
    <message>
        <source>Empty: exact taps; BITS or BITS:FRAC, e.g. 16 or 18:17</source>
        <translation>Empty: exact taps; BITS or BITS:FRAC, e.g. 16 or 18:17</translation>
    </message>
    <message>
        <source>Quantise:</source>
        <translation>Quantise:</translation>
    </message>
    <message>
        <source>Xilinx COE and Intel MIF files hold integer taps: fill in the word length under Quantise (e.g. 16 or 18:17).</source>
        <translation>Xilinx COE and Intel MIF files hold integer taps: fill in the word length under Quantise (e.g. 16 or 18:17).</translation>
    </message>
    <message>
        <source>exact taps</source>
        <translation>exact taps</translation>
    </message>
    <message>
        <source>%1 bits, FRAC %2 (largest that fits)</source>
        <translation>%1 bits, FRAC %2 (largest that fits)</translation>
    </message>
    <message>
        <source>%1 bits, FRAC %2</source>
        <translation>%1 bits, FRAC %2</translation>
    </message>
    <message>
        <source>measured over %1 ... %2 fs (deviation of the gain from 1)</source>
        <translation>measured over %1 ... %2 fs (deviation of the gain from 1)</translation>
    </message>
    <message>
        <source>deviation</source>
        <translation>deviation</translation>
    </message>
    <message>
        <source>passband deviation</source>
        <translation>passband deviation</translation>
    </message>
    <message>
        <source>ripple peak to peak (dB)</source>
        <translation>ripple peak to peak (dB)</translation>
    </message>
    <message>
        <source>peak gain</source>
        <translation>peak gain</translation>
    </message>
    <message>
        <source>peak gain at (fs)</source>
        <translation>peak gain at (fs)</translation>
    </message>
    <message>
        <source>quantisation cost (dB)</source>
        <translation>quantisation cost (dB)</translation>
    </message>
    <message>
        <source>saturated taps</source>
        <translation>saturated taps</translation>
    </message>
    <message>
        <source>“.%1” is not the extension of %2. Write it as %2 all the same?</source>
        <translation>“.%1” is not the extension of %2. Write it as %2 all the same?</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Export coefficients…</source>
        <translation>&amp;Export coefficients…</translation>
    </message>
    <message>
        <source>&amp;Save picture…</source>
        <translation>&amp;Save picture…</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>&amp;Working folder…</source>
        <translation>&amp;Working folder…</translation>
    </message>
    <message>
        <source>Working folder</source>
        <translation>Working folder</translation>
    </message>
    <message>
        <source>&amp;Open output folder</source>
        <translation>&amp;Open output folder</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Copy picture</source>
        <translation>&amp;Copy picture</translation>
    </message>
    <message>
        <source>Copy coefficients as &amp;text</source>
        <translation>Copy coefficients as &amp;text</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Response analysis</source>
        <translation>&amp;Response analysis</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Folder: %1 (made when a file is first written)</source>
        <translation>Folder: %1 (made when a file is first written)</translation>
    </message>
    <message>
        <source>Folder: %1</source>
        <translation>Folder: %1</translation>
    </message>
    <message>
        <source>Designing…</source>
        <translation>Designing…</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Cancelled.</translation>
    </message>
    <message>
        <source>No file written.</source>
        <translation>No file written.</translation>
    </message>
    <message>
        <source>Wrote %1 in %2</source>
        <translation>Wrote %1 in %2</translation>
    </message>
    <message>
        <source>Running…</source>
        <translation>Running…</translation>
    </message>
    <message>
        <source>Saved picture %1</source>
        <translation>Saved picture %1</translation>
    </message>
    <message>
        <source>No coefficients yet: design first.</source>
        <translation>No coefficients yet: design first.</translation>
    </message>
    <message>
        <source>Copied the coefficients.</source>
        <translation>Copied the coefficients.</translation>
    </message>
    <message>
        <source>The folder %1 is made when the first file is written.</source>
        <translation>The folder %1 is made when the first file is written.</translation>
    </message>
    <message>
        <source>Could not open %1: no program to show folders could be started (xdg-open).</source>
        <translation>Could not open %1: no program to show folders could be started (xdg-open).</translation>
    </message>
    <message>
        <source>Copied the picture.</source>
        <translation>Copied the picture.</translation>
    </message>
    <message>
        <source>The remembered working folder %1 cannot be entered; files go to %2.</source>
        <translation>The remembered working folder %1 cannot be entered; files go to %2.</translation>
    </message>
    <message>
        <source>The remembered working folder %1 no longer exists; files go to %2.</source>
        <translation>The remembered working folder %1 no longer exists; files go to %2.</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>run once without a window: the options below set the fields as they would be typed, the main button is pressed once, and the read-back lines go to standard output</source>
        <translation>run once without a window: the options below set the fields as they would be typed, the main button is pressed once, and the read-back lines go to standard output</translation>
    </message>
    <message>
        <source>save the picture as PNG after the run (&apos;-&apos;: standard output)</source>
        <translation>save the picture as PNG after the run (&apos;-&apos;: standard output)</translation>
    </message>
    <message>
        <source>write the built-in pair (u and v) to FILE as FORMAT txt, csv, json or h; FILE &apos;-&apos; is standard output; repeatable</source>
        <translation>write the built-in pair (u and v) to FILE as FORMAT txt, csv, json or h; FILE &apos;-&apos; is standard output; repeatable</translation>
    </message>
    <message>
        <source>after a completed design, write its full-length taps to FILE as FORMAT txt, csv, json, h, coe or mif (coe and mif need --quantize); FILE &apos;-&apos; is standard output; repeatable</source>
        <translation>after a completed design, write its full-length taps to FILE as FORMAT txt, csv, json, h, coe or mif (coe and mif need --quantize); FILE &apos;-&apos; is standard output; repeatable</translation>
    </message>
    <message>
        <source>export BITS-bit integers scaled by 2^FRAC (BITS 2 to 64, FRAC 0 to 126; without FRAC the largest at which every tap fits)</source>
        <translation>export BITS-bit integers scaled by 2^FRAC (BITS 2 to 64, FRAC 0 to 126; without FRAC the largest at which every tap fits)</translation>
    </message>
    <message>
        <source>the prefix of the h export&apos;s array names (default %1)</source>
        <translation>the prefix of the h export&apos;s array names (default %1)</translation>
    </message>
    <message>
        <source>the array name of an h export, a C identifier (default %1)</source>
        <translation>the array name of an h export, a C identifier (default %1)</translation>
    </message>
    <message>
        <source>overlay the taps of a coefficient file (txt, csv, json, k-su.efc or one number a line) on the --analysis views (&apos;-&apos;: standard input); up to %1</source>
        <translation>overlay the taps of a coefficient file (txt, csv, json, k-su.efc or one number a line) on the --analysis views (&apos;-&apos;: standard input); up to %1</translation>
    </message>
    <message>
        <source>Japanese (the default) or English, window and batch run alike</source>
        <translation>Japanese (the default) or English, window and batch run alike</translation>
    </message>
    <message>
        <source>start as the desktop entry does, in the remembered working folder (a batch run ignores it)</source>
        <translation>start as the desktop entry does, in the remembered working folder (a batch run ignores it)</translation>
    </message>
    <message>
        <source>show this help and exit</source>
        <translation>show this help and exit</translation>
    </message>
    <message>
        <source>show the version of the program and of its Qt, and exit</source>
        <translation>show the version of the program and of its Qt, and exit</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>Usage:</translation>
    </message>
    <message>
        <source>open the window</source>
        <translation>open the window</translation>
    </message>
    <message>
        <source>run once without a window</source>
        <translation>run once without a window</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>FILE &apos;-&apos; of --export or --picture (one of them in a run) writes to standard output, and the read-back lines then go to standard error.</source>
        <translation>FILE &apos;-&apos; of --export or --picture (one of them in a run) writes to standard output, and the read-back lines then go to standard error.</translation>
    </message>
    <message>
        <source>Exit status: 0 success, 1 input refused by the program&apos;s message, 2 conversion, input/output or usage error.</source>
        <translation>Exit status: 0 success, 1 input refused by the program&apos;s message, 2 conversion, input/output or usage error.</translation>
    </message>
    <message>
        <source>Examples:</source>
        <translation>Examples:</translation>
    </message>
    <message>
        <source>filter order (a multiple of 4, 8 to 1000; default 36)</source>
        <translation>filter order (a multiple of 4, 8 to 1000; default 36)</translation>
    </message>
    <message>
        <source>lower passband edge, in the units of fsample (default 0.05)</source>
        <translation>lower passband edge, in the units of fsample (default 0.05)</translation>
    </message>
    <message>
        <source>sampling frequency (default 1)</source>
        <translation>sampling frequency (default 1)</translation>
    </message>
    <message>
        <source>uncheck deleteSideEndCoef: keep the two zero end taps</source>
        <translation>uncheck deleteSideEndCoef: keep the two zero end taps</translation>
    </message>
    <message>
        <source>filter order (odd, 3 to 499; default 39)</source>
        <translation>filter order (odd, 3 to 499; default 39)</translation>
    </message>
    <message>
        <source>passband edge, in the units of fsample (default 0.45)</source>
        <translation>passband edge, in the units of fsample (default 0.45)</translation>
    </message>
    <message>
        <source>select the 90-degree type (the edge is not mirrored)</source>
        <translation>select the 90-degree type (the edge is not mirrored)</translation>
    </message>
    <message>
        <source>design to a target: the smallest order (without --order) or the widest %1 (with --order) whose measured passband deviation is at most D, a positive decimal number; a line after the read-backs says what was found</source>
        <translation>design to a target: the smallest order (without --order) or the widest %1 (with --order) whose measured passband deviation is at most D, a positive decimal number; a line after the read-backs says what was found</translation>
    </message>
    <message>
        <source>exchange (the default) writes monitor.txt and k-su.efc; fast designs the same filter with the second engine and writes only the --export files, --analysis views and --picture asked for (where it cannot converge the exchange engine designs instead, still writing neither file, and standard error says so)</source>
        <translation>exchange (the default) writes monitor.txt and k-su.efc; fast designs the same filter with the second engine and writes only the --export files, --analysis views and --picture asked for (where it cannot converge the exchange engine designs instead, still writing neither file, and standard error says so)</translation>
    </message>
    <message>
        <source>filter order, 1 to 2000 (default 60)</source>
        <translation>filter order, 1 to 2000 (default 60)</translation>
    </message>
    <message>
        <source>centre frequency, in the unit of fsample (default 0.25)</source>
        <translation>centre frequency, in the unit of fsample (default 0.25)</translation>
    </message>
    <message>
        <source>Kaiser window parameter (default 7.000)</source>
        <translation>Kaiser window parameter (default 7.000)</translation>
    </message>
    <message>
        <source>the 90-degree phase-shifting type instead of zero phase</source>
        <translation>the 90-degree phase-shifting type instead of zero phase</translation>
    </message>
    <message>
        <source>select a wave by name (%1) or index 0 to %2: full redraw</source>
        <translation>select a wave by name (%1) or index 0 to %2: full redraw</translation>
    </message>
    <message>
        <source>type TEXT into Edit3 (whole degrees); without --wave the current wave is selected again</source>
        <translation>type TEXT into Edit3 (whole degrees); without --wave the current wave is selected again</translation>
    </message>
    <message>
        <source>then move the scroll bar to POSITION (%1 to %2): Edit3 and the bottom band</source>
        <translation>then move the scroll bar to POSITION (%1 to %2): Edit3 and the bottom band</translation>
    </message>
    <message>
        <source>in place of --quantize: export at the smallest word length (FRAC the largest that fits) whose taps keep the measured passband deviation within D, and print it</source>
        <translation>in place of --quantize: export at the smallest word length (FRAC the largest that fits) whose taps keep the measured passband deviation within D, and print it</translation>
    </message>
    <message>
        <source>with --quantize or --min-bits: search integer taps better than rounding (a second or two; Ctrl+C keeps the best so far)</source>
        <translation>with --quantize or --min-bits: search integer taps better than rounding (a second or two; Ctrl+C keeps the best so far)</translation>
    </message>
    <message>
        <source>Designs an even-order (multiple of 4) 90-degree equiripple-flat band-pass FIR filter, writing monitor.txt and k-su.efc.</source>
        <translation>Designs an even-order (multiple of 4) 90-degree equiripple-flat band-pass FIR filter, writing monitor.txt and k-su.efc.</translation>
    </message>
    <message>
        <source>Designs an odd-order equiripple-flat FIR filter (zero phase or 90 degrees), writing monitor.txt and k-su.efc.</source>
        <translation>Designs an odd-order equiripple-flat FIR filter (zero phase or 90 degrees), writing monitor.txt and k-su.efc.</translation>
    </message>
    <message>
        <source>Kaiser-window PPF coefficients shifted to a centre frequency; writes k-su.efc.</source>
        <translation>Kaiser-window PPF coefficients shifted to a centre frequency; writes k-su.efc.</translation>
    </message>
    <message>
        <source>phase shifter simulator: a test wave through a zero-phase / 90-degree FIR pair, mixed by an angle</source>
        <translation>Phase shifter simulator: a test wave through a zero-phase / 90-degree FIR pair, mixed by an angle.</translation>
    </message>
    <message>
        <source>save a view of the response analysis (%1) as FILE, a .png or .svg picture (&apos;-&apos;: standard output, as PNG); repeatable</source>
        <translation>save a view of the response analysis (%1) as FILE, a .png or .svg picture (&apos;-&apos;: standard output, as PNG); repeatable</translation>
    </message>
    <message>
        <source>write i, input, u, v, m of the last redraw&apos;s 301 steps (&apos;-&apos;: standard output)</source>
        <translation>write i, input, u, v, m of the last redraw&apos;s 301 steps (&apos;-&apos;: standard output)</translation>
    </message>
</context>
<context>
    <name>bracklow.form.caption</name>
    <message>
        <source>Bracklow  偶数次９０度移相平坦特性フィルタ係数設計ツール</source>
        <translation>Bracklow  Even-Order 90° Phase-Shift Flat-Response FIR Coefficient Designer</translation>
    </message>
</context>
<context>
    <name>bracklow.form.notes-four-1</name>
    <message>
        <source>&#x3000;ｏｒｄｅｒの値は４の倍数として下さ</source>
        <translation>  order must be a multiple of 4</translation>
    </message>
</context>
<context>
    <name>bracklow.form.notes-four-2</name>
    <message>
        <source>い。</source>
        <translation>.</translation>
    </message>
</context>
<context>
    <name>bracklow.form.notes-range</name>
    <message>
        <source>&#x3000;ｏｒｄｅｒの設定範囲 ： ８～１０００</source>
        <translation>  order range: 8 to 1000</translation>
    </message>
</context>
<context>
    <name>bracklow.fpass</name>
    <message>
        <source>ｆｐａｓｓ１の値は正の実数（０を除く）として下さい。</source>
        <translation>fpass1 must be a positive number.</translation>
    </message>
</context>
<context>
    <name>bracklow.order-form</name>
    <message>
        <source>ｏｒｄｅｒの値は８～１０００の範囲の整数（４の倍数）として下さい。</source>
        <translation>Order must be a multiple of 4 from 8 to 1000.</translation>
    </message>
</context>
<context>
    <name>bracklow.order-range</name>
    <message>
        <source>ｏｒｄｅｒの値は８～１０００の範囲の整数（４の倍数）として下さい。</source>
        <translation>Order must be a multiple of 4 from 8 to 1000.</translation>
    </message>
</context>
<context>
    <name>bracklow.passband-range</name>
    <message>
        <source>ｆｐａｓｓ１（ｆｓ）が０．２５以下となるようにｆｐａｓｓ１またはｆｓａｍｐｌｅの値を加減して下さい。</source>
        <translation>Adjust fpass1 or fsample so that fpass1(fs) is at most 0.25.</translation>
    </message>
</context>
<context>
    <name>bracklow.term.fpass1-fs</name>
    <message>
        <source>ｆｐａｓｓ１（ｆｓ）</source>
        <translation>fpass1(fs)</translation>
    </message>
</context>
<context>
    <name>common.bad-value</name>
    <message>
        <source>%1 %2: %3</source>
        <translation>%1 %2: %3</translation>
    </message>
</context>
<context>
    <name>common.cannot-create</name>
    <message>
        <source>Cannot create file %1: %2</source>
        <translation>Cannot create file %1: %2</translation>
    </message>
</context>
<context>
    <name>common.cannot-lock</name>
    <message>
        <source>Cannot lock the folder with %1: %2</source>
        <translation>Cannot lock the folder with %1: %2</translation>
    </message>
</context>
<context>
    <name>common.cannot-replace</name>
    <message>
        <source>Cannot replace file %1: %2</source>
        <translation>Cannot replace file %1: %2</translation>
    </message>
</context>
<context>
    <name>common.cannot-write</name>
    <message>
        <source>Cannot write file %1: %2</source>
        <translation>Cannot write file %1: %2</translation>
    </message>
</context>
<context>
    <name>common.cannot-write-standard-output</name>
    <message>
        <source>Cannot write to standard output: %1</source>
        <translation>Cannot write to standard output: %1</translation>
    </message>
</context>
<context>
    <name>common.choice-last</name>
    <message>
        <source>%1 or %2</source>
        <translation>%1 or %2</translation>
    </message>
</context>
<context>
    <name>common.give-choice</name>
    <message>
        <source>give %1</source>
        <translation>give %1</translation>
    </message>
</context>
<context>
    <name>common.integer-range</name>
    <message>
        <source>%1 is not a valid integer value (outside -2147483648 to 2147483647)</source>
        <translation>%1 is not a valid integer value (outside -2147483648 to 2147483647)</translation>
    </message>
</context>
<context>
    <name>common.list-last</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 and %2</translation>
    </message>
</context>
<context>
    <name>common.list-next</name>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>common.lock-not-plain</name>
    <message>
        <source>Cannot lock the folder: %1 is a symbolic link or no plain file; remove it</source>
        <translation>Cannot lock the folder: %1 is a symbolic link or no plain file; remove it</translation>
    </message>
</context>
<context>
    <name>common.many-not-written</name>
    <message>
        <source>%1; %2 were not written</source>
        <translation>%1; %2 were not written</translation>
    </message>
</context>
<context>
    <name>common.many-written</name>
    <message>
        <source>%1; %2 were written</source>
        <translation>%1; %2 were written</translation>
    </message>
</context>
<context>
    <name>common.needs-batch</name>
    <message>
        <source>option %1 works only with %2</source>
        <translation>option %1 works only with %2</translation>
    </message>
</context>
<context>
    <name>common.needs-value</name>
    <message>
        <source>option %1 needs a value %2</source>
        <translation>option %1 needs a value %2</translation>
    </message>
</context>
<context>
    <name>common.not-integer</name>
    <message>
        <source>%1 is not a valid integer value</source>
        <translation>%1 is not a valid integer value</translation>
    </message>
</context>
<context>
    <name>common.not-real</name>
    <message>
        <source>%1 is not a valid floating point value</source>
        <translation>%1 is not a valid floating point value</translation>
    </message>
</context>
<context>
    <name>common.one-not-written</name>
    <message>
        <source>%1; %2 was not written</source>
        <translation>%1; %2 was not written</translation>
    </message>
</context>
<context>
    <name>common.one-written</name>
    <message>
        <source>%1; %2 was written</source>
        <translation>%1; %2 was written</translation>
    </message>
</context>
<context>
    <name>common.real-range</name>
    <message>
        <source>%1 is not a valid floating point value (out of range)</source>
        <translation>%1 is not a valid floating point value (out of range)</translation>
    </message>
</context>
<context>
    <name>common.same-file</name>
    <message>
        <source>%1 (%2) and %3 (%4) are one file: each output of a run needs a file of its own</source>
        <translation>%1 (%2) and %3 (%4) are one file: each output of a run needs a file of its own</translation>
    </message>
</context>
<context>
    <name>common.stands-alone</name>
    <message>
        <source>option %1 takes no other option than --lang</source>
        <translation>option %1 takes no other option than --lang</translation>
    </message>
</context>
<context>
    <name>common.takes-no-value</name>
    <message>
        <source>option %1 takes no value</source>
        <translation>option %1 takes no value</translation>
    </message>
</context>
<context>
    <name>common.unexpected-argument</name>
    <message>
        <source>unexpected argument %1: the program takes options only</source>
        <translation>unexpected argument %1: the program takes options only</translation>
    </message>
</context>
<context>
    <name>common.unknown-option</name>
    <message>
        <source>unknown option %1</source>
        <translation>unknown option %1</translation>
    </message>
</context>
<context>
    <name>common.verbatim</name>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>drevanta.form.caption</name>
    <message>
        <source>Drevanta 可変位相シフタ シミュレータ</source>
        <translation>Drevanta  Variable Phase Shifter Simulator</translation>
    </message>
</context>
<context>
    <name>drevanta.scroll-not-whole</name>
    <message>
        <source>not a whole number</source>
        <translation>not a whole number</translation>
    </message>
</context>
<context>
    <name>drevanta.scroll-range</name>
    <message>
        <source>outside the scroll bar&apos;s range %1 to %2</source>
        <translation>outside the scroll bar&apos;s range %1 to %2</translation>
    </message>
</context>
<context>
    <name>drevanta.wave-refused</name>
    <message>
        <source>neither a wave (%1) nor an index 0 to %2</source>
        <translation>neither a wave (%1) nor an index 0 to %2</translation>
    </message>
</context>
<context>
    <name>flat.all-zero</name>
    <message>
        <source>偏差が全て０となりました。</source>
        <translation>Every deviation came out 0.</translation>
    </message>
</context>
<context>
    <name>flat.convergence-range.at-least</name>
    <message>
        <source>設計収束範囲オーバー&#x3000;：&#x3000;%1を%2以上にして下さい</source>
        <translation>Outside the convergence range: make %1 at least %2.</translation>
    </message>
</context>
<context>
    <name>flat.convergence-range.at-most</name>
    <message>
        <source>設計収束範囲オーバー&#x3000;：&#x3000;%1を%2以下にして下さい</source>
        <translation>Outside the convergence range: make %1 at most %2.</translation>
    </message>
</context>
<context>
    <name>flat.convergence-range.order-at-least</name>
    <message>
        <source>設計収束範囲オーバー&#x3000;：&#x3000;ｏｒｄｅｒを%1以下にするか、%2を%3以上にして下さい</source>
        <translation>Outside the convergence range: make order at most %1, or %2 at least %3.</translation>
    </message>
</context>
<context>
    <name>flat.convergence-range.order-at-most</name>
    <message>
        <source>設計収束範囲オーバー&#x3000;：&#x3000;ｏｒｄｅｒを%1以下にするか、%2を%3以下にして下さい</source>
        <translation>Outside the convergence range: make order at most %1, or %2 at most %3.</translation>
    </message>
</context>
<context>
    <name>flat.engine</name>
    <message>
        <source>--engine %1: give fast or exchange</source>
        <translation>--engine %1: give fast or exchange</translation>
    </message>
</context>
<context>
    <name>flat.form.cancelled</name>
    <message>
        <source>（中止しました）</source>
        <translation>(cancelled)</translation>
    </message>
</context>
<context>
    <name>flat.form.fast-exchanges</name>
    <message>
        <source>(fast: %1 exchanges)</source>
        <translation>(fast: %1 exchanges)</translation>
    </message>
</context>
<context>
    <name>flat.form.notes-1</name>
    <message>
        <source>&#x3000;ｏｒｄｅｒとｆｐａｓｓ（ｆｓ単位）の関係</source>
        <translation>  Some combinations of order and</translation>
    </message>
</context>
<context>
    <name>flat.form.notes-2</name>
    <message>
        <source>によっては、設計ができない場合</source>
        <translation>fpass (in units of fs) cannot</translation>
    </message>
</context>
<context>
    <name>flat.form.notes-3</name>
    <message>
        <source>があります（ダイアローグの表示</source>
        <translation>be designed (follow the advice</translation>
    </message>
</context>
<context>
    <name>flat.form.notes-4</name>
    <message>
        <source>に従って下さい）。</source>
        <translation>in the message box).</translation>
    </message>
</context>
<context>
    <name>flat.form.notes-title</name>
    <message>
        <source>&#x3000;&#x3000;【注意事項】</source>
        <translation>    [Notes]</translation>
    </message>
</context>
<context>
    <name>flat.form.running</name>
    <message>
        <source>（設計中…）</source>
        <translation>(designing…)</translation>
    </message>
</context>
<context>
    <name>flat.fsample</name>
    <message>
        <source>ｆｓａｍｐｌｅの値は正の実数（０を除く）として下さい。</source>
        <translation>fsample must be a positive number.</translation>
    </message>
</context>
<context>
    <name>flat.not-settled</name>
    <message>
        <source>%1回の繰り返しで収束しませんでした。</source>
        <translation>Not converged in %1 cycles.</translation>
    </message>
</context>
<context>
    <name>flat.picture.characteristic</name>
    <message>
        <source>### charactoristic ###</source>
        <translation>### characteristic ###</translation>
    </message>
</context>
<context>
    <name>flat.picture.red-dots</name>
    <message>
        <source>注).赤い点は収束中の中間データです。</source>
        <translation>Note: red dots are interim results.</translation>
    </message>
</context>
<context>
    <name>flat.status.cycle</name>
    <message>
        <source>cycle %1, deviation spread %2</source>
        <translation>cycle %1, deviation spread %2</translation>
    </message>
</context>
<context>
    <name>flat.status.cycle-zero</name>
    <message>
        <source>cycle 0, initial reference set</source>
        <translation>cycle 0, initial reference set</translation>
    </message>
</context>
<context>
    <name>flat.status.figures</name>
    <message>
        <source>ripple %1, stop gain of the internal response %2 dB, pass ripple %3 dB, %4 cycles</source>
        <translation>ripple %1, stop gain of the internal response %2 dB, pass ripple %3 dB, %4 cycles</translation>
    </message>
</context>
<context>
    <name>flat.target-not-decimal</name>
    <message>
        <source>the target must be a positive decimal number, such as 0.0001 or 1e-4</source>
        <translation>the target must be a positive decimal number, such as 0.0001 or 1e-4</translation>
    </message>
</context>
<context>
    <name>flat.target-out-of-range</name>
    <message>
        <source>the target is out of range</source>
        <translation>the target is out of range</translation>
    </message>
</context>
<context>
    <name>flat.target-unmet.grid-too-fine</name>
    <message>
        <source>the edge&apos;s grid (%1 decimals) is too fine for fsample %2</source>
        <translation>The edge&apos;s grid (%1 decimals) is too fine for fsample %2.</translation>
    </message>
</context>
<context>
    <name>flat.target-unmet.largest-converging</name>
    <message>
        <source>target deviation %1 not met: the largest order that converges at this edge (%2) %3</source>
        <translation>Target deviation %1 not met: the largest order that converges at this edge (%2) %3.</translation>
    </message>
</context>
<context>
    <name>flat.target-unmet.largest-order</name>
    <message>
        <source>target deviation %1 not met: the largest order of the design (%2) %3</source>
        <translation>Target deviation %1 not met: the largest order of the design (%2) %3.</translation>
    </message>
</context>
<context>
    <name>flat.target-unmet.narrowest</name>
    <message>
        <source>target deviation %1 not met: the narrowest passband that converges at order %2 (%3 %4) %5</source>
        <translation>Target deviation %1 not met: the narrowest passband that converges at order %2 (%3 %4) %5.</translation>
    </message>
</context>
<context>
    <name>flat.target-unmet.near-fast</name>
    <message>
        <source>target deviation %1 not met by the exact designs near the fast engine&apos;s answer</source>
        <translation>Target deviation %1 not met by the exact designs near the fast engine&apos;s answer.</translation>
    </message>
</context>
<context>
    <name>flat.term.does-not-settle</name>
    <message>
        <source>does not settle</source>
        <translation>does not settle</translation>
    </message>
</context>
<context>
    <name>flat.term.reaches</name>
    <message>
        <source>reaches %1</source>
        <translation>reaches %1</translation>
    </message>
</context>
<context>
    <name>flat.unsettled</name>
    <message>
        <source>設計不能&#x3000;：&#x3000;%1ｏｒｄｅｒまたは%2の値を変えて下さい。</source>
        <translation>Cannot design: %1 Change order or %2.</translation>
    </message>
</context>
<context>
    <name>kit.cannot-read</name>
    <message>
        <source>Cannot read file %1: %2</source>
        <translation>Cannot read file %1: %2</translation>
    </message>
</context>
<context>
    <name>kit.coef-at-line</name>
    <message>
        <source>line %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
</context>
<context>
    <name>kit.coef-binary</name>
    <message>
        <source>a binary file, not a coefficient text</source>
        <translation>a binary file, not a coefficient text</translation>
    </message>
</context>
<context>
    <name>kit.coef-device</name>
    <message>
        <source>a device, not a file</source>
        <translation>a device, not a file</translation>
    </message>
</context>
<context>
    <name>kit.coef-empty</name>
    <message>
        <source>the file is empty</source>
        <translation>the file is empty</translation>
    </message>
</context>
<context>
    <name>kit.coef-entry-count</name>
    <message>
        <source>%1 entries where coefNum says %2</source>
        <translation>%1 entries where coefNum says %2</translation>
    </message>
</context>
<context>
    <name>kit.coef-fifo</name>
    <message>
        <source>a FIFO (named pipe), not a file</source>
        <translation>a FIFO (named pipe), not a file</translation>
    </message>
</context>
<context>
    <name>kit.coef-header-number</name>
    <message>
        <source>the header has no whole number &quot;%1 : &quot;</source>
        <translation>the header has no whole number &quot;%1 : &quot;</translation>
    </message>
</context>
<context>
    <name>kit.coef-header-phase</name>
    <message>
        <source>the header&apos;s phase is neither &quot;zero&quot; nor &quot;shift90&quot;</source>
        <translation>the header&apos;s phase is neither &quot;zero&quot; nor &quot;shift90&quot;</translation>
    </message>
</context>
<context>
    <name>kit.coef-in-file</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>kit.coef-json-depth</name>
    <message>
        <source>the JSON nests deeper than a coefficient export</source>
        <translation>the JSON nests deeper than a coefficient export</translation>
    </message>
</context>
<context>
    <name>kit.coef-json-no-taps</name>
    <message>
        <source>the JSON has no &quot;taps&quot; list</source>
        <translation>the JSON has no &quot;taps&quot; list</translation>
    </message>
</context>
<context>
    <name>kit.coef-json-phase</name>
    <message>
        <source>the JSON&apos;s phase is neither &quot;zero&quot; nor &quot;shift90&quot;</source>
        <translation>the JSON&apos;s phase is neither &quot;zero&quot; nor &quot;shift90&quot;</translation>
    </message>
</context>
<context>
    <name>kit.coef-json-phase-mismatch</name>
    <message>
        <source>the taps do not have the phase the JSON&apos;s phase states</source>
        <translation>the taps do not have the phase the JSON&apos;s phase states</translation>
    </message>
</context>
<context>
    <name>kit.coef-json-tap-finite</name>
    <message>
        <source>tap %1 of the JSON is not finite</source>
        <translation>tap %1 of the JSON is not finite</translation>
    </message>
</context>
<context>
    <name>kit.coef-json-tap-number</name>
    <message>
        <source>tap %1 of the JSON is not a number</source>
        <translation>tap %1 of the JSON is not a number</translation>
    </message>
</context>
<context>
    <name>kit.coef-more-entries</name>
    <message>
        <source>more entries than coefNum %1</source>
        <translation>more entries than coefNum %1</translation>
    </message>
</context>
<context>
    <name>kit.coef-no-end</name>
    <message>
        <source>no &quot;end;&quot; after the coefficient list</source>
        <translation>no &quot;end;&quot; after the coefficient list</translation>
    </message>
</context>
<context>
    <name>kit.coef-no-taps</name>
    <message>
        <source>no taps in the file</source>
        <translation>no taps in the file</translation>
    </message>
</context>
<context>
    <name>kit.coef-not-finite</name>
    <message>
        <source>not a finite number: %1</source>
        <translation>not a finite number: %1</translation>
    </message>
</context>
<context>
    <name>kit.coef-not-json</name>
    <message>
        <source>not valid JSON (%1)</source>
        <translation>not valid JSON (%1)</translation>
    </message>
</context>
<context>
    <name>kit.coef-not-mirrored</name>
    <message>
        <source>the taps are neither mirrored (zero phase) nor mirrored with the sign reversed (90 degrees)</source>
        <translation>the taps are neither mirrored (zero phase) nor mirrored with the sign reversed (90 degrees)</translation>
    </message>
</context>
<context>
    <name>kit.coef-not-number</name>
    <message>
        <source>not a number: %1</source>
        <translation>not a number: %1</translation>
    </message>
</context>
<context>
    <name>kit.coef-not-regular</name>
    <message>
        <source>not a regular file</source>
        <translation>not a regular file</translation>
    </message>
</context>
<context>
    <name>kit.coef-one-number</name>
    <message>
        <source>expected one number per line</source>
        <translation>expected one number per line</translation>
    </message>
</context>
<context>
    <name>kit.coef-socket</name>
    <message>
        <source>a socket, not a file</source>
        <translation>a socket, not a file</translation>
    </message>
</context>
<context>
    <name>kit.coef-tap-index</name>
    <message>
        <source>tap index %1 where %2 comes next</source>
        <translation>tap index %1 where %2 comes next</translation>
    </message>
</context>
<context>
    <name>kit.coef-three-columns</name>
    <message>
        <source>expected three columns n,h,csd</source>
        <translation>expected three columns n,h,csd</translation>
    </message>
</context>
<context>
    <name>kit.coef-too-large</name>
    <message>
        <source>larger than %1 MiB, not a coefficient file of these programs</source>
        <translation>larger than %1 MiB, not a coefficient file of these programs</translation>
    </message>
</context>
<context>
    <name>kit.coef-too-many-taps</name>
    <message>
        <source>more than %1 taps: not a coefficient file of these programs</source>
        <translation>more than %1 taps: not a coefficient file of these programs</translation>
    </message>
</context>
<context>
    <name>kit.coef-two-columns</name>
    <message>
        <source>expected two columns n,h</source>
        <translation>expected two columns n,h</translation>
    </message>
</context>
<context>
    <name>kit.export-form</name>
    <message>
        <source>--export %1: expected FORMAT:FILE with FORMAT txt, csv, json, h, coe or mif</source>
        <translation>--export %1: expected FORMAT:FILE with FORMAT txt, csv, json, h, coe or mif</translation>
    </message>
</context>
<context>
    <name>kit.export-refused</name>
    <message>
        <source>--export %1: %2</source>
        <translation>--export %1: %2</translation>
    </message>
</context>
<context>
    <name>kit.min-bits-or-quantize</name>
    <message>
        <source>--min-bits chooses the word length: give --min-bits D or --quantize BITS[:FRAC], not both</source>
        <translation>--min-bits chooses the word length: give --min-bits D or --quantize BITS[:FRAC], not both</translation>
    </message>
</context>
<context>
    <name>kit.min-bits-target</name>
    <message>
        <source>--min-bits %1: the target passband deviation must be a number above 0 (such as 5e-5)</source>
        <translation>--min-bits %1: the target passband deviation must be a number above 0 (such as 5e-5)</translation>
    </message>
</context>
<context>
    <name>kit.name-refused</name>
    <message>
        <source>--export-name %1: %2</source>
        <translation>--export-name %1: %2</translation>
    </message>
</context>
<context>
    <name>kit.name-refused.characters</name>
    <message>
        <source>a C identifier holds only letters, digits and &apos;_&apos;</source>
        <translation>a C identifier holds only letters, digits and &apos;_&apos;</translation>
    </message>
</context>
<context>
    <name>kit.name-refused.empty</name>
    <message>
        <source>the name is empty</source>
        <translation>the name is empty</translation>
    </message>
</context>
<context>
    <name>kit.name-refused.keyword</name>
    <message>
        <source>the name is a keyword of C or C++</source>
        <translation>the name is a keyword of C or C++</translation>
    </message>
</context>
<context>
    <name>kit.name-refused.predefined</name>
    <message>
        <source>the name is a macro that gcc and g++ predefine</source>
        <translation>the name is a macro that gcc and g++ predefine</translation>
    </message>
</context>
<context>
    <name>kit.name-refused.reserved</name>
    <message>
        <source>names with a leading &apos;_&apos; are reserved to the compiler</source>
        <translation>names with a leading &apos;_&apos; are reserved to the compiler</translation>
    </message>
</context>
<context>
    <name>kit.name-refused.standard-header</name>
    <message>
        <source>the name is one that &lt;stdint.h&gt; or &lt;stddef.h&gt; defines</source>
        <translation>the name is one that &lt;stdint.h&gt; or &lt;stddef.h&gt; defines</translation>
    </message>
</context>
<context>
    <name>kit.name-refused.start</name>
    <message>
        <source>a C identifier starts with a letter or &apos;_&apos;</source>
        <translation>a C identifier starts with a letter or &apos;_&apos;</translation>
    </message>
</context>
<context>
    <name>kit.name-refused.std</name>
    <message>
        <source>the name is the namespace of the C++ standard library</source>
        <translation>the name is the namespace of the C++ standard library</translation>
    </message>
</context>
<context>
    <name>kit.needs-export.one</name>
    <message>
        <source>%1 acts on an export: give --export FORMAT:FILE too</source>
        <translation>%1 acts on an export: give --export FORMAT:FILE too</translation>
    </message>
</context>
<context>
    <name>kit.needs-export.two</name>
    <message>
        <source>%1 and %2 act on an export: give --export FORMAT:FILE too</source>
        <translation>%1 and %2 act on an export: give --export FORMAT:FILE too</translation>
    </message>
</context>
<context>
    <name>kit.needs-word-length</name>
    <message>
        <source>coe and mif files hold integer taps: give %1 too</source>
        <translation>coe and mif files hold integer taps: give %1 too</translation>
    </message>
</context>
<context>
    <name>kit.no-passband</name>
    <message>
        <source>--min-bits and --optimise measure the passband deviation, and %1&apos;s designs have no passband (they are measured by their peak gain)</source>
        <translation>--min-bits and --optimise measure the passband deviation, and %1&apos;s designs have no passband (they are measured by their peak gain)</translation>
    </message>
</context>
<context>
    <name>kit.one-filter.pair</name>
    <message>
        <source>coe and mif files hold one filter and %1&apos;s pair has two: export it as txt, csv, json or h</source>
        <translation>coe and mif files hold one filter and %1&apos;s pair has two: export it as txt, csv, json or h</translation>
    </message>
</context>
<context>
    <name>kit.one-filter.sets</name>
    <message>
        <source>coe and mif files hold one filter and %1 exports %2: export it as txt, csv, json or h</source>
        <translation>coe and mif files hold one filter and %1 exports %2: export it as txt, csv, json or h</translation>
    </message>
</context>
<context>
    <name>kit.optimise-needs-word-length</name>
    <message>
        <source>--optimise searches quantised taps: give --quantize BITS[:FRAC] or --min-bits D too</source>
        <translation>--optimise searches quantised taps: give --quantize BITS[:FRAC] or --min-bits D too</translation>
    </message>
</context>
<context>
    <name>kit.quantize-bounds</name>
    <message>
        <source>--quantize: BITS must be 2 to 64 and FRAC 0 to 126</source>
        <translation>--quantize: BITS must be 2 to 64 and FRAC 0 to 126</translation>
    </message>
</context>
<context>
    <name>kit.quantize-range</name>
    <message>
        <source>--quantize %1: %2 must be a whole number from %3 to %4 (BITS or BITS:FRAC)</source>
        <translation>--quantize %1: %2 must be a whole number from %3 to %4 (BITS or BITS:FRAC)</translation>
    </message>
</context>
<context>
    <name>kit.taps-centre</name>
    <message>
        <source>the centre tap of a 90-degree filter must be zero</source>
        <translation>the centre tap of a 90-degree filter must be zero</translation>
    </message>
</context>
<context>
    <name>kit.taps-entry-count</name>
    <message>
        <source>order %1 needs %2 entries, the list has %3</source>
        <translation>order %1 needs %2 entries, the list has %3</translation>
    </message>
</context>
<context>
    <name>kit.taps-negative-order</name>
    <message>
        <source>negative order %1</source>
        <translation>negative order %1</translation>
    </message>
</context>
<context>
    <name>kit.target-not-met</name>
    <message>
        <source>--min-bits %1: no word length up to 64 bits meets it (the smallest deviation is %2, at %3 bits; the exact taps&apos; is %4)</source>
        <translation>--min-bits %1: no word length up to 64 bits meets it (the smallest deviation is %2, at %3 bits; the exact taps&apos; is %4)</translation>
    </message>
</context>
<context>
    <name>qtview.analysis-form</name>
    <message>
        <source>--analysis needs VIEW:FILE with VIEW magnitude, ripple, taps or pair and FILE ending in .png or .svg, not %1</source>
        <translation>--analysis needs VIEW:FILE with VIEW magnitude, ripple, taps or pair and FILE ending in .png or .svg, not %1</translation>
    </message>
</context>
<context>
    <name>qtview.analysis-needs-widgets</name>
    <message>
        <source>the analysis views need a widget application</source>
        <translation>the analysis views need a widget application</translation>
    </message>
</context>
<context>
    <name>qtview.cannot-change-folder</name>
    <message>
        <source>Cannot change to the folder %1</source>
        <translation>Cannot change to the folder %1</translation>
    </message>
</context>
<context>
    <name>qtview.cannot-read-standard-input</name>
    <message>
        <source>Cannot read standard input: %1</source>
        <translation>Cannot read standard input: %1</translation>
    </message>
</context>
<context>
    <name>qtview.cannot-write-picture</name>
    <message>
        <source>Cannot write picture file %1 (%2)</source>
        <translation>Cannot write picture file %1 (%2)</translation>
    </message>
</context>
<context>
    <name>qtview.cannot-write-standard-output-at-all</name>
    <message>
        <source>Cannot write to standard output</source>
        <translation>Cannot write to standard output</translation>
    </message>
</context>
<context>
    <name>qtview.compare-at-most</name>
    <message>
        <source>--compare: at most %1 files</source>
        <translation>--compare: at most %1 files</translation>
    </message>
</context>
<context>
    <name>qtview.compare-needs-analysis</name>
    <message>
        <source>--compare overlays the --analysis views: give --analysis VIEW:FILE too</source>
        <translation>--compare overlays the --analysis views: give --analysis VIEW:FILE too</translation>
    </message>
</context>
<context>
    <name>qtview.compare-refused</name>
    <message>
        <source>--compare: %1</source>
        <translation>--compare: %1</translation>
    </message>
</context>
<context>
    <name>qtview.design-file</name>
    <message>
        <source>the design&apos;s own file</source>
        <translation>the design&apos;s own file</translation>
    </message>
</context>
<context>
    <name>qtview.encoder-failed</name>
    <message>
        <source>the PNG encoder failed</source>
        <translation>the PNG encoder failed</translation>
    </message>
</context>
<context>
    <name>qtview.exported</name>
    <message>
        <source>Exported: %1</source>
        <translation>Exported: %1</translation>
    </message>
</context>
<context>
    <name>qtview.folder-busy</name>
    <message>
        <source>Another run is writing into this folder; try again when it has finished.</source>
        <translation>Another run is writing into this folder; try again when it has finished.</translation>
    </message>
</context>
<context>
    <name>qtview.needs-word-length</name>
    <message>
        <source>Xilinx COE and Intel MIF files hold integer taps: fill in the quantiser&apos;s word length (e.g. 16).</source>
        <translation>Xilinx COE and Intel MIF files hold integer taps: fill in the quantiser&apos;s word length (e.g. 16).</translation>
    </message>
</context>
<context>
    <name>qtview.no-coefficients</name>
    <message>
        <source>No coefficients yet: design first.</source>
        <translation>No coefficients yet: design first.</translation>
    </message>
</context>
<context>
    <name>qtview.no-design-to-analyse</name>
    <message>
        <source>no design to analyse</source>
        <translation>no design to analyse</translation>
    </message>
</context>
<context>
    <name>qtview.no-pair-to-analyse</name>
    <message>
        <source>no pair to analyse</source>
        <translation>no pair to analyse</translation>
    </message>
</context>
<context>
    <name>qtview.no-picture</name>
    <message>
        <source>no picture named %1</source>
        <translation>no picture named %1</translation>
    </message>
</context>
<context>
    <name>qtview.no-ripple-view</name>
    <message>
        <source>no ripple view: the %1 design has no passband</source>
        <translation>no ripple view: the %1 design has no passband</translation>
    </message>
</context>
<context>
    <name>qtview.no-view</name>
    <message>
        <source>no %1 view for %2</source>
        <translation>no %1 view for %2</translation>
    </message>
</context>
<context>
    <name>qtview.not-exported</name>
    <message>
        <source>%1; nothing exported</source>
        <translation>%1; nothing exported</translation>
    </message>
</context>
<context>
    <name>qtview.nothing-exported</name>
    <message>
        <source>%1: nothing exported: the design was refused</source>
        <translation>%1: nothing exported: the design was refused</translation>
    </message>
</context>
<context>
    <name>qtview.one-standard-output</name>
    <message>
        <source>only one output of a run can go to standard output (&apos;-&apos;)</source>
        <translation>only one output of a run can go to standard output (&apos;-&apos;)</translation>
    </message>
</context>
<context>
    <name>qtview.standard-input-once</name>
    <message>
        <source>--compare: standard input (&apos;-&apos;) can be read once</source>
        <translation>--compare: standard input (&apos;-&apos;) can be read once</translation>
    </message>
</context>
<context>
    <name>qtview.standard-input-refused</name>
    <message>
        <source>standard input: %1</source>
        <translation>standard input: %1</translation>
    </message>
</context>
<context>
    <name>qtview.too-many-compared</name>
    <message>
        <source>Up to %1 designs are compared at once: remove one first (File &gt; Remove compared design).</source>
        <translation>Up to %1 designs are compared at once: remove one first (File &gt; Remove compared design).</translation>
    </message>
</context>
<context>
    <name>qtview.try-help</name>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <translation>Try &apos;%1 --help&apos;.</translation>
    </message>
</context>
<context>
    <name>qtview.view-encoder-failed</name>
    <message>
        <source>the encoder failed</source>
        <translation>the encoder failed</translation>
    </message>
</context>
<context>
    <name>quenmoor.alpha</name>
    <message>
        <source>alphaが大きすぎます。alphaの値を小さくして下さい。</source>
        <translation>alpha is too large: make it smaller.</translation>
    </message>
</context>
<context>
    <name>quenmoor.deviation</name>
    <message>
        <source>設計された係数のｆｃｅｎｔｅｒ（ｆｓ単位）が、設定値よりズレている可能性があります。</source>
        <translation>The centre frequency of the designed coefficients may differ from fcenter.</translation>
    </message>
</context>
<context>
    <name>quenmoor.fcenter-range</name>
    <message>
        <source>fcenter(fs単位)を0～0.5の範囲として下さい。</source>
        <translation>fcenter(fs) must be from 0 to 0.5.</translation>
    </message>
</context>
<context>
    <name>quenmoor.form.caption</name>
    <message>
        <source>Quenmoor &#x3000;ＰＰＦフィルタ係数設計ツール</source>
        <translation>Quenmoor  PPF Filter Coefficient Designer</translation>
    </message>
</context>
<context>
    <name>quenmoor.form.item-shift90</name>
    <message>
        <source>９０度移相特性</source>
        <translation>90° shift</translation>
    </message>
</context>
<context>
    <name>quenmoor.form.item-zero</name>
    <message>
        <source>零位相特性</source>
        <translation>zero phase</translation>
    </message>
</context>
<context>
    <name>quenmoor.fsample-zero</name>
    <message>
        <source>fsampleを0より大きい値にして下さい。</source>
        <translation>fsample must be greater than 0.</translation>
    </message>
</context>
<context>
    <name>quenmoor.not-finite</name>
    <message>
        <source>この設定では係数が有限の値になりません。fcenter,fsample,alphaの値を見直して下さい。</source>
        <translation>With these settings the coefficients are not finite: check fcenter, fsample and alpha.</translation>
    </message>
</context>
<context>
    <name>quenmoor.order-range</name>
    <message>
        <source>orderを2000以下にして下さい。</source>
        <translation>Order must be 2000 or less.</translation>
    </message>
</context>
<context>
    <name>quenmoor.order-zero</name>
    <message>
        <source>orderを1以上にして下さい。</source>
        <translation>Order must be 1 or more.</translation>
    </message>
</context>
<context>
    <name>quenmoor.peak-high</name>
    <message>
        <source>fcenterが設計可能範囲を超えています。fcenter(fs単位)の値を小さくして下さい。</source>
        <translation>fcenter is beyond the range that can be designed: make fcenter(fs) smaller.</translation>
    </message>
</context>
<context>
    <name>quenmoor.peak-low</name>
    <message>
        <source>fcenterが設計可能範囲を超えています。fcenter(fs単位)の値を大きくして下さい。</source>
        <translation>fcenter is beyond the range that can be designed: make fcenter(fs) larger.</translation>
    </message>
</context>
<context>
    <name>quenmoor.picture.decibel</name>
    <message>
        <source>■周波数特性（ゲイン軸：ログ）</source>
        <translation>■ Frequency response (gain in dB)</translation>
    </message>
</context>
<context>
    <name>quenmoor.picture.linear</name>
    <message>
        <source>■周波数特性（ゲイン軸：リニア）</source>
        <translation>■ Frequency response (linear gain)</translation>
    </message>
</context>
<context>
    <name>quenmoor.picture.profile</name>
    <message>
        <source>■フィルタ係数プロフィール</source>
        <translation>■ Coefficient profile</translation>
    </message>
</context>
<context>
    <name>quenmoor.shape</name>
    <message>
        <source>orderは正の整数、fcenter,fsample,alphaは正の実数として下さい。</source>
        <translation>Order must be a positive integer, and fcenter, fsample and alpha positive numbers.</translation>
    </message>
</context>
<context>
    <name>quenmoor.slight-deviation</name>
    <message>
        <source>設計された係数のｆｃｅｎｔｅｒ（ｆｓ単位）が、僅かに設定値よりズレている可能性があります。</source>
        <translation>The centre frequency of the designed coefficients may differ slightly from fcenter.</translation>
    </message>
</context>
<context>
    <name>quenmoor.status.designed</name>
    <message>
        <source>designed fcenter(fs) : %1</source>
        <translation>designed fcenter(fs) : %1</translation>
    </message>
</context>
<context>
    <name>quenmoor.status.designed-warned</name>
    <message>
        <source>designed fcenter(fs) : %1  %2</source>
        <translation>designed fcenter(fs) : %1  %2</translation>
    </message>
</context>
<context>
    <name>quenmoor.zero-at-dc</name>
    <message>
        <source>0fsで応答が0となるタイプのフィルタです。fcenter(fs単位)を0を超える値にして下さい。</source>
        <translation>This filter type has zero gain at 0 fs: make fcenter(fs) greater than 0.</translation>
    </message>
</context>
<context>
    <name>quenmoor.zero-at-half</name>
    <message>
        <source>0.5fsで応答が0となるタイプのフィルタです。fcenter(fs単位)を0.5未満の値にして下さい。</source>
        <translation>This filter type has zero gain at 0.5 fs: make fcenter(fs) less than 0.5.</translation>
    </message>
</context>
<context>
    <name>tarnwell.form.caption</name>
    <message>
        <source>Tarnwell  奇数次平坦特性フィルタ係数設計ツール</source>
        <translation>Tarnwell  Odd-Order Flat-Response FIR Coefficient Designer</translation>
    </message>
</context>
<context>
    <name>tarnwell.form.item-shift90</name>
    <message>
        <source>奇数次９０度移相特性（ＨＰＦ的）</source>
        <translation>odd order, 90° shift (HPF-like)</translation>
    </message>
</context>
<context>
    <name>tarnwell.form.item-zero</name>
    <message>
        <source>奇数次零位相特性&#x3000;&#x3000;（ＬＰＦ的）</source>
        <translation>odd order, zero phase (LPF-like)</translation>
    </message>
</context>
<context>
    <name>tarnwell.form.notes-odd</name>
    <message>
        <source>&#x3000;ｏｒｄｅｒの値は奇数として下さい。</source>
        <translation>  order must be odd.</translation>
    </message>
</context>
<context>
    <name>tarnwell.form.notes-range</name>
    <message>
        <source>&#x3000;ｏｒｄｅｒの設定範囲 ： ３～４９９</source>
        <translation>  order range: 3 to 499</translation>
    </message>
</context>
<context>
    <name>tarnwell.fpass</name>
    <message>
        <source>ｆｐａｓｓの値は正の実数（０を除く）として下さい。</source>
        <translation>fpass must be a positive number.</translation>
    </message>
</context>
<context>
    <name>tarnwell.order-form</name>
    <message>
        <source>ｏｒｄｅｒの値は奇数として下さい。</source>
        <translation>Order must be odd.</translation>
    </message>
</context>
<context>
    <name>tarnwell.order-range</name>
    <message>
        <source>ｏｒｄｅｒの値は３～４９９の範囲の整数として下さい。</source>
        <translation>Order must be an integer from 3 to 499.</translation>
    </message>
</context>
<context>
    <name>tarnwell.passband-range</name>
    <message>
        <source>０＜ｆｐａｓｓ（ｆｓ）＜０．５となるようにｆｐａｓｓまたはｆｓａｍｐｌｅの値を加減して下さい。</source>
        <translation>Adjust fpass or fsample so that 0 &lt; fpass(fs) &lt; 0.5.</translation>
    </message>
</context>
<context>
    <name>tarnwell.term.fpass-fs</name>
    <message>
        <source>ｆｐａｓｓ（ｆｓ）</source>
        <translation>fpass(fs)</translation>
    </message>
</context>
</TS>
