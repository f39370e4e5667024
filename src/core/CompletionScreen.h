// The exit door's completion panel as the ball sees it: the ball's finishing roll ends by
// opening it, and a ball made while it shows leaves the covered hearts alone.
#pragma once

class CompletionScreen {
public:
    // The exit door of the scene, or null.
    static CompletionScreen* InScene();

    virtual ~CompletionScreen() = default;
    // Slides the completion panel in and credits the level.
    virtual void CompletePanelAc() = 0;
    // The panel's canvas is up.
    virtual bool PanelShowing() const = 0;
};
