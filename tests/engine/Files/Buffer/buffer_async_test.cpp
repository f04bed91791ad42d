// Asynchronous buffer saves and loads through the built-ins: files in the
// save area's "default" folder or a group's folder, one event per request,
// and the snapshot and reference rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buffer_test_support.h"
#include "engine/Files/Buffer/Async_Frame.h"
#include "engine/Files/Buffer/Buffer_Functions.h"
#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "tests/support/BuiltinCalls.h"
#include "tests/support/TempFolders.h"

namespace {

using namespace BufferTest;

// Drives the asynchronous buffer built-ins by name and checks the files they leave, the buffers
// they fill and the events they raise. A call only queues its request; ProcessHTTPResults stands
// for the frame step that does the work and raises the event. Record, installed as the event
// performer, copies each event's numbers into g_Events, which the tests then compare. Files and
// events must therefore be checked after the step, except in the shutdown test, where
// AsyncWork_Stop does the writing.
struct Event {
    int32_t kind;
    double id, status, error;
};
std::vector<Event> g_Events;

// Gives -99 when the map or the key is missing, a value no test expects, so an absent field fails
// the comparison. The temporary key is freed after the lookup that needs it.
double MapNumber(int32_t map, const char* key)
{
    auto* m = static_cast<CDS_Map*>(DsTable_At(DS_KIND_MAP, map));
    if (m == nullptr) return -99;
    RValue k{};
    RValue_MakeString(&k, key);
    DsMapEntry* e = m->Find(k);
    k.Free();
    return e != nullptr ? e->value.val : -99;
}

// Reads the map that async_load names while the event is being performed and keeps plain numbers,
// so the tests need not look at the map after the step.
void Record(int32_t kind)
{
    const int32_t map = EventContext.async_load;
    g_Events.push_back({kind, MapNumber(map, "id"), MapNumber(map, "status"), MapNumber(map, "error")});
}

RValue Handle(int32_t index)
{
    return Buffer_MakeHandle(index);
}

class BufferAsyncTest : public BuiltinCallTest {
protected:
    void Register() override
    {
        Buffer_RegisterBuiltins();
        Buffer_FreeAll();
        previous_ = AsyncEvent_SetPerformer(Record);
        // Finishes requests left from earlier work. The list is cleared after this, since the step
        // itself may record events.
        ProcessHTTPResults();
        g_Events.clear();
    }
    void TearDown() override
    {
        // The order matters: leftover requests finish while Record still receives their events and
        // while the buffers they refer to exist. Only then are the old performer put back and the
        // buffers freed.
        ProcessHTTPResults();
        AsyncEvent_SetPerformer(previous_);
        Buffer_FreeAll();
        DsTables_Reset();
        BuiltinCallTest::TearDown();
    }

    int32_t BufferWith(const std::string& bytes)
    {
        const int32_t b = Buffer_Create(static_cast<int32_t>(bytes.size()), eBuffer_Grow, 1);
        Buffer_GetByIndex(b)->WriteBytes(bytes.data(), 1, static_cast<int>(bytes.size()));
        return b;
    }
    // Takes the used size, not the allocated one, so spare room in a growing buffer does not show
    // up in the text.
    std::string Contents(int32_t b)
    {
        const IBuffer* buffer = Buffer_GetByIndex(b);
        return std::string(reinterpret_cast<const char*>(buffer->m_pData), buffer->m_UsedSize);
    }

    AreaFolders areas_;
    AsyncEventPerformer previous_ = nullptr;
};

TEST_F(BufferAsyncTest, ASingleSaveSnapshotsTheBytesAndLandsInDefault)
{
    const int32_t b = BufferWith("hello");
    const double id = Call("buffer_save_async", {Handle(b), Str("a.sav"), Real(0), Real(-1)}).val;
    EXPECT_GE(id, 0);
    Buffer_GetByIndex(b)->m_pData[0] = 'J'; // after the call: not saved
    EXPECT_EQ(areas_.save.Read("default/a.sav"), "<missing>") << "nothing is written before the step";
    ProcessHTTPResults();
    EXPECT_EQ(areas_.save.Read("default/a.sav"), "hello");
    ASSERT_EQ(g_Events.size(), 1u);
    EXPECT_EQ(g_Events[0].kind, 72);
    EXPECT_EQ(g_Events[0].id, id);
    EXPECT_EQ(g_Events[0].status, 1);
    EXPECT_EQ(g_Events[0].error, 0);

    const int32_t into = Buffer_Create(1, eBuffer_Grow, 1);
    Call("buffer_load_async", {Handle(into), Str("a.sav"), Real(0), Real(-1)});
    // A queued load holds a reference to its target, so the delete is refused until the step has
    // run. Afterwards the same call goes through, and the one-byte buffer has grown to hold all
    // five bytes.
    EXPECT_EQ(Error("buffer_delete", {Handle(into)}), "Cannot delete buffer, it's in use by 1 others");
    ProcessHTTPResults();
    EXPECT_EQ(Contents(into), "hello");
    EXPECT_EQ(g_Events.back().status, 1);
    EXPECT_EQ(Error("buffer_delete", {Handle(into)}), "<not thrown>");
}

TEST_F(BufferAsyncTest, SavedRangesAreClampedToTheUsedBytes)
{
    const int32_t b = BufferWith("0123456789");
    Call("buffer_save_async", {Handle(b), Str("mid.sav"), Real(3), Real(4)});
    Call("buffer_save_async", {Handle(b), Str("tail.sav"), Real(8), Real(100)});
    // Offset 50 lies past the 10 used bytes, so nothing is left to save, yet an empty file is
    // still written: a file that did not exist would read as "<missing>".
    Call("buffer_save_async", {Handle(b), Str("none.sav"), Real(50), Real(-1)});
    ProcessHTTPResults();
    EXPECT_EQ(areas_.save.Read("default/mid.sav"), "3456");
    EXPECT_EQ(areas_.save.Read("default/tail.sav"), "89");
    EXPECT_EQ(areas_.save.Read("default/none.sav"), "");
}

TEST_F(BufferAsyncTest, AMissingFileGivesStatusZeroAndLeavesTheBuffer)
{
    const int32_t b = BufferWith("keep");
    Call("buffer_load_async", {Handle(b), Str("missing.sav"), Real(0), Real(-1)});
    ProcessHTTPResults();
    ASSERT_EQ(g_Events.size(), 1u);
    EXPECT_EQ(g_Events[0].status, 0);
    EXPECT_EQ(Contents(b), "keep");
}

TEST_F(BufferAsyncTest, AGroupIsOneRequestWithOneEvent)
{
    const int32_t a = BufferWith("A");
    const int32_t b = BufferWith("B");
    Call("buffer_async_group_begin", {Str("slot1")});
    // Inside a group a single call has no id of its own and returns -1. The id that the event
    // carries comes from the group's end.
    EXPECT_EQ(Call("buffer_save_async", {Handle(a), Str("a.sav"), Real(0), Real(-1)}).val, -1);
    EXPECT_EQ(Call("buffer_save_async", {Handle(b), Str("b.sav"), Real(0), Real(-1)}).val, -1);
    const double id = Call("buffer_async_group_end", {}).val;
    EXPECT_GE(id, 0);
    ProcessHTTPResults();
    EXPECT_EQ(areas_.save.Read("slot1/a.sav"), "A");
    EXPECT_EQ(areas_.save.Read("slot1/b.sav"), "B");
    ASSERT_EQ(g_Events.size(), 1u);
    EXPECT_EQ(g_Events[0].id, id);

    const int32_t into = Buffer_Create(1, eBuffer_Grow, 1);
    const int32_t into2 = Buffer_Create(1, eBuffer_Grow, 1);
    Call("buffer_async_group_begin", {Str("slot1")});
    Call("buffer_load_async", {Handle(into), Str("a.sav"), Real(0), Real(-1)});
    Call("buffer_load_async", {Handle(into2), Str("b.sav"), Real(0), Real(-1)});
    Call("buffer_async_group_end", {});
    ProcessHTTPResults();
    EXPECT_EQ(Contents(into), "A");
    EXPECT_EQ(Contents(into2), "B");
    // One event from the save group and one from the load group, though four files were handled.
    EXPECT_EQ(g_Events.size(), 2u);
}

TEST_F(BufferAsyncTest, GroupErrorsCloseTheGroup)
{
    const int32_t b = BufferWith("x");
    EXPECT_EQ(Error("buffer_async_group_end", {}), "no matching buffer_group_begin");
    EXPECT_EQ(Error("buffer_async_group_begin", {Str("a b")}),
              "Group name should not contain whitespace or slash characters.");
    Call("buffer_async_group_begin", {Str("g")});
    EXPECT_EQ(Error("buffer_async_group_begin", {Str("h")}), "only one buffer group at a time");
    // This message, and not the one about a missing begin, shows that the refused second begin
    // left group "g" open. The failing end then closes it.
    EXPECT_EQ(Error("buffer_async_group_end", {}), "no content in group to save");
    EXPECT_FALSE(Buffer_InAsyncGroup());

    // Loads from the bundle and the save area may not share a group.
    areas_.bundle.Write("bundled.dat", "b");
    // Written under "g" because a grouped load looks in the folder named after its group.
    areas_.save.Write("g/saved.dat", "s");
    const int32_t c = Buffer_Create(1, eBuffer_Grow, 1);
    Call("buffer_async_group_begin", {Str("g")});
    Call("buffer_load_async", {Handle(b), Str("bundled.dat"), Real(0), Real(-1)});
    Call("buffer_load_async", {Handle(c), Str("saved.dat"), Real(0), Real(-1)});
    // Mixed sources are reported only when the group ends, whereas a load after a save, further
    // down, is refused at the call itself.
    EXPECT_EQ(Error("buffer_async_group_end", {}), "Do not mix buffer loads from bundle and savedata in one group.");
    EXPECT_FALSE(Buffer_InAsyncGroup());
    EXPECT_EQ(Error("buffer_delete", {Handle(b)}), "<not thrown>") << "the refused loads gave their references back";

    const int32_t d = BufferWith("y");
    Call("buffer_async_group_begin", {Str("g")});
    Call("buffer_save_async", {Handle(d), Str("s.sav"), Real(0), Real(-1)});
    EXPECT_EQ(Error("buffer_load_async", {Handle(d), Str("s.sav"), Real(0), Real(-1)}),
              "mixing async save and loads in the same group");
    // Queues the save that the group still holds; TearDown's step then carries it out.
    Call("buffer_async_group_end", {});
}

// A game that saves in its end event ends before another frame's step: the
// shutdown writes what is queued, and what an open group holds.
TEST_F(BufferAsyncTest, ShutdownWritesTheSavesStillQueued)
{
    const int32_t first = BufferWith("first");
    const int32_t second = BufferWith("second");
    Call("buffer_save_async", {Handle(first), Str("a.sav"), Real(0), Real(-1)});
    Call("buffer_save_async", {Handle(second), Str("a.sav"), Real(0), Real(-1)});
    Call("buffer_async_group_begin", {Str("slot")});
    Call("buffer_save_async", {Handle(first), Str("b.sav"), Real(0), Real(-1)});
    Call("buffer_async_group_end", {});
    const int32_t into = BufferWith("kept");
    // This load names a file that the same shutdown writes, so the unchanged "kept" shows the load
    // was dropped and not merely unable to find its file.
    Call("buffer_load_async", {Handle(into), Str("default/a.sav"), Real(0), Real(-1)});
    Call("buffer_async_group_begin", {Str("open")});
    Call("buffer_save_async", {Handle(second), Str("c.sav"), Real(0), Real(-1)});

    AsyncWork_Stop();
    EXPECT_EQ(areas_.save.Read("default/a.sav"), "second") << "the later save wins";
    EXPECT_EQ(areas_.save.Read("slot/b.sav"), "first");
    EXPECT_EQ(areas_.save.Read("open/c.sav"), "second");
    EXPECT_FALSE(Buffer_InAsyncGroup());
    EXPECT_EQ(Contents(into), "kept") << "loads are dropped";
    // A step after the stop raises nothing, neither for the saves written at shutdown nor for the
    // dropped load.
    ProcessHTTPResults();
    EXPECT_TRUE(g_Events.empty());
}

TEST_F(BufferAsyncTest, TheTemporaryLocationOptionAcceptsOnlyFoldersOfTheSaveArea)
{
    EXPECT_EQ(Call("buffer_async_group_option", {Str("temprloc"), Str("/")}).val, 0);
    // Had "/" been taken as the location, every absolute path would have passed this prefix check.
    // "tmp" is accepted below and resolves inside the save area.
    EXPECT_FALSE(StringList_ContainsPrefixOf(LoadSave_SaveAllowList(), "/etc/passwd"));
    Call("buffer_async_group_option", {Str("temprloc"), Str("tmp")});
    EXPECT_TRUE(StringList_ContainsPrefixOf(LoadSave_SaveAllowList(), areas_.save.File("tmp/x").c_str()));
    EXPECT_EQ(Call("buffer_async_group_option", {Str("subtitle"), Str("s")}).val, 1);
    EXPECT_EQ(Call("buffer_async_group_option", {Str("savepadindex"), Real(2)}).val, 0);
    // An unknown option is no script error: the call returns 0 and leaves a line in the log.
    EXPECT_EQ(Call("buffer_async_group_option", {Str("other"), Real(2)}).val, 0);
    EXPECT_NE(RuntimeTest::Logged.find("unknown option other passed to F_BUFFER_Async_Group_Option"),
              std::string::npos);
}

} // namespace
