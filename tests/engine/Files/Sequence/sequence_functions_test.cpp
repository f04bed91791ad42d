// The sequence and animation-curve built-ins: their messages and results,
// curves made by scripts, and evaluation against the curve reference script.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Files/Code/Object/WeakRef.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/Sequence_Functions.h"
#include "engine/Files/Sequence/Sequence_Load.h"
#include "tests/engine/Files/Sequence/sequence_view_test_support.h"
#include "tests/support/CallByName.h"
#include "tests/support/PythonPeer.h"

namespace {

// Each test calls the sequence and animation-curve built-ins by name, as a script would, and
// compares the outcome with objects it made or looked up directly in C++. SetUp registers the
// functions afresh for every test. The helpers then sort a call by its expected outcome: an error
// text, a struct pointer or a number. Error texts are matched as substrings, so other text around
// the quoted message does not matter.
class SequenceFunctionsTest : public SequenceViewTest {
protected:
    void SetUp() override
    {
        // The order counts: registration follows Function_FreeAll, so the entries that CallByName
        // looks up are not freed again before the test runs.
        SequenceViewTest::SetUp();
        Function_FreeAll();
        SequenceFunctions_Register();
        Sequence_RegisterAssetTables();
    }
    // Runs the call inside ErrorOf and returns the error text. The result is freed inside the
    // lambda, so a call that unexpectedly succeeds still releases what it returned.
    static std::string CallError(const char* name, std::vector<RValue> args)
    {
        return ErrorOf([&] {
            RValue r = CallByName(name, args);
            r.FreeCounted();
        });
    }
    // Returns nullptr for a result of any other kind, so a call that answers with a number such as
    // -1 fails a pointer comparison instead of being read as an object.
    static ZQObjectBase* CallStruct(const char* name, std::vector<RValue> args)
    {
        RValue r = CallByName(name, args);
        return r.Kind() == KIND_STRUCT ? r.pObj : nullptr;
    }
    // The number is taken before FreeCounted, because the RValue must not be read once its
    // contents are released.
    static double CallReal(const char* name, std::vector<RValue> args)
    {
        RValue r = CallByName(name, args);
        const double d = RValue_ToReal(&r);
        r.FreeCounted();
        return d;
    }
};

TEST_F(SequenceFunctionsTest, CountsAndBadArgumentsGiveTheirMessages)
{
    struct Case {
        const char* name;
        std::vector<RValue> args;
        const char* message;
    };
    // The test creates no curve or sequence, so 9 and 12 name nothing. The group track is a real
    // struct of the wrong class, which shows that being an object is not enough. The override
    // function is called with one and then three arguments to reach the count check and the
    // instance check separately.
    const std::vector<Case> cases = {
        {"animcurve_get", {}, "animcurve_get() - requires a curve ID"},
        {"animcurve_get", {Number(9)}, "animcurve_get() - specified curve not valid"},
        {"animcurve_exists", {Number(1), Number(2)}, "animcurve_exists() - requires an animcurve ID or struct"},
        {"animcurve_get_channel", {Object(new CSequenceGroupTrack()), Number(0)},
         "animcurve_get_channel() - invalid object specified as curve object (either null or wrong type)"},
        {"animcurve_channel_evaluate", {Number(1)}, "animcurve_channel_evaluate() - wrong number of arguments"},
        {"animcurve_channel_evaluate", {Number(1), Number(0.5)},
         "animcurve_channel_evaluate() - first parameter is not valid animation curve channel"},
        {"sequence_destroy", {}, "sequence_destroy() - requires a sequence ID or object"},
        {"sequence_destroy", {Number(12)}, "sequence_destroy() - specified sequence not valid"},
        {"sequence_instance_override_object", {Number(1)},
         "sequence_instance_override_object() - wrong number of arguments"},
        {"sequence_instance_override_object", {Number(1), Number(2), Number(3)},
         "sequence_instance_override_object() - specified sequence instance is not valid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_NE(CallError(c.name, c.args).find(c.message), std::string::npos);
    }
    // An unknown index is an ordinary "no" here, whereas animcurve_get raises an error for one.
    EXPECT_EQ(CallReal("animcurve_exists", {Number(0)}), 0);
}

TEST_F(SequenceFunctionsTest, CurvesAndChannelsByIndexAndName)
{
    CAnimCurve* curve = CAnimCurveManager::Create();
    auto* first = new CAnimCurveChannel();
    first->SetName("x");
    auto* second = new CAnimCurveChannel();
    second->SetName("y");
    CAnimCurveChannel* channels[] = {first, second};
    // Array order fixes the channel indices: "x" becomes 0 and "y" becomes 1, which the lookups
    // below rely on.
    curve->SetChannels(channels, 2);
    EXPECT_EQ(CallStruct("animcurve_get", {Number(curve->index)}), curve);
    EXPECT_EQ(CallReal("animcurve_exists", {Object(curve)}), 1);
    EXPECT_EQ(CallStruct("animcurve_get_channel", {Number(curve->index), Text("y")}), second);
    // A name that matches no channel gives -1 without an error, but a bad index raises one. With
    // two channels, index 2 is the first past the end.
    EXPECT_EQ(CallReal("animcurve_get_channel", {Object(curve), Text("z")}), -1);
    EXPECT_EQ(CallStruct("animcurve_get_channel", {Object(curve), Number(0)}), first);
    EXPECT_NE(CallError("animcurve_get_channel", {Object(curve), Number(2)})
                  .find("animcurve_get_channel() - specified channel index out of range"),
              std::string::npos);
    EXPECT_EQ(CallReal("animcurve_get_channel_index", {Object(curve), Text("y")}), 1);
    EXPECT_EQ(CallReal("animcurve_get_channel_index", {Object(curve), Text("q")}), -1);
}

TEST_F(SequenceFunctionsTest, ScriptCurvesEvaluateLikeTheReferenceAndAreFreedWhenLetGo)
{
    // A channel built as a script builds one: new objects, members by name.
    ZQObjectBase* channel = CallStruct("animcurve_channel_new", {});
    ASSERT_NE(channel, nullptr);
    // Type and iterations must match the "1 16" that opens the reference input below, or the two
    // sides would evaluate different curves.
    Set(channel, "type", Number(1));
    Set(channel, "iterations", Number(16));
    std::vector<RValue> points;
    const float xs[] = {0.0f, 0.4f, 1.0f};
    const float ys[] = {0.0f, 2.0f, -1.0f};
    for (int i = 0; i < 3; ++i) {
        ZQObjectBase* point = CallStruct("animcurve_point_new", {});
        Set(point, "posx", Number(xs[i]));
        Set(point, "value", Number(ys[i]));
        points.push_back(Object(point));
    }
    Set(channel, "points", Array(points));
    ZQObjectBase* curve = CallStruct("animcurve_create", {});
    ASSERT_NE(curve, nullptr);
    Set(curve, "channels", Array({Object(channel)}));

    // The reference script takes: type iterations count, the points (x y
    // and four handle words), "|", then the positions, all as float bits.
    const auto bits = [](float f) {
        // Copies the float's bits and prints them as eight hex digits, so no precision is lost in
        // decimal text; 1.0f becomes "3f800000".
        uint32_t u = 0;
        std::memcpy(&u, &f, 4);
        char text[16];
        std::snprintf(text, sizeof text, "%08x", u);
        return std::string(text);
    };
    // 0, 0.4 and 1 fall exactly on curve points, while 0.1 and 0.75 lie between them and need
    // interpolation.
    const float positions[] = {0.0f, 0.1f, 0.4f, 0.75f, 1.0f};
    std::string input = "1 16 3";
    for (int i = 0; i < 3; ++i) {
        // Six words per point: x, y and four zeros for the handles, which the script-built points
        // never set.
        for (float v : {xs[i], ys[i], 0.0f, 0.0f, 0.0f, 0.0f}) input += " " + bits(v);
    }
    input += " |";
    for (float x : positions) input += " " + bits(x);
    input += "\n";
    std::ifstream script(LH_CURVE_SCRIPT);
    std::stringstream text;
    text << script.rdbuf();
    std::istringstream expected(PythonPeer::Run(text.str(), {input}));
    std::string line;
    ASSERT_TRUE(std::getline(expected, line));
    // Keeps only the part of the reply after the bar, which holds one hex word per position in the
    // order they were sent.
    std::istringstream fields(line.substr(line.find('|') + 1));
    for (float x : positions) {
        std::string field;
        ASSERT_TRUE(fields >> field);
        const uint32_t u = static_cast<uint32_t>(std::stoul(field, nullptr, 16));
        float want = 0;
        std::memcpy(&want, &u, 4);
        // The result is narrowed to float because the reference values are floats; EXPECT_FLOAT_EQ
        // then allows a difference of up to 4 ULPs.
        EXPECT_FLOAT_EQ(static_cast<float>(CallReal("animcurve_channel_evaluate", {Object(channel), Number(x)})), want)
            << x;
    }

    // Destroyed and no longer reached, the curve is freed.
    CWeakRef* watch = Watch(curve, 200);
    RValue r = CallByName("animcurve_destroy", {Object(curve)});
    r.FreeCounted();
    // The values kept in held_ still refer to the script objects, so they are released before
    // collecting; otherwise the curve could still be reached and the watch would keep its target.
    for (RValue& v : held_) v.FreeCounted();
    held_.clear();
    GC_Collect(4);
    EXPECT_EQ(watch->m_Target, nullptr);
}

TEST_F(SequenceFunctionsTest, AssetsCannotBeDestroyedByScripts)
{
    CAnimCurve* asset = CAnimCurveManager::Create();
    // Marks the curve as loaded from game data, the state in which destroying it must fail and
    // leave it registered with the manager.
    asset->fromData = true;
    EXPECT_NE(CallError("animcurve_destroy", {Object(asset)}).find("can't delete"), std::string::npos);
    EXPECT_TRUE(CAnimCurveManager::Contains(asset));
    CSequence* sequence = CSequenceManager::CreateSequence();
    sequence->isAsset = 1;
    EXPECT_NE(CallError("sequence_destroy", {Number(sequence->index)})
                  .find("sequence_destroy() - can't delete a sequence created in the IDE"),
              std::string::npos);
    EXPECT_EQ(CSequenceManager::GetSequence(sequence->index), sequence);
    CSequence* made = CSequenceManager::CreateSequence();
    // The index is copied first because the object may no longer be readable after
    // sequence_destroy. Unlike the sequence above, this one is not flagged as an asset, so its
    // slot must end up empty.
    const int32_t index = made->index;
    RValue r = CallByName("sequence_destroy", {Object(made)});
    r.FreeCounted();
    EXPECT_EQ(CSequenceManager::GetSequence(index), nullptr);
}

} // namespace
