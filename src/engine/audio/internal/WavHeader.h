// Engine-internal: a plain PCM WAV file's length read from its header alone. Loading the
// samples to count them reads megabytes of music that a run without a sound device never
// plays; the header says the same in a few dozen bytes.
#pragma once
#include <optional>
#include <string>

namespace eng {

// Seconds of sound in a WAV file whose header is plain (uncompressed 8, 16 or 32-bit PCM,
// a "fmt " chunk before a whole "data" chunk, no "fact" chunk). Computed as SDL's loader
// would from the decoded samples. Empty when the file is anything else: the caller then
// loads it the slow, general way (which also gives the error message).
std::optional<double> PlainWavLength(const std::string& path);

}  // namespace eng
