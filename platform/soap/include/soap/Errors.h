#pragma once

#include <stdexcept>
#include <string>

namespace zorva::soap {

// Every failure of the run time: a malformed or hostile message, a value that does not fit
// its type, a transport failure. The text says what and where.
class SoapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The transport could not deliver the request or get an answer (connection, time-out,
// HTTP status without a SOAP fault).
class TransportError : public SoapError {
public:
    using SoapError::SoapError;
};

// A SOAP Fault answered by the service.
class SoapFault : public SoapError {
public:
    SoapFault(std::string code, std::string text)
        : SoapError(code + ": " + text), m_code(std::move(code)), m_text(std::move(text))
    {}
    const std::string& code() const { return m_code; }
    const std::string& text() const { return m_text; }

private:
    std::string m_code;
    std::string m_text;
};

}  // namespace zorva::soap
