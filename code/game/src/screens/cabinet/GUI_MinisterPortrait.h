// A minister's face: the layers of the portrait record put together once
// into a cached 256 x 256 texture named after the record's cache name, then
// drawn as that one texture scaled into the window's rectangle. The widget
// of a minister, the loyalty warning and the loading screen's pre-caching
// (through the cabinet presenter) each bind one to a record.
//
// Composing uses the GL device and the engine's texture map: SetMinister
// and the destructor run with the renderer lock held (the main thread
// holds it through input and the frame; the worker's pre-caching takes it
// around its whole pass). All is covered by the same lock. A window holds
// its record as a plain pointer and reads it only in SetMinister.
#pragma once

#include "GUI_WindowBase.h"
#include "SIM_MinisterPortrait.h"

#include <cstdint>
#include <memory>
#include <vector>

class CTexturedSprite;

class GUI_MinisterPortrait : public GUI_WindowBase {
 public:
  static constexpr int32_t kLayerCount = SIM_MinisterPortrait::kLayerCount;
  // The cached face, and where each pass lays the layers in the compositor
  // (its left half the usual blend, its right half the layers added up).
  static constexpr int32_t kCacheSide = 256;
  static constexpr float kNormalPassX = 128.0f;
  static constexpr float kAddedPassX = 384.0f;
  static constexpr float kPassY = 128.0f;
  static constexpr const char* kCompositor = "rt_minister_compositor";
  static constexpr const char* kShader = "ministercacher.fx";
  static constexpr const char* kShaderOffset = "uvoffset";
  // What a face shows when it could not be composed.
  static constexpr const char* kUnknownTexture = "minister_unknown.jpg";

  // Every live portrait window, in order of creation.
  static std::vector<GUI_MinisterPortrait*> All;

  // Not registered with the window manager: its owner adds it as a child
  // or holds and draws it.
  GUI_MinisterPortrait();
  ~GUI_MinisterPortrait() override;

  // Binds the window to the record and makes sure the cached face exists:
  // a record marked cached whose texture the engine holds is only bound,
  // any other is composed now. The record is marked cached only when the
  // face was made and drawn; after a failed step the window shows the
  // unknown face and the next SetMinister tries again. No record is
  // reported ("pp", once) and changes nothing.
  void SetMinister(SIM_MinisterPortrait* portrait);
  void Draw() override;

  // Binds every window to its record again: after the graphics device was
  // made anew and the ministers' cached faces were let go, each is
  // composed again.
  static void RestoreAll();
  // Each failure may be reported once more (tests start afresh).
  static void ForgetReports();

  // The steps of composing, called by SetMinister. CacheSprite is true when
  // the face was drawn into its cached texture.
  bool CacheSprite();
  // One pass of the layers into the compositor: the usual blend into its
  // left half, or (additive) added up into its right half.
  void CreateNewSprite(bool additive);
  // The compositor through the shader into the cached texture; true when
  // drawn.
  bool CombineSprite();

  // Tests read these.
  bool HasLayerSprite(int32_t layer) const;
  const CTexturedSprite* DisplaySprite() const { return display_.get(); }
  SIM_MinisterPortrait* PPortrait = nullptr;  // not owned
  bool BLayerPresent[kLayerCount] = {};

 private:
  // The display sprite shows the unknown face.
  void ShowUnknown();

  std::unique_ptr<CTexturedSprite> layers_[kLayerCount];
  std::unique_ptr<CTexturedSprite> display_;
};
