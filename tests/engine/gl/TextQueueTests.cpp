// The text engine on a real window: queuing and flushing, the render
// surface, the pixels drawn, cached strings and the width measure.
#include <GL/glew.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GCachedString.h"
#include "GDebugEngine.h"
#include "GEngineOpenGL.h"
#include "TextTestSupport.h"
#include "Utils.h"

using gltest::Pixel;
using texttest::kFonts;
using texttest::PangoWidth;
using texttest::TextEngineTest;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

// Counts occurrences, not lines: the search resumes one character after each hit, so two hits on
// one line count as two. The tests pass the whole error log, so an expected count is a total for
// the log so far.
int CountLines(const std::string& log, const std::string& text) {
  int count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

// True only for the all-zero rectangle, which is what the tests expect from AddQueueString when
// nothing was queued. A rectangle of no area at another position does not count as empty.
bool RectEmpty(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

}  // namespace

// The weight in the font name makes no difference to the padding: Medium and Bold at 12 both give
// 6, while Black gives 7 at 14 and 9 at 18.
TEST_F(TextEngineTest, PaddingIsHalfThePointSizeRounded) {
  // clang-format off
  const struct { const char* font; int32_t pad; } kCases[] = {
    {"Sans Medium 12", 6}, {"Sans Bold 12", 6}, {"Sans Black 14", 7}, {"Sans Black 18", 9},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.font);
    text_->SetCurrentFont(c.font);
    EXPECT_EQ(text_->CalculateLegacyInternalPaddingPx(), c.pad);
    // Starting from -1, which is none of the expected results, shows that the call wrote both
    // values, including the zeros expected further down.
    int32_t left = -1, top = -1;
    EXPECT_EQ(text_->CalculateTotalPaddingPx(&left, &top, LibTextEngine::ALIGN_LEFT, false, false),
              TE_OK);
    EXPECT_EQ(left, c.pad);
    EXPECT_EQ(top, c.pad);
    // With the last flag set both paddings come out as 0 whatever the font, so the pad found just
    // above must not leak into this result.
    EXPECT_EQ(text_->CalculateTotalPaddingPx(&left, &top, LibTextEngine::ALIGN_RIGHT, false, true),
              TE_OK);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
  }
}

TEST_F(TextEngineTest, QueueAndFlushBeforeInitialiseReportAndDoNothing) {
  // The fixture has already started the text engine, so it has to be released to reach the
  // uninitialised state. TearDown releases it once more, so a second Release has to be harmless.
  text_->Release();
  const RECT rect = text_->AddQueueString("Taxes", 10, 10, kWhite, 0, LibTextEngine::ALIGN_LEFT);
  EXPECT_TRUE(RectEmpty(rect));
  EXPECT_FALSE(text_->ProcessTextQueue(-1));
  // One message comes from AddQueueString and one from ProcessTextQueue, so both entry points must
  // report for themselves.
  EXPECT_EQ(CountLines(ErrorLog(), "TEXTENGINE not initialised."), 2);

  // Initialised but without a surface: nothing can be rendered.
  text_->Initialise();
  // RestartText would follow Initialise with SetMaxTextRenderDimensions. Leaving that call out
  // gives an engine that has a font but no surface, which is a different failure with its own
  // message.
  text_->SetCurrentFont(kFonts[0]);
  EXPECT_TRUE(
      RectEmpty(text_->AddQueueString("Taxes", 10, 10, kWhite, 0, LibTextEngine::ALIGN_LEFT)));
  EXPECT_EQ(CountLines(ErrorLog(), "PANGOCAIRO not initialised."), 1);
}

// The empty text goes in once as a std::string and once as a literal, because the engine may treat
// the two argument types differently, as AddWrappedString does.
TEST_F(TextEngineTest, EmptyTextsQueueNothingAndAnEmptyFlushDrawsNothing) {
  EXPECT_TRUE(RectEmpty(
      text_->AddQueueString(std::string(), 10, 10, kWhite, 0, LibTextEngine::ALIGN_LEFT)));
  EXPECT_TRUE(RectEmpty(text_->AddQueueString("", 10, 10, kWhite, 0, LibTextEngine::ALIGN_LEFT)));
  EXPECT_EQ(QueuedVertices(), 0u);
  // Cleared here so that the zero draw calls below speak for this flush alone. A flush with
  // nothing queued also returns false, just as one before Initialise does.
  engine_->ResetCounters();
  EXPECT_FALSE(text_->ProcessTextQueue(-1));
  EXPECT_EQ(engine_->GetCounters().DrawCalls, 0);
}

// Follows one string through two frames. The first call costs a render pass and an atlas copy; the
// second finds both done and only adds vertices, which is what makes redrawing the same text each
// frame cheap.
TEST_F(TextEngineTest, AFirstQueueRendersCopiesAndQueuesAndTheNextFrameOnlyAddsQuads) {
  const RECT first =
      text_->AddQueueString("Unemployment", 100, 100, kWhite, 0, LibTextEngine::ALIGN_LEFT);
  EXPECT_FALSE(RectEmpty(first));
  EXPECT_EQ(engine_->GetCounters().TextRenderPasses, 1);
  EXPECT_EQ(engine_->GetCounters().TextAtlasCopies, 1);
  // Kept as the size of one complete set of quads. The count is not fixed, since a string may be
  // cut into several pieces, but four vertices make a quad, so it must divide by 4.
  const size_t queued = QueuedVertices();
  EXPECT_GT(queued, 0u);
  EXPECT_EQ(queued % 4, 0u);
  EXPECT_TRUE(text_->ProcessTextQueue(-1));
  EXPECT_EQ(QueuedVertices(), 0u);

  engine_->ResetCounters();
  const RECT again =
      text_->AddQueueString("Unemployment", 100, 100, kWhite, 0, LibTextEngine::ALIGN_LEFT);
  EXPECT_EQ(engine_->GetCounters().TextRenderPasses, 0);
  EXPECT_EQ(engine_->GetCounters().TextAtlasCopies, 0);
  // The flush removed the vertices but not the atlas record, so the same number is queued again
  // without rendering. The rectangle has to match too, as callers place other things by it.
  EXPECT_EQ(QueuedVertices(), queued);
  EXPECT_EQ(again.left, first.left);
  EXPECT_EQ(again.right, first.right);
  EXPECT_EQ(again.bottom, first.bottom);

  // The same string twice in a frame: two sets of quads, one draw.
  text_->AddQueueString("Unemployment", 100, 200, kWhite, 0, LibTextEngine::ALIGN_LEFT);
  EXPECT_EQ(QueuedVertices(), 2 * queued);
  EXPECT_TRUE(text_->ProcessTextQueue(-1));
  // The counters were last reset before the second frame began, so this single draw covers both
  // copies of the string: they share a page and go out together.
  EXPECT_EQ(engine_->GetCounters().DrawCalls, 1);
}

TEST_F(TextEngineTest, AnotherFontIsAnotherKeyAndAnotherRendering) {
  text_->AddQueueString("Pensions", 10, 10, kWhite, 0, LibTextEngine::ALIGN_LEFT);
  text_->SetCurrentFont(kFonts[1]);
  text_->AddQueueString("Pensions", 10, 10, kWhite, 0, LibTextEngine::ALIGN_LEFT);
  // RestartText reset the counters at the end of SetUp, so the 2 is one pass for each font. Were
  // the font not part of the key, the second call would reuse the first rendering and the count
  // would stay at 1.
  EXPECT_EQ(engine_->GetCounters().TextRenderPasses, 2);
  EXPECT_EQ(text_->GetTexAtlas().size(), 2u);
  EXPECT_EQ(texttest::CheckAtlasLinks(*text_), "");
}

// Each "a" is one quad, so 1500 of them make 6000 vertices. Two draws for that number mean that
// one batch takes fewer than 1500 quads but at least 750, and that the remainder is not dropped.
TEST_F(TextEngineTest, MorePiecesThanTheBatchHoldsAreAllDrawnInBatches) {
  for (int i = 0; i < 1500; ++i)
    text_->AddQueueString("a", static_cast<float>(i % 900), 20.0f + (i / 900) * 30.0f, kWhite, 0,
                          LibTextEngine::ALIGN_LEFT);
  // With a single page the two draw calls can only come from the batch limit. A second page would
  // need a draw of its own and blur the count.
  ASSERT_EQ(text_->GetTextures().size(), 1u);
  EXPECT_EQ(QueuedVertices(), 6000u);
  engine_->ResetCounters();
  EXPECT_TRUE(text_->ProcessTextQueue(-1));
  EXPECT_EQ(engine_->GetCounters().DrawCalls, 2);
  EXPECT_EQ(QueuedVertices(), 0u);
}

TEST_F(TextEngineTest, WrappedStringsKeepTheirLinesAndDotTheLast) {
  const std::string text =
      "The cabinet met at dawn to weigh the budget, the new rail line, the farmers' protest and "
      "the question of the harbour dues before the vote.";
  const float width = 200.0f;
  text_->SetCurrentFont(kFonts[0]);
  // The height of the text with no limit on its lines, measured before anything is queued. It is
  // the upper bound for the two-line case and the expected height when maxLines is 0.
  const float full = text_->GetWrappedHeight(text.c_str(), width);
  const float bottom = text_->AddWrappedString(text, 50, 100, width, kWhite, 2);
  EXPECT_GT(bottom, 100.0f);
  EXPECT_LT(bottom - 100.0f, full);
  // The queued text is the first line, then the second cropped to dots.
  ASSERT_EQ(text_->GetTexAtlas().size(), 1u);
  // The size check just before makes begin() the only key, so this is the text that was really
  // queued after wrapping and cropping.
  const std::string& queued = text_->GetTexAtlas().begin()->first.text;
  // The subtraction in the next check is unsigned: a text shorter than three characters would wrap
  // round to a huge offset and make substr throw.
  ASSERT_GE(queued.size(), 3u);
  EXPECT_EQ(queued.substr(queued.size() - 3), "...");
  // Compares the first ten characters only, since further on the wrapping and the dots may make
  // the queued text differ from the source.
  EXPECT_EQ(text.compare(0, 10, queued, 0, 10), 0);
  EXPECT_LE(text_->GetMaxWrapWidth(queued.c_str(), width), width + 6);

  // maxLines below 1 queues every line.
  EXPECT_NEAR(text_->AddWrappedString(text, 50, 300, width, kWhite, 0) - 300.0f, full, 1.0f);
  // An empty char text returns y; an empty string 0; a text beyond the
  // buffer reports and returns 0.
  EXPECT_EQ(text_->AddWrappedString("", 5, 77, width, kWhite, 2), 77.0f);
  EXPECT_EQ(text_->AddWrappedString(std::string(), 5, 77, width, kWhite, 2), 0.0f);
  // The c_str() call picks the char overload, the one with the fixed buffer. The temporary string
  // lives until the whole statement ends, so the pointer stays valid during the call.
  EXPECT_EQ(text_->AddWrappedString(std::string(4096, 'x').c_str(), 5, 77, width, kWhite, 2), 0.0f);
  EXPECT_EQ(CountLines(ErrorLog(), "TEXTENGINE string too long for buffer."), 1);
}

TEST_F(TextEngineTest, TheRenderSurfaceOnlyGrowsAndRefusesInvalidSizes) {
  const int32_t width = text_->GetCairoRenderSurfaceWidth();
  const int32_t height = text_->GetCairoRenderSurfaceHeight();
  // SetUp passes the back buffer's size to RestartText, so the surface starts at the window's size
  // of 1024 x 768. The page is 1024 x 1024 and so covers it.
  EXPECT_EQ(width, gltest::kWidth);
  EXPECT_EQ(height, gltest::kHeight);
  ASSERT_EQ(text_->GetTextures().size(), 1u);
  EXPECT_EQ(text_->GetTextures().front().width, 1024);
  EXPECT_EQ(text_->GetTextures().front().height, 1024);

  text_->SetMaxTextRenderDimensions(800, 600);
  EXPECT_EQ(
      CountLines(ErrorLog(), "CAIRO data surface resize request smaller than existing buffer."), 1);
  // A zero in either dimension makes the request invalid, which is reported apart from one that is
  // merely too small. The size checks after it show that neither request changed the surface.
  text_->SetMaxTextRenderDimensions(0, 600);
  EXPECT_EQ(CountLines(ErrorLog(), "TEXTENGINE set maximum render dimensions invalid."), 1);
  EXPECT_EQ(text_->GetCairoRenderSurfaceWidth(), width);
  EXPECT_EQ(text_->GetCairoRenderSurfaceHeight(), height);

  // Growing past the page replaces the pages with one of the new size.
  text_->AddQueueString("Defence", 10, 10, kWhite, 0, LibTextEngine::ALIGN_LEFT);
  // Flushing first leaves a cached record but no waiting vertices. The resize then has something
  // to discard, and no quad is left that refers to a page about to be replaced.
  text_->ProcessTextQueue(-1);
  text_->SetMaxTextRenderDimensions(1280, 1024);
  EXPECT_EQ(text_->GetCairoRenderSurfaceWidth(), 1280);
  ASSERT_EQ(text_->GetTextures().size(), 1u);
  // The new width of 1280 no longer fits a 1024 page, and the page becomes 2048 wide. Both atlases
  // must then be empty, because their records describe places on the old surface and the old page.
  EXPECT_EQ(text_->GetTextures().front().width, 2048);
  EXPECT_TRUE(text_->GetTexAtlas().empty());
  EXPECT_TRUE(text_->GetSysAtlas().empty());
}

// Two stores are involved: the surface where strings are rendered, listed in the system atlas, and
// the pages they are copied to, listed in the texture atlas. Clearing the first must not cost the
// second its copies.
TEST_F(TextEngineTest, AFullSurfaceIsClearedWhileCopiedStringsKeepDrawing) {
  const RECT first =
      text_->AddQueueString("Opening line 0", 10, 10, kWhite, 0, LibTextEngine::ALIGN_LEFT);
  text_->ProcessTextQueue(-1);
  bool cleared = false;
  size_t known = text_->GetSysAtlas().size();
  // Each filler has a new number and so a new key, which uses up more of the surface. The limit of
  // 2000 only keeps the loop finite should the surface never be cleared.
  for (int i = 1; i < 2000 && !cleared; ++i) {
    text_->AddQueueString("Filler string number " + std::to_string(i), 10, 40, kWhite, 0,
                          LibTextEngine::ALIGN_LEFT);
    // Flushing every fortieth string keeps the queue short. It has no part in filling the surface,
    // which the rendering alone does.
    if (i % 40 == 0) text_->ProcessTextQueue(-1);
    // The system atlas grows with each new string, so a size below the last one seen can only mean
    // that it was emptied in between.
    cleared = text_->GetSysAtlas().size() < known;
    known = text_->GetSysAtlas().size();
  }
  ASSERT_TRUE(cleared);
  text_->ProcessTextQueue(-1);
  // Makes sure that the opening line itself was dropped from the surface. Otherwise the missing
  // render pass below could be explained by the surface still holding it.
  ASSERT_EQ(text_->GetSysAtlas().count(
                text_->MakeAtlasKey("Opening line 0", 0, LibTextEngine::ALIGN_LEFT)),
            0u);
  engine_->ResetCounters();
  const RECT again =
      text_->AddQueueString("Opening line 0", 10, 10, kWhite, 0, LibTextEngine::ALIGN_LEFT);
  EXPECT_EQ(engine_->GetCounters().TextRenderPasses, 0);
  EXPECT_EQ(again.right, first.right);
  EXPECT_GT(QueuedVertices(), 0u);
}

// White text over black reads back as its coverage: the pages hold opaque
// white with the coverage in alpha, so blending does not square it.
TEST_F(TextEngineTest, DrawnTextIsItsCoverageInsideItsRectangleTheRightWayUp) {
  // The second font is the 18 point one, whose padding is 9. The offsets used below to get from
  // the rectangle to the ink depend on that choice, so change the two together.
  text_->SetCurrentFont(kFonts[1]);
  // On opaque black a pixel that is not black must come from the text, which is how the lit pixels
  // are found.
  engine_->ClearScreen(0xFF000000);
  const RECT rect = text_->AddQueueString("T", 200, 150, kWhite, 0, LibTextEngine::ALIGN_LEFT);
  ASSERT_FALSE(RectEmpty(rect));
  ASSERT_TRUE(text_->ProcessTextQueue(-1));
  const std::vector<Pixel> frame = gltest::ReadPixels(gltest::kWidth, gltest::kHeight);
  gltest::WritePng("text_frame_T.png", frame, gltest::kWidth, gltest::kHeight);

  auto at = [&](int x, int y) { return frame[static_cast<size_t>(y) * gltest::kWidth + x]; };
  int lit = 0, outside = 0;
  for (int y = 0; y < gltest::kHeight; ++y)
    for (int x = 0; x < gltest::kWidth; ++x) {
      if (at(x, y).IsBlack()) continue;
      ++lit;
      // The rectangle is half open: left and top belong to it, right and bottom do not.
      if (x < rect.left || x >= rect.right || y < rect.top || y >= rect.bottom) ++outside;
    }
  // Needed beside the next check, since a frame with nothing drawn would also have no pixels
  // outside the rectangle.
  EXPECT_GT(lit, 20);
  EXPECT_EQ(outside, 0);
  // A "T": its top row of ink is far wider than its bottom row.
  const int pad = 9;
  // Counts the pixels of a row that are more than half lit, so faint edge pixels do not widen the
  // measured stroke.
  auto rowLit = [&](int y) {
    int n = 0;
    for (int x = rect.left; x < rect.right; ++x) n += at(x, y).r > 128;
    return n;
  };
  // The upper row lies one pixel below the padding, in the bar of the letter; the lower one is the
  // last but one inside the rectangle, in its stem. Text drawn upside down would swap them and
  // fail.
  EXPECT_GT(rowLit(rect.top + pad + 1), 3 * rowLit(rect.bottom - 2));

  // Each screen pixel equals the page's alpha under it.
  const TE_TEX_ATLAS_EXTENTS& record = text_->GetTexAtlas().begin()->second.front();
  // Only the first piece's page is read back, so the comparison takes it that the other pieces of
  // this one short string lie on the same page.
  const auto* page = static_cast<const OGLTexture*>(record.locs.front().texture->uploadTexture);
  const std::vector<Pixel> texels = gltest::ReadTexture(*page);
  int partial = 0, mismatched = 0;
  for (const TE_TEX_ATLAS_LOC& piece : record.locs)
    for (int r = 0; r < piece.height; ++r)
      for (int c = 0; c < piece.width; ++c) {
        // A piece has two positions: texX and texY on the page, srcX and srcY within the rendered
        // string. With srcX 0 and c 3 the texel at texX + 3 must show at rect.left + 9 + 3.
        const Pixel texel =
            texels[static_cast<size_t>(piece.texY + r) * page->GetWidth() + piece.texX + c];
        EXPECT_EQ(texel.r, 255);
        const Pixel shown = at(rect.left + pad + piece.srcX + c, rect.top + pad + piece.srcY + r);
        // White blended over black by alpha gives the alpha itself, give or take 1 for rounding.
        // If the coverage were also in the colour it would be applied twice, and 128 would show as
        // about 64.
        if (std::abs(int(shown.r) - int(texel.a)) > 1) ++mismatched;
        if (texel.a > 40 && texel.a < 215) ++partial;
      }
  EXPECT_EQ(mismatched, 0);
  // Coverage of 0 or 255 stays the same when squared, so only the half-covered edge pixels can
  // reveal double blending. Without some of them the mismatch check would prove little.
  EXPECT_GT(partial, 0);
}

// A frame of text to look at: the four fonts, alignments and colours.
TEST_F(TextEngineTest, AFrameOfTextIsWrittenForLooking) {
  engine_->ClearScreen(0xFF302010);
  float y = 20;
  for (const char* font : kFonts) {
    text_->SetCurrentFont(font);
    text_->AddQueueString(std::string(font) + ": Gross domestic product +2.4%", 20, y, kWhite, 0,
                          LibTextEngine::ALIGN_LEFT);
    text_->AddQueueString("Right in 300", 600, y, 0xFF40C0FF, 300, LibTextEngine::ALIGN_RIGHT);
    // Four fonts at steps of 40 take y from 20 to 180, where the wrapped text then begins.
    y += 40;
  }
  text_->SetCurrentFont(kFonts[0]);
  text_->AddWrappedString(
      "Voters judge a policy by its value last turn, so a change shows up one quarter late. "
      "Ünïcödé: aé€ – ẞ.",
      20, y, 400, 0xFF80FF80, 0);
  text_->AddQueueString("centred", 0, 700, 0xFFFFFFFF, 1024, LibTextEngine::ALIGN_CENTRE);
  EXPECT_TRUE(text_->ProcessTextQueue(-1));
  const std::vector<Pixel> frame = gltest::ReadPixels(gltest::kWidth, gltest::kHeight);
  // Only the writing of the picture is checked; how it looks is left to whoever opens it.
  EXPECT_TRUE(gltest::WritePng("text_frame.png", frame, gltest::kWidth, gltest::kHeight));
}

TEST_F(TextEngineTest, CachedStringsQueueWhatTheEngineQueues) {
  GCachedString cached;
  cached.Draw();
  EXPECT_EQ(QueuedVertices(), 0u);

  // Collects the vertices of all pages before flushing, since the flush empties them. Each
  // snapshot therefore holds just what was queued since the one before.
  auto snapshot = [&] {
    std::vector<_D3DTLVERTEX> all;
    for (const TE_TEXTURE_INFO& page : text_->GetTextures())
      all.insert(all.end(), page.vertices.begin(), page.vertices.end());
    text_->ProcessTextQueue(-1);
    return all;
  };
  // Compares position, texture coordinates and colour, exactly and in order. Exact floats are
  // right here because both sides should come from the same arithmetic on the same record.
  auto same = [](const std::vector<_D3DTLVERTEX>& a, const std::vector<_D3DTLVERTEX>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].u != b[i].u || a[i].v != b[i].v ||
          a[i].colour != b[i].colour)
        return false;
    return true;
  };

  cached.AddQueueString("Police force", 10, 20, 0xFF00FF00, 200, LibTextEngine::ALIGN_CENTRE);
  // Adding to a cached string only stores it. The vertices reach the engine's pages with Draw, so
  // forgetting that call shows nothing.
  EXPECT_EQ(QueuedVertices(), 0u);
  cached.Draw();
  const std::vector<_D3DTLVERTEX> fromCached = snapshot();
  text_->AddQueueString("Police force", 10, 20, 0xFF00FF00, 200, LibTextEngine::ALIGN_CENTRE, 0, 0,
                        false, false);
  const std::vector<_D3DTLVERTEX> fromEngine = snapshot();
  // Two empty snapshots would compare as equal, so the first must be shown to hold something.
  ASSERT_FALSE(fromCached.empty());
  EXPECT_TRUE(same(fromCached, fromEngine));

  // A second add on the same object replaces the first string rather than joining it; if both were
  // kept, the snapshot would be longer than the engine's own.
  cached.AddQueueString("Army", 300, 40, 0xFFFF0000, 0, LibTextEngine::ALIGN_LEFT);
  cached.Draw();
  const std::vector<_D3DTLVERTEX> replaced = snapshot();
  text_->AddQueueString("Army", 300, 40, 0xFFFF0000, 0, LibTextEngine::ALIGN_LEFT);
  EXPECT_TRUE(same(replaced, snapshot()));
  EXPECT_EQ(replaced.front().colour, 0xFFFF0000u);
  cached.Clear();
  // Clear leaves the text readable, so GetText cannot be used to tell whether a string has been
  // cleared.
  EXPECT_EQ(cached.GetText(), "Army");
}

// Shortened labels are cut by drawn width while the engine runs, and by
// characters again once it has let go.
TEST_F(TextEngineTest, ShortenedLabelsAreCutByTheirDrawnWidth) {
  text_->SetCurrentFont(kFonts[0]);
  const float dot = static_cast<float>(PangoWidth(kFonts[0], "."));
  const float wide = static_cast<float>(PangoWidth(kFonts[0], "W"));
  const float narrow = static_cast<float>(PangoWidth(kFonts[0], "i"));
  // The wide and narrow letters must differ clearly, or a cut by character count could pass for a
  // cut by width.
  ASSERT_GT(wide, 2 * narrow);
  // Room for three W and a little: the fourth W is left out.
  const float width = 3 * dot + 3 * wide + 1;
  // With a dot of 4 and a W of 12 pixels, say, the width is 12 + 36 + 1 = 49. Three W and the dots
  // take 48 and fit; a fourth would need 60.
  EXPECT_EQ(AddDotsByLength("WWWWWWiiiiii", width), "WWW...");
  // Narrow characters: as many as fit in the same room.
  const std::string narrowCut = AddDotsByLength("iiiiiiiiiiiiiiiiiiiiiiiiiiiiii", width);
  const size_t kept = narrowCut.size() - 3;
  EXPECT_GT(kept, 6u);
  // Together with the next check this pins the cut to the largest number that fits. If an i took 4
  // pixels and the room were 37, nine would be kept: 36 is below 37, and 40 is not.
  EXPECT_LT(static_cast<float>(kept) * narrow, width - 3 * dot);
  EXPECT_GE(static_cast<float>(kept + 1) * narrow, width - 3 * dot);

  // Without the engine every character counts alike again.
  text_->Release();
  // Forty characters are meant to be too many for the width, so that both strings are shortened
  // and their lengths can be compared.
  const std::string wides = AddDotsByLength(std::string(40, 'W'), width);
  const std::string narrows = AddDotsByLength(std::string(40, 'i'), width);
  EXPECT_EQ(wides.size(), narrows.size());
  EXPECT_GT(wides.size(), std::string("WWW...").size());
}

// With no log folder the self-test writes nowhere; with one, into its
// "debug" folder.
TEST_F(TextEngineTest, TheCairoSelfTestWritesOnlyIntoTheLogFolder) {
  text_->TestCairo();
  EXPECT_FALSE(testsupport::ReadFile(logs_.Path() + "/debug/velmorant_3_cairo_test.png").empty());
  // With an empty log folder the path would begin at the root of the disk. A file may already lie
  // there from elsewhere, so the test compares before and after instead of demanding that there is
  // none.
  const bool before = !testsupport::ReadFile("/debug/velmorant_3_cairo_test.png").empty();
  GetDebug()->Initialise("");
  text_->TestCairo();
  EXPECT_EQ(!testsupport::ReadFile("/debug/velmorant_3_cairo_test.png").empty(), before);
  // Puts the log folder back, so that what is logged after this point goes where the fixture reads
  // it.
  GetDebug()->Initialise(logs_.Path());
}
