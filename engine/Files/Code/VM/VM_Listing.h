#pragma once
// The text form of bytecode: one line per instruction, "[offset] word : "
// then the instruction's bytes, its name with the suffixes of its types and
// its operand (a number, a variable name between '$', a text between double
// quotes, a built-in's name, or a branch target).

#include <cstdint>
#include <string>

class CCode;

// Written for each unit the interpreter starts while set. Nothing in the
// program sets it: a developer's switch.
extern bool VM_ListingEnabled;

// The line of the instruction at byte offset `at` of words (size bytes), with
// its line feed. An instruction running past size lists the bytes there are.
std::string VM_ListingLine(const uint32_t* words, int32_t size, int32_t at);
// Every line of a block of words, in order.
std::string VM_Listing(const uint32_t* words, int32_t size);
// Writes the unit's listing to the debug console.
void VM_WriteListing(const CCode* code);
