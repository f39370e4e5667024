#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Textures.h"

namespace eng {

ROLLIVAN_REGISTER(SpriteRenderer)

void SpriteRenderer::Reflect(FieldTable<SpriteRenderer>& t) {
    t.FIELD(sprite)
        .FIELD(color)
        .FIELD(flipX)
        .FIELD(flipY)
        .FIELD(sortingLayerName)
        .FIELD(sortingOrder)
        .FIELD(size)
        .FIELD(pivot)
        .FIELD(maskInteraction)
        .FIELD(sharedMaterial);
}

SpriteRenderer::SpriteRenderer(const SpriteRenderer& o)
    : Component(o), RenderSource(o), sprite(o.sprite), color(o.color), flipX(o.flipX), flipY(o.flipY),
      sortingLayerName(o.sortingLayerName), sortingOrder(o.sortingOrder), size(o.size), pivot(o.pivot),
      maskInteraction(o.maskInteraction), sharedMaterial(o.sharedMaterial),
      own_(o.own_ ? std::make_unique<Material>(*o.own_) : nullptr) {}

SpriteRenderer::~SpriteRenderer() { Renderer::RemoveSource(this); }
void SpriteRenderer::OnEnable() { Renderer::AddSource(this); }
void SpriteRenderer::OnDisable() { Renderer::RemoveSource(this); }

Material& SpriteRenderer::material() {
    if (!own_) own_ = std::make_unique<Material>(sharedMaterial.empty() ? Material{} : Material::Shared(sharedMaterial));
    return *own_;
}

const Material* SpriteRenderer::activeMaterial() const {
    if (own_) return own_.get();
    return sharedMaterial.empty() ? nullptr : &Material::Shared(sharedMaterial);
}

Vec2 SpriteRenderer::spriteSize() const {
    if (size.x != 0 && size.y != 0) return size;
    const Material* m = activeMaterial();
    const std::string& art = !sprite.empty() ? sprite.path : (m ? m->mainTexture.path : sprite.path);
    if (art.empty()) return {1, 1};
    PixelSize n = Textures::NaturalSize(art);
    return {n.w / Renderer::kArtPixelsPerUnit, n.h / Renderer::kArtPixelsPerUnit};
}

Bounds SpriteRenderer::bounds() const {
    const Transform& t = *transform();
    Vec2 s = spriteSize();
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 c : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
        Vec2 p = t.TransformPoint({(c.x - pivot.x) * s.x, (c.y - pivot.y) * s.y});
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

// Rasterises in steps of a quarter octave so a scale tween reuses a few textures
// instead of making one per frame; the GPU filters the small difference.
static int SizeBucket(float px) {
    if (px <= 4) return 4;
    return int(std::ceil(std::pow(2.0f, std::ceil(std::log2(px) * 4.0f) / 4.0f)));
}

// Leaves out the fully transparent margins of the art (the sky above a hills layer):
// the same picture with less fill. A texture that repeats along an axis keeps that axis.
static void CropToVisiblePart(Texture* tex, Vec2& bl, Vec2& right, Vec2& up, Vec2& tiling, Vec2& offset) {
    TexRect part = Textures::ContentRect(tex);
    bool plainX = tiling.x == 1 && offset.x == 0, plainY = tiling.y == 1 && offset.y == 0;
    if (plainX && (part.x > 0 || part.w < 1)) {
        bl += right * part.x;
        right *= part.w;
        tiling.x = part.w, offset.x = part.x;
    }
    if (plainY && (part.y > 0 || part.h < 1)) {
        float bottom = 1 - (part.y + part.h);  // the quad's v runs up from the art's bottom row
        bl += up * bottom;
        up *= part.h;
        tiling.y = part.h, offset.y = bottom;
    }
}

void SpriteRenderer::SubmitDraws() {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    const Material* mat = activeMaterial();
    const std::string& art = !sprite.empty() ? sprite.path : (mat ? mat->mainTexture.path : sprite.path);
    if (art.empty()) return;
    if (maskInteraction == SpriteMaskInteraction::VisibleInsideMask && SpriteMask::Active().empty()) return;

    Renderer& r = Renderer::Get();
    const Transform& t = *transform();
    // Drawn where the transform says to draw (a body between its physics steps).
    Vec3 pos = t.drawPosition();
    Vec3 ls = t.lossyScale();
    float rot = t.drawRotation();
    Vec2 s = spriteSize();
    float ppu = r.pixelsPerUnit();

    // Pixel size on screen decides the raster size.
    float wpx = std::fabs(s.x * ls.x) * ppu, hpx = std::fabs(s.y * ls.y) * ppu;
    if (wpx < 0.5f || hpx < 0.5f) return;
    float k = std::max(wpx, hpx), q = float(SizeBucket(k)) / k;
    Texture* tex = Textures::Svg(art, std::max(1, int(std::lround(wpx * q))), std::max(1, int(std::lround(hpx * q))));

    // Flip mirrors about the pivot, like a negative scale.
    float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    Vec2 axisX = Rotate({ls.x * fx, 0}, rot), axisY = Rotate({0, ls.y * fy}, rot);
    Vec2 blWorld = pos.xy() + axisX * (-pivot.x * s.x) + axisY * (-pivot.y * s.y);
    Vec2 bl = r.WorldToScreen(blWorld);
    Vec2 right = Vec2{axisX.x, -axisX.y} * (s.x * ppu);
    Vec2 up = Vec2{axisY.x, -axisY.y} * (s.y * ppu);

    Color c = color;
    Vec2 tiling{1, 1}, offset{0, 0};
    if (mat) {
        c = {c.r * mat->color.r, c.g * mat->color.g, c.b * mat->color.b, c.a * mat->color.a};
        tiling = mat->mainTextureScale, offset = mat->mainTextureOffset;
    }
    if (c.a <= 0) return;

    if (layerIndex_ < 0 || layerName_ != sortingLayerName) {
        layerName_ = sortingLayerName;
        layerIndex_ = SortingLayers::IndexOf(sortingLayerName);
    }
    CropToVisiblePart(tex, bl, right, up, tiling, offset);
    if (right.SqrLength() <= 0 || up.SqrLength() <= 0) return;
    Color32 vc = VertexColor(c);
    bool opaque = vc.a == 255 && Textures::IsOpaque(tex);
    auto submit = [&](const std::optional<PixelRect>& clip) {
        DrawItem& item = Renderer::NewItem();
        item.layer = layerIndex_;
        item.order = sortingOrder;
        item.depth = pos.z;
        item.texture = tex;
        item.opaque = opaque;
        item.clip = clip;
        AppendTexturedQuad(item.vertices, bl, right, up, vc, tiling, offset, tex, &item.solid);
    };
    if (maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
        // One copy per mask, each clipped to its area: visible inside any of them.
        for (SpriteMask* m : SpriteMask::Active()) {
            PixelRect rc = m->ScreenRect();
            if (!rc.empty()) submit(rc);
        }
        return;
    }
    submit(std::nullopt);
}

void SpriteRenderer::DrawNowAt(const Affine2& m, const std::optional<PixelRect>& clip, float alpha) const {
    Renderer& r = Renderer::Get();
    if (!r.isOpen() || !r.drawing() || sprite.empty()) return;
    Vec2 s = spriteSize();
    float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    Vec2 bl = m.Apply({-pivot.x * s.x * fx, -pivot.y * s.y * fy});
    Vec2 right = m.ApplyVector({s.x * fx, 0});
    Vec2 up = m.ApplyVector({0, s.y * fy});
    float w = right.Length(), h = up.Length();
    if (w < 0.5f || h < 0.5f) return;
    float q = float(SizeBucket(std::max(w, h))) / std::max(w, h);
    // The item of this one call, its storage kept for the next.
    static DrawItem item;
    item.vertices.clear();
    item.clip = clip;
    item.texture = Textures::Svg(sprite.path, std::max(1, int(std::lround(w * q))), std::max(1, int(std::lround(h * q))));
    auto channel = [](float v) { return uint8_t(std::lround(Clamp01(v) * 255)); };
    AppendTexturedQuad(item.vertices, bl, right, up, {channel(color.r), channel(color.g), channel(color.b), channel(color.a * alpha)});
    r.DrawNow(item);
}

namespace {

// One run of texture coordinates inside a single repeat of the texture.
struct Span {
    float t0, t1;  // along the quad edge, 0..1
    float u0, u1;  // texture coordinate inside the repeat, 0..1
};

// Splits the coordinate range [start, start + length) at whole numbers.
int SplitRepeats(float start, float length, Span* out, int maxSpans) {
    if (length <= 0) return 0;
    float end = start + length;
    int n = 0;
    float k = std::floor(start);
    for (float a = start; a < end - 1e-6f && n < maxSpans; k += 1) {
        float b = std::min(end, k + 1);
        out[n++] = {(a - start) / length, (b - start) / length, a - k, b - k};
        a = b;
    }
    return n;
}

// SDL's software rasteriser misplaces texture coordinates across very large
// triangles (a full-screen quad shows a shifted copy of its art along the diagonal),
// so quads are cut into pieces at most this many pixels across. One draw call either way.
constexpr float kMaxPiecePixels = 256.0f;
// On a GPU, art whose alpha is known is cut finer: empty pieces are left out and solid
// ones hide what is behind them at this grain.
constexpr float kFinePiecePixels = 64.0f;

// Cuts spans so that each covers at most 1/pieces of the edge.
int Subdivide(const Span* in, int n, int pieces, Span* out, int maxOut) {
    // Each span takes at most `pieces` cuts, so the output always has room for every span.
    pieces = std::clamp(pieces, 1, std::max(1, maxOut / std::max(1, n)));
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Span& s = in[i];
        int k = std::max(1, int(std::ceil((s.t1 - s.t0) * float(pieces) - 1e-4f)));
        for (int j = 0; j < k && m < maxOut; ++j) {
            float a = float(j) / float(k), b = float(j + 1) / float(k);
            out[m++] = {s.t0 + (s.t1 - s.t0) * a, s.t0 + (s.t1 - s.t0) * b, s.u0 + (s.u1 - s.u0) * a,
                        s.u0 + (s.u1 - s.u0) * b};
        }
    }
    return m;
}

}  // namespace

void AppendTexturedQuad(std::vector<Vertex>& out, Vec2 bl, Vec2 right, Vec2 up, Color32 color, Vec2 tiling,
                        Vec2 offset, Texture* texture, std::vector<uint8_t>* solid) {
    constexpr int kMax = 16, kMaxPieces = 128;
    Span su[kMax], sv[kMax], us[kMaxPieces], vs[kMaxPieces];
    int nu = SplitRepeats(offset.x, tiling.x, su, kMax);
    int nv = SplitRepeats(offset.y, tiling.y, sv, kMax);
    float piece = texture && !Renderer::Get().rastersInSoftware() ? kFinePiecePixels : kMaxPiecePixels;
    nu = Subdivide(su, nu, int(std::ceil(right.Length() / piece)), us, kMaxPieces);
    nv = Subdivide(sv, nv, int(std::ceil(up.Length() / piece)), vs, kMaxPieces);
    auto vert = [&](float t, float s, float u, float v) {
        Vec2 p = bl + right * t + up * s;
        // Texture rows run top to bottom; the quad's texture v runs bottom to top.
        return Vertex{{p.x, p.y}, color, {u, 1.0f - v}};
    };
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j) {
            const Span& a = us[i];
            const Span& b = vs[j];
            if (texture) {
                // The piece's part of the texture (rows run top to bottom).
                TexRect part{a.u0, 1.0f - b.u1, a.u1 - a.u0, b.u1 - b.u0};
                Vec2 drawn{right.Length() * (a.t1 - a.t0), up.Length() * (b.t1 - b.t0)};
                Textures::Alpha alpha = Textures::AlphaOf(texture, part, drawn);
                if (alpha == Textures::Alpha::Clear) continue;  // nothing to see: no fill spent on it
                if (solid) solid->push_back(alpha == Textures::Alpha::Solid && color.a == 255);
            }
            Vertex v00 = vert(a.t0, b.t0, a.u0, b.u0), v10 = vert(a.t1, b.t0, a.u1, b.u0);
            Vertex v01 = vert(a.t0, b.t1, a.u0, b.u1), v11 = vert(a.t1, b.t1, a.u1, b.u1);
            out.insert(out.end(), {v00, v10, v11, v00, v11, v01});
        }
}

}  // namespace eng
