// Bus and effect structs: their members and clamping, the effects array's
// errors, one effect struct in two slots driving two library effects, the
// equaliser's bands and defaults, the main bus, and what the collector does
// when it frees them.

#include <cmath>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Sound/AudioBusStruct.h"
#include "engine/Files/Sound/AudioEffectStruct.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "engine/ZQAL/src/EQEffect.h"
#include "engine/ZQAL/src/FilterEffects.h"
#include "engine/ZQAL/src/GainEffect.h"
#include "engine/ZQAL/src/MixerBus.h"
#include "tests/engine/Files/Sound/sound_test_support.h"

namespace {

// Gives the tests the structs behind the built-ins' results and reaches their members through the
// same variable access that scripts use, so that getters, setters and clamps all run.
class AudioStructTest : public SoundTest {
protected:
    // A value of the wrong kind is reported but does not stop the test; the caller gets null and
    // has to check for it before going on.
    ZQObjectBase* Object(const RValue& v)
    {
        EXPECT_EQ(v.Kind(), KIND_STRUCT);
        return v.Kind() == KIND_STRUCT ? v.pObj : nullptr;
    }
    // The list stands for an optional argument, and only its first element is used. The pointer
    // returned keeps nothing alive: the struct is held by result_ until the next Call, so it must
    // be stored somewhere reachable before the collector runs.
    AudioEffectStruct* Effect(int32_t kind, std::initializer_list<RValue> params = {})
    {
        RValue type = Num(kind);
        if (params.size() == 0) return AudioEffectStruct_FromObject(Object(Call("audio_effect_create", {type})));
        return AudioEffectStruct_FromObject(Object(Call("audio_effect_create", {type, *params.begin()})));
    }
    // Members are read and written as scripts do, through the variable
    // access that runs a native class's accessors.
    static RValue Read(ZQObjectBase* object, const char* name, int32_t index = ARRAY_INDEX_WHOLE_VALUE)
    {
        RValue v = RuntimeTest::Undefined();
        GetObjectVariable(object, Code_Variable_FindOrAdd(name), index, &v, false, false);
        return v;
    }
    static double Member(ZQObjectBase* object, const char* name)
    {
        RValue v = Read(object, name);
        // A bool keeps its number in val and is read directly, so bypass can be compared with 0.0
        // and 1.0 like the other members.
        return v.Kind() == KIND_BOOL ? v.val : RValue_ToReal(&v);
    }
    // The value is taken as a copy, because the setter wants the address of something that is not
    // const and callers pass temporaries.
    static void Put(ZQObjectBase* object, const char* name, RValue value, int32_t index = ARRAY_INDEX_WHOLE_VALUE)
    {
        SetObjectVariable(object, Code_Variable_FindOrAdd(name), index, &value);
    }
    // A plain script struct with the members given.
    static RValue Params(std::initializer_list<std::pair<const char*, double>> members)
    {
        // The order matters: the object is allocated, put into a value, set up as a struct through
        // that value, and only then given its members.
        ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        RValue value = RuntimeTest::Undefined();
        value.InitObject(object);
        ZQObjectBase_InitAsStruct(&value);
        for (const auto& [name, number] : members) object->AddReal(name, number, MEMBER_FLAGS_ORDINARY);
        return value;
    }
    // Limits on cutoffs depend on the device, which may not run at the rate asked for. Call it
    // only after Start; if the library refuses, the expectation fails and the rate is 0.
    int32_t DeviceRate()
    {
        int32_t rate = 0;
        EXPECT_EQ(ZQAL_DeviceGetSampleRate(&rate), ZQAL_RESULT_OK);
        return rate;
    }
};

TEST_F(AudioStructTest, EffectMembersTakeTheirDefaultsAndClampAsTheyAreSet)
{
    Start();
    AudioEffectStruct* crusher = Effect(0);
    ASSERT_NE(crusher, nullptr);
    EXPECT_STREQ(crusher->m_ClassName, "BitcrusherEffect");
    EXPECT_EQ(Member(crusher, "type"), 0.0);
    EXPECT_EQ(Member(crusher, "bypass"), 0.0);
    EXPECT_EQ(Member(crusher, "gain"), 1.0);
    EXPECT_EQ(Member(crusher, "factor"), 20.0);
    EXPECT_EQ(Member(crusher, "resolution"), 8.0);
    // The default is 0.8 as a float widened to a double, so an exact comparison with 0.8 would
    // fail.
    EXPECT_EQ(Member(crusher, "mix"), 0.800000011920929);
    // Stored values show how each setter clamps: 20.7 is cut to 20 and not rounded to 21, 1000
    // stops at the upper limit of 100, a resolution of 1 is raised to 2, and 0.7 counts as true
    // for bypass.
    const struct {
        const char* member;
        double value, stored;
    } writes[] = {{"factor", 20.7, 20}, {"factor", 1000, 100}, {"resolution", 1, 2}, {"bypass", 0.7, 1}};
    for (const auto& w : writes) {
        Put(crusher, w.member, Num(w.value));
        EXPECT_EQ(Member(crusher, w.member), w.stored) << w.member << " " << w.value;
    }
    // "type" has no setter.
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { Put(crusher, "type", Num(5)); }), "Unable to set property");
    // The refused write must leave the old value, since the type says which class the struct is.
    EXPECT_EQ(Member(crusher, "type"), 0.0);

    AudioEffectStruct* gain = Effect(2);
    Put(gain, "gain", Num(-1));
    EXPECT_EQ(Member(gain, "gain"), 0.0);
    AudioEffectStruct* peak = Effect(7);
    Put(peak, "gain", Num(0));
    // The same member name has different limits by kind: the gain effect goes down to 0, while the
    // peak band stops at 0.000001 and so never reaches zero.
    EXPECT_EQ(Member(peak, "gain"), 0.000001);
    AudioEffectStruct* highpass = Effect(3);
    Put(highpass, "cutoff", Num(30000));
    // The upper limit is 0.45 of the device rate, which makes 21600 at 48000 Hz and 19845 at 44100
    // Hz. The 30000 written is above the limit for any rate below about 66.6 kHz.
    EXPECT_DOUBLE_EQ(Member(highpass, "cutoff"), 0.45 * DeviceRate());
    Put(highpass, "cutoff", Num(5));
    EXPECT_EQ(Member(highpass, "cutoff"), 10.0);

    // Members of the params struct that the kind has are taken, clamped; others ignored.
    AudioEffectStruct* delay = Effect(1, {Params({{"mix", 0.5}, {"time", 9}, {"colour", 3}})});
    EXPECT_EQ(Member(delay, "mix"), 0.5);
    EXPECT_EQ(Member(delay, "time"), 5.0);
    // The params struct did not name feedback, so it keeps its default.
    EXPECT_EQ(Member(delay, "feedback"), 0.5);
    // A kind that does not exist gives undefined without raising, while leaving the kind out is an
    // error.
    EXPECT_EQ(Call("audio_effect_create", {Num(12)}).Kind(), KIND_UNDEFINED);
    EXPECT_EQ(Error("audio_effect_create", {}), "audio_effect_create requires at least 1 argument");
}

TEST_F(AudioStructTest, BusMembersAndTheEffectsArray)
{
    Start();
    ZQObjectBase* object = Object(Call("audio_bus_create", {}));
    AudioBusStruct* bus = AudioBus_FromObject(object);
    ASSERT_NE(bus, nullptr);
    EXPECT_STREQ(bus->m_ClassName, "AudioBus");
    Put(bus, "gain", Num(-2));
    EXPECT_EQ(Member(bus, "gain"), 0.0);
    Put(bus, "bypass", Num(0.7));
    EXPECT_EQ(Member(bus, "bypass"), 1.0);
    // Parameter 0 is the bypass and parameter 1 the gain. The struct keeps its own copy of both,
    // which the setter updates along with the library.
    EXPECT_EQ(bus->GetParameterValues()[0], 1.0);
    // Reading asks the library.
    ASSERT_EQ(ZQAL_BusSetParameter(bus->GetBusId(), 1, 0.3), ZQAL_RESULT_OK);
    // The 0.3 was set in the library behind the struct's back, so a getter that used the struct's
    // copy would still answer 0.
    EXPECT_EQ(Member(bus, "gain"), 0.3);

    AudioEffectStruct* fx = Effect(2, {Params({{"gain", 0.25}})});
    RValue fxValue = RuntimeTest::Undefined();
    fxValue.InitObject(fx);
    RValue number = Num(5);
    RValue undefinedValue = Undef();
    // Slots run from 0 to 7, so 8 is the first index refused. The calls below go to the accessor
    // directly, where the flag tells an access by index from one to the whole array.
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { AudioBus_SetEffects(bus, true, 8, &fxValue); }),
              "Invalid index 8 for array of size 8.");
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { AudioBus_SetEffects(bus, false, 0, &fxValue); }),
              "Cannot overwrite Struct.AudioBus.effects - access elements by index.");
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { AudioBus_SetEffects(bus, true, 0, &number); }),
              "Elements in AudioBus.effects must be either of type Struct.AudioEffect or undefined.");
    AudioBus_SetEffects(bus, true, 0, &undefinedValue); // an empty slot stays empty
    // Starts at a value that is neither an effect nor the -1 of an empty slot, so the -1 expected
    // next must have been written by the call.
    int32_t held = 7;
    EXPECT_EQ(ZQAL_BusGetEffect(bus->GetBusId(), 0, &held), ZQAL_RESULT_OK);
    EXPECT_EQ(held, -1);

    // The member as scripts use it: elements by index, never the whole array.
    Put(bus, "effects", fxValue, 2);
    EXPECT_EQ(Read(bus, "effects", 2).pObj, fx);
    // The library effect is made when the struct is put into a slot and not when the struct is
    // created; emptying the slot below destroys it again.
    EXPECT_EQ(fx->GetLibraryEffects().size(), 1u);
    RValue whole = Read(bus, "effects");
    ASSERT_EQ(whole.Kind(), KIND_ARRAY);
    EXPECT_EQ(whole.pArray->length, 8);
    EXPECT_EQ(whole.pArray->elements[2].pObj, fx);
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { Put(bus, "effects", whole); }),
              "Cannot overwrite Struct.AudioBus.effects - access elements by index.");
    // Releases the array that the read gave out. It has to come after the attempt to assign it
    // back, its last use.
    whole.Free();
    Put(bus, "effects", Undef(), 2);
    EXPECT_EQ(Read(bus, "effects", 2).Kind(), KIND_UNDEFINED);
    EXPECT_TRUE(fx->GetLibraryEffects().empty());

    // One struct in two slots: two library effects, both following it.
    AudioBus_SetEffects(bus, true, 0, &fxValue);
    // A library effect belongs to one slot, so the second slot gets its own. The struct keeps the
    // list of both and passes every change of a member on to each.
    AudioBus_SetEffects(bus, true, 1, &fxValue);
    ASSERT_EQ(fx->GetLibraryEffects().size(), 2u);
    const int32_t first = fx->GetLibraryEffects()[0];
    const int32_t second = fx->GetLibraryEffects()[1];
    EXPECT_NE(first, second);
    Put(fx, "gain", Num(0.75));
    for (int32_t id : {first, second})
        EXPECT_EQ(std::static_pointer_cast<GainEffect>(BusRegistry_Get()->FindEffect(id))->GetGain(), 0.75);
    RValue read = RuntimeTest::Undefined();
    AudioBus_GetEffects(bus, true, 1, &read);
    EXPECT_EQ(read.pObj, fx);
    AudioBus_GetEffects(bus, true, -1, &read);
    // A negative index reads as undefined, while one past the end raises an error.
    EXPECT_EQ(read.Kind(), KIND_UNDEFINED);
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { AudioBus_GetEffects(bus, true, 9, &read); }),
              "Invalid index 9 for array of size 8.");
    RValue all = RuntimeTest::Undefined();
    AudioBus_GetEffects(bus, false, 0, &all);
    ASSERT_EQ(all.Kind(), KIND_ARRAY);
    EXPECT_EQ(all.pArray->length, 8);

    // Replacing slot 0 destroys the old library effect only.
    AudioEffectStruct* other = Effect(2);
    RValue otherValue = RuntimeTest::Undefined();
    otherValue.InitObject(other);
    AudioBus_SetEffects(bus, true, 0, &otherValue);
    // The id no longer leads to an effect, and the struct has dropped it from its list too. If it
    // stayed there, later changes to a member would be sent to an effect that is gone.
    EXPECT_EQ(BusRegistry_Get()->FindEffect(first), nullptr);
    ASSERT_EQ(fx->GetLibraryEffects().size(), 1u);
    EXPECT_EQ(fx->GetLibraryEffects()[0], second);
    EXPECT_EQ(ZQAL_BusGetEffect(bus->GetBusId(), 0, &held), ZQAL_RESULT_OK);
    EXPECT_EQ(held, other->GetLibraryEffects()[0]);

    // The bus built-ins take AudioBus structs only.
    EXPECT_EQ(Error("audio_bus_get_emitters", {Num(3)}), "audio_bus_get_emitters: argument 0 must be a Struct.AudioBus");
    // This emitter starts on the main bus and is moved to the new one, so the array of length 1
    // holds it alone.
    const int32_t emitter = Call("audio_emitter_create", {}).v32;
    RValue busValue = RuntimeTest::Undefined();
    busValue.InitObject(bus);
    Call("audio_emitter_bus", {Num(emitter), busValue});
    Call("audio_bus_get_emitters", {busValue});
    ASSERT_EQ(result_.Kind(), KIND_ARRAY);
    ASSERT_EQ(result_.pArray->length, 1);
    EXPECT_EQ(Call("audio_emitter_get_bus", {Num(emitter)}).pObj, bus);
    Call("audio_bus_clear_emitters", {busValue});
    // Clearing a bus does not leave its emitters without one: they go back to the main bus.
    EXPECT_EQ(Call("audio_emitter_get_bus", {Num(emitter)}).pObj, AudioBus_GetMain());
}

TEST_F(AudioStructTest, TheMainBusIsTheVariableAndTheBusOfNewEmitters)
{
    // Registers the built-in variables, without which audio_bus_main cannot be found. The first
    // read comes before audio has started and only has to succeed.
    Variable_BuiltIn_Init();
    RValue main = RuntimeTest::Undefined();
    ASSERT_TRUE(GetBuiltinVariable(nullptr, Variable_BuiltIn_Find("audio_bus_main"), ARRAY_INDEX_WHOLE_VALUE, &main));
    Start();
    ASSERT_TRUE(GetBuiltinVariable(nullptr, Variable_BuiltIn_Find("audio_bus_main"), ARRAY_INDEX_WHOLE_VALUE, &main));
    ASSERT_EQ(main.Kind(), KIND_STRUCT);
    EXPECT_EQ(main.pObj, AudioBus_GetMain());
    EXPECT_EQ(AudioBus_GetMain()->GetBusId(), 0);
    const int32_t emitter = Call("audio_emitter_create", {}).v32;
    EXPECT_EQ(Call("audio_emitter_get_bus", {Num(emitter)}).pObj, main.pObj);

    // Once audio has quit, the bus is kept for a later run that starts audio,
    // but a run without audio reads no bus, as a process that never had one.
    Audio_Quit();
    // The struct outlives the quit, yet the variable reads undefined, so it must look at the state
    // of audio and not only at whether the struct exists.
    ASSERT_NE(AudioBus_GetMain(), nullptr);
    ASSERT_TRUE(GetBuiltinVariable(nullptr, Variable_BuiltIn_Find("audio_bus_main"), ARRAY_INDEX_WHOLE_VALUE, &main));
    EXPECT_EQ(main.Kind(), KIND_UNDEFINED);
}

TEST_F(AudioStructTest, EqualiserBandsAndTheirDefaults)
{
    Start();
    // The high cut can go no higher than the device allows: 21600 at 48000 Hz, but 19845 at 44100
    // Hz.
    const double limit = std::min(21600.0, 0.45 * DeviceRate());
    struct Band {
        const char* name;
        const char* klass;
        const char* frequencyMember;
        double frequency;
        const char* other;
        // The defaults depend on whether a params struct was passed at all. Alone, the equaliser
        // starts with a shaped curve; with one, even if it names no band, every band starts flat.
        double alone, withParams;
    };
    // The decibel values become linear gains: 12 dB is about 3.98, -24 dB about 0.063 and 18 dB
    // about 7.94.
    const Band bands[] = {
        {"locut", "HPF2Effect", "cutoff", 10, "q", 1, 1},
        {"loshelf", "LoShelfEffect", "freq", 200, "gain", Audio_DbToLin(12), 1},
        {"eq1", "PeakEQEffect", "freq", 500, "gain", Audio_DbToLin(-24), 1},
        {"eq2", "PeakEQEffect", "freq", 1000, "gain", 1, 1},
        {"eq4", "PeakEQEffect", "freq", 3000, "gain", 1, 1},
        {"hishelf", "HiShelfEffect", "freq", 5000, "gain", Audio_DbToLin(18), 1},
        {"hicut", "LPF2Effect", "cutoff", limit, "q", 1, 1},
    };
    AudioEffectStruct* alone = Effect(10);
    AudioEffectStruct* given = Effect(10, {Params({{"bypass", 1}})});
    EXPECT_EQ(Member(given, "bypass"), 1.0);
    for (const Band& b : bands) {
        for (AudioEffectStruct* eq : {alone, given}) {
            // Each band is a struct of its own inside the equaliser, with the class of the
            // matching single effect.
            ZQObjectBase* sub = Object(Read(eq, b.name));
            ASSERT_NE(sub, nullptr) << b.name;
            EXPECT_STREQ(sub->m_ClassName, b.klass);
            EXPECT_NEAR(Member(sub, b.frequencyMember), b.frequency, 1e-9) << b.name;
            EXPECT_NEAR(Member(sub, b.other), eq == alone ? b.alone : b.withParams, 1e-6) << b.name;
        }
    }

    // A band's change reaches the child of the equaliser's library effect.
    AudioBusStruct* main = AudioBus_GetMain();
    main->SetEffect(0, alone);
    ASSERT_EQ(alone->GetLibraryEffects().size(), 1u);
    auto library = std::dynamic_pointer_cast<EQEffect>(BusRegistry_Get()->FindEffect(alone->GetLibraryEffects()[0]));
    ASSERT_NE(library, nullptr);
    // The change is made on the band's struct, which is in no slot itself. It has to go through
    // the equaliser to child 2, as the bands are numbered from locut 0 and loshelf 1 to eq1.
    Put(Read(alone, "eq1").pObj, "gain", Num(2.0));
    auto child = std::dynamic_pointer_cast<FilterEffect>(library->GetChild(2));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetGain(), 2.0);
    // The main bus lives on past this test, so its slot is emptied again.
    main->SetEffect(0, nullptr);
}

// Collecting a struct must also destroy what it owns in the library, or each bus and effect a game
// drops would stay in the mixer.
TEST_F(AudioStructTest, TheCollectorFreesBusesAndEffectsWithTheirLibraryObjects)
{
    // A running game's global object holds the root container, and with it
    // the main bus; it stays for the rest of the process, as in a game.
    if (GlobalObject == nullptr) Variable_Global_CreateObject(0);
    Start();
    int32_t busId = -1;
    int32_t effectId = -1;
    {
        AudioBusStruct* bus = AudioBus_FromObject(Object(Call("audio_bus_create", {})));
        AudioEffectStruct* fx = Effect(2);
        bus->SetEffect(3, fx);
        busId = bus->GetBusId();
        effectId = fx->GetLibraryEffects()[0];
        // The last result is a root of its own, so it is overwritten. From here on only the ids
        // are used, since the pointers may soon be dangling.
        result_ = Undef(); // nothing of the test reaches them any more
    }
    double value = 0;
    // The bus is still known before the collection, so the invalid index found afterwards is the
    // collector's doing.
    ASSERT_EQ(ZQAL_BusGetParameter(busId, 1, &value), ZQAL_RESULT_OK);
    GC_CollectAll();
    // The checks come after a second pass, so they also hold if the effect can go only once the
    // bus that held it has gone.
    GC_CollectAll();
    EXPECT_EQ(ZQAL_BusGetParameter(busId, 1, &value), ZQAL_RESULT_INVALID_INDEX);
    EXPECT_EQ(AudioBus_FindById(busId), nullptr);
    EXPECT_EQ(BusRegistry_Get()->FindEffect(effectId), nullptr);
    // The main bus stays.
    GC_CollectAll();
    ASSERT_NE(AudioBus_GetMain(), nullptr);
    EXPECT_EQ(AudioBus_GetMain()->GetBusId(), 0);
}

// The main bus may survive from one run to the next while the roots that held it do not. The new
// run has to take it over properly, or the collector would not see what the bus holds.
TEST_F(AudioStructTest, AMainBusKeptFromAnEarlierRunKeepsTheEffectsTheNextRunGivesIt)
{
    if (GlobalObject == nullptr) Variable_Global_CreateObject(0);
    Start();
    AudioBusStruct* main = AudioBus_GetMain();
    ASSERT_NE(main, nullptr);
    // The next run of the game in this process: a global object and a root
    // container of its own; the earlier run's are dropped before the
    // collector has seen them go, so the main bus is still there.
    GC_ReleaseGlobalRoots();
    Variable_Global_CreateObject(0);
    // A main bus exists already, so none is created, but the call must still tie the kept one to
    // the new root container.
    AudioBus_CreateMain(); // as the next run's audio start-up does
    ASSERT_EQ(AudioBus_GetMain(), main) << "the bus is kept";
    int32_t effectId = -1;
    {
        AudioEffectStruct* fx = Effect(2);
        main->SetEffect(0, fx);
        effectId = fx->GetLibraryEffects()[0];
        // With the result overwritten, the effect can be reached only by way of the root
        // container, the main bus and slot 0. If any link is missing, the passes below free it.
        result_ = Undef(); // only the bus's slot holds it now
    }
    GC_CollectAll();
    GC_CollectAll();
    ASSERT_EQ(AudioBus_GetMain(), main) << "the main bus lives on in the new run";
    EXPECT_NE(BusRegistry_Get()->FindEffect(effectId), nullptr) << "the effect in its slot was not collected";
    // Empties the slot, as the bus and its effects would otherwise carry over into later tests.
    main->SetEffect(0, nullptr);
}

} // namespace
