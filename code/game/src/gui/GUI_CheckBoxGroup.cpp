/*
 * Makes a row of check boxes behave as a single choice. AddOption builds a box whose button value
 * is the number it stands for; SetValue and CheckClick keep the ticks and the group's Value in
 * step. Resize lays the boxes out from their label widths, so it has to run after the options are
 * added.
 */
#include "GUI_CheckBoxGroup.h"

#include "GTranslation.h"
#include "GUI_CheckButton.h"
#include "GUI_Host.h"
#include "GUI_Sounds.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <cstdio>

GUI_CheckBoxGroup::GUI_CheckBoxGroup(const std::string& title) : Title(title) {}

GUI_CheckBoxGroup::~GUI_CheckBoxGroup() = default;

// The label is cut between characters: a translation cut inside one would
// not be drawn at all.
void GUI_CheckBoxGroup::AddOption(int32_t value) {
  std::string label;
  if (value == kNoLimit) {
    label = GTranslation::GetString("NOLIMIT");
  } else {
    char number[16];
    std::snprintf(number, sizeof(number), "%d", value);
    label = number;
  }
  label.resize(Utf8CutBytes(label, kChoiceLabelBytes - 1));
  // Going through intptr_t keeps the sign of a negative choice such as -1, and the casts in
  // SetValue and CheckClick undo it exactly. The finished label is set as raw text below so that
  // it is not looked up as a translation key.
  auto* choice =
      new GUI_CheckButton("", nullptr, static_cast<uintptr_t>(static_cast<intptr_t>(value)));
  choice->SetRawText(label.c_str());
  AddButton(choice);
  Choices.push_back(choice);
}

void GUI_CheckBoxGroup::SetValue(int32_t value) {
  Value = value;
  UncheckAll();
  for (GUI_CheckButton* choice : Choices) {
    if (static_cast<int32_t>(static_cast<intptr_t>(choice->Value)) == value) {
      // The loop stops at the first match, so two choices with the same value never end up ticked
      // together.
      choice->Ticked = true;
      break;
    }
  }
}

void GUI_CheckBoxGroup::UncheckAll() {
  for (GUI_CheckButton* choice : Choices) choice->Ticked = false;
}

bool GUI_CheckBoxGroup::CheckClick(float x, float y) {
  for (GUI_CheckButton* clicked : Choices) {
    if (!clicked->CheckClick(x, y)) continue;
    // The box has already flipped its own tick by now. Clearing them all and ticking this one
    // again means a click on the ticked box leaves it ticked instead of leaving the group with no
    // choice.
    UncheckAll();
    clicked->Ticked = true;
    Value = static_cast<int32_t>(static_cast<intptr_t>(clicked->Value));
    GUI_GetSounds()->PlayGUISound(SOUND_HEAVYCLICK, 1.0f);
    return true;
  }
  return false;
}

void GUI_CheckBoxGroup::Resize() {
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* engine = GetTextEngine();
  std::vector<float> needs;
  float row = 0.0f;
  for (GUI_CheckButton* choice : Choices) {
    // The 84 added covers the 59 before the label's area and leaves 25 to spare: a label of 30
    // gets a box 114 wide with 55 for its text, so it is not cut.
    const float need =
        static_cast<float>(engine->GetStringLength(choice->LabelText.c_str(),
                                                   LibTextEngine::ALIGN_LEFT, false, false) +
                           kChoiceRoom);
    needs.push_back(need);
    row += need;
  }
  // The row is centred: three choices of 100 in a group 400 wide start 50 from its left. A row
  // wider than the group sticks out equally on both sides.
  float x = static_cast<float>(Rect.left) + (static_cast<float>(Width) - row) / 2.0f;
  for (size_t i = 0; i < Choices.size(); ++i) {
    Choices[i]->SetPosition(x, static_cast<float>(Rect.top + kChoiceTop), x + needs[i],
                            static_cast<float>(Rect.bottom));
    x += needs[i];
  }
  Frame.SetTexture(kFrameTexture);
  Frame.SetPosition(Rect, kFrameCorner, true);
  GUI_WindowBase::Resize();
}

void GUI_CheckBoxGroup::Draw() {
  if (!BVisible) return;
  Frame.Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* engine = GetTextEngine();
  engine->AddQueueString(Title, static_cast<float>(Rect.left),
                         static_cast<float>(Rect.top) + kTitleTop, GUI_Host::TextColourBlack,
                         static_cast<float>(Width), LibTextEngine::ALIGN_CENTRE);
  DrawButtons();
  engine->ProcessTextQueue(-1);
}
