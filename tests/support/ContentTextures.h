// The texture names the content asks for, so the art can be checked
// against them: every policy's icon ("icons_" + the name in lower case +
// ".dds"), the icons of statistics and situations, the pictures of voter
// group members, the ministries' sector textures, each mission's flag
// and details image, each event's and attack's picture, and the pictures of
// the perceptions. Content to come adds what it names here.
#pragma once

#include <string>
#include <vector>

namespace contenttextures {

// The names, sorted, each once, read from the tables under the working
// folder's "data" (the install folder's layout). Empty cells name nothing.
std::vector<std::string> ListContentTextures();

}  // namespace contenttextures
