// A label drawn with a UI font: wrapped to its rectangle's width (or left to run past it
// with horizontalOverflow Overflow), placed by `alignment`, coloured by `color`. With
// richText, <color=#rrggbb> / <color=#rrggbbaa> / <color=name> ... </color> colour parts
// of the string (an unclosed tag colours to the end), and <b>, <i>, <size=N> are
// accepted and dropped. bestFit shrinks the size (between resizeTextMinSize and
// resizeTextMaxSize) until the text fits its rectangle.
//
// fontSize is in canvas units (reference pixels); glyphs are rasterised at the size the
// canvas draws them, so text stays crisp in every window.
#pragma once
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextOverflow { Wrap, Overflow };

// One character to draw, with its colour from the rich-text tags.
struct StyledChar {
    char32_t cp;
    Color32 color;
};

class Text : public Graphic {
    ROLLIVAN_COMPONENT(Text)
public:
    static void Reflect(FieldTable<Text>& t);

    std::string text;
    AssetPath font{"fonts/Comfortaa-Bold.ttf"};
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1;
    TextOverflow horizontalOverflow = TextOverflow::Wrap;
    bool bestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    Texture* MainTexture(Vec2 pixelSize) override;
    bool NeedsTexture() const override { return true; }
    // The size the last build used (fontSize, or the best fit).
    int usedFontSize() const { return usedSize_; }
    // Width and height the text takes at fontSize without wrapping, canvas units.
    Vec2 PreferredSize(float pixelScale = 1) const;

    // Decodes UTF-8 and, when rich, the colour tags; base is the colour outside tags.
    static std::vector<StyledChar> Parse(const std::string& s, bool rich, Color32 base);

protected:
    void OnPopulateMesh(std::vector<UIVertex>& out, float pixelScale) override;
    bool InputsChanged(float pixelScale) override;

private:
    struct Inputs {
        std::string text, font;
        int size, align, overflow, minSize, maxSize, fonts;
        bool rich, best;
        float spacing, pixelScale;
        Color color;
        Vec2 rectMin, rectSize;
        bool SameBesidesStrings(const Inputs& o) const {
            return size == o.size && align == o.align && overflow == o.overflow && minSize == o.minSize &&
                   maxSize == o.maxSize && fonts == o.fonts && rich == o.rich && best == o.best &&
                   spacing == o.spacing && pixelScale == o.pixelScale && color == o.color && rectMin == o.rectMin &&
                   rectSize == o.rectSize;
        }
    };
    Inputs Current(float pixelScale) const;
    std::optional<Inputs> built_;
    std::string builtFace_;
    int builtPixels_ = 0;
    int usedSize_ = 0;
};

}  // namespace eng

ROLLIVAN_ENUM_NAMES(eng::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")
ROLLIVAN_ENUM_NAMES(eng::TextOverflow, "Wrap", "Overflow")
