/*
 * Builds a small game from data a test describes, runs it headless inside the test process and
 * lets the test drive input and read the game's state. Objects, instances, scripts and room code
 * are gathered in project_; Start writes them out as data.win, or copies a ready data file, brings
 * the runner up and enters the first room, and RunFrames then ticks it. The runner's state is
 * global to the process, so one game exists at a time: Stop ends it, or KeepGame parks it for
 * another fixture to pick up with TakeKeptGame. Scene drawing is normally skipped for speed, and a
 * count of reads from skipped draws fails a test that needed the pixels.
 */
#include "tests/game/support/GameFixture.h"

#include <json-c/json.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <unordered_map>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/IO/IO_KeyInjection.h"
#include "engine/Files/IO/IO_MouseInjection.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Room/Room_Names.h"
#include "engine/Files/Run/CommandLine.h"
#include "engine/Files/Run/GameClock.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Runner/Runner_Main.h"
#include "engine/Files/Runner/StartUp.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Sound/Audio_Frame.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "engine/Files/Window/Window_Mouse.h"
#include "host/gfx/GfxDevice.h"

namespace game_test {

namespace {

constexpr double kGameSpeed = 60.0;

// The answer for a variable that can't be found; AsNumber turns it into NaN.
RValue Undefined()
{
    RValue v{};
    v.kind = KIND_UNDEFINED;
    return v;
}

// Kinds that hold no number give NaN, which equals nothing, itself included, so an equality check
// on a missing or non-numeric variable fails instead of matching a stray 0. A 64-bit integer
// beyond 2^53 may be rounded by the conversion.
double AsNumber(const RValue& value)
{
    switch (value.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return value.val;
    case KIND_INT32:
        return static_cast<double>(value.v32);
    case KIND_INT64:
        return static_cast<double>(value.v64);
    default:
        return std::numeric_limits<double>::quiet_NaN();
    }
}

// Whether an object is the given one or one of its descendants.
bool IsOrDescendsFrom(int32_t object, int32_t ancestor)
{
    // A negative parent ends the walk, and the depth limit ends it should the parents form a loop.
    // With object 5 whose parent is 3, asking about ancestor 3 compares 5, steps to 3 and answers
    // true.
    for (int depth = 0; object >= 0 && depth < 256; ++depth) {
        if (object == ancestor) return true;
        const CObject* record = Object_Find(object);
        if (record == nullptr) return false;
        object = record->m_ParentIndex;
    }
    return false;
}

} // namespace

// Gives a unit's position in the compiled function table, the number the game data uses to refer
// to code. An unknown name fails the test and gives -1, yet the caller goes on.
int32_t UnitIndex(const std::string& name)
{
    // While a game runs, its own descriptor: filling a new one would set
    // every reference of the game's code back to unbound.
    CompiledGameInfo filled{};
    const CompiledGameInfo* info = CompiledGame_Get();
    // The names of a table are its own: they are indexed once for the table
    // (a fixture asks for dozens of units a test, and filling a descriptor
    // each time, which resets every reference of the game's code, was a
    // quarter of a short test's time).
    static const CompiledFunction* indexed = nullptr;
    static int32_t indexedCount = -1;
    static std::unordered_map<std::string, int32_t> indices;
    // A descriptor is filled here just once at most: after that, a call made while no game runs
    // leaves info null and answers from the index already built.
    if (info == nullptr && indexed == nullptr) {
        CompiledGameInfo_Init(&filled);
        info = &filled;
    }
    // The index is rebuilt when the table's address or length differs from the one indexed, and
    // the old entries are cleared first so that positions of two tables don't mix.
    if (info != nullptr && (info->compiledFunctions != indexed || info->compiledFunctionCount != indexedCount)) {
        indices.clear();
        for (int32_t i = 0; i < info->compiledFunctionCount; ++i) {
            const char* record = info->compiledFunctions[i].name;
            // Unnamed entries are left out but still count as positions: names a, null, b give a 0
            // and b 2. If a name occurs twice, emplace keeps the first position.
            if (record != nullptr) indices.emplace(record, i);
        }
        // Kept for comparison only and not read through later, so it doesn't matter that the
        // descriptor it came from may be a local of this call.
        indexed = info->compiledFunctions;
        indexedCount = info->compiledFunctionCount;
    }
    const auto found = indices.find(name);
    if (found != indices.end()) return found->second;
    ADD_FAILURE() << "the compiled table has no unit " << name;
    return -1;
}

GameFixture::GameFixture()
{
    project_.general.gameName = "lh_game_test";
    project_.general.displayName = "Game Test";
    project_.general.fps = kGameSpeed;
    project_.general.roomOrder = {0};
    // The list must exist, even empty, because AddObject pushes to it without checking. The script
    // lists are instead made by AddScript when first needed.
    project_.objects = std::vector<ObjectChunkObject>{};
    RoomChunkRoom room;
    room.name = kRoomName;
    RoomChunkLayer layer;
    layer.name = kLayerName;
    layer.id = 1;
    room.layers = {layer};
    project_.rooms = std::vector<RoomChunkRoom>{room};
    // A game a suite shares is running already: this test starts skipping.
    if (GR_D3D_Device != nullptr) {
        GR_Surface_SkipSceneRasterizing(true);
        // The device's count runs on from earlier tests, so its present value becomes the baseline
        // and this test answers only for reads that come later.
        skippedReads_ = GR_D3D_Device->Stats().readsOfSkippedDraws;
    }
}

GameFixture::~GameFixture()
{
    // Checked here as well as in Stop, because Stop returns early when the game was handed on with
    // KeepGame or never started.
    ExpectNoSkippedReads();
    Stop();
}

void GameFixture::KeepRasterizing()
{
    // The flag is remembered so that a later Start or TakeKeptGame honours it; with a device
    // already there, the change also applies at once.
    rasterize_ = true;
    if (GR_D3D_Device != nullptr) GR_Surface_SkipSceneRasterizing(false);
}

void GameFixture::SkipSurfaceRasterizing()
{
    // Has an effect only after the game has started, since Start switches surface skipping off,
    // and gives way to an earlier KeepRasterizing.
    if (running_ && GR_D3D_Device != nullptr && !rasterize_) GR_Surface_SkipSurfaceRasterizing(true);
}

uint64_t GameFixture::SkippedReads() const
{
    // Counts from startSkippedReads_, which the checks don't move. If the count was 10 at the
    // start and is 13 now, this gives 3 even after ExpectNoSkippedReads has set its own baseline
    // to 13.
    return GR_D3D_Device != nullptr ? GR_D3D_Device->Stats().readsOfSkippedDraws - startSkippedReads_ : 0;
}

void GameFixture::ExpectNoSkippedReads()
{
    if (GR_D3D_Device == nullptr) return;
    const uint64_t reads = GR_D3D_Device->Stats().readsOfSkippedDraws;
    EXPECT_EQ(reads, skippedReads_) << "the test read pixels of draws that were not rasterized: it must call "
                                       "KeepRasterizing()";
    // Moving the baseline makes each batch of reads fail the test once, though Stop and the
    // destructor both check.
    skippedReads_ = reads;
}

// ---- the data ------------------------------------------------------------------------------

int32_t GameFixture::ObjectIndex(const std::string& name) const
{
    // The position in objectNames_ is the object's index in the data, because AddObject appends to
    // both lists together. After TakeKeptGame the names are those of the kept game.
    for (size_t i = 0; i < objectNames_.size(); ++i) {
        if (objectNames_[i] == name) return static_cast<int32_t>(i);
    }
    ADD_FAILURE() << "no object " << name << " was added";
    return -1;
}

int32_t GameFixture::AddObject(const std::string& name, const std::vector<EventCode>& events, const std::string& parent,
                               bool persistent)
{
    ObjectChunkObject object;
    object.name = name;
    // The parent must have been added earlier, or ObjectIndex fails the test and gives -1, the
    // same value as for no parent. Objects added after Start don't reach the running game, whose
    // data is already written.
    object.parent = parent.empty() ? -1 : ObjectIndex(parent);
    object.persistent = persistent;
    for (const EventCode& event : events) {
        // An event given without a unit is still listed, with -1 as its code.
        object.events.push_back({event.kind, event.subkind, event.unit.empty() ? -1 : UnitIndex(event.unit)});
    }
    project_.objects->push_back(object);
    objectNames_.push_back(name);
    return static_cast<int32_t>(objectNames_.size() - 1);
}

int32_t GameFixture::Place(const std::string& object, int32_t x, int32_t y, int32_t id, const std::string& preCreateUnit,
                           const std::string& createUnit)
{
    RoomChunkInstance placed;
    placed.objectIndex = ObjectIndex(object);
    placed.x = x;
    placed.y = y;
    // A negative id asks for the next free one. With nextId_ at 10, an explicit 15 is used as
    // given and the next automatic id is 16, while an explicit 4 leaves the counter at 10.
    // Explicit ids aren't compared with earlier ones, so keeping them distinct is up to the
    // caller.
    placed.id = id >= 0 ? id : nextId_;
    if (placed.id >= nextId_) nextId_ = placed.id + 1;
    placed.preCreationCode = preCreateUnit.empty() ? -1 : UnitIndex(preCreateUnit);
    placed.creationCode = createUnit.empty() ? -1 : UnitIndex(createUnit);
    Room().instances.push_back(placed);
    Room().layers[0].instances.push_back(placed.id);
    // The first room creates its instances in the order its data lists, as
    // the game's editor writes it: without the entry the instance would get
    // no Pre-Create or Create event and run none of its code.
    Room().creationOrder.push_back(placed.id);
    return placed.id;
}

void GameFixture::SetRoomCode(const std::string& unit)
{
    Room().creationCode = UnitIndex(unit);
}

void GameFixture::AddScript(const std::string& name, const std::string& unit, bool globalInit)
{
    const int32_t index = UnitIndex(unit);
    if (!project_.scripts) project_.scripts = std::vector<ScriptChunkScript>{};
    // A unit that wasn't found is -1, which as an unsigned number would be 4294967295; it is
    // raised to 0 here, and UnitIndex has already failed the test.
    project_.scripts->push_back(ScriptChunk_Script(name, static_cast<uint32_t>(std::max(index, 0))));
    if (!globalInit) return;
    if (!project_.globalInit) project_.globalInit = std::vector<int32_t>{};
    project_.globalInit->push_back(index);
}

// ---- running -------------------------------------------------------------------------------

bool GameFixture::Start(const std::vector<std::string>& options)
{
    EXPECT_FALSE(running_) << "the game is running already";
    if (running_) return false;
    // One game at a time: a game of its own ends the one a suite kept.
    EndKeptGame();
    const std::string file = folder_->File("data.win");
    // With a ready data file, project_ is not used: objects, rooms and scripts added to the
    // fixture have no effect on that game.
    if (dataFile_.empty()) {
        const std::vector<uint8_t> data = GameDataProject_Build(project_);
        // Copied whole: an unoptimised test build copied the megabytes byte by byte.
        folder_->Write("data.win", std::string(reinterpret_cast<const char*>(data.data()), data.size()));
    } else {
        std::filesystem::copy_file(dataFile_, file, std::filesystem::copy_options::overwrite_existing);
    }
    // Saves and settings stay inside the test's folder.
    setenv("XDG_DATA_HOME", folder_->File("xdg_data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder_->File("xdg_config").c_str(), 1);

    std::vector<std::string> arguments = {"lanternhop", "-game", file, "-headless"};
    if (!audio_) arguments.push_back("-noaudio");
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<const char*> argv;
    // The pointers lead into the strings of arguments, so they are taken after the last insertion:
    // a vector that grows moves its strings and would leave them dangling. Both vectors must
    // outlive ParseCommandLine.
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());

    RunnerState_MarkMainThread();
    PlatformInit();
    Timing_Init();
    ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    // Clears what an earlier game in this process may have left, since the failure messages below
    // print it.
    ExitCode = 0;
    std::string error;
    if (!Runner_OpenWindowSystem(&error)) {
        ADD_FAILURE() << "no headless window system: " << error;
        return false;
    }
    // Set before the game is up, because the failure paths below call Stop, which does nothing
    // while running_ is false.
    running_ = true;
    InitRunner();
    // Set before the game's own code first reads the clock; a playback
    // steps it again from its recording's seed.
    GameClock_SetStepped(true, 0);
    Timing_FrameLimiter.store(0);
    if (!StartGame()) {
        ADD_FAILURE() << "the game did not start (exit code " << ExitCode << ")";
        Stop();
        return false;
    }
    // As the runner starts its main loop: the game's first frame hears
    // whether its audio is there (and the event takes its request id, which
    // every later request's id follows).
    Audio_PostSystemStatusEvent();
    if (!Run_StartFirstRoom()) {
        ADD_FAILURE() << "the game did not start (exit code " << ExitCode << ")";
        Stop();
        return false;
    }
    // Frames run back to back: the presenter's own pacing would hold each
    // one to a 60th of a second of the real clock, which a stepped game
    // does not follow.
    Display_SetTimingMethod(0);
    // A stop request left from an earlier game would make the first RunFrames return false without
    // a tick.
    MainLoop_ResetStop();
    startFrame_ = MainLoop_FrameCounter;
    if (GR_D3D_Device != nullptr) {
        GR_Surface_SkipSurfaceRasterizing(false);
        GR_Surface_SkipSceneRasterizing(!rasterize_);
        // The baselines are taken at the end of the start, so reads made while the game came up
        // are not held against the test.
        skippedReads_ = GR_D3D_Device->Stats().readsOfSkippedDraws;
        startSkippedReads_ = skippedReads_;
    }
    return true;
}

bool GameFixture::RunFrames(int n)
{
    EXPECT_TRUE(running_) << "the game is not running";
    if (!running_) return false;
    // The stop request is looked at before each tick and once after the last. With n at 3 and a
    // stop requested during the second tick, the third is not run and the result is false. An n of
    // 0 runs nothing and just reports whether the game is still going.
    for (int i = 0; i < n; ++i) {
        if (MainLoop_StopRequested()) return false;
        MainLoop_Tick();
    }
    return !MainLoop_StopRequested();
}

void GameFixture::PressKey(int32_t key)
{
    input_ = true;
    // A key pressed again while held is listed once, so LetGoOfInput releases it once, but each
    // press is still injected.
    if (std::find(heldKeys_.begin(), heldKeys_.end(), key) == heldKeys_.end()) heldKeys_.push_back(key);
    IO_InjectKeyDown(key);
}

void GameFixture::ReleaseKey(int32_t key)
{
    input_ = true;
    // Releasing a key that isn't held removes nothing, and the release is injected all the same.
    std::erase(heldKeys_, key);
    IO_InjectKeyUp(key);
}

void GameFixture::MoveMouse(int32_t x, int32_t y)
{
    input_ = true;
    mouseMoved_ = true;
    IO_InjectMouseMove(x, y);
}

void GameFixture::MoveMouseToRoom(double x, double y, int32_t view)
{
    input_ = true;
    mouseMoved_ = true;
    int32_t wx = 0;
    int32_t wy = 0;
    // The room position is converted with the view as it is now. If the view moves afterwards the
    // mouse stays at its window position, so the call must be repeated to follow a point in the
    // room.
    Window_ViewToFrameBuffer(view, static_cast<float>(x), static_cast<float>(y), &wx, &wy);
    IO_InjectMouseMove(wx, wy);
}

void GameFixture::PressMouse(int32_t button)
{
    input_ = true;
    if (std::find(heldButtons_.begin(), heldButtons_.end(), button) == heldButtons_.end()) heldButtons_.push_back(button);
    IO_InjectMouseDown(button);
}

void GameFixture::ReleaseMouse(int32_t button)
{
    input_ = true;
    std::erase(heldButtons_, button);
    IO_InjectMouseUp(button);
}

void GameFixture::LetGoOfInput()
{
    // Call this before KeepGame, which declines a game whose input was touched. Without any
    // injected input it returns at once and costs no frames.
    if (!running_ || !input_) return;
    // Injects the releases directly: ReleaseKey and ReleaseMouse erase from the very lists these
    // loops walk.
    for (int32_t key : heldKeys_) IO_InjectKeyUp(key);
    for (int32_t button : heldButtons_) IO_InjectMouseUp(button);
    if (mouseMoved_) IO_InjectMouseMove(0, 0);
    heldKeys_.clear();
    heldButtons_.clear();
    mouseMoved_ = false;
    // A change reaches the window's messages at the end of the next frame
    // and the game in the frame after.
    if (RunFrames(2)) input_ = false;
}

void GameFixture::Stop()
{
    // Makes repeated calls harmless, such as a test's own Stop followed by the destructor's.
    if (!running_) return;
    ExpectNoSkippedReads();
    running_ = false;
    EndGame();
}

void GameFixture::EndGame()
{
    // Works on the process-wide runner alone and doesn't look at running_, so it can end this
    // fixture's game or a kept one. It takes the runner down in the reverse of Start's order, the
    // game before the runner and the window system last, then puts back the clock, frame limiter
    // and display timing that Start changed.
    GR_Surface_SkipSceneRasterizing(false);
    Run_EndGame(false);
    Runner_End();
    Runner_CloseWindowSystem();
    GameClock_SetStepped(false);
    Timing_FrameLimiter.store(1);
    Display_SetTimingMethod(1);
    NewRoomCode.store(NewRoomCode_None);
    MainLoop_ResetStop();
}

namespace {

// The game a test kept for the next of its suite: what its fixture knew of it.
struct KeptGame {
    // Shared ownership keeps the folder with the game's data and saves on disk after the fixture
    // that made it is destroyed.
    std::shared_ptr<TempFolder> folder;
    std::vector<std::string> objectNames;
    int32_t nextId;
    int64_t startFrame;
    bool audio;
};
// Non-null means a game is still up in the runner though no fixture counts it as running. Whoever
// empties this must either take the game over or end it.
std::unique_ptr<KeptGame> kept;

} // namespace

void GameFixture::KeepGame()
{
    // A game from a failed test, or one with input not let go of, could disturb the next test. It
    // stays with this fixture, whose destructor then ends it.
    if (!running_ || HasFailure() || input_) return;
    ExpectNoSkippedReads();
    EndKeptGame();
    kept.reset(new KeptGame{folder_, objectNames_, nextId_, startFrame_, audio_});
    // Gives up the game, so that the Stop in the destructor leaves it alive.
    running_ = false;
}

bool GameFixture::TakeKeptGame()
{
    // On false nothing has changed, and the caller can use Start for a game of its own.
    if (kept == nullptr || running_) return false;
    folder_ = kept->folder;
    objectNames_ = kept->objectNames;
    nextId_ = kept->nextId;
    // The start frame travels with the game, so Frames goes on counting from the game's start and
    // not from this test's.
    startFrame_ = kept->startFrame;
    audio_ = kept->audio;
    // Emptied without EndGame, since the game goes on under this fixture; left in place, a later
    // EndKeptGame would end it.
    kept.reset();
    running_ = true;
    if (GR_D3D_Device != nullptr) {
        // Rasterizing follows this test's own choice, whatever the previous one used, and the
        // fresh baselines leave out the reads of earlier tests.
        GR_Surface_SkipSceneRasterizing(!rasterize_);
        skippedReads_ = GR_D3D_Device->Stats().readsOfSkippedDraws;
        startSkippedReads_ = skippedReads_;
    }
    return true;
}

void GameFixture::EndKeptGame()
{
    if (kept == nullptr) return;
    // The game ends before its folder goes.
    EndGame();
    kept.reset();
}

// ---- reading -------------------------------------------------------------------------------

std::vector<CInstance*> GameFixture::Instances(const std::string& object) const
{
    std::vector<CInstance*> found;
    // Asks the running game for the name, not objectNames_, so objects of a ready data file are
    // found too. An unknown name gives an empty list and doesn't fail the test.
    const int32_t index = Object_FindByName(object.c_str());
    const CRoom* room = CurrentRoom;
    if (index < 0 || room == nullptr) return found;
    // The list is a ring closed by its sentinel: the walk ends on coming back to it, and at once
    // when the list is empty. Instances that aren't on the active list are not found.
    for (const InstanceLink* link = room->m_Active.sentinel.next; link != &room->m_Active.sentinel; link = link->next) {
        CInstance* instance = link->instance;
        if (!instance->IsLive()) continue;
        if (IsOrDescendsFrom(instance->i_objectindex, index)) found.push_back(instance);
    }
    return found;
}

CInstance* GameFixture::InstanceById(int32_t id) const
{
    const CRoom* room = CurrentRoom;
    if (room == nullptr) return nullptr;
    for (const InstanceLink* link = room->m_Active.sentinel.next; link != &room->m_Active.sentinel; link = link->next) {
        if (link->instance->m_ID == id && link->instance->IsLive()) return link->instance;
    }
    return nullptr;
}

bool GameFixture::IsLiveInstance(const CInstance* instance) const
{
    const CRoom* room = CurrentRoom;
    if (room == nullptr || instance == nullptr) return false;
    for (const InstanceLink* link = room->m_Active.sentinel.next; link != &room->m_Active.sentinel; link = link->next) {
        // Compares addresses and reads only through the list's own pointer, so a test may ask
        // about an instance that has since been freed.
        if (link->instance == instance) return link->instance->IsLive();
    }
    return false;
}

CInstance* GameFixture::InstanceOf(const std::string& object, size_t n) const
{
    const std::vector<CInstance*> found = Instances(object);
    // Counts from 0 in list order, descendants included. Past the end it gives null, which
    // Variable, Number and SetNumber accept.
    return n < found.size() ? found[n] : nullptr;
}

RValue GameFixture::Variable(CInstance* instance, const std::string& name) const
{
    RValue out = Undefined();
    const int32_t slot = Code_Variable_Find(name.c_str());
    if (instance == nullptr || slot < 0) return out;
    // A plain lookup that doesn't create the variable, so an unset one reads as undefined. The
    // result is the caller's own copy, to be released with Free as Number does.
    if (const RValue* cell = Instance_AsObject(instance)->FindSlot(slot)) {
        out.flags = 0;
        out.CopyConstruct(*cell);
    }
    return out;
}

double GameFixture::Number(CInstance* instance, const std::string& name) const
{
    RValue value = Variable(instance, name);
    // The number is taken out before Free releases the value it came from.
    const double number = AsNumber(value);
    value.Free();
    return number;
}

RValue GameFixture::Global(const std::string& name) const
{
    RValue out = Undefined();
    const int32_t slot = Code_Variable_Find(name.c_str());
    if (slot < 0) return out;
    if (!GetGlobalVariable(slot, INT_MIN, &out, false, false)) {
        // Whatever a failed read left in out is released, so the caller gets a clean undefined
        // value.
        out.Free();
        out = Undefined();
    }
    return out;
}

double GameFixture::GlobalNumber(const std::string& name) const
{
    RValue value = Global(name);
    const double number = AsNumber(value);
    value.Free();
    return number;
}

void GameFixture::SetNumber(CInstance* instance, const std::string& name, double value)
{
    if (instance == nullptr) return;
    // Creates the name and the variable when they don't exist yet, so a test can set one before
    // the game's code does.
    RValue* cell = Instance_AsObject(instance)->GetOrCreateSlot(Code_Variable_FindOrAdd(name.c_str()));
    if (cell == nullptr) return;
    // The old value may hold a string or another counted reference, which must be released before
    // its kind is overwritten.
    cell->Free();
    cell->flags = 0;
    cell->kind = KIND_NUMBER;
    cell->val = value;
}

std::string GameFixture::CurrentRoomName() const
{
    return Room_GetName(Room_GetCurrent());
}

int64_t GameFixture::Frames() const
{
    return MainLoop_FrameCounter - startFrame_;
}

std::vector<ScriptChunkScript> CodeFragmentScripts(const char* path, std::vector<int32_t>* globalInit)
{
    // The fragment is the code generator's, which does not change while the
    // program runs, and reading its JSON was a noticeable part of each test
    // that starts a game on it: each file is read once.
    struct Read {
        std::vector<ScriptChunkScript> scripts;
        std::vector<int32_t> globalInit;
    };
    static std::map<std::string, Read> read;
    auto found = read.find(path);
    if (found == read.end()) {
        json_object* fragment = json_object_from_file(path);
        EXPECT_NE(fragment, nullptr) << path;
        // Nothing is stored for a file that couldn't be read, so a later call tries it again and
        // fails its test too.
        if (fragment == nullptr) return {};
        Read made;
        json_object* scripts = json_object_object_get(fragment, "scripts");
        for (size_t i = 0; i < json_object_array_length(scripts); ++i) {
            json_object* script = json_object_array_get_idx(scripts, i);
            // A script without this key is taken as not a constructor.
            json_object* constructor = json_object_object_get(script, "constructor");
            made.scripts.push_back(
                ScriptChunk_Script(json_object_get_string(json_object_object_get(script, "name")),
                                   static_cast<uint32_t>(json_object_get_int(json_object_object_get(script, "code"))),
                                   constructor != nullptr && json_object_get_boolean(constructor)));
        }
        json_object* init = json_object_object_get(fragment, "global_init");
        for (size_t i = 0; i < json_object_array_length(init); ++i) {
            made.globalInit.push_back(json_object_get_int(json_object_array_get_idx(init, i)));
        }
        // The objects and strings fetched above belong to the fragment, so this one release frees
        // them all and has to come after the last use.
        json_object_put(fragment);
        found = read.emplace(path, std::move(made)).first;
    }
    if (globalInit != nullptr) {
        // Appends, so a caller can gather the lists of several fragments; a null pointer means it
        // doesn't want them.
        globalInit->insert(globalInit->end(), found->second.globalInit.begin(), found->second.globalInit.end());
    }
    // Returned as a copy, which the caller may change without touching the stored one.
    return found->second.scripts;
}

SpriteChunkSprite BoxSprite(const char* name, int32_t w, int32_t h)
{
    SpriteChunkSprite s;
    s.name = name;
    s.width = w;
    s.height = h;
    // The edges are inclusive: a 16 by 16 sprite spans 0 to 15.
    s.bboxRight = w - 1;
    s.bboxBottom = h - 1;
    s.bboxMode = 2;      // manual: the whole image
    s.collisionKind = 0; // the box
    // Integer division rounds an odd size down: a width of 15 puts the origin at 7.
    s.originX = w / 2;
    s.originY = h / 2;
    s.frames = {-1};
    return s;
}

} // namespace game_test
