/*
 * Searches the scene anew on each call, keeping no pointer.
 */
#include "core/CompletionScreen.h"

#include "engine/core/Scene.h"

CompletionScreen* CompletionScreen::InScene() { return eng::FindObjectOfType<CompletionScreen>(); }
