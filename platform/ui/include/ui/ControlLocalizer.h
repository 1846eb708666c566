#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace zorva::ui {

// Translations of the controls' built-in texts (date edit buttons, grid menus, ...).
// The file is an INI text: every section is one language, in file order (index 0 first),
// named after it; each key is a built-in text's identifier and its value the translation:
//
//   [Português]
//   DateEditToday=Hoje
//   [Español]
//   DateEditToday=Hoy
//
// While active, the controls ask the current localizer for their texts.
class ControlLocalizer : public QObject {
public:
    explicit ControlLocalizer(QObject* parent = nullptr);
    ~ControlLocalizer() override;

    // Reads the file (read-only, leaving it open to others). Lines that are neither a
    // section, a comment (";" or "#") nor "key=value" are skipped. Throws
    // std::runtime_error when the file cannot be read.
    void LoadFromFile(const QString& fileName);
    QStringList languages() const;

    // Indexes count from 0 and are clamped to the languages present.
    void setLanguageIndex(int index);
    int languageIndex() const { return m_index; }

    // Activating makes this the localizer the controls ask; deactivating restores built-ins.
    void setActive(bool active);
    bool active() const { return m_active; }

    // The translation of `id` in the selected language, or `builtIn` when inactive or missing.
    QString text(const QString& id, const QString& builtIn) const;

    // The active localizer, if any.
    static ControlLocalizer* current();

private:
    struct Language {
        QString name;
        std::map<QString, QString> texts;
    };
    std::vector<Language> m_languages;
    int m_index = 0;
    bool m_active = false;
};

// A built-in text of a control, translated when a localizer is active.
QString localizedControlText(const QString& id, const QString& builtIn);

}  // namespace zorva::ui
