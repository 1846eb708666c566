// The server engine on a real PostgreSQL server: the one ZORVA_TEST_SERVER names (libpq's URL
// of an administrator's login, as scripts/pg-cluster.sh gives it). Without it the tests
// report themselves skipped.
#include <testing/ErpInstallation.h>
#include <testing/ServerSite.h>


#include "erpdb/Calendar.h"
#include "erpdb/SampleData.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace zorva::erpdb::testing {

using namespace zorva::test;
namespace {

// The sample (the same generator as the embedded engine's) copied to a site on the server,
// and the embedded database it came from.
class SampleOnServer {
public:
    SampleOnServer()
    {
        SampleOptions options;
        options.seed = 7;
        options.orders = 60;
        options.referenceDay = DateTime{46000};
        Installation::create(embedded());
        generateSampleData(embedded(), options);
        m_server = std::make_unique<ServerSite>(embedded());
    }
    std::filesystem::path site() const { return m_server->site(); }
    std::filesystem::path embedded() const { return m_temp.path() / "embedded"; }
    const InstallationSettings& settings() const { return m_server->settings(); }
    std::string databaseUrl() const { return m_server->databaseUrl(); }

private:
    TempFolder m_temp;
    std::unique_ptr<ServerSite> m_server;
};

class ServerSessionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!testServerUrl().empty())
            s_site = std::make_unique<SampleOnServer>();
    }
    static void TearDownTestSuite() { s_site.reset(); }
    void SetUp() override
    {
        if (!s_site)
            GTEST_SKIP() << "no test server: run under scripts/pg-cluster.sh run, or set ZORVA_TEST_SERVER";
    }

    static const SampleOnServer& site() { return *s_site; }
    static std::unique_ptr<Session> loginWithoutRole()
    {
        return Session::login(site().site(), site().settings().user, "");
    }
    static std::unique_ptr<Session> login()
    {
        auto session = loginWithoutRole();
        session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + Installation::read(site().site()).rolePassword);
        return session;
    }

private:
    static inline std::unique_ptr<SampleOnServer> s_site;
};

TEST_F(ServerSessionTest, SiteSettingsNameTheServerAndHoldNoPassword)
{
    const InstallationSettings read = Installation::read(site().site());
    EXPECT_FALSE(read.server.empty());
    EXPECT_EQ(read.user, "ZORVA_OPERADOR");
    EXPECT_TRUE(read.password.empty());
    EXPECT_EQ(read.rolePassword, site().settings().rolePassword) << "the role's password comes from libpq's file";
    std::ifstream in(site().site() / "installation.ini");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find(read.rolePassword), std::string::npos);
    EXPECT_TRUE(Installation::exists(site().site()));
    EXPECT_EQ(oracleErrorOf([&] { Installation::setPassword(site().site(), "ZORVA_OPERADOR", "x"); }).code(), 3001)
        << "the server's administrator manages its users";
}

TEST_F(ServerSessionTest, LoginChecksThePasswordOnTheServer)
{
    const auto session = loginWithoutRole();
    EXPECT_EQ(session->user(), "ZORVA_OPERADOR");
    for (const std::string user : {"ZORVA_OPERADOR", "NOBODY"}) {
        SCOPED_TRACE(user);
        EXPECT_EQ(oracleErrorOf([&] { Session::login(site().site(), user, "wrong"); }).code(), 1017);
    }
}

TEST_F(ServerSessionTest, TheErpRoleNeedsItsPasswordAndGivesTheRights)
{
    const auto session = loginWithoutRole();
    EXPECT_FALSE(session->roleEnabled("ZORVA_USER"));
    EXPECT_EQ(oracleErrorOf([&] { session->execute("SELECT COUNT(*) FROM ZORVA_VEN.PEDIDO"); }).code(), 942);
    EXPECT_EQ(oracleErrorOf([&] { session->execute("SELECT COUNT(*) FROM ZORVA.USUARIO_EMPRESA"); }).code(), 942);
    EXPECT_EQ(session->execute("INSERT INTO ZORVA.ZORVA_SESSION (NAME, C_VALUE) VALUES ('A', 'b')"), 1)
        << "the handoff rows need no role";
    EXPECT_EQ(oracleErrorOf([&] { session->execute("SET ROLE ZORVA_USER IDENTIFIED BY wrong"); }).code(), 1979);
    EXPECT_EQ(oracleErrorOf([&] { session->execute("SET ROLE NO_SUCH_ROLE IDENTIFIED BY x"); }).code(), 1919);
    session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + site().settings().rolePassword);
    EXPECT_TRUE(session->roleEnabled("ZORVA_USER"));
    EXPECT_EQ(scalar(*session, "SELECT COUNT(*) FROM ZORVA_VEN.PEDIDO").asInteger(), 60);
    EXPECT_EQ(oracleErrorOf([&] { session->execute("DELETE FROM ZORVA.USUARIO_EMPRESA"); }).code(), 1031)
        << "company rights are read-only for the ERP's users";
}

TEST_F(ServerSessionTest, ServerErrorsAreTheOracleErrorsOfTheEmbeddedEngine)
{
    const auto session = login();
    struct Case {
        const char* sql;
        int code;
    };
    const Case cases[] = {
        {"SELECT 1 / 0 FROM DUAL", 1476},
        {"INSERT INTO ZORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (1, 'twice')", 1},
        {"INSERT INTO ZORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (999, NULL)", 1400},
        {"INSERT INTO ZORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_LINHA,"
         " CODIGO_UNIDADE_MEDIDA) VALUES (99999, 99999, 'x', 12345, 'KG')",
         2291},
        {"DELETE FROM ZORVA_VEN.LINHA", 2292},
        {"SELECT COUNT(*) FROM ZORVA_VEN.NO_SUCH_TABLE", 942},
        {"SELECT NO_SUCH_COLUMN FROM ZORVA_VEN.LINHA", 904},
        {"UPDATE ZORVA.ETIQUETA SET CANCELADO = 7", 2290},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const OracleError error = oracleErrorOf([&] { session->execute(c.sql); });
        EXPECT_EQ(error.code(), c.code) << error.what();
    }
    const auto invalidNumber =
        session->prepare("UPDATE ZORVA_VEN.LINHA SET DESCRICAO = 'x' WHERE SEQUENCIAL_LINHA = :n");
    invalidNumber->bind("n", Value::text("not a number"));
    EXPECT_EQ(oracleErrorOf([&] { invalidNumber->execute(); }).code(), 1722);
}

TEST_F(ServerSessionTest, BindsAndColumnsKeepTheirOracleTypes)
{
    const auto session = login();
    const DateTime when = toDateTime({2026, 12, 18, 14, 30, 5});
    const auto insert = session->prepare("INSERT INTO ZORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA,"
                                         " DATA_CRIACAO, PLACA_VEICULO) VALUES (:id, :company, :created, :plate)");
    insert->bind(":ID", Value::integer(900001));
    insert->bind("company", Value::real(2));
    insert->bind("created", Value::date(when));
    insert->bind("plate", Value::text(""));
    insert->execute();
    EXPECT_EQ(insert->rowsAffected(), 1);
    EXPECT_EQ(oracleErrorOf([&] { insert->bind("nope", Value::integer(1)); }).code(), 1036);

    const auto query = session->prepare("SELECT SEQUENCIAL_ROMANEIO, DATA_CRIACAO, PLACA_VEICULO, CODIGO_EMPRESA / 4"
                                        " FROM ZORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :id");
    EXPECT_EQ(oracleErrorOf([&] { query->execute(); }).code(), 1008);
    query->bind("id", Value::integer(900001));
    query->execute();
    ASSERT_TRUE(query->next());
    EXPECT_EQ(query->columnType(0), ColumnType::Number);
    EXPECT_EQ(query->columnType(1), ColumnType::Date);
    EXPECT_EQ(query->columnType(2), ColumnType::Text);
    EXPECT_EQ(query->value(0).asInteger(), 900001);
    EXPECT_EQ(query->value(1), Value::date(when)) << "a date keeps its time of day, to the second";
    EXPECT_TRUE(query->value(2).isNull()) << "an empty text is bound as NULL";
    EXPECT_DOUBLE_EQ(query->value(3).asDouble(), 0.5);
    EXPECT_FALSE(query->next());
    EXPECT_EQ(oracleErrorOf([&] { query->value(0); }).code(), 1002);
}

TEST_F(ServerSessionTest, ABlockIsOneTransaction)
{
    const auto session = login();
    const std::string block = "BEGIN"
                              " INSERT INTO ZORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (:id, 'new');"
                              " INSERT INTO ZORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (:id, 'again');"
                              " END;";
    const auto statement = session->prepare(block);
    statement->bind("id", Value::integer(7777));
    EXPECT_EQ(oracleErrorOf([&] { statement->execute(); }).code(), 1);
    EXPECT_EQ(scalar(*session, "SELECT COUNT(*) FROM ZORVA_VEN.LINHA WHERE SEQUENCIAL_LINHA = 7777").asInteger(), 0)
        << "the first insert is undone with the block";
}

TEST_F(ServerSessionTest, CompanyAndLanguageSettingsBelongToTheSession)
{
    const auto first = login();
    const auto second = login();
    EXPECT_EQ(first->currentCompany(), 1.0) << "a new session works for company 1";
    EXPECT_FALSE(first->nlsParametersSet());
    first->execute("BEGIN ZORVA.PKG_ZORVA.SET_EMPRESA(3); ZORVA.SET_NLS_PARAMETERS; END;");
    EXPECT_EQ(first->currentCompany(), 3.0);
    EXPECT_TRUE(first->nlsParametersSet());
    EXPECT_EQ(second->currentCompany(), 1.0);
    EXPECT_FALSE(second->nlsParametersSet());
}

TEST_F(ServerSessionTest, HandoffRowsArePrivateToEachServerSession)
{
    const auto first = loginWithoutRole();
    const auto second = loginWithoutRole();
    first->execute("INSERT INTO ZORVA.ZORVA_SESSION (NAME, N_VALUE) VALUES ('PEDIDO', 10)");
    second->execute("INSERT INTO ZORVA.ZORVA_SESSION (NAME, N_VALUE) VALUES ('PEDIDO', 20)");
    EXPECT_EQ(scalar(*first, "SELECT SUM(N_VALUE) FROM ZORVA.ZORVA_SESSION").asInteger(), 10);
    EXPECT_EQ(scalar(*second, "SELECT SUM(N_VALUE) FROM ZORVA.ZORVA_SESSION").asInteger(), 20);
    EXPECT_EQ(second->execute("DELETE FROM ZORVA.ZORVA_SESSION"), 1) << "no statement reaches another session's rows";
    EXPECT_EQ(scalar(*first, "SELECT COUNT(*) FROM ZORVA.ZORVA_SESSION").asInteger(), 1);
}

TEST_F(ServerSessionTest, PostingInconsistenciesOutliveTheFailedCallAndStayInTheSession)
{
    const auto session = login();
    const auto other = login();
    const double day = 47000;
    insertRows(*session, "ZORVA_FIS.DOCUMENTO_CONTABIL",
               {"CHAVE", "CODIGO_EMPRESA", "DATA", "ESPECIE", "DOCUMENTO", "CONTA_DEBITO", "CONTA_CREDITO",
                "VALOR_DEBITO", "VALOR_CREDITO"},
               {{Value::integer(990001), Value::integer(1), Value::date({day + 0.5}), Value::text("NF"),
                 Value::text("1"), Value::text("NO.SUCH"), Value::null(), Value::real(10), Value::real(12)}});
    const auto post = session->prepare("BEGIN ZORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA_ONLINE(:company, :day); END;");
    post->bind("company", Value::integer(1));
    post->bind("day", Value::date({day}));
    const OracleError error = oracleErrorOf([&] { post->execute(); });
    EXPECT_STREQ(error.what(), "ORA-20100: CTB_ONLINE - Inconsistências na contabilização on-line: 1 documento(s)");
    session->execute("BEGIN ZORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;");
    const auto problems = session->prepare(
        "SELECT DESCRICAO_ERRO FROM ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE CHAVE = 990001 ORDER BY 1");
    problems->execute();
    std::vector<std::string> texts;
    while (problems->next())
        texts.push_back(problems->value(0).asText());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Conta contábil NO.SUCH (débito) não cadastrada no plano de contas.",
                         "Conta de crédito não informada.",
                         "Valor do débito (10,00) diferente do valor do crédito (12,00).",
                     }));
    EXPECT_EQ(scalar(*other, "SELECT COUNT(*) FROM ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO").asInteger(), 0);
}

TEST_F(ServerSessionTest, ErrorTextsAreTheEmbeddedEnginesTexts)
{
    const std::string url = site().databaseUrl();
    const test::ErpInstallation embedded;
    const auto local = embedded.login();
    for (const std::string message : {
             "ORA-20100: CTB_ONLINE - Inconsistências\nORA-06512: at line 1",
             "ORA-01476: divisor is equal to zero",
             "ORA-01017: invalid username/password; logon denied",
             "ORA-123456: not a code",
             "no code at all",
         }) {
        SCOPED_TRACE(message);
        auto expected = local->prepare("SELECT ZORVA.PKG_ERRO.MENSAGEM_ERRO(:M) FROM DUAL");
        expected->bind("M", erpdb::Value::text(message));
        expected->execute();
        ASSERT_TRUE(expected->next());
        EXPECT_EQ(adminQuery(url, "SELECT zorva.pkg_erro__mensagem_erro($1)", {message}), expected->value(0).asText());
    }
}

TEST_F(ServerSessionTest, TheServerHoldsTheSampleRowsOfTheEmbeddedDatabase)
{
    const auto server = login();
    auto embeddedSettings = Installation::read(site().embedded());
    const auto embedded = Session::login(site().embedded(), embeddedSettings.user, embeddedSettings.password);
    embedded->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + embeddedSettings.rolePassword);
    for (const char* sql : {
             "SELECT COUNT(*) FROM ZORVA_VEN.ITEM_PEDIDO",
             "SELECT SUM(QUANTIDADE * VALOR_UNITARIO) FROM ZORVA_VEN.ITEM_PEDIDO",
             "SELECT COUNT(*) FROM ZORVA_VEN.PEDIDO WHERE DATA_ENTREGA >= DATA_EMISSAO",
             "SELECT COUNT(*) FROM ZORVA.ETIQUETA WHERE CANCELADO = 0",
             "SELECT SUM(VALOR_DEBITO) FROM ZORVA_FIS.DOCUMENTO_CONTABIL WHERE CHAVE < 990000",
             "SELECT COUNT(*) FROM ZORVA.USUARIO_EMPRESA",
         }) {
        SCOPED_TRACE(sql);
        EXPECT_NEAR(scalar(*server, sql).asDouble(), scalar(*embedded, sql).asDouble(), 1e-6);
    }
}

// Four desks at once on one server: each records its handoff rows, adds load lists and
// posts the same day's documents; nothing is lost, no desk sees another's private rows,
// and the day is posted once.
TEST_F(ServerSessionTest, FourDesksAtOnceLoseNothingAndPostOnce)
{
    constexpr int kDesks = 4;
    constexpr int kRounds = 25;
    const double day = 47100;
    {
        const auto setup = login();
        insertRows(*setup, "ZORVA_FIS.DOCUMENTO_CONTABIL",
                   {"CHAVE", "CODIGO_EMPRESA", "DATA", "ESPECIE", "DOCUMENTO", "CONTA_DEBITO", "CONTA_CREDITO",
                    "VALOR_DEBITO", "VALOR_CREDITO"},
                   {{Value::integer(991001), Value::integer(4), Value::date({day}), Value::text("NF"), Value::text("1"),
                     Value::text(scalar(*setup, "SELECT MIN(CONTA) FROM ZORVA_FIS.PLANO_CONTA").asText()),
                     Value::text(scalar(*setup, "SELECT MAX(CONTA) FROM ZORVA_FIS.PLANO_CONTA").asText()),
                     Value::real(5), Value::real(5)}});
    }
    std::vector<std::string> failures(kDesks);
    std::vector<std::thread> desks;
    for (int desk = 0; desk < kDesks; ++desk) {
        desks.emplace_back([&, desk] {
            try {
                const auto session = login();
                const auto handoff =
                    session->prepare("INSERT INTO ZORVA.ZORVA_SESSION (NAME, N_VALUE) VALUES ('DESK', :d)");
                const auto loadList = session->prepare(
                    "INSERT INTO ZORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA_CRIACAO)"
                    " VALUES (:id, 1, :day)");
                const auto post =
                    session->prepare("BEGIN ZORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA_ONLINE(4, :day); END;");
                for (int round = 0; round < kRounds; ++round) {
                    handoff->bind("d", Value::integer(desk));
                    handoff->execute();
                    loadList->bind("id", Value::integer(800000 + desk * 1000 + round));
                    loadList->bind("day", Value::date({day}));
                    loadList->execute();
                    post->bind("day", Value::date({day}));
                    post->execute();
                    const Value mine =
                        scalar(*session, "SELECT COUNT(*) || '/' || SUM(N_VALUE) FROM ZORVA.ZORVA_SESSION");
                    if (mine.asText() != std::to_string(round + 1) + "/" + std::to_string((round + 1) * desk))
                        throw std::runtime_error("handoff rows of another desk seen: " + mine.asText());
                }
            } catch (const std::exception& error) {
                failures[static_cast<std::size_t>(desk)] = error.what();
            }
        });
    }
    for (auto& desk : desks)
        desk.join();
    for (int desk = 0; desk < kDesks; ++desk)
        EXPECT_EQ(failures[static_cast<std::size_t>(desk)], "") << "desk " << desk;
    const auto session = login();
    EXPECT_EQ(
        scalar(*session, "SELECT COUNT(*) FROM ZORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO BETWEEN 800000 AND 803999")
            .asInteger(),
        kDesks * kRounds);
    EXPECT_EQ(scalar(*session, "SELECT COUNT(*) FROM ZORVA_FIS.LANCAMENTO_CONTABIL WHERE CHAVE = 991001").asInteger(),
              2)
        << "one debit and one credit entry, however many desks posted";
}

TEST_F(ServerSessionTest, ALockHeldElsewhereEndsInOra00054)
{
    const auto session = login();
    // Another desk holds the table; the session waits its lock timeout, then gets Oracle's error.
    PGconn* desk = PQconnectdb(site().databaseUrl().c_str());
    PQclear(PQexec(desk, "BEGIN; LOCK TABLE zorva_ven.linha IN ACCESS EXCLUSIVE MODE"));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(oracleErrorOf([&] { session->execute("UPDATE ZORVA_VEN.LINHA SET DESCRICAO = DESCRICAO"); }).code(), 54);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    PQclear(PQexec(desk, "ROLLBACK"));
    PQfinish(desk);
    EXPECT_GT(session->execute("UPDATE ZORVA_VEN.LINHA SET DESCRICAO = DESCRICAO"), 0) << "the session goes on";
}

}  // namespace
}  // namespace zorva::erpdb::testing
