// The speeches tab's soundbytes: a card per soundbyte the speech manager
// offers, in its order, two to a row, scrolled a row at a time. The player
// ticks up to four cards; the tab reads which.
//
// The list owns every card it made and deletes each once; the cards of the
// rows in view are also its children while they show, and scrolling puts
// others in their place. It exists at most once (the open campaign dialog's
// tab) and holds the offered soundbytes, which live until the next offer.
#pragma once

#include "GUI_SingleInstance.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class GUI_ScrollingWindow;
class GUI_SoundByte;
struct SIM_Soundbyte;

class GUI_SoundbyteList : public GUI_WindowBase, public GUI_SingleInstance<GUI_SoundbyteList> {
 public:
  static constexpr int32_t kRowHeight = 70;
  // The scroll bar's strip at the right; the left column gives up as much.
  static constexpr int32_t kBarWidth = 20;

  // The cards on screen for a list rectangle, a count of cards and a scroll
  // position in rows: each placed card's index and rectangle (the last row
  // may be cut by the list's bottom), the rows shown whole, the rows in all
  // and the scroll's largest position.
  struct Placement {
    int32_t index;
    RECT rect;
  };
  struct Arrangement {
    std::vector<Placement> cards;
    int32_t rows = 0;
    int32_t whole = 0;
    int32_t maxScroll = 0;
    RECT bar = {0, 0, 0, 0};
  };
  static Arrangement ArrangementFor(const RECT& list, int32_t cards, int32_t scrollPos);

  GUI_SoundbyteList();
  ~GUI_SoundbyteList() override;

  // The cards of the speech manager's offer, laid out.
  void Initialise();
  // A selectable card per offered soundbyte, in the manager's order...
  void Populate();
  // ...or per soundbyte given, in this order.
  void Populate(const std::vector<SIM_Soundbyte*>& soundbytes);
  int32_t CountSelected() const;
  // The cards of the scroll position that fit, placed, as the children.
  void ArrangeIcons();

  void Draw() override;
  void Resize() override;
  // The wheel over the list scrolls it a row at a time.
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  // Every card, in soundbyte order.
  const std::vector<std::unique_ptr<GUI_SoundByte>>& Cards() const { return cards_; }
  const std::vector<GUI_SoundByte*>& Shown() const { return shown_; }

  GUI_ScrollingWindow* PScrollBar = nullptr;  // a child
  int32_t WholeRows = 0;

 private:
  // The cards on screen leave the children without being deleted.
  void DetachShown();

  std::vector<std::unique_ptr<GUI_SoundByte>> cards_;
  std::vector<GUI_SoundByte*> shown_;  // into cards_
};
