/*
 * Keeps one ERP database for the whole suite: SetUpTestSuite creates the installation, grants
 * companies, adds two more users, logs the operator in and inserts the master rows, and SetUp then
 * empties the tables each test fills. The add helpers insert one row each through a prepared
 * statement with named parameters, turning empty optionals into NULL. The run and columns helpers
 * bind the six filter values, execute, and read the result into maps keyed by column name. Every
 * helper goes through the one session held in s_database, so SetUpTestSuite must have succeeded
 * before any test body runs.
 */
#include "ForecastFixture.h"

#include "erpdb/Calendar.h"
#include "erpdb/Installation.h"
#include "erpdb/Statement.h"

#include <testing/ErpInstallation.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace zorva::forecast::testing {

using namespace zorva::erpdb;

namespace {

// The installation is made once per test suite: creating one hashes passwords, which
// takes a moment. Each test starts from the master data alone.
struct Database {
    zorva::test::ErpInstallation installation;
    // Initialised from installation, which is declared first and so is already built when this
    // runs; swapping the two members would read an unconstructed installation.
    std::filesystem::path folder = installation.folder();
    std::unique_ptr<Session> session;
};

// Stays null until the whole suite setup has succeeded, since the database is moved in only at its
// last step; SetUp checks this.
std::unique_ptr<Database> s_database;

// The other users' password; they exist only in the test's own database.
constexpr const char* kUserPassword = "vendas-2024";

// Executed in array order on the operator's session, once per suite; SetUp never deletes these
// rows.
constexpr const char* kMasterRows[] = {
    "insert into zorva_fis.empresa (codigo_empresa, razao_social) values (1, 'Zeta Carnes')",
    "insert into zorva_fis.empresa (codigo_empresa, razao_social) values (2, 'Alfa Frigorífico')",
    "insert into zorva_fis.empresa (codigo_empresa, razao_social) values (3, 'Gama Comércio')",
    "insert into zorva_fis.empresa (codigo_empresa, razao_social) values (12, 'Beta Alimentos')",
    "insert into zorva_ven.linha values (1, 'Bovinos')",
    "insert into zorva_ven.linha values (2, 'Suínos')",
    "insert into zorva_mat.familia values (9, 'Miúdos')",
    "insert into zorva_mat.familia values (10, 'Cortes')",
    "insert into zorva_mat.grupo values (100, 10, 'Traseiro')",
    "insert into zorva_mat.grupo values (110, 10, 'Dianteiro')",
    "insert into zorva_mat.grupo values (200, 9, 'Vísceras')",
    "insert into zorva_ven.cliente (codigo_cliente, razao_social, nome_fantasia) values (1, 'Açougue Central', "
    "'Central')",
    "insert into zorva_ven.romaneio values (1, 1, to_date('01/03/2024', 'dd/mm/yyyy'), 'ABC1234')",
    "insert into zorva_ven.romaneio values (2, 1, to_date('01/03/2024', 'dd/mm/yyyy'), 'DEF5678')",
    "insert into zorva_mat.almoxarifado values (1, 1, 'Central')",
    "insert into zorva_mat.almoxarifado values (2, 2, 'Filial')",
    "insert into zorva_mat.camara (id_camara, codigo_almoxarifado, descricao, nao_disponivel_venda) values (1, 1, "
    "'Câmara 1', 0)",
    "insert into zorva_mat.camara (id_camara, codigo_almoxarifado, descricao, nao_disponivel_venda) values (2, 1, "
    "'Câmara bloqueada', 1)",
    "insert into zorva_mat.camara (id_camara, codigo_almoxarifado, descricao, nao_disponivel_venda) values (3, 1, "
    "'Câmara 3', null)",
};

// An empty optional becomes NULL rather than zero, so columns the test leaves unset stay NULL in
// the database.
Value number(const Number& n)
{
    return n ? Value::real(*n) : Value::null();
}

Value text(const Text& t)
{
    return t ? Value::text(*t) : Value::null();
}

// Fetches every remaining row. Within a row a later column with the same name replaces the earlier
// one, as std::map keys are unique.
std::vector<Row> rowsOf(Statement& statement)
{
    std::vector<Row> rows;
    while (statement.next()) {
        Row& row = rows.emplace_back();
        for (int c = 0; c < statement.columnCount(); ++c)
            row[statement.columnName(c)] = statement.value(c);
    }
    return rows;
}

}  // namespace

void ForecastFixture::SetUpTestSuite()
{
    auto database = std::make_unique<Database>();
    const std::string& user = database->installation.settings().user;
    // The operator gets companies 1, 2 and 12 but not 3, so company 3 data is visible only through
    // VENDEDOR.
    for (double company : {1, 2, 12})
        Installation::grantCompany(database->folder, user, company);
    Installation::addUser(database->folder, "VENDEDOR", kUserPassword);
    Installation::grantCompany(database->folder, "VENDEDOR", 3);
    // VISITANTE is granted no company at all.
    Installation::addUser(database->folder, "VISITANTE", kUserPassword);
    database->session = database->installation.login();
    for (const char* sql : kMasterRows)
        database->session->execute(sql);
    // Published only here, so a throw in any earlier step leaves s_database null and every test
    // fails at SetUp's assertion instead of using a half-built database.
    s_database = std::move(database);
}

void ForecastFixture::TearDownTestSuite()
{
    s_database.reset();
}

void ForecastFixture::SetUp()
{
    ASSERT_TRUE(s_database) << "the test database could not be created";
    // Only per-test tables are emptied; items are removed before the orders and products they
    // name.
    for (const char* sql : {"delete from zorva_ven.item_pedido", "delete from zorva_ven.pedido",
                            "delete from zorva_ven.produto", "delete from zorva.etiqueta"})
        session().execute(sql);
}

Session& ForecastFixture::session()
{
    return *s_database->session;
}

std::unique_ptr<Session> ForecastFixture::login(const std::string& user)
{
    // Every user of the ERP works through its role, as the host sets it.
    auto session = Session::login(s_database->folder, user, kUserPassword);
    // The role password comes from the installation settings, the same source the operator's setup
    // uses.
    session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + s_database->installation.settings().rolePassword);
    return session;
}

Value ForecastFixture::day(int year, int month, int dayOfMonth, int hour, int minute)
{
    // Seconds are always zero; hour and minute default to midnight.
    return Value::date(toDateTime({year, month, dayOfMonth, hour, minute, 0}));
}

void ForecastFixture::addProduct(const Product& p)
{
    const auto insert = session().prepare(
        "insert into zorva_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha,"
        " peso_liquido, codigo_unidade_peso, codigo_unidade_medida, codigo_grupo, codigo_familia)"
        " values (:id, :code, :description, :line, :net, :weight_unit, :unit, :grupo, :familia)");
    insert->bind("id", Value::real(p.id));
    insert->bind("code", Value::real(p.code));
    insert->bind("description", Value::text(p.description));
    insert->bind("line", number(p.line));
    insert->bind("net", number(p.netWeight));
    insert->bind("weight_unit", text(p.weightUnit));
    insert->bind("unit", Value::text(p.unit));
    insert->bind("grupo", number(p.group));
    insert->bind("familia", number(p.family));
    insert->execute();
}

void ForecastFixture::addOrder(const Order& o)
{
    const auto insert = session().prepare(
        "insert into zorva_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,"
        " data_emissao, data_entrega, data_embarque, situacao)"
        " values (:id, :company, 1, :load_list, to_date('01/03/2024', 'dd/mm/yyyy'), :delivery, :shipment, :status)");
    insert->bind("id", Value::real(o.id));
    insert->bind("company", number(o.company));
    insert->bind("load_list", number(o.loadList));
    insert->bind("delivery", o.delivery);
    insert->bind("shipment", o.shipment);
    insert->bind("status", Value::text(o.status));
    insert->execute();
}

void ForecastFixture::addItem(const Item& i)
{
    const auto insert = session().prepare(
        "insert into zorva_ven.item_pedido (sequencial_pedido, sequencial_item, sequencial_produto, quantidade,"
        " quantidade_peso, quantidade_expedido, expedido, tipo_unidade_medida, peso_medio_estoque, valor_unitario)"
        " values (:pedido, :item, :produto, :quantity, :weighed, :dispatched_quantity, :dispatched, :unit_type,"
        " :average, :price)");
    insert->bind("pedido", Value::real(i.order));
    // Counts up across all orders of one test, starting again at 1 for each test since each test
    // gets a new fixture object; e.g. a second item of order 1 after one of order 2 gets item
    // number 3.
    insert->bind("item", Value::real(m_nextItem++));
    insert->bind("produto", Value::real(i.product));
    insert->bind("quantity", number(i.quantity));
    insert->bind("weighed", number(i.weighed));
    insert->bind("dispatched_quantity", number(i.dispatchedQuantity));
    insert->bind("dispatched", Value::real(i.dispatched));
    insert->bind("unit_type", Value::text(i.unitType));
    insert->bind("average", number(i.averageWeight));
    insert->bind("price", number(i.price));
    insert->execute();
}

void ForecastFixture::addLabel(const Label& l)
{
    const auto insert = session().prepare(
        "insert into zorva.etiqueta (id_etiqueta, sequencial_produto, sequencial_linha, codigo_almoxarifado,"
        " id_camara, quantidade, peso, data_producao, tipo, cancelado, expedido)"
        " values (:id, :produto, :line, :warehouse, :chamber, :quantity, :weight, trunc(sysdate) + :days,"
        " :type, :cancelled, :dispatched)");
    // Label ids, like item numbers, count from 1 within each test.
    insert->bind("id", Value::real(m_nextLabel++));
    insert->bind("produto", Value::real(l.product));
    insert->bind("line", number(l.line));
    insert->bind("warehouse", Value::real(l.warehouse));
    insert->bind("chamber", number(l.chamber));
    insert->bind("quantity", number(l.quantity));
    insert->bind("weight", number(l.weight));
    insert->bind("days", Value::real(l.producedDays));
    insert->bind("type", Value::text(l.type));
    insert->bind("cancelled", Value::real(l.cancelled));
    insert->bind("dispatched", Value::real(l.dispatched));
    insert->execute();
}

void ForecastFixture::bindFilter(Statement& statement, const Filter& f)
{
    statement.bind("CODIGO_EMPRESA", Value::real(f.company));
    // A null from or to falls back to 04/03/2024 and 06/03/2024 at midnight; a test needing other
    // days, e.g. a single day, sets both.
    statement.bind("DATA_INICIAL", f.from.isNull() ? day(2024, 3, 4) : f.from);
    statement.bind("DATA_FINAL", f.to.isNull() ? day(2024, 3, 6) : f.to);
    statement.bind("P_LINHA_PRODUTO", Value::real(f.line));
    statement.bind("P_DATA_AGENDADA", Value::real(f.scheduled));
    statement.bind("P_FATURADO", Value::real(f.invoiced));
}

std::vector<Row> ForecastFixture::run(const std::string& sql, const Filter& filter)
{
    // The filter is bound on the operator's session before executing, so every report statement
    // sees all six parameters.
    const auto statement = session().prepare(sql);
    bindFilter(*statement, filter);
    statement->execute();
    return rowsOf(*statement);
}

// No filter is bound, so a statement naming the report parameters cannot be used here; meant for
// sessions from login().
std::vector<Row> ForecastFixture::run(const std::string& sql, Session& on)
{
    const auto statement = on.prepare(sql);
    statement->execute();
    return rowsOf(*statement);
}

// Executes but fetches no rows; the names come from the statement's column descriptions, in select
// order.
std::vector<std::string> ForecastFixture::columns(const std::string& sql, const Filter& filter)
{
    const auto statement = session().prepare(sql);
    bindFilter(*statement, filter);
    statement->execute();
    std::vector<std::string> names;
    for (int c = 0; c < statement->columnCount(); ++c)
        names.push_back(statement->columnName(c));
    return names;
}

const Row* findProduct(const std::vector<Row>& rows, double code)
{
    // Exact double equality, which holds for the whole product codes the tests use; the first
    // matching row wins.
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&](const Row& row) { return row.at("CODIGO_PRODUTO").asDouble() == code; });
    // The pointer is into rows and is valid only while that vector lives unchanged.
    return found == rows.end() ? nullptr : &*found;
}

}  // namespace zorva::forecast::testing
