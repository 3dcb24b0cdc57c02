// Every window of the four programs in both languages: each visible text is
// in the window's language, each text of a form fits its control, and what
// the programs remember (working folder, place, language) comes back at the
// next start, the desktop start included.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QChartView>
#include <QChart>
#include <QAbstractAxis>
#include <QAbstractSeries>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>
#include <QDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>

#include "flatdesign/program.h"
#include "ppfdesign/program.h"
#include "qtview/language.h"
#include "qtview/analysiswindow.h"
#include "qtview/mainwindow.h"
#include "qtview/settings.h"
#include "qtview/testing.h"
#include "qtview/textfit.h"
#include "shiftersim/program.h"

namespace {

using qtview::Language;

// Names other than the first three lead to Drevanta's program; the tests take theirs from
// kPrograms or write them out.
qtview::ProgramSpec Spec(const std::string& name) {
  if (name == "tarnwell") return flatdesign::DesignerProgram(flatdesign::Program::Tarnwell);
  if (name == "bracklow") return flatdesign::DesignerProgram(flatdesign::Program::Bracklow);
  if (name == "quenmoor") return ppfdesign::QuenmoorSpec();
  return shiftersim::DrevantaProgram();
}

const char* const kPrograms[] = {"tarnwell", "bracklow", "quenmoor", "drevanta"};

// The first range holds the Japanese punctuation, the kana and the common ideographs, the second
// the full-width and half-width forms. A full-width Latin letter, such as the ｏ of ｏｒｄｅｒ at
// U+FF4F, therefore counts as Japanese while a plain o does not.
bool IsJapanese(QChar c) {
  const auto u = c.unicode();
  return (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF);
}
bool HasJapanese(const QString& text) { return std::any_of(text.begin(), text.end(), IsJapanese); }

// A program's main window as its start makes it, in one language.
struct Opened {
  // Members are destroyed in reverse order, so the window goes before the form and the spec it was
  // built from. Keep the window last.
  qtview::ProgramSpec spec;
  std::unique_ptr<common::ui::Form> form;
  std::unique_ptr<qtview::MainWindow> window;
};

std::unique_ptr<Opened> Open(const std::string& program, Language language) {
  qtview::testing::App();
  // The language is installed before the spec, the form and the window are made, so their texts
  // are created in it from the start.
  qtview::InstallLanguage(language);
  // The object lives on the heap so that the spec keeps its address when the result is returned;
  // the window was constructed with a reference to it.
  auto o = std::make_unique<Opened>();
  o->spec = Spec(program);
  o->form = o->spec.createForm();
  o->window = std::make_unique<qtview::MainWindow>(*o->form, o->spec);
  common::ui::Form* form = o->form.get();
  // Create goes through the window's RunHandler, so the window has to exist first; it is shown
  // only after the form has its initial state.
  o->window->Form().RunHandler([form] { form->Create(); });
  o->window->show();
  // The checks of sizes and fonts need a window that is really on the screen. A fatal assertion
  // cannot be used in a function that returns a value.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(o->window.get()));
  return o;
}

// Clicks the main button and waits for its run; message boxes are closed.
std::vector<std::string> Design(Opened& o) {
  // A form without its main button gives an empty list, the same as a run that showed no message.
  auto* button = o.window->findChild<QPushButton*>(QString::fromStdString(o.spec.mainButton));
  if (!button) return {};
  return qtview::testing::CaptureMessageBoxes([&] {
    button->click();
    // The run can go on after click returns. qWait keeps handling events in steps of 20 ms until
    // the form is no longer running or 60 s have passed, and the last 50 ms let the final updates
    // reach the widgets.
    QElapsedTimer t;
    t.start();
    while (o.window->Form().Running() && t.elapsed() < 60000) QTest::qWait(20);
    QTest::qWait(50);
  });
}

struct Shown {
  QString where;  // object name, or the action's place
  QString text;
  // Decides how strictly the text is judged in Japanese: a form's own text is exempt from the
  // translation check there, but in English it must be free of Japanese like the others.
  bool formText;  // a text of the form's own controls
};

bool IsFormControl(const common::ui::Form& form, const QString& objectName) {
  QString name = objectName;
  // The parts of a group carry the group's name before _item, so RadioGroup1_item2 is looked up as
  // RadioGroup1. A name that begins with _item is left whole.
  if (const auto at = name.indexOf("_item"); at > 0) name = name.left(at);
  return form.Find(name.toStdString()) != nullptr;
}

void CollectMenu(const QList<QAction*>& actions, const QString& path, std::vector<Shown>& out) {
  for (QAction* a : actions) {
    if (a->isSeparator()) continue;
    // The object name is preferred because it is the same in both languages. The checks recognise
    // the language actions by the end of this path, so it has to come last.
    const QString where = path + "/" + (a->objectName().isEmpty() ? a->text() : a->objectName());
    out.push_back({where, a->text(), false});
    if (a->menu()) CollectMenu(a->menu()->actions(), where, out);
  }
}

// Every text a user can see in the window: title, menus, the widgets shown.
std::vector<Shown> VisibleTexts(const Opened& o) {
  std::vector<Shown> out;
  const common::ui::Form& form = *o.form;
  // The title counts as the form's text, since in Japanese it is compared with the form's caption
  // and not tested for being translated.
  out.push_back({"title", o.window->windowTitle(), true});
  CollectMenu(o.window->menuBar()->actions(), "menu", out);
  for (QWidget* w : o.window->findChildren<QWidget*>()) {
    // isVisibleTo asks whether the widget would show along with the window, which leaves out those
    // hidden on purpose.
    if (!w->isVisibleTo(o.window.get())) continue;
    const bool ofForm = IsFormControl(form, w->objectName());
    const QString where = w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
    // A label holding a picture has no text to judge and drops through the other branches.
    if (auto* label = qobject_cast<QLabel*>(w); label && label->pixmap().isNull()) {
      if (!label->text().isEmpty()) out.push_back({where, label->text(), ofForm});
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      if (!button->text().isEmpty()) out.push_back({where, button->text(), ofForm});
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
      out.push_back({where, box->title(), ofForm});
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
      // Each line of a memo becomes an entry of its own, so a failure names the line and not the
      // whole text.
      for (const QString& line : memo->toPlainText().split('\n'))
        if (!line.trimmed().isEmpty()) out.push_back({where, line, ofForm});
    }
    if (!w->toolTip().isEmpty()) out.push_back({where + " (tooltip)", w->toolTip(), ofForm});
  }
  return out;
}

// A text that reads the same in both languages: numbers, units, names of
// files and folders, version lines.
bool IsNeutral(const Shown& s) {
  // The entry for English keeps its own name in both languages, so it is accepted whatever it
  // says.
  if (s.where.endsWith("actionLanguageEn") || s.text.startsWith('/')) return true;  // a folder's path
  static const QRegularExpression neutral(QStringLiteral("^[-+0-9.,:;()\\[\\]=<>|%/ _a-zA-Z*]*$"));
  // Words of English are not neutral; one letter (a unit, an axis) is, and
  // so are units, the forms' own names of their fields and file types.
  static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
  // A text such as -69.8 dB passes, as its only word is in this list, and so does 0.5 x, where the
  // letter stands alone. Stop gain fails at Stop. An added unit or field name of two letters or
  // more has to be listed here.
  static const QStringList names = {"dB", "fs", "fsample", "CSV", "JSON", "txt", "csv", "json", "coe", "mif",
                                    "Gu", "Gv", "log10"};
  // A single character outside the plain ASCII set above is enough to make a text not neutral; an
  // empty text matches and is neutral.
  if (!neutral.match(s.text).hasMatch()) return false;
  for (auto it = word.globalMatch(s.text); it.hasNext();)
    if (!names.contains(it.next().captured())) return false;
  return true;
}

// Every text of a window or dialog that is not a form: title, labels,
// buttons, tabs, fields' hints, lists, table heads, menus and charts.
void CollectWindow(QWidget* window, const QString& name, std::vector<Shown>& out) {
  // Entries from here are marked as not the form's, so in Japanese they have to be translated or
  // neutral.
  out.push_back({name + " title", window->windowTitle(), false});
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window)) continue;
    const QString where = name + "/" + (w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName());
    // Blank texts are dropped here, so the calls below can pass on whatever a widget holds, empty
    // hints and titles included.
    const auto add = [&](const QString& text) {
      if (!text.trimmed().isEmpty()) out.push_back({where, text, false});
    };
    if (auto* label = qobject_cast<QLabel*>(w); label && label->pixmap().isNull()) add(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) add(button->text());
    // Only the hint is read; what stands in the field is a value and not a text to translate.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) add(edit->placeholderText());
    // The entries of a list are all read, also those that show only when it is opened.
    if (auto* box = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < box->count(); ++i) add(box->itemText(i));
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < tabs->count(); ++i) add(tabs->tabText(i));
    if (auto* table = qobject_cast<QTableWidget*>(w)) {
      for (int i = 0; i < table->columnCount(); ++i)
        if (auto* item = table->horizontalHeaderItem(i)) add(item->text());
      for (int i = 0; i < table->rowCount(); ++i)
        if (auto* item = table->verticalHeaderItem(i)) add(item->text());
    }
    if (auto* bar = qobject_cast<QMenuBar*>(w)) CollectMenu(bar->actions(), where, out);
    // The texts of a chart are drawn by the chart and not by child widgets, so the search for
    // widgets misses them and they are read from its title, axes and series.
    if (auto* view = qobject_cast<QChartView*>(w)) {
      add(view->chart()->title());
      for (QAbstractAxis* axis : view->chart()->axes()) add(axis->titleText());
      for (QAbstractSeries* series : view->chart()->series()) add(series->name());
    }
  }
}

// Reads the dialog `open` opens, then closes it.
void CollectDialog(const std::function<void()>& open, const QString& name, std::vector<Shown>& out) {
  bool seen = false;
  // open does not return while a modal dialog is up, so the reading is done by a timer that fires
  // inside the dialog's own event loop. It has to be started before open is called.
  QTimer reader;
  reader.setInterval(50);
  QObject::connect(&reader, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    // The first ticks may come before the dialog is up. Once it has been read, later ticks do
    // nothing, so its texts are not collected twice.
    if (!dialog || seen) return;
    seen = true;
    CollectWindow(dialog, name, out);
    // Rejecting the dialog ends its event loop and lets open return; without this the test would
    // hang. The cast relies on the modal widget being a QDialog.
    static_cast<QDialog*>(dialog)->reject();
  });
  reader.start();
  open();
  reader.stop();
  EXPECT_TRUE(seen) << name.toStdString() << " did not open";
}

class LanguageWindows : public ::testing::TestWithParam<std::tuple<const char*, Language>> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(config_.isValid() && work_.isValid());
    // Settings go to a fresh folder, so a test neither reads nor changes those of the user who
    // runs it.
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    previous_ = QDir::currentPath();
    // The designs write their files into the current folder, so it is moved to a temporary one.
    // TearDown leaves it again before the members' destructors delete it.
    QDir::setCurrent(work_.path());
  }
  void TearDown() override {
    QDir::setCurrent(previous_);
    qtview::InstallLanguage(Language::Japanese);
  }
  QTemporaryDir config_, work_;
  QString previous_;
};

std::string Name(const ::testing::TestParamInfo<std::tuple<const char*, Language>>& info) {
  // Gives names such as tarnwell_en. GoogleTest wants test names that are unique and made of
  // letters and digits, so the parts are joined without dashes or spaces.
  return std::string(std::get<0>(info.param)) + (std::get<1>(info.param) == Language::English ? "_en" : "_ja");
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, LanguageWindows,
                         ::testing::Combine(::testing::ValuesIn(kPrograms),
                                            ::testing::Values(Language::Japanese, Language::English)),
                         Name);

TEST_P(LanguageWindows, EveryVisibleTextIsInTheWindowsLanguage) {
  const auto [program, language] = GetParam();
  auto o = Open(program, language);
  // The design runs before the texts are collected, so that those written by a run are judged
  // along with the initial ones.
  const auto messages = Design(*o);
  std::vector<Shown> shown = VisibleTexts(*o);
  // The About box and the messages of the run.
  const auto about = qtview::testing::CaptureMessageBoxes([&] {
    for (QAction* a : o->window->findChildren<QAction*>())
      if (a->text() == qtview::MainWindow::tr("&About")) a->trigger();
  });
  // Fatal, since the next line takes the first message. It also catches a text that matches no
  // action or several.
  ASSERT_EQ(about.size(), 1u);
  shown.push_back({"about", QString::fromStdString(about[0]), false});
  // The messages of the run count as the form's: in English they must hold no Japanese, in
  // Japanese they are not judged.
  for (const std::string& m : messages) shown.push_back({"message", QString::fromStdString(m), true});
  // The working folder's dialog (Qt's own), the export dialog and the
  // analysis window.
  CollectDialog([&] { o->window->findChild<QAction*>("actionWorkingFolder")->trigger(); }, "folder dialog", shown);
  // The export dialog is asked for only where the spec has a function to export with.
  if (o->spec.exportCoefficients)
    CollectDialog([&] { o->window->findChild<QAction*>("actionExport")->trigger(); }, "export dialog", shown);
  if (qtview::HasAnalysis(o->spec)) {
    QWidget* analysis = o->window->OpenAnalysis();
    ASSERT_NE(analysis, nullptr);
    QTest::qWait(100);
    CollectWindow(analysis, "analysis", shown);
  }

  for (const Shown& s : shown) {
    SCOPED_TRACE((s.where + ": " + s.text).toStdString());
    if (s.where.endsWith("(tooltip)")) continue;
    if (s.where.startsWith("menu")) {
      EXPECT_FALSE(s.text.trimmed().isEmpty());
    }
    // English is the strict side and covers the form's texts too, as one Japanese character shows
    // a missing translation. In Japanese a form may show English of its own, so only the texts
    // around it are judged.
    if (language == Language::English) {
      // Not one Japanese character, but for the language's own name.
      if (!s.where.endsWith("actionLanguageJa")) {
        EXPECT_FALSE(HasJapanese(s.text));
      }
    } else if (!s.formText) {
      // Our own texts in Japanese; the form's are its own as they were.
      EXPECT_TRUE(HasJapanese(s.text) || IsNeutral(s)) << "not translated";
    }
  }
  // In Japanese each control shows its model's text (or its elided form
  // with the text as tooltip); a memo shows its lines, only arranged.
  if (language == Language::Japanese) {
    for (const auto& owned : o->form->Controls()) {
      const QString name = QString::fromStdString(owned->name);
      SCOPED_TRACE(owned->name);
      if (auto* m = dynamic_cast<const common::ui::Memo*>(owned.get())) {
        QString model, view = o->window->findChild<QPlainTextEdit*>(name)->toPlainText();
        for (const auto& line : m->lines) model += QString::fromStdString(line);
        // The view may break lines in other places than the model, so line breaks and spaces are
        // taken out before comparing. Model lines ab c and d and a view of ab, c d on two lines
        // both give abcd.
        view.remove('\n');
        model.remove(' ');
        view.remove(' ');
        EXPECT_EQ(view.toStdString(), model.toStdString());
      } else if (auto* l = dynamic_cast<const common::ui::Label*>(owned.get())) {
        auto* label = o->window->findChild<QLabel*>(name);
        const QString caption = QString::fromStdString(l->caption);
        EXPECT_TRUE(label->text() == caption || label->toolTip() == caption);
      }
    }
    EXPECT_EQ(o->window->windowTitle().toStdString(), o->form->caption);
  }
}

// The room a widget's style gives its text at the widget's size now.
int Room(const QWidget* w) {
  // The contents rectangle leaves out the label's frame and margins.
  if (auto* label = qobject_cast<const QLabel*>(w)) return label->contentsRect().width();
  // Anything that is not a label is taken to be a button, so only those two kinds may be passed
  // in.
  auto* button = qobject_cast<const QAbstractButton*>(w);
  QStyleOptionButton option;
  option.initFrom(button);
  // Each kind of button loses a different part of its width: radio buttons and check boxes their
  // mark, push buttons their border. The style is asked, because the amounts differ from one style
  // to another.
  const QStyle::SubElement element = qobject_cast<const QRadioButton*>(w) ? QStyle::SE_RadioButtonContents
                                     : qobject_cast<const QCheckBox*>(w)  ? QStyle::SE_CheckBoxContents
                                                                          : QStyle::SE_PushButtonContents;
  return w->style()->subElementRect(element, &option, w).width();
}

TEST_P(LanguageWindows, EveryTextOfTheFormFitsItsControl) {
  const auto [program, language] = GetParam();
  auto o = Open(program, language);
  // Texts set by the run are measured as well, since they can be longer than the initial ones.
  Design(*o);
  for (const auto& owned : o->form->Controls()) {
    const common::ui::Control& c = *owned;
    SCOPED_TRACE(c.name);
    QWidget* w = o->window->Form().WidgetFor(c.name);
    ASSERT_NE(w, nullptr);
    std::vector<QWidget*> texts;
    // A label without a width of its own in the form has no given room to measure against, so it
    // is left out.
    if (c.kind == common::ui::Kind::Label && c.rect.width > 0) texts.push_back(w);
    if (c.kind == common::ui::Kind::Button || c.kind == common::ui::Kind::CheckBox) texts.push_back(w);
    if (c.kind == common::ui::Kind::RadioGroup) {
      auto* box = static_cast<QGroupBox*>(w);
      // The frame keeps 16 pixels of the box from the title: a box 200 wide takes a title of up to
      // 184.
      EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->title()), box->width() - 16) << "caption";
      for (QRadioButton* r : box->findChildren<QRadioButton*>()) texts.push_back(r);
    }
    for (QWidget* t : texts) {
      const QString text = qobject_cast<QLabel*>(t) ? static_cast<QLabel*>(t)->text()
                                                    : static_cast<QAbstractButton*>(t)->text();
      SCOPED_TRACE(text.toStdString());
      // Measured with the widget's own font, so a text that was squeezed to fit is measured as
      // squeezed.
      const int width = QFontMetrics(t->font()).horizontalAdvance(text);
      EXPECT_LE(width, Room(t));
      // Stretch is a percentage with 100 as the normal width. This limit keeps a text from passing
      // the width check by becoming too narrow to read.
      EXPECT_GE(t->font().stretch(), qtview::kNarrowestStretch);
      // An elided text offers the whole as its tooltip.
      if (text.contains(QChar(0x2026))) {
        EXPECT_FALSE(t->toolTip().isEmpty());
      }
      // Nothing fails here; texts squeezed below 96 percent or shortened are only listed, to show
      // where the room is tight.
      if (t->font().stretch() < 96 || !t->toolTip().isEmpty())
        std::cout << program << " " << c.name << ": \"" << text.toStdString() << "\" at stretch "
                  << t->font().stretch() << (t->toolTip().isEmpty() ? "" : " (elided)") << "\n";
    }
    if (c.kind == common::ui::Kind::Memo) {
      auto* memo = static_cast<QPlainTextEdit*>(w);
      // The viewport already leaves out the frame and a visible scroll bar; the document keeps its
      // margin on both sides. A viewport of 300 with a margin of 4 leaves 292.
      const int room = memo->viewport()->width() - 2 * static_cast<int>(memo->document()->documentMargin());
      int lines = 0;
      for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
        // Laid out anew at the memo's width, with its font and wrapping.
        QTextLayout layout(b.text(), memo->font());
        layout.setTextOption(memo->document()->defaultTextOption());
        layout.beginLayout();
        std::vector<QString> parts;
        // createLine gives an invalid line once the text is used up. The width has to be set
        // before the line is read, as it decides where the line ends.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
          line.setLineWidth(room);
          parts.push_back(b.text().mid(line.textStart(), line.textLength()));
          // Wrapping alone does not prove a fit: a piece that cannot be broken may still be wider
          // than the room.
          EXPECT_LE(line.naturalTextWidth(), room) << parts.back().toStdString();
        }
        layout.endLayout();
        lines += static_cast<int>(parts.size());
        // A paragraph of one line may be a single character; only one left over by wrapping counts
        // as a fault of the layout.
        if (parts.size() > 1) {
          EXPECT_FALSE(qtview::IsLoneCharacter(parts.back())) << b.text().toStdString();
        }
      }
      // What does not fit in the box can be scrolled to with a bar.
      const int visible = memo->viewport()->height() / QFontMetrics(memo->font()).lineSpacing();
      if (lines > visible) {
        EXPECT_TRUE(memo->verticalScrollBar()->isVisible()) << lines << " lines";
      }
    }
  }
}

// Gives each test empty settings, working and documents folders, so that whatever comes back at a
// second start was written by the test itself.
class Remembered : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(config_.isValid() && work_.isValid() && documents_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", documents_.path().toUtf8());
    // The settings belong to one program, so it is named before a window is opened or a setting is
    // read.
    qtview::SetSettingsProgram("tarnwell");
    previous_ = QDir::currentPath();
    QDir::setCurrent(work_.path());
  }
  void TearDown() override {
    QDir::setCurrent(previous_);
    qunsetenv("XDG_DOCUMENTS_DIR");
    qtview::InstallLanguage(Language::Japanese);
  }
  QTemporaryDir config_, work_, documents_;
  QString previous_;
};

TEST_F(Remembered, WorkingFolderPlaceAndLanguageComeBackAtTheNextStart) {
  QTemporaryDir chosen;
  QRect place;
  {
    auto o = Open("tarnwell", Language::Japanese);
    o->window->SetWorkingFolder(chosen.path());
    Design(*o);
    o->window->OpenAnalysis();
    EXPECT_EQ(o->window->Analysis()->windowTitle().toStdString(), "応答解析 - tarnwell");
    // Switched at once: menus, the form and the analysis window.
    o->window->SetLanguage(Language::English);
    EXPECT_EQ(o->window->menuBar()->actions()[0]->text().toStdString(), "&File");
    EXPECT_EQ(o->window->windowTitle().toStdString(), "Tarnwell  Odd-Order Flat-Response FIR Coefficient Designer");
    ASSERT_NE(o->window->Analysis(), nullptr);
    EXPECT_EQ(o->window->Analysis()->windowTitle().toStdString(), "Response analysis - tarnwell");
    // With the analysis docked beside the form the window may fill the
    // screen's width: moved and made smaller, so that its place fits.
    o->window->setGeometry(QRect(40, 50, 1000, 700));
    QTest::qWait(50);
    place = o->window->geometry();
    o->window->close();
  }
  EXPECT_TRUE(QFileInfo(qtview::SettingsPath()).isFile());
  EXPECT_TRUE(qtview::SettingsPath().startsWith(config_.path() + "/firpair/"));
  // The next start, from the desktop, in a folder of its own.
  QDir::setCurrent(work_.path());
  EXPECT_EQ(qtview::StartLanguage(std::nullopt, true), Language::English);
  auto o = Open("tarnwell", qtview::StartLanguage(std::nullopt, true));
  o->window->UseDesktopFolder();
  EXPECT_EQ(QDir::currentPath(), QDir(chosen.path()).canonicalPath());
  EXPECT_TRUE(o->window->FolderText().contains(QDir(chosen.path()).canonicalPath()));
  o->window->RestorePlace();
  EXPECT_EQ(o->window->geometry(), place);
  // The form starts with its own initial values.
  EXPECT_EQ(o->form->FindAs<common::ui::Edit>("Edit1")->text, "39");
}

TEST_F(Remembered, ADesktopStartWritesIntoTheDocumentsFolderMadeAtTheFirstWrite) {
  auto o = Open("tarnwell", Language::English);
  o->window->UseDesktopFolder();
  const QString folder = documents_.path() + "/FIR pair tools/tarnwell";
  // Choosing the folder must not make it; a window opened and closed without a design leaves
  // nothing behind in the documents.
  EXPECT_FALSE(QDir(folder).exists());
  EXPECT_TRUE(o->window->FolderText().contains(folder)) << o->window->FolderText().toStdString();
  Design(*o);
  EXPECT_TRUE(QFileInfo(folder + "/k-su.efc").isFile());
  EXPECT_TRUE(QFileInfo(folder + "/monitor.txt").isFile());
  EXPECT_EQ(QDir::currentPath(), QDir(folder).canonicalPath());
  // The current folder was work_ when the window opened, so this shows that the design did not
  // write there.
  EXPECT_FALSE(QFileInfo(work_.path() + "/k-su.efc").exists());
}

// A remembered folder that was removed since: the documents folder is used,
// and the status bar says so (in the window's language).
TEST_F(Remembered, ARemovedRememberedFolderIsSaidAndTheDocumentsFolderUsed) {
  const QString gone = work_.path() + "/removed since";
  ASSERT_TRUE(QDir().mkpath(gone));
  {
    auto o = Open("tarnwell", Language::English);
    o->window->SetWorkingFolder(gone);
    o->window->close();
  }
  QDir::setCurrent(work_.path());
  ASSERT_TRUE(QDir(gone).removeRecursively());
  for (const Language language : {Language::English, Language::Japanese}) {
    SCOPED_TRACE(language == Language::English ? "en" : "ja");
    auto o = Open("tarnwell", language);
    o->window->UseDesktopFolder();
    const QString folder = documents_.path() + "/FIR pair tools/tarnwell";
    EXPECT_TRUE(o->window->FolderText().contains(folder)) << o->window->FolderText().toStdString();
    EXPECT_TRUE(o->window->StatusText().contains(gone)) << o->window->StatusText().toStdString();
    EXPECT_TRUE(o->window->StatusText().contains(folder)) << o->window->StatusText().toStdString();
    if (language == Language::English)
      EXPECT_TRUE(o->window->StatusText().contains("no longer exists")) << o->window->StatusText().toStdString();
    else
      EXPECT_FALSE(o->window->StatusText().contains("no longer exists")) << o->window->StatusText().toStdString();
  }
}

TEST_F(Remembered, OpenOutputFolderSaysSoWhenNoProgramCanShowIt) {
  auto o = Open("tarnwell", Language::English);
  // No opener on the search path.
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", "/nonexistent");
  const bool opened = o->window->OpenOutputFolder();
  // Put back before anything is checked, so that a skip or a failure cannot leave the later tests
  // without a search path.
  qputenv("PATH", path);
  if (opened) GTEST_SKIP() << "the platform opened the folder without a program on the path";
  EXPECT_TRUE(o->window->StatusText().contains("Could not open")) << o->window->StatusText().toStdString();
}

// The window opens inside the screen's available area, however tall the
// form (drevanta's is the tallest).
TEST_F(Remembered, TheWindowOpensInsideTheScreen) {
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    // Each program has its own settings, which are empty here, so RestorePlace has no saved place
    // to use and the window's first placing is tested.
    qtview::SetSettingsProgram(program);
    auto o = Open(program, Language::Japanese);
    o->window->RestorePlace();
    QTest::qWait(50);
    const QRect area = o->window->screen()->availableGeometry();
    // The whole window has to lie inside, not only its corner; the top and the height are printed
    // because a tall form is the likely cause.
    EXPECT_TRUE(area.contains(o->window->geometry())) << o->window->geometry().y() << "+"
                                                      << o->window->geometry().height();
  }
}

// FIR_SCREENSHOTS=FOLDER saves each program's window after a design in both
// languages (docs/ holds them).
TEST(Screenshots, SavedWhenAsked) {
  const QString folder = qEnvironmentVariable("FIR_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "FIR_SCREENSHOTS is not set";
  // The designs leave their files here, away from the folder of the pictures. Since this becomes
  // the current folder, FIR_SCREENSHOTS has to be an absolute path, or the pictures would be
  // looked for inside it.
  QTemporaryDir work;
  const QString previous = QDir::currentPath();
  QDir::setCurrent(work.path());
  for (const char* program : kPrograms) {
    for (const Language language : {Language::Japanese, Language::English}) {
      auto o = Open(program, language);
      Design(*o);
      QTest::qWait(100);
      const QString name = QString("%1/%2-%3.png").arg(folder, program, language == Language::English ? "en" : "ja");
      // save does not make the folder; it returns false when it is missing, and the test fails.
      EXPECT_TRUE(o->window->grab().save(name));
      // The form alone, to compare with another build's.
      if (qEnvironmentVariableIsSet("FIR_SCREENSHOTS_FORMS") && language == Language::Japanese) {
        // This folder too has to exist and be given as an absolute path. The forms are saved in
        // Japanese only, so their names carry no language.
        const QString forms = qEnvironmentVariable("FIR_SCREENSHOTS_FORMS");
        EXPECT_TRUE(o->window->Form().grab().save(QString("%1/%2.png").arg(forms, program)));
      }
    }
  }
  // The current folder is left before work is destroyed at the end of the test and deletes it.
  QDir::setCurrent(previous);
}

}  // namespace
