// The rival's data as the game reads it: take files, the sprite mapping,
// instance references, state letters, block clusters, condition lists and
// their test, and the underground switch, on pieces placed on the stage.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/RValueString.h"
#include "tests/game/race/rival/RivalGame.h"

namespace rival_test {

namespace {

using namespace game;
using namespace game::race::rival;
using race_test::Vars;

Var first_v{"first"}, percent_v{"percent"}, loaded_v{"loaded"}, ignite_v{"ignite"}, shut_v{"shut"},
    death_v{"death_state"}, rode_v{"rode"}, cache_v{"cache"}, obj_v{"obj"}, sx_v{"sx"}, sy_v{"sy"}, G1{"G1"},
    R1{"R1"};
Builtin static_get{"static_get"}, layer_get_visible_b{"layer_get_visible"}, instance_activate_object_b{"instance_activate_object"},
    instance_change_layer_b{"layer_add_instance"}, instance_deactivate_layer_b{"instance_deactivate_layer"};

std::string Num(double v)
{
    // With %g a whole number prints without a decimal point (244, not 244.0) and 0.5 stays 0.5,
    // which the expected strings rely on. It keeps six significant digits, so longer numbers would
    // be rounded.
    char b[64];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// An element as text: numbers (and asset references) by value, texts as they are.
std::string Text(const Value& v)
{
    return v.IsString() ? std::string(v.Text()) : Num(v.Real());
}

std::string Join(const Value& list)
{
    std::string out;
    for (int32_t k = 0; k < list.ArrayLength(); ++k) out += (k ? "," : "") + Text(list[k]);
    return out;
}

// A take as "rows|fin|hits" with rows and hits as [..];[..].
std::string TakeText(const Value& t)
{
    std::string out;
    const Value r = t[rows];
    for (int32_t k = 0; k < r.ArrayLength(); ++k) out += (k ? ";" : "") + Join(r[k]);
    out += "|" + Text(t[fin]) + "|";
    const Value h = t[hits];
    for (int32_t k = 0; k < h.ArrayLength(); ++k) out += (k ? ";" : "") + Join(h[k]);
    return out;
}

} // namespace

class RivalData : public RivalGame {
protected:
    // Flattens the take to text while still inside the manager's call, so the tests compare plain
    // strings and hold no game values afterwards.
    std::string Load(const std::string& name)
    {
        std::string out;
        OnManager([&] { out = TakeText(rec_rows_load(Value::String(name.c_str()))); });
        return out;
    }
};

TEST_F(RivalData, TakeFilesReadAsTheirRowsEventsAndFinish)
{
    struct Case {
        const char* what;
        std::string text;
        std::string want;
    };
    // The row has no line end of its own; a case that adds lines after it must start them with a
    // newline.
    const std::string d = "100,5,6,2,0,actor_state_normal";
    // Frames in the result count from the first data row: with rows from 100, a finish at 102
    // reads 2 and a hit at 102 reads "2,12,7,8". With no data row nothing is subtracted, so 7 and
    // 9 stay. A finish later in the file replaces an earlier one: 150 then 101 gives 101 - 100 =
    // 1, not 50. In a row's text the fifth and sixth places are sprite and frame, the seventh is
    // the facing, and the last is the fifth field of the file's row. A name that is no sprite
    // gives -1 there.
    const std::vector<Case> cases = {
        {"frames 100-102 and the finish at 102", d + "\n101,7,6,2,0,st\n102,9,6,2,0,st\nE,102,0,0,level_complete\n",
         "5,6,2,actor_state_normal,244,0,1,0,0;7,6,2,st,244,0,1,0,0;9,6,2,st,244,0,1,0,0|2|"},
        {"six fields, a leftward row", "100,5,6,-1,0.5,actor_state_normal\n",
         "5,6,-1,actor_state_normal,244,0,-1,0,0.5|-1|"},
        {"fourteen fields: sprite and frame, facing from the speed",
         "100,5,6,2,0,st,a,b,c,1,d,e,spr_run,3\n", "5,6,2,st,523,3,1,1,0|-1|"},
        {"fifteen fields: the facing field", "100,5,6,2,0,st,a,b,c,0,d,e,spr_run,3,-1\n", "5,6,2,st,523,3,-1,0,0|-1|"},
        {"a sprite name no asset has", "100,5,6,2,0,st,a,b,c,0,d,e,spr_nothing_here,0,1\n", "5,6,2,st,-1,0,1,0,0|-1|"},
        {"a sound's name is no sprite", "100,5,6,2,0,st,a,b,c,0,d,e,snd_bird,0,1\n", "5,6,2,st,-1,0,1,0,0|-1|"},
        {"a short hit is ignored, a whole one kept with its name as text",
         d + "\nE,101,0,0,hit_block,obj_button,7\nE,102,0,0,hit_block,12,7,8\n",
         "5,6,2,actor_state_normal,244,0,1,0,0|-1|2,12,7,8"},
        {"headers, blanks and short lines only", "#lead,x\n\n  \nE\nab\n#boost,1,1,1\n", "|-1|"},
        {"a finish before the first data row, and the later of two finishes",
         "E,150,0,0,level_complete\n" + d + "\nE,101,0,0,level_complete\n", "5,6,2,actor_state_normal,244,0,1,0,0|1|"},
        {"events without data rows keep their frames", "E,7,0,0,level_complete\nE,9,0,0,hit_block,b,1,2\n",
         "|7|9,b,1,2"},
        // The recorder can leave one under -devrec.
        {"an empty file is the empty take", "", "|-1|"},
    };
    for (const Case& c : cases) {
        // All cases reuse one file name, so a loader that remembered takes by name would fail from
        // the second case on.
        WriteFile("case.csv", c.text);
        EXPECT_EQ(Load("case.csv"), c.want) << c.what;
    }
    EXPECT_EQ(Load("no_such_take.csv"), "|-1|") << "a missing file is the empty take";
    RemoveFile("case.csv");
}

TEST_F(RivalData, CarriageReturnsReadTheSameAndABadNumberKeepsTheRowsBeforeIt)
{
    const std::string plain = Load("take.csv");
    EXPECT_EQ(Load("take_crlf.csv"), plain);
    {
        // Must exist before the load, since the message is sent while the file is being read.
        DebugLines log;
        const std::string cut = Load("take_badnum.csv");
        EXPECT_EQ(DebugLines::Count("rec: bad row in take_badnum.csv"), 1);
        // Rows 0-599 and the events before them; the finish never came.
        int rowsRead = 1;
        // Rows are joined by semicolons and end at the first bar, so 599 separators plus the
        // starting 1 make 600. The count holds only when there is at least one row.
        for (char ch : cut.substr(0, cut.find('|'))) rowsRead += ch == ';';
        EXPECT_EQ(rowsRead, 600);
        EXPECT_NE(cut.find("|-1|"), std::string::npos);
        // Compares just the opening stretch of text; the row count above covers how far the
        // reading went.
        EXPECT_EQ(plain.substr(0, 1000), cut.substr(0, 1000));
    }
    int rowsPlain = 1;
    for (char ch : plain.substr(0, plain.find('|'))) rowsPlain += ch == ';';
    EXPECT_EQ(rowsPlain, 1200);
    // The finish sits between the two bars. At 1150 it falls before the last of the 1200 rows, so
    // rows after the finish are kept.
    EXPECT_NE(plain.find("|1150|"), std::string::npos);
}

// sprite_get_name answering the name a test gives, so that player sprites
// of any name can be asked about; every call counted.
std::string fakeName;
int nameCalls = 0;
// The built-in's own routine, kept so the test can put it back when it is done.
TRoutine nameOriginal = nullptr;

void FakeSpriteName(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    ++nameCalls;
    RValue_MakeString(&result, fakeName.c_str());
}

TEST_F(RivalData, ShadowSpritesMapByNameAndRememberMisses)
{
    int32_t fid = -1;
    ASSERT_TRUE(Function_Find("sprite_get_name", &fid));
    // Has to come before the replacement; afterwards the lookup would return the fake, and the
    // restore at the end would restore nothing.
    Function_GetInfo(fid, nullptr, &nameOriginal, nullptr);
    Function_Replace("sprite_get_name", &FakeSpriteName);
    // The sprite passed in is only a carrier: the mapping goes by the name the fake returns, so
    // spr_idle serves for each spelling.
    auto map = [&](const char* name) {
        fakeName = name;
        double out = 0;
        OnManager([&] { out = Value(shadow_spr(spr_idle)).Real(); });
        return out;
    };
    // The four spellings, with and without "spr_" and "tumbo_", must all reach this one sprite.
    const double taunt = game::spr_velocity_taunt.index;
    EXPECT_EQ(map("spr_taunt"), taunt);
    EXPECT_EQ(map("spr_tumbo_taunt"), taunt);
    EXPECT_EQ(map("tumbo_taunt"), taunt);
    EXPECT_EQ(map("taunt"), taunt);
    EXPECT_EQ(map("spr_Taunt"), -1) << "case counts";
    EXPECT_EQ(map("spr_no_rival_here"), -1);
    bool cached = false;
    OnManager([&] {
        // The cache is a static of the function itself, keyed by the sprite's name. A name never
        // stored would read as undefined, which is not equal to -1, so this tells a remembered
        // miss from a missing entry.
        const Value cache = static_get(shadow_spr)[cache_v];
        cached = Value(variable_struct_get(cache, "spr_no_rival_here"_s)) == Value(-1) &&
                 Value(variable_struct_get(cache, "spr_tumbo_taunt"_s)) == Value(taunt);
    });
    EXPECT_TRUE(cached) << "each name its own member, a miss as well";
    // The function table outlives this test. The checks since the replacement are all EXPECT, so a
    // failed one does not leave before this line.
    Function_Replace("sprite_get_name", nameOriginal);
}

TEST_F(RivalData, InstanceReferencesFindTheClosestStartOfExactlyTheObject)
{
    // Two buttons one pixel apart on both axes make the search choose by distance: a reference at
    // 400.4, 300.4 is 0.4 from the first and 0.6 from the second on each axis.
    CInstance* a = Place(game::obj_button, 400, 300);
    CInstance* b = Place(game::obj_button, 401, 301);
    CInstance* scaled = Place(game::obj_button, 500, 300, {{&race_test::image_xscale_v, 2}});
    CInstance* child = Place(game::obj_button_follower, 600, 300);
    CInstance* far = Place(game::obj_button, 702, 300);
    auto find = [&](const Value& ref) {
        double out = 0;
        OnManager([&] { out = Value(world_find(ref)).Real(); });
        return out;
    };
    // Builds a reference without scales. Scales count only when sx or sy is added later, so the
    // plain lookups judge by object and position alone.
    auto ref = [&](const char* o, double rx, double ry) {
        Value r;
        OnManager([&] { r = Struct({{obj_v, Value::String(o)}, {x_r, rx}, {y_r, ry}}); });
        return r;
    };
    EXPECT_EQ(find(ref("obj_button", 400, 300)), a->m_ID) << "exact start";
    EXPECT_EQ(find(ref("obj_button", 400.4, 300.4)), a->m_ID) << "nearer to the first";
    EXPECT_EQ(find(ref("obj_button", 401, 301)), b->m_ID) << "the other";
    // -4 is noone, the answer when no instance qualifies.
    EXPECT_EQ(find(ref("obj_nothing", 400, 300)), -4) << "no such object";
    EXPECT_EQ(find(ref("obj_button", 700, 300)), -4) << "2 pixels off on one axis";
    EXPECT_EQ(find(ref("obj_button_follower", 600, 300)), child->m_ID);
    EXPECT_EQ(find(ref("obj_button", 600, 300)), -4) << "a child object's instance is not the object's";
    // One pixel off on each axis makes 2, which is still accepted. A scale that differs adds 1,
    // and the resulting 3 is refused.
    Value r = ref("obj_button", 501, 301);
    OnManager([&] { r[sx_v] = 2; });
    EXPECT_EQ(find(r), scaled->m_ID) << "1 px off both ways, scale matching: score 2";
    OnManager([&] { r[sx_v] = 1; });
    EXPECT_EQ(find(r), -4) << "the same with a scale off: score 3";
    r = ref("obj_button", 500, 300);
    OnManager([&] {
        r[sx_v] = 2;
        // The penalty for a scale is a flat 1 however large the difference, so 3 against an
        // unscaled height still matches at the exact start.
        r[sy_v] = 3;
    });
    EXPECT_EQ(find(r), scaled->m_ID) << "score 1 with the vertical scale off";
    r = ref("obj_button", 500, 300);
    OnManager([&] { r[sx_v] = 2; });
    EXPECT_EQ(find(r), scaled->m_ID) << "sx alone compares the horizontal scale only";
    Remove({a, b, scaled, child, far});
}

TEST_F(RivalData, StateLettersSumUpEachPiece)
{
    CInstance* gate = Place(game::obj_race_gate, 400, 200);
    CInstance* button = Place(game::obj_button, 460, 200);
    CInstance* port = Place(game::obj_portcullis, 500, 200);
    CInstance* flip = Place(game::obj_flip_wall, 540, 200);
    CInstance* rail = Place(game::obj_rail, 600, 200);
    CInstance* torv = Place(game::obj_rail_torv, 640, 200);
    CInstance* action = Place(game::obj_action_block, 700, 200);
    CInstance* dirt = Place(game::obj_destructible_block, 760, 200);
    CInstance* other = Place(game::obj_race_podium, 820, 200);
    // Passes the instance's id rather than the instance, the same form in which a condition map
    // holds its pieces.
    auto letter = [&](CInstance* p) {
        std::string out;
        OnManager([&] { out = Value(world_letter(integer(p->m_ID))).Text(); });
        return out;
    };
    struct Case {
        CInstance* piece;
        const Var* var;
        Value value;
        const char* want;
    };
    // The same variable reads differently by kind: death_state 0 is "0" on a button but "1" on a
    // destructible block, where 1 gives "x". A rail's percent is "0" below the start, "m" on the
    // way and "e" from 1 upwards, so 1.2 is "e" as well. An object without a rule of its own gives
    // "?".
    const std::vector<Case> cases = {
        {gate, &first_v, ""_s, "f"},          {gate, &first_v, "tumbo"_s, "t"},   {gate, &first_v, "shadow"_s, "s"},
        {button, &death_v, 0, "0"},           {button, &death_v, 2, "1"},         {port, &shut_v, true, "c"},
        {port, &shut_v, false, "o"},          {flip, &shut_v, true, "u"},         {flip, &shut_v, false, "f"},
        {rail, &percent_v, -0.1, "0"},        {rail, &percent_v, 0.5, "m"},       {rail, &percent_v, 1, "e"},
        {rail, &percent_v, 1.2, "e"},         {torv, &percent_v, 0.5, "m"},       {action, &loaded_v, true, "1"},
        {action, &loaded_v, false, "x"},      {dirt, &death_v, 0, "1"},           {dirt, &death_v, 1, "x"},
        {other, &death_v, 0, "?"},
    };
    for (const Case& c : cases) {
        // Pieces are shared between cases and keep what earlier ones set; each case writes the one
        // variable its letter depends on.
        Set(c.piece, *c.var, c.value);
        EXPECT_EQ(letter(c.piece), c.want) << c.var->name() << " of " << c.piece->m_ID;
    }
    Remove({gate, button, port, flip, rail, torv, action, dirt, other});
    EXPECT_EQ(letter(gate), "?") << "gone";
}

TEST_F(RivalData, BlockClustersGrowOverBlocksTwoPixelsApart)
{
    // Three blocks in a row; their boxes 2 px apart, then the third 3 px.
    CInstance* a = Place(game::obj_chain_reaction_block, 200, 500);
    double right = Num(a, bbox_right_v), left = Num(a, bbox_left_v);
    const double w = right - left;
    CInstance* b = Place(game::obj_tnt, 200 + w + 2, 500);
    // Put exactly: the box of b starts at a's right + 2.
    Set(b, race_test::x_v, Num(b, race_test::x_v) + (right + 2 - Num(b, bbox_left_v)));
    CInstance* c = Place(game::obj_chain_reaction_block, 0, 500);
    const double bright = Num(b, bbox_right_v);
    // Lined up against b, not a, so c can join a's cluster only through b. This is what shows that
    // the cluster grows from block to block.
    Set(c, race_test::x_v, Num(c, race_test::x_v) + (bright + 2 - Num(c, bbox_left_v)));
    auto cluster = [&](CInstance* from) {
        std::string out;
        OnManager([&] {
            const Value cl = world_cluster(integer(from->m_ID));
            // Ids are written in full as integers, and in the order the cluster lists them, so the
            // comparison below also fixes that order: the starting block first, then outwards.
            for (int32_t k = 0; k < cl.ArrayLength(); ++k) out += (k ? "," : "") + std::to_string(Value(cl[k]).Int());
        });
        return out;
    };
    const std::string ids = std::to_string(a->m_ID) + "," + std::to_string(b->m_ID) + "," + std::to_string(c->m_ID);
    EXPECT_EQ(cluster(a), ids);
    auto letter = [&](CInstance* p) {
        std::string out;
        OnManager([&] { out = Value(world_letter(integer(p->m_ID))).Text(); });
        return out;
    };
    EXPECT_EQ(letter(a), "1") << "all standing";
    // The letter is asked of a, which is itself untouched, so it must come from the whole cluster.
    // With c burning and b gone at once, burning wins; once the fire is cleared the same cluster
    // reads "x".
    Set(c, ignite_v, true);
    Set(b, death_v, 1);
    EXPECT_EQ(letter(a), "b") << "one burning, another gone";
    Set(c, ignite_v, false);
    EXPECT_EQ(letter(a), "x") << "one gone";
    Set(b, death_v, 0);
    // Widens the gap between b and c from 2 to 3 pixels, just past the reach, while b stays linked
    // to a.
    Set(c, race_test::x_v, Num(c, race_test::x_v) + 1);
    EXPECT_EQ(cluster(a), std::to_string(a->m_ID) + "," + std::to_string(b->m_ID)) << "3 px apart";
    CInstance* lone = Place(game::obj_tnt, 200, 700);
    EXPECT_EQ(cluster(lone), std::to_string(lone->m_ID));
    CInstance* gate = Place(game::obj_race_gate, 200, 500);
    // The gate stands where a does, so blocks may follow it in the list; only the leading id is
    // compared.
    EXPECT_EQ(cluster(gate).substr(0, std::to_string(gate->m_ID).size()), std::to_string(gate->m_ID))
        << "any instance starts its own cluster";
    Remove({a, b, c, lone, gate});
}

TEST_F(RivalData, ConditionListsParseAndHoldForTheMapsPieces)
{
    auto conds = [&](const char* text) {
        std::string out;
        OnManager([&] {
            const Value cl = world_conds(Value::String(text));
            for (int32_t k = 0; k < cl.ArrayLength(); ++k) out += (k ? ";" : "") + Join(cl[k]);
        });
        return out;
    };
    EXPECT_EQ(conds(""), "");
    EXPECT_EQ(conds("*"), "");
    // Split at commas and trimmed: the empty piece and the lone star vanish, leaving three name
    // and value pairs in their written order.
    EXPECT_EQ(conds(" G1 = t ,, * , C=x,R1=t "), "G1,t;C,x;R1,t");
    // A star as the name, a piece with no equals sign and one with two are all dropped. "G1="
    // stays as a name with an empty value, which Join prints as "G1,".
    EXPECT_EQ(conds("*=x,G1,G1=t=x,G1="), "G1,");

    CInstance* gate = Place(game::obj_race_gate, 400, 200);
    CInstance* rail = Place(game::obj_rail, 600, 200);
    Value map;
    // Maps the names used in conditions to instance ids. C is left out on purpose for the check of
    // an unknown name below.
    OnManager([&] { map = Struct({{G1, integer(gate->m_ID)}, {R1, integer(rail->m_ID)}}); });
    auto holds_now = [&](const char* text) {
        bool out = false;
        OnManager([&] { out = Value(world_holds(Value::String(text), map)).Truth(); });
        return out;
    };
    // A list with no conditions holds, whatever the state of the pieces.
    EXPECT_TRUE(holds_now(""));
    EXPECT_TRUE(holds_now("*"));
    Set(gate, first_v, "tumbo"_s);
    EXPECT_TRUE(holds_now("G1=t"));
    Set(gate, first_v, "shadow"_s);
    EXPECT_FALSE(holds_now("G1=t"));
    Set(gate, first_v, ""_s);
    EXPECT_FALSE(holds_now("G1=t"));
    EXPECT_TRUE(holds_now("G1=f"));
    // For a rail, t and f ask whether it has been ridden and do not compare its letter; for the
    // gate the same two values are its letter.
    EXPECT_FALSE(holds_now("R1=t")) << "never ridden";
    EXPECT_TRUE(holds_now("R1=f"));
    Set(rail, rode_v, true);
    EXPECT_TRUE(holds_now("R1=t"));
    EXPECT_FALSE(holds_now("R1=f"));
    // The rail is now both ridden and at its end, so "e" can hold only by way of the letter.
    Set(rail, percent_v, 1);
    EXPECT_TRUE(holds_now("R1=e")) << "other values read the rail's letter";
    // G1=f is true at this point, so the false result comes from C alone: one condition that
    // cannot be met fails the list.
    EXPECT_FALSE(holds_now("G1=f,C=x")) << "a name the map lacks";
    Remove({gate, rail});
    // The map still holds the removed rail's id. Its letter is then "?", which fails f but
    // satisfies a condition that asks for "?" itself.
    EXPECT_FALSE(holds_now("R1=f")) << "a rail that is gone is ?";
    EXPECT_TRUE(holds_now("R1=?"));
}

TEST_F(RivalData, TheUndergroundSwitchWakesItsLayerOnlyWhileTheTilesAreHidden)
{
    CInstance* piece = Place(game::obj_button, 300, 900, {}, "UndergroundInstances");
    // Puts the layer to sleep first, so that finding the piece active later can only be the
    // switch's doing.
    OnManager([&] { instance_deactivate_layer_b("UndergroundInstances"_s); });
    EXPECT_FALSE(Active(piece->m_ID));
    OnManager([&] { world_ug(true); });
    EXPECT_TRUE(Active(piece->m_ID));
    OnManager([&] { world_ug(false); });
    EXPECT_FALSE(Active(piece->m_ID));
    // With the tiles shown the switch must leave the layer alone. The piece is asleep from the
    // call before, so a switch that ignored the tiles would wake it here.
    OnManager([&] { race_test::layer_set_visible_b("TilesUnderground"_s, true); });
    OnManager([&] { world_ug(true); });
    EXPECT_FALSE(Active(piece->m_ID)) << "while digging the layer stays as the player set it";
    // Hides the tiles again, the state the first half of the test relied on.
    OnManager([&] { race_test::layer_set_visible_b("TilesUnderground"_s, false); });
    Remove({piece});
}

} // namespace rival_test
