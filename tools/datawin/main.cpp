// lh_datawin: builds a game-data file from a readable project folder.
//
//   lh_datawin <project folder | manifest.json> <output data.win> [--code <fragment>]
//
// --code merges the code generator's data fragment (the code list, scripts,
// global initialisation and object events of the code manifest) into the
// project (CodeFragment.h).
// The output is written to a temporary file beside it and renamed over the
// old one, so an interrupted build never leaves half a data file.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"
#include "tools/datafile/GameDataProject.h"
#include "tools/datawin/Manifest.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error)
{
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        *error = "cannot create \"" + temporary + "\"";
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        *error = "cannot write \"" + path + "\"";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const bool withCode = argc == 5 && std::string(argv[3]) == "--code";
    if (argc != 3 && !withCode) {
        std::fprintf(stderr, "usage: %s <project folder | manifest.json> <output data.win> [--code <fragment>]\n",
                     argv[0]);
        return 2;
    }
    GameDataProject project;
    std::string error;
    if (!Manifest_Load(argv[1], &project, &error, withCode ? argv[4] : "")) {
        std::fprintf(stderr, "lh_datawin: %s\n", error.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes;
    try {
        bytes = GameDataProject_Build(project);
    } catch (const ChunkWriteError& e) {
        std::fprintf(stderr, "lh_datawin: %s\n", e.what());
        return 1;
    }
    if (!WriteFile(argv[2], bytes, &error)) {
        std::fprintf(stderr, "lh_datawin: %s\n", error.c_str());
        return 1;
    }
    // Audio-group files and streamed sounds go beside the game data.
    const std::string output = argv[2];
    const size_t slash = output.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : output.substr(0, slash + 1);
    for (const auto& [name, contents] : project.sideFiles) {
        if (!WriteFile(folder + name, contents, &error)) {
            std::fprintf(stderr, "lh_datawin: %s\n", error.c_str());
            return 1;
        }
    }
    std::printf("lh_datawin: wrote %zu bytes to %s\n", bytes.size(), argv[2]);
    return 0;
}
