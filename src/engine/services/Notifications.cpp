/*
 * Stores reminders as lines of JSON and reads them back. A channel has to be registered before
 * Send accepts a reminder for it; Send then appends one line to the record file, and Recorded
 * parses that file afresh on each call. The channels and the chosen file path are process-wide and
 * last until Reset, which leaves the file itself alone.
 */
#include "engine/services/Notifications.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Store.h"

namespace eng {
namespace {

std::string& recordFile() {
    static std::string path;
    return path;
}

std::map<std::string, NotificationChannel>& channels() {
    static std::map<std::string, NotificationChannel> c;
    return c;
}

// Asks the store on each call, so the result follows the store's current path. An empty store path
// gives an empty result, meaning nothing is recorded.
std::string DefaultRecordFile() {
    std::filesystem::path store(Store::Get().path());
    if (store.empty()) return {};
    return (store.parent_path() / "reminders.jsonl").string();
}

}  // namespace

void Notifications::SetRecordFile(const std::string& path) { recordFile() = path; }

std::string Notifications::RecordFile() {
    return recordFile().empty() ? DefaultRecordFile() : recordFile();
}

// Registering an id again replaces the earlier channel.
void Notifications::RegisterChannel(const NotificationChannel& channel) { channels()[channel.id] = channel; }

bool Notifications::HasChannel(const std::string& id) { return channels().count(id) > 0; }

bool Notifications::Send(const ScheduledNotification& n) {
    if (!HasChannel(n.channel)) {
        LogError("notifications: no channel \"" + n.channel + "\"; reminder \"" + n.title + "\" dropped");
        return false;
    }
    const std::string path = RecordFile();
    if (path.empty()) return true;  // an in-memory store keeps no reminders either
    // One JSON object a line, appended: a crash mid-write costs at most that line.
    nlohmann::json j = {{"channel", n.channel}, {"title", n.title},          {"text", n.text},
                        {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon}, {"fireTime", n.fireTime}};
    std::ofstream out(path, std::ios::app);
    if (!out) {
        LogError("notifications: cannot write " + path);
        return false;
    }
    // dump() escapes line breaks inside the title or text, so a record always stays on one line,
    // as Recorded expects.
    out << j.dump() << '\n';
    return bool(out);
}

std::vector<ScheduledNotification> Notifications::Recorded() {
    std::vector<ScheduledNotification> list;
    const std::string path = RecordFile();
    if (path.empty()) return list;
    // A file that does not exist yet fails the first getline and yields an empty list without a
    // log line.
    std::ifstream in(path);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Blank lines are counted before they are skipped, so the number logged matches the file.
        ++lineNo;
        if (line.empty()) continue;
        // With exceptions turned off, broken JSON comes back as a discarded value, and reading
        // goes on with the next line.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("fireTime") || !j["fireTime"].is_number_integer()) {
            LogError(path + ":" + std::to_string(lineNo) + ": not a reminder record, skipped");
            continue;
        }
        ScheduledNotification n;
        // The text fields may be missing and then read as empty; fireTime has no default and was
        // required above.
        n.channel = j.value("channel", "");
        n.title = j.value("title", "");
        n.text = j.value("text", "");
        n.smallIcon = j.value("smallIcon", "");
        n.largeIcon = j.value("largeIcon", "");
        n.fireTime = j["fireTime"].get<int64_t>();
        list.push_back(std::move(n));
    }
    return list;
}

void Notifications::Reset() {
    channels().clear();
    recordFile().clear();
}

std::string FormatLocalTime(int64_t epochSeconds) {
    std::time_t t = std::time_t(epochSeconds);
    std::tm local{};
    // Uses the machine's time zone, and fills a local struct rather than the buffer localtime
    // shares between callers.
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &local);
    return buf;
}

}  // namespace eng
