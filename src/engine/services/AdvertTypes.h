#pragma once
// The small values the local advertising service passes around: requests,
// rewards, impression records, banner sizes and positions, and the
// application's foreground state.

#include <string>

namespace engine {

// What a load asks for. The local network needs only the ad unit.
struct AdRequest {
    std::string adUnitId;
};

// What a rewarded advert pays when it is watched to its end.
struct AdReward {
    double amount = 1;
    std::string type = "coins";
};

// Reported with every impression.
struct ImpressionData {
    std::string adUnitId;
    std::string format;  // "interstitial", "rewarded", "app_open", "banner"
};

// A banner's size in density-independent pixels (1 dp = 1 px at 160 dpi).
struct AdSize {
    enum class Type { Sticky, Inline };
    Type type = Type::Inline;
    int width = 320;   // dp
    int height = 50;   // dp

    // An anchored banner as wide as asked: 15 % of its width high, between 50 and 90 dp.
    static AdSize sticky(int widthDp);
    // A banner inside content, as wide as asked and at most maxHeightDp high
    // (never lower than 32 dp, the least height the network serves).
    static AdSize inlineAdaptive(int widthDp, int maxHeightDp);
};

// Where a banner sits on the screen, centred across its width.
enum class AdPosition { Top, Bottom };

// Whether the application is on screen.
enum class AppState { Foreground, Background };

// The kinds of full-screen advert.
enum class AdFormat { Interstitial, Rewarded, AppOpen };

const char* adFormatName(AdFormat format);

}  // namespace engine
