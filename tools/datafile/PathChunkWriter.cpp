/*
 * Writes a count, a table with one offset per path and then the path records, whose points follow
 * inline, so records differ in length.
 */
#include "tools/datafile/PathChunkWriter.h"

void PathChunk_Write(ChunkWriter& out, const std::vector<PathChunkPath>& paths, StringTable& strings)
{
    out.U32(static_cast<uint32_t>(paths.size()));
    std::vector<uint32_t> table;
    for (size_t i = 0; i < paths.size(); ++i) table.push_back(out.Reserve32());
    for (size_t i = 0; i < paths.size(); ++i) {
        const PathChunkPath& p = paths[i];
        // Aligning has to come before the patch, or the table entry would point at padding instead
        // of the record.
        out.Align(4);
        out.PatchOffset(table[i], out.Size());
        strings.Ref(out, p.name);
        out.I32(p.kind);
        out.U32(p.closed ? 1 : 0);
        out.U32(p.precision);
        out.U32(static_cast<uint32_t>(p.points.size()));
        for (const PathChunkPoint& point : p.points) {
            out.F32(point.x);
            out.F32(point.y);
            out.F32(point.speed);
        }
    }
}
