// The text atlases on a real window: strips and pieces, the miss logs,
// wiping, new pages and their names, failing page creation, and a long
// seeded run that checks every link after every step.
#include <GL/glew.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "GDebugEngine.h"
#include "GEngineOpenGL.h"
#include "TextTestSupport.h"

using gltest::Pixel;
using texttest::CheckAtlasLinks;
using texttest::kFonts;
using texttest::TextEngineTest;

namespace {

// The tests queue strings through AddQueueString and then look at what it left behind: records for
// the surface, records for the texture pages, queued vertices, counters and log lines. A page with
// strings still waiting in the queue counts as in use, so whether a test calls ProcessTextQueue
// after each string decides if a full page is wiped or another is made. RestartText with 256 x 256
// keeps pages small enough to fill within a few hundred strings. CheckAtlasLinks gives an empty
// string when the records and their indexes agree.
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Counts occurrences, not lines: the search goes on one character after each hit, so a text found
// twice in one line counts twice.
int CountLines(const std::string& log, const std::string& text) {
  int count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

}  // namespace

// A string 40 pixels high goes in strips of 16, 16 and 8 rows whose pieces
// hold exactly the surface's image, as opaque white with its alpha.
TEST_F(TextEngineTest, ATallStringIsStoredInStripsThatRebuildItsImage) {
  const char* sample = "Wg|";
  std::string font;
  // The ink height of a size depends on the font that Pango finds, so the size is searched for and
  // not fixed. The loop stops at the first size from 20 to 79 that gives exactly 40.
  for (int size = 20; size < 80 && font.empty(); ++size) {
    const std::string candidate = "Sans Medium " + std::to_string(size);
    text_->SetCurrentFont(candidate.c_str());
    if (text_->GetWrappedHeight(sample, 2000, false, true) == 40.0f) font = candidate;
  }
  ASSERT_FALSE(font.empty()) << "no size gives an ink 40 pixels high";

  text_->AddQueueString(sample, 50, 50, kWhite, 0, LibTextEngine::ALIGN_LEFT);
  ASSERT_EQ(text_->GetSysAtlas().size(), 1u);
  const TE_SYS_ATLAS_EXTENTS& sys = text_->GetSysAtlas().begin()->second.front();
  ASSERT_EQ(sys.height, 40);
  const TE_TEX_ATLAS_EXTENTS& record = text_->GetTexAtlas().begin()->second.front();
  // The set folds pieces of the same strip into one entry, so the strips can be checked however
  // many pieces each is cut into. Rows 0 to 39 give starts 0, 16 and 32, the last with 40 - 32 = 8
  // rows.
  std::set<std::pair<int, int>> strips;
  for (const TE_TEX_ATLAS_LOC& piece : record.locs) strips.insert({piece.srcY, piece.height});
  EXPECT_EQ(strips, (std::set<std::pair<int, int>>{{0, 16}, {16, 16}, {32, 8}}));
  EXPECT_GE(record.locs.size(), 3u);
  // Each piece is drawn as its own quad of four vertices.
  EXPECT_EQ(QueuedVertices(), 4 * record.locs.size());

  // Only the first piece's page is read back, so the comparison needs all pieces of the string to
  // lie on that page.
  const auto* page = static_cast<const OGLTexture*>(record.locs.front().texture->uploadTexture);
  const std::vector<Pixel> texels = gltest::ReadTexture(*page);
  const uint8_t* surface = text_->GetCairoRenderBuffer();
  const int32_t stride = text_->GetCairoRenderStride();
  std::vector<int> covered(static_cast<size_t>(sys.width * sys.height), 0);
  int wrong = 0;
  for (const TE_TEX_ATLAS_LOC& piece : record.locs)
    for (int r = 0; r < piece.height; ++r)
      for (int c = 0; c < piece.width; ++c) {
        const int sx = piece.srcX + c, sy = piece.srcY + r;
        ++covered[static_cast<size_t>(sy * sys.width + sx)];
        // The stride is in bytes and a surface pixel has four of them, with alpha in the last.
        // With surfaceX 10 and sx 2 the alpha is byte 12 * 4 + 3 = 51 of its row.
        const uint8_t alpha = surface[(sys.surfaceY + sy) * stride + (sys.surfaceX + sx) * 4 + 3];
        const Pixel texel =
            texels[static_cast<size_t>(piece.texY + r) * page->GetWidth() + piece.texX + c];
        if (texel.a != alpha || texel.r != 255 || texel.g != 255 || texel.b != 255) ++wrong;
      }
  EXPECT_EQ(wrong, 0);
  // Each pixel of the image must be covered exactly once. A gap would leave 0 and an overlap 2,
  // and neither would show in the count of wrong texels, which looks only at pixels that some
  // piece holds.
  EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), sys.width * sys.height);
}

// Two keys by turns never miss twice running, so the first loop logs nothing. The second loop
// repeats the key that came last, which starts a streak.
TEST_F(TextEngineTest, OnlyTheSameKeyMissingTwiceInARowIsReported) {
  // Off the screen a string misses every step every time.
  for (int i = 0; i < 3; ++i) {
    text_->AddQueueString("Left", 5000, 10, kWhite, 0, LibTextEngine::ALIGN_LEFT);
    text_->AddQueueString("Right", 5000, 10, kWhite, 0, LibTextEngine::ALIGN_LEFT);
  }
  EXPECT_EQ(CountLines(ErrorLog(), "1st sequential"), 0);

  // 150 repeats go well past the 100th miss, so a message that came again after its threshold
  // would raise the counts below above 1.
  for (int i = 0; i < 150; ++i)
    text_->AddQueueString("Right", 5000, 10, kWhite, 0, LibTextEngine::ALIGN_LEFT);
  const std::string log = ErrorLog();
  EXPECT_EQ(CountLines(log, "TEXTENGINE 1st sequential TEXTURE atlas key miss."), 1);
  EXPECT_EQ(CountLines(log, "TEXTENGINE 1st sequential SYSTEM atlas key miss."), 1);
  EXPECT_EQ(
      CountLines(log, "TEXTENGINE 1st sequential PANGOCAIRO render call with same atlas key."), 1);
  EXPECT_EQ(
      CountLines(log, "TEXTENGINE 100th sequential TEXTURE atlas key miss, stopping counting."), 1);
  EXPECT_EQ(CountLines(log, "100th sequential SYSTEM atlas key miss counted"), 1);
  EXPECT_EQ(CountLines(log, "100th sequential PANGOCAIRO render call"), 1);
  EXPECT_EQ(engine_->GetCounters().TextRenderPasses, 0);
  EXPECT_EQ(QueuedVertices(), 0u);
}

// Small pages fill quickly: a page not used this frame is wiped for a new
// string and takes its records with it.
TEST_F(TextEngineTest, AWipedPageTakesOutItsRecordsAndEmptyKeys) {
  RestartText(256, 256);
  std::vector<std::string> first;
  // The loop ends with the first wipe; the limit of 400 only keeps it finite if none comes, and
  // the assertion after it then fails.
  for (int i = 0; i < 400 && engine_->GetCounters().TextAtlasWipes == 0; ++i) {
    const std::string name = "Policy number " + std::to_string(i);
    text_->AddQueueString(name, 10, 10, kWhite, 0, LibTextEngine::ALIGN_LEFT);
    // Drawn at once, so no page is in use when the next string needs room.
    text_->ProcessTextQueue(-1);
    // The string whose own call caused the wipe is left out, so the list holds only strings stored
    // before it.
    if (engine_->GetCounters().TextAtlasWipes == 0) first.push_back(name);
    ASSERT_EQ(CheckAtlasLinks(*text_), "");
  }
  ASSERT_GT(engine_->GetCounters().TextAtlasWipes, 0);
  EXPECT_EQ(engine_->GetCounters().TextAtlasTexturesMade, 0);
  // The key is made from the text, the box width and the alignment as they were queued; position
  // and colour are not passed.
  const TE_ATLAS_KEY gone =
      text_->MakeAtlasKey(first.front().c_str(), 0, LibTextEngine::ALIGN_LEFT);
  EXPECT_EQ(text_->GetTexAtlas().count(gone), 0u);
  // A key must go together with its last record, since other tests here call front() on an entry's
  // records.
  for (const auto& entry : text_->GetTexAtlas()) EXPECT_FALSE(entry.second.empty());

  // Asked for again, it is a texture-atlas miss and is stored anew.
  const int64_t copies = engine_->GetCounters().TextAtlasCopies;
  EXPECT_FALSE(
      text_->AddQueueString(first.front(), 10, 10, kWhite, 0, LibTextEngine::ALIGN_LEFT).right ==
      0);
  // Exactly one more copy shows that the string was stored again and not found in a stale record.
  EXPECT_EQ(engine_->GetCounters().TextAtlasCopies, copies + 1);
  EXPECT_EQ(CheckAtlasLinks(*text_), "");
}

TEST_F(TextEngineTest, AFullPageInUseMakesASecondPageOfTheSurfacesSize) {
  RestartText(256, 256);
  // Nothing is drawn in this loop, so the first page stays in use and cannot be wiped. The y
  // position runs from 10 to 590 and starts over after 30 labels.
  for (int i = 0; i < 400 && text_->GetTextures().size() == 1; ++i)
    text_->AddQueueString("Queued label " + std::to_string(i), 10, 10 + (i % 30) * 20, kWhite, 0,
                          LibTextEngine::ALIGN_LEFT);
  ASSERT_EQ(text_->GetTextures().size(), 2u);
  EXPECT_EQ(engine_->GetCounters().TextAtlasTexturesMade, 1);
  EXPECT_EQ(engine_->GetCounters().TextAtlasWipes, 0);
  for (const TE_TEXTURE_INFO& page : text_->GetTextures()) {
    EXPECT_EQ(page.width, 256);
    EXPECT_EQ(page.height, 256);
  }
  EXPECT_EQ(CheckAtlasLinks(*text_), "");
  // Counting from zero here makes the two draw calls below those of this flush alone, one for each
  // page.
  engine_->ResetCounters();
  EXPECT_TRUE(text_->ProcessTextQueue(-1));
  EXPECT_EQ(engine_->GetCounters().DrawCalls, 2);
}

// With no page to be made, the queue is drawn at once and pages reused.
TEST_F(TextEngineTest, WhenNoPageCanBeMadeTheQueueIsDrawnAndPagesRecycled) {
  RestartText(256, 256);
  GEngine::DriverFeatures lowered = engine_->GetFeatures();
  // The limit is lowered only after the restart, so the first page of 256 already exists and only
  // further pages are refused.
  lowered.MaxTextureSize = 128;
  engine_->LowerFeatures(lowered);
  int64_t drawsBefore = 0;
  RECT last = {0, 0, 0, 0};
  for (int i = 0; i < 400 && engine_->GetCounters().DrawCalls == 0; ++i) {
    // Holds the vertices waiting before the latest call, not a number of draws. After the loop it
    // is the size of the queue that was flushed to make room.
    drawsBefore = QueuedVertices();
    last = text_->AddQueueString("Unflushed label " + std::to_string(i), 10, 10, kWhite, 0,
                                 LibTextEngine::ALIGN_LEFT);
  }
  ASSERT_EQ(engine_->GetCounters().DrawCalls, 1) << "the queue was drawn to make room";
  EXPECT_GT(drawsBefore, 0);
  EXPECT_EQ(text_->GetTextures().size(), 1u);
  EXPECT_GT(engine_->GetCounters().TextAtlasWipes, 0);
  // The string that forced the flush must not be lost: it has a real rectangle and waits in the
  // new queue.
  EXPECT_NE(last.right, 0);
  EXPECT_GT(QueuedVertices(), 0u);
  EXPECT_EQ(CheckAtlasLinks(*text_), "");
  EXPECT_EQ(CountLines(ErrorLog(), "TEXTENGINE failed to create enough texture space"), 0);
}

TEST_F(TextEngineTest, APageLargerThanTheDeviceAllowsIsHalvedWithOneWarning) {
  GEngine::DriverFeatures lowered = engine_->GetFeatures();
  lowered.MaxTextureSize = 2048;
  engine_->LowerFeatures(lowered);
  // The engine is released and started again because the page is to be made under the lowered
  // limit. The width of 4096 is halved to 2048, and the height of 2048 already fits.
  text_->Release();
  LibTextEngineUTF8::ResetProcessCounts();
  text_->Initialise();
  text_->SetMaxTextRenderDimensions(4096, 2048);
  ASSERT_EQ(text_->GetTextures().size(), 1u);
  EXPECT_EQ(text_->GetTextures().front().width, 2048);
  EXPECT_EQ(text_->GetTextures().front().height, 2048);
  EXPECT_EQ(CountDebugLines("TEXTENGINE warning, target texture width greater than device "
                            "capabilities, reducing to: 2048"),
            1);
  // Counts the phrase for both sides, so a warning about the height as well would make it 2.
  EXPECT_EQ(CountDebugLines("reducing to"), 1);
}

TEST_F(TextEngineTest, ATakenPageNameMovesTheNumberOn) {
  text_->Release();
  LibTextEngineUTF8::ResetProcessCounts();
  GEngine::ITexture* squatter = nullptr;
  // Takes the first page name before the text engine starts, so page number 0 is refused and the
  // page becomes number 1.
  engine_->CreateCairoTarget(64, 64, "vt_cairo0", "unused_name", &squatter, nullptr);
  ASSERT_NE(squatter, nullptr);
  text_->Initialise();
  text_->SetMaxTextRenderDimensions(gltest::kWidth, gltest::kHeight);
  ASSERT_EQ(text_->GetTextures().size(), 1u);
  EXPECT_EQ(text_->GetTextures().front().index, 1);
  EXPECT_EQ(text_->GetTextures().front().uploadTexture->GetName(), "vt_cairo1");
  EXPECT_TRUE(engine_->HasTexture("vt_cairo0"));
  text_->Release();
  // Releasing the text engine removes its own page but leaves the texture it did not make.
  EXPECT_FALSE(engine_->HasTexture("vt_cairo1"));
  EXPECT_TRUE(engine_->HasTexture("vt_cairo0"));
}

// Many strings in every font, clip windows, positions off every edge and
// flushes at random, on small pages that force wipes and new pages: after
// every step each record's links have their index and each index its
// record.
TEST_F(TextEngineTest, ASeededRunKeepsEveryLinkAfterEveryStep) {
  RestartText(256, 256);
  // The fixed seed gives the same numbers on each run, so a failing step can be reached again with
  // the same build.
  std::mt19937 random(19);
  // Both bounds are included, so 0 to 89 covers the 90 texts and 0 to 3 picks among four fonts.
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  std::vector<std::string> texts;
  for (int i = 0; i < 90; ++i) {
    std::string text = "Item " + std::to_string(i);
    for (int words = pick(0, 4); words > 0; --words) text += pick(0, 1) ? " budget" : " é€ tax";
    texts.push_back(text);
  }
  for (int step = 0; step < 1500; ++step) {
    SCOPED_TRACE(step);
    // About one step in ten draws the queue, one in ten changes the font and the other eight queue
    // a string. Pages therefore often fill while in use, which forces new ones, and are free after
    // a flush, which allows wipes.
    const int action = pick(0, 9);
    if (action == 0) {
      text_->ProcessTextQueue(-1);
    } else if (action == 1) {
      text_->SetCurrentFont(kFonts[pick(0, 3)]);
    } else {
      const std::string& text = texts[static_cast<size_t>(pick(0, 89))];
      const float x = static_cast<float>(pick(-150, 1100));
      const float y = static_cast<float>(pick(-40, 800));
      // Clip offsets and limits are mostly 0, so plain strings and clipped ones share the same
      // pages.
      const int srcX = pick(0, 3) == 0 ? pick(0, 30) : 0;
      const int srcY = pick(0, 3) == 0 ? pick(0, 20) : 0;
      const int maxW = pick(0, 2) == 0 ? pick(0, 120) : 0;
      const int maxH = pick(0, 2) == 0 ? pick(0, 40) : 0;
      const float box = pick(0, 3) == 0 ? static_cast<float>(pick(40, 300)) : 0.0f;
      const auto align = static_cast<LibTextEngine::ALIGNTYPE>(pick(0, 2));
      text_->AddQueueString(text.c_str(), x, y, srcX, srcY, maxW, maxH, kWhite, box, align, 0, 0,
                            pick(0, 1) == 1, pick(0, 3) == 0);
    }
    const std::string problems = CheckAtlasLinks(*text_);
    // Stops at the first broken link, with the step in the trace, before later steps can hide
    // where it arose.
    ASSERT_EQ(problems, "");
  }
  // A run without wipes and new pages would pass without having tried the cases it is meant for.
  EXPECT_GT(engine_->GetCounters().TextAtlasWipes, 0);
  EXPECT_GT(engine_->GetCounters().TextAtlasTexturesMade, 0);
}
