/*
 * Turns a JSON file into one cached set of ad settings. Reading starts from the struct's defaults
 * and replaces a field when its value passes the check, so a bad field costs just itself, while a
 * file that can't be parsed or isn't an object leaves all the defaults. The first Get reads the
 * file, and later calls return the cached copy until Reload.
 */
#include "ads/AdSettings.h"

#include <cctype>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"

namespace ads {
namespace {

constexpr const char* kFile = "data/ads.json";
constexpr const char* kPublisherPrefix = "ca-app-pub-";

// A string too short for the range gives false before a character is read, so the loop can't run
// past the end.
bool Digits(const std::string& s, size_t from, size_t count) {
    if (s.size() < from + count) return false;
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

void Complain(const std::string& why) { eng::LogError(std::string(kFile) + ": " + why); }

// A number of seconds from `lo` to `hi`; anything else keeps `value` as it was.
void ReadSeconds(const nlohmann::json& j, const char* key, double lo, double hi, double& value) {
    if (!j.contains(key)) return;
    // The type is tested first because get<double> throws on a value that isn't a number. Both
    // limits are themselves allowed.
    if (!j[key].is_number() || j[key].get<double>() < lo || j[key].get<double>() > hi) {
        Complain(std::string("\"") + key + "\" must be a number of seconds from " + std::to_string(int(lo)) + " to " +
                 std::to_string(int(hi)));
        return;
    }
    value = j[key].get<double>();
}

AdSettings Read() {
    AdSettings s;
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(eng::Assets::ReadText(kFile));
    } catch (const std::exception& e) {
        Complain(e.what());
        return s;
    }
    if (!j.is_object()) {
        Complain("the settings must be a JSON object");
        return s;
    }
    // Unlike the fields below, a missing id is reported as well, because its default is empty.
    if (j.contains("rewardedAdUnitId") && j["rewardedAdUnitId"].is_string() &&
        AdSettings::IsAdUnitId(j["rewardedAdUnitId"].get<std::string>())) {
        s.rewardedAdUnitId = j["rewardedAdUnitId"].get<std::string>();
    } else {
        Complain("\"rewardedAdUnitId\" must be an ad unit id like ca-app-pub-<16 digits>/<10 digits>");
    }
    ReadSeconds(j, "loadSeconds", 0, 60, s.loadSeconds);
    ReadSeconds(j, "slowLoadSeconds", 0, 600, s.slowLoadSeconds);
    ReadSeconds(j, "videoSeconds", 1, 120, s.videoSeconds);
    ReadSeconds(j, "closeAfterRewardSeconds", 0, 120, s.closeAfterRewardSeconds);
    if (j.contains("failLoads")) {
        if (j["failLoads"].is_boolean()) s.failLoads = j["failLoads"].get<bool>();
        else Complain("\"failLoads\" must be true or false");
    }
    return s;
}

std::optional<AdSettings>& Cached() {
    static std::optional<AdSettings> settings;
    return settings;
}

}  // namespace

const AdSettings& AdSettings::Get() {
    if (!Cached()) Cached() = Read();
    return *Cached();
}

// Once the settings have been read, this assigns into the same object, so references handed out by
// Get stay valid and show the new values.
void AdSettings::Reload() { Cached() = Read(); }

bool AdSettings::IsAdUnitId(const std::string& id) {
    const size_t prefix = std::string(kPublisherPrefix).size();
    // The length test comes first and keeps the later indexes in range. With the 11 character
    // prefix the id has 38 characters: digits at 11 to 26, the slash at 27 and digits at 28 to 37.
    return id.size() == prefix + 16 + 1 + 10 && id.compare(0, prefix, kPublisherPrefix) == 0 && Digits(id, prefix, 16) &&
           id[prefix + 16] == '/' && Digits(id, prefix + 17, 10);
}

}  // namespace ads
