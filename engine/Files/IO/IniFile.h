#pragma once
// INI documents: read from the save area (else the bundle area), changed in
// memory and written back to the save area when flushed. Start-up reads
// options.ini with the same class; scripts reach one current document
// through the ini_* built-ins (Function_Ini.h).
//
// Format as read here ("blank" = tab, LF, CR, space, '#' or ';'):
//   - a UTF-8 byte-order mark is skipped; text before the first '[' is lost;
//   - "[name]" opens a section; the name runs to the next ']' (even across
//     lines); a section whose name was seen before is not replaced, so the
//     keys under the repeated header are lost;
//   - "key = value": the key runs to the next '=' with trailing blanks
//     removed; the value must start on the same line; a value in double
//     quotes or apostrophes keeps its spaces and ends at the same quote;
//     any other value ends at CR, LF, '#' or ';' with trailing spaces and
//     tabs removed; the first value of a repeated key stays;
//   - '#' and ';' start comments that run to the line end.
// Section and key names are exact and case-sensitive.
//
// Written form: "[name]" CR LF, then each key as name="value" CR LF, in the
// order sections and keys were created. A value holding a double quote is
// written in apostrophes instead, so it reads back as it was. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct IniKey {
    std::string name;
    std::string value;
    uint32_t order = 0; // order of creation within its section
};

struct IniSection {
    std::string name;
    int32_t keyCounter = 0;
    uint32_t id = 0; // order of creation in the document
    std::map<std::string, IniKey> keys;
};

struct IniFile {
    std::string fileName;   // "" for a document made from a string
    bool named = false;
    std::string text;       // held only until it is parsed
    bool hasText = false;
    int32_t lineCounter = 0;
    bool dirty = false;     // set by every write, delete and flush command
    int32_t nextSectionId = 0;
    std::map<std::string, IniSection> sections;
};

// Makes a document named name. With readNow the text is read and parsed at
// once: the save-area copy when one exists and bundleOnly is false, else the
// bundle copy. An absolute name with bundleOnly names the file itself (start-
// up passes the full path of options.ini beside the game data). A file that
// cannot be read gives an empty document. Null for a null name.
IniFile* IniFile_Open(const char* name, bool readNow, bool bundleOnly);
// A nameless document without sections.
IniFile* IniFile_CreateEmpty();
// Parses a copy of text into the document; false for null.
bool IniFile_ParseString(IniFile* ini, const char* text);
// Fills the sections from the text held (reading the file first when none
// is held); false when there is no text.
bool IniFile_Parse(IniFile* ini);

// The record, or null (also for null arguments).
IniSection* IniFile_FindSection(IniFile* ini, const char* section);
IniKey* IniFile_FindKey(IniFile* ini, const char* section, const char* key);

// The sections in the order they were created.
std::vector<IniSection*> IniFile_SectionsInOrder(IniFile* ini);

// Null when the three texts can be written and read back unchanged; else
// why not (a section name with ']', a key with '=', a line break or blanks
// at its ends, a value with a line break or with both kinds of quote).
const char* IniFile_WhyUnstorable(const char* section, const char* key, const char* value);

// Stores value (null: "") under section and key, making them when missing;
// false for a null section or key. The section "SYSTEM_COMMAND" stores
// nothing: its key "INI_FILE_FLUSH" with the value "NOW" flushes at once.
bool IniFile_Write(IniFile* ini, const char* section, const char* key, const char* value);
// False when there was nothing to delete.
bool IniFile_DeleteKey(IniFile* ini, const char* section, const char* key);
bool IniFile_DeleteSection(IniFile* ini, const char* section);

// The whole document as text; written to its name in the save area first
// when it changed and has a name (the changed mark is then cleared, also
// when the write fails).
std::string IniFile_Flush(IniFile* ini);

// Frees the document (null is ignored).
void IniFile_Destroy(IniFile* ini);
