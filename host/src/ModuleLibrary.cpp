/*
 * Loads the module with dlopen, resolves its three entry points into the public function-pointer
 * fields, and closes the handle in the destructor. The constructor either leaves every pointer set
 * or throws with the handle closed again. defaultPath chooses between the build tree's lib folder
 * beside the program's bin folder and the installed library folder.
 */
#include "ModuleLibrary.h"

#include <core/ScopeGuard.h>

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

namespace zorva::host {

namespace {

void* resolve(void* handle, const char* name)
{
    void* symbol = dlsym(handle, name);
    if (!symbol)
        throw std::runtime_error(std::string("the module has no entry ") + name);
    return symbol;
}

}  // namespace

ModuleLibrary::ModuleLibrary(const std::string& path)
{
    // RTLD_NOW resolves all of the module's undefined symbols now, so a missing dependency fails
    // here with dlerror()'s text rather than at the first call; RTLD_LOCAL keeps its symbols from
    // resolving libraries loaded later.
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
    // Until dismissed, the guard closes the handle, so a resolve that throws does not leave the
    // library loaded.
    zorva::core::ScopeGuard unload([this] { dlclose(m_handle); });
    DBSync = reinterpret_cast<DBSyncEntry>(resolve(m_handle, "DBSync"));
    Ex_F_RPrevisaoEmbarqueV2 =
        reinterpret_cast<ExFRPrevisaoEmbarqueV2Entry>(resolve(m_handle, "Ex_F_RPrevisaoEmbarqueV2"));
    LibExit = reinterpret_cast<LibExitEntry>(resolve(m_handle, "LibExit"));
    unload.dismiss();
}

ModuleLibrary::~ModuleLibrary()
{
    dlclose(m_handle);
}

std::string ModuleLibrary::defaultPath()
{
    constexpr const char* kFileName = "libD84339_AD17192.so";
    const std::filesystem::path programFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::filesystem::path built = programFolder.parent_path() / "lib" / kFileName;
    // ZORVA_INSTALLED_LIBRARY_FOLDER: the installed library folder relative to the installed
    // program's folder, so that a relocated installation (DESTDIR, a package) finds its own.
    const std::filesystem::path installed = programFolder / ZORVA_INSTALLED_LIBRARY_FOLDER / kFileName;
    // The build-tree path wins when it exists, and also when neither exists, so the later load
    // error names that path.
    if (std::filesystem::exists(built) || !std::filesystem::exists(installed))
        return built.string();
    return installed.lexically_normal().string();
}

}  // namespace zorva::host
