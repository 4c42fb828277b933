// Helpers the OpenGL device's units share: the engine's counters and driver
// features, the counted texture bind and the switch of a unit's texture
// coordinate array. Private to the engine's OpenGL units.
#pragma once

#include "GEngineOpenGL.h"

#include <GL/glew.h>

namespace OGLInternal {

inline GEngine::Counters& Count() { return GEngine::GetEngine()->MutableCounters(); }

inline const GEngine::DriverFeatures& Features() { return GEngine::GetEngine()->GetFeatures(); }

inline void BindTexture(GLuint name) {
  glBindTexture(GL_TEXTURE_2D, name);
  ++Count().TextureBinds;
}

inline void SetClientTexCoords(GEngine::TInternalState& state, uint32_t unit, bool on) {
  if (state.Stages[unit].TexCoordArray == on) return;
  glClientActiveTexture(GL_TEXTURE0 + unit);
  if (on)
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  else
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  state.Stages[unit].TexCoordArray = on;
}

}  // namespace OGLInternal
