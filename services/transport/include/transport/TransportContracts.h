#pragma once

// The client contracts of the transport-management service (units WSCargas, WSNFe, WSCTe
// and WSMDFe), generated from the catalog in catalog/.

namespace zorva::contracts {

// Registers each unit's interfaces and types with the SOAP run time, each unit once: a
// second call registers nothing. Runs from the module's load sequence, before any
// dynamic initialiser, so it relies on constant tables only.
void registerTransportContracts();
// Takes the units' registrations out again and resets the guard, so that the next
// registerTransportContracts() registers afresh.
void clearTransportContracts();

}  // namespace zorva::contracts
