// A program the sound tests run as a child, so that OpenAL Soft reads its
// drivers and configuration afresh:
//   SoundChild silent <install folder> <log folder>
//     with no audio driver: every operation of the kit and the player must
//     answer at once with nothing; exits 0 when all did.
//   SoundChild 2d|panned|music <install folder> <log folder> <name> [pan]
//     plays the sound (a 2D one-shot, a panned one-shot at pan, or a music
//     track) to its end and closes the device, so that OpenAL Soft's wave
//     writer finishes its file.
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "GDebugEngine.h"
#include "GUI_Sounds.h"
#include "OAL_SoundKit.h"

namespace {

int gFailures = 0;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "SoundChild: %s\n", what);
  ++gFailures;
}

// Every operation of the kit and the player without a device.
int Silent() {
  const auto start = std::chrono::steady_clock::now();
  GUI_Sounds* sounds = GUI_GetSounds();
  Check(!sounds->IsDeviceOpen(), "the player opened a device");
  Check(sounds->PlayGUISound(SOUND_CLICK, 1.0f) == -1, "an interface sound played");
  Check(sounds->Play2DSound("bang.wav", 1.0f, false, false) == -1, "a 2D sound played");
  Check(sounds->PlayPannedSound("bang.wav", 1.0f, 5.0f) == -1, "a panned sound played");
  Check(sounds->PlayMusicSound("bang.wav") == -1, "a sting played");
  sounds->StartMusic("track.ogg", false, true);
  Check(!sounds->IsMusicLoaded(), "music loaded");
  sounds->ForceMusicVolume(0.5f);
  sounds->UpdateVolumes();
  sounds->PauseSounds();
  sounds->ResumeSounds();
  sounds->Process();
  Check(sounds->GetPlayingSounds().empty(), "the playing list kept sounds that never played");
  sounds->StopAllSounds();

  cOAL_Init_Params params;
  Check(!OAL_Init(params), "the kit opened a device");
  const std::string bytes(4096, 'x');
  Check(OAL_Sample_LoadFromBuffer(bytes.data(), bytes.size(), eOAL_SampleFormat_Detect) == nullptr,
        "a sample loaded");
  Check(OAL_Stream_Load("data/sounds/music/track.ogg", eOAL_SampleFormat_Detect) == nullptr,
        "a stream loaded");
  Check(OAL_Sample_Play(kOALAnySource, nullptr, 1.0f, false, 10) == kOALFailed, "a sample played");
  Check(OAL_Stream_Play(kOALAnySource, nullptr, 1.0f, false) == kOALFailed, "a stream played");
  Check(!OAL_Source_IsPlaying(0), "a source plays");
  Check(OAL_Source_GetALSource(0) == 0, "a source exists");
  Check(OAL_Info_GetMajorVersion() == 0 && OAL_Info_GetMinorVersion() == 0, "a version");
  Check(OAL_Info_GetDeviceName().empty() && OAL_Info_GetVendorName().empty(), "a device name");
  const float place[3] = {1.0f, 0.0f, 0.0f};
  OAL_Listener_SetMasterVolume(0.75f);
  OAL_Listener_SetAttributes(place, place, place, place);
  OAL_Source_SetGain(0, 1.0f);
  OAL_Source_SetPaused(0, false);
  OAL_Source_SetLoop(0, true);
  OAL_Source_SetPosition(0, place);
  OAL_Source_SetMinMaxDistance(0, 180.0f, FLT_MAX);
  OAL_Source_Stop(0);
  OAL_Sample_Unload(nullptr);
  OAL_Stream_Unload(nullptr);
  GUI_ReleaseSounds();
  OAL_Close();
  Check(std::chrono::steady_clock::now() - start < std::chrono::seconds(2),
        "the operations did not return at once");
  return gFailures == 0 ? 0 : 1;
}

// Plays one sound to its end through the player.
int Play(const std::string& mode, const std::string& name, float pan) {
  GUI_Sounds* sounds = GUI_GetSounds();
  if (!sounds->IsDeviceOpen()) {
    std::fprintf(stderr, "SoundChild: no device\n");
    return 2;
  }
  int32_t handle = -1;
  if (mode == "2d") handle = sounds->Play2DSound(name, 1.0f, false, false);
  if (mode == "panned") handle = sounds->PlayPannedSound(name, 1.0f, pan);
  if (mode == "music") {
    sounds->StartMusic(name, false, false);
    handle = sounds->GetMusicSource();
  }
  if (handle < 0) {
    std::fprintf(stderr, "SoundChild: %s did not play\n", name.c_str());
    return 3;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (OAL_Source_IsPlaying(handle) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  GUI_ReleaseSounds();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: SoundChild silent|2d|panned|music install logs [name [pan]]\n");
    return 64;
  }
  const std::string mode = argv[1];
  if (chdir(argv[2]) != 0) return 65;
  GetDebug()->Initialise(argv[3]);
  int status = 0;
  if (mode == "silent")
    status = Silent();
  else if (argc >= 5)
    status = Play(mode, argv[4], argc >= 6 ? float(std::atof(argv[5])) : 0.0f);
  else
    status = 64;
  GetDebug()->Shutdown();
  return status;
}
