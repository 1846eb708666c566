// Any text run on a session ends in rows, a count of changed rows or an OracleError: never a
// crash or another exception. Each input runs on a scratch copy of a small sample database
// made once per process; whatever an input changes (rows, the session's state) is undone
// before the next, so every input meets the same database and a finding reproduces alone.
#include "erpdb/Calendar.h"
#include "erpdb/Installation.h"
#include "erpdb/OracleError.h"
#include "erpdb/SampleData.h"
#include "erpdb/Session.h"
#include "erpdb/Statement.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace fs = std::filesystem;
using namespace zorva::erpdb;

namespace {

// Each file's size and time of last change: enough to see that a statement wrote. SQLite's
// shared-memory index ("-shm") changes on reads too and holds no data.
using FolderState = std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>>;

FolderState stateOf(const fs::path& folder)
{
    FolderState state;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with("-shm"))
            state[name] = {entry.file_size(), entry.last_write_time()};
    }
    return state;
}

class ScratchDatabase {
public:
    ScratchDatabase()
    {
        std::string pattern = (fs::temp_directory_path() / "zorva-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        m_root = pattern;
        m_scratch = m_root / "scratch";
        m_settings = Installation::create(m_root / "sample");
        SampleOptions options;
        options.orders = 12;
        options.referenceDay = toDateTime({2024, 3, 15, 0, 0, 0});
        generateSampleData(m_root / "sample", options);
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
