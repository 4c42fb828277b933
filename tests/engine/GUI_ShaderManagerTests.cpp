// Effect files without a window: which GLSL files an effect looks for, the
// name it is stored under, and that nothing is built before effects are
// ready.
#include <gtest/gtest.h>

#include <string>

#include "GEngineShaders.h"
#include "GUI_ShaderManager.h"
#include "TestSupport.h"

TEST(ShaderNamesTest, BaseAndNameOfAnEffectFile) {
  // clang-format off
  const struct { const char* path; const char* base; const char* name; } kCases[] = {
    //  path                        base (+ "_vs.glsl")       name
    {"data/shaders/dissolve.fx",  "data/shaders/dissolve",  "dissolve.fx"},
    {"data/shaders/plain",        "data/shaders/plain",     "plain"},
    {"data/shaders.d/plain",      "data/shaders.d/plain",   "plain"},
    {"data/shaders.d/a.b.fx",     "data/shaders.d/a.b",     "a.b.fx"},
    {"mods/m.zip/data/shaders/x.fx", "mods/m.zip/data/shaders/x", "x.fx"},
    {"data\\\\shaders\\\\win.fx",     "data\\\\shaders\\\\win",     "win.fx"},
    {"dissolve.fx",               "dissolve",               "dissolve.fx"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    EXPECT_EQ(OGLEffect::BasePath(c.path), c.base) << c.path;
    EXPECT_EQ(GShaderEffect::NameOf(c.path), c.name) << c.path;
  }
}

// Before the device has made a context nothing loads, begins or reports.
TEST(ShaderNamesTest, NothingLoadsBeforeEffectsAreReady) {
  testsupport::TempDir folder;
  ASSERT_TRUE(testsupport::WriteFile(folder / "a.fx", ""));
  ASSERT_TRUE(testsupport::WriteFile(folder / "a_fs.glsl", "void main() {}\n"));
  ASSERT_FALSE(GEngine::GetEngine()->EffectsReady());
  GUI_ShaderManager manager;
  manager.LoadShaders(folder / "*.fx");
  ASSERT_EQ(manager.Count(), 1u);
  GShaderEffect* effect = manager.GetShader("a.fx");
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->IsLoaded());
  effect->Begin();
  effect->SetVariable("progress", 0.5f);
  EXPECT_EQ(GEngine::GetEngine()->GetCurrentShader(), "");
}
