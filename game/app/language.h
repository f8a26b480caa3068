// The 55 language indices: the device's two-letter code's position in the list;
// a code not in the list gives 13 (English).
#pragma once

#include <string>

inline constexpr int kLanguageCount = 55;
inline constexpr int kEnglish = 13;

// Index of a two-letter code ("en" 13, "fr" 19, "zh" 54; unknown 13).
int languageIndexForCode(const std::string& code);
// The code of an index ("" outside 0..54).
std::string languageCodeForIndex(int index);
// The device language's index (from the engine's device language code).
int deviceLanguageIndex();
// The current language: the stored choice when "IsLocalAppLanguage" is set and
// "MyMultiLanguageID" is a valid index, else the device language.
int currentLanguageIndex();
