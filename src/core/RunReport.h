// What a headless run reports at its end (--report): the moments the level flow
// reaches that are not fields of a live object.
#pragma once
#include <string>
#include <vector>

struct RunReport {
    bool completed = false;    // the completion panel opened
    bool failedPanel = false;  // the failure panel opened
    // The completion panel has put the level's coins in the store (it raises this once
    // its tally is credited, however it paces the flying icons).
    bool coinsCredited = false;
    std::vector<std::string> errors;

    static RunReport& Get() {
        static RunReport r;
        return r;
    }
};
