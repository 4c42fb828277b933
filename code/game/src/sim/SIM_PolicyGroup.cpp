/*
 * Registers policies, situations and statistics with a ministry and gives it its two display
 * names. The lists hold borrowed pointers, so an object has to be removed from its group before it
 * is deleted. Adding or removing null raises the assert and then leaves the list as it was.
 */
#include "SIM_PolicyGroup.h"

#include "GTranslation.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>

namespace {

// Takes out every match in one pass and keeps the order of the rest; an item that is not listed
// changes nothing.
template <typename T>
void EraseAll(std::vector<T*>& list, const T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The translation of the prefix and the name; a key too long for its buffer
// is cut at a character boundary, as the buffer would cut it.
std::string Translated(const char* prefix, const std::string& name) {
  std::string key = std::string(prefix) + name;
  // One byte of the 128 is kept for the terminator, so a key has at most 127 bytes: after the 12
  // of "POLICY_NAME_", 115 are left for the name.
  key.resize(Utf8CutBytes(key, SIM_PolicyGroup::kTranslationKeySize - 1));
  return GTranslation::GetString(key.c_str());
}

}  // namespace

void SIM_PolicyGroup::Initialise(const std::string& name, float startAngle, float endAngle,
                                 const std::string& texture, int32_t textureWidth,
                                 int32_t textureHeight) {
  name_ = name;
  startAngle_ = startAngle;
  endAngle_ = endAngle;
  texture_ = texture;
  textureWidth_ = textureWidth;
  textureHeight_ = textureHeight;
  guiName_ = Translated("POLICY_NAME_", name);
  cabinetName_ = Translated("GUI_CABINET_", name);
  // Only the post is reset here; the three member lists keep their entries.
  minister_ = nullptr;
}

void SIM_PolicyGroup::AddPolicy(SIM_Policy* policy) {
  TalmericAssert(policy != nullptr, __FILE__, __LINE__, "pol");
  if (!policy) return;
  if (std::find(policies_.begin(), policies_.end(), policy) == policies_.end())
    policies_.push_back(policy);
}

void SIM_PolicyGroup::RemovePolicy(SIM_Policy* policy) {
  TalmericAssert(policy != nullptr, __FILE__, __LINE__, "ppol");
  if (policy) EraseAll(policies_, policy);
}

void SIM_PolicyGroup::AddSituation(SIM_Situation* situation) {
  TalmericAssert(situation != nullptr, __FILE__, __LINE__, "psit");
  if (situation) situations_.push_back(situation);
}

void SIM_PolicyGroup::RemoveSituation(SIM_Situation* situation) {
  TalmericAssert(situation != nullptr, __FILE__, __LINE__, "psit");
  if (situation) EraseAll(situations_, situation);
}

void SIM_PolicyGroup::AddSimValue(SIM_SimValue* value) {
  TalmericAssert(value != nullptr, __FILE__, __LINE__, "psim");
  if (value) simValues_.push_back(value);
}

void SIM_PolicyGroup::RemoveSimValue(SIM_SimValue* value) {
  TalmericAssert(value != nullptr, __FILE__, __LINE__, "psim");
  if (value) EraseAll(simValues_, value);
}
