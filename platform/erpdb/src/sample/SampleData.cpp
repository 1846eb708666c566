#include "erpdb/SampleData.h"

#include "erp/Connection.h"
#include "erpdb/Calendar.h"
#include "erpdb/Installation.h"
#include "sample/SampleGenerator.h"
#include "sample/SampleWriter.h"
#include "sample/SqliteStatement.h"
#include "sessions/PasswordHash.h"

#include <cmath>

namespace zorva::erpdb {
namespace {

constexpr const char* kSalesUser = "VENDEDOR";

// Nobody is meant to log in as the sample sales user with a known password, so it comes
// from the system's entropy, not from the seed.
constexpr std::string_view kSalesPasswordAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
constexpr int kSalesPasswordLength = 24;

bool userExists(sqlite3* db, const std::string& user)
{
    sample::SqliteStatement query(db, "SELECT 1 FROM DBA_USERS WHERE USERNAME = ?1");
    query.bind(1, user);
    return query.next();
}

int count(sqlite3* db, const char* table)
{
    sample::SqliteStatement query(db, std::string("SELECT COUNT(*) FROM ") + table);
    return query.next() ? static_cast<int>(query.integer(0)) : 0;
}

}  // namespace

SampleSummary generateSampleData(const std::filesystem::path& folder, const SampleOptions& options)
{
    const InstallationSettings settings = Installation::read(folder);
    sample::GeneratorSettings generator;
    generator.seed = options.seed;
    generator.orders = options.orders;
    generator.referenceDay = std::floor(options.referenceDay.value_or(localNow()).days);
    generator.operatorUser = settings.user;
    generator.salesUser = kSalesUser;
    const sample::SampleModel model = sample::buildSampleModel(generator);

    bool salesUserExists = false;
    {
        const Connection db = Connection::openFolder(folder);
        sample::SampleWriter(db.get()).write(model);
        salesUserExists = userExists(db.get(), kSalesUser);
    }
    if (!salesUserExists)
        Installation::addUser(folder, kSalesUser, randomPassword(kSalesPasswordLength, kSalesPasswordAlphabet));
    return summarize(folder);
}

SampleSummary summarize(const std::filesystem::path& folder)
{
    const Connection connection = Connection::openFolder(folder);
    sqlite3* db = connection.get();
    SampleSummary s;
    s.companies = count(db, "ZORVA_FIS.EMPRESA");
    s.productLines = count(db, "ZORVA_VEN.LINHA");
    s.products = count(db, "ZORVA_VEN.PRODUTO");
    s.customers = count(db, "ZORVA_VEN.CLIENTE");
    s.orders = count(db, "ZORVA_VEN.PEDIDO");
    s.orderItems = count(db, "ZORVA_VEN.ITEM_PEDIDO");
    s.loadLists = count(db, "ZORVA_VEN.ROMANEIO");
    s.stockLabels = count(db, "ZORVA.ETIQUETA");
    s.users = count(db, "DBA_USERS");

    sample::SqliteStatement range(db, "SELECT MIN(DATA_ENTREGA), MAX(DATA_ENTREGA) FROM ZORVA_VEN.PEDIDO");
    if (range.next() && !range.isNull(0)) {
        s.firstDay = range.real(0);
        s.lastDay = range.real(1);
    }
    sample::SqliteStatement statuses(db, "SELECT SITUACAO, COUNT(*) FROM ZORVA_VEN.PEDIDO GROUP BY SITUACAO");
    while (statuses.next())
        s.ordersByStatus[statuses.text(0)] = static_cast<int>(statuses.integer(1));
    return s;
}

}  // namespace zorva::erpdb
