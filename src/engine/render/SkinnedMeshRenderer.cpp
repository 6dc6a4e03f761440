#include "engine/render/SkinnedMeshRenderer.h"

// The class is complete in its header; this unit holds its registration
// in the render module.
