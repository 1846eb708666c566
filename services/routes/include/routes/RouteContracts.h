#pragma once

// The route-planning service's client contracts (unit(s) WSIntegracaoRavex), generated from the catalog in catalog/.

namespace zorva::contracts {

// Registers each unit's interfaces and types with the SOAP run time, each unit once: a
// second call registers nothing. Relies on constant tables only, so it may run before any
// dynamic initialiser.
void registerRouteContracts();
// Takes the units' registrations out again and resets their guards.
void clearRouteContracts();

}  // namespace zorva::contracts
