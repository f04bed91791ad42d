/*
 * Builds runtime objects from fixture files and turns the Python model's printed output into maps
 * that tests can look up. Load chains atlas, JSON reader and skeleton data into one Loaded owner,
 * and LoadArm feeds it the two arm files. On the model side, RunModel captures the output of one
 * run, and ParseNumbers or ParseWords splits it, depending on whether the values are numbers or
 * long digit strings.
 */
#pragma once
// Loads the arm test skeleton (fixtures/arm.json over fixtures/arm.atlas) and
// runs the Python model of the runtime for comparison.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Animation/Runtime/Atlas.h"
#include "engine/Files/Animation/Runtime/SkeletonData.h"
#include "engine/Files/Animation/Runtime/SkeletonJson.h"

namespace SkeletonFixture {

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string Fixture(const char* name) { return std::string(LH_SKELETON_FIXTURES) + "/" + name; }

// Owns all three stages and releases them in reverse order of creation. Copying is deleted because
// two copies would dispose the same pointers twice.
struct Loaded {
    spAtlas* atlas = nullptr;
    spSkeletonJson* json = nullptr;
    spSkeletonData* data = nullptr;
    Loaded() = default;
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;
    ~Loaded()
    {
        spSkeletonData_dispose(data);
        spSkeletonJson_dispose(json);
        spAtlas_dispose(atlas);
    }
};

// Reads a skeleton text over an atlas text; data is null when refused.
inline std::unique_ptr<Loaded> Load(const std::string& skeleton, const std::string& atlas)
{
    auto loaded = std::make_unique<Loaded>();
    loaded->atlas = spAtlas_create(atlas.data(), static_cast<int>(atlas.size()), "", nullptr);
    // A refused atlas leaves json null as well as data, so check json before reading its error, as
    // LoadArm does.
    if (loaded->atlas == nullptr) return loaded;
    loaded->json = spSkeletonJson_create(loaded->atlas);
    loaded->data = spSkeletonJson_readSkeletonDataLength(loaded->json, skeleton.data(), static_cast<int>(skeleton.size()));
    return loaded;
}

inline std::unique_ptr<Loaded> LoadArm()
{
    auto loaded = Load(ReadFile(Fixture("arm.json")), ReadFile(Fixture("arm.atlas")));
    EXPECT_NE(loaded->data, nullptr) << (loaded->json != nullptr ? loaded->json->error : spRuntime_getError());
    return loaded;
}

// The model's output: "<kind> <name> values..." lines keyed "<kind> <name>".
using Lines = std::map<std::string, std::vector<double>>;
using Words = std::map<std::string, std::string>;

inline std::string RunModel(const std::string& arguments)
{
    // Arguments reach the shell unquoted, so spaces separate them. Folding stderr into the output
    // puts a Python traceback into the failure message below.
    const std::string command = std::string(LH_DEBIAN_PYTHON3) + " " + LH_SKELETON_REFERENCE + " " + arguments + " " +
                                "2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
        EXPECT_EQ(pclose(pipe), 0) << output;
    }
    return output;
}

inline Lines ParseNumbers(const std::string& output)
{
    Lines lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, name;
        words >> kind >> name;
        std::vector<double> values;
        double v;
        while (words >> v) values.push_back(v);
        // "bone hand 1 2" becomes key "bone hand" with {1, 2}. A repeated key keeps its last line.
        lines[kind + " " + name] = values;
    }
    return lines;
}

inline Words ParseWords(const std::string& output)
{
    Words words;
    std::istringstream in(output);
    std::string kind, value;
    while (in >> kind >> value) words[kind] = value;
    return words;
}

} // namespace SkeletonFixture
