/*
 * Loads shader effects through the engine and runs draws inside them, each effect being found by
 * its bare file name. LoadShaders fills the manager's map; StartShader and EndShader look a name
 * up there and pass the call on to the effect, which holds one engine reference. Begin and End
 * belong in pairs around the draws, since End closes the pass that Begin opened.
 */
#include "GUI_ShaderManager.h"

#include <cstdio>

#include "GDebugEngine.h"
#include "GFileList.h"

namespace {

GEngine* Engine() { return GEngine::GetEngine(); }

}  // namespace

// --- GShaderEffect ---------------------------------------------------------

GShaderEffect::~GShaderEffect() { Release(); }

std::string GShaderEffect::NameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Begin, End and SetVariable ask this first, so without a loaded effect or a ready engine they
// return before touching any state.
bool GShaderEffect::Usable() const { return effect_ && Engine()->EffectsReady(); }

void GShaderEffect::Load(const std::string& path) {
  if (!Engine()->EffectsReady()) return;
  // The old reference must go first, because LoadEffect writes the new pointer over effect_.
  Release();
  name_ = NameOf(path);
  const int32_t result = Engine()->LoadEffect(path, &effect_);
  Engine()->Debug("Creating shader from file:[%s]", path.c_str());
  if (result < 0) Engine()->Error(result, "Load Shader Effect failed");
}

void GShaderEffect::Begin() {
  if (!Usable()) return;
  const char* technique = nullptr;
  const int32_t found = effect_->FindNextValidTechnique(nullptr, &technique);
  if (found < 0 || !technique) Engine()->Error(found, "Shader Effect failed to find technique");
  int32_t result = effect_->SetTechnique(technique);
  if (result < 0) Engine()->Error(result, "failed");
  uint32_t passes = 1;
  result = effect_->Begin(&passes, 0);
  if (result < 0) Engine()->Error(result, "failed");
  // Only pass 0 is begun, whatever count came back in passes.
  effect_->BeginPass(0);
  Engine()->SetCurrentShader(name_);
}

void GShaderEffect::End() {
  if (!Usable()) return;
  // Closes in the reverse order of Begin: the pass first, then the effect around it.
  effect_->EndPass();
  effect_->End();
  Engine()->SetCurrentShader("");
}

void GShaderEffect::SetVariable(const std::string& name, float x) {
  if (!Usable()) return;
  const int32_t result = effect_->SetFloatValue(name.c_str(), x);
  if (result < 0) Engine()->Error(result, "GShaderEffect::SetVariable failed");
}

void GShaderEffect::SetVariable(const std::string& name, float x, float y) {
  if (!Usable()) return;
  const int32_t result = effect_->SetFloat2Value(name.c_str(), x, y);
  if (result < 0) Engine()->Error(result, "GShaderEffect::SetVariable failed");
}

// As with Direct3D effects, a value set while a pass is open reaches the draw only after this
// call.
void GShaderEffect::CommitChanges() {
  if (!effect_) return;
  const int32_t result = effect_->CommitChanges();
  if (result < 0) Engine()->Error(result, "GShaderEffect::CommitChanges failed");
}

void GShaderEffect::Release() {
  if (effect_) effect_->Release();
  effect_ = nullptr;
}

void GShaderEffect::Restore() {
  if (Engine()->EffectsReady() && !name_.empty()) Load(name_);
}

// --- GUI_ShaderManager -----------------------------------------------------

GUI_ShaderManager::~GUI_ShaderManager() { Release(); }

void GUI_ShaderManager::LoadShaders(const std::string& pattern) {
  GFileList files;
  files.fullPaths = true;
  files.AddFiles(pattern);
  for (const std::string& path : files.names) {
    // The folder is listed before an archive's members, so the file on disk
    // wins over an archived one of the same name.
    if (effects_.count(GShaderEffect::NameOf(path)) != 0) continue;
    auto effect = std::make_unique<GShaderEffect>();
    effect->Load(path);
    // Stored even when Load failed: the name then counts as taken, and GetShader returns an effect
    // whose IsLoaded is false.
    effects_[GShaderEffect::NameOf(path)] = std::move(effect);
  }
}

GShaderEffect* GUI_ShaderManager::GetShader(const std::string& name) {
  const auto found = effects_.find(name);
  if (found != effects_.end()) return found->second.get();
  // insert gives false for a name already in the set, so only the first miss of a name goes on to
  // the log.
  if (!reportedMissing_.insert(name).second) return nullptr;
  char line[kNotFoundBytes];
  // snprintf cuts a long name to fit: the fixed text takes 18 characters and the terminator one,
  // which leaves 109 of the 128 bytes.
  std::snprintf(line, sizeof(line), "Shader not found: %s", name.c_str());
  GetDebug()->ErrorOut(line);
  return nullptr;
}

void GUI_ShaderManager::StartShader(const std::string& name) {
  if (GShaderEffect* effect = GetShader(name)) effect->Begin();
}

void GUI_ShaderManager::EndShader(const std::string& name) {
  if (GShaderEffect* effect = GetShader(name)) effect->End();
}

void GUI_ShaderManager::Release() {
  for (auto& entry : effects_) entry.second->Release();
  effects_.clear();
  // With the misses forgotten, a name still absent later is reported once more.
  reportedMissing_.clear();
}

void GUI_ShaderManager::Restore() {
  for (auto& entry : effects_) entry.second->Restore();
}

GUI_ShaderManager* GUI_GetShaderManager() {
  static GUI_ShaderManager manager;
  return &manager;
}
