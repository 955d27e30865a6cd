// Puts an output stream into its default number format (six significant
// digits, general notation, the C locale) for the guard's lifetime and
// restores the caller's settings afterwards.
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
        mLocale(stream.imbue(std::locale::classic())) {}
  ~DefaultStreamFormat() {
    mStream.imbue(mLocale);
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
