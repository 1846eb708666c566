#include "report/FieldValue.h"

#include <charconv>

namespace zorva::report {

double FieldValue::toDouble() const
{
    switch (type()) {
    case Type::Integer:
        return static_cast<double>(std::get<1>(m_data));
    case Type::Float:
        return std::get<2>(m_data);
    case Type::DateTime:
        return std::get<4>(m_data);
    case Type::Text: {
        QString text = std::get<3>(m_data).trimmed();
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = text.toDouble(&ok);
        return ok ? v : 0.0;
    }
    case Type::Null:
    case Type::Blob:
        break;
    }
    return 0.0;
}

QString FieldValue::toString() const
{
    switch (type()) {
    case Type::Integer:
        return QString::number(std::get<1>(m_data));
    case Type::Float:
    case Type::DateTime: {
        char buf[64];
        const double v = type() == Type::Float ? std::get<2>(m_data) : std::get<4>(m_data);
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        return QString::fromLatin1(buf, r.ptr - buf);
    }
    case Type::Text:
        return std::get<3>(m_data);
    case Type::Blob:
        return QString::fromUtf8(std::get<5>(m_data));
    case Type::Null:
        break;
    }
    return QString();
}

bool operator==(const FieldValue& a, const FieldValue& b)
{
    if (a.isNumber() && b.isNumber())
        return a.toDouble() == b.toDouble();
    if (a.type() != b.type())
        return false;
    return a.m_data == b.m_data;
}

}  // namespace zorva::report
