#include "directory/DirectoryContracts.h"

#include "WS_CEP.h"
#include "WS_MDE.h"

#include <soap/Registry.h>

namespace zorva::contracts {

namespace {

constinit soap::UnitRegistration units[] = {
    {ws_cep::WS_CEP_unit, false},
    {ws_mde::WS_MDE_unit, false},
};

}  // namespace

void registerDirectoryContracts()
{
    soap::registerOnce(units);
}

void clearDirectoryContracts()
{
    soap::clearRegistrations(units);
}

}  // namespace zorva::contracts
