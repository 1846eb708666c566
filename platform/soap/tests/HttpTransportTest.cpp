// The HTTP transport against small servers on 127.0.0.1 and ::1: one that answers with
// canned bytes (on a thread of the test), one that accepts and never answers, and a closed
// port. https is proved in the transport wire test, against a server with a certificate.

#include <soap/Errors.h>
#include <soap/Transport.h>

#include <QTcpServer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

using zorva::soap::HttpTransport;
using zorva::soap::TransportError;

// Accepts one connection, reads the request and answers `reply`.
class CannedServer {
public:
    explicit CannedServer(std::string reply, bool ipv6 = false) : m_reply(std::move(reply)), m_ipv6(ipv6)
    {
        m_listener = socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        sockaddr_in6 address6{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address6.sin6_family = AF_INET6;
        address6.sin6_addr = in6addr_loopback;
        sockaddr* bound = ipv6 ? reinterpret_cast<sockaddr*>(&address6) : reinterpret_cast<sockaddr*>(&address);
        socklen_t length = ipv6 ? sizeof address6 : sizeof address;
        bind(m_listener, bound, length);
        listen(m_listener, 1);
        getsockname(m_listener, bound, &length);
        m_port = ntohs(ipv6 ? address6.sin6_port : address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~CannedServer()
    {
        m_thread.join();
        close(m_listener);
    }
    std::string url(const std::string& userInfo = {}) const
    {
        return "http://" + userInfo + (m_ipv6 ? "[::1]:" : "127.0.0.1:") + std::to_string(m_port) + "/svc";
    }
    const std::string& request() const { return m_request; }

private:
    void serve()
    {
        const int connection = accept(m_listener, nullptr, nullptr);
        char buffer[4096];
        while (m_request.find("</soap>") == std::string::npos) {
            const ssize_t n = read(connection, buffer, sizeof buffer);
            if (n <= 0)
                break;
            m_request.append(buffer, static_cast<std::size_t>(n));
        }
        write(connection, m_reply.data(), m_reply.size());
        close(connection);
    }

    std::string m_reply;
    bool m_ipv6;
    std::string m_request;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};

TEST(HttpTransport, ReadsBodiesByLengthByChunksAndUntilClose)
{
    struct Case {
        const char* name;
        const char* reply;
    } cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\n<a>b</a"},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n<a>\r\n4\r\nb</a\r\n0\r\n\r\n"},
        {"until close", "HTTP/1.0 200 OK\r\n\r\n<a>b</a"},
        {"fault status", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 7\r\n\r\n<a>b</a"},
        {"interim answers first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\r\n\r\n"
                                  "HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\n<a>b</a"},
    };
    for (const Case& c : cases) {
        CannedServer server(c.reply);
        HttpTransport transport(server.url(), std::chrono::seconds(5));
        EXPECT_EQ(transport.post("urn:action", "<soap></soap>"), "<a>b</a") << c.name;
        EXPECT_NE(server.request().find("SOAPAction: \"urn:action\""), std::string::npos) << c.name;
    }
}

TEST(HttpTransport, AnIpv6HostIsBracketedInTheHostHeader)
{
    CannedServer server("HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\n<a>b</a", true);
    EXPECT_EQ(HttpTransport(server.url(), std::chrono::seconds(5)).post("a", "<soap></soap>"), "<a>b</a");
    EXPECT_NE(server.request().find("Host: [::1]:"), std::string::npos) << server.request();
}

TEST(HttpTransport, RedirectsAndOversizedAnswersAreErrors)
{
    struct Case {
        const char* reply;
        const char* error;
    } cases[] = {
        {"HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/x\r\nContent-Length: 0\r\n\r\n",
         "HTTP 302 Found (redirects are not followed)"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n", "response larger than 10 bytes"},
        {"HTTP/1.1 200 OK\r\n\r\n<a>bbbbbbbbbbbbb</a>", "response larger than 10 bytes"},
    };
    for (const Case& c : cases) {
        CannedServer server(c.reply);
        try {
            HttpTransport(server.url(), {.timeout = std::chrono::seconds(5), .maxResponseBytes = 10})
                .post("a", "<soap></soap>");
            ADD_FAILURE() << c.error << ": accepted";
        } catch (const TransportError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST(HttpTransport, CredentialsGoInTheHeaderAndNeverIntoAMessage)
{
    CannedServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    HttpTransport transport(server.url("ana:s3cr%40t@"), std::chrono::seconds(5));
    try {
        transport.post("a", "<soap></soap>");
        FAIL() << "a 404 is an error";
    } catch (const TransportError& e) {
        EXPECT_NE(std::string(e.what()).find("HTTP 404"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("s3cr"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("ana"), std::string::npos) << e.what();
    }
    EXPECT_NE(server.request().find("Authorization: Basic YW5hOnMzY3JAdA=="), std::string::npos);  // ana:s3cr@t
}

TEST(HttpTransport, AServerThatNeverAnswersEndsInOneErrorWithinTheTimeOut)
{
    QTcpServer silent;  // the kernel accepts the connection; nobody ever reads or writes
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    HttpTransport transport("http://127.0.0.1:" + std::to_string(silent.serverPort()) + "/",
                            std::chrono::milliseconds(400));
    const auto start = std::chrono::steady_clock::now();
    try {
        transport.post("a", "<soap></soap>");
        FAIL() << "no answer is an error";
    } catch (const TransportError& e) {
        EXPECT_NE(std::string(e.what()).find("no answer within 0.4 s"), std::string::npos) << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
}

TEST(HttpTransport, AClosedPortAndUnusableAddressesAreClearErrors)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const auto port = closed.serverPort();
    closed.close();
    EXPECT_THROW(
        HttpTransport("http://127.0.0.1:" + std::to_string(port) + "/", std::chrono::seconds(2)).post("a", "b"),
        TransportError);
    EXPECT_THROW(HttpTransport("ftp://127.0.0.1/"), TransportError);
    EXPECT_THROW(HttpTransport("not a url"), TransportError);
}

}  // namespace
