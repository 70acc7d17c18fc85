#pragma once

// Where a drawn row of text stands: the first and last columns with dark ink within a row of a
// picture (-1, -1 when there is none). Tests read from it which edge a list or menu writes from.

#include <QImage>
#include <QRect>
#include <utility>

namespace zyl::testing {

inline std::pair<int, int> Ink_Columns(const QImage& shot, const QRect& row) {
  int from = -1, to = -1;
  for (int x = 0; x < shot.width(); ++x)
    for (int y = row.top(); y <= row.bottom() && y < shot.height(); ++y)
      if (const QRgb p = shot.pixel(x, y); qRed(p) < 0x80 && qGreen(p) < 0x80 && qBlue(p) < 0x80) {
        if (from < 0) from = x;
        to = x;
        break;
      }
  return {from, to};
}

}  // namespace zyl::testing
