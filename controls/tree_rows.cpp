// The tree's rows: the visible node of a row and the row of a node, the focused and selected node,
// expanding and collapsing from the control, and the look-ups of a node by id, code, type or text.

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

// --- rows and selection

O_TreeNode* O_CustomTree::GetVisibleNode(int index) const {
  // Finds the node by skipping whole branches, with FExpandCount as the number of rows shown below
  // a node. Take A with sons A1 and A2, then B: index 3 passes A (2 left), skips its 2 rows (0
  // left) and answers B; index 2 passes A (1 left), goes into A, passes A1 and answers A2.
  int remaining = index;
  const O_TreeNode* n = FRootNode;
  if (remaining < 0 || remaining >= FRootNode->FExpandCount) throw ETreeError("Outline index not found");
  while (true) {
    bool descended = false;
    for (O_TreeNode* son : n->f_sons) {
      if (remaining == 0) return son;
      --remaining;
      if (remaining < son->FExpandCount) {
        n = son;
        descended = true;
        break;
      }
      remaining -= son->FExpandCount;
    }
    // Reached only if the counts disagree with the sons; without the throw the loop would start
    // over on the same node for ever.
    if (!descended) throw ETreeError("Outline index not found");
  }
}

// The inverse of GetVisibleNode; -1 for nil, the root or a node under a collapsed ancestor. The
// root's own FState is tested too, so it has to be open for a node to have a row.
int O_CustomTree::Row_Of_Node(const O_TreeNode* node) const {
  if (!node || node == FRootNode) return -1;
  for (const O_TreeNode* a = node->FParent; a; a = a->FParent)
    if (!a->FState) return -1;
  int row = 0;
  // Climbs to the root, adding the rows before the node at each level: every earlier sibling
  // counts itself and its shown rows, and a parent other than the root counts one. For A2 as
  // second son of the first node A this is 1 for A1 and 1 for A, so row 2.
  for (const O_TreeNode* n = node; n->FParent; n = n->FParent) {
    for (const O_TreeNode* s : n->FParent->f_sons) {
      if (s == n) break;
      row += 1 + s->FExpandCount;
    }
    if (n->FParent != FRootNode) row += 1;
  }
  return row;
}

O_TreeNode* O_CustomTree::Get_Focused_Node() const {
  if (row() < 0 || row() >= FRootNode->FExpandCount) return nullptr;
  return GetVisibleNode(row());
}

O_TreeNode* O_CustomTree::GetItem(int x, int y) const {
  int c = 0, r = 0;
  if (!mouse_to_cell(x, y, c, r) || r < 0 || r >= FRootNode->FExpandCount) return nullptr;
  return GetVisibleNode(r);
}

// Brings the grid's row count in line with the tree. During an update it does nothing and answers
// true; otherwise the answer tells whether the count changed.
bool O_CustomTree::Refresh_Rows() {
  if (UpdateCount > 0) return true;
  const int old = row_count();
  FSettingHeight = true;
  set_row_count(FRootNode->FExpandCount);
  FSettingHeight = false;
  if (FSelectedItem != FRootNode) {
    // A collapse can hide the selected node. The selection then climbs to the nearest visible
    // ancestor, with events; a node still visible only has its row set again, as rows above it may
    // have come or gone.
    O_TreeNode* node = FSelectedItem;
    while (node->FParent && !node->IsVisible()) node = node->FParent;
    if (node != FSelectedItem)
      Select_Node(node, true);
    else
      set_cell(0, Row_Of_Node(node));
  }
  return old != row_count();
}

// The root stands for "nothing selected", so BeforeChange gets nil for it as the old node. A
// handler that leaves `ok` untouched allows the change. Without events, neither BeforeChange nor
// Changed is called.
void O_CustomTree::Select_Node(O_TreeNode* node, bool with_events) {
  if (!node) throw ETreeError("Invalid value for current item");
  O_TreeNode* old = FSelectedItem;
  if (with_events && BeforeChange) {
    T_Logic ok = LOGIC_TRUE;
    BeforeChange(old == FRootNode ? nullptr : old, node, ok);
    if (ok == LOGIC_FALSE) {
      // The grid's row goes back to the node that stays selected.
      if (old != FRootNode) set_cell(0, Row_Of_Node(old));
      return;
    }
  }
  FPrevItem = old;
  FSelectedItem = node;
  if (node != FRootNode) set_cell(0, Row_Of_Node(node));
  if (with_events) Changed();
  invalidate();
}

// Reading the selection also repairs it, without events: an unset selection takes the focused
// row's node, nil becomes the root, and a hidden node gives way to its nearest visible ancestor.
int O_CustomTree::SelectedItem() {
  if (FSelectedItem == FRootNode && ItemCount() > 0 && row_count() > 0) FSelectedItem = Get_Focused_Node();
  if (!FSelectedItem) FSelectedItem = FRootNode;
  while (FSelectedItem->FParent && !FSelectedItem->IsVisible()) FSelectedItem = FSelectedItem->FParent;
  return FSelectedItem->Index();
}

void O_CustomTree::SelectedItem(int v) {
  if (UpdateCount > 0) return;
  // 0 means the first node when there is one; in an empty tree it stays 0 and is refused by the
  // next test.
  if (v == 0 && ItemCount() > 0) v = 1;
  if (v < 1) throw ETreeError("Invalid selection");
  if (v == FSelectedItem->Index()) return;
  O_TreeNode* node = Node_Of_Index(v);
  while (node->FParent && !node->IsVisible()) node = node->FParent;
  Select_Node(node, true);
}

// Nil and nodes of another tree are ignored. The change goes through the index, so the rules of
// SelectedItem(int) hold here too.
void O_CustomTree::Current_Node(O_TreeNode* node) {
  if (!node || node->FTree != this) return;
  SelectedItem(node->Index());
}

O_TreeNode* O_CustomTree::Set_Current_Node_By_Id(std::string_view id) {
  O_TreeNode* node = Find_Node(id);
  if (!node) return nullptr;
  // The parents must be open first, or SelectedItem would settle on a visible ancestor instead.
  // The node returned means it was found; BeforeChange may still have refused the selection.
  node->Expand_Parents();
  Current_Node(node);
  return node;
}

void O_CustomTree::Changed() {
  if (OnChange) OnChange(Current_Node());
}

void O_CustomTree::Expand_Node(O_TreeNode* node) {
  if (!node) return;
  node->Expanded(true);
  if (OnExpand) OnExpand(node);
  Scroll_To_Right_End();
}

void O_CustomTree::Scroll_To_Right_End() {
  // A right-to-left tree starts its rows at the right edge: after an expand that widened the
  // column the view goes back there.
  if (F_Direction == 0 && native_widget() && col_offset_max() > 0) set_col_offset(col_offset_max());
}

void O_CustomTree::Collapse_Node(O_TreeNode* node) {
  if (!node) return;
  node->Expanded(false);
  if (OnCollapse) OnCollapse(node);
}

void O_CustomTree::FullExpand() {
  Expand_Branch(FRootNode);
  Update_Column_Width();
  Refresh_Rows();
  invalidate();
  if (OnFullExpand) OnFullExpand();
}

void O_CustomTree::FullCollapse() {
  // Starts at the top-level nodes and leaves the root open, since Row_Of_Node gives no row under a
  // closed root. Refresh_Rows then moves a hidden selection up.
  for (O_TreeNode* son : FRootNode->f_sons) Collapse_State(son);
  Update_Column_Width();
  Refresh_Rows();
  invalidate();
  if (OnFullCollapse) OnFullCollapse();
}

// The label is the node's level as a number, "2" for level 2, and is empty for nil.
std::string O_CustomTree::Node_Label(const O_TreeNode* node) const {
  return node ? std::to_string(node->Level()) : std::string();
}

// --- look-ups

namespace {

// Tests a son before its own sons, and sons in their order, so the first match from the top wins.
// The starting node itself is not tested, and collapsed branches are searched as well.
template <class Pred>
O_TreeNode* Depth_First(O_TreeNode* n, Pred&& pred) {
  for (O_TreeNode* son : n->sons()) {
    if (pred(son)) return son;
    if (O_TreeNode* found = Depth_First(son, pred)) return found;
  }
  return nullptr;
}

}  // namespace

O_TreeNode* O_CustomTree::Find_Node(std::string_view id) const {
  // Without this, an empty id would match the first node that has no id.
  if (id.empty()) return nullptr;
  return Depth_First(FRootNode, [&](const O_TreeNode* n) { return n->ID() == id; });
}

O_TreeNode* O_CustomTree::Find_Node_by_code(std::string_view code) const {
  return Depth_First(FRootNode, [&](const O_TreeNode* n) { return n->Code_ID() == code; });
}

O_TreeNode* O_CustomTree::Find_Node_by_node_type(std::string_view type, std::string_view code) const {
  return Depth_First(FRootNode, [&](const O_TreeNode* n) { return n->Code_ID() == code && n->node_type() == type; });
}

O_TreeNode* O_CustomTree::Find_Nearst_From_Node(const O_TreeNode* node, std::string_view text) const {
  if (!node) return nullptr;
  return Depth_First(const_cast<O_TreeNode*>(node),
                     [&](const O_TreeNode* n) { return n->Search_text_In_Node(text) == LOGIC_TRUE; });
}

O_TreeNode* O_CustomTree::Find_Nearst(std::string_view text) const {
  // From the root, so that the top-level nodes are tested too (searching from each top-level node
  // would never match a top-level node itself).
  return Find_Nearst_From_Node(FRootNode, text);
}

}  // namespace zyl
