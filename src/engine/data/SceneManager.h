// Scenes by build index: 0 is the main menu, N is level N. Loads are asynchronous:
// the scene is read first and put into the world only once activation is allowed.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/data/Prefabs.h"

namespace eng {

// Progress of one load: progress stops at 0.9 until activation is allowed.
struct AsyncOperation {
    bool allowSceneActivation = true;
    float progress = 0;
    bool isDone = false;
    std::string error;  // set when the scene file could not be read
};

class SceneManager {
public:
    // Builds a scene file of a given extension into a prototype (".tmj" maps register here).
    using Builder = std::function<ScenePrototype(const std::string& path, int buildIndex)>;
    static void RegisterBuilder(const std::string& extension, Builder b);

    // File of a build index, or "" when there is none.
    static std::string ScenePath(int buildIndex);
    static int sceneCountInBuildSettings();
    static int ActiveSceneIndex();

    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads a file directly as the given build index (tests and --level FILE);
    // a negative index takes the file's "level" property, or 1.
    static std::shared_ptr<AsyncOperation> LoadSceneFileAsync(const std::string& path, int buildIndex);
    // Reads and activates at once; throws DataError.
    static void LoadSceneNow(int buildIndex);
    static void LoadSceneFileNow(const std::string& path, int buildIndex);

    // Frame loop: advances a pending load; activation happens here, between frames.
    static void Process();
    static bool LoadPending();
    // Called after a scene has been put into the world (level set-up, music...).
    static void AddActivationListener(std::function<void(int buildIndex)> f);
    static void Reset();
};

}  // namespace eng
