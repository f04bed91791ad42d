#pragma once
// A walk over the instances an instance target names: -1 self, -2 other,
// -3 every instance of the current room, -5 the global object, an object
// index (its instances and those of its descendant objects, with instances
// whose change to such an object waits for the next flush), or an instance
// id. Deactivated instances join only when asked for.
//
// The instances are taken when the walk starts, and each is checked again
// when the walk reaches it: events run during the walk may destroy,
// deactivate or re-object instances further on (they are then skipped) or
// create new ones (they are not visited). Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

class CInstance;

class InstanceIterator {
public:
    void Init(int32_t target, CInstance* self, CInstance* other, bool alsoDeactivated);
    // The instance the walk stands on, or null at the end. For -5 it is the
    // global object, which is not an instance record.
    CInstance* Current() const { return m_Position < m_Items.size() ? m_Items[m_Position] : nullptr; }
    void Next();

private:
    void Settle();
    bool Accepts(CInstance* instance) const;

    std::vector<CInstance*> m_Items;
    size_t m_Position = 0;
    bool m_AlsoDeactivated = false;
    bool m_Global = false;
    int32_t m_ObjectIndex = -1; // the object of an object walk, else -1
};
