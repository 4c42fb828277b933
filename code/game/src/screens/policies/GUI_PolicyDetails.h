// The policy window: one policy in force (or introduced a moment ago), its
// slider and what it does, closed with Apply, Revert or Cancel. A drag writes
// the new level to the game at once; going away is where the change is paid
// for, judged by the voters' cynicism, logged, or where the policy is
// cancelled and the map built again.
//
// The window is modal and covers the whole back buffer; at most one exists,
// reached through PTheWindow. It goes only through Close (the close cross,
// Apply, Escape, the confirmation, an effect strip's click asking it to
// close), which forgets it, takes it off the screen, does the game work of
// its going there and then, and tells the windows what changed; the window
// manager deletes it afterwards, and its destructor only lets go. A window
// that the game flow deletes because the game's objects are going (a load, a
// new game) was never closed and leaves the game alone.
#pragma once

#include "BaseSprite.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <cstdint>

class GUI_IconButton;
class GUI_IconTextButton;
class GUI_Implementation;
class GUI_PolicyDelay;
class GUI_PolicyEffects;
class GUI_PolicyMinister;
class GUI_PolicyPopularity;
class GUI_PolicySlider;
class GUI_TextContainer;
class SIM_Policy;

// What the window knows when the player asks it to close.
struct PolicyCloseFacts {
  bool newPolicy = false;
  bool capitalOption = false;  // "OPTIONS_POLITICAL_CAPITAL"
  bool changesMade = false;
  float opening = 0.0f;  // the slider input's value when the window was built
  float current = 0.0f;  // and now
  int32_t raiseCost = 0;
  int32_t lowerCost = 0;
  int32_t points = 0;       // the player's political capital
  int32_t capitalCost = 0;  // what an earlier attempt settled on
};

// What closing does: go at once, refuse for want of capital (the slider goes
// back), or ask the player to confirm the change.
struct PolicyCloseStep {
  enum KIND : int32_t { CLOSE = 0, REFUSE, CONFIRM };
  KIND kind = CLOSE;
  int32_t capitalCost = 0;  // the cost the window keeps afterwards
};

// The decision of an attempt to close, from the facts alone.
PolicyCloseStep DecidePolicyClose(const PolicyCloseFacts& facts);

// The game side of a confirmed close: cynicism recalculated when something
// changed (or the policy is new); for a policy already in force, the
// reversal judged (its script reaches the voters' approval at once) and the
// change logged as raised or lowered against the policy's value at the end
// of the last turn.
void RecordPolicyChange(SIM_Policy* policy, bool changesMade, bool newPolicy);

// How the window ended.
struct PolicyWindowEnd {
  bool cancelRequested = false;
  bool newPolicy = false;
  bool changesMade = false;
  int32_t capitalCost = 0;
};

// The game side of the window's going, in this order: the cancellation (the
// policy leaves, paying its cost unless it was introduced a moment ago;
// cynicism (a reversal reaching the voters at once) and the log hear it, the
// map is built again and the windows that show the policies in force are
// told); the new policy's setting taking effect at once, the budget with it
// (the windows that show money are told), or the change's capital spent.
void FinishPolicyWindow(SIM_Policy* policy, const PolicyWindowEnd& end);
// The reversals' achievement, once the player has made more than twelve;
// the last step of every policy window's going.
void JudgePolicyReversals();

class GUI_PolicyDetails : public GUI_WindowBase, public GUI_SingleInstance<GUI_PolicyDetails> {
 public:
  // The visible rectangle: this far either side of the centre, from 1280
  // px of back buffer on and below it, and this far above and below.
  static constexpr int32_t kLargeHalfWidth = 620;
  static constexpr int32_t kSmallHalfWidth = 512;
  static constexpr int32_t kLargeFromWidth = 1280;
  static constexpr int32_t kHalfHeight = 370;

  // Where everything lies for a back buffer of that size.
  struct Layout {
    bool large = false;
    RECT window = {0, 0, 0, 0};
    RECT topPanel = {0, 0, 0, 0};
    RECT minister = {0, 0, 0, 0};
    RECT effects = {0, 0, 0, 0};
    RECT slider = {0, 0, 0, 0};
    RECT buttonBox = {0, 0, 0, 0};
    RECT closeButton = {0, 0, 0, 0};
    RECT description = {0, 0, 0, 0};
    RECT delay = {0, 0, 0, 0};
    RECT implementation = {0, 0, 0, 0};
    RECT popularity = {0, 0, 0, 0};
    RECT apply = {0, 0, 0, 0};
    RECT cancel = {0, 0, 0, 0};
    RECT revert = {0, 0, 0, 0};
    // Centre of the picture in the large layout.
    float pictureX = 0.0f;
    float pictureY = 0.0f;
    // The horizontal divider: centre and length; the two upright ones
    // stand at these x, centred on uprightY, uprightLength long.
    float dividerX = 0.0f;
    float dividerY = 0.0f;
    float dividerLength = 0.0f;
    float uprightX[2] = {0.0f, 0.0f};
    float uprightY = 0.0f;
    float uprightLength = 0.0f;
  };
  static Layout LayoutFor(int32_t width, int32_t height);

  // Opens the window on the policy, after a screen transition. A policy
  // introduced a moment ago (newPolicy) closes without question, and its
  // setting takes effect at once when the window goes.
  static void Create(SIM_Policy* policy, bool newPolicy);
  // The close icon, Apply, and Escape: 0 with no window open, else what
  // AttemptToClose answers.
  static int32_t AttemptClose(uintptr_t value);
  // The confirmation's OK, and every other way out: logs the change, takes
  // the closing transition's picture while the window still shows, then
  // the game work of the going, in order: the cancellation or the setting
  // or the capital (FinishPolicyWindow), the history window closed, the
  // reversals judged. The window is deleted once the event has been
  // handled.
  static void Close(uintptr_t value);
  // Revert, and the confirmation's refusal: the slider back where it was.
  static void RevertChanges(uintptr_t value);
  // Cancel asks whether to cancel the policy.
  static void AttemptCancel(uintptr_t value);
  // The confirmation's OK to that question.
  static void CancelPolicy(uintptr_t value);

  GUI_PolicyDetails(SIM_Policy* policy, bool newPolicy);
  ~GUI_PolicyDetails() override;

  void Draw() override;
  void Resize() override;
  // Escape is Apply: the window answers it itself, and stays while it asks
  // or refuses.
  bool AskToClose() override;

  // 1 when the window went at once; 0 while it stays or asks.
  int32_t AttemptToClose();
  // The slider's drag began, or a key moved it: Apply and Revert follow.
  void SetChangesMade(bool changes);

  // Closes a cost or income history window opened from this one, if any;
  // every policy window's going calls it.
  static void (*PCloseHistory)();

  SIM_Policy* const PPolicy;                    // not owned; never null
  GUI_IconButton* PCloseButton = nullptr;       // owned by the button list
  GUI_IconTextButton* PCancelButton = nullptr;  // owned by the button list
  GUI_IconTextButton* PRevertButton = nullptr;  // owned by the button list
  GUI_IconTextButton* PApplyButton = nullptr;   // owned by the button list
  // The panels, owned as children.
  GUI_PolicyEffects* PEffects = nullptr;
  GUI_PolicyMinister* PMinister = nullptr;
  GUI_PolicySlider* PSlider = nullptr;
  GUI_TextContainer* PDescription = nullptr;
  GUI_PolicyDelay* PDelay = nullptr;
  GUI_Implementation* PImplementation = nullptr;
  GUI_PolicyPopularity* PPopularity = nullptr;
  Layout Places;
  float OpeningValue = 0.0f;
  bool BChangesMade = false;
  bool BCancelRequested = false;
  int32_t CapitalCost = 0;
  const bool BNewPolicy;

 private:
  // The slider input's value now (0 for a policy without one).
  float SliderValue() const;
  // Back to the value at opening; nothing to pay.
  void Revert();
  // The panels, in their drawing and input order.
  void AddPanels();
  void PlacePanels();

  CTexturedSprite dividers_[3];
  GUI_WindowBackground topBackground_;
  GUI_WindowBackground buttonBackground_;
  CTexturedSprite pictureBase_;
  CTexturedSprite picture_;
  // Set by Close, which did the game work of the going.
  bool closed_ = false;
};
