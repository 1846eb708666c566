#include "i18n/StandardTexts.h"

#include <array>

namespace zorva::i18n {
namespace {

constexpr int kCount = static_cast<int>(StandardText::Help) + 1;

struct Defaults {
    const char* key;
    const char* text;  // with its accelerator mark
};

constexpr std::array<Defaults, kCount> kDefaults{{
    {"Warning", "Warning"},
    {"Error", "Error"},
    {"Information", "Information"},
    {"Confirm", "Confirm"},
    {"Yes", "&Yes"},
    {"No", "&No"},
    {"OK", "OK"},
    {"Cancel", "Cancel"},
    {"Abort", "&Abort"},
    {"Retry", "&Retry"},
    {"Ignore", "&Ignore"},
    {"All", "&All"},
    {"No to All", "N&o to All"},
    {"Yes to All", "Yes to &All"},
    {"Help", "&Help"},
}};

std::array<QString, kCount> defaultTexts()
{
    std::array<QString, kCount> texts;
    for (int i = 0; i < kCount; ++i)
        texts[i] = QString::fromLatin1(kDefaults[i].text);
    return texts;
}

std::array<QString, kCount>& current()
{
    static std::array<QString, kCount> texts = defaultTexts();
    return texts;
}

}  // namespace

QString standardText(StandardText id)
{
    return current()[static_cast<int>(id)];
}

void setStandardText(StandardText id, const QString& text)
{
    current()[static_cast<int>(id)] = text;
}

void resetStandardTexts()
{
    current() = defaultTexts();
}

QString standardTextKey(StandardText id)
{
    return QString::fromLatin1(kDefaults[static_cast<int>(id)].key);
}

std::optional<StandardText> standardTextFromKey(const QString& key)
{
    for (int i = 0; i < kCount; ++i)
        if (key.compare(QLatin1String(kDefaults[i].key), Qt::CaseInsensitive) == 0)
            return static_cast<StandardText>(i);
    return std::nullopt;
}

}  // namespace zorva::i18n
