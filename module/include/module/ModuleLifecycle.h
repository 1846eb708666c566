#pragma once

#include <cstdint>

namespace zorva::erpdb {
class Session;
}

// The module's life: what loading creates, what DBSync hands over, what the report entry
// opens and what LibExit releases. The library's entry points call these; a program that
// links the module's layers itself (the zorva-dialogs workbench) runs the same sequence.
namespace ModuleLifecycle {

// Runs once while the library is attached to the process.
void Load();
void Synchronize(zorva::erpdb::Session* hostSession);
void OpenForecast(bool modal);
// Releases the module-wide objects in creation order; a second call releases nothing.
void Release();

}  // namespace ModuleLifecycle
