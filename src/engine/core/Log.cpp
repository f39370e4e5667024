#include "engine/core/Log.h"

#include <cstdio>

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

void SetLogSink(std::function<void(const std::string&)> sink) { Sink() = std::move(sink); }

}  // namespace eng
