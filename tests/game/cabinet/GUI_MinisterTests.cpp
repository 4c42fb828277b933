// The minister widget's tooltip text and the loyalty warning's layout,
// without a window.
#include <gtest/gtest.h>

#include <string>

#include "GUI_Minister.h"
#include "GUI_MinisterWarning.h"
#include "Utils.h"

namespace {

using M = GUI_Minister;

// A name of 126 ASCII bytes and then "é" (two bytes) straddles the cut at
// 127: the whole character goes.
const std::string kLongName = std::string(126, 'a') + "\xc3\xa9" + "z";

// Name and post are each cut before they are joined, so the last case comes to 132 bytes: "Ada (",
// 126 letters and ")".
TEST(GUI_MinisterTooltip, NameAndPostAreCutAtACharacterBoundary) {
  // clang-format off
  const struct { const char* what; std::string name, post, expected; } kCases[] = {
    {"a free minister: the name alone", "Ada Brenn",  "",                    "Ada Brenn"},
    {"in a post: name (post)",          "Ada Brenn",  "Minister for Trade",  "Ada Brenn (Minister for Trade)"},
    {"a long name loses the whole é",   kLongName,    "",                    std::string(126, 'a')},
    {"a long post title is cut too",    "Ada",        kLongName,             "Ada (" + std::string(126, 'a') + ")"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string text = M::TooltipText(c.name, c.post);
    EXPECT_EQ(text, c.expected);
    // Cutting at the text's own length changes nothing unless its last character is incomplete.
    EXPECT_EQ(Utf8CutBytes(text, text.size()), text.size()) << "whole characters only";
  }
}

TEST(GUI_MinisterWarningLayout, TheFaceBarAndTextSitWhereTheDialogPutsThem) {
  // An origin away from 0, 0 shows that the layout moves with the dialog: the portrait's 680, 460
  // below is 40 and 60 px in from this corner.
  const RECT dialog = {640, 400, 640 + GUI_MinisterWarning::kWidth,
                       400 + GUI_MinisterWarning::kHeight};
  const GUI_MinisterWarning::Layout l = GUI_MinisterWarning::LayoutFor(dialog);
  EXPECT_EQ(l.portrait.left, 680);
  EXPECT_EQ(l.portrait.top, 460);
  EXPECT_EQ(l.portrait.right - l.portrait.left, 124);
  EXPECT_EQ(l.portrait.bottom - l.portrait.top, 116);
  // The bar hangs from the portrait, whose bottom is 576: it runs from 680 to 800 and from 601 to
  // 611.
  EXPECT_EQ(l.loyaltyBar.left, l.portrait.left);
  EXPECT_EQ(l.loyaltyBar.top, l.portrait.bottom + 25);
  EXPECT_EQ(l.loyaltyBar.right, l.portrait.left + 120);
  EXPECT_EQ(l.loyaltyBar.bottom, l.portrait.bottom + 35);
  // The text starts at 804 + 20 = 824, while its right and bottom edges follow the dialog's size.
  EXPECT_EQ(l.text.left, l.portrait.right + 20);
  EXPECT_EQ(l.text.top, 480);
  EXPECT_EQ(l.text.right, dialog.right - 20);
  EXPECT_EQ(l.text.bottom, dialog.bottom - 20);
  // The label starts at 685, 581, inside the 25 px gap between portrait and bar.
  EXPECT_FLOAT_EQ(l.labelX, static_cast<float>(l.portrait.left + 5));
  EXPECT_FLOAT_EQ(l.labelY, static_cast<float>(l.portrait.bottom + 5));
}

}  // namespace
