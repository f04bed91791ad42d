// The particle built-ins called by name: registration, handles, argument
// checks and their messages, effects, and the asset structs of particle_add
// and particle_get_info.

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Particle/Particle_Effects.h"
#include "engine/Files/Particle/Particle_Functions.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Base/RunnerState.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/engine/Files/Particle/particle_test_support.h"

namespace particle_test {
namespace {

RValue Num(double d)
{
    return RuntimeTest::Real(d);
}

// Packs a handle: the type tag in the high 32 bits, the index in the low 32. The index passes
// through uint32_t so that a negative one is not sign-extended over the tag; tag 0x1000001 with
// index -1 gives 0x01000001FFFFFFFF.
RValue Ref(int32_t type, int32_t index)
{
    RValue v = RuntimeTest::Undefined();
    v.kind = KIND_REF;
    v.v64 = static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32 | static_cast<uint32_t>(index);
    return v;
}

RValue Str(const char* text)
{
    RValue v = RuntimeTest::Undefined();
    RValue_MakeString(&v, text);
    return v;
}

RValue Bool(bool b)
{
    RValue v = RuntimeTest::Undefined();
    v.InitBool(b);
    return v;
}

RValue Int64(int64_t i)
{
    RValue v = RuntimeTest::Undefined();
    v.InitInt64(i);
    return v;
}

using Members = std::vector<std::pair<const char*, RValue>>;

// Builds a struct value member by member. The object must be initialised as a struct before its
// members are added.
RValue Struct(const Members& members)
{
    RValue v = RuntimeTest::Undefined();
    ZQObjectBase* o = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    v.InitObject(o);
    ZQObjectBase_InitAsStruct(&v);
    for (const auto& [name, value] : members) o->AddValue(name, &value, 0);
    return v;
}

// Fills from the last index down, so the first write already reaches the final length. An empty
// list writes nothing and returns undefined, not an empty array.
RValue Array(const std::vector<RValue>& items)
{
    RValue v = RuntimeTest::Undefined();
    for (size_t i = items.size(); i-- > 0;) Array_GetWritableElement(&v, static_cast<int32_t>(i))->AssignValue(items[i]);
    return v;
}

const RValue* Get(const RValue& object, const char* name)
{
    return ZQObjectBase_FindSlotByName(object.pObj, name);
}

// Fixture that calls the particle built-ins through the function table, as game code would. The
// last answer lives in result_, which the fixture owns and frees; Index and Tag take a returned
// handle apart again.
class ParticleBuiltinsTest : public ParticleWorldTest {
protected:
    void SetUp() override
    {
        ParticleWorldTest::SetUp();
        // The table is emptied first so that the particle functions get the ids from 0 on, which
        // the registration test relies on.
        Function_FreeAll();
        Function_Particle_Register();
        result_ = RuntimeTest::Undefined();
    }
    void TearDown() override
    {
        // The last result is released while the world it may refer to still exists, so this comes
        // before the base class's TearDown.
        result_.Free();
        Function_FreeAll();
        // Undoes the frame rate that the effects test sets, so it does not leak into later tests.
        GameSpeed::SetFPS(0);
        ParticleWorldTest::TearDown();
    }

    // Looks the function up, copies the arguments and runs it. The returned reference is to
    // result_, which the next Call frees and overwrites, so read or copy the answer before calling
    // again.
    RValue& Call(const char* name, std::initializer_list<RValue> values = {})
    {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        std::vector<RValue> args(values);
        // The pointers refer into args, which is complete here and must not grow afterwards, or
        // they would dangle.
        std::vector<RValue*> pointers;
        for (RValue& a : args) pointers.push_back(&a);
        result_.Free();
        result_ = RuntimeTest::Undefined();
        // The call's arguments are its own: each is freed after it, as compiled code does.
        struct FreeArgs {
            std::vector<RValue>& args;
            // Being a destructor, this also runs when the built-in throws, so the error cases
            // release their arguments too.
            ~FreeArgs()
            {
                for (RValue& a : args) a.Free();
            }
        } freeArgs{args};
        CallBuiltin(nullptr, nullptr, &result_, static_cast<int>(args.size()), id, pointers.data());
        return result_;
    }
    // Runs Call and returns the text of the error it raises, or "<not thrown>" when it ends
    // normally.
    std::string Error(const char* name, std::initializer_list<RValue> values = {})
    {
        return RuntimeTest::ErrorOf([&] { Call(name, values); });
    }
    static int32_t Index(const RValue& r) { return static_cast<int32_t>(static_cast<uint32_t>(r.v64)); }
    static int32_t Tag(const RValue& r) { return static_cast<int32_t>(r.v64 >> 32); }

    RValue result_;
};

TEST_F(ParticleBuiltinsTest, EightyNamesRegisterInOrderWithTheirCounts)
{
    // The position in this table is the expected function id, so a new built-in must be entered at
    // its place in the registration order. A count of -1 marks a variable number of arguments:
    // part_system_create is called below with none and with one, part_system_create_layer with one
    // and with two.
    const std::pair<const char*, int32_t> expected[] = {
        {"part_type_create", 0}, {"part_type_destroy", 1}, {"part_type_exists", 1}, {"part_type_clear", 1},
        {"part_type_shape", 2}, {"part_type_sprite", 5}, {"part_type_subimage", 2}, {"part_type_size", 5},
        {"part_type_size_x", 5}, {"part_type_size_y", 5}, {"part_type_scale", 3}, {"part_type_life", 3},
        {"part_type_step", 3}, {"part_type_death", 3}, {"part_type_speed", 5}, {"part_type_direction", 5},
        {"part_type_orientation", 6}, {"part_type_gravity", 3}, {"part_type_color_mix", 3},
        {"part_type_color_rgb", 7}, {"part_type_color_hsv", 7}, {"part_type_color1", 2}, {"part_type_color2", 3},
        {"part_type_color3", 4}, {"part_type_colour_mix", 3}, {"part_type_colour_rgb", 7},
        {"part_type_colour_hsv", 7}, {"part_type_colour1", 2}, {"part_type_colour2", 3}, {"part_type_colour3", 4},
        {"part_type_alpha1", 2}, {"part_type_alpha2", 3}, {"part_type_alpha3", 4}, {"part_type_blend", 2},
        {"particle_add", 1}, {"particle_delete", 1}, {"particle_exists", 1}, {"particle_get_info", 1},
        {"part_system_create", -1}, {"part_system_destroy", 1}, {"part_system_exists", 1},
        {"part_system_clear", 1}, {"part_system_draw_order", 2}, {"part_system_depth", 2},
        {"part_system_color", 3}, {"part_system_colour", 3}, {"part_system_position", 3},
        {"part_system_angle", 2}, {"part_system_automatic_update", 2}, {"part_system_automatic_draw", 2},
        {"part_system_update", 1}, {"part_system_drawit", 1}, {"part_system_create_layer", -1},
        {"part_system_get_layer", 1}, {"part_system_layer", 2}, {"part_system_global_space", 2},
        {"part_system_get_info", 1}, {"part_particles_create", 5}, {"part_particles_create_color", 6},
        {"part_particles_create_colour", 6}, {"part_particles_burst", 4}, {"part_particles_clear", 1},
        {"part_particles_count", 1}, {"part_emitter_create", 1}, {"part_emitter_destroy", 2},
        {"part_emitter_destroy_all", 1}, {"part_emitter_enable", 3}, {"part_emitter_exists", 2},
        {"part_emitter_clear", 2}, {"part_emitter_region", 8}, {"part_emitter_burst", 4},
        {"part_emitter_stream", 4}, {"part_emitter_delay", 5}, {"part_emitter_interval", 5},
        {"part_emitter_relative", 3}, {"effect_create_below", 5}, {"effect_create_above", 5},
        {"effect_create_layer", 6}, {"effect_create_depth", 6}, {"effect_clear", 0},
    };
    // An assertion rather than an expectation, as the loop below reads 80 entries by index.
    ASSERT_EQ(Function_Count(), 80);
    for (int32_t i = 0; i < 80; ++i) {
        const RFunction* f = Function_Get(i);
        EXPECT_STREQ(f->name, expected[i].first) << i;
        EXPECT_EQ(f->argCount, expected[i].second) << expected[i].first;
    }
    // The "color" names are the same functions as their "colour" namesakes.
    int32_t a = -1, b = -1;
    ASSERT_TRUE(Function_Find("part_type_color_rgb", &a));
    ASSERT_TRUE(Function_Find("part_type_colour_rgb", &b));
    EXPECT_EQ(Function_Get(a)->function, Function_Get(b)->function);
}

TEST_F(ParticleBuiltinsTest, HandlesExistenceAndTheirMessages)
{
    const RValue type = Call("part_type_create");
    EXPECT_EQ(Tag(type), 0x4000010);
    const RValue system = Call("part_system_create");
    EXPECT_EQ(Tag(system), 0x4000004);
    // A system made without a layer is persistent; the layer form tested further down is not
    // unless asked.
    EXPECT_TRUE(ParticleSystem_Get(Index(system))->persistent);
    const RValue emitter = Call("part_emitter_create", {system});
    EXPECT_EQ(Tag(emitter), 0x4000008);

    // Existence: numbers 1 or 0, never an error.
    for (const RValue& v : {RuntimeTest::Undefined(), Ref(0x1000001, 0), Num(57), Struct({})}) {
        // The values tried are undefined, a handle with another type's tag, a number beyond the
        // table and a struct. The exists functions for types, systems and emitters answer with a
        // number, while particle_exists answers with a bool.
        EXPECT_EQ(Call("part_type_exists", {v}).val, 0);
        EXPECT_EQ(Call("part_system_exists", {v}).Kind(), KIND_NUMBER);
        EXPECT_EQ(Call("part_system_exists", {v}).val, 0);
        EXPECT_EQ(Call("part_emitter_exists", {system, v}).val, 0);
        EXPECT_EQ(Call("particle_exists", {v}).Kind(), KIND_BOOL);
    }
    EXPECT_EQ(Call("part_type_exists", {type}).val, 1);
    EXPECT_EQ(Call("part_system_exists", {system}).val, 1);
    EXPECT_EQ(Call("part_emitter_exists", {system, emitter}).val, 1);

    struct Case {
        const char* name;
        std::vector<RValue> args;
        const char* message;
    };
    // Plain numbers are accepted as handles and fail on their index, whereas a handle of another
    // kind fails on its type. The "max is 1" texts count the one type and the one emitter made
    // above, so creating more of them before this table changes the expected messages.
    const Case cases[] = {
        {"part_type_destroy", {Num(5)}, "part_type_destroy argument 1 invalid reference to (particle_type) - requested 5 max is 1"},
        {"part_type_life", {system, Num(1), Num(2)}, "part_type_life argument 1 incorrect type (particle_system_instance) expecting a particle_type"},
        {"part_system_position", {RuntimeTest::Undefined(), Num(1), Num(2)}, "part_system_position argument 1 incorrect type (undefined) expecting a particle_system_instance"},
        {"part_system_angle", {Num(9), Num(1)}, "part_system_angle argument 1 invalid reference to (particle_system_instance) - requested 9"},
        {"part_emitter_delay", {system, emitter, Num(1), Num(2), Num(2)}, "part_emitter_delay invalid argument 5 expecting a time source unit"},
        {"part_emitter_region", {system, Num(3), Num(0), Num(1), Num(0), Num(1), Num(0), Num(0)}, "part_emitter_region argument 2 invalid reference to (particle_emitter) - requested 3 max is 1"},
        {"part_system_create_layer", {Str("Nope")}, "part_system_create_layer invalid argument 1 layer name (Nope) does not exist"},
        {"part_system_create_layer", {Num(424242)}, "part_system_create_layer invalid argument 1 layer ID (424242) does not exist"},
        {"part_system_create", {Num(4)}, "part_system_create argument 1 invalid reference to (particle_system_resource) - requested 4"},
        {"part_particles_create", {system, Num(0), Num(0), Num(7), Num(1)}, "part_particles_create argument 4 invalid reference to (particle_type) - requested 7 max is 1"},
        {"effect_create_layer", {Str("Nope"), Num(0), Num(0), Num(0), Num(0), Num(0)}, "effect_create_layer invalid argument 1 layer name (Nope) does not exist"},
        {"part_type_blend", {}, "part_type_blend() - wrong number of arguments"},
    };
    for (const Case& c : cases) {
        // This repeats the body of Call because the arguments sit in a vector, and Call takes an
        // initializer_list, which cannot be built from one at run time.
        const std::string error = RuntimeTest::ErrorOf([&] {
            int32_t id = -1;
            ASSERT_TRUE(Function_Find(c.name, &id));
            std::vector<RValue> args = c.args;
            std::vector<RValue*> pointers;
            for (RValue& a : args) pointers.push_back(&a);
            result_.Free();
            result_ = RuntimeTest::Undefined();
            struct FreeArgs {
                std::vector<RValue>& args;
                ~FreeArgs()
                {
                    for (RValue& a : args) a.Free();
                }
            } freeArgs{args};
            CallBuiltin(nullptr, nullptr, &result_, static_cast<int>(args.size()), id, pointers.data());
        });
        // Looks for the message inside the error text instead of comparing the whole, since the
        // text may carry more around it.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
    // The layer error made nothing.
    EXPECT_EQ(ParticleSystem_SlotCount(), 1);
    // Destroying a missing system or emitter is no error.
    EXPECT_EQ(Error("part_system_destroy", {Num(33)}), "<not thrown>");
    EXPECT_EQ(Error("part_emitter_destroy", {Num(33), Num(2)}), "<not thrown>");
}

TEST_F(ParticleBuiltinsTest, SettersReachTheEngine)
{
    const RValue type = Call("part_type_create");
    // With two values the middle one is their mean: 0 and 1 give 0, (0 + 1) / 2 = 0.5 and 1.
    Call("part_type_alpha2", {type, Num(0), Num(1)});
    const ParticleType* t = ParticleType_Get(Index(type));
    EXPECT_FLOAT_EQ(t->alpha1, 0);
    EXPECT_FLOAT_EQ(t->alpha2, 0.5f);
    EXPECT_FLOAT_EQ(t->alpha3, 1);
    Call("part_type_life", {type, Num(100), Num(100)});
    Call("part_type_step", {type, Num(2), Num(-1)}); // a missing type is allowed
    EXPECT_EQ(t->step_type, -1);
    // The six numbers land in color in argument order, so the last argument, 6, is element 5.
    Call("part_type_colour_rgb", {type, Num(1), Num(2), Num(3), Num(4), Num(5), Num(6)});
    EXPECT_EQ(t->color_mode, 3);
    EXPECT_EQ(t->color[5], 6);

    const RValue system = Call("part_system_create");
    const RValue emitter = Call("part_emitter_create", {system});
    Call("part_emitter_region", {system, emitter, Num(0), Num(10), Num(0), Num(10), Num(0), Num(0)});
    // Counts are cut towards zero: 2.9 creates 2 particles, and the stream's -2.9 below becomes
    // -2, where rounding down would give -3.
    Call("part_emitter_burst", {system, emitter, type, Num(2.9)});
    EXPECT_EQ(Call("part_particles_count", {system}).val, 2);
    Call("part_emitter_stream", {system, emitter, type, Num(-2.9)});
    EXPECT_FLOAT_EQ(ParticleEmitter_Get(Index(system), Index(emitter))->number, -2);
    Call("part_system_position", {system, Num(3), Num(4)});
    // The new position can be read back at once, but a depth change is queued and counted as
    // pending.
    Call("part_system_depth", {system, Num(-7)});
    EXPECT_FLOAT_EQ(ParticleSystem_Get(Index(system))->ydraw, 4);
    EXPECT_EQ(ParticleSystem_PendingDepthCount(), 1);
    Call("part_particles_clear", {system});
    EXPECT_EQ(Call("part_particles_count", {system}).val, 0);

    CLayer* layer = Layer_Create(room_, 12, "Fx", LayerKind_Room);
    // The layer is called "Fx" and is found as "fx", so the name lookup ignores case.
    const RValue onLayer = Call("part_system_create_layer", {Str("fx")});
    EXPECT_FALSE(ParticleSystem_Get(Index(onLayer))->persistent);
    EXPECT_EQ(Call("part_system_get_layer", {onLayer}).val, layer->m_ID);
    // The optional second argument makes the system persistent; without it, as above, it is not.
    const RValue kept = Call("part_system_create_layer", {Str("Fx"), Bool(true)});
    EXPECT_TRUE(ParticleSystem_Get(Index(kept))->persistent);
}

TEST_F(ParticleBuiltinsTest, EffectsUseTheirSystemsAndTheSpeedFactor)
{
    GameSpeed::SetFPS(60);
    // At 60 frames per second the factor is 0.5 and at 30, used for the rain below, it is 1. The
    // effects scale with it so that they look alike at different speeds.
    MainLoop_SetFrameRates(60, 16667);
    EXPECT_FLOAT_EQ(ParticleEffect_SpeedFactor(), 0.5f);
    Call("effect_create_above", {Num(0), Num(50), Num(60), Num(0), Num(0x123456)});
    const int32_t above = ParticleEffect_AboveSystem();
    ASSERT_TRUE(ParticleSystem_Exists(above));
    EXPECT_FLOAT_EQ(ParticleSystem_Get(above)->depth, -15000);
    // Twenty coloured particles plus one black one. The loop therefore stops at 20 and the last is
    // checked separately.
    ASSERT_EQ(Count(above), 21);
    const ParticleEmitter& e = ParticleSystem_Get(above)->emitters[0];
    for (int32_t i = 0; i < 20; ++i) {
        const Particle& p = e.particles[static_cast<size_t>(i)];
        // The speed and the life range checked here hold for the factor of 0.5 set above; another
        // frame rate needs other numbers.
        EXPECT_FLOAT_EQ(p.speed, 1);
        EXPECT_GE(p.life, 20);
        EXPECT_LE(p.life, 30);
        EXPECT_EQ(p.color, 0x123456);
    }
    EXPECT_EQ(e.particles[20].color, 0); // the black one comes last

    // Per-layer systems: one per dynamic layer of a depth, not persistent.
    Call("effect_create_depth", {Num(40), Num(6), Num(0), Num(0), Num(7), Num(0xFF)});
    // The same call again must reuse the layer and the system that the first one made: the test
    // then finds a single layer at depth 40 and two particles in its system.
    Call("effect_create_depth", {Num(40), Num(6), Num(0), Num(0), Num(7), Num(0xFF)});
    CLayer* layer = Layer_FindAtDepth(room_, 40, true);
    ASSERT_NE(layer, nullptr);
    int32_t atForty = 0;
    // Counts by walking the room's layer list, because the lookup by depth returns one layer and
    // would hide a duplicate.
    for (CLayer* l = room_->m_pFirstLayer; l != nullptr; l = l->m_pNext) atForty += l->m_Depth == 40 ? 1 : 0;
    EXPECT_EQ(atForty, 1);
    const int32_t own = layer->m_EffectSystemID;
    ASSERT_TRUE(ParticleSystem_Exists(own));
    EXPECT_FALSE(ParticleSystem_Get(own)->persistent);
    EXPECT_EQ(Count(own), 2);
    // A size of 7 is medium: the star's size is 0.75.
    EXPECT_FLOAT_EQ(ParticleSystem_Get(own)->emitters[0].particles[0].xsize, 0.75f);

    Call("effect_create_below", {Num(9), Num(0), Num(0), Num(2), Num(0)});
    EXPECT_EQ(Count(ParticleEffect_BelowSystem()), 1);
    // effect_clear empties the shared above and below systems. The layer's own system keeps its 2
    // particles.
    Call("effect_clear");
    EXPECT_EQ(Count(above), 0);
    EXPECT_EQ(Count(ParticleEffect_BelowSystem()), 0);
    EXPECT_EQ(Count(own), 2);

    // Rain across a 1000 x 500 room at a factor of 1.
    GameSpeed::SetFPS(30);
    room_->m_Width = 1000;
    room_->m_Height = 500;
    // Positions are random, so 50 calls give 450 samples to test the limits with. The position
    // passed in is 0, 0, yet the drops spread over 1.2 times the room's width (1000 gives 1200)
    // and start 10 to 30 above its top.
    for (int n = 0; n < 50; ++n) Call("effect_create_above", {Num(10), Num(0), Num(0), Num(2), Num(0xFFFFFF)});
    const ParticleEmitter& rain = ParticleSystem_Get(above)->emitters[0];
    ASSERT_EQ(rain.count, 50 * 9);
    for (int32_t i = 0; i < rain.count; ++i) {
        const Particle& p = rain.particles[static_cast<size_t>(i)];
        EXPECT_GE(p.x, 0);
        EXPECT_LT(p.x, 1200);
        EXPECT_GE(p.y, -30);
        EXPECT_LT(p.y, -10);
        EXPECT_EQ(p.life, 100);
    }
}

TEST_F(ParticleBuiltinsTest, ParticleAddBuildsAnAssetAndRefusesBadMembers)
{
    // An empty struct: no emitters, origin 0, old to new, local space.
    const RValue empty = Call("particle_add", {Struct({})});
    // An asset handle has its own tag, different from that of a system instance, which lets
    // particle_get_info tell the two apart.
    EXPECT_EQ(Tag(empty), 0x100000b);
    const ParticleSystemAsset* a = ParticleSystemAsset_Get(Index(empty));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->emitters.empty());
    EXPECT_EQ(a->newtoold, 0u);
    EXPECT_FALSE(a->global_space);
    EXPECT_TRUE(ParticleSystem_Get(Index(Call("part_system_create", {empty})))->emitters.empty());

    // The struct member and the stored field are opposites: oldtonew false is stored as newtoold
    // 1. A bool and a number are both accepted here.
    EXPECT_EQ(ParticleSystemAsset_Get(Index(Call("particle_add", {Struct({{"oldtonew", Bool(false)}})})))->newtoold, 1u);
    EXPECT_EQ(ParticleSystemAsset_Get(Index(Call("particle_add", {Struct({{"oldtonew", Num(0)}})})))->newtoold, 1u);
    // Unlike oldtonew, the origin takes a real number and nothing looser: a bool and even a 64-bit
    // integer are refused.
    for (const RValue& bad : {Bool(true), Int64(3)}) {
        const std::string error = Error("particle_add", {Struct({{"xorigin", bad}})});
        EXPECT_NE(error.find("particle_add xorigin invalid type"), std::string::npos) << error;
        EXPECT_NE(error.find("needs to be a number"), std::string::npos) << error;
    }
    EXPECT_NE(Error("particle_add", {Num(1)}).find("particle_add argument 0 invalid type (number) needs to be a struct"),
              std::string::npos);
    EXPECT_NE(Error("particle_add", {Struct({{"emitters", Num(2)}})}).find("particle_add emitters invalid type (number) needs to be an array"),
              std::string::npos);

    // A value error leaves no asset and no type; its index is taken.
    const int32_t types = ParticleType_Stats().live;
    const int32_t next = ParticleSystemAsset_Count();
    const RValue typeStruct = Struct({{"life_min", Num(10)}});
    // The first emitter is valid and brings a type struct; the second has a bad mode. Failing at
    // the second must therefore also leave no type from the first.
    const std::string modeError =
        Error("particle_add", {Struct({{"emitters", Array({Struct({{"parttype", typeStruct}}), Struct({{"mode", Num(2)}})})}})});
    EXPECT_NE(modeError.find("particle_add emitters[1].mode invalid value (2) needs to be a valid particle emitter mode constant"),
              std::string::npos) << modeError;
    EXPECT_FALSE(Call("particle_exists", {Num(next)}).val != 0);
    EXPECT_EQ(ParticleType_Stats().live, types);
    // The failed call used up index next, so the following asset gets next + 1.
    EXPECT_EQ(Index(Call("particle_add", {Struct({})})), next + 1);
    // The message gives the full path to the bad member, through the emitter's index and the
    // nested type struct.
    const std::string nested = Error("particle_add", {Struct({{"emitters", Array({Struct({{"parttype", Struct({{"size_xmin", Str("x")}})}})})}})});
    EXPECT_NE(nested.find("particle_add emitters[0].parttype.size_xmin invalid type (string) needs to be a number"),
              std::string::npos) << nested;

    // Shared type handles stay; types made from structs go with the asset.
    const RValue shared = Call("part_type_create");
    // Two emitters share one handle and two bring structs. Only the types made from structs enter
    // owned_types, so its size is 2 and not 4.
    const RValue asset = Call("particle_add", {Struct({{"emitters", Array({Struct({{"parttype", shared}}),
                                                                           Struct({{"parttype", shared}}),
                                                                           Struct({{"parttype", Struct({{"life_min", Num(10)}, {"life_max", Num(20)}})}}),
                                                                           Struct({{"parttype", Struct({})}})})}})});
    const ParticleSystemAsset* built = ParticleSystemAsset_Get(Index(asset));
    ASSERT_EQ(built->owned_types.size(), 2u);
    const ParticleType* ranged = ParticleType_Get(built->owned_types[0]);
    EXPECT_EQ(ranged->life_min, 10);
    EXPECT_EQ(ranged->life_max, 20);
    // The struct names no colour at all, so this is the mode a type gets by default when built
    // from one.
    EXPECT_EQ(ranged->color_mode, 2);
    // Copied before the delete, as built must not be read once its asset is gone.
    const std::vector<int32_t> owned = built->owned_types;
    Call("particle_delete", {asset});
    EXPECT_TRUE(ParticleType_Exists(Index(shared)));
    for (int32_t t : owned) EXPECT_FALSE(ParticleType_Exists(t));
    EXPECT_FALSE(Call("particle_exists", {asset}).val != 0);
}

TEST_F(ParticleBuiltinsTest, InfoDescribesAssetsAndSystemsAndRoundTrips)
{
    const RValue type = Call("part_type_create");
    auto named = [&](const char* name) { return Struct({{"name", Str(name)}, {"parttype", type}, {"number", Num(1)}}); };
    const RValue asset = Call("particle_add", {Struct({{"emitters", Array({named("A"), named("B"), named("C")})}})});
    RValue info = Call("particle_get_info", {asset});
    ASSERT_EQ(info.Kind(), KIND_STRUCT);
    const RValue* emitters = Get(info, "emitters");
    ASSERT_EQ(emitters->Kind(), KIND_ARRAY);
    ASSERT_EQ(emitters->pArray->Length(), 3);
    // The info lists the emitters in reverse: A, B, C were passed in and C, B, A come out.
    const char* order[3] = {"C", "B", "A"};
    for (int32_t i = 0; i < 3; ++i) {
        const RValue& e = *emitters->pArray->At(i);
        EXPECT_EQ(RValue_TextOf(Get(e, "name")), order[i]);
        // The ind member is the position in the returned list, not in the list passed in, so C has
        // 0.
        EXPECT_EQ(Index(*Get(e, "ind")), i);
        // The sprite of none reads as index 0xFFFFFFFF.
        const RValue* t = Get(e, "parttype");
        ASSERT_EQ(t->Kind(), KIND_STRUCT);
        EXPECT_EQ(static_cast<uint32_t>(Get(*t, "sprite")->v64), 0xFFFFFFFFu);
    }
    // Back through particle_add: the list is C, B, A.
    RValue copy = RuntimeTest::Undefined();
    // The next Call frees result_ before it runs, so the struct is assigned to a value of its own
    // before being passed on.
    copy.AssignValue(info);
    const RValue again = Call("particle_add", {copy});
    const ParticleSystemAsset* a2 = ParticleSystemAsset_Get(Index(again));
    ASSERT_EQ(a2->emitters.size(), 3u);
    // particle_add keeps the order it is given, so the reversed list is stored as it stands and C
    // is first.
    EXPECT_EQ(ParticleEmitterTemplate_Get(a2->emitters[0])->name.value_or(""), "C");
    // The index 0xFFFFFFFF in the info comes back as -1, so having no sprite survives the round
    // trip.
    EXPECT_EQ(ParticleType_Get(ParticleEmitterTemplate_Get(a2->emitters[0])->parttype)->sprite, -1);
    copy.Free();

    // A plain number is an asset; a system handle a system.
    EXPECT_EQ(Call("particle_get_info", {Num(Index(asset))}).Kind(), KIND_STRUCT);
    const RValue system = Call("part_system_create");
    RValue none = Call("particle_get_info", {system});
    // A system without emitters reports the number 0 instead of an empty array. Code reading the
    // info must check the kind before it uses pArray.
    EXPECT_EQ(Get(none, "emitters")->Kind(), KIND_NUMBER);
    EXPECT_EQ(Get(none, "emitters")->val, 0);
    Call("part_emitter_create", {system});
    RValue silent = RuntimeTest::Undefined();
    silent.AssignValue(Call("part_system_get_info", {system}));
    const RValue& first = *Get(silent, "emitters")->pArray->At(0);
    // This emitter was given no particle type, so the info holds undefined for it. particle_add
    // refuses that, which means the info of such a system cannot be turned into an asset
    // unchanged.
    EXPECT_EQ(Get(first, "parttype")->Kind(), KIND_UNDEFINED);
    const std::string error = Error("particle_add", {silent});
    EXPECT_NE(error.find("particle_add emitters[0].parttype invalid type (undefined) needs to be a particle type ref or a struct"),
              std::string::npos) << error;
    silent.Free();
}

} // namespace
} // namespace particle_test
