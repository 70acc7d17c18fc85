/*
 * Builds and runs the form that approves documents of one dictionary or withdraws their approval.
 * Choosing the dictionary comes first: it sets the user's level, the range codes and which
 * criteria are enabled. From there a run either sends a range of codes or dates straight to
 * Approve_Docs, or loads documents into the grid, lets the user tick them and sends the ticked
 * keys. The grid and f_docs are a pair, row n showing f_docs[n - 1], so they are filled and
 * emptied together. After a run the form reports how many documents changed and which were left,
 * with the reason.
 */
#include "messaging/post_dict_data.h"

#include <algorithm>
#include <tuple>

#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/date_combo.h"
#include "controls/data_control.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/date_range_decl.h"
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

// Built once, on the first call, and shared by reference afterwards; Post_Dates_Decl copies its
// measures from here. The controls jump from row 2 to row 5 because the date controls are placed
// separately in rows 3 and 4, so moving a row here means moving it there too.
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
          // The codes of the chosen dictionary (bound when it is chosen).
          {.Id = "FROM_ID", .Kind = dkCode, .ACaption = "من", .LCaption = "From", .Row = 2},
          {.Id = "FROM_NAME", .ACaption = "الوصف", .LCaption = "Descr.", .Row = 2, .Col = 1},
          {.Id = "TO_ID", .Kind = dkCode, .ACaption = "إلى", .LCaption = "To", .Row = 2, .Col = 2},
          {.Id = "TO_NAME", .ACaption = "الوصف", .LCaption = "Descr.", .Row = 2, .Col = 3},
          // rows 3 and 4: the date type and the dates (Post_Dates_Decl)
          {.Id = "SELECT_FROM",
           .Kind = dkCombo,
           .ACaption = "مدى / مختار",
           .LCaption = "Documents",
           .Row = 5,
           .Span = 2},
          {.Id = "Load_Btn", .Kind = dkButton, .ACaption = "&تحميل", .LCaption = "L&oad", .Row = 5, .Col = 3},
      }};
  return decl;
}

// The date range as on every criteria form: the date type over the from and to dates.
T_Form_Decl Post_Dates_Decl(int width) {
  // Id, column count, row height and caption width come from the main declaration so that the date
  // cells line up with the other controls. The width is the larger of the two: a client width of
  // 800 gives 800, one of 700 gives the declared 720.
  const T_Form_Decl& post = Post_Decl();
  return T_Form_Decl{.Id = post.Id,
                     .Width = std::max(post.Width, width),
                     .Columns = post.Columns,
                     .Row_Height = post.Row_Height,
                     .Caption_Width = post.Caption_Width,
                     .Ctrls = {
                         {.Id = "DATE_TYPE",
                          .Kind = dkCombo,
                          .ACaption = "نوع التاريخ",
                          .LCaption = "Date Type",
                          .Row = 3,
                          .Span = 2},
                         {.Id = "FROM_DATE",
                          .Kind = dkDate,
                          .ACaption = "من تاريخ",
                          .LCaption = "From Date",
                          .Row = 4,
                          .Span = 2},
                         {.Id = "TO_DATE",
                          .Kind = dkDate,
                          .ACaption = "إلى تاريخ",
                          .LCaption = "To Date",
                          .Row = 4,
                          .Col = 2,
                          .Span = 2},
                     }};
}

// Other approval types give an empty text, which leaves the APPROVE_TYPE box blank.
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

// Builds the form from the top down: the declared controls, the date range, then the grid, whose
// top is the height the declared layout took. The handlers are hooked last, once the controls they
// look up exist. The combos get their items later, in O_DEFrmProp1StartForm, when the session and
// language are used.
TO_POST_DICT_DATA::TO_POST_DICT_DATA(platform::Component* owner) : O_PForm(owner) {
  set_name("O_POST_DICT_DATA");
  set_position(platform::Position::poScreenCenter);
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تشغيل", "PROCESS");
  prop->OnDoIt = [this](platform::Component*) { O_PFrmProp1DoIt(); };
  prop->OnStartForm = [this](platform::Component*) { O_DEFrmProp1StartForm(); };
  const T_Form_Layout layout = Build_Form_Decl(*this, Post_Decl(), O_Custom_Bar::kHeight);
  Place_Date_Range(*this, Post_Dates_Decl(client_width()));
  f_grid = new O_Grid(this);
  f_grid->set_name("DICT_OBJ_GRID");
  f_grid->set_parent(this);
  f_grid->Append = '0';
  int order = 0;
  // The position in this list is the column's display order, counted from 0. Load_BtnClick and
  // O_PFrmProp1DoIt find the columns by these ids, so an id changed here must be changed there as
  // well.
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
    // The document's data is display only; the two check columns keep their default mode, since
    // they are where the user makes the choice.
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
  // The height is the declared layout, the 260 of the grid and one margin below it; the grid
  // height in the line above has to change together with this one.
  set_client_size(client_width(), layout.Client_Height + 260 + kDecl_Margin);
  Register_Controls();
  if (auto* b = dynamic_cast<o_button*>(find_component("Load_Btn")))
    b->on_click = [this](platform::Component&) { Load_BtnClick(); };
  if (O_ComboBox* c = Combo("DICT_CTRL")) c->OnChangeValue = [this](O_Control&) { DICT_CTRLChangeValue(); };
  if (O_ComboBox* c = Combo("POST_TYPE")) c->OnChangeValue = [this](O_Control&) { Post_TypeChangeValue(); };
  if (O_ComboBox* c = Combo("SELECT_FROM"))
    c->OnChangeValue = [this](O_Control&) { Select_FromChangeValue(); };
  if (O_ComboBox* c = Combo("CLOSE_LEVEL")) c->OnChangeValue = [this](O_Control&) { CLOSE_LEVELValidate(); };
  // Both ends of the range share one handler. Which end it serves is worked out while hooking and
  // captured by value, because the loop variable is gone by the time a code is validated.
  for (const char* id : {"FROM_ID", "TO_ID"})
    if (O_Control* c = Ctrl(id))
      c->OnValidate = [this, first = std::string(id) == "FROM_ID"](O_Control& code, T_Logic& ok) {
        ok = first ? FROM_IDValidate(code) : TO_IDValidate(code);
      };
}

void TO_POST_DICT_DATA::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  // The approval is its own unit of work and the requests go once it is stored: PROCESS runs the
  // handler directly, outside the form's transaction frame.
  OnDoIt([this](platform::Component&) { O_PFrmProp1DoIt(); });
}

// Null when no control has the id or when what is found is not an O_Control, which is why callers
// test the result. The const_cast lets const methods such as Range and Choice use the lookup.
O_Control* TO_POST_DICT_DATA::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TO_POST_DICT_DATA*>(this)->Get_Control(id));
}

O_ComboBox* TO_POST_DICT_DATA::Combo(std::string_view id) const {
  return dynamic_cast<O_ComboBox*>(Ctrl(id));
}

// Callers use the result without a test, so the id must be one of the columns added in the
// constructor.
O_Column* TO_POST_DICT_DATA::Col(std::string_view id) const {
  return f_grid->get_column_by_id(id);
}

// The stored value of the chosen item, not its caption: "0", "1" or "2" for the option combos, the
// dictionary's id for DICT_CTRL. Empty when the combo is absent or nothing is selected, so
// comparisons with a value then simply fail.
std::string TO_POST_DICT_DATA::Choice(std::string_view combo_id) const {
  O_ComboBox* c = Combo(combo_id);
  if (!c || c->Selected_Item() < 0) return {};
  return c->get_buffer_ltext(c->Selected_Item());
}

T_Logic TO_POST_DICT_DATA::FROM_IDValidate(O_Control& code) {
  return Range_End_Validate(code, true);
}

T_Logic TO_POST_DICT_DATA::TO_IDValidate(O_Control& code) {
  return Range_End_Validate(code, false);
}

T_Logic TO_POST_DICT_DATA::Range_End_Validate(O_Control& code, bool first) {
  // Before a dictionary is bound there are no codes to check against, so the code passes as it is.
  if (code.Dict_ID().empty()) return LOGIC_TRUE;
  // The first (last) code of a range: an empty one is the dictionary's first (last), a typed one must
  // be one of its codes; its description follows in the form's language.
  const T_Logic ok =
      Execute_Error(first ? Valid_first_Id(code, LOGIC_TRUE) : Valid_last_Id(code, LOGIC_TRUE));
  // The names stay empty when the code is refused or blank, so the box beside it is cleared below
  // and does not keep the description of an earlier code.
  std::string aname, lname;
  if (ok == LOGIC_TRUE && !Trim_Text(code.AsText()).empty())
    get_code_names(session_id(), code.Dict_ID(), Trim_Text(code.AsText()), aname, lname);
  if (O_Control* name = Ctrl(first ? "FROM_NAME" : "TO_NAME")) {
    // The form's language comes first and the other one fills in when that name is empty.
    name->AsText(Language() == T_Language::ARABIC ? (aname.empty() ? lname : aname)
                                                  : (lname.empty() ? aname : lname));
    name->Buffer2Screen(Language());
  }
  return ok;
}

// Prepares the grid, fills the combos and then runs DICT_CTRLChangeValue once by hand, so that the
// level, the range codes and the enabled states match the dictionary selected at the start. That
// call has to stay last, as it reads the combos filled before it.
void TO_POST_DICT_DATA::O_DEFrmProp1StartForm() {
  f_grid->session_id_external(session_id());
  for (int i = 0; i < f_grid->columncount(); ++i) f_grid->get_column(i)->session_id_external(session_id());
  f_grid->Language(Language());
  f_grid->Adjust_Grid();
  f_grid->Init_Data();
  Hide_Button("SYS_BTN_CLEAR_FORM");
  // These boxes are written by the form itself: the level and type when the dictionary changes,
  // the names when a range code is validated.
  for (const char* id : {"USER_LEVEL", "APPROVE_TYPE", "FROM_NAME", "TO_NAME"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(false);
  // The dates start on "Custom date" (today in both) until the user picks a period.
  if (auto* range = dynamic_cast<O_Date_Combo*>(Ctrl("DATE_TYPE")); range && range->Selected_Item() < 0)
    range->Selected_Item(0);
  // Replaces a combo's items and selects the first. The value is passed twice, as both leading
  // arguments of Add_Item, ahead of the two captions; Choice later reads the value back.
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
  // The dictionaries the user approves, of the module the form was opened in (and those every module
  // shares); a form opened outside any module lists them all.
  const std::string sid = session_id();
  const std::string module = Trim_Upper(Owner_Module_Id());
  T_Strings dicts;
  Get_User_Approval_Dicts(get_session_user_id(sid), dicts);
  std::vector<std::tuple<std::string, std::string, std::string>> items;
  for (const std::string& id : dicts) {
    const O_Dict* dict = get_session_dict(sid, id);
    const std::string dict_module = dict ? Trim_Upper(dict->Module_Id) : std::string();
    // For a form opened in module "05", dictionaries of "05" and "00" stay and one of "07" is
    // skipped. A dictionary the session does not know has an empty module, so it is skipped here
    // too; with no module it is listed under its bare id.
    if (!module.empty() && dict_module != module && dict_module != "00") continue;
    items.emplace_back(id, dict ? dict->Obj_Name.AText() : id, dict ? dict->Obj_Name.LText() : id);
  }
  fill("DICT_CTRL", items);
  DICT_CTRLChangeValue();
}

// Brings everything that depends on the dictionary in line with the new choice: the user's level
// and approval type, the level captions, the PROCESS button, the loaded documents, the range codes
// and the way of selecting. The two handlers at the end are called directly because they derive
// the enabled states from the combos set before them.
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
    // The items are rebuilt because their caption carries the user's level, for example "Aproval
    // Level 2". The chosen position is kept across the rebuild; -1, nothing chosen yet, becomes 0.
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
  // The loaded keys belong to the previous dictionary. Left in place, they would be sent to
  // Approve_Docs under the new f_dict_id.
  f_docs.clear();
  f_grid->Delete_Rows_data();
  // The range's codes are the chosen dictionary's: bound to it (its search, its code format), emptied.
  for (const char* id : {"FROM_ID", "TO_ID"})
    if (O_Control* c = Ctrl(id)) {
      c->Dict_ID(f_dict_id);
      if (!f_dict_id.empty()) c->force_Load_From_Dict();
      // The description has its own box beside: the code takes the whole of its cell.
      c->Set_Name_Width(0);
      c->Adjust_Layout();
      c->AsText("");
      c->Buffer2Screen(Language());
    }
  for (const char* id : {"FROM_NAME", "TO_NAME"})
    if (O_Control* c = Ctrl(id)) {
      c->AsText("");
      c->Buffer2Screen(Language());
    }
  // Selecting by date needs a voucher dictionary with a date field. For others, or when the
  // dictionary is not found, the combo goes back to "By Id" and is locked there.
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

// Codes and dates exclude each other: just the pair that Range will read is open for input.
void TO_POST_DICT_DATA::Post_TypeChangeValue() {
  const bool by_date = Choice("POST_TYPE") == "1";
  for (const char* id : {"DATE_TYPE", "FROM_DATE", "TO_DATE"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(by_date);
  for (const char* id : {"FROM_ID", "TO_ID"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(!by_date);
}

void TO_POST_DICT_DATA::Select_FromChangeValue() {
  // "ALL" works on ticked documents only.
  if (Choice("CLOSE_LEVEL") == "2" && Choice("SELECT_FROM") != "1")
    if (O_ComboBox* c = Combo("SELECT_FROM")) c->Selected_Item(1);
  // Read again here, since the lines above may have just switched the choice to "Selected".
  const bool selected = Choice("SELECT_FROM") == "1";
  if (auto* b = dynamic_cast<platform::Control*>(find_component("Load_Btn"))) b->set_enabled(selected);
  f_grid->set_enabled(selected);
  // A range run takes no ticks from the grid, so the loaded documents are dropped along with their
  // rows.
  if (!selected) {
    f_docs.clear();
    f_grid->Delete_Rows_data();
  }
}

// Choosing "ALL" switches the form to "Selected". Going back to another level does not undo that,
// and documents already loaded stay until the next load.
void TO_POST_DICT_DATA::CLOSE_LEVELValidate() {
  Select_FromChangeValue();
}

// The ends of the range as trimmed text, from the date boxes or the code boxes according to
// POST_TYPE. The screen is copied to the buffer first, so that text still being edited counts; a
// control that is not found gives an empty end.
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

// Clears the box opposite the one just ticked. The column handlers call it for a value of "1"
// alone, so unticking a box leaves both clear, and O_PFrmProp1DoIt then passes the document over.
void TO_POST_DICT_DATA::Tick(int row, bool approved) {
  Col(approved ? "NOT_APPROVED" : "APPROVED")->Set_AsText(row, "0");
}

// Loads the documents matching the range and level into f_docs and rebuilds the grid from it. A
// failed load is reported, and the rows are still rebuilt so that they agree with f_docs.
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
    // Grid rows count from 1 and f_docs from 0. Rows that remain after the delete are used first:
    // with one left, document 0 goes into row 1 and document 1 gets an added row.
    const int row =
        static_cast<int>(i) < f_grid->Row_Count() ? static_cast<int>(i) + 1 : f_grid->Add_Empty_Row();
    Col("DICT_ID_VAL")->Set_AsText(row, d.Code);
    Col("DICT_OBJ_DATE")->Set_AsText(row, d.Date);
    Col("DICT_DESCR")->Set_AsText(row, arabic ? d.AName : d.LName);
    Col("ORG_CLOSE_LEVEL")->Set_AsText(row, d.Close_Level);
    Col("USER_ID_COL")->Set_AsText(row, d.User_Id);
    Col("S_APPROVED")->Set_AsText(row, d.Approved);
    // The starting tick. A document with close level "2" and owner level 2 starts as approved, one
    // with "1" as not approved; for a user who approves by transaction they all start as approved.
    // As each row starts with one box ticked, rows the user leaves untouched are also sent when
    // the process runs.
    const bool at_level = Trim_Text(d.Close_Level) == std::to_string(d.Owner_Level) ||
                          F_User_approve_type == t_user_approve_type::uatTrans;
    Col("APPROVED")->Set_AsText(row, at_level ? "1" : "0");
    Col("NOT_APPROVED")->Set_AsText(row, at_level ? "0" : "1");
  }
  f_grid->invalidate();
}

// Runs the approval in one of two ways: by ticked keys, approvals first and withdrawals second, or
// by range in a single call. An error is shown and returned at once; otherwise the user sees the
// counts and the reasons for what was left.
T_Result TO_POST_DICT_DATA::O_PFrmProp1DoIt() {
  // Completes the cell still being edited, so that its tick is in the column before the rows are
  // read; if it is refused, nothing is run.
  if (f_grid->force_valid_current_form_control() != LOGIC_TRUE) return 0;
  T_Result result = 0;
  std::vector<T_Strings> changed;
  std::vector<T_Skipped_Doc> skipped;
  if (Choice("SELECT_FROM") == "1" || Choice("CLOSE_LEVEL") == "2") {
    // Exactly the documents ticked, each by its whole key.
    std::vector<T_Strings> approve, withdraw;
    // Goes by f_docs and not by the grid's row count, because the key is held there and not in a
    // column. Rows without a code or a key are passed over.
    for (int row = 1; row <= static_cast<int>(f_docs.size()); ++row) {
      const T_Approval_Doc& doc = f_docs[static_cast<std::size_t>(row - 1)];
      if (Trim_Text(Col("DICT_ID_VAL")->Get_AsText(row)).empty() || doc.Key.empty()) continue;
      if (Trim_Text(Col("APPROVED")->Get_AsText(row)) == "1")
        approve.push_back(doc.Key);
      else if (Trim_Text(Col("NOT_APPROVED")->Get_AsText(row)) == "1")
        withdraw.push_back(doc.Key);
    }
    // With ticked documents the range is empty and the key list is passed by pointer, even when it
    // has no entries; the range branch below passes nullptr in its place.
    result = Approve_Docs(session_id(), f_dict_id, true, {}, &approve, &changed, &skipped);
    // Withdrawals run only after the approvals succeeded. They collect into lists of their own,
    // appended afterwards, so the totals hold whether or not the call empties the lists it is
    // given.
    if (result == 0) {
      std::vector<T_Strings> taken_back;
      std::vector<T_Skipped_Doc> left;
      result = Approve_Docs(session_id(), f_dict_id, false, {}, &withdraw, &taken_back, &left);
      changed.insert(changed.end(), taken_back.begin(), taken_back.end());
      skipped.insert(skipped.end(), left.begin(), left.end());
    }
  } else {
    // "ALL" never gets here, so "1" approves the range and "0" withdraws it.
    result = Approve_Docs(session_id(), f_dict_id, Choice("CLOSE_LEVEL") == "1", Range(), nullptr, &changed, &skipped);
  }
  if (result != 0) {
    Execute_Error(result);
    return result;
  }
  // What was left and why, one line per document.
  std::string askipped, lskipped;
  // Both languages are built side by side. Three changed documents and one left read "3
  // document(s) changed", then "1 document(s) left:", then a line with the key and the reason.
  for (const T_Skipped_Doc& s : skipped) {
    const std::string key = Approval_Request_Key(s.Key);
    askipped += "\n" + key + " : " + Trim_Text(Get_Message_AText(s.Reason));
    lskipped += "\n" + key + " : " + Trim_Text(Get_Message_LText(s.Reason));
  }
  show_message("تم تعديل " + std::to_string(changed.size()) + " مستند" +
                   (skipped.empty() ? "" : "\nلم يعدل " + std::to_string(skipped.size()) + " مستند :" + askipped),
               std::to_string(changed.size()) + " document(s) changed" +
                   (skipped.empty() ? "" : "\n" + std::to_string(skipped.size()) + " document(s) left:" + lskipped));
  // Loads again with the same criteria, so the grid shows the levels as they are after the run.
  // After a range run the grid is empty and needs no reload.
  if (Choice("SELECT_FROM") == "1") Load_BtnClick();
  return 0;
}

}  // namespace zyl
