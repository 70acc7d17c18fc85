#include "admin/user_reports.h"

#include <algorithm>
#include <filesystem>

#include "admin/dict_choice.h"
#include "admin/security_admin.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/ini_file.h"
#include "foundation/message_box.h"
#include "foundation/text.h"
#include "forms/menu_components.h"
#include "reporting/forms/rep_layout.h"
#include "reporting/model/report.h"
#include "shell/active_menu.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

constexpr const char* kRep_Type = "USER_REP";

const T_Form_Decl& Def_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_USER_REP_DEF",
      .ACaption = "تعريف تقارير المستخدمين",
      .LCaption = "Users Reports Definition",
      .Width = 600,
      .Columns = 2,
      .Caption_Width = 140,
      .Ctrls = {
          {.Id = "USER_REP_ID", .Kind = dkCode, .Dict_Fld = "S_USER_REP", .ACaption = "رقم التقرير",
           .LCaption = "Report Id"},
          {.Id = "DICT_TYPE_ID", .Col = 1},
          {.Id = "ID_NAME", .ACaption = "الوصف", .LCaption = "Description", .Row = 1, .Span = 2},
          {.Id = "FATHER_MENU_ID", .Kind = dkCombo, .ACaption = "مكان التقرير", .LCaption = "Menu Father", .Row = 2,
           .Span = 2},
          {.Id = "FATHER_MENU_NAME", .ACaption = "وصف مكان التقرير", .LCaption = "Father Menu Desc.", .Row = 3,
           .Span = 2},
      }};
  return decl;
}

// The default criteria file: section, type, left, top, captions, dictionary and validation.
struct T_Default_Ctrl {
  const char* section;
  const char* type;
  const char* left;
  const char* top;
  const char* acaption;
  const char* lcaption;
  const char* dict;
  const char* validate;
};
constexpr T_Default_Ctrl kDefault_Ctrls[] = {
    {"FROM_ID", "ID", "5", "5", "من رقم", "From Id", "ST_ITEM", "1"},
    {"TO_ID", "ID", "5", "30", "إلى رقم", "To Id", "ST_ITEM", "1"},
    {"FROM_DATE", "DATE", "5", "55", "من تاريخ", "From Date", nullptr, nullptr},
    {"TO_DATE", "DATE", "250", "55", "إلى تاريخ", "To Date", nullptr, nullptr},
};

T_Strings Default_Criteria_Lines() {
  T_Strings lines;
  for (const T_Default_Ctrl& c : kDefault_Ctrls) {
    lines.push_back(std::string("[") + c.section + "]");
    lines.push_back(std::string("CTRL_TYPE=") + c.type);
    lines.push_back(std::string("LEFT=") + c.left);
    lines.push_back(std::string("TOP=") + c.top);
    lines.push_back("HEIGHT=20");
    lines.push_back("WIDTH=200");
    lines.push_back("CAPTION_WIDTH=100");
    lines.push_back("BUTTON_VISIBLE=1");
    lines.push_back(std::string("ACAPTION=") + c.acaption);
    lines.push_back(std::string("LCAPTION=") + c.lcaption);
    if (c.dict != nullptr) lines.push_back(std::string("DICT_ID=") + c.dict);
    if (c.validate != nullptr) lines.push_back(std::string("VALIDATE=") + c.validate);
    for (int i = 0; i < 3; ++i) lines.push_back("");
  }
  return lines;
}

std::string Full_Path(std::string_view session_id, const std::string& relative) {
  return (std::filesystem::path(get_session_path(session_id)) / relative).lexically_normal().string();
}

template <class F>
std::string Module_Of(const F& form) {
  const std::string m = Trim_Text(form.Owner_Module_Id());
  return m.empty() ? (O_Main_Data().main_module_id.empty() ? std::string("GL") : O_Main_Data().main_module_id) : m;
}

// The father item chosen: the stored value of the combo's selected item.
std::string Father_Id(O_Control* box) {
  auto* combo = dynamic_cast<O_ComboBox*>(box);
  if (combo == nullptr) return box != nullptr ? Trim_Text(box->AsText()) : std::string();
  const int i = combo->Selected_Item();
  return i >= 0 ? Trim_Text(combo->get_buffer_atext(i)) : std::string();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Services

bool Valid_User_Rep_Id(std::string_view rep_id) {
  const std::string id = Trim_Text(rep_id);
  return !id.empty() && id.size() <= 50 &&
         std::all_of(id.begin(), id.end(), [](unsigned char ch) { return std::isalnum(ch) || ch == '_'; });
}

std::string User_Rep_Menu_Id(std::string_view session_id, std::string_view module_id, std::string_view rep_id) {
  return Get_Rep_Query_Name(session_id, module_id, Trim_Text(rep_id));
}

std::string User_Rep_Criteria_File(std::string_view session_id, std::string_view module_id, std::string_view rep_id) {
  return "UREP/" + Get_Rep_Query_Name(session_id, module_id, Trim_Text(rep_id)) + ".URQ";
}

std::string User_Rep_Layout_File(std::string_view session_id, std::string_view module_id, std::string_view rep_id) {
  return "UREP/" + Get_Rep_Layout_Name(session_id, module_id, Trim_Text(rep_id)) + ".URP";
}

T_Result Save_Rep_Menu(std::string_view session_id, std::string_view module_id, std::string_view rep_id,
                       std::string_view aname, std::string_view lname, std::string_view father_id) {
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  if (!Valid_User_Rep_Id(rep_id)) return -1108;
  if (Trim_Text(father_id).empty()) return NO_MENU_CHOSEN;
  // The item of that id may be a user list report's (its codes are numbered apart): never taken over.
  if (Menu_Id_Held_By_Other(session_id, User_Rep_Menu_Id(session_id, module_id, rep_id), "O_Q_User_Rep")) return -1113;
  O_Flds key;
  key.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
  key.Add_Text_Fld("MENU_ID", User_Rep_Menu_Id(session_id, module_id, rep_id));
  O_Flds row;
  row.Add_Text_Fld("MODULE_ID", module_id);
  row.Add_Text_Fld("MAIN_MENU", module_id);
  row.Add_Text_Fld("FATHER_ID", Trim_Upper(father_id));
  row.Add_Text_Fld("ACAPTION", aname);
  row.Add_Text_Fld("LCAPTION", lname);
  row.Add_Text_Fld("DICT_ID", "");
  row.Add_Text_Fld("FORM_ID", "O_Q_User_Rep");
  row.Add_Text_Fld("FORM_PARAM", Trim_Text(rep_id));
  row.Add_Text_Fld("ACCESSTYPE", "QUERYREPORT");
  row.Add_Text_Fld("ACTIVATE", "1");
  row.Add_Text_Fld("VISIBLE", "1");
  return Save_Rec(session_id, module_id, "S_MENU_TBL", row, key);
}

T_Result Ensure_Rep_Files(std::string_view session_id, std::string_view module_id, std::string_view rep_id) {
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  if (!Valid_User_Rep_Id(rep_id) || get_session_path(session_id).empty()) return -1108;
  namespace fs = std::filesystem;
  const std::string criteria = Full_Path(session_id, User_Rep_Criteria_File(session_id, module_id, rep_id));
  const std::string layout = Full_Path(session_id, User_Rep_Layout_File(session_id, module_id, rep_id));
  // Files someone has edited stay as they are.
  if (!fs::exists(criteria))
    if (const T_Result r = Append_Text_File(criteria, Default_Criteria_Lines()); r != 0) return r;
  if (!fs::exists(layout))
    if (const T_Result r = Append_Text_File(layout, {}); r != 0) return r;
  return 0;
}

T_Result Delete_Rep_Menu(std::string_view session_id, std::string_view module_id, std::string_view rep_id) {
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  O_Flds key;
  key.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
  key.Add_Text_Fld("MENU_ID", User_Rep_Menu_Id(session_id, module_id, rep_id));
  const T_Result r = Delete_Rec(session_id, "S_MENU_TBL", &key);
  return r == -1225 ? 0 : r;
}

// ---------------------------------------------------------------------------------------------
// The definition form

TO_USER_REP_DEF::TO_USER_REP_DEF(platform::Component* owner) : O_DEForm(owner) {
  set_name("O_USER_REP_DEF");
  auto* prop = new O_DEFrmProp(this);
  prop->Id("O_USER_REP_DEF");
  prop->Default_Events = true;
  prop->Caption().Assign(Def_Decl().ACaption, Def_Decl().LCaption);
  prop->OnStartForm = [this](platform::Component*) {
    // The report id takes its dictionary's format (eight digits).
    if (O_Control* key = Ctrl("USER_REP_ID"); key != nullptr && !key->Dict_ID().empty()) key->force_Load_From_Dict();
    // The father items offered: the branches of the running menu.
    if (auto* fathers = dynamic_cast<O_ComboBox*>(Ctrl("FATHER_MENU_ID"))) {
      fathers->Put_Caption_Width(Def_Decl().Caption_Width);
      fathers->Items_Count(0);
      O_Active_Main_Menu& menu = Active_Main_Menu();
      std::function<void(const O_Menu_Item&)> add = [&](const O_Menu_Item& item) {
        if (item.Count() == 0) return;
        fathers->Add_Item(item.Id(), item.Id(), Menu_Item_Path_ACaption(item), Menu_Item_Path_LCaption(item));
        for (int i = 0; i < item.Count(); ++i) add(*item.Get_Item(i));
      };
      for (int i = 0; i < menu.Count(); ++i) add(*menu.Get_item(i));
    }
  };
  prop->Before_Save = [this](platform::Component*, T_Logic& ok) { ok = O_DEFrmProp1Before_Save(); };
  prop->After_Save = [this](platform::Component*, T_Logic& ok) { ok = O_DEFrmProp1After_Save(); };
  prop->After_Delete = [this](platform::Component*, T_Logic& ok) {
    O_Control* id = Ctrl("USER_REP_ID");
    ok = Execute_Error(Delete_Rep_Menu(session_id(), Module_Of(*this), id ? id->AsText() : std::string()));
  };
  Build_Form_Decl(*this, Def_Decl(), O_Custom_Bar::kHeight);
  Master_Table_Info(Registered_Table_By_Name("S_DICT_VAL_TBL"));
  Dict_ID("S_USER_REP");
  if (O_Control* type = Ctrl("DICT_TYPE_ID")) {
    type->F_Saved2Disk = true;
    type->Fld_Name("DICT_TYPE_ID");
    type->F_Key_Order = 1;
    type->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
    type->OnInitData = [](O_Control& c) { c.AsText(kRep_Type); };
  }
  if (O_Control* key = Ctrl("USER_REP_ID")) {
    key->F_Saved2Disk = true;
    key->Fld_Name("DICT_VAL_ID");
    key->F_Key_Order = 2;
    key->F_Validate_key = LOGIC_TRUE;
    key->F_valid_Filter_Event = [this](O_CustomControl& control) {
      control.F_valid_Filter = "COMP_ID = " + Sql_Literal(get_session_comp_id(session_id()));
    };
    key->F_Search_Query_Filter_Event = [this](O_CustomControl&, O_Flds& filter) {
      filter.Add_Text_Fld("MODULE_ID", Module_Of(*this));
      filter.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
    };
    key->OnChangeValue = [this](O_Control&) { Load_Father_Menu(); };
  }
  if (O_Control* name = Ctrl("ID_NAME")) {
    name->F_Saved2Disk = true;
    name->Single_Value(LOGIC_FALSE);
    name->Fld_Name_Arab("ANAME");
    name->Fld_Name_Latin("LNAME");
  }
  if (O_Control* father = Ctrl("FATHER_MENU_ID")) {
    father->F_Saved2Disk = false;
    if (auto* c = dynamic_cast<O_Control*>(father))
      c->OnChangeValue = [this](O_Control& box) {
        if (O_Control* name = Ctrl("FATHER_MENU_NAME")) {
          const O_Menu_Item* item = Active_Main_Menu().Get_Menu_Item(Father_Id(&box));
          name->AsText(item == nullptr ? std::string()
                                       : Language() == T_Language::ARABIC ? Menu_Item_ACaption(*item)
                                                                          : Menu_Item_LCaption(*item));
        }
      };
  }
  if (O_Control* name = Ctrl("FATHER_MENU_NAME")) {
    name->F_Saved2Disk = false;
    name->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
  }
  Register_Controls();
}

O_Control* TO_USER_REP_DEF::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TO_USER_REP_DEF*>(this)->Get_Control(id));
}

void TO_USER_REP_DEF::Load_Father_Menu() {
  O_Control* id = Ctrl("USER_REP_ID");
  O_Control* father = Ctrl("FATHER_MENU_ID");
  if (id == nullptr || father == nullptr || Trim_Text(id->AsText()).empty()) return;
  const std::string stored =
      Trim_Text(Get_Rec_Fld_Text(session_id(), "S_MENU_TBL", "COMP_ID;MENU_ID", "FATHER_ID",
                                 get_session_comp_id(session_id()) + ";" +
                                     User_Rep_Menu_Id(session_id(), Module_Of(*this), id->AsText())));
  if (auto* combo = dynamic_cast<O_ComboBox*>(father); combo != nullptr && !stored.empty())
    for (int i = 0; i < combo->Items_Count(); ++i)
      if (Trim_Text(combo->get_buffer_atext(i)) == stored) combo->Selected_Item(i);
}

T_Logic TO_USER_REP_DEF::O_DEFrmProp1Before_Save() {
  // The report's files hold statements the program runs: only an administrator defines them.
  if (const T_Result refused = check_admin_form(session_id()); refused != 0) return Execute_Error(refused);
  O_Control* id = Ctrl("USER_REP_ID");
  if (id == nullptr || !Valid_User_Rep_Id(id->AsText())) return Execute_Error(-1108);
  if (O_Control* type = Ctrl("DICT_TYPE_ID")) type->AsText(kRep_Type);
  O_Control* father = Ctrl("FATHER_MENU_ID");
  if (Father_Id(father).empty()) return Execute_Error(NO_MENU_CHOSEN);
  if (Menu_Id_Held_By_Other(session_id(), User_Rep_Menu_Id(session_id(), Module_Of(*this), id->AsText()), "O_Q_User_Rep"))
    return Execute_Error(-1113);
  Name_In_Both_Languages(Ctrl("ID_NAME"));
  return LOGIC_TRUE;
}

T_Logic TO_USER_REP_DEF::O_DEFrmProp1After_Save() {
  O_Control* id = Ctrl("USER_REP_ID");
  O_Control* name = Ctrl("ID_NAME");
  O_Control* father = Ctrl("FATHER_MENU_ID");
  if (id == nullptr || name == nullptr || father == nullptr) return LOGIC_FALSE;
  name->DoScreen2Buffer();
  const std::string module = Module_Of(*this);
  const T_Result menu = Save_Rep_Menu(session_id(), module, id->AsText(), Trim_Text(name->AText()),
                                      Trim_Text(name->LText()), Father_Id(father));
  // The files are written even when the menu item was not.
  const T_Result files = Ensure_Rep_Files(session_id(), module, id->AsText());
  if (menu != 0) return Execute_Error(menu);
  // The running menu shows the item at once, under its father.
  if (o_main_menu* running = Running_Menu_Services().Menu ? Running_Menu_Services().Menu() : nullptr)
    if (O_Menu_Item* father_item = running->Get_Menu_Item(Father_Id(father))) {
      const std::string item_id = User_Rep_Menu_Id(session_id(), module, id->AsText());
      if (O_Menu_Item* old = running->Get_Menu_Item(item_id)) running->Take_Out(*old);
      std::unique_ptr<O_Menu_Item> item = running->Create_Menu_Item();
      item->Id(item_id);
      item->Father_Id = father_item->Id();
      item->ACaption = Trim_Text(name->AText());
      item->LCaption = Trim_Text(name->LText());
      item->Form_id = "O_Q_User_Rep";
      item->Form_Param = Trim_Text(id->AsText());
      item->Access_Type(T_Access_Type::REPORT_ACCESS);
      item->Perm().Assign(&father_item->Perm());
      father_item->Insert_Menu(std::move(item));
      if (Running_Menu_Services().Changed) Running_Menu_Services().Changed();
    }
  return Execute_Error(files);
}

// ---------------------------------------------------------------------------------------------
// The criteria form

TO_Q_User_Rep::TO_Q_User_Rep(platform::Component* owner) : O_RQForm(owner) {
  set_name("O_Q_User_Rep");
  auto* prop = new O_RQFrmProp(this);
  prop->Id("O_Q_PRN_LIST");
  prop->ROForm_Id("O_R_USER_REP");
  prop->Caption().Assign("نموزج طلب تقرير", "Report Query Form");
  prop->OnStartForm = [this](platform::Component*) { O_RQFrmProp1StartForm(); };
  Title().Assign("نموزج طلب تقرير", "Report Query Form");
}

std::string TO_Q_User_Rep::Rep_Id() const { return Trim_Text(text_buffer()); }

O_ROForm* TO_Q_User_Rep::GetROForm() {
  O_ROForm* ro = ROForm();
  if (auto* user = dynamic_cast<TO_R_User_Rep*>(ro)) user->rep_id = Rep_Id();
  return ro;
}

void TO_Q_User_Rep::O_RQFrmProp1StartForm() {
  const std::string rep = Rep_Id();
  if (!Valid_User_Rep_Id(rep)) return;
  const std::string module = Module_Of(*this);
  const std::string path = Full_Path(session_id(), User_Rep_Criteria_File(session_id(), module, rep));
  if (!std::filesystem::is_regular_file(path)) return;
  const std::string name = Get_Rep_Query_Name(session_id(), module, rep);
  Id(name);
  set_name(name);
  O_Ini_File ini(path);
  f_decl = T_Form_Decl{.Id = "O_Q_PRN_LIST", .Width = 640, .Columns = 2, .Caption_Width = 100};
  f_decl.ACaption = Title().AText();
  f_decl.LCaption = Title().LText();
  const auto keep = [this](std::string text) -> std::string_view { return f_texts.emplace_back(std::move(text)); };
  for (int i = 0; i < ini.Sections.count(); ++i) {
    const O_Ini_Section& s = *ini.Sections.Get_Item(i);
    const std::string id = Trim_Upper(s.Name);
    if (id.empty() || id == "ADVANCE_BTN_SEC") continue;
    const std::string type = Trim_Upper(s.ReadString("CTRL_TYPE", ""));
    T_Ctrl_Decl c;
    c.Id = keep(id);
    c.Kind = type == "ID" ? dkCode : type == "DATE" ? dkDate : type == "NUM" ? dkNum : type == "CHECK" ? dkCheck : dkEdit;
    if (type == "ID") c.Dict_Fld = keep(Trim_Upper(s.ReadString("DICT_ID", "")));
    c.ACaption = keep(s.ReadString("ACAPTION", ""));
    c.LCaption = keep(s.ReadString("LCAPTION", ""));
    // The file places controls in pixels; the form's layout takes their rows and sides.
    c.Row = std::max<int>(0, static_cast<int>((s.ReadInteger("TOP", 5) - 5) / 25));
    c.Col = s.ReadInteger("LEFT", 5) >= 250 ? 1 : 0;
    bool taken = false;
    for (const T_Ctrl_Decl& other : f_decl.Ctrls) taken = taken || (other.Row == c.Row && other.Col == c.Col);
    while (taken) {
      ++c.Row;
      taken = false;
      for (const T_Ctrl_Decl& other : f_decl.Ctrls) taken = taken || (other.Row == c.Row && other.Col == c.Col);
    }
    f_decl.Ctrls.push_back(c);
  }
  Build_Form_Decl(*this, f_decl, O_Custom_Bar::kHeight);
  Register_Controls();
  Language(Language());
}

// ---------------------------------------------------------------------------------------------
// The report form

TO_R_User_Rep::TO_R_User_Rep(platform::Component* owner) : O_ROForm(owner) {
  set_name("O_R_User_Rep");
  Form_Prop()->Id("O_USER_REP");
  Form_Prop()->Caption().Assign("تقرير", "Report");
  O_CustomReport& report = Get_Report();
  report.ReportWidth = 900;
  report.Separate_Pages = LOGIC_TRUE;
  report.Print_Date = report.Print_Time = report.Print_User = report.Print_PageNo = LOGIC_TRUE;
  report.Print_System = report.Print_Customer = LOGIC_TRUE;
  report.Before_Event = [this](T_Logic&) {
    O_ROFrmProp1StartForm();
    // No box stops the report's own generation; the boxes of the rest of the program still show.
    if (!f_silent) {
      Push_Silent_Mode(LOGIC_TRUE);
      f_silent = true;
    }
  };
  report.After_Event = [this](O_CustomReport&) { End_Silence(); };
}

TO_R_User_Rep::~TO_R_User_Rep() { End_Silence(); }

void TO_R_User_Rep::End_Silence() {
  if (!f_silent) return;
  Pop_Silent_Mode();
  f_silent = false;
}

void TO_R_User_Rep::O_ROFrmProp1StartForm() {
  if (f_started) return;
  f_started = true;
  if (auto* q = dynamic_cast<TO_Q_User_Rep*>(RQForm())) rep_id = q->Rep_Id();
  if (!Valid_User_Rep_Id(rep_id)) return;
  const std::string module = RQForm() != nullptr ? Module_Of(*RQForm()) : Module_Of(*this);
  f_loaded = Load_Rep_Layout_From_Ini(User_Rep_Layout_File(session_id(), module, rep_id), *this) == LOGIC_TRUE;
  const std::string name = Get_Rep_Layout_Name(session_id(), module, rep_id);
  Id(name);
  set_name(name);
}

// ---------------------------------------------------------------------------------------------

void Register_User_Report_Forms() {
  Register_Form_Class("O_USER_REP_DEF", [](platform::Component* o) { return new TO_USER_REP_DEF(o); });
  Register_Form_Class("O_Q_User_Rep", [](platform::Component* o) { return new TO_Q_User_Rep(o); });
  Register_Form_Class("O_R_USER_REP", [](platform::Component* o) { return new TO_R_User_Rep(o); });
}

void Unregister_User_Report_Forms() {
  for (const char* id : {"O_USER_REP_DEF", "O_Q_User_Rep", "O_R_USER_REP"}) Unregister_Form_Class(id);
}

}  // namespace zyl
