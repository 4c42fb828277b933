// The fundraising tab's donors: a framed panel with a card for each of the
// campaign's four donor slots in a 2 x 2 grid (slot 0 top left, 1 top
// right, 2 bottom left, 3 bottom right). A card shows the donor's face,
// name, the two voter groups the donor sympathises with, and two bars,
// generosity and happiness, each red, amber or green; the happiness bar is
// empty at the point where a donor may quit ("DONOR_QUIT_LIMIT") and full
// at perfect happiness. Both bars grow in over the first second after the
// card is first drawn. An empty slot shows only a faint outline.
//
// A sympathy row's click leaves the campaign dialog for that group's
// window; the dialog comes back at the same tab once the window is closed
// (GUI_Stumpora::Recover).
//
// The cards read SIM_Fundraising's donors when built and keep pointers to
// them and to their groups: they live only as long as the campaign dialog,
// which the game flow closes before the donors go.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "BaseSprite.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"
#include "SIM_Fundraising.h"
#include "TalmericTimer.h"

class GUI_Tooltip;
class GUI_WindowBackground;
class SIM_Donor;
class SIM_VoterType;

// One of a donor's two groups: the group's name cut to the row with "...",
// its whole name and mood in a tooltip, and a click that opens the group.
class GUI_DonorSympathy : public GUI_WindowBase {
 public:
  using GUI_WindowBase::SetPosition;

  static constexpr int32_t kTooltipDelay = 30;
  // Room for the tooltip's mood line.
  static constexpr size_t kMoodBytes = 160;

  // The tooltip's second line: the happiness label and the group's mood
  // from -1..1 as a percentage, "Happiness 75%".
  static std::string MoodLine(const std::string& label, float mood);
  // What a click does: the campaign dialog closes (late) and the group's
  // window opens, carrying the dialog's way back. Nothing of the dialog is
  // touched afterwards.
  static void LeaveFor(SIM_VoterType* group);

  explicit GUI_DonorSympathy(SIM_VoterType* group);
  ~GUI_DonorSympathy() override;

  // The base placement, then the name cut to the row's width.
  void SetPosition(float left, float top, float right, float bottom) override;
  bool CheckClick(float x, float y) override;
  void Draw() override;
  void ProcessInput() override;

  std::unique_ptr<GUI_Tooltip> PTooltip;
  SIM_VoterType* const PGroup;  // not owned
  std::string ShownText;
};

// One donor slot's card.
class GUI_Donor : public GUI_WindowBase {
 public:
  static constexpr int32_t kInset = 4;
  static constexpr int32_t kPortraitRoom = 10;
  static constexpr int32_t kGap = 5;
  // Rows and bars, measured from the inner rectangle's top.
  static constexpr int32_t kNameTop = 4;
  static constexpr int32_t kSympathyTop = 24;
  static constexpr int32_t kRowTops[2] = {26, 46};
  static constexpr int32_t kRowHeight = 20;
  static constexpr int32_t kGenerosityTop = 64;
  static constexpr int32_t kGenerosityBar[2] = {67, 85};
  static constexpr int32_t kHappinessTop = 84;
  static constexpr int32_t kHappinessBar[2] = {87, 105};
  // The bars' colours (half alpha) and the outline's.
  static constexpr uint32_t kRed = 0x802727ea;
  static constexpr uint32_t kAmber = 0x8029c5ff;
  static constexpr uint32_t kGreen = 0x803fda76;
  static constexpr uint32_t kOutline = 0x20000000;
  // The bars grow to their length over this long after the first draw.
  static constexpr double kGrowMs = 1000.0;
  // Room for a formatted percentage.
  static constexpr size_t kValueBytes = 16;

  // The colour of a value with the lower mark b: red below b + c, amber
  // below 1 - c, green from there on, where c = (1 - b) / 3.
  static uint32_t ColourFor(float x, float bottom);
  // The same with b the quit limit when asked, else 0.
  static uint32_t GetColor(float x, bool useQuitLimit);
  // How much of the happiness bar shows: (h - q) / (1 - q) held to 0..1;
  // 0 when the limit leaves no room above it (q >= 1).
  static float HappinessShare(float happiness, float quitLimit);
  // How far the bars have grown after that many milliseconds, 0 to 1.
  static float GrowthAt(double elapsedMs);
  // "%.0f%%" of the share x 100.
  static std::string Percent(float share);

  // Where everything goes in a card of a donor with those figures. Only the
  // inner rectangle for an empty slot.
  struct Layout {
    RECT inner = {0, 0, 0, 0};
    RECT portrait = {0, 0, 0, 0};
    int32_t labelX = 0;  // where the labels start
    int32_t valueX = 0;  // where values, rows and bars start
    int32_t barLength = 0;
    RECT generosity = {0, 0, 0, 0};
    RECT happiness = {0, 0, 0, 0};
    RECT rows[2] = {};
  };
  static Layout LayoutFor(const RECT& card, bool donor, float generosity, float happiness,
                          float quitLimit);

  // A card for the donor, or for an empty slot (null).
  explicit GUI_Donor(SIM_Donor* donor);
  ~GUI_Donor() override;

  // The colours and the two sympathy rows, then the layout.
  void Initialise();
  void Draw() override;
  void Resize() override;

  // How far the bars have grown, 0 before the first draw.
  float Growth() const { return growth_; }

  CTexturedSprite Portrait;
  SIM_Donor* const PDonor;  // not owned; null for an empty slot
  Layout Places;
  uint32_t HappinessColour = kRed;
  uint32_t GenerosityColour = kRed;
  std::string NameLabel, Name;
  // The name cut with "..." to the room beside its label.
  std::string ShownName;
  std::string HappinessLabel, HappinessValue;
  std::string GenerosityLabel, GenerosityValue;
  std::string SympathyLabel;
  // Paused until the first draw.
  TalmericTimer GrowTimer;
  GUI_DonorSympathy* PSympathy[2] = {};  // children; null for an empty slot

 private:
  float growth_ = 0.0f;
  bool hasPortrait_ = false;
};

// The framed panel of the four cards under its title.
class GUI_Donors : public GUI_WindowBase {
 public:
  // A card for every donor slot.
  static constexpr int32_t kSlots = SIM_Fundraising::kDonorSlots;
  static constexpr int32_t kInset = 8;
  static constexpr int32_t kGridLeft = 10;
  static constexpr int32_t kGridTop = 40;
  static constexpr int32_t kTitleX = 15;
  static constexpr int32_t kTitleY = 13;
  static constexpr float kFrameCorner = 21.0f;

  struct Layout {
    RECT inner = {0, 0, 0, 0};
    RECT cards[kSlots] = {};
  };
  // Cards of (inner width - 20) / 2 by (inner height - 40) / 2 side by side
  // from 10 px in and 40 px down, without gaps.
  static Layout LayoutFor(const RECT& panel);

  GUI_Donors();
  ~GUI_Donors() override;

  // A card for each slot, in slot order, then the layout.
  void Initialise();
  void Draw() override;
  void Resize() override;

  Layout Places;
  std::string Title;
  GUI_Donor* PCards[kSlots] = {};  // children

 private:
  std::unique_ptr<GUI_WindowBackground> frame_;
};
