#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/data/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/internal/SdlBridge.h"

namespace eng {

namespace {

// path -> pixel size -> face, looked up by the path as it stands (no string copied).
using FaceMap = std::map<std::string, std::map<int, std::unique_ptr<FontFace>>, std::less<>>;
FaceMap& Faces() {
    static FaceMap faces;
    return faces;
}

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        LogError(std::string("cannot start the font library: ") + TTF_GetError());
        return false;
    }
    return true;
}

// Opens a font file under assets/; logs a missing one once per path.
TTF_Font* OpenFont(const std::string& path, int px) {
    static std::set<std::string> reported;
    std::string full = Assets::Resolve(path);
    TTF_Font* f = Assets::IsRegularFile(full) ? TTF_OpenFont(full.c_str(), px) : nullptr;
    if (!f && reported.insert(path).second)
        LogError(path + ": cannot open the font (" + TTF_GetError() + "); using the fallback font");
    return f;
}

}  // namespace

FontFace::~FontFace() {
    if (font_) TTF_CloseFont(static_cast<TTF_Font*>(font_));
    if (fallback_) TTF_CloseFont(static_cast<TTF_Font*>(fallback_));
    if (atlas_) SDL_FreeSurface(static_cast<SDL_Surface*>(atlas_));
    // The atlas texture is left to its renderer, which frees it when it closes: the
    // renderer may already be gone (or reopened) when faces are cleared.
}

void* FontFace::FontFor(char32_t cp) const {
    auto* main = static_cast<TTF_Font*>(font_);
    if (main && TTF_GlyphIsProvided32(main, Uint32(cp))) return main;
    auto* fb = static_cast<TTF_Font*>(fallback_);
    if (fb && TTF_GlyphIsProvided32(fb, Uint32(cp))) return fb;
    return main ? main : fb;
}

const Glyph& FontFace::GlyphOf(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    auto* f = static_cast<TTF_Font*>(FontFor(cp));
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (f && TTF_GlyphMetrics32(f, Uint32(cp), &minx, &maxx, &miny, &maxy, &adv) == 0) g.advance = adv;
    // The glyph is drawn as SDL draws a one-letter string: a cell whose top is the ascent.
    SDL_Surface* s = (f && cp != U' ' && cp != U'\t') ? TTF_RenderGlyph32_Blended(f, Uint32(cp), {255, 255, 255, 255}) : nullptr;
    if (s) {
        if (penX_ + s->w + 1 > atlasW_) {
            penX_ = 1;
            penY_ += rowH_ + 1;
            rowH_ = 0;
        }
        if (s->w + 2 <= atlasW_ && penY_ + s->h + 1 <= atlasH_) {
            SDL_Rect dst{penX_, penY_, s->w, s->h};
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, nullptr, static_cast<SDL_Surface*>(atlas_), &dst);
            g.drawn = true;
            g.atlas = {dst.x, dst.y, dst.w, dst.h};
            g.minX = 0;
            g.maxY = TTF_FontAscent(f);
            penX_ += s->w + 1;
            rowH_ = std::max(rowH_, s->h);
            atlasDirty_ = true;
        } else if (!fullLogged_) {
            fullLogged_ = true;
            LogError(path_ + ": the glyph atlas at " + std::to_string(size_) + " px is full; some letters are not drawn");
        }
        SDL_FreeSurface(s);
    }
    return glyphs_.emplace(cp, g).first->second;
}

int FontFace::Kerning(char32_t a, char32_t b) const {
    auto* f = static_cast<TTF_Font*>(FontFor(a));
    if (!f || f != FontFor(b)) return 0;
    return TTF_GetFontKerningSizeGlyphs32(f, Uint32(a), Uint32(b));
}

Texture* FontFace::AtlasTexture() {
    SDL_Renderer* r = SdlRenderer();
    if (!r || !atlas_) return nullptr;
    int gen = Renderer::Get().generation();
    if (textureOwner_ != r || textureGeneration_ != gen) {
        // A texture of a closed renderer is gone with it.
        texture_ = nullptr;
        textureOwner_ = r;
        textureGeneration_ = gen;
    }
    if (!texture_) {
        texture_ = FromSdl(SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, atlasW_, atlasH_));
        if (!texture_) return nullptr;
        SDL_SetTextureBlendMode(ToSdl(texture_), SDL_BLENDMODE_BLEND);
        atlasDirty_ = true;
    }
    if (atlasDirty_) {
        auto* pixels = static_cast<SDL_Surface*>(atlas_);
        SDL_UpdateTexture(ToSdl(texture_), nullptr, pixels->pixels, pixels->pitch);
        atlasDirty_ = false;
    }
    return texture_;
}

FontFace* Fonts::Get(const std::string& path, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto& faces = Faces();
    if (auto sizes = faces.find(path); sizes != faces.end())
        if (auto it = sizes->second.find(pixelSize); it != sizes->second.end()) return it->second.get();
    if (!EnsureTtf()) return nullptr;
    std::unique_ptr<FontFace> face(new FontFace());
    face->path_ = path;
    face->size_ = pixelSize;
    face->font_ = OpenFont(path, pixelSize);
    face->fallback_ = path == kFallback ? nullptr : OpenFont(kFallback, pixelSize);
    auto* metrics = static_cast<TTF_Font*>(face->font_ ? face->font_ : face->fallback_);
    if (!metrics) return nullptr;
    face->ascent_ = TTF_FontAscent(metrics);
    face->descent_ = TTF_FontDescent(metrics);
    face->lineSkip_ = TTF_FontLineSkip(metrics);
    // Room for about 150 letters of this size; larger faces get a larger atlas.
    // Rounded up to 64 px rather than a power of two: a title face would otherwise hold
    // a 2048² atlas (16 MiB, twice with its texture) for a handful of letters.
    int side = std::clamp((TTF_FontHeight(metrics) * 13 + 63) / 64 * 64, 256, 4096);
    face->atlasW_ = face->atlasH_ = side;
    auto* atlas = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (atlas) SDL_FillRect(atlas, nullptr, SDL_MapRGBA(atlas->format, 255, 255, 255, 0));
    face->atlas_ = atlas;
    FontFace* out = face.get();
    faces[path].emplace(pixelSize, std::move(face));
    return out;
}

namespace {
int g_generation = 0;
}  // namespace

void Fonts::Clear() {
    Faces().clear();
    ++g_generation;
}

int Fonts::generation() { return g_generation; }

void Fonts::CheckRenderer() {
    static int last = -1;
    int now = Renderer::Get().generation();
    if (now != last && last != -1) Clear();
    last = now;
}

size_t Fonts::FaceCount() {
    size_t n = 0;
    for (auto& [path, sizes] : Faces()) n += sizes.size();
    return n;
}

}  // namespace eng
