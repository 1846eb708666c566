#pragma once

// The freight-payment service's client contracts (unit(s) WS_PamCard), generated from the catalog in catalog/.

namespace zorva::contracts {

// Registers each unit's interfaces and types with the SOAP run time, each unit once: a
// second call registers nothing. Relies on constant tables only, so it may run before any
// dynamic initialiser.
void registerFreightContracts();
// Takes the units' registrations out again and resets their guards.
void clearFreightContracts();

}  // namespace zorva::contracts
