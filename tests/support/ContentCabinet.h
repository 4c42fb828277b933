// The cabinet as the content harness changes it: through the cabinet
// window's own actions, taken between two turns on the main thread as a
// player's clicks take them, without a window.
#pragma once

#include <string>
#include <vector>

namespace contentcabinet {

// The posts (policy groups, by name) that have a minister, in the order of
// the cabinet's row.
std::vector<std::string> FilledPosts();

// Dismisses the minister of each post named, one after another, as the
// Dismiss button does; then fills each of those posts in the same order
// with the first free minister the cabinet's list offers, as that list's
// Hire button does. False when a post named has no minister or a post
// could not be filled.
bool SackAndReplace(const std::vector<std::string>& posts);

}  // namespace contentcabinet
