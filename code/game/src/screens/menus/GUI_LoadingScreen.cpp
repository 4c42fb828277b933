#include "GUI_LoadingScreen.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GLanguageSpecificFilenames.h"
#include "GRandom.h"
#include "GTranslation.h"
#include "GUI_Cursor.h"
#include "GUI_GameBackground.h"
#include "GUI_Host.h"
#include "IniLoader.h"
#include "SIM_ThreadManager.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <utility>

namespace {

const char kBackdropTexture[] = "cityscape.jpg";
const char kGearTexture[] = "loading_gear.dds";

// The gears: sides in pixels, a faint black, degrees turned each frame,
// and their centre from the screen's centre and bottom.
constexpr float kLargeGearSide = 224.0f;
constexpr float kSmallGearSide = 128.0f;
constexpr int32_t kGearAlpha = 32;
constexpr float kGearStep = 0.64f;
constexpr float kFullTurn = 360.0f;
constexpr int32_t kGearLeftOfCentre = 250;
constexpr int32_t kGearAboveBottom = 120;

// The messages: their left beside the gears, the first line's top above
// the gears' centre, the line pitch, and black at a quarter strength.
constexpr float kMessageLeft = 140.0f;
constexpr float kMessageRise = 90.0f;
constexpr float kMessagePitch = 24.0f;
constexpr uint32_t kMessageColour = 0x40000000;

// The band asking for a click: its centre above the screen's middle and
// its half height.
constexpr int32_t kBandRise = 20;
constexpr int32_t kBandHalfHeight = 20;
constexpr uint32_t kBandColour = 0xff000000;
constexpr uint32_t kBandTextColour = 0xffffffff;
constexpr uint32_t kClearColour = 0xffffffff;

// Brought back into 0 up to 360 after a step of less than a turn.
float Wrapped(float degrees) {
  if (degrees < 0.0f) return degrees + kFullTurn;
  if (degrees >= kFullTurn) return degrees - kFullTurn;
  return degrees;
}

// Every value of the section, in file order; keys mean nothing here. The
// texts show as they stand, not as translation keys.
std::vector<std::string> ReadMessages() {
  IniLoader ini;
  ini.LoadSection(
      GUI_LoadingScreen::kMessagesSection,
      GLanguageSpecificFilenames::GetLanguageSpecificFilename(GUI_LoadingScreen::kMessagesFile));
  std::vector<std::string> messages;
  std::string value;
  while (ini.GetNextValue(&value)) {
    value.resize(Utf8CutBytes(value, GUI_LoadingScreen::kMessageBytes));
    messages.push_back(value);
  }
  return messages;
}

void PlaceGear(CTexturedSprite* gear, float angle, float x, float y) {
  gear->Angle = angle;
  gear->PlaceLocal(x, y);
}

}  // namespace

// The pictures load inside the renderer lock: the first use may come from
// a job's starter, outside any frame.
GUI_LoadingScreen::GUI_LoadingScreen() : Messages(ReadMessages()) {
  GEngine* engine = GEngine::GetEngine();
  engine->LockRenderer(__FILE__, __LINE__);
  Backdrop.SetTexture(kBackdropTexture);
  LargeGear.SetTexture(kGearTexture);
  SmallGear.SetTexture(kGearTexture);
  engine->UnlockRenderer();
  LargeGear.Width = LargeGear.Height = kLargeGearSide;
  SmallGear.Width = SmallGear.Height = kSmallGearSide;
  for (CTexturedSprite* gear : {&LargeGear, &SmallGear}) gear->SetVertexColor(0, 0, 0, kGearAlpha);
}

// Screens draw from the interface's random table only: a loading screen
// in front of a seeded game must not move the simulation's sequence, nor
// the C library's generator the names are drawn from. The gears are
// placed at once, so a job that ends before the first frame still shows
// them.
void GUI_LoadingScreen::Initialise(ScreenFunction onFinish, ScreenFunction onClick) {
  for (size_t i = 1; i < Messages.size(); ++i)
    std::swap(Messages[i], Messages[GRandom::UIRandomChoice(static_cast<int32_t>(i + 1))]);
  SIM_GetThreadManager()->SetJobReady(false);
  OnFinish = onFinish;
  OnClick = onClick;
  SmallGearAngle = GRandom::UIRandReal(0.0f, kFullTurn);
  LargeGearAngle = GRandom::UIRandReal(0.0f, kFullTurn);
  PlaceGear(&SmallGear, SmallGearAngle, GearX, GearY);
  PlaceGear(&LargeGear, LargeGearAngle, GearX, GearY);
  MessagesShown = 0;
  MessageTimer.StartTimer();
}

void GUI_LoadingScreen::Draw() {
  Update();
  GEngine* engine = GEngine::GetEngine();
  engine->ClearScreen(kClearColour);
  Backdrop.Draw();
  SmallGear.Draw();
  LargeGear.Draw();
  DrawMessages();
  if (IsReady()) {
    const int32_t width = engine->GetWidth();
    const int32_t y = engine->GetHeight() / 2 - kBandRise;
    const RECT band = {0, y - kBandHalfHeight, width, y + kBandHalfHeight};
    engine->FillRect(&band, kBandColour);
    GUI_GetHost()->SetFont(GUI_Host::FONT_BLACK18);
    GetTextEngine()->AddQueueString(GTranslation::GetString("CLICK_TO_CONTINUE"),
                                    static_cast<float>(width / 2), static_cast<float>(y),
                                    kBandTextColour, 0.0f, LibTextEngine::ALIGN_CENTRE, 0.5f, 0.5f);
  }
  GetTextEngine()->ProcessTextQueue(-1);
}

void GUI_LoadingScreen::CheckClick() {
  if (IsReady() && OnClick != nullptr) OnClick(0);
}

void GUI_LoadingScreen::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  const int32_t width = engine->GetWidth(), height = engine->GetHeight();
  const RECT square = GUI_GameBackground::SquareFor(width, height);
  Backdrop.Width = static_cast<float>(square.right - square.left);
  Backdrop.Height = static_cast<float>(square.bottom - square.top);
  Backdrop.PlaceLocal(static_cast<float>(width / 2), static_cast<float>(height / 2));
  GearX = static_cast<float>(width / 2 - kGearLeftOfCentre);
  GearY = static_cast<float>(height - kGearAboveBottom);
  // Standing gears move too: a resize after the hand-over keeps them with
  // the messages.
  PlaceGear(&SmallGear, SmallGearAngle, GearX, GearY);
  PlaceGear(&LargeGear, LargeGearAngle, GearX, GearY);
}

// At most one message comes a frame, so a stalled frame never skips lines;
// once handed over, the gears and the messages stand still.
void GUI_LoadingScreen::Update() {
  if (SIM_GetThreadManager()->IsJobFinished()) HandOver();
  if (IsReady()) return;
  GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_WAIT);
  SmallGearAngle = Wrapped(SmallGearAngle + kGearStep);
  LargeGearAngle = Wrapped(LargeGearAngle - kGearStep);
  PlaceGear(&SmallGear, SmallGearAngle, GearX, GearY);
  PlaceGear(&LargeGear, LargeGearAngle, GearX, GearY);
  MessageTimer.Update();
  if (MessageTimer.Total > kMessageMs) {
    ++MessagesShown;
    MessageTimer.StartTimer();
  }
}

bool GUI_LoadingScreen::IsReady() const { return SIM_GetThreadManager()->IsJobReady(); }

// The newest line lowest; lines past the end of the list take no place, so
// a used-up list scrolls up and away.
std::vector<GUI_LoadingScreen::MessageLine> GUI_LoadingScreen::MessageLines() const {
  std::vector<MessageLine> lines;
  const int32_t first = MessagesShown >= kMessageLines ? MessagesShown - (kMessageLines - 1) : 0;
  const int32_t count = static_cast<int32_t>(Messages.size());
  float y = GearY - kMessageRise;
  for (int32_t i = first; i <= MessagesShown && i < count; ++i) {
    lines.push_back({i, GearX + kMessageLeft, y});
    y += kMessagePitch;
  }
  return lines;
}

// The worker has joined before anything of its job is used here: the end
// function and OnFinish may read and rebuild the game, and create windows
// (the frame holds the renderer lock).
void GUI_LoadingScreen::HandOver() {
  SIM_ThreadManager* threads = SIM_GetThreadManager();
  GetDebug()->DebugOut("Thread finish detected by loading screen");
  threads->ClearJobFinished();
  threads->EndThread();
  if (OnFinish != nullptr) OnFinish(0);
  threads->SetJobReady(true);
  GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_ARROW);
  GetDebug()->DebugOut("Setting loading screen ready");
}

void GUI_LoadingScreen::DrawMessages() const {
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  for (const MessageLine& line : MessageLines())
    text->AddQueueString(Messages[static_cast<size_t>(line.index)], line.x, line.y, kMessageColour,
                         0.0f, LibTextEngine::ALIGN_LEFT);
  text->ProcessTextQueue(-1);
}

GUI_LoadingScreen* GUI_GetLoadingScreen() {
  static GUI_LoadingScreen screen;
  return &screen;
}
