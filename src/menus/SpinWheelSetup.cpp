/*
 * Turns the wheel's JSON file into a SpinWheelSetup and keeps one copy for the game. Instance
 * loads that copy when there is none; Load reads the file and hands its text to Parse, which
 * throws on the first problem it meets; Load catches that, logs it and returns the default setup.
 * Payment goes through PaySlot and AmountFor, which Parse also uses to check the shown amounts
 * against the paid ones.
 */
#include "menus/SpinWheelSetup.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Prefabs.h"

using nlohmann::json;

namespace {

std::string FileOf(const std::string& assetName) { return "data/" + assetName + ".json"; }

[[noreturn]] void Fail(const std::string& file, const std::string& what) {
    throw eng::DataError(file + ": " + what);
}

// A missing key reads as 0. A present one must be a JSON integer: 5 is accepted, 5.0 and "5" are
// not.
int WholeNumber(const json& j, const char* key, const std::string& file, const std::string& where) {
    if (!j.contains(key)) return 0;
    const json& v = j[key];
    if (!v.is_number_integer()) Fail(file, where + "\"" + key + "\" must be a whole number");
    return v.get<int>();
}

float Number(const json& j, const char* key, const std::string& file) {
    if (!j.contains(key)) return 0;
    if (!j[key].is_number()) Fail(file, std::string("\"") + key + "\" must be a number");
    return j[key].get<float>();
}

RewardType TypeNamed(const json& v, const std::string& file, const std::string& where) {
    // A name's position in this list is taken as the enum's value, so the names must stand in
    // value order from 0. A value that is not a string ends in the same error as an unknown name.
    const auto& names = eng::EnumTraits<RewardType>::names().names;
    if (v.is_string())
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == v.get<std::string>()) return RewardType(int(i));
    std::string all;
    for (const auto& n : names) all += (all.empty() ? "" : ", ") + n;
    Fail(file, where + "\"rewardType\" must be one of " + all);
}

RewardItem ParseItem(const json& j, const std::string& file, int index) {
    std::string where = "rewarItem[" + std::to_string(index) + "]: ";
    if (!j.is_object()) Fail(file, where + "must be an object");
    RewardItem item;
    if (j.contains("rewardSprite")) {
        if (!j["rewardSprite"].is_string()) Fail(file, where + "\"rewardSprite\" must be a path under assets/");
        item.rewardSprite.path = j["rewardSprite"].get<std::string>();
        // CheckDataPath returns the reason a path is refused, or an empty string when it is
        // accepted.
        if (std::string why = eng::Assets::CheckDataPath(item.rewardSprite.path); !why.empty())
            Fail(file, where + "\"rewardSprite\": " + why);
    }
    item.rewardQuantity = WholeNumber(j, "rewardQuantity", file, where);
    if (item.rewardQuantity < 0) Fail(file, where + "\"rewardQuantity\" must not be negative");
    if (j.contains("rewardType")) item.rewardType = TypeNamed(j["rewardType"], file, where);
    return item;
}

}  // namespace

std::unique_ptr<SpinWheelSetup>& SpinWheelSetup::instance() {
    static std::unique_ptr<SpinWheelSetup> setup;
    return setup;
}

SpinWheelSetup& SpinWheelSetup::Instance() {
    auto& setup = instance();
    // A setup that failed to load is kept as well, so the file is not tried again until Reset.
    // Reset also destroys the object, so references obtained earlier must not be used after it.
    if (!setup) setup = std::make_unique<SpinWheelSetup>(Load(kAssetName));
    return *setup;
}

void SpinWheelSetup::Reset() { instance().reset(); }

SpinWheelSetup SpinWheelSetup::Load(const std::string& assetName) {
    std::string file = FileOf(assetName);
    try {
        return Parse(eng::Assets::ReadText(file), file);
    } catch (const std::exception& e) {
        eng::LogError(std::string(e.what()) + " (the reward wheel shows eight empty slices)");
    }
    return SpinWheelSetup{};
}

SpinWheelSetup SpinWheelSetup::Parse(const std::string& text, const std::string& file) {
    json j = eng::loader::ParseJsonText(text, file);
    if (!j.is_object() || !j.contains("rewarItem")) Fail(file, "not a wheel setup (no \"rewarItem\" list)");
    const json& items = j["rewarItem"];
    if (!items.is_array() || items.size() != size_t(kEntries))
        Fail(file, "\"rewarItem\" must list exactly " + std::to_string(kEntries) + " prizes, one per slice");
    SpinWheelSetup setup;
    for (int i = 0; i < kEntries; ++i) setup.rewarItem[size_t(i)] = ParseItem(items[size_t(i)], file, i);
    setup.speed = WholeNumber(j, "speed", file, "");
    // A missing "speed" has been read as 0 and is refused here too.
    if (setup.speed < 1) Fail(file, "\"speed\" (full turns a spin makes) must be at least 1");
    setup.spinDurationMin = Number(j, "spinDurationMin", file);
    setup.spinDurationMax = Number(j, "spinDurationMax", file);
    setup.paidTurn = WholeNumber(j, "paidTurn", file, "");
    // Slots 3 and 7 are paid from their type's own slot: the amount they show must be that one.
    for (int i = 0; i < kEntries; ++i) {
        // Runs after the whole list is read, since the paying slot may come later than slot i. If
        // slot 3 is Coin1 with 500 and slot 0 holds 1000, the file is refused; Try1 (-1) and a
        // slot that pays itself are skipped.
        const RewardItem& item = setup.rewarItem[size_t(i)];
        int pays = PaySlot(item.rewardType);
        if (pays < 0 || pays == i || item.rewardQuantity == setup.AmountFor(item.rewardType)) continue;
        Fail(file, "rewarItem[" + std::to_string(i) + "] shows +" + std::to_string(item.rewardQuantity) +
                       " but a spin that stops there pays rewarItem[" + std::to_string(pays) + "]'s " +
                       std::to_string(setup.AmountFor(item.rewardType)));
    }
    return setup;
}

int SpinWheelSetup::PaySlot(RewardType type) {
    switch (type) {
        case RewardType::Coin1: return 0;
        case RewardType::Health10: return 1;
        case RewardType::Coin2: return 2;
        case RewardType::Health2: return 4;
        case RewardType::Health5: return 5;
        case RewardType::Coin3: return 6;
        case RewardType::Try1: break;
    }
    return -1;
}

int SpinWheelSetup::AmountFor(RewardType type) const {
    int slot = PaySlot(type);
    // Try1 has no slot and gives 0, which RewardPlayer treats as nothing to pay.
    if (slot < 0 || size_t(slot) >= rewarItem.size()) return 0;
    return rewarItem[size_t(slot)].rewardQuantity;
}
