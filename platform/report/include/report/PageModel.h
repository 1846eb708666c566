#pragma once

// The generated pages of a report: what every device (viewer, printer, PDF, archive) draws.
// All positions are in millimetres from the top-left corner of the sheet (margins included),
// all line weights in points. Text is already broken into lines and placed with the engine's
// measuring device (see TextMeasurer), so devices only draw and never measure.

#include "report/PageSetup.h"

#include <QFont>
#include <QImage>
#include <QRgb>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <variant>
#include <vector>

namespace zorva::report {

struct MmRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float right() const { return x + width; }
    float bottom() const { return y + height; }
    friend bool operator==(const MmRect&, const MmRect&) = default;
};

enum class Alignment : std::uint8_t { Left, Right, Center };

// One font of a document; text items refer to it by its index in Document::fonts().
struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// The font a device draws a FontSpec with: the same settings the engine measured it with
// (hinting off, outline glyphs), so glyph advances match the stored line widths.
QFont toQFont(const FontSpec& fontSpec);

// One line of a text item. The characters live in the page's text buffer.
struct TextLine {
    std::uint32_t offset = 0;  // into the page's characters
    std::uint32_t length = 0;  // in UTF-16 code units
    float x = 0;               // pen position where the line starts, mm on the page
    float baseline = 0;        // mm on the page
    float width = 0;           // advance width as measured by the engine, mm
};

// A text element. Devices fill the background (when not transparent), clip to box and draw
// each line with its font at (x, baseline).
struct TextItem {
    MmRect box;
    std::uint32_t firstLine = 0;  // index into Page::lines()
    std::uint32_t lineCount = 0;
    std::uint16_t font = 0;  // index into Document::fonts()
    Alignment alignment = Alignment::Left;
    QRgb color = 0xff000000;  // opaque black
    QRgb background = 0;      // alpha 0: transparent
};

// A straight line; its weight is centred on the segment.
struct LineItem {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    float weightPt = 0.75f;
    QRgb color = 0xff000000;

    friend bool operator==(const LineItem&, const LineItem&) = default;
};

// A rectangle: the fill first, then the border centred on the box's edges.
struct RectItem {
    MmRect box;
    QRgb fill = 0;             // alpha 0: no fill
    QRgb border = 0xff000000;  // alpha 0: no border
    float borderWeightPt = 0.75f;

    friend bool operator==(const RectItem&, const RectItem&) = default;
};

// A picture stretched to its box, aspect ratio not kept.
struct ImageItem {
    MmRect box;
    std::uint32_t image = 0;  // index into Document::images()

    friend bool operator==(const ImageItem&, const ImageItem&) = default;
};

// A box with a check mark when checked.
struct CheckBoxItem {
    MmRect box;
    bool checked = false;
    QRgb color = 0xff000000;

    friend bool operator==(const CheckBoxItem&, const CheckBoxItem&) = default;
};

// Items in drawing order: later items are drawn over earlier ones.
using DrawItem = std::variant<TextItem, LineItem, RectItem, ImageItem, CheckBoxItem>;

class Page;

// Where a device clips a text item, in mm on the page; nullopt: no clip needed. Lines that stick
// out of the box are clipped to it, except a number wider than its box: a figure losing digits
// would print a wrong value, so it is shown whole, overflowing on the side away from its
// alignment (the engine placed it so).
std::optional<MmRect> textClip(const Page& page, const TextItem& item);

class Page {
public:
    // A point in the page's building: what was added before it.
    struct Mark {
        std::size_t items = 0;
        std::size_t lines = 0;
        std::size_t chars = 0;
    };

    const std::vector<DrawItem>& items() const { return m_items; }
    const std::vector<TextLine>& lines() const { return m_lines; }
    std::span<const TextLine> lines(const TextItem& item) const;
    QStringView text(const TextLine& line) const;
    // The item's lines joined by '\n' (for searching and tests).
    QString text(const TextItem& item) const;

    // Building, used by the engine. addText copies the line texts into the page's buffer;
    // item.firstLine and item.lineCount are set here.
    void addText(TextItem item, std::span<const QString> lineTexts, std::span<const TextLine> lineGeometry);
    void addItem(const DrawItem& item);  // any item but text
    Mark mark() const { return {m_items.size(), m_lines.size(), static_cast<std::size_t>(m_chars.size())}; }
    // Moves what was added after `mark` to the end of `target`, `dy` mm lower (the engine
    // carries the last lines of a page over with the total that closes them).
    void moveItemsAfter(const Mark& mark, Page& target, float dy);
    void reserve(std::size_t items, std::size_t lines, std::size_t chars);
    void squeeze();

    // Memory held by this page, in bytes.
    std::size_t byteSize() const;

private:
    std::vector<DrawItem> m_items;
    std::vector<TextLine> m_lines;
    QString m_chars;
};

// A generated report. Pages are produced on demand by the engine and stay cached: a viewer can
// show page 1 while the rest is not generated yet. Page indexes are 0-based.
// Generation failures (a data error, a failing event handler) propagate as exceptions out of
// ensurePage/generateAll; the pages produced until then stay valid.
class Document {
public:
    // Produces at least one more page, or finishes the document; returns false once finished.
    using Producer = std::function<bool(Document&)>;

    Document(PageSetup setup, QString name);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const PageSetup& pageSetup() const { return m_setup; }
    const QString& name() const { return m_name; }
    const std::vector<FontSpec>& fonts() const { return m_fonts; }
    const std::vector<QImage>& images() const { return m_images; }

    bool isComplete() const { return m_complete; }
    // A generation failed: the pages so far stay readable, generating further rethrows.
    bool hasFailed() const { return m_failure != nullptr; }
    // Pages finished so far; the final count once isComplete().
    int availablePageCount() const { return m_finishedPages; }
    // Generates pages until page `index` exists or the report ends; returns whether it exists.
    bool ensurePage(int index);
    void generateAll();
    // The number of pages of the whole report (generates all of it).
    int pageCount();
    // firstKeptPage() <= index < availablePageCount(). References stay valid while the
    // document lives and the page is not released.
    const Page& page(int index) const { return m_pages.at(static_cast<std::size_t>(index - m_releasedPages)); }

    // Frees the finished pages before `index`, for a device that draws each page once as it is
    // generated (a file or a printer), so memory does not grow with the page count. Released
    // pages cannot be read again; the page count and numbering stay.
    void releasePagesBefore(int index);
    int firstKeptPage() const { return m_releasedPages; }

    // Memory held by the generated pages and tables, in bytes.
    std::size_t byteSize() const;

    // Engine side.
    void setProducer(Producer producer) { m_producer = std::move(producer); }
    Page& appendPage();
    Page& lastPage() { return m_pages.back(); }
    void finishPage();  // the last page is complete and becomes available
    std::uint16_t fontIndex(const FontSpec& fontSpec);
    std::uint32_t addImage(const QImage& image);  // equal images share one entry
    void markComplete();

private:
    void produce();

    PageSetup m_setup;
    QString m_name;
    std::vector<FontSpec> m_fonts;
    std::vector<QImage> m_images;
    std::unordered_multimap<std::size_t, std::uint32_t> m_imageIndex;  // content hash -> image
    std::deque<Page> m_pages;                                          // deque: references survive appends
    std::size_t m_finishedBytes = 0;
    int m_finishedPages = 0;
    int m_releasedPages = 0;  // m_pages starts at this page
    Producer m_producer;
    std::exception_ptr m_failure;
    bool m_complete = false;
};

}  // namespace zorva::report
