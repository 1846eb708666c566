/*
 * Keeps parameters in the order of the names given and looks them up by index or by name without
 * regard to case. It also copies values between lists by matching names. The non-const accessors
 * forward to the const ones and cast the result back.
 */
#include "db/ParamList.h"

#include "db/DatabaseError.h"

namespace zorva::db {

ParamList::ParamList(const QStringList& names)
{
    m_items.reserve(static_cast<size_t>(names.size()));
    for (const QString& name : names)
        m_items.emplace_back(name);
}

Param& ParamList::Items(int index)
{
    return const_cast<Param&>(std::as_const(*this).Items(index));
}

const Param& ParamList::Items(int index) const
{
    // An index out of range throws DatabaseError instead of returning.
    if (index < 0 || index >= Count())
        throw DatabaseError(QStringLiteral("Índice de parâmetro fora dos limites (%1)").arg(index));
    return m_items[static_cast<size_t>(index)];
}

Param* ParamList::FindParam(const QString& name)
{
    return const_cast<Param*>(std::as_const(*this).FindParam(name));
}

const Param* ParamList::FindParam(const QString& name) const
{
    // A linear search in which the first name matching without regard to case wins.
    for (const Param& param : m_items) {
        if (param.Name().compare(name, Qt::CaseInsensitive) == 0)
            return &param;
    }
    return nullptr;
}

Param& ParamList::ParamByName(const QString& name)
{
    return const_cast<Param&>(std::as_const(*this).ParamByName(name));
}

const Param& ParamList::ParamByName(const QString& name) const
{
    if (const Param* param = FindParam(name))
        return *param;
    throw DatabaseError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

void ParamList::AssignValues(const ParamList& source)
{
    // Source parameters with no namesake here are dropped, and parameters found only here keep
    // their own value and bound state.
    for (const Param& from : source.m_items) {
        if (Param* to = FindParam(from.Name()))
            to->AssignValue(from);
    }
}

}  // namespace zorva::db
