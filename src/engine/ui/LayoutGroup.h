// Lays out the active children of a UI element in a row, a column or a grid, each in
// its own size (a grid gives every child cellSize), in child order. Children are pinned
// to the group's upper-left corner and placed inside the padding; the block of children
// sits in the group by childAlignment when it is smaller than the group. With
// fitContent the group grows or shrinks along its layout direction (the height for a
// column or a grid, the width for a row) to hold its children: a scroll view's content
// made this way scrolls exactly over its rows.
//
// Layout runs each late update; ArrangeNow places the children at once (code that has
// just added rows and wants to read their positions).
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

class LayoutGroup : public Behaviour {
public:
    template <class T>
    static void ReflectLayout(FieldTable<T>& t) {
        t.FIELD(paddingLeft)
            .FIELD(paddingRight)
            .FIELD(paddingTop)
            .FIELD(paddingBottom)
            .FIELD(childAlignment)
            .FIELD(fitContent);
    }

    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitContent = false;

    void ArrangeNow();
    void LateUpdate() override { ArrangeNow(); }

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    struct Placed {
        RectTransform* rt;
        Vec2 topLeft;  // from the group's inner upper-left corner, x right, y down
        Vec2 size;
    };
    // Places the children (sizes given) in a block; returns the block's size.
    virtual Vec2 Place(std::vector<Placed>& items, Vec2 inner) = 0;
    // Which sizes fitContent adjusts: x for rows, y for columns and grids.
    virtual bool FitsWidth() const = 0;
    // The size a child takes (its rect, or the grid's cell).
    virtual Vec2 ChildSize(RectTransform& rt) const { return rt.size(); }
};

// Children side by side, left to right, `spacing` apart.
class HorizontalLayoutGroup : public LayoutGroup {
    ROLLIVAN_COMPONENT(HorizontalLayoutGroup)
public:
    static void Reflect(FieldTable<HorizontalLayoutGroup>& t);
    float spacing = 0;

protected:
    Vec2 Place(std::vector<Placed>& items, Vec2 inner) override;
    bool FitsWidth() const override { return true; }
};

// Children one below the other, top to bottom, `spacing` apart.
class VerticalLayoutGroup : public LayoutGroup {
    ROLLIVAN_COMPONENT(VerticalLayoutGroup)
public:
    static void Reflect(FieldTable<VerticalLayoutGroup>& t);
    float spacing = 0;

protected:
    Vec2 Place(std::vector<Placed>& items, Vec2 inner) override;
    bool FitsWidth() const override { return false; }
};

// Children in cells of cellSize, row by row; `columns` per row (0: as many as fit).
class GridLayoutGroup : public LayoutGroup {
    ROLLIVAN_COMPONENT(GridLayoutGroup)
public:
    static void Reflect(FieldTable<GridLayoutGroup>& t);
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 0;

protected:
    Vec2 Place(std::vector<Placed>& items, Vec2 inner) override;
    bool FitsWidth() const override { return false; }
    Vec2 ChildSize(RectTransform&) const override { return cellSize; }
};

}  // namespace eng
