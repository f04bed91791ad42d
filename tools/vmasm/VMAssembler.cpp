/*
 * Turns assembly text for the game's VM into code units and merges those units into a game data
 * project. VMAsm_Assemble reads the text a line at a time: a Cursor splits the line, and the
 * Assembler appends words to the current unit while it notes branches, label offsets, strings and
 * names. Words whose value depends on a label get a placeholder first and are filled in once the
 * whole text is read, so labels may stand after their use. Variables and functions stay as
 * references by name, which VMAsm_AddToProject moves to the project's code indices and files under
 * their names. Units for format versions below 15 are converted to the older opcodes on the way
 * in.
 */
#include "tools/vmasm/VMAssembler.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

#include "engine/Files/Code/VM/VM_Instructions.h"

namespace {

// ---- errors ----------------------------------------------------------------------------

struct AsmError : std::runtime_error {
    // The position goes into the message itself, so whoever catches the error needs no more than
    // what(). VMAsm_Assemble catches this type and hands the text on as its error.
    AsmError(size_t line, size_t column, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what)
    {
    }
};

// ---- the text of one statement -----------------------------------------------------------

class Cursor {
public:
    // The cursor keeps a reference to the text, not a copy, so the string must outlive it. Run
    // holds the line in a local for as long as Statement works on it.
    Cursor(const std::string& text, size_t line) : text_(text), line_(line) {}

    void SkipBlanks()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r')) ++at_;
    }
    // A ';' starts a comment, so it ends the statement just as the end of the line does. The test
    // is made between tokens, while Quoted reads its characters directly, and so a ';' inside a
    // quoted text is kept.
    bool AtEnd()
    {
        SkipBlanks();
        return at_ >= text_.size() || text_[at_] == ';';
    }
    // Blanks are skipped before looking, so this moves the cursor even though it consumes no other
    // character. The end of the line gives NUL, which matches none of the characters callers ask
    // for.
    char Peek()
    {
        SkipBlanks();
        return at_ < text_.size() ? text_[at_] : '\0';
    }
    bool Accept(char c)
    {
        if (Peek() != c) return false;
        ++at_;
        return true;
    }
    void Expect(char c)
    {
        if (!Accept(c)) Fail(std::string("expected '") + c + "'");
    }
    // Letters, digits and the characters names and mnemonics use.
    std::string Word()
    {
        SkipBlanks();
        const size_t start = at_;
        while (at_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[at_]);
            // Signs and the dot belong to a word, so "-1.5e+3" or "push.i.e" comes back as one
            // token. '=', ',', ':', '[', ']', '!' and '"' do not, so each of them ends a word
            // without a blank: "self.x[]!" gives "self.x" and leaves "[]!" for ParseVariable.
            if (std::isalnum(c) || c == '_' || c == '.' || c == '@' || c == '~' || c == '-' || c == '+' ||
                c == '$' || c == '#') {
                ++at_;
            } else {
                break;
            }
        }
        return text_.substr(start, at_ - start);
    }
    // Word gives an empty string when the next character cannot be part of a word. This variant
    // refuses that, so callers may look at the first character of the result without a check.
    std::string Token()
    {
        const size_t start = Column();
        std::string word = Word();
        if (word.empty()) FailAt(start, "expected a word or number");
        return word;
    }
    std::string Quoted()
    {
        SkipBlanks();
        if (at_ >= text_.size() || text_[at_] != '"') Fail("expected a text in double quotes");
        ++at_;
        std::string out;
        while (true) {
            if (at_ >= text_.size()) Fail("the text has no closing double quote");
            const char c = text_[at_++];
            if (c == '"') break;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) Fail("the text ends inside an escape");
            const char e = text_[at_++];
            switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            // Here at_ already stands behind the 'x', so the two digits are at at_ and at_ + 1.
            // Exactly two are taken: "\x414" gives the byte 0x41 and then the character '4'.
            case 'x': {
                if (at_ + 2 > text_.size() || !std::isxdigit(static_cast<unsigned char>(text_[at_])) ||
                    !std::isxdigit(static_cast<unsigned char>(text_[at_ + 1]))) {
                    Fail("\\x needs two hexadecimal digits");
                }
                const int value = std::stoi(text_.substr(at_, 2), nullptr, 16);
                // Zero is refused because the text would seem to end there for any reader that
                // takes it as a NUL-terminated string.
                if (value == 0) Fail("a text of the game data cannot hold a NUL byte");
                out += static_cast<char>(value);
                at_ += 2;
                break;
            }
            default:
                Fail(std::string("unknown escape \\") + e);
            }
        }
        return out;
    }
    std::string Rest()
    {
        SkipBlanks();
        return text_.substr(at_);
    }
    // Columns in messages count from 1 while at_ counts from 0. Callers take the column before
    // they read a token, since afterwards the cursor stands behind the text they want to point at.
    size_t Column() const { return at_ + 1; }
    size_t Line() const { return line_; }
    [[noreturn]] void Fail(const std::string& what) const { throw AsmError(line_, at_ + 1, what); }
    [[noreturn]] void FailAt(size_t column, const std::string& what) const { throw AsmError(line_, column, what); }

private:
    const std::string& text_;
    size_t line_;
    size_t at_ = 0;
};

// ---- numbers ------------------------------------------------------------------------------

bool ParseInteger(const std::string& text, int64_t* out)
{
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoull reports a value too large for 64 bits through errno alone, and it does not clear
    // errno on success, so an older error would otherwise make a good number fail.
    errno = 0;
    const bool negative = text[0] == '-';
    const char* digits = text.c_str() + (negative || text[0] == '+' ? 1 : 0);
    // Base 0 lets the prefix choose: "0x1F" is hexadecimal, "017" is octal and gives 15, and "17"
    // is decimal. The sign is taken off first so that the magnitude can use all 64 bits.
    const unsigned long long magnitude = std::strtoull(digits, &end, 0);
    if (end == digits || *end != '\0' || errno != 0) return false;
    if (negative) {
        // The lowest int64 has a magnitude one larger than the highest, so exactly
        // 0x8000000000000000 is still allowed. Negating as an unsigned value avoids the signed
        // overflow this number would cause.
        if (magnitude > 0x8000000000000000ull) return false;
        *out = static_cast<int64_t>(0 - magnitude);
    } else {
        if (magnitude > 0xFFFFFFFFFFFFFFFFull) return false;
        *out = static_cast<int64_t>(magnitude);
    }
    return true;
}

// Both limits are inclusive. Callers choose them to fit the bit field the value goes into, and
// many shift or mask the result without checking it again, so a limit must change together with
// its field.
int64_t Integer(Cursor& c, int64_t low, int64_t high, const char* what)
{
    const size_t column = c.Column() + 0;
    const std::string token = c.Token();
    int64_t value = 0;
    if (!ParseInteger(token, &value) || value < low || value > high) {
        c.FailAt(column, std::string(what) + " must be a number from " + std::to_string(low) + " to " +
                             std::to_string(high) + ", not \"" + token + "\"");
    }
    return value;
}

double Real(Cursor& c)
{
    const size_t column = c.Column();
    const std::string token = c.Token();
    char* end = nullptr;
    const double value = std::strtod(token.c_str(), &end);
    // The whole token has to be a number: strtod stops at the first character it cannot use, and
    // "1.5x" would otherwise pass as 1.5.
    if (end == token.c_str() || *end != '\0') c.FailAt(column, "expected a number, not \"" + token + "\"");
    return value;
}

// ---- types and opcodes ------------------------------------------------------------------------

int TypeOfSuffix(const std::string& suffix)
{
    // The position in the list is the type number that goes into the instruction word: "d" is 0,
    // "i" is 2, "v" is 5 and "e" is 15. The null entries keep "e" at its place, so nothing may be
    // inserted or removed here.
    static const char* const names[16] = {"d", "f", "i", "l", "b", "v", "s", "ds", "~", "u",
                                          nullptr, nullptr, nullptr, nullptr, nullptr, "e"};
    for (int t = 0; t < 16; ++t) {
        if (names[t] != nullptr && suffix == names[t]) return t;
    }
    return -1;
}

// An entry matches a mnemonic only if the text has exactly this many type suffixes. The byte
// becomes the top eight bits of the instruction word.
struct Opcode {
    const char* name;
    uint32_t byte;
    int suffixes;
};

// Longer names first, so "push.l" is not read as "push" with a suffix.
const Opcode kOpcodes[] = {
    {"push.l", 0xC1, 1}, {"push.g", 0xC2, 1}, {"push.b", 0xC3, 1}, {"push.i", 0x84, 1}, {"pushenv", 0xBA, 0},
    {"pushv", 0x80, 1},  {"push", 0xC0, 1},   {"popenv", 0xBB, 0}, {"popv", 0x05, 2},   {"popz", 0x9E, 1},
    {"pop", 0x45, 2},    {"dup", 0x86, 1},    {"conv", 0x07, 2},   {"mul", 0x08, 2},    {"div", 0x09, 2},
    {"rem", 0x0A, 2},    {"mod", 0x0B, 2},    {"add", 0x0C, 2},    {"sub", 0x0D, 2},    {"and", 0x0E, 2},
    {"or", 0x0F, 2},     {"xor", 0x10, 2},    {"neg", 0x11, 2},    {"not", 0x12, 2},    {"shl", 0x13, 2},
    {"shr", 0x14, 2},    {"set", 0x15, 2},    {"bt", 0xB7, 0},     {"bf", 0xB8, 0},     {"b", 0xB6, 0},
    {"call", 0xD9, 1},   {"ret", 0x9C, 1},    {"exit", 0x9D, 1},
};

// Extended operations are numbered 0 down to -11, so 1 can stand for "not one of them". The names
// come from VM_BreakName, which ListingLine also uses to check printed lines.
int BreakOfName(const std::string& name)
{
    for (int sub = 0; sub >= -11; --sub) {
        if (name == VM_BreakName(sub)) return sub;
    }
    return 1;
}

struct Mnemonic {
    uint32_t byte = 0;
    uint32_t type1 = 0;
    uint32_t type2 = 0;
    int subOperation = 1; // extended operations: -11 .. 0
};

// Extended operations are tried first and matched by their whole name. Other mnemonics are split
// into an opcode name and type suffixes, and the first table entry that fits both gives the
// result. The column is that of the mnemonic, since the cursor has already passed it.
Mnemonic ParseMnemonic(Cursor& c, const std::string& text, size_t column)
{
    Mnemonic m;
    const int sub = BreakOfName(text);
    if (sub <= 0) {
        m.byte = 0xFF;
        m.subOperation = sub;
        return m;
    }
    // "push.i" is a push of an int32 while "push.i.e" is the immediate push:
    // a name matches with exactly the suffixes its opcode takes.
    std::string mismatch;
    for (const Opcode& op : kOpcodes) {
        const size_t length = std::strlen(op.name);
        // A prefix counts only if the name ends there or a dot follows. That keeps "b" from
        // matching "bt" and "push" from matching "pushenv".
        if (text.compare(0, length, op.name) != 0 || (text.size() > length && text[length] != '.')) continue;
        std::vector<std::string> suffixes;
        for (size_t at = length; at < text.size();) {
            const size_t next = text.find('.', at + 1);
            suffixes.push_back(text.substr(at + 1, (next == std::string::npos ? text.size() : next) - at - 1));
            at = next == std::string::npos ? text.size() : next;
        }
        // A wrong count is not yet an error, because a shorter name may still fit. "push.i" first
        // meets the entry "push.i" with no suffix left, then the entry "push" with the suffix "i",
        // which matches. The first mismatch is kept for the message in case nothing fits.
        if (static_cast<int>(suffixes.size()) != op.suffixes) {
            if (mismatch.empty()) {
                mismatch = std::string(op.name) + " takes " + std::to_string(op.suffixes) + " type suffix" +
                           (op.suffixes == 1 ? "" : "es") + ", \"" + text + "\" has " + std::to_string(suffixes.size());
            }
            continue;
        }
        int types[2] = {0, 0};
        for (size_t i = 0; i < suffixes.size(); ++i) {
            types[i] = TypeOfSuffix(suffixes[i]);
            if (types[i] < 0) c.FailAt(column, "unknown type suffix ." + suffixes[i]);
        }
        m.byte = op.byte;
        m.type1 = static_cast<uint32_t>(types[0]);
        m.type2 = static_cast<uint32_t>(types[1]);
        // A call with type v takes its own byte, without bit 0x40. The low five bits are the same
        // in 0xD9 and 0x99, so Operands still handles both under VMOp_Call.
        if (m.byte == 0xD9 && m.type1 == VMType_Variable) m.byte = 0x99;
        return m;
    }
    if (!mismatch.empty()) c.FailAt(column, mismatch);
    c.FailAt(column, "unknown mnemonic \"" + text + "\"");
}

// ---- variables -------------------------------------------------------------------------------

struct TargetName {
    const char* name;
    int32_t code;
};
// Names for the instance codes that go into the low half of the instruction word. ParseVariable
// handles "arg", "stack" and plain numbers itself.
const TargetName kTargets[] = {
    {"self", VMInstance_Self},         {"other", VMInstance_Other},       {"all", VMInstance_All},
    {"noone", VMInstance_Noone},       {"global", VMInstance_Global},     {"builtin", VMInstance_Builtin},
    {"local", VMInstance_Local},       {"localself", VMInstance_LocalOrSelf}, {"value", VMInstance_StackValue},
    {"container", VMInstance_Container}, {"nothing", VMInstance_Nothing}, {"argument", VMInstance_ArgumentVariable},
    {"static", VMInstance_Static},
};

struct Variable {
    uint32_t operand = 0; // flags and, for arguments by number, the slot
    int32_t instance = 0; // low half of the word when the code is in the word
    bool inWord = true;
    std::string name;     // empty for arguments by number
};

// Names may be written between dollar signs, as listings print them: "$hp$" gives "hp". A single
// "$" is left alone because the same character cannot be both the opening and the closing one.
std::string StripDollars(const std::string& name)
{
    if (name.size() >= 2 && name.front() == '$' && name.back() == '$') return name.substr(1, name.size() - 2);
    return name;
}

// Reads <target>.<name>, then an optional "[]" and an optional "!". The target ends at the first
// dot, so the name itself may contain further dots. The result holds the flags for the operand
// word and the instance code for the instruction word; the name is resolved later through a
// reference.
Variable ParseVariable(Cursor& c)
{
    const size_t column = c.Column();
    const std::string token = c.Token();
    Variable v;
    const size_t dot = token.find('.');
    if (dot == std::string::npos) c.FailAt(column, "a variable is <target>.<name>, not \"" + token + "\"");
    const std::string target = token.substr(0, dot);
    std::string rest = token.substr(dot + 1);

    if (target == "arg") {
        // arg.<n>[.<depth>]: an argument by number.
        const size_t second = rest.find('.');
        int64_t number = 0;
        int64_t depth = 0;
        if (!ParseInteger(rest.substr(0, second), &number) || number < 0 || number > 255 ||
            (second != std::string::npos && (!ParseInteger(rest.substr(second + 1), &depth) || depth < 0 || depth > 255))) {
            c.FailAt(column, "an argument is arg.<0-255>[.<depth 0-255>], not \"" + token + "\"");
        }
        v.instance = VMInstance_Argument;
        // The argument number fills the low byte and the depth the next one, so arg.3.1 gives
        // 0x103. The name stays empty, which tells AddVariable that no reference is needed.
        v.operand = static_cast<uint32_t>(number | depth << 8);
    } else {
        bool found = false;
        for (const TargetName& t : kTargets) {
            if (target == t.name) {
                v.instance = t.code;
                found = true;
            }
        }
        if (target == "stack") {
            // For "stack" the low half of the instruction word stays 0, and VMRef_InstanceInWord
            // is left out further down, which marks that the word does not hold the instance.
            v.inWord = false;
            found = true;
        }
        if (!found) {
            int64_t number = 0;
            // Numbers from 100000 up are written as the remainder plus a flag, because the field
            // has only 16 bits: 100005 becomes 5 with VMRef_AddObjectBase. The upper limit keeps
            // that remainder within 32767, and numbers from 32768 to 99999 fit neither form.
            if (!ParseInteger(target, &number) || number < -32768 || number > 100000 + 32767) {
                c.FailAt(column, "unknown variable target \"" + target + "\"");
            }
            if (number >= 100000) {
                v.operand |= VMRef_AddObjectBase;
                number -= 100000;
            } else if (number > 32767) {
                c.FailAt(column, "an object index above 32767 cannot be written in the word");
            }
            v.instance = static_cast<int32_t>(number);
        }
        v.name = StripDollars(rest);
        if (v.name.empty()) c.FailAt(column, "the variable has no name");
    }
    if (v.inWord) v.operand |= VMRef_InstanceInWord;
    bool index = false;
    if (c.Accept('[')) {
        c.Expect(']');
        index = true;
    }
    // The flag states the absence of an index, so "self.x" sets it and "self.x[]" leaves it clear.
    // The brackets hold nothing, since the instruction does not carry the index value.
    if (!index) v.operand |= VMRef_NoIndex;
    if (c.Accept('!')) v.operand |= VMRef_MakeArray;
    return v;
}

// ---- assembling -----------------------------------------------------------------------------------

struct Fixup {
    // Units and words are kept as indices, not as pointers, because both vectors grow while the
    // text is read and would move their elements. Line and column are stored for errors that show
    // up only at the end.
    size_t unit;
    size_t word;   // the branch word
    std::string label;
    size_t line;
    size_t column;
};

// What is known of one unit only while assembling. The entry at position i belongs to
// out_->units[i], so labels are local to their unit and two units may use the same label name.
struct UnitState {
    std::map<std::string, size_t> labels; // label -> word index
    std::string startLabel;
    size_t startLine = 0;
};

class Assembler {
public:
    // The program must start out empty: states_ starts empty as well, and both are addressed with
    // the same unit index.
    Assembler(VMAsmProgram* out) : out_(out) {}

    void Run(const std::string& text, const char* implicitUnit)
    {
        implicit_ = implicitUnit;
        size_t line = 0;
        // With "<=" a text that ends in a newline gets one more, empty line, which Statement
        // ignores. The search then finds no further newline and the loop ends.
        for (size_t at = 0; at <= text.size();) {
            const size_t end = text.find('\n', at);
            const std::string statement = text.substr(at, (end == std::string::npos ? text.size() : end) - at);
            ++line;
            Statement(statement, line);
            if (end == std::string::npos) break;
            at = end + 1;
        }
        Finish();
    }

private:
    // Everything that adds to a unit comes through here first. Text before the first .code goes
    // into a unit with the implicit name if the caller gave one, and is an error otherwise.
    VMAsmUnit& Unit(Cursor& c)
    {
        if (out_->units.empty()) {
            if (implicit_ == nullptr) c.Fail("instructions before the first .code directive");
            NewUnit(implicit_);
        }
        return out_->units.back();
    }

    void NewUnit(const std::string& name)
    {
        VMAsmUnit unit;
        unit.code.name = name;
        out_->units.push_back(unit);
        // The state must be added together with the unit, or Finish would look up labels in the
        // wrong unit.
        states_.emplace_back();
    }

    uint32_t& LastWord() { return out_->units.back().code.words.back(); }

    void Statement(const std::string& text, size_t line)
    {
        Cursor c(text, line);
        if (c.AtEnd()) return;
        if (c.Peek() == '[') {
            ListingLine(c);
            return;
        }
        const size_t column = c.Column();
        std::string head = c.Token();
        // What the first word is shows only from the character after it, so it is read before it
        // is judged. One label may stand in front of a directive or an instruction on the same
        // line, or alone on its line.
        if (c.Peek() == ':' ) {
            c.Accept(':');
            Label(c, head, column);
            if (c.AtEnd()) return;
            const size_t next = c.Column();
            head = c.Token();
            if (head[0] == '.') {
                Directive(c, head, next);
            } else {
                Instruction(c, head, next);
            }
            return;
        }
        if (head[0] == '.') {
            Directive(c, head, column);
            return;
        }
        Instruction(c, head, column);
    }

    void Label(Cursor& c, const std::string& name, size_t column)
    {
        // A label may be the first thing in the text, so the unit has to exist before its state is
        // taken. The stored value is the number of words so far, which is the index of the next
        // word; a label behind the last instruction therefore points just past the end.
        Unit(c);
        UnitState& state = states_.back();
        if (!state.labels.emplace(name, out_->units.back().code.words.size()).second) {
            c.FailAt(column, "label \"" + name + "\" is defined twice");
        }
    }

    void Directive(Cursor& c, const std::string& name, size_t column)
    {
        if (name == ".code") {
            const std::string unitName = c.Token();
            NewUnit(unitName);
            CodeChunkUnit& unit = out_->units.back().code;
            int64_t args = 0;
            int64_t flags = 0;
            // Settings may come in any order, and a repeated one replaces the earlier value. The
            // loop runs to the end of the line, so this branch can return without the check for
            // leftover text below.
            while (!c.AtEnd()) {
                const size_t at = c.Column();
                const std::string key = c.Word();
                c.Expect('=');
                if (key == "locals") {
                    unit.locals = static_cast<uint16_t>(Integer(c, 0, 0xFFFF, "locals"));
                } else if (key == "args") {
                    args = Integer(c, 0, 0x1FFF, "args");
                } else if (key == "flags") {
                    flags = Integer(c, 0, 7, "flags");
                } else {
                    c.FailAt(at, "unknown .code setting \"" + key + "\"");
                }
            }
            // The argument count takes the low 13 bits and the flags the top three, which is why
            // the limits above are 0x1FFF and 7. With args=2 and flags=4 the field is 0x8002.
            unit.argField = static_cast<uint16_t>(args | flags << 13);
            return;
        }
        VMAsmUnit& unit = Unit(c);
        if (name == ".script") {
            unit.scriptName = c.Token();
            if (!c.AtEnd()) {
                const size_t at = c.Column();
                if (c.Token() != "constructor") c.FailAt(at, "expected \"constructor\" or the end of the line");
                unit.constructor = true;
            }
        } else if (name == ".start") {
            // The label need not exist yet; Finish turns it into the unit's start offset. A second
            // .start in the same unit replaces the first.
            states_.back().startLabel = c.Token();
            states_.back().startLine = c.Line();
        } else if (name == ".word") {
            do {
                // The range joins signed and unsigned 32-bit values, so -1 and 0xFFFFFFFF store
                // the same word.
                unit.code.words.push_back(static_cast<uint32_t>(Integer(c, INT32_MIN, UINT32_MAX, "a word")));
            } while (c.Accept(','));
        } else {
            c.FailAt(column, "unknown directive \"" + name + "\"");
        }
        if (!c.AtEnd()) c.Fail("unexpected text after the directive");
    }

    void Emit(uint32_t word) { out_->units.back().code.words.push_back(word); }

    size_t WordIndex() const { return out_->units.back().code.words.size(); }

    void AddVariable(const Variable& v, size_t instructionWord)
    {
        // Arguments by number have no name and need no reference. For the others the reference
        // gives the index of the instruction word, not of the operand word after it.
        if (v.name.empty()) return;
        out_->variables.push_back({static_cast<uint32_t>(out_->units.size() - 1),
                                   static_cast<uint32_t>(instructionWord), v.name});
    }

    void BranchTo(Cursor& c, size_t word)
    {
        const size_t column = c.Column();
        const std::string label = c.Token();
        fixups_.push_back({out_->units.size() - 1, word, label, c.Line(), column});
    }

    // The order matters here: the word index is taken before anything is emitted, and the
    // modifiers come after the operands because they patch the finished word at that index.
    void Instruction(Cursor& c, const std::string& text, size_t column)
    {
        Unit(c);
        const Mnemonic m = ParseMnemonic(c, text, column);
        const size_t at = WordIndex();
        if (m.byte == 0xFF) {
            ExtendedOperation(c, m.subOperation);
        } else {
            // The opcode takes bits 24 to 31, the second type bits 20 to 23 and the first type
            // bits 16 to 19. "conv.i.v" has the types 2 and 5 and gives 0x07520000.
            uint32_t word = m.byte << 24 | m.type2 << 20 | m.type1 << 16;
            Operands(c, m, word, at);
        }
        Modifiers(c, at);
        if (!c.AtEnd()) c.Fail("unexpected text after the instruction");
    }

    void ExtendedOperation(Cursor& c, int sub)
    {
        if (sub == VMBreak_PushRef) {
            // This operation has an operand word, so its type is int32 (2) and not 15 as in the
            // general form below. The low half 0xFFF5 is -11 in 16 bits. Asset type 1 with index 5
            // then gives the operand 0x01000005.
            Emit(0xFFF2FFF5u);
            const int64_t type = Integer(c, 0, 255, "the asset type");
            c.Expect(',');
            const int64_t index = Integer(c, 0, 0xFFFFFF, "the asset index");
            Emit(static_cast<uint32_t>(type << 24 | index));
            return;
        }
        Emit(0xFFFF0000u | (static_cast<uint32_t>(sub) & 0xFFFF));
    }

    // "types=" replaces bits 16 to 23 and "low=" bits 0 to 15 of the instruction word, for values
    // the mnemonic alone cannot express. On a branch to a label, Finish later writes the distance
    // over bits 0 to 22, so of these settings only the top bit of "types" remains there.
    void Modifiers(Cursor& c, size_t at)
    {
        while (!c.AtEnd()) {
            const size_t column = c.Column();
            const std::string key = c.Word();
            if (key != "types" && key != "low") c.FailAt(column, "unexpected \"" + key + "\"");
            c.Expect('=');
            uint32_t& word = out_->units.back().code.words[at];
            if (key == "types") {
                word = (word & 0xFF00FFFFu) | static_cast<uint32_t>(Integer(c, 0, 255, "types")) << 16;
            } else {
                word = (word & 0xFFFF0000u) | (static_cast<uint32_t>(Integer(c, -32768, 65535, "low")) & 0xFFFF);
            }
        }
    }

    void Operands(Cursor& c, const Mnemonic& m, uint32_t word, size_t at)
    {
        // The low five bits name the operation, and the upper bits tell its forms apart: 0xC0 and
        // 0x80 are both 0 here, as 0x45 and 0x05 are both 5. Where the forms differ, the cases
        // look at the full byte again.
        const uint32_t code = m.byte & 0x1F;
        // Shared by the instructions that name a variable. The instruction word gets the instance
        // code in its low half, the next word the flags, and the reference points back at the
        // instruction word.
        auto variableInstruction = [&](uint32_t base) {
            const Variable v = ParseVariable(c);
            Emit(base | (static_cast<uint32_t>(v.instance) & 0xFFFF));
            Emit(v.operand);
            AddVariable(v, at);
        };
        switch (code) {
        case VMOp_Push:
            if ((m.byte & 0x40) == 0 && m.type1 <= VMType_DebugString) {
                c.Fail("pushv carries no operand: push takes the value");
            }
            switch (m.type1) {
            case VMType_Double:
            case VMType_Int64: {
                Emit(word);
                uint64_t bits = 0;
                if (m.type1 == VMType_Double) {
                    const double d = Real(c);
                    std::memcpy(&bits, &d, 8);
                } else {
                    bits = static_cast<uint64_t>(Integer(c, INT64_MIN, INT64_MAX, "an int64"));
                }
                // The low half of a 64-bit value comes first. The double 1.0 has the bits
                // 0x3FF0000000000000, so the words are 0 and 0x3FF00000.
                Emit(static_cast<uint32_t>(bits));
                Emit(static_cast<uint32_t>(bits >> 32));
                return;
            }
            case VMType_Float: {
                Emit(word);
                const auto f = static_cast<float>(Real(c));
                uint32_t bits = 0;
                std::memcpy(&bits, &f, 4);
                Emit(bits);
                return;
            }
            case VMType_Int32:
                Emit(word);
                if (c.Accept('@')) {
                    // The byte offset of a label (the targets try blocks hand over).
                    const size_t column = c.Column();
                    // WordIndex() is read before the placeholder is emitted and so names the
                    // operand word. In fixups_ the index is that of the instruction word instead,
                    // which is one reason for the two lists.
                    offsetFixups_.push_back({out_->units.size() - 1, WordIndex(), c.Token(), c.Line(), column});
                    Emit(0);
                    return;
                }
                Emit(static_cast<uint32_t>(Integer(c, INT32_MIN, INT32_MAX, "an int32")));
                return;
            case VMType_Bool: {
                Emit(word);
                const size_t column = c.Column();
                const std::string token = c.Token();
                int64_t value = 0;
                if (token == "true") value = 1;
                else if (token == "false") value = 0;
                else if (!ParseInteger(token, &value)) c.FailAt(column, "expected true, false or a number");
                Emit(static_cast<uint32_t>(value));
                return;
            }
            case VMType_String: {
                Emit(word);
                const std::string text = c.Quoted();
                // The text is kept beside the code with the index of its operand word, and the
                // word itself stays 0. As above, the index has to be taken before the placeholder
                // is emitted.
                out_->units.back().code.strings.push_back({static_cast<uint32_t>(WordIndex()), text});
                Emit(0);
                return;
            }
            case VMType_DebugString:
                Emit(word);
                Emit(static_cast<uint32_t>(Integer(c, 0, INT32_MAX, "a request text index")));
                return;
            case VMType_Variable:
                variableInstruction(word);
                return;
            case VMType_Immediate:
                Emit(word | (static_cast<uint32_t>(Integer(c, -32768, 32767, "the immediate")) & 0xFFFF));
                return;
            default:
                Emit(word);
                return;
            }
        case VMOp_PushLocal:
        case VMOp_PushGlobal:
        case VMOp_PushBuiltin:
            variableInstruction(word);
            return;
        case VMOp_PushImmediate:
            Emit(word | (static_cast<uint32_t>(Integer(c, -32768, 32767, "the immediate")) & 0xFFFF));
            return;
        case VMOp_Pop:
            if (m.type1 == VMType_Immediate) {
                const int64_t o = Integer(c, -128, 127, "the distance");
                c.Expect(',');
                const int64_t move = Integer(c, -128, 127, "the move");
                // Both values are signed bytes in the low half: the distance in bits 0 to 7 and
                // the move in bits 8 to 15. "2, -1" gives 0xFF02, and without the masks the sign
                // bits of -1 would overwrite the opcode.
                Emit(word | (static_cast<uint32_t>(move) & 0xFF) << 8 | (static_cast<uint32_t>(o) & 0xFF));
                return;
            }
            if (m.byte == 0x45) {
                variableInstruction(word);
            } else {
                Emit(word);
            }
            return;
        case VMOp_Dup: {
            if (c.Peek() == 's') {
                const size_t column = c.Column();
                if (c.Token() != "swap") c.FailAt(column, "expected a count or \"swap\"");
                const int64_t a = Integer(c, 0, 0x7FF, "the top group");
                c.Expect(',');
                const int64_t b = Integer(c, 0, 0xF, "the group below");
                // Bit 15 marks the swap form, the group below takes four bits from bit 11 and the
                // top group the low 11 bits. "swap 4, 5" gives 0xA804. The plain count is limited
                // to 0x7FFF so that it cannot reach bit 15.
                Emit(word | 0x8000u | static_cast<uint32_t>(b) << 11 | static_cast<uint32_t>(a));
                return;
            }
            Emit(word | static_cast<uint32_t>(Integer(c, 0, 0x7FFF, "the count")));
            return;
        }
        case VMOp_Set: {
            const size_t column = c.Column();
            const std::string kind = c.Token();
            static const char* const kinds[] = {"lt", "le", "eq", "ne", "ge", "gt"};
            int64_t value = 0;
            for (int k = 0; k < 6; ++k) {
                // The names count from 1, so "eq" is 3 and becomes 0x300 in the word. A value of 0
                // after the loop means that no name matched, and the text is then read as a
                // number, which may itself be 0.
                if (kind == kinds[k]) value = k + 1;
            }
            if (value == 0 && (!ParseInteger(kind, &value) || value < 0 || value > 255)) {
                c.FailAt(column, "expected a comparison (lt, le, eq, ne, ge, gt)");
            }
            Emit(word | static_cast<uint32_t>(value) << 8);
            return;
        }
        case VMOp_Branch:
        case VMOp_BranchTrue:
        case VMOp_BranchFalse:
        case VMOp_PushEnv:
        case VMOp_PopEnv:
            if (code == VMOp_PopEnv && c.Peek() == 'e') {
                // The form that leaves the block before its last pass.
                const size_t column = c.Column();
                if (c.Token() != "exit") c.FailAt(column, "expected a label or \"exit\"");
                Emit(0xBBF00000u);
                return;
            }
            // Only the opcode is emitted for now; Finish puts the distance in the lower bits.
            Emit(word & 0xFF000000u);
            BranchTo(c, at);
            return;
        case VMOp_Call:
            if (m.type1 == VMType_Variable) {
                Emit(word | static_cast<uint32_t>(Integer(c, 0, 0xFFFF, "the argument count")));
                return;
            }
            {
                const size_t column = c.Column();
                const std::string target = c.Token();
                c.Expect(',');
                const auto argc = static_cast<uint32_t>(Integer(c, 0, 0xFFFF, "the argument count"));
                int64_t number = 0;
                // A target that reads as a number is not taken for a name. The one number allowed
                // goes straight into the operand word and gets no reference, whereas a name leaves
                // 0 there and is recorded in functions.
                if (ParseInteger(target, &number)) {
                    if (number != 499999) {
                        c.FailAt(column, "functions are called by name (only 499999 is written as a number)");
                    }
                    Emit(word | argc);
                    Emit(499999);
                    return;
                }
                Emit(word | argc);
                Emit(0);
                out_->functions.push_back({static_cast<uint32_t>(out_->units.size() - 1), static_cast<uint32_t>(at),
                                           StripDollars(target)});
            }
            return;
        default:
            Emit(word);
            return;
        }
    }

    // ---- listing lines --------------------------------------------------------------------

    void ListingLine(Cursor& c)
    {
        Unit(c);
        c.Expect('[');
        const size_t offsetColumn = c.Column();
        int64_t offset = 0;
        // Listings print offsets and words without a prefix, so "0x" is added to make ParseInteger
        // read them as hexadecimal.
        if (!ParseInteger("0x" + c.Token(), &offset)) c.FailAt(offsetColumn, "expected the instruction's offset");
        c.Expect(']');
        const size_t wordColumn = c.Column();
        int64_t word = 0;
        if (!ParseInteger("0x" + c.Token(), &word)) c.FailAt(wordColumn, "expected the instruction word");
        c.Expect(':');
        const size_t bytesColumn = c.Column();
        const std::string hex = c.Token();
        if (hex.size() % 8 != 0 || hex.size() < 8) c.FailAt(bytesColumn, "expected the instruction's bytes");
        std::vector<uint32_t> words;
        for (size_t i = 0; i < hex.size(); i += 8) {
            uint32_t w = 0;
            // The bytes are printed in memory order, lowest first, so each group of four is put
            // together from its end. "01000F84" becomes 0x840F0001.
            for (int b = 3; b >= 0; --b) {
                int64_t byte = 0;
                if (!ParseInteger("0x" + hex.substr(i + static_cast<size_t>(b) * 2, 2), &byte)) {
                    c.FailAt(bytesColumn, "expected hexadecimal bytes");
                }
                w = w << 8 | static_cast<uint32_t>(byte);
            }
            words.push_back(w);
        }
        if (words[0] != static_cast<uint32_t>(word)) c.FailAt(bytesColumn, "the bytes do not start with the word");
        const size_t at = WordIndex();
        // Offsets count bytes and words have four, so the third word stands at offset 8. Checking
        // this shows a line that was left out or moved, which would otherwise shift the branch
        // targets.
        if (static_cast<int64_t>(at) * 4 != offset) {
            c.FailAt(offsetColumn, "the line's offset does not follow the lines before");
        }
        listingOffsets_[offset] = at;

        const size_t nameColumn = c.Column();
        const std::string name = c.Token();
        const uint32_t opcode = words[0] >> 24;
        const char* expected = opcode == 0xFF ? VM_BreakName(VMWord_Low16(words[0])) : VM_OpcodeName(opcode);
        // Only the start of the printed name is compared, so type suffixes after it do not matter.
        // The types are taken from the word itself.
        if (name.compare(0, std::strlen(expected), expected) != 0) {
            c.FailAt(nameColumn, "\"" + name + "\" does not name the word's opcode");
        }
        for (uint32_t w : words) Emit(w);

        // The branch opcodes 0xB6 to 0xB8, 0xBA and 0xBB share the bits 0x80 and 0x20. 0xFF has
        // them too but is an extended operation, and 0xBBF00000 is the "popenv exit" form, which
        // has no target.
        const bool branch = (opcode & 0xA0) == 0xA0 && opcode != 0xFF && words[0] != 0xBBF00000u;
        if (branch) {
            const size_t column = c.Column();
            int64_t target = 0;
            if (!ParseInteger(c.Token(), &target)) c.FailAt(column, "expected the branch target");
            // The distance in the listed bytes is dropped and worked out again from the printed
            // target. The '@' in front of the number tells Finish that this is a byte offset of
            // the listing and not a label name.
            fixups_.push_back({out_->units.size() - 1, at, "@" + std::to_string(target), c.Line(), column});
            LastWordAt(at) &= 0xFF000000u;
            return;
        }
        // Without an operand to resolve, the words stay as the bytes gave them, and the rest of
        // the printed line is not interpreted.
        if (c.AtEnd() || !VMWord_HasOperand(words[0]) || words.size() < 2) {
            c.Rest();
            return;
        }
        const uint32_t type = VMWord_Type1(words[0]);
        if (type == VMType_Variable && c.Peek() == '$') {
            const std::string printed = StripDollars(c.Token());
            // A name becomes a reference only if the instance is in the word and the variable is
            // not an argument by number. In the other cases, and for "unknown", the operand keeps
            // its listed bits.
            if (printed != "unknown" && (words[1] & VMRef_InstanceInWord) != 0 &&
                !((words[0] & 0xFFFF) == (static_cast<uint32_t>(VMInstance_Argument) & 0xFFFF))) {
                // Only the slot bits are cleared, since the reference will supply the slot; the
                // flags in the same word have to survive.
                LastWordAt(at + 1) &= ~VMRef_SlotMask;
                out_->variables.push_back({static_cast<uint32_t>(out_->units.size() - 1), static_cast<uint32_t>(at),
                                           printed});
            }
            return;
        }
        if (type == VMType_String && c.Peek() == '"') {
            const std::string text = c.Quoted();
            out_->units.back().code.strings.push_back({static_cast<uint32_t>(at + 1), text});
            LastWordAt(at + 1) = 0;
            return;
        }
        if (opcode == 0xD9 && type == VMType_Int32) {
            const std::string printed = c.Token();
            int64_t number = 0;
            // A printed name is recorded as a reference and its old operand cleared, while a
            // printed number leaves the listed operand as it is.
            if (!ParseInteger(printed, &number)) {
                LastWordAt(at + 1) = 0;
                out_->functions.push_back({static_cast<uint32_t>(out_->units.size() - 1), static_cast<uint32_t>(at),
                                           printed});
            }
            return;
        }
        c.Rest();
    }

    uint32_t& LastWordAt(size_t word) { return out_->units.back().code.words[word]; }

    // ---- the end ------------------------------------------------------------------------------

    void Finish()
    {
        for (const Fixup& f : fixups_) {
            CodeChunkUnit& unit = out_->units[f.unit].code;
            const UnitState& state = states_[f.unit];
            size_t target = 0;
            if (f.label[0] == '@') {
                const int64_t offset = std::stoll(f.label.substr(1));
                const auto found = listingOffsets_.find(offset);
                // An offset that starts no listed instruction is accepted in one case: when it
                // equals the unit's length in bytes, which is a branch to just past the last
                // instruction.
                if (found == listingOffsets_.end() && offset != static_cast<int64_t>(unit.words.size()) * 4) {
                    throw AsmError(f.line, f.column, "the branch target " + f.label.substr(1) +
                                                         " is no instruction of the listing");
                }
                target = found != listingOffsets_.end() ? found->second : unit.words.size();
            } else {
                const auto found = state.labels.find(f.label);
                if (found == state.labels.end()) throw AsmError(f.line, f.column, "unknown label \"" + f.label + "\"");
                target = found->second;
            }
            // Distances count words from the branch word itself. A branch at word 10 to a label at
            // word 4 has the distance -6, stored as 0x7FFFFA.
            const int64_t distance = static_cast<int64_t>(target) - static_cast<int64_t>(f.word);
            // The field has 23 bits with a sign, so it reaches from -4194304 to 4194303. A larger
            // distance would lose its upper bits in the mask below and lead somewhere else.
            if (distance < -(1 << 22) || distance >= (1 << 22)) {
                throw AsmError(f.line, f.column, "the branch target lies too far away");
            }
            unit.words[f.word] = (unit.words[f.word] & 0xFF800000u) | (static_cast<uint32_t>(distance) & 0x7FFFFFu);
        }
        for (const Fixup& f : offsetFixups_) {
            const UnitState& state = states_[f.unit];
            const auto found = state.labels.find(f.label);
            if (found == state.labels.end()) throw AsmError(f.line, f.column, "unknown label \"" + f.label + "\"");
            // Offsets count bytes from the start of the unit, unlike branch distances: a label at
            // word 6 gives 24.
            out_->units[f.unit].code.words[f.word] = static_cast<uint32_t>(found->second * 4);
        }
        for (size_t i = 0; i < out_->units.size(); ++i) {
            const UnitState& state = states_[i];
            if (state.startLabel.empty()) continue;
            const auto found = state.labels.find(state.startLabel);
            if (found == state.labels.end()) {
                throw AsmError(state.startLine, 1, "unknown start label \"" + state.startLabel + "\"");
            }
            out_->units[i].code.startOffset = static_cast<uint32_t>(found->second * 4);
        }
    }

    VMAsmProgram* out_;
    const char* implicit_ = nullptr;
    std::vector<UnitState> states_;
    std::vector<Fixup> fixups_;
    std::vector<Fixup> offsetFixups_; // operand words that take a label's byte offset
    std::map<int64_t, size_t> listingOffsets_;
};

} // namespace

// Rewrites the instruction words in place and stops at the first one without an older form, with
// the words before it already changed. VMAsm_AddToProject therefore works on a copy of the unit.
// The error pointer must not be null here.
bool VMAsm_ToOldOpcodes(CodeChunkUnit* unitPointer, std::string* error)
{
    CodeChunkUnit& unit = *unitPointer;
    for (size_t at = 0; at < unit.words.size();) {
        const uint32_t word = unit.words[at];
        uint32_t old = 0;
        if (!VM_OldWordOf(word, &old)) {
            *error = "unit \"" + unit.name + "\": " + VM_OpcodeName(word >> 24) + " at word " + std::to_string(at) +
                     " has no form in bytecode below format version 15";
            return false;
        }
        unit.words[at] = old;
        // The length comes from the word as it was before the conversion. Stepping over the
        // operand words matters, because a constant among them would otherwise be converted as if
        // it were an instruction.
        at += static_cast<size_t>(VM_InstructionLength(word)) / 4;
    }
    return true;
}

bool VMAsm_Assemble(const std::string& text, VMAsmProgram* out, std::string* error, const char* implicitUnit)
{
    // The text is assembled into a local program that replaces *out only on success, so a failed
    // run leaves the caller's program as it was.
    VMAsmProgram program;
    try {
        Assembler assembler(&program);
        assembler.Run(text, implicitUnit);
    } catch (const AsmError& e) {
        if (error != nullptr) *error = e.what();
        return false;
    }
    *out = std::move(program);
    return true;
}

bool VMAsm_AddToProject(const VMAsmProgram& program, GameDataProject* project, std::string* error)
{
    std::string reason;
    if (!project->code) project->code.emplace();
    // This has to be read before any unit is added: it is the project's code index of the
    // program's first unit, and both scripts and references are shifted by it.
    const auto first = static_cast<uint32_t>(project->code->size());
    const bool old = project->general.version < 15;
    if (old && !program.variables.empty()) {
        if (error != nullptr) *error = "bytecode below format version 15 cannot refer to variables by name";
        return false;
    }
    for (const VMAsmUnit& unit : program.units) {
        CodeChunkUnit code = unit.code;
        if (old && !VMAsm_ToOldOpcodes(&code, &reason)) {
            if (error != nullptr) *error = reason;
            return false;
        }
        project->code->push_back(std::move(code));
        if (!unit.scriptName.empty()) {
            if (!project->scripts) project->scripts.emplace();
            // The position within the program plus the starting index gives the script's code
            // index. With 10 units in the project, the program's third unit has index 12. This
            // holds because exactly one unit is added for each pass of the loop.
            project->scripts->push_back(ScriptChunk_Script(
                unit.scriptName, first + static_cast<uint32_t>(&unit - program.units.data()), unit.constructor));
        }
    }
    std::vector<VMAsmReference> variables = program.variables;
    std::vector<VMAsmReference> functions = program.functions;
    // References count units from the start of the program, but the project counts across all its
    // code. The shift is made on copies, as the program is const and may be added to another
    // project.
    for (VMAsmReference& ref : variables) ref.unit += first;
    for (VMAsmReference& ref : functions) ref.unit += first;
    VMAsm_AddReferences(variables, functions, project);
    return true;
}

void VMAsm_AddReferences(const std::vector<VMAsmReference>& variables, const std::vector<VMAsmReference>& functions,
                         GameDataProject* project)
{
    // An empty list does not create the table, so a project without variables or functions stays
    // without one.
    if (!variables.empty()) {
        if (!project->variables) project->variables.emplace();
        for (const VMAsmReference& ref : variables) {
            VariableChunkEntry* entry = nullptr;
            for (VariableChunkEntry& e : project->variables->entries) {
                if (e.name == ref.name) entry = &e;
            }
            if (entry == nullptr) {
                project->variables->entries.push_back({ref.name, -1, 0, {}});
                // The pointer is taken after the push_back because the vector may have moved its
                // entries. Later references to the same name then find this entry, so a name used
                // five times gets one entry with five places.
                entry = &project->variables->entries.back();
            }
            entry->refs.push_back({ref.unit, ref.word});
        }
    }
    if (!functions.empty()) {
        if (!project->functions) project->functions.emplace();
        for (const VMAsmReference& ref : functions) {
            // Functions are merged like the variables above: by name, into an existing entry where
            // there is one, with the new places after those it already holds.
            FunctionChunkEntry* entry = nullptr;
            for (FunctionChunkEntry& e : *project->functions) {
                if (e.name == ref.name) entry = &e;
            }
            if (entry == nullptr) {
                project->functions->push_back({ref.name, {}});
                entry = &project->functions->back();
            }
            entry->refs.push_back({ref.unit, ref.word});
        }
    }
}
