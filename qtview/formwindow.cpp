#include "qtview/formwindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <future>

#include "common/numtext.h"
#include "qtview/canvasimage.h"
#include "qtview/language.h"
#include "qtview/qttextpainter.h"
#include "qtview/textfit.h"

namespace qtview {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A text of the form in the window's language: its catalogue message when
// it has one, else as it is (numbers, names, what the user typed).
QString T(const std::string& s, const common::ui::Wording& wording = std::nullopt) {
  return wording ? MessageText(*wording) : Q(s);
}

void ApplyLook(QWidget* w, const common::ui::Control& c) {
  w->setObjectName(Q(c.name));
  w->setFont(ToWidgetFont(c.font));
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, QColor::fromRgb(c.font.color));
  pal.setColor(QPalette::Text, QColor::fromRgb(c.font.color));
  pal.setColor(QPalette::ButtonText, QColor::fromRgb(c.font.color));
  if (c.color) {
    pal.setColor(QPalette::Window, QColor::fromRgb(*c.color));
    pal.setColor(QPalette::Base, QColor::fromRgb(*c.color));
    w->setAutoFillBackground(true);
  } else if (c.kind == common::ui::Kind::Edit && !static_cast<const common::ui::Edit&>(c).readOnly) {
    // An edit the user types into looks like one, also on a coloured panel.
    pal.setColor(QPalette::Base, Qt::white);
  }
  w->setPalette(pal);
}

// The caption of a radio group sits on its frame line, half above it.
constexpr const char* kGroupBoxStyle =
    "QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px; padding: 0 1px; }";

// How often a running handler's progress and pictures reach the window.
constexpr int kPollMs = 40;

}  // namespace

struct FormWindow::Run {
  explicit Run(common::ui::Form& form) : control(form) {}
  common::ui::RunControl control;
  std::function<void(bool)> finish;
  std::exception_ptr error;
  std::thread thread;
  std::atomic<bool> done{false};
  bool mainClick = false;
  std::vector<QWidget*> disabled;  // the inputs the run disabled
};

FormWindow::FormWindow(common::ui::Form& form, QWidget* parent) : QWidget(parent), form_(form) {
  poll_ = new QTimer(this);
  poll_->setInterval(kPollMs);
  connect(poll_, &QTimer::timeout, this, [this] { Poll(); });
  Build();
  Refresh();
}

FormWindow::~FormWindow() {
  if (run_) {
    run_->control.RequestStop();
    run_->thread.join();
  }
  form_.SetMessageSink(nullptr);
  form_.SetBackgroundHost(nullptr);
}

QWidget* FormWindow::WidgetFor(const std::string& name) const {
  for (const auto& [control, widget] : widgets_)
    if (control->name == name) return widget;
  return nullptr;
}

// Builds the widgets of a form, one builder per kind of control; each wires
// its widget's events to the model and the window's handlers.
struct FormWindow::Builder {
  // Children of a scroll box may stand at negative places (the box is then
  // scrolled that far); the content widget covers them all.
  struct ScrollContent {
    QScrollArea* area = nullptr;
    QWidget* content = nullptr;
    int originX = 0;
    int originY = 0;
  };

  // What the window does for one kind of control.
  struct KindView {
    QWidget* (Builder::*build)(common::ui::Control& c, QWidget* parent);
    void (*refresh)(const common::ui::Control& c, QWidget* w);
    bool input;  // a background run disables it
  };
  static const KindView& For(common::ui::Kind kind);

  FormWindow& window;
  std::map<const common::ui::Control*, ScrollContent> scrolls;

  // The widget a control is placed in, and its offset there.
  QWidget* Host(const common::ui::Control& c, int& dx, int& dy) const {
    dx = dy = 0;
    if (!c.parent) return &window;
    if (auto it = scrolls.find(c.parent); it != scrolls.end()) {
      dx = it->second.originX;
      dy = it->second.originY;
      return it->second.content;
    }
    return window.widgets_.at(c.parent);
  }

  void Place(common::ui::Control& c) {
    int dx, dy;
    QWidget* parent = Host(c, dx, dy);
    QWidget* w = (this->*For(c.kind).build)(c, parent);
    ApplyLook(w, c);
    w->setGeometry(c.rect.left + dx, c.rect.top + dy, c.rect.width, c.rect.height);
    window.widgets_[&c] = w;
    if (!c.parent) window.declared_[&c] = w->geometry();
  }

  QWidget* Label(common::ui::Control&, QWidget* parent) { return new QLabel(parent); }

  QWidget* Edit(common::ui::Control& c, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    auto* model = static_cast<common::ui::Edit*>(&c);
    FormWindow* win = &window;
    QObject::connect(edit, &QLineEdit::textEdited, win, [win, model](const QString& t) {
      model->text = t.toStdString();
      if (win->onEdited) win->onEdited(model->name);
    });
    QObject::connect(edit, &QLineEdit::returnPressed, win, [win, model] {
      if (win->Running()) return;
      if (model->onReturn)
        win->RunHandler(model->onReturn);
      else
        win->PressMainButton();
    });
    return edit;
  }

  QWidget* Button(common::ui::Control& c, QWidget* parent) {
    auto* button = new QPushButton(parent);
    auto* model = static_cast<common::ui::Button*>(&c);
    FormWindow* win = &window;
    QObject::connect(button, &QPushButton::clicked, win, [win, model] {
      if (!model->onClick || win->Running()) return;
      const bool main = model->name == win->mainButton_;
      if (main && win->onMainStarting && !win->onMainStarting()) return;
      win->inMainClick_ = main;
      win->RunHandler(model->onClick);
      win->inMainClick_ = false;
      // A click that started a run comes to its end with the run.
      if (main && !(win->run_ && win->run_->mainClick) && win->onMainDone) win->onMainDone(false);
    });
    return button;
  }

  QWidget* Memo(common::ui::Control& c, QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    // A memo shows its lines in its own width, wrapping what is longer; a
    // scroll bar appears when they are more than it can show.
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memo->document()->setDocumentMargin(1);
    auto* model = static_cast<common::ui::Memo*>(&c);
    FormWindow* win = &window;
    QObject::connect(memo, &QPlainTextEdit::textChanged, win, [win, memo, model] {
      // A read-only memo shows its lines arranged for reading (see
      // RefreshMemo); only one the user types into gives its text back.
      if (win->refreshing_ || model->readOnly) return;
      model->lines.clear();
      for (const QString& line : memo->toPlainText().split('\n')) model->lines.push_back(line.toStdString());
    });
    return memo;
  }

  QWidget* RadioGroup(common::ui::Control& c, QWidget* parent) {
    auto* model = static_cast<common::ui::RadioGroup*>(&c);
    auto* box = new QGroupBox(parent);
    box->setStyleSheet(kGroupBoxStyle);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 7, 4, 1);
    layout->setSpacing(0);
    auto* group = new QButtonGroup(box);
    for (std::size_t i = 0; i < model->items.size(); ++i) {
      auto* radio = new QRadioButton(Q(model->items[i]), box);
      radio->setObjectName(Q(c.name + "_item" + std::to_string(i)));
      layout->addWidget(radio);
      group->addButton(radio, static_cast<int>(i));
    }
    FormWindow* win = &window;
    QObject::connect(group, &QButtonGroup::idToggled, win, [win, model](int id, bool checked) {
      if (win->refreshing_ || !checked || id == model->itemIndex) return;
      model->itemIndex = id;
      if (model->onClick) win->RunHandler(model->onClick);
    });
    return box;
  }

  QWidget* CheckBox(common::ui::Control& c, QWidget* parent) {
    auto* check = new QCheckBox(parent);
    auto* model = static_cast<common::ui::CheckBox*>(&c);
    FormWindow* win = &window;
    QObject::connect(check, &QCheckBox::toggled, win, [win, model](bool on) {
      if (!win->refreshing_) model->checked = on;
    });
    return check;
  }

  QWidget* ScrollBar(common::ui::Control& c, QWidget* parent) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setFocusPolicy(Qt::StrongFocus);
    // QScrollBar inverts its keys by default, which makes the right arrow
    // move a horizontal bar to the left.
    bar->setInvertedControls(false);
    auto* model = static_cast<common::ui::ScrollBar*>(&c);
    FormWindow* win = &window;
    QObject::connect(bar, &QScrollBar::valueChanged, win, [win, model](int v) {
      if (win->refreshing_ || v == model->position) return;
      model->position = v;
      if (model->onChange) win->RunHandler(model->onChange);
    });
    return bar;
  }

  QWidget* Panel(common::ui::Control&, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
  }

  QWidget* ScrollBox(common::ui::Control& c, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    auto* content = new QWidget;
    ScrollContent sc{area, content, 0, 0};
    int right = 0, bottom = 0;
    for (const auto& child : window.form_.Controls()) {
      if (child->parent != &c) continue;
      sc.originX = std::max(sc.originX, -child->rect.left);
      sc.originY = std::max(sc.originY, -child->rect.top);
      right = std::max(right, child->rect.left + child->rect.width);
      bottom = std::max(bottom, child->rect.top + child->rect.height);
    }
    content->resize(right + sc.originX, bottom + sc.originY);
    area->setWidget(content);
    scrolls[&c] = sc;
    return area;
  }

  QWidget* Image(common::ui::Control&, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Focus lets the keyboard copy the picture.
    label->setFocusPolicy(Qt::ClickFocus);
    return label;
  }

  // A scroll box with children above or left of it starts scrolled to them.
  void ScrollToOrigins() {
    for (auto& [control, sc] : scrolls) {
      sc.area->horizontalScrollBar()->setValue(sc.originX);
      sc.area->verticalScrollBar()->setValue(sc.originY);
    }
  }
};

namespace {

// One refresher per kind of control: the model's state into its widget.
// Texts are fitted to the declared size of their control (textfit.h); a
// label without a width is as wide as its caption.
void RefreshLabel(const common::ui::Control& c, QWidget* w) {
  auto* label = static_cast<QLabel*>(w);
  const QString caption = T(static_cast<const common::ui::Label&>(c).caption);
  if (c.rect.width == 0) {
    label->setText(caption);
    label->adjustSize();
  } else {
    ShowFitted(*label, ToWidgetFont(c.font), caption);
  }
}

void RefreshEdit(const common::ui::Control& c, QWidget* w) {
  const auto& m = static_cast<const common::ui::Edit&>(c);
  auto* edit = static_cast<QLineEdit*>(w);
  if (edit->text() != Q(m.text)) edit->setText(Q(m.text));
  edit->setReadOnly(m.readOnly);
  // Tab passes over what cannot be typed into.
  edit->setFocusPolicy(m.readOnly ? Qt::ClickFocus : Qt::StrongFocus);
}

void RefreshButton(const common::ui::Control& c, QWidget* w) {
  ShowFitted(*static_cast<QPushButton*>(w), ToWidgetFont(c.font), T(static_cast<const common::ui::Button&>(c).caption));
}

void RefreshMemo(const common::ui::Control& c, QWidget* w) {
  const auto& m = static_cast<const common::ui::Memo&>(c);
  auto* memo = static_cast<QPlainTextEdit*>(w);
  QStringList lines;
  for (std::size_t i = 0; i < m.lines.size(); ++i) lines << (m.readOnly ? T(m.lines[i], m.LineWording(i)) : Q(m.lines[i]));
  QString text = lines.join('\n');
  if (m.readOnly) {
    // Arranged for reading (textfit.h); the layout keeps a pixel or two for
    // the cursor.
    constexpr int kCursorRoom = 3;
    const int inner = 2 * memo->frameWidth() + 2 * static_cast<int>(memo->document()->documentMargin());
    const MemoView view =
        ArrangeMemo(ToWidgetFont(c.font), lines, QSize(memo->width() - inner - kCursorRoom, memo->height() - inner),
                    memo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, memo));
    if (view.font != memo->font()) memo->setFont(view.font);
    memo->setVerticalScrollBarPolicy(view.scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    text = view.text;
  }
  if (memo->toPlainText() != text) {
    // The lines the user scrolled to stay in view.
    const int at = memo->verticalScrollBar()->value();
    memo->setPlainText(text);
    memo->verticalScrollBar()->setValue(at);
  }
  memo->setReadOnly(m.readOnly);
  memo->setFocusPolicy(m.readOnly ? Qt::ClickFocus : Qt::StrongFocus);
}

void RefreshRadioGroup(const common::ui::Control& c, QWidget* w) {
  const auto& m = static_cast<const common::ui::RadioGroup&>(c);
  auto* box = static_cast<QGroupBox*>(w);
  const QFont base = ToWidgetFont(c.font);
  ShowFitted(*box, base, T(m.caption));
  const auto radios = box->findChildren<QRadioButton*>();
  const QMargins margins = box->layout()->contentsMargins();
  for (int i = 0; i < radios.size(); ++i) {
    // Each item as wide as the group's layout makes it.
    radios[i]->resize(box->width() - margins.left() - margins.right(), radios[i]->height());
    const auto item = static_cast<std::size_t>(i);
    if (item < m.items.size())
      ShowFitted(*radios[i], base, T(m.items[item], item < m.itemWordings.size() ? m.itemWordings[item] : std::nullopt));
    auto* group = radios[i]->group();
    if (group) group->setExclusive(false);
    radios[i]->setChecked(i == m.itemIndex);
    if (group) group->setExclusive(true);
  }
}

void RefreshCheckBox(const common::ui::Control& c, QWidget* w) {
  const auto& m = static_cast<const common::ui::CheckBox&>(c);
  auto* check = static_cast<QCheckBox*>(w);
  ShowFitted(*check, ToWidgetFont(c.font), T(m.caption));
  check->setChecked(m.checked);
}

void RefreshScrollBar(const common::ui::Control& c, QWidget* w) {
  const auto& m = static_cast<const common::ui::ScrollBar&>(c);
  auto* bar = static_cast<QScrollBar*>(w);
  bar->setRange(m.min, m.max);
  bar->setSingleStep(m.smallChange);
  bar->setPageStep(m.largeChange);
  bar->setValue(m.position);
}

void RefreshImage(const common::ui::Control& c, QWidget* w) {
  static_cast<QLabel*>(w)->setPixmap(CanvasPixmap(static_cast<const common::ui::Image&>(c).canvas));
}

// Panels and scroll boxes show nothing of their own model.
void RefreshNothing(const common::ui::Control&, QWidget*) {}

}  // namespace

const FormWindow::Builder::KindView& FormWindow::Builder::For(common::ui::Kind kind) {
  using common::ui::Kind;
  // In the order of common::ui::Kind.
  static constexpr std::pair<Kind, KindView> kViews[] = {
      {Kind::Label, {&Builder::Label, RefreshLabel, false}},
      {Kind::Edit, {&Builder::Edit, RefreshEdit, true}},
      {Kind::Button, {&Builder::Button, RefreshButton, true}},
      {Kind::Memo, {&Builder::Memo, RefreshMemo, true}},
      {Kind::RadioGroup, {&Builder::RadioGroup, RefreshRadioGroup, true}},
      {Kind::CheckBox, {&Builder::CheckBox, RefreshCheckBox, true}},
      {Kind::ScrollBar, {&Builder::ScrollBar, RefreshScrollBar, true}},
      {Kind::Panel, {&Builder::Panel, RefreshNothing, false}},
      {Kind::ScrollBox, {&Builder::ScrollBox, RefreshNothing, false}},
      {Kind::Image, {&Builder::Image, RefreshImage, false}},
  };
  static_assert(std::size(kViews) == static_cast<std::size_t>(Kind::Image) + 1);
  static_assert([] {
    for (std::size_t i = 0; i < std::size(kViews); ++i)
      if (kViews[i].first != static_cast<Kind>(i)) return false;
    return true;
  }());
  return kViews[static_cast<std::size_t>(kind)].second;
}

void FormWindow::Build() {
  setWindowTitle(T(form_.caption, form_.captionWording));
  // The declared size is the smallest; a larger window grows the picture.
  setMinimumSize(form_.rect.width, form_.rect.height);
  resize(form_.rect.width, form_.rect.height);
  if (form_.rect.left != 0 || form_.rect.top != 0) move(form_.rect.left, form_.rect.top);
  setFont(ToWidgetFont(form_.font));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor::fromRgb(form_.color));
  setPalette(pal);
  setAutoFillBackground(true);
  form_.SetMessageSink(this);
  form_.SetBackgroundHost(this);

  Builder builder{*this, {}};
  for (const auto& owned : form_.Controls()) builder.Place(*owned);
  builder.ScrollToOrigins();
}

void FormWindow::Retranslate() {
  setWindowTitle(T(form_.caption, form_.captionWording));
  Refresh();
}

void FormWindow::Refresh() {
  const bool wasRefreshing = refreshing_;
  refreshing_ = true;
  for (const auto& owned : form_.Controls()) {
    const common::ui::Control& c = *owned;
    QWidget* w = widgets_.at(&c);
    Builder::For(c.kind).refresh(c, w);
    w->setVisible(c.visible);
    // A run keeps the inputs it disabled until it ends.
    if (!run_) w->setEnabled(c.enabled);
  }
  refreshing_ = wasRefreshing;
}

bool FormWindow::ReportError(const std::exception& e) {
  Refresh();
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), ErrorText(e),
                  QMessageBox::Ok, this);
  box.setFont(font());
  box.exec();
  return false;
}

void FormWindow::RunHandler(const std::function<void()>& handler) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    handler();
  } catch (const std::exception& e) {
    QApplication::restoreOverrideCursor();
    ReportError(e);
    return;
  }
  // A handler that started background work shows its result when it ends.
  if (!run_) Refresh();
  QApplication::restoreOverrideCursor();
  if (!run_ && onHandlerDone) onHandlerDone();
}

void FormWindow::ShowMessage(const std::string& text) { ShowBox(Q(text)); }

void FormWindow::Show(const common::Message& message) { ShowBox(MessageText(message)); }

void FormWindow::ShowBox(const QString& text) {
  if (QThread::currentThread() != thread()) {
    // From background work: the box opens on the window's thread; the work
    // waits for OK, or gives up waiting when the user stops it.
    auto shown = std::make_shared<std::promise<void>>();
    std::future<void> closed = shown->get_future();
    QMetaObject::invokeMethod(this, [this, text, shown] {
      ShowBox(text);
      shown->set_value();
    }, Qt::QueuedConnection);
    while (closed.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
      if (run_->control.StopRequested()) return;
    return;
  }
  // What the handler drew so far is shown behind the box.
  Refresh();
  const bool busy = QApplication::overrideCursor() != nullptr;
  if (busy) QApplication::restoreOverrideCursor();
  QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok, this);
  box.setFont(font());
  if (onMessage) onMessage(box.text());
  box.exec();
  if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void FormWindow::PressMainButton() {
  auto* button = qobject_cast<QPushButton*>(WidgetFor(mainButton_));
  if (button && button->isEnabled() && button->isVisible()) button->click();
}

void FormWindow::Start(std::function<void(common::ui::RunControl&)> work, std::function<void(bool stopped)> finish) {
  if (run_) throw std::logic_error("a background run is already going on");
  // What the handler wrote before the run is shown now; the model is then
  // the work's until it ends.
  Refresh();
  run_ = std::make_unique<Run>(form_);
  run_->finish = std::move(finish);
  run_->mainClick = inMainClick_;
  SetInputsEnabled(false);
  if (onBusyChanged) onBusyChanged(true);
  Run* run = run_.get();
  run->thread = std::thread([this, run, work = std::move(work)] {
    try {
      work(run->control);
    } catch (...) {
      run->error = std::current_exception();
    }
    run->done = true;
    QMetaObject::invokeMethod(this, [this] { Poll(); }, Qt::QueuedConnection);
  });
  poll_->start();
}

void FormWindow::RequestStop() {
  if (run_) run_->control.RequestStop();
}

void FormWindow::SetInputsEnabled(bool enabled) {
  if (enabled) {
    for (QWidget* w : run_->disabled) w->setEnabled(true);
    run_->disabled.clear();
    return;
  }
  for (const auto& [control, widget] : widgets_) {
    if (Builder::For(control->kind).input && widget->isEnabled()) {
      widget->setEnabled(false);
      run_->disabled.push_back(widget);
    }
  }
}

void FormWindow::Poll() {
  if (!run_) return;
  if (auto text = run_->control.TakeProgress(); text && onProgress) onProgress(*text);
  run_->control.TakePictures([this](const common::ui::Image& image, const Canvas& canvas) {
    if (auto* label = qobject_cast<QLabel*>(widgets_.at(&image))) label->setPixmap(CanvasPixmap(canvas));
  });
  if (run_->done) EndRun();
}

void FormWindow::EndRun() {
  poll_->stop();
  run_->thread.join();
  SetInputsEnabled(true);
  std::unique_ptr<Run> run = std::move(run_);
  if (onBusyChanged) onBusyChanged(false);
  const bool stopped = run->control.StopRequested();
  if (run->error) {
    try {
      std::rethrow_exception(run->error);
    } catch (const std::exception& e) {
      ReportError(e);
    }
  } else if (run->finish) {
    RunHandler([&] { run->finish(stopped); });
  } else {
    Refresh();
  }
  if (run->mainClick && onMainDone) onMainDone(stopped);
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The picture's scroll box takes what the window grows by; what stands
  // right of it or below it keeps its distance to that edge.
  const common::ui::Control* anchor = nullptr;
  for (const common::ui::Kind kind : {common::ui::Kind::ScrollBox, common::ui::Kind::Image}) {
    for (const auto& [control, place] : declared_)
      if (control->kind == kind && (!anchor || place.left() < declared_.at(anchor).left())) anchor = control;
    if (anchor) break;
  }
  if (!anchor) return;
  const int dx = std::max(0, width() - form_.rect.width);
  const int dy = std::max(0, height() - form_.rect.height);
  const QRect a = declared_.at(anchor);
  for (const auto& [control, place] : declared_) {
    QWidget* w = widgets_.at(control);
    if (control == anchor) {
      if (control->kind == common::ui::Kind::ScrollBox) w->resize(place.width() + dx, place.height() + dy);
      continue;
    }
    QPoint at = place.topLeft();
    if (place.left() >= a.left() + a.width()) at.rx() += dx;
    if (place.top() >= a.top() + a.height()) at.ry() += dy;
    w->move(at);
  }
}

}  // namespace qtview
