#pragma once
// The game fixture as the configuration tests use it: a game whose object 9
// is the game manager QV, whose scripts are the configuration's units (the
// configuration script's body run at start-up or left for the test to call),
// with the localisation table written into its bundle or save area and, when
// asked, the Steam stand-in beside its data. Values the game built are read
// by dotted paths from a global ("lang.de.ui.collected", "worlds.3.levels.0")
// and described in one canonical text, so tables of expectations compare
// whole values, kinds included:
//
//   "text" (a string), 4, 0.8 (reals: whole ones as digits, others in the
//   shortest text that reads back as the same double), true, undefined, int64 3,
//   ref 0x1000002 25 (a typed reference), [a, b], {name: a, other: b}
//   (members sorted by name), <absent> (no such member or element).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Code/Value/RValue.h"
#include "tests/game/support/GameFixture.h"

class ZQObjectBase;

namespace config_test {

// The canonical text of a value (see above).
std::string Describe(const RValue& value);
// A struct's description from its members' descriptions, as Describe writes it.
std::string DescribeStruct(std::vector<std::pair<std::string, std::string>> members);
// A quoted string as Describe writes it.
std::string Quoted(const std::string& text);

class ConfigGame : public game_test::GameFixture {
protected:
    ConfigGame();

    // Starts the game; with runConfiguration the configuration script's body
    // runs at start-up as the game's global initialisation runs it (then the
    // language functions' file and the save data's), otherwise only the
    // function files are bound and the test calls the body itself.
    bool StartConfigured(bool runConfiguration);

    // localization.csv in the bundle area (beside the data) or the save area.
    void WriteLocalisation(const std::string& bytes);
    void WriteSavedLocalisation(const std::string& bytes);
    void RemoveLocalisation();
    // The Steam stand-in beside the data, as the sample data describes it.
    void AddSteamStandIn();

    // Runs a unit of the game's table with the global object as self and
    // other; the message of the script error it raised, or "".
    std::string RunUnit(const std::string& unit, std::vector<RValue> args = {}, RValue* result = nullptr);
    // The same with arguments the caller keeps (and frees).
    std::string RunUnitOn(const std::string& unit, std::vector<RValue*> args, RValue* result = nullptr);
    // The description of a variable of an instance.
    std::string InstanceVariable(CInstance* instance, const std::string& name) const;

    // The description of the value at a dotted path below a global.
    std::string At(const std::string& path) const;
    // The struct or array body at a path (null when there is none), for
    // identity checks.
    const void* BodyAt(const std::string& path) const;
    // A global made a new empty struct, or a string.
    void SetGlobalStruct(const std::string& name);
    void SetGlobalString(const std::string& name, const std::string& text);

private:
    void AddScripts(bool runConfiguration);
};

// A string value the caller owns.
RValue Text(const std::string& text);

// Runs Debian's python3 with the arguments (a script of this folder first,
// or "-c" and a program) and gives its standard output; a failed run fails
// the test.
std::string RunPython(const std::vector<std::string>& arguments);
// A file of this folder (the models).
std::string ModelFile(const std::string& name);
// A whole file's bytes.
std::string ReadFile(const std::string& path);

} // namespace config_test
