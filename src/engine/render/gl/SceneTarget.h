#pragma once
// SceneTarget: where the 3D scene is drawn before it reaches the screen.
// A colour buffer of display values (see GlShaderSources.h) with depth,
// multisampled when the quality level asks for it, at the quality level's
// share of the screen's resolution. resolve() leaves the
// picture in a plain texture that the composite pass scales to the screen.

#include "engine/render/gl/GlApi.h"

namespace engine {

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Reallocates when the size or the sample count changed; samples 0 or 1
    // is no multisampling. Returns false (and logs nothing) when the driver
    // refuses the buffers, in which case the caller draws with fewer samples.
    bool ensure(int width, int height, int samples);
    void release();

    // Binds the buffer to draw the scene into, with the viewport set.
    void bindForDrawing();
    // Leaves the finished picture in texture().
    void resolve();

    GLuint texture() const { return resolveTexture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

private:
    int width_ = 0, height_ = 0, samples_ = 0;
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    GLuint resolveFbo_ = 0, resolveTexture_ = 0, resolveDepth_ = 0;
};

}  // namespace engine
