// Sparks and bursts drawn over the screens, and the fireworks display built
// on them. A particle kind is data: each "data/particles/*.txt" file is one
// configuration (texture, speeds, sizes, fading, scatter, emission rate,
// initial burst, lifetime). An emitter is one burst of one configuration at
// a screen point; the manager keeps the live emitters and reuses finished
// ones for the next burst of the same kind. Motion and fading are per drawn
// frame; only emission and lifetime run on the clock.
//
// Every random number here comes from the interface table, so a display on
// the screen never shifts a seeded game.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "GEngine.h"
#include "PlainTypes.h"
#include "SmartTexture.h"
#include "TalmericTimer.h"

class GUI_ParticleEmmiter;

class GUI_ParticleConfig {
 public:
  // Where the particle files are, in the install folder.
  static constexpr const char* kPattern = "data/particles/*.txt";
  static constexpr const char* kSection = "config";

  GUI_ParticleConfig() = default;
  virtual ~GUI_ParticleConfig() = default;

  // Reads every particle file once (until Close).
  static void Open();
  // Deletes every configuration; the files are read again on next use.
  static void Close();
  // The first configuration of the name (read the files first if need be);
  // null, reported once per name, when none has it.
  static GUI_ParticleConfig* GetConfig(const std::string& name);
  // The first configuration of the name, or null, reporting nothing.
  static GUI_ParticleConfig* FindConfig(const std::string& name);
  // Writes the configuration as a particle file; false when it cannot.
  bool Save(const std::string& path) const;

  SmartTexture Texture;
  std::string Name;
  std::string TextureName;
  float MinXVelocity = 0.0f;  // launch speed, pixels a frame
  float MaxXVelocity = 0.0f;
  float MinYVelocity = 0.0f;  // read and written, not used in motion
  float MaxYVelocity = 0.0f;
  float MinSize = 0.0f;  // half the side of a particle's square, pixels
  float MaxSize = 0.0f;
  float AlphaFalloff = 0.0f;  // shares lost each frame
  float SizeFalloff = 0.0f;
  float SpeedFalloff = 0.0f;
  float XScatter = 0.0f;  // largest offset of a new particle, pixels
  float YScatter = 0.0f;
  float ParticlesPerSecond = 0.0f;
  int32_t InitialParticles = 0;
  float Lifetime = 0.0f;  // milliseconds of emission; 0 or less: no limit

  // Every configuration, in load order.
  static std::vector<std::unique_ptr<GUI_ParticleConfig>> All;
  static bool BOpened;
};

// One particle's record inside its emitter.
class GUI_BaseParticle {
 public:
  GUI_BaseParticle();
  // Nothing calls these: the emitter does the work on its records.
  void Init();
  void Draw();

  GUI_ParticleEmmiter* PEmmiter = nullptr;  // not owned
  bool BAlive = false;
  float VelocityX = 0.0f;  // pixels a frame
  float VelocityY = 0.0f;
  float StartSize = 0.0f;
  float StartOpacity = 0.0f;
  float StartVelocity = 0.0f;
  float StartX = 0.0f;
  float StartY = 0.0f;
  float Size = 0.0f;  // half the side of the square
  float Opacity = 0.0f;
  float X = 0.0f;  // the square's centre
  float Y = 0.0f;
  _D3DTLVERTEX* PVerts = nullptr;  // four, in the emitter's array
  float Angle = 0.0f;              // degrees, 0 straight up the screen
  float Sine = 0.0f;
  float Cosine = 0.0f;
};

class GUI_ParticleEmmiter {
 public:
  static constexpr int32_t kMaxParticles = 256;
  // Every particle sinks this far each frame (a drift, not a fall).
  static constexpr float kDriftPerFrame = 0.16f;

  // A burst of the named configuration at the point; a name no file has
  // leaves the emitter without a configuration, inactive.
  GUI_ParticleEmmiter(const char* name, V2 point);
  virtual ~GUI_ParticleEmmiter() = default;
  GUI_ParticleEmmiter(const GUI_ParticleEmmiter&) = delete;
  GUI_ParticleEmmiter& operator=(const GUI_ParticleEmmiter&) = delete;

  // One frame: moves, fades and draws every live particle (one draw), then
  // emits while the lifetime lasts. A frame that draws nothing makes the
  // emitter inactive, and it emits no more.
  void Draw();
  void InitParticle(int32_t index);
  // Starts the initial burst in the first slots.
  void CreateInitialParticles();
  // Starts a particle in the first free slot; none when all are alive.
  void InitDeadParticle();
  // Starts again at the point: every slot cleared, then the burst.
  void Reset(V2 point);

  GUI_ParticleConfig* PConfig = nullptr;  // not owned
  float X = 0.0f;
  float Y = 0.0f;
  float StartTime = 0.0f;  // ticks
  bool BActive = false;
  GUI_BaseParticle Particles[kMaxParticles];
  _D3DTLVERTEX Vertices[kMaxParticles * 4];
  float LastEmissionTime = 0.0f;
  int32_t LiveCount = 0;
  GEngine::RENDERMODE RenderMode = GEngine::RENDERMODE_BURN;
};

class GUI_ParticleManager {
 public:
  using EmmiterList = std::list<std::unique_ptr<GUI_ParticleEmmiter>>;

  // Deletes every emitter and configuration and reads the files again.
  static void Open();
  static void Close();
  // A burst of the configuration at the point: a finished emitter of that
  // kind is reused, else a new one made. Null when no file has the name.
  static GUI_ParticleEmmiter* CreateEmmiter(const char* name, V2 point);
  // Draws every live emitter, then moves the finished ones to the cache.
  static void Draw();
  static void KillActiveEmmiters();
  static void ClearEmmiters();
  // Takes ownership.
  static void AddEmmiter(GUI_ParticleEmmiter* emmiter);
  static void CacheEmmiter(const char* name);
  // Moves the first finished emitter to the cache; true when there was one.
  static bool PruneEmmiter();
  // One line per live emitter: its kind and particles.
  static void debug_DrawStats();

  static EmmiterList Emmiters;
  static EmmiterList CachedEmmiters;
};

class GUI_Fireworks {
 public:
  // A new firework goes up after this many milliseconds, drawn each time.
  static constexpr float kMinIntervalMs = 100.0f;
  static constexpr float kMaxIntervalMs = 350.0f;
  // The three kinds of firework, drawn with equal chances.
  static constexpr int32_t kKinds = 3;
  static constexpr const char* kKindNames[kKinds] = {"slowsparks", "redsparks", "smallpyro"};

  // A display lasting that many milliseconds; the first firework goes up at
  // once.
  void Start(float duration);
  // Launches while the display runs, then draws the particles.
  void Draw();
  // No more launches; the sparks in the air finish.
  void StopDisplay();
  // No more launches, and every spark is gone at once.
  void ForceEnd();
  // The launching part of Draw.
  void Process();
  void AddFirework();
  // Plays a bang at a random volume and pan; returns the file chosen.
  const char* PlaySound();

  bool BRunning = false;
  float LastLaunchTime = 0.0f;  // ticks
  float NextInterval = 0.0f;    // milliseconds
  TalmericTimer DisplayClock;
  float Duration = 0.0f;  // milliseconds
};

GUI_Fireworks* GUI_GetFireworks();
