#include "CSV.h"

#include <climits>
#include <cstring>

#include "Utils.h"

CSV::CSV() = default;

CSV::~CSV() = default;

void CSV::Initialise(const char* text, char separator) {
  if (text == nullptr) text = "";
  size_t length = strlen(text);
  if (length > static_cast<size_t>(INT32_MAX - 2)) length = static_cast<size_t>(INT32_MAX - 2);
  length_ = static_cast<int32_t>(length);
  text_.reset(new char[length + 1]);
  memcpy(text_.get(), text, length);
  text_[length] = '\0';
  token_.reset(new char[length + 2]);
  token_[0] = '\0';
  separator_ = separator;
  position_ = 0;
}

const char* CSV::GetNextToken() {
  if (!text_) return "";
  char* token = token_.get();
  int32_t written = 0;
  token[0] = '\0';
  if (position_ > length_) return token;

  bool inQuotes = false;
  for (;;) {
    char c = text_[position_];
    if (!inQuotes && (c == '\0' || c == separator_)) {
      ++position_;
      break;
    }
    // No escape for a quote: two in a row close and reopen the quoted part.
    if (c == '"') {
      inQuotes = !inQuotes;
      if (KeepQuotes) token[written++] = c;
    } else {
      token[written++] = c;
    }
    ++position_;
    if (position_ > length_) break;
  }
  token[written] = '\0';
  return token;
}

std::string CSV::GetNextString() { return TrimEnd(GetNextToken()); }

int32_t CSV::GetNextInt() {
  // Data files write numbers the same whatever the player's desktop uses.
  return StringToIntC(GetNextString().c_str());
}

float CSV::GetNextFloat() {
  // C locale, and no NaN enters the game from a data file.
  return static_cast<float>(StringToDoubleC(GetNextString().c_str()));
}

bool CSV::GetNextBool() { return GetNextInt() != 0; }

void CSV::SkipNextToken() { GetNextToken(); }

bool CSV::Finished() const { return position_ >= length_; }
