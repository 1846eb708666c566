#pragma once

#include <QString>
#include <QStringList>

namespace zorva::test {

// A PDF read back with poppler's tools; each throws std::runtime_error when the tool fails
// or is missing.

enum class PdfText { Raw, Layout };  // Layout keeps the columns where the page has them

// The whole text (pdftotext); pages are separated by form feeds.
QString pdfText(const QString& file, PdfText form = PdfText::Raw);
// The text of each page.
QStringList pdfPages(const QString& file, PdfText form = PdfText::Raw);
// The page count the file declares (pdfinfo).
int pdfPageCount(const QString& file);
// One line of pdfinfo's answer ("Title", "Producer", ...), trimmed; empty when absent.
QString pdfInfo(const QString& file, const QString& key);

}  // namespace zorva::test
