#include "transport/TransportContracts.h"

#include "WSCTe.h"
#include "WSCargas.h"
#include "WSMDFe.h"
#include "WSNFe.h"

#include <soap/Registry.h>

namespace zorva::contracts {

namespace {

struct UnitRegistration {
    const soap::UnitInfo& unit;
    bool registered; // the unit's start-up guard
};

// Constant-initialised: the guards are valid before any dynamic initialiser runs.
constinit UnitRegistration units[] = {
    {wscargas::WSCargas_unit, false},
    {wsnfe::WSNFe_unit, false},
    {wscte::WSCTe_unit, false},
    {wsmdfe::WSMDFe_unit, false},
};

} // namespace

void registerTransportContracts()
{
    for (UnitRegistration& registration : units) {
        if (registration.registered)
            continue;
        soap::registerUnit(registration.unit);
        registration.registered = true;
    }
}

void clearTransportContracts()
{
    for (UnitRegistration& registration : units) {
        soap::removeUnit(registration.unit);
        registration.registered = false;
    }
}

} // namespace zorva::contracts
