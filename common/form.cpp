/*
 * Keeps the texts of a form's controls in step with the catalogue messages behind them, and
 * carries progress and pictures from background work to the window. Work writes through Report and
 * PublishPictures, the window collects through TakeProgress and TakePictures, and one mutex guards
 * what is handed over.
 */
#include "common/form.h"

#include "common/messages.h"

#include <utility>

namespace common::ui {

void Memo::SetLine(std::size_t index, const std::string& text) {
  if (lines.size() <= index) lines.resize(index + 1);
  lines[index] = text;
  if (index < wordings_.size()) wordings_[index].reset();
}

void Memo::SetLine(std::size_t index, const Message& message) {
  // The text overload goes first because it drops the line's old message; storing the new one
  // before it would lose it.
  SetLine(index, RenderAsWritten(message));
  if (wordings_.size() <= index) wordings_.resize(index + 1);
  wordings_[index] = message;
}

Wording Memo::LineWording(std::size_t index) const {
  // A line assigned through `lines` directly holds no message any more.
  if (index >= wordings_.size() || index >= lines.size() || !wordings_[index]) return std::nullopt;
  if (lines[index] != RenderAsWritten(*wordings_[index])) return std::nullopt;
  return wordings_[index];
}

void RadioGroup::SetItems(const std::vector<Message>& messages) {
  items.clear();
  itemWordings.clear();
  for (const Message& m : messages) {
    items.push_back(RenderAsWritten(m));
    itemWordings.push_back(m);
  }
}

void Form::SetCaption(const Message& message) {
  caption = RenderAsWritten(message);
  captionWording = message;
}

void Form::ShowMessage(const std::string& text) {
  messages_.push_back(text);
  if (sink_) sink_->ShowMessage(text);
}

void Form::ShowMessage(const Message& message) {
  messages_.push_back(RenderAsWritten(message));
  if (sink_) sink_->Show(message);
}

void Form::RunInBackground(std::function<void(RunControl&)> work, std::function<void(bool stopped)> finish) {
  if (host_) {
    host_->Start(std::move(work), std::move(finish));
    return;
  }
  // Without a host the control lives just for this call, so work must not keep the reference.
  RunControl control(*this);
  work(control);
  if (finish) finish(control.StopRequested());
}

void RunControl::Report(const std::string& text) { Report(Message(msg::kVerbatim, {text})); }

void RunControl::Report(const Message& message) {
  std::lock_guard lock(mutex_);
  progress_ = message;
}

void RunControl::PublishPictures() {
  std::lock_guard lock(mutex_);
  for (const auto& c : form_.Controls())
    if (c->kind == Kind::Image) {
      const auto* image = static_cast<const Image*>(c.get());
      // Copies the canvas, replacing a copy not yet collected, so the window gets the newest
      // picture of each image.
      pictures_.insert_or_assign(image, image->canvas);
    }
}

std::optional<Message> RunControl::TakeProgress() {
  std::lock_guard lock(mutex_);
  return std::exchange(progress_, std::nullopt);
}

// `show` must not call this object's locking methods, as the mutex is not recursive; a slow `show`
// also holds up a worker that reports.
void RunControl::TakePictures(const std::function<void(const Image&, const Canvas&)>& show) {
  std::lock_guard lock(mutex_);
  for (const auto& [image, canvas] : pictures_) show(*image, canvas);
  pictures_.clear();
}

// With duplicate names the control added first is found.
Control* Form::Find(const std::string& name) const {
  for (const auto& c : controls_)
    if (c->name == name) return c.get();
  return nullptr;
}

}  // namespace common::ui
