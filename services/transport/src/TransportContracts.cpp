#include "transport/TransportContracts.h"

#include "WSCTe.h"
#include "WSCargas.h"
#include "WSMDFe.h"
#include "WSNFe.h"

#include <soap/Registry.h>

namespace zorva::contracts {

namespace {

constinit soap::UnitRegistration units[] = {
    {wscargas::WSCargas_unit, false},
    {wsnfe::WSNFe_unit, false},
    {wscte::WSCTe_unit, false},
    {wsmdfe::WSMDFe_unit, false},
};

}  // namespace

void registerTransportContracts()
{
    soap::registerOnce(units);
}

void clearTransportContracts()
{
    soap::clearRegistrations(units);
}

}  // namespace zorva::contracts
