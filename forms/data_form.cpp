/*
 * Carries a data form through its life: start, loading a record by its key, navigation, calculated
 * controls, clearing, and running a process in a write frame. Valid_Form_Id is the centre: it
 * reads the row behind the typed key, refuses it or copies it onto the form, then lets
 * Check_Loaded_Record decide whether it may be edited; navigation ends there too. F_RecExist,
 * F_Record_Key, f_edit_block and f_has_transaction describe the current record and drive the
 * buttons, and Init_Form resets them. F_Current_Flds keeps the row as loaded, so that a later
 * check can detect a change made meanwhile.
 */
#include "forms/data_form.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "controls/basic_controls.h"
#include "controls/control_lists.h"
#include "controls/data_control.h"
#include "controls/timers.h"
#include "database/fields.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/audit_log.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/master_class.h"
#include "dictionary/modules.h"
#include "dictionary/record_security.h"
#include "dictionary/numbering.h"
#include "dictionary/periods.h"
#include "dictionary/perms.h"
#include "forms/frm_file.h"
#include "dictionary/approvals.h"
#include "forms/ctrl_load.h"
#include "forms/data_form_internal.h"
#include "forms/form_notify_hook.h"
#include "forms/form_props.h"
#include "forms/grid_lines.h"
#include "grids/data_grid.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/sys_params.h"
#include "foundation/captions.h"
#include "foundation/message_box.h"
#include "foundation/messages.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// One flag for the whole program, not one per form or session: while it is on, Do_Process refuses
// to start on any form.
T_Logic& Progress_Flag() {
  static T_Logic flag = LOGIC_FALSE;
  return flag;
}

}  // namespace

T_Logic DB_On_Progress() { return Progress_Flag(); }
void DB_On_Progress(T_Logic on) { Progress_Flag() = on; }

// Follows alternates until a code that is not held: if A is held with alternate B, and B is free,
// code becomes B. The caller's code changes only on success; after a failure, row may hold the
// data of a later code in the chain.
T_Result Resolve_Held_Code(std::string& code, O_Flds& row, T_Logic use_alternate,
                           const std::function<T_Result(const std::string& code, O_Flds& row)>& read) {
  std::set<std::string> seen;
  std::string current = code;
  for (;;) {
    row.clear_data();
    const T_Result r = read(current, row);
    if (r != 0) return r;
    if (Trim_Text(row.Name_AsText("HELD")) != "1") {
      code = current;
      return 0;
    }
    // Codes are remembered trimmed and upper-cased, so "a1 " and "A1" count as the same code and a
    // circle A, B, A ends with CODE_HELD.
    seen.insert(Upper_Text(Trim_Text(current)));
    const std::string alternate = Trim_Text(row.Name_AsText("S_ALTERNATE_ID"));
    // A held code without alternate, or alternates that come back to a code already seen, stop here.
    if (use_alternate != LOGIC_TRUE || alternate.empty() || seen.count(Upper_Text(alternate))) return CODE_HELD;
    current = alternate;
  }
}

// Applies to dictionaries of one level and at most one segment; others pass. With prefix "AB", the
// code "AB12" passes, while "AB" alone and "X12" are refused. The comparison is case-sensitive.
T_Result Check_Code_Prefix(std::string_view code, const O_Dict* dict) {
  if (!dict || dict->max_levels() != 1 || dict->Format.Segments().Count() > 1) return 0;
  const std::string prefix = get_dict_auto_num_prefix(dict);
  if (prefix.empty()) return 0;
  const std::string c = Trim_Text(code);
  if (c == prefix || c.compare(0, prefix.size(), prefix) != 0) return SYSTEM_PREFIX_MISSING;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Expressions

namespace {

// A recursive descent over the text: Sum calls Product, which calls Factor, so "*" and "/" bind
// tighter than "+" and "-". An empty optional means failure and passes up through all levels. The
// text and the operand function are referenced, not copied, so both must outlive the parser.
class Exp_Parser {
 public:
  Exp_Parser(std::string_view text, const T_Operand_Value& value_of) : s_(text), value_of_(value_of) {}
  std::optional<long double> Parse() {
    auto v = Sum();
    Skip();
    // The whole text has to be used up: in "2 3" the sum ends after 2, and the rest makes the
    // expression invalid.
    if (!v || pos_ != s_.size()) return std::nullopt;
    return v;
  }

 private:
  void Skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  // One level of left-associative operators over the next level.
  template <class Next>
  std::optional<long double> Level(char op1, char op2, Next next) {
    // The loop folds from the left: "10-4-3" goes 10, 6, 3. Recursing on the right side instead
    // would give 10-(4-3) = 9.
    auto v = (this->*next)();
    for (;;) {
      Skip();
      if (!v || pos_ >= s_.size() || (s_[pos_] != op1 && s_[pos_] != op2)) return v;
      const char op = s_[pos_++];
      auto r = (this->*next)();
      // A zero divisor yields no value, so the target control is left alone and no infinity is
      // stored in it.
      if (!r || (op == '/' && *r == 0)) return std::nullopt;
      v = op == '+' ? *v + *r : op == '-' ? *v - *r : op == '*' ? *v * *r : *v / *r;
    }
  }
  std::optional<long double> Sum() { return Level('+', '-', &Exp_Parser::Product); }
  std::optional<long double> Product() { return Level('*', '/', &Exp_Parser::Factor); }
  std::optional<long double> Factor() {
    Skip();
    if (pos_ >= s_.size()) return std::nullopt;
    const char c = s_[pos_];
    // The minus takes the next factor only, so "-2*3" is (-2)*3 and "--2" is 2. The same call
    // accepts a minus before a bracket.
    if (c == '-') {
      ++pos_;
      auto v = Factor();
      return v ? std::optional<long double>(-*v) : std::nullopt;
    }
    if (c == '(') {
      ++pos_;
      auto v = Sum();
      Skip();
      if (pos_ >= s_.size() || s_[pos_] != ')') return std::nullopt;
      ++pos_;
      return v;
    }
    const std::size_t start = pos_;
    // Digits, letters, "_" and "." all belong to one word, so "1.5" and "LINE_2" are each read
    // whole and sorted into operand or number afterwards.
    while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_' || s_[pos_] == '.'))
      ++pos_;
    if (start == pos_) return std::nullopt;
    const std::string word(s_.substr(start, pos_ - start));
    // An operand's own value first; a literal number only when no operand of that name has one.
    if (auto v = value_of_(Upper_Text(word))) return v;
    char* end = nullptr;
    const long double n = std::strtold(word.c_str(), &end);
    // The number must fill the word: "12" is accepted, but "12AB" without an operand of that name
    // fails and is not read as 12.
    if (end && *end == '\0') return n;
    return std::nullopt;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  const T_Operand_Value& value_of_;
};

// The operand ids of an expression (words that are not numbers), upper-cased.
std::vector<std::string> Operand_Ids(std::string_view expression) {
  // "QTY*1.5+PRICE" gives QTY and PRICE; a word starting with a digit or a dot is taken as a
  // number. Repeats are kept here, and Set_Ctrl_Expression drops them.
  std::vector<std::string> ids;
  std::string word;
  auto flush = [&] {
    if (!word.empty() && !std::isdigit(static_cast<unsigned char>(word[0])) && word[0] != '.') ids.push_back(Upper_Text(word));
    word.clear();
  };
  for (char c : expression) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.')
      word += c;
    else
      flush();
  }
  // A word that reaches the end of the text has no separator after it, so it is collected here.
  flush();
  return ids;
}

}  // namespace

// A blank expression counts as 0, while one that cannot be parsed, divides by zero or names an
// unknown operand gives no value. Callers must keep these two results apart.
std::optional<long double> Calc_Num_Exp_Text(std::string_view expression, const T_Operand_Value& value_of) {
  if (Trim_Text(expression).empty()) return 0.0L;
  return Exp_Parser(expression, value_of).Parse();
}

// ---------------------------------------------------------------------------------------------
// Creation

O_Form::O_Form(platform::Component* owner, T_Access_Type access) : O_MedForm(owner, access) {
  form_data().Form_Type = T_Form_Type::ftO_Form;
}

O_Form::~O_Form() = default;

// Frees the list held before. Passing null means that the form has no loads.
void O_Form::Ctrl_Load_List(std::unique_ptr<o_ctrl_load_list> list) { f_ctrl_load_list = std::move(list); }

// Copies the handlers and control ids from the form's property object into members, which the rest
// of the class reads. A data entry property and a process property are alternatives: a process
// form gets no save, delete or navigation handlers, but gets the process event and the
// clear-after-process switch.
void O_Form::Set_Form_Defaults() {
  O_MedForm::Set_Form_Defaults();
  if (auto* prop = dynamic_cast<O_DEFrmProp*>(Form_Prop())) {
    F_Default_Events = prop->Default_Events ? 1 : 0;
    F_BSv_Ev = prop->Before_Save;
    F_Sv_Ev = prop->OnSave;
    F_ASv_Ev = prop->After_Save;
    F_Saved_Flds_Event = prop->Saved_Flds_Event;
    F_before_db_trans = prop->before_db_trans;
    F_after_db_trans = prop->After_db_trans;
    F_After_Commit = prop->After_Commit;
    F_After_Rollback = prop->After_Rollback;
    F_BDel_Ev = prop->Before_Delete;
    F_Del_Ev = prop->OnDelete;
    F_ADel_Ev = prop->After_Delete;
    F_Before_Clear_Form = prop->Before_Clear_Form;
    F_Clear_Ev = prop->OnClear;
    F_First_Ev = prop->OnFirst;
    F_Last_Ev = prop->OnLast;
    F_Next_Ev = prop->OnNext;
    F_Prev_Ev = prop->OnPrev;
    F_Date_Ctrl_Id = prop->Date_ctrl_Id;
    F_level_ctrl_id = prop->level_ctrl_id;
    F_detailed_ctrl_id = prop->detailed_ctrl_id;
    F_Prn_Ev = prop->OnPrint;
    F_before_print_event = prop->before_Print_event;
    F_after_print_event = prop->after_Print_event;
  } else if (auto* prop = dynamic_cast<O_PFrmProp*>(Form_Prop())) {
    F_Process_Ev = prop->OnDoIt;
    F_before_db_trans = prop->before_db_trans;
    F_after_db_trans = prop->After_db_trans;
    F_After_Commit = prop->After_Commit;
    F_After_Rollback = prop->After_Rollback;
    F_Before_Clear_Form = prop->Before_Clear_Form;
    F_Clear_Ev = prop->OnClear;
    f_clear_after_process = prop->clear_after_process;
  }
  if (form_has_form_attr(Form_Name()) == LOGIC_TRUE) Load_Form_Attr();
}

// The order matters: definition controls come first, then the clear, then the opener's parameters,
// which a later clear would wipe. The foStart state covers the whole start and makes Do_Clear_Form
// skip its question about changed data. The base class's result is returned at the end, but the
// steps after it run even when it is not 0.
T_Result O_Form::Activate_Form() {
  Add_Form_State(T_Form_Operation::foStart);
  // First, so the controls a definition file adds are linked to their masters and cleared with the
  // others.
  Read_Form_Definition_Files(*this);
  Adjust_Slave_Ctrls();
  Do_Clear_Form(this);
  Assign_Form_Params();
  Bind_Sub_Dicts();
  const T_Result r = O_MedForm::Activate_Form();
  init_approve_data();
  Load_Ctrl_Load_File(*this);
  Set_Record_Buttons();
  Create_Main_Controls();
  Adjust_Main_Controls();
  Remove_Form_State(T_Form_Operation::foStart);
  return r;
}

// Setting the state through here also refreshes the buttons and the shown state. Valid_Form_Id
// writes F_RecExist directly where that refresh would come too early.
void O_Form::RecExist(T_Logic exists) {
  F_RecExist = exists;
  Set_Record_Buttons();
}

// SAVE and MODIFY exclude each other: a new record offers SAVE under the add permission, and a
// stored one offers MODIFY under the update permission. Without a stored record the serial is
// dropped too, so F_RecExist must be true before this runs for a loaded one. Set_Button_Status may
// still hold back a button asked for here.
void O_Form::Set_Record_Buttons() {
  const bool exists = F_RecExist == LOGIC_TRUE;
  if (!exists) F_Record_Key.clear();
  if (Panel()) {
    Set_Button_Status("SYS_BTN_DELETE", exists ? get_perm_item(T_Perm_Type::ptDEL_PERM) : LOGIC_FALSE);
    if (!exists) {
      Set_Button_Status("SYS_BTN_MODIFY", LOGIC_FALSE);
      Set_Button_Status("SYS_BTN_SAVE", get_perm_item(T_Perm_Type::ptADD_PERM));
    } else {
      Set_Button_Status("SYS_BTN_SAVE", LOGIC_FALSE);
      Set_Button_Status("SYS_BTN_MODIFY", get_perm_item(T_Perm_Type::ptUPD_PERM));
    }
    // A record's mailbox is the stored record's, and only with the internal mail started.
    Set_Button_Status("BTN_DUREVE", exists && Record_Mailbox_Opener() ? LOGIC_TRUE : LOGIC_FALSE);
  }
  Show_Record_State();
}

// ---------------------------------------------------------------------------------------------
// Form parameters

void O_Form::Assign_Form_Params() {
  // The parameter text is a flat list of pairs, "FIELD;VALUE;FIELD;VALUE". A name without a value
  // at the end is ignored, so "CODE;10;YEAR" sets CODE only. Names are matched against field
  // names, not control ids, and every control on that field takes the value. A value cannot itself
  // contain ";".
  T_Strings parts;
  Split_Text(F_Form_Param, ";", parts);
  std::vector<O_Control*> given;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    const std::string name = Upper_Text(Trim_Text(parts[i]));
    for (int c = 0; c < Form_Controls().count(); ++c) {
      O_Control* ctrl = Form_Controls().Get_Index(c);
      if (ctrl && Upper_Text(ctrl->Fld_Name_Arab()) == name) {
        ctrl->AsText(parts[i + 1]);
        given.push_back(ctrl);
      }
    }
  }
  // Validation waits until the values are all in place, so a check that reads another given
  // control sees its new value.
  for (O_Control* c : given) c->DoValidate();
}

// Returns the first match with its spaces kept. An absent name and an empty value both give empty
// text.
std::string O_Form::Get_Value_From_Param(std::string_view name) const {
  T_Strings parts;
  Split_Text(F_Form_Param, ";", parts);
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
    if (Upper_Text(Trim_Text(parts[i])) == Upper_Text(name)) return parts[i + 1];
  return {};
}

// ---------------------------------------------------------------------------------------------
// Keys and records

void O_Form::Form_Key_Flds(O_Flds& key) const {
  // Key controls without a field name add nothing, so the result can be empty; callers test the
  // count before they read with it.
  key.clear_data();
  for (O_Control* c : Form_Key_Controls())
    if (!c->Fld_Name_Arab().empty()) key.Add_Text_Fld(c->Fld_Name_Arab(), c->AsText());
}

// Lists each table once, in control order, leaving out the master table and the controls that
// belong to lines. The const_cast is there because the control list has no const access here; the
// list is not changed.
std::vector<O_Table_Info*> O_Form::Collect_Extra_Master_Tables() const {
  std::vector<O_Table_Info*> tables;
  O_Table_Info* master = Master_Table_Info();
  auto& list = const_cast<O_Form*>(this)->Form_Controls();
  for (int i = 0; i < list.count(); ++i) {
    O_Control* c = list.Get_Index(i);
    if (!c || Is_Lines_Ctrl(c) || c->Other_Table() != LOGIC_TRUE) continue;
    O_Table_Info* t = c->Master_Table_Info();
    if (t && t != master && std::find(tables.begin(), tables.end(), t) == tables.end()) tables.push_back(t);
  }
  return tables;
}

// A null table collects the master row; otherwise only controls kept in that table are taken. A
// control kept in T1 is thus skipped for null and for T2 and taken for T1. A field already in the
// record is not overwritten, so a value put there by the caller, or by an earlier control, wins.
void O_Form::Copy_Form2Table_Flds(O_Flds& record, const O_Table_Info* table) const {
  auto& list = const_cast<O_Form*>(this)->Form_Controls();
  for (int i = 0; i < list.count(); ++i) {
    O_Control* c = list.Get_Index(i);
    if (!c || !c->F_Saved2Disk || c->External_Ctrl()) continue;
    // A control kept in another table is written there, never into the master row.
    const bool other = c->Other_Table() == LOGIC_TRUE;
    if (table ? (!other || c->Master_Table_Info() != table) : other) continue;
    const std::string aname = c->Fld_Name_Arab();
    if (aname.empty() || record.Fld_Is_Exist(aname)) continue;
    // A control with two values fills two fields, but only when the second field has a name of its
    // own; otherwise its single text goes under the first name.
    if (c->Two_Values() && !c->Fld_Name_Latin().empty() && c->Fld_Name_Latin() != aname) {
      record.Add_Text_Fld(aname, c->AText());
      record.Add_Text_Fld(c->Fld_Name_Latin(), c->LText());
    } else {
      record.Add_Text_Fld(aname, c->AsText());
    }
  }
  if (!table) Add_Sub_Form_Flds(record);
}

// True only when the row was read: a missing master table, an empty key and any code other than 0
// from the read all answer false.
T_Logic O_Form::Form_Key_Exists() {
  O_Table_Info* table = Master_Table_Info();
  O_Flds key;
  Form_Key_Flds(key);
  if (!table || key.count() == 0) return LOGIC_FALSE;
  O_Flds row;
  return Read_Rec_Info(session_id(), table, &key, "", &row) == 0 ? LOGIC_TRUE : LOGIC_FALSE;
}

void O_Form::Clear_Key_Control() {
  if (O_Control* key = Key_Control(); key && key->Auto_Number() == LOGIC_TRUE) key->Init_Data();
}

// Brings the list up to date on each call, adding a lines object for any grid with a table that
// has none yet, so grids added later are picked up. f_own_lines owns the objects made here, while
// f_lines holds plain pointers; these stay valid as the lists grow because the objects themselves
// do not move.
const std::vector<I_Form_Lines*>& O_Form::Form_Lines() {
  auto& list = Form_Controls();
  for (int i = 0; i < list.count(); ++i) {
    auto* grid = dynamic_cast<O_Grid*>(list.Get_Index(i));
    if (!grid || !grid->Table_Info()) continue;
    const bool held = std::any_of(f_lines.begin(), f_lines.end(), [&](I_Form_Lines* lines) {
      auto* bound = dynamic_cast<O_Grid_Lines*>(lines);
      return bound && &bound->Grid() == grid;
    });
    if (held) continue;
    f_own_lines.push_back(std::make_unique<O_Grid_Lines>(*grid));
    f_lines.push_back(f_own_lines.back().get());
  }
  return f_lines;
}

// ---------------------------------------------------------------------------------------------
// Record state checks

void O_Form::Set_Button_Status(std::string_view key, T_Logic on_off) {
  // Switching off goes straight through; switching on is filtered. While a stored record is
  // blocked, SAVE, MODIFY and DELETE stay off whoever asks, and DELETE also stays off while the
  // code is in use. This lets Set_Record_Buttons run again without undoing a block.
  if (on_off == LOGIC_TRUE) {
    const bool edit_key = key == "SYS_BTN_SAVE" || key == "SYS_BTN_MODIFY" || key == "SYS_BTN_DELETE";
    if (edit_key && f_edit_block != 0 && F_RecExist == LOGIC_TRUE) on_off = LOGIC_FALSE;
    if (key == "SYS_BTN_DELETE" && f_has_transaction == LOGIC_TRUE && F_RecExist == LOGIC_TRUE) on_off = LOGIC_FALSE;
  }
  O_MedForm::Set_Button_Status(key, on_off);
}

// The first reason is kept when several apply. A reason of 0 is stored as OP_VETOED, because 0 in
// f_edit_block means that nothing is blocked. The block lasts until the form is cleared or another
// key is accepted.
void O_Form::Block_Record_Edit(T_Result reason) {
  if (f_edit_block == 0) f_edit_block = reason != 0 ? reason : OP_VETOED;
  for (std::string_view b : {"SYS_BTN_DELETE", "SYS_BTN_SAVE", "SYS_BTN_MODIFY"}) Set_Button_Status(b, LOGIC_FALSE);
}

// Returns early when the state is unchanged, so control modes are not reset for nothing. Going
// back to false restores the initial modes but does not switch DELETE on; that is left to the next
// refresh of the buttons.
void O_Form::Has_Transaction(T_Logic has) {
  if (has == f_has_transaction) return;
  f_has_transaction = has;
  for (int i = 0; i < Form_Controls().count(); ++i) {
    O_Control* c = Form_Controls().Get_Index(i);
    if (!c || c->F_Has_Trans_Mode == T_Control_Mode::CONTROL_IS_UNKNOWN) continue;
    if (has == LOGIC_TRUE)
      c->Ctrl_Mode(c->F_Has_Trans_Mode);
    else
      c->Init_Mode();
  }
  if (has == LOGIC_TRUE) Set_Button_Status("SYS_BTN_DELETE", LOGIC_FALSE);
}

// Works in two steps, the cheaper first: a look for a sub-code in the code's own dictionary, then
// a search of the tables that refer to it. The answer is also stored through Has_Transaction,
// which changes control modes and the DELETE button. The last key control counts as the code.
T_Logic O_Form::Key_Has_Transaction() {
  const auto keys = Form_Key_Controls();
  if (keys.empty()) return LOGIC_FALSE;
  O_Control* key = keys.back();
  const std::string sid = session_id();
  const std::string code = Trim_Text(key->AsText());
  T_Logic has = LOGIC_FALSE;
  // A levelled code with sub-codes: the first code above it in the dictionary's table begins with it.
  O_Dict* dict = key->Dictionary();
  if (dict && dict->Table_Info() && dict->max_levels() > 1 && !code.empty()) {
    if (const std::unique_ptr<O_Flds> dict_key = dict->Key_Flds(code); dict_key && dict_key->count() > 0) {
      O_Flds next;
      if (Read_Rec_By_Key_Op_Info(sid, dict->Table_Info(), *dict_key, "", ">", &next) == 0) {
        const std::string next_code = Trim_Text(next.Name_AsText(dict->AFld_Name()));
        // With code "12", a next code "1201" is longer and begins with it, so "12" is in use; a
        // next code "13" is not below it.
        if (next_code.size() > code.size() && next_code.compare(0, code.size(), code) == 0) has = LOGIC_TRUE;
      }
    }
  }
  if (has != LOGIC_TRUE) {
    if (!f_trans_tables_loaded) {
      // The flag, and not an empty list, records that the tables were fetched, so a dictionary
      // without any is not asked again for each record.
      f_trans_tables_loaded = true;
      const std::string dict_id = !key->Dict_ID().empty() ? key->Dict_ID() : Dict_ID();
      f_trans_tables = copy_dict_fld_transactions(dict_id, get_session_comp_id(sid));
    }
    O_Flds key_rec;
    for (O_Control* c : keys) key_rec.Add_Text_Fld(c->Fld_Name_Arab(), c->AsText());
    O_Table_Info* own = key->Master_Table_Info() ? key->Master_Table_Info() : Master_Table_Info();
    const std::string own_name = own ? Get_Physical_Table_Name(sid, own) : std::string();
    for (const auto& trans : f_trans_tables) {
      O_Flds k;
      // A listed table may name the controls that supply its key, separated by ";". Otherwise the
      // form's own key is used.
      if (!Trim_Text(trans->Fld_Ctrl).empty()) {
        T_Strings ids;
        Split_Text(trans->Fld_Ctrl, ";", ids);
        for (const std::string& id : ids)
          if (auto* c = dynamic_cast<O_Control*>(Get_Control(Trim_Text(id)))) k.Add_Text_Fld(c->Fld_Name_Arab(), c->AsText());
      } else {
        k.Add_Flds(key_rec);
      }
      O_Table_Info* table = fld_trans_table_info(sid, *trans);
      // Physical names are compared because the record may be referred to from its own table.
      // There a plain search by the key could find the record itself, so the test for a son is
      // used instead.
      const bool same_table = table && !own_name.empty() && Get_Physical_Table_Name(sid, table) == own_name;
      if ((same_table ? fld_trans_has_son(sid, *trans, k) : fld_trans_has_row(sid, *trans, k)) == LOGIC_TRUE) {
        has = LOGIC_TRUE;
        break;
      }
    }
  }
  Has_Transaction(has);
  return has;
}

// A form without a date control, or with an empty date, is not checked and passes. Any refusal by
// the company check becomes DATE_CLOSED.
T_Result O_Form::Check_Module_Close_Date() {
  if (F_Date_Ctrl_Id.empty()) return 0;
  auto* date = dynamic_cast<O_Control*>(Get_Control(F_Date_Ctrl_Id));
  if (!date || date->Empty_Data() == LOGIC_TRUE) return 0;
  return check_comp_close_date(session_id(), Owner_Module_Id(), date->AsText()) != 0 ? DATE_CLOSED : 0;
}

// Most refusals here do not fail the load: the reason is shown, editing is blocked, and 0 is
// returned so the record stays visible read-only. Only a posted record on a form that may not
// navigate to posted ones returns a code. Several reasons can be shown in turn, but the block
// keeps the first.
T_Result O_Form::Check_Loaded_Record(const O_Flds& row) {
  // A code used elsewhere cannot be deleted.
  Key_Has_Transaction();
  auto refuse = [this](T_Result code) {
    Execute_Error(code);
    Block_Record_Edit(code);
  };
  if (const T_Result closed = Check_Module_Close_Date(); closed != 0) refuse(closed);
  T_Result owner = 0;
  if (F_Check_System_Rec == LOGIC_TRUE)
    if (owner = Check_Rec_Owner(&row); owner != 0) refuse(owner);
  if (const T_Result period = Check_Open_Period(); period != 0) refuse(period);
  // A record made by the system or by another entity (a consolidated voucher, which is posted as
  // well) has already been shown read-only with its reason: its posted state adds nothing to say.
  if (owner == 0 && Check_Rec_Posted(&row) != 0 && F_edit_with_Posted != LOGIC_TRUE) {
    // Refused outright (the key's check shows the code), or shown and kept read-only.
    if (F_Navigate_with_Posted != LOGIC_TRUE) {
      Block_Record_Edit(REC_POSTED);
      return REC_POSTED;
    }
    refuse(REC_POSTED);
  }
  return 0;
}

// Rereads the row by its serial and compares it with F_Current_Flds. A new record, or one without
// a serial or loaded fields, has nothing to compare and passes. A row that can no longer be read
// counts as changed, which covers a deletion by someone else.
T_Result O_Form::Check_Current_Record_Header() {
  O_Table_Info* table = Master_Table_Info();
  if (F_RecExist != LOGIC_TRUE || !table || F_Record_Key.empty() || F_Current_Flds.count() == 0) return 0;
  O_Flds stored;
  if (Read_Serial_Rec_Info(session_id(), table, F_Record_Key, &stored) != 0) return RECORD_CHANGED;
  // The values kept in other tables are not the master row's.
  std::set<std::string> elsewhere;
  for (O_Table_Info* extra : Collect_Extra_Master_Tables()) {
    O_Flds kept_there;
    Copy_Form2Table_Flds(kept_there, extra);
    for (int i = 0; i < kept_there.count(); ++i) elsewhere.insert(Upper_Text(kept_there.Get(i)->Name()));
  }
  // Every column loaded onto the form must read as it did then.
  for (int i = 0; i < F_Current_Flds.count(); ++i) {
    const O_Fld* loaded = F_Current_Flds.Get(i);
    if (!loaded || loaded->Name().empty() || elsewhere.count(Upper_Text(loaded->Name()))) continue;
    const O_Fld* now = stored.Fld_Is_Exist(loaded->Name());
    // Both sides are trimmed, so padding added by the database is not taken for a change. A loaded
    // field that the stored row lacks is skipped.
    if (now && Trim_Text(now->AsText()) != Trim_Text(loaded->AsText())) return RECORD_CHANGED;
  }
  return 0;
}

// The header is checked before the lines, and the first difference ends the check.
T_Result O_Form::Check_Current_Record() {
  if (const T_Result r = Check_Current_Record_Header(); r != 0) return r;
  for (I_Form_Lines* lines : Form_Lines())
    if (const T_Result r = lines->Stored_Lines_Changed(session_id()); r != 0) return r;
  return 0;
}

// If levels are two and four characters long, "1203" is on level 2 and needs "12" stored as a
// summary code. First-level codes, empty codes and single-level formats pass. The dictionary's
// format is preferred over the control's own.
T_Result O_Form::Check_Summary_Father(O_Control& control) {
  O_Dict* dict = control.Dictionary();
  const O_Format& format = dict ? dict->Format : control.Format();
  if (format.Max_levels() < 2) return 0;
  const std::string code = Trim_Text(control.AsText());
  if (code.empty()) return 0;
  const int level = format.Get_Level(code);
  if (level <= 1) return 0;
  const std::string father = Trim_Text(format.Level_Text(code, level - 1));
  // The cut text must itself be a code exactly one level up; otherwise there is no father to look
  // for. Without a dictionary this check of the shape is all that can be done.
  if (format.Get_Level(father) != level - 1) return FATHER_NOT_EXIST;
  if (!dict) return 0;
  O_Table_Info* table = dict->Table_Info() ? dict->Table_Info() : Master_Table_Info();
  const std::unique_ptr<O_Flds> key = dict->Key_Flds(father);
  if (!table || !key || key->count() == 0) return 0;
  O_Flds row;
  if (Read_Rec_Info(session_id(), table, key.get(), "", &row) != 0) return FATHER_NOT_EXIST;
  const std::string detailed_fld = !dict->Detailed_Fld_Name.empty() ? dict->Detailed_Fld_Name : std::string("DETAILED");
  const O_Fld* detailed = row.Fld_Is_Exist(detailed_fld);
  // A father without the column counts as a detail code, as one reading "1".
  if (!detailed || Trim_Text(detailed->AsText()) == "1") return FATHER_DETAILED;
  return 0;
}

// A basic dictionary is checked for new records only, a voucher dictionary for stored ones only.
// The result therefore depends on F_RecExist, which Valid_Form_Id sets to false around its call
// for a new code.
T_Result O_Form::Check_System_Prefix(O_Control& control) {
  O_Dict* dict = control.Dictionary();
  const std::string prefix = get_dict_auto_num_prefix(dict);
  if (prefix.empty()) return 0;
  const std::string code = Trim_Text(control.AsText());
  const bool begins = code.compare(0, prefix.size(), prefix) == 0;
  if (dict->Status == T_Dict_Status::dtBasic && F_RecExist != LOGIC_TRUE && dict->max_levels() <= 1 &&
      dict->Format.Segments().Count() <= 1)
    return code == prefix || !begins ? SYSTEM_PREFIX_MISSING : 0;
  if (dict->Status == T_Dict_Status::dtVoucher && F_RecExist == LOGIC_TRUE && !begins) return SYSTEM_PREFIX_MISSING;
  return 0;
}

// Merges into what is already kept: a field missing from the record leaves its earlier value.
// Clear_Rec_Info must therefore run first when another record is loaded, or the old record's owner
// and dates would remain.
void O_Form::Keep_Rec_Info(const O_Flds& record) {
  for (const char* name : {"MODULE_ID", "COMP_ID", "S_SERIAL", "USER_ID", "ADD_DATE", "LAST_DATE", "ADD_TIME", "LAST_TIME"}) {
    const O_Fld* f = record.Fld_Is_Exist(name);
    if (!f) continue;
    if (O_Fld* kept = f_rec_info.Fld_Is_Exist(name))
      kept->AsText(f->AsText());
    else
      f_rec_info.Add_Text_Fld(name, f->AsText());
  }
}

// A code on the last level, or in a format of one level, can have nothing below it, so it is fixed
// to "1" and locked. With three levels, a level 3 code is locked, while one on level 2 leaves the
// choice to the user.
void O_Form::Set_Detailed(O_Control& id_control, O_Control& detailed) {
  O_Dict* dict = id_control.Dictionary();
  const O_Format& format = dict ? dict->Format : id_control.Format();
  const int levels = format.Max_levels();
  const std::string code = Trim_Text(id_control.AsText());
  if (levels <= 1 || (!code.empty() && format.Get_Level(code) >= levels)) {
    detailed.AsText("1");
    detailed.Disable_Ctrl();
    Init_Extra_Info_Mode();
    return;
  }
  if (F_RecExist != LOGIC_TRUE) {
    detailed.Init_Mode();
    return;
  }
  if (Trim_Text(detailed.AsText()) == "1")
    Init_Extra_Info_Mode();
  else
    Set_Extra_Info_Mode();
  // A stored code already in use may not switch between summary and detail, so the box is locked.
  if (f_has_transaction == LOGIC_TRUE)
    detailed.Disable_Ctrl();
  else
    detailed.Init_Mode();
}

// ---------------------------------------------------------------------------------------------
// Clearing

void O_Form::Do_Clear_Form(platform::Component* sender) {
  // The form's own event can veto the clear before the user is asked about unsaved changes. The
  // question is skipped during the start, when the user has not entered anything yet.
  if (Fire_Logic_Event(F_Before_Clear_Form, this) != LOGIC_TRUE) return;
  if (Running_State(T_Form_Operation::foStart) != LOGIC_TRUE && Confirm_Form_Data_Changed() != LOGIC_TRUE) return;
  Add_Form_State(T_Form_Operation::foClear);
  Clear_Form();
  Set_Record_Buttons();
  if (F_Clear_Ev) F_Clear_Ev(this);
  // The box holding the focus keeps it across the clear, but what it held is gone: it starts again
  // from what the clear left in it (the form's proposal: a type's numbering kind, a voucher's date),
  // as when it is entered. Else leaving it would take that proposal for the user's change.
  if (O_Control* active = Data_Control_Of(active_control())) active->assign_Old_Value();
  Remove_Form_State(T_Form_Operation::foClear);
}

void O_Form::Clear_Form() { Init_Form(); }

// Returns the form to an empty new record. Besides the clear command, it serves code that clears
// without asking, so it puts no question to the user and fires no before-clear event.
void O_Form::Init_Form() {
  f_edit_block = 0;
  f_has_transaction = LOGIC_FALSE;
  F_record_Close_Level = 0;
  f_approve_status = t_approve_status::asnone;
  f_rec_approved = false;
  f_trans_dict_approve_type = f_org_dict_approve_type;
  Clear_Rec_Info();
  // Through the property: the record buttons and the footer's record state follow a clear made by
  // any road, not only by the CLEAR command.
  RecExist(LOGIC_FALSE);
  F_Record_Key.clear();
  Show_First_Pages();
  Clear_From_Control(-1, nullptr);
  // The modes after the values: clearing may change a mode (a grid cell editor's among them).
  Init_Form_Mode();
  for (I_Form_Lines* lines : Form_Lines()) lines->Clear_Lines();
  Adjust_Main_Controls();
  Init_Swap_Data();
  F_Current_Flds.clear_data();
  // Comes last, because emptying controls and lines can itself mark the form as changed.
  DataChanged(LOGIC_FALSE);
}

// ---------------------------------------------------------------------------------------------
// Retrieval

T_Result O_Form::Valid_Id(O_CustomControl& control) {
  // The filter event runs first because it may set F_valid_Filter, which is passed on in the next
  // step. A control that is not an O_Control has no key to validate and passes.
  auto* c = dynamic_cast<O_Control*>(&control);
  if (!c) return 0;
  control.Do_Filter_Event();
  return Valid_Form_Id(*c, control.F_valid_Filter);
}

// Reads the row behind the key and takes one of three ways: a refusal, a new record, or a stored
// record copied onto the form. Refusals made before the copy put F_RecExist back to its earlier
// value and leave the loaded data alone. An empty key, or a form without a master table, passes.
T_Result O_Form::Valid_Form_Id(O_Control& key, std::string_view filter) {
  if (key.Empty_Data() == LOGIC_TRUE) return 0;
  O_Table_Info* table = Master_Table_Info();
  if (!table) return 0;
  // A levelled code whose dictionary asks for a father must sit under a stored summary code.
  if (key.F_Must_Has_Father)
    if (const T_Result father = Check_Summary_Father(key); father != 0) return father;
  const T_Logic before = F_RecExist;
  O_Flds k;
  Form_Key_Flds(k);
  O_Flds row;
  const T_Result read = Read_Rec_Info(session_id(), table, &k, filter, &row);
  // A real read error stops here, before anything on the form has changed; a missing row is a
  // normal case and goes on as a new code.
  if (read != 0 && read != DATA_NOT_EXIST) return read;
  const bool check_prefix = key.F_Disable_Prefix != LOGIC_TRUE;
  if (read == DATA_NOT_EXIST) {
    // An automatic number that does not exist cannot be typed in.
    if (key.Auto_Number() == LOGIC_TRUE && F_Not_Main_Dict_Form != LOGIC_TRUE) {
      F_RecExist = before;
      return AUTO_CODE_MISSING;
    }
    // A new code carries the system prefix of its dictionary.
    if (check_prefix) {
      T_Result prefix = Check_Code_Prefix(key.AsText(), key.Dictionary());
      if (prefix == 0) {
        // Check_System_Prefix applies its rule for basic dictionaries only while no record exists.
        // The flag is lowered for this call and restored after it, since the code may still be
        // refused.
        F_RecExist = LOGIC_FALSE;
        prefix = Check_System_Prefix(key);
        F_RecExist = before;
      }
      if (prefix != 0) return prefix;
    }
    f_edit_block = 0;
    Clear_Rec_Info();
    Has_Transaction(LOGIC_FALSE);
    F_record_Close_Level = 0;
    // A new key after a loaded record: nothing of that record stays behind the key.
    if (before == LOGIC_TRUE) {
      // Controls that depend on a master control are cleared wherever they stand, then the
      // controls after the key in tab order. The key and what stands before it keep their values,
      // as they form the new code.
      for (int i = 0; i < Form_Controls().count(); ++i)
        if (O_Control* c = Form_Controls().Get_Index(i); c && !c->Master_Ctrl_ID().empty()) c->Clear_Data();
      Clear_From_Control(key.tab_order() + 1, key.parent());
      for (I_Form_Lines* lines : Form_Lines()) lines->Clear_Lines();
    }
    RecExist(LOGIC_FALSE);
    return 0;
  }
  // A code secured from the user is not brought onto the form.
  const std::string dict_id = !key.Dict_ID().empty() ? key.Dict_ID() : Dict_ID();
  if (code_is_accessible(session_id(), key.AsText(), dict_id) != LOGIC_TRUE) {
    F_RecExist = before;
    return CODE_SECURED;
  }
  if (check_prefix)
    if (const T_Result prefix = Check_Code_Prefix(key.AsText(), key.Dictionary()); prefix != 0) {
      F_RecExist = before;
      return prefix;
    }
  Clear_Rec_Info();
  Keep_Rec_Info(row);
  // The serial identifies this exact row later, when Check_Current_Record_Header reads it again.
  F_Record_Key = row.Name_AsText("S_SERIAL");
  // The values kept in other tables join the record, under the same key.
  for (O_Table_Info* extra : Collect_Extra_Master_Tables()) {
    O_Flds extra_row;
    // A record without a row in the extra table is normal; those fields then keep what the master
    // row gave them.
    if (Read_Rec_Info(session_id(), extra, &k, "", &extra_row) != 0) continue;
    // The fields of the controls kept there are that table's, whatever the master row holds.
    O_Flds kept_there;
    Copy_Form2Table_Flds(kept_there, extra);
    for (int i = 0; i < kept_there.count(); ++i) {
      const O_Fld* f = extra_row.Fld_Is_Exist(kept_there.Get(i)->Name());
      if (!f) continue;
      if (O_Fld* mine = row.Fld_Is_Exist(f->Name()))
        mine->AsText(f->AsText());
      else
        row.Add_Fld(f->Name(), f->Value());
    }
  }
  // A document whose posted state its dictionary keeps elsewhere is judged by that state.
  Read_Dict_Posted_Flag(key, row);
  // Set directly and before the copy: handlers run by the copy must see a stored record, and
  // Set_Record_Buttons would drop the serial while this is false. The buttons follow through
  // RecExist once the values are in.
  F_RecExist = LOGIC_TRUE;
  f_edit_block = 0;
  // Puts the control modes back for the copy. The real answer for this code comes from
  // Check_Loaded_Record at the end.
  Has_Transaction(LOGIC_FALSE);
  const T_Result r = Copy_Flds2Form(row);
  Copy_Main_Controls_Data();
  RecExist(LOGIC_TRUE);
  if (r != 0) {
    // What the failed copy left behind the key is not the record's.
    Clear_From_Control(key.tab_order() + 1, key.parent());
    Block_Record_Edit(r);
    return r;
  }
  return Check_Loaded_Record(row);
}

// The foLoadFromDisk state marks these assignments as loading and not as user input; it is removed
// even when the grids fail. The copy of the row in F_Current_Flds also holds values from extra
// tables, which is why the later comparison has to leave those out.
T_Result O_Form::Copy_Flds2Form(const O_Flds& record) {
  Add_Form_State(T_Form_Operation::foLoadFromDisk);
  Copy_Flds2Form_Header(record);
  const T_Result r = Fill_Grids();
  // Calculated controls and columns follow the values just loaded, every row.
  Refresh_Calc_Ctrls(0);
  F_Current_Flds.clear_data();
  F_Current_Flds.Add_Flds(record);
  DataChanged(LOGIC_FALSE);
  Remove_Form_State(T_Form_Operation::foLoadFromDisk);
  return r;
}

// ---------------------------------------------------------------------------------------------
// Navigation

T_Result O_Form::Read_Nav_Rec(int direction, std::string_view extra, O_Flds& row) {
  O_Control* key = Key_Control();
  O_Table_Info* table = Master_Table_Info();
  if (!key || !table) return DATA_NOT_EXIST;
  const auto keys = Form_Key_Controls();
  std::string order;
  for (O_Control* c : keys) order += (order.empty() ? "" : ",") + Upper_Text(c->Fld_Name_Arab());
  T_Bound_Values bound;
  T_Strings cond;
  const auto add = [&](const std::string& condition) {
    // The brackets keep a filter that contains "or" together: "X=1 or Y=2" joined bare with a
    // further "and" would let through rows that fail the further condition.
    if (!Trim_Text(condition).empty()) cond.push_back("(" + condition + ")");
  };
  add(std::string(extra));
  // Only the records the key could be given by hand: its dictionary's codes (its system prefix, its
  // master key values, its extra filter), those its validation lets through, and those its
  // dictionary and the form navigate.
  add(key->Dict_Filter("A"));
  key->Do_Filter_Event();
  add(key->F_valid_Filter);
  if (const O_Dict* dict = key->Dictionary()) add(dict->navigation_filter);
  add(f_navigation_filter);
  const std::string name = "A." + Upper_Text(key->Fld_Name_Arab());
  // The current value is bound; only the designed field name becomes SQL text.
  if (direction == 2) cond.push_back(name + " > " + Bind_Slot(bound, platform::Value(key->AsText())));
  if (direction == 3) cond.push_back(name + " < " + Bind_Slot(bound, platform::Value(key->AsText())));
  // Last and previous read backwards so that the first row is the wanted one. With codes 10, 20
  // and 30 and the form on 30, previous asks for codes below 30 in descending order and gets 20.
  const bool descending = direction == 1 || direction == 3;
  std::string where;
  for (const std::string& c : cond) where += (where.empty() ? "" : " and ") + c;
  return Read_Row(session_id(), table->Name(), "A.*", &row, where.empty() ? T_Strings{} : T_Strings{where},
                  descending, order, &bound);
}

// When the user keeps the changed data, 0 is returned, so no message follows.
T_Result O_Form::Move_Record(int direction, std::string_view extra) {
  if (Confirm_Form_Data_Changed() != LOGIC_TRUE) return 0;
  O_Control* key = Key_Control();
  if (!key) return 0;
  O_Flds row;
  // Must be read before the clear: next and previous start from the key's current value, which the
  // clear removes.
  const T_Result r = Read_Nav_Rec(direction, extra, row);
  if (r != 0) return r;
  Do_Clear_Form(this);
  key->AsText(row.Name_AsText(key->Fld_Name_Arab()));
  return Valid_Form_Id(*key, "");
}

T_Result O_Form::First_Record(std::string_view extra) { return Move_Record(0, extra); }
T_Result O_Form::Last_Record(std::string_view extra) { return Move_Record(1, extra); }
// Whatever code Move_Record gives back, a missing row or a refused one, the caller sees
// NO_MORE_NEXT. First_Record and Last_Record pass the original code on.
T_Result O_Form::Next_Record(std::string_view extra) {
  const T_Result r = Move_Record(2, extra);
  return r != 0 ? NO_MORE_NEXT : 0;
}
T_Result O_Form::Prev_Record(std::string_view extra) {
  const T_Result r = Move_Record(3, extra);
  return r != 0 ? NO_MORE_PREV : 0;
}

namespace {
// A handler of the form replaces the built-in move completely, and its outcome is not reported:
// the result is 0. Without a handler the move runs only when default events are on, and its error
// is shown here.
T_Result Run_Nav(O_Form& f, const T_Form_Notify& handler, const std::function<T_Result()>& built_in) {
  if (handler) {
    handler(&f);
    return 0;
  }
  if (f.F_Default_Events != 1) return 0;
  const T_Result r = built_in();
  if (r != 0) f.Execute_Error(r);
  return r;
}
}  // namespace

T_Result O_Form::Do_First() { return Run_Nav(*this, F_First_Ev, [this] { return First_Record(); }); }
T_Result O_Form::Do_Last() { return Run_Nav(*this, F_Last_Ev, [this] { return Last_Record(); }); }
T_Result O_Form::Do_Next() { return Run_Nav(*this, F_Next_Ev, [this] { return Next_Record(); }); }
T_Result O_Form::Do_Prev() { return Run_Nav(*this, F_Prev_Ev, [this] { return Prev_Record(); }); }

// ---------------------------------------------------------------------------------------------
// Calculated controls

void O_Form::Set_Ctrl_Expression(std::string_view control_id, std::string_view expression) {
  // For TOTAL with "QTY*PRICE" this adds "#TOTAL;QTY" and "#TOTAL;PRICE" to the calculation list,
  // which tells Calc_Exp_Ctrl_Id what to recompute when an operand changes. Setting a new
  // expression for the same control replaces its text.
  const std::string id = Upper_Text(Trim_Text(control_id));
  f_expressions.erase(std::remove_if(f_expressions.begin(), f_expressions.end(),
                                     [&](const auto& e) { return e.first == id; }),
                      f_expressions.end());
  f_expressions.emplace_back(id, std::string(expression));
  for (const std::string& operand : Operand_Ids(expression)) {
    const std::string entry = "#" + id + ";" + operand;
    if (std::find(F_Calc_Ctrl_List.begin(), F_Calc_Ctrl_List.end(), entry) == F_Calc_Ctrl_List.end())
      F_Calc_Ctrl_List.push_back(entry);
  }
}

// Sources are tried in order: a numeric control, then the Column_Total hook, then a grid column's
// sum. Once the hook is set, its answer is final and the grids are not searched. An empty control
// counts as 0, while no value at all lets the parser try the word as a number.
std::optional<long double> O_Form::Operand_Value(const std::string& operand_id) const {
  if (auto* c = dynamic_cast<O_Control*>(Get_Control(operand_id)); c && c->Data_Type() == T_Data_Type::IS_NUMBER) {
    if (c->Empty_Data() == LOGIC_TRUE) return 0.0L;
    return c->AsNum();
  }
  if (Column_Total) return Column_Total(operand_id);
  // A numeric column of one of the form's grids gives its total.
  auto& list = const_cast<O_Form*>(this)->Form_Controls();
  for (int i = 0; i < list.count(); ++i) {
    auto* grid = dynamic_cast<O_Custom_Grid*>(list.Get_Index(i));
    O_Column* column = grid ? grid->get_column_by_id(operand_id) : nullptr;
    if (!column || column->Data_Type() != T_Data_Type::IS_NUMBER) continue;
    long double total = 0;
    // Rows count from 1, up to and including Row_Count.
    for (int r = 1; r <= grid->Row_Count(); ++r) total += column->Get_AsNum(r);
    return total;
  }
  return std::nullopt;
}

int O_Form::Calc_Exp_Ctrl(O_CustomControl& control, int row) {
  (void)row;
  return Calc_Exp_Ctrl_Id(control.ID().empty() ? control.name() : control.ID());
}

int O_Form::Calc_Exp_Ctrl_Id(std::string_view control_id) {
  // Writing a result below can itself report a change and lead back here. The flag turns that
  // inner call away with -1, and Done lowers it again on every way out.
  if (f_calculating) return -1;
  f_calculating = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{f_calculating};
  // Worked on as a copy, since entries are struck off while computing and the form needs the full
  // list for the next change.
  std::vector<std::string> work = F_Calc_Ctrl_List;
  int result = -1;
  // Depth first from the changed control; every calculated control is computed once per change,
  // which also ends a circle of expressions.
  std::function<void(const std::string&)> from = [&](const std::string& changed) {
    for (;;) {
      // The leading ";" makes the match cover the whole operand: ";QTY" fits "#TOTAL;QTY" but not
      // "#TOTAL;BIGQTY".
      const std::string needle = ";" + changed;
      auto it = std::find_if(work.begin(), work.end(), [&](const std::string& e) {
        return e.size() >= needle.size() && e.compare(e.size() - needle.size(), needle.size(), needle) == 0;
      });
      if (it == work.end()) return;
      // In "#TOTAL;QTY" the ";" is at position 6, so five characters from position 1 give TOTAL.
      const std::string calc = it->substr(1, it->find(';') - 1);
      work.erase(std::remove_if(work.begin(), work.end(),
                                [&](const std::string& e) { return e.rfind("#" + calc + ";", 0) == 0; }),
                 work.end());
      auto* target = dynamic_cast<O_Control*>(Get_Control(calc));
      auto exp = std::find_if(f_expressions.begin(), f_expressions.end(), [&](const auto& e) { return e.first == calc; });
      if (!target || exp == f_expressions.end()) return;
      const auto value = Calc_Num_Exp_Text(exp->second, [this](const std::string& id) { return Operand_Value(id); });
      // Without a value the target keeps what it held, and this branch stops, so controls that
      // depend on it are not computed from an outdated number.
      if (!value) {
        result = -1;
        return;
      }
      target->AsNum(*value);
      result = 0;
      // Continues with what depends on the control just computed: a change of QTY updates TOTAL,
      // and then a tax based on TOTAL.
      from(calc);
    }
  };
  from(Upper_Text(Trim_Text(control_id)));
  return result;
}

// ---------------------------------------------------------------------------------------------
// The process road

T_Result O_Form::Do_Process() {
  // Runs the form's process event inside Write_Frame and then the commit or rollback follow-up.
  // The control being edited is validated first, so a half-typed value does not reach the process.
  // A form without a process event does nothing and returns 0.
  if (!F_Process_Ev) return 0;
  if (Valid_current_Control() != LOGIC_TRUE) return -2;
  if (DB_On_Progress() == LOGIC_TRUE) {
    Execute_Error(DB_IN_PROGRESS);
    return DB_IN_PROGRESS;
  }
  f_error_shown = false;
  f_current_form_op = T_Form_Operation::foProcess;
  F_Op_Error = 0;
  const T_Result result = Write_Frame([this] {
    F_Process_Ev(this);
    // The first error wins: the handler's own, then the session's, then a failed log entry. The
    // log is written inside the frame, so a process that cannot be logged counts as failed.
    if (F_Op_Error == 0) F_Op_Error = get_session_error_no(session_id());
    if (F_Op_Error == 0 && Log_Form_Operation(T_Form_Operation::foProcess) != 0) F_Op_Error = OP_DB_ERROR;
    return F_Op_Error;
  });
  if (result != 0)
    DoAfter_Rollback(result);
  else
    DoAfter_Commit(0);
  // Fires after success and after failure alike; the commit and rollback follow-ups have already
  // run by then.
  if (F_after_db_trans) F_after_db_trans(this);
  if (result == 0 && f_clear_after_process == LOGIC_TRUE) Do_Clear_Form(this);
  F_Op_Error = 0;
  f_current_form_op = T_Form_Operation::foNone;
  // Closing comes last, after the operation state is reset, and only after success, so a failed
  // process keeps its data on the screen.
  if (result == 0 && Fire_Mode() == T_Form_Fire_Mode::ffmSlave) close();
  return result;
}

T_Result O_Form::Release_Record_Lock(std::string_view dict_id) { return 0; }

}  // namespace zyl
