#include "soap/Field.h"

#include "FieldVisit.h"

#include <utility>

namespace zorva::soap {

Field::Field(const MemberInfo& info) : m_info(&info)
{
    m_storage = detail::visitFieldType(info, [](auto tag) -> void* { return new typename decltype(tag)::type(); });
}

Field::Field(Field&& other) noexcept
    : m_info(other.m_info), m_storage(std::exchange(other.m_storage, nullptr)), m_specified(other.m_specified)
{}

Field::~Field()
{
    if (m_storage)
        detail::visitField(*m_info, m_storage, [](auto& field) { delete &field; });
}

FieldRef Field::ref()
{
    return {m_storage, &m_specified};
}

Remotable* Field::object() const
{
    return m_info->kind == Kind::Object ? static_cast<ObjectSlot*>(m_storage)->get() : nullptr;
}

Arguments::Arguments(const OperationInfo& operation) : m_operation(&operation)
{
    m_fields.reserve(operation.paramCount);
    for (std::uint16_t i = 0; i < operation.paramCount; ++i)
        m_fields.emplace_back(operation.params[i]);
}

Field& Arguments::operator[](std::string_view name)
{
    for (Field& field : m_fields)
        if (name == field.info().name)
            return field;
    throw SoapError("operation " + std::string(m_operation->name) + " has no parameter " + std::string(name));
}

}  // namespace zorva::soap
