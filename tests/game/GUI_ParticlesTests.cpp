// Particles and fireworks without a window, on a clock the test moves: the
// particle files, how sparks fade, shrink, move and are emitted, the reuse of
// finished emitters, the report of a missing kind, and the fireworks display
// with the random tables it must leave alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "GDebugEngine.h"
#include "GRandom.h"
#include "GUI_Particles.h"
#include "GUI_Sounds.h"
#include "PlatformCore.h"
#include "TestSupport.h"

namespace {

// Milliseconds of one frame at 60 frames a second.
constexpr double kFrameMs = 1000.0 / 60.0;

int Occurrences(const std::string& text, const std::string& what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

int AliveCount(const GUI_ParticleEmmiter& emmiter) {
  int alive = 0;
  for (const GUI_BaseParticle& particle : emmiter.Particles) alive += particle.BAlive ? 1 : 0;
  return alive;
}

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    SetClockSource(&clock_);
    GRandom::Init(GRandom::TABLE_SIZE, 7);
    GUI_ParticleManager::Close();
  }
  void TearDown() override {
    GUI_ParticleManager::Close();
    *GUI_GetFireworks() = GUI_Fireworks();
    GUI_ReleaseSounds();
    SetClockSource(nullptr);
    GetDebug()->Shutdown();
  }

  // A particle file of the install folder: the section and the lines given.
  void WriteKind(const std::string& name, const std::string& lines) {
    ASSERT_TRUE(testsupport::WriteFile(install_ / ("data/particles/" + name + ".txt"),
                                       "[config]\nName = " + name + "\n" + lines));
  }

  // Frames of the manager, the clock moving a frame's time before each.
  void Frames(int count, double ms = kFrameMs) {
    for (int i = 0; i < count; ++i) {
      clock_.AdvanceMs(ms);
      GUI_ParticleManager::Draw();
    }
  }

  std::string Errors() const { return testsupport::ReadFile(logs_ / "debug/errors.txt"); }

  testsupport::TempDir logs_;
  testsupport::TempDir install_;
  testsupport::ScopedWorkingDir here_{install_.Path()};
  testsupport::HandClock clock_;
};

}  // namespace

TEST_F(ParticleTest, AParticleFileGivesEachKeyOrItsDefault) {
  WriteKind("full",
            "TextureName = spark.dds\nMinXVelocity = 1.5\nMaxXVelocity = 2.5\n"
            "MinYVelocity = 3\nMaxYVelocity = 4\nMinSize = 5\nMaxSize = 6\n"
            "AlphaFalloff = 0.1\nSizeFalloff = 0.2\nSpeedFalloff = 0.3\nXScatter = 7\n"
            "YScatter = 8\nParticlesPerSecond = 9\nInitialParticles = 10\nLifetime = 11\n");
  WriteKind("bare", "Unknown = 4\nMaxSize =\n");
  GUI_ParticleConfig::Open();
  ASSERT_EQ(GUI_ParticleConfig::All.size(), 2u);
  const GUI_ParticleConfig* full = GUI_ParticleConfig::FindConfig("full");
  const GUI_ParticleConfig* bare = GUI_ParticleConfig::FindConfig("bare");
  ASSERT_TRUE(full && bare);
  struct Expect {
    const char* key;
    float full, bare;
  };
  // clang-format off
  const struct { Expect expect; float GUI_ParticleConfig::*field; } kCases[] = {
    //  key                  full  bare
    {{"MinXVelocity",        1.5f, 0.0f}, &GUI_ParticleConfig::MinXVelocity},
    {{"MaxXVelocity",        2.5f, 0.0f}, &GUI_ParticleConfig::MaxXVelocity},
    {{"MinYVelocity",        3.0f, 0.0f}, &GUI_ParticleConfig::MinYVelocity},
    {{"MaxYVelocity",        4.0f, 0.0f}, &GUI_ParticleConfig::MaxYVelocity},
    {{"MinSize",             5.0f, 0.0f}, &GUI_ParticleConfig::MinSize},
    {{"MaxSize (empty)",     6.0f, 0.0f}, &GUI_ParticleConfig::MaxSize},
    {{"AlphaFalloff",        0.1f, 0.0f}, &GUI_ParticleConfig::AlphaFalloff},
    {{"SizeFalloff",         0.2f, 0.0f}, &GUI_ParticleConfig::SizeFalloff},
    {{"SpeedFalloff",        0.3f, 0.0f}, &GUI_ParticleConfig::SpeedFalloff},
    {{"XScatter",            7.0f, 0.0f}, &GUI_ParticleConfig::XScatter},
    {{"YScatter",            8.0f, 0.0f}, &GUI_ParticleConfig::YScatter},
    {{"ParticlesPerSecond",  9.0f, 0.0f}, &GUI_ParticleConfig::ParticlesPerSecond},
    {{"Lifetime",           11.0f, 0.0f}, &GUI_ParticleConfig::Lifetime},
  };
  // clang-format on
  for (const auto& c : kCases) {
    EXPECT_FLOAT_EQ(full->*c.field, c.expect.full) << c.expect.key;
    EXPECT_FLOAT_EQ(bare->*c.field, c.expect.bare) << c.expect.key;
  }
  EXPECT_EQ(full->TextureName, "spark.dds");
  EXPECT_EQ(full->InitialParticles, 10);
  EXPECT_EQ(bare->TextureName, "");
  EXPECT_EQ(bare->InitialParticles, 0);
}

// The initial burst: cut towards zero, at most the emitter's 256 slots, and
// none at all when the file does not say.
TEST_F(ParticleTest, TheInitialBurstIsCutAndCapped) {
  // clang-format off
  const struct { const char* name; const char* initial; int config, burst; bool activeAfterFrame; } kCases[] = {
    // name        InitialParticles  config burst active
    {"fraction",   "2.9",               2,    2,   true },
    {"many",       "300",             300,  256,   true },
    {"none",       nullptr,             0,    0,   false},
    {"negative",   "-3",               -3,    0,   false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    const std::string initial =
        c.initial ? std::string("InitialParticles = ") + c.initial + "\n" : "";
    WriteKind(c.name, "MinSize = 5\nMaxSize = 5\n" + initial);
  }
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    GUI_ParticleEmmiter* emmiter = GUI_ParticleManager::CreateEmmiter(c.name, V2{100, 100});
    ASSERT_NE(emmiter, nullptr);
    EXPECT_EQ(emmiter->PConfig->InitialParticles, c.config);
    EXPECT_EQ(AliveCount(*emmiter), c.burst);
    emmiter->Draw();
    EXPECT_EQ(emmiter->LiveCount, c.burst);
    EXPECT_EQ(emmiter->BActive, c.activeAfterFrame);
  }
}

// Opacity and size fall by their shares each frame; a spark dies when its
// alpha byte reaches 0 or its size drops below half a pixel.
TEST_F(ParticleTest, SparksFadeAndShrinkFrameByFrame) {
  WriteKind("fading", "MinSize = 3\nMaxSize = 3\nAlphaFalloff = 0.1\nInitialParticles = 1\n");
  WriteKind("shrinking", "MinSize = 3\nMaxSize = 3\nSizeFalloff = 0.5\nInitialParticles = 1\n");

  GUI_ParticleEmmiter* fading = GUI_ParticleManager::CreateEmmiter("fading", V2{50, 50});
  ASSERT_NE(fading, nullptr);
  const uint32_t kAlphaBytes[] = {229, 206, 185};
  for (uint32_t expected : kAlphaBytes) {
    fading->Draw();
    EXPECT_EQ(fading->Vertices[0].colour >> 24, expected);
    EXPECT_EQ(fading->Vertices[3].colour & 0xFFFFFFu, 0xFFFFFFu);
  }
  int frames = 3;
  while (fading->Particles[0].BAlive && frames < 100) {
    fading->Draw();
    ++frames;
  }
  // 0.9^53 x 255 is the first below one.
  EXPECT_EQ(frames, 53);
  EXPECT_EQ(fading->Vertices[0].colour >> 24, 0u);

  GUI_ParticleEmmiter* shrinking = GUI_ParticleManager::CreateEmmiter("shrinking", V2{50, 50});
  ASSERT_NE(shrinking, nullptr);
  // clang-format off
  const struct { float size; bool alive; int live; } kFrames[] = {
    {1.5f,   true,  1},
    {0.75f,  true,  1},
    {0.375f, false, 0},
  };
  // clang-format on
  for (const auto& f : kFrames) {
    shrinking->Draw();
    EXPECT_FLOAT_EQ(shrinking->Particles[0].Size, f.size);
    EXPECT_EQ(shrinking->Particles[0].BAlive, f.alive);
    EXPECT_EQ(shrinking->LiveCount, f.live);
  }
  EXPECT_FALSE(shrinking->BActive);
}

// Each spark flies its launch speed a frame in its own direction (0 up the
// screen, 90 to the right) and sinks 0.16 of a pixel a frame besides; the
// square about it is twice its size on a side, turned by its angle.
TEST_F(ParticleTest, SparksMoveAtTheirSpeedPlusASteadyDrift) {
  WriteKind("moving",
            "MinXVelocity = 2\nMaxXVelocity = 2\nMinSize = 4\nMaxSize = 4\n"
            "InitialParticles = 40\n");
  GUI_ParticleEmmiter* emmiter = GUI_ParticleManager::CreateEmmiter("moving", V2{300, 200});
  ASSERT_NE(emmiter, nullptr);
  const int kSteps = 3;
  for (int i = 0; i < kSteps; ++i) emmiter->Draw();
  float leftmost = 0.0f, rightmost = 0.0f;
  for (int i = 0; i < 40; ++i) {
    const GUI_BaseParticle& p = emmiter->Particles[i];
    const float dx = p.X - 300.0f;
    const float dy = p.Y - 200.0f - kSteps * GUI_ParticleEmmiter::kDriftPerFrame;
    EXPECT_NEAR(std::hypot(dx, dy), 2.0f * kSteps, 1e-3) << i;
    EXPECT_NEAR(dx, 2.0f * kSteps * std::sin(p.Angle * 3.1415927f / 180.0f), 1e-3) << i;
    EXPECT_NEAR(dy, -2.0f * kSteps * std::cos(p.Angle * 3.1415927f / 180.0f), 1e-3) << i;
    leftmost = std::min(leftmost, dx);
    rightmost = std::max(rightmost, dx);
    // Opposite corners lie a diagonal of the 8-pixel square apart.
    const _D3DTLVERTEX* v = p.PVerts;
    EXPECT_NEAR(std::hypot(v[0].x - v[3].x, v[0].y - v[3].y), 8.0f * std::sqrt(2.0f), 1e-3);
    EXPECT_NEAR((v[0].x + v[3].x) / 2.0f, p.X, 1e-3);
  }
  // Forty sparks go off in many directions, not one.
  EXPECT_LT(leftmost, -3.0f);
  EXPECT_GT(rightmost, 3.0f);
}

// Emission counts whole particles since the last one and drops the rest, so
// 50 a second at 60 frames a second gives one every second frame; a
// lifetime ends the emission, not the sparks already out.
TEST_F(ParticleTest, EmissionDropsTheFractionAndStopsAtTheLifetime) {
  const std::string lasting = "MinSize = 5\nMaxSize = 5\nInitialParticles = 1\n";
  WriteKind("fifty", lasting + "ParticlesPerSecond = 50\n");
  WriteKind("brief", lasting + "ParticlesPerSecond = 50\nLifetime = 1000\n");
  // clang-format off
  const struct { const char* name; int frames; int minEmitted, maxEmitted; } kCases[] = {
    // kind      frames  emitted
    {"fifty",     60,    29, 30},
    {"fifty",    120,    59, 60},
    {"brief",     60,    29, 30},
    {"brief",    120,    29, 30},  // nothing after the first second
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.frames));
    GUI_ParticleManager::KillActiveEmmiters();
    GUI_ParticleEmmiter* emmiter = GUI_ParticleManager::CreateEmmiter(c.name, V2{10, 10});
    ASSERT_NE(emmiter, nullptr);
    Frames(c.frames);
    EXPECT_TRUE(emmiter->BActive);
    const int emitted = AliveCount(*emmiter) - 1;
    EXPECT_GE(emitted, c.minEmitted);
    EXPECT_LE(emitted, c.maxEmitted);
  }
}

// A finished emitter waits in the cache and comes back for the next burst of
// its kind with every slot cleared: sparks started in its last frame must
// not reappear at the old place.
TEST_F(ParticleTest, AFinishedEmitterIsReusedWithEverySlotCleared) {
  WriteKind("pop", "MinSize = 3\nMaxSize = 3\nSizeFalloff = 0.5\nInitialParticles = 4\n");
  WriteKind("late", "MinSize = 3\nMaxSize = 3\nParticlesPerSecond = 1000\n");
  WriteKind("other", "MinSize = 3\nMaxSize = 3\nInitialParticles = 1\n");
  // An emitter that ends in a frame emits nothing in it: no spark waits
  // unseen in a slot.
  GUI_ParticleEmmiter* late = GUI_ParticleManager::CreateEmmiter("late", V2{0, 0});
  ASSERT_NE(late, nullptr);
  Frames(1);
  EXPECT_FALSE(late->BActive);
  EXPECT_EQ(AliveCount(*late), 0);
  GUI_ParticleManager::ClearEmmiters();

  GUI_ParticleEmmiter* first = GUI_ParticleManager::CreateEmmiter("pop", V2{100, 100});
  ASSERT_NE(first, nullptr);
  Frames(2);
  EXPECT_TRUE(first->BActive);
  Frames(1);  // the burst dies in its third frame
  EXPECT_FALSE(first->BActive);
  ASSERT_EQ(GUI_ParticleManager::CachedEmmiters.size(), 1u);
  EXPECT_TRUE(GUI_ParticleManager::Emmiters.empty());

  // Another kind does not take it.
  GUI_ParticleManager::CreateEmmiter("other", V2{0, 0});
  EXPECT_EQ(GUI_ParticleManager::CachedEmmiters.size(), 1u);

  // Leave a stale spark in a far slot, as a frame that emits while ending
  // would have.
  first->Particles[200].BAlive = true;
  GUI_ParticleEmmiter* again = GUI_ParticleManager::CreateEmmiter("pop", V2{500, 400});
  EXPECT_EQ(again, first);
  EXPECT_TRUE(GUI_ParticleManager::CachedEmmiters.empty());
  EXPECT_EQ(GUI_ParticleManager::Emmiters.back().get(), first);
  EXPECT_TRUE(again->BActive);
  EXPECT_EQ(AliveCount(*again), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(again->Particles[i].X, 500.0f);
    EXPECT_FLOAT_EQ(again->Particles[i].Y, 400.0f);
  }
}

// A kind no file defines makes no emitter, and is reported once however
// often a burst of it is asked for.
TEST_F(ParticleTest, AMissingKindIsReportedOncePerName) {
  WriteKind("real", "InitialParticles = 1\n");
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(GUI_ParticleManager::CreateEmmiter("ghost", V2{0, 0}), nullptr);
    EXPECT_EQ(GUI_ParticleManager::CreateEmmiter("phantom", V2{0, 0}), nullptr);
  }
  EXPECT_NE(GUI_ParticleManager::CreateEmmiter("real", V2{0, 0}), nullptr);
  EXPECT_EQ(Occurrences(Errors(), "Particle config not found"), 2);
  EXPECT_EQ(GUI_ParticleManager::Emmiters.size(), 1u);
}

TEST_F(ParticleTest, SavedConfigurationReadsBackTheSame) {
  WriteKind("source",
            "TextureName = spark.dds\nMinXVelocity = 1.25\nMaxXVelocity = 2.5\n"
            "MinSize = 2\nMaxSize = 3.5\nAlphaFalloff = 0.125\nXScatter = 4\n"
            "ParticlesPerSecond = 12\nInitialParticles = 33\nLifetime = 750\n");
  GUI_ParticleConfig* source = GUI_ParticleConfig::GetConfig("source");
  ASSERT_NE(source, nullptr);
  source->Name = "copy";
  ASSERT_TRUE(source->Save(install_ / "data/particles/copy.txt"));
  source->Name = "source";
  EXPECT_FALSE(source->Save(install_ / "no/such/folder/x.txt"));
  GUI_ParticleManager::Open();
  const GUI_ParticleConfig* copy = GUI_ParticleConfig::FindConfig("copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->TextureName, "spark.dds");
  EXPECT_FLOAT_EQ(copy->MinXVelocity, 1.25f);
  EXPECT_FLOAT_EQ(copy->MaxSize, 3.5f);
  EXPECT_FLOAT_EQ(copy->AlphaFalloff, 0.125f);
  EXPECT_FLOAT_EQ(copy->ParticlesPerSecond, 12.0f);
  EXPECT_EQ(copy->InitialParticles, 33);
  EXPECT_FLOAT_EQ(copy->Lifetime, 750.0f);
}

// --- Fireworks ---------------------------------------------------------------

class FireworksTest : public ParticleTest {
 protected:
  void SetUp() override {
    ParticleTest::SetUp();
    for (const char* kind : GUI_Fireworks::kKindNames)
      WriteKind(kind,
                "MinXVelocity = 1\nMaxXVelocity = 3\nMinSize = 2\nMaxSize = 4\n"
                "AlphaFalloff = 0.05\nInitialParticles = 20\n");
  }
};

// A display launches its first firework at once, a new one every 100 to
// 350 ms, and stops launching when its clock reaches the duration; the
// sparks in the air then finish and their emitters go to the cache.
TEST_F(FireworksTest, ADisplayLaunchesAtOnceAndStopsAtItsDuration) {
  GUI_Fireworks* fireworks = GUI_GetFireworks();
  fireworks->Start(6000.0f);
  EXPECT_EQ(GUI_ParticleManager::Emmiters.size(), 1u);
  int launches = 1;
  double elapsed = 0.0;
  float lastLaunch = fireworks->LastLaunchTime;
  float shortest = 1e9f, longest = 0.0f;
  while (fireworks->BRunning && elapsed < 10000.0) {
    clock_.AdvanceMs(10.0);
    elapsed += 10.0;
    fireworks->Draw();
    if (fireworks->LastLaunchTime != lastLaunch) {
      shortest = std::min(shortest, fireworks->LastLaunchTime - lastLaunch);
      longest = std::max(longest, fireworks->LastLaunchTime - lastLaunch);
      lastLaunch = fireworks->LastLaunchTime;
      ++launches;
    }
  }
  EXPECT_DOUBLE_EQ(elapsed, 6000.0);
  EXPECT_GE(launches, 6000 / 360);
  EXPECT_LE(launches, 6000 / 100 + 1);
  EXPECT_GE(shortest, 100.0f);
  EXPECT_LE(longest, 360.0f);
  // No more launches; the last sparks die out.
  for (int i = 0; i < 200; ++i) {
    clock_.AdvanceMs(10.0);
    fireworks->Draw();
  }
  EXPECT_EQ(fireworks->LastLaunchTime, lastLaunch);
  EXPECT_TRUE(GUI_ParticleManager::Emmiters.empty());
  EXPECT_FALSE(GUI_ParticleManager::CachedEmmiters.empty());
}

TEST_F(FireworksTest, StoppingLetsTheSparksFinishAndForcingEndsThemAtOnce) {
  GUI_Fireworks* fireworks = GUI_GetFireworks();
  fireworks->Start(6000.0f);
  fireworks->StopDisplay();
  EXPECT_FALSE(fireworks->BRunning);
  clock_.AdvanceMs(1000.0);
  fireworks->Draw();
  EXPECT_EQ(GUI_ParticleManager::Emmiters.size(), 1u) << "no launch after the stop";
  EXPECT_GT(GUI_ParticleManager::Emmiters.front()->LiveCount, 0);

  fireworks->Start(6000.0f);
  fireworks->ForceEnd();
  EXPECT_FALSE(fireworks->BRunning);
  EXPECT_TRUE(GUI_ParticleManager::Emmiters.empty());
  clock_.AdvanceMs(1000.0);
  fireworks->Draw();
  EXPECT_TRUE(GUI_ParticleManager::Emmiters.empty());
}

// The bangs come in their shares, 33, 33, 26 and 8 in a hundred, over a
// seeded run.
TEST_F(FireworksTest, TheBangsComeInTheirShares) {
  std::map<std::string, int> counts;
  const int kBangs = 4000;
  for (int i = 0; i < kBangs; ++i) ++counts[GUI_GetFireworks()->PlaySound()];
  // clang-format off
  const struct { const char* file; double share; } kCases[] = {
    {"vq_firework_1.ogg",           0.33},
    {"vq_firework_3bangs.ogg",      0.33},
    {"vq_firework_loudbang.ogg",    0.26},
    {"vq_firework_firecracker.ogg", 0.08},
  };
  // clang-format on
  for (const auto& c : kCases)
    EXPECT_NEAR(counts[c.file] / double(kBangs), c.share, 0.03) << c.file;
  EXPECT_EQ(counts.size(), 4u);
}

// A display draws only from the interface table: the simulation table's
// position and the C library's next number are as they were.
TEST_F(FireworksTest, ADisplayLeavesTheGamesRandomSequencesAlone) {
  GRandom::Init(GRandom::TABLE_SIZE, 11);
  const int32_t position = GRandom::GetSimulationPosition();
  GUI_Fireworks* fireworks = GUI_GetFireworks();
  fireworks->Start(2000.0f);
  for (int i = 0; i < 300; ++i) {
    clock_.AdvanceMs(10.0);
    fireworks->Draw();
  }
  const int32_t positionAfter = GRandom::GetSimulationPosition();
  const int next = std::rand();
  GRandom::Init(GRandom::TABLE_SIZE, 11);
  EXPECT_EQ(positionAfter, position);
  EXPECT_EQ(next, std::rand());
}
