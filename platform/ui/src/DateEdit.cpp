/*
 * Edits a date in a line edit with a fixed dd/MM/yyyy input mask, keeping a committed value in
 * m_value apart from what is typed. Typing is parsed and committed only on Return, Enter or focus
 * loss; a bad entry then redisplays the committed value. Until then date() and value() prefer a
 * complete typed date to the committed one. setDate checks the year range, always redisplays, and
 * emits valueChanged only when the committed value really changes.
 */
#include "ui/DateEdit.h"

#include <QKeyEvent>

#include <cmath>
#include <stdexcept>

namespace zorva::ui {
namespace {

// A function, not a namespace-scope QString: the module's load sequence may use the
// field before dynamic initialisers have run.
QString shownFormat()
{
    return QStringLiteral("dd/MM/yyyy");
}

}  // namespace

DateEdit::DateEdit(QWidget* parent, const QString& name) : QLineEdit(parent)
{
    setObjectName(name);
    setInputMask(QStringLiteral("99/99/9999;_"));
}

// Three outcomes: a null QDate when no digit is typed, nullopt for incomplete or impossible input,
// else the date. For example, "12/03/20__" leaves 6 digits and gives nullopt, and "31/02/2020"
// fails fromString and gives nullopt.
std::optional<QDate> DateEdit::parsed() const
{
    const QString shown = displayText();  // "dd/mm/yyyy" with '_' for blanks
    QString digits;
    for (const QChar c : shown)
        if (c.isDigit())
            digits.append(c);
    if (digits.isEmpty())
        return QDate();
    if (digits.size() != 8)
        return std::nullopt;
    const QDate date = QDate::fromString(digits, QStringLiteral("ddMMyyyy"));
    if (!date.isValid() || date.year() < 1)
        return std::nullopt;
    return date;
}

std::optional<double> DateEdit::value() const
{
    const QDate shown = date();
    if (!shown.isValid())
        return std::nullopt;
    return dayNumber(shown);
}

QDate DateEdit::date() const
{
    const std::optional<QDate> typed = parsed();
    // Incomplete typing falls back to the committed value, but a blank field counts as typed, so
    // date() is then invalid.
    return typed ? *typed : m_value;
}

void DateEdit::setValue(std::optional<double> days)
{
    if (!days) {
        setDate(QDate());
        return;
    }
    // Rejects NaN, infinities and any day outside 1 January of year 1 through 31 December 9999
    // with out_of_range; nullopt clears the field instead.
    if (!std::isfinite(*days) || *days < dayNumber(QDate(1, 1, 1)) || *days > dayNumber(QDate(9999, 12, 31)))
        throw std::out_of_range("date out of range: day number " + std::to_string(*days));
    setDate(dateOf(*days));
}

void DateEdit::setDate(const QDate& date)
{
    // Any invalid date becomes the default null QDate, so the comparison with m_value cannot see
    // two different invalid dates as a change.
    const QDate value = date.isValid() ? date : QDate();
    if (value.isValid() && (value.year() < 1 || value.year() > 9999))
        throw std::out_of_range("date out of range: " + value.toString(Qt::ISODate).toStdString());
    // The text is replaced even when the value is unchanged, which discards any partial typing.
    display(value);
    if (value != m_value) {
        m_value = value;
        emit valueChanged();
    }
}

void DateEdit::clear()
{
    setDate(QDate());
}

QString DateEdit::displayedText() const
{
    const QDate shown = date();
    return shown.isValid() ? shown.toString(shownFormat()) : QString();
}

void DateEdit::display(const QDate& date)
{
    setText(date.isValid() ? date.toString(shownFormat()) : QString());
}

void DateEdit::commit()
{
    const std::optional<QDate> typed = parsed();
    // Unparsable typing is dropped and the committed value is shown again; a blank field commits a
    // null date.
    if (!typed) {
        display(m_value);
        return;
    }
    setDate(*typed);
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    commit();
    QLineEdit::focusOutEvent(event);
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    // Commits before the line edit handles the key, and the key is still passed on.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        commit();
    QLineEdit::keyPressEvent(event);
}

}  // namespace zorva::ui
