#include "CairoPdfWriter.h"

#include "PageLayouts.h"
#include "RepeatedItems.h"
#include "report/DeviceError.h"
#include "report/PageRenderer.h"

#include "core/ScopeGuard.h"

#include <QIODevice>
#include <QImage>

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zorva::report {

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;
// The resolution the engine measures texts at (see TextMeasurer). Qt sizes a font there in
// whole dots, so a glyph is that much larger than its point size says; the PDF sets it so too.
constexpr double kMeasuringDpi = 1200.0;

double measuredSizeMm(double pointSize)
{
    return std::round(pointSize * kMeasuringDpi / 72.0) * (25.4 / kMeasuringDpi);
}

void setColor(cairo_t* cr, QRgb rgba)
{
    cairo_set_source_rgba(cr, qRed(rgba) / 255.0, qGreen(rgba) / 255.0, qBlue(rgba) / 255.0, qAlpha(rgba) / 255.0);
}

bool visible(QRgb rgba)
{
    return qAlpha(rgba) != 0;
}

void rectangle(cairo_t* cr, const MmRect& box)
{
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
}

// One FreeType library for the process: cairo may keep a face in its caches after our
// writer is gone. Released when the program ends or the module that holds this code is
// unloaded: cairo's caches are emptied first (which hands our faces back to FreeType), so
// a host that loads and unloads the module does not lose memory each time.
class FreeTypeLibrary {
public:
    FreeTypeLibrary()
    {
        if (FT_Init_FreeType(&m_library) != 0)
            throw DeviceError(QStringLiteral("Não foi possível iniciar a biblioteca de fontes (FreeType)."));
    }
    ~FreeTypeLibrary()
    {
        cairo_debug_reset_static_data();
        FT_Done_FreeType(m_library);
    }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

    FT_Library get() const { return m_library; }

private:
    FT_Library m_library = nullptr;
};

FT_Library freeType()
{
    static FreeTypeLibrary library;
    return library.get();
}

// The font file fontconfig picks for the families, weight and slant Qt draws the font with.
std::pair<QByteArray, int> fontFile(const FontSpec& fontSpec)
{
    FcPattern* pattern = FcPatternCreate();
    for (const QString& family : PageRenderer::deviceFont(fontSpec).families())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, fontSpec.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, fontSpec.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* file = nullptr;
    int index = 0;
    std::pair<QByteArray, int> found;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        found = {QByteArray(reinterpret_cast<const char*>(file)), index};
    }
    if (match)
        FcPatternDestroy(match);
    if (found.first.isEmpty())
        throw DeviceError(QStringLiteral("A fonte \"%1\" não foi encontrada.").arg(fontSpec.family));
    return found;
}

void doneFace(void* face)
{
    FT_Done_Face(static_cast<FT_Face>(face));
}

const cairo_user_data_key_t kFaceKey{};

// One font of the document at its size: glyph indices and unhinted advances of the characters
// seen so far are kept, since reports repeat the same few characters on every page.
class Font {
public:
    // `face` is the cairo face of `ftFace`; the font holds a reference while it lives.
    Font(const FontSpec& fontSpec, FT_Face ftFace, cairo_font_face_t* face)
        : m_sizeMm(measuredSizeMm(fontSpec.pointSize)), m_face(ftFace)
    {
        cairo_matrix_t size;
        cairo_matrix_init_scale(&size, m_sizeMm, m_sizeMm);
        cairo_matrix_t identity;
        cairo_matrix_init_identity(&identity);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        m_scaled = cairo_scaled_font_create(face, &size, &identity, options);
        cairo_font_options_destroy(options);
        m_unitsToMm = m_sizeMm / m_face->units_per_EM;
        m_kerning = FT_HAS_KERNING(m_face);
    }
    ~Font() { cairo_scaled_font_destroy(m_scaled); }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    cairo_scaled_font_t* scaled() const { return m_scaled; }

    struct Glyph {
        unsigned long index = 0;
        double advance = 0;  // mm
    };

    const Glyph& glyph(char32_t character)
    {
        auto it = m_glyphs.find(character);
        if (it == m_glyphs.end()) {
            Glyph g;
            g.index = FT_Get_Char_Index(m_face, character);
            FT_Fixed advance = 0;
            if (FT_Get_Advance(m_face, static_cast<FT_UInt>(g.index), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING,
                               &advance) == 0)
                g.advance = static_cast<double>(advance) * m_unitsToMm;
            it = m_glyphs.emplace(character, g).first;
        }
        return it->second;
    }

    double kerning(unsigned long left, unsigned long right) const
    {
        if (!m_kerning || left == 0 || right == 0)
            return 0;
        FT_Vector delta{};
        FT_Get_Kerning(m_face, static_cast<FT_UInt>(left), static_cast<FT_UInt>(right), FT_KERNING_UNSCALED, &delta);
        return static_cast<double>(delta.x) * m_unitsToMm;
    }

private:
    double m_sizeMm;
    double m_unitsToMm = 0;
    bool m_kerning = false;
    FT_Face m_face = nullptr;  // owned by the cairo face the scaled font holds
    cairo_scaled_font_t* m_scaled = nullptr;
    std::unordered_map<char32_t, Glyph> m_glyphs;
};

// Appends `c` encoded as UTF-8; returns its length in bytes.
int appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
        return 2;
    }
    if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
        return 3;
    }
    out += static_cast<char>(0xf0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
    return 4;
}

cairo_status_t writeTo(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<QIODevice*>(closure);
    return out->write(reinterpret_cast<const char*>(data), length) == static_cast<qint64>(length)
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

class CairoPdfWriter::Impl {
public:
    Impl(const Document& document, QIODevice& out, const QString& title, const QString& creator)
        : m_document(document), m_out(out)
    {
        const QSizeF sheet = sheetLayout(document.pageSetup()).fullRectPoints().size();
        m_sheet = sheet;
        m_surface = cairo_pdf_surface_create_for_stream(writeTo, &m_out, sheet.width(), sheet.height());
        cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_TITLE, title.toUtf8().constData());
        cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_CREATOR, creator.toUtf8().constData());
        m_cr = cairo_create(m_surface);
        check();
    }

    ~Impl()
    {
        if (m_repeatedSurface)
            cairo_surface_destroy(m_repeatedSurface);
        for (auto& [index, picture] : m_pictures)
            cairo_surface_destroy(picture.surface);
        m_fonts.clear();
        for (auto& [file, face] : m_faces)
            cairo_font_face_destroy(face.cairo);
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }

    void addPage(const Page& page)
    {
        const std::size_t repeated = m_repeated.match(page);
        if (repeated > 0) {
            cairo_set_source_surface(m_cr, repeatedItems(repeated), 0, 0);
            cairo_paint(m_cr);
        }
        cairo_save(m_cr);
        cairo_scale(m_cr, 1 / kMmPerPoint, 1 / kMmPerPoint);
        drawItems(page, repeated, page.items().size());
        cairo_restore(m_cr);
        cairo_show_page(m_cr);
        check();
    }

    void finish()
    {
        cairo_surface_finish(m_surface);
        check();
    }

private:
    void drawItems(const Page& page, std::size_t from, std::size_t to)
    {
        for (std::size_t i = from; i < to; ++i)
            std::visit([&](const auto& item) { draw(page, item); }, page.items()[i]);
    }

    // The items every page starts with, drawn once into a recording surface: cairo writes it
    // into the file as one form object that each page paints, instead of its content again.
    cairo_surface_t* repeatedItems(std::size_t count)
    {
        if (m_repeatedSurface && m_repeatedCount == count)
            return m_repeatedSurface;
        if (m_repeatedSurface)
            cairo_surface_destroy(std::exchange(m_repeatedSurface, nullptr));
        const cairo_rectangle_t extents{0, 0, m_sheet.width(), m_sheet.height()};
        cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
        cairo_t* pageContext = m_cr;
        m_cr = cairo_create(recording);
        const core::ScopeGuard back([&] {
            cairo_destroy(m_cr);
            m_cr = pageContext;
        });
        cairo_scale(m_cr, 1 / kMmPerPoint, 1 / kMmPerPoint);
        try {
            drawItems(m_repeated.reference(), 0, count);
            check();
        } catch (...) {
            cairo_surface_destroy(recording);
            throw;
        }
        m_repeatedSurface = recording;
        m_repeatedCount = count;
        return m_repeatedSurface;
    }

    struct Picture {
        QImage image;  // the pixels the surface points at
        cairo_surface_t* surface = nullptr;
    };

    void check() const
    {
        cairo_status_t status = cairo_status(m_cr);
        if (status == CAIRO_STATUS_SUCCESS)
            status = cairo_surface_status(m_surface);
        if (status != CAIRO_STATUS_SUCCESS)
            throw DeviceError(
                QStringLiteral("Falha ao gravar o PDF: %1.").arg(QString::fromUtf8(cairo_status_to_string(status))));
    }

    Font& font(std::uint16_t index)
    {
        auto it = m_fonts.find(index);
        if (it == m_fonts.end()) {
            const std::vector<FontSpec>& specs = m_document.fonts();
            const FontSpec fontSpec = index < specs.size() ? specs[index] : FontSpec{};
            const Face& face = faceOf(fontFile(fontSpec));
            it = m_fonts.try_emplace(index, fontSpec, face.ft, face.cairo).first;
        }
        return it->second;
    }

    struct Face {
        FT_Face ft = nullptr;
        cairo_font_face_t* cairo = nullptr;  // owns ft
    };

    // One face per font file, whatever the sizes: the PDF then holds one subset per file.
    const Face& faceOf(const std::pair<QByteArray, int>& file)
    {
        auto it = m_faces.find(file);
        if (it != m_faces.end())
            return it->second;
        Face face;
        if (FT_New_Face(freeType(), file.first.constData(), file.second, &face.ft) != 0)
            throw DeviceError(QStringLiteral("A fonte \"%1\" não pôde ser lida.").arg(QString::fromUtf8(file.first)));
        face.cairo = cairo_ft_font_face_create_for_ft_face(face.ft, 0);
        cairo_font_face_set_user_data(face.cairo, &kFaceKey, face.ft, doneFace);
        return m_faces.emplace(file, face).first->second;
    }

    void draw(const Page& page, const TextItem& text)
    {
        if (visible(text.background)) {
            setColor(m_cr, text.background);
            rectangle(m_cr, text.box);
            cairo_fill(m_cr);
        }
        const std::span<const TextLine> lines = page.lines(text);
        if (lines.empty())
            return;
        const std::optional<MmRect> clip = textClip(page, text);
        if (clip) {
            cairo_save(m_cr);
            rectangle(m_cr, *clip);
            cairo_clip(m_cr);
        }
        Font& f = font(text.font);
        cairo_set_scaled_font(m_cr, f.scaled());
        setColor(m_cr, text.color);
        for (const TextLine& line : lines)
            drawLine(f, page.text(line), line.x, line.baseline);
        if (clip)
            cairo_restore(m_cr);
    }

    // The glyphs go with their characters (one cluster each), so the text is extracted exactly.
    void drawLine(Font& f, QStringView text, double x, double baseline)
    {
        m_glyphs.clear();
        m_clusters.clear();
        m_utf8.clear();
        unsigned long previous = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text[i].unicode();
            // Both halves read before the index moves: the order in which arguments are
            // evaluated is unspecified, and (low, low) made no character at all.
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            } else if (text[i].isSurrogate()) {
                c = QChar::ReplacementCharacter;  // half a pair is no character; cairo takes UTF-8 only
            }
            const Font::Glyph& g = f.glyph(c);
            x += f.kerning(previous, g.index);
            m_glyphs.push_back(cairo_glyph_t{g.index, x, baseline});
            x += g.advance;
            previous = g.index;
            m_clusters.push_back(cairo_text_cluster_t{appendUtf8(m_utf8, c), 1});
        }
        if (m_glyphs.empty())
            return;
        cairo_show_text_glyphs(m_cr, m_utf8.data(), static_cast<int>(m_utf8.size()), m_glyphs.data(),
                               static_cast<int>(m_glyphs.size()), m_clusters.data(),
                               static_cast<int>(m_clusters.size()), cairo_text_cluster_flags_t(0));
    }

    void stroke(QRgb color, double weightPt)
    {
        setColor(m_cr, color);
        cairo_set_line_width(m_cr, std::max(0.0, weightPt * kMmPerPoint));
        cairo_stroke(m_cr);
    }

    void draw(const Page&, const LineItem& line)
    {
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER);
        cairo_move_to(m_cr, line.x1, line.y1);
        cairo_line_to(m_cr, line.x2, line.y2);
        stroke(line.color, line.weightPt);
    }

    void draw(const Page&, const RectItem& rect)
    {
        if (visible(rect.fill)) {
            setColor(m_cr, rect.fill);
            rectangle(m_cr, rect.box);
            cairo_fill(m_cr);
        }
        if (visible(rect.border)) {
            cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER);
            rectangle(m_cr, rect.box);
            stroke(rect.border, rect.borderWeightPt);
        }
    }

    void draw(const Page&, const ImageItem& item)
    {
        cairo_surface_t* surface = picture(item.image);
        if (!surface)
            return;
        const int width = cairo_image_surface_get_width(surface);
        const int height = cairo_image_surface_get_height(surface);
        cairo_save(m_cr);
        cairo_translate(m_cr, item.box.x, item.box.y);
        cairo_scale(m_cr, item.box.width / width, item.box.height / height);
        cairo_set_source_surface(m_cr, surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_GOOD);
        cairo_paint(m_cr);
        cairo_restore(m_cr);
    }

    // One surface per picture of the document, so a logo on every page is stored once.
    cairo_surface_t* picture(std::uint32_t index)
    {
        auto it = m_pictures.find(index);
        if (it != m_pictures.end())
            return it->second.surface;
        const std::vector<QImage>& images = m_document.images();
        if (index >= images.size() || images[index].isNull())
            return nullptr;
        Picture p;
        // Qt's premultiplied ARGB32 is cairo's ARGB32 in native byte order.
        p.image = images[index].convertToFormat(QImage::Format_ARGB32_Premultiplied);
        p.surface = cairo_image_surface_create_for_data(p.image.bits(), CAIRO_FORMAT_ARGB32, p.image.width(),
                                                        p.image.height(), static_cast<int>(p.image.bytesPerLine()));
        return m_pictures.emplace(index, std::move(p)).first->second.surface;
    }

    void draw(const Page&, const CheckBoxItem& check)
    {
        const MmRect& box = check.box;
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER);
        rectangle(m_cr, box);
        stroke(check.color, 0.75);
        if (!check.checked)
            return;
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
        cairo_move_to(m_cr, box.x + box.width * 0.2, box.y + box.height * 0.55);
        cairo_line_to(m_cr, box.x + box.width * 0.42, box.y + box.height * 0.78);
        cairo_line_to(m_cr, box.x + box.width * 0.8, box.y + box.height * 0.22);
        setColor(m_cr, check.color);
        cairo_set_line_width(m_cr, std::min(box.width, box.height) * 0.12);
        cairo_stroke(m_cr);
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT);
    }

    const Document& m_document;
    QIODevice& m_out;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    std::map<std::pair<QByteArray, int>, Face> m_faces;
    std::map<std::uint16_t, Font> m_fonts;
    std::map<std::uint32_t, Picture> m_pictures;
    std::vector<cairo_glyph_t> m_glyphs;
    std::vector<cairo_text_cluster_t> m_clusters;
    std::string m_utf8;
    QSizeF m_sheet;  // points
    RepeatedItems m_repeated;
    cairo_surface_t* m_repeatedSurface = nullptr;  // draws the first m_repeatedCount items
    std::size_t m_repeatedCount = 0;
};

CairoPdfWriter::CairoPdfWriter(const Document& document, QIODevice& out, const QString& title, const QString& creator)
    : m_impl(std::make_unique<Impl>(document, out, title, creator))
{}

CairoPdfWriter::~CairoPdfWriter() = default;

void CairoPdfWriter::addPage(const Page& page)
{
    m_impl->addPage(page);
}

void CairoPdfWriter::finish()
{
    m_impl->finish();
}

}  // namespace zorva::report
