// The free ministers, a card each in two columns, scrolled by rows. Opened
// for one vacant post (every card then offers to hire) or to browse (no
// hire buttons). Closing it, or hiring, returns to the cabinet window.
//
// Full screen and modal; at most one exists (PTheWindow). It keeps the post
// it fills and each card its minister: the free ministers when it opened.
// The flow closes it before a load, a new game or a turn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BaseSprite.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"
#include "SIM_Minister.h"

class GUI_ButtonText;
class GUI_IconButton;
class GUI_Minister;
class GUI_ScrollingWindow;
class GUI_ValueBar;
class SIM_PolicyGroup;

// One free minister's card.
class GUI_PotentialMinister : public GUI_WindowBase {
 public:
  static constexpr int32_t kIconSize = 32;

  GUI_PotentialMinister(SIM_Minister* minister, bool hiring);
  ~GUI_PotentialMinister() override;

  void Draw() override;
  void Resize() override;
  // The hire button; the value is the card.
  static void Hire(uintptr_t value);
  // The name's line: from right of the face to the card's inner edge.
  RECT NameBox() const;

  GUI_Minister* PPortrait = nullptr;      // a child
  SIM_Minister* PMinister = nullptr;      // not owned
  GUI_ButtonText* PHireButton = nullptr;  // only when hiring
  std::string Name;
  std::string DesiredLabel;
  std::string Desired[SIM_Minister::kTopSuitabilities];
  std::string ExperienceLabel;
  std::string SympathiesLabel;
  std::string Sympathies[2];
  std::string LoyaltyLabel;
  std::string CapitalText;
  std::string CampaignLabel;
  GUI_ValueBar* PExperience = nullptr;  // children
  GUI_ValueBar* PLoyalty = nullptr;
  GUI_ValueBar* PCampaign = nullptr;  // only with the campaign content
  bool BCapital = false;
  GUI_WindowBackground Background;
  CTexturedSprite CapitalIcon;

 private:
  // The texts as they fit the card's columns, from the minister; the name,
  // with nothing right of it, fits the card's inner width instead.
  void FitTexts(int32_t column, int32_t nameRoom);
  std::string fullName_;
};

class GUI_PotentialMinisters : public GUI_WindowBase,
                               public GUI_SingleInstance<GUI_PotentialMinisters> {
 public:
  static constexpr int32_t kPanelWidth = 1024;
  static constexpr int32_t kPanelHeight = 768;
  static constexpr int32_t kCardHeight = 191;
  static constexpr int32_t kCampaignCardHeight = 211;
  // The title's buffer.
  static constexpr size_t kTitleBytes = 2047;

  // Where the cards of a scroll position go on a panel.
  struct Card {
    int32_t index = 0;
    RECT rect = {0, 0, 0, 0};
  };
  struct Arrangement {
    int32_t rows = 0;
    int32_t visibleRows = 0;
    int32_t maxScroll = 0;
    std::vector<Card> cards;
  };
  static Arrangement ArrangementFor(const RECT& panel, int32_t cards, int32_t cardHeight,
                                    int32_t position);

  // A new list for the vacant post, or null to browse; the open one goes.
  static void Create(SIM_PolicyGroup* group);
  // The close button: back to the cabinet.
  static void Close(uintptr_t value);

  explicit GUI_PotentialMinisters(SIM_PolicyGroup* group);
  ~GUI_PotentialMinisters() override;

  // Puts the minister into the list's post, then back to the cabinet. A
  // filled post or a serving minister is reported and changes nothing.
  void Hire(SIM_Minister* minister);
  void Populate();
  void ArrangeIcons();

  void Draw() override;
  void Resize() override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;
  bool AskToClose() override;

  // Every card, in the ministers' order; each a child only while shown.
  std::vector<std::unique_ptr<GUI_PotentialMinister>> Cards;
  GUI_IconButton* PCloseButton = nullptr;
  RECT PanelRect = {0, 0, 0, 0};
  SIM_PolicyGroup* PHiringGroup = nullptr;    // not owned; null when browsing
  GUI_ScrollingWindow* PScrollBar = nullptr;  // a child
  GUI_WindowBackground Background;
  std::string Title;
};
