// Ministers' faces: which picture each layer takes (the fixed faces, the
// reserved suits and hair, a part with no varieties, a picture that does
// not exist), the tints, the colours file and its faults, the save string
// and what a save may not smuggle in, unique cache names, and the pre-cache
// pass the loading screen runs under the renderer lock.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "DdsPictures.h"
#include "GDebugEngine.h"
#include "MinisterTestSupport.h"

namespace {

using ministertest::Ministers;
using ministertest::MinisterTest;
using ministertest::WithStatus;
using PM = SIM_PortraitManager;
using Layers = std::vector<std::string>;

PM* Parts() { return SIM_GetPortraitManager(); }

// The fixture's colours, one per list.
const LibColor kSkin{201, 1, 1, 255}, kBlackSkin{202, 2, 2, 255}, kHair{203, 3, 3, 255},
    kBlackHair{204, 4, 4, 255}, kTie{205, 5, 5, 255}, kShirt{206, 6, 6, 255}, kEyes{207, 7, 7, 255},
    kJacket{208, 8, 8, 255}, kFemaleJacket{209, 9, 9, 255}, kWhite{255, 255, 255, 255},
    kNone{0, 0, 0, 0};

// Alpha is compared too, so an untouched tint of 0,0,0,0 does not pass for opaque black.
bool Same(const LibColor& a, const LibColor& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
std::string Text(const LibColor& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a);
}

// Two generators stand behind a new portrait: GRandom decides mirroring and glasses, the C
// library's rand() picks the parts. SeedChances and SeedParts steer one each, so a test that wants
// a known face calls both just before Initialise. WritePictures and UseVarieties set up the files
// the manager reads.
class PortraitTest : public MinisterTest {
 protected:
  // SeedChances leaves GRandom with a table of two entries. The full table and the replay seed go
  // back before the base class tears down, so that nothing later draws from the tiny one.
  void TearDown() override {
    GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
    MinisterTest::TearDown();
  }

  // Every picture of every part, varieties 1 to 12, in the folders the
  // game lists.
  void WritePictures() const {
    // File names are built as part_n.dds inside the folder. The table holds 9 male and 11 female
    // parts, so 12 varieties of each make 240 files. No number 13 exists, which the missing
    // picture case relies on.
    const struct {
      const char* folder;
      std::vector<const char*> parts;
    } kFolders[] = {
        {"male/suits", {"m_jacket", "m_skin", "m_shirt", "m_tie"}},
        {"male/faces", {"m_face", "m_whites", "m_eyes"}},
        {"male/hair", {"m_hair"}},
        {"male/glasses", {"m_glasses"}},
        {"female/suits", {"f_jacket", "f_skin", "f_shirt", "f_tie"}},
        {"female/faces", {"f_face", "f_whites", "f_eyes", "f_earrings"}},
        {"female/hair", {"f_hair", "f_hairback"}},
        {"female/glasses", {"f_glasses"}},
    };
    // A failed ASSERT returns from this helper only. The test that called it goes on, with the
    // failure recorded.
    for (const auto& folder : kFolders)
      for (const char* part : folder.parts)
        for (int n = 1; n <= 12; ++n)
          ASSERT_TRUE(testsupport::WriteDds(install_ / "data/bitmaps/ministers/" + folder.folder +
                                            "/" + part + "_" + std::to_string(n) + ".dds"));
  }

  // The fixture's colours with these varieties; read anew.
  void UseVarieties(const std::string& varieties) const {
    // What stands before the [varieties] heading is kept, and from the heading on the file is
    // replaced. Without a heading find() gives npos, substr() keeps the whole text and the section
    // is simply added at the end.
    std::string colours = testsupport::ReadFile(install_ / "data/minister_colors.ini");
    colours = colours.substr(0, colours.find("[varieties]")) + "[varieties]\n" + varieties;
    Write("data/minister_colors.ini", colours);
    // The manager keeps what it has read, so without this the new counts on disk would go
    // unnoticed.
    Parts()->Reset();
  }

  // A listed minister, not initialised, of that gender and skin.
  static SIM_Minister* Person(SIM_Minister::GENDER gender, int32_t skin) {
    // The list takes over the minister and the caller gets a plain pointer to it, which it must
    // not delete. Being listed matters to the tests that walk the list or compare cache names
    // between ministers.
    SIM_Minister* m = Ministers()->AddMinister(std::make_unique<SIM_Minister>());
    m->SetGender(gender);
    m->SetSkinFlag(skin);
    return m;
  }

  // Seeds the simulation's table so a new face is mirrored and wears
  // glasses as asked (a table of two entries: mirror, glasses).
  static void SeedChances(bool mirror, bool glasses) {
    // Seeds are tried until one fits, so no seed is tied to how the generator works. Mirror true
    // with glasses false, for example, needs a first number below 0.5 and a second of 0.35 or
    // more. The order of the two draws and both limits must match those Initialise uses, or the
    // wrong face comes out.
    for (int32_t seed = 1; seed < 100000; ++seed) {
      GRandom::Init(2, seed);
      const float m = GRandom::RandUnitFloat();
      const float g = GRandom::RandUnitFloat();
      if ((m < 0.5f) == mirror && (g < 0.35f) == glasses) {
        // The trial used up both numbers, so the same seed is set again to hand them to the
        // portrait from the start.
        GRandom::Init(2, seed);
        return;
      }
    }
    FAIL() << "no seed for the chances";
  }

  // Seeds the C library so the part draws (rand() % count + 1 for each
  // count of 1 or more, in order; 1 without a draw otherwise) are these.
  static void SeedParts(const std::vector<int32_t>& counts, const std::vector<int32_t>& wanted) {
    // The sequence rand() gives for a seed differs between C libraries, so the seed is searched
    // for rather than written down. Counts of 12, 12, 3 and 12 have 5184 combinations and the
    // longest case, 8, 10, 4, 10 and 5, has 16000, which leaves ample room below two million.
    for (unsigned seed = 1; seed < 2000000; ++seed) {
      srand(seed);
      bool match = true;
      for (size_t i = 0; i < counts.size() && match; ++i) {
        // A count of 0 must not call rand(), or each later part would take its neighbour's number.
        // Counts 12, 0, 3, 12 use three numbers, not four, and the wanted value for the 0 has to
        // be 1 or no seed can match.
        const int32_t got = counts[i] < 1 ? 1 : rand() % counts[i] + 1;
        match = got == wanted[i];
      }
      if (match) {
        // The search has moved the sequence on, so it is wound back for Initialise to make the
        // same draws.
        srand(seed);
        return;
      }
    }
    FAIL() << "no seed for the parts";
  }
};

// --- Layers ----------------------------------------------------------------------------

TEST_F(PortraitTest, EachLayerTakesItsPartsPictureWithTheFixedFacesAndReservedParts) {
  // The pictures must be on disk before the manager first lists them, because a file added after
  // that stays unknown until a Reset.
  WritePictures();
  const std::string male = "male_faces = 12\nmale_suits = 12\nmale_glasses = 3\nmale_hair = 12\n";
  const std::string female =
      "female_faces = 10\nfemale_suits = 8\nfemale_glasses = 4\nfemale_hair = 10\n"
      "female_earrings = 5\n";
  // The counts repeat the numbers in the varieties text, but in the order of the draws, which is
  // not the order of the text: the female text starts with 10 faces and 8 suits, while her counts
  // start 8, 10. If the two disagree, SeedParts finds a seed for other draws than the portrait
  // makes.
  struct Given {
    SIM_Minister::GENDER gender;
    std::string varieties;
    std::vector<int32_t> counts;  // in the order of the draws
    // A glasses number is drawn even when the face ends up without glasses, so it needs an entry
    // in those cases too. Leaving it out would shift the hair and the earrings.
    std::vector<int32_t> draws;   // suit, face, glasses, hair (, earrings)
    bool glasses;
  };
  // Eleven names, layer 0 first: hair behind, jacket, skin, shirt, tie, face, whites, eyes, hair,
  // glasses, earrings. A man has no picture in the first and the last. The glasses flag is
  // expected separately because faces 4 and 11 lose their glasses although the chance granted
  // them.
  struct Expect {
    Layers layers;
    bool glasses;
  };
  const SIM_Minister::GENDER M = SIM_Minister::GENDER_MALE;
  const SIM_Minister::GENDER F = SIM_Minister::GENDER_FEMALE;
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    {"face 4 wears suit 4 and hair 4 and never glasses",
      {M, male, {12, 12, 3, 12}, {7, 4, 2, 9}, true},
      {{"", "m_jacket_4.dds", "m_skin_4.dds", "m_shirt_4.dds", "m_tie_4.dds", "m_face_4.dds", "m_whites_4.dds", "m_eyes_4.dds", "m_hair_4.dds", "", ""}, false}},
    {"so does face 11",
      {M, male, {12, 12, 3, 12}, {2, 11, 1, 11}, true},
      {{"", "m_jacket_4.dds", "m_skin_4.dds", "m_shirt_4.dds", "m_tie_4.dds", "m_face_11.dds", "m_whites_11.dds", "m_eyes_11.dds", "m_hair_4.dds", "", ""}, false}},
    {"face 2 with suit 11 wears suit 1, and its glasses",
      {M, male, {12, 12, 3, 12}, {11, 2, 3, 5}, true},
      {{"", "m_jacket_1.dds", "m_skin_1.dds", "m_shirt_1.dds", "m_tie_1.dds", "m_face_2.dds", "m_whites_2.dds", "m_eyes_2.dds", "m_hair_5.dds", "m_glasses_3.dds", ""}, true}},
    {"hair 4 on another face is hair 1; no glasses drawn",
      {M, male, {12, 12, 3, 12}, {5, 7, 1, 4}, false},
      {{"", "m_jacket_5.dds", "m_skin_5.dds", "m_shirt_5.dds", "m_tie_5.dds", "m_face_7.dds", "m_whites_7.dds", "m_eyes_7.dds", "m_hair_1.dds", "", ""}, false}},
    {"male_faces 0: every face is 1, drawn from nothing",
      {M, "male_faces = 0\nmale_suits = 12\nmale_glasses = 3\nmale_hair = 12\n", {12, 0, 3, 12}, {3, 1, 1, 6}, false},
      {{"", "m_jacket_3.dds", "m_skin_3.dds", "m_shirt_3.dds", "m_tie_3.dds", "m_face_1.dds", "m_whites_1.dds", "m_eyes_1.dds", "m_hair_6.dds", "", ""}, false}},
    {"a picture that does not exist leaves its layer empty",
      {M, "male_faces = 12\nmale_suits = 12\nmale_glasses = 3\nmale_hair = 13\n", {12, 12, 3, 13}, {5, 7, 1, 13}, false},
      {{"", "m_jacket_5.dds", "m_skin_5.dds", "m_shirt_5.dds", "m_tie_5.dds", "m_face_7.dds", "m_whites_7.dds", "m_eyes_7.dds", "", "", ""}, false}},
    {"a woman's hair is behind and in front, with earrings",
      {F, female, {8, 10, 4, 10, 5}, {3, 6, 2, 7, 4}, true},
      {{"f_hairback_7.dds", "f_jacket_3.dds", "f_skin_3.dds", "f_shirt_3.dds", "f_tie_3.dds", "f_face_6.dds", "f_whites_6.dds", "f_eyes_6.dds", "f_hair_7.dds", "f_glasses_2.dds", "f_earrings_4.dds"}, true}},
    {"and her suit 4 is hers to wear",
      {F, female, {8, 10, 4, 10, 5}, {4, 4, 1, 4, 1}, false},
      {{"f_hairback_4.dds", "f_jacket_4.dds", "f_skin_4.dds", "f_shirt_4.dds", "f_tie_4.dds", "f_face_4.dds", "f_whites_4.dds", "f_eyes_4.dds", "f_hair_4.dds", "", "f_earrings_1.dds"}, false}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    UseVarieties(c.given.varieties);
    Ministers()->Release();
    SIM_Minister* m = Person(c.given.gender, 1);
    // Both seeds are set after the minister is made and right before Initialise, so that no other
    // draw can come between and use up a number.
    SeedChances(false, c.given.glasses);
    SeedParts(c.given.counts, c.given.draws);
    SIM_MinisterPortrait portrait;
    portrait.Initialise(m);
    Layers layers;
    for (int32_t layer = 0; layer < SIM_MinisterPortrait::kLayerCount; ++layer)
      layers.push_back(portrait.GetLayerImage(layer));
    EXPECT_EQ(layers, c.expect.layers);
    EXPECT_EQ(portrait.HasGlasses(), c.expect.glasses);
    // Choosing the parts composes nothing, so a fresh portrait still waits for its texture.
    EXPECT_FALSE(portrait.IsCached());
  }
}

// Each fixture list holds a single colour, so the random pick is certain and rand() needs no seed
// here. Skin flag 1 takes the light skin and hair lists, 0 the dark ones. A woman's tie stays
// white instead of taking the tie list's colour, and the earrings layer is white for her but has
// no tint at all for a man.
TEST_F(PortraitTest, TintsComeFromTheSkinsListsTheGendersJacketsAndFixedWhites) {
  struct Given {
    SIM_Minister::GENDER gender;
    int32_t skin;
    bool mirror;
  };
  struct Expect {
    std::vector<LibColor> tints;  // layers 0 to 10
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    {"a man of the light lists",   {SIM_Minister::GENDER_MALE,   1, true},
      {{kHair, kJacket, kSkin, kShirt, kTie, kSkin, kWhite, kEyes, kHair, kWhite, kNone}}},
    {"a woman of the dark lists",  {SIM_Minister::GENDER_FEMALE, 0, false},
      {{kBlackHair, kFemaleJacket, kBlackSkin, kShirt, kWhite, kBlackSkin, kWhite, kEyes, kBlackHair, kWhite, kWhite}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_Minister* m = Person(c.given.gender, c.given.skin);
    SeedChances(c.given.mirror, true);
    SIM_MinisterPortrait portrait;
    portrait.Initialise(m);
    EXPECT_EQ(portrait.IsMirrored(), c.given.mirror);
    for (int32_t layer = 0; layer < SIM_MinisterPortrait::kLayerCount; ++layer)
      EXPECT_TRUE(Same(portrait.GetLayerColour(layer), c.expect.tints[layer]))
          << "layer " << layer << ": " << Text(portrait.GetLayerColour(layer));
  }
  // An empty list would also give white, so this shows that the expected whites are fixed ones and
  // not the fallback.
  EXPECT_EQ(reports_.Errors("num > 0"), 0);
}

// --- The colours file -------------------------------------------------------------------

TEST_F(PortraitTest, TheColoursFileGivesListsInFileOrderAndVarietiesAndFaultsGiveWhite) {
  // The skin lines vary on purpose: a trailing note, blanks around the numbers, a comment line
  // between entries and a fourth number. The tie section is there but empty, and the eyes section
  // is missing altogether.
  Write("data/minister_colors.ini",
        "[skin]\n10,20,30 = first\n 40 , 50 , 60\n// a note\n70,80,90,12 = alpha is ignored\n"
        "[tie]\n[varieties]\nmale_faces = 3\nfemale_earrings = 2\n");
  Parts()->Reset();
  Parts()->Load();
  const std::vector<LibColor>& skin = Parts()->GetColors(PM::COLORS_SKIN);
  // An ASSERT, because the lines below index the list and must not run on a shorter one.
  ASSERT_EQ(skin.size(), 3u);
  EXPECT_TRUE(Same(skin[0], {10, 20, 30, 255}));
  EXPECT_TRUE(Same(skin[1], {40, 50, 60, 255}));
  // The 12 in the file is dropped and the colour is opaque like the others.
  EXPECT_TRUE(Same(skin[2], {70, 80, 90, 255}));
  EXPECT_EQ(Parts()->GetVarietyCount(PM::MALE_FACES), 3);
  EXPECT_EQ(Parts()->GetVarietyCount(PM::FEMALE_EARRINGS), 2);
  EXPECT_EQ(Parts()->GetVarietyCount(PM::MALE_SUITS), 0) << "a missing key reads 0";

  // Empty lists: white, nothing drawn, reported once per list.
  srand(5);
  // The first number after seed 5 is noted and the seed set again. If one of the calls below drew
  // from the C library, the rand() that follows them would give a later number of the sequence
  // instead of this one.
  const int first = rand();
  srand(5);
  // The tie is asked for twice to show that its second request is not reported again. With the
  // eyes that makes two reports for three calls.
  for (PM::COLORLISTS list : {PM::COLORS_TIE, PM::COLORS_TIE, PM::COLORS_EYES}) {
    EXPECT_TRUE(Same(Parts()->GetRandomColor(list), kWhite));
  }
  EXPECT_EQ(Parts()->GetLayerChoice(PM::MALE_SUITS), 1) << "no varieties: 1, no draw";
  EXPECT_EQ(rand(), first) << "the C library did not move";
  EXPECT_EQ(reports_.Errors("num > 0"), 2) << "tie once, eyes once";

  // No file at all: every list empty, every part 1.
  std::remove((install_ / "data/minister_colors.ini").c_str());
  Parts()->Reset();
  EXPECT_EQ(Parts()->GetLayerChoice(PM::FEMALE_HAIR), 1);
  EXPECT_TRUE(Same(Parts()->GetRandomColor(PM::COLORS_SKIN), kWhite));
  // The count runs on through the test: two from before, and one for the skin list, which had
  // three colours until the file was removed.
  EXPECT_EQ(reports_.Errors("num > 0"), 3);
}

// The fixture starts without pictures, so the two .dds files written here are the whole list. One
// is stored in mixed case and asked for in lower case, the other the reverse, so both sides of the
// comparison must ignore case.
TEST_F(PortraitTest, PicturesAreListedOnceAProgramAndMatchedWithoutRegardToCase) {
  ASSERT_TRUE(testsupport::WriteDds(install_ / "data/bitmaps/ministers/male/faces/M_Face_9.DDS"));
  ASSERT_TRUE(testsupport::WriteDds(install_ / "data/bitmaps/ministers/female/hair/f_hair_2.dds"));
  ASSERT_TRUE(
      testsupport::WriteFile(install_ / "data/bitmaps/ministers/male/faces/m_face_8.png", "x"));
  Parts()->Load();
  EXPECT_EQ(Parts()->GetValidResources().size(), 2u) << "only pictures of the kind the game ships";
  EXPECT_TRUE(Parts()->IsValidResource("m_face_9.dds"));
  EXPECT_TRUE(Parts()->IsValidResource("F_HAIR_2.DDS"));
  EXPECT_FALSE(Parts()->IsValidResource("m_face_8.png"));
  EXPECT_FALSE(Parts()->IsValidResource("m_face_1.dds"));

  // Added later: not seen until the lists are read again.
  ASSERT_TRUE(testsupport::WriteDds(install_ / "data/bitmaps/ministers/male/hair/m_hair_1.dds"));
  // A second Load keeps the list it has; only Reset followed by Load looks at the folders again.
  Parts()->Load();
  EXPECT_FALSE(Parts()->IsValidResource("m_hair_1.dds"));
  Parts()->Reset();
  Parts()->Load();
  EXPECT_TRUE(Parts()->IsValidResource("m_hair_1.dds"));
}

// --- Saved games ---------------------------------------------------------------------------

TEST_F(PortraitTest, TheSaveStringGivesBackEveryLayerTheMirrorAndTheCacheName) {
  // The parts are left to chance here, since the loaded face is compared with the saved one and
  // not with fixed names. Only the chances are seeded, because the mirror must be on to show that
  // it survives the load.
  WritePictures();
  UseVarieties(
      "female_faces = 10\nfemale_suits = 8\nfemale_glasses = 4\nfemale_hair = 10\n"
      "female_earrings = 5\n");
  SIM_Minister* m = Person(SIM_Minister::GENDER_FEMALE, 0);
  SeedChances(true, true);
  SIM_MinisterPortrait& saved = m->GetPortrait();
  saved.Initialise(m);
  const std::string data = saved.GetSaveData();

  // Another face under the same cache name, as an earlier game of the run
  // may have drawn it.
  std::string otherData = data;
  // 204 is the red of the dark hair colour, first met in layer 0. Changing it to 203 gives a face
  // that differs in one tint and nothing else, so it keeps the cache name. Without the check a
  // missing match would make replace() throw.
  ASSERT_NE(otherData.find(",204,"), std::string::npos);
  otherData.replace(otherData.find(",204,"), 5, ",203,");
  SIM_MinisterPortrait other;
  other.ApplyLoadData(otherData);
  ASSERT_EQ(other.GetCachedFilename(), saved.GetCachedFilename());

  enum Composed { NOTHING, THIS_FACE, ANOTHER_FACE };
  // A loaded face counts as cached only if both hold: the screens have a texture of its cache
  // name, and the face last composed under that name is this very one. The name alone is not
  // enough, since two faces can carry it.
  struct Given {
    bool held;  // the screens hold a texture of the cache name
    Composed composed;
  };
  // clang-format off
  const struct { const char* what; Given given; bool cached; } kCases[] = {
    {"not composed yet: not cached",                   {false, NOTHING},      false},
    {"composed before the load: cached",               {true,  THIS_FACE},    true},
    {"another face holds the name: composed again",    {true,  ANOTHER_FACE}, false},
    {"the texture is gone: composed again",            {false, THIS_FACE},    false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    screens_.textures.clear();
    if (c.given.held) screens_.textures.insert(saved.GetCachedFilename());
    // The mark is made on one portrait and noticed by another that is created afterwards, so what
    // was composed is remembered outside the portrait, under its cache name.
    if (c.given.composed == THIS_FACE) saved.MarkComposed();
    if (c.given.composed == ANOTHER_FACE) other.MarkComposed();
    SIM_MinisterPortrait loaded;
    loaded.ApplyLoadData(data);
    for (int32_t layer = 0; layer < SIM_MinisterPortrait::kLayerCount; ++layer) {
      EXPECT_EQ(loaded.GetLayerImage(layer), saved.GetLayerImage(layer)) << layer;
      EXPECT_TRUE(Same(loaded.GetLayerColour(layer), saved.GetLayerColour(layer))) << layer;
    }
    EXPECT_TRUE(loaded.IsMirrored());
    EXPECT_EQ(loaded.GetCachedFilename(), saved.GetCachedFilename());
    EXPECT_EQ(loaded.IsCached(), c.cached);
    // Saving the loaded face again must give the same string, which also covers fields that have
    // no check of their own above.
    EXPECT_EQ(loaded.GetSaveData(), data);
  }
  // The dark hair list's colour behind the hair.
  EXPECT_EQ(data.rfind("f_hairback_", 0), 0u) << data;
  EXPECT_NE(data.find(".dds,204,4,4,255,"), std::string::npos) << data;
  EXPECT_EQ(reports_.Errors("CachedFilename"), 0);
}

TEST_F(PortraitTest, AShortOrHostileSaveStringLeavesTheRestAsANewPortraitHasIt) {
  SIM_Minister* m = Person(SIM_Minister::GENDER_MALE, 1);
  SIM_MinisterPortrait& portrait = m->GetPortrait();
  // The portrait starts with a full face and is reused for each case, so anything a load failed to
  // clear would show up in the checks.
  portrait.Initialise(m);
  struct Given {
    std::string data;
  };
  // The first case ends inside layer 1: its picture and a red of 5 are taken, and the missing
  // channels are 0. A refused picture empties its name but keeps its tint, hence 2,2,2,2 in the
  // third case. In the last, 55 commas pass over eleven layers of five fields, so the 1 is the
  // mirror and the next field the cache name.
  struct Expect {
    Layers firstLayers;  // layers 0 to 2
    LibColor second;     // layer 1's tint
    bool mirror;
    bool newCacheName;  // the save's name was refused, one was drawn
    int refused;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    {"two layers, then nothing",              {"a.dds,1,2,3,4,b.dds,5"},                        {{"a.dds", "b.dds", ""},  {5, 0, 0, 0},    false, false, 0}},
    {"an empty string",                       {""},                                             {{"", "", ""},            {0, 0, 0, 0},    false, false, 0}},
    {"a layer that climbs out of its folder", {"../../secret.dds,1,1,1,1,c/d.dds,2,2,2,2,"},    {{"", "", ""},            {2, 2, 2, 2},    false, false, 2}},
    {"a cache name with a folder",            {std::string(55, ',') + "1,../x.dds"},            {{"", "", ""},            {0, 0, 0, 0},    true,  true,  1}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Reports add up over the cases, so each one is judged by the difference.
    const int before = reports_.Count("refused");
    portrait.ApplyLoadData(c.given.data);
    for (int32_t layer = 0; layer < 3; ++layer)
      EXPECT_EQ(portrait.GetLayerImage(layer), c.expect.firstLayers[layer]) << layer;
    for (int32_t layer = 3; layer < SIM_MinisterPortrait::kLayerCount; ++layer) {
      EXPECT_EQ(portrait.GetLayerImage(layer), "") << layer;
      EXPECT_TRUE(Same(portrait.GetLayerColour(layer), kNone)) << layer;
    }
    EXPECT_TRUE(Same(portrait.GetLayerColour(1), c.expect.second));
    EXPECT_EQ(portrait.IsMirrored(), c.expect.mirror);
    // Only a refused name is replaced by a drawn one. A string that ends before the name leaves it
    // empty.
    if (c.expect.newCacheName) {
      EXPECT_TRUE(std::regex_match(portrait.GetCachedFilename(), std::regex("[0-9]{6}\\.dds")))
          << portrait.GetCachedFilename();
    } else {
      EXPECT_EQ(portrait.GetCachedFilename(), "");
    }
    EXPECT_EQ(reports_.Count("refused") - before, c.expect.refused);
  }
  // A face without a cache name is saved all the same, and reported.
  portrait.ApplyLoadData("");
  EXPECT_FALSE(portrait.GetSaveData().empty());
  EXPECT_EQ(reports_.Errors("CachedFilename.length() > 2"), 1);
}

// --- Cache names ----------------------------------------------------------------------------

TEST_F(PortraitTest, CacheNamesAreSixDigitsSixthDrawFirstAndNoTwoMinistersShareOne) {
  // The six digits are drawn here first and the seed is set again, so that the portrait gets the
  // same ones. They are joined from the last to the first: draws of 1, 2, 3, 4, 5, 6 would give
  // 654321.dds.
  srand(31);
  std::vector<int32_t> digits;
  for (int i = 0; i < 6; ++i) digits.push_back(GRandom::RandomChoice(10));
  std::string expected;
  for (int i = 5; i >= 0; --i) expected += std::to_string(digits[static_cast<size_t>(i)]);
  srand(31);
  SIM_Minister* first = Person(SIM_Minister::GENDER_MALE, 1);
  first->GetPortrait().ChooseRandomFilename();
  EXPECT_EQ(first->GetPortrait().GetCachedFilename(), expected + ".dds");

  std::set<std::string> names{first->GetPortrait().GetCachedFilename()};
  // With a million possible names, 200 free draws would repeat one in about 2 runs out of 100. The
  // set drops repeats, so a size of 200 means that each minister has a name of his own.
  for (int i = 1; i < 200; ++i) {
    SIM_Minister* m = Person(SIM_Minister::GENDER_FEMALE, 1);
    m->GetPortrait().ChooseRandomFilename();
    const std::string& name = m->GetPortrait().GetCachedFilename();
    EXPECT_TRUE(std::regex_match(name, std::regex("[0-9]{6}\\.dds"))) << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 200u);
}

// --- The loading screen's pass ------------------------------------------------------------

// The recorder, with the renderer lock's moments written into the debug
// log among the pass's own lines.
class LoggingScreens : public simtest::RecordingPresenter {
 public:
  // The line is logged after the lock is recorded here and before it is given up in
  // UnlockRenderer, so both marks lie within the locked stretch.
  void LockRenderer(const char* file, int line) override {
    RecordingPresenter::LockRenderer(file, line);
    GetDebug()->DebugOut("test: renderer locked");
  }
  void UnlockRenderer() override {
    GetDebug()->DebugOut("test: renderer unlocked");
    RecordingPresenter::UnlockRenderer();
  }
};

TEST_F(PortraitTest, PreCachingHandsThePoolsAndTheCabinetsFacesOverInOneLockInListOrder) {
  NewCabinet();
  LoggingScreens screens;
  const auto& list = Ministers()->GetMinisters();
  // Ministers who are gone or fired are passed over. The entries used here, 3, 5 and 8, need a
  // list of at least nine.
  list[3]->SetStatus(SIM_Minister::STATUS_GONE);
  list[8]->SetStatus(SIM_Minister::STATUS_FIRED);
  // Both steps are needed for a face to count as cached: the texture under its name and the mark
  // that this face was composed. It is still handed over, with the cached flag set, and keeps its
  // place in the order.
  screens.textures.insert(list[5]->GetPortrait().GetCachedFilename());
  list[5]->GetPortrait().MarkComposed();

  SIM_GetPortraitManager()->PreCacheMinisters();

  std::vector<std::string> expected{"LockRenderer()"};
  for (size_t i = 0; i < list.size(); ++i) {
    if (i == 3 || i == 8) continue;
    expected.push_back("ComposePortrait(" + list[i]->GetPortrait().GetCachedFilename() +
                       (i == 5 ? "|cached)" : ")"));
  }
  expected.push_back("UnlockRenderer()");
  EXPECT_EQ(screens.Calls(), expected);
  // The pass leaves each face it handed over cached, including the one that was cached before. The
  // two it skipped stay uncomposed.
  for (size_t i = 0; i < list.size(); ++i)
    EXPECT_EQ(list[i]->GetPortrait().IsCached(), i != 3 && i != 8) << i;

  // Both log lines inside the one lock.
  std::vector<std::string> order;
  // Other lines may stand in the log, so only the four marks are collected, in the order they were
  // written. The capital P keeps the "Finished pre-caching" line from also counting as the start.
  for (const std::string& line : reports_.DebugLines("")) {
    for (const char* mark : {"test: renderer locked", "Pre-caching minister portraits",
                             "Finished pre-caching minister portraits", "test: renderer unlocked"})
      if (line.find(mark) != std::string::npos) order.push_back(mark);
  }
  EXPECT_EQ(order, (std::vector<std::string>{
                       "test: renderer locked", "Pre-caching minister portraits",
                       "Finished pre-caching minister portraits", "test: renderer unlocked"}));

  // A new graphics device: every face is released and composed again later.
  screens.ClearCalls();
  // The release does not look at status or cache state: the two ministers the pass skipped are
  // released as well, so there is one call for each entry of the list.
  Ministers()->RestorePortraits();
  EXPECT_EQ(screens.Calls().size(), list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(screens.Calls()[i],
              "ReleaseTexture(" + list[i]->GetPortrait().GetCachedFilename() + ")");
    EXPECT_FALSE(list[i]->GetPortrait().IsCached()) << i;
  }
  EXPECT_TRUE(screens.textures.empty());
}

}  // namespace
