// A stone or log trap that swings back and forth, or spins, on the spot: the scene switches
// on one of six trap bodies, and the handle may turn as well, each with its own angle,
// pace, easing and mode.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ease.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

class RotationFixedEnemy : public eng::Behaviour {
    ROLLIVAN_COMPONENT(RotationFixedEnemy)
public:
    static void Reflect(eng::FieldTable<RotationFixedEnemy>& t);

    // The body shown; the first one set wins.
    bool UcluKahverengiTas = false;
    bool GriSilindir = false;
    bool KahverengiSilindir = false;
    bool DortluKahverengiTas = false;
    bool DortluGriTas = false;
    bool KahverenegiYarimSilindir = false;
    std::vector<eng::Ref<eng::Rigidbody>> Tuzaklar;  // the six bodies, hidden until picked
    eng::Ref<eng::Rigidbody> Sap;  // the handle
    bool SurekliDonsun = false;  // keeps turning (false: swings between its start angle and Aci)
    float Aci = 90;
    float DonmeHizi = 2;  // seconds a swing or turn
    eng::Ease DonmeModu = eng::Ease::InOutSine;
    bool isSapliDonme = false;  // the handle turns too
    eng::Ease SapDonmeModu = eng::Ease::InOutSine;
    bool SapSurekliMiDonsun = false;
    float SapDonmeHizi = 2;
    float SapAci = 90;

    void Start() override;
    // The picked body's index, or -1 when no switch is set.
    int SelectedVariant() const;

private:
    static void Turn(eng::Rigidbody* rb, float angle, float seconds, eng::Ease ease, bool continuous);
};
