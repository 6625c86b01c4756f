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

template <typename Ch>
std::basic_string<Ch> FormatImpl(const Ch* f, va_list ap) {
  std::basic_string<Ch> out;
  if (!f) return out;
  constexpr bool kWide = sizeof(Ch) == sizeof(wchar_t);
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
    std::string flags;
    while (*f == Ch('-') || *f == Ch('0') || *f == Ch('+') || *f == Ch(' ') || *f == Ch('#')) flags += static_cast<char>(*f++);
    int width = -1;
    if (*f == Ch('*')) {
      width = va_arg(ap, int);
      if (width < 0) {
        flags += '-';
        width = -width;
      }
      ++f;
    } else {
      while (*f >= Ch('0') && *f <= Ch('9')) width = (width < 0 ? 0 : width * 10) + (*f++ - Ch('0'));
    }
    int prec = -1;
    if (*f == Ch('.')) {
      ++f;
      prec = 0;
      if (*f == Ch('*')) {
        prec = va_arg(ap, int);
        ++f;
      } else {
        while (*f >= Ch('0') && *f <= Ch('9')) prec = prec * 10 + (*f++ - Ch('0'));
      }
    }
    Size size = Size::Default;
    bool narrowStr = false, wideStr = false;
    if (*f == Ch('h')) {
      ++f;
      size = Size::Short;
      narrowStr = true;
    } else if (*f == Ch('l')) {
      ++f;
      size = Size::Long;
      wideStr = true;
      if (*f == Ch('l')) {
        ++f;
        size = Size::LongLong;
      }
    } else if (*f == Ch('I') && f[1] == Ch('6') && f[2] == Ch('4')) {
      f += 3;
      size = Size::Int64;
    } else if (*f == Ch('I') && f[1] == Ch('3') && f[2] == Ch('2')) {
      f += 3;
    } else if (*f == Ch('I') || *f == Ch('z')) {
      ++f;
      size = Size::SizeT;
    } else if (*f == Ch('L')) {
      ++f;
    }
    Ch conv = *f;
    if (!conv) {
      out.append(start, f);
      break;
    }
    ++f;
    bool left = flags.find('-') != std::string::npos;
    // Appended piece by piece: "." + std::to_string() trips a false overlap
    // warning of the optimiser (-Wrestrict).
    std::string spec(1, '%');
    spec += flags;
    if (width >= 0) spec += std::to_string(width);
    if (prec >= 0) {
      spec += '.';
      spec += std::to_string(prec);
    }
    char buf[512];
    switch (conv) {
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X':
      case 'o': {
        bool isSigned = conv == 'd' || conv == 'i';
        spec += "ll";
        spec += static_cast<char>(conv);
        long long sv = 0;
        unsigned long long uv = 0;
        switch (size) {
          // "long" is 32 bits in the formats' home; keep that meaning.
          case Size::Default:
          case Size::Long:
          case Size::Short:
            if (isSigned) sv = va_arg(ap, int);
            else uv = va_arg(ap, unsigned int);
            if (size == Size::Short) {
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
        if (isSigned) std::snprintf(buf, sizeof buf, spec.c_str(), sv);
        else std::snprintf(buf, sizeof buf, spec.c_str(), uv);
        out += Widen<Ch>(buf);
        break;
      }
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G': {
        spec += static_cast<char>(conv);
        std::snprintf(buf, sizeof buf, spec.c_str(), va_arg(ap, double));
        out += Widen<Ch>(buf);
        break;
      }
      case 'c':
      case 'C': {
        bool wideChar = kWide ? (conv == 'c' && !narrowStr) || (conv == 'C' && wideStr) : (conv == 'C' || wideStr);
        std::basic_string<Ch> body;
        int c = va_arg(ap, int);
        if (wideChar || kWide) body += static_cast<Ch>(wideChar ? static_cast<wchar_t>(c) : static_cast<unsigned char>(c));
        else body += static_cast<Ch>(c);
        Pad(out, body, width, left);
        break;
      }
      case 's':
      case 'S': {
        // Wide format: %s/%ls wide, %S/%hs narrow. Narrow format: the reverse.
        bool argWide = kWide ? (conv == 's' ? !narrowStr : wideStr) : (conv == 'S' || wideStr);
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
        Pad(out, body, width, left);
        break;
      }
      case 'p': {
        std::snprintf(buf, sizeof buf, "%p", va_arg(ap, void*));
        std::basic_string<Ch> body = Widen<Ch>(buf);
        Pad(out, body, width, left);
        break;
      }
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
