// The big texts of a race at the top of the view, the rival's Draw End: the
// call to the marks before the start, the go signal growing in and fading
// out after it, and the rival's victory line and the hint that follows it.

#include "game/race/rival/RivalFxNames.h"

namespace game::race::rival {

namespace {

// The text element of a template filled with the small font and a text.
Value Element(const char* templ, const Value& text)
{
    return dozadovi(string(Value::String(templ), small_font, text), undefined);
}

} // namespace

void DrawRaceTexts()
{
    line(1);
    const Value manager = Value(QV);
    if (!Value(manager[show_hud_v]).Truth() || Value(manager[level_complete]).Truth() ||
        Value(rows).ArrayLength() < 1 || Value(manager[IsInMenu_v]()).Truth()) {
        return;
    }
    line(2);
    const Value tx_ = Value(manager[cam_x_v]) + Value(manager[cam_w_v]) / 2;
    const Value ty_ = Value(manager[cam_y_v]) + 8;
    const double k = 2;
    const Value texts = Value(Value(manager[selected_lang_v])[race_texts]);
    line(3);
    if (!Value(started).Truth() && instance_exists(obj_race_start).Truth()) {
        Element("[{0}][fa_center][wave]{1}", Value(texts[on_your_marks_v]))[shadow_m](0, 0.5)[scale_m](k)[draw](tx_,
                                                                                                           ty_);
    } else if (Value(go_t) > Value(0)) {
        const double left = Value(go_t).Real();
        const double u = std::min(1.0, (75 - left) / 30) - 1;
        const double p = 1 + 2.70158 * u * u * u + 1.70158 * u * u;
        Element("[{0}][fa_center][rainbow][wobble][wave]{1}", Value(texts[go_text_v]))[shadow_m](0, 0.5)[scale_m](
            k * (0.5 + 0.5 * p))[blend](kWhite, std::min(1.0, left / 10))[draw](tx_, ty_);
    } else if (Value(done).Truth() && Value(won) != Value(true)) {
        const double since = Value(timr).Real();
        Element("[{0}][fa_center][c_red][wobble][wave]{1}", Value(texts[velocity_wins]))[shadow_m](0, 0.5)[scale_m](
            k * (1 + std::max(0.0, 10 - since) / 10))[draw](tx_, ty_);
        if (since > 20) {
            Element("[{0}][fa_center]{1}", Value(texts[restart_or_finish_2nd_v]))[draw](tx_, Value(ty_) + 26);
        }
    }
}

} // namespace game::race::rival

namespace game {

void Object_obj_shadow_Draw_73()
{
    race::rival::DrawRaceTexts();
}

} // namespace game
