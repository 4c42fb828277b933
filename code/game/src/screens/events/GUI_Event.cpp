/*
 * Shows one event as a dialog and turns the event's script into rows of lasting effects.
 * Construction fills in the text and the rows first, because Resize derives the dialog's height
 * from the wrapped text and the row count. Resize then fixes the picture, the first row's position
 * and each row's rectangle, and Draw relies on those places without measuring again. The text
 * engine's current font and the script parser are shared with other code, so the font is set
 * before each use and the parser's variables are cleared after each scan.
 */
#include "GUI_Event.h"

#include "CSV.h"
#include "GUI_EventEffect.h"
#include "GUI_Host.h"
#include "GUI_Sounds.h"
#include "SIM_Event.h"
#include "SIM_FinanceManager.h"
#include "SIM_Script.h"
#include "SIM_Simulation.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The body text's font.
constexpr GUI_Host::FONTS kTextFont = GUI_Host::FONT_MEDIUM12;
constexpr uint32_t kPictureColour = 0xffffffffu;

// Content names a missing item once, not each time the dialog opens.
void ReportMissingTarget(const std::string& name) {
  // The set lasts as long as the process, so a name reported by one dialog stays quiet in later
  // ones.
  static std::set<std::string> reported;
  if (!reported.insert(name).second) return;
  TalmericAssert(false, __FILE__, __LINE__, "PTarget: %s", name.c_str());
}

}  // namespace

// Replace runs before the null test, so a null event still closes a dialog that is open. The new
// window needs no pointer here: it registers itself through GUI_SingleInstance.
void GUI_Event::Create(SIM_Event* event) {
  Replace();
  if (event) new GUI_Event(event);
}

void GUI_Event::Close() { Replace(); }

std::vector<GUI_Event::Effect> GUI_Event::EffectsOf(const std::string& script,
                                                    const std::string& ownName) {
  // Each instruction between semicolons is parsed in turn and only kGrudgeCommand is kept, with
  // argument 3 as the target's name and argument 4 as the size.
  std::vector<Effect> effects;
  SIM_Script* parser = SIM_GetScript();
  CSV instructions;
  instructions.KeepQuotes = true;
  instructions.Initialise(script.c_str(), ';');
  while (!instructions.Finished()) {
    parser->ParseInstruction(instructions.GetNextString());
    if (parser->GetCommand() != kGrudgeCommand) continue;
    const std::string target = parser->GetArgument(3);
    if (target == ownName) continue;
    bool number = false;
    const double value = StringToDoubleC(parser->GetArgument(4).c_str(), &number);
    if (!number) continue;
    effects.push_back({target, static_cast<float>(value)});
  }
  // The parser is the shared one, so variables left by this scan must not reach the next user.
  parser->ClearVariables();
  return effects;
}

// The search resumes after the inserted rating, so a rating that held the token itself could not
// loop. With "AAA" put in at byte 6, it goes on from byte 9.
std::string GUI_Event::TextFor(const std::string& description, const std::string& rating) {
  std::string text = description;
  for (size_t at = text.find(kCreditRatingToken); at != std::string::npos;
       at = text.find(kCreditRatingToken, at + rating.size()))
    text.replace(at, std::char_traits<char>::length(kCreditRatingToken), rating);
  // The cut follows the replacement, so the rating's own length counts towards the 2047 bytes.
  text.resize(Utf8CutBytes(text, kTextBufferBytes - 1));
  return text;
}

// The taller column wins. With margins of 40 in total, the picture needs 295; a text of 200 with
// three rows needs 40 + 200 + 30 + 72 = 342, so the result is 342.
int32_t GUI_Event::HeightFor(float topMargin, float bottomMargin, float textHeight, size_t rows) {
  const float margins = topMargin + bottomMargin;
  const float picture = margins + static_cast<float>(kPictureSide + kPictureRoom);
  const float text = margins + textHeight + static_cast<float>(kTextRoom) +
                     static_cast<float>(kRowHeight) * static_cast<float>(rows);
  return static_cast<int32_t>(std::ceil(std::max(picture, text)));
}

// The literal 20 equals kPictureInset plus kPictureGap. A side margin of 10 leaves 700 - 20 - 20 -
// 200 = 460.
float GUI_Event::TextWidthFor(float sideMargin) {
  return static_cast<float>(kWidth) - 2.0f * sideMargin - 20.0f - static_cast<float>(kPictureSide);
}

// The event must not be null. Without a finance manager the rating is empty and its token simply
// vanishes from the text.
GUI_Event::GUI_Event(SIM_Event* event) : GUI_Dialog(true), GUI_SingleInstance(this), PEvent(event) {
  const SIM_FinanceManager* finance = SIM_GetFinanceManager();
  Text = TextFor(event->GetDescription(), finance ? finance->GetCreditRatingName() : std::string());
  Populate();
  SetModal(true);
  Picture.Width = Picture.Height = static_cast<float>(kPictureSide);
  Picture.SetTexture(event->GetTexture());
  Resize();
  SetRawTitle(event->GetGUIName());
  if (!event->GetSound().empty())
    SoundHandle = GUI_GetSounds()->Play2DSound(event->GetSound(), kSoundGain, false, false);
}

// The rows go with the child windows.
GUI_Event::~GUI_Event() {
  // -1 means that the event named no sound.
  if (SoundHandle != -1) GUI_GetSounds()->StopSound(SoundHandle);
  Effects.clear();
}

void GUI_Event::Populate() {
  TalmericAssert(Effects.empty(), __FILE__, __LINE__, "Effects.empty()");
  // A second run would add every row and child window twice.
  if (!Effects.empty()) return;
  const SIM_Simulation* simulation = SIM_GetSimulation();
  const std::string script = SIM_GetScript()->GetRawScript(PEvent->GetOnImplement());
  for (const Effect& effect : EffectsOf(script, PEvent->GetName())) {
    SIM_Neuron* target = simulation ? simulation->GetNeuronByName(effect.target) : nullptr;
    if (!target) {
      ReportMissingTarget(effect.target);
      continue;
    }
    auto* row = new GUI_EventEffect(effect.value, target);
    Effects.push_back(row);
    AddChild(row);
  }
}

void GUI_Event::Resize() {
  // The wrapped height depends on the current font, so this must be the one Draw uses.
  GUI_GetHost()->SetFont(kTextFont);
  TextHeight = GetTextEngine()->GetWrappedHeight(Text.c_str(), TextWidthFor(SideMargin));
  SetSize(static_cast<float>(kWidth),
          static_cast<float>(HeightFor(TopMargin, BottomMargin, TextHeight, Effects.size())));
  PlaceCentral();
  // ClientRect follows the window's size and place, so it is updated after both and before
  // anything below reads it.
  UpdateClientArea();
  // Counted from the client area's top, while Draw starts the text kTextTop lower: the visible gap
  // is 35 - 20 = 15 px.
  FirstRowY = static_cast<float>(ClientRect.top) + TextHeight + static_cast<float>(kRowsGap);
  const float left = static_cast<float>(ClientRect.left + kPictureInset);
  const float top = static_cast<float>(ClientRect.top + kPictureInset);
  const float side = static_cast<float>(kPictureSide);
  Picture.PlaceVerts(left, top, left + side, top + side);
  const float rowLeft = left + side + static_cast<float>(kPictureGap);
  const float rowHeight = static_cast<float>(kRowHeight);
  for (size_t i = 0; i < Effects.size(); ++i) {
    // Each row loses a pixel above and below its slot. With FirstRowY at 300, the second row runs
    // from 325 to 347.
    const float rowTop = FirstRowY + rowHeight * static_cast<float>(i);
    Effects[i]->SetPosition(rowLeft, rowTop + 1.0f, static_cast<float>(ClientRect.right),
                            rowTop + rowHeight - 1.0f);
    // Must follow SetPosition, as it reads the row's rectangle and width.
    Effects[i]->Initialise();
  }
}

void GUI_Event::Draw() {
  GUI_Dialog::Draw();
  const float x = Picture.Verts[BaseSprite::TOP_RIGHT].x + static_cast<float>(kPictureGap);
  GUI_GetHost()->SetFont(kTextFont);
  GetTextEngine()->AddWrappedString(Text, x, static_cast<float>(ClientRect.top + kTextTop),
                                    static_cast<float>(ClientRect.right) - x,
                                    GUI_Host::TextColourGrey, 0);
  Picture.SetVertexColor(kPictureColour);
  Picture.Draw();
  for (GUI_EventEffect* row : Effects) row->Draw();
  // The rows only queue their strings; processing the queue after their fills puts the text on
  // top.
  GetTextEngine()->ProcessTextQueue(-1);
}
