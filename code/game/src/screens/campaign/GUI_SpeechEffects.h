// The lower part of the speech reception: one strip for each voter group
// the speech moved (the speech manager's effect list, read once as the
// panel is built), each showing only that the audience is being polled
// (centred in the strip) until the reception ends, then the group's
// headshot, name, an arrow and the change in percent. A text too wide for
// its strip is cut to it. The strips keep their group pointers; the panel
// goes with the reception.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "BaseSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

class SIM_VoterType;

class GUI_SpeechEffect : public GUI_WindowBase {
 public:
  // Value texts are cut to this many bytes (less one).
  static constexpr size_t kValueBytes = 32;
  static constexpr float kArrowSize = 20.0f;

  // `effect` is the group's summed soundbyte effect, scaled here as the
  // speech's grudges are.
  GUI_SpeechEffect(SIM_VoterType* group, float effect);
  ~GUI_SpeechEffect() override;

  // The figure a strip shows for a scaled effect: "+3.00%" for a gain,
  // "-2.00%" for a loss, "0.00%" for what rounds to neither; the arrow's
  // colour follows it.
  static std::string ValueTextFor(float value);

  void Initialise();
  void Resize() override;
  // Queues its texts; the panel flushes them.
  void Draw() override;

  SIM_VoterType* PVoterType = nullptr;  // not owned
  CTexturedSprite Headshot;
  CTexturedSprite Arrow;
  GUI_WindowBackground Background;
  std::string ValueText;
  bool BShown = false;
  std::string PollingText;
  // The polling text and the name as they fit the strip, and where each
  // was last drawn.
  std::string PollingShown;
  RECT PollingRect = {0, 0, 0, 0};
  std::string NameShown;
  RECT NameRect = {0, 0, 0, 0};
  // The group's name, read as the strip is made.
  std::string GroupName;
  // The arrow's tint: green for a gain, red for a loss.
  LibColor ArrowColour = {0, 0, 0, 255};
};

class GUI_SpeechEffects : public GUI_WindowBase {
 public:
  // The strips stand in rows of this many, each this high.
  static constexpr int32_t kColumns = 4;
  static constexpr int32_t kRowHeight = 70;

  GUI_SpeechEffects();
  // Gives up the attached strips and deletes every strip once.
  ~GUI_SpeechEffects() override;

  void Initialise();
  // One strip for each entry of the speech's effect list, in its order.
  void Populate();
  // Every strip shows its figures, all in the same frame.
  void ShowData();
  // Rows of strips inside the frame; a row that starts below the inner
  // bottom edge is left out.
  void Resize() override;
  void Draw() override;

  std::vector<std::unique_ptr<GUI_SpeechEffect>> Icons;  // attached or not
  std::string Title;
  GUI_WindowBackground Background;
  RECT InnerRect = {0, 0, 0, 0};
};
