// The screen a game is played on (mode 2): the ring of sectors round the
// voter-group cluster, the icons in the sectors, and every in-game window
// above them. The mode draws only the map; the windows are the window
// manager's. Clicks go to the windows first and the icons second; a right
// click asks for the new policies, Escape for the way out, "j" shakes the
// icons into new places. The simulation is read here, never changed.
#pragma once

#include "GUI_ButtonList.h"
#include "GUI_GameModeBase.h"
#include "TalmericTimer.h"

#include <cstdint>
#include <string>

class GUI_WindowBase;
class SIM_Neuron;

class GUI_Game : public GUI_GameModeBase, public GUIButtonList {
 public:
  // Behind the map, opaque light grey.
  static constexpr uint32_t kBackground = 0xffe0e0e0u;
  // The frame FrameFactor is measured in: 1.0 at 60 frames a second.
  static constexpr float kReferenceFrameMs = 16.666666f;
  static constexpr uint32_t kEscapeScancode = 41;

  GUI_Game();
  ~GUI_Game() override;

  void Draw() override;
  void HandleCharacter(char c) override;
  void HandleCharacter(wchar_t c) override;
  void HandleKey(uint32_t scancode) override;
  void ProcessInput() override;
  void CheckClick() override;
  void CheckRightClick() override;
  void Deactivate() override;
  void Resize() override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  // The window of the neuron at the other end of a clicked effect; only
  // the effect's sign matters. The window opened, or null.
  GUI_WindowBase* ShowDetails(SIM_Neuron* neuron, float effect);
  // The details entry of the opener table (GUI_Host::OPENER_DETAILS): the
  // windows on screen are left for the neuron's window, which carries
  // their way back; a pledge's grudge leads to the manifesto, where the
  // player already is back.
  static GUI_WindowBase* OpenDetails(uintptr_t neuron, int32_t sign, GUI_WindowBase* parent);
  // A screenshot under that name at the next frame no quarterly report
  // covers.
  void PrepareScreenshot(std::string name);

  // Milliseconds since the previous frame over a 60th of a second, not
  // capped: after a long stay elsewhere the effect lines finish in one
  // frame.
  float FrameFactor = 1.0f;
  bool BScreenshotPending = false;
  std::string ScreenshotName;

 private:
  void Character(uint32_t c, bool byte);

  TalmericTimer frameTimer_;
};

// The one main screen, built on first use and kept to the end.
GUI_Game* GUI_GetGame();
