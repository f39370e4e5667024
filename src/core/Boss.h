// A boss of a boss level as the ball and the enemies see it; the three boss classes
// implement it. The ball keeps a life longer against any boss (double health), and the
// first boss's arena has no floor to fall from and pays nothing for stomped enemies.
#pragma once

class Boss {
public:
    // A boss in the scene, or null.
    static Boss* InScene();
    // The scene holds the first boss.
    static bool FirstBossInScene();

    virtual ~Boss() = default;
    // 1 for the first boss, 2 and 3 for the others.
    virtual int BossNumber() const = 0;
};
