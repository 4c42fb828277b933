/*
 * Shows a minister's face, or the picture of an empty post, with a tooltip that follows the mouse.
 * SetMinister reads the minister and builds the tooltip and the portrait from it. Draw works from
 * those and uses the minister pointer only to choose between the face and the empty post.
 */
#include "GUI_Minister.h"

#include "GUI_MinisterPortrait.h"
#include "GUI_ScreenKit.h"
#include "GUI_Tooltip.h"
#include "SIM_Minister.h"
#include "SIM_PolicyGroup.h"
#include "Utils.h"

namespace {

constexpr uint32_t kOpaqueWhite = 0xffffffffu;

std::string Cut(const std::string& text, size_t bytes) {
  return text.substr(0, Utf8CutBytes(text, bytes));
}

}  // namespace

GUI_Minister::GUI_Minister(SIM_Minister* minister) {
  EmptyPost.SetVertexColor(kOpaqueWhite);
  SetMinister(minister);
}

GUI_Minister::~GUI_Minister() = default;

std::string GUI_Minister::TooltipText(const std::string& fullName, const std::string& postTitle) {
  const std::string name = Cut(fullName, kNameBytes);
  if (postTitle.empty()) return name;
  return name + " (" + Cut(postTitle, kNameBytes) + ")";
}

void GUI_Minister::SetMinister(SIM_Minister* minister) {
  PMinister = minister;
  if (!minister) {
    // PPortrait may still hold the last minister's face after this, so Draw must test PMinister as
    // well.
    EmptyPost.SetTexture(std::string(kUnknownTexture));
    PTooltip.reset();
    return;
  }
  const SIM_PolicyGroup* post = minister->GetCurrentJob();
  const std::string text =
      TooltipText(minister->GetFullName(), post ? post->GetCabinetName() : std::string());
  PTooltip = std::make_unique<GUI_Tooltip>(text.c_str(), kTooltipDelay);
  PTooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
  PPortrait = std::make_unique<GUI_MinisterPortrait>();
  PPortrait->SetMinister(&minister->GetPortrait());
}

void GUI_Minister::Resize() {
  PlaceEmptyPost();
  GUI_WindowBase::Resize();
}

void GUI_Minister::PlaceEmptyPost() {
  EmptyPost.Width = static_cast<float>(Rect.right - Rect.left);
  EmptyPost.Height = static_cast<float>(Rect.bottom - Rect.top);
  // PlaceLocal is given the middle of the rectangle, not its corner: edges at 10 and 110 give 60.
  EmptyPost.PlaceLocal(static_cast<float>(Rect.left + Rect.right) / 2.0f,
                       static_cast<float>(Rect.top + Rect.bottom) / 2.0f);
}

void GUI_Minister::Draw() {
  if (!BVisible) return;
  if (PTooltip && MouseInside()) PTooltip->Ping(false);
  if (PMinister && PPortrait) {
    screenkit::Place(PPortrait.get(), Rect);
    PPortrait->Draw();
  } else {
    // Placed here too: owners move the widget with SetPosition alone.
    PlaceEmptyPost();
    EmptyPost.Draw();
  }
  // Drawn last so that the tooltip lies over the face.
  if (PTooltip) PTooltip->Draw();
}
