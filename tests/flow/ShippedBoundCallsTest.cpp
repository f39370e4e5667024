// Every button of the shipped menu and level reaches code: the names the templates bind
// (a panel's "GoToHome" on the level manager, a door's "SiradakiLeveliAc", the pause
// menu's switches) must each be a row of the table of a class on the target object.
// A name lost from a table would leave a dead button with only a log line to show for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppSystems.h"
#include "core/RunReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Store.h"
#include "engine/ui/Button.h"

namespace {

struct ShippedScene {
    const char* path;
    int buildIndex;
};
void PrintTo(const ShippedScene& s, std::ostream* os) { *os << s.path; }

class BoundCalls : public ::testing::TestWithParam<ShippedScene> {
protected:
    static void SetUpTestSuite() {
        static bool installed = false;
        static GameWindow window;
        if (!installed) installed = InstallSystems(true, 320, 180, false, window);
        ASSERT_TRUE(installed);
    }
    void SetUp() override { Fresh(); }
    void TearDown() override { eng::Engine::Get().ResetWorld(); }

    void Fresh() {
        eng::Engine::Get().ResetWorld();
        eng::Store::Open("");
        RunReport::Get() = RunReport{};
        eng::SceneManager::LoadSceneFileNow(GetParam().path, GetParam().buildIndex);
        for (int i = 0; i < 2; ++i) eng::Engine::Get().Frame(1.0 / 60.0);
    }

    // The buttons of the scene, hidden panels included, in the scene's own order.
    static std::vector<eng::Button*> Buttons() {
        std::vector<eng::Button*> out;
        for (auto& o : eng::Scene::Current().objects())
            for (eng::Button* b : o->GetComponents<eng::Button>()) out.push_back(b);
        return out;
    }
};

TEST_P(BoundCalls, EveryButtonCallReachesAMethod) {
    struct Call { size_t button, call; std::string what; };
    std::vector<Call> calls;
    std::vector<eng::Button*> buttons = Buttons();
    for (size_t b = 0; b < buttons.size(); ++b)
        for (size_t c = 0; c < buttons[b]->onClick.persistentCalls.size(); ++c)
            calls.push_back({b, c, buttons[b]->gameObject()->name + " -> " + buttons[b]->onClick.persistentCalls[c].method});
    ASSERT_GE(calls.size(), 5u) << "the scene's buttons were not found";

    // Each call in a scene of its own: a call may leave the scene or open a panel.
    for (const Call& call : calls) {
        SCOPED_TRACE(call.what);
        Fresh();
        std::vector<eng::Button*> again = Buttons();
        ASSERT_LT(call.button, again.size());
        const eng::PersistentCall& bound = again[call.button]->onClick.persistentCalls[call.call];
        EXPECT_TRUE(bound.Invoke(eng::MethodArgument{}, call.what)) << "no class on the target knows the method";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, BoundCalls,
                         ::testing::Values(ShippedScene{"scenes/menu.json", 0}, ShippedScene{"levels/level01.tmj", 1}),
                         [](const auto& info) { return info.param.buildIndex == 0 ? "Menu" : "Level01"; });

}  // namespace
