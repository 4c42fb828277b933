// The autosave at the end of a turn, as the game's controller asks for it.
// Saved games (sim/save/SIM_AutoSave.cpp) answer it, so the controller that
// starts every turn needs to know nothing else of how a game is saved.
#pragma once

// Writes the game as the save "autosave" and, once the whole file is
// written, reads it straight back: the game goes on from the file. False
// when the save failed, with the game in memory as it was and nothing read.
bool SIM_AutoSaveAndReload();
