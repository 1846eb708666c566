#pragma once

// Carrying a request to a service and its answer back.

#include <chrono>
#include <memory>
#include <string>

namespace zorva::soap {

class Transport {
public:
    virtual ~Transport() = default;
    // The response body of a request. Throws TransportError when there is none; a response
    // with HTTP status 500 is returned, since it carries the SOAP Fault.
    virtual std::string post(const std::string& soapAction, const std::string& body) = 0;
};

// HTTP/1.1 over a blocking Qt socket: no thread, no event loop. One connection per request
// ("Connection: close"). User and password in the URL are sent as Basic authorization and
// never appear in a message. Only http:// addresses.
class HttpTransport : public Transport {
public:
    // Throws TransportError for an address it cannot use.
    explicit HttpTransport(const std::string& url, std::chrono::milliseconds timeout = std::chrono::seconds(30),
                           std::size_t maxResponseBytes = 16 * 1024 * 1024);
    ~HttpTransport() override;

    // The whole exchange, connecting included, ends within the time-out.
    std::string post(const std::string& soapAction, const std::string& body) override;

private:
    struct Address;
    std::unique_ptr<Address> m_address;
    std::chrono::milliseconds m_timeout;
    std::size_t m_maxResponseBytes;
};

}  // namespace zorva::soap
