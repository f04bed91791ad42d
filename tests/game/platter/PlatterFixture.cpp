/*
 * Sets up a game that carries the library's scripts and generated tones, and runs its sound under
 * the test's control. The constructor puts the scripts into Project(), the Add calls append sounds
 * there, and StartPlatter then starts the game and ends the output thread. From then on audio
 * moves only through Mix, which Frames calls after each game step and which also advances ClockNs.
 * Expected values come from a Python model whose output is read once and looked up by the first
 * word of a line.
 */
#include "tests/game/platter/PlatterFixture.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "engine/ZQAL/src/AudioNoise.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "engine/ZQAL/src/ZQOpenAL/ALcontext.h"
#include "engine/ZQAL/src/ZQOpenAL/Clock.h"
#include "engine/ZQAL/src/ZQOpenAL/Mixer.h"
#include "tests/support/ZqalLibrary.h"
#include "tools/gamecode/CodeManifest.h"

namespace platter_test {

namespace {

constexpr int32_t kToneRate = 8000;

// The library's clock while a test drives the mixer: it moves only with the
// mixing.
int64_t ClockNs = 1000000000;
int64_t TestClock()
{
    return ClockNs;
}

// A mono square wave: 8 samples at 3000, then 8 at -3000, so 8000 / 16 gives 500 Hz. A length of
// 0.1 seconds makes 800 frames.
std::vector<uint8_t> Tone(double seconds)
{
    const auto frames = static_cast<size_t>(std::lround(seconds * kToneRate));
    std::vector<int16_t> samples(frames);
    for (size_t i = 0; i < frames; ++i) samples[i] = static_cast<int16_t>(i % 16 < 8 ? 3000 : -3000);
    return Zqal_WavImage(samples, 1, kToneRate);
}

} // namespace

std::string Text(const kit::Value& value)
{
    return calls::string(value).Text();
}

// The model runs on the first call only, and later calls in the process share its lines. If the
// pipe can't be opened the empty list is kept too, so every lookup in ModelValues then fails.
const std::vector<std::string>& ModelLines()
{
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        const std::string command = LH_DEBIAN_PYTHON3 " " LH_PLATTER_MODEL;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return out;
        std::string text;
        char chunk[4096];
        // A chunk can end in the middle of a line, so the whole output is gathered before it is
        // split.
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, n);
        EXPECT_EQ(pclose(pipe), 0) << "the model failed";
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }();
    return lines;
}

std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::vector<std::string> ModelValues(const std::string& name)
{
    for (const std::string& line : ModelLines()) {
        // The added space makes the name match as a whole word: "gain" finds "gain 1 2" and
        // returns "1" and "2", but passes over "gain_db 3". The first matching line wins.
        if (line.rfind(name + " ", 0) == 0) return Words(line.substr(name.size() + 1));
    }
    ADD_FAILURE() << "the model has no line " << name;
    return {};
}

// For lines that hold only numbers: strtod turns a word it can't read into 0 without failing the
// test.
std::vector<double> ModelNumbers(const std::string& name)
{
    std::vector<double> numbers;
    for (const std::string& word : ModelValues(name)) numbers.push_back(std::strtod(word.c_str(), nullptr));
    return numbers;
}

PlatterTest::PlatterTest()
{
    // The library's units, as the game data lists them: each script file's
    // body in order for the global initialisation, and every function a
    // script of its own name.
    const std::string file = LH_PROJECT_ROOT "/content/code/20_platter.units";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    CodeManifest manifest;
    std::string error;
    if (!CodeManifest_Parse(text.str(), file, &manifest, &error)) {
        ADD_FAILURE() << error;
        return;
    }
    // The lists are created only where absent, so entries already in the project stay and the
    // units are appended after them.
    if (!Project().scripts) Project().scripts = std::vector<ScriptChunkScript>{};
    if (!Project().globalInit) Project().globalInit = std::vector<int32_t>{};
    for (const CodeUnit& unit : manifest.units) {
        const int32_t index = game_test::UnitIndex(unit.name);
        if (index < 0) continue;
        // A global unit is entered twice: as a script under its owner's name, and in globalInit,
        // whose order follows the manifest.
        if (unit.kind == UnitKind::Global) {
            Project().scripts->push_back(ScriptChunk_Script(unit.owner, static_cast<uint32_t>(index)));
            Project().globalInit->push_back(index);
        } else {
            Project().scripts->push_back(
                ScriptChunk_Script(unit.name, static_cast<uint32_t>(index), unit.kind == UnitKind::Constructor));
        }
    }
}

// The clock source outlives the fixture unless it is cleared, and ClockNs would stand still for
// whatever ran next. The game is stopped first, while its clock is still in place.
PlatterTest::~PlatterTest()
{
    Stop();
    Clock_SetSource(nullptr);
    Audio_ResetForTest();
}

void PlatterTest::AddSounds(const std::vector<FixtureSound>& sounds)
{
    if (!Project().audioGroups) Project().audioGroups = std::vector<AudioGroupChunkGroup>{{true, "audiogroup_default", ""}};
    if (!Project().sounds) Project().sounds = std::vector<SoundChunkSound>{};
    if (!Project().audioData) Project().audioData = std::vector<AudioDataEntry>{};
    for (const FixtureSound& sound : sounds) {
        // Taken before the push, so it is the index the sound's own tone is about to get.
        const auto data = static_cast<int32_t>(Project().audioData->size());
        Project().audioData->push_back(Tone(sound.seconds));
        Project().sounds->push_back(
            {true, sound.name, 101, "", 1.0f, 0, data, static_cast<float>(sound.seconds)});
    }
}

void PlatterTest::AddNumberedSounds(int count, double seconds)
{
    std::vector<FixtureSound> sounds;
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "snd_%03d", i);
        sounds.push_back({name, seconds});
    }
    AddSounds(sounds);
}

// Sounds 0 to 152, so that in a project without earlier sounds the number in a name is also the
// sound's index. Numbers 28, 29 and 40 last 0.5, 0.3 and 0.1 seconds, the others 2.
void PlatterTest::AddGameSounds()
{
    std::vector<FixtureSound> sounds;
    for (int i = 0; i <= 152; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "snd_%03d", i);
        sounds.push_back({name, i == 40 ? 0.1 : i == 28 ? 0.5 : i == 29 ? 0.3 : 2.0});
    }
    AddSounds(sounds);
}

kit::Value PlatterTest::Pattern(const char* name)
{
    return calls::variable_struct_get(System()[names::patternDict], kit::Value::String(name));
}

// The sound's number itself serves as the hash, so no name is looked up.
kit::Value PlatterTest::SoundPattern(int sound)
{
    return calls::struct_get_from_hash(System()[names::soundDict], sound);
}

kit::Value PlatterTest::Mix(const char* name)
{
    return calls::variable_struct_get(System()[names::mixDict], kit::Value::String(name));
}

kit::Value PlatterTest::Ducker(const char* name)
{
    return calls::variable_struct_get(System()[names::duckerDict], kit::Value::String(name));
}

kit::Value PlatterTest::VoiceOf(const kit::Value& reference)
{
    return calls::ds_map_find_value(System()[names::voiceToStructMap], reference);
}

kit::Value PlatterTest::PlayOf(const kit::Value& pattern, const kit::Value& loop, const kit::Value& gain,
                               const kit::Value& pitch)
{
    return pattern[names::Play](kit::undefined, loop, gain, pitch, kit::undefined, kit::undefined);
}

// Compares object pointers, so a different struct with equal contents doesn't count. The voice
// must hold an object.
bool PlatterTest::Updating(const kit::Value& voice)
{
    const kit::Value list = System()[names::voiceUpdateArray];
    for (int i = 0; i < calls::array_length(list).Int(); ++i) {
        if (list[i].get().v.pObj == voice.v.pObj) return true;
    }
    return false;
}

void PlatterTest::SetRandomStates(int64_t irandom, int64_t random)
{
    // A function's statics come into being on its first call, so each is called once before its
    // state is written. Setting the state first would find no struct to write to, and a later
    // first call would initialise it anew.
    game::__PlatterIRandom(0);
    game::__PlatterRandom(1);
    kit::Value::Object(GetStaticStruct(game::__PlatterIRandom.id()))[names::state_] = kit::integer(irandom);
    kit::Value::Object(GetStaticStruct(game::__PlatterRandom.id()))[names::state_] = kit::integer(random);
}

bool PlatterTest::StartPlatter()
{
    // Set before the audio starts, since SDL reads the driver's name when it opens; the dummy
    // driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio_ResetForTest();
    DeviceChange_ResetForTest();
    AudioNoise_ResetVoiceIds();
    Mixer_ResetClock();
    ClockNs = 1000000000;
    Clock_SetSource(&TestClock);
    EnableAudio();
    if (!Start()) return false;
    ALCcontext* context = zqalcGetCurrentContext();
    if (context == nullptr || context->device == nullptr) {
        ADD_FAILURE() << "the game's audio did not start";
        return false;
    }
    // From here the test mixes: the output's thread ends.
    context->device->StopPlayback();
    rate_ = context->device->sampleRate;
    return true;
}

// Mixes a block and throws the samples away; what counts is the progress of the sources. At a rate
// of 44100, 1/60 second is 735 frames. Without a context or device it does nothing.
void PlatterTest::Mix(double seconds)
{
    ALCcontext* context = zqalcGetCurrentContext();
    if (context == nullptr || context->device == nullptr) return;
    ALCdevice_struct* device = context->device;
    const auto frames = static_cast<int32_t>(std::lround(seconds * rate_));
    std::vector<float> out(static_cast<size_t>(frames) * 8);
    Mixer_MixBlock(device, out.data(), frames, true);
    Mixer_UpdateSources(device, frames);
    // Advances by the rounded frame count rather than by the seconds asked for, so that the clock
    // and the mixed audio don't drift apart over many calls.
    ClockNs += static_cast<int64_t>(std::llround(frames / rate_ * 1e9));
}

// Each step runs before its block is mixed, so a sound started in a step can be heard in the same
// frame. A failed step ends only this method, and the calling test goes on unless it checks.
void PlatterTest::Frames(int n)
{
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(RunFrames(1));
        Mix(1.0 / 60.0);
    }
}

// Runs the body with the global object as both self and other. Returns the message of a script
// error, or an empty string when the body finishes; other exception types pass through.
std::string PlatterTest::Run(const std::function<void()>& body)
{
    // Declared before the scope, which points into it, so it is also destroyed after it.
    StackTraceFrameGuard frame("qvl_Object_platter_test_0", 1);
    CInstance* global = Object_AsInstance(GlobalObject);
    kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
    try {
        body();
    } catch (const ZQQVLException& e) {
        return e.Message();
    }
    return "";
}

} // namespace platter_test
