#include "engine/Files/Code/Value/RValueString.h"

#include <atomic>
#include <cstring>

#include "engine/Files/Code/Value/Code_Memory.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kVMExecTag = "Files/Code/VM_Exec";

RValueString* NewBody(const char* text, int32_t refCount, int32_t length)
{
    auto* body = static_cast<RValueString*>(MemoryManager_Alloc(sizeof(RValueString), kVMExecTag, __LINE__, false));
    if (body == nullptr) return nullptr; // the allocator has reported the failure
    body->text = text;
    body->refCount = refCount;
    body->length = length;
    return body;
}

int32_t TextLength(const char* text)
{
    if (text == nullptr) return 0;
    const size_t n = std::strlen(text);
    // Lengths live in 31 bits; texts that long cannot come from scripts.
    return n > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(n);
}

// Makes v (holding nothing) a string over a body that takes ownership of text.
void MakeStringOwning(RValue* v, char* text)
{
    RValue_MakeStringOwned(v, text, static_cast<size_t>(TextLength(text)));
}

} // namespace

void RValue_MakeStringOwned(RValue* v, char* text, size_t length)
{
    RValueString* body = NewBody(text, 1, length > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(length));
    if (body == nullptr) {
        Mem_Free(text);
        v->kind = KIND_UNDEFINED;
        v->v64 = 0;
        return;
    }
    v->kind = KIND_STRING;
    v->pStr = body;
}

char* RValue_MakeStringSpace(RValue* v, size_t length)
{
    v->kind = KIND_UNDEFINED;
    v->v64 = 0;
    // Texts that keep the block within the pools' largest element go inline.
    constexpr size_t kLongestInline = 512 - sizeof(RValueString) - 1;
    if (length <= kLongestInline) {
        auto* body = static_cast<RValueString*>(
            MemoryManager_Alloc(sizeof(RValueString) + length + 1, kVMExecTag, __LINE__, false));
        if (body == nullptr) return nullptr;
        char* text = reinterpret_cast<char*>(body + 1);
        text[length] = '\0';
        body->text = text;
        body->refCount = 1;
        body->length = static_cast<int32_t>(length | RVALUESTRING_INLINE);
        v->kind = KIND_STRING;
        v->pStr = body;
        return text;
    }
    auto* text = static_cast<char*>(MemoryManager_Alloc(length + 1, kVMExecTag, __LINE__, false));
    if (text == nullptr) return nullptr;
    text[length] = '\0';
    RValue_MakeStringOwned(v, text, length);
    return v->Kind() == KIND_STRING ? text : nullptr;
}

void RValueString::Inc(RValueString* body)
{
    std::atomic_ref<int32_t>(body->refCount).fetch_add(1, std::memory_order_relaxed);
}

void RValueString::Dec(RValueString* body)
{
    if (body == nullptr) return;
    // The count is atomic, so exactly one release sees it reach zero and
    // frees the body: no lock is needed, whichever thread releases.
    if (std::atomic_ref<int32_t>(body->refCount).fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    if (!body->IsConstant() && !body->IsInline()) Mem_Free(const_cast<char*>(body->text));
    body->text = nullptr;
    body->length = 0;
    Mem_Free(body);
}

char* String_Duplicate(const char* text)
{
    if (text == nullptr) return nullptr;
    const size_t n = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(MemoryManager_Alloc(n, kVMExecTag, __LINE__, false));
    if (copy != nullptr) std::memcpy(copy, text, n);
    return copy;
}

void RValue_InitConstString(RValue* v, const char* literal)
{
    const int32_t length =
        literal == nullptr ? 0 : static_cast<int32_t>(static_cast<uint32_t>(TextLength(literal)) | RVALUESTRING_CONSTANT);
    RValueString* body = NewBody(literal, 1, length);
    v->kind = body != nullptr ? KIND_STRING : KIND_UNDEFINED;
    v->pStr = body;
}

void RValue_MakeString(RValue* v, const char* text)
{
    if (text == nullptr) {
        MakeStringOwning(v, nullptr);
        return;
    }
    const size_t length = std::strlen(text);
    char* copy = RValue_MakeStringSpace(v, length);
    if (copy != nullptr) std::memcpy(copy, text, length);
}

void RValue_AssignString(RValue* v, const char* text)
{
    // Copy first: text may belong to the string about to be released.
    char* copy = String_Duplicate(text);
    v->FreeCounted();
    v->kind = KIND_UNDEFINED;
    v->v64 = 0;
    if (text != nullptr && copy == nullptr) return;
    MakeStringOwning(v, copy);
}

void RValue_AssignStringBody(RValue* v, const RValueString* body)
{
    // The new body is held by this one value, so it starts at one reference
    // whatever the given body's count. A text that is not constant belongs to
    // the given body and is copied, so the two bodies never free it twice.
    const char* text = body != nullptr ? body->text : nullptr;
    int32_t length = body != nullptr ? body->length : 0;
    char* owned = nullptr;
    if (body != nullptr && !body->IsConstant() && text != nullptr) {
        owned = String_Duplicate(text);
        text = owned;
        length = TextLength(owned);
    }
    v->FreeCounted();
    RValueString* fresh = NewBody(text, 1, length);
    if (fresh == nullptr) {
        Mem_Free(owned);
        v->kind = KIND_UNDEFINED;
        v->v64 = 0;
        return;
    }
    v->kind = KIND_STRING;
    v->pStr = fresh;
}
