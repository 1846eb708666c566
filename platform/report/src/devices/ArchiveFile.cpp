#include "report/ArchiveFile.h"

#include "WriteError.h"
#include "report/DeviceError.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <vector>

namespace zorva::report {

namespace {

constexpr quint32 kMagic = 0x5a524146;  // "ZRAF"
constexpr quint16 kVersion = 1;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;
// Bigger than any real report; a damaged size field must not make us allocate gigabytes.
constexpr quint32 kMaxBodyBytes = 512u * 1024u * 1024u;
constexpr int kCompressionLevel = 6;
// A document read back holds about as much memory as its body (an item takes a little more
// in memory than in the file, an empty page much more; pictures are left out, Qt caps each).
// Beyond this many times the body, the file is not one we wrote: a small archive of
// millions of empty pages must not make us allocate gigabytes.
constexpr std::size_t kMemoryPerBodyByte = 4;
constexpr std::size_t kMemorySlack = 64 * 1024;

// The fewest bytes each kind of entry takes in the body, to check a count before reading.
constexpr std::size_t kMinFontBytes = 4 + 8 + 1 + 1;  // family (length), size, bold, italic
constexpr std::size_t kMinImageBytes = 4;             // length of the PNG data
constexpr std::size_t kMinPageBytes = 4;              // its item count
constexpr std::size_t kMinItemBytes = 1 + 4 * 4 + 4;  // tag, box, the smallest payload (a picture)
constexpr std::size_t kMinLineBytes = 3 * 4 + 4;      // x, baseline, width, text (length)

enum class ItemTag : quint8 { Text = 1, Line, Rect, Image, CheckBox };

QString fileLabel(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

[[noreturn]] void throwDamaged(const QString& fileName)
{
    throw DeviceError(QStringLiteral("O arquivo de relatório \"%1\" está danificado.").arg(fileLabel(fileName)));
}

// Page setups and font sizes are doubles; the stream writes every floating-point value at
// one precision (single, for the page items), so doubles travel as their bits.
void writeReal(QDataStream& out, double value)
{
    out << std::bit_cast<quint64>(value);
}

// Everything read from the file goes through here; the first problem ends the reading.
class Reader {
public:
    Reader(QDataStream& in, const QString& fileName)
        : m_in(in),
          m_fileName(fileName),
          m_memoryLeft(std::size_t(in.device()->size()) * kMemoryPerBodyByte + kMemorySlack)
    {}

    [[noreturn]] void damaged() const { throwDamaged(m_fileName); }

    void check() const
    {
        if (m_in.status() != QDataStream::Ok)
            damaged();
    }

    template <typename T>
    T read()
    {
        T value{};
        m_in >> value;
        check();
        return value;
    }

    float coordinate()
    {
        const float value = read<float>();
        if (!std::isfinite(value))
            damaged();
        return value;
    }

    double real()
    {
        const double value = std::bit_cast<double>(read<quint64>());
        if (!std::isfinite(value))
            damaged();
        return value;
    }

    // Reads a count of entries that take at least `minBytes` each in the body and `memory`
    // each once read. A count the rest of the body cannot hold, or that would take more
    // memory than the file can account for, is damage, found before anything is allocated.
    quint32 count(std::size_t minBytes, std::size_t memory)
    {
        const quint32 n = read<quint32>();
        const auto left = std::size_t(m_in.device()->bytesAvailable());
        if (n > left / minBytes)
            damaged();
        take(std::size_t(n) * memory);
        return n;
    }

    // Accounts for memory the document takes for what was read.
    void take(std::size_t bytes)
    {
        if (bytes > m_memoryLeft)
            damaged();
        m_memoryLeft -= bytes;
    }

    MmRect box()
    {
        MmRect r;
        r.x = coordinate();
        r.y = coordinate();
        r.width = coordinate();
        r.height = coordinate();
        return r;
    }

private:
    QDataStream& m_in;
    const QString& m_fileName;
    std::size_t m_memoryLeft;
};

void writeBox(QDataStream& out, const MmRect& box)
{
    out << box.x << box.y << box.width << box.height;
}

void writeItem(QDataStream& out, const Page& page, const DrawItem& drawItem)
{
    if (const auto* text = std::get_if<TextItem>(&drawItem)) {
        out << quint8(ItemTag::Text);
        writeBox(out, text->box);
        out << quint16(text->font) << quint8(text->alignment) << quint32(text->color) << quint32(text->background);
        const std::span<const TextLine> lines = page.lines(*text);
        out << quint32(lines.size());
        for (const TextLine& line : lines)
            out << line.x << line.baseline << line.width << page.text(line).toString();
    } else if (const auto* line = std::get_if<LineItem>(&drawItem)) {
        out << quint8(ItemTag::Line) << line->x1 << line->y1 << line->x2 << line->y2 << line->weightPt
            << quint32(line->color);
    } else if (const auto* rect = std::get_if<RectItem>(&drawItem)) {
        out << quint8(ItemTag::Rect);
        writeBox(out, rect->box);
        out << quint32(rect->fill) << quint32(rect->border) << rect->borderWeightPt;
    } else if (const auto* image = std::get_if<ImageItem>(&drawItem)) {
        out << quint8(ItemTag::Image);
        writeBox(out, image->box);
        out << quint32(image->image);
    } else if (const auto* check = std::get_if<CheckBoxItem>(&drawItem)) {
        out << quint8(ItemTag::CheckBox);
        writeBox(out, check->box);
        out << check->checked << quint32(check->color);
    }
}

QByteArray encodeBody(const Document& document)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);

    const PageSetup& setup = document.pageSetup();
    out << document.name() << quint8(setup.paper) << quint8(setup.orientation);
    for (double value : {setup.customWidthMm, setup.customHeightMm, setup.marginLeftMm, setup.marginTopMm,
                         setup.marginRightMm, setup.marginBottomMm})
        writeReal(out, value);

    out << quint32(document.fonts().size());
    for (const FontSpec& font : document.fonts()) {
        out << font.family;
        writeReal(out, font.pointSize);
        out << font.bold << font.italic;
    }

    out << quint32(document.images().size());
    for (const QImage& image : document.images()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        out << png;
    }

    out << quint32(document.availablePageCount());
    for (int i = 0; i < document.availablePageCount(); ++i) {
        const Page& page = document.page(i);
        out << quint32(page.items().size());
        for (const DrawItem& item : page.items())
            writeItem(out, page, item);
    }
    return body;
}

void readPage(Reader& reader, Document& document, const std::vector<std::uint16_t>& fonts,
              const std::vector<std::uint32_t>& images)
{
    Page& page = document.appendPage();
    const quint32 itemCount = reader.count(kMinItemBytes, sizeof(DrawItem));
    for (quint32 i = 0; i < itemCount; ++i) {
        switch (ItemTag(reader.read<quint8>())) {
        case ItemTag::Text: {
            TextItem item;
            item.box = reader.box();
            const quint16 font = reader.read<quint16>();
            const quint8 alignment = reader.read<quint8>();
            if (font >= fonts.size() || alignment > quint8(Alignment::Center))
                reader.damaged();
            item.font = fonts[font];
            item.alignment = Alignment(alignment);
            item.color = reader.read<quint32>();
            item.background = reader.read<quint32>();
            const quint32 lineCount = reader.count(kMinLineBytes, sizeof(TextLine));
            std::vector<QString> texts;
            std::vector<TextLine> geometry;
            for (quint32 l = 0; l < lineCount; ++l) {
                TextLine line;
                line.x = reader.coordinate();
                line.baseline = reader.coordinate();
                line.width = reader.coordinate();
                texts.push_back(reader.read<QString>());
                reader.take(std::size_t(texts.back().size()) * sizeof(QChar));
                geometry.push_back(line);
            }
            page.addText(item, texts, geometry);
            break;
        }
        case ItemTag::Line: {
            LineItem item;
            item.x1 = reader.coordinate();
            item.y1 = reader.coordinate();
            item.x2 = reader.coordinate();
            item.y2 = reader.coordinate();
            item.weightPt = reader.coordinate();
            item.color = reader.read<quint32>();
            page.addItem(item);
            break;
        }
        case ItemTag::Rect: {
            RectItem item;
            item.box = reader.box();
            item.fill = reader.read<quint32>();
            item.border = reader.read<quint32>();
            item.borderWeightPt = reader.coordinate();
            page.addItem(item);
            break;
        }
        case ItemTag::Image: {
            ImageItem item;
            item.box = reader.box();
            const quint32 image = reader.read<quint32>();
            if (image >= images.size())
                reader.damaged();
            item.image = images[image];
            page.addItem(item);
            break;
        }
        case ItemTag::CheckBox: {
            CheckBoxItem item;
            item.box = reader.box();
            item.checked = reader.read<bool>();
            item.color = reader.read<quint32>();
            page.addItem(item);
            break;
        }
        default:
            reader.damaged();
        }
    }
    document.finishPage();
}

std::unique_ptr<Document> decodeBody(const QByteArray& body, const QString& fileName)
{
    QDataStream in(body);
    in.setVersion(kStreamVersion);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    Reader reader(in, fileName);

    const QString name = reader.read<QString>();
    PageSetup setup;
    const quint8 paper = reader.read<quint8>();
    const quint8 orientation = reader.read<quint8>();
    if (paper > quint8(PaperSize::Custom) || orientation > quint8(Orientation::Landscape))
        reader.damaged();
    setup.paper = PaperSize(paper);
    setup.orientation = Orientation(orientation);
    setup.customWidthMm = reader.real();
    setup.customHeightMm = reader.real();
    setup.marginLeftMm = reader.real();
    setup.marginTopMm = reader.real();
    setup.marginRightMm = reader.real();
    setup.marginBottomMm = reader.real();
    if (setup.pageWidthMm() <= 0 || setup.pageHeightMm() <= 0)
        reader.damaged();

    auto document = std::make_unique<Document>(setup, name);

    // Indexes as stored -> indexes in the new document (which merges equal entries).
    std::vector<std::uint16_t> fonts;
    const quint32 fontCount = reader.count(kMinFontBytes, sizeof(FontSpec));
    for (quint32 i = 0; i < fontCount; ++i) {
        FontSpec font;
        font.family = reader.read<QString>();
        font.pointSize = reader.real();
        font.bold = reader.read<bool>();
        font.italic = reader.read<bool>();
        if (font.pointSize <= 0 || fonts.size() >= 0xffff)
            reader.damaged();
        fonts.push_back(document->fontIndex(font));
    }

    std::vector<std::uint32_t> images;
    const quint32 imageCount = reader.count(kMinImageBytes, sizeof(QImage));
    for (quint32 i = 0; i < imageCount; ++i) {
        const QImage image = QImage::fromData(reader.read<QByteArray>(), "PNG");
        if (image.isNull())
            reader.damaged();
        images.push_back(document->addImage(image));
    }

    const quint32 pageCount = reader.count(kMinPageBytes, sizeof(Page));
    for (quint32 i = 0; i < pageCount; ++i)
        readPage(reader, *document, fonts, images);
    if (!in.atEnd())
        reader.damaged();
    document->markComplete();
    return document;
}

}  // namespace

void ArchiveFile::save(Document& document, const QString& fileName)
{
    document.generateAll();
    const QByteArray body = qCompress(encodeBody(document), kCompressionLevel);

    core::SafeOutputFile file = openOutputFile(fileName);
    QDataStream out(&file.device());
    out.setVersion(kStreamVersion);
    out << kMagic << kVersion << body;
    commitOutputFile(file, fileName);
}

std::unique_ptr<Document> ArchiveFile::load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw DeviceError(
            QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(fileLabel(fileName), file.errorString()));
    }
    QDataStream in(&file);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != kMagic || version == 0)
        throw DeviceError(QStringLiteral("O arquivo \"%1\" não é um arquivo de relatório.").arg(fileLabel(fileName)));
    if (version > kVersion) {
        throw DeviceError(
            QStringLiteral("O arquivo de relatório \"%1\" foi gravado por uma versão mais nova do sistema.")
                .arg(fileLabel(fileName)));
    }

    QByteArray compressed;
    in >> compressed;
    if (in.status() != QDataStream::Ok || !in.atEnd())
        throwDamaged(fileName);
    // qCompress puts the uncompressed size first, big-endian.
    if (compressed.size() < 4 || qFromBigEndian<quint32>(compressed.constData()) > kMaxBodyBytes)
        throwDamaged(fileName);
    const QByteArray body = qUncompress(compressed);
    if (body.isEmpty())
        throwDamaged(fileName);
    return decodeBody(body, fileName);
}

QString ArchiveFile::defaultFileName()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("ReportArchive.raf"));
}

}  // namespace zorva::report
