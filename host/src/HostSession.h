#pragma once

#include <erpdb/Installation.h>
#include <erpdb/Session.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zorva::host {

struct HostOptions;

// The host's own login to the ERP database, prepared as the ERP prepares every session
// (application role, language settings, current company), and the handoff rows it
// leaves for the module before calling DBSync.
class HostSession {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    explicit HostSession(const HostOptions& options);

    zorva::erpdb::Session& session() { return *m_session; }
    // The connection's parameters, in the order the host writes them.
    const Parameters& parameters() const { return m_parameters; }
    // One row per parameter in zorva.zorva_session, named "*BDE*" + name, in order.
    void writeHandoffRows();

private:
    zorva::erpdb::InstallationSettings m_settings;
    std::unique_ptr<zorva::erpdb::Session> m_session;
    Parameters m_parameters;
};

}  // namespace zorva::host
