/*
 * Shows a ui::Form as live Qt widgets and keeps the two in step. Build makes a widget for each
 * control and connects its signals, which write what the user does into the model; Refresh carries
 * the model back to the widgets. While Refresh writes, refreshing_ is set, so that signals it
 * causes are not taken for user input. Program code started by the user goes through RunHandler,
 * which refreshes afterwards, and a handler's messages come back through ShowMessage while it is
 * still running.
 */
#include "common/qtview/formwindow.h"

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
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "common/numtext.h"
#include "common/qtview/canvasimage.h"
#include "common/qtview/qttextpainter.h"

namespace common {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

void ApplyLook(QWidget* w, const ui::Control& c) {
  w->setObjectName(Q(c.name));
  w->setFont(ToQFont(c.font.family, c.font.pixelHeight, c.font.bold));
  QPalette pal = w->palette();
  // Widget kinds paint their text with different palette roles, so the font colour goes into all
  // three.
  pal.setColor(QPalette::WindowText, QColor::fromRgb(c.font.color));
  pal.setColor(QPalette::Text, QColor::fromRgb(c.font.color));
  pal.setColor(QPalette::ButtonText, QColor::fromRgb(c.font.color));
  if (c.color) {
    pal.setColor(QPalette::Window, QColor::fromRgb(*c.color));
    pal.setColor(QPalette::Base, QColor::fromRgb(*c.color));
    w->setAutoFillBackground(true);
  }
  w->setPalette(pal);
}

// Children of a scroll box may stand at negative places (the box is then
// scrolled that far); the content widget covers them all.
struct ScrollContent {
  QScrollArea* area = nullptr;
  QWidget* content = nullptr;
  int originX = 0;
  int originY = 0;
};

}  // namespace

// The form is held by reference and must outlive this window. Build comes first because Refresh
// looks up a widget for each control and throws where none is found.
FormWindow::FormWindow(ui::Form& form, QWidget* parent) : QWidget(parent), form_(form) {
  Build();
  Refresh();
}

FormWindow::~FormWindow() {
  // The form can live on after the window, and must not keep a pointer to it.
  form_.SetMessageSink(nullptr);
}

QWidget* FormWindow::WidgetFor(const std::string& name) const {
  for (const auto& [control, widget] : widgets_)
    if (control->name == name) return widget;
  return nullptr;
}

void FormWindow::Build() {
  setWindowTitle(Q(form_.caption));
  setFixedSize(form_.rect.width, form_.rect.height);
  if (form_.rect.left != 0 || form_.rect.top != 0) move(form_.rect.left, form_.rect.top);
  setFont(ToQFont(form_.font.family, form_.font.pixelHeight, form_.font.bold));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor::fromRgb(form_.color));
  setPalette(pal);
  setAutoFillBackground(true);
  form_.SetMessageSink(this);

  std::map<const ui::Control*, ScrollContent> scrolls;
  // The widget a control is placed in, and its offset there.
  const auto host = [&](const ui::Control& c, int& dx, int& dy) -> QWidget* {
    dx = dy = 0;
    if (!c.parent) return this;
    if (auto it = scrolls.find(c.parent); it != scrolls.end()) {
      dx = it->second.originX;
      dy = it->second.originY;
      return it->second.content;
    }
    // at() throws for a parent with no widget yet, so the form must list a container before the
    // controls inside it.
    return widgets_.at(c.parent);
  };

  for (const auto& owned : form_.Controls()) {
    const ui::Control& c = *owned;
    int dx, dy;
    QWidget* parentWidget = host(c, dx, dy);
    const ui::Rect& r = c.rect;
    QWidget* w = nullptr;
    switch (c.kind) {
      case ui::Kind::Label: {
        auto* label = new QLabel(parentWidget);
        w = label;
        break;
      }
      case ui::Kind::Edit: {
        auto* edit = new QLineEdit(parentWidget);
        auto* model = static_cast<ui::Edit*>(owned.get());
        // textEdited reports only what the user types, not setText, so Refresh cannot come back
        // through here and no refreshing_ check is needed.
        connect(edit, &QLineEdit::textEdited, this, [model](const QString& t) { model->text = t.toStdString(); });
        w = edit;
        break;
      }
      case ui::Kind::Button: {
        auto* button = new QPushButton(parentWidget);
        auto* model = static_cast<ui::Button*>(owned.get());
        connect(button, &QPushButton::clicked, this, [this, model] {
          if (model->onClick) RunHandler(model->onClick);
        });
        w = button;
        break;
      }
      case ui::Kind::Memo: {
        auto* memo = new QPlainTextEdit(parentWidget);
        // A memo shows its lines in its own width, wrapping what is longer,
        // without scroll bars (the wheel still scrolls).
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->document()->setDocumentMargin(1);
        auto* model = static_cast<ui::Memo*>(owned.get());
        // Unlike textEdited, textChanged also fires for the setPlainText in Refresh, hence the
        // guard. The lines are rebuilt whole: "a", a newline and "b" give two lines, and an
        // emptied memo leaves one empty line, not none.
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, model] {
          if (refreshing_) return;
          model->lines.clear();
          for (const QString& line : memo->toPlainText().split('\n')) model->lines.push_back(line.toStdString());
        });
        w = memo;
        break;
      }
      case ui::Kind::RadioGroup: {
        auto* model = static_cast<ui::RadioGroup*>(owned.get());
        auto* box = new QGroupBox(parentWidget);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(8, 2, 4, 2);
        layout->setSpacing(0);
        auto* group = new QButtonGroup(box);
        for (std::size_t i = 0; i < model->items.size(); ++i) {
          auto* radio = new QRadioButton(Q(model->items[i]), box);
          radio->setObjectName(Q(c.name + "_item" + std::to_string(i)));
          layout->addWidget(radio);
          // The button's id is its index in items, so the signal below can store it as itemIndex
          // directly.
          group->addButton(radio, static_cast<int>(i));
        }
        connect(group, &QButtonGroup::idToggled, this, [this, model](int id, bool checked) {
          // A change of choice toggles two buttons, the old one off and the new one on; only the
          // second counts, so onClick runs once. itemIndex is updated first, for the handler to
          // read.
          if (refreshing_ || !checked || id == model->itemIndex) return;
          model->itemIndex = id;
          if (model->onClick) RunHandler(model->onClick);
        });
        w = box;
        break;
      }
      case ui::Kind::CheckBox: {
        auto* check = new QCheckBox(parentWidget);
        auto* model = static_cast<ui::CheckBox*>(owned.get());
        connect(check, &QCheckBox::toggled, this, [this, model](bool on) {
          if (!refreshing_) model->checked = on;
        });
        w = check;
        break;
      }
      case ui::Kind::ScrollBar: {
        auto* bar = new QScrollBar(Qt::Horizontal, parentWidget);
        bar->setPageStep(1);
        auto* model = static_cast<ui::ScrollBar*>(owned.get());
        connect(bar, &QScrollBar::valueChanged, this, [this, model](int v) {
          if (refreshing_ || v == model->position) return;
          model->position = v;
          if (model->onChange) RunHandler(model->onChange);
        });
        w = bar;
        break;
      }
      case ui::Kind::Panel: {
        auto* frame = new QFrame(parentWidget);
        frame->setFrameShape(QFrame::Panel);
        frame->setFrameShadow(QFrame::Raised);
        w = frame;
        break;
      }
      case ui::Kind::ScrollBox: {
        auto* area = new QScrollArea(parentWidget);
        auto* content = new QWidget;
        ScrollContent sc{area, content, 0, 0};
        int right = 0, bottom = 0;
        for (const auto& child : form_.Controls()) {
          if (child->parent != &c) continue;
          // The origin is how far the children must shift for none to stand at a negative place.
          // With children at left -30 (width 50) and 100 (width 40), originX is 30 and right is
          // 140, so the content is 170 wide and they go to 0 and 130.
          sc.originX = std::max(sc.originX, -child->rect.left);
          sc.originY = std::max(sc.originY, -child->rect.top);
          right = std::max(right, child->rect.left + child->rect.width);
          bottom = std::max(bottom, child->rect.top + child->rect.height);
        }
        content->resize(right + sc.originX, bottom + sc.originY);
        area->setWidget(content);
        scrolls[&c] = sc;
        w = area;
        break;
      }
      case ui::Kind::Image: {
        auto* label = new QLabel(parentWidget);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = label;
        break;
      }
    }
    ApplyLook(w, c);
    w->setGeometry(r.left + dx, r.top + dy, r.width, r.height);
    widgets_[&c] = w;
  }
  // A scroll box with children above or left of it starts scrolled to them.
  for (auto& [control, sc] : scrolls) {
    sc.area->horizontalScrollBar()->setValue(sc.originX);
    sc.area->verticalScrollBar()->setValue(sc.originY);
  }
}

void FormWindow::Refresh() {
  // The earlier value is put back at the end, not plain false, so that a Refresh inside another
  // leaves the guard up for the outer one.
  const bool wasRefreshing = refreshing_;
  refreshing_ = true;
  for (const auto& owned : form_.Controls()) {
    const ui::Control& c = *owned;
    QWidget* w = widgets_.at(&c);
    switch (c.kind) {
      case ui::Kind::Label: {
        auto* label = static_cast<QLabel*>(w);
        label->setText(Q(static_cast<const ui::Label&>(c).caption));
        // A width of 0 means the label fits its text, so the size is taken again after the caption
        // is set.
        if (c.rect.width == 0) label->adjustSize();
        break;
      }
      case ui::Kind::Edit: {
        const auto& m = static_cast<const ui::Edit&>(c);
        auto* edit = static_cast<QLineEdit*>(w);
        // Setting a text moves the cursor to the end and drops the undo history, so an unchanged
        // one is left alone.
        if (edit->text() != Q(m.text)) edit->setText(Q(m.text));
        edit->setReadOnly(m.readOnly);
        break;
      }
      case ui::Kind::Button:
        static_cast<QPushButton*>(w)->setText(Q(static_cast<const ui::Button&>(c).caption));
        break;
      case ui::Kind::Memo: {
        const auto& m = static_cast<const ui::Memo&>(c);
        auto* memo = static_cast<QPlainTextEdit*>(w);
        QStringList lines;
        for (const auto& line : m.lines) lines << Q(line);
        const QString text = lines.join('\n');
        if (memo->toPlainText() != text) memo->setPlainText(text);
        memo->setReadOnly(m.readOnly);
        break;
      }
      case ui::Kind::RadioGroup: {
        const auto& m = static_cast<const ui::RadioGroup&>(c);
        auto* box = static_cast<QGroupBox*>(w);
        box->setTitle(Q(m.caption));
        const auto radios = box->findChildren<QRadioButton*>();
        for (int i = 0; i < radios.size(); ++i) {
          auto* group = radios[i]->group();
          // An exclusive group refuses to uncheck its checked button, so exclusion is lifted for
          // the moment: with itemIndex -1 every button ends up off.
          if (group) group->setExclusive(false);
          radios[i]->setChecked(i == m.itemIndex);
          if (group) group->setExclusive(true);
        }
        break;
      }
      case ui::Kind::CheckBox: {
        const auto& m = static_cast<const ui::CheckBox&>(c);
        auto* check = static_cast<QCheckBox*>(w);
        check->setText(Q(m.caption));
        check->setChecked(m.checked);
        break;
      }
      case ui::Kind::ScrollBar: {
        const auto& m = static_cast<const ui::ScrollBar&>(c);
        auto* bar = static_cast<QScrollBar*>(w);
        // The range goes first, as setValue clamps to it: moving from 0..10 to 0..100 with
        // position 50, the other order would stop at 10.
        bar->setRange(m.min, m.max);
        bar->setValue(m.position);
        break;
      }
      case ui::Kind::Image:
        static_cast<QLabel*>(w)->setPixmap(QPixmap::fromImage(CanvasImage(static_cast<const ui::Image&>(c).canvas)));
        break;
      case ui::Kind::Panel:
      case ui::Kind::ScrollBox:
        break;
    }
    w->setVisible(c.visible);
    w->setEnabled(c.enabled);
  }
  refreshing_ = wasRefreshing;
}

// Qt keeps override cursors on a stack, so the one pushed here is popped on both ways out. After
// an exception the widgets are refreshed and the cursor restored before the box opens, because
// exec blocks until the user closes it.
void FormWindow::RunHandler(const std::function<void()>& handler) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    handler();
  } catch (const std::exception& e) {
    Refresh();
    QApplication::restoreOverrideCursor();
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), QString::fromStdString(e.what()),
                    QMessageBox::Ok, this);
    box.exec();
    return;
  }
  Refresh();
  QApplication::restoreOverrideCursor();
}

void FormWindow::ShowMessage(const std::string& text) {
  // What the handler drew so far is shown behind the box.
  Refresh();
  // A message may also come from outside a handler, with no override cursor set; only a cursor
  // taken off here is put back. The handler waits in exec until the box is closed, then goes on.
  const bool busy = QApplication::overrideCursor() != nullptr;
  if (busy) QApplication::restoreOverrideCursor();
  QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), Q(text), QMessageBox::Ok, this);
  box.exec();
  if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
}

}  // namespace common
