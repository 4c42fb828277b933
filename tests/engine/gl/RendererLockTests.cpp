// The renderer lock hands the one GL context between the main thread and the
// worker, with real threads; these tests also run under ThreadSanitizer.
#include <GL/glew.h>
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "GEngineOpenGL.h"
#include "GLTestSupport.h"
#include "Thread.h"

using gltest::EngineWindowTest;
using gltest::Pixel;
using gltest::ScopedRendererLock;

TEST_F(EngineWindowTest, OnlyTheOutermostUnlockDetachesTheContext) {
  EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
  engine_->LockRenderer("outer.cpp", 1);
  EXPECT_EQ(SDL_GL_GetCurrentContext(), engine_->GetContext());
  engine_->LockRenderer("inner.cpp", 2);
  EXPECT_EQ(SDL_GL_GetCurrentContext(), engine_->GetContext());
  engine_->UnlockRenderer();
  EXPECT_EQ(SDL_GL_GetCurrentContext(), engine_->GetContext());
  EXPECT_NE(glGetString(GL_VERSION), nullptr);
  engine_->UnlockRenderer();
  EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
  EXPECT_EQ(CountDebugLines("Waiting for render thread"), 0);
}

// Screens that promise to be called under the lock ask whether it is held
// on their own thread: the frame's holder is not held "here" for a worker.
TEST_F(EngineWindowTest, TheLockIsHeldHereOnlyOnTheThreadThatTookIt) {
  EXPECT_FALSE(engine_->IsRendererLockedHere());
  {
    ScopedRendererLock frame;
    engine_->LockRenderer(__FILE__, __LINE__);
    engine_->UnlockRenderer();
    EXPECT_TRUE(engine_->IsRendererLockedHere());
    bool worker = true;
    std::thread([&] { worker = GEngine::GetEngine()->IsRendererLockedHere(); }).join();
    EXPECT_FALSE(worker);
  }
  EXPECT_FALSE(engine_->IsRendererLockedHere());
}

TEST_F(EngineWindowTest, ThreadFindingTheLockTakenSaysSoOnceAndWaits) {
  struct Job {
    std::atomic<bool> through{false};
    void* context = nullptr;
  } job;
  engine_->LockRenderer(__FILE__, __LINE__);
  Thread worker(
      "waiter",
      [](void* data) {
        Job* job = static_cast<Job*>(data);
        GEngine::GetEngine()->LockRenderer("code/game/src/sim/SIM_LoadGame.cpp", 42);
        job->context = SDL_GL_GetCurrentContext();
        job->through = true;
        GEngine::GetEngine()->UnlockRenderer();
        return 0;
      },
      &job);
  ASSERT_TRUE(worker.HasThread());
  const char kLine[] = "- Waiting for render thread [code/game/src/sim/SIM_LoadGame.cpp,42]]";
  for (int i = 0; i < 500 && CountDebugLines(kLine) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(CountDebugLines(kLine), 1) << DebugLog();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(job.through);
  engine_->UnlockRenderer();
  worker.Wait();
  EXPECT_TRUE(job.through);
  EXPECT_EQ(job.context, engine_->GetContext());
  EXPECT_EQ(CountDebugLines("Waiting for render thread"), 1);
}

// The worker caches portraits this way: it draws into a texture target
// inside the lock, and the main thread's next frame sees the pixels.
TEST_F(EngineWindowTest, WorkerDrawsIntoATextureTheMainThreadReadsBack) {
  struct Job {
    OGLTexture* texture = nullptr;
  } job;
  Thread worker(
      "portraits",
      [](void* data) {
        Job* job = static_cast<Job*>(data);
        GEngine* engine = GEngine::GetEngine();
        engine->LockRenderer(__FILE__, __LINE__);
        job->texture = OGLTexture::CreateBlank("portrait", 16, 16, GL_RGBA, GL_RGBA);
        if (job->texture) {
          GEngine::IRenderTarget* kept = engine->GetCurrentRenderTarget(0);
          GEngine::IRenderTarget* target = job->texture->GetRenderTarget();
          engine->SetCurrentRenderTarget(0, target);
          target->Release();
          engine->ClearScreen(0);
          const RECT face = {4, 4, 12, 12};
          engine->FillRect(&face, 0xFF00FFFF);
          engine->SetCurrentRenderTarget(0, kept);
          kept->Release();
        }
        engine->UnlockRenderer();
        return 0;
      },
      &job);
  ASSERT_TRUE(worker.HasThread());
  worker.Wait();
  ASSERT_NE(job.texture, nullptr);

  ScopedRendererLock hold;
  const std::vector<Pixel> pixels = gltest::ReadTexture(*job.texture);
  EXPECT_EQ(pixels[8 * 16 + 8], (Pixel{255, 255, 0, 255}));
  EXPECT_TRUE(pixels[1 * 16 + 1].IsBlack());
  // Drawn as any texture in the main thread's frame.
  engine_->BeginRender();
  engine_->SetTexture(0, job.texture);
  gltest::DrawQuad(0, 0, 16, 16, 0xFFFFFFFF);
  engine_->SetTexture(0, nullptr);
  EXPECT_EQ(gltest::ReadPixel(8, 8), (Pixel{255, 255, 0, 255}));
  engine_->EndRender();
  job.texture->Release();
}

// After the shut-down's Release the lock still works, but there is no
// context to move: the closing unlock leaves whatever context this thread
// has alone, and late buffer destruction makes no GL call.
TEST_F(EngineWindowTest, AfterReleaseTheLockMakesNoContextCall) {
  GEngine::IVertexBuffer* buffer = nullptr;
  engine_->LockRenderer(__FILE__, __LINE__);
  ASSERT_EQ(engine_->CreateVertexBuffer(64, 0, 0, &buffer), 0);
  engine_->Release();

  SDL_Window* own = SDL_CreateWindow("own", 0, 0, 32, 32, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  ASSERT_NE(own, nullptr);
  SDL_GLContext context = SDL_GL_CreateContext(own);
  ASSERT_NE(context, nullptr);
  ASSERT_EQ(SDL_GL_GetCurrentContext(), context);
  engine_->UnlockRenderer();
  EXPECT_EQ(SDL_GL_GetCurrentContext(), context);
  engine_->LockRenderer(__FILE__, __LINE__);
  EXPECT_EQ(SDL_GL_GetCurrentContext(), context);
  engine_->UnlockRenderer();
  EXPECT_EQ(SDL_GL_GetCurrentContext(), context);

  engine_->ResetCounters();
  buffer->Release();
  EXPECT_EQ(engine_->GetCounters().GLDeletes, 0);
  SDL_GL_MakeCurrent(own, nullptr);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(own);
}
