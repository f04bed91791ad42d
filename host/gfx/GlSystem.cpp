// The OpenGL system: makes contexts on the game's window or on a hidden
// offscreen surface.

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>

#include "host/gfx/GfxSystem.h"
#include "host/gfx/GlDevice.h"

namespace {

// Once loaded, the GL driver libraries stay for the life of the process: a
// device rebuilt after a loss (or a game restarted) finds its driver ready,
// and the driver's own data stays reachable instead of dangling from code
// unloaded under it.
int PinDriver(struct dl_phdr_info* info, size_t, void*)
{
    const char* name = info->dlpi_name;
    if (name == nullptr || name[0] == '\0') return 0;
    if (std::strstr(name, "/dri/") != nullptr || std::strstr(name, "mesa") != nullptr ||
        std::strstr(name, "gallium") != nullptr || std::strstr(name, "libEGL") != nullptr ||
        std::strstr(name, "libGL") != nullptr || std::strstr(name, "libglapi") != nullptr) {
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

// A software GL driver (Mesa's llvmpipe) allocates megabytes of binning data
// for every frame and frees them when the frame is done. With the C
// library's default thresholds that memory goes back to the kernel at the
// end of each frame (the heap top is trimmed, large blocks are unmapped) and
// every page faults in again on the next, which costs more than drawing the
// triangles. The process keeps freed heap memory for reuse instead: a frame's
// working set stays mapped from one frame to the next.
void KeepFreedHeap()
{
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    (void)kept;
}

class GlSystem final : public HostGfxSystem {
public:
    GlSystem() { KeepFreedHeap(); }
    ~GlSystem() override
    {
        if (device_ != nullptr) DestroyDevice(device_);
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    HostGfxDevice* CreateDevice(void* nativeWindow, int32_t width, int32_t height, std::string* error) override
    {
        if (device_ != nullptr) {
            if (error != nullptr) *error = "a device already exists";
            return nullptr;
        }
        auto* window = static_cast<SDL_Window*>(nativeWindow);
        const bool owned = window == nullptr;
        if (owned) {
            if (!StartOffscreenVideo(error)) return nullptr;
            window = SDL_CreateWindow("", 0, 0, std::max(width, 1), std::max(height, 1),
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (window == nullptr) {
                if (error != nullptr) *error = SDL_GetError();
                return nullptr;
            }
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            if (error != nullptr) *error = SDL_GetError();
            if (owned) SDL_DestroyWindow(window);
            return nullptr;
        }
        GlFunctions gl;
        const char* missing = nullptr;
        if (SDL_GL_MakeCurrent(window, context) != 0 || !gl.Load(&missing)) {
            if (error != nullptr) {
                *error = missing != nullptr ? std::string("OpenGL entry point missing: ") + missing : SDL_GetError();
            }
            SDL_GL_DeleteContext(context);
            if (owned) SDL_DestroyWindow(window);
            return nullptr;
        }
        dl_iterate_phdr(&PinDriver, nullptr);
        device_ = new GlDevice(window, context, owned, gl);
        return device_;
    }

    void DestroyDevice(HostGfxDevice* device) override
    {
        if (device == nullptr || device != device_) return;
        delete device_;
        device_ = nullptr;
    }

private:
    // Headless runs have no video system of their own; the offscreen driver
    // makes GL surfaces without a display.
    bool StartOffscreenVideo(std::string* error)
    {
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (result != 0) {
            if (error != nullptr) *error = SDL_GetError();
            return false;
        }
        videoStarted_ = true;
        return true;
    }

    GlDevice* device_ = nullptr;
    bool videoStarted_ = false;
};

} // namespace

std::unique_ptr<HostGfxSystem> HostGfx_CreateSystem() { return std::make_unique<GlSystem>(); }
