/*
 * Writes the race's variables as one flat section of words for a trace line, and reads single
 * values back out of such lines. Race builds the text when the watch set in SetUp calls it: the
 * room first, then titled groups of names and values. The readers take the section apart at the
 * group titles, so the titles Race writes, kGroups and the word layout must change together.
 */
#include "tests/game/replays/RaceRunWatch.h"

#include <cstdlib>
#include <sstream>

#include "game/kit/Value.h"
#include "tests/game/config/ConfigGame.h"

namespace replay_test {

namespace {

kit::Var carts_v{"carts"};

// The rival's manifest and take, where the content keeps them.
std::string RaceFile(const std::string& name)
{
    return std::string(LH_REPLAYS) + "/../../../content/race/" + name;
}

} // namespace

void RaceRunGame::SetUp()
{
    ReplayGame::SetUp();
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* name : {"shadow_rm_w1_b1_00.json", "shadow_rm_w1_b1_s02.csv"}) {
        // Each pair is a file name and its contents, so the run gets the files under the names
        // they have in the content.
        files.emplace_back(name, config_test::ReadFile(RaceFile(name)));
    }
    WithFiles(std::move(files));
    WithSteamTestMode("initialised=1,app_id=378090");
    WatchAlso([this](const char* between) { return Race(between); });
}

std::string RaceRunGame::Word(CInstance* instance, const char* name) const
{
    if (instance == nullptr) return "-";
    const kit::Value v = kit::Value::Adopt(Variable(instance, name));
    switch (v.Kind()) {
    case KIND_NUMBER: return replay_run::ShownReal(v.Real());
    case KIND_INT32:
    // The "i" keeps an integer apart from a real of equal value: 3 shows as "i3", not "3".
    case KIND_INT64: return "i" + replay_run::ShownReal(v.Real());
    case KIND_BOOL: return v.Truth() ? "true" : "false";
    case KIND_UNDEFINED: return "undefined";
    // An empty string still has to give a word, or RaceWord would take the next name for this
    // one's value.
    case KIND_STRING: return v.Text()[0] == '\0' ? "-" : std::string(v.Text());
    default: return "kind" + std::to_string(v.Kind());
    }
}

// The separator is a space for a trace line and a newline for the end state. It goes before each
// group, while the words inside a group are parted by spaces in both.
std::string RaceRunGame::Race(const char* between)
{
    std::string text = "race " + CurrentRoomName();
    const auto group = [&](const char* title, CInstance* instance, std::initializer_list<const char*> names) {
        text += std::string(between) + title;
        if (instance == nullptr) {
            text += " -";
            return;
        }
        for (const char* name : names) text += std::string(" ") + name + " " + Word(instance, name);
    };
    CInstance* rival = InstanceOf("obj_shadow");
    group("rival", rival, {"i", "done", "place", "started", "fly", "sp", "hop", "hurt", "won"});
    if (rival != nullptr) {
        // Two coordinates follow the one name, so RaceWord asked for "at" gives x alone.
        text += " at " + replay_run::ShownReal(rival->i_x) + " " + replay_run::ShownReal(rival->i_y);
    }
    group("finish", InstanceOf("obj_race_finish"), {"first", "won", "timr", "t_end", "rain"});
    CInstance* trophy = InstanceOf("obj_race_trophy");
    group("trophy", trophy, {"state"});
    if (trophy != nullptr) {
        text += " at " + replay_run::ShownReal(trophy->i_x) + " " + replay_run::ShownReal(trophy->i_y);
    }
    group("podium", InstanceOf("obj_race_podium"), {"rt", "sink"});
    // The crowd by its members' rise and knock-over ticks, a pair each.
    text += std::string(between) + "crowd";
    for (CInstance* member : Instances("obj_race_crowd")) text += " " + Word(member, "rt") + "/" + Word(member, "dead");
    // The course's crabs, which the player passes or punches.
    text += std::string(between) + "crabs";
    for (CInstance* crab : Instances("obj_crab")) {
        text += " " + replay_run::ShownReal(crab->i_x) + "/" + replay_run::ShownReal(crab->i_y) + "/" +
                Word(crab, "death_state");
    }
    group("cam", InstanceOf("obj_race_cam"), {"on", "t"});
    group("clear", InstanceOf("obj_race_clear"), {"won", "cart", "timr", "sel", "lock", "picked", "sax_lk"});
    CInstance* manager = Manager();
    text += std::string(between) + "level";
    if (manager == nullptr) return text + " -";
    text += " complete " + Word(manager, "level_complete");
    // -1 stands for carts that are no array, which keeps that case apart from an empty array's 0.
    int64_t carts = -1;
    RunOn(manager, [&] {
        const kit::Value held = kit::Value(carts_v);
        carts = held.IsArray() ? held.ArrayLength() : -1;
    });
    return text + " carts " + std::to_string(carts);
}

namespace {

// A title left out here would let the group before it run on into its words.
const char* const kGroups[] = {"rival", "finish", "trophy", "podium", "crowd", "crabs", "cam", "clear", "level"};

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool IsGroup(const std::string& word)
{
    for (const char* g : kGroups) {
        if (word == g) return true;
    }
    return false;
}

// The words of one group of the race section, after its name.
std::vector<std::string> GroupWords(const TraceLine& line, const std::string& group)
{
    const std::vector<std::string> words = Words(line.Section("race"));
    std::vector<std::string> in;
    size_t at = 0;
    while (at < words.size() && words[at] != group) ++at;
    // For an absent group the search ends at words.size(), and the step past the title goes one
    // beyond it, so the loop does not run and the result is empty.
    for (++at; at < words.size() && !IsGroup(words[at]); ++at) in.push_back(words[at]);
    return in;
}

} // namespace

std::string RaceWord(const TraceLine& line, const std::string& group, const std::string& name)
{
    const std::vector<std::string> words = GroupWords(line, group);
    // Moves on by one word, not by pairs, since "at" has two values after it. In "i 12 done
    // false", "done" gives "false".
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i] == name) return words[i + 1];
    }
    return "";
}

std::string RaceRoomOf(const TraceLine& line)
{
    const std::vector<std::string> words = Words(line.Section("race"));
    return words.empty() ? "" : words[0];
}

std::vector<double> CrowdRise(const TraceLine& line)
{
    std::vector<double> rise;
    // atof stops at the slash, so "12/0" gives the rise 12; a word such as "undefined" gives 0.
    for (const std::string& pair : GroupWords(line, "crowd")) rise.push_back(std::atof(pair.c_str()));
    return rise;
}

bool LogsAchievement(const std::string& output, const std::string& id)
{
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // The call and the id must stand on the same line, so an id printed elsewhere in the
        // output does not count.
        if (line.find("steam_set_achievement(") != std::string::npos && line.find(id) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace replay_test
