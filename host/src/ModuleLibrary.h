#pragma once

#include <D84339_AD17192.h>

#include <string>

namespace zorva::host {

// The module loaded with dlopen and its three entry points resolved by name.
class ModuleLibrary {
public:
    // Throws std::runtime_error with dlerror()'s text when the library or an entry is missing.
    explicit ModuleLibrary(const std::string& path);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    DBSyncEntry DBSync = nullptr;
    ExFRPrevisaoEmbarqueV2Entry Ex_F_RPrevisaoEmbarqueV2 = nullptr;
    LibExitEntry LibExit = nullptr;

    // The default place of the module: lib/ beside the bin/ folder of this program in the
    // build tree, else the installed library folder.
    static std::string defaultPath();

private:
    void* m_handle = nullptr;
};

}  // namespace zorva::host
