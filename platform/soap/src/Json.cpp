#include "soap/Json.h"

#include "FieldVisit.h"
#include "TypeShapes.h"

#include <QJsonArray>

#include <cmath>

namespace zorva::soap {

namespace {

using detail::IsOptional;
using detail::IsUniquePtr;
using detail::lexical;
using detail::parseLexical;
using detail::visitField;

constexpr double largestExactInteger = 9007199254740992.0;  // 2^53

template <class V>
QJsonValue scalarToJson(Kind kind, const V& value, const TypeInfo* type)
{
    if constexpr (std::is_same_v<V, bool>)
        return value;
    else if constexpr (std::is_same_v<V, int>)
        return kind == Kind::Enumeration ? QJsonValue(QString::fromStdString(lexical(kind, value, type)))
                                         : QJsonValue(value);
    else if constexpr (std::is_same_v<V, std::int64_t>)
        return std::fabs(static_cast<double>(value)) < largestExactInteger ? QJsonValue(static_cast<qint64>(value))
                                                                           : QJsonValue(QString::number(value));
    else if constexpr (std::is_same_v<V, double>)
        return std::isfinite(value) ? QJsonValue(value)
                                    : QJsonValue(QString::fromStdString(lexical(kind, value, type)));
    else
        return QString::fromStdString(lexical(kind, value, type));
}

template <class V>
void scalarFromJson(Kind kind, const QJsonValue& json, const TypeInfo* type, const std::string& path, V& out)
{
    const auto wrong = [&] { return SoapError(path + ": a " + kindName(kind) + " value is expected"); };
    if constexpr (std::is_same_v<V, bool>) {
        if (!json.isBool())
            throw wrong();
        out = json.toBool();
    } else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, std::int64_t> || std::is_same_v<V, double>) {
        if (json.isString()) {
            parseLexical(kind, json.toString().toStdString(), type, path, out);
        } else if (json.isDouble() && kind != Kind::Enumeration) {
            const double number = json.toDouble();
            if constexpr (std::is_same_v<V, double>) {
                out = number;
            } else {
                if (number != std::floor(number) || std::fabs(number) >= largestExactInteger)
                    throw wrong();
                parseLexical(kind, std::to_string(static_cast<long long>(number)), type, path, out);
            }
        } else {
            throw wrong();
        }
    } else {
        if (!json.isString())
            throw wrong();
        parseLexical(kind, json.toString().toStdString(), type, path, out);
    }
}

void objectFromJson(Remotable& object, const TypeInfo& type, const QJsonValue& json, const std::string& path);

void fieldFromJson(const MemberInfo& m, FieldRef ref, const QJsonValue& json, const std::string& path)
{
    visitField(m, ref.field, [&](auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, ObjectSlot>) {
            if (json.isNull())
                return value.reset();
            std::unique_ptr<Remotable> created(m.type->create());
            objectFromJson(*created, *m.type, json, path);
            value.reset(std::move(created));
        } else if constexpr (std::is_same_v<T, ObjectArraySlot>) {
            if (json.isNull())
                return value.setNil();
            if (!json.isArray())
                throw SoapError(path + ": an array is expected");
            value.setEmpty();
            int i = 0;
            for (const QJsonValue& item : json.toArray()) {
                const std::string itemPath = path + "[" + std::to_string(i++) + "]";
                if (item.isNull()) {
                    value.append(nullptr);
                    continue;
                }
                std::unique_ptr<Remotable> created(m.type->create());
                objectFromJson(*created, *m.type, item, itemPath);
                value.append(std::move(created));
            }
        } else if constexpr (IsUniquePtr<T>::value) {
            if (json.isNull())
                return value.reset();
            auto parsed = std::make_unique<typename T::element_type>();
            scalarFromJson(m.kind, json, m.type, path, *parsed);
            value = std::move(parsed);
        } else {
            if (json.isNull())
                return value.reset();
            using V = typename T::value_type;
            if constexpr (std::is_same_v<V, std::string> || std::is_arithmetic_v<V>) {
                V parsed{};
                scalarFromJson(m.kind, json, m.type, path, parsed);
                value = std::move(parsed);
            } else {
                if (!json.isArray())
                    throw SoapError(path + ": an array is expected");
                V list;
                int i = 0;
                for (const QJsonValue& item : json.toArray()) {
                    typename V::value_type parsed{};
                    scalarFromJson(m.itemKind, item, m.type, path + "[" + std::to_string(i++) + "]", parsed);
                    list.push_back(std::move(parsed));
                }
                value = std::move(list);
            }
        }
    });
    if (ref.specified)
        *ref.specified = true;
}

void objectFromJson(Remotable& object, const TypeInfo& type, const QJsonValue& json, const std::string& path)
{
    if (!json.isObject())
        throw SoapError(path + ": an object of type " + type.xmlName + " is expected");
    const QJsonObject members = json.toObject();
    for (auto it = members.begin(); it != members.end(); ++it) {
        const std::string key = it.key().toStdString();
        const MemberInfo* found = nullptr;
        for (const TypeInfo* t = &type; t && !found; t = t->base)
            for (std::uint16_t i = 0; i < t->memberCount && !found; ++i)
                if (key == t->members[i].name)
                    found = &t->members[i];
        if (!found)
            throw SoapError(path + ": type " + type.xmlName + " has no member " + key);
        fieldFromJson(*found, found->access(object), it.value(), path + "." + key);
    }
}

QJsonValue valueToJson(const MemberInfo& m, void* field)
{
    return visitField(m, field, [&](auto& value) -> QJsonValue {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, ObjectSlot>) {
            return value.get() ? QJsonValue(objectToJson(*value.get(), *m.type)) : QJsonValue(QJsonValue::Null);
        } else if constexpr (std::is_same_v<T, ObjectArraySlot>) {
            if (value.isNil())
                return QJsonValue::Null;
            QJsonArray list;
            for (std::size_t i = 0; i < value.size(); ++i)
                list.append(value.at(i) ? QJsonValue(objectToJson(*value.at(i), *m.type))
                                        : QJsonValue(QJsonValue::Null));
            return list;
        } else if constexpr (IsUniquePtr<T>::value) {
            return value ? scalarToJson(m.kind, *value, m.type) : QJsonValue(QJsonValue::Null);
        } else {
            if (!value)
                return QJsonValue::Null;
            using V = typename T::value_type;
            if constexpr (std::is_same_v<V, std::string> || std::is_arithmetic_v<V>) {
                return scalarToJson(m.kind, *value, m.type);
            } else {
                QJsonArray list;
                for (const typename V::value_type& item : *value)
                    list.append(scalarToJson(m.itemKind, item, m.type));
                return list;
            }
        }
    });
}

}  // namespace

void argumentsFromJson(Arguments& arguments, const QJsonObject& json)
{
    for (auto it = json.begin(); it != json.end(); ++it) {
        Field& field = arguments[it.key().toStdString()];
        if (field.info().direction == Direction::Out)
            throw SoapError(std::string(field.info().name) + " is an out parameter: the service returns it");
        fieldFromJson(field.info(), field.ref(), it.value(), field.info().name);
    }
}

QJsonObject objectToJson(Remotable& object, const TypeInfo& declared)
{
    QJsonObject json;
    for (const TypeInfo* t : detail::declaringChain(declared)) {
        for (std::uint16_t i = 0; i < t->memberCount; ++i) {
            const MemberInfo& m = t->members[i];
            const FieldRef ref = m.access(object);
            if (m.alwaysWritten() || (ref.specified && *ref.specified))
                json.insert(QString::fromUtf8(m.name), valueToJson(m, ref.field));
        }
    }
    if (!object.unknownElements.empty()) {
        QJsonArray unknown;
        for (const std::string& element : object.unknownElements)
            unknown.append(QString::fromStdString(element));
        json.insert(QStringLiteral("#unknown"), unknown);
    }
    return json;
}

QJsonValue callResultToJson(Field& result, Arguments& arguments)
{
    bool returnsParameters = false;
    for (Field& field : arguments.fields())
        returnsParameters = returnsParameters || field.info().direction != Direction::In;
    if (!returnsParameters)
        return fieldToJson(result);
    QJsonObject json;
    const QJsonValue value = fieldToJson(result);
    if (!value.isUndefined())
        json.insert(QStringLiteral("return"), value);
    for (Field& field : arguments.fields())
        if (field.info().direction != Direction::In && field.specified())
            json.insert(QString::fromUtf8(field.info().name), fieldToJson(field));
    return json;
}

QJsonValue fieldToJson(Field& field)
{
    if (!field.specified())
        return QJsonValue::Undefined;
    return valueToJson(field.info(), field.ref().field);
}

}  // namespace zorva::soap
