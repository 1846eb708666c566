#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zorva::db {

// The text of a statement held as a list of lines, as windows build and edit it line by
// line (markers, filter and ordering lines). Every change is reported to the owner, which
// closes its query and reads the parameters again.
class SqlLines {
public:
    SqlLines() = default;
    // The owner's reaction to a change; set once by the query that holds the lines.
    explicit SqlLines(std::function<void()> onChange) : m_onChange(std::move(onChange)) {}

    int Count() const { return static_cast<int>(m_lines.size()); }
    const QString& Strings(int index) const;  // throws DatabaseError outside 0..Count()-1
    const QString& operator[](int index) const { return Strings(index); }
    const QStringList& Lines() const { return m_lines; }

    void Add(const QString& line);
    void Insert(int index, const QString& line);  // 0..Count()
    void Delete(int index);
    void Clear();
    void SetStrings(int index, const QString& line);
    void SetLines(const QStringList& lines);
    int IndexOf(const QString& line) const { return static_cast<int>(m_lines.indexOf(line)); }

    // The lines joined by "\n"; setting it splits at every line break (CR, LF or CR LF).
    QString Text() const { return m_lines.join(QLatin1Char('\n')); }
    void SetText(const QString& text);

private:
    void checkIndex(int index, int last) const;
    void changed();

    QStringList m_lines;
    std::function<void()> m_onChange;
};

}  // namespace zorva::db
