// The boost command and switch, the message line, the take header and file
// names, starting and throwing away takes through the recorder, and lead
// mode: their replies, the boost file and the recorder's files.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/race/tools/ToolsGame.h"

namespace tools_test {
namespace {


// Each case starts from the start-up factors and pins four results: the reply, boost.txt, the
// stored factors and the jump factor in force. One word sets all three factors, three words set
// them in order, and no words or only blanks just report. Stored factors keep full precision while
// text is rounded: 1.234 stays 1.234 in the struct but prints as 1.23, and a whole 2 prints
// without decimals.
TEST_F(RecordingTools, TheBoostCommandReportsSetsAndWritesItsFactors)
{
    const std::string usage = "Error: boost <run> <jump> <hover>";
    const std::string off = " (off till rec lead / seg)";
    struct Case {
        const char* words;
        const char* reply;
        const char* file;  // "<missing>" when the command writes none
        // The factors stored after the command. A refused command can still change them: "1.3 abc
        // 1.1" takes 1.3 for run before it stops at the second word, so jump and hover stay 1.15.
        // A wrong count of words, as in "1 2", changes none.
        double run, jump, hover;
    } cases[] = {
        {"", "boost run 1.15 jump 1.15 hover 1.15", "<missing>", 1.15, 1.15, 1.15},
        {"   ", "boost run 1.15 jump 1.15 hover 1.15", "<missing>", 1.15, 1.15, 1.15},
        {"1.5", "boost run 1.50 jump 1.50 hover 1.50", "1.50,1.50,1.50", 1.5, 1.5, 1.5},
        {"2 1 1", "boost run 2 jump 1 hover 1", "2,1,1", 2, 1, 1},
        {" 1.234  1.2 1.1 ", "boost run 1.23 jump 1.20 hover 1.10", "1.23,1.20,1.10", 1.234, 1.2, 1.1},
        {"1.3 abc 1.1", nullptr, "<missing>", 1.3, 1.15, 1.15},
        {"1 2", nullptr, "<missing>", 1.15, 1.15, 1.15},
        {"1 2 3 4", nullptr, "<missing>", 1.15, 1.15, 1.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("words '") + c.words + "'");
        // Factors and file would otherwise carry over from the case before; with the file dropped
        // first, "<missing>" proves that this command wrote nothing.
        ResetTools();
        Drop("boost.txt");
        const std::string reply = Boost(c.words);
        // A null reply stands for the usage text, which comes without the on/off suffix.
        EXPECT_EQ(reply, c.reply ? std::string(c.reply) + off : usage);
        EXPECT_EQ(ReadSave("boost.txt"), c.file);
        EXPECT_DOUBLE_EQ(Factor(run_v), c.run);
        EXPECT_DOUBLE_EQ(Factor(jump_v), c.jump);
        EXPECT_DOUBLE_EQ(Factor(hover_v), c.hover);
        // Setting a jump factor only stores it; the factor in force stays 1 until the boost is
        // switched on.
        EXPECT_EQ(Value(rec_boost_jump_g.get()).Real(), 1) << "the boost is off";
    }
    // With the boost on, the jump factor takes effect at once.
    ResetTools();
    Tool([] { game::world_boost(true); });
    EXPECT_EQ(Boost("1.2 1.4 1.2"), "boost run 1.20 jump 1.40 hover 1.20 (on)");
    Tool([] { EXPECT_DOUBLE_EQ(Value(rec_boost_jump_g.get()).Real(), 1.4); });
    Drop("boost.txt");
}

// Both players start at speed 5, and spd0 and spd_id are filled in by hand as if the boost had
// changed player a from 2. Switching off must write 2 back to a alone and leave b at 5.
TEST_F(RecordingTools, SwitchingTheBoostOffGivesOnlyTheRecordedPlayerItsSpeedBack)
{
    CInstance* a = MakePlayer(100, -2000);
    CInstance* b = MakePlayer(300, -2000);
    ASSERT_TRUE(a && b);
    Set(a, spd_v, 5);
    Set(b, spd_v, 5);
    Tool([&] {
        game::world_boost(true);
        EXPECT_DOUBLE_EQ(Value(rec_boost_jump_g.get()).Real(), 1.15);
        const Value w = world_g;
        w[spd0_v] = 2;
        w[spd_id_v] = a->m_ID;
        game::world_boost(false);
        EXPECT_EQ(Value(rec_boost_jump_g.get()).Real(), 1);
        // -4 is GameMaker's noone: once the speed is given back, no player is remembered.
        EXPECT_EQ(Value(w[spd_id_v]).Real(), -4);
        EXPECT_FALSE(Value(w[on_v]).Truth());
        // Off again changes nothing but the flag and the factor in force.
        game::world_boost(false);
    });
    EXPECT_EQ(Num(a, spd_v), 2);
    EXPECT_EQ(Num(b, spd_v), 5);

    // The message line: 60 frames unless given, 0 hides it.
    Tool([] {
        EXPECT_EQ(Value(game::world_say("hello"_s)).Text(), std::string("hello"));
        EXPECT_EQ(Value(world_msg_t_g.get()).Real(), 60);
        game::world_say("gone"_s, 0);
        EXPECT_EQ(Value(world_msg_t_g.get()).Real(), 0);
        // A time of 0 still replaces the text; only the timer keeps it off the screen.
        EXPECT_EQ(Value(world_msg_g.get()).Text(), std::string("gone"));
    });
    Remove({a, b});
}

TEST_F(RecordingTools, SlugsBoostTextAndDroppingASegmentTake)
{
    // "=" becomes "-" and "," becomes "+", at each occurrence, and both "*" and empty conditions
    // give "def".
    const std::pair<const char*, const char*> slugs[] = {
        {"*", "def"}, {"", "def"}, {"G1=t,C=x", "G1-t+C-x"}, {"jump", "jump"}, {"a=b=c", "a-b-c"}};
    for (const auto& pair : slugs) {
        const char* k = pair.first;
        const char* slug = pair.second;
        Tool([&] { EXPECT_EQ(Value(game::world_slug(Value::String(k))).Text(), std::string(slug)) << k; });
    }
    Tool([] {
        EXPECT_EQ(Value(game::world_hdr_boost()).Text(), std::string("1.15,1.15,1.15"));
        // The header uses the same number format as boost.txt: two decimals, but a whole 1 stays
        // "1".
        rec_boost_g = Struct({{run_v, 1.5}, {jump_v, 1}, {hover_v, 1.2}});
        EXPECT_EQ(Value(game::world_hdr_boost()).Text(), std::string("1.50,1,1.20"));
    });

    // Without a segment take nothing is deleted: not the save folder's
    // bare "_cut.csv" and the like.
    for (const char* n : {"_cut.csv", "_died.csv", "_ok.csv"}) Write(n, "x");
    Tool([] { game::world_take_drop(); });
    for (const char* n : {"_cut.csv", "_died.csv", "_ok.csv"}) {
        EXPECT_EQ(ReadSave(n), "x") << n;
        Drop(n);
    }
    // With one, the take and its three variants go, wherever they exist.
    for (const char* n : {"segs/take.csv", "segs/take_cut.csv", "segs/take_ok.csv", "segs/other.csv"}) Write(n, "x");
    Tool([] {
        world_g.get()[base_v] = "segs/take.csv"_s;
        game::world_take_drop();
        // The base is cleared with the files, so a later drop has no take left to name.
        EXPECT_EQ(Value(Value(world_g.get())[base_v]).Text(), std::string(""));
    });
    // take_died.csv was never written, so the drop also has to cope with a variant that is absent.
    for (const char* n : {"segs/take.csv", "segs/take_cut.csv", "segs/take_died.csv", "segs/take_ok.csv"})
        EXPECT_EQ(ReadSave(n), "<missing>") << n;
    EXPECT_EQ(ReadSave("segs/other.csv"), "x");
    Drop("segs/other.csv");
}

TEST_F(RecordingTools, ANewTakeKeepsALongRunningTakeAndThrowsAwayAShortOne)
{
    // 299 and 300 frames sit on either side of the limit for keeping a take. The 900 frame take is
    // well past it and still goes, because world.base names it as the segment take.
    struct Case {
        double frames;
        bool segment;  // the running take is the segment take of world.base
        bool kept;
    } cases[] = {{299, false, false}, {300, false, true}, {900, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        ResetTools();
        std::string old, fresh, reply;
        Tool([&] {
            // This header line marks the first take's file, so the old and the new take can be
            // told apart by their first line.
            rec_hdr_g = Array("#old"_s);
            game::rec_start();
            rec_hdr_g = Array();
            const Value r = Value(game::QV)[rec_v];
            old = Value(r[path_v]).Text();
            // The frame count is set by hand, which spares running hundreds of frames.
            r[frames_v] = c.frames;
            if (c.segment) world_g.get()[base_v] = Value::String(old);
            reply = Value(game::world_rec(Array("#lead,1"_s))).Text();
            fresh = Value(r[path_v]).Text();
            EXPECT_TRUE(Value(r[active_v]).Truth());
            EXPECT_EQ(array_length_tb(rec_hdr_g.get()).Real(), 0) << "the header is spent";
        });
        EXPECT_EQ(reply, "rec " + fresh);
        // The new take is still being recorded, so it is closed before the files are read back.
        Tool([] { game::world_take_close(); });
        // A take thrown away frees its name for the new one.
        EXPECT_EQ(ReadSave(old).rfind("#old\r\n", 0) == 0, c.kept) << old;
        EXPECT_EQ(old != fresh, c.kept);
        EXPECT_EQ(ReadSave(fresh).rfind("#lead,1\r\n", 0), 0u) << "the header opens the new take";
        Drop(old);
        Drop(fresh);
    }
    // Closing: the path once, then nothing.
    Tool([] {
        game::rec_start();
        const Value r = Value(game::QV)[rec_v];
        const std::string p = Value(r[path_v]).Text();
        EXPECT_EQ(Value(game::world_take_close()).Text(), p);
        EXPECT_FALSE(Value(r[active_v]).Truth());
        // -1 marks that no file handle is held.
        EXPECT_EQ(Value(r[file_v]).Real(), -1);
        EXPECT_EQ(Value(game::world_take_close()).Text(), std::string(""));
    });
}

// Lead mode is refused without a player and leaves its flag off. With one, it switches the boost
// on and starts a take in the same call. Leaving it closes and keeps the take, and whether the
// boost goes off depends on world.st.
TEST_F(RecordingTools, LeadModeHidesTheRivalBoostsAndRecordsFromTheRoomStart)
{
    std::string reply;
    Tool([&] { reply = Value(game::world_con_lead()).Text(); });
    EXPECT_EQ(reply, "no tumbo");
    EXPECT_FALSE(World(lead_v).Truth());

    CInstance* p = MakePlayer(100, -2000);
    ASSERT_NE(p, nullptr);
    std::string take;
    Tool([&] {
        reply = Value(game::world_con_lead()).Text();
        take = Value(Value(Value(game::QV)[rec_v])[path_v]).Text();
    });
    EXPECT_EQ(reply, "rec lead (velocity off, boost 1.15,1.15,1.15) rec " + take);
    EXPECT_TRUE(World(lead_v).Truth());
    EXPECT_TRUE(World(on_v).Truth());
    Tool([] {
        EXPECT_EQ(Value(world_msg_g.get()).Text(), std::string("REC LEAD"));
        // Twice the message line's default of 60 frames.
        EXPECT_EQ(Value(world_msg_t_g.get()).Real(), 120);
        EXPECT_EQ(Value(Value(world_g.get())[lead_rm_v]), Value(room_t.get()));
    });
    // Off during a session: the take kept, the boost left on.
    Tool([&] {
        world_g.get()[st_v] = 1;
        reply = Value(game::world_con_leadoff()).Text();
    });
    EXPECT_EQ(reply, "rec lead off rec kept " + take);
    EXPECT_TRUE(World(on_v).Truth());
    // The header carries the run, jump and hover factors in force when the take began.
    EXPECT_EQ(ReadSave(take).rfind("#lead,1.15,1.15,1.15\r\n", 0), 0u);
    // The first call already cleared lead mode, so a repeat only reports it.
    Tool([&] { reply = Value(game::world_con_leadoff()).Text(); });
    EXPECT_EQ(reply, "rec lead not on");
    // Off outside a session: the boost goes off too.
    Tool([&] {
        world_g.get()[st_v] = 0;
        game::world_lead();
        // Read again, because the second start records to a path of its own choosing.
        take = Value(Value(Value(game::QV)[rec_v])[path_v]).Text();
        game::world_lead_off();
    });
    EXPECT_FALSE(World(on_v).Truth());
    Drop(take);
    Remove({p});
}

} // namespace
} // namespace tools_test
