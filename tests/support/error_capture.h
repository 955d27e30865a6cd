// Collects what is written to std::cerr while it lives: for the messages of
// code that writes there itself rather than to a stream it is given.
#pragma once

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

class ErrorCapture {
 public:
  ErrorCapture() : mpPrevious(std::cerr.rdbuf(mText.rdbuf())) {}
  ~ErrorCapture() { std::cerr.rdbuf(mpPrevious); }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  std::string Text() const { return mText.str(); }

 private:
  std::ostringstream mText;
  std::streambuf* mpPrevious;
};
