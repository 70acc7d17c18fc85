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

platform::Bitmap Shape_Glyph(const char* name) {
  platform::Bitmap bmp;
  if (!platform::load_bitmap_resource(name, bmp)) bmp = Draw_Glyph(name);
  bmp.set_transparent(true);
  bmp.set_transparent_color(platform::clWhite);
  return bmp;
}

int Subtree_Size(const O_TreeNode* node) {
  int n = 1;
  for (const O_TreeNode* son : node->sons()) n += Subtree_Size(son);
  return n;
}

bool In_Subtree(const O_TreeNode* node, const O_TreeNode* top) {
  for (const O_TreeNode* n = node; n; n = n->Parent())
    if (n == top) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// O_TreeNode

O_TreeNode::O_TreeNode(O_CustomTree* tree) : FTree(tree), F_Color(platform::clNone) {}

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

int O_TreeNode::Index() const {
  if (FTree) FTree->Number_If_Needed();
  return FIndex;
}

int O_TreeNode::Level() const {
  int level = 0;
  for (const O_TreeNode* n = FParent; n; n = n->FParent) ++level;
  return level;
}

void O_TreeNode::Level(int b) {
  const int a = Level();
  // Level 0 is the root's; below it there is none to move to.
  if (b < 1) Fail("Incorrect level assignment");
  if (b == a || !FTree) return;
  if (b < a) {
    const O_TreeNode* up = this;
    for (int k = a - b; k > 0; --k) up = up->FParent;
    const int next = up->FParent->GetNextChild(up->Index());
    if (next >= 0)
      MoveTo(next, T_AttachMode::taInsert);
    else
      MoveTo(up->FParent->Index(), T_AttachMode::taAddChild);
    return;
  }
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
    O_TreeNode* top = this;  // the highest node this shows: its rows are the new ones
    while (top->FParent && !top->FParent->FState) top = top->FParent;
    FTree->Expand_State(this);
    FTree->Widen_Column(top, false);
  } else {
    FTree->Collapse_State(this);
    if (FParent->FState) FTree->Update_Column_Width();
  }
  FTree->Refresh_Rows();
  FTree->invalidate();
}

void O_TreeNode::FullExpand() {
  if (!FTree) return;
  O_TreeNode* top = this;
  while (top->FParent && !top->FParent->FState) top = top->FParent;
  FTree->Expand_Branch(this);
  FTree->Widen_Column(top, false);
  FTree->Refresh_Rows();
  FTree->invalidate();
}

void O_TreeNode::Expand_Parents() {
  for (O_TreeNode* a = FParent; a; a = a->FParent) a->Expanded(true);
}

bool O_TreeNode::IsVisible() const {
  return FParent && FParent->FState;
}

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
  g_glyph_width = std::max(g_glyph_width, bitmap.width());
  invalidate();
}

const platform::Bitmap& O_CustomTree::Glyph(T_Tree_Bmp_Type kind) const {
  return kind == T_Tree_Bmp_Type::tbtOpen ? F_OpenBmp : kind == T_Tree_Bmp_Type::tbtClose ? F_ClosedBmp : F_Leaf;
}

void O_CustomTree::image_shape(t_node_image_shape shape) {
  const bool menu = shape == t_node_image_shape::isMenu;
  if (!menu && shape != t_node_image_shape::isFolder) return;
  f_image_shape = shape;
  Set_Bitmap(T_Tree_Bmp_Type::tbtOpen, Shape_Glyph(menu ? Open_Menu : Open_Folder));
  Set_Bitmap(T_Tree_Bmp_Type::tbtClose, Shape_Glyph(menu ? Closed_Menu : Closed_Folder));
  Set_Bitmap(T_Tree_Bmp_Type::tbtLeaf, Shape_Glyph(menu ? Open_Menu : Leaf));
}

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

void O_CustomTree::Number_If_Needed() const {
  if (!f_numbered) const_cast<O_CustomTree*>(this)->Renumber();
}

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

void O_CustomTree::Add_Rows(O_TreeNode* node, int rows) {
  for (O_TreeNode* n = node; n && n->FState; n = n->FParent) n->FExpandCount += rows;
}

void O_CustomTree::Expand_State(O_TreeNode* node) {
  if (node->FState) return;
  if (node->FParent && !node->FParent->FState) Expand_State(node->FParent);
  // Below a collapsed node every node is collapsed: one row per child.
  node->FState = true;
  node->FExpandCount = 0;
  Add_Rows(node, node->Count());
}

void O_CustomTree::Collapse_State(O_TreeNode* node) {
  if (!node->FState || !node->FParent) return;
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

void O_CustomTree::Expand_Branch(O_TreeNode* node) {
  if (!node->HasChildren()) return;
  Expand_State(node);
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
    if (node->Level() > Max_Level) Fail("Maximum outline depth exceeded");
    parent = node;
    at_end = f_numbered;
    for (const O_TreeNode* n = parent; at_end && n->FParent; n = n->FParent) at_end = n == n->FParent->f_sons.back();
    parent->f_sons.push_back(new_node);
  }
  new_node->FParent = parent;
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
    Add_Rows(parent, 1 + new_node->FExpandCount);
    Widen_Column(new_node, true);
  }
  if (Refresh_Rows()) invalidate();
  return UpdateCount > 0 ? new_node->FIndex : new_node->Index();
}

void O_CustomTree::Detach(O_TreeNode* node) {
  O_TreeNode* parent = node->FParent;
  if (!parent) return;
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
  if (In_Subtree(FSelectedItem, node)) FSelectedItem = FRootNode;
  if (FPrevItem && In_Subtree(FPrevItem, node)) FPrevItem = nullptr;
  Detach(node);
  delete node;
  Update_Column_Width();
  Refresh_Rows();
  invalidate();
}

void O_CustomTree::Move_Node(int destination, int source, T_AttachMode mode) {
  if (destination < 1 && mode != T_AttachMode::taAddChild) Fail("Invalid outline index");
  if (destination == source) return;
  O_TreeNode* dest = Node_Of_Index(destination);
  O_TreeNode* node = Node_Of_Index(source);
  if (In_Subtree(dest, node)) return;
  if (dest->Level() > Max_Level) Fail("Maximum outline depth exceeded");
  // The node comes collapsed, with all its branch, to a collapsed destination (and always under a
  // collapsed parent).
  O_TreeNode* parent = mode == T_AttachMode::taAddChild ? dest : dest->FParent;
  if (!dest->FState || !parent->FState) Collapse_State(node);
  Detach(node);
  if (mode == T_AttachMode::taInsert)
    parent->f_sons.insert(parent->f_sons.begin() + dest->GetNodeOrder(), node);
  else
    parent->f_sons.push_back(node);
  node->FParent = parent;
  f_node_total += Subtree_Size(node);
  if (parent->FState) Add_Rows(parent, 1 + node->FExpandCount);
  Update_Column_Width();
  Refresh_Rows();
  invalidate();
}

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

// --- rows and selection

O_TreeNode* O_CustomTree::GetVisibleNode(int index) const {
  int remaining = index;
  const O_TreeNode* n = FRootNode;
  if (remaining < 0 || remaining >= FRootNode->FExpandCount) Fail("Outline index not found");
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
    if (!descended) Fail("Outline index not found");
  }
}

int O_CustomTree::Row_Of_Node(const O_TreeNode* node) const {
  if (!node || node == FRootNode) return -1;
  for (const O_TreeNode* a = node->FParent; a; a = a->FParent)
    if (!a->FState) return -1;
  int row = 0;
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

bool O_CustomTree::Refresh_Rows() {
  if (UpdateCount > 0) return true;
  const int old = row_count();
  FSettingHeight = true;
  set_row_count(FRootNode->FExpandCount);
  FSettingHeight = false;
  if (FSelectedItem != FRootNode) {
    O_TreeNode* node = FSelectedItem;
    while (node->FParent && !node->IsVisible()) node = node->FParent;
    if (node != FSelectedItem)
      Select_Node(node, true);
    else
      set_cell(0, Row_Of_Node(node));
  }
  return old != row_count();
}

void O_CustomTree::Select_Node(O_TreeNode* node, bool with_events) {
  if (!node) Fail("Invalid value for current item");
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

int O_CustomTree::SelectedItem() {
  if (FSelectedItem == FRootNode && ItemCount() > 0 && row_count() > 0) FSelectedItem = Get_Focused_Node();
  if (!FSelectedItem) FSelectedItem = FRootNode;
  while (FSelectedItem->FParent && !FSelectedItem->IsVisible()) FSelectedItem = FSelectedItem->FParent;
  return FSelectedItem->Index();
}

void O_CustomTree::SelectedItem(int v) {
  if (UpdateCount > 0) return;
  if (v == 0 && ItemCount() > 0) v = 1;
  if (v < 1) Fail("Invalid selection");
  if (v == FSelectedItem->Index()) return;
  O_TreeNode* node = Node_Of_Index(v);
  while (node->FParent && !node->IsVisible()) node = node->FParent;
  Select_Node(node, true);
}

void O_CustomTree::Current_Node(O_TreeNode* node) {
  if (!node || node->FTree != this) return;
  SelectedItem(node->Index());
}

O_TreeNode* O_CustomTree::Set_Current_Node_By_Id(std::string_view id) {
  O_TreeNode* node = Find_Node(id);
  if (!node) return nullptr;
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
  for (O_TreeNode* son : FRootNode->f_sons) Collapse_State(son);
  Update_Column_Width();
  Refresh_Rows();
  invalidate();
  if (OnFullCollapse) OnFullCollapse();
}

std::string O_CustomTree::Node_Label(const O_TreeNode* node) const {
  return node ? std::to_string(node->Level()) : std::string();
}

// --- look-ups

namespace {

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

// --- widths and heights

void O_CustomTree::Font_Row_Height() {
  f_row_height = (font().size() * platform::Screen::pixels_per_inch_y() + 36) / 72;
  FItemHeight = (f_row_height * 120 + 50) / 100 + 12;
  set_default_row_height(FItemHeight);
}

void O_CustomTree::font_changed() {
  platform::DrawGrid::font_changed();
  Font_Row_Height();
  f_measure.canvas().font().assign(font());
  f_word_widths.clear();
  auto forget = [](auto&& self, O_TreeNode* n) -> void {
    n->f_text_width = -1;
    for (O_TreeNode* son : n->f_sons) self(self, son);
  };
  if (FRootNode) forget(forget, FRootNode);
  Update_Column_Width();
}

void O_CustomTree::row_height(int h) {
  f_row_height = h;
  if (h != 0) set_row_count(client_height() / h);
}

void O_CustomTree::ItemHeight(int h) {
  FItemHeight = h;
  Font_Row_Height();
}

int O_CustomTree::Measure(const std::string& text) {
  // Word by word: shaping never joins letters across a blank, and the names of a chart share most
  // of their words, so each word is measured once. A word of digits and signs (a code) is the sum
  // of its characters, each measured once.
  platform::Canvas& c = f_measure.canvas();
  auto cached = [&](const std::string& piece) {
    const auto found = f_word_widths.find(piece);
    if (found != f_word_widths.end()) return found->second;
    const int w = c.text_width(piece);
    f_word_widths.emplace(piece, w);
    return w;
  };
  auto word_width = [&](std::string_view word) {
    if (word.empty()) return 0;
    const bool code = std::all_of(word.begin(), word.end(), [](char ch) {
      return (ch >= '0' && ch <= '9') || ch == '-' || ch == '.' || ch == '/' || ch == '_';
    });
    if (!code) return cached(std::string(word));
    int w = 0;
    for (char ch : word) w += cached(std::string(1, ch));
    return w;
  };
  const int blank = cached(" ");
  int width = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(' ', start);
    width += word_width(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    width += blank;
    start = end + 1;
  }
  return width;
}

int O_CustomTree::Text_Width(O_TreeNode* node) {
  if (node->f_text_width < 0) {
    int arabic = 0, latin = 0;
    for (const std::string& t : node->FATexts) arabic += Measure(t) + 3;
    for (const std::string& t : node->FLTexts) latin += Measure(t) + 3;
    node->f_text_width = std::max(arabic, latin);
  }
  return node->f_text_width;
}

int O_CustomTree::GetNodeDisplayWidth(const O_TreeNode* node) {
  if (!node) return 0;
  const int h = f_row_height / 2;
  const int w = g_glyph_width;
  const int width = h + h + (node->Level() - 1) * (h + w / 2 + 2) + w;
  return std::max(0, width + Text_Width(const_cast<O_TreeNode*>(node)));
}

namespace {

// The widest display width among the visible nodes of a branch (its node too when asked), the
// indentation counted by level as the walk goes down.
template <class Width>
int Widest_Visible(const O_TreeNode* node, bool with_node, int level, Width&& width) {
  int widest = with_node ? width(node, level) : 0;
  if (node->Expanded())
    for (const O_TreeNode* son : node->sons()) widest = std::max(widest, Widest_Visible(son, true, level + 1, width));
  return widest;
}

}  // namespace

void O_CustomTree::Update_Column_Width() {
  if (UpdateCount > 0 || FIgnoreScrollResize) return;
  Apply_Column_Width(0);
}

void O_CustomTree::Widen_Column(const O_TreeNode* node, bool with_node) {
  if (UpdateCount > 0 || FIgnoreScrollResize || !node->IsVisible()) return;
  const int h = f_row_height / 2, w = g_glyph_width;
  const int widest = Widest_Visible(node, with_node, node->Level(), [&](const O_TreeNode* n, int level) {
    return std::max(0, h + h + (level - 1) * (h + w / 2 + 2) + w + Text_Width(const_cast<O_TreeNode*>(n)));
  });
  if (widest > col_width(0)) Apply_Column_Width(widest);
}

// The column takes the widest visible node (at least the client width); 0 measures them all.
void O_CustomTree::Apply_Column_Width(int widest) {
  if (widest == 0) {
    const int h = f_row_height / 2, w = g_glyph_width;
    widest = Widest_Visible(FRootNode, false, 0, [&](const O_TreeNode* n, int level) {
      return std::max(0, h + h + (level - 1) * (h + w / 2 + 2) + w + Text_Width(const_cast<O_TreeNode*>(n)));
    });
  }
  widest = std::max(widest, client_width());
  // A right-to-left tree keeps its distance from the right end of the column as the column grows
  // or shrinks, so the view stays where its rows begin.
  const int from_right = col_offset_max() - col_offset();
  FSettingWidth = true;
  set_col_width(0, widest);
  set_default_col_width(widest);
  FSettingWidth = false;
  if (F_Direction == 0) set_col_offset(col_offset_max() - from_right);
}

void O_CustomTree::bounds_changed() {
  platform::DrawGrid::bounds_changed();
  if (!FSettingWidth && FRootNode) Update_Column_Width();
}

void O_CustomTree::Node_Texts_Changed(O_TreeNode* node) {
  if (node->FParent && node->FParent->FState && UpdateCount == 0) {
    Update_Column_Width();
    invalidate();
  }
}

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

// --- keys and mouse

void O_CustomTree::key_down(std::uint16_t& key, platform::ShiftState shift) {
  const std::uint16_t pressed = key;
  platform::DrawGrid::key_down(key, shift);
  if (ItemCount() == 0) return;
  O_TreeNode* n = Get_Focused_Node();
  if (!n) return;
  const bool ctrl = shift.keys().has(platform::Shift::ssCtrl);
  auto select = [&](O_TreeNode* node) {
    if (node != FSelectedItem) Select_Node(node, true);
  };
  switch (pressed) {
    case platform::vk::kEnd: {
      O_TreeNode* last = FRootNode->f_sons.back();
      while (last->FState && !last->f_sons.empty()) last = last->f_sons.back();
      select(last);
      return;
    }
    case platform::vk::kHome:
      select(FRootNode->f_sons.front());
      return;
    case platform::vk::kLeft:
      if (n->FParent == FRootNode)
        Beep_Sound();
      else
        select(n->FParent);
      return;
    case platform::vk::kRight:
      if (n->HasChildren() && n->FState)
        select(n->f_sons.front());
      else
        Beep_Sound();
      return;
    case platform::vk::kUp:
    case platform::vk::kDown:
      if (ctrl) {
        const int order = n->GetNodeOrder();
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
  select(Get_Focused_Node());
}

void O_CustomTree::key_press(char32_t& ch) {
  platform::DrawGrid::key_press(ch);
  Process_Key_Press(ch);
}

void O_CustomTree::Process_Key_Press(char32_t& key) {
  if (FSelectedItem == FRootNode) return;
  if (key == U'*')
    FullExpand();
  else if (key == U'+')
    Expand_Node(FSelectedItem);
  else if (key == U'-')
    Collapse_Node(FSelectedItem);
  else
    return;
  key = 0;
}

void O_CustomTree::click() {
  if (ItemCount() > 0)
    if (O_TreeNode* n = Get_Focused_Node(); n && n != FSelectedItem) Select_Node(n, true);
  platform::DrawGrid::click();
}

void O_CustomTree::dbl_click() {
  platform::DrawGrid::dbl_click();
  if (FSelectedItem == FRootNode) return;
  if (FSelectedItem->FState)
    Collapse_Node(FSelectedItem);
  else
    Expand_Node(FSelectedItem);
}

// --- painting

void O_CustomTree::paint(platform::Canvas& canvas) {
  if (!F_Transparent) {
    canvas.brush().color = color();
    canvas.brush().style = platform::BrushStyle::bsSolid;
    canvas.fill_rect(client_rect());
  }
  if (!f_background_bitmap.empty()) Draw_Bitmap_In_Rect(client_rect(), canvas, &f_background_bitmap, LOGIC_TRUE);
  set_fill_background(false);  // filled above, or left to the picture or the parent
  platform::DrawGrid::paint(canvas);
}

void O_CustomTree::draw_cell(platform::Canvas& canvas, int, int row, const platform::Rect& rect, unsigned) {
  Fill_Row_Background(canvas, rect, false);
  if (ItemCount() == 0 || row < 0 || row >= FRootNode->FExpandCount) return;
  Draw_Node_Row(canvas, GetVisibleNode(row), rect, row == this->row(), false);
}

void O_CustomTree::Draw_Node_Row(platform::Canvas& canvas, O_TreeNode* node, const platform::Rect& cell,
                                 bool current, bool printing) {
  Fill_Row_Background(canvas, cell, printing);
  if (current && !printing) Fill_Rect_Color(canvas, {0, cell.top, client_width() - 2, cell.bottom}, FSelected_Node_Color);
  platform::Rect r = cell;
  const int h = f_row_height / 2;
  const int w = g_glyph_width;
  const bool ltr = F_Direction != 0;
  const int d = ltr ? 1 : -1;
  auto step = [&](int level) { return h + (level - 1) * (h + w / 2 + 2); };
  auto x_of = [&](int level) { return ltr ? r.left + step(level) : r.right - step(level); };
  const int mid = r.top + (r.bottom - r.top) / 2;
  canvas.font().assign(font());
  const int t = canvas.text_height("0");

  // Lines.
  const platform::Pen keep = canvas.pen();
  canvas.pen().color = platform::clBlack;
  canvas.pen().width = 1;
  canvas.pen().style = FDottedLine ? platform::PenStyle::psDot : platform::PenStyle::psSolid;
  auto has_next = [](const O_TreeNode* n) { return n->FParent && n->GetNodeOrder() < n->FParent->Count() - 1; };
  for (const O_TreeNode* a = node->FParent; a && a->FParent; a = a->FParent)
    if (has_next(a)) {
      canvas.move_to(x_of(a->Level()), r.top);
      canvas.line_to(x_of(a->Level()), r.bottom);
    }
  const int x = x_of(node->Level());
  canvas.move_to(x, r.top);
  canvas.line_to(x, has_next(node) ? r.bottom : mid);
  canvas.move_to(x, mid);
  canvas.line_to(x + d * h, mid);
  if (node->HasChildren() && node->FState) {
    const int cx = x + d * (h + w / 2 + 2);
    canvas.move_to(cx, r.bottom - (r.bottom - r.top - t - 2) / 2);
    canvas.line_to(cx, r.bottom);
  }
  canvas.pen() = keep;
  if (ltr)
    r.left = x + d * h;
  else
    r.right = x + d * h;

  // Glyph.
  canvas.font().set_style(platform::FontStyle::fsBold, current && FBoldOnSelect == LOGIC_TRUE);
  const int v = (r.bottom - r.top - t - 2) / 2;
  platform::Rect box = ltr ? platform::Rect{r.left, r.top + v, r.left + w, r.bottom - v}
                           : platform::Rect{r.right - w, r.top + v, r.right, r.bottom - v};
  const platform::Bitmap& glyph =
      Glyph(node->HasChildren() ? (node->FState ? T_Tree_Bmp_Type::tbtOpen : T_Tree_Bmp_Type::tbtClose)
                                : T_Tree_Bmp_Type::tbtLeaf);
  if (glyph.width() < box.width()) {
    const int dx = (box.width() - glyph.width()) / 2;
    box.left += dx;
    box.right = box.left + glyph.width();
  }
  if (glyph.height() < box.height()) {
    const int dy = (box.height() - glyph.height()) / 2;
    box.top += dy;
    box.bottom = box.top + glyph.height();
  }
  canvas.stretch_draw(box, glyph);
  if (ltr)
    r.left += w;
  else
    r.right -= w;

  // Text.
  const T_Strings& texts = node->Texts();
  if (texts.empty()) return;
  std::string s;
  for (const std::string& text : texts) s = "  " + (s + " " + text);
  // The frame runs to the far edge of the client area, or of the column when that is wider and
  // scrolled.
  platform::Rect tr = ltr ? platform::Rect{r.left + 4, r.top, std::max(client_width(), cell.right) - 6, r.bottom}
                          : platform::Rect{std::min(0, cell.left) + 4, r.top, r.right - 6, r.bottom};
  if (printing) tr.right = ltr ? cell.right - 6 : tr.right;
  if (node->FParent == FRootNode)
    Draw_Bevel(canvas, platform::clBtnHighlight, platform::clBtnShadow, 2, tr);
  else if (Trim_Text(s).rfind("-", 0) != 0)
    Draw_Bevel(canvas, platform::clBtnShadow, platform::clBtnHighlight, 2, tr);
  if (node->F_Color != platform::clNone) canvas.font().set_color(node->F_Color);
  Draw_Text_In_Rect(canvas, tr, s, LOGIC_FALSE, FLang, ltr ? 0 : 1, &canvas.font());
}

// --- printing

bool O_CustomTree::Print_Tree(platform::Printer& printer) {
  if (FRootNode->FExpandCount == 0) return false;
  int widest = 0;
  for (int r = 0; r < FRootNode->FExpandCount; ++r) widest = std::max(widest, GetNodeDisplayWidth(GetVisibleNode(r)));
  if (widest == 0) return false;
  FullExpand();
  const int rows = FRootNode->FExpandCount;
  const int row_h = default_row_height();
  platform::Bitmap page(widest, rows * row_h);
  for (int r = 0; r < rows; ++r)
    Draw_Node_Row(page.canvas(), GetVisibleNode(r), {0, r * row_h, widest, (r + 1) * row_h}, false, true);
  if (printer.printing()) printer.abort();
  if (!printer.begin_doc()) return false;
  const int ppi_x = platform::Screen::pixels_per_inch_x(), ppi_y = platform::Screen::pixels_per_inch_y();
  const int sx = (printer.pixels_per_inch_x() + ppi_x / 2) / ppi_x;
  const int sy = (printer.pixels_per_inch_y() + ppi_y / 2) / ppi_y;
  printer.canvas().stretch_draw({0, 0, widest * sx, rows * row_h * sy}, page);
  printer.end_doc();
  return true;
}

bool O_CustomTree::Print_Tree() {
  if (!platform::Printer::installed()) return false;
  return Print_Tree(platform::Printer::instance());
}

}  // namespace zyl
