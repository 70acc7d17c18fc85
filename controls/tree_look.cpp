// The tree's language and look: the node texts of the language, dotted lines, the background and
// transparency, and the popup: its commands with their captions, the node under a right click.

#include "controls/tree.h"

#include <algorithm>
#include <string>

#include "controls/painting.h"
#include "controls/pictures.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color.h"
#include "platform/ui/keys.h"
#include "platform/ui/printer.h"

namespace zyl {

// --- language and look

void O_CustomTree::Language(T_Language language) {
  const int direction = Lang_Direction(language);
  if (language == FLang) {
    F_Direction = direction;
    return;
  }
  FLang = language;
  F_Old_Direction = F_Direction;
  F_Direction = direction;
  set_bidi_mode(direction == 0 ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  if (parent() && F_Direction != F_Old_Direction)
    set_bounds(parent()->client_width() - left() - width(), top(), width(), height());
  Update_Column_Width();
  // The view shows the mirrored part of the column: what lay at the right now lies at the left.
  if (native_widget() && col_offset_max() > 0) set_col_offset(col_offset_max() - col_offset());
  Caption_Commands();
  invalidate();
}

void O_CustomTree::DottedLine(bool v) {
  FDottedLine = v;
  invalidate();
}

std::string O_CustomTree::Command_Caption(std::string_view command) const {
  const bool arabic = FLang == T_Language::ARABIC;
  if (command == Expand_All_Command) return arabic ? "توسيع كلي" : "Expand All";
  if (command == Collapse_All_Command) return arabic ? "طي كلي" : "Collapse All";
  return {};
}

void O_CustomTree::Add_Command(std::string_view command) {
  const std::string name(command);
  if (FPopupMenu->find_item(name) != nullptr) return;
  platform::MenuItem* item = FPopupMenu->add(name, Command_Caption(command));
  item->on_click = [this, name](platform::Component&) { Run_Command(name); };
}

void O_CustomTree::Caption_Commands() {
  FPopupMenu->set_right_to_left(F_Direction == 0);
  platform::MenuItem& items = FPopupMenu->items();
  for (int i = 0; i < items.count(); ++i) items.item(i)->set_caption(Command_Caption(items.item(i)->name()));
}

void O_CustomTree::Show_Popup(int x, int y) {
  const platform::Point at = client_to_screen({x, y});
  FPopupMenu->popup(at.x, at.y);
}

void O_CustomTree::mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
  platform::DrawGrid::mouse_down(button, shift, x, y);
  // The context menu acts on the node under the mouse.
  if (button == platform::MouseButton::mbRight)
    if (O_TreeNode* node = GetItem(x, y)) Current_Node(node);
}

void O_CustomTree::background_bitmap(const platform::Graphic* picture) {
  if (picture == nullptr || picture->empty())
    f_background_bitmap = platform::Bitmap();
  else
    f_background_bitmap.assign(*picture);
  invalidate();
}

void O_CustomTree::Transparent(bool transparent) {
  F_Transparent = transparent;
  set_parent_background(transparent);
  invalidate();
}

void O_CustomTree::Fill_Row_Background(platform::Canvas& canvas, const platform::Rect& rect, bool printing) {
  if (!printing && (F_Transparent || !f_background_bitmap.empty())) return;
  Fill_Rect_Color(canvas, rect, color());
}

bool O_CustomTree::Run_Command(std::string_view command) {
  if (command == Expand_All_Command) {
    FullExpand();
    return true;
  }
  if (command == Collapse_All_Command) {
    FullCollapse();
    return true;
  }
  return false;
}

}  // namespace zyl
