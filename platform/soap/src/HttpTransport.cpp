#include "soap/Transport.h"

#include "soap/Errors.h"

#include <QString>
#include <QUrl>

#include <curl/curl.h>

namespace zorva::soap {

struct HttpTransport::Address {
    std::string url;   // without its user information: the credentials go apart
    std::string user;  // empty without credentials
    std::string password;
    std::string shown;  // the address for messages, without its user information
};

namespace {

void initialiseCurl()
{
    // Once per process, before the first handle; a function-local static makes it so.
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using CurlList = std::unique_ptr<curl_slist, CurlDeleter>;

struct Response {
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    std::string body;
    std::string statusLine;  // the last one: interim 1xx answers come before it
};

std::size_t takeBody(char* data, std::size_t, std::size_t count, void* closure)
{
    auto* response = static_cast<Response*>(closure);
    if (response->body.size() + count > response->maxBytes) {
        response->tooLarge = true;
        return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    response->body.append(data, count);
    return count;
}

std::size_t takeHeader(char* data, std::size_t, std::size_t count, void* closure)
{
    const std::string_view line(data, count);
    if (line.starts_with("HTTP/"))
        static_cast<Response*>(closure)->statusLine = line.substr(0, line.find_first_of("\r\n"));
    return count;
}

// The reason phrase of "HTTP/1.1 404 Not Found".
std::string reasonOf(const std::string& statusLine)
{
    const std::size_t code = statusLine.find(' ');
    const std::size_t reason = code == std::string::npos ? code : statusLine.find(' ', code + 1);
    return reason == std::string::npos ? std::string() : statusLine.substr(reason + 1);
}

CurlList requestHeaders(const std::string& soapAction)
{
    CurlList headers;
    for (const std::string& header :
         {std::string("Content-Type: text/xml; charset=utf-8"), "SOAPAction: \"" + soapAction + "\"",
          // The body goes at once, without waiting for "100 Continue".
          std::string("Expect:"), std::string("Connection: close")}) {
        curl_slist* appended = curl_slist_append(headers.get(), header.c_str());
        if (!appended)
            throw std::bad_alloc();
        headers.release();
        headers.reset(appended);
    }
    return headers;
}

}  // namespace

HttpTransport::HttpTransport(const std::string& url, HttpOptions options)
    : m_address(std::make_unique<Address>()), m_options(std::move(options))
{
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    m_address->shown = parsed.toString(QUrl::RemoveUserInfo).toStdString();
    if (!parsed.isValid() || parsed.host().isEmpty())
        throw TransportError("not a usable address: " + m_address->shown);
    if (parsed.scheme() != QLatin1String("http") && parsed.scheme() != QLatin1String("https"))
        throw TransportError(m_address->shown + ": only http:// and https:// addresses are supported");
    m_address->url = parsed.toString(QUrl::RemoveUserInfo | QUrl::FullyEncoded).toStdString();
    m_address->user = parsed.userName(QUrl::FullyDecoded).toStdString();
    m_address->password = parsed.password(QUrl::FullyDecoded).toStdString();
}

HttpTransport::~HttpTransport() = default;

std::string HttpTransport::post(const std::string& soapAction, const std::string& body)
{
    const auto fail = [&](const std::string& what) -> TransportError {
        return TransportError(m_address->shown + ": " + what);
    };
    if (soapAction.find_first_of("\r\n\"") != std::string::npos)
        throw fail("the SOAP action holds a line break or a quote");
    initialiseCurl();
    const CurlHandle curl(curl_easy_init());
    if (!curl)
        throw fail("cannot start an HTTP exchange");
    const CurlList headers = requestHeaders(soapAction);
    Response response;
    response.maxBytes = m_options.maxResponseBytes;
    char error[CURL_ERROR_SIZE] = {};
    CURL* const c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, m_address->url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, m_options.followRedirects ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    if (!m_address->user.empty()) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(c, CURLOPT_USERNAME, m_address->user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, m_address->password.c_str());
    }
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_options.caFile.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, m_options.caFile.c_str());
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(m_options.timeout.count()));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // a library must leave the process's signals alone
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_options.maxResponseBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, takeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &response);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, takeHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &response);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);

    const CURLcode result = curl_easy_perform(c);
    const std::string detail = error[0] ? error : curl_easy_strerror(result);
    switch (result) {
    case CURLE_OK:
        break;
    case CURLE_OPERATION_TIMEDOUT:
        throw fail("no answer within " +
                   QString::number(static_cast<double>(m_options.timeout.count()) / 1000.0, 'g', 4).toStdString() +
                   " s");
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
        if (response.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
            throw fail("response larger than " + std::to_string(m_options.maxResponseBytes) + " bytes");
        throw fail(detail);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        throw fail("cannot connect: " + detail);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        throw fail("secure connection refused: " + detail);
    default:
        throw fail(detail);
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200 && status != 500) {
        std::string what = "HTTP " + std::to_string(status);
        if (const std::string reason = reasonOf(response.statusLine); !reason.empty())
            what += " " + reason;
        if (status >= 300 && status < 400 && !m_options.followRedirects)
            what += " (redirects are not followed)";
        throw fail(what);
    }
    return std::move(response.body);
}

}  // namespace zorva::soap
