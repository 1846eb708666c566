#include "SearchFixture.h"

#include <erpdb/Session.h>

namespace zorva::lookup::test {

std::unique_ptr<erpdb::Session> SearchFixture::s_session;
std::unique_ptr<db::Database> SearchFixture::s_database;

namespace {

void addCustomers(erpdb::Session& session)
{
    using erpdb::Value;
    zorva::test::insertRows(session, "ZORVA_VEN.CLIENTE", {"CODIGO_CLIENTE", "RAZAO_SOCIAL", "NOME_FANTASIA"},
                            {{Value::real(1), Value::text("ESPERANÇA ALIMENTOS"), Value::text("Esperança")},
                             {Value::real(2), Value::text("D'ÁGUA FRIGORÍFICO"), Value::text("d'água")},
                             {Value::real(3), Value::text("JOÃO CARNES"), Value::null()},
                             {Value::real(4), Value::text("Casa 50% Carnes"), Value::text("casa_50")}});
}

}  // namespace

void SearchFixture::SetUpTestSuite()
{
    static const bool added = (addCustomers(*zorva::test::ErpInstallation::shared().login()), true);
    (void)added;
    s_session = zorva::test::ErpInstallation::shared().login();
    s_database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    s_database->SetHandle(s_session.get());
}

void SearchFixture::TearDownTestSuite()
{
    s_database.reset();
    s_session.reset();
}

int SearchFixture::customerCount()
{
    return static_cast<int>(zorva::test::scalar(*s_session, "select count(*) from zorva_ven.cliente").asDouble());
}

}  // namespace zorva::lookup::test
