// The tree's keys and mouse: moving through the nodes by key (Ctrl+Up/Down among brothers), "*",
// "+" and "-" to expand and collapse, a click selecting the node, a double-click opening or closing it.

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

// --- keys and mouse

void O_CustomTree::key_down(std::uint16_t& key, platform::ShiftState shift) {
  // The base handler takes the key by reference and may change it, so the switch below works on
  // this copy.
  const std::uint16_t pressed = key;
  platform::DrawGrid::key_down(key, shift);
  if (ItemCount() == 0) return;
  O_TreeNode* n = Get_Focused_Node();
  if (!n) return;
  const bool ctrl = shift.keys().has(platform::Shift::ssCtrl);
  auto select = [&](O_TreeNode* node) {
    // Selecting the node that is already selected would run the selection events again for no
    // change.
    if (node != FSelectedItem) Select_Node(node, true);
  };
  switch (pressed) {
    case platform::vk::kEnd: {
      // The ItemCount() check above guarantees a last son here. The walk then goes down through
      // expanded nodes only, so it ends on the last visible row, not the last node of the outline.
      O_TreeNode* last = FRootNode->f_sons.back();
      while (last->FState && !last->f_sons.empty()) last = last->f_sons.back();
      select(last);
      return;
    }
    case platform::vk::kHome:
      select(FRootNode->f_sons.front());
      return;
    case platform::vk::kLeft:
      // A top-level node's parent is the hidden root, which stands for no selection and so must
      // not be selected.
      if (n->FParent == FRootNode)
        Beep_Sound();
      else
        select(n->FParent);
      return;
    case platform::vk::kRight:
      // Right never expands: a collapsed node beeps just as a leaf does.
      if (n->HasChildren() && n->FState)
        select(n->f_sons.front());
      else
        Beep_Sound();
      return;
    case platform::vk::kUp:
    case platform::vk::kDown:
      if (ctrl) {
        const int order = n->GetNodeOrder();
        // With three brothers, Down from order 2 gives 3, which equals Count(), and Up from order
        // 0 gives -1; both beep instead of wrapping round.
        const int to = order + (pressed == platform::vk::kDown ? 1 : -1);
        if (to < 0 || to >= n->FParent->Count())
          Beep_Sound();
        else
          select(n->FParent->f_sons[static_cast<size_t>(to)]);
        return;
      }
      break;
    case platform::vk::kMultiply:
      if (ctrl) {
        FullExpand();
        return;
      }
      break;
    default:
      break;
  }
  // Keys that did not return above, plain Up and Down among them, end here: the selection follows
  // whichever row is focused now.
  select(Get_Focused_Node());
}

void O_CustomTree::key_press(char32_t& ch) {
  platform::DrawGrid::key_press(ch);
  Process_Key_Press(ch);
}

void O_CustomTree::Process_Key_Press(char32_t& key) {
  // With no selection even "*" does nothing, and the character is left as it came.
  if (FSelectedItem == FRootNode) return;
  if (key == U'*')
    FullExpand();
  else if (key == U'+')
    Expand_Node(FSelectedItem);
  else if (key == U'-')
    Collapse_Node(FSelectedItem);
  else
    return;
  // Zero marks the character as used; others returned above unchanged.
  key = 0;
}

void O_CustomTree::click() {
  if (ItemCount() > 0)
    if (O_TreeNode* n = Get_Focused_Node(); n && n != FSelectedItem) Select_Node(n, true);
  platform::DrawGrid::click();
}

void O_CustomTree::dbl_click() {
  platform::DrawGrid::dbl_click();
  // The root is always expanded, so without this check a double-click with no selection would
  // collapse it.
  if (FSelectedItem == FRootNode) return;
  if (FSelectedItem->FState)
    Collapse_Node(FSelectedItem);
  else
    Expand_Node(FSelectedItem);
}

}  // namespace zyl
