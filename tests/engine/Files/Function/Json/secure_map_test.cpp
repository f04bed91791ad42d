// Secure map records: the device header against an independent Python form,
// round trips through files and buffers, and records that must not load.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files/Buffer/Buffer_Functions.h"
#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/Function_Data_Structures/DsSecure.h"
#include "engine/Files/Function/Function_Data_Structures/Function_Data_Structures.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "tests/support/BuiltinCalls.h"
#include "tests/support/TempFolders.h"

namespace {

using RuntimeTest::Real;
using RuntimeTest::Undefined;

// The returned value owns a string made from the text up to its first NUL, since only c_str() is
// passed on. Value frees the key it makes this way once its lookup is done.
RValue SecureStr(const std::string& text)
{
    RValue v = Undefined();
    RValue_MakeString(&v, text.c_str());
    return v;
}

// The loop variable is unsigned so that byte 0x80 prints as "80"; a negative char would widen to
// ffffff80 and be cut short by the three-byte buffer.
std::string Hex(const std::string& bytes)
{
    std::string out;
    char two[3];
    for (unsigned char c : bytes) {
        std::snprintf(two, sizeof two, "%02x", c);
        out += two;
    }
    return out;
}

// Runs the Python form once for all ids and returns its output lines in order, without line ends.
// Ids travel as quoted hex, so arbitrary bytes get through the shell, and an empty id still
// arrives as an argument (''). If the pipe can't be opened the list is empty, which the caller's
// size check catches.
std::vector<std::string> PythonHeaders(const std::vector<std::string>& ids)
{
    std::string command = std::string(LH_PYTHON3) + " " + LH_SECURE_PEER;
    for (const std::string& id : ids) command += " '" + Hex(id) + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<std::string> lines;
    if (!pipe) return lines;
    // An 80-character header and its line end fit in one read; a line of 256 characters or more
    // would be split in two and upset the count.
    std::array<char, 256> line{};
    while (std::fgets(line.data(), static_cast<int>(line.size()), pipe.get()) != nullptr) {
        std::string text = line.data();
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        lines.push_back(text);
    }
    return lines;
}

class SecureMapTest : public BuiltinCallTest {
protected:
    // The machine id is fixed here because records start with a header made from it, and the tests
    // compare that header and load records under the same id.
    void Register() override
    {
        Function_Data_Structures_Register();
        Buffer_RegisterBuiltins();
        DsTables_Reset();
        Buffer_FreeAll();
        DsSecure_SetMachineIdForTests("test-machine-0001");
    }
    void TearDown() override
    {
        DsSecure_SetMachineIdForTests(nullptr);
        Buffer_FreeAll();
        DsTables_Reset();
        BuiltinCallTest::TearDown();
    }

    RValue MapWith(const char* key, double value)
    {
        const RValue map = Call("ds_map_create", {});
        Call("ds_map_add", {map, SecureStr(key), Real(value)});
        return map;
    }
    // Gives -99 both for a handle with no map and for a key the map lacks, so a failed load shows
    // up as a wrong number, not as a null dereference.
    double Value(const RValue& map, const char* key)
    {
        auto* m = static_cast<CDS_Map*>(DsTable_At(DS_KIND_MAP, static_cast<int32_t>(map.v64)));
        if (m == nullptr) return -99;
        RValue k = SecureStr(key);
        DsMapEntry* e = m->Find(k);
        k.Free();
        return e != nullptr ? e->value.val : -99;
    }
    // Takes the low 32 bits of v64 as the index. A refused load must therefore have all of those
    // bits set to compare equal to -1.
    static int32_t Index(const RValue& handle) { return static_cast<int32_t>(handle.v64); }

    AreaFolders areas_;
};

TEST_F(SecureMapTest, HeadersMatchAnIndependentImplementation)
{
    const std::vector<std::string> ids = {"NOT SUPPORTED", "3f2a9c1e5b7d4a6f8e0c2b4d6f8a0c1e", "\x80\xff\xc3\xa9z",
                                          "", "a", "ab"};
    const std::vector<std::string> expected = PythonHeaders(ids);
    // This has to stop the test, since the loop below indexes expected by the position of the id.
    ASSERT_EQ(expected.size(), ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::string header = DsSecure_HeaderFor(ids[i]);
        EXPECT_EQ(header.size(), 80u);
        EXPECT_EQ(header, expected[i]) << "id " << Hex(ids[i]);
    }
}

TEST_F(SecureMapTest, FilesRoundTripOnTheSameMachineOnly)
{
    const RValue empty = Call("ds_map_create", {});
    EXPECT_EQ(Call("ds_map_secure_save", {empty, SecureStr("empty.dat")}).val, 0);
    const std::string record = areas_.save.Read("empty.dat");
    // Even an empty map writes something after the 80-character header.
    ASSERT_GT(record.size(), 80u);
    EXPECT_EQ(record.substr(0, 80), DsSecure_HeaderFor("test-machine-0001"));
    const RValue& loaded = Call("ds_map_secure_load", {SecureStr("empty.dat")});
    ASSERT_EQ(loaded.Kind(), KIND_REF);
    // A higher index shows that loading made a new map and did not hand back the one that was
    // saved.
    EXPECT_GT(Index(loaded), Index(empty));
    EXPECT_EQ(static_cast<CDS_Map*>(DsTable_At(DS_KIND_MAP, Index(loaded)))->Size(), 0);

    const RValue map = MapWith("score", 42);
    Call("ds_map_secure_save", {map, SecureStr("m.dat")});
    const RValue back = Call("ds_map_secure_load", {SecureStr("m.dat")});
    EXPECT_EQ(Value(back, "score"), 42);

    // The same file is refused under another id. The first id is put back before the damaged files
    // are tried, so that their refusal comes from the damage and not from the id.
    DsSecure_SetMachineIdForTests("another-machine");
    EXPECT_EQ(Index(Call("ds_map_secure_load", {SecureStr("m.dat")})), -1);
    DsSecure_SetMachineIdForTests("test-machine-0001");

    std::string changed = areas_.save.Read("m.dat");
    // Character 5 lies inside the header, and the choice between 'a' and 'b' guarantees that it
    // really changes.
    changed[5] = changed[5] == 'a' ? 'b' : 'a';
    areas_.save.Write("changed.dat", changed);
    areas_.save.Write("short.dat", changed.substr(0, 40));
    for (const char* name : {"changed.dat", "short.dat", "missing.dat"}) {
        EXPECT_EQ(Index(Call("ds_map_secure_load", {SecureStr(name)})), -1) << name;
    }
}

TEST_F(SecureMapTest, BuffersRoundTripFromTheRecordsFirstByte)
{
    const RValue map = MapWith("lives", 3);
    // Sixteen bytes can't hold even the header, so saving has to grow the buffer.
    const int32_t buffer = Buffer_Create(16, eBuffer_Grow, 1);
    EXPECT_EQ(Call("ds_map_secure_save_buffer", {map, Real(buffer)}).val, 0);
    EXPECT_EQ(Index(Call("ds_map_secure_load_buffer", {Real(buffer)})), -1) << "read from the record's end";
    // Saving leaves the position behind the record and loading starts at the position, so the load
    // above fails until the buffer is rewound.
    Buffer_GetByIndex(buffer)->m_Position = 0;
    const RValue back = Call("ds_map_secure_load_buffer", {Real(buffer)});
    EXPECT_EQ(Value(back, "lives"), 3);
    // For an index with no buffer the two directions differ: saving raises an error, loading
    // quietly gives -1.
    EXPECT_EQ(Error("ds_map_secure_save_buffer", {map, Real(40)}), "Illegal Buffer Index 40");
    EXPECT_EQ(Index(Call("ds_map_secure_load_buffer", {Real(40)})), -1);
}

} // namespace
