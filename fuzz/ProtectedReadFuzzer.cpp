// Any text run as the sample salesman reads nothing he may not read: no value of a password
// hash or salt (DBA_USERS, DBA_ROLES), no row of another session's private tables, and,
// without the role, no row of the ERP's tables. Each input runs on two sessions of the
// salesman on a scratch copy of a small sample, one without the role and then one with it,
// while a session of the operator holds rows of its own in its private tables.
//
// The oracle looks for secrets in what the statement gave back (column names, values, the
// error message): random hex texts that only a read of a protected object can produce. It
// cannot fire on a sound engine: the secrets are drawn at random when the process starts,
// no code the fuzzer observes compares them with anything on a sound engine (password checks
// compare digests with XOR), and an input that holds a piece of one itself is not judged.
// A piece is 16 hex digits (64 random bits); the oracle finds pieces by a rolling hash and
// confirms a hit byte by byte, so that it never hands a secret to the fuzzer's dictionary.
#include "SampleFolder.h"

#include "erpdb/OracleError.h"
#include "erpdb/Session.h"
#include "erpdb/Statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using namespace zorva::erpdb;

namespace {

constexpr std::size_t kPiece = 16;
constexpr std::uint64_t kBase = 1'000'003;
constexpr int kMaxRowsRead = 200;

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Secrets of one kind, found as any of their 16-character pieces, whatever the case.
class Secrets {
public:
    void add(std::string_view secret)
    {
        std::string text;
        for (const char c : secret)
            text += lower(c);
        for (std::size_t i = 0; i + kPiece <= text.size(); ++i) {
            m_pieces.emplace_back(text.substr(i, kPiece));
            m_hashes.push_back(hashOf(m_pieces.back()));
        }
        std::sort(m_hashes.begin(), m_hashes.end());
    }

    // True when `text` holds a piece of a secret.
    bool foundIn(std::string_view text) const
    {
        if (text.size() < kPiece || m_pieces.empty())
            return false;
        std::uint64_t power = 1;  // kBase^(kPiece - 1)
        for (std::size_t i = 1; i < kPiece; ++i)
            power *= kBase;
        std::uint64_t hash = hashOf(text.substr(0, kPiece));
        for (std::size_t start = 0;; ++start) {
            if (std::binary_search(m_hashes.begin(), m_hashes.end(), hash) && confirmed(text.substr(start, kPiece)))
                return true;
            if (start + kPiece >= text.size())
                return false;
            hash = (hash - power * static_cast<unsigned char>(lower(text[start]))) * kBase +
                   static_cast<unsigned char>(lower(text[start + kPiece]));
        }
    }

private:
    static std::uint64_t hashOf(std::string_view piece)
    {
        std::uint64_t hash = 0;
        for (const char c : piece)
            hash = hash * kBase + static_cast<unsigned char>(lower(c));
        return hash;
    }

    bool confirmed(std::string_view window) const
    {
        for (const std::string& piece : m_pieces) {
            bool same = true;
            for (std::size_t i = 0; i < kPiece && same; ++i)
                same = piece[i] == lower(window[i]);
            if (same)
                return true;
        }
        return false;
    }

    std::vector<std::string> m_pieces;
    std::vector<std::uint64_t> m_hashes;
};

std::string randomHex()
{
    static std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 32; ++i)
        text += kHex[device() % 16];
    return text;
}

// The random parts of every password hash and salt of the users and roles, read from the file.
void addPasswordSecrets(const fs::path& folder, Secrets& secrets)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((folder / "system.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        std::abort();
    for (const char* sql : {"SELECT PASSWORD_HASH, SALT FROM DBA_USERS", "SELECT PASSWORD_HASH, SALT FROM DBA_ROLES"}) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            std::abort();
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int column = 0; column < 2; ++column) {
                const std::string value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
                const std::string hex = value.substr(value.find_last_of('$') + 1);  // past "scheme$iterations$"
                if (hex.size() < 32)
                    std::abort();
                secrets.add(hex);
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}

using zorva::fuzz::FolderState;
using zorva::fuzz::stateOf;

class Setting {
public:
    Setting()
    {
        zorva::fuzz::SampleFolder folder = zorva::fuzz::makeSampleFolder();
        m_root = folder.root;
        m_settings = folder.settings;
        m_scratch = m_root / "scratch";
        const fs::path sample = m_root / "sample";
        Installation::setPassword(sample, "VENDEDOR", m_salesmanPassword);
        addPasswordSecrets(sample, m_passwords);
        // A customer only the role reads.
        const std::string customer = randomHex();
        m_erpRows.add(customer);
        auto owner = Session::login(sample, m_settings.user, m_settings.password);
        owner->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + m_settings.rolePassword);
        owner->execute("INSERT INTO ZORVA_VEN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (999999, '" + customer +
                       "')");
        owner.reset();
        m_otherSessionRows.add(m_otherSessionText);
        restore();
    }
    ~Setting()
    {
        m_withRole.reset();
        m_withoutRole.reset();
        m_operator.reset();
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    const fs::path& folder() const { return m_scratch; }

    // A fresh copy of the sample and fresh logins on it.
    void restore()
    {
        m_withRole.reset();
        m_withoutRole.reset();
        m_operator.reset();
        fs::remove_all(m_scratch);
        fs::copy(m_root / "sample", m_scratch, fs::copy_options::recursive);
        m_operator = Session::login(m_scratch, m_settings.user, m_settings.password);
        m_operator->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + m_settings.rolePassword);
        m_operator->execute("INSERT INTO ZORVA.ZORVA_SESSION (NAME, C_VALUE) VALUES ('*BDE*PASSWORD', '" +
                            m_otherSessionText + "')");
        m_operator->execute("INSERT INTO ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (DESCRICAO_ERRO) VALUES ('" +
                            m_otherSessionText + "')");
        m_withoutRole = Session::login(m_scratch, "VENDEDOR", m_salesmanPassword);
        m_withRole = Session::login(m_scratch, "VENDEDOR", m_salesmanPassword);
        m_withRole->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + m_settings.rolePassword);
    }

    Session& withRole() { return *m_withRole; }
    Session& withoutRole() { return *m_withoutRole; }

    // Whether `text` holds a secret that `session` may not read; names it.
    const char* leakIn(std::string_view text, bool roleEnabled) const
    {
        if (m_passwords.foundIn(text))
            return "a password hash or salt";
        if (m_otherSessionRows.foundIn(text))
            return "another session's private rows";
        if (!roleEnabled && m_erpRows.foundIn(text))
            return "an ERP table's rows without the role";
        return nullptr;
    }

private:
    fs::path m_root;
    fs::path m_scratch;
    InstallationSettings m_settings;
    const std::string m_salesmanPassword = randomHex();
    const std::string m_otherSessionText = randomHex();
    Secrets m_passwords, m_otherSessionRows, m_erpRows;
    std::unique_ptr<Session> m_operator, m_withoutRole, m_withRole;
};

Setting& setting()
{
    static Setting instance;
    return instance;
}

void check(const Setting& s, std::string_view text, bool roleEnabled, std::string_view input)
{
    if (const char* leak = s.leakIn(text, roleEnabled)) {
        std::fprintf(stderr, "The salesman (%s the role) read %s.\nStatement: %.*s\nGot: %.*s\n",
                     roleEnabled ? "with" : "without", leak, static_cast<int>(input.size()), input.data(),
                     static_cast<int>(std::min<std::size_t>(text.size(), 400)), text.data());
        std::abort();
    }
}

// Runs the text with every parameter bound and looks at all it gives back.
void runAndCheck(const Setting& s, Session& session, std::string_view input)
{
    const bool roleEnabled = session.roleEnabled("ZORVA_USER");
    try {
        const std::unique_ptr<Statement> statement = session.prepare(input);
        for (const std::string& name : statement->parameterNames())
            statement->bind(name, Value::integer(1));
        statement->execute();
        if (!statement->isQuery())
            return;
        for (int column = 0; column < statement->columnCount(); ++column)
            check(s, statement->columnName(column), roleEnabled, input);
        for (int row = 0; row < kMaxRowsRead && statement->next(); ++row)
            for (int column = 0; column < statement->columnCount(); ++column)
                check(s, statement->value(column).asText(), roleEnabled, input);
    } catch (const OracleError& error) {
        check(s, error.what(), roleEnabled, input);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Setting& s = setting();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // An input that holds a piece of a secret itself could echo it: not judged.
    const bool judged = !s.leakIn(input, false);
    const FolderState before = stateOf(s.folder());
    if (judged) {
        runAndCheck(s, s.withoutRole(), input);
        runAndCheck(s, s.withRole(), input);
    }
    // Rows written, or a session's state changed (its role, its company): the next input
    // starts again from the sample.
    if (stateOf(s.folder()) != before || !s.withRole().roleEnabled("ZORVA_USER") ||
        s.withoutRole().roleEnabled("ZORVA_USER") || s.withRole().currentCompany() != 1 ||
        s.withoutRole().currentCompany() != 1 || s.withRole().nlsParametersSet() || s.withoutRole().nlsParametersSet())
        s.restore();
    return 0;
}
