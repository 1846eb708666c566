#include "ProgramRun.h"

#include <QProcess>

#include <stdexcept>

namespace zorva::host {

ProgramRun runProgram(const QString& program, const QStringList& args)
{
    const QString binaries = qEnvironmentVariable("ZORVA_BINARY_DIR");
    if (binaries.isEmpty())
        throw std::runtime_error("ZORVA_BINARY_DIR is not set: run the test through ctest");
    QProcess process;
    process.start(binaries + QStringLiteral("/bin/") + program, args);
    ProgramRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        run.err = program + QStringLiteral(" did not finish: ") + process.errorString();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

}  // namespace zorva::host
