#pragma once

// Storage for one value described by a MemberInfo outside a data class: the arguments of
// a call and its result.

#include "soap/Metadata.h"
#include "soap/Remotable.h"

#include <memory>
#include <string_view>
#include <vector>

namespace zorva::soap {

class Field {
public:
    explicit Field(const MemberInfo& info);
    Field(Field&&) noexcept;
    Field& operator=(Field&&) = delete;
    ~Field();

    const MemberInfo& info() const { return *m_info; }
    FieldRef ref();
    bool specified() const { return m_specified; }
    // The object of an Object field; nullptr when nil or unset.
    Remotable* object() const;

private:
    const MemberInfo* m_info;
    void* m_storage;
    bool m_specified = false;
};

// The parameters of one operation, in order, none specified.
class Arguments {
public:
    explicit Arguments(const OperationInfo& operation);
    const OperationInfo& operation() const { return *m_operation; }
    std::vector<Field>& fields() { return m_fields; }
    // Throws SoapError naming the operation when it has no such parameter.
    Field& operator[](std::string_view name);

private:
    const OperationInfo* m_operation;
    std::vector<Field> m_fields;
};

}  // namespace zorva::soap
