// CopyingStream: an output stream that passes everything on to another
// stream and appends a copy to a text. The run core hands it to the readers
// as their diag stream, so that what they report reaches standard error as
// it is written and is also kept for a window to show.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

class CopyingStream : public std::ostream {
 public:
  CopyingStream(std::ostream& rTarget, std::string& rCopy) : std::ostream(&mBuffer), mBuffer(rTarget.rdbuf(), rCopy) {}
  CopyingStream(const CopyingStream&) = delete;
  CopyingStream& operator=(const CopyingStream&) = delete;

 private:
  // Unbuffered, so that the target sees every character in the order it was
  // written, between whatever else goes to the same target.
  class CopyingBuffer : public std::streambuf {
   public:
    CopyingBuffer(std::streambuf* pTarget, std::string& rCopy) : mpTarget(pTarget), mrCopy(rCopy) {}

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

  CopyingBuffer mBuffer;
};
