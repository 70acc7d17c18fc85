/*
 * Documents a module's dictionaries: a launcher form with four buttons fires four reports, on the
 * dictionary list, the code formats, the controls of the dictionaries' forms and the database
 * schema. A report finds the launcher again through RQForm() and takes its module and its title
 * from there. The first two reports walk the module's dictionary list while they print. The other
 * two gather their rows in memory when they start, opening the dictionaries' forms hidden to read
 * the controls. In all four the start event loads the data first and then restarts the row feed,
 * and the columns read the feed's current row.
 */
#include "admin/dict_doc_reports.h"

#include <algorithm>

#include "admin/admin_report_parts.h"
#include "controls/control_lists.h"
#include "controls/custom_buttons.h"
#include "database/fields.h"
#include "database/module_tables.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/data_form.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/code_format.h"
#include "foundation/globals.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "reporting/model/report.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Built at the first call and shared afterwards. The button ids here are the names the constructor
// looks up to attach the clicks, so the two must change together.
const T_Form_Decl& Launcher_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_Q_MODULE_DICT",
      .ACaption = "توثيق العناصر",
      .LCaption = "Dictionary Documentation",
      .Width = 420,
      .Columns = 2,
      .Caption_Width = 0,
      .Ctrls = {
          {.Id = "Dict_List_Btn", .Kind = dkButton, .ACaption = "قائمة العناصر", .LCaption = "&Dict List"},
          {.Id = "Dict_Format_Btn", .Kind = dkButton, .ACaption = "أشكال الأكواد", .LCaption = "Dict &Format",
           .Col = 1},
          {.Id = "Dict_Entity_Btn", .Kind = dkButton, .ACaption = "عناصر الشاشات", .LCaption = "Dict &Entities",
           .Row = 1},
          {.Id = "SchemaBtn", .Kind = dkButton, .ACaption = "هيكل الملفات", .LCaption = "&Schema", .Row = 1,
           .Col = 1},
      }};
  return decl;
}

// The dictionary's table: the one bound to it, else the one registered under its table's name (the
// module's copies of the dictionaries carry the name alone until something binds them).
const O_Table_Info* Dict_Table(std::string_view session_id, const O_Dict& dict) {
  if (dict.Table_Info() != nullptr && !Trim_Text(dict.Table_Info()->Table_Id()).empty()) return dict.Table_Info();
  const std::string name = Trim_Text(dict.master_Table_Info_Name());
  // With no name to look up, the answer is what the dictionary is bound to, which may be null or a
  // table with a blank id.
  if (name.empty()) return dict.Table_Info();
  if (const O_Table_Info* table = Find_Table_Info(session_id, dict.Module_Id, name)) return table;
  // A name looked up before its module declared its tables is remembered as missing: the table
  // declared since is the one the dictionary names.
  if (const O_Table_Info* table = Registered_Table_By_Name(name)) return table;
  return dict.Table_Info();
}

std::string Dict_Table_Id(std::string_view session_id, const O_Dict& dict) {
  const O_Table_Info* table = Dict_Table(session_id, dict);
  return table == nullptr ? std::string() : table->Table_Id();
}

// Any value but LOGIC_TRUE gives the caller's own word for no, since the reports spell it
// differently.
std::string Yes_No(T_Logic v, const char* no) { return v == LOGIC_TRUE ? "Yes" : no; }

// The width of level k (1-based): the cumulative lengths less the separator between them.
int Level_Width(const O_Format& f, int k) {
  // A level the format lacks has width 0, which the format report prints as a blank cell.
  if (k < 1 || k > f.Max_levels()) return 0;
  if (k == 1) return f.Level_Length(1);
  // With cumulative lengths 2, 5 and 9 and a separator, level 2 is 5 - 2 - 1 = 2 wide and level 3
  // is 9 - 5 - 1 = 3. Without a separator they are 3 and 4.
  return f.Level_Length(k) - f.Level_Length(k - 1) - (f.Has_Separator() == LOGIC_TRUE ? 1 : 0);
}

}  // namespace

// Automatic numbering is named before any format, so a yearly numbered dictionary with segments
// reads "Yearly". The flat argument selects the format report's wording, which judges levels by
// their number and calls a single level "Flat"; the list report goes by Format_Type and leaves
// other kinds blank.
std::string Dict_Kind_Text(const O_Dict& dict, bool flat) {
  switch (dict.Auto_Type) {
    case T_Auto_Number_Type::atContinous: return "Contenious";
    case T_Auto_Number_Type::atYearly: return "Yearly";
    case T_Auto_Number_Type::atPeriodically: return "Monthly";
    case T_Auto_Number_Type::atDaily: return "Daily";
    case T_Auto_Number_Type::atNoAuto: break;
  }
  if (dict.Format_Type == T_Format_Type::ftSegmented) return "Segments";
  if (flat) return dict.max_levels() > 1 ? "Multi-Levels" : "Flat";
  return dict.Format_Type == T_Format_Type::ftLevels ? "Multi-Levels" : "";
}

std::string Dict_Status_Text(T_Dict_Status status) {
  switch (status) {
    case T_Dict_Status::dtNoStatus: return "None";
    case T_Dict_Status::dtBasic: return "Basic";
    case T_Dict_Status::dtVoucher: return "Voucher";
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// The launcher

TO_Q_MODULE_DICT::TO_Q_MODULE_DICT(platform::Component* owner) : O_RQForm(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("O_Q_MODULE_DICT");
  prop->ROForm_Id("O_R_MODULE_DICT");
  prop->Caption().Assign(Launcher_Decl().ACaption, Launcher_Decl().LCaption);
  prop->OnStartForm = [this](platform::Component*) { O_IFFrmProp1StartForm(); };
  Build_Form_Decl(*this, Launcher_Decl(), O_Custom_Bar::kHeight);
  Register_Controls();
  // A name that is not found, or is no o_button, is passed over without an error. The action is
  // captured by value because it has to outlive this constructor.
  const auto click = [this](const char* id, std::function<void()> run) {
    if (auto* b = dynamic_cast<o_button*>(find_component(id))) b->OnClick = [run](platform::Component&) { run(); };
  };
  click("Dict_List_Btn", [this] { Dict_List_BtnClick(); });
  click("Dict_Format_Btn", [this] { Dict_Format_BtnClick(); });
  click("Dict_Entity_Btn", [this] { Dict_Entity_BtnClick(); });
  click("SchemaBtn", [this] { SchemaBtnClick(); });
}

std::string TO_Q_MODULE_DICT::Module() const {
  // The menu's form documents the module it was opened for, else the program's main module.
  std::string own = form_data().owner_module_id;
  if (own.empty()) own = O_Main_Data().main_module_id;
  // Without a main module either, the form's own module id is the last resort.
  return own.empty() ? Module_Id() : own;
}

void TO_Q_MODULE_DICT::Set_Form_Defaults() {
  O_RQForm::Set_Form_Defaults();
  // Filled only when empty, so a module the menu has already given is kept.
  if (form_data().owner_module_id.empty()) form_data().owner_module_id = O_Main_Data().main_module_id;
}

void TO_Q_MODULE_DICT::O_IFFrmProp1StartForm() {
  Form_Prop()->Caption().Assign(Module() + " قائمة العناصر", Module() + " Dict List");
  // The buttons fire the reports: the toolbar's own display, check and print have nothing to fire.
  for (const char* id : {"SYS_BTN_DISPLAY", "SYS_BTN_VALIDATE_FORM", "SYS_BTN_PRINT"}) Hide_Button(id);
}

// The Latin tail comes first in the arguments, while Assign takes the Arabic text first. The
// caption is set before the report is fired because the report's header reads it from this form;
// it then stays on the launcher until another button or a new start replaces it.
void TO_Q_MODULE_DICT::Fire(const char* lcaption_tail, const char* acaption_tail, std::string_view rep_id) {
  // The report's title, in each language.
  Form_Prop()->Caption().Assign(Module() + acaption_tail, Module() + lcaption_tail);
  Fire_Selected_Report(rep_id);
}

// The tails begin with a blank because they are joined straight to the module id: module "01"
// gives "01 Dict List".
void TO_Q_MODULE_DICT::Dict_List_BtnClick() { Fire(" Dict List", " قائمة العناصر", "O_R_MODULE_DICT"); }
void TO_Q_MODULE_DICT::Dict_Format_BtnClick() { Fire(" Dict Format", " أشكال الأكواد", "O_R_DICT_FORMAT"); }
void TO_Q_MODULE_DICT::Dict_Entity_BtnClick() { Fire(" Dict Entities", " عناصر الشاشات", "O_R_DICT_ENTITY"); }
void TO_Q_MODULE_DICT::SchemaBtnClick() { Fire(" Database Schema", " هيكل الملفات", "O_R_MODULE_SCHEMA"); }

// ---------------------------------------------------------------------------------------------
// The list-walking reports

TO_R_Dict_List_Base::TO_R_Dict_List_Base(platform::Component* owner) : O_ROForm(owner) {
  O_CustomReport& report = Get_Report();
  // There is no query behind the report: its rows come from the feed attached below.
  report.Query = nullptr;
  report.ReportWidth = 1100;
  report.Separate_Pages = LOGIC_TRUE;
  report.Print_Date = report.Print_Time = report.Print_User = report.Print_PageNo = LOGIC_TRUE;
  report.Before_Event = [this](T_Logic&) { O_ROFrmProp1StartForm(); };
  O_PageHeader& header = Report_Header(report, 70);
  Header_Item(
      header, "REP_LABLE_TITLE", 250, 40, 600, "", "",
      [this](T_Language l) {
        const O_Form* q = RQForm();
        return q == nullptr              ? std::string()
               : l == T_Language::ARABIC ? q->Form_Prop()->Caption().AText()
                                         : q->Form_Prop()->Caption().LText();
      },
      90)
      ->Alignment = 2;
  f_table = &Admin_Rep_Table(report, 75);
  // The count is asked through a function because the list does not exist yet while the report is
  // being built; until the start event loads it, the count is 0.
  f_feed.Attach(
      *f_table, [this] { return F_Dict_List == nullptr ? 0 : F_Dict_List->count(); },
      [this](int row) { return DATA_TABLEBefore_Print_Row(row); });
}

TO_R_Dict_List_Base::~TO_R_Dict_List_Base() = default;

O_Rep_Column* TO_R_Dict_List_Base::Column(std::string_view id) const {
  return f_table == nullptr ? nullptr : f_table->Column(id);
}

// The value function is kept with the column and run on the dictionary of the current row, f_dict.
// The language is ignored, so these columns print the same text in both languages.
void TO_R_Dict_List_Base::Text_Col(const char* id, const char* acaption, const char* lcaption, int order, int width,
                                   std::function<std::string(const O_Dict&)> value) {
  Admin_Rep_Text(*f_table, id, acaption, lcaption, order, width,
                 [this, value](T_Language) { return f_dict == nullptr ? std::string() : value(*f_dict); });
}

std::string TO_R_Dict_List_Base::Module() const {
  auto* q = dynamic_cast<const TO_Q_MODULE_DICT*>(const_cast<TO_R_Dict_List_Base*>(this)->RQForm());
  // A report not fired from the launcher documents its own module.
  return q != nullptr ? q->Module() : Module_Id();
}

// Runs before the report prints. The list is fetched afresh each time, so changes made since the
// last run are seen, and it is sorted by status before any row is counted.
void TO_R_Dict_List_Base::O_ROFrmProp1StartForm() {
  F_Dict_List = get_module_dicts(session_id(), Module());
  if (F_Dict_List != nullptr) sort_dicts_by_status(*F_Dict_List);
  // The pointer leads into the list just replaced, so it is cleared before the feed goes back to
  // the beginning.
  f_dict = nullptr;
  f_feed.Restart();
}

// Makes the dictionary of this row the current one, which the columns then read, and tells the
// feed whether the row is to be printed. An index outside the list leaves no current dictionary
// and returns false.
bool TO_R_Dict_List_Base::DATA_TABLEBefore_Print_Row(int row) {
  f_dict = F_Dict_List == nullptr || row < 0 || row >= F_Dict_List->count() ? nullptr : F_Dict_List->Get_Item(row);
  // The shared dictionaries and other modules' are documented with their own module.
  return f_dict != nullptr && f_dict->Module_Id == Module();
}

TO_R_MODULE_DICT::TO_R_MODULE_DICT(platform::Component* owner) : TO_R_Dict_List_Base(owner) {
  Form_Prop()->Id("O_R_MODULE_DICT");
  Form_Prop()->Caption().Assign("قائمة العناصر", "Dict List");
  Text_Col("DICT_NAME", "الإسم", "Name", 1, 160, [](const O_Dict& d) { return d.Obj_Name.LText(); });
  Text_Col("DICT_TYPE", "النوع", "Dict Type", 2, 90, [](const O_Dict& d) { return Dict_Kind_Text(d, false); });
  Text_Col("DICT_ID", "كود العنصر", "Dict ID", 3, 110, [](const O_Dict& d) { return d.Id(); });
  // This column needs the session to find a table that is not bound to the dictionary, hence the
  // captured form.
  Text_Col("TABLE_ID", "كود الملف", "Table ID", 4, 70, [this](const O_Dict& d) { return Dict_Table_Id(session_id(), d); });
  Text_Col("FORM_ID", "الشاشة", "Form Name", 5, 130, [](const O_Dict& d) { return d.Form_id; });
  Text_Col("SEARCH_ID", "البحث", "Search Name", 6, 130, [](const O_Dict& d) { return d.Search_id; });
  Text_Col("TABLE_NAME", "الملف", "Table Name", 7, 140, [](const O_Dict& d) { return d.master_Table_Info_Name(); });
  Text_Col("Dict_Visible", "ظاهر", "Dict Visible", 8, 80, [](const O_Dict& d) { return Yes_No(d.Dict_Visible, "NO"); });
  Text_Col("Dict_Status", "الحالة", "Dict Type", 9, 70, [](const O_Dict& d) { return Dict_Status_Text(d.Status); });
  // The initial value is printed only when the dictionary's field names hold a ';': "A;B" shows
  // it, "A" leaves the cell blank.
  Text_Col("FLAG_TYPE", "العلامة", "Flag Type", 10, 80, [](const O_Dict& d) {
    return d.Fld_Names_Arab().find(';') == std::string::npos ? std::string() : d.Init_Value.AsText();
  });
}

// One line per dictionary with the shape of its code. The column orders run without a gap from 1
// to 17, the nine level columns taking 6 to 14.
TO_R_DICT_FORMAT::TO_R_DICT_FORMAT(platform::Component* owner) : TO_R_Dict_List_Base(owner) {
  Form_Prop()->Id("O_R_DICT_FORMAT");
  Form_Prop()->Caption().Assign("أشكال الأكواد", "Dict Format");
  Text_Col("AUTO_TYPE", "النوع", "Auto Type", 1, 80, [](const O_Dict& d) { return Dict_Kind_Text(d, true); });
  Text_Col("DICT_ID", "كود العنصر", "Dict ID", 2, 90, [](const O_Dict& d) { return d.Id(); });
  Text_Col("SEPARATOR", "الفاصل", "Separ.", 3, 45, [](const O_Dict& d) { return d.Format.Separator(); });
  Text_Col("LEVELS", "المستويات", "Levels", 4, 45, [](const O_Dict& d) { return std::to_string(d.max_levels()); });
  Text_Col("PAD_ZERO", "أصفار", "PAD_ZERO", 5, 70, [](const O_Dict& d) { return Yes_No(d.Format.Pad_Zero, "No"); });
  static const char* const kLevels[] = {"LEVEL1", "LEVEL2", "LEVEL3", "LEVEL4", "LEVEL5",
                                        "LEVEL6", "LEVEL7", "LEVEL8", "LEVEL9"};
  static const char* const kLevelCaps[] = {"Level 1", "Level 2", "Level 3", "Level 4", "Level 5",
                                           "Level 6", "Level 7", "Level 8", "Level 9"};
  // Level k gets order 5 + k, so level 1 is column 6 and level 9 column 14, just before "LENGTH"
  // at 15. A format of three levels leaves the last six cells blank, and levels beyond the ninth
  // have no column.
  for (int k = 1; k <= 9; ++k)
    // Wide enough for the title on one line.
    Text_Col(kLevels[k - 1], kLevelCaps[k - 1], kLevelCaps[k - 1], 5 + k, 50, [k](const O_Dict& d) {
      const int w = Level_Width(d.Format, k);
      return w > 0 ? std::to_string(w) : std::string();
    });
  Text_Col("LENGTH", "العرض", "Width", 15, 45, [](const O_Dict& d) { return std::to_string(d.Format.Length()); });
  Text_Col("CODE_FORMAT", "الشكل", "Code Format", 16, 110, [](const O_Dict& d) { return d.Format.Levels_Format(); });
  Text_Col("DICT_STATUS", "الحالة", "Dict Status", 17, 75, [](const O_Dict& d) { return Dict_Status_Text(d.Status); });
}

// ---------------------------------------------------------------------------------------------
// The forms documented

namespace {

// The report's page header with the launcher's caption as its title.
void Doc_Rep_Header(O_ROForm& ro, O_CustomReport& report) {
  O_PageHeader& header = Report_Header(report, 70);
  Header_Item(
      header, "REP_LABLE_TITLE", 250, 40, 600, "", "",
      [&ro](T_Language l) {
        const O_Form* q = ro.RQForm();
        return q == nullptr              ? std::string()
               : l == T_Language::ARABIC ? q->Form_Prop()->Caption().AText()
                                         : q->Form_Prop()->Caption().LText();
      },
      90)
      ->Alignment = 2;
}

// The launcher's module, or the report's own when it was not opened from the launcher.
std::string Doc_Module(const O_ROForm& ro) {
  auto* q = dynamic_cast<const TO_Q_MODULE_DICT*>(ro.RQForm());
  return q != nullptr ? q->Module() : ro.Module_Id();
}

// A form of the id, hidden: the one the user has open is read as it is (own is then false), else
// one is made and started for the report's session, never shown and never saving.
O_Form* Make_Doc_Form(const O_ROForm& ro, std::string_view form_id, bool& own) {
  // Set before the early returns, so the caller never deletes a form that was already open. When
  // it comes back true the caller has to delete the form.
  own = false;
  if (Trim_Text(form_id).empty()) return nullptr;
  if (auto* open = dynamic_cast<O_Form*>(Find_Open_Form(form_id)); open != nullptr) return open;
  o_Abs_form* made = Create_Form_By_Id(form_id);
  auto* form = dynamic_cast<O_Form*>(made);
  // The id may name a class that is no data form; what was made is then deleted here, and a null
  // pointer is harmless to delete.
  if (form == nullptr) {
    delete made;
    return nullptr;
  }
  own = true;
  // The session, module, language and display-only mode are given before Start_Form, so the start
  // already runs under them.
  form->session_id(ro.session_id());
  form->Owner_Module_Id(Doc_Module(ro));
  form->Language(ro.Language());
  form->Displayed_Only(LOGIC_TRUE);
  form->Start_Form(form);
  return form;
}

// The control is a cell editor or any other part of a grid (the grid documents its columns).
bool Inside_Grid(const O_Control& c) {
  // The climb begins at the parent, so a grid standing on the form does not count as being inside
  // itself.
  for (const O_CustomControl* p = Parent_Custom_Control(&c); p != nullptr; p = Parent_Custom_Control(p))
    if (dynamic_cast<const O_Custom_Grid*>(p) != nullptr) return true;
  return false;
}

// A control that documents a field: bound to one, not to another form's control.
bool Documents_Field(const O_CustomControl& c) { return !c.External_Ctrl() && !c.Fld_Name_Arab().empty(); }

// The form's data controls in its order, grids included, their inner parts not.
std::vector<O_Control*> Doc_Controls(O_Form& form) {
  // The pointers belong to the form and are good only while it lives, so callers finish with them
  // before they free it.
  std::vector<O_Control*> out;
  O_Controls& controls = form.Form_Controls();
  for (int i = 0; i < controls.count(); ++i)
    if (O_Control* c = controls.Get_Index(i); c != nullptr && !Inside_Grid(*c)) out.push_back(c);
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The entity report

TO_R_DICT_ENTITY::TO_R_DICT_ENTITY(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("O_R_DICT_ENTITY");
  Form_Prop()->Caption().Assign("عناصر الشاشات", "Dict Entities");
  O_CustomReport& report = Get_Report();
  report.Query = nullptr;
  report.ReportWidth = 1100;
  report.Separate_Pages = LOGIC_TRUE;
  report.Print_Date = report.Print_Time = report.Print_User = report.Print_PageNo = LOGIC_TRUE;
  report.Before_Event = [this](T_Logic&) { O_ROFrmProp1StartForm(); };
  Doc_Rep_Header(*this, report);
  f_table = &Admin_Rep_Table(report, 75);
  // Unwanted entries are left out while the rows are collected, so the feed lets all of them
  // through.
  f_feed.Attach(*f_table, [this] { return static_cast<int>(f_rows.size()); }, [](int) { return true; });
  // The columns differ only in the member of the row they show, which is passed as a pointer to
  // member. The description has its own column below because its text depends on the language.
  const auto col = [this](const char* id, const char* acaption, const char* lcaption, int order, int width,
                          std::string T_Dict_Entity_Row::*field) {
    Admin_Rep_Text(*f_table, id, acaption, lcaption, order, width, [this, field](T_Language) {
      const T_Dict_Entity_Row* r = Row();
      return r == nullptr ? std::string() : r->*field;
    });
  };
  col("DICT_ID", "كود العنصر", "Dict ID", 1, 110, &T_Dict_Entity_Row::dict_id);
  col("DICT_NAME", "الإسم", "Name", 2, 130, &T_Dict_Entity_Row::dict_name);
  Admin_Rep_Text(*f_table, "ENTITY_DESCR", "الوصف", "Descr.", 3, 170, [this](T_Language l) {
    const T_Dict_Entity_Row* r = Row();
    return r == nullptr ? std::string() : l == T_Language::ARABIC ? r->adescr : r->ldescr;
  });
  col("ENTITY_TYPE", "النوع", "Type", 4, 50, &T_Dict_Entity_Row::entity_type);
  col("ENTITY_NAME", "إسم العنصر", "Entity Name", 5, 130, &T_Dict_Entity_Row::entity_name);
  col("GRID_NAME", "الجدول", "Grid Name", 6, 110, &T_Dict_Entity_Row::grid_name);
  col("TABLE_NAME", "كود الملف", "Table ID", 7, 80, &T_Dict_Entity_Row::table_name);
  col("FLD_NAME", "إسم الحقل", "Field Name", 8, 130, &T_Dict_Entity_Row::fld_name);
  col("ENTITY_DICT_ID", "كود عنصر الحقل", "Entity Dict ID", 9, 120, &T_Dict_Entity_Row::entity_dict_id);
  // The dictionaries are their own rows: the group only marks where one begins.
  DICT_GRP = f_table->Add_Group("DICT_GRP");
  DICT_GRP->Group_Level = 1;
  DICT_GRP->Hide_Item();
}

TO_R_DICT_ENTITY::~TO_R_DICT_ENTITY() { Free_Form(); }

O_Rep_Column* TO_R_DICT_ENTITY::Column(std::string_view id) const {
  return f_table == nullptr ? nullptr : f_table->Column(id);
}

// Null when the feed stands on no collected row, which the columns print as blank. The pointer
// leads into f_rows and is lost when the rows are collected again.
const T_Dict_Entity_Row* TO_R_DICT_ENTITY::Row() const {
  const int r = f_feed.Row();
  return r >= 0 && r < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(r)] : nullptr;
}

// A form the user has open is only let go of, never deleted. Both members are reset, so a second
// call, as from the destructor, does nothing.
void TO_R_DICT_ENTITY::Free_Form() {
  if (F_Form != nullptr && f_own_form) delete F_Form;
  F_Form = nullptr;
  f_own_form = false;
}

O_Form* TO_R_DICT_ENTITY::Open_Dict_Form(const O_Dict& dict) {
  // The form before is freed first, so at most one hidden form exists at a time.
  Free_Form();
  F_Form = Make_Doc_Form(*this, dict.Form_id, f_own_form);
  return F_Form;
}

// Collects the whole report before the first line is printed. A dictionary whose form has two
// bound fields and a grid of three bound columns gives 1 + 2 + 1 + 3 = 7 rows.
void TO_R_DICT_ENTITY::O_ROFrmProp1StartForm() {
  f_rows.clear();
  const std::string module = Doc_Module(*this);
  std::unique_ptr<O_module_Dict_List> list = get_module_dicts(session_id(), module);
  if (list != nullptr) sort_dicts_by_status(*list);
  for (int i = 0; list != nullptr && i < list->count(); ++i) {
    const O_Dict* d = list->Get_Item(i);
    // Only the module's own dictionaries that have a form.
    if (d == nullptr || d->Module_Id != module || Trim_Text(d->Form_id).empty()) continue;
    // This reference must be filled before the form's rows are added below, because growing f_rows
    // can move its elements and leave the reference invalid.
    T_Dict_Entity_Row& row = f_rows.emplace_back();
    row.dict_id = d->Id();
    row.dict_name = d->Obj_Name.LText();
    row.table_name = Dict_Table_Id(session_id(), *d);
    // When the form cannot be made, the dictionary still keeps its own row.
    if (O_Form* form = Open_Dict_Form(*d)) Print_Form_Entities(*form);
    Free_Form();
  }
  f_feed.Restart();
}

void TO_R_DICT_ENTITY::Print_Form_Entities(O_Form& form) {
  for (O_Control* c : Doc_Controls(form)) {
    // The grid is tested for first: it is itself a control and always gets a row, bound to a field
    // or not, followed by its bound columns.
    if (auto* grid = dynamic_cast<O_Custom_Grid*>(c)) {
      Print_Grid_Entity(*grid);
      for (int i = 0; i < grid->columncount(); ++i)
        if (const O_Column* col = grid->get_column(i); col != nullptr && Documents_Field(*col))
          Print_Col_Entity(*grid, *col);
    } else if (Documents_Field(*c)) {
      Print_Ctrl_Entity(*c);
    }
  }
}

// Adds a row with the parts common to controls, grids and columns. The reference returned lasts
// only until the next row is added, so callers fill in the rest at once.
T_Dict_Entity_Row& TO_R_DICT_ENTITY::Entity_Row(const char* type, const O_CustomControl& c) {
  T_Dict_Entity_Row& row = f_rows.emplace_back();
  row.entity_type = type;
  // A control without a component name is listed by its ID.
  row.entity_name = c.name().empty() ? c.ID() : c.name();
  row.adescr = c.Ctrl_Caption(T_Language::ARABIC);
  row.ldescr = c.Ctrl_Caption(T_Language::LATIN);
  return row;
}

void TO_R_DICT_ENTITY::Print_Ctrl_Entity(const O_CustomControl& ctrl) {
  T_Dict_Entity_Row& row = Entity_Row("CTRL", ctrl);
  row.fld_name = ctrl.Fld_Name_Arab();
  row.entity_dict_id = ctrl.Dict_ID();
}

void TO_R_DICT_ENTITY::Print_Grid_Entity(const O_Custom_Grid& grid) {
  // Here the table is the grid's own, which may differ from the one on the dictionary's row; it
  // stays blank for a grid without a table.
  T_Dict_Entity_Row& row = Entity_Row("GRID", grid);
  if (const O_Table_Info* table = grid.Table_Info()) row.table_name = table->Table_Id();
  row.entity_dict_id = grid.Dict_ID();
}

void TO_R_DICT_ENTITY::Print_Col_Entity(const O_Custom_Grid& grid, const O_CustomControl& col) {
  T_Dict_Entity_Row& row = Entity_Row("COL", col);
  // The grid's name is repeated on its columns, so a column can be traced to its grid without
  // looking back up the list.
  row.grid_name = grid.name();
  row.fld_name = col.Fld_Name_Arab();
}

// ---------------------------------------------------------------------------------------------
// The schema report

TO_R_MODULE_SCHEMA::TO_R_MODULE_SCHEMA(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("O_R_MODULE_SCHEMA");
  Form_Prop()->Caption().Assign("هيكل الملفات", "Database Schema");
  O_CustomReport& report = Get_Report();
  report.Query = nullptr;
  report.ReportWidth = 900;
  report.Separate_Pages = LOGIC_TRUE;
  report.Print_Date = report.Print_Time = report.Print_User = report.Print_PageNo = LOGIC_TRUE;
  report.Before_Event = [this](T_Logic&) { O_ROFrmProp1StartForm(); };
  Doc_Rep_Header(*this, report);
  f_table = &Admin_Rep_Table(report, 75);
  f_feed.Attach(*f_table, [this] { return static_cast<int>(f_rows.size()); }, [](int) { return true; });
  const auto fld = [this](const char* id, const char* acaption, const char* lcaption, int order, int width,
                          std::function<std::string(const T_Schema_Field&, T_Language)> value) {
    Admin_Rep_Text(*f_table, id, acaption, lcaption, order, width, [this, value](T_Language l) {
      const T_Schema_Field* f = F_Table_Fld();
      return f == nullptr ? std::string() : value(*f, l);
    });
  };
  fld("FIELD_NAME", "إسم الحقل", "Field Name", 1, 170, [](const T_Schema_Field& f, T_Language) { return f.name; });
  fld("FIELD_DESCR", "وصف الحقل", "Field Descr.", 2, 300,
      [](const T_Schema_Field& f, T_Language l) { return l == T_Language::ARABIC ? f.adescr : f.ldescr; });
  fld("FIELD_TYPE", "النوع", "Type", 3, 60, [](const T_Schema_Field& f, T_Language) { return f.type; });
  // A size of zero or less is printed as a blank and not as a number.
  fld("FIELD_SIZE", "العرض", "Width", 4, 70,
      [](const T_Schema_Field& f, T_Language) { return f.size > 0 ? std::to_string(f.size) : std::string(); });
  fld("DICT_ID_COL", "كود العنصر", "Dict ID", 5, 150, [](const T_Schema_Field& f, T_Language) { return f.dict_id; });
  TBL_GRP = f_table->Add_Group("TBL_GRP");
  TBL_GRP->Caption.Assign("الملف", "Table :");
  TBL_GRP->Group_Level = 1;
  // The group's key is the table's index in f_tables, as text, so a new group begins when the
  // index changes, even if two neighbouring tables had the same heading.
  f_feed.Key(*TBL_GRP, [this](int row) {
    return row >= 0 && row < static_cast<int>(f_rows.size())
               ? std::to_string(f_rows[static_cast<std::size_t>(row)].first)
               : std::string();
  });
  TBL_GRP->Get_Data_Arab_Event = [this](O_Value& v) { v.AsText(Group_Text(T_Language::ARABIC)); };
  TBL_GRP->Get_Data_Latin_Event = [this](O_Value& v) { v.AsText(Group_Text(T_Language::LATIN)); };
}

TO_R_MODULE_SCHEMA::~TO_R_MODULE_SCHEMA() = default;

O_Rep_Column* TO_R_MODULE_SCHEMA::Column(std::string_view id) const {
  return f_table == nullptr ? nullptr : f_table->Column(id);
}

const T_Schema_Table* TO_R_MODULE_SCHEMA::F_Table_Info() const {
  const int r = f_feed.Row();
  if (r < 0 || r >= static_cast<int>(f_rows.size())) return nullptr;
  // The first index of the pair is the table. It is valid because the start event rebuilds f_rows
  // from f_tables each time the tables are loaded.
  return &f_tables[static_cast<std::size_t>(f_rows[static_cast<std::size_t>(r)].first)];
}

const T_Schema_Field* TO_R_MODULE_SCHEMA::F_Table_Fld() const {
  const int r = f_feed.Row();
  if (r < 0 || r >= static_cast<int>(f_rows.size())) return nullptr;
  // The pair is table first, then the field within that table.
  const auto [t, f] = f_rows[static_cast<std::size_t>(r)];
  return &f_tables[static_cast<std::size_t>(t)].fields[static_cast<std::size_t>(f)];
}

std::string TO_R_MODULE_SCHEMA::Group_Text(T_Language language) const {
  const T_Schema_Table* t = F_Table_Info();
  if (t == nullptr) return {};
  // The heading is the table id, three blanks, the name in the report's language, four blanks and
  // the dictionary id; a table no dictionary names ends in the blanks unless it brought a
  // dictionary id itself.
  return t->table_id + "   " + (language == T_Language::ARABIC ? t->aname : t->lname) + "    " + t->dict_id;
}

// Turns the tables into one flat list of rows: tables of 2 and 3 fields give (0,0), (0,1), (1,0),
// (1,1), (1,2). The tables come first, since the pairs are indexes into them.
void TO_R_MODULE_SCHEMA::O_ROFrmProp1StartForm() {
  Load_Module_Schema();
  f_rows.clear();
  for (std::size_t t = 0; t < f_tables.size(); ++t)
    for (std::size_t f = 0; f < f_tables[t].fields.size(); ++f)
      f_rows.emplace_back(static_cast<int>(t), static_cast<int>(f));
  f_feed.Restart();
}

// Works in two passes. The first lists the tables and fields from the database structure; the
// second goes through the module's dictionaries and their forms to add names, captions and
// dictionary ids to what the first one found. The second pass adds no tables or fields.
void TO_R_MODULE_SCHEMA::Load_Module_Schema() {
  f_tables.clear();
  const std::string module = Doc_Module(*this);
  // The tables as the database holds them, the framework's own columns left out.
  O_Tables_Info tables;
  Collect_Module_Tables(module, get_session_comp_id(session_id()), tables);
  for (int i = 0; i < tables.count(); ++i) {
    O_Table_Info* info = tables.Get_table(i);
    O_Flds record;
    // A table whose structure cannot be read is left out of the report.
    if (Read_Table_Structure(session_id(), info, record) != LOGIC_TRUE) continue;
    T_Schema_Table table;
    // The pointer is the table's identity for the second pass, where table_of compares it.
    table.info = info;
    table.table_id = info->Table_Id();
    table.name = info->Name();
    table.aname = info->Logical_Name.AText();
    table.lname = info->Logical_Name.LText();
    table.dict_id = info->Dict_Id();
    for (int i = 0; i < record.count(); ++i) {
      const O_Fld* f = record.Get(i);
      if (f == nullptr || Is_Standard_Fld(f->Name()) == LOGIC_TRUE) continue;
      T_Schema_Field& field = table.fields.emplace_back();
      // The name is kept in upper case, and describe compares it exactly with the control's field
      // name.
      field.name = Upper_Text(f->Name());
      field.type = Data_Type2Text(f->Data_Type());
      field.size = f->Size;
    }
    // A table with nothing but standard fields gets no entry, so no group is left without lines.
    if (!table.fields.empty()) f_tables.push_back(std::move(table));
  }
  // Tables match by address, not by name. The pointer returned stays valid through the second pass
  // because f_tables no longer grows by then. A null table, as a grid may have, matches nothing.
  const auto table_of = [this](const O_Table_Info* info) -> T_Schema_Table* {
    for (T_Schema_Table& t : f_tables)
      if (info != nullptr && t.info == info) return &t;
    return nullptr;
  };
  // Copies the control's captions and dictionary id to the field of the same name. When several
  // controls show one field, the last one read wins; a field that no control shows keeps its
  // description blank.
  const auto describe = [](T_Schema_Table& t, const O_CustomControl& c) {
    for (T_Schema_Field& f : t.fields)
      if (f.name == c.Fld_Name_Arab()) {
        f.adescr = c.Ctrl_Caption(T_Language::ARABIC);
        f.ldescr = c.Ctrl_Caption(T_Language::LATIN);
        f.dict_id = c.Dict_ID();
      }
  };
  // Each dictionary names its table and, through its form, the table's fields.
  std::unique_ptr<O_module_Dict_List> list = get_module_dicts(session_id(), module);
  for (int i = 0; list != nullptr && i < list->count(); ++i) {
    const O_Dict* d = list->Get_Item(i);
    // Dictionaries of other modules, and those whose table was not collected above, describe
    // nothing.
    T_Schema_Table* own = d == nullptr || d->Module_Id != module ? nullptr : table_of(Dict_Table(session_id(), *d));
    if (own == nullptr) continue;
    // The dictionary's name replaces the table's logical name. If two dictionaries share a table,
    // the later in the list gives the heading.
    own->aname = d->Obj_Name.AText();
    own->lname = d->Obj_Name.LText();
    own->dict_id = d->Id();
    bool made = false;
    O_Form* form = Make_Doc_Form(*this, d->Form_id, made);
    // Without a form the table still has its heading from the dictionary, but this dictionary
    // describes none of its fields.
    if (form == nullptr) continue;
    for (O_Control* c : Doc_Controls(*form)) {
      if (auto* grid = dynamic_cast<O_Custom_Grid*>(c)) {
        // A grid's columns describe the grid's own table, which need not be the dictionary's: a
        // form can so describe a master table and its lines in one go. A grid whose table is not
        // in the report is passed over.
        if (T_Schema_Table* lines = table_of(grid->Table_Info()))
          for (int k = 0; k < grid->columncount(); ++k)
            if (const O_Column* col = grid->get_column(k); col != nullptr && Documents_Field(*col)) describe(*lines, *col);
      } else if (Documents_Field(*c)) {
        describe(*own, *c);
      }
    }
    // The texts have been copied into the fields by now, so the hidden form can go; one the user
    // had open stays.
    if (made) delete form;
  }
}

// The ids have to agree with those the launcher fires and with the ones the forms give themselves,
// since forms are made by id.
void Register_Dict_Doc_Reports() {
  Register_Form_Class("O_Q_MODULE_DICT", [](platform::Component* o) { return new TO_Q_MODULE_DICT(o); });
  Register_Form_Class("O_R_MODULE_DICT", [](platform::Component* o) { return new TO_R_MODULE_DICT(o); });
  Register_Form_Class("O_R_DICT_FORMAT", [](platform::Component* o) { return new TO_R_DICT_FORMAT(o); });
  Register_Form_Class("O_R_DICT_ENTITY", [](platform::Component* o) { return new TO_R_DICT_ENTITY(o); });
  Register_Form_Class("O_R_MODULE_SCHEMA", [](platform::Component* o) { return new TO_R_MODULE_SCHEMA(o); });
}

void Unregister_Dict_Doc_Reports() {
  // The same five ids as registered above; a report added there belongs here too.
  for (const char* id : {"O_Q_MODULE_DICT", "O_R_MODULE_DICT", "O_R_DICT_FORMAT", "O_R_DICT_ENTITY", "O_R_MODULE_SCHEMA"})
    Unregister_Form_Class(id);
}

}  // namespace zyl
