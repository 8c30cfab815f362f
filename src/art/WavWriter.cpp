/*
 * Turns a sound into the bytes of a WAV file and puts them on disk. encode builds the whole file
 * in memory from the small put helpers, and write checks the sound, calls encode and sends the
 * result out in one go. No state is kept between calls.
 */
#include "art/WavWriter.h"

#include <fstream>

namespace sj {
namespace {

// Low byte first, as RIFF requires on any machine: a sample of -2 arrives as 0xFFFE and is stored
// as FE FF.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

// Does no checking itself; write rejects a channel count or rate below 1 before the unsigned casts
// here could wrap a negative one.
std::vector<std::uint8_t> WavWriter::encode(const SynthSound& sound) {
    const auto channels = static_cast<std::uint16_t>(sound.channels);
    const auto rate = static_cast<std::uint32_t>(sound.sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // This size leaves out the first 8 bytes of the file, hence 44 - 8 = 36: with 100 samples,
    // dataBytes is 200, this field 236 and the file 244 bytes.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);  // size of the format block
    put16(out, 1);   // PCM
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 2);  // bytes per second
    put16(out, static_cast<std::uint16_t>(channels * 2));  // bytes per frame
    put16(out, 16);  // bits per sample
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t s : sound.samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool WavWriter::write(const SynthSound& sound, const std::filesystem::path& path,
                      std::string* error) {
    if (sound.channels < 1 || sound.sampleRate < 1) {
        if (error) *error = "sound has no channels or no sample rate";
        return false;
    }
    const std::vector<std::uint8_t> bytes = encode(sound);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        if (error) *error = "cannot open " + path.string() + " for writing";
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the check after it also catches a disk that
    // filled up late.
    file.close();
    if (!file) {
        if (error) *error = "writing " + path.string() + " failed";
        return false;
    }
    return true;
}

}  // namespace sj
