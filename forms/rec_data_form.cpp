/*
 * Builds a display-only form for a record's bookkeeping fields and fills it from the record's
 * field list. The constructor lays out the declared fields, adds a memo and a close button beneath
 * them, registers the controls and then disables them. load_from_flds comes afterwards and finds
 * each control by id, so the ids in the declaration must agree with those used there.
 */
#include "forms/rec_data_form.h"

#include "controls/data_control.h"
#include "controls/memo.h"
#include "database/fields.h"
#include "database/records.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "foundation/text.h"
#include "platform/ui/buttons.h"

namespace zyl {

namespace {

// Built on the first call and shared by later forms. Row and Col place the fields in a two-column
// grid, so a name field sits beside its user id.
const T_Form_Decl& Rec_Data_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_REC_DATA_FORM",
      .Width = 600,
      .Columns = 2,
      .Caption_Width = 130,
      .Ctrls = {
          {.Id = "ADD_DATE", .Kind = T_Decl_Kind::dkDate, .Dict_Fld = "ADD_DATE", .ACaption = "تاريخ الإضافة", .LCaption = "Add Date"},
          {.Id = "LAST_DATE", .Kind = T_Decl_Kind::dkDate, .Dict_Fld = "LAST_DATE", .ACaption = "تاريخ التعديل", .LCaption = "Last Date", .Col = 1},
          {.Id = "ADD_TIME", .Dict_Fld = "ADD_TIME", .ACaption = "وقت الأضافة", .LCaption = "Add Time", .Row = 1},
          {.Id = "USER_ID", .Kind = T_Decl_Kind::dkCode, .Dict_Fld = "USER_ID", .ACaption = "مستخدم الإضافة", .LCaption = "Add User", .Row = 2},
          {.Id = "ADD_USER_NAME", .Dict_Fld = "ADD_USER_NAME", .Row = 2, .Col = 1},
          {.Id = "LAST_USER", .Kind = T_Decl_Kind::dkCode, .Dict_Fld = "LAST_USER", .ACaption = "مستخدم آخر تعديل", .LCaption = "Last User", .Row = 3},
          {.Id = "LAST_USER_NAME", .Dict_Fld = "LAST_USER_NAME", .Row = 3, .Col = 1},
          {.Id = "COMP_NO", .Dict_Fld = "COMP_NO", .ACaption = "رقم الشركة", .LCaption = "Comp No", .Row = 4},
          {.Id = "MODULE_NO", .Dict_Fld = "MODULE_NO", .ACaption = "البرنامج", .LCaption = "Module", .Row = 4, .Col = 1},
          {.Id = "CLOSE_LEVEL", .Kind = T_Decl_Kind::dkNum, .Dict_Fld = "CLOSE_LEVEL", .ACaption = "مستوى الإعتماد", .LCaption = "Approval Level", .Row = 5},
          {.Id = "MAX_CLOSE_LEVEL", .Kind = T_Decl_Kind::dkNum, .Dict_Fld = "MAX_CLOSE_LEVEL", .ACaption = "أقصى مستوى إعتماد", .LCaption = "Max. Approval Level", .Row = 5, .Col = 1},
          {.Id = "S_APPROVED", .Dict_Fld = "S_APPROVED", .ACaption = "حالة الإعتماد", .LCaption = "Approve Status", .Row = 6},
      }};
  return decl;
}

// The Arabic and Latin names of a user; empty when the user is not found.
std::pair<std::string, std::string> User_Names(std::string_view session_id, std::string_view user_id) {
  // A record not yet changed may have no last user; a blank id is answered without a read.
  if (Trim_Text(user_id).empty()) return {};
  O_Flds key, row;
  key.Add_Text_Fld("OBJ_TYPE", "U");
  key.Add_Text_Fld("USER_ID", user_id);
  if (Read_Rec(session_id, "S_USER_TBL", &key, {}, &row) != 0) return {};
  return {row.Name_AsText("ANAME"), row.Name_AsText("LNAME")};
}

}  // namespace

TO_Rec_Data_Form::TO_Rec_Data_Form(platform::Component* owner) : O_Form(owner) {
  auto* prop = new O_DEFrmProp(this);
  prop->Default_Events = false;
  const T_Form_Layout layout = Build_Form_Decl(*this, Rec_Data_Decl(), 0);
  // The packed parameters in a memo under the fields, the close button under it.
  const int width = client_width();
  auto* memo = new O_MEMO(this);
  memo->set_name("S_PARAM_CTRL");
  memo->set_parent(this);
  // With fields ending at height H, the memo covers H to H+80, the button H+88 to H+114, and the
  // form ends at H+122, 8 below the button.
  memo->set_bounds(8, layout.Client_Height, width - 16, 80);
  auto* close_btn = new platform::PushButton(this);
  close_btn->set_name("BTN_CLOSE");
  close_btn->set_parent(this);
  close_btn->set_bounds(width - 108, layout.Client_Height + 88, 100, 26);
  // A modal run ends through this result; the click handler closes the form only when it is not
  // modal.
  close_btn->set_modal_result(2);
  close_btn->on_click = [this](platform::Component&) {
    if (!modal()) close();
  };
  f_close = close_btn;
  set_client_size(width, layout.Client_Height + 122);
  Register_Controls();
  // The form has no caption of its own.
  Title().Assign("", "");
  // Follows Register_Controls because it reaches the controls through the form's own list.
  for (int i = 0; i < Form_Controls().count(); ++i)
    if (O_Control* c = Form_Controls().Get_Index(i)) c->Disable_Org_Ctrl();
  Take_Language();
}

void TO_Rec_Data_Form::Take_Language() {
  // The language can change before the constructor has made the button, hence the test.
  if (f_close) f_close->set_text(Language() == T_Language::ARABIC ? "أغل&اق" : "Clo&se");
}

// Gives null both for an unknown id and for a component that is not a data control, such as the
// close button.
O_Control* TO_Rec_Data_Form::Ctrl(std::string_view id) const { return dynamic_cast<O_Control*>(Get_Control(id)); }

// Reads the two users' names from the user table and shows the one in the form's language. The
// form's language and session therefore have to be set before the call.
void TO_Rec_Data_Form::load_from_flds(const O_Flds& record, int max_close_level, std::string_view approve_status) {
  auto put = [this](std::string_view id, std::string_view value) {
    // An id without a control is passed over, so a field can be dropped from the declaration
    // without breaking the load.
    if (O_Control* c = Ctrl(id)) c->AsText(value);
  };
  for (const char* id : {"ADD_DATE", "LAST_DATE", "ADD_TIME"}) put(id, record.Name_AsText(id));
  const std::string added_by = record.Name_AsText("USER_ID");
  const std::string changed_by = record.Name_AsText("LAST_USER");
  put("USER_ID", added_by);
  put("LAST_USER", changed_by);
  const bool arabic = Language() == T_Language::ARABIC;
  const auto added = User_Names(session_id(), added_by);
  const auto changed = User_Names(session_id(), changed_by);
  put("ADD_USER_NAME", arabic ? added.first : added.second);
  put("LAST_USER_NAME", arabic ? changed.first : changed.second);
  // The control ids differ from the record's field names here: COMP_NO shows COMP_ID, and
  // MODULE_NO shows MODULE_ID.
  put("COMP_NO", record.Name_AsText("COMP_ID"));
  put("MODULE_NO", record.Name_AsText("MODULE_ID"));
  put("S_PARAM_CTRL", record.Name_AsText("S_PARAM"));
  // At 0 or below the three approval fields are not touched, so they keep what an earlier load put
  // there.
  if (max_close_level > 0) {
    put("CLOSE_LEVEL", record.Name_AsText("CLOSE_LEVEL"));
    put("MAX_CLOSE_LEVEL", std::to_string(max_close_level));
    put("S_APPROVED", approve_status);
  }
}

}  // namespace zyl
