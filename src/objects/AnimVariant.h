// Picks a timing variant of a looping animation by switching on one animator boolean:
// the first set flag of a list, unless the default is kept.
#pragma once
#include <initializer_list>
#include <utility>

#include "engine/anim/Animator.h"

namespace objects {

inline void PickAnimVariant(eng::Animator* a, bool keepDefault,
                            std::initializer_list<std::pair<bool, const char*>> flags) {
    if (!a || keepDefault) return;
    for (auto& [set, name] : flags)
        if (set) {
            a->SetBool(name, true);
            return;
        }
}

}  // namespace objects
