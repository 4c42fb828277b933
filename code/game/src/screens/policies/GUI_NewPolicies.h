// The new-policies screen: the policies of one ministry not yet in force,
// the ones the player can afford first, with a tab for each ministry along
// the top and the new-policy panel (GUI_NewPolicyDetails) beside the list.
//
// The screen is modal and covers the whole back buffer; at most one exists,
// reached through PTheWindow. It reads the policy groups and policies of the
// game and the player's political capital while it is built and whenever a
// tab changes the ministry; it closes through its cross, Escape, or the
// introduction of a policy, always through the window manager's late
// deletion, so a button may close it from its own callback.
#pragma once

#include "BaseSprite.h"
#include "GUI_ScreenKit.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUI_IconButton;
class GUI_NewPolicyDetails;
class GUI_PolicyList;
class GUI_PolicyListTab;
class GUI_ScrollingWindow;
class SIM_Policy;
class SIM_PolicyGroup;

class GUI_NewPolicies : public GUI_FullScreenWindow, public GUI_SingleInstance<GUI_NewPolicies> {
 public:
  // The panel is this wide, centred, and one of these heights: the
  // tallest that leaves more than kHeightRoom of the back buffer.
  static constexpr int32_t kPanelHalfWidth = 512;
  static constexpr int32_t kSmallestHeight = 740;
  static constexpr int32_t kHeightStep = 55;
  static constexpr int32_t kHeightSteps = 6;
  static constexpr int32_t kHeightRoom = 100;
  // The details panel never grows past the smallest panel's height.
  static constexpr int32_t kDetailsTallest = 740;

  static int32_t PanelHeightFor(int32_t backHeight);
  static RECT PanelFor(int32_t backWidth, int32_t backHeight);
  // The distance between tabs for that many groups; 0 with none.
  static float TabPitch(const RECT& panel, int32_t groups);
  // Tab `index` of `groups`, as laid out (cut to whole pixels).
  static RECT TabFor(const RECT& panel, int32_t groups, int32_t index);
  static RECT ListFor(const RECT& panel);
  static RECT DetailsFor(const RECT& panel);
  static RECT CloseFor(const RECT& panel);

  // Replaces an open screen with a new one on the first group.
  static void Create();
  // The cross: the closing transition's picture while the screen still
  // shows, then the open screen goes, late.
  static void Close(uintptr_t value);

  GUI_NewPolicies();
  ~GUI_NewPolicies() override;

  void Draw() override;
  void Resize() override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  // The group's tab is selected and the list shows its policies.
  void SetCurrentGroup(SIM_PolicyGroup* group);

  GUI_NewPolicyDetails* PDetails = nullptr;  // a child
  GUI_PolicyList* PPolicyList = nullptr;     // a child
  RECT Panel = {0, 0, 0, 0};
  GUI_IconButton* PCloseButton = nullptr;    // owned by the button list
  SIM_PolicyGroup* PCurrentGroup = nullptr;  // not owned; null with no group
  GUI_WindowBackground Frame;
  std::vector<GUI_PolicyListTab*> Tabs;  // children
  std::string Title;
};

// One ministry's tab along the top of the screen.
class GUI_PolicyListTab : public GUI_WindowBase {
 public:
  static constexpr LibColor kPlain = {255, 255, 255, 255};
  static constexpr LibColor kLit = {200, 200, 200, 255};  // current or under the mouse

  explicit GUI_PolicyListTab(SIM_PolicyGroup* group);
  ~GUI_PolicyListTab() override;

  bool CheckClick(float x, float y) override;
  void Draw() override;
  void Resize() override;

  SIM_PolicyGroup* PGroup = nullptr;  // not owned
  GUI_WindowBackground Frame;
  std::string Label;  // the group's name cut to the tab
};

// A policy of the list: its icon as a silhouette and its name, framed red
// when the player cannot afford it.
class GUI_NewPolicyStrip : public GUI_WindowBase {
 public:
  struct Colours {
    LibColor normal;
    LibColor hover;
  };
  static constexpr LibColor kAffordable = {255, 255, 255, 255};
  static constexpr LibColor kAffordableHover = {190, 220, 190, 255};
  static constexpr LibColor kUnaffordable = {200, 64, 64, 255};
  static constexpr LibColor kUnaffordableHover = {220, 84, 84, 255};
  static constexpr LibColor kSelected = {200, 200, 200, 255};

  // With the capital option off every policy is affordable.
  static bool AffordableFor(bool capitalOption, int32_t points, int32_t cost);
  static Colours ColoursFor(bool affordable);
  // The frame's colour as drawn: only an affordable strip shows it is the
  // one the panel describes.
  static LibColor FrameColourFor(bool affordable, bool hover, bool selected);

  explicit GUI_NewPolicyStrip(SIM_Policy* policy);
  ~GUI_NewPolicyStrip() override;

  bool CheckClick(float x, float y) override;
  void Draw() override;
  void Resize() override;
  void ProcessInput() override;

  // The colour the frame takes at the next draw.
  LibColor CurrentFrameColour() const;

  CTexturedSprite Icon;
  SIM_Policy* PPolicy = nullptr;  // not owned
  LibColor NormalColour = kAffordable;
  LibColor HoverColour = kAffordable;
  GUI_WindowBackground Frame;
  bool BAffordable = true;  // fixed at each Resize
  std::string Label;
};

// The current group's introducible policies, scrolled a strip at a time.
// The list owns every strip it built; the ones on screen are also its
// children for as long as they show.
class GUI_PolicyList : public GUI_WindowBase {
 public:
  static constexpr int32_t kStripPitch = 55;

  // The group's policies not in force and allowed in this mission, those
  // the points pay for first, each part in the game's order. The points
  // decide whatever the capital option says.
  static std::vector<SIM_Policy*> IntroduciblePolicies(const SIM_PolicyGroup* group,
                                                       int32_t points);

  GUI_PolicyList();
  ~GUI_PolicyList() override;

  void Initialise();
  // Back to the top with the group's strips.
  void Refresh(SIM_PolicyGroup* group);
  void Populate();
  // The strips from the scroll position on that fit, placed.
  void ArrangeIcons();

  void Draw() override;
  void Resize() override;

  const std::vector<std::unique_ptr<GUI_NewPolicyStrip>>& Strips() const { return strips_; }
  const std::vector<GUI_NewPolicyStrip*>& Shown() const { return shown_; }

  GUI_ScrollingWindow* PScrollBar = nullptr;  // a child
  SIM_PolicyGroup* PGroup = nullptr;          // not owned
  GUI_WindowBackground Frame;
  RECT ListArea = {0, 0, 0, 0};
  RECT ClipArea = {0, 0, 0, 0};

 private:
  // The strips on screen leave the children without being deleted.
  void DetachShown();

  std::vector<std::unique_ptr<GUI_NewPolicyStrip>> strips_;
  std::vector<GUI_NewPolicyStrip*> shown_;          // into strips_
  const GUI_NewPolicyStrip* underMouse_ = nullptr;  // compared, never followed
};
