#pragma once
// Reads skeleton data from the JSON text described in SkeletonJsonFormat.md.

#include <string>

struct spAtlas;
struct spAttachmentLoader;
struct spSkeletonData;

struct spSkeletonJson {
    spAttachmentLoader* attachmentLoader = nullptr;
    bool ownsLoader = false;
    float scale = 1;
    std::string error;  // why the last read failed
};

spSkeletonJson* spSkeletonJson_create(spAtlas* atlas);
spSkeletonJson* spSkeletonJson_createWithLoader(spAttachmentLoader* loader);
void spSkeletonJson_dispose(spSkeletonJson* json);
// Null with json->error (and spRuntime_getError()) set on malformed text.
spSkeletonData* spSkeletonJson_readSkeletonData(spSkeletonJson* json, const char* text);
spSkeletonData* spSkeletonJson_readSkeletonDataLength(spSkeletonJson* json, const char* text, int length);
