// What the art generator's parts share: the output folder, written a file
// at a time and only where the bytes changed, and the fixed seed every
// picture and sound is drawn from.
#pragma once

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

// Every picture, sound and tune comes from this seed.
constexpr uint32_t kSeed = 0x7E1302A3u;

// A generator of its own for each named thing, so adding one changes no
// other.
std::mt19937 Random(const std::string& name);
// A uniform number in [low, high) from the generator (the same on every
// standard library, unlike its distributions).
double Uniform(std::mt19937* random, double low, double high);

class Output {
 public:
  explicit Output(std::string folder) : folder_(std::move(folder)) {}
  // Writes the file under the folder (creating its folders) when its bytes
  // differ from what is there, through a temporary file renamed into place.
  // False, with a message, when it cannot.
  bool Save(const std::string& relative, const std::string& bytes);
  const std::string& Folder() const { return folder_; }
  // Removes what an earlier run made and this one did not (a picture
  // renamed or no longer asked for), by the list the earlier run left in
  // the folder, and leaves this run's list for the next. Links into the
  // checkout are never touched.
  void RemoveStale();
  // Reports what could not be made; the run then fails.
  void Fail(const std::string& why);
  int Written() const { return written_; }
  int Failed() const { return failed_; }

 private:
  std::string folder_;
  std::set<std::string> made_;
  int written_ = 0;
  int failed_ = 0;
};

// Runs a program found on the path with these arguments (the first is its
// name), with no shell between; true when it exits with 0.
bool RunProgram(std::vector<std::string> args);
// The float samples of the data chunk of a WAV file sox or fluidsynth
// wrote; none when the file holds no data chunk.
std::vector<float> ReadFloatWav(const std::string& path);

// A sound of 44.1 kHz float samples (interleaved when there are two
// channels), scaled under full scale, shaped by sox with the effects
// (they may widen it to two channels and trim it) and brought to a -3 dBFS
// peak, then encoded as Ogg Vorbis of `channelsOut` channels at the
// quality and saved under `relative` (its stream serial from the name). A
// sox failure is reported and leaves an empty file. No shell runs.
void SaveShapedSound(Output* out, const std::string& relative, std::vector<float> samples,
                     int32_t channels, const std::vector<std::string>& effects, int32_t channelsOut,
                     float quality);

// A picture the content names, with the kind of picture it is: "icon",
// "flag", "member", "sector" or "picture".
struct NamedPicture {
  std::string kind, name;
};

void MakePictures(Output* out, const std::vector<NamedPicture>& contentPictures);
// The ministers' portrait layers, as many of each part as the varieties of
// the colours file count.
void MakePortraits(Output* out, const std::string& coloursFile);
// A face of the ministers' portraits in colour, as the portrait widget
// stacks and tints the layers: which of each part, and the colours.
struct PortraitLook {
  bool female;
  int face, suit, hair, glasses;  // varieties from 1; no glasses at 0
  Colour skin, hairColour, jacket, shirt, tie, eyes;
};
// Draws it 256 pixels square at the page's origin (scale the page's
// matrix for another size).
void DrawPortrait(Canvas* page, const PortraitLook& look);
void MakeSounds(Output* out);
void MakeMusic(Output* out);
// The finance window's textured pie disc.
void MakeFinanceArt(Output* out);
// The fundraising chart's backdrop.
void MakeFundraisingArt(Output* out);
// The focus group's arrows and the blue circle icon.
void MakeVoterArt(Output* out);
// The threat bars and the extremist mark.
void MakeThreatArt(Output* out);
// The polls' key swatch and the white arrow.
void MakePollsArt(Output* out);
// The tutorial's advisor.
void MakeAdvisorArt(Output* out);
// Each mission's compass marker: the content's pictures of kind "compass".
void MakeCompassArt(Output* out, const std::vector<NamedPicture>& contentPictures);
// The campaign add-on's stunt sprites and donor faces.
void MakeCampaignArt(Output* out);
// The events' and the attacks' pictures.
void MakeEventArt(Output* out);
// True for a picture MakeEventArt draws, which the content's pictures leave
// to it.
bool IsEventArt(const std::string& name);
// The perceptions' and the spin's pictures and sounds.
void MakePerceptionArt(Output* out);
// The speech reception's crowd recordings.
void MakeSpeechSounds(Output* out);
// The speeches: the soundbyte banner, the speech card and each voter group's
// headshot (the content's pictures of kind "headshot").
void MakeSpeechArt(Output* out, const std::vector<NamedPicture>& contentPictures);
// The cabinet: the picture an empty post shows.
void MakeCabinetArt(Output* out);

}  // namespace artgen
