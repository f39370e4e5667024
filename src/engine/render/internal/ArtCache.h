// Rasterised art kept on disk between runs, so a second start does not draw the big
// backgrounds again. An entry is keyed by the art file's content and the pixel size
// asked for; it is checked whole when read (header, size, pixel checksum) and thrown
// away when anything is off. A folder that cannot be written just means no cache.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

namespace eng {

class ArtCache {
public:
    // $ROLLIVAN_ART_CACHE when set (empty turns the cache off), else
    // $XDG_CACHE_HOME/rollivan/art, else ~/.cache/rollivan/art; "" when there is none.
    static const std::string& Folder();
    static void SetFolder(const std::string& folder);  // "" turns the cache off
    // A key for the file's bytes (its content hash).
    static std::uint64_t Hash(const void* data, size_t size);
    // The RGBA surface stored for (content, w×h asked), or null when there is none or
    // the entry is damaged. The caller frees it.
    static SDL_Surface* Read(std::uint64_t content, int w, int h);
    // Stores an RGBA32 surface rasterised for (content, w×h asked); failures are silent.
    static void Write(std::uint64_t content, int w, int h, SDL_Surface* pixels);
    // Removes every entry in the folder (a measurement that must start cold).
    static void Clear();
    // The entry's file for (content, w×h asked).
    static std::string EntryPath(std::uint64_t content, int w, int h);
};

}  // namespace eng
