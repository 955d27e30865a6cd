// The one conversion between the program's texts and Qt's. Every text the
// program hands the window layer (captions, labels, edit boxes, menus,
// message boxes, file names) is UTF-8, and so is every text it gets back
// (what a user typed, the file a dialog chose). Bytes that are not UTF-8
// are shown as U+FFFD; the program's own copy keeps the bytes as read.
#pragma once

#include <QString>
#include <string>

inline QString ToQt(const char* text) { return QString::fromUtf8(text != nullptr ? text : ""); }
inline QString ToQt(const char* text, qsizetype length) { return QString::fromUtf8(text, length); }
inline QString ToQt(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQt(const QString& text) { return text.toUtf8().toStdString(); }
