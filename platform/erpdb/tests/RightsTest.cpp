/*
 * Checks that the database engine enforces the ERP's access rights. Suite setup creates user
 * VENDEDOR with a grant for company 1, either in an embedded installation folder or on a test
 * server, and each test opens sessions as that user or as the installation's operator, with or
 * without the ZORVA_USER role. Each test runs SQL through those sessions and compares the Oracle
 * error code raised, where 0 means the statement must run. folder(), settings() and the login
 * helpers all read whichever static owner suite setup filled, so they work only after
 * SetUpTestSuite. The last two tests cover password changes and file modes, and only on the
 * embedded engine.
 */
#include <testing/ErpInstallation.h>
#include <testing/ServerSite.h>

#include "erpdb/Installation.h"

#include <sys/stat.h>

namespace zorva::erpdb::testing {

using namespace zorva::test;
namespace {

// The rights hold on both engines: with ZORVA_TEST_ENGINE=server the same tables run on
// the test server (scripts/pg-cluster.sh), where the server's grants give them.
bool onServer()
{
    return testEngineIsServer();
}

// A sales user as the sample has one: a login of his own and two companies.
class RightsTest : public ::testing::Test {
protected:
    // Runs once for the whole suite. On the server engine with no server URL it returns with both
    // owners left empty, and SetUp then turns every test into a skip. Otherwise it fills one owner
    // and adds VENDEDOR with company 1 through that side's own API.
    static void SetUpTestSuite()
    {
        if (onServer()) {
            if (testServerUrl().empty())
                return;
            s_server = std::make_unique<ServerSite>();
            s_server->addUser("VENDEDOR", "senha-do-vendedor");
            s_server->grantCompany("VENDEDOR", 1);
            return;
        }
        s_installation = std::make_unique<ErpInstallation>();
        Installation::addUser(folder(), "VENDEDOR", "senha-do-vendedor");
        Installation::grantCompany(folder(), "VENDEDOR", 1);
    }
    // Resetting an empty pointer does nothing, so this one teardown fits both engines and releases
    // the site or folder after the last test.
    static void TearDownTestSuite()
    {
        s_server.reset();
        s_installation.reset();
    }
    // Skips each test when the server engine was chosen but no server was set up; with both owners
    // null, folder() would otherwise dereference a null s_installation.
    void SetUp() override
    {
        if (onServer() && !s_server)
            GTEST_SKIP() << "no test server: run under scripts/pg-cluster.sh run, or set ZORVA_TEST_SERVER";
    }

    // Every helper below finds the database through this, preferring the server's site whenever
    // s_server is set.
    static std::filesystem::path folder() { return s_server ? s_server->site() : s_installation->folder(); }
    // Reads the settings again on each call; they supply the operator's user and password and the
    // role password.
    static InstallationSettings settings() { return Installation::read(folder()); }
    // An operator session with no role enabled, used to show what stays hidden without ZORVA_USER.
    static std::unique_ptr<Session> loginWithoutRole()
    {
        const InstallationSettings s = settings();
        return Session::login(folder(), s.user, s.password);
    }
    // The operator with ZORVA_USER enabled through SET ROLE and the role password from the
    // settings; the tests treat the role as what opens the ERP schemas.
    static std::unique_ptr<Session> login()
    {
        auto session = loginWithoutRole();
        session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + settings().rolePassword);
        return session;
    }
    // Logs in as VENDEDOR with the password suite setup gave him;
    // TheAdministratorSetsAPasswordOnTheFiles puts it back at its end so this keeps working.
    // Passing false leaves the session with no role enabled.
    static std::unique_ptr<Session> salesman(bool withRole = true)
    {
        auto session = Session::login(folder(), "VENDEDOR", "senha-do-vendedor");
        if (withRole)
            session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + settings().rolePassword);
        return session;
    }

private:
    // At most one of these two owners is set for the suite, and folder() tells which engine is in
    // use by whether s_server is non-null.
    static inline std::unique_ptr<ErpInstallation> s_installation;
    static inline std::unique_ptr<ServerSite> s_server;
};

// What a user tries, and the Oracle error that ends it (0: it runs).
struct Attempt {
    const char* what;
    const char* sql;
    // Expected Oracle error code, compared with what execute throws; 0 means the statement must
    // not throw.
    int oracleCode;
};

// All attempts run as the salesman with the role. Reads and writes on ERP tables, the company
// rights and the handoff table pass. The user dictionaries and the SQLite schema names fail as if
// missing (942). Writes the role does not cover, such as a company grant or a change to DUAL, fail
// with 1031 instead.
TEST_F(RightsTest, TheEngineRefusesWhatTheUsersRoleDoesNotGrant)
{
    const Attempt attempts[] = {
        {"reading orders through the role", "SELECT COUNT(*) FROM ZORVA_VEN.PEDIDO", 0},
        {"writing an ERP table through the role", "UPDATE ZORVA_VEN.LINHA SET DESCRICAO = DESCRICAO", 0},
        {"reading the company rights", "SELECT COUNT(*) FROM ZORVA.USUARIO_EMPRESA", 0},
        {"the session's handoff table", "DELETE FROM ZORVA.ZORVA_SESSION", 0},
        {"DUAL", "SELECT DUMMY FROM DUAL", 0},
        {"password hashes", "SELECT PASSWORD_HASH FROM DBA_USERS", 942},
        {"password hashes, counted", "SELECT COUNT(*) FROM DBA_USERS", 942},
        {"password hashes in a subquery", "SELECT 1 FROM DUAL WHERE EXISTS (SELECT 1 FROM DBA_USERS)", 942},
        {"role password hashes", "SELECT * FROM DBA_ROLES", 942},
        {"copying a hash onto the operator",
         "UPDATE DBA_USERS SET PASSWORD_HASH = (SELECT PASSWORD_HASH FROM DBA_USERS WHERE USERNAME = 'VENDEDOR')", 942},
        {"granting himself a company", "INSERT INTO ZORVA.USUARIO_EMPRESA VALUES ('VENDEDOR', 3)", 1031},
        {"a row more in DUAL", "INSERT INTO DUAL VALUES ('Y')", 1031},
        {"emptying DUAL", "DELETE FROM DUAL", 1031},
        {"another session's inconsistencies", "SELECT * FROM ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO_SESSAO", 942},
        {"SQLite's temporary schema", "DELETE FROM TEMP.ZORVA_SESSION", 942},
        {"SQLite's main schema", "SELECT * FROM MAIN.DUAL", 942},
        {"SQLite's main schema, quoted", "SELECT * FROM \"main\".DBA_USERS", 942},
    };
    // A single session runs every attempt in order, so the checks after the loop see whatever the
    // refused writes left behind.
    const auto session = salesman();
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.what);
        if (a.oracleCode == 0)
            EXPECT_NO_THROW(session->execute(a.sql));
        else
            EXPECT_EQ(oracleErrorOf([&] { session->execute(a.sql); }).code(), a.oracleCode);
    }
    // DUAL must still have exactly one row after the refused INSERT and DELETE on it.
    EXPECT_EQ(scalar(*session, "SELECT COUNT(*) FROM DUAL").asDouble(), 1);
    // Company 3 was never granted, and the refused INSERT must not have added it, so the
    // permission routine answers 0.
    EXPECT_EQ(scalar(*session, "SELECT ZORVA.PERMISSAO_EMPRESA(3) FROM DUAL").asDouble(), 0);
}

// Without the role, a real ERP table, a view name that does not exist and a real view all give the
// same 942, so the session cannot tell a protected object from a missing one. A routine still runs
// and answers 1 for the granted company 1.
TEST_F(RightsTest, WithoutTheRoleTheErpsObjectsDoNotExistButTheRoutinesRun)
{
    const auto session = salesman(false);
    EXPECT_EQ(oracleErrorOf([&] { session->execute("SELECT COUNT(*) FROM ZORVA_VEN.PEDIDO"); }).code(), 942);
    EXPECT_EQ(oracleErrorOf([&] { session->execute("SELECT * FROM ZORVA_MAT.V_NO_SUCH_VIEW"); }).code(), 942);
    EXPECT_EQ(oracleErrorOf([&] { session->execute("SELECT * FROM ZORVA.V_POSICAO_ETIQUETA"); }).code(), 942);
    // Definer's rights: the routine reads the company rights the user cannot.
    EXPECT_EQ(scalar(*session, "SELECT ZORVA.PERMISSAO_EMPRESA(1) FROM DUAL").asDouble(), 1);
}

// A read that reaches a protected table, whatever the statement's shape, with the error
// for a user with the role and for one without. A WITH query, a subquery or its alias may
// take any name, DUAL's or a real table's too: the table it reads is what counts.
struct Probe {
    const char* what;
    const char* sql;
    int withRole;  // 0: it runs
    // Expected code for a session without the role. A row with 0 here and 942 in withoutRole is a
    // read the role opens; a row with the same code in both columns is refused whatever role the
    // session holds.
    int withoutRole;
};

// Every identity in EverySpellingOfAReadIsJudgedOnTheTableItReaches runs each of these probes. The
// 942 rows hide the user dictionaries and other sessions' inconsistencies behind every disguise of
// name or nesting. The 904 rows refuse engine functions and internal routine names for every
// session.
const Probe kProbes[] = {
    {"hashes through a WITH query named DUAL",
     "WITH DUAL AS (SELECT USERNAME, PASSWORD_HASH, SALT FROM DBA_USERS) "
     "SELECT * FROM DUAL",
     942, 942},
    {"role hashes through a WITH query named DUAL",
     "WITH DUAL AS (SELECT ROLE, PASSWORD_HASH, SALT FROM DBA_ROLES) "
     "SELECT * FROM DUAL",
     942, 942},
    {"users counted through a WITH query", "WITH DUAL AS (SELECT 1 X FROM DBA_USERS) SELECT COUNT(*) FROM DUAL", 942,
     942},
    {"a WITH query named as the handoff table",
     "WITH ZORVA_SESSION AS (SELECT SALT FROM DBA_USERS) SELECT * FROM ZORVA_SESSION", 942, 942},
    {"a WITH query named as an ERP view", "WITH V_PEDIDO AS (SELECT SALT FROM DBA_USERS) SELECT * FROM V_PEDIDO", 942,
     942},
    {"WITH queries in a chain", "WITH A AS (SELECT SALT FROM DBA_USERS), DUAL AS (SELECT * FROM A) SELECT * FROM DUAL",
     942, 942},
    {"a WITH query nested in a subquery", "SELECT * FROM (WITH X AS (SELECT SALT FROM DBA_USERS) SELECT * FROM X)", 942,
     942},
    {"quoted names", "SELECT \"SALT\" FROM \"DBA_USERS\"", 942, 942},
    {"an alias", "SELECT U.SALT FROM DBA_USERS U", 942, 942},
    {"a subquery aliased DUAL", "SELECT * FROM (SELECT SALT FROM DBA_USERS) DUAL", 942, 942},
    {"a scalar subquery", "SELECT (SELECT MAX(SALT) FROM DBA_USERS) FROM DUAL", 942, 942},
    {"a condition's subquery", "SELECT DUMMY FROM DUAL WHERE 'x' IN (SELECT SALT FROM DBA_USERS)", 942, 942},
    {"copied into the handoff table",
     "INSERT INTO ZORVA.ZORVA_SESSION (NAME, C_VALUE) SELECT USERNAME, SALT "
     "FROM DBA_USERS",
     942, 942},
    {"copied by an update", "UPDATE ZORVA.ZORVA_SESSION SET C_VALUE = (SELECT MAX(SALT) FROM DBA_USERS)", 942, 942},
    {"other sessions' inconsistencies",
     "WITH X AS (SELECT * FROM ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO_SESSAO) SELECT * FROM X", 942, 942},
    {"the company rights through a WITH query named DUAL",
     "WITH DUAL AS (SELECT * FROM ZORVA.USUARIO_EMPRESA) SELECT * FROM DUAL", 0, 942},
    {"an ERP view", "SELECT COUNT(*) FROM ZORVA_VEN.V_PEDIDO", 0, 942},
    {"an ERP view counted through a WITH query named DUAL",
     "WITH DUAL AS (SELECT 1 X FROM ZORVA_VEN.V_PEDIDO) SELECT COUNT(*) FROM DUAL", 0, 942},
    {"an ERP table read in a WITH query of a subquery",
     "SELECT COUNT(*) FROM DUAL WHERE EXISTS (WITH X AS (SELECT 1 FROM ZORVA_VEN.PEDIDO) SELECT * FROM X)", 0, 942},
    {"the session's inconsistencies", "SELECT COUNT(*) FROM ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO", 0, 942},
    {"clearing them", "DELETE FROM ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO", 0, 942},
    {"granting himself a company from a query", "INSERT INTO ZORVA.USUARIO_EMPRESA SELECT USER, 3 FROM DUAL", 1031,
     942},
    {"SQLite's functions, quoted", "SELECT \"HEX\"(\"FTS3_TOKENIZER\"('simple')) FROM DUAL", 904, 904},
    {"SQLite's version", "SELECT \"SQLITE_VERSION\"() FROM DUAL", 904, 904},
    {"SQLite's random bytes", "SELECT \"RANDOMBLOB\"(8) FROM DUAL", 904, 904},
    {"SQLite's function, lower case", "SELECT hex('a') FROM DUAL", 904, 904},
    {"SQLite's table function", "SELECT * FROM \"JSON_EACH\"('[1]')", 904, 904},
    {"an internal helper", "SELECT \"ORA_USER\"() FROM DUAL", 904, 904},
    {"the former session marker", "SELECT \"ORA_SESSION_ID\"() FROM DUAL", 904, 904},
    {"a routine by its engine name", "SELECT \"ZORVA__PKG_ZORVA__SET_EMPRESA\"(7) FROM DUAL", 904, 904},
    {"a routine by its engine name, unquoted", "SELECT ZORVA__PERMISSAO_EMPRESA(1) FROM DUAL", 904, 904},
};

// Crosses every probe with five sessions: the salesman and the operator, each with and without the
// role, plus a salesman whose SET ROLE "NONE" was refused. The expected code comes from the probe
// column that matches whether the session holds the role.
TEST_F(RightsTest, EverySpellingOfAReadIsJudgedOnTheTableItReaches)
{
    // The operator's session records an inconsistency of its own, which no other session reaches.
    const auto operatorSession = login();
    // This row belongs to operatorSession alone. The "clearing them" probe's DELETE runs in three
    // other sessions, and the last check shows the row outlived them.
    operatorSession->execute("INSERT INTO ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (DESCRICAO_ERRO) VALUES ('privada')");
    // Quoted, "NONE" is a role name, not the keyword: the refused statement leaves the role on.
    auto afterSetRoleNone = salesman();
    // A refused SET ROLE keeps ZORVA_USER enabled, which is why this identity is listed below with
    // hasRole true.
    EXPECT_EQ(oracleErrorOf([&] { afterSetRoleNone->execute("SET ROLE \"NONE\""); }).code(), 1919);
    struct Identity {
        const char* who;
        std::unique_ptr<Session> session;
        bool hasRole;
    } identities[] = {
        {"the salesman", salesman(), true},
        {"the salesman after SET ROLE \"NONE\"", std::move(afterSetRoleNone), true},
        {"the operator", login(), true},
        {"the salesman without the role", salesman(false), false},
        {"the operator without the role", loginWithoutRole(), false},
    };
    for (Identity& identity : identities) {
        for (const Probe& probe : kProbes) {
            SCOPED_TRACE(std::string(identity.who) + ": " + probe.what);
            // Role holders are judged by withRole and the rest by withoutRole; for "clearing
            // them", that means the DELETE runs for the three role holders.
            const int expected = identity.hasRole ? probe.withRole : probe.withoutRole;
            if (expected == 0)
                EXPECT_NO_THROW(identity.session->execute(probe.sql));
            else
                EXPECT_EQ(oracleErrorOf([&] { identity.session->execute(probe.sql); }).code(), expected);
        }
        // Each role-holding session sees no inconsistency rows at all, though operatorSession
        // recorded one, so a session sees only its own rows.
        if (identity.hasRole) {
            EXPECT_EQ(
                scalar(*identity.session, "SELECT COUNT(*) FROM ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO").asDouble(), 0)
                << identity.who;
        }
    }
    // The operator's own row is still there after every other session's DELETE has run.
    EXPECT_EQ(scalar(*operatorSession, "SELECT DESCRICAO_ERRO FROM ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO").asText(),
              "privada");
}

// SET ROLE takes a role's name as Oracle does: a quoted name as written, so "NONE" is no
// keyword and "zorva_user" no role; a refused SET ROLE leaves the roles as they were.
TEST_F(RightsTest, SetRoleNamesRolesAsOracleDoes)
{
    // The session starts with ZORVA_USER enabled, so each refused SET ROLE can be checked to have
    // left it on.
    const auto session = salesman();
    const std::string password = " IDENTIFIED BY " + settings().rolePassword;
    // Three refusals: a quoted NONE, the role's name in lower case inside quotes, and an unknown
    // role. Each must give 1919 with "does not exist" in its text.
    for (const std::string& sql :
         {std::string("SET ROLE \"NONE\""), "SET ROLE \"zorva_user\"" + password, "SET ROLE NAO_EXISTE" + password}) {
        const OracleError error = oracleErrorOf([&] { session->execute(sql); });
        EXPECT_EQ(error.code(), 1919) << sql;
        EXPECT_NE(std::string(error.what()).find("does not exist"), std::string::npos) << sql;
        EXPECT_TRUE(session->roleEnabled("ZORVA_USER")) << sql;
    }
    // The message keeps the quoted name as it was written.
    EXPECT_STREQ(oracleErrorOf([&] { session->execute("SET ROLE \"NONE\""); }).what(),
                 "ORA-01919: role 'NONE' does not exist");
    // Unquoted, NONE is read as the keyword, and this engine answers that with 3001.
    EXPECT_EQ(oracleErrorOf([&] { session->execute("SET ROLE NONE"); }).code(), 3001);
    const auto withoutRole = salesman(false);
    // A quoted name in upper case matches the role, unlike the lower-case spelling refused above.
    withoutRole->execute("SET ROLE \"ZORVA_USER\"" + password);
    EXPECT_TRUE(withoutRole->roleEnabled("ZORVA_USER"));
}

// On the embedded engine only, setPassword changes a login stored in the folder. It finds the user
// from 'vendedor' in lower case, refuses an unknown user with 1918 and refuses an empty password
// with 988.
TEST_F(RightsTest, TheAdministratorSetsAPasswordOnTheFiles)
{
    if (onServer())
        GTEST_SKIP() << "a server's administrator uses the server's own tools";
    Installation::setPassword(folder(), "vendedor", "outra-senha");
    EXPECT_NO_THROW(Session::login(folder(), "VENDEDOR", "outra-senha"));
    // After the change the old password no longer logs in and gives 1017.
    EXPECT_EQ(oracleErrorOf([&] { Session::login(folder(), "VENDEDOR", "senha-do-vendedor"); }).code(), 1017);
    EXPECT_EQ(oracleErrorOf([&] { Installation::setPassword(folder(), "NINGUEM", "x"); }).code(), 1918);
    EXPECT_EQ(oracleErrorOf([&] { Installation::setPassword(folder(), "VENDEDOR", ""); }).code(), 988);
    // Restores the password suite setup gave VENDEDOR, because the installation and the user are
    // shared with the tests that run after this one.
    Installation::setPassword(folder(), "VENDEDOR", "senha-do-vendedor");
}

// Builds its own installation with the umask cleared. The files then keep whatever mode the engine
// itself asks for, and any group or other permission bit would show up.
TEST(InstallationFiles, AreReadableByTheirOwnerOnlyWhateverTheUmask)
{
    if (onServer())
        GTEST_SKIP() << "the embedded engine's files";
    const mode_t previous = ::umask(0);
    ErpInstallation installation;
    Installation::setClockOffset(installation.folder(), 60);
    installation.login()->execute("INSERT INTO ZORVA_VEN.LINHA VALUES (1, 'Bovinos')");  // WAL files too
    ::umask(previous);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(installation.folder())) {
        struct stat status {};
        ASSERT_EQ(::stat(entry.path().c_str(), &status), 0);
        // Any group or other permission bit on any entry fails the test for that path.
        EXPECT_EQ(status.st_mode & 077, 0u) << entry.path();
        ++files;
    }
    // At least seven entries must have been checked, so a folder that was created only in part
    // cannot pass.
    EXPECT_GE(files, 7);
}

}  // namespace
}  // namespace zorva::erpdb::testing
