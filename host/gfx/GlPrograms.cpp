// Shader programs with the clip-space wrapper, vertex layouts and the one
// table of attribute locations that programs and layouts share.

#include <cstring>

#include "host/gfx/GlDevice.h"

namespace {

// Without its "#version" line: the device puts its own first.
std::string WithoutVersion(const char* source, int* removedLines)
{
    // A null source counts as an empty one, since std::string cannot be built from a null pointer.
    std::string text = source != nullptr ? source : "";
    *removedLines = 0;
    size_t start = text.find_first_not_of(" \t\r\n");
    // Only white space may come before the directive for it to be found here; otherwise the text
    // goes back whole with a count of 0.
    if (start == std::string::npos || text.compare(start, 8, "#version") != 0) return text;
    for (size_t i = 0; i < start; ++i) {
        if (text[i] == '\n') ++*removedLines;
    }
    const size_t end = text.find('\n', start);
    ++*removedLines;
    return end == std::string::npos ? std::string() : text.substr(end + 1);
}

std::string Header(int removedLines)
{
    return "#version 330 core\n#line " + std::to_string(removedLines + 1) + "\n";
}

// The renderer's clip space has depth 0..1 and draws the first row of a
// texture at the top; GL's has depth -1..1 and puts row 0 at the bottom of
// a texture. The wrapper converts after the shader's own main: it maps the
// depth and turns y over when drawing into a texture (lh_YSign -1; +1 on
// the window, whose rows GL already orders top-down on screen).
std::string WrapVertexShader(const char* source)
{
    int removed = 0;
    const std::string body = WithoutVersion(source, &removed);
    // The define comes after the header because #version must be first, and shares no line with
    // the body, so line numbers hold. It renames the shader's main; the undef lets the wrapper
    // declare the real one. In the depth line, z = 1 with w = 2 (depth 0.5) becomes 0, the middle
    // of GL's range.
    return Header(removed) + "#define main lh_user_main\n" + body +
           "\n#undef main\n"
           "uniform float lh_YSign;\n"
           "void main()\n"
           "{\n"
           "    lh_user_main();\n"
           "    gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;\n"
           "    gl_Position.y *= lh_YSign;\n"
           "}\n";
}

std::string PixelShader(const char* source)
{
    int removed = 0;
    const std::string body = WithoutVersion(source, &removed);
    return Header(removed) + body;
}

} // namespace

// Returns 0 on failure, with the shader object already deleted and the driver's message in log
// unless log is null. On success the caller has to delete the shader.
GLuint GlDevice::CompileShader(GLenum kind, const std::string& source, std::string* log)
{
    const GLuint shader = gl_.glCreateShader(kind);
    const char* text = source.c_str();
    gl_.glShaderSource(shader, 1, &text, nullptr);
    gl_.glCompileShader(shader);
    GLint ok = GL_FALSE;
    gl_.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    if (log != nullptr) {
        GLint length = 0;
        gl_.glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // GL's length counts the terminating zero; going through c_str() below drops it from the
        // message.
        std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
        if (length > 0) gl_.glGetShaderInfoLog(shader, length, nullptr, text.data());
        *log = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "pixel shader: ") + std::string(text.c_str());
    }
    gl_.glDeleteShader(shader);
    return 0;
}

HostGfxProgram* GlDevice::CreateProgram(const HostGfxProgramDesc& desc, std::string* log)
{
    // Held draws go out first, because the context's program is changed further down.
    SubmitDraws();
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, WrapVertexShader(desc.vertexSource), log);
    if (vertex == 0) return nullptr;
    const GLuint pixel = CompileShader(GL_FRAGMENT_SHADER, PixelShader(desc.pixelSource), log);
    if (pixel == 0) {
        gl_.glDeleteShader(vertex);
        return nullptr;
    }
    const GLuint id = gl_.glCreateProgram();
    gl_.glAttachShader(id, vertex);
    gl_.glAttachShader(id, pixel);
    // Locations must be bound before the link, which is when GL applies them. They have to agree
    // with the ones CreateLayout gets from HostGfx_AttributeLocation.
    for (int32_t i = 0; i < desc.attributeCount; ++i) {
        gl_.glBindAttribLocation(id, static_cast<GLuint>(desc.attributes[i].value), desc.attributes[i].name);
    }
    gl_.glLinkProgram(id);
    // Shaders still attached are only marked here; GL frees them when the program is deleted.
    gl_.glDeleteShader(vertex);
    gl_.glDeleteShader(pixel);
    GLint ok = GL_FALSE;
    gl_.glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (log != nullptr) {
            GLint length = 0;
            gl_.glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
            std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
            if (length > 0) gl_.glGetProgramInfoLog(id, length, nullptr, text.data());
            *log = "link: " + std::string(text.c_str());
        }
        gl_.glDeleteProgram(id);
        return nullptr;
    }
    for (int32_t i = 0; i < desc.blockCount; ++i) {
        const GLuint block = gl_.glGetUniformBlockIndex(id, desc.blocks[i].name);
        // A block the shaders do not use has no index after linking and is passed over, not
        // treated as an error.
        if (block != GL_INVALID_INDEX) gl_.glUniformBlockBinding(id, block, static_cast<GLuint>(desc.blocks[i].value));
    }
    // glUniform1i writes to the program in use, so the new one is used briefly to give its
    // samplers their texture stages.
    gl_.glUseProgram(id);
    for (int32_t i = 0; i < desc.samplerCount; ++i) {
        const GLint location = gl_.glGetUniformLocation(id, desc.samplers[i].name);
        if (location >= 0) gl_.glUniform1i(location, desc.samplers[i].value);
    }
    // Puts back what usedProgram_ says is in use, so that record stays true of the context.
    gl_.glUseProgram(usedProgram_);

    auto* program = new HostGfxProgram();
    program->id = id;
    // The location is -1 if the linker dropped the uniform. ySign stays 0, the value GL gives a
    // newly linked uniform.
    program->ySignLocation = gl_.glGetUniformLocation(id, "lh_YSign");
    programs_.insert(program);
    return program;
}

void GlDevice::DestroyProgram(HostGfxProgram* program)
{
    SubmitDraws();
    // The set is searched by address before anything is read through the pointer, so a program
    // already destroyed is ignored.
    if (program == nullptr || programs_.erase(program) == 0) return;
    if (program_ == program) program_ = nullptr;
    // GL may give a deleted id to a later program; left as it was, usedProgram_ could then match a
    // program the context is not using.
    if (usedProgram_ == program->id) {
        gl_.glUseProgram(0);
        usedProgram_ = 0;
    }
    gl_.glDeleteProgram(program->id);
    delete program;
}

void GlDevice::UseProgram(HostGfxProgram* program)
{
    // Setting the same program again leaves held draws together.
    if (program == program_) return;
    SubmitDraws();
    program_ = program;
}

HostGfxLayout* GlDevice::CreateLayout(const HostGfxElement* elements, int32_t count)
{
    SubmitDraws();
    if (elements == nullptr || count <= 0) {
        NoteError(HostGfx_InvalidArg, "empty vertex layout");
        return nullptr;
    }
    auto* layout = new HostGfxLayout();
    for (int32_t i = 0; i < count; ++i) {
        const HostGfxElement& e = elements[i];
        const int32_t location = HostGfx_AttributeLocation(e.semantic, e.semanticIndex);
        if (location < 0) {
            // One unknown semantic refuses the whole layout. The vertex array is made only after
            // this loop, so there is no GL object to delete here.
            NoteError(HostGfx_InvalidArg, "vertex semantic without an attribute location");
            delete layout;
            return nullptr;
        }
        HostGfxLayout::Attribute a;
        a.location = static_cast<GLuint>(location);
        a.offset = e.offset;
        switch (e.format) {
        case HostGfxElementFormat::Float1: a.components = 1; a.type = GL_FLOAT; break;
        case HostGfxElementFormat::Float2: a.components = 2; a.type = GL_FLOAT; break;
        case HostGfxElementFormat::Float3: a.components = 3; a.type = GL_FLOAT; break;
        case HostGfxElementFormat::Float4: a.components = 4; a.type = GL_FLOAT; break;
        // Normalised bytes reach the shader as 0..1: 255 reads as 1.0 and 51 as 0.2.
        case HostGfxElementFormat::UByte4Norm:
            a.components = 4;
            a.type = GL_UNSIGNED_BYTE;
            a.normalised = GL_TRUE;
            break;
        // Marked as integer instead, for bytes meant as whole numbers, where 7 stays 7.
        case HostGfxElementFormat::UByte4:
            a.components = 4;
            a.type = GL_UNSIGNED_BYTE;
            a.integer = true;
            break;
        }
        layout->attributes.push_back(a);
    }
    gl_.glGenVertexArrays(1, &layout->vao);
    gl_.glBindVertexArray(layout->vao);
    // Enabled arrays are stored in the vertex array object, so once is enough. The pointers are
    // not set yet, as no buffer or stride is known; boundBuffer stays 0 to record that.
    for (const HostGfxLayout::Attribute& a : layout->attributes) gl_.glEnableVertexAttribArray(a.location);
    gl_.glBindVertexArray(0);
    layouts_.insert(layout);
    return layout;
}

void GlDevice::DestroyLayout(HostGfxLayout* layout)
{
    SubmitDraws();
    if (layout == nullptr || layouts_.erase(layout) == 0) return;
    // Cleared so that the device does not keep a pointer to the layout freed below.
    if (layout_ == layout) layout_ = nullptr;
    gl_.glBindVertexArray(0);
    gl_.glDeleteVertexArrays(1, &layout->vao);
    delete layout;
}
