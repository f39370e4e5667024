/*
 * Loads SDL_mixer with dlopen and forwards each wrapper to the function pointer found for it. Of
 * the wrappers only OpenAudio triggers the load; the others test the loaded flag and, without the
 * library, do nothing or return a neutral value. The outcome of the first attempt stands for the
 * rest of the run.
 */
#include "engine/audio/internal/MixerLibrary.h"

#include <dlfcn.h>

namespace eng::mixer {

namespace {

struct Library {
    bool tried = false;
    bool loaded = false;
    std::string error;
    int (*openAudio)(int, Uint16, int, int) = nullptr;
    int (*querySpec)(int*, Uint16*, int*) = nullptr;
    void (*closeAudio)() = nullptr;
    int (*allocateChannels)(int) = nullptr;
    void (*setPostMix)(void (*)(void*, Uint8*, int), void*) = nullptr;
    Mix_Chunk* (*loadWavRw)(SDL_RWops*, int) = nullptr;
    void (*freeChunk)(Mix_Chunk*) = nullptr;
    int (*playChannelTimed)(int, Mix_Chunk*, int, int) = nullptr;
    int (*haltChannel)(int) = nullptr;
    int (*playing)(int) = nullptr;
    int (*volume)(int, int) = nullptr;
};

Library& Lib() {
    static Library lib;
    return lib;
}

// F is deduced from the field passed in, and the compiler cannot check it against the library, so
// each field must be declared with the real signature. Only the first missing name is kept in
// error.
template <class F>
bool Find(void* handle, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (!out && error.empty()) error = std::string("SDL_mixer has no ") + name;
    return out != nullptr;
}

}  // namespace

bool Load() {
    Library& l = Lib();
    if (l.tried) return l.loaded;
    // Set before the attempt, so a failed load is not repeated and LoadError keeps its reason.
    l.tried = true;
    void* h = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* why = dlerror();
        l.error = std::string("cannot load SDL_mixer: ") + (why ? why : "unknown reason");
        return false;
    }
    // The chain stops at the first missing function and leaves the later pointers null. One
    // missing function therefore counts as no library: loaded stays false and no wrapper calls
    // through the pointers.
    bool ok = Find(h, "Mix_OpenAudio", l.openAudio, l.error) && Find(h, "Mix_QuerySpec", l.querySpec, l.error) &&
              Find(h, "Mix_CloseAudio", l.closeAudio, l.error) &&
              Find(h, "Mix_AllocateChannels", l.allocateChannels, l.error) &&
              Find(h, "Mix_SetPostMix", l.setPostMix, l.error) && Find(h, "Mix_LoadWAV_RW", l.loadWavRw, l.error) &&
              Find(h, "Mix_FreeChunk", l.freeChunk, l.error) &&
              Find(h, "Mix_PlayChannelTimed", l.playChannelTimed, l.error) &&
              Find(h, "Mix_HaltChannel", l.haltChannel, l.error) && Find(h, "Mix_Playing", l.playing, l.error) &&
              Find(h, "Mix_Volume", l.volume, l.error);
    l.loaded = ok;
    return ok;
}

const std::string& LoadError() { return Lib().error; }

int OpenAudio(int frequency, Uint16 format, int channels, int chunkSize) {
    if (!Load()) return -1;
    return Lib().openAudio(frequency, format, channels, chunkSize);
}

int QuerySpec(int* frequency, Uint16* format, int* channels) {
    return Lib().loaded ? Lib().querySpec(frequency, format, channels) : 0;
}

void CloseAudio() {
    if (Lib().loaded) Lib().closeAudio();
}

int AllocateChannels(int count) { return Lib().loaded ? Lib().allocateChannels(count) : 0; }

void SetPostMix(void (*mix)(void*, Uint8*, int), void* arg) {
    if (Lib().loaded) Lib().setPostMix(mix, arg);
}

// The 1 makes the loader close the stream itself, so nothing is closed here.
Mix_Chunk* LoadWAV(const char* file) { return Lib().loaded ? Lib().loadWavRw(SDL_RWFromFile(file, "rb"), 1) : nullptr; }

void FreeChunk(Mix_Chunk* chunk) {
    if (Lib().loaded) Lib().freeChunk(chunk);
}

int PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    // The last -1 sets no time limit. Without the library the result is -1, the same as when no
    // channel is free.
    return Lib().loaded ? Lib().playChannelTimed(channel, chunk, loops, -1) : -1;
}

int HaltChannel(int channel) { return Lib().loaded ? Lib().haltChannel(channel) : 0; }

int Playing(int channel) { return Lib().loaded ? Lib().playing(channel) : 0; }

int Volume(int channel, int volume) { return Lib().loaded ? Lib().volume(channel, volume) : 0; }

}  // namespace eng::mixer
