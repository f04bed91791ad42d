// lh_datawin: builds a game-data file from a readable project folder.
//
//   lh_datawin <project folder | manifest.json> <output data.win>
//
// The output is written to a temporary file beside it and renamed over the
// old one, so an interrupted build never leaves half a data file. An
// extension library already in the output folder is checked against the
// functions the manifest lists (tools/datawin/ExtensionExports.h) before
// anything is written.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"
#include "tools/datafile/GameDataProject.h"
#include "tools/datawin/ExtensionExports.h"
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <project folder | manifest.json> <output data.win>\n", argv[0]);
        return 2;
    }
    GameDataProject project;
    std::string error;
    if (!Manifest_Load(argv[1], &project, &error)) {
        std::fprintf(stderr, "lh_datawin: %s\n", error.c_str());
        return 1;
    }
    const std::string output = argv[2];
    const size_t slash = output.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : output.substr(0, slash + 1);
    if (project.extensions && !ExtensionExports_Check(*project.extensions, folder.empty() ? "." : folder, &error)) {
        size_t start = 0;
        while (start < error.size()) {
            const size_t end = std::min(error.find('\n', start), error.size());
            std::fprintf(stderr, "lh_datawin: %s: %s\n", argv[1], error.substr(start, end - start).c_str());
            start = end + 1;
        }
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
    for (const auto& [name, contents] : project.sideFiles) {
        if (!WriteFile(folder + name, contents, &error)) {
            std::fprintf(stderr, "lh_datawin: %s\n", error.c_str());
            return 1;
        }
    }
    std::printf("lh_datawin: wrote %zu bytes to %s\n", bytes.size(), argv[2]);
    return 0;
}
