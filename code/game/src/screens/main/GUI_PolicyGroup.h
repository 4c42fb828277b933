// One sector of the map's ring: a policy group's wedge between its two
// angles, the icons of its situations, policies and statistics, and their
// layout. The sector owns its icons; its icons list places them. While the
// mouse is inside the wedge it is lit with the group's background texture,
// and it always draws its two border rays.
//
// A sector reads its group and the group's neurons while it lives: the
// ring is closed, icons first, before the game lets them go.
#pragma once

#include "GEngine.h"
#include "PlainTypes.h"
#include "SmartTexture.h"

#include <cstdint>
#include <memory>
#include <vector>

class GUI_IconBase;
class GUI_IconsList;
class SIM_PolicyGroup;

class GUI_PolicyGroup {
 public:
  // The icons' half-size while they fit, and the step it shrinks by until
  // none is too close to a neighbour.
  static constexpr float DEFAULT_ICON_SIZE = 60.0f;
  static constexpr float kShrinkStep = 2.0f;
  // Random starting places: this many tries, in a wedge of a seventh of the
  // ring from the start angle, between these distances from the centre.
  static constexpr int32_t kRandomTries = 200;
  static constexpr float kRandomSpan = 360.0f / 7.0f;
  static constexpr float kRandomNear = 120.0f;
  static constexpr float kRandomFar = 500.0f;
  // The lit wedge: white at this alpha over the group's texture.
  static constexpr int32_t kFillAlpha = 23;
  // The border rays' grey.
  static constexpr int32_t kBorderGrey = 100;

  explicit GUI_PolicyGroup(SIM_PolicyGroup* group);
  virtual ~GUI_PolicyGroup();
  GUI_PolicyGroup(const GUI_PolicyGroup&) = delete;
  GUI_PolicyGroup& operator=(const GUI_PolicyGroup&) = delete;

  // Deletes the icons and makes one for each situation, policy and
  // statistic of the group, in that order, each at a random place.
  void BuildIcons();
  void Refresh();
  // The engine's screen.
  void Resize();
  // The fill and the voter-group panel's frame for that screen; the next
  // Draw lays the sector out.
  void ResizeTo(int32_t width, int32_t height);
  // Lays the sector out first if it must.
  void Draw();
  // The layout: icons as large as fit, shrunk until none overlaps; then the
  // registry's picture cache is stale.
  void Jiggle();
  // A random place in the sector for a new icon.
  V2 GetRandomPosition() const;
  // Deletes the icons.
  void ClearIcons();
  // Takes an icon, placed at random; the next Draw lays the sector out.
  void AddIcon(std::unique_ptr<GUI_IconBase> icon);
  // Drops the icon from the layout; the rest are laid out again next.
  void RemoveIcon(const GUI_IconBase* icon);
  // Whether the angle lies in the wedge, the border rays included.
  bool HoldsAngle(float angle) const;

  // Either angle brought into 0..360 by one turn.
  static float NormaliseAngle(float angle);

  SIM_PolicyGroup* PGroup = nullptr;  // not owned
  float StartAngle = 0.0f;
  float EndAngle = 0.0f;
  std::unique_ptr<GUI_IconsList> PIconsList;
  float H = DEFAULT_ICON_SIZE;
  bool BDirty = true;
  std::vector<std::unique_ptr<GUI_IconBase>> Icons;
  _D3DTLVERTEX Fill[3] = {};
  SmartTexture BackgroundTexture;

 private:
  // Adds the icon to both lists at a random place.
  void Adopt(std::unique_ptr<GUI_IconBase> icon);
  // Both half-sizes at once.
  void SetH(float h);

  int32_t screenWidth_ = 0;
  int32_t screenHeight_ = 0;
};
