#pragma once
// Texture atlases of skeleton sprites: pages (one image each) and the named
// regions packed into them. The text format is described in AtlasFormat.md.

#include <memory>
#include <string>
#include <vector>

struct spAtlas;

struct spAtlasPage {
    spAtlas* atlas = nullptr;
    std::string name;
    int index = 0;
    int width = 0;
    int height = 0;
    bool pma = false;                // colours are premultiplied by alpha
    void* rendererObject = nullptr;  // set by the texture hook
};

struct spAtlasRegion {
    std::string name;
    spAtlasPage* page = nullptr;
    int index = 0;
    int x = 0, y = 0;                // top-left of the packed rectangle in the page
    int width = 0, height = 0;       // unrotated size of the packed image
    int offsetX = 0, offsetY = 0;    // packed image's bottom-left within the original, y up
    int originalWidth = 0, originalHeight = 0;
    int degrees = 0;                 // 0, or 90 when stored turned clockwise
    float u = 0, v = 0, u2 = 0, v2 = 0;
};

struct spAtlas {
    std::vector<std::unique_ptr<spAtlasPage>> pages;
    std::vector<std::unique_ptr<spAtlasRegion>> regions;
    void* rendererObject = nullptr;  // the owner's record, passed on to the texture hook
};

// The embedding program supplies page textures: the create hook runs for every
// page while an atlas is read (path = directory + page name), the dispose hook
// for every page while it is disposed. Without hooks pages have no texture.
using spAtlasPageTextureHook = void (*)(spAtlasPage* page, const char* path);
using spAtlasPageDisposeHook = void (*)(spAtlasPage* page);
void spAtlas_setTextureHooks(spAtlasPageTextureHook create, spAtlasPageDisposeHook dispose);

// Reads an atlas text; null with spRuntime_getError() set when it is malformed.
spAtlas* spAtlas_create(const char* text, int length, const char* dir, void* rendererObject);
void spAtlas_dispose(spAtlas* atlas);
spAtlasRegion* spAtlas_findRegion(const spAtlas* atlas, const char* name);

// The reason the last atlas or skeleton read on this thread failed.
const char* spRuntime_getError();
void spRuntime_setError(const std::string& text);
