// The voices that comment on the child's moves: seventeen praises for a right
// move and six gentle hints for a wrong release. The room frame plays them
// (RoomFrame::appreciation_Vocal, RoomFrame::wrong_Appreciation_Vocal).
#pragma once

#include <array>
#include <string>

inline constexpr int kPraiseVoiceCount = 17;
inline constexpr int kHintVoiceCount = 6;

// Praise voice r (r = random % 17) and hint voice r (r = random % 6), by file name.
const std::array<const char*, kPraiseVoiceCount>& praiseVoices();
const std::array<const char*, kHintVoiceCount>& hintVoices();
// Whether `file` (a base name) is one of the praise voices, or one of the hint voices.
bool isPraiseVoice(const std::string& file);
bool isHintVoice(const std::string& file);
