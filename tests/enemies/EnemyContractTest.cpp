// The enemy contract: the one table through which the ball's stomp, the crusher and the
// water reach an enemy, checked tag by tag for what each of them does.
#include <map>
#include <set>

#include "enemies/EnemyContract.h"
#include "enemies/EnemyWorld.h"

namespace {

// What the stand-in enemies were asked to do, in order ("kill Bat", "drown Snake", "bounce").
std::vector<std::string> calls;

// An enemy of any class name that records the contract's calls, so the table can be
// checked for the classes of every enemy, built or not.
class StandIn : public eng::Behaviour, public enemies::Enemy {
public:
    explicit StandIn(const std::string& n) {
        static std::map<std::string, eng::TypeInfo> infos;
        eng::TypeInfo& i = infos[n];
        i.name = n;
        if (!i.fields) i.fields = std::make_shared<eng::FieldTableBase>();
        info_ = &i;
    }
    const eng::TypeInfo& type() const override { return *info_; }
    void EnemyKill(int i) override { calls.push_back("kill " + info_->name + (i == 0 ? "" : " unpaid")); }
    eng::Routine EnemyDrown() override {
        calls.push_back("drown " + info_->name);
        co_return;
    }

private:
    const eng::TypeInfo* info_;
};

// A crusher's speeds either side of the limit (2 and 2.2 units a second) and pushes
// either side of the press limit.
constexpr float kSlow = 2.0f * 2.0f, kFast = 2.2f * 2.2f, kLightPush = 7.5f, kHeavyPush = 7.6f;

}  // namespace

class EnemyContractTest : public EnemyWorld {
protected:
    eng::SceneObject* Tagged(const std::string& tag, const std::string& selfClass, const std::string& parentClass = "") {
        eng::Scene& scene = eng::Scene::Current();
        eng::SceneObject* parent = scene.CreateObject("Parent");
        eng::SceneObject* part = scene.CreateObject("Part", &parent->transform());
        part->tag = tag;
        if (!selfClass.empty()) part->AddComponent(std::make_unique<StandIn>(selfClass));
        if (!parentClass.empty()) parent->AddComponent(std::make_unique<StandIn>(parentClass));
        return part;
    }
    // Everything the four callers do to one object, as a list of calls.
    std::string Route(eng::SceneObject* hit, eng::Behaviour& water) {
        std::string out;
        auto take = [&](const char* who) {
            for (const std::string& c : calls) out += std::string(who) + ": " + c + "; ";
            calls.clear();
        };
        enemies::StompEnemy(hit, [] { calls.push_back("bounce"); });
        take("stomp");
        enemies::CrushEnemy(hit, kSlow);
        take("slow crusher");
        enemies::CrushEnemy(hit, kFast);
        take("fast crusher");
        enemies::PressEnemy(hit, kLightPush);
        take("light press");
        enemies::PressEnemy(hit, kHeavyPush);
        take("heavy press");
        enemies::DrownEnemy(hit, water);
        take("water");
        return out;
    }
};

TEST_F(EnemyContractTest, EachTagGetsWhatTheStompTheCrusherAndTheWaterDoToIt) {
    struct Case {
        const char* tag;
        const char* selfClass;
        const char* parentClass;
        const char* outcome;
    };
    const Case cases[] = {
        {"TurtleEnemy", "TurtleEnemy", "",
         "stomp: bounce; stomp: kill TurtleEnemy; fast crusher: kill TurtleEnemy; heavy press: kill TurtleEnemy; "
         "water: drown TurtleEnemy; "},
        // The turtle is looked for on the tagged object only: the cheer and bounce still come.
        {"TurtleEnemy", "", "TurtleEnemy", "stomp: bounce; "},
        {"SnailEnemy", "SnailEnemy", "",
         "stomp: bounce; stomp: kill SnailEnemy; fast crusher: kill SnailEnemy; heavy press: kill SnailEnemy; "
         "water: drown SnailEnemy; "},
        // A stomp finds a snail on a parent of its collider; the crusher and the water do not.
        {"SnailEnemy", "", "SnailEnemy", "stomp: bounce; stomp: kill SnailEnemy; "},
        {"HedgehogEnemy", "HedgehogEnemy", "",
         "stomp: bounce; stomp: kill HedgehogEnemy; fast crusher: kill HedgehogEnemy; heavy press: kill HedgehogEnemy; "
         "water: drown HedgehogEnemy; "},
        {"MushroomEnemy", "MushroomEnemy", "",
         "stomp: bounce; stomp: kill MushroomEnemy; fast crusher: kill MushroomEnemy; heavy press: kill MushroomEnemy; "
         "water: drown MushroomEnemy; "},
        // A centipede dies at a crusher's slowest touch and does not drown.
        {"CentipedeEnemy", "CentipedeEnemy", "",
         "stomp: bounce; stomp: kill CentipedeEnemy; slow crusher: kill CentipedeEnemy; fast crusher: kill "
         "CentipedeEnemy; heavy press: kill CentipedeEnemy; "},
        {"BatEnemy", "BatEnemy", "",
         "stomp: bounce; stomp: kill BatEnemy; fast crusher: kill BatEnemy; heavy press: kill BatEnemy; "},
        {"SnakeEnemy", "SnakeEnemy", "",
         "stomp: bounce; stomp: kill SnakeEnemy; fast crusher: kill SnakeEnemy; heavy press: kill SnakeEnemy; "
         "water: drown SnakeEnemy; "},
        // A snake's body is made of parts: the water finds it among the parents.
        {"SnakeEnemy", "", "SnakeEnemy", "stomp: bounce; stomp: kill SnakeEnemy; water: drown SnakeEnemy; "},
        // Plants: the cannon plant first, and the ball bounces after the kill.
        {"PlantEnemy", "CanonPlantEnemy", "CarnivorPlantEnemy",
         "stomp: kill CanonPlantEnemy; stomp: bounce; fast crusher: kill CanonPlantEnemy; heavy press: kill "
         "CanonPlantEnemy; "},
        {"PlantEnemy", "CarnivorPlantEnemy", "",
         "stomp: kill CarnivorPlantEnemy; stomp: bounce; fast crusher: kill CarnivorPlantEnemy; heavy press: kill "
         "CarnivorPlantEnemy; "},
        {"PlantEnemy", "", "CarnivorPlantEnemy", "stomp: kill CarnivorPlantEnemy; stomp: bounce; "},
        // A piranha cannot be stomped: no bounce either.
        {"Pirana", "PiranaFishEnemy", "",
         "fast crusher: kill PiranaFishEnemy; heavy press: kill PiranaFishEnemy; "},
        // Not an enemy's tag: nobody touches the enemy behind it.
        {"Untagged", "TurtleEnemy", "", ""},
        {"CaptiveBall", "", "", ""},
    };
    Load("enemies/floor.json");
    eng::Behaviour& water = *static_cast<eng::Behaviour*>(
        eng::Scene::Current().CreateObject("Water")->AddComponent(std::make_unique<StandIn>("Water")));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " with " + c.selfClass + "/" + c.parentClass);
        calls.clear();
        EXPECT_EQ(Route(Tagged(c.tag, c.selfClass, c.parentClass), water), c.outcome);
    }
}

TEST_F(EnemyContractTest, EveryEnemyClassOfTheGameHasARowAndEveryRowClassIsAnEnemy) {
    std::set<std::string> inTable;
    for (const enemies::TagRoute& r : enemies::TagTable())
        for (enemies::Caller c : {enemies::Caller::Stomp, enemies::Caller::Crusher, enemies::Caller::Water})
            for (const enemies::Candidate& k : r.For(c)) inTable.insert(k.className);
    int enemyClasses = 0;
    for (const std::string& name : eng::TypeRegistry::Names()) {
        std::unique_ptr<eng::Component> made = eng::TypeRegistry::Find(name)->create();
        bool isEnemy = dynamic_cast<enemies::Enemy*>(made.get()) != nullptr;
        enemyClasses += isEnemy;
        if (isEnemy) EXPECT_TRUE(inTable.count(name)) << name << " is an enemy without a row in the contract";
        if (inTable.count(name)) EXPECT_TRUE(isEnemy) << name << " is in the contract but is no enemies::Enemy";
    }
    EXPECT_GE(enemyClasses, 2);  // the turtle and the snail at least
}

// The shipped walkers answer every route: a stomp or a crusher shells them, water drowns them.
TEST_F(EnemyContractTest, ShippedWalkersAnswerTheStompTheCrusherAndTheWater) {
    Load("enemies/floor.json");
    eng::Behaviour& water = *static_cast<eng::Behaviour*>(
        eng::Scene::Current().CreateObject("Water")->AddComponent(std::make_unique<StandIn>("Water")));
    for (const char* prefab : {"prefabs/enemies/TurtleEnemy.json", "prefabs/enemies/SnailEnemy.json"}) {
        SCOPED_TRACE(prefab);
        eng::SceneObject* stomped = Spawn(prefab, {-4, 0.6f});
        eng::SceneObject* crushed = Spawn(prefab, {0, 0.6f});
        eng::SceneObject* drowned = Spawn(prefab, {4, 0.6f});
        Frames(1);
        int bounces = 0;
        EXPECT_TRUE(enemies::StompEnemy(stomped, [&] { ++bounces; }));
        EXPECT_EQ(bounces, 1);
        EXPECT_FALSE(enemies::CrushEnemy(crushed, kSlow));
        EXPECT_TRUE(enemies::CrushEnemy(crushed, kFast));
        EXPECT_TRUE(enemies::DrownEnemy(drowned, water));
        auto flag = [](eng::SceneObject* o, const char* field) {
            for (auto& c : o->components())
                if (const eng::FieldInfo* f = c->type().fields->Find(field)) return *static_cast<bool*>(f->access(c.get()));
            return false;
        };
        EXPECT_TRUE(flag(stomped, "isGoInShell"));
        EXPECT_TRUE(flag(crushed, "isGoInShell"));
        EXPECT_FALSE(flag(crushed, "isDeath"));
        EXPECT_TRUE(flag(drowned, "isDeath"));
    }
}
