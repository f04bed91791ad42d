// The contact stack of a frame, the collision categories and the contact
// queries of collision events.
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_Names.h"
#include "engine/Files/Physics/PhysicsWorld_Class.h"

// ---- the library's callbacks -------------------------------------------------------------------

void CRunnerContactListener::BeginContact(b2Contact* contact)
{
    // Sensor contacts are never solved, so they are recorded as they begin.
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) m_pWorld->RecordContact(contact);
}

// The library calls this after solving a contact, which can happen in several steps before the
// stack is emptied. That is how one entry comes to hold several manifolds. The impulse is not
// kept.
void CRunnerContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*)
{
    m_pWorld->RecordContact(contact);
}

// Decides from the engine's own link data whether two fixtures may touch. A shared non-zero group
// settles it alone: two fixtures of group 3 collide, two of group -3 do not. Groups 3 and 5, or
// two zeros, fall through to the masks, where each side must accept the other's category.
bool CPhysicsContactFilter::ShouldCollide(b2Fixture* fa, b2Fixture* fb)
{
    const PhysicsFixtureLink* a = PhysicsFixture_Link(fa);
    const PhysicsFixtureLink* b = PhysicsFixture_Link(fb);
    if (a == nullptr || b == nullptr) return false;
    if (a->group == b->group && a->group != 0) return a->group > 0;
    return (a->category & b->mask) != 0 && (b->category & a->mask) != 0;
}

// ---- the stack ------------------------------------------------------------------------------------

void CPhysicsWorld::RecordContact(b2Contact* contact)
{
    // The links, not the library's fixtures, identify the two sides from here on. A contact with
    // an unlinked fixture is dropped.
    PhysicsFixtureLink* a = PhysicsFixture_Link(contact->GetFixtureA());
    PhysicsFixtureLink* b = PhysicsFixture_Link(contact->GetFixtureB());
    if (a == nullptr || b == nullptr) return;
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    const auto store = [&](PhysicsContactEntry& entry) {
        const int32_t slot = entry.manifoldCount;
        // Copied by value because the contact belongs to the library, which may update or destroy
        // it before the entry is popped. The lambda does not check for room, so its callers must.
        entry.manifolds[slot] = *contact->GetManifold();
        entry.world[slot].normal = world.normal;
        entry.world[slot].points[0] = world.points[0];
        entry.world[slot].points[1] = world.points[1];
        entry.manifoldCount = slot + 1;
    };
    // One entry per fixture pair and frame, found by the pair: a scan of the
    // stack would make a frame of many contacts quadratic.
    const PhysicsFixturePair key = a < b ? PhysicsFixturePair{a, b} : PhysicsFixturePair{b, a};
    // The key is ordered by address, so a pair reported as (A, B) and later as (B, A) lands in the
    // same entry. The cell's value is a position in m_Contacts, so entries must not be moved or
    // removed from the middle.
    if (const auto* cell = m_ContactIndex.Find(key)) {
        PhysicsContactEntry& entry = m_Contacts[static_cast<size_t>(cell->value)];
        // A full entry keeps its earliest manifolds, and later ones are dropped with a warning.
        if (entry.manifoldCount >= PhysicsContact_MaxManifolds) {
            DebugConsole.Output("WARNING: Too many manifolds in collision\n");
            return;
        }
        store(entry);
        return;
    }
    // The size is read before the entry is appended, so it equals the new entry's position: with
    // three entries stored, the value is 3.
    m_ContactIndex.Insert(key, static_cast<int32_t>(m_Contacts.size()));
    PhysicsContactEntry& entry = m_Contacts.emplace_back();
    entry.fixtureA = a;
    entry.fixtureB = b;
    store(entry);
}

// Hands out the newest contact first, or null when none is left. The entry is copied to
// m_Dispatching, so the pointer survives changes to m_Contacts, but the next pop overwrites what
// it points to.
PhysicsContactEntry* CPhysicsWorld::PopContact()
{
    if (m_Contacts.empty()) return nullptr;
    m_Dispatching = m_Contacts.back();
    m_Contacts.pop_back();
    return &m_Dispatching;
}

// Entries lose the fixture but stay in place, because m_ContactIndex refers to them by position.
// The entry popped last is cleared too, so a fixture that goes away while its contact is being
// handled leaves null there instead of a dangling pointer.
void CPhysicsWorld::ClearFixtureContacts(const PhysicsFixtureLink* fixture)
{
    if (fixture == nullptr) return;
    for (PhysicsContactEntry& entry : m_Contacts) {
        if (entry.fixtureA == fixture) entry.fixtureA = nullptr;
        if (entry.fixtureB == fixture) entry.fixtureB = nullptr;
    }
    if (m_Dispatching.fixtureA == fixture) m_Dispatching.fixtureA = nullptr;
    if (m_Dispatching.fixtureB == fixture) m_Dispatching.fixtureB = nullptr;
}

// ---- categories ---------------------------------------------------------------------------------------

int32_t CPhysicsWorld::AssignCollisionCategory(int32_t o0)
{
    const auto& pairs = ObjectLists_CollisionPairs();
    std::vector<int32_t> partners;
    for (const uint64_t key : pairs) {
        // Each key packs two object indices, one in each half: 0x0000000500000003 is the pair of
        // objects 3 and 5. The object looked for may be in either half, so both are compared.
        const auto low = static_cast<int32_t>(static_cast<uint32_t>(key));
        const auto high = static_cast<int32_t>(static_cast<uint32_t>(key >> 32));
        if (low == o0) {
            partners.push_back(high);
        } else if (high == o0) {
            partners.push_back(low);
        }
    }
    // An object without collision pairs takes no slot. The caller gets the same -1 as when the
    // slots run out.
    if (partners.empty()) return -1;

    // An ancestor with as many collision pairs shares its category with its
    // descendants, which keeps the 32 slots for objects that differ.
    int32_t o = o0;
    // Climbs one parent at a time. The guard ends the loop even if the parent links form a circle.
    for (int32_t guard = 0; guard < 100000; ++guard) {
        const CObject* object = Object_Find(o);
        if (object == nullptr || object->m_ParentIndex < 0 || !Object_Exists(object->m_ParentIndex)) break;
        const int32_t parent = object->m_ParentIndex;
        size_t count = 0;
        for (const uint64_t key : pairs) {
            if (static_cast<int32_t>(static_cast<uint32_t>(key)) == parent ||
                static_cast<int32_t>(static_cast<uint32_t>(key >> 32)) == parent) {
                ++count;
            }
        }
        // Only the number of pairs is compared, not the partners. If the object and its parent
        // have two pairs each and the grandparent has three, the climb ends at the parent.
        if (count != partners.size()) break;
        o = parent;
    }

    int32_t chosen = -1;
    // An existing slot of the object is looked for first, so that repeated calls, and descendants
    // that climb to the same ancestor, do not use up another one.
    for (int32_t s = 0; s < PhysicsWorld_CategoryCount && chosen < 0; ++s) {
        if (m_Categories[s].objectIndex == o) chosen = s;
    }
    // A slot with object index -1 is free. The loop condition on chosen skips this search when a
    // slot was found above and ends it after the first free one.
    for (int32_t s = 0; s < PhysicsWorld_CategoryCount && chosen < 0; ++s) {
        if (m_Categories[s].objectIndex != -1) continue;
        // Unsigned, so that slot 31 is the top bit rather than an overflow.
        m_Categories[s] = {o, 1u << static_cast<uint32_t>(s), 0u};
        chosen = s;
    }
    if (chosen < 0) {
        ReportRuntimeError("Unable to assign a collision category for object %s.\nConsider using parenting to reduce "
                           "collision overheads where possible.",
                           Object_GetName(o));
        return -1;
    }
    // The partners are those of the object asked for, even when the slot belongs to an ancestor.
    // Both masks are set because ShouldCollide needs agreement from both sides: between slots 0
    // and 2, slot 0 gains mask bit 4 and slot 2 gains mask bit 1. Partners without a slot are
    // passed over.
    for (const int32_t p : partners) {
        for (PhysicsCategorySlot& s : m_Categories) {
            if (s.objectIndex != p) continue;
            m_Categories[chosen].mask |= s.category;
            s.mask |= m_Categories[chosen].category;
        }
    }
    return chosen;
}

// ---- queries during collision events ---------------------------------------------------------------------

const PhysicsContactEntry* CPhysicsWorld::CurrentEntryOf(const CInstance* instance) const
{
    const PhysicsContactEntry* entry = m_pCurrentContact;
    if (entry == nullptr || instance == nullptr) return nullptr;
    // Walks from link to owner to body to instance and tests each step for null, since
    // ClearFixtureContacts can empty either side of an entry.
    const auto isOwner = [instance](const PhysicsFixtureLink* link) {
        return link != nullptr && link->owner != nullptr && link->owner->m_pBody != nullptr &&
               PhysicsBody_Instance(link->owner->m_pBody) == instance;
    };
    return isOwner(entry->fixtureA) || isOwner(entry->fixtureB) ? entry : nullptr;
}

// Counts across all manifolds of the entry: two manifolds with 2 and 1 points give 3, so the valid
// point indices are 0 to 2. An instance that is not part of the current contact gets 0.
int32_t CPhysicsWorld::GetContactPointCount(const CInstance* instance) const
{
    const PhysicsContactEntry* entry = CurrentEntryOf(instance);
    if (entry == nullptr) return 0;
    int32_t total = 0;
    for (int32_t m = 0; m < entry->manifoldCount; ++m) total += entry->manifolds[m].pointCount;
    return total;
}

namespace {

// The manifold holding point index of the entry, and the point within it.
bool LocatePoint(const PhysicsContactEntry& entry, int32_t index, int32_t* manifold, int32_t* point)
{
    if (index < 0) return false;
    for (int32_t m = 0; m < entry.manifoldCount; ++m) {
        const int32_t count = entry.manifolds[m].pointCount;
        if (index < count) {
            *manifold = m;
            *point = index;
            return true;
        }
        // Points are numbered through the manifolds in order. With counts 2 and 1, index 2 becomes
        // 0 here and is found as point 0 of the second manifold, while index 3 runs off the end
        // and gives false.
        index -= count;
    }
    return false;
}

} // namespace

// Converts the stored world position to pixels: at a scale of 0.1, a world x of 5 becomes 50. On
// false, x and y are not written.
bool CPhysicsWorld::GetContactPoint(const CInstance* instance, int32_t index, float* x, float* y) const
{
    const PhysicsContactEntry* entry = CurrentEntryOf(instance);
    int32_t m = 0;
    int32_t p = 0;
    if (entry == nullptr || !LocatePoint(*entry, index, &m, &p)) return false;
    *x = entry->world[m].points[p].x / m_Scale;
    *y = entry->world[m].points[p].y / m_Scale;
    return true;
}

// The index serves only to find the manifold, whose points all share one normal. The normal is a
// direction, so it is not divided by the scale.
bool CPhysicsWorld::GetContactNormal(const CInstance* instance, int32_t index, float* x, float* y) const
{
    const PhysicsContactEntry* entry = CurrentEntryOf(instance);
    int32_t m = 0;
    int32_t p = 0;
    if (entry == nullptr || !LocatePoint(*entry, index, &m, &p)) return false;
    b2Vec2 normal = entry->world[m].normal;
    // The library's normal points from A to B; it is turned so that it
    // always points away from the asking instance.
    if (instance->m_pPhysicsObject != nullptr && instance->m_pPhysicsObject->OwnsFixture(entry->fixtureB)) {
        // When the asking instance owns fixture B, the stored normal points towards it and has to
        // be negated.
        normal = -normal;
    }
    *x = normal.x;
    *y = normal.y;
    return true;
}
