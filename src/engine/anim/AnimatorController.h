// The state machine an animator runs: parameters, states that play clips, and the
// transitions between them. Loaded from assets/anims/<name>.json (docs/animation.md)
// and shared read-only by every animator that names the file.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace eng {

enum class ParameterType { Bool, Trigger, Float, Int };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 / 1
};

struct TransitionCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    int parameter = -1;  // index into parameters
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // state index; -1 is "Any State"
    int to = -1;
    std::vector<TransitionCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;     // normalised time of the source state
    float duration = 0;     // cross-fade seconds
    float offset = 0;       // normalised start time in the destination
    bool canTransitionToSelf = false;  // Any State transitions only
};

struct AnimatorState {
    std::string name;
    int clip = -1;          // index into clips; -1 plays nothing
    float speed = 1;
    int speedParameter = -1;  // optional float parameter multiplying speed
};

class AnimatorController {
public:
    std::string file;  // path under assets/, for messages
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // in file order; Any State ones are checked first
    int defaultState = 0;

    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;

    // Reads and checks a controller (cached by path). Throws DataError naming the
    // file and the state, clip or transition at fault.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
    // Parses controller text; `file` only names it in errors.
    static std::shared_ptr<AnimatorController> Parse(const std::string& text, const std::string& file);
    static void ClearCache();
};

}  // namespace eng
