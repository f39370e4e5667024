/*
 * Publishes the started component through a static pointer and reads the stored switch again at
 * each request.
 */
#include "player/VibrateManager.h"

#include "core/StoreKeys.h"
#include "engine/services/Services.h"
#include "engine/data/Store.h"

ROLLIVAN_REGISTER(VibrateManager)

void VibrateManager::Start() { vibrate = this; }

void VibrateManager::OnDestroy() {
    // A newer instance keeps its registration.
    if (vibrate == this) vibrate = nullptr;
}

void VibrateManager::DoVibrate() {
    if (eng::Store::Get().GetInt(keys::vibrateOnOff) == 1) eng::Services::Vibrate();
}
