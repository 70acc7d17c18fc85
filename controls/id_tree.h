#pragma once

// The code tree of a levelled dictionary: each code a node under the code of the level above it,
// read from the dictionary's table through the dictionary's filter. It loads either every level up
// to Max_Level in one pass, or the first levels and then a node's children when the node is first
// expanded (incremental loading, the default).
//
// Node states: detailed (a leaf, never read), not loaded (a folder whose children were not read
// yet: it shows as a closed folder even before), loaded (children read once, possibly none). A
// children read that fails leaves the node not loaded and collapsed and keeps the failure
// (`Last_Load_Error`), so an empty branch is never mistaken for a failed read and the next
// expansion reads again.

#include <functional>
#include <string>
#include <string_view>

#include "controls/pre_control.h"
#include "controls/tree.h"
#include "foundation/text.h"

namespace zyl {

class O_Dict;
class O_Flds;
class O_Query;
class O_Table_Info;
class O_CustomIDTree;

class O_IDTreeNode : public O_TreeNode {
 public:
  explicit O_IDTreeNode(O_CustomIDTree* tree);
  T_Logic Loaded() const { return F_Loaded; }
  void Set_Loaded() { F_Loaded = LOGIC_TRUE; }
  T_Logic Detailed() const { return F_Detailed; }
  void Detailed(T_Logic v) { F_Detailed = v; }
  int ID_Level() const { return F_ID_Level; }
  void ID_Level(int level) { F_ID_Level = level; }
  // Its own id, else the code tree's.
  const std::string& Dict_Id() const override;
  // An incrementally loading tree shows a folder for a non-detailed code before its children are read.
  bool HasChildren() const override;

 private:
  T_Logic F_Loaded = LOGIC_FALSE;
  T_Logic F_Detailed = LOGIC_FALSE;
  int F_ID_Level = 0;
};

class O_CustomIDTree : public O_Tree {
 public:
  // Fills the record with the fields whose values become the nodes' texts of one language.
  using Get_Fields_Event = std::function<void(O_Flds& fields)>;
  explicit O_CustomIDTree(platform::Component* owner);

  Get_Fields_Event Get_Arabic_Fields_Event;
  Get_Fields_Event Get_Latin_Fields_Event;

  // --- the source; a changed value clears the tree and, after a loading pass, loads again
  O_Table_Info* TableInfo() const;
  void TableInfo(O_Table_Info* table);
  using O_Tree::Dictionary_Id;
  void Dictionary_Id(std::string_view id) override;
  const std::string& Key_fld_Name() const { return F_Key_fld_Name; }
  void Key_fld_Name(std::string_view name);
  // The stored name; empty with a levelled dictionary: "ID_LEVEL" (then stored).
  std::string Level_fld_Name();
  void Level_fld_Name(std::string_view name);
  int Max_Level() const { return F_Max_Level; }
  // Only a value above 0 is taken.
  void Max_Level(int level);
  T_Logic Incremental_Loading() const { return F_Incremental_Loading; }
  void Incremental_Loading(T_Logic v) { F_Incremental_Loading = v; }
  T_Logic Worked() const { return F_Worked; }
  // Resolved in the tree's session on first use.
  O_Dict* Dict();

  // --- loading
  // The first pass: "1" when a dictionary was there to load from.
  T_Logic Begin_Loading();
  int Used_Flds_Count() const;
  O_IDTreeNode* Add_Child_Node_By_Flds(const O_Flds& record);
  O_IDTreeNode* Add_Node_By_Flds(O_IDTreeNode* father, const O_Flds& record);
  O_IDTreeNode* Add_Current_Node_Child_By_Flds(const O_Flds& record);
  T_Result Load_Node_data_From_Flds(O_IDTreeNode* node, const O_Flds& record);
  T_Result Load_Node_data(O_IDTreeNode* node);
  // Reads the node's children once; 0 or the read's failure (the node then stays not loaded).
  T_Result Load_Children(O_IDTreeNode* node);
  // The failure of the last loading read (0 when it succeeded).
  T_Result Last_Load_Error() const { return f_last_error; }

  void Expand_Node(O_TreeNode* node) override;
  void FullExpand() override;

 private:
  void Collect_Text_Flds();
  // A field's text of the row read, and whether the row has the field.
  using T_Get_Field = std::function<bool(const std::string& name, std::string& text)>;
  void Fill_Node(O_IDTreeNode* node, const T_Get_Field& get);
  void Source_Changed();
  // The rows of a read into nodes: under their fathers' codes (father null), or all under `father`.
  T_Result Read_Rows(std::string_view condition, std::string_view order, O_IDTreeNode* father);
  O_Table_Info* F_TableInfo = nullptr;
  T_Logic F_Worked = LOGIC_FALSE;
  std::string F_Key_fld_Name;
  std::string F_Level_fld_Name;
  int F_Max_Level = 1;
  O_Dict* F_Dict = nullptr;
  T_Strings F_Aused_flds;
  T_Strings F_Lused_flds;
  T_Logic F_Incremental_Loading = LOGIC_TRUE;
  T_Result f_last_error = 0;
};

// The data control designed forms place: a panel holding one code tree that fills it.
class O_IDTree : public O_PreControl {
 public:
  explicit O_IDTree(platform::Component* owner);
  O_CustomIDTree* Tree() const { return F_Tree; }
  T_Logic Begin_Loading() { return F_Tree->Begin_Loading(); }
  void Clear_Data() override;
  using O_PreControl::Language;
  void Language(T_Language language) override;
  // A node added by hand as the parent's last child (top level for null, or for a parent id not
  // found).
  O_IDTreeNode* Add_Text_Node2Father(O_TreeNode* parent, std::string_view id, const std::string& ltext,
                                     const std::string& atext);
  O_IDTreeNode* Add_Text_Node(std::string_view parent_id, std::string_view id, const std::string& ltext,
                              const std::string& atext);

 protected:
  void enabled_changed() override;

 private:
  O_CustomIDTree* F_Tree = nullptr;
};

}  // namespace zyl
