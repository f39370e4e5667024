/*
 * Turns a string into textured quads in canvas units. Parse decodes the characters and their
 * colours, BreakLines splits them by glyph advance, and OnPopulateMesh picks a font size, places
 * each line and emits six vertices for each drawn glyph. InputsChanged keeps a snapshot of what
 * the mesh depends on and reports when it differs. The build also records its font path and pixel
 * size, which MainTexture uses to find the atlas that the texture coordinates refer to.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <cstring>

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ROLLIVAN_REGISTER(Text)

void Text::Reflect(FieldTable<Text>& t) {
    ReflectGraphic(t);
    t.FIELD(text)
        .FIELD(font)
        .FIELD(fontSize)
        .FIELD(alignment)
        .FIELD(richText)
        .FIELD(lineSpacing)
        .FIELD(horizontalOverflow)
        .FIELD(bestFit)
        .FIELD(resizeTextMinSize)
        .FIELD(resizeTextMaxSize);
}

namespace {

// One UTF-8 code point from s at i (advancing i); a broken byte reads as U+FFFD.
char32_t DecodeUtf8(const std::string& s, size_t& i) {
    // Reads past the end give 0, which is no continuation byte, so a cut-off sequence ends as
    // U+FFFD.
    auto b = [&](size_t k) { return k < s.size() ? (unsigned char)s[k] : 0u; };
    unsigned c = b(i);
    // n is the number of continuation bytes the lead byte announces, or -1 for a byte that cannot
    // start a character.
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits. For C3 A9, n is 1: C3 & 1F = 3, then (3 << 6) |
    // 29 = E9 hex.
    char32_t cp = n == 0 ? c : c & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
        unsigned cc = b(i + k);
        if ((cc & 0xC0) != 0x80) {
            // Skips the lead and the valid continuation bytes but not the offending one, which may
            // start the next character.
            i += k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += n + 1;
    return cp;
}

bool ParseHexColor(const std::string& v, Color32& out) {
    if (v.size() != 7 && v.size() != 9) return false;
    if (v[0] != '#') return false;
    unsigned vals[4] = {0, 0, 0, 255};
    // Starting d at 1 skips the '#': k = 0 reads characters 1 and 2, k = 2 reads 3 and 4. With
    // seven characters the loop ends after three pairs and alpha stays 255.
    for (size_t k = 0; k + 1 < v.size(); k += 2) {
        unsigned x = 0;
        for (int d = 1; d <= 2; ++d) {
            char ch = v[k + d];
            x <<= 4;
            if (ch >= '0' && ch <= '9') x |= unsigned(ch - '0');
            else if (ch >= 'a' && ch <= 'f') x |= unsigned(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F') x |= unsigned(ch - 'A' + 10);
            else return false;
        }
        vals[k / 2] = x;
    }
    out = Color32(uint8_t(vals[0]), uint8_t(vals[1]), uint8_t(vals[2]), uint8_t(vals[3]));
    return true;
}

bool ParseColorValue(std::string v, Color32& out) {
    // Strips one pair of matching quotes, so color="red" and color=red mean the same. Names are
    // matched case-sensitively.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (ParseHexColor(v, out)) return true;
    static const std::pair<const char*, Color32> kNames[] = {
        {"white", {255, 255, 255}}, {"black", {0, 0, 0}},     {"red", {255, 0, 0}},      {"green", {0, 128, 0}},
        {"blue", {0, 0, 255}},      {"yellow", {255, 255, 0}}, {"orange", {255, 165, 0}}, {"cyan", {0, 255, 255}},
        {"magenta", {255, 0, 255}}, {"grey", {128, 128, 128}}, {"gray", {128, 128, 128}}};
    for (auto& [n, c] : kNames)
        if (v == n) {
            out = c;
            return true;
        }
    return false;
}

struct Line {
    size_t begin, end;  // chars [begin, end) drawn on this line
    float width;        // font pixels
};

// Breaks the characters into lines no wider than maxWidth font pixels (<0: no wrapping).
// Breaks go at spaces; a word longer than a line is cut between letters.
std::vector<Line> BreakLines(const std::vector<StyledChar>& cs, FontFace& face, float scale, float maxWidth,
                             bool* cutWord = nullptr) {
    if (cutWord) *cutWord = false;
    std::vector<Line> lines;
    auto adv = [&](size_t i) {
        float a = float(face.GlyphOf(cs[i].cp).advance);
        return a * scale;
    };
    size_t begin = 0;
    // The <= lets a trailing newline produce a last, empty line: for "ab" plus a newline, begin
    // reaches 3, equal to the size, and {3, 3, 0} is added.
    while (begin <= cs.size()) {
        float w = 0, wAtSpace = 0;
        size_t i = begin, lastSpace = std::string::npos;
        bool broke = false;
        for (; i < cs.size(); ++i) {
            if (cs[i].cp == U'\n') break;
            float a = adv(i);
            // i > begin leaves at least one character on each cut line, so the loop advances even
            // when a glyph is wider than maxWidth. A space never forces a break and may hang past
            // the edge.
            if (maxWidth >= 0 && w + a > maxWidth + 0.01f && i > begin && cs[i].cp != U' ') {
                if (lastSpace != std::string::npos) {
                    // The space itself is neither drawn nor measured. With advances of 10 and
                    // maxWidth 30, "ab cd" overflows at 'c' and yields {0, 2, 20}; the next line
                    // begins at 3.
                    lines.push_back({begin, lastSpace, wAtSpace});
                    begin = lastSpace + 1;
                } else {
                    lines.push_back({begin, i, w});
                    begin = i;
                    if (cutWord) *cutWord = true;
                }
                broke = true;
                break;
            }
            if (cs[i].cp == U' ') {
                lastSpace = i;
                wAtSpace = w;
            }
            w += a;
        }
        if (broke) continue;
        lines.push_back({begin, i, w});
        if (i >= cs.size()) break;
        begin = i + 1;  // past the newline
    }
    return lines;
}

}  // namespace

// The top of the stack is the current colour. Its bottom entry is base and is never popped, so
// surplus closing tags do no harm.
std::vector<StyledChar> Text::Parse(const std::string& s, bool rich, Color32 base) {
    std::vector<StyledChar> out;
    std::vector<Color32> stack{base};
    size_t i = 0;
    while (i < s.size()) {
        if (rich && s[i] == '<') {
            size_t close = s.find('>', i);
            if (close != std::string::npos) {
                std::string tag = s.substr(i + 1, close - i - 1);
                bool known = true;
                Color32 c;
                if (tag.rfind("color=", 0) == 0 && ParseColorValue(tag.substr(6), c)) {
                    stack.push_back(c);
                } else if (tag == "/color") {
                    if (stack.size() > 1) stack.pop_back();
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
                           (tag.rfind("size=", 0) == 0 && tag.size() > 5 &&
                            tag.find_first_not_of("0123456789.", 5) == std::string::npos)) {
                    // Accepted and dropped: the shipped font has one weight.
                } else {
                    // An unknown tag or unreadable colour is drawn as ordinary text, beginning
                    // with its '<'.
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        char32_t cp = DecodeUtf8(s, i);
        // Dropped so that a CR LF pair breaks the line once and leaves no glyph for the CR.
        if (cp == U'\r') continue;
        // Colour tags keep the base alpha so a faded text fades its coloured parts too.
        Color32 c = stack.back();
        // Only tagged colours are scaled, because base already carries its own alpha. An opaque
        // tag colour over a base alpha of 128 becomes 128.
        if (stack.size() > 1) c.a = uint8_t((unsigned(c.a) * base.a) / 255);
        out.push_back({cp, c});
    }
    return out;
}

// Everything but the text and the font's path, which InputsChanged compares in place.
Text::Inputs Text::Current(float pixelScale) const {
    RectTransform* rt = rectTransform();
    UIRect r = rt ? rt->rect() : UIRect{};
    // The font generation is included so that a change in it also counts as changed input.
    return {std::string(), std::string(), fontSize, int(alignment), int(horizontalOverflow), resizeTextMinSize, resizeTextMaxSize,
            Fonts::generation(), richText, bestFit, lineSpacing, pixelScale, color, r.min, r.size};
}

bool Text::InputsChanged(float pixelScale) {
    // Asked every frame: the strings are compared in place and copied only on a change.
    Inputs now = Current(pixelScale);
    // The test of built_ comes first: on the first call there is no snapshot to dereference.
    bool changed = !built_ || built_->text != text || built_->font != font.path || !built_->SameBesidesStrings(now);
    if (changed) {
        now.text = text;
        now.font = font.path;
        built_ = std::move(now);
    }
    return changed;
}

void Text::OnPopulateMesh(std::vector<UIVertex>& out, float pixelScale) {
    usedSize_ = fontSize;
    if (pixelScale <= 0) pixelScale = 1;
    std::vector<StyledChar> cs = Parse(text, richText, Color32::From(color));
    if (cs.empty()) return;
    RectTransform* rt = rectTransform();
    UIRect r = rt ? rt->rect() : UIRect{};
    const std::string path = font.empty() ? Fonts::kDefault : font.path;
    const bool wrap = horizontalOverflow == TextOverflow::Wrap;

    int size = std::max(1, fontSize);
    if (bestFit) {
        // Measure once at the largest size and scale: metrics grow linearly with size.
        int hi = std::max(1, resizeTextMaxSize), lo = std::clamp(resizeTextMinSize, 1, hi);
        FontFace* ref = Fonts::Get(path, std::max(1, int(std::lround(hi * pixelScale))));
        if (!ref) return;
        // Canvas units per reference pixel. With hi = 40 and an 80 pixel face this is 0.5; at s =
        // 20, k is 0.5, so a 100 unit width allows 100 / 0.25 = 400 reference pixels.
        float refUnit = float(hi) / float(ref->pixelSize());
        // Stays at the smallest size when no candidate fits. The search runs downwards, so the
        // first fit is the largest.
        size = lo;
        for (int s = hi; s >= lo; --s) {
            float k = float(s) / float(hi);  // this size relative to the reference
            float maxW = wrap ? r.width() / (refUnit * k) : -1;
            bool cut = false;
            auto lines = BreakLines(cs, *ref, 1, maxW, &cut);
            float h = (float(lines.size() - 1) * ref->lineSkip() * lineSpacing + ref->ascent() - ref->descent()) * refUnit * k;
            float w = 0;
            for (auto& l : lines) w = std::max(w, l.width * refUnit * k);
            // A size that must cut a word in two does not fit either.
            if (h <= r.height() + 0.01f && (wrap || w <= r.width() + 0.01f) && !cut) {
                size = s;
                break;
            }
        }
        usedSize_ = size;
    }

    int px = std::max(1, int(std::lround(size * pixelScale)));
    FontFace* face = Fonts::Get(path, px);
    if (!face) return;
    builtFace_ = path;
    builtPixels_ = px;
    // Divides by the rounded px rather than using pixelScale, so rounding does not alter the size
    // on the canvas. Size 15 at scale 1.5 uses 23 pixels, and 15 / 23 scales them back to 15
    // units.
    const float unit = float(size) / float(px);  // canvas units per font pixel
    auto lines = BreakLines(cs, *face, 1, wrap ? r.width() / unit : -1);

    const float lineStep = face->lineSkip() * lineSpacing * unit;
    const float blockH = float(lines.size() - 1) * lineStep + (face->ascent() - face->descent()) * unit;
    int a = int(alignment);
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, giving row 1 and col
    // 2.
    int row = a / 3, col = a % 3;  // row 0 upper .. 2 lower; col 0 left .. 2 right
    // y grows upwards, so top is the block's upper edge and later lines subtract from it.
    float top = row == 0 ? r.max().y : row == 1 ? r.center().y + blockH * 0.5f : r.min.y + blockH;
    const float aw = float(face->atlasWidth()), ah = float(face->atlasHeight());

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& L = lines[li];
        float w = L.width * unit;
        float x = col == 0 ? r.min.x : col == 1 ? r.center().x - w * 0.5f : r.max().x - w;
        float baseline = top - face->ascent() * unit - float(li) * lineStep;
        for (size_t i = L.begin; i < L.end; ++i) {
            const Glyph& g = face->GlyphOf(cs[i].cp);
            if (g.drawn) {
                float x0 = x + g.minX * unit, x1 = x0 + g.atlas.w * unit;
                float y1 = baseline + g.maxY * unit, y0 = y1 - g.atlas.h * unit;
                float u0 = g.atlas.x / aw, u1 = (g.atlas.x + g.atlas.w) / aw;
                // v grows down the atlas while y grows up, so v0 belongs to the top edge y1.
                float v0 = g.atlas.y / ah, v1 = (g.atlas.y + g.atlas.h) / ah;
                Color32 c = cs[i].color;
                UIVertex bl{{x0, y0}, c, {u0, v1}}, tl{{x0, y1}, c, {u0, v0}}, tr{{x1, y1}, c, {u1, v0}},
                    br{{x1, y0}, c, {u1, v1}};
                out.insert(out.end(), {bl, br, tr, bl, tr, tl});  // the renderer's upright-quad order
            }
            // Undrawn glyphs such as spaces still move the pen. Kerning applies only between
            // neighbours on the same line.
            x += g.advance * unit;
            if (i + 1 < L.end) x += face->Kerning(cs[i].cp, cs[i + 1].cp) * unit;
        }
    }
}

Texture* Text::MainTexture(Vec2) {
    if (builtFace_.empty()) return nullptr;
    FontFace* face = Fonts::Get(builtFace_, builtPixels_);
    return face ? face->AtlasTexture() : nullptr;
}

// Uses fontSize even when bestFit is on. Newlines still split the text, so the width is that of
// the longest line; empty text or an unavailable font gives a zero size.
Vec2 Text::PreferredSize(float pixelScale) const {
    std::vector<StyledChar> cs = Parse(text, richText, Color32::From(color));
    int size = std::max(1, fontSize);
    int px = std::max(1, int(std::lround(size * pixelScale)));
    FontFace* face = Fonts::Get(font.empty() ? Fonts::kDefault : font.path, px);
    if (!face || cs.empty()) return {};
    float unit = float(size) / float(px);
    auto lines = BreakLines(cs, *face, 1, -1);
    float w = 0;
    for (auto& l : lines) w = std::max(w, l.width * unit);
    float h = (float(lines.size() - 1) * face->lineSkip() * lineSpacing + face->ascent() - face->descent()) * unit;
    return {w, h};
}

}  // namespace eng
