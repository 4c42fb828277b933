// The OpenGL side of a shader effect: one GLSL program built from the two
// files beside an effect's ".fx" file. Only the engine and its tests
// include this.
#pragma once

#include <cstdint>
#include <string>

#include "GEngine.h"

class OGLEffect : public GEngine::IEffect {
 public:
  // Compiles base + "_vs.glsl" and base + "_fs.glsl" (either may be
  // missing) and links what compiled. Compiler and linker complaints go to
  // the error log; the program stays 0 when nothing could be built.
  explicit OGLEffect(const std::string& path);
  ~OGLEffect() override;

  int32_t FindNextValidTechnique(const char* technique, const char** next) override;
  int32_t SetTechnique(const char* technique) override;
  int32_t Begin(uint32_t* passes, uint32_t flags) override;
  // Uses the program, with "g_sampleOne" on texture unit 0 and
  // "g_sampleTwo" on unit 1 where the program has them.
  int32_t BeginPass(uint32_t pass) override;
  int32_t CommitChanges() override;
  int32_t EndPass() override;
  int32_t End() override;
  // -1 when the program has no such uniform (a compiler drops one that
  // nothing uses); set on the program in use.
  int32_t SetFloatValue(const char* name, float value) override;
  int32_t SetFloat2Value(const char* name, float x, float y) override;

  uint32_t GetProgram() const { return program_; }

  // The path without the extension of its file-name part: a dot in a
  // folder's name is no extension.
  static std::string BasePath(const std::string& path);

 private:
  uint32_t program_ = 0;
};
