// The rewarded-video service: one for the run, its load / retry / show timing in real
// time, the reward table for every kind and the early close.
#include "AdsWorld.h"
#include "ads/AdSettings.h"
#include "core/RewardedVideoRequest.h"
#include "engine/data/SceneManager.h"

namespace {

using Role = VideoRequesterRole;

// HandNetwork stands in for the ad network: it counts what the service asks of it, and the test
// decides when a video loads, fails, is earned or closes.
TEST_F(AdsWorld, OneServiceForTheRunStartsTheNetworkChildDirectedAndLoadsTheSettingsAdUnit) {
    AdsManager* first = StartServiceOnHandNetwork();
    ASSERT_EQ(AdsManager::instance, first);
    EXPECT_EQ(hand->initialized, 1);
    ASSERT_TRUE(video());
    EXPECT_EQ(video()->loads, 1) << "a video is asked for at once";
    ASSERT_EQ(hand->adUnits.size(), 1u);
    EXPECT_EQ(hand->adUnits[0], ads::AdSettings::Get().rewardedAdUnitId);
    EXPECT_TRUE(ads::AdSettings::IsAdUnitId(hand->adUnits[0])) << "the shipped setting is in the network's format";
    // An optional without a value is different from false: the service passes on no choice at all.
    EXPECT_FALSE(hand->config.tagForChildDirectedTreatment.has_value()) << "left to the network unless asked";

    // A copy met in a later scene removes itself and starts nothing.
    eng::Ref<AdsManager> copy = StartService(true);
    // Gives the copy a frame to be removed; the Ref then turns empty, which the check below relies
    // on.
    Frames(1);
    EXPECT_EQ(AdsManager::instance, first);
    EXPECT_FALSE(copy) << "the copy is gone";
    EXPECT_EQ(hand->initialized, 1);
    EXPECT_EQ(hand->made.size(), 1u);
}

TEST_F(AdsWorld, ChildDirectedTreatmentIsAskedForWhenTheSceneSaysSo) {
    auto net = std::make_unique<HandNetwork>();
    // The network is bound by hand because the service has to start with the flag set. The plain
    // pointer is taken before the move, which leaves net empty.
    hand = net.get();
    ads::AdNetwork::Bind(std::move(net));
    StartService(true);
    // Must stop the test on failure, as the next line dereferences the optional.
    ASSERT_TRUE(hand->config.tagForChildDirectedTreatment.has_value());
    EXPECT_TRUE(*hand->config.tagForChildDirectedTreatment);
}

TEST_F(AdsWorld, TheServiceSurvivesSceneLoadsAndAnswersRequestsOnlyWhileItLives) {
    // Asked before any service exists, then again while one lives and after it is destroyed, so
    // the answer is seen to follow the service.
    EXPECT_FALSE(RewardedVideoRequest::Show(RewardKind::Revive)) << "no service: no video can come";
    AdsManager* m = StartServiceOnHandNetwork();
    eng::SceneManager::LoadSceneFileNow(ROLLIVAN_FIXTURE_DIR "/flow/fall.json", -1);
    Frames(1);
    EXPECT_EQ(AdsManager::instance, m);
    EXPECT_FALSE(m->IsDestroyed());
    EXPECT_TRUE(RewardedVideoRequest::Show(RewardKind::Revive));
    eng::Destroy(m->gameObject());
    Frames(1);
    EXPECT_EQ(AdsManager::instance, nullptr);
    EXPECT_FALSE(RewardedVideoRequest::Show(RewardKind::Revive));
    // Without a service a request only clears the pending rewards.
    SetAllRewardKeys(1);
    // The entry point is static and works without an instance: it clears the keys and still
    // records the kind in OdulTuru.
    AdsManager::OdulluReklamiGoster(RewardNumber(RewardKind::Revive));
    for (RewardKind k : kRewardKinds) EXPECT_EQ(Odul(k), 0);
    EXPECT_EQ(AdsManager::OdulTuru, RewardNumber(RewardKind::Revive));
}

// The service's reward table, row by row: the pending key of the kind, the asking
// screen's flag, and nothing else.
TEST_F(AdsWorld, EachEarnedKindSetsItsOwnKeyAndRaisesItsOwnScreensFlag) {
    struct Row { RewardKind kind; bool flag; Role role; };
    // Reads as kind, whether a flag goes up, and whose. LevelPickup is the one row without a flag:
    // its key is set and no screen is told.
    const Row rows[] = {
        {RewardKind::ShopCoins, true, Role::Shop},        {RewardKind::FreeTrySkin, true, Role::Shop},
        {RewardKind::SkipLevel, true, Role::Level},       {RewardKind::MenuHealth, true, Role::Shop},
        {RewardKind::MenuCoins, true, Role::Shop},        {RewardKind::LevelPickup, false, Role::Level},
        {RewardKind::MenuSkipLevel, true, Role::MainMenu}, {RewardKind::Revive, true, Role::Level},
        {RewardKind::BossDoubleHealth, true, Role::BossLevel}, {RewardKind::BossDoubleDamage, true, Role::BossLevel},
        {RewardKind::WheelSpin, true, Role::Wheel},
    };
    StartServiceOnHandNetwork();
    RegisterScreens();
    for (const Row& row : rows) {
        SCOPED_TRACE("kind " + std::to_string(RewardNumber(row.kind)));
        // The previous row's flag would otherwise still be up and fail the check of this row.
        for (FakeScreen& s : screens) s.flag = false;
        // Loaded before the request, so the show happens inside the call and no frames need to
        // pass.
        video()->loaded = true;
        // The free try has its own entry point, which also takes the ball to try. Its 2 is the
        // kind's number and 7 the ball.
        if (row.kind == RewardKind::FreeTrySkin) AdsManager::instance->OdulluReklamiGosterTopIcin(2, 7);
        else AdsManager::OdulluReklamiGoster(RewardNumber(row.kind));
        ASSERT_EQ(video()->shows, 1) << "a loaded video is shown at once";
        video()->Earn();
        EXPECT_TRUE(AdsManager::isVideoComplete);
        // Goes through every key, so a reward that also set a neighbour's key would fail.
        for (RewardKind k : kRewardKinds) EXPECT_EQ(Odul(k), k == row.kind ? 1 : 0) << "key of kind " << RewardNumber(k);
        for (int r = 0; r < kVideoRequesterRoleCount; ++r)
            EXPECT_EQ(screens[r].flag, row.flag && Role(r) == row.role) << "flag of role " << r;
        video()->Close();
        EXPECT_EQ(Odul(row.kind), 1) << "an earned video's close keeps its reward";
        // Closing replaces the video, and video() now gives the new one with its single load. The
        // next row depends on it, hence the hard stop.
        ASSERT_EQ(video()->loads, 1) << "the closed video makes way for a new load";
    }
    // The rows after the free try leave the chosen ball alone.
    EXPECT_EQ(AdsManager::instance->ballID, 7);
    EXPECT_EQ(screen(Role::Level).closedUnearned + screen(Role::Shop).closedUnearned, 0);
}

TEST_F(AdsWorld, TheLevelsTwoRewardsExcludeEachOtherAndARevivePendingBlocksAnother) {
    StartServiceOnHandNetwork();
    RegisterScreens();
    FakeScreen& level = screen(Role::Level);
    // Skip level clears a pending revive key.
    video()->loaded = true;
    AdsManager::OdulluReklamiGoster(RewardNumber(RewardKind::SkipLevel));
    // Set after the request, because a request clears the pending keys. Set earlier, the key would
    // be gone before the reward could clear it.
    eng::Store::Get().SetInt(keys::Odul(RewardKind::Revive), 1);
    video()->Earn();
    EXPECT_EQ(Odul(RewardKind::SkipLevel), 1);
    EXPECT_EQ(Odul(RewardKind::Revive), 0);
    video()->Close();

    // A revive earned while the level's flag is still up grants nothing.
    level.flag = true;
    video()->loaded = true;
    AdsManager::OdulluReklamiGoster(RewardNumber(RewardKind::Revive));
    // The key stands for a skip still waiting to be used; with the flag up, earning the revive
    // must leave it untouched.
    eng::Store::Get().SetInt(keys::Odul(RewardKind::SkipLevel), 1);
    video()->Earn();
    EXPECT_EQ(Odul(RewardKind::Revive), 0);
    EXPECT_EQ(Odul(RewardKind::SkipLevel), 1) << "nothing of the row is applied";
    EXPECT_TRUE(level.flag);
    video()->Close();
    EXPECT_EQ(level.closedUnearned, 0) << "it was earned, just not granted";

    // With the flag down the revive clears the skip.
    level.flag = false;
    // The replacement video made by the last close has to be marked as loaded again.
    video()->loaded = true;
    AdsManager::OdulluReklamiGoster(RewardNumber(RewardKind::Revive));
    eng::Store::Get().SetInt(keys::Odul(RewardKind::SkipLevel), 1);
    video()->Earn();
    EXPECT_EQ(Odul(RewardKind::Revive), 1);
    EXPECT_EQ(Odul(RewardKind::SkipLevel), 0);
    EXPECT_TRUE(level.flag);
}

// Asks once with every kind and closes the video without earning it, so the result is shown not to
// depend on who asked.
TEST_F(AdsWorld, AnUnearnedCloseClearsEveryKeyAndTellsOnlyTheLevelAndTheShopWhicheverScreenAsked) {
    StartServiceOnHandNetwork();
    RegisterScreens();
    for (RewardKind kind : kRewardKinds) {
        SCOPED_TRACE("kind " + std::to_string(RewardNumber(kind)));
        for (FakeScreen& s : screens) s.closedUnearned = 0, s.flag = false;
        video()->loaded = true;
        AdsManager::OdulluReklamiGoster(RewardNumber(kind));
        // The request has just cleared the keys, so they are filled again here. The zeros below
        // are then the work of the close.
        SetAllRewardKeys(1);  // whatever was pending meanwhile
        video()->Close();
        for (RewardKind k : kRewardKinds) EXPECT_EQ(Odul(k), 0) << "key of kind " << RewardNumber(k);
        EXPECT_EQ(screen(Role::Level).closedUnearned, 1);
        EXPECT_EQ(screen(Role::Shop).closedUnearned, 1);
        EXPECT_EQ(screen(Role::MainMenu).closedUnearned + screen(Role::BossLevel).closedUnearned +
                      screen(Role::Wheel).closedUnearned, 0);
        for (FakeScreen& s : screens) EXPECT_FALSE(s.flag);
        EXPECT_EQ(video()->loads, 1) << "the next video is asked for";
    }
    // One unearned close per kind in the run report, with none counted twice.
    EXPECT_EQ(Count("closedUnearned"), kRewardKindCount);
}

TEST_F(AdsWorld, AFreeTryKeepsAPendingWheelSpinAndEveryOtherRequestClearsIt) {
    StartServiceOnHandNetwork();
    // Fills every key, so the one that survives the request stands out.
    SetAllRewardKeys(1);
    AdsManager::instance->OdulluReklamiGosterTopIcin(RewardNumber(RewardKind::FreeTrySkin), 4);
    for (RewardKind k : kRewardKinds) EXPECT_EQ(Odul(k), k == RewardKind::WheelSpin ? 1 : 0);
    EXPECT_EQ(AdsManager::instance->ballID, 4);
    EXPECT_EQ(AdsManager::OdulTuru, 2);
    // The same pending spin now meets an ordinary request and goes.
    AdsManager::OdulluReklamiGoster(RewardNumber(RewardKind::MenuCoins));
    EXPECT_EQ(Odul(RewardKind::WheelSpin), 0);
}

TEST_F(AdsWorld, ASecondRequestWhileTheFirstWaitsStopsItAndOnlyTheLatestKindCanBeEarned) {
    StartServiceOnHandNetwork();
    RegisterScreens();
    AdsManager::OdulluReklamiGoster(RewardNumber(RewardKind::Revive));
    // The video isn't loaded yet, so the request stays open instead of showing.
    EXPECT_TRUE(AdsManager::instance->IsWaitingToShow());
    Frames(10);
    AdsManager::OdulluReklamiGoster(RewardNumber(RewardKind::SkipLevel));
    // The report notes that the second request took the place of the first one's wait.
    EXPECT_EQ(Count("waitReplaced"), 1);
    Frames(10);
    video()->loaded = true;
    Frames(2);
    // Two waits running side by side would have shown it twice.
    EXPECT_EQ(video()->shows, 1) << "one show for the two requests";
    EXPECT_FALSE(AdsManager::instance->IsWaitingToShow());
    video()->Earn();
    EXPECT_EQ(Odul(RewardKind::SkipLevel), 1);
    EXPECT_EQ(Odul(RewardKind::Revive), 0);
    // No wait of the first request lives on to show the next video by itself.
    video()->Close();
    // A loaded video with no request behind it: if the first wait were still alive, it would show
    // this one within the 5 frames.
    video()->loaded = true;
    Frames(5);
    EXPECT_EQ(video()->shows, 0);
}

TEST_F(AdsWorld, ARequestWithin30SecondsOfALoadOnlyWaitsAndGivesUpAfter10Seconds) {
    StartServiceOnHandNetwork();
    // Kept because video() moves on to the newer video once the later request makes one.
    HandVideo* first = video();
    RunRealtime(20);
    AdsManager::OdulluReklamiGoster(RewardNumber(RewardKind::MenuCoins));
    EXPECT_EQ(hand->made.size(), 1u) << "20 s after the load: no new one";
    // 9.9 s and then 0.2 s step across the 10 s limit: still waiting at 9.9, given up at 10.1.
    RunRealtime(9.9);
    EXPECT_TRUE(AdsManager::instance->IsWaitingToShow());
    RunRealtime(0.2);
    EXPECT_FALSE(AdsManager::instance->IsWaitingToShow()) << "the wait ends after 10 s";
    EXPECT_EQ(Count("waitTimedOut"), 1);
    first->loaded = true;
    Frames(5);
    EXPECT_EQ(first->shows, 0) << "a video that comes too late is not shown by itself";

    // More than 30 s after the load a request asks for a new video, and waits for that one.
    first->loaded = false;
    AdsManager::OdulluReklamiGoster(RewardNumber(RewardKind::MenuCoins));
    ASSERT_EQ(hand->made.size(), 2u);
    EXPECT_EQ(video()->loads, 1);
    video()->loaded = true;
    Frames(1);
    EXPECT_EQ(video()->shows, 1);
}

TEST_F(AdsWorld, AFailedLoadDropsTheVideoAndIsTriedAgain30SecondsLater) {
    StartServiceOnHandNetwork();
    // The failure comes 2 s after the load, which tells the two possible starting points of the
    // timer apart. After the next 29.9 s the load is 31.9 s old, yet nothing new has been asked
    // for, so the 30 s count from the failure.
    RunRealtime(2);
    video()->Fail("No fill.");
    EXPECT_FALSE(AdsManager::instance->rewardedVideoReklam);
    RunRealtime(29.9);
    EXPECT_EQ(hand->made.size(), 1u);
    RunRealtime(0.2);
    ASSERT_EQ(hand->made.size(), 2u) << "retried 30 s after the failure";
    EXPECT_EQ(video()->loads, 1);
    // Infinity means that no retry is planned; the next failure has to set a new time.
    EXPECT_TRUE(std::isinf(AdsManager::instance->rewardedVideoOtomatikYeniIstekZamani)) << "one retry per failure";
    // A request while the only video has failed asks for one at once.
    video()->Fail("No fill.");
    // No video is left after the failure, so the request makes one at once, without waiting for
    // the 30 s retry.
    AdsManager::OdulluReklamiGoster(RewardNumber(RewardKind::MenuCoins));
    EXPECT_EQ(hand->made.size(), 3u);
    EXPECT_TRUE(AdsManager::instance->IsWaitingToShow());
}

// The local network on its settings: loads take their time, and --videos fail makes every
// load fail and retries on the 30 s timer.
TEST_F(AdsWorld, TheLocalNetworkLoadsInItsSetTimeAndFailsEveryLoadWhenToldTo) {
    const double loadSeconds = ads::AdSettings::Get().loadSeconds;
    // Keeps the first step below, loadSeconds - 0.05, above zero.
    ASSERT_GT(loadSeconds, 0.1);
    StartService();
    ASSERT_TRUE(AdsManager::instance->rewardedVideoReklam);
    // Checked 0.05 s before the set time and again 0.05 s after it.
    RunRealtime(loadSeconds - 0.05);
    EXPECT_FALSE(AdsManager::instance->rewardedVideoReklam->IsLoaded());
    RunRealtime(0.1);
    EXPECT_TRUE(AdsManager::instance->rewardedVideoReklam->IsLoaded());

    // The second half needs a fresh service and an empty report, or the counts below would include
    // the first half's load.
    eng::Engine::Get().ResetWorld();
    RunReport::Get() = RunReport{};
    // Chosen before the service starts, because its first load begins at once.
    ads::LocalAdNetwork::SetOutcome(ads::VideoOutcome::Fail);
    StartService();
    RunRealtime(loadSeconds + 0.1);
    EXPECT_FALSE(AdsManager::instance->rewardedVideoReklam);
    ASSERT_EQ(Count("failedToLoad"), 1);
    EXPECT_EQ(RunReport::Get().videos.back().detail, "No fill.");
    // The failure came at loadSeconds, so this point lies about 30.1 s after it, just past the
    // retry.
    RunRealtime(30);
    EXPECT_EQ(Count("load"), 2) << "the retry";
}

// --videos slow: a load outlasts a request's 10 s wait; the next request finds it loaded.
TEST_F(AdsWorld, OnTheSlowLocalNetworkARequestGivesUpAndALaterOneShowsTheVideoThatArrived) {
    const double slow = ads::AdSettings::Get().slowLoadSeconds;
    // The test makes sense only if the slow load outlasts the request made at 1 s and still ends
    // before the load timeout. These checks stop it with a clear cause if the settings change.
    ASSERT_GT(slow, AdsManager::kShowWaitSeconds + 1);
    ASSERT_LT(slow, AdsManager::kLoadTimeoutSeconds);
    ads::LocalAdNetwork::SetOutcome(ads::VideoOutcome::Slow);
    StartService();
    RunRealtime(1);
    AdsManager::OdulluReklamiGoster(RewardNumber(RewardKind::MenuCoins));
    RunRealtime(AdsManager::kShowWaitSeconds + 0.1);
    EXPECT_EQ(Count("waitTimedOut"), 1);
    EXPECT_EQ(Count("load"), 1) << "within 30 s of the load: no new one";
    // The total is 1 + 10.1 + slow - 10, about 1.1 s past the slow load time, so the video has
    // arrived.
    RunRealtime(slow - AdsManager::kShowWaitSeconds);
    ASSERT_TRUE(AdsManager::instance->rewardedVideoReklam->IsLoaded());
    EXPECT_EQ(Count("show"), 0) << "nothing shows by itself";
    // The wait of the first request is over, so this show belongs to the new request alone.
    AdsManager::OdulluReklamiGoster(RewardNumber(RewardKind::MenuCoins));
    EXPECT_EQ(Count("show"), 1);
}

}  // namespace
