// One bubble of the polls' policy-popularity tab: a policy in force, its
// icon on a circle that grows with how far its popularity is from an even
// split and is coloured by whether most voters it touches like it (green),
// dislike it (red) or are split (grey), its name and its popularity as a
// whole percentage. A click opens the policy's window.
//
// The bubble reads its policy's popularity once, when it is built; the tab
// builds its bubbles again after a cancellation. It keeps the policy as a
// plain pointer: the polls window that holds it is closed before the
// game's objects go.
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>
#include <string>

class SIM_Policy;

class GUI_PollsPopularity : public GUI_WindowBase {
 public:
  static constexpr const char* kCircleTexture = "blue_circicon.dds";
  static constexpr const char* kLabelKey = "POLLSPOPULARITY";
  // A policy liked by at most this share of the voters it touches is red,
  // one liked by at least the second green; between them grey.
  static constexpr float kUnpopularAtMost = 0.33f;
  static constexpr float kPopularAtLeast = 0.66f;
  static constexpr LibColor kUnpopularColour = {128, 32, 32, 255};
  static constexpr LibColor kPopularColour = {32, 128, 32, 255};
  static constexpr LibColor kSplitColour = {128, 128, 128, 255};
  // The fill behind the bubble (0xAABBGGRR), brighter under the mouse.
  static constexpr uint32_t kBackground = 0x40c8c8c8u;
  static constexpr uint32_t kBackgroundLit = 0x9ec8c8c8u;
  // The circle is this wide at an even split and grows by the second at
  // either end (everyone for, or everyone against); the icon fills this
  // share of it.
  static constexpr float kSmallestCircle = 48.0f;
  static constexpr float kCircleGrowth = 52.0f;
  static constexpr float kIconShare = 0.75f;
  // Where the pieces lie from the bubble's left and top edges.
  static constexpr int32_t kCircleCentreX = 60;
  static constexpr int32_t kTextLeft = 120;
  static constexpr int32_t kTextRightInset = 10;
  static constexpr int32_t kNameTop = 10;
  static constexpr int32_t kPopularityRise = 30;
  static constexpr int32_t kBackgroundInset = 2;
  static constexpr int32_t kNameLines = 2;
  static constexpr float kClickVolume = 1.0f;

  // How a popularity looks: the circle's side and colour, the icon's side.
  struct Look {
    float circle;
    float icon;
    LibColor colour;
  };
  static Look LookFor(float popularity);
  // The popularity the bubble works with: held to 0..1, an undefined one
  // (no number) as an even split.
  static float Held(float popularity);
  // The whole percentage shown: truncated, never rounded up (66 for 0.669).
  static int32_t Percent(float popularity);
  // "<label>: <percent>%".
  static std::string PopularityText(const std::string& label, float popularity);

  // Where the pieces lie in a bubble's rectangle.
  struct Geometry {
    float centreX, centreY;  // the circle's and the icon's centre
    RECT background;
    float textX;
    float nameY;
    float popularityY;
    int32_t textWidth;  // the name's width, wrapped to it
  };
  static Geometry GeometryFor(const RECT& bubble);

  // Reads the policy's popularity and sets the textures and the text.
  explicit GUI_PollsPopularity(SIM_Policy* policy);
  ~GUI_PollsPopularity() override;

  // Sizes, colours and places the pieces in the bubble's rectangle; the
  // tab calls it after placing the bubble.
  void Initialise();

  bool CheckClick(float x, float y) override;
  void Draw() override;
  void ProcessInput() override;

  SIM_Policy* const PPolicy;  // not owned
  const float Popularity;     // held, as read when the bubble was built
  CTexturedSprite Circle;
  CTexturedSprite Icon;
  std::string Text;  // the popularity text
  std::string Name;  // the policy's display name, in at most two lines
  Look Shape = {};
  Geometry Places = {};
};
