// CustomPanel: the windowed control that paints its own face: bevels, border and caption.

#include "platform/ui/control.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_bridge.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/qt_bridge.h"

namespace zyl::platform {

// Goes through set_bounds, so the starting size takes the same path as any later resize.
CustomPanel::CustomPanel(Component* owner) : WinControl(owner) {
  set_bounds(0, 0, 185, 41);
}

void CustomPanel::set_bevel_inner(BevelCut v) {
  bevel_inner_ = v;
  invalidate();
}
void CustomPanel::set_bevel_outer(BevelCut v) {
  bevel_outer_ = v;
  invalidate();
}
// A width below 1 is stored as 1, so a bevel is switched off with bvNone and not with a zero
// width.
void CustomPanel::set_bevel_width(int v) {
  bevel_width_ = std::max(1, v);
  invalidate();
}
// Zero is allowed here, unlike the bevel width, and means no border between the two bevels.
void CustomPanel::set_border_width(int v) {
  border_width_ = std::max(0, v);
  invalidate();
}
void CustomPanel::set_border_style(BorderStyle v) {
  border_style_ = v;
  invalidate();
}
void CustomPanel::set_alignment(Alignment a) {
  alignment_ = a;
  invalidate();
}
void CustomPanel::set_show_caption(bool v) {
  show_caption_ = v;
  invalidate();
}

// Works from the outside in on one rectangle r that the steps share: single frame, outer bevel,
// border in the panel's own colour, inner bevel, caption. Changing the order changes which ring
// lies outside.
void CustomPanel::paint(Canvas& canvas) {
  Rect r = client_rect();
  auto bevel = [&](BevelCut cut) {
    if (cut == BevelCut::bvNone) return;
    if (cut == BevelCut::bvSpace) {
      // A space bevel draws nothing but still takes up its width: with width 2, a 185 by 41
      // rectangle becomes 181 by 37 for the steps after it.
      r = r.inflated(-bevel_width_, -bevel_width_);
      return;
    }
    const bool lowered = cut == BevelCut::bvLowered;
    canvas.frame3d(r, lowered ? clBtnShadow : clBtnHighlight, lowered ? clBtnHighlight : clBtnShadow,
                   bevel_width_);
  };
  if (border_style_ == BorderStyle::bsSingle) canvas.frame3d(r, clWindowFrame, clWindowFrame, 1);
  bevel(bevel_outer_);
  canvas.frame3d(r, color(), color(), border_width_);
  bevel(bevel_inner_);
  if (show_caption_ && !text().empty()) {
    canvas.brush().style = BrushStyle::bsClear;
    canvas.font().assign(font());
    // DT_VCENTER works only together with DT_SINGLELINE. Left alignment needs no flag, since
    // DT_LEFT is zero.
    unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS;
    if (alignment_ == Alignment::taCenter) flags |= DT_CENTER;
    if (alignment_ == Alignment::taRightJustify) flags |= DT_RIGHT;
    if (use_right_to_left_reading()) flags |= DT_RTLREADING;
    Rect tr = r.inflated(-2, 0);
    canvas.draw_text(text(), tr, flags);
  }
}

}  // namespace zyl::platform
