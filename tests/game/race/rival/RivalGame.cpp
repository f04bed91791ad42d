#include "tests/game/race/rival/RivalGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/game/config/ConfigGame.h"

namespace rival_test {

namespace {

std::vector<std::string> lines;
TRoutine original = nullptr;

void NoteDebug(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc > 0) lines.push_back(Value::Copy(args[0]).Text());
    result.flags = 0;
    result.kind = KIND_UNDEFINED;
    result.v64 = 0;
}

Builtin room_get_name_b{"room_get_name"};
Var room_v{"room"}, tick_v{"tick"};

} // namespace

DebugLines::DebugLines()
{
    int32_t id = -1;
    EXPECT_TRUE(Function_Find("show_debug_message", &id));
    Function_GetInfo(id, nullptr, &original, nullptr);
    Function_Replace("show_debug_message", &NoteDebug);
    lines.clear();
}

DebugLines::~DebugLines()
{
    Function_Replace("show_debug_message", original);
}

const std::vector<std::string>& DebugLines::Lines()
{
    return lines;
}

int DebugLines::Count(const std::string& text)
{
    int n = 0;
    for (const std::string& l : lines) n += l == text ? 1 : 0;
    return n;
}

void RivalGame::SetUp()
{
    RaceGame::SetUp();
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
