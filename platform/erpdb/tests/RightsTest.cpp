#include <testing/ErpInstallation.h>

#include "erpdb/Installation.h"

#include <sys/stat.h>

namespace zorva::erpdb::testing {

using namespace zorva::test;
namespace {

// A sales user as the sample has one: a login of his own and two companies.
class RightsTest : public InstalledDatabaseTest {
protected:
    static void SetUpTestSuite()
    {
        InstalledDatabaseTest::SetUpTestSuite();
        Installation::addUser(folder(), "VENDEDOR", "senha-do-vendedor");
        Installation::grantCompany(folder(), "VENDEDOR", 1);
    }
    static std::unique_ptr<Session> salesman(bool withRole = true)
    {
        auto session = Session::login(folder(), "VENDEDOR", "senha-do-vendedor");
        if (withRole)
            session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + settings().rolePassword);
        return session;
    }
};

// What a user tries, and the Oracle error that ends it (0: it runs).
struct Attempt {
    const char* what;
    const char* sql;
    int oracleCode;
};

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
    const auto session = salesman();
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.what);
        if (a.oracleCode == 0)
            EXPECT_NO_THROW(session->execute(a.sql));
        else
            EXPECT_EQ(oracleErrorOf([&] { session->execute(a.sql); }).code(), a.oracleCode);
    }
    EXPECT_EQ(scalar(*session, "SELECT COUNT(*) FROM DUAL").asDouble(), 1);
    EXPECT_EQ(scalar(*session, "SELECT ZORVA.PERMISSAO_EMPRESA(3) FROM DUAL").asDouble(), 0);
}

TEST_F(RightsTest, WithoutTheRoleTheErpsObjectsDoNotExistButTheRoutinesRun)
{
    const auto session = salesman(false);
    EXPECT_EQ(oracleErrorOf([&] { session->execute("SELECT COUNT(*) FROM ZORVA_VEN.PEDIDO"); }).code(), 942);
    EXPECT_EQ(oracleErrorOf([&] { session->execute("SELECT * FROM ZORVA_MAT.V_NO_SUCH_VIEW"); }).code(), 942);
    EXPECT_EQ(oracleErrorOf([&] { session->execute("SELECT * FROM ZORVA.V_POSICAO_ETIQUETA"); }).code(), 942);
    // Definer's rights: the routine reads the company rights the user cannot.
    EXPECT_EQ(scalar(*session, "SELECT ZORVA.PERMISSAO_EMPRESA(1) FROM DUAL").asDouble(), 1);
}

TEST_F(RightsTest, TheAdministratorSetsAPasswordOnTheFiles)
{
    Installation::setPassword(folder(), "vendedor", "outra-senha");
    EXPECT_NO_THROW(Session::login(folder(), "VENDEDOR", "outra-senha"));
    EXPECT_EQ(oracleErrorOf([&] { Session::login(folder(), "VENDEDOR", "senha-do-vendedor"); }).code(), 1017);
    EXPECT_EQ(oracleErrorOf([&] { Installation::setPassword(folder(), "NINGUEM", "x"); }).code(), 1918);
    EXPECT_EQ(oracleErrorOf([&] { Installation::setPassword(folder(), "VENDEDOR", ""); }).code(), 988);
    Installation::setPassword(folder(), "VENDEDOR", "senha-do-vendedor");
}

TEST(InstallationFiles, AreReadableByTheirOwnerOnlyWhateverTheUmask)
{
    const mode_t previous = ::umask(0);
    ErpInstallation installation;
    Installation::setClockOffset(installation.folder(), 60);
    installation.login()->execute("INSERT INTO ZORVA_VEN.LINHA VALUES (1, 'Bovinos')");  // WAL files too
    ::umask(previous);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(installation.folder())) {
        struct stat status {};
        ASSERT_EQ(::stat(entry.path().c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 077, 0u) << entry.path();
        ++files;
    }
    EXPECT_GE(files, 7);
}

}  // namespace
}  // namespace zorva::erpdb::testing
