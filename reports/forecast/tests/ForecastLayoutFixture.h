#pragma once

#include "forecast/ForecastLayouts.h"

#include <db/Database.h>
#include <db/Query.h>
#include <erpdb/Session.h>
#include <report/PageModel.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <testing/ErpInstallation.h>
#include <testing/QtPrinters.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zorva::forecast {

// A text as placed on a page.
struct PlacedText {
    QString text;
    zorva::report::MmRect box;
    float baseline = 0;
    float lineRight = 0;  // where the first line's ink ends
};

std::vector<PlacedText> placedTexts(const zorva::report::Page& page);
const PlacedText* findText(const std::vector<PlacedText>& placed, const QString& text);
// The texts of a page as printed lines: texts whose baselines lie within a millimetre,
// left to right, lines top to bottom.
std::vector<QStringList> printedLines(const zorva::report::Page& page);
// The printed lines between the page header and the page footer of `report`.
std::vector<QStringList> bodyLines(const zorva::report::Report& report, const zorva::report::Page& page);
int imageCount(const zorva::report::Page& page);

// An empty ERP installation for every test with a session registered as "Data_Base",
// the three report queries on the window's statements, and the layouts over them. Tests
// add the few rows they need with the helpers, open the queries and generate.
class ForecastLayoutTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void exec(const std::string& sql);

    // Master data. Products are sold by unit ('U', unit of weight KG) and weigh `unitWeight`
    // on average; a group of 0 leaves the product without family and group.
    void addCustomer(int code, const std::string& name);
    void addFamily(int code, const std::string& name);
    void addGroup(int code, int family, const std::string& name);
    void addProduct(int code, const std::string& name, int group = 0);
    // An open order ("A") of company 1; load list 0: none. Dates as "dd/mm/yyyy".
    void addOrder(int order, int loadList, int customer, const std::string& shipment,
                  const std::string& issue = "01/03/2024", const std::string& delivery = "08/03/2024");
    // An item of `quantity` units weighing `unitWeight` kg each at `price` per kg.
    void addItem(int order, int product, double quantity, double unitWeight, double price = 10);
    // A stock label produced yesterday in company 1's warehouse.
    void addStock(int product, double quantity, double weight);
    // Company 1 with a small bitmap logo, or without one.
    void setCompanyLogo(bool withLogo);

    // Shipment date 04/03/2024: load list 7 with orders 1001 (products 101 and 102) and 1002
    // (product 101) of customer 501, load list 8 with order 1003 (product 103) of customer 502.
    void addTwoLoadLists();
    // Family 1 with groups 10 (products 101, 102) and 11 (product 103), family 2 with group 20
    // (product 104), each product in an order of 04/03/2024; stock of 101 and 104.
    void addTwoFamilies();

    // Binds the window's six filters (every company and line, the period on the shipment
    // date, open orders only) and opens the three queries.
    void openQueries(const std::string& from = "01/03/2024", const std::string& to = "31/03/2024");
    std::shared_ptr<zorva::report::Document> generate(zorva::report::Report& report);

    zorva::test::ErpInstallation m_erp;
    QTemporaryDir m_dir;  // for the files a test writes
    std::unique_ptr<zorva::erpdb::Session> m_session;
    std::unique_ptr<zorva::db::Database> m_database;
    zorva::db::Query m_qRelatorio;
    zorva::db::Query m_qResumo;
    zorva::db::Query m_qRelatorioGrupoFamilia;
    std::unique_ptr<ForecastLayouts> m_layouts;
    int m_nextItem = 1;
    int m_nextLabel = 1;
};

}  // namespace zorva::forecast
