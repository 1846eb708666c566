#include "testing/Pdf.h"

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zorva::test {

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(program.toStdString() + " failed on " +
                                 arguments.join(QLatin1Char(' ')).toStdString() + ": " +
                                 process.readAllStandardError().toStdString() + process.errorString().toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QString pdfText(const QString& file, PdfText form)
{
    QStringList arguments;
    if (form == PdfText::Layout)
        arguments << QStringLiteral("-layout");
    arguments << file << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), arguments);
}

QStringList pdfPages(const QString& file, PdfText form)
{
    QStringList pages = pdfText(file, form).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

std::vector<PdfWord> pdfWords(const QString& file)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    static const QRegularExpression element(QStringLiteral("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" "
                                                           "xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    int page = -1;
    for (auto it = element.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.push_back({page, text, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble()});
    }
    return words;
}

QString wordDifference(const std::vector<PdfWord>& expected, const std::vector<PdfWord>& actual, double tolerancePt)
{
    if (expected.size() != actual.size())
        return QStringLiteral("%1 words instead of %2").arg(actual.size()).arg(expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PdfWord& e = expected[i];
        const PdfWord& a = actual[i];
        const double shift = std::max({std::abs(e.xMin - a.xMin), std::abs(e.xMax - a.xMax), std::abs(e.yMin - a.yMin),
                                       std::abs(e.yMax - a.yMax)});
        if (e.text != a.text || e.page != a.page || shift > tolerancePt)
            return QStringLiteral("word %1: \"%2\" on page %3 at (%4, %5)-(%6, %7) instead of \"%8\" on page %9 at "
                                  "(%10, %11)-(%12, %13)")
                .arg(i)
                .arg(a.text)
                .arg(a.page + 1)
                .arg(a.xMin)
                .arg(a.yMin)
                .arg(a.xMax)
                .arg(a.yMax)
                .arg(e.text)
                .arg(e.page + 1)
                .arg(e.xMin)
                .arg(e.yMin)
                .arg(e.xMax)
                .arg(e.yMax);
    }
    return {};
}

QString pdfInfo(const QString& file, const QString& key)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    return line.match(run(QStringLiteral("pdfinfo"), {file})).captured(1).trimmed();
}

int pdfPageCount(const QString& file)
{
    return pdfInfo(file, QStringLiteral("Pages")).toInt();
}

}  // namespace zorva::test
