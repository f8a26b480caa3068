// Cross-promotion, advertising, sharing and language calls to the host.
#pragma once

class demoClass {
public:
    static void QEVPromotion_ShowMoreButton();
    static void QEVPromotion_HideMoreButton();
    // true: the title screen shows, the host may show its popup; false: title left or covered.
    static void QEVPromotion_ShowHomeScreenPopup(bool show);
    // The title screen's back key: leaving is the host's decision.
    static void getInstance();
    // Passes the language index as decimal text.
    static void My_LanguageCodeIs(int languageIndex);
    // Hands "Image_Save.png" in the writable folder to the host's share sheet.
    static void Open_Share_Sheet();
    static void ShowFullScreenAd();
};
