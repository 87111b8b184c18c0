#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "common/qt/QtMessageSink.h"
#include "common/qt/QtText.h"

namespace k7 {
namespace {

struct BoxSeen {
  QString text;
  QString caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  Qt::TextFormat format = Qt::AutoText;
};

TEST(QtMessageSink, KindsChooseIconsAndButtonsAndAnswersMapToButtonIds) {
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
  QtMessageSink sink;
  for (const auto& c : cases) {
    BoxSeen seen;
    QTimer::singleShot(0, [&seen, &c] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen = {box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
              box->textFormat()};
      box->button(c.press)->click();
    });
    EXPECT_EQ(sink.ShowBox(u"<b>text</b>", u"caption", c.kind), c.answer);
    EXPECT_EQ(seen.text, "<b>text</b>");
    EXPECT_EQ(seen.caption, "caption");
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.format, Qt::PlainText) << "language texts are never markup";
  }
}

TEST(QtMessageSink, EnterAnswersAQuestionWithNo) {
  QtMessageSink sink;
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
  });
  EXPECT_EQ(sink.ShowBox(u"Overwrite?", u"caption", TMessageKind::YesNo), kButtonNo);
}

TEST(QtMessageSink, EnterLeavesAThreeWayQuestionCancelled) {
  QtMessageSink sink;
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Cancel));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
  });
  EXPECT_EQ(sink.ShowBox(u"Save?", u"caption", TMessageKind::YesNoCancel), kButtonCancel);
}

// A file of a 226-character name in deep folders, as a refused open names it.
QString LongPath() {
  QString name;
  for (int i = 0; name.size() < 223; ++i) name += QString("station_%1_").arg(i);
  QString path = "/home/someone";
  for (int i = 0; i < 12; ++i) path += QString("/pagers_of_the_northern_district_%1").arg(i);
  return path + "/" + name.left(223) + ".cp";
}

// The path wraps at its folders and, where one part is wider than a line, anywhere in it: the box
// keeps within the screen and shows all of its text, the file's name last.
TEST(QtMessageSink, ABoxNamingALongPathFitsTheScreenAndShowsAllOfIt) {
  const QString path = LongPath();
  QtMessageSink sink;
  QTimer::singleShot(0, [&path] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    EXPECT_LE(box->frameGeometry().width(), box->screen()->availableGeometry().width());
    EXPECT_LE(label->minimumSizeHint().width(), label->width()) << "a line cut short";
    EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "lines cut off";
    EXPECT_TRUE(label->text().remove(QChar(0x200B)).endsWith("\n" + path));
    box->button(QMessageBox::Ok)->click();
  });
  sink.ShowBox(u"The file cannot be opened.\n" + ToWide(path), u"Error", TMessageKind::Error);
}

}  // namespace
}  // namespace k7
