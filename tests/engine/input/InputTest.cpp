// Merged input: the axis from every feed, key edges per frame, the reset of the
// on-screen controls, SDL events, and input scripts (parsing and replay timing).
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/TestWorld.h"
#include "engine/data/Assets.h"
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/internal/InputEvents.h"
#include "engine/core/SceneObject.h"

using namespace eng;

namespace {

// Plays one input source in these tests. The address of an instance is the identity that Input
// files presses and axis values under, so two instances holding the same key count as two holders,
// and what an instance held goes away when it is destroyed.
struct TestFeed : InputFeed {
    bool onScreen = false;
    int resets = 0;
    // Input::ResetControls picks its feeds by this answer. The default of false makes a feed
    // behave like a physical device, whose keys survive a reset.
    bool releasedByReset() const override { return onScreen; }
    // Counting the calls shows which feeds were told about a reset, and that each was told once.
    void OnControlsReset() override { ++resets; }
};

class InputTest : public ::testing::Test {
protected:
    // Input keeps its state in statics shared by every test in the process. It is cleared on both
    // sides, so a key left held by one test can't shift the axis or hide a press in the next.
    void SetUp() override { Input::Clear(); }
    void TearDown() override { Input::Clear(); }
};

TEST_F(InputTest, FeedsMergeIntoOneClampedAxis) {
    struct Case {
        const char* what;
        int key;        // keyboard key held, 0 for none
        float pad;      // gamepad stick
        float onScreen; // on-screen joystick
        float expected;
    };
    // The feeds are summed and the sum is held to -1..1. D plus a stick at 0.6 gives 1.6, read as
    // 1; the left arrow plus -0.7 gives -1.7, read as -1; 0.5 against -0.25 stays 0.25, as sums
    // inside the range are not rounded to a full step.
    const Case cases[] = {
        {"nothing", 0, 0, 0, 0},
        {"right arrow", KeyCode::RightArrow, 0, 0, 1},
        {"A key", KeyCode::A, 0, 0, -1},
        {"stick alone stays analog", 0, 0.4f, 0, 0.4f},
        {"key plus stick clamps", KeyCode::D, 0.6f, 0, 1},
        {"left plus joystick clamps", KeyCode::LeftArrow, 0, -0.7f, -1},
        {"opposite feeds cancel", KeyCode::RightArrow, 0, -1, 0},
        {"stick against joystick", 0, 0.5f, -0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that they are destroyed after each row. Feeds that outlived
        // a row would add their key and stick values to the next one.
        TestFeed keyboard, pad, screen;
        if (c.key) Input::PressKey(&keyboard, c.key);
        Input::SetAxis(&pad, "Horizontal", c.pad);
        Input::SetAxis(&screen, "Horizontal", c.onScreen);
        // Read with no LatchFrame before it: the axis follows the held state at once, while key
        // edges wait for the latch.
        EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), c.expected, 1e-5) << c.what;
    }
    // Feeds gone (destroyed): nothing left over.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

TEST_F(InputTest, AKeyDownIsTrueForExactlyOneFrame) {
    TestFeed keyboard, pad;
    Input::PressKey(&keyboard, KeyCode::Space);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));  // edges show once the frame latches
    Input::LatchFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // No feed pressed a button here. The space key alone raises "Jump".
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // A latch with no new press in between ends the down edge, while the key itself remains held.
    Input::LatchFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));

    // A second feed on a held key is no new press; the key stays held until both let go.
    Input::PressKey(&pad, KeyCode::Space);
    Input::ReleaseKey(&keyboard, KeyCode::Space);
    Input::LatchFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    Input::ReleaseKey(&pad, KeyCode::Space);
    Input::LatchFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Input::LatchFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

    // Press and release inside one frame: a down and an up in the same frame.
    Input::TapKey(&keyboard, KeyCode::Escape);
    Input::LatchFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    // The tap was over before the latch, so the key never reads as held although both of its edges
    // are reported. Code that polls only GetKey would miss such a tap.
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Input::LatchFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetButtonDown("Cancel"));
}

TEST_F(InputTest, CancelComesFromItsButtonOrTheEscapeKey) {
    TestFeed pad;
    Input::PressButton(&pad, "Cancel");
    Input::LatchFrame();
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    // The link runs one way: the Escape key raises "Cancel", but the "Cancel" button does not
    // press Escape. Game code that wants both sources has to ask for the button.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetButtonDown("Submit"));
}

TEST_F(InputTest, ResetReleasesOnScreenControlsOnly) {
    TestFeed keyboard, button, stick;
    button.onScreen = stick.onScreen = true;
    Input::PressKey(&keyboard, KeyCode::W);
    Input::PressKey(&button, KeyCode::Space);
    Input::SetAxis(&stick, "Horizontal", 0.8f);
    // This latch uses up the press of Space, so the up edge checked at the end can only come from
    // the reset.
    Input::LatchFrame();
    Input::ResetControls();
    // W adds nothing to the horizontal axis, so the 0.8 of the stick was its whole value and zero
    // proves that it was dropped.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));  // a real key is still under a finger
    EXPECT_EQ(button.resets, 1);
    EXPECT_EQ(stick.resets, 1);
    EXPECT_EQ(keyboard.resets, 0);
    Input::LatchFrame();
    // A reset counts as a real release: the key stops being held immediately, and its up edge
    // shows after the next latch like that of any other key.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, SdlEventsReachTheGameKeyCodes) {
    struct Case { SDL_Keycode sym; int code; };
    // Letters, space and Escape keep the SDL value, while the arrows are mapped to the 273 to 276
    // range because SDL numbers them far higher. A key the game has no code for, such as F11,
    // gives 0.
    for (Case c : {Case{SDLK_UP, 273}, {SDLK_SPACE, 32}, {SDLK_w, 119}, {SDLK_ESCAPE, 27}, {SDLK_c, 99},
                   {SDLK_LEFT, 276}, {SDLK_RIGHT, 275}, {SDLK_F11, 0}})
        EXPECT_EQ(input::GameKeyCode(c.sym), c.code) << SDL_GetKeyName(c.sym);

    // One event is reused for the whole sequence, so each step must set again whatever the step
    // before it changed, such as the repeat flag before the key-up.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_UP;
    input::HandleEvent(e);
    Input::LatchFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));
    e.key.repeat = 1;  // auto-repeat is no new press
    input::HandleEvent(e);
    Input::LatchFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::UpArrow));
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    input::HandleEvent(e);
    Input::LatchFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));

    // Held when the window loses the focus: released, as its key-up will never come.
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_d;
    input::HandleEvent(e);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input::HandleEvent(focus);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

// ---- scripts ----

TEST(InputScriptTest, ReadsEveryActionInTimeOrder) {
    InputScript s = InputScript::Parse(
        "# a level solution\n"
        "0 right down\n"
        "\n"
        "1.25 jump   # over the gap\n"
        "3 right up\n"
        "2.5 key 99 tap\n"
        "4 pause\n"
        "4.5 key 273 down\n"
        "5 tap 960 540\n"
        "5 left down\n"
        "6 left up\n",
        "solution.txt");
    using K = InputAction::Kind;
    struct Want { double t; K kind; int code; int line; };
    const Want want[] = {
        {0, K::KeyDown, KeyCode::RightArrow, 2}, {1.25, K::KeyTap, KeyCode::Space, 4},
        {2.5, K::KeyTap, KeyCode::C, 6},         {3, K::KeyUp, KeyCode::RightArrow, 5},
        {4, K::KeyTap, KeyCode::Escape, 7},      {4.5, K::KeyDown, KeyCode::UpArrow, 8},
        {5, K::PointerTap, 0, 9},                {5, K::KeyDown, KeyCode::LeftArrow, 10},
        {6, K::KeyUp, KeyCode::LeftArrow, 11},
    };
    // Fatal on a mismatch, because the loop indexes both lists by the same counter.
    ASSERT_EQ(s.actions().size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        const InputAction& a = s.actions()[i];
        EXPECT_DOUBLE_EQ(a.time, want[i].t) << i;
        EXPECT_EQ(a.kind, want[i].kind) << i;
        EXPECT_EQ(a.code, want[i].code) << i;
        EXPECT_EQ(a.line, want[i].line) << i;
    }
    EXPECT_EQ(s.actions()[6].point, (Vec2{960, 540}));
}

TEST(InputScriptTest, ReadsFilesWithAByteOrderMarkAndWindowsLineEnds) {
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and the 0 of "0.5" would become part of it. An unskipped mark would spoil the first
    // time, and an unstripped carriage return would turn "down" into another word.
    InputScript s = InputScript::Parse("\xEF\xBB\xBF" "0.5 right down\r\n1 jump\r\n", "windows.txt");
    ASSERT_EQ(s.actions().size(), 2u);
    EXPECT_EQ(s.actions()[0].code, KeyCode::RightArrow);
    EXPECT_EQ(s.actions()[1].code, KeyCode::Space);
}

// A drag: the finger goes down at its start, moves along its line once a step, and comes
// up at its end point in the first step past its time.
TEST(InputScriptTest, ADragPressesMovesAlongItsLineAndLiftsAtItsEnd) {
    InputScriptPlayer player;
    struct Seen { PointerSample::Phase phase; Vec2 at; };
    std::vector<Seen> seen;
    player.dragHandler = [&](PointerSample::Phase phase, int, Vec2 at) { seen.push_back({phase, at}); };
    player.Play(InputScript::Parse("1 drag 100 200 500 600 0.4\n", "drag"));
    // The drag runs from 1.0 to 1.4 s. At 0.9 nothing happens, 1.0 presses, and 1.2 is half way,
    // so x is 100 + 0.5 * 400 = 300. The step at 1.5 is past the end and sends two samples, a move
    // to the exact end point and then the lift, which makes four in all.
    for (double clock : {0.9, 1.0, 1.2, 1.5}) player.Advance(clock);
    using P = PointerSample::Phase;
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].phase, P::Down);
    EXPECT_EQ(seen[0].at, (Vec2{100, 200}));
    EXPECT_EQ(seen[1].phase, P::Move);
    EXPECT_NEAR(seen[1].at.x, 300, 1e-3) << "half way at 1.2 s";
    EXPECT_EQ(seen[2].phase, P::Move);
    EXPECT_EQ(seen[2].at, (Vec2{500, 600}));
    EXPECT_EQ(seen[3].phase, P::Up);
    EXPECT_TRUE(player.finished());
}

TEST(InputScriptTest, BadLinesNameTheFileAndLine) {
    struct Case { const char* line; const char* problem; };
    // Each row pairs a bad line with a fragment its message must contain. "nan" is worth its own
    // row because number parsers commonly accept it and it compares false with everything, so a
    // check for negative times alone would let it through.
    const Case cases[] = {
        {"right down", "time"},
        {"-1 jump", "negative"},
        {"1.5", "missing action"},
        {"1 fly", "unknown action 'fly'"},
        {"1 left", "argument"},
        {"1 right sideways", "down or up"},
        {"1 jump now", "argument"},
        {"1 key 32", "argument"},
        {"1 key space down", "bad key code"},
        {"1 key 32 hold", "down, up or tap"},
        {"1 tap 10", "argument"},
        {"1 tap x 10", "two numbers"},
        {"1 tap 2000 10", "outside"},
        {"nan jump", "time"},
        {"1 drag 10 10 20 20", "argument"},
        {"1 drag 10 10 20 2000 0.5", "outside"},
        {"1 drag 10 10 20 20 0", "drag time"},
        {"1 drag 10 10 20 y 0.5", "drag needs"},
    };
    for (const Case& c : cases) {
        std::string text = "0 right down\n# fine so far\n" + std::string(c.line) + "\n";
        try {
            InputScript::Parse(text, "levels/bad.txt");
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const DataError& e) {
            std::string msg = e.what();
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a prefix.
            EXPECT_EQ(msg.rfind("levels/bad.txt:3: ", 0), 0u) << msg;
            EXPECT_NE(msg.find(c.problem), std::string::npos) << msg;
        }
    }
}

TEST(InputScriptTest, AMissingFileIsADataErrorNamingIt) {
    try {
        InputScript::Load("/no/such/replay.txt");
        ADD_FAILURE();
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("/no/such/replay.txt"), std::string::npos);
    }
}

TEST(InputScriptTest, TapsPressAtOnceAndReleaseAtTheNextStep) {
    Input::Clear();
    InputScriptPlayer p;
    // Script points are given on a 1920x1080 reference screen and scaled to the output size passed
    // to Advance: 1920 * 1280 / 1920 = 1280 and 1080 * 720 / 1080 = 720. The far corner itself is
    // still a valid point.
    p.Play(InputScript::Parse("0.5 tap 1920 1080\n", "t"));
    // Samples pile up until they are cleared, so this is repeated before a step whose own samples
    // are to be counted.
    Input::ClearPointerSamples();
    p.Advance(0.4, 1280, 720);
    EXPECT_TRUE(Input::pointerSamples().empty());
    p.Advance(0.5, 1280, 720);
    ASSERT_EQ(Input::pointerSamples().size(), 1u);
    EXPECT_EQ(Input::pointerSamples()[0].phase, PointerSample::Phase::Down);
    EXPECT_NEAR(Input::pointerSamples()[0].position.x, 1280, 1e-3);  // reference corner = output corner
    EXPECT_NEAR(Input::pointerSamples()[0].position.y, 720, 1e-3);
    Input::ClearPointerSamples();
    p.Advance(0.6, 1280, 720);
    // The lift comes one step after the press, so the game gets a step in which the pointer is
    // down.
    ASSERT_EQ(Input::pointerSamples().size(), 1u);
    EXPECT_EQ(Input::pointerSamples()[0].phase, PointerSample::Phase::Up);
    EXPECT_TRUE(p.finished());
    Input::Clear();
}

// Records what the game sees each frame, as the ball's controller would read it.
class InputProbe : public Behaviour {
    ROLLIVAN_COMPONENT(InputProbe)
public:
    std::vector<std::string> frames;
    void Update() override {
        // Packing the axis and both edges into one string per frame lets two whole runs be
        // compared with a single equality check, and a mismatch prints readably.
        frames.push_back(std::to_string(Input::GetAxisRaw("Horizontal")) + (Input::GetKeyDown(KeyCode::Space) ? " jump" : "") +
                         (Input::GetKeyDown(KeyCode::Escape) ? " pause" : ""));
    }
};
ROLLIVAN_REGISTER(InputProbe)

class InputReplayTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        InputSystem::Install();
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: the input system goes before the world it was installed
        // on top of.
        InputSystem::Shutdown();
        WorldTest::TearDown();
    }
    InputProbe* probe() { return scene().CreateObject("probe")->AddComponent<InputProbe>(); }
};

TEST_F(InputReplayTest, AScriptDrivesTheSameFramesAsLiveKeys) {
    const int kFrames = 120;
    // Live: SDL key events pushed just before the frame whose game time reaches each line.
    InputProbe* live = probe();
    struct Press { double t; SDL_Keycode sym; bool down; };
    // Must stay sorted by time, since the loop below walks it once with a cursor that only moves
    // forward.
    const Press presses[] = {{0.5, SDLK_RIGHT, true}, {1.0, SDLK_SPACE, true}, {1.0, SDLK_SPACE, false},
                             {1.5, SDLK_RIGHT, false}, {1.75, SDLK_ESCAPE, true}, {1.75, SDLK_ESCAPE, false}};
    size_t next = 0;
    for (int f = 1; f <= kFrames; ++f) {
        double frameTime = f / 60.0;
        // The small tolerance lets a press due exactly on a frame's time fire in that frame
        // despite rounding. The press at 0.5 s goes out before frame 30, as 30 / 60 = 0.5.
        for (; next < std::size(presses) && presses[next].t <= frameTime + 1e-6; ++next) {
            SDL_Event e{};
            e.type = presses[next].down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.sym = presses[next].sym;
            SDL_PushEvent(&e);
        }
        Frames(1);
    }
    // Copied out before the reset, because the probe belongs to the world that is about to be
    // thrown away.
    std::vector<std::string> liveFrames = live->frames;

    Engine::Get().ResetWorld();
    InputProbe* scripted = probe();
    // Four lines match the six live events, as jump and pause each stand for a press and a
    // release.
    InputSystem::Get().PlayScript(InputScript::Parse("0.5 right down\n1 jump\n1.5 right up\n1.75 pause\n", "replay"));
    Frames(kFrames);

    ASSERT_EQ(liveFrames.size(), size_t(kFrames));
    EXPECT_EQ(scripted->frames, liveFrames);
    // And the frames are the expected ones: held from 0.5 s, one jump frame at 1 s.
    EXPECT_EQ(liveFrames[28], std::to_string(0.0f));
    // Frames are counted from 1 but stored from 0, so time t lands at index t * 60 - 1: 0.5 s at
    // 29, 1 s at 59, 1.5 s at 89 and 1.75 s at 104.
    EXPECT_EQ(liveFrames[29], std::to_string(1.0f));
    EXPECT_EQ(liveFrames[59], std::to_string(1.0f) + " jump");
    EXPECT_EQ(liveFrames[60], std::to_string(1.0f));
    EXPECT_EQ(liveFrames[89], std::to_string(0.0f));
    EXPECT_EQ(liveFrames[104], std::to_string(0.0f) + " pause");
    EXPECT_EQ(std::count_if(liveFrames.begin(), liveFrames.end(), [](auto& s) { return s.find("jump") != std::string::npos; }), 1);
}

TEST_F(InputReplayTest, AScriptKeepsGoingWhileTheGameIsPaused) {
    InputProbe* p = probe();
    InputSystem::Get().PlayScript(InputScript::Parse("0.5 pause\n1 pause\n", "pauses"));
    Frames(30);  // 0.5 s: the first pause
    EXPECT_NE(p->frames.back().find("pause"), std::string::npos);
    Time::setTimeScale(0);
    Frames(30);  // game time stands still; the script's clock runs on real time
    // The probe is still updated at time scale 0, so the last entry is the frame at 1 s of real
    // time and not a leftover from before the pause.
    EXPECT_NE(p->frames.back().find("pause"), std::string::npos);
    // The second pause was the last action, so the script has ended by itself.
    EXPECT_FALSE(InputSystem::Get().scriptPlaying());
}

}  // namespace
