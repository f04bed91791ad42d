#pragma once
// Reads an image file with Debian's python3-pil, the independent reader the
// tests compare the engine's written files against. LH_DEBIAN_PYTHON3 must be
// defined for the test program (tests/CMakeLists.txt).

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace pil_image {

// "<mode> <width> <height>" (the mode as stored in the file), then one
// "r g b a" line per pixel, rows top-down; empty when PIL could not read it.
inline std::vector<std::string> ReadWithPil(const std::string& path)
{
    const std::string script = "from PIL import Image\n"
                               "im = Image.open('" + path + "')\n"
                               "print(im.mode, im.size[0], im.size[1])\n"
                               "for p in im.convert('RGBA').getdata(): print(*p)\n";
    const std::string command = std::string(LH_DEBIAN_PYTHON3) + " -c \"" + script + "\"";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[4096];
    size_t n = 0;
    while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

} // namespace pil_image
