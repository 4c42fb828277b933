#include "GUI_NameLabel.h"

#include "GUI_Host.h"
#include "GUI_Tooltip.h"
#include "TextEngineUTF8.h"

#include <cstring>

namespace {

const char kDots[] = "...";
// Where the parts of a line meet the measure may differ by a pixel or two
// from their sum: the name is cut again, shorter, at most this often.
constexpr int32_t kMostCuts = 8;

int32_t Length(const std::string& text) {
  return GetTextEngine()->GetStringLength(text.c_str(), LibTextEngine::ALIGN_LEFT, false, false);
}

}  // namespace

GUI_NameLabel::GUI_NameLabel(int32_t font, uint32_t colour, int32_t tooltipDelay)
    : font_(font), colour_(colour), tooltip_(std::make_unique<GUI_Tooltip>("", tooltipDelay)) {
  tooltip_->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
  BClaimsMouse = false;
  BConsumesClicks = false;
  BTopOnClick = false;
}

GUI_NameLabel::~GUI_NameLabel() = default;

void GUI_NameLabel::SetText(const std::string& line, const std::string& name) {
  line_ = line;
  name_ = name;
  tooltip_->SetText(name.c_str());
  fittedWidth_ = -1;
}

const std::string& GUI_NameLabel::Shown() {
  if (fittedWidth_ != Rect.right - Rect.left) Fit();
  return shown_;
}

bool GUI_NameLabel::IsCut() {
  Shown();
  return cut_;
}

// The name gives way; what the measure loses where the parts meet is taken
// from the name too, and a box too narrow for the words around the name
// and the dots shows the line itself cut.
void GUI_NameLabel::Fit() {
  const int32_t width = Rect.right - Rect.left;
  fittedWidth_ = width;
  GUI_GetHost()->SetFont(font_);
  const size_t at = line_.find(kNameToken);
  const std::string before = at == std::string::npos ? std::string() : line_.substr(0, at);
  const std::string after =
      at == std::string::npos ? std::string() : line_.substr(at + std::strlen(kNameToken));
  shown_ = before + name_ + after;
  cut_ = false;
  if (Length(shown_) <= width) return;
  cut_ = true;
  if (width <= 0) {
    shown_.clear();
    return;
  }
  LibTextEngineUTF8* text = GetTextEngine();
  int32_t room = width - Length(before + after);
  for (int32_t cuts = 0; cuts < kMostCuts && room > Length(kDots); ++cuts) {
    shown_ = before + text->GetCroppedToDots(room, name_) + after;
    const int32_t over = Length(shown_) - width;
    if (over <= 0) return;
    room -= over;
  }
  shown_ = text->GetCroppedToDots(width, before + kDots + after);
}

void GUI_NameLabel::Draw() {
  if (!BVisible) return;
  // A label in a clipped window shows, and hovers, only where its window does.
  if (PParent && PParent->BClipped) SetClipRect(PParent->ClipRect);
  const std::string& line = Shown();
  GUI_GetHost()->SetFont(font_);
  GetTextEngine()->AddQueueString(line, static_cast<float>(Rect.left), static_cast<float>(Rect.top),
                                  colour_, 0.0f, LibTextEngine::ALIGN_LEFT);
  tooltip_->Draw();
}

void GUI_NameLabel::ProcessInput() {
  if (BVisible && MouseInside() && IsCut()) tooltip_->Ping(false);
}

bool GUI_NameLabel::CheckClick(float, float) { return false; }
