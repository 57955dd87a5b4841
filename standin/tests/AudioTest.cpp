// Audio of recognised words: kept while item 1 is on, written as a PCM WAV file by
// SmSesPlayWords with option 8 at the name SmSesSetDirectory gave, dropped by SmSesDiscardData.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "EngineFixture.h"

namespace standin::test {
namespace {

// Reads four bytes at `at` as a little-endian value by starting from the highest byte and shifting
// it up: bytes 24 00 00 00 give 36. The caller keeps at+3 inside the string.
uint32_t le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}
// The two-byte form: the byte at `at` is the low byte and the next one is shifted up by 8.
uint16_t le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                               (static_cast<unsigned char>(b[at + 1]) << 8));
}

class AudioTest : public EngineTest {
protected:
  // Every test starts with a Japanese session that has the built-in "text" vocabulary enabled, so
  // its utterances can be recognised.
  void SetUp() override {
    EngineTest::SetUp();
    session = connectJapanese();
    SmMessage reply = nullptr;
    ASSERT_EQ(0, api.SmSesEnableVocab(session, "text", &reply));
  }
  // Points the save at words.wav, plays `tags` with `options`, hands the return code back through
  // `rc` and answers the file's bytes. Deleting the file first keeps a file from an earlier save
  // from passing for a new one. A file that was never written reads as empty.
  std::string save(const std::vector<int32_t>& tags, uint32_t options, int32_t& rc) {
    std::string path = dataFile("words.wav");
    DeleteFileA(path.c_str());
    SmMessage reply = nullptr;
    EXPECT_EQ(0, api.SmSesSetDirectory(session, 0, path.c_str(), &reply));
    rc = api.SmSesPlayWords(session, static_cast<uint32_t>(tags.size()), tags.data(), options, &reply);
    return readBytes(path);
  }
  SmSession session = 0;
};

TEST_F(AudioTest, SavedWordsAreAValidPcmWaveWhoseLengthFollowsTheWords) {
  SmMessage reply = nullptr;
  ASSERT_EQ(0, api.SmSesSet(session, SM_ITEM_SAVE_AUDIO, 1, &reply));
  std::vector<int32_t> tags = tagsOf(recognise(session, "今日は天気です"));
  ASSERT_EQ(4u, tags.size());
  int32_t rc = -1;
  std::string one = save({tags[0]}, SM_PLAY_SAVE_WAVFILE, rc);
  ASSERT_EQ(0, rc);
  std::string all = save(tags, SM_PLAY_SAVE_WAVFILE | SM_PLAY_CONTIGUOUS, rc);
  ASSERT_EQ(0, rc);
  for (const std::string* wav : {&one, &all}) {
    ASSERT_GT(wav->size(), 44u);
    EXPECT_EQ("RIFF", wav->substr(0, 4));
    // The RIFF size is the whole file minus its first 8 bytes; together with the data size check
    // below, this pins the header at exactly 44 bytes.
    EXPECT_EQ(wav->size() - 8, le32(*wav, 4));
    EXPECT_EQ("WAVEfmt ", wav->substr(8, 8));
    EXPECT_EQ(16u, le32(*wav, 16));
    EXPECT_EQ(1, le16(*wav, 20));      // PCM
    EXPECT_EQ(1, le16(*wav, 22));      // mono
    EXPECT_EQ(11025u, le32(*wav, 24));
    // 22050 is 11025 samples per second times a block of 2 bytes (one channel of 16 bits).
    EXPECT_EQ(22050u, le32(*wav, 28));  // bytes per second
    EXPECT_EQ(2, le16(*wav, 32));
    EXPECT_EQ(16, le16(*wav, 34));
    EXPECT_EQ("data", wav->substr(36, 4));
    EXPECT_EQ(wav->size() - 44, le32(*wav, 40));
  }
  // Saving all four words contiguously must give more audio than the first word alone.
  EXPECT_GT(all.size(), one.size());
  // Not silence: the samples carry sound.
  int peak = 0;
  // Each sample after the header is read as signed 16-bit, so 0xFFFF counts as -1; the largest
  // magnitude is kept.
  for (size_t i = 44; i + 1 < one.size(); i += 2) {
    peak = std::max(peak, std::abs(static_cast<int16_t>(le16(one, i))));
  }
  EXPECT_GT(peak, 1000);
}

TEST_F(AudioTest, NoAudioIsKeptWhileItemOneIsOffOrAfterDiscarding) {
  // Item 1 is still off here, so no audio is kept for this phrase and saving reports
  // SM_RC_NO_AUDIO.
  std::vector<int32_t> unsaved = tagsOf(recognise(session, "赤"));
  int32_t rc = 0;
  save(unsaved, SM_PLAY_SAVE_WAVFILE, rc);
  EXPECT_EQ(SM_RC_NO_AUDIO, rc);

  SmMessage reply = nullptr;
  ASSERT_EQ(0, api.SmSesSet(session, SM_ITEM_SAVE_AUDIO, 1, &reply));
  std::vector<int32_t> saved = tagsOf(recognise(session, "青"));
  EXPECT_EQ(0, api.SmSesPlayWords(session, 1, saved.data(), SM_PLAY_SEPARATE, &reply));
  // Playing succeeds before the discard and fails after it, which shows that the discard drops the
  // kept audio.
  ASSERT_EQ(0, api.SmSesDiscardData(session, &reply));
  EXPECT_EQ(SM_RC_NO_AUDIO, api.SmSesPlayWords(session, 1, saved.data(), SM_PLAY_SEPARATE, &reply));
}

TEST_F(AudioTest, SavingNeedsAFileName) {
  SmMessage reply = nullptr;
  // A null name is refused outright. Saving with no name set then fails with a file error, and so
  // does a name in a folder that does not exist, even though SmSesSetDirectory accepts that name.
  EXPECT_EQ(SM_RC_INVALID_ARGUMENT, api.SmSesSetDirectory(session, 0, nullptr, &reply));
  ASSERT_EQ(0, api.SmSesSet(session, SM_ITEM_SAVE_AUDIO, 1, &reply));
  std::vector<int32_t> tags = tagsOf(recognise(session, "赤"));
  EXPECT_EQ(SM_RC_FILE_ERROR,
            api.SmSesPlayWords(session, 1, tags.data(), SM_PLAY_SAVE_WAVFILE, &reply));
  ASSERT_EQ(0, api.SmSesSetDirectory(session, 0, "C:\\no\\such\\folder\\x.wav", &reply));
  EXPECT_EQ(SM_RC_FILE_ERROR,
            api.SmSesPlayWords(session, 1, tags.data(), SM_PLAY_SAVE_WAVFILE, &reply));
}

}  // namespace
}  // namespace standin::test
