/*
 * Reads controllers and joysticks by polling SDL, and keeps three separate sets of open handles:
 * user slots filled by RefreshControllers, a map filled by OpenJoystick, and two legacy entries
 * opened by LegacyRead. A family has to be started first; then Update takes in the devices' new
 * values and the read methods copy them into plain structs. SDL's device indices shift as devices
 * come and go, so handles are matched by instance id instead. One device may be open in two sets
 * at once; SDL counts the opens, so each set closes its own handle.
 */
#include <SDL.h>

#include <algorithm>
#include <array>
#include <unordered_map>

#include "host/input/PadSystem.h"

namespace {

// The value events are never read (the pads are read by state once a
// frame); queued, they would only fill SDL's event queue. The device
// events stay on: they wake the engine's rescans.
constexpr uint32_t IgnoredEvents[] = {
    SDL_JOYAXISMOTION,        SDL_JOYBALLMOTION,           SDL_JOYHATMOTION,
    SDL_JOYBUTTONDOWN,        SDL_JOYBUTTONUP,             SDL_JOYBATTERYUPDATED,
    SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERBUTTONDOWN,    SDL_CONTROLLERBUTTONUP,
    SDL_CONTROLLERTOUCHPADDOWN, SDL_CONTROLLERTOUCHPADMOTION, SDL_CONTROLLERTOUCHPADUP,
    SDL_CONTROLLERSENSORUPDATE,
};

struct ButtonBit {
    SDL_GameControllerButton button;
    uint16_t bit;
};

// ControllerState walks this table, so a button without a row here, such as SDL's guide button,
// never reaches the caller.
constexpr ButtonBit ControllerButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, HostPadButton_DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, HostPadButton_DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, HostPadButton_DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, HostPadButton_DpadRight},
    {SDL_CONTROLLER_BUTTON_START, HostPadButton_Start},
    {SDL_CONTROLLER_BUTTON_BACK, HostPadButton_Back},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, HostPadButton_LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, HostPadButton_RightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, HostPadButton_LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, HostPadButton_RightShoulder},
    {SDL_CONTROLLER_BUTTON_A, HostPadButton_A},
    {SDL_CONTROLLER_BUTTON_B, HostPadButton_B},
    {SDL_CONTROLLER_BUTTON_X, HostPadButton_X},
    {SDL_CONTROLLER_BUTTON_Y, HostPadButton_Y},
};

// SDL's y grows downwards; the pad's grows upwards. -(-32768) does not fit.
int16_t Upwards(int16_t y) { return y == INT16_MIN ? INT16_MAX : static_cast<int16_t>(-y); }

// A negative value becomes 0 because a plain cast would wrap: -1 would turn into 65535, far above
// HostPad_TriggerMax.
uint16_t Trigger(int16_t v) { return v < 0 ? 0 : static_cast<uint16_t>(v); }

// Turns a lasting instance id into the index SDL's open call wants, or -1 when no attached device
// has it. The index holds only until the device list changes, so look it up right before use and
// do not store it.
int32_t DeviceIndexOf(SDL_JoystickID id)
{
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
    }
    return -1;
}

class SdlPadSystem final : public HostPadSystem {
public:
    ~SdlPadSystem() override
    {
        // Handles are closed before the subsystems quit, because quitting tears down the SDL
        // devices behind them. Only subsystems started here are quit, which keeps SDL's init
        // counts balanced for other users.
        for (User& user : users_) Close(&user);
        for (auto& [id, joystick] : joysticks_) SDL_JoystickClose(joystick);
        for (Legacy& legacy : legacy_) {
            if (legacy.joystick != nullptr) SDL_JoystickClose(legacy.joystick);
        }
        if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (joysticksStarted_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    bool StartControllers() override
    {
        // A repeated start succeeds without a second init, so the destructor's single quit matches
        // it.
        if (!controllersStarted_) {
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
                failed_ = "SDL game controller subsystem";
                return false;
            }
            controllersStarted_ = true;
            IgnoreValueEvents();
        }
        return true;
    }

    bool StartJoysticks() override
    {
        if (!joysticksStarted_) {
            if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
                failed_ = "SDL joystick subsystem";
                return false;
            }
            joysticksStarted_ = true;
            IgnoreValueEvents();
        }
        return true;
    }

    std::string FailedName() const override { return failed_; }

    void Update() override
    {
        // SDL's controllers are built on its joysticks, so this one call refreshes the values of
        // both families.
        if (controllersStarted_ || joysticksStarted_) SDL_JoystickUpdate();
    }

    // ---- controllers ------------------------------------------------------------

    void RefreshControllers() override
    {
        if (!controllersStarted_) return;
        // Removed controllers go first, so their slots can be filled again in the same call.
        for (User& user : users_) {
            if (user.controller != nullptr && !SDL_GameControllerGetAttached(user.controller)) Close(&user);
        }
        const int count = SDL_NumJoysticks();
        for (int i = 0; i < count; ++i) {
            if (!SDL_IsGameController(i)) continue;
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
            const auto taken = std::find_if(users_.begin(), users_.end(), [id](const User& u) {
                return u.controller != nullptr && u.id == id;
            });
            // A controller that already sits in a slot is passed over. SDL lets a device be opened
            // twice, so without this check each refresh would give it one more slot.
            if (taken != users_.end()) continue;
            const auto free = std::find_if(users_.begin(), users_.end(), [](const User& u) {
                return u.controller == nullptr;
            });
            // The search runs from slot 0 upwards: with 0, 2 and 3 taken, the newcomer gets 1.
            // Once no slot is free, no later device can be placed either, so the pass ends.
            if (free == users_.end()) return;
            SDL_GameController* controller = SDL_GameControllerOpen(i);
            // A failed open leaves the slot empty for the next device in the list; a later refresh
            // tries this one again.
            if (controller == nullptr) continue;
            free->controller = controller;
            free->id = id;
        }
    }

    bool ControllerState(int32_t user, HostControllerState* out) override
    {
        SDL_GameController* c = Attached(user);
        if (c == nullptr) return false;
        // The reading is gathered in a local, so out changes only on success, and a null out still
        // tells whether the slot has a controller.
        HostControllerState s;
        for (const ButtonBit& b : ControllerButtons) {
            if (SDL_GameControllerGetButton(c, b.button) != 0) s.buttons |= b.bit;
        }
        s.leftTrigger = Trigger(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        s.rightTrigger = Trigger(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        s.leftX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
        // Only the y axes are flipped: SDL's full up, -32768, becomes 32767, and full down, 32767,
        // becomes -32767.
        s.leftY = Upwards(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
        s.rightX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX);
        s.rightY = Upwards(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
        if (out != nullptr) *out = s;
        return true;
    }

    bool ControllerType(int32_t user, HostPadType* out) override
    {
        SDL_GameController* c = Attached(user);
        if (c == nullptr) return false;
        HostPadType type = HostPadType::Unknown;
        // The kind is asked of the joystick beneath the controller. A kind with no case here stays
        // Unknown, and the call still returns true.
        switch (SDL_JoystickGetType(SDL_GameControllerGetJoystick(c))) {
        case SDL_JOYSTICK_TYPE_GAMECONTROLLER: type = HostPadType::Gamepad; break;
        case SDL_JOYSTICK_TYPE_WHEEL: type = HostPadType::Wheel; break;
        case SDL_JOYSTICK_TYPE_ARCADE_STICK: type = HostPadType::ArcadeStick; break;
        case SDL_JOYSTICK_TYPE_FLIGHT_STICK: type = HostPadType::FlightStick; break;
        case SDL_JOYSTICK_TYPE_DANCE_PAD: type = HostPadType::DancePad; break;
        case SDL_JOYSTICK_TYPE_GUITAR: type = HostPadType::Guitar; break;
        case SDL_JOYSTICK_TYPE_DRUM_KIT: type = HostPadType::DrumKit; break;
        case SDL_JOYSTICK_TYPE_ARCADE_PAD: type = HostPadType::ArcadePad; break;
        case SDL_JOYSTICK_TYPE_THROTTLE: type = HostPadType::Throttle; break;
        default: break;
        }
        if (out != nullptr) *out = type;
        return true;
    }

    bool ControllerRumble(int32_t user, uint16_t low, uint16_t high) override
    {
        // False covers both an empty slot and a refusal by SDL, as for a controller without rumble
        // motors.
        SDL_GameController* c = Attached(user);
        // A duration of 0 keeps the speeds until they change, as the engine
        // expects; SDL sends them to the device only when they change.
        return c != nullptr && SDL_GameControllerRumble(c, low, high, 0) == 0;
    }

    // ---- joysticks --------------------------------------------------------------

    bool ListJoysticks(std::vector<HostJoystickInfo>* out) override
    {
        // The list is cleared only after this check, so a false return leaves the caller's old
        // entries in place.
        if (!joysticksStarted_ || out == nullptr) return false;
        out->clear();
        const int count = SDL_NumJoysticks();
        for (int i = 0; i < count; ++i) {
            // Controllers are the other family's, when that family runs.
            if (controllersStarted_ && SDL_IsGameController(i)) continue;
            HostJoystickInfo info;
            info.instanceId = SDL_JoystickGetDeviceInstanceID(i);
            // SDL gives -1 for an index that is no longer valid; such an entry could not be opened
            // later.
            if (info.instanceId < 0) continue;
            info.vendor = SDL_JoystickGetDeviceVendor(i);
            info.product = SDL_JoystickGetDeviceProduct(i);
            const char* name = SDL_JoystickNameForIndex(i);
            // SDL may have no name for a device, and a std::string must not be built from null.
            info.name = name != nullptr ? name : "";
            info.productName = info.name;
            out->push_back(std::move(info));
        }
        return true;
    }

    bool OpenJoystick(int32_t instanceId, HostJoystickLayout* layout) override
    {
        if (!joysticksStarted_) return false;
        SDL_Joystick* joystick = nullptr;
        const auto open = joysticks_.find(instanceId);
        // A joystick that is already open is reused. Opening it again would raise SDL's open
        // count, and the one close in CloseJoystick would then not release it.
        if (open != joysticks_.end()) {
            joystick = open->second;
        } else {
            const int32_t index = DeviceIndexOf(instanceId);
            if (index < 0) return false;
            joystick = SDL_JoystickOpen(index);
            if (joystick == nullptr) return false;
            joysticks_[instanceId] = joystick;
        }
        if (layout != nullptr) {
            // SDL reports a failed count as a negative number, which becomes 0 here.
            layout->buttons = std::max(0, SDL_JoystickNumButtons(joystick));
            layout->axes = std::max(0, SDL_JoystickNumAxes(joystick));
            layout->hats = std::max(0, SDL_JoystickNumHats(joystick));
        }
        return true;
    }

    bool ReadJoystick(int32_t instanceId, HostJoystickState* out) override
    {
        const auto open = joysticks_.find(instanceId);
        // A removed joystick reads false but keeps its map entry and handle until CloseJoystick or
        // the destructor.
        if (open == joysticks_.end() || !SDL_JoystickGetAttached(open->second)) return false;
        if (out == nullptr) return true;
        SDL_Joystick* j = open->second;
        // The arrays are sized from the device on each read, so a caller that reuses one state
        // object needs no new allocation while the counts do not grow.
        out->buttons.resize(static_cast<size_t>(std::max(0, SDL_JoystickNumButtons(j))));
        for (size_t i = 0; i < out->buttons.size(); ++i) {
            out->buttons[i] = SDL_JoystickGetButton(j, static_cast<int>(i)) != 0 ? 1 : 0;
        }
        out->axes.resize(static_cast<size_t>(std::max(0, SDL_JoystickNumAxes(j))));
        for (size_t i = 0; i < out->axes.size(); ++i) out->axes[i] = SDL_JoystickGetAxis(j, static_cast<int>(i));
        out->hats.resize(static_cast<size_t>(std::max(0, SDL_JoystickNumHats(j))));
        // SDL's hat bits already have the order HostJoystickState promises, so up and right
        // together read 1 + 2 = 3.
        for (size_t i = 0; i < out->hats.size(); ++i) out->hats[i] = SDL_JoystickGetHat(j, static_cast<int>(i)) & 0x0F;
        return true;
    }

    void CloseJoystick(int32_t instanceId) override
    {
        const auto open = joysticks_.find(instanceId);
        if (open == joysticks_.end()) return;
        SDL_JoystickClose(open->second);
        joysticks_.erase(open);
    }

    // ---- legacy joysticks ---------------------------------------------------------

    bool LegacyPresent(int32_t index) override
    {
        // The index counts SDL's whole device list, controllers included, and nothing is opened.
        // With one device attached, 0 is present and 1 is not. The lower bound matters because a
        // negative index would pass the comparison below.
        if (!joysticksStarted_ || index < 0 || index >= static_cast<int32_t>(legacy_.size())) return false;
        return index < SDL_NumJoysticks();
    }

    bool LegacyRead(int32_t index, HostLegacyJoystick* out) override
    {
        if (!LegacyPresent(index)) return false;
        Legacy& legacy = legacy_[static_cast<size_t>(index)];
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        // An index can come to mean another device. If the device with id 5 is removed and id 7
        // moves to its index, the stored id no longer matches, so the old handle is closed and the
        // index opened afresh.
        if (legacy.joystick != nullptr && (legacy.id != id || !SDL_JoystickGetAttached(legacy.joystick))) {
            SDL_JoystickClose(legacy.joystick);
            legacy.joystick = nullptr;
        }
        if (legacy.joystick == nullptr) {
            legacy.joystick = SDL_JoystickOpen(index);
            if (legacy.joystick == nullptr) return false;
            legacy.id = id;
        }
        SDL_Joystick* j = legacy.joystick;
        HostLegacyJoystick r;
        const int axes = SDL_JoystickNumAxes(j);
        // Moves the signed range up to start at zero: -32768 gives 0, 0 gives 32768 and 32767
        // gives 65535. The sum is made in int, so it cannot overflow. An axis the device lacks
        // keeps the centred default.
        if (axes > 0) r.x = static_cast<uint32_t>(SDL_JoystickGetAxis(j, 0) + 32768);
        if (axes > 1) r.y = static_cast<uint32_t>(SDL_JoystickGetAxis(j, 1) + 32768);
        // The mask has 32 bits, and a shift by 32 or more would be undefined, so further buttons
        // are left out.
        const int buttons = std::min(SDL_JoystickNumButtons(j), 32);
        for (int b = 0; b < buttons; ++b) {
            if (SDL_JoystickGetButton(j, b) != 0) r.buttons |= 1u << b;
        }
        if (out != nullptr) *out = r;
        return true;
    }

private:
    // A null controller marks the slot as free; the id counts only while the controller is set.
    struct User {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
    };
    struct Legacy {
        SDL_Joystick* joystick = nullptr;
        SDL_JoystickID id = -1;
    };

    static void IgnoreValueEvents()
    {
        // SDL's event switches are shared by the whole process, so these events stop for every
        // reader of its queue.
        for (const uint32_t type : IgnoredEvents) SDL_EventState(type, SDL_IGNORE);
    }

    // Does no harm on an empty slot, which lets the destructor run it over the whole array.
    static void Close(User* user)
    {
        if (user->controller != nullptr) SDL_GameControllerClose(user->controller);
        user->controller = nullptr;
        user->id = -1;
    }

    // The slot's controller while attached; a removed one frees the slot.
    SDL_GameController* Attached(int32_t user)
    {
        // A slot number out of range is answered like an empty slot, before it can index the
        // array.
        if (user < 0 || user >= HostPad_UserSlots) return nullptr;
        User& u = users_[static_cast<size_t>(user)];
        if (u.controller == nullptr) return nullptr;
        if (!SDL_GameControllerGetAttached(u.controller)) {
            Close(&u);
            return nullptr;
        }
        return u.controller;
    }

    bool controllersStarted_ = false;
    bool joysticksStarted_ = false;
    // Empty until a start fails, then names the family that failed last.
    std::string failed_;
    std::array<User, HostPad_UserSlots> users_{};
    // Keyed by instance id; each entry owns one open handle.
    std::unordered_map<SDL_JoystickID, SDL_Joystick*> joysticks_;
    std::array<Legacy, 2> legacy_{};
};

} // namespace

std::unique_ptr<HostPadSystem> HostPads_Create() { return std::make_unique<SdlPadSystem>(); }
