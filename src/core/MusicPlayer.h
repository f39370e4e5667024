// The music player that lives for the whole run, as the levels see it: a level that is not
// a boss fight stops the boss music, a boss level starts it.
#pragma once

class MusicPlayer {
public:
    // The music player of the run, or null (a level started on its own has none).
    static MusicPlayer* InScene();

    virtual ~MusicPlayer() = default;
    // Stops the boss music and goes back to the menu music, if the boss music is playing.
    virtual void BossMuzikAciksaKapat() = 0;
    // Plays the boss music instead of the menu music (true), or the other way round.
    virtual void BossLevelMuzikAyari(bool play) = 0;
};
