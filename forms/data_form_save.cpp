// The save road of a data-entry form (O_Form): one transaction for the header, the lines, the
// after-save work, the dictionary-transaction records and the audit row; numbered keys drawn inside
// it, the form keeping its data when the write fails.

#include "forms/data_form.h"
#include "forms/form_notify_hook.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "controls/basic_controls.h"
#include "controls/control_lists.h"
#include "controls/data_control.h"
#include "controls/timers.h"
#include "database/fields.h"
#include "database/records.h"
#include "database/table_schema_ops.h"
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
#include "dictionary/approvals.h"
#include "forms/form_data_file.h"
#include "forms/data_form_internal.h"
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

// Paused framework timers for the time of a write, resumed however the write ends.
struct Timers_Paused {
  Timers_Paused() { stop_running_timers(); }
  ~Timers_Paused() { resume_run_timers(); }
};

}  // namespace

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
  const T_Logic existed = F_RecExist;
  // The save, from its unit of work to the look-ups after it, has one bound on a stopped server.
  const T_Session_Operation operation(session_id());
  Add_Form_State(T_Form_Operation::foSave);
  T_Result result = -2;
  const bool validated = Valid_current_Control() == LOGIC_TRUE;
  // Leaving the box in hand may have loaded the record again (its key read anew): a block found
  // then (approved meanwhile above the user, posted, held) was said as it was found, once.
  if (validated && F_RecExist == LOGIC_TRUE && f_edit_block != 0) {
    result = f_edit_block;
    f_error_shown = true;
  } else if (validated) {
    result = Write_Frame([this] {
      T_Result r = Save_Data();
      if (r == 0) r = F_Op_Error;
      if (r != 0) F_Op_Error = r;
      return r;
    });
    if (result != 0) {
      for (I_Form_Lines* lines : Form_Lines()) lines->Lines_Rolled_Back();
      DoAfter_Rollback(result);
      if (F_RecExist != LOGIC_TRUE) Clear_Key_Control();
    } else {
      for (I_Form_Lines* lines : Form_Lines()) lines->Lines_Committed();
      DataChanged(LOGIC_FALSE);
      // The text export describes what was stored: only after the commit.
      if (f_save_astext == LOGIC_TRUE) {
        if (Save_As_Text)
          Save_As_Text(*this);
        else if (const T_Result written = Save_Form_Data_File(*this); written != 0)
          Execute_Error(written);
      }
      // The record is stored now: what follows the commit (the print on saving, the notifications
      // and the form's picture they may carry) shows it as saved, not as the new record it was.
      f_existed_before_save = existed;
      F_RecExist = LOGIC_TRUE;
      DoAfter_Commit(0);
      Notify_Form_Committed(*this, existed, T_Form_Operation::foSave);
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
  if (const T_Result day = check_document_day(date->AsText()); day != 0) return day;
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

T_Result O_Form::Check_Stored_Before_Save() {
  if (F_RecExist != LOGIC_TRUE) return 0;
  // A record closed above the user's approval level is not changed, whatever road brought it here;
  // an approval made meanwhile is named as such rather than as any change.
  if (const T_Result closed = Check_Stored_Close_Level(); closed != 0) return closed;
  // Another user's change since the record was loaded is not overwritten.
  return Check_Current_Record();
}

T_Result O_Form::Save_Header_Data() {
  O_Table_Info* table = Master_Table_Info();
  O_Flds data;
  Copy_Form2Table_Flds(data);
  if (data.count() > 0) Adjust_Saved_Flds(data);
  T_Result result = 0;
  if (F_RecExist == LOGIC_TRUE) result = Check_Stored_Before_Save();
  if (result == 0 && table && data.count() > 0) {
    if (Table_Schema_Has_Column(table, "IS_TEMPLATE"))
      data.Add_Text_Fld("IS_TEMPLATE", F_Is_Template == LOGIC_TRUE ? "1" : "0");
    Add_Saved_Approve_Flds(data);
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
    const T_Logic existed = saving ? f_existed_before_save : F_RecExist;
    const T_Logic print = existed == LOGIC_TRUE ? F_Prn_Mod : F_Prn_Add;
    if (saving && print == LOGIC_TRUE) Do_Print_Form();
  }
  if (F_After_Commit) F_After_Commit(this);
  if (F_Op_Error == 0 && saving && !in_hidden_state() && F_Quiet_Save != LOGIC_TRUE) Show_Saved_Notice();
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
  if (f_existed_before_save != LOGIC_TRUE && Show_Key_Value()) return;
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
  // A record still waiting for its approval levels is not printed.
  Refresh_Approve_Status();
  if (!is_approved()) {
    Execute_Error(REC_NOT_APPROVED);
    return REC_NOT_APPROVED;
  }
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

}  // namespace zyl
