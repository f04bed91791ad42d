// The save file object SaveFile: the one way the game reads and writes its
// progress file, tumbosave.onion, one JSON object in the save area's
// "default" folder. Every member is shared (the class is used by name, never
// by instance): the buffer that carries the file's bytes, the asynchronous
// load and save, the document (`save`, a SaveData), the slot in play and the
// level cursor. The level methods are in LevelNavigation.cpp.
//
// The file is read whole, from the start of a buffer cleared before each
// load, so a reload reads exactly the bytes loaded. A file that is not
// UTF-8 JSON of one object, or whose records hold values the game cannot
// take, is never lost: its bytes are kept beside it as tumbosave.onion.bad
// (or .bad.1, .bad.2, ... when earlier copies are there) before anything can
// overwrite it, with a debug line saying why, and the game goes on with
// fresh or defaulted data. When the copy cannot be written, or the file is
// there but cannot be read at all, the file is kept instead: that run's
// saves write nothing (keep_file).

#include "game/core/CoreNames.h"
#include "game/core/LevelRoomIndex.h"
#include "game/core/SaveDamage.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::save_file {

namespace {

using namespace kit;

Var save_name_v1{"save_name_v1"}, DataSize{"DataSize"}, save_buffer{"save_buffer"}, loaded{"loaded"}, saveid{"saveid"};
Var Save{"Save"}, GetMutableLevelDataView{"GetMutableLevelDataView"}, GetLevelData{"GetLevelData"},
    GetLevelCompletion{"GetLevelCompletion"}, IncrementLevel{"IncrementLevel"}, DecrementLevel{"DecrementLevel"},
    FindRoomFromCode{"FindRoomFromCode"}, ForceEnterLevel{"ForceEnterLevel"}, EnterLevel{"EnterLevel"};
Var accept{"accept"}, message{"message"}, keep_file{"keep_file"};
Var game_save_id{"game_save_id"};

Builtin file_bin_open{"file_bin_open"};
Builtin file_bin_size{"file_bin_size"};
Builtin file_bin_close{"file_bin_close"};
Builtin buffer_create{"buffer_create"};
Builtin buffer_get_size{"buffer_get_size"};
Builtin buffer_fill{"buffer_fill"};
Builtin buffer_seek{"buffer_seek"};
Builtin buffer_read{"buffer_read"};
Builtin buffer_write{"buffer_write"};
Builtin buffer_load_async{"buffer_load_async"};
Builtin buffer_save_async{"buffer_save_async"};
Builtin buffer_save_ext{"buffer_save_ext"};
Builtin json_parse{"json_parse"};
Builtin json_stringify{"json_stringify"};
Builtin string_byte_length{"string_byte_length"};
Builtin min_of{"min"};
Builtin string_starts_with{"string_starts_with"};
Builtin instance_exists{"instance_exists"};
Builtin array_get_index{"array_get_index"};
Builtin string_of{"string"};
Builtin file_exists{"file_exists"};

// Buffer kinds, data types and seek bases of the buffer built-ins.
constexpr double kBufferGrow = 1;
constexpr double kBufferU8 = 1;
constexpr double kBufferString = 11;
constexpr double kBufferText = 13;
constexpr double kSeekStart = 0;
// The smallest buffer: room for a new file's document.
constexpr double kMinimumDataSize = 1024;
// A load of the whole file, however long it has grown since it was measured.
constexpr double kWholeFile = -1;
// The Enter key, which confirms in every menu whatever the bindings say.
constexpr double kEnterKey = 13;
// Where the bytes of a file that could not be taken as it is are kept.
const char* const kDamagedName = "default/tumbosave.onion.bad";

// The size of a file of the save area; -1 when it is not there or cannot be
// opened. Asked first whether it is there: on a first start there is no save
// file yet, and a failed open would log an error for it.
Value FileSize(const Value& name)
{
    if (!file_exists(name).Truth()) return -1;
    const Value file = file_bin_open(name, 0);
    if (file == -1) return -1;
    const Value size = file_bin_size(file);
    file_bin_close(file);
    return size;
}

// The size of the save file where a load looks first, else under its bare
// name; 0 when there is none.
Value MeasureSaveFile()
{
    Value size = FileSize(game_save_id + "default/"_s + save_name_v1);
    if (size == -1) size = FileSize(save_name_v1);
    return max_of(size, 0);
}

// How many bytes the load copied to the start of the buffer: the file's size
// as it is now (the load has just read it), within the buffer. The text ends
// at the first zero byte, which a file saved as UTF-16, say, holds early on;
// its length is the fallback when the file cannot be measured.
Value LoadedSize(const Value& text)
{
    return max_of(string_byte_length(text), min_of(MeasureSaveFile(), buffer_get_size(save_buffer)));
}

// Zeroes the buffer, so what a load copies to its start is followed by
// nothing left from earlier contents.
void ClearBuffer(const Value& size)
{
    buffer_fill(save_buffer, 0, kBufferU8, 0, size);
}

// Keeps the loaded bytes (the first n of the buffer) under the first of
// tumbosave.onion.bad, .bad.1, .bad.2, ... that no file holds yet, and says
// where. A copy that did not land (a folder in its place, a folder that
// takes no new file) is not claimed: the damaged file itself is kept then,
// and this run saves nothing over it.
void KeepDamagedFile(const Value& n)
{
    Value name = Value::String(kDamagedName);
    for (int64_t k = 1; file_exists(name).Truth(); ++k) name = Value::String(kDamagedName) + "."_s + string_of(k);
    buffer_save_ext(save_buffer, name, 0, n);
    if (FileSize(name) == n) {
        show_debug_message(save_name_v1 + ": its bytes are kept in "_s + name);
        return;
    }
    show_debug_message(save_name_v1 + ": its bytes could not be kept in "_s + name +
                       "; the file is left as it is and this run saves nothing over it"_s);
    keep_file = true;
}

// A slot's selection (a number: the slot record takes no other) as an index
// into a list of count entries.
Value SelectionIndex(const Value& stored, const Value& count)
{
    return clamp(floor(stored), 0, max_of(count - 1, 0));
}

} // namespace

} // namespace core::save_file

// qvl_Script_SaveFile(): sets up the class's shared members the first time;
// the value made is of no use.
kit::Value Script_SaveFile(kit::Args)
{
    using namespace core;
    using namespace core::save_file;
    statics([](const Value& s) {
        line(1);
        s[save_name_v1] = "tumbosave.onion"_s;
        line(2);
        with(s, [] { DataSize = max_of(kMinimumDataSize, MeasureSaveFile()); });
        line(3);
        s[save_buffer] = buffer_create(s[DataSize], kBufferGrow, 1);
        line(4);
        s[Load] = method(s, anon_40_1_40_qvl_Script_SaveFile);
        s[OnLoad] = method(s, anon_40_2_40_qvl_Script_SaveFile);
        s[Save] = method(s, anon_40_3_40_qvl_Script_SaveFile);
        s[Deserialize] = method(s, anon_40_4_40_qvl_Script_SaveFile);
        s[Serialize] = method(s, anon_40_5_40_qvl_Script_SaveFile);
        s[GetCurrentWorldLevelCount] = method(s, anon_40_6_40_qvl_Script_SaveFile);
        s[GetMutableLevelDataView] = method(s, anon_40_7_40_qvl_Script_SaveFile);
        s[GetMutableLevelDataViewV2] = method(s, anon_40_8_40_qvl_Script_SaveFile);
        s[GetLevelData] = method(s, anon_40_9_40_qvl_Script_SaveFile);
        s[GetLevelDataV2] = method(s, anon_40_10_40_qvl_Script_SaveFile);
        s[GetLevelCompletion] = method(s, anon_40_11_40_qvl_Script_SaveFile);
        s[GetWorldCompletion] = method(s, anon_40_12_40_qvl_Script_SaveFile);
        s[IncrementLevel] = method(s, anon_40_13_40_qvl_Script_SaveFile);
        s[IncrementWorld] = method(s, anon_40_14_40_qvl_Script_SaveFile);
        s[DecrementLevel] = method(s, anon_40_15_40_qvl_Script_SaveFile);
        s[DecrementWorld] = method(s, anon_40_16_40_qvl_Script_SaveFile);
        s[GenerateRoomCode] = method(s, anon_40_17_40_qvl_Script_SaveFile);
        s[FindRoomFromCode] = method(s, anon_40_18_40_qvl_Script_SaveFile);
        s[ForceEnterLevel] = method(s, anon_40_19_40_qvl_Script_SaveFile);
        s[EnterLevel] = method(s, anon_40_20_40_qvl_Script_SaveFile);
        s[CanEnterLevel] = method(s, anon_40_21_40_qvl_Script_SaveFile);
        line(5);
        s[save] = static_get(SaveData)[Empty];
        s[active_slot] = New(SaveSlotDataV2, Struct({}));
        line(6);
        s[loaded] = false;
        s[keep_file] = false;
        s[saveid] = -1;
        s[loadid] = -1;
        s[world_id] = 0;
        s[level_id] = 0;
    });
    return Value();
}

// Load(force = not loaded yet): starts the asynchronous load of the whole
// file unless one is pending.
kit::Value Script_anon_40_1_40_qvl_Script_SaveFile(kit::Args args)
{
    using namespace core;
    using namespace core::save_file;
    line(1);
    const Value force = args.opt(0, !loaded);
    line(2);
    if (force && loadid == -1) {
        ClearBuffer(buffer_get_size(save_buffer));
        loadid = buffer_load_async(save_buffer, save_name_v1, 0, kWholeFile);
    }
    return Value();
}

// OnLoad(found = true): finishes a load: the document taken from the
// buffer (from an empty document when no file was found), the slot in play,
// the bindings and the level cursor.
kit::Value Script_anon_40_2_40_qvl_Script_SaveFile(kit::Args args)
{
    using namespace core;
    using namespace core::save_file;
    line(1);
    loaded = true;
    loadid = -1;
    line(2);
    if (args.opt(0, true)) {
        self[Deserialize]();
    } else {
        save = New(SaveData, Struct({}));
        save[Deserialize]();
    }
    line(3);
    active_slot = save[GetActiveSlot]();
    line(4);
    const Value keys = save[kb_bindings];
    if (is_struct(keys)) {
        const Value confirm = struct_get_from_hash(keys, accept);
        if (is_array(confirm) && array_get_index(confirm, kEnterKey) == -1) array_push(confirm, kEnterKey);
    }
    line(5);
    InputBindingsImport(false, save[kb_bindings], undefined);
    InputBindingsImport(true, save[gp_bindings], undefined);
    line(6);
    const Value w = SelectionIndex(active_slot[last_selected_world], array_length(worlds));
    const Value l = SelectionIndex(active_slot[last_selected_stage], array_length(worlds[w][levels]));
    line(7);
    // A reload after start-up has no loader, and no room to enter: the
    // cursor stays.
    if (!instance_exists(LOADEROBJ)) return Value();
    const Value target = Value(LOADEROBJ)[room_to_enter];
    if (target == rm_lvl_select || target == rm_title) {
        world_id = w;
        level_id = l;
        return Value();
    }
    const Value name = room_get_name(target);
    if (string_starts_with(name, "rm_w"_s)) {
        const Value pieces = string_split(name, "_"_s);
        const Value world = array_length(pieces) > 1 ? LevelRoomIndex(pieces[Value(1)]) : Value();
        const Value level = array_length(pieces) > 2 ? LevelRoomIndex(pieces[Value(2)]) : Value();
        if (!world.IsUndefined()) world_id = world;
        if (!level.IsUndefined()) level_id = level;
        return Value();
    }
    if (name == "rm_shrewy"_s) world_id = 0;
    if (name == "rm_master_gator"_s) world_id = 1;
    if (name == "rm_fishpig"_s) world_id = 2;
    level_id = array_length(worlds[Value(world_id)][levels]) - 1;
    return Value();
}

// Save(): writes the whole document, pretty-printed, to the file
// asynchronously; the new save id.
kit::Value Script_anon_40_3_40_qvl_Script_SaveFile(kit::Args)
{
    using namespace core;
    using namespace core::save_file;
    line(1);
    // A file this run must not replace (unreadable, or damaged without a
    // copy) stays as it is: the save goes nowhere.
    if (Value(keep_file).Truth()) return -1;
    buffer_seek(save_buffer, kSeekStart, 0);
    line(2);
    const Value json = json_stringify(self[Serialize](), true);
    line(3);
    buffer_write(save_buffer, kBufferString, json);
    line(4);
    const Value n = string_byte_length(json);
    saveid = buffer_save_async(save_buffer, save_name_v1, 0, n);
    // The engine has its copy; a pending load is to find the buffer clear
    // behind what it copies.
    if (loadid != -1) ClearBuffer(n + 1);
    line(5);
    return saveid;
}

// Deserialize(): a new document from the bytes the load left at the start
// of the buffer.
kit::Value Script_anon_40_4_40_qvl_Script_SaveFile(kit::Args)
{
    using namespace core;
    using namespace core::save_file;
    line(1);
    buffer_seek(save_buffer, kSeekStart, 0);
    const Value text = buffer_read(save_buffer, kBufferText);
    const Value n = LoadedSize(text);
    line(2);
    Value document;
    Value refusal;
    if (!text.IsWellFormedUtf8()) {
        refusal = "the text is not UTF-8"_s;
    } else {
        try_catch([&] { document = json_parse(text); },
                  [&](const Value& e) {
                      refusal = struct_get_from_hash(e, message);
                      if (refusal.IsUndefined()) refusal = string_of(e);
                  });
        if (refusal.IsUndefined() && (!is_struct(document) || is_callable(document))) {
            refusal = "the text is not one JSON object"_s;
        }
    }
    if (!refusal.IsUndefined()) {
        show_debug_message(save_name_v1 + ": not loaded ("_s + refusal + "); the game goes on with fresh save data"_s);
        KeepDamagedFile(n);
        document = Struct({});
    }
    line(3);
    core::TakeSaveDamage();
    save = New(SaveData, document);
    line(4);
    save[Deserialize]();
    if (core::TakeSaveDamage() && refusal.IsUndefined()) KeepDamagedFile(n);
    return Value();
}

// Serialize(): the document to write.
kit::Value Script_anon_40_5_40_qvl_Script_SaveFile(kit::Args)
{
    using namespace core;
    using namespace core::save_file;
    line(1);
    return save[Serialize]();
}

} // namespace game
