/*
 * Looks up the menus' addresses by key, reading and parsing the settings file again on every call;
 * a failure comes back as an empty string, so callers must be ready for one.
 */
#include "menus/MenuLinks.h"

#include <nlohmann/json.hpp>

#include "engine/data/Assets.h"
#include "engine/core/Log.h"

namespace menus {
namespace {

constexpr const char* kFile = "data/links.json";

// Reads one address from the settings; a missing or broken file logs and gives "".
std::string Setting(const char* key) {
    try {
        auto j = nlohmann::json::parse(eng::Assets::ReadText(kFile));
        // contains is also false when the root is not an object, and testing it first keeps j[key]
        // from inserting a null.
        if (j.contains(key) && j[key].is_string()) return j[key].get<std::string>();
        eng::LogError(std::string(kFile) + ": no text setting \"" + key + "\"");
    } catch (const std::exception& e) {
        eng::LogError(std::string(kFile) + ": " + e.what());
    }
    return "";
}

}  // namespace

std::string StorePageURL(const std::string& bundleId) {
    std::string url = Setting("storePage");
    // Only the first placeholder is filled; 8 is its length.
    if (auto at = url.find("{bundle}"); at != std::string::npos) url.replace(at, 8, bundleId);
    return url;
}

std::string SiblingGameURL() { return Setting("siblingGame"); }

}  // namespace menus
