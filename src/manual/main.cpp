// Makes the user manual: pictures of the main window, each page and the link's small windows,
// taken offscreen with a sample codeplug, then the manual's Markdown with those pictures
// printed into the PDF that Help > "ZEL User Manual" opens. The build runs it whenever the
// manual or the program changes.
//
//   k7manual MANUAL.md OUTPUT.pdf PICTURE_FOLDER
//
// The program's language files are read from the folder of OUTPUT.pdf (the program's folder).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>
#include <cstdio>

#include "common/ProgramState.h"
#include "manual/ManualDocument.h"
#include "manual/ManualPictures.h"
#include "shell/ApplicationSetup.h"

namespace {

int Fail(const QString& text) {
  std::fprintf(stderr, "k7manual: %s\n", qPrintable(text));
  return 1;
}

QtMessageHandler qtMessages = nullptr;

// The offscreen platform warns that it cannot pass a window's size hints on to a window manager,
// which it has none of: the build's output keeps to what concerns its user.
void LeaveOutOffscreenHints(QtMsgType type, const QMessageLogContext& context,
                            const QString& text) {
  if (type == QtWarningMsg && text == u"This plugin does not support propagateSizeHints()") return;
  qtMessages(type, context, text);
}

}  // namespace

int main(int argc, char* argv[]) {
  qtMessages = qInstallMessageHandler(LeaveOutOffscreenHints);
  QApplication app(argc, argv);
  k7::SetUpApplication(app);
  const QStringList args = app.arguments();
  if (args.size() != 4) return Fail("usage: k7manual MANUAL.md OUTPUT.pdf PICTURE_FOLDER");
  const QString markdownPath = args[1];
  const QString pdfPath = args[2];
  const QString pictureFolder = args[3];

  QFile markdownFile(markdownPath);
  if (!markdownFile.open(QIODevice::ReadOnly)) return Fail("cannot read " + markdownPath);
  const QString markdown = QString::fromUtf8(markdownFile.readAll());

  if (!QDir().mkpath(pictureFolder)) return Fail("cannot make " + pictureFolder);
  const QString programFolder = QFileInfo(pdfPath).absolutePath();
  const QString failure = k7::TakeManualPictures(programFolder, pictureFolder);
  if (!failure.isEmpty()) return Fail(failure);

  const auto document = k7::BuildManualDocument(markdown, pictureFolder);
  if (const QStringList missing = k7::MissingPictures(*document); !missing.isEmpty()) {
    return Fail("pictures not found: " + missing.join(", "));
  }
  if (!k7::WriteManualPdf(*document, pdfPath)) return Fail("cannot write " + pdfPath);
  return 0;
}
