// The text engine's rules that need no window: where a queued string lands
// on a screen of a given size, and what makes two cache keys the same.
#include <gtest/gtest.h>

#include <unordered_map>

#include "TextEngineUTF8.h"

namespace {

// Passed to PlaceRequest as plain arguments, so the cuts at the right and bottom edges in the
// table come from 1024 and 768 and not from a real window.
constexpr int32_t kScreenW = 1024;
constexpr int32_t kScreenH = 768;

}  // namespace

// Each row changes little from the first, where the box is lead plus ink: 6 + 100 wide and 20 + 6
// high, so (100, 50) gives 206 and 76. Limits and the right and bottom edges cut the whole box,
// lead included: at x 1000 there are 24 pixels left, 6 go to the lead and 18 to ink. srcX uses up
// the lead first, so 16 skips 16 - 6 = 10 ink columns.
TEST(TextPlacementTest, PlacesRequestsByTheRule) {
  using A = LibTextEngine::ALIGNTYPE;
  const A L = LibTextEngine::ALIGN_LEFT, R = LibTextEngine::ALIGN_RIGHT,
          C = LibTextEngine::ALIGN_CENTRE;
  // A 100 x 20 ink box with a padding of 6 (a 12-point font), logical
  // offset 3, unless the case says otherwise.
  struct Given {
    // The position before alignment and anchors are applied. It may be negative: x -20 moves the
    // left edge to 0 and skips 20 ink columns.
    float x, y;
    // Zero in maxW or maxH means no limit, except for an image stored clipped in that direction,
    // which then shows nothing.
    int32_t srcX, srcY, maxW, maxH;
    // The width to align in, where 0 means none. Right in 200 at x 100 starts at 100 + 200 - 100 =
    // 200, and centre starts at 150; neither has left padding, though the padding in height stays.
    float box;
    A align;
    // Fractions of the padded box to move back by: 0.5 of 106 x 26 takes (100, 50) to (47, 37).
    // With right or centre alignment in a box of non-zero width anchorX is ignored, which is why
    // those rows carry 0.5 and 0.9 without any effect.
    float ax, ay;
    bool logical, noPad;
    bool clipH, clipV;
  };
  // The skip and vis fields count ink pixels only, while rect is the area on the screen and may
  // include the lead. That is why a maxWidth of 50 gives a visW of 44 and a rect 50 wide.
  struct Expect {
    bool visible;
    int32_t skipX, skipY, visW, visH;
    RECT rect;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                   x      y    sX  sY  mW  mH  box  al  ax    ay   log    noPad  cH     cV      vis   skX skY  vW   vH   rect
    {"left: padding before the ink on left and top",   {100,   50,   0,  0,  0,  0,  0, L, 0,    0,   false, false, false, false}, {true,  0,  0, 100, 20, {100,  50, 206,  76}}},
    {"no padding",                                     {100,   50,   0,  0,  0,  0,  0, L, 0,    0,   false, true,  false, false}, {true,  0,  0, 100, 20, {100,  50, 200,  70}}},
    {"logical box adds the logical offset on top",     {100,   50,   0,  0,  0,  0,  0, L, 0,    0,   true,  false, false, false}, {true,  0,  0, 100, 20, {100,  50, 206,  79}}},
    {"x -20: the first 20 ink columns are skipped",    {-20,   50,   0,  0,  0,  0,  0, L, 0,    0,   false, false, false, false}, {true, 20,  0,  80, 20, {  0,  50,  80,  76}}},
    {"right in a 200 box at 100 ends at 300",          {100,   50,   0,  0,  0,  0,200, R, 0.5f, 0,   false, false, false, false}, {true,  0,  0, 100, 20, {200,  50, 300,  76}}},
    {"centre in a 200 box at 100",                     {100,   50,   0,  0,  0,  0,200, C, 0.9f, 0,   false, false, false, false}, {true,  0,  0, 100, 20, {150,  50, 250,  76}}},
    {"right with box 0: as left without left padding", {100,   50,   0,  0,  0,  0,  0, R, 0,    0,   false, false, false, false}, {true,  0,  0, 100, 20, {100,  50, 200,  76}}},
    {"centre with box 0: anchorX applies",             {100,   50,   0,  0,  0,  0,  0, C, 0.5f, 0,   false, false, false, false}, {true,  0,  0, 100, 20, { 50,  50, 150,  76}}},
    {"anchors 0.5 centre the padded box",              {100,   50,   0,  0,  0,  0,  0, L, 0.5f, 0.5f,false, false, false, false}, {true,  0,  0, 100, 20, { 47,  37, 153,  63}}},
    {"top edge: rows skipped by the overhang", {100,  -10,   0,  0,  0,  0,  0, L, 0,    0,   false, false, false, false}, {true,  0, 10, 100, 10, {100,   0, 206,  10}}},
    {"right edge: width cut at the screen",            {1000,  50,   0,  0,  0,  0,  0, L, 0,    0,   false, false, false, false}, {true,  0,  0,  18, 20, {1000, 50,1024,  76}}},
    {"bottom edge: height cut at the screen",          {100,  750,   0,  0,  0,  0,  0, L, 0,    0,   false, false, false, false}, {true,  0,  0, 100, 12, {100, 750, 206, 768}}},
    {"wholly off the right edge",                      {1030,  50,   0,  0,  0,  0,  0, L, 0,    0,   false, false, false, false}, {false, 0,  0,   0,  0, {  0,   0,   0,   0}}},
    {"wholly off the bottom edge",                     {100,  800,   0,  0,  0,  0,  0, L, 0,    0,   false, false, false, false}, {false, 0,  0,   0,  0, {  0,   0,   0,   0}}},
    {"wholly off the left edge",                       {-300,  50,   0,  0,  0,  0,  0, L, 0,    0,   false, false, false, false}, {false, 0,  0,   0,  0, {  0,   0,   0,   0}}},
    {"srcX within the lead shows less lead",           {100,   50,   4,  0,  0,  0,  0, L, 0,    0,   false, false, false, false}, {true,  0,  0, 100, 20, {100,  50, 202,  76}}},
    {"srcX past the lead skips ink",                   {100,   50,  16,  0,  0,  0,  0, L, 0,    0,   false, false, false, false}, {true, 10,  0, 100, 20, {100,  50, 200,  76}}},
    {"srcY scrolls rows out",                          {100,   50,   0, 10, 0,  0,  0, L, 0,    0,   false, false, false, false}, {true,  0,  4, 100, 20, {100,  50, 206,  70}}},
    {"maxWidth limits the shown width",                {100,   50,   0,  0, 50,  0,  0, L, 0,    0,   false, false, false, false}, {true,  0,  0,  44, 20, {100,  50, 150,  76}}},
    {"maxHeight limits the shown height",              {100,   50,   0,  0,  0, 16,  0, L, 0,    0,   false, false, false, false}, {true,  0,  0, 100, 10, {100,  50, 206,  66}}},
    {"a limit above the ink changes nothing",          {100,   50,   0,  0,500,500,  0, L, 0,    0,   false, false, false, false}, {true,  0,  0, 100, 20, {100,  50, 206,  76}}},
    {"stored clipped: a limit is obeyed",              {100,   50,   0,  0, 60,  0,  0, L, 0,    0,   false, false, true,  false}, {true,  0,  0,  54, 20, {100,  50, 160,  76}}},
    {"stored clipped without a limit shows nothing",   {100,   50,   0,  0,  0,  0,  0, L, 0,    0,   false, false, true,  false}, {false, 0,  0,   0,  0, {  0,   0,   0,   0}}},
    {"stored clipped vertically without a limit",      {100,   50,   0,  0,  0,  0,  0, L, 0,    0,   false, false, false, true }, {false, 0,  0,   0,  0, {  0,   0,   0,   0}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TE_PLACE_REQUEST request;
    request.x = c.given.x;
    request.y = c.given.y;
    request.srcX = c.given.srcX;
    request.srcY = c.given.srcY;
    request.maxWidth = c.given.maxW;
    request.maxHeight = c.given.maxH;
    request.boxWidth = c.given.box;
    request.align = c.given.align;
    request.anchorX = c.given.ax;
    request.anchorY = c.given.ay;
    request.logicalBox = c.given.logical;
    request.noPadding = c.given.noPad;
    // The image stands for a string already rendered, so its size, padding and clipped flags are
    // the same for any request that uses it, while position, limits and alignment belong to the
    // request.
    TE_PLACE_IMAGE image;
    image.inkWidth = 100;
    image.inkHeight = 20;
    image.padX = image.padY = 6;
    // Counts only when logicalBox is set: the bottom is then 50 + 20 + 6 + 3 = 79 instead of 76.
    image.logicalY = 3;
    image.clippedH = c.given.clipH;
    image.clippedV = c.given.clipV;
    const TE_PLACEMENT place = LibTextEngineUTF8::PlaceRequest(request, image, kScreenW, kScreenH);
    EXPECT_EQ(place.visible, c.expect.visible);
    // The zeros in the hidden rows are only fillers: nothing but visible is checked for them, so
    // callers should test it before using the other fields.
    if (!c.expect.visible) continue;
    EXPECT_EQ(place.skipX, c.expect.skipX);
    EXPECT_EQ(place.skipY, c.expect.skipY);
    EXPECT_EQ(place.visW, c.expect.visW);
    EXPECT_EQ(place.visH, c.expect.visH);
    EXPECT_EQ(place.rect.left, c.expect.rect.left);
    EXPECT_EQ(place.rect.top, c.expect.rect.top);
    EXPECT_EQ(place.rect.right, c.expect.rect.right);
    EXPECT_EQ(place.rect.bottom, c.expect.rect.bottom);
  }
}

TEST(TextPlacementTest, RenderPositionRoundsHalvesAwayFromZeroAndRefusesEmptyBoxes) {
  // Starting values that differ from both results, so a call that wrote nothing would be noticed.
  float x = -1.0f, y = -1.0f;
  EXPECT_EQ(LibTextEngineUTF8::CalculateRenderPos(&x, &y, 10.5f, -2.5f, 0, 0, 10, 10,
                                                  LibTextEngine::ALIGN_LEFT, 0),
            TE_OK);
  // The negative half tells the roundings apart: adding 0.5 and taking the floor would give 11 but
  // -2, and rounding to even would give 10 and -2.
  EXPECT_EQ(x, 11.0f);
  EXPECT_EQ(y, -3.0f);
  // The width passed next is 0. The 7 must survive, since the status promises that the outputs
  // keep what the caller had in them.
  x = y = 7.0f;
  EXPECT_EQ(LibTextEngineUTF8::CalculateRenderPos(&x, &y, 1, 1, 0, 0, 0, 10,
                                                  LibTextEngine::ALIGN_LEFT, 0),
            TE_OUTPUTS_UNTOUCHED);
  EXPECT_EQ(x, 7.0f);
  // A null output pointer is refused with the same status even though the box is a good one.
  EXPECT_EQ(LibTextEngineUTF8::CalculateRenderPos(nullptr, &y, 1, 1, 0, 0, 5, 5,
                                                  LibTextEngine::ALIGN_LEFT, 0),
            TE_OUTPUTS_UNTOUCHED);
}

// A 32-bit text hash collides now and then; the key keeps its text, so a
// collision can never show another string.
TEST(TextAtlasKeyTest, EqualHashFieldsWithDifferentTextsAreTwoKeys) {
  TE_ATLAS_KEY first;
  first.text = "Raise income tax";
  first.textHash = 0x12345678u;
  first.fontHash = 99;
  TE_ATLAS_KEY second = first;
  second.text = "Cancel income tax";
  EXPECT_FALSE(first == second);
  // Equal hashes for different texts show that the hash works from the stored hash fields and
  // leaves the text out; telling the two keys apart is left to operator==.
  EXPECT_EQ(hash_TE_ATLAS_KEY()(first), hash_TE_ATLAS_KEY()(second));

  // Both keys fall into one bucket, so each look-up has to compare texts to find its own value. If
  // equality looked at the hashes alone, the second write would replace the first and the size
  // would be 1.
  std::unordered_map<TE_ATLAS_KEY, int, hash_TE_ATLAS_KEY> atlas;
  atlas[first] = 1;
  atlas[second] = 2;
  EXPECT_EQ(atlas.size(), 2u);
  EXPECT_EQ(atlas[first], 1);
  EXPECT_EQ(atlas[second], 2);

  TE_ATLAS_KEY same = first;
  EXPECT_TRUE(same == first);
  // The hash fields and the text still match; the box width alone makes it another key.
  same.boxWidth = 1.0f;
  EXPECT_FALSE(same == first);
}

// A key as the engine makes it: the text's hash and the font's, -1 in the
// reserved field.
TEST(TextAtlasKeyTest, KeysFromTheEngineDependOnTextBoxAlignmentAndFont) {
  LibTextEngineUTF8* engine = GetTextEngine();
  // MakeAtlasKey takes no font argument and uses the engine's current one, so the font must be set
  // before a key is made.
  engine->SetCurrentFont("Sans Medium 12");
  const TE_ATLAS_KEY a = engine->MakeAtlasKey("Budget", 0, LibTextEngine::ALIGN_LEFT);
  EXPECT_EQ(a.reserved, -1);
  EXPECT_EQ(a.text, "Budget");
  // The same input must give an equal key each time, or a cached string would never be found
  // again.
  EXPECT_TRUE(a == engine->MakeAtlasKey("Budget", 0, LibTextEngine::ALIGN_LEFT));
  EXPECT_FALSE(a == engine->MakeAtlasKey("Budget", 10, LibTextEngine::ALIGN_LEFT));
  EXPECT_FALSE(a == engine->MakeAtlasKey("Budget", 0, LibTextEngine::ALIGN_RIGHT));
  // Only the font changes here. The first key keeps the font hash it was made with, so switching
  // fonts does not alter keys already stored.
  engine->SetCurrentFont("Sans Bold 12");
  EXPECT_FALSE(a == engine->MakeAtlasKey("Budget", 0, LibTextEngine::ALIGN_LEFT));
}
