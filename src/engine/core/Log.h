// Log lines go to stderr; tests can capture them.
#pragma once
#include <functional>
#include <string>

namespace eng {

void Log(const std::string& line);
void LogError(const std::string& line);
// Replaces the sink (tests); an empty function restores stderr.
void SetLogSink(std::function<void(const std::string&)> sink);

}  // namespace eng
