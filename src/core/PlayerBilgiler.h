// The player's progress in memory: current level, coin balance, star total, and the
// coins and stars collected in the level being played.
#pragma once
#include "engine/core/Component.h"

class PlayerBilgiler : public eng::Behaviour {
    ROLLIVAN_COMPONENT(PlayerBilgiler)
public:
    static inline PlayerBilgiler* playerbilgisi = nullptr;

    int Coins = 0;
    int TotalStars = 0;
    int bolumdetoplanancoin = 0;
    int bolumdetoplananstar = 0;
    int currentLevel = 1;

    static void Reflect(eng::FieldTable<PlayerBilgiler>& t);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void CoinsEkle(int deger);
    void CoinsAzalt(int deger);
    bool CoinsTalep(int deger) const { return Coins >= deger; }
    int currentCoin() const { return Coins; }
    void StarEkle(int deger);
    void HealthEkle(int value);
    void LevelAtamasiYap(int value);
    void SkipLevel();
};
