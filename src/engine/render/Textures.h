// Texture cache. SVG art is rasterised at the pixel size it is drawn at and kept per
// (path, size); other images (PNG) load once at their own size. A missing or broken
// file logs one clear error naming it and draws as a magenta placeholder.
#pragma once
#include <string>
#include <vector>

#include "engine/render/DrawTypes.h"

namespace eng {

class Textures {
public:
    // An SVG under assets/ rasterised at w×h pixels. A non-SVG path loads as Image().
    // Null only while no renderer is open.
    static Texture* Svg(const std::string& path, int w, int h);
    // A PNG (or another common image format) under assets/ at its own size.
    static Texture* Image(const std::string& path);
    // The file's own size in pixels (an SVG's width/height); 64×64 for a bad file.
    static PixelSize NaturalSize(const std::string& path);
    // True when the file could not be loaded (the placeholder is drawn).
    static bool IsBroken(const std::string& path);
    static Texture* Placeholder();
    // The part of a cached texture that is not fully transparent, in texture
    // coordinates (0..1, y down), padded by a texel; the whole texture when unknown.
    static TexRect ContentRect(Texture* t);
    // True when every pixel of a cached texture is fully opaque (it may be drawn
    // without blending and hides what is under it).
    static bool IsOpaque(Texture* t);
    // What a part of a cached texture (texture coordinates, y down) drawn `drawnPixels`
    // big holds: nothing visible, only fully opaque pixels, or a mix (also the answer
    // when unknown). The texels judged include those the filter reaches from the part's
    // pixels. Drawing skips clear parts; solid parts hide what lies under them.
    enum class Alpha { Clear, Mixed, Solid };
    static Alpha AlphaOf(Texture* t, const TexRect& part, Vec2 drawnPixels);
    // Records what a texture painted elsewhere (a tile chunk) shows, as a grid of
    // cols × rows equal cells from the top left; ForgetCoverage before it is freed.
    static void NoteCoverage(Texture* t, int w, int h, const std::vector<Alpha>& cells, int cols, int rows);
    static void ForgetCoverage(Texture* t);
    // The texture's size in pixels; 0×0 for null.
    static PixelSize SizeOf(Texture* t);
    // Frees every texture (the renderer closes or changes).
    static void Clear();
    static size_t CachedCount();
};

}  // namespace eng
