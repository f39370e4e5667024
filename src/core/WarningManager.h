// The banner of short messages that drops in from the top of the screen ("Insufficient
// coin!", "Rewarded video is not complete." ...). One lives for the whole run; a message
// asked for while another is showing is dropped.
#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace eng { class Text; }

class WarningManager : public eng::Behaviour {
    ROLLIVAN_COMPONENT(WarningManager)
public:
    static inline WarningManager* warning = nullptr;

    eng::Ref<eng::Text> WarningTxt;
    eng::Ref<eng::SceneObject> WarningUI;
    eng::Ref<eng::AudioSource> SesCal;
    eng::AssetPath FastTransation1;
    eng::AssetPath FastTransation2;
    bool isWarningActive = false;
    float timer = 0;

    // Banner positions (local y): shown and hidden.
    static constexpr float kShownY = 248;
    static constexpr float kHiddenY = 750;

    static void Reflect(eng::FieldTable<WarningManager>& t);
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Shows `uyari` for `time` seconds. The routine runs on the banner's own surviving
    // object, so a caller that is destroyed (a scene change) cannot leave it stuck.
    void EkranaUyariBas(const std::string& uyari, float time);
    // Shows a message through the live banner, if there is one.
    static void Show(const std::string& uyari, float time);

    void WarningKapat();
    void WarningIslemBitir();

private:
    eng::Routine UyariRoutine(std::string uyari, float time);
    // Slides the banner up and off; `done` hides it at the end.
    void SlideOut(void (WarningManager::*done)());
    void Play(const eng::AssetPath& clip);
};
