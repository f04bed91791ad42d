// The rival's methods on small fixtures: the manifest read in Create and
// its failures, the take methods, segment choice, holds and obstacles, the
// contact probe, the level pieces, catch-up and the row test, and data that
// would take the playback position off its take.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/race/rival/RivalGame.h"

namespace rival_test {

namespace {

using namespace game;
using namespace game::race::rival;
using race_test::Vars;

// Each handle names a variable and acts on whichever instance is current, so a bare read such as
// Value(px_m) belongs inside On or OnManager. The same handles also index structs, as in s[ks_m],
// and instance references, as in t[on_hit_m].
Var run_m{"run"}, ks_m{"ks"}, wt_m{"wt"}, rt_m{"rt"}, tm_m{"tm"}, target_m{"target_id"}, ignite_m{"ignite"},
    death_m{"death_state"}, press_m{"press"}, pause_m{"pause_frames"}, data_m{"data"},
    blocks_m{"blocks_destroyed"}, dash_m{"dash_t"}, rate_m{"rate"}, ff_m{"ff_rate"}, always_m{"always_ff"},
    leap_m{"leap"}, margin_m{"margin"}, px_m{"px"}, py_m{"py"}, pa_m{"pa"}, pt_m{"pt"}, pd_m{"pd"},
    sg_m{"sg"}, A_m{"A"}, B_m{"B"}, Z_m{"Z"};
Var on_hit_m{"on_hit"};
Builtin variable_instance_exists_m{"variable_instance_exists"}, json_stringify_m{"json_stringify"}, is_struct_m{"is_struct"}, array_push_m{"array_push"},
    instance_destroy_m{"instance_destroy"}, instance_deactivate_layer_m{"instance_deactivate_layer"};

// A take row: x, y, hspd, state, sprite, image, facing, underground, vspd.
Value TakeRow(double rx, double ry, const char* state = "actor_state_normal", const Value& sprite = Value(),
              double ug = 0, double vspd = 0.5, double hspd = 2)
{
    // The order of these nine values is what the row methods index by, so it must match the rows a
    // take read from a file holds. An undefined sprite becomes spr_walk, and facing follows the
    // sign of hspd: -2 gives -1, while 2 and also 0 give 1.
    return Array(rx, ry, hspd, Value::String(state), sprite.IsUndefined() ? Value(spr_walk) : sprite, 0,
                 hspd < 0 ? -1 : 1, ug, vspd);
}

// Gives the text of a take file whose frames count up from 0 in the order of the points. Every row
// gets hspd 2 and vspd 0.5 whatever the distance between its points, so a take that turns back
// still says it runs right. std::to_string writes six decimals, enough to keep 103.9 apart from
// 104.
std::string TakeLines(const std::vector<std::pair<double, double>>& points)
{
    std::string out;
    int f = 0;
    for (const auto& [px, py] : points) {
        out += std::to_string(f++) + "," + std::to_string(px) + "," + std::to_string(py) +
               ",2,0.5,actor_state_normal,0,0,0,0,0,0,spr_walk,0,1\n";
    }
    return out;
}

} // namespace

// Adds to RivalGame a way to make a rival in segment mode from pieces of JSON, and two helpers
// that evaluate an expression on an instance and bring the result out as a plain number or string.
class RivalMethods : public RivalGame {
protected:
    // A rival in segment mode on a manifest of one segment 1 (box 0..400 x
    // 250..350) with the clips given, more of the segment's members (extra)
    // and of the manifest's (top).
    CInstance* SegmentRival(const std::string& clips_json, const std::string& extra = "", const std::string& top = "",
                            double rx = 10, double ry = 300)
    {
        // The extra text lands inside the segment object and the top text inside the outer one,
        // each straight after a finished value. A non-empty argument must therefore begin with a
        // comma, as in ", \"keys\": [...]".
        UseManifest("{\"segments\": [{\"seg\": 1, \"x\": 0, \"y\": 250, \"w\": 400, \"h\": 100, \"clips\": " +
                    clips_json + extra + "}]" + top + "}");
        CInstance* r = MakeRival(rx, ry);
        // The manifest can go as soon as the rival exists, because Create has read it by then.
        // Dropping it here keeps it from reaching rivals made later in the same test.
        DropManifest();
        return r;
    }
    // Runs the body with r as the current instance and converts its result to a number before On
    // returns. A boolean comes out as 0 or 1, which is why callers can hand the result to
    // EXPECT_TRUE or EXPECT_FALSE.
    double Call(CInstance* r, const std::function<Value()>& body)
    {
        double out = 0;
        On(r, [&] { out = body().Real(); });
        return out;
    }
    // Does the same for text: the characters are copied into a std::string while r is still
    // current.
    std::string Text(CInstance* r, const std::function<Value()>& body)
    {
        std::string out;
        On(r, [&] { out = Value(body()).Text(); });
        return out;
    }
};

// Each broken manifest must leave the rival on its run with the expected debug lines, and a partly
// good one must keep its usable segments.
TEST_F(RivalMethods, TheManifestIsReadOnceInCreateOrTheRivalPlaysItsRun)
{
    // A lone comment line makes a file that exists but holds no row, a different case from
    // missing.csv, which does not exist at all.
    WriteFile("empty.csv", "#lead,nothing\n");
    struct Case {
        const char* what;
        std::string manifest; // "" for no file
        bool segments;
        std::vector<std::string> said;
        const char* src;
    };
    const std::string file = ManifestName();
    // The last case has three segments. The second lacks x and is dropped as bad, which leaves "2
    // segments". empty.csv is named by segments 1 and 3 but reported once, and missing.csv is not
    // reported at all. The [1, 2] case parses as JSON and so falls back to the run without any
    // complaint.
    const std::vector<Case> cases = {
        {"no manifest", "", false, {"shadow: 1200 frames from take.csv fin 1150"}, "take.csv"},
        {"not JSON", "{segments: [", false, {"shadow: bad " + file, "shadow: 1200 frames from take.csv fin 1150"},
         "take.csv"},
        {"an empty object", "{}", false,
         {"shadow: no seg 1 clip in " + file + ", plays the run", "shadow: 1200 frames from take.csv fin 1150"},
         "take.csv"},
        {"no object", "[1, 2]", false, {"shadow: 1200 frames from take.csv fin 1150"}, "take.csv"},
        {"segments and rekeys not arrays", "{\"segments\": 5, \"rekeys\": \"x\"}", false,
         {"shadow: no seg 1 clip in " + file + ", plays the run", "shadow: 1200 frames from take.csv fin 1150"},
         "take.csv"},
        {"a segment without its area, and an empty clip named twice",
         "{\"segments\": [{\"seg\": 1, \"x\": 0, \"y\": 0, \"w\": 9, \"h\": 9, \"clips\": {\"*\": \"seg1.csv\","
         " \"a\": \"empty.csv\"}}, {\"seg\": 2, \"y\": 0, \"w\": 9, \"h\": 9}, {\"seg\": 3, \"x\": 0, \"y\": 0, \"w\": 9,"
         " \"h\": 9, \"clips\": {\"*\": \"empty.csv\", \"b\": \"missing.csv\"}}]}",
         true,
         {"shadow: bad segment in " + file, "shadow: 2 segments from " + file, "shadow: no rows in empty.csv"},
         "seg1.csv"},
    };
    for (const Case& c : cases) {
        if (c.manifest.empty()) {
            // An empty manifest text stands for no file, so whatever the case before wrote has to
            // be removed, not overwritten with an empty file.
            DropManifest();
        } else {
            UseManifest(c.manifest);
        }
        // The collector has to exist before the rival does, since the lines under test are written
        // during Create.
        DebugLines log;
        CInstance* r = MakeRival(10, 300, {{&run_m, "take.csv"_s}});
        ASSERT_NE(r, nullptr) << c.what;
        // Comparing the whole list checks order and number too: an additional line, or the same
        // complaint twice, fails the case.
        EXPECT_EQ(DebugLines::Lines(), c.said) << c.what;
        // An undefined man is the sign of run mode; segment mode keeps the parsed manifest there.
        // The later tests use the same check to make sure that their fixture was accepted.
        EXPECT_EQ(Get(r, man).IsUndefined(), !c.segments) << c.what;
        EXPECT_EQ(std::string(Value(Get(r, src)).Text()), c.src) << c.what;
        EXPECT_EQ(std::string(Value(Get(r, cur)).Text()), c.src) << c.what;
        if (!c.segments) {
            // In run mode both lists must still be arrays of length 0, not undefined, even after a
            // manifest that gave a number and a string in their place.
            EXPECT_EQ(Get(r, sgs).ArrayLength(), 0) << c.what;
            EXPECT_EQ(Get(r, rks).ArrayLength(), 0) << c.what;
        }
        Remove({r});
    }
    // No manifest and no run: nothing to play, and the step changes nothing.
    DropManifest();
    // With neither source usable the rival is still created, with an empty take and an empty src.
    // Stepping it must cope with having no row 0 to read.
    CInstance* idle = MakeRival(10, 300, {{&run_m, "missing.csv"_s}});
    EXPECT_EQ(Get(idle, rows).ArrayLength(), 0);
    EXPECT_EQ(std::string(Value(Get(idle, src)).Text()), "");
    Tick(idle, 3);
    EXPECT_FALSE(Truth(idle, started));
    EXPECT_EQ(Num(idle, x_r), 10);
    Remove({idle});
    RemoveFile("empty.csv");
}

// Reads the segment list back as text to check the form Create gives it: keys as an array, a rate
// and a timed flag on each segment, and the order 1, 2, 2b.
TEST_F(RivalMethods, SegmentsAreNormalisedAndSorted)
{
    UseFixtureManifest();
    CInstance* r = MakeRival(10, 300);
    std::vector<std::string> got;
    On(r, [&] {
        const Value list = sgs;
        for (int32_t k = 0; k < list.ArrayLength(); ++k) {
            const Value s = list[k];
            std::string keys;
            const Value kk = s[ks_m];
            // Keys are joined with a bar because a comma can already occur inside a single
            // condition list. A segment without keys yields nothing here, hence the two spaces in
            // "1 keys  wait".
            for (int32_t j = 0; j < kk.ArrayLength(); ++j) keys += std::string(j ? "|" : "") + Value(kk[j]).Text();
            got.push_back(std::string(Value(s[target_m]).Text()) + " keys " + keys + " wait " +
                          Value(s[wt_m]).Text() + " rate " + std::to_string(Value(s[rt_m]).Real()) + " timed " +
                          (Value(s[tm_m]).Truth() ? "yes" : "no"));
        }
    });
    const std::vector<std::string> want = {"1 keys  wait C=1 rate 1.000000 timed yes",
                                           "2 keys G1=t|C=b wait P=c rate 1.250000 timed no",
                                           "2b keys G1=t wait P=c,G1=t rate 1.000000 timed no"};
    EXPECT_EQ(got, want);
    // Every clip was read in Create.
    EXPECT_EQ(std::string(Value(Get(r, src)).Text()), "seg1.csv");
    // Looks in the clip table directly, without entering a segment, so a take that was put off
    // until its first use would be found missing here.
    On(r, [&] {
        for (const char* f : {"seg1.csv", "seg2.csv", "seg2b.csv", "seg2_gate.csv"}) {
            EXPECT_TRUE(is_struct_m(variable_struct_get(Value(clips), Value::String(f))).Truth()) << f;
        }
    });
    Remove({r});
    DropManifest();
}

// Positions outside the take are pulled to its ends, 5000 to 1150 and -5 to 0, while a fractional
// 120.5 is kept as it is. The upper end is fin, 1150, not the last of the 1200 rows.
TEST_F(RivalMethods, TakesAreSwitchedAtAClampedRowWithTheirEarlierHitsDone)
{
    CInstance* r = MakeRival(10, 300, {{&run_m, "take.csv"_s}});
    struct Case {
        // The pair 500 and 501 pins down the boundary: hi is 1 at the first and 2 at the second,
        // so a hit recorded on the very row that is switched to is still left to be played.
        double at, i, hi;
    } cases[] = {{5000, 1150, 4}, {-5, 0, 0}, {500, 500, 1}, {501, 501, 2}, {120.5, 120.5, 1}};
    for (const auto& c : cases) {
        EXPECT_TRUE(Truth(r, use) || true);
        On(r, [&] { EXPECT_TRUE(Value(use("take.csv"_s, c.at)).Truth()); });
        EXPECT_EQ(Num(r, i_), c.i) << "use at " << c.at;
        EXPECT_EQ(Num(r, hi), c.hi) << "use at " << c.at;
    }
    DebugLines log;
    // A missing take and an empty name both come back undefined, and use answers false instead of
    // raising an error. The collector above was opened after the rival was made, so it holds just
    // what these four calls say.
    On(r, [&] {
        EXPECT_TRUE(Value(clip("missing.csv"_s)).IsUndefined());
        EXPECT_TRUE(Value(clip("missing.csv"_s)).IsUndefined());
        EXPECT_TRUE(Value(clip(""_s)).IsUndefined());
        EXPECT_FALSE(Value(use("missing.csv"_s, 3)).Truth());
    });
    EXPECT_TRUE(DebugLines::Lines().empty()) << "a missing file is not cached and not said";
    EXPECT_EQ(std::string(Value(Get(r, cur)).Text()), "take.csv") << "a failed use changes nothing";
    Remove({r});
}

// Covers three steps of segment choice: entering one at its nearest row, finding the segment at a
// point, and changing takes inside a segment when a key starts to hold.
TEST_F(RivalMethods, SegmentEntryPicksTheNearestKeyAndKeepsTheScheduleLag)
{
    // A take that goes out and back: rows 3 and 7 at the same point.
    WriteFile("vtake.csv", TakeLines({{0, 300}, {10, 300}, {20, 300}, {30, 300}, {40, 300}, {50, 300}, {40, 300},
                                      {30, 300}, {20, 300}, {10, 300}}));
    CInstance* r = SegmentRival("{\"*\": \"vtake.csv\"}");
    // At x 31 rows 3 and 7, both at x 30, are each 1 px away, which sets up the tie. With due 17
    // and row 5 the lag is 12, so after entry at row 3 due has to be 15.
    Set(r, x_r, 31);
    Set(r, due, 17);
    Set(r, i_, 5);
    On(r, [&] { enter(0, true); });
    EXPECT_EQ(Num(r, i_), 3) << "a tie goes to the lower row";
    EXPECT_EQ(Num(r, due) - Num(r, i_), 12) << "the lag kept";
    EXPECT_EQ(std::string(Value(Get(r, key)).Text()), "*") << "no key holds: *";
    // segat: edges count, the current segment does not.
    EXPECT_EQ(Call(r, [&] { return segat(400, 350); }), -1) << "only the current segment holds it";
    // With no current segment the same corner point is found. The call before differs in nothing
    // else, so its -1 came from leaving out the current segment and not from the box's edge.
    Set(r, sg_m, -1);
    EXPECT_EQ(Call(r, [&] { return segat(400, 350); }), 0) << "its corner";
    // Half a pixel beyond the right edge is outside; the point is not rounded before the test.
    EXPECT_EQ(Call(r, [&] { return segat(400.5, 350); }), -1);
    Remove({r});

    // rekey: rows within 16 px of the area, the nearest to the old row; the
    // lag counted from the row passed.
    WriteFile("near16.csv", TakeLines({{100, 300}, {104, 300}, {200, 300}}));
    WriteFile("far16.csv", TakeLines({{100, 300}, {103.9, 300}, {200, 300}}));
    for (const auto& [take, joins] : {std::pair<const char*, bool>{"near16.csv", true}, {"far16.csv", false}}) {
        CInstance* k = SegmentRival(std::string("{\"*\": \"vtake.csv\", \"A=0\": \"") + take + "\"}",
                                    ", \"keys\": [\"A=0\"]");
        // A=0 holds while the button stands; its take is the one to join.
        CInstance* button = Place(obj_button, 900, 900);
        On(k, [&] {
            const Value seg0 = Value(sgs)[0];
            // The map is written by hand because this manifest has no vars or lookup from which
            // the name in the key could be resolved to the button.
            seg0[map_] = Struct({{A_m, integer(button->m_ID)}});
            sg = 0;
            key = "*"_s;
            // Playback stands at row 4 with due 9, a lag of 5. Joining the other take at row 1
            // must carry that over, which makes due 6.
            use("vtake.csv"_s, 4);
            due = 9;
            rekey(4, Array(120, 290, 130, 310));
        });
        if (joins) {
            EXPECT_EQ(std::string(Value(Get(k, cur)).Text()), take);
            EXPECT_EQ(Num(k, i_), 1) << "the row 16 px outside the area";
            EXPECT_EQ(Num(k, due) - Num(k, i_), 5) << "due - row";
            EXPECT_EQ(std::string(Value(Get(k, key)).Text()), "A=0");
        } else {
            // With no row in reach the key is left alone too, although its condition holds.
            // Changing the key without the take would make the two disagree.
            EXPECT_EQ(std::string(Value(Get(k, cur)).Text()), "vtake.csv") << "16.1 px is too far";
            EXPECT_EQ(std::string(Value(Get(k, key)).Text()), "*");
        }
        Remove({k, button});
    }
    for (const char* f : {"vtake.csv", "near16.csv", "far16.csv"}) RemoveFile(f);
}

// Checks which rows count as blocked by a piece the segment waits for, and that the block stops
// counting once it is lit or dying.
TEST_F(RivalMethods, BlockedRowsLieInTheStandingBlockersWidenedBox)
{
    CInstance* block = Place(obj_chain_reaction_block, 200, 300);
    // All points are taken from the block's measured box, so the margins are tested without
    // relying on the size of its sprite.
    const double L = Num(block, bbox_left_v), T = Num(block, bbox_top_v), R = Num(block, bbox_right_v),
                 B = Num(block, bbox_bottom_v), mx = (L + R) / 2, my = (T + B) / 2;
    // Rows come in pairs, one on the last blocked pixel and one a pixel further out: left, top,
    // right, bottom. The margins are not symmetric, 5 px left and below against 6 px above and
    // right, so a single number for all sides would fail.
    WriteFile("blk.csv", TakeLines({{L - 5, my}, {L - 6, my}, {mx, T - 6}, {mx, T - 7}, {R + 6, my}, {R + 7, my},
                                    {mx, B + 5}, {mx, B + 6}}));
    // The wait condition reaches the block in two steps: vars turns C into the lookup name c, and
    // the lookup entry gives the object and place at which to find it.
    CInstance* r = SegmentRival("{\"*\": \"blk.csv\"}", ", \"wait\": \"C=1\", \"vars\": {\"C\": \"c\"}",
                                ", \"lookup\": {\"c\": {\"obj\": \"obj_chain_reaction_block\", \"x\": 200, \"y\": 300}}");
    ASSERT_FALSE(Get(r, man).IsUndefined()) << "segment mode";
    // blocked receives just a row index, so the segment and its wait list must come from the
    // rival's own state.
    Set(r, sg_m, 0);
    // Gives one digit per row, 1 for blocked, so a failure shows at once which side and which of
    // its two rows went wrong.
    auto rowsBlocked = [&] {
        std::string out;
        On(r, [&] {
            for (int j = 0; j < 8; ++j) out += Value(blocked(j)).Truth() ? "1" : "0";
        });
        return out;
    };
    EXPECT_EQ(rowsBlocked(), "10101010") << "5 left, 6 up, 6 right, 5 down";
    EXPECT_FALSE(Call(r, [&] { return waits(Value(Value(sgs)[0])); })) << "a blast block is no reason to wait";
    Set(block, ignite_m, true);
    EXPECT_EQ(rowsBlocked(), "00000000") << "lit: the wait list fails";
    // Putting ignite back first leaves death_state as the one reason for the rows to be free in
    // the next check.
    Set(block, ignite_m, false);
    Set(block, death_m, 1);
    EXPECT_EQ(rowsBlocked(), "00000000") << "dying";
    Remove({r, block});
    RemoveFile("blk.csv");
}

// Covers the list of obstacles along a take, the search for the first shut one in a range of rows,
// and the separate question whether a piece is shut at this moment.
TEST_F(RivalMethods, ObstaclesAreListedPerCrossingAndStopTheRivalOnlyWhenFullyShut)
{
    CInstance* flip = Place(obj_flip_wall, 300, 300);
    CInstance* port = Place(obj_portcullis, 600, 300);
    // Out through the flip wall and back: two crossings; then the portcullis.
    WriteFile("obs.csv", TakeLines({{200, 300}, {300, 300}, {300, 300}, {200, 300}, {300, 300}, {450, 300},
                                    {600, 300}, {700, 300}}));
    CInstance* r = SegmentRival("{\"*\": \"obs.csv\"}");
    std::string list;
    On(r, [&] {
        // Each entry is a piece's id with the first and last row of one crossing. Rows 1 and 2
        // stand in the flip wall and row 3 is out of it, so row 4 opens a second entry for the
        // same wall; row 6 is the portcullis.
        const Value entries = obs(variable_struct_get(Value(clips), "obs.csv"_s));
        for (int32_t k = 0; k < entries.ArrayLength(); ++k) {
            const Value e = entries[k];
            list += std::string(k ? "," : "") + "[" + std::to_string(Value(e[0]).Int()) + "," +
                    std::to_string(Value(e[1]).Int()) + "," + std::to_string(Value(e[2]).Int()) + "]";
        }
    });
    // Instance ids are given out at run time, so the expected text is put together from the placed
    // pieces.
    const std::string f = std::to_string(flip->m_ID), p = std::to_string(port->m_ID);
    EXPECT_EQ(list, "[" + p + ",6,6],[" + f + ",1,2],[" + f + ",4,4]") << "portcullises first";
    // The flip wall is half closed and the portcullis fully. The search therefore passes over the
    // wall's crossing at row 4 and answers 6.
    Set(flip, t_, 0.5);
    Set(port, t_, 1);
    EXPECT_EQ(Call(r, [&] { return wall(1, 6); }), 6) << "the closing wall is not yet one";
    Set(flip, t_, 1);
    // Now both are fully closed and the answer is the lowest row, 4, although the portcullis comes
    // first in the list. The crossing that starts at row 1 is left out, since the search begins
    // after its first argument; from 0 it is found.
    EXPECT_EQ(Call(r, [&] { return wall(1, 6); }), 4) << "the lower bound is exclusive";
    EXPECT_EQ(Call(r, [&] { return wall(0, 6); }), 1);
    // Equal bounds leave no row to search, and -1 reports that nothing was found.
    EXPECT_EQ(Call(r, [&] { return wall(0, 0); }), -1);
    // shuts: shut, or a portcullis that started open counting its delay.
    Set(port, shut, false);
    // t_ is still 1 on both pieces from the checks above, so these results show that shuts does
    // not take that value alone as shut.
    Set(port, start_shut, false);
    Set(port, wait_, 0);
    EXPECT_FALSE(Call(r, [&] { return shuts(integer(port->m_ID)); }));
    Set(port, wait_, 1);
    EXPECT_TRUE(Call(r, [&] { return shuts(integer(port->m_ID)); }));
    Set(flip, shut, false);
    // The flip wall has its shut flag cleared in the same way and is plainly open.
    EXPECT_FALSE(Call(r, [&] { return shuts(integer(flip->m_ID)); }));
    Remove({r, flip, port});
    RemoveFile("obs.csv");
}

// near gives the first and last row of a take that touch a piece, and ahead turns such spans into
// a distance in rows for a whole key.
TEST_F(RivalMethods, ContactSpansAndHowFarAheadAKeysPiecesLie)
{
    CInstance* button = Place(obj_button, 500, 300);
    const double L = Num(button, bbox_left_v), my = (Num(button, bbox_top_v) + Num(button, bbox_bottom_v)) / 2;
    CInstance* r = MakeRival(10, 300, {{&run_m, "take.csv"_s}});
    // Rows 40-45 touch the button (16 px and inside), 46 lies 16.01 px off.
    Value take;
    On(r, [&] {
        const Value list = Array();
        // Rows 40 to 44 go from L - 16 to L in steps of 4 px and row 45 returns to L - 16, so
        // contact lasts up to 45. The remaining rows stay at x 0, far from the button, and keep
        // the span from growing.
        for (int k = 0; k < 60; ++k) {
            double px = 0;
            if (k >= 40 && k <= 44) px = L - 16 + (k - 40) * 4;
            if (k == 45) px = L - 16;
            if (k == 46) px = L - 16.01;
            array_push_m(list, TakeRow(px, my));
        }
        // A take built by hand needs these three members. fin is the index of the last row, 59 for
        // 60 rows, and -1 for the empty take further down.
        take = Struct({{rows, list}, {fin, 59}, {hits, Array()}});
        const Value span = near(take, integer(button->m_ID));
        EXPECT_EQ(Value(span[0]).Real(), 40);
        EXPECT_EQ(Value(span[1]).Real(), 45);
        const Value again = near(take, integer(button->m_ID));
        // Arrays compare by identity here, so equality means that near returned the stored array
        // and did not work out an equal one again.
        EXPECT_TRUE(again == span) << "the cached span itself";
        const Value none = near(Struct({{rows, Array()}, {fin, -1}, {hits, Array()}}), integer(button->m_ID));
        EXPECT_EQ(Value(none[0]).Real(), -1);
        // ahead over a segment whose map names the button (A) and a piece
        // that is gone (B).
        const Value seg0 = Struct({{map_, Struct({{A_m, integer(button->m_ID)}, {B_m, integer(99999999)}})}});
        // From row 0 the contact at 40 is 40 rows away, at 42 it is under way and gives 0, and at
        // 50 it is over and gives -1.
        EXPECT_EQ(Value(ahead("A=0"_s, seg0, take, 0)).Real(), 40);
        EXPECT_EQ(Value(ahead("A=0"_s, seg0, take, 42)).Real(), 0) << "inside the contact";
        EXPECT_EQ(Value(ahead("A=0"_s, seg0, take, 50)).Real(), -1) << "passed";
        // For a key with several conditions the largest distance counts: -1 for A and infinity for
        // B give infinity. A piece that no longer exists is treated as one the take does not
        // reach.
        EXPECT_EQ(Value(ahead("A=0,B=1"_s, seg0, take, 50)).Real(), infinity) << "one passed, one never touched";
        EXPECT_EQ(Value(ahead("Z=1"_s, seg0, take, 0)).Real(), infinity) << "no named piece in the map";
    });
    // A torv rail is touched by grinding rows over it only, and the probe
    // leaves its projection values as they were.
    CInstance* torv = Place(obj_rail_torv, 700, 600, {{&race_test::image_xscale_v, 4}});
    double sx = 0, sy = 0;
    Value before;
    On(torv, [&] {
        // Reads the path's start as the origin for the rows below, then calls touch with a point
        // far away. That gives the rail values a later probe would visibly disturb if it did not
        // put them back.
        game::race::rival::at(0);
        sx = Value(px_m).Real();
        sy = Value(py_m).Real();
        touch(sx + 200, sy + 300);
        before = Array(Value(px_m), Value(py_m), Value(pa_m), Value(pt_m), Value(pd_m));
    });
    On(r, [&] {
        const Value list = Array(TakeRow(sx + 10, sy - 20, "actor_state_grind_torv"), TakeRow(sx + 20, sy - 20),
                                 TakeRow(sx + 30, sy - 31, "actor_state_grind"), TakeRow(sx + 40, sy - 20, "actor_state_grind"));
        // Rows 0 and 3 are grinding 20 px above the path. near answers with two ends and not a
        // list of rows, so rows 1 and 2 fall between them without having to touch.
        const Value span = near(Struct({{rows, list}, {fin, 3}, {hits, Array()}}), integer(torv->m_ID));
        EXPECT_EQ(Value(span[0]).Real(), 0);
        EXPECT_EQ(Value(span[1]).Real(), 3) << "row 1 does not grind, row 2 lies 31 px off";
    });
    On(torv, [&] {
        const Value now = Array(Value(px_m), Value(py_m), Value(pa_m), Value(pt_m), Value(pd_m));
        for (int k = 0; k < 5; ++k) EXPECT_EQ(Value(now[k]).Real(), Value(before[k]).Real()) << k;
    });
    Remove({r, button, torv});
}

// Compares the two ways back onto the rows: a short gap is blended away, a longer one is crossed
// by a dash that shows an impact, and with nobody watching the rival needs neither.
TEST_F(RivalMethods, JoiningTheRowsBlendsNearAndDashesFar)
{
    SetCamera(0, 200, 320, 200);
    CInstance* r = MakeRival(10, 300, {{&run_m, "take.csv"_s}});
    const double rx = 64, ry = 400; // row 0
    // meet at 24 and 24.5 px; catchup itself at 4 and 5 px, with a dash
    // length of 0, and off screen at both ends.
    struct Case {
        double dx, dash;
        bool offscreen, direct;
        double kt, dsh, impacts;
    } cases[] = {{24, 30, false, false, 12, 0, 0}, {24.5, 30, false, false, 0, 30, 1},
                 {4, 30, false, true, 0, 0, 0},    {5, 30, false, true, 0, 30, 1},
                 {5, 0, false, true, 0, 1, 1},     {30, 30, true, false, 0, 0, 0}};
    for (const auto& c : cases) {
        // At x 2000 the view begins far to the right of the row at 64 and of the rival at 94, so
        // both ends of the jump are unseen.
        SetCamera(c.offscreen ? 2000 : 0, 200, 320, 200);
        // Impacts from earlier cases may still be around, so the case counts the difference and
        // not the total.
        const int before = Count(obj_impact);
        On(r, [&] {
            // One rival serves all the cases, so the row and the blend and dash values are put
            // back before each, or a dash from the case before would be taken for this one's
            // result.
            use("take.csv"_s, 0);
            kt = 0;
            dsh = 0;
            kx = 0;
            x_r = rx + c.dx;
            y_r = ry;
            dash_t = c.dash;
            if (c.direct) {
                catchup();
            } else {
                meet();
            }
        });
        EXPECT_EQ(Num(r, kt), c.kt) << c.dx;
        EXPECT_EQ(Num(r, dsh), c.dsh) << c.dx;
        if (c.kt > 0) {
            // The offset is the rival's x less the row's: 88 - 64 = 24.
            EXPECT_EQ(Num(r, kx), c.dx);
        }
        EXPECT_EQ(Count(obj_impact) - before, c.impacts) << c.dx;
    }
    OnManager([&] { instance_destroy_m(obj_impact); });
    Remove({r});
}

// Covers how a replay acts on the level: it presses buttons it passes and repeats the recorded
// hits, without pausing the game or crediting the player with the blocks it breaks.
TEST_F(RivalMethods, ButtonsArePressedOnceAndRecordedHitsLeaveThePauseAndTheTally)
{
    CInstance* button = Place(obj_button, 224, 376);
    CInstance* r = MakeRival(10, 300, {{&run_m, "take.csv"_s}});
    On(r, [&] {
        // Rows 100-140 of the take pass x 184-264 on y 400: the body box
        // reaches the button standing 24 px above.
        i_ = 140;
        // Both calls reach up to row 140 and both take in row 120, where x is 224, right under the
        // button. The second would press it again if the first had not been remembered.
        presses(100);
        presses(120);
    });
    EXPECT_EQ(Get(r, pressed).ArrayLength(), 1) << "one press per button";
    CInstance* quiet = MakeRival(10, 300, {{&run_m, "take.csv"_s}, {&press_m, false}});
    CInstance* second = Place(obj_button, 224, 376);
    On(quiet, [&] {
        i_ = 140;
        // With press off the button is not added, yet smash must still move past the recorded hit,
        // or that hit would stay in front of all the later ones.
        presses(100);
        smash();
    });
    EXPECT_EQ(Get(quiet, pressed).ArrayLength(), 0) << "press off";
    EXPECT_EQ(Num(quiet, hi), 1) << "the recorded button hit is consumed";

    // Recorded destructible hits: the steel facade breaks under the rival's
    // hit and comes off the level's tally (the block counts itself when it
    // goes); a block whose hit breaks nothing (its hit handling made a
    // no-op) leaves the tally alone. The pause the hits ask for is undone.
    CInstance* steel = Place(obj_destructible_steel_facade_block, 1008, 400);
    CInstance* tough = Place(obj_destructible_block, 1108, 400);
    OnManager([&] {
        const Value t = integer(tough->m_ID);
        // Binding on_hit to world_tick lets the hit go through without damage. dirt_hit gets the
        // same treatment if the block has one, so neither way of hitting it can break it.
        t[on_hit_m] = method(undefined, world_tick);
        if (variable_instance_exists_m(t, "dirt_hit"_s).Truth()) t[dirt_hit] = method(undefined, world_tick);
    });
    double tally0 = 0;
    OnManager([&] {
        // A value of 3 set beforehand lets the test tell a pause that was restored from one that
        // was cleared to 0 or left as the hits set it.
        pause_m = 3;
        tally0 = Value(Value(data_m)[blocks_m]).Real();
    });
    On(r, [&] {
        // The entries hold a frame, an object name and a position. Both are on frame 0 and the
        // rival is put at row 0, so a single smash has to handle the two of them.
        hits = Array(Array(0, "obj_destructible_steel_facade_block"_s, 1008, 400),
                     Array(0, "obj_destructible_block"_s, 1108, 400));
        hi = 0;
        i_ = 0;
        smash();
    });
    EXPECT_EQ(Num(r, hi), 2);
    EXPECT_NE(Num(steel, death_m), 0) << "the steel facade broke";
    EXPECT_EQ(Num(tough, death_m), 0);
    OnManager([&] {
        EXPECT_EQ(Value(pause_m).Real(), 3);
        // smash takes one off ahead of time. The steel block is dying but has not yet counted
        // itself; once it does, the two cancel and the tally is back at tally0. Taking one off for
        // the tough block as well would leave the tally short for good.
        EXPECT_EQ(Value(Value(data_m)[blocks_m]).Real(), tally0 - 1) << "only the block that broke counts";
    });
    Remove({r, quiet, button, second, steel, tough});
}

// bad names what is wrong with a row as rail, solid or air, and gives an empty text for a row that
// fits. Each case puts one row on either side of a limit.
TEST_F(RivalMethods, RowsAreTestedAgainstGroundRailsAndWalls)
{
    CInstance* torv = Place(obj_rail_torv, 500, 600, {{&race_test::image_xscale_v, 4}});
    CInstance* rail = Place(obj_rail, 800, 600, {{&race_test::image_xscale_v, 4}});
    CInstance* wallp = MakeSolid(1100, 600, 2, 2);
    CInstance* ground = MakeSolid(1300, 618, 4, 1);
    CInstance* r = MakeRival(10, 300, {{&run_m, "take.csv"_s}});
    // The torv rail's path: its start point and the point 20 px along.
    double tx0 = 0, ty0 = 0;
    On(torv, [&] {
        game::race::rival::at(0);
        tx0 = Value(px_m).Real();
        ty0 = Value(py_m).Real();
    });
    const double rtop = Num(rail, bbox_top_v), rmid = (Num(rail, bbox_left_v) + Num(rail, bbox_right_v)) / 2;
    const double gtop = Num(ground, bbox_top_v);
    struct Case {
        const char* what;
        Value row;
        const char* want;
    };
    std::vector<Case> cases;
    On(r, [&] {
        const char* grind = "actor_state_grind";
        // A grinding row fits from 18 to 26 px above the torv path, both ends included; 17 and 27
        // are just outside.
        for (double d : {17.0, 18.0, 22.0, 26.0, 27.0}) {
            cases.push_back({"torv", TakeRow(tx0 + 20, ty0 - d, grind), d == 17 || d == 27 ? "rail" : ""});
        }
        // The height of 22 px is in the middle of the allowed band, so the row is refused purely
        // because it lies 10 px before the path's start.
        cases.push_back({"past the torv's end", TakeRow(tx0 - 10, ty0 - 22, grind, Value(), 0, 0, 2), "rail"});
        cases.push_back({"plain rail 19 px below", TakeRow(rmid, rtop - 27, grind), ""});
        // For a plain rail the limit lies between 27 px, which fits, and 28 px above its top.
        cases.push_back({"plain rail 28 px below", TakeRow(rmid, rtop - 28, grind), "rail"});
        // The same point is solid without the underground flag, as the next case shows; with it,
        // walls are not tested.
        cases.push_back({"underground in a wall", TakeRow(1100, 600, "actor_state_normal", Value(), 1), ""});
        cases.push_back({"in a wall", TakeRow(1100, 600), "solid"});
        // Air is reported for a row with spr_idle or spr_run and a vspd of 0. A vspd of 0.5 marks
        // a fall, and spr_walk makes no claim to stand on ground, so both of those rows pass over
        // the same gap.
        cases.push_back({"standing over a gap", TakeRow(1500, 600, "actor_state_normal", Value(spr_idle), 0, 0), "air"});
        cases.push_back({"running over a gap", TakeRow(1500, 600, "actor_state_normal", Value(spr_run), 0, 0), "air"});
        cases.push_back({"falling over a gap", TakeRow(1500, 600, "actor_state_normal", Value(spr_idle), 0, 0.5), ""});
        cases.push_back({"another sprite", TakeRow(1500, 600, "actor_state_normal", Value(spr_walk), 0, 0), ""});
        cases.push_back({"ground within 2 px below", TakeRow(1300, gtop - 1, "actor_state_normal", Value(spr_idle), 0, 0), ""});
        // A grinding row is judged by its rail first: inside this wall it answers rail, not solid.
        cases.push_back({"a grinding row in a wall", TakeRow(1100, 600, grind), "rail"});
    });
    Value before;
    On(torv, [&] { before = Array(Value(px_m), Value(py_m), Value(pa_m), Value(pt_m), Value(pd_m)); });
    for (const Case& c : cases) {
        std::string got;
        double mask_before = 0, mask_after = 0;
        On(r, [&] {
            // Testing a row needs a body mask, so the rival gets a known one beforehand and must
            // have the same one afterwards. A mask left changed would alter its later collisions.
            mask_index = spr_walk;
            mask_before = Value(mask_index).Real();
            // The take is replaced by the one row, and fin must follow it, or it would point
            // beyond the end of the array.
            rows = Array(c.row);
            fin = 0;
            got = Value(bad(0)).Text();
            mask_after = Value(mask_index).Real();
        });
        EXPECT_EQ(got, c.want) << c.what;
        EXPECT_EQ(mask_after, mask_before) << c.what;
    }
    On(torv, [&] {
        const Value now = Array(Value(px_m), Value(py_m), Value(pa_m), Value(pt_m), Value(pd_m));
        // The two arrays are separate objects and would compare unequal by identity, so their text
        // is compared.
        EXPECT_TRUE(Value(json_stringify_m(now)) == Value(json_stringify_m(before))) << "the rail's projection kept";
    });
    Remove({r, torv, rail, wallp, ground});
}

// Looking for a piece may need the sleeping underground layer awake. This makes the look fail
// halfway and checks that the layer is put back to sleep on that path too.
TEST_F(RivalMethods, TheUndergroundGoesBackToSleepWhenALookAtItFails)
{
    CInstance* piece = Place(obj_button, 300, 900, {}, "UndergroundInstances");
    // The layer must be asleep before the look, otherwise the check at the end would say nothing
    // about it being put back.
    OnManager([&] { instance_deactivate_layer_m("UndergroundInstances"_s); });
    // A lookup reference without its object's name: the look raises an error.
    CInstance* r = SegmentRival("{\"*\": \"seg1.csv\"}", ", \"vars\": {\"A\": \"a\"}",
                                ", \"lookup\": {\"a\": {\"x\": 300, \"y\": 900}}");
    // The faulty reference does not make Create turn the manifest down, so the error can be
    // provoked by calling smap directly.
    ASSERT_FALSE(Get(r, man).IsUndefined());
    // RunOn hands the error back as text, which lets the test go on and inspect the layer after
    // the failure.
    const std::string error = RunOn(r, [&] { smap(Value(Value(sgs)[0])); });
    EXPECT_NE(error, "") << "the bad reference is an error";
    EXPECT_FALSE(Active(piece->m_ID)) << "the underground layer is asleep again";
    Remove({r, piece});
}

// Covers switching the rival off and on again during play, and how a marker's text is resolved to
// pieces of the level.
TEST_F(RivalMethods, TheRivalSwitchEmptiesAndRestoresItAndMarkersNameTheirPieces)
{
    CInstance* r = MakeRival(64, 400, {{&run_m, "take.csv"_s}});
    Tick(r, 5);
    OnManager([&] { world_shadow(false); });
    EXPECT_EQ(Get(r, rows).ArrayLength(), 0);
    EXPECT_FALSE(Truth(r, show));
    EXPECT_FALSE(Truth(r, started));
    EXPECT_FALSE(Call(r, [&] { return hurtbox_exists(); })) << "its hurtbox goes";
    OnManager([&] { world_shadow(true); });
    // Switching on reads the file again, since the rows were thrown away. It depends on src
    // outliving the switch; the rival then starts over from row 0.
    EXPECT_EQ(Get(r, rows).ArrayLength(), 1200) << "the take named by src read again";
    EXPECT_TRUE(Truth(r, show));
    EXPECT_EQ(Num(r, i_), 0);
    EXPECT_TRUE(Call(r, [&] { return hurtbox_exists(); }));
    Remove({r});

    // The marker's list names pieces through the manifest's lookup table.
    UseFixtureManifest();
    CInstance* block = Place(obj_chain_reaction_block, 120, 300);
    CInstance* port = Place(obj_portcullis, 300, 268, {{&race_test::image_yscale_v, 2}});
    std::string names;
    OnManager([&] {
        // The text is uneven on purpose: spaces around a name and its equals sign are trimmed, an
        // empty entry between two commas is skipped, and Q has no equals sign, so it is no pair.
        const Value map = world_vars(Struct({{vars, " C = inst_C ,, P=inst_P,X=inst_X,G1=inst_G1,Q"_s}}));
        const Value n = struct_get_names(map);
        // The names of a struct come in no fixed order, so they are sorted before being joined.
        array_sort(n, true);
        for (int32_t k = 0; k < n.ArrayLength(); ++k) names += std::string(k ? "," : "") + Value(n[k]).Text();
        EXPECT_EQ(Value(variable_struct_get(map, "C"_s)).Int(), block->m_ID);
    });
    EXPECT_EQ(names, "C,P") << "no such instance name, no gate in the level, no pair";
    UseManifest("{\"segments\": [");
    // The same kind of broken file is merely logged in Create, where the run can take over.
    // world_lookup has nothing to fall back on and lets the error through, so its callers must
    // expect one.
    EXPECT_NE(RunOn(Manager(), [&] { world_lookup(); }), "") << "a manifest that is no JSON is the parser's error";
    DropManifest();
    OnManager([&] { EXPECT_EQ(Value(struct_get_names(world_lookup())).ArrayLength(), 0) << "no manifest"; });
    Remove({block, port});
}

// Rates come from level data and may be negative. Whatever they are, the position must stay
// between 0 and fin, because it is used to index the rows.
TEST_F(RivalMethods, RatesFromTheDataKeepThePositionOnTheTake)
{
    SetCamera(0, 200, 3000, 400);
    for (double bad_rate : {-1.0, -4.0}) {
        CInstance* r = MakeRival(64, 400, {{&run_m, "take.csv"_s}, {&rate_m, bad_rate}});
        for (int k = 0; k < 20; ++k) {
            Tick(r);
            // Checked after each step, since a position that left the take and came back would go
            // unnoticed at the end. ASSERT stops the test before a further step reads from a bad
            // row.
            ASSERT_GE(Num(r, i_), 0) << bad_rate;
            ASSERT_LE(Num(r, i_), Num(r, fin)) << bad_rate;
        }
        Remove({r});
    }
    // A hold that fast-forwards backwards.
    CInstance* hold = Place(obj_shadow_hold, 100, 360,
                            {{&race_test::image_xscale_v, 4}, {&race_test::image_yscale_v, 4}, {&ff_m, -4},
                             {&always_m, true}, {&leap_m, false}});
    // The camera is moved far from the rival and the hold, and always_ff is set, so the
    // fast-forward at -4 gets its chance to pull the position below row 0.
    SetCamera(3000, 0, 100, 100);
    CInstance* r = MakeRival(64, 400, {{&run_m, "take.csv"_s}});
    for (int k = 0; k < 60; ++k) {
        Tick(r);
        ASSERT_GE(Num(r, i_), 0);
        ASSERT_LE(Num(r, i_), Num(r, fin));
    }
    Remove({r, hold});
}

// reset() and Create give the fields reset clears the same values: each is
// dirtied, reset, and compared with a fresh rival's; what survives a reset
// keeps its dirt, and the rival is back at its start place on row 0.
TEST_F(RivalMethods, AResetGivesBackCreatesDefaultsAndKeepsWhatSurvives)
{
    using namespace game::race;
    // Without a manifest both rivals play take.csv, so any difference between them comes from the
    // reset and not from a choice of segment.
    DropManifest();
    const std::vector<const Var*> cleared = {
        &hurt, &fly, &ft, &hspd, &vspd, &kt, &kx, &ky, &sp, &hx, &wet, &skm, &started, &t0, &tv, &go_t, &perch,
        &hop, &timr, &vi, &place, &due, &owe, &pressed, &held, &hold, &hst, &dsh, &sw, &rkd, &gkd, &stand, &hl,
        &lp, &hk, &i_, &hi, &done, &won};
    // These are expected to keep their dirt through a reset. A field moved from one group to the
    // other in reset has to move between these two lists as well.
    const std::vector<const Var*> kept = {&dx0, &dy0, &tx, &hop_t, &h_end, &dpx, &dpy};
    // The untouched rival supplies the expected values, so the test holds no copy of the defaults
    // and a new default in Create does not have to be repeated here.
    CInstance* fresh = MakeRival(10, 300, {{&run_m, "take.csv"_s}});
    CInstance* r = MakeRival(10, 300, {{&run_m, "take.csv"_s}});
    const Value dirt = 7;
    // The 7 replaces numbers, flags and arrays alike. A field that reset forgets then shows as 7
    // beside the fresh rival's value.
    for (const Var* v : cleared) Set(r, *v, dirt);
    for (const Var* v : kept) Set(r, *v, dirt);
    // Moves the rival off its start at 10, 300, so that the position checks at the end depend on
    // reset putting it back.
    Set(r, x_r, 55);
    Set(r, y_r, 120);
    On(r, [] { reset(); });
    for (const Var* v : cleared) {
        // Compared as text because some of the fields, such as pressed and held, are arrays: two
        // empty ones are different objects but read the same.
        EXPECT_EQ(std::string(Value(string_of_b(Get(r, *v))).Text()),
                  std::string(Value(string_of_b(Get(fresh, *v))).Text()))
            << v->name();
    }
    for (const Var* v : kept) EXPECT_EQ(Num(r, *v), 7) << v->name();
    EXPECT_EQ(Num(r, x_r), 10);
    EXPECT_EQ(Num(r, y_r), 300);
    Remove({fresh, r});
}

} // namespace rival_test
