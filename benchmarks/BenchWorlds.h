// The simulation is one per process, so the benchmarks share it: each makes
// the world it measures the current one, and the world that was current
// before is let go first.
#pragma once

#include <cstdint>

namespace netgen {
struct BuiltNetwork;
class ElectorateCountry;
}  // namespace netgen

namespace benchworld {

// The generated country-sized network with plain neurons for its voters,
// built and pre-run once as a new game does.
netgen::BuiltNetwork& Generated();
// The generated country with the game's own electorate (2000 voters, 20
// groups read from a generated "votertypes.csv"), as a new game leaves it.
netgen::ElectorateCountry& Electorate();
// A whole country generated as tables (GeneratedCountry), its folder the
// working folder and its game set up as the customise dialog sets it, with
// the player's autosave off; then the new game's job run on this thread,
// unless that game is current already. Leaving this world lets the game go
// and the folder with it.
void Game();
// A fresh game of the country of Game() with the campaign on and that many
// turns played, as the worker plays them; kept while no other world is
// asked for.
void PlayedGame(int32_t turns);
// Turns the player's autosave option on or off.
void SetAutosave(bool on);
// The new game's job alone, in the country of Game() (which must be current).
void NewGameOfTheCountry();
// Lets whatever world is current go, for a benchmark that builds its own.
void ReleaseAll();
// Makes the folder of the electorate's table and tuning file the working
// folder (it stays so to the end of the run).
void EnterElectorateFolder();

}  // namespace benchworld
