/*
 * Opens the briefing as a full-screen window over the flag, with one centred dialog that holds the
 * filled-in text, the key indicators and an OK button. The screen builds the dialog, has it
 * initialised and then places it; the dialog composes its text once from the current mission and
 * the term length, and later resizes only lay that text out again. OK and Escape both end in the
 * static Close, which finds the window through the shared PTheWindow. Mission and term length must
 * therefore be set before Create is called.
 */
#include "GUI_StartScreen.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_GameBackground.h"
#include "GUI_Host.h"
#include "GUI_KeyIndicators.h"
#include "GUI_ScreenKit.h"
#include "GUI_Sounds.h"
#include "GUI_TextContainer.h"
#include "GUI_Transitions.h"
#include "SIM_ElectionManager.h"
#include "SIM_GameState.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <cmath>
#include <limits>

namespace {

// The dialog about the screen's centre.
constexpr int32_t kHalfWidth = GUI_StartDialog::kWidth / 2;
// Halved in whole numbers and used on both sides of the centre, so an odd size would come out one
// pixel smaller.
constexpr int32_t kHalfHeight = GUI_StartDialog::kHeight / 2;
// Inside the dialog: the OK button across its foot, the indicators above
// it, the text between them and the title.
constexpr int32_t kButtonInset = 100;
constexpr int32_t kButtonTop = 48;
constexpr int32_t kButtonBottom = 18;
// The indicators get 240 - 58 = 182 of height and end 10 above the button's top at 48. The text
// box ends where they begin, so raising this shortens the text.
constexpr int32_t kIndicatorsTop = 240;
constexpr int32_t kIndicatorsBottom = 58;
constexpr int32_t kTextLeft = 20;
constexpr int32_t kTextTop = 80;
constexpr int32_t kTextRight = 40;
constexpr float kTitleTop = 20.0f;

// These must match the tokens in the translated briefing letter for letter.
constexpr const char* kJobTitleToken = "<JOBTITLE>";
constexpr const char* kTermLengthToken = "<TERMLENGTH>";
constexpr const char* kPopulationToken = "<POPULATION>";

}  // namespace

// ---- GUI_StartScreen ---------------------------------------------------------

void GUI_StartScreen::Create() {
  // The old briefing goes first to keep a single instance. The new pointer is not kept: the
  // constructor hands the window over through AddToGUI.
  Replace();
  new GUI_StartScreen();
}

// The transition is started here and on Escape, not as the window dies: a
// briefing the flow closes with the game, or the shell at exit, shows no
// transition.
void GUI_StartScreen::Close(uintptr_t) {
  // With no briefing open nothing happens, so a second click or key press starts no second
  // transition.
  if (!PTheWindow) return;
  GUI_GetTransition()->InitiateTransition();
  Replace();
}

GUI_StartScreen::GUI_StartScreen() : GUI_SingleInstance(this) {
  BFullScreen = true;
  AddToGUI();
  Dialog = new GUI_StartDialog();
  AddChild(Dialog);
  // Initialise lays the dialog out in whatever rectangle it has so far; the Resize below gives it
  // its real place.
  Dialog->Initialise();
  Resize();
}

GUI_StartScreen::~GUI_StartScreen() = default;

// Escape puts the briefing away as its button does, and a tutorial step
// waiting for the briefing to close hears it as that button's click.
bool GUI_StartScreen::AskToClose() {
  // Nothing after this touches the window's own members, as Close has given it up.
  Close(0);
  GUI_GetHost()->NotifyTutorial(GUI_StartDialog::kCloseName);
  return true;
}

void GUI_StartScreen::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  // Without an engine the screen counts as 0 by 0.
  const int32_t w = engine ? engine->GetWidth() : 0;
  const int32_t h = engine ? engine->GetHeight() : 0;
  SetSize(static_cast<float>(w), static_cast<float>(h));
  PlaceCentral();
  // Read back from Rect, so it must follow SetSize and PlaceCentral.
  const int32_t cx = (Rect.left + Rect.right) / 2;
  screenkit::Place(Dialog,
                   {cx - kHalfWidth, h / 2 - kHalfHeight, cx + kHalfWidth, h / 2 + kHalfHeight});
  GUI_WindowBase::Resize();
}

void GUI_StartScreen::Draw() {
  if (!BVisible) return;
  GUI_GetFlag()->Draw();
  DrawChildren();
}

// ---- GUI_StartDialog ---------------------------------------------------------

int64_t GUI_StartDialog::PeopleFor(float population) {
  // Both factors become doubles before the product, which keeps digits a float would lose. The
  // checks below come before the cast because converting a NaN or an out-of-range value to int64_t
  // is undefined; such values give 0 or the nearest limit.
  const double people = static_cast<double>(population) * static_cast<double>(kPeoplePerUnit);
  if (std::isnan(people)) return 0;
  constexpr double kMost = static_cast<double>(std::numeric_limits<int64_t>::max());
  constexpr double kLeast = static_cast<double>(std::numeric_limits<int64_t>::min());
  // The largest int64_t has no exact double and rounds up to 2^63, one too many, so equality must
  // be caught here too.
  if (people >= kMost) return std::numeric_limits<int64_t>::max();
  if (people <= kLeast) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(people);
}

std::string GUI_StartDialog::FillBriefing(const std::string& text, const std::string& jobTitle,
                                          int32_t termTurns, float population) {
  std::string briefing = text;
  GTranslation::ReplaceToken(&briefing, kJobTitleToken, jobTitle.c_str());
  // The term comes in turns and is shown in years: four times kTurnsPerYear gives 4.
  GTranslation::ReplaceToken(&briefing, kTermLengthToken,
                             std::to_string(termTurns / SIM_GameState::kTurnsPerYear).c_str());
  GTranslation::ReplaceToken(&briefing, kPopulationToken,
                             NumToDelimitedChar(PeopleFor(population)).c_str());
  // Cut last, because the filled-in values can lengthen the text. A plain cut at kBriefingBytes
  // could fall inside a multi-byte UTF-8 character, so the length comes from Utf8CutBytes.
  briefing.resize(Utf8CutBytes(briefing, kBriefingBytes));
  return briefing;
}

GUI_StartDialog::GUI_StartDialog() {
  SetName(kElementName);
  Title = GTranslation::GetString(kTitleKey);
  TextBox = new GUI_TextContainer();
  AddChild(TextBox);
  OKButton = new GUI_ButtonText(kOKKey, GUI_StartScreen::Close, 0);
  OKButton->SoundID = SOUND_HEAVYCLICK;
  // AskToClose reports this same name to the tutorial, so both must use kCloseName.
  OKButton->SetName(kCloseName);
  AddButton(OKButton);
}

GUI_StartDialog::~GUI_StartDialog() = default;

// A mission without a job title names none; the flow always sets one
// before the briefing opens.
void GUI_StartDialog::Initialise() {
  // Call this once: each call adds another set of indicators as a child.
  Indicators = new GUI_KeyIndicators();
  Indicators->Initialise();
  AddChild(Indicators);
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrentOrNull();
  // With no current mission the title is empty and the population 0.
  BriefingText = FillBriefing(
      GTranslation::GetString(kBriefingKey), mission ? mission->GetJobTitle() : std::string(),
      SIM_GetElections()->GetTermLength(), mission ? mission->GetPopulation() : 0.0f);
  TextBox->TextColour = GUI_Host::TextColourGrey;
  Frame.AddShadow();
  Frame.SetTexture(kBackgroundTexture);
  // Last, because it lays out the text and the indicators made above.
  Resize();
}

void GUI_StartDialog::Resize() {
  screenkit::Place(OKButton, {Rect.left + kButtonInset, Rect.bottom - kButtonTop,
                              Rect.right - kButtonInset, Rect.bottom - kButtonBottom});
  // Null until Initialise runs, while the text box and button exist from the constructor on.
  if (Indicators)
    screenkit::Place(Indicators, {Rect.left, Rect.bottom - kIndicatorsTop, Rect.right,
                                  Rect.bottom - kIndicatorsBottom});
  TextBox->Initialise(BriefingText, RECT{Rect.left + kTextLeft, Rect.top + kTextTop,
                                         Rect.right - kTextRight, Rect.bottom - kIndicatorsTop});
  Frame.SetPosition(Rect, kFrameCorner, true);
  GUI_WindowBase::Resize();
}

void GUI_StartDialog::Draw() {
  if (!BVisible) return;
  Frame.Draw();
  GUI_Host* host = GUI_GetHost();
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawButtons();
  DrawChildren();
  // The title sets its own font after the buttons and children, which are drawn starting from the
  // medium one.
  host->SetFont(GUI_Host::FONT_BLACK18);
  LibTextEngineUTF8* text = GetTextEngine();
  text->AddQueueString(Title, static_cast<float>(Rect.left),
                       static_cast<float>(Rect.top) + kTitleTop, GUI_Host::TextColourBlack,
                       static_cast<float>(Width), LibTextEngine::ALIGN_CENTRE);
  text->ProcessTextQueue(-1);
}
