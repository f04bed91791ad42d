#pragma once
// The back ends of the built-ins that add sprites at run time: from image
// files of the save or bundle area, "data:" URIs or URLs, and by duplicating
// or assigning sprites. Main thread only; downloads complete on the main
// thread through the request list's walk.

#include <cstdint>

struct HTTP_REQ_CONTEXT;

// A new sprite ("__newsprite<n>") from the source; -1, with the table as it
// was, when it cannot be found or loaded. A URL gives the new slot at once,
// filled when the download completes.
int32_t Sprite_Add(const char* source, int32_t frameCount, bool precise, bool removeBackground, bool smooth,
                   int32_t originX, int32_t originY);
// Loads into an existing slot (an empty one gets a sprite first) with a
// precise mask; false also for a URL, whose result comes later.
bool Sprite_Replace(int32_t index, const char* source, int32_t frameCount, bool removeBackground, bool smooth,
                    int32_t originX, int32_t originY);
// The destination becomes a copy of the source.
bool Sprite_Assign(int32_t destination, int32_t source);
// A new sprite copying the source, with frames of its own; -1 for a sprite
// that does not exist.
int32_t Sprite_Duplicate(int32_t index);

// Makes the sprite at index (when it names one) a 64 x 64 filled circle in
// the current draw colour, drawn on a surface of its own; the index, or -1
// when the surface cannot be drawn to.
int32_t Sprite_MakePlaceholder(int32_t index);

// A new sprite loaded in the background: the slot at once, its frames once
// the texture load manager finishes the request, reported by the "Image
// Loaded" event. A source that cannot be found (status -3) or loaded (-4)
// is reported at once and gives -1.
int32_t Sprite_AddExt(const char* source, int32_t frameCount, int32_t originX, int32_t originY, bool prefetch);

// Completion of a sprite_add or sprite_replace download: the "Image
// Loaded" event's map, and the sprite decoded from the body.
int Sprite_OnAddDownloaded(HTTP_REQ_CONTEXT* request, void* user, int* asyncMap);
// Completion of a sprite_add_ext download: the request gets the bytes and
// is decoded (no event here; the load manager reports).
int Sprite_OnAddExtDownloaded(HTTP_REQ_CONTEXT* request, void* user, int* asyncMap);
