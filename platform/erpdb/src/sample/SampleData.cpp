/*
 * Generates a sample company group for an installation folder and reports what the tables then
 * hold. The generator is seeded from the options and centred on the given reference day, or on the
 * local day when none is given. The rows are written in one owner session, and that session then
 * checks DBA_USERS for the sales user. The user is added only if missing, and summarize counts the
 * rows back from the database.
 */
#include "erpdb/SampleData.h"

#include "erpdb/Calendar.h"
#include "erpdb/Installation.h"
#include "erpdb/Session.h"
#include "sample/SampleGenerator.h"
#include "sample/SampleWriter.h"

#include <cmath>

namespace zorva::erpdb {
namespace {

// Nobody is meant to log in as the sample sales user with a known password.
constexpr const char* kSalesUser = "VENDEDOR";

// The table name is joined into the SQL text rather than bound, so only the fixed names used below
// go in. The function returns 0 when no row comes back.
int count(Session& session, const char* table)
{
    const auto query = session.prepare(std::string("SELECT COUNT(*) FROM ") + table);
    query->execute();
    return query->next() ? static_cast<int>(query->value(0).asInteger()) : 0;
}

}  // namespace

SampleSummary generateSampleData(const std::filesystem::path& folder, const SampleOptions& options)
{
    const InstallationSettings settings = Installation::read(folder);
    sample::GeneratorSettings generator;
    generator.seed = options.seed;
    generator.orders = options.orders;
    // floor drops the time of day, so 45000.75 becomes day 45000.
    generator.referenceDay = std::floor(options.referenceDay.value_or(localNow()).days);
    generator.operatorUser = settings.user;
    generator.salesUser = kSalesUser;
    const sample::SampleModel model = sample::buildSampleModel(generator);

    bool salesUserExists = false;
    Installation::runAsOwner(folder, [&](Session& owner) {
        sample::SampleWriter(owner).write(model);
        const auto user = owner.prepare("SELECT COUNT(*) FROM DBA_USERS WHERE USERNAME = :NAME");
        user->bind("NAME", Value::text(kSalesUser));
        user->execute();
        salesUserExists = user->next() && user->value(0).asInteger() > 0;
    });
    // This call runs after the owner session has finished, and only when DBA_USERS had no row
    // named kSalesUser.
    if (!salesUserExists)
        Installation::addUserWithUnknownPassword(folder, kSalesUser);
    return summarize(folder);
}

SampleSummary summarize(const std::filesystem::path& folder)
{
    SampleSummary s;
    Installation::runAsOwner(folder, [&s](Session& owner) {
        s.companies = count(owner, "ZORVA_FIS.EMPRESA");
        s.productLines = count(owner, "ZORVA_VEN.LINHA");
        s.products = count(owner, "ZORVA_VEN.PRODUTO");
        s.customers = count(owner, "ZORVA_VEN.CLIENTE");
        s.orders = count(owner, "ZORVA_VEN.PEDIDO");
        s.orderItems = count(owner, "ZORVA_VEN.ITEM_PEDIDO");
        s.loadLists = count(owner, "ZORVA_VEN.ROMANEIO");
        s.stockLabels = count(owner, "ZORVA.ETIQUETA");
        s.users = count(owner, "DBA_USERS");

        // On an empty table, MIN and MAX give one row of NULLs, and the isNull check then leaves
        // firstDay and lastDay at their defaults.
        const auto range = owner.prepare("SELECT MIN(DATA_ENTREGA), MAX(DATA_ENTREGA) FROM ZORVA_VEN.PEDIDO");
        range->execute();
        if (range->next() && !range->value(0).isNull()) {
            s.firstDay = range->value(0).asDate().days;
            s.lastDay = range->value(1).asDate().days;
        }
        const auto statuses = owner.prepare("SELECT SITUACAO, COUNT(*) FROM ZORVA_VEN.PEDIDO GROUP BY SITUACAO");
        statuses->execute();
        // Only statuses that occur get an entry; a status with no orders is absent from the map,
        // not zero.
        while (statuses->next())
            s.ordersByStatus[statuses->value(0).asText()] = static_cast<int>(statuses->value(1).asInteger());
    });
    return s;
}

}  // namespace zorva::erpdb
