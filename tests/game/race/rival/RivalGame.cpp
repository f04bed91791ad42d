/*
 * Keeps the game folder in a known state around the rival tests. SetUp has the generator fill it
 * when take.csv is absent, then removes the current room's manifest, so a test begins without one
 * until it calls a manifest helper. Those helpers build the file name from the room current at the
 * call, so writing and dropping must happen in the same room.
 */
#include "tests/game/race/rival/RivalGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/game/config/ConfigGame.h"

namespace rival_test {

namespace {

Builtin room_get_name_b{"room_get_name"};
Var room_v{"room"}, tick_v{"tick"};

} // namespace

void RivalGame::SetUp()
{
    RaceGame::SetUp();
    // One file answers for the whole set: while take.csv exists, the generator is not run again.
    if (!std::filesystem::exists(Folder().File("take.csv"))) WriteFixtures();
    DropManifest();
}

void RivalGame::WriteFixtures()
{
    config_test::RunPython({std::string(LH_RIVAL_FIXTURES) + "/make_fixtures.py", Folder().Path()});
    ASSERT_TRUE(std::filesystem::exists(Folder().File("take.csv"))) << "the fixture generator wrote no take";
}

void RivalGame::WriteFile(const std::string& name, const std::string& text)
{
    Folder().Write(name, text);
}

void RivalGame::RemoveFile(const std::string& name)
{
    std::error_code ignored;
    std::filesystem::remove(Folder().File(name), ignored);
}

std::string RivalGame::ManifestName()
{
    std::string name;
    OnManager([&] { name = Value(room_get_name_b(room_v)).Text(); });
    return "shadow_" + name + ".json";
}

void RivalGame::UseManifest(const std::string& text)
{
    WriteFile(ManifestName(), text);
}

void RivalGame::UseFixtureManifest()
{
    UseManifest(Read(Folder().File("shadow_rm_run_rival.json")));
}

void RivalGame::DropManifest()
{
    RemoveFile(ManifestName());
}

CInstance* RivalGame::MakeRival(double px, double py, const race_test::Vars& before)
{
    return Place(game::obj_shadow, px, py, before);
}

void RivalGame::Tick(CInstance* rival, int n)
{
    // Each tick enters On separately, so an error fails the test for that tick and the remaining
    // ticks still run.
    for (int k = 0; k < n; ++k) On(rival, [&] { tick_v(); });
}

std::string RivalGame::Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace rival_test
