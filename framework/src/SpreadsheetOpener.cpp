#include "framework/SpreadsheetOpener.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace zorva::framework {

namespace {

constexpr int kQueryTimeoutMs = 10000;

// The desktop file of the default application for `mimeType`; empty when none is set.
QString defaultApplicationFor(const QString& mimeType)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return {};
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(kQueryTimeoutMs) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0) {
        query.kill();
        return {};
    }
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

bool startDetached(const QString& programName, QStringList arguments, const QString& file)
{
    const QString program = QStandardPaths::findExecutable(programName);
    if (program.isEmpty())
        return false;
    arguments << QFileInfo(file).absoluteFilePath();
    return QProcess::startDetached(program, arguments);
}

}  // namespace

bool openWithDesktopHandler(const QString& file)
{
    if (defaultApplicationFor(QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"))
            .isEmpty())
        return false;
    return startDetached(QStringLiteral("xdg-open"), {}, file);
}

bool openWithOfficeSuite(const QString& file)
{
    return startDetached(QStringLiteral("soffice"), {QStringLiteral("--calc")}, file);
}

}  // namespace zorva::framework
