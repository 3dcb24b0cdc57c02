#include "common/form.h"

namespace common::ui {

void Memo::SetLine(std::size_t index, const std::string& text) {
  if (lines.size() <= index) lines.resize(index + 1);
  lines[index] = text;
}

void Form::ShowMessage(const std::string& text) {
  messages_.push_back(text);
  if (sink_) sink_->ShowMessage(text);
}

Control* Form::Find(const std::string& name) const {
  for (const auto& c : controls_)
    if (c->name == name) return c.get();
  return nullptr;
}

}  // namespace common::ui
