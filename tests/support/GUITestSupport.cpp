/*
 * Builds the interface around each window test and takes it down again, on top of the engine
 * window made by the base fixture. SetUp and TearDown mirror each other: graphics work is done
 * under the renderer lock and while the window exists. TestWindow notes each call it overrides in
 * a journal, then mostly hands it to the base class, so a test can compare the order of dispatch
 * with what it expects. SoundClockStopped holds the audio device still for as long as a test needs
 * it.
 */
#include "GUITestSupport.h"
#include "TestPaths.h"

#include <AL/alc.h>
#include <AL/alext.h>
#include <sys/stat.h>

#include "APP_Input.h"
#include "GEngine.h"
#include "GUI_Cursor.h"
#include "GUI_GameBackground.h"
#include "GUI_Host.h"
#include "GUI_MusicManager.h"
#include "GUI_Sounds.h"
#include "GUI_TextureCache.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"
#include "GVertexBuffer.h"
#include "SmartTexture.h"
#include "SoundTones.h"
#include "TextEngineUTF8.h"

namespace guitest {

using gltest::ScopedRendererLock;

// Red is the lowest byte: kYellow, 0xFF00FFFF, splits into red 255, green 255, blue 0 and alpha
// 255.
Pixel PixelOf(uint32_t colour) {
  return Pixel{static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
               static_cast<uint8_t>((colour >> 16) & 0xFF),
               static_cast<uint8_t>((colour >> 24) & 0xFF)};
}

void GUIWindowTest::SetUp() {
  EngineWindowTest::SetUp();
  // A fatal assertion in the base SetUp leaves only that function, so its failure is checked here
  // before engine_ is used.
  if (HasFatalFailure()) return;
  // The interface sounds, short real Ogg files, where the player looks.
  const std::string tone = testsupport::OggTone(0.05, 1);
  for (const char* name :
       {"vq_gui_click.ogg", "vq_mouseover.ogg", "vq_heavy_click.ogg", "vq_gui_scroll.ogg"})
    ASSERT_TRUE(testsupport::WriteFile(install_ / (std::string("data/sounds/") + name), tone));
  {
    ScopedRendererLock hold;
    GVertexBuffer::GlobalVB.Initialise(GVertexBuffer::kGlobalCapacity, true);
    LibTextEngineUTF8* text = GetTextEngine();
    text->Initialise();
    int32_t width = 0, height = 0;
    engine_->GetBackbufferSize(width, height);
    // The text limits come from the real back buffer, so this has to follow the creation of the
    // window.
    text->SetMaxTextRenderDimensions(width, height);
  }
  GetInput()->Initialise();
  // With text input off, SDL makes no text events of its own from key presses.
  SDL_StopTextInput();
}

// The test framework calls this even after a SetUp that failed half way, so nothing here may
// assume that the engine or its window exists. The windows go first, while what they draw with is
// still there.
void GUIWindowTest::TearDown() {
  GUI_GetWindowManager()->Release();
  CLoadedTexture::ResetAll();
  GUI_GetFeatureManager()->ClearAllowedButtons();
  GUI_GetFeatureManager()->EnableAll();
  GUI_SetHost(nullptr);
  GUI_ReleaseMusic();
  GUI_ReleaseSounds();
  // Graphics objects need the context they were made in, so they are released before the base
  // class closes the window.
  if (engine_ && engine_->GetWindow()) {
    ScopedRendererLock hold;
    // The shared pictures go with the window that loaded them.
    GUI_GetTextureCache()->Release();
    GUI_GetGameBackground()->Release();
    GUI_GetFlag()->Release();
    CLoadedTexture::ResetAll();
    GetTextEngine()->Release();
    GVertexBuffer::GlobalVB.Release();
  }
  EngineWindowTest::TearDown();
}

Pixel GUIWindowTest::At(int32_t x, int32_t y) {
  ScopedRendererLock hold;
  return gltest::ReadPixel(x, y);
}

std::vector<Pixel> GUIWindowTest::Screen() {
  ScopedRendererLock hold;
  return gltest::ReadPixels(gltest::kWidth, gltest::kHeight);
}

bool GUIWindowTest::SaveScreen(const std::string& name) { return SavePicture(name, Screen()); }

bool GUIWindowTest::SavePicture(const std::string& name, const std::vector<Pixel>& pixels) {
  const std::string folder = VELMORANT_SCREENS_DIR;
  // Makes one level only, so the parent must exist. The result is ignored because the folder is
  // usually there already; a real failure shows when the picture cannot be written.
  mkdir(folder.c_str(), 0755);
  return gltest::WritePng(folder + "/" + name + ".png", pixels, gltest::kWidth, gltest::kHeight);
}

std::string GUIWindowTest::UseBitmapFolder() {
  const std::string folder = install_ / "data/bitmaps";
  // The empty file puts the folder on disk before the engine is told of it.
  testsupport::WriteFile(folder + "/.keep", "");
  CLoadedTexture::ResetAll();
  ScopedRendererLock hold;
  engine_->AddBitmapDirectories(folder);
  return folder;
}

std::vector<std::string> GUIWindowTest::PlayingSounds() const {
  std::vector<std::string> names;
  for (const GUI_Sounds::GUI_PlayingSound& sound : GUI_GetSounds()->GetPlayingSounds())
    names.push_back(sound.Name);
  return names;
}

namespace {
// Extension functions are looked up at run time and differ in type, hence the template. Null means
// the device cannot pause, and both callers then do nothing.
template <typename F>
F DevicePauseCall(ALCdevice* device, const char* name) {
  if (!alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) return nullptr;
  return reinterpret_cast<F>(alcGetProcAddress(device, name));
}
}  // namespace

SoundClockStopped::SoundClockStopped() {
  // The player opens the device when first asked for: asked for now, so
  // that the first sound of the test is already held.
  GUI_GetSounds();
  ALCcontext* context = alcGetCurrentContext();
  ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
  if (!device) return;
  auto pause = DevicePauseCall<LPALCDEVICEPAUSESOFT>(device, "alcDevicePauseSOFT");
  if (!pause) return;
  pause(device);
  // Kept only once the pause has been made, so the destructor resumes nothing it did not stop.
  device_ = device;
}

// The device must still be open here. A local object in a test body meets this, since it ends
// before TearDown releases the sounds.
SoundClockStopped::~SoundClockStopped() {
  if (!device_) return;
  ALCdevice* device = static_cast<ALCdevice*>(device_);
  auto resume = DevicePauseCall<LPALCDEVICERESUMESOFT>(device, "alcDeviceResumeSOFT");
  if (resume) resume(device);
}

TestWindow::TestWindow(const std::string& name, RECT rect, uint32_t colour, Kind kind,
                       Journal* journal)
    : Colour(colour), dialog_(kind == kDialog), journal_(journal) {
  SetName(name);
  GUI_WindowBase::SetPosition(static_cast<float>(rect.left), static_cast<float>(rect.top),
                              static_cast<float>(rect.right), static_cast<float>(rect.bottom));
  // The kind is settled before AddToGUI: BFullScreen is set here and dialog_ in the initialiser
  // list. A virtual call to IsDialog made during registration already reaches this class's answer.
  BFullScreen = kind == kFullScreen;
  AddToGUI();
  if (kind == kModal) SetModal(true);
}

// Name, the journal pointer and the hook are still alive here. The journal itself belongs to the
// test and must outlive the window.
TestWindow::~TestWindow() { Note("deleted"); }

// The entry is written before the hook runs, so "A:click" stands ahead of anything the hook causes
// to be noted.
void TestWindow::Note(const std::string& event) {
  if (journal_) journal_->push_back(Name + ":" + event);
  if (OnEvent) OnEvent(event);
}

// Noted before the visibility check: a hidden window that is asked to draw still leaves an entry.
void TestWindow::Draw() {
  Note("draw");
  if (!BVisible) return;
  GEngine::GetEngine()->FillRect(&Rect, Colour);
  DrawButtons();
  DrawChildren();
}

void TestWindow::ProcessInput() {
  Note("input");
  GUI_WindowBase::ProcessInput();
}

bool TestWindow::CheckClick(float x, float y) {
  Note("click");
  return GUI_WindowBase::CheckClick(x, y);
}

// A visible window claims a right click anywhere inside its rectangle, even when the base class
// finds no use for it.
bool TestWindow::CheckRightClick(float x, float y) {
  Note("right");
  if (!BVisible) return false;
  return GUI_WindowBase::CheckRightClick(x, y) || PtInside(x, y);
}

void TestWindow::MouseWheelUp() {
  Note("wheelup");
  GUI_WindowBase::MouseWheelUp();
}

void TestWindow::MouseWheelDown() {
  Note("wheeldown");
  GUI_WindowBase::MouseWheelDown();
}

// Recorded only and not passed to the base class, so the key has no further effect through this
// window.
void TestWindow::HandleKey(uint32_t scancode) {
  Note("key");
  Keys.push_back(scancode);
}

void TestWindow::HandleCharacter(char c) {
  Note("char");
  Characters += c;
}

TestButton::TestButton(const std::string& name, RECT rect, Callback callback, uintptr_t value,
                       uint32_t colour, uint32_t lit)
    : GUI_ButtonBase(callback, value), Colour(colour), Lit(lit) {
  SetName(name);
  SetPosition(static_cast<float>(rect.left), static_cast<float>(rect.top),
              static_cast<float>(rect.right), static_cast<float>(rect.bottom));
}

void TestButton::Draw() {
  // The fill comes first so that whatever the base class draws lies on top of it.
  GEngine::GetEngine()->FillRect(&Rect, HoverState == 1 ? Lit : Colour);
  GUI_ButtonBase::Draw();
}

}  // namespace guitest
