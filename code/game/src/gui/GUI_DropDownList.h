// The combo box: an edit field showing the current text and, under it, a
// pop-up of rows that a click on the box opens. Choosing a row puts its
// text into the box, closes the pop-up and runs the change callback; a
// click anywhere else closes it without a choice. The pop-up is modal
// while it is open, so no other window reacts to clicks meanwhile. With
// typing on, the box may hold a text that is no row.
#pragma once

#include "GUI_WindowBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUI_DropDownList;
class GUI_TextEditWindow;

// One row of the pop-up.
class GUI_DropDownListEntry : public GUI_WindowBase {
 public:
  GUI_DropDownListEntry(const std::string& text, GUI_DropDownList* owner);
  ~GUI_DropDownListEntry() override;

  bool CheckClick(float x, float y) override;
  void Draw() override;
  void ProcessInput() override;

  std::string Text;
  GUI_DropDownList* POwner;  // not owned
};

// The pop-up: its rows are its children only while it is open.
class GUI_DropDownListContainer : public GUI_WindowBase {
 public:
  static constexpr int32_t kRowHeight = 20;
  static constexpr int32_t kRowIndent = 10;

  explicit GUI_DropDownListContainer(GUI_DropDownList* owner);
  ~GUI_DropDownListContainer() override;

  void Expand();
  void Collapse();
  void ToggleState();
  void ClearContents();
  bool CheckClick(float x, float y) override;
  void Draw() override;
  bool IsDialog() const override { return false; }

  std::vector<std::unique_ptr<GUI_DropDownListEntry>> Rows;
  GUI_DropDownList* POwner;  // not owned
  RECT SavedRect = {0, 0, 0, 0};
  bool BOpen = false;
};

class GUI_DropDownList : public GUI_WindowBase {
 public:
  static constexpr int32_t kTextLimit = 999;
  static constexpr uint32_t kFillColour = 0xffc8c8c8;
  static constexpr uint32_t kLineColour = 0xff808080;
  static constexpr uint32_t kRowColour = 0xffffffff;

  GUI_DropDownList();
  ~GUI_DropDownList() override;

  // A row at the end; the box shows it.
  void AddEntry(const std::string& text);
  void SetText(const std::string& text);
  std::string GetText() const;
  void SetTextEditEnabled(bool enabled);
  void Expand();
  void Collapse();
  void OnSelectionChange();
  void ClearContents();
  // A row for each file name matching the pattern, in the listing's order.
  void PopulateFromDirectory(const std::string& pattern);

  bool CheckClick(float x, float y) override;
  void Draw() override;
  void ProcessInput() override;

  GUI_TextEditWindow* PTextEdit = nullptr;  // one of the children
  // Owned. The window manager may delete it while it is open (a release of
  // every window): it then tells the list, which goes on without one.
  GUI_DropDownListContainer* PContainer = nullptr;
  void (*PCallback)(uint32_t) = nullptr;
};
