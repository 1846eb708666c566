/*
 * Reads the layout text of a printed forecast PDF and sorts its lines into figures a test can
 * compare. The constructor walks the text line by line. TOTAL lines go to the per-date footers
 * until the "Resumo por Produto" heading, and to the summary total after it. Below that heading,
 * product lines become summary rows. Elsewhere, "Total Romaneio" lines give one load-list figure
 * each, and lines made only of numbers give order footers. Every figure is read in the printed
 * format by parseNumber, which throws on text it cannot read.
 */
#include "PrintedForecast.h"

#include <testing/Pdf.h>

#include <QRegularExpression>

#include <stdexcept>

namespace zorva::host {

namespace {

// A printed number: thousands separated by ".", decimals after ",".
const QString kNumber = QStringLiteral(R"(-?\d{1,3}(?:\.\d{3})*(?:,\d+)?)");

std::vector<double> numbersIn(const QString& text)
{
    std::vector<double> numbers;
    const QRegularExpression number(kNumber);
    for (auto it = number.globalMatch(text); it.hasNext();)
        numbers.push_back(PrintedForecast::parseNumber(it.next().captured()));
    return numbers;
}

}  // namespace

// Drops the thousands dots and turns the decimal comma into a point: "1.234,56" becomes "1234,56",
// then "1234.56", then 1234.56.
double PrintedForecast::parseNumber(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok)
        throw std::invalid_argument("not a printed number: " + text.toStdString());
    return v;
}

PrintedForecast PrintedForecast::read(const QString& pdfFile)
{
    return PrintedForecast(zorva::test::pdfText(pdfFile, zorva::test::PdfText::Layout));
}

PrintedForecast::PrintedForecast(const QString& text) : m_text(text)
{
    const QString numbers = QStringLiteral(R"(((?:\s+%1)+))").arg(kNumber);
    const QRegularExpression total(QStringLiteral("^TOTAL") + numbers + QStringLiteral(R"(\s*$)"));
    const QRegularExpression loadList(QStringLiteral(R"(^\s*Total Romaneio)") + numbers + QStringLiteral(R"(\s*$)"));
    const QRegularExpression onlyNumbers(QStringLiteral("^") + numbers + QStringLiteral(R"(\s*$)"));
    // A product line: its code, then description and figures as columns apart by two or
    // more blanks (a description may itself hold numbers: "CX 12 UN").
    const QRegularExpression product(QStringLiteral(R"(^\s*(\d+)\s+(\S.*\S)\s*$)"));
    const QRegularExpression columnGap(QStringLiteral(R"(\s{2,})"));
    const QRegularExpression wholeNumber(QStringLiteral("^%1$").arg(kNumber));

    bool inSummary = false;
    // TOTAL is tested before the product pattern, so a total inside the summary never becomes a
    // row.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1String("Resumo por Produto"))) {
            inSummary = true;
            continue;
        }
        if (const auto m = total.match(line); m.hasMatch()) {
            if (inSummary)
                m_summaryTotal = numbersIn(m.captured(1));
            else
                m_dateFooters.push_back(numbersIn(m.captured(1)));
        } else if (inSummary) {
            const auto p = product.match(line);
            if (!p.hasMatch())
                continue;
            const QStringList columns = p.captured(2).split(columnGap);
            SummaryRow row{p.captured(1).toLongLong(), columns.front(), {}};
            // Stops at the first column that is not a number. The row is kept only if no column
            // was skipped, e.g. 4 columns give 3 numbers.
            for (qsizetype c = 1; c < columns.size() && wholeNumber.match(columns[c]).hasMatch(); ++c)
                row.numbers.push_back(parseNumber(columns[c]));
            if (row.numbers.size() + 1 == static_cast<std::size_t>(columns.size()))
                m_summary.push_back(std::move(row));
        } else if (const auto l = loadList.match(line); l.hasMatch()) {
            // Keeps only the first figure of the load-list line.
            m_loadListFooters.push_back(numbersIn(l.captured(1)).at(0));
        } else if (const auto o = onlyNumbers.match(line); o.hasMatch()) {
            m_orderFooters.push_back(numbersIn(o.captured(1)));
        }
    }
}

}  // namespace zorva::host
