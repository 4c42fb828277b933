// The campaign dialog's manifesto tab: the pledges made and, in the turn
// before an election, the pledges offered, as a column of cards that
// scrolls a card at a time. Making a pledge opens the pledge-made dialog
// and builds the column again.
//
// Its mark says new pledges wait to be seen: the manifesto raises it
// whenever it offers pledges (the campaign presenter hears it), and until
// the player has seen them the next-turn button sends the player here in
// the turn before an election. The mark clears the first time the tab is
// drawn on screen, which also refreshes the top strip.
//
// The tab owns its cards; only those that fit are its children. Cards hold
// pledges: the campaign dialog is closed before the game's objects go.
#pragma once

#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <string>
#include <vector>

class GUI_ManifestoPledge;
class GUI_ScrollingWindow;

class GUI_Elect_ManifestoTab : public GUI_WindowBase,
                               public GUI_SingleInstance<GUI_Elect_ManifestoTab> {
 public:
  static constexpr const char* kDescriptionKey = "ELECT_MANIFESTO_DESC";
  static constexpr const char* kEmptyKey = "ELECT_MANIFESTO_NONE";
  static constexpr const char* kFrameTexture = "window_background.dds";
  static constexpr const char* kTutorial = "Manifestos";
  static constexpr float kFrameCorner = 21.0f;
  static constexpr int32_t kInset = 8;
  static constexpr int32_t kClipBottom = 18;
  static constexpr int32_t kTextLeft = 20;
  static constexpr int32_t kTextTop = 20;
  static constexpr int32_t kTextRoom = 40;
  static constexpr int32_t kEmptyRoom = 20;
  static constexpr int32_t kEmptyGap = 10;
  static constexpr int32_t kCardHeight = 80;
  static constexpr int32_t kCardLeft = 10;
  static constexpr int32_t kCardRight = 30;
  static constexpr int32_t kBarLeft = 25;
  static constexpr int32_t kBarRight = 10;
  static constexpr int32_t kBarTop = 60;
  static constexpr int32_t kBarBottom = 10;

  // Set when pledges are offered and not yet seen. The turn's job sets it
  // on the worker; the main thread reads it once the job is handed back.
  // Other areas ask the campaign presenter (IsManifestoPendingView).
  static bool BPendingView;

  GUI_Elect_ManifestoTab();
  ~GUI_Elect_ManifestoTab() override;

  // Builds the panel's content from the game.
  void Initialise();
  // The cards again, after a pledge was made.
  void Refresh();
  // A pledge made: its card moves among the made ones.
  void OnGameChanged(uint32_t what) override;
  // The cards of the scroll position that fit, placed, as the children.
  void ArrangeIcons();

  void Draw() override;
  void Resize() override;
  // A wheel step moves the column by one card.
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  const std::vector<GUI_ManifestoPledge*>& Cards() const { return cards_; }
  const std::vector<GUI_ManifestoPledge*>& Shown() const { return shown_; }

  GUI_ScrollingWindow* PScrollBar = nullptr;  // a child
  std::string Description;
  std::string EmptyText;
  bool BShowOffered = false;
  RECT InnerRect = {0, 0, 0, 0};
  RECT CardClip = {0, 0, 0, 0};
  GUI_WindowBackground Frame;
  bool BTutorialPending = true;
  int32_t VisibleCount = 0;

 private:
  // Every card goes (late, while a click is handled) and one is made for
  // each pledge whose target exists: the made ones, then the offered ones.
  void Populate();
  void DetachShown();

  std::vector<GUI_ManifestoPledge*> cards_;  // owned
  std::vector<GUI_ManifestoPledge*> shown_;  // into cards_, the children
};
