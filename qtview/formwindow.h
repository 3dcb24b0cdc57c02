// The Qt window of a form model: real widgets built from the declaration,
// kept in sync with the model, forwarding the user's events to its handlers.
#pragma once

#include <QWidget>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "common/form.h"

class QTimer;

namespace qtview {

class FormWindow : public QWidget, public common::ui::MessageSink, public common::ui::BackgroundHost {
 public:
  explicit FormWindow(common::ui::Form& form, QWidget* parent = nullptr);
  ~FormWindow() override;

  // The widget built for the control of that name (objectName is the name).
  QWidget* WidgetFor(const std::string& name) const;

  // Copies the model's state into the widgets (texts, lines, selection,
  // position, visibility, pictures).
  void Refresh();
  // Shows the form's texts again in the language installed now.
  void Retranslate();

  // Runs a handler as a user event: busy cursor, the window refreshed after
  // it, a conversion or input/output error shown in an error box.
  void RunHandler(const std::function<void()>& handler);

  void ShowMessage(const std::string& text) override;
  void Show(const common::Message& message) override;

  // The button that Enter in an edit presses ("Button1"); none when empty.
  void SetMainButton(const std::string& name) { mainButton_ = name; }

  // Background work of a handler (see common::ui::Form::RunInBackground).
  void Start(std::function<void(common::ui::RunControl&)> work, std::function<void(bool stopped)> finish) override;
  bool Running() const { return run_ != nullptr; }
  // Asks the running work to stop; it ends at its next safe point.
  void RequestStop();

  // What the surrounding main window listens to.
  std::function<void(const common::Message& text)> onProgress;  // while a run goes on
  std::function<void(bool running)> onBusyChanged;
  // The main button's click has come to its end (after its background run,
  // if it started one); `cancelled` when the user stopped that run.
  std::function<void(bool cancelled)> onMainDone;
  // A click of the main button is about to run; false drops the click.
  std::function<bool()> onMainStarting;
  // A message box of the form's is about to open with this text.
  std::function<void(const QString& text)> onMessage;
  // A handler has ended without an error and the window shows its result.
  std::function<void()> onHandlerDone;
  // The user changed the text of this edit ("Edit1").
  std::function<void(const std::string& name)> onEdited;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Run;
  struct Builder;
  void Build();
  // A modal box with the text and OK (from background work: on the window's thread).
  void ShowBox(const QString& text);
  void PressMainButton();
  void Poll();
  void EndRun();
  void SetInputsEnabled(bool enabled);
  bool ReportError(const std::exception& e);
  common::ui::Form& form_;
  std::map<const common::ui::Control*, QWidget*> widgets_;
  std::map<const common::ui::Control*, QRect> declared_;  // top-level widgets' places at the declared size
  bool refreshing_ = false;
  std::string mainButton_;
  bool inMainClick_ = false;
  std::unique_ptr<Run> run_;
  QTimer* poll_ = nullptr;
};

}  // namespace qtview
