// __InputPartySystem(): the party plug-in's state, made once while the game
// boots (the file's body calls it) so that its plug-in is defined before
// plug-ins initialise. While joining is on, its update callback gives free
// player slots to the devices that join and takes them back from players
// who leave.
//
// The maximum may be a fraction (0.5 is accepted): the slots it leaves open
// are the whole indices below it, and the slots it empties start at the
// first whole index not below it, so no slot is both emptied and joined in
// one frame.

#include <cmath>

#include "game/input/Input.h"
#include "game/input/plugins/GroupNames.h"

namespace game {
using namespace kit;
using namespace input;

namespace party_system {
constexpr const Script& Initialize = anon_40_1_40_qvl_Script___InputPartySystem;
constexpr const Script& Update = anon_40_2_40_qvl_Script___InputPartySystem;

// The first player index at or above the maximum.
int FirstClosedSlot(const Value& maximum)
{
    const double m = std::ceil(maximum.Real());
    if (!(m > 0)) return 0;
    return m < INPUT_PLAYER_COUNT ? static_cast<int>(m) : INPUT_PLAYER_COUNT;
}
} // namespace party_system

Value Script___InputPartySystem(Args)
{
    const Value st = statics([](const Value& s) { s[_system] = undefined; });
    if (is_struct(st[_system])) return st[_system];

    line(1);
    const Value system = Struct({});
    st[_system] = system;
    with(system, [&] {
        __joining = false;
        __minPlayers = 1;
        __maxPlayers = 1;
        __fillEmpty = true;
        __joinVerb = undefined;
        __leaveVerb = undefined;
        __abortCallback = undefined;
        __hotswapOnAbort = true;
        line(2);
        InputPlugInDefine("VodivIror.PartyMultiplayer"_s, "Vodiv Iror"_s, "1.0"_s, "10.0"_s,
                          method(system, party_system::Initialize));
    });
    return system;
}

Value GlobalScript___InputPartySystem(Args)
{
    line(1);
    __InputPartySystem();
    return undefined;
}

// The initialisation: the update callback at the plug-ins' default
// priority, after the library's own update.
Value Script_anon_40_1_40_qvl_Script___InputPartySystem(Args)
{
    line(1);
    InputPlugInRegisterCallback(INPUT_PLUG_IN_CALLBACK::UPDATE, undefined, method(self, party_system::Update));
    return undefined;
}

// The update, every frame, with the party state as self.
Value Script_anon_40_2_40_qvl_Script___InputPartySystem(Args)
{
    if (!__joining) return undefined;
    line(1);
    if (is_undefined(__joinVerb)) InputPlugInError("Join verb not defined. Please call InputPartySetParams()"_s);

    // Players whose device went away give up their slot.
    for (int p = 0; p < INPUT_PLAYER_COUNT; ++p) {
        line(2);
        if (!InputPlayerIsConnected(p)) InputPlayerSetDevice(INPUT_DEVICE_NONE, p);
    }

    // With one player slot the slot-filling sweep has no pair of slots to
    // move between: it makes no change, so it ends after its first sweep.

    const int open = party_system::FirstClosedSlot(__maxPlayers);
    for (int p = open; p < INPUT_PLAYER_COUNT; ++p) {
        line(3);
        InputPlayerSetDevice(INPUT_DEVICE_NONE, p);
    }

    for (int p = 0; p < open; ++p) {
        line(4);
        if (InputPlayerIsConnected(p)) continue;
        // Aborting is done with the leave verb: without one there is none.
        if (is_callable(__abortCallback) && !is_undefined(__leaveVerb) && InputPlayerConnectedCount() <= 0) {
            line(5);
            const Value device = InputDeviceGetNewActivityOnVerb(__leaveVerb, p);
            if (device != INPUT_DEVICE_NONE) {
                line(6);
                __InputTrace("Player "_s, p, " aborted with device "_s, device);
                InputPartySetJoin(false, __hotswapOnAbort);
                InputPlayerSetDevice(device, p);
                InputVerbConsumeAll(p);
                line(7);
                __abortCallback();
                return undefined;
            }
        }
        line(8);
        const Value device = __joinVerb == INPUT_VERB_ALL ? __InputPartyDeviceGetNewActivity(__leaveVerb, p)
                                                         : InputDeviceGetNewActivityOnVerb(__joinVerb, p);
        if (device != INPUT_DEVICE_NONE) {
            line(9);
            __InputTrace("Player "_s, p, " joined with device "_s, device);
            InputPlayerSetDevice(device, p);
            InputVerbConsumeAll(p);
        }
    }

    if (is_undefined(__leaveVerb)) return undefined;
    for (int p = 0; p < open; ++p) {
        line(10);
        if (InputPressed(__leaveVerb, p)) {
            __InputTrace("Player "_s, p, " left"_s);
            InputPlayerSetDevice(INPUT_DEVICE_NONE, p);
        }
    }
    return undefined;
}

} // namespace game
