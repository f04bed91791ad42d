#pragma once
// Loading the game: the compiled game's descriptor, the game data image, its
// header and extensions (before any window exists), options.ini beside the
// data, the debug-information file, and later every other chunk.
//
// Each step returns false with a text naming what failed (for the data file:
// the chunk and the offset) and changes nothing it cannot undo; start-up
// shows the text and ends with exit code 1. Main thread only.

#include <cstdint>
#include <string>

struct IniFile;

// Registers the chunk readers start-up hands chunks to: the runner's own
// (general header, options, strings, code, variables, functions, languages)
// and the hand-offs of scripts ("SCPT" → Script_Load), the global
// initialisation list ("GLOB"), extensions ("EXTN", read by PreLoadWAD),
// timelines ("TMLN"), objects ("OBJT") and rooms ("ROOM").
void StartUp_RegisterChunkReaders();

// Makes the compiled game's descriptor (CompiledGameInfo_Init) the one in
// use, reads the game data (the descriptor's embedded image, else the file
// Runner_LocateGameData names) into memory for the run, sets the working
// directory and the bundle folder, runs PreLoadWAD, then sets the save
// folder, reads options.ini beside the data and the debug-information file.
bool RunnerLoadGame(std::string* error);

// The header pre-pass over the loaded image: checks the container, reads the
// general header, registers every built-in function group (logged
// "InitQVLFunctions"), and reads the extension packages and loads their
// libraries.
bool PreLoadWAD(std::string* error);

// Reads every chunk PreLoadWAD left: prepares the script and variable tables,
// creates the global object and starts the collector thread, hands each
// chunk to its reader, and runs the compiled game's lookup pass. Objects made
// meanwhile start in the collector's generation 4; afterwards new objects
// start in generation 0 again.
bool ProcessChunks(std::string* error);

// ---- options.ini -----------------------------------------------------------------

// The options.ini document read beside the game data; null when none was read.
IniFile* Runner_GetOptionsIni();
// Reads options.ini at path (a missing file is no error) and applies "Trace"
// and "SleepMargin" (the latter unless "-sleepmargin" was given). The keys are
// looked up in the sections in the order they appear, the first one found
// counting. The document stays for ApplyOptionsIniWindows.
void Runner_ReadOptionsIni(const char* path);
// For every section of options.ini with a "PreGraphicsInitFile" key: the
// extension's pre-graphics call with that value, "PreGraphicsInitialisation"
// and the section's "PreGraphicsInitArg" (or ""). Runs before graphics start.
void ApplyOptionsIniWindows();

// ---- debug-information file ----------------------------------------------------------

// The debug-information file: a "FORM" container (the data file's framing)
// holding a "DBGI" and a "SCPT" chunk. Its path: "-zqdebugpath" when given (a
// folder there means <game>.zqdebug inside it), else <game>.zqdebug beside
// the game data, <game> being the game's name (the data file's name without
// its extension when the game has none).
std::string DebugInfoFile_Locate();
// Reads the file (kept for the run) and installs its chunks as the code's
// debug information. A missing file is no error (nothing is installed and
// false is returned with an empty error); a malformed one gives false with
// the error text and installs nothing.
bool DebugInfoFile_Load(const char* path, std::string* error);
// The loaded file's bytes (null and 0 when none is loaded).
const uint8_t* DebugInfoFile_Bytes(uint64_t* size);

// Frees what loading kept besides the image (the options.ini document, the
// compiled game's descriptor, the debug information); after the shutdown,
// which frees the game data (GameData_FreeAll).
void RunnerLoadGame_Release();
