// __InputInitializeSteam(), with the system struct as self: whether Steam
// Input is in use, the Steam Deck and WINE, how Switch controllers seen
// through Steam Input are typed, and the tables from Steam's controller
// types to the library's. Without the Steam extension Steam Input stays off
// and the tables stay empty.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace initialize_steam {
constexpr const Script& AddType = anon_40_1_40_qvl_Script___InputInitializeSteam;
constexpr double kMapKind = 1; // ds_exists: a map
} // namespace initialize_steam

Value Script___InputInitializeSteam(Args)
{
    line(1);
    // Every field gets its off value before Steam is touched, so a raise in the calls below still
    // leaves the struct complete.
    __usingSteamworks = false;
    __onSteamDeck = false;
    __onWINE = false;
    // Must be an array from the start: __InputSteamHandlesChanged takes the length of the previous
    // list, so a first list of one handle compares 0 with 1 and counts as a change.
    __steamHandlesArray = Array();
    __steamSwitchLabels = false;
    __steamTypeToInputTypeMap = ds_map_create();
    __steamTypeToDescriptionMap = ds_map_create();

    line(2);
    try_catch(
        [&] {
            // Assigned separately from the Deck query: if that second call raises, this flag keeps
            // what the initialisation returned.
            __usingSteamworks = steam_input_init(true);
            __onSteamDeck = steam_utils_is_steam_running_on_steam_deck();
        },
        [&](const Value&) { __InputTrace("Steamworks extension unavailable"_s); });

    line(3);
    // The flag is tested first, so the application ID is asked for only once Steam Input has
    // started.
    if (__usingSteamworks && string(steam_get_app_id()) == "480"_s) {
        __InputError("Steam application ID 480 is not supported.\nPlease change to your game's actual Steam "
                     "application ID.\n \nIf you need a testing ID you should:\n1. Use ID 378090\n2. Set Debug to "
                     "Enabled\n3. Install the game itself (Quellstrand) on Steam."_s);
    }

    line(4);
    if (!__onSteamDeck) {
        const Value deck = environment_get_variable("SteamDeck"_s);
        if (deck != ""_s) {
            // In this branch the variable alone decides: "1" gives true, "0" gives false, and the
            // video adapter is not consulted.
            __onSteamDeck = deck == "1"_s;
        } else {
            line(5);
            const Value info = os_get_info();
            if (ds_exists(info, initialize_steam::kMapKind)) {
                const Value description = ds_map_find_value(info, "video_adapter_description"_s);
                // The key can be absent from the map, which reads as undefined, so that is ruled
                // out before the text search.
                if (!is_undefined(description) && __InputStringContains(description, "AMD Custom GPU 0"_s)) {
                    __onSteamDeck = true;
                }
                // os_get_info creates a new map for its caller, which has to destroy it or it
                // leaks.
                ds_map_destroy(info);
            }
        }
    }

    line(6);
    const Value labels = environment_get_variable("SDL_GAMECONTROLLER_USE_BUTTON_LABELS"_s);
    if (labels != ""_s) {
        __steamSwitchLabels = labels == "1"_s;
    } else {
        // Relies on the Deck detection above being finished. A value taken from the variable wins
        // over this default, so "0" turns the labels off even on a Deck.
        __steamSwitchLabels = __onSteamDeck;
    }

    line(7);
    if (__usingSteamworks) {
        __onWINE = environment_get_variable("WINEDLLPATH"_s) != ""_s;
        // Bound to the system struct so that the bare map names inside the method resolve to its
        // fields.
        const Value addType = method(self, initialize_steam::AddType);
        const bool switchLabels = Value(__steamSwitchLabels).Truth();
        line(8);
        addType(2, INPUT_GAMEPAD_TYPE::XBOX, "Xbox 360 Controller"_s);
        addType(3, INPUT_GAMEPAD_TYPE::XBOX, "Xbox One Controller"_s);
        // Several Steam types may share one library type; the description still tells them apart.
        addType(12, INPUT_GAMEPAD_TYPE::PS4, "PS3 Controller"_s);
        addType(5, INPUT_GAMEPAD_TYPE::PS4, "PS4 Controller"_s);
        addType(13, INPUT_GAMEPAD_TYPE::PS5, "PS5 Controller"_s);
        addType(1, INPUT_GAMEPAD_TYPE::XBOX, "Steam Controller"_s);
        addType(14, INPUT_GAMEPAD_TYPE::XBOX, "Steam Deck Controller"_s);
        addType(11, INPUT_GAMEPAD_TYPE::XBOX, "Steam Link"_s);
        // The label setting changes only the library type: Steam type 10 becomes XBOX with it and
        // SWITCH without, under the same description.
        addType(10, switchLabels ? INPUT_GAMEPAD_TYPE::XBOX : INPUT_GAMEPAD_TYPE::SWITCH, "Switch Pro Controller"_s);
        addType(9, switchLabels ? INPUT_GAMEPAD_TYPE::XBOX : INPUT_GAMEPAD_TYPE::JOYCON_RIGHT, "Joy-Con"_s);
        addType(8, switchLabels ? INPUT_GAMEPAD_TYPE::XBOX : INPUT_GAMEPAD_TYPE::SWITCH, "Joy-Con Pair"_s);
    }
    return undefined;
}

// (Steam type, gamepad type, description), bound to the system struct.
Value Script_anon_40_1_40_qvl_Script___InputInitializeSteam(Args args)
{
    line(1);
    // Both maps are written under the same key, so a type found in one is also in the other;
    // adding a type again replaces both entries.
    ds_map_set(__steamTypeToInputTypeMap, args[0], args[1]);
    ds_map_set(__steamTypeToDescriptionMap, args[0], args[2]);
    return undefined;
}

} // namespace game
