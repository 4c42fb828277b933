/*
 * Shows a fixed table of roles and names in a centred dialog, one instance at a time. The
 * constructor copies the table into the dialog's own strings, and Draw works out each row's place
 * from the current rectangles, so a new screen size only needs the dialog centred and its client
 * area refreshed.
 */
#include "GUI_Credits.h"

#include "GUI_Host.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

namespace {

// The rows as they stand in every language: the roles are not translated,
// and the names are names.
struct Row {
  // Empty when the row continues the role above it.
  const char* heading;
  const char* names;
};
const Row kCredits[GUI_Credits::kRows] = {
    {"Designer:", "Oriel Tamsk"},
    {"Programmers:", "Benedek Vorland"},
    {"", "Ysolde Marrant and Quillfeather Studio"},
    {"GUI Artist:", "Piet Hallorand"},
    {"Character/Event Artist:", "Saltmarsh Pictures"},
    {"Icon artwork:", "Copperleaf Iconworks"},
    {"Music:", "Anselm Grevik"},
    {"Linux Version:", "Teodora Lisk"},
    {"", "Hamish Orrelby"},
    {"Proofreading:", "Wenna Harrowgate"},
    {"", "and the Kestrel Lane Reading Circle"},
};

// A row's texts are cut to this many bytes, at a character boundary.
constexpr size_t kRowBytes = 255;

}  // namespace

void GUI_Credits::Create() {
  Replace();
  // The pointer is not kept here: the constructor hands it to GUI_SingleInstance, through which
  // Replace finds it.
  new GUI_Credits();
}

void GUI_Credits::Close() { Replace(); }

GUI_Credits::GUI_Credits() : GUI_Dialog(true), GUI_SingleInstance(this) {
  BCloseOnRestart = false;
  SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
  // Widened before UpdateClientArea runs, as the headings start at the client area's left edge.
  SideMargin += kExtraSideMargin;
  for (int32_t i = 0; i < kRows; ++i) {
    // The table must fill all kRows rows: a missing one would hold null pointers, from which no
    // string can be built.
    const std::string heading = kCredits[i].heading;
    const std::string names = kCredits[i].names;
    Headings[i] = heading.substr(0, Utf8CutBytes(heading, kRowBytes));
    Names[i] = names.substr(0, Utf8CutBytes(names, kRowBytes));
  }
  PlaceCentral();
  UpdateClientArea();
  SetTitle("MAINMENU_CREDITS");
}

GUI_Credits::~GUI_Credits() = default;

void GUI_Credits::Resize() {
  // Moved first, so that the client area is worked out from the new position.
  PlaceCentral();
  UpdateClientArea();
  GUI_Dialog::Resize();
}

POINT GUI_Credits::HeadingAt(int32_t row) const {
  return POINT{ClientRect.left, ClientRect.top + kFirstRowTop + kRowPitch * row};
}

POINT GUI_Credits::NamesAt(int32_t row) const {
  // Names start at the middle of the whole window, 378 pixels from its left edge, whatever the
  // margins are.
  return POINT{(Rect.left + Rect.right) / 2, ClientRect.top + kFirstRowTop + kRowPitch * row};
}

void GUI_Credits::Draw() {
  GUI_Dialog::Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  for (int32_t i = 0; i < kRows; ++i) {
    const POINT heading = HeadingAt(i);
    const POINT names = NamesAt(i);
    if (!Headings[i].empty())
      text->AddQueueString(Headings[i], static_cast<float>(heading.x),
                           static_cast<float>(heading.y), GUI_Host::TextColourBlack, 0.0f,
                           LibTextEngine::ALIGN_LEFT);
    if (!Names[i].empty())
      text->AddQueueString(Names[i], static_cast<float>(names.x), static_cast<float>(names.y),
                           GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  }
  text->ProcessTextQueue(-1);
}
