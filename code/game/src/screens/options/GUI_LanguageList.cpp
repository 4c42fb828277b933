#include "GUI_LanguageList.h"

#include "GDebugEngine.h"
#include "GFile.h"
#include "GFileList.h"
#include "GLanguageSpecificFilenames.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "PlatformUtils.h"

#include <algorithm>

// The pop-up holds only names: a change of game leaves it to the list,
// which would otherwise go on without one.
GUI_LanguageList::GUI_LanguageList() : GUI_SingleInstance(this) {
  if (PContainer) PContainer->BCloseOnRestart = false;
  PCallback = LanguageSelected;
  SetTextEditEnabled(false);
  PopulateFromLanguagesDirectory();
}

GUI_LanguageList::~GUI_LanguageList() = default;

void GUI_LanguageList::PopulateFromLanguagesDirectory() {
  AddEntry(kEnglish);
  KnownNames.emplace_back(kEnglish);
  const std::string folder = GLanguageSpecificFilenames::GetLanguagesFolder();
  if (folder.empty()) {
    GetDebug()->Debug("ERROR: name not set for translations directory");
  } else {
    const std::string corrected = PlatformUtils::CorrectFileName(folder);
    if (GFile::IsDirectory(corrected)) {
      GFileList folders;
      folders.AddDirectories(corrected + "/*");
      for (const std::string& name : folders.names) {
        AddEntry(name);
        KnownNames.push_back(name);
      }
    }
  }
  // Only a name listed from the folder is shown: one from the options file
  // never picks a row by itself.
  const std::string current = GLanguageSpecificFilenames::GetLanguageId();
  const bool known = !current.empty() &&
                     std::find(KnownNames.begin(), KnownNames.end(), current) != KnownNames.end();
  SetText(known ? current : std::string(kEnglish));
}

// The text drawn or fetched before the restart comes from the new
// language's table once the old one is dropped. The restart itself waits
// for the end of the frame, so the row's click finishes first.
void GUI_LanguageList::LanguageSelected(uint32_t /*value*/) {
  GUI_LanguageList* list = PTheWindow;
  if (!list) return;
  const std::string chosen = list->GetText();
  if (chosen == GLanguageSpecificFilenames::GetLanguageId()) return;
  GLanguageSpecificFilenames::SetLanguageId(chosen);
  GetSettings()->SetOptionText(kLanguageOption, chosen);
  GTranslation::Close();
  GUI_GetHost()->ScheduleRestart(GUI_Host::RESTART_OPTIONS);
}

void GUI_LanguageList::Draw() { GUI_DropDownList::Draw(); }
