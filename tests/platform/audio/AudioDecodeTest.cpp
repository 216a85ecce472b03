/*
 * Builds WAV files byte by byte in memory, reads one Ogg fixture from disk, and checks the PcmData
 * that the decoders return. Each refusal case expects a result that tests false, and the WAV
 * refusals must also fill the error text. The last test feeds DownmixToMono hand-made samples,
 * with no decoder involved. Nothing is shared between the tests.
 */
#include "AudioTestUtil.h"
#include "platform/audio/PcmData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

using namespace mg;
using mgtest::WavFile;

TEST(WavDecode, EveryEncodingBecomesSixteenBit)
{
    float half = 0.5f, minusOne = -1.0f;
    // The two floats are copied as raw bytes in host order, so the case matches the little-endian
    // WAV layout only on a little-endian machine.
    std::vector<uint8_t> floats(8);
    std::memcpy(floats.data(), &half, 4);
    std::memcpy(floats.data() + 4, &minusOne, 4);
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int channels;
        std::vector<int16_t> expected;
    };
    // Eight-bit samples are centred on 0x80: 0xFF is 127 above it and becomes 127 << 8, while 0x00
    // becomes -32768. Wider integers lose their low bytes, so 0x123477 gives 0x1234. Floats scale
    // by 32767 and round: 0.5 gives 16383.5, stored as 16384, and -1 gives -32767.
    const std::vector<Case> cases = {
        {"8-bit unsigned", WavFile(1, 1, 8000, 8, {0x80, 0xFF, 0x00}), 1, {0, 127 << 8, -32768}},
        {"16-bit stereo", WavFile(1, 2, 22050, 16, {0x01, 0x00, 0xFF, 0xFF}), 2, {1, -1}},
        {"24-bit keeps the top bits", WavFile(1, 1, 8000, 24, {0x77, 0x34, 0x12}), 1, {0x1234}},
        {"32-bit keeps the top bits", WavFile(1, 1, 8000, 32, {0x00, 0x00, 0x00, 0x80}), 1, {-32768}},
        {"32-bit float", WavFile(3, 1, 8000, 32, floats), 1, {16384, -32767}},
        {"extensible PCM", WavFile(1, 1, 8000, 16, {0x10, 0x00}, true), 1, {16}},
        {"odd trailing byte dropped", WavFile(1, 1, 8000, 16, {0x10, 0x00, 0x01}), 1, {16}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto pcm = DecodeWav(c.file, error);
        // ASSERT rather than EXPECT, because the lines below dereference pcm.
        ASSERT_TRUE(pcm) << c.what << ": " << error;
        EXPECT_EQ(pcm->channels, c.channels) << c.what;
        EXPECT_EQ(pcm->samples, c.expected) << c.what;
    }
}

TEST(WavDecode, SkipsUnknownAndPaddedChunksAndSurvivesTruncation)
{
    std::vector<uint8_t> file = WavFile(1, 1, 8000, 16, {0x02, 0x00, 0x03, 0x00});
    // An odd-sized "LIST" chunk with its pad byte, between the format and the data.
    const size_t dataAt = file.size() - 4 - 8;
    // The size field says 3 but the chunk takes 4 body bytes, since RIFF pads chunks to an even
    // length. A reader that skipped only 3 would look for the next tag one byte early and miss the
    // data chunk.
    const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    file.insert(file.begin() + static_cast<long>(dataAt), list.begin(), list.end());
    std::string error;
    auto pcm = DecodeWav(file, error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->samples, (std::vector<int16_t>{2, 3}));

    // Cut inside the data chunk: the whole frames that are there still play.
    file.resize(file.size() - 1);
    // The header still promises 4 data bytes but 3 remain, so the first frame is whole and the
    // half sample after it is dropped.
    pcm = DecodeWav(file, error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->samples, (std::vector<int16_t>{2}));
}

TEST(WavDecode, ReadsTheFirstForwardSamplerLoop)
{
    const std::vector<uint8_t> fourFrames = {1, 0, 2, 0, 3, 0, 4, 0};
    struct Case {
        const char* what;
        std::vector<std::vector<uint8_t>> chunks;  // after the data
        size_t loopStart, loopEnd;
        bool hasLoop;
    };
    // A sampler chunk names the last frame played, while loopEnd is one past it, so 1..2 reads
    // back as 1 and 3. With four frames, 3 is the highest valid last frame, and 4 discards the
    // loop. Without a usable loop the range is the whole clip, 0 to 4.
    const std::vector<Case> cases = {
        {"no sampler chunk", {}, 0, 4, false},
        {"body after an intro", {mgtest::SamplerChunk(1, 2)}, 1, 3, true},
        {"to the last frame", {mgtest::SamplerChunk(2, 3)}, 2, 4, true},
        {"backward loop skipped", {mgtest::SamplerChunk(1, 2, 2), mgtest::SamplerChunk(2, 3)}, 2, 4, true},
        {"past the data ignored", {mgtest::SamplerChunk(1, 4)}, 0, 4, false},
        {"reversed ignored", {mgtest::SamplerChunk(3, 1)}, 0, 4, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = WavFile(1, 1, 8000, 16, fourFrames);
        // The chunks follow the data, so the decoder has to keep reading after it has found the
        // samples.
        for (const auto& chunk : c.chunks)
            file.insert(file.end(), chunk.begin(), chunk.end());
        std::string error;
        const auto pcm = DecodeWav(file, error);
        ASSERT_TRUE(pcm) << c.what << ": " << error;
        EXPECT_EQ(pcm->Frames(), 4u) << c.what;
        EXPECT_EQ(pcm->loopStart, c.loopStart) << c.what;
        EXPECT_EQ(pcm->LoopEndFrame(), c.loopEnd) << c.what;
        EXPECT_EQ(pcm->HasLoopPoints(), c.hasLoop) << c.what;
        // The mono copy must keep the loop start, or the two halves of a blended sound would loop
        // differently.
        EXPECT_EQ(DownmixToMono(*pcm).loopStart, c.loopStart) << c.what;
    }
}

TEST(WavDecode, RefusesWhatItCannotPlay)
{
    // An empty data chunk is just its 8-byte header, so cutting 8 bytes leaves a file that ends
    // after the format chunk.
    std::vector<uint8_t> noData = WavFile(1, 1, 8000, 16, {});
    noData.resize(noData.size() - 8);
    std::vector<uint8_t> badAlign = WavFile(1, 1, 8000, 16, {0, 0});
    // Byte 32 is the low byte of the block size: 12 bytes of RIFF header, 8 of chunk header, then
    // 12 into the format body. Mono 16-bit needs 2, so 3 contradicts the other fields.
    badAlign[32] = 3;
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"empty", {}},
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"header only", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"no data chunk", noData},
        {"ADPCM", WavFile(2, 1, 8000, 4, {0, 0})},
        {"three channels", WavFile(1, 3, 8000, 16, {0, 0, 0, 0, 0, 0})},
        {"zero rate", WavFile(1, 1, 0, 16, {0, 0})},
        {"12-bit", WavFile(1, 1, 8000, 12, {0, 0})},
        {"block size lies", badAlign},
    };
    for (const auto& [what, bytes] : cases) {
        std::string error;
        EXPECT_FALSE(DecodeWav(bytes, error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
}

TEST(OggDecode, ReadsVorbisAndRefusesGarbage)
{
    std::ifstream in(std::string(MG_TEST_DIR) + "/fixtures/tone_stereo.ogg", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A fixture that failed to open also yields no bytes, so this stops the test before the
    // decoder gets the blame.
    ASSERT_FALSE(bytes.empty());
    std::string error;
    const auto pcm = DecodeSound(bytes, error);  // chosen by content
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->sampleRate, 22050);
    EXPECT_NEAR(pcm->Seconds(), 0.25f, 0.01f);
    int16_t peak = 0;
    for (int16_t s : pcm->samples)
        peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    EXPECT_GT(peak, 8000);  // the tone, not silence

    // The first 200 bytes are a real beginning of the stream with the rest cut off.
    std::vector<uint8_t> broken(bytes.begin(), bytes.begin() + 200);
    EXPECT_FALSE(DecodeOgg(broken, error));
    // The tag is right but no valid page follows, so recognising the content must not be enough to
    // succeed.
    const std::vector<uint8_t> junk = {'O', 'g', 'g', 'S', 1, 2, 3};
    EXPECT_FALSE(DecodeSound(junk, error));
}

TEST(Downmix, StereoAveragesMonoStays)
{
    PcmData stereo;
    stereo.channels = 2;
    // The pairs average to 200, -32768 and 0. The second pair's sum does not fit in 16 bits, so it
    // must be added in a wider type. The third sums to -1, which halves to 0 when rounded toward
    // zero, where a right shift would give -1.
    stereo.samples = {100, 300, -32768, -32768, 32767, -32768};
    const PcmData mono = DownmixToMono(stereo);
    EXPECT_EQ(mono.channels, 1);
    EXPECT_EQ(mono.samples, (std::vector<int16_t>{200, -32768, 0}));
    EXPECT_EQ(DownmixToMono(mono).samples, mono.samples);
}
