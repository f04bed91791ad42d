/*
 * Owns one body's tie to its physics world and the table of fixture links bound to it. Links enter
 * through AddFixture, are looked up by id, and are deleted singly by RemoveFixture or together by
 * Release, which the destructor also runs.
 */
#include "engine/Files/Physics/PhysicsObject.h"

#include <box2d/b2_fixture.h>

#include "engine/Files/Physics/PhysicsWorld_Class.h"

CPhysicsObject::~CPhysicsObject()
{
    Release();
}

void CPhysicsObject::Release()
{
    // The body's own world, which need not be the current room's: a body is
    // never left behind in a world that outlives its instance.
    if (m_pWorld != nullptr && m_pBody != nullptr) {
        m_pWorld->DeleteBodyJoints(m_pBody);
        m_pWorld->DestroyBody(this);
    }
    m_pBody = nullptr;
    m_pWorld = nullptr;
    ForgetFixtures();
}

void CPhysicsObject::ForgetFixtures()
{
    for (auto& [id, link] : m_Fixtures) delete link;
    m_Fixtures.clear();
}

int32_t CPhysicsObject::AddFixture(PhysicsFixtureLink* link)
{
    const int32_t id = m_NextFixtureId++;
    // A null link still uses up an id, so later ids keep counting past it.
    if (link == nullptr) return id;
    link->owner = this;
    m_Fixtures[id] = link;
    return id;
}

bool CPhysicsObject::OwnsFixture(const PhysicsFixtureLink* link) const
{
    return link != nullptr && link->owner == this;
}

PhysicsFixtureLink* CPhysicsObject::FindFixture(int32_t id) const
{
    const auto it = m_Fixtures.find(id);
    return it != m_Fixtures.end() ? it->second : nullptr;
}

bool CPhysicsObject::RemoveFixture(int32_t id)
{
    const auto it = m_Fixtures.find(id);
    if (it == m_Fixtures.end() || it->second == nullptr) return false;
    PhysicsFixtureLink* link = it->second;
    // Contacts go first, while the link still lives; the pieces follow, and the link, which holds
    // their list, is deleted last.
    if (m_pWorld != nullptr) m_pWorld->ClearFixtureContacts(link);
    if (m_pBody != nullptr) {
        for (b2Fixture* piece : link->pieces) m_pBody->DestroyFixture(piece);
    }
    delete link;
    m_Fixtures.erase(it);
    return true;
}
