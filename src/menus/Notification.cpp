/*
 * Schedules local reminders from a stored count. One instance survives scene changes; when the app
 * loses focus or quits, ScheduleForCount turns the count into a delay and BildirimGonder sends the
 * reminder, then raises the count and saves it, so the next delay carries on from there, even in a
 * later run.
 */
#include "menus/Notification.h"

#include "core/StoredValues.h"
#include "core/StoreKeys.h"
#include "engine/services/Notifications.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/data/Store.h"

ROLLIVAN_REGISTER(Notification)

namespace {

struct Message {
    const char* title;
    const char* text;
};

constexpr Message kMessages[] = {
    {"HEY, COME BACK!", "Can you save the forest?"},
    {"ROLLIVAN", "Rescue your friends from evil creatures!"},
    {"HEY, ROLLIVAN!", "Come and complete exciting puzzles!"},
};

// After this many reminders the next run starts again at the shortest delay.
constexpr int kCountWrap = 15;

}  // namespace

void Notification::Reflect(eng::FieldTable<Notification>& t) {
    t.FIELD(notificationHours)
        .FIELD(notificationMinute)
        .FIELD(_notiCount);
}

void Notification::Start() {
    _notiCount = stored::Count(keys::notiCount);
    if (noti && noti != this) {
        eng::Destroy(gameObject());
        return;
    }
    noti = this;
    eng::Scene::Current().DontDestroyOnLoad(gameObject());
}

void Notification::OnDestroy() {
    if (noti == this) noti = nullptr;
}

void Notification::OnApplicationQuit() { ScheduleForCount(); }

void Notification::OnApplicationFocus(bool focused) {
    if (!focused) ScheduleForCount();
}

// The delay grows with every reminder sent: 30 min, 1 h, 4 h, 8 h, then a day.
void Notification::ScheduleForCount() {
    // A negative count means no reminder at all.
    if (_notiCount < 0) return;
    switch (_notiCount) {
        case 0: BildirimGonder(0, 30); break;
        case 1: BildirimGonder(1, 0); break;
        case 2: BildirimGonder(4, 0); break;
        case 3: BildirimGonder(8, 0); break;
        default: BildirimGonder(24, 0); break;
    }
    // Must follow the send, which writes the raised count. At 15 the store goes back to 0 while
    // _notiCount stays 15, so this run keeps to daily reminders and the next one starts at 30
    // minutes.
    if (_notiCount >= kCountWrap) eng::Store::Get().SetInt(keys::notiCount, 0);
}

void Notification::BildirimGonder(int notiHours, int notiMinute) {
    eng::Notifications::RegisterChannel({"bildirim1", "Default Channel", "Generic notifications", 3});
    // The 3 is the length of kMessages and has to change with it.
    const Message& m = kMessages[eng::Random::Range(0, 3)];
    eng::ScheduledNotification n;
    n.channel = "bildirim1";
    n.title = m.title;
    n.text = m.text;
    n.smallIcon = "smallicon";
    n.largeIcon = "largeicon";
    // The delay is added in seconds: a count of 2 gives 4 * 3600 = 14400.
    n.fireTime = eng::Services::LocalNow().epochSeconds + int64_t(notiHours) * 3600 + int64_t(notiMinute) * 60;
    eng::Notifications::Send(n);
    _notiCount = stored::AddCount(_notiCount, 1);
    eng::Store::Get().SetInt(keys::notiCount, _notiCount);
}
