// Measuring, cropping and the caret, with UTF-8 texts; widths come from
// Pango itself, never from numbers written here.
#include <cstring>
#include <string>
#include <vector>

#include "TextTestSupport.h"

using texttest::kFonts;
using texttest::PangoWidth;
using texttest::TextEngineTest;

namespace {

// Each test sets a font, calls the measuring, cropping or caret methods, and compares the result
// with PangoWidth for the same font, so the checks hold for whatever font is found. Left-aligned
// text carries 6 pixels of padding that PangoWidth does not include, hence the 6 in many sums.
// Cropping and splitting are checked in bytes, and caret indexes are byte offsets too, so texts
// with "é" (two bytes) and "€" (three) show whether a character is ever cut. This sentence is
// plain ASCII and long enough to wrap at the narrow widths used.
constexpr const char* kSentence =
    "The minister of finance promised lower taxes and higher pensions for everyone";

}  // namespace

TEST_F(TextEngineTest, StringLengthsCountThePaddingOnlyForLeftAlignment) {
  const char* font = kFonts[0];
  text_->SetCurrentFont(font);
  const std::string text = "Crime rate é€";
  const int plain = PangoWidth(font, text);
  // Empty and null texts give 0 and not the 6 pixels of padding.
  EXPECT_EQ(text_->GetStringLength(""), 0);
  EXPECT_EQ(text_->GetStringLength(nullptr), 0);
  EXPECT_EQ(text_->GetStringLength(text.c_str()), plain + 6);
  EXPECT_EQ(text_->GetStringLength(text.c_str(), LibTextEngine::ALIGN_RIGHT), plain);
  // The last argument leaves the padding out even with left alignment.
  EXPECT_EQ(text_->GetStringLength(text.c_str(), LibTextEngine::ALIGN_LEFT, false, true), plain);
  EXPECT_EQ(text_->GetCharacterWidth(' '), static_cast<float>(PangoWidth(font, " ")));
  EXPECT_EQ(text_->GetMaxWrapWidth(text.c_str(), 2000), static_cast<float>(plain + 6));
  EXPECT_LE(text_->GetMaxWrapWidth(kSentence, 150, LibTextEngine::ALIGN_CENTRE), 150.0f);
  EXPECT_GT(text_->GetWrappedHeight(kSentence, 150), text_->GetWrappedHeight(kSentence, 2000));
}

TEST_F(TextEngineTest, CroppedToDotsKeepsWhatFitsBeforeTheDots) {
  const char* font = kFonts[0];
  text_->SetCurrentFont(font);
  const std::string word = "Unconstitutionalityéééé";
  EXPECT_EQ(text_->GetCroppedToDots(1000, word), word);
  // A width of zero or less means no cropping, not an empty result.
  EXPECT_EQ(text_->GetCroppedToDots(0, word), word);
  EXPECT_EQ(text_->GetCroppedToDots(-5, word), word);

  const int width = 90;
  const std::string cropped = text_->GetCroppedToDots(width, word);
  ASSERT_GT(cropped.size(), 3u);
  ASSERT_EQ(cropped.substr(cropped.size() - 3), "...");
  const std::string head = cropped.substr(0, cropped.size() - 3);
  EXPECT_EQ(word.compare(0, head.size(), head), 0);
  // The padding is taken off twice, once with the dots and once for the head. If the dots were 12
  // pixels wide, 90 - 18 - 6 would leave 66 for the head.
  const int room = width - (PangoWidth(font, "...") + 6) - 6;
  EXPECT_FALSE(head.empty());
  EXPECT_LE(PangoWidth(font, head), room);
  // More room keeps more of the word.
  EXPECT_GT(text_->GetCroppedToDots(width + 40, word).size(), cropped.size());
  // Too little room for one character leaves the dots alone.
  EXPECT_EQ(text_->GetCroppedToDots(5, word), "...");
}

TEST_F(TextEngineTest, TruncateSplitsAfterTheFirstLineIntoABoundedRest) {
  text_->SetCurrentFont(kFonts[0]);
  const int half = PangoWidth(kFonts[0], kSentence) / 2;
  // The text is cut in place, so the call needs a writable copy with its terminator.
  std::vector<char> text(kSentence, kSentence + std::strlen(kSentence) + 1);
  // Filled with 'x' so that the end of the rest has to be written by the call.
  std::vector<char> rest(256, 'x');
  text_->TruncateText(half, text.data(), rest.data(), rest.size());
  const std::string first = text.data();
  EXPECT_LT(first.size(), std::strlen(kSentence));
  // Nothing is lost at the break: the space stays on one side or the other.
  EXPECT_EQ(first + rest.data(), kSentence);
  // The space at the break may hang past the width, so one space more is allowed.
  EXPECT_LE(PangoWidth(kFonts[0], first), half + PangoWidth(kFonts[0], " "));

  // A text that fits leaves an empty rest; a line feed after the first line
  // is dropped.
  std::vector<char> fits = {'T', 'a', 'x', '\0'};
  text_->TruncateText(500, fits.data(), rest.data(), rest.size());
  EXPECT_STREQ(fits.data(), "Tax");
  EXPECT_STREQ(rest.data(), "");
  char lines[] = "Debt\nDeficit";
  text_->TruncateText(500, lines, rest.data(), rest.size());
  EXPECT_STREQ(lines, "Debt");
  EXPECT_STREQ(rest.data(), "Deficit");

  // The rest takes at most its size less one, cut between characters.
  char multi[] = "Debt\na\xC3\xA9\xE2\x82\xAC";
  // Five bytes leave four for text. "a" and "é" take three, and "€" would need three more, so the
  // copy ends after "é" and leaves one byte unused.
  char small[5];
  text_->TruncateText(500, multi, small, sizeof(small));
  EXPECT_STREQ(small, "a\xC3\xA9");
}

TEST_F(TextEngineTest, CroppedStringsCutLongTextsOnACharacterBoundaryFirst) {
  text_->SetCurrentFont(kFonts[0]);
  const std::string letters(3000, 'a');
  // The width is far too large to crop anything, so only the limit of 2047 bytes cuts the text.
  EXPECT_EQ(text_->GetCroppedString(1000000, letters).size(), 2047u);
  std::string accents;
  while (accents.size() < 3000) accents += "\xC3\xA9";
  const std::string cut = text_->GetCroppedString(1000000, accents);
  // 2047 bytes would split the 1024th "é", so the cut falls back to 1023 whole ones, 2046 bytes.
  EXPECT_EQ(cut.size(), 2046u);
  EXPECT_EQ(cut, accents.substr(0, 2046));
  // A sentence at a narrow width keeps its first line.
  const std::string first = text_->GetCroppedString(120, kSentence);
  EXPECT_LT(first.size(), std::strlen(kSentence));
  EXPECT_EQ(std::string(kSentence).compare(0, first.size(), first), 0);
}

TEST_F(TextEngineTest, CropTextEndsALongLineInDotsWithinTheWidth) {
  text_->SetCurrentFont(kFonts[0]);
  std::vector<char> text(kSentence, kSentence + std::strlen(kSentence) + 1);
  text_->CropText(150, text.data());
  const std::string cropped = text.data();
  ASSERT_GT(cropped.size(), 3u);
  EXPECT_EQ(cropped.substr(cropped.size() - 3), "...");
  EXPECT_LT(cropped.size(), std::strlen(kSentence));
  // The dots count towards the width: head and dots together stay within 150.
  EXPECT_LE(PangoWidth(kFonts[0], cropped), 150);
  char fits[] = "Tax";
  text_->CropText(150, fits);
  EXPECT_STREQ(fits, "Tax");
  EXPECT_EQ(ErrorLog().find("PANGO first formatted line"), std::string::npos);
}

TEST_F(TextEngineTest, TheCaretStandsBeforeItsCharacterAndClicksFindCharacters) {
  text_->SetCurrentFont(kFonts[0]);
  // The -1 values show that the refused call below leaves the rectangle alone.
  RECT caret = {-1, -1, -1, -1};
  // A caret width of 0 is refused; the same call with a width of 3 succeeds.
  EXPECT_EQ(text_->GetCursorPosition(&caret, "", 0, 0, 100, 50, 0, LibTextEngine::ALIGN_LEFT, 0, 0,
                                     false, false),
            TE_NOT_INITIALISED);
  EXPECT_EQ(caret.left, -1);
  ASSERT_EQ(text_->GetCursorPosition(&caret, "", 0, 3, 100, 50, 0, LibTextEngine::ALIGN_LEFT, 0, 0,
                                     false, false),
            TE_OK);
  // The text starts at 100 plus the padding of 6, and the caret stands 2 pixels to the left of
  // that, at 104.
  EXPECT_EQ(caret.left, 100 + 6 - 2);
  EXPECT_EQ(caret.right - caret.left, 3);
  EXPECT_EQ(text_->GetCaretX(), static_cast<float>(caret.left));

  // After "aé" the caret has moved by the width of "aé".
  const std::string text = "a\xC3\xA9\xE2\x82\xAC";
  RECT start = {}, after = {};
  // Index 3 is the byte offset of "€", after one byte for "a" and two for "é".
  ASSERT_EQ(text_->GetCursorPosition(&start, text, 0, 2, 100, 50, 0, LibTextEngine::ALIGN_LEFT, 0,
                                     0, false, false),
            TE_OK);
  ASSERT_EQ(text_->GetCursorPosition(&after, text, 3, 2, 100, 50, 0, LibTextEngine::ALIGN_LEFT, 0,
                                     0, false, false),
            TE_OK);
  // One pixel of difference is allowed, as the two widths may be rounded differently.
  EXPECT_NEAR(after.left - start.left, PangoWidth(kFonts[0], "a\xC3\xA9"), 1);
  EXPECT_EQ(text_->GetCursorPosition(&after, text, 0, 2, 5000, 50, 0, LibTextEngine::ALIGN_LEFT, 0,
                                     0, false, false),
            TE_CARET_OFF_SCREEN);

  // A click on the middle of "€" lands on its index; off the screen,
  // nothing changes.
  int32_t index = -7, trailing = -7;
  // From the caret at the start this goes over the width of "aé" and then half of "€", with small
  // offsets that keep the point inside the character.
  const int euroX = start.left + 1 + PangoWidth(kFonts[0], "a\xC3\xA9") +
                    PangoWidth(kFonts[0], "\xE2\x82\xAC") / 2 - 2;
  text_->GetCursorInsertionIndexFromClick(&index, &trailing, text, euroX, 60, 100, 50, 0,
                                          LibTextEngine::ALIGN_LEFT, 0, 0, false, false);
  EXPECT_EQ(index, 3);
  // Set again to -7, a value no click gives, so that an untouched result can be told from index 0.
  index = trailing = -7;
  text_->GetCursorInsertionIndexFromClick(&index, &trailing, text, -1, 60, 100, 50, 0,
                                          LibTextEngine::ALIGN_LEFT, 0, 0, false, false);
  EXPECT_EQ(index, -7);
  EXPECT_EQ(trailing, -7);
}

// The arrow keys reach the end of the text; past either end nothing moves.
TEST_F(TextEngineTest, MovingTheCaretReachesTheEndAndStopsAtBothEnds) {
  const char* text = "a\xC3\xA9\xE2\x82\xAC";
  auto position = [&](int32_t index, int32_t trailing) {
    // Where the caret stands: the index moved on by the trailing characters.
    int32_t at = index;
    // Each trailing count steps over one whole character: a byte of the form 10xxxxxx continues
    // the one before it. From index 3 with trailing 1, the offset goes to 4 and then past two such
    // bytes to 6; the closing zero ends the inner loop.
    for (; trailing > 0 && at < static_cast<int32_t>(std::strlen(text)); --trailing) {
      ++at;
      while ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return at;
  };
  int32_t index = 0, trailing = 0;
  // The offsets after "a", "é" and "€": 1, 1 + 2 = 3 and 3 + 3 = 6.
  const int32_t expected[] = {1, 3, 6};
  for (int32_t stop : expected) {
    // The last argument is the direction: 0 moves right and -1 moves left.
    text_->MoveCursorVisually(text, &index, &trailing, 0);
    EXPECT_EQ(position(index, trailing), stop);
  }
  // The pair itself is kept, because one place can be written in two ways: index 3 with trailing 1
  // and index 6 with trailing 0 are both the end.
  const int32_t endIndex = index, endTrailing = trailing;
  text_->MoveCursorVisually(text, &index, &trailing, 0);
  EXPECT_EQ(index, endIndex);
  EXPECT_EQ(trailing, endTrailing);

  // The text field's way: the caret at the end as index 6, trailing 0.
  index = 6;
  trailing = 0;
  text_->MoveCursorVisually(text, &index, &trailing, 0);
  EXPECT_EQ(index, 6);
  // Going left from the end must step over the whole "€", from 6 to 3.
  text_->MoveCursorVisually(text, &index, &trailing, -1);
  EXPECT_EQ(position(index, trailing), 3);

  index = 0;
  trailing = 0;
  text_->MoveCursorVisually(text, &index, &trailing, -1);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(trailing, 0);
}
