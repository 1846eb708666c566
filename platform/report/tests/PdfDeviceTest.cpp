/*
 * Checks PdfDevice's PDF export by reading the written files back through the test helpers: page
 * count, title, page size, extracted text, object layout, page order, failure handling and
 * streaming. Most tests get a Document from testing::sampleDocument or build one by hand with
 * appendPage, addText, finishPage and markComplete, then write it. Several tests write the same
 * document with each engine in kEngines and compare what the two files hold. Each test writes into
 * its own temporary directory, made in SetUp, so file names can repeat across tests.
 */
#include "DeviceFixture.h"

#include "report/DeviceError.h"
#include "report/PdfDevice.h"

#include <testing/FileSizeLimit.h>
#include <testing/Pdf.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace zorva::report {
namespace {

using zorva::test::pdfInfo;
using zorva::test::pdfPages;

// The cross-engine tests loop over both engines and store results at index engine ==
// PdfEngine::Qt, so Cairo's land at 0 and Qt's at 1.
constexpr PdfEngine kEngines[] = {PdfEngine::Cairo, PdfEngine::Qt};
// Tolerance for word positions: 0.1 mm is 0.1 × 72 / 25.4 ≈ 0.283 pt.
constexpr double kTenthOfMmInPoints = 0.1 * 72 / 25.4;

const char* engineName(PdfEngine engine)
{
    // Used both for trace labels and for per-engine file names, such as cairo.pdf and Qt.pdf.
    return engine == PdfEngine::Cairo ? "cairo" : "Qt";
}

PdfOptions withEngine(PdfEngine engine)
{
    PdfOptions options;
    options.engine = engine;
    return options;
}

// Trims and collapses runs of whitespace, so line breaks the extractor puts inside a long text do
// not defeat the contains check.
QString squeezed(const QString& text)
{
    return text.simplified();
}

class PdfDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object must exist before any painting or image work. The directory
        // assertion stops the test if no temporary folder could be made.
        testing::ensureApplication();
        ASSERT_TRUE(m_dir.isValid());
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(PdfDeviceTest, EveryPageOfTheModelIsInThePdfWithExtractableText)
{
    auto document = testing::sampleDocument(3);
    const QString file = path(QStringLiteral("out.pdf"));
    PdfDevice::write(*document, file);

    // The file must report three pages, the document title, and A4 landscape, which is 842 × 595
    // points.
    EXPECT_EQ(pdfInfo(file, QStringLiteral("Pages")), QStringLiteral("3"));
    EXPECT_EQ(pdfInfo(file, QStringLiteral("Title")), QStringLiteral("Report"));
    const QString pageSize = pdfInfo(file, QStringLiteral("Page size"));
    EXPECT_EQ(pageSize, QStringLiteral("842 x 595 pts (A4)")) << "A4 landscape expected";

    const QStringList pages = pdfPages(file);
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < document->availablePageCount(); ++i) {
        const QString pageText = squeezed(pages[i]);
        for (const DrawItem& item : document->page(i).items()) {
            // Only text items are compared. Images and lines in the same item list are skipped.
            if (const auto* text = std::get_if<TextItem>(&item)) {
                EXPECT_TRUE(pageText.contains(squeezed(document->page(i).text(*text))))
                    << "page " << i + 1 << " lacks " << document->page(i).text(*text).toStdString();
            }
        }
    }
    // Checks that accented characters survive writing and extraction.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Relatório de teste - página 1"))) << "accents lost";
}

TEST_F(PdfDeviceTest, PageObjectsArePackedIntoCompressedObjectStreams)
{
    auto document = testing::sampleDocument(3);
    const QString file = path(QStringLiteral("packed.pdf"));
    PdfDevice::write(*document, file);

    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The raw bytes are searched. The page dictionaries must sit inside compressed object streams,
    // so the literal "/Type /Page" never appears, and the cross-reference must itself be a stream.
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.contains("/ObjStm"));
    EXPECT_TRUE(bytes.contains("/Type /XRef")) << "a compressed cross-reference stream";
    EXPECT_FALSE(bytes.contains("/Type /Page")) << "page dictionaries left in the clear";
    // The pages must still be readable through the packing.
    EXPECT_EQ(pdfInfo(file, QStringLiteral("Pages")), QStringLiteral("3"));
}

TEST_F(PdfDeviceTest, ChosenPagesAreWrittenInTheGivenOrder)
{
    auto document = testing::sampleDocument(3);
    const QString file = path(QStringLiteral("some.pdf"));
    // Indices are 0-based and may repeat: {2, 0, 0} gives the third page and then the first page
    // twice.
    PdfDevice::writePages(*document, file, {2, 0, 0});

    const QStringList pages = pdfPages(file);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(testing::rowText(3, 1)));
    EXPECT_TRUE(pages[1].contains(testing::rowText(1, 1)));
    EXPECT_TRUE(pages[2].contains(testing::rowText(1, 1)));
    // Index 3 is past the last of three pages, so it is refused.
    EXPECT_THROW(PdfDevice::writePages(*document, file, {3}), DeviceError);
}

TEST_F(PdfDeviceTest, FailedGenerationLeavesTheExistingFileUntouched)
{
    const QString file = path(QStringLiteral("kept.pdf"));
    {
        QFile existing(file);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("previous export");
    }
    // Streaming has written two pages when the third fails.
    for (auto write : {&PdfDevice::write, &PdfDevice::stream}) {
        auto document = testing::sampleDocument(5, 2);
        // The options are passed explicitly because a call through a member-function pointer uses
        // no default arguments.
        EXPECT_THROW(write(*document, file, PdfOptions{}), std::runtime_error);

        QFile existing(file);
        ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
        // The earlier content must be unchanged, byte for byte, after either failure.
        EXPECT_EQ(existing.readAll(), QByteArray("previous export"));
    }
}

TEST_F(PdfDeviceTest, StreamingWritesEveryPageAndKeepsNoneOfThem)
{
    auto document = testing::sampleDocument(4);
    const QString file = path(QStringLiteral("streamed.pdf"));
    PdfDevice::stream(*document, file);

    const QStringList pages = pdfPages(file);
    ASSERT_EQ(pages.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(pages[i].contains(testing::rowText(i + 1, 1))) << "page " << i + 1;
    // Streaming hands each page over once it is drawn. The document ends complete with four pages
    // counted, but firstKeptPage is 4, so no page is kept and asking for page 0 throws.
    EXPECT_TRUE(document->isComplete());
    EXPECT_EQ(document->availablePageCount(), 4);
    EXPECT_EQ(document->firstKeptPage(), 4);
    EXPECT_THROW(document->page(0), std::out_of_range);
    // The byte size must drop as pages are released. 2000 is the bound.
    EXPECT_LT(document->byteSize(), 2000u) << "released pages still counted";
}

TEST_F(PdfDeviceTest, BothEnginesSetKernedAndStyledTextAtTheSamePlaces)
{
    // Pairs that kern (AV, To, Wa, Yo) move every glyph after them; sizes and styles use
    // different font files and scales.
    Document document(PageSetup{}, QStringLiteral("Kerning"));
    Page& page = document.appendPage();
    const QString text = QStringLiteral("AVATAR To Wa Yo fiscal Ação 1.234,50");
    float top = 10;
    for (const FontSpec& font :
         {FontSpec{QStringLiteral("Arial"), 8, false, false}, FontSpec{QStringLiteral("Arial"), 16, true, false},
          FontSpec{QStringLiteral("Arial"), 11, false, true}}) {
        testing::addText(document, page, text, {10, top, 180, 10}, Alignment::Left, font);
        testing::addText(document, page, text, {10, top + 10, 180, 10}, Alignment::Right, font);
        top += 20;
    }
    document.finishPage();
    document.markComplete();

    // Index 0 holds Cairo's words, index 1 Qt's.
    std::vector<zorva::test::PdfWord> words[2];
    for (PdfEngine engine : kEngines) {
        const QString file = path(QStringLiteral("%1.pdf").arg(engineName(engine)));
        PdfDevice::write(document, file, withEngine(engine));
        words[engine == PdfEngine::Qt] = zorva::test::pdfWords(file);
    }
    // Three fonts times two alignments make six lines, each with the seven words of the text: 6 ×
    // 7 = 42.
    ASSERT_EQ(words[1].size(), 6u * 7u);
    // An empty result means every word in Cairo's file lies within 0.1 mm of the same word in
    // Qt's.
    EXPECT_EQ(zorva::test::wordDifference(words[1], words[0], kTenthOfMmInPoints), QString());
}

// What every page starts with (a header) is written once and painted on each page; the
// texts stay where the Qt engine, which draws every page in full, puts them. A page that
// starts otherwise (the first, with the report's title above the header; the fourth) is drawn
// in full; what the first pages share beyond the header does not stop the last page from
// sharing the header.
TEST_F(PdfDeviceTest, ItemsEveryPageStartsWithAreWrittenOnceInTheirPlace)
{
    Document document(PageSetup{}, QStringLiteral("Header"));
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const int kPages = 5;
    for (int number = 1; number <= kPages; ++number) {
        Page& page = document.appendPage();
        if (number == 1)
            testing::addText(document, page, QStringLiteral("Relatório"), {150, 10, 50, 8});
        if (number != 4) {
            page.addItem(ImageItem{{10, 10, 20, 10}, document.addImage(logo)});
            testing::addText(document, page, QStringLiteral("Previsão de Embarque"), {40, 10, 100, 8});
            testing::addText(document, page, QStringLiteral("Empresa: < Todas >"), {40, 20, 100, 5});
            page.addItem(LineItem{10, 27, 200, 27, 0.75f, 0xff000000});
        }
        // The first pages share a group's header too, the last one has its own.
        testing::addText(document, page, number < 5 ? QStringLiteral("Data Embarque: 02/10/2026") : QStringLiteral("Data Embarque: 03/10/2026"),
                         {10, 30, 100, 5});
        // The row text differs on every page, so no page is shared in full.
        testing::addText(document, page, testing::rowText(number, 1), {10, 40, 100, 5});
        document.finishPage();
    }
    document.markComplete();

    std::vector<zorva::test::PdfWord> words[2];
    for (PdfEngine engine : kEngines) {
        const QString file = path(QStringLiteral("%1.pdf").arg(engineName(engine)));
        PdfDevice::write(document, file, withEngine(engine));
        words[engine == PdfEngine::Qt] = zorva::test::pdfWords(file);
        // Forms and page text are checked in Cairo's file only. The Qt file serves as the
        // reference for word positions.
        if (engine == PdfEngine::Cairo) {
            QFile pdf(file);
            ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
            EXPECT_EQ(pdf.readAll().count("/Subtype /Form"), 2)
                << "one object for what pages 2 and 3 start with, one for the header alone";
            const QStringList pages = pdfPages(file);
            ASSERT_EQ(pages.size(), kPages);
            for (int i = 0; i < kPages; ++i) {
                // Index 3 is page 4, the only page without the header text.
                EXPECT_EQ(pages[i].contains(QStringLiteral("Previsão de Embarque")), i != 3) << "page " << i + 1;
                EXPECT_TRUE(pages[i].contains(testing::rowText(i + 1, 1))) << "page " << i + 1;
            }
        }
    }
    EXPECT_EQ(zorva::test::wordDifference(words[1], words[0], kTenthOfMmInPoints), QString());
}

TEST_F(PdfDeviceTest, AnyCharacterIsWrittenByBothEnginesAsAGlyphOrTheMissingGlyphBox)
{
    // Characters outside the Basic Multilingual Plane are two UTF-16 units each; half of a
    // pair (which no valid text holds, but a cut one may) is written as the replacement mark.
    const QString texts[] = {QStringLiteral("AÇOUGUE 😀 LTDA 𝄞"), QStringLiteral("😀😀😀"),
                             QStringLiteral("META") + QChar(0xd83d) + QStringLiteral("DE"),
                             QChar(0xde00) + QStringLiteral("FIM")};
    Document document(PageSetup{}, QStringLiteral("Símbolos 😀"));
    Page& page = document.appendPage();
    float top = 10;
    for (const QString& text : texts) {
        testing::addText(document, page, text, {10, top, 180, 10});
        top += 10;
    }
    document.finishPage();
    document.markComplete();
    // Each engine must write without throwing, even with the lone surrogates in the third and
    // fourth texts.
    for (PdfEngine engine : kEngines) {
        SCOPED_TRACE(engineName(engine));
        const QString file = path(QStringLiteral("%1.pdf").arg(engineName(engine)));
        ASSERT_NO_THROW(PdfDevice::write(document, file, withEngine(engine)));
        const QString text = pdfPages(file).join(QLatin1Char('\n'));
        // Only the Latin words are checked. The emoji and half pairs may come out as glyphs or as
        // boxes.
        for (const char* word : {"AÇOUGUE", "LTDA", "META", "DE", "FIM"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << " in " << text.toStdString();
    }
}

TEST_F(PdfDeviceTest, NumberWiderThanItsBoxIsDrawnWholeByBothEngines)
{
    // Skipped, not failed, where the rasterizer is missing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    Document document(PageSetup{}, QStringLiteral("Weight"));
    Page& page = document.appendPage();
    // An 18.5 mm wide box, right-aligned. The test expects any overflow to run left of x = 100 mm
    // and nothing to pass the right edge at 118.5 mm.
    const MmRect box{100, 20, 18.5f, 5};
    testing::addText(document, page, QStringLiteral("12.345.678,901"), box, Alignment::Right,
                     FontSpec{QStringLiteral("Arial"), 8, true, false});
    document.finishPage();
    document.markComplete();

    constexpr int kDpi = 254;  // 10 dots per mm
    for (PdfEngine engine : kEngines) {
        SCOPED_TRACE(engineName(engine));
        const QString file = path(QStringLiteral("%1.pdf").arg(engineName(engine)));
        PdfDevice::write(document, file, withEngine(engine));
        // pdftoppm with -singlefile appends .png to this prefix, so the image is read from that
        // name below.
        const QString picture = path(QStringLiteral("%1").arg(engineName(engine)));
        ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                    {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), file, picture}),
                  0);
        const QImage image(picture + QStringLiteral(".png"));
        ASSERT_FALSE(image.isNull());
        // Counts dark pixels (gray below 128) in the box's rows between two x positions given in
        // mm. At 10 dots per mm, 100 mm is pixel column 1000.
        auto ink = [&](float fromMm, float toMm) {
            int dark = 0;
            for (int y = int(box.y * 10); y < int(box.bottom() * 10); ++y)
                for (int x = int(fromMm * 10); x < int(toMm * 10); ++x)
                    dark += qGray(image.pixel(x, y)) < 128;
            return dark;
        };
        // The strip from 95 to 99.7 mm. The 0.3 mm gap keeps the box's own edge out of the count.
        EXPECT_GT(ink(box.x - 5, box.x - 0.3f), 0) << "leading digits cut";
        // The strip from 118.8 to 123.5 mm, right of the box, must stay blank.
        EXPECT_EQ(ink(box.right() + 0.3f, box.right() + 5), 0);
    }
}

TEST_F(PdfDeviceTest, UnwritablePlaceIsReportedNotIgnored)
{
    auto document = testing::sampleDocument(1);
    // Both a path into a folder that does not exist and an empty path must throw DeviceError.
    EXPECT_THROW(PdfDevice::write(*document, path(QStringLiteral("missing/folder/out.pdf"))), DeviceError);
    EXPECT_THROW(PdfDevice::write(*document, QString()), DeviceError);
}

TEST_F(PdfDeviceTest, AFileThatCannotBeKeptIsAFailureAndTheOldOneStays)
{
    const QString file = path(QStringLiteral("kept.pdf"));
    const QString elsewhere = path(QStringLiteral("elsewhere.pdf"));
    const auto writeText = [](const QString& name, const QByteArray& text) {
        QFile out(name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
    };
    const auto readText = [](const QString& name) {
        QFile in(name);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    // why labels the trace, prepare damages the target, reason must appear in the error message,
    // and fullDisk turns on a 1000-byte file size limit during the write.
    const struct {
        const char* why;
        std::function<void()> prepare;
        const char* reason;
        bool fullDisk = false;
    } cases[] = {
        {"a full disk", [] {}, "File too large", true},
        {"a read-only file", [&] { QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup); }, "read-only"},
        {"a link to another file",
         [&] {
             // The target becomes a link to elsewhere.pdf. The export is expected to fail with a
             // message naming the symbolic link.
             QFile::remove(file);
             QFile::link(elsewhere, file);
         },
         "symbolic link"},
    };
    for (PdfEngine engine : kEngines) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(engineName(engine)) + ", " + c.why);
            // Restores the write permission left by the read-only case, so the remove and rewrite
            // that follow succeed.
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(file);
            writeText(file, "previous export");
            writeText(elsewhere, "another file");
            c.prepare();
            auto document = testing::sampleDocument(3);
            try {
                // Scoped inside the try block, so the limit is lifted before the files are read
                // back.
                std::optional<test::FileSizeLimit> fullDisk;
                if (c.fullDisk)
                    fullDisk.emplace(1000);
                PdfDevice::stream(*document, file, withEngine(engine));
                // Getting here means the write succeeded, which every case forbids.
                ADD_FAILURE() << "written";
            } catch (const DeviceError& error) {
                EXPECT_TRUE(error.message().contains(QLatin1String(c.reason))) << error.what();
            }
            // Reading through the link gives elsewhere.pdf's bytes. Otherwise the old export must
            // be intact.
            EXPECT_EQ(readText(file), QFileInfo(file).isSymLink() ? "another file" : "previous export");
            EXPECT_EQ(readText(elsewhere), "another file");
            // Exactly kept.pdf and elsewhere.pdf may remain, hidden and system entries included,
            // so no partial or temporary file is left behind.
            EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
        }
    }
}

}  // namespace
}  // namespace zorva::report
