#pragma once

// The entry points of the VEN121 module, as the ERP host calls them: load the library,
// DBSync with the host's open database session, Ex_F_RPrevisaoEmbarqueV2 each time the
// user opens the screen, LibExit, unload. Every argument travels in a register and
// nothing is returned; the ignored arguments may hold any value.

#include <cstdint>

extern "C" {

// databaseHandle: the host's open session (a zorva::erpdb::Session*).
void DBSync(std::uint32_t ignored, void* databaseHandle, std::uint32_t ignoredToo);
// Only the low byte of modal counts: nonzero shows the window modally.
void Ex_F_RPrevisaoEmbarqueV2(std::uint32_t ignored, std::uintptr_t modal);
void LibExit();

using DBSyncEntry = void (*)(std::uint32_t, void*, std::uint32_t);
using ExFRPrevisaoEmbarqueV2Entry = void (*)(std::uint32_t, std::uintptr_t);
using LibExitEntry = void (*)();
}
