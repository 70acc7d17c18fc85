/*
 * Keeps an outline of nodes under one hidden root and shows the open part of it as rows of a grid.
 * Structural edits go through Attach_Node, Detach and Move_Node, which keep three figures in step:
 * the node total, the row count of each open node, and the flag that says whether the stored
 * indexes are current. Indexes run in depth-first order and are recomputed when one is next read,
 * so a run of edits costs one renumbering. The row counts rely on one rule: below a collapsed node
 * everything is collapsed and its own count is 0. BeginUpdate and EndUpdate bracket bulk changes,
 * and the outermost end recounts, renumbers and redraws.
 */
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

namespace {

constexpr int Max_Level = 255;
// Shared by all trees in the process and only ever raised, by Set_Bitmap; 9 is the size of the
// built-in glyphs.
int g_glyph_width = 9;

[[noreturn]] void Fail(const char* message) {
  throw ETreeError(message);
}

// The glyph sets, by resource name. A program may register pictures of these names; otherwise the
// tree draws its own (9 x 9, white transparent): folders and a page for a code tree, books for a
// menu. Their middle pixels tell them apart: a light open folder, a darker closed one, a white
// page, a blue closed book, a light-blue open one.
constexpr const char* Open_Folder = "TREE_OPEN_FOLDER";
constexpr const char* Closed_Folder = "TREE_CLOSED_FOLDER";
constexpr const char* Leaf = "TREE_LEAF";
constexpr const char* Open_Menu = "TREE_OPEN_MENU";
constexpr const char* Closed_Menu = "TREE_CLOSED_MENU";

// A name that matches no glyph yields a plain white square, which Shape_Glyph then makes wholly
// transparent.
platform::Bitmap Draw_Glyph(std::string_view name) {
  using platform::Rect;
  platform::Bitmap bmp(9, 9);
  platform::Canvas& c = bmp.canvas();
  c.brush().color = platform::clWhite;
  c.fill_rect({0, 0, 9, 9});
  const platform::Color edge = platform::make_rgb(128, 96, 0);
  auto box = [&](const Rect& r, platform::Color fill, platform::Color line) {
    c.brush().style = platform::BrushStyle::bsSolid;
    c.brush().color = fill;
    c.pen().color = line;
    c.rectangle(r);
  };
  if (name == Closed_Folder) {
    box({0, 1, 4, 3}, platform::make_rgb(224, 176, 32), edge);  // the tab
    box({0, 2, 9, 8}, platform::make_rgb(224, 176, 32), edge);
  } else if (name == Open_Folder) {
    box({0, 1, 4, 3}, platform::make_rgb(224, 176, 32), edge);
    box({0, 2, 8, 8}, platform::make_rgb(224, 176, 32), edge);
    c.brush().color = platform::make_rgb(255, 232, 128);  // the front, tipped open
    c.pen().color = edge;
    c.polygon({{2, 4}, {8, 4}, {7, 8}, {0, 8}});
  } else if (name == Leaf) {
    // The page is one step off white in blue: pure white is the transparent colour, and the page
    // would vanish into the background.
    box({1, 0, 8, 9}, platform::make_rgb(255, 255, 254), platform::clGray);
    c.pen().color = platform::clSilver;
    for (int y = 2; y <= 6; y += 2) {
      c.move_to(3, y);
      c.line_to(6, y);
    }
  } else if (name == Closed_Menu) {
    box({1, 0, 8, 9}, platform::make_rgb(32, 64, 160), platform::make_rgb(0, 0, 96));
    c.pen().color = platform::clWhite;
    c.move_to(2, 1);
    c.line_to(2, 8);
  } else if (name == Open_Menu) {
    box({0, 1, 5, 8}, platform::make_rgb(160, 192, 255), platform::make_rgb(0, 0, 96));
    box({4, 1, 9, 8}, platform::make_rgb(160, 192, 255), platform::make_rgb(0, 0, 96));
  }
  return bmp;
}

// A registered picture wins over the drawn one. White is made transparent for both, so a
// registered picture shows the background wherever it is pure white.
platform::Bitmap Shape_Glyph(const char* name) {
  platform::Bitmap bmp;
  if (!platform::load_bitmap_resource(name, bmp)) bmp = Draw_Glyph(name);
  bmp.set_transparent(true);
  bmp.set_transparent_color(platform::clWhite);
  return bmp;
}

// The node itself counts, so a leaf gives 1; Detach and Move_Node rely on that when they correct
// the total.
int Subtree_Size(const O_TreeNode* node) {
  int n = 1;
  for (const O_TreeNode* son : node->sons()) n += Subtree_Size(son);
  return n;
}

// Climbs from the node towards the root, so the cost is the depth and not the size of the branch.
// A node lies in its own subtree.
bool In_Subtree(const O_TreeNode* node, const O_TreeNode* top) {
  for (const O_TreeNode* n = node; n; n = n->Parent())
    if (n == top) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// O_TreeNode

O_TreeNode::O_TreeNode(O_CustomTree* tree) : FTree(tree), F_Color(platform::clNone) {}

// Deleting a node takes its whole branch with it. It neither unlinks the node from its parent nor
// releases FData: detach first, and call Free_Data or Destroy_Data while the nodes still exist.
O_TreeNode::~O_TreeNode() {
  for (O_TreeNode* son : f_sons) delete son;
}

O_TreeNode* O_TreeNode::GetNode(int index) const {
  return index >= 0 && index < Count() ? f_sons[static_cast<size_t>(index)] : nullptr;
}

void O_TreeNode::ATexts(const T_Strings& texts) {
  FATexts = texts;
  f_text_width = -1;
  if (FTree) FTree->Node_Texts_Changed(this);
}

void O_TreeNode::LTexts(const T_Strings& texts) {
  FLTexts = texts;
  f_text_width = -1;
  if (FTree) FTree->Node_Texts_Changed(this);
}

// Both lists grow together, so one position means the same line in both languages.
void O_TreeNode::Add_Texts(const std::string& atext, const std::string& ltext) {
  FATexts.push_back(atext);
  FLTexts.push_back(ltext);
  f_text_width = -1;
  if (FTree) FTree->Node_Texts_Changed(this);
}

const T_Strings& O_TreeNode::Texts() const {
  return FTree && FTree->Language() == Get_Lang2() ? FLTexts : FATexts;
}

std::string O_TreeNode::GetAText(int i) const {
  return i >= 0 && i < static_cast<int>(FATexts.size()) ? FATexts[static_cast<size_t>(i)] : std::string();
}

std::string O_TreeNode::GetLText(int i) const {
  return i >= 0 && i < static_cast<int>(FLTexts.size()) ? FLTexts[static_cast<size_t>(i)] : std::string();
}

std::string O_TreeNode::GetText(int i) const {
  return FTree && FTree->Language() == Get_Lang2() ? GetLText(i) : GetAText(i);
}

// A position outside the list is ignored and does not lengthen it; Add_Texts is the way to append
// a line.
void O_TreeNode::SetAText(int i, const std::string& v) {
  if (i < 0 || i >= static_cast<int>(FATexts.size())) return;
  FATexts[static_cast<size_t>(i)] = v;
  f_text_width = -1;
  if (FTree) FTree->Node_Texts_Changed(this);
}

void O_TreeNode::SetLText(int i, const std::string& v) {
  if (i < 0 || i >= static_cast<int>(FLTexts.size())) return;
  FLTexts[static_cast<size_t>(i)] = v;
  f_text_width = -1;
  if (FTree) FTree->Node_Texts_Changed(this);
}

void O_TreeNode::SetText(int i, const std::string& v) {
  if (FTree && FTree->Language() == Get_Lang2())
    SetLText(i, v);
  else
    SetAText(i, v);
}

void O_TreeNode::Free_Data() {
  delete FData;
  FData = nullptr;
}

// FIndex may be stale after an insertion, removal or move, so readers outside the numbering code
// come through here.
int O_TreeNode::Index() const {
  if (FTree) FTree->Number_If_Needed();
  return FIndex;
}

int O_TreeNode::Level() const {
  int level = 0;
  for (const O_TreeNode* n = FParent; n; n = n->FParent) ++level;
  return level;
}

// Moves the node, with its branch, until it stands at level b, where 1 is directly below the root.
void O_TreeNode::Level(int b) {
  const int a = Level();
  // Level 0 is the root's; below it there is none to move to.
  if (b < 1) Fail("Incorrect level assignment");
  if (b == a || !FTree) return;
  if (b < a) {
    // From level 3 to level 1 this climbs two steps, to the ancestor at level 1. The node then
    // goes in before that ancestor's next sibling, or last under the ancestor's parent when there
    // is none, so it lands right after the branch it left.
    const O_TreeNode* up = this;
    for (int k = a - b; k > 0; --k) up = up->FParent;
    const int next = up->FParent->GetNextChild(up->Index());
    if (next >= 0)
      MoveTo(next, T_AttachMode::taInsert);
    else
      MoveTo(up->FParent->Index(), T_AttachMode::taAddChild);
    return;
  }
  // Going deeper takes one level per pass: the node becomes the last child of the sibling just
  // before it. A first child has no such sibling and fails. If a later pass fails, the earlier
  // moves stay: from 1 to 3 the node may be left at 2.
  for (int level = a; level < b; ++level) {
    const int order = GetNodeOrder();
    if (order <= 0) Fail("Incorrect level assignment");
    MoveTo(FParent->f_sons[static_cast<size_t>(order - 1)]->Index(), T_AttachMode::taAddChild);
  }
}

void O_TreeNode::Expanded(bool v) {
  if (v == FState || !FTree) return;
  if (!v && !FParent) return;  // the root stays expanded
  if (v) {
    // Has to be found before Expand_State runs, since that opens the collapsed ancestors and the
    // climb would then stop at this node.
    O_TreeNode* top = this;  // the highest node this shows: its rows are the new ones
    while (top->FParent && !top->FParent->FState) top = top->FParent;
    FTree->Expand_State(this);
    FTree->Widen_Column(top, false);
  } else {
    FTree->Collapse_State(this);
    // Hiding rows can only make the widest one narrower, so the width is worked out afresh here
    // and not merely widened.
    if (FParent->FState) FTree->Update_Column_Width();
  }
  FTree->Refresh_Rows();
  FTree->invalidate();
}

// Collapsed ancestors are opened as well, through Expand_State. On a node without children
// Expand_Branch changes nothing.
void O_TreeNode::FullExpand() {
  if (!FTree) return;
  O_TreeNode* top = this;
  while (top->FParent && !top->FParent->FState) top = top->FParent;
  FTree->Expand_Branch(this);
  FTree->Widen_Column(top, false);
  FTree->Refresh_Rows();
  FTree->invalidate();
}

// The first call already opens the collapsed ancestors above the parent, so the later calls
// usually return at once.
void O_TreeNode::Expand_Parents() {
  for (O_TreeNode* a = FParent; a; a = a->FParent) a->Expanded(true);
}

// Looking at the parent alone is enough, because collapsing a node folds its whole branch and
// opening one opens its ancestors. The root has no row and gives false.
bool O_TreeNode::IsVisible() const {
  return FParent && FParent->FState;
}

// The index of the level 1 ancestor, which is the node itself at level 1; 0 for the root.
int O_TreeNode::TopItem() const {
  if (!FParent) return 0;
  const O_TreeNode* n = this;
  while (n->FParent && n->FParent->FParent) n = n->FParent;
  return n->Index();
}

int O_TreeNode::GetFirstChild() const {
  return f_sons.empty() ? -1 : f_sons.front()->Index();
}

int O_TreeNode::GetLastChild() const {
  return f_sons.empty() ? -1 : f_sons.back()->Index();
}

// v is a tree index, not a position among the children. The result is -1 both for the last child
// and for an index that is no child of this node.
int O_TreeNode::GetNextChild(int v) const {
  for (size_t i = 0; i < f_sons.size(); ++i)
    if (f_sons[i]->Index() == v) return i + 1 < f_sons.size() ? f_sons[i + 1]->Index() : -1;
  return -1;
}

int O_TreeNode::GetPrevChild(int v) const {
  for (size_t i = 0; i < f_sons.size(); ++i)
    if (f_sons[i]->Index() == v) return i > 0 ? f_sons[i - 1]->Index() : -1;
  return -1;
}

// Position among the siblings, from 0; -1 for the root.
int O_TreeNode::GetNodeOrder() const {
  if (!FParent) return -1;
  const auto& sons = FParent->f_sons;
  return static_cast<int>(std::find(sons.begin(), sons.end(), this) - sons.begin());
}

void O_TreeNode::MoveTo(int destination, T_AttachMode mode) {
  if (FTree) FTree->Move_Node(destination, Index(), mode);
}

int O_TreeNode::GetDisplayWidth() const {
  return FTree ? FTree->GetNodeDisplayWidth(this) : 0;
}

// The id and the texts are joined with blanks before the search, so a match may run across them:
// id "10" with text "Cash" is found by "10 cash". An empty search text matches every node.
T_Logic O_TreeNode::Search_text_In_Node(std::string_view text) const {
  const std::string needle = Trim_Upper(text);
  std::string hay = FID;
  const bool first = !FTree || FTree->Language() == Get_Lang1();
  for (const std::string& t : first ? FATexts : FLTexts) hay += " " + t;
  return Trim_Upper(hay).find(needle) != std::string::npos ? LOGIC_TRUE : LOGIC_FALSE;
}

// ---------------------------------------------------------------------------------------------
// O_CustomTree

O_CustomTree::O_CustomTree(platform::Component* owner)
    : platform::DrawGrid(owner), FSelected_Node_Color(platform::clSilver) {
  f_session_id = Current_Session_Id();
  set_bounds(left(), top(), 121, 97);
  set_color(platform::clWindow);
  set_parent_color(false);
  set_fixed_cols(0);
  set_fixed_rows(0);
  set_col_count(1);
  set_row_count(0);
  for (platform::GridOption o : {platform::GridOption::goFixedVertLine, platform::GridOption::goFixedHorzLine,
                                 platform::GridOption::goVertLine, platform::GridOption::goHorzLine,
                                 platform::GridOption::goRowSelect, platform::GridOption::goDrawFocusSelected,
                                 platform::GridOption::goThumbTracking})
    set_option(o, false);
  set_grid_line_width(0);
  // The root stands for no row and starts expanded; top-level nodes are its children and would
  // otherwise never be counted as rows.
  FRootNode = new O_TreeNode(this);
  FRootNode->FState = true;
  FSelectedItem = FRootNode;
  image_shape(t_node_image_shape::isFolder);
  Font_Row_Height();
  f_measure.canvas().font().assign(font());
  FPopupMenu = new platform::PopupMenu(this);
  FPopupMenu->set_name("TREE_POPUP");
  // A kind of tree may caption its commands its own way: captions are taken when the menu shows.
  FPopupMenu->on_popup = [this](platform::Component&) { Caption_Commands(); };
  set_popup_menu(FPopupMenu);
  Add_Command(Expand_All_Command);
  Add_Command(Collapse_All_Command);
}

O_CustomTree::~O_CustomTree() {
  delete FRootNode;
}

int O_CustomTree::Glyph_Width() {
  return g_glyph_width;
}

void O_CustomTree::Set_Bitmap(T_Tree_Bmp_Type kind, const platform::Bitmap& bitmap) {
  switch (kind) {
    case T_Tree_Bmp_Type::tbtOpen:
      F_OpenBmp = bitmap;
      break;
    case T_Tree_Bmp_Type::tbtClose:
      F_ClosedBmp = bitmap;
      break;
    case T_Tree_Bmp_Type::tbtLeaf:
      F_Leaf = bitmap;
      break;
  }
  // The width never shrinks: after a bitmap 16 wide, one 12 wide leaves it at 16 for every tree.
  g_glyph_width = std::max(g_glyph_width, bitmap.width());
  invalidate();
}

const platform::Bitmap& O_CustomTree::Glyph(T_Tree_Bmp_Type kind) const {
  return kind == T_Tree_Bmp_Type::tbtOpen ? F_OpenBmp : kind == T_Tree_Bmp_Type::tbtClose ? F_ClosedBmp : F_Leaf;
}

// Other shapes are ignored and the glyphs stay as they are. A menu has no leaf picture of its own
// and uses the open book.
void O_CustomTree::image_shape(t_node_image_shape shape) {
  const bool menu = shape == t_node_image_shape::isMenu;
  if (!menu && shape != t_node_image_shape::isFolder) return;
  f_image_shape = shape;
  Set_Bitmap(T_Tree_Bmp_Type::tbtOpen, Shape_Glyph(menu ? Open_Menu : Open_Folder));
  Set_Bitmap(T_Tree_Bmp_Type::tbtClose, Shape_Glyph(menu ? Closed_Menu : Closed_Folder));
  Set_Bitmap(T_Tree_Bmp_Type::tbtLeaf, Shape_Glyph(menu ? Open_Menu : Leaf));
}

// The node belongs to the caller until it is attached; from then on it is deleted with its parent.
// If either text is given both lists get an entry, even an empty one, to stay in step; if both are
// empty there is no text line.
O_TreeNode* O_CustomTree::New_Node(const std::string& atext, const std::string& ltext, std::string_view id) {
  auto* node = new O_TreeNode(this);
  if (!atext.empty() || !ltext.empty()) {
    node->FATexts.push_back(atext);
    node->FLTexts.push_back(ltext);
  }
  node->FID = std::string(id);
  return node;
}

// --- structure

void O_CustomTree::Renumber() {
  int next = 0;
  auto walk = [&](auto&& self, O_TreeNode* n) -> void {
    n->FIndex = next++;
    for (O_TreeNode* son : n->f_sons) self(self, son);
  };
  walk(walk, FRootNode);
  f_node_total = next - 1;
  f_numbered = true;
}

// The cast lets const readers such as Index and Node_Of_Index bring the numbering up to date.
void O_CustomTree::Number_If_Needed() const {
  if (!f_numbered) const_cast<O_CustomTree*>(this)->Renumber();
}

// Rebuilds each FExpandCount, the number of rows shown below a node, from the FState flags alone.
// With A open on two leaves and B collapsed on three, A gets 2, B gets 0 and the root 4.
void O_CustomTree::Recount() {
  auto count = [](auto&& self, O_TreeNode* n) -> int {
    int rows = 0;
    for (O_TreeNode* son : n->f_sons) {
      const int below = self(self, son);
      if (n->FState) rows += 1 + below;
    }
    n->FExpandCount = n->FState ? rows : 0;
    return n->FExpandCount;
  };
  count(count, FRootNode);
}

// Stops at the first collapsed node: its count has to stay 0, and no open ancestor counts the rows
// beneath it. A null node does nothing.
void O_CustomTree::Add_Rows(O_TreeNode* node, int rows) {
  for (O_TreeNode* n = node; n && n->FState; n = n->FParent) n->FExpandCount += rows;
}

// Ancestors open first, so that each adds its children before this node adds its own. Say the root
// holds only a collapsed A with 2 children, one of them A1 with 3. Opening A1 first makes A 2 and
// the root 3, then A1 3, A 5 and the root 6.
void O_CustomTree::Expand_State(O_TreeNode* node) {
  if (node->FState) return;
  if (node->FParent && !node->FParent->FState) Expand_State(node->FParent);
  // Below a collapsed node every node is collapsed: one row per child.
  node->FState = true;
  // Add_Rows starts at this node and adds to the old value, so the count has to begin at 0.
  node->FExpandCount = 0;
  Add_Rows(node, node->Count());
}

void O_CustomTree::Collapse_State(O_TreeNode* node) {
  if (!node->FState || !node->FParent) return;
  // Taken before the fold clears it; the ancestors lose exactly this many rows, while the node's
  // own row stays.
  const int rows = node->FExpandCount;
  auto fold = [](auto&& self, O_TreeNode* n) -> void {
    for (O_TreeNode* son : n->f_sons)
      if (son->FState) self(self, son);
    n->FState = false;
    n->FExpandCount = 0;
  };
  fold(fold, node);
  Add_Rows(node->FParent, -rows);
}

// Opens the whole branch and corrects the ancestors once, by the difference, instead of once per
// node.
void O_CustomTree::Expand_Branch(O_TreeNode* node) {
  if (!node->HasChildren()) return;
  Expand_State(node);
  // Read after Expand_State, which has already reported the direct children to the ancestors. With
  // two children, one of them holding three leaves, this is 2 and the final count 5, so the
  // ancestors gain 3.
  const int before = node->FExpandCount;
  auto open = [](auto&& self, O_TreeNode* n) -> void {
    for (O_TreeNode* son : n->f_sons) {
      if (!son->HasChildren()) continue;
      son->FState = true;
      self(self, son);
    }
  };
  open(open, node);
  auto count = [](auto&& self, O_TreeNode* n) -> int {
    int rows = 0;
    for (O_TreeNode* son : n->f_sons) rows += 1 + self(self, son);
    n->FExpandCount = n->FState ? rows : 0;
    return n->FExpandCount;
  };
  for (O_TreeNode* son : node->f_sons) count(count, son);
  int rows = 0;
  for (O_TreeNode* son : node->f_sons) rows += 1 + son->FExpandCount;
  node->FExpandCount = rows;
  Add_Rows(node->FParent, rows - before);
}

// Takes over new_node with whatever branch it carries and returns its index. taInsert puts it
// before node, the other modes make it the last child of node. The checks that can fail come
// before the first change, so a throw leaves the tree as it was and the new node with the caller.
int O_CustomTree::Attach_Node(O_TreeNode* node, O_TreeNode* new_node, T_AttachMode mode) {
  if (!node && mode != T_AttachMode::taInsert) Fail("Invalid outline index");
  if (!new_node) Fail("Invalid value for current item");
  O_TreeNode* parent = nullptr;
  // A node appended after the last node of the tree takes the next indexes; any other place
  // leaves the indexes to be renumbered when one is read.
  bool at_end = false;
  if (mode == T_AttachMode::taInsert) {
    if (!node || !node->FParent) Fail("Invalid outline index");
    parent = node->FParent;
    parent->f_sons.insert(parent->f_sons.begin() + node->GetNodeOrder(), new_node);
  } else {
    // A parent at level 255 still passes, one at 256 fails.
    if (node->Level() > Max_Level) Fail("Maximum outline depth exceeded");
    parent = node;
    at_end = f_numbered;
    // The new node comes last in the tree only if the parent and each ancestor below the root is
    // the last child of its own parent.
    for (const O_TreeNode* n = parent; at_end && n->FParent; n = n->FParent) at_end = n == n->FParent->f_sons.back();
    parent->f_sons.push_back(new_node);
  }
  new_node->FParent = parent;
  // With 7 nodes in the tree, a branch of 3 gets 8, 9 and 10. Away from the end these numbers are
  // provisional, but the walk still counts the branch, so the total is right either way.
  int next = f_node_total + 1;
  auto adopt = [&](auto&& self, O_TreeNode* n) -> void {
    n->FTree = this;
    n->FIndex = next++;
    for (O_TreeNode* son : n->f_sons) self(self, son);
  };
  adopt(adopt, new_node);
  f_node_total = next - 1;
  if (!at_end) f_numbered = false;
  // Under a collapsed parent the new branch is collapsed; under an expanded one its rows count.
  if (!parent->FState) {
    new_node->FState = true;  // so that Collapse_State folds it whole
    new_node->FExpandCount = 0;
    auto fold = [](auto&& self, O_TreeNode* n) -> void {
      for (O_TreeNode* son : n->f_sons) self(self, son);
      n->FState = false;
      n->FExpandCount = 0;
    };
    fold(fold, new_node);
  } else {
    auto count = [](auto&& self, O_TreeNode* n) -> int {
      int rows = 0;
      for (O_TreeNode* son : n->f_sons) rows += 1 + self(self, son);
      n->FExpandCount = n->FState ? rows : 0;
      return n->FExpandCount;
    };
    count(count, new_node);
    // One row for the new node itself, plus those shown below it.
    Add_Rows(parent, 1 + new_node->FExpandCount);
    Widen_Column(new_node, true);
  }
  if (Refresh_Rows()) invalidate();
  // Inside an update the stored number is returned as it is, since Index could renumber the whole
  // tree on every insertion. It may therefore differ from the final index when the node did not go
  // at the end.
  return UpdateCount > 0 ? new_node->FIndex : new_node->Index();
}

// Unlinks the branch without freeing it; the caller deletes it or attaches it again. Does nothing
// for the root.
void O_CustomTree::Detach(O_TreeNode* node) {
  O_TreeNode* parent = node->FParent;
  if (!parent) return;
  // Must come before the unlinking and before the parent may be collapsed below, because Add_Rows
  // climbs through open nodes only.
  if (parent->FState) Add_Rows(parent, -(1 + node->FExpandCount));
  parent->f_sons.erase(std::find(parent->f_sons.begin(), parent->f_sons.end(), node));
  node->FParent = nullptr;
  f_node_total -= Subtree_Size(node);
  f_numbered = false;
  // A node left without children is collapsed (the root always stays expanded).
  if (parent != FRootNode && parent->f_sons.empty()) {
    parent->FState = false;
    parent->FExpandCount = 0;
  }
}

// Without a parent the node goes last at the top level and the selection returns to the root. The
// item selected until then is kept in FPrevItem, unless it was the root.
int O_CustomTree::Add(O_TreeNode* parent, O_TreeNode* node) {
  const int index = Attach_Node(parent ? parent : FRootNode, node, T_AttachMode::taAdd);
  if (!parent) {
    FPrevItem = FSelectedItem == FRootNode ? FPrevItem : FSelectedItem;
    FSelectedItem = FRootNode;
  }
  return index;
}

int O_CustomTree::AddChild(O_TreeNode* parent, O_TreeNode* node) {
  if (!parent) Fail("Invalid outline index");
  const int index = Attach_Node(parent, node, T_AttachMode::taAddChild);
  if (UpdateCount == 0) Select_Node(parent, false);
  return index;
}

// Without a node to insert before, the new one is appended at the top level, and the result is 0
// and not its index.
int O_CustomTree::Insert(O_TreeNode* node, O_TreeNode* new_node) {
  if (!node) {
    Attach_Node(FRootNode, new_node, T_AttachMode::taAdd);
    if (UpdateCount == 0) Select_Node(new_node, false);
    return 0;
  }
  const int index = Attach_Node(node, new_node, T_AttachMode::taInsert);
  if (UpdateCount == 0) Select_Node(node, false);
  return index;
}

// Walks down with one binary search per level, which needs siblings in rising index order; hence
// the numbering first. With children at 1, 4 and 9, index 6 leads into 4, whose branch covers 4 to
// 8. An index outside the tree ends at a node with nowhere to go and fails.
O_TreeNode* O_CustomTree::Node_Of_Index(int index) const {
  Number_If_Needed();
  const O_TreeNode* n = FRootNode;
  while (n) {
    if (n->FIndex == index) return const_cast<O_TreeNode*>(n);
    const auto& sons = n->f_sons;
    // The last child whose index is not above the one sought holds it in its subtree.
    auto it = std::upper_bound(sons.begin(), sons.end(), index,
                               [](int v, const O_TreeNode* s) { return v < s->FIndex; });
    if (it == sons.begin()) break;
    n = *(it - 1);
  }
  Fail("Outline index not found");
}

void O_CustomTree::Delete(int index) {
  if (index <= 0) Fail("Invalid outline index");
  O_TreeNode* node = Node_Of_Index(index);
  // Selected and previous item are moved off the branch while it still exists; afterwards they
  // would point to freed nodes.
  if (In_Subtree(FSelectedItem, node)) FSelectedItem = FRootNode;
  if (FPrevItem && In_Subtree(FPrevItem, node)) FPrevItem = nullptr;
  Detach(node);
  delete node;
  Update_Column_Width();
  Refresh_Rows();
  invalidate();
}

// taInsert places the node before the destination, taAddChild last under it, and taAdd last among
// the destination's siblings. Index 0, the root, is accepted only for taAddChild. A move into the
// node's own branch is ignored, as it would cut the branch off from the tree.
void O_CustomTree::Move_Node(int destination, int source, T_AttachMode mode) {
  if (destination < 1 && mode != T_AttachMode::taAddChild) Fail("Invalid outline index");
  if (destination == source) return;
  // Both nodes are looked up before Detach, which makes the indexes stale.
  O_TreeNode* dest = Node_Of_Index(destination);
  O_TreeNode* node = Node_Of_Index(source);
  if (In_Subtree(dest, node)) return;
  if (dest->Level() > Max_Level) Fail("Maximum outline depth exceeded");
  // The node comes collapsed, with all its branch, to a collapsed destination (and always under a
  // collapsed parent).
  O_TreeNode* parent = mode == T_AttachMode::taAddChild ? dest : dest->FParent;
  if (!dest->FState || !parent->FState) Collapse_State(node);
  Detach(node);
  // The destination's position is read after Detach, so a move among siblings comes out right:
  // moving A before C in A, B, C finds C at 1 and gives B, A, C.
  if (mode == T_AttachMode::taInsert)
    parent->f_sons.insert(parent->f_sons.begin() + dest->GetNodeOrder(), node);
  else
    parent->f_sons.push_back(node);
  node->FParent = parent;
  // Puts back what Detach subtracted. The numbering stays marked stale until an index is read.
  f_node_total += Subtree_Size(node);
  if (parent->FState) Add_Rows(parent, 1 + node->FExpandCount);
  Update_Column_Width();
  Refresh_Rows();
  invalidate();
}

// Frees every node, so node pointers held elsewhere become invalid. Objects in FData are not
// released here; Destroy_Data can do that beforehand. An open update is ended too, and its later
// EndUpdate finds a count of 0 and returns.
void O_CustomTree::Clear() {
  delete FRootNode;
  FRootNode = new O_TreeNode(this);
  FRootNode->FState = true;
  FSelectedItem = FRootNode;
  FPrevItem = nullptr;
  UpdateCount = 0;
  FBlockInsert = false;
  f_node_total = 0;
  f_numbered = true;
  set_col_offset(0);
  Refresh_Rows();
  Update_Column_Width();
  invalidate();
}

// The nodes stay in place with a null FData, so a second call does no harm.
void O_CustomTree::Destroy_Data() {
  auto walk = [](auto&& self, O_TreeNode* n) -> void {
    n->Free_Data();
    for (O_TreeNode* son : n->f_sons) self(self, son);
  };
  walk(walk, FRootNode);
}

void O_CustomTree::BeginUpdate() {
  if (UpdateCount == 0) SetUpdateState(true);
  ++UpdateCount;
}

// Inner pairs only count down; a call without a matching BeginUpdate is ignored.
void O_CustomTree::EndUpdate() {
  if (UpdateCount <= 0) return;
  if (UpdateCount == 1) {
    UpdateCount = 0;
    FBlockInsert = true;  // so that SetUpdateState sees the change
    SetUpdateState(false);
    return;
  }
  --UpdateCount;
}

// Ending the update rebuilds row counts and indexes from the structure. Called directly with
// false, it also drops any nesting still open.
void O_CustomTree::SetUpdateState(bool v) {
  if (v == FBlockInsert) return;
  FBlockInsert = v;
  if (v) return;
  UpdateCount = 0;
  Recount();
  Renumber();
  if (Refresh_Rows()) invalidate();
  Update_Column_Width();
}

// Counts and indexes are rebuilt before the first item is selected. In the designer the tree is
// shown fully open.
void O_CustomTree::loaded() {
  platform::DrawGrid::loaded();
  Recount();
  Renumber();
  FSelectedItem = FRootNode;
  if (Refresh_Rows()) invalidate();
  if (ItemCount() > 0) Select_Node(Get(0), false);
  if (designing()) FullExpand();
  Update_Column_Width();
}

}  // namespace zyl
