// The sound player: the game's only way to make sound. One-shot sounds
// (clicks, dialog and crowd sounds, firework bangs, music stings) are read
// from "data/sounds/" or an enabled mod's, decoded once and cached by path;
// one music track at a time streams from "data/sounds/music/". The player's
// three volume options set every gain.
//
// The player belongs to the main thread, the one that built it. A play made
// on any other thread (a worker's script) waits in a queue and is carried
// out, in order, at the next Process; such a play returns -1.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

struct cOAL_Sample;
struct cOAL_Stream;

// The interface sounds of PlayGUISound.
enum SOUNDID : int32_t {
  SOUND_CLICK = 0,
  SOUND_MOUSEOVER = 1,
  SOUND_HEAVYCLICK = 2,
  SOUND_SCROLL = 3,
};

// Finds and starts one-shot sounds for the player; reaches the player's cache
// and playing list through GUI_GetSounds().
class GUI_SoundBank {
 public:
  virtual ~GUI_SoundBank() = default;

  // Looks the name up in "data/sounds/", then in each enabled mod's, and
  // plays it at the gain; -1 when it is found nowhere. The flags do nothing.
  int32_t Play2DSound(const std::string& name, float gain, bool, bool);
  // Plays "data/sounds/" + name at the gain, placed at (pan, 0, 0).
  int32_t PlayPannedSound(const std::string& name, float gain, float pan);
  void StopSound(int32_t handle);
  // Sets the source's gain to exactly this value.
  void UpdateVolume(float gain, int32_t handle);

 private:
  // The cached sample of the path, reading and decoding it on first use.
  cOAL_Sample* LoadSample(const std::string& path);
  int32_t StartSample(const std::string& path, const std::string& name, float gain, float x);
};

class GUI_Sounds {
 public:
  // The sound files of SOUNDID, in its order.
  static constexpr int32_t kInterfaceSoundCount = 4;
  // Sound and music folders, relative to the install folder or a mod's.
  static constexpr const char* kSoundFolder = "data/sounds/";
  static constexpr const char* kMusicFolder = "data/sounds/music/";

  // One sound the player started: the kit's handle (possibly -1) and the
  // name as the caller gave it.
  struct GUI_PlayingSound {
    int32_t Handle;
    std::string Name;
  };

  // Opens the audio device and reads the volume options.
  GUI_Sounds();
  // Stops everything, frees every cached sample and closes the device.
  virtual ~GUI_Sounds();
  GUI_Sounds(const GUI_Sounds&) = delete;
  GUI_Sounds& operator=(const GUI_Sounds&) = delete;

  void Initialise();
  // Rereads the three volume options; the music follows at once, one-shot
  // sounds already playing keep their gain.
  void UpdateVolumes();

  // Plays: the kit's handle, or -1.
  int32_t PlayGUISound(SOUNDID id, float volume);
  // Stops every playing sound of the name first. The flags do nothing.
  int32_t Play2DSound(const std::string& name, float volume, bool, bool);
  int32_t PlayPannedSound(const std::string& name, float volume, float pan);
  // A sting: a one-shot sound mixed as music; stops its earlier instances.
  int32_t PlayMusicSound(const std::string& name);

  // Streams the track (from the music folder unless fullPath); the track
  // already playing goes on undisturbed.
  void StartMusic(const std::string& name, bool fullPath, bool loop);
  void StopMusic();
  // The music at factor x its volume (the music manager's fade).
  void ForceMusicVolume(float factor);
  void RefreshMusicVolume();
  // The source's gain to volume x master.
  void UpdateVolume(float volume, int32_t handle);

  // True while the playing list holds the handle (it is pruned by Process).
  bool IsPlaying(int32_t handle) const;
  void StopSound(int32_t handle);
  void StopSounds(const std::string& name);
  void RemovePlayingSound(int32_t handle);
  // Losing and regaining the window's focus.
  void PauseSounds();
  void ResumeSounds();
  void StopAllSounds();
  // Once per frame: carries out what other threads asked for, then forgets
  // the sounds that have ended.
  void Process();
  void SoundLog(const std::string&) {}

  bool IsDeviceOpen() const { return deviceOpened_; }
  bool IsMusicLoaded() const { return musicStream_ != nullptr; }
  int32_t GetMusicSource() const { return musicSource_; }
  const std::string& GetCurrentTrack() const { return currentTrack_; }
  const std::list<GUI_PlayingSound>& GetPlayingSounds() const { return playing_; }
  // True on the thread that built the player.
  bool IsOwnerThread() const;

 private:
  friend class GUI_SoundBank;
  struct Requests;

  // clamp(factor x master x music): the music's gain.
  float MusicGain(float factor) const;

  float masterVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  bool deviceOpened_ = false;
  cOAL_Stream* musicStream_ = nullptr;
  int32_t musicSource_;
  // Resolved path to its sample; null for a file that does not decode.
  std::map<std::string, cOAL_Sample*> sampleCache_;
  std::string currentTrack_;
  GUI_SoundBank bank_;
  std::string soundNames_[kInterfaceSoundCount];
  std::list<GUI_PlayingSound> playing_;
  std::unique_ptr<Requests> requests_;
};

// The single player, built on first use (at start-up, on the main thread).
GUI_Sounds* GUI_GetSounds();
// Destroys the player (at shut-down, and between tests); the next
// GUI_GetSounds() builds a new one.
void GUI_ReleaseSounds();
