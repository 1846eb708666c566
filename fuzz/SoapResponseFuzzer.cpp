// SOAP responses come from outside services: any bytes read as the response of a contract
// operation give a result or a SoapError, never a crash or another exception.
#include "WSCargas.h"

#include <soap/Envelope.h>
#include <soap/Errors.h>
#include <soap/Json.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

// Input: a byte choosing the operation of the fixture's ICargas, then the response text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const zorva::soap::InterfaceInfo& icargas = *zorva::contracts::wscargas::WSCargas_unit.interfaces[0];
    const zorva::soap::OperationInfo& operation = icargas.operations[data[0] % icargas.operationCount];
    try {
        zorva::soap::Field result = zorva::soap::readResponse(
            icargas, operation, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
        zorva::soap::fieldToJson(result);
    } catch (const zorva::soap::SoapError&) {
    }
    return 0;
}
