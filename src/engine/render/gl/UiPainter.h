#pragma once
// UiPainter: draws the UI's draw list, in the list's order: rounded
// rectangles with their soft shadows and outlines, pictures, and text from
// the glyph atlas (uploaded again whenever it changes). Shapes are drawn as
// distance fields, so edges stay smooth at any size without multisampling.
// Consecutive commands with the same picture and clip go to the GPU in one
// draw call.
//
// The UI is painted into a layer of its own (premultiplied colours over
// transparent black) that the renderer lays over the 3D picture. A frame
// whose draw list gives exactly the vertices and batches of the one before
// leaves the layer as it is: a menu standing still costs no UI drawing. The
// layer goes onto the screen only in the tiles the UI touches, so a level's
// few counters and buttons do not cost a pass over the whole screen.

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
    // Brings the layer up to date with list (null: no UI), framebuffer pixels
    // in size; draws only when the list's picture changed.
    void update(const UiDrawList* list, glm::ivec2 framebuffer);
    // Lays the layer over the bound screen where the UI has something: the
    // tiles of the screen its shapes touch.
    void overlay(glm::ivec2 framebuffer);

    int drawCalls() const { return drawCalls_; }
    // Whether the last update painted the layer again.
    bool repainted() const { return repainted_; }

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
    struct Batch {
        GLuint texture;
        bool clipped;
        Rect clip;
        size_t first, count;  // vertices
        bool operator==(const Batch& o) const {
            return texture == o.texture && clipped == o.clipped && (!clipped || clip == o.clip) && first == o.first &&
                   count == o.count;
        }
    };

    // Turns the list into vertices and batches.
    void build(const UiDrawList& list);
    // Starts a new batch when the texture or the clip changes.
    void use(GLuint texture, bool clipped, const Rect& clip);
    void closeBatch();
    void paint();
    // The tiles the vertices touch, as rows of quads in overlayVertices_.
    void findTiles();
    bool ensureLayer(glm::ivec2 size);
    GLuint atlasTexture(const UiDrawList& list);

    GlTextureCache* textures_;
    GlShader shader_;
    GLint screenLocation_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;  // vertices the buffer holds room for
    std::vector<Vertex> vertices_, lastVertices_;
    std::vector<Batch> batches_, lastBatches_;
    size_t batchStart_ = 0;
    GLuint texture_ = 0;
    bool clipped_ = false;
    Rect clip_;
    vec2 scale_{1};        // framebuffer pixels per draw-list pixel
    glm::ivec2 framebuffer_{0};
    int drawCalls_ = 0;
    bool repainted_ = false;
    bool layerValid_ = false;  // the layer holds lastVertices_ and lastBatches_

    GLuint layerFbo_ = 0, layerTexture_ = 0;
    GlShader layerShader_;
    GLint layerScreenLocation_ = -1;
    GLuint overlayVao_ = 0, overlayVbo_ = 0;
    size_t overlayCapacity_ = 0;
    std::vector<vec2> overlayVertices_;  // framebuffer pixels
    std::vector<uint8_t> tiles_;          // 1 where the UI touches
    glm::ivec2 layerSize_{0};

    GLuint atlas_ = 0;
    uint64_t atlasVersion_ = 0;
    uint64_t lastAtlasVersion_ = 0;  // of the picture in the layer
    int atlasWidth_ = 0, atlasHeight_ = 0;
};

}  // namespace engine
