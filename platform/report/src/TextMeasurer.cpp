#include "report/TextMeasurer.h"

#include "report/ReportError.h"

#include <QGuiApplication>

namespace zorva::report {

namespace {

constexpr double kDpi = 1200.0;
constexpr double kMmPerPixel = 25.4 / kDpi;
// Widths of repeated texts (codes, names, captions) are kept; the cache is dropped whole
// when it grows past this, so memory stays bounded on long reports.
constexpr qsizetype kWidthCacheLimit = 20000;

}  // namespace

struct TextMeasurer::Entry {
    FontSpec fontSpec;
    QFontMetricsF fm;
    Metrics metrics;
    QHash<QString, double> widths;

    Entry(const FontSpec& s, const QImage& device) : fontSpec(s), fm(toQFont(s), &device)
    {
        metrics.ascent = fm.ascent() * kMmPerPixel;
        metrics.descent = fm.descent() * kMmPerPixel;
        metrics.lineSpacing = fm.lineSpacing() * kMmPerPixel;
    }

    double width(const QString& text)
    {
        if (text.isEmpty())
            return 0;
        const auto it = widths.constFind(text);
        if (it != widths.constEnd())
            return *it;
        const double w = fm.horizontalAdvance(text) * kMmPerPixel;
        if (widths.size() >= kWidthCacheLimit)
            widths.clear();
        widths.insert(text, w);
        return w;
    }

    // Measured without caching: candidates of a line being broken are seen once.
    double widthOnce(QStringView text) const { return fm.horizontalAdvance(text.toString()) * kMmPerPixel; }
};

TextMeasurer::TextMeasurer() : m_device(1, 1, QImage::Format_ARGB32_Premultiplied)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw ReportError(
            QStringLiteral("O gerador de relatórios precisa de uma aplicação gráfica (QGuiApplication)."));
    const int dotsPerMeter = qRound(kDpi / 0.0254);
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
}

TextMeasurer::~TextMeasurer() = default;

TextMeasurer::Entry& TextMeasurer::entry(const FontSpec& font)
{
    for (const auto& e : m_entries) {
        if (e->fontSpec == font)
            return *e;
    }
    m_entries.push_back(std::make_unique<Entry>(font, m_device));
    return *m_entries.back();
}

const TextMeasurer::Metrics& TextMeasurer::metrics(const FontSpec& font)
{
    return entry(font).metrics;
}

double TextMeasurer::width(const FontSpec& font, const QString& text)
{
    return entry(font).width(text);
}

std::vector<QString> TextMeasurer::breakLines(const FontSpec& font, const QString& text, double maxWidth, bool wordWrap)
{
    std::vector<QString> lines;
    Entry& e = entry(font);
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalised.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        if (!wordWrap || e.width(paragraph) <= maxWidth)
            lines.push_back(paragraph);
        else
            wrapParagraph(e, paragraph, maxWidth, lines);
    }
    return lines;
}

void TextMeasurer::wrapParagraph(Entry& e, const QString& paragraph, double maxWidth, std::vector<QString>& out)
{
    qsizetype start = 0;
    const qsizetype size = paragraph.size();
    while (start < size) {
        // Blanks that begin a continuation line are dropped with the break.
        while (start < size && paragraph[start] == QLatin1Char(' ') && start > 0)
            ++start;
        if (start >= size)
            break;
        const QStringView rest = QStringView(paragraph).mid(start);
        if (e.widthOnce(rest) <= maxWidth) {
            out.push_back(rest.toString());
            break;
        }
        // The longest run of whole words that fits.
        qsizetype end = -1;
        for (qsizetype i = start + 1; i < size; ++i) {
            if (paragraph[i] != QLatin1Char(' ') || paragraph[i - 1] == QLatin1Char(' '))
                continue;
            if (e.widthOnce(QStringView(paragraph).mid(start, i - start)) > maxWidth)
                break;
            end = i;
        }
        if (end < 0) {
            // One word wider than the line: as many characters as fit, at least one.
            qsizetype lo = 1;
            qsizetype hi = rest.size();
            while (lo < hi) {
                const qsizetype mid = (lo + hi + 1) / 2;
                if (e.widthOnce(rest.left(mid)) <= maxWidth)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            // Do not split a surrogate pair: leave it for the next line, or take it whole
            // when it is the one character that must go on this one.
            if (lo < rest.size() && rest[lo].isLowSurrogate())
                lo += lo > 1 ? -1 : 1;
            end = start + lo;
        }
        out.push_back(paragraph.mid(start, end - start));
        start = end;
    }
}

}  // namespace zorva::report
