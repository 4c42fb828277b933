// A scrolling list of the effects that enter a neuron (what moves it) or
// leave it (what it moves), one GUI_EffectStrip a row, under a title. The
// statistic, situation and voter-group windows and the policy window's
// money history show one.
//
// The list owns every strip it built, on screen or scrolled away; the ones
// on screen are also its children for as long as they show.
#pragma once

#include "GUI_WindowBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUI_EffectStrip;
class GUI_ScrollingWindow;
class SIM_Neuron;

class GUI_EffectsList : public GUI_WindowBase {
 public:
  enum EFFECT_TYPE : int32_t { INPUTS = 0, OUTPUTS = 1 };

  // Where the rows stand inside the list.
  static constexpr int32_t kRowsTop = 30;
  static constexpr int32_t kRowHeight = 32;
  static constexpr int32_t kRowLeft = 10;
  static constexpr int32_t kRowRightRoom = 40;

  // Effects towards hidden neurons and effects of nothing, now and later,
  // are listed too. Nothing in the game sets it.
  static bool BShowHidden;

  explicit GUI_EffectsList(SIM_Neuron* neuron);
  ~GUI_EffectsList() override;

  // The scroll bar, the type and the rows, then the title.
  void Initialise(const std::string& title, EFFECT_TYPE type);
  void SetNeuron(SIM_Neuron* neuron);
  void SetInvert(bool invert) { BInvert = invert; }
  void SetTitle(const std::string& title) { Title = title; }
  void Populate();
  void RefreshList();

  void Draw() override;
  void Resize() override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  const std::vector<std::unique_ptr<GUI_EffectStrip>>& Strips() const { return strips_; }
  const std::vector<GUI_EffectStrip*>& Shown() const { return shown_; }

  SIM_Neuron* PNeuron = nullptr;  // not owned; may be null
  EFFECT_TYPE Type = INPUTS;
  bool BInvert = false;
  std::string Title;
  GUI_ScrollingWindow* PScrollBar = nullptr;  // one of the children

 private:
  // The strip leaves the children without being deleted.
  void DetachShown();

  std::vector<std::unique_ptr<GUI_EffectStrip>> strips_;
  std::vector<GUI_EffectStrip*> shown_;           // into strips_
  const GUI_EffectStrip* lastHovered_ = nullptr;  // compared, never followed
};
