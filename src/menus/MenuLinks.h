// Web addresses the menus open, kept as settings in assets/data/links.json.
#pragma once
#include <string>

namespace menus {

// The game's own store page for an application id ("{bundle}" in the setting is replaced).
std::string StorePageURL(const std::string& bundleId);
// The store page of the maker's sibling puzzle game.
std::string SiblingGameURL();

}  // namespace menus
