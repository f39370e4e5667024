/*
 * Wraps gamepad rumble, opening web pages and the local clock, and keeps a process-wide record of
 * vibrations and the last accepted address. OpenURL passes each address through IsWebURL before it
 * records or opens anything. ResetRecords puts the record back to its starting state, including
 * the flag that limits the missing-rumble message to one.
 */
#include "engine/services/Services.h"

#include <SDL.h>

#include <cctype>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

struct Records {
    int vibrations = 0;
    std::string lastURL;
    bool noRumbleLogged = false;
};

Records& R() {
    static Records r;
    return r;
}

}  // namespace

void Services::Vibrate() {
    // Counted before the rumble is tried, so requests without a gamepad count too.
    ++R().vibrations;
    if (InputSystem::Get().Rumble(0.6f, 200)) return;
    if (!R().noRumbleLogged) Log("vibration: no gamepad that can rumble; vibration does nothing");
    R().noRumbleLogged = true;
}

bool Services::IsWebURL(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += char(std::tolower((unsigned char)c));
    size_t hostStart;
    if (lower.rfind("https://", 0) == 0) hostStart = 8;
    else if (lower.rfind("http://", 0) == 0) hostStart = 7;
    else return false;
    if (url.size() <= hostStart || url[hostStart] == '/') return false;  // no host
    // No spaces, quotes or control characters: nothing a shell or browser could misread.
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\' || c == '<' || c == '>') return false;
    return true;
}

bool Services::OpenURL(const std::string& url) {
    if (!IsWebURL(url)) {
        LogError("refused to open '" + url + "': only http and https addresses are opened");
        return false;
    }
    // Stays set even if SDL then fails to open the address; a refused address leaves the earlier
    // one in place.
    R().lastURL = url;
    if (Engine::Get().headless) {
        Log("open url (headless, not opened): " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogError("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

LocalDateTime Services::LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    LocalDateTime d;
    // The C library counts years from 1900 and months from 0, so tm_year 100 and tm_mon 0 become
    // 2000 and 1.
    d.year = local.tm_year + 1900;
    d.month = local.tm_mon + 1;
    d.day = local.tm_mday;
    d.hour = local.tm_hour;
    d.minute = local.tm_min;
    d.second = local.tm_sec;
    d.dayOfWeek = local.tm_wday;
    d.epochSeconds = (long long)now;
    return d;
}

int Services::vibrationCount() { return R().vibrations; }
const std::string& Services::lastOpenedURL() { return R().lastURL; }

void Services::ResetRecords() {
    R().vibrations = 0;
    R().lastURL.clear();
    R().noRumbleLogged = false;
}

}  // namespace eng
