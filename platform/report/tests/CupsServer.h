#pragma once

// A CUPS server of the test's own on 127.0.0.1, with one cups-pdf queue as its default
// printer, for printing through the system's real print path (Qt's CUPS support). The
// queue writes each job as a PDF file into a folder of the test's own.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace zorva::report::testing {

class CupsServer {
public:
    // Starts cupsd and adds the queue; on failure `unavailable()` says why (the test skips).
    CupsServer();
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    const QString& unavailable() const { return m_unavailable; }
    const QString& queue() const { return m_queue; }
    // "127.0.0.1:PORT", for CUPS_SERVER.
    const QString& address() const { return m_address; }

    // The PDF file the queue wrote for a job, once it is there (waits up to `seconds`);
    // empty when none came.
    QString waitForOutput(int seconds) const;
    // The server's page log: one line "job|job-name|copies|pages" per job printed.
    QString pageLog() const;

private:
    bool start();
    bool run(const QString& program, const QStringList& arguments);

    QTemporaryDir m_root;
    QString m_queue;
    QString m_address;
    QString m_queueConfig;  // the cups-pdf settings of the queue (in /etc/cups, where it reads them)
    std::unique_ptr<QProcess> m_daemon;
    QString m_unavailable;
};

}  // namespace zorva::report::testing
