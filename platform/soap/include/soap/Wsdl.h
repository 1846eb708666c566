#pragma once

#include "soap/Metadata.h"

#include <string>

namespace zorva::soap {

// A WSDL 1.1 document (document/literal, SOAP 1.1 over HTTP) for one interface, with an
// XML schema per namespace for the wrapper elements and every type its operations use.
// Members are optional (minOccurs 0) except always-written ones; a type whose members are
// unknown takes any content.
std::string writeWsdl(const InterfaceInfo& interface, const std::string& endpoint);

} // namespace zorva::soap
