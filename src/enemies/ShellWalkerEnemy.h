// A walker that hides in a shell (the turtle and the snail): it runs while it sees the
// ball, a first stomp sends it into its shell, where it hops, then slides, then comes out
// at the end of its come-out clip; a stomp in the shell kills it. Each class gives its own
// rays, hop count, slide time and the name of its moving animator flag.
#pragma once
#include "enemies/WalkerEnemy.h"

namespace enemies {

// Where a class's wall and ground rays start (offsets from its probe points) and how far
// the wall ray reaches.
struct ProbeRays {
    eng::Vec2 wallOffset;
    float wallLength;
    eng::Vec2 footOffset;
};

// What differs between the shell walkers.
struct ShellWalkerTraits {
    float speedJitter;     // the most added to the speeds at start
    bool randomDepth;      // starts at a random z from 1 to 10
    ProbeRays rays;
    float slideAfter;      // seconds into the shell phase before the shell slides
    int hops;              // hops at the start of the shell phase, 0.85 s apart
    const char* moveFlag;  // the animator flag that is off in the shell ("isWalk", "isRun")
};

class ShellWalkerEnemy : public WalkerEnemy {
public:
    bool isRun = false;
    bool isWait = false;
    bool isGoInShell = false;
    bool isComeOutShell = false;
    float inShellSecond = 5;  // seconds in the shell
    float inShellTimer = 5;
    float runTimer = 5;  // seconds of running left after the ball was last seen

    void Start() override;
    bool InvokeMethod(const std::string& name) override;

    // The patrol probe: wall, sight, ground and (hard variant) back rays.
    void CheckWalls(float direction) override;
    // The shell's hops.
    eng::Routine siraliJump();
    // Animation event at the end of the come-out-of-shell clip.
    void comeOutShell();

    template <class W>
    static void ReflectShellWalker(eng::FieldTable<W>& t);

protected:
    explicit ShellWalkerEnemy(const ShellWalkerTraits& traits)
        : WalkerEnemy(traits.speedJitter, traits.randomDepth), traits_(traits) {}

    void SetAnim(bool comeOut, bool move, bool goIn);
    // The shell phase of the movement update; false when the walker is out of its shell.
    bool UpdateShellPhase();
    // A stomp or crush: out of the shell it only goes in (true), in it the walker dies.
    bool GoIntoShell();
    void KillInShell(int i);

private:
    ShellWalkerTraits traits_;
};

template <class W>
void ShellWalkerEnemy::ReflectShellWalker(eng::FieldTable<W>& t) {
    t.FIELD(isRun)
        .FIELD(isWait)
        .FIELD(isGoInShell)
        .FIELD(isComeOutShell)
        .FIELD(inShellSecond)
        .FIELD(inShellTimer)
        .FIELD(runTimer);
}

}  // namespace enemies
