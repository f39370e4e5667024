// What a headless run reports at its end (--report): the moments the level flow
// reaches that are not fields of a live object.
#pragma once
#include <string>
#include <vector>

struct RunReport {
    // One step of a rewarded video: asked for, loaded, shown, earned, closed, failed...
    struct VideoEvent {
        double realtime = 0;  // seconds since start
        std::string event;
        int kind = 0;         // the reward kind of the request it belongs to (30: none yet)
        std::string detail;   // the network's error text, or what else the step says
    };

    bool completed = false;    // the completion panel opened
    bool failedPanel = false;  // the failure panel opened
    // The completion panel has put the level's coins in the store (it raises this once
    // its tally is credited, however it paces the flying icons).
    bool coinsCredited = false;
    // How the run went for the ball: the hits it took and the lives it lost (by the last hit,
    // a fall or drowning), so a scripted careless run can be scored.
    int hits = 0;
    int livesLost = 0;
    std::vector<std::string> errors;
    std::vector<VideoEvent> videos;

    static RunReport& Get() {
        static RunReport r;
        return r;
    }
};
