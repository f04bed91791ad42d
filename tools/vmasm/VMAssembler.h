#pragma once
// A bytecode assembler: readable text in, code units with the references the
// game data's tables resolve (variables, functions, texts) out. Tests, the
// data-file builder and the fuzz seeds share it.
//
// Text, one statement a line; ';' starts a comment:
//
//   .code <name> [locals=<n>] [args=<n>] [flags=<n>]   a new code unit
//   .script <name> [constructor]      the unit is also a script of that name
//   .start <label>                    the unit starts there (default: its first word)
//   .word <n>[, <n>...]               raw words
//   <label>:
//   <mnemonic> [operands] [types=<n>] [low=<n>]
//
// Mnemonics are the listing's names with the suffixes of their types
// ("push.i", "pop.v.v", "conv.i.v", "add.d.d", "call.i", "b", "chkindex"):
// one suffix for the one-type opcodes (push, pushv, push.l, push.g, push.b,
// push.i, dup, call, ret, exit, popz), two for the others (pop, popv, conv,
// the arithmetic, set), none for branches and extended operations. Suffixes:
// .d .f .i .l .b .v .s .ds .~ .u .e. types= and low= overwrite the word's
// type byte and low half after the rest is assembled.
//
// Operands:
//   push.<t> <value>       a number (d, f, i, l), true/false (b), "text" (s,
//                          with \" \\ \n \t \xNN), a request text index (ds),
//                          a variable (v), or (e) a 16-bit number; push.i
//                          @<label> pushes the label's byte offset
//   push.i.e <n>           the 16-bit immediate
//   pop.<t>.<t> <variable> and pop.e.<t> <o>, <m> (the stack-reordering pop)
//   dup.<t> <n>  |  dup.<t> swap <a>, <b>
//   set.<t>.<t> lt|le|eq|ne|ge|gt
//   b, bt, bf, pushenv, popenv <label>  |  popenv exit (leaves the block early)
//   call.i <function name>, <argc>  |  call.i 499999, <argc>  |  call.v <argc>
//   pushref <asset type>, <index>
// A variable is <target>.<name>, then "[]" when its array index is on the
// stack and "!" to make absent arrays on the way (which takes an index from
// the stack too). Targets: self, other, all,
// noone, global, builtin, local, localself, value, container, argument,
// nothing, static, stack (the instance code is on the stack), or a number
// (an object index or instance id). arg.<n>[.<depth>] is an argument by
// number. Names may also be written $name$.
//
// A line of the instruction listing ("[offset] word : bytes  name operand")
// reassembles too: the word and operand bytes give what the listing does not
// print, and the printed variable and function names, texts and branch
// targets are resolved again.
//
// Errors name the line and column.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datafile/CodeChunkWriter.h"
#include "tools/datafile/GameDataProject.h"

// A use of a name by the instruction at word `word` of unit `unit`; its
// operand is the next word.
struct VMAsmReference {
    uint32_t unit = 0;
    uint32_t word = 0;
    std::string name;
};

struct VMAsmUnit {
    CodeChunkUnit code;     // name, locals, arguments and flags, words, start, texts
    std::string scriptName; // listed as a script of this name; "" when not
    bool constructor = false;
};

struct VMAsmProgram {
    std::vector<VMAsmUnit> units;
    std::vector<VMAsmReference> variables; // the operand's low 27 bits take the variable's slot
    std::vector<VMAsmReference> functions; // the operand takes the function's id
};

// Assembles text. Statements before the first ".code" belong to a unit named
// implicitUnit (an error when it is null). False with "line L, column C:
// message" in error.
bool VMAsm_Assemble(const std::string& text, VMAsmProgram* out, std::string* error,
                    const char* implicitUnit = nullptr);

// Adds a program to a project: its units after the project's code units, its
// references to the variable and function tables (entries of the same name
// take more references), its scripts to the script table. Below format
// version 15 the words get the older opcodes, and a program that refers to
// variables cannot be written (older tables carry no references). False
// with the reason.
bool VMAsm_AddToProject(const VMAsmProgram& program, GameDataProject* project, std::string* error);

// The two halves of VMAsm_AddToProject for builders that place the units
// themselves: references whose unit numbers are already the project's code
// indices join the tables, and a unit's words get the older opcodes.
void VMAsm_AddReferences(const std::vector<VMAsmReference>& variables, const std::vector<VMAsmReference>& functions,
                         GameDataProject* project);
bool VMAsm_ToOldOpcodes(CodeChunkUnit* unit, std::string* error);
