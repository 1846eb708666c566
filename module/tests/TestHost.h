#pragma once

#include <D84339_AD17192.h>

#include <testing/ErpInstallation.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace zorva::module {

// A host for the tests: an ERP database in a temporary folder named as the installation,
// the host's own session, the module loaded with dlopen, and a watcher that answers the
// module's real Qt windows (the module has its own toolkit copy, so the host can only
// reach its windows through Qt, as a real host would).
class TestHost {
public:
    TestHost();
    ~TestHost();

    void load();
    void unload();

    zorva::erpdb::Session& session() { return *m_session; }
    std::string folder() const { return m_erp.folder().string(); }
    void writeHandoff(const std::vector<std::pair<std::string, std::string>>& rows);

    DBSyncEntry DBSync = nullptr;
    ExFRPrevisaoEmbarqueV2Entry Ex_F_RPrevisaoEmbarqueV2 = nullptr;
    LibExitEntry LibExit = nullptr;

    // Windows that appear modally are recorded ("Form:<objectName>:<caption>", with
    // ":<text>" for a window with a message area Memo1, or "Message:<text>") and closed
    // again.
    void watchModalWindows();
    QStringList shown;

private:
    zorva::test::ErpInstallation m_erp;
    std::unique_ptr<zorva::erpdb::Session> m_session;
    void* m_library = nullptr;
};

}  // namespace zorva::module
