// A coin lying in the level: touched by the ball (or a vehicle) it adds its value to
// the level's tally, pops up the gained value with a sparkle and disappears. In boss
// levels the magnet power-up pulls coins to the ball.
#pragma once
#include "engine/core/Component.h"

class CoinScript : public eng::Behaviour {
    ROLLIVAN_COMPONENT(CoinScript)
public:
    int CoinToAdd = 50;
    eng::AssetPath starsParticle;
    eng::AssetPath OdulText;
    bool magnetActive = false;
    eng::Ref<eng::SceneObject> player;
    bool bossActive = false;
    float dist = 0;

    // The ball's layer; objects tagged "Araba" (vehicles) collect coins too.
    static constexpr int kBallLayer = 10;

    static void Reflect(eng::FieldTable<CoinScript>& t);
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider* other) override;

    // Collects the coin for an explicit collector.
    void CoinProcess(eng::Collider* other);
    void MoveTowardsPlayer();

private:
    void Collect(eng::SceneObject* collector);
    bool collected_ = false;
};
