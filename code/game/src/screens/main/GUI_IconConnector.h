// Every map icon owns a connector: the holder of the effect lines that
// touch the icon, listed program-wide so the lines can be drawn and rebuilt
// together. Today it is made with its icon, listed, and lit by the icon's
// hover test; the lines themselves come with the effect lines' drawing.
#pragma once

#include <cstdint>
#include <vector>

class GUI_IconBase;
class GUI_IconConnector;

class GUI_IconConnectionManager {
 public:
  GUI_IconConnectionManager() = default;
  virtual ~GUI_IconConnectionManager() = default;
  GUI_IconConnectionManager(const GUI_IconConnectionManager&) = delete;
  GUI_IconConnectionManager& operator=(const GUI_IconConnectionManager&) = delete;

  // A connector's constructor and destructor call these.
  void AddConnector(GUI_IconConnector* connector);
  void RemoveConnector(GUI_IconConnector* connector);

  std::vector<GUI_IconConnector*> AllConnectors;  // not owned
};

// The single list, built on first use.
GUI_IconConnectionManager* GUI_GetIconConnectionManager();

class GUI_IconConnector {
 public:
  // A connector's lines wait for the mouse to rest this many frames.
  static constexpr int32_t kRestFrames = 5;

  // Remembers the icon and joins the list.
  explicit GUI_IconConnector(GUI_IconBase* icon);
  // Leaves the list.
  virtual ~GUI_IconConnector();
  GUI_IconConnector(const GUI_IconConnector&) = delete;
  GUI_IconConnector& operator=(const GUI_IconConnector&) = delete;

  // Lit once the mouse has rested kRestFrames; the icon's hover test asks.
  void Highlight();
  // Every frame, with the icon's own UnHighlight.
  void UnHighlight() { BHighlighted = false; }

  GUI_IconBase* PIcon = nullptr;  // its owner
  bool BHighlighted = false;
};
