#include "routes/RouteContracts.h"

#include "WSIntegracaoRavex.h"

#include <soap/Registry.h>

namespace zorva::contracts {

namespace {

constinit soap::UnitRegistration units[] = {
    {wsintegracaoravex::WSIntegracaoRavex_unit, false},
};

}  // namespace

void registerRouteContracts()
{
    soap::registerOnce(units);
}

void clearRouteContracts()
{
    soap::clearRegistrations(units);
}

}  // namespace zorva::contracts
