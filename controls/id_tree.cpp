/*
 * Rows of a dictionary's table become tree nodes, either in a first pass over the lower levels or
 * branch by branch as nodes are expanded. Begin_Loading builds the condition and Read_Rows runs
 * it, fills a node from each row and hangs it under its father; Load_Children uses the same reader
 * for one node. Records handed in by callers go through the same Fill_Node. F_Worked marks that a
 * loading pass was started: children are read only after it, and a changed source then reloads the
 * tree.
 */
#include "controls/id_tree.h"

#include <memory>
#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "controls/list_utils.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "foundation/numbers.h"

namespace zyl {

namespace {

constexpr const char* kDefaultLevelFld = "ID_LEVEL";
constexpr T_Result NO_ROWS = -1225;

// Blank text counts as level 0, which the callers treat like level 1: the node gets no father
// looked up.
int Level_Of(std::string_view text) {
  const std::string t = Trim_Text(text);
  return t.empty() ? 0 : static_cast<int>(Str2Int(t));
}

}  // namespace

// --- node

O_IDTreeNode::O_IDTreeNode(O_CustomIDTree* tree) : O_TreeNode(tree) {}

const std::string& O_IDTreeNode::Dict_Id() const {
  const std::string& own = O_TreeNode::Dict_Id();
  if (own.empty())
    if (const auto* tree = dynamic_cast<const O_CustomIDTree*>(Tree())) return tree->Dictionary_Id();
  return own;
}

bool O_IDTreeNode::HasChildren() const {
  const auto* tree = dynamic_cast<const O_CustomIDTree*>(Tree());
  // Until its children are read, a non-detailed node claims to have some, so that it can be
  // expanded at all. Once it is loaded, the base class answers from the real children.
  if (tree && tree->Incremental_Loading() == LOGIC_TRUE && F_Detailed == LOGIC_FALSE && F_Loaded == LOGIC_FALSE)
    return true;
  return O_TreeNode::HasChildren();
}

// --- tree

O_CustomIDTree::O_CustomIDTree(platform::Component* owner) : O_Tree(owner) {}

O_Dict* O_CustomIDTree::Dict() {
  // Only a dictionary that was found is kept; a null result is looked up again on the next call.
  if (!F_Dict && !Dictionary_Id().empty()) F_Dict = get_session_dict(session_id(), Dictionary_Id());
  return F_Dict;
}

O_Table_Info* O_CustomIDTree::TableInfo() const {
  // The dictionary's own table wins over the one set by hand, except while designing. This const
  // getter does not resolve the dictionary, so it sees one only after Dict() has run.
  if (F_Dict && !designing() && F_Dict->Table_Info()) return F_Dict->Table_Info();
  return F_TableInfo;
}

void O_CustomIDTree::Source_Changed() {
  Clear();
  // Properties set before the first pass trigger no read. The flag is cleared first because
  // Begin_Loading may return early, and the tree must then not count as loaded.
  if (F_Worked == LOGIC_TRUE) {
    F_Worked = LOGIC_FALSE;
    Begin_Loading();
  }
}

void O_CustomIDTree::TableInfo(O_Table_Info* table) {
  if (table == F_TableInfo) return;
  Clear();
  F_TableInfo = table;
  Source_Changed();
}

void O_CustomIDTree::Dictionary_Id(std::string_view id) {
  if (id == Dictionary_Id()) return;
  Clear();
  O_Tree::Dictionary_Id(id);
  // The cached dictionary must be dropped before Source_Changed, or the reload would read from the
  // old one.
  F_Dict = nullptr;
  if (!designing()) Dict();
  Source_Changed();
}

void O_CustomIDTree::Key_fld_Name(std::string_view name) {
  if (name == F_Key_fld_Name) return;
  Clear();
  F_Key_fld_Name = std::string(name);
  Source_Changed();
}

std::string O_CustomIDTree::Level_fld_Name() {
  // The default is stored on first use, and from then on it is returned without asking the
  // dictionary.
  if (F_Level_fld_Name.empty())
    if (O_Dict* dict = Dict(); dict && dict->max_levels() > 1) F_Level_fld_Name = kDefaultLevelFld;
  return F_Level_fld_Name;
}

void O_CustomIDTree::Level_fld_Name(std::string_view name) {
  if (name == F_Level_fld_Name) return;
  Clear();
  F_Level_fld_Name = std::string(name);
  Source_Changed();
}

void O_CustomIDTree::Max_Level(int level) {
  if (level <= 0 || level == F_Max_Level) return;
  Clear();
  F_Max_Level = level;
  Source_Changed();
}

int O_CustomIDTree::Used_Flds_Count() const {
  // Texts are taken in pairs, so surplus fields of one language are ignored: three Arabic and two
  // Latin fields give 2.
  return static_cast<int>(std::min(F_Aused_flds.size(), F_Lused_flds.size()));
}

// Runs once per Begin_Loading, so later child reads use the same fields, and a changed event
// handler takes effect only with the next pass.
void O_CustomIDTree::Collect_Text_Flds() {
  O_Flds arabic, latin;
  if (Get_Arabic_Fields_Event) Get_Arabic_Fields_Event(arabic);
  if (Get_Latin_Fields_Event) Get_Latin_Fields_Event(latin);
  F_Aused_flds.clear();
  F_Lused_flds.clear();
  for (int i = 0; i < arabic.count(); ++i)
    if (const O_Fld* f = arabic.Get(i)) F_Aused_flds.push_back(f->Name());
  for (int i = 0; i < latin.count(); ++i)
    if (const O_Fld* f = latin.Get(i)) F_Lused_flds.push_back(f->Name());
}

// The result only tells whether there was a dictionary to load from. A failed read still returns
// LOGIC_TRUE and is reported through f_last_error.
T_Logic O_CustomIDTree::Begin_Loading() {
  if (designing() || (!F_TableInfo && Dictionary_Id().empty())) return LOGIC_FALSE;
  Clear();
  O_Dict* dict = Dict();
  if (!dict) return LOGIC_FALSE;
  Collect_Text_Flds();
  F_Worked = LOGIC_TRUE;
  f_last_error = 0;
  std::string condition = dict->Dict_Filter("", LOGIC_FALSE);
  const std::string level_fld = Level_fld_Name();
  if (!level_fld.empty()) {
    // A filter F with Max_Level 2 and the default level field becomes F AND ID_LEVEL<="2".
    if (!condition.empty()) condition += " AND ";
    // The level is written as a quoted literal, which the query binds.
    condition += level_fld + "<=\"" + std::to_string(F_Max_Level) + "\"";
    // Sorting by level before code makes each father's row arrive ahead of its children's, which
    // Read_Rows relies on to find fathers already placed.
    f_last_error = Read_Rows(condition, level_fld + "," + F_Key_fld_Name, nullptr);
  }
  if (ItemCount() > 0) {
    Current_Node(Get(0));
    Changed();
  }
  return LOGIC_TRUE;
}

T_Result O_CustomIDTree::Read_Rows(std::string_view condition, std::string_view order, O_IDTreeNode* father) {
  O_Query query;
  T_Result r = Select_Where_Info(session_id(), TableInfo(), "A.*", query, condition, order);
  // The selection answers "no rows" also when the statement could not run; only an open query is
  // an empty branch.
  if (r == NO_ROWS) return query.Active() ? 0 : QUERY_CANNOT_OPEN;
  if (r != 0) return r;
  // What the rows give, found once per read: the columns the result holds.
  std::unordered_set<std::string> columns;
  if (const auto* defs = query.FieldDefs())
    for (const platform::Column_Info& c : *defs) columns.insert(Upper_Text(c.name));
  // Column names are compared without regard to case, and a column the result lacks yields false
  // instead of being asked of the query. On false, out keeps its earlier value, so callers must
  // test the result first.
  const auto get = [&](const std::string& name, std::string& out) {
    if (name.empty() || !columns.count(Upper_Text(name))) return false;
    out = query.AsText(name);
    return true;
  };
  // The fathers of a pass: every code placed in it (earlier rows have lower levels).
  std::unordered_map<std::string, O_IDTreeNode*> placed;
  BeginUpdate();
  for (query.First(); !query.Eof(); query.Next()) {
    auto* node = new O_IDTreeNode(this);
    Fill_Node(node, get);
    O_TreeNode* at = father;
    // Without a given father, a node of level 3 looks for the level 2 part of its own code, first
    // among this pass's nodes and then in the whole tree. If neither has it, the node is added
    // with a null father.
    if (!father && node->ID_Level() >= 2 && Dict()) {
      const std::string father_code = Dict()->Format.Level_Text(node->ID(), node->ID_Level() - 1);
      const auto found = placed.find(father_code);
      at = found != placed.end() ? found->second : Find_Node(father_code);
    }
    Add(at, node);
    // emplace keeps the first entry, so when a code occurs twice the children go under the node
    // that came first.
    placed.emplace(node->ID(), node);
  }
  EndUpdate();
  invalidate();
  return 0;
}

O_IDTreeNode* O_CustomIDTree::Add_Child_Node_By_Flds(const O_Flds& record) {
  const std::string level_fld = Level_fld_Name();
  const O_Fld* level_field = level_fld.empty() ? nullptr : record.Fld_Is_Exist(level_fld);
  // No level field means level 1, and a record lacking the field means level 0; neither looks for
  // a father.
  const int level = level_fld.empty() ? 1 : (level_field ? Level_Of(level_field->AsText()) : 0);
  O_TreeNode* father = nullptr;
  if (level >= 2 && Dict()) {
    const O_Fld* code = record.Fld_Is_Exist(F_Key_fld_Name);
    father = Find_Node(Dict()->Format.Level_Text(code ? code->AsText() : "", level - 1));
  }
  return Add_Node_By_Flds(dynamic_cast<O_IDTreeNode*>(father), record);
}

O_IDTreeNode* O_CustomIDTree::Add_Node_By_Flds(O_IDTreeNode* father, const O_Flds& record) {
  auto* node = new O_IDTreeNode(this);
  Load_Node_data_From_Flds(node, record);
  Add(father, node);
  return node;
}

O_IDTreeNode* O_CustomIDTree::Add_Current_Node_Child_By_Flds(const O_Flds& record) {
  // With no current node, the father is null and the new node goes to the top level.
  return Add_Node_By_Flds(dynamic_cast<O_IDTreeNode*>(Current_Node()), record);
}

// A node from a row; `get` gives a field's text and whether the row has the field.
void O_CustomIDTree::Fill_Node(O_IDTreeNode* node, const T_Get_Field& get) {
  std::string text;
  node->ID(get(F_Key_fld_Name, text) ? text : "");
  const std::string level_fld = Level_fld_Name();
  if (level_fld.empty())
    node->ID_Level(1);
  else
    node->ID_Level(get(level_fld, text) ? Level_Of(text) : 0);
  // Codes of a single-level dictionary cannot have children, so they are leaves whatever the row
  // says.
  if (Dict() && Dict()->max_levels() < 2)
    node->Detailed(LOGIC_TRUE);
  else
    node->Detailed(get("DETAILED", text) && Trim_Text(text) == "1" ? LOGIC_TRUE : LOGIC_FALSE);
  T_Strings atexts, ltexts;
  for (int i = 0; i < Used_Flds_Count(); ++i) {
    // A field missing from the row is skipped rather than stored as an empty text, so later texts
    // move up one position.
    if (get(F_Aused_flds[i], text)) atexts.push_back(text);
    if (get(F_Lused_flds[i], text)) ltexts.push_back(text);
  }
  node->ATexts(atexts);
  node->LTexts(ltexts);
}

T_Result O_CustomIDTree::Load_Node_data_From_Flds(O_IDTreeNode* node, const O_Flds& record) {
  Fill_Node(node, [&](const std::string& name, std::string& out) {
    const O_Fld* f = name.empty() ? nullptr : record.Fld_Is_Exist(name);
    if (f) out = f->AsText();
    return f != nullptr;
  });
  invalidate();
  return 0;
}

// On a failed read the node keeps its present data, and the failure is returned. Without a
// dictionary or a node the answer is 0.
T_Result O_CustomIDTree::Load_Node_data(O_IDTreeNode* node) {
  O_Dict* dict = Dict();
  if (!dict || !node) return 0;
  O_Flds row;
  const T_Result r = read_dict_code_row_filtered(dict, node->ID(), "", LOGIC_FALSE, row);
  if (r == 0) Load_Node_data_From_Flds(node, row);
  return r;
}

T_Result O_CustomIDTree::Load_Children(O_IDTreeNode* node) {
  // Nodes that already have children, added by hand or by the first pass, are not read again;
  // neither are leaves or loaded nodes.
  if (!node || F_Worked != LOGIC_TRUE || node->Count() > 0 || node->Detailed() == LOGIC_TRUE ||
      node->Loaded() == LOGIC_TRUE || !Dict())
    return 0;
  std::string condition = Code_Filter_Condition(F_Key_fld_Name, node->ID(), Dict());
  const std::string level_fld = Level_fld_Name();
  // Confines the read to direct children: a node of level 1 fetches only rows of level 2, not
  // deeper codes that begin with the same text.
  if (!level_fld.empty()) condition += " And " + level_fld + " =\"" + std::to_string(node->ID_Level() + 1) + "\"";
  if (const std::string filter = Dict()->Dict_Filter("", LOGIC_FALSE); !filter.empty())
    condition = filter + " And " + condition;
  f_last_error = Read_Rows(condition, F_Key_fld_Name, node);
  // A failed read leaves the node to be read again: an empty branch must mean no children.
  if (f_last_error == 0) node->Set_Loaded();
  return f_last_error;
}

void O_CustomIDTree::Expand_Node(O_TreeNode* node) {
  if (F_Incremental_Loading == LOGIC_TRUE)
    if (auto* id_node = dynamic_cast<O_IDTreeNode*>(node); id_node && Load_Children(id_node) != 0) return;
  O_Tree::Expand_Node(node);
}

void O_CustomIDTree::FullExpand() {
  if (F_Worked == LOGIC_TRUE && F_Incremental_Loading == LOGIC_TRUE) {
    // Switched off before the reload, so that the expansion works on the nodes read in one pass,
    // up to Max_Level, without a read per node. It stays off afterwards.
    F_Incremental_Loading = LOGIC_FALSE;
    Begin_Loading();
  }
  O_Tree::FullExpand();
}

// --- control

O_IDTree::O_IDTree(platform::Component* owner) : O_PreControl(owner) {
  F_Tree = new O_CustomIDTree(this);
  F_Tree->set_parent(this);
  F_Tree->set_parent_color(true);
  // The control takes over the tree's initial size first; from the next line on, the tree follows
  // the control's size instead.
  set_bounds(left(), top(), F_Tree->width(), F_Tree->height());
  F_Tree->set_align(platform::Align::alClient);
}

void O_IDTree::Clear_Data() {
  F_Tree->Clear();
  F_Tree->invalidate();
}

void O_IDTree::Language(T_Language language) {
  O_PreControl::Language(language);
  F_Tree->Language(language);
}

void O_IDTree::enabled_changed() {
  O_PreControl::enabled_changed();
  F_Tree->set_enabled(enabled());
}

O_IDTreeNode* O_IDTree::Add_Text_Node2Father(O_TreeNode* parent, std::string_view id, const std::string& ltext,
                                             const std::string& atext) {
  auto* node = new O_IDTreeNode(F_Tree);
  node->ID(id);
  // Add_Texts takes the Arabic text first, the reverse of this method's parameters. Level and
  // detailed flag keep their defaults, so in an incremental tree the node shows as a folder.
  node->Add_Texts(atext, ltext);
  F_Tree->Add(parent, node);
  F_Tree->Changed();
  return node;
}

O_IDTreeNode* O_IDTree::Add_Text_Node(std::string_view parent_id, std::string_view id, const std::string& ltext,
                                      const std::string& atext) {
  return Add_Text_Node2Father(F_Tree->GetIDItem(parent_id), id, ltext, atext);
}

}  // namespace zyl
