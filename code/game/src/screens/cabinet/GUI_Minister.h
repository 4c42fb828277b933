// The minister widget: a minister's composed face with a tooltip of name and
// post, or the empty post's picture when there is no minister. The cabinet,
// the candidates, the policy window and the voter-group window show it
// (through the opener table's MINISTERWIDGET entry), as does the loyalty
// warning.
//
// It reads the minister only in SetMinister (the name, the post's title and
// the portrait record); the windows that hold it close before the game's
// objects go.
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBase.h"

#include <cstddef>
#include <memory>
#include <string>

class GUI_MinisterPortrait;
class GUI_Tooltip;
class SIM_Minister;

class GUI_Minister : public GUI_WindowBase {
 public:
  // The picture of an empty post.
  static constexpr const char* kUnknownTexture = "minister_unknown.jpg";
  // A name and a post's title are each cut to this many bytes, at a
  // character boundary.
  static constexpr size_t kNameBytes = 127;
  // The tooltip shows as soon as the mouse rests on the widget.
  static constexpr int32_t kTooltipDelay = 0;

  explicit GUI_Minister(SIM_Minister* minister);
  ~GUI_Minister() override;

  // Shows another minister, or none (null): the portrait and the tooltip
  // for a minister, the empty post's picture and no tooltip for none.
  void SetMinister(SIM_Minister* minister);
  void Draw() override;
  void Resize() override;

  // "name (post)" for a minister in a post, the name alone for one without
  // (an empty post title), each part cut to kNameBytes.
  static std::string TooltipText(const std::string& fullName, const std::string& postTitle);

  SIM_Minister* PMinister = nullptr;  // not owned
  std::unique_ptr<GUI_Tooltip> PTooltip;
  CTexturedSprite EmptyPost;
  // Kept, not drawn, while the widget shows no minister.
  std::unique_ptr<GUI_MinisterPortrait> PPortrait;

 private:
  // The empty post's picture over the widget's rectangle.
  void PlaceEmptyPost();
};
