/*
 * Plays one-shot sounds and one streamed music track through the sound kit. A play call works out
 * a gain from the volume options and passes it to the bank, which finds the file, fetches or
 * decodes its sample, starts it and adds its handle to the player's list. That list drives
 * stopping and pausing, and Process prunes it, so Process has to keep running. It also runs the
 * plays queued by other threads. Music stays outside the list, with its own stream and source
 * handle.
 */
#include "GUI_Sounds.h"

#include "GBufferedFile.h"
#include "GDebugEngine.h"
#include "GFile.h"
#include "GSettings.h"
#include "OAL_SoundKit.h"
#include "PlatformUtils.h"
#include "app_assert.h"


#include <cfloat>
#include <cmath>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The device the player opens.
const int32_t kOutputFrequency = 44100;
const int32_t kStreamUpdatesPerSecond = 10;
// The kit makes fewer if OpenAL grants fewer. Music holds one until it is stopped, and a play that
// finds no free source gets a failed handle.
const int32_t kMaxSources = 32;
// In 16-bit stereo at 44100 Hz a frame is 4 bytes, so a buffer holds 32768 frames, about 0.74 s.
// Four of them give nearly 3 s of music against a refill every 100 ms.
const int32_t kStreamBufferBytes = 131072;
const int32_t kStreamBuffers = 4;
// The listener's overall gain, below full so that several loud sounds
// together stay clear of clipping.
const float kListenerGain = 0.75f;
// Every one-shot sound is started with this priority.
const int32_t kSoundPriority = 10;
// Sounds this close to the listener are not made quieter by their distance;
// panned sounds sit well inside it, so panning changes only their side.
const float kReferenceDistance = 180.0f;

// Indexed by SOUNDID, so the order must match the enum. A missing name would leave a null pointer,
// which the constructor cannot turn into a string.
const char* const kInterfaceSoundFiles[GUI_Sounds::kInterfaceSoundCount] = {
    "vq_gui_click.ogg", "vq_mouseover.ogg", "vq_heavy_click.ogg", "vq_gui_scroll.ogg"};

float Clamp01(float value) {
  // NaN compares false with everything, so without its own test it would pass through both limits.
  if (std::isnan(value) || value < 0.0f) return 0.0f;
  return value > 1.0f ? 1.0f : value;
}

// The whole file, on disk or in a mod's archive. False when it cannot be
// opened or read whole (the opener logs why it could not open).
bool ReadSoundFile(const std::string& path, std::vector<char>* bytes) {
  bool opened = false;
  if (GBufferedFile::ReadWhole(path, bytes, &opened)) return true;
  if (opened) GetDebug()->Debug("Failed to read sound file: %s", path.c_str());
  return false;
}

// The single player. Made on first use, so it goes before the kit's own
// state at exit when nothing released it earlier.
std::unique_ptr<GUI_Sounds>& ThePlayer() {
  static std::unique_ptr<GUI_Sounds> player;
  return player;
}

}  // namespace

// What other threads asked the player to do, waiting for the owner thread.
struct GUI_Sounds::Requests {
  // Set while the player is being constructed and never changed, so Defer can compare it without
  // the lock.
  std::thread::id owner = std::this_thread::get_id();
  std::mutex lock;
  std::vector<std::function<void()>> calls;

  // True, with the call queued, when the caller is not the owner thread.
  bool Defer(std::function<void()> call) {
    if (std::this_thread::get_id() == owner) return false;
    std::lock_guard<std::mutex> hold(lock);
    calls.push_back(std::move(call));
    return true;
  }
  std::vector<std::function<void()>> Take() {
    std::lock_guard<std::mutex> hold(lock);
    // Empties the queue in one step and lets go of the lock before any call runs. A request made
    // meanwhile waits for the following Process.
    return std::exchange(calls, {});
  }
};

// --- GUI_SoundBank -----------------------------------------------------------

cOAL_Sample* GUI_SoundBank::LoadSample(const std::string& path) {
  std::map<std::string, cOAL_Sample*>& cache = GUI_GetSounds()->sampleCache_;
  auto found = cache.find(path);
  if (found != cache.end()) return found->second;
  // A file that cannot be read is not remembered, so a later play tries it
  // again; one that reads but does not decode is remembered without a sample.
  std::vector<char> bytes;
  if (!ReadSoundFile(path, &bytes)) return nullptr;
  cOAL_Sample* sample =
      OAL_Sample_LoadFromBuffer(bytes.data(), bytes.size(), eOAL_SampleFormat_Detect);
  // Samples stay until the player is destroyed, so a file changed on disk is not read again. A
  // null kept here makes later plays of the path fail without another read.
  cache[path] = sample;
  return sample;
}

// Without a sample the kit returns a failed handle. The source calls below ignore it, and its list
// entry goes at the next Process.
int32_t GUI_SoundBank::StartSample(const std::string& path, const std::string& name, float gain,
                                   float x) {
  cOAL_Sample* sample = LoadSample(path);
  // Started paused, because the kit puts a newly taken source at the origin with a reference
  // distance of 1. Position and distance are set before anything is heard.
  const int32_t handle = OAL_Sample_Play(kOALAnySource, sample, gain, true, kSoundPriority);
  // The name is kept as the caller gave it, not the resolved path, because StopSounds compares it
  // with what callers pass.
  GUI_GetSounds()->playing_.push_back({handle, name});
  const float position[3] = {x, 0.0f, 0.0f};
  OAL_Source_SetPosition(handle, position);
  // A pan of 1 puts the sound 1 unit away, far inside 180, so its loudness is unchanged. OpenAL
  // positions mono sounds only; a stereo file plays without panning.
  OAL_Source_SetMinMaxDistance(handle, kReferenceDistance, FLT_MAX);
  OAL_Source_SetPaused(handle, false);
  return handle;
}

int32_t GUI_SoundBank::Play2DSound(const std::string& name, float gain, bool, bool) {
  // Names come from mods' scripts: one that climbs out of the sound folders
  // is refused like a missing file.
  if (GFile::IsContainedPath(name)) {
    std::string path = GUI_Sounds::kSoundFolder + name;
    bool found = GFile::FileExists(path);
    if (!found) {
      // The game's own folder was tried first, so a mod can add a sound but not replace one.
      // Between mods, the first in the list that has the file wins.
      for (const std::string& mod : GetSettings()->ModFolders()) {
        path = mod + "/" + GUI_Sounds::kSoundFolder + name;
        if (GFile::FileExists(path)) {
          found = true;
          break;
        }
      }
    }
    if (found) return StartSample(path, name, gain, 0.0f);
  }
  const std::string message = "Sound not found:[" + name + "]";
  TalmericWarning(message.c_str(), __FILE__, __LINE__);
  return -1;
}

// Builds the path directly, without the walk through the mod folders. A file that cannot be read
// only shows in LoadSample, and the play then returns the kit's failed handle.
int32_t GUI_SoundBank::PlayPannedSound(const std::string& name, float gain, float pan) {
  if (!GFile::IsContainedPath(name)) {
    const std::string message = "Sound not found:[" + name + "]";
    TalmericWarning(message.c_str(), __FILE__, __LINE__);
    return -1;
  }
  return StartSample(GUI_Sounds::kSoundFolder + name, name, gain, pan);
}

// The kit ignores a handle once its source has been given to a newer sound, so a late stop does
// not silence the newcomer.
void GUI_SoundBank::StopSound(int32_t handle) { OAL_Source_Stop(handle); }

void GUI_SoundBank::UpdateVolume(float gain, int32_t handle) { OAL_Source_SetGain(handle, gain); }

// --- GUI_Sounds --------------------------------------------------------------

GUI_Sounds::GUI_Sounds() : musicSource_(kOALAnySource), requests_(std::make_unique<Requests>()) {
  GetDebug()->Debug("Initialising Sound Engine");
  // Harmless before the device is open: no stream is loaded yet, so only the stored volumes
  // change.
  UpdateVolumes();

  cOAL_Init_Params params;
  params.OutputFrequency = kOutputFrequency;
  // The kit's own thread refills the music buffers. Without it a track would stop once its first
  // buffers had played.
  params.UseThread = true;
  params.UpdatesPerSecond = kStreamUpdatesPerSecond;
  params.MaxSources = kMaxSources;
  // With this set, the kit uses its default source counts and ignores the two zero hints below.
  params.DefaultSourceHints = true;
  params.MonoSourcesHint = 0;
  params.StereoSourcesHint = 0;
  params.StreamBufferBytes = kStreamBufferBytes;
  params.StreamBufferCount = kStreamBuffers;
  params.UseEFX = false;
  // When this fails, later kit calls do nothing or report failure, so the play methods need no
  // test of deviceOpened_.
  deviceOpened_ = OAL_Init(params);
  OAL_Listener_SetMasterVolume(kListenerGain);
  const float velocity[3] = {0.0f, 0.0f, 0.0f};
  const float forward[3] = {0.0f, 0.0f, 1.0f};
  const float up[3] = {0.0f, 1.0f, 0.0f};
  OAL_Listener_SetAttributes(nullptr, velocity, forward, up);

  if (deviceOpened_) {
    GetDebug()->Debug("OpenAL Version: %d.%d", OAL_Info_GetMajorVersion(),
                      OAL_Info_GetMinorVersion());
    GetDebug()->Debug("OpenAL Device: %s", OAL_Info_GetDeviceName().c_str());
    GetDebug()->Debug("OpenAL Vendor: %s", OAL_Info_GetVendorName().c_str());
  } else {
    GetDebug()->ErrorOut("Error Opening OpenAL Device");
  }
  GetDebug()->Debug("Finished Initialising Sound Engine");

  for (int32_t i = 0; i < kInterfaceSoundCount; ++i) soundNames_[i] = kInterfaceSoundFiles[i];
}

// During GUI_ReleaseSounds the global pointer is already null here, so nothing on this path may
// call GUI_GetSounds: it would build a second player. Null cache entries are fine, as the kit
// unloads only samples it knows.
GUI_Sounds::~GUI_Sounds() {
  StopAllSounds();
  for (auto& entry : sampleCache_) OAL_Sample_Unload(entry.second);
  sampleCache_.clear();
  OAL_Close();
}

void GUI_Sounds::Initialise() {
  UpdateVolumes();
  RefreshMusicVolume();
}

void GUI_Sounds::UpdateVolumes() {
  const GSettings* settings = GetSettings();
  masterVolume_ = settings->GetOption("OPTIONS_MASTERVOLUME");
  musicVolume_ = settings->GetOption("OPTIONS_MUSIC");
  effectsVolume_ = settings->GetOption("OPTIONS_SFX");
  // This sets the full music gain, so during a fade the music is back at full volume until the
  // next ForceMusicVolume.
  RefreshMusicVolume();
}

float GUI_Sounds::MusicGain(float factor) const {
  // With factor 0.5, master 0.8 and music 0.5 the gain is 0.2.
  return Clamp01(factor * masterVolume_ * musicVolume_);
}

int32_t GUI_Sounds::PlayGUISound(SOUNDID id, float volume) {
  // On another thread this queues the same call and returns. When Process repeats it on the owner
  // thread, Defer answers false and the sound plays, but its handle never reaches the first
  // caller.
  if (requests_->Defer([this, id, volume] { PlayGUISound(id, volume); })) return -1;
  if (id < 0 || id >= kInterfaceSoundCount) return -1;
  return bank_.Play2DSound(soundNames_[id], masterVolume_ * effectsVolume_ * volume, false, false);
}

int32_t GUI_Sounds::Play2DSound(const std::string& name, float volume, bool first, bool second) {
  if (requests_->Defer(
          [this, name, volume, first, second] { Play2DSound(name, volume, first, second); })) {
    return -1;
  }
  // The stopped entries stay listed until Process, but their handles are dead. Interface and
  // panned sounds skip this step, so theirs may overlap.
  StopSounds(name);
  // Unlike the music gain this is not clamped to 1; the kit only turns negative and NaN gains into
  // 0.
  return bank_.Play2DSound(name, masterVolume_ * effectsVolume_ * volume, first, second);
}

int32_t GUI_Sounds::PlayPannedSound(const std::string& name, float volume, float pan) {
  if (requests_->Defer([this, name, volume, pan] { PlayPannedSound(name, volume, pan); }))
    return -1;
  return bank_.PlayPannedSound(name, masterVolume_ * effectsVolume_ * volume, pan);
}

int32_t GUI_Sounds::PlayMusicSound(const std::string& name) {
  if (requests_->Defer([this, name] { PlayMusicSound(name); })) return -1;
  StopSounds(name);
  return bank_.Play2DSound(name, masterVolume_ * musicVolume_, false, false);
}

void GUI_Sounds::StartMusic(const std::string& name, bool fullPath, bool loop) {
  // Only the name is compared: a new loop or fullPath value has no effect on the current track.
  // The name is also kept when loading fails, so a retry needs StopMusic or another track first.
  if (name == currentTrack_) return;
  // Unloading frees the source but leaves its handle current, so the new stream can take it again
  // below. If a one-shot sound has claimed it since, the kit picks another free source.
  if (musicStream_ != nullptr) {
    OAL_Stream_Unload(musicStream_);
    musicStream_ = nullptr;
  }
  currentTrack_ = name;
  const std::string path = PlatformUtils::CorrectFileName(fullPath ? name : kMusicFolder + name);
  musicStream_ = OAL_Stream_Load(path, eOAL_SampleFormat_Detect);
  if (musicStream_ == nullptr) return;
  // Music goes back onto the source it had, so it never takes another.
  musicSource_ = OAL_Stream_Play(musicSource_, musicStream_, MusicGain(1.0f), true);
  // Set while still paused. If a short track was already decoded to its end, the kit rewinds it
  // here and queues more.
  OAL_Source_SetLoop(musicSource_, loop);
  OAL_Source_SetPaused(musicSource_, false);
  OAL_Source_SetGain(musicSource_, MusicGain(1.0f));
}

void GUI_Sounds::StopMusic() {
  if (musicStream_ != nullptr) {
    OAL_Stream_Unload(musicStream_);
    musicStream_ = nullptr;
  }
  // Lets the same track be started again. musicSource_ is kept for the next StartMusic.
  currentTrack_.clear();
}

void GUI_Sounds::ForceMusicVolume(float factor) {
  if (musicStream_ != nullptr) OAL_Source_SetGain(musicSource_, MusicGain(factor));
}

void GUI_Sounds::RefreshMusicVolume() { ForceMusicVolume(1.0f); }

void GUI_Sounds::UpdateVolume(float volume, int32_t handle) {
  OAL_Source_SetGain(handle, volume * masterVolume_);
}

bool GUI_Sounds::IsPlaying(int32_t handle) const {
  for (const GUI_PlayingSound& sound : playing_)
    if (sound.Handle == handle) return true;
  return false;
}

void GUI_Sounds::StopSound(int32_t handle) {
  // Handles outside the list, such as the music's, are left alone.
  if (IsPlaying(handle)) bank_.StopSound(handle);
}

void GUI_Sounds::StopSounds(const std::string& name) {
  for (const GUI_PlayingSound& sound : playing_)
    if (sound.Name == name) OAL_Source_Stop(sound.Handle);
}

void GUI_Sounds::RemovePlayingSound(int32_t handle) {
  // Only forgets the entry. The sound plays on, but stopping by name and pausing no longer reach
  // it.
  playing_.remove_if([handle](const GUI_PlayingSound& sound) { return sound.Handle == handle; });
}

void GUI_Sounds::PauseSounds() {
  // The kit counts a paused sound as playing, so Process keeps these entries for ResumeSounds.
  for (const GUI_PlayingSound& sound : playing_) OAL_Source_SetPaused(sound.Handle, true);
  if (musicSource_ != kOALAnySource) OAL_Source_SetPaused(musicSource_, true);
}

void GUI_Sounds::ResumeSounds() {
  for (const GUI_PlayingSound& sound : playing_) OAL_Source_SetPaused(sound.Handle, false);
  if (musicSource_ != kOALAnySource) OAL_Source_SetPaused(musicSource_, false);
}

void GUI_Sounds::StopAllSounds() {
  for (const GUI_PlayingSound& sound : playing_) OAL_Source_Stop(sound.Handle);
  playing_.clear();
  StopMusic();
}

void GUI_Sounds::Process() {
  // Must run on the owner thread, or each call would queue itself again. Running before the
  // pruning, a queued play that fails leaves no entry behind.
  for (std::function<void()>& call : requests_->Take()) call();
  playing_.remove_if(
      [](const GUI_PlayingSound& sound) { return !OAL_Source_IsPlaying(sound.Handle); });
}

bool GUI_Sounds::IsOwnerThread() const { return std::this_thread::get_id() == requests_->owner; }

GUI_Sounds* GUI_GetSounds() {
  std::unique_ptr<GUI_Sounds>& player = ThePlayer();
  // The pointer stays null until the constructor returns, so the constructor must not call this
  // function. No lock is taken, and the thread that gets here first becomes the owner.
  if (!player) player = std::make_unique<GUI_Sounds>();
  return player.get();
}

void GUI_ReleaseSounds() { ThePlayer().reset(); }
