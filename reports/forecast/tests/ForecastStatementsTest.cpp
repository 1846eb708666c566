// The forecast's statements run on a hand-built database: subtotals, the order filter,
// stock, families and groups, the selection lists and the columns the layouts print.
// Every expected number is worked out in the comments from the rows the test adds.
#include "ForecastFixture.h"

#include "forecast/ForecastStatements.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace zorva::forecast::testing {
namespace {

// Slack for the weight and piece subtotals, which are computed in floating point from products
// such as 2 × 1.5.
constexpr double kTolerance = 1e-9;

// Sold by weight with one kilogram a piece: an item of q kg weighs q and counts q pieces.
Product kiloProduct(double id, double code, const std::string& description, Number line = 1, Number group = 100,
                    Number family = 10)
{
    return {id, code, description, line, 1, std::nullopt, "KG", group, family};
}

Item kilos(double order, double product, double quantity)
{
    // Average weight 1 and price 1 make an item's weight equal to its quantity, e.g. quantity 4 is
    // 4 kg.
    return {.order = order, .product = product, .quantity = quantity, .unitType = "KG", .averageWeight = 1, .price = 1};
}

// Collects the distinct order numbers of the rows; several items of one order count once.
std::set<double> orderNumbers(const std::vector<Row>& rows)
{
    std::set<double> orders;
    for (const Row& row : rows)
        orders.insert(row.at("SEQUENCIAL_PEDIDO").asDouble());
    return orders;
}

// Sums PESO_TOTAL over the rows, one row per product in the product statements.
double weightTotal(const std::vector<Row>& rows)
{
    double total = 0;
    for (const Row& row : rows)
        total += row.at("PESO_TOTAL").asDouble();
    return total;
}

// The two product statements, which share the order filter and the stock rules.
std::vector<const std::string*> summaries()
{
    // The statement functions return references, since their results can have their address taken.
    // The pointers therefore name the statement texts themselves, not temporaries.
    return {&statements::resumo(), &statements::relatorioGrupoFamilia()};
}

using ForecastStatementsTest = ForecastFixture;

// Load lists 1 and 2; load list 1 ships on two days. Items sold by unit: weight is
// quantity x average weight, pieces the quantity.
TEST_F(ForecastStatementsTest, SubtotalsOfTheAnalyticReport)
{
    addProduct(kiloProduct(1, 1001, "Picanha"));
    addProduct(kiloProduct(2, 1002, "Costela"));
    const Value d4 = day(2024, 3, 4), d5 = day(2024, 3, 5);
    // Orders 11 and 12 share load list 1 but ship on different days.
    addOrder({.id = 11, .loadList = 1, .delivery = d4, .shipment = d4});
    addOrder({.id = 12, .loadList = 1, .delivery = d5, .shipment = d5});
    addOrder({.id = 7, .loadList = 2, .delivery = d4, .shipment = d4});
    addOrder({.id = 3, .delivery = d4, .shipment = d4});                       // no load list
    addOrder({.id = 5, .delivery = d5, .shipment = d5});                       // no load list
    addItem({.order = 11, .product = 1, .quantity = 2, .averageWeight = 5});   // 10 kg, 2 pieces
    addItem({.order = 11, .product = 2, .quantity = 3, .averageWeight = 2});   //  6 kg, 3 pieces
    addItem({.order = 12, .product = 1, .quantity = 1, .averageWeight = 4});   //  4 kg, 1 piece
    addItem({.order = 7, .product = 1, .quantity = 5, .averageWeight = 1});    //  5 kg, 5 pieces
    addItem({.order = 3, .product = 2, .quantity = 2, .averageWeight = 1.5});  //  3 kg, 2 pieces
    addItem({.order = 5, .product = 1, .quantity = 4, .averageWeight = 2});    //  8 kg, 4 pieces

    struct Expected {
        Number loadList;
        double order, product, weight, pieces;
        double loadListWeight, orderWeight, dayWeight, orderPieces, dayPieces;
    };
    // Load list 1: 10 + 6 + 4 = 20 kg on both days; no load list: 3 + 8 = 11 kg, across days.
    // 04/03: 10 + 6 + 5 + 3 = 24 kg, 2 + 3 + 5 + 2 = 12 pieces; 05/03: 4 + 8 = 12 kg, 1 + 4 = 5 pieces.
    // Within a day, orders without a load list come last although their numbers are lower.
    const Expected expected[] = {
        {1, 11, 1001, 10, 2, 20, 16, 24, 5, 12}, {1, 11, 1002, 6, 3, 20, 16, 24, 5, 12},
        {2, 7, 1001, 5, 5, 5, 5, 24, 5, 12},     {std::nullopt, 3, 1002, 3, 2, 11, 3, 24, 2, 12},
        {1, 12, 1001, 4, 1, 20, 4, 12, 1, 5},    {std::nullopt, 5, 1001, 8, 4, 11, 8, 12, 4, 5},
    };
    // Filters by shipment date from 04/03 to 05/03 for every company and line. Rows come day by
    // day, load lists in order with orders lacking a load list last. Example: row 0 is order 11's
    // 10 kg, with order total 10 + 6 = 16 kg and load list 1 total 20 kg.
    const auto rows = run(statements::relatorio(), {.from = d4, .to = d5, .scheduled = 1});
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        const Expected& e = expected[r];
        SCOPED_TRACE("row " + std::to_string(r));
        if (e.loadList)
            EXPECT_EQ(row.at("SEQUENCIAL_ROMANEIO").asDouble(), *e.loadList);
        else
            EXPECT_TRUE(row.at("SEQUENCIAL_ROMANEIO").isNull());
        EXPECT_EQ(row.at("SEQUENCIAL_PEDIDO").asDouble(), e.order);
        EXPECT_EQ(row.at("CODIGO_PRODUTO").asDouble(), e.product);
        EXPECT_NEAR(row.at("PESO").asDouble(), e.weight, kTolerance);
        EXPECT_NEAR(row.at("QUANTIDADE").asDouble(), e.pieces, kTolerance);
        EXPECT_NEAR(row.at("PESO_TOTAL_ROMANEIO").asDouble(), e.loadListWeight, kTolerance);
        EXPECT_NEAR(row.at("PESO_TOTAL_PEDIDO").asDouble(), e.orderWeight, kTolerance);
        EXPECT_NEAR(row.at("PESO_TOTAL_DATA_EMBARQUE").asDouble(), e.dayWeight, kTolerance);
        EXPECT_NEAR(row.at("QUANTIDADE_TOTAL_PEDIDO").asDouble(), e.orderPieces, kTolerance);
        EXPECT_NEAR(row.at("QUANTIDADE_TOTAL_DATA_EMBARQUE").asDouble(), e.dayPieces, kTolerance);
        // The first four expected rows are those of 04/03.
        EXPECT_EQ(row.at("DATA_EMBARQUE"), r < 4 ? d4 : d5);
        EXPECT_EQ(row.at("DATA_EMISSAO"), day(2024, 3, 1));
        EXPECT_EQ(row.at("RAZAO_SOCIAL").asText(), "Açougue Central");
        // USER carries the name of the session's logged-in user.
        EXPECT_EQ(row.at("USER").asText(), session().user());
    }
}

// Order k weighs 2^(k-1) kg, so the weight summed by the product statements tells
// which orders they selected.
TEST_F(ForecastStatementsTest, StatusAndPeriod)
{
    // Orders 1 to 7 weigh 1, 2, 4, 8, 16, 32 and 64 kg. Each is a distinct power of two, so a
    // summed weight matches exactly one set of orders.
    addProduct(kiloProduct(1, 1001, "Picanha"));
    struct OrderRow {
        double id;
        const char* status;
        Value delivery, shipment;
    };
    const OrderRow orders[] = {
        {1, "A", day(2024, 3, 4), day(2024, 3, 1)},
        {2, "F", day(2024, 3, 4), day(2024, 3, 5)},
        {3, "A", day(2024, 3, 6, 14, 30), day(2024, 3, 6)},
        {4, "A", day(2024, 3, 3, 23, 59), day(2024, 3, 4)},
        {5, "C", day(2024, 3, 5), day(2024, 3, 5)},
        {6, "A", day(2024, 3, 6), day(2024, 3, 7)},
        {7, "A", Value(), day(2024, 3, 5)},
    };
    for (const OrderRow& o : orders) {
        addOrder({.id = o.id, .delivery = o.delivery, .shipment = o.shipment, .status = o.status});
        addItem(kilos(o.id, 1, std::pow(2, o.id - 1)));
    }

    struct Case {
        const char* why;
        Filter filter;
        std::set<double> orders;
    };
    const Value from = day(2024, 3, 4), to = day(2024, 3, 6);
    // By delivery date 04/03 to 06/03, orders 1 (04/03) and 6 (06/03 at midnight) are in, for 1 +
    // 32 = 33 kg. Order 2 has status F and enters only with invoiced 1. Order 5 has status C and
    // stays out even then. Order 3 is delivered at 14:30, after the midnight end; order 4 at 23:59
    // the day before; order 7 has no delivery date. By shipment date, orders 3, 4 and 7 fall in
    // the period: 4 + 8 + 64 = 76 kg.
    const Case cases[] = {
        {"delivery date, both bounds at midnight, open orders", {.from = from, .to = to}, {1, 6}},
        {"invoiced orders too", {.from = from, .to = to, .invoiced = 1}, {1, 2, 6}},
        {"only 1 includes invoiced orders", {.from = from, .to = to, .invoiced = 2}, {1, 6}},
        {"shipment date", {.from = from, .to = to, .scheduled = 1}, {3, 4, 7}},
        {"shipment date, invoiced orders too", {.from = from, .to = to, .scheduled = 1, .invoiced = 1}, {2, 3, 4, 7}},
        {"only 1 chooses the shipment date", {.from = from, .to = to, .scheduled = 2}, {1, 6}},
        {"one day: delivery at midnight in, at 14:30 out", {.from = to, .to = to}, {6}},
        {"one day by shipment date", {.from = to, .to = to, .scheduled = 1}, {3}},
        {"nothing in the period", {.from = day(2024, 1, 1), .to = day(2024, 1, 31)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The product statements have no order column, so their summed weight checks the same
        // selection.
        EXPECT_EQ(orderNumbers(run(statements::relatorio(), c.filter)), c.orders);
        double weight = 0;
        for (double order : c.orders)
            weight += std::pow(2, order - 1);
        for (const std::string* sql : summaries())
            EXPECT_EQ(weightTotal(run(*sql, c.filter)), weight);
    }
}

// As above, order k weighs 2^(k-1) kg.
TEST_F(ForecastStatementsTest, CompanyAndProductLine)
{
    addProduct(kiloProduct(1, 1001, "Picanha", 1));
    addProduct(kiloProduct(2, 2001, "Lombo", 2));
    addProduct(kiloProduct(3, 3001, "Cupim", std::nullopt));  // no product line
    struct OrderRow {
        double id;
        Number company;
        double product;
    };
    const OrderRow orders[] = {
        {1, 1, 1}, {2, 2, 1}, {3, std::nullopt, 1}, {4, 1, 2}, {5, 1, 3}, {6, 12, 2},
    };
    for (const OrderRow& o : orders) {
        addOrder({.id = o.id, .company = o.company, .delivery = day(2024, 3, 5), .shipment = day(2024, 3, 5)});
        addItem(kilos(o.id, o.product, std::pow(2, o.id - 1)));
    }

    struct Case {
        double company, line;
        std::set<double> orders;
    };
    // Order 3 (no company) and order 5 (a product without line) are never selected.
    const Case cases[] = {
        {0, 0, {1, 2, 4, 6}}, {1, 0, {1, 4}}, {2, 0, {2}}, {0, 1, {1, 2}}, {0, 2, {4, 6}}, {1, 2, {4}}, {3, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("company " + std::to_string(int(c.company)) + ", line " + std::to_string(int(c.line)));
        const Filter filter{.company = c.company, .line = c.line};
        EXPECT_EQ(orderNumbers(run(statements::relatorio(), filter)), c.orders);
        double weight = 0;
        for (double order : c.orders)
            weight += std::pow(2, order - 1);
        for (const std::string* sql : summaries())
            EXPECT_EQ(weightTotal(run(*sql, filter)), weight);
    }
}

// Label k holds 2^(k-1) pieces weighing half as many kilograms, so the stock sum tells
// which labels were counted.
TEST_F(ForecastStatementsTest, CurrentStock)
{
    addProduct(kiloProduct(1, 1001, "Picanha"));
    addProduct(kiloProduct(2, 1002, "Costela"));  // no labels
    // Orders of companies 1 and 2, each with one kilo of both products, so both products appear in
    // every case below.
    addOrder({.id = 1, .company = 1, .delivery = day(2024, 3, 5), .shipment = day(2024, 3, 5)});
    addOrder({.id = 2, .company = 2, .delivery = day(2024, 3, 5), .shipment = day(2024, 3, 5)});
    for (double order : {1, 2})
        for (double product : {1, 2})
            addItem(kilos(order, product, 1));
    // Pieces of each label; counted for company 1 and line 1 unless said otherwise.
    const Label labels[] = {
        {},                                                    //    1: chamber for sale, produced yesterday
        {.chamber = std::nullopt, .producedDays = 23.0 / 24},  // 2: in no chamber, later today
        {.chamber = 2},                                        //    4: not counted, chamber not for sale
        {.cancelled = 1},                                      //    8: not counted
        {.dispatched = 1},                                     //   16: not counted
        {.producedDays = 1},                                   //   32: not counted, produced tomorrow
        {.type = "S"},                                         //   64: not counted
        {.warehouse = 2, .chamber = std::nullopt},             //  128: warehouse of company 2
        {.line = 2},                                           //  256: labelled for line 2
        {.chamber = 3},                                        //  512: chamber with the flag left null
        {.producedDays = -9999},                               // 1024
        {.producedDays = -10000},                              // 2048: not counted
        {.producedDays = 0},                                   // 4096: today at midnight
    };
    // Label k, counted from 0, holds 2^k pieces and 2^k / 2 kg of product 1. The trailing comments
    // give each label's piece count.
    for (std::size_t k = 0; k < std::size(labels); ++k) {
        Label label = labels[k];
        label.product = 1;
        label.quantity = std::pow(2, k);
        label.weight = *label.quantity / 2;
        addLabel(label);
    }

    struct Case {
        double company, line, pieces;
    };
    const Case cases[] = {
        {1, 1, 1 + 2 + 512 + 1024 + 4096},  // 5635
        {0, 1, 5635 + 128},
        {2, 1, 128},
        {1, 0, 5635 + 256},
        {0, 0, 5635 + 128 + 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("company " + std::to_string(int(c.company)) + ", line " + std::to_string(int(c.line)));
        const Filter filter{.company = c.company, .line = c.line};
        for (const std::string* sql : summaries()) {
            const auto rows = run(*sql, filter);
            const Row* picanha = findProduct(rows, 1001);
            ASSERT_TRUE(picanha);
            EXPECT_EQ(picanha->at("QUANTIDADE_ESTOQUE").asDouble(), c.pieces);
            // Each label weighs half its pieces, so the stock weight is half the piece total, and
            // that half is exact in binary.
            EXPECT_EQ(picanha->at("PESO_ESTOQUE").asDouble(), c.pieces / 2);
            const Row* costela = findProduct(rows, 1002);
            ASSERT_TRUE(costela);
            EXPECT_EQ(costela->at("QUANTIDADE_ESTOQUE").asDouble(), 0) << "no labels shows 0";
            EXPECT_EQ(costela->at("PESO_ESTOQUE").asDouble(), 0);
        }
    }
}

// Product p weighs p kg in the single order. The group and family statement drops three products:
// Cupim, which has neither a group nor a family; Fraldinha, whose group is not of family 9; and
// Costela, which has no family.
TEST_F(ForecastStatementsTest, FamiliesAndGroups)
{
    // code, description, group, family; the codes run against the descriptions.
    addProduct(kiloProduct(1, 1001, "Picanha", 1, 100, 10));
    addProduct(kiloProduct(2, 1002, "Alcatra", 1, 100, 10));
    addProduct(kiloProduct(3, 1000, "Acém", 1, 110, 10));
    addProduct(kiloProduct(4, 999, "Coração", 1, 200, 9));
    addProduct(kiloProduct(5, 1003, "Cupim", 1, std::nullopt, std::nullopt));
    addProduct(kiloProduct(6, 1004, "Fraldinha", 1, 100, 9));  // group 100 is not of family 9
    addProduct(kiloProduct(7, 1005, "Costela", 1, 100, std::nullopt));
    addOrder({.id = 1, .delivery = day(2024, 3, 5), .shipment = day(2024, 3, 5)});
    for (double p = 1; p <= 7; ++p)
        addItem(kilos(1, p, p));

    // The detail statement lists all seven items, whatever their group or family.
    EXPECT_EQ(run(statements::relatorio()).size(), 7u);
    std::vector<double> codes;
    for (const Row& row : run(statements::resumo()))
        codes.push_back(row.at("CODIGO_PRODUTO").asDouble());
    // The summary is ordered by product code, so Coração, code 999, comes first although it was
    // added fourth.
    EXPECT_EQ(codes, (std::vector<double>{999, 1000, 1001, 1002, 1003, 1004, 1005}));

    struct Expected {
        double family, group;
        const char* product;
        const char* familyText;
        const char* groupText;
        double weight;
    };
    // Family 9 before 10 as numbers; within a group by description.
    const Expected expected[] = {
        {9, 200, "Coração", "9 - Miúdos", "200 - Vísceras", 4},
        {10, 100, "Alcatra", "10 - Cortes", "100 - Traseiro", 2},
        {10, 100, "Picanha", "10 - Cortes", "100 - Traseiro", 1},
        {10, 110, "Acém", "10 - Cortes", "110 - Dianteiro", 3},
    };
    // Family 9 sorts before family 10, and within group 100 Alcatra comes before Picanha by
    // description. PESO_TOTAL equals the product id in kg, e.g. 4 for Coração.
    const auto rows = run(statements::relatorioGrupoFamilia());
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Expected& e = expected[r];
        SCOPED_TRACE(e.product);
        EXPECT_EQ(rows[r].at("DESCRICAO_PRODUTO").asText(), e.product);
        EXPECT_EQ(rows[r].at("CODIGO_FAMILIA").asDouble(), e.family);
        EXPECT_EQ(rows[r].at("CODIGO_GRUPO").asDouble(), e.group);
        EXPECT_EQ(rows[r].at("DESCRICAO_FAMILIA").asText(), e.familyText);
        EXPECT_EQ(rows[r].at("DESCRICAO_GRUPO").asText(), e.groupText);
        EXPECT_EQ(rows[r].at("PESO_TOTAL").asDouble(), e.weight);
        EXPECT_EQ(rows[r].at("USUARIO").asText(), session().user());
    }
}

TEST_F(ForecastStatementsTest, CompanyList)
{
    // The operator may work with 1, 2 and 12, not 3; in code order, not by name.
    std::vector<std::pair<double, std::string>> listed;
    // Each company comes as its code and a caption made of a leading space, a two-digit code, a
    // dash and the name.
    for (const Row& row : run(statements::empresa(), session()))
        listed.emplace_back(row.at("CODIGO_EMPRESA").asDouble(), row.at("RAZAO_SOCIAL").asText());
    EXPECT_EQ(listed, (std::vector<std::pair<double, std::string>>{
                          {1, " 01 - Zeta Carnes"}, {2, " 02 - Alfa Frigorífico"}, {12, " 12 - Beta Alimentos"}}));

    // Other users see the companies granted to them.
    const auto seller = login("VENDEDOR");
    const auto rows = run(statements::empresa(), *seller);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("RAZAO_SOCIAL").asText(), " 03 - Gama Comércio");
    // A user with no granted companies gets an empty list.
    EXPECT_TRUE(run(statements::empresa(), *login("VISITANTE")).empty());
}

TEST_F(ForecastStatementsTest, ProductLineList)
{
    std::vector<std::pair<double, std::string>> listed;
    for (const Row& row : run(statements::linhaProduto(), session()))
        listed.emplace_back(row.at("SEQUENCIAL_LINHA").asDouble(), row.at("DESCRICAO").asText());
    std::sort(listed.begin(), listed.end());  // the statement sets no order
    EXPECT_EQ(listed, (std::vector<std::pair<double, std::string>>{{0, "< Todas >"}, {1, "Bovinos"}, {2, "Suínos"}}));
}

// The layouts find their columns by these names.
TEST_F(ForecastStatementsTest, ColumnsTheLayoutsPrint)
{
    addProduct(kiloProduct(1, 1001, "Picanha"));
    addOrder({.id = 1, .delivery = day(2024, 3, 5), .shipment = day(2024, 3, 5)});
    // One 1 kg item, so the summary run at the end returns a single row.
    addItem(kilos(1, 1, 1));
    struct Case {
        const char* query;
        const std::string* sql;
        std::vector<std::string> columns;
        const char* notThere;
    };
    const Case cases[] = {
        {"Q_Relatorio",
         &statements::relatorio(),
         {"SEQUENCIAL_ROMANEIO", "SEQUENCIAL_PEDIDO", "DATA_EMISSAO", "DATA_ENTREGA", "DATA_EMBARQUE", "CODIGO_CLIENTE",
          "RAZAO_SOCIAL", "CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "PESO", "QUANTIDADE", "PESO_TOTAL_ROMANEIO",
          "PESO_TOTAL_PEDIDO", "PESO_TOTAL_DATA_EMBARQUE", "QUANTIDADE_TOTAL_PEDIDO", "QUANTIDADE_TOTAL_DATA_EMBARQUE",
          "USER"},
         "USUARIO"},
        {"Q_Resumo",
         &statements::resumo(),
         {"CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "PESO_TOTAL", "QUANTIDADE_TOTAL", "QUEBRA", "VALOR_UNITARIO",
          "VALOR_TOTAL", "QUANTIDADE_ESTOQUE", "PESO_ESTOQUE", "USUARIO"},
         "USER"},
        {"Q_RelatorioGrupoFamilia",
         &statements::relatorioGrupoFamilia(),
         {"CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "DESCRICAO_GRUPO", "DESCRICAO_FAMILIA", "PESO_TOTAL",
          "QUANTIDADE_TOTAL", "VALOR_UNITARIO", "VALOR_TOTAL", "QUANTIDADE_ESTOQUE", "PESO_ESTOQUE", "USUARIO",
          "CODIGO_FAMILIA", "CODIGO_GRUPO"},
         "USER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const auto names = columns(*c.sql);
        for (const std::string& column : c.columns)
            EXPECT_NE(std::find(names.begin(), names.end(), column), names.end()) << column;
        // The detail statement names its user column USER, and the two product statements name
        // theirs USUARIO. Each statement is checked to lack the other spelling, and no column name
        // may appear twice.
        EXPECT_EQ(std::find(names.begin(), names.end(), c.notThere), names.end()) << c.notThere;
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a name twice";
    }
    const auto rows = run(statements::resumo());
    ASSERT_EQ(rows.size(), 1u);
    // For the single 1 kg item, QUEBRA reads 1.
    EXPECT_EQ(rows[0].at("QUEBRA").asDouble(), 1);
}

}  // namespace
}  // namespace zorva::forecast::testing
