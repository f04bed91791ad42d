// Collision masks of run-time sprites: boxes and masks built from frame
// pixels and shapes against masks python3-pil computes from the same PNG
// files (tests/data/masks/mask_reference.py), the point-in-mask test with and
// without nine-slice borders, stored run-length masks and the box setters.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Files/Sprite/ImageDecode.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Mask.h"
#include "engine/Files/Sprite/Sprite_NineSlice.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Base/RunnerState.h"
#include "tests/support/SpriteMasks.h"

namespace {

using sprite_masks::BitmapSprite;
using sprite_masks::Mask;

std::vector<uint8_t> ReadMaskFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The frames of a strip PNG, decoded by the engine.
std::vector<std::vector<uint32_t>> StripFrames(const std::string& path, int32_t frames, int32_t* w, int32_t* h)
{
    const std::vector<uint8_t> file = ReadMaskFile(path);
    int32_t width = 0, height = 0;
    uint8_t* pixels = ReadPNG(file.data(), uint32_t(file.size()), &width, &height);
    EXPECT_NE(pixels, nullptr) << path;
    std::vector<std::vector<uint32_t>> out;
    if (pixels == nullptr) return out;
    *w = width / frames;
    *h = height;
    for (int32_t f = 0; f < frames; ++f) {
        std::vector<uint32_t> frame(size_t(*w) * height);
        for (int32_t y = 0; y < height; ++y)
            std::memcpy(&frame[size_t(y) * *w], pixels + (size_t(y) * width + size_t(f) * *w) * 4, size_t(*w) * 4);
        out.push_back(std::move(frame));
    }
    ReadPNG_FreeImage(pixels);
    return out;
}

std::string Hex(const uint8_t* bytes, int64_t n)
{
    std::string s;
    char b[3];
    for (int64_t i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%02x", bytes[i]);
        s += b;
    }
    return s;
}

std::vector<std::string> MaskReference(const std::string& png, int32_t frames, bool separate, int32_t mode,
                                   const SpriteMaskBox& r, int32_t shape, int32_t tolerance)
{
    std::ostringstream command;
    command << "'" << LH_DEBIAN_PYTHON3 << "' '" << LH_MASK_DIR << "/mask_reference.py' '" << png << "' " << frames
            << ' ' << (separate ? 1 : 0) << ' ' << mode << ' ' << r.left << ' ' << r.top << ' ' << r.right << ' '
            << r.bottom << ' ' << shape << ' ' << tolerance;
    std::vector<std::string> lines;
    FILE* pipe = popen(command.str().c_str(), "r");
    if (pipe == nullptr) return lines;
    char line[65536];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string s(line);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        lines.push_back(s);
    }
    EXPECT_EQ(pclose(pipe), 0) << command.str();
    return lines;
}

std::string BoxText(const CSprite& s)
{
    char b[128];
    std::snprintf(b, sizeof b, "%g %g %g %g", double(s.bboxLeft), double(s.bboxTop), double(s.bboxRight),
                  double(s.bboxBottom));
    return b;
}

TEST(SpriteMask, BuiltMasksEqualThePillowReferenceForEveryModeShapeAndTolerance)
{
    struct Strip {
        std::string path;
        int32_t frames;
    };
    const Strip strips[] = {{std::string(LH_MASK_DIR) + "/mask_frames.png", 3},
                            {std::string(LH_MEADOW_DIR) + "/sprites/lantern_strip.png", 4}};
    struct Case {
        bool separate;
        int32_t mode;
        SpriteMaskBox rect;
        int32_t shape;
        int32_t tolerance;
    };
    const Case cases[] = {
        {true, 0, {0, 0, 0, 0}, 0, 0},        {true, 0, {0, 0, 0, 0}, 0, 100},
        {false, 0, {0, 0, 0, 0}, 0, 0},       {false, 0, {0, 0, 0, 0}, 0, 204},
        {true, 1, {0, 0, 0, 0}, 0, 0},        {true, 2, {2, 1, 9, 6}, 0, 50},
        {true, 2, {-5, -5, 500, 500}, 0, 0},  {true, 0, {0, 0, 0, 0}, 2, 0},
        {false, 1, {0, 0, 0, 0}, 3, 0},       {true, 2, {-5, -3, 17, 11}, 2, 0},
        {true, 2, {1, 2, 10, 7}, 3, 0},       {true, 2, {3, 3, 3, 3}, 2, 0},
        {true, 0, {0, 0, 0, 0}, 1, 60},       {true, 2, {4, 2, 8, 20}, 1, 0},
        {false, 0, {0, 0, 0, 0}, 0, 255},
    };
    for (const Strip& strip : strips) {
        int32_t w = 0, h = 0;
        const auto frames = StripFrames(strip.path, strip.frames, &w, &h);
        ASSERT_EQ(frames.size(), size_t(strip.frames));
        for (const Case& c : cases) {
            std::unique_ptr<CSprite> sprite = BitmapSprite(frames, w, h);
            sprite->CreateCollisionMask(c.separate, c.mode, c.rect, c.shape, uint32_t(c.tolerance) << 24);
            const std::vector<std::string> want =
                MaskReference(strip.path, strip.frames, c.separate, c.mode, c.rect, c.shape, c.tolerance);
            const std::string what = strip.path + " mode " + std::to_string(c.mode) + " shape " +
                                     std::to_string(c.shape) + " tolerance " + std::to_string(c.tolerance) +
                                     (c.separate ? " separate" : " shared");
            ASSERT_FALSE(want.empty()) << what;
            EXPECT_EQ(BoxText(*sprite), want[0]) << what;
            if (c.shape == SPRITE_MASK_RECTANGLE) {
                EXPECT_EQ(sprite->masks, nullptr) << what;
                EXPECT_EQ(sprite->GetCollisionMask(0), nullptr) << what;
                continue;
            }
            ASSERT_EQ(want.size(), size_t(strip.frames) + 1) << what;
            ASSERT_EQ(sprite->maskCount, strip.frames) << what;
            for (int32_t f = 0; f < strip.frames; ++f) {
                const Mask m = Mask::Of(*sprite, f);
                EXPECT_EQ(Hex(m.bits, m.layout.bytes), want[size_t(f) + 1]) << what << " frame " << f;
            }
        }
    }
}

TEST(SpriteMask, LayoutEdgeCasesHold)
{
    // A 10 x 5 box: two bytes a row, ten a mask; pixel (9, 0) is bit 6 of byte 1.
    std::unique_ptr<CSprite> s = BitmapSprite({std::vector<uint32_t>(50, 0xFF000000u)}, 10, 5);
    s->CreateCollisionMask(true, SPRITE_BBOX_FULL, {}, SPRITE_MASK_PRECISE, 0);
    ASSERT_EQ(s->maskCount, 1);
    EXPECT_EQ(s->masks[0].byteSize, 10);
    EXPECT_EQ(s->masks[0].bits[1], 0xC0);
    EXPECT_TRUE(s->masks[0].bits[1] & 0x40);
    // On the box's right edge is inside; one past it is not.
    EXPECT_TRUE(s->PointInMask(9.5f, 0, s->GetCollisionMask(0), 1, 1, false));
    EXPECT_FALSE(s->PointInMask(10.0f, 0, s->GetCollisionMask(0), 1, 1, false));
    EXPECT_TRUE(s->PointInMask(123, 456, nullptr, 1, 1, false)) << "no mask is solid";

    // Fully transparent: the automatic box is (0, 0, 0, 0).
    std::unique_ptr<CSprite> clear = BitmapSprite({std::vector<uint32_t>(64 * 32, 0x00FFFFFFu)}, 64, 32);
    clear->CreateCollisionMask(true, SPRITE_BBOX_AUTOMATIC, {}, SPRITE_MASK_PRECISE, 0);
    EXPECT_EQ(BoxText(*clear), "0 0 0 0");

    // Manual boxes clamp to the image for masks of pixels and rectangles, not for shapes.
    for (int32_t shape : {SPRITE_MASK_PRECISE, SPRITE_MASK_RECTANGLE, SPRITE_MASK_ELLIPSE}) {
        clear->CreateCollisionMask(true, SPRITE_BBOX_MANUAL, {-5, -5, 500, 500}, shape, 0);
        EXPECT_EQ(BoxText(*clear), shape == SPRITE_MASK_ELLIPSE ? "-5 -5 500 500" : "0 0 63 31") << shape;
    }
    // The rectangle shape frees masks built before.
    ASSERT_NE(clear->masks, nullptr);
    clear->CreateCollisionMask(true, SPRITE_BBOX_AUTOMATIC, {}, SPRITE_MASK_RECTANGLE, 0);
    EXPECT_EQ(clear->masks, nullptr);
    EXPECT_FALSE(clear->masksBuilt);
}

TEST(SpriteMask, NegativeFramesWrapIntoTheMaskList)
{
    std::vector<std::vector<uint32_t>> frames(3, std::vector<uint32_t>(16, 0));
    for (int32_t f = 0; f < 3; ++f) frames[size_t(f)][size_t(f)] = 0xFF000000u; // pixel f of row 0
    std::unique_ptr<CSprite> s = BitmapSprite(frames, 4, 4);
    s->CreateCollisionMask(true, SPRITE_BBOX_FULL, {}, SPRITE_MASK_PRECISE, 0);
    for (int32_t frame : {-1, -2, -3, -4, -7, 5}) {
        const int32_t want = ((frame % 3) + 3) % 3;
        EXPECT_EQ(s->GetCollisionMask(frame), s->masks[want].bits) << frame;
    }
}

// Masks stored in the game data are strided by the layout of the box they
// were stored over: each frame (wrapped as the built list wraps it) finds its
// own, a box with no layout finds none, a single mask serves every frame;
// and the form given the box's layout finds what the plain one finds.
TEST(SpriteMask, StoredMasksAreFoundByTheBoxStrideWithOrWithoutTheLayoutGiven)
{
    std::vector<uint8_t> stored(64, 0);
    struct Case {
        const char* name;
        SpriteMaskBox box;
        bool perFrame;
        int32_t count;
        int64_t stride; // bytes between frames' masks; -1: none found
    };
    const Case cases[] = {
        {"a 10 x 3 box strides 2 bytes a row", {0, 0, 9, 2}, true, 3, 6},
        {"an 8 x 1 box strides 1 byte", {2, 5, 9, 5}, true, 4, 1},
        {"an inverted box has no layout", {4, 0, 1, 2}, true, 3, -1},
        {"one mask for every frame", {0, 0, 9, 2}, false, 3, 0},
        {"no count reads the first mask", {0, 0, 9, 2}, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSprite s;
        s.fileMasks = stored.data();
        s.maskBox = c.box;
        s.maskPerFrame = c.perFrame;
        s.fileMaskCount = c.count;
        SpriteMaskLayout layout;
        const bool laidOut = SpriteMask_Layout(s.maskBox, &layout);
        for (int32_t frame : {0, 1, 2, 5, -1, -4}) {
            const int32_t wrapped = c.count > 0 ? ((frame % c.count) + c.count) % c.count : 0;
            const uint8_t* want = c.stride < 0 ? nullptr : stored.data() + wrapped * c.stride;
            EXPECT_EQ(s.GetCollisionMask(frame), want) << frame;
            EXPECT_EQ(s.GetCollisionMask(frame, layout, laidOut), want) << frame;
        }
        s.fileMasks = nullptr;
    }
}

TEST(SpriteMask, MasksNeverReadPixelsTheFrameLacks)
{
    // A manual box left of the image and a bitmap narrower than the sprite:
    // the mask takes each pixel from its own place or leaves it clear.
    std::vector<uint32_t> narrow(3 * 4, 0);
    narrow[0 * 3 + 2] = 0xFF000000u; // (2, 0)
    narrow[3 * 3 + 0] = 0xFF000000u; // (0, 3)
    std::unique_ptr<CSprite> s = BitmapSprite({narrow}, 3, 4);
    s->width = 8; // the sprite claims more than its bitmap holds
    s->CreateCollisionMask(true, SPRITE_BBOX_MANUAL, {-2, 0, 7, 3}, SPRITE_MASK_ELLIPSE, 0);
    s->bboxLeft = -2; // precise over a box left of the image, as a manual box may stand
    s->bboxRight = 7;
    SpriteMask m{0, nullptr};
    std::vector<uint8_t> bits(8);
    m.bits = bits.data();
    m.byteSize = 8;
    s->BuildFrameMask(nullptr, &m, s->bitmaps[0], SPRITE_MASK_PRECISE, 0);
    // Columns -2..7: (2, 0) is column 4 of row 0, (0, 3) column 2 of row 3.
    EXPECT_EQ(Hex(bits.data(), 8), "0800000000002000");
}

TEST(SpriteMask, RunLengthMasksDecodeAndStopAtTheMaskEnd)
{
    std::unique_ptr<CSprite> s = BitmapSprite({std::vector<uint32_t>(9 * 2, 0)}, 9, 2);
    s->bboxLeft = 0;
    s->bboxTop = 0;
    s->bboxRight = 8; // 9 columns: two bytes a row, four a mask
    s->bboxBottom = 1;
    const uint8_t sixThenThree[] = {0x85, 0x02};
    const uint8_t overflowing[] = {0xFF, 0xFF, 0xFF}; // 384 set bits into 32
    const uint8_t* encoded[] = {sixThenThree, overflowing};
    const uint32_t sizes[] = {2, 3};
    s->LoadCompressedMasks(encoded, sizes, 2);
    ASSERT_EQ(s->maskCount, 2);
    EXPECT_EQ(Hex(s->masks[0].bits, 4), "fc000000") << "six 1-bits, then three 0-bits";
    EXPECT_EQ(Hex(s->masks[1].bits, 4), "ffffffff");
    // Only masks of precise sprites are kept.
    s->collisionKind = SPRITE_COLLISION_BOX;
    s->LoadCompressedMasks(encoded, sizes, 2);
    EXPECT_EQ(s->masks, nullptr);
}

TEST(SpriteMask, BoxSettersRebuildOnlyWhatTheyMay)
{
    std::unique_ptr<CSprite> s = BitmapSprite({std::vector<uint32_t>(8 * 8, 0xFF000000u)}, 8, 8);
    s->CreateCollisionMask(true, SPRITE_BBOX_AUTOMATIC, {}, SPRITE_MASK_DIAMOND, 0);
    EXPECT_EQ(BoxText(*s), "0 0 7 7");
    s->SetBBox({1, 1, 2, 2});
    EXPECT_EQ(BoxText(*s), "0 0 7 7") << "automatic mode keeps its box";
    s->SetBBoxMode(7);
    EXPECT_EQ(s->bboxMode, SPRITE_BBOX_AUTOMATIC);
    s->SetBBoxMode(SPRITE_BBOX_MANUAL);
    s->SetBBox({2, 1, 5, 3});
    EXPECT_EQ(BoxText(*s), "2 1 5 3");
    // The diamond is rebuilt over the new box.
    const Mask m = Mask::Of(*s, 0);
    EXPECT_EQ(m.layout.width, 4);
    EXPECT_EQ(m.layout.height, 3);
    EXPECT_EQ(Hex(m.bits, m.layout.bytes), "60f060");
}

TEST(SpriteMask, NineSliceMapsPointsThroughTheBorders)
{
    // 12 x 12, borders of 3: the drawn sprite at scale 2 is 24 wide, its
    // right border the last 3 pixels of the image.
    std::vector<uint32_t> pixels(144, 0);
    for (int32_t y = 0; y < 12; ++y) pixels[size_t(y) * 12 + 11] = 0xFF000000u; // last column
    for (int32_t x = 0; x < 12; ++x) pixels[size_t(5) * 12 + x] = 0xFF000000u;  // row 5
    RunnerState_MarkMainThread();
    Code_Variable_Init(0);
    std::unique_ptr<CSprite> s = BitmapSprite({pixels}, 12, 12);
    s->CreateCollisionMask(true, SPRITE_BBOX_FULL, {}, SPRITE_MASK_PRECISE, 0);
    auto* nine = new CNineSliceData(); // the collector's to free
    nine->left = nine->top = nine->right = nine->bottom = 3;
    nine->enabled = true;
    s->nineSlice = nine;
    const uint8_t* m = s->GetCollisionMask(0);
    // Point (x, y) in the drawn sprite's pixels divided by the scale.
    EXPECT_TRUE(s->PointInMask(11.9f, 0.5f, m, 2, 2, false)) << "the image's last column, in the right border";
    EXPECT_FALSE(s->PointInMask(11.0f, 0.5f, m, 2, 2, false));
    EXPECT_TRUE(s->PointInMask(6.0f, 5.7f, m, 2, 2, false)) << "row 5 stretched through the centre";
    // A hollow centre never collides; the borders still do.
    nine->tileModes[4] = NineSlice_Hollow;
    EXPECT_FALSE(s->PointInMask(6.0f, 5.7f, m, 2, 2, false));
    EXPECT_TRUE(s->PointInMask(11.9f, 0.5f, m, 2, 2, false));
    // Borders that cover the whole image leave no centre to divide by.
    nine->tileModes[4] = NineSlice_Repeat;
    nine->left = nine->right = 6;
    EXPECT_FALSE(s->PointInMask(6.0f, 6.0f, m, 3, 3, false));
    s->nineSlice = nullptr;
}

TEST(SpriteMask, ShapesAgainstTileBoxes)
{
    const float box[8] = {10, 10, 20, 10, 20, 20, 10, 20};
    EXPECT_TRUE(Shape_EllipseOverlapsBox(box, 0, 0, 12, 12));
    EXPECT_FALSE(Shape_EllipseOverlapsBox(box, 0, 0, 11, 11)) << "the corner of the ellipse's box is outside it";
    EXPECT_TRUE(Shape_EllipseOverlapsBox(box, 14, 14, 16, 16));
    EXPECT_FALSE(Shape_EllipseOverlapsBox(box, 15, 15, 15.5f, 15.5f)) << "no integer point inside";
    // Far from the origin, where an offset floor would have gone wrong.
    const float far[8] = {70000, -70000, 70010, -70000, 70010, -69990, 70000, -69990};
    EXPECT_TRUE(Shape_EllipseOverlapsBox(far, 69995, -70005, 70005.5f, -69995.5f));
    EXPECT_TRUE(Shape_LineOverlapsBox(box, 0, 15, 30, 15));
    EXPECT_FALSE(Shape_LineOverlapsBox(box, 0, 0, 30, 5));
    EXPECT_TRUE(Shape_LineOverlapsBox(box, 15, 0, 16, 30)) << "steep: walked by rows";
    EXPECT_TRUE(Shape_LineOverlapsBox(box, 12, 12, 12, 12)) << "a point inside";
    EXPECT_FALSE(Shape_LineOverlapsBox(box, 20, 12, 20, 12)) << "a point on the right edge";
}

} // namespace
