/*
 * Lists the logged changes of one form's fields in a grid and lets the report fire only when that
 * listing succeeds. The criteria controls are gathered into a T_Changes_Log_Criteria,
 * Read_Form_Changes turns it into a query and fills f_rows, and Fill_Rep_Table writes those rows
 * to the grid. The reported form, set through Obj_Form, supplies the form name, the current key
 * and the captions of the changed fields. The rows keep both languages, so a language change
 * redraws the grid without another query. f_listed records whether the rows come from a successful
 * listing.
 */
#include "reporting/data_changes_log.h"

#include <algorithm>
#include <utility>

#include "controls/data_control.h"
#include "controls/date_combo.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "database/records.h"
#include "dictionary/basic_class.h"
#include "forms/date_range_decl.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/query_grid.h"
#include "reporting/forms/rq_form.h"

namespace zyl {

namespace {

// Built on first use and kept for the rest of the run, so the declaration pointers in the placed
// layout stay valid.
const T_Form_Decl& Changes_Log_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_SYS_FORM_DATA_CHANGES_LOG",
      .ACaption = "تقرير تغيرات البيانات",
      .LCaption = "Data Changes Rep.",
      .Width = 740,
      .Columns = 2,
      .Caption_Width = 110,
      .Ctrls = {
          {.Id = "FORM_TITLE_NAME", .Dict_Fld = "FORM_TITLE_NAME", .ACaption = "الشاشة", .LCaption = "Form", .Span = 2},
          {.Id = "FROM_USER", .Kind = T_Decl_Kind::dkCode, .Dict_Fld = "S_USER", .ACaption = "من مستخدم",
           .LCaption = "From User", .Row = 1},
          {.Id = "TO_USER", .Kind = T_Decl_Kind::dkCode, .Dict_Fld = "S_USER", .ACaption = "إلى مستخدم",
           .LCaption = "To User", .Row = 1, .Col = 1},
          {.Id = "FROM_PRJ_NAME", .ACaption = "الإسم", .LCaption = "Name", .Row = 2},
          {.Id = "TO_USER_NAME", .ACaption = "الإسم", .LCaption = "Name", .Row = 2, .Col = 1},
          // rows 3 and 4: the date type and the dates
          {.Id = "GROUP_BY_USER", .Kind = T_Decl_Kind::dkCheck, .ACaption = "مجمع على المستخدم",
           .LCaption = "Grouped by user", .Row = 5},
          {.Id = "FOR_CURRENT_RECORD", .Kind = T_Decl_Kind::dkCheck, .ACaption = "للبيان الموجود على الشاشاة",
           .LCaption = "For Current ID", .Row = 5, .Col = 1},
          {.Id = "INCLUDE_ADD", .Kind = T_Decl_Kind::dkCheck, .ACaption = "إضافات", .LCaption = "Add", .Row = 6},
          {.Id = "INCLUDE_MODIFY", .Kind = T_Decl_Kind::dkCheck, .ACaption = "تعديل", .LCaption = "Modify", .Row = 6,
           .Col = 1},
          {.Id = "INCLUDE_DELETE", .Kind = T_Decl_Kind::dkCheck, .ACaption = "حذف", .LCaption = "Delete", .Row = 7},
      }};
  return decl;
}

// Holds just the two rows the main declaration leaves free. Its width, columns and caption width
// must match that one, or the dates would not line up with the fields around them.
const T_Form_Decl& Changes_Log_Dates_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_SYS_FORM_DATA_CHANGES_LOG",
      .Width = Changes_Log_Decl().Width,
      .Columns = 2,
      .Caption_Width = 110,
      .Ctrls = {
          {.Id = "O_DATE_COMBO1", .Kind = T_Decl_Kind::dkCombo, .ACaption = "نوع التاريخ", .LCaption = "Date Type",
           .Row = 3},
          {.Id = "FROM_DATE", .Kind = T_Decl_Kind::dkDate, .ACaption = "من تاريخ", .LCaption = "From Date", .Row = 4},
          {.Id = "TO_DATE", .Kind = T_Decl_Kind::dkDate, .ACaption = "إلـى تاريـخ", .LCaption = "To Date", .Row = 4,
           .Col = 1},
      }};
  return decl;
}

// The date type starts on "Custom date": the dates stay as typed.
void Start_Date_Type(O_Form& form) {
  // Acts only while nothing is selected, so a date type already chosen is kept.
  if (auto* range = dynamic_cast<O_Date_Combo*>(form.Get_Control("O_DATE_COMBO1")); range && range->Selected_Item() < 0)
    range->Selected_Item(0);
}

// The id ties a column to the value Fill_Rep_Table writes under the same id; change both together.
struct T_Col_Decl {
  const char* id;
  const char* acaption;
  const char* lcaption;
  int width;
};

// The listed columns, in their order.
constexpr T_Col_Decl kColumns[] = {{"CHANGE_DATE", "التاريخ والوقت", "Date and Time", 130},
                                   {"CHANGE_USER", "المستخدم", "User", 65},
                                   {"CHANGE_KEY", "البيان", "ID", 70},
                                   {"OP_NAME", "العملية", "Operation", 65},
                                   {"COUNTER", "رقم السطر", "Counter", 55},
                                   {"CTRL_NAME", "إسم الحقل", "Ctrl. Name", 105},
                                   {"OLD_VALUE", "القيمة السابقة", "Prev Value", 110},
                                   {"NEW_VALUE", "القيمة الجديدة", "New Value", 110}};

}  // namespace

// Fills `rows` with the changes that match and returns 0, or returns the query's error with `rows`
// empty. Company and form name always restrict the query; the other text criteria apply only when
// filled, and both ends of a range are included. Group_By_User merely sorts by user first and
// merges no rows.
T_Result Read_Form_Changes(std::string_view session_id, const T_Changes_Log_Criteria& criteria,
                           std::vector<T_Change_Row>& rows) {
  rows.clear();
  O_Query q;
  q.Name = "Form_Data_Changes_Log";
  // Stores the value with the query and returns the text that stands for it in the SQL, so what
  // the user typed never becomes part of the statement itself.
  const auto bind = [&](std::string_view v) { return Bind_Slot(q.Bound_Values, platform::Value(std::string(v))); };
  // The outer join keeps changes made by a user who no longer has a record. The OBJ_TYPE test must
  // stay in the On part: moved to Where, it would drop those rows. The list is evaluated from left
  // to right, so the values are bound in the order they appear in the text.
  q.SQL = {"Select A.ADD_DATE, A.ADD_TIME, A.USER_ID, A.KEY_VAL, A.OP_TYPE, A.COUNTER, A.CTRL_NAME,",
           "A.CTRL_AVAL, A.CTRL_LVAL, A.CTRL_AVAL_OLD, A.CTRL_LVAL_OLD, A.TRANS_SERIAL,",
           "USER_TBL.ANAME, USER_TBL.LNAME",
           "From &S_FORM_TRANS_LOG_TBL A",
           "Left Outer Join &S_USER_TBL USER_TBL On A.USER_ID = USER_TBL.USER_ID And USER_TBL.OBJ_TYPE = " + bind("U"),
           "Where A.COMP_ID = " + bind(criteria.Comp_Id),
           "And A.FORM_NAME = " + bind(Upper_Text(Trim_Text(criteria.Form_Name)))};
  if (const std::string key = Trim_Text(criteria.Key_Val); !key.empty()) q.SQL.push_back("And A.KEY_VAL = " + bind(key));
  if (const std::string user = Trim_Text(criteria.From_User); !user.empty())
    q.SQL.push_back("And A.USER_ID >= " + bind(user));
  if (const std::string user = Trim_Text(criteria.To_User); !user.empty())
    q.SQL.push_back("And A.USER_ID <= " + bind(user));
  if (const std::string from = Trim_Text(criteria.From_Date); !from.empty())
    q.SQL.push_back("And A.ADD_DATE >= " + bind(from));
  if (const std::string to = Trim_Text(criteria.To_Date); !to.empty()) q.SQL.push_back("And A.ADD_DATE <= " + bind(to));
  // Unticked kinds are excluded, rather than ticked ones selected. With only modifications ticked,
  // 10 and 15 are ruled out, while 11 stays, and so does any other operation type such as 16 or
  // 18.
  for (const auto& [listed, op] : {std::pair{criteria.Include_Add, "10"}, std::pair{criteria.Include_Modify, "11"},
                                   std::pair{criteria.Include_Delete, "15"}})
    if (!listed) q.SQL.push_back("And A.OP_TYPE <> " + bind(op));
  // A row's S_SERIAL is a unique id, not a sequence: the time orders the savings, the saving's own
  // serial keeps its rows together (two savings in one second), its counter orders them.
  q.SQL.push_back(std::string(criteria.Group_By_User ? "Order By A.USER_ID, " : "Order By ") +
                  "A.ADD_DATE, A.ADD_TIME, A.TRANS_SERIAL, A.COUNTER");
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (q.First(); !q.Eof(); q.Next()) {
    T_Change_Row row;
    row.Add_Date = q.AsText_trim("ADD_DATE");
    row.Add_Time = q.AsText_trim("ADD_TIME");
    row.User_Id = q.AsText_trim("USER_ID");
    row.Key_Val = q.AsText_trim("KEY_VAL");
    row.Op_Type = q.AsText_trim("OP_TYPE");
    row.Counter = q.AsText_trim("COUNTER");
    row.Ctrl_Name = q.AsText_trim("CTRL_NAME");
    // All four values are trimmed on reading, so a difference in surrounding blanks alone does not
    // count as a change in the comparison below.
    row.AVal = q.AsText_trim("CTRL_AVAL");
    row.LVal = q.AsText_trim("CTRL_LVAL");
    row.AOld = q.AsText_trim("CTRL_AVAL_OLD");
    row.LOld = q.AsText_trim("CTRL_LVAL_OLD");
    row.Trans_Serial = q.AsText_trim("TRANS_SERIAL");
    row.User_AName = q.AsText_trim("ANAME");
    row.User_LName = q.AsText_trim("LNAME");
    // A value written again unchanged (in both languages) is no change.
    if (row.AVal == row.AOld && row.LVal == row.LOld) continue;
    rows.push_back(std::move(row));
  }
  return 0;
}

// Places the criteria, then the grid beneath them, sizes the form around both, and finally
// attaches the handlers and default values.
TQ_SYS_Form_Data_CHANGES_LOG::TQ_SYS_Form_Data_CHANGES_LOG(platform::Component* owner)
    : O_RQForm(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id(Changes_Log_Decl().Id);
  prop->ROForm_Id("R_SYS_FORM_DATA_CHANGES_LOG");
  // Each firing lists on the form what the report prints; a listing that fails fires nothing.
  prop->Before_Fire = [this](platform::Component*) {
    // A reversed date range stops the firing just as a failed query does, since Show_Changes
    // returns a nonzero result for both.
    if (Show_Changes() != 0) Dont_Fire(LOGIC_TRUE);
  };
  // Everything starts below the toolbar. The returned layout is kept because the grid's position
  // is worked out from it.
  const T_Form_Layout layout = Build_Form_Decl(*this, Changes_Log_Decl(), O_Custom_Bar::kHeight);
  // These controls are not part of `layout`, but the row of check boxes declared beneath them is,
  // so the grid still clears them.
  Place_Date_Range(*this, Changes_Log_Dates_Decl());
  const int width = client_width();
  f_rep_table = new O_QUERY_Grid(this);
  f_rep_table->set_name("REP_TABLE");
  f_rep_table->set_parent(this);
  // The listing starts under the last shown row: the kinds of change below it are never shown.
  int top = O_Custom_Bar::kHeight;
  // rfind with position 0 matches only at the start of the id, which makes it a prefix test.
  for (const T_Placed& placed : layout.Ctrls)
    if (std::string_view(placed.Decl->Id).rfind("INCLUDE_", 0) != 0) top = std::max(top, placed.Top + placed.Height);
  top += kDecl_Margin;
  f_rep_table->set_bounds(kDecl_Margin, top, width - 2 * kDecl_Margin, 260);
  int order = 0;
  for (const T_Col_Decl& d : kColumns) {
    O_Column* c = f_rep_table->Add_column(d.id, T_Control_Type::IS_TEXT_EDIT);
    c->Caption().Assign(d.acaption, d.lcaption);
    // Numbers the columns from 1 in the order of kColumns.
    c->Order(++order);
    c->Col_Width(d.width);
    c->Single_Value('1');
  }
  f_rep_table->Adjust_Grid();
  f_rep_table->Height_In_Rows(10);
  // Uses the grid's height as it stands after Height_In_Rows, not the 260 given earlier, so this
  // call has to come last in the sizing.
  set_client_size(width, top + f_rep_table->height() + kDecl_Margin);
  Register_Controls();
  // These three only display: Show_Title fills the form's title and Valid_User the two user names.
  for (const char* id : {"FORM_TITLE_NAME", "FROM_PRJ_NAME", "TO_USER_NAME"})
    if (O_Control* c = Ctrl(id)) c->Disable_Org_Ctrl();
  // `first` is captured by value, so each handler remembers whether it serves the start or the end
  // of the user range after the loop is over.
  for (const bool first : {true, false})
    if (auto* c = dynamic_cast<O_MedControl*>(Ctrl(first ? "FROM_USER" : "TO_USER")))
      c->OnValidate = [this, first](O_Control& code, T_Logic& ok) { Valid_User(first, code, ok); };
  // The kinds of change are not offered: modifications are what the report lists.
  for (const char* id : {"INCLUDE_ADD", "INCLUDE_MODIFY", "INCLUDE_DELETE"})
    if (O_Control* c = Ctrl(id)) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
  // The hidden boxes still need their values, because Criteria reads them like visible ones.
  Set_Kinds_Default();
  prop->OnStartForm = [this](platform::Component*) { Start_Date_Type(*this); };
}

// Modifications on, additions and deletions off. If all three stayed unticked, the query would
// exclude modifications as well. Called again by Clear_Form.
void TQ_SYS_Form_Data_CHANGES_LOG::Set_Kinds_Default() {
  for (const auto& [id, on] : {std::pair{"INCLUDE_ADD", false}, std::pair{"INCLUDE_MODIFY", true},
                               std::pair{"INCLUDE_DELETE", false}})
    if (O_Control* c = Ctrl(id)) c->AsLogic(on ? LOGIC_TRUE : LOGIC_FALSE);
}

// Looks up a user's names in both languages. Any failure of the read, not just a missing record,
// returns false and leaves both names empty.
bool Read_User_Names(std::string_view session_id, const std::string& user_id, std::string& aname, std::string& lname) {
  aname.clear();
  lname.clear();
  O_Flds key, row;
  key.Add_Text_Fld("OBJ_TYPE", "U");
  key.Add_Text_Fld("USER_ID", Trim_Text(user_id));
  if (Read_Rec_Cond(session_id, "S_USER_TBL", &key, "", "", &row) != 0) return false;
  aname = row.Name_AsText_trim("ANAME");
  lname = row.Name_AsText_trim("LNAME");
  return true;
}

// Checks one end of the user range, fills in a default when it is blank, and shows the user's name
// beside it. `first` selects the start of the range and its name field.
void TQ_SYS_Form_Data_CHANGES_LOG::Valid_User(bool first, O_Control& code, T_Logic& ok) {
  ok = LOGIC_TRUE;
  std::string aname, lname;
  // A blank start becomes the lowest user id and a blank end the highest: with users A1, B2 and C3
  // the range becomes A1 to C3. If the query fails, the field stays blank, which is accepted and
  // sets no limit.
  if (Trim_Text(code.AsText()).empty()) {
    // The installation's first or last user.
    O_Query q;
    q.Name = "Changes_Log_User_End";
    q.SQL = {std::string("Select ") + (first ? "Min" : "Max") + "(A.USER_ID) As USER_END", "From &S_USER_TBL A",
             "Where A.OBJ_TYPE = \"U\""};
    if (q.Open_Query(session_id()) == 0) code.AsText(q.AsText_trim("USER_END"));
  }
  // The code is read again because the step above may just have filled it.
  if (!Trim_Text(code.AsText()).empty() && !Read_User_Names(session_id(), code.AsText(), aname, lname)) {
    Execute_Error(CODE_NOT_EXIST);
    ok = LOGIC_FALSE;
  }
  // Written in every case, so an unknown or blank code also clears the name of the user entered
  // before.
  if (O_Control* name = Ctrl(first ? "FROM_PRJ_NAME" : "TO_USER_NAME"))
    name->AsText(Language() == T_Language::ARABIC ? aname : lname);
}

void TQ_SYS_Form_Data_CHANGES_LOG::Set_Form_Defaults() {
  O_RQForm::Set_Form_Defaults();
  // The report offers no dictionary to filter on or add as columns.
  for (std::string_view key : {"SYS_BTN_VALIDATE_FORM", "SYS_BTN_ADD_COLUMNS", "SYS_BTN_EXTRA_OBJ_FILTER"})
    Hide_Button(key);
}

// Null when the id is unknown or belongs to something other than an O_Control, so callers must
// test the result.
O_Control* TQ_SYS_Form_Data_CHANGES_LOG::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(Get_Control(id));
}

// Sets the form whose changes are reported and shows its title at once; the listing itself waits
// for Show_Changes.
void TQ_SYS_Form_Data_CHANGES_LOG::Obj_Form(O_Form* form) {
  F_Obj_Form = form;
  Fill_From_Obj_Form();
}

// Takes the title in the current language and does nothing until a reported form has been set.
void TQ_SYS_Form_Data_CHANGES_LOG::Show_Title() {
  O_Form* obj = Obj_Form();
  O_Control* title = Ctrl("FORM_TITLE_NAME");
  if (!obj || !title) return;
  title->AsText(Language() == T_Language::ARABIC ? obj->Title().AText() : obj->Title().LText());
}

void TQ_SYS_Form_Data_CHANGES_LOG::Fill_From_Obj_Form() {
  O_Form* obj = Obj_Form();
  if (!obj) return;
  Show_Title();
}

// Collects what the user entered at the moment of listing. Without a reported form the form name
// stays empty, and without a current record the key stays empty, which means no restriction to one
// record.
T_Changes_Log_Criteria TQ_SYS_Form_Data_CHANGES_LOG::Criteria() const {
  T_Changes_Log_Criteria c;
  c.Comp_Id = get_session_comp_id(session_id());
  if (O_Form* obj = Obj_Form()) c.Form_Name = obj->Form_Name();
  // A missing control reads as blank and so adds no condition.
  auto text = [this](std::string_view id) {
    O_Control* ctrl = Ctrl(id);
    return ctrl ? Trim_Text(ctrl->AsText()) : std::string();
  };
  c.From_User = text("FROM_USER");
  c.To_User = text("TO_USER");
  c.From_Date = text("FROM_DATE");
  c.To_Date = text("TO_DATE");
  // A missing check box counts as not ticked.
  const auto ticked = [this](std::string_view id) {
    O_Control* ctrl = Ctrl(id);
    return ctrl != nullptr && ctrl->AsLogic() == LOGIC_TRUE;
  };
  // The record the reported form shows; a form without a key, or showing a new record, lists all
  // its records.
  if (O_Form* obj = Obj_Form(); obj != nullptr && obj->RecExist() == LOGIC_TRUE && ticked("FOR_CURRENT_RECORD"))
    if (O_Control* key = obj->Key_Control()) c.Key_Val = Trim_Text(key->AsText());
  c.Include_Add = ticked("INCLUDE_ADD");
  c.Include_Modify = ticked("INCLUDE_MODIFY");
  c.Include_Delete = ticked("INCLUDE_DELETE");
  c.Group_By_User = ticked("GROUP_BY_USER");
  return c;
}

// Names an operation in the given language: "11" looks up the caption S_MODIFY and passes "Modify"
// along as its English text. A code outside the table gives an empty name.
std::string TQ_SYS_Form_Data_CHANGES_LOG::Op_Name(std::string_view op_type, T_Language language) {
  struct T_Op {
    std::string_view code, caption_id, aname, lname;
  };
  static constexpr T_Op kOps[] = {{"10", "S_ADD", "إضافة", "Add"},
                                  {"11", "S_MODIFY", "تعديل", "Modify"},
                                  {"15", "S_DELETE", "حذف", "Delete"},
                                  {"16", "S_PROCESS", "إجراء عملية", "Process"},
                                  {"18", "S_PREPRINT", "طباعة نموذج", "Form Print"}};
  // The code is trimmed first, as the comparison with the table is exact.
  const std::string code = Trim_Text(op_type);
  for (const T_Op& op : kOps)
    if (op.code == code)
      return Get_Caption_Lang(language, op.caption_id, language == T_Language::ARABIC ? op.aname : op.lname);
  return {};
}

// Finds a readable name for a logged field: the caption of the control with that id, otherwise
// that of a grid column, otherwise the logged name itself, so the cell is not left blank for a
// field the form no longer has.
std::string TQ_SYS_Form_Data_CHANGES_LOG::Ctrl_Caption(std::string_view name, T_Language language) const {
  O_Form* obj = Obj_Form();
  if (!obj) return std::string(name);
  std::string caption;
  if (O_CustomControl* c = obj->Get_Control(name)) caption = c->Ctrl_Caption(language);
  if (caption.empty()) {
    // A grid cell's change names its column.
    auto& list = obj->Form_Controls();
    // Stops at the first grid that yields a caption, so if two grids share a column id, the
    // earlier one in the form's list decides.
    for (int i = 0; i < list.count() && caption.empty(); ++i)
      if (auto* grid = dynamic_cast<O_Custom_Grid*>(list.Get_Index(i)))
        if (O_Column* column = grid->get_column_by_id(name)) caption = column->Ctrl_Caption(language);
  }
  return caption.empty() ? std::string(name) : Trim_Text(caption);
}

// Runs the listing and returns its result, which Before_Fire uses to let the report go on or to
// stop it. A refused date range returns before f_rows, f_listed or the grid are touched.
T_Result TQ_SYS_Form_Data_CHANGES_LOG::Show_Changes() {
  // A reversed range lists nothing, as on every criteria form: told, and the list left as it was.
  if (Refuse_Reversed_Date_Range(*this)) return INVALID_DATE;
  const T_Result r = Read_Form_Changes(session_id(), Criteria(), f_rows);
  if (r != 0) {
    f_rows.clear();
    Execute_Error(r);
  }
  // A query that finds nothing still counts as listed; only an error clears the flag.
  f_listed = r == 0;
  // Also done after an error, so the rows of an earlier listing do not stay on screen.
  Fill_Rep_Table();
  return r;
}

// Rebuilds the grid from f_rows in the current language, without reading the database. With no
// rows it simply empties the grid.
void TQ_SYS_Form_Data_CHANGES_LOG::Fill_Rep_Table() {
  if (!f_rep_table) return;
  f_rep_table->Delete_Rows_data();
  const T_Language language = Language();
  const bool arabic = language == T_Language::ARABIC;
  for (std::size_t i = 0; i < f_rows.size(); ++i) {
    const T_Change_Row& row = f_rows[i];
    // The grid may keep one row after its data is deleted, and the first change uses that row
    // instead of leaving it blank on top. With one row present, three changes go to rows 1, 2 and
    // 3; with none, each change adds its own.
    const int r = i == 0 && f_rep_table->Row_Count() >= 1 ? 1 : f_rep_table->Add_Empty_Row();
    auto put = [&](const char* id, const std::string& text) { f_rep_table->astext(id, r, text); };
    put("CHANGE_DATE", row.Add_Date + "  " + row.Add_Time);
    put("CHANGE_USER", row.User_Id);
    put("CHANGE_KEY", row.Key_Val);
    put("OP_NAME", Op_Name(row.Op_Type, language));
    // A header value has no line.
    put("COUNTER", Str2Num(row.Counter) > 0 ? row.Counter : std::string());
    put("CTRL_NAME", Ctrl_Caption(row.Ctrl_Name, language));
    // Each change carries an Arabic and a Latin value, and the current language picks which pair
    // is shown.
    put("OLD_VALUE", arabic ? row.AOld : row.LOld);
    put("NEW_VALUE", arabic ? row.AVal : row.LVal);
  }
  f_rep_table->Move_Top();
  f_rep_table->invalidate();
}

// The defaults are put back after the base class has cleared the form. The rows are emptied before
// Fill_Rep_Table, which would otherwise write them into the grid again.
void TQ_SYS_Form_Data_CHANGES_LOG::Clear_Form() {
  O_RQForm::Clear_Form();
  Set_Kinds_Default();
  f_rows.clear();
  f_listed = false;
  Fill_Rep_Table();
  Start_Date_Type(*this);
  // A cleared form lists the reported form's record again.
  Fill_From_Obj_Form();
}

// The base class goes first, because Show_Title and Fill_Rep_Table ask Language() and do not use
// the argument.
void TQ_SYS_Form_Data_CHANGES_LOG::Language_Changed(T_Language language) {
  O_RQForm::Language_Changed(language);
  Show_Title();
  // The listed values and names follow the language.
  if (f_listed) Fill_Rep_Table();
}

}  // namespace zyl
