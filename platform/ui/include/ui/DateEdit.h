#pragma once

#include "core/DayNumber.h"

#include <QDate>
#include <QLineEdit>

#include <optional>

namespace zorva::ui {

// A date field with masked "dd/mm/yyyy" input. Its value is a day number counted from
// 30/12/1899 (day 0), or null when the field is empty.
//
// Typing is committed when the focus leaves the field or Enter is pressed: a complete,
// valid date becomes the value; an empty field becomes null; anything else (incomplete,
// or a day that does not exist such as 31/02/2024) is refused and the field shows the
// last value again. While typing, value() already reports a complete valid date.
class DateEdit : public QLineEdit {
    Q_OBJECT
    // For hosts that drive the field through Qt: the date, null when empty.
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY valueChanged)
public:
    DateEdit(QWidget* parent, const QString& name);

    std::optional<double> value() const;
    // Fractions (a time of day) are cut off. Throws std::out_of_range outside the years
    // 1..9999.
    void setValue(std::optional<double> days);
    // A null QDate for an empty field.
    QDate date() const;
    void setDate(const QDate& date);
    bool isNull() const { return !value().has_value(); }
    void clear();

    // The date as shown, "dd/mm/yyyy"; empty for null.
    QString displayedText() const;

    // The ERP's day numbers (core/DayNumber.h), kept here for the windows that use them.
    static double dayNumber(const QDate& date) { return core::dayNumber(date); }
    static QDate dateOf(double dayNumber) { return core::dateOf(dayNumber); }

signals:
    // The committed value changed (by typing or from code).
    void valueChanged();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The date the text shows; nullopt when incomplete or invalid; a null QDate for empty.
    std::optional<QDate> parsed() const;
    void commit();
    void display(const QDate& date);

    QDate m_value;  // committed; null QDate = empty
};

}  // namespace zorva::ui
