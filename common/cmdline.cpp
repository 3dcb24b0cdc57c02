/*
 * Turns a program's arguments into stored option values, judged against a table of rows.
 * ParseCommandLine first walks the arguments, finding rows with FindOption, testing values with
 * Refusal and storing what passes. A second pass over the accepted options then judges where they
 * may stand. Both passes share one error slot in which the first fault stays, so a fault of scope
 * shows up only when the walk found none.
 */
#include "common/cmdline.h"

#include <algorithm>

#include "common/messages.h"

namespace common {

namespace {

std::optional<Message> Refusal(const Option& option, const std::string& value) {
  if (option.check) return option.check(value);
  if (option.complete == Option::Complete::Choices &&
      std::find(option.choices.begin(), option.choices.end(), value) == option.choices.end())
    return Message(msg::kGiveChoice, {ChoiceList(option.choices)});
  return std::nullopt;
}

}  // namespace

std::string Option::HelpText() const { return FillTemplate(help, helpArgs); }

std::optional<std::string> ParsedArgs::Get(const std::string& name) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  // back() needs a non-empty list, which holds because Set creates an entry and pushes its value
  // in one step.
  return it->second.back();
}

std::vector<std::string> ParsedArgs::GetAll(const std::string& name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? std::vector<std::string>{} : it->second;
}

const Option* FindOption(std::span<const Option> table, const std::string& name) {
  for (const Option& option : table)
    if (option.name == name || (!option.shortName.empty() && option.shortName == name)) return &option;
  return nullptr;
}

UsageError BadValue(const std::string& option, const std::string& value, const Message& why) {
  return UsageError(Message(msg::kBadValue, {option, MessageArg::Typed(value, '"'), why}));
}

Message ChoiceList(const std::vector<std::string>& choices) {
  if (choices.empty()) return Message(msg::kVerbatim, {std::string()});
  Message list(msg::kVerbatim, {choices.front()});
  // Each step nests the list so far in a new message: for a, b, c the first step joins a and b
  // with kListNext, and the second, where i + 1 is 3, adds c with kChoiceLast.
  for (std::size_t i = 1; i < choices.size(); ++i)
    list = Message(i + 1 == choices.size() ? msg::kChoiceLast : msg::kListNext, {list, choices[i]});
  return list;
}

ParsedCommandLine ParseCommandLine(std::span<const Option> table, std::span<const std::string> args,
                                   const std::string& batchSwitch) {
  ParsedCommandLine parsed;
  const auto fault = [&parsed](const MessageId& id, std::vector<MessageArg> args) {
    if (!parsed.error) parsed.error = UsageError(Message(id, std::move(args)));
  };
  // The options given, in order, for the checks of scope below.
  std::vector<std::pair<const Option*, std::string>> given;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    const bool looksLikeOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
    if (!looksLikeOption) {
      fault(msg::kUnexpectedArgument, {MessageArg::Typed(arg)});
      continue;
    }
    std::string name = arg, value;
    const auto eq = arg.find('=');
    // The split is at the first '=', so "--export=a=b" has the value "a=b". A single-dash argument
    // is not split: "-h=x" is looked up whole.
    const bool inlineValue = arg.rfind("--", 0) == 0 && eq != std::string::npos;
    if (inlineValue) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    const Option* option = FindOption(table, name);
    if (!option) {
      fault(msg::kUnknownOption, {MessageArg::Typed(arg)});
      continue;
    }
    if (!option->TakesValue()) {
      if (inlineValue) {
        fault(msg::kTakesNoValue, {MessageArg::Typed(name)});
        continue;
      }
    } else if (!inlineValue) {
      if (i + 1 >= args.size()) {
        fault(msg::kNeedsValue, {MessageArg::Typed(name), option->valueName});
        break;
      }
      // Advancing i keeps the loop from reading the value again as an argument, so a "--" here is
      // a value and does not end the options.
      value = args[++i];
    }
    if (option->TakesValue()) {
      if (const auto why = Refusal(*option, value)) {
        if (!parsed.error) parsed.error = BadValue(option->name, value, *why);
        continue;
      }
    }
    // Stored under the row's name, so a value given by the short name is found under the long one;
    // `given` keeps the spelling for messages.
    parsed.args.Set(option->name, value);
    given.emplace_back(option, name);
  }
  // Where each option may stand.
  const bool batch = parsed.args.Has(batchSwitch);
  // An Alone option replaces the batch test below. Rows are compared by address, so repeating the
  // same option passes, while a second, different Alone option is a fault.
  const auto alone = std::find_if(given.begin(), given.end(),
                                  [](const auto& g) { return g.first->scope == Option::Scope::Alone; });
  for (const auto& [option, typed] : given) {
    if (alone != given.end()) {
      if (option != alone->first && option->scope != Option::Scope::Any)
        fault(msg::kStandsAlone, {MessageArg::Typed(alone->second)});
    } else if (option->scope == Option::Scope::Batch && !batch) {
      fault(msg::kNeedsBatch, {MessageArg::Typed(typed), batchSwitch});
    }
  }
  return parsed;
}

}  // namespace common
