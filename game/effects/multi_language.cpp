// Localised texts from the string table, read anew at every lookup (the title
// screen asks three times when it is built; nothing else asks).

#include "game/effects/multi_language.h"

#include "engine/base/log.h"
#include "engine/platform/plist.h"
#include "game/app/globals.h"
#include "game/app/language.h"

std::string QevMultiLanguageString(std::string key) {
    LanguageID = currentLanguageIndex();
    wf::PlistValue table = wf::Plist::readFile("MultiLanguage.plist");
    const wf::PlistValue::Array& texts = table[key].asArray();
    if (LanguageID < 0 || static_cast<size_t>(LanguageID) >= texts.size()) {
        wf::log("MultiLanguage.plist has no text %d for \"%s\"", LanguageID, key.c_str());
        return key;
    }
    return texts[static_cast<size_t>(LanguageID)].asString(key);
}
