/*
 * Gathers keyboard, gamepad, mouse and touch events, together with scripted actions, into Input
 * once a frame. Install opens SDL's subsystems and joins the engine's loop; from then on
 * BeginFrame polls events through HandleEvent, which sends them on to the pad and pointer helpers,
 * then advances the script and latches the result. One Devices object, reached through D(), holds
 * the state that the free functions and the InputSystem methods share. Keyboard and gamepad press
 * through separate feeds, so one can be released without touching the other.
 */
#include "engine/input/InputSystem.h"

#include <cmath>
#include <map>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/OnScreenButton.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/data/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/UISystem.h"
#include "engine/input/internal/InputEvents.h"
#include "engine/ui/internal/UIEvents.h"

namespace eng {

namespace {

struct Feed : InputFeed {};

struct Devices {
    Feed keyboard, gamepad;
    InputScriptPlayer script;
    InputRecorder recorder;
    double scriptClock = 0;
    // installed follows the SDL subsystems and is reset by Shutdown; listening stays set, so a
    // later Install doesn't register the scene listener a second time.
    bool installed = false, listening = false;
    std::vector<SDL_GameController*> pads;
    SDL_GameController* lastPad = nullptr;  // the one pressed last: it rumbles
    std::map<SDL_FingerID, int> fingers;    // SDL finger ids to pointer ids 0..
    std::vector<std::function<void(const SDL_Event&)>> listeners;
};

Devices& D() {
    static Devices* d = new Devices;  // outlives static feeds that release into Input at exit
    return *d;
}

constexpr float kStickDeadZone = 0.25f;

// Takes a device index, which can shift as devices come and go, while ClosePad takes an instance
// id that stays with its device. The index is turned into an instance id to compare it with the
// pads already open.
void OpenPad(int index) {
    if (!SDL_IsGameController(index)) return;
    // Pads present at start-up also announce themselves as added: open each once.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    for (auto* pad : D().pads)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(index)) {
        D().pads.push_back(pad);
        if (!D().lastPad) D().lastPad = pad;
    }
}

void ClosePad(SDL_JoystickID id) {
    auto& pads = D().pads;
    for (size_t i = 0; i < pads.size(); ++i) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads[i])) != id) continue;
        if (D().lastPad == pads[i]) D().lastPad = nullptr;
        SDL_GameControllerClose(pads[i]);
        pads.erase(pads.begin() + i);
        break;
    }
    // Rumble falls back to the earliest opened pad still present; with none left lastPad stays
    // null and Rumble returns false.
    if (!D().lastPad && !pads.empty()) D().lastPad = pads.front();
    // All pads share this feed, so letting go of it while another pad remains would drop that
    // pad's presses too.
    if (pads.empty()) Input::ReleaseAll(&D().gamepad);
}

// Turns a button into presses on the shared gamepad feed, for both press and release. Buttons
// without a case return early, so they neither mark keys as in use nor change which pad rumbles.
void PadButton(SDL_GameControllerButton b, bool down, SDL_JoystickID which) {
    InputFeed* f = &D().gamepad;
    auto set = [&](int key) { down ? Input::PressKey(f, key) : Input::ReleaseKey(f, key); };
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: set(KeyCode::Space); break;
        // The d-pad is the arrow keys: it rolls the ball and moves a menu's focus.
        case SDL_CONTROLLER_BUTTON_DPAD_UP: set(KeyCode::UpArrow); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: set(KeyCode::DownArrow); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: set(KeyCode::LeftArrow); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: set(KeyCode::RightArrow); break;
        case SDL_CONTROLLER_BUTTON_START: set(KeyCode::Escape); break;
        case SDL_CONTROLLER_BUTTON_B:
            down ? Input::PressButton(f, "Cancel") : Input::ReleaseButton(f, "Cancel");
            break;
        default: return;
    }
    if (down) {
        Input::SetKeysInUse(true);
        for (auto* pad : D().pads)
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == which) D().lastPad = pad;
    }
}

// Stick beyond its dead zone (rescaled to 0..1), on every pad (the d-pad presses arrow keys).
float PadHorizontal() {
    float sum = 0;
    for (auto* pad : D().pads) {
        float x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
        // Subtracting the dead zone before rescaling lets the value start from 0 at its edge
        // instead of jumping to 0.25. For example x = 0.625 gives (0.625 - 0.25) / 0.75 = 0.5, and
        // -0.625 gives -0.5.
        if (std::fabs(x) > kStickDeadZone) sum += (x - std::copysign(kStickDeadZone, x)) / (1 - kStickDeadZone);
    }
    return Clamp(sum, -1.0f, 1.0f);
}

Vec2 OutputSize() {
    Renderer& r = Renderer::Get();
    return r.isOpen() ? Vec2{float(r.outputWidth()), float(r.outputHeight())} : Vec2{1920, 1080};
}

// Mouse and touch samples both go through here. Only a press marks keys as no longer in use, which
// brings the on-screen controls back; moves and releases leave that flag alone.
void Pointer(int id, PointerSample::Phase phase, Vec2 at) {
    PointerSample s;
    s.pointerId = id;
    s.phase = phase;
    s.position = at;
    Input::AddPointerSample(s);
    if (phase == PointerSample::Phase::Down) Input::SetKeysInUse(false);
}

}  // namespace

InputSystem& InputSystem::Get() {
    static InputSystem s;
    return s;
}

void InputSystem::Install() {
    Devices& d = D();
    if (!d.installed) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
            Log(std::string("input: no game controller support: ") + SDL_GetError());
            SDL_InitSubSystem(SDL_INIT_EVENTS);
        }
        for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
        d.installed = true;
    }
    if (!d.listening) {
        // The script's clock counts from each scene's start.
        SceneManager::AddActivationListener([](int index) {
            D().scriptClock = 0;
            D().recorder.SceneStarted(index);
        });
        d.listening = true;
    }
    Engine::Get().AddSystem(&Get());
}

void InputSystem::Shutdown() {
    Devices& d = D();
    d.recorder.Finish();
    Input::SetPointerObserver({});
    Engine::Get().RemoveSystem(&Get());
    for (auto* pad : d.pads) SDL_GameControllerClose(pad);
    d.pads.clear();
    d.lastPad = nullptr;
    if (d.installed) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    d.installed = false;
    Input::Clear();
}

void InputSystem::PlayScript(InputScript script) {
    D().script.Play(std::move(script));
    D().script.tapHandler = [](Vec2 reference) { UISystem::Get().Tap(reference); };
    // Drags arrive in reference pixels, while the UI's pointer calls take its own screen pixels,
    // so each axis is scaled: on a 1280x720 screen (960, 540) becomes (640, 360).
    D().script.dragHandler = [](PointerSample::Phase phase, int id, Vec2 reference) {
        UISystem& ui = UISystem::Get();
        Vec2 size = ui.screenSize();
        Vec2 at{reference.x * size.x / 1920.0f, reference.y * size.y / 1080.0f};
        if (phase == PointerSample::Phase::Down) ui.PointerDown(id, at);
        else if (phase == PointerSample::Phase::Move) ui.PointerMove(id, at);
        else ui.PointerUp(id, at);
    };
    D().scriptClock = 0;
}

void InputSystem::Record(const std::string& path) {
    D().recorder.Start(path);
    // Presses are sorted before the interface handles them: one that lands on an on-screen
    // control is recorded as that control's keys, any other as a tap.
    Input::SetPointerObserver([](const PointerSample& s) {
        Vec2 screen = UISystem::Get().screenSize();
        Vec2 reference{s.position.x * 1920.0f / screen.x, s.position.y * 1080.0f / screen.y};
        bool onControl = false;
        // Only a press is raycast; moves and releases are passed on with onControl false. The
        // search goes up through the parents because the object hit may be a child of the control,
        // such as a joystick's handle.
        if (s.phase == PointerSample::Phase::Down)
            if (SceneObject* hit = UISystem::Get().Raycast(s.position).object)
                onControl = hit->GetComponentInParent<OnScreenControl>() != nullptr;
        D().recorder.NotePointer(s, reference, onControl);
    });
}

bool InputSystem::scriptPlaying() const { return D().script.playing() && !D().script.finished(); }

namespace input {

void AddEventListener(std::function<void(const SDL_Event&)> f) { D().listeners.push_back(std::move(f)); }

// A result of 0 means no key, and HandleEvent drops such events. SDL gives keys without a
// character codes far above the ASCII range, so those not listed in the switch, such as F1, end as
// 0, while SDLK_a passes through as 97.
int GameKeyCode(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_KP_ENTER: return KeyCode::Return;
        default: break;
    }
    // Letters, digits, space, escape, return... are ASCII in both code sets.
    return (sym > 0 && sym < 128) ? int(sym) : 0;
}

void HandleEvent(const SDL_Event& e) {
    Devices& d = D();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            int code = GameKeyCode(e.key.keysym.sym);
            if (!code) break;
            if (e.type == SDL_KEYDOWN) {
                Input::PressKey(&d.keyboard, code);
                Input::SetKeysInUse(true);
            } else {
                Input::ReleaseKey(&d.keyboard, code);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            // Keys let go while another window has the focus never send their release here.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::ReleaseAll(&d.keyboard);
            break;
        case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            PadButton(SDL_GameControllerButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN, e.cbutton.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // int(0.25 * 32767) is 8191, so drift up to there doesn't hide the on-screen controls.
            // The event's axis isn't checked: the right stick and the triggers count as well.
            if (std::abs(e.caxis.value) > int(kStickDeadZone * 32767)) Input::SetKeysInUse(true);
            break;
        // Touches come as finger events; SDL's mouse copies of them are skipped.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // The mouse is pointer -1, which no finger can have since their ids start at 0.
            Pointer(-1, e.type == SDL_MOUSEBUTTONDOWN ? PointerSample::Phase::Down : PointerSample::Phase::Up,
                    {float(e.button.x), float(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::SetMousePosition({float(e.motion.x), float(e.motion.y)});
            // The position is tracked at all times, but a Move sample is made only while the left
            // button is held, so hovering yields no pointer samples.
            if (e.motion.state & SDL_BUTTON_LMASK) Pointer(-1, PointerSample::Phase::Move, {float(e.motion.x), float(e.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vec2 size = OutputSize();
            Vec2 at{e.tfinger.x * size.x, e.tfinger.y * size.y};
            if (e.type == SDL_FINGERDOWN) {
                // Finds the lowest id that no finger on the screen is using: with 0 and 2 taken,
                // the new finger gets 1. A lifted finger frees its id for the next one.
                int id = 0;
                for (bool taken = true; taken; ++id) {
                    taken = false;
                    for (auto& [f, used] : d.fingers) taken |= used == id;
                    if (!taken) break;
                }
                d.fingers[e.tfinger.fingerId] = id;
                Pointer(id, PointerSample::Phase::Down, at);
            } else {
                auto it = d.fingers.find(e.tfinger.fingerId);
                if (it == d.fingers.end()) break;
                Pointer(it->second, e.type == SDL_FINGERUP ? PointerSample::Phase::Up : PointerSample::Phase::Move, at);
                if (e.type == SDL_FINGERUP) d.fingers.erase(it);
            }
            break;
        }
        default: break;
    }
}

}  // namespace input

bool InputSystem::Rumble(float strength, int milliseconds) {
    SDL_GameController* pad = D().lastPad;
    if (!pad) return false;
    // Both motors get the same level, on SDL's scale of 0 to 65535: strength 0.5 gives 32767.
    // Clamping first keeps the result within 16 bits.
    Uint16 level = Uint16(Clamp01(strength) * 0xFFFF);
    return SDL_GameControllerRumble(pad, level, level, Uint32(milliseconds)) == 0;
}

void InputSystem::BeginFrame() {
    Devices& d = D();
    Input::ClearPointerSamples();
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            input::HandleEvent(e);
            ui::HandleEvent(e);
            for (auto& f : d.listeners) f(e);
        }
    }
    // Set every frame, even to 0, so a stick let go or a pad unplugged gives up its share of the
    // axis.
    Input::SetAxis(&d.gamepad, "Horizontal", PadHorizontal());

    // Scripts count game time; while the game is paused (time scale 0) real time stands
    // in, or a script that pauses could never reach its line that resumes.
    d.scriptClock += Time::timeScale() > 0 ? Time::deltaTime() : Time::unscaledDeltaTime();
    Vec2 size = OutputSize();
    d.script.Advance(d.scriptClock, int(size.x), int(size.y));

    // Latching comes after devices and script have both fed Input, so their presses show up in the
    // same frame; the recorder runs last to see the latched result.
    Input::LatchFrame();
    d.recorder.Observe(d.scriptClock);
}

void InputSystem::SceneUnloaded() {
    // The world was reset (tests): forget every press and the script's place.
    D().script.Stop();
    D().scriptClock = 0;
    Input::Clear();
}

}  // namespace eng
