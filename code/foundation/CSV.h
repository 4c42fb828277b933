// The tokenizer every data table, colour, name list and script argument is
// split with: cells of one line of text, divided by a separator character.
// A double quote switches quoting on and off anywhere in a cell; inside
// quotes the separator is an ordinary character.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CSV {
 public:
  // No text: every token is empty and Finished is true.
  CSV();
  ~CSV();
  CSV(const CSV&) = delete;
  CSV& operator=(const CSV&) = delete;

  // Takes a private copy of the text (null reads as empty) and starts at its
  // beginning.
  void Initialise(const char* text, char separator);

  // The next cell, untrimmed, in the tokenizer's own buffer: valid until the
  // next read. After the end of the text: the empty text.
  const char* GetNextToken();
  // The next cell without trailing blanks, carriage returns and line feeds.
  std::string GetNextString();
  // The trimmed cell as a base-10 integer in the C library's way (leading
  // white space skipped, stops at the first non-digit, 0 without a number),
  // always in the C locale.
  int32_t GetNextInt();
  // The trimmed cell as a number in the C locale, narrowed to float; 0 when
  // there is no number or it reads as NaN.
  float GetNextFloat();
  // True when the cell reads as a non-zero integer ("true" is false).
  bool GetNextBool();
  void SkipNextToken();
  // True once the read position has reached the end of the text, so a
  // trailing separator gives no empty last cell.
  bool Finished() const;

  // When true, double quotes stay in the tokens (the script reader keeps
  // quoted arguments quoted).
  bool KeepQuotes = false;

 private:
  int32_t position_ = 0;
  std::unique_ptr<char[]> text_;
  // Room for the longest token: an unclosed quote runs over the text's
  // terminator, which with KeepQuotes makes one byte more than the text.
  std::unique_ptr<char[]> token_;
  int32_t length_ = 0;
  char separator_ = ',';
};
