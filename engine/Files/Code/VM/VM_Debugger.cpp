// Breakpoints: the table, the break words in the code and what happens when
// one is reached.

#include "engine/Files/Code/VM/VM_Debugger.h"

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/VM/CodeProfiler.h"
#include "engine/Files/Code/VM/DebuggerLink.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/VM/VM_Instructions.h"

const char* const* VM_DebugStrings = nullptr;
int32_t VM_DebugStringCount = 0;
bool Debug_BreakWordsInserted = false;
DebugStepState g_DebugStepState;
int32_t g_DebugPollCount = 0;

namespace {

// The link table's entries before the debugger link fills them: no link.
bool NoLinkAnswer() { return false; }
void NoLinkUpdate() {}
int NoLinkPauseOnError(const char*) { return 0; }
// Without a link, a breakpoint that has a condition is therefore never taken; one without a
// condition does not ask.
bool NoLinkCondition(const uint8_t*, int32_t) { return false; }
void NoLinkCapture(const char*) {}

} // namespace

// Constant-initialised, so the link's start-up fill finds it ready whatever
// order the program's initialisers run in.
constinit DebuggerLinkTable g_DebuggerLink{NoLinkAnswer,       NoLinkAnswer,    NoLinkUpdate, NoLinkAnswer,
                                           NoLinkPauseOnError, NoLinkCondition, NoLinkAnswer, NoLinkCapture};

namespace {

// An entry is in use exactly when its address is not null. Used entries need not be adjacent, so
// the loops walk the whole table.
DebugBreakpoint Breakpoints[Debug_BreakpointCount] = {};
bool Suspended = false;

// Clears the table entry only. The saved word is lost with it, so a break word still standing in
// the code has to be replaced before this call.
void FreeEntry(DebugBreakpoint& entry)
{
    entry = DebugBreakpoint{0, nullptr, 0, nullptr};
}

} // namespace

const DebugBreakpoint* Debug_GetBreakpoint(int32_t i)
{
    return i >= 0 && i < Debug_BreakpointCount ? &Breakpoints[i] : nullptr;
}

void Debug_InsertBreakpoints()
{
    // Only insertion looks at this flag. Setting it takes no break word out;
    // Debug_RemoveBreakpoints does that.
    if (Suspended) return;
    for (DebugBreakpoint& entry : Breakpoints) {
        if (entry.address == nullptr) continue;
        *entry.address = VMWord_Breakpoint;
        // Set only when a word was written, so an empty table does not send code through the
        // debugger loop.
        Debug_BreakWordsInserted = true;
    }
}

void Debug_RemoveBreakpoints()
{
    for (DebugBreakpoint& entry : Breakpoints) {
        if (entry.address != nullptr) *entry.address = entry.savedWord;
    }
    Debug_BreakWordsInserted = false;
}

void Debug_ResetBreakpoints()
{
    for (DebugBreakpoint& entry : Breakpoints) FreeEntry(entry);
    Debug_BreakWordsInserted = false;
    Suspended = false;
    g_DebugPollCount = 0;
}

void Debug_ClearBreakpoints()
{
    for (DebugBreakpoint& entry : Breakpoints) FreeEntry(entry);
}

void Debug_AddBreakpoint(uint32_t* address, int32_t conditionLength, const uint8_t* condition)
{
    if (address == nullptr) return;
    for (const DebugBreakpoint& entry : Breakpoints) {
        if (entry.address == address) return;
    }
    // A freed entry in the middle is reused first. With all 256 entries in use the loop ends
    // without a change.
    for (DebugBreakpoint& entry : Breakpoints) {
        if (entry.address != nullptr) continue;
        entry.address = address;
        // Length and condition agree after this: a null condition or a length of 0 or less stores
        // 0 and null, which VM_HitBreakpoint takes as unconditional.
        entry.conditionLength = condition != nullptr && conditionLength > 0 ? conditionLength : 0;
        entry.condition = entry.conditionLength > 0 ? condition : nullptr;
        // An address that shows the break word already (inserted before) keeps
        // no break word as its instruction.
        entry.savedWord = *address;
        return;
    }
}

void Debug_ClearBreakpoint(const uint32_t* address)
{
    for (DebugBreakpoint& entry : Breakpoints) {
        if (entry.address == address) {
            FreeEntry(entry);
            return;
        }
    }
}

void Debug_SetBreakpointsSuspended(bool suspended)
{
    Suspended = suspended;
}

bool Debug_BreakpointsSuspended() { return Suspended; }

// Takes all break words out, runs the instruction at pc through VM_RunGeneric and puts the words
// back, so that instruction is read as it stood before.
uint8_t* VM_HitBreakpoint(uint8_t* sp, VMContext* context, bool stepBack)
{
    // pc is already past the break word: with pc at 24 the breakpoint is at byte 20, which is word
    // 5.
    uint32_t* address = const_cast<uint32_t*>(context->words) + (context->pc - 4) / 4;
    const DebugBreakpoint* hit = nullptr;
    for (const DebugBreakpoint& entry : Breakpoints) {
        if (entry.address == address) {
            hit = &entry;
            break;
        }
    }

    // An address that no entry holds counts as taken, as does an entry without a condition.
    bool taken = true;
    if (hit != nullptr && hit->condition != nullptr) taken = g_DebuggerLink.conditionTaken(hit->condition, hit->conditionLength);
    if (taken) g_CodeProfiler.setPaused(true);
    if (stepBack) context->pc -= 4;
    // Must come before the word is read again below, which would otherwise find the break word.
    Debug_RemoveBreakpoints();
    if (taken && g_DebuggerLink.hasServer()) g_DebuggerLink.pauseLoop();

    uint8_t* result = sp;
    const uint32_t word = context->words[context->pc / 4];
    if (word >= VMWord_FirstBreak && VMWord_Low16(word) == VMBreak_Breakpoint) {
        // A break word that no entry replaced: nothing stood there, so step over it.
        context->pc += 4;
        // nextInsn has to follow pc, since the fast loop picks its handler by instruction number.
        context->nextInsn = context->insnIndex[context->pc / 4];
    } else {
        VM_CurrentContext = context;
        result = VM_RunGeneric(word, sp, context);
    }
    // Writes nothing if breakpoints were suspended in the meantime.
    Debug_InsertBreakpoints();
    return result;
}
