/*
 * Shows one policy's popularity as a circle, an icon and two texts. The constructor reads the
 * policy once and fixes the popularity, name and percentage text, so a later change in the policy
 * needs a new bubble. Initialise then turns that popularity into Shape and the bubble's current
 * Rect into Places. Draw takes its positions from Places without working them out again, so moving
 * or resizing a bubble calls for another Initialise before the next frame.
 */
#include "GUI_PollsPopularity.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_Sounds.h"
#include "SIM_Policy.h"
#include "TextEngineUTF8.h"

#include <cmath>

// NaN is tested first because both range comparisons are false for it: it would come out unchanged
// and reach the integer conversion in Percent, which has no defined result for it.
float GUI_PollsPopularity::Held(float popularity) {
  if (std::isnan(popularity)) return 0.5f;
  if (popularity < 0.0f) return 0.0f;
  if (popularity > 1.0f) return 1.0f;
  return popularity;
}

GUI_PollsPopularity::Look GUI_PollsPopularity::LookFor(float popularity) {
  // The distance from an even split is doubled to run from 0 to 1 before it scales the growth. At
  // 0.8 the circle is 0.3 * 2 * 52 + 48 = 79.2 wide, the icon 59.4 and the colour green; at 0.5
  // they are 48, 36 and grey.
  const float p = Held(popularity);
  Look look;
  look.circle = std::fabs(p - 0.5f) * 2.0f * kCircleGrowth + kSmallestCircle;
  look.icon = kIconShare * look.circle;
  look.colour = p <= kUnpopularAtMost  ? kUnpopularColour
                : p >= kPopularAtLeast ? kPopularColour
                                       : kSplitColour;
  return look;
}

int32_t GUI_PollsPopularity::Percent(float popularity) {
  return static_cast<int32_t>(Held(popularity) * 100.0f);
}

std::string GUI_PollsPopularity::PopularityText(const std::string& label, float popularity) {
  // Whole numbers only, so the text reads the same in every locale.
  return label + ": " + std::to_string(Percent(popularity)) + "%";
}

GUI_PollsPopularity::Geometry GUI_PollsPopularity::GeometryFor(const RECT& bubble) {
  // For a bubble from (20, 40) to (300, 135) the circle's centre is (80, 87.5), the texts start at
  // x 140 with 150 for the name, and the popularity stands at y 105.
  Geometry g = {};
  g.centreX = static_cast<float>(bubble.left + kCircleCentreX);
  g.centreY = static_cast<float>(bubble.top + bubble.bottom) / 2.0f;
  g.background = {bubble.left + kBackgroundInset, bubble.top + kBackgroundInset,
                  bubble.right - kBackgroundInset, bubble.bottom - kBackgroundInset};
  g.textX = static_cast<float>(bubble.left + kTextLeft);
  g.nameY = static_cast<float>(bubble.top + kNameTop);
  g.popularityY = static_cast<float>(bubble.bottom - kPopularityRise);
  g.textWidth = (bubble.right - kTextRightInset) - (bubble.left + kTextLeft);
  return g;
}

// Without a policy the bubble stands at an even split, with no icon set and an empty name.
GUI_PollsPopularity::GUI_PollsPopularity(SIM_Policy* policy)
    : PPolicy(policy), Popularity(Held(policy ? policy->GetPopularity() : 0.5f)) {
  BTopOnClick = false;
  Circle.SetTexture(kCircleTexture);
  if (policy) {
    Icon.SetTexture(policy->GetIcon());
    Name = policy->GetGUIName();
  }
  Text = PopularityText(GTranslation::GetString(kLabelKey), Popularity);
}

GUI_PollsPopularity::~GUI_PollsPopularity() = default;

void GUI_PollsPopularity::Initialise() {
  Shape = LookFor(Popularity);
  Places = GeometryFor(Rect);
  Circle.Width = Shape.circle;
  Circle.Height = Shape.circle;
  Circle.SetVertexColor(Shape.colour);
  Circle.PlaceLocal(Places.centreX, Places.centreY);
  Icon.Width = Shape.icon;
  Icon.Height = Shape.icon;
  Icon.PlaceLocal(Places.centreX, Places.centreY);
}

void GUI_PollsPopularity::ProcessInput() {
  if (BVisible && !GetInput()->MouseTaken && MouseInside()) SetCursorClickable();
  GUI_WindowBase::ProcessInput();
}

bool GUI_PollsPopularity::CheckClick(float x, float y) {
  if (!BVisible || !PtInside(x, y)) return false;
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, kClickVolume);
  // The policy's address travels to the window as a plain integer.
  GUI_Host::OpenWindow(GUI_Host::OPENER_POLICY, reinterpret_cast<uintptr_t>(PPolicy));
  return true;
}

void GUI_PollsPopularity::Draw() {
  if (!BVisible) return;
  GEngine::GetEngine()->FillRect(&Places.background, MouseInside() ? kBackgroundLit : kBackground);
  Circle.Draw();
  Icon.Draw();
  LibTextEngineUTF8* text = GetTextEngine();
  const float width = static_cast<float>(Places.textWidth);
  // A long name takes the second line the bubble keeps for it; only what
  // does not fit in two is cut, with dots.
  text->AddWrappedString(Name, Places.textX, Places.nameY, width, GUI_Host::TextColourBlack,
                         kNameLines);
  text->AddQueueString(Text, Places.textX, Places.popularityY, GUI_Host::TextColourBlack, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
}
