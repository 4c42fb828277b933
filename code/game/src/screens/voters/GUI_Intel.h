// The intelligence window: the report on the country's protest and
// extremist groups. A framed panel over the security service's backdrop
// lists every group with its membership, the way it moved last turn and
// its threat (GUI_PressureGroupList); below the list it says how effective
// the security service is and shows, as gauges, the policies that make it
// so (GUI_IntelInputs), each leading to its policy. A briefing sound plays
// when the window is first drawn and stops when it goes.
//
// Full screen and modal; at most one exists (PTheWindow). Everything it
// shows is read from the game when it is built. It holds groups and
// policies as plain pointers and is closed before a load, a new game or a
// turn lets them go (BCloseOnRestart).
#pragma once

#include "BaseSprite.h"
#include "GUI_ScreenKit.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>
#include <string>

class GUI_IconButton;
class GUI_IntelInputs;
class GUI_PressureGroupList;

class GUI_Intel : public GUI_FullScreenWindow, public GUI_SingleInstance<GUI_Intel> {
 public:
  static constexpr int32_t kFrameHalfWidth = 512;
  // Each group takes a row of this pitch; the frame adds this much room
  // for the title, the headings and the policy row, and grows no taller
  // than this: past it the list scrolls.
  static constexpr int32_t kRowPitch = 25;
  static constexpr int32_t kFrameRoom = 195;
  static constexpr int32_t kTallestFrame = 760;
  static constexpr int32_t kLongestList = kTallestFrame - kFrameRoom;
  static constexpr int32_t kBackdropSize = 2048;
  static constexpr const char* kBackdropTexture = "intel.jpg";
  static constexpr const char* kSound = "vq_intel.ogg";
  static constexpr float kSoundVolume = 0.5f;
  static constexpr const char* kTutorial = "Intel";
  static constexpr const char* kSecuritySection = "security effectiveness";

  // Where everything lies on a screen of that size with that many groups
  // and an effectiveness line that wide.
  struct Layout {
    int32_t frameHeight = 0;
    int32_t listHeight = 0;
    RECT frame = {0, 0, 0, 0};
    RECT close = {0, 0, 0, 0};
    RECT list = {0, 0, 0, 0};
    RECT inputs = {0, 0, 0, 0};
    float centreX = 0.0f;  // the backdrop's centre
    float centreY = 0.0f;
  };
  static Layout LayoutFor(int32_t width, int32_t height, int32_t groups,
                          int32_t effectivenessWidth);
  // "How effective the service is" and its word for the security value.
  static std::string EffectivenessLine(float security);

  // Opens the window, replacing an open one, after a screen transition.
  static void Create();
  // The close cross: the transition's picture, then the window goes.
  static void Close(uintptr_t value);

  GUI_Intel();
  ~GUI_Intel() override;

  void Draw() override;
  void Resize() override;
  bool IsDialog() const override { return true; }

  GUI_IconButton* PCloseButton = nullptr;       // owned by the button list
  GUI_PressureGroupList* PGroupList = nullptr;  // the children own these
  GUI_IntelInputs* PInputs = nullptr;
  std::string Title;
  std::string GroupHeading;
  std::string MembershipHeading;
  std::string ThreatHeading;
  std::string Effectiveness;
  int32_t SoundSource = -1;
  bool BSoundPending = false;
  Layout Places;

 private:
  GUI_WindowBackground frame_;
  CTexturedSprite backdrop_;
};
