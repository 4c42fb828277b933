// The map's effect lines. Every map icon owns a connector holding one line
// per effect between its neuron and the neuron of another map icon: green
// for a good effect, red for a bad one, grey for none, with arrows running
// from the cause to what it causes, faster and denser the stronger the
// effect. A connector's lines show while the mouse rests on its icon, and
// they light the icons at both ends.
//
// The connectors are listed program-wide so the main screen draws them
// together and the game flow rebuilds every line at once. A line names the
// icons at its ends without owning them: whoever deletes map icons rebuilds
// the lines (Open or RefreshTargets) before the next frame is drawn.
#pragma once

#include "TalmericTimer.h"

#include <cstdint>
#include <memory>
#include <vector>

class CTexturedSprite;
class GUI_IconBase;
class GUI_IconConnector;
class SIM_NeuralEffect;

class GUI_IconConnectionManager {
 public:
  GUI_IconConnectionManager() = default;
  virtual ~GUI_IconConnectionManager() = default;
  GUI_IconConnectionManager(const GUI_IconConnectionManager&) = delete;
  GUI_IconConnectionManager& operator=(const GUI_IconConnectionManager&) = delete;

  // A connector's constructor and destructor call these.
  void AddConnector(GUI_IconConnector* connector);
  void RemoveConnector(GUI_IconConnector* connector);

  // Every connector's lines, in list order; the main screen calls it after
  // its buttons and before the icons.
  void Draw();
  // Every connector's lines built again from the game: after the map's
  // widgets are built, after a policy comes or goes, and (unused) at a turn.
  void Open();
  void RefreshTargets();
  void NextTurn();
  // Deletes nothing: every icon, and with it every connector, must be gone
  // already. One left is reported, once until a close finds none again.
  void Close();

  std::vector<GUI_IconConnector*> AllConnectors;  // not owned

 private:
  void CreateAllTargets();

  bool closeReported_ = false;
};

// The single list, built on first use.
GUI_IconConnectionManager* GUI_GetIconConnectionManager();

// One effect drawn between the icons of its host (the source) and of its
// target.
class GUI_NeuralEffect {
 public:
  // The line strip's width and the arrows' side.
  static constexpr float kLineWidth = 4.0f;
  static constexpr float kArrowSize = 21.0f;
  // Alpha gained per frame factor while lit, and lost once not.
  static constexpr float kFadeInStep = 0.02f;
  static constexpr float kFadeOutStep = 0.08f;
  // Arrows: spacing at full strength (times 4 - 3 m for a strength m), the
  // weakest strength they show, and the pixels they move per 15 ms at full
  // strength; a frame counts for at most four such steps.
  static constexpr float kArrowSpacing = 24.0f;
  static constexpr float kWeakestEffect = 0.1f;
  static constexpr float kArrowSpeed = 4.5f;
  static constexpr float kArrowStepMs = 15.0f;
  static constexpr float kMaxArrowSteps = 4.0f;
  // The sign colours, and the arrows' cells of the interface atlas as
  // texture rectangles (left, top, right, bottom).
  struct Look {
    uint8_t r, g, b;
    float u0, v0, u1, v1;
  };
  static constexpr Look kBadLook = {197, 34, 3, 0.125f, 0.75f, 0.25f, 1.0f};
  static constexpr Look kGoodLook = {78, 181, 6, 0.25f, 0.75f, 0.375f, 1.0f};
  static constexpr Look kNoneLook = {80, 80, 80, 0.75f, 0.75f, 0.875f, 1.0f};
  static constexpr const char* kAtlas = "ui_atlas1.dds";

  // Takes both ends from the neurons' icon pointers and starts the arrows'
  // timer; the first line of the program sets up the two sprites.
  explicit GUI_NeuralEffect(SIM_NeuralEffect* effect);
  GUI_NeuralEffect(const GUI_NeuralEffect&) = delete;
  GUI_NeuralEffect& operator=(const GUI_NeuralEffect&) = delete;

  // The two shared sprites set up, once.
  static void Open();
  // The look by the sign of an effect's output.
  static const Look& LookOf(float effect);

  // Once a frame: fades in while its connector is lit, else out, by the
  // main screen's frame factor.
  void Update(bool highlighted);
  // The line, the touch of both ends' names, then the arrows; nothing once
  // faded out.
  void Draw();
  // The line's colour and the arrows' cell and colour at the current alpha.
  void SetColors();
  // The line strip from the source's centre to the target's.
  void DrawLine();
  // The arrows moved on by the timer's last frame, then drawn along the line.
  void DrawSprites();
  // Both ends lit, ringed by the effect's sign (none counts as good).
  void Highlight();

  // The spacing of the arrows for the effect's current strength.
  float ArrowGap() const;
  // The arrows moved on by a frame of that many milliseconds.
  void MoveArrows(float frameMs);
  // Alpha x 255, cut towards zero.
  int32_t Level() const;

  uint32_t Colour = 0;                  // 0xAABBGGRR
  GUI_IconBase* PTargetIcon = nullptr;  // not owned
  GUI_IconBase* PSourceIcon = nullptr;  // not owned
  SIM_NeuralEffect* PEffect = nullptr;  // not owned
  TalmericTimer Timer;
  float Length = 0.0f;
  float Angle = 0.0f;
  float ArrowOffset = 0.0f;
  float ArrowSpacing = kArrowSpacing;
  float Radians = 0.0f;
  float SourceX = 0.0f;
  float SourceY = 0.0f;
  float TargetX = 0.0f;
  float TargetY = 0.0f;
  float Alpha = 0.0f;

  // Shared by every line, set up by the first.
  static CTexturedSprite LineSprite;
  static CTexturedSprite ArrowSprite;
  static bool BOpen;

 private:
  // A missing end is reported once per line, which then draws nothing.
  bool endsReported_ = false;
};

class GUI_IconConnector {
 public:
  // A connector's lines wait for the mouse to rest this many frames.
  static constexpr int32_t kRestFrames = 5;

  // Remembers the icon and joins the list.
  explicit GUI_IconConnector(GUI_IconBase* icon);
  // Leaves the list; the lines go with it.
  virtual ~GUI_IconConnector();
  GUI_IconConnector(const GUI_IconConnector&) = delete;
  GUI_IconConnector& operator=(const GUI_IconConnector&) = delete;

  // The lines built again from the icon's neuron: what it causes first (not
  // for a voter group), then what causes it.
  void CreateTargets();
  // Lit once the mouse has rested kRestFrames, with both ends of every line.
  void Highlight();
  // Every frame, with the icon's own UnHighlight.
  void UnHighlight() { BHighlighted = false; }
  // Each line's fade, then the line.
  void Draw();
  // One line more, when the effect's host has an icon.
  void AddTarget(SIM_NeuralEffect* effect);
  // Every line deleted.
  void Release();

  GUI_IconBase* PIcon = nullptr;  // its owner
  std::vector<std::unique_ptr<GUI_NeuralEffect>> Lines;
  bool BHighlighted = false;
};
