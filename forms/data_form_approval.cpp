// The approval state of the record on a data-entry form, and the footer text that shows it.

#include "controls/data_control.h"
#include "database/fields.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/approvals.h"
#include "forms/data_form.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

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
  Show_Record_State();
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
