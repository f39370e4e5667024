// Templates ("prefabs"): object trees loaded once from JSON and kept out of the
// world; instantiating one copies it into the scene.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include <map>
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/SceneObject.h"

namespace eng {

class Prefabs {
public:
    // The cached template of a file under assets/, or null with *error set.
    static const SceneObject* Get(const std::string& path, std::string* error = nullptr);
    // Like Get, but throws DataError.
    static const SceneObject& Require(const std::string& path);
    static void ClearCache();
};

// A scene file read but not yet in the world (held while a load waits for activation).
struct ScenePrototype {
    std::string path;
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::map<std::string, std::string> properties;
};

// Turns a path into a live-or-template object when a reference is resolved.
using RefResolver = std::function<SceneObject*(const std::string& path)>;

namespace loader {
// Parses JSON text read from path, refusing nesting too deep to walk safely. Throws DataError.
nlohmann::json ParseJsonText(const std::string& text, const std::string& path);
// A JSON scene or template file (see docs/scenes.md). Throws DataError.
std::unique_ptr<SceneObject> LoadObjectFile(const std::string& path);
ScenePrototype LoadSceneFile(const std::string& path);
// Builds one object node (and its children) of a scene or template file.
std::unique_ptr<SceneObject> BuildObject(const nlohmann::json& node, const std::string& context);
// Sets a component's fields from a JSON object of field name -> value.
// Reference values are resolved through `resolve`; errors name `context`.
void ApplyFields(Component& c, const nlohmann::json& fields, const RefResolver& resolve, const std::string& context);
// Sets one field from a JSON value.
void SetField(Component& c, const std::string& field, const nlohmann::json& value, const RefResolver& resolve,
              const std::string& context);
// Reads a field as JSON (for traces and reports); null if the field does not exist.
nlohmann::json ReadField(const Component& c, const std::string& field);
}  // namespace loader

}  // namespace eng
