// The module's own statements, as it sends them, run through the real ERP database.
#include <testing/OracleTestDatabase.h>

#include "forecast/ForecastStatements.h"

#include <map>

namespace zorva::erpdb::testing {
namespace {

// Adds two helpers to the database fixture: rowsByName reads a result set into maps keyed by
// column name, and bindForecast fills the named parameters shared by the forecast statements.
class OracleModuleStatementsTest : public OracleTestDatabase {
protected:
    // Each row as column name -> value.
    static std::vector<std::map<std::string, Value>> rowsByName(Statement& statement)
    {
        std::vector<std::map<std::string, Value>> rows;
        while (statement.next()) {
            auto& row = rows.emplace_back();
            // Column names are taken as the driver reports them, aliases included. A later column
            // with the same name overwrites an earlier one in the map.
            for (int c = 0; c < statement.columnCount(); ++c)
                row[statement.columnName(c)] = statement.value(c);
        }
        return rows;
    }

    // The forecast's six parameters: every company and product line, the period on the
    // delivery date, orders of status "A" only.
    static void bindForecast(Statement& statement, double scheduled = 0, double invoiced = 0)
    {
        statement.bind("CODIGO_EMPRESA", Value::real(0));
        // The period runs from 04/03/2024 to 06/03/2024. With `scheduled` at 0 it applies to the
        // delivery date, and with `invoiced` at 0 invoiced orders are left out.
        statement.bind("DATA_INICIAL", day(2024, 3, 4));
        statement.bind("DATA_FINAL", day(2024, 3, 6));
        statement.bind("P_LINHA_PRODUTO", Value::real(0));
        statement.bind("P_DATA_AGENDADA", Value::real(scheduled));
        statement.bind("P_FATURADO", Value::real(invoiced));
    }
};

TEST_F(OracleModuleStatementsTest, SessionHandoffRowsAreReadInOrderAndDeleted)
{
    // The rows are inserted with n_value 2, then 1. The order by n_value puts LANGUAGE first
    // whatever the insert order.
    session().execute("insert into zorva.zorva_session values ('*BDE*USER NAME', 'OPERADOR', 2)");
    session().execute("insert into zorva.zorva_session values ('*BDE*LANGUAGE', '3', 1)");
    EXPECT_EQ(resultOf("select * from zorva.zorva_session where name like '*BDE*%' order by n_value"),
              "*BDE*LANGUAGE|3|1;*BDE*USER NAME|OPERADOR|2");
    // execute returns the affected row count: both handoff rows are deleted.
    EXPECT_EQ(session().execute("delete zorva.zorva_session where name like '*BDE*%'"), 2);
}

TEST_F(OracleModuleStatementsTest, OwnLoginSteps)
{
    // Runs the login steps in sequence: enable the role with the configured password, set the NLS
    // parameters, then bind the company as a real number.
    session().execute("SET ROLE ZORVA_USER IDENTIFIED BY " + settings().rolePassword);
    EXPECT_TRUE(session().roleEnabled("ZORVA_USER"));
    session().execute("BEGIN ZORVA.SET_NLS_PARAMETERS; END;");
    EXPECT_TRUE(session().nlsParametersSet());
    const auto setCompany = session().prepare("BEGIN ZORVA.PKG_ZORVA.SET_EMPRESA(:empresa); END;");
    setCompany->bind("empresa", Value::real(1));
    setCompany->execute();
    EXPECT_EQ(session().currentCompany(), 1);
}

TEST_F(OracleModuleStatementsTest, CompanyAndServerLookups)
{
    session().execute("BEGIN ZORVA.PKG_ZORVA.SET_EMPRESA(1); END;");
    // Get_Empresa returns the company set just above.
    EXPECT_EQ(resultOf("select ZORVA.PKG_ZORVA.Get_Empresa EMPRESA from dual"), "1");

    const auto name =
        session().prepare("select RAZAO_SOCIAL NOME from ZORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    name->bind("empresa", Value::real(1));
    name->execute();
    ASSERT_TRUE(name->next());
    // The alias becomes the column name in uppercase, because it is not quoted.
    EXPECT_EQ(name->columnName(0), "NOME");
    EXPECT_EQ(name->value(0).asText(), "Frigorífico Alfa");

    // The test company has no logo, so the result renders as "NULL".
    EXPECT_EQ(resultOf("SELECT LOGOTIPO FROM ZORVA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = ZORVA.PKG_ZORVA.GET_EMPRESA"),
              "NULL");

    // The quoted alias keeps its case, "Data". The date read back must be within one minute
    // (1/1440 of a day) of local now.
    const auto clock = session().prepare("SELECT SYSDATE \"Data\" FROM DUAL");
    clock->execute();
    ASSERT_TRUE(clock->next());
    EXPECT_EQ(clock->columnName(0), "Data");
    EXPECT_EQ(clock->columnType(0), ColumnType::Date);
    EXPECT_NEAR(clock->value(0).asDate().days, localNow().days, 1.0 / 1440);
}

TEST_F(OracleModuleStatementsTest, ErrorMessageAndAccountingInconsistencies)
{
    const auto message = session().prepare("select zorva.pkg_erro.mensagem_erro(:1) mensagem from dual");
    // The placeholder :1 is bound by the name "1". The test only checks that some message comes
    // back, not its text.
    message->bind("1", Value::text("ORA-01476: divisor is equal to zero"));
    message->execute();
    ASSERT_TRUE(message->next());
    EXPECT_EQ(message->columnName(0), "MENSAGEM");
    EXPECT_FALSE(message->value(0).isNull());

    session().execute("BEGIN  ZORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    // rpad makes a 300-character description. The query's substr cuts its copy to 250 while the
    // raw column keeps all 300.
    session().execute("insert into zorva_fis.inconsistencia_contabilizacao values "
                      "(1, to_date('02/03/2024','dd/mm/yyyy'), 7, 'NF', '123', rpad('x', 300, 'y'))");
    const auto list = session().prepare("select i.*,\n"
                                        "       substr(i.descricao_erro, 1, 250) descricao\n"
                                        "  from zorva_fis.inconsistencia_contabilizacao i\n"
                                        "order by i.data,\n"
                                        "         i.especie\n"
                                        " ");
    list->execute();
    const auto rows = rowsByName(*list);
    ASSERT_FALSE(rows.empty());
    const auto& last = rows.back();
    EXPECT_EQ(last.at("DESCRICAO").asText().size(), 250u);
    EXPECT_EQ(last.at("DESCRICAO_ERRO").asText().size(), 300u);

    // The clearing block empties the table, and the count confirms no rows are left.
    session().execute("BEGIN  ZORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
                      "DELETE ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ(resultOf("select count(*) from zorva_fis.inconsistencia_contabilizacao"), "0");
}

TEST_F(OracleModuleStatementsTest, SelectionLists)
{
    // Only the companies the user may work with, ordered by the code in mask "09".
    EXPECT_EQ(resultOf(forecast::statements::empresa()), "1| 01 - Frigorífico Alfa;2| 02 - Beta Carnes");

    const auto lines = session().prepare(forecast::statements::linhaProduto());
    lines->execute();
    std::vector<std::string> found;
    // The order of the lines is not checked, so the rows are sorted as "key|name" strings before
    // the comparison.
    while (lines->next())
        found.push_back(render(lines->value(0)) + "|" + render(lines->value(1)));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"0|< Todas >", "1|Bovinos", "2|Suínos", "3|Aves"}));
}

TEST_F(OracleModuleStatementsTest, AnalyticForecast)
{
    const auto statement = session().prepare(forecast::statements::relatorio());
    bindForecast(*statement);
    statement->execute();
    const auto rows = rowsByName(*statement);
    // Order 2 is invoiced; orders 1 (shipping 04/03) and 3 (05/03) remain, in shipping order.
    ASSERT_EQ(rows.size(), 3u);
    struct Expected {
        double order, product, weight, pieces, loadWeight, orderPieces, dayWeight;
    };
    const Expected expected[] = {
        {1, 1001, 12.5, 10, 32.5, 15, 32.5},  // dispatched: weighed quantity, dispatched pieces
        {1, 1002, 20, 5, 32.5, 15, 32.5},     // by weight: 20 kg / 4 kg a piece
        {3, 1001, 2.6, 2, 2.6, 2, 2.6},       // by unit: 2 x 1.3 kg; no load list
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        const Expected& e = expected[r];
        EXPECT_EQ(row.at("SEQUENCIAL_PEDIDO").asDouble(), e.order) << r;
        EXPECT_EQ(row.at("CODIGO_PRODUTO").asDouble(), e.product) << r;
        EXPECT_NEAR(row.at("PESO").asDouble(), e.weight, 1e-9) << r;
        EXPECT_NEAR(row.at("QUANTIDADE").asDouble(), e.pieces, 1e-9) << r;
        EXPECT_NEAR(row.at("PESO_TOTAL_ROMANEIO").asDouble(), e.loadWeight, 1e-9) << r;
        EXPECT_NEAR(row.at("QUANTIDADE_TOTAL_PEDIDO").asDouble(), e.orderPieces, 1e-9) << r;
        EXPECT_NEAR(row.at("PESO_TOTAL_DATA_EMBARQUE").asDouble(), e.dayWeight, 1e-9) << r;
        EXPECT_EQ(row.at("USER").asText(), session().user());
        EXPECT_EQ(row.at("RAZAO_SOCIAL").asText(), "Açougue Central");
    }
    EXPECT_EQ(rows[0].at("DATA_EMBARQUE"), day(2024, 3, 4));
    // Order 3 has no load list, so its load-list number comes back null.
    EXPECT_TRUE(rows[2].at("SEQUENCIAL_ROMANEIO").isNull());
}

TEST_F(OracleModuleStatementsTest, InvoicedOrdersAndTheScheduledDate)
{
    const auto statement = session().prepare(forecast::statements::relatorio());
    // Order 2 is delivered at 14:30 on the end day: outside the period even when invoiced
    // orders count, inside when the period applies to its shipping date (06/03, midnight).
    bindForecast(*statement, 0, 1);
    statement->execute();
    EXPECT_EQ(rowsByName(*statement).size(), 3u);
    // Moving the period to the shipping date brings order 2 in, and it sorts last because it ships
    // on 06/03.
    bindForecast(*statement, 1, 1);
    statement->execute();
    const auto rows = rowsByName(*statement);
    ASSERT_EQ(rows.size(), 4u) << "order 1 (two items) ships on 04/03, order 3 on 05/03, order 2 on 06/03";
    EXPECT_EQ(rows[3].at("SEQUENCIAL_PEDIDO").asDouble(), 2);
    EXPECT_NEAR(rows[3].at("PESO").asDouble(), 2, 1e-9) << "4 units x 0.5 kg net weight";
}

TEST_F(OracleModuleStatementsTest, ProductSummaryWithStock)
{
    const auto statement = session().prepare(forecast::statements::resumo());
    bindForecast(*statement);
    statement->execute();
    const auto rows = rowsByName(*statement);
    ASSERT_EQ(rows.size(), 2u);
    const auto& picanha = rows[0];
    EXPECT_EQ(picanha.at("CODIGO_PRODUTO").asDouble(), 1001);
    // 15.1 kg is 12.5 from order 1 plus 2.6 from order 3. The 12 pieces are 10 + 2, and the unit
    // value is 769.44 / 15.1, about 50.96.
    EXPECT_NEAR(picanha.at("PESO_TOTAL").asDouble(), 15.1, 1e-9);
    EXPECT_EQ(picanha.at("QUANTIDADE_TOTAL").asDouble(), 12);
    // 12.5 kg x 50 = 625, plus 2 x 1.3 kg x 55.555 = 144.443 rounded to 144.44
    EXPECT_NEAR(picanha.at("VALOR_TOTAL").asDouble(), 769.44, 1e-9);
    EXPECT_NEAR(picanha.at("VALOR_UNITARIO").asDouble(), 769.44 / 15.1, 1e-9);
    EXPECT_EQ(picanha.at("QUEBRA").asDouble(), 1);
    // Labels 1 (in chamber 1) and 2 (in no chamber); not the blocked chamber's, the
    // cancelled one or tomorrow's.
    EXPECT_NEAR(picanha.at("QUANTIDADE_ESTOQUE").asDouble(), 4, 1e-9);
    EXPECT_NEAR(picanha.at("PESO_ESTOQUE").asDouble(), 4.7, 1e-9);
    EXPECT_EQ(picanha.at("USUARIO").asText(), session().user());

    const auto& costela = rows[1];
    EXPECT_EQ(costela.at("CODIGO_PRODUTO").asDouble(), 1002);
    EXPECT_NEAR(costela.at("VALOR_UNITARIO").asDouble(), 30, 1e-9);
    // A product with no stock reports 0 rather than null.
    EXPECT_EQ(costela.at("QUANTIDADE_ESTOQUE").asDouble(), 0) << "no stock shows 0";
}

TEST_F(OracleModuleStatementsTest, SummaryByFamilyAndGroup)
{
    const auto statement = session().prepare(forecast::statements::relatorioGrupoFamilia());
    bindForecast(*statement);
    statement->execute();
    const auto rows = rowsByName(*statement);
    // Only picanha has a group and family, and its totals match the summary's 769.44 value and 4.7
    // kg of stock.
    ASSERT_EQ(rows.size(), 1u) << "Costela has no group or family";
    const auto& row = rows[0];
    EXPECT_EQ(row.at("DESCRICAO_GRUPO").asText(), "100 - Traseiro");
    EXPECT_EQ(row.at("DESCRICAO_FAMILIA").asText(), "10 - Cortes");
    EXPECT_EQ(row.at("UNIDADE_MEDIDA").asText(), "KG");
    EXPECT_NEAR(row.at("VALOR_TOTAL").asDouble(), 769.44, 1e-9);
    EXPECT_NEAR(row.at("PESO_ESTOQUE").asDouble(), 4.7, 1e-9);
}

TEST_F(OracleModuleStatementsTest, PieceCountDividingByZeroFailsTheReport)
{
    // A zero average weight on order 1's item 2 makes its piece count divide 20 kg by zero. The
    // whole statement then fails rather than skipping the row.
    session().execute("update zorva_ven.item_pedido set peso_medio_estoque = 0 where sequencial_pedido = 1 "
                      "and sequencial_item = 2");
    const auto statement = session().prepare(forecast::statements::relatorio());
    bindForecast(*statement);
    EXPECT_STREQ(oracleErrorOf([&] { statement->execute(); }).what(), "ORA-01476: divisor is equal to zero");
    // Puts back the 4 kg average that the 20 kg / 4 kg piece count in the other expectations
    // relies on.
    session().execute("update zorva_ven.item_pedido set peso_medio_estoque = 4 where sequencial_pedido = 1 "
                      "and sequencial_item = 2");
}

}  // namespace
}  // namespace zorva::erpdb::testing
