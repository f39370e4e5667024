/*
 * Loads surface materials from JSON once per path and hands out references into a shared map. Get
 * looks there first, otherwise has Read parse and check the file. Read reports bad content as
 * DataError, which Get turns into a log line and default values.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/data/Assets.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
std::map<std::string, PhysicsMaterial>& Cache() {
    static std::map<std::string, PhysicsMaterial> c;
    return c;
}

PhysicsMaterial Read(const std::string& path) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(Assets::ReadText(path));
    } catch (const nlohmann::json::exception& e) {
        throw DataError(path + ": not a valid material file (" + e.what() + ")");
    }
    if (!j.is_object()) throw DataError(path + ": a material file holds an object");
    // Fields the file leaves out keep their defaults: {"bounciness": 0.5} gives friction 0.4.
    PhysicsMaterial m;
    for (auto& [key, value] : j.items()) {
        if (key != "friction" && key != "bounciness") throw DataError(path + ": unknown material field '" + key + "'");
        if (!value.is_number()) throw DataError(path + ": '" + key + "' must be a number");
        float v = value.get<float>();
        if (v < 0) throw DataError(path + ": '" + key + "' must not be negative");
        (key == "friction" ? m.friction : m.bounciness) = v;
    }
    return m;
}
}  // namespace

const PhysicsMaterial& PhysicsMaterial::Default() {
    static const PhysicsMaterial m;
    return m;
}

const PhysicsMaterial& PhysicsMaterial::Get(const AssetPath& path) {
    if (path.empty()) return Default();
    auto& cache = Cache();
    auto it = cache.find(path.path);
    if (it != cache.end()) return it->second;
    PhysicsMaterial m;
    try {
        m = Read(path.path);
    } catch (const DataError& e) {
        LogError(std::string(e.what()) + " (using the default material)");
    }
    // A failed read is cached too, so its error isn't logged again until ClearCache. Map inserts
    // leave earlier references valid.
    return cache.emplace(path.path, m).first->second;
}

// References from Get dangle after this, except the one to Default.
void PhysicsMaterial::ClearCache() { Cache().clear(); }

}  // namespace eng
