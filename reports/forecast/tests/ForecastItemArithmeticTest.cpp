// The weight, piece count and value of order items as the forecast's statements compute
// them, on a hand-built database; every expected number is worked out in the comments.
#include "ForecastFixture.h"

#include "forecast/ForecastStatements.h"

#include "erpdb/OracleError.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace zorva::forecast::testing {
namespace {

using zorva::erpdb::OracleError;

constexpr double kTolerance = 1e-9;

// What decides the weight unit of a product: nvl(codigo_unidade_peso, codigo_unidade_medida).
struct ProductUnits {
    Number netWeight;
    Text weightUnit;
    std::string unit;
};
const ProductUnits kKgPerPiece{1.2, "KG", "UN"};         // weighed in KG, 1.2 kg a piece
const ProductUnits kKgMeasure{1.5, std::nullopt, "KG"};  // KG from the unit of measure
const ProductUnits kPieces{0.5, std::nullopt, "UN"};     // weight unit other than KG
const ProductUnits kNoNetWeight{std::nullopt, "KG", "UN"};

// A product of line 1, group 100 and family 10.
Product product(double id, double code, const std::string& description, const ProductUnits& units)
{
    return {id, code, description, 1, units.netWeight, units.weightUnit, units.unit, 100, 10};
}

void expectNumber(const Value& actual, Number expected, const char* column)
{
    if (!expected)
        EXPECT_TRUE(actual.isNull()) << column << " is " << actual.asText();
    else
        EXPECT_NEAR(actual.asDouble(), *expected, kTolerance) << column;
}

using ForecastItemTest = ForecastFixture;

// The weight, piece count and value of one item, each case on a product of its own
// (codes 5000 + case index) in order 1.
TEST_F(ForecastItemTest, WeightPiecesAndValueOfEachKindOfItem)
{
    struct Case {
        const char* why;
        ProductUnits units;
        Item item;
        Number weight;  // PESO, PESO_TOTAL
        double pieces;  // QUANTIDADE
        double value;   // VALOR_TOTAL
    };
    const Case cases[] = {
        {"dispatched and weighed: the weighed quantity, to the tenth of a gram in the value: 12.5004 x 50",
         kKgPerPiece,
         {.quantity = 10,
          .weighed = 12.5004,
          .dispatchedQuantity = 9,
          .dispatched = 1,
          .averageWeight = 1.25,
          .price = 50},
         12.5004,
         9,
         625.02},
        {"dispatched, not weighed: 10 x 1.25 kg; value from the net weight, 10 x 1.2 kg x 50",
         kKgPerPiece,
         {.quantity = 10, .dispatched = 1, .averageWeight = 1.25, .price = 50},
         12.5,
         10,
         600},
        {"dispatched, weighed under a gram: weight kept; value from 10 x 1.2 kg x 50; 0 dispatched pieces: 10",
         kKgPerPiece,
         {.quantity = 10,
          .weighed = 0.0004,
          .dispatchedQuantity = 0,
          .dispatched = 1,
          .averageWeight = 1.25,
          .price = 50},
         0.0004,
         10,
         600},
        {"dispatched, KG from the unit of measure: 2 x 1.5 kg net x 10",
         kKgMeasure,
         {.quantity = 2, .dispatched = 1, .price = 10},
         3,
         2,
         30},
        {"dispatched, weight unit not KG: 8 dispatched pieces x 7.5; weight 10 x 0.5 kg",
         kPieces,
         {.quantity = 10, .dispatchedQuantity = 8, .dispatched = 1, .price = 7.5},
         5,
         8,
         60},
        {"dispatched, sold by weight: value on the weight rounded to grams, 2.000 x 100",
         kKgMeasure,
         {.quantity = 3,
          .weighed = 2.0004,
          .dispatchedQuantity = 3,
          .dispatched = 1,
          .unitType = "KG",
          .averageWeight = 1,
          .price = 100},
         2.0004,
         3,
         200},
        {"dispatched, sold by weight, not weighed: 20 kg x 10; none dispatched: the quantity as pieces",
         kKgMeasure,
         {.quantity = 20, .dispatchedQuantity = 0, .dispatched = 1, .unitType = "KG", .averageWeight = 4, .price = 10},
         20,
         20,
         200},
        {"by unit with average weight: 4 x 1.3 kg; 4 x 1.3 x 55.555 = 288.886",
         kKgPerPiece,
         {.quantity = 4, .averageWeight = 1.3, .price = 55.555},
         5.2,
         4,
         288.89},
        {"by unit with only the net weight: 4 x 1.2 kg; x 20", kKgPerPiece, {.quantity = 4, .price = 20}, 4.8, 4, 96},
        {"by unit with neither weight: no weight and no value", kNoNetWeight, {.quantity = 3, .price = 20}, 0, 3, 0},
        {"by unit, weight unit not KG: 3 x 12.345 = 37.035, half a cent up",
         kPieces,
         {.quantity = 3, .price = 12.345},
         1.5,
         3,
         37.04},
        {"by unit without quantity: one piece, no weight",
         kKgPerPiece,
         {.averageWeight = 1.3, .price = 10},
         std::nullopt,
         1,
         0},
        {"by weight: 20 kg / 4 kg a piece; 20 x 30",
         kKgMeasure,
         {.quantity = 20, .unitType = "KG", .averageWeight = 4, .price = 30},
         20,
         5,
         600},
        {"by weight, less than a piece (2 kg / 4 kg): one piece",
         kKgMeasure,
         {.quantity = 2, .unitType = "KG", .averageWeight = 4, .price = 30},
         2,
         1,
         60},
        {"by weight, pieces from the net weight: 6 kg / 1.5 kg",
         kKgMeasure,
         {.quantity = 6, .unitType = "KG", .price = 10},
         6,
         4,
         60},
        {"by weight, 10 kg / 4 kg = 2.5 pieces, 3 on the product row",
         kKgMeasure,
         {.quantity = 10, .unitType = "KG", .averageWeight = 4, .price = 3},
         10,
         2.5,
         30},
        {"without price: no value", kPieces, {.quantity = 2}, 1, 2, 0},
    };
    addOrder({.id = 1, .delivery = day(2024, 3, 5), .shipment = day(2024, 3, 5)});
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        addProduct(product(100 + c, 5000 + c, "Produto " + std::to_string(c), cases[c].units));
        Item item = cases[c].item;
        item.order = 1;
        item.product = 100 + c;
        addItem(item);
    }

    const auto analytic = run(statements::relatorio());
    const auto summary = run(statements::resumo());
    const auto families = run(statements::relatorioGrupoFamilia());
    ASSERT_EQ(analytic.size(), std::size(cases));
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        const Case& e = cases[c];
        SCOPED_TRACE(e.why);
        const Row* row = findProduct(analytic, 5000 + c);
        ASSERT_TRUE(row);
        expectNumber(row->at("PESO"), e.weight, "PESO");
        EXPECT_NEAR(row->at("QUANTIDADE").asDouble(), e.pieces, kTolerance);
        // The product rows: pieces rounded to a whole number; the unit price is the value
        // per weight unit, or the unit price when the product has no weight.
        const Number unitPrice = e.weight.value_or(0) > 0 ? Number(e.value / *e.weight) : e.item.price;
        for (const auto* rows : {&summary, &families}) {
            const Row* total = findProduct(*rows, 5000 + c);
            ASSERT_TRUE(total);
            expectNumber(total->at("PESO_TOTAL"), e.weight, "PESO_TOTAL");
            EXPECT_EQ(total->at("QUANTIDADE_TOTAL").asDouble(), std::round(e.pieces));
            EXPECT_NEAR(total->at("VALOR_TOTAL").asDouble(), e.value, kTolerance);
            expectNumber(total->at("VALOR_UNITARIO"), unitPrice, "VALOR_UNITARIO");
        }
    }
}

// Items of one product in one order share a row per unit type; the value of each item
// is rounded to cents before the sum.
TEST_F(ForecastItemTest, ItemsOfOneProductInOneOrder)
{
    addProduct(product(1, 1001, "Bandeja", kPieces));
    addOrder({.id = 1, .delivery = day(2024, 3, 5), .shipment = day(2024, 3, 5)});
    addItem({.order = 1, .product = 1, .quantity = 1, .price = 0.125});  // 0.5 kg, 1 piece, 0.13
    addItem({.order = 1, .product = 1, .quantity = 1, .price = 0.125});  // 0.5 kg, 1 piece, 0.13
    // 3 kg / 2 kg = 1.5 pieces, 3 x 0.125 = 0.375 -> 0.38
    addItem({.order = 1, .product = 1, .quantity = 3, .unitType = "KG", .averageWeight = 2, .price = 0.125});

    const auto analytic = run(statements::relatorio());
    ASSERT_EQ(analytic.size(), 2u);
    std::vector<std::pair<double, double>> weightAndPieces;
    for (const Row& row : analytic)
        weightAndPieces.emplace_back(row.at("PESO").asDouble(), row.at("QUANTIDADE").asDouble());
    std::sort(weightAndPieces.begin(), weightAndPieces.end());
    EXPECT_EQ(weightAndPieces, (std::vector<std::pair<double, double>>{{1, 2}, {3, 1.5}}));

    for (const auto& sql : {statements::resumo(), statements::relatorioGrupoFamilia()}) {
        const auto summary = run(sql);
        ASSERT_EQ(summary.size(), 1u);
        const Row& row = summary[0];
        EXPECT_EQ(row.at("PESO_TOTAL").asDouble(), 4);
        EXPECT_EQ(row.at("QUANTIDADE_TOTAL").asDouble(), 4) << "3.5 pieces rounded";
        // 0.13 + 0.13 + 0.38, where rounding the sum (0.625) would give 0.63
        EXPECT_NEAR(row.at("VALOR_TOTAL").asDouble(), 0.64, kTolerance);
        EXPECT_NEAR(row.at("VALOR_UNITARIO").asDouble(), 0.16, kTolerance) << "0.64 / 4 kg";
    }
}

// Without weight the unit price is the mean of the order-level mean prices.
TEST_F(ForecastItemTest, UnitPriceOfAProductWithoutWeight)
{
    addProduct(product(1, 1001, "Bandeja", {std::nullopt, std::nullopt, "UN"}));
    for (double order : {1, 2})
        addOrder({.id = order, .delivery = day(2024, 3, 5), .shipment = day(2024, 3, 5)});
    addItem({.order = 1, .product = 1, .quantity = 1, .price = 10});
    addItem({.order = 1, .product = 1, .quantity = 1, .price = 20});  // order 1: mean 15
    addItem({.order = 2, .product = 1, .quantity = 3, .price = 30});  // order 2: mean 30

    for (const auto& sql : {statements::resumo(), statements::relatorioGrupoFamilia()}) {
        const auto summary = run(sql);
        ASSERT_EQ(summary.size(), 1u);
        EXPECT_EQ(summary[0].at("PESO_TOTAL").asDouble(), 0);
        EXPECT_NEAR(summary[0].at("VALOR_TOTAL").asDouble(), 120, kTolerance);  // 10 + 20 + 90
        // (15 + 30) / 2, not the mean of the items (20) nor the value a piece (24)
        EXPECT_NEAR(summary[0].at("VALOR_UNITARIO").asDouble(), 22.5, kTolerance);
    }
}

// An undispatched item sold by weight divides its quantity by its piece weight: a zero
// piece weight refuses the whole statement, as Oracle does.
TEST_F(ForecastItemTest, DivisionByZero)
{
    struct Case {
        const char* why;
        ProductUnits units;
        Item item;
        Number pieces;  // QUANTIDADE, nothing when refused
    };
    const Case cases[] = {
        {"average weight 0", kKgMeasure, {.quantity = 10, .unitType = "KG", .averageWeight = 0}, std::nullopt},
        {"no average, net weight 0", {0, std::nullopt, "KG"}, {.quantity = 10, .unitType = "KG"}, std::nullopt},
        {"no average, no net weight",
         {std::nullopt, std::nullopt, "KG"},
         {.quantity = 10, .unitType = "KG"},
         std::nullopt},
        {"dispatched: pieces as dispatched",
         kKgMeasure,
         {.quantity = 10, .dispatchedQuantity = 7, .dispatched = 1, .unitType = "KG", .averageWeight = 0},
         7},
        {"sold by unit: the quantity", kKgMeasure, {.quantity = 10, .averageWeight = 0}, 10},
    };
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        const Case& e = cases[c];
        SCOPED_TRACE(e.why);
        // Each case on a day of its own, so that it alone is selected.
        const Value when = day(2024, 4, 1 + static_cast<int>(c));
        addProduct(product(100 + c, 5000 + c, "Produto " + std::to_string(c), e.units));
        addOrder({.id = 100.0 + c, .delivery = when, .shipment = when});
        Item item = e.item;
        item.order = 100 + c;
        item.product = 100 + c;
        addItem(item);
        const Filter filter{.from = when, .to = when};
        const std::pair<const std::string*, const char*> statements[] = {
            {&statements::relatorio(), "QUANTIDADE"},
            {&statements::resumo(), "QUANTIDADE_TOTAL"},
            {&statements::relatorioGrupoFamilia(), "QUANTIDADE_TOTAL"},
        };
        for (const auto& [sql, piecesColumn] : statements) {
            if (e.pieces) {
                const auto rows = run(*sql, filter);
                ASSERT_EQ(rows.size(), 1u);
                EXPECT_EQ(rows[0].at(piecesColumn).asDouble(), *e.pieces);
                continue;
            }
            try {
                run(*sql, filter);
                ADD_FAILURE() << "no error";
            } catch (const OracleError& error) {
                EXPECT_EQ(error.code(), 1476);
                EXPECT_STREQ(error.what(), "ORA-01476: divisor is equal to zero");
            }
        }
    }
}

// Oracle's arithmetic is decimal: 3 x 1.005 is 3.015 and rounds to 3.02, where the binary
// product (3.0149999999999997) would round to 3.01, a cent lost on the item.
TEST_F(ForecastItemTest, ValueOfAnItemIsExactDecimal)
{
    addProduct(product(1, 1001, "Bandeja", kPieces));
    addOrder({.id = 1, .delivery = day(2024, 3, 5), .shipment = day(2024, 3, 5)});
    addItem({.order = 1, .product = 1, .quantity = 3, .price = 1.005});
    const auto summary = run(statements::resumo());
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_NEAR(summary[0].at("VALOR_TOTAL").asDouble(), 3.02, kTolerance);
}

// An item sold by weight without a quantity divides nothing: NULL / 0 is NULL, not
// ORA-01476, and the piece count falls to 1.
TEST_F(ForecastItemTest, ItemWithoutQuantityDividesNothing)
{
    addProduct(product(1, 1001, "Costela", kKgMeasure));
    addOrder({.id = 1, .delivery = day(2024, 3, 5), .shipment = day(2024, 3, 5)});
    addItem({.order = 1, .product = 1, .unitType = "KG", .averageWeight = 0, .price = 3});
    const auto analytic = run(statements::relatorio());
    ASSERT_EQ(analytic.size(), 1u);
    EXPECT_EQ(analytic[0].at("PESO").asDouble(), 0);
    EXPECT_EQ(analytic[0].at("QUANTIDADE").asDouble(), 1);
}

}  // namespace
}  // namespace zorva::forecast::testing
