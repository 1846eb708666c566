#pragma once

// A small ERP database built by hand for the forecast statements: every number a test
// expects can be worked out on paper from the rows the test adds.
#include "erpdb/Session.h"
#include "erpdb/Value.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorva::forecast::testing {

using zorva::erpdb::Value;
using Row = std::map<std::string, Value>;  // column name -> value
using Number = std::optional<double>;      // nothing stands for NULL
using Text = std::optional<std::string>;

// The six values the window binds before every open of a report statement.
struct Filter {
    double company = 0;    // 0: every company
    Value from{};          // null: 04/03/2024
    Value to{};            // null: 06/03/2024
    double line = 0;       // 0: every product line
    double scheduled = 0;  // 1: the period applies to the shipment date
    double invoiced = 0;   // 1: status "F" counts besides "A"
};

struct Product {
    double id = 0;    // sequencial_produto
    double code = 0;  // codigo_produto
    std::string description{};
    Number line{};
    Number netWeight{};
    Text weightUnit{};
    std::string unit = "UN";
    Number group{};
    Number family{};
};

struct Order {
    double id = 0;
    Number company = 1;
    Number loadList{};
    Value delivery{};
    Value shipment{};
    std::string status = "A";
};

struct Item {
    double order = 0;
    double product = 0;
    Number quantity{};
    Number weighed{};  // quantidade_peso
    Number dispatchedQuantity{};
    double dispatched = 0;
    std::string unitType = "U";
    Number averageWeight{};
    Number price{};
};

struct Label {
    double product = 0;
    Number line = 1;
    double warehouse = 1;
    Number chamber = 1;
    Number quantity{};
    Number weight{};
    double producedDays = -1;  // production date in days from today's midnight
    std::string type = "E";
    double cancelled = 0;
    double dispatched = 0;
};

// Master data of every test:
// - companies 1 "Zeta Carnes", 2 "Alfa Frigorífico", 12 "Beta Alimentos" (the operator may
//   work with these) and 3 "Gama Comércio" (not granted);
// - product lines 1 "Bovinos" and 2 "Suínos";
// - families 9 "Miúdos" and 10 "Cortes"; groups 100 "Traseiro" and 110 "Dianteiro" of
//   family 10, 200 "Vísceras" of family 9;
// - customer 1 "Açougue Central";
// - load lists 1 and 2;
// - warehouses 1 (company 1) and 2 (company 2); chambers 1 (for sale), 2 (not for sale)
//   and 3 (its flag left null);
// - besides the operator, the users VENDEDOR (granted company 3) and VISITANTE (none).
// Each test adds its own products, orders, items and stock labels.
class ForecastFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static zorva::erpdb::Session& session();
    // A new session of one of the other users.
    static std::unique_ptr<zorva::erpdb::Session> login(const std::string& user);

    static Value day(int year, int month, int dayOfMonth, int hour = 0, int minute = 0);

    void addProduct(const Product& product);
    void addOrder(const Order& order);
    void addItem(const Item& item);
    void addLabel(const Label& label);

    // Runs a report statement with the filter bound by name; the rows as read.
    std::vector<Row> run(const std::string& sql, const Filter& filter = {});
    // Runs a statement that takes no parameters.
    std::vector<Row> run(const std::string& sql, zorva::erpdb::Session& on);
    // The result's column names, in order.
    std::vector<std::string> columns(const std::string& sql, const Filter& filter = {});

private:
    void bindFilter(zorva::erpdb::Statement& statement, const Filter& filter);

    int m_nextItem = 1;
    int m_nextLabel = 1;
};

// The row of the product with that code, or null.
const Row* findProduct(const std::vector<Row>& rows, double code);

}  // namespace zorva::forecast::testing
