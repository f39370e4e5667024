// Reminders scheduled when the player leaves, and the music player's switches.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/services/Notifications.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/data/Store.h"
#include "menus/Notification.h"

namespace fs = std::filesystem;

// Drives a live Notification component through the engine's focus and quit events, then reads back
// the reminders it recorded and the count it stored. Each test begins with an empty preferences
// database in a directory of its own, cleared reminder records and a reset world. Spawn adds the
// component and runs one frame; a test that needs another starting count stores it before that
// call.
class NotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("rollivan-noti-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::Store::Open((dir / "prefs.db").string());
        eng::Notifications::Reset();
        eng::Engine::Get().ResetWorld();
    }
    void TearDown() override {
        eng::Engine::Get().ResetWorld();
        eng::Store::Open("");
        fs::remove_all(dir);
    }
    Notification* Spawn() {
        auto* o = eng::Scene::Current().CreateObject("Notification");
        auto* n = o->AddComponent<Notification>();
        eng::Engine::Get().Frame(1.0 / 60.0);
        return n;
    }
    // Delay of each recorded reminder from the moment it was scheduled, in minutes.
    std::vector<long long> RecordedDelays(long long from) {
        std::vector<long long> d;
        // Adding 30 seconds before the division rounds to the nearest minute, so a clock tick
        // between taking `from` and scheduling does no harm: 1801 s gives 1831 / 60 = 30.
        for (auto& r : eng::Notifications::Recorded()) d.push_back((r.fireTime - from + 30) / 60);
        return d;
    }
    fs::path dir;
};

TEST_F(NotificationTest, LeavingSchedulesGrowingDelaysAndFocusReturnSchedulesNothing) {
    Notification* n = Spawn();
    ASSERT_EQ(Notification::noti, n);
    long long now = eng::Services::LocalNow().epochSeconds;
    for (int i = 0; i < 6; ++i) {
        eng::Engine::Get().ApplicationFocus(false);
        eng::Engine::Get().ApplicationFocus(true);  // coming back schedules nothing
    }
    // The sixth delay repeats the fifth: the steps stop growing at 1440 minutes, one day.
    EXPECT_EQ(RecordedDelays(now), (std::vector<long long>{30, 60, 240, 480, 1440, 1440}));
    EXPECT_EQ(eng::Store::Get().GetInt(keys::notiCount), 6);
    for (auto& r : eng::Notifications::Recorded()) {
        EXPECT_EQ(r.channel, "bildirim1");
        EXPECT_TRUE(r.title == "HEY, COME BACK!" || r.title == "ROLLIVAN" || r.title == "HEY, ROLLIVAN!") << r.title;
        EXPECT_EQ(r.smallIcon, "smallicon");
    }
}

TEST_F(NotificationTest, CountRestartsForTheNextRunAfterFifteenAndNegativeSchedulesNothing) {
    // Stored before Spawn so that the component takes it up; the quit then makes it 15, where the
    // stored count drops to 0 but the member does not.
    eng::Store::Get().SetInt(keys::notiCount, 14);
    Notification* n = Spawn();
    eng::Engine::Get().ApplicationQuit();
    EXPECT_EQ(n->_notiCount, 15);
    EXPECT_EQ(eng::Store::Get().GetInt(keys::notiCount), 0);  // next run starts at 30 minutes
    eng::Engine::Get().ApplicationFocus(false);
    EXPECT_EQ(n->_notiCount, 16);  // this run goes on counting
    EXPECT_EQ(eng::Notifications::Recorded().size(), 2u);

    n->_notiCount = -1;
    eng::Engine::Get().ApplicationFocus(false);
    EXPECT_EQ(eng::Notifications::Recorded().size(), 2u);
}

TEST_F(NotificationTest, SecondCopyRemovesItselfAndBrokenRecordLinesAreSkipped) {
    Notification* first = Spawn();
    Spawn();
    eng::Engine::Get().Frame(1.0 / 60.0);
    EXPECT_EQ(Notification::noti, first);
    EXPECT_EQ(eng::Scene::Current().FindObjectsOfType<Notification>().size(), 1u);

    first->BildirimGonder(0, 30);
    {
        // The broken line goes between two real records, so a reader that gave up at the first bad
        // line would count 1 instead of 2.
        std::FILE* f = std::fopen(eng::Notifications::RecordFile().c_str(), "a");
        std::fputs("{not json\n", f);
        std::fclose(f);
    }
    first->BildirimGonder(1, 0);
    EXPECT_EQ(eng::Notifications::Recorded().size(), 2u);
}
