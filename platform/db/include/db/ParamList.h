#pragma once

#include "db/Param.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zorva::db {

// The parameters of a statement, one per distinct name, names matched without regard to
// case. A plain value: copying keeps the values, e.g. to give them back after the
// statement was rewritten (AssignValues).
class ParamList {
public:
    ParamList() = default;
    explicit ParamList(const QStringList& names);

    int Count() const { return static_cast<int>(m_items.size()); }
    Param& Items(int index);  // throws DatabaseError outside 0..Count()-1
    const Param& Items(int index) const;
    Param& operator[](int index) { return Items(index); }
    const Param& operator[](int index) const { return Items(index); }

    Param* FindParam(const QString& name);  // null when there is none
    const Param* FindParam(const QString& name) const;
    // Throws DatabaseError naming `name` when there is no such parameter.
    Param& ParamByName(const QString& name);
    const Param& ParamByName(const QString& name) const;

    // Copies the value of each parameter of `source` into the parameter of the same name
    // here; names missing on either side are left alone.
    void AssignValues(const ParamList& source);

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<Param> m_items;
};

}  // namespace zorva::db
