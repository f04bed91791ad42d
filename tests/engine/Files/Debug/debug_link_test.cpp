// The debugger link against a python debugger (debugger_client.py) on
// 127.0.0.1: login, the envelope, the commands and their replies, the game
// info and the debug file.

#include "tests/engine/Files/Debug/debug_link_fixture.h"

#include <cstring>
#include <functional>

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Debug/Debug_Lookup.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"

#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/Debug/Debug_InstanceNames.h"
#include "engine/Files/UILayer/UILayer.h"
#include "engine/Files/UILayer/UILayer_Reader.h"
#include "tools/datafile/GameDataProject.h"
#include "tools/datafile/DebugFileWriter.h"

namespace {

// Uses plain TEST rather than the fixture, so the link state it sees is the one Debug_ResetLink
// leaves. One network update must then collect no sample, and the pause loop must return false
// instead of holding the game.
TEST(DebugLinkIdle, WithoutAServerTheServiceTouchesNothing)
{
    Debug_ResetLink();
    Debug_NetworkUpdate();
    EXPECT_EQ(Debug_SampleCount(), 0);
    EXPECT_FALSE(Debug_HasServer());
    EXPECT_FALSE(Debug_PauseLoop()) << "no server: nothing to wait for";
}

TEST_F(DebugLinkTest, LoginThenTheGameCountsTheDebuggerConnected)
{
    EXPECT_FALSE(Debug_IsConnected());
    auto client = Connect();
    EXPECT_TRUE(Debug_IsConnected());
    EXPECT_TRUE(Logged("Debugger connected\n"));
    EXPECT_TRUE(Logged("Client(-1) Connected: ")) << "a debugger connection takes no socket slot";

    EXPECT_EQ(client->Ask("close"), "closed-by-client");
    // The close is noticed only inside Debug_NetworkUpdate, so the test has to keep pumping it.
    // The 60 second deadline only bounds a failing run: if it passes, the check after the loop
    // fails and the test does not hang.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Debug_IsConnected() && std::chrono::steady_clock::now() < end) {
        Debug_NetworkUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(Debug_IsConnected());
    EXPECT_TRUE(Logged("Debugger disconnected\n"));
    EXPECT_TRUE(Debug_HasServer()) << "without a quit request the server listens on";
}

TEST_F(DebugLinkTest, CommandsAndTheirReplies)
{
    // The index of this buffer goes into the payload of the page case below. The reply repeats its
    // size, kind and alignment, so 3000, eBuffer_Fixed and 1 must match the words expected there.
    const int32_t bufferIndex = Buffer_Create(3000, eBuffer_Fixed, 1);
    ASSERT_GE(bufferIndex, 0);
    auto client = Connect();

    // A reply line reads "reply", the size in bytes, the command and the payload in hex. The size
    // counts 12 header bytes plus the payload, so an answer of one word is 16 bytes and one of
    // three words is 24.
    struct Case {
        const char* what;
        int command;
        std::string payload;
        std::string reply; // the client's reply line; "none" for no reply
    };
    // Page 5 is clamped to the last page of the buffer: pages hold 1,024 bytes, so the last one
    // starts at 2048 and has 3000 - 2048 = 952 bytes, all still zero. The oversized counts must be
    // checked without 32-bit wrap: 0x40000000 ids of 4 bytes make 2^32, which would wrap to 0 and
    // seem to fit the packet.
    const std::vector<Case> cases = {
        {"picked instance before any pick", 15, "", "reply 16 15 ffffffff"},
        {"an empty batch", 19, Hex({0}), "reply 16 19 00000000"},
        {"a batch of commands that are no read commands", 19, Hex({2, 19, 2}),
         "reply 24 19 " + Hex({2, 19, 2})},
        {"page 5 of a 3,000-byte buffer", 16, Hex({1, static_cast<uint32_t>(bufferIndex), 5}),
         "reply " + std::to_string(12 + 4 + 4 + 4 * 6 + 952) + " 16 " +
             Hex({1, static_cast<uint32_t>(bufferIndex), 3000, eBuffer_Fixed, 1, 0, 2048, 952}) +
             std::string(952 * 2, '0')},
        {"a buffer that does not exist", 16, Hex({1, 4000, 0}), "reply 24 16 " + Hex({1, 4000, 0xFFFFFFFF})},
        {"instances that do not exist", 7, Hex({2, 0xFFFFFFFF, 123456}),
         "reply 32 7 " + Hex({2, 0xFFFFFFFF, 0, 123456, 0})},
        {"an unknown object address", 8, Hex({1, 0x12345678, 0}), "reply 28 8 " + Hex({1, 0x12345678, 0, 0})},
        {"an unknown array address", 12, Hex({1, 0x12345678, 0, 0}),
         "reply 36 12 " + Hex({1, 0x12345678, 0, 0, 0, 0})},
        {"a structure index that names none", 13, Hex({1, 0, 77, 0}), "reply 32 13 " + Hex({1, 0, 77, 0, 0xFFFFFFFF})},
        {"setting an element of no list", 17, Hex({0, 77, 0, 0, 0, 0, 0}), "reply 16 17 00000000"},
        {"pixels of a texture the renderer cannot read", 18, Hex({1, 3, 1}), "reply 20 18 " + Hex({1, 0xFFFFFFFF})},
        {"unknown command 5", 5, "", "none"},
        {"unknown command 99", 99, "", "none"},
        {"instances: a count beyond the packet", 7, Hex({0x40000000, 1}), "none"},
        {"batch: a count beyond the packet", 19, Hex({0x7FFFFFFF, 7}), "none"},
        {"buffers: a negative count", 16, Hex({0xFFFFFFFF}), "none"},
        {"breakpoints: a count beyond the packet", 9, Hex({1000, 0, 0}), "none"},
        {"watches: a packet cut short", 10, Hex({1, 7, 100}), "none"},
    };
    // One connection serves the whole table, so a command that is dropped must also leave the link
    // able to answer the cases after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // "sent" only says that the client wrote the packet. The second question is what proves
        // that no reply came back for it.
        if (c.reply == "none") {
            EXPECT_EQ(client->Ask("cmd " + std::to_string(c.command) + " " + c.payload), "sent " + std::to_string(c.command));
            EXPECT_EQ(client->Ask("none"), "none");
        } else {
            EXPECT_EQ(client->Request(c.command, c.payload), c.reply);
        }
    }
    // Commands 19 and 2 were the entries of the batch case and are refused by the reader of
    // batched commands. Commands 5 and 99 came as packets of their own, so they are refused one
    // level higher, with a different message.
    EXPECT_TRUE(Logged("Debug_ReadCommand: unknown command 19\n"));
    EXPECT_TRUE(Logged("Debug_ReadCommand: unknown command 2\n"));
    EXPECT_TRUE(Logged("ProcessDebugPacket called with unknown command 5\n"));
    EXPECT_TRUE(Logged("ProcessDebugPacket called with unknown command 99\n"));

    // A request that ends inside its own header is dropped whole, and the
    // link goes on serving the next one.
    EXPECT_EQ(client->Ask("raw " + Hex({0xBE11C0DE, 44, 12})), "sent raw");
    EXPECT_EQ(client->Request(15), "reply 16 15 ffffffff");
    Buffer_Free(bufferIndex);
}

// The replies to live state are the engine's own records of it, so the
// expected bytes are written with the same record writers.
TEST_F(DebugLinkTest, CommandsAgainstLiveInstancesArraysStructsAndStructures)
{
    // The object comes first because the instance is created with object index 1. Adding the
    // instance to the map is what lets command 7 find it by its id, 100007.
    Object_Add(1, "obj_live");
    auto* instance = new CInstance(12.0f, 34.0f, 100007, 1, false);
    InstanceMap_Add(instance);

    RValue array{{0.0}, 0, KIND_ARRAY};
    array.pArray = Array_Create();
    // The array is held only by a local value, which the collector does not know of. Without the
    // root, a collection could free it while its raw address is still waiting to be sent in a
    // request.
    GCRootsGuard keepArray(array.pArray->holder);
    for (int n = 0; n < 3; ++n) {
        RValue number = vmtest::Real(n + 0.5);
        RValue_SetIndexed(&array, &number, nullptr, n);
    }
    ZQObjectBase_GetOrCreateSlot(self_, Code_Variable_FindOrAdd("live_member"))->AssignReal(7);

    // The table entry owns the end of this list: it is destroyed by index below and not deleted
    // here. The raw pointer stays usable until then, and the last check reads the changed element
    // through it.
    auto* list = new CDS_List();
    for (int i = 0; i < 3; ++i) list->Add(vmtest::Real(i));
    const int32_t listIndex = DsTable_Add(DS_KIND_LIST, list);

    // Runs a record writer on a scratch buffer that grows from 64 bytes and returns what it wrote
    // as lower-case hex. The loop stops at m_Position, the bytes written, and not at the allocated
    // size. Each piece needs two digits and a NUL.
    auto hexOf = [](const std::function<void(IBuffer*)>& write) {
        Buffer_Standard out(64, eBuffer_Grow, 1);
        write(&out);
        std::string hex;
        char piece[3];
        for (uint32_t i = 0; i < out.m_Position; ++i) {
            std::snprintf(piece, sizeof piece, "%02x", out.m_pData[i]);
            hex += piece;
        }
        return hex;
    };
    // The payload is hex, two characters to a byte, so half its length plus the 12 header bytes
    // gives the announced size. The one-word answer to command 17 has 8 characters, hence 4 bytes
    // and "reply 16 17".
    auto replyOf = [](int command, const std::string& payload) {
        return "reply " + std::to_string(12 + payload.size() / 2) + " " + std::to_string(command) + " " + payload;
    };
    // Addresses travel as two 32-bit words, the low half first, so each is widened to 64 bits here
    // and split in the table below.
    const uint64_t arrayAt = reinterpret_cast<uintptr_t>(array.pArray);
    const uint64_t selfAt = reinterpret_cast<uintptr_t>(self_);
    // The expected records are taken before any request is sent. They hold only as long as nothing
    // changes the instance, array, struct or list before the case that compares them.
    const std::string instanceRecord =
        hexOf([&](IBuffer* b) { Debug_WriteInstance(b, Instance_AsObject(instance)); });
    const std::string arrayValues = hexOf([&](IBuffer* b) {
        for (int n = 0; n < 3; ++n) Debug_WriteRValue(b, &array.pArray->elements[n]);
    });
    const std::string members = hexOf([&](IBuffer* b) { Debug_WriteMembersForDebugger(b, self_); });
    const std::string window = hexOf([&](IBuffer* b) { Debug_WriteDsList(b, listIndex, 0); });

    auto client = Connect();
    // Unlike the table of the previous test, reply holds only the payload here; replyOf puts the
    // size and the command in front of it.
    struct Case {
        const char* what;
        int command;
        std::string payload, reply;
    };
    // The order matters: setting the list element comes last because it changes the list whose
    // window an earlier case compares with the record taken above. The last two words of that
    // payload, 0 and 0x40230000, are the low and high halves of the double 9.5.
    const std::vector<Case> cases = {
        {"an instance", 7, Hex({1, 100007}), Hex({1, 100007, 1}) + instanceRecord},
        {"an array's elements", 12, Hex({1, static_cast<uint32_t>(arrayAt), static_cast<uint32_t>(arrayAt >> 32), 0}),
         Hex({1, static_cast<uint32_t>(arrayAt), static_cast<uint32_t>(arrayAt >> 32), 3, 0, 3}) + arrayValues},
        {"a struct's members", 8, Hex({1, static_cast<uint32_t>(selfAt), static_cast<uint32_t>(selfAt >> 32)}),
         Hex({1, static_cast<uint32_t>(selfAt), static_cast<uint32_t>(selfAt >> 32), 1}) + members},
        {"a list's window", 13, Hex({1, 0, static_cast<uint32_t>(listIndex), 0}),
         Hex({1, 0, static_cast<uint32_t>(listIndex), 0}) + window},
        {"a list element set", 17, Hex({0, static_cast<uint32_t>(listIndex), 1, 0, 0, 0, 0x40230000}), Hex({1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(client->Request(c.command, c.payload), replyOf(c.command, c.reply));
    }
    EXPECT_EQ(list->Get(1)->val, 9.5) << "command 17 set the element";

    // The list goes through its table, and the instances go before the objects they were created
    // from.
    DsTable_Destroy(DS_KIND_LIST, listIndex);
    InstanceMap_DeleteAll();
    Object_DeleteAll();
}

// A watch whose relocations point outside its own bytecode gets "Unable to
// evaluate" and nothing is patched: offsets are taken in 64 bits, so an
// offset of 0xFFFFFFFC does not wrap round to the first word.
TEST_F(DebugLinkTest, WatchesWithRelocationsOutsideTheirBytecodeAreNotEvaluated)
{
    // The watched expression reads this global, so a watch that is evaluated must answer 42.0. Any
    // other outcome in the table means that the relocations were refused.
    ZQObjectBase_GetOrCreateSlot(GlobalObject, Code_Variable_FindOrAdd("g"))->AssignReal(42);
    VMAsmProgram program;
    std::string error;
    ASSERT_TRUE(VMAsm_Assemble("push.v global.g\nret.v\n", &program, &error, "expression")) << error;
    const std::vector<uint32_t>& code = program.units.at(0).code.words;
    // The lengths and offsets in the cases rest on this size. Three words are 12 bytes: the push
    // at offset 0, its operand at 4 and the return at 8.
    ASSERT_EQ(code.size(), 3u);

    struct Relocations {
        uint32_t length;                 // bytecode length announced (the words follow)
        std::vector<uint32_t> variables; // offsets of "g"
        std::vector<uint32_t> functions; // offsets of "lh_vm_sum"
        std::vector<uint32_t> constants; // fix-up offsets
    };
    // Builds the body of one watch as hex: the ignored text with its length, the bytecode length
    // and words, the variable groups, the function groups, an empty count and the constant
    // fix-ups. The fields have no tags, so their order alone tells the reader what each one is.
    auto packet = [&](const Relocations& r) {
        // The ignored text: four NUL bytes.
        std::vector<uint32_t> words = {4, 0, r.length};
        // Announces r.length bytes and sends exactly that many, so a refusal cannot come from a
        // packet cut short. A length of 10 gives two whole words and two zero bytes, written as
        // four hex digits; words beyond the assembled code would be sent as 0.
        const size_t whole = r.length / 4;
        for (size_t i = 0; i < whole; ++i) words.push_back(i < code.size() ? code[i] : 0);
        std::string hex;
        for (uint32_t w : words) hex += Hex({w});
        if (r.length % 4 != 0) hex += std::string(static_cast<size_t>(r.length % 4) * 2, '0');
        // Writes either a zero count or a single group: the count 1, the name's length with its
        // NUL, the name, the number of offsets and the offsets. For "g" at offset 0 that is 1, 2,
        // the bytes 67 00, then 1, 0, 0, as a variable's offset has one more word before it.
        auto groups = [&](const char* name, const std::vector<uint32_t>& offsets, bool withKind) {
            if (offsets.empty()) return Hex({0});
            std::string out = Hex({1, static_cast<uint32_t>(std::strlen(name) + 1)});
            for (const char* c = name; *c != '\0'; ++c) {
                char piece[3];
                std::snprintf(piece, sizeof piece, "%02x", static_cast<uint8_t>(*c));
                out += piece;
            }
            out += "00" + Hex({static_cast<uint32_t>(offsets.size())});
            for (uint32_t o : offsets) out += withKind ? Hex({0, o}) : Hex({o});
            return out;
        };
        hex += groups("g", r.variables, true) + groups("lh_vm_sum", r.functions, false) + Hex({0});
        hex += Hex({static_cast<uint32_t>(r.constants.size())});
        for (uint32_t o : r.constants) hex += Hex({o});
        return hex;
    };
    struct Case {
        const char* what;
        Relocations relocations;
        const char* value;
    };
    // The first case shows that the packet itself is well formed, so the others fail by their
    // offsets or length alone. A variable's patched word follows its offset: 8 leads to byte 12,
    // just past the end, and 0xFFFFFFFC plus 4 would be 0 in 32 bits. A constant's word lies
    // before its offset, so 0 leads to -4.
    const std::vector<Case> cases = {
        {"all inside", {12, {0}, {}, {}}, "0 42.0"},
        {"a variable's word past the end", {12, {8}, {}, {}}, "1 Unable to evaluate"},
        {"a variable offset that wraps in 32 bits", {12, {0xFFFFFFFCu}, {}, {}}, "1 Unable to evaluate"},
        {"a constant fix-up before the start", {12, {0}, {}, {0}}, "1 Unable to evaluate"},
        {"a function's word past the end", {12, {0}, {12}, {}}, "1 Unable to evaluate"},
        {"bytecode that is no whole number of words", {10, {0}, {}, {}}, "1 Unable to evaluate"},
    };
    auto client = Connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The leading words announce one watch with the id 9, and the client's line repeats that
        // id. The digit after it tells a value (0) from an error text (1).
        client->Say("watch " + Hex({1, 9}) + packet(c.relocations));
        EXPECT_EQ(client->Next(), std::string("watch 9 ") + c.value);
    }
}

TEST(DebugBufferPage, PagesAreComputedInSixtyFourBits)
{
    struct Case {
        int64_t size;
        uint32_t page;
        int64_t offset, length;
    };
    // A page beyond the end gives the last page that has bytes. For 5000 bytes that page starts at
    // 4096 and has 904 bytes, whatever larger page is asked for. A size of exactly 1024 has only
    // page 0, so page 1 falls back to offset 0 and no empty page appears; a size of 0 gives offset
    // and length 0.
    for (const Case c : {Case{3000, 5, 2048, 952}, Case{3000, 0, 0, 1024}, Case{3000, 2, 2048, 952},
                         Case{0, 0, 0, 0}, Case{0, 7, 0, 0}, Case{1024, 1, 0, 1024},
                         Case{5000, 0xFFFFFFFFu, 4096, 904}}) {
        // Starting from -1 makes an output that is never written fail, even in the cases where the
        // right answer is 0.
        int64_t offset = -1, length = -1;
        Debug_BufferPage(c.size, c.page, &offset, &length);
        EXPECT_EQ(offset, c.offset) << c.size << " page " << c.page;
        EXPECT_EQ(length, c.length) << c.size << " page " << c.page;
    }
}

TEST_F(DebugLinkTest, TheDebugFileReplyWithoutAFileIsTwelveBytes)
{
    auto client = Connect();
    // With no file loaded the answer is an 8-byte head and one zero word. With a file, as in the
    // next test, the head is followed by the file's bytes instead.
    EXPECT_EQ(client->Request(21, "", "rawreply"), "rawreply 12 00000000");
    EXPECT_TRUE(Logged("Debug_SendZQDebug: packet size 12\n"));
}

// The payload offset and size of a chunk of a FORM file (0, 0 when absent).
std::pair<uint64_t, uint64_t> ChunkOf(const std::vector<uint8_t>& file, const char* tag)
{
    // Starts behind the 8 bytes of the FORM tag and its size, then steps from header to header by
    // 8 plus the payload size. The loop condition keeps the tag and size reads inside the file.
    for (size_t at = 8; at + 8 <= file.size();) {
        uint32_t size = 0;
        std::memcpy(&size, &file[at + 4], 4);
        if (std::memcmp(&file[at], tag, 4) == 0) return {at + 8, size};
        at += 8 + size;
    }
    return {0, 0};
}

// Names are matched by position and not by instance id. Each instance with creation code takes the
// next number, first through the rooms in table order and then through the UI layers, while an
// instance without code takes none. The fixture mixes both kinds so that a count that includes the
// wrong ones shifts the names.
TEST_F(DebugLinkTest, WithADebugFileTheReplyCarriesItAndTheInstancesAreNamed)
{
    // Two instance elements with creation code in the UI layers, one inside
    // a panel, and one without code.
    auto element = [](int32_t id, int32_t code) {
        // The code given here is an index into the loaded program, with -1 for none. Element 300
        // therefore names room_instance_second (1) and element 302 room_instance_first (0), which
        // the expected UI line relies on.
        UILayerChunkNode node;
        node.type = 3;
        node.index = 0;
        node.instanceId = id;
        node.creationCode = code;
        return node;
    };
    UILayerChunkNode panel;
    panel.type = 1;
    panel.children = {element(300, 1)};
    UILayerChunkNode hud;
    hud.type = 0;
    hud.name = "HUD";
    // The braces copy the panel, so its child has to be in place before this line. In this order
    // element 301 is passed over for lack of code, 300 is met inside the panel, and 302 comes
    // last.
    hud.children = {element(301, -1), panel, element(302, 0)};
    GameDataProject project;
    project.uiLayers = std::vector<UILayerChunkNode>{hud};
    // The loader has to be registered before the program is loaded, since loading is what hands it
    // the chunk with the layers.
    ChunkTable_Register("UILR", UILayer_LoadChunk);
    std::string error;
    ASSERT_TRUE(program_.Load(R"(
.code room_instance_first
    exit.i
.code room_instance_second
    exit.i
)",
                              17, &error, project))
        << error;
    // The room records below store the positions returned here, so both entries must exist before
    // the rooms are filled.
    const int32_t firstAt = Code_AppendEntry(program_.IndexOf("room_instance_first"), 0);
    const int32_t secondAt = Code_AppendEntry(program_.IndexOf("room_instance_second"), 0);
    const CCode* first = Code_Get(firstAt);
    const CCode* second = Code_Get(secondAt);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    // Names for the first, third and fifth instance codes; the second names
    // none, and the sixth lies beyond the table's end.
    DebugFileProject debug;
    // Unit 0 stays empty and must give neither a line record nor a source text. Unit 1 has four
    // line entries, which come back as four words, the last of them 7.
    debug.units.resize(2);
    debug.units[1].lines = {0, 0, 4, 7};
    debug.units[1].source = "exit();";
    debug.instanceNames = {"inst_door", "", "inst_lamp", "", "inst_hud"};
    std::vector<uint8_t> file = DebugFile_Build(debug);
    const auto [dbgiAt, dbgiSize] = ChunkOf(file, "DBGI");
    const auto [scptAt, scptSize] = ChunkOf(file, "SCPT");
    // The debug info refers to the bytes in file, so the vector must neither be resized nor go
    // away until Code_ClearDebugInfo at the end.
    ASSERT_TRUE(Code_SetDebugInfo(file.data(), file.size(), dbgiAt, dbgiSize, scptAt, scptSize));
    uint32_t* words = nullptr;
    uint32_t wordCount = 0;
    EXPECT_FALSE(Code_GetDebugRecord(0, &words, &wordCount)) << "unit 0 has no lines";
    ASSERT_TRUE(Code_GetDebugRecord(1, &words, &wordCount));
    ASSERT_EQ(wordCount, 4u);
    EXPECT_EQ(words[3], 7u);
    EXPECT_EQ(Code_GetDebugSourceText(0), nullptr);
    EXPECT_STREQ(Code_GetDebugSourceText(1), "exit();");

    Room_SetTableLength(2);
    auto* lobby = new CRoom();
    auto* hall = new CRoom();
    Room_SetEntry(0, lobby, "rm_lobby");
    Room_SetEntry(1, hall, "rm_hall");
    struct Placed {
        CRoom* room;
        int32_t code;
    };
    std::vector<int32_t> ids;
    for (const Placed p : {Placed{lobby, firstAt}, Placed{lobby, -1}, Placed{hall, secondAt}, Placed{hall, firstAt},
                           Placed{hall, secondAt}}) {
        const int32_t id = p.room->AddInstanceRecord(0, 0, 0);
        ASSERT_GE(id, 0);
        // The record just added is the last one of its room. Its code is set afterwards, because
        // AddInstanceRecord is given no code.
        p.room->m_pInstanceRecords->records[p.room->m_pInstanceRecords->count - 1]->creationCode = p.code;
        // Only instances with code are remembered, so ids[n] is the instance with running number
        // n. The second record of the lobby has none, which makes ids[1] the first instance of the
        // hall.
        if (p.code >= 0) ids.push_back(id);
    }

    auto client = Connect();
    const std::string rawreply = client->Request(21, "", "rawreply");
    std::string hex;
    char piece[3];
    for (uint8_t b : file) {
        std::snprintf(piece, sizeof piece, "%02x", b);
        hex += piece;
    }
    EXPECT_EQ(rawreply, "rawreply " + std::to_string(8 + file.size()) + " " + hex) << "the file's bytes as loaded";

    client->Say("gameinfo");
    std::string instances, ui;
    // Reads the whole answer and keeps the two lines of interest. An error line or an empty line
    // ends the loop as well, so a failed parse shows up in the comparisons below rather than as an
    // endless wait.
    for (;;) {
        const std::string line = client->Next();
        if (line.rfind("gameinfo instances ", 0) == 0) instances = line;
        if (line.rfind("gameinfo uinames ", 0) == 0) ui = line;
        if (line.rfind("gameinfo end", 0) == 0 || line.rfind("error", 0) == 0 || line.empty()) break;
    }
    auto entry = [](const char* name, int32_t id, const CCode* code) {
        return std::string(name) + "@" + std::to_string(id) + "=" + std::to_string(code->index);
    };
    // The rooms use numbers 0 to 3: inst_door, an empty name, inst_lamp and another empty name. An
    // empty name is shown as <null>, and the two UI instances then take numbers 4 and 5, of which
    // only 4 is in the table.
    EXPECT_EQ(instances, "gameinfo instances " + entry("inst_door", ids[0], first) + ";" +
                             entry("<null>", ids[1], second) + ";" + entry("inst_lamp", ids[2], first) + ";" +
                             entry("<null>", ids[3], second))
        << "names follow the running count of instance codes across rooms";
    // The UI layers' names go on from the rooms' count, the panel entered
    // where it stands.
    EXPECT_EQ(ui, "gameinfo uinames " + entry("inst_hud", 300, second) + ";" + entry("<null>", 302, first));

    UILayer_DestroyAll();
    UILayerReader_Forget();
    Room_ResetTable();
    // Drops the reference to the file's bytes while the vector still exists.
    Code_ClearDebugInfo();
    // The table's code objects read the program's image: gone before it is.
    Code_FreeTable();
}

// A table that points outside the file, or at a name without its end, names
// nothing.
TEST(DebugInstanceNames, EntriesOutsideTheFileNameNothing)
{
    DebugFileProject project;
    project.instanceNames = {"kept", "cut"};
    std::vector<uint8_t> file = DebugFile_Build(project);
    const auto [at, size] = ChunkOf(file, "INST");
    // The offset of the first name lies 4 bytes into the chunk and that of the second 8 bytes in.
    // The patches below need both, hence at least 12 bytes.
    ASSERT_GE(size, 12u);
    // The line and source ranges are left at zero: the instance names are found in the file
    // without them.
    ASSERT_TRUE(Code_SetDebugInfo(file.data(), file.size(), 0, 0, 0, 0));
    EXPECT_STREQ(Debug_InstanceName(0), "kept");
    EXPECT_STREQ(Debug_InstanceName(1), "cut");
    EXPECT_EQ(Debug_InstanceName(2), nullptr);
    EXPECT_EQ(Debug_InstanceName(-1), nullptr);

    // Overwrites the first name's offset in the loaded bytes themselves. No second
    // Code_SetDebugInfo is needed, because each lookup reads the table from the file given
    // earlier.
    const uint32_t outside = static_cast<uint32_t>(file.size() + 100);
    std::memcpy(&file[at + 4], &outside, 4);
    EXPECT_EQ(Debug_InstanceName(0), nullptr) << "an offset past the file";
    // A file cut inside the last name: nothing is read past its end.
    uint32_t cutAt = 0;
    std::memcpy(&cutAt, &file[at + 8], 4);
    // Keeps only three bytes from where the second entry points, so the NUL that ended the name is
    // gone. The lookup has to stop at the new size and answer nullptr.
    std::vector<uint8_t> shortened(file.begin(), file.begin() + cutAt + 3);
    ASSERT_TRUE(Code_SetDebugInfo(shortened.data(), shortened.size(), 0, 0, 0, 0));
    EXPECT_EQ(Debug_InstanceName(1), nullptr);
    Code_ClearDebugInfo();
    EXPECT_EQ(Debug_InstanceName(0), nullptr) << "no file loaded";
}

TEST_F(DebugLinkTest, GameInfoSectionsParseEndToEnd)
{
    Load(R"(
.code obj_player_Create_0
    exit.i
.code obj_player_Step_0
    exit.i
.code tl_moment
    exit.i
)");
    CCode* create = Unit("obj_player_Create_0");
    CCode* step = Unit("obj_player_Step_0");
    ASSERT_NE(create, nullptr);
    ASSERT_NE(step, nullptr);

    CObject* object = Object_Add(0, "obj_player");
    ASSERT_NE(object, nullptr);
    // The two events use different kinds, 0 and 3, and must come out as "0/0=" and "3/0=" in the
    // object's line, each with its code's index and name.
    auto* onCreate = new CEvent(0);
    onCreate->m_pCode = create;
    object->AddEvent(0, 0, onCreate);
    auto* onStep = new CEvent(0);
    onStep->m_pCode = step;
    object->AddEvent(3, 0, onStep);
    // Entry 0 is left empty on purpose: the rooms line must still list it, as <empty>, so that
    // rm_level keeps its index 1.
    Room_SetTableLength(2);
    Room_SetEntry(1, new CRoom(), "rm_level");
    // Deleting the first of two timelines leaves a hole before a live one. The hole must be
    // reported as "Unused/0" and not skipped, since the position in the list is the index.
    const int32_t unused = TimeLine_Add();
    const int32_t kept = TimeLine_Add();
    TimeLine_Delete(unused);
    (void)kept;

    auto client = Connect();
    client->Say("gameinfo");
    std::vector<std::string> lines;
    for (;;) {
        lines.push_back(client->Next());
        if (lines.back().rfind("gameinfo end", 0) == 0 || lines.back().rfind("error", 0) == 0 || lines.back().empty())
            break;
    }
    // The lines are joined with their line ends, so an expectation that ends in a newline matches
    // a line to its end. On a failure the whole answer is printed.
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    EXPECT_NE(all.find("gameinfo tags VER_,CODE,OBJ_,SCRT,FUNC,CCOD,UICC,TMLN\n"), std::string::npos) << all;
    EXPECT_NE(all.find("gameinfo version 22 os 0\n"), std::string::npos) << all;
    EXPECT_NE(all.find("=obj_player_Create_0"), std::string::npos) << all;
    EXPECT_NE(all.find("gameinfo object 0 obj_player 4294967295 kinds 15 events 0/0=" +
                       std::to_string(create->index) + ":obj_player_Create_0;3/0=" + std::to_string(step->index) +
                       ":obj_player_Step_0\n"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("gameinfo rooms <empty>/-1/0;rm_level/-1/0\n"), std::string::npos) << all;
    EXPECT_NE(all.find("gameinfo timelines Unused/0;"), std::string::npos) << all;
    EXPECT_NE(all.find("gameinfo ui 0\n"), std::string::npos) << all;
    EXPECT_TRUE(Logged(" code buffers added ("));

    // The units belong to the program, not to the events.
    onCreate->m_pCode = nullptr;
    onStep->m_pCode = nullptr;
    Room_ResetTable();
    TimeLine_Free();
    Object_DeleteAll();
}

TEST_F(DebugLinkTest, QuitDestroysTheServerOnceTheConnectionCloses)
{
    auto client = Connect();
    // The quit command gets no reply and only marks the server for its end. While the connection
    // is open the server has to stay, and the loop below then waits for the server itself to go,
    // not just for the connection.
    EXPECT_EQ(client->Ask("cmd 20"), "sent 20");
    EXPECT_EQ(client->Ask("none"), "none");
    EXPECT_TRUE(Logged("Got Debugger quit command\n"));
    EXPECT_TRUE(Debug_HasServer()) << "the connection is still open";
    EXPECT_EQ(client->Ask("close"), "closed-by-client");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Debug_HasServer() && std::chrono::steady_clock::now() < end) {
        Debug_NetworkUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(Debug_HasServer());
    EXPECT_TRUE(Logged("Killing debug server\n"));
}

TEST_F(DebugLinkTest, TheUpdateReplyDrainsWhatWasCollectedAndSetsTheSwitches)
{
    auto client = Connect();
    Debug_AddFrameRateSample(30.0f);
    Debug_QueueMessage(DebugMessageType_Dialog, "Show error");
    Debug_QueueMessage(DebugMessageType_Surface, "Free surface (id 3)");
    Debug_SetCaptureOutput(true);
    // The first text is kept. The second alone is as long as the limit, so together they would
    // pass it, and it is dropped whole: the reply shows 'first line\n' and no x.
    Debug_CaptureOutput("first line\n");
    Debug_CaptureOutput(std::string(Debug_OutputLimit, 'x').c_str()); // would pass the limit: dropped

    // The value 0x1234 comes back in decimal as 4660. The flags 3 have bits 0 and 1 set, and the
    // messages appear in the order they were queued, each behind the number of its type.
    const std::string reply = client->Ask("update 0x1234 3");
    EXPECT_EQ(reply.rfind("update 0 4660 ", 0), 0u) << reply;
    EXPECT_NE(reply.find(" heap yes messages 1:Show error|4:Free surface (id 3) output 'first line\\n' profile 4"),
              std::string::npos)
        << reply;
    EXPECT_EQ(Timing_FrameLimiter.load(), 0) << "flag bit 1 switches the frame limiter off";

    // The first reply emptied the queue and the output, so nothing may appear twice. With flags 0
    // the frame limiter must be on again.
    const std::string again = client->Ask("update 1 0");
    EXPECT_NE(again.find(" messages - output '' "), std::string::npos) << again;
    EXPECT_EQ(Timing_FrameLimiter.load(), 1);
}

TEST_F(DebugLinkTest, TheKeepAliveThreadServesTheLinkWhileTheMainThreadWaits)
{
    auto client = Connect();
    Debug_StartThread();
    EXPECT_TRUE(Debug_ThreadRunning());
    // Only sends and waits that do not pump the link are used while the thread runs; otherwise the
    // main thread could answer the command and hide a thread that does nothing.
    client->Say("cmd 15");
    client->Say("reply");
    // The main thread does not service the link now: the thread answers.
    EXPECT_EQ(client->Next(false), "sent 15");
    EXPECT_EQ(client->Next(false), "reply 16 15 ffffffff");
    Debug_StopThread();
    EXPECT_FALSE(Debug_ThreadRunning());
    Debug_StopThread(); // a second stop finds no thread
}

TEST(DebugMessageQueue, LimitsOfTheQueue)
{
    Debug_ResetLink();
    Debug_QueueMessage(DebugMessageType_Dialog, std::string(300, 'a').c_str());
    Debug_QueueMessage(DebugMessageType_Dialog, std::string(600, 'b').c_str());
    Buffer_Standard reply(64, eBuffer_Grow, 1);
    Debug_WriteMessages(&reply);
    // The record starts with a 2-byte count; each message then has 2 bytes of type, 4 of length
    // and its text with the NUL. That makes 2 + 307 + 518 = 827 bytes for the 300 characters, sent
    // whole, and the 600, cut to 511.
    ASSERT_EQ(reply.m_Position, 2u + (2 + 4 + 301) + (2 + 4 + 512));
    EXPECT_EQ(reply.m_pData[0] | reply.m_pData[1] << 8, 2);
    const uint8_t* second = reply.m_pData + 2 + 2 + 4 + 301;
    EXPECT_EQ(second[2] | second[3] << 8, 512) << "cut to 511 characters and the NUL";

    // The write above emptied the queue, so this loop fills it exactly to the limit, which is not
    // yet an overflow. Only the next message is refused; it sets the flag and leaves the count as
    // it was.
    for (int i = 0; i < Debug_MessageLimit; ++i) Debug_QueueMessage(DebugMessageType_Game, "m");
    EXPECT_FALSE(Debug_QueueOverflowed());
    Debug_QueueMessage(DebugMessageType_Game, "the 4097th");
    EXPECT_TRUE(Debug_QueueOverflowed());
    EXPECT_EQ(Debug_QueuedMessageCount(), Debug_MessageLimit);
    Buffer_Standard drained(64, eBuffer_Grow, 1);
    Debug_WriteMessages(&drained);
    EXPECT_EQ(Debug_QueuedMessageCount(), 0);
    EXPECT_FALSE(Debug_QueueOverflowed()) << "the update reply clears the flag";
    Debug_ResetLink();
}

} // namespace
