// The element-wide uniforms a draw sends to the text shader, as a recording
// stand-in for the three uniform built-ins sees them: what is sent on every
// draw, and the groups sent only when what the shader holds could differ.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/dozadovi/elements/ElementGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;
using namespace dozadovi_test;
using namespace element_test;

// Turns the raw shader calls of a single draw into a list of named uniforms with their values.
// SetUp asks the text shader for each uniform's handle and fills names; DrawOnce records one draw
// and keeps the calls whose handle is found there; Find, Count and Names then query the result.
// Uniform values stay in the shader between draws, so the order of the DrawOnce calls within a
// test is part of what it checks.
struct Call {
    std::string uniform;
    std::vector<double> values;
};

// Maps a handle to its uniform's name. It is shared by all tests in this file, so TearDown empties
// it and SetUp fills it afresh.
std::map<int64_t, std::string> names;

class ElementUniforms : public ElementGame {
protected:
    void SetUp() override
    {
        ElementGame::SetUp();
        // The recorder stands in for the built-ins listed here, and has to be in place before the
        // first draw whose calls are to be seen.
        recorder_.emplace(std::vector<std::string>{"shader_set_uniform_f", "shader_set_uniform_f_array",
                                                   "shader_set_uniform_i"});
        Run([] {
            for (const char* uniform :
                 {"u_fTime", "u_vColourBlend", "u_fBlinkState", "u_vGradient", "u_vSkew", "u_vFlash",
                  "u_vRegionActive", "u_vRegionColour", "u_aDataFields", "u_aBezier", "u_iTypewriterUseLines",
                  "u_iTypewriterMethod", "u_iTypewriterCharMax", "u_fTypewriterWindowArray",
                  "u_fTypewriterSmoothness", "u_vTypewriterStartPos", "u_vTypewriterStartScale",
                  "u_fTypewriterStartRotation", "u_fTypewriterAlphaDuration", "u_vShadowOffsetAndSoftness",
                  "u_vShadowColour", "u_vOutlineColour", "u_fOutlineThickness"}) {
                names[shader_get_uniform(game::__dozadovi_text_shader, Value::String(uniform)).Int64()] = uniform;
            }
        });
    }
    // Undoes SetUp in reverse, so the recorder is gone before the base fixture is torn down.
    void TearDown() override
    {
        Stop();
        recorder_.reset();
        names.clear();
        ElementGame::TearDown();
    }
    // The uniforms one draw of the element sends, in order.
    template <class Setup>
    std::vector<Call> DrawOnce(const char* text, const Setup& setup)
    {
        // Forgets earlier calls, so the result covers this draw alone. The shader's state is not
        // reset, which is what lets the tests see a uniform being left out.
        recorder_->Calls().clear();
        Run([&] {
            // Settings stay on an element, so each draw in a test uses a text of its own; reusing
            // one would bring back the earlier setup.
            Value e = game::dozadovi(Value::String(text));
            setup(e);
            e[draw](0, 0);
        });
        std::vector<Call> sent;
        for (const game_test::ShaderRecorder::Call& call : recorder_->Calls()) {
            const auto found = names.find(call.handle);
            // Calls that are not uniforms, or whose handle is not in names, are dropped without
            // notice: a uniform missing from the list in SetUp cannot be found by any test.
            if (call.IsUniform() && found != names.end()) sent.push_back(Call{found->second, call.values});
        }
        return sent;
    }
    static std::string Names(const std::vector<Call>& sent)
    {
        std::string out;
        for (const Call& c : sent) out += c.uniform + " ";
        return out;
    }
    // Returns the first match or null. The pointer leads into the vector passed in, so that vector
    // has to be kept in a variable while the result is used.
    static const Call* Find(const std::vector<Call>& sent, const std::string& uniform)
    {
        for (const Call& c : sent) {
            if (c.uniform == uniform) return &c;
        }
        return nullptr;
    }
    static int Count(const std::vector<Call>& sent, const std::string& uniform)
    {
        int n = 0;
        for (const Call& c : sent) n += c.uniform == uniform;
        return n;
    }

private:
    // Optional so that it can be created in SetUp, after the base fixture is ready, and destroyed
    // in TearDown and not with the fixture object.
    std::optional<game_test::ShaderRecorder> recorder_;
};

const auto kPlain = [](const Value&) {};

TEST_F(ElementUniforms, EveryDrawSendsTheElementsOwnValues)
{
    const auto sent = DrawOnce("Every draw", [](const Value& e) {
        // Colours hold red in the lowest byte: 0x0000FF arrives as 1, 0, 0 and 0xFF0000 as 0, 0,
        // 1. The shadow's last three arguments travel together as offset and softness, its alpha
        // with its colour.
        e[blend](0x0000FF, 0.5)[set_animation_time](12)[sdf_shadow](0xFF0000, 0.25, 2, 3, 1)[sdf_outline](0x00FF00, 2);
    });
    const Call* time = Find(sent, "u_fTime");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->values, std::vector<double>{12});
    const Call* blend_colour = Find(sent, "u_vColourBlend");
    ASSERT_NE(blend_colour, nullptr);
    EXPECT_EQ(blend_colour->values, (std::vector<double>{1, 0, 0, 0.5}));
    EXPECT_EQ(Find(sent, "u_vShadowOffsetAndSoftness")->values, (std::vector<double>{2, 3, 1}));
    EXPECT_EQ(Find(sent, "u_vShadowColour")->values, (std::vector<double>{0, 0, 1, 0.25}));
    EXPECT_EQ(Find(sent, "u_vOutlineColour")->values, (std::vector<double>{0, 1, 0})) << "three values, no alpha";
    EXPECT_EQ(Find(sent, "u_fOutlineThickness")->values, std::vector<double>{2});
    EXPECT_EQ(Find(sent, "u_fBlinkState")->values, std::vector<double>{1});
}

TEST_F(ElementUniforms, TheEffectsGroupIsClearedOnceAfterTheLastElementThatUsedIt)
{
    const char* group[] = {"u_vGradient", "u_vSkew", "u_vFlash", "u_vRegionActive", "u_vRegionColour"};
    // Makes the starting point known: after a plain draw the group is cleared, whatever the shader
    // held before.
    DrawOnce("Cleared at start", kPlain);
    auto used = DrawOnce("With a gradient", [](const Value& e) { e[gradient](0xFF0000, 0.5); });
    for (const char* u : group) EXPECT_EQ(Count(used, u), 1) << u;
    EXPECT_EQ(Find(used, "u_vGradient")->values, (std::vector<double>{0, 0, 1, 0.5}));
    // The plain element must send zeros once, or it would be drawn with the gradient left in the
    // shader. The draw after it can then skip the group.
    auto cleared = DrawOnce("Plain after it", kPlain);
    for (const char* u : group) {
        ASSERT_EQ(Count(cleared, u), 1) << u;
        for (double v : Find(cleared, u)->values) EXPECT_EQ(v, 0) << u;
    }
    auto quiet = DrawOnce("Plain again", kPlain);
    for (const char* u : group) EXPECT_EQ(Count(quiet, u), 0) << u;
    // A skew alone leaves the gradient and flash unset, yet the group is sent as a unit, so those
    // go out with it.
    auto skewed = DrawOnce("Only a skew", [](const Value& e) { e[skew](0.5, 0.25); });
    EXPECT_EQ(Find(skewed, "u_vSkew")->values, (std::vector<double>{0.5, 0.25}));
    EXPECT_EQ(Count(skewed, "u_vFlash"), 1) << "a skew alone sends the whole group";
}

TEST_F(ElementUniforms, AnimationSettingsAndTheCurveAreSentOnlyOnChange)
{
    // The first draw may have to send the settings, so its result is ignored and only the second
    // is checked.
    DrawOnce("Settings sent", kPlain);
    EXPECT_EQ(Count(DrawOnce("Settings kept", kPlain), "u_aDataFields"), 0);
    Run([] { game::dozadovi_anim_disabled(true); });
    auto disabled = DrawOnce("Settings disabled", kPlain);
    ASSERT_EQ(Count(disabled, "u_aDataFields"), 1);
    // Disabling animation still sends all 21 values, since the shader would otherwise go on with
    // the old ones. All are zero but the three set here.
    std::vector<double> expected(21, 0);
    expected[16] = 255;
    expected[17] = 1;
    expected[18] = 1;
    EXPECT_EQ(Find(disabled, "u_aDataFields")->values, expected);
    EXPECT_EQ(Count(DrawOnce("Still disabled", kPlain), "u_aDataFields"), 0);
    Run([] { game::dozadovi_anim_disabled(false); });
    auto enabled = DrawOnce("Enabled again", kPlain);
    ASSERT_EQ(Count(enabled, "u_aDataFields"), 1);
    EXPECT_EQ(Find(enabled, "u_aDataFields")->values[0], 4) << "the wave's first setting";

    // Four points go in and three come out: the first one, 0, 0, is not among the six values sent.
    auto curved = DrawOnce("On a curve", [](const Value& e) { e[bezier](0, 0, 10, 0, 20, 5, 30, 0); });
    EXPECT_EQ(Find(curved, "u_aBezier")->values, (std::vector<double>{10, 0, 20, 5, 30, 0}));
    // Six zeros stand for no curve, and like the effects they are sent once after a curved element
    // and then left out.
    auto straight = DrawOnce("Off the curve", kPlain);
    EXPECT_EQ(Find(straight, "u_aBezier")->values, std::vector<double>(6, 0));
    EXPECT_EQ(Count(DrawOnce("Still off", kPlain), "u_aBezier"), 0);
}

TEST_F(ElementUniforms, WithoutATypistARevealSendsTheFixedTypewriterValues)
{
    auto off = DrawOnce("No reveal", kPlain);
    // Gathers every uniform with Typewriter in its name, so an extra one sent without a reveal
    // fails the comparison, not just a wrong method.
    std::string typewriter;
    for (const Call& c : off) {
        if (c.uniform.find("Typewriter") != std::string::npos) typewriter += c.uniform + " ";
    }
    EXPECT_EQ(typewriter, "u_iTypewriterMethod ");
    EXPECT_EQ(Find(off, "u_iTypewriterMethod")->values, std::vector<double>{0});

    auto revealed = DrawOnce("Revealed", [](const Value& e) { e[reveal](5); });
    // The whole run of nine names must begin where its first name does, which checks both their
    // order and that nothing is sent between them.
    EXPECT_EQ(Names(revealed).find("u_iTypewriterUseLines u_iTypewriterMethod u_iTypewriterCharMax "
                                   "u_fTypewriterSmoothness u_vTypewriterStartPos u_vTypewriterStartScale "
                                   "u_fTypewriterStartRotation u_fTypewriterAlphaDuration u_fTypewriterWindowArray"),
              Names(revealed).find("u_iTypewriterUseLines"))
        << Names(revealed);
    EXPECT_EQ(Find(revealed, "u_iTypewriterMethod")->values, std::vector<double>{1});
    EXPECT_EQ(Find(revealed, "u_vTypewriterStartScale")->values, (std::vector<double>{1, 1}));
    // The 5 given to reveal lands in the first window slot and the other five stay zero.
    EXPECT_EQ(Find(revealed, "u_fTypewriterWindowArray")->values, (std::vector<double>{5, 0, 0, 0, 0, 0}));
}

} // namespace
