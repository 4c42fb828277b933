// What became of a stunt: worked or backfired, with the crowd's applause or
// boos, the perception's picture and a bar sliding from the perception's
// value before the stunt to its value now. The campaign's presenter opens
// it as the stunt is played (inside the launch button's click); at most one
// exists.
//
// The dialog keeps its stunt as a plain pointer (the stunts live for the
// program) and its bar the perception; it is closed before the game's
// objects go.
#pragma once

#include "BaseSprite.h"
#include "GUI_Dialog.h"
#include "GUI_SingleInstance.h"

#include <cstdint>
#include <string>

class GUI_PerceptionValue;
class GUI_TextContainer;
class SIM_SpinEvent;

class GUI_SpinResultsDialog : public GUI_Dialog, public GUI_SingleInstance<GUI_SpinResultsDialog> {
 public:
  static constexpr int32_t kWidth = 800;
  static constexpr int32_t kHeight = 300;
  static constexpr int32_t kPictureSide = 200;
  static constexpr const char* kWorkedSound = "vq_crowd_applause.ogg";
  static constexpr const char* kFailedSound = "vq_boo.ogg";
  static constexpr float kSoundVolume = 1.0f;

  // A dialog for the stunt's outcome in place of the open one; its bar
  // slides from oldValue to the perception's value now. Nothing for a null
  // stunt or one aimed at no perception.
  static void Create(SIM_SpinEvent* event, bool worked, float oldValue);
  // The open dialog, if any, goes.
  static void Close(uintptr_t value = 0);

  GUI_SpinResultsDialog(SIM_SpinEvent* event, bool worked, float oldValue);
  ~GUI_SpinResultsDialog() override;

  void Draw() override;
  void Resize() override;

  std::string Description;
  std::string PerceptionLabel;
  CTexturedSprite Picture;
  SIM_SpinEvent* PEvent = nullptr;  // not owned
  bool BWorked = false;
  RECT DescriptionRect = {0, 0, 0, 0};
  GUI_PerceptionValue* PValue = nullptr;      // a child
  GUI_TextContainer* PDescription = nullptr;  // a child
  // What the dialog played as it opened (-1: nothing).
  int32_t SoundHandle = -1;
};
