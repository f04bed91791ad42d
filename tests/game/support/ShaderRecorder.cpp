/*
 * Swaps chosen built-ins in the engine's function registry for wrappers that log a call and then
 * run the routine they replaced. The constructor fills one slot per name, and the shared index
 * ties slots[i] to kStandIns[i]. A wrapped call goes through Note, which appends to calls, and
 * then on to the routine saved in its slot. The slots, the calls and the current shader are
 * file-wide because a plain routine pointer carries no object, so two recorders would overwrite
 * each other's state.
 */
#include "tests/game/support/ShaderRecorder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Base/EventContext.h"
#include "game/kit/Kit.h"

namespace game_test {

namespace {

using kit::Value;

// A stand-in is a plain routine, so each stood-in built-in takes one of a
// fixed set of slots that remembers its name and the engine's routine.
constexpr size_t kSlots = 8;

struct Slot {
    std::string builtin;
    // Null marks a free slot, which the destructor passes over.
    TRoutine original = nullptr;
};

std::array<Slot, kSlots> slots;
std::vector<ShaderRecorder::Call> calls;
// Follows the shader_set and shader_reset calls that reach Note, so it stays -1 while shader_set
// is not among the recorded built-ins.
int64_t currentShader = -1;
bool recording = false;

// The uniform setters: a handle, then the values or an array of them.
bool IsUniformSetter(const std::string& builtin)
{
    return builtin == "shader_set_uniform_f" || builtin == "shader_set_uniform_i" ||
           builtin == "shader_set_uniform_f_array" || builtin == "shader_set_uniform_i_array";
}

bool IsArraySetter(const std::string& builtin)
{
    return builtin == "shader_set_uniform_f_array" || builtin == "shader_set_uniform_i_array";
}

// Another built-in's argument as a number: a number or a bool as itself, a
// typed reference (a sound, a sprite) as its index, any other kind (a
// texture, a string) NaN, since converting it could raise an error inside
// the built-in.
double ArgumentNumber(const RValue& arg)
{
    if (arg.Kind() == KIND_NUMBER || arg.Kind() == KIND_BOOL) return arg.val;
    // The index is the low 32 bits read as signed, so low bits of 0xffffffff give -1.
    if (arg.Kind() == KIND_REF) return static_cast<double>(static_cast<int32_t>(arg.v64 & 0xffffffffu));
    return std::nan("");
}

// Runs before the engine's routine, so a call is in the list even when that routine then raises an
// error.
void Note(const std::string& builtin, int argc, const RValue* args)
{
    ShaderRecorder::Call call;
    call.builtin = builtin;
    call.eventType = EventContext.event_type;
    call.eventNumber = EventContext.event_number;
    if (builtin == "shader_set") {
        currentShader = argc > 0 ? Value::Copy(args[0]).Int64() : -1;
        call.shader = currentShader;
    } else if (builtin == "shader_reset") {
        // The entry keeps the shader being ended: after shader_set(5), the reset is noted with 5,
        // and the calls after it with -1.
        call.shader = currentShader;
        currentShader = -1;
    } else if (IsUniformSetter(builtin)) {
        call.shader = currentShader;
        call.handle = argc > 0 ? Value::Copy(args[0]).Int64() : -1;
        if (IsArraySetter(builtin)) {
            const Value items = argc > 1 ? Value::Copy(args[1]) : Value();
            for (int32_t i = 0; i < items.ArrayLength(); ++i) call.values.push_back(Value(items[Value(i)]).Real());
        } else {
            // Argument 0 is the handle, so shader_set_uniform_f(7, 1.5, 2) gives handle 7 and
            // values {1.5, 2}.
            for (int i = 1; i < argc; ++i) call.values.push_back(Value::Copy(args[i]).Real());
        }
    } else {
        call.shader = currentShader;
        for (int i = 0; i < argc; ++i) call.values.push_back(ArgumentNumber(args[i]));
    }
    calls.push_back(std::move(call));
}

// N is fixed at compile time, so each instantiation is a routine of its own that finds its slot
// without being told which built-in was called.
template <size_t N>
void StandIn(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    Note(slots[N].builtin, argc, args);
    slots[N].original(result, self, other, argc, args);
}

// Expands to &StandIn<0> up to &StandIn<7>, in slot order.
template <size_t... N>
constexpr std::array<TRoutine, kSlots> StandIns(std::index_sequence<N...>)
{
    return {&StandIn<N>...};
}

constexpr std::array<TRoutine, kSlots> kStandIns = StandIns(std::make_index_sequence<kSlots>{});

} // namespace

bool ShaderRecorder::Call::IsUniform() const
{
    return IsUniformSetter(builtin);
}

const std::vector<std::string>& ShaderRecorder::ShaderBuiltins()
{
    static const std::vector<std::string> builtins = {"shader_set", "shader_reset", "shader_set_uniform_f",
                                                      "shader_set_uniform_f_array", "shader_set_uniform_i"};
    return builtins;
}

ShaderRecorder::ShaderRecorder(const std::vector<std::string>& builtins)
{
    EXPECT_FALSE(recording) << "one shader recorder at a time";
    EXPECT_LE(builtins.size(), kSlots) << "more built-ins than the recorder has slots";
    recording = true;
    calls.clear();
    currentShader = -1;
    // Names past kSlots are reported above and then ignored here, which keeps both arrays within
    // bounds.
    for (size_t i = 0; i < builtins.size() && i < kSlots; ++i) {
        int32_t id = -1;
        if (!Function_Find(builtins[i].c_str(), &id)) {
            ADD_FAILURE() << "no built-in " << builtins[i];
            continue;
        }
        TRoutine original = nullptr;
        Function_GetInfo(id, nullptr, &original, nullptr);
        slots[i] = Slot{builtins[i], original};
        Function_Replace(builtins[i].c_str(), kStandIns[i]);
    }
}

ShaderRecorder::~ShaderRecorder()
{
    // Undone last to first, which matters for a name given twice: slot 1 then holds StandIn<0> as
    // its original, and slot 0, restored after it, puts the engine's routine back.
    for (size_t i = kSlots; i-- > 0;) {
        if (slots[i].original != nullptr) Function_Replace(slots[i].builtin.c_str(), slots[i].original);
        slots[i] = Slot{};
    }
    // Calls() hands out a reference to this list, so read it while the recorder lives.
    calls.clear();
    currentShader = -1;
    recording = false;
}

std::vector<ShaderRecorder::Call>& ShaderRecorder::Calls()
{
    return calls;
}

} // namespace game_test
