#pragma once

// A real ERP database in a temporary folder with a few rows of every table the module
// reads, for running Oracle statements and comparing their results with Oracle's. With
// ZORVA_TEST_ENGINE=server the database is a site on the test server instead (skipped
// where there is none), so that the same tables of cases run on both engines.
#include <testing/ErpInstallation.h>
#include <testing/ServerSite.h>

#include "erpdb/Calendar.h"
#include "erpdb/Statement.h"

#include <string>
#include <vector>

namespace zorva::erpdb::testing {

using namespace zorva::test;

class OracleTestDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (testEngineIsServer()) {
            if (testServerUrl().empty())
                return;
            s_server = std::make_unique<ServerSite>();
            s_server->grantCompany(settings().user, 1);
            s_server->grantCompany(settings().user, 2);
            s_session = Session::login(s_server->site(), settings().user, "");
            s_session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + settings().rolePassword);
        } else {
            s_installation = std::make_unique<ErpInstallation>();
            Installation::grantCompany(s_installation->folder(), settings().user, 1);
            Installation::grantCompany(s_installation->folder(), settings().user, 2);
            s_session = s_installation->login();
        }
        for (const char* sql : kRows)
            s_session->execute(sql);
    }
    void SetUp() override
    {
        if (!s_session)
            GTEST_SKIP() << "no test server: run under scripts/pg-cluster.sh run, or set ZORVA_TEST_SERVER";
    }
    static void TearDownTestSuite()
    {
        s_session.reset();
        s_server.reset();
        s_installation.reset();
    }

    static Session& session() { return *s_session; }
    static const InstallationSettings& settings()
    {
        return s_server ? s_server->settings() : s_installation->settings();
    }

    // A value as the tables of cases write it: NULL, numbers in their shortest form,
    // dates as dd/mm/yyyy hh:nn:ss.
    static std::string render(const Value& value) { return value.isNull() ? "NULL" : value.asText(); }

    // The rows of an executed query: columns joined by "|", rows by ";".
    static std::string rowsOf(Statement& statement)
    {
        std::string rows;
        for (bool first = true; statement.next(); first = false) {
            if (!first)
                rows += ";";
            for (int c = 0; c < statement.columnCount(); ++c)
                rows += (c ? "|" : "") + render(statement.value(c));
        }
        return rows;
    }

    static std::string resultOf(const std::string& sql)
    {
        const auto statement = s_session->prepare(sql);
        statement->execute();
        return rowsOf(*statement);
    }

    static Value day(int year, int month, int dayOfMonth, int hour = 0, int minute = 0)
    {
        return Value::date(toDateTime({year, month, dayOfMonth, hour, minute, 0}));
    }

private:
    // Three companies (the user may work with 1 and 2), three product lines (Aves without
    // products), three products (Costela without weight, group or family), three orders
    // (order 2 invoiced, delivered at 14:30 on 06/03/2024) and stock labels around today.
    static constexpr const char* kRows[] = {
        "insert into zorva_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Alfa')",
        "insert into zorva_fis.empresa (codigo_empresa, razao_social) values (2, 'Beta Carnes')",
        "insert into zorva_fis.empresa (codigo_empresa, razao_social) values (3, 'Gama Alimentos')",
        "insert into zorva_ven.linha values (1, 'Bovinos')",
        "insert into zorva_ven.linha values (2, 'Suínos')",
        "insert into zorva_ven.linha values (3, 'Aves')",
        "insert into zorva_mat.familia values (10, 'Cortes')",
        "insert into zorva_mat.grupo values (100, 10, 'Traseiro')",
        "insert into zorva_ven.produto values (1, 1001, 'Picanha', 1, 1.2, 'KG', 'UN', 100, 10)",
        "insert into zorva_ven.produto values (2, 1002, 'Costela', 1, null, null, 'KG', null, null)",
        "insert into zorva_ven.produto values (3, 2001, 'Lombo', 2, 0.5, 'KG', 'UN', 100, 10)",
        "insert into zorva_ven.cliente (codigo_cliente, razao_social) values (1, 'Açougue Central')",
        "insert into zorva_ven.romaneio values (1, 1, to_date('01/03/2024', 'dd/mm/yyyy'), 'ABC1234')",
        "insert into zorva_ven.pedido values (1, 1, 1, 1, to_date('01/03/2024', 'dd/mm/yyyy'),"
        " to_date('05/03/2024', 'dd/mm/yyyy'), to_date('04/03/2024', 'dd/mm/yyyy'), 'A')",
        "insert into zorva_ven.pedido values (2, 1, 1, null, to_date('02/03/2024', 'dd/mm/yyyy'),"
        " to_date('06/03/2024 14:30', 'dd/mm/yyyy hh24:mi'), to_date('06/03/2024', 'dd/mm/yyyy'), 'F')",
        "insert into zorva_ven.pedido values (3, 2, 1, null, to_date('02/03/2024', 'dd/mm/yyyy'),"
        " to_date('05/03/2024', 'dd/mm/yyyy'), to_date('05/03/2024', 'dd/mm/yyyy'), 'A')",
        // order, item, product, quantity, weighed, dispatched quantity, dispatched, unit type,
        // average stock weight, unit price
        "insert into zorva_ven.item_pedido values (1, 1, 1, 10, 12.5, 10, 1, 'U', 1.25, 50)",
        "insert into zorva_ven.item_pedido values (1, 2, 2, 20, null, null, 0, 'KG', 4, 30)",
        "insert into zorva_ven.item_pedido values (2, 1, 3, 4, null, null, 0, 'U', null, 20)",
        "insert into zorva_ven.item_pedido values (3, 1, 1, 2, null, null, 0, 'U', 1.3, 55.555)",
        "insert into zorva_mat.almoxarifado values (1, 1, 'Central')",
        "insert into zorva_mat.almoxarifado values (2, 2, 'Filial')",
        "insert into zorva_mat.camara values (1, 1, 'Câmara 1', 0)",
        "insert into zorva_mat.camara values (2, 1, 'Câmara bloqueada', 1)",
        // label, product, line, warehouse, chamber, quantity, weight, produced, type, cancelled, dispatched
        "insert into zorva.etiqueta values (1, 1, 1, 1, 1, 3, 3.6, trunc(sysdate) - 1, 'E', 0, 0)",
        "insert into zorva.etiqueta values (2, 1, 1, 1, null, 1, 1.1, sysdate, 'E', 0, 0)",
        "insert into zorva.etiqueta values (3, 1, 1, 1, 2, 5, 6, sysdate, 'E', 0, 0)",
        "insert into zorva.etiqueta values (4, 1, 1, 1, 1, 7, 8, sysdate, 'E', 1, 0)",
        "insert into zorva.etiqueta values (5, 1, 1, 1, 1, 9, 9, trunc(sysdate) + 1, 'E', 0, 0)",
        "insert into zorva.etiqueta values (6, 2, 1, 1, 1, 2, 2, sysdate, 'S', 0, 0)",
    };

    static inline std::unique_ptr<ErpInstallation> s_installation;
    static inline std::unique_ptr<ServerSite> s_server;
    static inline std::unique_ptr<Session> s_session;
};

}  // namespace zorva::erpdb::testing
