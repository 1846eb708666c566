#pragma once

#include <QList>

namespace zorva::ui {

// The objects of one kind that are alive, for a namespace-scope `constinit` registry. It has
// no destructor to run (objects may be destroyed during static destruction, after a static
// list would be gone) and frees its list with the last object, so that a library unloaded
// with none alive leaves no memory behind.
template <typename T>
class LiveList {
public:
    constexpr LiveList() = default;

    void add(T* object)
    {
        if (!m_objects)
            m_objects = new QList<T*>;
        m_objects->append(object);
    }

    void remove(T* object)
    {
        if (!m_objects)
            return;
        m_objects->removeOne(object);
        if (m_objects->isEmpty()) {
            delete m_objects;
            m_objects = nullptr;
        }
    }

    // A copy: callers may create or destroy objects while going through it.
    QList<T*> objects() const { return m_objects ? *m_objects : QList<T*>(); }

private:
    QList<T*>* m_objects = nullptr;
};

}  // namespace zorva::ui
