// The campaign's speeches. In each of the last three turns before an
// election the player may give one speech made of soundbytes: appeals that
// please one voter group and, where the campaign declares the group's
// opposite, annoy that group. A speech turns its summed appeal per group
// into fading grudges.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GRandomSequence;
class SIM_VoterType;

// One appeal: it pleases the group by its effect (3) and annoys the
// opposite group, when there is one, by the opposite effect (0 or 1).
struct SIM_Soundbyte {
  SIM_VoterType* group = nullptr;     // not owned
  SIM_VoterType* opposite = nullptr;  // not owned; null for none
  float effect = 0.0f;
  float oppositeEffect = 0.0f;
};

class SIM_SpeechManager {
 public:
  // The summed change a speech makes to one group.
  struct SpeechEffect {
    SIM_VoterType* group = nullptr;  // not owned
    float effect = 0.0f;
  };
  // One line of the campaign's opposites: the group, and the group it
  // annoys.
  struct SpeechOpposite {
    std::string group;
    std::string opposite;
  };

  // The offer is topped up with one-sided soundbytes to this many.
  static constexpr size_t kMaxSoundbytes = 12;
  // A soundbyte pleases its group by kAppeal, and annoys the opposite group
  // by kAnnoyance when a draw from this many values, tilted by how well the
  // player is doing, reaches kAnnoyedFrom tenths (otherwise not at all): the
  // group courted hears the speech, its opposite only overhears it, so a
  // speech of lines chosen with care wins more than it loses.
  static constexpr int32_t kEffectChoices = 30;
  static constexpr int32_t kAppeal = 3;
  static constexpr int32_t kAnnoyance = 1;
  static constexpr float kAnnoyedFrom = 2.0f;
  // The longest group name an opposites line keeps, in bytes (cut at a
  // character boundary).
  static constexpr size_t kMaxOppositeName = 255;
  // The campaign's file of opposite groups, and its section.
  static constexpr const char* kOppositesFile = "/data/opposites.ini";
  static constexpr const char* kOppositesSection = "opposites";
  // A speech may be given while more than 0 and fewer than this many turns
  // remain; a new game allows one while at most kNewGameSpeechTurns remain.
  static constexpr int32_t kSpeechTurns = 4;
  static constexpr int32_t kNewGameSpeechTurns = 4;

  SIM_SpeechManager();
  virtual ~SIM_SpeechManager();
  SIM_SpeechManager(const SIM_SpeechManager&) = delete;
  SIM_SpeechManager& operator=(const SIM_SpeechManager&) = delete;

  // The quarter's offer (main thread, when the speeches tab is built): a
  // two-sided soundbyte for every group with an opposite, topped up with
  // one-sided ones in a shuffled order. It is drawn from a sequence of the
  // game's seed and the turn, never from the game's own generators: built
  // again in the same quarter, or after a load, it is the same offer, and
  // looking at it moves nothing of the game.
  void GenerateSoundbytes();
  // The size of one appeal (kAppeal) or annoyance (0 or kAnnoyance), one
  // draw of the offer's sequence each: the more the player is winning, the
  // likelier an annoyance.
  int32_t GetRandomEffect(bool positive, GRandomSequence* draws) const;
  // The speech of the chosen soundbytes: their sum per group, the grudges,
  // and the political capital. The dialog checks that a speech is allowed.
  void GiveSpeech();
  void ApplyGrudges();
  // The grudge a group keeps per unit of a speech's summed appeal: the
  // speech's screens show appeals at this scale.
  static float GetEffectScale();
  // The turn's step (campaign content only): a speech is allowed, and
  // announced, in the last three turns before the election.
  void NextTurn();
  void ResetUsability();
  // After a load: whether a speech may be given is the saved game's, or, for
  // a save without it, follows the countdown read.
  void PostLoad();
  // Whether this quarter's speech may still be given, as a save kept it.
  void LoadCanSpeak(bool canSpeak);
  // A new game (campaign content only): whether a speech is allowed, and
  // the opposites read.
  void Initialise();
  // Reads the campaign's opposites, once a program (while none are read).
  void LoadOpposites();
  // Forgets the opposites read, so the next look reads the file again.
  void ResetOpposites() { opposites_.clear(); }
  bool HasOpposite(const std::string& name) const;
  // The first opposite of the group, or "".
  std::string GetOpposite(const std::string& name) const;
  // Adds the amount (or its negative) to the group's effect, a new entry
  // when the group has none.
  void AddEffect(SIM_VoterType* group, float amount, bool positive);
  void DeleteEmptyEffects();
  void ClearEffects() { effects_.clear(); }
  // No offer, no speech, no effects.
  void Close();

  const std::vector<std::unique_ptr<SIM_Soundbyte>>& GetSoundbytes() const { return soundbytes_; }
  const std::vector<SpeechEffect>& GetEffects() const { return effects_; }
  // The dialog appends each ticked soundbyte here before the speech.
  std::vector<SIM_Soundbyte*>& Chosen() { return chosen_; }
  const std::vector<SpeechOpposite>& GetOpposites() const { return opposites_; }
  bool CanSpeak() const { return canSpeak_; }
  void SetCanSpeak(bool canSpeak) { canSpeak_ = canSpeak; }
  // A speech may be given now: this quarter's is not given yet and the
  // political capital pays for it. The report tells of a rally only then.
  bool MayGiveSpeech() const;
  // Political capital a speech costs (whole points).
  static int32_t GetCost();

 private:
  std::vector<std::unique_ptr<SIM_Soundbyte>> soundbytes_;
  std::vector<SpeechEffect> effects_;
  std::vector<SIM_Soundbyte*> chosen_;  // not owned
  std::vector<SpeechOpposite> opposites_;
  bool canSpeak_ = false;
  // Set by LoadCanSpeak until the load's PostLoad.
  bool canSpeakRead_ = false;
};

// The single SIM_SpeechManager, created on first use.
SIM_SpeechManager* SIM_GetSpeechManager();
// Close for a given manager.
void Close_wrap(SIM_SpeechManager* manager);
