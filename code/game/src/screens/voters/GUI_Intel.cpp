/*
 * Builds, lays out and draws the intelligence report as one modal panel. The constructor fetches
 * the texts, creates the group list and the policy row as children, and only then calls Resize,
 * because the layout depends on the number of rows and on the width of the effectiveness line.
 * LayoutFor does the arithmetic from plain numbers, Resize stores its result in Places, and Draw
 * reads the positions of its texts from there. The briefing sound waits for the first visible
 * Draw, and the destructor stops it.
 */
#include "GUI_Intel.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_IntelInputs.h"
#include "GUI_PressureGroupList.h"
#include "GUI_ScreenKit.h"
#include "GUI_Sounds.h"
#include "SIM_Neuron.h"
#include "SIM_Simulation.h"
#include "SIM_TutorialPresenter.h"
#include "TextEngineUTF8.h"

#include <algorithm>
#include <memory>

namespace {

const char kTitleKey[] = "INTEL_TITLE";
const char kGroupKey[] = "INTEL_GROUPNAME";
const char kMembershipKey[] = "INTEL_MEMBERSHIP";
const char kThreatKey[] = "INTEL_THREAT";
const char kEffectivenessKey[] = "INTEL_EFFECTIVENESS";

// The close cross, in the panel's top right corner.
const char kCloseName[] = "INTEL_CLOSE";
// Distances from the frame's top right corner: the cross spans 74 to 10 in from the right edge and
// 10 to 74 down from the top, which makes it a square of 64.
constexpr int32_t kCloseLeft = 74;
constexpr int32_t kCloseInset = 10;

const char kBackgroundTexture[] = "window_background.dds";
constexpr float kFrameCorner = 32.0f;

// The panel's parts, from its edges.
constexpr int32_t kTitleTop = 10;
constexpr int32_t kHeadingTop = 55;
constexpr int32_t kGroupHeadingX = 50;
constexpr int32_t kMembershipHeadingX = 350;
constexpr int32_t kThreatHeadingX = 550;
// Together with the gap and the bottom margin below, this decides how tall the policy row is:
// kFrameRoom 195 less 85, 10 and 10 leaves 90, however many groups there are. Changing one of
// these numbers changes the gauges' size.
constexpr int32_t kListTop = 85;
constexpr int32_t kInputsGap = 10;
constexpr int32_t kInputsLeftGap = 60;
constexpr int32_t kInputsRight = 30;
constexpr int32_t kInputsBottom = 10;
constexpr int32_t kEffectivenessLeft = 30;
// The effectiveness line stands on the policy row's middle: its top this
// far above it.
constexpr float kLineHalfHeight = 10.0f;

constexpr GUI_Host::FONTS kTitleFont = GUI_Host::FONT_BLACK18;
constexpr GUI_Host::FONTS kTextFont = GUI_Host::FONT_MEDIUM12;

}  // namespace

// The frame is centred on the screen and everything else hangs off its edges. At 1920 by 1080 with
// 10 groups the list is 250 high and the frame 445, so the frame runs from 448 to 1472 across and
// from 318 to 763 down. With 23 groups the rows would need 575, so the list stops at 565 and the
// frame at 760. No groups leaves a frame of 195.
GUI_Intel::Layout GUI_Intel::LayoutFor(int32_t width, int32_t height, int32_t groups,
                                       int32_t effectivenessWidth) {
  Layout l;
  // The list keeps a row per group up to the tallest frame; past it the
  // list scrolls instead of leaving the frame.
  l.listHeight = std::min(std::max(0, groups) * kRowPitch, kLongestList);
  l.frameHeight = l.listHeight + kFrameRoom;
  const int32_t cx = width / 2;
  const int32_t cy = height / 2;
  // Halving an odd height rounds down, here 445 to 222, but the bottom is counted from the top, so
  // the frame keeps its exact height.
  const int32_t top = cy - l.frameHeight / 2;
  l.frame = {cx - kFrameHalfWidth, top, cx + kFrameHalfWidth, top + l.frameHeight};
  const RECT& f = l.frame;
  l.close = {f.right - kCloseLeft, f.top + kCloseInset, f.right - kCloseInset, f.top + kCloseLeft};
  l.list = {f.left, f.top + kListTop, f.right, f.top + kListTop + l.listHeight};
  // The policy row starts to the right of the effectiveness text, so a longer translation narrows
  // it. The frame is 1024 wide, so a text wider than 934 gives the row a negative width, which
  // GUI_IntelInputs::CellsFor turns into cells of size zero.
  l.inputs = {f.left + std::max(0, effectivenessWidth) + kInputsLeftGap, l.list.bottom + kInputsGap,
              f.right - kInputsRight, f.bottom - kInputsBottom};
  l.centreX = static_cast<float>(cx);
  l.centreY = static_cast<float>(cy);
  return l;
}

// Resize measures the finished string and Draw prints it as it is, so it must be built before the
// first layout.
std::string GUI_Intel::EffectivenessLine(float security) {
  std::string line = GTranslation::GetString(kEffectivenessKey);
  line += " ";
  line += GTranslation::GetValueName(security, kSecuritySection);
  return line;
}

void GUI_Intel::Create() { screenkit::OpenFullScreen<GUI_Intel>(); }

void GUI_Intel::Close(uintptr_t /*value*/) { screenkit::CloseFullScreen<GUI_Intel>(); }

GUI_Intel::GUI_Intel() : GUI_SingleInstance(this) {
  screenkit::ShowFullScreen(this);

  PCloseButton = screenkit::AddCloseCross(this, Close, 0, kCloseName);

  backdrop_.SetTexture(kBackdropTexture);
  backdrop_.Width = static_cast<float>(kBackdropSize);
  backdrop_.Height = static_cast<float>(kBackdropSize);
  GroupHeading = GTranslation::GetString(kGroupKey);
  MembershipHeading = GTranslation::GetString(kMembershipKey);
  ThreatHeading = GTranslation::GetString(kThreatKey);
  Title = GTranslation::GetString(kTitleKey);

  // The line is not brought up to date while the window is open.
  const SIM_Simulation* simulation = SIM_GetSimulation();
  // Without a simulation or its security value the line is worded for 0, so the window can still
  // be built.
  const SIM_Neuron* security =
      simulation ? simulation->GetGlobal(SIM_Simulation::GLOBAL_SECURITY) : nullptr;
  Effectiveness = EffectivenessLine(security ? security->GetValue() : 0.0f);

  auto list = std::make_unique<GUI_PressureGroupList>();
  PGroupList = list.get();
  // The child list takes ownership here; PGroupList stays as a plain pointer for Resize and must
  // not be deleted through it. The policy row below is handed over in the same way.
  AddChild(list.release());
  PGroupList->Initialise();

  GUI_GetHost()->SetFont(kTextFont);
  auto inputs = std::make_unique<GUI_IntelInputs>();
  PInputs = inputs.get();
  AddChild(inputs.release());
  PInputs->Initialise();

  frame_.AddShadow();
  frame_.SetTexture(kBackgroundTexture);
  BSoundPending = true;
  // Runs after both children are initialised, since it counts the list's rows and hands each child
  // its rectangle.
  Resize();
  // Comes last, so that the controls and rows a tutorial note has to keep in view already have
  // their places.
  SIM_GetTutorialPresenter()->StartTutorial(kTutorial);
}

GUI_Intel::~GUI_Intel() {
  screenkit::TransitionUnlessRunning();
  Leave();
  // SoundSource is still -1 when the window goes before it was ever drawn, and then there is
  // nothing to stop.
  if (SoundSource != -1) GUI_GetSounds()->StopSound(SoundSource);
}

void GUI_Intel::Resize() {
  const int32_t width = GEngine::GetEngine()->GetWidth();
  const int32_t height = GEngine::GetEngine()->GetHeight();
  SetPosition(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  // The width must be measured in the font Draw uses for this line, or the policy row would start
  // too near to the text or too far from it.
  GUI_GetHost()->SetFont(kTextFont);
  const int32_t lineWidth = GetTextEngine()->GetStringLength(Effectiveness.c_str());
  const int32_t groups = PGroupList ? static_cast<int32_t>(PGroupList->Rows().size()) : 0;
  Places = LayoutFor(width, height, groups, lineWidth);

  screenkit::Place(PCloseButton, Places.close);
  if (PCloseButton) PCloseButton->PlaceSprite();
  screenkit::Place(PGroupList, Places.list);
  screenkit::Place(PInputs, Places.inputs);
  backdrop_.PlaceLocal(Places.centreX, Places.centreY);
  frame_.SetPosition(Places.frame, kFrameCorner, true);
  GUI_WindowBase::Resize();
}

void GUI_Intel::Draw() {
  if (!BVisible) return;
  // The flag is cleared before playing, so the sound starts once, however often the window is
  // drawn, and not while the window is hidden.
  if (BSoundPending) {
    BSoundPending = false;
    SoundSource = GUI_GetSounds()->Play2DSound(kSound, kSoundVolume, false, false);
  }
  backdrop_.Draw();
  frame_.Draw();
  const RECT& f = Places.frame;
  LibTextEngineUTF8* text = GetTextEngine();
  GUI_GetHost()->SetFont(kTitleFont);
  text->AddQueueString(Title, static_cast<float>(f.left), static_cast<float>(f.top + kTitleTop),
                       GUI_Host::TextColourBlack, static_cast<float>(f.right - f.left),
                       LibTextEngine::ALIGN_CENTRE);
  // The title is put out before the font changes for the headings.
  text->ProcessTextQueue(-1);
  GUI_GetHost()->SetFont(kTextFont);
  const float headingY = static_cast<float>(f.top + kHeadingTop);
  text->AddQueueString(GroupHeading, static_cast<float>(f.left + kGroupHeadingX), headingY,
                       GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  text->AddQueueString(MembershipHeading, static_cast<float>(f.left + kMembershipHeadingX),
                       headingY, GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  text->AddQueueString(ThreatHeading, static_cast<float>(f.left + kThreatHeadingX), headingY,
                       GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  text->ProcessTextQueue(-1);
  DrawChildren();
  DrawButtons();
  GUI_GetHost()->SetFont(kTextFont);
  // Centres the line on the gauges beside it: a row from 663 to 753 has its middle at 708, so the
  // text's top goes to 698.
  const float middle = static_cast<float>(Places.inputs.top + Places.inputs.bottom) / 2.0f;
  text->AddQueueString(Effectiveness, static_cast<float>(f.left + kEffectivenessLeft),
                       middle - kLineHalfHeight, GUI_Host::TextColourBlack, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  text->ProcessTextQueue(-1);
}
