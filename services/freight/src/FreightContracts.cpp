/*
 * Wraps the SOAP registry's once-only registration and clearing around one constinit unit table,
 * so registering needs no dynamic initialisation.
 */
#include "freight/FreightContracts.h"

#include "WS_PamCard.h"

#include <soap/Registry.h>

namespace zorva::contracts {

namespace {

constinit soap::UnitRegistration units[] = {
    {ws_pamcard::WS_PamCard_unit, false},
};

}  // namespace

void registerFreightContracts()
{
    soap::registerOnce(units);
}

void clearFreightContracts()
{
    soap::clearRegistrations(units);
}

}  // namespace zorva::contracts
