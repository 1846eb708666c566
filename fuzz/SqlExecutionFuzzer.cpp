// Any text run on a session ends in rows, a count of changed rows or an OracleError: never a
// crash or another exception. Each input runs on a scratch copy of a small sample database
// made once per process; whatever an input changes (rows, the session's state) is undone
// before the next, so every input meets the same database and a finding reproduces alone.
#include "SampleFolder.h"

#include "erpdb/OracleError.h"
#include "erpdb/Session.h"
#include "erpdb/Statement.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace fs = std::filesystem;
using namespace zorva::erpdb;

namespace {

using zorva::fuzz::FolderState;
using zorva::fuzz::stateOf;

class ScratchDatabase {
public:
    ScratchDatabase()
    {
        zorva::fuzz::SampleFolder sample = zorva::fuzz::makeSampleFolder();
        m_root = sample.root;
        m_settings = sample.settings;
        m_scratch = m_root / "scratch";
        restore();
    }
    ~ScratchDatabase()
    {
        m_session.reset();
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    Session& session() { return *m_session; }
    const fs::path& folder() const { return m_scratch; }

    // A fresh copy of the sample and a fresh login on it.
    void restore()
    {
        m_session.reset();
        fs::remove_all(m_scratch);
        fs::copy(m_root / "sample", m_scratch, fs::copy_options::recursive);
        m_session = Session::login(m_scratch, m_settings.user, m_settings.password);
        m_session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + m_settings.rolePassword);
    }

private:
    fs::path m_root;
    fs::path m_scratch;
    InstallationSettings m_settings;
    std::unique_ptr<Session> m_session;
};

ScratchDatabase& database()
{
    static ScratchDatabase scratch;
    return scratch;
}

// Runs the text with every parameter bound; true when it was a query.
bool run(Session& session, std::string_view text)
{
    const std::unique_ptr<Statement> statement = session.prepare(text);
    for (const std::string& name : statement->parameterNames())
        statement->bind(name, Value::integer(1));
    statement->execute();
    if (!statement->isQuery())
        return false;
    for (int row = 0; row < 1000 && statement->next(); ++row) {
        for (int column = 0; column < statement->columnCount(); ++column) {
            statement->columnName(column);
            statement->value(column).asText();
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScratchDatabase& scratch = database();
    const FolderState before = stateOf(scratch.folder());
    bool succeeded = false;
    bool query = false;
    try {
        const std::string_view text(reinterpret_cast<const char*>(data), size);
        query = run(scratch.session(), text);
        succeeded = true;
    } catch (const OracleError&) {
    }
    // Rows written, or a statement that may have changed the session (SET ROLE, a block):
    // the next input starts again from the sample.
    Session& session = scratch.session();
    if (stateOf(scratch.folder()) != before || (succeeded && !query) || session.currentCompany() != 1 ||
        session.nlsParametersSet())
        scratch.restore();
    return 0;
}
