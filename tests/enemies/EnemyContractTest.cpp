// The tag table: which class each caller reaches, and where it looks for it.
#include <map>

#include "enemies/EnemyContract.h"
#include "enemies/EnemyWorld.h"

namespace {

// A component that answers to any class name, so the table can be checked for the
// classes of every enemy.
class Named : public eng::Behaviour {
public:
    explicit Named(const std::string& n) {
        static std::map<std::string, eng::TypeInfo> infos;
        eng::TypeInfo& i = infos[n];
        i.name = n;
        if (!i.fields) i.fields = std::make_shared<eng::FieldTableBase>();
        info_ = &i;
    }
    const eng::TypeInfo& type() const override { return *info_; }

private:
    const eng::TypeInfo* info_;
};

}  // namespace

class EnemyContractTest : public EnemyWorld {};

TEST_F(EnemyContractTest, EachCallerFindsTheRightClassWhereTheTableSays) {
    using enemies::Caller;
    struct Case {
        const char* tag;
        const char* selfClass;    // on the tagged object ("" none)
        const char* parentClass;  // on its parent ("" none)
        Caller caller;
        const char* expected;     // "" nothing found
    };
    const Case cases[] = {
        {"TurtleEnemy", "TurtleEnemy", "", Caller::Stomp, "TurtleEnemy"},
        {"TurtleEnemy", "", "TurtleEnemy", Caller::Stomp, ""},  // the turtle is looked for on the object only
        {"SnailEnemy", "", "SnailEnemy", Caller::Stomp, "SnailEnemy"},
        {"SnailEnemy", "", "SnailEnemy", Caller::Crusher, ""},
        {"SnailEnemy", "SnailEnemy", "", Caller::Water, "SnailEnemy"},
        {"HedgehogEnemy", "", "HedgehogEnemy", Caller::Stomp, "HedgehogEnemy"},
        {"MushroomEnemy", "MushroomEnemy", "", Caller::Water, "MushroomEnemy"},
        {"CentipedeEnemy", "CentipedeEnemy", "", Caller::Water, ""},
        {"BatEnemy", "", "BatEnemy", Caller::Stomp, "BatEnemy"},
        {"BatEnemy", "BatEnemy", "", Caller::Crusher, "BatEnemy"},
        {"SnakeEnemy", "", "SnakeEnemy", Caller::Water, "SnakeEnemy"},  // a snake's body parts
        {"PlantEnemy", "CanonPlantEnemy", "CarnivorPlantEnemy", Caller::Stomp, "CanonPlantEnemy"},
        {"PlantEnemy", "", "CarnivorPlantEnemy", Caller::Stomp, "CarnivorPlantEnemy"},
        {"PlantEnemy", "", "CarnivorPlantEnemy", Caller::Crusher, ""},
        {"PlantEnemy", "CarnivorPlantEnemy", "", Caller::Crusher, "CarnivorPlantEnemy"},
        {"PlantEnemy", "CarnivorPlantEnemy", "", Caller::Water, ""},
        {"Pirana", "PiranaFishEnemy", "", Caller::Stomp, ""},  // a piranha cannot be stomped
        {"Pirana", "PiranaFishEnemy", "", Caller::Crusher, "PiranaFishEnemy"},
        {"Untagged", "TurtleEnemy", "", Caller::Crusher, ""},
    };
    Load("enemies/floor.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.selfClass + "/" + c.parentClass + " caller " +
                     std::to_string(int(c.caller)));
        eng::Scene& scene = eng::Scene::Current();
        eng::SceneObject* parent = scene.CreateObject("Parent");
        eng::SceneObject* part = scene.CreateObject("Part", &parent->transform());
        part->tag = c.tag;
        if (*c.selfClass) part->AddComponent(std::make_unique<Named>(c.selfClass));
        if (*c.parentClass) parent->AddComponent(std::make_unique<Named>(c.parentClass));
        eng::Component* found = enemies::FindEnemy(part, c.caller);
        EXPECT_EQ(found ? found->type().name : std::string(), c.expected);
    }
}

TEST_F(EnemyContractTest, EveryEnemyTagHasARow) {
    for (const char* tag : {"TurtleEnemy", "SnailEnemy", "HedgehogEnemy", "MushroomEnemy", "CentipedeEnemy",
                            "BatEnemy", "SnakeEnemy", "PlantEnemy", "Pirana"})
        EXPECT_NE(enemies::FindRoute(tag), nullptr) << tag;
}
