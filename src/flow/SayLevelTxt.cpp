#include "flow/SayLevelTxt.h"

#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "flow/LevelRules.h"

ROLLIVAN_REGISTER(SayLevelTxt)

void SayLevelTxt::Start() {
    leveltxt = GetComponent<eng::Text>();
    if (leveltxt) leveltxt->text = flow::LevelLabelCaption(eng::SceneManager::ActiveSceneIndex());
}
