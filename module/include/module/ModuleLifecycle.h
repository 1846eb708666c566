#pragma once

#include <cstdint>

namespace zorva::erpdb {
class Session;
}

// The module's life: what loading creates, what DBSync hands over, what the report entry
// opens and what LibExit releases.
namespace ModuleLifecycle {

// Runs once while the library is attached to the process.
void Load();
void Synchronize(zorva::erpdb::Session* hostSession);
void OpenForecast(bool modal);
// Releases the module-wide objects in creation order; a second call releases nothing.
void Release();

} // namespace ModuleLifecycle
