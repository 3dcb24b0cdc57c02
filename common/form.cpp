#include "common/form.h"

#include <utility>

namespace common::ui {

void Memo::SetLine(std::size_t index, const std::string& text) {
  if (lines.size() <= index) lines.resize(index + 1);
  lines[index] = text;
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
  RunControl control(*this);
  work(control);
  if (finish) finish(control.StopRequested());
}

void RunControl::Report(const std::string& text) {
  std::lock_guard lock(mutex_);
  progress_ = text;
}

void RunControl::PublishPictures() {
  std::lock_guard lock(mutex_);
  for (const auto& c : form_.Controls())
    if (c->kind == Kind::Image) {
      const auto* image = static_cast<const Image*>(c.get());
      pictures_.insert_or_assign(image, image->canvas);
    }
}

std::optional<std::string> RunControl::TakeProgress() {
  std::lock_guard lock(mutex_);
  return std::exchange(progress_, std::nullopt);
}

void RunControl::TakePictures(const std::function<void(const Image&, const Canvas&)>& show) {
  std::lock_guard lock(mutex_);
  for (const auto& [image, canvas] : pictures_) show(*image, canvas);
  pictures_.clear();
}

Control* Form::Find(const std::string& name) const {
  for (const auto& c : controls_)
    if (c->name == name) return c.get();
  return nullptr;
}

}  // namespace common::ui
