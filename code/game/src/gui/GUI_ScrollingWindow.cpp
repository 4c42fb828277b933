/*
 * Draws a scroll bar and turns arrow clicks, track clicks, wheel notches and thumb drags into one
 * whole-number position. The owner supplies the sizes through Setup and SetMaxScrollPos. Each Draw
 * of a visible bar first applies a running drag and then lays out the pictures and hit areas from
 * the resulting position, so CheckClick tests against what was last drawn. Steps, drags,
 * SetScrollPos and Resize raise Changed, and nothing here lowers it again.
 */
#include "GUI_ScrollingWindow.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GUI_Sounds.h"
#include "NonWindowsUtils.h"

#include <algorithm>

namespace {

// The test is negated because a comparison with NaN is false: written as value <= 0, it would let
// NaN through to std::min.
float Clamp01(float value) {
  // A ratio of nothing (NaN) places the thumb at the start.
  if (!(value > 0.0f)) return 0.0f;
  // A visible part of 300 over a content of 200 gives 1.5, which becomes 1, so the thumb is never
  // longer than its track.
  return std::min(value, 1.0f);
}

// The bar's pictures are read in quarters across u: start, middle, and the
// last quarter for the end.
void Quarters(CTexturedSprite& start, CTexturedSprite& middle, CTexturedSprite& end,
              const char* texture) {
  for (CTexturedSprite* sprite : {&start, &middle, &end}) sprite->SetTexture(texture);
  start.SetUV(0.0f, 0.0f, 0.25f, 1.0f);
  middle.SetUV(0.25f, 0.0f, 0.5f, 1.0f);
  // The third quarter, from 0.5 to 0.75, is not shown by any of the three sprites.
  end.SetUV(0.75f, 0.0f, 1.0f, 1.0f);
}

// Length along the bar, thickness across it; the vertical style turns
// every picture a quarter round.
void Place(BaseSprite& sprite, float along, float across, float centreX, float centreY) {
  sprite.Width = along;
  sprite.Height = across;
  sprite.PlaceLocal(centreX, centreY);
}

}  // namespace

// --- Arrow -----------------------------------------------------------------------

GUI_ScrollButton::GUI_ScrollButton(const char* texture, const char* highlightTexture, bool back)
    : GUI_IconButton(texture, nullptr, 0), Forward(back ? 0 : 1) {
  SetHighlightTexture(highlightTexture);
}

GUI_ScrollButton::~GUI_ScrollButton() = default;

void GUI_ScrollButton::Click() {
  // Only a bar adds these arrows.
  auto* bar = static_cast<GUI_ScrollingWindow*>(POwner);
  if (!bar) return;
  // The bar does the clamping, the sound and the Changed flag, so an arrow and a click on the
  // track behave alike.
  if (Forward) {
    bar->ScrollDown();
  } else {
    bar->ScrollUp();
  }
}

// --- Bar -------------------------------------------------------------------------

GUI_ScrollingWindow::GUI_ScrollingWindow(STYLE style) : Style(style) {
  Quarters(TrackStart, TrackMiddle, TrackEnd, kTrackTexture);
  Quarters(ThumbStart, ThumbMiddle, ThumbEnd, kThumbTexture);
  PForwardButton = new GUI_ScrollButton(kArrowTexture, kArrowHighlightTexture, false);
  // Both arrows use the same picture. The highlight has to be mirrored along with the normal
  // sprite, or the arrow would turn round when highlighted.
  PForwardButton->Sprite.MirrorLeftRight();
  PForwardButton->HighlightSprite.MirrorLeftRight();
  PBackButton = new GUI_ScrollButton(kArrowTexture, kArrowHighlightTexture, true);
  if (Vertical()) {
    // The casts give the list a single element type, as it mixes textured sprites with the
    // buttons' own sprites. The angle is set once here; LayOut changes only sizes and places.
    for (BaseSprite* sprite :
         {static_cast<BaseSprite*>(&TrackStart), static_cast<BaseSprite*>(&TrackMiddle),
          static_cast<BaseSprite*>(&TrackEnd), static_cast<BaseSprite*>(&ThumbStart),
          static_cast<BaseSprite*>(&ThumbEnd), static_cast<BaseSprite*>(&ThumbMiddle),
          static_cast<BaseSprite*>(&PForwardButton->Sprite),
          static_cast<BaseSprite*>(&PForwardButton->HighlightSprite),
          static_cast<BaseSprite*>(&PBackButton->Sprite),
          static_cast<BaseSprite*>(&PBackButton->HighlightSprite)})
      sprite->Angle = 90.0f;
  }
  AddButton(PForwardButton);
  AddButton(PBackButton);
}

GUI_ScrollingWindow::~GUI_ScrollingWindow() = default;

void GUI_ScrollingWindow::Setup(float content, float visible) {
  ContentSize = content;
  VisibleSize = visible;
}

// The lower bound of 0 also keeps the range valid for std::clamp, which needs its low end not to
// exceed its high end.
void GUI_ScrollingWindow::SetMaxScrollPos(int32_t maximum) { MaxScrollPos = std::max(maximum, 0); }

void GUI_ScrollingWindow::SetScrollPos(int32_t position) {
  // The raw argument is compared, not the clamped one: at position 20 of a maximum of 20, asking
  // for 25 sets Changed although the position stays 20.
  if (position == ScrollPos) return;
  Changed = true;
  ScrollPos = std::clamp(position, 0, MaxScrollPos);
}

void GUI_ScrollingWindow::ScrollUp() {
  --ScrollPos;
  // At 0 the step gives -1, is put back to 0 and returns before Changed, so the owner is not made
  // to lay out its rows for nothing.
  if (ScrollPos < 0) {
    ScrollPos = 0;
    return;
  }
  Changed = true;
  PlayScrollSound();
}

void GUI_ScrollingWindow::ScrollDown() {
  ++ScrollPos;
  if (ScrollPos > MaxScrollPos) {
    ScrollPos = MaxScrollPos;
    return;
  }
  Changed = true;
  PlayScrollSound();
}

void GUI_ScrollingWindow::PlayScrollSound() { GUI_GetSounds()->PlayGUISound(SOUND_SCROLL, 1.0f); }

bool GUI_ScrollingWindow::CheckClick(float x, float y) {
  if (!BVisible) return false;
  // The arrows are asked first and answer even when there is nothing to scroll; the track and
  // thumb below need a positive maximum.
  if (GUIButtonList::CheckClick()) return true;
  if (MaxScrollPos <= 0) return false;
  const POINT point{static_cast<int32_t>(x), static_cast<int32_t>(y)};
  // PtInRect counts the left and top edges as inside and the right and bottom as outside, so
  // neighbouring areas that share an edge never both take a click, and an empty area takes none.
  if (PtInRect(&BackArea, point)) {
    ScrollUp();
    return true;
  }
  if (PtInRect(&ForwardArea, point)) {
    ScrollDown();
    return true;
  }
  if (PtInRect(&ThumbArea, point)) {
    BDraggingThumb = true;
    // Remembers where on the thumb it was grabbed. With the thumb's top at 140 and a click at 150
    // the offset is 10, and ProcessScroll subtracts it so the thumb does not jump to the pointer.
    GrabOffsetY = static_cast<float>(point.y - ThumbArea.top);
    GrabOffsetX = static_cast<float>(point.x - ThumbArea.left);
  }
  return false;
}

void GUI_ScrollingWindow::ProcessScroll() {
  if (!BDraggingThumb) return;
  const APP_Input* input = GetInput();
  // The release is noticed here, at the next Draw, by polling the button; the position keeps its
  // last dragged value.
  if (!input->BLeftDown) {
    BDraggingThumb = false;
    return;
  }
  const float t = static_cast<float>(Vertical() ? Width : Height);
  const float start = static_cast<float>(Vertical() ? Rect.top : Rect.left) + t;
  const float end = static_cast<float>(Vertical() ? Rect.bottom : Rect.right) - t;
  const float pointer = Vertical() ? input->MouseY - GrabOffsetY : input->MouseX - GrabOffsetX;
  const float v = std::max(start, std::min(pointer, end));
  const float track = end - start;
  // Scaled by the content, not the maximum, because the thumb's leading edge covers only the track
  // the thumb leaves free. For a vertical bar from 100 to 300, 20 wide, with content 400, the
  // track runs from 120 to 280; an edge at 160 gives 40 / 160 * 400 = 100.
  int32_t position = track > 0.0f ? static_cast<int32_t>((v - start) / track * ContentSize) : 0;
  position = std::clamp(position, 0, MaxScrollPos);
  if (position != ScrollPos) Changed = true;
  ScrollPos = position;
}

void GUI_ScrollingWindow::LayOut() {
  const float left = static_cast<float>(Rect.left), top = static_cast<float>(Rect.top);
  const float right = static_cast<float>(Rect.right), bottom = static_cast<float>(Rect.bottom);
  const int32_t thickness = Vertical() ? Width : Height;
  const float t = static_cast<float>(thickness);
  const float half = static_cast<float>(thickness / 2);
  // Along the axis: a0 the bar's start, S its length; c the centre line.
  const float a0 = Vertical() ? top : left;
  const float s = static_cast<float>(Vertical() ? Height : Width);
  const float c = Vertical() ? static_cast<float>(static_cast<int32_t>(left + right) / 2)
                             : static_cast<float>(static_cast<int32_t>(top + bottom) / 2);
  auto at = [&](BaseSprite& sprite, float along, float position) {
    if (Vertical()) {
      Place(sprite, along, t, c, position);
    } else {
      Place(sprite, along, t, position, c);
    }
  };
  if (Vertical()) {
    // The arrows are squares with the bar's thickness as their side, which is why t is taken off
    // both ends of the track.
    PBackButton->SetPosition(left, top, right, top + t);
    PForwardButton->SetPosition(left, bottom - t, right, bottom);
  } else {
    PBackButton->SetPosition(left, top, left + t, bottom);
    PForwardButton->SetPosition(right - t, top, right, bottom);
  }
  const float trackStart = a0 + t, trackEnd = a0 + s - t;
  const float trackLength = trackEnd - trackStart;
  // The vertical middle overlaps each end by a pixel.
  const float middle = Vertical() ? trackLength - 2.0f * t + 2.0f : trackLength - 2.0f * t;
  at(TrackStart, t, trackStart + half);
  at(TrackMiddle, std::max(middle, 0.0f),
     static_cast<float>(static_cast<int32_t>(trackStart + trackEnd) / 2));
  at(TrackEnd, t, trackEnd - half);

  // Emptied before the early return, so a bar with nothing to scroll has no thumb to draw and no
  // track to click. The return also keeps both divisions below away from zero.
  BackArea = ForwardArea = ThumbArea = RECT{0, 0, 0, 0};
  if (!(ContentSize > 0.0f) || MaxScrollPos <= 0) return;
  const float r = Clamp01(VisibleSize / ContentSize);
  const float q = Clamp01(static_cast<float>(ScrollPos) / static_cast<float>(MaxScrollPos));
  // At least two thicknesses, so both end pictures fit and inner is not negative. A bar 200 long
  // and 20 thick showing 200 of 400 gets 0.5 * 160 = 80.
  const float length = std::max(r * (s - 2.0f * t), 2.0f * t);
  // In that example the centre starts at 60 from the bar's start and travels 80 more as q goes
  // from 0 to 1, ending with the thumb against the forward arrow.
  const float centre = a0 + (length + 2.0f * t) / 2.0f + q * (s - length - 2.0f * t);
  const float inner = length - 2.0f * t;
  at(ThumbStart, t, centre - inner / 2.0f - t / 2.0f);
  at(ThumbMiddle, std::max(inner, 0.0f), centre);
  at(ThumbEnd, t, centre + inner / 2.0f + t / 2.0f);
  // The thumb's two edges also bound BackArea and ForwardArea, so the three meet without a gap.
  const int32_t leading = static_cast<int32_t>(centre - length / 2.0f);
  const int32_t trailing = static_cast<int32_t>(centre + length / 2.0f);
  if (Vertical()) {
    ThumbArea = {Rect.left, leading, Rect.right, trailing};
    BackArea = {Rect.left, static_cast<int32_t>(top + t), Rect.right, leading};
    ForwardArea = {Rect.left, trailing, Rect.right, static_cast<int32_t>(bottom - t)};
  } else {
    ThumbArea = {leading, Rect.top, trailing, Rect.bottom};
    BackArea = {static_cast<int32_t>(left + t), Rect.top, leading, Rect.bottom};
    ForwardArea = {trailing, Rect.top, static_cast<int32_t>(right - t), Rect.bottom};
  }
}

void GUI_ScrollingWindow::Draw() {
  if (!BVisible) return;
  // The drag must come before LayOut, or the thumb would be drawn one frame behind the pointer.
  ProcessScroll();
  LayOut();
  GEngine* engine = GEngine::GetEngine();
  engine->SetPointFilter();
  TrackStart.Draw();
  TrackMiddle.Draw();
  TrackEnd.Draw();
  DrawButtons();
  // Tests whether LayOut filled in the thumb's area; when it returned early the thumb sprites
  // still hold old places.
  if (ThumbArea.right > ThumbArea.left) {
    ThumbStart.Draw();
    ThumbEnd.Draw();
    ThumbMiddle.Draw();
  }
  engine->SetLinearFilter();
}

void GUI_ScrollingWindow::Resize() {
  // The position is unchanged, but the flag makes the owner lay out its content again.
  Changed = true;
  GUI_WindowBase::Resize();
}

void GUI_ScrollingWindow::MouseWheelUp() {
  if (MouseInside()) ScrollUp();
}

void GUI_ScrollingWindow::MouseWheelDown() {
  if (MouseInside()) ScrollDown();
}
