#include "platform/qt/symbol_encoding.h"

#include <array>
#include <cstdint>

namespace platform::qt {
namespace {

// Code points of the symbol encoding's letters A..Z and a..z. J and V are the script theta and final sigma,
// j and v the script phi and pi, as that encoding has them.
constexpr std::array<char32_t, 26> kCapitals{U'Α', U'Β', U'Χ', U'Δ', U'Ε', U'Φ', U'Γ', U'Η', U'Ι',
                                             U'ϑ', U'Κ', U'Λ', U'Μ', U'Ν', U'Ο', U'Π', U'Θ', U'Ρ',
                                             U'Σ', U'Τ', U'Υ', U'ς', U'Ω', U'Ξ', U'Ψ', U'Ζ'};
constexpr std::array<char32_t, 26> kSmall{U'α', U'β', U'χ', U'δ', U'ε', U'φ', U'γ', U'η', U'ι',
                                          U'ϕ', U'κ', U'λ', U'μ', U'ν', U'ο', U'π', U'θ', U'ρ',
                                          U'σ', U'τ', U'υ', U'ϖ', U'ω', U'ξ', U'ψ', U'ζ'};

// Every letter of the tables lies below U+0800, so it takes two bytes.
void appendTwoByteUtf8(std::string& out, char32_t c) {
  out.push_back(static_cast<char>(0xC0 | (c >> 6)));
  out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

}  // namespace

std::string symbolEncodedText(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z') {
      appendTwoByteUtf8(out, kCapitals[static_cast<std::size_t>(c - 'A')]);
    } else if (c >= 'a' && c <= 'z') {
      appendTwoByteUtf8(out, kSmall[static_cast<std::size_t>(c - 'a')]);
    } else {
      out.push_back(c);  // bytes of other characters, multi-byte ones included, pass unchanged
    }
  }
  return out;
}

}  // namespace platform::qt
