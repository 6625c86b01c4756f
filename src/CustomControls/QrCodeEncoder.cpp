#include "CustomControls/QrCodeEncoder.h"

#include <cstdlib>
#include <cstring>

namespace {

// Error-correction codewords per block and number of blocks, by level
// (L, M, Q, H) and version; the rest of the block structure follows from
// the version's codeword count.
constexpr signed char kEccPerBlock[4][41] = {
    {0,  7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0,  10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {0,  13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0,  17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
};
constexpr signed char kBlockCount[4][41] = {
    {0,  1,  1,  1,  1,  1,  2,  2,  2,  2,  4,  4,  4,  4,  4,  6,  6,  6,  6,  7,  8,
     8,  9,  9,  10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {0,  1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,  9,  10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {0,  1,  1,  2,  2,  4,  4,  6,  6,  8,  8,  8,  10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {0,  1,  1,  2,  4,  4,  4,  5,  6,  8,  8,  11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
};

// Alignment-pattern centre coordinates other than 6, by version.
constexpr unsigned char kAlignment[41][7] = {
    {},
    {},
    {18},
    {22},
    {26},
    {30},
    {34},
    {22, 38},
    {24, 42},
    {26, 46},
    {28, 50},
    {30, 54},
    {32, 58},
    {34, 62},
    {26, 46, 66},
    {26, 48, 70},
    {26, 50, 74},
    {30, 54, 78},
    {30, 56, 82},
    {30, 58, 86},
    {34, 62, 90},
    {28, 50, 72, 94},
    {26, 50, 74, 98},
    {30, 54, 78, 102},
    {28, 54, 80, 106},
    {32, 58, 84, 110},
    {30, 58, 86, 114},
    {34, 62, 90, 118},
    {26, 50, 74, 98, 122},
    {30, 54, 78, 102, 126},
    {26, 52, 78, 104, 130},
    {30, 56, 82, 108, 134},
    {34, 60, 86, 112, 138},
    {30, 58, 86, 114, 142},
    {34, 62, 90, 118, 146},
    {30, 54, 78, 102, 126, 150},
    {24, 50, 76, 102, 128, 154},
    {28, 54, 80, 106, 132, 158},
    {32, 58, 84, 110, 136, 162},
    {26, 54, 82, 110, 138, 166},
    {30, 58, 86, 114, 142, 170},
};

constexpr int AlignmentCount(int nVersion) {
  int n = 0;
  while (n < 7 && kAlignment[nVersion][n] != 0) ++n;
  return n;
}

// Codewords of a version: the modules left for data, divided by 8.
constexpr int TotalCodewords(int nVersion) {
  int nModules = (16 * nVersion + 128) * nVersion + 64;
  if (nVersion >= 2) {
    const int nAlign = AlignmentCount(nVersion) + 1;
    nModules -= (25 * nAlign - 10) * nAlign - 55;
    if (nVersion >= 7) nModules -= 36;
  }
  return nModules / 8;
}

struct BlockLayout {
  int nBlocks = 0;       // B, both groups
  int nShortBlocks = 0;  // blocks of the first group
  int nShortData = 0;    // data codewords of a first-group block
  int nEcc = 0;          // error-correction codewords of every block
  int nData = 0;         // data codewords of the version and level
};

constexpr BlockLayout LayoutOf(int nVersion, int nLevel) {
  BlockLayout b;
  const int nTotal = TotalCodewords(nVersion);
  b.nBlocks = kBlockCount[nLevel][nVersion];
  b.nEcc = kEccPerBlock[nLevel][nVersion];
  b.nShortBlocks = b.nBlocks - nTotal % b.nBlocks;
  b.nShortData = nTotal / b.nBlocks - b.nEcc;
  b.nData = nTotal - b.nEcc * b.nBlocks;
  return b;
}

constexpr bool TablesFit() {
  for (int v = 1; v <= 40; ++v)
    for (int l = 0; l < 4; ++l) {
      const BlockLayout b = LayoutOf(v, l);
      const int nLongest = b.nShortData + b.nEcc + (b.nShortBlocks < b.nBlocks ? 1 : 0);
      if (nLongest > CQrCodeEncoder::kMaxBlock || b.nData > CQrCodeEncoder::kMaxDataCodewords) return false;
    }
  return TotalCodewords(40) == CQrCodeEncoder::kMaxCodewords && LayoutOf(40, 0).nData == 2956 &&
         TotalCodewords(1) == 26;
}
static_assert(TablesFit(), "block tables out of the fixed arrays");

// Character-count widths: [mode][version group].
constexpr int kCountWidth[4][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}, {8, 10, 12}};
constexpr int kGroupFirst[3] = {1, 10, 27};
constexpr int kGroupLast[3] = {9, 26, 40};
constexpr int kMaxDataBits = CQrCodeEncoder::kMaxDataCodewords * 8;

int GroupOf(int nVersion) { return nVersion <= 9 ? 0 : (nVersion <= 26 ? 1 : 2); }

// GF(256) over x^8 + x^4 + x^3 + x^2 + 1.
struct Field {
  unsigned char exp[256] = {};
  unsigned char log[256] = {};
  constexpr Field() {
    int x = 1;
    for (int i = 0; i < 255; ++i) {
      exp[i] = static_cast<unsigned char>(x);
      log[x] = static_cast<unsigned char>(i);
      x <<= 1;
      if (x & 0x100) x ^= 0x11D;
    }
    exp[255] = exp[0];
  }
};
constexpr Field kField;

// Generator polynomials, the product of (x - a^i) for i < n, kept as the
// exponents of the n coefficients after the leading 1, highest power first.
struct Generators {
  unsigned char exps[31][30] = {};
  constexpr Generators() {
    for (int n = 1; n <= 30; ++n) {
      unsigned char coef[31] = {1};  // coef[0] is the highest power
      for (int i = 0; i < n; ++i) {
        // multiply by (x + a^i)
        unsigned char next[31] = {};
        for (int j = 0; j <= i; ++j) {
          next[j] ^= coef[j];
          if (coef[j]) next[j + 1] ^= kField.exp[(kField.log[coef[j]] + i) % 255];
        }
        for (int j = 0; j <= i + 1; ++j) coef[j] = next[j];
      }
      for (int j = 0; j < n; ++j) exps[n][j] = kField.log[coef[j + 1]];
    }
  }
};
constexpr Generators kGenerators;

constexpr unsigned char kFinderRows[7] = {0x7F, 0x41, 0x5D, 0x5D, 0x5D, 0x41, 0x7F};
constexpr unsigned char kAlignRows[5] = {0x1F, 0x11, 0x15, 0x11, 0x1F};

int AlphanumericValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  switch (c) {
    case ' ': return 36;
    case '$': return 37;
    case '%': return 38;
    case '*': return 39;
    case '+': return 40;
    case '-': return 41;
    case '.': return 42;
    case '/': return 43;
    case ':': return 44;
    default: return -1;
  }
}

bool IsKanjiPair(unsigned char a, unsigned char b) {
  if (!((a >= 0x81 && a <= 0x9F) || (a >= 0xE0 && a <= 0xEB))) return false;
  if (b < 0x40) return false;
  if (a == 0x9F && b > 0xFC) return false;
  if (a == 0xEB && b > 0xBF) return false;
  return true;
}

int ModeCost(int nMode, int n, int nGroup) {
  const int c = kCountWidth[nMode][nGroup];
  switch (nMode) {
    case CQrCodeEncoder::kNumeric: return 4 + c + 10 * (n / 3) + (n % 3 == 1 ? 4 : (n % 3 == 2 ? 7 : 0));
    case CQrCodeEncoder::kAlphanumeric: return 4 + c + 11 * (n / 2) + 6 * (n % 2);
    case CQrCodeEncoder::kByte: return 4 + c + 8 * n;
    default: return 4 + c + 13 * (n / 2);
  }
}

bool MaskHolds(int nMask, int i, int j) {
  switch (nMask) {
    case 0: return (i + j) % 2 == 0;
    case 1: return i % 2 == 0;
    case 2: return j % 3 == 0;
    case 3: return (i + j) % 3 == 0;
    case 4: return (i / 2 + j / 3) % 2 == 0;
    case 5: return (i * j) % 2 + (i * j) % 3 == 0;
    case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    default: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
  }
}

// BCH remainder of value << (degree of the generator).
unsigned int BchCode(unsigned int nValue, unsigned int nGenerator, int nDegree) {
  unsigned int r = nValue << nDegree;
  for (int bit = 31; bit >= nDegree; --bit)
    if (r & (1u << bit)) r ^= nGenerator << (bit - nDegree);
  return (nValue << nDegree) | r;
}

}  // namespace

int CQrCodeEncoder::Encode(int nLevel, int nVersion, BOOL bAllowLargerVersion, int nMask, const char* pText,
                           int nLength) {
  return EncodeText(nLevel, nVersion, bAllowLargerVersion, nMask, pText, nLength, false);
}

int CQrCodeEncoder::EncodeShiftJis(int nLevel, int nVersion, BOOL bAllowLargerVersion, int nMask, const char* pText,
                                   int nLength) {
  return EncodeText(nLevel, nVersion, bAllowLargerVersion, nMask, pText, nLength, true);
}

int CQrCodeEncoder::EncodeText(int nLevel, int nVersion, BOOL bAllowLargerVersion, int nMask, const char* pText,
                               int nLength, bool bKanji) {
  m_nLevel = nLevel;
  m_nMask = nMask;
  if (nLevel < 0 || nLevel > 3 || nMask < -1 || nMask > 7 || nVersion < 0 || nVersion > 40 || !pText) return 0;
  if (nLength <= 0) nLength = static_cast<int>(std::strlen(pText));
  if (nLength <= 0) return 0;
  const auto* pBytes = reinterpret_cast<const unsigned char*>(pText);

  const int nFound = ChooseVersion(nVersion, pBytes, nLength, bKanji);
  if (nFound == 0) return 0;
  int nUse = nFound;
  if (nVersion != 0) {
    if (nFound <= nVersion)
      nUse = nVersion;
    else if (!bAllowLargerVersion)
      return 0;
  }
  m_nVersion = nUse;

  const BlockLayout layout = LayoutOf(nUse, nLevel);
  const int nTerm = layout.nData * 8 - m_nDataBits;
  if (nTerm > 0) PutBits(0, nTerm < 4 ? nTerm : 4);
  for (int i = (m_nDataBits + 7) / 8, k = 0; i < layout.nData; ++i, ++k)
    m_byDataCodewords[i] = (k % 2 == 0) ? 0xEC : 0x11;

  m_nTotalCodewords = TotalCodewords(nUse);
  ComputeFinalCodewords();
  m_nSymbolSize = 17 + 4 * nUse;

  BuildFunctionPatterns();
  PlaceCodewords();
  int nChosen = nMask;
  if (nChosen < 0) {
    int nBest = -1;
    for (int k = 0; k < 8; ++k) {
      ApplyMask(k);
      WriteFormatInformation(k);
      const int nScore = PenaltyScore();
      if (nBest < 0 || nScore < nBest) {
        nBest = nScore;
        nChosen = k;
      }
    }
  }
  ApplyMask(nChosen);
  WriteFormatInformation(nChosen);
  m_nMask = nChosen;
  for (int x = 0; x < m_nSymbolSize; ++x)
    for (int y = 0; y < m_nSymbolSize; ++y) m_byModules[x][y] = IsDark(x, y) ? 1 : 0;
  return 1;
}

int CQrCodeEncoder::ChooseVersion(int nVersion, const unsigned char* pText, int nLength, bool bKanji) {
  for (int g = GroupOf(nVersion == 0 ? 1 : nVersion); g < 3; ++g) {
    if (!Segment(pText, nLength, g, bKanji)) return 0;
    BuildBitStream(pText, g);
    if (m_nDataBits < 0) continue;
    const int nBytes = (m_nDataBits + 7) / 8;
    for (int v = kGroupFirst[g]; v <= kGroupLast[g]; ++v)
      if (LayoutOf(v, m_nLevel).nData >= nBytes) return v;
  }
  return 0;
}

int CQrCodeEncoder::SegmentCost(int nIndex, int nGroup) const {
  return ModeCost(m_bySegmentModes[nIndex], m_nSegmentLengths[nIndex], nGroup);
}

void CQrCodeEncoder::JoinSegments(int nFirst, int nLast, Mode mode) {
  int nLen = 0;
  for (int i = nFirst; i <= nLast; ++i) nLen += m_nSegmentLengths[i];
  m_nSegmentLengths[nFirst] = nLen;
  m_bySegmentModes[nFirst] = mode;
  const int nGone = nLast - nFirst;
  for (int i = nLast + 1; i < m_nSegmentCount; ++i) {
    m_nSegmentLengths[i - nGone] = m_nSegmentLengths[i];
    m_bySegmentModes[i - nGone] = m_bySegmentModes[i];
  }
  m_nSegmentCount -= nGone;
}

bool CQrCodeEncoder::Segment(const unsigned char* pText, int nLength, int nGroup, bool bKanji) {
  // Classification: one entry per change of class. A text with more changes
  // than the tables hold is refused.
  m_nSegmentCount = 0;
  for (int i = 0; i < nLength;) {
    Mode mode;
    int nStep = 1;
    if (bKanji && i + 1 < nLength && IsKanjiPair(pText[i], pText[i + 1])) {
      mode = kKanji;
      nStep = 2;
    } else if (pText[i] >= '0' && pText[i] <= '9') {
      mode = kNumeric;
    } else if (AlphanumericValue(pText[i]) >= 0) {
      mode = kAlphanumeric;
    } else {
      mode = kByte;
    }
    if (m_nSegmentCount > 0 && m_bySegmentModes[m_nSegmentCount - 1] == mode) {
      m_nSegmentLengths[m_nSegmentCount - 1] += nStep;
    } else {
      if (m_nSegmentCount == kMaxSegments) return false;
      m_bySegmentModes[m_nSegmentCount] = mode;
      m_nSegmentLengths[m_nSegmentCount] = nStep;
      ++m_nSegmentCount;
    }
    i += nStep;
  }

  auto cost = [&](int i) { return SegmentCost(i, nGroup); };
  auto modeAt = [&](int i) { return static_cast<int>(m_bySegmentModes[i]); };

  // Numeric and alphanumeric neighbours.
  for (int i = 0; i < m_nSegmentCount - 1;) {
    const int a = modeAt(i), b = modeAt(i + 1);
    if (!((a == kNumeric && b == kAlphanumeric) || (a == kAlphanumeric && b == kNumeric))) {
      ++i;
      continue;
    }
    const int nJoined = ModeCost(kAlphanumeric, m_nSegmentLengths[i] + m_nSegmentLengths[i + 1], nGroup);
    if (cost(i) + cost(i + 1) <= nJoined) {
      ++i;
      continue;
    }
    bool bP = false, bN = false;
    int nP = 0, nN = 0;
    if (i > 0 && modeAt(i - 1) == kByte) {
      nP = ModeCost(kByte, m_nSegmentLengths[i - 1] + m_nSegmentLengths[i], nGroup) + cost(i + 1);
      bP = nP <= cost(i - 1) + nJoined;
    }
    if (i + 2 < m_nSegmentCount && modeAt(i + 2) == kByte) {
      nN = cost(i) + ModeCost(kByte, m_nSegmentLengths[i + 1] + m_nSegmentLengths[i + 2], nGroup);
      bN = nN <= cost(i + 2) + nJoined;
    }
    if (bP && (!bN || nP < nN)) {
      JoinSegments(i - 1, i, kByte);
    } else if (bN) {
      JoinSegments(i + 1, i + 2, kByte);
    } else {
      if (i + 2 < m_nSegmentCount && modeAt(i + 2) == kAlphanumeric) JoinSegments(i + 1, i + 2, kAlphanumeric);
      JoinSegments(i, i + 1, kAlphanumeric);
      if (i > 0 && modeAt(i - 1) == kAlphanumeric) JoinSegments(i - 1, i, kAlphanumeric);
    }
  }

  // Toward 8-bit byte.
  const int nByteHeader = 4 + kCountWidth[kByte][nGroup];
  for (int i = 0; i < m_nSegmentCount - 1;) {
    const bool bPrevByte = i > 0 && modeAt(i - 1) == kByte;
    const bool bNextByte = i + 2 < m_nSegmentCount && modeAt(i + 2) == kByte;
    int nJoined = ModeCost(kByte, m_nSegmentLengths[i] + m_nSegmentLengths[i + 1], nGroup);
    if (bPrevByte) nJoined -= nByteHeader;
    if (bNextByte) nJoined -= nByteHeader;
    if (cost(i) + cost(i + 1) > nJoined) {
      const int nFirst = bPrevByte ? i - 1 : i;
      JoinSegments(nFirst, bNextByte ? i + 2 : i + 1, kByte);
      i = nFirst > 0 ? nFirst - 1 : nFirst;
    } else {
      ++i;
    }
  }
  return true;
}

void CQrCodeEncoder::PutBits(unsigned int nValue, int nBits) {
  if (m_nDataBits < 0) return;
  if (m_nDataBits + nBits > kMaxDataBits) {
    m_nDataBits = -1;
    return;
  }
  for (int b = nBits - 1; b >= 0; --b) {
    if ((nValue >> b) & 1u) m_byDataCodewords[m_nDataBits / 8] |= static_cast<unsigned char>(0x80 >> (m_nDataBits % 8));
    ++m_nDataBits;
  }
}

void CQrCodeEncoder::BuildBitStream(const unsigned char* pText, int nGroup) {
  std::memset(m_byDataCodewords, 0, sizeof(m_byDataCodewords));
  m_nDataBits = 0;
  static constexpr unsigned int kIndicator[4] = {0x1, 0x2, 0x4, 0x8};
  const unsigned char* p = pText;
  for (int s = 0; s < m_nSegmentCount; ++s) {
    const int nMode = m_bySegmentModes[s];
    const int n = m_nSegmentLengths[s];
    PutBits(kIndicator[nMode], 4);
    PutBits(static_cast<unsigned int>(nMode == kKanji ? n / 2 : n), kCountWidth[nMode][nGroup]);
    switch (nMode) {
      case kNumeric:
        for (int i = 0; i < n; i += 3) {
          const int nDigits = n - i < 3 ? n - i : 3;
          unsigned int v = 0;
          for (int k = 0; k < nDigits; ++k) v = v * 10 + static_cast<unsigned int>(p[i + k] - '0');
          PutBits(v, nDigits == 3 ? 10 : (nDigits == 2 ? 7 : 4));
        }
        break;
      case kAlphanumeric:
        for (int i = 0; i < n; i += 2) {
          if (i + 1 < n)
            PutBits(static_cast<unsigned int>(45 * AlphanumericValue(p[i]) + AlphanumericValue(p[i + 1])), 11);
          else
            PutBits(static_cast<unsigned int>(AlphanumericValue(p[i])), 6);
        }
        break;
      case kByte:
        for (int i = 0; i < n; ++i) PutBits(p[i], 8);
        break;
      default:
        for (int i = 0; i + 1 < n; i += 2) {
          unsigned int w = (static_cast<unsigned int>(p[i]) << 8) | p[i + 1];
          w -= w <= 0x9FFC ? 0x8140 : 0xC140;
          PutBits(((w >> 8) & 0xFF) * 0xC0 + (w & 0xFF), 13);
        }
        break;
    }
    p += n;
  }
}

void CQrCodeEncoder::ComputeFinalCodewords() {
  const BlockLayout b = LayoutOf(m_nVersion, m_nLevel);
  std::memset(m_byFinalCodewords, 0, sizeof(m_byFinalCodewords));
  int nOffset = 0;
  for (int blk = 0; blk < b.nBlocks; ++blk) {
    const bool bLong = blk >= b.nShortBlocks;
    const int k = b.nShortData + (bLong ? 1 : 0);
    for (int j = 0; j < b.nShortData; ++j) m_byFinalCodewords[j * b.nBlocks + blk] = m_byDataCodewords[nOffset + j];
    if (bLong) m_byFinalCodewords[b.nShortData * b.nBlocks + (blk - b.nShortBlocks)] = m_byDataCodewords[nOffset + k - 1];

    const int n = b.nEcc;
    std::memset(m_byBlock, 0, sizeof(m_byBlock));
    std::memcpy(m_byBlock, m_byDataCodewords + nOffset, static_cast<std::size_t>(k));
    const unsigned char* g = kGenerators.exps[n];
    for (int step = 0; step < k; ++step) {
      const unsigned char first = m_byBlock[0];
      if (first != 0) {
        const int nLog = kField.log[first];
        for (int j = 0; j < n; ++j)
          m_byBlock[j] = static_cast<unsigned char>(kField.exp[(g[j] + nLog) % 255] ^ m_byBlock[j + 1]);
        for (int j = n; j <= k + n - 2; ++j) m_byBlock[j] = m_byBlock[j + 1];
      } else {
        for (int j = 1; j <= k + n - 1; ++j) m_byBlock[j - 1] = m_byBlock[j];
      }
      m_byBlock[k + n - 1] = 0;
    }
    for (int j = 0; j < n; ++j) m_byFinalCodewords[b.nData + j * b.nBlocks + blk] = m_byBlock[j];
    nOffset += k;
  }
}

void CQrCodeEncoder::BuildFunctionPatterns() {
  const int size = m_nSymbolSize;
  for (int x = 0; x < size; ++x) std::memset(m_byModules[x], 0, static_cast<std::size_t>(size));

  const int finders[3][2] = {{0, 0}, {size - 7, 0}, {0, size - 7}};
  for (const auto& f : finders)
    for (int dy = 0; dy < 7; ++dy)
      for (int dx = 0; dx < 7; ++dx) SetFunction(f[0] + dx, f[1] + dy, (kFinderRows[dy] >> (6 - dx)) & 1);
  for (int i = 0; i < 8; ++i) {
    SetFunction(i, 7, false);
    SetFunction(7, i, false);
    SetFunction(size - 8 + i, 7, false);
    SetFunction(size - 8, i, false);
    SetFunction(i, size - 8, false);
    SetFunction(7, size - 8 + i, false);
  }
  for (int i = 0; i <= 8; ++i) {
    SetFunction(8, i, false);
    SetFunction(i, 8, false);
  }
  for (int i = 0; i < 8; ++i) {
    SetFunction(8, size - 8 + i, false);
    SetFunction(size - 8 + i, 8, false);
  }

  if (m_nVersion >= 7) {
    const unsigned int bits = BchCode(static_cast<unsigned int>(m_nVersion), 0x1F25, 12);
    for (int k = 0; k < 6; ++k)
      for (int j = 0; j < 3; ++j) {
        const bool bDark = (bits >> (3 * k + j)) & 1u;
        SetFunction(k, size - 11 + j, bDark);
        SetFunction(size - 11 + j, k, bDark);
      }
  }

  auto alignAt = [&](int cx, int cy) {
    if (m_byModules[cx][cy] & 0x20) return;
    for (int dy = 0; dy < 5; ++dy)
      for (int dx = 0; dx < 5; ++dx) SetFunction(cx - 2 + dx, cy - 2 + dy, (kAlignRows[dy] >> (4 - dx)) & 1);
  };
  const int nAlign = AlignmentCount(m_nVersion);
  for (int a = 0; a < nAlign; ++a) {
    const int c = kAlignment[m_nVersion][a];
    alignAt(c, 6);
    alignAt(6, c);
    for (int d = 0; d < nAlign; ++d) alignAt(c, kAlignment[m_nVersion][d]);
  }

  for (int i = 8; i <= size - 9; ++i) {
    SetFunction(i, 6, i % 2 == 0);
    SetFunction(6, i, i % 2 == 0);
  }
}

void CQrCodeEncoder::PlaceCodewords() {
  const int size = m_nSymbolSize;
  const int nBits = m_nTotalCodewords * 8;
  int nBit = 0;
  bool bUp = true;
  for (int right = size - 1; right >= 1; right -= 2) {
    if (right == 6) right = 5;
    for (int step = 0; step < size; ++step) {
      const int y = bUp ? size - 1 - step : step;
      for (int col = 0; col < 2; ++col) {
        const int x = right - col;
        if (m_byModules[x][y] & 0x20) continue;
        if (nBit < nBits && ((m_byFinalCodewords[nBit / 8] >> (7 - nBit % 8)) & 1)) m_byModules[x][y] = 0x02;
        ++nBit;
      }
    }
    bUp = !bUp;
  }
}

void CQrCodeEncoder::ApplyMask(int nMask) {
  for (int x = 0; x < m_nSymbolSize; ++x)
    for (int y = 0; y < m_nSymbolSize; ++y) {
      unsigned char& m = m_byModules[x][y];
      if (m & 0x20) continue;
      const bool bDark = ((m & 0x02) != 0) != MaskHolds(nMask, y, x);
      m = static_cast<unsigned char>((m & 0x02) | (bDark ? 0x01 : 0));
    }
}

void CQrCodeEncoder::WriteFormatInformation(int nMask) {
  static constexpr unsigned int kLevelBits[4] = {1, 0, 3, 2};
  const unsigned int bits = BchCode((kLevelBits[m_nLevel] << 3) | static_cast<unsigned int>(nMask), 0x537, 10) ^ 0x5412;
  auto bit = [&](int i) { return ((bits >> i) & 1u) != 0; };
  const int size = m_nSymbolSize;
  for (int i = 0; i <= 5; ++i) SetFunction(8, i, bit(i));
  SetFunction(8, 7, bit(6));
  SetFunction(8, 8, bit(7));
  SetFunction(7, 8, bit(8));
  for (int i = 9; i < 15; ++i) SetFunction(14 - i, 8, bit(i));
  for (int i = 0; i < 8; ++i) SetFunction(size - 1 - i, 8, bit(i));
  for (int i = 8; i < 15; ++i) SetFunction(8, size - 15 + i, bit(i));
  SetFunction(8, size - 8, true);
}

int CQrCodeEncoder::PenaltyScore() const {
  const int size = m_nSymbolSize;
  int nScore = 0;
  // Rows (bRows) read module (p, line); columns read (line, p).
  for (int pass = 0; pass < 2; ++pass) {
    const bool bRows = pass == 0;
    auto dark = [&](int line, int p) { return bRows ? IsDark(p, line) : IsDark(line, p); };
    auto lightOrOut = [&](int line, int p) { return p < 0 || p >= size || !dark(line, p); };
    for (int line = 0; line < size; ++line) {
      int nRun = 1;
      for (int p = 1; p <= size; ++p) {
        if (p < size && dark(line, p) == dark(line, p - 1)) {
          ++nRun;
        } else {
          if (nRun >= 5) nScore += nRun - 2;
          nRun = 1;
        }
      }
      for (int p = 0; p + 7 <= size; ++p) {
        static constexpr bool kPattern[7] = {true, false, true, true, true, false, true};
        bool bMatch = true;
        for (int k = 0; k < 7 && bMatch; ++k) bMatch = dark(line, p + k) == kPattern[k];
        if (!bMatch) continue;
        if (!lightOrOut(line, p - 1) || !lightOrOut(line, p + 7)) continue;
        const bool bBefore = lightOrOut(line, p - 2) && lightOrOut(line, p - 3) && lightOrOut(line, p - 4);
        const bool bAfter = lightOrOut(line, p + 8) && lightOrOut(line, p + 9) && lightOrOut(line, p + 10);
        if (bBefore || bAfter) nScore += 40;
      }
    }
  }
  int nLight = 0;
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y) {
      if (!IsDark(x, y)) ++nLight;
      if (x + 1 < size && y + 1 < size) {
        const bool d = IsDark(x, y);
        if (IsDark(x + 1, y) == d && IsDark(x, y + 1) == d && IsDark(x + 1, y + 1) == d) nScore += 3;
      }
    }
  nScore += 10 * (std::abs(50 - (100 * nLight) / (size * size)) / 5);
  return nScore;
}
