/*
 * Tests the sample-data generator. The same seed must give the same rows, a folder that is missing
 * or already filled must be refused, and a 600-order sample must hold every case the forecast and
 * the posting treat specially. StoredFolder opens system.db and attaches each schema's file, and
 * StoredQuery runs SQLite queries on it, so stored rows are read without the ERP session layer.
 * rowDigest hashes those rows for the determinism tests. SampleDataContentTest builds one
 * installation and one sample for its whole suite; only the posting test changes them, by posting
 * company 3's documents.
 */
#include <testing/ErpInstallation.h>

#include "erpdb/Calendar.h"
#include "erpdb/Installation.h"
#include "erpdb/OracleError.h"
#include "erpdb/SampleData.h"
#include "erpdb/Session.h"
#include "sample/SampleGenerator.h"

#include <QImage>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <memory>

namespace zorva::erpdb::testing {

using namespace zorva::test;
namespace {

// A fixed day the samples are built around, so their dates do not depend on when the tests run.
const DateTime kReferenceDay = toDateTime({2024, 3, 15});

// Sets only the seed, the order count and the reference day; every other option keeps its
// SampleOptions default.
SampleOptions options(std::uint64_t seed, int orders)
{
    SampleOptions o;
    o.seed = seed;
    o.orders = orders;
    o.referenceDay = kReferenceDay;
    return o;
}

// One query on the stored rows, read with SQLite itself, past the client library.
class StoredQuery {
public:
    // A failed prepare is reported and leaves m_statement null, so next() then returns false
    // without stepping.
    StoredQuery(sqlite3* db, const std::string& sql)
    {
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &m_statement, nullptr), SQLITE_OK) << sql;
    }
    // sqlite3_finalize accepts a null statement, so an object whose prepare failed is still
    // destroyed without trouble.
    ~StoredQuery() { sqlite3_finalize(m_statement); }
    // Copying is deleted because two copies would finalize the same statement.
    StoredQuery(const StoredQuery&) = delete;
    StoredQuery& operator=(const StoredQuery&) = delete;

    bool next() { return m_statement && sqlite3_step(m_statement) == SQLITE_ROW; }
    int columns() const { return sqlite3_column_count(m_statement); }
    std::int64_t integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    int type(int column) const { return sqlite3_column_type(m_statement, column); }
    bool isNull(int column) const { return type(column) == SQLITE_NULL; }
    // Works for text and blob columns alike, giving empty text for null. The blob pointer is taken
    // before the byte count, the order SQLite documents for a length that matches the pointer.
    std::string bytes(int column) const
    {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
        return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))) : "";
    }

private:
    sqlite3_stmt* m_statement = nullptr;
};

// The files of a database folder as SQLite stores them: system.db with each schema's file
// attached under the schema's name.
class StoredFolder {
public:
    // Opens system.db read-write without creating it, then attaches each schema's file under the
    // schema's name, with the file name in lower case: ZORVA_FIS comes from zorva_fis.db.
    explicit StoredFolder(const std::filesystem::path& folder)
    {
        EXPECT_EQ(sqlite3_open_v2((folder / "system.db").c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        for (const char* schema : {"ZORVA", "ZORVA_FIS", "ZORVA_VEN", "ZORVA_MAT"}) {
            std::string file = schema;
            std::transform(file.begin(), file.end(), file.begin(), [](char c) { return std::tolower(c); });
            const std::string attach = "ATTACH '" + (folder / (file + ".db")).string() + "' AS " + schema;
            EXPECT_EQ(sqlite3_exec(m_db, attach.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << attach;
        }
    }
    ~StoredFolder() { sqlite3_close(m_db); }
    StoredFolder(const StoredFolder&) = delete;
    StoredFolder& operator=(const StoredFolder&) = delete;

    sqlite3* get() const { return m_db; }
    // Returns the first column of the first row as an integer, or -1 when there is no row or the
    // prepare failed, so a count check expecting more than 0 also fails on a broken query.
    std::int64_t scalar(const std::string& sql) const
    {
        StoredQuery query(m_db, sql);
        return query.next() ? query.integer(0) : -1;
    }

private:
    sqlite3* m_db = nullptr;
};

// FNV-1a over every value of every ERP table (the users' salted hashes left out), in
// rowid order: equal digests mean equal rows.
std::uint64_t rowDigest(const std::filesystem::path& folder)
{
    // Tables are taken in name order from each schema's sqlite_master, so the digest depends on
    // the contents and on the order rows were inserted.
    const StoredFolder stored(folder);
    // The FNV-1a 64-bit offset basis; 1099511628211 below is the matching prime.
    std::uint64_t hash = 1469598103934665603ULL;
    // Folds in each byte by XOR first and multiply second, the order FNV-1a uses.
    const auto mix = [&](const void* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= static_cast<const unsigned char*>(data)[i];
            hash *= 1099511628211ULL;
        }
    };
    for (const char* schema : {"ZORVA", "ZORVA_FIS", "ZORVA_VEN", "ZORVA_MAT"}) {
        std::vector<std::string> tables;
        StoredQuery list(stored.get(), std::string("SELECT name FROM ") + schema +
                                           ".sqlite_master WHERE type = 'table' ORDER BY name");
        while (list.next())
            tables.push_back(list.bytes(0));
        for (const std::string& table : tables) {
            // The table's name is hashed too, so a row moved from one table to another changes the
            // digest.
            mix(table.data(), table.size());
            StoredQuery rows(stored.get(), std::string("SELECT * FROM ") + schema + "." + table + " ORDER BY rowid");
            while (rows.next()) {
                for (int c = 0; c < rows.columns(); ++c) {
                    const int type = rows.type(c);
                    // The integer 1 and the text '1' give the same bytes, and so do null and empty
                    // text; hashing each column's type as well keeps them apart.
                    mix(&type, sizeof type);
                    const std::string bytes = rows.bytes(c);
                    mix(bytes.data(), bytes.size());
                }
            }
        }
    }
    return hash;
}

// Generates three 300-order samples in sibling folders. Seed 7 twice must give equal summaries and
// equal digests, and seed 8 must give a different digest.
TEST(SampleDataDeterminismTest, SameSeedGivesSameRowsAndAnotherSeedOthers)
{
    TempFolder temp;
    const auto generate = [&](const char* name, std::uint64_t seed) {
        Installation::create(temp.path() / name);
        return generateSampleData(temp.path() / name, options(seed, 300));
    };
    const SampleSummary first = generate("a", 7);
    const SampleSummary again = generate("b", 7);
    const SampleSummary other = generate("c", 8);

    EXPECT_EQ(first, again);
    EXPECT_EQ(rowDigest(temp.path() / "a"), rowDigest(temp.path() / "b"));
    EXPECT_NE(rowDigest(temp.path() / "a"), rowDigest(temp.path() / "c"));
    // A non-zero item count shows that the samples being compared are not empty.
    EXPECT_NE(first.orderItems, 0);
    EXPECT_EQ(other.orders, 300);
}

// Generating into a filled folder must throw and leave every stored row as it was, which the
// digest taken before shows.
TEST(SampleDataDeterminismTest, RefusesAFolderThatAlreadyHoldsData)
{
    TempFolder temp;
    Installation::create(temp.path());
    generateSampleData(temp.path(), options(3, 20));
    const std::uint64_t before = rowDigest(temp.path());
    EXPECT_THROW(generateSampleData(temp.path(), options(4, 20)), std::runtime_error);
    EXPECT_EQ(rowDigest(temp.path()), before);
}

// For a folder that does not exist, both summarize and generateSampleData with default options
// must fail with 12154 and must not create system.db.
TEST(SampleDataDeterminismTest, MissingDatabaseIsReportedAsOracleDoes)
{
    TempFolder temp;
    // Wrapping both lambdas in std::function gives the initializer list a single element type to
    // loop over.
    for (const auto& action : {std::function<void()>([&] { summarize(temp.path() / "nada"); }),
                               std::function<void()>([&] { generateSampleData(temp.path() / "nada", {}); })}) {
        try {
            action();
            // Reached only when the action returned; an exception other than OracleError escapes
            // and fails the test.
            ADD_FAILURE() << "no error";
        } catch (const OracleError& e) {
            EXPECT_EQ(e.code(), 12154);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "nada" / "system.db")) << "nothing is created";
}

// The forecast divides an undispatched item's quantity by its average stock weight, or
// else by its product's net weight; a zero there fails the whole report.
TEST(SampleDataDeterminismTest, NoItemSoldByWeightLacksAWeightToDivideBy)
{
    // Checks the generator's model itself, before anything is written, for six seeds of 2000
    // orders each.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        sample::GeneratorSettings settings;
        settings.seed = seed;
        settings.orders = 2000;
        settings.referenceDay = kReferenceDay.days;
        const sample::SampleModel model = sample::buildSampleModel(settings);
        int checked = 0;
        for (const sample::ItemRow& item : model.items) {
            // Items already dispatched, items sold by unit and items without a quantity are never
            // divided, so they are skipped.
            if (item.dispatched || item.unitType == "U" || !item.quantity)
                continue;
            // Looks the product up by id minus one, which holds only while ids run 1, 2, 3 in
            // order; the ASSERT stops on a mismatch before a wrong product is used.
            const sample::ProductRow& product = model.products[static_cast<std::size_t>(item.product - 1)];
            ASSERT_EQ(product.id, item.product);
            // The average stock weight is used when present and the net weight otherwise; a
            // missing net weight counts as 0 and fails the check.
            const double divisor = item.averageWeight ? *item.averageWeight : product.netWeight.value_or(0);
            EXPECT_GT(divisor, 0) << "seed " << seed << ", order " << item.order << " item " << item.seq;
            ++checked;
        }
        // Each seed must yield at least one such item, or the check would prove nothing for that
        // seed.
        EXPECT_GT(checked, 0);
    }
}

// One installation with a 600-order sample from seed 11 serves the whole suite. Its StoredFolder
// opens only after generation, so it reads the written files.
class SampleDataContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_installation = std::make_unique<ErpInstallation>();
        s_summary = generateSampleData(s_installation->folder(), options(11, 600));
        s_db = std::make_unique<StoredFolder>(s_installation->folder());
    }
    static void TearDownTestSuite()
    {
        // The SQLite handle closes before the installation that owns its files is destroyed.
        s_db.reset();
        s_installation.reset();
    }
    static std::int64_t count(const std::string& sql) { return s_db->scalar(sql); }

    static std::unique_ptr<ErpInstallation> s_installation;
    static std::unique_ptr<StoredFolder> s_db;
    static SampleSummary s_summary;
};

// Out-of-class definitions are needed because these statics are declared without inline.
std::unique_ptr<ErpInstallation> SampleDataContentTest::s_installation;
std::unique_ptr<StoredFolder> SampleDataContentTest::s_db;
SampleSummary SampleDataContentTest::s_summary;

// The summary returned by generation must equal a fresh summarize of the folder. Its
// ordersByStatus must add up to all 600 orders and hold each of A, F, P and C.
TEST_F(SampleDataContentTest, SummaryCountsWhatWasWritten)
{
    EXPECT_EQ(s_summary, summarize(s_installation->folder()));
    EXPECT_EQ(s_summary.orders, 600);
    EXPECT_GE(s_summary.companies, 3);
    EXPECT_GE(s_summary.products, 60);
    EXPECT_LE(s_summary.products, 150);
    EXPECT_GE(s_summary.customers, 100);
    EXPECT_EQ(s_summary.users, 2) << "the operator and VENDEDOR";
    int byStatus = 0;
    for (const auto& [status, orders] : s_summary.ordersByStatus)
        byStatus += orders;
    EXPECT_EQ(byStatus, s_summary.orders);
    for (const char* status : {"A", "F", "P", "C"})
        EXPECT_GT(s_summary.ordersByStatus.count(status), 0u) << status;
}

TEST_F(SampleDataContentTest, DatesLieAroundTheReferenceDay)
{
    const double day = kReferenceDay.days;
    // Dates are stored as day numbers, so MIN and MAX compare with the reference day directly:
    // orders go back at most 80 days, and none is issued after the reference day.
    EXPECT_GE(count("SELECT MIN(DATA_EMISSAO) FROM ZORVA_VEN.PEDIDO"), day - 80);
    EXPECT_LT(count("SELECT MAX(DATA_EMISSAO) FROM ZORVA_VEN.PEDIDO"), day + 1) << "no order from the future";
    // The summary's span must reach past the reference day, unlike the issue dates checked above.
    EXPECT_LE(s_summary.firstDay, day);
    EXPECT_GT(s_summary.lastDay, day);
    // Casting to INTEGER drops the time of day, so an order that ships later on its delivery day
    // still passes.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZORVA_VEN.PEDIDO WHERE CAST(DATA_EMBARQUE AS INTEGER) >"
                    " CAST(DATA_ENTREGA AS INTEGER)"),
              0)
        << "nothing is delivered before it ships";
}

// Each row names a situation the forecast treats specially; the sample must show it.
TEST_F(SampleDataContentTest, HoldsTheCasesTheForecastCaresAbout)
{
    // The reference day as a whole day number in text, placed into the label queries below.
    const std::string today = std::to_string(static_cast<int>(kReferenceDay.days));
    const struct {
        const char* what;
        std::string countSql;
    } cases[] = {
        {"open or invoiced order without a load list",
         "SELECT COUNT(*) FROM ZORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO IS NULL"
         " AND SITUACAO IN ('A', 'F') AND DATA_EMBARQUE IS NOT NULL"},
        {"load list over two shipment dates", "SELECT COUNT(*) FROM (SELECT SEQUENCIAL_ROMANEIO FROM ZORVA_VEN.PEDIDO"
                                              " WHERE SEQUENCIAL_ROMANEIO IS NOT NULL GROUP BY SEQUENCIAL_ROMANEIO"
                                              " HAVING COUNT(DISTINCT CAST(DATA_EMBARQUE AS INTEGER)) > 1)"},
        {"delivery date with a time of day",
         "SELECT COUNT(*) FROM ZORVA_VEN.PEDIDO WHERE DATA_ENTREGA <> CAST(DATA_ENTREGA AS INTEGER)"},
        {"shipment date with a time of day",
         "SELECT COUNT(*) FROM ZORVA_VEN.PEDIDO WHERE DATA_EMBARQUE <> CAST(DATA_EMBARQUE AS INTEGER)"},
        {"dispatched item with its weighing",
         "SELECT COUNT(*) FROM ZORVA_VEN.ITEM_PEDIDO WHERE EXPEDIDO = 1 AND QUANTIDADE_PESO > 0"
         " AND QUANTIDADE_EXPEDIDO > 0"},
        {"undispatched item with an average stock weight",
         "SELECT COUNT(*) FROM ZORVA_VEN.ITEM_PEDIDO WHERE EXPEDIDO = 0 AND PESO_MEDIO_ESTOQUE > 0"},
        {"undispatched item without an average stock weight",
         "SELECT COUNT(*) FROM ZORVA_VEN.ITEM_PEDIDO WHERE EXPEDIDO = 0 AND PESO_MEDIO_ESTOQUE IS NULL"},
        {"product sold by weight", "SELECT COUNT(*) FROM ZORVA_VEN.PRODUTO WHERE CODIGO_UNIDADE_MEDIDA = 'KG'"},
        {"product sold by unit with a net weight",
         "SELECT COUNT(*) FROM ZORVA_VEN.PRODUTO WHERE CODIGO_UNIDADE_MEDIDA = 'U' AND PESO_LIQUIDO > 0"},
        {"product sold by unit without a net weight",
         "SELECT COUNT(*) FROM ZORVA_VEN.PRODUTO WHERE CODIGO_UNIDADE_MEDIDA = 'U' AND PESO_LIQUIDO IS NULL"},
        {"product without a weight unit", "SELECT COUNT(*) FROM ZORVA_VEN.PRODUTO WHERE CODIGO_UNIDADE_PESO IS NULL"},
        {"product without a line", "SELECT COUNT(*) FROM ZORVA_VEN.PRODUTO WHERE SEQUENCIAL_LINHA IS NULL"},
        {"product with a family but no group",
         "SELECT COUNT(*) FROM ZORVA_VEN.PRODUTO WHERE CODIGO_GRUPO IS NULL AND CODIGO_FAMILIA IS NOT NULL"},
        {"product with neither group nor family",
         "SELECT COUNT(*) FROM ZORVA_VEN.PRODUTO WHERE CODIGO_GRUPO IS NULL AND CODIGO_FAMILIA IS NULL"},
        {"stock label in no chamber", "SELECT COUNT(*) FROM ZORVA.ETIQUETA WHERE ID_CAMARA IS NULL"},
        {"cancelled stock label", "SELECT COUNT(*) FROM ZORVA.ETIQUETA WHERE CANCELADO = 1"},
        {"dispatched stock label", "SELECT COUNT(*) FROM ZORVA.ETIQUETA WHERE EXPEDIDO = 1"},
        {"stock label produced after the reference day",
         "SELECT COUNT(*) FROM ZORVA.ETIQUETA WHERE DATA_PRODUCAO >= " + today + " + 1"},
        {"stock label produced on the reference day",
         "SELECT COUNT(*) FROM ZORVA.ETIQUETA WHERE CAST(DATA_PRODUCAO AS INTEGER) = " + today},
        {"stock label of a type other than E", "SELECT COUNT(*) FROM ZORVA.ETIQUETA WHERE TIPO <> 'E'"},
        {"stock label in a chamber not for sale",
         "SELECT COUNT(*) FROM ZORVA.ETIQUETA E JOIN ZORVA_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA"
         " WHERE C.NAO_DISPONIVEL_VENDA = 1"},
        {"unposted accounting document", "SELECT COUNT(*) FROM ZORVA_FIS.DOCUMENTO_CONTABIL WHERE CONTABILIZADO = 0"},
        {"accounting document with debit and credit apart",
         "SELECT COUNT(*) FROM ZORVA_FIS.DOCUMENTO_CONTABIL WHERE CONTABILIZADO = 0"
         " AND (VALOR_DEBITO IS NULL OR VALOR_DEBITO <> VALOR_CREDITO)"},
        {"accounting document with an account not in the chart",
         "SELECT COUNT(*) FROM ZORVA_FIS.DOCUMENTO_CONTABIL WHERE CONTABILIZADO = 0"
         " AND CONTA_DEBITO NOT IN (SELECT CONTA FROM ZORVA_FIS.PLANO_CONTA)"},
        {"accounting document missing an account",
         "SELECT COUNT(*) FROM ZORVA_FIS.DOCUMENTO_CONTABIL WHERE CONTABILIZADO = 0"
         " AND (CONTA_DEBITO IS NULL OR CONTA_CREDITO IS NULL)"},
    };
    // Each case needs only a count above zero; a query that fails to prepare gives -1 and fails
    // too.
    for (const auto& c : cases)
        EXPECT_GT(count(c.countSql), 0) << c.what;
}

TEST_F(SampleDataContentTest, OperatorMayWorkWithEveryCompanyAndTheSalesUserWithTwo)
{
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM ZORVA.USUARIO_EMPRESA WHERE USUARIO = '" + s_installation->settings().user + "'"),
        s_summary.companies);
    // VENDEDOR must hold exactly two grants, while the operator above holds one per company in the
    // summary.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZORVA.USUARIO_EMPRESA WHERE USUARIO = 'VENDEDOR'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA_USERS WHERE USERNAME = 'VENDEDOR'"), 1);
}

// The documents of a company and day are posted together; the inconsistent ones make
// the posting of their day fail, the others post.
TEST_F(SampleDataContentTest, PostingFailsOnlyWhereDocumentsAreInconsistent)
{
    // The posting runs as the operator with the role enabled, through a real session rather than
    // the raw SQLite handle.
    const auto session =
        Session::login(s_installation->folder(), s_installation->settings().user, s_installation->settings().password);
    session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + s_installation->settings().rolePassword);
    // One prepared block is rebound for each call. The binds use EMPRESA and DIA while the SQL
    // says :empresa and :dia, so they must match whatever the case.
    const auto post = session->prepare("BEGIN ZORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA_ONLINE(:empresa, :dia); END;");
    const auto unposted = [](int company) {
        return count("SELECT COUNT(*) FROM ZORVA_FIS.DOCUMENTO_CONTABIL WHERE CONTABILIZADO = 0"
                     " AND CODIGO_EMPRESA = " +
                     std::to_string(company));
    };
    // Companies 1 and 2 must both fail with 20100 on the reference day; a posting that succeeds is
    // reported as a failure.
    for (const int company : {1, 2}) {
        post->bind("EMPRESA", Value::real(company));
        post->bind("DIA", Value::date(kReferenceDay));
        try {
            post->execute();
            ADD_FAILURE() << "company " << company << " posted";
        } catch (const OracleError& e) {
            EXPECT_EQ(e.code(), 20100) << e.what();
        }
    }

    // before > 0 keeps the final zero from passing when company 3 had nothing to post.
    const std::int64_t before = unposted(3);
    ASSERT_GT(before, 0);
    for (int day = -2; day <= 0; ++day) {
        post->bind("EMPRESA", Value::real(3));
        // Offsets -2, -1 and 0 post the two days before the reference day and the day itself, each
        // at midnight.
        post->bind("DIA", Value::date({kReferenceDay.days + day}));
        EXPECT_NO_THROW(post->execute()) << day;
    }
    EXPECT_EQ(unposted(3), 0) << "of " << before;
}

// A logo is a Windows bitmap file the report header can load; one company has none.
TEST_F(SampleDataContentTest, CompanyLogosAreBitmapsExceptOne)
{
    // Reads each company's logo in code order. Null logos are counted; the rest are checked as
    // uncompressed 24-bit BMP files and decoded with Qt.
    StoredQuery logos(s_db->get(), "SELECT CODIGO_EMPRESA, LOGOTIPO FROM ZORVA_FIS.EMPRESA ORDER BY 1");
    int withLogo = 0, withoutLogo = 0;
    while (logos.next()) {
        if (logos.isNull(1)) {
            ++withoutLogo;
            continue;
        }
        ++withLogo;
        const std::string bytes = logos.bytes(1);
        // 54 bytes is the 14-byte BMP file header plus the 40-byte info header, so the fields read
        // below lie inside the data.
        ASSERT_GE(bytes.size(), 54u);
        std::uint32_t fileSize = 0, pixelOffset = 0;
        std::uint16_t bitsPerPixel = 0;
        // Reads the file size at byte 2, the pixel data offset at byte 10 and the bits per pixel
        // at byte 28 with memcpy, which needs no alignment.
        std::memcpy(&fileSize, bytes.data() + 2, 4);
        std::memcpy(&pixelOffset, bytes.data() + 10, 4);
        std::memcpy(&bitsPerPixel, bytes.data() + 28, 2);
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        EXPECT_EQ(fileSize, bytes.size());
        // Pixels start right after the two headers, so there is no colour table between them.
        EXPECT_EQ(pixelOffset, 54u);
        EXPECT_EQ(bitsPerPixel, 24);

        QImage image;
        ASSERT_TRUE(
            image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "BMP"))
            << "company " << logos.integer(0);
        // Every logo is 240 by 80 pixels.
        EXPECT_EQ(image.size(), QSize(240, 80));
        EXPECT_NE(image.pixel(0, 0), image.pixel(40, 8)) << "the emblem is drawn, not blank";
    }
    // At least two companies must have a logo, and exactly one has none.
    EXPECT_GE(withLogo, 2);
    EXPECT_EQ(withoutLogo, 1);
}

}  // namespace
}  // namespace zorva::erpdb::testing
