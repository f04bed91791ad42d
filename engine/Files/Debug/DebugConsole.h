#pragma once
// The overlay console's command line: splitting a line into words, running a
// command (a built-in function, a script or a built-in variable) and the
// completion list of names. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

// Cuts the line in place into words: runs of non-blank characters, where
// blanks between double quotes do not end a word (the quotes stay in it).
void DebugConsole_Tokenize(char* line, std::vector<char*>* tokens);

// Runs one command and prints its result to the debug console unless quiet:
// the first word names a function or script (called with the other words as
// arguments) or a built-in variable (printed).
void DebugConsole_Execute(int32_t count, char** tokens, bool quiet);

// Every known name containing the word: built-in functions, built-in
// variables, scripts, then the game data's strings without blanks or "@"
// not yet listed; sorted by DebugConsole_CompareCandidates.
void DebugConsole_BuildCandidates(const char* word, std::vector<const char*>* candidates);
// Names beginning with the word first, shorter first, then byte order.
bool DebugConsole_CompareCandidates(const char* word, const char* a, const char* b);

// The command history, oldest first; the cursor is the entry shown in the
// input line (-1 none). Up: older (from none or the oldest: the newest).
// Down: newer (from the newest: the oldest; from none: the newest).
struct DebugConsoleHistory {
    std::vector<std::string> lines;
    int32_t cursor = -1;

    void Append(const std::string& line);
    const std::string* Up();
    const std::string* Down();
};
