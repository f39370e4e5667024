#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/render/Textures.h"

namespace eng {

ROLLIVAN_REGISTER(Image)

void Image::Reflect(FieldTable<Image>& t) {
    ReflectGraphic(t);
    t.FIELD(sprite)
        .FIELD(imageType)
        .FIELD(fillMethod)
        .FIELD(fillOrigin)
        .FIELD(fillClockwise)
        .FIELD(fillAmount)
        .FIELD(preserveAspect)
        .FIELD(sliceBorder)
        .FIELD(sliceScale);
}

namespace {

// Rasterised sizes step by quarter octaves, so a scale tween reuses a few textures
// instead of making one per frame; always at least the drawn size.
int QuantizedPixels(float v) {
    if (v <= 16) return 16;
    float steps = std::ceil(std::log2(v) * 4.0f - 1e-4f);
    return std::min(4096, int(std::ceil(std::exp2(steps / 4.0f))));
}

// Corner of the unit square's boundary in direction `deg` (the square is [-1,1]²).
Vec2 SquarePoint(float deg) {
    float r = deg * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

void PushTriangle(std::vector<UIVertex>& out, const UIRect& r, Color32 col, Vec2 a, Vec2 b, Vec2 c) {
    // a, b, c are in the unit square [-1,1]² of the rect; uv v runs down the texture.
    for (Vec2 n : {a, b, c}) {
        Vec2 t{(n.x + 1) * 0.5f, (n.y + 1) * 0.5f};
        out.push_back({r.At(t), col, {t.x, 1 - t.y}});
    }
}

// A part of the rect (fractions x0..x1, y0..y1 of it) as two triangles.
void PushQuad(std::vector<UIVertex>& out, const UIRect& r, Color32 col, float x0, float y0, float x1, float y1) {
    // Lower left, lower right, upper right, then lower left, upper right, upper left: the
    // order the renderer recognises as an upright rectangle it may copy instead of fill.
    Vec2 a{x0 * 2 - 1, y0 * 2 - 1}, b{x0 * 2 - 1, y1 * 2 - 1}, c{x1 * 2 - 1, y1 * 2 - 1}, d{x1 * 2 - 1, y0 * 2 - 1};
    PushTriangle(out, r, col, a, d, c);
    PushTriangle(out, r, col, a, c, b);
}

// A sweep of `amount` of the full turn from the origin side, as a fan from the centre.
void PushRadial(std::vector<UIVertex>& out, const UIRect& r, Color32 col, int origin, bool clockwise, float amount) {
    static const float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    float start = kStart[((origin % 4) + 4) % 4];
    float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);
    float end = start + sweep;
    // The fan's rim: the start, every square corner passed on the way, the end.
    std::vector<float> angles{start};
    float dir = clockwise ? -1.0f : 1.0f;
    float corner = 45.0f + 90.0f * std::floor((start - 45.0f) / 90.0f);
    if (clockwise) corner = 45.0f + 90.0f * std::ceil((start - 45.0f) / 90.0f);
    for (int i = 0; i < 5; ++i, corner += 90.0f * dir) {
        if ((corner - start) * dir <= 1e-4f) continue;
        if ((corner - end) * dir >= -1e-4f) break;
        angles.push_back(corner);
    }
    angles.push_back(end);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vec2 a = SquarePoint(angles[i]), b = SquarePoint(angles[i + 1]);
        // Keep one winding for every triangle.
        if (clockwise) PushTriangle(out, r, col, {0, 0}, b, a);
        else PushTriangle(out, r, col, {0, 0}, a, b);
    }
}

// Nine quads: fixed corners and edges, a stretched middle.
void PushSliced(std::vector<UIVertex>& out, const UIRect& r, Color32 col, float border, Vec2 uvBorder) {
    float bx = std::min(border, r.width() * 0.5f), by = std::min(border, r.height() * 0.5f);
    const float xs[4] = {r.min.x, r.min.x + bx, r.max().x - bx, r.max().x};
    const float ys[4] = {r.min.y, r.min.y + by, r.max().y - by, r.max().y};
    const float us[4] = {0, uvBorder.x, 1 - uvBorder.x, 1};
    const float vs[4] = {1, 1 - uvBorder.y, uvBorder.y, 0};  // texture rows run down
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            UIVertex a{{xs[i], ys[j]}, col, {us[i], vs[j]}}, b{{xs[i], ys[j + 1]}, col, {us[i], vs[j + 1]}};
            UIVertex c{{xs[i + 1], ys[j + 1]}, col, {us[i + 1], vs[j + 1]}}, d{{xs[i + 1], ys[j]}, col, {us[i + 1], vs[j]}};
            out.insert(out.end(), {a, d, c, a, c, b});  // same order as PushQuad
        }
}

bool Sliceable(const Image& img) { return img.imageType == ImageType::Sliced && img.sliceBorder > 0 && !img.sprite.empty(); }

}  // namespace

float Image::SpriteAspect() const {
    if (sprite.empty()) return 1;
    PixelSize p = Textures::NaturalSize(sprite.path);
    return p.h > 0 ? float(p.w) / float(p.h) : 1;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || sprite.empty()) return;
    PixelSize p = Textures::NaturalSize(sprite.path);
    rt->setWidth(float(p.w));
    rt->setHeight(float(p.h));
}

UIRect Image::DrawnRect() const {
    RectTransform* rt = rectTransform();
    UIRect r = rt ? rt->rect() : UIRect{};
    if (!preserveAspect || sprite.empty() || r.size.x <= 0 || r.size.y <= 0) return r;
    float aspect = SpriteAspect();
    Vec2 s = r.size;
    if (s.x / s.y > aspect) s.x = s.y * aspect;
    else s.y = s.x / aspect;
    return {r.center() - s * 0.5f, s};
}

// Everything but the sprite's path, which InputsChanged compares in place.
Image::Inputs Image::Current() const {
    return {std::string(), color,          int(imageType), int(fillMethod), fillOrigin,  fillClockwise,
            preserveAspect, Clamp01(fillAmount), sliceBorder,  sliceScale,     DrawnRect()};
}

bool Image::InputsChanged(float) {
    // The sprite's path is compared in place: asked every frame, this copies nothing.
    Inputs now = Current();
    bool changed = !built_ || built_->sprite != sprite.path || !built_->SameBesidesSprite(now);
    if (changed) {
        now.sprite = sprite.path;
        built_ = std::move(now);
    }
    return changed;
}

void Image::OnPopulateMesh(std::vector<UIVertex>& out, float) {
    UIRect r = DrawnRect();
    if (r.size.x <= 0 || r.size.y <= 0) return;
    Color32 col = Color32::From(color);
    float f = Clamp01(fillAmount);
    if (Sliceable(*this)) {
        PixelSize nat = Textures::NaturalSize(sprite.path);
        Vec2 uvBorder{Clamp(sliceBorder / std::max(1, nat.w), 0, 0.5f), Clamp(sliceBorder / std::max(1, nat.h), 0, 0.5f)};
        PushSliced(out, r, col, sliceBorder * sliceScale, uvBorder);
        return;
    }
    if (imageType != ImageType::Filled || f >= 1) {
        PushQuad(out, r, col, 0, 0, 1, 1);
        return;
    }
    if (f <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == 1) PushQuad(out, r, col, 1 - f, 0, 1, 1);
            else PushQuad(out, r, col, 0, 0, f, 1);
            break;
        case FillMethod::Vertical:
            if (fillOrigin == 1) PushQuad(out, r, col, 0, 1 - f, 1, 1);
            else PushQuad(out, r, col, 0, 0, 1, f);
            break;
        case FillMethod::Radial360: PushRadial(out, r, col, fillOrigin, fillClockwise, f); break;
    }
}

Texture* Image::MainTexture(Vec2 pixelSize) {
    if (sprite.empty()) return nullptr;
    RectTransform* rt = rectTransform();
    UIRect full = rt ? rt->rect() : UIRect{};
    UIRect drawn = DrawnRect();
    // The rect's pixel size, narrowed to the part an aspect-kept sprite covers.
    if (Sliceable(*this) && full.size.x > 0 && sliceScale > 0) {
        // The whole sprite at the scale its corners are drawn at.
        PixelSize nat = Textures::NaturalSize(sprite.path);
        float k = pixelSize.x / full.size.x * sliceScale;
        return Textures::Svg(sprite.path, QuantizedPixels(nat.w * k), QuantizedPixels(nat.h * k));
    }
    if (full.size.x > 0) pixelSize.x *= drawn.size.x / full.size.x;
    if (full.size.y > 0) pixelSize.y *= drawn.size.y / full.size.y;
    return Textures::Svg(sprite.path, QuantizedPixels(pixelSize.x), QuantizedPixels(pixelSize.y));
}

}  // namespace eng
