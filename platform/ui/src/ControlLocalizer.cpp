#include "ui/ControlLocalizer.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <stdexcept>

namespace zorva::ui {
namespace {
ControlLocalizer* g_current = nullptr;
}

ControlLocalizer::ControlLocalizer(QObject* parent) : QObject(parent) {}

ControlLocalizer::~ControlLocalizer()
{
    if (g_current == this)
        g_current = nullptr;
}

void ControlLocalizer::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + fileName.toStdString() + ": " + file.errorString().toStdString());
    std::vector<Language> languages;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            languages.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0 || languages.empty())
            continue;
        languages.back().texts[line.left(eq).trimmed()] = line.mid(eq + 1);
    }
    m_languages = std::move(languages);
    setLanguageIndex(m_index);
}

QStringList ControlLocalizer::languages() const
{
    QStringList names;
    for (const Language& l : m_languages)
        names << l.name;
    return names;
}

void ControlLocalizer::setLanguageIndex(int index)
{
    const int last = std::max(0, static_cast<int>(m_languages.size()) - 1);
    m_index = std::clamp(index, 0, last);
}

void ControlLocalizer::setActive(bool active)
{
    m_active = active;
    if (active)
        g_current = this;
    else if (g_current == this)
        g_current = nullptr;
}

QString ControlLocalizer::text(const QString& id, const QString& builtIn) const
{
    if (!m_active || m_languages.empty())
        return builtIn;
    const auto& texts = m_languages[static_cast<size_t>(m_index)].texts;
    const auto it = texts.find(id);
    return it == texts.end() ? builtIn : it->second;
}

ControlLocalizer* ControlLocalizer::current()
{
    return g_current;
}

QString localizedControlText(const QString& id, const QString& builtIn)
{
    return g_current ? g_current->text(id, builtIn) : builtIn;
}

}  // namespace zorva::ui
