// A WAV file's length read from its header is exactly the length SDL's loader gives
// from the decoded samples, on every shipped sound; files that are not plain PCM are
// left to the loader.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/internal/WavHeader.h"
#include "engine/data/Assets.h"

namespace fs = std::filesystem;

namespace {

// Length in seconds as SDL sees it: decoded bytes over bytes per frame, then over the rate. 16000
// bytes of 16-bit mono at 8000 Hz give 16000 / (2 * 1) / 8000 = 1.0. A file SDL can't load gives
// -1, which no real length equals.
double LoadedLength(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) return -1;
    SDL_FreeWAV(buf);
    return len / (double(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels) / spec.freq;
}

// Appends the value's bytes in memory order, which is RIFF's little-endian order only on a
// little-endian machine.
void Put32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }
void Put16(std::string& s, uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); }

// A WAV with the given format tag and chunks after "fmt " (each a fourcc and its bytes).
std::string Wav(uint16_t formatTag, const std::vector<std::pair<std::string, std::string>>& chunks) {
    // The RIFF size written at the end counts everything after itself, so "WAVE" belongs to the
    // body.
    std::string body = "WAVEfmt ";
    // Size of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    Put32(body, 16);
    Put16(body, formatTag);
    Put16(body, 1);      // channels
    Put32(body, 8000);   // rate
    Put32(body, 16000);  // bytes a second
    Put16(body, 2);      // block
    Put16(body, 16);     // bits
    for (auto& [id, bytes] : chunks) {
        body += id;
        Put32(body, uint32_t(bytes.size()));
        body += bytes;
        // Chunks start at even offsets. The pad byte is not in the chunk's own size: "abc" is
        // stored with size 3 but takes 4 bytes.
        if (bytes.size() & 1) body += '\0';
    }
    std::string file = "RIFF";
    Put32(file, uint32_t(body.size()));
    return file + body;
}

std::string Write(const std::string& name, const std::string& bytes) {
    fs::path p = fs::temp_directory_path() / ("rollivan-wavheader-" + name + ".wav");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the path is returned.
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
}

}  // namespace

TEST(WavHeader, EveryShippedSoundHasTheLoadersLength) {
    int checked = 0;
    for (auto& e : fs::recursive_directory_iterator(eng::Assets::Root())) {
        if (e.path().extension() != ".wav") continue;
        std::optional<double> header = eng::PlainWavLength(e.path().string());
        ASSERT_TRUE(header) << e.path() << " is not read from its header";
        EXPECT_EQ(*header, LoadedLength(e.path().string())) << e.path();
        ++checked;
    }
    // Without this, a wrong or empty asset root would let the loop check nothing and pass.
    EXPECT_GT(checked, 10);
}

TEST(WavHeader, ReadsPlainFilesAndLeavesTheRestToTheLoader) {
    std::string second(16000, '\1');
    // The odd-sized LIST chunk makes the reader step over a pad byte to find "data".
    std::string plain = Write("plain", Wav(1, {{"LIST", "abc"}, {"data", second}}));
    ASSERT_TRUE(eng::PlainWavLength(plain));
    EXPECT_EQ(*eng::PlainWavLength(plain), 1.0);
    EXPECT_EQ(*eng::PlainWavLength(plain), LoadedLength(plain));

    std::string truncated = Wav(1, {{"data", second}});
    // The header still declares 16000 data bytes, but only 15900 are there.
    truncated.resize(truncated.size() - 100);
    const std::pair<const char*, std::string> others[] = {
        {"adpcm", Wav(2, {{"data", second}})},
        {"fact", Wav(1, {{"fact", std::string(4, '\0')}, {"data", second}})},
        {"truncated", truncated},
        {"odd", Wav(1, {{"data", std::string(15999, '\1')}})},
        {"nodata", Wav(1, {})},
        {"notriff", "hello, this is not a sound file at all"},
    };
    for (auto& [name, bytes] : others) EXPECT_FALSE(eng::PlainWavLength(Write(name, bytes))) << name;
    EXPECT_FALSE(eng::PlainWavLength("/nonexistent/sound.wav"));
}
