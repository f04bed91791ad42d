/*
 * Drives a real game run for the input tests and gives them a way to call into it. A test first
 * builds the project, with or without the controller and the Steam extension, then starts the game
 * or writes it to disk as a data file. After that it steps frames with key changes, calls compiled
 * units, built-ins and methods by name, and reads the results back as kit values. Errors raised by
 * called code become test failures, except in ErrorOf, which returns their text. Values made here
 * are held in a game global so that the collector leaves them alone, and the destructor puts
 * replaced built-ins and the environment back.
 */
#include "tests/game/input/InputFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/services/steam/SteamTestMode.h"
#include "tests/game/input/InputLibraryData.h"
#include "tools/datawin/Manifest.h"

namespace input_test {

namespace input_fixture {

// The global array that keeps what the test makes.
const kit::Var kept{"input_test_kept"};
const kit::Builtin array_push{"array_push"};

} // namespace input_fixture

InputFixture::InputFixture()
{
    // The table is read before the game starts: asking for the descriptor
    // unbinds the references the running game relies on. The linked table
    // is the same for every test of the program, so it is read once.
    static const std::map<std::string, const CompiledFunction*> units = [] {
        std::map<std::string, const CompiledFunction*> found;
        CompiledGameInfo info{};
        CompiledGameInfo_Init(&info);
        for (int32_t i = 0; i < info.compiledFunctionCount; ++i) {
            // An entry without a name is skipped, since a std::string cannot be built from null.
            // If a name occurs twice, the later entry wins.
            if (info.compiledFunctions[i].name != nullptr) found[info.compiledFunctions[i].name] = &info.compiledFunctions[i];
        }
        return found;
    }();
    units_ = &units;
}

// The game stops before the built-ins are restored, so anything that runs during the stop still
// meets the fakes. The environment outlives the fixture, so the variable is removed for the next
// test.
InputFixture::~InputFixture()
{
    Stop();
    for (const auto& [name, routine] : fakes_) Function_Replace(name.c_str(), routine);
    unsetenv(SteamTestModeVariable);
}

bool InputFixture::StartGame(bool placeController, const std::vector<std::string>& options)
{
    if (placeController) {
        // The two numbers of each event match the end of its unit's name: 3, 1 goes with Step_1
        // and 7, 3 with Other_3.
        AddObject("__InputUpdateController", {{3, 1, "qvl_Object___InputUpdateController_Step_1"},
                                              {7, 3, "qvl_Object___InputUpdateController_Other_3"}});
        Place("__InputUpdateController", 0, 0);
    }
    if (describeSteam_) DescribeSteam();
    std::string error;
    EXPECT_TRUE(AddInputLibrary(Project(), &error)) << error;
    ClearOutput();
    return Start(options);
}

// Builds the project as StartGame does, but adds no controller and starts nothing. The path of the
// written file is returned.
std::string InputFixture::WriteGameData()
{
    if (describeSteam_) DescribeSteam();
    std::string error;
    EXPECT_TRUE(AddInputLibrary(Project(), &error)) << error;
    const std::vector<uint8_t> data = GameDataProject_Build(Project());
    // Copied whole: an unoptimised test build copied the megabytes byte by byte.
    Folder().Write("data.win", std::string(reinterpret_cast<const char*>(data.data()), data.size()));
    return Folder().File("data.win");
}

// A failed ASSERT leaves only this method: the failure is recorded and the caller carries on.
void InputFixture::DescribeSteam()
{
    std::ifstream in(LH_STEAM_DESCRIPTION);
    std::stringstream text;
    text << in.rdbuf();
    const std::string description = text.str();
    // The text up to and including the first brace is swapped for an opening that carries a
    // general section. So {"a": 1} becomes {"general": {"game_name": "lh_input_steam"}, "a": 1}. A
    // description that could not be read is empty, has no brace and stops here.
    const size_t open = description.find('{');
    ASSERT_NE(open, std::string::npos);
    GameDataProject described;
    std::string error;
    ASSERT_TRUE(Manifest_Parse("{\"general\": {\"game_name\": \"lh_input_steam\"}, " + description.substr(open + 1),
                               ".", &described, &error))
        << error;
    // The whole list is assigned, so extensions set on the project earlier are dropped.
    Project().extensions = described.extensions;
    // Overwriting matters when one test gets here twice, through StartGame and WriteGameData:
    // copy_file would otherwise throw on the existing file.
    std::filesystem::copy_file(LH_STEAM_STANDIN, Folder().File("lanternhop_steam.so"),
                               std::filesystem::copy_options::overwrite_existing);
    // With no settings the variable is removed rather than left alone, so a value inherited from
    // the shell cannot reach the game.
    if (steamSettings_.empty()) {
        unsetenv(SteamTestModeVariable);
    } else {
        setenv(SteamTestModeVariable, steamSettings_.c_str(), 1);
    }
}

void InputFixture::Press(int32_t key)
{
    PressKey(key);
    EXPECT_TRUE(RunFrames(1));
}

void InputFixture::Release(int32_t key)
{
    ReleaseKey(key);
    EXPECT_TRUE(RunFrames(1));
}

// Takes the full name from the table. Call and ErrorOf put "qvl_Script_" in front, so Call("foo")
// looks for "qvl_Script_foo", while Function passes its name unchanged.
const CompiledFunction* InputFixture::Unit(const std::string& name)
{
    const auto found = units_->find(name);
    if (found == units_->end()) {
        ADD_FAILURE() << "the compiled table has no unit " << name;
        return nullptr;
    }
    return found->second;
}

// The unit runs with the global object as both self and other. It gets pointers to the caller's
// own values, not copies, so a unit that writes to an argument changes the test's value. After a
// raised error the result is an empty value.
kit::Value InputFixture::Call(const std::string& function, const std::vector<kit::Value>& args)
{
    kit::Value result;
    try {
        const CompiledFunction* unit = Unit("qvl_Script_" + function);
        if (unit == nullptr) return result;
        std::vector<RValue*> pointers;
        for (const kit::Value& arg : args) pointers.push_back(const_cast<RValue*>(&arg.v));
        CInstance* global = Object_AsInstance(GlobalObject);
        RValue raw{};
        unit->function(global, global, &raw, static_cast<int>(pointers.size()), pointers.data());
        result = kit::Value::Adopt(raw);
    } catch (const ZQQVLException& e) {
        ADD_FAILURE() << function << " raised: " << e.Message();
    }
    return result;
}

// A call that raises nothing is not recorded as a failure here. It gives "<not thrown>", so the
// test has to compare the returned text.
std::string InputFixture::ErrorOf(const std::string& function, const std::vector<kit::Value>& args)
{
    const CompiledFunction* unit = Unit("qvl_Script_" + function);
    if (unit == nullptr) return "<no unit>";
    try {
        std::vector<RValue*> pointers;
        for (const kit::Value& arg : args) pointers.push_back(const_cast<RValue*>(&arg.v));
        CInstance* global = Object_AsInstance(GlobalObject);
        RValue raw{};
        unit->function(global, global, &raw, static_cast<int>(pointers.size()), pointers.data());
        // Nothing adopts this result, unlike in Call, so it is released by hand.
        raw.Free();
    } catch (const ZQQVLException& e) {
        return e.Message();
    }
    return "<not thrown>";
}

kit::Value InputFixture::Builtin(const char* name, const std::vector<kit::Value>& args)
{
    kit::Value result;
    int32_t id = -1;
    TRoutine routine = nullptr;
    if (!Function_Find(name, &id) || (Function_GetInfo(id, nullptr, &routine, nullptr), routine == nullptr)) {
        ADD_FAILURE() << "no built-in " << name;
        return result;
    }
    // Built-ins take their arguments as one contiguous run of RValue, where compiled units take an
    // array of pointers.
    std::vector<RValue> values;
    for (const kit::Value& arg : args) values.push_back(arg.v);
    CInstance* global = Object_AsInstance(GlobalObject);
    try {
        routine(result.v, global, global, static_cast<int>(values.size()), values.data());
    } catch (const ZQQVLException& e) {
        ADD_FAILURE() << name << " raised: " << e.Message();
    }
    return result;
}

// The holder becomes self for the call, so it must be a struct.
kit::Value InputFixture::CallMethodOf(const kit::Value& holder, const char* name, const std::vector<kit::Value>& args)
{
    kit::Value result;
    const kit::Value callee = Field(holder, name);
    std::vector<RValue*> pointers;
    for (const kit::Value& arg : args) pointers.push_back(const_cast<RValue*>(&arg.v));
    try {
        CallMethod(Object_AsInstance(holder.v.pObj), Object_AsInstance(GlobalObject), &result.v,
                   static_cast<int>(pointers.size()), &callee.v, pointers.data());
    } catch (const ZQQVLException& e) {
        ADD_FAILURE() << name << " raised: " << e.Message();
    }
    return result;
}

kit::Value InputFixture::Function(const std::string& unit)
{
    kit::Value out;
    const CompiledFunction* record = Unit(unit);
    if (record != nullptr) MakeMethod(&out.v, record->function, nullptr);
    return out;
}

// A missing member gives an empty value without a failure, so tests can check for absence. Only a
// holder that is no struct counts as an error. The lookup does not register an unknown name,
// whereas SetField does.
kit::Value InputFixture::Field(const kit::Value& holder, const char* name)
{
    if (holder.Kind() != KIND_STRUCT || holder.v.pObj == nullptr) {
        ADD_FAILURE() << "reading " << name << " of a value that is no struct";
        return kit::Value();
    }
    const int32_t slot = Code_Variable_Find(name);
    const RValue* cell = slot >= 0 ? holder.v.pObj->FindSlotInChain(slot) : nullptr;
    if (cell == nullptr || cell->Kind() == KIND_UNSET) return kit::Value();
    return kit::Value::Copy(*cell);
}

void InputFixture::SetField(const kit::Value& holder, const char* name, const kit::Value& value)
{
    ASSERT_EQ(holder.Kind(), static_cast<uint32_t>(KIND_STRUCT)) << "writing " << name << " of a value that is no struct";
    // Through the struct's own store, which runs the collector's write
    // barrier: a test may keep a fresh struct or method here across frames,
    // where the collector runs.
    holder.v.pObj->SetSlotValue(Code_Variable_FindOrAdd(name), &value.v, value.v.flags);
}

// For an array of length 3 the valid indexes are 0 to 2. Anything else records a failure and gives
// an empty value.
kit::Value InputFixture::Element(const kit::Value& array, int index)
{
    if (array.Kind() != KIND_ARRAY || index < 0 || index >= array.v.pArray->length) {
        ADD_FAILURE() << "element " << index << " of a value that has none";
        return kit::Value();
    }
    return kit::Value::Copy(array.v.pArray->elements[index]);
}

kit::Value InputFixture::MakeArray(const std::vector<kit::Value>& values)
{
    kit::Value out;
    InScope([&] {
        out = kit::Array();
        for (size_t i = 0; i < values.size(); ++i) out[static_cast<int>(i)] = values[i];
    });
    Keep(out);
    return out;
}

// The member is set before Keep, so the value is reachable through the struct once the struct is
// kept.
kit::Value InputFixture::MakeStructWith(const char* name, const kit::Value& value)
{
    const kit::Value out = kit::Struct({});
    SetField(out, name, value);
    Keep(out);
    return out;
}

void InputFixture::Keep(const kit::Value& value)
{
    using input_fixture::kept;
    InScope([&] {
        // The array is created on first use. Later values are appended, so those kept earlier stay
        // reachable.
        if (kept.Peek() == nullptr) kept = kit::Array();
        input_fixture::array_push(kept, value);
    });
}

int InputFixture::MemberCount(const kit::Value& holder)
{
    return Length(Builtin("variable_struct_get_names", {holder}));
}

// -1 tells a value that is no array from an empty array, which gives 0. MemberCount passes it on.
int InputFixture::Length(const kit::Value& array)
{
    return array.Kind() == KIND_ARRAY ? array.v.pArray->length : -1;
}

double InputFixture::Number(const kit::Value& value)
{
    return RValue_AsReal(value.v);
}

std::string InputFixture::Text(const kit::Value& value)
{
    return RValue_TextOf(&value.v);
}

void InputFixture::Fake(const char* builtin, TRoutine routine)
{
    int32_t id = -1;
    ASSERT_TRUE(Function_Find(builtin, &id)) << builtin;
    TRoutine original = nullptr;
    Function_GetInfo(id, nullptr, &original, nullptr);
    // The original is read before the replacement, and emplace keeps the first entry for a name.
    // Faking the same built-in twice therefore still restores the routine found the first time.
    fakes_.emplace(builtin, original);
    Function_Replace(builtin, routine);
}

// Counts matches that do not overlap, as each search resumes after the last match: "aa" in "aaaa"
// is found at 0 and 2, giving 2. The text must not be empty, because the search advances by its
// length.
int InputFixture::Count(const std::string& text) const
{
    int count = 0;
    const std::string& output = ConsoleCapture::Text();
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + text.size())) ++count;
    return count;
}

} // namespace input_test
