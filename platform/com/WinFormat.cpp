#include "com/WinFormat.h"

#include <cstdint>
#include <cstdio>
#include <cwchar>

#include "com/Text.h"

namespace lx {
namespace {

enum class Size { Default, Short, Long, LongLong, Int64, SizeT };

// One conversion is rendered through the narrow printf with a rebuilt spec,
// then widened; strings are padded here so wide text is never narrowed.
template <typename Ch>
std::basic_string<Ch> Widen(const std::string& s);
template <>
std::wstring Widen<wchar_t>(const std::string& s) { return std::wstring(s.begin(), s.end()); }
template <>
std::string Widen<char>(const std::string& s) { return s; }

template <typename Ch>
void Pad(std::basic_string<Ch>& out, const std::basic_string<Ch>& body, int width, bool left) {
  int pad = width - static_cast<int>(body.size());
  if (pad > 0 && !left) out.append(static_cast<std::size_t>(pad), Ch(' '));
  out += body;
  if (pad > 0 && left) out.append(static_cast<std::size_t>(pad), Ch(' '));
}

// One conversion spec after its "%": flags, width, precision, size and the
// conversion letter (0 when the format ends inside the spec).
template <typename Ch>
struct Spec {
  std::string flags;
  int width = -1;
  int prec = -1;
  Size size = Size::Default;
  bool narrowStr = false, wideStr = false;
  Ch conv = 0;

  bool Left() const { return flags.find('-') != std::string::npos; }
  // The narrow printf spec of flags, width and precision.
  std::string Printf() const {
    // Appended piece by piece: "." + std::to_string() trips a false overlap
    // warning of the optimiser (-Wrestrict).
    std::string spec(1, '%');
    spec += flags;
    if (width >= 0) spec += std::to_string(width);
    if (prec >= 0) {
      spec += '.';
      spec += std::to_string(prec);
    }
    return spec;
  }
};

template <typename Ch>
void ReadWidthAndPrecision(const Ch*& f, va_list& ap, Spec<Ch>& spec) {
  if (*f == Ch('*')) {
    spec.width = va_arg(ap, int);
    if (spec.width < 0) {
      spec.flags += '-';
      spec.width = -spec.width;
    }
    ++f;
  } else {
    while (*f >= Ch('0') && *f <= Ch('9')) spec.width = (spec.width < 0 ? 0 : spec.width * 10) + (*f++ - Ch('0'));
  }
  if (*f != Ch('.')) return;
  ++f;
  spec.prec = 0;
  if (*f == Ch('*')) {
    spec.prec = va_arg(ap, int);
    ++f;
  } else {
    while (*f >= Ch('0') && *f <= Ch('9')) spec.prec = spec.prec * 10 + (*f++ - Ch('0'));
  }
}

template <typename Ch>
void ReadSize(const Ch*& f, Spec<Ch>& spec) {
  if (*f == Ch('h')) {
    ++f;
    spec.size = Size::Short;
    spec.narrowStr = true;
  } else if (*f == Ch('l')) {
    ++f;
    spec.size = Size::Long;
    spec.wideStr = true;
    if (*f == Ch('l')) {
      ++f;
      spec.size = Size::LongLong;
    }
  } else if (*f == Ch('I') && f[1] == Ch('6') && f[2] == Ch('4')) {
    f += 3;
    spec.size = Size::Int64;
  } else if (*f == Ch('I') && f[1] == Ch('3') && f[2] == Ch('2')) {
    f += 3;
  } else if (*f == Ch('I') || *f == Ch('z')) {
    ++f;
    spec.size = Size::SizeT;
  } else if (*f == Ch('L')) {
    ++f;
  }
}

// f points just after the "%"; it is left after the conversion letter.
template <typename Ch>
Spec<Ch> ReadSpec(const Ch*& f, va_list& ap) {
  Spec<Ch> spec;
  while (*f == Ch('-') || *f == Ch('0') || *f == Ch('+') || *f == Ch(' ') || *f == Ch('#'))
    spec.flags += static_cast<char>(*f++);
  ReadWidthAndPrecision(f, ap, spec);
  ReadSize(f, spec);
  spec.conv = *f;
  if (spec.conv) ++f;
  return spec;
}

template <typename Ch>
void FormatInteger(std::basic_string<Ch>& out, const Spec<Ch>& spec, va_list& ap) {
  const bool isSigned = spec.conv == 'd' || spec.conv == 'i';
  std::string printf = spec.Printf();
  printf += "ll";
  printf += static_cast<char>(spec.conv);
  long long sv = 0;
  unsigned long long uv = 0;
  switch (spec.size) {
    // "long" is 32 bits in the formats' home; keep that meaning.
    case Size::Default:
    case Size::Long:
    case Size::Short:
      if (isSigned) sv = va_arg(ap, int);
      else uv = va_arg(ap, unsigned int);
      if (spec.size == Size::Short) {
        sv = static_cast<short>(sv);
        uv = static_cast<unsigned short>(uv);
      }
      break;
    case Size::LongLong:
    case Size::Int64:
      if (isSigned) sv = va_arg(ap, long long);
      else uv = va_arg(ap, unsigned long long);
      break;
    case Size::SizeT:
      if (isSigned) sv = static_cast<long long>(va_arg(ap, std::intptr_t));
      else uv = static_cast<unsigned long long>(va_arg(ap, std::uintptr_t));
      break;
  }
  char buf[512];
  if (isSigned) std::snprintf(buf, sizeof buf, printf.c_str(), sv);
  else std::snprintf(buf, sizeof buf, printf.c_str(), uv);
  out += Widen<Ch>(buf);
}

template <typename Ch>
void FormatFloat(std::basic_string<Ch>& out, const Spec<Ch>& spec, va_list& ap) {
  std::string printf = spec.Printf();
  printf += static_cast<char>(spec.conv);
  char buf[512];
  std::snprintf(buf, sizeof buf, printf.c_str(), va_arg(ap, double));
  out += Widen<Ch>(buf);
}

template <typename Ch>
void FormatChar(std::basic_string<Ch>& out, const Spec<Ch>& spec, va_list& ap) {
  constexpr bool kWide = sizeof(Ch) == sizeof(wchar_t);
  const Ch conv = spec.conv;
  bool wideChar =
      kWide ? (conv == 'c' && !spec.narrowStr) || (conv == 'C' && spec.wideStr) : (conv == 'C' || spec.wideStr);
  std::basic_string<Ch> body;
  int c = va_arg(ap, int);
  if (wideChar || kWide) body += static_cast<Ch>(wideChar ? static_cast<wchar_t>(c) : static_cast<unsigned char>(c));
  else body += static_cast<Ch>(c);
  Pad(out, body, spec.width, spec.Left());
}

template <typename Ch>
void FormatString(std::basic_string<Ch>& out, const Spec<Ch>& spec, va_list& ap) {
  constexpr bool kWide = sizeof(Ch) == sizeof(wchar_t);
  const Ch conv = spec.conv;
  const int prec = spec.prec;
  // Wide format: %s/%ls wide, %S/%hs narrow. Narrow format: the reverse.
  bool argWide = kWide ? (conv == 's' ? !spec.narrowStr : spec.wideStr) : (conv == 'S' || spec.wideStr);
  std::basic_string<Ch> body;
  if (argWide) {
    const wchar_t* s = va_arg(ap, const wchar_t*);
    std::wstring w = s ? s : L"(null)";
    if (prec >= 0 && static_cast<std::size_t>(prec) < w.size()) w.resize(static_cast<std::size_t>(prec));
    if constexpr (kWide) body = w;
    else body = WideToUtf8(w);
  } else {
    const char* s = va_arg(ap, const char*);
    std::string n = s ? s : "(null)";
    if (prec >= 0 && static_cast<std::size_t>(prec) < n.size()) n.resize(static_cast<std::size_t>(prec));
    if constexpr (kWide) body = Utf8ToWide(n);
    else body = n;
  }
  Pad(out, body, spec.width, spec.Left());
}

template <typename Ch>
void FormatPointer(std::basic_string<Ch>& out, const Spec<Ch>& spec, va_list& ap) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%p", va_arg(ap, void*));
  Pad(out, Widen<Ch>(buf), spec.width, spec.Left());
}

template <typename Ch>
std::basic_string<Ch> FormatImpl(const Ch* f, va_list& ap) {
  std::basic_string<Ch> out;
  if (!f) return out;
  while (*f) {
    if (*f != Ch('%')) {
      out += *f++;
      continue;
    }
    const Ch* start = f++;
    if (*f == Ch('%')) {
      out += Ch('%');
      ++f;
      continue;
    }
    const Spec<Ch> spec = ReadSpec(f, ap);
    switch (spec.conv) {
      case 0:
        out.append(start, f);
        return out;
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X':
      case 'o':
        FormatInteger(out, spec, ap);
        break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
        FormatFloat(out, spec, ap);
        break;
      case 'c':
      case 'C':
        FormatChar(out, spec, ap);
        break;
      case 's':
      case 'S':
        FormatString(out, spec, ap);
        break;
      case 'p':
        FormatPointer(out, spec, ap);
        break;
      default:
        // Unknown conversion: keep the text as it stands.
        out.append(start, f);
        break;
    }
  }
  return out;
}

// The caller's list stays its own: formatting walks a copy.
template <typename Char>
std::basic_string<Char> FormatCopy(const Char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  std::basic_string<Char> s = FormatImpl<Char>(format, copy);
  va_end(copy);
  return s;
}

}  // namespace

std::wstring FormatWinV(const wchar_t* format, va_list args) { return FormatCopy(format, args); }

std::wstring FormatWin(const wchar_t* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::wstring s = FormatWinV(format, ap);
  va_end(ap);
  return s;
}

std::string FormatWinAV(const char* format, va_list args) { return FormatCopy(format, args); }

std::string FormatWinA(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::string s = FormatWinAV(format, ap);
  va_end(ap);
  return s;
}

}  // namespace lx
