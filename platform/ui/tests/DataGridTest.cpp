#include "ui/DataGrid.h"
#include "ui/GridFooter.h"

#include <db/Database.h>
#include <db/FormatSettings.h>
#include <db/Query.h>
#include <erpdb/Session.h>
#include <testing/ErpInstallation.h>
#include <testing/WindowTest.h>

#include <QHeaderView>

#include <memory>

using namespace zorva;
using namespace zorva::ui;

namespace {

// Six product lines in a temporary ERP database, read through "Data_Base"; their cross
// product gives a query of 6^4 = 1296 rows, far beyond what a grid reads at first.
class DataGridTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_session = m_erp.login();
        test::insertRows(*m_session, "ZORVA_VEN.LINHA", {"SEQUENCIAL_LINHA", "DESCRICAO"},
                         {{erpdb::Value::real(10), erpdb::Value::text("Bovinos")},
                          {erpdb::Value::real(20), erpdb::Value::text("Suínos")},
                          {erpdb::Value::real(30), erpdb::Value::text("Aves")},
                          {erpdb::Value::real(40), erpdb::Value::text("Embutidos")},
                          {erpdb::Value::real(50), erpdb::Value::text("Miúdos")},
                          {erpdb::Value::real(60), erpdb::Value::text("Ovinos")}});
        m_database.SetHandle(m_session.get());
        m_saved = db::FormatSettings::current();
        db::FormatSettings brazil = m_saved;
        brazil.decimalSeparator = QLatin1Char(',');
        brazil.thousandSeparator = QLatin1Char('.');
        db::FormatSettings::setCurrent(brazil);
    }
    void TearDown() override
    {
        db::FormatSettings::setCurrent(m_saved);
        WindowTest::TearDown();
    }

    test::ErpInstallation m_erp;
    std::unique_ptr<erpdb::Session> m_session;
    db::Database m_database{QStringLiteral("Data_Base")};
    db::FormatSettings m_saved;
};

TEST_F(DataGridTest, DeclaredColumnsAndTitleClicksCarryingTheColumn)
{
    db::Query lines(QStringLiteral("Data_Base"));
    lines.SQL().SetText(QStringLiteral("select sequencial_linha, descricao from zorva_ven.linha"));
    Form form;
    auto* grid = new DataGrid(&form, QStringLiteral("DBGrid1"));
    grid->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Linha"), 150);
    grid->addColumn(QStringLiteral("SEQUENCIAL_LINHA"), QStringLiteral("Código"), 60,
                    Qt::AlignRight | Qt::AlignVCenter);
    grid->setDataSet(&lines);
    QStringList clicked;
    form.bind(grid, Event::OnTitleClick,
              ColumnEvent([&](GridColumn& column) { clicked << column.fieldName + "@" + column.grid->objectName(); }));
    lines.Open();

    ASSERT_EQ(grid->model()->columnCount(), 2);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Linha");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "Bovinos");
    EXPECT_EQ(grid->columnWidth(0), 150);
    EXPECT_EQ(grid->columnWidth(1), 60);

    // As the mouse would: the header reports the section.
    emit grid->horizontalHeader()->sectionClicked(1);
    grid->clickTitle(0);
    EXPECT_EQ(clicked, QStringList({"SEQUENCIAL_LINHA@DBGrid1", "DESCRICAO@DBGrid1"}));
    EXPECT_EQ(grid->columnByField(QStringLiteral("descricao")), &grid->column(0));
}

TEST_F(DataGridTest, FooterCountsEveryRowOfTheQueryNotTheRowsReadSoFar)
{
    db::Query rows(QStringLiteral("Data_Base"));
    rows.SQL().SetText(QStringLiteral("select a.descricao from zorva_ven.linha a, zorva_ven.linha b,"
                                      " zorva_ven.linha c, zorva_ven.linha d"));
    Form form;
    auto* grid = new DataTableView(&form, QStringLiteral("cxGrid1"));
    grid->setDataSet(&rows);
    auto* footer = new GridFooter(&form, QStringLiteral("cxGrid1Footer"));
    footer->setCountFormat(QStringLiteral("Total:,0"));
    footer->setDataSet(&rows);
    EXPECT_EQ(footer->text(), "") << "closed: no count";

    rows.Open();
    EXPECT_EQ(footer->text(), "Total:1.296");
    EXPECT_EQ(grid->model()->rowCount(), 1296) << "the grid shows the rows the count read";

    rows.Close();
    EXPECT_EQ(footer->text(), "");
    rows.SQL().SetText(QStringLiteral("select descricao from zorva_ven.linha where 1 = 0"));
    rows.Open();
    EXPECT_EQ(footer->text(), "Total:0");
}

TEST_F(DataGridTest, TheCurrentRowAndTheCursorFollowEachOther)
{
    db::Query lines(QStringLiteral("Data_Base"));
    lines.SQL().SetText(QStringLiteral("select descricao from zorva_ven.linha order by sequencial_linha"));
    Form form;
    auto* grid = new DataGrid(&form, QStringLiteral("DBGrid1"));
    grid->setDataSet(&lines);
    lines.Open();
    ASSERT_EQ(lines.RecordCount(), 6);  // every row read, as a shown grid reads them

    // The row the user makes current is the record a window reads.
    grid->setCurrentIndex(grid->model()->index(2, 0));
    EXPECT_EQ(lines.RecNo(), 3);
    EXPECT_EQ(lines.FieldByName(QStringLiteral("DESCRICAO")).AsString(), "Aves");
    // A record the code moves to becomes the grid's current row.
    lines.Last();
    EXPECT_EQ(grid->currentIndex().row(), 5);
    lines.First();
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

}  // namespace
