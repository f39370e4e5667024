#include "engine/audio/internal/WavHeader.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {

namespace {

uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

struct PcmFormat {
    int channels = 0, freq = 0, bits = 0;
};

// The "fmt " chunk of uncompressed PCM whose block size is one frame; anything else is not plain.
std::optional<PcmFormat> ReadFormat(std::ifstream& in, uint32_t size) {
    unsigned char f[16];
    if (size < 16 || !in.read(reinterpret_cast<char*>(f), 16)) return std::nullopt;
    PcmFormat fmt{Le16(f + 2), int(Le32(f + 4)), Le16(f + 14)};
    bool pcm = Le16(f) == 1 && (fmt.bits == 8 || fmt.bits == 16 || fmt.bits == 32);
    if (!pcm || fmt.channels <= 0 || fmt.freq <= 0 || Le16(f + 12) != fmt.channels * fmt.bits / 8) return std::nullopt;
    return fmt;
}

}  // namespace

std::optional<double> PlainWavLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    const long long fileSize = in.tellg();
    in.seekg(0);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) || std::memcmp(riff + 8, "WAVE", 4))
        return std::nullopt;
    std::optional<PcmFormat> fmt;
    unsigned char head[8];
    while (in.read(reinterpret_cast<char*>(head), 8)) {
        const uint32_t size = Le32(head + 4);
        const long long body = in.tellg();
        if (!std::memcmp(head, "fact", 4)) return std::nullopt;  // may shorten the samples: let SDL decide
        if (!std::memcmp(head, "fmt ", 4)) {
            if (fmt || !(fmt = ReadFormat(in, size))) return std::nullopt;
        } else if (!std::memcmp(head, "data", 4)) {
            const uint32_t frameBytes = uint32_t(fmt ? fmt->channels * fmt->bits / 8 : 0);
            if (!frameBytes || body + size > fileSize || size % frameBytes) return std::nullopt;
            // The same expression as the length from SDL's decoded buffer, so the same double.
            return size / (double(fmt->bits / 8) * fmt->channels) / fmt->freq;
        }
        in.seekg(body + size + (size & 1));  // chunks are padded to an even size
    }
    return std::nullopt;
}

}  // namespace eng
