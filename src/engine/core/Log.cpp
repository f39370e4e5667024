/*
 * Sends plain, error and debug lines through one replaceable sink, kept with the debug flag in
 * function-local statics so that both exist before their first use.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

static std::function<void(const std::string&)>& Sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

void Log(const std::string& line) {
    if (Sink()) Sink()(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

void LogError(const std::string& line) { Log("error: " + line); }

static bool& DebugFlag() {
    static bool on = [] {
        // Read once, at first use: unset, empty and "0" mean off, and other values, even "false",
        // mean on.
        const char* env = std::getenv("ROLLIVAN_DEBUG_LOG");
        return env && *env && std::string(env) != "0";
    }();
    return on;
}

void LogDebug(const std::string& line) {
    if (DebugFlag()) Log("debug: " + line);
}

void SetDebugLog(bool on) { DebugFlag() = on; }
bool DebugLogOn() { return DebugFlag(); }

void SetLogSink(std::function<void(const std::string&)> sink) { Sink() = std::move(sink); }

}  // namespace eng
