// Report archives are files a user may be handed: any content loads or ends in DeviceError,
// without a crash and without memory out of proportion to the file.
#include "report/ArchiveFile.h"
#include "report/DeviceError.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    static const QString fileName = folder.filePath(QStringLiteral("input.raf"));
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    try {
        zorva::report::ArchiveFile::load(fileName);
    } catch (const zorva::report::DeviceError&) {
    }
    return 0;
}
