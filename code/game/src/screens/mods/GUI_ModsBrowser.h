// The mods dialog's browser: the list of every installed mod, enabled or
// not, in the shell's load order, one framed entry each, scrolled by a bar;
// beside it the chosen mod's details; below, the buttons for the maker's
// mods page and the install folder. A child of the mods dialog; at most one
// exists (PTheWindow).
//
// Only the entries from the scroll position on are children, and they take
// clicks only inside the list's rectangle. A rebuild hands the old entries
// to the window manager, so an entry may go inside any callback.
#pragma once

#include "GUI_SingleInstance.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUI_ButtonText;
class GUI_Mod;
class GUI_ModDetails;
class GUI_ScrollingWindow;

class GUI_ModsBrowser : public GUI_WindowBase, public GUI_SingleInstance<GUI_ModsBrowser> {
 public:
  // An entry's step down the list and its own height.
  static constexpr int32_t kEntryStep = 89;
  static constexpr int32_t kEntryHeight = 79;
  // The list's shade: black at alpha 16.
  static constexpr uint32_t kListShade = 0x10000000;

  // Where the parts lie inside a browser of that rectangle.
  struct Layout {
    RECT list = {0, 0, 0, 0};
    RECT clip = {0, 0, 0, 0};
    RECT scrollBar = {0, 0, 0, 0};
    RECT details = {0, 0, 0, 0};
    RECT website = {0, 0, 0, 0};
    RECT folder = {0, 0, 0, 0};
  };
  static Layout LayoutFor(const RECT& browser);

  // The places of the entries shown from the scroll position on (those
  // that start above the list's bottom), and how many stand whole in it.
  struct EntryPlaces {
    std::vector<RECT> places;
    int32_t fullyVisible = 0;
  };
  static EntryPlaces PlaceEntries(const RECT& list, int32_t shown);

  GUI_ModsBrowser();
  ~GUI_ModsBrowser() override;

  // The scroll bar, the details panel and the two buttons, then the list.
  void Initialise();
  // The details emptied, one entry per mod the shell lists, the first mod
  // shown (the panel hidden when there is none).
  void Populate();
  // Every entry goes (late), then the list is filled again.
  void Refresh();
  // Every entry reads its mod's state again.
  void RefreshStatus();
  // The entries from the scroll position on become children in their
  // places; the bar learns how many fit.
  void ArrangeIcons();
  void ShowDetails(const std::string& configPath);

  void Draw() override;
  void Resize() override;
  // A step of the list, only while the pointer is over it.
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  // The maker's mods page (a setting; a build that names none opens
  // nothing) and the install folder, in the desktop's opener.
  static void VisitWebsite(uintptr_t value);
  static void OpenGameFolder(uintptr_t value);

  Layout Places;
  GUI_ScrollingWindow* PScrollBar = nullptr;  // owned as a child
  GUI_ModDetails* PDetails = nullptr;         // owned as a child
  // Every entry in the list's order; each is a child only while shown.
  std::vector<std::unique_ptr<GUI_Mod>> Entries;
  GUI_ButtonText* PWebsiteButton = nullptr;  // owned by the button list
  GUI_ButtonText* PFolderButton = nullptr;   // owned by the button list

 private:
  void DetachEntries();
};
