/*
 * Turns two lists of GL names into a table of typed function pointers. Each list takes a macro X
 * and applies it to its entries, so the same text declares the members here and makes the lookups
 * in Load, and a pointer cannot be declared without also being looked up. Load has to run while
 * the context is current and before a call goes through the table, since the members start null.
 * After that GL is called through the members, as in gl_.glFlush() in the device. A new entry
 * point needs one new line in the list that fits it.
 */
#pragma once
// The OpenGL entry points the device uses, found once per context through
// SDL_GL_GetProcAddress, so nothing links the GL library itself.

#include <GL/glcorearb.h>

// X(type, name): every entry point the device needs; a context missing one
// of these is refused. GL_OPTIONAL lists the ones it can do without.
#define GL_REQUIRED(X)                                                                                   \
    X(PFNGLGETERRORPROC, glGetError)                                                                     \
    X(PFNGLGETSTRINGPROC, glGetString)                                                                   \
    X(PFNGLGETSTRINGIPROC, glGetStringi)                                                                 \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                                               \
    X(PFNGLENABLEPROC, glEnable)                                                                         \
    X(PFNGLDISABLEPROC, glDisable)                                                                       \
    X(PFNGLVIEWPORTPROC, glViewport)                                                                     \
    X(PFNGLDEPTHRANGEPROC, glDepthRange)                                                                 \
    X(PFNGLSCISSORPROC, glScissor)                                                                       \
    X(PFNGLCLEARBUFFERFVPROC, glClearBufferfv)                                                           \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                                                 \
    X(PFNGLCLEARPROC, glClear)                                                                           \
    X(PFNGLCLEARBUFFERFIPROC, glClearBufferfi)                                                           \
    X(PFNGLCOLORMASKPROC, glColorMask)                                                                   \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                                                   \
    X(PFNGLSTENCILMASKPROC, glStencilMask)                                                               \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                                                   \
    X(PFNGLBLENDEQUATIONSEPARATEPROC, glBlendEquationSeparate)                                           \
    X(PFNGLBLENDCOLORPROC, glBlendColor)                                                                 \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                                                   \
    X(PFNGLSTENCILFUNCPROC, glStencilFunc)                                                               \
    X(PFNGLSTENCILOPPROC, glStencilOp)                                                                   \
    X(PFNGLCULLFACEPROC, glCullFace)                                                                     \
    X(PFNGLFRONTFACEPROC, glFrontFace)                                                                   \
    X(PFNGLPOLYGONMODEPROC, glPolygonMode)                                                               \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                                 \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                                           \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                                 \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                                                 \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                                           \
    X(PFNGLMAPBUFFERRANGEPROC, glMapBufferRange)                                                         \
    X(PFNGLUNMAPBUFFERPROC, glUnmapBuffer)                                                               \
    X(PFNGLFLUSHMAPPEDBUFFERRANGEPROC, glFlushMappedBufferRange)                                         \
    X(PFNGLBINDBUFFERBASEPROC, glBindBufferBase)                                                         \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                                               \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                                         \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                                               \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                                           \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                                                 \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                                                           \
    X(PFNGLCOMPRESSEDTEXIMAGE2DPROC, glCompressedTexImage2D)                                             \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE2DPROC, glCompressedTexSubImage2D)                                       \
    X(PFNGLGETTEXIMAGEPROC, glGetTexImage)                                                               \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                                                     \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                                               \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                                                     \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, glRenderbufferStorageMultisample)                         \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)                                       \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                                                       \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                                           \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                                               \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                                                       \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                                                 \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                                                       \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                                             \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                                         \
    X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)                                                               \
    X(PFNGLREADBUFFERPROC, glReadBuffer)                                                                 \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                                                 \
    X(PFNGLGENSAMPLERSPROC, glGenSamplers)                                                               \
    X(PFNGLDELETESAMPLERSPROC, glDeleteSamplers)                                                         \
    X(PFNGLBINDSAMPLERPROC, glBindSampler)                                                               \
    X(PFNGLSAMPLERPARAMETERIPROC, glSamplerParameteri)                                                   \
    X(PFNGLSAMPLERPARAMETERFPROC, glSamplerParameterf)                                                   \
    X(PFNGLSAMPLERPARAMETERFVPROC, glSamplerParameterfv)                                                 \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                                             \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                                             \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                                           \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                               \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                                     \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                                             \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                                           \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                                             \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                                                 \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                               \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                                             \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                                   \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                                           \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                                 \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                                 \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                                                   \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                                                   \
    X(PFNGLGETUNIFORMBLOCKINDEXPROC, glGetUniformBlockIndex)                                             \
    X(PFNGLUNIFORMBLOCKBINDINGPROC, glUniformBlockBinding)                                               \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                                       \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                                                 \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                                       \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                               \
    X(PFNGLVERTEXATTRIBIPOINTERPROC, glVertexAttribIPointer)                                             \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                                                 \
    X(PFNGLMULTIDRAWARRAYSPROC, glMultiDrawArrays)                                                       \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                                             \
    X(PFNGLFLUSHPROC, glFlush)                                                                           \
    X(PFNGLFINISHPROC, glFinish)

// A name in this list may be null after Load has returned true, so code has to test the pointer
// before calling through it and have another way, or do without, when it is null. The three came
// into core GL later than 3.3, the version the device's shaders are written for, so a driver that
// can run those shaders may still lack them. Moving a name from here to GL_REQUIRED makes Load
// refuse such contexts; moving one the other way takes away the promise that the calls to it need
// no test.
#define GL_OPTIONAL(X)                                                                                   \
    X(PFNGLGETINTERNALFORMATIVPROC, glGetInternalformativ)                                               \
    X(PFNGLGETGRAPHICSRESETSTATUSPROC, glGetGraphicsResetStatus)                                         \
    X(PFNGLCLEARTEXIMAGEPROC, glClearTexImage)

// Holds plain pointers and owns nothing, so it can be copied freely: GlDevice takes one by const
// reference and keeps its own copy in gl_, and later changes to the source table do not reach that
// copy. Load therefore has to succeed before the table is handed over. The addresses belong to the
// context that was current when they were looked up. On Windows another context may have different
// ones, so a table loaded for one context should not be carried over to another; run Load again
// there.
struct GlFunctions {
// Makes one list entry into one member: X(PFNGLFLUSHPROC, glFlush) becomes "PFNGLFLUSHPROC glFlush
// = nullptr;". The semicolon is part of the macro because the list entries have no separator
// between them. The null default lets a pointer that was not looked up be told from one that was
// found. The macro is undefined again after both lists, so its name does not reach the files that
// include this header.
#define LH_GL_MEMBER(type, name) type name = nullptr;
    // Members come in list order, which is also the order Load looks them up in. When it fails,
    // the table is filled only in part: were glGetStringi the first one missing, glGetError and
    // glGetString would be set, glGetStringi would be null, and the entries after it, the optional
    // ones included, would not have been touched. Such a table is not fit for use. When it
    // succeeds, each required member is non-null, which is why the device calls them without a
    // test.
    GL_REQUIRED(LH_GL_MEMBER)
    GL_OPTIONAL(LH_GL_MEMBER)
#undef LH_GL_MEMBER

    // Finds every entry point of the current context; false with the name
    // of the first missing required one in *missing.
    bool Load(const char** missing);
};
