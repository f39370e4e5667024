// Fonts for UI text (TrueType). A face is one font file at one pixel size; its glyphs are
// drawn white into an atlas texture once and reused by every text (vertex colours tint
// them). A glyph the font lacks comes from the fallback font, and a missing font file
// logs one error naming it and falls back as a whole.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/DrawTypes.h"

namespace eng {

struct Glyph {
    bool drawn = false;     // has pixels in the atlas (spaces do not)
    PixelRect atlas{};      // where in the atlas, pixels
    int minX = 0, maxY = 0; // box offset from the pen: left, top above the baseline
    int advance = 0;
};

class FontFace {
public:
    ~FontFace();
    const std::string& path() const { return path_; }
    int pixelSize() const { return size_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }  // negative, below the baseline
    int lineSkip() const { return lineSkip_; }
    // The glyph of a code point, drawn into the atlas on first use.
    const Glyph& GlyphOf(char32_t cp);
    int Kerning(char32_t a, char32_t b) const;
    // The atlas texture (uploaded if glyphs were added); null without a renderer.
    Texture* AtlasTexture();
    int atlasWidth() const { return atlasW_; }
    int atlasHeight() const { return atlasH_; }

private:
    friend class Fonts;
    FontFace() = default;
    void* FontFor(char32_t cp) const;  // TTF_Font* with the glyph, main font first

    std::string path_;
    int size_ = 0;
    void* font_ = nullptr;      // TTF_Font*
    void* fallback_ = nullptr;  // TTF_Font*
    int ascent_ = 0, descent_ = 0, lineSkip_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    void* atlas_ = nullptr;              // SDL_Surface*: the glyphs' pixels
    Texture* texture_ = nullptr;
    const void* textureOwner_ = nullptr;  // the device the texture was made on
    int textureGeneration_ = -1;
    int atlasW_ = 0, atlasH_ = 0;
    int penX_ = 1, penY_ = 1, rowH_ = 0;
    bool atlasDirty_ = false;
    bool fullLogged_ = false;
};

class Fonts {
public:
    // The shipped UI font and the fallback for glyphs it lacks (both under assets/fonts/).
    static constexpr const char* kDefault = "fonts/Comfortaa-Bold.ttf";
    static constexpr const char* kFallback = "fonts/DejaVuSans-Bold.ttf";

    // A face at a pixel size (clamped to 1..512); null only when no font could be opened.
    static FontFace* Get(const std::string& path, int pixelSize);
    // Frees every face (the renderer closed or changed); texts rebuild their meshes.
    static void Clear();
    // Grows at every Clear, so texts know their glyph places are gone.
    static int generation();
    // Clears the faces if the renderer was reopened since the last call (once a frame).
    static void CheckRenderer();
    static size_t FaceCount();
};

}  // namespace eng
