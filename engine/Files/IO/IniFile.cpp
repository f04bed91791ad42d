/*
 * Turns INI text into a document of sections and keys, lets callers look up, change and delete
 * them, and writes the result back as text. The text is first held in the document, IniFile_Parse
 * runs an IniParser over it, and the text is then dropped. The maps sort by name, so sections and
 * keys also carry creation numbers, by which IniFile_Flush restores their order. Parsing leaves
 * dirty alone, so a document that was merely read is not written back. Record pointers handed out
 * stay valid until that record is deleted or the document destroyed.
 */
#include "engine/Files/IO/IniFile.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/Files/IO/LoadSave.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// '#' and ';' count as blanks so that SkipBlanks enters comments; trimming a key's end drops them
// too, so "a; =1" gives the key a.
bool IsBlank(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '#' || c == ';';
}

// The parse state of one document's text.
class IniParser {
public:
    // Holds references to the document and its text, so both must outlive the parser and the text
    // must not change during Run.
    IniParser(IniFile& ini, const std::string& text) : ini_(ini), text_(text), size_(text.size()) {}

    void Run()
    {
        ini_.lineCounter = 0;
        pos_ = 0;
        // The size test keeps Byte(2) in range; an incomplete mark is left as ordinary text.
        if (size_ > 2 && Byte(0) == 0xEF && Byte(1) == 0xBB) pos_ = Byte(2) == 0xBF ? 3 : 0;

        std::string name;
        IniSection* current = nullptr;
        IniSection orphan; // keys under a repeated header land here and are lost
        if (ReadSectionHeader(&name)) current = Insert(name, &orphan);

        // Every turn moves on: ReadKey either passes an '=', gives up the rest of the text, or
        // stops at a '[' that the header branch then consumes.
        while (pos_ < size_) {
            std::string key;
            std::string value;
            if (!ReadKey(&key, &value)) {
                if (pos_ < size_ && text_[pos_] == '[') {
                    orphan.keys.clear();
                    current = ReadSectionHeader(&name) ? Insert(name, &orphan) : nullptr;
                }
                continue;
            }
            if (current == nullptr) continue;
            if (current->keys.find(key) != current->keys.end()) continue;
            IniKey record;
            record.name = key;
            record.value = value;
            record.order = static_cast<uint32_t>(current->keyCounter++);
            current->keys.emplace(key, std::move(record));
        }
    }

private:
    unsigned char Byte(size_t at) const { return static_cast<unsigned char>(text_[at]); }

    // The section named name, made when missing; an existing one is not
    // replaced, so the caller gets the orphan record instead.
    IniSection* Insert(const std::string& name, IniSection* orphan)
    {
        // The number is used up even by a repeated header: [a][b][a][c] gives a 0, b 1 and c 3.
        // Only the order counts, so gaps do not matter.
        const uint32_t id = static_cast<uint32_t>(ini_.nextSectionId++);
        auto found = ini_.sections.find(name);
        if (found != ini_.sections.end()) {
            orphan->name = name;
            orphan->id = id;
            return orphan;
        }
        IniSection section;
        section.name = name;
        section.id = id;
        // Map nodes do not move, so the pointer Run keeps stays valid while later sections are
        // added.
        return &ini_.sections.emplace(name, std::move(section)).first->second;
    }

    // Stops at the first character that is neither blank nor part of a comment. ReadKey compares
    // the line count before and after to see whether a value sits on its key's line.
    void SkipBlanks()
    {
        while (pos_ < size_ && IsBlank(text_[pos_])) {
            const char c = text_[pos_];
            if (c == '#' || c == ';') {
                while (pos_ < size_ && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
                if (pos_ < size_) {
                    // The line end closes the comment and counts one line
                    // (CR LF as one).
                    const char end = text_[pos_++];
                    if (end == '\r' && pos_ < size_ && text_[pos_] == '\n') ++pos_;
                    ++ini_.lineCounter;
                }
                continue;
            }
            // Only LF counts here, so CR LF outside a comment is one line as well.
            if (c == '\n') ++ini_.lineCounter;
            ++pos_;
        }
    }

    // The name is taken untrimmed, so "[ a ]" is named " a ". Without a '[' or its closing ']' the
    // rest of the text is given up, which ends Run's loop.
    bool ReadSectionHeader(std::string* name)
    {
        SkipBlanks();
        const size_t open = text_.find('[', pos_);
        if (open == std::string::npos) {
            pos_ = size_;
            return false;
        }
        const size_t close = text_.find(']', open + 1);
        if (close == std::string::npos) {
            pos_ = size_;
            return false;
        }
        for (size_t i = pos_; i < close; ++i) {
            if (text_[i] == '\n') ++ini_.lineCounter;
        }
        *name = text_.substr(open + 1, close - open - 1);
        pos_ = close + 1;
        return true;
    }

    // On false, Run looks at where pos_ stands: at a '[' a header follows, at the end the text is
    // done, and anywhere else the next key begins.
    bool ReadKey(std::string* key, std::string* value)
    {
        SkipBlanks();
        if (pos_ >= size_ || text_[pos_] == '[') return false;
        const size_t equals = text_.find('=', pos_);
        if (equals == std::string::npos) {
            pos_ = size_;
            return false;
        }
        // The character at pos_ is not blank, so trimming stops there at the latest; an '=' right
        // at pos_ gives an empty key.
        size_t nameEnd = equals;
        while (nameEnd > pos_ && IsBlank(text_[nameEnd - 1])) --nameEnd;
        for (size_t i = pos_; i < equals; ++i) {
            if (text_[i] == '\n') ++ini_.lineCounter;
        }
        *key = text_.substr(pos_, nameEnd - pos_);
        pos_ = equals + 1;

        // Taken after the key's own line ends are counted, so only those between '=' and the value
        // make a difference. In "a=", LF, "b=1" the count rises, a is dropped and b is read next;
        // "a=" at the very end of the text gives an empty value.
        const int32_t line = ini_.lineCounter;
        SkipBlanks();
        // The value must start on the key's line; otherwise the text here
        // begins the next key.
        if (ini_.lineCounter != line) return false;

        // Quotes protect '#' and ';': x="a;b" tail gives a;b, and the tail is skipped up to the
        // line end. Without a closing quote the value runs to the line end.
        if (pos_ < size_ && (text_[pos_] == '"' || text_[pos_] == '\'')) {
            const char quote = text_[pos_++];
            const size_t start = pos_;
            while (pos_ < size_ && text_[pos_] != quote && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
            *value = text_.substr(start, pos_ - start);
            if (pos_ < size_ && text_[pos_] == quote) {
                ++pos_;
                while (pos_ < size_ && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
            }
            return true;
        }
        // "x = 5 ; note" gives 5: the scan stops at ';', the space before it is trimmed, and the
        // comment is left to the next SkipBlanks.
        const size_t start = pos_;
        while (pos_ < size_) {
            const char c = text_[pos_];
            if (c == '\r' || c == '\n' || c == '#' || c == ';') break;
            ++pos_;
        }
        size_t end = pos_;
        while (end > start && (text_[end - 1] == ' ' || text_[end - 1] == '\t')) --end;
        *value = text_.substr(start, end - start);
        return true;
    }

    IniFile& ini_;
    const std::string& text_;
    size_t size_;
    size_t pos_ = 0;
};

// Reads a memory-manager block into text and frees it.
bool TakeBlock(char* block, int32_t size, std::string* text)
{
    // A null block is a failed read and leaves text as it was; a block of size 0 still counts as
    // text, only empty.
    if (block == nullptr) return false;
    text->assign(block, static_cast<size_t>(size > 0 ? size : 0));
    MemoryManager_Free(block);
    return true;
}

bool ReadText(IniFile* ini, bool bundleOnly)
{
    int32_t size = 0;
    const char* name = ini->fileName.c_str();
    char* block = nullptr;
    // A leading '/' marks a full path only together with bundleOnly; otherwise the name is looked
    // up like any other.
    if (bundleOnly && name[0] == '/') {
        block = LoadSave_ReadWholeFile(name, &size);
    } else if (!bundleOnly && LoadSave_SaveFileExists(name)) {
        block = LoadSave_ReadSaveFile(name, &size);
    } else {
        block = LoadSave_ReadBundleFile(name, &size);
    }
    return TakeBlock(block, size, &ini->text);
}

} // namespace

IniFile* IniFile_Open(const char* name, bool readNow, bool bundleOnly)
{
    if (name == nullptr) return nullptr;
    // The caller owns the document and frees it with IniFile_Destroy, even when nothing could be
    // read.
    auto* ini = new IniFile();
    ini->fileName = name;
    ini->named = true;
    if (!readNow) {
        IniFile_Parse(ini);
    } else if ((ini->hasText = ReadText(ini, bundleOnly))) {
        // Parsing must not go looking for the text again: a bundle-only
        // document never reads the save area.
        IniFile_Parse(ini);
    }
    return ini;
}

IniFile* IniFile_CreateEmpty()
{
    return new IniFile();
}

// Adds to what the document already holds: existing sections keep their keys, and a header in text
// that repeats one of them counts as a repeat.
bool IniFile_ParseString(IniFile* ini, const char* text)
{
    if (ini == nullptr || text == nullptr) return false;
    ini->text = text;
    ini->hasText = true;
    return IniFile_Parse(ini);
}

bool IniFile_Parse(IniFile* ini)
{
    if (ini == nullptr) return false;
    // With no text held, a named document goes back to its file, so a second parse reads that
    // anew; a nameless one returns false.
    if (!ini->hasText && ini->named) ini->hasText = ReadText(ini, false);
    if (!ini->hasText) return false;
    IniParser(*ini, ini->text).Run();
    // The parser refers to this string, so it may be emptied only once Run has returned.
    ini->text.clear();
    ini->text.shrink_to_fit();
    ini->hasText = false;
    return true;
}

IniSection* IniFile_FindSection(IniFile* ini, const char* section)
{
    if (ini == nullptr || section == nullptr) return nullptr;
    auto found = ini->sections.find(section);
    return found != ini->sections.end() ? &found->second : nullptr;
}

IniKey* IniFile_FindKey(IniFile* ini, const char* section, const char* key)
{
    IniSection* record = IniFile_FindSection(ini, section);
    if (record == nullptr || key == nullptr) return nullptr;
    auto found = record->keys.find(key);
    return found != record->keys.end() ? &found->second : nullptr;
}

// Ids are not reused within a document, so no two sections compare equal.
std::vector<IniSection*> IniFile_SectionsInOrder(IniFile* ini)
{
    std::vector<IniSection*> ordered;
    if (ini == nullptr) return ordered;
    for (auto& entry : ini->sections) ordered.push_back(&entry.second);
    std::sort(ordered.begin(), ordered.end(), [](const IniSection* a, const IniSection* b) { return a->id < b->id; });
    return ordered;
}

const char* IniFile_WhyUnstorable(const char* section, const char* key, const char* value)
{
    // The reader ends the name at the first ']': a]b would come back as a.
    if (section != nullptr && std::strchr(section, ']') != nullptr) return "a section name cannot hold ']'";
    if (key != nullptr) {
        const std::string_view k(key);
        if (k.find('=') != std::string_view::npos) return "a key cannot hold '='";
        if (k.find_first_of("\r\n") != std::string_view::npos) return "a key cannot hold a line break";
        // The reader skips leading blanks, takes '[' for a header and trims blanks before '='. An
        // empty key passes, since ="v" reads back as an empty name.
        if (!k.empty() && (IsBlank(k.front()) || k.front() == '[' || IsBlank(k.back()))) {
            return "a key cannot begin with '[' or begin or end with a blank, '#' or ';'";
        }
    }
    if (value != nullptr) {
        const std::string_view v(value);
        if (v.find_first_of("\r\n") != std::string_view::npos) return "a value cannot hold a line break";
        // IniFile_Flush puts a value with a double quote in apostrophes, so a"b'c would be cut to
        // a"b when read back.
        if (v.find('"') != std::string_view::npos && v.find('\'') != std::string_view::npos) {
            return "a value cannot hold both kinds of quote";
        }
    }
    return nullptr;
}

bool IniFile_Write(IniFile* ini, const char* section, const char* key, const char* value)
{
    if (ini == nullptr) return false;
    // Set before the command test, so INI_FILE_FLUSH writes a named document even when nothing
    // changed since the last flush.
    ini->dirty = true;
    if (section != nullptr && std::strcmp(section, "SYSTEM_COMMAND") == 0) {
        if (key != nullptr && value != nullptr && std::strcmp(key, "INI_FILE_FLUSH") == 0 &&
            std::strcmp(value, "NOW") == 0) {
            IniFile_Flush(ini);
        }
        return true;
    }
    if (section == nullptr || key == nullptr) return false;
    auto found = ini->sections.find(section);
    if (found == ini->sections.end()) {
        IniSection record;
        record.name = section;
        record.id = static_cast<uint32_t>(ini->nextSectionId++);
        found = ini->sections.emplace(section, std::move(record)).first;
    }
    IniSection& target = found->second;
    auto entry = target.keys.find(key);
    if (entry == target.keys.end()) {
        IniKey record;
        record.name = key;
        record.order = static_cast<uint32_t>(target.keyCounter++);
        entry = target.keys.emplace(key, std::move(record)).first;
    }
    // An existing key keeps its order number, so a new value stays at the key's old place in the
    // written text.
    entry->second.value = value != nullptr ? value : "";
    return true;
}

// The section stays even when its last key goes, and its header is still written. The key counter
// does not step back: with keys 0, 1 and 2, deleting 1 and adding one gives the new key 3, so it
// sorts last.
bool IniFile_DeleteKey(IniFile* ini, const char* section, const char* key)
{
    IniSection* record = IniFile_FindSection(ini, section);
    if (record == nullptr || key == nullptr || record->keys.erase(key) == 0) return false;
    ini->dirty = true;
    return true;
}

bool IniFile_DeleteSection(IniFile* ini, const char* section)
{
    if (ini == nullptr || section == nullptr || ini->sections.erase(section) == 0) return false;
    ini->dirty = true;
    return true;
}

// A section s with the key k and the value 5 becomes [s] and k="5", each ended by CR LF. Unchanged
// and nameless documents return their text too; only the file write is left out.
std::string IniFile_Flush(IniFile* ini)
{
    std::string text;
    if (ini == nullptr) return text;
    for (IniSection* section : IniFile_SectionsInOrder(ini)) {
        text += '[';
        text += section->name;
        text += "]\r\n";
        std::vector<const IniKey*> keys;
        for (const auto& entry : section->keys) keys.push_back(&entry.second);
        std::sort(keys.begin(), keys.end(), [](const IniKey* a, const IniKey* b) { return a->order < b->order; });
        for (const IniKey* key : keys) {
            // Apostrophes quote a value that holds a double quote, which
            // double quotes would cut short when it is read back.
            const char quote = key->value.find('"') != std::string::npos ? '\'' : '"';
            text += key->name;
            text += '=';
            text += quote;
            text += key->value;
            text += quote;
            text += "\r\n";
        }
    }
    if (ini->dirty && ini->named) {
        LoadSave_WriteSaveFile(ini->fileName.c_str(), text.data(), text.size());
        ini->dirty = false;
    }
    return text;
}

void IniFile_Destroy(IniFile* ini)
{
    delete ini;
}
