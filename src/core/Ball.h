// What enemies, projectiles and bosses need of the ball: hurt it, knock it back, know
// where it is and whether it is dead. The player's classes implement it, so the enemies
// never include them (the player in turn reaches enemies through their contract).
#pragma once
#include "engine/core/Math.h"

namespace core {

class Ball {
public:
    // The ball of the running level, or null while there is none.
    static Ball* Current() { return current_; }

    // One hit: the ball loses a health point unless it is dead, out of health or still
    // protected from the previous hit.
    virtual void HealthDamage() = 0;
    // Knock-back: replaces the ball's velocity with (PowerX, PowerY).
    virtual void AddForce(float PowerX, float PowerY) = 0;
    virtual eng::Vec3 Position() const = 0;
    // A dead ball is never chased.
    virtual bool IsDead() const = 0;
    // The ball has just hit a stunned boss: it cheers for a moment.
    virtual void CheerAfterBossHit() = 0;

protected:
    Ball() = default;
    ~Ball() = default;
    void BecomeCurrent() { current_ = this; }
    void StopBeingCurrent() {
        if (current_ == this) current_ = nullptr;
    }

private:
    static inline Ball* current_ = nullptr;
};

}  // namespace core
