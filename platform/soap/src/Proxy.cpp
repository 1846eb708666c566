#include "soap/Proxy.h"

#include "soap/Errors.h"
#include "soap/Registry.h"

namespace zorva::soap {

Proxy::Proxy(const InterfaceInfo& interface, std::unique_ptr<Transport> transport, ReadLimits limits)
    : m_interface(&interface), m_transport(std::move(transport)), m_limits(limits)
{}

Proxy Proxy::forRegistered(std::string_view interfaceName, std::unique_ptr<Transport> transport)
{
    const InterfaceInfo* interface = InvokableRegistry::find(interfaceName);
    if (!interface)
        throw SoapError("no interface " + std::string(interfaceName) + " is registered");
    return Proxy(*interface, std::move(transport));
}

Arguments Proxy::arguments(std::string_view operation) const
{
    const OperationInfo* found = findOperation(*m_interface, operation);
    if (!found)
        throw SoapError("interface " + std::string(m_interface->name) + " has no operation " + std::string(operation));
    return Arguments(*found);
}

Field Proxy::call(Arguments& arguments)
{
    const OperationInfo& operation = arguments.operation();
    const std::string request = writeRequest(*m_interface, arguments);
    const std::string response = m_transport->post(soapAction(*m_interface, operation), request);
    return readResponse(*m_interface, operation, response, m_limits, &arguments);
}

}  // namespace zorva::soap
