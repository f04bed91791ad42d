#pragma once
// Names of objects and timelines for error texts, debugging output and the
// asset lookups. An index that names nothing reads "<undefined>".

#include <cstdint>

// The object's name, "<undefined>" when no object has that index.
const char* Object_GetName(int32_t objectIndex);
// The timeline's name, "<undefined>" for a bad or deleted index.
const char* TimeLine_GetName(int32_t timelineIndex);

// Put the object and timeline tables into the asset registry (their
// loaders call these). The internal object is no asset.
void Object_RegisterAssetTable();
void TimeLine_RegisterAssetTable();
