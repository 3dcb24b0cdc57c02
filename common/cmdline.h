// A program's command line as data: one table of options, declared once,
// from which the parser, --help, the manual page's OPTIONS and the shell
// completion are all made. Adding an option is adding a row.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/message.h"

namespace common {

struct Option {
  // Where the option may stand.
  enum class Scope {
    Batch,   // only in a batch run (with the table's batch switch)
    Start,   // the window and a batch run alike (--batch, --desktop)
    Any,     // also beside --help and --version (--lang)
    Alone,   // stands alone, --lang aside (--help, --version)
  };
  // What the shell completes for its value.
  enum class Complete {
    Nothing,          // a typed text or number
    Files,            // a file name
    Choices,          // one of `choices`
    ChoiceThenFile,   // "PREFIX:FILE": a prefix of `choices` ("taps:"), then a file
  };

  std::string name = {};       // "--export"
  std::string valueName = {};  // "FORMAT:FILE"; empty for a flag
  // English, as --help shows it; %1... are filled from helpArgs.
  std::string help = {};
  std::vector<std::string> helpArgs = {};
  Scope scope = Scope::Batch;
  Complete complete = Complete::Nothing;
  std::vector<std::string> choices = {};
  // Checks a value before anything runs: the reason it is refused (said
  // after the option and the value), nothing when it is taken. Without it a
  // Choices option takes its choices only.
  std::function<std::optional<Message>(const std::string& value)> check = {};
  // The manual page's text when it says more than the help (plain English).
  std::string manText = {};
  std::string shortName = {};  // "-h", or empty

  bool TakesValue() const { return !valueName.empty(); }
  // The help with its arguments filled in, in one pass.
  std::string HelpText() const;
};

// The options of one command line, as given (Get gives the last value of a
// repeated option, GetAll every value in order). Flags map to "".
class ParsedArgs {
 public:
  bool Has(const std::string& name) const { return values_.count(name) != 0; }
  std::optional<std::string> Get(const std::string& name) const;
  std::vector<std::string> GetAll(const std::string& name) const;
  void Set(const std::string& name, const std::string& value) { values_[name].push_back(value); }

 private:
  std::map<std::string, std::vector<std::string>> values_;
};

struct ParsedCommandLine {
  ParsedArgs args;  // every option read, those after a fault included
  // The first fault in the order of the command line, nothing when the
  // whole line is taken.
  std::optional<UsageError> error;
};

// Reads the whole command line against `table` (without the program's
// name). Options are "--name VALUE", "--name=VALUE" or a flag "--name";
// "--" ends the options (the programs take no other arguments, so whatever
// follows it is a fault too). A value is taken whatever it looks like
// ("--picture -"). Every value is checked here, and each option's scope:
// `batchSwitch` names the option that makes a batch run.
ParsedCommandLine ParseCommandLine(std::span<const Option> table, std::span<const std::string> args,
                                   const std::string& batchSwitch = "--batch");

// The row of that name (or short name); null when there is none.
const Option* FindOption(std::span<const Option> table, const std::string& name);

// The usage error of a value refused by its option's check (`why`):
// "--scroll \"400\": why".
UsageError BadValue(const std::string& option, const std::string& value, const Message& why);

// "a", "a or b", "a, b or c", worded in the message's language.
Message ChoiceList(const std::vector<std::string>& choices);

}  // namespace common
