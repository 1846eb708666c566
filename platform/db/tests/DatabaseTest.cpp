/*
 * Exercises Database as a named connection tracked by DatabaseRegistry. It parses parameter text
 * into name=value lines, and a database can be found by name only while the object lives. A
 * database gets a session in one of two ways: it adopts one owned elsewhere through SetHandle, or
 * it logs in from its params the first time a Query names it, running the after-connect handler
 * before that query. Rows in zorva.zorva_session show which session a query used. Queries find
 * their database by name regardless of case, so closing, detaching or destroying a database
 * reaches the queries bound to it.
 */
#include "TestDatabase.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/DatabaseRegistry.h"
#include "db/Query.h"

#include "erpdb/OracleError.h"

#include <gtest/gtest.h>

using namespace zorva::db;
using zorva::db::test::erpWithRows;

namespace {

// One lookup row: the name passed to Values, the text expected back, and the reason printed when
// they differ.
struct ValueCase {
    const char* why;
    const char* name;
    QString expected;
};

TEST(DatabaseParams, ValuesAreLookedUpByTheTextBeforeTheFirstEquals)
{
    Database database;
    // The lines are separated by CRLF. LANGUAGE appears twice in different case, URL holds a
    // second '=', and two lines are malformed, so each lookup rule checked below has a line to
    // hit.
    database.SetParamsText(
        QStringLiteral("LANGUAGE=3\r\nUSER NAME=ana\r\nlanguage=2\r\nURL=a=b\r\nNOEQUALS\r\n=orphan\r\n"));
    const ValueCase cases[] = {
        {"the first line with the name wins", "LANGUAGE", "3"},
        {"names match without regard to case", "Language", "3"},
        {"names may contain blanks", "USER NAME", "ana"},
        {"the value is everything after the first equals sign", "URL", "a=b"},
        {"a missing name gives an empty value", "DEFAULT COMPANY", ""},
        {"a line without an equals sign has no name", "NOEQUALS", ""},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(database.Values(QString::fromUtf8(c.name)), c.expected) << c.why;
    // Six lines come before the trailing CRLF. NOEQUALS and =orphan still count as lines, even
    // though no lookup reaches them.
    EXPECT_EQ(database.Params().size(), 6) << "a final line break adds no line";

    // Separators are mixed here: a lone \n and a lone \r each end a line, so the text splits into
    // three lines.
    database.SetParamsText(QStringLiteral("A=first\nline two\rB=2"));
    EXPECT_EQ(database.Params(), QStringList({"A=first", "line two", "B=2"}));
}

// A registry entry is keyed on the current name, matches without regard to case, and exists
// exactly while the Database object does.
TEST(DatabaseRegistry, FindsDatabasesByNameWhileTheyExist)
{
    EXPECT_EQ(DatabaseRegistry::find(QStringLiteral("Registry_Test")), nullptr);
    {
        Database database(QStringLiteral("Registry_Test"));
        EXPECT_EQ(DatabaseRegistry::find(QStringLiteral("REGISTRY_TEST")), &database);
        // A second database whose name differs only in case throws, so names are unique regardless
        // of case.
        EXPECT_THROW(Database(QStringLiteral("registry_test")), DatabaseError) << "one database per name";

        // Renaming moves the registry entry: afterwards the old name no longer resolves and the
        // new one does.
        database.SetDatabaseName(QStringLiteral("Registry_Renamed"));
        EXPECT_EQ(DatabaseRegistry::find(QStringLiteral("Registry_Test")), nullptr);
        EXPECT_EQ(&DatabaseRegistry::byName(QStringLiteral("Registry_Renamed")), &database);
    }
    // Once the scope ends, find reports the missing name as nullptr while byName throws
    // DatabaseError for it.
    EXPECT_EQ(DatabaseRegistry::find(QStringLiteral("Registry_Renamed")), nullptr);
    EXPECT_THROW(DatabaseRegistry::byName(QStringLiteral("Registry_Renamed")), DatabaseError);
}

// Reads the rows of the session-private table zorva.zorva_session: they show which session
// a query ran in.
QStringList sessionRows(const QString& databaseName)
{
    // The query is bound by name, so it runs on whatever session the registered database holds
    // when it is called.
    Query query(databaseName);
    query.SQL().SetText(QStringLiteral("select name from zorva.zorva_session order by n_value"));
    QStringList names;
    for (query.Open(); !query.Eof(); query.Next())
        names << query.Fields(0).AsString();
    return names;
}

// Inserts through the erpdb session itself, bypassing Database, so the row lands in exactly that
// session; n_value sets the order in which sessionRows returns names.
void addSessionRow(zorva::erpdb::Session& session, const char* name, int order)
{
    auto statement = session.prepare("insert into zorva.zorva_session (name, n_value) values (:n, :o)");
    statement->bind("n", zorva::erpdb::Value::text(name));
    statement->bind("o", zorva::erpdb::Value::real(order));
    statement->execute();
}

// Adopting a session sets the handle to the given pointer and marks it shared. It does not run the
// after-connect handler, and it blocks changes to params and name until the handle is cleared.
TEST(DatabaseHandle, AnAdoptedSessionIsUsedAsItIsAndNeverDestroyed)
{
    auto host = erpWithRows().login();
    addSessionRow(*host, "host", 1);
    int afterConnect = 0;
    {
        Database database(QStringLiteral("Handle_Test"));
        database.SetAfterConnect([&](Database&) { ++afterConnect; });
        database.SetHandle(host.get());
        EXPECT_TRUE(database.Connected());
        EXPECT_TRUE(database.HandleShared());
        EXPECT_EQ(database.Handle(), host.get());
        // The row inserted through host shows up here, which proves the query ran in the adopted
        // session and not in a fresh login.
        EXPECT_EQ(sessionRows(QStringLiteral("Handle_Test")), QStringList({"host"}));
        EXPECT_EQ(afterConnect, 0) << "adopting does not run the after-connect handler";

        // While a shared handle is attached, changing the login parameters or the registered name
        // throws DatabaseError.
        EXPECT_THROW(database.SetParams({QStringLiteral("LANGUAGE=2")}), DatabaseError);
        EXPECT_THROW(database.SetDatabaseName(QStringLiteral("Other")), DatabaseError);

        Query open(QStringLiteral("Handle_Test"));
        open.SQL().SetText(QStringLiteral("select * from dual"));
        open.Open();
        // Passing nullptr detaches the session. Queries open on it are closed and the database
        // reports disconnected, after which params can be set again.
        database.SetHandle(nullptr);
        EXPECT_FALSE(open.Active()) << "detaching closes what runs on the session";
        EXPECT_FALSE(database.Connected());
        database.SetParams({QStringLiteral("LANGUAGE=2")});
        EXPECT_EQ(database.Values(QStringLiteral("LANGUAGE")), QStringLiteral("2"));

        // The handle is reattached so that the destructor runs with an adopted handle; the host
        // session must survive that.
        database.SetHandle(host.get());
    }
    // The host's session outlives the database and still works.
    EXPECT_EQ(host->execute("delete zorva.zorva_session"), 1);
}

// Fixture: a database registered as Own_Test with login params but no session, so the first query
// against it triggers the login.
class OwnSession : public testing::Test {
protected:
    void SetUp() override { m_database.SetParams(erpWithRows().loginParams()); }
    Database m_database{QStringLiteral("Own_Test")};
};

// The handler runs once, after login and before the query that caused it. A second query reuses
// the same session without running the handler again.
TEST_F(OwnSession, LogsInWhenAQueryNeedsItAndPreparesTheSessionOnce)
{
    QStringList log;
    m_database.SetAfterConnect([&](Database& database) {
        log << QStringLiteral("after-connect");
        addSessionRow(*database.Handle(), "prepared", 1);
    });
    EXPECT_FALSE(m_database.Connected());

    // The first query connects implicitly. Seeing 'prepared' proves that the handler's insert and
    // the query share one session.
    EXPECT_EQ(sessionRows(QStringLiteral("Own_Test")), QStringList({"prepared"}))
        << "the query ran after the handler, in the same session";
    EXPECT_TRUE(m_database.Connected());
    EXPECT_FALSE(m_database.HandleShared());
    EXPECT_EQ(sessionRows(QStringLiteral("Own_Test")), QStringList({"prepared"}));
    EXPECT_EQ(log, QStringList({"after-connect"}));

    // Closing ends the session: the next one starts without the private rows.
    m_database.SetAfterConnect({});
    m_database.Close();
    // The result is empty: the query logged in anew, and the rows of the closed session are gone.
    EXPECT_EQ(sessionRows(QStringLiteral("Own_Test")), QStringList());
}

// An exception from the handler propagates out of the query's Open and drops the half-made
// connection. A later Open then logs in normally.
TEST_F(OwnSession, AFailingAfterConnectReachesTheQueryAndLeavesTheDatabaseClosed)
{
    int attempts = 0;
    m_database.SetAfterConnect([&](Database& database) {
        ++attempts;
        // The handler opens a query on the same database while it is still connecting; that
        // query's failure is the OracleError the outer Open must surface.
        Query missing(database.DatabaseName());
        missing.SQL().SetText(QStringLiteral("select * from zorva.nao_existe"));
        missing.Open();
    });
    Query query(QStringLiteral("Own_Test"));
    query.SQL().SetText(QStringLiteral("select * from dual"));
    EXPECT_THROW(query.Open(), zorva::erpdb::OracleError);
    EXPECT_FALSE(query.Active());
    EXPECT_FALSE(m_database.Connected());

    m_database.SetAfterConnect({});
    query.Open();
    // The count stays at one because the handler was cleared before the retry, so the second login
    // ran without it.
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(query.Active());
}

// A refused login surfaces as OracleError from Open and leaves the database disconnected.
TEST_F(OwnSession, AWrongPasswordIsTheDatabasesError)
{
    QStringList params = erpWithRows().loginParams();
    // This shadows the correct PASSWORD line that loginParams supplies further down.
    params.prepend(QStringLiteral("PASSWORD=wrong"));  // the first line wins
    m_database.SetParams(params);
    try {
        m_database.Open();
        FAIL() << "logged in";
    } catch (const zorva::erpdb::OracleError& error) {
        // The server's error code arrives unchanged on OracleError, not wrapped in DatabaseError.
        EXPECT_EQ(error.code(), 1017);
    }
    EXPECT_FALSE(m_database.Connected());
}

// CloseDataSets closes only the queries bound to this database. The connection and the query on
// the other database stay open.
TEST_F(OwnSession, CloseDataSetsClosesOnlyTheQueriesOnThisDatabase)
{
    auto other = erpWithRows().login();
    Database otherDatabase(QStringLiteral("Other_Test"));
    otherDatabase.SetHandle(other.get());

    Query first(QStringLiteral("Own_Test")), second(QStringLiteral("own_test")),
        elsewhere(QStringLiteral("Other_Test"));
    // The own session reads the ERP's tables through the role, as the data module sets it.
    m_database.SetAfterConnect([](Database& database) {
        database.Handle()->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + erpWithRows().settings().rolePassword);
    });
    for (Query* query : {&first, &second, &elsewhere}) {
        query->SQL().SetText(QStringLiteral("select * from zorva_ven.linha"));
        query->Open();
    }
    // The count is two, not three: first and second both resolve to Own_Test despite the
    // difference in case, while elsewhere belongs to Other_Test.
    EXPECT_EQ(m_database.DataSetCount(), 2);
    m_database.CloseDataSets();
    EXPECT_FALSE(first.Active());
    EXPECT_FALSE(second.Active());
    EXPECT_TRUE(elsewhere.Active());
    EXPECT_TRUE(m_database.Connected()) << "the connection itself stays";
}

// A query may outlive its database. Destroying the database closes the query, and reopening it
// then throws DatabaseError because the name no longer resolves.
TEST(DatabaseLifetime, DestroyingADatabaseClosesItsQueries)
{
    // The query is created before the database so that it is still alive when the database's scope
    // ends.
    Query query(QStringLiteral("Short_Lived"));
    query.SQL().SetText(QStringLiteral("select * from dual"));
    {
        Database database(QStringLiteral("Short_Lived"));
        database.SetParams(erpWithRows().loginParams());
        query.Open();
    }
    EXPECT_FALSE(query.Active());
    EXPECT_THROW(query.Open(), DatabaseError);
}

}  // namespace
