#pragma once

// The two directory services' client contracts (unit(s) WS_CEP WS_MDE), generated from the catalog in catalog/.

namespace zorva::contracts {

// Registers each unit's interfaces and types with the SOAP run time, each unit once: a
// second call registers nothing. Relies on constant tables only, so it may run before any
// dynamic initialiser.
void registerDirectoryContracts();
// Takes the units' registrations out again and resets their guards.
void clearDirectoryContracts();

}  // namespace zorva::contracts
