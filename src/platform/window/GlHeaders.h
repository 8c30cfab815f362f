#pragma once
// OpenGL 3.3 core entry points. Linux's GL library exports them, so prototypes are enough
// and no loader is needed. Only the window folder's own sources include this.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#ifdef __EMSCRIPTEN__
// The web build draws with WebGL 2, which is OpenGL ES 3.0.
#include <GLES3/gl3.h>
#else
#include <GL/gl.h>
#include <GL/glext.h>
#endif
