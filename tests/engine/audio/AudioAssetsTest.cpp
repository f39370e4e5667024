// Every sound the data or the code names is shipped, and loads as a clip with a length.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/data/Assets.h"
#include "engine/audio/AudioClip.h"

namespace fs = std::filesystem;

// Searches data files and C++ sources for quoted audio/ paths ending in .wav, then checks that
// each distinct path exists under the asset root and loads with a positive length.
TEST(ShippedSounds, EveryNamedClipExistsAndLoads) {
    fs::path assets = eng::Assets::Root();
    // Group 1 leaves out the quotes, and the character class admits no space, which the split at
    // the first space below relies on.
    const std::regex named("\"(audio/[A-Za-z0-9_./-]+\\.wav)\"");
    std::set<std::string> clips;
    std::set<std::string> where;  // a file naming each clip, for the message
    auto scan = [&](const fs::path& root, std::initializer_list<const char*> exts) {
        // The directory iterator would throw on a missing root.
        if (!fs::exists(root)) return;
        for (auto& e : fs::recursive_directory_iterator(root)) {
            std::string ext = e.path().extension().string();
            if (std::find_if(exts.begin(), exts.end(), [&](const char* x) { return ext == x; }) == exts.end()) continue;
            std::ifstream in(e.path());
            std::stringstream text;
            text << in.rdbuf();
            std::string s = text.str();
            // Only the first file naming a clip is recorded, so each clip is checked once.
            for (std::sregex_iterator it(s.begin(), s.end(), named), end; it != end; ++it)
                if (clips.insert((*it)[1]).second) where.insert((*it)[1].str() + " (in " + e.path().filename().string() + ")");
        }
    };
    scan(assets, {".json", ".tmj", ".tj"});
    scan(assets.parent_path() / "src", {".cpp", ".h"});
    // Without this, finding no names would pass unnoticed.
    ASSERT_FALSE(clips.empty());
    for (const std::string& w : where) {
        // "audio/a.wav (in b.json)" becomes "audio/a.wav".
        std::string clip = w.substr(0, w.find(' '));
        EXPECT_TRUE(fs::exists(assets / clip)) << "missing sound " << w;
        eng::AudioClip* c = eng::AudioClip::Get(clip);
        // Stops the test before a null clip is dereferenced.
        ASSERT_NE(c, nullptr) << w;
        EXPECT_GT(c->length(), 0.0) << w;
    }
}
