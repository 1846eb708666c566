/*
 * Gives the forecast layout tests a seeded ERP database and ways to read what a generated page
 * prints. The page helpers turn a page's text items into PlacedText records and group them into
 * printed lines by baseline. bodyLines keeps only the lines between the page header and the page
 * footer. ForecastLayoutTest::SetUp starts a GUI application, logs in, and registers the session
 * as database "Data_Base". It then points the three queries at that database with the forecast
 * statements and builds ForecastLayouts over them. A test then adds rows with the add helpers,
 * binds and opens the queries with openQueries, and lays out every page with generate.
 */
#include "ForecastLayoutFixture.h"

#include "forecast/ForecastStatements.h"

#include <db/FormatSettings.h>
#include <erpdb/Calendar.h>
#include <erpdb/Installation.h>
#include <erpdb/Value.h>
#include <testing/Logo.h>

#include <QGuiApplication>

#include <algorithm>

namespace zorva::forecast {

namespace {

// The argument count and vector are static because Qt requires them to stay valid for the
// application's whole life. The application is created once per process, only when none exists
// yet, and is never deleted.
void ensureGuiApplication()
{
    static int argc = 1;
    static char name[] = "forecast_layout_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

// Builds an SQL to_date expression from a day/month/year string: "04/03/2024" becomes
// to_date('04/03/2024','dd/mm/yyyy'). The string goes into the SQL as given.
std::string date(const std::string& ddmmyyyy)
{
    return "to_date('" + ddmmyyyy + "','dd/mm/yyyy')";
}

// Wraps the text in single quotes as an SQL literal, e.g. Picanha becomes 'Picanha'. The text goes
// in unchanged, so it must hold no quote of its own.
std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

}  // namespace

// Keeps only the page's text items, in drawing order, with their text and box. baseline and
// lineRight come from the first laid-out line and stay 0 when the text has no lines.
std::vector<PlacedText> placedTexts(const report::Page& page)
{
    std::vector<PlacedText> result;
    for (const report::DrawItem& item : page.items()) {
        if (const auto* text = std::get_if<report::TextItem>(&item)) {
            const auto lines = page.lines(*text);
            PlacedText placed{page.text(*text), text->box};
            if (!lines.empty()) {
                placed.baseline = lines.front().baseline;
                // The right edge of the first line's ink: a line starting at x 20 with width 35.5
                // ends at 55.5.
                placed.lineRight = lines.front().x + lines.front().width;
            }
            result.push_back(placed);
        }
    }
    return result;
}

// Returns the first text exactly equal to text, or nullptr. The pointer points into placed and is
// usable only while that vector lives unchanged.
const PlacedText* findText(const std::vector<PlacedText>& placed, const QString& text)
{
    const auto it = std::find_if(placed.begin(), placed.end(), [&](const PlacedText& t) { return t.text == text; });
    return it == placed.end() ? nullptr : &*it;
}

namespace {

// Takes the texts by value so it can sort its own copy by baseline. A text joins the current line
// while its baseline is at most 1.0 below that line's first baseline: baselines 10.0, 10.8 and
// 11.2 give lines {10.0, 10.8} and {11.2}.
std::vector<QStringList> linesOf(std::vector<PlacedText> placed)
{
    std::stable_sort(placed.begin(), placed.end(),
                     [](const PlacedText& a, const PlacedText& b) { return a.baseline < b.baseline; });
    std::vector<std::vector<const PlacedText*>> lines;
    float lineBaseline = 0;
    for (const PlacedText& t : placed) {
        // Comparing with the line's first baseline, not the previous text's, stops a run of
        // slightly lower baselines from merging into one line. The lines.empty() test handles the
        // first text, so the initial 0 is never compared.
        if (lines.empty() || t.baseline - lineBaseline > 1.0f) {
            lines.emplace_back();
            lineBaseline = t.baseline;
        }
        // The pointers stay valid because placed is not changed after the sort.
        lines.back().push_back(&t);
    }
    std::vector<QStringList> result;
    for (auto& line : lines) {
        // Within a line, texts go left to right by box x. The stable sort keeps baseline order for
        // texts with equal x.
        std::stable_sort(line.begin(), line.end(),
                         [](const PlacedText* a, const PlacedText* b) { return a->box.x < b->box.x; });
        QStringList texts;
        for (const PlacedText* t : line)
            texts << t->text;
        result.push_back(texts);
    }
    return result;
}

}  // namespace

std::vector<QStringList> printedLines(const report::Page& page)
{
    return linesOf(placedTexts(page));
}

// The body band runs from the top margin plus the header's height down to the page height minus
// the bottom margin and the footer's height. A text counts when the top of its box lies in that
// band, with 0.001 of slack at the top so a text placed exactly on the header's edge survives
// rounding. Example: margin 10 and header 25 give a top of 35, so a box at 34.9995 is kept.
std::vector<QStringList> bodyLines(const report::Report& report, const report::Page& page)
{
    const report::PageSetup& setup = report.pageSetup;
    const double top = setup.marginTopMm + report.pageHeader().height;
    const double bottom = setup.pageHeightMm() - setup.marginBottomMm - report.pageFooter().height;
    std::vector<PlacedText> body;
    for (const PlacedText& t : placedTexts(page)) {
        if (t.box.y >= top - 1e-3 && t.box.y < bottom)
            body.push_back(t);
    }
    return linesOf(std::move(body));
}

// Counts the image items among the page's draw items; text and other kinds are ignored.
int imageCount(const report::Page& page)
{
    return static_cast<int>(std::count_if(page.items().begin(), page.items().end(), [](const report::DrawItem& item) {
        return std::holds_alternative<report::ImageItem>(item);
    }));
}

void ForecastLayoutTest::SetUp()
{
    ensureGuiApplication();
    // Brazilian separators whatever the machine's locale.
    db::FormatSettings::setCurrent(db::FormatSettings{});
    // A fatal failure here ends SetUp, and googletest then skips the test body.
    ASSERT_TRUE(m_dir.isValid());
    m_session = m_erp.login();
    m_database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    m_database->SetHandle(m_session.get());

    // References to the three member queries, each paired with its name and statement, so one loop
    // configures them all.
    const struct {
        db::Query& query;
        const char* name;
        const std::string& sql;
    } queries[] = {
        {m_qRelatorio, "Q_Relatorio", statements::relatorio()},
        {m_qResumo, "Q_Resumo", statements::resumo()},
        {m_qRelatorioGrupoFamilia, "Q_RelatorioGrupoFamilia", statements::relatorioGrupoFamilia()},
    };
    for (const auto& q : queries) {
        q.query.SetName(QString::fromUtf8(q.name));
        q.query.SetDatabaseName(QStringLiteral("Data_Base"));
        q.query.SQL().SetText(QString::fromStdString(q.sql));
    }
    // The layouts are built only after the queries carry their names and statements.
    m_layouts = std::make_unique<ForecastLayouts>(m_qRelatorio, m_qResumo, m_qRelatorioGrupoFamilia);

    exec("insert into zorva_ven.linha (sequencial_linha, descricao) values (1, 'Bovinos')");
    exec("insert into zorva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) "
         "values (1, 1, 'Expedição')");
}

// Releases in the reverse of SetUp's order. The layouts built over the queries go first, and the
// queries are closed while the database and session still exist. The session, which the database
// uses as its handle, goes last.
void ForecastLayoutTest::TearDown()
{
    m_layouts.reset();
    for (db::Query* q : {&m_qRelatorio, &m_qResumo, &m_qRelatorioGrupoFamilia})
        q->Close();
    m_database.reset();
    m_session.reset();
}

void ForecastLayoutTest::exec(const std::string& sql)
{
    m_session->execute(sql);
}

void ForecastLayoutTest::addCustomer(int code, const std::string& name)
{
    exec("insert into zorva_ven.cliente (codigo_cliente, razao_social) values (" + std::to_string(code) + ", " +
         quoted(name) + ")");
}

void ForecastLayoutTest::addFamily(int code, const std::string& name)
{
    exec("insert into zorva_mat.familia (codigo_familia, nome) values (" + std::to_string(code) + ", " + quoted(name) +
         ")");
}

void ForecastLayoutTest::addGroup(int code, int family, const std::string& name)
{
    exec("insert into zorva_mat.grupo (codigo_grupo, codigo_familia, nome) values (" + std::to_string(code) + ", " +
         std::to_string(family) + ", " + quoted(name) + ")");
}

void ForecastLayoutTest::addProduct(int code, const std::string& name, int group)
{
    std::string family = "null", groupCode = "null";
    if (group != 0) {
        groupCode = std::to_string(group);
        family = "(select codigo_familia from zorva_mat.grupo where codigo_grupo = " + groupCode + ")";
    }
    exec("insert into zorva_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha, "
         "peso_liquido, codigo_unidade_peso, codigo_unidade_medida, codigo_grupo, codigo_familia) values (" +
         std::to_string(code) + ", " + std::to_string(code) + ", " + quoted(name) + ", 1, 1, 'KG', 'UN', " + groupCode +
         ", " + family + ")");
}

void ForecastLayoutTest::addOrder(int order, int loadList, int customer, const std::string& shipment,
                                  const std::string& issue, const std::string& delivery)
{
    // Load list 0 stores null. Otherwise the load list row is created on the issue date, only if
    // that number does not exist yet, so several orders can share one load list.
    std::string loadListValue = "null";
    if (loadList != 0) {
        loadListValue = std::to_string(loadList);
        exec("insert into zorva_ven.romaneio (sequencial_romaneio, codigo_empresa, data_criacao) "
             "select " +
             loadListValue + ", 1, " + date(issue) +
             " from dual where not exists "
             "(select 1 from zorva_ven.romaneio where sequencial_romaneio = " +
             loadListValue + ")");
    }
    // The order belongs to company 1 with status 'A'. The shipment date comes before the defaulted
    // issue and delivery dates in the argument list.
    exec("insert into zorva_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, "
         "data_emissao, data_entrega, data_embarque, situacao) values (" +
         std::to_string(order) + ", 1, " + std::to_string(customer) + ", " + loadListValue + ", " + date(issue) + ", " +
         date(delivery) + ", " + date(shipment) + ", 'A')");
}

// The item number comes from one counter shared by all orders of a test, so it is unique per test
// rather than restarting at 1 in each order. Shipped quantity is 0 and unit type 'U'.
void ForecastLayoutTest::addItem(int order, int product, double quantity, double unitWeight, double price)
{
    auto statement = m_session->prepare(
        "insert into zorva_ven.item_pedido (sequencial_pedido, sequencial_item, sequencial_produto, quantidade, "
        "expedido, tipo_unidade_medida, peso_medio_estoque, valor_unitario) "
        "values (:pedido, :item, :produto, :quantidade, 0, 'U', :peso, :valor)");
    statement->bind("pedido", erpdb::Value::integer(order));
    statement->bind("item", erpdb::Value::integer(m_nextItem++));
    statement->bind("produto", erpdb::Value::integer(product));
    statement->bind("quantidade", erpdb::Value::real(quantity));
    statement->bind("peso", erpdb::Value::real(unitWeight));
    statement->bind("valor", erpdb::Value::real(price));
    statement->execute();
}

void ForecastLayoutTest::addStock(int product, double quantity, double weight)
{
    auto statement = m_session->prepare(
        "insert into zorva.etiqueta (id_etiqueta, sequencial_produto, sequencial_linha, codigo_almoxarifado, "
        "quantidade, peso, data_producao, tipo, cancelado, expedido) "
        "values (:id, :produto, 1, 1, :quantidade, :peso, trunc(sysdate) - 1, 'E', 0, 0)");
    statement->bind("id", erpdb::Value::integer(m_nextLabel++));
    statement->bind("produto", erpdb::Value::integer(product));
    statement->bind("quantidade", erpdb::Value::real(quantity));
    statement->bind("peso", erpdb::Value::real(weight));
    statement->execute();
}

// Deletes company 1 before inserting it, so a test may call this more than once. The logo column
// gets the bitmap bytes or null.
void ForecastLayoutTest::setCompanyLogo(bool withLogo)
{
    const QByteArray bytes = zorva::test::logoBmp();
    exec("delete from zorva_fis.empresa where codigo_empresa = 1");
    auto statement = m_session->prepare("insert into zorva_fis.empresa (codigo_empresa, razao_social, logotipo) values "
                                        "(1, 'Frigorífico Teste', :logo)");
    statement->bind("logo",
                    withLogo ? erpdb::Value::blob(erpdb::Blob(bytes.begin(), bytes.end())) : erpdb::Value::null());
    statement->execute();
}

// Traced weights: order 1001 has 10 × 1.5 = 15 kg of 101 and 4 × 2.25 = 9 kg of 102, and order
// 1002 has 2 × 1.5 = 3 kg of 101, so load list 7 weighs 27 kg. Order 1003 on load list 8 has 5 × 3
// = 15 kg of 103. Product 101 has 3 pieces, 4.5 kg, in stock.
void ForecastLayoutTest::addTwoLoadLists()
{
    addCustomer(501, "Açougue Central");
    addCustomer(502, "Mercado Sul");
    addProduct(101, "Picanha");
    addProduct(102, "Alcatra");
    addProduct(103, "Costela");
    addOrder(1001, 7, 501, "04/03/2024");
    addItem(1001, 101, 10, 1.5, 20);
    addItem(1001, 102, 4, 2.25, 35.5);
    addOrder(1002, 7, 501, "04/03/2024");
    addItem(1002, 101, 2, 1.5, 20);
    addOrder(1003, 8, 502, "04/03/2024");
    addItem(1003, 103, 5, 3, 12);
    addStock(101, 3, 4.5);
}

// Traced weights, all in order 1001: 101 is 15 kg, 102 is 9 kg, 103 is 15 kg, 104 is 16 kg. Family
// 1 sums 39 kg across group 10 (24 kg) and group 11 (15 kg); family 2 sums 16 kg.
void ForecastLayoutTest::addTwoFamilies()
{
    addCustomer(501, "Açougue Central");
    addFamily(1, "Bovinos");
    addGroup(10, 1, "Cortes Nobres");
    addGroup(11, 1, "Dianteiro");
    addFamily(2, "Suínos");
    addGroup(20, 2, "Pernil");
    addProduct(101, "Picanha", 10);
    addProduct(102, "Alcatra", 10);
    addProduct(103, "Acém", 11);
    addProduct(104, "Pernil sem Osso", 20);
    addOrder(1001, 7, 501, "04/03/2024");
    addItem(1001, 101, 10, 1.5, 20);
    addItem(1001, 102, 4, 2.25, 35.5);
    addItem(1001, 103, 5, 3, 12);
    addItem(1001, 104, 8, 2, 9.9);
    addStock(101, 3, 4.5);
    addStock(104, 20, 41.25);
}

// Each query is closed before rebinding, so a test can call this again with another period. The
// dates are parsed to day numbers and bound as date-times; company and line are 0, P_DATA_AGENDADA
// is 1 and P_FATURADO is 0.
void ForecastLayoutTest::openQueries(const std::string& from, const std::string& to)
{
    const auto day = [](const std::string& ddmmyyyy) { return erpdb::parseDateTime(ddmmyyyy).value().days; };
    for (db::Query* q : {&m_qRelatorio, &m_qResumo, &m_qRelatorioGrupoFamilia}) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(0);
        q->ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDateTime(day(from));
        q->ParamByName(QStringLiteral("DATA_FINAL")).SetAsDateTime(day(to));
        q->ParamByName(QStringLiteral("P_LINHA_PRODUTO")).SetAsFloat(0);
        q->ParamByName(QStringLiteral("P_DATA_AGENDADA")).SetAsFloat(1);
        q->ParamByName(QStringLiteral("P_FATURADO")).SetAsFloat(0);
        q->Open();
    }
}

// generateAll lays out every page before returning, so a test can inspect any page of the
// document.
std::shared_ptr<report::Document> ForecastLayoutTest::generate(report::Report& report)
{
    auto document = report.generate();
    document->generateAll();
    return document;
}

}  // namespace zorva::forecast
