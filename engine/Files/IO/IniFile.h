#pragma once
// INI documents: the reading half that start-up needs for options.ini. The
// file subsystem adds writing, flushing and the ini_* built-ins around it.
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
// Section and key names are exact and case-sensitive. Main thread only.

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
    bool dirty = false;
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

// Frees the document (null is ignored).
void IniFile_Destroy(IniFile* ini);
