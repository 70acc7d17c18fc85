// The definition form's approval buttons: raising or withdrawing the record's approval level
// (SYS_BTN_CLOSE_LEVEL) and switching approval on or off for a record of a dictionary that allows
// it (SYS_BTN_APPROVE_LEVEL). The rules of the levels themselves live in data_form_approval.cpp.

#include "controls/data_control.h"
#include "dictionary/approvals.h"
#include "forms/de_form.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// Derives the state of two toolbar buttons from the record's approval level, the user's own level
// and the dictionary's approval kind. Loading a record fills the user's level first and then sets
// both buttons and the caption. A click on the level button runs Save_Approve_Level, which changes
// level and status in memory, saves them and derives the button again. The other button flips
// f_trans_dict_approve_type between datTransOn and datTransOff, which is possible only while
// f_org_dict_approve_type is one of these two.
bool Approval_Switched_Per_Record(t_dict_approve_type kind) {
  return kind == t_dict_approve_type::datTransOn || kind == t_dict_approve_type::datTransOff;
}

}  // namespace

void O_DEForm::Approve_Type_Caption() {
  if (!Panel()) return;
  O_Bar_Btn* b = Panel()->Button("SYS_BTN_APPROVE_LEVEL");
  if (!b) return;
  // The caption names what a click leads to, not the present state: a record under datTransOn
  // offers "Without Approve".
  if (f_trans_dict_approve_type == t_dict_approve_type::datTransOn)
    b->F_Cap.Assign("بدون إعتماد", "Without Approve");
  else
    b->F_Cap.Assign("مع إعتماد", "With Approve");
  b->Language(b->Language());
}

void O_DEForm::Check_close_level_Btn() {
  std::string dict_id = Dict_ID();
  if (dict_id.empty())
    if (O_Control* key = Key_Control()) dict_id = key->Dict_ID();
  F_Max_Close_Level = Load_Dict_Max_Close_Level(session_id(), dict_id);
  if (!has_approve_rule()) {
    Hide_Button("SYS_BTN_CLOSE_LEVEL");
    Hide_Button("SYS_BTN_APPROVE_LEVEL");
    return;
  }
  Ensure_Approved_Fld();
  Show_Button("SYS_BTN_CLOSE_LEVEL");
  if (Approval_Switched_Per_Record(f_org_dict_approve_type)) {
    Show_Button("SYS_BTN_APPROVE_LEVEL");
    Approve_Type_Caption();
  } else {
    Hide_Button("SYS_BTN_APPROVE_LEVEL");
  }
  // For datApprove the user's level must have reached the record's: user 2 on a record at 1
  // enables the button, user 1 on a record at 2 does not.
  if (f_org_dict_approve_type == t_dict_approve_type::datApprove)
    O_Form::Set_Button_Status("SYS_BTN_CLOSE_LEVEL",
                              F_User_Close_Level >= F_record_Close_Level && RecExist() == LOGIC_TRUE ? LOGIC_TRUE
                                                                                                    : LOGIC_FALSE);
}

void O_DEForm::Set_close_level_Btn(T_Form_Operation operation) {
  // Disabled first, so that each early return below leaves the button off.
  O_Form::Set_Button_Status("SYS_BTN_CLOSE_LEVEL", LOGIC_FALSE);
  if (Dict_ID().empty() && (!Key_Control() || Key_Control()->Dict_ID().empty())) return;
  if (!has_approve_rule() || operation == T_Form_Operation::foClear) return;
  // The owner of a record never approves it.
  if (RecExist() == LOGIC_TRUE && Record_Owner() == Trim_Text(get_session_user_id(session_id()))) {
    // The message is for an owner whose level would otherwise have let him act; an owner below the
    // record's level just finds the button disabled.
    if (F_User_Close_Level > 0 && F_User_Close_Level >= F_record_Close_Level) Execute_Error(OWNER_CANNOT_APPROVE);
    return;
  }
  if (Approval_Switched_Per_Record(f_org_dict_approve_type) && f_trans_dict_approve_type == t_dict_approve_type::datTransOff)
    return;
  if (RecExist() != LOGIC_TRUE || !Current_Flds().Fld_Is_Exist("CLOSE_LEVEL")) return;
  const int level = F_record_Close_Level;
  bool on = false;
  // With a maximum of 3 and a record at 1, user level 1 may withdraw and 2 may raise, but 3 must
  // wait unless the user is uatTrans. At the maximum, only a user of exactly that level gets the
  // button.
  if (level < F_Max_Close_Level)
    on = F_User_approve_type == t_user_approve_type::uatTrans || F_User_Close_Level == level ||
         F_User_Close_Level == level + 1;
  else
    on = F_User_Close_Level == F_Max_Close_Level;
  O_Form::Set_Button_Status("SYS_BTN_CLOSE_LEVEL", on ? LOGIC_TRUE : LOGIC_FALSE);
}

T_Result O_DEForm::Save_Approve_Level() {
  if (!has_approve_rule() || RecExist() != LOGIC_TRUE) return 0;
  const bool withdraw = f_rec_approved || F_User_Close_Level == F_record_Close_Level;
  const T_Logic go_on = withdraw ? confirm_msg("سيتم إلغاء إعتماد المستند ؟", "Data will be not Approved ?")
                                 : confirm_msg("سيتم إعتماد المستند ؟", "Data will be Approved ?");
  if (go_on != LOGIC_TRUE) return OP_VETOED;
  // The old level and status are kept before the members change, because the save is given both
  // while the members already hold the new values.
  const int old_level = F_record_Close_Level;
  const t_approve_status old_status = f_approve_status;
  // A user at the record's level withdraws his own level; any other raises it to his.
  F_record_Close_Level = F_User_Close_Level == F_record_Close_Level ? F_record_Close_Level - 1 : F_User_Close_Level;
  // A user at level 0 on a record at 0 would give -1.
  if (F_record_Close_Level < 0) F_record_Close_Level = 0;
  // With a maximum of 3, going from 2 to 3 makes the record approved, a later step back to 2 ends
  // that, and going from 1 to 2 leaves the status as it was.
  if (f_approve_status == t_approve_status::asapproved)
    f_approve_status = t_approve_status::asnotapproved;
  else if (F_record_Close_Level == F_Max_Close_Level)
    f_approve_status = t_approve_status::asapproved;
  T_Result r = Save_User_Close_Level(old_level, old_status);
  if (r == 0) {
    if (F_After_Approve) F_After_Approve(this, r);
  } else {
    Execute_Error(r);
  }
  // From here on the steps run after a failed save too. F_After_Approve has run before this line,
  // so it still sees the earlier f_rec_approved.
  f_rec_approved = f_approve_status == t_approve_status::asapproved;
  Check_Approve_Lock();
  Set_close_level_Btn(T_Form_Operation::foSave);
  Show_Record_State();
  return r;
}

void O_DEForm::Set_Approve_Level_Btn() {
  // Switching needs a record at level 0: once a level has been given, it must be withdrawn first.
  const bool on = has_approve_rule() && RecExist() == LOGIC_TRUE && Approval_Switched_Per_Record(f_org_dict_approve_type) &&
                  F_record_Close_Level <= 0;
  O_Form::Set_Button_Status("SYS_BTN_APPROVE_LEVEL", on ? LOGIC_TRUE : LOGIC_FALSE);
}

void O_DEForm::set_trans_Approve_type() {
  if (!Approval_Switched_Per_Record(f_org_dict_approve_type)) return;
  trans_dict_approve_type(f_trans_dict_approve_type == t_dict_approve_type::datTransOn
                              ? t_dict_approve_type::datTransOff
                              : t_dict_approve_type::datTransOn);
  Show_Record_State();
  Approve_Type_Caption();
}

void O_DEForm::Approval_Record_Loaded(bool exists) {
  // Must come first: Set_close_level_Btn compares the user's level with the record's.
  Fill_User_Close_Level();
  if (exists && !Loading_Template()) Check_Approve_Lock();
  Set_close_level_Btn(T_Form_Operation::foValidate);
  Set_Approve_Level_Btn();
  Approve_Type_Caption();
}

}  // namespace zyl
