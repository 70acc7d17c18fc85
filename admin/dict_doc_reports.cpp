#include "admin/dict_doc_reports.h"

#include "admin/admin_report_parts.h"
#include "controls/custom_buttons.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/code_format.h"
#include "foundation/globals.h"
#include "reporting/model/report.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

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
      }};
  return decl;
}

std::string Yes_No(T_Logic v, const char* no) { return v == LOGIC_TRUE ? "Yes" : no; }

// The width of level k (1-based): the cumulative lengths less the separator between them.
int Level_Width(const O_Format& f, int k) {
  if (k < 1 || k > f.Max_levels()) return 0;
  if (k == 1) return f.Level_Length(1);
  return f.Level_Length(k) - f.Level_Length(k - 1) - (f.Has_Separator() == LOGIC_TRUE ? 1 : 0);
}

}  // namespace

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
  const auto click = [this](const char* id, std::function<void()> run) {
    if (auto* b = dynamic_cast<o_button*>(find_component(id))) b->OnClick = [run](platform::Component&) { run(); };
  };
  click("Dict_List_Btn", [this] { Dict_List_BtnClick(); });
  click("Dict_Format_Btn", [this] { Dict_Format_BtnClick(); });
}

std::string TO_Q_MODULE_DICT::Module() const {
  // The menu's form documents the module it was opened for, else the program's main module.
  std::string own = form_data().owner_module_id;
  if (own.empty()) own = O_Main_Data().main_module_id;
  return own.empty() ? Module_Id() : own;
}

void TO_Q_MODULE_DICT::Set_Form_Defaults() {
  O_RQForm::Set_Form_Defaults();
  if (form_data().owner_module_id.empty()) form_data().owner_module_id = O_Main_Data().main_module_id;
}

void TO_Q_MODULE_DICT::O_IFFrmProp1StartForm() {
  const std::string caption = Module() + " Dict List";
  Form_Prop()->Caption().Assign(caption, caption);
  // The buttons fire the reports: the toolbar's own display, check and print have nothing to fire.
  for (const char* id : {"SYS_BTN_DISPLAY", "SYS_BTN_VALIDATE_FORM", "SYS_BTN_PRINT"}) Hide_Button(id);
}

void TO_Q_MODULE_DICT::Fire(const char* lcaption_tail, const char* acaption_tail, std::string_view rep_id) {
  (void)acaption_tail;
  const std::string caption = Module() + lcaption_tail;
  Form_Prop()->Caption().Assign(caption, caption);
  Fire_Selected_Report(rep_id);
}

void TO_Q_MODULE_DICT::Dict_List_BtnClick() { Fire(" Dict List", "", "O_R_MODULE_DICT"); }
void TO_Q_MODULE_DICT::Dict_Format_BtnClick() { Fire(" Dict Format", "", "O_R_DICT_FORMAT"); }

// ---------------------------------------------------------------------------------------------
// The list-walking reports

TO_R_Dict_List_Base::TO_R_Dict_List_Base(platform::Component* owner) : O_ROForm(owner) {
  O_CustomReport& report = Get_Report();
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
  f_feed.Attach(
      *f_table, [this] { return F_Dict_List == nullptr ? 0 : F_Dict_List->count(); },
      [this](int row) { return DATA_TABLEBefore_Print_Row(row); });
}

TO_R_Dict_List_Base::~TO_R_Dict_List_Base() = default;

O_Rep_Column* TO_R_Dict_List_Base::Column(std::string_view id) const {
  return f_table == nullptr ? nullptr : f_table->Column(id);
}

void TO_R_Dict_List_Base::Text_Col(const char* id, const char* acaption, const char* lcaption, int order, int width,
                                   std::function<std::string(const O_Dict&)> value) {
  Admin_Rep_Text(*f_table, id, acaption, lcaption, order, width,
                 [this, value](T_Language) { return f_dict == nullptr ? std::string() : value(*f_dict); });
}

std::string TO_R_Dict_List_Base::Module() const {
  auto* q = dynamic_cast<const TO_Q_MODULE_DICT*>(const_cast<TO_R_Dict_List_Base*>(this)->RQForm());
  return q != nullptr ? q->Module() : Module_Id();
}

void TO_R_Dict_List_Base::O_ROFrmProp1StartForm() {
  F_Dict_List = get_module_dicts(session_id(), Module());
  if (F_Dict_List != nullptr) sort_dicts_by_status(*F_Dict_List);
  f_dict = nullptr;
  f_feed.Restart();
}

bool TO_R_Dict_List_Base::DATA_TABLEBefore_Print_Row(int row) {
  f_dict = F_Dict_List == nullptr || row < 0 || row >= F_Dict_List->count() ? nullptr : F_Dict_List->Get_Item(row);
  // The shared dictionaries and other modules' are documented with their own module.
  return f_dict != nullptr && f_dict->Module_Id == Module();
}

TO_R_MODULE_DICT::TO_R_MODULE_DICT(platform::Component* owner) : TO_R_Dict_List_Base(owner) {
  Form_Prop()->Id("O_R_MODULE_DICT");
  Form_Prop()->Caption().Assign("قائمة العناصر", "Dict List");
  Text_Col("DICT_NAME", "الإسم", "Name", 1, 180, [](const O_Dict& d) { return d.Obj_Name.LText(); });
  Text_Col("DICT_TYPE", "النوع", "Dict Type", 2, 90, [](const O_Dict& d) { return Dict_Kind_Text(d, false); });
  Text_Col("DICT_ID", "كود العنصر", "Dict ID", 3, 110, [](const O_Dict& d) { return d.Id(); });
  Text_Col("TABLE_ID", "كود الملف", "Table ID", 4, 70, [](const O_Dict& d) {
    return d.Table_Info() == nullptr ? std::string() : d.Master_Table_Id();
  });
  Text_Col("FORM_ID", "الشاشة", "Form Name", 5, 130, [](const O_Dict& d) { return d.Form_id; });
  Text_Col("SEARCH_ID", "البحث", "Search Name", 6, 130, [](const O_Dict& d) { return d.Search_id; });
  Text_Col("TABLE_NAME", "الملف", "Table Name", 7, 140, [](const O_Dict& d) { return d.master_Table_Info_Name(); });
  Text_Col("Dict_Visible", "ظاهر", "Dict Visible", 8, 60, [](const O_Dict& d) { return Yes_No(d.Dict_Visible, "NO"); });
  Text_Col("Dict_Status", "الحالة", "Dict Type", 9, 70, [](const O_Dict& d) { return Dict_Status_Text(d.Status); });
  Text_Col("FLAG_TYPE", "العلامة", "Flag Type", 10, 80, [](const O_Dict& d) {
    return d.Fld_Names_Arab().find(';') == std::string::npos ? std::string() : d.Init_Value.AsText();
  });
}

TO_R_DICT_FORMAT::TO_R_DICT_FORMAT(platform::Component* owner) : TO_R_Dict_List_Base(owner) {
  Form_Prop()->Id("O_R_DICT_FORMAT");
  Form_Prop()->Caption().Assign("أشكال الأكواد", "Dict Format");
  Text_Col("AUTO_TYPE", "النوع", "Auto Type", 1, 90, [](const O_Dict& d) { return Dict_Kind_Text(d, true); });
  Text_Col("DICT_ID", "كود العنصر", "Dict ID", 2, 110, [](const O_Dict& d) { return d.Id(); });
  Text_Col("SEPARATOR", "الفاصل", "Separ.", 3, 45, [](const O_Dict& d) { return d.Format.Separator(); });
  Text_Col("LEVELS", "المستويات", "Levels", 4, 45, [](const O_Dict& d) { return std::to_string(d.max_levels()); });
  Text_Col("PAD_ZERO", "أصفار", "PAD_ZERO", 5, 45, [](const O_Dict& d) { return Yes_No(d.Format.Pad_Zero, "No"); });
  static const char* const kLevels[] = {"LEVEL1", "LEVEL2", "LEVEL3", "LEVEL4", "LEVEL5",
                                        "LEVEL6", "LEVEL7", "LEVEL8", "LEVEL9"};
  static const char* const kLevelCaps[] = {"Level 1", "Level 2", "Level 3", "Level 4", "Level 5",
                                           "Level 6", "Level 7", "Level 8", "Level 9"};
  for (int k = 1; k <= 9; ++k)
    Text_Col(kLevels[k - 1], kLevelCaps[k - 1], kLevelCaps[k - 1], 5 + k, 45, [k](const O_Dict& d) {
      const int w = Level_Width(d.Format, k);
      return w > 0 ? std::to_string(w) : std::string();
    });
  Text_Col("LENGTH", "العرض", "Width", 15, 45, [](const O_Dict& d) { return std::to_string(d.Format.Length()); });
  Text_Col("CODE_FORMAT", "الشكل", "Code Format", 16, 160, [](const O_Dict& d) { return d.Format.Levels_Format(); });
  Text_Col("DICT_STATUS", "الحالة", "Dict Status", 17, 70, [](const O_Dict& d) { return Dict_Status_Text(d.Status); });
}

void Register_Dict_Doc_Reports() {
  Register_Form_Class("O_Q_MODULE_DICT", [](platform::Component* o) { return new TO_Q_MODULE_DICT(o); });
  Register_Form_Class("O_R_MODULE_DICT", [](platform::Component* o) { return new TO_R_MODULE_DICT(o); });
  Register_Form_Class("O_R_DICT_FORMAT", [](platform::Component* o) { return new TO_R_DICT_FORMAT(o); });
}

void Unregister_Dict_Doc_Reports() {
  for (const char* id : {"O_Q_MODULE_DICT", "O_R_MODULE_DICT", "O_R_DICT_FORMAT"}) Unregister_Form_Class(id);
}

}  // namespace zyl
