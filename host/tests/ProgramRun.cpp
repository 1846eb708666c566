#include "ProgramRun.h"

#include <QProcess>

#include <memory>
#include <stdexcept>

namespace zorva::host {

ProgramRun runProgram(const QString& program, const QStringList& args)
{
    return runProgramsAtOnce({{program, args}}).front();
}

std::vector<ProgramRun> runProgramsAtOnce(const std::vector<ProgramCall>& calls)
{
    const QString binaries = qEnvironmentVariable("ZORVA_BINARY_DIR");
    if (binaries.isEmpty())
        throw std::runtime_error("ZORVA_BINARY_DIR is not set: run the test through ctest");
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const ProgramCall& call : calls) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(binaries + QStringLiteral("/bin/") + call.program, call.args);
    }
    std::vector<ProgramRun> runs(calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        QProcess& process = *processes[i];
        ProgramRun& run = runs[i];
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
            process.kill();
            process.waitForFinished();
            run.err = calls[i].program + QStringLiteral(" did not finish: ") + process.errorString();
            continue;
        }
        run.exitCode = process.exitCode();
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
    }
    return runs;
}

}  // namespace zorva::host
