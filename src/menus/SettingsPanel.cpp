/*
 * Shows and hides the settings panel by scaling it, with both actions also reachable by name
 * through InvokeMethod. The panel must be active before it grows, and is switched off only once
 * the shrink has finished.
 */
#include "menus/SettingsPanel.h"

#include "engine/core/BoundMethods.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/core/Tween.h"
#include "menus/MainMenuGui.h"

ROLLIVAN_REGISTER(SettingsPanel)

using eng::Ease;

void SettingsPanel::Reflect(eng::FieldTable<SettingsPanel>& t) { t.FIELD(Panel); }

bool SettingsPanel::InvokeMethod(const std::string& name) {
    static constexpr eng::BoundMethod<SettingsPanel> kBound[] = {
        {"SettingsAc", &SettingsPanel::SettingsAc},
        {"SettingsKapat", &SettingsPanel::SettingsKapat},
    };
    return eng::CallBound(*this, kBound, name);
}

void SettingsPanel::SettingsAc() {
    if (!Panel) return;
    eng::TweenManager::Get().KillTweensOf(Panel.get());  // a closing shrink must not hide it again
    Panel->SetActive(true);
    // Each opening grows from nothing, even when a shrink was cut short halfway.
    Panel->transform().setLocalScale({0, 0, 1});
    eng::tween::ScaleTo(Panel.get(), 1, 0.36f).Ease(Ease::OutBack);
    if (MainMenuGui::mainmen) MainMenuGui::mainmen->FastQuick1Cal();
}

void SettingsPanel::SettingsKapat() {
    if (!Panel) return;
    eng::Ref<eng::SceneObject> panel = Panel;
    // The callback holds its own reference and checks it, as the panel may be gone by then.
    eng::tween::ScaleTo(Panel.get(), 0, 0.2f).Ease(Ease::InQuint).OnComplete([panel] {
        if (panel) panel->SetActive(false);
    });
    if (MainMenuGui::mainmen) MainMenuGui::mainmen->FastQuick2Cal();
}
