#pragma once

#include "db/FieldType.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace zorva::db {

class DataSet;

// One column of an open dataset, read and written on the dataset's current record.
// Fields are created by the dataset when it opens; a field whose column comes back under
// the same name and type when the dataset reopens is kept, with its display settings.
// Reading a field of an empty dataset gives null; reading or writing one while the
// dataset is closed throws DatabaseError.
class Field {
public:
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    const QString& FieldName() const { return m_name; }
    int Index() const { return m_index; }  // 0-based position among the dataset's fields
    FieldType DataType() const { return m_type; }
    db::DataSet* DataSet() const { return m_dataSet; }

    // The column title for grids; the field name unless set.
    QString DisplayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void SetDisplayLabel(const QString& label) { m_displayLabel = label; }
    // A FormatFloat pattern for numeric fields, a FormatDateTime pattern for date-time
    // fields; empty (the default) shows the value as AsString does.
    const QString& DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString& format) { m_displayFormat = format; }

    bool IsNull() const;
    // Floats in the general form with the locale's decimal separator; date-times in the
    // short date format, followed by the long time format unless the time is midnight.
    QString AsString() const;
    double AsFloat() const;
    qint64 AsInteger() const;    // floats are rounded half away from zero
    double AsDateTime() const;   // day number since 30/12/1899
    QByteArray AsBytes() const;  // a blob's bytes, or the UTF-8 text of any other value
    // Null, or the value as stored: QString, double (floats and date-times), qint64 or QByteArray.
    QVariant AsVariant() const;
    // AsString, or the value through DisplayFormat when one is set; "(BLOB)" for blobs.
    QString DisplayText() const;
    // The text DisplayText would give for `value` (a stored value of this field).
    QString DisplayTextFor(const QVariant& value) const;

    // Assignments change the dataset's own copy of the current record; the dataset must be
    // in edit mode. Text that does not convert to the field's type throws DatabaseError;
    // an empty text makes a non-text field null.
    void SetAsString(const QString& value);
    void SetAsFloat(double value);
    void SetAsInteger(qint64 value);
    void SetAsDateTime(double dayNumber);
    void SetAsVariant(const QVariant& value);
    void Clear();  // null

private:
    friend class DataSet;
    Field(db::DataSet* dataSet, QString name, FieldType type, int index)
        : m_dataSet(dataSet), m_name(std::move(name)), m_type(type), m_index(index)
    {}

    QVariant value() const;
    void setValue(QVariant value);

    db::DataSet* m_dataSet;
    QString m_name;
    FieldType m_type;
    int m_index;
    QString m_displayLabel;
    QString m_displayFormat;
};

}  // namespace zorva::db
