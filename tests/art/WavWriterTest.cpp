/*
 * Checks the WAV encoder byte by byte and then the writer that puts the same bytes on disk. Small
 * helpers read little-endian numbers and four-letter tags at fixed offsets, so the expected layout
 * is a 44-byte header followed by the samples. The file test compares the written file with the
 * encoder's output, then goes through the ways a write can fail.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "art/WavWriter.h"

namespace sj {
namespace {

// Lowest byte first: 44 AC 00 00 reads as 0x44 + (0xAC << 8) = 44100. The top byte is cast before
// the shift because a byte promotes to a signed int, and a value of 128 or more would run into its
// sign bit.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                       b.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

SynthSound sound(int channels, std::vector<std::int16_t> samples) {
    SynthSound s;
    s.name = "test/tone";
    s.channels = channels;
    s.samples = std::move(samples);
    return s;
}

TEST(WavWriter, HeaderDescribesSixteenBitPcmOfTheSound) {
    struct Case {
        int channels;
        std::vector<std::int16_t> samples;
    };
    // Mono with both extremes, stereo, and no samples at all, which must still give a full header.
    const Case cases[] = {{1, {0, 1, -1, 32767, -32767, 256}}, {2, {1, 2, 3, 4}}, {1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        const std::vector<std::uint8_t> b = WavWriter::encode(sound(c.channels, c.samples));
        const std::uint32_t dataBytes = static_cast<std::uint32_t>(c.samples.size() * 2);
        ASSERT_EQ(b.size(), 44 + dataBytes);
        EXPECT_EQ(tag(b, 0), "RIFF");
        // This size leaves out the first 8 bytes (tag and size field): six mono samples make 12
        // data bytes, a file of 56 and a value of 48 here.
        EXPECT_EQ(u32(b, 4), 36 + dataBytes);
        EXPECT_EQ(tag(b, 8), "WAVE");
        EXPECT_EQ(tag(b, 12), "fmt ");
        EXPECT_EQ(u32(b, 16), 16u);
        EXPECT_EQ(u16(b, 20), 1);  // PCM
        EXPECT_EQ(u16(b, 22), c.channels);
        EXPECT_EQ(u32(b, 24), 44100u);
        EXPECT_EQ(u32(b, 28), 44100u * 2 * c.channels);
        EXPECT_EQ(u16(b, 32), 2 * c.channels);
        EXPECT_EQ(u16(b, 34), 16);
        EXPECT_EQ(tag(b, 36), "data");
        EXPECT_EQ(u32(b, 40), dataBytes);
        // The cast back to signed restores negatives: -1 is stored as FF FF and read as 65535
        // first.
        for (std::size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_EQ(static_cast<std::int16_t>(u16(b, 44 + 2 * i)), c.samples[i]) << i;
    }
}

TEST(WavWriter, WritesTheFileWholeAndReportsWhenItCannot) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("sj_wav_writer_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const SynthSound s = sound(2, {10, -10, 20, -20, 30, -30});
    std::string error;
    ASSERT_TRUE(WavWriter::write(s, dir / "a.wav", &error)) << error;
    std::ifstream in(dir / "a.wav", std::ios::binary);
    const std::vector<std::uint8_t> onDisk{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    EXPECT_EQ(onDisk, WavWriter::encode(s));

    // The writer must not create the parent folder, and its message has to name the path.
    EXPECT_FALSE(WavWriter::write(s, dir / "missing" / "b.wav", &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    SynthSound broken = s;
    broken.channels = 0;
    EXPECT_FALSE(WavWriter::write(broken, dir / "c.wav", &error));
    // A null error pointer is allowed even when the write fails.
    EXPECT_FALSE(WavWriter::write(s, dir, nullptr));  // a folder is not a file
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sj
