/*
 * Writes a window's client area to a PNG file: pending painting is done first, then the surface is
 * encoded and its bytes go out through stdio. A failure returns false and leaves its reason in
 * pReason.
 */
#include "platform/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/window.h"
#include "window_impl.h"

namespace {

// Lets a caller store the reason and return false in one expression; a null pReason drops the
// text.
bool Fail(std::string* pReason, const std::string& reason) {
  if (pReason != nullptr) *pReason = reason;
  return false;
}

}  // namespace

bool SaveClientAreaPng(TWindow& window, const char* path, std::string* pReason) {
  // Areas still waiting to be painted would otherwise show old content in the picture.
  window.UpdateWindow();
  const QImage& surface = TWindowImpl::Surface(window);
  if (surface.isNull()) return Fail(pReason, "the window has no client area");
  // Encoded in memory first, so that the file's own errors (a full disk, a
  // missing folder) come from the system calls that meet them.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!surface.save(&buffer, "PNG")) return Fail(pReason, "the picture cannot be encoded as PNG");
  std::FILE* pFile = std::fopen(path, "wb");
  if (pFile == nullptr) return Fail(pReason, std::strerror(errno));
  // The flush hands buffered bytes to the system now, so its error is caught here; it is skipped
  // after a short write.
  const bool bWritten = std::fwrite(png.constData(), 1, static_cast<std::size_t>(png.size()), pFile) ==
                            static_cast<std::size_t>(png.size()) &&
                        std::fflush(pFile) == 0;
  // Saved at once because fclose can change errno.
  const int iWriteError = errno;
  if (std::fclose(pFile) != 0 && bWritten) return Fail(pReason, std::strerror(errno));
  return bWritten || Fail(pReason, std::strerror(iWriteError));
}
