// Reads the sorting layer order once; the JSON library stays in this file.
#include "engine/render/SortingLayers.h"

#include <nlohmann/json.hpp>

#include <set>

#include "engine/data/Assets.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

const char* kFile = "data/sorting_layers.json";

// A list that is still empty means the file has not been read yet.
std::vector<std::string>& Storage() {
    static std::vector<std::string> names;
    return names;
}

// All or nothing: one bad entry discards the whole file for the built-in names, so the result is
// never empty and always holds "Default".
std::vector<std::string> Load() {
    std::vector<std::string> fallback{"Background", "Default", "UI", "Mainmen-spin"};
    std::string text;
    try {
        text = Assets::ReadText(kFile);
    } catch (const DataError& e) {
        LogError(std::string(e.what()) + "; using the built-in layers");
        return fallback;
    }
    // The false turns parse exceptions off, so malformed text comes back as a discarded value,
    // which is tested before anything else touches it.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("layers") || !doc["layers"].is_array()) {
        LogError(std::string(kFile) + ": expected {\"layers\": [names...]}; using the built-in layers");
        return fallback;
    }
    std::vector<std::string> names;
    for (auto& n : doc["layers"]) {
        if (!n.is_string()) {
            LogError(std::string(kFile) + ": layer names must be strings; using the built-in layers");
            return fallback;
        }
        names.push_back(n.get<std::string>());
    }
    bool hasDefault = false;
    for (auto& n : names) hasDefault = hasDefault || n == "Default";
    // An empty array is rejected here too; IndexOf() needs this entry as its fallback.
    if (!hasDefault) {
        LogError(std::string(kFile) + ": no \"Default\" layer; using the built-in layers");
        return fallback;
    }
    return names;
}

}  // namespace

const std::vector<std::string>& SortingLayers::Names() {
    if (Storage().empty()) Storage() = Load();
    return Storage();
}

// Indices handed out earlier are not refreshed: a SpriteRenderer keeps its own until its layer
// name changes.
void SortingLayers::Reload() { Storage() = Load(); }

bool SortingLayers::Exists(const std::string& name) {
    for (auto& n : Names())
        if (n == name) return true;
    return false;
}

int SortingLayers::IndexOf(const std::string& name) {
    const auto& names = Names();
    // Picks up the place of "Default" while the search runs on: with the built-in names, an
    // unknown name gives 1, not 0.
    int fallback = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return int(i);
        if (names[i] == "Default") fallback = int(i);
    }
    static std::set<std::string> warned;
    if (warned.insert(name).second) LogError("unknown sorting layer '" + name + "'; drawing it on \"Default\"");
    return fallback;
}

}  // namespace eng
