/*
 * Builds the sample project that game-data tests turn into bytes and load again, and registers the
 * built-in function its function table refers to. Both sides use the name in
 * DataFile_TestFunction, so the table entry and the registry agree. The reference lists give pairs
 * of code unit and word index, so they must change together with the words of the two units.
 */
#include "tests/engine/Files/Run/datafile_test_support.h"

#include "engine/Files/Code/Registry/Code_Function.h"

namespace {

void TestFunction(RValue&, CInstance*, CInstance*, int, RValue*) {}

} // namespace

void DataFile_RegisterTestFunction()
{
    int32_t id = -1;
    // DataFile_ResetState leaves the function registry alone, so a second call in the same process
    // finds the name and adds nothing.
    if (!Function_Find(DataFile_TestFunction, &id)) Function_Add(DataFile_TestFunction, TestFunction, 0, false);
}

GameDataProject DataFile_FullProject()
{
    GameDataProject project;
    GeneralChunkInfo& g = project.general;
    g.version = 17;
    g.flags = 0;
    g.gameName = "LanternHop";
    g.displayName = "Lantern Hop";
    g.projectName = "lanternhop_project";
    g.gameId = 4711;
    g.infoFlags = 0x12000;
    g.fps = 60;
    g.lastInstanceId = 100123;
    g.lastTileId = 10000456;
    g.usageMask = 0x0200000000000004ull;
    g.roomOrder = {2, 0, 1};

    OptionsChunkInfo options;
    options.flags = uint64_t{1} << 21 | uint64_t{1} << 29 | uint64_t{1} << 32;
    options.values = {{"@@DrawColour", "255"}, {"@@VersionMajor", "1"}};
    project.options = options;

    CodeChunkUnit a;
    a.name = "lh_test_unit_a";
    a.locals = 2;
    a.argField = 1 | 2 << 13;
    a.words = {0xC0DE0001, 0xA0000000, 0xC0DE0002, 0x90000000, 0xC0DE0003, 0x00000000};
    CodeChunkUnit b;
    b.name = "lh_test_unit_b";
    b.words = {0xC0DE0004, 0xE0000000};
    b.startOffset = 4;
    project.code = std::vector<CodeChunkUnit>{a, b};

    VariableChunkInfo variables;
    variables.globalVariableCount = 3;
    variables.instanceVariableCount = 0;
    variables.flags = 7;
    variables.entries = {{"lh_var_a", -1, 0, {{0, 0}, {1, 0}}}, {"lh_var_b", -5, 1, {{0, 2}}}, {"", -1, 2, {}}};
    project.variables = variables;
    project.functions = std::vector<FunctionChunkEntry>{{DataFile_TestFunction, {{0, 4}}}};
    // The literal is split because the c of "code" is a hex digit and would otherwise be read as
    // part of the \xAF escape.
    project.strings = {"hello", "", "\xC3\xBCn\xC3\xAF" "code"};
    return project;
}
