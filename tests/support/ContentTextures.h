// The texture names the content asks for, so the art can be checked
// against them and made: every policy's icon ("icons_" + the name in lower case +
// ".dds"), the icons of statistics and situations, the pictures of voter
// group members, the ministries' sector textures, each mission's flag and
// details image, the achievements' tiles, each event's and attack's picture,
// the pictures of the perceptions, each mission's marker on the political
// compass, and the campaign add-on's stunt sprites and its events'
// pictures, and each voter group's headshot on a soundbyte card
// ("headshot_" + the name in lower case + ".dds"). Content to come adds what it names
// here, one line in ListContentPictures.
#pragma once

#include <string>
#include <vector>

namespace contenttextures {

// What a named picture shows, so the art generator draws each as the
// screens use it.
// Campaign: a picture of the campaign add-on, made into the add-on's own
// folder, never the game's. Mission: a country's picture in the mission
// browser. Achievement: an achievement's tile.
enum class Kind {
  Icon,
  Flag,
  Member,
  Sector,
  Picture,
  Compass,
  Campaign,
  Headshot,
  Mission,
  Achievement
};

struct ContentPicture {
  std::string name;
  Kind kind;
};

// The names with their kinds, sorted by name, each once (a name asked for
// as two kinds keeps the first kind listed), read from the content under the
// working folder's "data" (the install folder's layout). Empty cells and
// keys name nothing.
std::vector<ContentPicture> ListContentPictures();
// The names alone, sorted.
std::vector<std::string> ListContentTextures();

// The campaign add-on's folder as its description in "data/mods" gives it
// (the mod named "stumpora"), relative to the install folder; "" when no
// description names it.
std::string CampaignFolder();

// The kind's word in the build's list: "icon", "flag", "member", "sector",
// "picture", "compass", "campaign", "headshot", "mission" or "achievement".
const char* KindWord(Kind kind);

}  // namespace contenttextures
