// The screen transition: when the player moves to another screen or a
// full-screen window opens or closes, the old picture is kept in the render
// target "rt_transition" and drawn over the new screen for 550 ms while a
// circle opening from the centre uncovers the new one, with a whoosh. The
// shell draws it last in every frame and resizes it with the window; screens
// call InitiateTransition() just before they change what is shown.
#pragma once

#include <cstdint>
#include <thread>

#include "BaseSprite.h"
#include "GEngine.h"
#include "SmartTexture.h"
#include "TalmericTimer.h"

class GUI_Transition {
 public:
  static constexpr float kDurationMs = 550.0f;
  static constexpr float kWhooshVolume = 0.25f;
  // The diagonal wipe's edge fades the snapshot out over this many pixels.
  static constexpr float kWipeEdgeWidth = 64.0f;
  static constexpr const char* kSnapshotTarget = "rt_transition";
  static constexpr const char* kMaskTexture = "circular_wipe.dds";
  static constexpr const char* kWhoosh = "vq_transition.ogg";
  static constexpr const char* kCircleEffect = "circleblend.fx";
  static constexpr const char* kDissolveEffect = "dissolve.fx";

  // Styles: the circle is what the game shows; the others are drawn only
  // when a caller sets the style before arming.
  enum STYLE : int32_t { STYLE_CIRCULAR = 1, STYLE_DISSOLVE = 2, STYLE_DIAGONAL = 3 };
  // The bands around the circle, in their fields' order.
  enum BAND : int32_t { BAND_TOP = 0, BAND_LEFT = 1, BAND_RIGHT = 2, BAND_BOTTOM = 3 };

  // The two-texture vertex (format 0x244): the snapshot's coordinates, then
  // the mask's.
  struct TwoTextureVertex {
    float x, y, z, rhw;
    uint32_t colour;
    float u0, v0, u1, v1;
  };

  // Where the circular wipe puts its pieces at time t on a screen of
  // width x height: the four bands (left, top, right, bottom edges) and the
  // square about the centre that the masked quad covers.
  struct CircleLayout {
    float radius;
    float bands[4][4];
    float square[4];
  };
  static CircleLayout LayoutCircle(float t, int32_t width, int32_t height);
  // The radius that uncovers a screen of width x height.
  static float HalfDiagonal(int32_t width, int32_t height);

  // Made by the thread that first asks for it, which is the only one that
  // may start a transition.
  GUI_Transition();
  virtual ~GUI_Transition() = default;
  GUI_Transition(const GUI_Transition&) = delete;
  GUI_Transition& operator=(const GUI_Transition&) = delete;

  // This frame of the running transition; nothing when none is armed.
  virtual void Draw();
  // The scales and the half-diagonal for the current screen and target.
  virtual void Resize();

  // Keeps the screen as it looks now and arms a transition. Only the main
  // thread may: a call from the worker (the attack report starts one while
  // the loading screen is drawn) does nothing, and so does one in a world
  // without the snapshot's target (one debug line says so).
  void InitiateTransition();
  void CopyScreenToTransition();
  void StartTransition();
  void DrawCircular(float t);
  void DrawDissolve(float t);
  void DrawDiagonalWipe(float t);
  // Screen to snapshot coordinates.
  float UFromX(float x) const;
  float VFromY(float y) const;

  bool IsOwnerThread() const { return std::this_thread::get_id() == owner_; }

  TalmericTimer Clock;  // started on the first drawn frame
  float Duration = 0.0f;
  // Read by other screens: the turn report starts one only when none is.
  bool BArmed = false;
  // Set around a change that passes through several windows, so it shows
  // as one transition from the first snapshot.
  bool BHold = false;
  BaseSprite WipeRect;
  _D3DTLVERTEX WipeTriangle[3];
  _D3DTLVERTEX WipeEdge[4];
  BaseSprite Bands[4];
  TwoTextureVertex CircleQuad[4];
  SmartTexture Mask;
  float HalfDiagonalRadius = 0.0f;
  bool BFirstFrame = false;
  int32_t Style = STYLE_CIRCULAR;
  float UScale = 1.0f;
  float VScale = 1.0f;

 private:
  // The vertex's snapshot coordinates from its screen position.
  void MapToSnapshot(_D3DTLVERTEX& vertex) const;

  std::thread::id owner_;
};

// The one transition, made on first use.
GUI_Transition* GUI_GetTransition();
// Deletes it; the next GUI_GetTransition makes it again.
void GUI_ReleaseTransition();
