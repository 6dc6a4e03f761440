#pragma once
// The OpenGL 3.3 core functions. <GL/glcorearb.h> declares them and the
// system's GL library (GLVND's libOpenGL) exports them, so no loader is
// needed; only this folder and the platform folder include it.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
