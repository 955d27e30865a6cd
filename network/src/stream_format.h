// Puts an output stream into its default number format (six significant
// digits, general notation, the C locale) for the guard's lifetime and
// restores the caller's settings afterwards.
//
// Only the stream's formatting locale changes (std::ios_base::imbue), not
// its buffer's: a file buffer that is given a locale writes out what it
// holds first, and if that write fails (a full disk) it is left without a
// character conversion, so every later output throws std::bad_cast.
#pragma once

#include <ios>
#include <locale>

class DefaultStreamFormat {
 public:
  explicit DefaultStreamFormat(std::ios& stream)
      : mStream(stream),
        mFlags(stream.flags(std::ios::skipws | std::ios::dec)),
        mPrecision(stream.precision(6)),
        mWidth(stream.width(0)),
        mLocale(stream.std::ios_base::imbue(std::locale::classic())) {}
  ~DefaultStreamFormat() {
    mStream.std::ios_base::imbue(mLocale);
    mStream.width(mWidth);
    mStream.precision(mPrecision);
    mStream.flags(mFlags);
  }
  DefaultStreamFormat(const DefaultStreamFormat&) = delete;
  DefaultStreamFormat& operator=(const DefaultStreamFormat&) = delete;

 private:
  std::ios& mStream;
  std::ios::fmtflags mFlags;
  std::streamsize mPrecision;
  std::streamsize mWidth;
  std::locale mLocale;
};
