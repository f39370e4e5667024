/*
 * Fills the caption once, at start, from the active scene's index; without a text component
 * nothing happens.
 */
#include "flow/SayLevelTxt.h"

#include "engine/data/SceneManager.h"
#include "engine/ui/Text.h"
#include "flow/LevelRules.h"

ROLLIVAN_REGISTER(SayLevelTxt)

void SayLevelTxt::Start() {
    leveltxt = GetComponent<eng::Text>();
    if (leveltxt) leveltxt->text = flow::LevelLabelCaption(eng::SceneManager::ActiveSceneIndex());
}
