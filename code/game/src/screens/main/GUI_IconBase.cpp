#include "GUI_IconBase.h"

#include "APP_Input.h"
#include "GDebugEngine.h"
#include "GUI_Cursor.h"
#include "GUI_Host.h"
#include "GUI_IconConnector.h"
#include "GUI_IconManager.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"
#include "SIM_Policy.h"
#include "SIM_SimValue.h"
#include "SIM_Situation.h"
#include "app_assert.h"

#include <set>
#include <string>

namespace {

const char kBaseTexture[] = "ui_icon_base.dds";
const char kRingTexture[] = "circ_highlight.dds";
// A click's sound plays at full volume.
constexpr float kClickVolume = 1.0f;

// The gradients of the kinds' discs, top then bottom, and a good and a bad
// situation's.
constexpr LibColor kPolicyTop = {255, 255, 255, 255};
constexpr LibColor kPolicyBottom = {212, 212, 212, 255};
constexpr LibColor kSimValueTop = {94, 193, 255, 255};
constexpr LibColor kSimValueBottom = {30, 142, 223, 255};
constexpr LibColor kGoodTop = {18, 218, 63, 255};
constexpr LibColor kGoodBottom = {82, 157, 32, 255};
constexpr LibColor kBadTop = {234, 39, 39, 255};
constexpr LibColor kBadBottom = {157, 32, 32, 255};

// Every icon's click opens its window through the host's table, whichever
// screen installed the entry; the value is the neuron of the window's kind.
void OpenIconWindow(GUI_Host::OPENER window, uintptr_t value) {
  GUI_Host::OpenWindow(window, value);
}

// What a kind sets once it has its neuron: the name, its disc's gradient,
// its picture and the element name.
void Dress(GUI_IconBase& icon, SIM_Neuron* neuron, const std::string& picture, LibColor top,
           LibColor bottom, const char* name) {
  icon.SetNeuron(neuron);
  icon.BaseTop = top;
  icon.BaseBottom = bottom;
  icon.Picture.SetTexture(picture);
  icon.SetName(name);
  // Said once a session for each name: the map is laid out again often.
  static std::set<std::string>& reported = *new std::set<std::string>();
  if (!picture.empty() && !icon.HasPicture() && reported.insert(picture).second)
    GetDebug()->DebugOut(
        ("No picture for the icon of " + neuron->GetName() + ": " + picture).c_str());
}

// A statistic's or a situation's click. The button's own click has no
// callback to run: it only lets the tutorial hear the name, and the window
// opens whatever the gate said to that.
void ClickAndOpen(GUI_IconBase& icon, GUI_Host::OPENER window, uintptr_t value) {
  icon.GUI_ButtonBase::Click();
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, kClickVolume);
  OpenIconWindow(window, value);
}

// A sprite of the side share of the icon, centred on it.
void Centre(CTexturedSprite& sprite, float scale, const RECT& rect, int32_t width, int32_t height) {
  sprite.Width = scale * static_cast<float>(width);
  sprite.Height = scale * static_cast<float>(height);
  sprite.PlaceLocal(static_cast<float>(rect.left + rect.right) / 2.0f,
                    static_cast<float>(rect.top + rect.bottom) / 2.0f);
}

}  // namespace

GUI_IconBase::GUI_IconBase() : GUI_ButtonBase(nullptr, 0) {
  Base.SetTexture(kBaseTexture);
  Ring.SetTexture(kRingTexture);
  PConnector = std::make_unique<GUI_IconConnector>(this);
  GUI_GetIconManager()->AddIcon(this);
  SetRawTooltip("", kTooltipDelay);
  PTooltip->PositionMode = GUI_Tooltip::POSITION_ANCHORED;
}

GUI_IconBase::~GUI_IconBase() { ForgetNeuron(); }

void GUI_IconBase::ForgetNeuron() {
  PConnector.reset();
  GUI_GetIconManager()->RemoveIcon(this);
  // The effect lines find their ends through the neuron, so it must not
  // keep naming an icon that is gone.
  if (PNeuron && PNeuron->GetMapIcon() == this) PNeuron->SetMapIcon(nullptr);
  PNeuron = nullptr;
}

void GUI_IconBase::SetNeuron(SIM_Neuron* neuron) {
  PNeuron = neuron;
  if (!neuron) return;
  if (PTooltip) {
    PTooltip->SetText(neuron->GetGUIName().c_str());
    // Measured now, so every placement centres the name's own width.
    PTooltip->Calculate();
  }
  neuron->SetMapIcon(this);
}

void GUI_IconBase::SetPosition(float left, float top, float right, float bottom) {
  GUI_ButtonBase::SetPosition(left, top, right, bottom);
  if (PTooltip) {
    const float centre = static_cast<float>(Rect.left + Rect.right) / 2.0f;
    PTooltip->ReCalcPosition(centre - static_cast<float>(PTooltip->Width) / 2.0f,
                             static_cast<float>(Rect.bottom) - Height * kTooltipRise);
  }
  Centre(Base, kBaseScale, Rect, Width, Height);
  Centre(Ring, kRingScale, Rect, Width, Height);
  Centre(Picture, kPictureScale, Rect, Width, Height);
}

bool GUI_IconBase::PointInside(float x, float y) const {
  const float dx = x - static_cast<float>(Rect.left + Rect.right) / 2.0f;
  const float dy = y - static_cast<float>(Rect.top + Rect.bottom) / 2.0f;
  const float radius = static_cast<float>(Width / 2);
  return dx * dx + dy * dy <= radius * radius;
}

void GUI_IconBase::Update() {
  const APP_Input* input = GetInput();
  if (!PointInside(input->MouseX, input->MouseY)) return;
  if (input->MouseTaken) return;
  if (input->RestCount > kHoverRestFrames) {
    if (!GUI_GetFeatureManager()->IsDisabled(kMouseOversFeature)) {
      if (PConnector) PConnector->Highlight();
      Highlight();
    }
    // After the lines, which ring their ends by the effects' signs.
    CurrentRing = HoverRing;
  }
  GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_HAND);
}

void GUI_IconBase::Highlight() {
  if (!PConnector) return;
  BHighlighted = true;
  Alpha = 1.0f;
  GUI_GetIconManager()->RefreshHighlightTimer();
}

void GUI_IconBase::UnHighlight() {
  BHighlighted = false;
  Alpha = GUI_GetIconManager()->Fade;
  if (PConnector) PConnector->UnHighlight();
  CurrentRing = NormalRing;
}

void GUI_IconBase::Touch() {
  if (PTooltip) PTooltip->Ping(true);
}

int32_t GUI_IconBase::Level() const {
  if (BHighlighted) return 255;
  return static_cast<int32_t>(GUI_GetIconManager()->Fade * 255.0f);
}

void GUI_IconBase::Colour(int32_t level) {
  BaseBottom.a = level;
  BaseTop.a = level;
  PictureColour.a = level;
  CurrentRing.a = level;
  Base.SetColorGradient(BaseTop, BaseBottom);
  Picture.SetVertexColor(PictureColour);
  Ring.SetVertexColor(CurrentRing);
}

void GUI_IconBase::Draw() {
  GUI_IconManager* registry = GUI_GetIconManager();
  Alpha = BHighlighted ? 1.0f : registry->Fade;
  const int32_t level = Level();
  // Under a modal window the map is out of reach: the lines lit before it
  // came fade out beneath it, but their names, painted with the tooltips
  // over everything, would stand over the window.
  if (PTooltip && !GUI_GetWindowManager()->ModalWindows.empty()) PTooltip->Alpha = 0.0f;
  // A faded-out icon shows nothing, its name included.
  if (level < 1) return;
  Colour(level);
  if (registry->IsDrawingAtOnce()) {
    DrawAtOnce();
  } else {
    registry->BaseBatch.Add(&Base);
    if (BHighlighted) registry->RingBatch.Add(&Ring);
  }
  GUI_ButtonBase::Draw();
}

void GUI_IconBase::DrawAtOnce() {
  Base.Draw();
  if (HasPicture()) Picture.Draw();
  if (BHighlighted) Ring.Draw();
}

void GUI_IconBase::DrawCachedIcon() {
  const int32_t level = Level();
  if (level <= 0 || !HasPicture()) return;
  PictureColour.a = level;
  Picture.SetVertexColor(PictureColour);
  GUI_GetIconManager()->DrawIcon(&Picture);
}

GUI_PolicyIcon::GUI_PolicyIcon(SIM_Policy* policy) : PPolicy(policy) {
  TalmericAssert(policy != nullptr, __FILE__, __LINE__, "ppolicy");
  if (policy) Dress(*this, policy, policy->GetIcon(), kPolicyTop, kPolicyBottom, kElementName);
}

// The policy's click tells the tutorial nothing.
void GUI_PolicyIcon::Click() {
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, kClickVolume);
  OpenIconWindow(GUI_Host::OPENER_POLICY, reinterpret_cast<uintptr_t>(PPolicy));
}

GUI_SimValueIcon::GUI_SimValueIcon(SIM_SimValue* value) : PSimValue(value) {
  TalmericAssert(value != nullptr, __FILE__, __LINE__, "psim");
  if (value) Dress(*this, value, value->GetIcon(), kSimValueTop, kSimValueBottom, kElementName);
}

void GUI_SimValueIcon::Click() {
  ClickAndOpen(*this, GUI_Host::OPENER_STATISTIC, reinterpret_cast<uintptr_t>(PSimValue));
}

GUI_SituationIcon::GUI_SituationIcon(SIM_Situation* situation) : PSituation(situation) {
  TalmericAssert(situation != nullptr, __FILE__, __LINE__, "psituation");
  if (!situation) return;
  const bool good = situation->IsGood();
  Dress(*this, situation, situation->GetIcon(), good ? kGoodTop : kBadTop,
        good ? kGoodBottom : kBadBottom, kElementName);
}

void GUI_SituationIcon::Click() {
  ClickAndOpen(*this, GUI_Host::OPENER_SITUATION, reinterpret_cast<uintptr_t>(PSituation));
}
