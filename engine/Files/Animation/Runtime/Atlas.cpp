// The atlas text reader and the page texture hooks.

#include "engine/Files/Animation/Runtime/Atlas.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <unordered_set>

namespace {

// Turns an atlas text into an spAtlas and hands its pages to the installed texture hooks. Parse
// walks the text line by line with one current page and one current region. A region is checked by
// FinishRegion only when the next region, the next page or the end of the text closes it, because
// its lines may come in varying order. Texture hooks run after the whole text has parsed, so a
// rejected atlas never creates a texture. Failures leave a message in a per-thread string that
// spRuntime_getError returns.
constexpr long kMaxPageSize = 65536;

// One pair of hooks serves every atlas in the process, unlike the error text below, which each
// thread has for itself.
spAtlasPageTextureHook g_createTexture = nullptr;
spAtlasPageDisposeHook g_disposeTexture = nullptr;
thread_local std::string g_lastError;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Splits "<keyword> <rest>" at the first blank.
void SplitKeyword(std::string_view line, std::string_view& keyword, std::string_view& rest)
{
    // A line without a blank is all keyword and leaves rest empty, which the callers report as a
    // missing name or bad number.
    size_t end = 0;
    while (end < line.size() && !IsSpace(line[end])) ++end;
    keyword = line.substr(0, end);
    rest = Trim(line.substr(end));
}

// Reads exactly `count` decimal integers in [lo, hi].
bool ReadInts(std::string_view rest, long* out, int count, long lo, long hi)
{
    for (int i = 0; i < count; ++i) {
        rest = Trim(rest);
        size_t end = 0;
        while (end < rest.size() && !IsSpace(rest[end])) ++end;
        // An empty token means fewer numbers than asked for. The length cap refuses overlong digit
        // strings before they are copied.
        if (end == 0 || end > 20) return false;
        const std::string token(rest.substr(0, end));
        char* stop = nullptr;
        // strtol sets errno on overflow but does not clear it on success, so a value left by an
        // earlier call would look like a failure here.
        errno = 0;
        const long value = std::strtol(token.c_str(), &stop, 10);
        // The stop check refuses tokens that are only partly numeric, such as "12x", where strtol
        // would return 12.
        if (errno != 0 || stop != token.c_str() + token.size() || value < lo || value > hi) return false;
        out[i] = value;
        rest = rest.substr(end);
    }
    // Anything left over is an error, so "size 64 64 1" is refused rather than cut short.
    return Trim(rest).empty();
}

// Needs the page size, the bounds and the rotation to be final. For a 256x128 page and a region at
// 64,32 of unrotated size 32x16 stored at 90 degrees, the packed rectangle is 16x32, giving u
// 0.25, v 0.25, u2 80/256 = 0.3125 and v2 64/128 = 0.5.
void ComputeUVs(spAtlasRegion& region)
{
    const spAtlasPage& page = *region.page;
    const int packedW = region.degrees == 90 ? region.height : region.width;
    const int packedH = region.degrees == 90 ? region.width : region.height;
    region.u = static_cast<float>(region.x) / static_cast<float>(page.width);
    region.v = static_cast<float>(region.y) / static_cast<float>(page.height);
    region.u2 = static_cast<float>(region.x + packedW) / static_cast<float>(page.width);
    region.v2 = static_cast<float>(region.y + packedH) / static_cast<float>(page.height);
}

// Checks the region that has just been completed.
bool FinishRegion(spAtlasRegion* region, bool hasBounds, bool hasOffsets, std::string& error)
{
    // Null means no region is open, as at the first page or the first region of a page.
    if (region == nullptr) return true;
    if (!hasBounds) {
        error = "region \"" + region->name + "\" has no bounds";
        return false;
    }
    const long packedW = region->degrees == 90 ? region->height : region->width;
    const long packedH = region->degrees == 90 ? region->width : region->height;
    // The test uses the packed size: on a page 100 wide, a 20x40 region at x 70 fits upright (90)
    // but not when turned (110).
    if (region->x + packedW > region->page->width || region->y + packedH > region->page->height) {
        error = "region \"" + region->name + "\" lies outside its page";
        return false;
    }
    // Without an offsets line the image counts as untrimmed, so the original size equals the
    // packed one and the offsets stay 0.
    if (!hasOffsets) {
        region->originalWidth = region->width;
        region->originalHeight = region->height;
    } else if (static_cast<long>(region->offsetX) + region->width > region->originalWidth ||
               static_cast<long>(region->offsetY) + region->height > region->originalHeight) {
        error = "region \"" + region->name + "\" has offsets outside its original size";
        return false;
    }
    ComputeUVs(*region);
    return true;
}

bool Parse(std::string_view text, spAtlas& atlas, std::string& error)
{
    // Lives for the whole text, so a region name must be unique across all pages;
    // spAtlas_findRegion looks up by name alone.
    std::unordered_set<std::string> names;
    spAtlasPage* page = nullptr;
    spAtlasRegion* region = nullptr;
    bool pageHasSize = false, hasBounds = false, hasOffsets = false;
    int lineNumber = 0;
    auto fail = [&](const std::string& what) {
        error = "atlas line " + std::to_string(lineNumber) + ": " + what;
        return false;
    };
    while (!text.empty()) {
        ++lineNumber;
        const size_t newline = text.find('\n');
        const std::string_view line = Trim(text.substr(0, newline));
        // A last line without a newline is still read; the empty view then ends the loop.
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        if (line.empty() || line.front() == '#') continue;
        // Names are later passed on as C strings, which a NUL would cut short.
        if (line.find('\0') != std::string_view::npos) return fail("contains a NUL byte");
        std::string_view keyword, rest;
        SplitKeyword(line, keyword, rest);
        long v[4];
        if (keyword == "page") {
            // The open region has to be closed while its own page is still the current one and
            // before the flags are reset.
            if (!FinishRegion(region, hasBounds, hasOffsets, error)) return fail(error);
            if (page != nullptr && !pageHasSize) return fail("page \"" + page->name + "\" has no size");
            if (rest.empty()) return fail("page without a name");
            auto added = std::make_unique<spAtlasPage>();
            added->atlas = &atlas;
            added->name = std::string(rest);
            added->index = static_cast<int>(atlas.pages.size());
            // The page lives on the heap, so this pointer and those held by regions stay valid
            // when the vector grows.
            page = added.get();
            atlas.pages.push_back(std::move(added));
            // With no region open, size and pma are accepted again and bounds, offsets and rotate
            // are refused until the next region line.
            region = nullptr;
            pageHasSize = false;
        } else if (keyword == "size") {
            // The size must come once and before the page's regions, since their bounds are
            // checked against it.
            if (page == nullptr || region != nullptr || pageHasSize) return fail("misplaced size");
            if (!ReadInts(rest, v, 2, 1, kMaxPageSize)) return fail("bad size");
            page->width = static_cast<int>(v[0]);
            page->height = static_cast<int>(v[1]);
            pageHasSize = true;
        } else if (keyword == "pma") {
            if (page == nullptr || region != nullptr) return fail("misplaced pma");
            if (!ReadInts(rest, v, 1, 0, 1)) return fail("bad pma");
            page->pma = v[0] != 0;
        } else if (keyword == "region") {
            if (page == nullptr) return fail("region before any page");
            if (!pageHasSize) return fail("page \"" + page->name + "\" has no size");
            if (!FinishRegion(region, hasBounds, hasOffsets, error)) return fail(error);
            if (rest.empty()) return fail("region without a name");
            if (!names.insert(std::string(rest)).second) return fail("region \"" + std::string(rest) + "\" repeated");
            auto added = std::make_unique<spAtlasRegion>();
            added->name = std::string(rest);
            added->page = page;
            added->index = static_cast<int>(atlas.regions.size());
            region = added.get();
            atlas.regions.push_back(std::move(added));
            hasBounds = hasOffsets = false;
        } else if (keyword == "bounds") {
            if (region == nullptr || hasBounds) return fail("misplaced bounds");
            // Positions may be 0 but an empty rectangle may not, so width and height get their own
            // test.
            if (!ReadInts(rest, v, 4, 0, kMaxPageSize) || v[2] == 0 || v[3] == 0) return fail("bad bounds");
            region->x = static_cast<int>(v[0]);
            region->y = static_cast<int>(v[1]);
            region->width = static_cast<int>(v[2]);
            region->height = static_cast<int>(v[3]);
            hasBounds = true;
        } else if (keyword == "offsets") {
            if (region == nullptr || hasOffsets) return fail("misplaced offsets");
            if (!ReadInts(rest, v, 4, 0, kMaxPageSize)) return fail("bad offsets");
            region->offsetX = static_cast<int>(v[0]);
            region->offsetY = static_cast<int>(v[1]);
            region->originalWidth = static_cast<int>(v[2]);
            region->originalHeight = static_cast<int>(v[3]);
            hasOffsets = true;
        } else if (keyword == "rotate") {
            if (region == nullptr) return fail("misplaced rotate");
            if (!ReadInts(rest, v, 1, 0, 90) || (v[0] != 0 && v[0] != 90)) return fail("bad rotate");
            region->degrees = static_cast<int>(v[0]);
        } else {
            return fail("unknown keyword \"" + std::string(keyword) + "\"");
        }
    }
    // No further line closes the last region, so it is checked here. A text with no pages passes
    // and gives an empty atlas.
    if (!FinishRegion(region, hasBounds, hasOffsets, error)) return fail(error);
    if (page != nullptr && !pageHasSize) return fail("page \"" + page->name + "\" has no size");
    return true;
}

} // namespace

void spAtlas_setTextureHooks(spAtlasPageTextureHook create, spAtlasPageDisposeHook dispose)
{
    g_createTexture = create;
    g_disposeTexture = dispose;
}

// The pointer holds until the next spRuntime_setError on this thread. A successful read does not
// clear the text, so test the returned atlas for null first.
const char* spRuntime_getError() { return g_lastError.c_str(); }
void spRuntime_setError(const std::string& text) { g_lastError = text; }

spAtlas* spAtlas_create(const char* text, int length, const char* dir, void* rendererObject)
{
    if (text == nullptr || length < 0) {
        spRuntime_setError("atlas: no text");
        return nullptr;
    }
    auto atlas = std::make_unique<spAtlas>();
    atlas->rendererObject = rendererObject;
    std::string error;
    // On failure the unique_ptr frees the partly built atlas.
    if (!Parse(std::string_view(text, static_cast<size_t>(length)), *atlas, error)) {
        spRuntime_setError(error);
        return nullptr;
    }
    if (g_createTexture != nullptr) {
        // Folder "ui" and page "a.png" give "ui/a.png"; a null or empty dir gives the bare page
        // name. The path string is a temporary, valid only during the hook call.
        std::string folder = dir != nullptr ? dir : "";
        if (!folder.empty() && folder.back() != '/') folder += '/';
        for (auto& page : atlas->pages) g_createTexture(page.get(), (folder + page->name).c_str());
    }
    return atlas.release();
}

void spAtlas_dispose(spAtlas* atlas)
{
    if (atlas == nullptr) return;
    // The hook needs the page's fields, so it runs before the atlas and its pages are deleted.
    if (g_disposeTexture != nullptr) {
        for (auto& page : atlas->pages) g_disposeTexture(page.get());
    }
    delete atlas;
}

// A linear search for the exact name. The atlas keeps ownership of the result, which dies with it.
spAtlasRegion* spAtlas_findRegion(const spAtlas* atlas, const char* name)
{
    if (atlas == nullptr || name == nullptr) return nullptr;
    for (const auto& region : atlas->regions) {
        if (region->name == name) return region.get();
    }
    return nullptr;
}
