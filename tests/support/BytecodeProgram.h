#pragma once
// Assembled bytecode loaded the way the game loads it: the assembler's units,
// scripts, variables, functions and texts (and extension packages, when the
// project brings them) become a data file that the runner's chunk readers
// read in this process (scripts included); units then run through
// CCode::Execute. Built-ins a program calls must be registered
// before Load, as start-up registers them before the chunks are read.
// Shared by the interpreter's tests and benchmarks.

#include <memory>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/Extension/Extension_Main.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/Chunk_OPTN.h"
#include "engine/Files/Run/Chunk_STRG.h"
#include "engine/Files/Run/Chunk_VARI.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Script/Script_Main.h"
#include "tools/datafile/GameDataProject.h"
#include "tools/vmasm/VMAssembler.h"

class BytecodeProgram {
public:
    BytecodeProgram() = default;
    ~BytecodeProgram() { Unload(); }
    BytecodeProgram(const BytecodeProgram&) = delete;
    BytecodeProgram& operator=(const BytecodeProgram&) = delete;

    // Forgets every loaded table (data file, chunks, scripts, code entries).
    static void ResetTables()
    {
        GameData_SetImage(nullptr, 0);
        Form_Close();
        ChunkTable_Clear();
        GEN8_Reset();
        OPTN_Reset();
        STRG_Reset();
        VARI_Reset();
        Code_ClearEntries();
        GameData_SetHasCodeChunk(false);
        Extension_FreePackages();
    }

    // Assembles text into a data file of the format version and loads it.
    // False with the reason. project, when given, is the start of the data
    // file (the program's units go after its code units).
    bool Load(const std::string& text, int version, std::string* error, GameDataProject project = {})
    {
        VMAsmProgram program;
        if (!VMAsm_Assemble(text, &program, error)) return false;
        project.general.version = version;
        if (project.general.gameName.empty()) project.general.gameName = "lh_bytecode_program";
        const size_t first = project.code ? project.code->size() : 0;
        if (!VMAsm_AddToProject(program, &project, error)) return false;
        names_.assign(first, std::string());
        for (const VMAsmUnit& unit : program.units) names_.push_back(unit.code.name);
        try {
            image_ = GameDataProject_Build(project);
        } catch (const std::exception& e) {
            *error = e.what();
            return false;
        }
        return LoadImage(error);
    }

    // Loads image() as it is now (tests change its bytes first).
    bool LoadImage(std::string* error)
    {
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_RegisterRunnerReaders();
        ChunkTable_Register("SCPT", &ReadScripts);
        ChunkTable_Register("EXTN", &ReadExtensions);
        Script_Init();
        if (!Form_Open(error)) return false;
        if (!ChunkTable_Read("GEN8", error)) return false;
        if (!ChunkTable_ReadRemaining(error)) return false;
        if (!Script_Prepare()) {
            *error = "the scripts did not prepare";
            return false;
        }
        return true;
    }

    void Unload()
    {
        units_.clear();
        Script_Free();
        ResetTables();
    }

    std::vector<uint8_t>& Image() { return image_; }

    // The code index of a unit, -1 for none.
    int32_t IndexOf(const std::string& name) const
    {
        for (size_t i = 0; i < names_.size(); ++i) {
            if (names_[i] == name) return static_cast<int32_t>(i);
        }
        return -1;
    }

    // The code object of a unit, made on first use; null for no such unit.
    CCode* Unit(const std::string& name)
    {
        const int32_t i = IndexOf(name);
        if (i < 0) return nullptr;
        if (units_.size() <= static_cast<size_t>(i)) units_.resize(static_cast<size_t>(i) + 1);
        if (!units_[static_cast<size_t>(i)]) units_[static_cast<size_t>(i)] = std::make_unique<CCode>(i, 0);
        return units_[static_cast<size_t>(i)].get();
    }

    // Runs a unit (other defaults to self); result holds what it leaves.
    void Run(const std::string& name, CInstance* self, RValue* result, int argc = 0, RValue* args = nullptr,
             CInstance* other = nullptr)
    {
        CCode* code = Unit(name);
        if (code != nullptr) code->Execute(self, other != nullptr ? other : self, result, nullptr, argc, args);
    }

private:
    static bool ReadScripts(const FormChunk& chunk, std::string* error)
    {
        if (Script_Load(chunk.payload, chunk.size)) return true;
        *error = "the script table was refused";
        return false;
    }

    // As start-up does: the packages, then their libraries from the bundle
    // folder, before the function table names their functions.
    static bool ReadExtensions(const FormChunk& chunk, std::string* error)
    {
        if (!Extension_LoadChunk(GameData_Base(), GameData_Size(), chunk.offset, chunk.size)) {
            *error = "the extension packages were refused";
            return false;
        }
        Extension_LoadAll();
        return true;
    }

    std::vector<uint8_t> image_;
    std::vector<std::string> names_;
    std::vector<std::unique_ptr<CCode>> units_;
};
