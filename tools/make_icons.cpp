// Writes the game's icon at the usual desktop sizes, rasterised from its SVG by SDL2_image
// exactly as the game draws art:
//   make_icons ICON.svg OUTDIR 16 32 48 ...   ->  OUTDIR/NxN/apps/rollivan.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Rasterises one SVG afresh for each requested pixel size and saves the result under that size's
// own directory. It stops at the first bad size, load failure or write failure, and icons already
// written stay on disk.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ICON.svg OUTDIR SIZE...\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    for (int i = 3; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "make_icons: bad size '%s'\n", argv[i]);
            return 2;
        }
        SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
        SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
        // The sized SVG loader leaves the stream open, so it is closed here whether or not a
        // surface came back.
        if (rw) SDL_RWclose(rw);
        if (!s) {
            std::fprintf(stderr, "make_icons: %s: %s\n", argv[1], SDL_GetError());
            return 1;
        }
        fs::path dir = fs::path(argv[2]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        // An error here is not reported by itself; the save below then fails and reports it.
        fs::create_directories(dir, ec);
        std::string out = (dir / "rollivan.png").string();
        int rc = IMG_SavePNG(s, out.c_str());
        SDL_FreeSurface(s);
        if (rc != 0) {
            std::fprintf(stderr, "make_icons: cannot write %s: %s\n", out.c_str(), SDL_GetError());
            return 1;
        }
    }
    return 0;
}
