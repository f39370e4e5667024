// SDL_mixer, opened when a sound device is first opened. A headless run never opens one,
// and the library with the codec libraries it pulls in (about twenty) was a third of the
// time a short headless run spent starting. Calls other than OpenAudio and QuerySpec are
// made only while a device is open, so the library is loaded by then.
#pragma once
#include <SDL_mixer.h>

#include <string>

namespace eng::mixer {

// Loads the library (once); false if it cannot be loaded, with the reason in LoadError().
bool Load();
const std::string& LoadError();

int OpenAudio(int frequency, Uint16 format, int channels, int chunkSize);  // -1: no library or device
int QuerySpec(int* frequency, Uint16* format, int* channels);  // 0 while no device is open
void CloseAudio();
int AllocateChannels(int count);
void SetPostMix(void (*mix)(void*, Uint8*, int), void* arg);
Mix_Chunk* LoadWAV(const char* file);
void FreeChunk(Mix_Chunk* chunk);
int PlayChannel(int channel, Mix_Chunk* chunk, int loops);
int HaltChannel(int channel);
int Playing(int channel);
int Volume(int channel, int volume);

}  // namespace eng::mixer
