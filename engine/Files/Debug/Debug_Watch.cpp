#include "engine/Files/Debug/Debug_Watch.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/VMBuffer.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/VM/VM_Debugger.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Debug/Debug_Reply.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr uint32_t kConstantWord = 0xC0070000u;
constexpr uint32_t kSlotMask = 0x07FFFFFFu;
constexpr const char* kUnevaluable = "Unable to evaluate";

bool ExecutionOn = true;

// A text of the packet: u32 byte count, then the bytes (a NUL among them
// ends the text).
bool ReadText(DebugRequest& request, std::string* out)
{
    const uint32_t length = request.U32();
    const uint8_t* bytes = request.Take(length);
    if (request.Short()) return false;
    out->assign(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), length));
    return true;
}

struct Expression {
    std::vector<uint32_t> words;
    std::vector<std::string> strings;
    bool resolvable = true; // every name found and every offset inside the words
};

// The word at byte offset at, when a whole aligned word lies there.
uint32_t* WordAt(Expression& e, int64_t at)
{
    const int64_t bytes = static_cast<int64_t>(e.words.size()) * 4;
    if (at < 0 || at % 4 != 0 || at + 4 > bytes) return nullptr;
    return &e.words[static_cast<size_t>(at / 4)];
}

// Reads and relocates one packet. False when it runs short of the request.
bool ReadExpression(DebugRequest& request, DebugExpressionUse use, Expression* e)
{
    std::string ignored;
    if (!ReadText(request, &ignored)) return false;

    const uint32_t length = request.U32();
    const uint8_t* code = request.Take(length);
    if (request.Short()) return false;
    if (length % 4 != 0 || length == 0) e->resolvable = false;
    e->words.assign(length / 4, 0);
    if (length >= 4) std::memcpy(e->words.data(), code, (length / 4) * 4);

    const uint32_t variables = request.U32();
    if (request.Short() || !request.Has(static_cast<uint64_t>(variables) * 8)) return request.MarkShort(), false;
    for (uint32_t g = 0; g < variables; ++g) {
        std::string name;
        if (!ReadText(request, &name)) return false;
        const uint32_t count = request.U32();
        if (request.Short() || !request.Has(static_cast<uint64_t>(count) * 8)) return request.MarkShort(), false;
        for (uint32_t k = 0; k < count; ++k) {
            const int32_t kind = request.S32();
            const uint32_t offset = request.U32();
            const int32_t slot = Code_Variable_FindByKind(name.c_str(), kind);
            uint32_t* word = WordAt(*e, static_cast<int64_t>(offset) + 4);
            // An unknown name or an offset outside the bytecode leaves the
            // expression unevaluable; nothing is patched there.
            if (slot < 0 || word == nullptr) {
                e->resolvable = false;
                continue;
            }
            *word = (*word & ~kSlotMask) | (static_cast<uint32_t>(slot) & kSlotMask);
        }
    }

    const uint32_t functions = request.U32();
    if (request.Short() || !request.Has(static_cast<uint64_t>(functions) * 8)) return request.MarkShort(), false;
    for (uint32_t g = 0; g < functions; ++g) {
        std::string name;
        if (!ReadText(request, &name)) return false;
        const uint32_t count = request.U32();
        if (request.Short() || !request.Has(static_cast<uint64_t>(count) * 4)) return request.MarkShort(), false;
        int32_t id = -1;
        const bool found = Function_Find(name.c_str(), &id);
        for (uint32_t k = 0; k < count; ++k) {
            const uint32_t offset = request.U32();
            const int64_t at = static_cast<int64_t>(offset) + (use == DebugExpressionUse::Condition ? 4 : 0);
            uint32_t* word = WordAt(*e, at);
            if (!found || word == nullptr) {
                e->resolvable = false;
                continue;
            }
            *word = static_cast<uint32_t>(id);
        }
    }

    const uint32_t strings = request.U32();
    if (request.Short() || !request.Has(static_cast<uint64_t>(strings) * 4)) return request.MarkShort(), false;
    e->strings.reserve(strings);
    for (uint32_t s = 0; s < strings; ++s) {
        std::string text;
        if (!ReadText(request, &text)) return false;
        e->strings.push_back(std::move(text));
    }

    const uint32_t fixups = request.U32();
    if (request.Short() || !request.Has(static_cast<uint64_t>(fixups) * 4)) return request.MarkShort(), false;
    for (uint32_t f = 0; f < fixups; ++f) {
        const uint32_t offset = request.U32();
        uint32_t* word = WordAt(*e, static_cast<int64_t>(offset) - 4);
        if (word == nullptr) {
            e->resolvable = false;
            continue;
        }
        *word = kConstantWord;
    }
    return !request.Short();
}

// The texts push.ds reads while the expression runs.
class StringTableScope {
public:
    explicit StringTableScope(const std::vector<std::string>& strings)
        : savedTable_(VM_DebugStrings), savedCount_(VM_DebugStringCount)
    {
        pointers_.reserve(strings.size());
        for (const std::string& s : strings) pointers_.push_back(s.c_str());
        VM_DebugStrings = pointers_.data();
        VM_DebugStringCount = static_cast<int32_t>(pointers_.size());
    }
    ~StringTableScope()
    {
        VM_DebugStrings = savedTable_;
        VM_DebugStringCount = savedCount_;
    }
    StringTableScope(const StringTableScope&) = delete;
    StringTableScope& operator=(const StringTableScope&) = delete;

private:
    std::vector<const char*> pointers_;
    const char* const* savedTable_;
    int32_t savedCount_;
};

// Runs relocated words as a unit of their own in the current frame's
// context. False when the run raised an error.
bool Execute(const Expression& e, RValue* result)
{
    if (!ExecutionOn) return false;
    CCode unit(INT32_MAX, 0);
    const uint32_t bytes = static_cast<uint32_t>(e.words.size() * 4);
    auto* words = static_cast<uint32_t*>(MemoryManager_Alloc(bytes, "Files/Debug/Debug_Watch", __LINE__, false));
    if (words == nullptr) return false;
    std::memcpy(words, e.words.data(), bytes);
    unit.vm = new VMBuffer();
    unit.vm->code = words;
    unit.vm->size = static_cast<int32_t>(bytes);
    unit.name = "watch";

    CInstance* self = nullptr;
    CInstance* other = nullptr;
    ZQObjectBase* locals = nullptr;
    if (const VMContext* context = VM_CurrentContext) {
        self = context->self;
        other = context->other;
        locals = context->locals;
    }

    StringTableScope strings(e.strings);
    const int32_t savedMode = g_DebugStepState.mode;
    g_DebugStepState.mode = -1;
    VMContext* savedContext = VM_CurrentContext;
    bool failed = false;
    {
        ErrorSuppressionGuard suppress;
        try {
            unit.Execute(self, other, result, locals, 0, nullptr);
        } catch (const ZQQVLException&) {
            failed = true;
        }
        if (suppress.ErrorSeen()) failed = true;
    }
    VM_CurrentContext = savedContext;
    g_DebugStepState.mode = savedMode;
    return !failed;
}

void MakeUnevaluable(RValue* out)
{
    out->Free();
    RValue_MakeString(out, kUnevaluable);
}

} // namespace

bool Debug_EvaluateWatch(DebugRequest& request, RValue* out)
{
    Expression e;
    if (!ReadExpression(request, DebugExpressionUse::Watch, &e)) return false;
    if (!e.resolvable) {
        MakeUnevaluable(out);
        return true;
    }
    RValue result;
    result.flags = 0;
    result.kind = KIND_UNDEFINED;
    result.v64 = 0;
    if (!Execute(e, &result)) {
        result.Free();
        MakeUnevaluable(out);
        return true;
    }
    out->Free();
    *out = result;
    return true;
}

bool Debug_ConditionTaken(const uint8_t* packet, int32_t length)
{
    DebugRequest request(packet, length);
    Expression e;
    // A condition that cannot be read, resolved or run stops the game: the
    // developer asked to stop there and should see why.
    if (!ReadExpression(request, DebugExpressionUse::Condition, &e) || !e.resolvable) return true;
    RValue result;
    result.flags = 0;
    result.kind = KIND_UNDEFINED;
    result.v64 = 0;
    const bool ran = Execute(e, &result);
    const double value = ran ? RValue_ToReal(&result) : 0.0;
    result.Free();
    return !ran || value > 0.5;
}

void Debug_SetWatchExecution(bool on) { ExecutionOn = on; }
