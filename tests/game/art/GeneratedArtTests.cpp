// The art the build makes: every name the code asks for is there, each
// file reads back with the size and pixels it was drawn with, the sounds
// open with their channels and lengths and stay under -1 dBFS, no two icons,
// achievements or flags look alike, and a second run makes the same bytes.
#include <gtest/gtest.h>
#include <turbojpeg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DDSReader.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = VELMORANT_BUILD_DATA;

std::string Slurp(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream all;
  all << file.rdbuf();
  return all.str();
}

// Every file name (and path under its folder) below a folder.
std::set<std::string> NamesUnder(const fs::path& folder) {
  std::set<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (fs::is_directory(entry.path())) continue;
    names.insert(entry.path().filename().string());
    names.insert(fs::relative(entry.path(), folder).string());
  }
  return names;
}

// The quoted names of textures and sounds in the game's code; names with a
// "%" are patterns, bare extensions name nothing, and a name given to
// DebugPath is a file the game writes into its log folder, not one it reads.
std::set<std::string> NamesInCode(const std::string& extensions) {
  std::set<std::string> names;
  const std::regex quoted("\"([A-Za-z0-9_./-]+\\.(" + extensions + "))\"");
  for (const auto& entry :
       fs::recursive_directory_iterator(fs::path(VELMORANT_SOURCE_DIR) / "code")) {
    const std::string text = Slurp(entry.path());
    for (std::sregex_iterator m(text.begin(), text.end(), quoted), end; m != end; ++m) {
      const std::string name = (*m)[1];
      const size_t at = static_cast<size_t>(m->position(0));
      const std::string before = text.substr(at < 10 ? 0 : at - 10, at < 10 ? at : 10);
      if (name[0] != '.' && before != "DebugPath(") names.insert(name);
    }
  }
  return names;
}

// The sounds the content names ("GUISound = x.ogg" and the like): the
// game's own, or those of the mod folder given ("mods/stumpora"), which
// keeps its sounds in its own folder.
std::set<std::string> SoundsInContent(const std::string& mod = std::string()) {
  std::set<std::string> names;
  const std::regex named("Sound\\s*=\\s*([A-Za-z0-9_./-]+\\.ogg)");
  const fs::path data = fs::path(VELMORANT_SOURCE_DIR) / "data";
  for (const auto& entry : fs::recursive_directory_iterator(mod.empty() ? data : data / mod)) {
    if (entry.path().extension() != ".txt") continue;
    if (mod.empty() && fs::relative(entry.path(), data).string().rfind("mods/", 0) == 0) continue;
    const std::string text = Slurp(entry.path());
    for (std::sregex_iterator m(text.begin(), text.end(), named), end; m != end; ++m)
      names.insert((*m)[1]);
  }
  return names;
}

std::string Missing(const std::set<std::string>& wanted, const std::set<std::string>& have) {
  std::string missing;
  for (const std::string& name : wanted)
    if (have.count(name) == 0) missing += " " + name;
  return missing;
}

// The content's list the build made: (kind, name) a line, as "kind<tab>name".
std::vector<std::pair<std::string, std::string>> ContentList() {
  std::vector<std::pair<std::string, std::string>> pictures;
  std::ifstream list(kData.parent_path() / "content-textures.txt");
  for (std::string line; std::getline(list, line);) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) pictures.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  return pictures;
}

// The pairs of names whose looks are the same, "a and b" each, joined by
// "; "; empty when every look is its own.
std::string AlikePairs(const std::map<std::string, std::string>& looks) {
  std::map<std::string, std::string> firstWith;
  std::string pairs;
  for (const auto& [name, look] : looks) {
    const auto [first, isNew] = firstWith.emplace(look, name);
    if (!isNew) pairs += (pairs.empty() ? "" : "; ") + first->second + " and " + name;
  }
  return pairs;
}

// The level-0 pixels of each named DDS picture under the folder; a file that
// does not read as a DDS picture gives its name as its pixels, so it is
// never like another.
std::map<std::string, std::string> DdsPixels(const fs::path& folder,
                                             const std::vector<std::string>& names) {
  std::map<std::string, std::string> pixels;
  for (const std::string& name : names) {
    const std::string bytes = Slurp(folder / name);
    const uint8_t* level0 = nullptr;
    uint32_t size = 0, format = 0, width = 0, height = 0, levels = 0;
    if (DDSReader::GetTexture(bytes.data(), bytes.size(), &level0, &size, &format, &width, &height,
                              &levels) == DDSReader::RESULT_OK)
      pixels[name] = std::string(reinterpret_cast<const char*>(level0), size);
    else
      pixels[name] = "unreadable " + name;
  }
  return pixels;
}

// The generator's list of the glyphs it chose (kind, name and glyph a line)
// for one kind: name to glyph.
std::map<std::string, std::string> ChosenGlyphs(const std::string& listing,
                                                const std::string& kind) {
  std::map<std::string, std::string> glyphs;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    const size_t tab = line.find('\t'), second = line.find('\t', tab + 1);
    if (second != std::string::npos && line.compare(0, tab, kind) == 0)
      glyphs[line.substr(tab + 1, second - tab - 1)] = line.substr(second + 1);
  }
  return glyphs;
}

}  // namespace

TEST(GeneratedArt, EveryNameTheCodeAndContentAskForIsMade) {
  const std::set<std::string> textures = NamesUnder(kData / "bitmaps");
  const std::set<std::string> sounds = NamesUnder(kData / "sounds");
  std::set<std::string> wantedTextures = NamesInCode("dds|jpg|png|bmp");
  // The content's list: a kind, a tab and the name on each line.
  // The campaign add-on's pictures are made into its own folder alone.
  std::set<std::string> campaignTextures;
  std::ifstream list(kData.parent_path() / "content-textures.txt");
  for (std::string line; std::getline(list, line);) {
    if (line.empty()) continue;
    const size_t tab = line.find('\t');
    const std::string name = line.substr(tab + 1);
    if (tab != std::string::npos && line.compare(0, tab, "campaign") == 0)
      campaignTextures.insert(name);
    else
      wantedTextures.insert(name);
  }
  // Each particle file's texture is ours too.
  for (const auto& entry : fs::directory_iterator(kData / "particles")) {
    std::smatch m;
    const std::string text = Slurp(entry.path());
    ASSERT_TRUE(std::regex_search(text, m, std::regex("TextureName\\s*=\\s*(\\S+)")))
        << entry.path();
    wantedTextures.insert(m[1]);
    ASSERT_TRUE(std::regex_search(text, m, std::regex("InitialParticles\\s*=\\s*([1-9][0-9]*)")))
        << entry.path() << " starts with no particles";
  }
  EXPECT_EQ(Missing(wantedTextures, textures), "") << "textures missing from " << kData;
  EXPECT_EQ(Missing(NamesInCode("ogg"), sounds), "") << "sounds missing from " << kData;
  const std::set<std::string> contentSounds = SoundsInContent();
  EXPECT_FALSE(contentSounds.empty()) << "the attacks name their sounds";
  EXPECT_EQ(Missing(contentSounds, sounds), "") << "content sounds missing from " << kData;

  const fs::path addOn = kData / "mods/stumpora/data";
  EXPECT_FALSE(campaignTextures.empty()) << "the add-on's stunts name their sprites";
  EXPECT_EQ(Missing(campaignTextures, NamesUnder(addOn / "bitmaps")), "")
      << "add-on pictures missing from " << addOn;
  for (const std::string& name : campaignTextures)
    EXPECT_EQ(textures.count(name), 0u) << name << " is made into the game's own folder";
  const std::set<std::string> addOnSounds = SoundsInContent("mods/stumpora");
  EXPECT_FALSE(addOnSounds.empty()) << "the add-on's stunts name their sounds";
  EXPECT_EQ(Missing(addOnSounds, NamesUnder(addOn / "sounds")), "")
      << "add-on sounds missing from " << addOn;
}

TEST(GeneratedArt, PicturesReadBackWithTheirSizeAndPixels) {
  struct Expect {
    uint32_t width, height, levels;
    int x, y;
    int alpha;
  };
  // clang-format off
  const struct { const char* name; Expect expect; } kCases[] = {
    //                                       width height levels  x    y  alpha (-1: any)
    {"window_background.dds",              { 128,  128,   8,     48,  48, 255}},  // the middle cell
    {"window_background.dds",              { 128,  128,   8,      0,   0,   0}},  // outside the rounded corner
    {"circular_wipe.dds",                  { 256,  256,   9,    128, 128,   0}},  // the centre shows the page
    {"circular_wipe.dds",                  { 256,  256,   9,      0,   0, 255}},  // the corner covers it
    {"ui_atlas1.dds",                      { 512,  256,  10,     16, 216, 255}},  // the value bar's fill region
    {"ui_atlas1.dds",                      { 512,  256,  10,      8, 248, 255}},  // the line strip's middle
    {"ui_atlas1.dds",                      { 512,  256,  10,      0, 248,   0}},  // and its soft side
    {"ui_atlas1.dds",                      { 512,  256,  10,     40, 232,   0}},  // nothing between the regions
    {"ui_atlas1.dds",                      { 512,  256,  10,     96, 224, 255}},  // the bad effect's arrow
    {"ui_atlas1.dds",                      { 512,  256,  10,    160, 224, 255}},  // the good effect's arrow
    {"ui_atlas1.dds",                      { 512,  256,  10,    416, 224, 255}},  // the null effect's arrow
    {"ui_atlas1.dds",                      { 512,  256,  10,     70, 200,   0}},  // beside its point
    {"ui_general_textbutton.dds",          {  64,   64,   7,     24,  24, 255}},  // the middle cell
    {"ui_scrollbar.dds",                   { 128,   32,   8,     48,  16, 191}},  // the track's middle quarter
    {"ui_large_progbar.dds",               {  64,   32,   7,     24,  30,   0}},  // rows past 26 are not read
    {"ui_policy_slider.dds",               { 128,   64,   8,    110,  30,   0}},  // right of the handle
    {"mainmenu_atlas.dds",                 {1024, 1024,  11,      0,   0,  -1}},
    {"mainmenu_spacer.dds",                {   8,  256,   9,      4, 200,   0}},  // past the rows read
    {"chartkey.dds",                       {  32,   32,   6,     16,  16,   0}},  // the swatch shows through
    {"advisor.dds",                        { 128,  128,   8,     64,  64, 255}},  // the advisor's face
    {"advisor.dds",                        { 128,  128,   8,      2,   2,   0}},  // the corners stay clear
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = Slurp(kData / "bitmaps/ui" / c.name);
    ASSERT_FALSE(bytes.empty());
    const uint8_t* level0;
    uint32_t size, format, width, height, levels;
    ASSERT_EQ(DDSReader::GetTexture(bytes.data(), bytes.size(), &level0, &size, &format, &width,
                                    &height, &levels),
              DDSReader::RESULT_OK);
    EXPECT_EQ(format, DDSReader::kGLBGRA);
    EXPECT_EQ(width, c.expect.width);
    EXPECT_EQ(height, c.expect.height);
    EXPECT_EQ(levels, c.expect.levels);
    if (c.expect.alpha >= 0 && c.expect.y < int(height)) {
      EXPECT_NEAR(level0[(size_t(c.expect.y) * width + size_t(c.expect.x)) * 4 + 3], c.expect.alpha,
                  8)
          << "at " << c.expect.x << ", " << c.expect.y;
    }
    // The last level is one pixel.
    const uint8_t* last;
    uint32_t lastSize, lastWidth, lastHeight;
    ASSERT_EQ(DDSReader::GetMipMapTexture(bytes.data(), bytes.size(), levels - 1, &last, &lastSize,
                                          &lastWidth, &lastHeight),
              DDSReader::RESULT_OK);
    EXPECT_EQ(lastWidth * lastHeight, 1u);
  }
  // Every picture of every kind decodes.
  for (const auto& entry : fs::recursive_directory_iterator(kData / "bitmaps")) {
    const std::string ext = entry.path().extension().string();
    const std::string bytes = Slurp(entry.path());
    SCOPED_TRACE(entry.path().string());
    if (ext == ".dds") {
      const uint8_t* level0;
      uint32_t size, format, width, height, levels;
      EXPECT_EQ(DDSReader::GetTexture(bytes.data(), bytes.size(), &level0, &size, &format, &width,
                                      &height, &levels),
                DDSReader::RESULT_OK);
    } else if (ext == ".jpg") {
      tjhandle handle = tjInitDecompress();
      int w = 0, h = 0, sub = 0, space = 0;
      EXPECT_EQ(tjDecompressHeader3(handle, reinterpret_cast<const unsigned char*>(bytes.data()),
                                    bytes.size(), &w, &h, &sub, &space),
                0);
      std::vector<unsigned char> rgb(size_t(w) * size_t(h) * 3);
      EXPECT_EQ(tjDecompress2(handle, reinterpret_cast<const unsigned char*>(bytes.data()),
                              bytes.size(), rgb.data(), w, 0, h, TJPF_RGB, 0),
                0);
      tjDestroy(handle);
      if (entry.path().filename() == "splash_logo.jpg") {
        EXPECT_EQ(w * 1000 + h, 600 * 1000 + 300);
      }
    } else if (ext == ".png") {
      EXPECT_EQ(bytes.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
    } else if (ext == ".bmp") {
      ASSERT_GT(bytes.size(), 54u);
      EXPECT_EQ(bytes.compare(0, 2, "BM"), 0);
      uint32_t fileSize;
      std::memcpy(&fileSize, &bytes[2], 4);
      EXPECT_EQ(fileSize, bytes.size());
    }
  }
}

// As many of each portrait part as the colours file counts, in the folder
// the portraits list them from, each 256 pixels square like the face they
// make up; the two layers of a face or a suit come together.
TEST(GeneratedArt, EveryPortraitLayerTheVarietiesCountIsMade) {
  std::map<std::string, int> counts;
  {
    std::ifstream file(kData / "minister_colors.ini");
    bool inside = false;
    std::smatch m;
    for (std::string line; std::getline(file, line);) {
      if (!line.empty() && line[0] == '[') inside = line.rfind("[varieties]", 0) == 0;
      if (inside && std::regex_match(line, m, std::regex("\\s*(\\w+)\\s*=\\s*(\\d+)\\s*")))
        counts[m[1]] = std::stoi(m[2]);
    }
  }
  // clang-format off
  const struct { const char* key; const char* folder; std::vector<const char*> parts; } kParts[] = {
    {"male_faces",      "male/faces",     {"m_face", "m_whites", "m_eyes"}},
    {"male_suits",      "male/suits",     {"m_jacket", "m_skin", "m_shirt", "m_tie"}},
    {"male_hair",       "male/hair",      {"m_hair"}},
    {"male_glasses",    "male/glasses",   {"m_glasses"}},
    {"female_faces",    "female/faces",   {"f_face", "f_whites", "f_eyes"}},
    {"female_suits",    "female/suits",   {"f_jacket", "f_skin", "f_shirt", "f_tie"}},
    {"female_hair",     "female/hair",    {"f_hair", "f_hairback"}},
    {"female_glasses",  "female/glasses", {"f_glasses"}},
    {"female_earrings", "female/faces",   {"f_earrings"}},
  };
  // clang-format on
  std::string missing;
  for (const auto& part : kParts) {
    SCOPED_TRACE(part.key);
    ASSERT_GT(counts[part.key], 0) << "the colours file counts no " << part.key;
    for (int variety = 1; variety <= counts[part.key]; ++variety)
      for (const char* prefix : part.parts) {
        const std::string name = std::string(prefix) + "_" + std::to_string(variety) + ".dds";
        const std::string bytes = Slurp(kData / "bitmaps/ministers" / part.folder / name);
        const uint8_t* level0;
        uint32_t size, format, width = 0, height = 0, levels;
        if (bytes.empty() ||
            DDSReader::GetTexture(bytes.data(), bytes.size(), &level0, &size, &format, &width,
                                  &height, &levels) != DDSReader::RESULT_OK) {
          missing += " " + std::string(part.folder) + "/" + name;
          continue;
        }
        EXPECT_EQ(width * 1000 + height, 256u * 1000 + 256) << name;
      }
  }
  EXPECT_EQ(missing, "");
}

TEST(GeneratedArt, SoundsOpenWithTheirChannelsLengthAndHeadroom) {
  struct Expect {
    int channels;
    double seconds;
  };
  // clang-format off
  const struct { const char* name; Expect expect; } kCases[] = {
    //                              channels seconds
    {"vq_gui_click.ogg",          { 1,      0.12}},
    {"vq_transition.ogg",         { 2,      0.5 }},
    {"vq_firework_1.ogg",         { 1,      2.0 }},  // mono: the game pans it
    {"vq_votecount.ogg",          { 2,      8.0 }},
    {"vq_crowd_angry_2.ogg",      { 2,      3.0 }},
    {"music/vq_loop_normal.ogg",  { 2,     70.0 }},  // 28 bars at 96 beats a minute
    {"music/vq_failure.ogg",      { 2,     16.0 }},  // a sting, under 20 s
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    OggVorbis_File file;
    ASSERT_EQ(ov_fopen((kData / "sounds" / c.name).c_str(), &file), 0);
    EXPECT_EQ(ov_info(&file, -1)->channels, c.expect.channels);
    EXPECT_EQ(ov_info(&file, -1)->rate, 44100);
    EXPECT_NEAR(ov_time_total(&file, -1), c.expect.seconds, 0.01);
    ov_clear(&file);
  }
  // No sound peaks above -1 dBFS.
  const float kLimit = std::pow(10.0f, -1.0f / 20.0f);
  std::vector<fs::directory_entry> oggs;
  for (const fs::path& folder : {kData / "sounds", kData / "mods/stumpora/data/sounds"})
    for (const auto& entry : fs::recursive_directory_iterator(folder)) oggs.push_back(entry);
  for (const auto& entry : oggs) {
    if (entry.path().extension() != ".ogg") continue;
    SCOPED_TRACE(entry.path().string());
    OggVorbis_File file;
    ASSERT_EQ(ov_fopen(entry.path().c_str(), &file), 0);
    float peak = 0.0f;
    float** pcm;
    int section;
    long frames;
    while ((frames = ov_read_float(&file, &pcm, 4096, &section)) > 0)
      for (int ch = 0; ch < ov_info(&file, -1)->channels; ++ch)
        for (long i = 0; i < frames; ++i) peak = std::max(peak, std::fabs(pcm[ch][i]));
    EXPECT_LT(peak, kLimit);
    EXPECT_GT(peak, 0.05f) << "silent";
    ov_clear(&file);
  }
}

// A map shows its icons without their names until the mouse rests on one,
// so no two icons may look the same; nor may two achievements' pictures,
// nor two countries' flags. Icons are compared by their pixels; the
// achievements and flags, which a seed's scene sets apart anyway, by the
// glyph the generator chose for each. A copy with one picture made twice
// shows the check naming both.
TEST(GeneratedArt, NoTwoIconsAchievementsOrFlagsLookAlike) {
  std::vector<std::string> icons;
  std::set<std::string> achievements;
  for (const auto& [kind, name] : ContentList()) {
    if (kind == "icon") icons.push_back(name);
    if (kind == "achievement") achievements.insert(name);
  }
  ASSERT_GT(icons.size(), 100u) << "the content's list names the map's icons";
  ASSERT_GT(achievements.size(), 20u);
  std::map<std::string, std::string> pixels = DdsPixels(kData / "bitmaps", icons);
  EXPECT_EQ(AlikePairs(pixels), "") << "icons drawn alike";

  const std::string listing = Slurp(kData / ".artgen-glyphs");
  const std::map<std::string, std::string> iconGlyphs = ChosenGlyphs(listing, "icon");
  const std::map<std::string, std::string> achievementGlyphs = ChosenGlyphs(listing, "achievement");
  EXPECT_EQ(iconGlyphs.size(), icons.size()) << "an icon without a glyph of its own";
  std::set<std::string> listed;
  for (const auto& chosen : achievementGlyphs) listed.insert(chosen.first);
  EXPECT_EQ(listed, achievements);
  EXPECT_EQ(AlikePairs(iconGlyphs), "") << "icons with one glyph";
  EXPECT_EQ(AlikePairs(achievementGlyphs), "") << "achievements with one picture";
  EXPECT_EQ(AlikePairs(ChosenGlyphs(listing, "flag")), "") << "flags with one emblem";

  // The same checks on a folder where the second icon is a copy of the
  // first, and on a list where two achievements share a glyph.
  testsupport::TempDir copy;
  const fs::path folder = copy.Path();
  fs::copy_file(kData / "bitmaps" / icons[0], folder / icons[0]);
  fs::copy_file(kData / "bitmaps" / icons[0], folder / icons[1]);
  EXPECT_EQ(AlikePairs(DdsPixels(folder, {icons[0], icons[1]})), icons[0] + " and " + icons[1]);
  std::map<std::string, std::string> twice = achievementGlyphs;
  const auto first = twice.begin(), second = std::next(first);
  second->second = first->second;
  EXPECT_EQ(AlikePairs(twice), first->first + " and " + second->first);
}

// The campaign add-on's art lies in its own folder: the donors' faces, six
// or more of each gender numbered from 0, and a badge for each stunt, each
// picture readable and of its size.
TEST(GeneratedArt, TheAddOnsFacesAndBadgesAreMadeIntoItsFolder) {
  const fs::path bitmaps = kData / "mods/stumpora/data/bitmaps";
  for (const char* gender : {"male", "female"}) {
    SCOPED_TRACE(gender);
    int count = 0;
    while (fs::is_regular_file(
        bitmaps / "donors" / gender /
        (std::string("don_") + gender[0] + "_" + std::to_string(count) + ".png")))
      ++count;
    EXPECT_GE(count, 6);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(bitmaps / "donors" / gender)) {
      ++files;
      const std::string bytes = Slurp(entry.path());
      ASSERT_GT(bytes.size(), 24u);
      EXPECT_EQ(bytes.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0) << entry.path();
      // The header's width and height, big-endian, 128 square.
      const auto big = [&bytes](size_t at) {
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
      };
      EXPECT_EQ(big(16), 128u) << entry.path();
      EXPECT_EQ(big(20), 128u) << entry.path();
    }
    EXPECT_EQ(files, count) << "the pool counts every file: a gap would hand out a missing face";
  }
  int badges = 0;
  for (const auto& entry : fs::directory_iterator(bitmaps / "spin")) {
    SCOPED_TRACE(entry.path().string());
    ++badges;
    const std::string bytes = Slurp(entry.path());
    const uint8_t* level0;
    uint32_t size, format, width = 0, height = 0, levels;
    ASSERT_EQ(DDSReader::GetTexture(bytes.data(), bytes.size(), &level0, &size, &format, &width,
                                    &height, &levels),
              DDSReader::RESULT_OK);
    EXPECT_EQ(width * 1000 + height, 128u * 1000 + 128);
    // The corners stay clear round the badge, its middle is solid.
    EXPECT_EQ(level0[3], 0);
    EXPECT_EQ(level0[(64 * width + 64) * 4 + 3], 255);
  }
  EXPECT_GE(badges, 9);
}

// A loop's last samples run on into its first: no step at the seam.
TEST(GeneratedArt, EachLoopsEndJoinsItsStart) {
  for (const char* name : {"vq_loop_good.ogg", "vq_loop_normal.ogg", "vq_loop_bad.ogg"}) {
    SCOPED_TRACE(name);
    OggVorbis_File file;
    ASSERT_EQ(ov_fopen((kData / "sounds/music" / name).c_str(), &file), 0);
    const double seconds = ov_time_total(&file, -1);
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 90.0);
    std::vector<float> all;
    float** pcm;
    int section;
    long frames;
    while ((frames = ov_read_float(&file, &pcm, 4096, &section)) > 0)
      for (long i = 0; i < frames; ++i) all.push_back(pcm[0][i]);
    ov_clear(&file);
    ASSERT_GT(all.size(), 2u);
    // The step from the last sample to the first is no bigger than the
    // largest step inside the tune.
    float largest = 0.0f;
    for (size_t i = 1; i < all.size(); ++i)
      largest = std::max(largest, std::fabs(all[i] - all[i - 1]));
    EXPECT_LE(std::fabs(all.front() - all.back()), largest);
    EXPECT_GT(std::fabs(all.front()) + std::fabs(all[100]), 0.0f) << "the loop starts in silence";
  }
}

// A second run into another folder makes the same bytes, one file of each
// kind. What an earlier run made there and this one does not (a picture
// since renamed) is removed; what no run listed, and anything the list
// names outside the folder, stays. Its content list names new icons and
// achievements whose names all want one glyph: each is drawn its own.
TEST(GeneratedArt, ASecondRunMakesTheSameBytesLeavesNoStalePictureAndTellsNewNamesApart) {
  testsupport::TempDir other;
  const fs::path data = fs::path(other.Path()) / "data";
  ASSERT_TRUE(testsupport::WriteFile((data / "bitmaps/ui/renamed.dds").string(), "old"));
  ASSERT_TRUE(testsupport::WriteFile((data / "bitmaps/ui/mine.dds").string(), "mine"));
  ASSERT_TRUE(testsupport::WriteFile((fs::path(other.Path()) / "outside.txt").string(), "keep"));
  ASSERT_TRUE(testsupport::WriteFile((data / ".artgen-made").string(),
                                     "bitmaps/ui/renamed.dds\n../outside.txt\n"));
  const std::string list = (fs::path(other.Path()) / "content.txt").string();
  const std::vector<std::string> harbours = {"icons_harbourdues.dds", "icons_harbourpilots.dds",
                                             "stat_harbourtraffic.dds"};
  ASSERT_TRUE(testsupport::WriteFile(
      list, "icon\t" + harbours[0] + "\nicon\t" + harbours[1] + "\nicon\t" + harbours[2] +
                "\nachievement\tach_landslide.dds\nachievement\tach_landslideagain.dds\n"));
  const std::string command = std::string("\"") + VELMORANT_ARTGEN + "\" \"" + data.string() +
                              "\" \"" + list + "\" > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* name :
       {"bitmaps/ui/window_background.dds", "bitmaps/ui/splash_logo.jpg",
        "bitmaps/ui/manifesto.png", "bitmaps/ui/divider.bmp", "sounds/vq_votecount.ogg",
        "bitmaps/ministers/female/hair/f_hairback_1.dds"}) {
    SCOPED_TRACE(name);
    const std::string made = Slurp(kData / name);
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(made == Slurp(data / name));
  }
  EXPECT_FALSE(fs::exists(data / "bitmaps/ui/renamed.dds"));
  EXPECT_TRUE(fs::exists(data / "bitmaps/ui/mine.dds"));
  EXPECT_TRUE(fs::exists(fs::path(other.Path()) / "outside.txt"));
  EXPECT_NE(Slurp(data / ".artgen-made").find("bitmaps/ui/window_background.dds\n"),
            std::string::npos);
  EXPECT_EQ(AlikePairs(DdsPixels(data / "bitmaps", harbours)), "");
  const std::map<std::string, std::string> achievements =
      ChosenGlyphs(Slurp(data / ".artgen-glyphs"), "achievement");
  EXPECT_EQ(achievements.size(), 2u);
  EXPECT_EQ(AlikePairs(achievements), "");
}
