/*
 * Swaps the running scene for another, chosen by build index or by path, either at once or in
 * steps. A queued request waits in one shared slot: one call to Process reads its file into a
 * prototype, and a later call puts that into the world when the operation allows it. The immediate
 * loads do both within the call. Both routes read through Build, which picks a registered builder
 * by file extension or falls back to the JSON loader, and finish in Activate, which tells the
 * listeners.
 */
#include "engine/data/SceneManager.h"

#include <filesystem>
#include <map>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace eng {

namespace {

struct Pending {
    std::shared_ptr<AsyncOperation> op;
    std::string path;
    int buildIndex = 0;
    // Set once proto is filled; from then on Process just waits for permission to activate.
    bool read = false;
    ScenePrototype proto;
};

struct State {
    std::map<std::string, SceneManager::Builder> builders;
    std::vector<std::function<void(int)>> listeners;
    std::unique_ptr<Pending> pending;
};

State& S() {
    static State s;
    return s;
}

// The dot is part of the result, ".tmj" for "levels/level01.tmj", so builders must be registered
// with it.
std::string Extension(const std::string& path) {
    size_t dot = path.rfind('.');
    return dot == std::string::npos ? "" : path.substr(dot);
}

ScenePrototype Build(const std::string& path, int index) {
    auto it = S().builders.find(Extension(path));
    if (it != S().builders.end()) return it->second(path, index);
    return loader::LoadSceneFile(path);
}

// The old scene goes first, path and properties are set before the new roots come in, and the
// listeners run last, when those roots are in place.
void Activate(ScenePrototype& proto, int index) {
    Scene& scene = Scene::Current();
    // A file played directly takes its build index from its "level" property (default 1).
    if (index < 0) {
        auto it = proto.properties.find("level");
        index = 1;
        if (it != proto.properties.end()) {
            // stoi throws on text such as "boss", and the index is then 1; "12" gives 12.
            try { index = std::stoi(it->second); } catch (...) { index = 1; }
        }
    }
    scene.UnloadNonSurviving();
    scene.buildIndex = index;
    scene.path = proto.path;
    scene.properties = proto.properties;
    Time::setTimeScale(1);
    for (auto& root : proto.roots) scene.Adopt(std::move(root), nullptr);
    proto.roots.clear();
    for (auto& f : S().listeners) f(index);
}

}  // namespace

void SceneManager::RegisterBuilder(const std::string& extension, Builder b) { S().builders[extension] = std::move(b); }

std::string SceneManager::ScenePath(int index) {
    if (index == 0) return Assets::Exists("scenes/menu.json") ? "scenes/menu.json" : "";
    if (index < 0) return "";
    char name[64];
    std::snprintf(name, sizeof name, "levels/level%02d.tmj", index);
    if (Assets::Exists(name)) return name;
    std::snprintf(name, sizeof name, "scenes/level%02d.json", index);
    if (Assets::Exists(name)) return name;
    return "";
}

int SceneManager::sceneCountInBuildSettings() {
    // Starts at 1 for the menu, present or not, and the loop stops at the first gap: levels 1, 2
    // and 4 give 3.
    int n = 1;
    while (!ScenePath(n).empty()) ++n;
    return n;
}

int SceneManager::ActiveSceneIndex() { return Scene::Current().buildIndex; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    std::string path = ScenePath(buildIndex);
    if (path.empty()) {
        // Comes back already done and carrying an error, so a caller waiting on it doesn't wait
        // forever.
        auto op = std::make_shared<AsyncOperation>();
        op->error = "no scene with build index " + std::to_string(buildIndex);
        op->isDone = true;
        LogError(op->error);
        return op;
    }
    return LoadSceneFileAsync(path, buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneFileAsync(const std::string& path, int buildIndex) {
    auto p = std::make_unique<Pending>();
    p->op = std::make_shared<AsyncOperation>();
    p->path = path;
    p->buildIndex = buildIndex;
    auto op = p->op;
    // A newer request replaces one still waiting.
    if (S().pending) S().pending->op->isDone = true;
    S().pending = std::move(p);
    return op;
}

void SceneManager::Process() {
    auto& pending = S().pending;
    if (!pending) return;
    if (!pending->read) {
        try {
            pending->proto = Build(pending->path, pending->buildIndex);
        } catch (const DataError& e) {
            pending->op->error = e.what();
            pending->op->isDone = true;
            LogError(e.what());
            pending.reset();
            return;
        }
        pending->read = true;
        pending->op->progress = 0.9f;
        return;  // activation no sooner than the next frame, like a real background load
    }
    if (!pending->op->allowSceneActivation) return;
    // Taken out of the shared slot first, so a load requested by a listener during Activate stays
    // queued as the next one.
    auto p = std::move(pending);
    Activate(p->proto, p->buildIndex);
    p->op->progress = 1;
    p->op->isDone = true;
}

bool SceneManager::LoadPending() { return bool(S().pending); }

void SceneManager::LoadSceneNow(int buildIndex) {
    std::string path = ScenePath(buildIndex);
    if (path.empty()) throw DataError("no scene with build index " + std::to_string(buildIndex));
    LoadSceneFileNow(path, buildIndex);
}

void SceneManager::LoadSceneFileNow(const std::string& path, int buildIndex) {
    // Read before anything is dropped: if this throws, the old scene and a waiting request are
    // left as they were.
    ScenePrototype proto = Build(path, buildIndex);
    S().pending.reset();
    Activate(proto, buildIndex);
}

void SceneManager::AddActivationListener(std::function<void(int)> f) { S().listeners.push_back(std::move(f)); }

// Drops a waiting request; builders and listeners stay registered.
void SceneManager::Reset() { S().pending.reset(); }

}  // namespace eng
