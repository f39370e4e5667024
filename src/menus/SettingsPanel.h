// Opens and closes the settings screen over the main menu: the panel pops in from scale 0
// and shrinks away, with the menu's panel sounds. The screen's work is GameSettings.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SettingsPanel : public eng::Behaviour {
    ROLLIVAN_COMPONENT(SettingsPanel)
public:
    eng::Ref<eng::SceneObject> Panel;

    static void Reflect(eng::FieldTable<SettingsPanel>& t);
    bool InvokeMethod(const std::string& name) override;

    void SettingsAc();
    void SettingsKapat();
};
