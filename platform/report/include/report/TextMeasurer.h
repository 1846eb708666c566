#pragma once

#include "report/PageModel.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace zorva::report {

// The one measuring device of the engine: unhinted fonts on a 1200-dpi image. Unhinted
// advances scale linearly with the resolution, so lines broken here fit the same way on a
// screen, a printer and a PDF. All results are in millimetres. Needs a QGuiApplication.
class TextMeasurer {
public:
    struct Metrics {
        double ascent = 0;
        double descent = 0;
        double lineSpacing = 0;  // from one baseline to the next
    };

    TextMeasurer();
    ~TextMeasurer();
    TextMeasurer(const TextMeasurer&) = delete;
    TextMeasurer& operator=(const TextMeasurer&) = delete;

    const Metrics& metrics(const FontSpec& font);
    double width(const FontSpec& font, const QString& text);

    // The text as printed lines: one per paragraph ('\n', "\r\n"; empty ones kept), each
    // broken at blanks so it fits `maxWidth` when wordWrap is on (a word longer than the
    // width is broken between characters). Blanks at a break are dropped.
    std::vector<QString> breakLines(const FontSpec& font, const QString& text, double maxWidth, bool wordWrap);

private:
    struct Entry;
    Entry& entry(const FontSpec& font);
    void wrapParagraph(Entry& e, const QString& paragraph, double maxWidth, std::vector<QString>& out);

    QImage m_device;
    std::vector<std::unique_ptr<Entry>> m_entries;
};

}  // namespace zorva::report
