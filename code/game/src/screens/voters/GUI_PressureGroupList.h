// The intelligence window's list of the country's protest and extremist
// groups: one row per group (GUI_PressureGroup) with its name, its
// membership in people and the way it moved last turn, and its threat as a
// bar, extremists marked. The rows read their group once, when they are
// built; the list scrolls when they do not all fit.
//
// The list owns every row it built; the rows of the current scroll position
// are also its children while they show. Rows keep their group as a plain
// pointer: the window that holds the list is closed before the game's
// objects go.
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUI_ScrollingWindow;
class SIM_PressureGroupBase;

class GUI_PressureGroup : public GUI_WindowBase {
 public:
  // The row's fill: white at alpha 32 (0xAABBGGRR).
  static constexpr uint32_t kRowColour = 0x20ffffffu;
  // What the row keeps of its width for the name, the membership and the
  // arrow; the threat bar has the rest, at the right.
  static constexpr int32_t kBarRoom = 530;
  static constexpr float kArrowSize = 20.0f;
  static constexpr int32_t kArrowX = 365;
  static constexpr int32_t kArrowY = 8;
  static constexpr float kMarkSize = 24.0f;
  static constexpr int32_t kMarkLeft = 20;
  static constexpr int32_t kNameLeft = 20;
  static constexpr int32_t kNameGap = 10;
  static constexpr int32_t kTextRise = 1;
  // The threat's faint full-length background, and the dark mark of an
  // extremist group.
  static constexpr LibColor kBackgroundTint = {255, 255, 255, 32};
  static constexpr LibColor kMarkTint = {22, 22, 22, 255};
  static constexpr const char* kProtestTexture = "lowthreat.bmp";
  static constexpr const char* kExtremistTexture = "threat.bmp";
  static constexpr const char* kMarkTexture = "extremist.dds";
  static constexpr const char* kArrowUp = "arrow_up.dds";
  static constexpr const char* kArrowDown = "arrow_down.dds";
  static constexpr const char* kArrowBoth = "arrow_both.dds";
  static constexpr const char* kMinimalKey = "INTEL_MEMBERSHIP_MINIMAL";
  static constexpr const char* kScalarKey = "EXTREMIST_GROUP_MEMBERSHIP_SCALAR";

  // How a group of that kind, threat and trend looks: its bar's texture,
  // whether it wears the mark, its arrow, and the threat held to 0..1 (the
  // share of the bar shown, and of its texture).
  struct Look {
    const char* threatTexture;
    bool mark;
    const char* arrow;
    float threat;
  };
  static Look LookFor(int32_t kind, float threat, int32_t trend);

  // Where the row's pieces lie in its rectangle.
  struct Geometry {
    RECT background;  // the bar's whole length, ending at the row's right edge
    RECT bar;         // the threat's share of it, from its left edge
    float arrowX, arrowY;
    float markX, markY;  // the mark's centre (extremists only)
    int32_t nameX;
    int32_t nameRoom;  // the name's width before the arrow
    int32_t membershipX;
  };
  static Geometry GeometryFor(const RECT& row, float threat, bool extremist);

  // People in a group of that many simulated members: members times the
  // population each stands for, and an extremist group's times the scalar,
  // each step truncated, in 64 bits (a large country passes 2^31). Negative
  // or undefined products count as 0.
  static int64_t HeadCount(int32_t members, float population, bool extremist, float scalar);
  // The membership as the row shows it: the minimal text for no members,
  // else the head count with thousands separators.
  static std::string MembershipText(int32_t members, float population, bool extremist,
                                    float scalar);

  explicit GUI_PressureGroup(SIM_PressureGroupBase* group);
  ~GUI_PressureGroup() override;

  void Draw() override;
  void Resize() override;

  SIM_PressureGroupBase* const PGroup;  // not owned
  CTexturedSprite TrendArrow;
  CTexturedSprite ThreatBackground;
  CTexturedSprite ThreatBar;
  CTexturedSprite ExtremistMark;  // extremist groups only
  float Threat = 0.0f;
  bool BExtremist = false;
  std::string Membership;
  std::string Name;
  std::string ShownName;  // the name cut to its room at the last Resize
  Geometry Places = {};
};

class GUI_PressureGroupList : public GUI_WindowBase {
 public:
  // One row per this many pixels, each inset in its pitch.
  static constexpr int32_t kRowPitch = 25;
  static constexpr int32_t kRowLeft = 20;
  static constexpr int32_t kRowRight = 40;
  static constexpr int32_t kRowTop = 2;
  static constexpr int32_t kRowBottom = 23;
  // The scroll bar, from the list's right edge.
  static constexpr int32_t kBarLeft = 35;
  static constexpr int32_t kBarRight = 15;

  // The rows on screen for a list rectangle, that many rows and a scroll
  // position: each placed row's index and rectangle (the last may be cut by
  // the list's bottom), how many show whole, and the scroll's largest
  // position.
  struct Placement {
    int32_t index;
    RECT rect;
  };
  struct Arrangement {
    std::vector<Placement> rows;
    int32_t whole = 0;
    int32_t maxScroll = 0;
    RECT bar = {0, 0, 0, 0};
  };
  static Arrangement ArrangementFor(const RECT& list, int32_t rows, int32_t scrollPos);

  GUI_PressureGroupList();
  ~GUI_PressureGroupList() override;

  // The scroll bar, and the rows of the pressure-group manager's groups.
  void Initialise();
  // The rows afresh: every group of the manager, in its order...
  void Populate();
  // ...or these, in this order (a list made for a purpose).
  void Populate(const std::vector<SIM_PressureGroupBase*>& groups);
  // The rows of the scroll position that fit, placed, as the children.
  void ArrangeIcons();

  void Draw() override;
  void Resize() override;
  // The wheel over the list scrolls it a row at a time.
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  const std::vector<std::unique_ptr<GUI_PressureGroup>>& Rows() const { return rows_; }
  const std::vector<GUI_PressureGroup*>& Shown() const { return shown_; }

  GUI_ScrollingWindow* PScrollBar = nullptr;  // a child
  int32_t WholeRows = 0;

 private:
  // The rows on screen leave the children without being deleted.
  void DetachShown();

  std::vector<std::unique_ptr<GUI_PressureGroup>> rows_;
  std::vector<GUI_PressureGroup*> shown_;  // into rows_
};
