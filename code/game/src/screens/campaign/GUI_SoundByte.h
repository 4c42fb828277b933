// One soundbyte as a card: the group it pleases with its headshot and green
// arrows at the left, the group it annoys (when it has one) with its headshot
// and red arrows at the right, and the speech's banner between them. The
// speeches tab's list holds selectable cards (a click ticks or unticks one,
// at most four ticked per list); the reception shows the chosen ones in the
// display style, always lit and never changed by a click.
//
// A card reads its soundbyte and the soundbyte's groups while it lives: the
// campaign dialog and the reception that hold cards are closed before the
// game's objects go.
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>
#include <memory>

class GUI_Tooltip;
class SIM_VoterType;
struct SIM_Soundbyte;

// A voter group's face on a card, with a tooltip of the group's name, its
// approval and its share of the electorate.
class GUI_SoundByteVoter : public GUI_WindowBase {
 public:
  static constexpr const char* kTexturePrefix = "headshot_";
  static constexpr const char* kTextureSuffix = ".dds";
  static constexpr const char* kHappinessKey = "VDG_HAPPINESS";
  static constexpr const char* kMembershipKey = "VDG_MEMBERSHIP";
  // Frames the mouse rests before the tooltip shows.
  static constexpr int32_t kTooltipDelay = 5;
  // A tooltip line is formatted into this many bytes.
  static constexpr size_t kLineBytes = 2048;

  // "headshot_" + the group's name in lower case + ".dds".
  static std::string TextureFor(const SIM_VoterType* group);
  // The group's approval (-1..1) as a share of 0..100 %; undefined is 50 %.
  static float HappinessPercent(float value);
  // "<label> : <value>%", the value rounded to a whole number.
  static std::string Line(const std::string& label, float percent);

  explicit GUI_SoundByteVoter(SIM_VoterType* group);
  ~GUI_SoundByteVoter() override;

  // Lays the face out; nothing else.
  void Initialise();
  void Draw() override;
  void Resize() override;
  void ProcessInput() override;

  CTexturedSprite Headshot;
  std::unique_ptr<GUI_Tooltip> PTooltip;
};

class GUI_SoundByte : public GUI_WindowBase {
 public:
  enum STYLE : int32_t {
    STYLE_DISPLAY = 0,     // drawn highlighted; the reception's cards
    STYLE_SELECTABLE = 1,  // the speeches tab's list
  };

  // The most soundbytes one speech takes: with this many ticked, the list's
  // other cards step aside.
  static constexpr int32_t kMaxSelected = 4;
  // An effect shows as this many arrows at most (per side).
  static constexpr int32_t kMaxArrows = 3;
  static constexpr float kArrowSize = 16.0f;
  // Arrows point up: the picture's right-pointing arrow turned this far.
  static constexpr float kArrowAngle = 270.0f;
  static constexpr float kBannerWidth = 200.0f;
  static constexpr float kBannerHeight = 50.0f;
  // The card's frame leaves this much of the window free at the right.
  static constexpr int32_t kCardInsetRight = 10;
  // The gaps between the card's edge, a headshot, its arrows and the banner.
  static constexpr int32_t kGap = 10;
  // The headshot's side is the window's height less this.
  static constexpr int32_t kHeadshotInset = 12;
  // The banner sits this far below the card's middle.
  static constexpr int32_t kBannerDrop = 4;
  static constexpr float kFrameCorner = 21.0f;
  static constexpr const char* kFrameTexture = "window_background.dds";
  static constexpr const char* kArrowTexture = "gui_arrow.dds";
  static constexpr const char* kBannerTexture = "soundbyte.dds";
  static constexpr LibColor kEmptyFrame = {170, 170, 170, 200};
  static constexpr LibColor kFavouredArrow = {6, 192, 6, 255};
  static constexpr LibColor kOppositeArrow = {192, 6, 6, 255};
  static constexpr LibColor kBannerPlain = {110, 110, 110, 255};
  static constexpr LibColor kBannerLit = {44, 158, 255, 255};

  // Where a card's pieces lie in its window's rectangle.
  struct Layout {
    RECT card;  // the frame's rectangle
    RECT favoured, opposite;
    float arrowX[2];                // the arrows' column: favoured, opposite
    float arrowTop[2];              // the first arrow's centre y; each next is 16 px lower
    float bannerLeft, bannerRight;  // the room between the arrows
    float bannerX, bannerY, bannerWidth;
    float bannerU0, bannerU1;  // the part of the picture shown
  };
  static Layout LayoutFor(const RECT& window, bool favoured, int32_t favouredArrows, bool opposite,
                          int32_t oppositeArrows);
  // An effect as arrows: its whole part (effects run 1 to 3).
  static int32_t ArrowsFor(float effect);

  GUI_SoundByte(SIM_Soundbyte* soundbyte, STYLE style);
  ~GUI_SoundByte() override;

  void Initialise();
  bool CheckClick(float x, float y) override;
  void Draw() override;
  void Resize() override;
  void ProcessInput() override;

  SIM_Soundbyte* PSoundbyte = nullptr;  // not owned
  STYLE Style = STYLE_SELECTABLE;
  bool BSelected = false;
  GUI_WindowBackground Frame;
  RECT CardRect = {0, 0, 0, 0};
  GUI_SoundByteVoter* PFavoured = nullptr;  // a child; null without the group
  GUI_SoundByteVoter* POpposite = nullptr;  // a child; null without the group
  CTexturedSprite Arrows[2 * kMaxArrows];   // the favoured three, then the opposite three
  int32_t FavouredArrows = 0;
  int32_t OppositeArrows = 0;
  CTexturedSprite Banner;
  Layout Places = {};
};
