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

struct HttpOptions {
    // The whole exchange (name lookup, connecting, TLS, request and response) ends within it.
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
    std::size_t maxResponseBytes = 16 * 1024 * 1024;
    // A PEM file of the authorities trusted for https instead of the system's store (for
    // a service whose certificate a private authority signed); empty: the system's store.
    std::string caFile;
    // Redirects are errors unless followed on purpose; followed ones stay on http/https and
    // carry the credentials to the same host only.
    bool followRedirects = false;
};

// HTTP/1.1 and https through libcurl's blocking interface: one connection per request, no
// event loop. Certificates are checked against the trusted authorities and the host name.
// The usual proxy variables (http_proxy, https_proxy, no_proxy, all_proxy) apply. User and
// password in the URL are sent as Basic authorization and never appear in a message.
class HttpTransport : public Transport {
public:
    // Throws TransportError for an address it cannot use (not http:// or https://).
    explicit HttpTransport(const std::string& url, HttpOptions options = {});
    HttpTransport(const std::string& url, std::chrono::milliseconds timeout)
        : HttpTransport(url, HttpOptions{.timeout = timeout})
    {}
    ~HttpTransport() override;

    std::string post(const std::string& soapAction, const std::string& body) override;

private:
    struct Address;
    std::unique_ptr<Address> m_address;
    HttpOptions m_options;
};

}  // namespace zorva::soap
