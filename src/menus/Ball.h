// One skin of the ball shop, as the shop's list in the menu scene describes it: its name
// (also its key in the store), its id (its place in every skin template list), its
// template, its price and level lock, and what the shop last found about it.
#pragma once
#include <string>

#include "engine/core/Reflection.h"

struct Ball {
    std::string ballismi;
    int ballid = 0;
    eng::AssetPath objectBall;
    bool isPurchased = false;
    bool isLevelRequired = false;
    bool ballActive = false;
    int ballprice = 0;
    int requiredLevel = 0;

    static void Reflect(eng::FieldTable<Ball>& t) {
        t.FIELD(ballismi)
            .FIELD(ballid)
            .FIELD(objectBall)
            .FIELD(isPurchased)
            .FIELD(isLevelRequired)
            .FIELD(ballActive)
            .FIELD(ballprice)
            .FIELD(requiredLevel);
    }
};
