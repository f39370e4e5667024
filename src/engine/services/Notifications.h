// Local notifications. On the desktop nothing can wake the game later, so the
// backend records every scheduled reminder in the save folder, where
// `rollivan --list-reminders` reads them back.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct NotificationChannel {
    std::string id, name, description;
    int importance = 3;  // default importance
};

struct ScheduledNotification {
    std::string channel, title, text, smallIcon, largeIcon;
    int64_t fireTime = 0;  // seconds since the epoch
};

class Notifications {
public:
    // Where reminders are recorded; by default `reminders.jsonl` beside the store file.
    static void SetRecordFile(const std::string& path);
    static std::string RecordFile();

    static void RegisterChannel(const NotificationChannel& channel);
    static bool HasChannel(const std::string& id);
    // Records one reminder; a reminder on an unregistered channel is refused with a log line.
    static bool Send(const ScheduledNotification& n);
    // Every reminder recorded so far, oldest first. Unreadable lines are skipped with a log line.
    static std::vector<ScheduledNotification> Recorded();
    // Forgets the registered channels and any record file set (tests).
    static void Reset();
};

// Local wall-clock time of an epoch second, "YYYY-MM-DD HH:MM".
std::string FormatLocalTime(int64_t epochSeconds);

}  // namespace eng
