/*
 * Drives QtMessageSink::ShowBox through real QMessageBox dialogs. Each test starts a box with
 * test::WhileShown, inspects or answers it from the second callback while it is open, then checks
 * the int ShowBox returned. One table pairs each TMessageKind and pressed button with the expected
 * icon, button set and returned id. Two tests press Enter to find each question's default button.
 * One test shows an error naming a very long path and checks the box's geometry against the
 * screen.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "GuiTestSupport.h"
#include "common/qt/QtMessageSink.h"
#include "common/qt/QtText.h"

namespace k7 {
namespace {

// Holds what the box showed, copied out while it is open, so the checks can run after ShowBox has
// returned.
struct BoxSeen {
  QString text;
  QString caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  Qt::TextFormat format = Qt::AutoText;
};

TEST(QtMessageSink, KindsChooseIconsAndButtonsAndAnswersMapToButtonIds) {
  // One row per kind and pressed button. Question kinds appear once per button, so every button of
  // every set is shown to map to its kButton id.
  struct Case {
    TMessageKind kind;
    QMessageBox::StandardButton press;
    int answer;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
  };
  const std::vector<Case> cases = {
      {TMessageKind::Information, QMessageBox::Ok, kButtonOk, QMessageBox::Information,
       QMessageBox::Ok},
      {TMessageKind::Warning, QMessageBox::Ok, kButtonOk, QMessageBox::Warning, QMessageBox::Ok},
      {TMessageKind::Error, QMessageBox::Ok, kButtonOk, QMessageBox::Critical, QMessageBox::Ok},
      {TMessageKind::YesNo, QMessageBox::Yes, kButtonYes, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No},
      {TMessageKind::YesNo, QMessageBox::No, kButtonNo, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No},
      {TMessageKind::RetryCancel, QMessageBox::Retry, kButtonRetry, QMessageBox::Question,
       QMessageBox::Retry | QMessageBox::Cancel},
      {TMessageKind::RetryCancel, QMessageBox::Cancel, kButtonCancel, QMessageBox::Question,
       QMessageBox::Retry | QMessageBox::Cancel},
      {TMessageKind::YesNoCancel, QMessageBox::Yes, kButtonYes, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
      {TMessageKind::YesNoCancel, QMessageBox::No, kButtonNo, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
      {TMessageKind::YesNoCancel, QMessageBox::Cancel, kButtonCancel, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
  };
  // One sink serves all rows, so the loop also checks that it can show box after box.
  QtMessageSink sink;
  for (const auto& c : cases) {
    BoxSeen seen;
    int answer = 0;
    EXPECT_TRUE(test::WhileShown<QMessageBox>(
        [&] { answer = sink.ShowBox(u"<b>text</b>", u"caption", c.kind); },
        [&seen, &c](QMessageBox& box) {
          // Copied before the click, since clicking a button answers and ends the box.
          seen = {box.text(), box.windowTitle(), box.icon(), box.standardButtons(),
                  box.textFormat()};
          box.button(c.press)->click();
        }));
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(seen.text, "<b>text</b>");
    EXPECT_EQ(seen.caption, "caption");
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.format, Qt::PlainText) << "language texts are never markup";
  }
}

// Asks a question of kind and presses Enter in its box, whose default button must be
// defaultButton; the answer.
int AnswerWithEnter(TMessageKind kind, QMessageBox::StandardButton defaultButton) {
  QtMessageSink sink;
  int answer = 0;
  EXPECT_TRUE(test::WhileShown<QMessageBox>(
      [&] { answer = sink.ShowBox(u"Save?", u"caption", kind); },
      [defaultButton](QMessageBox& box) {
        // Enter triggers the default button, so this check is what gives the returned answer its
        // meaning.
        EXPECT_EQ(box.defaultButton(), box.button(defaultButton));
        // Return is sent straight to the box, as a user pressing Enter would.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&box, &enter);
      }));
  return answer;
}

// A two-way question defaults to No, so Enter alone answers No.
TEST(QtMessageSink, EnterAnswersAQuestionWithNo) {
  EXPECT_EQ(AnswerWithEnter(TMessageKind::YesNo, QMessageBox::No), kButtonNo);
}

// The three-way question defaults to Cancel, so Enter leaves it undecided.
TEST(QtMessageSink, EnterLeavesAThreeWayQuestionCancelled) {
  EXPECT_EQ(AnswerWithEnter(TMessageKind::YesNoCancel, QMessageBox::Cancel), kButtonCancel);
}

// A file of a 226-character name in deep folders, as a refused open names it.
QString LongPath() {
  QString name;
  // Appends numbered parts until the name has at least 223 characters. The return then cuts it to
  // exactly 223; with ".cp" that is 226.
  for (int i = 0; name.size() < 223; ++i) name += QString("station_%1_").arg(i);
  QString path = "/home/someone";
  // Twelve long folders put a long run of text before the name is reached.
  for (int i = 0; i < 12; ++i) path += QString("/pagers_of_the_northern_district_%1").arg(i);
  return path + "/" + name.left(223) + ".cp";
}

// The path wraps at its folders and, where one part is wider than a line, anywhere in it: the box
// keeps within the screen and shows all of its text, the file's name last.
TEST(QtMessageSink, ABoxNamingALongPathFitsTheScreenAndShowsAllOfIt) {
  const QString path = LongPath();
  QtMessageSink sink;
  EXPECT_TRUE(test::WhileShown<QMessageBox>(
      [&] {
        sink.ShowBox(u"The file cannot be opened.\n" + ToWide(path), u"Error", TMessageKind::Error);
      },
      [&path](QMessageBox& box) {
        // QMessageBox gives its text label this object name. Without the label the layout checks
        // cannot run.
        const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        EXPECT_LE(box.frameGeometry().width(), box.screen()->availableGeometry().width());
        // A minimum width wider than the label would mean some unbreakable run was cut short.
        EXPECT_LE(label->minimumSizeHint().width(), label->width()) << "a line cut short";
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "lines cut off";
        // Zero-width spaces are removed before comparing, so they are the only characters the box
        // may add as break points. The full path must still end the text.
        EXPECT_TRUE(label->text().remove(QChar(0x200B)).endsWith("\n" + path));
        box.button(QMessageBox::Ok)->click();
      }));
}

}  // namespace
}  // namespace k7
