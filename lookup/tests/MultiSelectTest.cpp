// The multi-select dialog: the status filter, multiple selection and its result, and what a
// failing opening gives.

#include "SearchFixture.h"

#include "lookup/C_PesquisaGlobal5Report.h"

#include <testing/QtPrinters.h>
#include <ui/DataTableView.h>
#include <ui/DialogScript.h>
#include <ui/SpeedButton.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace zorva::lookup {

namespace {

const QString kStatusMessage = QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !");

class MultiSelectTest : public lookup::test::SearchFixture {
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        collectFailures();
        dialog = new TF_PesquisaGlobal5Report;
        dialog->ensureCreated();
    }

    std::optional<QStringList> open(const std::function<void()>& whileShown)
    {
        ui::DialogScript script;
        script.answerAllMessages(ui::mrOK);
        script.answerForm(QStringLiteral("F_PesquisaGlobal5Report"), [&](ui::Form&) {
            whileShown();
            return ui::mrCancel;
        });
        std::optional<QStringList> result = dialog->Open();
        for (const ui::ScriptRecord& shown : script.messages())
            messages << shown.text;
        return result;
    }

    // The customer codes the grid shows, in order.
    QStringList codes()
    {
        QStringList values;
        for (dialog->Query.First(); !dialog->Query.Eof(); dialog->Query.Next())
            values << dialog->Query.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsString();
        return values;
    }

    // SEL of every row, in order.
    QStringList marks()
    {
        QStringList values;
        for (dialog->Query.First(); !dialog->Query.Eof(); dialog->Query.Next())
            values << dialog->Query.FieldByName(QStringLiteral("SEL")).AsString();
        return values;
    }

    void checkRows(std::initializer_list<int> rows)
    {
        for (int row : rows) {
            dialog->Query.SetRecNo(row);
            dialog->Query.Edit();
            dialog->Query.Fields(0).SetAsInteger(1);
            dialog->Query.Post();
        }
    }

    TF_PesquisaGlobal5Report* dialog = nullptr;
    QStringList messages;
};

struct StatusCase {
    bool active, inactive;
    QStringList codes;
    bool refused;
};

class StatusTable : public MultiSelectTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusTable, TheStatusBoxesPickActiveInactiveOrAllRowsAndNeitherIsRefused)
{
    const StatusCase& c = GetParam();
    dialog->parametrosPesquisa.Sql = QString::fromUtf8(lookup::test::kCustomersWithStatus);
    open([&] {
        EXPECT_TRUE(dialog->pnlAtivo->isVisible());
        EXPECT_EQ(dialog->grid()->columnByField(QStringLiteral("ATIVO")), nullptr) << "the status is not a column";
        EXPECT_EQ(codes(), QStringList({"1", "2"})) << "the show starts with the active rows";
        dialog->chkInativos->setChecked(c.inactive);
        dialog->chkAtivos->setChecked(c.active);
        EXPECT_EQ(codes(), c.codes);
    });
    EXPECT_EQ(messages, c.refused ? QStringList{kStatusMessage} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Boxes, StatusTable,
                         ::testing::Values(StatusCase{true, false, {"1", "2"}, false},
                                           StatusCase{false, true, {"3", "4"}, false},
                                           StatusCase{true, true, {"1", "2", "3", "4"}, false},
                                           // Refused: the rows of the last search stay.
                                           StatusCase{false, false, {"1", "2"}, true}));

TEST_F(MultiSelectTest, TheStatusFilterFollowsTheFieldsNotTheLettersOfTheStatement)
{
    dialog->parametrosPesquisa.Sql =
        QStringLiteral("select codigo_cliente, razao_social, 'INATIVO' situacao from zorva_ven.cliente");
    open([&] {
        EXPECT_FALSE(dialog->pnlAtivo->isVisible());
        EXPECT_EQ(codes().size(), 4);
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char(';')).toStdString();
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MultiSelectTest, OkReturnsTheCheckedRowsInQueryOrderOrAnEmptyList)
{
    dialog->parametrosPesquisa.Sql =
        QString::fromUtf8(lookup::test::kCustomersToCheck) + QStringLiteral(" order by codigo_cliente");
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialog->parametrosPesquisa.ResultField = 2;  // RAZAO_SOCIAL, the field after SEL counted from 1
    std::optional<QStringList> picked = open([&] {
        EXPECT_TRUE(dialog->pnlMultiplasSelecao->isVisible());
        EXPECT_EQ(dialog->ComboBox1->itemText(0), QStringLiteral("CODIGO_CLIENTE")) << "SEL is not offered";
        checkRows({3, 1});
        dialog->B_OK->Click();
    });
    ASSERT_TRUE(picked);
    EXPECT_EQ(*picked, QStringList({"ESPERANÇA ALIMENTOS", "JOÃO CARNES"}));
    EXPECT_EQ(dialog->parametrosPesquisa.Sql, QString()) << "the parameters are back at their defaults";

    dialog->parametrosPesquisa.Sql = QString::fromUtf8(lookup::test::kCustomersToCheck);
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    picked = open([&] { dialog->B_OK->Click(); });
    ASSERT_TRUE(picked) << "none checked is an empty list, not no list";
    EXPECT_TRUE(picked->isEmpty());
}

TEST_F(MultiSelectTest, ASearchLeavingOneRowReturnsItUnchecked)
{
    dialog->parametrosPesquisa.Sql = QString::fromUtf8(lookup::test::kCustomersToCheck);
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    const std::optional<QStringList> picked = open([&] {
        EXPECT_EQ(dialog->modalResult(), ui::mrNone) << "showing never closes the dialog";
        dialog->Word_Search->setText(QStringLiteral("d'água"));
        dialog->B_Localiza->Click();
    });
    EXPECT_EQ(picked, QStringList{"2"});
}

TEST_F(MultiSelectTest, ADoubleClickAddsItsRowToTheCheckedOnes)
{
    dialog->parametrosPesquisa.Sql =
        QString::fromUtf8(lookup::test::kCustomersToCheck) + QStringLiteral(" order by codigo_cliente");
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    const std::optional<QStringList> picked = open([&] {
        checkRows({4});
        // The user picks row 2 in the grid, then double-clicks it.
        dialog->grid()->setCurrentIndex(dialog->grid()->model()->index(1, 1));
        dialog->fire(dialog->grid(), ui::Event::OnDblClick);
    });
    EXPECT_EQ(picked, QStringList({"2", "4"}));
}

TEST_F(MultiSelectTest, SelectAllNoneAndInvertMarkEveryRowAndKeepTheCurrentOne)
{
    dialog->parametrosPesquisa.Sql =
        QString::fromUtf8(lookup::test::kCustomersToCheck) + QStringLiteral(" order by codigo_cliente");
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    open([&] {
        checkRows({1, 3});
        dialog->Query.SetRecNo(2);
        dialog->b_InverterSelecao->Click();
        EXPECT_EQ(dialog->Query.RecNo(), 2);
        EXPECT_EQ(marks(), QStringList({"0", "1", "0", "1"}));
        dialog->b_SelecionarTodos->Click();
        EXPECT_EQ(marks(), QStringList({"1", "1", "1", "1"}));
        dialog->b_DesmarcarTodos->Click();
        EXPECT_EQ(marks(), QStringList({"0", "0", "0", "0"}));
        // Clicking the check cell of a row checks it.
        emit dialog->grid()->clicked(dialog->grid()->model()->index(2, 0));
        EXPECT_EQ(marks(), QStringList({"0", "0", "1", "0"}));
        // An empty grid: nothing happens.
        dialog->ComboBox2->setCurrentText(QStringLiteral("="));
        dialog->Word_Search->setText(QStringLiteral("nobody"));
        dialog->B_Localiza->Click();
        dialog->b_SelecionarTodos->Click();
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char(';')).toStdString();
}

TEST_F(MultiSelectTest, TheMarkIsACheckBoxThatSpaceTogglesOnAWholeRowSelection)
{
    dialog->parametrosPesquisa.Sql =
        QString::fromUtf8(lookup::test::kCustomersToCheck) + QStringLiteral(" order by codigo_cliente");
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    const std::optional<QStringList> picked = open([&] {
        ui::DataTableView* grid = dialog->grid();
        const QAbstractItemModel& rows = *grid->model();
        EXPECT_EQ(rows.index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
        EXPECT_TRUE(rows.index(1, 0).data().toString().isEmpty()) << "a box, not the text 0";
        // From the first row down to the second and Space; then down, Space twice, down, Space.
        grid->setFocus();
        grid->setCurrentIndex(rows.index(0, 1));
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Space);
        EXPECT_EQ(rows.index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
        EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), rows.columnCount()) << "the whole row";
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Space);
        QTest::keyClick(grid, Qt::Key_Space);
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Space);
        EXPECT_EQ(marks(), QStringList({"0", "1", "0", "1"}));
        dialog->B_OK->Click();
    });
    EXPECT_EQ(picked, QStringList({"2", "4"}));
}

TEST_F(MultiSelectTest, TheOrderOfATitleClickStaysOverTheSearchesAndTheStatusBoxes)
{
    dialog->parametrosPesquisa.Sql = QString::fromUtf8(lookup::test::kCustomersWithStatus);
    open([&] {
        ui::DataTableView* grid = dialog->grid();
        const int razao = grid->columnByField(QStringLiteral("RAZAO_SOCIAL"))->index;
        grid->clickTitle(razao);
        EXPECT_EQ(codes(), QStringList({"2", "1"}));
        EXPECT_EQ(grid->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        dialog->chkInativos->setChecked(true);
        EXPECT_EQ(codes(), QStringList({"4", "2", "1", "3"}));
        EXPECT_TRUE(grid->horizontalHeader()->isSortIndicatorShown());
    });
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char(';')).toStdString();
}

TEST_F(MultiSelectTest, SingleModeReturnsTheCurrentRowsField)
{
    dialog->parametrosPesquisa.Sql = QString::fromUtf8(lookup::test::kCustomers) + QStringLiteral(" order by 1");
    dialog->parametrosPesquisa.ResultField = 2;
    const std::optional<QStringList> picked = open([&] {
        EXPECT_FALSE(dialog->pnlMultiplasSelecao->isVisible());
        EXPECT_EQ(dialog->ComboBox1->currentText(), QStringLiteral("RAZAO_SOCIAL")) << "DefaultField 2";
        dialog->Query.SetRecNo(3);
        dialog->B_OK->Click();
    });
    EXPECT_EQ(picked, QStringList{"JOÃO CARNES"});
}

TEST_F(MultiSelectTest, CancelGivesNoListAndResetsTheParameters)
{
    dialog->parametrosPesquisa.Sql = QString::fromUtf8(lookup::test::kCustomers);
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialog->parametrosPesquisa.nomeCampoAtivo = QStringLiteral("X");
    EXPECT_FALSE(open([] {}));
    EXPECT_FALSE(dialog->parametrosPesquisa.utilizaMultiplasSelecao);
    EXPECT_TRUE(dialog->parametrosPesquisa.nomeCampoAtivo.isEmpty());
}

TEST_F(MultiSelectTest, AFailingOpeningGivesNoListAndReachesTheErrorHandler)
{
    const struct {
        const char* sql;
        bool multiple;
        const char* status;
        const char* failure;
    } cases[] = {
        {"select nada from zorva_ven.nenhuma", false, "", "ORA-00942"},
        {"select codigo_cliente from zorva_ven.cliente", true, "", "SEL"},
        {"select codigo_cliente from zorva_ven.cliente", false, "SITUACAO", "SITUACAO"},
    };
    for (const auto& c : cases) {
        failures.clear();
        dialog->parametrosPesquisa.Sql = QString::fromUtf8(c.sql);
        dialog->parametrosPesquisa.utilizaMultiplasSelecao = c.multiple;
        dialog->parametrosPesquisa.nomeCampoAtivo = QString::fromUtf8(c.status);
        ui::DialogScript script;  // nothing answered: the dialog must not show
        EXPECT_FALSE(dialog->Open()) << c.sql;
        ASSERT_EQ(failures.size(), 1) << c.sql;
        EXPECT_TRUE(failures[0].contains(QString::fromUtf8(c.failure))) << failures[0].toStdString();
        EXPECT_TRUE(dialog->parametrosPesquisa.Sql.isEmpty());
        EXPECT_TRUE(script.log().isEmpty());
    }
}

TEST_F(MultiSelectTest, ASearchTheDatabaseRefusesReachesTheHandlerAndTheDialogStaysOpen)
{
    dialog->parametrosPesquisa.Sql = QString::fromUtf8(lookup::test::kCustomers);
    dialog->parametrosPesquisa.DefaultField = 0;  // no column chosen
    open([&] {
        EXPECT_EQ(failures.size(), 1) << "the first search, run by the show";
        dialog->ComboBox1->setCurrentText(QStringLiteral("RAZAO_SOCIAL"));
        dialog->Word_Search->setText(QStringLiteral("a"));
        dialog->B_Localiza->Click();
        EXPECT_EQ(failures.size(), 1);
        EXPECT_EQ(dialog->modalResult(), ui::mrNone);
        EXPECT_EQ(codes().size(), 4);
    });
}

}  // namespace

}  // namespace zorva::lookup
