// The element's pages, the getters that hand the model's content on, and
// its regions: the page clamped with its warnings, a page kept past a new
// model's last one, the getter switches' errors, and the hit test under a
// rotated and scaled element against the numpy model's mapping.

#include <cmath>
#include <functional>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "tests/game/dozadovi/elements/ElementGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;
using namespace dozadovi_test;
using namespace element_test;

// Drives elements through their page, getter and region calls and checks the answers in three
// situations: with a model, with an empty text that has none, and after a change has replaced the
// model. Paged supplies an element already wrapped and built, so its page count is known before a
// test picks a page. Unique ids keep the tests' elements apart although they share the same texts,
// and also let a later Run fetch the same element again.
class ElementPages : public ElementGame {
protected:
    static Value Paged(const char* id)
    {
        Value e = Keep(game::dozadovi(Value::String(kPagedText), Value::String(id)));
        e[wrap](kPagedWidth, kPagedHeight);
        // Builds the model before returning. Without one, a page request falls back to page 0 with
        // no warning, and the tests below would be checking nothing.
        e[build]();
        return e;
    }
};

TEST_F(ElementPages, PagesAreClampedWithTheirWarnings)
{
    Run([] {
        Value e = Paged("clamped");
        const int32_t count = Value(e[get_page_count]()).Int();
        // The tests here ask for pages 1 and 2, so the paged text has to give at least three
        // pages.
        ASSERT_GE(count, 3) << "one line a page";
        EXPECT_FALSE(Value(e[on_last_page]()).Truth());
        e[page](-1);
        EXPECT_EQ(Value(e[get_page]()).Real(), 0);
        e[page](1);
        EXPECT_EQ(Value(e[get_page]()).Real(), 1);
        EXPECT_TRUE(Value(e[__bbox_dirty]).Truth());
        // Clears the flag raised by the page change; otherwise the check after the repeated
        // page(1) would still see it.
        e[__update_bbox_matrix]();
        e[page](1);
        EXPECT_FALSE(Value(e[__bbox_dirty]).Truth()) << "the same page again";
        // With count pages the last valid index is count - 1: for three pages, 99 ends up as 2.
        e[page](99);
        EXPECT_EQ(Value(e[get_page]()).Int(), count - 1);
        EXPECT_TRUE(Value(e[on_last_page]()).Truth());

        Value fresh = game::dozadovi("never built"_s);
        fresh[page](1);
        EXPECT_EQ(Value(fresh[get_page]()).Real(), 0) << "no model yet: page 0, silently";
    });
    // The warnings are read once the Run is over. Clamping does not stop the calls, so printed
    // output is the only sign that a page was out of range.
    const std::string out = Output();
    EXPECT_NE(out.find("VovovivaRO: Warning! Cannot set a text element's page to less than 0"), std::string::npos);
    EXPECT_NE(out.find("Warning! Page 99"), std::string::npos) << out;
    EXPECT_NE(out.find(" is too big. Valid pages are from 0 to "), std::string::npos);
    EXPECT_NE(out.find(" (pages are 0-indexed)"), std::string::npos);
}

// A new wrap (or a new text, or a rebuilt model) can leave the element on a
// page its new model does not have; drawing, boxing and events then ask
// for that page.
TEST_F(ElementPages, APageKeptPastANewModelsLastPageMovesToIt)
{
    Run([] {
        Value e = Paged("shrinks");
        // Page 2 is valid at this point. The wider wrap then leaves a single page, so the stored 2
        // lies past the end until the draw moves it to 0.
        e[page](2);
        e[wrap](1000);
        EXPECT_TRUE(Value(e[draw](0, 0)) == e);
        EXPECT_EQ(Value(e[get_page_count]()).Real(), 1);
        EXPECT_EQ(Value(e[get_page]()).Real(), 0);
        EXPECT_TRUE(is_array(e[get_events](0)));
        // No value is compared: it is enough that the box can be computed without an error after
        // the page has moved.
        e[get_bbox](0, 0);
    });
    // The same situation reached through overwrite, run under ErrorOf so that an error in the draw
    // appears as text in place of "<no error>".
    EXPECT_EQ(ErrorOf([] {
                  Value e = Paged("overwritten");
                  e[page](2);
                  e[overwrite]("Hi"_s);
                  e[draw](0, 0);
                  EXPECT_EQ(Value(e[get_page]()).Real(), 0);
              }),
              "<no error>");
}

TEST_F(ElementPages, GettersForwardToTheModelAndSayWhichSwitchIsMissing)
{
    Run([] {
        // An empty text has no model, so each getter has to answer by itself: zero for counts,
        // undefined for line and glyph data, and true for the last page, since no page follows.
        Value none = game::dozadovi(""_s);
        EXPECT_EQ(Value(none[get_page_count]()).Real(), 0);
        EXPECT_EQ(Value(none[get_glyph_count]()).Real(), 0);
        EXPECT_EQ(Value(none[get_line_count]()).Real(), 0);
        EXPECT_FALSE(Value(none[get_wrapped]()).Truth());
        EXPECT_TRUE(Value(none[get_text]()) == ""_s);
        EXPECT_TRUE(Value(none[get_line_data](0)).IsUndefined());
        EXPECT_TRUE(Value(none[get_glyph_data](0)).IsUndefined());
        EXPECT_TRUE(Value(none[on_last_page]()).Truth());

        Value e = Keep(game::dozadovi("Two words"_s));
        EXPECT_EQ(Value(e[get_line_count]()).Real(), 1);
        // "Two words" has nine characters with its space. The check is a lower bound, so a model
        // may hold further glyphs.
        EXPECT_GE(Value(e[get_glyph_count]()).Real(), 9);
        e[allow_text_getter]();
        EXPECT_TRUE(Value(e[get_text]()) == "Two words"_s);
    });
    const struct {
        const char* getter;
        std::function<void()> call;
        // A part of the error message, searched for and not compared whole, so text around it can
        // change freely.
        const char* lines;
    } table[] = {
        {"get_text", [] { game::dozadovi("Switches"_s)[get_text](); },
         "Getting element text requires either:\n- Call `.allow_text_getter()` on the element\n"
         "- Set `DOZADOVI_FORCE_TEXT_GETTER` to `true`"},
        {"get_line_data", [] { game::dozadovi("Switches"_s)[get_line_data](0); },
         "Getting line data requires either:\n- Call `.allow_line_data_getter()` on the element\n"
         "- Set `DOZADOVI_FORCE_LINE_DATA_GETTER` to `true`"},
        {"get_glyph_data", [] { game::dozadovi("Switches"_s)[get_glyph_data](0); },
         "Getting glyph data requires either:\n- Call `.allow_glyph_data_getter()` on the element\n"
         "- Set `DOZADOVI_FORCE_GLYPH_DATA_GETTER` to `true`"},
        {"get_pages", [] { game::dozadovi(""_s)[get_pages](); }, ".get_pages() has been replaced by .get_page_count()"},
    };
    // None of the rows turns a getter switch on. One that did so for "Switches" could affect the
    // rows after it, as they ask for the same text.
    for (const auto& row : table) EXPECT_NE(ErrorOf(row.call).find(row.lines), std::string::npos) << row.getter;
    // With the switch on, a page index past the end is an error here, unlike page(), which clamps
    // it and warns.
    EXPECT_NE(ErrorOf([] {
                  Value e = game::dozadovi("One page only"_s);
                  e[allow_text_getter]();
                  e[get_text](2);
              }).find("Page index 2"),
              std::string::npos);
}

// ---- regions -------------------------------------------------------------------------------------

const char* kRegions = "[region,first]Hello[/region] [region,second]there[/region] world";

TEST_F(ElementPages, RegionsAreActivatedByNameAndClearedByAnythingElse)
{
    Run([] {
        Value e = Keep(game::dozadovi(Value::String(kRegions)));
        Value regions = e[region_get_bboxes]();
        ASSERT_EQ(regions.ArrayLength(), 2);
        // Arrays compare by identity, so this shows that a repeated call hands out the same array
        // and not a fresh copy. A caller that writes to it changes what the next caller sees.
        EXPECT_TRUE(e[region_get_bboxes]() == regions) << "the page's own array";
        EXPECT_TRUE(Value(e[region_set_active]("second"_s, 255, 0.5)).IsUndefined());
        EXPECT_TRUE(Value(e[region_get_active]()) == "second"_s);
        // Activating a region copies its glyph range start onto the element; "second" is entry 1
        // of the array.
        EXPECT_TRUE(Value(e[__region_glyph_start]) == Value(Value(regions[Value(1)])[start_glyph]));
        EXPECT_EQ(Value(e[__region_blend]).Real(), 0.5);
        // Any value that is not a string clears the active region, while an unknown name, as at
        // the end of this test, is an error.
        e[region_set_active](42);
        EXPECT_TRUE(Value(e[region_get_active]()).IsUndefined());
        EXPECT_EQ(Value(e[__region_blend]).Real(), 0);
        e[region_set_active]("first"_s);
        EXPECT_TRUE(Value(e[__region_colour]).IsUndefined()) << "no colour given";
        EXPECT_TRUE(Value(e[region_clear]()) == e);
        EXPECT_TRUE(Value(e[region_get_active]()).IsUndefined());

        Value empty = game::dozadovi(""_s);
        EXPECT_TRUE(empty[region_get_bboxes]() == Value(empty[region_get_bboxes]())) << "one shared empty array";
        EXPECT_EQ(Value(empty[region_get_bboxes]()).ArrayLength(), 0);
    });
    EXPECT_NE(ErrorOf([] { game::dozadovi(Value::String(kRegions))[region_set_active]("third"_s); })
                  .find("Region \"third\" not found"),
              std::string::npos);
}

// Works in two Runs with an outside calculation in between: the first collects points in the
// text's own coordinates, the numpy script maps them to where they appear on screen, and the
// second hands those screen positions to region_detect. The element's inverse mapping is thereby
// tested against an independent forward one.
TEST_F(ElementPages, TheHitTestMapsThePointerBackOntoTheText)
{
    // mx and my are in the text's own coordinates, before origin, scale and rotation. An empty
    // expected name means that no region may be hit.
    struct Probe {
        double mx, my;
        std::string expected;
    };
    std::vector<Probe> probes;
    std::string cases;
    std::vector<double> params;
    Run([&] {
        Value e = Keep(game::dozadovi(Value::String(kRegions), "hit"_s));
        // These numbers are repeated in the JSON below as ox, oy, xs, ys and angle; change both
        // together, or the script maps for a different placement.
        e[origin](20, 6)[transform](1.5, 2, 35);
        Value model = e[__get_model](true);
        Value regions = e[region_get_bboxes]();
        for (int32_t i = 0; i < regions.ArrayLength(); ++i) {
            Value box = Value(Value(regions[Value(i)])[bbox_array])[Value(0)];
            // The probe is the centre of the region's first box, far from edges where rounding
            // could decide the hit. y1 carries its namespace because the C math library also
            // declares a function of that name.
            probes.push_back({(Value(box[x1]).Real() + Value(box[x2]).Real()) / 2,
                              (Value(box[game::dz::y1]).Real() + Value(box[y2]).Real()) / 2,
                              Value(Value(regions[Value(i)])[name]).Text()});
        }
        probes.push_back({-50, -50, ""});
        char json[512];
        // %.17g writes enough digits for a double to be read back unchanged, so the script works
        // with the same numbers as the element.
        std::snprintf(json, sizeof json,
                      "[{\"ox\":20,\"oy\":6,\"pl\":0,\"pt\":0,\"pr\":0,\"pb\":0,\"fl\":0,\"ft\":0,\"fr\":0,\"fb\":0,"
                      "\"xs\":1.5,\"ys\":2,\"angle\":35,\"box\":%.17g,\"fit\":%.17g,\"x\":300,\"y\":200,\"z\":0,"
                      "\"l\":0,\"t\":0,\"r\":0,\"b\":0,\"probes\":[",
                      1.0,
                      Value(model[__fit_scale]).Real());
        cases = json;
        for (size_t i = 0; i < probes.size(); ++i) {
            std::snprintf(json, sizeof json, "%s[%.17g,%.17g]", i ? "," : "", probes[i].mx, probes[i].my);
            cases += json;
        }
        cases += "]}]";
    });
    char path[] = "/tmp/lh_region_model_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the script opens the file.
    std::ofstream(path) << cases;
    const std::string command = std::string(LH_PYTHON3) + " " LH_ELEMENT_MODELS "/transform_model.py " + path;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[8192] = {};
    ASSERT_NE(fgets(line, sizeof line, pipe), nullptr);
    pclose(pipe);
    unlink(path);
    std::istringstream in(line);
    std::vector<double> row;
    for (double v; in >> v;) row.push_back(v);
    // The script's line holds 24 numbers followed by an x and y for each probe. Two regions and
    // the outside point make 24 + 6 = 30, with probe 1 at indices 26 and 27.
    ASSERT_EQ(row.size(), 24 + 2 * probes.size());
    Run([&] {
        // The same text and id fetch the element set up in the first Run, with its origin and
        // transform still on it. The position 300, 200 must match the x and y given to the script.
        Value e = game::dozadovi(Value::String(kRegions), "hit"_s);
        for (size_t i = 0; i < probes.size(); ++i) {
            const Value hit = e[region_detect](300, 200, row[24 + 2 * i], row[25 + 2 * i]);
            if (probes[i].expected.empty()) {
                EXPECT_TRUE(hit.IsUndefined()) << "outside every box";
            } else {
                EXPECT_TRUE(hit == Value::String(probes[i].expected)) << probes[i].expected;
            }
        }
        EXPECT_FALSE(Value(e[__matrix_inverse]).IsUndefined()) << "kept for the next test";
    });
}

// A placement squashed to nothing has no inverse: nothing is under the
// pointer, rather than whatever the squashed matrix maps it onto.
TEST_F(ElementPages, ASquashedElementHasNothingUnderThePointer)
{
    Run([] {
        Value e = Keep(game::dozadovi(Value::String(kRegions), "squashed"_s));
        // A horizontal scale of 0 puts all of the text on one line, so many text points share a
        // screen position and the matrix cannot be inverted.
        e[transform](0, 1);
        for (double py : {2.0, 5.0, 8.0}) {
            EXPECT_TRUE(Value(e[region_detect](5, 0, 100, py)).IsUndefined()) << py;
        }
    });
}

} // namespace
