// lh_datawin: builds a game-data file from a readable project folder.
//
//   lh_datawin <project folder | manifest.json> <output data.win> [--assets <folder>]... [--code <fragment>]
//
// --code merges the code generator's data fragment (the code list, scripts,
// global initialisation and object events of the code manifest) into the
// project (CodeFragment.h).
// --assets names a folder of asset files that are not in the project folder
// (the generated art and sound of the game's content); several are searched
// in the order given. The output is written to a temporary file beside it
// and renamed over the old one, so an interrupted build never leaves half a
// data file, and a refused project leaves the old one as it was. An
// extension library already in the output folder is checked against the
// functions the manifest lists (tools/datawin/ExtensionExports.h) before
// anything is written.

#include <algorithm>
#include <chrono>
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
    const auto start = std::chrono::steady_clock::now();
    ManifestOptions options;
    std::vector<const char*> positional;
    bool usage = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) options.assetFolders.emplace_back(argv[++i]);
        else if (arg == "--code" && i + 1 < argc && options.codeFragment.empty()) options.codeFragment = argv[++i];
        else if (arg.rfind("--", 0) == 0) usage = true;
        else positional.push_back(argv[i]);
    }
    if (usage || positional.size() != 2) {
        std::fprintf(stderr, "usage: %s <project folder | manifest.json> <output data.win> [--assets <folder>]... "
                     "[--code <fragment>]\n",
                     argv[0]);
        return 2;
    }
    GameDataProject project;
    std::string error;
    if (!Manifest_Load(positional[0], &project, &error, options)) {
        std::fprintf(stderr, "lh_datawin: %s\n", error.c_str());
        return 1;
    }
    const std::string output = positional[1];
    const size_t slash = output.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : output.substr(0, slash + 1);
    if (project.extensions && !ExtensionExports_Check(*project.extensions, folder.empty() ? "." : folder, &error)) {
        size_t begin = 0;
        while (begin < error.size()) {
            const size_t end = std::min(error.find('\n', begin), error.size());
            std::fprintf(stderr, "lh_datawin: %s: %s\n", positional[0], error.substr(begin, end - begin).c_str());
            begin = end + 1;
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
    if (!WriteFile(output, bytes, &error)) {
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
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("lh_datawin: wrote %zu bytes to %s in %.2f s\n", bytes.size(), output.c_str(), seconds);
    return 0;
}
