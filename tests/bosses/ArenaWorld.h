// A walled pit holding one of the later bosses (the spider or the digger, from the templates
// the game ships), stepped at 60 frames a second like the frog's pit.
#pragma once
#include <memory>
#include <set>

#include "BossWorld.h"
#include "engine/audio/AudioSystem.h"

template <class BossClass>
class ArenaWorld : public BossWorld {
protected:
    // The game's own collision matrix: bosses pass through the enemies they call.
    void SetUp() override {
        BossWorld::SetUp();
        eng::Physics::LoadLayerMatrix("data/physics_layers.json");
    }
    void LoadArena(const char* fixture, int buildIndex, bool withBall = false, eng::Vec2 ballAt = {-9, 0.5f}) {
        eng::SceneManager::LoadSceneFileNow(std::string(ROLLIVAN_FIXTURE_DIR) + "/bosses/" + fixture, buildIndex);
        if (withBall) SpawnBall(ballAt);
        Frames(1);
        // The boss may wait hidden, so every object is asked.
        for (auto& o : eng::Scene::Current().objects())
            if (!boss) boss = o->GetComponent<BossClass>();
        ASSERT_NE(boss, nullptr);
    }
    // Objects of class T alive now.
    template <class T>
    static int Count() {
        return int(eng::FindObjectsOfType<T>().size());
    }
    // Objects of class T seen alive, each counted once however long it lives.
    using Seen = std::set<std::weak_ptr<void>, std::owner_less<std::weak_ptr<void>>>;
    template <class T>
    static void Note(Seen& seen) {
        for (T* t : eng::FindObjectsOfType<T>()) seen.insert(t->gameObject()->lifetime());
    }
    // Steps `seconds`, noting every object of class T that appears.
    template <class T>
    Seen Watch(double seconds) {
        Seen seen;
        for (int i = 0; i < int(seconds * 60); ++i) {
            Frames(1);
            Note<T>(seen);
        }
        return seen;
    }
    // The boss stunned, `left` seconds of stun to go, no attack running.
    void Stunned(float left) {
        boss->isWalk = false;
        boss->isConfused = true;
        boss->hamleTimer = left;
    }
    static double Now() { return eng::Time::time(); }
    float BossX() const { return boss->transform()->position().x; }

    BossClass* boss = nullptr;
};
