// ErrorCapture: while it lives, everything written to std::cerr also goes
// into a text, so that the messages the readers write there can be shown to
// the user as well.
#pragma once

#include <iostream>
#include <streambuf>
#include <string>

// Passes everything on to another buffer and keeps a copy.
class TeeBuffer : public std::streambuf {
 public:
  TeeBuffer(std::streambuf* pTarget, std::string& rCopy) : mpTarget(pTarget), mrCopy(rCopy) {}

 protected:
  int overflow(int c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    mrCopy.push_back(traits_type::to_char_type(c));
    return mpTarget->sputc(traits_type::to_char_type(c));
  }
  std::streamsize xsputn(const char* pText, std::streamsize lCount) override {
    mrCopy.append(pText, static_cast<std::size_t>(lCount));
    return mpTarget->sputn(pText, lCount);
  }
  int sync() override { return mpTarget->pubsync(); }

 private:
  std::streambuf* mpTarget;
  std::string& mrCopy;
};

// While it lives, everything written to std::cerr is also appended to a text.
class ErrorCapture {
 public:
  explicit ErrorCapture(std::string& rCopy) : mTee(std::cerr.rdbuf(), rCopy), mpOld(std::cerr.rdbuf(&mTee)) {}
  ~ErrorCapture() { std::cerr.rdbuf(mpOld); }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

 private:
  TeeBuffer mTee;
  std::streambuf* mpOld;
};
