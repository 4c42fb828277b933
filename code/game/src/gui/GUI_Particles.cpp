/*
 * Reads particle configurations from files, runs emitters that move, fade and draw sparks by them,
 * and launches random fireworks on top. A configuration is found by name and an emitter keeps a
 * plain pointer to it, so emitters must go before configurations do. The manager owns the emitters
 * in two lists: Emmiters is drawn, and those that burn out move to CachedEmmiters, where
 * CreateEmmiter finds them for reuse. Motion and fading advance once per Draw call, while emission
 * and lifetime follow the clock in milliseconds. GUI_Fireworks adds emitters at random intervals
 * and draws through the manager.
 */
#include "GUI_Particles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <set>

#include "GFileList.h"
#include "GRandom.h"
#include "GUI_Host.h"
#include "GUI_Sounds.h"
#include "GVertexBuffer.h"
#include "IniLoader.h"
#include "PlatformUtils.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

std::vector<std::unique_ptr<GUI_ParticleConfig>> GUI_ParticleConfig::All;
bool GUI_ParticleConfig::BOpened = false;
GUI_ParticleManager::EmmiterList GUI_ParticleManager::Emmiters;
GUI_ParticleManager::EmmiterList GUI_ParticleManager::CachedEmmiters;

namespace {

constexpr float kDegreesToRadians = 3.1415927f / 180.0f;
constexpr uint32_t kWhiteBelowAlpha = 0x00FFFFFFu;

// Names already reported missing: a firework kind no file defines is
// reported once, not at every burst.
std::set<std::string>& ReportedNames() {
  static std::set<std::string> names;
  return names;
}

float Now() { return static_cast<float>(PlatformUtils::GetTicks()); }

// A count read from a file as a float, cut towards zero; what no int holds
// (a NaN, an endless value) reads as none.
int32_t TruncatedCount(float value) {
  // The bounds are the largest floats an int32_t can hold, since converting anything beyond them
  // is undefined. 12.9 gives 12 and -3.7 gives -3.
  if (!(value > -2147483520.0f && value < 2147483520.0f)) return 0;
  return static_cast<int32_t>(value);
}

// The alpha byte of an opacity, cut towards zero.
uint32_t AlphaByte(float opacity) {
  const float scaled = opacity * 255.0f;
  // Written so that a NaN fails the test and counts as invisible. An opacity of 0.5 gives 127, and
  // anything below 1/255 gives 0, which ends the particle in Draw.
  if (!(scaled > 0.0f)) return 0;
  return scaled >= 255.0f ? 255u : static_cast<uint32_t>(scaled);
}

// Save writes the same keys from a table of its own, so a new field must be added in both places
// to survive saving and loading.
void ReadConfig(GUI_ParticleConfig& config, const IniLoader& ini) {
  config.Name = ini.GetValue("Name");
  config.TextureName = ini.GetValue("TextureName");
  config.Texture.SetTexture(config.TextureName);
  const struct {
    const char* key;
    float* field;
  } kFloats[] = {
      {"MinXVelocity", &config.MinXVelocity}, {"MaxXVelocity", &config.MaxXVelocity},
      {"MinYVelocity", &config.MinYVelocity}, {"MaxYVelocity", &config.MaxYVelocity},
      {"MinSize", &config.MinSize},           {"MaxSize", &config.MaxSize},
      {"AlphaFalloff", &config.AlphaFalloff}, {"SizeFalloff", &config.SizeFalloff},
      {"SpeedFalloff", &config.SpeedFalloff}, {"XScatter", &config.XScatter},
      {"YScatter", &config.YScatter},         {"ParticlesPerSecond", &config.ParticlesPerSecond},
      {"Lifetime", &config.Lifetime},
  };
  for (const auto& entry : kFloats) *entry.field = ini.GetValueF(entry.key, 0.0f);
  config.InitialParticles = TruncatedCount(ini.GetValueF("InitialParticles", 0.0f));
}

}  // namespace

// --- Configurations ----------------------------------------------------------

void GUI_ParticleConfig::Open() {
  if (BOpened) return;
  All.clear();
  GFileList files;
  files.fullPaths = true;
  files.AddFiles(kPattern);
  for (const std::string& path : files.names) {
    auto config = std::make_unique<GUI_ParticleConfig>();
    IniLoader ini;
    ini.LoadSection(kSection, path);
    ReadConfig(*config, ini);
    All.push_back(std::move(config));
  }
  BOpened = true;
}

void GUI_ParticleConfig::Close() {
  // Emitters point at their configurations: they go first.
  GUI_ParticleManager::ClearEmmiters();
  All.clear();
  BOpened = false;
  // A name still missing after the files are read again is then reported once more.
  ReportedNames().clear();
}

// When two files define the same name, the one loaded first wins.
GUI_ParticleConfig* GUI_ParticleConfig::FindConfig(const std::string& name) {
  for (const std::unique_ptr<GUI_ParticleConfig>& config : All)
    if (config->Name == name) return config.get();
  return nullptr;
}

// Opens the configurations on first use. An unknown name gives null, so callers must test the
// result; insert reports true only for a name not yet in the set, which keeps later calls silent.
GUI_ParticleConfig* GUI_ParticleConfig::GetConfig(const std::string& name) {
  if (!BOpened) Open();
  GUI_ParticleConfig* config = FindConfig(name);
  if (!config && ReportedNames().insert(name).second) {
    TalmericError("Particle config not found", __FILE__, __LINE__);
    TalmericAssert(false, __FILE__, __LINE__, "PConfig");
  }
  return config;
}

bool GUI_ParticleConfig::Save(const std::string& path) const {
  FILE* file = PlatformUtils::OpenFile(path, "wt");
  TalmericAssert(file != nullptr, __FILE__, __LINE__, "file");
  if (!file) return false;
  std::fprintf(file, "[config]\n");
  std::fprintf(file, "Name = %s\n", Name.c_str());
  std::fprintf(file, "TextureName = %s\n", TextureName.c_str());
  const struct {
    const char* key;
    float value;
  } kFloats[] = {
      {"MinXVelocity", MinXVelocity}, {"MaxXVelocity", MaxXVelocity},
      {"MinYVelocity", MinYVelocity}, {"MaxYVelocity", MaxYVelocity},
      {"AlphaFalloff", AlphaFalloff}, {"SizeFalloff", SizeFalloff},
      {"SpeedFalloff", SpeedFalloff}, {"XScatter", XScatter},
      {"YScatter", YScatter},         {"MinSize", MinSize},
      {"MaxSize", MaxSize},           {"ParticlesPerSecond", ParticlesPerSecond},
  };
  // Three decimals are kept, so a falloff of 0.0126 is saved as 0.013.
  for (const auto& entry : kFloats) std::fprintf(file, "%s = %.3f\n", entry.key, entry.value);
  std::fprintf(file, "InitialParticles = %d\n", InitialParticles);
  std::fprintf(file, "Lifetime = %.3f\n", Lifetime);
  // Buffered output may reach the disk only here, so a failed close means a failed save.
  return std::fclose(file) == 0;
}

// --- Particles ---------------------------------------------------------------

GUI_BaseParticle::GUI_BaseParticle() = default;

// The slot number comes from the vertex pointer: a particle whose PVerts is &Vertices[12] is
// number 3.
void GUI_BaseParticle::Init() {
  if (PEmmiter && PVerts)
    PEmmiter->InitParticle(static_cast<int32_t>((PVerts - PEmmiter->Vertices) / 4));
}

void GUI_BaseParticle::Draw() {}

// --- Emitters ----------------------------------------------------------------

GUI_ParticleEmmiter::GUI_ParticleEmmiter(const char* name, V2 point) : X(point.x), Y(point.y) {
  // Slot i owns vertices 4i to 4i + 3. These links point into the emitter itself and are set only
  // here, so an emitter must stay at its address; the manager's lists move the owning pointer, not
  // the object.
  for (int32_t i = 0; i < kMaxParticles; ++i) {
    Particles[i].PEmmiter = this;
    Particles[i].PVerts = &Vertices[i * 4];
  }
  StartTime = Now();
  PConfig = GUI_ParticleConfig::GetConfig(name ? name : "");
  // An emitter without a configuration is of no use: CreateEmmiter and CacheEmmiter test PConfig
  // and discard it.
  if (!PConfig) return;
  BActive = true;
  CreateInitialParticles();
  LastEmissionTime = Now();
  RenderMode = GEngine::RENDERMODE_BURN;
}

void GUI_ParticleEmmiter::InitParticle(int32_t index) {
  if (!PConfig || index < 0 || index >= kMaxParticles) return;
  const GUI_ParticleConfig& config = *PConfig;
  GUI_BaseParticle& particle = Particles[index];
  particle.X = X + GRandom::UIRandReal(-config.XScatter, config.XScatter);
  particle.Y = Y + GRandom::UIRandReal(-config.YScatter, config.YScatter);
  particle.Size = GRandom::UIRandReal(config.MinSize, config.MaxSize);
  particle.Opacity = 1.0f;
  particle.BAlive = true;
  const float uv[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
  // The texture corners run top left, top right, bottom left, bottom right, and Draw must compute
  // its corners in that order. The positions and the zero alpha are placeholders that Draw
  // overwrites before the vertices are copied.
  for (int i = 0; i < 4; ++i)
    particle.PVerts[i] = {0.0f, 0.0f, 0.0f, 1.0f, kWhiteBelowAlpha, uv[i][0], uv[i][1]};
  particle.Angle = GRandom::UIRandReal(0.0f, 360.0f);
  particle.Sine = std::sin(particle.Angle * kDegreesToRadians);
  particle.Cosine = std::cos(particle.Angle * kDegreesToRadians);
  // One speed serves both axes, so the spark flies along its angle: speed 4 at 30 degrees gives 2
  // to the right and about 3.46 up.
  const float speed = GRandom::UIRandReal(config.MinXVelocity, config.MaxXVelocity);
  // Angle 0 goes straight up the screen, 90 to the right.
  particle.VelocityX = speed * particle.Sine;
  particle.VelocityY = -speed * particle.Cosine;
  particle.StartSize = particle.Size;
  particle.StartOpacity = particle.Opacity;
  particle.StartVelocity = speed;
  particle.StartX = particle.X;
  particle.StartY = particle.Y;
}

void GUI_ParticleEmmiter::CreateInitialParticles() {
  if (!PConfig) return;
  // Capped at the number of slots; a negative count from the file creates nothing.
  const int32_t count = std::min(PConfig->InitialParticles, kMaxParticles);
  for (int32_t i = 0; i < count; ++i) InitParticle(i);
}

// Takes the first free slot; with every slot alive the new particle is dropped.
void GUI_ParticleEmmiter::InitDeadParticle() {
  for (int32_t i = 0; i < kMaxParticles; ++i) {
    if (!Particles[i].BAlive) {
      InitParticle(i);
      return;
    }
  }
}

void GUI_ParticleEmmiter::Reset(V2 point) {
  // Every slot is cleared, so no spark of the last burst comes back at its
  // old place.
  for (GUI_BaseParticle& particle : Particles) particle.BAlive = false;
  StartTime = Now();
  BActive = PConfig != nullptr;
  // The position must be set before CreateInitialParticles, which scatters the sparks around it.
  X = point.x;
  Y = point.y;
  LiveCount = 0;
  CreateInitialParticles();
  LastEmissionTime = Now();
  RenderMode = GEngine::RENDERMODE_BURN;
}

void GUI_ParticleEmmiter::Draw() {
  if (!BActive || !PConfig) return;
  const GUI_ParticleConfig& config = *PConfig;
  GVertexBuffer& batch = GVertexBuffer::GlobalVB;
  LiveCount = 0;
  for (GUI_BaseParticle& p : Particles) {
    if (!p.BAlive) continue;
    // Falloffs are shares lost per call: with 0.02 the opacity is about 0.36 after 50 frames.
    p.Opacity *= 1.0f - config.AlphaFalloff;
    p.Size *= 1.0f - config.SizeFalloff;
    p.X += p.VelocityX;
    p.Y += p.VelocityY;
    if (config.SpeedFalloff != 0.0f) {
      p.VelocityX *= 1.0f - config.SpeedFalloff;
      p.VelocityY *= 1.0f - config.SpeedFalloff;
    }
    // Added to the position and not to the velocity, so the drift neither builds up nor shrinks
    // with SpeedFalloff.
    p.Y += kDriftPerFrame;
    const uint32_t alpha = AlphaByte(p.Opacity);
    const uint32_t colour = alpha << 24 | kWhiteBelowAlpha;
    const float s = p.Size * p.Sine;
    const float c = p.Size * p.Cosine;
    // Size is half the square's side. At angle 0 and Size 10 the corners lie 10 pixels either side
    // of the centre; at 90 the picture's top edge faces right, matching the direction of flight.
    const float corners[4][2] = {{p.X + s - c, p.Y - s - c},
                                 {p.X + c + s, p.Y + s - c},
                                 {p.X - s - c, p.Y + c - s},
                                 {p.X + c - s, p.Y + c + s}};
    for (int i = 0; i < 4; ++i) {
      p.PVerts[i].x = corners[i][0];
      p.PVerts[i].y = corners[i][1];
      p.PVerts[i].colour = colour;
    }
    // Tested before CopyIn, so a spark that dies this frame is neither drawn nor counted, and its
    // slot is free for the emission below.
    if (alpha == 0 || p.Size < 0.5f) {
      p.BAlive = false;
      continue;
    }
    batch.CopyIn(p.PVerts, 4);
    ++LiveCount;
  }
  // With no live particle nothing was copied into the shared batch, so returning leaves nothing
  // behind in it. Emission comes after this point, so a configuration without initial particles
  // ends at its first Draw.
  if (LiveCount == 0) {
    // Finished: nothing more is emitted, so nothing waits unseen in a slot.
    BActive = false;
    return;
  }
  GEngine* engine = GEngine::GetEngine();
  config.Texture.Set();
  if (RenderMode == GEngine::RENDERMODE_BURN) engine->SetBurnBlendMode();
  batch.DrawCopiedIn();
  // Restored so that whatever is drawn next does not inherit the burn blending.
  if (RenderMode == GEngine::RENDERMODE_BURN) engine->SetNormalBlendMode();

  const float now = Now();
  // A Lifetime of 0 or less sets no time limit. Once it has passed, the remaining sparks still
  // fade out before the emitter turns inactive.
  if (config.Lifetime > 0.0f && !(now - StartTime < config.Lifetime)) return;
  // The fraction of a particle left over at an emission is dropped.
  const float due = (now - LastEmissionTime) / 1000.0f * config.ParticlesPerSecond;
  // LastEmissionTime stays put until a whole particle is due. At 20 per second and 16 ms frames,
  // due grows 0.32, 0.64, 0.96, 1.28, so one comes on the fourth frame.
  if (!(due >= 1.0f)) return;
  LastEmissionTime = now;
  // Capped before the conversion, so a long pause can neither overflow the count nor ask for more
  // than the slots hold.
  const int32_t count = due >= kMaxParticles ? kMaxParticles : static_cast<int32_t>(due);
  for (int32_t i = 0; i < count; ++i) InitDeadParticle();
}

// --- The manager -------------------------------------------------------------

void GUI_ParticleManager::Open() {
  ClearEmmiters();
  // Close has to come first: Open does nothing while the configurations are marked open, so the
  // files would not be read again.
  GUI_ParticleConfig::Close();
  GUI_ParticleConfig::Open();
}

void GUI_ParticleManager::Close() { GUI_ParticleConfig::Close(); }

// The manager keeps ownership of the result. Once that emitter burns out, a later call may reset
// it for another burst, so a kept pointer can end up showing a different one. Null means the name
// has no configuration.
GUI_ParticleEmmiter* GUI_ParticleManager::CreateEmmiter(const char* name, V2 point) {
  const std::string wanted = name ? name : "";
  for (auto it = CachedEmmiters.begin(); it != CachedEmmiters.end(); ++it) {
    if ((*it)->PConfig && (*it)->PConfig->Name == wanted) {
      Emmiters.splice(Emmiters.end(), CachedEmmiters, it);
      GUI_ParticleEmmiter* emmiter = Emmiters.back().get();
      emmiter->Reset(point);
      return emmiter;
    }
  }
  auto emmiter = std::make_unique<GUI_ParticleEmmiter>(wanted.c_str(), point);
  if (!emmiter->PConfig) return nullptr;
  Emmiters.push_back(std::move(emmiter));
  return Emmiters.back().get();
}

void GUI_ParticleManager::Draw() {
  for (const std::unique_ptr<GUI_ParticleEmmiter>& emmiter : Emmiters) emmiter->Draw();
  for (auto it = Emmiters.begin(); it != Emmiters.end();) {
    // Taken before the splice, which carries the iterator into the other list; stepping it
    // afterwards would walk the cached emitters.
    auto next = std::next(it);
    if (!(*it)->BActive) CachedEmmiters.splice(CachedEmmiters.end(), Emmiters, it);
    it = next;
  }
}

// Destroys the emitters being drawn, so pointers to them from CreateEmmiter become invalid; the
// cached ones stay.
void GUI_ParticleManager::KillActiveEmmiters() { Emmiters.clear(); }

void GUI_ParticleManager::ClearEmmiters() {
  Emmiters.clear();
  CachedEmmiters.clear();
}

// Takes ownership: the emitter must come from new and must not already be in a list.
void GUI_ParticleManager::AddEmmiter(GUI_ParticleEmmiter* emmiter) {
  if (emmiter) Emmiters.emplace_back(emmiter);
}

// Builds an emitter ahead of its first burst. The sparks its constructor creates are never seen,
// because only Emmiters is drawn and Reset clears them on reuse.
void GUI_ParticleManager::CacheEmmiter(const char* name) {
  auto emmiter = std::make_unique<GUI_ParticleEmmiter>(name, V2{0.0f, 0.0f});
  if (emmiter->PConfig) CachedEmmiters.push_back(std::move(emmiter));
}

// Moves at most one finished emitter per call and returns true if it found one.
bool GUI_ParticleManager::PruneEmmiter() {
  for (auto it = Emmiters.begin(); it != Emmiters.end(); ++it) {
    if (!(*it)->BActive) {
      CachedEmmiters.splice(CachedEmmiters.end(), Emmiters, it);
      return true;
    }
  }
  return false;
}

void GUI_ParticleManager::debug_DrawStats() {
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  float y = 100.0f;
  for (const std::unique_ptr<GUI_ParticleEmmiter>& emmiter : Emmiters) {
    char line[256];
    std::snprintf(line, sizeof(line), "%s Parts: %d",
                  emmiter->PConfig ? emmiter->PConfig->Name.c_str() : "", emmiter->LiveCount);
    text->AddQueueString(line, 32.0f, y, GUI_Host::TextColourBlack, 0.0f,
                         LibTextEngine::ALIGN_LEFT);
    y += 16.0f;
  }
  text->ProcessTextQueue(-1);
}

// --- Fireworks ---------------------------------------------------------------

void GUI_Fireworks::Start(float duration) {
  BRunning = true;
  Duration = duration;
  DisplayClock.StartTimer();
  AddFirework();
}

void GUI_Fireworks::Draw() {
  // Runs first so that a firework launched now is drawn in the same frame. The manager's Draw
  // steps every active emitter, so calling it separately in the same frame would double their
  // speed.
  Process();
  GUI_ParticleManager::Draw();
}

// Only launching stops; sparks already in the air burn out as long as Draw is called.
void GUI_Fireworks::StopDisplay() { BRunning = false; }

void GUI_Fireworks::ForceEnd() {
  BRunning = false;
  // Clears every active emitter, including those that no firework created.
  GUI_ParticleManager::KillActiveEmmiters();
}

void GUI_Fireworks::Process() {
  if (!BRunning) return;
  // At most one launch per call, however long the last frame took; the next interval counts from
  // that launch.
  if (Now() - LastLaunchTime > NextInterval) AddFirework();
  DisplayClock.Update();
  if (DisplayClock.Total >= Duration) BRunning = false;
}

void GUI_Fireworks::AddFirework() {
  const GEngine* engine = GEngine::GetEngine();
  const V2 point = {GRandom::UIRandReal(0.0f, static_cast<float>(engine->GetWidth())),
                    GRandom::UIRandReal(0.0f, static_cast<float>(engine->GetHeight()))};
  // The result is not needed: a kind without a configuration shows nothing, but the interval and
  // the sound go on as usual.
  GUI_ParticleManager::CreateEmmiter(kKindNames[GRandom::UIRandomChoice(kKinds)], point);
  NextInterval = GRandom::UIRandReal(kMinIntervalMs, kMaxIntervalMs);
  LastLaunchTime = Now();
  PlaySound();
}

const char* GUI_Fireworks::PlaySound() {
  const float volume = GRandom::UIRandReal(0.25f, 1.0f);
  const float pan = GRandom::UIRandReal(-10.0f, 10.0f);
  const float u = GRandom::UIRandUnitFloat();
  // With u spread evenly from 0 to 1, the four files come up in about 33, 33, 26 and 8 of 100
  // calls.
  const char* file = u < 0.33f   ? "vq_firework_1.ogg"
                     : u < 0.66f ? "vq_firework_3bangs.ogg"
                     : u < 0.92f ? "vq_firework_loudbang.ogg"
                                 : "vq_firework_firecracker.ogg";
  GUI_GetSounds()->PlayPannedSound(file, volume, pan);
  return file;
}

GUI_Fireworks* GUI_GetFireworks() {
  static GUI_Fireworks fireworks;
  return &fireworks;
}
