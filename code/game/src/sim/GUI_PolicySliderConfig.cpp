#include "GUI_PolicySliderConfig.h"

#include "CSV.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cmath>

namespace {

// The first cells of a definition line: "#", the name, the type and the
// notch count or minimum. Descriptions begin after them.
constexpr int kCellsBeforeDescriptions = 4;

// The widget, missions and the policy manager ask with settings they hold;
// a position outside 0..1 is reported and read as the nearest end, and no
// NaN goes back into a policy.
float CheckedPosition(float value) {
  TalmericAssert(value >= 0.0f, __FILE__, __LINE__, "value >= 0");
  TalmericAssert(value <= 1.0f, __FILE__, __LINE__, "value <= 1.0f");
  if (std::isnan(value)) return 0.0f;
  return std::min(std::max(value, 0.0f), 1.0f);
}

}  // namespace

GUI_PolicySliderConfig::GUI_PolicySliderConfig(const char* line) {
  CSV row;
  row.Initialise(line, ',');
  const std::string first = row.GetNextToken();
  TalmericAssert(first == "#", __FILE__, __LINE__, "Slider definition cell 0 is not exactly # [%s]",
                 first.c_str());
  name_ = row.GetNextString();
  const std::string type = row.GetNextString();
  if (type == "DISCRETE") {
    type_ = SLIDER_DISCRETE;
    notches_ = row.GetNextInt();
    while (!row.Finished()) {
      std::string description = row.GetNextString();
      if (!description.empty()) Descriptions.push_back(std::move(description));
    }
  } else if (type == "PERCENTAGE") {
    type_ = SLIDER_PERCENTAGE;
    minimum_ = row.GetNextFloat();
    maximum_ = row.GetNextFloat();
  }
}

float GUI_PolicySliderConfig::GetNotchSnap(float value) const {
  value = CheckedPosition(value);
  if (notches_ < 2) return value;
  const float step = 1.0f / static_cast<float>(notches_ - 1);
  const int32_t below = static_cast<int32_t>(value / step);
  float snapped = static_cast<float>(below) * step;
  // Halfway rounds up. The midpoint is measured in slider units, where the
  // float error stays within an ulp or so for any notch count; measured in
  // notch units it would grow with the count and put exact halves (0.5 of
  // four notches) on the lower notch.
  if (value - snapped >= 0.5f * step - kHalfwaySlack)
    snapped = static_cast<float>(below + 1) * step;
  return std::min(std::max(snapped, 0.0f), 1.0f);
}

std::string GUI_PolicySliderConfig::GetString(float value) const {
  value = CheckedPosition(value);
  switch (type_) {
    case SLIDER_DISCRETE: {
      if (Descriptions.empty()) return "not set";
      const int32_t last = static_cast<int32_t>(Descriptions.size()) - 1;
      const int32_t choice = RoundFloatToInt(value * static_cast<float>(last));
      TalmericAssert(choice >= 0, __FILE__, __LINE__, "choice >= 0");
      TalmericAssert(choice <= last, __FILE__, __LINE__, "choice < Descriptions.size()");
      return Descriptions[static_cast<size_t>(choice)];
    }
    case SLIDER_PERCENTAGE:
      // Shown the same whatever the desktop's locale; a slider between a
      // cut and a rise reads "0%" at the middle, never "-0%".
      return FormatSignedC(minimum_ + value * (maximum_ - minimum_), 0, false).text + "%";
    default:
      return std::string();
  }
}

void GUI_PolicySliderConfig::TakeDescriptionsFrom(const std::string& copyRow) {
  if (type_ != SLIDER_DISCRETE) return;
  CSV row;
  row.Initialise(copyRow.c_str(), ',');
  for (int i = 0; i < kCellsBeforeDescriptions; ++i) row.SkipNextToken();
  for (std::string& description : Descriptions) description = row.GetNextString();
}
