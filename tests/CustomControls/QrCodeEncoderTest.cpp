// The QR-code encoder against two independent oracles: zbar reads every
// symbol back, and libqrencode builds the same module matrix from the same
// segments, version, level and mask.
#include "CustomControls/QrCodeEncoder.h"

#include <gtest/gtest.h>
#include <qrencode.h>

#include <memory>
#include <string>
#include <vector>

#include "QrScanSupport.h"

namespace {

constexpr int kQuietZone = 4;

// The symbol drawn as grey pixels (0 dark, 255 light), quiet zone included.
std::vector<unsigned char> Draw(const CQrCodeEncoder& qr, int nScale, int* pSide) {
  const int side = (qr.m_nSymbolSize + 2 * kQuietZone) * nScale;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(side) * side, 255);
  for (int x = 0; x < qr.m_nSymbolSize; ++x)
    for (int y = 0; y < qr.m_nSymbolSize; ++y)
      if (qr.m_byModules[x][y] == 1)
        for (int dy = 0; dy < nScale; ++dy)
          for (int dx = 0; dx < nScale; ++dx)
            pixels[static_cast<std::size_t>((y + kQuietZone) * nScale + dy) * side + (x + kQuietZone) * nScale + dx] = 0;
  *pSide = side;
  return pixels;
}

// What zbar reads from the symbol, raw bytes; empty when it reads nothing.
std::string ZbarRead(const CQrCodeEncoder& qr) {
  int side = 0;
  std::vector<unsigned char> pixels = Draw(qr, qr.m_nSymbolSize > 100 ? 4 : 6, &side);
  return qrtest::ScanGray(pixels, side, side);
}

struct QrcodeDeleter {
  void operator()(QRcode* p) const { QRcode_free(p); }
};

// libqrencode's symbol for the encoder's own segments at its version and
// level; null when libqrencode refuses.
std::unique_ptr<QRcode, QrcodeDeleter> Reference(const CQrCodeEncoder& qr, const std::string& text) {
  static constexpr QRencodeMode kModes[4] = {QR_MODE_NUM, QR_MODE_AN, QR_MODE_8, QR_MODE_KANJI};
  QRinput* input = QRinput_new2(qr.m_nVersion, static_cast<QRecLevel>(qr.m_nLevel));
  std::size_t nOffset = 0;
  for (int s = 0; s < qr.m_nSegmentCount; ++s) {
    const int n = qr.m_nSegmentLengths[s];
    QRinput_append(input, kModes[qr.m_bySegmentModes[s]], n,
                   reinterpret_cast<const unsigned char*>(text.data()) + nOffset);
    nOffset += static_cast<std::size_t>(n);
  }
  std::unique_ptr<QRcode, QrcodeDeleter> code(QRcode_encodeInput(input));
  QRinput_free(input);
  return code;
}

bool RefDark(const QRcode& code, int x, int y) { return (code.data[y * code.width + x] & 1) != 0; }

// The mask number in the first copy of the format information.
int MaskOf(const QRcode& code) {
  unsigned int bits = 0;
  auto put = [&](int i, int x, int y) { bits |= (RefDark(code, x, y) ? 1u : 0u) << i; };
  for (int i = 0; i <= 5; ++i) put(i, 8, i);
  put(6, 8, 7);
  put(7, 8, 8);
  put(8, 7, 8);
  for (int i = 9; i < 15; ++i) put(i, 14 - i, 8);
  return static_cast<int>(((bits ^ 0x5412) >> 10) & 7);
}

std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

std::string Digits(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('0' + (i * 7 + 3) % 10);
  return s;
}

// A varied text of n bytes: letters, digits, signs and UTF-8 Chinese.
std::string Mixed(int n) {
  static const std::string kParts[] = {"https://v.example.com/play?id=", "0123456789", "ABCDEF", "视频商店",
                                       "/page.html#", "abc", "%20+x"};
  std::string s;
  for (int i = 0; static_cast<int>(s.size()) < n; ++i) s += kParts[i % 7];
  s.resize(static_cast<std::size_t>(n));
  return s;
}

// Every symbol is compared module by module with libqrencode's, and read
// back by zbar.
void ExpectMatchesOracles(const CQrCodeEncoder& qr, const std::string& text, bool bRead = true, bool bShiftJis = false) {
  ASSERT_GT(qr.m_nSymbolSize, 0);
  auto ref = Reference(qr, text);
  ASSERT_TRUE(ref) << "libqrencode refused the segments";
  ASSERT_EQ(ref->version, qr.m_nVersion);
  ASSERT_EQ(ref->width, qr.m_nSymbolSize);
  CQrCodeEncoder again;
  const int nLength = static_cast<int>(text.size());
  ASSERT_EQ(bShiftJis ? again.EncodeShiftJis(qr.m_nLevel, qr.m_nVersion, FALSE, MaskOf(*ref), text.data(), nLength)
                      : again.Encode(qr.m_nLevel, qr.m_nVersion, FALSE, MaskOf(*ref), text.data(), nLength),
            1);
  int nDiffer = 0;
  for (int y = 0; y < again.m_nSymbolSize; ++y)
    for (int x = 0; x < again.m_nSymbolSize; ++x)
      if ((again.m_byModules[x][y] == 1) != RefDark(*ref, x, y)) ++nDiffer;
  EXPECT_EQ(nDiffer, 0) << "modules differing from libqrencode's with mask " << MaskOf(*ref);
  if (bRead) {
    EXPECT_EQ(ZbarRead(qr), text);
  }
}

TEST(QrCodeEncoderTest, SymbolsReadBackAndMatchTheReferenceAtEveryLevelAndVersion) {
  struct Case {
    int nVersion;
    int nLength;
    bool bChinese;
  };
  // Lengths that fit the version at level H.
  const Case cases[] = {{1, 5, false},    {2, 10, false},   {7, 40, false},   {9, 60, true}, {10, 80, false},
                        {26, 300, true}, {27, 350, false}, {40, 900, true}, {0, 1, false}, {0, 300, true}};
  for (const Case& c : cases)
    for (int nLevel = 0; nLevel < 4; ++nLevel) {
      const std::string text = c.bChinese ? "商店" + Mixed(c.nLength) : Mixed(c.nLength);
      SCOPED_TRACE("version " + std::to_string(c.nVersion) + " level " + std::to_string(nLevel) + " length " +
                   std::to_string(text.size()));
      CQrCodeEncoder qr;
      ASSERT_EQ(qr.Encode(nLevel, c.nVersion, TRUE, -1, text.c_str(), 0), 1);
      if (c.nVersion != 0) {
        EXPECT_EQ(qr.m_nVersion, c.nVersion);
      }
      EXPECT_EQ(qr.m_nSymbolSize, 17 + 4 * qr.m_nVersion);
      ExpectMatchesOracles(qr, text);
    }
}

// Every version and level, each mask forced: the matrix is libqrencode's.
TEST(QrCodeEncoderTest, EveryVersionAndLevelBuildsTheReferenceMatrix) {
  for (int nVersion = 1; nVersion <= 40; ++nVersion)
    for (int nLevel = 0; nLevel < 4; ++nLevel) {
      SCOPED_TRACE("version " + std::to_string(nVersion) + " level " + std::to_string(nLevel));
      const std::string text = Mixed(2 + nVersion * 3);
      CQrCodeEncoder qr;
      ASSERT_EQ(qr.Encode(nLevel, nVersion, FALSE, -1, text.c_str(), 0), 1);
      ExpectMatchesOracles(qr, text, nVersion % 13 == 1);
    }
}

// UTF-8 Chinese holds byte pairs in the Shift JIS ranges: it is read back
// as the same bytes, never as Kanji.
TEST(QrCodeEncoderTest, Utf8ChineseIsCodedAsBytesAndReadsBack) {
  const std::string texts[] = {"视频商店", "二维码：扫一扫观看", "https://example.com/?q=电影&x=1", "\xE9\x9F\xB3"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    CQrCodeEncoder qr;
    ASSERT_EQ(qr.Encode(0, 0, TRUE, -1, text.c_str(), 0), 1);
    for (int s = 0; s < qr.m_nSegmentCount; ++s) EXPECT_NE(qr.m_bySegmentModes[s], CQrCodeEncoder::kKanji);
    ExpectMatchesOracles(qr, text);
  }
}

// Shift JIS text keeps its Kanji segments (13 bits a character).
TEST(QrCodeEncoderTest, ShiftJisTextIsCodedAsKanji) {
  // "点茗" and an edge character 0xEBBF, with digits between.
  const std::string text = "\x93\x5F\xE4\xAA" "12345" "\xEB\xBF";
  CQrCodeEncoder qr;
  ASSERT_EQ(qr.EncodeShiftJis(1, 0, TRUE, -1, text.c_str(), static_cast<int>(text.size())), 1);
  ASSERT_EQ(qr.m_nSegmentCount, 3);
  EXPECT_EQ(qr.m_bySegmentModes[0], CQrCodeEncoder::kKanji);
  EXPECT_EQ(qr.m_nSegmentLengths[0], 4);
  EXPECT_EQ(qr.m_bySegmentModes[1], CQrCodeEncoder::kNumeric);
  EXPECT_EQ(qr.m_bySegmentModes[2], CQrCodeEncoder::kKanji);
  ExpectMatchesOracles(qr, text, false, true);
  // Out of the ranges: 0x9FFD and 0xEBC0 are bytes.
  CQrCodeEncoder edge;
  ASSERT_EQ(edge.EncodeShiftJis(1, 0, TRUE, -1, "\x9F\xFD\xEB\xC0", 4), 1);
  for (int s = 0; s < edge.m_nSegmentCount; ++s) EXPECT_NE(edge.m_bySegmentModes[s], CQrCodeEncoder::kKanji);
}

TEST(QrCodeEncoderTest, VersionAndSegmentChoices) {
  struct Segments {
    int nMode;
    int nLength;
  };
  struct Case {
    const char* name;
    std::string text;
    int nLevel;
    int nVersion;
    int bAllowLarger;
    int nResult;
    int nExpectVersion;
    std::vector<Segments> segments;  // checked when not empty
  };
  const Case cases[] = {
      {"17 lower-case letters", Repeat('a', 17), 0, 0, TRUE, 1, 1, {{2, 17}}},
      {"18 lower-case letters", Repeat('a', 18), 0, 0, TRUE, 1, 2, {{2, 18}}},
      {"41 digits", Digits(41), 0, 0, TRUE, 1, 1, {{0, 41}}},
      {"42 digits", Digits(42), 0, 0, TRUE, 1, 2, {{0, 42}}},
      {"ABC123 is one alphanumeric segment", "ABC123", 0, 0, TRUE, 1, 1, {{1, 6}}},
      {"a letter and a digit are one byte segment", "a1", 0, 0, TRUE, 1, 1, {{2, 2}}},
      {"2,953 bytes at L", Repeat('a', 2953), 0, 0, TRUE, 1, 40, {{2, 2953}}},
      {"2,954 bytes at L", Repeat('a', 2954), 0, 0, TRUE, 0, 0, {}},
      {"needs 7, asked 5, larger allowed", Repeat('a', 150), 0, 5, TRUE, 1, 7, {}},
      {"needs 7, asked 5, larger refused", Repeat('a', 150), 0, 5, FALSE, 0, 0, {}},
      {"needs 3, asked 5", Repeat('a', 40), 1, 5, FALSE, 1, 5, {}},
      {"needs 10: segmented again with wider counts", Repeat('a', 260), 0, 0, TRUE, 1, 10, {{2, 260}}},
      {"empty", "", 0, 0, TRUE, 0, 0, {}},
      {"digits inside bytes stay bytes", "ab12cd", 0, 0, TRUE, 1, 1, {{2, 6}}},
      {"a long number inside bytes", "ab" + Digits(20) + "cd", 0, 0, TRUE, 1, 1, {{2, 2}, {0, 20}, {2, 2}}},
      {"digits then upper-case", Digits(12) + "ABCDEFGHIJ", 0, 0, TRUE, 1, 1, {{0, 12}, {1, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQrCodeEncoder qr;
    EXPECT_EQ(qr.Encode(c.nLevel, c.nVersion, c.bAllowLarger, -1, c.text.c_str(), static_cast<int>(c.text.size())),
              c.nResult);
    EXPECT_EQ(qr.m_nLevel, c.nLevel);
    if (c.nResult == 0) {
      EXPECT_EQ(qr.m_nSymbolSize, 0);
      continue;
    }
    EXPECT_EQ(qr.m_nVersion, c.nExpectVersion);
    EXPECT_EQ(qr.m_nSymbolSize, 17 + 4 * c.nExpectVersion);
    if (!c.segments.empty()) {
      ASSERT_EQ(qr.m_nSegmentCount, static_cast<int>(c.segments.size()));
      for (std::size_t s = 0; s < c.segments.size(); ++s) {
        EXPECT_EQ(qr.m_bySegmentModes[s], c.segments[s].nMode) << "segment " << s;
        EXPECT_EQ(qr.m_nSegmentLengths[s], c.segments[s].nLength) << "segment " << s;
      }
    }
    ExpectMatchesOracles(qr, c.text, qr.m_nVersion < 40);
  }
}

// A length of 0 or less measures the text; the mask asked for is used.
TEST(QrCodeEncoderTest, MeasuredTextAndGivenMask) {
  for (int nMask = 0; nMask < 8; ++nMask) {
    SCOPED_TRACE(nMask);
    CQrCodeEncoder measured, counted;
    ASSERT_EQ(measured.Encode(2, 0, TRUE, nMask, "HELLO 123", -5), 1);
    ASSERT_EQ(counted.Encode(2, 0, TRUE, nMask, "HELLO 123xyz", 9), 1);
    EXPECT_EQ(measured.m_nMask, nMask);
    for (int x = 0; x < measured.m_nSymbolSize; ++x)
      for (int y = 0; y < measured.m_nSymbolSize; ++y) ASSERT_EQ(measured.m_byModules[x][y], counted.m_byModules[x][y]);
    EXPECT_EQ(ZbarRead(measured), "HELLO 123");
  }
}

// Function patterns: the dark module, version information from version 7,
// no alignment pattern in version 1.
TEST(QrCodeEncoderTest, FunctionPatterns) {
  for (int nVersion : {1, 2, 6, 7, 21, 40}) {
    for (int nMask = 0; nMask < 8; ++nMask) {
      SCOPED_TRACE("version " + std::to_string(nVersion) + " mask " + std::to_string(nMask));
      CQrCodeEncoder qr;
      ASSERT_EQ(qr.Encode(3, nVersion, FALSE, nMask, "X", 1), 1);
      const int size = qr.m_nSymbolSize;
      EXPECT_EQ(qr.m_byModules[8][size - 8], 1);
      // Version information of 6 bits and its 12-bit remainder in the two blocks.
      unsigned int a = 0, b = 0;
      for (int i = 0; i < 18; ++i) {
        a |= static_cast<unsigned int>(qr.m_byModules[i / 3][size - 11 + i % 3]) << i;
        b |= static_cast<unsigned int>(qr.m_byModules[size - 11 + i % 3][i / 3]) << i;
      }
      if (nVersion >= 7) {
        EXPECT_EQ(a, b);
        EXPECT_EQ(a >> 12, static_cast<unsigned int>(nVersion));
      }
    }
  }
  // An alignment pattern is a ring that every mask leaves in place; outside
  // the finders version 2 has one at (18, 18), version 1 none.
  auto persistentRings = [](int nVersion) {
    std::vector<std::pair<int, int>> rings;
    const int size = 17 + 4 * nVersion;
    for (int cx = 2; cx < size - 2; ++cx)
      for (int cy = 2; cy < size - 2; ++cy) {
        if ((cx < 9 && cy < 9) || (cx > size - 10 && cy < 9) || (cx < 9 && cy > size - 10)) continue;
        bool bAll = true;
        for (int nMask = 0; nMask < 8 && bAll; ++nMask) {
          CQrCodeEncoder q;
          q.Encode(0, nVersion, FALSE, nMask, "1", 1);
          for (int d = -2; d <= 2 && bAll; ++d)
            bAll = q.m_byModules[cx + d][cy - 2] && q.m_byModules[cx + d][cy + 2] && q.m_byModules[cx - 2][cy + d] &&
                   q.m_byModules[cx + 2][cy + d];
          for (int d = -1; d <= 1 && bAll; ++d)
            bAll = !q.m_byModules[cx + d][cy - 1] && !q.m_byModules[cx + d][cy + 1] && !q.m_byModules[cx - 1][cy] &&
                   !q.m_byModules[cx + 1][cy];
          bAll = bAll && q.m_byModules[cx][cy] == 1;
        }
        if (bAll) rings.emplace_back(cx, cy);
      }
    return rings;
  };
  EXPECT_EQ(persistentRings(1), (std::vector<std::pair<int, int>>{}));
  EXPECT_EQ(persistentRings(2), (std::vector<std::pair<int, int>>{{18, 18}}));
}

// An independent scorer of the four penalty rules.
int Score(const CQrCodeEncoder& q) {
  const int n = q.m_nSymbolSize;
  auto at = [&](bool bRow, int line, int p) { return bRow ? q.m_byModules[p][line] == 1 : q.m_byModules[line][p] == 1; };
  int score = 0;
  for (bool bRow : {true, false})
    for (int line = 0; line < n; ++line) {
      for (int p = 0; p < n;) {
        int e = p;
        while (e < n && at(bRow, line, e) == at(bRow, line, p)) ++e;
        if (e - p >= 5) score += e - p - 2;
        p = e;
      }
      auto light = [&](int p) { return p < 0 || p >= n || !at(bRow, line, p); };
      for (int p = 0; p + 7 <= n; ++p) {
        const std::string pat = "1011101";
        bool m = true;
        for (int k = 0; k < 7; ++k) m = m && (at(bRow, line, p + k) == (pat[k] == '1'));
        if (m && light(p - 1) && light(p + 7) &&
            ((light(p - 2) && light(p - 3) && light(p - 4)) || (light(p + 8) && light(p + 9) && light(p + 10))))
          score += 40;
      }
    }
  int dark = 0;
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y) {
      dark += q.m_byModules[x][y];
      if (x + 1 < n && y + 1 < n && q.m_byModules[x][y] == q.m_byModules[x + 1][y] &&
          q.m_byModules[x][y] == q.m_byModules[x][y + 1] && q.m_byModules[x][y] == q.m_byModules[x + 1][y + 1])
        score += 3;
    }
  const int light = n * n - dark;
  return score + 10 * (std::abs(50 - 100 * light / (n * n)) / 5);
}

// The mask chosen scores lowest; of equal scores the lower number wins.
TEST(QrCodeEncoderTest, AutomaticMaskIsTheLowestScoreLowerNumberOnTies) {
  int nTies = 0;
  for (int i = 0; i < 400; ++i) {
    const std::string text = "T" + std::to_string(i * 7919);
    SCOPED_TRACE(text);
    int scores[8];
    for (int k = 0; k < 8; ++k) {
      CQrCodeEncoder forced;
      ASSERT_EQ(forced.Encode(i % 4, 1, FALSE, k, text.c_str(), 0), 1);
      scores[k] = Score(forced);
    }
    int best = 0;
    for (int k = 1; k < 8; ++k)
      if (scores[k] < scores[best]) best = k;
    for (int k = best + 1; k < 8; ++k)
      if (scores[k] == scores[best]) ++nTies;
    CQrCodeEncoder chosen;
    ASSERT_EQ(chosen.Encode(i % 4, 1, FALSE, -1, text.c_str(), 0), 1);
    EXPECT_EQ(chosen.m_nMask, best);
  }
  EXPECT_GT(nTies, 0) << "no tie among the texts: the tie rule went untested";
}

// The segment tables are bounded: a text whose classes change more often
// than the tables hold is refused, though its joined segments would fit.
TEST(QrCodeEncoderTest, TextNeedingMoreSegmentsThanTheTablesHoldIsRefused) {
  std::string fits;
  for (int i = 0; i < CQrCodeEncoder::kMaxSegments / 2; ++i) fits += "1A";
  CQrCodeEncoder a;
  ASSERT_EQ(a.Encode(0, 0, TRUE, -1, fits.c_str(), 0), 1);
  EXPECT_EQ(a.m_nSegmentCount, 1);
  EXPECT_EQ(a.m_bySegmentModes[0], CQrCodeEncoder::kAlphanumeric);
  const std::string over = fits + "1";
  CQrCodeEncoder b;
  EXPECT_EQ(b.Encode(0, 0, TRUE, -1, over.c_str(), 0), 0);
  EXPECT_EQ(b.m_nSymbolSize, 0);
  // Thousands of digits in one segment are not limited by the tables.
  CQrCodeEncoder digits;
  ASSERT_EQ(digits.Encode(0, 0, TRUE, -1, Digits(7089).c_str(), 0), 1);
  EXPECT_EQ(digits.m_nVersion, 40);
  CQrCodeEncoder tooMany;
  EXPECT_EQ(tooMany.Encode(0, 0, TRUE, -1, Digits(7090).c_str(), 0), 0);
}

}  // namespace
