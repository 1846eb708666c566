// The three search dialogs driven as a user would, under a dialog script: the single-row
// pick, ROWID, ordering by title, failures, keys, and TF_PesquisaGlobal's parameter search.

#include "SearchFixture.h"

#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"

#include <erpdb/OracleError.h>
#include <testing/QtPrinters.h>
#include <ui/DataGrid.h>
#include <ui/DialogScript.h>
#include <ui/SpeedButton.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zorva::lookup {

namespace {

const QString kCustomers = QString::fromUtf8(lookup::test::kCustomers);

// The values of one field of every row, in the query's order.
QStringList column(db::Query& query, const char* field)
{
    QStringList values;
    for (query.First(); !query.Eof(); query.Next())
        values << query.FieldByName(QString::fromUtf8(field)).AsString();
    return values;
}

class SearchDialogTest : public lookup::test::SearchFixture {
protected:
    // Runs `open` with `answer` answering the dialog `name` (the dialog then cancels
    // unless the answer closed it).
    template <class Open>
    auto whileOpen(const char* name, const std::function<void(ui::Form&)>& answer, Open open)
    {
        ui::DialogScript script;
        script.answerAllMessages(ui::mrOK);
        script.answerForm(QString::fromUtf8(name), [&](ui::Form& form) {
            answer(form);
            return ui::mrCancel;
        });
        auto result = open();
        messages = script.messages();
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char(';')).toStdString();
        return result;
    }

    static void search(TF_PesquisaGlobal5& dialog, const QString& column, const QString& op, const QString& word)
    {
        dialog.ComboBox1->setCurrentText(column);
        dialog.ComboBox2->setCurrentText(op);
        dialog.Word_Search->setText(word);
        dialog.searchButton()->Click();
    }

    QList<ui::ScriptRecord> messages;
};

TEST_F(SearchDialogTest, ASearchLeavingOneRowPicksItAndTwoRowsLeaveTheDialogOpenOnTheFirst)
{
    auto* dialog = new TF_PesquisaGlobal5;
    const QVariant picked = whileOpen(
        "F_PesquisaGlobal5",
        [&](ui::Form&) {
            EXPECT_EQ(dialog->ComboBox1->currentText(), QStringLiteral("RAZAO_SOCIAL"));
            EXPECT_EQ(dialog->ComboBox2->currentText(), QStringLiteral("Contendo"));
            search(*dialog, QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Finalizado"), QStringLiteral("carnes"));
            EXPECT_EQ(dialog->modalResult(), ui::mrNone);
            EXPECT_EQ(dialog->Query.RecordCount(), 2);
            EXPECT_EQ(dialog->Query.RecNo(), 1);
            search(*dialog, QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Contendo"), QStringLiteral("joão"));
            EXPECT_EQ(dialog->modalResult(), ui::mrOK);
        },
        [&] { return dialog->Open(kCustomers, 2, 2, 3, pgWordSearch); });
    EXPECT_EQ(picked.toString(), QStringLiteral("JOÃO CARNES"));
    EXPECT_FALSE(dialog->Query.Active());
    // The word stays for the next call.
    EXPECT_EQ(dialog->Word_Search->text(), QStringLiteral("joão"));
}

TEST_F(SearchDialogTest, CancelAndAnEmptyGridGiveNull)
{
    auto* dialog = new TF_PesquisaGlobal5;
    EXPECT_TRUE(
        whileOpen(
            "F_PesquisaGlobal5", [](ui::Form&) {}, [&] { return dialog->Open(kCustomers, 1, 2, 3, pgWordSearch); })
            .isNull());
    const QVariant empty = whileOpen(
        "F_PesquisaGlobal5",
        [&](ui::Form&) {
            search(*dialog, QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("="), QStringLiteral("nobody"));
            dialog->B_OK->Click();
        },
        [&] { return dialog->Open(kCustomers, 1, 2, 3, pgWordSearch); });
    EXPECT_TRUE(empty.isNull());
}

TEST_F(SearchDialogTest, RowIdIsNeitherOfferedNorShownYetReturned)
{
    auto* dialog = new TF_PesquisaGlobal5;
    const QVariant rowId = whileOpen(
        "F_PesquisaGlobal5",
        [&](ui::Form&) {
            QStringList offered;
            for (int i = 0; i < dialog->ComboBox1->count(); ++i)
                offered << dialog->ComboBox1->itemText(i);
            EXPECT_EQ(offered, QStringList({"CODIGO_CLIENTE", "RAZAO_SOCIAL"}));
            // DefaultField 3 counted ROWID: RAZAO_SOCIAL stays chosen.
            EXPECT_EQ(dialog->ComboBox1->currentText(), QStringLiteral("RAZAO_SOCIAL"));
            EXPECT_EQ(dialog->grid()->columnByField(QStringLiteral("ROWID")), nullptr);
            EXPECT_EQ(dialog->grid()->columnCount(), 2);
            dialog->Word_Search->setText(QStringLiteral("esperança"));
            dialog->B_Localiza->Click();
        },
        [&] {
            return dialog->Open(QStringLiteral("select rowid, codigo_cliente, razao_social from zorva_ven.cliente"), 1,
                                3, 3, pgWordSearch);
        });
    db::Query expected(QStringLiteral("Data_Base"));
    expected.SQL().SetText(QStringLiteral("select rowid from zorva_ven.cliente where codigo_cliente = 1"));
    expected.Open();
    EXPECT_EQ(rowId, expected.Fields(0).AsVariant());
}

TEST_F(SearchDialogTest, TheLastTitleClickOrdersAndSurvivesANewSearch)
{
    auto* dialog = new TF_PesquisaGlobal5;
    whileOpen(
        "F_PesquisaGlobal5",
        [&](ui::Form&) {
            EXPECT_EQ(column(dialog->Query, "CODIGO_CLIENTE"), QStringList({"1", "2", "3", "4"}))
                << "initial ordering by OrderField";
            auto* grid = dialog->grid();
            grid->clickTitle(grid->columnByField(QStringLiteral("CODIGO_CLIENTE"))->index);
            grid->clickTitle(grid->columnByField(QStringLiteral("RAZAO_SOCIAL"))->index);
            search(*dialog, QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Contendo"), QStringLiteral("a"));
            EXPECT_EQ(column(dialog->Query, "CODIGO_CLIENTE"), QStringList({"4", "2", "1", "3"}));
            const QStringList lines = dialog->Query.SQL().Lines();
            EXPECT_EQ(lines.filter(QStringLiteral("ORDER BY \""), Qt::CaseInsensitive),
                      QStringList({"order by \"RAZAO_SOCIAL\" ASC /* ORDER ASC */"}));
            EXPECT_EQ(lines.filter(QStringLiteral("WHERE Upper")).size(), 1);
        },
        [&] {
            return dialog->Open(kCustomers + QStringLiteral(" order by codigo_cliente desc"), 1, 2, 3, pgWordSearch,
                                QStringLiteral("  CODIGO_CLIENTE "));
        });
}

TEST_F(SearchDialogTest, AStatementRefusedAtTheFirstOpeningFailsOpenAndALaterRefusalReachesTheHandler)
{
    collectFailures();
    auto* dialog = new TF_PesquisaGlobal5;
    // No answer is scripted: the dialog must not show.
    ui::DialogScript script;
    EXPECT_THROW(dialog->Open(QStringLiteral("select nada from zorva_ven.nenhuma"), 1, 1, 3, pgWordSearch),
                 erpdb::OracleError);
    EXPECT_TRUE(script.log().isEmpty());

    const QVariant picked = whileOpen(
        "F_PesquisaGlobal5",
        [&](ui::Form&) {
            // DefaultField 0 chose no column: the database refuses the empty name.
            EXPECT_EQ(dialog->ComboBox1->currentIndex(), -1);
            dialog->Word_Search->setText(QStringLiteral("x"));
            dialog->B_Localiza->Click();
            EXPECT_EQ(failures.size(), 1);
            EXPECT_FALSE(dialog->Query.Active());
            EXPECT_EQ(dialog->modalResult(), ui::mrNone);
            // The next search replaces the failing filter.
            search(*dialog, QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Iniciado"), QStringLiteral("d'á"));
        },
        [&] { return dialog->Open(kCustomers, 1, 0, 3, pgWordSearch); });
    EXPECT_EQ(picked.toInt(), 2);
}

TEST_F(SearchDialogTest, PickOnlyHidesTheSearchAndF3)
{
    auto* dialog = new TF_PesquisaGlobal5;
    whileOpen(
        "F_PesquisaGlobal5",
        [&](ui::Form&) {
            EXPECT_FALSE(dialog->Panel1->isVisible());
            EXPECT_FALSE(dialog->B_Localiza->isVisible());
            EXPECT_FALSE(dialog->Pesquisar1->isEnabled());
        },
        [&] { return dialog->Open(kCustomers, 1, 2, 3, pgSingle); });
}

TEST_F(SearchDialogTest, KeysSearchConfirmAndCancelAsTheMenusSay)
{
    auto* dialog = new TF_PesquisaGlobal5;
    const QVariant picked = whileOpen(
        "F_PesquisaGlobal5",
        [&](ui::Form& form) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            EXPECT_EQ(QApplication::focusWidget(), dialog->Word_Search);
            EXPECT_FALSE(dialog->B_Localiza->isEnabled()) << "disabled for an empty word";
            // F3 searches even with the button disabled: "=" with an empty word finds nothing.
            dialog->ComboBox2->setCurrentText(QStringLiteral("="));
            QTest::keyClick(dialog->Word_Search, Qt::Key_F3);
            EXPECT_EQ(dialog->Query.RecordCount(), 0);
            // Enter in the word searches, then the grid has the focus.
            dialog->ComboBox2->setCurrentText(QStringLiteral("Finalizado"));
            QTest::keyClicks(dialog->Word_Search, QStringLiteral("CARNES"));
            EXPECT_TRUE(dialog->B_Localiza->isEnabled());
            QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
            EXPECT_EQ(dialog->Query.RecordCount(), 2);
            EXPECT_EQ(QApplication::focusWidget(), dialog->grid());
            // Enter in the grid confirms.
            QTest::keyClick(dialog->grid(), Qt::Key_Return);
            EXPECT_EQ(dialog->modalResult(), ui::mrOK);
        },
        [&] { return dialog->Open(kCustomers, 1, 2, 3, pgWordSearch, QStringLiteral("CODIGO_CLIENTE")); });
    EXPECT_EQ(picked.toInt(), 3);
    const QVariant cancelled = whileOpen(
        "F_PesquisaGlobal5",
        [&](ui::Form& form) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            QTest::keyClick(dialog->Word_Search, Qt::Key_Escape);
            EXPECT_EQ(dialog->modalResult(), ui::mrCancel);
        },
        [&] { return dialog->Open(kCustomers, 1, 2, 3, pgWordSearch); });
    EXPECT_TRUE(cancelled.isNull());
}

TEST_F(SearchDialogTest, TheSecondMemberCountsOperatorsFromContendoNeverPicksAloneAndShowsRowId)
{
    auto* dialog = new TF_PesquisaGlobal2;
    whileOpen(
        "F_PesquisaGlobal2",
        [&](ui::Form&) {
            EXPECT_EQ(dialog->ComboBox2->currentText(), QStringLiteral("Finalizado"));
            EXPECT_EQ(dialog->ComboBox1->itemText(0), QStringLiteral("ROWID"));
            EXPECT_NE(dialog->grid()->columnByField(QStringLiteral("ROWID")), nullptr);
            dialog->ComboBox1->setCurrentText(QStringLiteral("RAZAO_SOCIAL"));
            dialog->Word_Search->setText(QStringLiteral("alimentos"));
            dialog->B_Pesquisa->Click();
            EXPECT_EQ(dialog->Query.RecordCount(), 1);
            EXPECT_EQ(dialog->modalResult(), ui::mrNone);
        },
        [&] {
            return dialog->Open(QStringLiteral("select rowid, codigo_cliente, razao_social from zorva_ven.cliente"), 2,
                                1, 3, pgWordSearch);
        });
}

TEST_F(SearchDialogTest, ATitleClickSortsASecondReversesAndTheTitleShowsIt)
{
    auto* dialog = new TF_PesquisaGlobal2;
    whileOpen(
        "F_PesquisaGlobal2",
        [&](ui::Form&) {
            auto* grid = dialog->grid();
            const int razao = grid->columnByField(QStringLiteral("RAZAO_SOCIAL"))->index;
            QHeaderView* titles = grid->horizontalHeader();
            EXPECT_FALSE(titles->isSortIndicatorShown());
            QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                              QPoint(titles->sectionViewportPosition(razao) + 5, titles->height() / 2));
            EXPECT_EQ(column(dialog->Query, "CODIGO_CLIENTE"), QStringList({"4", "2", "1", "3"}));
            EXPECT_TRUE(titles->isSortIndicatorShown());
            EXPECT_EQ(titles->sortIndicatorSection(), razao);
            EXPECT_EQ(titles->sortIndicatorOrder(), Qt::AscendingOrder);
            grid->clickTitle(razao);
            EXPECT_EQ(column(dialog->Query, "CODIGO_CLIENTE"), QStringList({"3", "1", "2", "4"}));
            EXPECT_EQ(titles->sortIndicatorOrder(), Qt::DescendingOrder);
            // A search keeps the order chosen.
            dialog->ComboBox1->setCurrentText(QStringLiteral("RAZAO_SOCIAL"));
            dialog->ComboBox2->setCurrentText(QStringLiteral("Contendo"));
            dialog->Word_Search->setText(QStringLiteral("carnes"));
            dialog->B_Pesquisa->Click();
            EXPECT_EQ(column(dialog->Query, "CODIGO_CLIENTE"), QStringList({"3", "4"}));
        },
        [&] { return dialog->Open(kCustomers, 1, 1, 3, pgWordSearch); });
}

TEST_F(SearchDialogTest, AWordLongerThanTheDatabaseTakesIsRefusedWithAMessage)
{
    const struct {
        const char* name;
        QString word;
        bool refused;
    } cases[] = {
        // "Contendo" binds %word%: two bytes more than the word.
        {"3998 letters make a pattern of 4000 bytes", QString(3998, QLatin1Char('x')), false},
        {"3999 letters are one byte too many", QString(3999, QLatin1Char('x')), true},
        {"2000 accented letters are 4000 bytes", QString(2000, QChar(0xE3)), true},
    };
    collectFailures();
    auto* dialog = new TF_PesquisaGlobal5;
    whileOpen(
        "F_PesquisaGlobal5",
        [&](ui::Form&) {
            for (const auto& c : cases) {
                const int before = static_cast<int>(messages.size());
                search(*dialog, QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Contendo"), c.word);
                const QList<ui::ScriptRecord> shown = ui::DialogScript::current()->messages();
                EXPECT_EQ(shown.size() > before, c.refused) << c.name;
                if (c.refused && !shown.isEmpty())
                    EXPECT_TRUE(shown.back().text.contains(QStringLiteral("4000 bytes"))) << c.name;
                messages = shown;
                EXPECT_EQ(dialog->Word_Search->text(), c.word) << "nothing typed is lost";
            }
        },
        [&] { return dialog->Open(kCustomers, 1, 2, 3, pgWordSearch); });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char(';')).toStdString();
}

// TF_PesquisaGlobal: the caller's statement with the parameter WordSearch.
class OldestSearchDialogTest : public SearchDialogTest {
protected:
    void SetUp() override
    {
        SearchDialogTest::SetUp();
        dialog = new TF_PesquisaGlobal;
        dialog->Query.SQL().SetText(QStringLiteral("select codigo_cliente, razao_social from zorva_ven.cliente\n"
                                                   "where upper(razao_social) like :WordSearch"));
        dialog->ResultField = 2;
        dialog->WordSearch = true;
    }

    TF_PesquisaGlobal* dialog = nullptr;
};

TEST_F(OldestSearchDialogTest, SearchesThroughTheParameterAndKeepsTheLastConfirmedPick)
{
    EXPECT_TRUE(dialog->GetResults(1).isNull()) << "no pick yet";
    const QVariant picked = whileOpen(
        "F_PesquisaGlobal",
        [&](ui::Form&) {
            EXPECT_EQ(dialog->Query.RecordCount(), 4) << "the empty word shows every row";
            dialog->RadioIniciado->setChecked(true);
            dialog->Word_Search->setText(QStringLiteral("  d'água "));
            dialog->B_Pesquisa->Click();
            EXPECT_EQ(dialog->Query.ParamByName(QStringLiteral("WordSearch")).AsString(), QStringLiteral("D'ÁGUA%"));
            EXPECT_EQ(dialog->Query.RecordCount(), 1);
            dialog->B_OK->Click();
        },
        [&] { return dialog->Open(); });
    EXPECT_EQ(picked.toString(), QStringLiteral("D'ÁGUA FRIGORÍFICO"));
    EXPECT_EQ(dialog->GetResults(1).toInt(), 2);
    const QVariant cancelled = whileOpen(
        "F_PesquisaGlobal",
        [&](ui::Form&) { EXPECT_TRUE(dialog->Word_Search->text().isEmpty()) << "cleared on every show"; },
        [&] { return dialog->Open(); });
    EXPECT_TRUE(cancelled.isNull());
    EXPECT_EQ(dialog->GetResults(2).toString(), QStringLiteral("D'ÁGUA FRIGORÍFICO"));
    EXPECT_TRUE(dialog->GetResults(3).isNull());
}

TEST_F(OldestSearchDialogTest, TitleClicksToggleTheDirectionAndKeepTheOuterFilterOfAnInnerOrdering)
{
    dialog->Query.SQL().SetText(
        QStringLiteral("select * from (select codigo_cliente, razao_social from zorva_ven.cliente order by 1 desc)\n"
                       "where upper(razao_social) like :WordSearch\norder by codigo_cliente"));
    whileOpen(
        "F_PesquisaGlobal",
        [&](ui::Form&) {
            dialog->Word_Search->setText(QStringLiteral("carnes"));
            dialog->B_Pesquisa->Click();
            auto* grid = dialog->DBGrid1;
            const int razao = grid->columnByField(QStringLiteral("RAZAO_SOCIAL"))->index;
            grid->clickTitle(razao);
            EXPECT_EQ(column(dialog->Query, "RAZAO_SOCIAL"), QStringList({"Casa 50% Carnes", "JOÃO CARNES"}));
            grid->clickTitle(razao);
            EXPECT_EQ(column(dialog->Query, "RAZAO_SOCIAL"), QStringList({"JOÃO CARNES", "Casa 50% Carnes"}));
            EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), razao);
            EXPECT_EQ(grid->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
            grid->clickTitle(razao);
            EXPECT_EQ(column(dialog->Query, "RAZAO_SOCIAL"), QStringList({"Casa 50% Carnes", "JOÃO CARNES"}));
            EXPECT_TRUE(dialog->Query.SQL().Text().contains(QStringLiteral("order by 1 desc)")));
        },
        [&] { return dialog->Open(); });
}

TEST_F(OldestSearchDialogTest, ATitleClickTheDatabaseRefusesSaysErroNoFiltroAndRestoresTheStatement)
{
    dialog->WordSearch = false;
    const QString statement = QStringLiteral("select codigo_cliente from zorva_ven.cliente");
    dialog->Query.SQL().SetText(statement);
    whileOpen(
        "F_PesquisaGlobal",
        [&](ui::Form&) {
            // A column the statement has no field for.
            ui::GridColumn missing;
            missing.grid = dialog->DBGrid1;
            missing.fieldName = QStringLiteral("NAO_EXISTE");
            dialog->DBGrid1TitleClick(missing);
            EXPECT_EQ(dialog->Query.SQL().Text(), statement);
            EXPECT_TRUE(dialog->Query.Active());
        },
        [&] { return dialog->Open(); });
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("Erro no filtro!"));
    EXPECT_EQ(messages[0].icon, ui::DialogType::Error);
}

}  // namespace

}  // namespace zorva::lookup
