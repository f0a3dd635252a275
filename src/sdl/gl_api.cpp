/*
 * Looks up each function of the CREW_GL_FUNCTIONS list through SDL, going on past a failure so
 * that missing names every absent one.
 */
#include "sdl/gl_api.h"

#include <SDL2/SDL.h>

namespace crewsdl {

bool GlApi::Load(std::string& missing) {
  missing.clear();
#define CREW_GL_LOAD(type, name)                                    \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
  if (!name) missing += (missing.empty() ? "gl" : ", gl") + std::string(#name);
  CREW_GL_FUNCTIONS(CREW_GL_LOAD)
#undef CREW_GL_LOAD
  return missing.empty();
}

}  // namespace crewsdl
