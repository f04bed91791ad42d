// The rival's saxophone: one note, a fall, and the player that runs licks
// from its table between random notes, falls and rests. The three work on
// the sax_ fields of whichever instance they are bound to, so the results
// screen plays the same music on its own copy.

#include "game/race/rival/RivalFxNames.h"

namespace game::race::rival {

namespace {

Value TwoDigits(const Value& n)
{
    return n < Value(10) ? Value("0"_s + Value(string(n))) : Value(string(n));
}

// Stops the voice that sounds, at once.
void Hush()
{
    if (Value(sax_v) != Value(-1)) PlatterStop(sax_v);
}

// A sound that does not exist is not handed to the player: the voice stays
// empty and the lick goes on in silence.
void Sound(const Value& sound)
{
    sax_v = sound == Value(-1) ? Value(-1) : PlatterPlay(sound);
}

} // namespace

kit::Value DoSaxNote(kit::Args args)
{
    const Value pitch = args[0], long_ = args[1];
    line(1);
    Hush();
    line(2);
    const Value number = TwoDigits(clamp(pitch, 0, 16) + 1);
    line(3);
    Value sound = asset_get_index(Value("snd_sax_"_s + Value(long_.Truth() ? "l"_s : "s"_s)) + number);
    line(4);
    if (sound == Value(-1)) sound = asset_get_index("snd_sax_s"_s + number);
    line(5);
    Sound(sound);
    return Value();
}

kit::Value DoSaxFall(kit::Args)
{
    line(1);
    Hush();
    line(2);
    Value n = irandom_range_b(1, 18);
    if (n == Value(5)) n = 6;
    line(3);
    Sound(asset_get_index("snd_sax_f"_s + TwoDigits(n)));
    return Value();
}

kit::Value DoSaxPlay(kit::Args args)
{
    const Value play = args[0];
    line(1);
    if (!play.Truth() || Value(Value(QV)[is_system_paused]).Truth()) {
        if (Value(sax_v) != Value(-1)) {
            PlatterFadeOut(sax_v);
            sax_v = -1;
        }
        sax_t = 20;
        sax_lk = -1;
        return Value();
    }
    line(2);
    sax_next -= 1;
    sax_t -= 1;
    if (Value(sax_t) > Value(0)) return Value();
    line(3);
    if (Value(sax_lk) == Value(-1) && Value(sax_next) <= Value(0)) {
        sax_lk = irandom(Value(sax_licks).ArrayLength() - 1);
        sax_li = 0;
    }
    line(4);
    if (Value(sax_lk) != Value(-1)) {
        const Value lick = Value(sax_licks)[Value(sax_lk)];
        const Value entry = lick[Value(sax_li)];
        if (Value(entry[0]) < Value(0)) {
            sax_fall();
        } else {
            sax_note(Value(entry[0]), Value(Value(entry[2]).Truth()));
        }
        sax_t = entry[1];
        sax_li += 1;
        if (Value(sax_li) >= Value(lick.ArrayLength())) {
            sax_lk = -1;
            sax_next = irandom_range_b(240, 420);
            sax_t += 24;
        }
        return Value();
    }
    line(5);
    const Value r = random(1);
    if (r < Value(0.15)) {
        sax_t = irandom_range_b(20, 50);
    } else if (r < Value(0.27)) {
        sax_fall();
        sax_t = irandom_range_b(40, 70);
    } else if (r < Value(0.5)) {
        sax_note(irandom(16), true);
        sax_t = irandom_range_b(40, 90);
    } else {
        sax_note(irandom(16), false);
        sax_t = irandom_range_b(8, 24);
    }
    return Value();
}

} // namespace game::race::rival

namespace game {

kit::Value Script_anon_40_23950_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoSaxNote(args);
}

kit::Value Script_anon_40_24324_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoSaxFall(args);
}

kit::Value Script_anon_40_24551_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoSaxPlay(args);
}

} // namespace game
