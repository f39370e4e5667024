// The reminder service: every time the player leaves the game it schedules one
// local reminder, further away the more reminders have been sent.
#pragma once
#include "engine/core/Component.h"

class Notification : public eng::Behaviour {
    ROLLIVAN_COMPONENT(Notification)
public:
    static inline Notification* noti = nullptr;

    int notificationHours = 0;   // kept for the scene data; the delays come from the count
    int notificationMinute = 0;
    int _notiCount = 0;

    static void Reflect(eng::FieldTable<Notification>& t);
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focused) override;

    void BildirimGonder(int notiHours, int notiMinute);

private:
    void ScheduleForCount();
};
