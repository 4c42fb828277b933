#include "GUI_Tutorial.h"

#include "CSV.h"
#include "CSpreadsheet.h"
#include "GLanguageSpecificFilenames.h"
#include "GSettings.h"
#include "GUI_BaseElement.h"
#include "GUI_ButtonList.h"
#include "GUI_Cursor.h"
#include "GUI_TutorialHighlighter.h"
#include "GUI_TutorialWindow.h"
#include "IniLoader.h"
#include "SIM_Script.h"
#include "app_assert.h"

#include <algorithm>

namespace {

// The cells of a row, the row marker first.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  CSV csv;
  csv.Initialise(row.c_str(), ',');
  while (!csv.Finished()) cells.push_back(csv.GetNextString());
  return cells;
}

std::string Cell(const std::vector<std::string>& cells, int32_t column) {
  return column < static_cast<int32_t>(cells.size()) ? cells[column] : std::string();
}

// Whole numbers as the C library reads them: text that is no number is 0.
int32_t Number(const std::vector<std::string>& cells, int32_t column) {
  CSV csv;
  const std::string cell = Cell(cells, column);
  csv.Initialise(cell.c_str(), ',');
  return csv.GetNextInt();
}

std::unique_ptr<GUI_TutorialEvent> EventFromRow(const std::vector<std::string>& cells) {
  auto event = std::make_unique<GUI_TutorialEvent>();
  event->ID = Number(cells, GUI_Tutorial::COLUMN_ID);
  event->Name = Cell(cells, GUI_Tutorial::COLUMN_NAME);
  event->Title = Cell(cells, GUI_Tutorial::COLUMN_TITLE);
  event->BModal = Number(cells, GUI_Tutorial::COLUMN_MODAL) != 0;
  event->X = static_cast<float>(Number(cells, GUI_Tutorial::COLUMN_X));
  event->Y = static_cast<float>(Number(cells, GUI_Tutorial::COLUMN_Y));
  event->Width = Number(cells, GUI_Tutorial::COLUMN_WIDTH);
  event->BNextEnabled = Number(cells, GUI_Tutorial::COLUMN_NEXT) != 0;
  event->FinishScript = Cell(cells, GUI_Tutorial::COLUMN_FINISH);
  event->StartScript = Cell(cells, GUI_Tutorial::COLUMN_START);
  event->Text = Cell(cells, GUI_Tutorial::COLUMN_BODY);
  return event;
}

}  // namespace

void GUI_TutorialEvent::Trigger() {
  new GUI_TutorialWindow(this);
  if (!StartScript.empty()) SIM_GetScript()->RunScript(StartScript);
  GUI_GetTutorial()->SeeEvent(this);
}

void GUI_TutorialEvent::Finish() const {
  if (!FinishScript.empty()) SIM_GetScript()->RunScript(FinishScript);
}

GUI_Tutorial::GUI_Tutorial() = default;

GUI_Tutorial::~GUI_Tutorial() = default;

void GUI_Tutorial::Initialise() {
  Clear();
  const std::unique_ptr<CSpreadsheet> sheet = CSpreadsheet::Create(kStepsFile);
  std::unique_ptr<CSpreadsheet> copy;
  if (!GLanguageSpecificFilenames::IsLanguageDefault()) {
    const std::string translated =
        GLanguageSpecificFilenames::GetLanguageSpecificFilename(kStepsFile);
    if (translated != kStepsFile) copy = CSpreadsheet::Create(translated.c_str());
  }
  // The language's copy gives titles and bodies by position alone; every
  // other column is the base file's.
  for (size_t i = 0; i < sheet->Rows.size(); ++i) {
    GContentScope where(sheet->Path, sheet->Lines[i]);
    std::unique_ptr<GUI_TutorialEvent> event = EventFromRow(Cells(sheet->Rows[i]));
    if (copy && i < copy->Rows.size()) {
      const std::vector<std::string> cells = Cells(copy->Rows[i]);
      event->Title = Cell(cells, COLUMN_TITLE);
      event->Text = Cell(cells, COLUMN_BODY);
    }
    Events.push_back(std::move(event));
  }

  const std::string path = SeenPath();
  if (path.empty()) return;
  IniLoader seen;
  seen.LoadSection(kSeenSection, path.c_str());
  // A name no step has is dropped, and the next write leaves it out.
  for (const std::unique_ptr<IniLoader::KeyValue>& entry : seen.GetEntries())
    if (GUI_TutorialEvent* event = FindByName(entry->key)) SeenList.push_back(event);
}

void GUI_Tutorial::Clear() {
  SeenList.clear();
  Events.clear();
}

void GUI_Tutorial::StartTutorial(const std::string& name) {
  GUI_TutorialEvent* event = FindByName(name);
  if (!event || IsSeen(event)) return;
  // One note at a time: a chain started while a note stands ends the older
  // chain (its spotlight off, its gate open, its later steps unseen), so no
  // note is left on screen whose Next and Quit reach nothing, and the new
  // chain begins with the gate open.
  if (GUI_TutorialWindow::PTheWindow) EndChain();
  BActive = true;
  event->Trigger();
  CurrentID = event->ID;
}

void GUI_Tutorial::Notify(const std::string& name) {
  if (PendingNotificationName.empty() || PendingNotificationName != name) return;
  PendingNotificationName.clear();
  ShowNextStep();
}

// The awaited name stays: the next step that awaits a click reports it.
void GUI_Tutorial::NextEvent() { ShowNextStep(); }

void GUI_Tutorial::ShowNextStep() {
  GUI_TutorialWindow::Close();
  if (!BActive) return;
  ++CurrentID;
  if (GUI_TutorialEvent* next = FindByID(CurrentID)) {
    next->Trigger();
    return;
  }
  CurrentID = -1;
  BActive = false;
  // A chain that restricted the buttons and ran out never leaves the game
  // deaf to clicks.
  GUI_GetFeatureManager()->ClearAllowedButtons();
}

void GUI_Tutorial::OpenGate() {
  GUI_GetTutorialHighlighter()->Clear();
  GUI_FeatureManager* gate = GUI_GetFeatureManager();
  gate->EnableAll();
  gate->ClearAllowedButtons();
}

// The player asked for no more notes: every step counts as seen, so no
// window starts a chain again until the options show the tutorials again.
void GUI_Tutorial::CancelTutorial() {
  EndChain();
  for (const std::unique_ptr<GUI_TutorialEvent>& event : Events) {
    // A name is started and recorded by its first row alone.
    GUI_TutorialEvent* first = FindByName(event->Name);
    if (!IsSeen(first)) SeenList.push_back(first);
  }
  WriteSeen();
}

void GUI_Tutorial::EndChain() {
  GUI_TutorialWindow::Close();
  QuitTutorial();
}

void GUI_Tutorial::QuitTutorial() {
  OpenGate();
  PendingNotificationName.clear();
  BActive = false;
}

void GUI_Tutorial::AwaitName(const std::string& name) {
  // Reported once per name: a step that keeps awaiting over an older name
  // fills no log and raises no box each time it is shown.
  const bool free = PendingNotificationName.empty();
  if (!free && reportedPending_.insert(name).second)
    TalmericAssert(false, __FILE__, __LINE__, "PendingNotificationName.empty()");
  PendingNotificationName = name;
}

void GUI_Tutorial::WaitForAction(const std::string& name) { AwaitName(name); }

void GUI_Tutorial::WaitForButton(const std::string& name) {
  AwaitName(name);
  if (GUI_BaseElement* element = GUI_BaseElement::GetByName(name.c_str())) {
    if (auto* button = dynamic_cast<GUI_ButtonBase*>(element)) button->BEnabled = true;
  }
}

void GUI_Tutorial::SeeEvent(GUI_TutorialEvent* event) {
  SeenList.push_back(event);
  WriteSeen();
}

void GUI_Tutorial::WriteSeen() const {
  const std::string path = SeenPath();
  if (path.empty()) return;
  IniLoader seen;
  seen.SetSectionName(kSeenSection);
  for (const GUI_TutorialEvent* step : SeenList) seen.AddEntry(step->Name.c_str());
  // A failed write is the atomic writer's to report; the list in memory
  // holds the step all the same.
  seen.SaveAsFile(path);
}

GUI_TutorialEvent* GUI_Tutorial::FindByName(const std::string& name) const {
  for (const std::unique_ptr<GUI_TutorialEvent>& event : Events)
    if (event->Name == name) return event.get();
  return nullptr;
}

GUI_TutorialEvent* GUI_Tutorial::FindByID(int32_t id) const {
  for (const std::unique_ptr<GUI_TutorialEvent>& event : Events)
    if (event->ID == id) return event.get();
  return nullptr;
}

bool GUI_Tutorial::IsSeen(const GUI_TutorialEvent* event) const {
  return std::find(SeenList.begin(), SeenList.end(), event) != SeenList.end();
}

std::string GUI_Tutorial::SeenPath() {
  const std::string user = GetSettings()->UserFolder();
  if (user.empty()) return std::string();
  return user + "/" + kSeenFile;
}

GUI_Tutorial* GUI_GetTutorial() {
  static GUI_Tutorial tutorial;
  return &tutorial;
}
