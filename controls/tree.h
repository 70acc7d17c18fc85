#pragma once

// The framework's owner-drawn tree: a one-column platform grid with one row per visible node,
// drawing every row itself (connecting lines, a glyph, the node's texts in a raised or sunken
// frame), left to right or mirrored by the tree's language.
//
// The node model is an outline. A hidden root owns the top-level nodes; every node owns its
// children. Invariants (outside an open update):
//   1. the root is expanded; a node is expanded only if all its ancestors are;
//   2. a node's expand count is the number of visible rows below it (0 when collapsed), and the
//      root's equals the grid's row count;
//   3. every node's Index is its position in a depth-first walk of all nodes (the root 0);
//   4. the selected node is visible, or is the root (which stands for no selection).
// A whole code chart lives in a tree, so no single change walks the whole of it: expanding,
// collapsing, attaching and detaching move the expand counts along the chain of ancestors; a node
// appended after the last node is numbered at once, any other change of the structure leaves the
// indexes to be renumbered once, when one is next read; a node's text width is measured once and
// kept; expanding or collapsing a whole branch is one pass; inside BeginUpdate / EndUpdate numbering,
// row refreshes and widths wait for the end.
//
// Errors are thrown as ETreeError with the platform's outline messages.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "foundation/values.h"
#include "platform/ui/draw_grid.h"
#include "platform/ui/menus.h"
#include "platform/ui/graphics.h"

namespace zyl {

namespace platform {
class Printer;
}

class O_CustomTree;

class ETreeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class T_Tree_Bmp_Type { tbtOpen, tbtClose, tbtLeaf };
enum class t_node_image_shape { isMenu, isFolder };
enum class T_AttachMode { taAdd, taAddChild, taInsert };

class O_TreeNode : public O_Plain_Object {
 public:
  explicit O_TreeNode(O_CustomTree* tree = nullptr);
  ~O_TreeNode() override;
  O_TreeNode(const O_TreeNode&) = delete;
  O_TreeNode& operator=(const O_TreeNode&) = delete;

  O_CustomTree* Tree() const { return FTree; }
  O_TreeNode* Parent() const { return FParent; }
  int Count() const { return static_cast<int>(f_sons.size()); }
  O_TreeNode* GetNode(int index) const;
  const std::vector<O_TreeNode*>& sons() const { return f_sons; }

  const T_Strings& ATexts() const { return FATexts; }
  const T_Strings& LTexts() const { return FLTexts; }
  void ATexts(const T_Strings& texts);
  void LTexts(const T_Strings& texts);
  // Appends one Arabic and one Latin text.
  void Add_Texts(const std::string& atext, const std::string& ltext);
  const T_Strings& Texts() const;
  std::string GetAText(int i) const;
  std::string GetLText(int i) const;
  std::string GetText(int i) const;
  void SetAText(int i, const std::string& v);
  void SetLText(int i, const std::string& v);
  void SetText(int i, const std::string& v);

  const std::string& ID() const { return FID; }
  void ID(std::string_view id) { FID = std::string(id); }
  const std::string& Code_ID() const { return F_Code_ID.empty() ? FID : F_Code_ID; }
  void Code_ID(std::string_view id) { F_Code_ID = std::string(id); }
  virtual const std::string& Dict_Id() const { return F_Dict_Id; }
  void Dict_Id(std::string_view id) { F_Dict_Id = std::string(id); }
  const std::string& node_type() const { return f_node_type; }
  void node_type(std::string_view t) { f_node_type = std::string(t); }
  int tag() const { return f_tag; }
  void tag(int t) { f_tag = t; }
  platform::Color Color() const { return F_Color; }
  void Color(platform::Color c) { F_Color = c; }
  O_Plain_Object* Data() const { return FData; }
  void Data(O_Plain_Object* data) { FData = data; }
  void Free_Data();

  int Index() const;
  int Level() const;
  void Level(int level);
  void ChangeLevelBy(int delta) { Level(Level() + delta); }
  bool Expanded() const { return FState; }
  void Expanded(bool v);
  void Expand() { Expanded(true); }
  void Collapse() { Expanded(false); }
  void FullExpand();
  void Expand_Parents();
  int ExpandCount() const { return FExpandCount; }
  virtual bool HasChildren() const { return !f_sons.empty(); }
  bool HasItems() const { return HasChildren(); }
  bool IsVisible() const;
  int TopItem() const;
  int GetFirstChild() const;
  int GetLastChild() const;
  int GetNextChild(int v) const;
  int GetPrevChild(int v) const;
  int GetNodeOrder() const;
  void MoveTo(int destination, T_AttachMode mode);
  int GetDisplayWidth() const;
  T_Logic Search_text_In_Node(std::string_view text) const;

 private:
  friend class O_CustomTree;
  std::vector<O_TreeNode*> f_sons;  // owned
  T_Strings FATexts;
  T_Strings FLTexts;
  O_Plain_Object* FData = nullptr;
  O_TreeNode* FParent = nullptr;
  int FIndex = 0;
  bool FState = false;
  O_CustomTree* FTree = nullptr;
  int FExpandCount = 0;
  std::string FID;
  std::string F_Code_ID;
  platform::Color F_Color;
  std::string F_Dict_Id;
  std::string f_node_type;
  int f_tag = -1;
  int f_text_width = -1;  // the wider of the Arabic and the Latin texts, measured once
};

class O_CustomTree : public platform::DrawGrid {
 public:
  using Before_Change_Event = std::function<void(O_TreeNode* old_node, O_TreeNode* new_node, T_Logic& ok)>;
  using Node_Event = std::function<void(O_TreeNode* node)>;
  using Full_Event = std::function<void()>;

  explicit O_CustomTree(platform::Component* owner);
  ~O_CustomTree() override;

  Node_Event OnChange;
  Before_Change_Event BeforeChange;
  Node_Event OnExpand;
  Node_Event OnCollapse;
  Full_Event OnFullExpand;
  Full_Event OnFullCollapse;

  // --- virtual slots of the tree
  virtual void Dictionary_Id(std::string_view id) { F_Dict_Id = std::string(id); }
  const std::string& Dictionary_Id() const { return F_Dict_Id; }
  // Attaches a new node (the tree takes it) to `node`; the new node's index.
  virtual int Attach_Node(O_TreeNode* node, O_TreeNode* new_node, T_AttachMode mode);
  virtual void Expand_Node(O_TreeNode* node);
  virtual void Collapse_Node(O_TreeNode* node);
  // The node's level in decimal (the menu tree gives its place among its siblings).
  virtual std::string Node_Label(const O_TreeNode* node) const;
  virtual void Move_Node(int destination, int source, T_AttachMode mode);
  O_TreeNode* Current_Node() const { return FSelectedItem == FRootNode ? nullptr : FSelectedItem; }
  void Current_Node(O_TreeNode* node);
  O_TreeNode* Prev_Node() const { return FPrevItem; }
  virtual void image_shape(t_node_image_shape shape);
  t_node_image_shape image_shape() const { return f_image_shape; }
  virtual void Delete(int index);
  virtual void FullExpand();
  virtual void FullCollapse();
  virtual void Changed();
  virtual void Clear();
  virtual void Process_Key(std::uint16_t& key, platform::ShiftState shift) { key_down(key, shift); }

  // --- nodes
  O_TreeNode* Root() const { return FRootNode; }
  // A new node of this tree (not attached).
  O_TreeNode* New_Node(const std::string& atext = {}, const std::string& ltext = {}, std::string_view id = {});
  int Add(O_TreeNode* parent, O_TreeNode* node);
  int AddChild(O_TreeNode* parent, O_TreeNode* node);
  int Insert(O_TreeNode* node, O_TreeNode* new_node);
  O_TreeNode* Get(int index) const { return FRootNode->GetNode(index); }
  int ItemCount() const { return FRootNode->Count(); }
  // The node of a tree index; throws "Outline index not found".
  O_TreeNode* Node_Of_Index(int index) const;
  int SelectedItem();
  void SelectedItem(int v);
  O_TreeNode* Set_Current_Node_By_Id(std::string_view id);
  O_TreeNode* GetIDItem(std::string_view id) const { return Find_Node(id); }
  O_TreeNode* Find_Node(std::string_view id) const;
  O_TreeNode* Find_Node_by_code(std::string_view code) const;
  O_TreeNode* Find_Node_by_node_type(std::string_view type, std::string_view code) const;
  // The first node, depth first, whose id or texts hold the text; top-level nodes included.
  O_TreeNode* Find_Nearst(std::string_view text) const;
  // The first node below `node` (not the node itself), depth first, that holds the text.
  O_TreeNode* Find_Nearst_From_Node(const O_TreeNode* node, std::string_view text) const;
  O_TreeNode* GetItem(int x, int y) const;
  O_TreeNode* Get_Focused_Node() const;
  // The node of a 0-based visible row; throws "Outline index not found".
  O_TreeNode* GetVisibleNode(int index) const;
  int Row_Of_Node(const O_TreeNode* node) const;
  int GetNodeDisplayWidth(const O_TreeNode* node);
  void BeginUpdate();
  void EndUpdate();
  void SetUpdateState(bool v);
  void clear_nodes() { Clear(); }
  void Destroy_Data();

  // --- look
  T_Language Language() const { return FLang; }
  void Language(T_Language language);
  int Direction() const { return F_Direction; }
  bool DottedLine() const { return FDottedLine; }
  void DottedLine(bool v);
  T_Logic BoldOnSelect() const { return FBoldOnSelect; }
  void BoldOnSelect(T_Logic v) { FBoldOnSelect = v; }
  platform::Color Selected_Node_Color() const { return FSelected_Node_Color; }
  void Selected_Node_Color(platform::Color c) { FSelected_Node_Color = c; }
  int row_height() const { return f_row_height; }
  void row_height(int h);
  int ItemHeight() const { return FItemHeight; }
  void ItemHeight(int h);
  bool IgnoreScrollResize() const { return FIgnoreScrollResize; }
  void IgnoreScrollResize(bool v) { FIgnoreScrollResize = v; }
  const std::string& session_id() const { return f_session_id; }
  void session_id(std::string_view id) { f_session_id = std::string(id); }
  // The glyph width every tree of the process indents by (raised by a wider glyph).
  static int Glyph_Width();
  // A glyph of the kind; a wider one widens the indentation of every tree.
  void Set_Bitmap(T_Tree_Bmp_Type kind, const platform::Bitmap& bitmap);

  // Prints the whole tree, fully expanded, on the printer (nothing for an empty tree).
  bool Print_Tree(platform::Printer& printer);
  bool Print_Tree();
  void Process_Key_Press(char32_t& key);

  // The context commands: "_TREE_EXPAND_ALL" and "_TREE_COLLAPS_ALL".
  static constexpr const char* Expand_All_Command = "_TREE_EXPAND_ALL";
  static constexpr const char* Collapse_All_Command = "_TREE_COLLAPS_ALL";
  virtual std::string Command_Caption(std::string_view command) const;
  virtual bool Run_Command(std::string_view command);
  // The context menu, shown by the platform on a right click (which first selects the node under
  // the mouse): the commands above and those a kind of tree adds, captioned in the tree's language.
  platform::PopupMenu* Popup_Menu() const { return FPopupMenu; }
  void Add_Command(std::string_view command);
  // Shows the context menu at a point of the client area (as a right click there does).
  void Show_Popup(int x, int y);

  // A picture drawn stretched over the client area behind the rows (a copy is kept; nil or an empty
  // picture: none).
  const platform::Bitmap& background_bitmap() const { return f_background_bitmap; }
  void background_bitmap(const platform::Graphic* picture);
  // A transparent tree paints no background of its own: its parent shows through behind the rows.
  bool Transparent() const { return F_Transparent; }
  void Transparent(bool transparent);

  // --- platform overrides
  void paint(platform::Canvas& canvas) override;
  void key_down(std::uint16_t& key, platform::ShiftState shift) override;
  void key_press(char32_t& ch) override;
  void click() override;
  void dbl_click() override;
  void mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;

 protected:
  void draw_cell(platform::Canvas& canvas, int col, int row, const platform::Rect& rect, unsigned state) override;
  void bounds_changed() override;
  void font_changed() override;
  // After a designed form set the nodes: counts, indexes and rows, the first top-level node selected
  // without events (in the designer the whole tree expanded).
  void loaded() override;
  // One row of a node into a rectangle (also when printing: no selection colour).
  void Draw_Node_Row(platform::Canvas& canvas, O_TreeNode* node, const platform::Rect& cell, bool current,
                     bool printing);
  // The rows follow the root's expand count; the selection follows its node. True when the row
  // count changed.
  bool Refresh_Rows();
  void Update_Column_Width();
  void Renumber();
  void Recount();
  void Number_If_Needed() const;
  // The expand counts along the chain: a collapsed node (with its collapsed ancestors) expanded;
  // a node collapsed with every node below it; a whole branch expanded in one pass.
  void Expand_State(O_TreeNode* node);
  void Collapse_State(O_TreeNode* node);
  void Expand_Branch(O_TreeNode* node);
  // Rows added below a node (negative: taken away), counted up the expanded chain.
  void Add_Rows(O_TreeNode* node, int rows);
  // The column widened, when needed, for the visible nodes of a branch (the node itself too when
  // `with_node`).
  void Widen_Column(const O_TreeNode* node, bool with_node);
  void Apply_Column_Width(int widest);
  int Text_Width(O_TreeNode* node);
  int Measure(const std::string& text);
  // Keeps a right-to-left tree scrolled to the right end of its column.
  void Scroll_To_Right_End();
  void Select_Node(O_TreeNode* node, bool with_events);
  void Detach(O_TreeNode* node);
  friend class O_TreeNode;

 private:
  void Node_Texts_Changed(O_TreeNode* node);
  void Caption_Commands();
  // The background behind a row (colour, or nothing where the picture or the parent shows).
  void Fill_Row_Background(platform::Canvas& canvas, const platform::Rect& rect, bool printing);
  platform::PopupMenu* FPopupMenu = nullptr;
  platform::Bitmap f_background_bitmap;
  bool F_Transparent = false;
  void Font_Row_Height();
  const platform::Bitmap& Glyph(T_Tree_Bmp_Type kind) const;
  T_Language FLang = T_Language::LANG_NONE;
  int F_Direction = 1;
  int F_Old_Direction = 1;
  bool FDottedLine = false;
  bool FBlockInsert = false;
  O_TreeNode* FRootNode = nullptr;
  int UpdateCount = 0;
  int FItemHeight = 0;
  bool FIgnoreScrollResize = false;
  O_TreeNode* FSelectedItem = nullptr;
  O_TreeNode* FPrevItem = nullptr;
  bool FSettingWidth = false;
  bool FSettingHeight = false;
  platform::Bitmap F_ClosedBmp;
  platform::Bitmap F_OpenBmp;
  platform::Bitmap F_Leaf;
  T_Logic FBoldOnSelect = LOGIC_TRUE;
  platform::Color FSelected_Node_Color;
  std::string F_Dict_Id;
  std::string f_session_id;
  int f_row_height = 0;
  t_node_image_shape f_image_shape = t_node_image_shape::isFolder;
  bool f_numbered = true;  // every FIndex is current
  int f_node_total = 0;    // nodes below the root
  platform::Bitmap f_measure{1, 1};  // its canvas measures texts in the tree's font
  std::unordered_map<std::string, int> f_word_widths;  // in the tree's font
};

class O_Tree : public O_CustomTree {
 public:
  explicit O_Tree(platform::Component* owner) : O_CustomTree(owner) {}
};

}  // namespace zyl
