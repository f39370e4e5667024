// The reward wheel's data asset, "FortuneWheelSetup" (assets/data/FortuneWheelSetup.json):
// its eight prizes and how many full turns a spin makes. Read once, on first use; a missing
// or broken file is logged by name and gives an empty wheel of eight entries instead.
//
// The prize is paid from fixed slots (slot 0 Coin1, 1 Health10, 2 Coin2, 4 Health2,
// 5 Health5, 6 Coin3); slots 3 and 7 count only for their type and their slice's look.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "menus/RewardItem.h"

struct SpinWheelSetup {
    static constexpr int kEntries = 8;
    static constexpr const char* kAssetName = "FortuneWheelSetup";

    std::vector<RewardItem> rewarItem = std::vector<RewardItem>(kEntries);
    int speed = 0;  // full turns of the wheel per 5 seconds of spin
    // Kept in the data file for the designers; the spin does not read them.
    float spinDurationMin = 0;
    float spinDurationMax = 0;
    int paidTurn = 0;

    // The setup loaded by name on first use.
    static SpinWheelSetup& Instance();
    // Loads assets/data/<name>.json; on any problem logs it and returns an empty setup.
    static SpinWheelSetup Load(const std::string& assetName);
    // Reads the setup from JSON text; throws eng::DataError naming `file` and the field.
    static SpinWheelSetup Parse(const std::string& text, const std::string& file);
    // Forgets the loaded setup, so the next use reads the file again (tests).
    static void Reset();

    // The slot whose amount pays a prize of this type (-1 for Try1).
    static int PaySlot(RewardType type);
    // The amount a prize of this type pays, read from its fixed slot (0 when there is none).
    int AmountFor(RewardType type) const;

private:
    static std::unique_ptr<SpinWheelSetup>& instance();
};
