// Bounded printf-style composition of texts, for every layer that writes a record dump, a refusal or a view's
// line.
//
// Each caller composes its text in pieces of a size it knows and names the longest piece it takes: a piece
// past that bound is cut, never grown, so that a malformed record cannot make a dump longer than its rows.
#pragma once

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>

namespace platform {

// The longest piece a caller takes unless it names its own bound.
inline constexpr std::size_t kFormattedPieceLimit = 255;

// Appends the formatted arguments to text, at most Limit characters of them.
template <std::size_t Limit = kFormattedPieceLimit>
[[gnu::format(printf, 2, 0)]] inline void appendFormattedList(std::string& text, const char* format,
                                                              std::va_list args) {
  char piece[Limit + 1];
  const int length = std::vsnprintf(piece, sizeof piece, format, args);
  if (length > 0) text.append(piece, std::min(static_cast<std::size_t>(length), Limit));
}

// Appends the formatted text to text, at most Limit characters of it.
template <std::size_t Limit = kFormattedPieceLimit>
[[gnu::format(printf, 2, 3)]] inline void appendFormatted(std::string& text, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  appendFormattedList<Limit>(text, format, args);
  va_end(args);
}

// The formatted text, at most Limit characters of it.
template <std::size_t Limit = kFormattedPieceLimit>
[[gnu::format(printf, 1, 2)]] inline std::string formatted(const char* format, ...) {
  std::string text;
  std::va_list args;
  va_start(args, format);
  appendFormattedList<Limit>(text, format, args);
  va_end(args);
  return text;
}

}  // namespace platform
