// The language list without a window, over translations folders of the
// tests' own: its rows ("English", then the folders as the disk lists
// them), the language it shows (an unknown or unsafe stored name shows as
// English), a pick of the current row changing nothing, a pick of another
// storing it and asking for the restart into the options screen, and no
// typing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "APP_Input.h"
#include "GLanguageSpecificFilenames.h"
#include "GSettings.h"
#include "GUI_Host.h"
#include "GUI_LanguageList.h"
#include "GUI_TextEditWindow.h"
#include "GUI_WindowManager.h"
#include "TestSupport.h"

namespace {

using L = GUI_LanguageList;

// The options as the dialog's store keeps them in memory, written down.
class OptionsRecord : public GSettings {
 public:
  void SetOptionText(const std::string& key, const std::string& text) override {
    texts[key] = text;
  }
  bool SaveOptions() override {
    ++saves;
    return true;
  }
  std::map<std::string, std::string> texts;
  int saves = 0;
};

// The restarts the list asks the shell for.
class RestartHost : public GUI_Host {
 public:
  void ScheduleRestart(RESTARTMODE mode) override { restarts.push_back(mode); }
  std::vector<int32_t> restarts;
};

// The folders a translations folder holds, in the order the disk lists
// them, the hidden ones left out.
std::vector<std::string> ListedFolders(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory() && name[0] != '.') names.push_back(name);
  }
  return names;
}

class LanguageListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GUI_GetWindowManager();
    for (const char* folder : {"French", "German", ".hidden"})
      std::filesystem::create_directories(translations() + "/" + folder);
    ASSERT_TRUE(testsupport::WriteFile(translations() + "/notes.txt", "not a language\n"));
    GLanguageSpecificFilenames::SetLanguagesFolder(translations());
    GLanguageSpecificFilenames::SetDefaultLanguageId(L::kEnglish);
    GLanguageSpecificFilenames::SetLanguageId(L::kEnglish);
    SetSettings(&options_);
    GUI_SetHost(&host_);
  }
  void TearDown() override {
    list_.reset();
    GUI_SetHost(nullptr);
    SetSettings(nullptr);
    GLanguageSpecificFilenames::SetLanguagesFolder("translations");
    GLanguageSpecificFilenames::SetDefaultLanguageId("");
    GLanguageSpecificFilenames::SetLanguageId("");
    GUI_GetWindowManager()->Release();
  }

  std::string translations() const { return folder_ / "translations"; }

  L* Make() {
    list_ = std::make_unique<L>();
    list_->SetPosition(20.0f, 40.0f, 230.0f, 67.0f);
    return list_.get();
  }
  // The player opens the pop-up and clicks the row of that name.
  void Pick(const std::string& name) {
    list_->Expand();
    for (const auto& row : list_->PContainer->Rows) {
      if (row->Text != name) continue;
      APP_Input* input = GetInput();
      input->MouseX = static_cast<float>(row->Rect.left + row->Rect.right) / 2.0f;
      input->MouseY = static_cast<float>(row->Rect.top + row->Rect.bottom) / 2.0f;
      input->MouseTaken = false;
      ASSERT_TRUE(row->CheckClick(input->MouseX, input->MouseY)) << name;
      return;
    }
    ADD_FAILURE() << "no row " << name;
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const auto& row : list_->PContainer->Rows) rows.push_back(row->Text);
    return rows;
  }

  testsupport::TempDir folder_;
  OptionsRecord options_;
  RestartHost host_;
  std::unique_ptr<L> list_;
};

}  // namespace

TEST_F(LanguageListTest, RowsAreEnglishThenEachFolderInTheOrderListed) {
  std::vector<std::string> expected{"English"};
  for (const std::string& name : ListedFolders(translations())) expected.push_back(name);
  ASSERT_EQ(expected.size(), 3u);
  Make();
  EXPECT_EQ(Rows(), expected);
  EXPECT_EQ(L::PTheWindow, list_.get());
  list_.reset();
  EXPECT_EQ(L::PTheWindow, nullptr);
}

TEST_F(LanguageListTest, WithoutATranslationsFolderOnlyEnglishIsOffered) {
  // clang-format off
  const struct { const char* what; std::string folder; } kCases[] = {
    {"a folder that is not there", folder_ / "missing"},
    {"a file in the folder's place", translations() + "/notes.txt"},
    {"no folder name at all",      ""},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GLanguageSpecificFilenames::SetLanguagesFolder(c.folder);
    Make();
    EXPECT_EQ(Rows(), std::vector<std::string>{"English"});
    EXPECT_EQ(list_->GetText(), "English");
  }
}

// A name from the options file is shown only when a folder of that exact
// name is listed; anything else, a name that would leave the folder too,
// shows as English.
TEST_F(LanguageListTest, TheCurrentLanguageIsShownOnlyWhenItHasAFolder) {
  std::filesystem::create_directories(folder_ / "x");
  // clang-format off
  const struct { const char* what; const char* stored; const char* shown; } kCases[] = {
    {"a listed folder",              "German",   "German"},
    {"the default",                  "English",  "English"},
    {"no folder of that name",       "Klingon",  "English"},
    {"another letter case",          "german",   "English"},
    {"a name leaving the folder",    "../x",     "English"},
    {"a path inside it",             "German/x", "English"},
    {"nothing stored",               "",         "English"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GLanguageSpecificFilenames::SetLanguageId(c.stored);
    Make();
    EXPECT_EQ(list_->GetText(), c.shown);
  }
}

TEST_F(LanguageListTest, PickingAnotherLanguageStoresItAndRestartsIntoTheOptions) {
  // clang-format off
  const struct { const char* what; const char* current; const char* picked; bool restarts; bool isDefault; } kCases[] = {
    //                                    current    picked     restarts  default after
    {"the row already shown, English",   "English", "English", false,    true},
    {"the row already shown, German",    "German",  "German",  false,    false},
    {"German while English is shown",    "English", "German",  true,     false},
    {"back to English",                  "French",  "English", true,     true},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GLanguageSpecificFilenames::SetLanguageId(c.current);
    options_.texts.clear();
    host_.restarts.clear();
    Make();
    Pick(c.picked);
    EXPECT_EQ(list_->GetText(), c.picked);
    EXPECT_EQ(GLanguageSpecificFilenames::GetLanguageId(), c.restarts ? c.picked : c.current);
    EXPECT_EQ(GLanguageSpecificFilenames::IsLanguageDefault(), c.isDefault);
    if (c.restarts) {
      EXPECT_EQ(options_.texts,
                (std::map<std::string, std::string>{{"OPTIONS_LANGUAGE", c.picked}}));
      EXPECT_EQ(host_.restarts, std::vector<int32_t>{GUI_Host::RESTART_OPTIONS});
    } else {
      EXPECT_TRUE(options_.texts.empty());
      EXPECT_TRUE(host_.restarts.empty());
    }
  }
}

// A click on the box opens the pop-up but never gives its field the
// keyboard, so nothing typed reaches it, and keys handed to the list (the
// options dialog hands it every key) change nothing either.
TEST_F(LanguageListTest, TypingChangesNothing) {
  GLanguageSpecificFilenames::SetLanguageId("French");
  Make();
  EXPECT_FALSE(list_->PTextEdit->BEditable);
  APP_Input* input = GetInput();
  input->MouseX = 100.0f;
  input->MouseY = 50.0f;
  input->MouseTaken = false;
  ASSERT_TRUE(list_->CheckClick(input->MouseX, input->MouseY));
  EXPECT_TRUE(list_->PContainer->BOpen);
  EXPECT_FALSE(list_->PTextEdit->BEditing);
  EXPECT_NE(GUI_GetHost()->GetKeyboardHandler(), list_->PTextEdit);
  GUI_Host* host = GUI_GetHost();
  for (char c : std::string("Deutsch")) {
    host->HandleCharacter(c);
    list_->HandleCharacter(c);
  }
  for (uint32_t scancode : {42u /* backspace */, 76u /* delete */, 40u /* return */}) {
    host->HandleKey(scancode);
    list_->HandleKey(scancode);
  }
  EXPECT_EQ(list_->GetText(), "French");
  EXPECT_TRUE(options_.texts.empty());
  EXPECT_TRUE(host_.restarts.empty());
}
