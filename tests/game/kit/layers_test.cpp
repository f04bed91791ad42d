// layer_exists through the kit against the built-in: names of layers there
// are, in any letter case, names of none, the empty name, and the layer ids
// and other values the built-in reads or refuses itself.

#include <gtest/gtest.h>

#include <string>

#include "game/kit/Layers.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitSelfWorld;

Builtin layer_exists_b{"layer_exists"}, layer_create{"layer_create"}, layer_destroy{"layer_destroy"},
    string_of{"string"};

class KitLayersTest : public KitSelfWorld {};

TEST_F(KitLayersTest, LayerExistsAnswersAsTheBuiltIn)
{
    RunUnit(self_, [&] {
        const Value far = layer_create(100, "FrontFar"_s);
        const Value gone = layer_create(200, "TilesUnderground"_s);
        layer_destroy(gone);
        const Value asked[] = {"FrontFar"_s, "frontfar"_s, "FRONTFAR"_s, "FrontFa"_s, "FrontFarther"_s,
                               "TilesUnderground"_s, ""_s, far, gone, Value(-1.0), Value(0.0)};
        for (const Value& layer : asked) {
            const Value ours = kit::layer_exists(layer), theirs = layer_exists_b(layer);
            EXPECT_EQ(ours.Kind(), theirs.Kind()) << string_of(layer).Text();
            EXPECT_EQ(ours.Real(), theirs.Real()) << string_of(layer).Text();
        }
        EXPECT_EQ(kit::layer_exists("frontFAR"_s).Real(), 1.0);
        EXPECT_EQ(kit::layer_exists("TilesUnderground"_s).Real(), 0.0);
    });
}

} // namespace
