#pragma once

#include "soap/Metadata.h"

#include <string>

namespace zorva::soap {

// A WSDL 1.1 document (SOAP 1.1 over HTTP) for one interface, with an XML schema per
// namespace for every type its operations use. Document style: wrapper elements, literal.
// Remote-procedure style: one message part per parameter, soap:body use="encoded" for an
// encoded interface, its arrays as restrictions of soapenc:Array.
// Members are optional (minOccurs 0) except always-written ones; a type whose members are
// unknown takes any content.
std::string writeWsdl(const InterfaceInfo& interface, const std::string& endpoint);

}  // namespace zorva::soap
