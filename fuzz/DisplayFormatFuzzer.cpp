// Display formats come from report layouts and user settings: any pattern with any number
// or date gives text, never a crash.
#include "db/DisplayFormat.h"
#include "db/FormatSettings.h"

#include <QLocale>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

const zorva::db::FormatSettings& settings()
{
    static const zorva::db::FormatSettings brazil =
        zorva::db::FormatSettings::fromLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return brazil;
}

}  // namespace

// Input: a byte choosing the function, the value's 8 bytes as stored in memory, then the
// pattern as UTF-8 (a plain layout, so that seeds are easy to write).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 + sizeof(double))
        return 0;
    double value = 0;
    std::memcpy(&value, data + 1, sizeof value);
    const auto* text = reinterpret_cast<const char*>(data + 1 + sizeof value);
    const QString pattern = QString::fromUtf8(text, qsizetype(size - 1 - sizeof value));
    switch (data[0] % 3) {
    case 0:
        zorva::db::FormatFloat(pattern, value, settings());
        break;
    case 1:
        zorva::db::FormatDateTime(pattern, value, settings());
        break;
    default:
        zorva::db::FormatGeneral(value, settings());
        break;
    }
    return 0;
}
