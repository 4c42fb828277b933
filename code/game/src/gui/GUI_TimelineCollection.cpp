/*
 * Turns the change log of one turn into a pile of small markers that fans out under the mouse.
 * Initialise filters the log and AddEvent builds a popup for each accepted entry; the popup copies
 * texture names, colours and text out of the managers at once, so drawing needs no look-up. After
 * that Draw drives the column: it moves the fan's state on, lays the markers out and paints them.
 * Two rectangles must be kept apart: base_ is where the owner put the column, Rect is what the fan
 * has grown it to.
 */
#include "GUI_TimelineCollection.h"

#include "APP_Input.h"
#include "GUI_Tooltip.h"
#include "SIM_Changelog.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_Presenter.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "app_assert.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

using CHANGE = SIM_ChangeEvent;

// The names whose look-up failed and was reported, by message: a chart
// opened again says nothing new.
std::set<std::pair<std::string, std::string>>& Reported() {
  static std::set<std::pair<std::string, std::string>> reported;
  return reported;
}

void ReportOnce(const char* message, const std::string& name) {
  // The insert yields false for a pair already in the set. The message is half of the key, so one
  // name missing from two managers is still reported once for each.
  if (!Reported().insert({message, name}).second) return;
  TalmericAssert(false, __FILE__, __LINE__, message);
}

bool IsPolicyChange(int32_t type) {
  return type == CHANGE::POLICY_INTRODUCED || type == CHANGE::POLICY_CANCELLED ||
         type == CHANGE::POLICY_RAISED || type == CHANGE::POLICY_LOWERED;
}

}  // namespace

const LibColor GUI_TimelinePopup::kWhite = {255, 255, 255, 255};
const LibColor GUI_TimelinePopup::kBlack = {0, 0, 0, 255};
const LibColor GUI_TimelinePopup::kGoodTop = {18, 218, 63, 255};
const LibColor GUI_TimelinePopup::kGoodBottom = {82, 157, 32, 255};
const LibColor GUI_TimelinePopup::kBadTop = {234, 39, 39, 255};
const LibColor GUI_TimelinePopup::kBadBottom = {157, 32, 32, 255};

// --- A marker --------------------------------------------------------------------------

GUI_TimelinePopup::Content GUI_TimelinePopup::ContentFor(const SIM_ChangeEvent& entry) {
  Content c;
  // A refused entry gets the default content, without disc, picture or text. The check also lets
  // the last branch below take whatever is left as a situation, since the other accepted kinds are
  // handled before it.
  if (!GUI_TimelineCollection::ValidEvent(&entry)) return c;
  // The white disc is set before any look-up, so an early return for an unknown name still leaves
  // a visible marker, though one without a tooltip.
  c.base = true;
  c.baseTop = kWhite;
  c.baseBottom = kWhite;
  const int32_t type = entry.type;
  if (IsPolicyChange(type)) {
    const SIM_Policy* policy = SIM_GetPolicyManager()->GetPolicy(entry.name);
    if (!policy) {
      ReportOnce("ppol", entry.name);
      return c;
    }
    c.icon = policy->GetIcon();
    c.iconColour = kBlack;
    c.text = policy->GetGUIName();
  } else if (type == CHANGE::MINISTER_RESIGNED || type == CHANGE::MINISTER_FIRED) {
    const SIM_Minister* minister = SIM_GetMinisters()->GetMinisterByFullName(entry.name);
    if (!minister) {
      ReportOnce("pmin", entry.name);
      return c;
    }
    const std::string& face = minister->GetPortrait().GetCachedFilename();
    // A face not composed yet would show the missing texture's checkerboard.
    if (!face.empty() && SIM_GetPresenter()->HasTexture(face)) {
      c.icon = face;
      c.iconColour = kWhite;
    }
    // The name is set whether or not the portrait was ready, so a marker without a face still has
    // its tooltip.
    c.text = minister->GetFullName();
  } else if (type == CHANGE::EVENT) {
    const SIM_Event* event = SIM_GetEventManager()->GetEvent(entry.name);
    if (!event) {
      ReportOnce("pev", entry.name);
      return c;
    }
    c.icon = kEventTexture;
    c.iconColour = kBlack;
    c.text = event->GetGUIName();
  } else if (type == CHANGE::DILEMMA_OPTION_CHOSEN) {
    const SIM_Dilemma* dilemma = SIM_GetDilemmaManager()->GetDilemma(entry.name);
    if (!dilemma) {
      ReportOnce("pdil", entry.name);
      return c;
    }
    // This picture is one cell of a shared atlas, so the cell number has to go with the texture
    // name; the other kinds leave it at -1 and use their whole texture.
    c.icon = kAtlasTexture;
    c.atlasCell = kDilemmaCell;
    c.iconColour = kWhite;
    c.text = dilemma->GetGUIName();
  } else {
    // A situation that ended looks like one that started: its colour is
    // its kind's, not the direction of the change.
    const SIM_Situation* situation = SIM_GetSituationsManager()->GetSituation(entry.name);
    if (!situation) {
      ReportOnce("psit", entry.name);
      return c;
    }
    c.icon = situation->GetIcon();
    c.iconColour = kBlack;
    c.baseTop = situation->IsGood() ? kGoodTop : kBadTop;
    c.baseBottom = situation->IsGood() ? kGoodBottom : kBadBottom;
    c.text = situation->GetGUIName();
  }
  return c;
}

void GUI_TimelinePopup::ForgetReports() { Reported().clear(); }

GUI_TimelinePopup::GUI_TimelinePopup(const SIM_ChangeEvent* entry) {
  BCloseOnRestart = false;  // holds copies only
  // With no entry the content stays at its defaults, and the three blocks below then set up
  // nothing.
  if (entry) content_ = ContentFor(*entry);
  if (content_.base) {
    base_.SetTexture(kBaseTexture);
    base_.SetColorGradient(content_.baseTop, content_.baseBottom);
  }
  if (!content_.icon.empty()) {
    icon_.SetTexture(content_.icon);
    if (content_.atlasCell >= 0) icon_.SetUV(kAtlasRows, kAtlasColumns, content_.atlasCell);
    icon_.SetVertexColor(content_.iconColour);
  }
  if (!content_.text.empty()) {
    tooltip_ = std::make_unique<GUI_Tooltip>(content_.text.c_str(), kTooltipDelay);
    tooltip_->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
  }
}

GUI_TimelinePopup::~GUI_TimelinePopup() = default;

void GUI_TimelinePopup::Draw() {
  // The disc and the picture are both sized from the width alone, so they stay square whatever the
  // height of the rectangle. A marker 20 wide gets a disc of 24 and a picture of 15, both centred,
  // the disc reaching 2 past each side.
  if (!BVisible) return;
  const float width = static_cast<float>(Rect.right - Rect.left);
  const float cx = static_cast<float>(Rect.left + Rect.right) / 2.0f;
  const float cy = static_cast<float>(Rect.top + Rect.bottom) / 2.0f;
  if (content_.base) {
    base_.Width = width * kBaseScale;
    base_.Height = width * kBaseScale;
    base_.PlaceLocal(cx, cy);
    base_.Draw();
  }
  if (!content_.icon.empty()) {
    icon_.Width = width * kIconScale;
    icon_.Height = width * kIconScale;
    icon_.PlaceLocal(cx, cy);
    icon_.Draw();
  }
  // This only queues the tooltip; it is painted later by GUI_Tooltip::DrawAll, above markers drawn
  // after this one.
  if (tooltip_) tooltip_->Draw();
}

void GUI_TimelinePopup::ProcessInput() {
  if (tooltip_ && BVisible && MouseInside()) tooltip_->Ping(false);
}

bool GUI_TimelinePopup::CheckClick(float /*x*/, float /*y*/) { return false; }

// --- A column --------------------------------------------------------------------------

bool GUI_TimelineCollection::ValidEvent(const SIM_ChangeEvent* entry) {
  if (!entry) return false;
  switch (entry->type) {
    case CHANGE::POLICY_INTRODUCED:
    case CHANGE::POLICY_CANCELLED:
    case CHANGE::POLICY_RAISED:
    case CHANGE::POLICY_LOWERED:
    case CHANGE::MINISTER_RESIGNED:
    case CHANGE::MINISTER_FIRED:
    case CHANGE::EVENT:
    case CHANGE::DILEMMA_OPTION_CHOSEN:
    case CHANGE::SITUATION_STARTED:
    case CHANGE::SITUATION_ENDED:
      return true;
    default:
      return false;  // attacks, and kinds a later version may log
  }
}

// The step is the distance from one marker up to the next. For a width of 20 the spread is 14, so
// the step runs from 4 when closed to 18 when open, and is 11 halfway in either direction. Opening
// ends and closing begins at the open step, so the pile doesn't jump when the state changes.
float GUI_TimelineCollection::StepFor(FANSTATE state, float p, float width) {
  p = std::min(std::max(p, 0.0f), 1.0f);
  const float spread = kSpread * width;
  switch (state) {
    case OPENING:
      return spread * p + kClosedStep;
    case OPEN:
      return spread + kClosedStep;
    case CLOSING:
      return spread * (1.0f - p) + kClosedStep;
    case CLOSED:
    default:
      return kClosedStep;
  }
}

// A column with no marker shows nothing and is nothing to keep in view (a
// tutorial note may stand over it): it stays hidden until its first marker.
GUI_TimelineCollection::GUI_TimelineCollection() {
  BCloseOnRestart = false;
  BVisible = false;
}

GUI_TimelineCollection::~GUI_TimelineCollection() = default;

// Entries are added to the markers already there, so a second call for the same turn would show
// them twice. With a null neuron, the turn alone decides.
void GUI_TimelineCollection::Initialise(int32_t turn, SIM_Neuron* neuron) {
  const SIM_Changelog* log = SIM_GetChangelog();
  if (!log) return;
  for (const SIM_ChangeEvent& entry : log->GetEvents()) {
    if (entry.turn != turn) continue;
    if (neuron && !entry.HasTarget(neuron->GetName())) continue;
    AddEvent(&entry);
  }
}

void GUI_TimelineCollection::AddEvent(const SIM_ChangeEvent* entry) {
  if (!ValidEvent(entry)) return;
  // The first marker finds the column where its owner placed it.
  if (markers_.empty()) base_ = Rect;
  auto marker = std::make_unique<GUI_TimelinePopup>(entry);
  // The raw pointer is noted before release hands the marker to the child list; markers_ serves
  // for layout and does not own.
  markers_.push_back(marker.get());
  AddChild(marker.release());
  BVisible = true;
  LayOut(StepFor(state_, 0.0f, static_cast<float>(base_.right - base_.left)));
}

void GUI_TimelineCollection::Resize() {
  // A layout of the owner's that leaves the column as the fan grew it is
  // no new place: the pile keeps its own base.
  const bool grown = !markers_.empty() && Rect.top == grownTop_ && Rect.bottom == base_.bottom &&
                     Rect.left == base_.left && Rect.right == base_.right;
  if (!grown) base_ = Rect;
  LayOut(StepFor(state_, 0.0f, static_cast<float>(base_.right - base_.left)));
  GUI_WindowBase::Resize();
}

// Moves through closed, opening, open, closing and back. The mouse is looked at only in the two
// resting states, so a movement once begun runs to its end: if the mouse leaves 100 ms into the
// opening, the fan still opens fully at 250 ms, and a later call starts the closing.
void GUI_TimelineCollection::Update(bool mouseInside) {
  timer_.Update();
  const float p = static_cast<float>(std::min(std::max(timer_.Total / kAnimationMs, 0.0), 1.0));
  switch (state_) {
    case CLOSED:
      if (mouseInside) {
        state_ = OPENING;
        timer_.StartTimer();
      }
      break;
    case OPEN:
      if (!mouseInside) {
        state_ = CLOSING;
        timer_.StartTimer();
      }
      break;
    case OPENING:
      if (p >= 1.0f) state_ = OPEN;
      break;
    case CLOSING:
      if (p >= 1.0f) state_ = CLOSED;
      break;
  }
  // The share is worked out again because the switch may just have started the timer, while p was
  // taken before that. In the resting states StepFor ignores the share, so 1 is just a filler.
  const float now =
      (state_ == OPENING || state_ == CLOSING)
          ? static_cast<float>(std::min(std::max(timer_.Total / kAnimationMs, 0.0), 1.0))
          : 1.0f;
  LayOut(StepFor(state_, now, static_cast<float>(base_.right - base_.left)));
}

// Marker k is lifted by k steps from the base, so the first stays put and, at a step of 18, the
// third rises by 36. The column's own rectangle is then stretched from the last marker's top to
// the base's bottom.
void GUI_TimelineCollection::LayOut(float step) {
  for (size_t k = 0; k < markers_.size(); ++k) {
    const float up = step * static_cast<float>(k);
    markers_[k]->SetPosition(static_cast<float>(base_.left), static_cast<float>(base_.top) - up,
                             static_cast<float>(base_.right),
                             static_cast<float>(base_.bottom) - up);
  }
  // The fanned stack counts as inside the column, so the mouse may climb it.
  if (markers_.empty()) return;
  const int32_t top = markers_.back()->Rect.top;
  GUI_BaseElement::SetPosition(static_cast<float>(base_.left), static_cast<float>(top),
                               static_cast<float>(base_.right), static_cast<float>(base_.bottom));
  // Read back from Rect rather than from the computed value, so that Resize compares the very
  // number that was stored.
  grownTop_ = Rect.top;
}

void GUI_TimelineCollection::Draw() {
  if (!BVisible || markers_.empty()) return;
  // The state moves on before the children draw, so the markers appear at this frame's positions.
  // The mouse is tested against the extent left by the layout before.
  Update(MouseInside());
  DrawChildren();
}
