// The module's chief file: its three entry points and the load sequence.

#include "D84339_AD17192.h"

#include "module/ModuleLifecycle.h"

#include <erpdb/Session.h>

#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Runs while the library is attached. The loader may run this before the dynamic
// initialisers of the module's other files, so the module keeps no namespace-scope
// objects that need one: its constants are built on first use.
__attribute__((constructor)) void loadModule()
{
    zorva::module::Load();
}

// Runs while the library is detached, after the host's LibExit.
__attribute__((destructor)) void unloadModule()
{
    zorva::module::Unload();
}

}  // namespace

MODULE_EXPORT void DBSync(std::uint32_t, void* databaseHandle, std::uint32_t)
{
    zorva::module::Synchronize(static_cast<zorva::erpdb::Session*>(databaseHandle));
}

MODULE_EXPORT void Ex_F_RPrevisaoEmbarqueV2(std::uint32_t, std::uintptr_t modal)
{
    zorva::module::OpenForecast((modal & 0xFFu) != 0);
}

MODULE_EXPORT void LibExit()
{
    zorva::module::Release();
}
