#include "core/RunReportWriter.h"

#include <cstdio>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "core/RunReport.h"
#include "engine/camera/CameraView.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Prefabs.h"
#include "engine/data/Store.h"

using json = nlohmann::json;
using namespace eng;

namespace runreport {
namespace {

// Every live instance of a class, in scene order.
std::vector<Component*> InstancesOf(const std::string& typeName) {
    std::vector<Component*> out;
    for (auto& o : Scene::Current().objects())
        if (o->activeInHierarchy())
            if (Component* c = o->GetComponentByName(typeName)) out.push_back(c);
    return out;
}

// A listed field of the live instance; "position" (when the class lists no such field)
// is where the instance's object is in the world, "drawPosition" where it is drawn,
// "viewPosition" where it is drawn relative to the centre of the view. "count" is how many
// instances live and "positions" where each of them is (an enemy kind, projectiles).
json FieldOf(const std::string& typeName, const std::string& field) {
    if (field == "count" || field == "positions") {
        std::vector<Component*> all = InstancesOf(typeName);
        if (field == "count") return all.size();
        json list = json::array();
        for (Component* c : all) list.push_back({c->transform()->position().x, c->transform()->position().y});
        return list;
    }
    Component* c = Scene::Current().FindObjectOfTypeName(typeName);
    if (!c) return nullptr;
    json value = loader::ReadField(*c, field);
    if (value.is_null() && field == "position") {
        Vec3 p = c->transform()->position();
        return json::array({p.x, p.y});
    }
    if (value.is_null() && field == "drawPosition") {
        Vec3 p = c->transform()->drawPosition();
        return json::array({p.x, p.y});
    }
    if (value.is_null() && field == "viewPosition") {
        Vec2 p = c->transform()->drawPosition().xy() - CameraView::Main().center;
        return json::array({p.x, p.y});
    }
    return value;
}

json PlayerState() {
    Component* player = Scene::Current().FindObjectOfTypeName("Player");
    if (!player) return nullptr;
    json p;
    Vec3 pos = player->transform()->position();
    p["x"] = pos.x;
    p["y"] = pos.y;
    Component* health = player->gameObject()->GetComponentByName("PlayerHealth");
    p["currentHealth"] = health ? loader::ReadField(*health, "currentHealth") : json(nullptr);
    p["HealthCount"] = health ? loader::ReadField(*health, "HealthCount") : json(nullptr);
    return p;
}

json VideoEvents() {
    json list = json::array();
    for (const RunReport::VideoEvent& v : RunReport::Get().videos) {
        json e = {{"t", v.realtime}, {"event", v.event}, {"kind", v.kind}};
        if (!v.detail.empty()) e["detail"] = v.detail;
        list.push_back(e);
    }
    return list;
}

json StoreEntries() {
    json store = json::object();
    for (auto& [key, value] : Store::Get().Entries()) {
        if (auto* i = std::get_if<int>(&value)) store[key] = *i;
        else if (auto* f = std::get_if<float>(&value)) store[key] = *f;
        else if (auto* s = std::get_if<std::string>(&value)) store[key] = *s;
    }
    return store;
}

}  // namespace

bool ParseTrace(const std::string& spec, TraceItems& out, std::string& badItem) {
    out.clear();
    size_t start = 0;
    while (start < spec.size()) {
        size_t comma = spec.find(',', start);
        std::string item = spec.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t dot = item.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == item.size()) {
            badItem = item;
            return false;
        }
        out.emplace_back(item.substr(0, dot), item.substr(dot + 1));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

void PrintTraceLine(const TraceItems& items) {
    json line;
    line["frame"] = Time::frameCount();
    line["t"] = Time::time();
    for (auto& [cls, field] : items) line[cls + "." + field] = FieldOf(cls, field);
    // One whole line, flushed at once: with the standard error merged into the output a
    // log line written later can then never land inside it.
    std::string text = line.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

bool WriteReport(const std::string& path, const std::string& exitReason) {
    json r;
    r["scene"] = Scene::Current().buildIndex;
    r["exitReason"] = exitReason;
    r["seed"] = Random::Seed();  // the run repeats with --seed this
    r["frames"] = Time::frameCount();
    r["time"] = Time::time();
    r["completed"] = RunReport::Get().completed;
    r["failedPanel"] = RunReport::Get().failedPanel;
    r["coins"] = FieldOf("PlayerBilgiler", "bolumdetoplanancoin");
    r["stars"] = FieldOf("PlayerBilgiler", "bolumdetoplananstar");
    r["starsInLevel"] = FieldOf("LevelManager", "CollectStarsValue");
    r["captivesLeft"] = FieldOf("LevelManager", "captiveBallCount");
    r["player"] = PlayerState();
    r["hits"] = RunReport::Get().hits;
    r["livesLost"] = RunReport::Get().livesLost;
    r["store"] = StoreEntries();
    r["errors"] = RunReport::Get().errors;
    r["videos"] = VideoEvents();
    std::ofstream out(path);
    if (out) out << r.dump(2) << "\n";
    if (out) out.close();  // the close flushes: a full disk fails here
    if (!out) {
        std::fprintf(stderr, "rollivan: cannot write the report %s (%s)\n", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace runreport
