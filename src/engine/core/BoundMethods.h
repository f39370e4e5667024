// The methods of a class that data may call by name: buttons and animation events name
// them in templates and clips. One table per class, read top to bottom:
//
//   bool LevelManager::InvokeMethod(const std::string& name) {
//       static constexpr eng::BoundMethod<LevelManager> kBound[] = {
//           {"RevivePanelAc", &LevelManager::RevivePanelAc},
//           {"SiradakiLeveliAc", &LevelManager::SiradakiLeveliAc},
//       };
//       return eng::CallBound(*this, kBound, name);
//   }
//
// Code calls code through typed links; only names written in data go through a table.
#pragma once
#include <cstddef>
#include <string_view>

namespace eng {

template <class C>
struct BoundMethod {
    const char* name;
    void (C::*method)();
};

// Calls the method bound to `name` on `self`; false when the table has no such name.
template <class C, std::size_t N>
bool CallBound(C& self, const BoundMethod<C> (&table)[N], std::string_view name) {
    for (const BoundMethod<C>& b : table)
        if (name == b.name) {
            (self.*b.method)();
            return true;
        }
    return false;
}

}  // namespace eng
