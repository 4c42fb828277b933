// The report's items for the turn's issues (a dilemma, a situation that
// started or ended, a minister's falling loyalty, an event, the campaign's
// manifesto and speech), and the picture message a situation's end opens.
// Each item opens the screen that deals with its issue; only the campaign's
// two close the report.
#pragma once

#include "BaseSprite.h"
#include "GUI_Message.h"
#include "GUI_NextTurn.h"

#include <cstdint>
#include <string>

class GUI_NameLabel;
class SIM_Issue;
class SIM_Minister;
class SIM_Situation;

class GUI_Issue : public GUI_NextTurnItem {
 public:
  // The campaign window's tabs the manifesto and speech items open.
  static constexpr int32_t kManifestoTab = 1;
  static constexpr int32_t kSpeechTab = 2;
  static constexpr const char* kResignationEvent = "_MinisterialResignation";
  static constexpr const char* kNameToken = "<NAME>";

  explicit GUI_Issue(SIM_Issue* issue);
  ~GUI_Issue() override;

  void ShowDetails() override;

  // The item's title and text for the issue, by its type.
  static std::string TitleFor(const SIM_Issue& issue);
  static std::string TextFor(const SIM_Issue& issue);

  SIM_Issue* PIssue = nullptr;  // not owned
};

// A minister's falling loyalty: the minister's face in the picture's
// square, in place of the issue's picture. The face is the cabinet's
// minister widget, made through the opener table; without it (no cabinet
// screens installed) the issue's picture keeps the square. The title's
// name is cut to the item, whole on hover.
class GUI_Loyalty : public GUI_Issue {
 public:
  static constexpr float kTitleGap = 10.0f;
  static constexpr float kTitleDrop = 4.0f;
  static constexpr int32_t kTitleHeight = 20;
  static constexpr int32_t kNameTooltipDelay = 20;

  explicit GUI_Loyalty(SIM_Issue* issue);
  ~GUI_Loyalty() override;

  void Draw() override;

  SIM_Minister* PMinister = nullptr;  // not owned
  // The face, a child; null when no widget could be made.
  GUI_WindowBase* PPortrait = nullptr;
  // The title as drawn, a child; Title keeps it whole.
  GUI_NameLabel* PTitle = nullptr;
};

// A situation that started or ended: its icon dark on a green disc (a good
// situation) or a red one.
class GUI_NextTurnSituation : public GUI_Issue {
 public:
  static constexpr float kIconShare = 0.625f;
  static constexpr float kRingShare = 0.875f;
  static constexpr float kDiscCentre = 45.0f;
  static constexpr float kTextGap = 10.0f;
  static constexpr float kTitleTop = 14.0f;
  static constexpr float kTextTop = 35.0f;
  static constexpr uint32_t kIconColour = 0xFF181818;
  static constexpr LibColor kGoodTop = {18, 218, 63, 255};
  static constexpr LibColor kGoodBottom = {82, 157, 32, 255};
  static constexpr LibColor kBadTop = {234, 39, 39, 255};
  static constexpr LibColor kBadBottom = {157, 32, 32, 255};

  explicit GUI_NextTurnSituation(SIM_Issue* issue);
  ~GUI_NextTurnSituation() override;

  void Draw() override;

  SIM_Situation* PSituation = nullptr;  // not owned
  CTexturedSprite Icon;
  CTexturedSprite Ring;
};

// The end of a situation: its icon on a green or red disc beside its closing
// text. It keeps copies of what it shows, so it outlives the report.
class GUI_SituationMessage : public GUI_ImageMessage {
 public:
  static constexpr int32_t kWidth = 700;
  static constexpr int32_t kHeight = 220;
  static constexpr float kCentre = 74.0f;
  static constexpr float kDiscSide = 128.0f;
  static constexpr float kRingSide = 112.0f;
  static constexpr float kPictureSide = 80.0f;
  static constexpr float kTextGap = 20.0f;
  static constexpr float kTextTop = 15.0f;

  GUI_SituationMessage(const std::string& picture, const std::string& name, const std::string& text,
                       SIM_Situation* situation);
  ~GUI_SituationMessage() override;

  void Draw() override;
  // Laid out again and centred on the new screen.
  void Resize() override;

  bool BGood = false;
  CTexturedSprite Disc;
  CTexturedSprite Ring;

 private:
  void Layout();
};
