// The font reader's code, compiled here with the sanitizers so that a read
// outside the font's bytes is caught (the system's copy is not instrumented).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
