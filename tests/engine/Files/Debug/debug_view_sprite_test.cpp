// Sprite controls drawn on a real device: the frame a negative index names,
// the part of it a sprite button shows, and the texture both draw with.

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <vector>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Debug/DebugOverlay.h"
#include "engine/Files/Debug/DebugOverlay_Backend.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/DebugView_Model.h"
#include "engine/Files/Debug/DebugView_Refs.h"
#include "engine/Files/Graphics/Graphics_Register.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tests/support/CallByName.h"

namespace {

using gfx_test::GraphicsTest;

constexpr int32_t SpriteViewWidth = 640;
constexpr int32_t SpriteViewHeight = 480;

// Does nothing: the button needs a callback that exists, but no test presses it.
void SpriteViewCallback(RValue&, CInstance*, CInstance*, int, RValue*) {}

// The corners of the texture coordinates the draw data uses with a texture.
struct UvBox {
    // The start values lie outside the 0 to 1 range and are inverted, so the first vertex replaces
    // all four. If no command matches, commands stays 0 and the box means nothing.
    float u0 = 2, v0 = 2, u1 = -1, v1 = -1;
    int commands = 0;
};

UvBox UvsOf(ImTextureID texture)
{
    UvBox box;
    const ImDrawData* data = ImGui::GetDrawData();
    if (data == nullptr) return box;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // Callback entries draw no triangles, and commands with another texture, such as text,
            // would widen the box.
            if (cmd.UserCallback != nullptr || cmd.TextureId != texture) continue;
            ++box.commands;
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                // Indices count from the command's own VtxOffset, and the command's first index is
                // at IdxOffset. Leaving either out would read vertices of another command.
                const ImDrawVert& v = list->VtxBuffer[static_cast<int>(cmd.VtxOffset + list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)])];
                box.u0 = std::min(box.u0, v.uv.x);
                box.v0 = std::min(box.v0, v.uv.y);
                box.u1 = std::max(box.u1, v.uv.x);
                box.v1 = std::max(box.v1, v.uv.y);
            }
        }
    }
    return box;
}

class DebugViewSprites : public GraphicsTest {
protected:
    void SetUp() override
    {
        Start(SpriteViewWidth, SpriteViewHeight, 0);
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        // The function table is emptied before registering, so that the test callback is added to
        // a known set.
        Function_FreeAll();
        Function_Graphics_Register();
        Function_Add("sprite_view_callback", SpriteViewCallback, -1, true);
        DebugOverlay_SetSettingsFile(nullptr);
        DebugOverlay_ResetState();
        page_ = GR_Texture_CreateEmpty(64, 32, false, false, SurfaceFormat_RGBA8);
        ASSERT_GE(page_, 0);
        // Two frames side by side on the page.
        const TexturePageEntry entries[2] = {{8, 4, 16, 8, 2, 3, 16, 8, 20, 16, static_cast<int16_t>(page_)},
                                             {32, 4, 16, 8, 0, 0, 16, 8, 16, 8, static_cast<int16_t>(page_)}};
        sprite_ = Sprite_AddEmpty("spr_debug_view");
        CSprite* sprite = Sprite_Get(sprite_);
        // The array and both entries come from the engine's allocator because the sprite is marked
        // as their owner below and Sprite_FreeAll disposes of it.
        sprite->frames = static_cast<TexturePageEntry**>(
            MemoryManager_Alloc(2 * sizeof(TexturePageEntry*), __FILE__, __LINE__, true));
        for (int i = 0; i < 2; ++i) {
            auto* e = static_cast<TexturePageEntry*>(MemoryManager_Alloc(sizeof(TexturePageEntry), __FILE__, __LINE__, true));
            *e = entries[i];
            TexturePageEntry_AddOwned(e);
            sprite->frames[i] = e;
        }
        sprite->frameCount = 2;
        sprite->ownsEntries = true;
        sprite->ownEntryCount = 2;
        holder_ = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        // The struct is held by the container for the whole test, as it serves both as the target
        // of the references and as the global object.
        ObjectContainer_Add(holder_);
        holder_->SetSlotReal(Code_Variable_FindOrAdd("spr"), sprite_, 0);
        // With two frames, index -1 has to wrap round to frame 1, the entry at x 32 on the page.
        holder_->SetSlotReal(Code_Variable_FindOrAdd("img"), -1, 0);
        // Buttons keep their callbacks in globals.
        savedGlobal_ = GlobalObject;
        GlobalObject = holder_;
    }
    void TearDown() override
    {
        DebugView_DeleteAll();
        DebugVariableRef_FreeAll();
        DebugOverlay_ResetState();
        // The real global object is put back before the holder is let go; the other way round
        // GlobalObject would point at an object that is no longer held.
        GlobalObject = savedGlobal_;
        ObjectContainer_Remove(holder_);
        // The sprite's entries name the page texture, so the sprites are freed before the page.
        Sprite_FreeAll();
        GR_Texture_FreeNative(page_);
        Function_FreeAll();
        GraphicsTest::TearDown();
    }

    // Returns a handle to a field of holder_. The control thus gets a reference to spr or img
    // instead of a copy of its number.
    RValue Ref(const char* name)
    {
        RValue target{};
        target.InitObject(holder_);
        RValue text{};
        RValue_MakeString(&text, name);
        RValue handle = CallByName("ref_create", {target, text});
        text.Free();
        return handle;
    }

    static void Frame()
    {
        GR_StartFrame();
        GR_SetViewport(0, 0, SpriteViewWidth, SpriteViewHeight);
        GR_EndFrame(true);
    }

    int32_t page_ = -1;
    int32_t sprite_ = -1;
    ZQObjectBase* holder_ = nullptr;
    ZQObjectBase* savedGlobal_ = nullptr;
};

TEST_F(DebugViewSprites, ANegativeFrameIndexShowsAValidFrameAndTheButtonItsPart)
{
    RValue x{};
    x.InitReal(0);
    RValue visible{};
    visible.InitBool(true);
    RValue name{};
    RValue_MakeString(&name, "Sprites");
    CallByName("dbg_view", {name, visible, x, x});
    name.Free();
    CallByName("dbg_sprite", {Ref("spr"), Ref("img")});
    // Dear ImGui may need more than one frame to lay out a new window, so the draw data is read
    // after the third.
    for (int i = 0; i < 3; ++i) Frame();
    // The overlay draws the page with its native texture as the ImGui texture id, which is what
    // UvsOf compares with.
    NativeTexture* texture = GR_Texture_Acquire(page_, true, false, true, false)->native;
    ASSERT_NE(texture, nullptr);
    UvBox box = UvsOf(texture);
    ASSERT_EQ(box.commands, 1) << "the image of frame 1 (index -1 of 2)";
    // Frame 1 lies at x 32, y 4 and is 16 x 8 on a page of 64 x 32, giving u from 32/64 to 48/64
    // and v from 4/32 to 12/32.
    EXPECT_FLOAT_EQ(box.u0, 32.0f / 64);
    EXPECT_FLOAT_EQ(box.u1, 48.0f / 64);
    EXPECT_FLOAT_EQ(box.v0, 4.0f / 32);
    EXPECT_FLOAT_EQ(box.v1, 12.0f / 32);

    // The first control is removed so that its image does not add a second command with the same
    // texture. The page stays, so the texture pointer remains valid.
    DebugView_DeleteAll();
    int32_t id = -1;
    ASSERT_TRUE(Function_Find("sprite_view_callback", &id));
    std::vector<RValue> args(9);
    args[0].InitReal(id);
    args[1] = Ref("spr");
    args[2] = Ref("img");
    // All remaining arguments start as the number 0, and two are then replaced. The part's height
    // is left at 0, which stands for the full height of the frame.
    for (int i = 3; i < 9; ++i) args[static_cast<size_t>(i)].InitReal(0);
    args[5].InitReal(4); // x offset
    args[7].InitReal(8); // part width
    CallByName("dbg_sprite_button", args);
    for (int i = 0; i < 3; ++i) Frame();
    box = UvsOf(texture);
    ASSERT_EQ(box.commands, 1);
    // The part starts 4 pixels into the frame and is 8 wide: 32 + 4 = 36 and 36 + 8 = 44. The
    // lower edge stays at 4 + 8 = 12.
    EXPECT_FLOAT_EQ(box.u0, 36.0f / 64);
    EXPECT_FLOAT_EQ(box.u1, 44.0f / 64);
    EXPECT_FLOAT_EQ(box.v1, 12.0f / 32);
}

} // namespace
