#pragma once
// The hand-written OpenGL peers of the drawing benchmarks: entry points
// fetched from the engine's own context, so a peer draws with the same driver,
// window and frame as the engine path it is measured against.

#include <GL/glcorearb.h>
#include <SDL.h>

template <typename Entry>
Entry RawGlEntry(const char* name)
{
    return reinterpret_cast<Entry>(SDL_GL_GetProcAddress(name));
}

// The calls the peers' frames make; Load once the engine's context is current.
struct RawGl {
    PFNGLUSEPROGRAMPROC useProgram = nullptr;
    PFNGLGETINTEGERVPROC getIntegerv = nullptr;
    PFNGLGENBUFFERSPROC genBuffers = nullptr;
    PFNGLBINDBUFFERPROC bindBuffer = nullptr;
    PFNGLBUFFERDATAPROC bufferData = nullptr;
    PFNGLGENVERTEXARRAYSPROC genVertexArrays = nullptr;
    PFNGLBINDVERTEXARRAYPROC bindVertexArray = nullptr;
    PFNGLENABLEVERTEXATTRIBARRAYPROC enableVertexAttribArray = nullptr;
    PFNGLVERTEXATTRIBPOINTERPROC vertexAttribPointer = nullptr;
    PFNGLVERTEXATTRIBDIVISORPROC vertexAttribDivisor = nullptr;
    PFNGLDRAWARRAYSPROC drawArrays = nullptr;
    PFNGLDRAWARRAYSINSTANCEDPROC drawArraysInstanced = nullptr;
    PFNGLACTIVETEXTUREPROC activeTexture = nullptr;
    PFNGLBINDTEXTUREPROC bindTexture = nullptr;
    PFNGLFINISHPROC finish = nullptr;

    void Load()
    {
        useProgram = RawGlEntry<PFNGLUSEPROGRAMPROC>("glUseProgram");
        getIntegerv = RawGlEntry<PFNGLGETINTEGERVPROC>("glGetIntegerv");
        genBuffers = RawGlEntry<PFNGLGENBUFFERSPROC>("glGenBuffers");
        bindBuffer = RawGlEntry<PFNGLBINDBUFFERPROC>("glBindBuffer");
        bufferData = RawGlEntry<PFNGLBUFFERDATAPROC>("glBufferData");
        genVertexArrays = RawGlEntry<PFNGLGENVERTEXARRAYSPROC>("glGenVertexArrays");
        bindVertexArray = RawGlEntry<PFNGLBINDVERTEXARRAYPROC>("glBindVertexArray");
        enableVertexAttribArray = RawGlEntry<PFNGLENABLEVERTEXATTRIBARRAYPROC>("glEnableVertexAttribArray");
        vertexAttribPointer = RawGlEntry<PFNGLVERTEXATTRIBPOINTERPROC>("glVertexAttribPointer");
        vertexAttribDivisor = RawGlEntry<PFNGLVERTEXATTRIBDIVISORPROC>("glVertexAttribDivisor");
        drawArrays = RawGlEntry<PFNGLDRAWARRAYSPROC>("glDrawArrays");
        drawArraysInstanced = RawGlEntry<PFNGLDRAWARRAYSINSTANCEDPROC>("glDrawArraysInstanced");
        activeTexture = RawGlEntry<PFNGLACTIVETEXTUREPROC>("glActiveTexture");
        bindTexture = RawGlEntry<PFNGLBINDTEXTUREPROC>("glBindTexture");
        finish = RawGlEntry<PFNGLFINISHPROC>("glFinish");
    }
};

// A linked program of the two sources. The peers' shaders are fixed texts
// that compile on any 3.3 driver, so failures are not looked for.
inline GLuint RawGlProgram(const char* vertexSource, const char* pixelSource)
{
    const auto createShader = RawGlEntry<PFNGLCREATESHADERPROC>("glCreateShader");
    const auto shaderSource = RawGlEntry<PFNGLSHADERSOURCEPROC>("glShaderSource");
    const auto compileShader = RawGlEntry<PFNGLCOMPILESHADERPROC>("glCompileShader");
    const auto createProgram = RawGlEntry<PFNGLCREATEPROGRAMPROC>("glCreateProgram");
    const auto attachShader = RawGlEntry<PFNGLATTACHSHADERPROC>("glAttachShader");
    const auto linkProgram = RawGlEntry<PFNGLLINKPROGRAMPROC>("glLinkProgram");
    const GLuint vertex = createShader(GL_VERTEX_SHADER);
    const GLuint pixel = createShader(GL_FRAGMENT_SHADER);
    shaderSource(vertex, 1, &vertexSource, nullptr);
    shaderSource(pixel, 1, &pixelSource, nullptr);
    compileShader(vertex);
    compileShader(pixel);
    const GLuint program = createProgram();
    attachShader(program, vertex);
    attachShader(program, pixel);
    linkProgram(program);
    return program;
}
