// Localised texts from "MultiLanguage.plist": a dict from English key to an
// array of 55 strings, one per language index. Each lookup re-derives
// LanguageID from the stored choice or the device language and reads the table
// anew. A missing key or a short array gives the key itself.
#pragma once

#include <string>

std::string QevMultiLanguageString(std::string key);
