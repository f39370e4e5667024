// Reads the camera's shake presets (assets/data/camera_shakes.json, see docs/camera.md).
#include <nlohmann/json.hpp>

#include "engine/data/Assets.h"
#include "engine/camera/CameraRig.h"

namespace eng {

// Builds the list in file order, so an entry's place in "presets" is the index Shake takes. One
// bad entry throws and no partial list comes back.
std::vector<ShakePreset> LoadShakePresets(const std::string& path) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(Assets::ReadText(path));
    } catch (const nlohmann::json::exception& e) {
        throw DataError(path + ": " + e.what());
    }
    // contains is false for anything but an object, so a file whose top level is an array ends
    // here too.
    if (!doc.contains("presets") || !doc["presets"].is_array()) throw DataError(path + ": needs a \"presets\" list");
    std::vector<ShakePreset> out;
    int i = 0;
    for (auto& p : doc["presets"]) {
        std::string where = path + ": preset " + std::to_string(i++);
        try {
            ShakePreset s;
            // A missing key keeps the struct's default; a key of the wrong type, or an entry that
            // is no object, throws into the catch below, which adds the entry's index.
            s.Name = p.value("Name", s.Name);
            if (p.contains("Strength")) {
                auto& v = p["Strength"];
                // A single number serves both axes, so 0.5 gives {0.5, 0.5}; at() makes an array
                // of fewer than two throw, and extra elements are ignored.
                s.Strength = v.is_array() ? Vec2{v.at(0).get<float>(), v.at(1).get<float>()}
                                          : Vec2{v.get<float>(), v.get<float>()};
            }
            s.Duration = p.value("Duration", s.Duration);
            s.Vibrato = p.value("Vibrato", s.Vibrato);
            s.Randomness = p.value("Randomness", s.Randomness);
            s.IgnoreTimeScale = p.value("IgnoreTimeScale", s.IgnoreTimeScale);
            if (s.Duration < 0) throw DataError(where + ": Duration must not be negative");
            out.push_back(s);
        } catch (const nlohmann::json::exception& e) {
            throw DataError(where + ": " + e.what());
        }
    }
    return out;
}

}  // namespace eng
