#pragma once
// CQrCodeEncoder: a text of 8-bit bytes becomes the module matrix of a QR
// Code symbol (Model 2, versions 1 to 40, levels L, M, Q and H; numeric,
// alphanumeric, 8-bit byte and, for Shift JIS text, Kanji segments).
//
// One object holds the whole state of one symbol in fixed arrays sized for
// version 40 and allocates nothing. The result is read from the fields:
// m_nSymbolSize (0 until an encode succeeds) and m_byModules[x][y], 1 dark.
// The matrix carries no quiet zone.
#include "com/Types.h"

class CQrCodeEncoder {
 public:
  static constexpr int kMaxSize = 177;
  static constexpr int kMaxDataCodewords = 2956;
  static constexpr int kMaxCodewords = 3706;
  static constexpr int kMaxBlock = 153;
  static constexpr int kMaxSegments = kMaxDataCodewords;

  enum Mode : unsigned char { kNumeric = 0, kAlphanumeric = 1, kByte = 2, kKanji = 3 };

  CQrCodeEncoder() = default;

  // level 0..3 (L, M, Q, H); version 0 = the smallest that holds the text,
  // else that version (a larger one only with bAllowLargerVersion); mask
  // 0..7, or -1 to choose by the penalty rules. A length of 0 or less
  // measures the text up to its terminating zero. 1 when a symbol was made.
  //
  // Encode reads any text (UTF-8 included) byte by byte: no Kanji segments,
  // so a multi-byte character always reads back as its bytes.
  // EncodeShiftJis takes byte pairs in the Shift JIS Kanji ranges as Kanji.
  int Encode(int nLevel, int nVersion, BOOL bAllowLargerVersion, int nMask, const char* pText, int nLength);
  int EncodeShiftJis(int nLevel, int nVersion, BOOL bAllowLargerVersion, int nMask, const char* pText, int nLength);

  int m_nLevel = 0;
  int m_nVersion = 0;
  int m_nMask = -1;
  int m_nSymbolSize = 0;
  unsigned char m_byModules[kMaxSize][kMaxSize];
  int m_nDataBits = 0;  // -1 once the bit stream overflowed
  unsigned char m_byDataCodewords[kMaxDataCodewords];
  int m_nSegmentCount = 0;
  unsigned char m_bySegmentModes[kMaxSegments];
  int m_nSegmentLengths[kMaxSegments];
  int m_nTotalCodewords = 0;
  unsigned char m_byFinalCodewords[kMaxCodewords];
  unsigned char m_byBlock[kMaxBlock];

 private:
  int EncodeText(int nLevel, int nVersion, BOOL bAllowLargerVersion, int nMask, const char* pText, int nLength,
                 bool bKanji);
  int ChooseVersion(int nVersion, const unsigned char* pText, int nLength, bool bKanji);
  bool Segment(const unsigned char* pText, int nLength, int nGroup, bool bKanji);
  void JoinSegments(int nFirst, int nLast, Mode mode);
  int SegmentCost(int nIndex, int nGroup) const;
  void BuildBitStream(const unsigned char* pText, int nGroup);
  void PutBits(unsigned int nValue, int nBits);
  void ComputeFinalCodewords();
  void BuildFunctionPatterns();
  void PlaceCodewords();
  void ApplyMask(int nMask);
  void WriteFormatInformation(int nMask);
  int PenaltyScore() const;
  bool IsDark(int x, int y) const { return (m_byModules[x][y] & 0x11) != 0; }
  void SetFunction(int x, int y, bool bDark) {
    m_byModules[x][y] = static_cast<unsigned char>(0x20 | (bDark ? 0x10 : 0));
  }
};
