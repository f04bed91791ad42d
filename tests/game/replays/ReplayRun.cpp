#include "tests/game/replays/ReplayRun.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "engine/Files/IO/IO_RawRecord.h"
#include "engine/Files/IO/IO_State.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Run/FrameChecksum.h"
#include "engine/Files/Support/Hash_Murmur3.h"
#include "game/services/steam/SteamTestMode.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/support/SurfaceBytes.h"

namespace replay_test {

namespace replay_run {

using namespace kit;

Var boot_goto{"boot_goto"}, devroom_goto{"devroom_goto"}, data{"data"}, onions{"onions"},
    onions_collected{"onions_collected"}, onions_spawned{"onions_spawned"}, onions_cashout{"onions_cashout"},
    total_onions{"total_onions"}, root_ui{"root_ui"}, docks{"docks"}, slots{"slots"}, text{"text"}, self_id{"id"};
Var __settings_menu_stack{"__settings_menu_stack"}, menu{"menu"}, pause_menu_seq_inst{"pause_menu_seq_inst"},
    selected_id{"selected_id"}, lockout_time{"lockout_time"}, element_has_focus{"element_has_focus"};
GlobalVar application_surface{"application_surface"};
Var tv_state{"state"}, tv_main_update{"main_update"}, tv_swap_left{"swap_left"}, tv_swap_right{"swap_right"},
    level_address{"level_address"}, direction{"direction"}, entering{"entering"}, world_id{"world_id"},
    level_id{"level_id"};
Builtin surface_get_width{"surface_get_width"}, surface_get_height{"surface_get_height"}, static_get{"static_get"};
Builtin asset_get_index{"asset_get_index"}, script_get_name{"script_get_name"}, is_method{"is_method"},
    variable_struct_exists{"variable_struct_exists"}, variable_struct_get{"variable_struct_get"},
    variable_instance_exists{"variable_instance_exists"}, is_real{"is_real"},
    layer_sequence_get_instance{"layer_sequence_get_instance"};

// The boot reaches the run's room in a few frames; a recording that has not
// reached it long after that never will.
constexpr int64_t kMaxBootFrames = 600;

// The controller button a key script's key stands for (-1: none).
int PadButtonOf(int32_t key)
{
    switch (key) {
    case 37: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case 38: return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case 39: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case 40: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case 'Z': return SDL_CONTROLLER_BUTTON_A;
    case 'X': return SDL_CONTROLLER_BUTTON_X;
    default: return -1;
    }
}

// An SDL virtual controller, opened so its input stays readable; closed and
// detached when the run ends.
class VirtualController {
public:
    VirtualController()
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Replay Controller";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return;
        joystick_ = SDL_JoystickOpen(index);
        if (joystick_ == nullptr) return;
        // Triggers rest at the bottom of their range.
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    }
    ~VirtualController()
    {
        if (joystick_ == nullptr) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    bool Attached() const { return joystick_ != nullptr; }
    // False for a key the controller has no button for.
    bool Set(int32_t key, bool down)
    {
        const int button = PadButtonOf(key);
        return button >= 0 && SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0) == 0;
    }

private:
    SDL_Joystick* joystick_ = nullptr;
};


// The HUD's text elements a run shows, by dock ("" for the root's own
// slot). The timer is left out: it counts the clock's microseconds, which a
// playback does not repeat.
struct HudSlot {
    const char* dock;
    const char* name;
};
constexpr HudSlot kHudSlots[] = {{"top_ui_control", "onion_hud"},
                                 {"top_ui_control", "race_place"},
                                 {"top_ui_control", "player_lives"},
                                 {"secondary_info_dock", "combo"},
                                 {"", "carts"}};

std::string ShownReal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

double Tunable(const std::string& variable, double fallback)
{
    const char* v = std::getenv(variable.c_str());
    return v == nullptr ? fallback : std::atof(v);
}

// A value as the state line shows it: numbers exactly (17 digits), other
// kinds by their kind, so that a value that stops being a number shows.
std::string ShownValue(const RValue& raw)
{
    switch (raw.Kind()) {
    case KIND_NUMBER:
        return ShownReal(raw.val);
    case KIND_INT32:
        return "i" + std::to_string(raw.v32);
    case KIND_INT64:
        return "i" + std::to_string(raw.v64);
    case KIND_BOOL:
        return raw.val > 0.5 ? "true" : "false";
    case KIND_UNDEFINED:
        return "undefined";
    default:
        return "kind" + std::to_string(raw.Kind());
    }
}

// The first frame at which a run's checksums leave the expected ones, with
// the states then, or "" when they agree.
std::string FirstDrift(const std::vector<std::string>& expected, const RunResult& run,
                       const std::vector<std::string>& expectedTrace)
{
    for (size_t i = 0; i < expected.size() || i < run.checksums.size(); ++i) {
        const std::string want = i < expected.size() ? expected[i] : "<none>";
        const std::string got = i < run.checksums.size() ? run.checksums[i] : "<none>";
        if (want == got) continue;
        return "frame " + std::to_string(i + 1) + ": expected " + want + " (" +
               (i < expectedTrace.size() ? expectedTrace[i] : "no state") + "), got " + got + " (" +
               (i < run.trace.size() ? run.trace[i] : "no state") + ")";
    }
    return "";
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The player's states over a run, one line per stretch of frames in one
// state, so that whoever records sees whether the run did what its script
// meant it to.
std::string StateSpans(const std::vector<std::string>& trace)
{
    std::string spans, current;
    size_t from = 0;
    for (size_t i = 0; i <= trace.size(); ++i) {
        std::string state;
        if (i < trace.size()) {
            const size_t at = trace[i].find(" state ");
            state =
                at == std::string::npos ? "(no player)" : trace[i].substr(at + 7, trace[i].find(" | ", at) - at - 7);
        }
        if (i > 0 && state == current) continue;
        if (i > 0) spans += "  frames " + std::to_string(from + 1) + "-" + std::to_string(i) + " " + current + "\n";
        current = state;
        from = i;
    }
    return spans;
}

std::string Tail(const std::string& output)
{
    return output.size() > 4000 ? output.substr(output.size() - 4000) : output;
}

// A counter kept per zone as the state line shows it: the sum over the
// zones (a list of a hundred zeros would hide the line's other parts).
std::string ShownSum(const Value& list)
{
    if (!list.IsArray()) return ShownValue(list.v);
    double sum = 0;
    const int32_t n = list.ArrayLength();
    for (int32_t i = 0; i < n; ++i) sum += Value(list[Value(i)]).Real();
    return ShownReal(sum);
}

// A struct's field by name; undefined when the value is no struct or has
// no such field.
Value field(const Value& owner, const char* name)
{
    const Value key = Value::String(name);
    if (!owner.IsStructNotInstance() || !variable_struct_exists(owner, key).Truth()) return Value();
    return variable_struct_get(owner, key);
}

} // namespace replay_run

using namespace replay_run;

std::string ReadText(const std::string& path)
{
    // Read in one piece: a character at a time through a stream iterator,
    // unoptimised and checked, took a third of a second for a screen dump.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::string();
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::string();
    const std::streamoff size = in.tellg();
    if (size <= 0) return std::string();
    std::string text(static_cast<size_t>(size), '\0');
    in.seekg(0);
    in.read(text.data(), size);
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void WriteRunTrace(const RunResult& run, const std::string& path)
{
    std::ofstream out(path);
    for (const std::string& line : run.trace) out << line << "\n";
    out << run.failure << "\n" << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0) << "\n";
}

void WriteLastFramePpm(const RunResult& run, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << run.screenW << " " << run.screenH << "\n255\n";
    for (size_t i = 0; i + 3 < run.screen.size(); i += 4) out.write(run.screen.data() + i, 3);
}

namespace {

std::map<std::string, double> PairsOf(const std::string& text)
{
    std::map<std::string, double> pairs;
    std::istringstream words(text);
    std::string name, value;
    while (words >> name >> value) pairs[name] = std::atof(value.c_str());
    return pairs;
}

} // namespace

std::string TraceLine::Section(const std::string& first) const
{
    for (const auto& [word, rest] : sections) {
        if (word == first) return rest;
    }
    return std::string();
}

std::map<std::string, double> TraceLine::Values(const std::string& first) const
{
    for (const auto& [word, rest] : sections) {
        if (word == first) return PairsOf(word + " " + rest);
    }
    return {};
}

std::map<std::string, double> TraceLine::Listed(const std::string& first) const
{
    return PairsOf(Section(first));
}

double TraceLine::Player(const std::string& name) const
{
    const std::map<std::string, double> values = Values("x");
    const auto found = values.find(name);
    return found != values.end() ? found->second : NAN;
}

std::string TraceLine::State() const
{
    std::istringstream words(Section("x"));
    for (std::string word; words >> word;) {
        if (word == "state" && words >> word) return word;
    }
    return std::string();
}

TraceLine ReadTraceLine(const std::string& line)
{
    TraceLine read;
    size_t at = line.find(' ');
    read.frame = std::atoll(line.substr(0, at).c_str());
    while (at != std::string::npos) {
        const size_t end = line.find(" | ", at + 1);
        const std::string section = line.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        const size_t space = section.find(' ');
        read.sections.emplace_back(section.substr(0, space),
                                   space == std::string::npos ? std::string() : section.substr(space + 1));
        at = end == std::string::npos ? end : end + 2;
    }
    return read;
}

std::vector<TraceLine> CommittedTrace(const std::string& run)
{
    std::vector<TraceLine> lines;
    for (const std::string& line : SplitLines(ReadText(CommittedRunFile(run, ".trace")))) {
        lines.push_back(ReadTraceLine(line));
    }
    return lines;
}

RunResult ReplayGame::Record(const std::string& room, const KeyScript& keys, const std::string& recording)
{
    return Collect(Spawn("record", room, &keys, recording), "record");
}

std::vector<RunResult> ReplayGame::Play(const std::string& room, const std::string& recording, int runs)
{
    static int plays = 0;
    std::vector<std::pair<int, std::string>> children;
    for (int i = 0; i < runs; ++i) {
        const std::string tag = "play" + std::to_string(plays++);
        children.emplace_back(Spawn(tag, room, nullptr, recording), tag);
    }
    std::vector<RunResult> results;
    for (const auto& [child, tag] : children) results.push_back(Collect(child, tag));
    return results;
}

std::string CommittedRunFile(const std::string& run, const std::string& suffix)
{
    return std::string(LH_REPLAYS) + "/" + run + suffix;
}

std::string ReadCommittedRecording(const std::string& run)
{
    const std::string plain = CommittedRunFile(run, ".rec");
    if (std::filesystem::exists(plain)) return ReadText(plain);
    gzFile in = gzopen(CommittedRunFile(run, ".rec.gz").c_str(), "rb");
    if (in == nullptr) return "";
    std::string bytes;
    char chunk[1 << 16];
    int got = 0;
    while ((got = gzread(in, chunk, sizeof chunk)) > 0) bytes.append(chunk, static_cast<size_t>(got));
    const bool whole = got == 0;
    gzclose(in);
    return whole ? bytes : "";
}

void ExpectRecordingHoldsItsKeyScript(const std::string& run)
{
    KeyScript keys;
    std::string error;
    ASSERT_TRUE(KeyScript_Parse(ReadText(CommittedRunFile(run, ".keys")), &keys, &error)) << error;
    int64_t roomFrame = -1;
    for (const std::string& line : SplitLines(ReadText(CommittedRunFile(run, ".end")))) {
        if (line.rfind("room_frame ", 0) == 0) roomFrame = std::stoll(line.substr(11));
    }
    ASSERT_GT(roomFrame, 0);
    const std::string bytes = ReadCommittedRecording(run);
    ASSERT_FALSE(bytes.empty()) << "no recording of " << run;
    ASSERT_EQ(bytes.size() % IO_RawFrameBytes, 0u);
    const int64_t records = static_cast<int64_t>(bytes.size() / IO_RawFrameBytes);
    EXPECT_EQ(records, roomFrame + keys.end);

    std::set<int32_t> held;
    size_t next = 0;
    int wrong = 0;
    for (int64_t record = 1; record <= records && wrong < 5; ++record) {
        // A key pressed before a frame shows in the record of the frame after it.
        for (; next < keys.changes.size() && keys.changes[next].frame + roomFrame + 2 <= record; ++next) {
            if (keys.changes[next].down) {
                held.insert(keys.changes[next].key);
            } else {
                held.erase(keys.changes[next].key);
            }
        }
        auto step = std::make_unique<IO_StepCopy>();
        IO_DecodeRawFrame(reinterpret_cast<const uint8_t*>(bytes.data()) + (record - 1) * IO_RawFrameBytes, *step);
        std::set<int32_t> down;
        for (int32_t k = 0; k < IO_KeyCount; ++k) {
            if (step->keys.down[k] != 0) down.insert(k);
        }
        bool button = false;
        for (uint8_t b : step->buttonDown) button = button || b != 0;
        if (down != held || button) {
            ++wrong;
            // A room change clears the keys the game sees, so a key the
            // script holds over one reads up in the records after it.
            const bool dropped = down.size() < held.size() && std::includes(held.begin(), held.end(),
                                                                             down.begin(), down.end());
            ADD_FAILURE() << "record " << record << ": " << down.size() << " keys down, the script holds "
                          << held.size() << (button ? "; a button is down" : "")
                          << (dropped ? "; if the room changed just before, the change cleared the held key:"
                                        " let it go before the change"
                                      : "");
        }
    }
}

std::string ReplayGame::CommittedRecording(const std::string& run)
{
    const std::string plain = CommittedRunFile(run, ".rec");
    if (std::filesystem::exists(plain)) return plain;
    const std::string inflated = Folder().File(run + ".rec");
    Folder().Write(run + ".rec", ReadCommittedRecording(run));
    Folder().Write(run + ".rec.seed", ReadText(CommittedRunFile(run, ".rec.seed")));
    return inflated;
}

void ReplayGame::ExpectCommittedRun(const std::string& run, const std::string& room, RunWatch watch, int playbacks)
{
    const std::vector<std::string> checksums = SplitLines(ReadText(CommittedRunFile(run, ".checksums")));
    const std::vector<std::string> trace = SplitLines(ReadText(CommittedRunFile(run, ".trace")));
    const std::string end = ReadText(CommittedRunFile(run, ".end"));
    ASSERT_FALSE(checksums.empty());
    ASSERT_FALSE(end.empty());
    watch_ = watch;
    played_ = Play(room, CommittedRecording(run), playbacks);
    const std::vector<RunResult>& runs = played_;
    ASSERT_EQ(runs.size(), static_cast<size_t>(playbacks));
    for (const RunResult& r : runs) ASSERT_EQ(r.failure, "") << Tail(r.output);
    // The runs against each other first: a run that differs from another is
    // not deterministic, whatever the committed files say.
    for (int i = 1; i < playbacks; ++i) {
        const std::string which = "playback " + std::to_string(i) + " against 0";
        EXPECT_EQ(FirstDrift(runs[0].checksums, runs[i], runs[0].trace), "") << which;
        EXPECT_EQ(runs[i].endState, runs[0].endState) << which;
        EXPECT_EQ(runs[i].save, runs[0].save) << which;
    }
    EXPECT_EQ(FirstDrift(checksums, runs[0], trace), "") << "against the committed run";
    EXPECT_EQ(runs[0].endState, end) << "against the committed run";
    // The save file against the committed one as JSON values: the order in
    // which a struct's members are written may change with the game's code
    // (the level records came out in another order after new code merged).
    const std::string save = CommittedRunFile(run, ".save");
    if (std::filesystem::exists(save)) {
        Folder().Write("played.save", runs[0].save);
        EXPECT_EQ(manager_test::RunModel("same_json.py", {Folder().File("played.save"), save}), "same\n")
            << "against the committed save file";
    }
}

int64_t ReplayGame::ExpectPadRunGivesCommittedRun(const std::string& run, const std::string& room, RunWatch watch,
                                                  int64_t padFrom)
{
    const std::vector<std::string> checksums = SplitLines(ReadText(CommittedRunFile(run, ".checksums")));
    const std::vector<std::string> trace = SplitLines(ReadText(CommittedRunFile(run, ".trace")));
    KeyScript keys;
    std::string error;
    EXPECT_TRUE(KeyScript_Parse(ReadText(CommittedRunFile(run, ".keys")), &keys, &error)) << error;
    if (checksums.empty() || !error.empty()) {
        ADD_FAILURE() << "no committed run " << run;
        return -1;
    }
    watch_ = watch;
    padFrom_ = padFrom;
    const RunResult result = Record(room, keys, Folder().File(run + "_pad.rec"));
    padFrom_ = -1;
    EXPECT_EQ(result.failure, "") << Tail(result.output);
    EXPECT_EQ(FirstDrift(checksums, result, trace), "") << "against the committed run";
    EXPECT_EQ(result.endState, ReadText(CommittedRunFile(run, ".end"))) << "against the committed run";
    return result.padFrame;
}

void ReplayGame::RecordCommittedRun(const std::string& run, const std::string& room, RunWatch watch)
{
    KeyScript keys;
    std::string error;
    ASSERT_TRUE(KeyScript_Parse(ReadText(CommittedRunFile(run, ".keys")), &keys, &error)) << error;
    watch_ = watch;
    const std::string recording = Folder().File(run + ".rec");
    const RunResult recorded = Record(room, keys, recording);
    ASSERT_EQ(recorded.failure, "") << Tail(recorded.output);
    const RunResult played = Play(room, recording, 1).at(0);
    ASSERT_EQ(played.failure, "") << Tail(played.output);
    ASSERT_EQ(FirstDrift(recorded.checksums, played, recorded.trace), "");
    ASSERT_EQ(played.endState, recorded.endState);
    const auto overwrite = std::filesystem::copy_options::overwrite_existing;
    if (compressed_) {
        const std::string bytes = ReadText(recording);
        gzFile out = gzopen(CommittedRunFile(run, ".rec.gz").c_str(), "wb9");
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size())), static_cast<int>(bytes.size()));
        ASSERT_EQ(gzclose(out), Z_OK);
        std::filesystem::remove(CommittedRunFile(run, ".rec"));
    } else {
        std::filesystem::copy_file(recording, CommittedRunFile(run, ".rec"), overwrite);
    }
    std::filesystem::copy_file(recording + ".seed", CommittedRunFile(run, ".rec.seed"), overwrite);
    WriteText(CommittedRunFile(run, ".checksums"), Joined(recorded.checksums));
    WriteText(CommittedRunFile(run, ".trace"), Joined(recorded.trace));
    WriteText(CommittedRunFile(run, ".end"), recorded.endState);
    ASSERT_EQ(played.save, recorded.save);
    if (recorded.save != "<missing>") WriteText(CommittedRunFile(run, ".save"), recorded.save);
    std::printf("recorded %zu frames; the player's states:\n%s", recorded.checksums.size(),
                StateSpans(recorded.trace).c_str());
}

namespace replay_run {

// The game of one run, in its child process: a fixture of its own, so its
// own folder.
class RunGame : public ReplayGame {
public:
    void TestBody() override {}
};

} // namespace replay_run

int ReplayGame::Spawn(const std::string& tag, const std::string& room, const KeyScript* keys,
                      const std::string& recording)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child != 0) return child;
    int code = 0;
    {
        RunGame game;
        game.watch_ = watch_;
        game.keepScreen_ = keepScreen_;
        game.shippedData_ = shippedData_;
        game.padFrom_ = padFrom_;
        game.also_ = also_;
        game.files_ = files_;
        game.steam_ = steam_;
        game.startSave_ = startSave_;
        code = game.RunHere(Folder().Path(), tag, room, keys, recording);
    }
    std::fflush(nullptr);
    _exit(code);
}

RunResult ReplayGame::Collect(int child, const std::string& tag) const
{
    RunResult result;
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        result.failure = "the run's process could not be started";
        return result;
    }
    result.output = ReadText(Folder().File(tag + "_output.txt"));
    result.trace = SplitLines(ReadText(Folder().File(tag + "_trace.txt")));
    result.checksums = SplitLines(ReadText(Folder().File(tag + "_checksums.txt")));
    result.endState = ReadText(Folder().File(tag + "_end.txt"));
    result.save = ReadText(Folder().File(tag + "_save.txt"));
    result.failure = ReadText(Folder().File(tag + "_failure.txt"));
    result.screen = ReadText(Folder().File(tag + "_screen.rgba"));
    std::istringstream(ReadText(Folder().File(tag + "_screen_size.txt"))) >> result.screenW >> result.screenH;
    std::istringstream(ReadText(Folder().File(tag + "_pad.txt"))) >> result.padFrame;
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && result.failure.empty())) {
        result.failure = "the run's process ended with status " + std::to_string(status);
    }
    // A game that stops inside a frame (its handler of an uncaught error
    // shuts the runner down) can end the process with status 0 before the
    // run writes its end state: that is a failed run, not an empty one.
    if (result.failure.empty() && result.endState.empty()) {
        result.failure = "the run stopped before its end (the game ended inside a frame)";
    }
    return result;
}

int ReplayGame::RunHere(const std::string& outputs, const std::string& tag, const std::string& room,
                        const KeyScript* keys, const std::string& recording)
{
    const std::string logs = outputs + "/" + tag;
    if (std::freopen((logs + "_output.txt").c_str(), "w", stdout) == nullptr) return 3;
    dup2(fileno(stdout), fileno(stderr));
    auto fail = [&](const std::string& why) {
        std::ofstream(logs + "_failure.txt") << why;
        return 1;
    };
    // What alters a run from outside, besides the save area (this fixture's
    // folder, new): the language the system reports, the Steam stand-in's
    // test answers (only those the run asks for).
    setenv("LANG", "C", 1);
    // LH_FRAME_CHECKSUMS=<log> given to the test: each run writes the
    // game's own frame checksums to <log>.<tag>, as the game executable
    // writes them to <log>, so that a playback here can be held line by
    // line against one in a window or headless.
    const char* frameLog = std::getenv(FrameChecksum_EnvironmentVariable);
    const std::string frameLogOfRun = frameLog != nullptr && *frameLog != '\0' ? frameLog + ("." + tag) : "";
    for (const char* name : {"LC_ALL", "LC_MESSAGES", SteamTestModeVariable, FrameChecksum_EnvironmentVariable}) {
        unsetenv(name);
    }
    if (!steam_.empty()) setenv(SteamTestModeVariable, steam_.c_str(), 1);
    Folder().Write("localization.csv", config_test::ReadFile(LH_GAME_LOCALISATION));
    std::filesystem::copy_file(LH_STEAM_STANDIN, Folder().File("lanternhop_steam.so"));
    for (const auto& [name, text] : files_) Folder().Write(name, text);
    if (!startSave_.empty()) WriteSave(startSave_);
    UseDataFile(shippedData_ ? LH_GAME_DATA : LH_REPLAY_DATA);
    // The sound a player's headless game makes: the audio library on, its
    // output SDL's dummy driver.
    EnableDummyAudio();
    // The checksums follow the game's state alone, and nothing is
    // rasterized once the game manager has baked its fonts (in its Create,
    // read back from surfaces): a run that reads pixels of what was left out
    // fails, named below, rather than sum what was never drawn. A run that
    // keeps its last frame has that frame's draws made, and only those: no
    // pixel of the frames before is read.
    bool skipping = false;

    const bool playing = keys == nullptr;
    int64_t frames = -1;
    if (playing) {
        std::error_code error;
        const uintmax_t bytes = std::filesystem::file_size(recording, error);
        if (error || bytes == 0 || bytes % IO_RawFrameBytes != 0) return fail("no whole recording at " + recording);
        frames = static_cast<int64_t>(bytes / IO_RawFrameBytes);
    }
    const bool pad = !playing && padFrom_ >= 0;
    // A headless game's hidden window never has the focus, without which
    // SDL drops a device's input as meant for another program.
    if (pad) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (!Start({playing ? "-playback" : "-record", recording})) return fail("the game did not start");
    if (!frameLogOfRun.empty()) {
        setenv(FrameChecksum_EnvironmentVariable, frameLogOfRun.c_str(), 1);
        FrameChecksum_Open();
    }
    std::unique_ptr<VirtualController> controller;
    if (pad) {
        controller = std::make_unique<VirtualController>();
        if (!controller->Attached()) return fail(std::string("no virtual controller: ") + SDL_GetError());
    }
    int64_t padFrame = -1;
    std::vector<KeyChange> padChanges; // made on the controller in the next frame

    std::ofstream trace(logs + "_trace.txt"), sums(logs + "_checksums.txt");
    int64_t frame = 0, roomFrame = -1;
    size_t next = 0;
    for (;;) {
        if (playing && frame >= frames) break;
        if (!playing && roomFrame < 0 && frame >= kMaxBootFrames) {
            return fail("the run never reached the room " + room);
        }
        if (!playing && roomFrame >= 0) {
            const int64_t at = frame - roomFrame;
            if (at >= keys->end) break;
            // A key pressed before a frame reaches the game through the
            // message pump at that frame's end, so the game sees it a frame
            // later; a controller's button is read in the frame it is set
            // before. The button follows its key a frame later, so that the
            // game sees both in the same frame.
            for (const KeyChange& change : padChanges) {
                if (change.frame + 1 == at && !controller->Set(change.key, change.down)) {
                    return fail("no controller button for key " + std::to_string(change.key));
                }
            }
            std::erase_if(padChanges, [&](const KeyChange& change) { return change.frame + 1 <= at; });
            for (; next < keys->changes.size() && keys->changes[next].frame == at; ++next) {
                if (controller != nullptr && at >= padFrom_) {
                    padChanges.push_back(keys->changes[next]);
                } else if (keys->changes[next].down) {
                    PressKey(keys->changes[next].key);
                } else {
                    ReleaseKey(keys->changes[next].key);
                }
            }
        }
        const bool last = playing ? frame + 1 == frames : roomFrame >= 0 && frame - roomFrame + 1 == keys->end;
        if (keepScreen_ && last) KeepRasterizing();
        if (!RunFrames(1)) return fail("the game ended at frame " + std::to_string(frame + 1));
        ++frame;
        if (!skipping && Manager() != nullptr) {
            SkipSurfaceRasterizing();
            skipping = true;
        }
        if (roomFrame < 0 && CurrentRoomName() == room) roomFrame = frame;
        JumpFromTitle(room);
        if (watch_ == RunWatch::Cannon) CountShots();
        if (CInstance* manager = Manager(); controller != nullptr && padFrame < 0 && manager != nullptr) {
            RunOn(manager, [&] {
                if (game::InputPlayerGetDevice(0) >= 0) padFrame = frame;
            });
        }
        const std::string line = StateLine();
        char hash[16];
        std::snprintf(hash, sizeof hash, "%08x", Hash_Murmur3(line.data(), line.size(), 0));
        trace << frame << ' ' << line << '\n';
        sums << frame << ' ' << hash << '\n';
    }
    trace.close();
    sums.close();
    if (SkippedReads() != 0) {
        return fail("the run read the pixels of " + std::to_string(SkippedReads()) +
                    " draws it left out: it must keep its draws (KeepLastFrame)");
    }
    if (controller != nullptr) std::ofstream(logs + "_pad.txt") << padFrame;
    std::ofstream(logs + "_end.txt") << "room " << CurrentRoomName() << "\nframes " << frame << "\nroom_frame "
                                     << roomFrame << "\n"
                                     << EndState();
    std::ofstream(logs + "_save.txt", std::ios::binary) << ReadSave();
    if (keepScreen_) {
        std::string error = RunOn(Manager(), [&] {
            const Value surface = application_surface;
            std::ofstream(logs + "_screen.rgba", std::ios::binary) << game_test::SurfaceBytes(surface);
            std::ofstream(logs + "_screen_size.txt")
                << surface_get_width(surface).Int() << ' ' << surface_get_height(surface).Int();
        });
        if (!error.empty()) return fail("the last frame could not be read: " + error);
    }
    FrameChecksum_Close();
    Stop();
    return 0;
}

void ReplayGame::JumpFromTitle(const std::string& room)
{
    // The title room's manager runs its start-up, then enters the title
    // room again (its start-up redirect); the developer jump set in between
    // takes that room start on to the run's room, as the game's own path
    // from the title to a room.
    if (jumped_ || room == "rm_title" || CurrentRoomName() != "rm_title") return;
    CInstance* manager = Manager();
    if (manager == nullptr) return;
    RunOn(manager, [&] {
        if (Value(boot_goto) != Value(-1) || Value(devroom_goto) != Value(-1)) return;
        devroom_goto = asset_get_index(Value::String(room));
        jumped_ = true;
    });
}

std::string ReplayGame::Shown(CInstance* instance, const char* name) const
{
    RValue value = Variable(instance, name);
    std::string text = ShownValue(value);
    value.Free();
    return text;
}

std::string ReplayGame::StateName(CInstance* player) const
{
    StackTraceFrameGuard frame("qvl_Object_replay_test_0", 1);
    kit::ScopeGuard scope(player, player, &frame.frame, nullptr);
    const Value state = Value::Adopt(Variable(player, "state"));
    // An instance that has no state yet shows what it holds.
    if (state.IsUndefined()) return "undefined";
    return script_get_name(state).Text();
}

std::string ReplayGame::StateOf(CInstance* instance, std::span<const char* const> held) const
{
    StackTraceFrameGuard frame("qvl_Object_replay_test_0", 1);
    kit::ScopeGuard scope(instance, instance, &frame.frame, nullptr);
    const Value state = Value::Adopt(Variable(instance, "state"));
    if (state.IsUndefined()) return "undefined";
    if (is_method(state).Truth()) {
        for (const char* name : held) {
            const Value own = Value::Adopt(Variable(instance, name));
            if (!own.IsUndefined() && own == state) return name;
        }
    }
    return script_get_name(state).Text();
}

std::string ReplayGame::StateLine() const
{
    if (also_) return WatchedLine() + " | " + also_(" ");
    return WatchedLine();
}

std::string ReplayGame::WatchedLine() const
{
    std::string line = "no player";
    if (CInstance* player = InstanceOf("obj_tumbo")) {
        line = "x " + ShownReal(player->i_x) + " y " + ShownReal(player->i_y) + " hspd " + Shown(player, "hspd") +
               " vspd " + Shown(player, "vspd") + " state " + StateName(player);
    }
    CInstance* manager = Manager();
    if (manager == nullptr) return line + " | no manager";
    line += " | cam " + Shown(manager, "cam_x") + " " + Shown(manager, "cam_y");
    if (watch_ == RunWatch::Player) return line;
    if (watch_ == RunWatch::Cannon) return line + " | " + CannonState(" ");
    // A run that goes from room to room by itself shows where it is.
    if (watch_ != RunWatch::Level) line = CurrentRoomName() + " | " + line;
    if (watch_ == RunWatch::Select) return line + " | " + SelectState(" ");
    line += " | " + LevelState(" ");
    if (watch_ == RunWatch::Level) return line;
    line += " | " + HudState(" ");
    return watch_ == RunWatch::Menu ? line + " | " + MenuState(" ") : line;
}

std::string ReplayGame::LevelState(const char* between) const
{
    std::string text;
    if (CInstance* manager = Manager()) {
        StackTraceFrameGuard frame("qvl_Object_replay_test_0", 1);
        kit::ScopeGuard scope(manager, manager, &frame.frame, nullptr);
        const Value level = data;
        if (level.IsStruct()) {
            text += "onions " + ShownValue(Value(level[onions]).v) + between + "collected " +
                    ShownSum(level[onions_collected]) + between + "spawned " + ShownSum(level[onions_spawned]) +
                    between + "cashout " + ShownSum(level[onions_cashout]) + between + "total " +
                    ShownSum(level[total_onions]);
        } else {
            text += "no level data";
        }
    }
    const std::vector<CInstance*> crabs = Instances("obj_crab");
    text += std::string(between) + "crabs " + std::to_string(crabs.size());
    for (CInstance* crab : crabs) {
        text += std::string(between) + "crab " + ShownReal(crab->i_x) + " " + ShownReal(crab->i_y) + " " +
                StateName(crab) + " " + Shown(crab, "death_state");
    }
    return text;
}

std::string ReplayGame::EndState() const
{
    if (also_) return WatchedEnd() + also_("\n") + "\n";
    return WatchedEnd();
}

std::string ReplayGame::WatchedEnd() const
{
    std::string text;
    if (CInstance* player = InstanceOf("obj_tumbo")) {
        text += "x " + ShownReal(player->i_x) + "\ny " + ShownReal(player->i_y) + "\n";
        for (const char* name : {"hspd", "vspd", "death_state", "level_started"}) {
            text += std::string(name) + " " + Shown(player, name) + "\n";
        }
        text += "state " + StateName(player) + "\n";
    } else {
        text += "player none\n";
    }
    if (CInstance* manager = Manager()) {
        for (const char* name : {"cam_x", "cam_y", "player_lives"}) {
            text += std::string(name) + " " + Shown(manager, name) + "\n";
        }
    }
    if (watch_ == RunWatch::Player) return text;
    if (watch_ == RunWatch::Cannon) return text + CannonState("\n") + "\n" + CannonShots("\n") + "\n";
    if (watch_ == RunWatch::Select) return text + SelectState("\n") + "\n";
    text += LevelState("\n") + "\n";
    if (watch_ == RunWatch::Level) return text;
    text += HudState("\n") + "\n";
    return watch_ == RunWatch::Menu ? text + MenuState("\n") + "\n" : text;
}

std::string ReplayGame::HudState(const char* between) const
{
    CInstance* manager = Manager();
    if (manager == nullptr) return "hud none";
    std::string shown;
    StackTraceFrameGuard frame("qvl_Object_replay_test_0", 1);
    kit::ScopeGuard scope(manager, manager, &frame.frame, nullptr);
    // A member of an instance or a struct, undefined when it has none (the
    // HUD of a room without one, an element not made yet): the tree's
    // widgets are instances, its docks and slots structs keyed by name.
    const auto member = [](const Value& owner, const Var& name) {
        if (owner.IsStructNotInstance()) return field(owner, name.name());
        if (owner.IsUndefined() || !variable_instance_exists(owner, Value::String(name.name())).Truth()) return Value();
        return Value(owner[name]);
    };
    const auto read = [&] {
        // Before its first room start with a HUD the manager has no tree.
        const Value root = member(Value(self_id), root_ui);
        for (const HudSlot& slot : kHudSlots) {
            if (!shown.empty()) shown += between;
            shown += std::string("hud ") + slot.name + " ";
            const Value dock = *slot.dock == '\0' ? root : field(member(root, docks), slot.dock);
            const Value holder = field(member(dock, slots), slot.name);
            // The element's own text function, as its holder calls it each Step.
            const Value built = member(holder, text);
            shown += is_method(built).Truth() ? built().Text() : "none";
        }
    };
    kit::try_catch(read, [&](const Value& e) { shown += " error " + manager_test::ManagerGame::ErrorText(e); });
    return shown;
}

std::string ReplayGame::SelectState(const char* between) const
{
    std::string text;
    if (CInstance* manager = Manager()) {
        StackTraceFrameGuard frame("qvl_Object_replay_test_0", 1);
        kit::ScopeGuard scope(manager, manager, &frame.frame, nullptr);
        const Value save = static_get(game::SaveFile);
        text += "cursor " + ShownValue(Value(save[world_id]).v) + " " + ShownValue(Value(save[level_id]).v);
    }
    CInstance* tv = InstanceOf("obj_tv");
    if (tv == nullptr) return text + between + "tv none";
    StackTraceFrameGuard frame("qvl_Object_replay_test_0", 1);
    kit::ScopeGuard scope(tv, tv, &frame.frame, nullptr);
    // The state is one of the television's own methods, shown by its name.
    const Value now = tv_state;
    std::string shown = "other";
    if (now == Value(tv_main_update)) shown = "main_update";
    if (now == Value(tv_swap_left)) shown = "swap_left";
    if (now == Value(tv_swap_right)) shown = "swap_right";
    const Value address = level_address;
    return text + between + "direction " + ShownReal(Value(direction).Real()) + between + "state " + shown +
           between + "level_address " + (address.IsString() ? std::string(address.Text()) : ShownValue(address.v)) + between + "entering " +
           ShownValue(Value(entering).v);
}

std::string ReplayGame::MenuState(const char* between) const
{
    CInstance* manager = Manager();
    if (manager == nullptr) return "menu none";
    std::string shown;
    StackTraceFrameGuard frame("qvl_Object_replay_test_0", 1);
    kit::ScopeGuard scope(manager, manager, &frame.frame, nullptr);
    const auto read = [&] {
        const Value stack = __settings_menu_stack;
        shown = "menu pages";
        // Each page by its sequence's index (an asset reference's low half).
        for (int64_t i = 0; i < stack.ArrayLength(); ++i) {
            const Value page_asset = stack[Value(i)][menu];
            shown += page_asset.Kind() == KIND_REF ? " seq " + std::to_string(page_asset.v.v64 & 0xffffffff)
                                                   : " " + ShownValue(page_asset.v);
        }
        // The shown page's state, once its create event has made it.
        const Value inst = pause_menu_seq_inst;
        const Value page = is_real(inst).Truth() && Value(inst).Real() >= 0 ? layer_sequence_get_instance(inst) : Value();
        for (const Var* v : {&selected_id, &lockout_time, &element_has_focus}) {
            shown += std::string(between) + v->name() + " ";
            shown += page.IsStruct() && variable_struct_exists(page, Value::String(v->name())).Truth()
                         ? ShownValue(Value(page[*v]).v)
                         : "none";
        }
    };
    kit::try_catch(read, [&](const Value& e) { shown += " error " + manager_test::ManagerGame::ErrorText(e); });
    return shown;
}

} // namespace replay_test
