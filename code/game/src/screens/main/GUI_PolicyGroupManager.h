// The map's ring of sectors, one per policy group in the groups' order,
// around the voter-group cluster. It is a window only in name: it is never
// on the window manager's stacks and takes no input; the main screen draws
// and resizes it itself. The game flow opens it after the cluster and
// closes it, icons first, before the game's objects go.
#pragma once

#include "GUI_SingleInstance.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <memory>
#include <vector>

class GUI_PolicyGroup;
class SIM_PolicyGroup;

class GUI_PolicyGroupManager : public GUI_WindowBase,
                               public GUI_SingleInstance<GUI_PolicyGroupManager> {
 public:
  // Layout passes of a full refresh.
  static constexpr int32_t kRefreshPasses = 10;

  // Closes an open ring and makes a new one.
  static void Open();
  // The open ring's icons are deleted at once, the ring itself through the
  // window manager.
  static void Close();

  // One sector for each policy group, each beside its neighbours in a ring.
  GUI_PolicyGroupManager();
  ~GUI_PolicyGroupManager() override;

  void Draw() override;
  // The engine's screen.
  void Resize() override;
  // Every sector for that screen.
  void ResizeTo(int32_t width, int32_t height);
  // Lays every sector out again.
  void JiggleAll();
  // Deletes every sector's icons; the lines left are built again.
  void ClearAllIcons();
  // The sector showing the group; null, reported, when none does.
  GUI_PolicyGroup* GetGroup(const SIM_PolicyGroup* group) const;
  // The first sector, in order, whose wedge holds the mouse's angle.
  GUI_PolicyGroup* GetGroupUnderMouse() const;
  // The first sector, in order, whose wedge holds the angle.
  GUI_PolicyGroup* GetGroupAtAngle(float angle) const;
  // New icons everywhere, laid out ten times.
  void Refresh();
  // Every icon of every sector.
  int32_t CountIcons() const;

  std::vector<std::unique_ptr<GUI_PolicyGroup>> PolicyGroups;

 private:
  int32_t screenWidth_ = 0;
  int32_t screenHeight_ = 0;
};
