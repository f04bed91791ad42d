/*
 * Lists the process-wide objects with the state each should start in, and compares the ones that
 * have a check against that state. A check looks at its object through the owner's functions or
 * data, appends what differs to a string by way of Note, and returns whether the object is
 * untouched. EngineGlobals_CheckStartState runs the checks in table order and turns the failures
 * into lines of text. EngineGlobals_Prepare runs the table's make functions, which build an object
 * ahead of its first use.
 */
#include "engine/Files/Run/EngineGlobals.h"

#include <cstring>
#include <string>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Collector/GC_Generation.h"
#include "engine/Files/Code/Object/ObjectTable.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Extension/Extension_Library.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Physics/PhysicsFixture_Class.h"
#include "engine/Files/Physics/PhysicsJoint.h"
#include "engine/Files/IO/IO_InputRecorder.h"
#include "engine/Files/Run/HighScore.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/UILayer/FlexNode.h"
#include "engine/Files/UILayer/UILayer_Element.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "engine/Platform/Bucket.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// A name no table of a fresh process holds.
constexpr const char* kProbeName = "show_debug_message";

// Appends rather than replaces, so one check can report several findings on one line, as in "index
// 3; 2 extra roots".
void Note(std::string& difference, const std::string& text)
{
    if (!difference.empty()) difference += "; ";
    difference += text;
}

// ---- subsystem 1: memory manager ------------------------------------------------

// A pool that never took a block has no elements in use and none free.
bool PoolUntouched(const CBucketBase& pool, const std::string& name, std::string& difference)
{
    // Both counts are needed: a pool whose blocks were all given back has none in use again, but
    // its free elements show that it has worked.
    if (pool.InUseCount() == 0 && pool.FreeCount() == 0) return true;
    Note(difference, name + " holds blocks (" + std::to_string(pool.InUseCount()) + " in use, " +
                         std::to_string(pool.FreeCount()) + " free)");
    return false;
}

bool AllocationPoolsAtStart(std::string& difference)
{
    // These must stay the element sizes named in the first table entry. The last step jumps from
    // 512 to 16384, so the list cannot be replaced by doubling.
    static constexpr uint64_t kSizes[] = {8, 16, 32, 64, 128, 256, 512, 16384};
    bool atStart = true;
    for (uint64_t size : kSizes) {
        const CBucketBase* pool = MemoryManager_PoolForSize(size);
        const std::string name = "the pool of " + std::to_string(size) + "-byte elements";
        // The size is compared as well because a lookup by size may answer with a pool of larger
        // elements, which would hide a missing one.
        if (pool == nullptr || pool->ElementSize() != size) {
            Note(difference, "no " + name);
            atStart = false;
            continue;
        }
        // The pool is examined before atStart is consulted. With the operands the other way round,
        // && would skip the remaining pools after the first failure and their differences would go
        // unreported.
        atStart = PoolUntouched(*pool, name, difference) && atStart;
    }
    return atStart;
}

bool RValuePoolAtStart(std::string& difference)
{
    bool atStart = PoolUntouched(RValuePool(), "the value-cell pool", difference);
    // Free cells can also wait on a list apart from the pool's own free count, so an untouched
    // pool needs this second test. Both findings are reported when both apply.
    if (RValuePool_FreeBytes() != 0) {
        Note(difference, "cells wait on the unlocked list");
        atStart = false;
    }
    return atStart;
}

bool VMStackPoolAtStart(std::string& difference)
{
    return PoolUntouched(VMStackPool(), "the interpreter stack pool", difference);
}

// ---- subsystem 1: collector and objects --------------------------------------------

void MakeGenerations()
{
    // The returned records are ignored: asking for a generation is what builds its remembered set.
    for (int32_t g = 0; g < GC_GenerationCount; ++g) GC_GetGeneration(g);
}

bool GenerationsAtStart(std::string& difference)
{
    bool atStart = true;
    for (int32_t g = 0; g < GC_GenerationCount; ++g) {
        // This call builds the set too if it is not there yet, so the check gives the same answer
        // whether or not EngineGlobals_Prepare ran before it.
        GCGeneration* record = GC_GetGeneration(g);
        const std::string name = "generation " + std::to_string(g);
        if (record == nullptr || record->map == nullptr) {
            Note(difference, name + " has no remembered set");
            atStart = false;
            // The tests below read through record and its map, so a generation lacking either must
            // be left here. The remaining generations are still checked.
            continue;
        }
        // Findings are gathered per generation first, so the name is written once in front of
        // them: "generation 2: 1 extra roots; collection times set".
        std::string wrong;
        if (record->index != g) Note(wrong, "index " + std::to_string(record->index));
        if (record->map->Capacity() != GCGeneration_MapBuckets || record->map->Count() != 0) {
            Note(wrong, "remembered set of " + std::to_string(record->map->Capacity()) + " buckets holding " +
                            std::to_string(record->map->Count()));
        }
        if (record->rootCount != 0) Note(wrong, std::to_string(record->rootCount) + " extra roots");
        if (!record->Range().IsEmpty()) Note(wrong, "index range not empty");
        // An exact comparison is sound for this float, because 4096 is a power of two and is
        // represented without rounding.
        if (record->baselineRatio != 4096.0f) Note(wrong, "baseline ratio " + std::to_string(record->baselineRatio));
        if (record->time != -1 || record->previousTime != -1) Note(wrong, "collection times set");
        if (!wrong.empty()) {
            Note(difference, name + ": " + wrong);
            atStart = false;
        }
    }
    return atStart;
}

// The table is made at the first registration; made or not, it holds nothing.
bool ObjectTableAtStart(std::string& difference)
{
    const ObjectTable& t = g_ObjectTable;
    // Registered objects settle the answer at once; the arrays are compared only for a table that
    // claims to be empty.
    if (t.count != 0) {
        Note(difference, std::to_string(t.count) + " objects registered");
        return false;
    }
    // Capacity 0 means that no registration has happened yet. The arrays must then be absent too,
    // since a pointer without capacity would be a half-made table.
    if (t.capacity == 0) {
        if (t.entries == nullptr && t.runs == nullptr && t.bitmap == nullptr && t.runInts == 0) return true;
        Note(difference, "arrays without entries");
        return false;
    }
    // With 128 slots the bitmap has 128 / 32 = 4 words, and the single free run is stored as two
    // ints, its first and last slot: 0 and 127. The order of the tests matters: runs[0] and
    // runs[1] are read only once runInts is known to be 2.
    bool atStart = t.capacity == ObjectTable_InitialCapacity && t.bitmapWords == ObjectTable_InitialCapacity / 32 &&
                   t.runCapacity >= 2 * ObjectTable_InitialCapacity && t.runInts == 2 && t.runs[0] == 0 &&
                   t.runs[1] == ObjectTable_InitialCapacity - 1;
    // Starting from atStart keeps both loops from reading arrays whose sizes were already found
    // wrong, and ends them at the first used bit or slot.
    for (int32_t i = 0; atStart && i < t.bitmapWords; ++i) atStart = t.bitmap[i] == 0;
    for (int32_t i = 0; atStart && i < t.capacity; ++i) atStart = t.entries[i] == nullptr;
    if (!atStart) Note(difference, "the table is not one free run {0, 127} of empty slots");
    return atStart;
}

bool InstanceMapAtStart(std::string& difference)
{
    // The lookup backs up the count: a map that reports no entries but still finds an instance is
    // not in its start state.
    if (InstanceMap_Count() == 0 && FindInstanceById(100000) == nullptr) return true;
    Note(difference, std::to_string(InstanceMap_Count()) + " instances listed");
    return false;
}

bool ObjectInstanceListsAtStart(std::string& difference)
{
    int32_t listed = 0;
    // The lambda captures nothing, so that it can serve as a plain function pointer; the running
    // total reaches it through the context pointer instead.
    Object_ForEach([](CObject* object, void* context) { *static_cast<int32_t*>(context) += object->m_Instances.count; },
                   &listed);
    if (listed == 0) return true;
    Note(difference, std::to_string(listed) + " instances listed with their objects");
    return false;
}

bool RandomAtStart(std::string& difference)
{
    RandomState state{};
    // Works on a copy, so looking at the generator draws no number and leaves its sequence where
    // it was.
    Random_SaveState(state);
    // The seed-0 state, worked out here rather than by seeding, which would
    // change the state being checked.
    RandomState expected{};
    uint32_t x = 0;
    for (uint32_t& word : expected.words) {
        // From x = 0 the first word is 2531011 >> 16 = 38, and the second is (38 * 214013 +
        // 2531011) >> 16 = 162. The arithmetic must stay unsigned and 32 bits wide: larger
        // products wrap, and the words depend on that wrap.
        x = (x * 214013u + 2531011u) >> 16;
        word = x;
    }
    // One comparison covers the sixteen words together with the index and the seed, which the
    // braces above set to 0 in the expected state.
    if (std::memcmp(&state, &expected, sizeof state) == 0) return true;
    Note(difference, "not the seed-0 state (index " + std::to_string(state.index) + ", seed " +
                         std::to_string(state.seed) + ")");
    return false;
}

// ---- subsystem 2: registries -----------------------------------------------------------

bool ScriptNamesAtStart(std::string& difference)
{
    // A negative result from either lookup means that the name was not found. The names are probed
    // besides the count, so an entry that is reachable but not counted also fails the check.
    if (Script_Count() == 0 && Script_FindIndexByName(kProbeName) < 0 && Script_FindByName(kProbeName) < 0) {
        return true;
    }
    Note(difference, std::to_string(Script_Count()) + " scripts listed");
    return false;
}

bool FunctionNamesAtStart(std::string& difference)
{
    // Only receives the result of the lookup; its value is not used, since finding the name at all
    // is the difference.
    int32_t id = 0;
    if (Function_Count() == 0 && !Function_Find(kProbeName, &id)) return true;
    Note(difference, std::to_string(Function_Count()) + " built-ins registered");
    return false;
}

bool VariableNamesAtStart(std::string& difference)
{
    // No count is consulted for variables, so two probes stand in for it: a known name must not be
    // found, and the first script slot must answer with the placeholder text. The message can
    // therefore not say how many names are listed.
    if (Code_Variable_Find(kProbeName) < 0 &&
        std::strcmp(Code_Variable_GetName(VariableSlot_FirstScript), "<unknown variable>") == 0) {
        return true;
    }
    Note(difference, "a script variable name is listed");
    return false;
}

bool MachineNameAtStart(std::string& difference)
{
    // The text must match the table entry for the machine name exactly, including case.
    if (std::strcmp(Extension_ProgramMachineName(), "x64/AMD64") == 0) return true;
    Note(difference, std::string("the program's machine is named \"") + Extension_ProgramMachineName() + "\"");
    return false;
}

// ---- later subsystems (least services built now) -------------------------------------

bool SpriteNamesAtStart(std::string& difference)
{
    // Same double test as for the scripts: nothing counted and nothing found by name.
    if (Sprite_Count() == 0 && Sprite_Find(kProbeName) < 0) return true;
    Note(difference, std::to_string(Sprite_Count()) + " sprites listed");
    return false;
}

bool HighScoreNameAtStart(std::string& difference)
{
    const RValueString& name = g_HighScoreEmptyName;
    // The length 8 is that of "<nobody>" with its angle brackets. A reference count other than 1
    // fails even if the text is right, because it shows that the value was shared or released. The
    // null test must stay ahead of strcmp, which may not be given a null pointer.
    if (name.refCount == 1 && name.Length() == 8 && name.text != nullptr && std::strcmp(name.text, "<nobody>") == 0) {
        return true;
    }
    Note(difference, "the empty entry's name is not \"<nobody>\" with one reference");
    return false;
}

bool PhysicsTablesAtStart(std::string& difference)
{
    // Either table alone is enough to fail, and the message gives both counts so that the reader
    // sees which one was used.
    if (PhysicsFixture_Count() == 0 && PhysicsJoint_Count() == 0) return true;
    Note(difference, std::to_string(PhysicsFixture_Count()) + " fixture definitions and " +
                         std::to_string(PhysicsJoint_Count()) + " joints are registered");
    return false;
}

bool AudioAtStart(std::string& difference)
{
    // Starts at 0 so that the comparison below has a defined value even if the call stores
    // nothing.
    int32_t sounds = 0;
    ZQAL_AudioGetCount(&sounds);
    if (Audio_GetState() == 0 && sounds == 0) return true;
    Note(difference, "audio has started or the audio library holds sounds");
    return false;
}

bool InputRecorderAtStart(std::string& difference)
{
    // The recorder judges its own state here, so the message can only say in general terms what
    // was found.
    if (IO_RecorderAtRest()) return true;
    Note(difference, "the input recorder holds a recording or a playback");
    return false;
}

// ---- the list ------------------------------------------------------------------------

constexpr EngineGlobal kEntries[] = {
    // Subsystems 1 and 2: runtime core and script execution.
    {1, "the eight allocation pools (8, 16, 32, 64, 128, 256, 512 and 16,384-byte elements)",
     "engine/Platform/MemoryManager", "each lock ready; no block, no free element, none in use", nullptr,
     AllocationPoolsAtStart, false},
    {1, "the pool block registry's lock", "engine/Platform/MemoryManager",
     "lock ready, no block entered (constant-initialised)", nullptr, nullptr, false},
    {1, "RValuePool", "engine/Platform/MemoryManager", "lock ready, no cell, block list and free list empty", nullptr,
     RValuePoolAtStart, false},
    {1, "VMStackPool", "engine/Platform/MemoryManager", "lock ready, no stack block, chunk list and free list empty",
     nullptr, VMStackPoolAtStart, false},
    {1, "the five GCGeneration records", "engine/Files/Code/Collector/GC_Generation",
     "remembered set of 16 buckets, no extra roots, empty index range, baseline ratio 4096.0, both times -1 "
     "(records constant-initialised, each set made at its first use)",
     MakeGenerations, GenerationsAtStart, false},
    {1, "ObjectTable", "engine/Files/Code/Object/ObjectTable",
     "no object; at the first registration 128 null slots, one free run {0, 127} with room for 256 ints, in-use "
     "bitmap of 4 clear words",
     nullptr, ObjectTableAtStart, false},
    {1, "the global instance map (id to instance)", "engine/Files/Object/Instance_Map",
     "empty; chained table of 512 buckets made at the first entry", nullptr, InstanceMapAtStart, false},
    {2, "PreparedCodeMap", "engine/Files/Code/VM/VMBuffer",
     "empty; engine map of 8 cells of 24 bytes made at the first prepared buffer", nullptr, nullptr, false},
    {2, "the script name map", "engine/Files/Script/Script_Main",
     "empty (engine map of 8 cells made at the first listed script)", nullptr, ScriptNamesAtStart, false},
    {2, "the built-in function name map", "engine/Files/Code/Registry/Code_Function",
     "empty (engine map of 8 cells made at the first registration)", nullptr, FunctionNamesAtStart, false},
    {2, "the variable name arrays", "engine/Files/Code/Registry/Code_Variable",
     "no name (each list made at its first name or by Code_Variable_Init)", nullptr, VariableNamesAtStart, false},
    {1, "the random generator", "engine/Files/Base/Random",
     "the seed-0 state: 16 words x = (x * 214013 + 2531011) >> 16 from x = 0 (the first is 38), index 0, seed 0",
     nullptr, RandomAtStart, false},
    {2, "the machine-type name of the program", "engine/Files/Extension/Extension_Library",
     "\"x64/AMD64\", the name of this program's own machine (ELF machine 62, x86-64) in the messages that explain why "
     "an extension library cannot be loaded",
     nullptr, MachineNameAtStart, false},

    // Later subsystems: each one's own work sets its entries up.
    {5, "the object-to-instances map and its instance list", "engine/Files/Object/Object_Main",
     "kept in the object table: each object's own and all-instances lists, empty until instances are made",
     nullptr, ObjectInstanceListsAtStart, false},
    {4, "the pending-destruction list and a second pending list", "subsystem 4 (frame flushes)",
     "lists with room for 32 entries each (pointers; 32-bit values for the second)", nullptr, nullptr, true},
    {5, "the physics fixture table and the joint table", "engine/Files/Physics/PhysicsFixture_Class, PhysicsJoint",
     "both empty; ids are counted from 1 and never reused", nullptr, PhysicsTablesAtStart, false},
    {5, "the collision-pair map", "subsystem 5", "standard unordered map, empty", nullptr, nullptr, true},
    {6, "CameraManager", "subsystem 6",
     "an array for 1 camera pointer (size 1), a table of 9 view-camera pointers, all null; current camera index -1",
     nullptr, nullptr, true},
    {6, "the element map shared by layers and sequences", "subsystems 6 and 12",
     "engine map of 8 buckets (16-byte cells); the fields around it cleared", nullptr, nullptr, true},
    {6, "the layer-element map", "subsystem 6", "standard unordered map, empty", nullptr, nullptr, true},
    {6, "OriginNameTable", "subsystem 6 (UI layers)",
     "\"TopLeft\" 0, \"TopCentre\" 1, \"TopRight\" 2, \"MiddleLeft\" 3, \"MiddleCentre\" 4, \"MiddleRight\" 5, "
     "\"BottomLeft\" 6, \"BottomCentre\" 7, \"BottomRight\" 8, \"Custom\" 9",
     nullptr, &qv::uilayer::Origin_TableInStartState, false},
    {6, "the layout configuration of the flexible panels", "subsystem 6",
     "the layout's defaults: point scale factor 1", &FlexPanel_MakeConfig, &FlexPanel_ConfigInStartState, false},
    {7, "the surface table", "subsystem 7", "chained table of 128 buckets, empty", nullptr, nullptr, true},
    {7, "the vertex-format table", "subsystem 7", "chained table of 128 buckets, empty", nullptr, nullptr, true},
    {7, "EffectsManager's effect-description map", "subsystem 7",
     "engine map of 8 cells of 24 bytes with its entry-release callback set; instance pointer null, other fields 0",
     nullptr, nullptr, true},
    {7, "RenderStateManager", "subsystem 7",
     "reset to its defaults; default-value tables copied from the constant tables", nullptr, nullptr, true},
    {7, "sixteen camera-matrix records", "subsystem 7", "each built by its constructor", nullptr, nullptr, true},
    {7, "a record of six pairs (0, 1.0)", "subsystem 7", "six pairs (0, 1.0)", nullptr, nullptr, true},
    {7, "the native-texture slot table", "subsystem 7", "8 entries of 40 bytes, cleared", nullptr, nullptr, true},
    // Built now as the least service that the instance code needs; its
    // subsystem grows the rest of the sprite table around it.
    {8, "the sprite name map", "engine/Files/Sprite/Sprite_Main",
     "empty (engine map of 8 cells of 24 bytes made at the first sprite)", nullptr, SpriteNamesAtStart, false},
    {3, "the method built-in's cache", "engine/Files/Function/Call_Functions",
     "empty; engine map of 8 cells of 16 bytes made at the first function number turned into a method", nullptr,
     nullptr, false},
    // A comparator may sort again and a clone may meet a getter that clones:
    // each call keeps its own work, so no process-wide container exists.
    {3, "the array_sort work container", "engine/Files/Function/Array_Sort",
     "none: each sort keeps its snapshot and positions for the call", nullptr, nullptr, false},
    {3, "the map of already-copied values of variable_clone", "engine/Files/Function/Struct_Functions",
     "none: each clone keeps its map for the call", nullptr, nullptr, false},
    {3, "the time-source roots", "subsystem 3", "two working pointers copied from the two root time sources",
     nullptr, nullptr, true},
    {4, "GameSpeed", "subsystem 4",
     "no target frame rate (0), fixed-rate flag set, accumulated time, last tick and last frame duration 0, not "
     "paused",
     nullptr, nullptr, true},
    {4, "the high-score table's default name", "engine/Files/Run/HighScore",
     "a string value holding \"<nobody>\": reference count 1, length 8 (constant-initialised)", nullptr,
     HighScoreNameAtStart, false},
    {9, "the input recorder state", "engine/Files/IO/IO_InputRecorder",
     "no name, no record or playback buffer (-1 each), every count and flag 0", nullptr, InputRecorderAtStart, false},
    {14, "\"g_ImGuiTextMutex\"", "subsystem 14 (debug overlay)", "Mutex created", nullptr, nullptr, true},
    {10, "the audio maps and the audio library's tables", "engine/Files/Sound/Audio_Interface",
     "maps and containers empty; next identifier 400,001 (base 400,000); the device initialiser and five small "
     "records constructed; \"<undefined>\" as the name of an entry that does not exist",
     nullptr, AudioAtStart, false},
    {12, "the particle-system list and pointer array", "subsystem 12", "list empty; an array of 14 pointers", nullptr,
     nullptr, true},
    {13, "the rollback session state", "subsystem 13",
     "record at its defaults with its maps empty; status texts \"DISCONNECTED\", \"INTERRUPTED\", \"RESUMED\"; bit "
     "widths 9, 8 and 14",
     nullptr, nullptr, true},
    {13, "the online-service host texts", "subsystem 13 (multiplayer)", "the service's API host and its site host",
     nullptr, nullptr, true},
    {13, "the networking map", "subsystem 13", "ordered map, empty", nullptr, nullptr, true},
};

} // namespace

std::span<const EngineGlobal> EngineGlobals_List()
{
    // The span is a view of the constant table: nothing is copied, and it stays valid for the
    // whole run.
    return kEntries;
}

void EngineGlobals_Prepare()
{
    for (const EngineGlobal& entry : kEntries) {
        // Entries without a make function are passed over; their objects are constant-initialised,
        // made at first use by their owner, or still pending.
        if (entry.make != nullptr) entry.make();
    }
}

std::vector<std::string> EngineGlobals_CheckStartState()
{
    std::vector<std::string> differences;
    for (const EngineGlobal& entry : kEntries) {
        // An entry without a check is skipped silently, so an empty result says nothing about such
        // objects. Whoever needs to know can look for a null inStartState in EngineGlobals_List.
        if (entry.inStartState == nullptr) continue;
        // A fresh string per entry is required because the checks append: a shared one would carry
        // the findings of one object into the line of the next.
        std::string difference;
        // The returned flag alone decides whether a line is added, so a check that fills the text
        // but returns true reports nothing. A failing sprite check gives, for example, "the sprite
        // name map: 3 sprites listed".
        if (!entry.inStartState(difference)) differences.push_back(std::string(entry.object) + ": " + difference);
    }
    return differences;
}
