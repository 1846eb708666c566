#pragma once

#include <testing/ErpInstallation.h>
#include <testing/WindowTest.h>

#include <db/Database.h>

#include <QStringList>

#include <memory>

namespace zorva::lookup::test {

// The customers every search test looks through (ZORVA_VEN.CLIENTE), chosen for accents,
// a quote, a percent sign and a null:
//   1 ESPERANÇA ALIMENTOS   Esperança   active
//   2 D'ÁGUA FRIGORÍFICO    d'água      active
//   3 JOÃO CARNES           (null)      inactive
//   4 Casa 50% Carnes       casa_50     inactive
// The status is computed by the statements that need it (kCustomersWithStatus).
inline constexpr const char* kCustomers = "select codigo_cliente, razao_social, nome_fantasia from zorva_ven.cliente";
inline constexpr const char* kCustomersWithStatus =
    "select codigo_cliente, razao_social, case when codigo_cliente < 3 then 1 else 0 end ativo"
    " from zorva_ven.cliente";
inline constexpr const char* kCustomersToCheck = "select 0 sel, codigo_cliente, razao_social from zorva_ven.cliente";

// The test program's installation with the customers, its session registered as
// "Data_Base" for the windows' queries.
class SearchFixture : public zorva::test::WindowTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    // The number of customers in the database (to show that a search changed nothing).
    static int customerCount();
    // From here on, failures that reach the application's exception handler are collected.
    void collectFailures() { zorva::test::collectFailures(failures); }

    QStringList failures;

private:
    static std::unique_ptr<erpdb::Session> s_session;
    static std::unique_ptr<db::Database> s_database;
};

}  // namespace zorva::lookup::test
