#include "manual/ManualDocument.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <utility>
#include <vector>

namespace k7 {
namespace {

// The printed text is 170 mm wide (A4 less the two 2 cm margins the printing adds); the layout
// counts 96 units to the inch, so a picture wider than this would run off the page.
constexpr int kTextWidth = 620;

// Every picture of the document: where it stands and its format.
std::vector<std::pair<QTextFragment, QTextImageFormat>> Pictures(const QTextDocument& document) {
  std::vector<std::pair<QTextFragment, QTextImageFormat>> pictures;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.charFormat().isImageFormat()) {
        pictures.emplace_back(fragment, fragment.charFormat().toImageFormat());
      }
    }
  }
  return pictures;
}

bool OpensWithPicture(const QTextBlock& heading) {
  const QTextBlock next = heading.next();
  if (!next.isValid()) return false;
  const auto it = next.begin();
  return !it.atEnd() && it.fragment().charFormat().isImageFormat();
}

}  // namespace

std::unique_ptr<QTextDocument> BuildManualDocument(const QString& markdown,
                                                   const QString& pictureFolder) {
  auto document = std::make_unique<QTextDocument>();
  document->setDefaultFont(QFont(QStringLiteral("Sans Serif"), 10));
  document->setBaseUrl(QUrl::fromLocalFile(QDir(pictureFolder).absolutePath() + '/'));
  document->setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);

  QTextCursor cursor(document.get());
  for (auto& [fragment, format] : Pictures(*document)) {
    const QImage picture(QDir(pictureFolder).filePath(format.name()));
    if (picture.isNull()) continue;  // left for MissingPictures to report
    document->addResource(QTextDocument::ImageResource, QUrl(format.name()), picture);
    const double scale = std::min(1.0, double(kTextWidth) / picture.width());
    format.setWidth(picture.width() * scale);
    format.setHeight(picture.height() * scale);
    cursor.setPosition(fragment.position());
    cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
    cursor.setCharFormat(format);
  }

  // A chapter that opens with a picture starts on a page of its own, so the picture stays with
  // its heading; the short chapters of text follow on.
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() != 2 || !OpensWithPicture(block)) continue;
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.setPosition(block.position());
    cursor.setBlockFormat(format);
  }

  // Tables with thin grey rules and room around the text.
  for (QTextFrame* frame : document->rootFrame()->childFrames()) {
    auto* table = qobject_cast<QTextTable*>(frame);
    if (table == nullptr) continue;
    QTextTableFormat format = table->format();
    format.setBorderCollapse(true);
    format.setBorder(1);
    format.setBorderBrush(Qt::gray);
    format.setCellPadding(3);
    format.setCellSpacing(0);
    table->setFormat(format);
  }
  return document;
}

QStringList MissingPictures(const QTextDocument& document) {
  QStringList missing;
  for (const auto& [fragment, format] : Pictures(document)) {
    const QVariant picture = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    if (picture.value<QImage>().isNull()) missing << format.name();
  }
  return missing;
}

QStringList HeadingTexts(const QTextDocument& document, int level) {
  QStringList headings;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == level) headings << block.text();
  }
  return headings;
}

bool WriteManualPdf(const QTextDocument& document, const QString& pdfPath) {
  QSaveFile file(pdfPath);
  if (!file.open(QIODevice::WriteOnly)) return false;
  {
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setTitle(QStringLiteral("K7 ZEL User Manual"));
    writer.setCreator(QStringLiteral("K7 ZEL"));
    // Printing an unpaginated document lays it out on the writer's pages with a 2 cm margin
    // and numbers the pages at their foot.
    document.print(&writer);
  }
  return file.commit();
}

}  // namespace k7
