#pragma once
// UiPainter: draws the UI's draw list over the finished 3D picture, in the
// list's order: rounded rectangles with their soft shadows and outlines,
// pictures, and text from the glyph atlas (uploaded again whenever it
// changes). Shapes are drawn as distance fields, so edges stay smooth at any
// size without multisampling. Consecutive commands with the same picture
// and clip go to the GPU in one draw call.

#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlShader.h"
#include "engine/ui/UiDrawList.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class GlTextureCache;
class Log;

class UiPainter {
public:
    explicit UiPainter(GlTextureCache& textures);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    bool init(Log& log);
    // Draws list into the bound frame buffer, framebuffer pixels in size.
    void draw(const UiDrawList& list, glm::ivec2 framebuffer);

    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        vec2 position;  // screen pixels
        vec2 uv;
        vec2 local;     // pixels from the shape's centre
        vec2 halfSize;  // of the shape, pixels
        vec4 params;    // corner radius, shadow sigma, outline width, kind
        vec4 color;
        vec4 outline;
    };
    enum Kind { Shape = 0, Shadow = 1, Picture = 2, Glyph = 3 };

    void shapeQuad(const Rect& shape, float radius, float margin, float sigma, Kind kind, const Color& color,
                   const UiOutline& outline, vec2 uvMin, vec2 uvMax, const Rect& uvRect);
    void glyphQuad(const UiGlyphQuad& q, const Color& color);
    void corner(vec2 p, vec2 centre, vec2 half, vec2 uv, const vec4& params, const Color& color, const vec4& outline);
    // Starts a new batch when the texture or the clip changes.
    void use(GLuint texture, bool clipped, const Rect& clip);
    void flush();
    GLuint atlasTexture(const UiDrawList& list);

    GlTextureCache* textures_;
    GlShader shader_;
    GLint screenLocation_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;  // vertices the buffer holds room for
    std::vector<Vertex> vertices_;
    GLuint texture_ = 0;
    bool clipped_ = false;
    Rect clip_;
    vec2 scale_{1};        // framebuffer pixels per draw-list pixel
    glm::ivec2 framebuffer_{0};
    int drawCalls_ = 0;

    GLuint atlas_ = 0;
    uint64_t atlasVersion_ = 0;
    int atlasWidth_ = 0, atlasHeight_ = 0;
};

}  // namespace engine
