// Recording what a player presses: keyboard keys, a gamepad's stick and buttons, the
// on-screen controls and taps on the interface all land in the script, and the script
// played back gives the game the same input, frame by frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/TestWorld.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A level scene with the on-screen controls (left, jump, and a pause that holds "Cancel")
// and one interface button, on a 1920x1080 canvas (canvas point = screen pixel).
const char* kControlsScene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Left", "components": [{"type": "RectTransform", "anchoredPosition": [-800, -400], "sizeDelta": [200, 200]},
                                  {"type": "Image"}, {"type": "OnScreenButton", "axisValue": -1}]},
  {"name": "Jump", "components": [{"type": "RectTransform", "anchoredPosition": [800, -400], "sizeDelta": [200, 200]},
                                  {"type": "Image"}, {"type": "OnScreenButton", "keyCode": 32}]},
  {"name": "Pause", "components": [{"type": "RectTransform", "anchoredPosition": [850, 450], "sizeDelta": [150, 150]},
                                   {"type": "Image"}, {"type": "OnScreenButton", "buttonName": "Cancel"}]},
  {"name": "Menu", "components": [{"type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [300, 120]},
                                  {"type": "Image"}, {"type": "Button"}]}]}]})";

class RecorderTest : public WorldTest {
public:  // the player's session below drives the devices
    void SetUp() override {
        WorldTest::SetUp();
        dir = fs::temp_directory_path() / ("recorder-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "controls.json") << kControlsScene;
        UISystem::Install();
        UISystem::Get().SetScreenSizeOverride({1920, 1080});
        InputSystem::Install();
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        padIndex = index;
        pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        Frames(1);
    }
    void TearDown() override {
        if (pad) SDL_JoystickClose(pad);
        if (padIndex >= 0) SDL_JoystickDetachVirtual(padIndex);
        InputSystem::Shutdown();
        UISystem::Get().SetScreenSizeOverride({0, 0});
        WorldTest::TearDown();
        fs::remove_all(dir);
    }

    void StartLevel() {
        SceneManager::LoadSceneFileNow((dir / "controls.json").string(), 1);
        clicks = 0;
        scene().Find("Canvas")->transform().Find("Menu")->gameObject()->GetComponent<Button>()->onClick.AddListener(
            [this] { ++clicks; });
    }
    static void Key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    }
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    void Stick(float x) { SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, Sint16(x * 32767)); }
    void PadButton(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(pad, b, down); }

    // What the game reads in this frame: the ball's axis and jump, the pause menu's cancel,
    // and the clicks of the interface button.
    std::string Seen() const {
        std::ostringstream s;
        s << Input::GetAxisRaw("Horizontal") << " jump " << Input::GetKeyDown(KeyCode::Space)
          << " cancel " << (Input::GetKeyDown(KeyCode::Escape) || Input::GetButtonDown("Cancel")) << " clicks "
          << clicks;
        return s.str();
    }
    // Runs `frames` frames, doing `live` at the start of each, and notes what the game saw.
    template <class F>
    std::vector<std::string> Play(int frames, F live) {
        std::vector<std::string> seen;
        for (int f = 0; f < frames; ++f) {
            live(f);
            Frames(1);
            seen.push_back(Seen());
        }
        return seen;
    }

    fs::path dir;
    SDL_Joystick* pad = nullptr;
    int padIndex = -1;
    int clicks = 0;
};

// Controls at screen points (the canvas is 1920x1080, centred).
constexpr int kLeftX = 160, kLeftY = 940, kJumpX = 1760, kJumpY = 940, kPauseX = 1810, kPauseY = 90;
constexpr int kMenuX = 960, kMenuY = 240;

void PlayerSession(RecorderTest& t, int f) {
    switch (f) {
        case 5: t.Key(SDLK_RIGHT, true); break;               // keyboard: roll right and jump
        case 20:  // a quick tap, let go within the frame
            t.Key(SDLK_SPACE, true);
            t.Key(SDLK_SPACE, false);
            break;
        case 30: t.Key(SDLK_RIGHT, false); break;
        case 35: t.Stick(1); break;                             // gamepad: stick right, A, B
        case 50: t.PadButton(SDL_CONTROLLER_BUTTON_A, true); break;
        case 53: t.PadButton(SDL_CONTROLLER_BUTTON_A, false); break;
        case 60: t.Stick(0); break;
        case 65: t.PadButton(SDL_CONTROLLER_BUTTON_B, true); break;
        case 66: t.PadButton(SDL_CONTROLLER_BUTTON_B, false); break;
        case 70: t.Mouse(SDL_MOUSEBUTTONDOWN, kLeftX, kLeftY); break;  // on-screen controls
        case 90: t.Mouse(SDL_MOUSEBUTTONUP, kLeftX, kLeftY); break;
        case 95: t.Mouse(SDL_MOUSEBUTTONDOWN, kJumpX, kJumpY); break;
        case 97: t.Mouse(SDL_MOUSEBUTTONUP, kJumpX, kJumpY); break;
        case 100:
            t.Mouse(SDL_MOUSEBUTTONDOWN, kPauseX, kPauseY);
            t.Mouse(SDL_MOUSEBUTTONUP, kPauseX, kPauseY);
            break;
        case 110: t.Mouse(SDL_MOUSEBUTTONDOWN, kMenuX, kMenuY); break;  // the interface button
        case 116: t.Mouse(SDL_MOUSEBUTTONUP, kMenuX + 4, kMenuY); break;
        case 120: t.Mouse(SDL_MOUSEBUTTONDOWN, 600, 600); break;        // a drag over nothing
        case 121: t.Mouse(SDL_MOUSEMOTION, 700, 600); break;
        case 122: t.Mouse(SDL_MOUSEBUTTONUP, 800, 600); break;
        default: break;
    }
}

TEST_F(RecorderTest, EveryDeviceLandsInTheScriptAndReplaysFrameForFrame) {
    std::string file = (dir / "take.txt").string();
    InputSystem::Get().Record(file);
    StartLevel();
    std::vector<std::string> live = Play(130, [this](int f) { PlayerSession(*this, f); });
    EXPECT_EQ(clicks, 1);
    InputSystem::Shutdown();  // ends the recording
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* line : {"right down", "jump", "right up",                   // keyboard
                             "key 32 down", "key 32 up", "key 27 down", "key 27 up",  // gamepad A and B
                             "left down", "left up", "pause",                   // on-screen
                             "tap 960 240", "# ", "a drag from 600,600 to 800,600"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    EXPECT_EQ(text.find("tap 160"), std::string::npos) << "on-screen controls are keys, not taps:\n" << text;

    InputSystem::Install();
    InputSystem::Get().PlayScript(InputScript::Load(file));
    StartLevel();
    std::vector<std::string> replay = Play(130, [](int) {});
    ASSERT_EQ(replay.size(), live.size());
    for (size_t f = 0; f < live.size(); ++f) EXPECT_EQ(replay[f], live[f]) << "frame " << f + 1 << "\n" << text;
}

TEST_F(RecorderTest, ARestartBeginsANewTakeAndAnotherSceneEndsIt) {
    std::string file = (dir / "take.txt").string();
    InputSystem::Get().Record(file);
    SceneManager::LoadSceneFileNow((dir / "controls.json").string(), 0);  // the menu is not recorded
    Play(5, [](int f) {
        if (f == 1) Key(SDLK_c, true);
        if (f == 2) Key(SDLK_c, false);
    });
    StartLevel();
    Play(10, [](int f) { if (f == 2) Key(SDLK_LEFT, true); });
    StartLevel();  // the level restarts with Left still held
    Play(10, [](int f) { if (f == 4) Key(SDLK_LEFT, false); });
    SceneManager::LoadSceneFileNow((dir / "controls.json").string(), 2);  // the next level
    Play(10, [](int f) { if (f == 1) Key(SDLK_SPACE, true); });
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("level 1 (take 2)"), std::string::npos) << text;
    EXPECT_NE(text.find("\n0 left down\n0.083 left up\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("key 32"), std::string::npos) << "nothing after level 1 ended:\n" << text;
    EXPECT_EQ(text.find("key 99"), std::string::npos) << "nothing from the menu before it:\n" << text;
}

TEST(RecorderTimes, LinesFireInTheFrameTheyWereRecordedIn) {
    EXPECT_EQ(ScriptTime(1.0 / 60, 0), "0.016");
    EXPECT_EQ(ScriptTime(1.25, 1.25 - 1.0 / 60), "1.25");
    EXPECT_EQ(ScriptTime(2.0005, 2.0001), "2.0005") << "frames under a millisecond apart keep six decimals";
    // Every frame of a minute at 60 a second: the written time fires in that frame, never before.
    double clock = 0, previous = 0;
    for (int f = 0; f < 3600; ++f) {
        previous = clock;
        clock += 1.0 / 60;
        double t = std::stod(ScriptTime(clock, previous));
        ASSERT_LE(t, clock + 1e-6) << f;
        ASSERT_GT(t, previous + 1e-6) << f;
    }
}

TEST(RecorderFile, AnUnwritablePathIsReportedWithItsName) {
    InputRecorder r;
    try {
        r.Start("/nonexistent-folder/take.txt");
        FAIL() << "no error";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/take.txt"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(r.active());
}

}  // namespace
