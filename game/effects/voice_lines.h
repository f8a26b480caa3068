// The seconds each timed voice is given, from the game's list of spoken lines
// (voices.txt, shipped with the game). The voice build reads the same list and
// speaks a line faster until it ends inside its seconds, so the time the game
// waits for a voice and the length of the voice are written in one place.
#pragma once

#include <set>
#include <string>
#include <unordered_map>

class VoiceLines {
public:
    // What a timed voice gets when the list cannot say (the list missing or its line
    // damaged, the voice not listed, or listed as played to its end): as long as the
    // longer prompts, so a voice is rarely cut and play goes on.
    static constexpr float kUnknownFitSeconds = 3.0f;

    // The list's text; `source` names it in the log. A damaged line is logged and left out.
    static VoiceLines fromText(const std::string& text, const std::string& source);
    // No list at all (`source` could not be read): every voice gets kUnknownFitSeconds.
    static VoiceLines missing(const std::string& source);

    // The seconds the game gives voice `file` as a timed sound: its fit, or
    // kUnknownFitSeconds and one log line per file when it has none.
    float fitOf(const std::string& file);
    // The number of voices listed with a fit.
    int fitCount() const;

    // The shipped list, read through the resource folders on first use.
    static VoiceLines& shipped();
    // Reads the shipped list again on next use (tests that change the resource folders).
    static void forgetShipped();

private:
    std::string source_;
    bool missing_ = false;
    std::unordered_map<std::string, float> fits_; // 0: played to its end
    std::set<std::string> reported_;              // voices without a fit, already logged
};
