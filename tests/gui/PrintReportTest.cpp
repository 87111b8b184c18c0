/*
 * Tests the print report window that Options > Printer opens over a codeplug window. The fixture
 * opens a codeplug fixture under a chosen file name. Print runs the menu command through
 * test::WhileShown, runs an optional callback on the TPrintForm while it shows, then presses its
 * Exit button; PrintedReport and SaveAs build on Print to copy the report out or to press Save
 * with a name handed to the dialog stub. The tests check column widths by comparing pixels, the
 * grid's cells against the page widgets for each fixture kind, and header shortening for long
 * names. They also check when the window refuses to open and each save path: the overwrite
 * question, folders and pipes, and failed writes.
 */
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTreeWidget>
#include <functional>

#include "ShellTestSupport.h"
#include "UpperCaseEdits.h"
#include "common/ErrorCodes.h"
#include "common/qt/QtText.h"
#include "pages/FrameAlert.h"
#include "pages/FrameFeature.h"
#include "pages/FrameFolder.h"
#include "pages/FrameGeneral.h"
#include "pages/FrameProfileEnable.h"
#include "pages/FrameRic.h"
#include "report/PrintForm.h"
#include "report/core/ReportFile.h"
#include "shell/CodeplugForm.h"
#include "shell/PageTree.h"
#include "support/ParamNames.h"

namespace k7 {
namespace {

using test::FixtureKind;

// Gives the first-column text the report writes for a labelled setting: the page label's text with
// two tabs appended.
std::u16string Label(const QWidget* page, const char* name) {
  return ToWide(page->findChild<QLabel*>(name)->text()) + u"\t\t";
}

class PrintReportTest : public test::ShellTest {
 protected:
  // Opens the fixture of the given kind under the name print.cp, after letting edit change its
  // image bytes when given. It stops the helper when no codeplug window came up.
  void Open(FixtureKind kind, const std::function<void(ImageBytes&)>& edit = {}) {
    window = OpenFixture(kind, edit, "print.cp");
    ASSERT_NE(window, nullptr);
  }

  // Options > Printer; whileOpen runs on the print window, which is then closed by Exit.
  // A failure when no print window opened.
  ::testing::AssertionResult Print(const std::function<void(TPrintForm&)>& whileOpen = {}) {
    // The first lambda issues the menu command and the second runs while the print form shows.
    // TntButton1 is the button captioned Exit, as the per-kind test checks.
    return test::WhileShown<TPrintForm>([this] { form.menuPrinterClick(); },
                                        [&whileOpen](TPrintForm& print) {
                                          if (whileOpen) whileOpen(print);
                                          print.findChild<QPushButton*>("TntButton1")->click();
                                        });
  }

  // The report of the active window as the print window shows it.
  TReport PrintedReport() {
    TReport report;
    // The report is copied out inside the callback because the print window is deleted once Exit
    // closes it.
    EXPECT_TRUE(Print([&](TPrintForm& print) { report = print.Report(); }));
    return report;
  }

  // Save in the print window under name.
  void SaveAs(const QString& name) {
    // The dialog stub hands back reportName as the chosen file; an empty name acts as a cancelled
    // dialog. TntButton2 is the button captioned Save.
    dialogs.reportName = name;
    EXPECT_TRUE(
        Print([](TPrintForm& print) { print.findChild<QPushButton*>("TntButton2")->click(); }));
  }

  // Builds the full path of name inside the test's temporary folder, as the QString the save
  // dialog stub returns.
  QString PathIn(const std::string& name) const {
    return QString::fromStdString((dir.path() / name).string());
  }

  // The codeplug window opened last; null until Open or OpenFixture succeeds.
  TFormCodeplug* window = nullptr;
};

// Each column is as wide as its widest text, and that text shows whole: a column heading such
// as "Message Encryption" is not cut short, and nothing of it reaches past its cell.
TEST_F(PrintReportTest, ShowsTheWidestTextOfEveryColumnWhole) {
  Open(FixtureKind::Gsm);
  ASSERT_TRUE(Print([](TPrintForm& print) {
    QTableView* grid = print.Grid();
    const QAbstractItemModel* model = grid->model();
    // No current cell and no selection, so that no cell is drawn highlighted in the shots being
    // compared.
    grid->setCurrentIndex({});
    grid->clearSelection();
    // Scrolls the cell to the top of the view and grabs just its visual rectangle from the
    // viewport.
    const auto shot = [grid](const QModelIndex& index) {
      // The view lays itself out before it scrolls.
      QApplication::processEvents();
      grid->scrollTo(index, QAbstractItemView::PositionAtTop);
      return grid->viewport()->grab(grid->visualRect(index)).toImage();
    };
    // Row 0 and column 0 are left out; the per-kind test expects column 0 to be 20 pixels wide.
    for (int column = 1; column < model->columnCount(); ++column) {
      QModelIndex widest;
      int widestWidth = 0;
      for (int row = 1; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, column);
        // Width is measured in the cell's own font role, so a heading in a larger or bold font
        // counts at its drawn width.
        const QFontMetrics metrics(index.data(Qt::FontRole).value<QFont>());
        const int width = metrics.horizontalAdvance(index.data().toString());
        if (width > widestWidth) {
          widest = index;
          widestWidth = width;
        }
      }
      // A column whose texts all measure zero has no widest cell and is skipped.
      if (!widest.isValid()) continue;
      SCOPED_TRACE(widest.data().toString().toStdString());
      const QImage shown = shot(widest);
      // The same cell with room to spare: what shows must be all there is of the text.
      const int width = grid->columnWidth(column);
      // Widens the column by 200 pixels for a second shot, then restores the width so that later
      // columns are laid out as the user sees them.
      grid->setColumnWidth(column, width + 200);
      const QImage roomy = shot(widest);
      grid->setColumnWidth(column, width);
      // Unless the wide shot really gained room, comparing it with the narrow one would prove
      // nothing.
      ASSERT_GT(roomy.width(), shown.width() + 100);
      // The narrow shot must equal the left part of the wide one pixel for pixel, so nothing of
      // the text was clipped away in the narrow cell.
      EXPECT_EQ(roomy.copy(0, 0, shown.width(), shown.height()), shown);
      // Background colour is sampled at the middle of the wide shot's right edge, well away from
      // any text.
      const QRgb background = roomy.pixel(roomy.width() - 1, roomy.height() / 2);
      // The 20 pixel columns just past the narrow cell's width must be pure background in the wide
      // shot; text that needed more room would paint there.
      for (int x = shown.width(); x < shown.width() + 20; ++x) {
        for (int y = 0; y < roomy.height(); ++y) {
          ASSERT_EQ(roomy.pixel(x, y), background) << "text past the cell at " << x << "," << y;
        }
      }
    }
  }));
}

// Runs the per-kind test once for every fixture kind in test::kAllFixtureKinds.
class PrintEachKindTest : public PrintReportTest,
                          public ::testing::WithParamInterface<FixtureKind> {};

TEST_P(PrintEachKindTest, ShowsTheActiveWindowsReport) {
  Open(GetParam());
  QString header;
  QString caption;
  int modelRows = -1;
  int fixedWidth = -1;
  TReport report;
  ASSERT_TRUE(Print([&](TPrintForm& print) {
    // Everything is read inside the callback, while the print window still exists.
    header = print.findChild<QLabel*>("lb_print_header")->text();
    caption = print.windowTitle();
    modelRows = print.Grid()->model()->rowCount();
    fixedWidth = print.Grid()->columnWidth(0);
    report = print.Report();
    EXPECT_EQ(print.findChild<QPushButton*>("TntButton2")->text(), "Save");
    EXPECT_EQ(print.findChild<QPushButton*>("TntButton1")->text(), "Exit");
  }));
  EXPECT_EQ(header, "print.cp") << "the file name without its folder";
  EXPECT_EQ(caption, "Print Report");
  EXPECT_EQ(fixedWidth, 20);

  const TFrameGeneral* general = window->FrameGeneral1;
  const TReportGrid& grid = report.grid;
  // Cell takes a row and then a column; row 1 holds the first page's title in brackets.
  EXPECT_EQ(grid.Cell(1, 1), u"[ " + State().PageTitles[1] + u" ]");
  EXPECT_EQ(grid.Cell(2, 1), Label(general, "info_label1"));
  EXPECT_EQ(grid.Cell(2, 2), ToWide(general->findChild<QLabel*>("info_label4")->text()));
  EXPECT_EQ(grid.Cell(7, 1), Label(general, "lb_cpfPsd_Data_Inverse"));
  EXPECT_EQ(grid.Cell(7, 2), general->findChild<QCheckBox*>("ck_cpfPsd_Data_Inverse")->isChecked()
                                 ? u"Enabled"
                                 : u"Disabled");
  EXPECT_EQ(grid.Cell(9, 2), ToWide(general->findChild<QLineEdit*>("ed_frequency")->text()));
  const bool vivudEviv = GetParam() == FixtureKind::VivudEviv;
  // Only the VivudEviv fixture leaves the second column of row 10 empty.
  EXPECT_EQ(grid.Cell(10, 2).empty(), vivudEviv);

  // The fixture's one RIC on the Code section's four rows.
  const int h = report.ends.general + 1;
  EXPECT_EQ(grid.Cell(report.ends.general, 1), u"[ " + State().PageTitles[2] + u" ]");
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(grid.Cell(h + k, 1), u"1");
    EXPECT_EQ(grid.Cell(h + k, 2), u"1234567");
  }
  EXPECT_EQ(grid.Cell(h, 4),
            ToWide(window->FrameRic1->findChild<QLabel*>("lb_cpbPsd_Capcode_F1")->text()));

  // Profile 1 is active and enabled: one active row, then its source block.
  const int c = report.ends.folder + 1;
  const TFrameProfileEnable* option = window->FrameProfileEnable1;
  EXPECT_EQ(grid.Cell(c, 1), ToWide(option->findChild<QLabel*>("lb_enableProfile1")->text()));
  EXPECT_EQ(grid.Cell(c + 2, 1), u"Active Profile #");
  EXPECT_EQ(grid.Cell(c + 3, 1), u"1");
  // rfind with position 0 only matches at the start, so this checks that the row begins with the
  // profile section's bracketed title for profile 1.
  EXPECT_EQ(grid.Cell(c + 5, 1).rfind(u"[ " + State().PageTitles[4] + u" 1 ", 0), 0u);

  const bool gsm = GetParam() == FixtureKind::Gsm;
  // Only the GSM fixture has a GSM section; its report ends at the canned section, and every other
  // kind's report ends at the rapid section. The view's model holds exactly the report's rows.
  EXPECT_EQ(report.ends.gsm != 0, gsm);
  EXPECT_EQ(report.rowCount, gsm ? report.ends.canned : report.ends.rapid);
  EXPECT_EQ(modelRows, report.rowCount);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrintEachKindTest, ::testing::ValuesIn(test::kAllFixtureKinds),
                         test::KindCaseName);

// A file name wider than the screen is shortened in the middle in the header, whole in its tool
// tip, and the window with its buttons stays on the screen.
TEST_F(PrintReportTest, ALongFileNameKeepsTheWindowWithinTheScreen) {
  QString name;
  // Appends numbered pieces until there are at least 223 characters, then cuts to exactly 223 and
  // adds the extension, for 226 in all.
  for (int i = 0; name.size() < 223; ++i) name += QString("station_%1_").arg(i);
  name = name.left(223) + ".cp";
  ASSERT_EQ(name.size(), 226);
  window = OpenFixture(FixtureKind::Basic, {}, name.toStdString());
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Print([&name](TPrintForm& print) {
    // Lets pending layout run, so geometry is measured as it will show.
    QApplication::processEvents();
    const QRect screen = print.screen()->availableGeometry();
    EXPECT_LE(print.frameGeometry().width(), screen.width());
    for (const char* button : {"TntButton1", "TntButton2"}) {
      const auto* widget = print.findChild<QPushButton*>(button);
      // Each button's rectangle is mapped into the window's coordinates and must lie wholly inside
      // the window.
      const QRect inWindow(widget->mapTo(&print, QPoint(0, 0)), widget->size());
      EXPECT_TRUE(print.rect().contains(inWindow)) << button;
    }
    const auto* header = print.findChild<QLabel*>("lb_print_header");
    EXPECT_EQ(header->toolTip(), name);
    const QString shown = header->text();
    // The shown header is shorter, still starts with the first piece and ends with the extension,
    // and fits the label's width: the cut falls in the middle.
    EXPECT_LT(shown.size(), name.size());
    EXPECT_TRUE(shown.startsWith("station_0_")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(".cp")) << shown.toStdString();
    EXPECT_LE(header->fontMetrics().horizontalAdvance(shown), header->width());
  }));
}

// What the user set on the Folder, Alert and Features pages is what their sections list.
TEST_F(PrintReportTest, FolderAlertAndFeatureSectionsShowThePagesSettings) {
  Open(FixtureKind::Basic);
  TPageTree* tree = form.TreeOf(window);
  // Each page is made current before its widgets are edited.
  tree->setCurrentItem(tree->Section(2));  // Folder
  auto* lead = window->FrameFolder1->findChild<QLineEdit*>("ed_cpbPsd_Dynamic_Folder_Leadcode1");
  auto* prompt = window->FrameFolder1->findChild<QLineEdit*>("ed_folderPrompt1");
  ASSERT_NE(lead, nullptr);
  ASSERT_NE(prompt, nullptr);
  prompt->setText("NEWS");
  tree->setCurrentItem(tree->Section(4));  // Alert
  QTreeWidgetItem* alertSwitch =
      window->FrameAlert1->findChild<QTreeWidget*>("alert_vst")->topLevelItem(0);
  // Each setting is flipped from whatever the fixture holds, so the expected report text follows
  // from the new value either way.
  const bool alertOn = alertSwitch->checkState(0) != Qt::Checked;
  alertSwitch->setCheckState(0, alertOn ? Qt::Checked : Qt::Unchecked);
  tree->setCurrentItem(tree->Section(6));  // Features
  auto* menu = window->FrameFeature1->findChild<QTreeWidget*>("vst1");
  QTreeWidgetItem* menuItem = menu->topLevelItem(0)->child(0);
  const bool menuOn = menuItem->checkState(0) != Qt::Checked;
  menuItem->setCheckState(0, menuOn ? Qt::Checked : Qt::Unchecked);
  QTreeWidgetItem* feature =
      window->FrameFeature1->findChild<QTreeWidget*>("vst2")->topLevelItem(0);
  const bool featureOn = feature->checkState(0) != Qt::Checked;
  feature->setCheckState(0, featureOn ? Qt::Checked : Qt::Unchecked);

  const TReport report = PrintedReport();
  const TReportGrid& grid = report.grid;
  const auto onOff = [](bool on) { return std::u16string(on ? u"Enabled" : u"Disabled"); };

  // Folder 1's row lies two rows after the end of the Code section.
  const int folder1 = report.ends.code + 2;
  EXPECT_EQ(grid.Cell(folder1, 1), u"1");
  EXPECT_EQ(grid.Cell(folder1, 4), ToWide(lead->text()));
  EXPECT_EQ(grid.Cell(folder1, 5), u"NEWS");

  // The first alert switch row lies 16 rows after the end of the profile section.
  const int firstAlertSwitch = report.ends.profile + 16;
  EXPECT_EQ(grid.Cell(firstAlertSwitch, 1), ToWide(alertSwitch->text(0)) + u"\t\t");
  EXPECT_EQ(grid.Cell(firstAlertSwitch, 2), onOff(alertOn));

  // The feature rows are counted from the end of the password section. The menu's row shows the
  // top-level item's text together with the state of its first child, which is the item that was
  // flipped.
  const int t = report.ends.password;
  EXPECT_EQ(grid.Cell(t + 2, 1), ToWide(menu->topLevelItem(0)->text(0)) + u"\t\t");
  EXPECT_EQ(grid.Cell(t + 2, 2), onOff(menuOn));
  EXPECT_EQ(grid.Cell(t + 16, 1), ToWide(feature->text(0)) + u"\t\t");
  EXPECT_EQ(grid.Cell(t + 16, 2), onOff(featureOn));
}

TEST_F(PrintReportTest, EachPrinterCommandMakesANewWindowAndDeletesIt) {
  Open(FixtureKind::Basic);
  // Collects the address of each print window, to count that two windows were shown.
  std::vector<const QObject*> windows;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(Print([&](TPrintForm& print) {
      windows.push_back(&print);
      EXPECT_EQ(print.parent(), &form);
    }));
    // After Exit no print window is left among the form's children, so each command builds a new
    // one.
    EXPECT_TRUE(form.findChildren<TPrintForm*>().isEmpty());
  }
  EXPECT_EQ(windows.size(), 2u);
  // Neither command raised any message box.
  EXPECT_TRUE(env.sink.boxes.empty());
}

TEST_F(PrintReportTest, AnUnreadableFrequencyOpensNothing) {
  Open(FixtureKind::Basic);
  // An empty frequency cannot be read, so Print reports that no window opened and exactly one
  // error box names the frequency.
  window->FrameGeneral1->findChild<QLineEdit*>("ed_frequency")->setText("");
  EXPECT_FALSE(Print());
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_TRUE(test::IsMessage(BoxTexts()[0], kErrFrequencyText));
  EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::Error);
}

TEST_F(PrintReportTest, AFailingPageCheckOpensNothingButStoresThePages) {
  Open(FixtureKind::Basic);
  TPageTree* tree = form.TreeOf(window);
  // Showing RIC node 0 makes the Code page current, so its edits go through that page's check.
  tree->setCurrentItem(tree->RicNode(0));
  ASSERT_EQ(window->ShownPage(), kPageCode);
  window->FrameRic1->findChild<QLineEdit*>("ed_code")->setText("7");  // below the range
  // The stored frequency text is cleared; seeing it filled again afterwards proves the pages were
  // stored before the capcode check stopped the command.
  window->codeplug().fields.FrequencyTexts[0].clear();
  EXPECT_FALSE(Print());
  // The check showed its message; the command adds none.
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{test::MessageText(kErrCapcodeRange)});
  EXPECT_FALSE(window->codeplug().fields.FrequencyTexts[0].empty()) << "the pages were stored";
}

// Printer stopped by a page check says why, once, whether the page shows its message or only
// returns it.
TEST_F(PrintReportTest, ARefusingPageSaysWhyOnceAndOpensNothing) {
  // Each case gives the fixture kind, the tree section to show, the edit to change, its new text
  // and the message code expected.
  struct Case {
    FixtureKind kind;
    int section;
    const char* edit;
    const char* text;
    int code;
  };
  const Case cases[] = {
      {FixtureKind::Basic, 6, "ed_cpbPsd_Fma_Rmm_Eot_Char", "0", kErrEndOfMessageChar},
      {FixtureKind::Gsm, 8, "ed_cpbGsc_Msg_PagerID", "", kErrGsmPagerIdEmpty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    // Boxes are cleared per case, so each case sees only its own message.
    env.sink.boxes.clear();
    Open(c.kind);
    TPageTree* tree = form.TreeOf(window);
    tree->setCurrentItem(tree->Section(c.section));
    window->findChild<QLineEdit*>(c.edit)->setText(c.text);
    EXPECT_FALSE(Print());
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{test::MessageText(c.code)});
    // Closes the codeplug window's parent, so the next case opens its fixture fresh.
    window->parentWidget()->close();
  }
}

TEST_F(PrintReportTest, SaveWritesTheGridAsTheReportFile) {
  Open(FixtureKind::Gsm);
  const TReport report = PrintedReport();
  SaveAs(PathIn("report.csv"));
  EXPECT_EQ(dialogs.reportCalls, 1);
  EXPECT_TRUE(env.sink.boxes.empty());
  // Reads back at most 1 << 24 bytes, which is 16 MiB.
  const auto bytes = ReadWholeFile(dir.path() / "report.csv", 1 << 24);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, ReportFileBytes(report.grid));
  // The file starts with the UTF-16 little-endian byte order mark.
  EXPECT_EQ(bytes->substr(0, 2), "\xFF\xFE");
  // The file name shows above the report in its window, and is not saved.
  const QString saved = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes->data() + 2),
                                           static_cast<qsizetype>(bytes->size() - 2) / 2);
  EXPECT_TRUE(saved.contains("GSM"));
  EXPECT_FALSE(saved.contains("print.cp"));
}

TEST_F(PrintReportTest, AnExistingFileIsReplacedOnlyAfterYes) {
  Open(FixtureKind::Basic);
  const QString name = PathIn("old.csv");
  test::WriteFile(dir.path() / "old.csv", "old");
  // With No as the answer, the existing file must keep its old contents.
  env.sink.answer = kButtonNo;
  SaveAs(name);
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{test::MessageText(kErrReportExists)});
  EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::YesNo);
  EXPECT_EQ(ReadWholeFile(dir.path() / "old.csv", 1 << 24), std::string("old"));

  // With Yes, the file is replaced by a report, which starts with the byte order mark.
  env.sink.answer = kButtonYes;
  SaveAs(name);
  EXPECT_EQ(ReadWholeFile(dir.path() / "old.csv", 1 << 24)->substr(0, 2), "\xFF\xFE");
}

TEST_F(PrintReportTest, CancelledOrRefusedSavesWriteNothing) {
  Open(FixtureKind::Basic);
  // A cancelled dialog writes nothing and shows no box.
  SaveAs("");  // the dialog was cancelled
  EXPECT_TRUE(env.sink.boxes.empty());
  // A folder that is not there: the space cannot be measured, so the save itself fails.
  SaveAs(PathIn("missing/report.csv"));
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::Error);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
  // The dialog was asked both times, including the cancelled one.
  EXPECT_EQ(dialogs.reportCalls, 2);
}

// What no report can replace is refused before any question.
TEST_F(PrintReportTest, AReportOntoAFolderOrAPipeIsRefusedAtOnce) {
  Open(FixtureKind::Basic);
  // A folder and a named pipe, each named like a report file.
  std::filesystem::create_directory(dir.path() / "folder.csv");
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.csv").c_str(), 0644), 0);
  env.sink.answer = kButtonYes;
  for (const char* name : {"folder.csv", "pipe.csv"}) {
    env.sink.boxes.clear();
    SaveAs(PathIn(name));
    std::u16string text = test::MessageText(kErrNotAPlainFile);
    // The expected message has its %1 replaced by the full path that was chosen.
    text.replace(text.find(u"%1"), 2, ToWide(PathIn(name)));
    EXPECT_EQ(BoxTexts(), std::vector{text}) << name;
  }
  // Neither the folder nor the pipe was replaced or removed.
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder.csv"));
  EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "pipe.csv"));
}

TEST_F(PrintReportTest, AFailedWriteSaysSoAndLeavesTheTargetAlone) {
  Open(FixtureKind::Basic);
  // A link to a file in a folder that is not there: the write itself fails.
  const auto target = dir.path() / "report.csv";
  // The link points to a path relative to the temporary folder, whose folder does not exist.
  std::filesystem::create_symlink("missing/report.csv", target);
  env.sink.answer = kButtonYes;
  SaveAs(PathIn("report.csv"));
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  EXPECT_EQ(env.sink.boxes[0].text, test::MessageText(kErrSaveFailed));
  EXPECT_TRUE(std::filesystem::is_symlink(target));
  // No temporary file is left behind.
  int files = 0;
  // Counts every entry in the temporary folder, whatever its kind.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    ++files;
  }
  EXPECT_EQ(files, 2) << "print.cp and the link";
}

// The report shows what the pages show: an upper-case edit's text in capitals, also where the
// codeplug holds small letters and the page was never looked at.
TEST_F(PrintReportTest, UpperCaseEditsShowInCapitals) {
  // Loads the GSM fixture after test::PutSmallLettersInImage has put small letters into its image.
  Open(FixtureKind::Gsm, test::PutSmallLettersInImage);
  const std::string held = TextOf(window->codeplug().fields.cpbGss_SMS_Phone_Number);
  ASSERT_TRUE(test::HasSmallLetter(held)) << held;
  const TReport report = PrintedReport();
  // The SMS phone number is the fourth row after the end of the rapid section.
  const int smsRow = report.ends.rapid + 4;
  EXPECT_EQ(report.grid.Cell(smsRow, 1), Label(window->FrameGsm1, "lb_cpbGss_SMS_Phone_Number"));
  EXPECT_EQ(report.grid.Cell(smsRow, 2), ToWide(QString::fromStdString(test::Capitals(held))));
}

}  // namespace
}  // namespace k7
