/*
 * Accepts only a "Load" call that carries an int, and hands that number to the loading screen if
 * one exists.
 */
#include "menus/LoadScene.h"

#include "flow/LoadingScreen.h"

ROLLIVAN_REGISTER(LoadScene)

bool LoadScene::InvokeMethodWithArgument(const std::string& name, const eng::MethodArgument& arg) {
    if (name != "Load" || arg.kind != eng::MethodArgument::Kind::Int) return false;
    Load(arg.intValue);
    return true;
}

void LoadScene::Load(int n) {
    if (LoadingScreen::loading) LoadingScreen::loading->LoadScene(n);
}
