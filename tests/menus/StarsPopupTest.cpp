// The rating prompt: chosen stars light up to the pressed one; only five stars pay;
// every send records the rating and opens the store page.
#include <gtest/gtest.h>

#include "core/PlayerBilgiler.h"
#include "core/StoreKeys.h"
#include "engine/ui/Button.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/data/Store.h"
#include "engine/ui/Text.h"
#include "menus/StarsPopup.h"

using eng::Store;

// Builds the rating prompt from bare objects, presses it through StarClicked and SendButtonClick,
// and checks the lit stars, the coins, the stored rating and the opened page. SetUp wires the
// popup's references and then runs two frames, so a test meets it already started. Stars are
// counted from 0: five stars are starNumber 4.
class StarsPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::Open("");
        eng::Services::ResetRecords();
        eng::Engine::Get().ResetWorld();
        auto& scene = eng::Scene::Current();
        scene.CreateObject("Info")->AddComponent<PlayerBilgiler>();
        screen = scene.CreateObject("RateScreen");
        auto* ui = scene.CreateObject("RateUI");
        // The popup lives on a child of the screen: the child is the panel that slides, the parent
        // is what has to be gone afterwards.
        ui->transform().SetParent(&screen->transform(), false);
        auto* holder = scene.CreateObject("Stars");
        for (int i = 0; i < 5; ++i) {
            stars[i] = scene.CreateObject("Star_" + std::to_string(i));
            stars[i]->transform().SetParent(&holder->transform(), false);
            filled[i] = scene.CreateObject("Filled");
            filled[i]->transform().SetParent(&stars[i]->transform(), false);
        }
        sendButton = scene.CreateObject("Send")->AddComponent<eng::Button>();
        // Starts disabled, so a test can see that choosing a star is what enables it.
        sendButton->interactable = false;
        text = scene.CreateObject("Text")->AddComponent<eng::Text>();
        popup = ui->AddComponent<StarsPopup>();
        // The references have to be in place before the first frame, as the popup writes its
        // opening text into mainBilgi while starting.
        popup->starsHolder = holder;
        popup->send = sendButton;
        popup->RateUI = ui;
        popup->mainBilgi = text;
        popup->googlePlayBundleID = "com.example.rollivan";
        Frames(2);
    }
    void TearDown() override { eng::Engine::Get().ResetWorld(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::Get().Frame(1.0 / 60.0);
    }
    eng::SceneObject* screen = nullptr;
    eng::SceneObject* stars[5] = {};
    eng::SceneObject* filled[5] = {};
    eng::Button* sendButton = nullptr;
    eng::Text* text = nullptr;
    StarsPopup* popup = nullptr;
};

TEST_F(StarsPopupTest, PressingAStarLightsItAndTheOnesBefore) {
    // A result of 0 from rfind means the text starts with this; what follows is left open.
    EXPECT_EQ(text->text.rfind("<color=#FFFFDE>You can give us 5 stars", 0), 0u);
    EXPECT_EQ(popup->starNumber, 4);
    popup->StarClicked(stars[2]);
    EXPECT_EQ(popup->starNumber, 2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(filled[i]->activeSelf(), i <= 2) << i;
    EXPECT_TRUE(sendButton->interactable);
}

TEST_F(StarsPopupTest, OnlyFiveStarsPayButEverySendRatesAndClosesThePrompt) {
    // Four and five stars, the two sides of the limit for being paid.
    for (int choice : {3, 4}) {
        SCOPED_TRACE(choice);
        // Builds a fresh prompt and player for each choice, so the second starts without the first
        // one's coins or destroyed screen.
        SetUp();
        popup->StarClicked(stars[choice]);
        popup->SendButtonClick();
        EXPECT_EQ(PlayerBilgiler::playerbilgisi->Coins, choice == 4 ? 5000 : 0);
        EXPECT_EQ(Store::Get().GetInt(keys::rateYes), 1);
        EXPECT_EQ(eng::Services::lastOpenedURL(),
                  "https://play.google.com/store/apps/details?id=com.example.rollivan");
        // Taken while the screen still exists; it turns false once the object is destroyed, where
        // the plain pointer would dangle.
        eng::Ref<eng::SceneObject> alive(screen);
        Frames(40);  // the panel slides out, then its screen goes
        EXPECT_FALSE(alive);
    }
}
