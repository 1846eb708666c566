// Report archives are files a user may be handed: any content loads or ends in DeviceError,
// without a crash and without memory out of proportion to the file.
#include "report/ArchiveFile.h"
#include "report/DeviceError.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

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

// The body is compressed with a checksum, so bytes changed at random almost never reach the
// body's reader. An archive is mutated inside: header kept, body uncompressed, mutated and
// compressed again. Anything else is mutated as it stands.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QDataStream in(file);
    quint32 magic = 0;
    quint16 version = 0;
    QByteArray compressed;
    in >> magic >> version >> compressed;
    // The declared size comes first; a mutated one may be anything.
    const bool small = compressed.size() >= 4 && qFromBigEndian<quint32>(compressed.constData()) <= maxSize * 64;
    QByteArray body = in.status() == QDataStream::Ok && small ? qUncompress(compressed) : QByteArray();
    if (body.isEmpty() || seed % 8 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);

    const auto bodySize = std::size_t(body.size());
    const std::size_t room = std::max<std::size_t>(bodySize * 2, 64);
    body.resize(qsizetype(room));
    body.resize(qsizetype(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(body.data()), bodySize, room)));
    QByteArray mutated;
    QDataStream out(&mutated, QIODevice::WriteOnly);
    out << magic << version << qCompress(body);
    if (std::size_t(mutated.size()) > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, mutated.constData(), std::size_t(mutated.size()));
    return std::size_t(mutated.size());
}
