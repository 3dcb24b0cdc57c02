<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AnalysisWindow</name>
    <message>
        <source>Response analysis</source>
        <translation>応答解析</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open coefficients…</source>
        <translation>係数を開く(&amp;O)…</translation>
    </message>
    <message>
        <source>Open coefficients</source>
        <translation>係数を開く</translation>
    </message>
    <message>
        <source>Coefficient files (*.txt *.csv *.json *.efc);;All files (*)</source>
        <translation>係数ファイル (*.txt *.csv *.json *.efc);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>&amp;Remove compared design</source>
        <translation>比較中の設計を外す(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Save view…</source>
        <translation>表示を保存(&amp;S)…</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>リニア</translation>
    </message>
    <message>
        <source>Word length:</source>
        <translation>語長:</translation>
    </message>
    <message>
        <source>Exact (BITS[:FRAC])</source>
        <translation>厳密値 (BITS[:FRAC])</translation>
    </message>
    <message>
        <source>Save view…</source>
        <translation>表示を保存…</translation>
    </message>
    <message>
        <source>Save view</source>
        <translation>表示を保存</translation>
    </message>
    <message>
        <source>PNG pictures (*.png);;SVG drawings (*.svg)</source>
        <translation>PNG 画像 (*.png);;SVG 図 (*.svg)</translation>
    </message>
    <message>
        <source>exact taps</source>
        <translation>厳密な係数</translation>
    </message>
    <message>
        <source>quantised taps</source>
        <translation>量子化した係数</translation>
    </message>
    <message>
        <source>passband deviation</source>
        <translation>通過域の偏差</translation>
    </message>
    <message>
        <source>passband ripple (dB)</source>
        <translation>通過域リップル (dB)</translation>
    </message>
    <message>
        <source>peak gain</source>
        <translation>最大ゲイン</translation>
    </message>
    <message>
        <source>peak at (fs)</source>
        <translation>最大の位置 (fs)</translation>
    </message>
    <message>
        <source>Copy pins</source>
        <translation>ピンをコピー</translation>
    </message>
    <message>
        <source>Clear pins</source>
        <translation>ピンを消去</translation>
    </message>
    <message>
        <source>Magnitude</source>
        <translation>振幅特性</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>ゲイン</translation>
    </message>
    <message>
        <source>quantised</source>
        <translation>量子化</translation>
    </message>
    <message>
        <source>Frequency (fs)</source>
        <translation>周波数 (fs)</translation>
    </message>
    <message>
        <source>Passband ripple</source>
        <translation>通過域リップル</translation>
    </message>
    <message>
        <source>Deviation from 1</source>
        <translation>1 からの偏差</translation>
    </message>
    <message>
        <source>Design bound</source>
        <translation>設計上の限界</translation>
    </message>
    <message>
        <source>Extremes</source>
        <translation>極値</translation>
    </message>
    <message>
        <source>Deviation |gain| − 1</source>
        <translation>偏差 |ゲイン| - 1</translation>
    </message>
    <message>
        <source>Impulse response</source>
        <translation>インパルス応答</translation>
    </message>
    <message>
        <source>Taps</source>
        <translation>係数</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>中心</translation>
    </message>
    <message>
        <source>Tap n</source>
        <translation>係数番号 n</translation>
    </message>
    <message>
        <source>Gains of the pair</source>
        <translation>対のゲイン</translation>
    </message>
    <message>
        <source>Zero-phase u</source>
        <translation>零位相 u</translation>
    </message>
    <message>
        <source>90° v</source>
        <translation>９０度移相 v</translation>
    </message>
    <message>
        <source>Amplitude mismatch and phase error</source>
        <translation>振幅の不一致と位相誤差</translation>
    </message>
    <message>
        <source>Mismatch 20·log10(|Gv|/|Gu|) (dB)</source>
        <translation>不一致 20 log10(|Gv|/|Gu|) (dB)</translation>
    </message>
    <message>
        <source>Phase error (°)</source>
        <translation>位相誤差 (度)</translation>
    </message>
    <message>
        <source>Mismatch (dB)</source>
        <translation>不一致 (dB)</translation>
    </message>
    <message>
        <source>Sideband suppression</source>
        <translation>側波帯抑圧</translation>
    </message>
    <message>
        <source>Suppression (dB)</source>
        <translation>抑圧 (dB)</translation>
    </message>
    <message>
        <source>Beyond the rounding floor</source>
        <translation>丸め誤差の下限を超える点</translation>
    </message>
    <message>
        <source>Pair quality</source>
        <translation>対の品質</translation>
    </message>
    <message>
        <source>Response analysis - %1</source>
        <translation>応答解析 - %1</translation>
    </message>
    <message>
        <source>Not used: %1</source>
        <translation>使用しません: %1</translation>
    </message>
    <message>
        <source>Frequency (fsample units)</source>
        <translation>周波数 (fsample の単位)</translation>
    </message>
    <message>
        <source>Gain (dB)</source>
        <translation>ゲイン (dB)</translation>
    </message>
    <message>
        <source>Largest deviation %1, %2 extremes</source>
        <translation>測定した極値 %1、極値の数 %2</translation>
    </message>
    <message>
        <source>; design bound ±%1, twice the logged ripple</source>
        <translation>；設計上の限界 ±%1：記録されたリップル d の２倍（設計は内部応答 H を d 以内に揃え、ゲインは 2H − 1 のため）</translation>
    </message>
    <message>
        <source>; the quantised curve is clipped at the view&apos;s edges</source>
        <translation>；量子化した曲線は表示範囲の外で切れています</translation>
    </message>
    <message>
        <source>Angle %1°</source>
        <translation>角度 %1 度</translation>
    </message>
    <message>
        <source>; least sideband suppression, 0.02 to 0.48 fs: %1</source>
        <translation>；0.02～0.48 fs での最小の側波帯抑圧：%1</translation>
    </message>
    <message>
        <source>; %1 points beyond the rounding floor of extended precision</source>
        <translation>；拡張精度の丸め誤差の下限を超える点が %1 個</translation>
    </message>
    <message>
        <source>Quantisation cost: passband deviation %1 → %2, %3 dB.</source>
        <translation>量子化による劣化：通過域の偏差 %1 → %2、%3 dB。</translation>
    </message>
    <message>
        <source> Stop gain %1 dB (status bar): the level of the internal response H, 20·log10 of the logged ripple; the filter&apos;s gain is 2H − 1.</source>
        <translation> ステータスバーの「阻止域ゲイン」%1 dB は記録されたリップル d の 20·log10 で、設計の内部応答 H の水準です。フィルタのゲインは 2H − 1 です。</translation>
    </message>
    <message>
        <source>   gain %1</source>
        <translation>   ゲイン %1</translation>
    </message>
    <message>
        <source>   quantised %1</source>
        <translation>   量子化 %1</translation>
    </message>
    <message>
        <source>   deviation %1</source>
        <translation>   偏差 %1</translation>
    </message>
    <message>
        <source>   Gu %1   Gv %2   mismatch %3   phase %4 deg   suppression %5</source>
        <translation>   Gu %1   Gv %2   不一致 %3   位相 %4 度   抑圧 %5</translation>
    </message>
    <message>
        <source>within %1 dB</source>
        <translation>%1 dB 以内</translation>
    </message>
    <message>
        <source>The last run did not finish: these views show the previous design.</source>
        <translation>最後の設計は完了していません：表示は前回の設計です。</translation>
    </message>
    <message>
        <source>Preview of the fields: the design has not run yet.</source>
        <translation>入力値のプレビュー：設計はまだ実行していません。</translation>
    </message>
    <message>
        <source>   quantised u %1   v %2</source>
        <translation>   量子化 u %1   v %2</translation>
    </message>
    <message>
        <source>   quantised Gu %1   Gv %2   suppression %3</source>
        <translation>   量子化 Gu %1   Gv %2   抑圧 %3</translation>
    </message>
    <message>
        <source>Quantised u</source>
        <translation>量子化 u</translation>
    </message>
    <message>
        <source>Quantised v</source>
        <translation>量子化 v</translation>
    </message>
    <message>
        <source>Quantised mismatch</source>
        <translation>量子化の不一致</translation>
    </message>
    <message>
        <source>Quantised phase error</source>
        <translation>量子化の位相誤差</translation>
    </message>
    <message>
        <source>Quantised suppression (dB)</source>
        <translation>量子化の抑圧 (dB)</translation>
    </message>
    <message>
        <source>; quantised: %1</source>
        <translation>; 量子化: %1</translation>
    </message>
    <message>
        <source>rounded deviation</source>
        <translation>丸めた偏差</translation>
    </message>
    <message>
        <source>bits found</source>
        <translation>求めた語長</translation>
    </message>
    <message>
        <source>adders</source>
        <translation>加算器</translation>
    </message>
    <message>
        <source>BITS[:FRAC]: the taps rounded to BITS-bit integers; min D: the smallest word length whose taps keep the passband deviation within D</source>
        <translation>BITS[:FRAC]：係数を BITS ビットの整数に丸めます。min D：通過域偏差が D 以下になる最小の語長</translation>
    </message>
    <message>
        <source>min D and optimise measure the passband deviation, and this design has no passband</source>
        <translation>min D と最適化は通過域偏差を測りますが、この設計には通過域がありません</translation>
    </message>
    <message>
        <source>Optimise</source>
        <translation>最適化</translation>
    </message>
    <message>
        <source>Search integer taps better than rounding (a second or two)</source>
        <translation>丸めより良い整数係数を探します（1～2 秒）</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>探索中…</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>Plain taps</source>
        <translation>係数のみ</translation>
    </message>
    <message>
        <source>C/C++ header</source>
        <translation>C/C++ ヘッダ</translation>
    </message>
    <message>
        <source>Xilinx COE, quantised</source>
        <translation>Xilinx COE（量子化）</translation>
    </message>
    <message>
        <source>Intel MIF, quantised</source>
        <translation>Intel MIF（量子化）</translation>
    </message>
    <message>
        <source>Export coefficients</source>
        <translation>係数のエクスポート</translation>
    </message>
    <message>
        <source>Empty: exact taps; BITS or BITS:FRAC, e.g. 16 or 18:17</source>
        <translation>空欄: 厳密な係数、BITS または BITS:FRAC（例 16、18:17）</translation>
    </message>
    <message>
        <source>Quantise:</source>
        <translation>量子化:</translation>
    </message>
    <message>
        <source>Xilinx COE and Intel MIF files hold integer taps: fill in the word length under Quantise (e.g. 16 or 18:17).</source>
        <translation>Xilinx COE と Intel MIF のファイルは整数の係数を持ちます。「量子化」に語長（例 16、18:17）を入力して下さい。</translation>
    </message>
    <message>
        <source>exact taps</source>
        <translation>厳密な係数</translation>
    </message>
    <message>
        <source>%1 bits, FRAC %2 (largest that fits)</source>
        <translation>%1 ビット、FRAC %2（収まる最大の値）</translation>
    </message>
    <message>
        <source>%1 bits, FRAC %2</source>
        <translation>%1 ビット、FRAC %2</translation>
    </message>
    <message>
        <source>measured over %1 ... %2 fs (deviation of the gain from 1)</source>
        <translation>%1 ～ %2 fs で測定（ゲインの 1 からの偏差）</translation>
    </message>
    <message>
        <source>deviation</source>
        <translation>偏差</translation>
    </message>
    <message>
        <source>passband deviation</source>
        <translation>通過域の偏差</translation>
    </message>
    <message>
        <source>ripple peak to peak (dB)</source>
        <translation>リップル（ピーク・ツー・ピーク、dB）</translation>
    </message>
    <message>
        <source>peak gain</source>
        <translation>最大ゲイン</translation>
    </message>
    <message>
        <source>peak gain at (fs)</source>
        <translation>最大ゲインの位置 (fs)</translation>
    </message>
    <message>
        <source>quantisation cost (dB)</source>
        <translation>量子化による劣化 (dB)</translation>
    </message>
    <message>
        <source>saturated taps</source>
        <translation>飽和した係数の数</translation>
    </message>
    <message>
        <source>“.%1” is not the extension of %2. Write it as %2 all the same?</source>
        <translation>「.%1」は %2 の拡張子ではありません。このまま %2 として書き出しますか？</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Export coefficients…</source>
        <translation>係数のエクスポート(&amp;E)…</translation>
    </message>
    <message>
        <source>&amp;Save picture…</source>
        <translation>画像を保存(&amp;S)…</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>画像を保存</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG 画像 (*.png)</translation>
    </message>
    <message>
        <source>&amp;Working folder…</source>
        <translation>作業フォルダ(&amp;W)…</translation>
    </message>
    <message>
        <source>Working folder</source>
        <translation>作業フォルダ</translation>
    </message>
    <message>
        <source>&amp;Open output folder</source>
        <translation>出力フォルダを開く(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Copy picture</source>
        <translation>画像をコピー(&amp;C)</translation>
    </message>
    <message>
        <source>Copy coefficients as &amp;text</source>
        <translation>係数をテキストでコピー(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Response analysis</source>
        <translation>応答解析(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>言語(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>バージョン情報(&amp;A)</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>%1 のバージョン情報</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>Folder: %1 (made when a file is first written)</source>
        <translation>フォルダ: %1（最初のファイルを書き出すときに作成します）</translation>
    </message>
    <message>
        <source>Folder: %1</source>
        <translation>フォルダ: %1</translation>
    </message>
    <message>
        <source>Designing…</source>
        <translation>設計中…</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>中止しました。</translation>
    </message>
    <message>
        <source>No file written.</source>
        <translation>ファイルは書き出されていません。</translation>
    </message>
    <message>
        <source>Wrote %1 in %2</source>
        <translation>%1 を %2 に書き出しました</translation>
    </message>
    <message>
        <source>Running…</source>
        <translation>実行中…</translation>
    </message>
    <message>
        <source>Saved picture %1</source>
        <translation>画像 %1 を保存しました</translation>
    </message>
    <message>
        <source>No coefficients yet: design first.</source>
        <translation>係数がまだありません。先に設計して下さい。</translation>
    </message>
    <message>
        <source>Copied the coefficients.</source>
        <translation>係数をコピーしました。</translation>
    </message>
    <message>
        <source>The folder %1 is made when the first file is written.</source>
        <translation>フォルダ %1 は最初のファイルを書き出すときに作成します。</translation>
    </message>
    <message>
        <source>Could not open %1: no program to show folders could be started (xdg-open).</source>
        <translation>%1 を開けませんでした。フォルダを表示するプログラム（xdg-open）を起動できません。</translation>
    </message>
    <message>
        <source>Copied the picture.</source>
        <translation>図をコピーしました。</translation>
    </message>
    <message>
        <source>The remembered working folder %1 cannot be entered; files go to %2.</source>
        <translation>記憶した作業フォルダ %1 に入れません。ファイルは %2 に書き込みます。</translation>
    </message>
    <message>
        <source>The remembered working folder %1 no longer exists; files go to %2.</source>
        <translation>記憶した作業フォルダ %1 はもうありません。ファイルは %2 に書き込みます。</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>run once without a window: the options below set the fields as they would be typed, the main button is pressed once, and the read-back lines go to standard output</source>
        <translation>ウィンドウを開かずに一度だけ実行します。以下のオプションで欄に入力した場合と同じ値を設定し、メインのボタンを一度押して、読み返しの行を標準出力に書きます</translation>
    </message>
    <message>
        <source>save the picture as PNG after the run (&apos;-&apos;: standard output)</source>
        <translation>実行後に画像を PNG で保存します（&apos;-&apos; は標準出力）</translation>
    </message>
    <message>
        <source>write the built-in pair (u and v) to FILE as FORMAT txt, csv, json or h; FILE &apos;-&apos; is standard output; repeatable</source>
        <translation>内蔵のフィルタ対（u と v）を FORMAT（txt、csv、json または h）で FILE に書き出します。FILE が &apos;-&apos; なら標準出力です。繰り返し指定できます</translation>
    </message>
    <message>
        <source>after a completed design, write its full-length taps to FILE as FORMAT txt, csv, json, h, coe or mif (coe and mif need --quantize); FILE &apos;-&apos; is standard output; repeatable</source>
        <translation>設計が完了した後、全長の係数を FORMAT（txt、csv、json、h、coe または mif。coe と mif には --quantize が必要）で FILE に書き出します。FILE が &apos;-&apos; なら標準出力です。繰り返し指定できます</translation>
    </message>
    <message>
        <source>export BITS-bit integers scaled by 2^FRAC (BITS 2 to 64, FRAC 0 to 126; without FRAC the largest at which every tap fits)</source>
        <translation>2^FRAC 倍した BITS ビットの整数で書き出します（BITS 2～64、FRAC 0～126。FRAC を省くと全ての係数が収まる最大の値）</translation>
    </message>
    <message>
        <source>the prefix of the h export&apos;s array names (default %1)</source>
        <translation>h 形式で書き出す配列名の接頭辞（既定値 %1）</translation>
    </message>
    <message>
        <source>the array name of an h export, a C identifier (default %1)</source>
        <translation>h 形式で書き出す配列名、C の識別子（既定値 %1）</translation>
    </message>
    <message>
        <source>overlay the taps of a coefficient file (txt, csv, json, k-su.efc or one number a line) on the --analysis views (&apos;-&apos;: standard input); up to %1</source>
        <translation>係数ファイル（txt、csv、json、k-su.efc または一行に一つの数値）の係数を --analysis の表示に重ねます（&apos;-&apos; は標準入力）。%1 個まで</translation>
    </message>
    <message>
        <source>Japanese (the default) or English, window and batch run alike</source>
        <translation>日本語（既定）または英語で表示します（ウィンドウ、バッチ実行とも）</translation>
    </message>
    <message>
        <source>start as the desktop entry does, in the remembered working folder (a batch run ignores it)</source>
        <translation>デスクトップから起動した場合と同じく、記憶した作業フォルダで開きます（バッチ実行では無視します）</translation>
    </message>
    <message>
        <source>show this help and exit</source>
        <translation>この説明を表示して終了します</translation>
    </message>
    <message>
        <source>show the version of the program and of its Qt, and exit</source>
        <translation>プログラムと Qt のバージョンを表示して終了します</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>使い方:</translation>
    </message>
    <message>
        <source>open the window</source>
        <translation>ウィンドウを開きます</translation>
    </message>
    <message>
        <source>run once without a window</source>
        <translation>ウィンドウなしで一度だけ実行します</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>オプション:</translation>
    </message>
    <message>
        <source>FILE &apos;-&apos; of --export or --picture (one of them in a run) writes to standard output, and the read-back lines then go to standard error.</source>
        <translation>--export または --picture の FILE を &apos;-&apos; とすると（一回の実行で一つだけ）標準出力に書き出し、読み返しの行は標準エラー出力に書きます。</translation>
    </message>
    <message>
        <source>Exit status: 0 success, 1 input refused by the program&apos;s message, 2 conversion, input/output or usage error.</source>
        <translation>終了コード: 0 成功、1 プログラムのメッセージによる入力の拒否、2 変換エラー、入出力エラーまたは使い方の誤り。</translation>
    </message>
    <message>
        <source>Examples:</source>
        <translation>例:</translation>
    </message>
    <message>
        <source>filter order (a multiple of 4, 8 to 1000; default 36)</source>
        <translation>フィルタの次数（４の倍数、８～１０００、既定値 36）</translation>
    </message>
    <message>
        <source>lower passband edge, in the units of fsample (default 0.05)</source>
        <translation>通過域の下端（fsample の単位、既定値 0.05）</translation>
    </message>
    <message>
        <source>sampling frequency (default 1)</source>
        <translation>サンプリング周波数（既定値 1）</translation>
    </message>
    <message>
        <source>uncheck deleteSideEndCoef: keep the two zero end taps</source>
        <translation>deleteSideEndCoef のチェックを外し、両端の零の係数を残します</translation>
    </message>
    <message>
        <source>filter order (odd, 3 to 499; default 39)</source>
        <translation>フィルタの次数（奇数、３～４９９、既定値 39）</translation>
    </message>
    <message>
        <source>passband edge, in the units of fsample (default 0.45)</source>
        <translation>通過域の端（fsample の単位、既定値 0.45）</translation>
    </message>
    <message>
        <source>select the 90-degree type (the edge is not mirrored)</source>
        <translation>９０度移相特性を選びます（端の値は折り返しません）</translation>
    </message>
    <message>
        <source>design to a target: the smallest order (without --order) or the widest %1 (with --order) whose measured passband deviation is at most D, a positive decimal number; a line after the read-backs says what was found</source>
        <translation>目標に合わせて設計します。通過域の偏差の実測値が D（正の十進数）以下となる最小の次数（--order なし）または最も広い %1（--order あり）を探し、読み返しの後の行に見つけた値を書きます</translation>
    </message>
    <message>
        <source>exchange (the default) writes monitor.txt and k-su.efc; fast designs the same filter with the second engine and writes only the --export files, --analysis views and --picture asked for (where it cannot converge the exchange engine designs instead, still writing neither file, and standard error says so)</source>
        <translation>exchange（既定）は monitor.txt と k-su.efc を書き出します。fast は同じフィルタを第二のエンジンで設計し、指定された --export のファイル、--analysis の表示と --picture だけを書き出します（収束しない場合は exchange のエンジンで設計し、やはりどちらのファイルも書かず、標準エラー出力にそう書きます）</translation>
    </message>
    <message>
        <source>filter order, 1 to 2000 (default 60)</source>
        <translation>フィルタの次数、1～2000（既定値 60）</translation>
    </message>
    <message>
        <source>centre frequency, in the unit of fsample (default 0.25)</source>
        <translation>中心周波数（fsample の単位、既定値 0.25）</translation>
    </message>
    <message>
        <source>Kaiser window parameter (default 7.000)</source>
        <translation>カイザー窓のパラメータ（既定値 7.000）</translation>
    </message>
    <message>
        <source>the 90-degree phase-shifting type instead of zero phase</source>
        <translation>零位相特性の代わりに９０度移相特性とします</translation>
    </message>
    <message>
        <source>select a wave by name (%1) or index 0 to %2: full redraw</source>
        <translation>波形を名前（%1）または番号 0～%2 で選び、全体を描き直します</translation>
    </message>
    <message>
        <source>type TEXT into Edit3 (whole degrees); without --wave the current wave is selected again</source>
        <translation>TEXT を Edit3 に入力します（整数の度）。--wave がなければ現在の波形を選び直します</translation>
    </message>
    <message>
        <source>then move the scroll bar to POSITION (%1 to %2): Edit3 and the bottom band</source>
        <translation>続いてスクロールバーを POSITION（%1～%2）に動かします（Edit3 と下段の表示）</translation>
    </message>
    <message>
        <source>in place of --quantize: export at the smallest word length (FRAC the largest that fits) whose taps keep the measured passband deviation within D, and print it</source>
        <translation>--quantize の代わりに、測定した通過域偏差が D 以下になる最小の語長（FRAC は収まる最大の値）で書き出し、その語長を表示します</translation>
    </message>
    <message>
        <source>with --quantize or --min-bits: search integer taps better than rounding (a second or two; Ctrl+C keeps the best so far)</source>
        <translation>--quantize か --min-bits と共に：丸めより良い整数係数を探します（1～2 秒。Ctrl+C でそれまでの最良を残します）</translation>
    </message>
    <message>
        <source>Designs an even-order (multiple of 4) 90-degree equiripple-flat band-pass FIR filter, writing monitor.txt and k-su.efc.</source>
        <translation>偶数次（４の倍数）の９０度移相等リップル平坦特性バンドパス FIR フィルタを設計し、monitor.txt と k-su.efc を書き出します。</translation>
    </message>
    <message>
        <source>Designs an odd-order equiripple-flat FIR filter (zero phase or 90 degrees), writing monitor.txt and k-su.efc.</source>
        <translation>奇数次の等リップル平坦特性 FIR フィルタ（零位相または９０度移相）を設計し、monitor.txt と k-su.efc を書き出します。</translation>
    </message>
    <message>
        <source>Kaiser-window PPF coefficients shifted to a centre frequency; writes k-su.efc.</source>
        <translation>カイザー窓による PPF 係数を中心周波数へ移して設計し、k-su.efc を書き出します。</translation>
    </message>
    <message>
        <source>phase shifter simulator: a test wave through a zero-phase / 90-degree FIR pair, mixed by an angle</source>
        <translation>位相シフタ シミュレータ：試験波形を零位相／９０度移相 FIR の対に通し、角度で混合します</translation>
    </message>
    <message>
        <source>save a view of the response analysis (%1) as FILE, a .png or .svg picture (&apos;-&apos;: standard output, as PNG); repeatable</source>
        <translation>応答解析の表示（%1）を .png または .svg の画像 FILE に保存します（&apos;-&apos; は標準出力に PNG で）。繰り返し指定できます</translation>
    </message>
    <message>
        <source>write i, input, u, v, m of the last redraw&apos;s 301 steps (&apos;-&apos;: standard output)</source>
        <translation>最後の描画の 301 ステップの i、input、u、v、m を書き出します（&apos;-&apos; は標準出力）</translation>
    </message>
</context>
<context>
    <name>bracklow.form.caption</name>
    <message>
        <source>Bracklow  偶数次９０度移相平坦特性フィルタ係数設計ツール</source>
        <translation>Bracklow  偶数次９０度移相平坦特性フィルタ係数設計ツール</translation>
    </message>
</context>
<context>
    <name>bracklow.form.notes-four-1</name>
    <message>
        <source>&#x3000;ｏｒｄｅｒの値は４の倍数として下さ</source>
        <translation>&#x3000;ｏｒｄｅｒの値は４の倍数として下さ</translation>
    </message>
</context>
<context>
    <name>bracklow.form.notes-four-2</name>
    <message>
        <source>い。</source>
        <translation>い。</translation>
    </message>
</context>
<context>
    <name>bracklow.form.notes-range</name>
    <message>
        <source>&#x3000;ｏｒｄｅｒの設定範囲 ： ８～１０００</source>
        <translation>&#x3000;ｏｒｄｅｒの設定範囲 ： ８～１０００</translation>
    </message>
</context>
<context>
    <name>bracklow.fpass</name>
    <message>
        <source>ｆｐａｓｓ１の値は正の実数（０を除く）として下さい。</source>
        <translation>ｆｐａｓｓ１の値は正の実数（０を除く）として下さい。</translation>
    </message>
</context>
<context>
    <name>bracklow.order-form</name>
    <message>
        <source>ｏｒｄｅｒの値は８～１０００の範囲の整数（４の倍数）として下さい。</source>
        <translation>ｏｒｄｅｒの値は８～１０００の範囲の整数（４の倍数）として下さい。</translation>
    </message>
</context>
<context>
    <name>bracklow.order-range</name>
    <message>
        <source>ｏｒｄｅｒの値は８～１０００の範囲の整数（４の倍数）として下さい。</source>
        <translation>ｏｒｄｅｒの値は８～１０００の範囲の整数（４の倍数）として下さい。</translation>
    </message>
</context>
<context>
    <name>bracklow.passband-range</name>
    <message>
        <source>ｆｐａｓｓ１（ｆｓ）が０．２５以下となるようにｆｐａｓｓ１またはｆｓａｍｐｌｅの値を加減して下さい。</source>
        <translation>ｆｐａｓｓ１（ｆｓ）が０．２５以下となるようにｆｐａｓｓ１またはｆｓａｍｐｌｅの値を加減して下さい。</translation>
    </message>
</context>
<context>
    <name>bracklow.term.fpass1-fs</name>
    <message>
        <source>ｆｐａｓｓ１（ｆｓ）</source>
        <translation>ｆｐａｓｓ１（ｆｓ）</translation>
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
        <translation>ファイル %1 を作成できません: %2</translation>
    </message>
</context>
<context>
    <name>common.cannot-lock</name>
    <message>
        <source>Cannot lock the folder with %1: %2</source>
        <translation>フォルダをロックできません（%1）：%2</translation>
    </message>
</context>
<context>
    <name>common.cannot-replace</name>
    <message>
        <source>Cannot replace file %1: %2</source>
        <translation>ファイル %1 を置き換えられません: %2</translation>
    </message>
</context>
<context>
    <name>common.cannot-write</name>
    <message>
        <source>Cannot write file %1: %2</source>
        <translation>ファイル %1 に書き込めません: %2</translation>
    </message>
</context>
<context>
    <name>common.cannot-write-standard-output</name>
    <message>
        <source>Cannot write to standard output: %1</source>
        <translation>標準出力に書き込めません: %1</translation>
    </message>
</context>
<context>
    <name>common.choice-last</name>
    <message>
        <source>%1 or %2</source>
        <translation>%1 または %2</translation>
    </message>
</context>
<context>
    <name>common.give-choice</name>
    <message>
        <source>give %1</source>
        <translation>%1 を指定して下さい</translation>
    </message>
</context>
<context>
    <name>common.integer-range</name>
    <message>
        <source>%1 is not a valid integer value (outside -2147483648 to 2147483647)</source>
        <translation>%1 は有効な整数値ではありません（-2147483648～2147483647 の範囲外です）</translation>
    </message>
</context>
<context>
    <name>common.list-last</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 と %2</translation>
    </message>
</context>
<context>
    <name>common.list-next</name>
    <message>
        <source>%1, %2</source>
        <translation>%1、%2</translation>
    </message>
</context>
<context>
    <name>common.lock-not-plain</name>
    <message>
        <source>Cannot lock the folder: %1 is a symbolic link or no plain file; remove it</source>
        <translation>フォルダをロックできません：%1 はシンボリックリンクか通常のファイルではありません。削除して下さい</translation>
    </message>
</context>
<context>
    <name>common.many-not-written</name>
    <message>
        <source>%1; %2 were not written</source>
        <translation>%1（%2 は書き込んでいません）</translation>
    </message>
</context>
<context>
    <name>common.many-written</name>
    <message>
        <source>%1; %2 were written</source>
        <translation>%1（%2 は書き込み済みです）</translation>
    </message>
</context>
<context>
    <name>common.needs-batch</name>
    <message>
        <source>option %1 works only with %2</source>
        <translation>オプション %1 は %2 と共に指定して下さい</translation>
    </message>
</context>
<context>
    <name>common.needs-value</name>
    <message>
        <source>option %1 needs a value %2</source>
        <translation>オプション %1 には値 %2 が必要です</translation>
    </message>
</context>
<context>
    <name>common.not-integer</name>
    <message>
        <source>%1 is not a valid integer value</source>
        <translation>%1 は有効な整数値ではありません</translation>
    </message>
</context>
<context>
    <name>common.not-real</name>
    <message>
        <source>%1 is not a valid floating point value</source>
        <translation>%1 は有効な浮動小数点数値ではありません</translation>
    </message>
</context>
<context>
    <name>common.one-not-written</name>
    <message>
        <source>%1; %2 was not written</source>
        <translation>%1（%2 は書き込んでいません）</translation>
    </message>
</context>
<context>
    <name>common.one-written</name>
    <message>
        <source>%1; %2 was written</source>
        <translation>%1（%2 は書き込み済みです）</translation>
    </message>
</context>
<context>
    <name>common.real-range</name>
    <message>
        <source>%1 is not a valid floating point value (out of range)</source>
        <translation>%1 は有効な浮動小数点数値ではありません（範囲外です）</translation>
    </message>
</context>
<context>
    <name>common.same-file</name>
    <message>
        <source>%1 (%2) and %3 (%4) are one file: each output of a run needs a file of its own</source>
        <translation>%1（%2）と %3（%4）は同じファイルです。実行の出力にはそれぞれ別のファイルが必要です</translation>
    </message>
</context>
<context>
    <name>common.stands-alone</name>
    <message>
        <source>option %1 takes no other option than --lang</source>
        <translation>オプション %1 には --lang 以外のオプションを指定できません</translation>
    </message>
</context>
<context>
    <name>common.takes-no-value</name>
    <message>
        <source>option %1 takes no value</source>
        <translation>オプション %1 は値を取りません</translation>
    </message>
</context>
<context>
    <name>common.unexpected-argument</name>
    <message>
        <source>unexpected argument %1: the program takes options only</source>
        <translation>余分な引数 %1 があります（オプションだけを指定して下さい）</translation>
    </message>
</context>
<context>
    <name>common.unknown-option</name>
    <message>
        <source>unknown option %1</source>
        <translation>不明なオプション %1 です</translation>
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
        <translation>Drevanta 可変位相シフタ シミュレータ</translation>
    </message>
</context>
<context>
    <name>drevanta.scroll-not-whole</name>
    <message>
        <source>not a whole number</source>
        <translation>整数を指定して下さい</translation>
    </message>
</context>
<context>
    <name>drevanta.scroll-range</name>
    <message>
        <source>outside the scroll bar&apos;s range %1 to %2</source>
        <translation>スクロールバーの範囲 %1～%2 の値を指定して下さい</translation>
    </message>
</context>
<context>
    <name>drevanta.wave-refused</name>
    <message>
        <source>neither a wave (%1) nor an index 0 to %2</source>
        <translation>波形の名前（%1）か 0～%2 の番号を指定して下さい</translation>
    </message>
</context>
<context>
    <name>flat.all-zero</name>
    <message>
        <source>偏差が全て０となりました。</source>
        <translation>偏差が全て０となりました。</translation>
    </message>
</context>
<context>
    <name>flat.convergence-range.at-least</name>
    <message>
        <source>設計収束範囲オーバー&#x3000;：&#x3000;%1を%2以上にして下さい</source>
        <translation>設計収束範囲オーバー&#x3000;：&#x3000;%1を%2以上にして下さい</translation>
    </message>
</context>
<context>
    <name>flat.convergence-range.at-most</name>
    <message>
        <source>設計収束範囲オーバー&#x3000;：&#x3000;%1を%2以下にして下さい</source>
        <translation>設計収束範囲オーバー&#x3000;：&#x3000;%1を%2以下にして下さい</translation>
    </message>
</context>
<context>
    <name>flat.convergence-range.order-at-least</name>
    <message>
        <source>設計収束範囲オーバー&#x3000;：&#x3000;ｏｒｄｅｒを%1以下にするか、%2を%3以上にして下さい</source>
        <translation>設計収束範囲オーバー&#x3000;：&#x3000;ｏｒｄｅｒを%1以下にするか、%2を%3以上にして下さい</translation>
    </message>
</context>
<context>
    <name>flat.convergence-range.order-at-most</name>
    <message>
        <source>設計収束範囲オーバー&#x3000;：&#x3000;ｏｒｄｅｒを%1以下にするか、%2を%3以下にして下さい</source>
        <translation>設計収束範囲オーバー&#x3000;：&#x3000;ｏｒｄｅｒを%1以下にするか、%2を%3以下にして下さい</translation>
    </message>
</context>
<context>
    <name>flat.engine</name>
    <message>
        <source>--engine %1: give fast or exchange</source>
        <translation>--engine %1: fast または exchange として下さい</translation>
    </message>
</context>
<context>
    <name>flat.form.cancelled</name>
    <message>
        <source>（中止しました）</source>
        <translation>（中止しました）</translation>
    </message>
</context>
<context>
    <name>flat.form.fast-exchanges</name>
    <message>
        <source>(fast: %1 exchanges)</source>
        <translation>(高速: 交換 %1 回)</translation>
    </message>
</context>
<context>
    <name>flat.form.notes-1</name>
    <message>
        <source>&#x3000;ｏｒｄｅｒとｆｐａｓｓ（ｆｓ単位）の関係</source>
        <translation>&#x3000;ｏｒｄｅｒとｆｐａｓｓ（ｆｓ単位）の関係</translation>
    </message>
</context>
<context>
    <name>flat.form.notes-2</name>
    <message>
        <source>によっては、設計ができない場合</source>
        <translation>によっては、設計ができない場合</translation>
    </message>
</context>
<context>
    <name>flat.form.notes-3</name>
    <message>
        <source>があります（ダイアローグの表示</source>
        <translation>があります（ダイアローグの表示</translation>
    </message>
</context>
<context>
    <name>flat.form.notes-4</name>
    <message>
        <source>に従って下さい）。</source>
        <translation>に従って下さい）。</translation>
    </message>
</context>
<context>
    <name>flat.form.notes-title</name>
    <message>
        <source>&#x3000;&#x3000;【注意事項】</source>
        <translation>&#x3000;&#x3000;【注意事項】</translation>
    </message>
</context>
<context>
    <name>flat.form.running</name>
    <message>
        <source>（設計中…）</source>
        <translation>（設計中…）</translation>
    </message>
</context>
<context>
    <name>flat.fsample</name>
    <message>
        <source>ｆｓａｍｐｌｅの値は正の実数（０を除く）として下さい。</source>
        <translation>ｆｓａｍｐｌｅの値は正の実数（０を除く）として下さい。</translation>
    </message>
</context>
<context>
    <name>flat.not-settled</name>
    <message>
        <source>%1回の繰り返しで収束しませんでした。</source>
        <translation>%1回の繰り返しで収束しませんでした。</translation>
    </message>
</context>
<context>
    <name>flat.picture.characteristic</name>
    <message>
        <source>### charactoristic ###</source>
        <translation>### charactoristic ###</translation>
    </message>
</context>
<context>
    <name>flat.picture.red-dots</name>
    <message>
        <source>注).赤い点は収束中の中間データです。</source>
        <translation>注).赤い点は収束中の中間データです。</translation>
    </message>
</context>
<context>
    <name>flat.status.cycle</name>
    <message>
        <source>cycle %1, deviation spread %2</source>
        <translation>サイクル %1、偏差の幅 %2</translation>
    </message>
</context>
<context>
    <name>flat.status.cycle-zero</name>
    <message>
        <source>cycle 0, initial reference set</source>
        <translation>サイクル 0、初期参照点</translation>
    </message>
</context>
<context>
    <name>flat.status.figures</name>
    <message>
        <source>ripple %1, stop gain of the internal response %2 dB, pass ripple %3 dB, %4 cycles</source>
        <translation>リップル %1、内部応答の阻止域ゲイン %2 dB、通過域リップル %3 dB、%4 サイクル</translation>
    </message>
</context>
<context>
    <name>flat.target-not-decimal</name>
    <message>
        <source>the target must be a positive decimal number, such as 0.0001 or 1e-4</source>
        <translation>目標は 0.0001 や 1e-4 のような正の十進数として下さい</translation>
    </message>
</context>
<context>
    <name>flat.target-out-of-range</name>
    <message>
        <source>the target is out of range</source>
        <translation>目標が範囲外です</translation>
    </message>
</context>
<context>
    <name>flat.target-unmet.grid-too-fine</name>
    <message>
        <source>the edge&apos;s grid (%1 decimals) is too fine for fsample %2</source>
        <translation>端の刻み（小数 %1 桁）が fsample %2 に対して細かすぎます</translation>
    </message>
</context>
<context>
    <name>flat.target-unmet.largest-converging</name>
    <message>
        <source>target deviation %1 not met: the largest order that converges at this edge (%2) %3</source>
        <translation>目標偏差 %1 は満たされません：この端で収束する最大の次数（%2）で %3</translation>
    </message>
</context>
<context>
    <name>flat.target-unmet.largest-order</name>
    <message>
        <source>target deviation %1 not met: the largest order of the design (%2) %3</source>
        <translation>目標偏差 %1 は満たされません：設計の最大の次数（%2）で %3</translation>
    </message>
</context>
<context>
    <name>flat.target-unmet.narrowest</name>
    <message>
        <source>target deviation %1 not met: the narrowest passband that converges at order %2 (%3 %4) %5</source>
        <translation>目標偏差 %1 は満たされません：次数 %2 で収束する最も狭い通過域（%3 %4）で %5</translation>
    </message>
</context>
<context>
    <name>flat.target-unmet.near-fast</name>
    <message>
        <source>target deviation %1 not met by the exact designs near the fast engine&apos;s answer</source>
        <translation>目標偏差 %1 は、高速エンジンの答えの近くの厳密な設計では満たされません</translation>
    </message>
</context>
<context>
    <name>flat.term.does-not-settle</name>
    <message>
        <source>does not settle</source>
        <translation>収束しません</translation>
    </message>
</context>
<context>
    <name>flat.term.reaches</name>
    <message>
        <source>reaches %1</source>
        <translation>%1 になります</translation>
    </message>
</context>
<context>
    <name>flat.unsettled</name>
    <message>
        <source>設計不能&#x3000;：&#x3000;%1ｏｒｄｅｒまたは%2の値を変えて下さい。</source>
        <translation>設計不能&#x3000;：&#x3000;%1ｏｒｄｅｒまたは%2の値を変えて下さい。</translation>
    </message>
</context>
<context>
    <name>kit.cannot-read</name>
    <message>
        <source>Cannot read file %1: %2</source>
        <translation>ファイル %1 を読み込めません: %2</translation>
    </message>
</context>
<context>
    <name>kit.coef-at-line</name>
    <message>
        <source>line %1: %2</source>
        <translation>%1 行目: %2</translation>
    </message>
</context>
<context>
    <name>kit.coef-binary</name>
    <message>
        <source>a binary file, not a coefficient text</source>
        <translation>係数のテキストではなくバイナリファイルです</translation>
    </message>
</context>
<context>
    <name>kit.coef-device</name>
    <message>
        <source>a device, not a file</source>
        <translation>ファイルではなくデバイスです</translation>
    </message>
</context>
<context>
    <name>kit.coef-empty</name>
    <message>
        <source>the file is empty</source>
        <translation>ファイルが空です</translation>
    </message>
</context>
<context>
    <name>kit.coef-entry-count</name>
    <message>
        <source>%1 entries where coefNum says %2</source>
        <translation>coefNum は %2 個ですが、係数は %1 個です</translation>
    </message>
</context>
<context>
    <name>kit.coef-fifo</name>
    <message>
        <source>a FIFO (named pipe), not a file</source>
        <translation>ファイルではなく FIFO（名前付きパイプ）です</translation>
    </message>
</context>
<context>
    <name>kit.coef-header-number</name>
    <message>
        <source>the header has no whole number &quot;%1 : &quot;</source>
        <translation>ヘッダに整数の &quot;%1 : &quot; がありません</translation>
    </message>
</context>
<context>
    <name>kit.coef-header-phase</name>
    <message>
        <source>the header&apos;s phase is neither &quot;zero&quot; nor &quot;shift90&quot;</source>
        <translation>ヘッダの phase が &quot;zero&quot; でも &quot;shift90&quot; でもありません</translation>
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
        <translation>JSON の入れ子が係数の書き出しより深くなっています</translation>
    </message>
</context>
<context>
    <name>kit.coef-json-no-taps</name>
    <message>
        <source>the JSON has no &quot;taps&quot; list</source>
        <translation>JSON に &quot;taps&quot; のリストがありません</translation>
    </message>
</context>
<context>
    <name>kit.coef-json-phase</name>
    <message>
        <source>the JSON&apos;s phase is neither &quot;zero&quot; nor &quot;shift90&quot;</source>
        <translation>JSON の phase が &quot;zero&quot; でも &quot;shift90&quot; でもありません</translation>
    </message>
</context>
<context>
    <name>kit.coef-json-phase-mismatch</name>
    <message>
        <source>the taps do not have the phase the JSON&apos;s phase states</source>
        <translation>係数が JSON の phase の示す位相になっていません</translation>
    </message>
</context>
<context>
    <name>kit.coef-json-tap-finite</name>
    <message>
        <source>tap %1 of the JSON is not finite</source>
        <translation>JSON の係数 %1 が有限の数値ではありません</translation>
    </message>
</context>
<context>
    <name>kit.coef-json-tap-number</name>
    <message>
        <source>tap %1 of the JSON is not a number</source>
        <translation>JSON の係数 %1 が数値ではありません</translation>
    </message>
</context>
<context>
    <name>kit.coef-more-entries</name>
    <message>
        <source>more entries than coefNum %1</source>
        <translation>係数が coefNum の %1 個より多くあります</translation>
    </message>
</context>
<context>
    <name>kit.coef-no-end</name>
    <message>
        <source>no &quot;end;&quot; after the coefficient list</source>
        <translation>係数リストの後に &quot;end;&quot; がありません</translation>
    </message>
</context>
<context>
    <name>kit.coef-no-taps</name>
    <message>
        <source>no taps in the file</source>
        <translation>ファイルに係数がありません</translation>
    </message>
</context>
<context>
    <name>kit.coef-not-finite</name>
    <message>
        <source>not a finite number: %1</source>
        <translation>有限の数値ではありません: %1</translation>
    </message>
</context>
<context>
    <name>kit.coef-not-json</name>
    <message>
        <source>not valid JSON (%1)</source>
        <translation>正しい JSON ではありません（%1）</translation>
    </message>
</context>
<context>
    <name>kit.coef-not-mirrored</name>
    <message>
        <source>the taps are neither mirrored (zero phase) nor mirrored with the sign reversed (90 degrees)</source>
        <translation>係数が対称（ゼロ位相）でも、符号を反転した対称（90度）でもありません</translation>
    </message>
</context>
<context>
    <name>kit.coef-not-number</name>
    <message>
        <source>not a number: %1</source>
        <translation>数値ではありません: %1</translation>
    </message>
</context>
<context>
    <name>kit.coef-not-regular</name>
    <message>
        <source>not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
</context>
<context>
    <name>kit.coef-one-number</name>
    <message>
        <source>expected one number per line</source>
        <translation>一行に数値を一つだけ書いて下さい</translation>
    </message>
</context>
<context>
    <name>kit.coef-socket</name>
    <message>
        <source>a socket, not a file</source>
        <translation>ファイルではなくソケットです</translation>
    </message>
</context>
<context>
    <name>kit.coef-tap-index</name>
    <message>
        <source>tap index %1 where %2 comes next</source>
        <translation>次の係数番号は %2 ですが、%1 になっています</translation>
    </message>
</context>
<context>
    <name>kit.coef-three-columns</name>
    <message>
        <source>expected three columns n,h,csd</source>
        <translation>n,h,csd の三列として下さい</translation>
    </message>
</context>
<context>
    <name>kit.coef-too-large</name>
    <message>
        <source>larger than %1 MiB, not a coefficient file of these programs</source>
        <translation>%1 MiB を超えています。このプログラムの係数ファイルではありません</translation>
    </message>
</context>
<context>
    <name>kit.coef-too-many-taps</name>
    <message>
        <source>more than %1 taps: not a coefficient file of these programs</source>
        <translation>係数が %1 個を超えています。このプログラムの係数ファイルではありません</translation>
    </message>
</context>
<context>
    <name>kit.coef-two-columns</name>
    <message>
        <source>expected two columns n,h</source>
        <translation>n,h の二列として下さい</translation>
    </message>
</context>
<context>
    <name>kit.export-form</name>
    <message>
        <source>--export %1: expected FORMAT:FILE with FORMAT txt, csv, json, h, coe or mif</source>
        <translation>--export %1: FORMAT:FILE の形で指定して下さい（FORMAT は txt、csv、json、h、coe、mif のいずれか）</translation>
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
        <translation>--min-bits は語長を選びます。--min-bits D と --quantize BITS[:FRAC] のどちらか一方だけを指定して下さい</translation>
    </message>
</context>
<context>
    <name>kit.min-bits-target</name>
    <message>
        <source>--min-bits %1: the target passband deviation must be a number above 0 (such as 5e-5)</source>
        <translation>--min-bits %1: 目標の通過域偏差は 0 より大きい数（例 5e-5）として下さい</translation>
    </message>
</context>
<context>
    <name>kit.name-refused</name>
    <message>
        <source>--export-name %1: %2</source>
        <translation>--export-name %1 は使えません（%2）。別の名前を指定して下さい</translation>
    </message>
</context>
<context>
    <name>kit.name-refused.characters</name>
    <message>
        <source>a C identifier holds only letters, digits and &apos;_&apos;</source>
        <translation>C の識別子は英字、数字と &apos;_&apos; だけから成ります</translation>
    </message>
</context>
<context>
    <name>kit.name-refused.empty</name>
    <message>
        <source>the name is empty</source>
        <translation>名前が空です</translation>
    </message>
</context>
<context>
    <name>kit.name-refused.keyword</name>
    <message>
        <source>the name is a keyword of C or C++</source>
        <translation>C または C++ のキーワードです</translation>
    </message>
</context>
<context>
    <name>kit.name-refused.predefined</name>
    <message>
        <source>the name is a macro that gcc and g++ predefine</source>
        <translation>gcc と g++ が定義済みのマクロです</translation>
    </message>
</context>
<context>
    <name>kit.name-refused.reserved</name>
    <message>
        <source>names with a leading &apos;_&apos; are reserved to the compiler</source>
        <translation>&apos;_&apos; で始まる名前はコンパイラのために予約されています</translation>
    </message>
</context>
<context>
    <name>kit.name-refused.standard-header</name>
    <message>
        <source>the name is one that &lt;stdint.h&gt; or &lt;stddef.h&gt; defines</source>
        <translation>&lt;stdint.h&gt; または &lt;stddef.h&gt; が定義する名前です</translation>
    </message>
</context>
<context>
    <name>kit.name-refused.start</name>
    <message>
        <source>a C identifier starts with a letter or &apos;_&apos;</source>
        <translation>C の識別子は英字か &apos;_&apos; で始まります</translation>
    </message>
</context>
<context>
    <name>kit.name-refused.std</name>
    <message>
        <source>the name is the namespace of the C++ standard library</source>
        <translation>C++ 標準ライブラリの名前空間です</translation>
    </message>
</context>
<context>
    <name>kit.needs-export.one</name>
    <message>
        <source>%1 acts on an export: give --export FORMAT:FILE too</source>
        <translation>%1 は書き出しに働くオプションです。--export FORMAT:FILE も指定して下さい</translation>
    </message>
</context>
<context>
    <name>kit.needs-export.two</name>
    <message>
        <source>%1 and %2 act on an export: give --export FORMAT:FILE too</source>
        <translation>%1 と %2 は書き出しに働くオプションです。--export FORMAT:FILE も指定して下さい</translation>
    </message>
</context>
<context>
    <name>kit.needs-word-length</name>
    <message>
        <source>coe and mif files hold integer taps: give %1 too</source>
        <translation>coe と mif のファイルは整数の係数を持ちます。%1 も指定して下さい</translation>
    </message>
</context>
<context>
    <name>kit.no-passband</name>
    <message>
        <source>--min-bits and --optimise measure the passband deviation, and %1&apos;s designs have no passband (they are measured by their peak gain)</source>
        <translation>--min-bits と --optimise は通過域の偏差を測りますが、%1 の設計には通過域がありません（ピーク利得で測ります）</translation>
    </message>
</context>
<context>
    <name>kit.one-filter.pair</name>
    <message>
        <source>coe and mif files hold one filter and %1&apos;s pair has two: export it as txt, csv, json or h</source>
        <translation>coe と mif のファイルはフィルタを一つだけ持ちますが、%1 のペアは二つです。txt、csv、json または h で書き出して下さい</translation>
    </message>
</context>
<context>
    <name>kit.one-filter.sets</name>
    <message>
        <source>coe and mif files hold one filter and %1 exports %2: export it as txt, csv, json or h</source>
        <translation>coe と mif のファイルはフィルタを一つだけ持ちますが、%1 は %2 個を書き出します。txt、csv、json または h で書き出して下さい</translation>
    </message>
</context>
<context>
    <name>kit.optimise-needs-word-length</name>
    <message>
        <source>--optimise searches quantised taps: give --quantize BITS[:FRAC] or --min-bits D too</source>
        <translation>--optimise は量子化した係数を探索します。--quantize BITS[:FRAC] か --min-bits D も指定して下さい</translation>
    </message>
</context>
<context>
    <name>kit.quantize-bounds</name>
    <message>
        <source>--quantize: BITS must be 2 to 64 and FRAC 0 to 126</source>
        <translation>--quantize: BITS は 2～64、FRAC は 0～126 として下さい</translation>
    </message>
</context>
<context>
    <name>kit.quantize-range</name>
    <message>
        <source>--quantize %1: %2 must be a whole number from %3 to %4 (BITS or BITS:FRAC)</source>
        <translation>--quantize %1: %2 は %3 から %4 までの整数として下さい（BITS または BITS:FRAC）</translation>
    </message>
</context>
<context>
    <name>kit.taps-centre</name>
    <message>
        <source>the centre tap of a 90-degree filter must be zero</source>
        <translation>90度のフィルタの中央の係数は 0 として下さい</translation>
    </message>
</context>
<context>
    <name>kit.taps-entry-count</name>
    <message>
        <source>order %1 needs %2 entries, the list has %3</source>
        <translation>order %1 には係数が %2 個必要ですが、リストには %3 個あります</translation>
    </message>
</context>
<context>
    <name>kit.taps-negative-order</name>
    <message>
        <source>negative order %1</source>
        <translation>order が負の値 %1 です</translation>
    </message>
</context>
<context>
    <name>kit.target-not-met</name>
    <message>
        <source>--min-bits %1: no word length up to 64 bits meets it (the smallest deviation is %2, at %3 bits; the exact taps&apos; is %4)</source>
        <translation>--min-bits %1: 64 ビットまでのどの語長でも満たせません（最小の偏差は %3 ビットでの %2、厳密な係数では %4）</translation>
    </message>
</context>
<context>
    <name>qtview.analysis-form</name>
    <message>
        <source>--analysis needs VIEW:FILE with VIEW magnitude, ripple, taps or pair and FILE ending in .png or .svg, not %1</source>
        <translation>--analysis は VIEW:FILE の形で指定して下さい（VIEW は magnitude、ripple、taps、pair のいずれか、FILE は .png か .svg で終わる名前）。%1 は使えません</translation>
    </message>
</context>
<context>
    <name>qtview.analysis-needs-widgets</name>
    <message>
        <source>the analysis views need a widget application</source>
        <translation>応答解析のビューにはウィジェットのアプリケーションが必要です</translation>
    </message>
</context>
<context>
    <name>qtview.cannot-change-folder</name>
    <message>
        <source>Cannot change to the folder %1</source>
        <translation>フォルダ %1 に移動できません</translation>
    </message>
</context>
<context>
    <name>qtview.cannot-read-standard-input</name>
    <message>
        <source>Cannot read standard input: %1</source>
        <translation>標準入力を読み込めません: %1</translation>
    </message>
</context>
<context>
    <name>qtview.cannot-write-picture</name>
    <message>
        <source>Cannot write picture file %1 (%2)</source>
        <translation>画像ファイル %1 に書き込めません（%2）</translation>
    </message>
</context>
<context>
    <name>qtview.cannot-write-standard-output-at-all</name>
    <message>
        <source>Cannot write to standard output</source>
        <translation>標準出力に書き込めません</translation>
    </message>
</context>
<context>
    <name>qtview.compare-at-most</name>
    <message>
        <source>--compare: at most %1 files</source>
        <translation>--compare: ファイルは %1 個までとして下さい</translation>
    </message>
</context>
<context>
    <name>qtview.compare-needs-analysis</name>
    <message>
        <source>--compare overlays the --analysis views: give --analysis VIEW:FILE too</source>
        <translation>--compare は --analysis のビューに重ねて表示します。--analysis VIEW:FILE も指定して下さい</translation>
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
        <translation>設計のファイル</translation>
    </message>
</context>
<context>
    <name>qtview.encoder-failed</name>
    <message>
        <source>the PNG encoder failed</source>
        <translation>PNG の符号化に失敗しました</translation>
    </message>
</context>
<context>
    <name>qtview.exported</name>
    <message>
        <source>Exported: %1</source>
        <translation>エクスポートしました: %1</translation>
    </message>
</context>
<context>
    <name>qtview.folder-busy</name>
    <message>
        <source>Another run is writing into this folder; try again when it has finished.</source>
        <translation>別の実行がこのフォルダに書き込んでいます。終わってから、もう一度実行して下さい。</translation>
    </message>
</context>
<context>
    <name>qtview.needs-word-length</name>
    <message>
        <source>Xilinx COE and Intel MIF files hold integer taps: fill in the quantiser&apos;s word length (e.g. 16).</source>
        <translation>Xilinx COE と Intel MIF のファイルは整数の係数を持ちます。量子化の語長（例 16）を入力して下さい。</translation>
    </message>
</context>
<context>
    <name>qtview.no-coefficients</name>
    <message>
        <source>No coefficients yet: design first.</source>
        <translation>係数がまだありません。先に設計して下さい。</translation>
    </message>
</context>
<context>
    <name>qtview.no-design-to-analyse</name>
    <message>
        <source>no design to analyse</source>
        <translation>解析する設計がありません</translation>
    </message>
</context>
<context>
    <name>qtview.no-pair-to-analyse</name>
    <message>
        <source>no pair to analyse</source>
        <translation>解析するフィルタの対がありません</translation>
    </message>
</context>
<context>
    <name>qtview.no-picture</name>
    <message>
        <source>no picture named %1</source>
        <translation>%1 という画像はありません</translation>
    </message>
</context>
<context>
    <name>qtview.no-ripple-view</name>
    <message>
        <source>no ripple view: the %1 design has no passband</source>
        <translation>ripple のビューはありません: %1 の設計には通過域がありません</translation>
    </message>
</context>
<context>
    <name>qtview.no-view</name>
    <message>
        <source>no %1 view for %2</source>
        <translation>%2 には %1 のビューがありません</translation>
    </message>
</context>
<context>
    <name>qtview.not-exported</name>
    <message>
        <source>%1; nothing exported</source>
        <translation>%1。何も書き出していません</translation>
    </message>
</context>
<context>
    <name>qtview.nothing-exported</name>
    <message>
        <source>%1: nothing exported: the design was refused</source>
        <translation>%1: 書き出していません（設計が受け付けられませんでした）</translation>
    </message>
</context>
<context>
    <name>qtview.one-standard-output</name>
    <message>
        <source>only one output of a run can go to standard output (&apos;-&apos;)</source>
        <translation>標準出力（&apos;-&apos;）に書き出せるのは一回の実行で一つだけです</translation>
    </message>
</context>
<context>
    <name>qtview.standard-input-once</name>
    <message>
        <source>--compare: standard input (&apos;-&apos;) can be read once</source>
        <translation>--compare: 標準入力（&apos;-&apos;）は一度しか読めません</translation>
    </message>
</context>
<context>
    <name>qtview.standard-input-refused</name>
    <message>
        <source>standard input: %1</source>
        <translation>標準入力: %1</translation>
    </message>
</context>
<context>
    <name>qtview.too-many-compared</name>
    <message>
        <source>Up to %1 designs are compared at once: remove one first (File &gt; Remove compared design).</source>
        <translation>同時に比較できる設計は %1 個までです。先に一つ外して下さい（ファイル &gt; 比較中の設計を外す）。</translation>
    </message>
</context>
<context>
    <name>qtview.try-help</name>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <translation>詳しくは &apos;%1 --help&apos; を実行して下さい。</translation>
    </message>
</context>
<context>
    <name>qtview.view-encoder-failed</name>
    <message>
        <source>the encoder failed</source>
        <translation>符号化に失敗しました</translation>
    </message>
</context>
<context>
    <name>quenmoor.alpha</name>
    <message>
        <source>alphaが大きすぎます。alphaの値を小さくして下さい。</source>
        <translation>alphaが大きすぎます。alphaの値を小さくして下さい。</translation>
    </message>
</context>
<context>
    <name>quenmoor.deviation</name>
    <message>
        <source>設計された係数のｆｃｅｎｔｅｒ（ｆｓ単位）が、設定値よりズレている可能性があります。</source>
        <translation>設計された係数のｆｃｅｎｔｅｒ（ｆｓ単位）が、設定値よりズレている可能性があります。</translation>
    </message>
</context>
<context>
    <name>quenmoor.fcenter-range</name>
    <message>
        <source>fcenter(fs単位)を0～0.5の範囲として下さい。</source>
        <translation>fcenter(fs単位)を0～0.5の範囲として下さい。</translation>
    </message>
</context>
<context>
    <name>quenmoor.form.caption</name>
    <message>
        <source>Quenmoor &#x3000;ＰＰＦフィルタ係数設計ツール</source>
        <translation>Quenmoor &#x3000;ＰＰＦフィルタ係数設計ツール</translation>
    </message>
</context>
<context>
    <name>quenmoor.form.item-shift90</name>
    <message>
        <source>９０度移相特性</source>
        <translation>９０度移相特性</translation>
    </message>
</context>
<context>
    <name>quenmoor.form.item-zero</name>
    <message>
        <source>零位相特性</source>
        <translation>零位相特性</translation>
    </message>
</context>
<context>
    <name>quenmoor.fsample-zero</name>
    <message>
        <source>fsampleを0より大きい値にして下さい。</source>
        <translation>fsampleを0より大きい値にして下さい。</translation>
    </message>
</context>
<context>
    <name>quenmoor.not-finite</name>
    <message>
        <source>この設定では係数が有限の値になりません。fcenter,fsample,alphaの値を見直して下さい。</source>
        <translation>この設定では係数が有限の値になりません。fcenter,fsample,alphaの値を見直して下さい。</translation>
    </message>
</context>
<context>
    <name>quenmoor.order-range</name>
    <message>
        <source>orderを2000以下にして下さい。</source>
        <translation>orderを2000以下にして下さい。</translation>
    </message>
</context>
<context>
    <name>quenmoor.order-zero</name>
    <message>
        <source>orderを1以上にして下さい。</source>
        <translation>orderを1以上にして下さい。</translation>
    </message>
</context>
<context>
    <name>quenmoor.peak-high</name>
    <message>
        <source>fcenterが設計可能範囲を超えています。fcenter(fs単位)の値を小さくして下さい。</source>
        <translation>fcenterが設計可能範囲を超えています。fcenter(fs単位)の値を小さくして下さい。</translation>
    </message>
</context>
<context>
    <name>quenmoor.peak-low</name>
    <message>
        <source>fcenterが設計可能範囲を超えています。fcenter(fs単位)の値を大きくして下さい。</source>
        <translation>fcenterが設計可能範囲を超えています。fcenter(fs単位)の値を大きくして下さい。</translation>
    </message>
</context>
<context>
    <name>quenmoor.picture.decibel</name>
    <message>
        <source>■周波数特性（ゲイン軸：ログ）</source>
        <translation>■周波数特性（ゲイン軸：ログ）</translation>
    </message>
</context>
<context>
    <name>quenmoor.picture.linear</name>
    <message>
        <source>■周波数特性（ゲイン軸：リニア）</source>
        <translation>■周波数特性（ゲイン軸：リニア）</translation>
    </message>
</context>
<context>
    <name>quenmoor.picture.profile</name>
    <message>
        <source>■フィルタ係数プロフィール</source>
        <translation>■フィルタ係数プロフィール</translation>
    </message>
</context>
<context>
    <name>quenmoor.shape</name>
    <message>
        <source>orderは正の整数、fcenter,fsample,alphaは正の実数として下さい。</source>
        <translation>orderは正の整数、fcenter,fsample,alphaは正の実数として下さい。</translation>
    </message>
</context>
<context>
    <name>quenmoor.slight-deviation</name>
    <message>
        <source>設計された係数のｆｃｅｎｔｅｒ（ｆｓ単位）が、僅かに設定値よりズレている可能性があります。</source>
        <translation>設計された係数のｆｃｅｎｔｅｒ（ｆｓ単位）が、僅かに設定値よりズレている可能性があります。</translation>
    </message>
</context>
<context>
    <name>quenmoor.status.designed</name>
    <message>
        <source>designed fcenter(fs) : %1</source>
        <translation>設計結果の fcenter(fs) : %1</translation>
    </message>
</context>
<context>
    <name>quenmoor.status.designed-warned</name>
    <message>
        <source>designed fcenter(fs) : %1  %2</source>
        <translation>設計結果の fcenter(fs) : %1  %2</translation>
    </message>
</context>
<context>
    <name>quenmoor.zero-at-dc</name>
    <message>
        <source>0fsで応答が0となるタイプのフィルタです。fcenter(fs単位)を0を超える値にして下さい。</source>
        <translation>0fsで応答が0となるタイプのフィルタです。fcenter(fs単位)を0を超える値にして下さい。</translation>
    </message>
</context>
<context>
    <name>quenmoor.zero-at-half</name>
    <message>
        <source>0.5fsで応答が0となるタイプのフィルタです。fcenter(fs単位)を0.5未満の値にして下さい。</source>
        <translation>0.5fsで応答が0となるタイプのフィルタです。fcenter(fs単位)を0.5未満の値にして下さい。</translation>
    </message>
</context>
<context>
    <name>tarnwell.form.caption</name>
    <message>
        <source>Tarnwell  奇数次平坦特性フィルタ係数設計ツール</source>
        <translation>Tarnwell  奇数次平坦特性フィルタ係数設計ツール</translation>
    </message>
</context>
<context>
    <name>tarnwell.form.item-shift90</name>
    <message>
        <source>奇数次９０度移相特性（ＨＰＦ的）</source>
        <translation>奇数次９０度移相特性（ＨＰＦ的）</translation>
    </message>
</context>
<context>
    <name>tarnwell.form.item-zero</name>
    <message>
        <source>奇数次零位相特性&#x3000;&#x3000;（ＬＰＦ的）</source>
        <translation>奇数次零位相特性&#x3000;&#x3000;（ＬＰＦ的）</translation>
    </message>
</context>
<context>
    <name>tarnwell.form.notes-odd</name>
    <message>
        <source>&#x3000;ｏｒｄｅｒの値は奇数として下さい。</source>
        <translation>&#x3000;ｏｒｄｅｒの値は奇数として下さい。</translation>
    </message>
</context>
<context>
    <name>tarnwell.form.notes-range</name>
    <message>
        <source>&#x3000;ｏｒｄｅｒの設定範囲 ： ３～４９９</source>
        <translation>&#x3000;ｏｒｄｅｒの設定範囲 ： ３～４９９</translation>
    </message>
</context>
<context>
    <name>tarnwell.fpass</name>
    <message>
        <source>ｆｐａｓｓの値は正の実数（０を除く）として下さい。</source>
        <translation>ｆｐａｓｓの値は正の実数（０を除く）として下さい。</translation>
    </message>
</context>
<context>
    <name>tarnwell.order-form</name>
    <message>
        <source>ｏｒｄｅｒの値は奇数として下さい。</source>
        <translation>ｏｒｄｅｒの値は奇数として下さい。</translation>
    </message>
</context>
<context>
    <name>tarnwell.order-range</name>
    <message>
        <source>ｏｒｄｅｒの値は３～４９９の範囲の整数として下さい。</source>
        <translation>ｏｒｄｅｒの値は３～４９９の範囲の整数として下さい。</translation>
    </message>
</context>
<context>
    <name>tarnwell.passband-range</name>
    <message>
        <source>０＜ｆｐａｓｓ（ｆｓ）＜０．５となるようにｆｐａｓｓまたはｆｓａｍｐｌｅの値を加減して下さい。</source>
        <translation>０＜ｆｐａｓｓ（ｆｓ）＜０．５となるようにｆｐａｓｓまたはｆｓａｍｐｌｅの値を加減して下さい。</translation>
    </message>
</context>
<context>
    <name>tarnwell.term.fpass-fs</name>
    <message>
        <source>ｆｐａｓｓ（ｆｓ）</source>
        <translation>ｆｐａｓｓ（ｆｓ）</translation>
    </message>
</context>
</TS>
