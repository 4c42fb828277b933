// The campaign dialog's speeches tab. While a speech may be given (the
// speech manager's can-speak flag) it shows the speech's picture and
// description, the list of offered soundbytes and the give-speech button
// priced in political capital; otherwise only a text that says no speech
// can be given now. Building the tab asks the speech manager for the
// quarter's offer, which is the same however often the tab is built.
//
// Giving the speech (MakeSpeech) hands the ticked soundbytes to the speech
// manager in list order, gives it, closes the campaign dialog for good and
// opens the reception. The tab reads the speech manager, the political
// capital and the tuning each frame; it lives as long as its dialog.
#pragma once

#include "BaseSprite.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class GUI_ButtonText;
class GUI_SoundbyteList;
struct SIM_Soundbyte;

class GUI_ElectSpeechesTab : public GUI_WindowBase,
                             public GUI_SingleInstance<GUI_ElectSpeechesTab> {
 public:
  enum BUTTONSTATUS : int32_t {
    STATUS_NO_CAPITAL = 0,  // disabled, priced capital label, list hidden
    STATUS_NO_SPEECH = 1,   // disabled, "given" label, list hidden
    STATUS_NOTHING = 2,     // disabled, "select" label, list as it was
    STATUS_READY = 3,       // enabled, priced label, list shown
  };

  static constexpr const char* kGiveKey = "ELECT_GIVE_SPEECH";
  static constexpr const char* kCapitalKey = "ELECT_GIVE_SPEECH_CAPITAL";
  static constexpr const char* kMadeKey = "ELECT_GIVE_SPEECH_MADE";
  static constexpr const char* kSelectKey = "ELECT_GIVE_SPEECH_SELECT";
  static constexpr const char* kDescriptionKey = "ELECT_SPEECH_DESCRIPTION";
  static constexpr const char* kUnavailableKey = "ELECT_SPEECH_UNAVAILABLE";
  static constexpr const char* kTutorial = "Speeches";
  static constexpr const char* kPictureTexture = "speech.dds";
  static constexpr const char* kFrameTexture = "window_background.dds";
  static constexpr const char* kIconTexture = "ui_atlas1.dds";
  // The political-capital symbol's cell of the atlas.
  static constexpr int32_t kIconRows = 4;
  static constexpr int32_t kIconColumns = 8;
  static constexpr int32_t kIconCell = 22;
  // A priced label is formatted into this many bytes.
  static constexpr size_t kLabelBytes = 256;

  // What a state shows: the label (a key, or a key's text with the price),
  // whether the button takes clicks, whether the list is hidden (false
  // leaves it as it is), and the capital icon's alpha.
  struct Look {
    const char* key;
    bool priced;
    bool enabled;
    bool hidesList;
    int32_t iconAlpha;
  };
  static Look LookFor(BUTTONSTATUS status);
  // The state for a price, the player's capital, the can-speak flag and a
  // count of ticked soundbytes. Lacking capital comes first.
  static BUTTONSTATUS StatusFor(int32_t cost, int32_t capital, bool canSpeak, int32_t selected);
  // The key's text, three blanks, the price, four blanks.
  static std::string PricedLabel(const std::string& text, int32_t cost);
  // The speech's price now, as the speech itself charges it.
  static int32_t SpeechCost();
  // The speech of these soundbytes, in this order: appended to the speech
  // manager's chosen list and given (the grudges, the capital, the flag).
  static void GiveSpeech(const std::vector<SIM_Soundbyte*>& chosen);
  // The button: the ticked cards of the list, in list order, given as the
  // speech; the reception opens and the campaign dialog goes at the end of
  // the frame, not to come back.
  static void MakeSpeech(uintptr_t value);

  GUI_ElectSpeechesTab();
  ~GUI_ElectSpeechesTab() override;

  // Fills the list, makes and measures the button, sets the state.
  void Initialise();
  void UpdateButtonStatus();
  void SetButtonStatus(BUTTONSTATUS status);

  void Draw() override;
  void Resize() override;

  GUI_SoundbyteList* PList = nullptr;  // a child
  GUI_ButtonText* PButton = nullptr;   // owned by the button list
  CTexturedSprite Picture;
  std::string Description;
  std::string Unavailable;
  RECT Inner = {0, 0, 0, 0};
  GUI_WindowBackground Frame;
  CTexturedSprite CapitalIcon;
  BUTTONSTATUS Status = STATUS_READY;
  bool BFirstDraw = true;
  float LabelWidth = 0.0f;
};
