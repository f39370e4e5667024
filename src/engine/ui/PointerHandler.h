// Components that react to pointers implement this beside Component. The UI sends each
// kind of event to the nearest object, from the one under the pointer up through its
// parents, that has an active, enabled component handling that kind; every handling
// component on that object gets it.
//
//   down / up    the pointer went down on the object / came up after going down on it
//   click        down and up on the same object, with no drag taken over in between
//   drag         begin / move / end once the pointer moved past the drag threshold; a
//                drag taken by another object (a scroll view) cancels the click
//   scroll       mouse wheel over the object
#pragma once
#include "engine/ui/PointerEvent.h"

namespace eng {

class PointerHandler {
public:
    enum Events : unsigned { Down = 1, Up = 2, Click = 4, Drag = 8, Scroll = 16 };
    virtual ~PointerHandler() = default;

    // Which of Events this component handles.
    virtual unsigned pointerEvents() const = 0;

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&) {}
};

}  // namespace eng
