// The level's controllers as the ball, the exit door and the panels see them. The ball
// and the store sit below the level flow, so they reach the level through these
// interfaces rather than through its classes.
#pragma once
#include <vector>

#include "engine/core/Reflection.h"

enum class PanelSlide { In, Out };

// The manager that speaks for a level's end: the level manager of every level, and in a
// boss level the boss level manager beside it, which then takes its place here.
class LevelHost {
public:
    // The boss level manager of a boss level, else the level manager; null in a scene
    // without either (the main menu, a bare test scene).
    static LevelHost* Current();
    // The scene is a boss level: it holds a boss level's manager.
    static bool BossLevelInScene();

    virtual ~LevelHost() = default;
    // True for a boss level's manager.
    virtual bool HostsBossLevel() const = 0;
    // Whether the exit door takes the ball in now. A normal level waits for every star
    // and freed captive; a boss level's manager opens the door only when it may be used.
    virtual bool ExitTakesBall() const = 0;
    // Ball skin templates indexed like "selectedball"; the panels' display balls come from them.
    virtual const std::vector<eng::AssetPath>& BallTemplates() const = 0;
    // The sound of a panel sliding in or out, on the host's own audio source.
    virtual void PlayPanelSlide(PanelSlide slide) = 0;
};

// What the ball's health needs of the level: the level manager runs the revive and failure
// panels in every level, boss levels included.
class ReviveHost {
public:
    // The level manager of the scene, or null.
    static ReviveHost* InScene();

    // A level that stops the camera's climb after a death once it has reached a height.
    struct CameraStop {
        bool active = false;
        float localY = 0;  // the camera's local y at which the level's climb ends
    };

    virtual ~ReviveHost() = default;
    // The ball died with no lives left: the revive panel opens, then the failure panel.
    virtual void OfferRevive() = 0;
    virtual CameraStop CameraStopAfterDeath() const = 0;
};
