// The ball's hits and lives: hearts in the head-up display, invulnerability after a
// hit, death by the last hit, by falling out or by drowning, and the revive journey
// back to the start or the last checkpoint.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"

class PlayerHealth : public eng::Behaviour {
    ROLLIVAN_COMPONENT(PlayerHealth)
public:
    static inline PlayerHealth* playerHealth = nullptr;

    // Hits left in the present life: 3, or 6 with the double-health power-up.
    int currentHealth = 3;
    int HealthCount = 1;
    bool isDead = false;
    bool isDrown = false;
    bool isDeadDownMeter = false;
    bool isDamage = false;
    bool isDoubleHealth = false;
    float HealthDamageTimer = 1.2f;  // a level's first 1.2 s cannot hurt
    std::string DeathMaterial;       // name of the shared material of the death burst
    std::vector<eng::AssetPath> DeathMaterialSprite;
    eng::AssetPath PlayerDeathEffect;
    eng::Ref<eng::Text> HealthCountTxt;
    std::vector<eng::Ref<eng::Image>> HealthBarImage;
    eng::Ref<eng::Rigidbody> Rb;
    eng::AssetPath DamageSound, HealthFillSound, DieClip, BubbleClip;
    eng::Ref<eng::SceneObject> startTransform;
    eng::Ref<eng::SceneObject> ReviveKalpItem;
    eng::AssetPath ReviveEffect1;
    bool isCameraMovementStop = false;
    float CameraStop = 0;
    int isDrownValue = 0;
    int barSpriteValue = 2;
    float timer = 2;

    static void Reflect(eng::FieldTable<PlayerHealth>& t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void HealthDamage();
    void HealthEkle(int deger);
    void HealthAzalt(int deger);
    void LoseLife();  // one life less, counted in the run report
    void DoubleHealthActive();
    eng::Routine PlayerDeathisMeterDown();
    eng::Routine PlayerRevive();

private:
    eng::Routine DamageAnim();
    eng::Routine PlayerDeath();
    eng::Routine PlayerDrown();
    eng::Routine DeathOutcome();
    eng::Routine HideHeartsOnePerFrame();
    void ShowLives();
    void SetHeartVisible(int index, bool on);
    // Shakes a heart's rotation, then runs `done`.
    void ShakeHeart(int index, float seconds, float strength, int vibrato, std::function<void()> done);
    void SpawnAtBall(const eng::AssetPath& prefab);
    // Sends the flying heart from the lives badge to a point of the world, on screen.
    void FlyHeartTo(eng::Vec3 world);
    void SetBallVisible(bool on);
    void Vibrate();
    bool BossInScene() const;
};
