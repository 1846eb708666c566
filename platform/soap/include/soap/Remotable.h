#pragma once

// The data model of remotable types. A generated data class derives from Remotable and
// keeps each member in a field named "F" + member with a presence flag "F<member>_Specified";
// the field types by kind are:
//   String, AnyType, StreamBody   std::optional<std::string>      (no value = nil)
//   Int, Short, UnsignedByte,
//   Enumeration                   std::optional<int>              (enumerations: value index)
//   Long                          std::optional<std::int64_t>
//   Boolean                       std::optional<bool>
//   Double                        std::optional<double>
//   Decimal, DateTime             std::unique_ptr<Decimal|DateTime> (owned holders)
//   Object                        Object<T>                       (owned)
//   Array of objects              ObjectArray<T>                  (owns its elements)
//   Array of scalars              std::optional<std::vector<V>>   with V: std::string, int,
//                                 std::int64_t, bool, double, Decimal, DateTime
// Ownership is the type's: an object held by one member cannot be held by another, and a
// setter that replaces an object destroys the old one.

#include "soap/Metadata.h"
#include "soap/Values.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorva::soap {

class Remotable {
public:
    Remotable() = default;
    Remotable(const Remotable&) = delete;
    Remotable& operator=(const Remotable&) = delete;
    virtual ~Remotable() = default;

    virtual const TypeInfo& typeInfo() const = 0;

    // Child elements read for a type whose members are unknown, as XML text, in order.
    std::vector<std::string> unknownElements;

protected:
    // Destroys what the members own, in the contract's order: the elements of each object
    // array (index order) and the array, then each object member, in declaration order.
    // Every data class calls this from its destructor.
    void releaseOwned(const TypeInfo& type);
};

// The type-independent part of an owned object member.
class ObjectSlot {
public:
    Remotable* get() const { return m_object.get(); }
    void reset(std::unique_ptr<Remotable> object = nullptr) { m_object = std::move(object); }
    std::unique_ptr<Remotable> release() { return std::move(m_object); }

private:
    std::unique_ptr<Remotable> m_object;
};

template <class T>
class Object : public ObjectSlot {
public:
    T* get() const { return static_cast<T*>(ObjectSlot::get()); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset(std::unique_ptr<T> object = nullptr) { ObjectSlot::reset(std::move(object)); }
};

// The type-independent part of an owned array of objects; no value means nil.
class ObjectArraySlot {
public:
    bool isNil() const { return !m_items; }
    std::size_t size() const { return m_items ? m_items->size() : 0; }
    Remotable* at(std::size_t index) const { return (*m_items)[index].get(); }
    void setNil()
    {
        clear();
        m_items.reset();
    }
    void setEmpty()
    {
        clear();
        m_items.emplace();
    }
    void append(std::unique_ptr<Remotable> item)
    {
        if (!m_items)
            m_items.emplace();
        m_items->push_back(std::move(item));
    }
    // Frees the elements in index order, each slot cleared before its element goes.
    void clear();

private:
    std::optional<std::vector<std::unique_ptr<Remotable>>> m_items;
};

template <class T>
class ObjectArray : public ObjectArraySlot {
public:
    T* at(std::size_t index) const { return static_cast<T*>(ObjectArraySlot::at(index)); }
    void append(std::unique_ptr<T> item) { ObjectArraySlot::append(std::move(item)); }
    void assign(std::vector<std::unique_ptr<T>> items)
    {
        setEmpty();
        for (auto& item : items)
            append(std::move(item));
    }
};

// The item type of an array of scalars of one kind.
template <Kind K>
struct ScalarItem;
template <>
struct ScalarItem<Kind::String> {
    using type = std::string;
};
template <>
struct ScalarItem<Kind::Int> {
    using type = int;
};
template <>
struct ScalarItem<Kind::Long> {
    using type = std::int64_t;
};
template <>
struct ScalarItem<Kind::Boolean> {
    using type = bool;
};
template <>
struct ScalarItem<Kind::Double> {
    using type = double;
};
template <>
struct ScalarItem<Kind::Decimal> {
    using type = Decimal;
};
template <>
struct ScalarItem<Kind::DateTime> {
    using type = DateTime;
};

}  // namespace zorva::soap
