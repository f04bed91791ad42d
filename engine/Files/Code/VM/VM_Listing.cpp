/*
 * Turns bytecode into text, one line per instruction: byte offset, instruction word, raw bytes,
 * name with type suffixes, then the operand. VM_ListingLine formats a single instruction, and the
 * two walkers call it from offset 0, stepping by VM_InstructionLength; one collects the text, the
 * other sends it to the debug console. Sizes and offsets are in bytes while the code is indexed in
 * words, so an offset must be a multiple of 4 and the start of an instruction.
 */
#include "engine/Files/Code/VM/VM_Listing.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/VMBuffer.h"
#include "engine/Files/Code/VM/VM_Debugger.h"
#include "engine/Files/Code/VM/VM_Instructions.h"
#include "engine/Files/Code/VM/GameTexts.h"

bool VM_ListingEnabled = false;

namespace {

// The longest instruction is 12 bytes, 24 hex digits, so at least one space follows.
constexpr size_t kBytesColumns = 25;
constexpr size_t kNameColumns = 10;

void Append(std::string& line, const char* format, ...) LH_PRINTF_FORMAT(2, 3);
void Append(std::string& line, const char* format, ...)
{
    // One call adds at most 511 characters; a longer text operand is cut there, closing quote
    // included.
    char piece[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(piece, sizeof piece, format, args);
    va_end(args);
    line += piece;
}

bool IsBranchForm(uint32_t opcodeByte)
{
    // Break words (0xFF) have both bits set too, so they are excluded by value.
    return (opcodeByte & 0xA0) == 0xA0 && opcodeByte != 0xFF;
}

} // namespace

std::string VM_ListingLine(const uint32_t* words, int32_t size, int32_t at)
{
    const uint32_t word = words[at / 4];
    const uint32_t opcode = VMWord_OpcodeByte(word);
    int32_t length = VM_InstructionLength(word);
    // An operand running past the unit is cut off, so the hex loop stays inside the words.
    if (length > size - at) length = size - at;

    std::string line;
    Append(line, "[%08x] %08x : ", static_cast<uint32_t>(at), word);
    const auto* bytes = reinterpret_cast<const uint8_t*>(words) + at;
    std::string hex;
    for (int32_t i = 0; i < length; ++i) Append(hex, "%02x", bytes[i]);
    line += hex;
    if (hex.size() < kBytesColumns) line.append(kBytesColumns - hex.size(), ' ');

    // The name; every suffix counts two columns, whatever its length.
    size_t columns = 0;
    if (opcode == 0xFF) {
        const char* name = VM_BreakName(VMWord_Low16(word));
        line += name;
        columns = std::strlen(name);
    } else {
        const char* name = VM_OpcodeName(opcode);
        line += name;
        columns = std::strlen(name);
        // Bits 7 and 5 of the opcode byte tell how many types are shown: only bit 7 means one,
        // neither means two, and branches show none. 0x07520000 gives "conv.i.v", the low nibble
        // first.
        if ((opcode & 0xA0) == 0x80) {
            line += VMType_Suffix(VMWord_Type1(word));
            columns += 2;
        } else if ((opcode & 0xA0) == 0) {
            line += VMType_Suffix(VMWord_Type1(word));
            line += VMType_Suffix(VMWord_Type2(word));
            columns += 4;
        }
    }
    if (columns < kNameColumns) line.append(kNameColumns - columns, ' ');

    const uint32_t* operand = &words[at / 4 + 1];
    // Compares with the uncut length: an operand cut off by the end of the unit is not read.
    const bool present = VMWord_HasOperand(word) && length >= VM_InstructionLength(word);
    if (opcode == 0x84) {
        Append(line, "%d", VMWord_Low16(word));
    } else if (IsBranchForm(opcode)) {
        // The distance counts from the branch word itself: 0xB6FFFFFE at 0x20 is -2 words, so the
        // target is 0x18.
        Append(line, "0x%08x", static_cast<uint32_t>(at + VMWord_BranchWords(word) * 4));
    } else if (present) {
        switch (VMWord_Type1(word)) {
        case VMType_Double: {
            double d;
            // Operands are only word-aligned, hence the copy for 8-byte values.
            std::memcpy(&d, operand, 8);
            Append(line, "%f", d);
            break;
        }
        case VMType_Float: {
            float f;
            std::memcpy(&f, operand, 4);
            Append(line, "%f", static_cast<double>(f));
            break;
        }
        case VMType_Int32: {
            const auto n = static_cast<int32_t>(operand[0]);
            // Only a call's operand is a function id; script ids and ids without an entry are
            // printed as numbers.
            const RFunction* builtin = opcode == 0xD9 && n >= 0 && n < FunctionId_FirstScript ? Function_Get(n) : nullptr;
            if (builtin != nullptr) {
                Append(line, "%s", builtin->name);
            } else {
                Append(line, "%d", n);
            }
            break;
        }
        case VMType_Int64: {
            int64_t n;
            std::memcpy(&n, operand, 8);
            Append(line, "%" PRId64, n);
            break;
        }
        case VMType_Bool:
            line += operand[0] == 1 ? "true" : "false";
            break;
        case VMType_Variable:
            // Without this bit the instance comes from the stack at run time, so no name is
            // printed.
            if ((operand[0] & VMRef_InstanceInWord) != 0) {
                Append(line, "$%s$", Code_Variable_GetName(static_cast<int32_t>(operand[0] & VMRef_SlotMask)));
            } else {
                line += "$unknown$";
            }
            break;
        case VMType_String: {
            const char* text = g_GameTexts.get(static_cast<int32_t>(operand[0]), nullptr);
            Append(line, "\"%s\"", text != nullptr ? text : "");
            break;
        }
        case VMType_DebugString: {
            const auto index = static_cast<int32_t>(operand[0]);
            const char* text = index >= 0 && index < VM_DebugStringCount ? VM_DebugStrings[index] : nullptr;
            Append(line, "\"%s\"", text != nullptr ? text : "");
            break;
        }
        case VMType_Immediate:
            Append(line, "%d", VMWord_Low16(word));
            break;
        default:
            break;
        }
    }
    line += "\n";
    return line;
}

std::string VM_Listing(const uint32_t* words, int32_t size)
{
    std::string text;
    // The length is at least 4, so the walk always advances, and an operand cut off at the end
    // finishes it.
    for (int32_t at = 0; at < size; at += VM_InstructionLength(words[at / 4])) {
        text += VM_ListingLine(words, size, at);
    }
    return text;
}

void VM_WriteListing(const CCode* code)
{
    if (code == nullptr || code->vm == nullptr || code->vm->code == nullptr) return;
    const uint32_t* words = code->vm->code;
    const int32_t size = code->vm->size;
    for (int32_t at = 0; at < size; at += VM_InstructionLength(words[at / 4])) {
        // Passed through "%s" because game texts in the line may contain percent signs.
        DebugConsole.Output("%s", VM_ListingLine(words, size, at).c_str());
    }
}
