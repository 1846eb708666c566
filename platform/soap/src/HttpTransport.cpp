#include "soap/Transport.h"

#include "soap/Errors.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QUrl>

namespace zorva::soap {

struct HttpTransport::Address {
    QString host;
    quint16 port = 80;
    QByteArray target;         // path and query
    QByteArray authorization;  // "Basic …", empty without credentials
    std::string shown;         // the address without its user information, for messages
};

namespace {

struct Response {
    int status = 0;
    QByteArray reason;
    QByteArray body;
};

class Exchange {
public:
    Exchange(QTcpSocket& socket, std::chrono::milliseconds timeout, std::size_t maxBytes, const std::string& shown)
        : m_socket(socket), m_timeout(timeout.count()), m_maxBytes(maxBytes), m_shown(shown)
    {
        m_clock.start();
    }

    int remaining() const
    {
        const qint64 left = m_timeout - m_clock.elapsed();
        return left > 0 ? static_cast<int>(left) : 0;
    }

    [[noreturn]] void fail(const std::string& what) const { throw TransportError(m_shown + ": " + what); }

    [[noreturn]] void timedOut() const
    {
        fail("no answer within " + QString::number(m_timeout / 1000.0, 'g', 4).toStdString() + " s");
    }

    // More bytes into the buffer; false at the end of the stream.
    bool fill()
    {
        if (m_socket.bytesAvailable() == 0) {
            if (m_socket.state() != QAbstractSocket::ConnectedState)
                return false;
            if (!m_socket.waitForReadyRead(remaining())) {
                if (m_socket.error() == QAbstractSocket::RemoteHostClosedError ||
                    m_socket.state() != QAbstractSocket::ConnectedState)
                    return m_socket.bytesAvailable() > 0;
                if (remaining() == 0 || m_socket.error() == QAbstractSocket::SocketTimeoutError)
                    timedOut();
                fail(m_socket.errorString().toStdString());
            }
        }
        m_buffer += m_socket.readAll();
        if (static_cast<std::size_t>(m_buffer.size()) > m_maxBytes + 64 * 1024)
            fail("response larger than " + std::to_string(m_maxBytes) + " bytes");
        return true;
    }

    QByteArray line()
    {
        for (;;) {
            if (const qsizetype at = m_buffer.indexOf("\r\n"); at >= 0) {
                QByteArray result = m_buffer.left(at);
                m_buffer.remove(0, at + 2);
                return result;
            }
            if (m_buffer.size() > 64 * 1024)
                fail("response header line too long");
            if (!fill())
                fail("connection closed in the middle of the response");
        }
    }

    QByteArray bytes(qint64 count)
    {
        while (m_buffer.size() < count)
            if (!fill())
                fail("connection closed in the middle of the response body");
        QByteArray result = m_buffer.left(count);
        m_buffer.remove(0, count);
        return result;
    }

    QByteArray untilClosed()
    {
        while (fill()) {
        }
        return std::exchange(m_buffer, {});
    }

    void checkSize(qint64 size) const
    {
        if (size < 0 || static_cast<std::size_t>(size) > m_maxBytes)
            fail("response larger than " + std::to_string(m_maxBytes) + " bytes");
    }

private:
    QTcpSocket& m_socket;
    qint64 m_timeout;
    std::size_t m_maxBytes;
    std::string m_shown;
    QElapsedTimer m_clock;
    QByteArray m_buffer;
};

Response readResponse(Exchange& exchange)
{
    Response response;
    const QByteArray statusLine = exchange.line();
    const QList<QByteArray> parts = statusLine.split(' ');
    bool numeric = false;
    if (parts.size() < 2 || !parts[0].startsWith("HTTP/1.") || (response.status = parts[1].toInt(&numeric), !numeric))
        exchange.fail("not an HTTP response");
    response.reason = statusLine.mid(parts[0].size() + parts[1].size() + 2);
    qint64 contentLength = -1;
    bool chunked = false;
    for (QByteArray header = exchange.line(); !header.isEmpty(); header = exchange.line()) {
        const qsizetype colon = header.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = header.left(colon).trimmed().toLower();
        const QByteArray value = header.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            contentLength = value.toLongLong(&ok);
            if (!ok)
                exchange.fail("invalid Content-Length");
            exchange.checkSize(contentLength);
        } else if (name == "transfer-encoding") {
            chunked = value.toLower().contains("chunked");
        }
    }
    if (chunked) {
        for (;;) {
            bool ok = false;
            const qint64 size = exchange.line().split(';').first().trimmed().toLongLong(&ok, 16);
            if (!ok)
                exchange.fail("invalid chunk size");
            exchange.checkSize(response.body.size() + size);
            if (size == 0)
                break;
            response.body += exchange.bytes(size);
            exchange.line();
        }
    } else if (contentLength >= 0) {
        response.body = exchange.bytes(contentLength);
    } else {
        response.body = exchange.untilClosed();
        exchange.checkSize(response.body.size());
    }
    return response;
}

}  // namespace

HttpTransport::HttpTransport(const std::string& url, std::chrono::milliseconds timeout, std::size_t maxResponseBytes)
    : m_address(std::make_unique<Address>()), m_timeout(timeout), m_maxResponseBytes(maxResponseBytes)
{
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    m_address->shown = parsed.toString(QUrl::RemoveUserInfo).toStdString();
    if (!parsed.isValid() || parsed.host().isEmpty())
        throw TransportError("not a usable address: " + m_address->shown);
    if (parsed.scheme() != QLatin1String("http"))
        throw TransportError(m_address->shown + ": only http:// addresses are supported");
    m_address->host = parsed.host();
    m_address->port = static_cast<quint16>(parsed.port(80));
    m_address->target = parsed.path(QUrl::FullyEncoded).toUtf8();
    if (m_address->target.isEmpty())
        m_address->target = "/";
    if (parsed.hasQuery())
        m_address->target += "?" + parsed.query(QUrl::FullyEncoded).toUtf8();
    if (!parsed.userName().isEmpty())
        m_address->authorization =
            "Basic " +
            (parsed.userName(QUrl::FullyDecoded) + ":" + parsed.password(QUrl::FullyDecoded)).toUtf8().toBase64();
}

HttpTransport::~HttpTransport() = default;

std::string HttpTransport::post(const std::string& soapAction, const std::string& body)
{
    QTcpSocket socket;
    Exchange exchange(socket, m_timeout, m_maxResponseBytes, m_address->shown);
    socket.connectToHost(m_address->host, m_address->port);
    if (!socket.waitForConnected(exchange.remaining())) {
        if (exchange.remaining() == 0)
            exchange.timedOut();
        exchange.fail("cannot connect: " + socket.errorString().toStdString());
    }
    QByteArray request = "POST " + m_address->target + " HTTP/1.1\r\n";
    request += "Host: " + m_address->host.toUtf8() + ":" + QByteArray::number(m_address->port) + "\r\n";
    request += "Content-Type: text/xml; charset=utf-8\r\n";
    request += "SOAPAction: \"" + QByteArray::fromStdString(soapAction) + "\"\r\n";
    if (!m_address->authorization.isEmpty())
        request += "Authorization: " + m_address->authorization + "\r\n";
    request += "Content-Length: " + QByteArray::number(static_cast<qint64>(body.size())) + "\r\n";
    request += "Connection: close\r\n\r\n";
    request += QByteArray::fromStdString(body);
    socket.write(request);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(exchange.remaining())) {
            if (exchange.remaining() == 0)
                exchange.timedOut();
            exchange.fail("cannot send the request: " + socket.errorString().toStdString());
        }
    const Response response = readResponse(exchange);
    if (response.status != 200 && response.status != 500)
        exchange.fail("HTTP " + std::to_string(response.status) + " " + response.reason.toStdString());
    return response.body.toStdString();
}

}  // namespace zorva::soap
