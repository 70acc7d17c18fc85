// The delete road of a data-entry form (O_Form): the control being typed in validated first, then the
// loaded record deleted (its master row by its serial, its extra rows and lines by its loaded key).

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
  // A deleted record cannot be brought back: the question opens on Cancel.
  return confirm_msg(Get_Caption_Lang1("S_CONFIRM_DEL", "هل أنت متأكد   ?") + " " + Record_Subject(true),
                     Get_Caption_Lang2("S_CONFIRM_DEL", "Are You Sure ?") + " " + Record_Subject(false),
                     T_Confirm_Risk::crDestructive);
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
    Notify_Form_Committed(*this, LOGIC_TRUE, T_Form_Operation::foDelete);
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
  // A record closed above the user's approval level is not deleted, whatever road brought it here.
  if (const T_Result closed = Check_Stored_Close_Level(); closed != 0) return closed;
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

}  // namespace zyl
