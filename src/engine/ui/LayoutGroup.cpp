/*
 * Arranges a group's children in a row, a column or a grid. ArrangeNow gathers the children that
 * take part with their sizes, and the concrete group's Place sets their upper-left corners, y
 * down, within a block whose size it returns. ArrangeNow then aligns that block inside the padding
 * and writes the children's rects.
 */
#include "engine/ui/LayoutGroup.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace eng {

ROLLIVAN_REGISTER(HorizontalLayoutGroup)
ROLLIVAN_REGISTER(VerticalLayoutGroup)
ROLLIVAN_REGISTER(GridLayoutGroup)

void HorizontalLayoutGroup::Reflect(FieldTable<HorizontalLayoutGroup>& t) {
    ReflectLayout(t);
    t.FIELD(spacing);
}

void VerticalLayoutGroup::Reflect(FieldTable<VerticalLayoutGroup>& t) {
    ReflectLayout(t);
    t.FIELD(spacing);
}

void GridLayoutGroup::Reflect(FieldTable<GridLayoutGroup>& t) {
    ReflectLayout(t);
    t.FIELD(cellSize).FIELD(spacing).FIELD(columns);
}

void LayoutGroup::ArrangeNow() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    std::vector<Placed> items;
    for (Transform* ch : gameObject()->transform().children()) {
        SceneObject* o = ch->gameObject();
        if (!o->activeSelf() || o->destroyQueued()) continue;
        if (auto* rt = o->GetComponent<RectTransform>()) items.push_back({rt, {}, ChildSize(*rt)});
    }
    UIRect r = self->rect();
    Vec2 inner{r.width() - paddingLeft - paddingRight, r.height() - paddingTop - paddingBottom};
    Vec2 block = Place(items, inner);
    if (fitContent) {
        if (FitsWidth()) self->setWidth(block.x + paddingLeft + paddingRight);
        else self->setHeight(block.y + paddingTop + paddingBottom);
        // The resize changed the rect, and the slack below must come from the new size.
        r = self->rect();
        inner = {r.width() - paddingLeft - paddingRight, r.height() - paddingTop - paddingBottom};
    }
    // Where the block sits inside the padding.
    int a = int(childAlignment), row = a / 3, col = a % 3;
    // A block larger than the inner area gets no slack and starts at the left or top padding. With
    // 100 units to spare, columns 0, 1 and 2 shift it by 0, 50 and 100.
    Vec2 slack{std::max(0.0f, inner.x - block.x), std::max(0.0f, inner.y - block.y)};
    Vec2 offset{paddingLeft + slack.x * col * 0.5f, paddingTop + slack.y * row * 0.5f};
    for (Placed& p : items) {
        RectTransform& c = *p.rt;
        // With both anchors on one point, sizeDelta is the child's full size.
        c.anchorMin = c.anchorMax = {0, 1};
        c.sizeDelta = p.size;
        Vec2 tl = offset + p.topLeft;
        // From the upper-left corner (y down) to the pivot, in the parent's y-up space,
        // counted from the group's upper-left corner (the anchor).
        c.setAnchoredPosition({tl.x + p.size.x * c.pivot.x, -(tl.y + p.size.y * (1 - c.pivot.y))});
    }
}

Vec2 HorizontalLayoutGroup::Place(std::vector<Placed>& items, Vec2 inner) {
    float x = 0, h = 0;
    for (auto& p : items) h = std::max(h, p.size.y);
    int row = int(childAlignment) / 3;
    for (auto& p : items) {
        // Shorter children sit in the row by the vertical part of the alignment.
        p.topLeft = {x, (h - p.size.y) * row * 0.5f};
        x += p.size.x + spacing;
    }
    // The loop also adds spacing after the last child: widths 50 and 30 with spacing 10 reach 100,
    // so the row is 90.
    return {items.empty() ? 0 : x - spacing, h};
}

Vec2 VerticalLayoutGroup::Place(std::vector<Placed>& items, Vec2 inner) {
    float y = 0, w = 0;
    for (auto& p : items) w = std::max(w, p.size.x);
    int col = int(childAlignment) % 3;
    for (auto& p : items) {
        p.topLeft = {(w - p.size.x) * col * 0.5f, y};
        y += p.size.y + spacing;
    }
    return {w, items.empty() ? 0 : y - spacing};
}

Vec2 GridLayoutGroup::Place(std::vector<Placed>& items, Vec2 inner) {
    int cols = columns;
    // A row has one gap fewer than cells, hence the extra spacing: 320 wide with cells of 100 and
    // spacing 10 gives 330 / 110 = 3. At least one column is kept because cols divides below.
    if (cols <= 0) cols = std::max(1, int(std::floor((inner.x + spacing.x) / std::max(1.0f, cellSize.x + spacing.x))));
    int n = int(items.size());
    for (int i = 0; i < n; ++i)
        items[i].topLeft = {(i % cols) * (cellSize.x + spacing.x), (i / cols) * (cellSize.y + spacing.y)};
    // Rounds up, so 7 items in 3 columns take 3 rows.
    int rows = (n + cols - 1) / cols;
    int used = std::min(n, cols);
    return {used > 0 ? used * (cellSize.x + spacing.x) - spacing.x : 0, rows > 0 ? rows * (cellSize.y + spacing.y) - spacing.y : 0};
}

}  // namespace eng
