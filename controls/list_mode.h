#pragma once

// The inner list of a list control (list box, check list box) after a mode write: enabled in the
// edit colour for an edited control, disabled in the display colour for a displayed one, hidden for
// a hidden one.

#include "controls/basic_controls.h"

namespace zyl {

void Show_List_Mode(O_Basic_caption_Control& control, platform::WinControl& list);

}  // namespace zyl
