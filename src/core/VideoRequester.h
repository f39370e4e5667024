// A screen that asks for rewarded videos: the level, the boss level, the shop, the main
// menu and the reward wheel. The ad service raises the screen's flag when a video is
// earned for it (`isOdul`, the wheel's `isActiveSpinRewarded`) and, for the level and the
// shop, the "not complete" flag when a video is closed early (`isOdulPasif`). The screen's
// own reward check, run from its frame callback, reads the store, grants and clears.
// Screens register themselves while they exist, so the ad service needs no game headers.
#pragma once

enum class VideoRequesterRole : int { Level, BossLevel, Shop, MainMenu, Wheel };
inline constexpr int kVideoRequesterRoleCount = 5;

class VideoRequester {
public:
    virtual ~VideoRequester() = default;
    // The screen's "a video was earned for me" flag.
    virtual bool VideoRewardFlag() const = 0;
    virtual void SetVideoRewardFlag(bool earned) = 0;
    // A video was closed before it was earned; screens without a notice ignore it.
    virtual void VideoClosedUnearned() {}

    // The screen of a role that exists now, or null.
    static VideoRequester* Find(VideoRequesterRole role) { return Slot(role); }
    static void Register(VideoRequesterRole role, VideoRequester* r) { Slot(role) = r; }
    // Only the registered screen removes itself (a newer one may have taken its place).
    static void Unregister(VideoRequesterRole role, VideoRequester* r) {
        if (Slot(role) == r) Slot(role) = nullptr;
    }

private:
    static VideoRequester*& Slot(VideoRequesterRole role) {
        static VideoRequester* slots[kVideoRequesterRoleCount] = {};
        return slots[static_cast<int>(role)];
    }
};
