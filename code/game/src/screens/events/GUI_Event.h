// The dialog that tells the player about an event: its title, picture and
// text beside each other, its sound while it is open, and below the text a
// row for each lasting effect the event's script creates (its grudges on
// other items). A row's click closes the dialog and opens the details of
// the item the effect lands on. It is opened from the quarterly report's
// event item and exists at most once.
//
// The dialog keeps its event and the rows their targets as plain pointers:
// the game's objects are let go only after the windows over the game.
#pragma once

#include "BaseSprite.h"
#include "GUI_Dialog.h"
#include "GUI_SingleInstance.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GUI_EventEffect;
class SIM_Event;

class GUI_Event : public GUI_Dialog, public GUI_SingleInstance<GUI_Event> {
 public:
  static constexpr int32_t kWidth = 700;
  static constexpr int32_t kPictureSide = 200;
  // The picture's inset from the client area's corner, and the gap between
  // it and the text and rows on its right.
  static constexpr int32_t kPictureInset = 10;
  static constexpr int32_t kPictureGap = 10;
  // Room below the picture, and between the text and the rows.
  static constexpr int32_t kPictureRoom = 55;
  static constexpr int32_t kTextRoom = 30;
  static constexpr int32_t kRowHeight = 24;
  // The text starts this far down the client area, the rows this far below
  // its end.
  static constexpr int32_t kTextTop = 20;
  static constexpr int32_t kRowsGap = 35;
  // The text is cut to this many bytes, less one, at a character boundary.
  static constexpr size_t kTextBufferBytes = 2048;
  static constexpr const char* kCreditRatingToken = "<CREDITRATING>";
  static constexpr const char* kGrudgeCommand = "CreateGrudge";
  static constexpr float kSoundGain = 1.0f;

  // One lasting effect of the event's script: the item's name and the size.
  struct Effect {
    std::string target;
    float value = 0.0f;
  };

  // Replaces an open event dialog with one for this event; no screen
  // transition starts. A null event opens nothing.
  static void Create(SIM_Event* event);
  // Forgets the open dialog and hands it to the window manager.
  static void Close();

  // The grudges the script creates on other items than the event itself, in
  // the script's order. A value that is no number (read in the C locale)
  // gives no effect.
  static std::vector<Effect> EffectsOf(const std::string& script, const std::string& ownName);
  // The description with the credit rating's name in place of its token,
  // cut to the text buffer.
  static std::string TextFor(const std::string& description, const std::string& rating);
  // The dialog's height for a text wrapped to textHeight pixels and that many
  // rows, within those margins.
  static int32_t HeightFor(float topMargin, float bottomMargin, float textHeight, size_t rows);
  // The width the text wraps to within that side margin.
  static float TextWidthFor(float sideMargin);

  explicit GUI_Event(SIM_Event* event);
  ~GUI_Event() override;

  // Builds the rows; a row whose item names no neuron is left out, reported
  // once per name ("PTarget").
  void Populate();
  void Draw() override;
  void Resize() override;

  std::vector<GUI_EventEffect*> Effects;  // each also a child window
  SIM_Event* PEvent = nullptr;            // not owned
  CTexturedSprite Picture;
  std::string Text;
  int32_t SoundHandle = -1;
  float FirstRowY = 0.0f;
  float TextHeight = 0.0f;
};
