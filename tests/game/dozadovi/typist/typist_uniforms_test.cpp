// The nine typewriter uniforms a draw through a typist sends, as a recording
// stand-in for the uniform built-ins sees them: the typewriter off before the
// typist is started, the ease settings and windows in order while revealing,
// the hiding method and the page's count when hiding backwards, and the
// warning for a page the element does not have.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/dozadovi/typist/TypistGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;
using namespace game::dz::ty;
using namespace dozadovi_test;
using namespace typist_test;

struct Sent {
    std::string uniform;
    std::vector<double> values;
};

const std::vector<std::string> kNine = {
    "u_iTypewriterUseLines",      "u_iTypewriterMethod",        "u_iTypewriterCharMax",
    "u_fTypewriterSmoothness",    "u_vTypewriterStartPos",      "u_vTypewriterStartScale",
    "u_fTypewriterStartRotation", "u_fTypewriterAlphaDuration", "u_fTypewriterWindowArray"};

class TypistUniforms : public TypistGame {
protected:
    void SetUp() override
    {
        TypistGame::SetUp();
        recorder_.emplace(std::vector<std::string>{"shader_set_uniform_f", "shader_set_uniform_f_array",
                                                   "shader_set_uniform_i"});
        Run([&] {
            for (const std::string& uniform : kNine) {
                names_[shader_get_uniform(game::__dozadovi_text_shader, Value::String(uniform)).Int64()] = uniform;
            }
        });
    }
    void TearDown() override
    {
        Stop();
        recorder_.reset();
        TypistGame::TearDown();
    }
    // The typewriter uniforms one draw of the element through the typist sends, in order.
    std::vector<Sent> Draw(const Value& element, const Value& typist)
    {
        recorder_->Calls().clear();
        Run([&] { element[draw](0, 0, typist); });
        std::vector<Sent> sent;
        for (const game_test::ShaderRecorder::Call& call : recorder_->Calls()) {
            const auto found = names_.find(call.handle);
            if (call.IsUniform() && found != names_.end()) sent.push_back({found->second, call.values});
        }
        return sent;
    }
    static std::vector<std::string> Names(const std::vector<Sent>& sent)
    {
        std::vector<std::string> out;
        for (const Sent& s : sent) out.push_back(s.uniform);
        return out;
    }

    std::optional<game_test::ShaderRecorder> recorder_;
    std::map<int64_t, std::string> names_;
};

TEST_F(TypistUniforms, NotStartedTheTypewriterIsOff)
{
    Value e, t;
    Run([&] {
        e = Element("abc");
        t = Keep(game::dozadovi_typist(undefined));
    });
    const std::vector<Sent> sent = Draw(e, t);
    ASSERT_EQ(Names(sent), std::vector<std::string>{"u_iTypewriterMethod"});
    EXPECT_EQ(sent[0].values, std::vector<double>{0});
    ASSERT_TRUE(RunFrames(1));
}

TEST_F(TypistUniforms, RevealingSendsTheNineInOrder)
{
    Value e, t;
    std::vector<double> windows;
    Run([&] {
        e = Element("abcdef");
        t = Keep(game::dozadovi_typist(true));
        t[in](1, 2);
        t[ease](3, 4, 5, 0.5, 0.25, 30, 0.75);
    });
    // Frames of the game first: the first one after the start has no length.
    FrameLength(16666);
    ASSERT_TRUE(RunFrames(1));
    const std::vector<Sent> sent = Draw(e, t);
    Run([&] {
        const Value w = t[__window_array];
        for (int32_t i = 0; i < 6; ++i) windows.push_back(Value(At(w, i)).Real());
    });
    ASSERT_EQ(Names(sent), kNine);
    const std::vector<std::vector<double>> expected = {{1}, {3}, {0}, {2}, {4, 5}, {0.5, 0.25}, {30}, {0.75}, windows};
    for (size_t i = 0; i < kNine.size(); ++i) EXPECT_EQ(sent[i].values, expected[i]) << kNine[i];
    EXPECT_EQ(windows[0], 1) << "the draw's tick moved the head one line";
    ASSERT_TRUE(RunFrames(1));
}

TEST_F(TypistUniforms, HidingAddsFifteenAndBackwardsSendsTheCount)
{
    Value e, t;
    double count = 0;
    Run([&] {
        e = Element("abcdef");
        count = Value(At(Value(e[__get_model](true))[__get_page_array](), 0)[__character_count]).Real();
        t = Keep(game::dozadovi_typist(undefined));
        t[out](1, 0, true);
    });
    std::vector<Sent> sent = Draw(e, t);
    ASSERT_EQ(Names(sent), kNine);
    EXPECT_EQ(sent[1].values, std::vector<double>{16});
    EXPECT_EQ(sent[2].values, std::vector<double>{count});
    Run([&] { t[out](1, 0, false); });
    sent = Draw(e, t);
    ASSERT_EQ(Names(sent), kNine);
    EXPECT_EQ(sent[2].values, std::vector<double>{0}) << "not backwards: no count";

    // A page the element does not have: warned, and no count.
    Run([&] {
        t[out](1, 0, true);
        t[__last_page] = 4;
    });
    ClearOutput();
    recorder_->Calls().clear();
    Run([&] { t[__set_shader_uniforms](); });
    EXPECT_NE(Output().find("Warning! Typist page (4) exceeds text element page count (1)"), std::string::npos)
        << Output();
    ASSERT_TRUE(RunFrames(1));
}

} // namespace
