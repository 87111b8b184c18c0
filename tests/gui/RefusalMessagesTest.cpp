// A page check that refuses a command says why, once: whether the page shows its own message
// or only returns its code, and whichever command it stops.
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "common/ErrorCodes.h"
#include "pages/FrameFeature.h"
#include "pages/FrameGeneral.h"
#include "pages/FrameGsm.h"
#include "pages/FrameRic.h"
#include "shell/CodeplugForm.h"
#include "shell/PageTree.h"
#include "support/ParamNames.h"

namespace k7 {
namespace {

using test::FixtureKind;

struct Refusal {
  const char* what;
  FixtureKind kind;
  // Shows the page and makes it refuse.
  std::function<void(TFormCodeplug*, TPageTree*)> spoil;
  int code;
};

// Types the text over what the edit holds, as a user does; an empty text clears the edit.
void TypeInto(QWidget* page, const char* name, const QString& text) {
  auto* edit = page->findChild<QLineEdit*>(name);
  ASSERT_NE(edit, nullptr) << name;
  edit->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(edit, Qt::Key_Delete);
  } else {
    QTest::keyClicks(edit, text);
  }
  ASSERT_TRUE(edit->isModified()) << name;
}

const std::vector<Refusal>& Refusals() {
  static const std::vector<Refusal> refusals = {
      // Only returned by the page.
      {"end-of-message character 0", FixtureKind::Basic,
       [](TFormCodeplug* window, TPageTree* tree) {
         tree->setCurrentItem(tree->Section(kFeaturesSection));
         TypeInto(window->FrameFeature1, "ed_cpbPsd_Fma_Rmm_Eot_Char", "0");
       },
       kErrEndOfMessageChar},
      // Shown by the window's check of the Code page.
      {"duplicate capcode", FixtureKind::Basic,
       [](TFormCodeplug* window, TPageTree* tree) {
         tree->setCurrentItem(tree->RicNode(1));
         TypeInto(window->FrameRic1, "ed_code", "1234567");
       },
       kErrDuplicateCapcode},
      // Shown by the page itself.
      {"blank GSM pager ID", FixtureKind::Gsm,
       [](TFormCodeplug* window, TPageTree* tree) {
         tree->setCurrentItem(tree->Section(kGsmSection));
         TypeInto(window->FrameGsm1, "ed_cpbGsc_Msg_PagerID", "   ");
       },
       kErrGsmPagerIdEmpty},
      // Only returned by the page, and the one refusal said when the window loses activation.
      {"no channel frequency", FixtureKind::Basic,
       [](TFormCodeplug* window, TPageTree* tree) {
         tree->setCurrentItem(tree->Section(0));
         TypeInto(window->FrameGeneral1, "ed_frequency", "");
       },
       kErrFrequencyText},
  };
  return refusals;
}

struct Command {
  const char* name;
  std::function<void(TMainForm&)> run;
};

class RefusalMessagesTest : public test::ShellTest,
                            public ::testing::WithParamInterface<std::tuple<std::size_t, int>> {
 protected:
  // Another window to go to, then the one whose page refuses, in front.
  TFormCodeplug* OpenRefusing(const Refusal& r) {
    OpenFixture(r.kind, {}, "other.cp");
    TFormCodeplug* window = OpenFixture(r.kind, {}, "refusing.cp");
    EXPECT_EQ(form.CodeplugForms().size(), 2u);
    r.spoil(window, form.TreeOf(window));
    EXPECT_TRUE(env.sink.boxes.empty());
    return window;
  }
};

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"leave the page through the tree",
       [](TMainForm& form) {
         TPageTree* tree = form.TreeOf(form.ActiveCodeplugForm());
         tree->setCurrentItem(tree->Section(kCodeSection));
       }},
      {"choose the other window's sheet",
       [](TMainForm& form) { form.PageControl()->setCurrentIndex(0); }},
      {"Save As", [](TMainForm& form) { form.menuFileSaveAs2Click(); }},
      {"Write Pager", [](TMainForm& form) { form.writePagerClick(); }},
  };
  return commands;
}

TEST_P(RefusalMessagesTest, TheRefusalIsSaidOnceAndTheCommandStops) {
  const Refusal& r = Refusals()[std::get<0>(GetParam())];
  const Command& c = Commands()[static_cast<std::size_t>(std::get<1>(GetParam()))];
  SCOPED_TRACE(std::string(r.what) + ", " + c.name);
  TFormCodeplug* window = OpenRefusing(r);
  const int page = window->ShownPage();
  dialogs.saveName = QString::fromStdString((dir.path() / "saved.cp").string());
  c.run(form);
  EXPECT_TRUE(test::AreMessages(BoxTexts(), {r.code}));
  EXPECT_EQ(form.ActiveCodeplugForm(), window);
  EXPECT_EQ(window->ShownPage(), page);
  EXPECT_EQ(form.CodeplugForms().size(), 2u);
  EXPECT_EQ(dialogs.saveCalls, 0);
  EXPECT_TRUE(dispatcher.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryRefusalAndCommand, RefusalMessagesTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, Refusals().size()),
                                            ::testing::Range(0,
                                                             static_cast<int>(Commands().size()))),
                         [](const auto& info) {
                           const Refusal& refusal = Refusals()[std::get<0>(info.param)];
                           const Command& command =
                               Commands()[static_cast<std::size_t>(std::get<1>(info.param))];
                           return test::CaseName(refusal.what) + "_" + test::CaseName(command.name);
                         });

// Another window coming to the front is not stopped, and the page it leaves says nothing but a
// channel frequency that is not valid: the other refusals come when the user returns and
// leaves the page or runs a command.
TEST_F(RefusalMessagesTest, LeavingTheWindowSaysOnlyAnInvalidFrequency) {
  for (const Refusal& r : Refusals()) {
    SCOPED_TRACE(r.what);
    TFormCodeplug* window = OpenRefusing(r);
    form.MdiArea()->setActiveSubWindow(
        qobject_cast<QMdiSubWindow*>(form.CodeplugForms()[0]->parentWidget()));
    QApplication::processEvents();
    if (r.code == kErrFrequencyText) {
      EXPECT_TRUE(test::AreMessages(BoxTexts(), {r.code}));
    } else {
      EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{});
    }
    EXPECT_EQ(form.ActiveCodeplugForm(), form.CodeplugForms()[0]);

    // Back in the window, leaving the page says why.
    env.sink.boxes.clear();
    form.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    ASSERT_EQ(form.ActiveCodeplugForm(), window);
    const int page = window->ShownPage();
    Commands()[0].run(form);
    EXPECT_TRUE(test::AreMessages(BoxTexts(), {r.code}));
    EXPECT_EQ(window->ShownPage(), page);
    for (TFormCodeplug* w : form.CodeplugForms()) CloseDiscarding(w);
    env.sink.boxes.clear();
  }
}

// Closing checks no page: a window the user changed asks its question, and only Save As, which
// the answer Yes starts, says why the page refuses, once, and keeps the window.
TEST_F(RefusalMessagesTest, ClosingChecksNoPage) {
  struct Answer {
    int button;
    bool closes;
  };
  for (const Refusal& r : Refusals()) {
    for (const Answer a :
         {Answer{kButtonYes, false}, Answer{kButtonNo, true}, Answer{kButtonCancel, false}}) {
      for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(testing::Message() << r.what << ", answer " << a.button
                                        << (closeBox ? ", close box" : ", Ctrl+F4"));
        TFormCodeplug* window = OpenRefusing(r);
        dialogs.saveName = QString::fromStdString((dir.path() / "saved.cp").string());
        env.sink.answer = a.button;
        if (closeBox) {
          window->parentWidget()->close();
        } else {
          form.findChild<QAction*>("closeCodeplugWindow")->trigger();
        }
        QApplication::processEvents();
        std::vector<int> expected{kAskSaveBeforeClose};
        if (a.button == kButtonYes) expected.push_back(r.code);
        EXPECT_TRUE(test::AreMessages(BoxTexts(), expected));
        EXPECT_EQ(form.CodeplugForms().size(), a.closes ? 1u : 2u);
        EXPECT_EQ(dialogs.saveCalls, 0);
        env.sink.answer = kButtonOk;
        for (TFormCodeplug* w : form.CodeplugForms()) CloseDiscarding(w);
        env.sink.boxes.clear();
      }
    }
  }
}

// A value still being typed into an edit whose page checks it when the edit is left: each
// command takes the edit and says once why it refuses it, not once for the edit's end and again
// for the command's own check.
TEST_F(RefusalMessagesTest, AnEditStillBeingTypedIsRefusedOnce) {
  struct OpenEdit {
    const char* edit;
    const char* typed;
    int code;
  };
  const OpenEdit edits[] = {
      {"ed_2nd_GSM_ACK_Server_Port_Number", "70000", kErrPortNumberRange},
      {"ed_cpbGsc_Pin_Code", "12", kErrGsmShortText},
      {"ed_cpbGsc_Msg_PagerID", "   ", kErrGsmPagerIdEmpty},
  };
  struct Run {
    const char* name;
    std::function<void()> run;
    bool asks;  // the close question comes first
  };
  const auto close = [this](bool closeBox) {
    env.sink.answer = kButtonYes;
    if (closeBox) {
      form.ActiveCodeplugForm()->parentWidget()->close();
    } else {
      form.findChild<QAction*>("closeCodeplugWindow")->trigger();
    }
  };
  const Run runs[] = {
      {"Save As", [this] { form.menuFileSaveAs2Click(); }, false},
      {"Write Pager", [this] { form.writePagerClick(); }, false},
      {"Printer", [this] { form.menuPrinterClick(); }, false},
      {"Ctrl+F4, saved", [&] { close(false); }, true},
      {"close box, saved", [&] { close(true); }, true},
  };
  for (const OpenEdit& e : edits) {
    for (const Run& r : runs) {
      SCOPED_TRACE(std::string(e.edit) + ", " + r.name);
      TFormCodeplug* window = OpenFixture(FixtureKind::Gsm, {}, "gsm.cp");
      ASSERT_NE(window, nullptr);
      form.TreeOf(window)->setCurrentItem(form.TreeOf(window)->Section(kGsmSection));
      auto* edit = window->FrameGsm1->findChild<QLineEdit*>(e.edit);
      ASSERT_NE(edit, nullptr);
      ASSERT_TRUE(edit->isEnabled());
      edit->setFocus();
      TypeInto(window->FrameGsm1, e.edit, e.typed);
      ASSERT_EQ(window->focusWidget(), edit);
      dialogs.saveName = QString::fromStdString((dir.path() / "saved.cp").string());
      env.sink.boxes.clear();
      r.run();
      QApplication::processEvents();
      std::vector<int> expected;
      if (r.asks) expected.push_back(kAskSaveBeforeClose);
      expected.push_back(e.code);
      EXPECT_TRUE(test::AreMessages(BoxTexts(), expected));
      EXPECT_EQ(form.CodeplugForms().size(), 1u);
      EXPECT_EQ(dialogs.saveCalls, 0);
      EXPECT_TRUE(dispatcher.calls.empty());
      env.sink.answer = kButtonOk;
      CloseDiscarding(window);
      QApplication::processEvents();
      env.sink.boxes.clear();
    }
  }
}

}  // namespace
}  // namespace k7
