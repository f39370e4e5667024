// The lever of level 5 as it ships: the ball throws the arm into the lever's area and the
// second lift starts; a thrown arm stays thrown however hard or gently it was hit.
#include <utility>
#include <vector>

#include "flow/ShippedLevel.h"
#include "engine/physics/HingeJoint.h"
#include "objects/LeverPlatform.h"

namespace {

// Right-axis presses of the ball on level 5: (game time, axis from then on).
using Steering = std::vector<std::pair<double, float>>;

class ShippedLever : public ShippedLevel {
protected:
    void Steer(const Steering& steps, double until) {
        size_t next = 0;
        while (eng::Time::time() < until) {
            while (next < steps.size() && steps[next].first <= eng::Time::time())
                eng::Input::SetAxis(&keys, "Horizontal", steps[next++].second);
            Frames(1);
            Watch();
        }
    }
    // Notes when the lever first switched on and whether it ever switched off again.
    void Watch() {
        if (lever->isActive && thrownAt < 0) thrownAt = eng::Time::time();
        if (thrownAt >= 0 && !lever->isActive) sprangBack = true;
    }
    LeverPlatform* lever = nullptr;
    eng::HingeJoint* hinge = nullptr;
    double thrownAt = -1;
    bool sprangBack = false;
};

// The ride up the first lift, then on to the lever: at full speed (about 5.8 u/s) or
// coasting into it as level 5's solution does.
TEST_F(ShippedLever, AThrownLeverStaysThrownAtAnySpeed) {
    const Steering lift = {{0.3, 1}, {2.267, 0}, {2.277, -1}, {3.477, 0}, {4.833, 1}};
    struct Case { const char* name; Steering rest; };
    const Case cases[] = {
        {"full speed", {}},
        {"coasting", {{7.25, 0}, {11.1, 1}}},
    };
    for (const Case& c : cases) {
        eng::Engine::Get().ResetWorld();
        eng::Store::Open("");
        thrownAt = -1;
        sprangBack = false;
        Load(5);
        lever = eng::FindObjectOfType<LeverPlatform>();
        eng::SceneObject* arm = scene().FindWithTag("KapiKol");
        ASSERT_TRUE(lever && arm) << c.name;
        hinge = arm->GetComponent<eng::HingeJoint>();
        ASSERT_NE(hinge, nullptr);
        Steering steps = lift;
        steps.insert(steps.end(), c.rest.begin(), c.rest.end());
        Steer(steps, 16);
        EXPECT_GE(thrownAt, 0) << c.name << ": the ball throws the lever";
        EXPECT_FALSE(sprangBack) << c.name << ": the lever stays on";
        // The arm rests at its far limit (-62 degrees from its rest pose) at the end.
        EXPECT_NEAR(hinge->jointAngle(), -62, 10) << c.name;
    }
}

}  // namespace
