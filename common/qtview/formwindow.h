// The Qt window of a form model: real widgets built from the declaration,
// kept in sync with the model, forwarding the user's events to its handlers.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "common/form.h"

namespace common {

class FormWindow : public QWidget, public ui::MessageSink {
 public:
  explicit FormWindow(ui::Form& form, QWidget* parent = nullptr);
  ~FormWindow() override;

  // The widget built for the control of that name (objectName is the name).
  QWidget* WidgetFor(const std::string& name) const;

  // Copies the model's state into the widgets (texts, lines, selection,
  // position, visibility, pictures).
  void Refresh();

  // Runs a handler as a user event: busy cursor, the window refreshed after
  // it, a conversion or input/output error shown in an error box.
  void RunHandler(const std::function<void()>& handler);

  void ShowMessage(const std::string& text) override;

 private:
  void Build();
  ui::Form& form_;
  std::map<const ui::Control*, QWidget*> widgets_;
  bool refreshing_ = false;
};

}  // namespace common
