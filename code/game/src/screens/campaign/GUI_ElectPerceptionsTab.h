// The campaign dialog's perceptions tab: how the voters see the leader. An
// explanation on top, then one panel per perception (trustworthiness,
// strength, compassion) with its picture, name and description, a bar of
// how far it stands from neutral (a click shows what drives it) and a spin
// button that offers the stunts aimed at it.
//
// The tab lives as long as the campaign dialog; its panels keep their
// perceptions as plain pointers, and the dialog is closed before the game's
// objects go. The bars show the values they were given when built and after
// a spin (Refresh); the perceptions move only between turns otherwise.
#pragma once

#include "BaseSprite.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class GUI_ButtonText;
class GUI_PerceptionValue;
class GUI_TextContainer;
class SIM_Perception;

// One perception's panel.
class GUI_Perception : public GUI_WindowBase {
 public:
  static constexpr const char* kSpinKey = "PERCEPTION_SPIN";
  static constexpr const char* kSpinTooltipKey = "PERCEPTION_SPIN_TT";
  static constexpr int32_t kSpinTooltipDelay = 60;

  GUI_Perception();
  ~GUI_Perception() override;

  void Initialise(SIM_Perception* perception);
  // The bar shows the perception's value now.
  void Refresh();
  void Draw() override;
  void Resize() override;

  // The spin button: the value is the panel; opens the spin dialog for its
  // perception.
  static void Spin(uintptr_t value);

  CTexturedSprite Picture;
  SIM_Perception* PPerception = nullptr;  // not owned
  GUI_WindowBackground Frame;
  RECT InnerRect = {0, 0, 0, 0};
  GUI_ButtonText* PSpinButton = nullptr;      // one of the buttons
  GUI_TextContainer* PDescription = nullptr;  // a child
  GUI_PerceptionValue* PValue = nullptr;      // a child
};

// PTheWindow is the tab of the newest campaign dialog (a spin refreshes it
// through it); a tab deleted late with a replaced dialog leaves it to its
// successor. The tab never replaces itself: it goes with its dialog.
class GUI_ElectPerceptionsTab : public GUI_WindowBase,
                                public GUI_SingleInstance<GUI_ElectPerceptionsTab> {
 public:
  static constexpr const char* kExplanationKey = "PERCEPTIONS_EXPLANATION";
  static constexpr const char* kTutorial = "Perceptions";

  GUI_ElectPerceptionsTab();
  ~GUI_ElectPerceptionsTab() override;

  // The explanation and the three panels, in the perceptions' order.
  void Initialise();
  // Every bar shows its perception's value now (after a spin).
  void Refresh();
  void Draw() override;
  void Resize() override;

  RECT InnerRect = {0, 0, 0, 0};
  GUI_WindowBackground Frame;
  std::string Explanation;
  GUI_TextContainer* PExplanation = nullptr;  // a child
  std::vector<GUI_Perception*> Icons;         // children
  bool BFirstDraw = true;
  GUI_Perception* PTrust = nullptr;
  GUI_Perception* PStrength = nullptr;
  GUI_Perception* PCompassion = nullptr;
};
