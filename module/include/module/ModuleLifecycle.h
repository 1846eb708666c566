#pragma once

#include <cstdint>

namespace zorva::erpdb {
class Session;
}

// The module's life: what loading creates, what DBSync hands over, what the report entry
// opens and what LibExit releases. The library's entry points call these; a program that
// links the module's layers itself (the zorva-dialogs workbench) runs the same sequence.
namespace zorva::module {

// Runs once while the library is attached to the process: first the module-level
// initialisation (the bank-slip field map), then the module's own objects.
void Load();
void Synchronize(zorva::erpdb::Session* hostSession);
void OpenForecast(bool modal);
// Releases the module-wide objects in creation order; a second call releases nothing.
void Release();
// Runs while the library is detached: frees what the module-level initialisation built,
// which LibExit leaves alone. A second call frees nothing.
void Unload();

}  // namespace zorva::module
