#include "CupsServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace zorva::report::testing {

namespace {

const char* const kBackend = "/usr/lib/cups/backend/cups-pdf";
const char* const kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) == text.toUtf8().size();
}

int freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

}  // namespace

CupsServer::CupsServer()
{
    if (!start() && m_daemon) {
        m_daemon->kill();
        m_daemon->waitForFinished(5000);
    }
}

CupsServer::~CupsServer()
{
    if (m_daemon && m_daemon->state() != QProcess::NotRunning) {
        m_daemon->terminate();
        if (!m_daemon->waitForFinished(5000)) {
            m_daemon->kill();
            m_daemon->waitForFinished(5000);
        }
    }
    if (!m_queueConfig.isEmpty())
        QFile::remove(m_queueConfig);
}

bool CupsServer::start()
{
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
    const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"));
    if (cupsd.isEmpty() || lpadmin.isEmpty()) {
        m_unavailable = QStringLiteral("cupsd or lpadmin is not installed (Debian package cups)");
        return false;
    }
    if (!QFileInfo::exists(QString::fromLatin1(kBackend)) || !QFileInfo::exists(QString::fromLatin1(kPpd))) {
        m_unavailable = QStringLiteral("the cups-pdf queue is not installed (Debian package printer-driver-cups-pdf)");
        return false;
    }
    if (geteuid() != 0) {
        m_unavailable = QStringLiteral("cupsd runs the cups-pdf backend (mode 0700) only when started as root");
        return false;
    }
    const QString root = m_root.path();
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    for (const char* folder : {"spool", "cache", "state", "tmp", "log", "out", "pdfspool"})
        QDir(root).mkpath(QString::fromLatin1(folder));
    // The filters run as the server's unprivileged user and keep their files here.
    ::chmod(QFile::encodeName(root + QStringLiteral("/tmp")).constData(), 01777);

    // cups-pdf reads a queue's own settings from /etc/cups, named after its device URI.
    m_queue = QStringLiteral("zorva-test-%1").arg(QCoreApplication::applicationPid());
    m_queueConfig = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(m_queue);
    if (!writeFile(m_queueConfig,
                   QStringLiteral("Out %1/out\nAnonDirName %1/out\nSpool %1/pdfspool\nLabel 0\n").arg(root))) {
        m_unavailable = QStringLiteral("cannot write %1, where cups-pdf reads a queue's settings").arg(m_queueConfig);
        m_queueConfig.clear();
        return false;
    }

    const int port = freePort();
    m_address = QStringLiteral("127.0.0.1:%1").arg(port);
    const QString config = root + QStringLiteral("/cupsd.conf");
    const QString files = root + QStringLiteral("/cups-files.conf");
    const bool written =
        writeFile(config, QStringLiteral("Listen %1\nLogLevel info\nWebInterface No\nBrowsing No\n"
                                         "PageLogFormat %j|%{job-name}|%{copies}|%P\n"
                                         "<Location />\n  Order allow,deny\n  Allow 127.0.0.1\n</Location>\n"
                                         "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                         "</Policy>\n")
                              .arg(m_address)) &&
        writeFile(files, QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                        "TempDir %1/tmp\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                        "PageLog %1/log/page_log\nFileDevice No\n")
                             .arg(root));
    if (!written) {
        m_unavailable = QStringLiteral("cannot write the server's settings in %1").arg(root);
        return false;
    }

    m_daemon = std::make_unique<QProcess>();
    m_daemon->setProcessChannelMode(QProcess::MergedChannels);
    m_daemon->start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), config, QStringLiteral("-s"), files});
    QElapsedTimer waited;
    waited.start();
    bool listening = false;
    while (!listening && waited.elapsed() < 10000 && m_daemon->state() != QProcess::NotRunning) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        listening = probe.waitForConnected(200);
        if (!listening)
            QThread::msleep(100);
    }
    if (!listening) {
        QFile log(root + QStringLiteral("/log/error_log"));
        log.open(QIODevice::ReadOnly);
        m_unavailable = QStringLiteral("cupsd did not start: %1 %2")
                            .arg(QString::fromLocal8Bit(m_daemon->readAll()), QString::fromLocal8Bit(log.readAll()))
                            .trimmed();
        return false;
    }
    // Every CUPS client of this process (Qt's print support) asks this server.
    qputenv("CUPS_SERVER", m_address.toLatin1());
    if (!run(lpadmin, {QStringLiteral("-h"), m_address, QStringLiteral("-p"), m_queue, QStringLiteral("-v"),
                       QStringLiteral("cups-pdf:/") + m_queue, QStringLiteral("-P"), QString::fromLatin1(kPpd),
                       QStringLiteral("-E"), QStringLiteral("-o"),
                       // Poppler's cairo keeps the texts' Unicode through PostScript (Ghostscript loses it).
                       QStringLiteral("pdftops-renderer-default=pdftocairo")}) ||
        !run(lpadmin, {QStringLiteral("-h"), m_address, QStringLiteral("-d"), m_queue}))
        return false;
    return true;
}

bool CupsServer::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_unavailable = QStringLiteral("%1 %2 failed: %3")
                            .arg(program, arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

QString CupsServer::waitForOutput(int seconds) const
{
    QElapsedTimer waited;
    waited.start();
    const QDir out(m_root.path() + QStringLiteral("/out"));
    while (waited.elapsed() < seconds * 1000) {
        // The page log's line comes once the job is done, and its file with it.
        const QStringList files = out.entryList({QStringLiteral("*.pdf")}, QDir::Files);
        if (!files.isEmpty() && !pageLog().isEmpty())
            return out.filePath(files.first());
        QThread::msleep(100);
    }
    return {};
}

QString CupsServer::pageLog() const
{
    QFile log(m_root.path() + QStringLiteral("/log/page_log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

}  // namespace zorva::report::testing
