// How a policy's 0..1 setting is shown and where its slider may stop: a row
// of notches with one description each, or a percentage between two
// figures. A definition only snaps and describes; it never moves a value.
#pragma once

#include <cfloat>
#include <cstdint>
#include <string>
#include <vector>

class GUI_PolicySliderConfig {
 public:
  enum SLIDERTYPE : int32_t {
    SLIDER_UNKNOWN = -1,  // any other word in the type cell: no snapping, no text
    SLIDER_DISCRETE = 0,
    SLIDER_PERCENTAGE = 1,
  };

  // Positions this close to the midpoint between two notches count as the
  // midpoint: the snap is worked out in floats, where 1/(n-1) is inexact.
  static constexpr float kHalfwaySlack = 4.0f * FLT_EPSILON;

  // Reads one definition line of the slider table:
  //   #,name,DISCRETE,notches,description,description,...
  //   #,name,PERCENTAGE,minimum,maximum
  explicit GUI_PolicySliderConfig(const char* line);

  // Both take a position in 0..1; one outside is reported and read as the
  // nearest end, NaN as 0.
  // The position snapped to the nearest notch, halfway rounding up; the
  // position itself for fewer than 2 notches.
  float GetNotchSnap(float value) const;
  // The text shown for the position: the nearest notch's description, or
  // the percentage it stands for.
  std::string GetString(float value) const;

  // Replaces the descriptions, as many as there are, with cells 4 onward of
  // the language copy's row; a missing cell gives an empty text. A
  // percentage takes nothing from the copy.
  void TakeDescriptionsFrom(const std::string& copyRow);

  const std::string& GetName() const { return name_; }
  int32_t GetNotches() const { return notches_; }
  int32_t GetType() const { return type_; }
  float GetMinimum() const { return minimum_; }
  float GetMaximum() const { return maximum_; }

  // One display text per notch, lowest first.
  std::vector<std::string> Descriptions;

 private:
  int32_t notches_ = 0;
  std::string name_;
  int32_t type_ = SLIDER_UNKNOWN;
  float minimum_ = 0.0f;
  float maximum_ = 0.0f;
};
