#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zorva::test {

// A PDF read back with poppler's tools; each throws std::runtime_error when the tool fails
// or is missing.

enum class PdfText { Raw, Layout };  // Layout keeps the columns where the page has them

// The whole text (pdftotext); pages are separated by form feeds.
QString pdfText(const QString& file, PdfText form = PdfText::Raw);
// The text of each page.
QStringList pdfPages(const QString& file, PdfText form = PdfText::Raw);
// A word as pdftotext places it: its page (0-based) and box, in points from the sheet's corner.
struct PdfWord {
    int page = 0;
    QString text;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};
// Every word of the file, page by page in reading order (pdftotext -bbox).
std::vector<PdfWord> pdfWords(const QString& file);
// Where two PDFs' words differ: the first word whose text or page differs, or whose box edges
// lie more than `tolerancePt` apart; empty when they agree.
QString wordDifference(const std::vector<PdfWord>& expected, const std::vector<PdfWord>& actual, double tolerancePt);
// The page count the file declares (pdfinfo).
int pdfPageCount(const QString& file);
// One line of pdfinfo's answer ("Title", "Producer", ...), trimmed; empty when absent.
QString pdfInfo(const QString& file, const QString& key);

}  // namespace zorva::test
