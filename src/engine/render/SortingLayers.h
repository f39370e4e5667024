// Named sorting layers, drawn in the order listed in assets/data/sorting_layers.json.
#pragma once
#include <string>
#include <vector>

namespace eng {

class SortingLayers {
public:
    // Index of a layer name; an unknown name logs once and counts as "Default".
    static int IndexOf(const std::string& name);
    static bool Exists(const std::string& name);
    static const std::vector<std::string>& Names();
    // Reads the data file again (tests point Assets at a fixture root).
    static void Reload();
};

}  // namespace eng
