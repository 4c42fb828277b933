// Game modes for the shell's tests: one for each id, registered as the
// screens register theirs, each writing down every slot the shell calls
// ("3:activate") into one journal, with a hook that may act on a slot.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "GUI_GameModeBase.h"

namespace shelltest {

class RecordingMode : public GUI_GameModeBase {
 public:
  RecordingMode(int32_t id, std::vector<std::string>* journal) : id_(id), journal_(journal) {}

  void Draw() override { Note("draw"); }
  void HandleKey(uint32_t scancode) override {
    Note("key" + std::to_string(scancode));
    GUI_GameModeBase::HandleKey(scancode);
  }
  void HandleCharacter(char c) override {
    Note(std::string("char") + c);
    GUI_GameModeBase::HandleCharacter(c);
  }
  void ProcessInput() override { Note("input"); }
  void CheckClick() override { Note("click"); }
  void CheckRightClick() override { Note("right"); }
  void Activate() override { Note("activate"); }
  void Deactivate() override {
    Note("deactivate");
    GUI_GameModeBase::Deactivate();
  }
  void Resize() override { Note("resize"); }
  void MouseWheelUp() override { Note("wheelup"); }
  void MouseWheelDown() override { Note("wheeldown"); }

  // Runs after the slot was written down.
  std::function<void(const std::string& slot)> OnSlot;

 private:
  void Note(const std::string& slot) {
    journal_->push_back(std::to_string(id_) + ":" + slot);
    if (OnSlot) OnSlot(slot);
  }
  int32_t id_;
  std::vector<std::string>* journal_;
};

inline std::vector<std::string> gJournal;
inline std::vector<std::unique_ptr<RecordingMode>> gModes;

template <int32_t Id>
GUI_GameModeBase* ModeAccessor() {
  return gModes[Id].get();
}

// Every id of the game registered to the modes made last, over whatever the
// screen areas registered.
inline void RegisterRecordingAccessors(APP_Game* game) {
  const APP_Game::ModeAccessor accessors[] = {ModeAccessor<0>, ModeAccessor<1>, ModeAccessor<2>,
                                              ModeAccessor<3>, ModeAccessor<4>, ModeAccessor<5>,
                                              ModeAccessor<6>, ModeAccessor<7>, ModeAccessor<8>,
                                              ModeAccessor<9>, ModeAccessor<10>};
  for (int32_t id = 0; id < SIM_Presenter::kModeCount; ++id) game->RegisterMode(id, accessors[id]);
}

// Eleven fresh modes and an empty journal; every id of the game registered.
inline void RegisterRecordingModes(APP_Game* game) {
  gJournal.clear();
  gModes.clear();
  for (int32_t id = 0; id < SIM_Presenter::kModeCount; ++id)
    gModes.emplace_back(new RecordingMode(id, &gJournal));
  RegisterRecordingAccessors(game);
}

// The journal's entries that contain the text, in order.
inline std::vector<std::string> JournalWith(const std::string& text) {
  std::vector<std::string> found;
  for (const std::string& entry : gJournal)
    if (entry.find(text) != std::string::npos) found.push_back(entry);
  return found;
}

}  // namespace shelltest
