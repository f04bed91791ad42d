#pragma once
// One script function of the game data's script table. Once compiled it holds
// either the unit's bytecode (a code object) or its compiled-function record.

#include <cstdint>

class CCode;
class ZQObjectBase;
struct CompiledFunction;

constexpr uint32_t Script_ConstructorBit = 0x80000000u;

class CScript {
public:
    explicit CScript(const char* scriptName);
    // Deletes code and the source-text copy.
    virtual ~CScript();
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    // Reads the script record at an image offset: {u32 name string offset,
    // u32 code index (bit 31: constructor)}, where game data without a code
    // chunk in a bytecode build has the string offset of the script's source
    // text in the second word. Drops what the script held before. False (and
    // nothing read) when the record or its texts lie outside the image.
    bool LoadFromChunk(uint32_t recordOffset);

    // Makes the unit callable: a compiled build binds the record of the code
    // index; otherwise (a bytecode build, or a code index past the compiled
    // table) the code object of its code entry is made. False when there is
    // no code to bind: no record and no code entry for the index.
    bool Compile();

    CCode* GetCode() const { return code; }

    CCode* code = nullptr;                     // bytecode builds: the unit's code object; owned
    CompiledFunction* compiledEntry = nullptr; // compiled builds: the unit's record
    ZQObjectBase* staticStruct = nullptr;      // made when first needed
    int32_t codeIndex = 0;                     // bit 31 set: the script is a constructor
    // Constructors: the members the last struct it made had when it returned,
    // which the next one's member table is sized for.
    int32_t newStructMembers = 0;
    char* sourceText = nullptr; // only without a code chunk in a bytecode build: owned copy
    const char* name;           // points into the game data (not owned)
};
