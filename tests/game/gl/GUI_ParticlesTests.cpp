// Particles on a real window: sparks add their light to what lies below,
// every emitter is one draw whatever its sparks, and a fireworks display of
// the game's own particle kinds on a clock the test moves.
#include <cmath>
#include <fstream>
#include <string>

#include "DdsPictures.h"
#include "GRandom.h"
#include "GUITestSupport.h"
#include "GUI_Particles.h"
#include "PlatformCore.h"
#include "SmartTexture.h"
#include "TestPaths.h"

using gltest::ScopedRendererLock;
using guitest::GUIWindowTest;
using guitest::Pixel;

namespace {

class ParticleDrawTest : public GUIWindowTest {
 protected:
  void SetUp() override {
    GUIWindowTest::SetUp();
    if (HasFatalFailure()) return;
    SetClockSource(&clock_);
    GRandom::Init(GRandom::TABLE_SIZE, 5);
    GUI_ParticleManager::Close();
    UseBitmapFolder();
  }
  void TearDown() override {
    GUI_ParticleManager::Close();
    SetClockSource(nullptr);
    GUIWindowTest::TearDown();
  }

  void WriteKind(const std::string& name, const std::string& lines) {
    ASSERT_TRUE(testsupport::WriteFile(install_ / ("data/particles/" + name + ".txt"),
                                       "[config]\nName = " + name + "\n" + lines));
  }

  // Draws inside a frame over a screen of the colour word.
  template <class Draw>
  void Paint(uint32_t background, Draw draw) {
    ScopedRendererLock hold;
    engine_->BeginRender();
    RECT everything = {0, 0, gltest::kWidth, gltest::kHeight};
    engine_->FillRect(&everything, background);
    draw();
    engine_->EndRender();
  }

  testsupport::HandClock clock_;
};

}  // namespace

// A grey spark over dark red: its light is added (additive blending), and
// the blend mode is normal again afterwards.
TEST_F(ParticleDrawTest, SparksAddTheirLightToTheScreen) {
  ASSERT_TRUE(testsupport::WriteDds(install_ / "data/bitmaps/grey.dds", 128, 128, 128, 255, 8, 8));
  WriteKind("still", "TextureName = grey.dds\nMinSize = 10\nMaxSize = 10\nInitialParticles = 1\n");
  Paint(0xFF000040, [] {
    GUI_ParticleManager::CreateEmmiter("still", V2{300, 300});
    GUI_ParticleManager::Draw();
  });
  EXPECT_EQ(At(300, 300), (Pixel{192, 128, 128, 255}));
  EXPECT_EQ(At(315, 300), (Pixel{64, 0, 0, 255})) << "the square is 20 px on a side";
  EXPECT_EQ(engine_->GetBlendMode(), GEngine::RENDERMODE_NORMAL);
}

TEST_F(ParticleDrawTest, EachEmitterIsOneDraw) {
  ASSERT_TRUE(testsupport::WriteDds(install_ / "data/bitmaps/grey.dds", 128, 128, 128, 255, 8, 8));
  WriteKind("burst",
            "TextureName = grey.dds\nMinXVelocity = 1\nMaxXVelocity = 4\n"
            "MinSize = 2\nMaxSize = 5\nInitialParticles = 256\n");
  // clang-format off
  const struct { int emitters; int64_t draws; } kCases[] = {
    {0, 0},
    {1, 1},
    {3, 3},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.emitters);
    GUI_ParticleManager::KillActiveEmmiters();
    int64_t draws = -1;
    Paint(0xFF000000, [&] {
      for (int i = 0; i < c.emitters; ++i)
        GUI_ParticleManager::CreateEmmiter("burst", V2{200.0f + 200 * i, 300});
      engine_->ResetCounters();
      GUI_ParticleManager::Draw();
      draws = engine_->GetCounters().DrawCalls;
    });
    EXPECT_EQ(draws, c.draws);
    for (const auto& emmiter : GUI_ParticleManager::Emmiters) EXPECT_EQ(emmiter->LiveCount, 256);
  }
}

// The game's three firework kinds, with soft sparks made here: a display
// lights the night sky.
TEST_F(ParticleDrawTest, AFireworksDisplayOfTheGamesKinds) {
  for (const char* kind : GUI_Fireworks::kKindNames) {
    const std::string source =
        std::string(VELMORANT_SOURCE_DIR) + "/data/particles/" + kind + ".txt";
    ASSERT_TRUE(testsupport::WriteFile(install_ / ("data/particles/" + std::string(kind) + ".txt"),
                                       testsupport::ReadFile(source)));
  }
  for (const char* spark : {"spark.dds", "spark_red.dds", "spark_small.dds"}) {
    const bool red = std::string(spark) == "spark_red.dds";
    ASSERT_TRUE(testsupport::WriteDdsPicture(
        install_ / ("data/bitmaps/" + std::string(spark)), 16, 16, [red](int32_t x, int32_t y) {
          const double d = std::hypot(x + 0.5 - 8.0, y + 0.5 - 8.0) / 8.0;
          const uint32_t a = static_cast<uint32_t>(255.0 * std::max(0.0, 1.0 - d));
          return a << 24 | (red ? 0xFF6040u : 0xFFE0A0u);
        }));
  }
  GUI_Fireworks* fireworks = GUI_GetFireworks();
  {
    ScopedRendererLock hold;
    fireworks->Start(6000.0f);
  }
  for (int frame = 0; frame < 60; ++frame) {
    clock_.AdvanceMs(1000.0 / 60.0);
    Paint(0xFF201008, [fireworks] { fireworks->Draw(); });
  }
  EXPECT_TRUE(fireworks->BRunning);
  EXPECT_GE(GUI_ParticleManager::Emmiters.size(), 2u);
  const std::vector<Pixel> screen = Screen();
  int lit = 0;
  for (const Pixel& p : screen) lit += p.r > 0x60 ? 1 : 0;
  EXPECT_GT(lit, 500);
  EXPECT_TRUE(SaveScreen("gui-fireworks"));
  fireworks->ForceEnd();
}
