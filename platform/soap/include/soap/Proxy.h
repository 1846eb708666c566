#pragma once

// Calls the operations of one registered interface by name over a transport.

#include "soap/Envelope.h"
#include "soap/Field.h"
#include "soap/Transport.h"

#include <memory>
#include <string_view>

namespace zorva::soap {

class Proxy {
public:
    Proxy(const InterfaceInfo& interface, std::unique_ptr<Transport> transport, ReadLimits limits = {});
    // The interface registered under that name; throws SoapError when there is none.
    static Proxy forRegistered(std::string_view interfaceName, std::unique_ptr<Transport> transport);

    const InterfaceInfo& interface() const { return *m_interface; }
    // Empty arguments of an operation; throws SoapError when the interface has no such one.
    Arguments arguments(std::string_view operation) const;
    // Sends the request with the operation's SOAP action and reads the result.
    // Throws SoapFault, TransportError or SoapError.
    Field call(Arguments& arguments);

private:
    const InterfaceInfo* m_interface;
    std::unique_ptr<Transport> m_transport;
    ReadLimits m_limits;
};

}  // namespace zorva::soap
