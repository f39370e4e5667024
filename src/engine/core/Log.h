// Log lines go to stderr; tests can capture them.
#pragma once
#include <functional>
#include <string>

namespace eng {

void Log(const std::string& line);
void LogError(const std::string& line);
// Developer lines ("a load was requested"): off unless $ROLLIVAN_DEBUG_LOG is set or a test
// turns them on, so a normal run's output holds only what a player or a tool needs.
void LogDebug(const std::string& line);
void SetDebugLog(bool on);
bool DebugLogOn();
// Replaces the sink (tests); an empty function restores stderr.
void SetLogSink(std::function<void(const std::string&)> sink);

}  // namespace eng
