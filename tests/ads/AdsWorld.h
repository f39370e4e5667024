// A fresh world for the rewarded-video tests: an in-memory store, a clean report, and an
// ad network the test drives by hand (loads arrive and videos end when the test says) or
// the local network with a chosen outcome.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdNetwork.h"
#include "ads/AdsManager.h"
#include "ads/LocalAdNetwork.h"
#include "core/RewardKind.h"
#include "core/RunReport.h"
#include "core/StoreKeys.h"
#include "core/VideoRequester.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Store.h"

// A video whose load and end the test decides.
class HandVideo : public ads::RewardedVideo {
public:
    void Load() override { ++loads; }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        if (!loaded) return;
        loaded = false;
        ++shows;
    }
    void Earn() { RaiseEarned(); }
    void Close() { RaiseClosed(); }
    void Fail(const std::string& why) { RaiseFailedToLoad(why); }

    bool loaded = false;
    int loads = 0, shows = 0;
};

// Keeps every video it made, so the test can reach the service's current one.
class HandNetwork : public ads::AdNetwork {
public:
    void Initialize(std::function<void()> done) override { ++initialized; if (done) done(); }
    void SetRequestConfiguration(const ads::RequestConfiguration& c) override { config = c; }
    std::unique_ptr<ads::RewardedVideo> CreateRewardedVideo(const std::string& id) override {
        adUnits.push_back(id);
        auto v = std::make_unique<HandVideo>();
        made.push_back(v.get());
        return v;
    }
    std::vector<HandVideo*> made;  // the last one is the live one
    std::vector<std::string> adUnits;
    ads::RequestConfiguration config;
    int initialized = 0;
};

// A screen that asks for videos: counts what the service tells it.
class FakeScreen : public VideoRequester {
public:
    bool VideoRewardFlag() const override { return flag; }
    void SetVideoRewardFlag(bool earned) override { flag = earned; }
    void VideoClosedUnearned() override { ++closedUnearned; }
    bool flag = false;
    int closedUnearned = 0;
};

class AdsWorld : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Get().ResetWorld();
        eng::Store::Open("");
        RunReport::Get() = RunReport{};
        AdsManager::OdulTuru = AdsManager::kNoRewardKind;
        AdsManager::OyunIciOdulID = 0;
        AdsManager::isVideoComplete = false;
        ads::LocalAdNetwork::SetOutcome(ads::VideoOutcome::Screen);
    }
    void TearDown() override {
        for (int r = 0; r < kVideoRequesterRoleCount; ++r)
            for (FakeScreen& s : screens) VideoRequester::Unregister(VideoRequesterRole(r), &s);
        eng::Engine::Get().ResetWorld();
        ads::AdNetwork::Bind(nullptr);
        ads::LocalAdNetwork::SetOutcome(ads::VideoOutcome::Screen);
    }

    // The service on a network the test drives.
    AdsManager* StartServiceOnHandNetwork() {
        auto net = std::make_unique<HandNetwork>();
        hand = net.get();
        ads::AdNetwork::Bind(std::move(net));
        return StartService();
    }
    AdsManager* StartService(bool childDirected = false) {
        // Made inactive, so the field is set before its creation step runs.
        eng::SceneObject* o = eng::Scene::Current().CreateObject("AdsManager");
        o->SetActive(false);
        auto* m = o->AddComponent<AdsManager>();
        m->cocuklaraYonelikReklamGoster = childDirected;
        o->SetActive(true);
        return m;
    }
    HandVideo* video() const { return hand && !hand->made.empty() ? hand->made.back() : nullptr; }

    // Fake screens registered for every role.
    void RegisterScreens() {
        for (int r = 0; r < kVideoRequesterRoleCount; ++r) VideoRequester::Register(VideoRequesterRole(r), &screens[r]);
    }
    FakeScreen& screen(VideoRequesterRole r) { return screens[int(r)]; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::Get().Frame(1.0 / 60.0);
    }
    // Frames until `seconds` of real time have passed.
    void RunRealtime(double seconds) {
        double end = eng::Time::realtimeSinceStartup() + seconds - 1e-9;
        while (eng::Time::realtimeSinceStartup() < end) Frames(1);
    }
    static int Odul(RewardKind k) { return eng::Store::Get().GetInt(keys::Odul(k)); }
    static void SetAllRewardKeys(int v) {
        for (RewardKind k : kRewardKinds) eng::Store::Get().SetInt(keys::Odul(k), v);
    }
    static int Count(const char* event) {
        auto& v = RunReport::Get().videos;
        return int(std::count_if(v.begin(), v.end(), [&](const RunReport::VideoEvent& e) { return e.event == event; }));
    }

    HandNetwork* hand = nullptr;
    FakeScreen screens[kVideoRequesterRoleCount];
};
