/*
 * Shows a focus group drawn from the whole electorate, with a button that draws another and a
 * picture that follows the current member. Refresh replaces the group but only marks it for
 * layout; the next Draw initialises it, when the panel has its place and the screen height can be
 * read. Draw also compares the current voter with the last one pictured and changes the picture
 * only when they differ.
 */
#include "GUI_PollsFocusGroup.h"

#include "GEngine.h"
#include "GUI_ButtonTypes.h"
#include "GUI_FocusGroup.h"
#include "GUI_Polls.h"
#include "GUI_ScreenKit.h"
#include "SIM_GameState.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_assert.h"

namespace {

// The focus group right of the picture, the button under it.
constexpr int32_t kGroupLeft = 250;
constexpr int32_t kGroupTop = 20;
constexpr int32_t kGroupRight = 20;
constexpr int32_t kGroupBottom = 50;
constexpr int32_t kButtonLeft = 250;
// Measured from the panel's left edge, unlike kGroupRight, so the button is 450 - 250 = 200 wide.
// Its top lies 10 pixels below the group's bottom edge.
constexpr int32_t kButtonRight = 450;
constexpr int32_t kButtonTop = 40;
constexpr int32_t kButtonBottom = 10;
// The picture's centre: half its width in, above the bottom band.
constexpr float kPictureX = 128.0f;
constexpr float kPictureY = 306.0f;

}  // namespace

int32_t GUI_PollsFocusGroup::RowsFor(int32_t screenHeight, bool campaign) {
  return screenHeight >= (campaign ? kTwoRowsCampaign : kTwoRows) ? 2 : 1;
}

// The polls window covers the screen, so its height serves once it has been placed; elsewhere, or
// before that, the engine's height is used.
int32_t GUI_PollsFocusGroup::ScreenHeight() const {
  const GUI_Polls* polls = Ancestor<GUI_Polls>();
  if (polls && polls->Rect.bottom > polls->Rect.top) return polls->Rect.bottom - polls->Rect.top;
  const GEngine* engine = GEngine::GetEngine();
  return engine ? engine->GetHeight() : 0;
}

void GUI_PollsFocusGroup::Populate(uintptr_t /*value*/) {
  if (PTheWindow) PTheWindow->Refresh();
}

GUI_PollsFocusGroup::GUI_PollsFocusGroup() : GUI_SingleInstance(this) {
  PPopulateButton = new GUI_ButtonText(kPopulateKey, Populate, 0);
  AddButton(PPopulateButton);
  Picture.Width = kPictureWidth;
  Picture.Height = kPictureHeight;
  Refresh();
}

GUI_PollsFocusGroup::~GUI_PollsFocusGroup() = default;

void GUI_PollsFocusGroup::Initialise() { Resize(); }

// Also runs from the constructor, when there is no old group to remove. The old group leaves the
// child list before it is deleted, so the list holds no dangling pointer.
void GUI_PollsFocusGroup::Refresh() {
  if (PFocusGroup) {
    RemoveChild(PFocusGroup);
    delete PFocusGroup;
    PFocusGroup = nullptr;
  }
  const SIM_VoterManager* voters = SIM_GetVoterManager();
  SIM_VoterType* all = voters ? voters->GetVoterTypeByName(SIM_VoterType::kAllName) : nullptr;
  TalmericAssert(all != nullptr, __FILE__, __LINE__, "pall");
  // Without the electorate's group there is nobody to draw: no focus group.
  if (all) {
    BNeedsLayout = true;
    PFocusGroup = new GUI_FocusGroup(all);
    AddChild(PFocusGroup);
  }
  Resize();
}

void GUI_PollsFocusGroup::Resize() {
  if (PFocusGroup)
    screenkit::Place(PFocusGroup, {Rect.left + kGroupLeft, Rect.top + kGroupTop,
                                   Rect.right - kGroupRight, Rect.bottom - kGroupBottom});
  if (PPopulateButton)
    screenkit::Place(PPopulateButton, {Rect.left + kButtonLeft, Rect.bottom - kButtonTop,
                                       Rect.left + kButtonRight, Rect.bottom - kButtonBottom});
  Picture.PlaceLocal(static_cast<float>(Rect.left) + kPictureX,
                     static_cast<float>(Rect.bottom) - kPictureY);
  GUI_WindowBase::Resize();
}

void GUI_PollsFocusGroup::LayOut(int32_t screenHeight) {
  // One pass for each new group: the flag set by Refresh is cleared below, so later draws return
  // here.
  if (!BNeedsLayout || !PFocusGroup) return;
  // The owner may have placed the panel without laying it out.
  Resize();
  PFocusGroup->Initialise(RowsFor(screenHeight, SIM_GameState::IsCampaignOn()));
  BNeedsLayout = false;
}

// A null member, or a strongest group without a picture, turns the picture off. The voter is
// remembered before those tests, so they are not repeated on every draw.
void GUI_PollsFocusGroup::FollowMember() {
  const SIM_Voter* member = PFocusGroup ? PFocusGroup->GetCurrentVoter() : nullptr;
  if (member == PPictured) return;
  PPictured = member;
  const SIM_VoterType* best = member ? member->GetStrongestGroup() : nullptr;
  TalmericAssert(!member || best != nullptr, __FILE__, __LINE__, "pbest");
  BPicture = best && !best->GetMemberPicture().empty();
  if (!BPicture) return;
  Picture.SetTexture(best->GetMemberPicture());
  Picture.Width = kPictureWidth;
  Picture.Height = kPictureHeight;
  Picture.PlaceLocal(static_cast<float>(Rect.left) + kPictureX,
                     static_cast<float>(Rect.bottom) - kPictureY);
}

void GUI_PollsFocusGroup::Draw() {
  if (!BVisible) return;
  LayOut(ScreenHeight());
  FollowMember();
  if (BPicture) {
    GEngine* engine = GEngine::GetEngine();
    // Point filtering is meant for the picture alone, so linear filtering is set again before the
    // button and the group are drawn.
    engine->SetPointFilter();
    Picture.Draw();
    engine->SetLinearFilter();
  }
  DrawButtons();
  DrawChildren();
}
