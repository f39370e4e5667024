/*
 * Switches an indicator directly or by name through InvokeMethod, which returns false for names
 * other than On and Off.
 */
#include "objects/SwitchBlock.h"

#include "engine/render/ParticleSystem.h"
#include "engine/core/SceneObject.h"

ROLLIVAN_REGISTER(SwitchBlock)

void SwitchBlock::Reflect(eng::FieldTable<SwitchBlock>& t) {
    t.FIELD(stateOn).FIELD(stateOff).FIELD(particle);
}

void SwitchBlock::SetSwitch(bool on) {
    if (stateOn) stateOn->SetActive(on);
    // The previous state is not checked, so switching on twice calls Play twice.
    if (on && particle) particle->Play();
}

bool SwitchBlock::InvokeMethod(const std::string& name) {
    if (name == "On") { SetSwitch(true); return true; }
    if (name == "Off") { SetSwitch(false); return true; }
    return false;
}
