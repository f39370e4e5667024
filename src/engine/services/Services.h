// Small platform services the game calls: vibration, opening a web page, the local clock.
#pragma once
#include <string>

namespace eng {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;                    // 0 = Sunday
    long long epochSeconds = 0;           // seconds since 1970-01-01 UTC
};

class Services {
public:
    // Rumbles the gamepad in use; without one, does nothing (logged once).
    static void Vibrate();
    // Opens an http:// or https:// address in the browser (headless runs only record it).
    // Anything else is refused and logged: only our own data passes URLs here.
    static bool OpenURL(const std::string& url);
    static bool IsWebURL(const std::string& url);
    static LocalDateTime LocalNow();

    // What happened, for tests and reports.
    static int vibrationCount();
    static const std::string& lastOpenedURL();
    static void ResetRecords();
};

}  // namespace eng
