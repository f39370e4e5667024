// A log with a mouth or a spiked stone that goes up and down for ever on the spot; the
// scene switches on one of six bodies. It may remove itself once the ball is well past it.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ease.h"
#include "engine/core/SceneObject.h"

class UpAndDownFixedEnemy : public eng::Behaviour {
    ROLLIVAN_COMPONENT(UpAndDownFixedEnemy)
public:
    static void Reflect(eng::FieldTable<UpAndDownFixedEnemy>& t);

    // The body shown; the first one set wins.
    bool OdunUfakAgizli = false;
    bool OdunGenisAgizli = false;
    bool TasSivriOdun_Kahverengi = false;
    bool TasSivriOdun_Cool = false;
    bool TasDikenli_Kahverengi = false;
    bool TasDikenli_Cool = false;
    float IlerlemeHizi = 1;      // seconds a stroke
    float IlerlemeMesafesi = 1;  // the local y a stroke goes to
    eng::Ease HareketModu = eng::Ease::InOutSine;
    std::vector<eng::Ref<eng::SceneObject>> Tuzaklar;  // the six bodies, hidden until picked
    bool KarakterBeniGecerseYokEt = false;  // gone once the ball is 15 units past it
    eng::Ref<eng::SceneObject> player;

    void Start() override;
    void Update() override;
    // The picked body's index, or -1 when no switch is set.
    int SelectedVariant() const;
};
