#pragma once
// OpenGL 3.3 core through the system's GLVND libGL: with the prototypes
// switched on, every entry point we use links directly and no loader is needed.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
