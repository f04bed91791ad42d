#pragma once
// Command-line switches that the error path and the consoles read. The
// command-line parser sets them once at start-up; tests set them directly.
//
//   "-noerrors"           error dialogs off (they are on by default)
//   "-jsonErrors"         uncaught exceptions are written as JSON to standard error
//   "-output" <file>      the OutputConsole also appends to this file
//   "-debugoutput" <file> the DebugConsole also appends to this file
//   "-outputdebugstring"  console output is mirrored to the debugger output
//
// Any thread may read them.

#include <string>

bool Runner_ErrorDialogsEnabled();
void Runner_SetErrorDialogsEnabled(bool enabled);

bool Runner_JsonErrors();
void Runner_SetJsonErrors(bool json);

bool Runner_OutputDebugString();
void Runner_SetOutputDebugString(bool mirror);

// The file sinks of the two line consoles, selected by the console's sink
// byte: 0 the OutputConsole ("-output"), 1 the DebugConsole ("-debugoutput").
constexpr unsigned char ConsoleFileSink_Output = 0;
constexpr unsigned char ConsoleFileSink_Debug = 1;

// Gives the sink a file by its UTF-8 name; null or "" takes the file away.
// Other sink values are ignored.
void Runner_SetConsoleFile(unsigned char sink, const char* utf8Name);
// True with the name when the sink has a file.
bool Runner_GetConsoleFile(unsigned char sink, std::string* utf8Name);
