// Materials: one per key (its text forms deciding what is one key), the
// materials of sprite frames by texture page, and whether a group is ready.

#include <gtest/gtest.h>

#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

class DozadoviMaterials : public DozadoviGame {
protected:
    void StartWithAnEmptySprite()
    {
        SpriteChunkSprite empty;
        empty.name = "spr_no_frames";
        empty.countAfterZero = true; // a count of 0 is written as 0, then the count
        Project().sprites = std::vector<std::optional<SpriteChunkSprite>>{empty};
        ASSERT_TRUE(StartLibrary());
    }
};

TEST_F(DozadoviMaterials, OneMaterialPerKeyWhateverTheDebugName)
{
    StartWithAnEmptySprite();
    Run([] {
        auto get = [](const Value& name, const Value& texture, const Value& type, const Value& range,
                      const Value& offset, const Value& bilinear) {
            return game::__dozadovi_get_material(name, texture, type, range, offset, bilinear);
        };
        Value first = get("a"_s, 3, 2, 8, 0, true);
        EXPECT_EQ(first[__key].get(), "3:2:8:0:1"_s);
        const struct {
            const char* what;
            Value material;
            bool same;
        } table[] = {
            {"another debug name", get("b"_s, 3, 2, 8, 0, true), true},
            {"the number 1 for true", get("c"_s, 3, 2, 8, 0, 1), true},
            {"another texture", get("a"_s, 4, 2, 8, 0, true), false},
            {"another render type", get("a"_s, 3, 0, 8, 0, true), false},
            {"another range", get("a"_s, 3, 2, 9, 0, true), false},
            {"another offset", get("a"_s, 3, 2, 8, 1, true), false},
            {"no filtering choice", get("a"_s, 3, 2, 8, 0, undefined), false},
            {"a range of the same two decimals", get("a"_s, 3, 2, 8.001, 0, true), false},
        };
        for (const auto& row : table) EXPECT_EQ(row.material == first, row.same) << row.what;
        EXPECT_EQ(get("x"_s, 3, 2, 8.251, 0, true), get("y"_s, 3, 2, 8.249, 0, true))
            << "8.251 and 8.249 both read 8.25";
        EXPECT_EQ(first[__debug_font_name].get(), "a"_s);
        EXPECT_EQ(game::__dozadovi_texture_get_material(-1)[__key].get(), "-1:0:undefined:undefined:undefined"_s);
        // The sibling with other filtering.
        Value sibling = first[__duplicate_material_with_new_bilinear](false);
        EXPECT_NE(sibling, first);
        EXPECT_EQ(first[__duplicate_material_with_new_bilinear](false), sibling);
        EXPECT_EQ(first[__duplicate_material_with_new_bilinear](true), first);
        EXPECT_TRUE(first[__bilinear].get().Truth());
    });
}

// A sprite without frames has no page: it is read as a missing sprite's
// instead of dividing by its frame count.
TEST_F(DozadoviMaterials, ASpriteWithoutFramesHasNoTexturePage)
{
    StartWithAnEmptySprite();
    Run([] {
        Value sprite = asset_get_index("spr_no_frames"_s);
        EXPECT_EQ(game::__dozadovi_sprite_get_texture_index(sprite, 0).Real(), -1);
        EXPECT_EQ(game::__dozadovi_sprite_get_texture_index(-77, 0).Real(), -1);
        Value material = game::__dozadovi_sprite_get_material(sprite, 0);
        EXPECT_EQ(material[__key].get(), "-1:0:undefined:undefined:undefined"_s);
    });
}

// A sprite's frame pages are cached on the first request; a frame added
// since is read again rather than past the cached array's end.
TEST_F(DozadoviMaterials, FramesAddedToACachedSpriteAreFound)
{
    StartWithAnEmptySprite();
    Run([] {
        Value surface = surface_create(8, 8);
        Value sprite = sprite_create_from_surface(surface, 0, 0, 8, 8, false, false, 0, 0);
        Value page = game::__dozadovi_sprite_get_texture_index(sprite, 0);
        EXPECT_EQ(game::__dozadovi_sprite_get_texture_index(sprite, -1), page);
        sprite_add_from_surface(sprite, surface, 0, 0, 8, 8, false, false);
        EXPECT_EQ(sprite_get_number(sprite).Real(), 2);
        EXPECT_FALSE(game::__dozadovi_sprite_get_texture_index(sprite, 1).IsUndefined());
        EXPECT_EQ(game::__dozadovi_sprite_get_texture_index(sprite, 3), game::__dozadovi_sprite_get_texture_index(sprite, 1))
            << "indices wrap into the frame count";
        // Sprites on one page share one material.
        EXPECT_EQ(game::__dozadovi_sprite_get_material(sprite, 0), game::__dozadovi_sprite_get_material(sprite, 2));
        surface_free(surface);
    });
}

TEST_F(DozadoviMaterials, NoGroupIsReadyAndAGroupNoOneHasIsNot)
{
    StartWithAnEmptySprite();
    Run([] {
        EXPECT_TRUE(game::__dozadovi_texture_group_get_ready(undefined).Truth());
        EXPECT_FALSE(game::__dozadovi_texture_group_get_ready("no such group"_s).Truth());
    });
}

} // namespace
