// The user manual: the pictures the program takes of itself, the document printed from
// docs/manual.md, the PDF the build leaves beside the program, and Help > "ZEL User Manual"
// opening that file.
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>
#include <map>
#include <set>

#include "ShellTestSupport.h"
#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "manual/ManualDocument.h"
#include "manual/ManualPictures.h"

namespace k7 {
namespace {

const QStringList kChapters = {
    "Installing and starting",
    "The pager's serial port",
    "The main window",
    "Reading and writing a pager",
    "Codeplug files",
    "The General page",
    "The Code page",
    "The RIC Option page",
    "The Folder page",
    "The Profile Option page",
    "The Profile page",
    "The Alert page",
    "The Password / OTA page",
    "The Features page",
    "The Rapid Call page",
    "The GSM page",
    "The Canned Message page",
    "The print report",
    "Device tools",
    "Messages",
};

const QStringList kPagePictures = {
    "page-01-general",
    "page-02-code",
    "page-03-alert",
    "page-04-password-ota",
    "page-05-features",
    "page-06-profile",
    "page-07-folder",
    "page-08-rapid-call",
    "page-09-profile-option",
    "page-10-ric-option",
    "page-11-canned-msg-option",
    "page-12-gsm",
};
const QStringList kOtherPictures = {"main-window",       "page-12-gsm-tab-2", "page-12-gsm-tab-3",
                                    "page-12-gsm-tab-4", "print-report",      "password-dialog",
                                    "progress-window"};

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString ManualMarkdown() {
  return QString::fromUtf8(
      ReadBytes(QString::fromStdString((test::SourceDir() / "docs" / "manual.md").string())));
}

int CountMatches(const QRegularExpression& pattern, const QString& text) {
  int count = 0;
  for (auto it = pattern.globalMatch(text); it.hasNext(); it.next()) ++count;
  return count;
}

// The page objects of a PDF ("/Type /Page", not the page tree's "/Type /Pages").
int PdfPageCount(const QByteArray& pdf) {
  static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page(?![A-Za-z]))"));
  return CountMatches(page, QString::fromLatin1(pdf));
}

void ExpectValidPdf(const QByteArray& pdf, int minPages) {
  EXPECT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
  EXPECT_GE(PdfPageCount(pdf), minPages);
}

// What a picture showed of the GSM page's GPRS tab: its GPRS parameters, and the controls of
// message reception, which only the General page's reception switch shows. That switch lies
// in a group the page never shows, and every load of the page turns it off.
struct GprsTabSeen {
  bool parameters = false;
  bool reception = false;
};

bool Shows(const QWidget& window, const char* name) {
  const auto* widget = window.findChild<QWidget*>(name);
  return widget != nullptr && widget->isVisible();
}

// The pictures are taken once for the whole suite: it is the slow part.
class ManualTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new test::TempDir;
    seen_ = new std::map<QString, GprsTabSeen>;
    failure_ = new QString(TakeManualPictures(
        QString::fromStdString(std::filesystem::current_path().string()),
        QString::fromStdString(folder_->path().string()), [](const QString& name, QWidget& w) {
          (*seen_)[name] = {Shows(w, "gb_parameter"),
                            Shows(w, "gb_GPRS_Received_Server_Setting") ||
                                Shows(w, "gb_GPRSServerRedundancySetting") ||
                                Shows(w, "cb_Receive_Message_by_GPRS")};
        }));
  }
  static void TearDownTestSuite() {
    delete failure_;
    delete seen_;
    delete folder_;
  }
  static QString Folder() { return QString::fromStdString(folder_->path().string()); }
  static QString Picture(const QString& name) { return Folder() + '/' + name + ".png"; }

  static test::TempDir* folder_;
  static std::map<QString, GprsTabSeen>* seen_;
  static QString* failure_;
};
test::TempDir* ManualTest::folder_ = nullptr;
std::map<QString, GprsTabSeen>* ManualTest::seen_ = nullptr;
QString* ManualTest::failure_ = nullptr;

TEST_F(ManualTest, PicturesOfTheMainWindowEachPageAndTheLinkWindows) {
  ASSERT_TRUE(failure_->isEmpty()) << failure_->toStdString();
  std::set<QByteArray> pageHashes;
  for (const QString& name : kPagePictures + kOtherPictures) {
    const QImage picture(Picture(name));
    ASSERT_FALSE(picture.isNull()) << name.toStdString();
    EXPECT_GE(picture.width(), 150) << name.toStdString();
    EXPECT_GE(picture.height(), 20) << name.toStdString();
    if (kPagePictures.contains(name)) {
      pageHashes.insert(
          QCryptographicHash::hash(ReadBytes(Picture(name)), QCryptographicHash::Md5));
    }
  }
  EXPECT_EQ(pageHashes.size(), std::size_t(kPagePictures.size())) << "every page looks different";
}

TEST_F(ManualTest, PicturesShowThePagesAsAUserSeesThem) {
  ASSERT_TRUE(failure_->isEmpty()) << failure_->toStdString();
  for (const QString& name : kPagePictures + kOtherPictures) {
    EXPECT_EQ(seen_->count(name), 1u) << name.toStdString() << " was not watched";
  }
  ASSERT_EQ(seen_->count("page-12-gsm-tab-4"), 1u);
  EXPECT_TRUE(seen_->at("page-12-gsm-tab-4").parameters) << "the GPRS tab is not in front";
  for (const auto& [name, seen] : *seen_) {
    EXPECT_FALSE(seen.reception) << name.toStdString() << " shows GSM message reception";
  }
}

TEST_F(ManualTest, DocumentHasEveryChapterAndEveryPicture) {
  ASSERT_TRUE(failure_->isEmpty()) << failure_->toStdString();
  const QString markdown = ManualMarkdown();
  const auto document = BuildManualDocument(markdown, Folder());
  EXPECT_EQ(HeadingTexts(*document, 1), QStringList{"K7 ZEL User Manual"});
  EXPECT_EQ(HeadingTexts(*document, 2), kChapters);
  EXPECT_EQ(MissingPictures(*document), QStringList());
  for (const QString& name : kPagePictures + kOtherPictures) {
    EXPECT_TRUE(markdown.contains('(' + name + ".png)")) << name.toStdString() << " is not shown";
  }
}

TEST_F(ManualTest, MissingPictureIsReported) {
  const auto document = BuildManualDocument("# Title\n\n![Gone](gone.png)\n", Folder());
  EXPECT_EQ(MissingPictures(*document), QStringList{"gone.png"});
}

TEST_F(ManualTest, PdfBesideTheProgram) {
  // The build made it in the program's folder, where the tests run.
  const QByteArray pdf = ReadBytes(kManualPdfName);
  ASSERT_FALSE(pdf.isEmpty()) << "no " << kManualPdfName << " beside the program";
  // Every chapter that opens with a picture starts on a page of its own.
  static const QRegularExpression pictureChapter(QStringLiteral(R"(^## .*\n\n!\[)"),
                                                 QRegularExpression::MultilineOption);
  const int pictureChapters = CountMatches(pictureChapter, ManualMarkdown());
  EXPECT_GE(pictureChapters, 14);
  ExpectValidPdf(pdf, pictureChapters);
}

TEST(ManualPdfTest, WrittenWholeOrNotAtAll) {
  test::TempDir dir;
  QTextDocument document;
  document.setMarkdown("# Title\n\nSome text.\n");
  const QString good = QString::fromStdString((dir.path() / "manual.pdf").string());
  ASSERT_TRUE(WriteManualPdf(document, good));
  ExpectValidPdf(ReadBytes(good), 1);

  const QString unwritable =
      QString::fromStdString((dir.path() / "missing" / "manual.pdf").string());
  EXPECT_FALSE(WriteManualPdf(document, unwritable));
  EXPECT_FALSE(QFile::exists(unwritable));
}

// The file name shows above the report in its window; neither the report nor its file holds it.
TEST(ManualTextTest, ThePrintReportChapterPutsTheFileNameInTheWindowOnly) {
  const QString chapter =
      ManualMarkdown().section("## The print report", 1).section("\n## ", 0, 0).simplified();
  ASSERT_FALSE(chapter.isEmpty());
  EXPECT_FALSE(chapter.contains("report lists the file name"));
  EXPECT_TRUE(chapter.contains("The report window shows the file name above the report"));
  EXPECT_TRUE(chapter.contains("the file name above the report is not saved"));
}

class ManualShellTest : public test::ShellTest {};

// Every text the program can show by code, and the built-in start-up message, is explained.
TEST_F(ManualShellTest, MessagesChapterNamesEveryMessage) {
  const auto document = BuildManualDocument(ManualMarkdown(), QString());
  const QString text = document->toPlainText();
  const auto lines = zelLangPack().LoadLanguageFile("msg.l");
  ASSERT_TRUE(lines.has_value());
  std::vector<CodeText> texts(std::begin(kCaseTexts), std::end(kCaseTexts));
  for (const int code : kMessageCodes) texts.push_back(OwnText(code));
  for (const CodeText& shown : texts) {
    ASSERT_LT(static_cast<std::size_t>(shown.line), lines->size());
    const QString message = ToQString((*lines)[static_cast<std::size_t>(shown.line)]);
    EXPECT_FALSE(message.isEmpty()) << "msg.l line " << shown.line;
    // "%1", "%2" .. stand for what the message names (a file, a port); the manual gives an
    // example in their place.
    for (const QString& part : message.split(QRegularExpression("%[1-9]"))) {
      EXPECT_TRUE(text.contains(part)) << "msg.l line " << shown.line << ": " << part.toStdString();
    }
  }
  EXPECT_TRUE(text.contains(ToQString(kLanguageFileNotFound)));
}

// Help > "ZEL User Manual" asks for the manual that the build put beside the program.
TEST_F(ManualShellTest, HelpOpensTheManualTheBuildMade) {
  Services().programFolder = std::filesystem::current_path();
  form.menuHelpTopicsClick();
  ASSERT_EQ(urls.urls.size(), 1u);
  const QString file = urls.urls[0].toLocalFile();
  EXPECT_EQ(file.toStdString(), (std::filesystem::current_path() / kManualPdfName).string());
  EXPECT_TRUE(QFile::exists(file));
}

}  // namespace
}  // namespace k7
