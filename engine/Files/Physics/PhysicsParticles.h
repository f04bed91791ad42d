#pragma once
// The particle system of a physics world: water, stepped after each library
// step with that step's time. Particles are indices into flat arrays;
// removing particles closes the gaps, so indices after them shift. A group
// is a contiguous index range, kept so when particles go and when groups
// join. Group slots are what scripts hold; the system hands them out.
//
// Every particle moves as water, whatever its flags say, except wall
// particles, which stay where they are and push others away, and members of
// rigid groups, which move together as one body. Flags are kept and read
// back as given. Main thread only.

#include <box2d/b2_math.h>

#include <cstdint>
#include <memory>
#include <vector>

class b2World;

// Particle flags the system acts on.
constexpr uint32_t Particle_Zombie = 1u << 1;
constexpr uint32_t Particle_Wall = 1u << 2;
// Group flags the system acts on.
constexpr uint32_t ParticleGroup_Rigid = 1u << 1;
constexpr uint32_t ParticleGroup_CanBeEmpty = 1u << 2;

struct ParticleColour {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The shape a group fills, in the group's own frame (metres).
struct ParticleShape {
    enum class Kind { None, Circle, Polygon } kind = Kind::None;
    float radius = 0.0f;          // circle, centred at (0, 0)
    std::vector<b2Vec2> points;   // polygon, convex, either winding
    bool Contains(b2Vec2 p) const;
    // Lower and upper corners of the shape's box.
    void Bounds(b2Vec2* lower, b2Vec2* upper) const;
};

struct ParticleGroupDef {
    uint32_t flags = 0;
    uint32_t groupFlags = 0;
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0.0f;
    b2Vec2 linearVelocity{0.0f, 0.0f};
    float angularVelocity = 0.0f;
    ParticleColour colour;
    float strength = 1.0f;
    ParticleShape shape;
    bool destroyAutomatically = true;
    int32_t category = 0;
};

struct ParticleGroup {
    int32_t first = 0; // index range [first, last)
    int32_t last = 0;
    uint32_t groupFlags = 0;
    float strength = 1.0f;
    bool destroyAutomatically = true;
    int32_t category = 0;
    int32_t slot = -1;         // the script's slot, -1 once the script let go
    b2Vec2 position{0.0f, 0.0f}; // the group's transform
    float angle = 0.0f;
};

// Mass properties and motion of a group, from its particles.
struct ParticleGroupStats {
    float mass = 0.0f;
    float inertia = 0.0f; // about the centre
    b2Vec2 centre{0.0f, 0.0f};
    b2Vec2 linearVelocity{0.0f, 0.0f};
    float angularVelocity = 0.0f;
};

class CParticleSystem {
public:
    CParticleSystem() = default;
    CParticleSystem(const CParticleSystem&) = delete;
    CParticleSystem& operator=(const CParticleSystem&) = delete;
    ~CParticleSystem();

    // The index of the new particle, -1 when the system is full or a value
    // is not a number.
    int32_t CreateParticle(uint32_t flags, b2Vec2 position, b2Vec2 velocity, ParticleColour colour,
                           int32_t category);
    // Fills the definition's shape with a lattice of particles; the slot the
    // new group takes (the first free one).
    int32_t CreateGroup(const ParticleGroupDef& def);
    // Marks the group's particles for removal at the next step and frees the
    // slot. False when the slot holds no group.
    bool DeleteGroup(int32_t slot);
    // Moves group b's particles into group a; b's slot becomes free.
    bool JoinGroups(int32_t slotA, int32_t slotB);
    // Marks every particle within the shape (placed by xf) for removal at the
    // next step; the number marked.
    int32_t DestroyInShape(const ParticleShape& shape, const b2Transform& xf);

    // One step of dt seconds in the library world: gravity, pressure,
    // damping and viscosity between neighbours, rigid groups, collision with
    // the world's fixtures both ways, then the removal of marked particles.
    void Step(b2World* world, float dt);

    int32_t Count() const { return static_cast<int32_t>(m_Flags.size()); }
    ParticleGroup* Group(int32_t slot) const;
    int32_t SlotCapacity() const { return static_cast<int32_t>(m_Slots.size()); }
    ParticleGroupStats Stats(const ParticleGroup& group) const;
    float ParticleMass() const;

    // Per particle, 0 <= index < Count().
    std::vector<uint32_t> m_Flags;
    std::vector<b2Vec2> m_Positions;
    std::vector<b2Vec2> m_Velocities;
    std::vector<ParticleColour> m_Colours;
    std::vector<int32_t> m_Categories;

    // Settings.
    int32_t m_MaxCount = 0; // 0: no limit
    float m_Radius = 1.0f;  // metres
    float m_Density = 1.0f;
    float m_Damping = 1.0f;
    float m_GravityScale = 1.0f;

private:
    int32_t TakeSlot(ParticleGroup* group);
    ParticleGroup* GroupOf(int32_t index) const;
    // Reorders every particle array: position i takes the particle at order[i].
    void Reorder(const std::vector<int32_t>& order);
    void Resize(size_t n);
    void SolveNeighbours(float dt);
    void SolveRigid(float dt);
    void SolveFixtures(b2World* world, float dt);
    void RemoveZombies();
    void DropEmptyGroups();

    std::vector<ParticleGroup*> m_Slots;             // the script's view; null when free
    std::vector<std::unique_ptr<ParticleGroup>> m_Groups; // every live group, in index order
    std::vector<float> m_Weight; // per particle, scratch of a step
};
