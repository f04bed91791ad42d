/*
 * Checks that SpriteFromUrlCreate appends one sprite, reports its index through an out pointer
 * that may be null, and returns a record that is released with MemoryManager_Free.
 */
#include "engine/Files/Sprite/Sprite_FromUrl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Platform/MemoryManager.h"

TEST(SpriteFromUrlCreate, AddsAnUnnamedSpriteAndFillsTheRecordInOrder)
{
    const int before = Sprite_Count();
    int sprite = -7;
    SpriteFromUrlRecord* record = SpriteFromUrlCreate(&sprite, 11, 12, 3, 5);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(sprite, before);
    EXPECT_EQ(Sprite_Count(), before + 1);
    ASSERT_TRUE(Sprite_Exists(sprite));
    EXPECT_EQ(std::string(Sprite_Get(sprite)->GetName()), "__newsprite" + std::to_string(sprite));
    // Compared as raw 32-bit words, so field order counts: arguments 11, 12, 3, 5 are stored as 3,
    // 11, 12, 5 behind the index.
    const int32_t expected[5] = {sprite, 3, 11, 12, 5};
    EXPECT_EQ(std::memcmp(record, expected, sizeof expected), 0);
    MemoryManager_Free(record);

    record = SpriteFromUrlCreate(nullptr, 0, 0, 1, 0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->spriteIndex, before + 1);
    MemoryManager_Free(record);
}
