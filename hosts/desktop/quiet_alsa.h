// ALSA's own error printer writes several "ALSA lib ... cannot find card" lines
// to the terminal when a machine has no sound card, before the engine's one
// line says the same. The desktop host silences that printer.
#pragma once

// Sends ALSA's library messages nowhere (a no-op where the game is built without ALSA).
void quietAlsaErrors();
