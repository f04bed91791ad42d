// The 45 buffer built-ins and their registration (the first part of the
// "Buffers.." group). Built-ins run on the main thread inside the frame.
// Reports go through ReportRuntimeError; when a report returns (errors
// suppressed) the built-in stops with its preset result.

#include "engine/Files/Buffer/Buffer_Functions.h"

#include <algorithm>
#include <cstdint>

#include "engine/Files/Buffer/Buffer_Async.h"
#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Graphics/Surface_BufferAccess.h"
#include "engine/Files/Graphics/VertexBuffer_BufferAccess.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// The reference type VertexBufferArg asks the argument reader for, as REFTYPE_BUFFER is for
// buffers.
constexpr int32_t kRefTypeVertexBuffer = 0x8000002;

// ---- arguments and results ---------------------------------------------------------

// The buffer an argument names; null after "Illegal Buffer Index %d" (or the
// argument reader's own range message).
IBuffer* BufferArg(const RValue* args, int i, const char* message = "Illegal Buffer Index %d")
{
    // Reading the argument and looking up the table are separate steps: an index within the
    // capacity may still have no buffer behind it. Since a report can return, each caller tests
    // for null and must have set its preset result before this call if it wants one.
    const int32_t index = Arg_GetRefIndex(args, i, REFTYPE_BUFFER, Buffer_GetCapacity(), nullptr, false, false);
    IBuffer* buffer = Buffer_GetByIndex(index);
    if (buffer == nullptr) ReportRuntimeError(message, index);
    return buffer;
}

// The index a value names for the queries that never report: numbers,
// integers, bools and buffer handles; -1 for anything else.
int32_t QuietIndex(const RValue& value)
{
    // Unlike BufferArg this never goes through the argument reader, so a wrong kind stays silent.
    // Callers pass the -1 on to Buffer_GetByIndex and treat it like any index without a buffer.
    switch (value.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return Real_ToInt32(value.val);
    case KIND_INT32:
        return value.v32;
    case KIND_INT64:
        return static_cast<int32_t>(value.v64);
    case KIND_REF:
        // A handle packs its reference type in the upper 32 bits and the index in the lower 32. A
        // reference to some other type of resource must not be taken for a buffer with the same
        // index.
        return static_cast<int32_t>(value.v64 >> 32) == REFTYPE_BUFFER ? static_cast<int32_t>(value.v64) : -1;
    default:
        return -1;
    }
}

// Releases whatever result holds before overwriting it, so it can be called on top of a preset
// value or an earlier handle. Index -1 makes the "no buffer" handle.
void SetHandle(RValue& result, int32_t index)
{
    result.FreeCounted();
    result = Buffer_MakeHandle(index);
}

// A new buffer entered in the table, as the handle result.
void ResultNewBuffer(RValue& result, IBuffer* buffer)
{
    // Ownership of the buffer passes to the table here; callers delete it themselves only when
    // they fail before this point.
    SetHandle(result, Buffer_Insert(buffer));
}

// ---- creation and deletion ------------------------------------------------------------

void F_BufferCreate(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The real -1 is the result of each failure below; only a successful creation replaces it with
    // a handle.
    result.InitReal(-1.0);
    const int32_t size = Arg_GetInt32(args, 0);
    const int32_t type = Arg_GetInt32(args, 1);
    const int32_t alignment = Arg_GetInt32(args, 2);
    if (size < 0) {
        ReportRuntimeError("buffer_create: Illegal size %d", size);
        return;
    }
    // CreateFromVertexBuffer keeps the same bounds of 1 to 1024; change both together.
    if (alignment < 1 || alignment > 1024) {
        ReportRuntimeError("buffer_create: Illegal alignment size %d", alignment);
        return;
    }
    const int32_t index = Buffer_Create(size, type, alignment);
    // A negative index means nothing was created, and the preset -1 stays.
    if (index >= 0) SetHandle(result, index);
}

void F_BufferDelete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t index = Arg_GetRefIndex(args, 0, REFTYPE_BUFFER, Buffer_GetCapacity(), nullptr, false, false);
    int32_t users = 0;
    // The report waits until "Buffer_Alloc" is released.
    if (!Buffer_DeleteUnlessInUse(index, &users)) {
        ReportRuntimeError("Cannot delete buffer, it's in use by %d others", users);
    }
}

// ---- typed access -------------------------------------------------------------------------

void F_BufferWrite(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(-1.0);
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer == nullptr) return;
    const int32_t type = Arg_GetInt32(args, 1);
    // An undefined value is refused before Write sees it, so neither the bytes nor the position
    // change. The message counts arguments from 1, which makes args[2] argument 3.
    if (args[2].Kind() == KIND_UNDEFINED) {
        ReportRuntimeError("%s: argument 3 incorrect type (%s) expecting a Number (ZQGR)",
                           Function_NameOrUnknown(CurrentBuiltin), RValue_KindName(&args[2]));
        return;
    }
    // The result is already a real from the preset, so storing val is enough. The script receives
    // the status that Write returns.
    result.val = buffer->Write(type, &args[2]);
}

void F_BufferRead(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(0.0);
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer == nullptr) return;
    const int32_t type = Arg_GetInt32(args, 1);
    // On failure Read may leave its status code in result, and -3 is the one for a read outside
    // the buffer. The returned status has to be tested as well, because a stored value of -3.0 is
    // a perfectly good read.
    if (buffer->Read(type, &result) != BUFFER_OK && result.Kind() == KIND_NUMBER && result.val == -3.0) {
        // Replaced before the report, so that a report which returns leaves the promised 0 and not
        // the code.
        result.val = 0.0;
        ReportRuntimeError("Attempting to read from outside the buffer, returning 0");
    }
}

void F_BufferPoke(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer == nullptr) return;
    // Poke gets the value unconverted, and unlike in buffer_write an undefined one is not filtered
    // out first. Nothing is stored in result.
    buffer->Poke(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), &args[3]);
}

void F_BufferPeek(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer == nullptr) return;
    // Peek alone fills result; there is no preset, so after an illegal index result stays as it
    // was passed in.
    buffer->Peek(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), &result);
}

void F_BufferSeek(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer == nullptr) return;
    // The script's result is whatever Seek returns, converted to a real.
    result.InitReal(buffer->Seek(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2)));
}

// ---- files ------------------------------------------------------------------------------------

void F_BufferSave(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer == nullptr) return;
    // Offset 0 and size -1 stand in the places where buffer_save_ext passes the script's own
    // range.
    buffer->Save(Arg_GetString(args, 1), 0, -1);
    // The 0 tells only that the buffer index was good; it says nothing about the file.
    result.InitReal(0.0);
}

void F_BufferSaveExt(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer == nullptr) return;
    buffer->Save(Arg_GetString(args, 1), Arg_GetInt32(args, 2), Arg_GetInt32(args, 3));
}

void F_BufferLoad(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* name = Arg_GetString(args, 0);
    // Loaded before it enters the table, so no script can name the buffer until its contents are
    // complete, and a failed load needs no more than a delete.
    auto* buffer = new Buffer_Standard();
    if (!buffer->Load(name, 0, -1, 0)) {
        delete buffer;
        // A file that can't be opened is only logged to the console, not reported as a runtime
        // error, so a script can go on and test for the real -1.
        DebugConsole.Output("ERROR!!! :: Failed to open file: %s for buffer_load()\n", name);
        result.InitReal(-1.0);
        return;
    }
    ResultNewBuffer(result, buffer);
}

void F_BufferLoadExt(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer == nullptr) return;
    // The three numbers are the same parameters buffer_load_partial fills from the script: here
    // the first two keep the values buffer_load uses, and only the last, where buffer_load passes
    // 0, is the script's.
    buffer->Load(Arg_GetString(args, 1), 0, -1, Arg_GetInt32(args, 2));
}

void F_BufferLoadPartial(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer == nullptr) return;
    buffer->Load(Arg_GetString(args, 1), Arg_GetInt32(args, 2), Arg_GetInt32(args, 3), Arg_GetInt32(args, 4));
}

// ---- copies ----------------------------------------------------------------------------------------

void F_BufferCopy(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Both buffers are resolved, each with its own message, before anything is copied, so an
    // illegal destination leaves no partial result.
    IBuffer* source = BufferArg(args, 0, "Illegal Source Buffer Index %d");
    if (source == nullptr) return;
    IBuffer* dest = BufferArg(args, 3, "Illegal Destination Buffer Index %d");
    if (dest == nullptr) return;
    // The handles may differ in kind (a number and a reference) and still name one buffer, so the
    // pointers are compared, not the arguments.
    if (source == dest) {
        ReportRuntimeError("Source and Destination buffers can't be the same");
        return;
    }
    // Argument 3 was the destination, so the offset that goes with it is argument 4.
    source->CopyTo(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), dest, Arg_GetInt32(args, 4), true);
    result.InitReal(0.0);
}

// An offset counted back from the end of a buffer of size bytes (size > 0).
int64_t FromEnd(int64_t offset, int64_t size)
{
    // The remainder of a negative offset is negative or 0, so adding size makes it positive, and
    // the outer remainder turns size itself into 0. With size 100, -10 gives 90, -100 gives 0 and
    // -250 gives 50.
    return (size + offset % size) % size;
}

// Copies count blocks of size bytes, the start moving by its own stride in each buffer after every
// block. Strides may be negative or smaller than the block. The offsets, strides and counts are
// held in 64 bits because a product such as i * sourceStride can pass the 32-bit range.
void F_BufferCopyStride(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t sourceIndex = Arg_GetInt32(args, 0);
    int64_t sourceOffset = Arg_GetInt32(args, 1);
    const int64_t size = Arg_GetInt32(args, 2);
    const int64_t sourceStride = Arg_GetInt32(args, 3);
    const int64_t count = Arg_GetInt32(args, 4);
    const int32_t destIndex = Arg_GetInt32(args, 5);
    int64_t destOffset = Arg_GetInt32(args, 6);
    const int64_t destStride = Arg_GetInt32(args, 7);

    IBuffer* source = Buffer_GetByIndex(sourceIndex);
    if (source == nullptr) {
        ReportRuntimeError("Illegal Source Buffer Index %d", sourceIndex);
        return;
    }
    // An empty source has no bytes to copy, and counting back from its end
    // would divide by its size.
    if (source->m_Size == 0) {
        // This comes before the checks on size, count and destination, so with an empty source
        // even bad values there give 0 without a report.
        result.InitReal(0.0);
        return;
    }
    if (sourceOffset < 0) sourceOffset = FromEnd(sourceOffset, source->m_Size);
    if (size < 0) {
        ReportRuntimeError("Size cannot be a negative number");
        return;
    }
    if (count < 0) {
        ReportRuntimeError("Count cannot be a negative number");
        return;
    }
    IBuffer* dest = Buffer_GetByIndex(destIndex);
    if (dest == nullptr) {
        ReportRuntimeError("Illegal Destination Buffer Index %d", destIndex);
        return;
    }
    if (source == dest) {
        ReportRuntimeError("Source and Destination buffers can't be the same");
        return;
    }
    // Arguments are valid from here on; the early returns below all give 0, whether the copy was
    // complete, cut short or empty.
    result.InitReal(0.0);
    if (size == 0 || count == 0) return;
    if (destOffset < 0) {
        // An empty destination has no end to count back from, and FromEnd would divide by 0. This
        // holds for a grow buffer too: it is enlarged only when the offset is not negative.
        if (dest->m_Size == 0) return;
        destOffset = FromEnd(destOffset, dest->m_Size);
    }
    if (dest->m_Type == eBuffer_Grow) {
        // The furthest byte belongs to the first block or the last, depending on the sign of the
        // stride. Offset 4, stride 16, count 3 and size 8 need max(4, 36) + 8 = 44 bytes; offset
        // 40 with stride -16 needs max(40, 8) + 8 = 48.
        const int64_t need = std::max(destOffset, destOffset + (count - 1) * destStride) + size;
        // The need can exceed the int that Resize takes, so it is capped in 64 bits before the
        // cast.
        if (need > dest->m_Size) dest->Resize(static_cast<int>(std::min<int64_t>(need, BUFFER_MAX_SIZE)));
    }
    // Read after the resize, which changes the destination's size; an earlier copy would make the
    // loop stop or wrap at the old end.
    const int64_t sourceSize = source->m_Size;
    const int64_t destSize = dest->m_Size;
    // The wrap below takes a remainder by destSize. sourceSize was tested for 0 near the top.
    if (destSize == 0) return;
    // Goes byte by byte because a block may cross the end of either buffer at any point, and each
    // side wraps on its own.
    for (int64_t i = 0; i < count; ++i) {
        for (int64_t j = 0; j < size; ++j) {
            int64_t from = sourceOffset + i * sourceStride + j;
            int64_t to = destOffset + i * destStride + j;
            if (from < 0 || from >= sourceSize) {
                // A buffer that doesn't wrap ends the whole copy at its first byte out of range,
                // not just the current block. Bytes already written stay.
                if (!source->Wraps()) return;
                // The second addition handles negative positions: with 10 bytes, 12 becomes 2 and
                // -3 becomes 7.
                from = ((from % sourceSize) + sourceSize) % sourceSize;
            }
            if (to < 0 || to >= destSize) {
                if (!dest->Wraps()) return;
                to = ((to % destSize) + destSize) % destSize;
            }
            dest->m_pData[to] = source->m_pData[from];
            // Position to is counted from 0, so writing it means to + 1 bytes are in use.
            dest->NoteUsed(static_cast<uint64_t>(to) + 1);
        }
    }
}

// ---- queries ----------------------------------------------------------------------------------------

void F_BufferExists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Has its own conversion instead of QuietIndex because it also takes strings. Nothing here
    // reports; a value that names no index leaves -1 and the answer comes from the table lookup.
    const RValue& value = args[0];
    int32_t index = -1;
    switch (value.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        index = Real_ToInt32(value.val);
        break;
    case KIND_INT32:
        index = value.v32;
        break;
    case KIND_INT64:
    case KIND_REF:
        index = static_cast<int32_t>(value.v64);
        break;
    case KIND_STRING: {
        double number = 0;
        // Text that parses as a number, such as "3", is tested as that index; other text keeps -1.
        if (String_ParseReal(RValueString::Text(value.pStr), &number)) index = Real_ToInt32(number);
        break;
    }
    default:
        break;
    }
    result.InitBool(Buffer_GetByIndex(index) != nullptr);
}

void F_BufferGetType(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const IBuffer* buffer = Buffer_GetByIndex(QuietIndex(args[0]));
    // A missing buffer gives -1 without a report, so a script can use this query on a stale
    // handle.
    result.InitReal(buffer != nullptr ? static_cast<double>(buffer->m_Type) : -1.0);
}

void F_BufferGetAlignment(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const IBuffer* buffer = Buffer_GetByIndex(QuietIndex(args[0]));
    // Same silent -1 as in buffer_get_type; real alignments are at least 1 when made by
    // buffer_create, so the two can't be confused.
    result.InitReal(buffer != nullptr ? static_cast<double>(buffer->m_Alignment) : -1.0);
}

void F_BufferFill(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer == nullptr) return;
    // The script's order is not the order of Fill: argument 4 goes second and argument 2 third.
    // The value in argument 3 is passed unconverted.
    buffer->Fill(Arg_GetInt32(args, 1), Arg_GetInt32(args, 4), Arg_GetInt32(args, 2), &args[3], -1, true);
}

void F_BufferGetSize(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(-1.0);
    IBuffer* buffer = BufferArg(args, 0);
    // Only val is written, which works because the preset already made result a real.
    if (buffer != nullptr) result.val = buffer->m_Size;
}

void F_BufferTell(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    IBuffer* buffer = BufferArg(args, 0);
    // No preset here, unlike buffer_get_size: an illegal index leaves result as it was passed in.
    if (buffer != nullptr) result.InitReal(buffer->m_Position);
}

void F_BufferResize(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer == nullptr) return;
    // Sounds, play queues and asynchronous work read the block in place: a
    // new block would leave them reading freed memory.
    const int32_t users = buffer->m_RefCount.load();
    if (users > 0) {
        // The count was read once into users, so the number in the message is the one the test
        // saw.
        ReportRuntimeError("Cannot resize buffer, it's in use by %d others", users);
        return;
    }
    buffer->Resize(Arg_GetInt32(args, 1));
}

void F_BufferGetUsedSize(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(-1.0);
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer != nullptr) result.val = buffer->m_UsedSize;
}

void F_BufferSetUsedSize(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer == nullptr) return;
    const int32_t size = Arg_GetInt32(args, 1);
    // Must come before the cast below: -1 as an unsigned 32-bit size would be 4294967295.
    if (size < 0) {
        ReportRuntimeError("Illegal size passed to buffer_set_used_size %d", size);
        return;
    }
    buffer->NoteUsed(static_cast<uint32_t>(size));
}

void F_BufferSizeof(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Needs no buffer. It asks the same function that sets the number of bytes in
    // Buffer_EncodeValue and Buffer_DecodeValue, so the script sees the sizes that are really
    // stored.
    result.InitReal(Buffer_SizeOfType(Arg_GetInt32(args, 0)));
}

void F_BufferGetAddress(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer == nullptr) return;
    // Hands out the address of the live block, not a copy. Taking it does not raise m_RefCount, so
    // it neither blocks a resize or deletion nor outlives one.
    result.kind = KIND_PTR;
    result.ptr = buffer->m_pData;
}

// ---- digests and base64 ----------------------------------------------------------------------------

// The built-ins that hand a buffer's range (offset, size) to one operation.
using RangeOperation = void (IBuffer::*)(RValue* out, int offset, int size);

// Lets the digests and the base64 encoder share one argument check. The operation writes result
// itself; after an illegal index result is left alone.
void RunOnRange(RValue& result, const RValue* args, RangeOperation operation)
{
    IBuffer* buffer = BufferArg(args, 0);
    // The parentheses around the member access are required, since the call would otherwise bind
    // before ->*.
    if (buffer != nullptr) (buffer->*operation)(&result, Arg_GetInt32(args, 1), Arg_GetInt32(args, 2));
}

// This and the three built-ins after it differ only in the member they pass; another one fits in
// the same way if its member has the signature of RangeOperation.
void F_BufferMD5(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RunOnRange(result, args, &IBuffer::MD5);
}

void F_BufferSHA1(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RunOnRange(result, args, &IBuffer::SHA1);
}

void F_BufferCRC32(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RunOnRange(result, args, &IBuffer::CRC32);
}

void F_BufferBase64Encode(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RunOnRange(result, args, &IBuffer::Base64Encode);
}

void F_BufferBase64Decode(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    auto* buffer = new Buffer_Standard();
    // Text that can't be decoded gives the "no buffer" handle without a report or console line,
    // where buffer_load gives a real -1.
    if (!buffer->Base64Decode(Arg_GetString(args, 0), 0, -1)) {
        delete buffer;
        SetHandle(result, -1);
        return;
    }
    ResultNewBuffer(result, buffer);
}

void F_BufferBase64DecodeExt(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IBuffer* buffer = BufferArg(args, 0);
    // Decodes into an existing buffer: argument 2 takes the place of the 0 that
    // buffer_base64_decode passes. The outcome is not handed to the script.
    if (buffer != nullptr) buffer->Base64Decode(Arg_GetString(args, 1), Arg_GetInt32(args, 2), -1);
}

// ---- surfaces -------------------------------------------------------------------------------------------

// The buffer and the surface of a surface exchange; false after a report.
bool SurfaceArgs(const RValue* args, IBuffer** buffer, int32_t* surface)
{
    *buffer = BufferArg(args, 0);
    // BufferArg has already reported, so callers just return when this function gives false.
    if (*buffer == nullptr) return false;
    *surface = Arg_GetInt32(args, 1);
    // The surface is tested only after the buffer, so when both are wrong the buffer is the one
    // reported.
    if (!Surface_GetBufferAccess().exists(*surface)) {
        ReportRuntimeError("surface does not exist %d", *surface);
        return false;
    }
    return true;
}

void F_BufferGetSurface(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IBuffer* buffer = nullptr;
    int32_t surface = -1;
    if (!SurfaceArgs(args, &buffer, &surface)) return;
    // GetSurface takes no offset, so the script's offset is applied as a seek first. The buffer's
    // position is therefore moved by this call, and dropping the seek would make the transfer
    // ignore argument 2.
    buffer->Seek(0, Arg_GetInt32(args, 2));
    buffer->GetSurface(surface);
}

void F_BufferGetSurfaceDepth(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // False is preset so that a bad buffer or surface gives the same answer as a transfer that
    // failed.
    result.InitBool(false);
    IBuffer* buffer = nullptr;
    int32_t surface = -1;
    if (!SurfaceArgs(args, &buffer, &surface)) return;
    buffer->Seek(0, Arg_GetInt32(args, 2));
    result.InitBool(buffer->GetSurfaceDepth(surface));
}

void F_BufferSetSurface(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IBuffer* buffer = nullptr;
    int32_t surface = -1;
    // SetSurface takes the offset as a parameter, so no seek is made here, unlike in the getting
    // direction.
    if (SurfaceArgs(args, &buffer, &surface)) buffer->SetSurface(surface, Arg_GetInt32(args, 2));
}

void F_BufferSetSurfaceDepth(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitBool(false);
    IBuffer* buffer = nullptr;
    int32_t surface = -1;
    // The offset argument is read only after both checks pass; otherwise the preset false stands.
    if (SurfaceArgs(args, &buffer, &surface)) result.InitBool(buffer->SetSurfaceDepth(surface, Arg_GetInt32(args, 2)));
}

// ---- vertex buffers --------------------------------------------------------------------------------------

// The checks every vertex-buffer built-in starts with, messages prefixed by
// the built-in's name; false after a report.
bool VertexBufferArg(const RValue* args, const char* prefix, const char* missing, const char* frozen,
                     const char* empty, VertexBufferBytes* vb)
{
    const int32_t index = Arg_GetRefIndex(args, 0, kRefTypeVertexBuffer, 0, nullptr, true, false);
    // Fills vb as well as testing the index, so the checks below and the callers may use its
    // fields only after this succeeds.
    if (!VertexBuffer_GetBufferAccess().get(index, vb)) {
        ReportRuntimeError("%s%s", prefix, missing);
        return false;
    }
    if (vb->frozen) {
        ReportRuntimeError("%s%s", prefix, frozen);
        return false;
    }
    // A buffer that has no format yet gets the same message as one with no vertices. Past this
    // point vertexCount is at least 1, which the range check and the unranged creation rely on.
    if (vb->vertexCount <= 0 || vb->formatId == -1) {
        ReportRuntimeError("%s%s", prefix, empty);
        return false;
    }
    return true;
}

// The vertex range of a copy: a positive count, a first vertex inside the
// buffer, the count cut to the vertices there are, and a known format
// (the only test that can fail for all of a buffer's vertices); false after
// a report.
bool VertexRange(const char* prefix, const VertexBufferBytes& vb, int32_t first, int32_t* count, int32_t* vertexSize)
{
    // Runs before the cut to the available vertices, so a count of 0 or less is an error while one
    // that is too large is not.
    if (*count <= 0) {
        ReportRuntimeError("%sSpecified number of verts invalid.", prefix);
        return false;
    }
    // With first inside 0 to vertexCount - 1, the subtraction below gives at least 1 and can't
    // overflow, as first + *count could. For 100 vertices, first 90 and count 50 leave 10.
    if (first < 0 || first >= vb.vertexCount) {
        ReportRuntimeError("%sSpecified start vertex out of range.", prefix);
        return false;
    }
    *count = std::min(*count, vb.vertexCount - first);
    *vertexSize = VertexBuffer_GetBufferAccess().formatByteSize(vb.formatId);
    if (*vertexSize <= 0) {
        ReportRuntimeError("%svertex format is invalid.", prefix);
        return false;
    }
    return true;
}

// count x vertex size bytes of vertices from first, as a new buffer in result.
void CreateFromVertices(RValue& result, const VertexBufferBytes& vb, int32_t vertexSize, int32_t first, int32_t count,
                        int32_t type, int32_t alignment)
{
    // Multiplied in 64 bits: 100000000 vertices of 24 bytes are 2400000000, too many for an
    // int32_t. The limit is tested before the value is narrowed for Buffer_Create.
    const int64_t bytes = static_cast<int64_t>(count) * vertexSize;
    if (bytes > BUFFER_MAX_SIZE) {
        ReportRuntimeError("buffer_create_from_vertex_buffer: Error occurred created buffer");
        return;
    }
    const int32_t index = Buffer_Create(static_cast<int32_t>(bytes), type, alignment);
    // The caller has already stored the "no buffer" handle, so there is nothing to set.
    if (index < 0) return;
    SetHandle(result, index);
    IBuffer* buffer = Buffer_GetByIndex(index);
    if (buffer == nullptr) {
        ReportRuntimeError("buffer_create_from_vertex_buffer: Error occurred created buffer");
        return;
    }
    // The size of the whole vertex block, not of the chosen range: the copy is given the full
    // source and finds the range by its offset.
    const int64_t total = static_cast<int64_t>(vb.vertexCount) * vertexSize;
    // The new buffer was made exactly bytes long and is filled from offset 0, so it has no need to
    // grow or wrap and all three flags are off.
    IBuffer_CopyMemory(buffer, vb.data, static_cast<int>(std::min<int64_t>(total, BUFFER_MAX_SIZE)),
                       static_cast<int>(static_cast<int64_t>(first) * vertexSize), static_cast<int>(bytes), 0, false,
                       false, false);
}

// Both creating forms: all vertices, or (ranged) count vertices from first.
void CreateFromVertexBuffer(RValue& result, const RValue* args, const char* prefix, bool ranged)
{
    // Preset before the checks, so each report that returns leaves the "no buffer" handle.
    SetHandle(result, -1);
    VertexBufferBytes vb;
    if (!VertexBufferArg(args, prefix, "Specified vertex buffer doesn't exist.",
                         "Can't create buffer from frozen vertex buffer.",
                         "Can't create buffer from empty vertex buffer.", &vb)) {
        return;
    }
    const int32_t type = Arg_GetInt32(args, 1);
    const int32_t alignment = Arg_GetInt32(args, 2);
    // The unranged built-in is registered with 3 arguments, so args[3] and args[4] may be read
    // only when ranged is true.
    const int32_t first = ranged ? Arg_GetInt32(args, 3) : 0;
    int32_t count = ranged ? Arg_GetInt32(args, 4) : vb.vertexCount;
    // Tested before a buffer is made, so a bad alignment leaves nothing behind in the table.
    if (alignment < 1 || alignment > 1024) {
        ReportRuntimeError("%sIllegal alignment size", prefix);
        return;
    }
    int32_t vertexSize = 0;
    // Also runs for the unranged form: first 0 with the full count passes the range tests, but the
    // vertex size is still needed and the format may be unknown.
    if (!VertexRange(prefix, vb, first, &count, &vertexSize)) return;
    CreateFromVertices(result, vb, vertexSize, first, count, type, alignment);
}

void F_BufferCreateFromVertexBuffer(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CreateFromVertexBuffer(result, args, "buffer_create_from_vertex_buffer: ", false);
}

// The ranged form: a count reaching past the last vertex is cut, so the new buffer may be smaller
// than the script asked for.
void F_BufferCreateFromVertexBufferExt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CreateFromVertexBuffer(result, args, "buffer_create_from_vertex_buffer_ext: ", true);
}

void F_BufferCopyFromVertexBuffer(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    static const char kPrefix[] = "buffer_copy_from_vertex_buffer: ";
    VertexBufferBytes vb;
    if (!VertexBufferArg(args, kPrefix, "Illegal Vertex Buffer Index", "Can't copy from frozen vertex buffer.",
                         "Can't copy from empty vertex buffer.", &vb)) {
        return;
    }
    const int32_t first = Arg_GetInt32(args, 1);
    int32_t count = Arg_GetInt32(args, 2);
    int32_t vertexSize = 0;
    if (!VertexRange(kPrefix, vb, first, &count, &vertexSize)) return;
    // Resolved after the vertex checks, so their messages come first. The lookup is done by hand
    // instead of through BufferArg because this message carries the built-in's prefix.
    const int32_t destIndex = Arg_GetRefIndex(args, 3, REFTYPE_BUFFER, Buffer_GetCapacity(), nullptr, false, false);
    IBuffer* dest = Buffer_GetByIndex(destIndex);
    if (dest == nullptr) {
        ReportRuntimeError("%sIllegal Destination Buffer Index", kPrefix);
        return;
    }
    // Both sizes are computed in 64 bits and capped here, since the copy takes them as int.
    const int64_t total = std::min<int64_t>(static_cast<int64_t>(vb.vertexCount) * vertexSize, BUFFER_MAX_SIZE);
    const int64_t bytes = std::min<int64_t>(static_cast<int64_t>(count) * vertexSize, total);
    // Unlike the copy in CreateFromVertices, the destination already exists, so the flags follow
    // it: the first is on for a grow buffer and also for a buffer of any type whose size is 0, the
    // second for a wrap buffer.
    IBuffer_CopyMemory(dest, vb.data, static_cast<int>(total), static_cast<int>(static_cast<int64_t>(first) * vertexSize),
                       static_cast<int>(bytes), Arg_GetInt32(args, 4),
                       dest->m_Type == eBuffer_Grow || dest->m_Size == 0, dest->m_Type == eBuffer_Wrap, false);
}

// ---- compression --------------------------------------------------------------------------------------------

// A block made from a buffer, as a new buffer of the source's type and
// alignment; the "no buffer" handle when there is none.
void ResultFromBlock(RValue& result, const IBuffer& source, uint8_t* block, int length)
{
    // An operation that produced nothing may still return a block, which has to be freed here
    // because no buffer will own it.
    if (block == nullptr || length <= 0) {
        MemoryManager_Free(block);
        SetHandle(result, -1);
        return;
    }
    // The new buffer takes over the block itself for types other than fast, so it must not be
    // freed afterwards for those. Type and alignment are read from the source, which has to be
    // alive still.
    const int32_t index = Buffer_CreateFromMemory(block, length, true, static_cast<int32_t>(source.m_Type),
                                                  static_cast<int32_t>(source.m_Alignment));
    // A fast buffer copied the block into one of its own.
    if (source.m_Type == eBuffer_Fast) MemoryManager_Free(block);
    SetHandle(result, index);
}

void F_BufferCompress(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Preset so that an illegal index gives the "no buffer" handle, the same result as a failed
    // compression.
    SetHandle(result, -1);
    IBuffer* buffer = BufferArg(args, 0, "Error in buffer_compress(): Illegal Buffer Index");
    if (buffer == nullptr) return;
    // Starts at 0, so if Compress returns without setting it, ResultFromBlock treats the outcome
    // as no block.
    int length = 0;
    uint8_t* block = buffer->Compress(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), &length);
    ResultFromBlock(result, *buffer, block, length);
}

void F_BufferDecompress(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetHandle(result, -1);
    IBuffer* buffer = BufferArg(args, 0, "Error in buffer_decompress(): Illegal Buffer Index");
    if (buffer == nullptr) return;
    int length = 0;
    // Takes no range, unlike Compress; the script can't choose which part is read.
    uint8_t* block = buffer->Decompress(&length);
    ResultFromBlock(result, *buffer, block, length);
}

} // namespace

// Makes the built-ins callable by name. The number appears twice in each line and both must agree
// with the highest argument the function reads: F_BufferCopyStride reads args[7] and so needs 8.
// Arg_Exactly is given the count because the functions index args without looking at their own
// count parameter.
void Buffer_RegisterBuiltins()
{
    Function_Add("buffer_create", Arg_Exactly<F_BufferCreate, 3>, 3, true);
    Function_Add("buffer_delete", Arg_Exactly<F_BufferDelete, 1>, 1, true);
    Function_Add("buffer_write", Arg_Exactly<F_BufferWrite, 3>, 3, true);
    Function_Add("buffer_read", Arg_Exactly<F_BufferRead, 2>, 2, true);
    Function_Add("buffer_poke", Arg_Exactly<F_BufferPoke, 4>, 4, true);
    Function_Add("buffer_peek", Arg_Exactly<F_BufferPeek, 3>, 3, true);
    Function_Add("buffer_seek", Arg_Exactly<F_BufferSeek, 3>, 3, true);
    Function_Add("buffer_save", Arg_Exactly<F_BufferSave, 2>, 2, true);
    Function_Add("buffer_save_ext", Arg_Exactly<F_BufferSaveExt, 4>, 4, true);
    Function_Add("buffer_load", Arg_Exactly<F_BufferLoad, 1>, 1, true);
    Function_Add("buffer_load_ext", Arg_Exactly<F_BufferLoadExt, 3>, 3, true);
    Function_Add("buffer_load_partial", Arg_Exactly<F_BufferLoadPartial, 5>, 5, true);
    Function_Add("buffer_save_async", Arg_Exactly<F_BufferSaveAsync, 4>, 4, true);
    Function_Add("buffer_load_async", Arg_Exactly<F_BufferLoadAsync, 4>, 4, true);
    Function_Add("buffer_async_group_begin", Arg_Exactly<F_BufferAsyncGroupBegin, 1>, 1, true);
    Function_Add("buffer_async_group_end", Arg_Exactly<F_BufferAsyncGroupEnd, 0>, 0, true);
    Function_Add("buffer_async_group_option", Arg_Exactly<F_BufferAsyncGroupOption, 2>, 2, true);
    Function_Add("buffer_copy", Arg_Exactly<F_BufferCopy, 5>, 5, true);
    Function_Add("buffer_copy_stride", Arg_Exactly<F_BufferCopyStride, 8>, 8, true);
    Function_Add("buffer_exists", Arg_Exactly<F_BufferExists, 1>, 1, true);
    Function_Add("buffer_get_type", Arg_Exactly<F_BufferGetType, 1>, 1, true);
    Function_Add("buffer_get_alignment", Arg_Exactly<F_BufferGetAlignment, 1>, 1, true);
    Function_Add("buffer_fill", Arg_Exactly<F_BufferFill, 5>, 5, true);
    Function_Add("buffer_get_size", Arg_Exactly<F_BufferGetSize, 1>, 1, true);
    Function_Add("buffer_tell", Arg_Exactly<F_BufferTell, 1>, 1, true);
    Function_Add("buffer_resize", Arg_Exactly<F_BufferResize, 2>, 2, true);
    Function_Add("buffer_md5", Arg_Exactly<F_BufferMD5, 3>, 3, true);
    Function_Add("buffer_sha1", Arg_Exactly<F_BufferSHA1, 3>, 3, true);
    Function_Add("buffer_crc32", Arg_Exactly<F_BufferCRC32, 3>, 3, true);
    Function_Add("buffer_base64_encode", Arg_Exactly<F_BufferBase64Encode, 3>, 3, true);
    Function_Add("buffer_base64_decode", Arg_Exactly<F_BufferBase64Decode, 1>, 1, true);
    Function_Add("buffer_base64_decode_ext", Arg_Exactly<F_BufferBase64DecodeExt, 3>, 3, true);
    Function_Add("buffer_sizeof", Arg_Exactly<F_BufferSizeof, 1>, 1, true);
    Function_Add("buffer_get_address", Arg_Exactly<F_BufferGetAddress, 1>, 1, true);
    Function_Add("buffer_get_surface", Arg_Exactly<F_BufferGetSurface, 3>, 3, true);
    Function_Add("buffer_get_surface_depth", Arg_Exactly<F_BufferGetSurfaceDepth, 3>, 3, true);
    Function_Add("buffer_set_surface", Arg_Exactly<F_BufferSetSurface, 3>, 3, true);
    Function_Add("buffer_set_surface_depth", Arg_Exactly<F_BufferSetSurfaceDepth, 3>, 3, true);
    Function_Add("buffer_get_used_size", Arg_Exactly<F_BufferGetUsedSize, 1>, 1, true);
    Function_Add("buffer_set_used_size", Arg_Exactly<F_BufferSetUsedSize, 2>, 2, true);
    Function_Add("buffer_create_from_vertex_buffer", Arg_Exactly<F_BufferCreateFromVertexBuffer, 3>, 3, true);
    Function_Add("buffer_create_from_vertex_buffer_ext", Arg_Exactly<F_BufferCreateFromVertexBufferExt, 5>, 5, true);
    Function_Add("buffer_copy_from_vertex_buffer", Arg_Exactly<F_BufferCopyFromVertexBuffer, 5>, 5, true);
    Function_Add("buffer_compress", Arg_Exactly<F_BufferCompress, 3>, 3, true);
    Function_Add("buffer_decompress", Arg_Exactly<F_BufferDecompress, 1>, 1, true);
}

// A short cut for reading one byte without building a script value. False means only that the
// short cut doesn't apply: nothing has been reported and the position has not moved, so the caller
// can still take the ordinary read.
bool Buffer_HandleReadByte(const RValue& handle, int64_t* byte)
{
    // Only true buffer handles qualify; plain numbers naming a buffer are left to the built-in's
    // argument reader.
    if (handle.Kind() != KIND_REF || static_cast<int32_t>(static_cast<uint64_t>(handle.v64) >> 32) != REFTYPE_BUFFER) {
        return false;
    }
    IBuffer* buffer = Buffer_GetByIndex(handle.v32);
    // A fast buffer reads through its own rules.
    if (buffer == nullptr || buffer->m_Type == eBuffer_Fast || buffer->m_Alignment > 1 ||
        static_cast<uint64_t>(buffer->m_Position) + 1 >= buffer->m_Size) {
        return false;
    }
    *byte = buffer->m_pData[buffer->m_Position++];
    return true;
}

// The general form of the short cut, for any data type. On false the caller must disregard result,
// since a failed Read may have left its status code there, and call the built-in, which does the
// reporting.
bool Buffer_HandleRead(const RValue& handle, int32_t type, RValue* result)
{
    if (handle.Kind() != KIND_REF || static_cast<int32_t>(static_cast<uint64_t>(handle.v64) >> 32) != REFTYPE_BUFFER) {
        return false;
    }
    IBuffer* buffer = Buffer_GetByIndex(handle.v32);
    // No report for a missing buffer; the built-in called afterwards looks it up again and gives
    // the message.
    if (buffer == nullptr) return false;
    // A read that fails leaves the position where it was (after the
    // alignment, which the built-in's read makes again to the same place).
    return buffer->Read(type, result) == BUFFER_OK;
}
