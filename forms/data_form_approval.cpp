// The approval state of the record on a data-entry form, and the footer text that shows it.

#include <algorithm>

#include "controls/data_control.h"
#include "database/fields.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/table_schema_ops.h"
#include "dictionary/system_services.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/approvals.h"
#include "forms/data_form.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "grids/custom_grid.h"

namespace zyl {

namespace {

bool Switched_Per_Record(t_dict_approve_type kind) {
  return kind == t_dict_approve_type::datTransOn || kind == t_dict_approve_type::datTransOff;
}

}  // namespace

void O_Form::init_approve_data() {
  std::string dict_id = Dict_ID();
  if (dict_id.empty())
    if (O_Control* key = Key_Control()) dict_id = key->Dict_ID();
  F_Max_Close_Level = Load_Dict_Max_Close_Level(session_id(), dict_id);
  F_User_approve_type = has_approve_rule() ? Approval_Services().user_approve_type(
                                                 session_id(), dict_id, get_session_user_id(session_id()))
                                           : t_user_approve_type::uatNone;
  if (const O_Dict* dict = dict_id.empty() ? nullptr : get_session_dict(session_id(), dict_id)) {
    f_org_dict_approve_type = dict->approve_type;
    f_trans_dict_approve_type = dict->approve_type;
  }
}

void O_Form::set_approve_flds(O_Flds& record) {
  if (!has_approve_rule()) return;
  const bool switched = Switched_Per_Record(f_org_dict_approve_type);
  const bool in_force = f_trans_dict_approve_type != t_dict_approve_type::datNone &&
                        f_trans_dict_approve_type != t_dict_approve_type::datTransOff;
  if (switched && !in_force) {
    record.Add_Text_Fld("S_APPROVED", "");
    record.Add_Text_Fld("CLOSE_LEVEL", "");
    return;
  }
  if (RecExist() == LOGIC_TRUE) {
    record.Add_Text_Fld("S_APPROVED", Approve_Status2Text(f_approve_status));
    record.Add_Text_Fld("CLOSE_LEVEL", std::to_string(F_record_Close_Level));
  } else {
    record.Add_Text_Fld("S_APPROVED", "N");
    record.Add_Text_Fld("CLOSE_LEVEL", "0");
  }
}

void O_Form::Add_Saved_Approve_Flds(O_Flds& record) {
  if (!has_approve_rule()) return;
  // Known once per form (the start made the columns sure).
  if (F_Approved_Fld_Exist < 0) {
    O_Table_Info* table = Master_Table_Info();
    F_Approved_Fld_Exist = table && Table_Has_Column(session_id(), table, "S_APPROVED") == LOGIC_TRUE ? 1 : 0;
  }
  if (F_Approved_Fld_Exist == 1) set_approve_flds(record);
}

void O_Form::fill_approve_status_from_flds(const O_Flds& row) {
  const std::string level = Trim_Text(row.Name_AsText("CLOSE_LEVEL"));
  F_record_Close_Level = level.empty() ? 0 : static_cast<int>(Str2Num(level));
  f_approve_status = t_approve_status::asnone;
  f_rec_approved = false;
  if (!has_approve_rule() || !row.Fld_Is_Exist("S_APPROVED")) return;
  f_approve_status = Text2Approve_Status(row.Name_AsText("S_APPROVED"));
  f_rec_approved = f_approve_status == t_approve_status::asapproved;
  if (!Switched_Per_Record(f_org_dict_approve_type)) return;
  if (f_approve_status == t_approve_status::asnotapproved)
    f_trans_dict_approve_type = t_dict_approve_type::datTransOn;
  else if (f_approve_status == t_approve_status::asnone)
    f_trans_dict_approve_type = t_dict_approve_type::datTransOff;
}

void O_Form::trans_dict_approve_type(t_dict_approve_type type) {
  f_trans_dict_approve_type = type;
  Refresh_Approve_Status();
  Show_Record_State();
}

std::string O_Form::Record_Owner() const {
  return RecExist() == LOGIC_TRUE ? Trim_Text(F_Current_Flds.Name_AsText("USER_ID")) : std::string();
}

void O_Form::Fill_User_Close_Level() {
  F_User_Close_Level = 0;
  if (!has_approve_rule()) return;
  if (F_User_approve_type == t_user_approve_type::uatTrans) {
    F_User_Close_Level = F_Max_Close_Level;
    return;
  }
  std::string dict_id = Dict_ID();
  if (dict_id.empty())
    if (O_Control* key = Key_Control()) dict_id = key->Dict_ID();
  F_User_Close_Level = Approval_Services().user_close_level(session_id(), dict_id,
                                                            get_session_user_id(session_id()), Record_Owner());
}

void O_Form::Refresh_Approve_Status() {
  const bool in_force = f_trans_dict_approve_type == t_dict_approve_type::datApprove ||
                        f_trans_dict_approve_type == t_dict_approve_type::datTransOn;
  const bool undecided =
      f_approve_status == t_approve_status::asnone || f_approve_status == t_approve_status::asnotapproved;
  if (has_approve_rule() && in_force && undecided)
    f_approve_status = F_record_Close_Level == F_Max_Close_Level ? t_approve_status::asapproved
                                                                 : t_approve_status::asnotapproved;
  else if (!has_approve_rule() || !in_force)
    f_approve_status = t_approve_status::asnone;
}

bool O_Form::is_approved() const {
  return !has_approve_rule() || f_approve_status == t_approve_status::asnone ||
         f_approve_status == t_approve_status::asapproved;
}

void O_Form::add_approve_fld(t_approve_status status, O_Flds& record) {
  record.Add_Text_Fld("S_APPROVED", Approve_Status2Text(status));
}

void O_Form::add_close_level_fld(int level, O_Flds& record) {
  record.Add_Text_Fld("CLOSE_LEVEL", std::to_string(level));
}

bool O_Form::Check_Approve_Lock() {
  if (!has_approve_rule()) return true;
  const bool all_equal = F_User_Close_Level == F_record_Close_Level && F_record_Close_Level == F_Max_Close_Level;
  Set_Button_Status("SYS_BTN_PRINT", all_equal ? LOGIC_TRUE : LOGIC_FALSE);
  if (F_User_Close_Level >= F_record_Close_Level) return true;
  // A block of the record, not only of the buttons: every road that writes (the save and delete of
  // the form, its key, the grid view, a parked record taken back) meets it.
  const T_Result code = F_record_Close_Level >= F_Max_Close_Level ? REC_CLOSED_BY_LEVEL : REC_NOT_APPROVED;
  Block_Record_Edit(code);
  Execute_Error(code);
  return false;
}

T_Result O_Form::Check_Stored_Close_Level() {
  // Without levels there is nothing of the stored row to read.
  if (Load_Dict_Max_Close_Level(session_id(), Approval_Dict_Id()) <= 0) return 0;
  O_Flds stored;
  if (Read_Stored_Master(stored) != 0) return 0;
  return zyl::Check_Stored_Close_Level(session_id(), Approval_Dict_Id(), stored);
}

T_Result O_Form::Read_Stored_Master(O_Flds& stored) {
  O_Table_Info* table = Master_Table_Info();
  if (F_RecExist != LOGIC_TRUE || table == nullptr) return DATA_NOT_EXIST;
  if (!F_Record_Key.empty()) return Read_Serial_Rec_Info(session_id(), table, F_Record_Key, &stored);
  O_Flds key;
  Loaded_Key_Flds(key);
  return Read_Rec_Info(session_id(), table, &key, "", &stored);
}

std::string O_Form::Approval_Dict_Id() const {
  std::string dict_id = Dict_ID();
  if (dict_id.empty())
    if (O_Control* key = Key_Control()) dict_id = key->Dict_ID();
  return dict_id;
}

T_Logic O_Form::Ensure_Approved_Fld() {
  if (F_Approved_Fld_Exist >= 0) return F_Approved_Fld_Exist == 1 ? LOGIC_TRUE : LOGIC_FALSE;
  O_Table_Info* table = Master_Table_Info();
  if (table == nullptr) return LOGIC_FALSE;
  bool exists = Table_Has_Column(session_id(), table, "S_APPROVED") == LOGIC_TRUE;
  if (get_session_params(session_id()).Replication() != LOGIC_TRUE) {
    if (!exists) exists = Add_Close_Level_Columns_Info(session_id(), table) == 0;
    // Each grid's table on its own: the header may have been given the columns elsewhere (the levels
    // of a dictionary are saved before any of its forms opens), and an approval updates every table.
    for (int i = 0; exists && i < Form_Controls().count(); ++i) {
      auto* grid = dynamic_cast<O_Custom_Grid*>(Form_Controls().Get_Index(i));
      O_Table_Info* lines = grid ? grid->Table_Info() : nullptr;
      if (lines && lines != table && Table_Has_Column(session_id(), lines, "S_APPROVED") != LOGIC_TRUE)
        Add_Close_Level_Columns_Info(session_id(), lines);
    }
  }
  F_Approved_Fld_Exist = exists ? 1 : 0;
  return exists ? LOGIC_TRUE : LOGIC_FALSE;
}

T_Result O_Form::Save_User_Close_Level(int old_level, t_approve_status old_status) {
  if (!has_approve_rule() || Ensure_Approved_Fld() != LOGIC_TRUE) return 0;
  O_Table_Info* table = Master_Table_Info();
  if (table == nullptr) return 0;
  O_Flds key;
  Loaded_Key_Flds(key);
  O_Flds data;
  add_approve_fld(f_approve_status, data);
  add_close_level_fld(F_record_Close_Level, data);
  // The request's table is made ready before the unit: a change of structure would end it.
  T_Result r = Approval_Request_Due() ? Approval_Services().prepare_request(session_id()) : 0;
  if (r == 0) {
    // The master row, every grid's rows and the request to the next level change together or not
    // at all: a raised record always has its request.
    T_Session_Transaction work(session_id());
    r = work.start_result();
    // The level moves only from the one the form loaded, as it is stored inside this unit: another
    // approver's raise or withdrawal made meanwhile is not overwritten with a level read before it.
    O_Flds guarded;
    guarded.Assign(key);
    if (r == 0) r = Check_Stored_Level_Unchanged(old_level, guarded);
    if (r == 0) r = Update_Rec_Info(session_id(), table, guarded, data);
    if (r == UPDATE_MATCHED_NO_ROW) r = RECORD_CHANGED;
    for (I_Form_Lines* lines : Form_Lines()) {
      if (r != 0) break;
      O_Flds fields;
      fields.Assign(data);
      r = lines->Update_Close_Level(session_id(), key, fields);
    }
    if (r == 0) r = Send_Approval_Dureve();
    if (work.started()) {
      if (r != 0)
        work.Rollback(r);
      else
        r = work.Commit();
    }
  }
  if (r != 0) {
    // What is stored did not change: the form says what is stored, and no one is asked to approve.
    F_record_Close_Level = old_level;
    f_approve_status = old_status;
    return r;
  }
  if (O_Fld* f = F_Current_Flds.Fld_Is_Exist("CLOSE_LEVEL"))
    f->AsText(std::to_string(F_record_Close_Level));
  else
    add_close_level_fld(F_record_Close_Level, F_Current_Flds);
  if (O_Fld* f = F_Current_Flds.Fld_Is_Exist("S_APPROVED"))
    f->AsText(Approve_Status2Text(f_approve_status));
  else
    add_approve_fld(f_approve_status, F_Current_Flds);
  return 0;
}

T_Result O_Form::Check_Stored_Level_Unchanged(int loaded_level, O_Flds& key) {
  O_Flds stored;
  if (const T_Result read = Read_Stored_Master(stored); read != 0) return read == DATA_NOT_EXIST ? RECORD_CHANGED : read;
  if (const T_Result closed = zyl::Check_Stored_Close_Level(session_id(), Approval_Dict_Id(), stored); closed != 0)
    return closed;
  if (Stored_Close_Level(stored) != loaded_level) return RECORD_CHANGED;
  // The update's own condition holds the level read: a change committed between this read and the
  // update (a snapshot read does not lock the row) matches no row and is refused the same way.
  if (const std::string level = stored.Name_AsText("CLOSE_LEVEL"); !Trim_Text(level).empty())
    key.Add_Text_Fld("CLOSE_LEVEL", level);
  return 0;
}

bool O_Form::Approval_Request_Due() {
  if (get_session_params(session_id()).use_Dureve() != LOGIC_TRUE) return false;
  return f_approve_status == t_approve_status::asnotapproved && F_User_Close_Level < F_Max_Close_Level &&
         Key_Control() != nullptr;
}

T_Result O_Form::Send_Approval_Dureve() {
  if (!Approval_Request_Due() || dureve_table_exists(session_id()) != 0) return 0;
  O_Control* key = Key_Control();
  // The record by its whole key: every key field's value (a voucher is its type and its number).
  std::string record;
  for (O_Control* c : Form_Key_Controls()) record += (record.empty() ? "" : ";") + Trim_Text(c->AsText());
  return Approval_Services().send_request(session_id(), get_session_user_id(session_id()), F_User_Close_Level,
                                          key->Dict_ID(), record);
}

void O_Form::Show_Record_State() {
  if (form_data().Form_Type != T_Form_Type::ftDE_Form || System_Form() == LOGIC_TRUE) return;
  // The footer is made once the design is complete (the form's start), below everything designed.
  if (!footer_panel()) {
    if (Running_State(T_Form_Operation::foStart) != LOGIC_TRUE && Form_Active() != LOGIC_TRUE) return;
    Create_Footer_Panel();
  }
  const T_Record_State_Text text = Record_State_Text(RecExist() == LOGIC_TRUE, F_record_Close_Level,
                                                     F_Max_Close_Level, f_trans_dict_approve_type);
  set_footer_panel_label_text(text.atext, text.ltext);
}

}  // namespace zyl
