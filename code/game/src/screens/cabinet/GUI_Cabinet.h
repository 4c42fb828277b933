// The cabinet window: every government post in a row (one per policy group),
// the post picked in the row shown in the selected-minister panel below it,
// a button to the list of free ministers and, while political capital is in
// use, the capital panel. From here the player fires, hires and reshuffles.
//
// Full screen and modal; at most one exists (PTheWindow). The posts keep
// their policy group and its minister; the values shown are read when the
// window opens and again on Refresh, not every frame. The flow closes it
// before a load, a new game or a turn lets the ministers go. Closing it
// (its button or Escape) refreshes the top strip, whose capital it may have
// spent.
//
// The three actions the window takes on the game are free functions below,
// so they can be played without a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BaseSprite.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

class GUI_ButtonText;
class GUI_IconButton;
class GUI_Minister;
class GUI_SelectedMinister;
class GUI_TextContainer;
class SIM_Minister;
class SIM_PolicyGroup;

namespace cabinet {

// The capital option, read when asked.
bool CapitalInUse();
// The campaign content is on (its mod enabled under either name).
bool CampaignOn();
// Whole points a reshuffle costs, from the tuning.
int32_t ReshuffleCost();

// Each of the three changes the cabinet the voters see: their approval and
// the parties' activists are worked out again at once.
//
// Every serving minister back to the pool of free ministers, the warnings
// of ministers without a post dropped, the reshuffle script run once, the
// cost paid (nothing while capital is not in use).
void Reshuffle();
// Pays the minister's firing price and fires it (the post is vacated);
// the player's count of ministers fired this term grows by one. False, and
// nothing changes, without a minister.
bool Fire(SIM_Minister* minister);
// Puts a free minister into a vacant post, at no cost. A filled post, a
// minister holding a post or a missing one is reported and changes nothing.
bool Hire(SIM_PolicyGroup* group, SIM_Minister* minister);

// The room a label takes in a bounded format.
constexpr size_t kLabelBytes = 127;
// Frames the mouse rests on a button before its tooltip shows.
constexpr int32_t kTooltipDelay = 60;
// A number and a few letters.
constexpr size_t kValueBytes = 11;

// The text, at most that many bytes of it, cut at a character boundary.
std::string Cut(const std::string& text, size_t bytes = kLabelBytes);
// The key's translation, cut as a label.
std::string Translated(const char* key);

}  // namespace cabinet

// One post of the row: the minister's face, the ministry's name under it
// and, while capital is in use, the capital the minister brings.
class GUI_CabinetPost : public GUI_WindowBase {
 public:
  static constexpr uint32_t kNameStripColour = 0xff2b2b2b;
  static constexpr uint32_t kCapitalStripColour = 0xffc6c6c6;
  static constexpr uint32_t kNameColour = 0xffffffff;
  static constexpr int32_t kIconSize = 28;

  GUI_CabinetPost();
  ~GUI_CabinetPost() override;

  void Initialise(SIM_PolicyGroup* group);
  // Reads the same group again.
  void Refresh();
  // A click inside shows this post in the selected-minister panel.
  bool CheckClick(float x, float y) override;
  void Draw() override;
  void Resize() override;

  GUI_Minister* PMinisterWidget = nullptr;  // a child
  SIM_PolicyGroup* PGroup = nullptr;        // not owned
  std::string Name;                         // cropped to the post's width
  std::string CapitalText;
  CTexturedSprite CapitalIcon;
  RECT NameStrip = {0, 0, 0, 0};
  RECT CapitalStrip = {0, 0, 0, 0};
  SIM_Minister* PMinister = nullptr;  // the group's when last read; not owned
  bool BCapital = false;              // the capital option at construction
};

// The row of posts and the reshuffle button under it.
class GUI_CurrentCabinet : public GUI_WindowBase {
 public:
  // The row is cut into this many slots, whatever the number of groups.
  static constexpr int32_t kSlots = 7;

  // A post's rectangle in a row's rectangle.
  static RECT PostRect(const RECT& row, int32_t index);

  GUI_CurrentCabinet();
  ~GUI_CurrentCabinet() override;

  // A post for every policy group in order, then the button.
  void Initialise();
  // The button's label, enabled state and place.
  void InitButton();
  void Refresh();
  void Draw() override;
  void Resize() override;
  // The reshuffle button.
  static void Reshuffle(uintptr_t value);

  std::vector<GUI_CabinetPost*> Posts;  // also the children
  GUI_ButtonText* PReshuffleButton = nullptr;
};

// The player's political capital: what the cabinet brings a turn, what is
// held and the ceiling.
class GUI_CabinetCapital : public GUI_WindowBase {
 public:
  GUI_CabinetCapital();
  ~GUI_CabinetCapital() override;

  void Initialise();
  void Refresh() { Initialise(); }
  void Draw() override;

  std::string Title;
  std::string Description;
  std::string PerTurnLabel;
  std::string CurrentLabel;
  std::string PerTurn;
  std::string Current;
  std::string MaxLabel;
  std::string Max;
  GUI_TextContainer* PDescription = nullptr;  // a child
  RECT DescriptionRect = {0, 0, 0, 0};
};

class GUI_Cabinet : public GUI_WindowBase, public GUI_SingleInstance<GUI_Cabinet> {
 public:
  static constexpr int32_t kPanelWidth = 1024;
  static constexpr int32_t kPanelHeight = 768;
  static constexpr const char* kTutorial = "Cabinet";

  // Where everything lies on a screen of that size.
  struct Layout {
    RECT panel = {0, 0, 0, 0};
    RECT close = {0, 0, 0, 0};
    RECT row = {0, 0, 0, 0};
    RECT selected = {0, 0, 0, 0};
    RECT showPotential = {0, 0, 0, 0};
    RECT capital = {0, 0, 0, 0};
  };
  static Layout LayoutFor(int32_t width, int32_t height);

  // A new window behind a transition, replacing the open one.
  static void Create();
  static void StaticCreate(uintptr_t value);
  // The close button (and Escape): the window goes and the top strip is
  // brought up to date.
  static void Close(uintptr_t value);
  // To the free ministers, browsing.
  static void ShowPotentialMinisters(uintptr_t value);

  GUI_Cabinet();
  ~GUI_Cabinet() override;

  void SetGroup(SIM_PolicyGroup* group);
  void Refresh();
  // The first post without a minister; false when every post is filled.
  bool SelectEmpty();
  // The first post with a minister; nothing when none has.
  void SelectFirst();

  void Draw() override;
  void Resize() override;
  bool AskToClose() override;

  RECT PanelRect = {0, 0, 0, 0};
  GUI_IconButton* PCloseButton = nullptr;
  GUI_CurrentCabinet* PCurrentCabinet = nullptr;      // a child
  GUI_SelectedMinister* PSelectedMinister = nullptr;  // a child
  GUI_CabinetCapital* PCapital = nullptr;             // a child; null without capital
  GUI_ButtonText* PShowPotential = nullptr;
  GUI_WindowBackground Background;
};
