// One rewarded video of an ad network, as the game sees it: ask for one (load), learn
// whether it has arrived (is-loaded), put it on screen (show), and hear what became of
// it through three events. A phone build binds its network's SDK behind this; the
// desktop build ships a local network (LocalAdNetwork) that draws its own sponsor screen.
#pragma once
#include <functional>
#include <string>
#include <utility>

namespace ads {

class RewardedVideo {
public:
    struct Events {
        std::function<void()> earned;                           // the viewer earned the reward
        std::function<void()> closed;                           // the video left the screen, earned or not
        std::function<void(const std::string& error)> failedToLoad;  // no video came; the network's reason
    };

    virtual ~RewardedVideo() = default;
    // A plain ad request: no keywords, no extras.
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // Shows a loaded video; a video that has not loaded is not shown.
    virtual void Show() = 0;

    void Subscribe(Events events) { events_ = std::move(events); }

protected:
    // The listener may destroy this video from inside its handler (a closed video makes
    // way for the next one): each raise copies the handler first and touches nothing after.
    void RaiseEarned() { Raise(events_.earned); }
    void RaiseClosed() { Raise(events_.closed); }
    void RaiseFailedToLoad(const std::string& error) {
        auto handler = events_.failedToLoad;
        if (handler) handler(error);
    }

private:
    static void Raise(const std::function<void()>& h) {
        auto handler = h;
        if (handler) handler();
    }
    Events events_;
};

}  // namespace ads
