#include "GUI_CustomiseDialog.h"

#include "GEngine.h"
#include "GLanguageSpecificFilenames.h"
#include "GRandom.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_CheckBoxGroup.h"
#include "GUI_CheckButton.h"
#include "GUI_DropDownList.h"
#include "GUI_Host.h"
#include "GUI_OptionsSlider.h"
#include "GUI_ScreenKit.h"
#include "GUI_TextEditWindow.h"
#include "IniLoader.h"
#include "SIM_GameState.h"
#include "SIM_Gameplay.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Presenter.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace {

using D = GUI_CustomiseDialog;

// The frame.
const char kBackgroundTexture[] = "window_background.dds";
constexpr float kBackgroundCorner = 32.0f;

// The buttons: Play at the lower right, the cross at the upper right.
const char kPlayKey[] = "MISSION_DETAILS_PLAY";
const char kPlayTooltipKey[] = "MISSION_DETAILS_PLAY_TT";
constexpr int32_t kPlayTooltipDelay = 60;
constexpr int32_t kPlayLeftInset = 250;
constexpr int32_t kPlayRightInset = 20;
constexpr int32_t kPlayTopRise = 50;
constexpr int32_t kPlayBottomRise = 20;
constexpr int32_t kCloseLeftInset = 74;
constexpr int32_t kCloseInset = 10;
constexpr int32_t kCloseBottom = 74;

// The mission's name at the upper left.
constexpr float kTitleLeft = 30.0f;
constexpr float kTitleTop = 30.0f;

// The party lists, and their labels above them.
const char kPlayerPartyKey[] = "CUSTOMISE_PLAYER_PARTY";
const char kOppositionPartyKey[] = "CUSTOMISE_OPP_PARTY";
constexpr int32_t kListTop = 95;
constexpr int32_t kListBottom = 122;
constexpr int32_t kListOuterInset = 30;
constexpr float kListInnerGap = 30.0f;
constexpr float kListLabelRise = 24.0f;

// The term groups side by side, the option boxes in a row below them.
const char kTermLengthKey[] = "CUSTOMISE_TERM_LENGTH";
const char kTermLimitKey[] = "CUSTOMISE_TERM_LIMIT";
constexpr int32_t kSideInset = 20;
constexpr int32_t kGroupTop = 132;
constexpr int32_t kGroupBottom = 227;
constexpr int32_t kOptionTop = 237;
constexpr int32_t kOptionBottom = 267;

// The sliders: two rows of two, split at the dialog's middle.
constexpr float kSliderGap = 15.0f;
constexpr int32_t kSliderRowTops[] = {292, 372};
constexpr int32_t kSliderHeight = 70;

// The game options, in box order.
struct Option {
  const char* key;
  const char* name;
};
constexpr Option kOptions[D::kOptionCount] = {
    {"CUST_OPTION_HURRICANES", "HURRICANES"},
    {"CUST_OPTION_EARTHQUAKES", "EARTHQUAKES"},
    {"CUST_OPTION_COMPULSORY_VOTING", "COMPULSORY_VOTING"},
    {"CUST_OPTION_MONARCHY", "MONARCHY"},
};

// The sliders, in slider order: the label's key, and what the value is
// multiplied by for the percentage shown (the middle of the three
// leanings shows as 100%, apathy as itself).
struct Slider {
  const char* key;
  float percent;
};
constexpr Slider kSliders[D::kSliderCount] = {
    {"CUST_OPTIONS_DIFFICULTY", 200.0f},
    {"CUST_OPTIONS_APATHY", 100.0f},
    {"CUST_OPTIONS_SOCIAL", 200.0f},
    {"CUST_OPTIONS_LIBERAL", 200.0f},
};
constexpr float kSliderStart = 0.5f;
// A slider's label with its percentage is held to this many bytes.
constexpr size_t kSliderLabelBytes = 255;

// Each name of the party names file, in file order (the translated copy's
// when the language has one).
std::vector<std::string> ReadPartyNames() {
  IniLoader ini;
  ini.LoadSection(D::kPartyNamesSection,
                  GLanguageSpecificFilenames::GetLanguageSpecificFilename(D::kPartyNamesFile));
  std::vector<std::string> names;
  for (const auto& entry : ini.GetEntries()) names.push_back(entry->key);
  return names;
}

// The interface's table shuffles, so opening the dialog never shifts the
// C library generator a seeded game draws from.
void Shuffle(std::vector<std::string>* names) {
  for (size_t i = 1; i < names->size(); ++i) {
    const auto j = static_cast<size_t>(GRandom::UIRandomChoice(static_cast<int32_t>(i + 1)));
    std::swap((*names)[i], (*names)[j]);
  }
}

GUI_DropDownList* MakePartyList(GUI_WindowBase* owner) {
  auto* list = new GUI_DropDownList();
  list->PTextEdit->RefusedCharacters = D::kRefusedInNames;
  owner->AddChild(list);
  return list;
}

GUI_CheckBoxGroup* MakeGroup(GUI_WindowBase* owner, const char* key, const int32_t* choices,
                             size_t count) {
  auto* group = new GUI_CheckBoxGroup(GTranslation::GetString(key));
  owner->AddChild(group);
  for (size_t i = 0; i < count; ++i) group->AddOption(choices[i]);
  group->Resize();
  return group;
}

// By the edges as they fall, not a rectangle: the dialog's middle may lie on
// a half pixel, and an element's size is taken before its edges are cut.
void PlaceAtEdges(GUI_BaseElement* element, float left, float top, float right, float bottom) {
  if (element) element->SetPosition(left, top, right, bottom);
}

}  // namespace

// --- Opening and closing ----------------------------------------------------------

void GUI_CustomiseDialog::Create() {
  Replace();
  new GUI_CustomiseDialog();
}

void GUI_CustomiseDialog::Close() { Replace(); }

void GUI_CustomiseDialog::SetMissionOfOpen(SIM_Mission* mission) {
  if (PTheWindow) PTheWindow->SetMission(mission);
}

const char* GUI_CustomiseDialog::OptionName(int32_t index) {
  return index >= 0 && index < kOptionCount ? kOptions[index].name : "";
}

const char* GUI_CustomiseDialog::OptionKey(int32_t index) {
  return index >= 0 && index < kOptionCount ? kOptions[index].key : "";
}

// The mode owns the dialog and closes it as it goes; the mission it holds
// outlives every game, so the game flow need not close it.
GUI_CustomiseDialog::GUI_CustomiseDialog() : GUI_SingleInstance(this) {
  BCloseOnRestart = false;
  Background.AddShadow();
  Background.SetTexture(kBackgroundTexture);

  PCloseButton = screenkit::AddCloseCross(this, Quit, 0);
  PCloseButton->SoundID = SOUND_HEAVYCLICK;
  auto* play = new GUI_ButtonText(kPlayKey, Play, reinterpret_cast<uintptr_t>(this));
  play->SetTooltip(kPlayTooltipKey, kPlayTooltipDelay);
  play->SoundID = SOUND_HEAVYCLICK;
  PPlayButton = play;
  AddButton(play);

  for (int32_t i = 0; i < kSliderCount; ++i) {
    SliderLabels[i] = GTranslation::GetString(kSliders[i].key);
    PSliders[i] = new GUI_OptionsSlider(kSliderStart, "", nullptr);
    AddChild(PSliders[i]);
  }
  AddToGUI();
  Resize();
}

GUI_CustomiseDialog::~GUI_CustomiseDialog() = default;

// --- Filling it for a mission -------------------------------------------------------

// A second call would stack a second set of lists and boxes over the first.
void GUI_CustomiseDialog::SetMission(SIM_Mission* mission) {
  if (PPlayerPartyList) return;
  PMission = mission;
  SIM_GetMissionOptions()->Initialise(mission);
  InitialisePartyLists();
  InitialiseCheckboxes();
  Resize();
  if (!mission) return;
  PTermLengthGroup->SetValue(mission->GetTermLength() / SIM_GameState::kTurnsPerYear);
  PTermLimitGroup->SetValue(mission->GetMaxTerms());
  PSliders[SLIDER_APATHY]->SetValue(mission->GetApathy());
}

void GUI_CustomiseDialog::InitialisePartyLists() {
  PPlayerPartyList = MakePartyList(this);
  POppositionPartyList = MakePartyList(this);
  PlayerPartyLabel = GTranslation::GetString(kPlayerPartyKey);
  OppositionPartyLabel = GTranslation::GetString(kOppositionPartyKey);

  std::vector<std::string> names = ReadPartyNames();
  if (GEngine::GetEngine()->GetHeight() > kListNamesAbove) {
    for (const std::string& name : names) {
      PPlayerPartyList->AddEntry(name);
      POppositionPartyList->AddEntry(name);
    }
  }
  Shuffle(&names);
  PPlayerPartyList->SetText(names.empty() ? std::string() : names.front());
  POppositionPartyList->SetText(names.empty() ? std::string() : names.back());
  // As the fields show them, a refused character left out.
  defaultPlayerParty_ = PPlayerPartyList->GetText();
  defaultOppositionParty_ = POppositionPartyList->GetText();
}

void GUI_CustomiseDialog::InitialiseCheckboxes() {
  PTermLengthGroup = MakeGroup(this, kTermLengthKey, kTermYearChoices, std::size(kTermYearChoices));
  PTermLimitGroup = MakeGroup(this, kTermLimitKey, kTermLimitChoices, std::size(kTermLimitChoices));
  const SIM_MissionOptions* options = SIM_GetMissionOptions();
  for (int32_t i = 0; i < kOptionCount; ++i) {
    auto* box = new GUI_CheckButton(kOptions[i].key, CheckOption, static_cast<uintptr_t>(i));
    AddButton(box);
    box->SoundID = SOUND_HEAVYCLICK;
    box->Ticked = options->IsOptionActive(kOptions[i].name);
    POptionBoxes[i] = box;
  }
}

// --- Layout and drawing ---------------------------------------------------------------

void GUI_CustomiseDialog::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  const int32_t halfW = engine->GetWidth() / 2;
  const int32_t halfH = engine->GetHeight() / 2;
  GUI_WindowBase::SetPosition(
      static_cast<float>(halfW - kWidth / 2), static_cast<float>(halfH - kHeight / 2),
      static_cast<float>(halfW + kWidth / 2), static_cast<float>(halfH + kHeight / 2));
  const auto l = static_cast<float>(Rect.left);
  const auto t = static_cast<float>(Rect.top);
  const auto r = static_cast<float>(Rect.right);
  const auto b = static_cast<float>(Rect.bottom);
  const float c = (l + r) / 2.0f;

  Background.SetPosition(Rect, kBackgroundCorner, true);
  PlaceAtEdges(PCloseButton, r - kCloseLeftInset, t + kCloseInset, r - kCloseInset,
               t + kCloseBottom);
  PlaceAtEdges(PPlayButton, r - kPlayLeftInset, b - kPlayTopRise, r - kPlayRightInset,
               b - kPlayBottomRise);

  const float side = static_cast<float>(kSideInset);
  for (int32_t row = 0; row < 2; ++row) {
    const float top = t + static_cast<float>(kSliderRowTops[row]);
    const float bottom = top + static_cast<float>(kSliderHeight);
    PlaceAtEdges(PSliders[2 * row], l + side, top, c - kSliderGap, bottom);
    PlaceAtEdges(PSliders[2 * row + 1], c + kSliderGap, top, r - side, bottom);
  }

  if (PTermLengthGroup && PTermLimitGroup) {
    const int32_t inner = Width - 2 * kSideInset;
    const auto lengthWidth = static_cast<float>(inner / 8 * 3);
    const auto boxWidth = static_cast<float>(inner / 4);
    PlaceAtEdges(PTermLengthGroup, l + side, t + kGroupTop, l + side + lengthWidth,
                 t + kGroupBottom);
    PlaceAtEdges(PTermLimitGroup, l + side + lengthWidth, t + kGroupTop, r - side,
                 t + kGroupBottom);
    for (int32_t i = 0; i < kOptionCount; ++i) {
      const float left = l + side + boxWidth * static_cast<float>(i);
      PlaceAtEdges(POptionBoxes[i], left, t + kOptionTop, left + boxWidth, t + kOptionBottom);
    }
  }

  const auto outer = static_cast<float>(kListOuterInset);
  PlaceAtEdges(PPlayerPartyList, l + outer, t + kListTop, c - kListInnerGap, t + kListBottom);
  PlaceAtEdges(POppositionPartyList, c + kListInnerGap, t + kListTop, r - outer, t + kListBottom);

  GUI_WindowBase::Resize();
}

void GUI_CustomiseDialog::UpdateSliderLabels() {
  for (int32_t i = 0; i < kSliderCount; ++i) {
    GUI_OptionsSlider* slider = PSliders[i];
    char text[kSliderLabelBytes + 1];
    std::snprintf(text, sizeof(text), "%s (%.0f%%)", SliderLabels[i].c_str(),
                  static_cast<double>(slider->Value * kSliders[i].percent));
    std::string label = text;
    label.resize(Utf8CutBytes(label, kSliderLabelBytes));
    slider->Label = label;
  }
}

void GUI_CustomiseDialog::Draw() {
  if (!BVisible || !PMission || !PPlayerPartyList || !POppositionPartyList) return;
  UpdateSliderLabels();
  Background.Draw();

  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  host->SetFont(GUI_Host::FONT_BLACK18);
  text->AddQueueString(PMission->GetGUIName(), static_cast<float>(Rect.left) + kTitleLeft,
                       static_cast<float>(Rect.top) + kTitleTop, GUI_Host::TextColourBlack, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  text->ProcessTextQueue(-1);

  host->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  DrawButtons();

  const RECT& player = PPlayerPartyList->Rect;
  const RECT& opposition = POppositionPartyList->Rect;
  text->AddQueueString(PlayerPartyLabel, static_cast<float>(player.left),
                       static_cast<float>(player.top) - kListLabelRise, GUI_Host::TextColourBlack,
                       0.0f, LibTextEngine::ALIGN_LEFT);
  text->AddQueueString(OppositionPartyLabel, static_cast<float>(opposition.left),
                       static_cast<float>(opposition.top) - kListLabelRise,
                       GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  text->ProcessTextQueue(-1);
}

// --- What Play writes -------------------------------------------------------------------

GUI_CustomiseDialog::Choices GUI_CustomiseDialog::ReadChoices() const {
  Choices choices;
  if (PPlayerPartyList) choices.playerParty = PPlayerPartyList->GetText();
  if (POppositionPartyList) choices.oppositionParty = POppositionPartyList->GetText();
  if (choices.playerParty.empty()) choices.playerParty = defaultPlayerParty_;
  if (choices.oppositionParty.empty()) choices.oppositionParty = defaultOppositionParty_;
  if (PTermLengthGroup) choices.termYears = PTermLengthGroup->Value;
  if (PTermLimitGroup) choices.termLimit = PTermLimitGroup->Value;
  for (int32_t i = 0; i < kOptionCount; ++i)
    choices.ticked[i] = POptionBoxes[i] && POptionBoxes[i]->Ticked;
  for (int32_t i = 0; i < kSliderCount; ++i) choices.sliders[i] = PSliders[i]->Value;
  return choices;
}

void GUI_CustomiseDialog::ApplyChoices(SIM_Mission* mission, const Choices& choices) {
  SIM_GetMissions()->SetCurrent(mission);
  SIM_MissionOptions* options = SIM_GetMissionOptions();
  for (int32_t i = 0; i < kOptionCount; ++i)
    if (choices.ticked[i]) options->AddOption(kOptions[i].name);
  options->SetPlayerPartyName(choices.playerParty);
  options->SetOppositionPartyName(choices.oppositionParty);
  options->SetTermLimit(choices.termLimit);
  options->SetTermLength(choices.termYears * SIM_GameState::kTurnsPerYear);
  options->SetDifficulty(choices.sliders[SLIDER_DIFFICULTY]);
  options->SetApathy(choices.sliders[SLIDER_APATHY]);
  options->SetSocialism(choices.sliders[SLIDER_SOCIALISM]);
  options->SetLiberalism(choices.sliders[SLIDER_LIBERALISM]);
}

// --- The buttons ------------------------------------------------------------------------

// The new game's switch to the loading screen closes this mode and with it
// the dialog (late, once the click is handled): nothing of the dialog is
// touched after it.
void GUI_CustomiseDialog::Play(uintptr_t value) {
  auto* dialog = reinterpret_cast<GUI_CustomiseDialog*>(value);
  if (!dialog || dialog != PTheWindow || !dialog->PMission) return;
  ApplyChoices(dialog->PMission, dialog->ReadChoices());
  SIM_GetGameplay()->NewGame();
}

// Back to the mission browser, built anew; leaving the mode closes the
// dialog.
void GUI_CustomiseDialog::Quit(uintptr_t /*value*/) {
  SIM_GetPresenter()->SetGameMode(SIM_Presenter::GAMEMODE_CHOOSEMISSION);
}

void GUI_CustomiseDialog::CheckOption(uintptr_t /*value*/) {}
