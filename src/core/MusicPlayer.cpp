/*
 * Looks the player up in the scene on every call.
 */
#include "core/MusicPlayer.h"

#include "engine/core/Scene.h"

MusicPlayer* MusicPlayer::InScene() { return eng::FindObjectOfType<MusicPlayer>(); }
