// The script asset credits_data: credits_get_data(), the end credits as one
// fixed list of rows, built once into the function's statics and shared by
// every later call. The people and firms named are placeholders of ours.

#include <cstdio>
#include <string>

#include "game/ui/credits/CreditsNames.h"

namespace game {

namespace credits::data {

using namespace kit;

inline Var data{"data"};

// Makes the rows in list order; each row's member values (its name array,
// its columns) are made before the row that holds them.
class RowMaker {
public:
    // n names, the next ones of the placeholder roll call.
    Value NameArray(int n)
    {
        const Value out = ConstArray();
        for (int i = 0; i < n; ++i) array_push(out, Value::String(NextName()));
        return out;
    }
    Value Header(const ConstString& heading) { return Struct({{type, "header"_s}, {text, heading}, {sprite, undefined}}); }
    Value Role(const ConstString& job) { return Struct({{type, "role"_s}, {text, job}}); }
    Value Names(int n)
    {
        const Value list = NameArray(n);
        return Struct({{type, "names"_s}, {names, list}});
    }
    Value Gap(double pixels) { return Struct({{type, "gap"_s}, {px, pixels}}); }
    Value Block(const ConstString& firm, int n)
    {
        const Value list = NameArray(n);
        return Struct({{header, firm}, {names, list}});
    }
    Value GroupRow(const Value& cols) { return Struct({{type, "group_row"_s}, {columns, cols}}); }

private:
    // A few placeholders carry a nickname in double quotes, as real credits do.
    std::string NextName()
    {
        ++count_;
        char buffer[48];
        if (count_ % 25 == 7) {
            std::snprintf(buffer, sizeof buffer, "Person %03d \"Nick %d\"", count_, count_);
        } else {
            std::snprintf(buffer, sizeof buffer, "Person %03d", count_);
        }
        return buffer;
    }

    int count_ = 0;
};

Value BuildRows()
{
    RowMaker m;
    const Value rows = ConstArray();
    const auto add = [&](const Value& row) { array_push(rows, row); };
    const auto headerUnit = [&](const ConstString& heading, int n, double gap) {
        add(m.Header(heading));
        add(m.Names(n));
        add(m.Gap(gap));
    };
    const auto roleUnit = [&](const ConstString& job, int n, double gap) {
        add(m.Role(job));
        add(m.Names(n));
        add(m.Gap(gap));
    };

    // The title and the game's own team.
    add(Struct({{type, "title"_s}, {text, "Lanternhop"_s}, {sprite, spr_credits_title}, {frame, 0}}));
    add(m.Gap(24));
    headerUnit("Creative Direction, Art, and Design"_s, 1, 8);
    headerUnit("Programming"_s, 1, 8);
    headerUnit("Additional Programming"_s, 1, 8);
    headerUnit("Additional Design/Programming/Art"_s, 1, 8);
    headerUnit("Additional Art and Animations"_s, 1, 16);
    headerUnit("Music and Composition"_s, 2, 16);
    headerUnit("Additional"_s, 3, 16);
    headerUnit("Primary Testing"_s, 2, 32);

    // The publisher.
    add(m.Role("Published by"_s));
    const Value logo_frame = -1;
    add(Struct({{type, "header"_s},
                {text, "Placeholder Publishing"_s},
                {sprite, spr_credits_logo},
                {frame, logo_frame},
                {scale, 1}}));
    add(m.Names(1));
    add(m.Gap(6));
    add(m.Names(72));
    add(m.Gap(16));

    // The firm that tested the game.
    add(m.Header("Example Test Labs"_s));
    add(m.Role("SAMPLETON, NOWHERELAND"_s));
    add(m.Gap(8));
    roleUnit("Test Director"_s, 1, 8);
    roleUnit("Global Account Director"_s, 1, 8);
    roleUnit("Test Manager"_s, 1, 8);
    roleUnit("Test Leads"_s, 4, 8);
    roleUnit("Software Test Engineers"_s, 1, 8);
    roleUnit("Test Associates"_s, 5, 16);

    // The firm that tested the translations.
    add(m.Header("Sample Language Services"_s));
    add(m.Role("Localization QA"_s));
    add(m.Gap(8));
    roleUnit("Director of Language Services"_s, 1, 8);
    roleUnit("Localization QA Program Manager"_s, 1, 8);
    roleUnit("Localization QA Manager"_s, 1, 8);
    roleUnit("Localization QA Project Manager"_s, 1, 8);
    roleUnit("Localization QA Test Lead"_s, 1, 8);
    roleUnit("Localization QA Senior Technicians"_s, 2, 8);
    roleUnit("Localization QA Technicians"_s, 11, 16);

    // Further firms, side by side.
    {
        const Value first = Array(m.Block("Firm One"_s, 3), m.Block("Firm Two"_s, 2));
        const Value second = Array(m.Block("Firm Three"_s, 9));
        add(m.GroupRow(Array(first, second)));
        add(m.Gap(16));
    }
    {
        const Value first = Array(m.Block("Firm Four"_s, 2));
        const Value second = Array(m.Block("Firm Five"_s, 3));
        add(m.GroupRow(Array(first, second)));
        add(m.Gap(16));
    }
    {
        const Value first = Array(m.Block("Firm Six"_s, 2));
        const Value second = Array(m.Block("Firm Seven"_s, 4));
        add(m.GroupRow(Array(first, second)));
        add(m.Gap(32));
    }

    // The close.
    add(m.Header("Special Thanks"_s));
    add(m.Names(5));
    add(m.Gap(48));
    add(Struct({{type, "endcard"_s}, {text, "Thank you for playing!"_s}}));
    return rows;
}

} // namespace credits::data

// qvl_Script_credits_get_data(): the 87 rows, the same array on every call.
kit::Value Script_credits_get_data(kit::Args)
{
    using namespace kit;
    using namespace credits::data;
    line(1);
    const Value s = statics([](const Value& init) { init[data] = BuildRows(); });
    line(2);
    return s[data];
}

} // namespace game
