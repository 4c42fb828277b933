// The dialog that follows a pledge just made: the pledge's target as the
// title, a short explanation, the target's value now and as promised, the
// turns until the pledge is judged, and a row per voter group the target
// moves directly, predicting how that group's opinion changes when the
// promise comes true. The prediction is taken when the dialog opens and
// changes nothing of the game. One at a time; modal.
//
// The dialog holds the pledge as a plain pointer: the flow closes it before
// the game's objects go.
#pragma once

#include "GUI_Dialog.h"
#include "GUI_SingleInstance.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GUI_PledgeEffect;
class GUI_TextContainer;
class SIM_ManifestoPledge;

class GUI_Elect_PledgeMade : public GUI_Dialog, public GUI_SingleInstance<GUI_Elect_PledgeMade> {
 public:
  static constexpr int32_t kWidth = 800;
  // Each row's height; the room above the rows (the explanation) and below
  // them (the three figures).
  static constexpr int32_t kRowHeight = 35;
  static constexpr int32_t kRowsTop = 80;
  static constexpr int32_t kFiguresRoom = 45;
  static constexpr int32_t kBaseHeight = 100;
  static constexpr int32_t kInset = 10;
  static constexpr int32_t kFirstFigureRise = 45;
  static constexpr int32_t kSecondFigureRise = 25;
  static constexpr const char* kDescriptionKey = "ELECT_PLEDGE_MADE_DESC";
  static constexpr const char* kTurnsKey = "ELECT_PLEDGE_TURNS_REMAINING";
  static constexpr const char* kCurrentKey = "ELECT_PLEDGE_CURRENT";
  static constexpr const char* kTargetKey = "ELECT_PLEDGE_TARGET";
  // Figures are cut to this many bytes, at a character boundary.
  static constexpr size_t kTextLimit = 255;

  // One group's predicted change of opinion.
  struct Prediction {
    std::string group;
    float value;
  };
  // For every effect of the pledge's target on a voter group, in the
  // target's order: how far the effect's output moves when its input moves
  // by the pledge's amount, scaled as the grudge of a kept pledge is. Every
  // effect is left as it was. A target that does not exist gives none (and
  // is reported once per name).
  static std::vector<Prediction> Predict(const SIM_ManifestoPledge& pledge);
  // The dialog's height for that many rows.
  static int32_t HeightFor(size_t rows);

  // The open dialog, if any, goes; a new one opens for the pledge.
  static void Create(SIM_ManifestoPledge* pledge);
  static void Close();

  explicit GUI_Elect_PledgeMade(SIM_ManifestoPledge* pledge);
  ~GUI_Elect_PledgeMade() override;

  void Draw() override;

  GUI_TextContainer* PDescription = nullptr;  // a child
  SIM_ManifestoPledge* PPledge = nullptr;     // not owned
  std::vector<GUI_PledgeEffect*> Effects;     // children
  std::string TurnsText;
  std::string CurrentText;
  std::string TargetText;
};
