/*
 * Builds the option table of a program and renders it in three forms: the --help text, the OPTIONS
 * section of a man page and a bash completion script. ProgramOptions joins shared leading rows,
 * the program's own rows and shared trailing rows that depend on what its spec can do. The three
 * renderers all start from that table, so a row added there reaches each of them, in the same
 * order. Texts are stored in English and looked up in the "Options" translation context only when
 * the help is printed in another language; the man page and the completion script are not
 * translated.
 */
#include "qtview/options.h"

#include <QCoreApplication>
#include <algorithm>
#include <sstream>

#include "common/messages.h"
#include "common/textwrap.h"
#include "kit/analysis.h"
#include "qtview/analysiswindow.h"
#include "qtview/app.h"
#include "qtview/language.h"

namespace qtview {

using common::DisplayColumns;
using common::WrapColumns;

using common::Option;

namespace {

// PutWrapped takes the indent off this width before wrapping, so an option's description at column
// 26 gets 80 - 26 = 54 columns.
constexpr int kHelpWidth = 80;
constexpr int kHelpColumn = 26;  // where the descriptions start

// Keeps the order of the spec's views, which is therefore the order in the help's list and in the
// completion's choices.
std::vector<std::string> ViewNames(const ProgramSpec& spec) {
  std::vector<std::string> names;
  for (kit::AnalysisView view : spec.analysisViews) names.push_back(kit::AnalysisViewName(view));
  return names;
}

// Names in a help text of either language: "a, b, c".
std::string Listed(const std::vector<std::string>& names) {
  // The separator goes before each name but the first, so an empty list gives an empty text and a
  // single name stands without a comma.
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// The formats offered to completion. The same test on exportSets picks the pair's help and manual
// texts in TrailingOptions, so a format added here has to be named in those texts too.
std::vector<std::string> ExportFormats(const ProgramSpec& spec) {
  // coe and mif hold one filter: a pair is refused there.
  if (spec.exportSets > 1) return {"txt", "csv", "json", "h"};
  return {"txt", "csv", "json", "h", "coe", "mif"};
}

// Works on its own copy: the caller's names stay bare, as the --analysis row needs when it lists
// the views in its help and also offers them as choices. The colon makes "txt" complete to "txt:",
// after which the file name follows directly.
std::vector<std::string> WithColon(std::vector<std::string> names) {
  for (std::string& name : names) name += ':';
  return names;
}

// The check of the --lang row: an empty optional accepts the value, a message refuses it. The two
// names in the message repeat the row's choices and must change with them.
std::optional<common::Message> LanguageRefusal(const std::string& value) {
  if (ParseLanguage(value)) return std::nullopt;
  return common::Message(common::msg::kGiveChoice, {common::ChoiceList({"ja", "en"})});
}

// What the manual page says of --export, a design's taps or the pair.
constexpr char kExportManText[] =
    "After a completed design, write its full-length taps (h[0] ... h[L-1] in convolution order, mirrored from the "
    "list of k-su.efc) to FILE, relative to the working directory; FILE - is standard output (one output of a run "
    "at most, and the read-back lines then go to standard error). FORMAT is txt (one tap per line), csv (header "
    "n,h), json (inputs, normalised values, taps, figures and measured gain), h (a C/C++ header), coe (Xilinx) or "
    "mif (Intel); the last two hold integers and need --quantize. Repeatable.\n"
    "Standard output then goes on with one line \"exported: FILE\" per file and the measured figures: the largest "
    "deviation of the gain from 1 over the passband (or the peak gain), for the exact taps and for the quantised "
    "ones. A bad export argument is refused before the design runs; a refused design exports nothing.";
// The line break in the text is meaningful: ManOptionsSection starts a new indented paragraph at
// each one. The other texts here break only in the source, where adjacent literals join into one
// line.
constexpr char kPairExportManText[] =
    "Write the built-in pair, both filters of 70 taps in convolution order, to FILE (relative to the working "
    "directory; repeatable); FILE - is standard output (one output of a run at most, and the read-back lines then "
    "go to standard error). FORMAT is txt (two columns u v, one row per tap), csv (header n,u,v), json (taps as "
    "zeroPhase and shift90 arrays, with the measured figures) or h (a C header with NAME_zeroPhase and "
    "NAME_shift90). u is symmetric, v antisymmetric, and v lags u by 90 degrees; coe and mif hold one filter and "
    "are refused.\n"
    "The files written and the measured figures (the deviation of the gain from 1 over 0.02 to 0.48 fs, and the "
    "peak gain) are printed.";

// The shared rows that come before the program's own options.
std::vector<Option> LeadingOptions() {
  // Each row names only the fields it needs. One without manText gets its man page text from its
  // help, so the longer wording is written only where the manual says more than --help.
  return {
      {.name = "--batch",
       .help = QT_TRANSLATE_NOOP("Options",
                                 "run once without a window: the options below set the fields as they would be "
                                 "typed, the main button is pressed once, and the read-back lines go to standard "
                                 "output"),
       .scope = Option::Scope::Start,
       .manText = "Run once without a window: the options below set the fields' texts as they would be typed "
                  "(unset fields keep their defaults), and the main button is pressed once. The read-back lines go "
                  "to standard output; a message the window would show in a box goes to standard error."},
  };
}

// The shared rows after the program's own: the outputs, then the start.
std::vector<Option> TrailingOptions(const ProgramSpec& spec) {
  // The order of the push_back calls is the order in which the options are printed. The rows that
  // depend on the spec sit between --picture and --lang, so leaving them out does not disturb the
  // others.
  std::vector<Option> rows;
  rows.push_back({.name = "--picture",
                  .valueName = "FILE.png",
                  .help = QT_TRANSLATE_NOOP("Options", "save the picture as PNG after the run ('-': standard output)"),
                  .complete = Option::Complete::Files,
                  .manText = "Save the picture as PNG after the run. FILE - writes it to standard output; the "
                             "read-back lines then go to standard error."});
  // The five rows from --export to --optimise stand or fall together, since the others only shape
  // what --export writes.
  if (spec.exportSource) {
    const bool pair = spec.exportSets > 1;
    // Both wordings carry their own QT_TRANSLATE_NOOP because Qt's lupdate collects string
    // literals: the macro around the whole choice would leave neither in the translation
    // catalogue.
    rows.push_back({.name = "--export",
                    .valueName = "FORMAT:FILE",
                    .help = pair ? QT_TRANSLATE_NOOP("Options",
                                                     "write the built-in pair (u and v) to FILE as FORMAT txt, csv, "
                                                     "json or h; FILE '-' is standard output; repeatable")
                                 : QT_TRANSLATE_NOOP("Options",
                                                     "after a completed design, write its full-length taps to FILE "
                                                     "as FORMAT txt, csv, json, h, coe or mif (coe and mif need "
                                                     "--quantize); FILE '-' is standard output; repeatable"),
                    .complete = Option::Complete::ChoiceThenFile,
                    .choices = WithColon(ExportFormats(spec)),
                    .manText = pair ? kPairExportManText : kExportManText});
    rows.push_back({.name = "--quantize",
                    .valueName = "BITS[:FRAC]",
                    .help = QT_TRANSLATE_NOOP("Options",
                                              "export BITS-bit integers scaled by 2^FRAC (BITS 2 to 64, FRAC 0 to "
                                              "126; without FRAC the largest at which every tap fits)"),
                    .manText = "Export the taps as BITS-bit two's-complement integers round(h[n] * 2^FRAC), "
                               "halves to even (BITS 2 to 64, FRAC 0 to 126); without FRAC the largest at which "
                               "every tap fits. Symmetry and zero taps stay exact; saturated taps are reported by "
                               "index."});
    // The default name goes in through helpArgs and not into the text itself, so that one
    // translated sentence with %1 serves every program.
    rows.push_back(
        {.name = "--export-name",
         .valueName = "NAME",
         .help = pair ? QT_TRANSLATE_NOOP("Options", "the prefix of the h export's array names (default %1)")
                      : QT_TRANSLATE_NOOP("Options", "the array name of an h export, a C identifier (default %1)"),
         .helpArgs = {spec.name}});
    rows.push_back({.name = "--min-bits",
                    .valueName = "D",
                    .help = QT_TRANSLATE_NOOP("Options",
                                              "in place of --quantize: export at the smallest word length (FRAC the "
                                              "largest that fits) whose taps keep the measured passband deviation "
                                              "within D, and print it")});
    rows.push_back({.name = "--optimise",
                    .help = QT_TRANSLATE_NOOP("Options",
                                              "with --quantize or --min-bits: search integer taps better than "
                                              "rounding (a second or two; Ctrl+C keeps the best so far)")});
  }
  if (HasAnalysis(spec)) {
    const std::vector<std::string> views = ViewNames(spec);
    // The %1 in help and the one in manText are filled from the same helpArgs, so both texts must
    // number their arguments alike.
    rows.push_back({.name = "--analysis",
                    .valueName = "VIEW:FILE",
                    .help = QT_TRANSLATE_NOOP("Options",
                                              "save a view of the response analysis (%1) as FILE, a .png or .svg "
                                              "picture ('-': standard output, as PNG); repeatable"),
                    .helpArgs = {Listed(views)},
                    .complete = Option::Complete::ChoiceThenFile,
                    .choices = WithColon(views),
                    .manText = "After a completed design, save a view of the response analysis (VIEW one of %1) as "
                               "FILE, a .png or .svg picture (800 by 500 pixels, the pair view 800 by 900). "
                               "FILE - writes the view to standard output as PNG (one output of a run at most, and "
                               "the read-back lines then go to standard error). Repeatable."});
  }
  if (spec.analysisInput) {
    // The limit is taken from the constant kMaxComparedTaps, so the help and the manual follow
    // when it changes.
    rows.push_back({.name = "--compare",
                    .valueName = "FILE",
                    .help = QT_TRANSLATE_NOOP("Options",
                                              "overlay the taps of a coefficient file (txt, csv, json, k-su.efc or "
                                              "one number a line) on the --analysis views ('-': standard input); up "
                                              "to %1"),
                    .helpArgs = {std::to_string(kMaxComparedTaps)},
                    .complete = Option::Complete::Files,
                    .manText = "Overlay the taps of a coefficient file (a txt, csv or json export, a k-su.efc, or "
                               "one number a line) on the --analysis views; up to %1 files, read and checked before "
                               "the run. FILE - reads standard input."});
  }
  rows.push_back({.name = "--lang",
                  .valueName = "ja|en",
                  .help = QT_TRANSLATE_NOOP("Options", "Japanese (the default) or English, window and batch run alike"),
                  .scope = Option::Scope::Any,
                  .complete = Option::Complete::Choices,
                  .choices = {"ja", "en"},
                  .check = LanguageRefusal,
                  .manText = "The language of the window, or of a batch run's messages and read-back lines. Without "
                             "it (and without FIRPAIR_LANG) a batch run prints exactly what it always printed."});
  // The program's name is joined into manText directly, as this row has no helpArgs; its help
  // accordingly has no placeholder.
  rows.push_back({.name = "--desktop",
                  .help = QT_TRANSLATE_NOOP("Options",
                                            "start as the desktop entry does, in the remembered working folder (a "
                                            "batch run ignores it)"),
                  .scope = Option::Scope::Start,
                  .manText = "Start as the desktop entry does: in the working folder chosen last in File > Working "
                             "folder, or the first time in $XDG_DOCUMENTS_DIR/FIR pair tools/" +
                             spec.name +
                             ", made when the first file is written. Without it the program works in the current "
                             "directory; a batch run always works there."});
  // C++ wants designated initialisers in the order the members are declared, which is why
  // shortName comes after manText and not beside name.
  rows.push_back({.name = "--help",
                  .help = QT_TRANSLATE_NOOP("Options", "show this help and exit"),
                  .scope = Option::Scope::Alone,
                  .manText = "List the options and exit (in Japanese with --lang ja); no other option but --lang "
                             "may go with it.",
                  .shortName = "-h"});
  rows.push_back({.name = "--version",
                  .help = QT_TRANSLATE_NOOP("Options", "show the version of the program and of its Qt, and exit"),
                  .scope = Option::Scope::Alone,
                  .manText = "Print the version of the program and of the Qt library it runs on, and exit; no "
                             "other option but --lang may go with it."});
  return rows;
}

// The text doubles as the key of the lookup, so it must match the marked literal exactly. Qt
// returns the key itself when it finds no translation, which leaves a missing entry in English
// instead of blank.
std::string Say(const char* text, bool translated) {
  return translated ? QCoreApplication::translate("Options", text).toStdString() : std::string(text);
}

// An option's help in the help's language, filled in one pass.
std::string HelpOf(const Option& option, bool translated) {
  // The template is translated before its arguments go in: the catalogue knows the sentence with
  // %1, and a filled one such as "(default NAME)" would not be found.
  if (!translated) return option.HelpText();
  return common::FillTemplate(QCoreApplication::translate("Options", option.help.c_str()).toStdString(),
                              option.helpArgs);
}

// Gives "-h, --help" for an option with a short name and "--export FORMAT:FILE" for one with a
// value.
std::string Head(const Option& option) {
  std::string head = option.shortName.empty() ? option.name : option.shortName + ", " + option.name;
  if (option.TakesValue()) head += " " + option.valueName;
  return head;
}

// A paragraph wrapped at the help's width, its lines after the first indented.
void PutWrapped(std::ostream& out, const std::string& text, int indent, int firstUsed) {
  // firstUsed is the number of columns the caller has already printed on the current line. After "
  // -h, --help", 12 columns, an indent of 26 puts 14 spaces before the first line and 26 before
  // each later one.
  const std::vector<std::string> lines = WrapColumns(text, kHelpWidth - indent);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The first line is padded only when it stands short of the indent. Without that test the
    // difference could be negative, and its cast to size_t would ask for an enormous string.
    if (i > 0 || firstUsed < indent) out << std::string(static_cast<std::size_t>(indent - (i > 0 ? 0 : firstUsed)), ' ');
    out << lines[i] << "\n";
  }
  // The caller has left its line open, so a text without any lines must still end it.
  if (lines.empty()) out << "\n";
}

// Roff: backslashes and minus signs escaped, no line read as a request.
std::string Roff(const std::string& text) {
  // Escapes in one pass over the input, so the backslashes it adds are not escaped again: "--lang"
  // becomes "\-\-lang" and a lone backslash "\e".
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  // A second pass, by lines, puts the zero-width "\&" before a leading dot or apostrophe, which
  // roff would take for a request. It also ends each line with a newline, even a last one that had
  // none; callers that need the text inside a line cut that character off.
  std::string guarded;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && (line[0] == '.' || line[0] == '\'')) guarded += "\\&";
    guarded += line + "\n";
  }
  return guarded;
}

// Turns a help phrase into a man page sentence: "show this help and exit" becomes "Show this help
// and exit." Only ASCII a to z is raised, and a full stop already there is not doubled.
std::string Sentence(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

// The value's name as a man page shows it: literal separators in roman.
std::string ManValue(const std::string& valueName) { return Roff(valueName).substr(0, Roff(valueName).size() - 1); }

}  // namespace

// Makes a new table on each call and keeps none, so the result belongs to the caller and follows
// the spec as it is then.
std::vector<Option> ProgramOptions(const ProgramSpec& spec) {
  std::vector<Option> all = LeadingOptions();
  all.insert(all.end(), spec.options.begin(), spec.options.end());
  const std::vector<Option> trailing = TrailingOptions(spec);
  all.insert(all.end(), trailing.begin(), trailing.end());
  return all;
}

// Prints the usage forms, the summary, the options, two notes and the examples if there are any.
// Everything but the command forms, the option names with their values and the examples passes
// through the translation.
std::string HelpText(const ProgramSpec& spec, bool translated) {
  const auto say = [translated](const char* text) { return Say(text, translated); };
  const std::string& n = spec.name;
  std::ostringstream out;
  const std::string usage = say(QT_TRANSLATE_NOOP("Options", "Usage:"));
  // Padded by display columns and not by bytes, since a translated "Usage:" may take several bytes
  // for each character; the second and third forms then line up under the first.
  const std::string pad(static_cast<std::size_t>(DisplayColumns(usage)), ' ');
  const std::vector<std::pair<std::string, std::string>> forms = {
      {n + " [--lang ja|en] [--desktop]", say(QT_TRANSLATE_NOOP("Options", "open the window"))},
      {n + " --batch [OPTION]...", say(QT_TRANSLATE_NOOP("Options", "run once without a window"))},
      {n + " --help | --version", ""},
  };
  int column = 0;  // where the forms' descriptions start
  // The descriptions start two columns after the longest form. With a four-letter program name the
  // first form takes 31 columns, so an English "Usage:" gives 6 + 1 + 31 + 2 = 40.
  for (const auto& form : forms) column = std::max(column, DisplayColumns(usage) + 1 + DisplayColumns(form.first) + 2);
  for (std::size_t i = 0; i < forms.size(); ++i) {
    const std::string line = (i == 0 ? usage : pad) + " " + forms[i].first;
    out << line;
    // The --help form explains itself and has no description, so its line just ends.
    if (forms[i].second.empty()) {
      out << "\n";
    } else {
      PutWrapped(out, forms[i].second, column, DisplayColumns(line));
    }
  }
  out << "\n";
  // The summary comes from the spec as a plain string, so it is translated only if it was also
  // marked for the "Options" context where it is defined.
  PutWrapped(out, say(spec.summary.c_str()), 0, 0);
  out << "\n" << say(QT_TRANSLATE_NOOP("Options", "Options:")) << "\n";
  for (const Option& option : ProgramOptions(spec)) {
    const std::string head = "  " + Head(option);
    out << head;
    int used = DisplayColumns(head);
    // At least one space must part the head from its description. A head of 25 columns still
    // shares the line; one of 26 or more gets its own, and used = 0 makes the description start
    // with the full indent.
    if (used + 1 > kHelpColumn) {
      out << "\n";
      used = 0;
    }
    PutWrapped(out, HelpOf(option, translated), kHelpColumn, used);
  }
  out << "\n";
  PutWrapped(out,
             say(QT_TRANSLATE_NOOP("Options",
                                   "FILE '-' of --export or --picture (one of them in a run) writes to standard "
                                   "output, and the read-back lines then go to standard error.")),
             0, 0);
  out << "\n";
  PutWrapped(out,
             say(QT_TRANSLATE_NOOP("Options",
                                   "Exit status: 0 success, 1 input refused by the program's message, 2 conversion, "
                                   "input/output or usage error.")),
             0, 0);
  if (!spec.example.empty()) {
    out << "\n" << say(QT_TRANSLATE_NOOP("Options", "Examples:")) << "\n";
    // A command line too long for the width goes on after a backslash.
    std::istringstream examples(spec.example);
    for (std::string line; std::getline(examples, line);) {
      // The 8 columns held back are the six spaces before a continued line and the two of " \" at
      // its end, so a full part of 72 comes to 6 + 72 + 2 = 80.
      const std::vector<std::string> parts = WrapColumns(line, kHelpWidth - 8);
      for (std::size_t i = 0; i < parts.size(); ++i)
        out << (i == 0 ? "  " : "      ") << parts[i] << (i + 1 < parts.size() ? " \\" : "") << "\n";
    }
  }
  return out.str();
}

// Writes one .TP entry for each option: the tag line with the name, then the paragraphs of its
// text.
std::string ManOptionsSection(const ProgramSpec& spec) {
  std::ostringstream out;
  out << ".SH OPTIONS\n";
  for (const Option& option : ProgramOptions(spec)) {
    out << ".TP\n";
    const std::string names = option.shortName.empty() ? Roff(option.name) : Roff(option.shortName + ", " + option.name);
    // Drops the newline Roff put at the end: the name is an argument of .B or .BI, and a break
    // would cut the macro line in two.
    const std::string name = names.substr(0, names.size() - 1);
    if (option.TakesValue()) {
      // .BI sets its arguments in turn bold and italic and joins them without a space, so the
      // space before the value stands inside the first quoted argument.
      out << ".BI \"" << name << " \" \"" << ManValue(option.valueName) << "\"\n";
    } else {
      out << ".B " << name << "\n";
    }
    // A manText is printed as written, only with its arguments filled in; the fallback from the
    // help needs Sentence because help texts start in lower case and have no full stop.
    const std::string text =
        option.manText.empty() ? Sentence(option.HelpText()) : common::FillTemplate(option.manText, option.helpArgs);
    std::istringstream paragraphs(text);
    bool first = true;
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
      if (paragraph.empty()) continue;
      // The first paragraph belongs to .TP. Later ones need .IP to keep its indent, while a bare
      // blank line is skipped so that it adds no empty paragraph.
      if (!first) out << ".IP\n";
      out << Roff(paragraph);
      first = false;
    }
  }
  return out.str();
}

// Bash hands the function words already split at '=' and ':', so the script first works out which
// option the cursor's word belongs to. It then completes the file after a colon, else the value of
// the option before the cursor, else the option names. In "--export h:a" the word is "a", prev is
// ":" and the option stands three words back; with the cursor right after the colon, it is two
// back.
std::string BashCompletion(const ProgramSpec& spec) {
  const std::vector<Option> options = ProgramOptions(spec);
  std::string function = "_" + spec.name;
  std::ostringstream out;
  out << "# bash completion for " << spec.name << " (made from its option table)\n"
      << function << "() {\n"
      << "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} option= prefix= lead=\n"
      << "  # '=' and ':' break words: \"--engine=fast\" arrives as --engine, =, fast\n"
      << "  # and \"--export h:a.h\" as --export, h, :, a.h.\n"
      << "  if [[ $cur == = ]]; then\n"
      << "    cur= lead==\n"
      << "  elif [[ $prev == = ]]; then\n"
      << "    prev=${COMP_WORDS[COMP_CWORD-2]}\n"
      << "  elif [[ $cur == : ]]; then\n"
      << "    option=${COMP_WORDS[COMP_CWORD-2]} cur= prefix=:\n"
      << "  elif [[ $prev == : ]]; then\n"
      << "    option=${COMP_WORDS[COMP_CWORD-3]}\n"
      << "  fi\n"
      << "  if [[ -n $option ]]; then\n"
      << "    case $option in\n";
  std::vector<std::string> withFiles, withChoices;
  for (const Option& option : options)
    if (option.complete == Option::Complete::ChoiceThenFile) withFiles.push_back(option.name);
  // Without such an option the case statement stays empty, which bash accepts.
  if (!withFiles.empty()) {
    std::string names;
    for (const std::string& n : withFiles) names += (names.empty() ? "" : "|") + n;
    // IFS is cut down to the newline so that file names with spaces stay whole. When the current
    // word is the colon itself, the replies replace it, so each one gets the colon back in front.
    out << "      " << names << ")\n"
        << "        compopt -o filenames 2>/dev/null\n"
        << "        local IFS=$'\\n'\n"
        << "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
        << "        [[ -n $prefix ]] && COMPREPLY=(\"${COMPREPLY[@]/#/:}\")\n"
        << "        return;;\n";
  }
  out << "    esac\n"
      << "  fi\n"
      << "  case $prev in\n";
  for (const Option& option : options) {
    // Options without a value get no branch: after "--batch" the script falls through to the list
    // of names, where the next option is wanted.
    if (!option.TakesValue()) continue;
    out << "    " << option.name << ")\n";
    switch (option.complete) {
      case Option::Complete::Files:
        out << "      compopt -o filenames 2>/dev/null\n"
            << "      local IFS=$'\\n'\n"
            << "      COMPREPLY=($(compgen -f -- \"$cur\"))\n";
        break;
      case Option::Complete::Choices: {
        std::string words;
        // The choices go to compgen -W as one single-quoted list parted by spaces, so a choice
        // must hold neither a space nor a single quote.
        for (const std::string& c : option.choices) words += (words.empty() ? "" : " ") + c;
        out << "      COMPREPLY=($(compgen -W '" << words << "' -- \"$cur\"))\n";
        break;
      }
      case Option::Complete::ChoiceThenFile: {
        std::string words;
        for (const std::string& c : option.choices) words += (words.empty() ? "" : " ") + c;
        // Bash would add a space after a finished word; nospace leaves the cursor behind "csv:" so
        // that the file name can be typed there.
        out << "      compopt -o nospace 2>/dev/null\n"
            << "      COMPREPLY=($(compgen -W '" << words << "' -- \"$cur\"))\n";
        break;
      }
      case Option::Complete::Nothing:
        // An empty reply with the return after it offers nothing for a free value such as a
        // number. Without this branch the option names would be suggested in its place.
        out << "      COMPREPLY=()\n";
        break;
    }
    // For "--lang=" the current word is "=" and the replies replace it, so each is given the sign
    // back: "ja" becomes "=ja". This follows the switch because it holds for all kinds of value.
    out << "      [[ -n $lead ]] && COMPREPLY=(\"${COMPREPLY[@]/#/=}\")\n"
        << "      return;;\n";
  }
  std::string names;
  for (const Option& option : options) {
    if (!option.shortName.empty()) names += option.shortName + " ";
    names += option.name + " ";
  }
  // Removes the space after the last name. The string cannot be empty here, as shared rows such as
  // --batch and --help are in every table.
  names.pop_back();
  out << "  esac\n"
      << "  COMPREPLY=($(compgen -W '" << names << "' -- \"$cur\"))\n"
      << "}\n"
      << "complete -F " << function << " " << spec.name << "\n";
  return out.str();
}

}  // namespace qtview
