// Reading the two vector payloads into shapes, items and frames, and the
// sprite's geometry after them. Every count is checked against the bytes
// that remain before anything is made for it, and every triangle and
// fringe-edge index against the list it names: a corrupt payload is
// refused with the offset it went wrong at, never read past.

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/VectorSpriteCache.h"
#include "engine/Files/Sprite/VectorSprite_Bitmap.h"
#include "engine/Files/Sprite/VectorSprite_Data.h"
#include "engine/Files/Sprite/VectorSprite_Gradient.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Payload versions that add fields.
constexpr int32_t SwfVersionFillFringes = 5;
// From here on a mesh header has ten counts instead of eight.
constexpr int32_t SwfVersionLineFringes = 6;
// From here on gradients name a frame, and bitmaps name a page entry instead of carrying their own
// image blocks.
constexpr int32_t SwfVersionPageEntries = 8;
// Compared with the vectorVersion argument of LoadVectorData, a separate numbering from the Swf
// versions above.
constexpr int32_t VectorVersionFrameList = 4;
// Set in the payload's first word when a version word follows; the other bits are the length of
// the shared tables.
constexpr uint32_t VersionFlag = 0x80000000u;
constexpr int32_t LinearGradientWidth = 256;
constexpr int32_t RadialGradientSize = 64;
constexpr uint32_t RgbaFormat = 6;

// A cursor over the payload; the first failure is kept with its offset.
class PayloadReader {
public:
    // Borrows both the bytes and the error string, so they must outlive the reader.
    PayloadReader(const uint8_t* bytes, uint32_t size, std::string* error) : bytes_(bytes), size_(size), error_(error) {}

    uint32_t At() const { return at_; }
    // Cannot wrap, because U32 and Skip compare with it before they move the cursor, so at_ stays
    // at or below size_.
    uint32_t Remaining() const { return size_ - at_; }

    // Returns false so that a caller can report and leave in one statement.
    bool Fail(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        // Only an empty string is filled: a string that already holds text on entry keeps it.
        if (error_ != nullptr && error_->empty()) {
            char text[256];
            va_list args;
            va_start(args, format);
            std::vsnprintf(text, sizeof text, format, args);
            va_end(args);
            char where[48];
            // The cursor stands after the last word read, so a bad index is reported at the byte
            // following it.
            std::snprintf(where, sizeof where, " at payload byte %" PRIu32, at_);
            *error_ = std::string(text) + where;
        }
        return false;
    }
    bool U32(uint32_t* out)
    {
        if (Remaining() < 4) return Fail("vector payload ends early");
        // Copied bytewise because the payload pointer need not be aligned for a 32-bit read.
        std::memcpy(out, bytes_ + at_, 4);
        at_ += 4;
        return true;
    }
    bool I32(int32_t* out)
    {
        uint32_t v = 0;
        if (!U32(&v)) return false;
        *out = static_cast<int32_t>(v);
        return true;
    }
    // Takes the bits as they are, NaN and infinity included; ReadBounds filters them where they
    // would do harm.
    bool F32(float* out)
    {
        uint32_t v = 0;
        if (!U32(&v)) return false;
        std::memcpy(out, &v, 4);
        return true;
    }
    // A count whose elements of the given words each must fit what remains.
    bool Count(uint32_t* out, uint32_t wordsEach, const char* what)
    {
        int32_t n = 0;
        if (!I32(&n)) return false;
        return CheckCount(n, wordsEach, what, out);
    }
    // Also serves counts that were read earlier than the data they describe. With wordsEach 0 only
    // the sign is checked, and the caller must compare the size itself.
    bool CheckCount(int32_t n, uint32_t wordsEach, const char* what, uint32_t* out)
    {
        if (n < 0) return Fail("negative %s count %" PRId32, what, n);
        // Multiplied in 64 bits: a count of 0x40000000 one-word elements is 2^32 bytes, which
        // would wrap to 0 in 32 bits and pass.
        if (uint64_t(uint32_t(n)) * wordsEach * 4 > Remaining())
            return Fail("%s count %" PRId32 " runs past the payload's end", what, n);
        *out = uint32_t(n);
        return true;
    }
    // Takes 64 bits so that padded sums arrive whole; the narrowing below follows the comparison
    // and loses nothing.
    bool Skip(uint64_t bytes)
    {
        if (bytes > Remaining()) return Fail("block of %" PRIu64 " bytes runs past the payload's end", bytes);
        at_ += uint32_t(bytes);
        return true;
    }
    // Gives no length: the caller must check its size against Remaining or move on with Skip.
    const uint8_t* Here() const { return bytes_ + at_; }

private:
    const uint8_t* bytes_;
    uint32_t size_;
    uint32_t at_ = 0;
    std::string* error_;
};

// Rounds up to whole words: 5 becomes 8, and 8 stays 8.
uint64_t Pad4(uint64_t n) { return (n + 3) & ~uint64_t{3}; }

// Nine floats are stored and six are used; the last three are read to move the cursor past them.
bool ReadMatrix(PayloadReader& r, VectorAffine* m)
{
    float v[9];
    for (float& f : v)
        if (!r.F32(&f)) return false;
    *m = VectorAffine{v[0], v[1], v[2], v[3], v[4], v[5]};
    return true;
}

// Makes the whole list before reading, so n must already have been checked against the remaining
// bytes, as ReadMesh does.
bool ReadPoints(PayloadReader& r, uint32_t n, std::vector<VectorPoint>* out)
{
    out->resize(n);
    for (VectorPoint& p : *out)
        if (!r.F32(&p.x) || !r.F32(&p.y)) return false;
    return true;
}

// Indices are the low 16 bits of their words, each below limit.
bool ReadIndices(PayloadReader& r, uint32_t n, uint32_t limit, const char* what, std::vector<uint16_t>* out)
{
    out->resize(n);
    for (uint16_t& index : *out) {
        uint32_t word = 0;
        if (!r.U32(&word)) return false;
        // The upper half of the word is dropped before the check, so a word of 0x10002 counts as
        // index 2.
        index = static_cast<uint16_t>(word & 0xFFFF);
        // A limit of 0 refuses any index, so triangles without vertices fail, while an empty index
        // list passes.
        if (index >= limit) return r.Fail("%s index %u of %" PRIu32 " vertices", what, unsigned(index), limit);
    }
    return true;
}

// Reads as many words as the type calls for; one wrong field would shift everything that follows
// in the payload.
bool ReadFillStyle(PayloadReader& r, int32_t version, VectorFillStyle* style)
{
    int32_t type = 0;
    if (!r.I32(&type)) return false;
    switch (type) {
    case VectorFill_Solid:
        style->type = type;
        return r.U32(&style->colour);
    case VectorFill_Gradient: {
        style->type = type;
        if (!r.I32(&style->gradientKind)) return false;
        // Older payloads have no such word. DrawShape takes the gradient from a page entry when
        // the frame is 0 or more, and from the style's own texture when it is negative.
        if (version >= SwfVersionPageEntries && !r.I32(&style->gradientFrame)) return false;
        if (!ReadMatrix(r, &style->matrix)) return false;
        uint32_t n = 0;
        if (!r.Count(&n, 2, "gradient entry")) return false;
        style->entries.resize(n);
        for (VectorGradientEntry& e : style->entries)
            if (!r.I32(&e.ratio) || !r.U32(&e.colour)) return false;
        return true;
    }
    case VectorFill_Bitmap:
        style->type = type;
        // The reads are chained with && to keep their order and stop at the first failure.
        return r.I32(&style->bitmapSubtype) && r.I32(&style->bitmapId) && ReadMatrix(r, &style->matrix);
    default:
        return true; // no style
    }
}

// Reads all counts first and checks them together, so that no list is sized before the whole mesh
// is known to fit.
bool ReadMesh(PayloadReader& r, int32_t version, VectorMesh* mesh)
{
    int32_t head[3];
    for (int32_t& w : head)
        if (!r.I32(&w)) return false;
    mesh->word0 = head[0];
    mesh->fillStyle = head[1];
    mesh->lineStyle = head[2];
    int32_t counts[10] = {};
    // Version 4 has six counts, version 5 eight and version 6 ten; those not stored stay 0 and
    // give empty lists.
    const int countWords = version >= SwfVersionLineFringes ? 10 : (version >= SwfVersionFillFringes ? 8 : 6);
    for (int i = 0; i < countWords; ++i)
        if (!r.I32(&counts[i])) return false;
    // fill vertices, vertex colours, pairs, fill triangles, line vertices,
    // line triangles, fill fringe edges, fill fringe vectors, line fringe
    // edges, line fringe vectors.
    static const uint32_t wordsEach[10] = {2, 1, 2, 3, 2, 3, 2, 2, 2, 2};
    static const char* const names[10] = {"fill vertex", "vertex colour", "pair", "fill triangle", "line vertex",
                                          "line triangle", "fill fringe edge", "fill fringe vector",
                                          "line fringe edge", "line fringe vector"};
    // The sum is kept in 64 bits: ten counts below 2^31 at up to 3 words each cannot overflow it.
    uint64_t words = 0;
    uint32_t n[10] = {};
    for (int i = 0; i < 10; ++i) {
        if (counts[i] < 0) return r.Fail("negative %s count %" PRId32, names[i], counts[i]);
        n[i] = uint32_t(counts[i]);
        words += uint64_t{n[i]} * wordsEach[i];
    }
    // Covers all ten lists at once, so the resizes below cannot ask for more elements than the
    // payload can supply.
    if (words * 4 > r.Remaining()) return r.Fail("mesh of %" PRIu64 " words runs past the payload's end", words);
    // Either no vertex colours or at least one for each fill vertex, because drawing looks them up
    // by vertex index.
    if (n[1] != 0 && n[1] < n[0])
        return r.Fail("%" PRIu32 " vertex colours for %" PRIu32 " fill vertices", n[1], n[0]);
    // A fringe edge's index is used for the vertex and for its outward vector, so it must be valid
    // in both lists: 10 vertices with 8 vectors allow 0..7.
    const uint32_t fillOutline = std::min(n[0], n[7]);
    const uint32_t lineOutline = std::min(n[4], n[9]);
    if (!ReadPoints(r, n[0], &mesh->fillVertices)) return false;
    mesh->vertexColours.resize(n[1]);
    for (uint32_t& c : mesh->vertexColours)
        if (!r.U32(&c)) return false;
    // Any 16-bit value passes here; pairs are not checked against a list.
    if (!ReadIndices(r, n[2] * 2, 0x10000, "pair", &mesh->pairs)) return false;
    if (!ReadIndices(r, n[3] * 3, n[0], "fill triangle", &mesh->fillTriangles)) return false;
    if (!ReadPoints(r, n[4], &mesh->lineVertices)) return false;
    if (!ReadIndices(r, n[5] * 3, n[4], "line triangle", &mesh->lineTriangles)) return false;
    // The edges are stored ahead of their vectors, so the limit has to come from the counts and
    // not from the vector list, which is still empty.
    if (!ReadIndices(r, n[6] * 2, fillOutline, "fill fringe edge", &mesh->fillFringeEdges)) return false;
    if (!ReadPoints(r, n[7], &mesh->fillFringeVectors)) return false;
    if (!ReadIndices(r, n[8] * 2, lineOutline, "line fringe edge", &mesh->lineFringeEdges)) return false;
    return ReadPoints(r, n[9], &mesh->lineFringeVectors);
}

// Subshapes of a shape set. Bitmap fills name an item read before them.
bool ReadSubshapes(PayloadReader& r, int32_t version, const std::vector<VectorSwfItem>* items, VectorShapeSet* set)
{
    // A sub-shape takes at least three words, its own three counts.
    uint32_t subshapes = 0;
    if (!r.Count(&subshapes, 3, "subshape")) return false;
    set->subshapes.resize(subshapes);
    for (VectorSubshape& sub : set->subshapes) {
        int32_t fills = 0, lines = 0, meshes = 0;
        uint32_t nf = 0, nl = 0, nm = 0;
        // The three counts lie next to each other, so all are read before any is checked.
        if (!r.I32(&fills) || !r.I32(&lines) || !r.I32(&meshes)) return false;
        // The smallest mesh has nine words: three of header and six counts.
        if (!r.CheckCount(fills, 1, "fill style", &nf) || !r.CheckCount(lines, 1, "line style", &nl) ||
            !r.CheckCount(meshes, 9, "mesh", &nm))
            return false;
        sub.fillStyles.resize(nf);
        for (VectorFillStyle& style : sub.fillStyles) {
            if (!ReadFillStyle(r, version, &style)) return false;
            // Without an item list the fill keeps the bitmapItem it was made with.
            if (style.type == VectorFill_Bitmap && items != nullptr) {
                // The first bitmap with a matching id wins, and only items read so far are in the
                // list, so a shape must follow its bitmaps in the payload.
                for (size_t i = 0; i < items->size(); ++i)
                    if ((*items)[i].type == VectorItem_Bitmap && (*items)[i].id == style.bitmapId) {
                        style.bitmapItem = int32_t(i);
                        break;
                    }
            }
        }
        sub.lineColours.resize(nl);
        for (uint32_t& c : sub.lineColours)
            if (!r.U32(&c)) return false;
        sub.meshes.resize(nm);
        for (VectorMesh& mesh : sub.meshes)
            if (!ReadMesh(r, version, &mesh)) return false;
    }
    return true;
}

// Bounds become the sprite's integer size and bounding box: a corrupt payload
// must not give a size no integer holds. No real sprite comes near the limit.
constexpr float VectorBoundsLimit = 16777216.0f;

// The stored order is left, right, top, bottom, which differs from the argument order of
// LargestCornerDistance.
bool ReadBounds(PayloadReader& r, float* left, float* right, float* top, float* bottom)
{
    if (!r.F32(left) || !r.F32(right) || !r.F32(top) || !r.F32(bottom)) return false;
    for (const float v : {*left, *right, *top, *bottom}) {
        // Written as a negated comparison so that NaN, which fails every comparison, is refused as
        // well.
        if (!(std::fabs(v) <= VectorBoundsLimit)) return r.Fail("bounds value %g out of range", double(v));
    }
    return true;
}

// maskCount run-length masks: i32 length, the bytes, padding to 4.
bool ReadMasks(PayloadReader& r, uint32_t count, std::vector<const uint8_t*>* data, std::vector<uint32_t>* sizes)
{
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = 0;
        // A length counts bytes and not words, so Count checks only the sign and the next line
        // compares the size.
        if (!r.Count(&length, 0, "mask byte")) return false;
        if (length > r.Remaining()) return r.Fail("mask of %" PRIu32 " bytes runs past the payload's end", length);
        // Points into the payload without copying, so the masks must be used before the caller
        // releases it.
        data->push_back(r.Here());
        sizes->push_back(length);
        // The padding after the last mask may be cut off at the payload's end, and the skip stops
        // there.
        if (!r.Skip(std::min<uint64_t>(Pad4(length), r.Remaining()))) return false;
    }
    return true;
}

// The textures of a kind-1 gradient: a 256 x 1 ramp, or a 64 x 64 disc.
void MakeGradientTexture(VectorFillStyle* style)
{
    // Other kinds get no texture. The function runs after the whole payload was accepted, so a
    // refused one leaves no textures behind.
    if (style->gradientKind != 0 && style->gradientKind != 1) return;
    // Relies on both structs having the same layout, a ratio followed by a colour; the
    // static_assert below checks their size.
    const auto* stops = reinterpret_cast<const GradientStop*>(style->entries.data());
    const int32_t count = int32_t(style->entries.size());
    std::vector<uint32_t> pixels;
    int32_t w = LinearGradientWidth, h = 1;
    if (style->gradientKind == 0) {
        pixels.resize(LinearGradientWidth);
        // The column is the ratio, so the ramp has one texel for each of 0..255.
        for (int32_t x = 0; x < LinearGradientWidth; ++x) pixels[size_t(x)] = SWF_GradientColour(stops, count, x);
    } else {
        w = h = RadialGradientSize;
        pixels.resize(size_t(w) * h);
        for (int32_t y = -31; y <= 32; ++y)
            for (int32_t x = -31; x <= 32; ++x) {
                // The centre is at texel 31, and a distance of 31 gives ratio 255. The corner at
                // 32, 32 lies about 45.25 away and gives 372, which the lookup clamps to 255, so
                // the last colour fills the rest of the square.
                const int32_t ratio = int32_t(std::sqrt(float(x * x + y * y)) / 31.0f * 255.0f);
                pixels[size_t(y + 31) * size_t(w) + size_t(x + 31)] = SWF_GradientColour(stops, count, ratio);
            }
    }
    style->textureId = GR_Texture_CreateFromPixels(w, h, pixels.data(), uint32_t(pixels.size() * 4), RgbaFormat, 0x80);
}

static_assert(sizeof(VectorGradientEntry) == sizeof(GradientStop), "gradient entries are gradient stops");

// A texture of an old-form bitmap item, decoded by its kind; -1 (the fills
// that use it are left out) when its blocks make no image.
int32_t DecodeInlineBitmap(const VectorBitmapBlocks& blocks, int32_t id)
{
    // A failed decode is logged and the load goes on, so one bad image does not cost the whole
    // sprite.
    VectorBitmapPixels pixels;
    std::string why;
    if (!VectorBitmap_Decode(blocks, &pixels, &why)) {
        DebugConsole.Output("Vector sprite bitmap %d: %s\n", id, why.c_str());
        return -1;
    }
    return GR_Texture_CreateFromPixels(pixels.width, pixels.height, pixels.rgba.data(), uint32_t(pixels.rgba.size()),
                                       RgbaFormat, 0x80);
}

float Corner(float ox, float oy, float x, float y)
{
    return std::sqrt((x - ox) * (x - ox) + (y - oy) * (y - oy));
}

// The farthest point of a box from any origin is one of its corners: from 0, 0 the box 0..3 by
// 0..4 gives 5.
float LargestCornerDistance(float ox, float oy, float left, float top, float right, float bottom)
{
    return std::max({Corner(ox, oy, left, top), Corner(ox, oy, right, top), Corner(ox, oy, left, bottom),
                     Corner(ox, oy, right, bottom)});
}

// The origin is any 32-bit number of the sprite's record, so the distance
// can pass what an int holds: the cull radius then stays at the largest.
int32_t CullRadius(double distance)
{
    // Converting a double too large for an int is undefined, hence the test first; a NaN fails it
    // too and gives the largest radius.
    return distance < 2147483647.0 ? int32_t(distance) : INT32_MAX;
}

// A sprite of the game file was freed before its record was read and keeps
// what the record gave it; any other sprite gives up everything it held.
void ReleaseForNewPayload(CSprite& sprite)
{
    if (sprite.fromGameFile) {
        sprite.FreeSWFData();
        sprite.FreeVectorData();
    } else {
        sprite.Free();
    }
}

} // namespace

// Reads everything into a local VectorSwfData and touches the sprite only once the last mask has
// been read, so a refused payload leaves the sprite as it was. Both the timeline and the items end
// up owned by the sprite.
bool CSprite::LoadSWFData(const uint8_t* payload, uint32_t size, int32_t xOrigin, int32_t yOrigin, std::string* error)
{
    if (payload == nullptr) return false;
    std::string local;
    // The reader can then always write its message, even when the caller does not want it.
    if (error == nullptr) error = &local;
    PayloadReader r(payload, size, error);
    auto data = std::make_unique<VectorSwfData>();

    uint32_t tables = 0;
    if (!r.U32(&tables)) return false;
    // What a payload without a version word counts as. A first word of 0x80000010 means 16 bytes
    // of tables with a version word in between; plain 0x10 means 16 bytes and version 4.
    int32_t version = 4;
    if ((tables & VersionFlag) != 0) {
        tables &= ~VersionFlag;
        if (!r.I32(&version)) return false;
    }
    data->version = version;
    // Shared JPEG tables: bitmaps of the old form put them in front of their image.
    const uint8_t* sharedTables = r.Here();
    // Also proves that the table bytes exist, since the pointer above was taken before any check.
    if (!r.Skip(Pad4(tables))) return false;

    uint32_t itemCount = 0;
    if (!r.Count(&itemCount, 2, "item")) return false;
    // Holds item indices and pointers into the payload; decoding waits until the payload has been
    // read whole.
    std::vector<std::pair<size_t, VectorBitmapBlocks>> inlineBitmaps;
    data->items.reserve(itemCount);
    for (uint32_t i = 0; i < itemCount; ++i) {
        VectorSwfItem item;
        if (!r.I32(&item.type) || !r.I32(&item.id)) return false;
        if (item.type == VectorItem_Shape) {
            item.shape = std::make_unique<VectorShapeSet>();
            VectorShapeSet& set = *item.shape;
            if (!ReadBounds(r, &set.left, &set.right, &set.top, &set.bottom)) return false;
            // Passes the items read so far, which is how a bitmap fill finds its item.
            if (!ReadSubshapes(r, version, &data->items, &set)) return false;
            VectorShape_CountVertices(&set);
        } else if (item.type == VectorItem_Bitmap) {
            if (!r.I32(&item.bitmapKind) || !r.I32(&item.width) || !r.I32(&item.height)) return false;
            if (version >= SwfVersionPageEntries) {
                if (!r.I32(&item.entryIndex)) return false;
            } else {
                uint32_t image = 0, alpha = 0, palette = 0;
                if (!r.Count(&image, 0, "image byte") || !r.Count(&alpha, 0, "alpha byte") ||
                    !r.Count(&palette, 0, "palette byte"))
                    return false;
                // Each length passed only a sign check, so their sum is compared here, in 64 bits
                // so that it cannot wrap.
                if (uint64_t{image} + alpha + palette > r.Remaining())
                    return r.Fail("bitmap blocks of %" PRIu64 " bytes run past the payload's end",
                                  uint64_t{image} + alpha + palette);
                VectorBitmapBlocks blocks;
                blocks.kind = item.bitmapKind;
                blocks.width = item.width;
                blocks.height = item.height;
                // Image, alpha and palette follow each other without gaps; padding comes only
                // after the third.
                blocks.image = r.Here();
                blocks.imageBytes = image;
                blocks.alpha = r.Here() + image;
                blocks.alphaBytes = alpha;
                blocks.palette = r.Here() + image + alpha;
                blocks.paletteBytes = palette;
                blocks.tables = sharedTables;
                blocks.tablesBytes = tables;
                inlineBitmaps.emplace_back(data->items.size(), blocks);
                // Padding cut off after a final block is accepted, as with the masks.
                if (!r.Skip(std::min<uint64_t>(Pad4(uint64_t{image} + alpha + palette), r.Remaining()))) return false;
            }
        }
        // Items of other types are kept too: placements name items by index, and dropping one
        // would shift all after it.
        data->items.push_back(std::move(item));
    }

    VectorSwfTimeline& timeline = data->timeline;
    uint32_t frames = 0, maskCount = 0;
    int32_t storedWidth = 0, storedHeight = 0;
    // A frame takes at least five words, its placement count and four bounds. The stored size is
    // used only when masks come with it.
    if (!r.I32(&timeline.word0) || !r.Count(&frames, 5, "frame") ||
        !ReadBounds(r, &timeline.left, &timeline.right, &timeline.top, &timeline.bottom) ||
        !r.Count(&maskCount, 1, "mask") || !r.I32(&storedWidth) || !r.I32(&storedHeight))
        return false;
    // Timeline, frame and placement bounds become pixels here; a shape's own bounds stay in twips,
    // like its vertices.
    timeline.left *= VectorSwf_TwipScale;
    timeline.right *= VectorSwf_TwipScale;
    timeline.top *= VectorSwf_TwipScale;
    timeline.bottom *= VectorSwf_TwipScale;
    timeline.frames.resize(frames);
    for (VectorSwfFrame& frame : timeline.frames) {
        uint32_t placements = 0;
        // The count is stored ahead of the frame's bounds, so only its sign is checked now; its
        // size is checked after they are read.
        if (!r.Count(&placements, 0, "placement") || !ReadBounds(r, &frame.left, &frame.right, &frame.top, &frame.bottom))
            return false;
        // A placement has 25 words: 4 integers, 8 colour terms, 4 bounds and 9 matrix floats.
        if (!r.CheckCount(int32_t(placements), 25, "placement", &placements)) return false;
        frame.left *= VectorSwf_TwipScale;
        frame.right *= VectorSwf_TwipScale;
        frame.top *= VectorSwf_TwipScale;
        frame.bottom *= VectorSwf_TwipScale;
        frame.placements.resize(placements);
        for (VectorPlacement& p : frame.placements) {
            int32_t transform[8];
            if (!r.I32(&p.drawn) || !r.I32(&p.shapeItem) || !r.I32(&p.depth) || !r.I32(&p.clipDepth)) return false;
            for (int32_t& t : transform)
                if (!r.I32(&t)) return false;
            // Each group is stored blue, green, red, alpha.
            for (int k = 0; k < 4; ++k) {
                // Gives 2, 1, 0, 3, so slot 0 receives red. The slots then match the bytes of the
                // draw colour from the lowest up, which DrawShape multiplies slot by slot.
                const int from = k == 3 ? 3 : 2 - k;
                p.colourMultiply[k] = transform[from];
                p.colourAdd[k] = transform[4 + from];
            }
            if (!ReadBounds(r, &p.left, &p.right, &p.top, &p.bottom) || !ReadMatrix(r, &p.matrix)) return false;
            p.left *= VectorSwf_TwipScale;
            p.right *= VectorSwf_TwipScale;
            p.top *= VectorSwf_TwipScale;
            p.bottom *= VectorSwf_TwipScale;
        }
    }
    std::vector<const uint8_t*> maskData;
    std::vector<uint32_t> maskSizes;
    if (!ReadMasks(r, maskCount, &maskData, &maskSizes)) return false;

    // Read whole: the sprite takes it.
    const bool gameFile = fromGameFile;
    // Runs after gameFile was taken, so the choice below does not depend on what the release
    // leaves in the sprite.
    ReleaseForNewPayload(*this);
    // Textures are made only now, when nothing in the payload can fail any more; a single
    // undecodable bitmap just stays without one.
    for (VectorSwfItem& item : data->items)
        if (item.shape)
            for (VectorSubshape& sub : item.shape->subshapes)
                for (VectorFillStyle& style : sub.fillStyles)
                    if (style.type == VectorFill_Gradient) MakeGradientTexture(&style);
    for (const auto& [index, blocks] : inlineBitmaps)
        data->items[index].textureId = DecodeInlineBitmap(blocks, data->items[index].id);
    // Ownership passes to the sprite's raw pointer, and FreeSWFData deletes it. The object itself
    // does not move, so timeline stays valid below.
    swfData = data.release();
    kind = SPRITE_KIND_SWF;
    if (maskCount > 0) {
        width = storedWidth;
        height = storedHeight;
    } else {
        // The size runs from 0 to the right and bottom bounds; what lies left of or above 0 is not
        // counted.
        width = int32_t(timeline.right);
        height = int32_t(timeline.bottom);
    }
    // A sprite of the game file already has these fields from its record, and they must not be
    // overwritten.
    if (!gameFile) {
        collisionKind = maskCount > 0 ? SPRITE_COLLISION_PRECISE : SPRITE_COLLISION_BOX;
        bboxMode = SPRITE_BBOX_AUTOMATIC;
        preload = true;
        bboxLeft = timeline.left;
        bboxRight = timeline.right;
        bboxTop = timeline.top;
        bboxBottom = timeline.bottom;
        originX = xOrigin;
        originY = yOrigin;
    }
    // Has to happen inside this call, while the payload that maskData points into still exists.
    if (maskCount > 0) LoadCompressedMasks(maskData.data(), maskSizes.data(), int32_t(maskCount));
    frameCount = int32_t(frames);
    transparent = true;
    // Comes last because it needs the origin and the box, whether they were set just above or came
    // with the record.
    cullRadius = CullRadius(LargestCornerDistance(float(originX), float(originY), bboxLeft, bboxTop, bboxRight, bboxBottom));
    return true;
}

// Works like LoadSWFData in that the sprite changes only after the whole payload was read. There
// is no timeline here: the payload is a list of frame durations and a list of shapes.
bool CSprite::LoadVectorData(const uint8_t* payload, uint32_t size, int32_t xOrigin, int32_t yOrigin,
                             int32_t vectorVersion, std::string* error)
{
    if (payload == nullptr) return false;
    std::string local;
    if (error == nullptr) error = &local;
    PayloadReader r(payload, size, error);
    auto data = std::make_unique<VectorFrameData>();
    // The older form holds a single shape with no count before it, shown as one frame of duration
    // 0.
    uint32_t shapeCount = 1;
    if (vectorVersion < VectorVersionFrameList) {
        data->frameCount = 1;
        data->durations.assign(1, 0.0f);
    } else {
        uint32_t frames = 0;
        if (!r.Count(&frames, 1, "frame")) return false;
        data->frameCount = int32_t(frames);
        data->durations.resize(frames);
        for (float& d : data->durations)
            if (!r.F32(&d)) return false;
        // A shape set takes at least six words: a leading word, four bounds and the sub-shape
        // count.
        if (!r.Count(&shapeCount, 6, "shape set")) return false;
    }
    for (uint32_t i = 0; i < shapeCount; ++i) {
        auto set = std::make_unique<VectorShapeSet>();
        int32_t word0 = 0;
        if (!r.I32(&word0) || !ReadBounds(r, &set->left, &set->right, &set->top, &set->bottom)) return false;
        // Subshapes take the newest form: every count word and the gradient's frame.
        if (!ReadSubshapes(r, SwfVersionPageEntries, nullptr, set.get())) return false;
        VectorShape_CountVertices(set.get());
        data->shapes.push_back(std::move(set));
    }
    uint32_t maskCount = 0;
    int32_t storedWidth = 0, storedHeight = 0;
    if (!r.Count(&maskCount, 1, "mask") || !r.I32(&storedWidth) || !r.I32(&storedHeight)) return false;
    std::vector<const uint8_t*> maskData;
    std::vector<uint32_t> maskSizes;
    if (!ReadMasks(r, maskCount, &maskData, &maskSizes)) return false;

    // Read whole: the sprite takes it.
    const bool gameFile = fromGameFile;
    ReleaseForNewPayload(*this);
    // Taken before release() empties the pointer; the object stays where it is and now belongs to
    // the sprite.
    VectorFrameData& frames = *data;
    vectorFrames = data.release();
    kind = SPRITE_KIND_VECTOR;
    float left = 0, top = 0, right = 0, bottom = 0;
    int32_t widest = 0, tallest = 0;
    float radius = 0;
    for (size_t i = 0; i < frames.shapes.size(); ++i) {
        const VectorShapeSet& s = *frames.shapes[i];
        // Starts from the first shape and not from 0, so shapes that all lie in 20..35 do not get
        // a box reaching back to 0.
        left = i == 0 ? s.left : std::min(left, s.left);
        top = i == 0 ? s.top : std::min(top, s.top);
        right = i == 0 ? s.right : std::max(right, s.right);
        bottom = i == 0 ? s.bottom : std::max(bottom, s.bottom);
        // The width is that of the widest single shape and not of all together: shapes at 0..10
        // and 20..35 give 15, while the bounding box runs 0..35.
        widest = std::max(widest, int32_t(s.right - s.left));
        tallest = std::max(tallest, int32_t(s.bottom - s.top));
    }
    if (maskCount > 0) {
        width = storedWidth;
        height = storedHeight;
    } else {
        width = widest;
        height = tallest;
    }
    if (!gameFile) {
        collisionKind = maskCount > 0 ? SPRITE_COLLISION_PRECISE : SPRITE_COLLISION_BOX;
        bboxMode = SPRITE_BBOX_AUTOMATIC;
        preload = true;
        bboxLeft = left;
        bboxTop = top;
        bboxRight = right;
        bboxBottom = bottom;
        originX = xOrigin;
        originY = yOrigin;
    }
    if (maskCount > 0) LoadCompressedMasks(maskData.data(), maskSizes.data(), int32_t(maskCount));
    // May differ from the number of shapes; DrawVector wraps its index to fit.
    frameCount = frames.frameCount;
    transparent = true;
    for (const auto& s : frames.shapes)
        radius = std::max(radius, LargestCornerDistance(float(originX), float(originY), s->left, s->top, s->right, s->bottom));
    // Rounded up so that the radius is not shorter than the real distance: 70.7 becomes 71.
    cullRadius = CullRadius(std::ceil(radius));
    return true;
}

// Does nothing without data, so it can be called again. Textures and cached meshes are given up
// first, since both calls need the shape that the delete destroys.
void CSprite::FreeSWFData()
{
    if (swfData == nullptr) return;
    for (VectorSwfItem& item : swfData->items) {
        if (item.shape) {
            VectorShape_FreeTextures(item.shape.get());
            VectorSpriteCache_DropShape(item.shape.get());
        }
        // Page entries do not set textureId, so this frees only images decoded for this sprite.
        if (item.textureId >= 0) GR_Texture_FreeNative(item.textureId);
    }
    delete swfData;
    // Cleared because DrawSWF tests this pointer to tell whether there is anything to draw.
    swfData = nullptr;
}

void CSprite::FreeVectorData()
{
    if (vectorFrames == nullptr) return;
    for (auto& shape : vectorFrames->shapes) {
        VectorShape_FreeTextures(shape.get());
        // The cache is handed the shape's address, so its meshes must go before that memory can be
        // reused for another shape.
        VectorSpriteCache_DropShape(shape.get());
    }
    delete vectorFrames;
    vectorFrames = nullptr;
}

bool CSprite::LoadVectorFile(const char* fileName, int32_t xOrigin, int32_t yOrigin)
{
    if (fileName == nullptr) return false;
    int32_t size = 0;
    void* bytes = nullptr;
    // A save file of the same name takes precedence over a bundled one.
    if (LoadSave_SaveFileExists(fileName)) bytes = LoadSave_ReadSaveFile(fileName, &size);
    else if (LoadSave_BundleFileExists(fileName)) bytes = LoadSave_ReadBundleFile(fileName, &size);
    // A file of no length may still have come with a buffer, so the buffer is released here as
    // well.
    if (bytes == nullptr || size <= 0) {
        MemoryManager_Free(bytes);
        return false;
    }
    // No error string is passed, so a refused payload shows only as false. Inline bitmaps are
    // decoded from the buffer inside this call, which is why it is released only afterwards.
    const bool loaded = LoadSWFData(static_cast<const uint8_t*>(bytes), uint32_t(size), xOrigin, yOrigin, nullptr);
    MemoryManager_Free(bytes);
    if (loaded) kind = SPRITE_KIND_SWF;
    return loaded;
}
