/*
 * Exercises routines that the installed database provides: the company permission function, the
 * error-message translator and the accounting posting with its inconsistency list kept per
 * session. RoutineTest gives each test a session from login() and helpers for queries that return
 * one value. AccountingTest empties the accounting tables and rebuilds a two-account chart in
 * SetUp. Its tests then add documents, post one company's day, and record or clear the
 * inconsistencies a failed posting found. Recording writes only what a failed posting in the same
 * session found, so a session must post before it records.
 */
#include <testing/ErpInstallation.h>

#include "erpdb/Calendar.h"

#include <cmath>

namespace zorva::erpdb::testing {

using namespace zorva::test;
namespace {

class RoutineTest : public InstalledDatabaseTest {
protected:
    // Binds the raw text to :1, runs PKG_ERRO.MENSAGEM_ERRO through DUAL and returns the single
    // value as text. It uses EXPECT_TRUE because gtest's ASSERT macros work only in functions
    // returning void.
    std::string userMessage(const Value& raw)
    {
        const auto query = m_session->prepare("select zorva.pkg_erro.mensagem_erro(:1) mensagem from dual");
        query->bind("1", raw);
        query->execute();
        EXPECT_TRUE(query->next());
        return query->value(0).asText();
    }

    // Runs a query that returns one value on the fixture's session and reads that value as a
    // number.
    double count(const std::string& sql) { return scalar(*m_session, sql).asDouble(); }

    // Initialised as a member, so each test gets a fresh session before its body or SetUp runs.
    std::unique_ptr<Session> m_session = login();
};

// Adds a cashier with a grant for company 2 and grants company 3 to the operator, then asks the
// permission function as the cashier. The answer is 1 for company 2, bound as real or as integer,
// and 0 for company 3, for company 4 that nobody holds, and for null.
TEST_F(RoutineTest, CompanyPermissionFollowsTheUsersGrants)
{
    Installation::addUser(folder(), "CAIXA", "senha-caixa");
    Installation::grantCompany(folder(), "CAIXA", 2);
    Installation::grantCompany(folder(), settings().user, 3);
    const auto cashier = Session::login(folder(), "CAIXA", "senha-caixa");
    const auto permission = cashier->prepare("SELECT zorva.permissao_empresa(:empresa) P FROM DUAL");
    struct Case {
        Value company;
        double expected;
    };
    const Case cases[] = {
        {Value::real(2), 1}, {Value::integer(2), 1}, {Value::real(3), 0},  // granted to another user
        {Value::real(4), 0}, {Value::null(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.company.asText());
        // The same prepared statement is rebound for each case; the bind name is the placeholder
        // without its colon.
        permission->bind("empresa", c.company);
        permission->execute();
        ASSERT_TRUE(permission->next());
        EXPECT_EQ(permission->value(0).asDouble(), c.expected);
    }
}

// Raw error text goes through MENSAGEM_ERRO. A known ORA code anywhere in the text becomes a fixed
// Portuguese message. The ERP's own errors (20001 and 20999 here) lose their code prefix and the
// ORA-06512 stack lines but keep their own line breaks. Anything else, including ORA- followed by
// fewer than five digits, comes back unchanged.
TEST_F(RoutineTest, ErrorMessagesForUsers)
{
    struct Case {
        const char* why;
        std::string raw, shown;
    };
    const Case cases[] = {
        {"a known Oracle error", "ORA-01476: divisor is equal to zero", "Divisão por zero."},
        {"a known error after other text", "Erro ao gravar:\nORA-00001: unique constraint (PEDIDO.X) violated",
         "Registro duplicado: já existe um registro com esta chave."},
        {"connection lost", "ORA-03113: end-of-file on communication channel",
         "A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente."},
        {"the ERP's own error without code and call stack",
         "ORA-20001: Pedido 123 já faturado.\nORA-06512: at \"ZORVA_VEN.PKG_PEDIDO\", line 40\n"
         "ORA-06512: at line 1",
         "Pedido 123 já faturado."},
        {"the ERP's own error on several lines", "ORA-20999: Linha um\nLinha dois\nORA-06512: at line 3",
         "Linha um\nLinha dois"},
        {"an unknown Oracle error passes unchanged", "ORA-04068: existing state of packages has been discarded",
         "ORA-04068: existing state of packages has been discarded"},
        {"not a database error", "Access violation at address 00401234", "Access violation at address 00401234"},
        {"ORA- without five digits", "ORA-123 strange", "ORA-123 strange"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(userMessage(Value::text(c.raw)), c.shown);
    }
    // A null input gives empty text, not an error.
    EXPECT_TRUE(userMessage(Value::null()).empty());
}

// Uses the text of an error the engine really raised, so the translator must recognise the
// engine's own message format as well as the hand-written samples.
TEST_F(RoutineTest, ErrorMessageOfARealFailure)
{
    const OracleError error = oracleErrorOf([&] { m_session->execute("SELECT * FROM ZORVA.NAO_EXISTE"); });
    EXPECT_EQ(userMessage(Value::text(error.what())), "Tabela ou visão inexistente, ou sem permissão de acesso.");
}

// One company's day of accounting documents: one sound, three inconsistent, and one
// inconsistent document of another day that the posting must leave alone.
class AccountingTest : public RoutineTest {
protected:
    // The company every document defaults to; kCompany + 1 serves as a second company.
    static constexpr double kCompany = 11;
    // Midnight of the posting day. Document offsets are fractions of a day added to it, so 0.25 is
    // 06:00 and 1.0 is midnight of the next day.
    const DateTime m_day = toDateTime({2024, 5, 10, 0, 0, 0});

    // Clears the entries, the documents and the inconsistencies, then rebuilds a chart holding
    // only 1.1.01 and 3.1.01, so an account such as 9.9.99 counts as unknown.
    void SetUp() override
    {
        m_session->execute("DELETE FROM ZORVA_FIS.LANCAMENTO_CONTABIL");
        m_session->execute("DELETE FROM ZORVA_FIS.DOCUMENTO_CONTABIL");
        m_session->execute("DELETE FROM ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO");
        m_session->execute("DELETE FROM ZORVA_FIS.PLANO_CONTA");
        m_session->execute("INSERT INTO ZORVA_FIS.PLANO_CONTA (CONTA, DESCRICAO) VALUES ('1.1.01', 'Caixa')");
        m_session->execute("INSERT INTO ZORVA_FIS.PLANO_CONTA (CONTA, DESCRICAO) VALUES ('3.1.01', 'Vendas')");
    }

    // Inserts one NF-e document dated m_day plus dayOffset. A null account pointer becomes a null
    // column, and the document number is "DOC" followed by the key as text.
    void addDocument(double key, double dayOffset, const char* debitAccount, const char* creditAccount, double debit,
                     double credit, double company = kCompany)
    {
        const auto insert = m_session->prepare(
            "INSERT INTO ZORVA_FIS.DOCUMENTO_CONTABIL (CHAVE, CODIGO_EMPRESA, DATA, ESPECIE, DOCUMENTO,"
            " CONTA_DEBITO, CONTA_CREDITO, VALOR_DEBITO, VALOR_CREDITO)"
            " VALUES (:chave, :empresa, :data, 'NF-e', :documento, :debito, :credito, :vd, :vc)");
        insert->bind("chave", Value::real(key));
        insert->bind("empresa", Value::real(company));
        insert->bind("data", Value::date({m_day.days + dayOffset}));
        insert->bind("documento", Value::text("DOC" + Value::real(key).asText()));
        insert->bind("debito", debitAccount ? Value::text(debitAccount) : Value::null());
        insert->bind("credito", creditAccount ? Value::text(creditAccount) : Value::null());
        insert->bind("vd", Value::real(debit));
        insert->bind("vc", Value::real(credit));
        insert->execute();
    }

    // Calls CONTABILIZA_ONLINE in a block for one company. The 0.6 day (14:24) shows that the
    // routine takes the whole day whatever time is passed.
    void post(Session& session, double company)
    {
        const auto block =
            session.prepare("BEGIN ZORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA_ONLINE(:empresa, :data); END;");
        block->bind("empresa", Value::real(company));
        block->bind("data", Value::date({m_day.days + 0.6}));  // any moment of the day
        block->execute();
    }

    // Runs grava_inconsistencia in the given session, which writes the inconsistencies that
    // session's failed posting found.
    void record(Session& session)
    {
        session.execute("BEGIN  ZORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    }
    // Runs zera_inconsistencia and a DELETE in one block;
    // EachSessionSeesAndClearsOnlyItsOwnInconsistencies shows the DELETE reaches only the
    // session's own rows.
    void clear(Session& session)
    {
        session.execute("BEGIN  ZORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                        "  DELETE ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    }
};

// Documents 2 to 4 are inconsistent on the posting day: 2 has a debit of 100.00 against a credit
// of 99.99, 3 has no debit account, and 4 debits an account missing from the chart. Document 5 is
// broken too but dated the next day, so the error counts 3 documents, not 4.
TEST_F(AccountingTest, InconsistentDocumentsStopThePostingAndAreRecordedOnRequest)
{
    addDocument(1, 0.25, "1.1.01", "3.1.01", 150.0, 150.0);
    addDocument(2, 0.50, "1.1.01", "3.1.01", 100.0, 99.99);
    addDocument(3, 0.0, nullptr, "3.1.01", 10.0, 10.0);
    addDocument(4, 0.99, "9.9.99", "3.1.01", 10.0, 10.0);
    addDocument(5, 1.0, nullptr, nullptr, 1.0, 2.0);  // the next day

    // The posting raises 20100 with CTB_ONLINE in its message and writes nothing: no entries, and
    // not even the sound document 1 is marked as posted.
    const OracleError error = oracleErrorOf([&] { post(*m_session, kCompany); });
    EXPECT_EQ(error.code(), 20100);
    EXPECT_NE(std::string(error.what()).find("CTB_ONLINE"), std::string::npos);
    EXPECT_NE(error.text().find("3 documento(s)"), std::string::npos);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZORVA_FIS.LANCAMENTO_CONTABIL"), 0) << "all or nothing";
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZORVA_FIS.DOCUMENTO_CONTABIL WHERE CONTABILIZADO = 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0) << "recorded only when asked";

    // A fresh session never posted, so recording there writes no rows.
    record(*login());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0)
        << "another session has no failed posting to record";

    // Recording in the session whose posting failed writes one row per inconsistent document.
    record(*m_session);
    // The checks below read columns by position: 0 is the company, 1 the date, 2 the key. The
    // substr alias lands at index 5, so i.* must span exactly five columns.
    const auto rows = m_session->prepare(
        "select i.*, substr(i.descricao_erro, 1, 250) descricao from zorva_fis.inconsistencia_contabilizacao i"
        " order by i.chave");
    rows->execute();
    std::vector<std::pair<double, std::string>> found;
    while (rows->next()) {
        EXPECT_EQ(rows->value(0).asDouble(), kCompany);
        // floor drops the time of day, so documents at 0.0, 0.5 and 0.99 of the day all match
        // m_day.
        EXPECT_EQ(std::floor(rows->value(1).asDate().days), m_day.days);
        found.emplace_back(rows->value(2).asDouble(), rows->value(5).asText());
    }
    // Amounts appear with two decimals and a comma, as in 99,99.
    const std::vector<std::pair<double, std::string>> expected = {
        {2, "Valor do débito (100,00) diferente do valor do crédito (99,99)."},
        {3, "Conta de débito não informada."},
        {4, "Conta contábil 9.9.99 (débito) não cadastrada no plano de contas."},
    };
    EXPECT_EQ(found, expected);

    // Clearing empties the table and the pending list, so recording again writes nothing.
    clear(*m_session);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
    record(*m_session);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0) << "the list was cleared";
}

// Two sessions each fail on a different company with one bad document: 31 is unbalanced for
// kCompany, and 32 lacks a debit account for kCompany + 1. Each session then records its own
// failure.
TEST_F(AccountingTest, EachSessionSeesAndClearsOnlyItsOwnInconsistencies)
{
    addDocument(31, 0.1, "1.1.01", "3.1.01", 100.0, 90.0);
    addDocument(32, 0.2, nullptr, "3.1.01", 10.0, 10.0, kCompany + 1);
    const auto other = login();
    // These failures are expected, and their errors are thrown away; only the recorded rows are
    // checked.
    oracleErrorOf([&] { post(*m_session, kCompany); });
    oracleErrorOf([&] { post(*other, kCompany + 1); });
    record(*m_session);
    record(*other);

    // "rows:smallest key"
    const auto keysOf = [](Session& session) {
        // With no rows MIN is null, and Oracle-style concatenation treats null as empty, giving
        // "0:".
        return scalar(session, "SELECT COUNT(*) || ':' || MIN(CHAVE) FROM ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO")
            .asText();
    };
    EXPECT_EQ(keysOf(*m_session), "1:31");
    EXPECT_EQ(keysOf(*other), "1:32");

    clear(*m_session);
    // count() uses m_session, whose own rows are gone after its clear.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
    EXPECT_EQ(keysOf(*other), "1:32") << "one session's clearing leaves the other's rows";
    clear(*other);
    EXPECT_EQ(keysOf(*other), "0:");
}

// The two balanced documents of kCompany post two entries each, one D and one C. Each side totals
// 1234.5 + 10 = 1244.5. The broken document of the other company does not stop this posting.
TEST_F(AccountingTest, ConsistentDocumentsArePostedOnce)
{
    addDocument(21, 0.1, "1.1.01", "3.1.01", 1234.5, 1234.5);
    addDocument(22, 0.2, "3.1.01", "1.1.01", 10.0, 10.0);
    addDocument(23, 0.3, nullptr, nullptr, 1.0, 2.0, kCompany + 1);  // another company

    post(*m_session, kCompany);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZORVA_FIS.DOCUMENTO_CONTABIL WHERE CONTABILIZADO = 1"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZORVA_FIS.LANCAMENTO_CONTABIL"), 4);
    EXPECT_EQ(count("SELECT SUM(VALOR) FROM ZORVA_FIS.LANCAMENTO_CONTABIL WHERE NATUREZA = 'D'"), 1244.5);
    EXPECT_EQ(count("SELECT SUM(VALOR) FROM ZORVA_FIS.LANCAMENTO_CONTABIL WHERE NATUREZA = 'C'"), 1244.5);

    // Posting the same day again adds nothing, because both documents are already marked as
    // posted.
    post(*m_session, kCompany);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZORVA_FIS.LANCAMENTO_CONTABIL"), 4) << "posted documents stay posted";

    addDocument(24, 0.4, "1.1.01", "3.1.01", 5.0, 5.0);
    // Calling the routine as a function inside a SELECT also posts: document 24 takes the entry
    // count from 4 to 6.
    const auto query =
        m_session->prepare("SELECT ZORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA_ONLINE(:empresa, :data) X FROM DUAL");
    query->bind("empresa", Value::real(kCompany));
    query->bind("data", Value::date(m_day));
    query->execute();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZORVA_FIS.LANCAMENTO_CONTABIL"), 6) << "also when called from a query";
}

// A null day makes the routine raise 20101, and its message lacks the CTB_ONLINE marker that the
// 20100 failures carry.
TEST_F(AccountingTest, APostingWithoutCompanyOrDayIsAnOrdinaryError)
{
    const auto block =
        m_session->prepare("BEGIN ZORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA_ONLINE(:empresa, :data); END;");
    block->bind("empresa", Value::real(kCompany));
    block->bind("data", Value::null());
    const OracleError error = oracleErrorOf([&] { block->execute(); });
    EXPECT_EQ(error.code(), 20101);
    EXPECT_EQ(std::string(error.what()).find("CTB_ONLINE"), std::string::npos)
        << "there is no inconsistency list to show";
}

}  // namespace
}  // namespace zorva::erpdb::testing
