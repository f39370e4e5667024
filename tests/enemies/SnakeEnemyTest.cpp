// The snake on its shipped template: it patrols, and with distanceMove it stands while the
// ball is far and moves the moment the ball comes near; a stomp kills it and pays 250.
#include <cmath>

#include "enemies/EnemyContract.h"
#include "enemies/EnemyWorld.h"
#include "enemies/SnakeEnemy.h"
#include "engine/anim/Animator.h"

// Checks the snake in a live world: a test loads the floor, spawns objects through the two
// helpers, lets time pass, then compares positions, animator flags or coins. The helpers hand out
// raw pointers into the scene, so a pointer is good only until its object is destroyed. Travel is
// measured without its sign, so the checks hold whichever way the snake walks.
class SnakeTest : public EnemyWorld {
protected:
    SnakeEnemy* Snake(eng::Vec2 at) { return Spawn("prefabs/enemies/SnakeEnemy.json", at)->GetComponent<SnakeEnemy>(); }
    eng::SceneObject* Ball(eng::Vec2 at) { return Spawn("prefabs/balls/Pellino.json", at); }
};

TEST_F(SnakeTest, APlainSnakePatrolsWhereverTheBallIs) {
    Load("enemies/floor.json");
    Ball({-25, 1});
    SnakeEnemy* snake = Snake({5, 0.6f});
    Seconds(0.3);
    float x0 = snake->transform()->position().x;
    Seconds(1);
    EXPECT_GT(std::fabs(snake->transform()->position().x - x0), 0.8f);
    EXPECT_TRUE(snake->Animator->GetBool("isMove"));
}

TEST_F(SnakeTest, ADistanceSnakeStandsWhileTheBallIsFarAndMovesWhenItIsNear) {
    Load("enemies/floor.json");
    eng::SceneObject* ball = Ball({-20, 1});
    SnakeEnemy* snake = Snake({5, 0.6f});
    snake->distanceMove = true;
    // The ball starts about 25 units off (5 to -20), well beyond 6, and is later put 4 units off,
    // within it.
    snake->distanceWithCharacter = 6;
    Seconds(0.5);
    float x0 = snake->transform()->position().x;
    Seconds(1);
    EXPECT_NEAR(snake->transform()->position().x, x0, 0.02);
    EXPECT_FALSE(snake->Animator->GetBool("isMove"));
    EXPECT_NEAR(snake->distanceAttackMeter, std::fabs(x0 + 20), 0.3);

    ball->GetComponent<eng::Rigidbody>()->setPosition({x0 - 4, 1});
    Seconds(0.5);
    EXPECT_TRUE(snake->Animator->GetBool("isMove"));
    EXPECT_GT(std::fabs(snake->transform()->position().x - x0), 0.3f);
    EXPECT_EQ(snake->idleTimer, 0);
}

TEST_F(SnakeTest, AStompKillsItOnceAndPays250) {
    Load("enemies/floor.json");
    SnakeEnemy* snake = Snake({5, 0.6f});
    // The Ref turns false once the object is destroyed, when the raw snake pointer can no longer
    // be used.
    eng::Ref<eng::SceneObject> alive(snake->gameObject());
    Frames(2);
    int coins = Coins();
    EXPECT_TRUE(enemies::StompEnemy(snake->gameObject(), [] {}));
    // A second kill with no frame in between must change nothing: 250 coins in total, not 500.
    snake->EnemyKill(0);
    EXPECT_TRUE(snake->isDeath);
    EXPECT_FALSE(snake->coll->enabled());
    EXPECT_EQ(Coins(), coins + 250);
    Seconds(1);
    EXPECT_FALSE(alive);
}
