/*
 * Turns a UiDrawList into textured quads, paints them into a layer texture as large as the frame
 * buffer, and lays that layer over the screen. After init(), update() rebuilds the vertices and
 * batches on the CPU and compares them with those last painted, so an unchanged UI skips the
 * repaint. A repaint also finds the tiles of the screen that the quads touch, and overlay() draws
 * those tiles alone. Within build(), use() and closeBatch() cut the vertex stream into runs that
 * share a texture and a clip, which paint() draws in list order.
 */
#include "engine/render/gl/UiPainter.h"

#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

UiPainter::UiPainter(GlTextureCache& textures) : textures_(&textures) {}

// The white texture and the pictures belong to the texture cache and are not deleted here.
UiPainter::~UiPainter() {
    if (overlayVao_) glDeleteVertexArrays(1, &overlayVao_);
    if (overlayVbo_) glDeleteBuffers(1, &overlayVbo_);
    if (layerFbo_) glDeleteFramebuffers(1, &layerFbo_);
    if (layerTexture_) glDeleteTextures(1, &layerTexture_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (atlas_) glDeleteTextures(1, &atlas_);
}

bool UiPainter::init(Log& log) {
    if (!shader_.build("ui", glsl::uiVertex, glsl::uiFragment, log)) return false;
    shader_.use();
    GlShader::set(shader_.uniform("uTexture"), 0);
    screenLocation_ = shader_.uniform("uScreen");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Floats per attribute, in the order in which corner() fills a Vertex. The offsets come to 0,
    // 8, 16, 24, 32, 48 and 64 bytes, so a change to the fields has to be made here and in
    // corner() too.
    const int sizes[] = {2, 2, 2, 2, 4, 4, 4};
    size_t offset = 0;
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
        offset += size_t(sizes[i]) * sizeof(float);
    }
    glBindVertexArray(0);
    vertices_.reserve(6 * 1024);

    if (!layerShader_.build("uiLayer", glsl::uiLayerVertex, glsl::uiLayerFragment, log)) return false;
    layerShader_.use();
    GlShader::set(layerShader_.uniform("uLayer"), 0);
    layerScreenLocation_ = layerShader_.uniform("uScreen");
    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVbo_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(vec2), nullptr);
    glBindVertexArray(0);
    return true;
}

// Uploads the glyph atlas when its version has moved on: into new storage if its size changed,
// otherwise over the old texels. A list without a usable atlas gets the white texture, so the
// result can still be bound.
GLuint UiPainter::atlasTexture(const UiDrawList& list) {
    const GlyphAtlas* atlas = list.glyphAtlas();
    if (!atlas || atlas->width() <= 0 || atlas->height() <= 0) return textures_->white();
    if (atlas_ && atlas->version() == atlasVersion_) return atlas_;
    if (!atlas_) glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Texels are one byte here, and GL expects rows padded to 4 bytes by default: a row of 510
    // would be read as 512 and the glyphs would come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (atlas->width() != atlasWidth_ || atlas->height() != atlasHeight_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->width(), atlas->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas->pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        atlasWidth_ = atlas->width();
        atlasHeight_ = atlas->height();
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlasWidth_, atlasHeight_, GL_RED, GL_UNSIGNED_BYTE,
                        atlas->pixels().data());
    }
    atlasVersion_ = atlas->version();
    return atlas_;
}

bool UiPainter::ensureLayer(glm::ivec2 size) {
    if (layerTexture_ && size == layerSize_) return true;
    if (!layerTexture_) {
        glGenTextures(1, &layerTexture_);
        glGenFramebuffers(1, &layerFbo_);
    }
    glBindTexture(GL_TEXTURE_2D, layerTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Laid over the screen pixel for pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layerTexture_, 0);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    layerSize_ = size;
    // The new storage holds no picture yet. This makes update() repaint even if the vertices
    // match, and keeps overlay() from drawing until it has.
    layerValid_ = false;
    return ok;
}

void UiPainter::update(const UiDrawList* list, glm::ivec2 framebuffer) {
    drawCalls_ = 0;
    repainted_ = false;
    if (!shader_.valid() || framebuffer.x <= 0 || framebuffer.y <= 0 || !ensureLayer(framebuffer)) return;
    // Vertices stay in the list's layout units. A 1280 x 720 layout on a 2560 x 1440 frame buffer
    // gives a scale of 2; without a usable layout size the scale is 1.
    const vec2 layoutSize = list && list->screenSize().x > 0 && list->screenSize().y > 0 ? list->screenSize()
                                                                                          : vec2(framebuffer);
    const vec2 scale = vec2(framebuffer) / layoutSize;
    vertices_.clear();
    batches_.clear();
    // Has to run before the comparison, because atlasTexture() moves atlasVersion_ when the glyphs
    // have changed. Without a list the vertices stay empty, which clears the layer if it held
    // anything.
    if (list) build(*list);
    // The same vertices in the same batches, over the same atlas, give the same picture.
    const bool same = layerValid_ && scale == scale_ && atlasVersion_ == lastAtlasVersion_ &&
                      vertices_.size() == lastVertices_.size() && batches_ == lastBatches_ &&
                      (vertices_.empty() ||
                       std::memcmp(vertices_.data(), lastVertices_.data(), vertices_.size() * sizeof(Vertex)) == 0);
    // The layer and its tiles stay as they were, so overlay() can go on drawing them.
    if (same) return;
    scale_ = scale;
    framebuffer_ = framebuffer;
    lastAtlasVersion_ = atlasVersion_;
    glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    // glClear obeys the scissor, so one left on would keep old pixels outside its box.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!batches_.empty()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Premultiplied "over": the layer then lays over the scene as if each shape had been drawn on it.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        shader_.use();
        GlShader::set(screenLocation_, layoutSize);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vao_);
        paint();
        glBindVertexArray(0);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Reads vertices_, scale_ and framebuffer_, so it comes after those are set and before the
    // swap hands the vertices away.
    findTiles();
    // Swapping keeps the memory of both vectors for the next frames, where a copy would cost time
    // on each repaint.
    std::swap(vertices_, lastVertices_);
    std::swap(batches_, lastBatches_);
    layerValid_ = true;
    repainted_ = true;
}

namespace {
constexpr int kTile = 32;  // framebuffer pixels a side
}  // namespace

// Marks the tiles under each quad's bounding box, then joins them into strips for overlay(). Clips
// are not looked at, so a clipped quad may mark tiles it does not paint; that costs some fill but
// does not change the picture.
void UiPainter::findTiles() {
    // Rounded up so a partial tile at the edge counts: 1080 pixels give (1080 + 31) / 32 = 34
    // rows.
    const int across = (framebuffer_.x + kTile - 1) / kTile, down = (framebuffer_.y + kTile - 1) / kTile;
    tiles_.assign(size_t(across) * size_t(down), 0);
    // Every shape and glyph is a quad of six vertices.
    for (size_t q = 0; q + 6 <= vertices_.size(); q += 6) {
        vec2 lo = vertices_[q].position, hi = lo;
        for (size_t i = q + 1; i < q + 6; ++i) {
            lo = glm::min(lo, vertices_[i].position);
            hi = glm::max(hi, vertices_[i].position);
        }
        lo *= scale_;
        hi *= scale_;
        const int x0 = std::max(0, int(std::floor(lo.x)) / kTile), y0 = std::max(0, int(std::floor(lo.y)) / kTile);
        // Both ends are inclusive: a quad from 30.5 to 70.2 covers tiles 30 / 32 = 0 to 71 / 32 =
        // 2. A quad beyond the last tile gets a start greater than its end, so the loops skip it.
        const int x1 = std::min(across - 1, int(std::ceil(hi.x)) / kTile);
        const int y1 = std::min(down - 1, int(std::ceil(hi.y)) / kTile);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) tiles_[size_t(y) * size_t(across) + size_t(x)] = 1;
    }
    // One quad for each run of touched tiles in a row.
    overlayVertices_.clear();
    for (int y = 0; y < down; ++y) {
        for (int x = 0; x < across;) {
            if (!tiles_[size_t(y) * size_t(across) + size_t(x)]) {
                ++x;
                continue;
            }
            // Touched tiles 3, 4 and 5 become one quad from x = 96 to 192. The quads must not
            // overlap, since a translucent pixel blended twice would come out too strong.
            const int start = x;
            while (x < across && tiles_[size_t(y) * size_t(across) + size_t(x)]) ++x;
            const float x0 = float(start * kTile), x1 = float(std::min(x * kTile, framebuffer_.x));
            // The last row is cut to the frame buffer: with 1080 pixels, row 33 runs from 1056 to
            // 1080 and not to 1088.
            const float y0 = float(y * kTile), y1 = float(std::min((y + 1) * kTile, framebuffer_.y));
            for (vec2 p : {vec2(x0, y0), vec2(x1, y0), vec2(x1, y1), vec2(x0, y0), vec2(x1, y1), vec2(x0, y1)})
                overlayVertices_.push_back(p);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    // Grows to at least double, so a slowly growing UI does not reallocate on each repaint. The
    // buffer keeps its name, so the vertex array set up in init() still points at it.
    if (overlayVertices_.size() > overlayCapacity_) {
        overlayCapacity_ = std::max(overlayVertices_.size(), overlayCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(overlayCapacity_ * sizeof(vec2)), nullptr, GL_STATIC_DRAW);
    }
    if (!overlayVertices_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(overlayVertices_.size() * sizeof(vec2)),
                        overlayVertices_.data());
}

// Draws on the default frame buffer, over what is already there, and leaves blending off. A size
// other than the layer's draws nothing, as the layer is meant to match pixel for pixel.
void UiPainter::overlay(glm::ivec2 framebuffer) {
    if (!layerValid_ || overlayVertices_.empty() || framebuffer != layerSize_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    layerShader_.use();
    GlShader::set(layerScreenLocation_, vec2(framebuffer));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, layerTexture_);
    glBindVertexArray(overlayVao_);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(overlayVertices_.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    ++drawCalls_;
}

// Walks the commands in list order, which is also the painting order, so later ones cover earlier
// ones. Quads pushed after a use() belong to the batch it left open.
void UiPainter::build(const UiDrawList& list) {
    if (list.empty()) return;
    const GLuint white = textures_->white();
    GLuint glyphs = 0;
    // Starts from a known state: the texture, clip and batch start left by the last build do not
    // fit the vertices just cleared.
    texture_ = white;
    clipped_ = false;
    batchStart_ = 0;
    for (const UiDrawCommand& c : list.commands()) {
        if (c.kind == UiDrawKind::Text) {
            // Fetched at the first text command, so a list without text does not touch the atlas.
            if (!glyphs) glyphs = atlasTexture(list);
            use(glyphs, c.clipped, c.clip);
            const auto& all = list.glyphs();
            // Cuts a run that reaches past the list: first 90 and count 20 with 100 glyphs stops
            // at 100. Widening before the sum keeps it from wrapping.
            const size_t end = std::min<size_t>(all.size(), size_t(c.firstGlyph) + c.glyphCount);
            for (size_t i = c.firstGlyph; i < end; ++i) glyphQuad(all[i], c.color);
            continue;
        }
        const bool picture = c.kind == UiDrawKind::Image && c.texture;
        const Rect shape = c.kind == UiDrawKind::Image ? c.visibleRect() : c.rect;
        if (shape.empty()) continue;
        const vec2 uvMax = c.kind == UiDrawKind::Image ? c.visibleUvMax() : c.uvMax;
        if (c.shadow.visible()) {
            // Passing the current texture means that a shadow or plain shape starts a new batch
            // only when the clip changes. Text, a button and more text under one clip thus stay a
            // single draw call.
            use(texture_, c.clipped, c.clip);
            // Moved by the offset and grown by the spread on each side: a 100 x 40 shape at (10,
            // 10) with offset (0, -4) and spread 2 gives 104 x 44 at (8, 4).
            const Rect s(shape.x + c.shadow.offset.x - c.shadow.spread, shape.y + c.shadow.offset.y - c.shadow.spread,
                         shape.width + 2 * c.shadow.spread, shape.height + 2 * c.shadow.spread);
            const float sigma = c.shadow.blur * 0.5f;
            // The quad reaches three sigmas and one unit further out, to give the blur room to
            // fade: a blur of 12 has sigma 6 and a margin of 19. Pushed before the shape, so it
            // lies beneath it.
            shapeQuad(s, c.radius + c.shadow.spread, sigma * 3 + 1, sigma, Shadow, c.shadow.color, {}, {}, {}, s);
        }
        const GLuint tex = picture ? textures_->get(c.texture) : 0;
        // A picture that is absent or refused by the cache gives 0 and is drawn as a plain shape
        // in the command's colour.
        use(tex ? tex : texture_, c.clipped, c.clip);
        shapeQuad(shape, c.radius, 1, 0, tex ? Picture : Shape, c.color, c.outline, c.uvMin, uvMax, shape);
    }
    // Without this the vertices since the last change of texture or clip would be in no batch and
    // would not be drawn.
    closeBatch();
}

void UiPainter::use(GLuint texture, bool clipped, const Rect& clip) {
    // Clip rectangles matter only while clipping is on, so a stale one does not split a batch.
    if (texture == texture_ && clipped == clipped_ && (!clipped || clip == clip_)) return;
    // The batch is recorded with the old texture and clip, so it has to be closed before they are
    // replaced.
    closeBatch();
    texture_ = texture;
    clipped_ = clipped;
    clip_ = clip;
}

void UiPainter::closeBatch() {
    // A change of state with nothing drawn since the last one leaves no empty batch. Two shapes
    // and then one glyph in a new batch give first 0, count 12 and first 12, count 6.
    if (vertices_.size() > batchStart_)
        batches_.push_back({texture_, clipped_, clip_, batchStart_, vertices_.size() - batchStart_});
    batchStart_ = vertices_.size();
}

void UiPainter::paint() {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (vertices_.size() > capacity_) {
        capacity_ = std::max(vertices_.size(), capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    }
    // All batches share this one upload and pick their part by first and count.
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data());
    for (const Batch& b : batches_) {
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Rounded outwards so that partly covered pixels stay in: at scale 1.5, a clip from 11
            // to 31 becomes 16 to 47. Layout y runs upwards like GL's scissor, so nothing is
            // flipped. A negative size would be a GL error, hence the clamp to 0.
            const int x0 = int(std::floor(b.clip.x * scale_.x)), y0 = int(std::floor(b.clip.y * scale_.y));
            const int x1 = int(std::ceil(b.clip.xMax() * scale_.x)), y1 = int(std::ceil(b.clip.yMax() * scale_.y));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
        ++drawCalls_;
    }
}

// Half size, params and colours are repeated in all six vertices of a quad and not set as
// uniforms, so shapes of different sizes, radii and colours can share a batch.
void UiPainter::corner(vec2 p, vec2 centre, vec2 half, vec2 uv, const vec4& params, const Color& color,
                       const vec4& outline) {
    vertices_.push_back({p, uv, p - centre, half, params, color.vec(), outline});
}

void UiPainter::shapeQuad(const Rect& shape, float radius, float margin, float sigma, Kind kind, const Color& color,
                          const UiOutline& outline, vec2 uvMin, vec2 uvMax, const Rect& uvRect) {
    const vec2 centre = shape.center();
    // Measured without the margin: the quad grows by it, but the shape described to the shader
    // does not.
    const vec2 half = shape.size() * 0.5f;
    // A negative shadow spread can push the radius below zero, as radius 4 with spread -6 does, so
    // it is held at 0. An invisible outline is passed as width 0.
    const vec4 params(std::max(radius, 0.0f), sigma, outline.visible() ? outline.width : 0.0f, float(kind));
    const vec4 outlineColor = outline.color.vec();
    const vec2 lo = shape.min() - vec2(margin), hi = shape.max() + vec2(margin);
    // uvMin belongs to the top-left corner of uvRect, uvMax to its bottom-right.
    auto uvAt = [&](vec2 p) {
        // Points in the margin extrapolate, so the picture is not stretched: with a width of 100,
        // a margin of 1 and u from 0 to 1, the corners get -0.01 and 1.01. v counts down from yMax
        // because layout y runs up while v = 0 is the picture's top row.
        const float u = (p.x - uvRect.x) / std::max(uvRect.width, 1e-6f);
        const float v = (uvRect.yMax() - p.y) / std::max(uvRect.height, 1e-6f);
        return vec2(uvMin.x + (uvMax.x - uvMin.x) * u, uvMin.y + (uvMax.y - uvMin.y) * v);
    };
    const vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    // Two triangles sharing the diagonal 0-2. findTiles() steps through the vertices in sixes, so
    // a quad must keep this count.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) corner(corners[i], centre, half, uvAt(corners[i]), params, color, outlineColor);
}

void UiPainter::glyphQuad(const UiGlyphQuad& q, const Color& color) {
    const vec4 params(0, 0, 0, float(Glyph));
    const vec2 lo = q.rect.min(), hi = q.rect.max();
    // Top-left gets uvMin, bottom-right uvMax.
    const vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    // The corners start at the low y, the bottom of the glyph, so the first two take uvMax.y.
    const vec2 uvs[4] = {{q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMin.x, q.uvMin.y}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) corner(corners[i], q.rect.center(), q.rect.size() * 0.5f, uvs[i], params, color, vec4(0));
}

}  // namespace engine
