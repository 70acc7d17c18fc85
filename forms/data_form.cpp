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
#include "forms/approvals.h"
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

// A grid (the data-bound lines, or any holder of rows on the form) is no header control: its rows
// are neither required header values nor filled from the header's record.
bool Is_Lines_Ctrl(O_Control* c) { return dynamic_cast<I_Form_Lines*>(c) || dynamic_cast<O_Custom_Grid*>(c); }

T_Logic& Progress_Flag() {
  static T_Logic flag = LOGIC_FALSE;
  return flag;
}

// Paused framework timers for the time of a write, resumed however the write ends.
struct Timers_Paused {
  Timers_Paused() { stop_running_timers(); }
  ~Timers_Paused() { resume_run_timers(); }
};

std::string Key_Names(const O_Dict* dict) {
  std::string names = dict ? dict->Fld_Names_Arab() : std::string();
  return names;
}

}  // namespace

T_Logic DB_On_Progress() { return Progress_Flag(); }
void DB_On_Progress(T_Logic on) { Progress_Flag() = on; }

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
    seen.insert(Upper_Text(Trim_Text(current)));
    const std::string alternate = Trim_Text(row.Name_AsText("S_ALTERNATE_ID"));
    // A held code without alternate, or alternates that come back to a code already seen, stop here.
    if (use_alternate != LOGIC_TRUE || alternate.empty() || seen.count(Upper_Text(alternate))) return CODE_HELD;
    current = alternate;
  }
}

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

class Exp_Parser {
 public:
  Exp_Parser(std::string_view text, const T_Operand_Value& value_of) : s_(text), value_of_(value_of) {}
  std::optional<long double> Parse() {
    auto v = Sum();
    Skip();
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
    auto v = (this->*next)();
    for (;;) {
      Skip();
      if (!v || pos_ >= s_.size() || (s_[pos_] != op1 && s_[pos_] != op2)) return v;
      const char op = s_[pos_++];
      auto r = (this->*next)();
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
    while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_' || s_[pos_] == '.'))
      ++pos_;
    if (start == pos_) return std::nullopt;
    const std::string word(s_.substr(start, pos_ - start));
    // An operand's own value first; a literal number only when no operand of that name has one.
    if (auto v = value_of_(Upper_Text(word))) return v;
    char* end = nullptr;
    const long double n = std::strtold(word.c_str(), &end);
    if (end && *end == '\0') return n;
    return std::nullopt;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  const T_Operand_Value& value_of_;
};

// The operand ids of an expression (words that are not numbers), upper-cased.
std::vector<std::string> Operand_Ids(std::string_view expression) {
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
  flush();
  return ids;
}

}  // namespace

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

T_Result O_Form::Activate_Form() {
  Add_Form_State(T_Form_Operation::foStart);
  Adjust_Slave_Ctrls();
  Do_Clear_Form(this);
  Assign_Form_Params();
  Bind_Sub_Dicts();
  const T_Result r = O_MedForm::Activate_Form();
  init_approve_data();
  Set_Record_Buttons();
  Create_Main_Controls();
  Adjust_Main_Controls();
  Remove_Form_State(T_Form_Operation::foStart);
  return r;
}

void O_Form::RecExist(T_Logic exists) {
  F_RecExist = exists;
  Set_Record_Buttons();
}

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
  }
  Show_Record_State();
}

// ---------------------------------------------------------------------------------------------
// Form parameters

void O_Form::Assign_Form_Params() {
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
  for (O_Control* c : given) c->DoValidate();
}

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
  key.clear_data();
  for (O_Control* c : Form_Key_Controls())
    if (!c->Fld_Name_Arab().empty()) key.Add_Text_Fld(c->Fld_Name_Arab(), c->AsText());
}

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
    if (c->Two_Values() && !c->Fld_Name_Latin().empty() && c->Fld_Name_Latin() != aname) {
      record.Add_Text_Fld(aname, c->AText());
      record.Add_Text_Fld(c->Fld_Name_Latin(), c->LText());
    } else {
      record.Add_Text_Fld(aname, c->AsText());
    }
  }
  if (!table) Add_Sub_Form_Flds(record);
}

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
  if (on_off == LOGIC_TRUE) {
    const bool edit_key = key == "SYS_BTN_SAVE" || key == "SYS_BTN_MODIFY" || key == "SYS_BTN_DELETE";
    if (edit_key && f_edit_block != 0 && F_RecExist == LOGIC_TRUE) on_off = LOGIC_FALSE;
    if (key == "SYS_BTN_DELETE" && f_has_transaction == LOGIC_TRUE && F_RecExist == LOGIC_TRUE) on_off = LOGIC_FALSE;
  }
  O_MedForm::Set_Button_Status(key, on_off);
}

void O_Form::Block_Record_Edit(T_Result reason) {
  if (f_edit_block == 0) f_edit_block = reason != 0 ? reason : OP_VETOED;
  for (std::string_view b : {"SYS_BTN_DELETE", "SYS_BTN_SAVE", "SYS_BTN_MODIFY"}) Set_Button_Status(b, LOGIC_FALSE);
}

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
        if (next_code.size() > code.size() && next_code.compare(0, code.size(), code) == 0) has = LOGIC_TRUE;
      }
    }
  }
  if (has != LOGIC_TRUE) {
    if (!f_trans_tables_loaded) {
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
      if (!Trim_Text(trans->Fld_Ctrl).empty()) {
        T_Strings ids;
        Split_Text(trans->Fld_Ctrl, ";", ids);
        for (const std::string& id : ids)
          if (auto* c = dynamic_cast<O_Control*>(Get_Control(Trim_Text(id)))) k.Add_Text_Fld(c->Fld_Name_Arab(), c->AsText());
      } else {
        k.Add_Flds(key_rec);
      }
      O_Table_Info* table = fld_trans_table_info(sid, *trans);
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

T_Result O_Form::Check_Module_Close_Date() {
  if (F_Date_Ctrl_Id.empty()) return 0;
  auto* date = dynamic_cast<O_Control*>(Get_Control(F_Date_Ctrl_Id));
  if (!date || date->Empty_Data() == LOGIC_TRUE) return 0;
  return check_comp_close_date(session_id(), Owner_Module_Id(), date->AsText()) != 0 ? DATE_CLOSED : 0;
}

T_Result O_Form::Check_Loaded_Record(const O_Flds& row) {
  // A code used elsewhere cannot be deleted.
  Key_Has_Transaction();
  auto refuse = [this](T_Result code) {
    Execute_Error(code);
    Block_Record_Edit(code);
  };
  if (const T_Result closed = Check_Module_Close_Date(); closed != 0) refuse(closed);
  if (F_Check_System_Rec == LOGIC_TRUE)
    if (const T_Result owner = Check_Rec_Owner(&row); owner != 0) refuse(owner);
  if (const T_Result period = Check_Open_Period(); period != 0) refuse(period);
  if (Check_Rec_Posted(&row) != 0 && F_edit_with_Posted != LOGIC_TRUE) {
    // Refused outright (the key's check shows the code), or shown and kept read-only.
    if (F_Navigate_with_Posted != LOGIC_TRUE) {
      Block_Record_Edit(REC_POSTED);
      return REC_POSTED;
    }
    refuse(REC_POSTED);
  }
  return 0;
}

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
    if (now && Trim_Text(now->AsText()) != Trim_Text(loaded->AsText())) return RECORD_CHANGED;
  }
  return 0;
}

T_Result O_Form::Check_Current_Record() {
  if (const T_Result r = Check_Current_Record_Header(); r != 0) return r;
  for (I_Form_Lines* lines : Form_Lines())
    if (const T_Result r = lines->Stored_Lines_Changed(session_id()); r != 0) return r;
  return 0;
}

T_Result O_Form::Check_Summary_Father(O_Control& control) {
  O_Dict* dict = control.Dictionary();
  const O_Format& format = dict ? dict->Format : control.Format();
  if (format.Max_levels() < 2) return 0;
  const std::string code = Trim_Text(control.AsText());
  if (code.empty()) return 0;
  const int level = format.Get_Level(code);
  if (level <= 1) return 0;
  const std::string father = Trim_Text(format.Level_Text(code, level - 1));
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
  if (f_has_transaction == LOGIC_TRUE)
    detailed.Disable_Ctrl();
  else
    detailed.Init_Mode();
}

// ---------------------------------------------------------------------------------------------
// The save road

T_Result O_Form::Do_Save() {
  f_error_shown = false;
  const T_Result r = do_Save_Form_Data();
  F_Op_Error = r;
  if (r == 0) {
    if (Fire_Mode() == T_Form_Fire_Mode::ffmSlave) {
      close();
    } else {
      Do_Clear_Form(this);
      // The next record starts at its key, not in the box the last one ended in.
      if (!in_hidden_state()) Go_To_Key_Control();
    }
  } else if (!f_error_shown && r != -2) {
    Execute_Error(r);
  }
  Focus_Refused_Value();
  return r;
}

T_Result O_Form::End_Operation_Transaction(T_Result result) {
  if (result != 0 && get_session_error_no(session_id()) == 0) set_session_error_no(session_id(), result);
  const int ended = session_end_transaction(session_id());
  // A refused commit is a failure, never a success.
  if (result == 0 && ended != 0) result = ended;
  if (result != 0 && !f_error_shown) {
    if (result != VALUE_REFUSED || !Show_Value_Refusal()) Execute_Error(result);
    f_error_shown = true;
  }
  return result;
}

T_Result O_Form::Write_Frame(const std::function<T_Result()>& body) {
  if (F_before_db_trans) F_before_db_trans(this);
  DB_On_Progress(LOGIC_TRUE);
  T_Result result = session_start_transaction(session_id());
  if (result == 0) {
    {
      Timers_Paused paused;
      try {
        result = body();
      } catch (...) {
        result = OP_DB_ERROR;
      }
    }
    result = End_Operation_Transaction(result);
  }
  DB_On_Progress(LOGIC_FALSE);
  return result;
}

T_Result O_Form::do_Save_Form_Data() {
  // A second save while one runs (this form's, or any write of the process) is refused, and the
  // form keeps what the user entered.
  if (Running_State(T_Form_Operation::foSave) == LOGIC_TRUE || DB_On_Progress() == LOGIC_TRUE) {
    Execute_Error(DB_IN_PROGRESS);
    f_error_shown = true;
    return DB_IN_PROGRESS;
  }
  // A record that cannot be changed (posted, closed, in use ...) is not saved over.
  if (F_RecExist == LOGIC_TRUE && f_edit_block != 0) return f_edit_block;
  if (const T_Result closed = Check_Module_Close_Date(); closed != 0) return closed;
  // A new record numbered by the save finds its table's numbering lock row there to take.
  if (F_RecExist != LOGIC_TRUE && F_Not_Main_Dict_Form != LOGIC_TRUE)
    if (O_Control* key = Key_Control(); key && key->Auto_Number() == LOGIC_TRUE && key->Empty_Data() == LOGIC_TRUE)
      Prepare_Auto_Number_Lock(session_id(), Owner_Module_Id(), key->Dictionary());
  F_Op_Error = 0;
  Add_Form_State(T_Form_Operation::foSave);
  T_Result result = -2;
  if (Valid_current_Control() == LOGIC_TRUE) {
    result = Write_Frame([this] {
      T_Result r = Save_Data();
      if (r == 0) r = F_Op_Error;
      if (r != 0) F_Op_Error = r;
      return r;
    });
    if (result != 0) {
      DoAfter_Rollback(result);
      if (F_RecExist != LOGIC_TRUE) Clear_Key_Control();
    } else {
      for (I_Form_Lines* lines : Form_Lines()) lines->Lines_Committed();
      DataChanged(LOGIC_FALSE);
      // The text export describes what was stored: only after the commit.
      if (f_save_astext == LOGIC_TRUE && Save_As_Text) Save_As_Text(*this);
      DoAfter_Commit(0);
    }
    if (F_after_db_trans) F_after_db_trans(this);
  }
  DB_On_Progress(LOGIC_FALSE);
  Remove_Form_State(T_Form_Operation::foSave);
  // The footer said the save was running: it tells the record's state again (for a saved record
  // the clearing that follows shows it once more).
  Show_Record_State();
  return result;
}

T_Result O_Form::Save_Data() {
  f_current_form_op = T_Form_Operation::foSave;
  F_Op_Error = 0;
  T_Result result = Do_Before_Save();
  if (result == 0) result = Before_Save_process();
  if (result == 0) result = Do_Save_master_rec();
  if (result == 0) result = Do_After_Save();
  if (result == 0 && F_Op_Error != 0) result = F_Op_Error;
  if (result == 0) {
    // A save whose audit row cannot be written is not saved.
    try {
      result = Log_Form_Operation(F_RecExist == LOGIC_TRUE ? T_Form_Operation::foSaveModify
                                                           : T_Form_Operation::foSaveAdd);
    } catch (...) {
      result = OP_DB_ERROR;
    }
    if (result != 0) result = OP_DB_ERROR;
  }
  f_current_form_op = T_Form_Operation::foNone;
  return result;
}

T_Result O_Form::Fill_Level_Ctrls() {
  O_Control* key = Key_Control();
  if (!key) return 0;
  O_Dict* dict = key->Dictionary();
  const O_Format& format = dict ? dict->Format : key->Format();
  if (!F_level_ctrl_id.empty())
    if (auto* level = dynamic_cast<O_Control*>(Get_Control(F_level_ctrl_id))) {
      const std::string code = Trim_Text(key->AsText());
      level->AsText(std::to_string(code.empty() ? 1 : std::max(1, format.Get_Level(code))));
    }
  if (!F_detailed_ctrl_id.empty())
    if (auto* detailed = dynamic_cast<O_Control*>(Get_Control(F_detailed_ctrl_id));
        detailed && Trim_Text(detailed->AsText()) == "0" && format.Max_levels() <= 1)
      detailed->AsText("1");
  return 0;
}

T_Result O_Form::Do_Before_Save() {
  Fill_Level_Ctrls();
  if (Fire_Logic_Event(F_BSv_Ev, this) != LOGIC_TRUE) return OP_VETOED;
  return get_session_error_no(session_id());
}

T_Result O_Form::Before_Save_process() {
  T_Result r = Saved_Data_Empty();
  if (r == 0) r = Check_Open_Period();
  if (r == 0) r = Check_Date_Serial();
  return r;
}

T_Result O_Form::Check_Date_Serial() {
  if (in_hidden_state() || F_RecExist != LOGIC_TRUE || F_Date_Ctrl_Id.empty()) return 0;
  auto* date = dynamic_cast<O_Control*>(Get_Control(F_Date_Ctrl_Id));
  if (!date || date->Empty_Data() == LOGIC_TRUE || date->Swap_Value_Changed() != LOGIC_TRUE) return 0;
  O_Control* key = Key_Control();
  O_Dict* dict = key ? key->Dictionary() : nullptr;
  if (!dict || key->Empty_Data() == LOGIC_TRUE) return 0;
  const T_Auto_Number_Type kind = dict->Auto_Type;
  if (kind != T_Auto_Number_Type::atYearly && kind != T_Auto_Number_Type::atPeriodically &&
      kind != T_Auto_Number_Type::atDaily)
    return 0;
  // The prefix: the value of the control of the prefix dictionary, else the system prefix.
  std::string lead = get_dict_auto_num_prefix(dict);
  if (!dict->Prefix_Dict_Id.empty())
    for (int i = 0; i < Form_Controls().count(); ++i)
      if (O_Control* c = Form_Controls().Get_Index(i); c && Upper_Text(c->Dict_ID()) == Upper_Text(dict->Prefix_Dict_Id)) {
        lead = c->AsText();
        break;
      }
  const std::string part = build_auto_num_prefix(session_id(), Owner_Module_Id(), dict, date->AsText(), lead);
  return key->AsText().find(part) == std::string::npos ? DATE_SERIAL_MISMATCH : 0;
}

namespace {
// The colour of an edit box left empty that must be filled (orange).
constexpr platform::Color kEmpty_Required_Color = 3779316;
}  // namespace

T_Result O_Form::Saved_Data_Empty() {
  if (in_hidden_state()) return 0;
  std::vector<std::string> alines, llines;
  for (int i = 0; i < Form_Controls().count(); ++i) {
    O_Control* c = Form_Controls().Get_Index(i);
    if (!c || Is_Lines_Ctrl(c)) continue;
    const bool key = c->F_Key_Order > 0 && c->Auto_Number() != LOGIC_TRUE;
    const bool required = key || c->Force_Default() == LOGIC_TRUE ||
                          (!c->Save_Empty() && c->F_Saved2Disk && c->Is_Hidden() != LOGIC_TRUE);
    if (!required || c->Empty_Data() != LOGIC_TRUE) continue;
    // The box is marked until the user visits it (its focus colours take over then).
    c->Edit_Color(kEmpty_Required_Color);
    alines.push_back(c->Ctrl_Caption(T_Language::ARABIC) + " لا يمكن ترك خاليا");
    llines.push_back(c->Ctrl_Caption(T_Language::LATIN) + " Cant not be empty");
  }
  for (I_Form_Lines* lines : Form_Lines()) lines->Check_Required(alines, llines);
  // Each grid lists its own required columns in a dialog of its own.
  T_Result grids = 0;
  for (int i = 0; i < Form_Controls().count(); ++i)
    if (auto* grid = dynamic_cast<O_Custom_Grid*>(Form_Controls().Get_Index(i)))
      if (const T_Result r = Saved_Data_Grid_Empty(*grid); r != 0 && grids == 0) grids = r;
  if (grids != 0) f_error_shown = true;
  if (alines.empty()) return grids;
  std::string at, lt;
  for (std::size_t i = 0; i < alines.size(); ++i) {
    at += alines[i] + "\n";
    lt += llines[i] + "\n";
  }
  show_message("خطأ في الحقول التالية  \n" + at, "Error(s) in the following field(s) :\n" + lt);
  f_error_shown = true;
  return FIELDS_EMPTY;
}

T_Result O_Form::Check_Open_Period() {
  if (in_hidden_state() || F_Date_Ctrl_Id.empty()) return 0;
  auto* date = dynamic_cast<O_Control*>(Get_Control(F_Date_Ctrl_Id));
  if (!date || date->Data_Type() != T_Data_Type::IS_DATE) return 0;
  // A text that names no day is not a date outside the periods: it is no date at all.
  if (const std::string text = Trim_Text(date->AsText()); !text.empty() && !Stored_Date_Text(text))
    return INVALID_DATE;
  return check_trans_date(session_id(), Owner_Module_Id(), date->AsText());
}

T_Result O_Form::Do_Save_master_rec() {
  if (footer_panel())
    set_footer_panel_label_text(Get_Caption_Lang1("S_SAVE_PROCESS", "جاري عملية الحفظ"),
                                Get_Caption_Lang2("S_SAVE_PROCESS", "Saving......."));
  T_Result outcome = 0;
  if (F_Sv_Ev) {
    F_Sv_Ev(this);
    outcome = F_Op_Error;
  } else if (F_Default_Events == 1) {
    outcome = Save_Master_Rec();
  }
  if (const int err = get_session_error_no(session_id()); err != 0)
    outcome = err;
  else if (F_Op_Error != 0)
    outcome = F_Op_Error;
  if (outcome != 0) Record_Session_Write_Result(session_id(), outcome);
  F_Op_Error = outcome;
  return outcome;
}

T_Result O_Form::Save_Master_Rec() {
  T_Result r = Saved_Data_Empty();
  if (r == 0) r = Save_Form2Disk();
  if (const int err = get_session_error_no(session_id()); err != 0) r = err;
  F_Op_Error = r;
  return r;
}

T_Result O_Form::Save_Form2Disk() {
  T_Result r = Save_Header_Data();
  if (r == 0) r = Save_Grids_Data();
  return r;
}

T_Result O_Form::Get_Next_Auto_Number(O_Control& key) {
  std::string date = Today_Greg_Text();
  if (!F_Date_Ctrl_Id.empty())
    if (auto* d = dynamic_cast<O_Control*>(Get_Control(F_Date_Ctrl_Id)); d && !d->AsText().empty()) date = d->AsText();
  // The numbering road of every numbered save: the table's numbering lock row is taken inside the
  // save's transaction before the draw and held until it ends, so savers of one table draw one
  // after the other, each seeing the number its predecessor committed.
  T_Session_Transaction work(session_id());
  if (!work.started()) return KEY_NOT_GENERATED;
  bool made_lock = false;
  if (Lock_Auto_Number(session_id(), Owner_Module_Id(), key.Dictionary(), false, made_lock, work) != 0)
    return KEY_NOT_GENERATED;
  std::string number;
  const T_Result r = get_dict_auto_number(session_id(), Owner_Module_Id(), key.Dictionary(), date, number);
  if (r != 0 || number.empty()) {
    work.Rollback(KEY_NOT_GENERATED);
    return KEY_NOT_GENERATED;
  }
  work.Commit();
  key.AsText(number);
  return 0;
}

T_Result O_Form::Fill_Auto_Number_Controls() {
  if (F_Not_Main_Dict_Form == LOGIC_TRUE) return 0;
  O_Control* key = Key_Control();
  if (!key) return 0;
  T_Result r = 0;
  if (key->Auto_Number() == LOGIC_TRUE && key->Empty_Data() == LOGIC_TRUE) r = Get_Next_Auto_Number(*key);
  if (r == 0 && key->Empty_Data() == LOGIC_TRUE && key->Auto_Number() == LOGIC_TRUE) r = KEY_EMPTY;
  return r;
}

bool Table_Schema_Has_Column(const O_Table_Info* table, std::string_view column) {
  const T_Table_Schema* schema = table ? Get_Table_Schema(table->Name()) : nullptr;
  if (!schema) return false;
  const std::string name = Upper_Text(column);
  for (const std::string& c : schema->Columns)
    if (Upper_Text(Trim_Text(c.substr(0, c.find(';')))) == name) return true;
  return false;
}

void O_Form::Adjust_Saved_Flds(O_Flds& record) const {
  O_Table_Info* table = Master_Table_Info();
  O_Dict* dict = table ? get_session_dict(session_id(), Dict_ID()) : nullptr;
  if (!dict || dict->Status != T_Dict_Status::dtBasic || dict->Table_Info() != table) return;
  const std::string detailed = !dict->Detailed_Fld_Name.empty() ? dict->Detailed_Fld_Name : std::string("DETAILED");
  const std::string level = dict->Level_Fld_name;
  O_Control* key = Key_Control();
  const std::string code = key ? Trim_Text(key->AsText()) : std::string();
  const int code_level = code.empty() ? 1 : std::max(1, dict->Format.Get_Level(code));
  auto put = [&](const std::string& name, const std::string& value, bool overwrite) {
    // Only columns the table has: a column it lacks would refuse the whole row.
    if (name.empty() || !Table_Schema_Has_Column(table, name)) return;
    if (O_Fld* f = record.Fld_Is_Exist(name)) {
      if (overwrite) f->AsText(value);
    } else {
      record.Add_Text_Fld(name, value);
    }
  };
  // An automatic number is a one-level detail code; any other code keeps what the form says and
  // gets its own level when the form holds none.
  const bool numbered = dict->Auto_Number() == LOGIC_TRUE;
  put(detailed, "1", numbered);
  put(level, numbered ? "1" : std::to_string(code_level), numbered);
}

T_Result O_Form::Save_Header_Data() {
  O_Table_Info* table = Master_Table_Info();
  O_Flds data;
  Copy_Form2Table_Flds(data);
  if (data.count() > 0) Adjust_Saved_Flds(data);
  T_Result result = 0;
  // Another user's change since the record was loaded is not overwritten.
  if (F_RecExist == LOGIC_TRUE) result = Check_Current_Record();
  if (result == 0 && table && data.count() > 0) {
    if (Table_Schema_Has_Column(table, "IS_TEMPLATE"))
      data.Add_Text_Fld("IS_TEMPLATE", F_Is_Template == LOGIC_TRUE ? "1" : "0");
    if (F_Saved_Flds_Event) F_Saved_Flds_Event(this, data);
    if (F_RecExist == LOGIC_TRUE) {
      O_Flds key;
      if (!F_Record_Key.empty())
        key.Add_Text_Fld("S_SERIAL", F_Record_Key);
      else
        Form_Key_Flds(key);
      result = Update_Rec_Info(session_id(), table, key, data);
    } else {
      result = Fill_Auto_Number_Controls();
      if (result == 0) {
        O_Control* key = F_Not_Main_Dict_Form == LOGIC_TRUE ? nullptr : Key_Control();
        if (key && !key->Fld_Name_Arab().empty()) {
          if (O_Fld* f = data.Fld_Is_Exist(key->Fld_Name_Arab()))
            f->AsText(key->AsText());
          else
            data.Add_Text_Fld(key->Fld_Name_Arab(), key->AsText());
        }
        // Inserted against the table's unique key: a key another saver stored first is refused by
        // the database, never found by a look that another insert could follow.
        result = Add_Rec_Info(session_id(), Owner_Module_Id(), table, data);
        if (result != 0 && Form_Key_Exists() == LOGIC_TRUE) {
          if (key && key->Auto_Number() == LOGIC_TRUE) key->Init_Data();
          result = KEY_NOT_GENERATED;
          // The refused insert recorded its own code; the save reports why it was refused.
          set_session_error_no(session_id(), result);
        }
        if (result == 0) F_Record_Key = data.Name_AsText("S_SERIAL");
      }
    }
    if (result == 0) Keep_Rec_Info(data);
  }
  // The rows of the controls kept in other tables, keyed like the master row.
  if (result == 0 && get_session_error_no(session_id()) == 0)
    for (O_Table_Info* extra : Collect_Extra_Master_Tables()) {
      O_Flds row;
      Copy_Form2Table_Flds(row, extra);
      if (row.count() == 0) continue;
      O_Flds key;
      Form_Key_Flds(key);
      if (key.count() == 0) continue;
      if ((result = Save_Module_Rec_Info(session_id(), Owner_Module_Id(), extra, row, key)) != 0) break;
    }
  if (result != 0)
    Record_Session_Write_Result(session_id(), result);
  else
    result = get_session_error_no(session_id());
  return result;
}

T_Result O_Form::Save_Grids_Data() {
  O_Flds key;
  Form_Key_Flds(key);
  if (!F_Record_Key.empty()) key.Add_Text_Fld("HEADER_SERIAL", F_Record_Key);
  for (I_Form_Lines* lines : Form_Lines())
    if (const T_Result r = lines->Save_Lines(session_id(), Owner_Module_Id(), key); r != 0) return r;
  return 0;
}

T_Result O_Form::Do_After_Save() {
  T_Result result = 0;
  if (F_ASv_Ev) {
    if (Fire_Logic_Event(F_ASv_Ev, this) != LOGIC_TRUE)
      result = OP_VETOED;
    else if (F_Op_Error != 0)
      result = F_Op_Error;
    else
      result = Write_Dict_Trans_Recs();
  }
  if (result == 0) result = get_session_error_no(session_id());
  return result;
}

T_Result O_Form::Write_Dict_Trans_Recs() {
  O_Control* key = Key_Control();
  if (!key || key->Empty_Data() == LOGIC_TRUE) return 0;
  std::string date;
  if (!F_Date_Ctrl_Id.empty())
    if (auto* d = dynamic_cast<O_Control*>(Get_Control(F_Date_Ctrl_Id))) date = d->AsText();
  // The document's name: the control of the key dictionary's name field.
  std::string doc_aname, doc_lname;
  const O_Dict* key_dict = key->Dictionary();
  const std::string name_fld = key_dict ? Upper_Text(key_dict->Name_AFld_Name) : std::string();
  // The description of a use: caption=value of every flagged header control.
  std::string head_adesc, head_ldesc;
  std::vector<O_Control*> used;
  for (int i = 0; i < Form_Controls().count(); ++i) {
    O_Control* c = Form_Controls().Get_Index(i);
    if (!c || Is_Lines_Ctrl(c)) continue;
    if (!name_fld.empty() && doc_aname.empty() && doc_lname.empty() && Upper_Text(c->Fld_Name_Arab()) == name_fld) {
      doc_aname = c->AText();
      doc_lname = c->LText();
    }
    if (c->F_Save2Dict_Trans == LOGIC_TRUE) {
      head_adesc += c->Ctrl_Caption(T_Language::ARABIC) + "=" + c->AText() + " - ";
      head_ldesc += c->Ctrl_Caption(T_Language::LATIN) + "=" + c->LText() + " - ";
    }
    if (c != key && c->Dictionary() && c->Dictionary()->Save_Dict_Trans == LOGIC_TRUE && c->Empty_Data() != LOGIC_TRUE)
      used.push_back(c);
  }
  const std::string key_dict_id = Upper_Text(key->Dict_ID());
  const std::string key_text = key->AsText();
  auto write = [&](std::string_view dict_id, std::string_view code, int row, const std::string& adesc,
                   const std::string& ldesc) {
    O_Flds k;
    k.Add_Text_Fld("DICT_ID", Upper_Text(dict_id));
    k.Add_Text_Fld("DICT_VAL", code);
    k.Add_Text_Fld("TRANS_DICT_ID", key_dict_id);
    k.Add_Text_Fld("TRANS_DICT_VAL", key_text);
    O_Flds d;
    d.Add_Text_Fld("TRANS_COUNTER", Pad_Left(std::to_string(row), U'0', 4));
    d.Add_Text_Fld("TRANS_DICT_DATE", date);
    d.Add_Text_Fld("TRANS_DICT_ANAME", doc_aname);
    d.Add_Text_Fld("TRANS_DICT_LNAME", doc_lname);
    // A description is a reminder of the use: one longer than its column is cut, never a refused save.
    d.Add_Text_Fld("TRANS_ANAME", Copy_Text(adesc + head_adesc, 1, 250));
    d.Add_Text_Fld("TRANS_LNAME", Copy_Text(ldesc + head_ldesc, 1, 250));
    return Save_Rec(session_id(), Owner_Module_Id(), DICT_TRANS_TBL, d, k);
  };
  // The lines' codes (a code on several rows keeps one row, the last one's), then the header's.
  for (I_Form_Lines* lines : Form_Lines())
    for (const T_Line_Code_Use& use : lines->Code_Uses())
      if (!Trim_Text(use.Code).empty())
        if (const T_Result r = write(use.Dict_Id, use.Code, use.Row, use.ADesc, use.LDesc); r != 0) return r;
  for (O_Control* c : used)
    if (const T_Result r = write(c->Dict_ID(), c->AsText(), 0, "", ""); r != 0) return r;
  return 0;
}

T_Result O_Form::Log_Form_Operation(T_Form_Operation op) {
  if (f_trans_log_prevent_state.contains(op)) return 0;
  O_Flds flds;
  flds.Add_Text_Fld("OP_CATEGORY", "0");
  flds.Add_Text_Fld("FORM_ANAME", Title().AText());
  flds.Add_Text_Fld("FORM_LNAME", Title().LText());
  add_trans_log_form_op(op, F_RecExist, flds);
  const auto keys = Form_Key_Controls();
  if (!keys.empty()) {
    flds.Add_Text_Fld("DICT_VAL", keys.back()->AsText());
    if (keys.size() >= 2) flds.Add_Text_Fld("DICT_VAL_TYPE", keys[keys.size() - 2]->AsText());
    flds.Add_Text_Fld("DICT_ID", !keys.back()->Dict_ID().empty() ? keys.back()->Dict_ID() : Dict_ID());
  } else {
    flds.Add_Text_Fld("DICT_ID", Dict_ID());
  }
  if (const T_Result r = write_trans_log(session_id(), Owner_Module_Id(), flds); r != 0) return r;
  if (F_RecExist == LOGIC_TRUE && get_session_params(session_id()).Form_Trans_Log() == LOGIC_TRUE) F_Save_changes = 1;
  const bool changes = op == T_Form_Operation::foSaveModify || op == T_Form_Operation::foDelete ||
                       (op == T_Form_Operation::foSave && F_RecExist == LOGIC_TRUE);
  if (F_Save_changes == 0 || !changes) return 0;
  return Log_Form_Changes(flds.Name_AsText("S_SERIAL"), flds.Name_AsText("DICT_VAL"), flds.Name_AsText("OP_TYPE"));
}

T_Result O_Form::Log_Form_Changes(std::string_view audit_serial, std::string_view key_text, std::string_view op_type) {
  const bool deleting = op_type == TRANS_LOG_DELETE;
  auto log = [&](int counter, const std::string& name, const std::string& aval, const std::string& lval,
                 const std::string& aold, const std::string& lold) {
    O_Flds row;
    row.Add_Text_Fld("TRANS_SERIAL", audit_serial);
    row.Add_Text_Fld("FORM_NAME", Upper_Text(Form_Name()));
    row.Add_Text_Fld("DICT_ID", Upper_Text(Dict_ID()));
    row.Add_Text_Fld("KEY_VAL", key_text);
    row.Add_Text_Fld("COUNTER", Pad_Left(std::to_string(counter), U'0', 4));
    row.Add_Text_Fld("OP_TYPE", op_type);
    row.Add_Text_Fld("CTRL_NAME", name);
    row.Add_Text_Fld("CTRL_AVAL", aval);
    row.Add_Text_Fld("CTRL_LVAL", lval);
    row.Add_Text_Fld("CTRL_AVAL_OLD", aold);
    row.Add_Text_Fld("CTRL_LVAL_OLD", lold);
    return Add_Rec(session_id(), Owner_Module_Id(), "S_FORM_TRANS_LOG_TBL", row);
  };
  for (int i = 0; i < Form_Controls().count(); ++i) {
    O_Control* c = Form_Controls().Get_Index(i);
    if (!c || Is_Lines_Ctrl(c) || !c->F_Saved2Disk || c->Fld_Name_Arab().empty() || c->Data_Type() == T_Data_Type::IS_MEMO)
      continue;
    if (F_Save_changes == 2 && c->F_Save_changes != LOGIC_TRUE) continue;
    const bool changed = c->Swap_Value_Changed() == LOGIC_TRUE;
    if (deleting ? (c->Empty_Data() == LOGIC_TRUE && !changed) : !changed) continue;
    if (const T_Result r = log(0, Upper_Text(c->name()), c->AText(), c->LText(),
                               c->Get_Swap_Value(T_Language::ARABIC)->AsText(),
                               c->Get_Swap_Value(T_Language::LATIN)->AsText());
        r != 0)
      return r;
  }
  // The lines' values, under their row numbers.
  for (I_Form_Lines* lines : Form_Lines())
    for (const T_Line_Change& v : lines->Changed_Values(deleting, F_Save_changes == 1))
      if (const T_Result r = log(v.Row, v.Ctrl_Name, v.AVal, v.LVal, v.AOld, v.LOld); r != 0) return r;
  return 0;
}

void O_Form::DoAfter_Commit(T_Result code) {
  if (code != 0) return;
  const bool saving = Running_State(T_Form_Operation::foSave) == LOGIC_TRUE;
  if (Running_State(T_Form_Operation::foDelete) != LOGIC_TRUE) {
    const T_Logic print = F_RecExist == LOGIC_TRUE ? F_Prn_Mod : F_Prn_Add;
    if (saving && print == LOGIC_TRUE) Do_Print_Form();
  }
  if (F_After_Commit) F_After_Commit(this);
  if (F_Op_Error == 0 && saving && !in_hidden_state()) Show_Saved_Notice();
}

bool O_Form::Show_Key_Value() {
  if (F_Disp_Key_On_Save != LOGIC_TRUE || in_hidden_state()) return false;
  O_Control* key = Key_Control();
  if (!key || key->Empty_Data() == LOGIC_TRUE) return false;
  O_Dict* dict = key->Dictionary();
  const bool serial = dict && dict->Format.Has_Auto_Serial_Segment() == LOGIC_TRUE;
  if (key->Auto_Number() != LOGIC_TRUE && !serial) return false;
  const std::string number = Trim_Text(key->AsText());
  Show_Info_Msg(Language(), Get_Caption_Lang1("S_SAVE_WITH_NO", "تم الحفظ برقم :") + " " + number,
                Get_Caption_Lang2("S_SAVE_WITH_NO", "Saved With No :") + " " + number);
  return true;
}

void O_Form::Show_Saved_Notice() {
  if (F_RecExist != LOGIC_TRUE && Show_Key_Value()) return;
  Show_Info_Msg(Language(), Trim_Text(Get_Message_AText(DATA_SAVED)) + " " + Record_Subject(true),
                Trim_Text(Get_Message_LText(DATA_SAVED)) + " " + Record_Subject(false));
}

std::string O_Form::Record_Subject(bool arabic) {
  std::string subject = Trim_Text(arabic ? Title().AText() : Title().LText());
  for (O_Control* c : Form_Key_Controls())
    if (const std::string text = Trim_Text(c->AsText()); !text.empty())
      subject += (subject.empty() ? "" : " ") + text;
  return subject;
}

T_Result O_Form::Do_Print_Form() {
  if (Fire_Logic_Event(F_before_print_event, this) != LOGIC_TRUE) return OP_VETOED;
  if (Valid_current_Control() != LOGIC_TRUE) return -2;
  if (F_Prn_Confirm == LOGIC_TRUE && !in_hidden_state() &&
      confirm_msg(Get_Message_AText(ASK_PRINT), Get_Message_LText(ASK_PRINT)) != LOGIC_TRUE)
    return OP_VETOED;
  const T_Result kept = F_Op_Error;
  F_Op_Error = 0;
  if (F_Prn_Ev) {
    F_Prn_Ev(this);
  } else {
    // The form's pre-printed layouts belong to the reporting subsystem; without it nothing is
    // printed, and the user is told so rather than shown a print that never happened.
    const T_Report_Output_Service* service = Report_Output_Service();
    if (!service || !service->Print_Form) {
      No_Reports_Message(this);
      F_Op_Error = REPORTS_NOT_AVAILABLE;
    } else if (service->Print_Form(*this) != LOGIC_TRUE) {
      F_Op_Error = OP_VETOED;
    }
  }
  // A print is an operation of the audit log too.
  if (F_Op_Error == 0) F_Op_Error = Log_Form_Operation(T_Form_Operation::foPrint);
  const T_Result result = F_Op_Error;
  if (F_after_print_event) F_after_print_event(this);
  F_Op_Error = kept;
  return result;
}

void O_Form::DoAfter_Rollback(T_Result code) {
  if (F_After_Rollback) F_After_Rollback(this);
}

// ---------------------------------------------------------------------------------------------
// Clearing

void O_Form::Do_Clear_Form(platform::Component* sender) {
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

void O_Form::Init_Form() {
  f_edit_block = 0;
  f_has_transaction = LOGIC_FALSE;
  F_record_Close_Level = 0;
  f_approve_status = t_approve_status::asnone;
  f_rec_approved = false;
  f_trans_dict_approve_type = f_org_dict_approve_type;
  Clear_Rec_Info();
  F_RecExist = LOGIC_FALSE;
  F_Record_Key.clear();
  Show_First_Pages();
  Clear_From_Control(-1, nullptr);
  // The modes after the values: clearing may change a mode (a grid cell editor's among them).
  Init_Form_Mode();
  for (I_Form_Lines* lines : Form_Lines()) lines->Clear_Lines();
  Adjust_Main_Controls();
  Init_Swap_Data();
  F_Current_Flds.clear_data();
  DataChanged(LOGIC_FALSE);
}

// ---------------------------------------------------------------------------------------------
// Retrieval

T_Result O_Form::Valid_Id(O_CustomControl& control) {
  auto* c = dynamic_cast<O_Control*>(&control);
  if (!c) return 0;
  control.Do_Filter_Event();
  return Valid_Form_Id(*c, control.F_valid_Filter);
}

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
  F_Record_Key = row.Name_AsText("S_SERIAL");
  // The values kept in other tables join the record, under the same key.
  for (O_Table_Info* extra : Collect_Extra_Master_Tables()) {
    O_Flds extra_row;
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
  F_RecExist = LOGIC_TRUE;
  f_edit_block = 0;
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
  const bool descending = direction == 1 || direction == 3;
  std::string where;
  for (const std::string& c : cond) where += (where.empty() ? "" : " and ") + c;
  return Read_Row(session_id(), table->Name(), "A.*", &row, where.empty() ? T_Strings{} : T_Strings{where},
                  descending, order, &bound);
}

T_Result O_Form::Move_Record(int direction, std::string_view extra) {
  if (Confirm_Form_Data_Changed() != LOGIC_TRUE) return 0;
  O_Control* key = Key_Control();
  if (!key) return 0;
  O_Flds row;
  const T_Result r = Read_Nav_Rec(direction, extra, row);
  if (r != 0) return r;
  Do_Clear_Form(this);
  key->AsText(row.Name_AsText(key->Fld_Name_Arab()));
  return Valid_Form_Id(*key, "");
}

T_Result O_Form::First_Record(std::string_view extra) { return Move_Record(0, extra); }
T_Result O_Form::Last_Record(std::string_view extra) { return Move_Record(1, extra); }
T_Result O_Form::Next_Record(std::string_view extra) {
  const T_Result r = Move_Record(2, extra);
  return r != 0 ? NO_MORE_NEXT : 0;
}
T_Result O_Form::Prev_Record(std::string_view extra) {
  const T_Result r = Move_Record(3, extra);
  return r != 0 ? NO_MORE_PREV : 0;
}

namespace {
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
// Validation of codes

T_Result O_Form::Check_Code_Row(O_Dict* dict, const std::string& code, const O_Flds& row,
                                const O_CustomControl* ctrl, T_Logic include_summary, bool by_next_row) {
  if (!dict) return 0;
  if (code_is_accessible(session_id(), code, dict->Id()) != LOGIC_TRUE) return CODE_SECURED;
  if (dict->max_levels() <= 1) return 0;
  const std::string detailed_fld = !dict->Detailed_Fld_Name.empty() ? dict->Detailed_Fld_Name : std::string("DETAILED");
  const O_Fld* detailed = row.Fld_Is_Exist(detailed_fld);
  const bool not_detailed = detailed && Trim_Text(detailed->AsText()) == "0";
  if (ctrl && ctrl->f_detail_only == LOGIC_TRUE && not_detailed) return CODE_NOT_DETAILED;
  const bool accepted = include_summary == LOGIC_TRUE || dict->Summery_Accept_Trans == LOGIC_TRUE ||
                        (ctrl && ctrl->f_Summary_Accept_Trans == LOGIC_TRUE);
  if (accepted) return 0;
  if (not_detailed) return CODE_SUMMARY;
  if (!by_next_row || !dict->Table_Info()) return 0;
  // A code with a son: the first code above it in key order lies one level below it.
  if (const std::unique_ptr<O_Flds> key = dict->Key_Flds(code); key && key->count() > 0) {
    O_Flds next;
    if (Read_Rec_By_Key_Op_Info(session_id(), dict->Table_Info(), *key, "", ">", &next) == 0 &&
        dict->Format.Is_Father(code, Trim_Text(next.Name_AsText(dict->AFld_Name()))) == LOGIC_TRUE)
      return CODE_SUMMARY;
  }
  return 0;
}

T_Result O_Form::Valid_Cell_Code(O_Dict* dict, std::string& code, O_Flds& row, T_Logic use_alternate,
                                 const O_CustomControl* column) {
  if (!dict || !dict->Table_Info()) return 0;
  const std::string names = Key_Names(dict);
  const T_Result r = Resolve_Held_Code(code, row, use_alternate, [&](const std::string& c, O_Flds& out) {
    return Read_Rec_By_Keys_Info(session_id(), dict->Table_Info(), names, c, &out);
  });
  if (r != 0) return r;
  if (!column || column->F_Disable_Prefix != LOGIC_TRUE)
    if (const T_Result prefix = Check_Code_Prefix(code, dict); prefix != 0) return prefix;
  return Check_Code_Row(dict, code, row, column, LOGIC_FALSE, false);
}

// ---------------------------------------------------------------------------------------------
// Report criteria

T_Result O_Form::Valid_Control_ID(O_CustomControl& control, O_Flds& record) {
  O_Dict* dict = control.Dictionary();
  auto* c = dynamic_cast<O_Control*>(&control);
  if (!dict || !c) return 0;
  control.Do_Filter_Event();
  record.clear_data();
  if (const T_Result r =
          read_dict_code_row_filtered(dict, Trim_Text(c->AsText()), control.F_valid_Filter, control.F_Disable_Prefix, record);
      r != 0)
    return r;
  return code_is_accessible(session_id(), c->AsText(), dict->Id()) == LOGIC_TRUE ? 0 : CODE_SECURED;
}

T_Result O_Form::Valid_Rep_Id(O_CustomControl& control, T_Logic must_exist) {
  if (control.Empty_Data() == LOGIC_TRUE && must_exist != LOGIC_TRUE) return Fill_Related_Controls(control, nullptr);
  O_Flds row;
  if (const T_Result r = Valid_Control_ID(control, row); r != 0) return r;
  return Fill_Related_Controls(control, &row);
}

T_Result O_Form::Range_End_Id(O_CustomControl& control, T_Logic must_exist, bool last, bool detail_only) {
  O_Dict* dict = control.Dictionary();
  auto* c = dynamic_cast<O_Control*>(&control);
  if (!dict || !c) return 0;
  if (c->Empty_Data() != LOGIC_TRUE) return Valid_Rep_Id(control, must_exist);
  if (must_exist != LOGIC_TRUE) return Fill_Related_Controls(control, nullptr);
  O_Table_Info* table = dict->Table_Info() ? dict->Table_Info() : c->Master_Table_Info();
  if (!table) return NO_MASTER_TABLE;
  T_Strings cond;
  if (const std::string f = dict->Dict_Filter("A", control.F_Disable_Prefix); !Trim_Text(f).empty()) cond.push_back(f);
  if (detail_only && dict->max_levels() >= 2) {
    const std::string detailed = !dict->Detailed_Fld_Name.empty() ? dict->Detailed_Fld_Name : std::string("DETAILED");
    cond.push_back("A." + Upper_Text(detailed) + " = \"1\"");
  }
  std::string where;
  for (const std::string& part : cond) where += (where.empty() ? "(" : " and (") + part + ")";
  std::string order = dict->Fld_Names_Arab();
  std::replace(order.begin(), order.end(), ';', ',');
  O_Flds row;
  if (const T_Result r = Read_Row(session_id(), table->Name(), "A.*", &row,
                                  where.empty() ? T_Strings{} : T_Strings{where}, last, order);
      r != 0)
    return r;
  const std::string fld = !c->Master_FldName_Arab().empty() ? c->Master_FldName_Arab() : dict->AFld_Name();
  c->AsText(row.Name_AsText(fld));
  return Fill_Related_Controls(control, &row);
}

T_Result O_Form::Valid_first_Id(O_CustomControl& control, T_Logic must_exist) {
  return Range_End_Id(control, must_exist, false, false);
}
T_Result O_Form::Valid_last_Id(O_CustomControl& control, T_Logic must_exist) {
  return Range_End_Id(control, must_exist, true, false);
}
T_Result O_Form::Get_first_Detail(O_CustomControl& control, T_Logic must_exist) {
  return Range_End_Id(control, must_exist, false, true);
}
T_Result O_Form::Get_last_Detail(O_CustomControl& control, T_Logic must_exist) {
  return Range_End_Id(control, must_exist, true, true);
}

T_Result O_Form::Allow_Col_Data(O_Custom_Grid& grid, std::string_view column_id, std::string_view master_column_id,
                                int row) {
  if (Trim_Text(grid.astext(master_column_id, row)).empty() && !Trim_Text(grid.astext(column_id, row)).empty())
    return MASTER_COLUMN_EMPTY;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Related and slave controls

void O_Form::Adjust_Slave_Ctrls() {
  for (int i = 0; i < Form_Controls().count(); ++i) {
    O_Control* c = Form_Controls().Get_Index(i);
    if (!c || c->Master_Ctrl_ID().empty()) continue;
    auto* master = dynamic_cast<O_Basic_Control*>(Get_Control(c->Master_Ctrl_ID()));
    if (!master || master == c) continue;
    const std::string id = Upper_Text(!c->ID().empty() ? c->ID() : c->name());
    T_Strings& slaves = master->Slave_Ctrls();
    if (std::find(slaves.begin(), slaves.end(), id) == slaves.end()) slaves.push_back(id);
  }
}

bool O_Form::Read_Own_Row(O_Control& control, O_Flds& row) {
  O_Dict* dict = control.Dictionary();
  if (!dict || !dict->Table_Info() || control.Empty_Data() == LOGIC_TRUE) return false;
  control.Do_Filter_Event();
  return Read_Rec_By_Keys_Info(session_id(), dict->Table_Info(), Key_Names(dict), control.AsText(), &row,
                               control.F_valid_Filter) == 0;
}

T_Result O_Form::Fill_Related_Controls(O_CustomControl& control, const O_Flds* record) {
  auto* basic = dynamic_cast<O_Basic_Control*>(&control);
  if (!basic || basic->Slave_Ctrls().empty() || f_filling.count(&control)) return 0;
  f_filling.insert(&control);
  const bool loading = Running_State(T_Form_Operation::foLoadFromDisk) == LOGIC_TRUE;
  const bool no_row = !record || record->count() == 0;
  T_Result result = 0;
  for (const std::string& id : T_Strings(basic->Slave_Ctrls())) {
    auto* slave = dynamic_cast<O_Control*>(Get_Control(id));
    if (!slave || slave == &control) continue;
    // A stored value of the record being loaded is the record's, not the master's.
    if (slave->F_Saved2Disk && loading) continue;
    if (no_row)
      slave->Init_Data();
    else
      slave->Fill_From_Flds(record);
    T_Result r = 0;
    if (auto* sb = dynamic_cast<O_Basic_Control*>(slave); sb && !sb->Slave_Ctrls().empty()) r = Fill_Controls_By_Master_Control(*slave);
    if (result == 0) result = r;
  }
  f_filling.erase(&control);
  return result;
}

T_Result O_Form::Fill_Controls_By_Master_Control(O_Control& control) {
  O_Flds row;
  const bool found = Read_Own_Row(control, row);
  return Fill_Related_Controls(control, found ? &row : nullptr);
}

T_Result O_Form::Fill_Slave_Control_By_Master_Control(O_Control& control) {
  if (control.Master_Ctrl_ID().empty()) return 0;
  auto* master = dynamic_cast<O_Control*>(Get_Control(control.Master_Ctrl_ID()));
  if (!master || master == &control) return 0;
  O_Flds row;
  if (!Read_Own_Row(*master, row)) {
    control.Init_Data();
    return 0;
  }
  const T_Result r = control.Fill_From_Flds(&row);
  if (r == 0) Fill_Controls_By_Master_Control(control);
  return r;
}

void O_Form::Fill_Related_Cells(O_Custom_Grid& grid, O_CustomControl& column, int row, const O_Flds* record) {
  const std::string id = Upper_Text(column.ID());
  const std::string name = Upper_Text(column.name());
  for (int i = 0; i < grid.Cols().Col_Count(); ++i) {
    O_Column* other = grid.Cols().Get_Item(i);
    if (!other || other == &column || other->Master_Ctrl_ID().empty()) continue;
    if (other->Master_Ctrl_ID() != id && other->Master_Ctrl_ID() != name) continue;
    other->Set_AsText(row, "");
    if (!record) continue;
    for (const std::string& fld : {other->Master_FldName_Arab(), other->Fld_Name_Arab()})
      if (!fld.empty())
        if (const O_Fld* f = record->Fld_Is_Exist(fld)) {
          other->Set_AsText(row, f->AsText());
          break;
        }
  }
}

T_Result O_Form::Valid_Cell_Id(O_CustomControl& control, int row) {
  auto* column = dynamic_cast<O_Column*>(&control);
  if (column == nullptr) return 0;
  const std::string typed = column->Get_AsText(row);
  if (Trim_Text(typed).empty()) return 0;
  std::string code = typed;
  O_Flds found;
  const T_Result r = Valid_Cell_Code(column->Dictionary(), code, found, LOGIC_TRUE, column);
  if (r == 0 && code != typed) column->Set_AsText(row, code);
  if (r == 0)
    if (O_Custom_Grid* grid = column->Parent_Grid()) Fill_Related_Cells(*grid, *column, row, &found);
  if (r == 0 && column->Dictionary() && found.count() > 0)
    return Check_Rec_Approved(session_id(), column->Dictionary()->Id(), found);
  return r;
}

namespace {

class Form_Grid_Host : public O_Grid_Host {
 public:
  explicit Form_Grid_Host(O_Form& form) : f_(form) {}
  void Data_Changed() override { f_.DataChanged(LOGIC_TRUE); }
  T_Result Valid_Cell_Id(O_Column& column, int row) override { return f_.Valid_Cell_Id(column, row); }
  void Calc_Exp_Ctrl(O_Column& column, int row) override {
    f_.Calc_Exp_Ctrl_Id(column.ID().empty() ? column.name() : column.ID());
  }
  void Go_Next_Control_Of(O_Custom_Grid& grid, bool forward) override { f_.GoNextControlOf(&grid, forward); }
  void Distr_Header_Flds(O_Flds& record) override { f_.Get_Distr_As_Flds(record); }
  void Flds_Saved_With_Table(O_Flds& record) override { f_.Flds_Saved_With_Table(record); }
  bool Form_Is_Closing() const override {
    return f_.Running_State(T_Form_Operation::foClear) == LOGIC_TRUE ||
           f_.Running_State(T_Form_Operation::foClose) == LOGIC_TRUE || f_.in_hidden_state();
  }

 private:
  O_Form& f_;
};

}  // namespace

O_Grid_Host& O_Form::Grid_Host() {
  if (!f_grid_host) f_grid_host = std::make_unique<Form_Grid_Host>(*this);
  return *f_grid_host;
}

T_Result O_Form::Valid_Foreign_Key_Id(O_CustomControl& control, T_Logic must_exist, T_Logic use_alternate,
                                      O_Flds* record, std::string_view filter, T_Logic include_summary) {
  auto* c = dynamic_cast<O_Control*>(&control);
  if (!c) return 0;
  const std::string typed = c->AsText();
  if (c->Empty_Data() == LOGIC_TRUE) {
    if (Running_State(T_Form_Operation::foCreate) == LOGIC_TRUE || Running_State(T_Form_Operation::foStart) == LOGIC_TRUE)
      return 0;
    // An empty value that need not exist clears what was filled from the last one.
    if (must_exist != LOGIC_TRUE) return Fill_Related_Controls(control, nullptr);
  }
  O_Dict* dict = control.Dictionary();
  if (!dict || !dict->Table_Info()) return 0;
  control.Do_Filter_Event();
  std::string cond(filter);
  if (!control.F_valid_Filter.empty()) cond = cond.empty() ? control.F_valid_Filter : cond + " and " + control.F_valid_Filter;
  const std::string names = Key_Names(dict);
  std::string code = typed;
  O_Flds row;
  // A code of another dictionary must have passed its approval levels.
  const bool check_approval = Is_Control_Key(control) != LOGIC_TRUE && control.F_Key_Order <= 0;
  T_Result r = Resolve_Held_Code(code, row, use_alternate, [&](const std::string& k, O_Flds& out) {
    const T_Result read = Read_Rec_By_Keys_Info(session_id(), dict->Table_Info(), names, k, &out, cond);
    return read == 0 && check_approval ? Check_Rec_Approved(session_id(), dict->Id(), out) : read;
  });
  if (r == 0 && control.F_Disable_Prefix != LOGIC_TRUE) r = Check_Code_Prefix(code, dict);
  if (r == 0) r = Check_Code_Row(dict, code, row, &control, include_summary, true);
  if (r != 0) {
    // A failed check leaves the text as typed and the related controls as they were.
    if (c->AsText() != typed) c->AsText(typed);
    return r;
  }
  if (code != typed) c->AsText(code);
  if (record) {
    record->clear_data();
    record->Add_Flds(row);
  }
  const T_Result filled = Fill_Related_Controls(control, &row);
  // The code's row names the distribution codes it is kept under: the form's empty ones take them.
  Fill_Distr_Form_Flds(row);
  return filled;
}

T_Result O_Form::Valid_Foreign_Id(O_CustomControl& control, T_Logic must_exist, O_Flds* record) {
  return Valid_Foreign_Key_Id(control, must_exist, LOGIC_TRUE, record, "");
}

// ---------------------------------------------------------------------------------------------
// Calculated controls

void O_Form::Set_Ctrl_Expression(std::string_view control_id, std::string_view expression) {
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
  if (f_calculating) return -1;
  f_calculating = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{f_calculating};
  std::vector<std::string> work = F_Calc_Ctrl_List;
  int result = -1;
  // Depth first from the changed control; every calculated control is computed once per change,
  // which also ends a circle of expressions.
  std::function<void(const std::string&)> from = [&](const std::string& changed) {
    for (;;) {
      const std::string needle = ";" + changed;
      auto it = std::find_if(work.begin(), work.end(), [&](const std::string& e) {
        return e.size() >= needle.size() && e.compare(e.size() - needle.size(), needle.size(), needle) == 0;
      });
      if (it == work.end()) return;
      const std::string calc = it->substr(1, it->find(';') - 1);
      work.erase(std::remove_if(work.begin(), work.end(),
                                [&](const std::string& e) { return e.rfind("#" + calc + ";", 0) == 0; }),
                 work.end());
      auto* target = dynamic_cast<O_Control*>(Get_Control(calc));
      auto exp = std::find_if(f_expressions.begin(), f_expressions.end(), [&](const auto& e) { return e.first == calc; });
      if (!target || exp == f_expressions.end()) return;
      const auto value = Calc_Num_Exp_Text(exp->second, [this](const std::string& id) { return Operand_Value(id); });
      if (!value) {
        result = -1;
        return;
      }
      target->AsNum(*value);
      result = 0;
      from(calc);
    }
  };
  from(Upper_Text(Trim_Text(control_id)));
  return result;
}

// ---------------------------------------------------------------------------------------------
// The delete road

T_Result O_Form::Do_Delete() {
  f_error_shown = false;
  if (Delete_Form_Data() != LOGIC_TRUE) {
    if (F_Op_Error == 0) F_Op_Error = OP_VETOED;
    return F_Op_Error;
  }
  return 0;
}

T_Logic O_Form::Confirm_Delete() {
  // A new record of a data-entry form has nothing to delete.
  if (F_RecExist != LOGIC_TRUE && Form_Type() != T_Form_Type::ftP_Form) return LOGIC_FALSE;
  // The question names the record that goes: the form's title and the record's key.
  return confirm_msg(Get_Caption_Lang1("S_CONFIRM_DEL", "هل أنت متأكد   ?") + " " + Record_Subject(true),
                     Get_Caption_Lang2("S_CONFIRM_DEL", "Are You Sure ?") + " " + Record_Subject(false));
}

T_Logic O_Form::Delete_Form_Data() {
  // A key typed and not yet left is taken first: its look-up brings that record onto the form, with
  // its own posted, in-use and lock checks, or leaves a new record that has nothing to delete. What
  // is deleted is then always the record loaded, never a key merely shown.
  if (Valid_current_Control() != LOGIC_TRUE) return LOGIC_TRUE;
  // A closed date or a record that cannot be changed: shown, nothing deleted.
  T_Result refused = F_RecExist == LOGIC_TRUE ? f_edit_block : 0;
  if (refused == 0) refused = Check_Module_Close_Date();
  if (refused != 0 && F_BDel_Ev) {
    // The form's own rule names the refusal more precisely than the generic one (a posted voucher
    // has its own message); it only vetoes here, nothing is written.
    F_Op_Error = 0;
    if (Fire_Logic_Event(F_BDel_Ev, this) != LOGIC_TRUE && F_Op_Error != 0) refused = F_Op_Error;
  }
  if (refused != 0) {
    Execute_Error(refused);
    f_error_shown = true;
    F_Op_Error = refused;
    return LOGIC_FALSE;
  }
  Add_Form_State(T_Form_Operation::foDelete);
  T_Logic answer = LOGIC_TRUE;
  if (Confirm_Delete() != LOGIC_TRUE) {
    Remove_Form_State(T_Form_Operation::foDelete);
    F_Op_Error = 0;
    return LOGIC_FALSE;
  }
  if (DB_On_Progress() == LOGIC_TRUE) {
    Execute_Error(DB_IN_PROGRESS);
    Remove_Form_State(T_Form_Operation::foDelete);
    F_Op_Error = DB_IN_PROGRESS;
    return LOGIC_FALSE;
  }
  F_Op_Error = 0;
  const T_Result result = Write_Frame([&] {
    if (Fire_Logic_Event(F_BDel_Ev, this) == LOGIC_TRUE) {
      if (F_Del_Ev) {
        F_Del_Ev(this);
        answer = F_Op_Error == 0 ? LOGIC_TRUE : LOGIC_FALSE;
      } else if (F_Default_Events == 1) {
        const T_Result r = Del_Master_Rec();
        if (r != 0) {
          F_Op_Error = r;
          answer = LOGIC_FALSE;
        }
      }
    } else {
      answer = LOGIC_FALSE;
    }
    if (answer == LOGIC_TRUE && F_Op_Error != 0) answer = LOGIC_FALSE;
    if (answer == LOGIC_TRUE && Fire_Logic_Event(F_ADel_Ev, this) != LOGIC_TRUE) answer = LOGIC_FALSE;
    if (answer == LOGIC_TRUE && F_Op_Error != 0) answer = LOGIC_FALSE;
    if (answer == LOGIC_TRUE && get_session_error_no(session_id()) == 0) {
      if (Log_Form_Operation(T_Form_Operation::foDelete) != 0) {
        F_Op_Error = OP_DB_ERROR;
        answer = LOGIC_FALSE;
      }
    }
    if (answer != LOGIC_TRUE && F_Op_Error == 0) F_Op_Error = OP_VETOED;
    return F_Op_Error;
  });
  if (result != 0) {
    F_Op_Error = result;
    answer = LOGIC_FALSE;
    DoAfter_Rollback(result);
  } else {
    DataChanged(LOGIC_FALSE);
    Do_Clear_Form(this);
    DoAfter_Commit(0);
  }
  if (F_after_db_trans) F_after_db_trans(this);
  if (Fire_Mode() != T_Form_Fire_Mode::ffmSlave || answer != LOGIC_TRUE) Remove_Form_State(T_Form_Operation::foDelete);
  if (answer == LOGIC_TRUE && Fire_Mode() == T_Form_Fire_Mode::ffmSlave) close();
  return answer;
}

T_Result O_Form::Del_Master_Rec() {
  T_Result r = Delete_Header_Data();
  if (r == 0) r = Delete_Grids_Data();
  return r;
}

void O_Form::Loaded_Key_Flds(O_Flds& key) const {
  Form_Key_Flds(key);
  for (int i = 0; i < key.count(); ++i)
    if (const O_Fld* loaded = F_Current_Flds.Fld_Is_Exist(key.Get(i)->Name()))
      key.Get(i)->AsText(Trim_Text(loaded->AsText()));
}

T_Result O_Form::Delete_Header_Data() {
  O_Table_Info* table = Master_Table_Info();
  if (F_RecExist != LOGIC_TRUE || !table) return 0;
  O_Flds key;
  Loaded_Key_Flds(key);
  // The master row by the serial it was loaded with; its extra rows by its own key fields.
  O_Flds row_key;
  if (!F_Record_Key.empty())
    row_key.Add_Text_Fld("S_SERIAL", F_Record_Key);
  else
    row_key.Add_Flds(key);
  if (const T_Result r = Delete_Rec_Info(session_id(), table, &row_key); r != 0) return r;
  for (O_Table_Info* extra : Collect_Extra_Master_Tables())
    if (const T_Result r = Delete_Rows(session_id(), extra->Name(), &key, ""); r != 0 && r != DATA_NOT_EXIST) return r;
  return 0;
}

T_Result O_Form::Delete_Grids_Data() {
  O_Flds key;
  Loaded_Key_Flds(key);
  if (!F_Record_Key.empty()) key.Add_Text_Fld("HEADER_SERIAL", F_Record_Key);
  // The first failure ends it: a later grid's success must not hide rows left behind, which the
  // commit would keep without their document.
  for (I_Form_Lines* lines : Form_Lines())
    if (const T_Result r = lines->Delete_Lines(session_id(), key); r != 0) return r;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The process road

T_Result O_Form::Do_Process() {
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
    if (F_Op_Error == 0) F_Op_Error = get_session_error_no(session_id());
    if (F_Op_Error == 0 && Log_Form_Operation(T_Form_Operation::foProcess) != 0) F_Op_Error = OP_DB_ERROR;
    return F_Op_Error;
  });
  if (result != 0)
    DoAfter_Rollback(result);
  else
    DoAfter_Commit(0);
  if (F_after_db_trans) F_after_db_trans(this);
  if (result == 0 && f_clear_after_process == LOGIC_TRUE) Do_Clear_Form(this);
  F_Op_Error = 0;
  f_current_form_op = T_Form_Operation::foNone;
  if (result == 0 && Fire_Mode() == T_Form_Fire_Mode::ffmSlave) close();
  return result;
}

T_Result O_Form::Release_Record_Lock(std::string_view dict_id) { return 0; }

}  // namespace zyl
