/*
 * Orders two texts by a shared ICU collator, with plain code-unit order as the answer when the
 * collator is missing, fails or finds them equal. One locked state holds the locale name and the
 * collator. The first comparison builds the collator; a locale change only drops it, so the next
 * comparison builds the new one.
 */
#include "win/Collation.h"

#include <memory>
#include <mutex>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "com/Text.h"

namespace {

constexpr const char* kDefaultLocale = "zh_CN";

struct CollatorState {
  std::mutex lock;
  std::string locale = kDefaultLocale;
  std::unique_ptr<icu::Collator> collator;
  // Set when creation failed, so later comparisons don't try again; a new locale clears it.
  bool bFailed = false;
};

CollatorState& State() {
  static CollatorState* s = new CollatorState();  // outlives every static user
  return *s;
}

icu::UnicodeString ToUnicode(BSTR b) {
  const std::wstring_view v = lx::com::BstrView(b);
  // ICU holds UTF-16 and the view is of wchar_t, so the text crosses over as UTF-8; the explicit
  // length keeps embedded NULs.
  const std::string utf8 = lx::WideToUtf8(v);
  return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

}  // namespace

HRESULT VarBstrCmp(BSTR bstrLeft, BSTR bstrRight, LCID, ULONG dwFlags) {
  if (dwFlags != 0) return E_INVALIDARG;
  const int nUnits = lx::com::BstrView(bstrLeft).compare(lx::com::BstrView(bstrRight));
  const HRESULT byUnits = nUnits < 0 ? VARCMP_LT : (nUnits > 0 ? VARCMP_GT : VARCMP_EQ);
  CollatorState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.collator && !s.bFailed) {
    UErrorCode status = U_ZERO_ERROR;
    s.collator.reset(icu::Collator::createInstance(icu::Locale(s.locale.c_str()), status));
    if (U_FAILURE(status)) s.collator.reset();
    // Tertiary strength makes case count: "a" and "A" differ, yet "a" still sorts before "B",
    // which code units (97 against 66) would reverse.
    if (s.collator) s.collator->setStrength(icu::Collator::TERTIARY);
    s.bFailed = !s.collator;
  }
  // Without a collator the texts still order, by code units.
  if (!s.collator) return byUnits;
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult r = s.collator->compare(ToUnicode(bstrLeft), ToUnicode(bstrRight), status);
  // Texts the collator holds equal (canonically equivalent forms) are told
  // apart by code units, so that distinct keys stay distinct.
  if (U_FAILURE(status) || r == UCOL_EQUAL) return byUnits;
  return r == UCOL_LESS ? VARCMP_LT : VARCMP_GT;
}

namespace lx::plat {

void SetUserDefaultLocale(const std::string& name) {
  CollatorState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.locale = name.empty() ? kDefaultLocale : name;
  s.collator.reset();
  s.bFailed = false;
}

const std::string& GetUserDefaultLocaleName() { return State().locale; }

}  // namespace lx::plat
