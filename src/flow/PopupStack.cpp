#include "flow/PopupStack.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

std::vector<PopupStack::Entry>& PopupStack::Live(double now) {
    static std::vector<Entry> entries;
    // Gone, expired, or from an earlier scene (whose clock was ahead of this one).
    std::erase_if(entries, [now](const Entry& e) { return !e.popup || now - e.born >= kLifetime || now < e.born; });
    return entries;
}

eng::Vec3 PopupStack::Place(eng::Vec3 at, double now) {
    auto& live = Live(now);
    // Raise the new popup above every showing one it would rest on, as often as needed.
    for (size_t tries = 0; tries <= live.size(); ++tries) {
        bool moved = false;
        for (const Entry& e : live) {
            if (std::fabs(e.at.x - at.x) >= kOverlapX || std::fabs(e.at.y - at.y) >= kMinGap) continue;
            at.y = e.at.y + kMinGap;
            moved = true;
        }
        if (!moved) break;
    }
    return at;
}

void PopupStack::Add(eng::SceneObject* popup, eng::Vec3 at, double now) {
    if (popup) Live(now).push_back({popup, at, now});
}

void PopupStack::Clear() { Live(0).clear(); }
