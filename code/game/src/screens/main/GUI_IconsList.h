// The geometry of one sector of the map's ring: where its icons may stand,
// a deterministic re-layout that spreads them as far apart as the sector
// allows, small random nudges, and the count of icons still too close to a
// neighbour, which makes the sector shrink its icons. The list holds the
// sector's icons without owning them (the sector does) and sees the lists
// of the two neighbouring sectors, so icons keep apart across borders.
//
// Angles are degrees, 0 up the screen, growing clockwise, kept in 0..360;
// the centre is the screen's middle in whole pixels. Random draws come from
// the interface table only: laying out the map never shifts the game's
// own sequence.
#pragma once

#include "PlainTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class GUI_IconBase;
class GUI_PolicyGroup;

class GUI_IconsList {
 public:
  // The first ring the re-layout tries, the step between rings and between
  // angles on a ring.
  static constexpr int32_t kFirstRing = 100;
  static constexpr int32_t kRingStep = 32;
  static constexpr float kAngleStep = 2.0f;
  // Separations start here (999 squared): farther counts as this far.
  static constexpr float kFarSq = 998001.0f;
  // A nudge: this many tries, each this far at most and at least.
  static constexpr int32_t kNudgeTries = 6;
  static constexpr float kNudgeMin = 2.0f;
  static constexpr float kNudgeMax = 12.0f;
  // Icons closer than this many half-sizes overlap.
  static constexpr float kOverlapFactor = 2.2f;

  explicit GUI_IconsList(GUI_PolicyGroup* sector);
  virtual ~GUI_IconsList();
  GUI_IconsList(const GUI_IconsList&) = delete;
  GUI_IconsList& operator=(const GUI_IconsList&) = delete;

  // The point at that angle and distance from the centre.
  V2 GetPosition(float angle, float distance) const;
  // Inside the screen by h, below the top strip by h, and (in whole pixels)
  // outside the people's rectangle at this h.
  bool PosValid(V2 point) const;
  // At its own distance from the centre, about h inside both border rays.
  bool AngleValid(V2 point) const;
  // The smallest squared distance from the point to any other icon of this
  // list and the two neighbours' lists; kFarSq when none is nearer.
  float NewGetSeparation(V2 point, const GUI_IconBase* icon) const;
  // Places every icon in order at the point of a polar grid farthest from
  // the icons already placed; ties go to the inner ring, then the smaller
  // angle. With no valid point an icon goes to (0, 0).
  void RepositionAllIcons(float start, float end);
  // JiggleIcon for each icon in order.
  void JiggleAll();
  // Six random small moves; the one that leaves the icon farthest from
  // every other registered icon wins, if it beats standing still.
  void JiggleIcon(GUI_IconBase* icon);
  // The icons whose nearest other registered icon is closer than 2.2 h.
  int32_t GetOverlapCount(float h) const;

  // The neighbours in the ring (a single sector is its own).
  void SetAdjacent(GUI_IconsList* previous, GUI_IconsList* next);
  // The voter-group panel's drawn frame, which no disc the list draws may
  // reach.
  void SetPeoplesRect(RECT panelFrame);
  // Where no centre may stand: the panel's frame grown by the reach of the
  // disc of an icon of half-size h, in whole pixels rounded up. It follows
  // h, so icons shrunk to fit a crowded sector also gain the room their
  // smaller discs leave by the panel.
  RECT GetPeoplesRect() const;
  // The screen the geometry is worked out on.
  void SetScreenSize(int32_t width, int32_t height);
  void AddIcon(GUI_IconBase* icon);
  // Drops every entry of the icon.
  void RemoveIcon(const GUI_IconBase* icon);
  // Empties the list; the icons are not deleted.
  void ClearIcons();

  // The top strip's height, as its last layout left it.
  static int32_t TopStripHeight();
  // The middle of the icon's integer rectangle.
  static V2 Centre(const GUI_IconBase* icon);
  // The icon's rectangle becomes the point +- h.
  void Place(GUI_IconBase* icon, V2 point) const;
  // The angle test's two bounds at that distance: the angles of the points
  // h inside the start ray and h inside the end ray.
  void AngleBounds(float start, float end, float distance, float* first, float* last) const;

  std::vector<GUI_IconBase*> Icons;  // not owned: the sector owns them
  float H = 60.0f;
  GUI_PolicyGroup* PPolicyGroup = nullptr;  // not owned: owns this list
  GUI_IconsList* PPrevious = nullptr;       // not owned
  GUI_IconsList* PNext = nullptr;           // not owned
  RECT PanelFrame = {0, 0, 0, 0};
  // The sector's two angles in 0..360, copied from it so that the geometry
  // can be worked out without one.
  float StartAngle = 0.0f;
  float EndAngle = 0.0f;

 private:
  // The centre of the screen, halved in whole pixels.
  V2 ScreenCentre() const;
  // The re-layout's valid grid points, in scan order.
  std::vector<V2> Candidates(float start, float end, int32_t reach) const;
  class CentreTable;
  class CandidateField;
  // JiggleIcon measuring against the table, which follows the icon's move
  // (the icon's entry in it given).
  void JiggleWith(GUI_IconBase* icon, CentreTable* registered, size_t entry);

  int32_t screenWidth_ = 0;
  int32_t screenHeight_ = 0;
};
