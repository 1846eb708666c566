#include "soap/Remotable.h"

#include "FieldVisit.h"

namespace zorva::soap {

void ObjectArraySlot::clear()
{
    if (!m_items)
        return;
    for (auto& item : *m_items) {
        std::unique_ptr<Remotable> freed = std::move(item);
    }
    m_items->clear();
}

void Remotable::releaseOwned(const TypeInfo& type)
{
    for (const TypeInfo* t = &type; t; t = t->base) {
        for (std::uint16_t i = 0; i < t->memberCount; ++i) {
            const MemberInfo& member = t->members[i];
            if (member.kind == Kind::Array && member.itemKind == Kind::Object) {
                auto& array = *static_cast<ObjectArraySlot*>(member.access(*this).field);
                array.setNil();
            }
        }
        for (std::uint16_t i = 0; i < t->memberCount; ++i) {
            const MemberInfo& member = t->members[i];
            void* field = member.access(*this).field;
            if (member.kind == Kind::Object)
                static_cast<ObjectSlot*>(field)->release().reset();
            else if (member.kind == Kind::Decimal)
                static_cast<std::unique_ptr<Decimal>*>(field)->reset();
            else if (member.kind == Kind::DateTime)
                static_cast<std::unique_ptr<DateTime>*>(field)->reset();
        }
    }
}

}  // namespace zorva::soap
