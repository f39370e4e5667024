// Screens ask for a rewarded video through this hook; the ad service, when the game has
// one, answers it. Without a service no video can be shown, and the caller takes its
// "video not complete" path.
#pragma once
#include <functional>

class RewardedVideoRequest {
public:
    // The handler returns false when it cannot show a video now.
    static void SetHandler(std::function<bool(int kind)> h) { Handler() = std::move(h); }
    static void ClearHandler() { Handler() = nullptr; }
    // True when a video of reward kind `kind` (1..11) is on its way.
    static bool Show(int kind) { return Handler() ? Handler()(kind) : false; }

private:
    static std::function<bool(int)>& Handler() {
        static std::function<bool(int)> h;
        return h;
    }
};
