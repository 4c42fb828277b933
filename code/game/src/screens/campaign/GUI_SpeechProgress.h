// The speech's reception: twenty seconds of a worm chart and a crowd, then
// the speech's effect on each voter group.
#pragma once

class GUI_SpeechProgress {
 public:
  // Replaces the open reception with a new one for the chosen soundbytes.
  static void Create();
};
