// The host's calls into the game: the view squeeze and the advertisement and
// share callbacks. Registered with the engine by name at start-up so that the
// headless script's `host NAME [ARG]` reaches them too.
#pragma once

#include <string>

// Parses a whole number (leading sign allowed) and sets ScalePixels = n + 1 and
// IsScaleWithAnimation; text that is not a whole number, or a view smaller than half the
// window (-1 or 0 would blank it), keeps the old value and is logged.
void onHostScaleMyView(const std::string& text);
void onHostAdColonyAdAvailable();
void onHostAdColonyVideoShown();
void onHostSaveShareCallback();
void registerHostCallbacks();
