#include <testing/ErpInstallation.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>

namespace zorva::erpdb::testing {

using namespace zorva::test;
namespace {

std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool onlyFrom(const std::string& text, std::string_view alphabet)
{
    return text.find_first_not_of(alphabet) == std::string::npos;
}

TEST(InstallationTest, CreatesTheDatabaseAndItsPrivateSettings)
{
    TempFolder temp;
    const auto folder = temp.path() / "novo" / "erp";
    EXPECT_FALSE(Installation::exists(folder));

    const InstallationSettings created = Installation::create(folder);
    EXPECT_TRUE(Installation::exists(folder));
    for (const char* file : {"system.db", "zorva.db", "zorva_fis.db", "zorva_ven.db", "zorva_mat.db"})
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / file)) << file;

    struct stat info {};
    ASSERT_EQ(::stat((folder / "installation.ini").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the settings hold passwords";

    const InstallationSettings read = Installation::read(folder);
    EXPECT_EQ(read.serverAlias, created.serverAlias);
    EXPECT_EQ(read.user, created.user);
    EXPECT_EQ(read.password, created.password);
    EXPECT_EQ(read.rolePassword, created.rolePassword);
    EXPECT_GE(created.password.size(), 16u);
    EXPECT_EQ(created.rolePassword.size(), 29u);
    EXPECT_TRUE(onlyFrom(created.rolePassword, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
    EXPECT_NE(created.password, Installation::create(temp.path() / "outra").password);

    // The database keeps only hashes.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename() == "installation.ini")
            continue;
        const std::string bytes = fileBytes(entry.path());
        EXPECT_EQ(bytes.find(created.password), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find(created.rolePassword), std::string::npos) << entry.path();
    }

    const auto session = Session::login(folder, read.user, read.password);
    session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + read.rolePassword);
    EXPECT_TRUE(session->roleEnabled("ZORVA_USER"));
}

TEST(InstallationTest, RefusesAFolderThatHoldsADatabase)
{
    TempFolder temp;
    const InstallationSettings first = Installation::create(temp.path());
    EXPECT_EQ(oracleErrorOf([&] { Installation::create(temp.path()); }).code(), 1501);
    EXPECT_EQ(Installation::read(temp.path()).password, first.password) << "the first installation is untouched";
    EXPECT_NO_THROW(Session::login(temp.path(), first.user, first.password));
}

TEST(InstallationTest, EverythingIsPrivateWhateverTheUmask)
{
    TempFolder temp;
    const auto folder = temp.path() / "novo" / "erp";
    const mode_t previous = ::umask(0);
    const InstallationSettings created = Installation::create(folder);
    Session::login(folder, created.user, created.password)->execute("SELECT 1 FROM DUAL");
    ::umask(previous);
    const auto modeOf = [](const std::filesystem::path& path) {
        struct stat info {};
        ::lstat(path.c_str(), &info);
        return info.st_mode & 07777;
    };
    EXPECT_EQ(modeOf(temp.path() / "novo"), 0700u);
    EXPECT_EQ(modeOf(folder), 0700u);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
        ++files;
    }
    EXPECT_GE(files, 6);
}

TEST(InstallationTest, RefusesAFolderHoldingLinksOrOtherFiles)
{
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path& folder, const std::filesystem::path& outside)> plant;
        const char* reason;
    } cases[] = {
        {"a dangling link named as a database file",
         [](const auto& folder, const auto& outside) {
             std::filesystem::create_symlink(outside / "zorva.db", folder / "zorva.db");
         },
         "holds a symbolic link (zorva.db)"},
        {"a link to another file",
         [](const auto& folder, const auto& outside) {
             std::ofstream(outside / "other.txt") << "other";
             std::filesystem::create_symlink(outside / "other.txt", folder / "installation.ini");
         },
         "holds a symbolic link (installation.ini)"},
        {"a file of its own", [](const auto& folder, const auto&) { std::ofstream(folder / "notes.txt") << "mine"; },
         "holds files that are not the database's (notes.txt)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const auto folder = temp.path() / "erp";
        const auto outside = temp.path() / "outside";
        std::filesystem::create_directory(folder);
        std::filesystem::create_directory(outside);
        c.plant(folder, outside);
        const OracleError error = oracleErrorOf([&] { Installation::create(folder); });
        EXPECT_EQ(error.code(), 1501);
        EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        EXPECT_FALSE(std::filesystem::exists(outside / "zorva.db"));
        EXPECT_FALSE(std::filesystem::exists(folder / "system.db"));
    }

    TempFolder temp;
    std::filesystem::create_directory(temp.path() / "real");
    std::filesystem::create_directory_symlink(temp.path() / "real", temp.path() / "link");
    EXPECT_NE(std::string(oracleErrorOf([&] { Installation::create(temp.path() / "link"); }).what())
                  .find("is a symbolic link"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "real"));
}

TEST(InstallationTest, AFolderWithoutInstallationIsReportedAsUnknownDatabase)
{
    TempFolder temp;
    EXPECT_FALSE(Installation::exists(temp.path()));
    EXPECT_EQ(oracleErrorOf([&] { Installation::read(temp.path()); }).code(), 12154);
    EXPECT_EQ(oracleErrorOf([&] { Installation::addUser(temp.path(), "ANA", "senha"); }).code(), 12154);
    EXPECT_EQ(oracleErrorOf([&] { Installation::setClockOffset(temp.path(), 60); }).code(), 12154);
    EXPECT_EQ(oracleErrorOf([&] { Installation::addUserWithUnknownPassword(temp.path(), "ANA"); }).code(), 12154);
    EXPECT_EQ(oracleErrorOf([&] { Installation::runAsOwner(temp.path(), [](Session&) {}); }).code(), 12154);
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "system.db")) << "nothing is created";
}

class InstallationUsersTest : public InstalledDatabaseTest {};

TEST_F(InstallationUsersTest, AddedUsersLogInWithTheirOwnPassword)
{
    Installation::addUser(folder(), "maria", "Senha-da-Maria");
    const auto session = Session::login(folder(), "MARIA", "Senha-da-Maria");
    EXPECT_EQ(session->user(), "MARIA");
    EXPECT_EQ(oracleErrorOf([&] { Session::login(folder(), "MARIA", settings().password); }).code(), 1017);
    EXPECT_EQ(oracleErrorOf([&] { Installation::addUser(folder(), "Maria", "outra"); }).code(), 1920);
}

TEST_F(InstallationUsersTest, AUserWithAnUnknownPasswordExistsButNobodyLogsInAsIt)
{
    Installation::addUserWithUnknownPassword(folder(), "Vendedora");
    Installation::runAsOwner(folder(), [](Session& owner) {
        EXPECT_EQ(scalar(owner, "SELECT COUNT(*) FROM DBA_USERS WHERE USERNAME = 'VENDEDORA'").asDouble(), 1);
    });
    for (const char* password : {"", "Vendedora", "VENDEDORA"})
        EXPECT_EQ(oracleErrorOf([&] { Session::login(folder(), "VENDEDORA", password); }).code(), 1017) << password;
    EXPECT_EQ(oracleErrorOf([&] { Installation::addUserWithUnknownPassword(folder(), "VENDEDORA"); }).code(), 1920);
    EXPECT_EQ(oracleErrorOf([&] { Installation::addUserWithUnknownPassword(folder(), "1X"); }).code(), 1935);
}

// The owner's session writes what no login may (the users' list, the company rights) and
// keeps all of its work or none of it.
TEST_F(InstallationUsersTest, TheOwnersWorkIsCommittedWholeOrNotAtAll)
{
    const auto linesNamed = [&](const std::string& description) {
        return scalar(*login(), "SELECT COUNT(*) FROM ZORVA_VEN.LINHA WHERE DESCRICAO = '" + description + "'")
            .asDouble();
    };
    Installation::runAsOwner(folder(), [&](Session& owner) {
        EXPECT_EQ(owner.user(), "SYS");
        EXPECT_GT(scalar(owner, "SELECT COUNT(*) FROM DBA_USERS").asDouble(), 0);
        insertRows(owner, "ZORVA_VEN.LINHA", {"SEQUENCIAL_LINHA", "DESCRICAO"},
                   {{Value::integer(901), Value::text("Kept")}});
        owner.execute("INSERT INTO ZORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('" + settings().user +
                      "', 901)");
    });
    EXPECT_EQ(linesNamed("Kept"), 1);
    EXPECT_EQ(scalar(*login(), "SELECT ZORVA.PERMISSAO_EMPRESA(901) FROM DUAL").asDouble(), 1);

    EXPECT_THROW(Installation::runAsOwner(folder(),
                                          [](Session& owner) {
                                              insertRows(owner, "ZORVA_VEN.LINHA", {"SEQUENCIAL_LINHA", "DESCRICAO"},
                                                         {{Value::integer(902), Value::text("Undone")}});
                                              throw std::runtime_error("the load failed half-way");
                                          }),
                 std::runtime_error);
    EXPECT_EQ(linesNamed("Undone"), 0);
    EXPECT_EQ(oracleErrorOf([&] { login()->execute("INSERT INTO DBA_USERS (USERNAME) VALUES ('X')"); }).code(), 942)
        << "a login still may not";
}

TEST_F(InstallationUsersTest, RefusesUnusableUserNamesAndPasswords)
{
    struct Case {
        const char* why;
        std::string user, password;
        int code;
    };
    const Case cases[] = {
        {"empty name", "", "senha", 1935},
        {"starts with a digit", "1JOAO", "senha", 1935},
        {"blank inside", "JOAO SILVA", "senha", 1935},
        {"quote and statement", "X'); DROP TABLE DBA_USERS; --", "senha", 1935},
        {"longer than 30", std::string(31, 'A'), "senha", 1935},
        {"a role's name", "ZORVA_USER", "senha", 1920},
        {"empty password", "JOAO", "", 988},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(oracleErrorOf([&] { Installation::addUser(folder(), c.user, c.password); }).code(), c.code);
    }
}

TEST_F(InstallationUsersTest, GrantingACompanyNeedsAKnownUserAndMayBeRepeated)
{
    EXPECT_EQ(oracleErrorOf([&] { Installation::grantCompany(folder(), "NINGUEM", 1); }).code(), 1918);
    Installation::grantCompany(folder(), settings().user, 3);
    Installation::grantCompany(folder(), settings().user, 3);
    const auto session = login();
    EXPECT_EQ(scalar(*session, "SELECT COUNT(*) FROM ZORVA.USUARIO_EMPRESA WHERE CODIGO_EMPRESA = 3").asDouble(), 1);
}

}  // namespace
}  // namespace zorva::erpdb::testing
