"""The pieces every UI generator in tools/gen builds its nodes from: a rectangle, a text
with its outline and shadow, an image, a call, a click sound, a pressable button part and
a plain node. Each returns the JSON value a scene or template file holds, so the
generators only arrange them (see docs/ui.md for what the fields mean)."""

CLICK_CLIP = "audio/button_click.wav"


def rt(pos, size=None, amin=None, amax=None, pivot=None):
    """A RectTransform: the pivot at `pos` from the anchors, `size` beyond their span."""
    c = {"type": "RectTransform", "anchoredPosition": pos}
    if size is not None: c["sizeDelta"] = size
    if amin: c["anchorMin"] = amin
    if amax: c["anchorMax"] = amax
    if pivot: c["pivot"] = pivot
    return c


def text(s, size, color="#FFFFFF", align="MiddleCenter", outline=None, offset=3, shadow=False, best=None):
    """A label that ignores the pointer: its Text, then an Outline of `outline` drawn
    `offset` units down-right, then a soft drop Shadow. `best`: (min, max) sizes to fit
    the text into its rectangle, wrapping it."""
    t = {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False,
         "horizontalOverflow": "Overflow"}
    if best:
        t.update({"horizontalOverflow": "Wrap", "bestFit": True, "resizeTextMinSize": best[0], "resizeTextMaxSize": best[1]})
    comps = [t]
    if outline: comps.append({"type": "Outline", "effectColor": outline, "effectDistance": [offset, -offset]})
    if shadow: comps.append({"type": "Shadow", "effectColor": [0, 0, 0, 0.35], "effectDistance": [3, -5]})
    return comps


def image(sprite, color=None, ray=False, aspect=True):
    """An Image of `sprite`; `ray`: it stops pointers; `aspect`: the sprite keeps its proportions."""
    c = {"type": "Image", "sprite": sprite, "raycastTarget": ray, "preserveAspect": aspect}
    if color: c["color"] = color
    return c


def call(method, target=".", component=None):
    """One entry of a button's onClick: `method` on the object at `target`."""
    c = {"target": {"ref": target}, "method": method}
    if component: c["component"] = component
    return c


def click_sound(source):
    """The button's click, played on the AudioSource of the object at `source`."""
    return {"type": "ButtonClickSound", "AudioSource": {"ref": source}, "ClickSound": CLICK_CLIP}


def pressable(calls, transition="Scale", pressed_scale=0.92, interactable=None):
    """A Button component making `calls` when pressed, squeezing to `pressed_scale`."""
    c = {"type": "Button", "transition": transition, "pressedScale": pressed_scale}
    if interactable is not None: c["interactable"] = interactable
    c["onClick"] = calls
    return c


def node(name, comps, children=None, active=True):
    """A scene node; `children` only when there are some, `active` only when off."""
    n = {"name": name, "components": comps}
    if children: n["children"] = children
    if not active: n["active"] = False
    return n
