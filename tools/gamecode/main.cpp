// lh_gamecode: writes the compiled-function table, the declarations game code
// uses and the data side of the code binding from the code manifest.
//
//   lh_gamecode <code manifest folder> <project root> <output folder>
//
// writes <output>/gen/CompiledGame.cpp, <output>/gen/CodeUnits.h and
// <output>/gen/CodeFragment.json. A manifest that fails its checks writes
// nothing: the message names file, line and unit, the exit code is 1 and the
// old outputs stay. Each output is written to a temporary file and renamed
// over the old one, and a text that did not change is not rewritten.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/gamecode/CodeManifest.h"

namespace {

bool SameText(const std::filesystem::path& path, const std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream old;
    old << in.rdbuf();
    return old.str() == text;
}

bool WriteText(const std::filesystem::path& path, const std::string& text, std::string* error)
{
    if (SameText(path, text)) return true;
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << text;
        if (!out.flush()) {
            *error = "cannot write \"" + temporary.string() + "\"";
            return false;
        }
    }
    std::error_code failed;
    std::filesystem::rename(temporary, path, failed);
    if (failed) {
        std::filesystem::remove(temporary, failed);
        *error = "cannot write \"" + path.string() + "\"";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <code manifest folder> <project root> <output folder>\n", argv[0]);
        return 2;
    }
    CodeManifest manifest;
    std::string error;
    if (!CodeManifest_Load(argv[1], argv[2], &manifest, &error)) {
        std::fprintf(stderr, "lh_gamecode: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[3]) / "gen";
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    const std::vector<std::pair<std::string, std::string>> outputs = {
        {"CodeUnits.h", CodeManifest_UnitsHeader(manifest)},
        {"CompiledGame.cpp", CodeManifest_TableSource(manifest)},
        {"CodeFragment.json", CodeManifest_DataFragment(manifest)},
    };
    for (const auto& [name, text] : outputs) {
        if (!WriteText(folder / name, text, &error)) {
            std::fprintf(stderr, "lh_gamecode: %s\n", error.c_str());
            return 1;
        }
    }
    std::printf("lh_gamecode: %zu units\n", manifest.units.size());
    return 0;
}
