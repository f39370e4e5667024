// The short form of a field entry lists the same field as the long one: its name, its
// kind and the member it reaches, for private members and members of a base class too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Reflection.h"

using namespace eng;

namespace {

class Walker {
public:
    template <class W>
    static void ReflectWalker(FieldTable<W>& t) {
        t.FIELD(speed).FIELD(layers);
    }

protected:
    float speed = 1.5f;

private:
    std::vector<int> layers{3, 4};
};

class Turtle : public Walker {
public:
    static void Reflect(FieldTable<Turtle>& t) {
        ReflectWalker(t);
        t.FIELD(shellSeconds).field("shellName", &Turtle::name_);
    }

private:
    int shellSeconds = 7;
    std::string name_ = "kabuk";
};

TEST(ReflectionTest, ShortFormListsTheMemberUnderItsOwnNameThroughBasesAndPrivacy) {
    FieldTable<Turtle> table;
    Turtle::Reflect(table);
    std::vector<std::string> names;
    for (const FieldInfo& f : table.fields) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"speed", "layers", "shellSeconds", "shellName"}));

    Turtle turtle;
    const FieldInfo* speed = table.Find("speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->kind, FieldKind::Float);
    *static_cast<float*>(speed->access(&turtle)) = 4.0f;
    EXPECT_EQ(*static_cast<float*>(table.Find("speed")->access(&turtle)), 4.0f);

    const FieldInfo* layers = table.Find("layers");
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->kind, FieldKind::List);
    EXPECT_EQ(layers->element->kind, FieldKind::Int);
    EXPECT_EQ(layers->listSize(layers->access(&turtle)), 2u);

    EXPECT_EQ(*static_cast<int*>(table.Find("shellSeconds")->access(&turtle)), 7);
    EXPECT_EQ(*static_cast<std::string*>(table.Find("shellName")->access(&turtle)), "kabuk");
}

}  // namespace
