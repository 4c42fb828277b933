#include "SIM_IssueManager.h"

#include "SIM_Minister.h"
#include "SIM_Presenter.h"
#include "SIM_Situation.h"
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
    default:
      texture = kDilemmaTexture;
      break;
  }
}

// --- SIM_IssueManager -----------------------------------------------------------

SIM_Issue* SIM_IssueManager::AddIssue(void* object, ISSUETYPE type) {
  auto issue = std::make_unique<SIM_Issue>();
  issue->object = object;
  issue->type = type;
  issue->ChooseTexture();
  issues_.push_back(std::move(issue));
  return issues_.back().get();
}

void SIM_IssueManager::Initialise() { issues_.clear(); }

void SIM_IssueManager::Release() { issues_.clear(); }

void SIM_IssueManager::PruneInvalidWarnings() {
  auto invalid = [](const std::unique_ptr<SIM_Issue>& issue) {
    if (issue->type != ISSUE_MINISTER_LOYALTY) return false;
    const SIM_Minister* minister = static_cast<const SIM_Minister*>(issue->object);
    return minister == nullptr || minister->GetCurrentJob() == nullptr;
  };
  const auto kept = std::remove_if(issues_.begin(), issues_.end(), invalid);
  if (kept == issues_.end()) return;
  issues_.erase(kept, issues_.end());
  SIM_GetPresenter()->RefreshQuarterlyReport();
}

SIM_IssueManager* SIM_GetIssueManager() {
  static SIM_IssueManager instance;
  return &instance;
}
