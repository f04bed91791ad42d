// ThumbsDataPresenter: one rating category. Its Tick rates a value in 0, 1
// or 2 thumbs against the category's two thresholds and drives the
// count-up of the results screen, the shown value running from its start to
// the result over `duration` seconds, one step per call.

#include "game/core/CoreNames.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::thumbs_data_presenter {

namespace {

using namespace kit;

Var Reset{"Reset"};
Var minimum{"minimum"}, maximum{"maximum"}, duration{"duration"}, current_t{"current_t"}, tick_value{"tick_value"};
Var sprite{"sprite"}, value{"value"}, finished{"finished"};

Builtin game_get_speed{"game_get_speed"};

// game_get_speed's unit of frames per second.
constexpr double kGameSpeedFps = 0;

// The rating sprites: 456 shows no thumb, 458 one thumb, 457 two.
constexpr kit::SpriteAsset kNoThumb = spr_rating_0;
constexpr kit::SpriteAsset kOneThumb = spr_rating_2;
constexpr kit::SpriteAsset kTwoThumbs = spr_rating_1;

// One count-up step: a whole count-up takes duration seconds of frames.
void SetTickValue()
{
    tick_value = 1 / (game_get_speed(kGameSpeedFps) * duration);
}

} // namespace

} // namespace core::thumbs_data_presenter

// qvl_Script_ThumbsDataPresenter(minimum = infinity, maximum = infinity)
kit::Value Script_ThumbsDataPresenter(kit::Args args)
{
    using namespace core;
    using namespace core::thumbs_data_presenter;
    statics([](const Value& s) {
        line(1);
        s[Empty] = New(ThumbsDataPresenter);
        line(2);
        s[Deserialize] = method(undefined, anon_40_2_40_qvl_Script_ThumbsDataPresenter);
        s[Reset] = method(undefined, anon_40_3_40_qvl_Script_ThumbsDataPresenter);
        s[Serialize] = method(undefined, anon_40_4_40_qvl_Script_ThumbsDataPresenter);
        s[Tick] = method(undefined, anon_40_5_40_qvl_Script_ThumbsDataPresenter);
    });
    line(3);
    minimum = args.opt(0, infinity);
    maximum = args.opt(1, infinity);
    line(4);
    op_type = 0;
    duration = 2;
    current_t = 0;
    line(5);
    SetTickValue();
    line(6);
    toString = method(anon_40_1_40_qvl_Script_ThumbsDataPresenter);
    return Value();
}

// toString(): the thresholds, {minimum, maximum}.
kit::Value Script_anon_40_1_40_qvl_Script_ThumbsDataPresenter(kit::Args)
{
    using namespace core;
    using namespace core::thumbs_data_presenter;
    line(1);
    return Struct({{minimum, minimum}, {maximum, maximum}});
}

// Deserialize(): the presenter set back to a fresh count-up of its kind 0.
kit::Value Script_anon_40_2_40_qvl_Script_ThumbsDataPresenter(kit::Args)
{
    using namespace core;
    using namespace core::thumbs_data_presenter;
    line(1);
    op_type = 0;
    duration = 2;
    current_t = 0;
    line(2);
    SetTickValue();
    return self;
}

// Reset(): the next Tick starts the count-up again.
kit::Value Script_anon_40_3_40_qvl_Script_ThumbsDataPresenter(kit::Args)
{
    using namespace core;
    using namespace core::thumbs_data_presenter;
    line(1);
    current_t = 0;
    return Value();
}

// Serialize(): {minimum, maximum}.
kit::Value Script_anon_40_4_40_qvl_Script_ThumbsDataPresenter(kit::Args)
{
    using namespace core;
    using namespace core::thumbs_data_presenter;
    line(1);
    return Struct({{minimum, minimum}, {maximum, maximum}});
}

// Tick(target, t = current_t): the tick result {sprite, thumbs, value,
// finished} of the value shown at t; current_t moves one step on.
kit::Value Script_anon_40_5_40_qvl_Script_ThumbsDataPresenter(kit::Args args)
{
    using namespace core;
    using namespace core::thumbs_data_presenter;
    const Value target = args[0];
    line(1);
    Value t = args.opt(1, current_t);
    line(2);
    Value result = Struct({});
    const Value goal = target;
    Value shown;
    Value count;
    if (op_type == 0) {
        line(3);
        shown = parametric_approach(0, target, t);
        if (shown >= maximum) {
            result[sprite] = kTwoThumbs;
            count = 2;
        } else if (shown >= minimum) {
            result[sprite] = kOneThumb;
            count = 1;
        } else {
            result[sprite] = kNoThumb;
            count = 0;
        }
    } else {
        // Less is better: the count runs down to the result, from the sum of
        // the thresholds; a result past the upper one is shown at once.
        line(4);
        if (goal > maximum || !(goal <= maximum)) {
            shown = parametric_approach(goal, goal, 1 - t);
            t = 1;
        } else {
            shown = parametric_approach(goal, maximum + minimum, 1 - t);
        }
        if (shown > maximum) {
            result[sprite] = kNoThumb;
            count = 0;
        } else if (shown > minimum) {
            result[sprite] = kOneThumb;
            count = 1;
        } else {
            result[sprite] = kTwoThumbs;
            count = 2;
        }
    }
    line(5);
    result[thumbs] = count;
    result[value] = shown;
    line(6);
    current_t = clamp(current_t + tick_value, 0, 1);
    line(7);
    result[finished] = t == 1 ? true : shown == goal;
    return result;
}

} // namespace game
