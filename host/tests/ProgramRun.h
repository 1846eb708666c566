#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zorva::host {

// One run of a program built beside the tests (bin/ of the build tree), with what it printed.
struct ProgramRun {
    int exitCode = -1;  // -1 when it did not finish normally (err says why)
    QString out, err;
};

ProgramRun runProgram(const QString& program, const QStringList& args);

// Programs started together and running at the same time (desks), each with what it printed.
struct ProgramCall {
    QString program;
    QStringList args;
};
std::vector<ProgramRun> runProgramsAtOnce(const std::vector<ProgramCall>& calls);

}  // namespace zorva::host
