/*
 * Runs Query against the shared ERP installation that erpWithRows fills, through a Database named
 * "Data_Base" bound to a fresh session for each test. The tests check the field types taken from
 * the database and one value per case-insensitive parameter name. They check that rows are fetched
 * as the cursor moves and that editing the text or the database name closes the query. They also
 * cover how ExecSQL differs from Open and that engine errors pass through unchanged. Unknown
 * database names and cached edits that never reach the tables are checked too.
 */
#include "TestDatabase.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"

#include "erpdb/OracleError.h"

#include <gtest/gtest.h>

using namespace zorva::db;
using zorva::db::test::erpWithRows;

namespace {

// "Data_Base" running on a fresh session of the shared ERP folder.
class QueryTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Each test logs in anew; m_session is declared first, so it is destroyed after
        // m_database, which holds its handle.
        m_session = erpWithRows().login();
        m_database.SetHandle(m_session.get());
    }

    std::unique_ptr<zorva::erpdb::Session> m_session;
    Database m_database{QStringLiteral("Data_Base")};
};

// Rewinds with First, so rows already fetched are read again. It moves the query's own cursor and
// leaves it at Eof.
QStringList column(Query& query, const QString& name)
{
    QStringList values;
    for (query.First(); !query.Eof(); query.Next())
        values << query.FieldByName(name).AsString();
    return values;
}

// The join on codigo_empresa yields the single order with company 1. Field names come back upper
// case, and NUMBER columns come back as Float. data_embarque was never inserted, so it is null,
// and the logo is a Blob.
TEST_F(QueryTest, ColumnKindsFollowTheDatabase)
{
    Query query(QStringLiteral("Data_Base"));
    query.SQL().Add(
        QStringLiteral("select p.sequencial_pedido, p.data_emissao, p.data_embarque, p.situacao, e.logotipo"));
    query.SQL().Add(QStringLiteral("from zorva_ven.pedido p, zorva_fis.empresa e"));
    query.SQL().Add(QStringLiteral("where e.codigo_empresa = p.codigo_empresa"));
    query.Open();
    ASSERT_EQ(query.FieldCount(), 5);
    EXPECT_EQ(query.Fields(0).FieldName(), QStringLiteral("SEQUENCIAL_PEDIDO"));
    EXPECT_EQ(query.Fields(0).DataType(), FieldType::Float) << "Oracle NUMBER columns are floats";
    EXPECT_EQ(query.Fields(0).AsInteger(), 100);
    EXPECT_EQ(query.Fields(1).DataType(), FieldType::DateTime);
    EXPECT_DOUBLE_EQ(query.Fields(1).AsDateTime(), zorva::db::test::kIssued);
    EXPECT_TRUE(query.FieldByName(QStringLiteral("Data_Embarque")).IsNull());
    EXPECT_EQ(query.Fields(3).DataType(), FieldType::String);
    EXPECT_EQ(query.Fields(4).DataType(), FieldType::Blob);
    // The explicit length 4 keeps the zero byte as data rather than the end of the literal.
    EXPECT_EQ(query.Fields(4).AsBytes(), QByteArray("BM\0\xff", 4));
}

// :Linha and :LINHA are one parameter, and :ignored sits in a line comment, hence one parameter.
// With 30, decode compares against 30 and only "Aves" matches. With 0, it compares
// sequencial_linha with itself, so all five rows return.
TEST_F(QueryTest, OneValuePerNameWhateverTheCase)
{
    Query query(QStringLiteral("Data_Base"));
    query.SQL().SetText(
        QStringLiteral("select descricao from zorva_ven.linha\n"
                       "where sequencial_linha = decode(:Linha, 0, sequencial_linha, :LINHA) -- :ignored\n"
                       "order by sequencial_linha"));
    ASSERT_EQ(query.ParamCount(), 1);
    query.ParamByName(QStringLiteral("linha")).SetAsFloat(30);
    query.Open();
    EXPECT_EQ(column(query, QStringLiteral("DESCRICAO")), QStringList({"Aves"}));

    // The query is closed and reopened, so the statement runs again with the new value.
    query.Close();
    query.ParamByName(QStringLiteral("LINHA")).SetAsFloat(0);
    query.Open();
    EXPECT_EQ(query.RecordCount(), 5);
}

// Open reads one row and Next reads the second. Last reads the rest, after which RecordCount
// reports all five.
TEST_F(QueryTest, RowsComeFromTheStatementAsTheCursorMoves)
{
    Query query(QStringLiteral("Data_Base"));
    query.SQL().SetText(QStringLiteral("select sequencial_linha, descricao from zorva_ven.linha order by 1"));
    query.Open();
    EXPECT_EQ(query.FetchedRowCount(), 1);
    query.Next();
    EXPECT_EQ(query.FetchedRowCount(), 2);
    EXPECT_EQ(query.Fields(1).AsString(), QStringLiteral("Suínos"));
    query.Last();
    EXPECT_EQ(query.Fields(0).AsInteger(), 50);
    EXPECT_EQ(query.RecordCount(), 5);
    EXPECT_EQ(column(query, QStringLiteral("descricao")),
              QStringList({"Bovinos", "Suínos", "Aves", "Embutidos", "Miúdos"}));
}

TEST_F(QueryTest, ChangingTheStatementClosesTheQuery)
{
    Query query(QStringLiteral("Data_Base"));
    query.SQL().Add(QStringLiteral("select * from zorva_ven.linha"));
    query.Open();
    EXPECT_EQ(m_database.DataSetCount(), 1);
    query.SQL().Add(QStringLiteral("where sequencial_linha > 20"));
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(m_database.DataSetCount(), 0);
    query.Open();
    EXPECT_EQ(query.RecordCount(), 3);
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    EXPECT_FALSE(query.Active());
}

// The deletion matches the row the insert just added by its "*BDE*" prefix. Open must reject it
// without running it, so ExecSQL afterwards still deletes exactly that one row, leaving the shared
// table as before.
TEST_F(QueryTest, ExecSqlRunsStatementsThatReturnNoRows)
{
    Query query(QStringLiteral("Data_Base"));
    query.SQL().SetText(QStringLiteral("insert into zorva.zorva_session (name, c_value, n_value) values (:n, :v, 1)"));
    query.ParamByName(QStringLiteral("n")).SetAsString(QStringLiteral("*BDE*LANGUAGE"));
    query.ParamByName(QStringLiteral("v")).SetAsString(QStringLiteral("3"));
    query.ExecSQL();
    EXPECT_EQ(query.RowsAffected(), 1);

    query.SQL().SetText(QStringLiteral("delete zorva.zorva_session where name like '*BDE*%'"));
    EXPECT_THROW(query.Open(), DatabaseError) << "Open is for statements with rows";
    query.ExecSQL();
    EXPECT_EQ(query.RowsAffected(), 1) << "Open must not have run the deletion";

    query.SQL().SetText(QStringLiteral("select * from dual"));
    query.Open();
    EXPECT_THROW(query.ExecSQL(), DatabaseError) << "not while open";
}

// The engine's own exception type reaches the caller, not a DatabaseError, and its text starts
// with "ORA-" (rfind at 0 tests the prefix). The failed Open leaves the query inactive and
// unregistered.
TEST_F(QueryTest, DatabaseErrorsArriveUnchanged)
{
    Query query(QStringLiteral("Data_Base"));
    query.SQL().SetText(QStringLiteral("select * from zorva_ven.nao_existe"));
    try {
        query.Open();
        FAIL() << "opened";
    } catch (const zorva::erpdb::OracleError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("ORA-", 0), 0u) << error.what();
    }
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(m_database.DataSetCount(), 0);
}

// Only "Data_Base" is set up, so any other name fails at Open with a message naming it.
TEST_F(QueryTest, UnknownDatabaseNameIsReported)
{
    Query query(QStringLiteral("Outra_Base"));
    query.SQL().SetText(QStringLiteral("select * from dual"));
    try {
        query.Open();
        FAIL() << "opened";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Banco de dados 'Outra_Base' não encontrado"));
    }
}

// With cached updates, Post keeps the edits in the query only, even for the computed SEL column. A
// second query reading row 10 still sees the stored description.
TEST_F(QueryTest, CachedUpdatesNeverReachTheDatabase)
{
    Query query(QStringLiteral("Data_Base"));
    query.SetCachedUpdates(true);
    query.SQL().SetText(QStringLiteral("select 0 sel, descricao from zorva_ven.linha where sequencial_linha = 10"));
    query.Open();
    query.Edit();
    query.FieldByName(QStringLiteral("SEL")).SetAsInteger(1);
    query.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("Alterada"));
    query.Post();
    EXPECT_EQ(query.FieldByName(QStringLiteral("SEL")).AsInteger(), 1);

    Query check(QStringLiteral("Data_Base"));
    check.SQL().SetText(QStringLiteral("select descricao from zorva_ven.linha where sequencial_linha = 10"));
    check.Open();
    EXPECT_EQ(check.Fields(0).AsString(), QStringLiteral("Bovinos"));
}

}  // namespace
