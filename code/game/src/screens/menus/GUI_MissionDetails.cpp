/*
 * Draws the chosen mission's name, picture, statistics and description, and turns the panel's two
 * buttons into game mode switches. Everything hangs on one stored mission pointer: SetMission
 * fills it, and until then Draw shows just the background, the children and the buttons. Resize
 * turns the panel's rectangle into Places, which drawing and statistics measuring read as it
 * stands, so the panel must have been resized before it is drawn. SetMission and Resize may come
 * in either order, since whichever runs second lays out the description. The button callbacks are
 * static, and Play finds its panel through the number the button carries.
 */
#include "GUI_MissionDetails.h"

#include "GUI_ButtonTypes.h"
#include "GUI_CustomiseDialog.h"
#include "GUI_Host.h"
#include "GUI_ScreenKit.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_TextContainer.h"
#include "SIM_Mission.h"
#include "SIM_Presenter.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

#include <algorithm>
#include <memory>

namespace {

const char kPlayKey[] = "MISSION_DETAILS_PLAY";
const char kPlayTooltipKey[] = "MISSION_DETAILS_PLAY_TT";
const char kBackgroundTexture[] = "window_background.dds";
constexpr float kCornerSize = 32.0f;

// The picture's centre, from the panel's left and bottom.
constexpr int32_t kPictureCentre = 150;
// The statistics stand this far right of the picture and inside the
// panel's right edge.
constexpr int32_t kStatsGap = 10;
// The description, inside the panel: below the name, clear of the cross.
constexpr int32_t kDescriptionLeft = 20;
// One pixel below the cross, which ends at kCloseInset + kCloseSize = 74; keep this above that sum
// if either changes.
constexpr int32_t kDescriptionTop = 75;
constexpr int32_t kDescriptionRight = 40;
// Play, from the panel's right and bottom edges; the cross from its right
// and top.
constexpr int32_t kPlayWidth = 240;
// Play's foot lines up with the picture's: the picture ends 150 - 130 = 20 above the panel's
// bottom, the same as kPlayBottom.
constexpr int32_t kPlayRight = 20;
constexpr int32_t kPlayHeight = 30;
constexpr int32_t kPlayBottom = 20;
constexpr int32_t kCloseSize = 64;
constexpr int32_t kCloseInset = 10;
// The name, from the panel's top left.
constexpr float kNameInset = 20.0f;
// The first statistic starts this far above the statistics' top.
constexpr float kStatsRise = 3.0f;
constexpr float kStatNameLeft = 10.0f;

}  // namespace

// Works from the panel's edges alone, so the picture and Play keep to the bottom and the
// description takes the height left over. For a panel {473, 195, 1447, 675} the picture is {493,
// 395, 753, 655}, the statistics {763, 395, 1437, 655}, the description {493, 270, 1407, 395},
// Play {1187, 625, 1427, 655} and the cross {1373, 205, 1437, 269}.
GUI_MissionDetails::Layout GUI_MissionDetails::LayoutFor(const RECT& panel) {
  Layout at;
  const int32_t half = static_cast<int32_t>(kPictureSize) / 2;
  const int32_t cx = panel.left + kPictureCentre;
  const int32_t cy = panel.bottom - kPictureCentre;
  at.picture = {cx - half, cy - half, cx + half, cy + half};
  at.stats = {at.picture.right + kStatsGap, at.picture.top, panel.right - kStatsGap,
              at.picture.bottom};
  at.description = {panel.left + kDescriptionLeft, panel.top + kDescriptionTop,
                    panel.right - kDescriptionRight, at.picture.top};
  at.play = {panel.right - kPlayRight - kPlayWidth, panel.bottom - kPlayBottom - kPlayHeight,
             panel.right - kPlayRight, panel.bottom - kPlayBottom};
  at.close = {panel.right - kCloseInset - kCloseSize, panel.top + kCloseInset,
              panel.right - kCloseInset, panel.top + kCloseInset + kCloseSize};
  return at;
}

// Adds up the heights from just above the rectangle. With a top of 395, a bottom of 655 and four
// pairs 100 tall, the tops are 392, 492 and 592; the next would be 692, so the fourth pair is
// dropped. The last pair kept may still run past the bottom. The result is never longer than the
// heights, so a top's index is also its statistic's index.
std::vector<float> GUI_MissionDetails::StatTops(const std::vector<float>& heights,
                                                const RECT& stats) {
  std::vector<float> tops;
  float y = static_cast<float>(stats.top) - kStatsRise;
  for (float height : heights) {
    tops.push_back(y);
    y += height;
    // Written as a negation so that a height that is not a number also ends the list.
    if (!(y < static_cast<float>(stats.bottom))) break;
  }
  return tops;
}

GUI_MissionDetails::GUI_MissionDetails() {
  // The button carries this panel's address as its value, which Play casts back; the two types
  // must stay in step.
  auto play = std::make_unique<GUI_ButtonText>(kPlayKey, Play, reinterpret_cast<uintptr_t>(this));
  play->SetTooltip(kPlayTooltipKey, kPlayTooltipDelay);
  play->SoundID = SOUND_HEAVYCLICK;
  // Nothing to play until a mission is shown.
  play->BEnabled = false;
  play->BVisible = false;
  // Kept before release() gives up the pointer, because SetMission and Resize need the button
  // later.
  PPlayButton = play.get();
  AddButton(play.release());

  // Quit ignores its value, so zero will do here.
  PCloseButton = screenkit::AddCloseCross(this, Quit, 0);
  PCloseButton->SoundID = SOUND_CLICK;

  PDescription = new GUI_TextContainer();
  PDescription->TextColour = GUI_Host::TextColourGrey;
  // An empty box shows nothing until there is a mission to describe.
  PDescription->BVisible = false;
  AddChild(PDescription);

  Picture.Width = kPictureSize;
  Picture.Height = kPictureSize;
  Background.AddShadow();
  Background.SetTexture(kBackgroundTexture);
}

GUI_MissionDetails::~GUI_MissionDetails() = default;

// Keeps the pointer without owning it, so the mission must outlive its stay here. Once a mission
// is shown, nothing in this class empties the panel again: a later null leaves the old mission and
// a working Play.
void GUI_MissionDetails::SetMission(SIM_Mission* mission) {
  if (!mission) return;
  PCurrentMission = mission;
  Picture.SetTexture(mission->GetDetailsImage());
  PPlayButton->BEnabled = true;
  PPlayButton->BVisible = true;
  PDescription->PScrollBar->SetScrollPos(0);
  PDescription->BVisible = true;
  // The layout is worked out from Rect because Places is filled only by Resize. With no rectangle
  // yet, as when the browser picks its first mission while being built, the text waits for Resize.
  if (HasRect()) PDescription->Initialise(mission->GetDescription(), LayoutFor(Rect).description);
}

// Rect must already hold the new rectangle. Places comes first because every step below reads it
// or shares its source.
void GUI_MissionDetails::Resize() {
  Places = LayoutFor(Rect);
  Picture.Width = kPictureSize;
  Picture.Height = kPictureSize;
  // The sprite is placed by its centre, the mean of the edges: (493 + 753) / 2 = 623 across in the
  // example above.
  Picture.PlaceLocal(static_cast<float>(Places.picture.left + Places.picture.right) / 2.0f,
                     static_cast<float>(Places.picture.top + Places.picture.bottom) / 2.0f);
  if (PCurrentMission)
    PDescription->Initialise(PCurrentMission->GetDescription(), Places.description);
  screenkit::Place(PPlayButton, Places.play);
  screenkit::Place(PCloseButton, Places.close);
  PCloseButton->PlaceSprite();
  Background.SetPosition(Rect, kCornerSize, true);
  GUI_WindowBase::Resize();
}

// Measures each pair at the widths Draw uses, so wrapped lines do not run into the next pair. It
// leaves FONT_BOLD12 set, and Draw relies on that for the statistics.
std::vector<float> GUI_MissionDetails::StatTopsNow() const {
  if (!PCurrentMission) return {};
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  LibTextEngineUTF8* text = GetTextEngine();
  // What is left beside the names: statistics 674 wide leave 674 - 270 = 404. Draw repeats this
  // sum, and the two must agree.
  const float valueWidth =
      static_cast<float>(Places.stats.right - Places.stats.left - kStatValueLeft);
  std::vector<float> heights;
  for (const SIM_Mission::SIM_MissionStat& stat : PCurrentMission->GetStats())
    heights.push_back(std::max(text->GetWrappedHeight(stat.name.c_str(), kStatNameWidth),
                               text->GetWrappedHeight(stat.value.c_str(), valueWidth)));
  return StatTops(heights, Places.stats);
}

void GUI_MissionDetails::Draw() {
  if (!BVisible) return;
  Background.Draw();
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  if (PCurrentMission) {
    host->SetFont(GUI_Host::FONT_BLACK18);
    text->AddQueueString(PCurrentMission->GetGUIName(), static_cast<float>(Rect.left) + kNameInset,
                         static_cast<float>(Rect.top) + kNameInset, GUI_Host::TextColourDark, 0.0f,
                         LibTextEngine::ALIGN_LEFT);
    // The name goes out before StatTopsNow changes the font.
    text->ProcessTextQueue(-1);
    Picture.Draw();

    const std::vector<float> tops = StatTopsNow();
    const std::vector<SIM_Mission::SIM_MissionStat>& stats = PCurrentMission->GetStats();
    const float left = static_cast<float>(Places.stats.left);
    const float valueWidth =
        static_cast<float>(Places.stats.right - Places.stats.left - kStatValueLeft);
    // Runs over the tops, not the statistics, as there may be fewer tops when the pairs do not all
    // fit.
    for (size_t i = 0; i < tops.size(); ++i) {
      text->AddQueueString(stats[i].name, left + kStatNameLeft, tops[i], GUI_Host::TextColourDark,
                           kStatNameWidth, LibTextEngine::ALIGN_LEFT);
      text->AddQueueString(stats[i].value, left + static_cast<float>(kStatValueLeft), tops[i],
                           GUI_Host::TextColourDark, valueWidth, LibTextEngine::ALIGN_LEFT);
    }
    text->ProcessTextQueue(-1);
  }
  // Outside the mission test, so the close cross is there even when no mission was found.
  DrawChildren();
  DrawButtons();
  text->ProcessTextQueue(-1);
}

void GUI_MissionDetails::MouseWheelUp() { PDescription->MouseWheelUp(); }

void GUI_MissionDetails::MouseWheelDown() { PDescription->MouseWheelDown(); }

void GUI_MissionDetails::Play(uintptr_t value) {
  // Taken first: the switch below closes the browser, and this panel with it.
  const auto* panel = reinterpret_cast<const GUI_MissionDetails*>(value);
  // A zero value gives a null mission, yet the mode still changes. After SetGameMode only this
  // local may be used, not the panel.
  SIM_Mission* mission = panel ? panel->PCurrentMission : nullptr;
  SIM_Presenter* presenter = SIM_GetPresenter();
  presenter->InitiateTransition();
  presenter->SetGameMode(SIM_Presenter::GAMEMODE_CUSTOMISEMISSION);
  // Tested only after the switch, since the switch is what opens the dialog.
  TalmericAssert(GUI_CustomiseDialog::PTheWindow != nullptr, __FILE__, __LINE__,
                 "GUI_CustomiseDialog::PTheWindow");
  GUI_CustomiseDialog::SetMissionOfOpen(mission);
}

void GUI_MissionDetails::Quit(uintptr_t /*value*/) {
  SIM_Presenter* presenter = SIM_GetPresenter();
  presenter->InitiateTransition();
  presenter->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
}
