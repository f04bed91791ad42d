#pragma once
// A fresh folder per test under the system's temporary folder, removed with
// everything in it when the test ends; and the save and bundle areas placed
// in two such folders.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Files/IO/LoadSave.h"

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lh_test_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = std::filesystem::canonical(pattern).string();
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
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
