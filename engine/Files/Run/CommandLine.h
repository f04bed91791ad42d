#pragma once
// The command line: its tokens (what parameter_count and parameter_string
// read) and the engine's options.
//
// The tokens are the program's arguments as the system hands them over
// (already split, quotes already removed by whoever started the process),
// token 0 being the program path. Options are matched without regard to
// case, and each option that takes values consumes the tokens after it:
//   -game <path>, -output <file>, -debugoutput <file>, -record <file>,
//   -playback <file>, -zqdebugpath <path>, -minidumpdir <dir>,
//   -sleepmargin <ms>, -profiledump <file> <seconds>;
//   -dir, -monitor, -runTest and -exit take the next token only when it does
//   not begin with '-' (the main loop reads "-exit <seconds>" itself).
// "-minidump", "-fullminidump" and "-minidumpdir" ask for crash reports
// (Minidump.h); start-up installs the handler.
// An option missing its value is ignored. Options of the engine that nothing
// reads (-software, -intel, -multivb, -novb, -manualvsync, -inawindow,
// -vanillaGFX, -compresstextures ...) and every other token are accepted and
// left for whoever asks for the tokens.
// Main thread, at start-up.

#include <cstdint>
#include <string>
#include <vector>

// Keeps the tokens and sets the switches the options ask for (the switches
// of RunnerOptions.h and the crash-report options are first put back to
// their start-up values).
void ParseCommandLine(int argc, const char* const* argv);

// Number of tokens (0 before ParseCommandLine).
int32_t CommandLine_GetTokenCount();
// Token i, or null outside 0 .. count - 1.
const char* CommandLine_GetToken(int32_t index);

// A command-line text split as the game's home platform splits it: tokens
// separated by characters below '!' outside double quotes, the quotes
// removed. Used to hand parameters to a relaunched game without a shell.
std::vector<std::string> CommandLine_Split(const char* text);
