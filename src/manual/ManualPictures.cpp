/*
 * Takes the manual's pictures by driving the real main window offscreen. A fresh program state
 * sends every message to standard error, and a GSM sample codeplug is written to a temporary file.
 * A file dialog that always answers with that file opens it, and each page is then reached through
 * the page tree and grabbed as a PNG by Camera. Objects are declared so that they are destroyed in
 * the reverse order: the form goes before the temporary folder, and the program state is reset
 * before its message sink. The first failure returns its text at once, and an empty text means
 * every picture was saved.
 */
#include "manual/ManualPictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <utility>
#include <vector>

#include "codeplug/SRecords.h"
#include "common/MessageSink.h"
#include "common/ProgramState.h"
#include "common/qt/QtText.h"
#include "link/ui/ProgressWindow.h"
#include "link/ui/SecurityDialog.h"
#include "pages/FrameGsm.h"
#include "pages/core/PageTypes.h"
#include "report/PrintForm.h"
#include "sample/SampleCodeplug.h"
#include "shell/CodeplugForm.h"
#include "shell/FileDialogs.h"
#include "shell/MainForm.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

// Nobody is there to answer: a message is noted on the build's output and answered with OK.
class BuildLogMessages : public MessageSink {
 public:
  // Caption and kind are ignored, and every box is answered with OK, so the program carries on as
  // if a user had pressed it.
  int ShowBox(std::u16string_view text, std::u16string_view, TMessageKind) override {
    Note(text);
    return kButtonOk;
  }
  void ShowPlain(std::u16string_view text) override { Note(text); }

 private:
  // Converts the UTF-16 text to a QString and prints it in the local 8-bit encoding through
  // qPrintable.
  static void Note(std::u16string_view text) {
    std::fprintf(stderr, "k7manual: the program said: %s\n", qPrintable(ToQString(text)));
  }
};

// File > Open answered with the sample's file.
class SampleFileDialogs : public FileDialogs {
 public:
  explicit SampleFileDialogs(QString file) : file_(std::move(file)) {}
  // Every File > Open gets the one sample file, while the save and report dialogs answer with an
  // empty name.
  QStringList OpenFileNames(QWidget*) override { return {file_}; }
  QString SaveFileName(QWidget*) override { return {}; }
  QString ReportFileName(QWidget*) override { return {}; }

 private:
  QString file_;
};

// The program state lives for the pictures only.
class StateScope {
 public:
  // Resets first, so that nothing from an earlier state carries over. Only a pointer to the sink
  // is stored, so the sink must outlive this scope; TakeManualPictures declares it before the
  // scope.
  StateScope(const QString& programFolder, MessageSink& messages) {
    ResetProgramState();
    Services().programFolder = programFolder.toStdU16String();
    Services().messages = &messages;
  }
  // The reset on leaving drops the pointer to the sink before the sink itself is destroyed.
  ~StateScope() { ResetProgramState(); }
};

// Shows the widget and saves its picture; the watcher sees it first.
class Camera {
 public:
  // The watch is held by reference, so the caller's PictureWatch must outlive the camera. In
  // TakeManualPictures it is that function's own parameter.
  Camera(QString folder, const PictureWatch& watch) : folder_(std::move(folder)), watch_(watch) {}
  bool Take(QWidget& widget, const QString& name) const {
    widget.show();
    // Pending layout and paint events run before the watch and the grab, so the picture shows the
    // widget fully drawn. The watch may still change the widget before it is grabbed.
    QApplication::processEvents();
    if (watch_) watch_(name, widget);
    return widget.grab().save(QDir(folder_).filePath(name + ".png"));
  }

 private:
  QString folder_;
  const PictureWatch& watch_;
};

}  // namespace

std::vector<PageNode> NodesOfEveryPage(const TPageTree& tree) {
  // The pages follow the tree's order. The Code and Profile pages are reached through their first
  // RIC and first profile. Any of these nodes can be null, and the caller refuses a null node.
  return {
      {tree.Section(0), kPageGeneral, "general"},
      {tree.RicNode(0), kPageCode, "code"},
      {tree.Section(1), kPageRicOption, "ric-option"},
      {tree.Section(2), kPageFolder, "folder"},
      {tree.Section(3), kPageProfileOption, "profile-option"},
      {tree.ProfileNode(0), kPageProfile, "profile"},
      {tree.Section(4), kPageAlert, "alert"},
      {tree.Section(5), kPagePassword, "password-ota"},
      {tree.Section(6), kPageFeatures, "features"},
      {tree.Section(7), kPageRapidCall, "rapid-call"},
      {tree.Section(8), kPageGsm, "gsm"},
      {tree.Section(9), kPageCannedMsg, "canned-msg-option"},
  };
}

QString PagePictureName(const PageNode& page) {
  // The page number counted from 1 is padded to two digits with '0': page 0, "general", gives
  // "page-01-general".
  return QStringLiteral("page-%1-%2").arg(page.page + 1, 2, 10, QChar('0')).arg(page.name);
}

QString TakeManualPictures(const QString& programFolder, const QString& pictureFolder,
                           const PictureWatch& watch) {
  BuildLogMessages messages;
  StateScope state(programFolder, messages);
  const Camera camera(pictureFolder, watch);

  // The temporary folder and the sample file in it are removed when this function returns. That is
  // after the form, which is declared later, has been destroyed.
  QTemporaryDir temp;
  const QString file = QDir(temp.path()).filePath(QStringLiteral("pager.cp"));
  {
    QFile out(file);
    // A write that comes up short counts as a failure, the same as a file that cannot be opened.
    const std::string records = WriteCodeplugRecords(sample::SampleImage(sample::PagerKind::Gsm));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(records.data(), qint64(records.size())) != qint64(records.size())) {
      return "cannot write the sample codeplug " + file;
    }
  }

  SampleFileDialogs dialogs(file);
  TMainForm form(ShellServices{&dialogs, nullptr, nullptr, nullptr, nullptr});
  if (!form.FormShow()) return "no language files in " + programFolder;
  // A fixed size keeps every page picture the same size from one run to the next.
  form.resize(1180, 820);
  form.show();
  if (!camera.Take(form, QStringLiteral("main-window"))) return "cannot save pictures";

  // The open goes through SampleFileDialogs, so it loads the sample written above.
  form.menuFileOpen2Click();
  TFormCodeplug* window = form.ActiveCodeplugForm();
  if (window == nullptr) return QStringLiteral("the sample codeplug did not open");
  TPageTree* tree = form.TreeOf(window);
  // Each page as a user reaches it: through its node, and the GSM page's tabs by their tabs.
  for (const PageNode& p : NodesOfEveryPage(*tree)) {
    if (p.node == nullptr) return QStringLiteral("no tree node for the %1 page").arg(p.name);
    // The long list of RICs stays closed once the Code page's picture is taken, so the other
    // pictures show the whole tree.
    if (p.page != kPageCode) tree->RicNode(0)->parent()->setExpanded(false);
    tree->setCurrentItem(p.node);
    // Refuses the run when selecting the node did not bring up the expected page, so no picture
    // can show the wrong page.
    if (window->ShownPage() != p.page)
      return QStringLiteral("the %1 page is not shown").arg(p.name);
    const QString name = PagePictureName(p);
    if (!camera.Take(form, name)) return "cannot save " + name;
    if (p.page != kPageGsm) continue;
    auto* tabs = window->FrameGsm1->findChild<QTabWidget*>("TntPageControl1");
    if (tabs == nullptr) return QStringLiteral("the GSM page has no tabs");
    // Tab 0 is in the page's own picture, so tabs are taken from index 1 and hidden tabs are
    // skipped. Names count from 1: index 1 gives "-tab-2".
    for (int tab = 1; tab < tabs->count(); ++tab) {
      if (!tabs->isTabVisible(tab)) continue;
      tabs->setCurrentIndex(tab);
      const QString tabName = QStringLiteral("%1-tab-%2").arg(name).arg(tab + 1);
      if (!camera.Take(form, tabName)) return "cannot save " + tabName;
    }
    // Back to the first tab, so the GSM page is left as a user would find it.
    tabs->setCurrentIndex(0);
  }

  // The report of the codeplug, as Options > Print Report shows it once the pages are stored.
  form.StoreAllPages();
  TPrintForm report(window, &dialogs, &form);
  report.resize(1000, 560);
  if (!camera.Take(report, QStringLiteral("print-report"))) return "cannot save pictures";
  // Hidden once its picture is taken, so it does not stay open behind the link windows.
  report.hide();

  // The callback ignores the code it is given: the dialog is only pictured.
  TFmSecurity password(&form, [](std::uint64_t) {});
  password.FormShow();
  TFmProgressBar1 progress;
  progress.setWindowTitle(ToQString(State().ProgressCaption));
  progress.ShowPercent(42);
  // The checks short-circuit, so the progress window is not pictured when the password dialog's
  // picture fails.
  if (!camera.Take(password, QStringLiteral("password-dialog")) ||
      !camera.Take(progress, QStringLiteral("progress-window"))) {
    return QStringLiteral("cannot save the link windows' pictures");
  }
  return {};
}

}  // namespace k7
