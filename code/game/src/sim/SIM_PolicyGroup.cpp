#include "SIM_PolicyGroup.h"

#include "app_assert.h"

#include <algorithm>

namespace {

template <typename T>
void EraseAll(std::vector<T*>& list, const T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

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
