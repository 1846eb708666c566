#include "DeviceFixture.h"

#include "report/ArchiveFile.h"
#include "report/DeviceError.h"
#include "report/PageRenderer.h"

#include <testing/FileSizeLimit.h>

#include <QDataStream>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <bit>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

namespace zorva::report {
namespace {

QImage picture(const Document& document, int index)
{
    QImage image(600, 420, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PageRenderer(document).render(painter, document.page(index), {}, 2.0);
    return image;
}

class ArchiveFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::ensureApplication();
        ASSERT_TRUE(m_dir.isValid());
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    void writeFile(const QString& file, const QByteArray& bytes) const
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    QByteArray readFile(const QString& file) const
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

TEST_F(ArchiveFileTest, SavedReportComesBackPageForPage)
{
    auto original = testing::sampleDocument(3);
    const QString file = path(QStringLiteral("report.raf"));
    ArchiveFile::save(*original, file);
    const std::unique_ptr<Document> loaded = ArchiveFile::load(file);

    EXPECT_TRUE(loaded->isComplete());
    EXPECT_EQ(loaded->name(), original->name());
    EXPECT_EQ(loaded->pageSetup(), original->pageSetup());
    EXPECT_EQ(loaded->fonts(), original->fonts());
    ASSERT_EQ(loaded->availablePageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const Page& before = original->page(i);
        const Page& after = loaded->page(i);
        ASSERT_EQ(after.items().size(), before.items().size());
        for (std::size_t k = 0; k < before.items().size(); ++k) {
            ASSERT_EQ(after.items()[k].index(), before.items()[k].index());
            if (const auto* text = std::get_if<TextItem>(&before.items()[k])) {
                EXPECT_EQ(after.text(std::get<TextItem>(after.items()[k])), before.text(*text));
            }
        }
        EXPECT_EQ(picture(*loaded, i), picture(*original, i)) << "page " << i + 1 << " draws differently";
    }
}

TEST_F(ArchiveFileTest, ArchiveIsCompact)
{
    auto document = testing::sampleDocument(20);
    const QString file = path(QStringLiteral("big.raf"));
    ArchiveFile::save(*document, file);
    // 20 pages of about 15 items each: well under a kilobyte a page once compressed.
    EXPECT_LT(QFile(file).size(), 20 * 1024);
}

TEST_F(ArchiveFileTest, FailedGenerationLeavesTheExistingArchiveUntouched)
{
    const QString file = path(QStringLiteral("kept.raf"));
    writeFile(file, "previous archive");
    auto document = testing::sampleDocument(5, 1);
    EXPECT_THROW(ArchiveFile::save(*document, file), std::runtime_error);
    EXPECT_EQ(readFile(file), QByteArray("previous archive"));
    EXPECT_THROW(ArchiveFile::save(*testing::sampleDocument(1), path(QStringLiteral("no/such/dir.raf"))), DeviceError);
}

TEST_F(ArchiveFileTest, AFullDiskIsAFailureAndTheOldArchiveStays)
{
    const QString file = path(QStringLiteral("kept.raf"));
    writeFile(file, "previous archive");
    auto document = testing::sampleDocument(20);
    try {
        const test::FileSizeLimit fullDisk(100);
        ArchiveFile::save(*document, file);
        ADD_FAILURE() << "saved";
    } catch (const DeviceError& error) {
        EXPECT_TRUE(error.message().contains(QLatin1String("File too large"))) << error.what();
    }
    EXPECT_EQ(readFile(file), QByteArray("previous archive"));
}

TEST_F(ArchiveFileTest, DamagedFilesAreRefusedWithoutCrashing)
{
    auto document = testing::sampleDocument(2);
    const QString good = path(QStringLiteral("good.raf"));
    ArchiveFile::save(*document, good);
    const QByteArray bytes = readFile(good);

    struct Case {
        const char* why;
        QByteArray content;
    };
    QByteArray flipped = bytes;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x5a);
    QByteArray newer = bytes;
    newer[5] = char(newer[5] + 1);  // the version follows the four-byte magic
    const Case cases[] = {
        {"empty file", QByteArray()},
        {"another kind of file", QByteArray("%PDF-1.4 not an archive")},
        {"written by a newer version", newer},
        {"cut after the header", bytes.left(6)},
        {"cut in the middle", bytes.left(bytes.size() / 2)},
        {"a byte changed", flipped},
        {"garbage after the end", bytes + QByteArray("trailing")},
    };
    for (const Case& c : cases) {
        const QString file = path(QStringLiteral("damaged.raf"));
        writeFile(file, c.content);
        EXPECT_THROW(ArchiveFile::load(file), DeviceError) << c.why;
    }
    EXPECT_THROW(ArchiveFile::load(path(QStringLiteral("missing.raf"))), DeviceError);
}

// Archives whose body is written by hand, to feed the reader values a saved report never
// holds. `pages` writes what follows the document's name, page setup, `fonts` fonts and no
// pictures.
QByteArray handMadeArchive(const std::function<void(QDataStream&)>& pages, quint32 fonts = 1)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << QStringLiteral("Report") << quint8(0) << quint8(1);
    for (double v : {210.0, 297.0, 6.35, 6.35, 6.35, 6.35})
        out << std::bit_cast<quint64>(v);
    out << fonts;
    for (quint32 i = 0; i < fonts; ++i)
        out << QStringLiteral("Arial") << std::bit_cast<quint64>(8.0) << false << false;
    out << quint32(0);  // pictures
    pages(out);

    QByteArray file;
    QDataStream header(&file, QIODevice::WriteOnly);
    header << quint32(0x5a524146) << quint16(1) << qCompress(body);
    return file;
}

// One page of `items` items, written by `page`.
QByteArray handMadeArchive(quint32 items, const std::function<void(QDataStream&)>& page, quint32 fonts = 1)
{
    return handMadeArchive(
        [&](QDataStream& out) {
            out << quint32(1) << items;
            page(out);
        },
        fonts);
}

TEST_F(ArchiveFileTest, ValuesOutsideTheDocumentAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* why;
        QByteArray content;
    };
    const Case cases[] = {
        {"text in a font that does not exist", handMadeArchive(1,
                                                               [](QDataStream& out) {
                                                                   out << quint8(1) << 0.f << 0.f << 10.f << 5.f
                                                                       << quint16(3) << quint8(0) << quint32(0)
                                                                       << quint32(0) << quint32(0);
                                                               })},
        {"picture that does not exist",
         handMadeArchive(1, [](QDataStream& out) { out << quint8(4) << 0.f << 0.f << 10.f << 5.f << quint32(0); })},
        {"unknown kind of item", handMadeArchive(1, [](QDataStream& out) { out << quint8(99); })},
        {"coordinate that is not a number", handMadeArchive(1,
                                                            [nan](QDataStream& out) {
                                                                out << quint8(2) << nan << 0.f << 10.f << 0.f << 0.75f
                                                                    << quint32(0xff000000);
                                                            })},
        {"more items announced than stored", handMadeArchive(1000000, [](QDataStream&) {})},
        // A few kilobytes compressed that would take tens of megabytes as pages (the
        // same with a few hundred kilobytes took gigabytes and failed to allocate).
        {"a million empty pages", handMadeArchive([](QDataStream& out) {
             out << quint32(1000000);
             for (int i = 0; i < 1000000; ++i)
                 out << quint32(0);
         })},
    };
    for (const Case& c : cases) {
        const QString file = path(QStringLiteral("crafted.raf"));
        writeFile(file, c.content);
        EXPECT_THROW(ArchiveFile::load(file), DeviceError) << c.why;
    }

    // The same hand-made form with sound values loads: the cases above fail for their value.
    const QString file = path(QStringLiteral("sound.raf"));
    writeFile(file, handMadeArchive(1, [](QDataStream& out) {
                  out << quint8(2) << 0.f << 0.f << 10.f << 0.f << 0.75f << quint32(0xff000000);
              }));
    EXPECT_EQ(ArchiveFile::load(file)->availablePageCount(), 1);
}

}  // namespace
}  // namespace zorva::report
