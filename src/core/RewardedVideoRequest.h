// Screens ask for a rewarded video through this hook; the ad service, when the game has
// one, answers it. Without a service no video can be shown, and the caller takes its
// "video not complete" path.
#pragma once
#include <functional>

#include "core/RewardKind.h"

class RewardedVideoRequest {
public:
    // The handler returns false when it cannot show a video now.
    static void SetHandler(std::function<bool(RewardKind kind)> h) { Handler() = std::move(h); }
    static void ClearHandler() {
        Handler() = nullptr;
        BallHandler() = nullptr;
    }
    // True when a video of this reward kind is on its way.
    static bool Show(RewardKind kind) { return Handler() ? Handler()(kind) : false; }
    // A free try of a ball skin (kind 2) carries the skin's id.
    static void SetBallHandler(std::function<bool(RewardKind kind, int ball)> h) { BallHandler() = std::move(h); }
    static bool ShowForBall(RewardKind kind, int ball) { return BallHandler() ? BallHandler()(kind, ball) : false; }

private:
    static std::function<bool(RewardKind, int)>& BallHandler() {
        static std::function<bool(RewardKind, int)> h;
        return h;
    }
    static std::function<bool(RewardKind)>& Handler() {
        static std::function<bool(RewardKind)> h;
        return h;
    }
};
