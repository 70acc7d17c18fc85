#pragma once

// Where a dialog of a form opens: over the middle of the form it serves, and whole on the screen.
// A form near the screen's edge would otherwise push its dialog past the edge, and a window
// without a frame (no window manager) cannot be dragged back.

#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace zyl {

inline void Place_Dialog_Over(platform::Form& dialog, const platform::Form& over) {
  const platform::Rect work = platform::Screen::work_area();
  int left = over.left() + (over.width() - dialog.width()) / 2;
  int top = over.top() + (over.height() - dialog.height()) / 2;
  left = std::max(work.left, std::min(left, work.right - dialog.width()));
  top = std::max(work.top, std::min(top, work.bottom - dialog.height()));
  dialog.set_bounds(left, top, dialog.width(), dialog.height());
}

}  // namespace zyl
