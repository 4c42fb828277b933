#include "GUI_VoterTypeCluster.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Cursor.h"
#include "GUI_Host.h"
#include "GUI_IconConnector.h"
#include "GUI_IconManager.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "GUI_ValueBars.h"
#include "GUI_WindowManager.h"
#include "SIM_PollsManager.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

#include <algorithm>
#include <cmath>

namespace {

const char kFrameTexture[] = "window_background.dds";
const char kArrowTexture[] = "gui_arrow.dds";
const char kPollsTooltipKey[] = "GUI_POLLSBAR_TOOLTIP";
const char kPollsLabelKey[] = "GUI_POLLSBAR_POPULARITY";

// A click's sound plays at full volume.
constexpr float kClickVolume = 1.0f;

// The strip: its happiness bar stands this far in from each side and
// this far up from the bottom, this high; the name has this much less room
// than the strip; the frame of a lit strip reaches this far out.
constexpr int32_t kBarInset = 18;
constexpr int32_t kBarBottomGap = 5;
constexpr int32_t kBarHeight = 10;
constexpr int32_t kNameMargin = 10;
constexpr int32_t kStripFrameMargin = 16;
constexpr float kStripFrameCorner = 21.0f;
constexpr LibColor kBackColour = {255, 255, 255, 255};
constexpr LibColor kShareColour = {220, 220, 220, 255};
// Texts on the cluster are dark grey; only their alpha follows the map.
constexpr uint32_t kTextRgb = GUI_Host::TextColourDark & 0x00ffffffu;

// The polls bar: where its value bar and its label stand inside it.
constexpr int32_t kPollsValueLeft = 160;
constexpr int32_t kPollsValueTop = 11;
constexpr int32_t kPollsValueRight = 40;
constexpr float kPollsLabelX = 6.0f;
constexpr float kPollsLabelY = 6.0f;

// 0..255 from a share, cut towards zero; NaN counts as none.
int32_t LevelOf(float share) {
  if (!std::isfinite(share)) return 0;
  return static_cast<int32_t>(std::clamp(share, 0.0f, 1.0f) * 255.0f);
}

uint32_t TextColour(int32_t alpha) {
  return (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | kTextRgb;
}

RECT Grown(const RECT& rect, int32_t by) {
  return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

}  // namespace

// --- A strip -----------------------------------------------------------------

GUI_VoterTypeStrip::GUI_VoterTypeStrip(SIM_VoterType* voterType)
    : PVoterType(voterType), PHappinessBar(std::make_unique<GUI_ValueBar>()) {
  TalmericAssert(voterType != nullptr, __FILE__, __LINE__, "pvotertype");
  SetNeuron(voterType);
  Arrow.SetTexture(kArrowTexture);
  Arrow.Width = kArrowSize;
  Arrow.Height = kArrowSize;
  Frame.SetTexture(kFrameTexture);
  if (voterType) SetName(std::string(kElementPrefix) + voterType->GetName());
}

GUI_VoterTypeStrip::~GUI_VoterTypeStrip() = default;

void GUI_VoterTypeStrip::Resize() {
  const float left = static_cast<float>(Rect.left);
  const float top = static_cast<float>(Rect.top);
  const float width = static_cast<float>(Width);
  const float height = static_cast<float>(Height);
  Back.Width = width;
  Back.Height = height;
  Back.PlaceLocal(left + width / 2.0f, top + height / 2.0f);
  ShareBar.Height = height;
  PHappinessBar->SetPosition(static_cast<float>(Rect.left + kBarInset),
                             static_cast<float>(Rect.bottom - kBarBottomGap - kBarHeight),
                             static_cast<float>(Rect.right - kBarInset),
                             static_cast<float>(Rect.bottom - kBarBottomGap));
  Refresh();
  FrameRect = Grown(Rect, kStripFrameMargin);
  Frame.SetPosition(FrameRect, kStripFrameCorner, true);
  NameText.clear();
  if (!PVoterType) return;
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  NameText = GetTextEngine()->GetCroppedToDots(Width - kNameMargin, PVoterType->GetGUIName());
}

void GUI_VoterTypeStrip::Refresh() {
  BArrowShown = false;
  if (!PVoterType) return;
  const float happiness = PVoterType->GetValue();
  const float change = happiness - PVoterType->GetHistory(1);
  const RECT& bar = PHappinessBar->Rect;
  const float barMiddle = static_cast<float>(bar.top + bar.bottom) / 2.0f;
  Arrow.ResetMirrorLeftRight();
  if (change > kArrowChange) {
    BArrowShown = true;
    ArrowColour = kRiseColour;
    Arrow.PlaceLocal(static_cast<float>(bar.right) + kArrowGap, barMiddle);
  } else if (change < -kArrowChange) {
    BArrowShown = true;
    ArrowColour = kFallColour;
    Arrow.PlaceLocal(static_cast<float>(bar.left) - kArrowGap, barMiddle);
    Arrow.MirrorLeftRight();
  }
  // A group nobody belongs to shows no bar, and neither does a share with
  // no meaning (an electorate of nobody).
  float share = PVoterType->GetPercentage();
  if (!std::isfinite(share)) share = 0.0f;
  const float shareWidth = static_cast<float>(Width) * std::clamp(share, 0.0f, 1.0f);
  ShareBar.Width = shareWidth;
  ShareBar.PlaceVerts(static_cast<float>(Rect.left), static_cast<float>(Rect.top),
                      static_cast<float>(Rect.left) + shareWidth, static_cast<float>(Rect.bottom));
  PHappinessBar->SetPercentage((happiness + 1.0f) / 2.0f, false);
}

void GUI_VoterTypeStrip::Update() {
  if (!MouseInside()) return;
  const APP_Input* input = GetInput();
  if (input->MouseTaken) return;
  if (input->RestCount > kStripRestFrames &&
      !GUI_GetFeatureManager()->IsDisabled(kMouseOversFeature)) {
    if (PConnector) PConnector->Highlight();
    Highlight();
  }
  GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_HAND);
}

void GUI_VoterTypeStrip::Draw() {
  const float fade = GUI_GetIconManager()->Fade;
  Alpha = BHighlighted ? 1.0f : fade;
  const int32_t level = BHighlighted ? 255 : LevelOf(Alpha);
  if (level < 1) return;
  // The lit strip's frame grows as the rest of the map fades.
  if (BHighlighted) {
    Frame.SetColor({255, 255, 255, LevelOf(1.0f - fade)});
    Frame.Draw();
  }
  GEngine::GetEngine()->SetTexture(nullptr);
  Back.SetVertexColor(LibColor{kBackColour.r, kBackColour.g, kBackColour.b, level});
  Back.Draw();
  ShareBar.SetVertexColor(LibColor{kShareColour.r, kShareColour.g, kShareColour.b, level});
  ShareBar.Draw();
  PHappinessBar->SetBrightness(Alpha);
  PHappinessBar->Draw();
  if (BArrowShown) {
    ArrowColour.a = static_cast<int32_t>(Alpha * kArrowAlpha);
    Arrow.SetVertexColor(ArrowColour);
    Arrow.Draw();
  }
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  NameString.AddQueueString(NameText, static_cast<float>(Rect.left),
                            static_cast<float>(Rect.top - 1), TextColour(level),
                            static_cast<float>(Width), LibTextEngine::ALIGN_LEFT);
  NameString.Draw();
}

void GUI_VoterTypeStrip::Click() {
  if (!GUI_GetFeatureManager()->IsButtonAllowed(Name)) return;
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, kClickVolume);
  GUI_ButtonBase::Click();
  GUI_Host::OpenWindow(GUI_Host::OPENER_VOTERGROUP, reinterpret_cast<uintptr_t>(PVoterType));
}

bool GUI_VoterTypeStrip::PointInside(float x, float y) const {
  return GUI_BaseElement::PtInside(x, y);
}

// --- The polls bar -------------------------------------------------------------

GUI_PollsBar::GUI_PollsBar()
    : PTooltip(
          std::make_unique<GUI_Tooltip>(GTranslation::GetString(kPollsTooltipKey), kTooltipDelay)),
      Label(GTranslation::GetString(kPollsLabelKey)) {
  PTooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
  PBar = new GUI_ValueBar();
  AddChild(PBar);
  SetName(kElementName);
  BCloseOnRestart = false;
}

GUI_PollsBar::~GUI_PollsBar() = default;

void GUI_PollsBar::ProcessInput() {
  // A window over the bar keeps its tooltip and its hand.
  if (BVisible && !GetInput()->MouseTaken && MouseInside()) {
    PTooltip->Ping(false);
    SetCursorClickable();
  }
  // Queued every frame, so that it fades once the mouse has gone.
  PTooltip->Draw();
  GUI_WindowBase::ProcessInput();
}

void GUI_PollsBar::Draw() {
  if (!BVisible) return;
  const float fade = GUI_GetIconManager()->Fade;
  PBar->SetPosition(static_cast<float>(Rect.left + kPollsValueLeft),
                    static_cast<float>(Rect.top + kPollsValueTop),
                    static_cast<float>(Rect.right - kPollsValueRight),
                    static_cast<float>(Rect.bottom));
  PBar->SetPercentage(SIM_GetPollsManager()->GetVoteShare(), false);
  PBar->SetBrightness(fade);
  DrawChildren();
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  AddText(Label.c_str(), kPollsLabelX, kPollsLabelY, TextColour(LevelOf(fade)));
  GetTextEngine()->ProcessTextQueue(-1);
}

bool GUI_PollsBar::CheckClick(float x, float y) {
  if (!GUI_BaseElement::PtInside(x, y)) return false;
  if (GUI_GetFeatureManager()->IsButtonAllowed(kElementName)) {
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, kClickVolume);
    GUI_Host::OpenWindow(GUI_Host::OPENER_VOTINGINTENTIONS);
  }
  return true;
}

// --- The cluster -----------------------------------------------------------------

RECT GUI_VoterTypeCluster::BlockFor(int32_t screenWidth, int32_t screenHeight) {
  const float centreX = static_cast<float>(screenWidth / 2);
  const float centreY = static_cast<float>(screenHeight / 2);
  return {static_cast<int32_t>(centreX - kWidth / 2.0f),
          static_cast<int32_t>(centreY - kHeight / 2.0f),
          static_cast<int32_t>(centreX + kWidth / 2.0f),
          static_cast<int32_t>(centreY + kHeight / 2.0f)};
}

RECT GUI_VoterTypeCluster::FrameFor(int32_t screenWidth, int32_t screenHeight) {
  return Grown(BlockFor(screenWidth, screenHeight), kFrameMargin);
}

void GUI_VoterTypeCluster::Open() {
  Replace();
  new GUI_VoterTypeCluster();
}

// The cluster's deletion waits for the window manager, and the game flow
// lets the groups go right after closing it: the strips forget their groups
// now, so nothing reads a group that is gone.
void GUI_VoterTypeCluster::Close() {
  if (PTheWindow)
    for (const auto& strip : PTheWindow->Strips) {
      strip->ForgetNeuron();
      strip->PVoterType = nullptr;
    }
  Replace();
}

GUI_VoterTypeCluster::GUI_VoterTypeCluster() : GUI_SingleInstance(this) {
  AddStrips();
  AddToGUI();
  BClaimsMouse = false;
  BConsumesClicks = false;
  // The game flow closes and builds the cluster itself, around every
  // moment the groups go.
  BCloseOnRestart = false;
  PPollsBar = new GUI_PollsBar();
  AddChild(PPollsBar);
  Frame.SetTexture(kFrameTexture);
  Resize();
}

// The strips leave the registry and their groups' icon pointers here (at
// Close already when the game flow closed it). The map's lines to them are
// built again at once, so none is left naming a deleted strip.
GUI_VoterTypeCluster::~GUI_VoterTypeCluster() {
  Strips.clear();
  GUI_GetIconConnectionManager()->RefreshTargets();
}

void GUI_VoterTypeCluster::AddStrips() {
  const SIM_VoterManager* voters = SIM_GetVoterManager();
  const int32_t count = voters->GetVoterTypeCount();
  for (int32_t i = 0; i < count; ++i)
    Strips.push_back(std::make_unique<GUI_VoterTypeStrip>(voters->GetVoterType(i)));
}

void GUI_VoterTypeCluster::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  const RECT block = BlockFor(engine->GetWidth(), engine->GetHeight());
  GUI_BaseElement::SetPosition(static_cast<float>(block.left), static_cast<float>(block.top),
                               static_cast<float>(block.right), static_cast<float>(block.bottom));
  if (PPollsBar)
    PPollsBar->SetPosition(static_cast<float>(Rect.left),
                           static_cast<float>(Rect.bottom - kPollsBarHeight),
                           static_cast<float>(Rect.right), static_cast<float>(Rect.bottom));
  FrameRect = FrameFor(engine->GetWidth(), engine->GetHeight());
  Frame.SetPosition(FrameRect, kFrameCorner, true);
  ArrangeStrips();
  GUI_WindowBase::Resize();
}

// Seven rows fill the room above the polls bar; an eighth row (a 22nd
// group) lies over the bar, and the block does not grow for it.
void GUI_VoterTypeCluster::ArrangeStrips() {
  for (size_t i = 0; i < Strips.size(); ++i) {
    const int32_t index = static_cast<int32_t>(i);
    const int32_t left = Rect.left + (index % kStripsPerRow) * kCellWidth + kStripInset;
    const int32_t top = Rect.top + (index / kStripsPerRow) * kCellHeight + kStripInset;
    GUI_VoterTypeStrip* strip = Strips[i].get();
    strip->SetPosition(static_cast<float>(left), static_cast<float>(top),
                       static_cast<float>(left + kCellWidth - 2 * kStripInset),
                       static_cast<float>(top + kCellHeight - 2 * kStripInset));
    strip->Resize();
  }
}

void GUI_VoterTypeCluster::Refresh() {
  for (const std::unique_ptr<GUI_VoterTypeStrip>& strip : Strips) strip->Refresh();
}

void GUI_VoterTypeCluster::DrawBackground() {
  Frame.SetColor({255, 255, 255, LevelOf(GUI_GetIconManager()->Fade)});
  Frame.Draw();
}

void GUI_VoterTypeCluster::Draw() {
  if (BVisible) DrawChildren();
}

bool GUI_VoterTypeCluster::CheckClick(float x, float y) {
  // A cluster waiting for its late deletion is hidden and takes nothing.
  if (!BVisible) return false;
  for (const std::unique_ptr<GUI_VoterTypeStrip>& strip : Strips) {
    if (!strip->MouseInside()) continue;
    // The click may open a window that rebuilds the map: nothing of the
    // cluster is touched after it.
    strip->Click();
    return true;
  }
  return GUI_WindowBase::CheckClick(x, y);
}
