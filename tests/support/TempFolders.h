#pragma once
// A fresh folder per test, removed with everything in it when the test ends;
// and the save and bundle areas placed in two such folders.
//
// A test's folder lies in its program's folder (lh_test_XXXXXX under the
// system's temporary folder), which the program's own process makes and
// removes when it ends. Processes the program starts find that folder in the
// environment and make their folders there: the child of a death test, which
// runs the test again from its start, and a forked run often end without
// unwinding (exit, _exit, a game's fatal error), so their folders would
// outlive them; inside the program's folder they go when the program ends.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "engine/Files/IO/LoadSave.h"

namespace temp_folders {

// A folder made from a mkdtemp pattern below parent, canonical. One that
// cannot be made throws (failing the test) rather than leave an empty path
// that would put the test's files at the root.
inline std::string MakeFolder(const std::filesystem::path& parent, const char* pattern)
{
    std::string path = (parent / pattern).string();
    if (mkdtemp(path.data()) == nullptr) throw std::runtime_error("cannot make a folder " + path);
    return std::filesystem::canonical(path).string();
}

// Removes a folder with everything in it, where this process made it: a
// forked child that unwinds or calls exit() must not take away its parent's
// folder, still in use.
inline void RemoveIfMadeHere(const std::string& path, pid_t owner)
{
    if (owner != getpid()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

class ProgramFolder {
public:
    static const std::string& Path()
    {
        static ProgramFolder folder;
        return folder.path_;
    }
    ~ProgramFolder() { RemoveIfMadeHere(path_, owner_); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

private:
    static constexpr const char* kVariable = "LH_TEST_PROGRAM_FOLDER";

    ProgramFolder()
    {
        std::error_code error;
        const char* inherited = std::getenv(kVariable);
        if (inherited != nullptr && std::filesystem::is_directory(inherited, error)) {
            path_ = inherited;
            return;
        }
        path_ = MakeFolder(std::filesystem::temp_directory_path(), "lh_test_XXXXXX");
        owner_ = getpid();
        setenv(kVariable, path_.c_str(), 1);
    }

    std::string path_;
    pid_t owner_ = 0;
};

} // namespace temp_folders

class TempFolder {
public:
    TempFolder()
    {
        path_ = temp_folders::MakeFolder(temp_folders::ProgramFolder::Path(), "XXXXXX");
    }
    ~TempFolder() { temp_folders::RemoveIfMadeHere(path_, owner_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, without a trailing '/'.
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    // Writes a file (making its folders) below the folder.
    void Write(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path file = std::filesystem::path(path_) / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    // The file's bytes, or "<missing>".
    std::string Read(const std::string& name) const
    {
        std::ifstream in(std::filesystem::path(path_) / name, std::ios::binary);
        if (!in) return "<missing>";
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    std::string path_;
    pid_t owner_ = getpid();
};

// The bundle and save areas in folders of their own, the working directory
// unset and the current directory the bundle folder, for one test.
class AreaFolders {
public:
    AreaFolders()
    {
        LoadSave_SetAreaFolders(bundle.Path().c_str(), save.Path().c_str());
        LoadSave_SetWorkingDirectory(nullptr);
        oldCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(bundle.Path());
    }
    ~AreaFolders()
    {
        std::error_code ignored;
        std::filesystem::current_path(oldCwd_, ignored);
        LoadSave_SetWorkingDirectory(nullptr);
    }

    TempFolder bundle;
    TempFolder save;

private:
    std::filesystem::path oldCwd_;
};
