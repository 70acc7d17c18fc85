/*
 * Lets an administrator write the notification rules of a data-entry form, in a definition form
 * with a query editor beside it. The definition form shows one rule at a time: the rule number
 * loads it into the controls, the receiver and message-line grids and the condition form, and
 * Save_Notify gathers all of these into a new O_Notification and writes its file. The query
 * editor, the user list and the condition form are created once with the definition form and
 * opened again as needed. Start_Notify_Form has to run before use, since it passes the session,
 * language and data form on to them. Grid cells hold the numeric codes of channels and kinds as
 * text, and those codes decide which cells of a row can be edited and which are saved.
 */
#include "messaging/notify_def_form.h"

#include <algorithm>
#include <tuple>

#include "admin/security_admin.h"
#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "database/query.h"
#include "database/sessions.h"
#include "dictionary/dict_entry.h"
#include "dictionary/system_services.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/machine.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/column_kinds.h"
#include "grids/combo_column.h"
#include "grids/data_grid.h"
#include "messaging/dureve_forms.h"
#include "messaging/notification_send.h"
#include "messaging/notify_filter_forms.h"
#include "platform/ui/application.h"
#include "reporting/model/user_emails.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Built on the first call and shared afterwards. The ids are what ties it to the code: controls
// are looked up by these texts, and a lookup that finds nothing is mostly passed over in silence,
// so an id has to be changed in both places.
const T_Form_Decl& Notify_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_NOTIFY_DEF_FORM",
      .ACaption = "تنوية",
      .LCaption = "Notification",
      .Width = 860,
      .Columns = 4,
      .Caption_Width = 105,
      .Ctrls = {
          {.Id = "NOTIFY_NO", .ACaption = "رقم التنبية", .LCaption = "Notify No"},
          {.Id = "NOTIFY_NO_LIST", .Kind = dkCombo, .ACaption = "صندوق الترتيب", .LCaption = "Order Box", .Col = 1,
           .Span = 2},
          {.Id = "Fill_Btn", .Kind = dkButton, .ACaption = "ملئ", .LCaption = "Fill", .Col = 3},
          {.Id = "FORM_ID_CTRL", .ACaption = "الشاشة", .LCaption = "Form Name", .Row = 1, .Span = 2},
          {.Id = "DICT_ID_CTRL", .ACaption = "العنصر", .LCaption = "Dict", .Row = 1, .Col = 2, .Span = 2},
          {.Id = "SUBJECT", .ACaption = "الموضوع", .LCaption = "Subject", .Row = 2, .Span = 4},
          {.Id = "SEND_FROM_DISP", .ACaption = "من", .LCaption = "From", .Row = 3, .Span = 3},
          {.Id = "From_Btn", .Kind = dkButton, .ACaption = "من", .LCaption = "From", .Row = 3, .Col = 3},
          {.Id = "INCLUDE_IMAGE", .Kind = dkCheck, .ACaption = "يشمل صورة النموزج", .LCaption = "Include Form Image",
           .Row = 4},
          {.Id = "NOTIFY_WITH_ADD", .Kind = dkCheck, .ACaption = "تنوية مع الإضافة", .LCaption = "Notify with Add",
           .Row = 4, .Col = 1},
          {.Id = "NOTIFY_WITH_MODIFY", .Kind = dkCheck, .ACaption = "تنوية مع التعديل",
           .LCaption = "Notify with Modify", .Row = 4, .Col = 2},
          {.Id = "NOTIFY_WITH_DELETE", .Kind = dkCheck, .ACaption = "تنوية مع الإلغاء",
           .LCaption = "Notify with Delete", .Row = 4, .Col = 3},
          {.Id = "EXIST_EMAILS", .Kind = dkCombo, .ACaption = "سابق", .LCaption = "Prev. EMail", .Row = 5, .Span = 2},
          {.Id = "Add_mail_Btn", .Kind = dkButton, .ACaption = "إضافة", .LCaption = "Add", .Row = 5, .Col = 2},
          {.Id = "Filter_Btn", .Kind = dkButton, .ACaption = "شروط التنبيه", .LCaption = "Notifi. Cond.", .Row = 5,
           .Col = 3},
          // The codes behind SEND_FROM_DISP.
          {.Id = "SEND_FROM", .ACaption = "من", .LCaption = "From", .Row = 6, .Span = 2},
      }};
  return decl;
}

// Declares the test button alone; the constructor places the grid of query lines beneath it.
const T_Form_Decl& Sql_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_SQL_DATA_ENTRY",
      .ACaption = "نص الطلب",
      .LCaption = "Query SQL",
      .Width = 640,
      .Columns = 4,
      .Caption_Width = 0,
      .Ctrls = {{.Id = "Test_Btn", .Kind = dkButton, .ACaption = "&Test Query", .LCaption = "&Test Query", .Col = 3}}};
  return decl;
}

// Value is the text kept in the cell and turned into a number on saving, so it has to agree with
// the constants in notification.h.
struct T_Def_Item {
  const char* Value;
  const char* ACaption;
  const char* LCaption;
};
// The values are kTo_User to kTo_Direct, 0 to 3, as text.
constexpr T_Def_Item kTo_Kinds[] = {
    {"0", "مستخدم مباشر", "Direct User"}, {"1", "حقل", "Field"}, {"2", "طلب عملية", "Query"}, {"3", "بيان مباشر", "Direct Data"}};
// The values are kSend_By_Dureve to kSend_By_Whats, 0 to 3, as text.
constexpr T_Def_Item kMethods[] = {
    {"0", "بريد داخلي", "Dureve"}, {"1", "بريد إلكتروني", "Electronic Mail"}, {"2", "SMS", "SMS"}, {"3", "WhatsApp", "WhatsApp"}};
// The source of a message line: Build_Data_Lines takes 0 as a control and anything else as a
// query.
constexpr T_Def_Item kGet_Kinds[] = {{"0", "حقل", "Ctrl"}, {"1", "طلب عملية", "Query"}};

using T_Col_Decl = std::tuple<const char*, T_Control_Type, const char*, const char*, int>;

// Builds a grid from a list of columns, whose order on screen is their order in the list. The form
// is given as owner and parent. Session, language and data come later, in Start_Notify_Grid.
O_Grid* New_Grid(O_PForm& form, const char* id, const std::vector<T_Col_Decl>& cols) {
  auto* grid = new O_Grid(&form);
  grid->set_name(id);
  grid->set_parent(&form);
  grid->Append = '1';
  int order = 0;
  for (const auto& [col_id, kind, acaption, lcaption, width] : cols) {
    O_Column* col = grid->Add_column(col_id, kind);
    col->Caption().Assign(acaption, lcaption);
    col->Order(order++);
    col->Col_Width(width);
    col->Line_No(1);
    // Columns start with one value for both languages; the definition form changes this afterwards
    // for its caption column.
    col->Single_Value(LOGIC_TRUE);
    col->Start_Mode(T_Control_Mode::CONTROL_IS_EDITED);
    col->Init_Mode();
  }
  return grid;
}

void Fill_Items(O_Combo_Column* col, const T_Def_Item* items, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) col->Add_raw_Item(items[i].Value, items[i].Value, items[i].ACaption, items[i].LCaption);
  // Refreshed once, after the last item is in.
  col->Refresh_Lists();
}

// Session and language are set on the grid and its columns before the layout and the data are
// prepared. It is called when the form starts, because the session is not known in the
// constructor.
void Start_Notify_Grid(O_Grid& grid, std::string_view session_id, T_Language language) {
  grid.session_id_external(session_id);
  for (int i = 0; i < grid.columncount(); ++i) grid.get_column(i)->session_id_external(session_id);
  grid.Language(language);
  grid.Adjust_Grid();
  grid.Init_Data();
}

// Does nothing when the form has no such button. The handler is moved into the click event, which
// keeps it for as long as it is set.
void On_Def_Click(platform::Component& form, std::string_view id, std::function<void()> handler) {
  if (auto* b = dynamic_cast<o_button*>(form.find_component(std::string(id))))
    b->on_click = [h = std::move(handler)](platform::Component&) { h(); };
}

// Every control of the form shows its buffer (after the program filled them).
void Show_Buffers(O_Form& form) {
  // Grids are left out of this loop; their own code redraws them through invalidate.
  for (int i = 0; i < form.Form_Controls().count(); ++i)
    if (O_Control* c = form.Form_Controls().Get_Index(i); c && !dynamic_cast<O_Custom_Grid*>(c)) c->Buffer2Screen(form.Language());
}

// A two-language control's text of a language (its buffers follow the system's first language).
std::string Lang_Text(const O_Control& c, T_Language language) {
  // A language without a buffer reads as empty text.
  const O_Value* v = c.Get_Buffer(language);
  return v ? Trim_Text(v->AsText()) : std::string();
}
// Both buffers must exist, as they are used without a test. The callers pass SUBJECT and
// SEND_FROM_DISP, which the constructor makes two-language controls.
void Set_Lang_Texts(O_Control& c, std::string_view arabic, std::string_view latin) {
  c.Get_Buffer(T_Language::ARABIC)->AsText(arabic);
  c.Get_Buffer(T_Language::LATIN)->AsText(latin);
  c.Buffer2Screen(c.Language());
}

// Reads the leading digits, so "12a" gives 12. An empty text, one without leading digits or one
// too large for an int gives the fallback.
int To_Int(const std::string& text, int fallback) {
  try {
    return text.empty() ? fallback : std::stoi(text);
  } catch (...) {
    return fallback;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The query editor

TO_SQL_Data_Entry::TO_SQL_Data_Entry(platform::Component* owner) : O_PForm(owner) {
  set_name("O_SQL_DATA_ENTRY");
  set_position(platform::Position::poScreenCenter);
  auto* prop = new O_PFrmProp(this);
  // The editor has to outlive its closing: Edit_Sql_Cell reads the lines after the dialog has
  // ended and opens the same form again for the next cell.
  prop->release_On_Close = false;
  prop->Button_Caption.Assign("مو&فق", "&OK");
  prop->OnDoIt = [this](platform::Component*) {
    set_modal_result(platform::mrOk);
    close();
  };
  prop->OnStartForm = [this](platform::Component*) {
    Hide_Button("SYS_BTN_CLEAR_FORM");
    Start_Notify_Grid(*f_grid, session_id(), Language());
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Sql_Decl(), O_Custom_Bar::kHeight);
  f_grid = New_Grid(*this, "SQL_GRID", {{"SQL_LINE", T_Control_Type::IS_TEXT_EDIT, "نص الطلب", "Query SQL", 600}});
  // The grid begins where the declared controls end, and the form's height below adds the grid's
  // 240 and one margin to that.
  f_grid->set_bounds(kDecl_Margin, layout.Client_Height, 640 - 2 * kDecl_Margin, 240);
  set_client_size(640, layout.Client_Height + 240 + kDecl_Margin);
  Register_Controls();
  On_Def_Click(*this, "Test_Btn", [this] { Test_BtnClick(); });
}

void TO_SQL_Data_Entry::Set_Form_Defaults() {
  // The base defaults go first, so that they cannot replace the handler set here.
  O_PForm::Set_Form_Defaults();
  OnDoIt([this](platform::Component&) {
    set_modal_result(platform::mrOk);
    close();
  });
}

void TO_SQL_Data_Entry::Load_Lines(const T_Strings& lines) {
  f_grid->Delete_Rows_data();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // An emptied grid may still have a row, which is used before new ones are added. With one row
    // left and three lines, the first goes to row 1 and the other two to added rows. Rows count
    // from 1, lines from 0.
    const int row = static_cast<int>(i) < f_grid->Row_Count() ? static_cast<int>(i) + 1 : f_grid->Add_Empty_Row();
    f_grid->astext("SQL_LINE", row, lines[i]);
  }
  f_grid->invalidate();
}

T_Strings TO_SQL_Data_Entry::Get_Lines() {
  // Brings in the cell still being edited, which would otherwise be missing from the result.
  f_grid->force_valid_current_form_control();
  T_Strings lines;
  // Blank lines between others are kept, so the text returns to the cell as it was laid out; only
  // those at the end are dropped.
  for (int row = 1; row <= f_grid->Row_Count(); ++row) lines.push_back(f_grid->astext("SQL_LINE", row));
  // The grid's own empty last row is no line of the query.
  while (!lines.empty() && Trim_Text(lines.back()).empty()) lines.pop_back();
  return lines;
}

T_Result TO_SQL_Data_Entry::Test_BtnClick() {
  // The query runs on the live database: an administrator's, a reading statement only, inside a unit
  // of work that is never committed.
  if (const T_Result refused = check_admin_form(session_id()); refused != 0) {
    Execute_Error(refused);
    return refused;
  }
  T_Strings lines;
  for (const std::string& line : Get_Lines())
    if (!Trim_Text(line).empty()) lines.push_back(line);
  // Starts as the failure code. Only a query that passes the check and opens within a started unit
  // of work turns it into -2002, and both codes are shown as messages.
  T_Result result = -2003;
  if (const std::string statement = Notify_Reading_Statement(lines); !statement.empty()) {
    T_Session_Transaction unit(session_id());
    O_Query q;
    q.Name = "Notify_Test_Query";
    q.SQL = {statement};
    q.Read_Only_Required = true;
    std::unique_ptr<O_Flds> values;
    // With a data form at hand, its current values serve as the parameters, as they do when a rule
    // is sent. Without one the query runs with no parameters.
    if (Obj_Form) {
      values = Obj_Form->Form_Controls().Get_As_Flds(Obj_Form->Language());
      q.Query_Flds(values.get());
    }
    if (unit.started() && q.Open_Query(session_id()) == 0) result = -2002;
    // The query is closed before the unit of work it ran in is rolled back.
    q.Close();
    unit.Rollback(0);
  }
  show_message(Get_Catalog_LText(result), Get_Catalog_LText(result));
  return result;
}

// ---------------------------------------------------------------------------------------------
// The definition form

TO_NOTIFY_DEF_FORM::TO_NOTIFY_DEF_FORM(platform::Component* owner) : O_PForm(owner) {
  set_name("O_NOTIFY_DEF_FORM");
  set_position(platform::Position::poScreenCenter);
  auto* prop = new O_PFrmProp(this);
  prop->Id("O_NOTIFY_DEF_FORM");
  prop->Button_Caption.Assign("حفظ", "Save");
  prop->OnDoIt = [this](platform::Component*) { Save_Notify(); };
  prop->OnStartForm = [this](platform::Component*) { Start_Notify_Form(); };
  const T_Form_Layout layout = Build_Form_Decl(*this, Notify_Decl(), O_Custom_Bar::kHeight);
  // Each receiver kind has its own cells in the row: a user, a control with a field name, a query
  // with its button, or a typed address.
  f_mail_grid = New_Grid(*this, "MAIL_TO_GRID",
                         {{"METHOD_TYPE", T_Control_Type::IS_COMBO_COLUMN, "نوع الوسيلة", "Send Method", 110},
                          {"MAIL_TO_TYPE", T_Control_Type::IS_COMBO_COLUMN, "نوع المرسل له", "Sent To Type", 110},
                          {"MAIL_TO_USER", T_Control_Type::IS_EDIT, "المستخدم", "User", 70},
                          {"MAIL_CTRL", T_Control_Type::IS_COMBO_COLUMN, "الحقل المطلوب", "Selected Ctrl", 120},
                          {"SEND_FLD_NAME", T_Control_Type::IS_TEXT_EDIT, "إسم حقل الإرسال", "Send Field Name", 110},
                          {"MAIL_QUERY_SQL", T_Control_Type::IS_TEXT_EDIT, "نص الطلب", "Query SQL", 150},
                          {"SEND_SQL_BTN", T_Control_Type::IS_BTN_COLUMN, "SQL", "SQL", 40},
                          {"DIRECT_DATA", T_Control_Type::IS_TEXT_EDIT, "الميل/الرقم", "Mail/Number", 120}});
  f_data_grid = New_Grid(*this, "DATA_CTRL_GRID",
                         {{"CTRL_GET_TYPE", T_Control_Type::IS_COMBO_COLUMN, "النوع ", "Method", 90},
                          {"DATA_CTRL", T_Control_Type::IS_COMBO_COLUMN, "الحقل المطلوب", "Selected Ctrl", 150},
                          {"DATA_CTRL_CAPTION", T_Control_Type::IS_TEXT_EDIT, "الوصف", "Descr.", 160},
                          {"DATA_CTRL_QUERY", T_Control_Type::IS_TEXT_EDIT, "نص الطلب", "Query SQL", 240},
                          {"DATA_CTRL_SQL_BTN", T_Control_Type::IS_BTN_COLUMN, "SQL", "SQL", 40}});
  // The caption is kept in both languages.
  O_Column* caption = Data_Col("DATA_CTRL_CAPTION");
  caption->Single_Value(LOGIC_FALSE);
  caption->Fld_Name_Arab("ACAPTION");
  caption->Fld_Name_Latin("LCAPTION");
  for (const char* id : {"SUBJECT", "SEND_FROM_DISP"})
    if (O_Control* c = Ctrl(id)) {
      c->Single_Value(LOGIC_FALSE);
      c->Fld_Name_Arab("ANAME");
      c->Fld_Name_Latin("LNAME");
    }
  // The casts here are unchecked and rely on these columns having been declared as combo columns
  // above.
  Fill_Items(static_cast<O_Combo_Column*>(Mail_Col("METHOD_TYPE")), kMethods, std::size(kMethods));
  Fill_Items(static_cast<O_Combo_Column*>(Mail_Col("MAIL_TO_TYPE")), kTo_Kinds, std::size(kTo_Kinds));
  Fill_Items(static_cast<O_Combo_Column*>(Data_Col("CTRL_GET_TYPE")), kGet_Kinds, std::size(kGet_Kinds));
  const int width = client_width() - 2 * kDecl_Margin;
  // The grids are stacked under the declared controls: 170 high, a gap, then 140, with a margin at
  // the foot. The form's height is the same sum, so a changed grid height has to be changed there
  // too.
  f_mail_grid->set_bounds(kDecl_Margin, layout.Client_Height, width, 170);
  f_data_grid->set_bounds(kDecl_Margin, layout.Client_Height + 170 + kDecl_Gap, width, 140);
  set_client_size(client_width(), layout.Client_Height + 170 + kDecl_Gap + 140 + kDecl_Margin);
  Register_Controls();

  // Only the cell the row's kind needs is editable.
  const auto mail_needs = [this](const char* col, std::initializer_list<const char*> kinds) {
    // The kinds are copied into a vector of strings, because the braces' own array is gone once
    // the call ends while the handler stays. The handler only withdraws permission and does not
    // grant it.
    Mail_Col(col)->On_PreValid = [this, kinds = std::vector<std::string>(kinds.begin(), kinds.end())](
                                     O_Column&, int row, T_Logic& ok) {
      if (std::find(kinds.begin(), kinds.end(), Mail_Cell("MAIL_TO_TYPE", row)) == kinds.end()) ok = LOGIC_FALSE;
    };
  };
  mail_needs("MAIL_TO_USER", {"0"});
  // A control receiver needs two cells: the control that holds the code and the field of that
  // code's row with the address.
  mail_needs("MAIL_CTRL", {"1"});
  mail_needs("SEND_FLD_NAME", {"1"});
  mail_needs("MAIL_QUERY_SQL", {"2"});
  mail_needs("SEND_SQL_BTN", {"2"});
  mail_needs("DIRECT_DATA", {"3"});
  // Field names and addresses are typed in the Latin layout; leaving gives the form's back.
  for (const char* col : {"SEND_FLD_NAME", "DIRECT_DATA"}) {
    // The kind check set just above is kept and called first, so this loop must come after the
    // mail_needs calls. The keyboard changes only when the cell may really be entered.
    auto pre = Mail_Col(col)->On_PreValid;
    Mail_Col(col)->On_PreValid = [this, pre](O_Column& c, int row, T_Logic& ok) {
      pre(c, row, ok);
      if (ok == LOGIC_TRUE) Switch_Form_Keyboard(Language(), false);
    };
    Mail_Col(col)->On_Valid = [this](O_Column&, int, T_Logic&) { Switch_Form_Keyboard(Language(), true); };
  }
  // The handler clears the row's cells for the new kind.
  static_cast<O_Combo_Column*>(Mail_Col("MAIL_TO_TYPE"))->On_Change_Value = [this](O_Combo_Column&) {
    Mail_Kind_Changed(f_mail_grid->Current_Row());
  };
  // Both columns are checked, since a change to either one can produce the refused pair of channel
  // and kind.
  for (const char* col : {"MAIL_TO_TYPE", "METHOD_TYPE"})
    Mail_Col(col)->On_Valid = [this](O_Column&, int row, T_Logic& ok) {
      if (!Mail_Row_Allowed(row)) ok = LOGIC_FALSE;
    };
  static_cast<O_Combo_Column*>(Mail_Col("MAIL_CTRL"))->On_Change_Value = [this](O_Combo_Column&) {
    Mail_Ctrl_Chosen(f_mail_grid->Current_Row());
  };
  static_cast<O_Btn_Column*>(Mail_Col("SEND_SQL_BTN"))->OnClick = [this](O_Column&, int row) {
    Edit_Sql_Cell(*f_mail_grid, "MAIL_QUERY_SQL", row);
  };
  // Unlike the receiver version, this one keeps the plain pointer: the kinds passed are string
  // literals, which last as long as the program.
  const auto data_needs = [this](const char* col, const char* kind) {
    Data_Col(col)->On_PreValid = [this, kind](O_Column&, int row, T_Logic& ok) {
      if (Data_Cell("CTRL_GET_TYPE", row) != kind) ok = LOGIC_FALSE;
    };
  };
  data_needs("DATA_CTRL", "0");
  data_needs("DATA_CTRL_QUERY", "1");
  // Only a query line needs a caption typed; a control line is sent under the control's own
  // caption.
  data_needs("DATA_CTRL_CAPTION", "1");
  data_needs("DATA_CTRL_SQL_BTN", "1");
  static_cast<O_Btn_Column*>(Data_Col("DATA_CTRL_SQL_BTN"))->OnClick = [this](O_Column&, int row) {
    Edit_Sql_Cell(*f_data_grid, "DATA_CTRL_QUERY", row);
  };

  // Leaving the number loads that rule, replacing what the form shows.
  if (O_Control* no = Ctrl("NOTIFY_NO")) no->OnValidate = [this](O_Control&, T_Logic&) { Load_Notify(); };
  // These are filled by the program: the first two from the data form, the last from the chosen
  // users.
  for (const char* id : {"FORM_ID_CTRL", "DICT_ID_CTRL", "SEND_FROM_DISP"})
    if (O_Control* c = Ctrl(id)) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
  // Hidden but not idle: it holds the user codes that Save_Notify reads, while SEND_FROM_DISP
  // shows just their names.
  if (O_Control* from = Ctrl("SEND_FROM")) from->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
  On_Def_Click(*this, "Fill_Btn", [this] { Fill_BtnClick(); });
  On_Def_Click(*this, "From_Btn", [this] { From_BtnClick(); });
  On_Def_Click(*this, "Add_mail_Btn", [this] { Add_mail_BtnClick(); });
  On_Def_Click(*this, "Filter_Btn", [this] { Filter_BtnClick(); });
  // The three helper forms are owned by this one and live as long as it does. They are made ready
  // later, once the session is known.
  f_filter_form = new TO_Form_Filter_Condition(this);
  f_list_form = new TDict_Obj_List_Form(this);
  f_sql_form = new TO_SQL_Data_Entry(this);
}

TO_NOTIFY_DEF_FORM::~TO_NOTIFY_DEF_FORM() = default;

void TO_NOTIFY_DEF_FORM::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  // Writing the rule file is the whole unit of work (and the service checks the writer's rights).
  OnDoIt([this](platform::Component&) { Save_Notify(); });
}

// The const_cast is needed because the base lookup is not const. Null means there is no such id or
// the component is no O_Control, and callers test for it.
O_Control* TO_NOTIFY_DEF_FORM::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TO_NOTIFY_DEF_FORM*>(this)->Get_Control(id));
}
O_Column* TO_NOTIFY_DEF_FORM::Mail_Col(std::string_view id) const {
  return f_mail_grid->get_column_by_id(id);
}
O_Column* TO_NOTIFY_DEF_FORM::Data_Col(std::string_view id) const {
  return f_data_grid->get_column_by_id(id);
}
// The column is used without a test, so the id must be one the constructor declared. The result is
// trimmed, which lets callers compare it directly with codes such as "1".
std::string TO_NOTIFY_DEF_FORM::Mail_Cell(std::string_view id, int row) const {
  return Trim_Text(Mail_Col(id)->Get_AsText(row));
}
std::string TO_NOTIFY_DEF_FORM::Data_Cell(std::string_view id, int row) const {
  return Trim_Text(Data_Col(id)->Get_AsText(row));
}

// Kept here as well as passed on, so that Start_Notify_Form and From_BtnClick can hand it to the
// list form again.
void TO_NOTIFY_DEF_FORM::Form_Op(int op) {
  f_form_op = op;
  if (f_list_form) f_list_form->Form_Op(op);
}

void TO_NOTIFY_DEF_FORM::Start_Notify_Form() {
  Hide_Button("SYS_BTN_CLEAR_FORM");
  Start_Notify_Grid(*f_mail_grid, session_id(), Language());
  Start_Notify_Grid(*f_data_grid, session_id(), Language());
  for (auto* sub : std::initializer_list<O_PForm*>{f_filter_form, f_list_form, f_sql_form}) {
    // The session is set before creation is completed, and the language after it.
    sub->session_id(session_id());
    sub->Complete_Creation();
    sub->set_full_permission();
    sub->Language(Language());
  }
  // The data form is handed over before the helpers are started in the loop below.
  f_filter_form->Obj_Form(f_obj_form);
  f_sql_form->Obj_Form = f_obj_form;
  for (auto* sub : std::initializer_list<O_PForm*>{f_filter_form, f_list_form, f_sql_form}) sub->Start_Form(sub);
  Form_Op(f_form_op);
  // Shows which form and dictionary the rule belongs to; Save_Notify takes the name from the data
  // form itself, not from here.
  if (f_obj_form) {
    if (O_Control* c = Ctrl("FORM_ID_CTRL")) c->AsText(f_obj_form->Form_Name());
    if (O_Control* c = Ctrl("DICT_ID_CTRL")) c->AsText(f_obj_form->Dict_ID());
  }
  if (auto* mails = dynamic_cast<O_ComboBox*>(Ctrl("EXIST_EMAILS"))) {
    mails->clear_Lists();
    for (const std::string& address : Read_User_Emails(session_id())) mails->Add_item_row(address, address, address);
    mails->Refresh_Lists();
  }
  Fill_Ctrl_Columns();
  Refresh_Nos();
  // A new rule starts as one that notifies on adding, which is also the default in O_Notification.
  if (O_Control* add = Ctrl("NOTIFY_WITH_ADD")) add->AsText("1");
  // The values above were put into buffers, so the screen is brought up to date in one go.
  Show_Buffers(*this);
  // Comes last, so that the program's own filling does not count as a change by the user.
  DataChanged(LOGIC_FALSE);
}

// Offers the data form's controls in both grids. The receivers' list is the shorter one, because
// only a control with a dictionary table can lead to an address.
void TO_NOTIFY_DEF_FORM::Fill_Ctrl_Columns() {
  auto* mail_ctrl = static_cast<O_Combo_Column*>(Mail_Col("MAIL_CTRL"));
  auto* data_ctrl = static_cast<O_Combo_Column*>(Data_Col("DATA_CTRL"));
  for (O_Combo_Column* col : {mail_ctrl, data_ctrl}) {
    // Emptied first, so that filling again does not double the items. The empty item lets the user
    // take a choice back.
    col->Items_Count(0);
    col->Add_raw_empty_Item();
  }
  if (f_obj_form)
    for (O_Control* c : Notify_Form_Ctrls(*f_obj_form)) {
      const std::string a = Notify_Ctrl_Caption(*c, T_Language::ARABIC), l = Notify_Ctrl_Caption(*c, T_Language::LATIN);
      data_ctrl->Add_raw_Item(c->name(), c->name(), a, l);
      // A receiver's control names a record whose row holds the address.
      if (const O_Dict* dict = c->Dictionary(); dict && dict->Table_Info()) mail_ctrl->Add_raw_Item(c->name(), c->name(), a, l);
    }
  for (O_Combo_Column* col : {mail_ctrl, data_ctrl}) col->Refresh_Lists();
}

// Reads the rule numbers from the files again, so it is called after loading, saving and clearing.
// Without a data form the list is empty.
void TO_NOTIFY_DEF_FORM::Refresh_Nos() {
  f_notify_nos = f_obj_form ? List_Notify_Nos(session_id(), f_obj_form->Form_Name()) : T_Strings{};
  if (auto* list = dynamic_cast<O_ComboBox*>(Ctrl("NOTIFY_NO_LIST"))) {
    list->clear_Lists();
    for (const std::string& no : f_notify_nos) list->Add_item_row(no, no, no);
    list->Refresh_Lists();
  }
}

// Empties the rule but leaves the number, which Load_Notify has just read and is about to use.
void TO_NOTIFY_DEF_FORM::Clear_After_No() {
  for (const char* id : {"SUBJECT", "SEND_FROM", "SEND_FROM_DISP", "INCLUDE_IMAGE", "NOTIFY_WITH_MODIFY",
                         "NOTIFY_WITH_DELETE"})
    if (O_Control* c = Ctrl(id)) {
      c->Clear_Data();
      c->Buffer2Screen(Language());
    }
  // This box goes back to "1" rather than to empty, the starting state of a new rule.
  if (O_Control* add = Ctrl("NOTIFY_WITH_ADD")) {
    add->AsText("1");
    add->Buffer2Screen(Language());
  }
  f_mail_grid->Delete_Rows_data();
  f_data_grid->Delete_Rows_data();
  f_filter_form->Clear_Form();
}

void TO_NOTIFY_DEF_FORM::Load_Notify() {
  O_Control* no_ctrl = Ctrl("NOTIFY_NO");
  if (!no_ctrl || !f_obj_form) return;
  // Takes over what is on the screen, since the buffer may still hold the previous number.
  no_ctrl->Screen2Buffer();
  const std::string no = Trim_Text(no_ctrl->AsText());
  // Cleared before loading, so a number without a file leaves a blank rule to fill in under that
  // number, with nothing left of the one shown before.
  Clear_After_No();
  O_Notification rule;
  if (!no.empty() && rule.Load(session_id(), f_obj_form->Form_Name(), no) == 0) {
    // Sets a control's buffer and shows it at once; an id not on the form is passed over.
    const auto put = [this](const char* id, const std::string& value) {
      if (O_Control* c = Ctrl(id)) {
        c->AsText(value);
        c->Buffer2Screen(Language());
      }
    };
    if (O_Control* subject = Ctrl("SUBJECT")) Set_Lang_Texts(*subject, rule.AText, rule.LText);
    // A logic value is a single character, so it is turned into a text of length one for the check
    // box.
    put("INCLUDE_IMAGE", std::string(1, rule.Include_Form_Image));
    put("NOTIFY_WITH_ADD", std::string(1, rule.Notify_with_Add));
    put("NOTIFY_WITH_MODIFY", std::string(1, rule.Notify_with_Modify));
    put("NOTIFY_WITH_DELETE", std::string(1, rule.Notify_with_Delete));
    std::string codes;
    O_Dict_Object_Val_List users;
    // Two forms of the same list are built together: the codes joined as "U1;U2" for the hidden
    // control, and the names in both languages for the one on display.
    for (const std::string& user : rule.From_Users) {
      codes += (codes.empty() ? "" : ";") + user;
      std::string aname, lname;
      Dict_Object_Names(session_id(), "S_USER", user, aname, lname);
      users.Add_Item("S_USER", user, aname, lname);
    }
    put("SEND_FROM", codes);
    if (O_Control* disp = Ctrl("SEND_FROM_DISP"))
      Set_Lang_Texts(*disp, users.Get_Arabic_AsText(session_id()), users.Get_Latin_AsText(session_id()));
    for (int i = 0; i < rule.To_Users.Count(); ++i) {
      const O_Notify_To& t = *rule.To_Users.Get(i);
      // An emptied grid keeps one empty row: the first line goes there.
      const int row = i < f_mail_grid->Row_Count() ? i + 1 : f_mail_grid->Add_Empty_Row();
      f_mail_grid->astext("METHOD_TYPE", row, std::to_string(t.Send_By));
      f_mail_grid->astext("MAIL_TO_TYPE", row, std::to_string(t.To_Type));
      // Only the cells of the row's kind are filled, the same ones that On_PreValid lets the user
      // edit.
      if (t.To_Type == kTo_User) f_mail_grid->astext("MAIL_TO_USER", row, t.To_Id);
      if (t.To_Type == kTo_Ctrl) {
        f_mail_grid->astext("MAIL_CTRL", row, t.To_Id);
        f_mail_grid->astext("SEND_FLD_NAME", row, t.Fld_name);
      }
      // The query's lines are joined into one cell; Save_Notify splits them again with Text2Lines.
      if (t.To_Type == kTo_Query) f_mail_grid->astext("MAIL_QUERY_SQL", row, Join_Notify_Lines(t.SQL));
      if (t.To_Type == kTo_Direct) f_mail_grid->astext("DIRECT_DATA", row, t.Direct_Data);
    }
    for (int i = 0; i < rule.Data_Ctrl_List.Count(); ++i) {
      const O_Notify_To& d = *rule.Data_Ctrl_List.Get(i);
      const int row = i < f_data_grid->Row_Count() ? i + 1 : f_data_grid->Add_Empty_Row();
      // For a message line Send_By holds the kind of source, which is why it goes to
      // CTRL_GET_TYPE.
      f_data_grid->astext("CTRL_GET_TYPE", row, std::to_string(d.Send_By));
      f_data_grid->astext("DATA_CTRL", row, d.To_Id);
      Data_Col("DATA_CTRL_CAPTION")->Set_AText(row, d.ACaption());
      Data_Col("DATA_CTRL_CAPTION")->Set_LText(row, d.LCaption());
      f_data_grid->astext("DATA_CTRL_QUERY", row, Join_Notify_Lines(d.SQL));
    }
    // The conditions go to their own form, which holds them until Save_Notify collects them.
    f_filter_form->Load_Filters(rule.Notify_Filter_List);
  }
  f_mail_grid->invalidate();
  f_data_grid->invalidate();
  Refresh_Nos();
}

void TO_NOTIFY_DEF_FORM::Fill_BtnClick() {
  O_Control* list = Ctrl("NOTIFY_NO_LIST");
  O_Control* no = Ctrl("NOTIFY_NO");
  if (!list || !no) return;
  list->Screen2Buffer();
  no->AsText(Trim_Text(list->AsText()));
  no->Buffer2Screen(Language());
  // The rule is loaded by a direct call here rather than left to the number's OnValidate handler.
  Load_Notify();
}

void TO_NOTIFY_DEF_FORM::From_BtnClick() {
  O_Control* from = Ctrl("SEND_FROM");
  if (!from) return;
  // The codes become references of the users dictionary, one per code.
  T_Strings codes;
  Split_Text(from->AsText(), ";", codes);
  // Every code gets its dictionary in front, so "U1;U2" becomes "S_USER;U1;S_USER;U2".
  std::string refs;
  for (const std::string& code : codes)
    if (!Trim_Text(code).empty()) refs += (refs.empty() ? "" : ";") + std::string("S_USER;") + Trim_Text(code);
  O_Dict_Object_Val_List users;
  users.Load_From_Text(LOGIC_TRUE, refs);
  for (int i = 0; i < users.Count(); ++i) {
    O_Dict_Object_Val& u = *users.Get_Item(i);
    // The references carry codes only, so the names are looked up before the list is shown.
    Dict_Object_Names(session_id(), u.Dict_Id, u.Dict_Val, u.Dict_Val_AName, u.Dict_Val_LName);
  }
  // The list form works on this local list through a pointer. The pointer is taken back after the
  // dialog, because the list ends with this method.
  f_list_form->Dict_Obj_List = &users;
  f_list_form->Form_Op(f_form_op);
  f_list_form->Copy_Obj_List2Form();
  f_list_form->show_modal();
  f_list_form->Dict_Obj_List = nullptr;
  // Rebuilds the codes from whatever the list holds after the dialog; the first gets no ";" before
  // it.
  std::string back;
  for (int i = 0; i < users.Count(); ++i)
    back += (back.empty() ? "" : ";") + users.Get_Item(i)->Dict_Val;
  from->AsText(back);
  if (O_Control* disp = Ctrl("SEND_FROM_DISP"))
    Set_Lang_Texts(*disp, users.Get_Arabic_AsText(session_id()), users.Get_Latin_AsText(session_id()));
}

void TO_NOTIFY_DEF_FORM::Add_mail_BtnClick() {
  const int row = f_mail_grid->Current_Row();
  O_Control* mails = Ctrl("EXIST_EMAILS");
  // Rows count from 1, so a current row below 1 means that none is chosen.
  if (!mails || row < 1 || row > f_mail_grid->Row_Count()) return;
  // The address is put only into a row of channel "1", e-mail, and kind "3", direct data. In other
  // rows DIRECT_DATA is not the place for it, and the click does nothing.
  if (Mail_Cell("METHOD_TYPE", row) != "1" || Mail_Cell("MAIL_TO_TYPE", row) != "3") return;
  mails->Screen2Buffer();
  f_mail_grid->astext("DIRECT_DATA", row, Trim_Text(mails->AsText()));
  f_mail_grid->invalidate();
}

void TO_NOTIFY_DEF_FORM::Filter_BtnClick() {
  // Handed over again on each opening, so the conditions refer to the current data form.
  f_filter_form->Obj_Form(f_obj_form);
  f_filter_form->show_modal();
}

// Serves the SQL buttons of both grids. The cell's single text is split into lines for the editor
// and joined again afterwards.
void TO_NOTIFY_DEF_FORM::Edit_Sql_Cell(O_Grid& grid, std::string_view col_id, int row) {
  if (row < 1 || row > grid.Row_Count()) return;
  f_sql_form->Obj_Form = f_obj_form;
  f_sql_form->Load_Lines(Text2Lines(grid.astext(col_id, row)));
  f_sql_form->show_modal();
  grid.astext(col_id, row, Join_Notify_Lines(f_sql_form->Get_Lines()));
  grid.invalidate();
}

// Empties the cells of all kinds, so that a value typed for the old kind does not remain in a cell
// the new kind no longer lets the user edit. After a change from "0" to "1", for example, the user
// code is gone.
void TO_NOTIFY_DEF_FORM::Mail_Kind_Changed(int row) {
  if (row < 1 || row > f_mail_grid->Row_Count()) return;
  for (const char* col : {"MAIL_TO_USER", "MAIL_CTRL", "SEND_FLD_NAME", "DIRECT_DATA", "MAIL_QUERY_SQL"})
    f_mail_grid->astext(col, row, "");
  f_mail_grid->invalidate();
}

bool TO_NOTIFY_DEF_FORM::Mail_Row_Allowed(int row) {
  // Internal mail goes to users of the system, never to a typed address.
  if (Mail_Cell("MAIL_TO_TYPE", row) == "3" && Mail_Cell("METHOD_TYPE", row) == "0") {
    Execute_Error(-1108);
    return false;
  }
  return true;
}

// Suggests the field that holds the address in the chosen control's dictionary.
void TO_NOTIFY_DEF_FORM::Mail_Ctrl_Chosen(int row) {
  if (row < 1 || row > f_mail_grid->Row_Count() || !f_obj_form) return;
  // Applies to control receivers with no field name yet, so a name the user typed is not
  // overwritten.
  if (Mail_Cell("MAIL_TO_TYPE", row) != "1" || !Mail_Cell("SEND_FLD_NAME", row).empty()) return;
  auto* c = dynamic_cast<O_Control*>(f_obj_form->Get_Control(Mail_Cell("MAIL_CTRL", row)));
  if (!c || c->Dict_ID().empty()) return;
  const std::string method = Mail_Cell("METHOD_TYPE", row);
  std::string field;
  // Channels other than "1" and "2" get no suggestion. A field left blank is no obstacle for
  // e-mail, SMS or WhatsApp, since sending then falls back on "EMAIL" or "MOBILE".
  if (method == "1")
    get_dict_email_fld_name(session_id(), c->Dict_ID(), field);
  else if (method == "2")
    get_dict_sms_fld_name(session_id(), c->Dict_ID(), field);
  if (!field.empty()) {
    f_mail_grid->astext("SEND_FLD_NAME", row, field);
    f_mail_grid->invalidate();
  }
}

// Builds a new rule from what the form shows and writes it. Any early return leaves the form
// filled, so the user can correct it and save again.
T_Result TO_NOTIFY_DEF_FORM::Save_Notify() {
  if (!f_obj_form) return -1;
  // Both grids take over the cell being edited before any row is read.
  f_mail_grid->force_valid_current_form_control();
  f_data_grid->force_valid_current_form_control();
  // What the user is typing counts: the focused control takes its text.
  force_Valid_current_Control();
  O_Notification rule;
  // The receiver rows that say something: a channel, a kind or the cell the kind needs.
  for (int row = 1; row <= f_mail_grid->Row_Count(); ++row) {
    const std::string method = Mail_Cell("METHOD_TYPE", row), kind = Mail_Cell("MAIL_TO_TYPE", row);
    const std::string user = Mail_Cell("MAIL_TO_USER", row), ctrl = Mail_Cell("MAIL_CTRL", row);
    const std::string field = Mail_Cell("SEND_FLD_NAME", row), data = Mail_Cell("DIRECT_DATA", row);
    const T_Strings sql = Text2Lines(Mail_Col("MAIL_QUERY_SQL")->Get_AsText(row));
    // Looks only at the cell that the row's kind uses; a blank or unknown kind counts as having
    // nothing.
    const bool needed_empty = kind == "0" ? user.empty()
                              : kind == "1" ? ctrl.empty()
                              : kind == "2" ? Trim_Text(Join_Notify_Lines(sql)).empty()
                              : kind == "3" ? data.empty()
                                            : true;
    if (method.empty() && kind.empty() && needed_empty) continue;
    // A row with a channel is kept even when its cell is empty; sending then skips it for want of
    // an address. A row without a channel but with a user code is kept too and becomes internal
    // mail, since To_Int falls back to 0.
    if (method.empty() && needed_empty) continue;
    rule.To_Users.Add_Notify(To_Int(method, kSend_By_Dureve), To_Int(kind, kTo_User), user, ctrl, field, data, &sql);
  }
  if (rule.To_Users.Count() == 0) {
    show_message("لا يوجد مرسل له", "Empty Sent To Data");
    return -1;
  }
  // The field names given for a control's dictionary are kept for the next rule.
  for (int i = 0; i < rule.To_Users.Count(); ++i) {
    const O_Notify_To& t = *rule.To_Users.Get(i);
    if (t.To_Type != kTo_Ctrl || t.Fld_name.empty()) continue;
    auto* c = dynamic_cast<O_Control*>(f_obj_form->Get_Control(t.To_Id));
    // A control without a dictionary has nowhere to keep the field name.
    if (!c || c->Dict_ID().empty()) continue;
    // E-mail has its own remembered name; SMS and WhatsApp share one, as both go to a phone
    // number.
    if (t.Send_By == kSend_By_Mail)
      save_dict_email_fld_name(session_id(), c->Dict_ID(), t.Fld_name);
    else if (t.Send_By == kSend_By_SMS || t.Send_By == kSend_By_Whats)
      save_dict_sms_fld_name(session_id(), c->Dict_ID(), t.Fld_name);
  }
  const std::string no = Ctrl("NOTIFY_NO") ? Trim_Text(Ctrl("NOTIFY_NO")->AsText()) : "";
  // Blank or only zeros asks for the next number: with 4 as the highest, the rule becomes "5".
  // Anything else is kept as typed, so "007" stays "007", and "AB" is kept as well although To_Int
  // reads it as 0.
  rule.Notify_No = To_Int(no, 0) == 0 && Trim_Text(no).find_first_not_of("0") == std::string::npos
                       ? std::to_string(Max_Notify_No(session_id(), f_obj_form->Form_Name()) + 1)
                       : no;
  rule.Form_Name = f_obj_form->Form_Name();
  if (O_Control* subject = Ctrl("SUBJECT")) {
    rule.AText = Lang_Text(*subject, T_Language::ARABIC);
    rule.LText = Lang_Text(*subject, T_Language::LATIN);
  }
  // A box that is missing or not set to "1" reads as off.
  const auto flag = [this](const char* id) {
    O_Control* c = Ctrl(id);
    return c && Trim_Text(c->AsText()) == "1" ? LOGIC_TRUE : LOGIC_FALSE;
  };
  rule.Include_Form_Image = flag("INCLUDE_IMAGE");
  rule.Notify_with_Add = flag("NOTIFY_WITH_ADD");
  rule.Notify_with_Modify = flag("NOTIFY_WITH_MODIFY");
  rule.Notify_with_Delete = flag("NOTIFY_WITH_DELETE");
  T_Strings users;
  Split_Text(Ctrl("SEND_FROM") ? Ctrl("SEND_FROM")->AsText() : "", ";", users);
  // Empty parts are skipped. This matters because a rule with no user listed is valid for
  // everybody, whereas a blank entry would make the list non-empty.
  for (const std::string& user : users)
    if (!Trim_Text(user).empty()) rule.From_Users.push_back(Trim_Text(user));
  for (int row = 1; row <= f_data_grid->Row_Count(); ++row) {
    const std::string ctrl = Data_Cell("DATA_CTRL", row);
    const T_Strings sql = Text2Lines(Data_Col("DATA_CTRL_QUERY")->Get_AsText(row));
    // A message line needs a control or a query; a caption alone does not keep the row.
    if (ctrl.empty() && Trim_Text(Join_Notify_Lines(sql)).empty()) continue;
    // A blank kind becomes 0, a control line. Both captions are passed on trimmed.
    rule.Data_Ctrl_List.Add_Data_Ctrl(To_Int(Data_Cell("CTRL_GET_TYPE", row), 0), ctrl,
                                      Trim_Text(Data_Col("DATA_CTRL_CAPTION")->Get_AText(row)),
                                      Trim_Text(Data_Col("DATA_CTRL_CAPTION")->Get_LText(row)), &sql);
  }
  f_filter_form->Save_Filters(rule.Notify_Filter_List);
  std::string file;
  // The right to write a rule is checked inside Save, so a refusal arrives here as a code like any
  // other failure.
  if (const T_Result saved = rule.Save(session_id(), &file); saved != 0) {
    Execute_Error(saved);
    return saved;
  }
  show_message(file, file);
  // Reached only after the file is written, so the user's entries are not lost when saving fails.
  Clear_Form();
  return 0;
}

void TO_NOTIFY_DEF_FORM::Clear_Form() {
  O_PForm::Clear_Form();
  // Without the grids there is nothing more to clear, so the call ends after the base's part.
  if (!f_mail_grid) return;
  f_mail_grid->Delete_Rows_data();
  f_data_grid->Delete_Rows_data();
  if (f_filter_form) f_filter_form->Clear_Form();
  // The base has just cleared the controls, so the form and dictionary names are put back.
  if (f_obj_form) {
    if (O_Control* c = Ctrl("FORM_ID_CTRL")) c->AsText(f_obj_form->Form_Name());
    if (O_Control* c = Ctrl("DICT_ID_CTRL")) c->AsText(f_obj_form->Dict_ID());
  }
  if (O_Control* add = Ctrl("NOTIFY_WITH_ADD")) add->AsText("1");
  Show_Buffers(*this);
  // After a save this brings the new rule's number into the list.
  Refresh_Nos();
}

// Opens the definition form for a data form and returns once it is closed. The result is 0
// whatever the user did there.
T_Result Show_Notify_Def_Form(O_Form& form) {
  auto* def = new TO_NOTIFY_DEF_FORM(&platform::Application::instance());
  // Tells whether the form still exists after closing, so that it is not deleted a second time if
  // closing has already freed it.
  platform::ComponentRef<TO_NOTIFY_DEF_FORM> alive(def);
  def->session_id(form.session_id());
  // Set before the form is shown, since Start_Notify_Form fills the names, numbers and control
  // lists from it.
  def->Obj_Form(&form);
  def->Complete_Creation();
  def->set_full_permission();
  def->Language(form.Language());
  def->Form_Op(kObj_List_Users);
  def->Show_Form(LOGIC_TRUE, LOGIC_TRUE);
  if (alive) delete alive.get();
  return 0;
}

}  // namespace zyl
