/*
 * Keeps a card for each offered soundbyte and shows those of the rows in view, two to a row beside
 * a scroll bar. Populate rebuilds the cards; ArrangeIcons asks the static ArrangementFor which of
 * them fit at the scroll position and attaches just those as children. The cards belong to cards_,
 * yet the base class deletes its children, so DetachShown must run before cards_ is emptied. Ticks
 * are kept on the cards and so outlast scrolling, but not a new Populate.
 */
#include "GUI_SoundbyteList.h"

#include "GEngine.h"
#include "GUI_ScreenKit.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_SoundByte.h"
#include "SIM_SpeechManager.h"

#include <algorithm>

GUI_SoundbyteList::Arrangement GUI_SoundbyteList::ArrangementFor(const RECT& list, int32_t cards,
                                                                 int32_t scrollPos) {
  Arrangement a;
  const int32_t middle = (list.left + list.right) / 2 - kBarWidth;
  int32_t y = list.top;
  bool left = true;
  for (int32_t i = 0; i < cards; ++i) {
    // Seven cards in a list 200 high at scroll 1 start with card 2: rows at 0 and 70 are whole,
    // and card 6 at 140 is cut. That makes 4 rows, 2 whole, and a largest scroll of 2.
    if (i < 2 * scrollPos) continue;
    if (y >= list.bottom) break;
    if (left) {
      a.cards.push_back({i, {list.left, y, middle, y + kRowHeight}});
      // Counted on the left card only, so a row counts once even when it has no right card.
      if (y <= list.bottom - kRowHeight) ++a.whole;
    } else {
      a.cards.push_back({i, {middle, y, list.right - kBarWidth, y + kRowHeight}});
      y += kRowHeight;
    }
    left = !left;
  }
  a.rows = (std::max(cards, 0) + 1) / 2;
  a.maxScroll = std::max(0, a.rows - a.whole);
  a.bar = {list.right - kBarWidth, list.top, list.right, list.bottom};
  return a;
}

GUI_SoundbyteList::GUI_SoundbyteList() : GUI_SingleInstance(this) {
  BConsumesClicks = false;
  BTopOnClick = false;
  auto bar = std::make_unique<GUI_ScrollingWindow>(GUI_ScrollingWindow::VERTICAL);
  PScrollBar = bar.get();
  AddChild(bar.release());
}

GUI_SoundbyteList::~GUI_SoundbyteList() {
  // The cards on screen are children too: they leave before the list
  // deletes them, so the base does not delete them a second time.
  DetachShown();
}

void GUI_SoundbyteList::Initialise() {
  Populate();
  Resize();
}

void GUI_SoundbyteList::Populate() {
  std::vector<SIM_Soundbyte*> offered;
  for (const auto& soundbyte : SIM_GetSpeechManager()->GetSoundbytes())
    offered.push_back(soundbyte.get());
  Populate(offered);
}

void GUI_SoundbyteList::Populate(const std::vector<SIM_Soundbyte*>& soundbytes) {
  DetachShown();
  cards_.clear();
  for (SIM_Soundbyte* soundbyte : soundbytes)
    cards_.push_back(std::make_unique<GUI_SoundByte>(soundbyte, GUI_SoundByte::STYLE_SELECTABLE));
  PScrollBar->SetScrollPos(0);
  // With the flag cleared, Draw won't arrange the new cards, so a caller must follow with Resize
  // or ArrangeIcons, as Initialise does.
  PScrollBar->Changed = false;
}

// Counts cards scrolled out of view too, so the limit the cards test holds for the whole list.
int32_t GUI_SoundbyteList::CountSelected() const {
  int32_t selected = 0;
  for (const auto& card : cards_)
    if (card->BSelected) ++selected;
  return selected;
}

void GUI_SoundbyteList::DetachShown() {
  for (GUI_SoundByte* card : shown_) RemoveChild(card);
  shown_.clear();
}

void GUI_SoundbyteList::ArrangeIcons() {
  DetachShown();
  const Arrangement a =
      ArrangementFor(Rect, static_cast<int32_t>(cards_.size()), PScrollBar->ScrollPos);
  for (const Placement& p : a.cards) {
    GUI_SoundByte* card = cards_[static_cast<size_t>(p.index)].get();
    screenkit::Place(card, p.rect);
    // A card cut by the list's bottom takes no click below it.
    card->SetClipRect(Rect);
    // Comes after the rectangle and the clip are set, because it runs the card's Resize, which
    // reads both.
    card->Initialise();
    AddChild(card);
    shown_.push_back(card);
  }
  WholeRows = a.whole;
  PScrollBar->Setup(static_cast<float>(a.rows), static_cast<float>(a.whole));
  PScrollBar->SetMaxScrollPos(a.maxScroll);
  screenkit::Place(PScrollBar, a.bar);
}

void GUI_SoundbyteList::Resize() {
  ArrangeIcons();
  GUI_WindowBase::Resize();
}

void GUI_SoundbyteList::Draw() {
  if (!BVisible) return;
  // Scrolling takes effect here, before the children are drawn, so the new rows show in the same
  // frame.
  if (PScrollBar->Changed) {
    PScrollBar->Changed = false;
    ArrangeIcons();
  }
  GEngine* engine = GEngine::GetEngine();
  engine->ClipViewport(Rect);
  DrawChildren();
  engine->RestoreViewport();
}

void GUI_SoundbyteList::MouseWheelUp() {
  if (MouseInside()) PScrollBar->ScrollUp();
}

void GUI_SoundbyteList::MouseWheelDown() {
  if (MouseInside()) PScrollBar->ScrollDown();
}
