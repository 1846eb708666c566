#include "FrameworkTest.h"

#include "framework/C_Consult_Form5.h"

#include <db/Database.h>
#include <db/Query.h>
#include <erpdb/Installation.h>
#include <erpdb/Session.h>
#include <ui/DataGrid.h>

#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <optional>

namespace zorva::framework {
using framework::TF_Consult_Form5;

namespace {

// A consultation window with a grid over the product lines of a small ERP database, its
// title clicks bound to CliqueTitulo as derived windows bind them.
class ConsultOrderingTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        const std::filesystem::path folder = std::filesystem::path(m_dir.path().toStdString()) / "erp";
        const erpdb::InstallationSettings settings = erpdb::Installation::create(folder);
        m_session = erpdb::Session::login(folder, settings.user, settings.password);
        m_session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + settings.rolePassword);
        m_session->execute("INSERT INTO ZORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (10, 'Bovinos')");
        m_session->execute("INSERT INTO ZORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (20, 'Suínos')");
        m_session->execute("INSERT INTO ZORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (30, 'Aves')");
        m_database.SetHandle(m_session.get());

        collectFailures();
        window = new TF_Consult_Form5;
        grid = new ui::DataGrid(window, QStringLiteral("DBGrid1"));
        grid->addColumn(QStringLiteral("SEQUENCIAL_LINHA"), QStringLiteral("Código"), 60);
        grid->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Linha"), 150);
        grid->setDataSet(&query);
        window->bind(grid, ui::Event::OnTitleClick, QStringLiteral("CliqueTitulo"));
        // What the cursor was while the query opened.
        query.SetAfterOpen([this](db::DataSet&) {
            const QCursor* cursor = QApplication::overrideCursor();
            cursorWhileOpening = cursor ? std::optional(cursor->shape()) : std::nullopt;
        });
    }

    // The lines in the order the query gives them.
    QStringList lines()
    {
        QStringList values;
        for (query.First(); !query.Eof(); query.Next())
            values << query.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        return values;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<erpdb::Session> m_session;
    db::Database m_database{QStringLiteral("Data_Base")};
    db::Query query{QStringLiteral("Data_Base")};
    TF_Consult_Form5* window = nullptr;
    ui::DataGrid* grid = nullptr;
    std::optional<Qt::CursorShape> cursorWhileOpening;
};

TEST_F(ConsultOrderingTest, EachTitleClickOrdersAscendingByItsColumnAndKeepsTheFilter)
{
    query.SQL().SetLines({"select sequencial_linha, descricao", "from zorva_ven.linha", "/* Clausula WHERE */",
                          "where sequencial_linha >= :minimo", "/* Clausula ORDER BY */",
                          "order by sequencial_linha desc"});
    query.ParamByName(QStringLiteral("minimo")).SetAsFloat(20);
    query.Open();
    EXPECT_EQ(lines(), QStringList({"Aves", "Suínos"}));

    grid->clickTitle(1);
    grid->clickTitle(1);  // again: still ascending, one ordering line
    EXPECT_EQ(query.SQL().Lines(),
              QStringList({"select sequencial_linha, descricao", "from zorva_ven.linha", "/* Clausula WHERE */",
                           "where sequencial_linha >= :minimo", "/* Clausula ORDER BY */", "ORDER BY \"DESCRICAO\""}));
    EXPECT_EQ(lines(), QStringList({"Aves", "Suínos"}));
    EXPECT_EQ(cursorWhileOpening, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    grid->clickTitle(0);
    EXPECT_EQ(lines(), QStringList({"Suínos", "Aves"})) << "by code, the filter kept with its value";
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ConsultOrderingTest, AStatementWithoutMarkersGetsBothAtTheFirstClick)
{
    query.SQL().SetText(QStringLiteral("select sequencial_linha, descricao from zorva_ven.linha"));
    query.Open();
    grid->clickTitle(1);
    EXPECT_EQ(query.SQL().Lines(),
              QStringList({"select sequencial_linha, descricao from zorva_ven.linha", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */", "ORDER BY \"DESCRICAO\""}));
    EXPECT_EQ(lines(), QStringList({"Aves", "Bovinos", "Suínos"}));
}

TEST_F(ConsultOrderingTest, ARefusedOrderingRestoresTheCursorAndLeavesTheGridEmpty)
{
    query.SQL().SetText(QStringLiteral("select sequencial_linha, descricao from zorva_ven.linha"));
    query.Open();
    ui::GridColumn& missing = grid->addColumn(QStringLiteral("NAO_EXISTE"), QStringLiteral("?"), 40);
    grid->clickTitle(missing.index);

    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.front().contains(QStringLiteral("NAO_EXISTE"))) << failures.front().toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass went away with the failure";
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(grid->model()->rowCount(), 0);

    grid->clickTitle(0);
    EXPECT_EQ(lines(), QStringList({"Bovinos", "Suínos", "Aves"})) << "the next click opens again";
}

}  // namespace

}  // namespace zorva::framework
