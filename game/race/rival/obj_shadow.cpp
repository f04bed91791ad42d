// obj_shadow, the race rival: an actor that races the player by replaying
// recorded takes of the player row by row. Its settings come first (the
// room's creation code may change them), then Create lays out every field,
// binds its methods, reads the room's manifest and gives it a hurtbox; its
// Begin Step hands the per-step playback, and the reset while the player is
// put back, to the game manager.

#include "game/race/rival/RivalNames.h"

namespace game::race::rival {

// Each name here is a reference, so nothing is copied; Create turns each into a method of the
// instance with method(). A new method needs both its reference here and its binding there, or a
// caller finds the field unset.
const kit::Script& LoadFn = anon_40_1359_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& ClipFn = anon_40_1739_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& UseFn = anon_40_2253_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& ResetFn = anon_40_4711_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& CatchupFn = anon_40_5678_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& MeetFn = anon_40_5933_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& GatesFn = anon_40_6106_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& PressesFn = anon_40_7625_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& SmashFn = anon_40_8333_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& SmapFn = anon_40_10222_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& HoldsFn = anon_40_10657_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& NearFn = anon_40_10800_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& AheadFn = anon_40_11857_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& PickFn = anon_40_12377_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& SegatFn = anon_40_13325_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& EnterFn = anon_40_13623_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& WaitsFn = anon_40_14302_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& BlockedFn = anon_40_14719_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& ObsFn = anon_40_16053_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& ShutsFn = anon_40_17203_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& WallFn = anon_40_17376_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& LateFn = anon_40_17781_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& NextFn = anon_40_19011_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& RekeyFn = anon_40_19388_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& BadFn = anon_40_20120_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& WalkFn = anon_40_21618_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& SaxNoteFn = anon_40_23950_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& SaxFallFn = anon_40_24324_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& SaxPlayFn = anon_40_24551_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& OnHitFn = anon_40_25620_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& OffFn = anon_40_27646_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& SpotFn = anon_40_27809_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& IncreaseComboFn = anon_40_28185_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& RankFn = anon_40_28318_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& WaterFxFn = anon_40_29011_40_qvl_Object_obj_shadow_Create_0;
const kit::Script& TickFn = anon_40_30926_40_qvl_Object_obj_shadow_Create_0;

void ReadManifest();

namespace {

// A lick: its notes as [pitch, length, long].
Value Lick(std::initializer_list<std::array<int, 3>> notes)
{
    // The handle is const while the array behind it grows: array_push appends in place, so the
    // notes are there when lick is returned. An empty list would give an empty array.
    const Value lick = Array();
    for (const auto& n : notes) array_push(lick, Array(n[0], n[1], n[2]));
    return lick;
}

// In the entries marked long the length is 18 or more, while the other notes stay at 10 or less.
// The exceptions are the closing entries with pitch -1, below the 0 to 16 of the rest: they last
// 30 and 40 and are still not marked long.
Value LickTable()
{
    return Array(Lick({{4, 6, 0}, {7, 6, 0}, {9, 6, 0}, {12, 10, 0}, {9, 6, 0}, {12, 40, 1}}),
                 Lick({{7, 24, 1}, {9, 10, 0}, {7, 10, 0}, {4, 40, 1}}),
                 Lick({{0, 5, 0}, {2, 5, 0}, {4, 5, 0}, {7, 5, 0}, {9, 5, 0}, {12, 5, 0}, {14, 5, 0}, {16, 48, 1}}),
                 Lick({{12, 22, 1}, {14, 7, 0}, {12, 7, 0}, {9, 36, 1}}),
                 Lick({{9, 8, 0}, {12, 8, 0}, {9, 8, 0}, {8, 8, 0}, {7, 30, 1}, {-1, 30, 0}}),
                 Lick({{16, 36, 1}, {-1, 40, 0}}),
                 Lick({{2, 6, 0}, {4, 6, 0}, {7, 18, 1}, {4, 6, 0}, {2, 6, 0}, {0, 40, 1}}));
}

} // namespace

// These are only defaults. The room rm_run_rival, for example, replaces run and raises rate from
// 1.15 to 3 before Create reads them, so code that depends on a setting belongs in Create and not
// here.
void PreCreate()
{
    line(1);
    // The parent goes first so that the values below win over any it sets under the same names.
    event_inherited();
    line(2);
    run = "shadow_w1_b1_00.csv"_s;
    rate = 1.15;
    sax_spr = spr_velocity_sax;
    press = true;
    schedule = true;
    sched_min = 0.8;
    sched_max = 1.5;
    rail_rate = 1;
    dash_t = 30;
}

// Reading an instance variable that was never set is an error in GameMaker, so a field that Draw
// or a method reads needs its starting value here. Where a player exists, the rival's depth is the
// player's plus one; higher depths are drawn earlier, which keeps the player in front.
void Create()
{
    line(1);
    event_inherited();
    line(2);
    // Stops the engine's own animation, since Draw works out a frame number itself for each pose.
    image_speed = 0;
    // Without a player the rival keeps the depth it was placed at.
    if (instance_exists(obj_tumbo).Truth()) depth = Value(Value(obj_tumbo)[race::depth]) + 1;
    line(3);
    // While rows is empty, both Draw and the race texts leave at once, so the rival stays unseen
    // until a take has filled it.
    rows = Array();
    hits = Array();
    hi = 0;
    fin = -1;
    i_ = 0;
    done = false;
    show = true;
    // The drawing compares won with true once done is set. Anything else, undefined included,
    // brings up the rival's victory pose and text, so the result has to be stored no later than
    // done.
    won = undefined;
    vi = 0;
    place = 0;
    started = false;
    t0 = 0;
    tv = -1;
    go_t = 0;
    // With noone, instance_exists fails and Draw skips the hop, even though hop (0) is already
    // below hop_t (30).
    perch = noone;
    hop = 0;
    hop_t = 30;
    timr = 0;
    due = 0;
    owe = 0;
    pressed = Array();
    held = Array();
    hold = noone;
    hst = 0;
    h_end = 0;
    dsh = 0;
    dx0 = 0;
    dy0 = 0;
    dpx = 0;
    dpy = 0;
    cur = ""_s;
    src = ""_s;
    ug = 0;
    man = undefined;
    sgs = Array();
    rks = Array();
    sg = -1;
    key = "*"_s;
    // Has to start negative: Draw takes 0 and above as a reason to stand in the idle pose, which
    // would hide the running rows.
    sw = -1;
    rkd = Array();
    gkd = Array();
    tm = false;
    // A copy taken once, after the room has had its say: 1.15 by default, 3 in rm_run_rival.
    // Changing rate afterwards does not reach rt through this line.
    rt = rate;
    stand = false;
    clips = Struct({});
    hk = ""_s;
    hl = 0;
    lp = 0;
    lr0 = 0;
    lr1 = 0;
    lx0 = 0;
    ly0 = 0;
    pre = 0;
    line_ = noone;
    tx = x;
    line(4);
    load = method(LoadFn);
    clip = method(ClipFn);
    use = method(UseFn);
    line(5);
    // Placed after the playback defaults, because a default assigned later would wipe what the
    // manifest stored in the same field. Of the methods Create binds, only load, clip and use
    // exist at this point.
    ReadManifest();
    line(6);
    reset = method(ResetFn);
    catchup = method(CatchupFn);
    meet = method(MeetFn);
    gates = method(GatesFn);
    presses = method(PressesFn);
    smash = method(SmashFn);
    smap = method(SmapFn);
    holds = method(HoldsFn);
    near = method(NearFn);
    ahead = method(AheadFn);
    pick = method(PickFn);
    segat = method(SegatFn);
    enter = method(EnterFn);
    waits = method(WaitsFn);
    blocked = method(BlockedFn);
    obs = method(ObsFn);
    shuts = method(ShutsFn);
    wall = method(WallFn);
    late = method(LateFn);
    next_ = method(NextFn);
    rekey = method(RekeyFn);
    bad = method(BadFn);
    walk = method(WalkFn);
    line(7);
    // Unlike the settings in PreCreate, the knock-back values are assigned in Create, so a room
    // that sets them beforehand has its values overwritten here.
    knock_spd = 3;
    knock_up = 4;
    knock_grav = 0.3;
    knock_bounce = 0.5;
    knock_hold = 4;
    stun = 30;
    fail_t = 180;
    fail_d = 48;
    xscale = 1;
    yscale = 1;
    hurt = 0;
    kx = 0;
    ky = 0;
    kt = 0;
    fly = 0;
    ft = 0;
    // The hurt and flight poses face the way of -kd, so this start value would draw them facing
    // right. It must be 1 or -1, as it also serves as the horizontal scale: 0 would make the
    // sprite vanish.
    kd = -1;
    sp = 0;
    line(8);
    sax_v = -1;
    sax_t = 0;
    sax_lk = -1;
    sax_li = 0;
    sax_next = 180;
    sax_licks = LickTable();
    sax_note = method(SaxNoteFn);
    sax_fall = method(SaxFallFn);
    sax_play = method(SaxPlayFn);
    line(9);
    hx = undefined;
    hy = 0;
    hspd = 0;
    vspd = 0;
    ghost = false;
    ignore_owp = false;
    line(10);
    // The box is made from the body sprite rather than from the pose on screen, the same sprite
    // Draw borrows as a mask for its water test.
    create_hurtbox(x, y, kBody, 1);
    line(11);
    on_hit = method(OnHitFn);
    off = method(OffFn);
    spot = method(SpotFn);
    IncreaseCombo = method(IncreaseComboFn);
    rank = method(RankFn);
    line(12);
    wet = noone;
    skm = noone;
    water_fx = method(WaterFxFn);
    line(13);
    tick = method(TickFn);
}





// IncreaseCombo(...): a landed punch on the rival adds to the player's combo.
kit::Value DoAddCombo(kit::Args)
{
    // The arguments are ignored, so a call adds exactly one whatever the hit was: a combo of 4
    // becomes 5. The count lives on the game manager and not on the rival.
    line(1);
    const Value manager = Value(QV);
    manager[combo] = Value(manager[combo]) + 1;
    return Value();
}

} // namespace game::race::rival

namespace game {

void Object_obj_shadow_PreCreate_0()
{
    race::rival::PreCreate();
}

void Object_obj_shadow_Create_0()
{
    race::rival::Create();
}

// Begin Step (in place of the parent's): the playback on the manager's main
// list, and the reset first while the player is put back for a new life.
void Object_obj_shadow_Step_1()
{
    // There is no event_inherited here on purpose of order: calling it would run the parent's
    // Begin Step on top of the queued playback.
    kit::line(1);
    race::QueueTickAndReset();
}

// The number in this name is the one IncreaseComboFn refers to, which Create binds as
// IncreaseCombo; the names have to change together.
kit::Value Script_anon_40_28185_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoAddCombo(args);
}

} // namespace game
