// The upper part of the campaign's fundraising tab: the campaign funds of
// the player's party and of the opponent over the term as two lines on a
// grid over a faint picture, and for each side a box with a pie of where
// its money came from, party members or donors. The richer side's box is
// the upper one (the opponent's on a tie). The lines are revealed from the
// left during the first second after the chart is first drawn.
//
// The campaign dialog's tab places it and calls Initialise (or
// InitialiseFor with its rectangle). It reads the funds, donor totals and
// fund histories of SIM_Fundraising and the mission's term length when it
// is initialised and laid out, keeps no pointer into the game, and lives
// as long as its tab.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "BaseSprite.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"
#include "SIM_Fundraising.h"
#include "TalmericTimer.h"

class GUI_SimplePieChartSegment;

class GUI_FundraisingChart : public GUI_WindowBase {
 public:
  // The fund histories hold a term's turns at most; a longer term shows
  // its latest 33.
  static constexpr int32_t kMaxPoints = SIM_Fundraising::kHistorySize;
  // The peak's headroom above the highest fund, and its least value.
  static constexpr float kPeakHeadroom = 1.1f;
  static constexpr float kMinPeak = 0.01f;
  static constexpr double kRevealMs = 1000.0;
  static constexpr float kLineWidth = 4.0f;
  static constexpr uint32_t kPlayerColour = 0xff18c818;
  static constexpr uint32_t kOpponentColour = 0xff1818c8;
  static constexpr uint32_t kPlayerBoxColour = 0x2020f020;
  static constexpr uint32_t kOpponentBoxColour = 0x202020f0;
  static constexpr int32_t kPictureAlpha = 64;
  static constexpr const char* kPicture = "fundraising.jpg";

  enum SIDE : int32_t { SIDE_PLAYER = 0, SIDE_OPPONENT = 1 };
  enum SEGMENT : int32_t {
    PLAYER_MEMBERS = 0,
    PLAYER_DONORS = 1,
    OPPONENT_MEMBERS = 2,
    OPPONENT_DONORS = 3
  };
  static const LibColor kSwatchColours[4];

  // Where everything goes in the chart's rectangle.
  struct Layout {
    RECT grid = {0, 0, 0, 0};
    int32_t centreY = 0;  // the grid's vertical centre
    // By SIDE.
    std::array<RECT, 2> boxes{};
    std::array<RECT, 2> grown{};
    // By SEGMENT: the members' swatch above its box, the donors' below.
    std::array<RECT, 4> swatches{};
    // The pies' radius: the box's height less 40 px, at most half the
    // box's height and width; 0 or less: the boxes are too small for pies.
    int32_t pieRadius = 0;
  };
  // The player's box is the upper one only while the player has strictly
  // more money.
  static Layout LayoutFor(const RECT& chart, bool playerAhead);
  // The points the chart shows for a term: 0 to kMaxPoints.
  static int32_t PointsFor(int32_t termLength);
  // The highest of the first n entries of both histories, with headroom,
  // never below kMinPeak.
  static float PeakFor(const SIM_Fundraising& funds, int32_t n);
  // The spacing of the points from the grid's right edge.
  static int32_t StepFor(int32_t gridWidth, int32_t n);
  // The segments of each fund line for n points: none below two points.
  static int32_t LineSegments(int32_t n);
  // The donors' part of a side's funds, 0 to 1 (0 without funds).
  static float DonorShare(float donations, float funds);

  GUI_FundraisingChart();
  ~GUI_FundraisingChart() override;

  // Takes the title, the peak and the points from the game, then lays the
  // chart out in its rectangle.
  virtual void Initialise();
  // The same after placing the chart in the rectangle.
  void InitialiseFor(const RECT& chart);

  void Draw() override;
  void Resize() override;

  const Layout& Places() const { return layout_; }
  float Peak() const { return peak_; }
  int32_t PointCount() const { return points_; }
  // Screen y of point i of a side.
  float Height(int32_t side, int32_t i) const { return heights_[side][i]; }
  const GUI_SimplePieChartSegment* Segment(int32_t k) const { return segments_[k]; }
  const std::string& Title() const { return title_; }
  // How much of the grid's width the lines show, 0 to 1.
  double Reveal() const;
  // The fund lines' segments the last frame drew, both sides together.
  int32_t LineSegmentsDrawn() const { return linesDrawn_; }

 private:
  void DrawGrid();
  void DrawLine();
  void PlaceConnector(BaseSprite* connector, const RECT& box, const RECT& grown) const;

  std::string title_;
  std::string you_;
  std::string opponent_;
  std::string members_;
  std::string donors_;
  float peak_ = kMinPeak;
  int32_t points_ = 0;
  std::array<std::array<float, kMaxPoints>, 2> heights_{};
  CTexturedSprite picture_;
  std::array<GUI_SimplePieChartSegment*, 4> segments_{};  // children
  TalmericTimer reveal_;
  Layout layout_;
  std::array<BaseSprite, 2> connectors_;
  int32_t linesDrawn_ = 0;
};
