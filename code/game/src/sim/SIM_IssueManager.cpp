/*
 * Collects the items of one turn's quarterly report and answers questions about those still
 * listed. An item enters through AddIssue during play or LoadIssue from a save, and both choose
 * its picture once type and object are known. The object is an untyped pointer, so the type stored
 * beside it decides every cast here and the two must always match. Items withdrawn between turns
 * move to a second list, which keeps their addresses valid until Initialise or Release empties
 * both.
 */
#include "SIM_IssueManager.h"

#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_MainScreenPresenter.h"
#include "SIM_ManifestoManager.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "SIM_SpeechManager.h"
#include "app_assert.h"

#include <algorithm>

namespace {

const char kDilemmaTexture[] = "newturn_dilemma.jpg";
const char kEventTexture[] = "newturn_event.jpg";
const char kManifestoTexture[] = "manifesto.png";
const char kSpeechTexture[] = "event_religion.jpg";

}  // namespace

// --- SIM_Issue ----------------------------------------------------------------

void SIM_Issue::ChooseTexture() {
  // Only the campaign's reports may stand alone.
  if (type != ISSUE_MANIFESTO && type != ISSUE_SPEECH)
    TalmericAssert(object != nullptr, __FILE__, __LINE__, "PObject");
  switch (type) {
    case ISSUE_SITSTART:
    case ISSUE_SITEND:
      // A situation item without its situation has no icon to show.
      texture = object ? static_cast<const SIM_Situation*>(object)->GetIcon() : std::string();
      break;
    case ISSUE_EVENT:
      texture = kEventTexture;
      break;
    case ISSUE_MANIFESTO:
      texture = kManifestoTexture;
      break;
    case ISSUE_SPEECH:
      texture = kSpeechTexture;
      break;
    // Dilemmas and loyalty warnings share this picture.
    default:
      texture = kDilemmaTexture;
      break;
  }
}

// LoadIssue finds the object again by this string, so each type must save the name its lookup
// expects. Ministers come first because GetNeuron would answer for them too, with the neuron name
// instead of the full name.
std::string SIM_Issue::GetSaveName() const {
  if (type == ISSUE_MINISTER_LOYALTY)
    return object ? static_cast<const SIM_Minister*>(object)->GetFullName() : std::string();
  const SIM_Neuron* neuron = GetNeuron();
  return neuron ? neuron->GetName() : std::string();
}

const SIM_Neuron* SIM_Issue::GetNeuron() const {
  if (object == nullptr) return nullptr;
  // A void pointer has to go back to its own class before it can become a SIM_Neuron; casting
  // straight to the base would skip any pointer adjustment.
  switch (type) {
    case ISSUE_DILEMMA:
      return static_cast<const SIM_Dilemma*>(object);
    case ISSUE_SITSTART:
    case ISSUE_SITEND:
      return static_cast<const SIM_Situation*>(object);
    case ISSUE_MINISTER_LOYALTY:
      return static_cast<const SIM_Minister*>(object);
    case ISSUE_EVENT:
      return static_cast<const SIM_Event*>(object);
    // The manifesto item may carry its manager as object, which is no neuron, so a non-null object
    // is not enough.
    default:
      return nullptr;
  }
}

bool SIM_Issue::StillHolds() const {
  switch (type) {
    case ISSUE_SPEECH:
      return SIM_GetSpeechManager()->MayGiveSpeech();
    case ISSUE_MANIFESTO:
      // MayPledgeMore looks at political capital and the pledges already made, not at whether
      // anything is left on offer, so both tests are needed.
      return !SIM_GetManifesto()->GetOffered().empty() && SIM_GetManifesto()->MayPledgeMore();
    default:
      return true;
  }
}

// --- SIM_IssueManager -----------------------------------------------------------

SIM_Issue* SIM_IssueManager::AddIssue(void* object, ISSUETYPE type) {
  auto issue = std::make_unique<SIM_Issue>();
  issue->object = object;
  issue->type = type;
  issue->ChooseTexture();
  issues_.push_back(std::move(issue));
  // Stays valid as the list grows, since the vector moves only the owning pointers.
  return issues_.back().get();
}

void SIM_IssueManager::Initialise() {
  issues_.clear();
  removed_.clear();
}

void SIM_IssueManager::Release() {
  issues_.clear();
  removed_.clear();
}

template <typename Pick>
size_t SIM_IssueManager::SetAside(Pick pick) {
  size_t moved = 0;
  // One pass keeps the order on both sides: from A, B, C with B picked, the list ends as A, C and
  // B joins the end of removed_.
  std::vector<std::unique_ptr<SIM_Issue>> kept;
  for (auto& issue : issues_) {
    if (pick(*issue)) {
      removed_.push_back(std::move(issue));
      ++moved;
    } else {
      kept.push_back(std::move(issue));
    }
  }
  // Until this swap issues_ holds moved-from, null entries, so a test passed in must judge its own
  // item and not walk the list.
  issues_.swap(kept);
  return moved;
}

void SIM_IssueManager::PruneInvalidWarnings() {
  const size_t pruned = SetAside([](const SIM_Issue& issue) {
    if (issue.type != ISSUE_MINISTER_LOYALTY) return false;
    const SIM_Minister* minister = static_cast<const SIM_Minister*>(issue.object);
    // A warning with no minister attached goes as well.
    return minister == nullptr || minister->GetCurrentJob() == nullptr;
  });
  if (pruned > 0) SIM_GetMainScreenPresenter()->RefreshQuarterlyReport();
}

void SIM_IssueManager::PruneDuplicates() {
  // Loyalties 0.4, 0.2, 0.2 pick the second item: 0.4 beats 1, 0.2 beats 0.4, and the last is not
  // strictly lower.
  float lowest = 1.0f;
  const SIM_Issue* chosen = nullptr;
  for (const auto& issue : issues_) {
    if (issue->type != ISSUE_MINISTER_LOYALTY || issue->object == nullptr) continue;
    const float loyalty = static_cast<const SIM_Minister*>(issue->object)->GetLoyalty();
    if (loyalty < lowest) {
      lowest = loyalty;
      chosen = issue.get();
    }
  }
  // Compares items, not ministers, so a second warning about the same minister goes too. With
  // nothing chosen, no address matches and all warnings go.
  SetAside([chosen](const SIM_Issue& issue) {
    return issue.type == ISSUE_MINISTER_LOYALTY && &issue != chosen;
  });
}

bool SIM_IssueManager::HasIssueOfType(ISSUETYPE type) const {
  for (const auto& issue : issues_)
    if (issue->type == type) return true;
  return false;
}

// A dilemma item without its dilemma has nothing to answer, so it does not
// count as waiting.
bool SIM_IssueManager::DilemmasPending() const { return GetFirstDilemma() != nullptr; }

SIM_Dilemma* SIM_IssueManager::GetFirstDilemma() const {
  for (const auto& issue : issues_)
    if (issue->type == ISSUE_DILEMMA && issue->object != nullptr)
      return static_cast<SIM_Dilemma*>(issue->object);
  return nullptr;
}

SIM_Issue* SIM_IssueManager::GetIssue(const std::string& name) const {
  for (const auto& issue : issues_) {
    const SIM_Neuron* neuron = issue->GetNeuron();
    if (neuron != nullptr && neuron->GetName() == name) return issue.get();
  }
  return nullptr;
}

void SIM_IssueManager::RemoveObject(const void* object) {
  for (auto it = issues_.begin(); it != issues_.end(); ++it) {
    // Null never matches, so items without an object cannot be taken out this way. The match is by
    // address: pass the pointer the item was created with.
    if ((*it)->object != object || object == nullptr) continue;
    removed_.push_back(std::move(*it));
    // The erase invalidates the iterator, so the walk must end here.
    issues_.erase(it);
    return;
  }
  TalmericError("Failed to remove issue", __FILE__, __LINE__);
}

SIM_Issue* SIM_IssueManager::LoadIssue(ISSUETYPE type, const std::string& objectName,
                                       const std::string& title, const std::string& text,
                                       const std::string& dynamicName,
                                       const std::string& dynamicDescription) {
  auto issue = std::make_unique<SIM_Issue>();
  issue->type = type;
  // Stays true for the campaign's reports, which have no lookup and are listed without an object.
  bool found = true;
  switch (type) {
    case ISSUE_DILEMMA:
      issue->object = SIM_GetDilemmaManager()->GetDilemma(objectName);
      found = issue->object != nullptr;
      TalmericAssert(found, __FILE__, __LINE__, "pissue->PObject");
      break;
    case ISSUE_SITSTART:
    case ISSUE_SITEND:
      issue->object = SIM_GetSituationsManager()->GetSituation(objectName);
      found = issue->object != nullptr;
      TalmericAssert(found, __FILE__, __LINE__, "pissue->PObject");
      break;
    case ISSUE_MINISTER_LOYALTY:
      issue->object = SIM_GetMinisters()->GetMinisterByFullName(objectName);
      found = issue->object != nullptr;
      TalmericAssert(found, __FILE__, __LINE__, "pmin");
      break;
    case ISSUE_EVENT: {
      SIM_Event* event = SIM_GetEventManager()->GetEvent(objectName);
      issue->object = event;
      found = event != nullptr;
      TalmericAssert(found, __FILE__, __LINE__, "pe");
      // Only an event still named kDynamicName takes the saved texts; for another event they are
      // ignored and the item's own copies stay empty.
      if (event != nullptr && event->GetGUIName() == SIM_Event::kDynamicName) {
        event->SetGUIName(dynamicName);
        event->SetDescription(dynamicDescription);
        issue->dynamicName = dynamicName;
        issue->dynamicDescription = dynamicDescription;
      }
      break;
    }
    default:
      break;
  }
  // An item about something this game no longer has would show nothing and
  // answer nothing: it is reported and left out.
  if (!found) return nullptr;
  issue->title = title;
  issue->text = text;
  // Comes after the lookup because a situation's icon is read from the object.
  issue->ChooseTexture();
  issues_.push_back(std::move(issue));
  return issues_.back().get();
}

SIM_IssueManager* SIM_GetIssueManager() {
  static SIM_IssueManager instance;
  return &instance;
}
