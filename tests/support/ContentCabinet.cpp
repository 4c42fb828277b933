/*
 * Looks up policy groups by name and passes them to the cabinet's own Fire and Hire, so the names
 * FilledPosts returns can go straight into SackAndReplace.
 */
#include "ContentCabinet.h"

#include "GUI_Cabinet.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"

namespace contentcabinet {

namespace {

SIM_PolicyGroup* Post(const std::string& name) {
  for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups())
    if (group->GetName() == name) return group.get();
  return nullptr;
}

// The first card of the list of free ministers.
SIM_Minister* FirstOffered() {
  for (const auto& minister : SIM_GetMinisters()->GetMinisters())
    if (minister->GetStatus() == SIM_Minister::STATUS_AVAILABLE && !minister->GetCurrentJob())
      return minister.get();
  return nullptr;
}

}  // namespace

std::vector<std::string> FilledPosts() {
  std::vector<std::string> posts;
  for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups())
    if (group->GetMinister()) posts.push_back(group->GetName());
  return posts;
}

bool SackAndReplace(const std::vector<std::string>& posts) {
  std::vector<SIM_PolicyGroup*> emptied;
  for (const std::string& name : posts) {
    SIM_PolicyGroup* post = Post(name);
    // An early return leaves the posts already emptied without a minister, since hiring starts
    // only after every dismissal has succeeded.
    if (!post || !cabinet::Fire(post->GetMinister())) return false;
    emptied.push_back(post);
  }
  bool filled = true;
  // Hire stands left of && so one failure doesn't skip the later posts; the list is searched again
  // for each, giving null when nobody is free.
  for (SIM_PolicyGroup* post : emptied) filled = cabinet::Hire(post, FirstOffered()) && filled;
  return filled;
}

}  // namespace contentcabinet
