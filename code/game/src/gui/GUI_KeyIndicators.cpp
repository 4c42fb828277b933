/*
 * Lays tiles out three to a row and draws each statistic from sprites, a bar and queued text.
 * Initialise makes the tiles as children and sets their bars, and Resize then gives them their
 * cells. A tile queues its name without setting a font or flushing the queue in its Draw, so it
 * depends on GUI_KeyIndicators::Draw doing both around DrawChildren. A click goes out through the
 * host's opener table.
 */
#include "GUI_KeyIndicators.h"

#include "GEngine.h"
#include "GUI_Host.h"
#include "GUI_Sounds.h"
#include "GUI_ValueBars.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

#include <cmath>

namespace {

const char kDiscTexture[] = "ui_icon_base.dds";
const char kRingTexture[] = "circ_highlight.dds";
const char kArrowTexture[] = "gui_arrow.dds";
// The orientation of a statistic that is bad when high.
constexpr int32_t kHighBad = 1;
// The value history's entry of one turn back.
constexpr int32_t kLastTurn = 1;

}  // namespace

// ---- GUI_KeyIndicator --------------------------------------------------------

GUI_KeyIndicator::GUI_KeyIndicator(SIM_SimValue* value) : PValue(value) {
  Disc.Width = Disc.Height = kDiscSide;
  Disc.SetTexture(kDiscTexture);
  Disc.SetColorGradient(kDiscTop, kDiscBottom);
  Icon.Width = Icon.Height = ICONGFXSIZE;
  if (value) Icon.SetTexture(value->GetIcon());
  Ring.Width = Ring.Height = kRingSide;
  Ring.SetTexture(kRingTexture);
  // The bar is made before the null test because Resize and Draw use it for an empty tile too.
  PBar = new GUI_ValueBar();
  AddChild(PBar);
  if (!value) return;
  // A move from 0.46 to 0.50 is a change of 0.04 and shows a rising arrow; 0.46 to 0.48 is 0.02
  // and shows none. The colour follows the direction, not whether the move is good, so rising
  // unemployment gets the rise colour.
  const float change = value->GetValue() - value->GetHistory(kLastTurn);
  BShowArrow = std::fabs(change) > kTrendThreshold;
  if (!BShowArrow) return;
  BRising = change > 0.0f;
  Arrow.Width = Arrow.Height = kArrowSide;
  Arrow.SetTexture(kArrowTexture);
  Arrow.Rotate(kArrowTurn);
  if (BRising) {
    Arrow.SetUV(0.0f, 0.0f, 1.0f, 1.0f);
    Arrow.SetVertexColor(kRiseColour);
  } else {
    // Swapping the left and right texture edges mirrors the image, and because the sprite is
    // turned by 270 degrees the mirror shows on screen as up against down.
    Arrow.SetUV(1.0f, 0.0f, 0.0f, 1.0f);
    Arrow.SetVertexColor(kFallColour);
  }
}

GUI_KeyIndicator::~GUI_KeyIndicator() = default;

void GUI_KeyIndicator::Resize() {
  const float cy = static_cast<float>(Rect.top + Rect.bottom) / 2.0f;
  const float cx = static_cast<float>(Rect.left) + kDiscCentre;
  Disc.PlaceLocal(cx, cy);
  Icon.PlaceLocal(cx, cy);
  Ring.PlaceLocal(cx, cy);
  // This reads the disc's corner, so the disc must be placed first. With the cell's left at 0, the
  // 96-wide disc centred on 60 ends near 108 and the bar starts near 118.
  const float barLeft = Disc.Verts[BaseSprite::TOP_RIGHT].x + kBarGap;
  PBar->SetPosition(barLeft, cy + kBarGap, static_cast<float>(Rect.right) - kBarRightRoom,
                    cy + 2.0f * kBarGap);
  PBar->Resize();
  if (BShowArrow)
    Arrow.PlaceLocal(static_cast<float>(Rect.right) - kArrowRightRoom, cy + 1.5f * kBarGap);
  // In a narrow row (the new game's briefing) a long name would run over
  // the next tile's disc; it gives way before it.
  if (PValue) {
    // AddDotsByLength needs the font the name is drawn in. The room runs from the bar's left to
    // the cell's right plus 60 - 48 = 12 pixels, so the bar must have its position by now.
    GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
    const float room = static_cast<float>(Rect.right - PBar->Rect.left) + kNameOverhang;
    ShownName = AddDotsByLength(PValue->GetGUIName(), room);
  }
  GUI_WindowBase::Resize();
}

void GUI_KeyIndicator::Draw() {
  if (!BVisible) return;
  if (GEngine* engine = GEngine::GetEngine()) engine->FillRect(&Rect, kCellColour);
  DrawChildren();
  if (!PValue) return;
  Disc.Draw();
  Icon.Draw();
  Ring.Draw();
  if (BShowArrow) Arrow.Draw();
  GetTextEngine()->AddQueueString(ShownName, static_cast<float>(PBar->Rect.left),
                                  static_cast<float>(PBar->Rect.top) - kNameRise,
                                  GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
}

void GUI_KeyIndicator::ProcessInput() {
  if (BVisible && PValue && MouseInside()) SetCursorClickable();
}

bool GUI_KeyIndicator::CheckClick(float x, float y) {
  if (!BVisible || !PtInside(x, y)) return false;
  // An empty tile still takes the click, without a sound or a window.
  if (!PValue) return true;
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, kClickVolume);
  GUI_Host::OpenWindow(GUI_Host::OPENER_STATISTIC, reinterpret_cast<uintptr_t>(PValue));
  return true;
}

// ---- GUI_KeyIndicators -------------------------------------------------------

GUI_KeyIndicators::GUI_KeyIndicators() = default;

GUI_KeyIndicators::~GUI_KeyIndicators() = default;

void GUI_KeyIndicators::Initialise() {
  const SIM_SimValueManager* values = SIM_GetSimValueManager();
  for (int32_t k = 0; k < kCount; ++k) {
    SIM_SimValue* value = values->GetSimValue(kNames[k]);
    TalmericAssert(value != nullptr, __FILE__, __LINE__, "pval");
    // Each call makes six new children and overwrites the pointers to the earlier ones, so this is
    // meant to run once per object.
    GUI_KeyIndicator* indicator = new GUI_KeyIndicator(value);
    if (value)
      indicator->PBar->SetPercentage(value->GetValue(), value->GetOrientation() == kHighBad);
    Indicators[k] = indicator;
    AddChild(indicator);
  }
  Resize();
}

void GUI_KeyIndicators::Resize() {
  // A Width of 960 gives (960 - 60) / 3 = 300 per column, and tile 4 then stands in column 1, row
  // 1, at left + 330 and top + 94. The division drops up to 2 pixels, which stay free at the
  // right.
  const int32_t cw = (Width - 2 * kSideRoom) / kColumns;
  for (int32_t k = 0; k < kCount; ++k) {
    // The pointers are null until Initialise has run, and a Resize may come earlier.
    if (!Indicators[k]) continue;
    const int32_t x = Rect.left + kSideRoom + (k % kColumns) * cw;
    const int32_t y = Rect.top + kTop + (k / kColumns) * kRowStep;
    Indicators[k]->SetPosition(static_cast<float>(x), static_cast<float>(y),
                               static_cast<float>(x + cw), static_cast<float>(y + kCellHeight));
  }
  GUI_WindowBase::Resize();
}

void GUI_KeyIndicators::Draw() {
  if (!BVisible) return;
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  GetTextEngine()->ProcessTextQueue(-1);
}
