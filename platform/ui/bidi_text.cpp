#include "platform/ui/bidi_text.h"

#include <algorithm>

#include <QChar>
#include <QString>

#include "platform/ui/qt_bridge.h"

namespace zyl::platform {
namespace {

constexpr char32_t kLeftToRightIsolate = 0x2066;
constexpr char32_t kPopDirectionalIsolate = 0x2069;

bool strong_left_or_digit(QChar::Direction d) {
  return d == QChar::DirL || d == QChar::DirEN;
}

// What ends a left-to-right run: right-to-left letters, Arabic digits, explicit direction marks and
// isolates already in the text, and the end of a paragraph.
bool ends_run(QChar::Direction d) {
  switch (d) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirB:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string isolate_left_to_right_runs(const std::string& text) {
  const QList<uint> in = to_qstring(text).toUcs4();
  const qsizetype n = in.size();
  auto dir = [&](qsizetype i) { return QChar::direction(static_cast<char32_t>(in[i])); };
  std::u32string out;
  out.reserve(static_cast<size_t>(n) + 8);
  for (qsizetype i = 0; i < n;) {
    const QChar::Direction d = dir(i);
    const bool sign_before_digit =
        (d == QChar::DirES || d == QChar::DirET) && i + 1 < n && dir(i + 1) == QChar::DirEN;
    if (!strong_left_or_digit(d) && !sign_before_digit) {
      out.push_back(static_cast<char32_t>(in[i++]));
      continue;
    }
    // The run goes on over neutrals as long as another Latin letter or digit follows before
    // anything right to left; it ends after the last of them.
    qsizetype end = i + 1;
    for (qsizetype j = i + 1; j < n; ++j) {
      const QChar::Direction dj = dir(j);
      if (ends_run(dj)) break;
      if (strong_left_or_digit(dj)) end = j + 1;
    }
    // A bracket opened inside the run closes inside it too.
    int open = 0;
    for (qsizetype k = i; k < end; ++k) {
      if (in[k] == '(' || in[k] == '[' || in[k] == '{') ++open;
      if ((in[k] == ')' || in[k] == ']' || in[k] == '}') && open > 0) --open;
    }
    while (open > 0 && end < n && (in[end] == ')' || in[end] == ']' || in[end] == '}')) {
      ++end;
      --open;
    }
    out.push_back(kLeftToRightIsolate);
    for (qsizetype k = i; k < end; ++k) out.push_back(static_cast<char32_t>(in[k]));
    out.push_back(kPopDirectionalIsolate);
    i = end;
  }
  return from_qstring(QString::fromUcs4(out.data(), static_cast<qsizetype>(out.size())));
}

std::string isolate_path(const std::string& path) {
  return path.empty() ? path : "\u2066" + path + "\u2069";
}

bool has_right_to_left_letters(const std::string& text) {
  // Every right-to-left letter lies above U+007F: a text of single bytes holds none.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return false;
  for (const uint c : to_qstring(text).toUcs4()) {
    const QChar::Direction d = QChar::direction(static_cast<char32_t>(c));
    if (d == QChar::DirR || d == QChar::DirAL) return true;
  }
  return false;
}

}  // namespace zyl::platform
