/*
 * Builds one soundbyte's card and turns clicks on it into a ticked flag. The constructor takes
 * textures and arrow counts from the soundbyte; Resize runs the window's rectangle through the
 * static LayoutFor and places faces, arrows, banner and frame from the result. Draw and CheckClick
 * both ask the open list how many cards are ticked, so a card that is hidden by the limit is also
 * one that can't be ticked. Resize must run once Rect is set, because CardRect starts empty and
 * clicks outside it are refused.
 */
#include "GUI_SoundByte.h"

#include "GTranslation.h"
#include "GUI_ScreenKit.h"
#include "GUI_SoundbyteList.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "NonWindowsUtils.h"
#include "SIM_SpeechManager.h"
#include "SIM_VoterType.h"
#include "Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A click's sound is played at full volume.
constexpr float kClickVolume = 1.0f;

}  // namespace

// --- A group's face ---------------------------------------------------------------

std::string GUI_SoundByteVoter::TextureFor(const SIM_VoterType* group) {
  return std::string(kTexturePrefix) + LowerCase(group->GetName()) + kTextureSuffix;
}

// Approval runs from -1 to 1; the tooltip shows it as a share. A value
// with no meaning reads as the middle of the range.
float GUI_SoundByteVoter::HappinessPercent(float value) {
  if (std::isnan(value)) value = 0.0f;
  // An approval of 0.5 gives 1.5 / 2 = 0.75 and so 75; the clamp holds a value of 2 at 100.
  return Clamp01((value + 1.0f) / 2.0f) * 100.0f;
}

std::string GUI_SoundByteVoter::Line(const std::string& label, float percent) {
  // snprintf stops at the buffer's end and still terminates the text, so an overlong label loses
  // its tail and the figure with it.
  char buffer[kLineBytes];
  // 12.4 is written as "12%". The NaN test matters for the membership figure, as HappinessPercent
  // has already replaced its own.
  std::snprintf(buffer, sizeof(buffer), "%s : %.0f%%", label.c_str(),
                std::isnan(percent) ? 0.0 : static_cast<double>(percent));
  return buffer;
}

GUI_SoundByteVoter::GUI_SoundByteVoter(SIM_VoterType* group) {
  BConsumesClicks = false;
  BTopOnClick = false;
  Headshot.SetTexture(TextureFor(group));
  PTooltip = std::make_unique<GUI_Tooltip>(group->GetGUIName().c_str(), kTooltipDelay);
  PTooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
  // Both figures become text once, here, so later changes in the group don't reach this tooltip.
  PTooltip->AddText(
      Line(GTranslation::GetString(kHappinessKey), HappinessPercent(group->GetValue())));
  PTooltip->AddText(Line(GTranslation::GetString(kMembershipKey), group->GetPercentage() * 100.0f));
}

// Defined here because the header only declares GUI_Tooltip, and unique_ptr needs the complete
// type to delete it.
GUI_SoundByteVoter::~GUI_SoundByteVoter() = default;

void GUI_SoundByteVoter::Initialise() { Resize(); }

void GUI_SoundByteVoter::Resize() {
  // The height alone sets the square's side, and the square is centred on the rectangle. A
  // rectangle 48 wide and 58 high therefore gets a 58 px face that reaches 5 px past its left and
  // right edges.
  const float side = static_cast<float>(Rect.bottom - Rect.top);
  Headshot.Width = side;
  Headshot.Height = side;
  Headshot.PlaceLocal(static_cast<float>(Rect.left + Rect.right) / 2.0f,
                      static_cast<float>(Rect.top + Rect.bottom) / 2.0f);
  GUI_WindowBase::Resize();
}

void GUI_SoundByteVoter::Draw() {
  if (!BVisible) return;
  Headshot.Draw();
  PTooltip->Draw();
}

void GUI_SoundByteVoter::ProcessInput() {
  if (!BVisible) return;
  if (MouseInside()) PTooltip->Ping(false);
  GUI_WindowBase::ProcessInput();
}

// --- The card -----------------------------------------------------------------------

int32_t GUI_SoundByte::ArrowsFor(float effect) {
  // The negated test also catches NaN, which must not reach the integer cast below.
  if (!(effect > 0.0f)) return 0;
  // 2.7 gives 2 arrows, 0.5 gives none and 5 gives 3. The upper limit also keeps the constructor's
  // loops inside each side's three slots of Arrows.
  return std::min(kMaxArrows, static_cast<int32_t>(effect));
}

GUI_SoundByte::Layout GUI_SoundByte::LayoutFor(const RECT& window, bool favoured,
                                               int32_t favouredArrows, bool opposite,
                                               int32_t oppositeArrows) {
  // Zeroed first, so a side without a group keeps an empty rectangle and zero arrow positions.
  Layout l = {};
  l.card = window;
  l.card.right -= kCardInsetRight;
  const RECT& c = l.card;
  const int32_t cy = (window.top + window.bottom) / 2;
  const int32_t side = (window.bottom - window.top) - kHeadshotInset;
  const int32_t arrowSide = static_cast<int32_t>(kArrowSize);
  // A stack of n arrows is centred on the card's middle line.
  auto stackTop = [cy](int32_t n) {
    // With the middle at 35, three arrows start at 35 - 16 = 19 and stand at 19, 35 and 51. No
    // arrows counts as one, which keeps the start on the middle line.
    return static_cast<float>(cy) - static_cast<float>(std::max(n, 1) - 1) * kArrowSize / 2.0f;
  };
  float left = static_cast<float>(c.left + kGap);
  if (favoured) {
    // For a window {0, 0, 400, 70}, side is 58 and this is {10, 6, 58, 64}. The arrow column is
    // then centred at x 76 and the banner's room starts at 94, even when the effect gives no
    // arrows.
    l.favoured = {c.left + kGap, cy - side / 2, c.left + side, cy + side / 2};
    l.arrowX[0] = static_cast<float>(l.favoured.right + kGap) + kArrowSize / 2.0f;
    l.arrowTop[0] = stackTop(favouredArrows);
    left = static_cast<float>(l.favoured.right + kGap + arrowSide + kGap);
  }
  float right = static_cast<float>(c.right - kGap);
  if (opposite) {
    l.opposite = {c.right - side - kGap, cy - side / 2, c.right, cy + side / 2};
    l.arrowX[1] = static_cast<float>(l.opposite.left - kGap) - kArrowSize / 2.0f;
    l.arrowTop[1] = stackTop(oppositeArrows);
    right = static_cast<float>(l.opposite.left - kGap - arrowSide - kGap);
  }
  l.bannerLeft = left;
  l.bannerRight = right;
  // Too little room keeps the picture's middle at its own scale.
  const float room = std::max(0.0f, right - left);
  // With both groups in a 400 by 70 window the room runs from 94 to 286, so the banner is 192 wide
  // and shows the picture from U 0.02 to 0.98: its ends are cropped, not squeezed.
  l.bannerWidth = std::min(kBannerWidth, room);
  l.bannerU0 = 0.5f - l.bannerWidth / (2.0f * kBannerWidth);
  l.bannerU1 = 0.5f + l.bannerWidth / (2.0f * kBannerWidth);
  l.bannerX = (left + right) / 2.0f;
  l.bannerY = static_cast<float>(cy + kBannerDrop);
  return l;
}

GUI_SoundByte::GUI_SoundByte(SIM_Soundbyte* soundbyte, STYLE style)
    : PSoundbyte(soundbyte), Style(style) {
  BTopOnClick = false;
  Frame.SetTexture(kFrameTexture);
  if (!PSoundbyte) {
    // No soundbyte: an empty grey card.
    Frame.SetColor(kEmptyFrame);
    return;
  }
  if (PSoundbyte->group) {
    // AddChild hands the face to the base class, which deletes its children; PFavoured only points
    // at it and must not be deleted here.
    PFavoured = new GUI_SoundByteVoter(PSoundbyte->group);
    AddChild(PFavoured);
    FavouredArrows = ArrowsFor(PSoundbyte->effect);
    // Only the arrows counted are set up, so Draw and Resize have to stop at the same count.
    for (int32_t k = 0; k < FavouredArrows; ++k) {
      CTexturedSprite& arrow = Arrows[k];
      arrow.SetTexture(kArrowTexture);
      arrow.SetUV(0.0f, 0.0f, 1.0f, 1.0f);
      arrow.SetVertexColor(kFavouredArrow);
      arrow.Width = kArrowSize;
      arrow.Height = kArrowSize;
    }
  }
  if (PSoundbyte->opposite) {
    POpposite = new GUI_SoundByteVoter(PSoundbyte->opposite);
    AddChild(POpposite);
    OppositeArrows = ArrowsFor(PSoundbyte->oppositeEffect);
    for (int32_t k = 0; k < OppositeArrows; ++k) {
      // Mirrored, so the arrow turned upright points down.
      CTexturedSprite& arrow = Arrows[kMaxArrows + k];
      arrow.SetTexture(kArrowTexture);
      arrow.SetUV(1.0f, 0.0f, 0.0f, 1.0f);
      arrow.SetVertexColor(kOppositeArrow);
      arrow.Width = kArrowSize;
      arrow.Height = kArrowSize;
    }
  }
  Banner.SetTexture(kBannerTexture);
  Banner.SetVertexColor(kBannerPlain);
}

GUI_SoundByte::~GUI_SoundByte() = default;

// The list calls this each time it arranges a card into view, so it must stay repeatable: the
// faces are made in the constructor and only laid out again here.
void GUI_SoundByte::Initialise() {
  if (PSoundbyte) {
    ClearButtons();
    if (PFavoured) PFavoured->Initialise();
    if (POpposite) POpposite->Initialise();
    Banner.Width = kBannerWidth;
    Banner.Height = kBannerHeight;
  }
  Resize();
}

void GUI_SoundByte::Resize() {
  Places =
      LayoutFor(Rect, PFavoured != nullptr, FavouredArrows, POpposite != nullptr, OppositeArrows);
  CardRect = Places.card;
  if (PSoundbyte) {
    screenkit::Place(PFavoured, Places.favoured);
    screenkit::Place(POpposite, Places.opposite);
    // A card cut by its list's edge keeps its faces' tooltips inside it too.
    if (BClipped) {
      if (PFavoured) PFavoured->SetClipRect(ClipRect);
      if (POpposite) POpposite->SetClipRect(ClipRect);
    }
    for (int32_t side = 0; side < 2; ++side) {
      const int32_t count = side == 0 ? FavouredArrows : OppositeArrows;
      for (int32_t k = 0; k < count; ++k) {
        // The opposite side's arrows start at slot 3 however many the favoured side has, so its
        // second one is Arrows[4].
        CTexturedSprite& arrow = Arrows[side * kMaxArrows + k];
        arrow.Angle = kArrowAngle;
        arrow.PlaceLocal(Places.arrowX[side],
                         Places.arrowTop[side] + static_cast<float>(k) * kArrowSize);
      }
    }
    Banner.Width = Places.bannerWidth;
    Banner.Height = kBannerHeight;
    Banner.SetUV(Places.bannerU0, 0.0f, Places.bannerU1, 1.0f);
    Banner.PlaceLocal(Places.bannerX, Places.bannerY);
  }
  // The frame takes CardRect, not Rect, so the strip left free at the right is neither framed nor
  // clickable.
  Frame.SetPosition(CardRect, kFrameCorner, true);
  GUI_WindowBase::Resize();
}

void GUI_SoundByte::Draw() {
  if (!BVisible) return;
  if (BSelected || Style == STYLE_DISPLAY) {
    Banner.SetVertexColor(kBannerLit);
  } else {
    // With a full speech chosen, only the chosen cards show.
    const GUI_SoundbyteList* list = GUI_SoundbyteList::PTheWindow;
    // Asked anew on every draw, so unticking one card brings the others back without their being
    // told. Without an open list there is no limit and the card shows plain.
    if (list && list->CountSelected() >= kMaxSelected) return;
    Banner.SetVertexColor(kBannerPlain);
  }
  Frame.Draw();
  if (PSoundbyte) {
    Banner.Draw();
    for (int32_t k = 0; k < FavouredArrows; ++k) Arrows[k].Draw();
    for (int32_t k = 0; k < OppositeArrows; ++k) Arrows[kMaxArrows + k].Draw();
  }
  DrawChildren();
  DrawButtons();
}

// A hidden card keeps its place: a click there is taken and changes
// nothing, so it never falls through to what lies behind the list.
bool GUI_SoundByte::CheckClick(float x, float y) {
  if (!BVisible) return false;
  if (!PtInRect(&CardRect, POINT{static_cast<int32_t>(x), static_cast<int32_t>(y)})) return false;
  if (BClipped && !PtInside(x, y)) return false;
  if (Style == STYLE_DISPLAY) return true;
  // Unticking comes before the limit test; otherwise a full speech could never be changed.
  if (BSelected) {
    BSelected = false;
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, kClickVolume);
    return true;
  }
  const GUI_SoundbyteList* list = GUI_SoundbyteList::PTheWindow;
  if (list && list->CountSelected() >= kMaxSelected) return true;
  BSelected = true;
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, kClickVolume);
  return true;
}

void GUI_SoundByte::ProcessInput() {
  if (!BVisible) return;
  if (Style == STYLE_SELECTABLE && MouseInside()) SetCursorClickable();
  GUI_WindowBase::ProcessInput();
}
