#pragma once

#include <core/SafeOutputFile.h>

#include "report/DeviceError.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace zorva::report {

// What a device tells the user when it cannot write its file: the file, then the reason.
inline QString writeError(const QString& fileName, const QString& reason)
{
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

// The devices' files go through the one safe way to write a file; its failures become the
// device's message.
inline core::SafeOutputFile openOutputFile(const QString& fileName)
{
    try {
        return core::SafeOutputFile(QFile::encodeName(fileName).toStdString());
    } catch (const core::OutputFileError& error) {
        throw DeviceError(writeError(fileName, QString::fromStdString(error.reason())));
    }
}

inline void commitOutputFile(core::SafeOutputFile& file, const QString& fileName)
{
    try {
        file.commit();
    } catch (const core::OutputFileError& error) {
        throw DeviceError(writeError(fileName, QString::fromStdString(error.reason())));
    }
}

}  // namespace zorva::report
