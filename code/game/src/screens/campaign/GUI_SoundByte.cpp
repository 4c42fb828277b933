#include "GUI_SoundByte.h"

// Empty until the cards are built.
GUI_SoundByte::GUI_SoundByte(SIM_Soundbyte* soundbyte, STYLE style)
    : PSoundbyte(soundbyte), Style(style) {}

GUI_SoundByte::~GUI_SoundByte() = default;

void GUI_SoundByte::Initialise() {}
