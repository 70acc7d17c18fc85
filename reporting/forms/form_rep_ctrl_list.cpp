/*
 * Lets a user turn a data form into a printed list report: the user picks and orders the form's
 * fields, and the report is saved as a dictionary record, a menu item and a definition file. The
 * form keeps two lists in step: f_rows, one entry per printable field and grid row, and
 * f_report.Fields, the chosen fields in print order. An edit changes one of them, then
 * Fill_Order_Box and Renumber_Print_Order bring the box, the order numbers and the grid back into
 * line. Process copies captions and widths from the rows into the fields and hands them to
 * Save_User_List_Report. That commits the record and the menu row before it touches the menu in
 * memory and the file, which Load_User_List_Report reads back by the same section and key names.
 */
#include "reporting/forms/form_rep_ctrl_list.h"

#include <filesystem>
#include <functional>
#include <map>

#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/list_box.h"
#include "controls/list_utils.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/table_schema_ops.h"
#include "dictionary/admin_rights.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/numbering.h"
#include "forms/data_form.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/ini_file.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "grids/data_grid.h"
#include "platform/ui/application.h"
#include "reporting/forms/prn_list.h"
#include "shell/active_menu.h"
#include "shell/father_menu.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

constexpr int kGrid_Width = 760;
constexpr int kList_Width = 200;
constexpr int kCtrl_List_Grid_Height = 300;
// Grid and order box stand side by side, so the width is 760 + 200 pixels plus a margin at each
// end and the gap between them.
constexpr int kForm_Width = kDecl_Margin + kGrid_Width + kDecl_Gap + kList_Width + kDecl_Margin;

// One column of the form's grid. Where `edited` is false the constructor makes the column a
// display the cursor does not stop on.
struct T_Grid_Column {
  const char* id;
  T_Control_Type kind;
  const char* acaption;
  const char* lcaption;
  int width;
  bool edited;
};

// The ids are a contract: Show_Row writes the cells by them, and the constructor looks up
// CTRL_CAP, CTRL_WIDTH and PRN_ORDER without testing for null, so an id renamed here has to be
// renamed there too.
const std::vector<T_Grid_Column>& Grid_Columns() {
  static const std::vector<T_Grid_Column> cols = {
      {"COL11", T_Control_Type::IS_COUNTER_COLUMN, "م", "No.", 40, false},
      {"CTRL_NAME", T_Control_Type::IS_EDIT, "الإسم ", "Ctrl Name", 95, false},
      {"CTRL_ORG_CAPTION", T_Control_Type::IS_TEXT_EDIT, "العنوان", "Ctrl Caption", 110, false},
      {"CTRL_DATA_TYPE", T_Control_Type::IS_EDIT, "نوع", "Type", 35, false},
      {"CTRL_CAP", T_Control_Type::IS_TEXT_EDIT, "عنوان المستخدم", "User Ctrl Caption", 110, true},
      {"PRN_ORDER", T_Control_Type::IS_NUM_EDIT, "ترتيب الطباعة", "Prn. Order", 70, true},
      {"CTRL_WIDTH", T_Control_Type::IS_NUM_EDIT, "العرض", "Width", 50, true},
      {"CTRL_TYPE", T_Control_Type::IS_EDIT, "نوع", "Type", 35, false},
  };
  return cols;
}

// The constructor binds its click handlers to the buttons by these ids, and Ctrl finds the edit
// boxes by them. A button whose id matches no entry of the handler table stays without an action.
const T_Form_Decl& Definition_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_FORM_REP_CTRL_LIST",
      .ACaption = "تعريف تقرير الشاشة",
      .LCaption = "Form Report Definition",
      .Width = kForm_Width,
      .Columns = 4,
      .Caption_Width = 180,
      .Ctrls = {
          {.Id = "USER_REP_ID", .ACaption = "رقم التقرير", .LCaption = "Report Id", .Span = 2},
          {.Id = "MENU_NAME", .ACaption = "وصف القائمة", .LCaption = "Menu Description", .Row = 1, .Span = 4},
          {.Id = "FATHER_MENU_NAME", .ACaption = "وصف مكان التقرير", .LCaption = "Father Menu Desc.", .Row = 2,
           .Span = 3},
          {.Id = "O_UserBtn1", .Kind = dkButton, .ACaption = "م&كان التقرير ", .LCaption = "&Menu Father", .Row = 2,
           .Col = 3},
          {.Id = "Sel_Btn", .Kind = dkButton, .ACaption = ">", .LCaption = ">", .Row = 3},
          {.Id = "Up_Btn", .Kind = dkButton, .ACaption = "أعلى", .LCaption = "Up", .Row = 3, .Col = 1},
          {.Id = "Down_Btn", .Kind = dkButton, .ACaption = "أسفل", .LCaption = "Down", .Row = 3, .Col = 2},
          {.Id = "del_Btn", .Kind = dkButton, .ACaption = "إل&غاء", .LCaption = "&Delete", .Row = 3, .Col = 3},
      }};
  return decl;
}

// A printed field by name: a control of the form, else a column of one of its grids.
O_CustomControl* Source_Ctrl(O_Form& form, std::string_view id) { return Source_Field(form, id); }

// The columns of the form's grids.
std::vector<O_Column*> Grid_Columns_Of(O_Form& form) {
  // Null columns are left out here, so callers use each pointer without a test.
  std::vector<O_Column*> columns;
  O_Controls& controls = form.Form_Controls();
  for (int i = 0; i < controls.count(); ++i)
    if (auto* grid = dynamic_cast<O_Custom_Grid*>(controls.Get_Index(i)))
      for (O_Column* column : grid->Cols().Items())
        if (column != nullptr) columns.push_back(column);
  return columns;
}

// A control that holds a field of its own (the ones a list can print).
bool Printable(const O_Control& c) {
  // A control without a field name has nothing to select from a table. Grids are refused as
  // controls because their columns are gathered one by one through Grid_Columns_Of.
  if (Trim_Text(c.Fld_Name_Arab()).empty()) return false;
  const T_Control_Type t = c.Ctrl_Type();
  return t != T_Control_Type::IS_Custom_GRID && t != T_Control_Type::IS_GRID && t != T_Control_Type::IS_SEARCH_GRID;
}

// The starting width of a row until the user types one or a stored report brings its own: 70 for a
// number, 50 for a logical value, 100 for the rest.
int Default_Width(T_Data_Type type) {
  if (type == T_Data_Type::IS_NUMBER) return 70;
  if (type == T_Data_Type::IS_LOGIC) return 50;
  return 100;
}

// The S_FORM_REP record's key: the dictionary's keys for the id, the company.
std::unique_ptr<O_Flds> Form_Rep_Key(std::string_view session_id, const std::string& id) {
  O_Dict* dict = get_session_dict(session_id, "S_FORM_REP");
  std::unique_ptr<O_Flds> key = dict != nullptr ? dict->Key_Flds(id) : nullptr;
  if (key == nullptr) {
    // The dictionary's row keys in the dictionary values' table, before the system dictionaries load.
    key = std::make_unique<O_Flds>();
    key->Add_Text_Fld("DICT_TYPE_ID", "S_FORM_REP");
    key->Add_Text_Fld("DICT_VAL_ID", id);
  }
  // The dictionary's own key may hold the company already, so it is added just when absent.
  // Without it, reports of two companies with the same id would share one key.
  if (key->Fld_Is_Exist("COMP_ID") == nullptr) key->Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
  return key;
}

constexpr T_Result kCode_Exists = -1113;  // "This Code is Exist In Table ...."

// Company and module are part of the id, so equal report numbers in two companies get separate
// menu items: module AB, company 01 and report 00000007 give Q_AB_01_00000007. The check for a
// held id and the stored item both have to use this form.
std::string List_Rep_Menu_Id(std::string_view session_id, std::string_view module_id, std::string_view rep_id) {
  return "Q_" + std::string(module_id) + "_" + get_session_comp_id(session_id) + "_" + std::string(rep_id);
}

// The next free report id: the dictionary's numbering, else the highest id + 1, 8 digits.
std::string Next_Report_Id(std::string_view session_id, std::string_view module_id) {
  // The dictionary's number is accepted when the call succeeds, the number is not blank and its
  // menu id is not held by another kind of item. Otherwise the search below finds one.
  std::string number;
  if (O_Dict* dict = get_session_dict(session_id, "S_FORM_REP"))
    if (get_dict_auto_number(session_id, module_id, dict, Today_Greg_Text(), number) == 0 && !Trim_Text(number).empty() &&
        !Menu_Id_Held_By_Other(session_id, List_Rep_Menu_Id(session_id, module_id, Trim_Text(number)), "O_Q_Prn_List"))
      return Trim_Text(number);
  O_Query q;
  O_Flds values;
  values.Add_Text_Fld("TYPE_ID", "S_FORM_REP");
  // Starting from 0 makes the first code tried 00000001 when there are no records yet.
  long double high = 0;
  if (Open_Sql(session_id, {"Select DICT_VAL_ID From &S_DICT_VAL_TBL Where DICT_TYPE_ID = :TYPE_ID"}, &values, q) == 0)
    for (q.First(); !q.Eof(); q.Next()) high = std::max(high, Str2Num(q.AsText_trim("DICT_VAL_ID")));
  // A code whose menu id a user report holds is passed over: its item is not this report's to take.
  std::string id;
  // The increment comes before the formatting, so a highest id of 41 gives 00000042, and if that
  // menu id is held the next turn tries 00000043.
  do id = Pad_Left(std::to_string(static_cast<long long>(++high)), U'0', 8);
  while (Menu_Id_Held_By_Other(session_id, List_Rep_Menu_Id(session_id, module_id, id), "O_Q_Prn_List"));
  return id;
}

}  // namespace

std::string Get_User_Rep_Menu_Id(std::string_view session_id, std::string_view module_id) {
  // Finds the module's branch for user reports or stores a new one under the report branch. An
  // empty result means no report branch was found or the save failed; Save_User_List_Report then
  // ends with NO_MENU_CHOSEN.
  const std::string id = std::string(module_id) + "_USER_REP_MENU_ID";
  O_Active_Main_Menu& menu = Active_Main_Menu();
  if (menu.Get_Menu_Item(id) != nullptr) return id;
  O_Menu_Item* father = nullptr;
  // First choice is a top item that is itself marked for reports. The test on `father` in the
  // loop's condition ends the search at the first match.
  for (int i = 0; i < menu.Count() && father == nullptr; ++i)
    if (O_Menu_Item* top = menu.Get_item(i); top != nullptr && top->Access_Type() == T_Access_Type::REPORT_ACCESS)
      father = top;
  // The program's menus mark their report items, not always the branch above them: then the first
  // top branch that holds report items is the report branch.
  const std::function<bool(const O_Menu_Item&)> holds_reports = [&](const O_Menu_Item& item) {
    // Goes down the tree depth first and stops at the first report item. The std::function type is
    // what lets the lambda call itself by name.
    for (int i = 0; i < item.Count(); ++i)
      if (const O_Menu_Item* son = item.Get_Item(i);
          son != nullptr && (son->Access_Type() == T_Access_Type::REPORT_ACCESS || holds_reports(*son)))
        return true;
    return false;
  };
  // When the first pass found a father this loop's condition fails at once, so the deeper search
  // is a fallback.
  for (int i = 0; i < menu.Count() && father == nullptr; ++i)
    if (O_Menu_Item* top = menu.Get_item(i); Is_Menu_Branch(top) && holds_reports(*top)) father = top;
  if (father == nullptr) return {};
  // Whoever may open the report branch may open the branch made in it (the rights are read again at
  // the next log-in).
  O_Flds branch;
  branch.Add_Text_Fld("MENU_ID", id);
  branch.Add_Text_Fld("MODULE_ID", std::string(module_id));
  branch.Add_Text_Fld("FATHER_ID", father->Id());
  branch.Add_Text_Fld("ACAPTION", "تقارير المستخدمين الإضافية");
  branch.Add_Text_Fld("LCAPTION", "Additional user Rep.");
  branch.Add_Text_Fld("FORM_ID", "");
  branch.Add_Text_Fld("FORM_PARAM", "");
  branch.Add_Text_Fld("DICT_ID", "");
  branch.Add_Text_Fld("ACCESS_TYPE", Access_Type_Code(T_Access_Type::REPORT_ACCESS));
  // The branch is saved through the caller's session, and Save_User_List_Report calls this after
  // starting its transaction, before it checks that the id returned is a branch of the menu.
  if (Save_Menu_Item(session_id, branch) != 0) return {};
  return id;
}

T_Result Save_User_List_Report(O_Form& source, T_User_List_Report& report, std::string& file) {
  // `report` is both input and output: a blank Rep_Id and an empty Father_Menu_Id are filled in on
  // the way, and Process shows the id to the user afterwards. `file` stays empty until the
  // transaction has been committed.
  file.clear();
  const std::string sid = source.session_id();
  const std::string module = source.Owner_Module_Id();
  // The record and the menu item are every user's: an administrator or the module's super user.
  if (const T_Result refused = check_admin_right(sid, T_Admin_Need::Admin_Or_Module_Super); refused != 0)
    return refused;
  // A name in one language is enough; the save is refused when both are blank.
  if (Trim_Text(report.AName).empty() && Trim_Text(report.LName).empty()) return DATA_IS_EMPTY;
  if (report.Fields.empty()) return DATA_IS_EMPTY;
  const std::string form_name = Upper_Text(source.name());

  // The statement and the field sections, from the source form with the chosen print orders.
  std::map<O_CustomControl*, std::int32_t> orders;
  O_Controls& controls = source.Form_Controls();
  for (int i = 0; i < controls.count(); ++i)
    if (O_Control* c = controls.Get_Index(i)) {
      // The query builder takes the print orders from the source form's own controls, so these are
      // borrowed for the call. The old value is kept for restoring, and the zero stops a control
      // that was not chosen from printing by its own order.
      orders[c] = c->FPrn_Order;
      c->FPrn_Order = 0;
    }
  for (O_Column* column : Grid_Columns_Of(source)) {
    orders[column] = column->FPrn_Order;
    column->FPrn_Order = 0;
  }
  // Orders start at 1 because 0 marks a field that does not print: fields A, B, C get 1, 2, 3. A
  // field the form does not have is passed over, and its number is simply not used.
  for (std::size_t i = 0; i < report.Fields.size(); ++i)
    if (O_CustomControl* c = Source_Ctrl(source, report.Fields[i].Ctrl_Id)) c->FPrn_Order = static_cast<std::int32_t>(i + 1);
  // The key's column name comes from its dictionary in the form's language. Without a dictionary,
  // or when that name is empty, the key control's own field name is used.
  std::string code;
  if (O_Control* key = source.Key_Control())
    if (O_Dict* dict = get_session_dict(sid, key->Dict_ID()))
      code = Upper_Text(source.Language() == T_Language::ARABIC ? dict->AFld_Name() : dict->LFld_Name());
  if (code.empty() && source.Key_Control() != nullptr) code = source.Key_Control()->Fld_Name_Arab();
  const T_Prn_List_Query query =
      Build_Prn_List_Query(source, get_session_driver(sid), source.Language(), true, "", code, {}, true);
  // Put back straight after the build and before the checks that may return, so the source form
  // keeps its own print orders whatever the outcome.
  for (const auto& [c, order] : orders) c->FPrn_Order = order;
  if (query.Columns.empty() || code.empty()) return DATA_IS_EMPTY;

  {
    // The new number, the dictionary record and the menu row belong to one transaction, and each
    // failing step rolls back with the code it returns. The block closes before the definition
    // file is written.
    T_Session_Transaction work(sid);
    if (!work.started()) return work.start_result();
    // An id that was given is kept, which is how a stored report is saved again under its own key
    // instead of as a new one.
    if (Trim_Text(report.Rep_Id).empty()) report.Rep_Id = Next_Report_Id(sid, module);
    if (report.Father_Menu_Id.empty()) report.Father_Menu_Id = Get_User_Rep_Menu_Id(sid, module);
    // A chosen father must be a branch of the running program's menu: an unknown id or an item that
    // opens a form would leave the report unreachable.
    report.Father_Menu_Id = Trim_Upper(report.Father_Menu_Id);
    if (!Is_Menu_Branch(Active_Main_Menu().Get_Menu_Item(report.Father_Menu_Id))) report.Father_Menu_Id.clear();
    // Three cases meet here: no father was given and none could be made, the id is unknown to the
    // menu, or it names an item that is not a branch.
    if (report.Father_Menu_Id.empty()) {
      work.Rollback(NO_MENU_CHOSEN);
      return NO_MENU_CHOSEN;
    }
    // The item of that id may be a user report's (its codes are numbered apart): never taken over.
    const std::string menu_id = List_Rep_Menu_Id(sid, module, report.Rep_Id);
    if (Menu_Id_Held_By_Other(sid, menu_id, "O_Q_Prn_List")) {
      work.Rollback(kCode_Exists);
      return kCode_Exists;
    }
    std::unique_ptr<O_Flds> key = Form_Rep_Key(sid, report.Rep_Id);
    if (key == nullptr) {
      work.Rollback(DATA_IS_EMPTY);
      return DATA_IS_EMPTY;
    }
    O_Flds data;
    data.Add_Text_Fld("ANAME", report.AName);
    data.Add_Text_Fld("LNAME", report.LName);
    data.Add_Text_Fld("FORM_NAME", form_name);
    if (const T_Result r = Save_Rec(sid, module, "S_DICT_VAL_TBL", data, *key); r != 0) {
      work.Rollback(r);
      return r;
    }
    // The item is filled and stored while still outside the menu tree. It moves into its father
    // after the commit, so a refused save leaves the menu in memory as it was.
    O_Active_Main_Menu& menu = Active_Main_Menu();
    auto item = menu.Create_Menu_Item();
    item->Id(menu_id);
    item->Father_Id = report.Father_Menu_Id;
    item->ACaption = report.AName;
    item->LCaption = report.LName;
    item->Form_id = "O_Q_Prn_List";
    // Form name and report id in one text: form O_SALES with report 00000042 gives
    // O_SALES;00000042.
    item->Form_Param = form_name + ";" + report.Rep_Id;
    item->Access_Type(T_Access_Type::REPORT_ACCESS);
    if (const T_Result r = Save_Menu_Row(sid, module, menu.Id, *item); r != 0) {
      work.Rollback(r);
      return r;
    }
    if (const T_Result r = work.Commit(); r != 0) return r;
    // The menu in memory follows the stored row only once it is committed: a report saved again
    // replaces its item (which may move to another father), and the item opens for whoever may open
    // its father, as the rights read at log-in would grant it.
    if (O_Menu_Item* father = menu.Get_Menu_Item(report.Father_Menu_Id)) {
      // The old item leaves before the new one enters; otherwise the tree would hold two items
      // under one id.
      if (O_Menu_Item* old = menu.Get_Menu_Item(menu_id)) menu.Take_Out(*old);
      item->Perm().Assign(&father->Perm());
      father->Insert_Menu(std::move(item));
    }
  }

  // The definition file, written only after the record and the menu item are committed.
  file = Form_Rep_File_Name(sid, form_name, report.Rep_Id);
  if (file.empty()) return DATA_IS_EMPTY;
  O_Ini_File ini;
  // Load_User_List_Report reads these four keys by the same names, FROM_REP_ID spelled as it is
  // here. Changing one side alone loses the value on reload.
  ini.WriteString("MAIN", "FROM_REP_ID", report.Rep_Id);
  ini.WriteString("MAIN", "FATHER_MENU", report.Father_Menu_Id);
  ini.WriteString("MAIN", "MENU_ANAME", report.AName);
  ini.WriteString("MAIN", "MENU_LNAME", report.LName);
  if (!query.Dict_Links.empty()) {
    O_Ini_Section* links = ini.add_section("DICT_LINK");
    // The keys are numbered from 1: DICT_LIK1, DICT_LIK2 and so on.
    for (std::size_t i = 0; i < query.Dict_Links.size(); ++i)
      links->WriteString("DICT_LIK" + std::to_string(i + 1), query.Dict_Links[i]);
  }
  for (const T_Prn_List_Column& c : query.Columns) {
    // Each query column gets a section named by its control id. The user's field is matched by
    // that id in upper case; a column without one falls back to the captions and width the query
    // gave it.
    const T_User_List_Field* f = nullptr;
    for (const T_User_List_Field& u : report.Fields)
      if (Upper_Text(u.Ctrl_Id) == c.Ctrl_Id) f = &u;
    O_Ini_Section* sec = ini.add_section(c.Ctrl_Id);
    sec->WriteString("FLD_ANAME", c.Fld_AName);
    sec->WriteString("FLD_LNAME", c.Fld_LName);
    if (!c.AMaster.empty()) sec->WriteString("MASTER_FLD_ANAME", c.AMaster);
    if (!c.LMaster.empty()) sec->WriteString("MASTER_FLD_LNAME", c.LMaster);
    sec->WriteString("TABLE_LETTER", c.Letter);
    sec->WriteString("ACAPTION", f != nullptr ? f->ACaption : c.ACaption);
    sec->WriteString("LCAPTION", f != nullptr ? f->LCaption : c.LCaption);
    sec->WriteInteger("WIDTH", f != nullptr ? f->Width : c.Width);
    // This number, not the place of the section in the file, decides the sequence when the report
    // is loaded.
    sec->WriteInteger("ORDER", c.Order);
    sec->WriteString("CTRL_TYPE", Ctrl_Type2Code(c.Ctrl_Type));
  }
  O_Ini_Section* sql = ini.add_section("SQL");
  // The statement's lines share one key name, so each is added as a line of its own; their
  // sequence in the section is the sequence of the statement.
  for (const std::string& line : query.Lines) sql->add_line(std::make_unique<O_Ini_Line>("SQL_LINE", line));
  if (!query.Values.empty()) {
    O_Ini_Section* values = ini.add_section("SQL_VALUES");
    for (const auto& [mark, value] : query.Values) values->WriteString(mark, value);
  }
  return ini.write_Ini_File(file);
}

T_Result Load_User_List_Report(O_Form& source, std::string_view rep_id, T_User_List_Report& report) {
  // Cleared first, so a report that is not found leaves the caller an empty one and not the
  // remains of an earlier load.
  report = {};
  const std::string file = Find_Prn_List_File(source.session_id(), Upper_Text(source.name()), rep_id);
  if (file.empty()) return DATA_NOT_EXIST;
  O_Ini_File ini(file);
  report.Rep_Id = ini.ReadString("MAIN", "FROM_REP_ID", std::string(rep_id));
  report.Father_Menu_Id = ini.ReadString("MAIN", "FATHER_MENU", "");
  report.AName = ini.ReadString("MAIN", "MENU_ANAME", "");
  report.LName = ini.ReadString("MAIN", "MENU_LNAME", "");
  std::vector<std::pair<long long, T_User_List_Field>> fields;
  T_Strings sections;
  ini.ReadSections(sections);
  for (const std::string& name : sections) {
    // Sections other than these four are taken as fields named by their control ids, so a new
    // general section in the file has to be added to this list.
    if (name == "MAIN" || name == "SQL" || name == "DICT_LINK" || name == "SQL_VALUES") continue;
    // A field whose control or column the form does not have is dropped, and so is one below whose
    // order is 0 or less.
    if (Source_Ctrl(source, name) == nullptr) continue;
    const long long order = ini.ReadInteger(name, "ORDER", 0);
    if (order <= 0) continue;
    fields.push_back({order, {name, ini.ReadString(name, "ACAPTION", ""), ini.ReadString(name, "LCAPTION", ""),
                              static_cast<int>(ini.ReadInteger(name, "WIDTH", 0))}});
  }
  // The orders serve for sorting and are then let go: 2, 5 and 9 become places 1, 2 and 3 in
  // Fields. Equal orders keep the sequence of their sections.
  std::stable_sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [order, f] : fields) report.Fields.push_back(std::move(f));
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The form

TO_Form_Rep_Ctrl_List::TO_Form_Rep_Ctrl_List(platform::Component* owner, O_Form& source)
    : O_PForm(owner), f_source(source) {
  set_name("O_FORM_REP_CTRL_LIST");
  // The source form is used again on each reload and on saving, so it has to stay alive as long as
  // this form does.
  session_id(source.session_id());
  form_data().owner_module_id = source.Owner_Module_Id();
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تشغيل", "PROCESS");
  prop->OnDoIt = [this](platform::Component*) { Process(); };
  // Loading waits for the start handler because it depends on Language and Show_Hidden, which
  // Show_Form_Rep_Ctrl_List sets after construction. The sequence matters: the rows first, then
  // the stored report laid over them, then the box built from both.
  prop->OnStartForm = [this](platform::Component*) {
    Load_Ctrls_From_Form();
    Load_Ctrls_From_Ini();
    Fill_Order_Box();
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Definition_Decl(), O_Custom_Bar::kHeight);
  auto* grid = new O_Grid(this);
  grid->Host = &Grid_Host();
  f_grid = grid;
  f_grid->set_name("CTRLS_GRID");
  f_grid->ID("CTRLS_GRID");
  f_grid->set_parent(this);
  f_grid->Append = '0';
  f_grid->F_Saved2Disk = false;
  int order = 0;
  for (const T_Grid_Column& c : Grid_Columns()) {
    O_Column* col = f_grid->Add_column(c.id, c.kind);
    col->Caption().Assign(c.acaption, c.lcaption);
    col->Order(order++);
    col->Col_Width(c.width);
    col->F_Saved2Disk = false;
    // The cursor then passes over these columns and stops at the ones the user fills in: caption,
    // print order and width.
    if (!c.edited) col->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  }
  f_grid->Adjust_Grid();
  // The declared controls end at layout.Client_Height, so grid and box both start there, and the
  // client area is extended below by their height and a margin.
  f_grid->set_bounds(kDecl_Margin, layout.Client_Height, kGrid_Width, kCtrl_List_Grid_Height);
  f_selected = new O_ListBox(this);
  f_selected->set_name("SELECTED_LIST");
  f_selected->ID("SELECTED_LIST");
  f_selected->set_parent(this);
  f_selected->Caption().Assign("", "");
  f_selected->Edit_Width(kList_Width);
  f_selected->set_bounds(kDecl_Margin + kGrid_Width + kDecl_Gap, layout.Client_Height, kList_Width, kCtrl_List_Grid_Height);
  set_client_size(kForm_Width, layout.Client_Height + kCtrl_List_Grid_Height + kDecl_Margin);
  const std::pair<const char*, void (TO_Form_Rep_Ctrl_List::*)()> buttons[] = {
      {"Sel_Btn", &TO_Form_Rep_Ctrl_List::Sel_BtnClick},
      {"Up_Btn", &TO_Form_Rep_Ctrl_List::Up_BtnClick},
      {"Down_Btn", &TO_Form_Rep_Ctrl_List::Down_BtnClick},
      {"del_Btn", &TO_Form_Rep_Ctrl_List::del_BtnClick},
      {"O_UserBtn1", &TO_Form_Rep_Ctrl_List::O_UserBtn1Click}};
  // `h = handler` copies the member pointer into the closure, since the table is local to the
  // constructor and gone by the time a button is clicked.
  for (const auto& [name, handler] : buttons)
    if (auto* b = dynamic_cast<o_button*>(find_component(name)))
      b->on_click = [this, h = handler](platform::Component&) { (this->*h)(); };
  if (auto* id = dynamic_cast<O_MedControl*>(Ctrl("USER_REP_ID")))
    id->OnValidate = [this](O_Control&, T_Logic& ok) {
      // No id is refused: one without a stored report just shows the form's fields with nothing
      // chosen.
      ok = LOGIC_TRUE;
      USER_REP_IDValidate();
    };
  O_Column* cap = f_grid->get_column_by_id("CTRL_CAP");
  O_Column* width = f_grid->get_column_by_id("CTRL_WIDTH");
  O_Column* prn = f_grid->get_column_by_id("PRN_ORDER");
  cap->On_PreValid = [this](O_Column&, int row, T_Logic& ok) { Ctrl_Cap_PreValid(row, ok); };
  width->On_PreValid = [this](O_Column&, int row, T_Logic& ok) { Ctrl_Width_PreValid(row, ok); };
  prn->On_PreValid = [this](O_Column&, int row, T_Logic& ok) { PRN_ORDER_PreValid(row, ok); };
  // What the user types is the row's: the caption in the form's language, a width, a print order
  // that places the control in the order box (0 takes it out).
  cap->On_Valid = [this](O_Column& c, int row, T_Logic& ok) {
    ok = LOGIC_TRUE;
    if (row < 1 || row > static_cast<int>(f_rows.size())) return;
    const std::string text = Trim_Text(c.Get_AsText(row));
    T_Ctrl_Row& r = f_rows[static_cast<std::size_t>(row - 1)];
    // A cleared caption is not taken and the row keeps its last one. The caption in the other
    // language is left as it was.
    if (!text.empty()) (Language() == T_Language::ARABIC ? r.ACaption : r.LCaption) = text;
  };
  width->On_Valid = [this](O_Column& c, int row, T_Logic& ok) {
    ok = LOGIC_TRUE;
    if (row < 1 || row > static_cast<int>(f_rows.size())) return;
    const long double w = Str2Num(c.Get_AsText(row));
    // A width of 0 or less is ignored, so the row keeps the one it had.
    if (w > 0) f_rows[static_cast<std::size_t>(row - 1)].Width = static_cast<int>(w);
  };
  prn->On_Valid = [this](O_Column& c, int row, T_Logic& ok) {
    ok = LOGIC_TRUE;
    if (row < 1 || row > static_cast<int>(f_rows.size())) return;
    const long double n = Str2Num(c.Get_AsText(row));
    f_rows[static_cast<std::size_t>(row - 1)].Order = n > 0 ? static_cast<int>(n) : 0;
    // The box follows the orders typed (a tie keeps the grid's order), then numbers them 1, 2 ...
    std::vector<std::pair<int, std::size_t>> printed;
    // With A, B, C numbered 1, 2, 3, typing 1 for C gives the orders 1, 2, 1. The tie keeps A
    // before C, so the box becomes A, C, B, numbered 1, 2, 3.
    for (std::size_t i = 0; i < f_rows.size(); ++i)
      if (f_rows[i].Order > 0) printed.emplace_back(f_rows[i].Order, i);
    std::stable_sort(printed.begin(), printed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    f_report.Fields.clear();
    // Captions and width are left blank in the new entries because the rows hold the current ones;
    // Process copies them over before saving.
    for (const auto& [o, i] : printed) f_report.Fields.push_back({f_rows[i].Ctrl_Id, "", "", 0});
    Fill_Order_Box();
  };
}

// The result is null when the control is missing or of another type, which callers test before
// use. The const_cast lets const methods call Get_Control.
O_Control* TO_Form_Rep_Ctrl_List::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TO_Form_Rep_Ctrl_List*>(this)->Get_Control(id));
}

// Gives an index into f_rows counted from 0, or -1. The comparison is exact, so ids have to be in
// upper case as Load_Ctrls_From_Form stores them.
int TO_Form_Rep_Ctrl_List::Row_Of(std::string_view ctrl_id) const {
  for (std::size_t i = 0; i < f_rows.size(); ++i)
    if (f_rows[i].Ctrl_Id == ctrl_id) return static_cast<int>(i);
  return -1;
}

void TO_Form_Rep_Ctrl_List::Load_Ctrls_From_Form() {
  // The rows are rebuilt from the form, so captions, widths and orders typed so far are dropped.
  // Callers run Load_Ctrls_From_Ini next to bring back the stored ones.
  f_rows.clear();
  std::vector<O_Control*> shown;
  O_Controls& controls = f_source.Form_Controls();
  for (int i = 0; i < controls.count(); ++i) {
    O_Control* c = controls.Get_Index(i);
    if (c == nullptr || !Printable(*c)) continue;
    if (Show_Hidden != LOGIC_TRUE && Is_Hidden_Mode(c->Ctrl_Mode())) continue;
    shown.push_back(c);
  }
  // As the user sees them on the form: top to bottom, then in reading order.
  const bool arabic = f_source.Language() == T_Language::ARABIC;
  std::stable_sort(shown.begin(), shown.end(), [arabic](O_Control* a, O_Control* b) {
    // For two controls at the same height with lefts 20 and 300, a Latin form lists 20 first and
    // an Arabic one 300 first.
    if (a->top() != b->top()) return a->top() < b->top();
    return arabic ? a->left() > b->left() : a->left() < b->left();
  });
  for (O_Control* c : shown) {
    T_Ctrl_Row r;
    r.Ctrl_Id = Upper_Text(c->ID());
    r.AOrg = c->Ctrl_Caption(T_Language::ARABIC);
    r.LOrg = c->Ctrl_Caption(T_Language::LATIN);
    // The id stands in for a missing caption, so the row has a text to show and to print.
    if (Trim_Text(r.AOrg).empty()) r.AOrg = c->ID();
    if (Trim_Text(r.LOrg).empty()) r.LOrg = c->ID();
    r.Data_Type = Data_Type2Text(c->Data_Type());
    r.Ctrl_Type = Ctrl_Type2Code(c->Ctrl_Type());
    r.ACaption = r.AOrg;
    r.LCaption = r.LOrg;
    r.Width = Default_Width(c->Data_Type());
    f_rows.push_back(std::move(r));
  }
  // Then the columns of the grids whose rows the list prints, each marked as a column.
  for (O_Column* c : Grid_Columns_Of(f_source)) {
    // A column marked as always hidden stays out even when Show_Hidden is on; the other hidden
    // modes follow that switch.
    if (Trim_Text(c->Fld_Name_Arab()).empty() || c->Ctrl_Mode() == T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN) continue;
    if (Show_Hidden != LOGIC_TRUE && Is_Hidden_Mode(c->Ctrl_Mode())) continue;
    T_Ctrl_Row r;
    r.Ctrl_Id = Upper_Text(c->ID());
    const std::string acaption = c->Ctrl_Caption(T_Language::ARABIC), lcaption = c->Ctrl_Caption(T_Language::LATIN);
    // The mark goes on the original caption, which is for display. The caption that will be
    // printed is set below without it.
    r.AOrg = "[عمود]" + (Trim_Text(acaption).empty() ? c->ID() : acaption);
    r.LOrg = "[COL]" + (Trim_Text(lcaption).empty() ? c->ID() : lcaption);
    r.Data_Type = Data_Type2Text(c->Data_Type());
    r.Ctrl_Type = Ctrl_Type2Code(c->Ctrl_Type());
    r.ACaption = Trim_Text(acaption).empty() ? c->ID() : acaption;
    r.LCaption = Trim_Text(lcaption).empty() ? c->ID() : lcaption;
    // Dates in a grid column start at 70 like numbers, while a date control outside a grid gets
    // 100 from Default_Width.
    r.Width = c->Data_Type() == T_Data_Type::IS_NUMBER || c->Data_Type() == T_Data_Type::IS_DATE ? 70 : Default_Width(c->Data_Type());
    f_rows.push_back(std::move(r));
  }
  // The form's own reload (at start and when the report id is left): no question to the user, whose
  // answer would take the focus from the id box and validate it again; the start's empty row goes too.
  f_grid->Delete_Rows_data();
  // Show_Row writes into an existing grid row, so the empty row has to be added first.
  for (std::size_t i = 0; i < f_rows.size(); ++i) {
    f_grid->Add_Empty_Row();
    Show_Row(static_cast<int>(i));
  }
  if (!f_rows.empty()) f_grid->Go_To("PRN_ORDER", 1);
}

void TO_Form_Rep_Ctrl_List::Show_Row(int index) {
  if (index < 0 || index >= static_cast<int>(f_rows.size())) return;
  const T_Ctrl_Row& r = f_rows[static_cast<std::size_t>(index)];
  const bool arabic = Language() == T_Language::ARABIC;
  // Grid rows count from 1 and f_rows from 0; the handlers that receive a grid row subtract 1
  // again. Row n of the grid has to stay f_rows[n - 1].
  const int row = index + 1;
  f_grid->astext("CTRL_NAME", row, r.Ctrl_Id);
  f_grid->astext("CTRL_ORG_CAPTION", row, arabic ? r.AOrg : r.LOrg);
  f_grid->astext("CTRL_DATA_TYPE", row, r.Data_Type);
  f_grid->astext("CTRL_CAP", row, arabic ? r.ACaption : r.LCaption);
  f_grid->astext("PRN_ORDER", row, std::to_string(r.Order));
  f_grid->astext("CTRL_WIDTH", row, std::to_string(r.Width));
  f_grid->astext("CTRL_TYPE", row, r.Ctrl_Type);
  // A row that does not print takes no caption or width: its two cells are no stops, so a click on
  // the row (or a walk along it) reaches its print order instead of stopping at a refused caption
  // and leaving the cursor on the row it was on.
  const T_Control_Mode mode = r.Order > 0 ? T_Control_Mode::CONTROL_IS_UNKNOWN : T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP;
  for (const char* id : {"CTRL_CAP", "CTRL_WIDTH"})
    if (O_Cell_Info* info = f_grid->get_column_by_id(id)->Get_Cell_Info(row)) info->Cell_Mode = mode;
}

void TO_Form_Rep_Ctrl_List::Load_Ctrls_From_Ini() {
  // With a blank id or no stored report nothing is chosen after this, while the name and father
  // menu already in f_report stay.
  for (T_Ctrl_Row& r : f_rows) r.Order = 0;
  f_report.Fields.clear();
  O_Control* id = Ctrl("USER_REP_ID");
  const std::string rep_id = id != nullptr ? Trim_Text(id->AsText()) : std::string();
  T_User_List_Report stored;
  if (!rep_id.empty() && Load_User_List_Report(f_source, rep_id, stored) == 0) {
    f_report = std::move(stored);
    for (std::size_t i = 0; i < f_report.Fields.size(); ++i) {
      const T_User_List_Field& f = f_report.Fields[i];
      const int index = Row_Of(f.Ctrl_Id);
      if (index < 0) continue;
      T_Ctrl_Row& r = f_rows[static_cast<std::size_t>(index)];
      // Blank captions and a width of 0 in the file do not replace the defaults taken from the
      // form.
      if (!f.ACaption.empty()) r.ACaption = f.ACaption;
      if (!f.LCaption.empty()) r.LCaption = f.LCaption;
      if (f.Width > 0) r.Width = f.Width;
    }
    // Fields may name a control that exists but was not listed as a row. Fill_Order_Box would skip
    // it, and then a place in the box would no longer be the same place in Fields, which the Up,
    // Down and Delete buttons rely on.
    std::erase_if(f_report.Fields, [this](const T_User_List_Field& f) { return Row_Of(f.Ctrl_Id) < 0; });
    if (O_Control* name = Ctrl("MENU_NAME"))
      name->AsText(Language() == T_Language::ARABIC ? f_report.AName : f_report.LName);
    Show_Father_Menu();
  }
  Renumber_Print_Order();
}

void TO_Form_Rep_Ctrl_List::Renumber_Print_Order() {
  // The place in Fields is the truth and the row's Order is derived from it: Fields of C, A give C
  // 1, A 2 and every other row 0. All rows are then redrawn, since one change can shift many
  // numbers.
  for (T_Ctrl_Row& r : f_rows) r.Order = 0;
  for (std::size_t i = 0; i < f_report.Fields.size(); ++i)
    if (const int index = Row_Of(f_report.Fields[i].Ctrl_Id); index >= 0)
      f_rows[static_cast<std::size_t>(index)].Order = static_cast<int>(i + 1);
  for (std::size_t i = 0; i < f_rows.size(); ++i) Show_Row(static_cast<int>(i));
}

void TO_Form_Rep_Ctrl_List::Fill_Order_Box() {
  // The box is emptied and refilled from Fields, which puts the selection on the first item. A
  // caller that wants another item selected has to set it after this call.
  f_selected->Clear_list();
  for (const T_User_List_Field& f : f_report.Fields) {
    const int index = Row_Of(f.Ctrl_Id);
    if (index < 0) continue;
    const T_Ctrl_Row& r = f_rows[static_cast<std::size_t>(index)];
    f_selected->Add_raw_element(r.Ctrl_Id, r.Ctrl_Id, r.AOrg, r.LOrg);
  }
  f_selected->Refresh_Lists();
  if (f_selected->Items_Count() > 0) f_selected->Selected_Item(0);
  Renumber_Print_Order();
}

void TO_Form_Rep_Ctrl_List::USER_REP_IDValidate() {
  // The same three steps as at the start, in the same sequence; edits not yet saved are replaced
  // by what the form and the stored report hold.
  Load_Ctrls_From_Form();
  Load_Ctrls_From_Ini();
  Fill_Order_Box();
}

void TO_Form_Rep_Ctrl_List::Show_Father_Menu() {
  O_Control* name = Ctrl("FATHER_MENU_NAME");
  if (name == nullptr) return;
  const O_Menu_Item* item = f_report.Father_Menu_Id.empty() ? nullptr : Active_Main_Menu().Get_Menu_Item(f_report.Father_Menu_Id);
  // A father id the menu does not know shows as an empty name.
  name->AsText(item == nullptr ? std::string() : Language() == T_Language::ARABIC ? item->ACaption : item->LCaption);
}

void TO_Form_Rep_Ctrl_List::O_UserBtn1Click() {
  // The chooser opens at the report's present father, or else at the id Get_User_Rep_Menu_Id gives
  // the module's own branch. When nothing is chosen the father stays as it was.
  std::string start = f_report.Father_Menu_Id;
  if (start.empty()) start = std::string(Owner_Module_Id()) + "_USER_REP_MENU_ID";
  O_Menu_Item* chosen = Choose_Father_Menu(Language(), start);
  if (chosen == nullptr) return;
  f_report.Father_Menu_Id = chosen->Id();
  Show_Father_Menu();
}

void TO_Form_Rep_Ctrl_List::Sel_BtnClick() {
  const int row = f_grid->Current_Row();
  if (row < 1 || row > static_cast<int>(f_rows.size())) return;
  const std::string& id = f_rows[static_cast<std::size_t>(row - 1)].Ctrl_Id;
  // A field can stand in the list once; choosing it again changes nothing.
  for (const T_User_List_Field& f : f_report.Fields)
    if (f.Ctrl_Id == id) return;
  f_report.Fields.push_back({id, "", "", 0});
  Fill_Order_Box();
  // The refill selected the first item, so the field just added is selected here. The grid then
  // moves one row down, and repeated clicks take one field after another.
  f_selected->Selected_Item(f_selected->Items_Count() - 1);
  if (row < static_cast<int>(f_rows.size())) f_grid->Go_To("PRN_ORDER", row + 1);
}

void TO_Form_Rep_Ctrl_List::del_BtnClick() {
  if (f_selected->Items_Count() == 0 || f_report.Fields.empty()) return;
  int index = f_selected->Selected_Item();
  // Without a usable selection the first field is the one removed.
  if (index < 0 || index >= static_cast<int>(f_report.Fields.size())) index = 0;
  f_report.Fields.erase(f_report.Fields.begin() + index);
  Fill_Order_Box();
  // The selection stays at the same place or moves to the new last item: removing place 2 of three
  // leaves two items and selects place 1.
  if (f_selected->Items_Count() > 0) f_selected->Selected_Item(std::min(index, f_selected->Items_Count() - 1));
}

void TO_Form_Rep_Ctrl_List::Up_BtnClick() {
  const int index = f_selected->Selected_Item();
  // The first item cannot go higher, and a negative index means nothing is selected.
  if (index <= 0 || index >= static_cast<int>(f_report.Fields.size())) return;
  std::swap(f_report.Fields[static_cast<std::size_t>(index)], f_report.Fields[static_cast<std::size_t>(index - 1)]);
  Fill_Order_Box();
  // The selection follows the moved field, so clicking again moves the same one further.
  f_selected->Selected_Item(index - 1);
}

void TO_Form_Rep_Ctrl_List::Down_BtnClick() {
  const int index = f_selected->Selected_Item();
  // The last item has no neighbour below to change places with.
  if (index < 0 || index + 1 >= static_cast<int>(f_report.Fields.size())) return;
  std::swap(f_report.Fields[static_cast<std::size_t>(index)], f_report.Fields[static_cast<std::size_t>(index + 1)]);
  Fill_Order_Box();
  f_selected->Selected_Item(index + 1);
}

void TO_Form_Rep_Ctrl_List::Ctrl_Cap_PreValid(int row, T_Logic& ok) {
  // Caption and width can be edited just for a row that prints, the same rule by which Show_Row
  // sets the modes of these two cells.
  ok = row >= 1 && row <= static_cast<int>(f_rows.size()) && f_rows[static_cast<std::size_t>(row - 1)].Order > 0
           ? LOGIC_TRUE
           : LOGIC_FALSE;
}

void TO_Form_Rep_Ctrl_List::Ctrl_Width_PreValid(int row, T_Logic& ok) { Ctrl_Cap_PreValid(row, ok); }

void TO_Form_Rep_Ctrl_List::PRN_ORDER_PreValid(int row, T_Logic& ok) {
  // Open for each row of the list, chosen or not, because typing an order here is one way a field
  // becomes printed.
  ok = row >= 1 && row <= static_cast<int>(f_rows.size()) ? LOGIC_TRUE : LOGIC_FALSE;
}

void TO_Form_Rep_Ctrl_List::Process() {
  // A blank id asks Save_User_List_Report for the next free number.
  if (O_Control* id = Ctrl("USER_REP_ID")) f_report.Rep_Id = Trim_Text(id->AsText());
  if (O_Control* name = Ctrl("MENU_NAME")) {
    const std::string text = Trim_Text(name->AsText());
    if (!text.empty()) {
      // One name serves both languages unless the stored report has the other already.
      (Language() == T_Language::ARABIC ? f_report.AName : f_report.LName) = text;
      // A new report named Sales gets that name in both languages. A stored one with a Latin name
      // keeps it when the Arabic name is changed.
      if (f_report.AName.empty()) f_report.AName = text;
      if (f_report.LName.empty()) f_report.LName = text;
    }
  }
  // The printed fields in the box's order, with the captions and widths of their rows.
  for (T_User_List_Field& f : f_report.Fields)
    if (const int index = Row_Of(f.Ctrl_Id); index >= 0) {
      // The rows hold the latest typed values, while fields added by button or by order still
      // carry blanks, so this copy has to come before the save.
      const T_Ctrl_Row& r = f_rows[static_cast<std::size_t>(index)];
      f.ACaption = r.ACaption;
      f.LCaption = r.LCaption;
      f.Width = r.Width;
    }
  std::string file;
  f_result = Save_User_List_Report(f_source, f_report, file);
  // On an error the form stays open with the user's choices, ready for another try.
  if (f_result != 0) {
    Execute_Error(f_result);
    return;
  }
  // The id may have been assigned during the save, so the box is brought up to date.
  if (O_Control* id = Ctrl("USER_REP_ID")) id->AsText(f_report.Rep_Id);
  show_message(file, file);
  close();
}

T_Result Show_Form_Rep_Ctrl_List(O_Form& form) {
  auto* f = new TO_Form_Rep_Ctrl_List(&platform::Application::instance(), form);
  // The form may be destroyed while it is shown, so it is reached through this reference
  // afterwards: the result is 0 when it is gone, and it is deleted here when it is still there.
  platform::ComponentRef<TO_Form_Rep_Ctrl_List> alive(f);
  f->Complete_Creation();
  f->set_full_permission();
  f->Language(form.Language());
  // Everything the form holds can be printed, shown on it or not.
  f->Show_Hidden = LOGIC_TRUE;
  // Language and Show_Hidden have to be set by now, because the rows are loaded from them when the
  // form starts.
  f->Show_Form(LOGIC_TRUE, LOGIC_TRUE);
  const T_Result r = alive ? alive->Last_Result() : 0;
  if (alive) delete alive.get();
  return r;
}

}  // namespace zyl
