// Our small sound kit over OpenAL Soft and libvorbisfile: one audio device,
// a fixed set of sources, samples decoded whole from memory (Ogg Vorbis, or
// RIFF WAVE PCM of 8 or 16 bits, mono or stereo) and streams that one kit
// thread decodes while they play. Only the sound player uses it.
//
// A sound plays on a source and is known by a handle: a number the kit gives
// out for that one sound on that one source. A handle goes stale once its
// source takes another sound, so an old handle never reaches a newer sound;
// every operation quietly ignores a handle it does not know.
//
// Without an open device every operation returns at once: plays give
// kOALFailed, loads give null, queries give false, 0 or "".
//
// Every operation may be called from any thread; the kit's own locks guard
// its tables. Its thread touches nothing but the kit's streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Asks a play for any free source.
constexpr int32_t kOALAnySource = -3;
// What a play gives when nothing could start.
constexpr int32_t kOALFailed = -1;

// How loaders read their bytes.
enum eOAL_SampleFormat : int32_t {
  // Samples: told apart by their first bytes. Streams: by the file extension.
  eOAL_SampleFormat_Detect = 0,
  eOAL_SampleFormat_Ogg = 1,
  eOAL_SampleFormat_Wav = 2,
};

// What OAL_Init opens.
struct cOAL_Init_Params {
  // Empty: the system's default device.
  std::string DeviceName;
  // The lowest OpenAL version the device must offer.
  int32_t MajorVersion = 1;
  int32_t MinorVersion = 1;
  int32_t OutputFrequency = 44100;
  // The stream thread, and how often a second it refills the streams. Without
  // it a stream plays only what it queued when it started.
  bool UseThread = true;
  int32_t UpdatesPerSecond = 10;
  // At most this many sources are made (fewer when the device runs out).
  int32_t MaxSources = 32;
  // On: the context is asked for kDefaultMonoSources mono and
  // kDefaultStereoSources stereo sources, and the two hints below are unused.
  bool DefaultSourceHints = true;
  int32_t MonoSourcesHint = 0;
  int32_t StereoSourcesHint = 0;
  // Every stream decodes into this many buffers of this many bytes.
  int32_t StreamBufferBytes = 131072;
  int32_t StreamBufferCount = 4;
  // OpenAL's effects extension: when on, the context is asked for this many
  // sends per source. The slots and their update rate are not used yet.
  bool UseEFX = false;
  int32_t EFXSlots = 4;
  int32_t EFXSends = 4;
  int32_t EFXSlotUpdateRate = 15;

  static constexpr int32_t kDefaultMonoSources = 256;
  static constexpr int32_t kDefaultStereoSources = 0;
};

// A sound decoded whole into one OpenAL buffer. Callers only read it.
struct cOAL_Sample {
  int32_t Channels = 0;
  int32_t Frequency = 0;
  int64_t Frames = 0;
  unsigned int Buffer = 0;  // the OpenAL buffer
};

// A file decoded while it plays.
struct cOAL_Stream;

// --- Device and listener ----------------------------------------------------
// Opens the device and its context and makes the sources. True when a device
// is open (also when it already was).
bool OAL_Init(const cOAL_Init_Params& params);
// Stops the stream thread, frees every source, sample and stream still held
// and closes the device. Handles and pointers of before mean nothing after.
void OAL_Close();
// The listener's overall gain.
void OAL_Listener_SetMasterVolume(float volume);
// The listener's position (null: left where it is), velocity and the
// forward and up directions, each three floats.
void OAL_Listener_SetAttributes(const float* position, const float* velocity, const float* forward,
                                const float* up);

// --- Information for the log ------------------------------------------------
int32_t OAL_Info_GetMajorVersion();
int32_t OAL_Info_GetMinorVersion();
std::string OAL_Info_GetDeviceName();
std::string OAL_Info_GetVendorName();

// --- Samples ----------------------------------------------------------------
// Decodes the bytes (copied; the caller keeps them); null when they are
// neither Ogg Vorbis nor WAVE PCM of a kind the kit plays, or hold no sound.
cOAL_Sample* OAL_Sample_LoadFromBuffer(const void* data, size_t bytes, int32_t format);
// Starts the sample on the source of `source` when that handle is still
// current, else on any free source. A started-paused sound waits for
// OAL_Source_SetPaused(handle, false). A source is never taken from a sound
// still playing, whatever the priority. The new handle, or kOALFailed.
int32_t OAL_Sample_Play(int32_t source, cOAL_Sample* sample, float gain, bool startPaused,
                        int32_t priority);
// Stops whatever plays the sample and frees it.
void OAL_Sample_Unload(cOAL_Sample* sample);

// --- Streams ----------------------------------------------------------------
// Opens the file for streaming (Ogg Vorbis or WAVE PCM, by its extension with
// eOAL_SampleFormat_Detect); null when it cannot be opened or decoded.
cOAL_Stream* OAL_Stream_Load(const std::string& path, int32_t format);
// Starts the stream from its beginning, as OAL_Sample_Play picks its source.
// The source stays the stream's until it is stopped or the stream unloaded.
int32_t OAL_Stream_Play(int32_t source, cOAL_Stream* stream, float gain, bool startPaused);
// Stops the stream and frees it.
void OAL_Stream_Unload(cOAL_Stream* stream);

// --- Sources ----------------------------------------------------------------
void OAL_Source_Stop(int32_t handle);
// True while the sound has not ended: playing, paused, or a stream waiting
// for its next buffer. False once it ended or was stopped, and for handles
// the kit does not know.
bool OAL_Source_IsPlaying(int32_t handle);
// A gain below 0 (or not a number) is taken as 0.
void OAL_Source_SetGain(int32_t handle, float gain);
void OAL_Source_SetPaused(int32_t handle, bool paused);
// A looping stream starts again from its beginning at its end.
void OAL_Source_SetLoop(int32_t handle, bool loop);
// Three floats, relative to the listener at the origin.
void OAL_Source_SetPosition(int32_t handle, const float* position);
// Within the reference distance a sound is not attenuated by distance.
void OAL_Source_SetMinMaxDistance(int32_t handle, float referenceDistance, float maxDistance);
// The OpenAL source behind a handle, 0 for handles the kit does not know;
// for the log and for tests that ask OpenAL itself.
unsigned int OAL_Source_GetALSource(int32_t handle);
