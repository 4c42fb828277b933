// Choosing a file or a folder among the names that match a wildcard path:
// the picker is a scrolling list of one row per name, the open-file dialog
// a modal dialog around a picker that hands the chosen name to a callback
// when the player presses its open button. The dialog exists at most once
// (GUI_SingleInstance) and holds only file names, so it stays open when a
// new game, a turn or a load replaces the game's objects.
#pragma once

#include "GFileList.h"
#include "GUI_Dialog.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUI_ButtonText;
class GUI_FilePicker;
class GUI_ScrollingWindow;
class GUI_TextEditWindow;

class GUI_OpenFileDialog : public GUI_Dialog, public GUI_SingleInstance<GUI_OpenFileDialog> {
 public:
  // What a picker lists.
  enum STYLE : int32_t { STYLE_FILES = 0, STYLE_FOLDERS = 1 };
  using Callback = void (*)(std::string);

  static constexpr int32_t kWidth = 600;
  static constexpr int32_t kHeight = 504;
  static constexpr int32_t kTooltipDelay = 60;
  static constexpr uint32_t kNameBoxColour = 0xff202020;
  static constexpr uint32_t kNameColour = 0xffffffff;

  // Replaces the open dialog, if any.
  static void Create(const char* pattern, const char* title, Callback callback, STYLE style);
  static void Create(const std::vector<std::string>& patterns, const char* title, Callback callback,
                     STYLE style);
  // The open button's callback: the callback with the chosen full path,
  // then this dialog closes, unless the callback closed it already (and
  // maybe opened another).
  static void Open(uintptr_t value);

  explicit GUI_OpenFileDialog(GUI_FilePicker* picker);

  void Init(const char* title, Callback callback);
  void Draw() override;
  void Resize() override;

  GUI_FilePicker* PPicker;  // one of the children
  RECT NameBox = {0, 0, 0, 0};
  std::string Label;
  GUI_ButtonText* POpenButton = nullptr;  // one of the buttons
  Callback PCallback = nullptr;
};

// One name of the list; a click makes it the picker's current entry.
class GUI_FilePickerItem : public GUI_WindowBase {
 public:
  static constexpr uint32_t kHighlightColour = 0x10000000;

  GUI_FilePickerItem(const std::string& fullName, GUI_FilePicker* picker);
  ~GUI_FilePickerItem() override;

  void Highlight(bool on) { BHighlighted = on; }
  bool CheckClick(float x, float y) override;
  void Draw() override;
  void ProcessInput() override;

  bool BHighlighted = false;
  std::string FullName;
  // The part after the last "/" (all of it without one).
  std::string DisplayName;
  GUI_FilePicker* PPicker;  // not owned
};

class GUI_FilePicker : public GUI_WindowBase {
 public:
  static constexpr float ItemHeight = 22.0f;
  static constexpr float Padding = 2.0f;
  static constexpr uint32_t kFillColour = 0x10000000;

  GUI_FilePicker(const char* pattern, GUI_OpenFileDialog::STYLE style);
  GUI_FilePicker(const std::vector<std::string>& patterns, GUI_OpenFileDialog::STYLE style);
  ~GUI_FilePicker() override;

  // The names again, in the order the scans return them.
  void BuildFileList();
  // The rows for the visible names; the first becomes current.
  void Populate();
  void Initialise();
  void Refresh();
  // Lists again, then tells the deletion callback; deletes nothing itself.
  void NotifyDeletion(const std::string& name);
  void SetOnDelete(void (*callback)(std::string)) { POnDelete = callback; }
  void SetTextEditTarget(GUI_TextEditWindow* target) { PTarget = target; }
  // Every row loses its highlight.
  void SetCurrentFilename(const std::string& name);
  void SetCurrentDisplayedName(const std::string& name);

  void Resize() override;
  void Draw() override;
  // A step of the bar wherever the pointer is.
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  void (*POnDelete)(std::string) = nullptr;
  std::string CurrentFilename;
  std::string CurrentDisplayedName;
  GFileList Files;
  std::vector<std::unique_ptr<GUI_FilePickerItem>> Rows;  // also children
  GUI_ScrollingWindow* PScrollBar = nullptr;              // one of the children
  int32_t VisibleRows = 0;
  GUI_TextEditWindow* PTarget = nullptr;  // not owned
  std::string Pattern;
  std::vector<std::string> Patterns;
  bool BUsePatterns = false;
  GUI_OpenFileDialog::STYLE Style;

 private:
  void MakeScrollBar();
};
