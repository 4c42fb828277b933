// The registry of every map icon, the voter-group strips included. Once a
// frame of the main screen it runs the icons' hover tests, draws them in
// three passes (bases, pictures, rings) with every picture taken from one
// screen-sized cache, "rt_iconcache", and runs the fade: while any icon is
// lit, the others fade out over a second, and they fade back in once none
// is. The sectors' lines and the cluster read the fade too. It also finds
// the icon under a click.
//
// It is empty outside a game: the icons add themselves when made and leave
// when deleted, so a game's end leaves nothing here.
#pragma once

#include "BaseSprite.h"
#include "TalmericTimer.h"

#include <cstdint>
#include <vector>

class GUI_IconBase;
class SIM_Neuron;

class GUI_IconManager {
 public:
  enum FADEMODE : int32_t { FADE_OUT = 0, FADE_IN = 1, FADE_SHOWN = 2 };
  // How long a whole fade, out or in, takes.
  static constexpr float kFadeTimeMs = 1000.0f;
  // The picture cache's render target, made by the shell at the
  // screen-sized target size and made again on a resize.
  static constexpr const char* kCacheTarget = "rt_iconcache";

  GUI_IconManager();
  virtual ~GUI_IconManager();
  GUI_IconManager(const GUI_IconManager&) = delete;
  GUI_IconManager& operator=(const GUI_IconManager&) = delete;

  // The frame: the fade step, every icon unlit, hover-tested and drawn, the
  // three passes, then the fade's turn.
  virtual void Draw();

  // Icons call these as they are made and deleted.
  void AddIcon(GUI_IconBase* icon);
  void RemoveIcon(GUI_IconBase* icon);
  // Something is lit this frame: the others fade.
  void RefreshHighlightTimer();
  // The left click offered to the icons: true when one took it.
  bool CheckClick();
  // The two fade steps of a frame.
  void PreUpdateFadeMode();
  void PostUpdateFadeMode();
  // Draws every icon's picture, black, at its place in the cache.
  void CacheIcons();
  // Every icon's picture drawn from the cache in one batch.
  void NewDraw();
  // Stages one picture sprite sampling the cache under its own screen
  // rectangle.
  void DrawIcon(CTexturedSprite* sprite);
  // Deletes every registered icon.
  void Release();
  // The first icon showing the neuron, or null.
  GUI_IconBase* GetIcon(const SIM_Neuron* neuron) const;
  // While set, icons draw at once instead of into the batches (a pass that
  // redraws chosen elements over a dimmed screen sets it).
  void SetDrawAtOnce(bool atOnce) { drawAtOnce_ = atOnce; }
  bool IsDrawingAtOnce() const { return drawAtOnce_; }

  // Registration order: the strips first, then each sector's icons.
  std::vector<GUI_IconBase*> All;  // not owned
  GUI_TexturedSpriteList BaseBatch;
  GUI_TexturedSpriteList RingBatch;
  int32_t FadeMode = FADE_SHOWN;
  float FadeTime = kFadeTimeMs;
  // The level icons that are not lit draw at, 0..1.
  float Fade = 1.0f;
  TalmericTimer FadeTimer;
  bool BNoHighlight = true;
  // Cleared after every re-layout, so the next frame rebuilds the cache.
  bool BIconsCached = false;

 private:
  bool drawAtOnce_ = false;
  // Whether the last CacheIcons built a cache to draw from.
  bool cacheReady_ = false;
  // The cache's size, read as its pictures are drawn.
  float cacheWidth_ = 0.0f;
  float cacheHeight_ = 0.0f;
};

// The single registry, built on first use.
GUI_IconManager* GUI_GetIconManager();

// A voter-group strip: in the registry, but never in the picture cache.
bool GUI_IsVoterStrip(const GUI_IconBase* icon);
