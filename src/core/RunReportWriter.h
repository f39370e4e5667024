// What a run writes about itself: one trace line per frame (--trace Class.field,...)
// and the report at its end (--report FILE).
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace runreport {

// {class name, field name} pairs, in the order the command line gave them.
using TraceItems = std::vector<std::pair<std::string, std::string>>;

// "A.b,C.d" -> {{"A","b"},{"C","d"}}. False, with the offending item in `badItem`,
// when an item is not Class.field.
bool ParseTrace(const std::string& spec, TraceItems& out, std::string& badItem);

// Prints one JSON line with the frame, the time and each traced field of the live scene.
void PrintTraceLine(const TraceItems& items);

// Writes the end-of-run report (scene, why the run ended, frames, level results, player, store, errors).
// False, with a message on stderr, when the file cannot be written.
bool WriteReport(const std::string& path, const std::string& exitReason);

}  // namespace runreport
