/*
 * Fades a small text box in and out and paints it from a shared queue. Ping raises the opacity,
 * Draw merely queues the tooltip, and DrawAll later has the queued ones paint themselves, each
 * paint taking some opacity away. Changing the text only marks the layout as stale, and the next
 * paint measures the lines again.
 */
#include "GUI_Tooltip.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GUI_Host.h"
#include "NonWindowsUtils.h"
#include "TextEngineUTF8.h"

#include <algorithm>

std::vector<GUI_Tooltip*> GUI_Tooltip::DrawList;
LibColor GUI_Tooltip::Outline = {31, 31, 31, 255};
LibColor GUI_Tooltip::Text = {31, 31, 31, 255};
LibColor GUI_Tooltip::Fill = {235, 235, 235, 255};

namespace {

// A colour word of the colour's red, green and blue with the given alpha.
uint32_t ColourWord(const LibColor& colour, uint32_t alpha) {
  return PackColourWord(colour.r, colour.g, colour.b, static_cast<int32_t>(alpha));
}

void Fade(float& alpha) { alpha = std::max(0.0f, alpha - GUI_Tooltip::kFadeStep); }

}  // namespace

GUI_Tooltip::GUI_Tooltip(const char* text, int32_t delay) : Delay(delay) {
  Lines.emplace_back(text ? text : "");
  Width = 10;
  Height = 0;
  Rect = {0, 0, 1, 1};
}

GUI_Tooltip::~GUI_Tooltip() {
  // The queue holds plain pointers, so a tooltip must take itself out before it dies; remove drops
  // each copy if it was queued more than once.
  DrawList.erase(std::remove(DrawList.begin(), DrawList.end(), this), DrawList.end());
}

void GUI_Tooltip::Draw() {
  if (Alpha > 0.0f) DrawList.push_back(this);
}

void GUI_Tooltip::SetText(const char* text) {
  Lines.assign(1, text ? text : "");
  BCalculated = false;
}

void GUI_Tooltip::AddText(const std::string& line) {
  Lines.push_back(line);
  BCalculated = false;
}

void GUI_Tooltip::SetPosition(float x, float y) {
  AnchorX = x;
  // Only ReCalcPosition or the next stale layout turns the anchor into a new rectangle.
  AnchorY = y;
}

void GUI_Tooltip::ReCalcPosition(float x, float y) {
  SetPosition(x, y);
  Calculate();
}

void GUI_Tooltip::Ping(bool force) {
  // The count must exceed the delay: with a delay of 20, the first ping to count comes at 21.
  if (!force && GetInput()->RestCount <= Delay) return;
  // A ping outweighs a paint by 0.125, so pinging each frame fades the box in. The cap above 1
  // holds it for a moment afterwards: from 1.5 it paints five times at full strength and seven
  // times ever fainter.
  Alpha = std::min(Alpha + kPingStep, kMaxAlpha);
}

float GUI_Tooltip::CalcWidth() const {
  LibTextEngineUTF8* text = GetTextEngine();
  int32_t widest = 0;
  for (const std::string& line : Lines)
    widest = std::max(widest,
                      text->GetStringLength(line.c_str(), LibTextEngine::ALIGN_LEFT, false, true));
  // If the widest line fits in 240, it sets the width: 100 gives a box of 108. Otherwise the
  // widest wrapped piece decides, with 9 as the least.
  float width = static_cast<float>(widest);
  if (width > kWrapWidth) {
    width = 9.0f;
    for (const std::string& line : Lines)
      width = std::max(width, text->GetMaxWrapWidth(line.c_str(), kWrapWidth,
                                                    LibTextEngine::ALIGN_LEFT, false, true));
  }
  return width + 2 * kMargin;
}

void GUI_Tooltip::Calculate() {
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  Width = static_cast<int32_t>(CalcWidth());
  LibTextEngineUTF8* text = GetTextEngine();
  int32_t height = 0;
  for (const std::string& line : Lines)
    height = static_cast<int32_t>(
        height + text->GetWrappedHeight(line.c_str(), kWrapWidth, false, true) + kMargin);
  // Each line has already added one margin below itself, and this adds the one on top: two lines
  // of 14 make 40.
  Height = height + kMargin;
  const GEngine* engine = GEngine::GetEngine();
  const float screenW = static_cast<float>(engine->GetWidth());
  const float screenH = static_cast<float>(engine->GetHeight());
  // The right and bottom edges are fitted first and the left and top last, so a box too big for
  // the screen keeps its upper left corner in view.
  if (AnchorX + Width > screenW) AnchorX = screenW - Width;
  if (AnchorY + Height > screenH) AnchorY = screenH - Height;
  if (AnchorX < 0.0f) AnchorX = 0.0f;
  if (AnchorY < 0.0f) AnchorY = 0.0f;
  BCalculated = true;
  // The base class is named because this class's own SetPosition stores just the anchor and would
  // leave Rect alone.
  GUI_BaseElement::SetPosition(AnchorX, AnchorY);
}

void GUI_Tooltip::AutoPosition() {
  const APP_Input* input = GetInput();
  const GEngine* engine = GEngine::GetEngine();
  const float screenW = static_cast<float>(engine->GetWidth());
  const float screenH = static_cast<float>(engine->GetHeight());
  float x = input->MouseX + kFollowGap;
  // On a screen 800 wide, a box of 100 with the mouse at 700 would pass the limit of 760, so it
  // goes to the left, at 600; with the mouse at 650 it stays on the right, at 680.
  if (input->MouseX + Width > screenW - kFollowEdge) x = input->MouseX - Width;
  float y = input->MouseY;
  if (input->MouseY + Height > screenH) y = input->MouseY - Height;
  GUI_BaseElement::SetPosition(x, y);
}

bool GUI_Tooltip::ReallyDraw() {
  uint32_t alpha = 0;
  if (Alpha > 1.0f) {
    alpha = 255;
  } else if (Alpha > 0.01f) {
    alpha = static_cast<uint32_t>(Alpha * 255.0f);
  } else {
    Fade(Alpha);
    return false;
  }
  // The layout comes first, as following the mouse needs the finished width and height.
  if (!BCalculated) Calculate();
  if (PositionMode == POSITION_FOLLOW_MOUSE) AutoPosition();

  GEngine* engine = GEngine::GetEngine();
  const RECT box = {Rect.left - 2, Rect.top - 2, Rect.right + 2, Rect.bottom + 2};
  engine->FillRect(&box, ColourWord(Fill, alpha));
  engine->FrameRect(&box, ColourWord(Outline, alpha));

  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  float y = static_cast<float>(Rect.top);
  for (const std::string& line : Lines)
    y = text->AddWrappedString(line.c_str(), static_cast<float>(Rect.left + kMargin), y + kMargin,
                               kWrapWidth, ColourWord(Text, alpha), -1, LibTextEngine::ALIGN_LEFT,
                               0.0f, 0.0f, false, true);
  Fade(Alpha);
  return true;
}

void GUI_Tooltip::DrawAll(bool all) {
  LibTextEngineUTF8* text = GetTextEngine();
  // A tooltip destroyed while another paints leaves the list at once, so
  // the walk goes by position.
  for (size_t i = 0; i < DrawList.size(); ++i) {
    const bool painted = DrawList[i]->ReallyDraw();
    // Flushing the text after each box lets a later box cover the text of an earlier one.
    if (painted && all) text->ProcessTextQueue(-1);
    // A tooltip too faint to paint returns false and doesn't use up the single place.
    if (painted && !all) break;
  }
  text->ProcessTextQueue(-1);
  DrawList.clear();
}
