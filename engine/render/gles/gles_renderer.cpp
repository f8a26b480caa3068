// The OpenGL ES 2.0 renderer. One small program draws everything: positions in
// design units are mapped to clip space by one uniform, the texel is multiplied
// by the vertex colour. Untextured triangles sample a 1 x 1 white texture, so
// there is a single path. Every draw streams its vertices through one buffer.
//
// A texture's renderer copy is a GL texture name tagged with the context
// generation it was made in: after the host recreated its context, the old
// names mean nothing (and may even name the new context's objects), so they
// are forgotten, never deleted.
#include "engine/render/gles/gles_renderer.h"

#include <GLES2/gl2.h>

#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace wf {

namespace {

unsigned& contextGeneration() {
    static unsigned generation = 1;
    return generation;
}

struct GlTextureCopy {
    GLuint name = 0;
    unsigned generation = 0;
};

void destroyGlTexture(void* handle) {
    auto* copy = static_cast<GlTextureCopy*>(handle);
    if (copy->generation == contextGeneration()) glDeleteTextures(1, &copy->name);
    delete copy;
}

constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 texCoord;
attribute vec4 color;
uniform vec4 designToClip;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_Position = vec4(position * designToClip.xy + designToClip.zw, 0.0, 1.0);
    vTexCoord = texCoord;
    vColor = color;
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(picture, vTexCoord) * vColor;
}
)";

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char text[512] = {};
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    log("Renderer: a shader does not compile: %s", text);
    glDeleteShader(shader);
    return 0;
}

GLenum glFactor(BlendFactor factor) {
    switch (factor) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

constexpr int kFloatsPerVertex = 8;

} // namespace

std::unique_ptr<GlesRenderer> GlesRenderer::createInCurrentContext(int width, int height) {
    std::unique_ptr<GlesRenderer> renderer(new GlesRenderer());
    renderer->setOutputSize(width, height);
    if (!renderer->makeContextObjects()) return nullptr;
    return renderer;
}

bool GlesRenderer::contextIsCurrent() { return glGetString(GL_VERSION) != nullptr; }

GlesRenderer::~GlesRenderer() {
    // Renderer copies die with the renderer: drop them while the context is current.
    TextureCache::invalidateRendererCopies();
    if (program_) glDeleteProgram(program_);
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

bool GlesRenderer::makeContextObjects() {
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        log("Renderer: the drawing program does not link");
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    positionAttribute_ = glGetAttribLocation(program_, "position");
    texCoordAttribute_ = glGetAttribLocation(program_, "texCoord");
    colorAttribute_ = glGetAttribLocation(program_, "color");
    designToClipUniform_ = glGetUniformLocation(program_, "designToClip");
    samplerUniform_ = glGetUniformLocation(program_, "picture");

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    return true;
}

void GlesRenderer::graphicsContextRecreated() {
    ++contextGeneration();
    // The names belonged to the lost context: forget them, delete nothing.
    program_ = whiteTexture_ = vertexBuffer_ = indexBuffer_ = 0;
    if (!makeContextObjects()) log("Renderer: the new graphics context cannot draw");
}

void GlesRenderer::setOutputSize(int width, int height) {
    outputWidth_ = width > 0 ? width : 1;
    outputHeight_ = height > 0 ? height : 1;
    if (wholeOutput_) pictureArea_ = PixelRect{0, 0, outputWidth_, outputHeight_};
}

void GlesRenderer::setPictureArea(const PixelRect& area) {
    wholeOutput_ = false;
    pictureArea_ = area;
}

void GlesRenderer::setDesignSize(float width, float height) {
    if (width > 0 && height > 0) {
        designWidth_ = width;
        designHeight_ = height;
    }
}

void GlesRenderer::beginFrame() {
    // The host may have left any state behind: set every piece the drawing relies on.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT); // the whole framebuffer: the bars too
    // The picture area in the framebuffer's own terms (origin bottom-left), and
    // nothing drawn past it into the bars.
    const int bottom = outputHeight_ - pictureArea_.y - pictureArea_.height;
    glViewport(pictureArea_.x, bottom, pictureArea_.width, pictureArea_.height);
    glScissor(pictureArea_.x, bottom, pictureArea_.width, pictureArea_.height);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(samplerUniform_, 0);
    // Design (0..W, 0..H, y up) to clip space (-1..1, y up): the framebuffer's origin is bottom-left.
    glUniform4f(designToClipUniform_, 2.0f / designWidth_, 2.0f / designHeight_, -1.0f, -1.0f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

void GlesRenderer::endFrame() {
    glDisable(GL_SCISSOR_TEST); // the host's own drawing, if any, sees the whole framebuffer
    glFlush();
}

Image GlesRenderer::readPixels() {
    Image image;
    image.width = outputWidth_;
    image.height = outputHeight_;
    image.pixels.resize(size_t(image.width) * image.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        log("Renderer: cannot read the frame back");
        return {};
    }
    // GL's rows start at the bottom; an Image's at the top.
    const size_t row = size_t(image.width) * 4;
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < image.height / 2; ++y) {
        uint8_t* top = image.pixels.data() + size_t(y) * row;
        uint8_t* bottom = image.pixels.data() + size_t(image.height - 1 - y) * row;
        std::copy(top, top + row, swap.data());
        std::copy(bottom, bottom + row, top);
        std::copy(swap.data(), swap.data() + row, bottom);
    }
    return image;
}

unsigned GlesRenderer::prepareTexture(Texture* texture) {
    if (!texture) return whiteTexture_;
    auto* copy = static_cast<GlTextureCopy*>(texture->getRendererHandle());
    if (copy && !texture->isDirty()) {
        glBindTexture(GL_TEXTURE_2D, copy->name);
        return copy->name;
    }
    // Only here are the pixels needed: waited for, or read again for a new context.
    const Image& image = texture->getImage();
    if (image.empty()) return 0;
    if (!copy) {
        copy = new GlTextureCopy{0, contextGeneration()};
        glGenTextures(1, &copy->name);
        glBindTexture(GL_TEXTURE_2D, copy->name);
        // Pictures are any size: no mipmaps, clamped edges (what GLES 2 allows for them).
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
        texture->setRendererHandle(copy, destroyGlTexture);
        texture->clearDirty();
        if (glGetError() != GL_NO_ERROR) log("Renderer: cannot upload %s", texture->getName().c_str());
        texture->releasePixelsAfterUpload();
        return copy->name;
    }
    glBindTexture(GL_TEXTURE_2D, copy->name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    texture->clearDirty();
    texture->releasePixelsAfterUpload();
    return copy->name;
}

void GlesRenderer::applyBlend(const BlendFunc& blend) {
    // Colour as the blend function says; alpha as SDL's renderer keeps it, so
    // that both backends leave the same pixels.
    if (blend == BlendFunc::additive()) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        return;
    }
    glBlendFuncSeparate(glFactor(blend.src), glFactor(blend.dst), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlesRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                                 int indexCount, const BlendFunc& blend) {
    if (!vertices || vertexCount <= 0 || !program_) return;
    if (texture && (texture->getWidth() <= 0 || texture->getHeight() <= 0)) return; // an empty sprite shows nothing
    GLuint name = prepareTexture(texture);
    if (!name) return;
    glBindTexture(GL_TEXTURE_2D, name);
    applyBlend(blend);

    scratch_.resize(size_t(vertexCount) * kFloatsPerVertex);
    float* out = scratch_.data();
    for (int i = 0; i < vertexCount; ++i, out += kFloatsPerVertex) {
        const Vertex& v = vertices[i];
        out[0] = v.position.x;
        out[1] = v.position.y;
        out[2] = v.texCoord.x;
        out[3] = v.texCoord.y;
        out[4] = v.color.r;
        out[5] = v.color.g;
        out[6] = v.color.b;
        out[7] = v.color.a;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(float)), scratch_.data(), GL_STREAM_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    auto at = [](int floats) { return reinterpret_cast<const void*>(uintptr_t(floats) * sizeof(float)); };
    glEnableVertexAttribArray(GLuint(positionAttribute_));
    glVertexAttribPointer(GLuint(positionAttribute_), 2, GL_FLOAT, GL_FALSE, stride, at(0));
    glEnableVertexAttribArray(GLuint(texCoordAttribute_));
    glVertexAttribPointer(GLuint(texCoordAttribute_), 2, GL_FLOAT, GL_FALSE, stride, at(2));
    glEnableVertexAttribArray(GLuint(colorAttribute_));
    glVertexAttribPointer(GLuint(colorAttribute_), 4, GL_FLOAT, GL_FALSE, stride, at(4));
    if (indices && indexCount > 0) {
        // Streamed through a buffer like the vertices: WebGL takes no client-side indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(size_t(indexCount) * sizeof(uint16_t)), indices,
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
    } else {
        glDrawArrays(GL_TRIANGLES, 0, vertexCount);
    }
}

} // namespace wf
