// Shader effects as the program uses them: one effect per ".fx" file of
// "data/shaders", known by its file name, begun and ended around the draws
// it replaces the texture combiners for.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "GEngine.h"

class GShaderEffect {
 public:
  GShaderEffect() = default;
  ~GShaderEffect();
  GShaderEffect(const GShaderEffect&) = delete;
  GShaderEffect& operator=(const GShaderEffect&) = delete;

  // Builds the effect of the ".fx" path once the engine has effects ready;
  // a failure is reported and leaves the effect unloaded, so every call
  // below does nothing and the caller's draw keeps the fixed pipeline.
  void Load(const std::string& path);
  void Begin();
  void End();
  // A uniform the program lacks is reported; nothing else changes.
  void SetVariable(const std::string& name, float x);
  void SetVariable(const std::string& name, float x, float y);
  void CommitChanges();
  void Release();
  bool IsLoaded() const { return effect_ != nullptr; }
  void Restore();

  const std::string& GetName() const { return name_; }
  // The name an effect file is known by: the path after its last slash or
  // backslash.
  static std::string NameOf(const std::string& path);

 private:
  bool Usable() const;

  GEngine::IEffect* effect_ = nullptr;  // one reference
  std::string name_;
};

class GUI_ShaderManager {
 public:
  // The "Shader not found" line is built in a buffer of this size.
  static constexpr size_t kNotFoundBytes = 128;

  GUI_ShaderManager() = default;
  virtual ~GUI_ShaderManager();
  GUI_ShaderManager(const GUI_ShaderManager&) = delete;
  GUI_ShaderManager& operator=(const GUI_ShaderManager&) = delete;

  // Loads every file the pattern lists, in listing order; of two files
  // with one name the first listed stays.
  void LoadShaders(const std::string& pattern);
  // The effect of that name, or null with a line in the error log.
  GShaderEffect* GetShader(const std::string& name);
  void StartShader(const std::string& name);
  void EndShader(const std::string& name);
  // Lets go of every program; before the engine's context goes.
  void Release();
  void Restore();

  size_t Count() const { return effects_.size(); }

 private:
  std::map<std::string, std::unique_ptr<GShaderEffect>> effects_;
  // Names already reported missing: a draw asks every frame.
  std::set<std::string> reportedMissing_;
};

// The one manager, made on first use.
GUI_ShaderManager* GUI_GetShaderManager();
