/*
 * Exercises Session against an installed ERP database that InstalledDatabaseTest creates once per
 * suite, with each test logging in afresh through login() or Session::login. The tests cover login
 * rules, how sessions see each other's committed rows, the snapshot an open or streamed query
 * keeps, per-session state (handoff rows, roles, company, NLS flag), binding by name, column
 * types, the errors raised in Oracle form, and writes refused by column type. Tests that create
 * rows delete them before ending, so later tests in the suite start from the same data.
 * StatementWorkTest opens a bare SQLite Connection to check the work bound that limitStatementWork
 * sets on each run of a statement.
 */
#include <testing/ErpInstallation.h>

#include "erp/Connection.h"
#include "functions/OracleFunctions.h"

#include "erpdb/Calendar.h"

#include <sqlite3.h>

#include <cmath>

namespace zorva::erpdb::testing {

using namespace zorva::test;
namespace {

// Adds nothing to InstalledDatabaseTest: every test of this fixture shares the suite's one
// installed folder and its settings.
class SessionTest : public InstalledDatabaseTest {};

// Every refused case must give the same code and message, so a caller cannot tell an unknown user
// from a wrong password.
TEST_F(SessionTest, LoginChecksUserAndPassword)
{
    // One login attempt: why labels it in failure output, and expectedCode 0 means the login must
    // succeed.
    struct Case {
        const char* why;
        std::string user, password;
        int expectedCode;  // 0: logs in
    };
    // Only the password is compared by case: the lower-case user name logs in, while the password
    // with one extra character is refused.
    const Case cases[] = {
        {"the installation's operator", settings().user, settings().password, 0},
        {"user names are not case-sensitive", "zorva_operador", settings().password, 0},
        {"passwords are case-sensitive", settings().user, settings().password + "x", 1017},
        {"wrong password", settings().user, "wrong", 1017},
        {"empty password", settings().user, "", 1017},
        {"unknown user gets the same answer as a wrong password", "NOBODY", settings().password, 1017},
    };
    for (const Case& c : cases) {
        // Every failure message inside this iteration carries c.why, which tells the six cases
        // apart.
        SCOPED_TRACE(c.why);
        if (c.expectedCode == 0) {
            const auto session = Session::login(folder(), c.user, c.password);
            // Whatever case the user name was typed in, the session reports it in upper case.
            EXPECT_EQ(session->user(), "ZORVA_OPERADOR");
        } else {
            // oracleErrorOf adds a failure of its own if the login does not throw.
            const OracleError error = oracleErrorOf([&] { Session::login(folder(), c.user, c.password); });
            EXPECT_EQ(error.code(), c.expectedCode);
            // The message is the same for all refused cases, so it cannot hint at which part was
            // wrong.
            EXPECT_STREQ(error.what(), "ORA-01017: invalid username/password; logon denied");
        }
    }
}

// A failed login must not leave behind a database file or folder where it looked.
TEST_F(SessionTest, LoginToAFolderWithoutDatabaseFailsAndCreatesNothing)
{
    TempFolder empty;
    const auto missing = empty.path() / "missing";
    // Covers both an existing empty folder and a path that does not exist, the second created
    // under the first so the emptiness check covers it too.
    for (const auto& place : {empty.path(), missing}) {
        const OracleError error = oracleErrorOf([&] { Session::login(place, "ZORVA_OPERADOR", "x"); });
        EXPECT_EQ(error.code(), 12154);
    }
    // The check fails if either login created anything, including the missing subfolder itself.
    EXPECT_TRUE(std::filesystem::is_empty(empty.path()));
}

TEST_F(SessionTest, UserIsTheLoggedInUserInUpperCase)
{
    const auto session = login();
    // USER comes back in upper case even though the installation's user name may have been typed
    // in any case.
    EXPECT_EQ(scalar(*session, "SELECT USER FROM DUAL").asText(), "ZORVA_OPERADOR");
}

// No commit call appears anywhere: a change made by one session's execute is visible to another
// session as soon as the call returns.
TEST_F(SessionTest, SessionsOnOneFolderSeeEachOthersCommittedRows)
{
    const auto writer = login();
    const auto reader = login();
    EXPECT_EQ(writer->execute("INSERT INTO ZORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (501, 'Suínos')"), 1);
    EXPECT_EQ(scalar(*reader, "SELECT DESCRICAO FROM ZORVA_VEN.LINHA WHERE SEQUENCIAL_LINHA = 501").asText(), "Suínos");
    EXPECT_EQ(reader->execute("DELETE FROM ZORVA_VEN.LINHA WHERE SEQUENCIAL_LINHA = 501"), 1);
    // COUNT(*) comes back as a Number, so it is read with asDouble.
    EXPECT_EQ(scalar(*writer, "SELECT COUNT(*) FROM ZORVA_VEN.LINHA WHERE SEQUENCIAL_LINHA = 501").asDouble(), 0);
}

// An open query keeps the rows it had when it ran, but it must not stop its own session or other
// sessions from seeing and making later commits.
TEST_F(SessionTest, AnUnfinishedQueryHidesNoLaterCommits)
{
    const auto session = login();
    const auto other = login();
    session->execute("INSERT INTO ZORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (601, 'Bovinos')");
    session->execute("INSERT INTO ZORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (602, 'Aves')");
    const auto open = session->prepare("SELECT DESCRICAO FROM ZORVA_VEN.LINHA WHERE SEQUENCIAL_LINHA > 600"
                                       " ORDER BY SEQUENCIAL_LINHA");
    open->execute();
    // Leaving the query open on its first row is what makes the commits that follow happen while
    // it is unfinished.
    ASSERT_TRUE(open->next());  // and left standing on its first row

    other->execute("INSERT INTO ZORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (603, 'Suínos')");
    // A new query in the same session sees rows 601, 602 and the other session's 603, making 3.
    EXPECT_EQ(scalar(*session, "SELECT COUNT(*) FROM ZORVA_VEN.LINHA WHERE SEQUENCIAL_LINHA > 600").asDouble(), 3);
    // The session can still write while its earlier query stays open.
    EXPECT_EQ(session->execute("INSERT INTO ZORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (604, 'Ovinos')"), 1);

    ASSERT_TRUE(open->next());
    EXPECT_EQ(open->value(0).asText(), "Aves");
    // The open query returns only 601 and 602, not 603 or 604.
    EXPECT_FALSE(open->next()) << "the query keeps the rows it had when it ran";
    // All four rows, 601 to 604, exist once the query's view no longer applies, so 4 rows are
    // deleted.
    EXPECT_EQ(session->execute("DELETE FROM ZORVA_VEN.LINHA WHERE SEQUENCIAL_LINHA > 600"), 4);
}

// Streaming changes when rows are fetched, not which rows are seen: the result still comes from
// the snapshot taken at execute().
TEST_F(SessionTest, AStreamedQueryReadsItsRowsOneByOneFromTheSnapshotOfItsRun)
{
    const auto session = login();
    const auto other = login();
    session->execute("INSERT INTO ZORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (611, 'Bovinos')");
    session->execute("INSERT INTO ZORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (612, 'Aves')");
    auto stream = session->prepare("SELECT SEQUENCIAL_LINHA N, DESCRICAO FROM ZORVA_VEN.LINHA"
                                   " WHERE SEQUENCIAL_LINHA > 610 ORDER BY SEQUENCIAL_LINHA");
    stream->setStreaming(true);
    // Reading a value before execute() gives the same code as before the first row and after the
    // last one, the code for "no current row".
    EXPECT_EQ(oracleErrorOf([&] { stream->value(0); }).code(), 1002);
    stream->execute();
    ASSERT_EQ(stream->columnCount(), 2);
    // Column types are known right after execute(), before any row is fetched.
    EXPECT_EQ(stream->columnType(0), ColumnType::Number);
    EXPECT_EQ(stream->columnType(1), ColumnType::Text);
    EXPECT_EQ(oracleErrorOf([&] { stream->value(0); }).code(), 1002) << "before the first row";
    ASSERT_TRUE(stream->next());
    EXPECT_EQ(stream->value(1).asText(), "Bovinos");

    // Row 613 is committed by another session mid-stream.
    other->execute("INSERT INTO ZORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (613, 'Suínos')");
    ASSERT_TRUE(stream->next());
    EXPECT_EQ(stream->value(1).asText(), "Aves");
    // 613 is not returned because the stream still reads the snapshot taken when it ran.
    EXPECT_FALSE(stream->next()) << "the rows are those of the moment the query ran";
    EXPECT_EQ(oracleErrorOf([&] { stream->value(0); }).code(), 1002) << "after the last row";
    // Calling next() again after the end stays false instead of raising an error.
    EXPECT_FALSE(stream->next());

    // The run over, the session sees the later commit; run again, so does the query.
    EXPECT_EQ(scalar(*session, "SELECT COUNT(*) FROM ZORVA_VEN.LINHA WHERE SEQUENCIAL_LINHA > 610").asDouble(), 3);
    // Executing again takes a new snapshot, so the three rows 611, 612 and 613 are counted.
    stream->execute();
    int rows = 0;
    while (stream->next())
        ++rows;
    EXPECT_EQ(rows, 3);

    // Run again midway, the query starts over.
    stream->execute();
    ASSERT_TRUE(stream->next());
    // A second execute() while the first run is still mid-stream drops that run and starts again
    // at the first row, 611.
    stream->execute();
    ASSERT_TRUE(stream->next());
    EXPECT_EQ(stream->value(0).asDouble(), 611);
    stream.reset();  // left unfinished: the snapshot goes with it
    // Rows 611 to 613 delete as 3 once the unfinished stream has been destroyed.
    EXPECT_EQ(session->execute("DELETE FROM ZORVA_VEN.LINHA WHERE SEQUENCIAL_LINHA > 610"), 3);
}

// Rows in zorva.zorva_session are seen only by the session that wrote them: another session
// neither counts nor deletes them.
TEST_F(SessionTest, HandoffRowsArePrivateToTheirSession)
{
    const auto host = login();
    const auto other = login();
    const auto write =
        host->prepare("insert into zorva.zorva_session (name, c_value, n_value) values (:name, :value, :ordem)");
    write->bind("name", Value::text("*BDE*PASSWORD"));
    write->bind("value", Value::text("segredo"));
    write->bind("ordem", Value::integer(1));
    // The insert binds three named parameters, including a number for the order.
    write->execute();

    const std::string count = "select count(*) from zorva.zorva_session where name like '*BDE*%'";
    EXPECT_EQ(scalar(*other, count).asDouble(), 0);
    // The DELETE without FROM is accepted and deletes 0 rows in the other session.
    EXPECT_EQ(other->execute("delete zorva.zorva_session where name like '*BDE*%'"), 0);
    EXPECT_EQ(scalar(*host, count).asDouble(), 1);
    // The host still has its row after the other session's delete, and removes it itself.
    EXPECT_EQ(host->execute("delete zorva.zorva_session where name like '*BDE*%'"), 1);
}

// A failed SET ROLE must neither enable the role nor echo the password it was given.
TEST_F(SessionTest, SetRoleChecksThePasswordWithoutRevealingIt)
{
    // A session without the role, so roleEnabled starts false.
    const auto session = installation().loginWithoutRole();
    EXPECT_FALSE(session->roleEnabled("ZORVA_USER"));

    // Differs from the real password only in its first five characters; substr(5) would throw
    // std::out_of_range if rolePassword were shorter than five characters.
    const std::string wrong = "WRONG" + settings().rolePassword.substr(5);
    const OracleError refused = oracleErrorOf([&] { session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + wrong); });
    EXPECT_STREQ(refused.what(), "ORA-01979: missing or invalid password for role 'ZORVA_USER'");
    // The attempted password must not appear anywhere in the error text.
    EXPECT_EQ(std::string(refused.what()).find(wrong), std::string::npos);
    EXPECT_FALSE(session->roleEnabled("ZORVA_USER"));

    const OracleError unknown =
        oracleErrorOf([&] { session->execute("SET ROLE NO_SUCH_ROLE IDENTIFIED BY " + settings().rolePassword); });
    EXPECT_STREQ(unknown.what(), "ORA-01919: role 'NO_SUCH_ROLE' does not exist");
    // Even with the right password, an unknown role's error does not echo it.
    EXPECT_EQ(std::string(unknown.what()).find(settings().rolePassword), std::string::npos);

    session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + settings().rolePassword);
    // Role names are checked without regard to case: enabled as ZORVA_USER, queried as zorva_user.
    EXPECT_TRUE(session->roleEnabled("zorva_user"));
    // A new session starts without the role, whatever another session enabled.
    EXPECT_FALSE(installation().loginWithoutRole()->roleEnabled("ZORVA_USER")) << "roles belong to one session";
}

// The company and the NLS flag belong to each session: a change in one session leaves every other
// session at its defaults.
TEST_F(SessionTest, CurrentCompanyAndLanguageSettingsBelongToTheSession)
{
    const auto first = login();
    const auto second = login();
    EXPECT_EQ(first->currentCompany(), 1) << "a new session starts in company 1";
    EXPECT_FALSE(first->nlsParametersSet());

    const auto set = first->prepare("BEGIN ZORVA.PKG_ZORVA.SET_EMPRESA(:empresa); END;");
    // The company is bound as a real, 7.0, and still reads back as the whole number 7.
    set->bind("empresa", Value::real(7));
    set->execute();
    first->execute("BEGIN ZORVA.SET_NLS_PARAMETERS; END;");

    EXPECT_EQ(first->currentCompany(), 7);
    // The package function and currentCompany() read the same per-session value.
    EXPECT_EQ(scalar(*first, "select ZORVA.PKG_ZORVA.Get_Empresa EMPRESA from dual").asInteger(), 7);
    EXPECT_TRUE(first->nlsParametersSet());
    EXPECT_EQ(second->currentCompany(), 1);
    EXPECT_EQ(scalar(*second, "select ZORVA.PKG_ZORVA.Get_Empresa EMPRESA from dual").asInteger(), 1);
    EXPECT_FALSE(second->nlsParametersSet());
}

// Parameter names bind without regard to case, and a name used twice shares one value.
TEST_F(SessionTest, ParametersBindByNameWithoutRegardToCase)
{
    const auto session = login();
    const auto statement = session->prepare("SELECT :Valor + :VALOR + :outro SOMA FROM DUAL");
    // Names come back in upper case, without the colon, each once, in the order they first appear.
    EXPECT_EQ(statement->parameterNames(), (std::vector<std::string>{"VALOR", "OUTRO"}));

    statement->bind("valor", Value::integer(2));
    // Executing with any parameter still unbound fails, here with :OUTRO missing.
    EXPECT_EQ(oracleErrorOf([&] { statement->execute(); }).code(), 1008) << ":OUTRO has no value";

    // A leading colon in the name given to bind is accepted.
    statement->bind(":Outro", Value::real(0.5));
    statement->execute();
    ASSERT_TRUE(statement->next());
    // 2 + 2 + 0.5 = 4.5, since both :Valor and :VALOR take the one value.
    EXPECT_EQ(statement->value(0).asDouble(), 4.5) << "both occurrences of :VALOR share one value";
    EXPECT_FALSE(statement->next());

    statement->bind("VALOR", Value::integer(10));
    statement->execute();
    ASSERT_TRUE(statement->next());
    // 10 + 10 + 0.5 = 20.5: rebinding VALOR keeps OUTRO's earlier 0.5.
    EXPECT_EQ(statement->value(0).asDouble(), 20.5) << "a new value replaces the old one";

    // Binding a name the statement lacks is an error (1036) rather than being ignored.
    EXPECT_EQ(oracleErrorOf([&] { statement->bind("desconhecido", Value::integer(1)); }).code(), 1036);
    statement->clearBindings();
    // clearBindings drops every value, so execute fails again as with nothing bound.
    EXPECT_EQ(oracleErrorOf([&] { statement->execute(); }).code(), 1008);
}

TEST_F(SessionTest, LikeTellsUpperFromLowerCase)
{
    const auto session = login();
    // LIKE compares case as written: 'pic%' does not match 'Picanha'.
    EXPECT_EQ(scalar(*session, "SELECT COUNT(*) FROM DUAL WHERE 'Picanha' LIKE 'pic%'").asDouble(), 0);
    EXPECT_EQ(scalar(*session, "SELECT COUNT(*) FROM DUAL WHERE 'Picanha' LIKE 'Pic%'").asDouble(), 1);
}

TEST_F(SessionTest, EmptyTextBindsAsNull)
{
    const auto session = login();
    const auto statement = session->prepare("SELECT COUNT(*) FROM DUAL WHERE :texto IS NULL");
    // An empty text is treated as NULL, so :texto IS NULL holds and COUNT(*) gives 1.
    statement->bind("texto", Value::text(""));
    statement->execute();
    ASSERT_TRUE(statement->next());
    EXPECT_EQ(statement->value(0).asDouble(), 1);
}

// Checks that each kind of column and expression reports its Oracle type and round-trips its
// value.
TEST_F(SessionTest, ColumnsReportOracleTypesAndValues)
{
    const auto session = login();
    const DateTime created = toDateTime({2024, 3, 15, 8, 30, 0});
    const Blob logo = {0x42, 0x4D, 0x00, 0xFF};
    const auto insertTrip = session->prepare(
        "INSERT INTO ZORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA_CRIACAO, PLACA_VEICULO)"
        " VALUES (:seq, 1, :criado, :placa)");
    insertTrip->bind("seq", Value::integer(9001));
    insertTrip->bind("criado", Value::date(created));
    insertTrip->bind("placa", Value::text("ABC1D23"));
    insertTrip->execute();
    // rowsAffected is read from the prepared statement after execute(), not from a return value.
    EXPECT_EQ(insertTrip->rowsAffected(), 1);
    const auto insertCompany = session->prepare(
        "INSERT INTO ZORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES (9001, 'Frigorífico', :logo)");
    insertCompany->bind("logo", Value::blob(logo));
    insertCompany->execute();

    const auto query =
        session->prepare("SELECT R.SEQUENCIAL_ROMANEIO, R.DATA_CRIACAO, R.PLACA_VEICULO, E.LOGOTIPO, SYSDATE AGORA,"
                         " R.SEQUENCIAL_ROMANEIO * 2 DOBRO, R.PLACA_VEICULO || '-X' PLACA_X"
                         " FROM ZORVA_VEN.ROMANEIO R, ZORVA_FIS.EMPRESA E"
                         " WHERE R.SEQUENCIAL_ROMANEIO = 9001 AND E.CODIGO_EMPRESA = 9001");
    query->execute();
    ASSERT_TRUE(query->isQuery());
    ASSERT_TRUE(query->next());
    // One expected type per selected column: SYSDATE reports Date, the product reports Number and
    // the || concatenation reports Text.
    const ColumnType expected[] = {ColumnType::Number, ColumnType::Date,   ColumnType::Text, ColumnType::Blob,
                                   ColumnType::Date,   ColumnType::Number, ColumnType::Text};
    ASSERT_EQ(query->columnCount(), 7);
    // Each failure names the column, to tell the seven checks apart.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(query->columnType(i), expected[i]) << "column " << query->columnName(i);

    EXPECT_EQ(query->columnName(1), "DATA_CRIACAO");
    EXPECT_EQ(query->value(0).asDouble(), 9001);
    EXPECT_EQ(query->value(1), Value::date(created));
    EXPECT_EQ(query->value(2), Value::text("ABC1D23"));
    EXPECT_EQ(query->value(3), Value::blob(logo));
    EXPECT_EQ(query->value(4).kind(), Value::Kind::Date);
    // SYSDATE is a day count with a fraction, so 5 / 86400 days is five seconds either way of the
    // local clock.
    EXPECT_LT(std::fabs(query->value(4).asDate().days - localNow().days), 5.0 / 86400);
    // 9001 * 2 = 18002.
    EXPECT_EQ(query->value(5).asDouble(), 18002);
    EXPECT_EQ(query->value(6).asText(), "ABC1D23-X");
    EXPECT_FALSE(query->next());

    // Cleanup so that later tests in the suite find neither row 9001.
    session->execute("DELETE FROM ZORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 9001");
    session->execute("DELETE FROM ZORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 9001");
}

// Database failures must come out as OracleError with the matching Oracle code, whatever engine
// raised them.
TEST_F(SessionTest, DatabaseFailuresArriveInOracleForm)
{
    const auto session = login();
    // Customer 7001 exists first, so the duplicate insert below fails and the order for customer
    // 7001 can be written.
    session->execute("INSERT INTO ZORVA_VEN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7001, 'Açougue Central')");
    struct Case {
        const char* sql;
        int code;
    };
    // 45000 in DATA_EMISSAO is a day number; the case that expects 2291 differs from the later
    // successful insert only in its customer, 9999, which does not exist.
    const Case cases[] = {
        {"SELECT * FROM ZORVA_VEN.NAO_EXISTE", 942},
        {"SELECT NAO_EXISTE FROM ZORVA_VEN.CLIENTE", 904},
        {"SELECT \"nao_existe\" FROM DUAL", 904},  // a double-quoted name is never a text
        {"SELECT 1 / 0 FROM DUAL", 1476},          // raised inside a function, kept as it is
        {"INSERT INTO ZORVA_VEN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7001, 'Outro')", 1},
        {"INSERT INTO ZORVA_VEN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7002, NULL)", 1400},
        {"INSERT INTO ZORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, DATA_EMISSAO, SITUACAO)"
         " VALUES (7001, 9999, 45000, 'A')",
         2291},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // Each statement must throw, and the code is compared case by case under its SQL text.
        EXPECT_EQ(oracleErrorOf([&] { session->execute(c.sql); }).code(), c.code);
    }

    // An order for customer 7001 is written so that deleting that customer meets a child record.
    session->execute("INSERT INTO ZORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, DATA_EMISSAO, SITUACAO)"
                     " VALUES (7001, 7001, 45000, 'A')");
    const OracleError child =
        oracleErrorOf([&] { session->execute("DELETE FROM ZORVA_VEN.CLIENTE WHERE CODIGO_CLIENTE = 7001"); });
    EXPECT_STREQ(child.what(), "ORA-02292: integrity constraint violated - child record found");
    const OracleError column = oracleErrorOf([&] { session->execute("SELECT NAO_EXISTE FROM DUAL"); });
    // The message quotes the unknown column in upper case, as the name was written without quotes.
    EXPECT_STREQ(column.what(), "ORA-00904: \"NAO_EXISTE\": invalid identifier");

    // The order is deleted before its customer, the order the child record needs.
    session->execute("DELETE FROM ZORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7001");
    session->execute("DELETE FROM ZORVA_VEN.CLIENTE WHERE CODIGO_CLIENTE = 7001");
}

// The bound set by limitStatementWork ends a statement that never finishes, and each run of a
// statement starts with the bound unspent.
TEST(StatementWorkTest, ARunawayStatementIsCancelled)
{
    const TempFolder folder;
    Connection connection = Connection::openFile(folder.path() / "work.db", true);
    limitStatementWork(connection.get(), 1'000'000);
    StatementHandle endless(connection.get(),
                            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c) SELECT count(*) FROM c");
    // The endless recursion is cancelled on its first step with code 1013 instead of running
    // forever.
    EXPECT_EQ(oracleErrorOf([&] { endless.step(); }).code(), 1013);
    // The bound is per run: a short statement after it, and the same one again, start afresh.
    StatementHandle bounded(connection.get(),
                            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 1000) "
                            "SELECT count(*) FROM c");
    // Three runs, each reset before the next, must all finish: if the bound were spent across
    // runs, a later run would be cancelled.
    for (int run = 0; run < 3; ++run) {
        ASSERT_TRUE(bounded.step());
        // n counts 1 to 1000, so count(*) is 1000.
        EXPECT_EQ(sqlite3_column_int(bounded.get(), 0), 1000);
        bounded.reset();
    }
}

// The bound also holds for a statement whose work is all inside one function call per row.
TEST(StatementWorkTest, WorkInsideFunctionCallsCounts)
{
    // Runs on a bare Connection, without a Session, to check the work bound directly.
    const TempFolder folder;
    Connection connection = Connection::openFile(folder.path() / "work.db", true);
    // The Oracle functions must be registered before the statement below is prepared, since it
    // calls ORA_RPAD and ORA_LENGTH.
    sql::registerOracleFunctions(connection.get());
    limitStatementWork(connection.get(), 1'000'000);
    // About 75 000 steps of SQLite's own, and 40 MB of text made and measured.
    StatementHandle padding(connection.get(),
                            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 5000) "
                            "SELECT count(*) FROM c WHERE ORA_LENGTH(ORA_RPAD(n, 4000, 'b')) = 0");
    // SQLite's own steps stay far under 1 000 000, so the cancellation can only come from work
    // counted inside the function calls.
    EXPECT_EQ(oracleErrorOf([&] { padding.step(); }).code(), 1013);
}

// A query result is held whole until it is read; past the bound on what it may take the
// query fails instead of exhausting the machine, and the session goes on.
TEST_F(SessionTest, AResultTooLargeToHoldFailsWithOutOfMemory)
{
    // A result past the memory bound fails with 4030, and the session stays usable afterwards.
    const auto session = login();
    // Builds a derived table of 50 one-row SELECTs joined by UNION ALL, numbered 1 to 50.
    std::string fifty = "(SELECT 1 N FROM DUAL";
    for (int n = 2; n <= 50; ++n)
        fifty += " UNION ALL SELECT " + std::to_string(n) + " FROM DUAL";
    fifty += ")";
    // Three copies cross-joined give 50 × 50 × 50 = 125 000 rows.
    const auto huge = session->prepare("SELECT RPAD('a', 4000, 'b') FROM " + fifty + " A, " + fifty + " B, " + fifty +
                                       " C");  // 125 000 rows of 4 000 bytes
    const OracleError error = oracleErrorOf([&] { huge->execute(); });
    EXPECT_EQ(error.code(), 4030);
    EXPECT_NE(std::string(error.what()).find("out of process memory when trying to allocate"), std::string::npos);
    // After the failure the statement has no rows to read.
    EXPECT_FALSE(huge->next());
    // The same session runs a new query normally, so the failure did not end it.
    const auto small = session->prepare("SELECT COUNT(*) FROM DUAL");
    small->execute();
    ASSERT_TRUE(small->next());
    EXPECT_EQ(small->value(0).asInteger(), 1);
}

// A column takes what its declared type takes, whichever way the value is written; a
// refused row leaves the table as it was, readable for everybody.
TEST_F(SessionTest, ColumnsKeepTheirTypesOnWrite)
{
    // Every refused write must raise its Oracle message and store nothing.
    const auto session = login();
    session->execute("INSERT INTO ZORVA_VEN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7101, 'Cliente')");
    const std::string order =
        "INSERT INTO ZORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, DATA_EMISSAO, SITUACAO) ";
    const std::string chamber = "INSERT INTO ZORVA_MAT.CAMARA (ID_CAMARA, DESCRICAO, NAO_DISPONIVEL_VENDA) ";
    // Shared by the two ways of writing a non-date text into a date column.
    const char* const notADate = "ORA-01858: a non-numeric character was found where a numeric was expected";
    struct Case {
        std::string sql;
        const char* error;
    };
    // Each value is written both through VALUES and through INSERT … SELECT, so both paths must
    // check types.
    const Case cases[] = {
        {order + "VALUES (7101, 7101, 1E300, 'A')",
         "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {order + "VALUES (7101, 7101, 'not a date', 'A')", notADate},
        {order + "SELECT 7101, 7101, 'not a date', 'A' FROM DUAL", notADate},
        {order + "VALUES ('abc', 7101, 45000, 'A')", "ORA-01722: invalid number"},
        {order + "SELECT 'abc', 7101, 45000, 'A' FROM DUAL", "ORA-01722: invalid number"},
        {order + "VALUES (7101, 7101, 45000, 'AB')",
         "ORA-12899: value too large for column \"ZORVA_VEN\".\"PEDIDO\".\"SITUACAO\" (actual: 2, maximum: 1)"},
        {"UPDATE ZORVA_VEN.CLIENTE SET CIDADE = RPAD('x', 4000, 'x') WHERE CODIGO_CLIENTE = 7101",
         "ORA-12899: value too large for column \"ZORVA_VEN\".\"CLIENTE\".\"CIDADE\" (actual: 4000, maximum: 60)"},
        {"UPDATE ZORVA_VEN.CLIENTE SET CODIGO_CLIENTE = 1E125 * 10 WHERE CODIGO_CLIENTE = 7101",
         "ORA-01426: numeric overflow"},
        {chamber + "VALUES (7101, 'Câmara', 9.5)",  // rounds to 10: two digits
         "ORA-01438: value larger than specified precision allowed for this column"},
        {chamber + "SELECT 7101, 'Câmara', 12 FROM DUAL",
         "ORA-01438: value larger than specified precision allowed for this column"},
    };
    // SCOPED_TRACE labels each failure with the statement that should have been refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_STREQ(oracleErrorOf([&] { session->execute(c.sql); }).what(), c.error);
    }

    // What Oracle converts is stored converted: a date and a number written as text, a
    // number rounded to the column's scale.
    session->execute(order + "SELECT '7101', 7101, '05/03/2024', 'A' FROM DUAL");
    // 0.6 is accepted here; the UPDATE then writes '0.4' as text, which is converted and rounded
    // to 0 at the column's scale.
    session->execute(chamber + "VALUES (7101, 'Câmara', 0.6)");
    session->execute("UPDATE ZORVA_MAT.CAMARA SET NAO_DISPONIVEL_VENDA = '0.4' WHERE ID_CAMARA = 7101");
    // Reads through the view V_PEDIDO, so the stored values are checked as seen through a view.
    const auto read = session->prepare("SELECT P.SEQUENCIAL_PEDIDO + 1, TO_CHAR(P.DATA_EMISSAO + 1, 'DD/MM/YYYY'), "
                                       "C.NAO_DISPONIVEL_VENDA FROM ZORVA_VEN.V_PEDIDO P, "
                                       "ZORVA_MAT.CAMARA C WHERE P.SEQUENCIAL_PEDIDO = 7101 AND C.ID_CAMARA = 7101");
    read->execute();
    ASSERT_TRUE(read->next());
    // '7101' was stored as a number, so adding 1 gives 7102.
    EXPECT_EQ(read->value(0).asInteger(), 7102);
    EXPECT_EQ(read->value(1).asText(), "06/03/2024");  // a day number: text would not add
    // NAO_DISPONIVEL_VENDA holds 0 after the '0.4' update, not the 1 that 0.6 would have rounded
    // to.
    EXPECT_EQ(read->value(2).asInteger(), 0);

    // The order goes before its customer, which it references.
    session->execute("DELETE FROM ZORVA_MAT.CAMARA WHERE ID_CAMARA = 7101");
    session->execute("DELETE FROM ZORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7101");
    session->execute("DELETE FROM ZORVA_VEN.CLIENTE WHERE CODIGO_CLIENTE = 7101");
}

// A BEGIN … END block is all or nothing: when a later statement in it fails, the earlier ones are
// undone as well.
TEST_F(SessionTest, AFailingBlockUndoesWhatItDid)
{
    const auto session = login();
    const std::string block =
        "BEGIN"
        "  INSERT INTO ZORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (:primeira, 'Bovinos');"
        "  INSERT INTO ZORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (:segunda, 'Aves');"
        "END;";
    const auto statement = session->prepare(block);
    statement->bind("primeira", Value::integer(801));
    // Both inserts get 801, so the second one fails on the repeated key.
    statement->bind("segunda", Value::integer(801));
    EXPECT_EQ(oracleErrorOf([&] { statement->execute(); }).code(), 1);
    // The first insert, which had succeeded inside the block, is no longer there.
    EXPECT_EQ(scalar(*session, "SELECT COUNT(*) FROM ZORVA_VEN.LINHA WHERE SEQUENCIAL_LINHA = 801").asDouble(), 0);

    statement->bind("segunda", Value::integer(802));
    statement->execute();
    // rowsAffected for the block adds up the rows of both inserts: 1 + 1 = 2.
    EXPECT_EQ(statement->rowsAffected(), 2);
    EXPECT_EQ(session->execute("DELETE FROM ZORVA_VEN.LINHA WHERE SEQUENCIAL_LINHA IN (801, 802)"), 2);
}

// Row 901 holds the text '2' and row 902 holds 'dois', which ZORVA.PERMISSAO_EMPRESA fails on
// (1722) when it reaches the second row.
TEST_F(SessionTest, AQueryThatFailsOnALaterRowHasNoRows)
{
    const auto session = login();
    session->execute("INSERT INTO ZORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (901, '2')");
    session->execute("INSERT INTO ZORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (902, 'dois')");
    const auto query = session->prepare("SELECT ZORVA.PERMISSAO_EMPRESA(DESCRICAO) P FROM ZORVA_VEN.LINHA"
                                        " WHERE SEQUENCIAL_LINHA IN (901, 902) ORDER BY SEQUENCIAL_LINHA");
    // Without streaming, execute() builds the whole result, so the failure on row 902 comes from
    // it and row 901 is not kept either.
    EXPECT_EQ(oracleErrorOf([&] { query->execute(); }).code(), 1722);
    // No rows are returned after the failure.
    EXPECT_FALSE(query->next());

    // Streamed, the failure comes from execute() or next() (wherever the engine meets the
    // row) and ends the run.
    query->setStreaming(true);
    // The loop reads until the end so the test passes whether the engine meets row 902 in
    // execute() or in next().
    EXPECT_EQ(oracleErrorOf([&] {
                  query->execute();
                  while (query->next()) {
                  }
              }).code(),
              1722);
    // A run that failed while streaming is over: next() stays false and there is no current row to
    // read.
    EXPECT_FALSE(query->next());
    EXPECT_EQ(oracleErrorOf([&] { query->value(0); }).code(), 1002);
    session->execute("DELETE FROM ZORVA_VEN.LINHA WHERE SEQUENCIAL_LINHA IN (901, 902)");
}

// Destroying the session first must not stop its prepared statement from running and returning its
// row.
TEST_F(SessionTest, AStatementMayOutliveItsSession)
{
    auto session = login();
    const auto statement = session->prepare("SELECT 1 UM FROM DUAL");
    session.reset();
    statement->execute();
    ASSERT_TRUE(statement->next());
    EXPECT_EQ(statement->value(0).asDouble(), 1);
}

// SYSDATE moves with the offset stored for the folder, and the new offset applies to a session
// that is already logged in.
TEST_F(SessionTest, SysdateFollowsTheFoldersClockOffset)
{
    const auto session = login();
    const auto serverMinusLocal = [&] {
        // Days to seconds: a 3-hour offset shows as 0.125 days, which is 10 800 seconds.
        return (scalar(*session, "SELECT SYSDATE FROM DUAL").asDate().days - localNow().days) * 86400;
    };
    // Ending on 0 leaves the shared folder without a clock offset for the tests that follow.
    for (const std::int64_t offset : {3 * 3600, -90 * 60, 0}) {
        SCOPED_TRACE(offset);
        Installation::setClockOffset(folder(), offset);
        // Two seconds of slack cover the time taken by the query and by localNow().
        EXPECT_NEAR(serverMinusLocal(), static_cast<double>(offset), 2.0);
    }
}

}  // namespace
}  // namespace zorva::erpdb::testing
