#include "messaging/post_dict_data.h"

#include <tuple>

#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/data_grid.h"
#include "messaging/approval_requests.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

const T_Form_Decl& Post_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_POST_DICT_DATA",
      .ACaption = "إعتماد المستندات",
      .LCaption = "Approve Documents",
      .Width = 720,
      .Columns = 4,
      .Caption_Width = 95,
      .Ctrls = {
          {.Id = "DICT_CTRL",
           .Kind = dkCombo,
           .Dict_Fld = "DICT_ID",
           .ACaption = "الرقم",
           .LCaption = "Object",
           .Span = 2},
          {.Id = "USER_LEVEL", .ACaption = "المستوى", .LCaption = "Level", .Col = 2},
          {.Id = "APPROVE_TYPE", .ACaption = "نوع الإعتماد", .LCaption = "Approve Type", .Col = 3},
          {.Id = "POST_TYPE",
           .Kind = dkCombo,
           .ACaption = "بالرقم / بالتاريخ",
           .LCaption = "By",
           .Row = 1,
           .Span = 2},
          {.Id = "CLOSE_LEVEL",
           .Kind = dkCombo,
           .ACaption = "مستوى الإعتماد",
           .LCaption = "Approval Level",
           .Row = 1,
           .Col = 2,
           .Span = 2},
          {.Id = "FROM_ID", .ACaption = "من", .LCaption = "From", .Row = 2},
          {.Id = "FROM_NAME", .ACaption = "الوصف", .LCaption = "Descr.", .Row = 2, .Col = 1},
          {.Id = "TO_ID", .ACaption = "إلى", .LCaption = "To", .Row = 2, .Col = 2},
          {.Id = "TO_NAME", .ACaption = "الوصف", .LCaption = "Descr.", .Row = 2, .Col = 3},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "From Date", .Row = 3},
          {.Id = "TO_DATE",
           .Kind = dkDate,
           .ACaption = "إلى تاريخ",
           .LCaption = "To Date",
           .Row = 3,
           .Col = 2},
          {.Id = "SELECT_FROM",
           .Kind = dkCombo,
           .ACaption = "مدى / مختار",
           .LCaption = "Documents",
           .Row = 4,
           .Span = 2},
          {.Id = "Load_Btn", .Kind = dkButton, .ACaption = "&تحميل", .LCaption = "L&oad", .Row = 4, .Col = 3},
      }};
  return decl;
}

std::string Type_Caption(t_user_approve_type type, bool arabic) {
  switch (type) {
    case t_user_approve_type::uatApprove:
      return arabic ? "إعتماد بالمستوى" : "Approve by Level";
    case t_user_approve_type::uatTrans:
      return arabic ? "إعتماد بالحركة" : "Approve in Trans.";
    default:
      return "";
  }
}

}  // namespace

TO_POST_DICT_DATA::TO_POST_DICT_DATA(platform::Component* owner) : O_PForm(owner) {
  set_name("O_POST_DICT_DATA");
  set_position(platform::Position::poScreenCenter);
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تشغيل", "PROCESS");
  prop->OnDoIt = [this](platform::Component*) { O_PFrmProp1DoIt(); };
  prop->OnStartForm = [this](platform::Component*) { O_DEFrmProp1StartForm(); };
  const T_Form_Layout layout = Build_Form_Decl(*this, Post_Decl(), O_Custom_Bar::kHeight);
  f_grid = new O_Grid(this);
  f_grid->set_name("DICT_OBJ_GRID");
  f_grid->set_parent(this);
  f_grid->Append = '0';
  int order = 0;
  for (const auto& [id, kind, acaption, lcaption, width] :
       {std::tuple{"DICT_ID_VAL", T_Control_Type::IS_TEXT_EDIT, "الرقم", "ID", 90},
        std::tuple{"DICT_OBJ_DATE", T_Control_Type::IS_TEXT_EDIT, "التاريخ", "Date", 90},
        std::tuple{"DICT_DESCR", T_Control_Type::IS_TEXT_EDIT, "الوصف", "Descr.", 170},
        std::tuple{"APPROVED", T_Control_Type::IS_CHECK_COLUMN, "تم إعتماده", "Approved", 70},
        std::tuple{"NOT_APPROVED", T_Control_Type::IS_CHECK_COLUMN, "غير معتمد", "Not Approved", 80},
        std::tuple{"ORG_CLOSE_LEVEL", T_Control_Type::IS_TEXT_EDIT, "مستوى الإعتماد", "Approval Level", 90},
        std::tuple{"USER_ID_COL", T_Control_Type::IS_TEXT_EDIT, "المستخدم", "User", 70},
        std::tuple{"S_APPROVED", T_Control_Type::IS_TEXT_EDIT, "معتمد", "Approved", 50}}) {
    O_Column* col = f_grid->Add_column(id, kind);
    col->Caption().Assign(acaption, lcaption);
    col->Order(order++);
    col->Col_Width(width);
    col->Line_No(1);
    if (kind != T_Control_Type::IS_CHECK_COLUMN) col->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED);
  }
  // Ticking one of the two boxes clears the other.
  Col("APPROVED")->On_Valid = [this](O_Column& c, int row, T_Logic&) {
    if (Trim_Text(c.Get_AsText(row)) == "1") Tick(row, true);
  };
  Col("NOT_APPROVED")->On_Valid = [this](O_Column& c, int row, T_Logic&) {
    if (Trim_Text(c.Get_AsText(row)) == "1") Tick(row, false);
  };
  f_grid->set_bounds(kDecl_Margin, layout.Client_Height, client_width() - 2 * kDecl_Margin, 260);
  set_client_size(client_width(), layout.Client_Height + 260 + kDecl_Margin);
  Register_Controls();
  if (auto* b = dynamic_cast<o_button*>(find_component("Load_Btn")))
    b->on_click = [this](platform::Component&) { Load_BtnClick(); };
  if (O_ComboBox* c = Combo("DICT_CTRL")) c->OnChangeValue = [this](O_Control&) { DICT_CTRLChangeValue(); };
  if (O_ComboBox* c = Combo("POST_TYPE")) c->OnChangeValue = [this](O_Control&) { Post_TypeChangeValue(); };
  if (O_ComboBox* c = Combo("SELECT_FROM"))
    c->OnChangeValue = [this](O_Control&) { Select_FromChangeValue(); };
  if (O_ComboBox* c = Combo("CLOSE_LEVEL")) c->OnChangeValue = [this](O_Control&) { CLOSE_LEVELValidate(); };
}

void TO_POST_DICT_DATA::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  // The approval is its own unit of work and the requests go once it is stored: PROCESS runs the
  // handler directly, outside the form's transaction frame.
  OnDoIt([this](platform::Component&) { O_PFrmProp1DoIt(); });
}

O_Control* TO_POST_DICT_DATA::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TO_POST_DICT_DATA*>(this)->Get_Control(id));
}

O_ComboBox* TO_POST_DICT_DATA::Combo(std::string_view id) const {
  return dynamic_cast<O_ComboBox*>(Ctrl(id));
}

O_Column* TO_POST_DICT_DATA::Col(std::string_view id) const {
  return f_grid->get_column_by_id(id);
}

std::string TO_POST_DICT_DATA::Choice(std::string_view combo_id) const {
  O_ComboBox* c = Combo(combo_id);
  if (!c || c->Selected_Item() < 0) return {};
  return c->get_buffer_ltext(c->Selected_Item());
}

void TO_POST_DICT_DATA::O_DEFrmProp1StartForm() {
  f_grid->session_id_external(session_id());
  for (int i = 0; i < f_grid->columncount(); ++i) f_grid->get_column(i)->session_id_external(session_id());
  f_grid->Language(Language());
  f_grid->Adjust_Grid();
  f_grid->Init_Data();
  Hide_Button("SYS_BTN_CLEAR_FORM");
  for (const char* id : {"USER_LEVEL", "APPROVE_TYPE", "FROM_NAME", "TO_NAME"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(false);
  const auto fill = [this](const char* id,
                           const std::vector<std::tuple<std::string, std::string, std::string>>& items) {
    O_ComboBox* c = Combo(id);
    if (!c) return;
    c->clear_Lists();
    for (const auto& [value, arabic, latin] : items) c->Add_Item(value, value, arabic, latin);
    c->Refresh_Lists();
    c->Selected_Item(0);
  };
  fill("POST_TYPE", {{"0", "بالرقم", "By Id"}, {"1", "بالتاريخ", "By Date"}});
  fill("SELECT_FROM", {{"0", "مدى", "Range"}, {"1", "مختار", "Selected"}});
  // The dictionaries the user approves.
  const std::string sid = session_id();
  T_Strings dicts;
  Get_User_Approval_Dicts(get_session_user_id(sid), dicts);
  std::vector<std::tuple<std::string, std::string, std::string>> items;
  for (const std::string& id : dicts) {
    const O_Dict* dict = get_session_dict(sid, id);
    items.emplace_back(id, dict ? dict->Obj_Name.AText() : id, dict ? dict->Obj_Name.LText() : id);
  }
  fill("DICT_CTRL", items);
  DICT_CTRLChangeValue();
}

void TO_POST_DICT_DATA::DICT_CTRLChangeValue() {
  f_dict_id = Choice("DICT_CTRL");
  const T_User_Approval me = User_Approval(session_id(), f_dict_id);
  F_User_Level = me.User_Level;
  F_Max_Close_Level = me.Max_Level;
  F_User_approve_type = me.Type;
  const bool arabic = Language() == T_Language::ARABIC;
  if (O_Control* c = Ctrl("USER_LEVEL"))
    c->AsText(std::to_string(F_User_Level)), c->Buffer2Screen(Language());
  if (O_Control* c = Ctrl("APPROVE_TYPE"))
    c->AsText(Type_Caption(F_User_approve_type, arabic)), c->Buffer2Screen(Language());
  if (O_ComboBox* c = Combo("CLOSE_LEVEL")) {
    const int chosen = std::max(0, c->Selected_Item());
    c->clear_Lists();
    const std::string level = std::to_string(F_User_Level);
    c->Add_Item("0", "0", "إلغاء الإعتماد", "Not Approved");
    c->Add_Item("1", "1", "إقفال المستوى " + level, "Aproval Level " + level);
    c->Add_Item("2", "2", "الكل", "ALL");
    c->Refresh_Lists();
    c->Selected_Item(chosen);
  }
  // A user without a level for the dictionary cannot run the process.
  if (O_Bar_Btn* process = Panel() ? Panel()->Button("SYS_BTN_PROCESS") : nullptr)
    process->set_enabled(F_User_Level > 0);
  f_docs.clear();
  f_grid->Delete_Rows_data();
  const O_Dict* dict = get_session_dict(session_id(), f_dict_id);
  const bool dated =
      dict && dict->Status == T_Dict_Status::dtVoucher && !Trim_Text(dict->Date_Fld_Name).empty();
  if (O_ComboBox* c = Combo("POST_TYPE")) {
    c->Selected_Item(0);
    c->set_enabled(dated);
  }
  Post_TypeChangeValue();
  Select_FromChangeValue();
}

void TO_POST_DICT_DATA::Post_TypeChangeValue() {
  const bool by_date = Choice("POST_TYPE") == "1";
  for (const char* id : {"FROM_DATE", "TO_DATE"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(by_date);
  for (const char* id : {"FROM_ID", "TO_ID"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(!by_date);
}

void TO_POST_DICT_DATA::Select_FromChangeValue() {
  // "ALL" works on ticked documents only.
  if (Choice("CLOSE_LEVEL") == "2" && Choice("SELECT_FROM") != "1")
    if (O_ComboBox* c = Combo("SELECT_FROM")) c->Selected_Item(1);
  const bool selected = Choice("SELECT_FROM") == "1";
  if (auto* b = dynamic_cast<platform::Control*>(find_component("Load_Btn"))) b->set_enabled(selected);
  f_grid->set_enabled(selected);
  if (!selected) {
    f_docs.clear();
    f_grid->Delete_Rows_data();
  }
}

void TO_POST_DICT_DATA::CLOSE_LEVELValidate() {
  Select_FromChangeValue();
}

T_Approval_Range TO_POST_DICT_DATA::Range() const {
  T_Approval_Range range;
  range.By_Date = Choice("POST_TYPE") == "1";
  const char* from = range.By_Date ? "FROM_DATE" : "FROM_ID";
  const char* to = range.By_Date ? "TO_DATE" : "TO_ID";
  for (const char* id : {from, to})
    if (O_Control* c = Ctrl(id)) c->Screen2Buffer();
  range.From = Ctrl(from) ? Trim_Text(Ctrl(from)->AsText()) : "";
  range.To = Ctrl(to) ? Trim_Text(Ctrl(to)->AsText()) : "";
  return range;
}

void TO_POST_DICT_DATA::Tick(int row, bool approved) {
  Col(approved ? "NOT_APPROVED" : "APPROVED")->Set_AsText(row, "0");
}

void TO_POST_DICT_DATA::Load_BtnClick() {
  const std::string choice = Choice("CLOSE_LEVEL");
  // Not approved: the documents at the user's level; his level: those below it; all: both.
  const int level_choice = choice == "0" ? 0 : choice == "1" ? 1 : 2;
  const T_Result loaded = Load_Approval_Docs(session_id(), f_dict_id, Range(), level_choice, f_docs);
  if (loaded != 0) Execute_Error(loaded);
  f_grid->Delete_Rows_data();
  const bool arabic = Language() == T_Language::ARABIC;
  for (std::size_t i = 0; i < f_docs.size(); ++i) {
    const T_Approval_Doc& d = f_docs[i];
    const int row =
        static_cast<int>(i) < f_grid->Row_Count() ? static_cast<int>(i) + 1 : f_grid->Add_Empty_Row();
    Col("DICT_ID_VAL")->Set_AsText(row, d.Code);
    Col("DICT_OBJ_DATE")->Set_AsText(row, d.Date);
    Col("DICT_DESCR")->Set_AsText(row, arabic ? d.AName : d.LName);
    Col("ORG_CLOSE_LEVEL")->Set_AsText(row, d.Close_Level);
    Col("USER_ID_COL")->Set_AsText(row, d.User_Id);
    Col("S_APPROVED")->Set_AsText(row, d.Approved);
    const bool at_level = Trim_Text(d.Close_Level) == std::to_string(d.Owner_Level) ||
                          F_User_approve_type == t_user_approve_type::uatTrans;
    Col("APPROVED")->Set_AsText(row, at_level ? "1" : "0");
    Col("NOT_APPROVED")->Set_AsText(row, at_level ? "0" : "1");
  }
  f_grid->invalidate();
}

T_Result TO_POST_DICT_DATA::O_PFrmProp1DoIt() {
  if (f_grid->force_valid_current_form_control() != LOGIC_TRUE) return 0;
  T_Result result = 0;
  std::vector<T_Strings> changed;
  std::vector<T_Skipped_Doc> skipped;
  if (Choice("SELECT_FROM") == "1" || Choice("CLOSE_LEVEL") == "2") {
    // Exactly the documents ticked, each by its whole key.
    std::vector<T_Strings> approve, withdraw;
    for (int row = 1; row <= static_cast<int>(f_docs.size()); ++row) {
      const T_Approval_Doc& doc = f_docs[static_cast<std::size_t>(row - 1)];
      if (Trim_Text(Col("DICT_ID_VAL")->Get_AsText(row)).empty() || doc.Key.empty()) continue;
      if (Trim_Text(Col("APPROVED")->Get_AsText(row)) == "1")
        approve.push_back(doc.Key);
      else if (Trim_Text(Col("NOT_APPROVED")->Get_AsText(row)) == "1")
        withdraw.push_back(doc.Key);
    }
    result = Approve_Docs(session_id(), f_dict_id, true, {}, &approve, &changed, &skipped);
    if (result == 0) {
      std::vector<T_Strings> taken_back;
      std::vector<T_Skipped_Doc> left;
      result = Approve_Docs(session_id(), f_dict_id, false, {}, &withdraw, &taken_back, &left);
      changed.insert(changed.end(), taken_back.begin(), taken_back.end());
      skipped.insert(skipped.end(), left.begin(), left.end());
    }
  } else {
    result = Approve_Docs(session_id(), f_dict_id, Choice("CLOSE_LEVEL") == "1", Range(), nullptr, &changed, &skipped);
  }
  if (result != 0) {
    Execute_Error(result);
    return result;
  }
  // What was left and why, one line per document.
  std::string askipped, lskipped;
  for (const T_Skipped_Doc& s : skipped) {
    const std::string key = Approval_Request_Key(s.Key);
    askipped += "\n" + key + " : " + Trim_Text(Get_Message_AText(s.Reason));
    lskipped += "\n" + key + " : " + Trim_Text(Get_Message_LText(s.Reason));
  }
  show_message("تم تعديل " + std::to_string(changed.size()) + " مستند" +
                   (skipped.empty() ? "" : "\nلم يعدل " + std::to_string(skipped.size()) + " مستند :" + askipped),
               std::to_string(changed.size()) + " document(s) changed" +
                   (skipped.empty() ? "" : "\n" + std::to_string(skipped.size()) + " document(s) left:" + lskipped));
  if (Choice("SELECT_FROM") == "1") Load_BtnClick();
  return 0;
}

}  // namespace zyl
