// The drop-down list of interface languages at the top of the options
// dialog: "English" and every folder of the translations folder. Picking a
// language other than the current one stores it in the options and
// restarts the program, which comes back at the options screen in the new
// language. Nothing can be typed into it.
//
// The options dialog makes it and owns it as a child. Reads no simulation
// data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GUI_DropDownList.h"
#include "GUI_SingleInstance.h"

class GUI_LanguageList : public GUI_DropDownList, public GUI_SingleInstance<GUI_LanguageList> {
 public:
  // The default language's row, always first; it has no folder.
  static constexpr const char* kEnglish = "English";
  static constexpr const char* kLanguageOption = "OPTIONS_LANGUAGE";

  // Rows filled and the current language shown; typing off.
  GUI_LanguageList();
  ~GUI_LanguageList() override;

  // "English", then each folder of the translations folder in the order
  // listed (a folder named "English" gives a second such row). Shows the
  // current language when it is one of those names, else "English": a
  // stored language with no folder, or one that could leave the folder,
  // shows as English.
  void PopulateFromLanguagesDirectory();
  // The change callback: a language other than the current one is stored
  // and the program restarts into the options screen; the current one
  // does nothing.
  static void LanguageSelected(uint32_t value);

  // Draws as the base list does.
  void Draw() override;

  // The rows' names, in order.
  std::vector<std::string> KnownNames;
};
