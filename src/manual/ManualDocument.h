#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QTextDocument;

namespace k7 {

// The user manual's file, beside the program.
inline constexpr const char* kManualPdfName = "K7 Programming Manual_English.pdf";

// The manual as a document: its Markdown, with the pictures it names taken from pictureFolder
// and shrunk to the width of the printed text where they are wider.
std::unique_ptr<QTextDocument> BuildManualDocument(const QString& markdown,
                                                   const QString& pictureFolder);

// The pictures the Markdown names that are missing from the document (not found or not readable).
QStringList MissingPictures(const QTextDocument& document);

// The texts of the document's headings of one level (1 for "#"), in their order.
QStringList HeadingTexts(const QTextDocument& document, int level);

// The document on A4 pages with page numbers, written as a PDF through a temporary file, so a
// failed run leaves no half-written manual. False when the file cannot be written.
bool WriteManualPdf(const QTextDocument& document, const QString& pdfPath);

}  // namespace k7
