#include "OAL_SoundKit.h"

#include "OAL_Decoders.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

ALenum ALFormatOf(const PcmFormat& format) {
  if (format.bits == 8) return format.channels == 1 ? AL_FORMAT_MONO8 : AL_FORMAT_STEREO8;
  return format.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

}  // namespace

// A stream's buffers are either queued on its source or idle, waiting to be
// filled; every field is guarded by the kit's stream lock.
struct cOAL_Stream {
  std::unique_ptr<StreamDecoder> decoder;
  ALenum alFormat = AL_NONE;
  std::vector<ALuint> buffers;
  std::vector<ALuint> idle;
  std::vector<char> staging;
  ALuint source = 0;  // 0 while it plays nowhere
  bool paused = false;
  bool loop = false;
  bool ended = false;  // decoded to its end, not looping
};

namespace {

// --- The kit's state ------------------------------------------------------------

struct SourceSlot {
  ALuint name = 0;
  int32_t handle = kOALFailed;  // the latest handle given out for it
  bool busy = false;            // holds a sound that was not stopped
  bool paused = false;
  cOAL_Sample* sample = nullptr;
  cOAL_Stream* stream = nullptr;
};

// Handles carry the source's index in their low bits and a count of plays
// above them, so every play makes a new one.
constexpr int32_t kIndexBits = 8;
constexpr int32_t kMaxSlots = 1 << kIndexBits;
constexpr uint32_t kMaxGeneration = uint32_t(INT32_MAX) >> kIndexBits;

struct Kit {
  // Guards the device, the sources and the lists of samples and streams.
  std::mutex lock;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  cOAL_Init_Params params;
  std::vector<SourceSlot> slots;
  std::set<cOAL_Sample*> samples;
  std::set<cOAL_Stream*> streams;
  uint32_t generation = 0;

  // Guards every stream's fields and the list of streams bound to a source.
  // Taken after `lock` where both are needed; the stream thread takes this
  // one alone, so a stream's decoding never holds up a one-shot sound.
  std::mutex streamLock;
  std::vector<cOAL_Stream*> active;

  std::thread updater;
  std::mutex wakeLock;
  std::condition_variable wake;
  bool stopping = false;

  ~Kit() { StopUpdater(); }

  void StopUpdater() {
    {
      std::lock_guard<std::mutex> hold(wakeLock);
      stopping = true;
    }
    wake.notify_all();
    if (updater.joinable()) updater.join();
    std::lock_guard<std::mutex> hold(wakeLock);
    stopping = false;
  }
};

Kit gKit;

bool IsOpen() { return gKit.device != nullptr; }

ALint SourceState(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

// The slot a handle names, while the handle is still its latest.
SourceSlot* SlotOf(int32_t handle) {
  if (handle < 0) return nullptr;
  const size_t index = size_t(handle) & (kMaxSlots - 1);
  if (index >= gKit.slots.size() || gKit.slots[index].handle != handle) return nullptr;
  return &gKit.slots[index];
}

// The same, only while it holds a sound that was not stopped.
SourceSlot* BusySlotOf(int32_t handle) {
  SourceSlot* slot = SlotOf(handle);
  return slot != nullptr && slot->busy ? slot : nullptr;
}

// Stream lock held. Filled bytes of the next stretch of the stream, looping
// back to its start when asked to; marks the end when there is no more.
size_t FillBuffer(cOAL_Stream& stream, ALuint buffer) {
  const PcmFormat& format = stream.decoder->Format();
  size_t filled = 0;
  bool rewound = false;
  while (filled < stream.staging.size()) {
    const size_t got =
        stream.decoder->Read(stream.staging.data() + filled, stream.staging.size() - filled);
    if (got > 0) {
      filled += got;
      rewound = false;
      continue;
    }
    // A stream that gives nothing even from its start cannot loop.
    if (stream.loop && !rewound && stream.decoder->Rewind()) {
      rewound = true;
      continue;
    }
    stream.ended = true;
    break;
  }
  filled -= filled % size_t(format.FrameBytes());
  if (filled > 0)
    alBufferData(buffer, stream.alFormat, stream.staging.data(), ALsizei(filled), format.rate);
  return filled;
}

// Stream lock held. Takes back what the source has played, refills it and
// queues it again; a source that ran dry while it should play goes on.
void RefillStream(cOAL_Stream& stream) {
  if (stream.source == 0) return;
  ALint processed = 0;
  alGetSourcei(stream.source, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(stream.source, 1, &buffer);
    stream.idle.push_back(buffer);
  }
  while (!stream.ended && !stream.idle.empty()) {
    const ALuint buffer = stream.idle.back();
    if (FillBuffer(stream, buffer) == 0) break;
    alSourceQueueBuffers(stream.source, 1, &buffer);
    stream.idle.pop_back();
  }
  ALint queued = 0;
  alGetSourcei(stream.source, AL_BUFFERS_QUEUED, &queued);
  if (!stream.paused && queued > 0 && SourceState(stream.source) != AL_PLAYING)
    alSourcePlay(stream.source);
}

// Stream lock held. The stream leaves its source; all its buffers come back.
void UnbindStream(cOAL_Stream& stream) {
  if (stream.source == 0) return;
  // Rewound, the source is back in its initial state, ready for a new start.
  alSourceRewind(stream.source);
  alSourcei(stream.source, AL_BUFFER, 0);
  stream.idle = stream.buffers;
  stream.source = 0;
  gKit.active.erase(std::remove(gKit.active.begin(), gKit.active.end(), &stream),
                    gKit.active.end());
}

// Stream lock held. True until the stream has played out.
bool StreamSounding(const cOAL_Stream& stream) {
  if (stream.source == 0) return false;
  if (stream.paused || !stream.ended) return true;
  const ALint state = SourceState(stream.source);
  return state == AL_PLAYING || state == AL_PAUSED;
}

// Kit lock held.
bool Sounding(const SourceSlot& slot) {
  if (!slot.busy) return false;
  if (slot.stream != nullptr) {
    std::lock_guard<std::mutex> hold(gKit.streamLock);
    return StreamSounding(*slot.stream);
  }
  if (slot.paused) return true;
  const ALint state = SourceState(slot.name);
  return state == AL_PLAYING || state == AL_PAUSED;
}

// Kit lock held. Silences the slot and lets go of its sound.
void FreeSlot(SourceSlot& slot) {
  if (slot.stream != nullptr) {
    std::lock_guard<std::mutex> hold(gKit.streamLock);
    UnbindStream(*slot.stream);
  } else {
    alSourceRewind(slot.name);
    alSourcei(slot.name, AL_BUFFER, 0);
  }
  slot.busy = false;
  slot.paused = false;
  slot.sample = nullptr;
  slot.stream = nullptr;
}

// Kit lock held. The source of `wanted` while that handle is current, else
// the first source with nothing left to play; a stream keeps its source
// until it is stopped. Whatever the slot held is let go, and it gets a new
// handle with the source set back to plain 2D playback.
SourceSlot* TakeSlot(int32_t wanted) {
  SourceSlot* slot = SlotOf(wanted);
  if (slot == nullptr) {
    for (SourceSlot& candidate : gKit.slots) {
      if (candidate.stream == nullptr && !Sounding(candidate)) {
        slot = &candidate;
        break;
      }
    }
  }
  if (slot == nullptr) return nullptr;
  FreeSlot(*slot);
  gKit.generation = gKit.generation >= kMaxGeneration ? 0 : gKit.generation + 1;
  slot->handle = int32_t((gKit.generation << kIndexBits) | uint32_t(slot - gKit.slots.data()));
  slot->busy = true;
  alSourcei(slot->name, AL_SOURCE_RELATIVE, AL_FALSE);
  alSource3f(slot->name, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(slot->name, AL_PITCH, 1.0f);
  alSourcef(slot->name, AL_REFERENCE_DISTANCE, 1.0f);
  alSourcef(slot->name, AL_MAX_DISTANCE, FLT_MAX);
  alSourcei(slot->name, AL_LOOPING, AL_FALSE);
  return slot;
}

float SafeGain(float gain) { return std::isnan(gain) || gain < 0.0f ? 0.0f : gain; }

void UpdaterMain(int32_t updatesPerSecond) {
  const auto period = std::chrono::milliseconds(1000 / std::max(1, updatesPerSecond));
  std::unique_lock<std::mutex> wakeHold(gKit.wakeLock);
  while (!gKit.stopping) {
    gKit.wake.wait_for(wakeHold, period, [] { return gKit.stopping; });
    if (gKit.stopping) break;
    wakeHold.unlock();
    {
      std::lock_guard<std::mutex> hold(gKit.streamLock);
      for (cOAL_Stream* stream : gKit.active) RefillStream(*stream);
    }
    wakeHold.lock();
  }
}

// Kit lock held.
void DeleteStream(cOAL_Stream* stream) {
  {
    std::lock_guard<std::mutex> hold(gKit.streamLock);
    UnbindStream(*stream);
  }
  for (SourceSlot& slot : gKit.slots) {
    if (slot.stream == stream) {
      slot.stream = nullptr;
      slot.busy = false;
      slot.paused = false;
    }
  }
  alDeleteBuffers(ALsizei(stream->buffers.size()), stream->buffers.data());
  gKit.streams.erase(stream);
  delete stream;
}

// Kit lock held.
void DeleteSample(cOAL_Sample* sample) {
  for (SourceSlot& slot : gKit.slots)
    if (slot.sample == sample) FreeSlot(slot);
  alDeleteBuffers(1, &sample->Buffer);
  gKit.samples.erase(sample);
  delete sample;
}

}  // namespace

// --- Device and listener ----------------------------------------------------

bool OAL_Init(const cOAL_Init_Params& params) {
  std::lock_guard<std::mutex> hold(gKit.lock);
  if (IsOpen()) return true;
  ALCdevice* device =
      alcOpenDevice(params.DeviceName.empty() ? nullptr : params.DeviceName.c_str());
  if (device == nullptr) return false;
  ALCint major = 0;
  ALCint minor = 0;
  alcGetIntegerv(device, ALC_MAJOR_VERSION, 1, &major);
  alcGetIntegerv(device, ALC_MINOR_VERSION, 1, &minor);
  if (major < params.MajorVersion ||
      (major == params.MajorVersion && minor < params.MinorVersion)) {
    alcCloseDevice(device);
    return false;
  }
  std::vector<ALCint> attributes = {ALC_FREQUENCY, params.OutputFrequency};
  attributes.push_back(ALC_MONO_SOURCES);
  attributes.push_back(params.DefaultSourceHints ? cOAL_Init_Params::kDefaultMonoSources
                                                 : params.MonoSourcesHint);
  attributes.push_back(ALC_STEREO_SOURCES);
  attributes.push_back(params.DefaultSourceHints ? cOAL_Init_Params::kDefaultStereoSources
                                                 : params.StereoSourcesHint);
  if (params.UseEFX && alcIsExtensionPresent(device, "ALC_EXT_EFX")) {
    attributes.push_back(ALC_MAX_AUXILIARY_SENDS);
    attributes.push_back(params.EFXSends);
  }
  attributes.push_back(0);
  ALCcontext* context = alcCreateContext(device, attributes.data());
  if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    return false;
  }
  gKit.device = device;
  gKit.context = context;
  gKit.params = params;
  alGetError();
  const int32_t wanted = std::clamp(params.MaxSources, 0, kMaxSlots);
  for (int32_t i = 0; i < wanted; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;
    SourceSlot slot;
    slot.name = source;
    gKit.slots.push_back(slot);
  }
  if (params.UseThread) gKit.updater = std::thread(UpdaterMain, params.UpdatesPerSecond);
  return true;
}

void OAL_Close() {
  gKit.StopUpdater();
  std::lock_guard<std::mutex> hold(gKit.lock);
  if (!IsOpen()) return;
  while (!gKit.streams.empty()) DeleteStream(*gKit.streams.begin());
  while (!gKit.samples.empty()) DeleteSample(*gKit.samples.begin());
  for (SourceSlot& slot : gKit.slots) {
    FreeSlot(slot);
    alDeleteSources(1, &slot.name);
  }
  gKit.slots.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(gKit.context);
  alcCloseDevice(gKit.device);
  gKit.context = nullptr;
  gKit.device = nullptr;
}

void OAL_Listener_SetMasterVolume(float volume) {
  std::lock_guard<std::mutex> hold(gKit.lock);
  if (IsOpen()) alListenerf(AL_GAIN, SafeGain(volume));
}

void OAL_Listener_SetAttributes(const float* position, const float* velocity, const float* forward,
                                const float* up) {
  std::lock_guard<std::mutex> hold(gKit.lock);
  if (!IsOpen()) return;
  if (position != nullptr) alListenerfv(AL_POSITION, position);
  if (velocity != nullptr) alListenerfv(AL_VELOCITY, velocity);
  if (forward != nullptr && up != nullptr) {
    const ALfloat orientation[6] = {forward[0], forward[1], forward[2], up[0], up[1], up[2]};
    alListenerfv(AL_ORIENTATION, orientation);
  }
}

// --- Information --------------------------------------------------------------

int32_t OAL_Info_GetMajorVersion() {
  std::lock_guard<std::mutex> hold(gKit.lock);
  ALCint major = 0;
  if (IsOpen()) alcGetIntegerv(gKit.device, ALC_MAJOR_VERSION, 1, &major);
  return major;
}

int32_t OAL_Info_GetMinorVersion() {
  std::lock_guard<std::mutex> hold(gKit.lock);
  ALCint minor = 0;
  if (IsOpen()) alcGetIntegerv(gKit.device, ALC_MINOR_VERSION, 1, &minor);
  return minor;
}

std::string OAL_Info_GetDeviceName() {
  std::lock_guard<std::mutex> hold(gKit.lock);
  if (!IsOpen()) return std::string();
  const ALCchar* name = alcGetString(gKit.device, ALC_DEVICE_SPECIFIER);
  return name != nullptr ? name : "";
}

std::string OAL_Info_GetVendorName() {
  std::lock_guard<std::mutex> hold(gKit.lock);
  if (!IsOpen()) return std::string();
  const ALchar* vendor = alGetString(AL_VENDOR);
  return vendor != nullptr ? vendor : "";
}

// --- Samples --------------------------------------------------------------------

cOAL_Sample* OAL_Sample_LoadFromBuffer(const void* data, size_t bytes, int32_t format) {
  {
    std::lock_guard<std::mutex> hold(gKit.lock);
    if (!IsOpen()) return nullptr;
  }
  if (data == nullptr) return nullptr;
  const auto* base = static_cast<const unsigned char*>(data);
  const bool looksOgg = bytes >= 4 && std::memcmp(base, "OggS", 4) == 0;
  const bool looksWave =
      bytes >= 12 && std::memcmp(base, "RIFF", 4) == 0 && std::memcmp(base + 8, "WAVE", 4) == 0;
  if (format == eOAL_SampleFormat_Detect)
    format = looksOgg ? eOAL_SampleFormat_Ogg : looksWave ? eOAL_SampleFormat_Wav : -1;

  // Decoded outside the lock: a long decode must not hold up other sounds.
  PcmFormat pcmFormat;
  std::vector<char> decoded;
  const void* pcm = nullptr;
  size_t pcmBytes = 0;
  if (format == eOAL_SampleFormat_Ogg) {
    if (!DecodeOgg(base, bytes, &pcmFormat, &decoded)) return nullptr;
    pcm = decoded.data();
    pcmBytes = decoded.size();
  } else if (format == eOAL_SampleFormat_Wav) {
    MemoryInput in(base, bytes);
    uint32_t dataBytes = 0;
    if (!ReadWaveHeader(in, &pcmFormat, &dataBytes)) return nullptr;
    // A data chunk that claims more than the file holds plays what is there.
    pcm = base + in.Position();
    pcmBytes = std::min<size_t>(dataBytes, bytes - in.Position());
  } else {
    return nullptr;
  }
  const size_t frameBytes = size_t(pcmFormat.FrameBytes());
  pcmBytes -= pcmBytes % frameBytes;
  if (pcmBytes == 0 || pcmBytes > size_t(INT32_MAX)) return nullptr;

  std::lock_guard<std::mutex> hold(gKit.lock);
  if (!IsOpen()) return nullptr;
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return nullptr;
  alBufferData(buffer, ALFormatOf(pcmFormat), pcm, ALsizei(pcmBytes), pcmFormat.rate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return nullptr;
  }
  auto* sample = new cOAL_Sample;
  sample->Channels = pcmFormat.channels;
  sample->Frequency = pcmFormat.rate;
  sample->Frames = int64_t(pcmBytes / frameBytes);
  sample->Buffer = buffer;
  gKit.samples.insert(sample);
  return sample;
}

int32_t OAL_Sample_Play(int32_t source, cOAL_Sample* sample, float gain, bool startPaused,
                        int32_t /*priority*/) {
  std::lock_guard<std::mutex> hold(gKit.lock);
  if (!IsOpen() || gKit.samples.count(sample) == 0) return kOALFailed;
  SourceSlot* slot = TakeSlot(source);
  if (slot == nullptr) return kOALFailed;
  slot->sample = sample;
  slot->paused = startPaused;
  alSourcei(slot->name, AL_BUFFER, ALint(sample->Buffer));
  alSourcef(slot->name, AL_GAIN, SafeGain(gain));
  if (!startPaused) alSourcePlay(slot->name);
  return slot->handle;
}

void OAL_Sample_Unload(cOAL_Sample* sample) {
  std::lock_guard<std::mutex> hold(gKit.lock);
  if (gKit.samples.count(sample) != 0) DeleteSample(sample);
}

// --- Streams --------------------------------------------------------------------

cOAL_Stream* OAL_Stream_Load(const std::string& path, int32_t format) {
  {
    std::lock_guard<std::mutex> hold(gKit.lock);
    if (!IsOpen()) return nullptr;
  }
  std::unique_ptr<StreamDecoder> decoder = OpenStreamDecoder(path, format);
  if (!decoder) return nullptr;

  std::lock_guard<std::mutex> hold(gKit.lock);
  if (!IsOpen()) return nullptr;
  const int32_t count = std::max(1, gKit.params.StreamBufferCount);
  const size_t frameBytes = size_t(decoder->Format().FrameBytes());
  const size_t bytes =
      std::max<size_t>(size_t(std::max(0, gKit.params.StreamBufferBytes)), frameBytes) /
      frameBytes * frameBytes;
  auto stream = std::make_unique<cOAL_Stream>();
  alGetError();
  stream->buffers.resize(size_t(count));
  alGenBuffers(count, stream->buffers.data());
  if (alGetError() != AL_NO_ERROR) return nullptr;
  stream->alFormat = ALFormatOf(decoder->Format());
  stream->decoder = std::move(decoder);
  stream->idle = stream->buffers;
  stream->staging.resize(bytes);
  gKit.streams.insert(stream.get());
  return stream.release();
}

int32_t OAL_Stream_Play(int32_t source, cOAL_Stream* stream, float gain, bool startPaused) {
  std::lock_guard<std::mutex> hold(gKit.lock);
  if (!IsOpen() || gKit.streams.count(stream) == 0) return kOALFailed;
  // A stream plays on one source at a time.
  for (SourceSlot& slot : gKit.slots)
    if (slot.stream == stream) FreeSlot(slot);
  SourceSlot* slot = TakeSlot(source);
  if (slot == nullptr) return kOALFailed;
  slot->stream = stream;
  alSourcef(slot->name, AL_GAIN, SafeGain(gain));
  std::lock_guard<std::mutex> streamHold(gKit.streamLock);
  stream->decoder->Rewind();
  stream->ended = false;
  stream->paused = startPaused;
  stream->source = slot->name;
  gKit.active.push_back(stream);
  RefillStream(*stream);
  return slot->handle;
}

void OAL_Stream_Unload(cOAL_Stream* stream) {
  std::lock_guard<std::mutex> hold(gKit.lock);
  if (gKit.streams.count(stream) != 0) DeleteStream(stream);
}

// --- Sources --------------------------------------------------------------------

void OAL_Source_Stop(int32_t handle) {
  std::lock_guard<std::mutex> hold(gKit.lock);
  if (SourceSlot* slot = BusySlotOf(handle)) FreeSlot(*slot);
}

bool OAL_Source_IsPlaying(int32_t handle) {
  std::lock_guard<std::mutex> hold(gKit.lock);
  const SourceSlot* slot = BusySlotOf(handle);
  return slot != nullptr && Sounding(*slot);
}

void OAL_Source_SetGain(int32_t handle, float gain) {
  std::lock_guard<std::mutex> hold(gKit.lock);
  if (const SourceSlot* slot = BusySlotOf(handle)) alSourcef(slot->name, AL_GAIN, SafeGain(gain));
}

void OAL_Source_SetPaused(int32_t handle, bool paused) {
  std::lock_guard<std::mutex> hold(gKit.lock);
  SourceSlot* slot = BusySlotOf(handle);
  if (slot == nullptr || !Sounding(*slot)) return;
  // The stream thread starts a stream's source again when it ran dry, unless
  // it is paused: the flag and the source change together under its lock.
  std::unique_lock<std::mutex> streamHold(gKit.streamLock, std::defer_lock);
  if (slot->stream != nullptr) {
    streamHold.lock();
    slot->stream->paused = paused;
  }
  slot->paused = paused;
  const ALint state = SourceState(slot->name);
  if (paused && state == AL_PLAYING) alSourcePause(slot->name);
  if (!paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(slot->name);
}

void OAL_Source_SetLoop(int32_t handle, bool loop) {
  std::lock_guard<std::mutex> hold(gKit.lock);
  SourceSlot* slot = BusySlotOf(handle);
  if (slot == nullptr) return;
  if (slot->stream == nullptr) {
    alSourcei(slot->name, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    return;
  }
  std::lock_guard<std::mutex> streamHold(gKit.streamLock);
  cOAL_Stream& stream = *slot->stream;
  stream.loop = loop;
  // A short stream may have decoded to its end when it started: a loop asked
  // for now carries on from its start into the buffers still idle.
  if (loop && stream.ended && stream.decoder->Rewind()) {
    stream.ended = false;
    RefillStream(stream);
  }
}

void OAL_Source_SetPosition(int32_t handle, const float* position) {
  std::lock_guard<std::mutex> hold(gKit.lock);
  if (position == nullptr) return;
  if (const SourceSlot* slot = BusySlotOf(handle)) alSourcefv(slot->name, AL_POSITION, position);
}

void OAL_Source_SetMinMaxDistance(int32_t handle, float referenceDistance, float maxDistance) {
  std::lock_guard<std::mutex> hold(gKit.lock);
  if (const SourceSlot* slot = BusySlotOf(handle)) {
    alSourcef(slot->name, AL_REFERENCE_DISTANCE, referenceDistance);
    alSourcef(slot->name, AL_MAX_DISTANCE, maxDistance);
  }
}

unsigned int OAL_Source_GetALSource(int32_t handle) {
  std::lock_guard<std::mutex> hold(gKit.lock);
  const SourceSlot* slot = SlotOf(handle);
  return slot != nullptr ? slot->name : 0;
}
