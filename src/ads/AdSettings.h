// The rewarded-video settings in assets/data/ads.json: the ad unit the game asks for and
// how the local network behaves on a desktop (how long a load takes, whether loads fail,
// how long a sponsor video runs before it pays).
#pragma once
#include <string>

namespace ads {

struct AdSettings {
    // In the network's format: its publisher prefix, 16 digits, a slash and 10 digits.
    std::string rewardedAdUnitId;
    double loadSeconds = 1.5;         // a load's time on the local network
    double slowLoadSeconds = 15;      // the same under --videos slow: longer than a request waits
    bool failLoads = false;           // every load fails (as --videos fail)
    double videoSeconds = 8;          // the sponsor screen's countdown to the reward
    double closeAfterRewardSeconds = 4;  // the paid screen closes itself after this

    // Read once from data/ads.json; a missing or broken file or field logs an error naming
    // it and keeps the default (an empty ad unit, which the local network refuses to load).
    static const AdSettings& Get();
    // Reads the settings again (tests change the file or the assets folder).
    static void Reload();
    // The network's ad unit format.
    static bool IsAdUnitId(const std::string& id);
};

}  // namespace ads
