// A cage the ball breaks by landing on it. The break runs as a routine of the ball, which
// starts it: the cage hands the routine over and guards itself against being gone.
#pragma once
#include "engine/core/Routine.h"

class Cage {
public:
    virtual ~Cage() = default;
    // The break, once: a second landing on a cage already breaking does nothing.
    virtual eng::Routine CageBroken() = 0;
};
