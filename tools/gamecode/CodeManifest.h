#pragma once
// The code manifest: every unit of the game's compiled code, in code-index
// order, in text files of content/code/ (every "*.units" file, in name order,
// each line in turn). A line is
//
//   <name> <kind> <owner> <source>
//
// with '#' starting a comment. Kinds and the names they take:
//
//   global       qvl_GlobalScript_<owner>                   the top-level body of script file <owner>
//   script       qvl_Script_<function>                      a function script file <owner> declares
//   constructor  qvl_Script_<function>                      the same, used with new
//   nested       qvl_Script_anon@<n>@<owner>,
//                qvl_Script____struct___<n>@<owner>         a function inside unit <owner>, or
//                                                           inside the body of script file <owner>
//   nested_constructor                                      a nested function used with new (named as
//                                                           nested, run as a constructor)
//   event        qvl_Object_<owner>_<Event>_<subkind>       an event of object <owner>
//   precreate    qvl_RoomCC_<owner>_<n>_PreCreate           pre-create code of instance n of room <owner>
//   create       qvl_RoomCC_<owner>_<n>_Create              creation code of instance n of room <owner>
//   room         qvl_Room_<owner>_Create                    creation code of room <owner>
//
// <source> is the game source that holds the unit's body (a path from the
// project root), or "generated" for a script file's body that only binds the
// functions the file declares. Event names: Create, Destroy, Alarm, Step,
// Collision (subkind: the other object's name), Keyboard, Mouse, Other, Draw,
// KeyPress, KeyRelease, Trigger, CleanUp, Gesture, PreCreate.
//
// From the manifest come the compiled-function table (record i is unit i),
// the declarations game code uses (gen/CodeUnits.h) and the data side the
// data-file builder merges (its code list, scripts, global initialisation
// and object events).

#include <string>
#include <vector>

enum class UnitKind { Global, Script, Constructor, Nested, NestedConstructor, Event, PreCreate, Create, Room };

struct CodeUnit {
    std::string name;
    UnitKind kind = UnitKind::Global;
    std::string owner;
    std::string source;
    // Where the manifest lists it, for messages: "content/code/a.units:12".
    std::string where;

    // The name as a C++ identifier: every '@' written as "_40_".
    std::string symbol;
    // The function of game code that holds the body: game::<body>.
    std::string body;
    // Script-style units: the function's name (without "qvl_Script_").
    std::string function;
    // Events: the event kind and subkind (a number, or an object's name).
    int eventKind = -1;
    std::string eventSubkind;
};

struct CodeManifest {
    std::vector<CodeUnit> units;
};

// One manifest file's text, appended to the manifest after the units it
// holds already. file names the text in messages. Each failure names file,
// line and unit.
bool CodeManifest_Parse(const std::string& text, const std::string& file, CodeManifest* manifest, std::string* error);
// Checks what only the whole manifest shows: names listed twice or alike
// once '@' is mapped, owners that name no unit, missing sources (under
// projectRoot; empty: not checked).
bool CodeManifest_Check(const CodeManifest& manifest, const std::string& projectRoot, std::string* error);
// Parses every "*.units" file of the folder in name order, then checks.
bool CodeManifest_Load(const std::string& folder, const std::string& projectRoot, CodeManifest* manifest,
                       std::string* error);

// The texts generated from a checked manifest.
std::string CodeManifest_TableSource(const CodeManifest& manifest);  // gen/CompiledGame.cpp
std::string CodeManifest_UnitsHeader(const CodeManifest& manifest);  // gen/CodeUnits.h
std::string CodeManifest_DataFragment(const CodeManifest& manifest); // the builder's --code JSON
