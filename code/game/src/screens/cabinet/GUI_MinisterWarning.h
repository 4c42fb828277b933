// The low-loyalty warning: a modal dialog about one serving minister whose
// loyalty has fallen low, with the minister's face, a loyalty bar and a
// text that says whether the minister's supporters are unhappy too. The
// quarterly report's minister item opens it (the MINISTERWARNING entry). At
// most one exists; its close cross and Escape close it. It only informs:
// nothing in it changes the minister.
//
// It reads the minister as it is built (name, post, loyalty, the two
// sympathy groups and the portrait record) and keeps the pointer; the
// flow closes it before the game's objects go.
#pragma once

#include "GUI_Dialog.h"
#include "GUI_SingleInstance.h"

#include <cstddef>
#include <cstdint>
#include <string>

class GUI_MinisterPortrait;
class GUI_TextContainer;
class GUI_ValueBar;
class SIM_Minister;

class GUI_MinisterWarning : public GUI_Dialog, public GUI_SingleInstance<GUI_MinisterWarning> {
 public:
  static constexpr int32_t kWidth = 640;
  static constexpr int32_t kHeight = 280;
  static constexpr const char* kTitleKey = "MINISTER_WARNING_TITLE";
  static constexpr const char* kLoyaltyKey = "MINISTER_WARNING_LOYALTY";
  // The text when a sympathy group is unhappy, and when neither is.
  static constexpr const char* kUnhappyKey = "MINISTER_LOW_LOYALTY_DIALOG";
  static constexpr const char* kHappyKey = "MINISTER_LOW_LOYALTY_HAPPY";
  static constexpr const char* kNameToken = "<NAME>";
  static constexpr const char* kJobToken = "<JOB>";
  static constexpr const char* kGroup1Token = "<GROUP1>";
  static constexpr const char* kGroup2Token = "<GROUP2>";
  // The names put into the text are cut to this many bytes, at a character
  // boundary.
  static constexpr size_t kNameBytes = 127;

  // Where the parts lie in a dialog of that rectangle.
  struct Layout {
    RECT portrait = {0, 0, 0, 0};
    RECT loyaltyBar = {0, 0, 0, 0};
    RECT text = {0, 0, 0, 0};
    float labelX = 0.0f;
    float labelY = 0.0f;
  };
  static Layout LayoutFor(const RECT& dialog);

  // Replaces an open warning with one about this minister. No minister is
  // reported ("pmin", once) and opens nothing.
  static void Create(SIM_Minister* minister);
  // The warning's text for the minister as it stands: the unhappy text
  // while a sympathy group stands below the line, else the other, with the
  // minister's name, the post's title and the two groups' names in place
  // of the tokens.
  static std::string TextFor(const SIM_Minister& minister);
  // Each failure may be reported once more (tests start afresh).
  static void ForgetReports();

  ~GUI_MinisterWarning() override;

  void Draw() override;
  void Resize() override;

  SIM_Minister* PMinister = nullptr;  // not owned
  std::string Text;
  RECT TextRect = {0, 0, 0, 0};
  GUI_TextContainer* PTextBox = nullptr;      // a child
  GUI_MinisterPortrait* PPortrait = nullptr;  // a child
  std::string LoyaltyLabel;
  GUI_ValueBar* PLoyaltyBar = nullptr;  // a child
  Layout Places;

 private:
  explicit GUI_MinisterWarning(SIM_Minister* minister);
};
