/*
 * Lets an administrator define user reports, and runs them. Saving a definition stores a
 * dictionary value, then a menu item in S_MENU_TBL and two text files under UREP/, one for the
 * criteria and one for the layout. The criteria form builds its controls from the first file and
 * passes the report id to the report form, which reads the second file once, before its first run.
 * While printing, the report form's hooks fill items, columns and group captions from the layout's
 * own queries or from the current main, table and header values. Module and report id together
 * name the menu item and both files.
 */
#include "admin/user_reports.h"

#include <algorithm>
#include <filesystem>

#include "admin/dict_choice.h"
#include "admin/security_admin.h"
#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/list_box.h"
#include "controls/pre_edit.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/query.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_lists.h"
#include "database/table_registry.h"
#include "forms/frm_file.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "foundation/ini_file.h"
#include "foundation/message_box.h"
#include "foundation/text.h"
#include "forms/form_decl.h"
#include "forms/menu_components.h"
#include "ledger_reports/adv_selection.h"
#include "reporting/forms/rep_layout.h"
#include "reporting/model/report.h"
#include "reporting/model/rep_page.h"
#include "reporting/tables/rep_table.h"
#include "shell/active_menu.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Held in DICT_TYPE_ID, the first key field of the definition's row, so it sets user reports apart
// from the other values in S_DICT_VAL_TBL.
constexpr const char* kRep_Type = "USER_REP";

// Built once, on first use, and kept, because the constructor and its start handler both read from
// it. DICT_TYPE_ID is declared here although it is never displayed, since a control has to carry
// that part of the key.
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
// A null dictionary or validation leaves its line out of the file. With the common width of 200,
// FROM_DATE covers 5 to 205, so TO_DATE at 250 fits beside it on the same line.
constexpr T_Default_Ctrl kDefault_Ctrls[] = {
    {"FROM_ID", "ID", "5", "5", "من رقم", "From Id", "ST_ITEM", "1"},
    {"TO_ID", "ID", "5", "30", "إلى رقم", "To Id", "ST_ITEM", "1"},
    {"FROM_DATE", "DATE", "5", "55", "من تاريخ", "From Date", nullptr, nullptr},
    {"TO_DATE", "DATE", "250", "55", "إلى تاريخ", "To Date", nullptr, nullptr},
};

// Each control becomes one section followed by three blank lines. FROM_ID gives 12 lines and
// FROM_DATE, without dictionary and validation, gives 10, blank lines not counted.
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

// The path is normalised as text only, without asking the disk, so it also works for a file that
// is still to be created.
std::string Full_Path(std::string_view session_id, const std::string& relative) {
  return (std::filesystem::path(get_session_path(session_id)) / relative).lexically_normal().string();
}

// The form's own module comes first, then the program's main module, then "GL". The result is part
// of the menu id and of both file names, so a form that resolves to another module looks for other
// files.
template <class F>
std::string Module_Of(const F& form) {
  const std::string m = Trim_Text(form.Owner_Module_Id());
  return m.empty() ? (O_Main_Data().main_module_id.empty() ? std::string("GL") : O_Main_Data().main_module_id) : m;
}

// The father item chosen: the stored value of the combo's selected item.
std::string Father_Id(O_Control* box) {
  auto* combo = dynamic_cast<O_ComboBox*>(box);
  if (combo == nullptr) return box != nullptr ? Trim_Text(box->AsText()) : std::string();
  // A negative index means nothing is chosen and gives an empty id, which the save checks answer
  // with NO_MENU_CHOSEN.
  const int i = combo->Selected_Item();
  return i >= 0 ? Trim_Text(combo->get_buffer_atext(i)) : std::string();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Services

bool Valid_User_Rep_Id(std::string_view rep_id) {
  // The id becomes part of file names and of the menu id, so it is limited to 1 to 50 letters,
  // digits and underscores. "SALES_01" passes, while "SALES.01" and "A/B" are refused because of
  // the dot and the slash.
  const std::string id = Trim_Text(rep_id);
  // The lambda takes unsigned char because isalnum is undefined for negative values, which a plain
  // char may hold for bytes above 127.
  return !id.empty() && id.size() <= 50 &&
         std::all_of(id.begin(), id.end(), [](unsigned char ch) { return std::isalnum(ch) || ch == '_'; });
}

// The menu id is the same name that forms the stem of the criteria file, so a change in how it is
// made moves both. The layout file takes its name from a different helper.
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
  // The refusals come in a fixed order before anything is written: no administrator, a malformed
  // id, no father, and last a menu id already held by another form's item.
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  if (!Valid_User_Rep_Id(rep_id)) return -1108;
  if (Trim_Text(father_id).empty()) return NO_MENU_CHOSEN;
  // The item of that id may be a user list report's (its codes are numbered apart): never taken over.
  if (Menu_Id_Held_By_Other(session_id, User_Rep_Menu_Id(session_id, module_id, rep_id), "O_Q_User_Rep")) return -1113;
  // Company and menu id identify the row and are kept apart from the values, so a report of the
  // same id in another company has its own item.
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
  // The name under which the criteria form is registered at the end of this file, with the report
  // id as its parameter. The ownership check above is given the same form id, so the two must stay
  // equal.
  row.Add_Text_Fld("FORM_ID", "O_Q_User_Rep");
  row.Add_Text_Fld("FORM_PARAM", Trim_Text(rep_id));
  row.Add_Text_Fld("ACCESSTYPE", "QUERYREPORT");
  row.Add_Text_Fld("ACTIVATE", "1");
  row.Add_Text_Fld("VISIBLE", "1");
  return Save_Rec(session_id, module_id, "S_MENU_TBL", row, key);
}

T_Result Ensure_Rep_Files(std::string_view session_id, std::string_view module_id, std::string_view rep_id) {
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  // An empty session path is refused as well, because the relative "UREP/" path would otherwise be
  // taken from the current directory of the process.
  if (!Valid_User_Rep_Id(rep_id) || get_session_path(session_id).empty()) return -1108;
  namespace fs = std::filesystem;
  const std::string criteria = Full_Path(session_id, User_Rep_Criteria_File(session_id, module_id, rep_id));
  const std::string layout = Full_Path(session_id, User_Rep_Layout_File(session_id, module_id, rep_id));
  // Files someone has edited stay as they are.
  if (!fs::exists(criteria))
    if (const T_Result r = Append_Text_File(criteria, Default_Criteria_Lines()); r != 0) return r;
  // The layout starts as an empty file, unlike the criteria file, which gets four default
  // controls. It is not reached when writing the criteria file failed.
  if (!fs::exists(layout))
    if (const T_Result r = Append_Text_File(layout, {}); r != 0) return r;
  return 0;
}

T_Result Delete_Rep_Menu(std::string_view session_id, std::string_view module_id, std::string_view rep_id) {
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  // Only the menu row goes. The criteria and layout files stay on disk, and since Ensure_Rep_Files
  // leaves existing files alone, a report defined again under the same module and id takes them
  // up.
  O_Flds key;
  key.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
  key.Add_Text_Fld("MENU_ID", User_Rep_Menu_Id(session_id, module_id, rep_id));
  const T_Result r = Delete_Rec(session_id, "S_MENU_TBL", &key);
  // This result becomes the ok of the form's After_Delete, so -1225 is turned into success to let
  // the deletion of the definition go through.
  return r == -1225 ? 0 : r;
}

// ---------------------------------------------------------------------------------------------
// The definition form

TO_USER_REP_DEF::TO_USER_REP_DEF(platform::Component* owner) : O_DEForm(owner) {
  // The order matters: the controls are built from the declaration first, then looked up by id and
  // bound to their fields, and registered last. Each lookup is tested for null, so a control
  // dropped from the declaration only loses its binding.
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
      // The list is emptied first, so starting the form again does not offer each branch twice.
      fathers->Items_Count(0);
      O_Active_Main_Menu& menu = Active_Main_Menu();
      // The function is held in a std::function captured by reference so that it can call itself.
      // It walks depth first, which puts a branch before the branches inside it.
      std::function<void(const O_Menu_Item&)> add = [&](const O_Menu_Item& item) {
        // An item without children is a leaf and cannot be chosen as a father, so it is left out.
        if (item.Count() == 0) return;
        // The id goes in as the stored value, which Father_Id reads back, while the captions show
        // the whole path so that branches with equal names can be told apart.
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
  // The first key part. It is hidden and filled with USER_REP when the data is initialised, so the
  // user only ever types the second part, the report id.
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
    // The filter is built when it is asked for, so it follows the session's company at that
    // moment. Sql_Literal quotes the company id for use inside the condition.
    key->F_valid_Filter_Event = [this](O_CustomControl& control) {
      control.F_valid_Filter = "COMP_ID = " + Sql_Literal(get_session_comp_id(session_id()));
    };
    // The search is narrower than the validity check above: it also filters on the module this
    // form stands for.
    key->F_Search_Query_Filter_Event = [this](O_CustomControl&, O_Flds& filter) {
      filter.Add_Text_Fld("MODULE_ID", Module_Of(*this));
      filter.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
    };
    // The father is not part of the dictionary row, so it has to be fetched separately whenever
    // another report id is entered.
    key->OnChangeValue = [this](O_Control&) { Load_Father_Menu(); };
  }
  // One control serves two fields. Being not single-valued, it keeps a text per language, saved in
  // ANAME and LNAME.
  if (O_Control* name = Ctrl("ID_NAME")) {
    name->F_Saved2Disk = true;
    name->Single_Value(LOGIC_FALSE);
    name->Fld_Name_Arab("ANAME");
    name->Fld_Name_Latin("LNAME");
  }
  // Not saved with the dictionary row, because the father belongs to the menu item that After_Save
  // writes to S_MENU_TBL. A new choice refreshes the description box, and an id the active menu
  // does not know empties it.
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

// Get_Control is called through a const_cast so that const methods can look controls up too. The
// result is null for an unknown id and also for a control that is no O_Control, so callers test
// it.
O_Control* TO_USER_REP_DEF::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TO_USER_REP_DEF*>(this)->Get_Control(id));
}

void TO_USER_REP_DEF::Load_Father_Menu() {
  O_Control* id = Ctrl("USER_REP_ID");
  O_Control* father = Ctrl("FATHER_MENU_ID");
  if (id == nullptr || father == nullptr || Trim_Text(id->AsText()).empty()) return;
  // The father is read from the menu row by the two key fields, whose values are joined with ";"
  // in the same order as the field names.
  const std::string stored =
      Trim_Text(Get_Rec_Fld_Text(session_id(), "S_MENU_TBL", "COMP_ID;MENU_ID", "FATHER_ID",
                                 get_session_comp_id(session_id()) + ";" +
                                     User_Rep_Menu_Id(session_id(), Module_Of(*this), id->AsText())));
  // The combo is searched by stored value, not by caption, and an item is selected only when its
  // trimmed id equals the stored father exactly.
  if (auto* combo = dynamic_cast<O_ComboBox*>(father); combo != nullptr && !stored.empty())
    for (int i = 0; i < combo->Items_Count(); ++i)
      if (Trim_Text(combo->get_buffer_atext(i)) == stored) combo->Selected_Item(i);
}

T_Logic TO_USER_REP_DEF::O_DEFrmProp1Before_Save() {
  // The report's files hold statements the program runs: only an administrator defines them.
  if (const T_Result refused = check_admin_form(session_id()); refused != 0) return Execute_Error(refused);
  // Save_Rep_Menu makes the same checks again, but it runs after the dictionary row is written.
  // Refusing here keeps a definition from being stored whose menu item would then be turned down.
  O_Control* id = Ctrl("USER_REP_ID");
  if (id == nullptr || !Valid_User_Rep_Id(id->AsText())) return Execute_Error(-1108);
  // Set once more just before the save because it is half of the row's key, whatever the control
  // held until now.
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
  // Moves what is on the screen into the control's buffers, since the two language texts are read
  // from them below.
  name->DoScreen2Buffer();
  const std::string module = Module_Of(*this);
  const T_Result menu = Save_Rep_Menu(session_id(), module, id->AsText(), Trim_Text(name->AText()),
                                      Trim_Text(name->LText()), Father_Id(father));
  // The files are written even when the menu item was not.
  const T_Result files = Ensure_Rep_Files(session_id(), module, id->AsText());
  // The menu's error is reported ahead of the files' error. The files' answer is returned at the
  // end, once the running menu has been updated.
  if (menu != 0) return Execute_Error(menu);
  // The running menu shows the item at once, under its father.
  if (o_main_menu* running = Running_Menu_Services().Menu ? Running_Menu_Services().Menu() : nullptr)
    if (O_Menu_Item* father_item = running->Get_Menu_Item(Father_Id(father))) {
      const std::string item_id = User_Rep_Menu_Id(session_id(), module, id->AsText());
      // An item left from an earlier save is taken out first. Without this, saving the same report
      // again would show it twice, and a report moved to another father would stay under the old
      // one too.
      if (O_Menu_Item* old = running->Get_Menu_Item(item_id)) running->Take_Out(*old);
      std::unique_ptr<O_Menu_Item> item = running->Create_Menu_Item();
      item->Id(item_id);
      item->Father_Id = father_item->Id();
      item->ACaption = Trim_Text(name->AText());
      item->LCaption = Trim_Text(name->LText());
      item->Form_id = "O_Q_User_Rep";
      item->Form_Param = Trim_Text(id->AsText());
      item->Access_Type(T_Access_Type::REPORT_ACCESS);
      // In the running menu the new item starts with the permissions of its father.
      item->Perm().Assign(&father_item->Perm());
      // Ownership passes to the father here, so the local pointer is empty afterwards and every
      // property has to be set before this line.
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
  // Has to match the name under which the report form is registered at the end of this file.
  prop->ROForm_Id("O_R_USER_REP");
  prop->Caption().Assign("نموزج طلب تقرير", "Report Query Form");
  prop->OnStartForm = [this](platform::Component*) { O_RQFrmProp1StartForm(); };
  // The report's layout (its statements among them) is read before the report first runs, on every
  // road that fires it.
  prop->Before_Fire = [this](platform::Component*) {
    // GetROForm has already put the current report id into the report form, which the layout
    // loading needs. Firing again does no harm to the loaded layout, because the start method
    // works only once per form object.
    if (auto* ro = dynamic_cast<TO_R_User_Rep*>(GetROForm())) ro->O_ROFrmProp1StartForm();
  };
  Title().Assign("نموزج طلب تقرير", "Report Query Form");
  // The advanced selection: the list box of its ranges and its button (placed at the start).
  f_where_list = New_Where_List("WHERE_LIST", kDecl_Margin, O_Custom_Bar::kHeight, 400, 80);
  f_where_list->F_Saved2Disk = false;
  auto* adv = new o_button(this);
  adv->set_name("Adv_Selection");
  adv->ID("Adv_Selection");
  adv->set_parent(this);
  adv->Caption().Assign("إضافات", "Advanced");
  // The list box is 400 wide and begins one margin from the left, so 400 plus two margins leaves a
  // gap of one margin between it and the button.
  adv->set_bounds(400 + 2 * kDecl_Margin, O_Custom_Bar::kHeight + 30, 120, 26);
  adv->on_click = [this](platform::Component&) { Adv_SelectionClick(); };
  f_adv_btn = adv;
}

std::string TO_Q_User_Rep::Rep_Id() const { return Trim_Text(text_buffer()); }

// The id is handed over on each call, so the report form follows this form's current report. A
// report form of another class is returned untouched.
O_ROForm* TO_Q_User_Rep::GetROForm() {
  O_ROForm* ro = ROForm();
  if (auto* user = dynamic_cast<TO_R_User_Rep*>(ro)) user->rep_id = Rep_Id();
  return ro;
}

void TO_Q_User_Rep::O_RQFrmProp1StartForm() {
  const std::string rep = Rep_Id();
  const std::string module = Module_Of(*this);
  // An id that is not valid never reaches a file name: the path stays empty and the form opens
  // with its designed controls.
  const std::string path =
      Valid_User_Rep_Id(rep) ? Full_Path(session_id(), User_Rep_Criteria_File(session_id(), module, rep)) : "";
  if (path.empty() || !std::filesystem::is_regular_file(path)) {
    // Without its file the form keeps its designed controls and its own id.
    Arrange_Adv_Selection();
    return;
  }
  const std::string name = Get_Rep_Query_Name(session_id(), module, rep);
  Id(name);
  set_name(name);
  // Loading the file fills this list, so ranges from an earlier start are dropped first.
  F_Advanced_filter_list.clear();
  // Controls from this index on are the ones the file made, which lets the loop below leave the
  // designed ones where they are.
  const int designed = control_count();
  // The file's controls as any criteria form's definition file makes them (their sizes, buttons,
  // validation; its ADVANCE_BTN_SEC comes back through fill_Advanced_filter_list).
  Load_RQ_Form_From_Ini(path, *this);
  // The file places its controls in pixels of the area under the toolbar, where the list box of the
  // advanced selection stands first; Arrange_Adv_Selection moves them up into its place.
  const int below = O_Custom_Bar::kHeight + (f_where_list != nullptr ? f_where_list->height() : 0);
  int right = 0;
  for (int i = designed; i < control_count(); ++i) {
    platform::Control* c = control(i);
    auto* made = dynamic_cast<O_Control*>(c);
    if (made == nullptr) continue;
    // Only controls with a top fixed by the file are moved. With a list box 80 high, TOP=55 is
    // placed 135 below the toolbar's edge, and Arrange_Adv_Selection then takes the 80 off again,
    // which leaves 55.
    if (made->is_param_exist("PARAM_FIXED_TOP")) c->set_bounds(c->left(), c->top() + below, c->width(), c->height());
    right = std::max(right, c->left() + c->width());
  }
  Register_Controls();
  // The form is never made narrower than it is, nor than 560. A rightmost control ending at 700
  // asks for 700 plus the margin.
  set_client_size(std::max({client_width(), right + kDecl_Margin, 560}), client_height());
  Arrange_Adv_Selection();
}

// Closes the gap reserved for the list box, then either hides the advanced selection or puts it
// under the lowest control. The shift is relative, so each call moves the controls up by the
// list's height again; the start method calls it once on either of its paths.
void TO_Q_User_Rep::Arrange_Adv_Selection() {
  if (f_where_list == nullptr || f_adv_btn == nullptr) return;
  const int h = f_where_list->height();
  const bool offered = !F_Advanced_filter_list.empty();
  f_where_list->set_visible(offered);
  f_adv_btn->Visible(offered);
  int lowest = 0;
  for (int i = 0; i < control_count(); ++i) {
    // Hidden controls and those beginning above the toolbar's lower edge are skipped, so the
    // toolbar stays in place and hidden controls do not add to the height.
    platform::Control* c = control(i);
    if (c == nullptr || c == f_where_list || c == f_adv_btn || !c->visible() || c->top() < O_Custom_Bar::kHeight)
      continue;
    c->set_bounds(c->left(), c->top() - h, c->width(), c->height());
    lowest = std::max(lowest, c->top() + c->height());
  }
  // Without ranges in the criteria file there is nothing to choose from, so the form ends one
  // margin below its last visible control.
  if (!offered) {
    set_client_size(client_width(), std::max(O_Custom_Bar::kHeight, lowest) + kDecl_Margin);
    return;
  }
  // With a lowest edge of 200, below the toolbar, the list box begins at 205 and its button at
  // 235.
  const int top = std::max(O_Custom_Bar::kHeight, lowest) + 5;
  f_where_list->set_bounds(kDecl_Margin, top, f_where_list->width(), h);
  f_adv_btn->set_bounds(f_where_list->left() + f_where_list->width() + kDecl_Margin, top + 30, f_adv_btn->width(),
                        f_adv_btn->height());
  set_client_size(std::max(client_width(), f_adv_btn->left() + f_adv_btn->width() + kDecl_Margin),
                  top + h + kDecl_Margin);
}

void TO_Q_User_Rep::Apply_Adv_Selection() {
  if (F_Advanced_filter_list.empty()) return;
  Set_Adv_Selection_Where(session_id(), F_Advanced_filter_list, f_where_list, Extra_Where(), Language());
  f_where_list->Refresh_Lists();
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
  // Loading the layout here as well covers a report that is run without going through the criteria
  // form's Before_Fire. When it was loaded there, the call returns at once.
  report.Before_Event = [this](T_Logic&) {
    O_ROFrmProp1StartForm();
    // A report's own queries never stop it with a box, on the screen or printed straight away.
    if (!f_silent) {
      Push_Silent_Mode(LOGIC_TRUE);
      f_silent = true;
    }
  };
  report.After_Event = [this](O_CustomReport&) { End_Silence(); };
}

// A report that is destroyed before its After_Event, or while its form is still open, would leave
// its silent modes pushed for the rest of the program. Both are popped here if they are still
// held.
TO_R_User_Rep::~TO_R_User_Rep() {
  End_Silence();
  O_ROFrmProp1CloseForm();
}

// The flag pairs one pop with one push, so After_Event and the destructor may both call this.
void TO_R_User_Rep::End_Silence() {
  if (!f_silent) return;
  Pop_Silent_Mode();
  f_silent = false;
}

// Holds a silent mode of its own for as long as the form is open, separate from the one held
// during a run. The flag keeps a second activation from pushing again, and DeActivate_Form gives
// it back.
T_Result TO_R_User_Rep::Activate_Form() {
  const T_Result r = O_ROForm::Activate_Form();
  if (!f_open_silent) {
    Push_Silent_Mode(LOGIC_TRUE);
    f_open_silent = true;
  }
  return r;
}

void TO_R_User_Rep::DeActivate_Form() {
  O_ROFrmProp1CloseForm();
  O_ROForm::DeActivate_Form();
}

void TO_R_User_Rep::O_ROFrmProp1CloseForm() {
  if (!f_open_silent) return;
  Pop_Silent_Mode();
  f_open_silent = false;
}

void TO_R_User_Rep::O_ROFrmProp1StartForm() {
  if (f_started) return;
  // Set before the id is checked, so a form started without a valid id does not try to load again
  // later.
  f_started = true;
  // The criteria form's id takes precedence over the one stored here. Without a criteria form,
  // rep_id keeps what it was given.
  if (auto* q = dynamic_cast<TO_Q_User_Rep*>(RQForm())) rep_id = q->Rep_Id();
  if (!Valid_User_Rep_Id(rep_id)) return;
  // The module is taken from the criteria form when there is one, so that both forms derive their
  // file names from the same module.
  const std::string module = RQForm() != nullptr ? Module_Of(*RQForm()) : Module_Of(*this);
  f_loaded = Load_Rep_Layout_From_Ini(User_Rep_Layout_File(session_id(), module, rep_id), *this) == LOGIC_TRUE;
  const std::string name = Get_Rep_Layout_Name(session_id(), module, rep_id);
  Id(name);
  set_name(name);
}

// --- what the layout registers

void TO_R_User_Rep::add_grp_print_data(std::string_view grp_id, std::string_view flds) {
  // A group without fields is not registered, and Grp_check_event then falls back on the group's
  // own key.
  if (Trim_Text(flds).empty()) return;
  // Stored under the trimmed upper-case id, the form in which the group's name is looked up later.
  // Registering a group again replaces its fields.
  f_Grp_Print_List[Trim_Upper(grp_id)] = std::string(flds);
}

void TO_R_User_Rep::add_grp_fld_name_data(std::string_view grp_id, std::string_view arabic_flds,
                                          std::string_view latin_flds) {
  if (Trim_Text(arabic_flds).empty() && Trim_Text(latin_flds).empty()) return;
  f_Grp_flds_List[Trim_Upper(grp_id)] = {std::string(arabic_flds), std::string(latin_flds)};
}

void TO_R_User_Rep::add_ctrl_fld_name_data(std::string_view col_id, std::string_view ctrl_name) {
  // Kept as a list in the order of the layout, so when a column is bound to two controls, the
  // later one decides in Apply_Column_Controls.
  if (Trim_Text(ctrl_name).empty()) return;
  f_col_ctrl_fld_name_List.emplace_back(Trim_Upper(col_id), Trim_Upper(ctrl_name));
}

// --- the parameter sources

namespace {

// The text after the first "." (all of it without one).
std::string After_Dot(const std::string& text) {
  // "T.ACC_ID" gives "ACC_ID", and "A.B.C" gives "B.C", as only the first dot counts.
  const std::size_t dot = text.find('.');
  return dot == std::string::npos ? text : text.substr(dot + 1);
}

void Add_Query_Row(const O_Query* query, O_Flds& record) {
  // A query that is missing, closed or past its last row adds nothing, so callers can gather from
  // several sources without testing each one.
  if (query == nullptr || !query->Active() || query->Eof()) return;
  if (const std::unique_ptr<O_Flds> row = query->Flds()) record.Add_Flds(*row);
}

T_Strings Split_Names(const std::string& text, const char* separator) {
  T_Strings parts, names;
  Split_Text(text, separator, parts);
  // Blank parts are dropped: "A; ;B" split at ";" gives A and B.
  for (const std::string& p : parts)
    if (std::string n = Trim_Text(p); !n.empty()) names.push_back(std::move(n));
  return names;
}

}  // namespace

// Works on the values, not on the field names: a criteria control may hold a field name with its
// table alias, such as "T.ACC_ID", while the lookups here use the bare name.
void TO_R_User_Rep::Strip_Text_Aliases(O_Flds& record) {
  for (int i = 0; i < record.count(); ++i)
    if (O_Fld* fld = record.Get(i); fld != nullptr && fld->Data_Type() == T_Data_Type::IS_TEXT)
      fld->AsText(After_Dot(fld->AsText()));
}

O_Query* TO_R_User_Rep::F_Rep_query() const { return Report() != nullptr ? Report()->Query : nullptr; }

o_rep_table_abs* TO_R_User_Rep::First_Table() const { return dynamic_cast<o_rep_table_abs*>(first_Rep_Table()); }

O_Query* TO_R_User_Rep::F_table_row_query() const {
  const o_rep_table_abs* table = First_Table();
  // The row statement is found under the table's name with the kind SQL_ROW. Only the first table
  // of the report can have one, since First_Table is the only table asked.
  return table != nullptr ? Find_Layout_Query(table->Name, "SQL_ROW") : nullptr;
}

void TO_R_User_Rep::Add_Criteria_Flds(O_Flds& record) const { Get_Query_Flds(Language(), record); }

void TO_R_User_Rep::Add_Main_Query_Flds(O_Flds& record) const { Add_Query_Row(F_Rep_query(), record); }

void TO_R_User_Rep::Add_Header_Items_Flds(O_Flds& record) const {
  const O_PageHeader* header = Rep_Page_Header();
  const O_CustomReport* report = Report();
  // Before the first page exists there are no header values to read, so nothing is added.
  if (header == nullptr || report == nullptr || report->Pages.count() == 0) return;
  // Each item's value as the page being made shows it, in the first language.
  const O_Rep_Page& page = *report->Pages.Get_Item(report->Pages.count() - 1);
  for (int i = 0; i < page.Element_Count(); ++i) {
    const O_Element* element = page.Get_Element(i);
    const auto* item = dynamic_cast<const O_Rep_Custom_Item*>(element->Parent_Item);
    // Elements of other parts of the page are passed over. A field already in the record stays, so
    // for a name that occurs twice the first value holds.
    if (item == nullptr || item->Parent() != header || record.Fld_Is_Exist(item->Name) != nullptr) continue;
    O_Value value(item->Item_Data_Type());
    value.Assign_Value(&element->Arabic_Value);
    record.Add_Fld(item->Name, value);
  }
}

void TO_R_User_Rep::Add_Table_Query_Flds(O_Flds& record) const {
  if (const o_rep_table_abs* table = First_Table()) Add_Query_Row(table->Query, record);
}

void TO_R_User_Rep::Add_Table_Row_Flds(O_Flds& record) const {
  if (const o_rep_table_abs* table = First_Table()) record.Add_Flds(table->Row_Data_AsFlds);
}

// --- the own statements

std::unique_ptr<O_Flds> TO_R_User_Rep::Run_Own_Query(O_Query& query, O_Flds& params) {
  // Changes the caller's parameters. The result is never null: a statement that fails or finds no
  // row gives an empty record, and callers test its count.
  Strip_Text_Aliases(params);
  auto row = std::make_unique<O_Flds>();
  // Closed before the new parameters are set, because the same query object is run again for each
  // row, item or column.
  query.Close();
  query.Query_Flds(&params);
  if (query.Open_Query(session_id()) == 0 && query.Active()) {
    query.First();
    // Only the first row is used, and it has to be copied before the query is closed below.
    Add_Query_Row(&query, *row);
  }
  query.Close();
  return row;
}

std::unique_ptr<O_Flds> TO_R_User_Rep::Run_Item_Query(const O_Rep_Custom_Item& item) {
  O_Query* query = Find_Layout_Query(item.Name, "ITEM_SQL");
  // Null says that the item has no statement of its own, which differs from the empty record of a
  // statement without rows.
  if (query == nullptr) return nullptr;
  O_Flds params;
  Add_Criteria_Flds(params);
  Add_Header_Items_Flds(params);
  Add_Main_Query_Flds(params);
  return Run_Own_Query(*query, params);
}

std::unique_ptr<O_Flds> TO_R_User_Rep::Run_Column_Query(const O_Rep_Column& column) {
  O_Query* query = Find_Layout_Query(column.Name, "COL_SQL");
  if (query == nullptr) return nullptr;
  O_Flds params;
  Add_Criteria_Flds(params);
  Add_Header_Items_Flds(params);
  Add_Main_Query_Flds(params);
  // A column is filled while a table row is being printed, so its statement can also use the
  // table's query row, the row's data and the result of SQL_ROW, none of which Run_Item_Query
  // offers.
  Add_Table_Query_Flds(params);
  Add_Table_Row_Flds(params);
  params.Add_Flds(f_table_row_query_flds);
  return Run_Own_Query(*query, params);
}

// --- the hooks at print time

void TO_R_User_Rep::assign_query_params_flds(o_rep_table_abs& /*table*/, O_Flds& record) {
  // These are the parameters for the table's own query, so only sources outside the table are
  // gathered.
  Add_Criteria_Flds(record);
  Add_Main_Query_Flds(record);
  Add_Header_Items_Flds(record);
}

void TO_R_User_Rep::Apply_Column_Controls() {
  o_rep_table_abs* table = First_Table();
  if (table == nullptr) return;
  for (const auto& [col_id, ctrl_id] : f_col_ctrl_fld_name_List) {
    O_Rep_Column* column = table->Column(col_id);
    O_Control* control = Get_Control_Of(ctrl_id);
    if (column == nullptr || control == nullptr) continue;
    // The user's choice in the criteria control decides which field the column shows. The alias is
    // cut off and the same field is used for both languages.
    const std::string field = After_Dot(Trim_Text(control->AsText()));
    column->Fld_Name_Arab = field;
    column->Fld_Name_Latin = field;
  }
}

void TO_R_User_Rep::user_befor_print_Row(T_Logic& result) {
  // Cleared for each row; otherwise a row whose statement finds nothing would print the values of
  // the row before it. The columns read this record afterwards, so it has to be filled here, ahead
  // of them.
  f_table_row_query_flds.clear_data();
  Apply_Column_Controls();
  if (O_Query* row_query = F_table_row_query()) {
    O_Flds params;
    Add_Criteria_Flds(params);
    Add_Main_Query_Flds(params);
    Add_Header_Items_Flds(params);
    Add_Table_Query_Flds(params);
    if (const std::unique_ptr<O_Flds> row = Run_Own_Query(*row_query, params)) f_table_row_query_flds.Add_Flds(*row);
  }
  result = LOGIC_TRUE;
}

void TO_R_User_Rep::user_item_arabic_Value_Event(O_Rep_Custom_Item& item, O_Value& value) {
  const std::unique_ptr<O_Flds> row = Run_Item_Query(item);
  // Without a statement or a row, the value prepared for the item stays as it is.
  if (row == nullptr || row->count() == 0) return;
  const T_Data_Type type = value.Data_Type();
  value.Assign_Value(&row->Get(0)->Value());
  // Assigning brings the query field's data type along with the value, so the item's own type is
  // put back.
  value.Data_Type(type);
}

// A report shown in the second language shows the item's first-language value: an item's own query
// gives one value for both.
void TO_R_User_Rep::user_item_latin_Value_Event(O_Rep_Custom_Item& item, O_Value& value) {
  user_item_arabic_Value_Event(item, value);
}

// Tries the sources in a fixed order: the column's own COL_SQL statement, then the field chosen in
// a criteria control, then the column's field name for the language. Where no value is found, the
// value passed in stays as it is.
void TO_R_User_Rep::Get_Column_Value(O_Rep_Column& column, O_Value& value, T_Language language) {
  const T_Data_Type type = value.Data_Type();
  if (const std::unique_ptr<O_Flds> row = Run_Column_Query(column)) {
    if (row->count() > 0) {
      value.Assign_Value(&row->Get(0)->Value());
      value.Data_Type(type);
    }
    // A column with its own statement ends here even when that statement found no row, so it does
    // not fall back on a field of the table.
    return;
  }
  std::string field;
  if (O_Control* control = Get_Control_Of(Trim_Text(column.Fld_Name_Arab)); control != nullptr)
    field = After_Dot(Trim_Text(control->AsText()));
  else
    field = column.Single_Value == LOGIC_FALSE && language == T_Language::LATIN ? column.Fld_Name_Latin
                                                                                 : column.Fld_Name_Arab;
  if (Trim_Text(field).empty()) return;
  O_Flds sources;
  Add_Header_Items_Flds(sources);
  Add_Table_Query_Flds(sources);
  Add_Table_Row_Flds(sources);
  sources.Add_Flds(f_table_row_query_flds);
  if (const O_Fld* fld = sources.Fld_Is_Exist(Trim_Text(field))) {
    value.Assign_Value(&fld->Value());
    value.Data_Type(type);
  }
}

// The names say Arabic and Latin, but the hooks stand for the first and second language: this one
// passes Get_Lang1, the next one the other of the two.
void TO_R_User_Rep::user_col_arabic_Value_Event(O_Rep_Column& column, O_Value& value, int /*row_no*/) {
  Get_Column_Value(column, value, Get_Lang1());
}

void TO_R_User_Rep::user_col_latin_Value_Event(O_Rep_Column& column, O_Value& value, int /*row_no*/) {
  Get_Column_Value(column, value, Get_Lang1() == T_Language::ARABIC ? T_Language::LATIN : T_Language::ARABIC);
}

void TO_R_User_Rep::Grp_check_event(O_Rep_Group& group, O_Flds& record) {
  if (const O_Query* main = F_Rep_query(); main != nullptr && main->Active() && !main->Eof()) {
    O_Flds row;
    Add_Query_Row(main, row);
    T_Strings names;
    const auto print = f_Grp_Print_List.find(Trim_Upper(group.Name));
    // The registered text with "_C" appended names a criteria control in which the user picks the
    // fields: for "ACC_ID" that is "ACC_ID_C". The control's text is split at commas, the layout's
    // own list at semicolons.
    O_Control* chooser = print != f_Grp_Print_List.end() ? Get_Control_Of(print->second + "_C") : nullptr;
    if (chooser != nullptr)
      names = Split_Names(chooser->AsText(), ",");
    else if (print != f_Grp_Print_List.end())
      names = Split_Names(print->second, ";");
    // Names the main row does not have are passed over, and the field is recorded under the name
    // it has in the row.
    for (const std::string& name : names)
      if (const O_Fld* fld = row.Fld_Is_Exist(After_Dot(name)))
        record.Add_Fld(fld->fld_Name, fld->Value());
  }
  // A group the report's rows give no field keeps its own key fields.
  if (record.count() == 0) group.Read_Key(record);
}

// Builds a caption such as "Account 1010 Cash" from "ACC_ID;ANAME": the main row gives 1010, the
// dictionary of ACC_ID the name Account, and its code row the ANAME that the main row lacks. A
// group with no fields registered for the language keeps the caption it has.
void TO_R_User_Rep::Build_Group_Caption(const O_Rep_Custom_Item& group, O_Value& value, T_Language language) {
  const auto pair = f_Grp_flds_List.find(Trim_Upper(group.Name));
  if (pair == f_Grp_flds_List.end()) return;
  const bool first = language == Get_Lang1();
  const std::string list = first ? pair->second.first : pair->second.second;
  if (Trim_Text(list).empty()) return;
  T_Strings names;
  for (const std::string& name : Split_Names(list, ";")) {
    // A name that is the id of a criteria control is replaced by the fields chosen in it, and any
    // other name is taken as a field.
    O_Control* control = Get_Control_Of(name);
    if (control == nullptr) {
      names.push_back(name);
      continue;
    }
    for (std::string& chosen : Split_Names(control->AsText(), ";")) names.push_back(std::move(chosen));
  }
  O_Flds main_row;
  Add_Main_Query_Flds(main_row);
  O_Flds code_row;
  bool code_read = false;
  std::string text;
  const auto append = [&text](const std::string& part) {
    if (Trim_Text(part).empty()) return;
    text += text.empty() ? part : " " + part;
  };
  for (const std::string& full : names) {
    const std::string name = After_Dot(full);
    if (const O_Fld* fld = main_row.Fld_Is_Exist(name)) {
      // One code row serves the whole caption. Once it has been read, later fields get no
      // dictionary name in front, but while reading fails the next field may try.
      if (!code_read)
        if (O_Dict* dict = get_session_dict_by_fld_name(session_id(), name)) {
          // The code's dictionary names it, and its row completes the names the report lacks.
          append(language == T_Language::ARABIC ? dict->Obj_Name.AText() : dict->Obj_Name.LText());
          code_read = read_dict_code_row(dict, fld->AsText(), "", LOGIC_FALSE, code_row) == 0;
        }
      append(Trim_Text(fld->AsText()));
    } else if (const O_Fld* looked = code_row.Fld_Is_Exist(name)) {
      append(Trim_Text(looked->AsText()));
    }
  }
  value.Data_Type(T_Data_Type::IS_TEXT);
  value.AsText(text);
}

void TO_R_User_Rep::get_grp_Arabic_caption(O_Rep_Custom_Item& group, O_Value& value) {
  Build_Group_Caption(group, value, Get_Lang1());
}

void TO_R_User_Rep::get_grp_Latin_caption(O_Rep_Custom_Item& group, O_Value& value) {
  Build_Group_Caption(group, value,
                      Get_Lang1() == T_Language::ARABIC ? T_Language::LATIN : T_Language::ARABIC);
}

// ---------------------------------------------------------------------------------------------

void Register_User_Report_Forms() {
  // These names are used as text elsewhere: the menu item's FORM_ID and the criteria form's
  // ROForm_Id refer to them, so renaming one here means changing it there too.
  Register_Form_Class("O_USER_REP_DEF", [](platform::Component* o) { return new TO_USER_REP_DEF(o); });
  Register_Form_Class("O_Q_User_Rep", [](platform::Component* o) { return new TO_Q_User_Rep(o); });
  Register_Form_Class("O_R_USER_REP", [](platform::Component* o) { return new TO_R_User_Rep(o); });
}

void Unregister_User_Report_Forms() {
  // Has to list the same three names that are registered above.
  for (const char* id : {"O_USER_REP_DEF", "O_Q_User_Rep", "O_R_USER_REP"}) Unregister_Form_Class(id);
}

}  // namespace zyl
