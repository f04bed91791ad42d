// The text forms against a second account of the format: ds_text_vectors.py
// builds texts of every kind, version and layout with Python's struct module
// for the readers, and decodes the writers' texts on its own.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Sequences.h"
#include "ds_test_support.h"

namespace {

// Runs the script and returns what it printed. If the pipe can't be opened the result is empty, so
// callers must check the output and not just loop over it. A failing exit status marks the test as
// failed but still returns the output, which helps to see what went wrong.
std::string RunScript(const std::string& arguments)
{
    // popen passes the command to a shell, which is what lets a caller put an input redirection
    // into the arguments.
    const std::string command = std::string(LH_DEBIAN_PYTHON3) + " " + LH_DS_TEXT_SCRIPT + " " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "";
    std::string output;
    char chunk[4096];
    size_t got = 0;
    while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, got);
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << command;
    return output;
}

// Empty parts in the middle are kept, but nothing follows a final separator: "a\nb\n" gives two
// parts, so output ending in a newline yields no extra line.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) parts.push_back(part);
    return parts;
}

std::string Hex16(uint64_t bits)
{
    // Sixteen hex digits and the terminating zero.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llX", static_cast<unsigned long long>(bits));
    return buffer;
}

// The description the script gives of a value.
std::string Describe(const RValue& v)
{
    // Each kind gets its own prefix, so an int32 9 and an int64 9 describe differently. Numbers
    // are written as their bit pattern, not in decimal, so a single wrong bit shows: 1.0 becomes
    // n:3FF0000000000000.
    switch (v.Kind()) {
    case KIND_NUMBER:
        return "n:" + Hex16(static_cast<uint64_t>(v.v64));
    case KIND_BOOL:
        return "b:" + Hex16(static_cast<uint64_t>(v.v64));
    case KIND_STRING: {
        const char* text = RValueString::Text(v.pStr);
        std::string out = "s:";
        // Bytes go out as hex, so text containing tabs, newlines or commas can't break the line
        // format: "in" becomes s:696E.
        for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c) {
            char pair[3];
            // Without the unsigned cast a byte such as C3 could be sign-extended to FFFFFFC3 and
            // be cut to "FF" in the three-byte buffer.
            std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(*c));
            out += pair;
        }
        return out;
    }
    case KIND_ARRAY: {
        std::string out = "a[";
        const RValueArray* array = v.pArray;
        // A null array describes as a[], the same as an empty one.
        for (int32_t i = 0; array != nullptr && i < array->length; ++i) {
            if (i > 0) out += ",";
            out += Describe(array->elements[i]);
        }
        return out + "]";
    }
    case KIND_UNDEFINED:
        return "u";
    case KIND_INT32:
        return "i:" + std::to_string(v.v32);
    case KIND_INT64:
        return "l:" + std::to_string(v.v64);
    case KIND_PTR:
        return "p:" + std::to_string(v.v64);
    case KIND_REF:
        return "r:" + std::to_string(v.v64);
    default:
        return "?";
    }
}

// Covers first up to but not including end, so equal bounds give an empty text.
std::string DescribeRange(const RValue* values, int64_t first, int64_t end)
{
    std::string out;
    for (int64_t i = first; i < end; ++i) {
        if (i > first) out += ",";
        out += Describe(values[i]);
    }
    return out;
}

std::string Describe(const CDS_List& list)
{
    return DescribeRange(list.m_Items, 0, list.m_Count);
}
std::string Describe(const CDS_Stack& stack)
{
    return DescribeRange(stack.m_Items, 0, stack.m_Count);
}
std::string Describe(const CDS_Queue& queue)
{
    // Head and tail are part of the description, so a reader that restores the right values at
    // other positions fails.
    return std::to_string(queue.m_Head) + "," + std::to_string(queue.m_Tail) + "|" +
           DescribeRange(queue.m_Items, queue.m_Head, queue.m_Tail);
}
std::string Describe(const CDS_Map& map)
{
    std::vector<std::string> entries;
    // The mask is the bucket count minus one, hence the inclusive bound.
    for (int32_t b = 0; b <= map.m_Table.mask; ++b) {
        for (const ChainedHashNode* node = map.m_Table.buckets[b].first; node != nullptr; node = node->next)
            entries.push_back(Describe(node->entry.key) + "=" + Describe(node->entry.value));
    }
    // Bucket order depends on the number of buckets, so the entries are sorted to make the
    // description independent of it.
    std::sort(entries.begin(), entries.end());
    std::string out;
    for (size_t i = 0; i < entries.size(); ++i) out += (i > 0 ? ";" : "") + entries[i];
    return out;
}
std::string Describe(const CDS_Priority& priority)
{
    std::string out;
    for (int32_t i = 0; i < priority.m_Count; ++i) {
        if (i > 0) out += ";";
        // The priority comes before its value: a value 2.5 with priority 1 gives
        // n:3FF0000000000000:n:4004000000000000.
        out += Describe(priority.m_Priorities[i]) + ":" + Describe(priority.m_Values[i]);
    }
    return out;
}
std::string Describe(const CDS_Grid& grid)
{
    std::string out = std::to_string(grid.m_width) + "x" + std::to_string(grid.m_height) + "|";
    // Cells are listed column by column, with y running fastest. The order matters because the
    // result is compared as plain text.
    for (int32_t x = 0; x < grid.m_width; ++x) {
        for (int32_t y = 0; y < grid.m_height; ++y) {
            if (x > 0 || y > 0) out += ",";
            out += Describe(*grid.Cell(x, y));
        }
    }
    return out;
}

using DsTextPythonTest = DsTest;

TEST_F(DsTextPythonTest, ScriptTextsReadToTheirContents)
{
    const std::vector<std::string> lines = Split(RunScript("encode"), '\n');
    // Without this, a script that printed nothing would leave the loop with nothing to check.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        const std::vector<std::string> field = Split(line, '\t');
        // The fields are the container kind, the legacy flag, the text to read and the expected
        // description.
        ASSERT_EQ(field.size(), 4u) << line;
        const std::string& kind = field[0];
        const bool legacy = field[1] == "1";
        const char* text = field[2].c_str();
        const std::string& expected = field[3];
        SCOPED_TRACE(line);
        if (kind == "list") {
            CDS_List c;
            ASSERT_TRUE(c.Read(text, legacy));
            EXPECT_EQ(Describe(c), expected);
        } else if (kind == "stack") {
            CDS_Stack c;
            ASSERT_TRUE(c.Read(text, legacy));
            EXPECT_EQ(Describe(c), expected);
        } else if (kind == "queue") {
            CDS_Queue c;
            ASSERT_TRUE(c.Read(text, legacy));
            EXPECT_EQ(Describe(c), expected);
        } else if (kind == "map") {
            CDS_Map c;
            // The map's reader takes no legacy flag, so that field goes unused here.
            ASSERT_TRUE(c.Read(text));
            EXPECT_EQ(Describe(c), expected);
        } else if (kind == "priority") {
            CDS_Priority c;
            ASSERT_TRUE(c.Read(text, legacy));
            EXPECT_EQ(Describe(c), expected);
        } else if (kind == "grid") {
            // Starts without cells, so the dimensions must come from the text.
            CDS_Grid c(0, 0);
            ASSERT_TRUE(c.Read(text, legacy));
            EXPECT_EQ(Describe(c), expected);
        } else {
            ADD_FAILURE() << "unknown kind " << kind;
        }
    }
}

TEST_F(DsTextPythonTest, ScriptDecodesOurTexts)
{
    RValue array{};
    array.kind = KIND_ARRAY;
    array.pArray = Array_Create();
    RValue inner = Str("in");
    RValue number = Num(2.5);
    // The finished array holds 2.5 and "in" and describes as a[n:4004000000000000,s:696E].
    Array_SetElement(&array, &number, nullptr, 0);
    Array_SetElement(&array, &inner, nullptr, 1);
    Hold(array);
    const RValue values[] = {Num(-1.25), Str("caf\xC3\xA9"), Str(""), array, I32(-9), I64(1LL << 40), Bool(true),
                             Undef(), Ref(0x2000004, 7), Ptr(reinterpret_cast<void*>(0x10))};

    CDS_List list;
    CDS_Stack stack;
    CDS_Queue queue;
    CDS_Map map;
    CDS_Priority priority;
    // Two by five gives ten cells, one for each entry of values. Adding an entry means enlarging
    // the grid, because the loop writes m_cells[n] by flat index.
    CDS_Grid grid(2, 5);
    int32_t n = 0;
    for (const RValue& v : values) {
        list.Add(v);
        stack.Push(v);
        queue.Enqueue(v);
        map.Set(Num(n), v, nullptr);
        priority.Add(v, Num(n));
        grid.m_cells[n].AssignValue(v);
        ++n;
    }
    RValue out{};
    // Leaves the head at 1 and the tail at 10, so the queue's text has to carry a start other than
    // zero.
    queue.Dequeue(&out);
    out.Free();

    std::vector<std::string> expected;
    std::string input;
    // Adds one input line and its expected answer together, which keeps both in the same order for
    // the comparison at the end. Take frees the written text after copying it.
    auto add = [&](const char* kind, char* text, std::string description) {
        input += std::string(kind) + "\t" + Take(text) + "\n";
        expected.push_back(std::move(description));
    };
    add("list", list.Write(), Describe(list));
    add("stack", stack.Write(), Describe(stack));
    add("queue", queue.Write(), Describe(queue));
    add("map", map.Write(), Describe(map));
    add("priority", priority.Write(), Describe(priority));
    add("grid", grid.Write(), Describe(grid));

    char path[] = "/tmp/lh_ds_textsXXXXXX";
    // mkstemp fills in the X characters of path and creates the file. The descriptor is closed
    // because the file is written by name below.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the script reads it.
    std::ofstream(path) << input;
    const std::vector<std::string> decoded = Split(RunScript(std::string("decode < ") + path), '\n');
    // Removed before the comparison, so the file is gone whatever the result.
    unlink(path);
    EXPECT_EQ(decoded, expected);
}

} // namespace
