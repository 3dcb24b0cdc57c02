// A headless model of a program's window: controls as plain state, events as
// callbacks. A program declares its TForm1 once (derived from Form); tests
// drive it directly, the Qt layer (qtview/) shows it as real widgets and
// the batch runner drives it without a window.
//
// Setting a control's state from code fires no event; only the view (a user's
// action) and the batch runner call the handlers.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/canvas.h"
#include "common/message.h"

namespace common::ui {

// A text of a control that comes from the catalogue: the model keeps it as
// written (what the tests and the pixels read), the window shows `message`
// in its language. Texts without one (numbers, what the user typed) are
// shown as they are.
using Wording = std::optional<Message>;

enum class Kind { Label, Edit, Button, Memo, RadioGroup, CheckBox, ScrollBar, Panel, ScrollBox, Image };

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;   // 0 for a label: sized to its caption
  int height = 0;
};

class Control {
 public:
  Control(Kind kind, std::string name, Rect rect) : kind(kind), name(std::move(name)), rect(rect) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const Kind kind;
  const std::string name;  // the numbered name: "Edit1", "Button2", ...
  Rect rect;               // relative to the parent (the form's client area at top level)
  Control* parent = nullptr;
  Font font;                    // copied from the form when added
  std::optional<Rgb> color;     // background; none = the parent's
  bool visible = true;
  bool enabled = true;
};

class Label : public Control {
 public:
  Label(std::string name, Rect r) : Control(Kind::Label, std::move(name), r) {}
  std::string caption;
};

class Edit : public Control {
 public:
  Edit(std::string name, Rect r) : Control(Kind::Edit, std::move(name), r) {}
  std::string text;
  bool readOnly = false;
  // Enter in the edit: runs this when set, else the window presses its main
  // button.
  std::function<void()> onReturn;
};

class Button : public Control {
 public:
  Button(std::string name, Rect r) : Control(Kind::Button, std::move(name), r) {}
  std::string caption;
  std::function<void()> onClick;
};

class Memo : public Control {
 public:
  Memo(std::string name, Rect r) : Control(Kind::Memo, std::move(name), r) {}
  std::vector<std::string> lines;
  bool readOnly = false;
  // Replaces line `index`, adding empty lines first when the memo is shorter.
  void SetLine(std::size_t index, const std::string& text);
  void SetLine(std::size_t index, const Message& message);
  // The catalogue message of line `index`, if it holds one.
  Wording LineWording(std::size_t index) const;

 private:
  std::vector<Wording> wordings_;
};

class RadioGroup : public Control {
 public:
  RadioGroup(std::string name, Rect r) : Control(Kind::RadioGroup, std::move(name), r) {}
  std::string caption;
  std::vector<std::string> items;
  std::vector<Wording> itemWordings;  // beside items, where they come from the catalogue
  void SetItems(const std::vector<Message>& messages);
  int itemIndex = -1;
  std::function<void()> onClick;  // the selection changed
};

class CheckBox : public Control {
 public:
  CheckBox(std::string name, Rect r) : Control(Kind::CheckBox, std::move(name), r) {}
  std::string caption;
  bool checked = false;
};

class ScrollBar : public Control {
 public:
  ScrollBar(std::string name, Rect r) : Control(Kind::ScrollBar, std::move(name), r) {}
  int min = 0;
  int max = 100;
  int position = 0;
  int smallChange = 1;  // an arrow key or an arrow button
  int largeChange = 1;  // a page key or a click on the track
  std::function<void()> onChange;  // the position changed
};

class Panel : public Control {
 public:
  Panel(std::string name, Rect r) : Control(Kind::Panel, std::move(name), r) {}
  std::string caption;
};

class ScrollBox : public Control {
 public:
  ScrollBox(std::string name, Rect r) : Control(Kind::ScrollBox, std::move(name), r) {}
};

// An image control and its canvas (the size of the control).
class Image : public Control {
 public:
  Image(std::string name, Rect r) : Control(Kind::Image, std::move(name), r), canvas(r.width, r.height) {}
  Canvas canvas;
};

// Where ShowMessage and error reports go: a modal box in the window, standard
// error in batch mode, a list in tests.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(const std::string& text) = 0;
  // A message of the catalogue: a sink that speaks a language words it in
  // that language; by default it is shown as written.
  virtual void Show(const Message& message) { ShowMessage(RenderAsWritten(message)); }
};

class Form;

// What a handler's background work talks to. The work runs on another thread:
// it may read and write the model, but the window reads nothing of the model
// while it runs except what passes through here, under the lock.
class RunControl {
 public:
  explicit RunControl(Form& form) : form_(form) {}

  // The latest progress text (the window shows it in its status bar).
  void Report(const std::string& text);
  void Report(const Message& message);
  // True once the user asked to stop; the work ends at its next safe point.
  bool StopRequested() const { return stop_.load(std::memory_order_relaxed); }
  // Hands a copy of every image's canvas to the window. Call it between
  // drawings, when the pictures are in a state worth showing.
  void PublishPictures();

  // The window's side.
  void RequestStop() { stop_.store(true, std::memory_order_relaxed); }
  // The text reported since the last call, if any.
  std::optional<Message> TakeProgress();
  // Calls `show` for every canvas published since the last call, under the
  // lock (copy what you keep).
  void TakePictures(const std::function<void(const Image&, const Canvas&)>& show);

 private:
  Form& form_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::optional<Message> progress_;
  std::map<const Image*, Canvas> pictures_;
};

// Runs background work for a form: the window does it on a worker thread.
class BackgroundHost {
 public:
  virtual ~BackgroundHost() = default;
  virtual void Start(std::function<void(RunControl&)> work, std::function<void(bool stopped)> finish) = 0;
};

class Form {
 public:
  Form() = default;
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  std::string caption;
  Wording captionWording;  // the caption's message, when it comes from the catalogue
  void SetCaption(const Message& message);
  Rect rect;              // position on screen and client size
  Rgb color = kBtnFace;
  Font font;              // copied into every control added after it is set

  // Runs the form's create handler (set onCreate in the constructor).
  void Create() { if (onCreate) onCreate(); }
  std::function<void()> onCreate;

  // A modal message with one text and OK. Without a sink (a bare model in a
  // test) the texts are kept in Messages().
  void ShowMessage(const std::string& text);
  void ShowMessage(const Message& message);
  void SetMessageSink(MessageSink* sink) { sink_ = sink; }

  // Runs `work` and then `finish(stopped)`. In a window the work runs on a
  // worker thread while the window stays live, and `finish` runs on the user
  // interface thread after it; without a host (batch runs, bare models) both
  // run here and now, one after the other, with no stop ever requested. An
  // exception from `work` skips `finish`. Call it last in a handler: the
  // handler returns while the work runs.
  void RunInBackground(std::function<void(RunControl&)> work, std::function<void(bool stopped)> finish);
  void SetBackgroundHost(BackgroundHost* host) { host_ = host; }
  const std::vector<std::string>& Messages() const { return messages_; }
  void ClearMessages() { messages_.clear(); }

  // Adds a control; `parent` null places it on the form. The control gets the
  // form's font. Returns the control, owned by the form.
  template <class T>
  T* Add(const std::string& name, Rect r, Control* parent = nullptr) {
    auto owned = std::make_unique<T>(name, r);
    T* c = owned.get();
    c->parent = parent;
    c->font = font;
    if constexpr (std::is_same_v<T, Image>) c->canvas.SetFont(font);
    controls_.push_back(std::move(owned));
    return c;
  }

  // In the order they were added (parents before their children).
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
  Control* Find(const std::string& name) const;
  template <class T>
  T* FindAs(const std::string& name) const { return dynamic_cast<T*>(Find(name)); }

 private:
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<std::string> messages_;
  MessageSink* sink_ = nullptr;
  BackgroundHost* host_ = nullptr;
};

}  // namespace common::ui
