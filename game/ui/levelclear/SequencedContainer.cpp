// The script asset SequencedContainer: TextWrapper, a text drawn from a
// function of its own and moved once from a start point to an end point
// along a channel of the UI easing curve, calling back when it arrives and,
// if asked, waiting for the callback to agree before it counts as finished.
// Its four operations are shared statics.

#include "game/ui/levelclear/LevelClearNames.h"
#include "gen/CodeUnits.h"

namespace game {

// qvl_Script_TextWrapper(get_text, xst, yst)
kit::Value Script_TextWrapper(kit::Args args)
{
    using namespace level_clear;
    statics([](const Value& s) {
        line(1);
        s[SetEndPos] = method(undefined, anon_40_1_40_qvl_Script_TextWrapper);
        s[SetMoveFinishedEvent] = method(undefined, anon_40_2_40_qvl_Script_TextWrapper);
        s[SetTextUpdate] = method(undefined, anon_40_3_40_qvl_Script_TextWrapper);
        s[draw] = method(undefined, anon_40_4_40_qvl_Script_TextWrapper);
    });
    line(2);
    percent = 0;
    step_amount = 0;
    on_move_finished = method(anon_40_5_40_qvl_Script_TextWrapper);
    wait = false;
    finished = false;
    line(3);
    get_text = args[0];
    xst = args[1];
    yst = args[2];
    xpos = xst;
    ypos = yst;
    xend = xst;
    yend = yst;
    curve_channel = ""_s;
    return Value();
}

// SetEndPos(xend, yend, seconds, curve_channel)
kit::Value Script_anon_40_1_40_qvl_Script_TextWrapper(kit::Args args)
{
    using namespace level_clear;
    line(1);
    xend = args[0];
    yend = args[1];
    curve_channel = args[3];
    line(2);
    const Value steps = game_get_speed(0) * args[2] - 1;
    if (steps > 0) {
        step_amount = Value(1) / steps;
    } else {
        // A move of one frame or less has no steps to spread over (the
        // divisor would be zero or negative and the move never end): it
        // arrives on the next draw.
        step_amount = 1;
        percent = max_of(percent, 1);
    }
    return self;
}

// SetMoveFinishedEvent(callback, wait = false)
kit::Value Script_anon_40_2_40_qvl_Script_TextWrapper(kit::Args args)
{
    using namespace level_clear;
    line(1);
    on_move_finished = args[0];
    wait = args.opt(1, false);
    return self;
}

// SetTextUpdate(get_text)
kit::Value Script_anon_40_3_40_qvl_Script_TextWrapper(kit::Args args)
{
    using namespace level_clear;
    line(1);
    get_text = args[0];
    return self;
}

// draw(): one step of the move, then the text where the mover stands.
kit::Value Script_anon_40_4_40_qvl_Script_TextWrapper(kit::Args)
{
    using namespace level_clear;
    line(1);
    // A waiting callback's answer is kept as it came: undefined is not true.
    const Value done = finished;
    if (done.IsUndefined() || !done.Truth()) {
        line(2);
        const Value channel = animcurve_get_channel(kEasingCurve, curve_channel);
        const bool present = is_struct(channel).Truth();
        line(3);
        if (present && percent < 1) {
            xpos = xst + animcurve_channel_evaluate(channel, percent) * (xend - xst);
            ypos = yst + animcurve_channel_evaluate(channel, percent) * (yend - yst);
            percent += step_amount;
        } else if (percent >= 1) {
            line(4);
            xpos = xend;
            ypos = yend;
            const Value answer = on_move_finished();
            finished = Value(wait).Truth() ? answer : Value(true);
        }
        line(5);
        if (!present) finished = true;
    }
    line(6);
    dozadovi(get_text())[draw](xpos, ypos);
    return Value();
}

// The callback of a mover that was given none.
kit::Value Script_anon_40_5_40_qvl_Script_TextWrapper(kit::Args)
{
    return kit::Value();
}

} // namespace game
