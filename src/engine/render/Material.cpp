#include "engine/render/Material.h"

#include <map>

namespace eng {

Material& Material::Shared(const std::string& name) {
    // std::map keeps references stable as materials are added.
    static std::map<std::string, Material> shared;
    return shared[name];
}

}  // namespace eng
