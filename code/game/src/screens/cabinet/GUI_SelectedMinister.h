// The cabinet window's middle panel: one post, its cabinet title and, when
// someone holds it, the minister's face, name, wanted posts, capital,
// loyalty, experience, effectiveness, campaign value (with the campaign
// content) and sympathies. It fires the minister (its button's tooltip
// names the group the sacking angers), or for a vacant post opens the free
// ministers to hire one.
//
// It keeps the group and minister it shows; the values are read again only
// when a post is picked or the cabinet refreshes. It lives and dies with
// the cabinet window.
#pragma once

#include <cstdint>
#include <string>

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "SIM_Minister.h"

class GUI_ButtonText;
class GUI_Minister;
class GUI_ValueBar;
class SIM_PolicyGroup;

class GUI_SelectedMinister : public GUI_WindowBase {
 public:
  static constexpr int32_t kPortraitSize = 180;

  GUI_SelectedMinister();
  ~GUI_SelectedMinister() override;

  // The buttons and the bars.
  void Initialise();
  void SetGroup(SIM_PolicyGroup* group);
  void Refresh();
  void Draw() override;
  void Resize() override;

  // The buttons; the value is the panel.
  static void Fire(uintptr_t value);
  static void Hire(uintptr_t value);

  SIM_PolicyGroup* PGroup = nullptr;  // not owned
  SIM_Minister* PMinister = nullptr;  // not owned; null for a vacant post
  GUI_Minister* PPortrait = nullptr;  // a child
  GUI_ButtonText* PFireButton = nullptr;
  GUI_ButtonText* PHireButton = nullptr;
  std::string Title;
  std::string DesiredLabel;
  std::string CapitalLabel;
  std::string Capital;
  std::string LoyaltyLabel;
  std::string ExperienceLabel;
  std::string SympathiesLabel;
  std::string NameLabel;
  std::string EffectivenessLabel;
  std::string Name;
  std::string CampaignLabel;
  // The three wanted posts and the two sympathies, as shown.
  std::string Desired[SIM_Minister::kTopSuitabilities];
  std::string Sympathies[2];
  GUI_ValueBar* PLoyalty = nullptr;  // children
  GUI_ValueBar* PExperience = nullptr;
  GUI_ValueBar* PEffectiveness = nullptr;
  GUI_ValueBar* PCampaign = nullptr;  // only with the campaign content
  bool BCapital = false;              // the capital option at construction
  GUI_WindowBackground Background;
};
