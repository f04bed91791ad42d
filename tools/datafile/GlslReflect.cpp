/*
 * Finds uniform blocks, samplers and vertex inputs in GLSL text by scanning its declarations,
 * without a compiler. The source is blanked of comments and directives, split into tokens that
 * keep their source positions, and walked once by a parser that appends to a single result. Those
 * positions are what Glsl_RowMajorBlocks later inserts at, so it needs the same, unedited source
 * that was reflected. Declarations that the parser cannot lay out end in a ChunkWriteError raised
 * by Refuse. Glsl_SemanticOf stands apart and works on an attribute name alone.
 */
#include "tools/datafile/GlslReflect.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>

#include "tools/datafile/ChunkWriter.h"

namespace {

// A word, a number or one punctuation character, with its byte offset. Layout passes that offset
// on as the place to insert text.
struct Token {
    std::string text;
    size_t at;
};

[[noreturn]] void Refuse(const std::string& why) { throw ChunkWriteError("shader source: " + why); }

// Comments and preprocessor lines become spaces, so positions stay those of
// the source.
std::string Blank(const std::string& source)
{
    std::string s = source;
    size_t i = 0;
    // True while only white space has been seen since the last newline, so an indented '#' still
    // starts a directive.
    bool lineStart = true;
    while (i < s.size()) {
        if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') s[i++] = ' ';
        } else if (s.compare(i, 2, "/*") == 0) {
            const size_t end = s.find("*/", i + 2);
            // An unclosed comment is blanked to the end of the source.
            const size_t stop = end == std::string::npos ? s.size() : end + 2;
            for (; i < stop; ++i) {
                if (s[i] != '\n') s[i] = ' ';
            }
        } else if (lineStart && s[i] == '#') {
            while (i < s.size() && s[i] != '\n') s[i++] = ' ';
        } else {
            if (s[i] == '\n') lineStart = true;
            else if (!std::isspace(static_cast<unsigned char>(s[i]))) lineStart = false;
            ++i;
        }
    }
    return s;
}

// Letters, digits, '_' and '.' join into one token, so "sampler2D" and "1.5" stay whole; any other
// visible character stands alone. "a[4];" gives a, [, 4, ] and ;.
std::vector<Token> Tokens(const std::string& s)
{
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (std::isalnum(c) || c == '_' || c == '.') {
            const size_t start = i;
            while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_' || s[i] == '.')) ++i;
            out.push_back({s.substr(start, i - start), start});
        } else {
            out.push_back({std::string(1, s[i]), i});
            ++i;
        }
    }
    return out;
}

// For a vector, columns is its component count and rows is 1: vec3 is {3, 3, 1}. Place takes rows
// above 1 as the sign of a matrix, as in mat3 with {5, 3, 3}.
struct TypeInfo {
    uint32_t type, columns, rows;
};

// Unsigned types share code 2 with the signed ones. A name not in the table, such as a struct or
// mat3x2, returns false and leaves *out untouched; Block then refuses it.
bool TypeOf(const std::string& name, TypeInfo* out)
{
    static const std::map<std::string, TypeInfo> types = {
        {"float", {3, 1, 1}}, {"int", {2, 1, 1}},    {"uint", {2, 1, 1}},   {"bool", {1, 1, 1}},
        {"vec2", {3, 2, 1}},  {"vec3", {3, 3, 1}},   {"vec4", {3, 4, 1}},   {"ivec2", {2, 2, 1}},
        {"ivec3", {2, 3, 1}}, {"ivec4", {2, 4, 1}},  {"uvec2", {2, 2, 1}},  {"uvec3", {2, 3, 1}},
        {"uvec4", {2, 4, 1}}, {"bvec2", {1, 2, 1}},  {"bvec3", {1, 3, 1}},  {"bvec4", {1, 4, 1}},
        {"mat2", {5, 2, 2}},  {"mat3", {5, 3, 3}},   {"mat4", {5, 4, 4}},   {"mat2x2", {5, 2, 2}},
        {"mat3x3", {5, 3, 3}}, {"mat4x4", {5, 4, 4}},
    };
    const auto found = types.find(name);
    if (found == types.end()) return false;
    *out = found->second;
    return true;
}

bool IsPrecision(const std::string& t) { return t == "highp" || t == "mediump" || t == "lowp"; }

// Goes by prefix, so sampler2D, samplerCube and usampler3D all pass.
bool IsSampler(const std::string& t)
{
    return t.rfind("sampler", 0) == 0 || t.rfind("isampler", 0) == 0 || t.rfind("usampler", 0) == 0;
}

// Rounds v up to a multiple of a, which must not be 0: 20 to 16 gives 35 / 16 * 16 = 32, while 32
// stays 32.
uint32_t AlignUp(uint32_t v, uint32_t a) { return (v + a - 1) / a * a; }

// A one-way walk over the tokens. All methods share pos_, and each parsing method leaves it just
// behind what it has read, which is where the next one starts. An object serves for one Run.
class Parser {
public:
    Parser(const std::string& source, bool vertex) : tokens_(Tokens(Blank(source))), vertex_(vertex) {}

    // Ends because each Statement call either consumes at least one token or throws.
    GlslReflection Run()
    {
        while (pos_ < tokens_.size()) Statement();
        return out_;
    }

private:
    // Past the last token this gives an empty text, which no real token has, so comparisons fail
    // there instead of reading out of range.
    const std::string& Peek(size_t ahead = 0) const
    {
        static const std::string end;
        return pos_ + ahead < tokens_.size() ? tokens_[pos_ + ahead].text : end;
    }
    void Expect(const char* text)
    {
        if (Peek() != text) Refuse(std::string("expected \"") + text + "\" but found \"" + Peek() + "\"");
        ++pos_;
    }
    // Call it with pos_ on the opening brace: the loop body runs before depth is tested, and that
    // first "{" raises it to 1. For "{ a { b } }" it stops behind the second "}".
    void SkipBraces()
    {
        int depth = 0;
        do {
            if (pos_ >= tokens_.size()) Refuse("unbalanced braces");
            if (Peek() == "{") ++depth;
            else if (Peek() == "}") --depth;
            ++pos_;
        } while (depth > 0);
    }

    // layout( ... ): its words, and the position of its ')'.
    std::vector<std::string> Layout(size_t* close)
    {
        std::vector<std::string> words;
        ++pos_;
        Expect("(");
        while (pos_ < tokens_.size() && Peek() != ")") {
            // Only commas are dropped: "std140, binding = 0" gives the words std140, binding, =
            // and 0.
            if (Peek() != ",") words.push_back(Peek());
            ++pos_;
        }
        if (pos_ >= tokens_.size()) Refuse("unclosed layout qualifier");
        *close = tokens_[pos_].at;
        ++pos_;
        return words;
    }

    // Reads one top-level declaration and records it if it is a uniform or, in a vertex stage, an
    // input. Functions, outputs, constants and structs are skipped.
    void Statement()
    {
        // Only Block uses these words. For "layout(location = 0) in vec3 p;" they are read to get
        // past the qualifier and then dropped.
        std::vector<std::string> layout;
        size_t layoutEnd = 0;
        if (Peek() == "layout") layout = Layout(&layoutEnd);
        if (Peek() == "precision") {
            while (pos_ < tokens_.size() && Peek() != ";") ++pos_;
            ++pos_;
            return;
        }
        if (Peek() == "uniform") {
            ++pos_;
            // At this point Peek() is a block name or a type; the "{" behind it marks the block.
            if (Peek(1) == "{") return Block(layout, layoutEnd);
            return LooseUniform();
        }
        while (Peek() == "flat" || Peek() == "smooth" || Peek() == "noperspective" || Peek() == "centroid") ++pos_;
        if (Peek() == "in" && vertex_) {
            ++pos_;
            if (IsPrecision(Peek())) ++pos_;
            const std::string type = Peek();
            ++pos_;
            // One type may declare several names: "in vec2 a, b;" records two vec2 inputs. An
            // array suffix is refused by the Expect below.
            for (;;) {
                out_.inputs.push_back({type, Peek()});
                ++pos_;
                if (Peek() == ",") {
                    ++pos_;
                    continue;
                }
                Expect(";");
                return;
            }
        }
        // Anything else: up to its ';', or a body in braces.
        while (pos_ < tokens_.size()) {
            if (Peek() == ";") {
                ++pos_;
                return;
            }
            if (Peek() == "{") {
                SkipBraces();
                // A struct body is followed by ';', a function body is not. In "struct S { ... }
                // s;" the remaining "s ;" is consumed by the next call.
                if (Peek() == ";") ++pos_;
                return;
            }
            ++pos_;
        }
    }

    // Accepts samplers only, and each name in a comma list becomes its own entry. The order of the
    // entries matters, because it gives the texture units.
    void LooseUniform()
    {
        if (IsPrecision(Peek())) ++pos_;
        const std::string type = Peek();
        if (!IsSampler(type)) {
            Refuse("the uniform \"" + Peek(1) + "\" lies outside a layout(std140) uniform block");
        }
        ++pos_;
        for (;;) {
            out_.samplers.push_back(Peek());
            ++pos_;
            if (Peek() == "[") Refuse("sampler arrays are not supported (\"" + out_.samplers.back() + "\")");
            if (Peek() == ",") {
                ++pos_;
                continue;
            }
            Expect(";");
            return;
        }
    }

    // Starts with pos_ on the block name. Members go into out_.uniforms as they are read, whereas
    // the block itself is added last, once its size is known.
    void Block(const std::vector<std::string>& layout, size_t layoutEnd)
    {
        GlslBlock block;
        block.name = Peek();
        block.layoutEnd = layoutEnd;
        bool std140 = false;
        for (const std::string& w : layout) {
            std140 = std140 || w == "std140";
            block.rowMajor = block.rowMajor || w == "row_major";
        }
        if (!std140) Refuse("the uniform block \"" + block.name + "\" is not declared layout(std140)");
        // Steps over the name and the "{" that Statement has already seen.
        pos_ += 2;
        // The block is not in the list yet, so the current count is the index it will get. Its
        // members store that index as their buffer.
        const uint32_t index = static_cast<uint32_t>(out_.blocks.size());
        uint32_t offset = 0;
        while (Peek() != "}") {
            if (pos_ >= tokens_.size()) Refuse("unclosed uniform block \"" + block.name + "\"");
            if (Peek() == "layout") {
                size_t ignored = 0;
                Layout(&ignored);
            }
            if (IsPrecision(Peek())) ++pos_;
            TypeInfo t{};
            if (!TypeOf(Peek(), &t)) Refuse("the type \"" + Peek() + "\" in block \"" + block.name + "\" is not supported");
            ++pos_;
            for (;;) {
                GlslUniform u;
                u.name = Peek();
                u.buffer = index;
                u.type = t.type;
                u.columns = t.columns;
                u.rows = t.rows;
                ++pos_;
                if (Peek() == "[") {
                    ++pos_;
                    char* end = nullptr;
                    const long n = std::strtol(Peek().c_str(), &end, 10);
                    // The whole token must be a decimal number from 1 to 65536. "4" passes; "4u"
                    // fails on its leftover letter, and "COUNT" fails too, since macros are
                    // blanked rather than expanded.
                    if (end == nullptr || *end != '\0' || n <= 0 || n > 65536) {
                        Refuse("the array size of \"" + u.name + "\" must be a number");
                    }
                    // Stays 0 for a plain member, which Place treats differently from an array of
                    // one: "float a" takes 4 bytes, "float a[1]" takes 16.
                    u.elements = static_cast<uint32_t>(n);
                    ++pos_;
                    Expect("]");
                }
                Place(&u, &offset);
                out_.uniforms.push_back(u);
                if (Peek() == ",") {
                    ++pos_;
                    continue;
                }
                Expect(";");
                break;
            }
        }
        ++pos_;
        // The instance name is optional: both "};" and "} view;" are accepted.
        if (Peek() != ";") ++pos_; // the instance name
        Expect(";");
        // Members that end at byte 20 make a block of 32 bytes.
        block.size = AlignUp(offset, 16);
        out_.blocks.push_back(block);
    }

    // std140: vectors align to their size (vec3 to 16), arrays and matrices
    // take 16 bytes per element or column.
    static void Place(GlslUniform* u, uint32_t* offset)
    {
        const uint32_t n = u->elements;
        if (u->rows > 1) {
            // Each column takes 16 bytes whatever its height: a mat3 takes 3 * 16 = 48 bytes and a
            // mat3[2] takes 96.
            const uint32_t bytes = u->columns * 16 * (n == 0 ? 1 : n);
            u->offset = AlignUp(*offset, 16);
            u->size = bytes;
            *offset = u->offset + bytes;
            return;
        }
        const uint32_t size = u->columns * 4;
        if (n > 0) {
            u->offset = AlignUp(*offset, 16);
            // The size leaves out the padding behind the last element, but the next member still
            // starts after it. For "float a[3]" the size is 2 * 16 + 4 = 36, while the offset
            // moves on by 48.
            u->size = (n - 1) * 16 + size;
            *offset = u->offset + n * 16;
            return;
        }
        // Example: for float, vec3, float the offsets are 0, 16 and 28. The vec3 skips from 4 to
        // 16, and its 12 bytes leave room for the last float within the same 16.
        const uint32_t align = u->columns == 1 ? 4 : u->columns == 2 ? 8 : 16;
        u->offset = AlignUp(*offset, align);
        u->size = size;
        *offset = u->offset + size;
    }

    std::vector<Token> tokens_;
    size_t pos_ = 0;
    bool vertex_;
    GlslReflection out_;
};

std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

GlslReflection Glsl_Reflect(const std::string& source, bool vertexStage) { return Parser(source, vertexStage).Run(); }

std::string Glsl_RowMajorBlocks(const std::string& source, const GlslReflection& reflection)
{
    // Blocks were recorded in source order, so walking backwards inserts at falling positions.
    // "layout(std140)" becomes "layout(std140, row_major)", because layoutEnd is the position of
    // the ')'.
    std::string out = source;
    // From the back, so earlier positions stay valid.
    for (auto block = reflection.blocks.rbegin(); block != reflection.blocks.rend(); ++block) {
        if (!block->rowMajor) out.insert(block->layoutEnd, ", row_major");
    }
    return out;
}

// Splits off trailing digits as the index, 0 if there are none, then matches the rest without
// regard to case. "in_TextureCoord2" gives index 2 and the word "in_texturecoord", which contains
// "texturecoord" and so becomes TEXCOORD. *index is written even when the result is false;
// *semantic is not.
bool Glsl_SemanticOf(const std::string& name, std::string* semantic, uint32_t* index)
{
    std::string base = name;
    size_t digits = base.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(base[digits - 1]))) --digits;
    *index = digits < base.size() ? static_cast<uint32_t>(std::strtoul(base.c_str() + digits, nullptr, 10)) : 0;
    const std::string word = Lower(base.substr(0, digits));
    static const char* const exact[] = {"position", "color", "normal", "texcoord", "blendweight", "blendindices",
                                        "psize", "tangent", "binormal", "fog"};
    // Whole names come first; "psize" and "fog" are matched only here, as the table of parts below
    // lacks them.
    for (const char* e : exact) {
        if (word == e) {
            *semantic = Lower(e);
            for (char& c : *semantic) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return true;
        }
    }
    struct Word {
        const char* part;
        const char* semantic;
    } words[] = {{"position", "POSITION"},        {"colour", "COLOR"},      {"color", "COLOR"},
                 {"binormal", "BINORMAL"},          {"normal", "NORMAL"},     {"texturecoord", "TEXCOORD"},
                 {"texcoord", "TEXCOORD"},          {"uv", "TEXCOORD"},       {"tangent", "TANGENT"},
                 {"blendweight", "BLENDWEIGHT"},    {"blendindices", "BLENDINDICES"}};
    // The first part found wins, so "binormal" must stay ahead of "normal", which it contains.
    for (const Word& w : words) {
        if (word.find(w.part) != std::string::npos) {
            *semantic = w.semantic;
            return true;
        }
    }
    return false;
}
