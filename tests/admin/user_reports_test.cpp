// The users' own reports through the real menu: the administrator defines report 00000001 under the
// ledger's Reports branch on "Users Reports Definition"; the save writes its menu item
// "Q_GL_<company>_00000001", the default criteria file with its four sections and an empty layout
// file (a second save leaves an edited file as it is); the new menu item opens the report's criteria
// form built from that file, which fires the report form of the layout; while that report is open no
// message box shows. A normal user, logged in through the log-in, cannot define one.
// A criteria file's own sizes, buttons and advanced selection shape the criteria form, and a layout
// file's own statements (an item's, a column's, the table's row query), a column chosen on the
// criteria form and a group caption read from a code's dictionary row are read back from the report.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "../reporting/column_cells.h"
#include "../reporting/pdf_words.h"
#include "../reporting/print_capture.h"
#include "admin/user_reports.h"
#include "admin_fixture.h"
#include "controls/custom_buttons.h"
#include "controls/list_box.h"
#include "controls/pre_edit.h"
#include "database/schema.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/toolbars.h"
#include "ledger_reports/adv_selection.h"
#include "reporting/model/elements.h"
#include "reporting/tables/rep_table.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/records.h"
#include "dictionary/admin_rights.h"
#include "forms/data_ctrl_makers.h"
#include "foundation/basic_session.h"
#include "foundation/scramble.h"
#include "shell/active_menu.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

class User_Reports_Test : public test_admin::Admin_Module_Test {
 protected:
  static void SetUpTestSuite() { Set_Password_Hash_Limits(Min_Password_Hash_Limits()); }
  static void TearDownTestSuite() { Set_Password_Hash_Limits(Default_Password_Hash_Limits()); }
  void SetUp() override {
    Admin_Module_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Data_Ctrl_Makers();
    Prepare_Location();
    // The ledger's menu with its stored rows, as the program's menu builder makes it.
    kept_modules_ = Linked_Modules();
    Linked_Modules() = {"GL"};
    Set_Module_Menu_Builder([](std::string_view sid, std::string_view module_id, std::string_view comp_id,
                               std::string_view) -> std::unique_ptr<o_main_menu> {
      if (module_id != "GL") return nullptr;
      O_ZYLMenu tree;
      tree.module_id = "GL";
      O_ZYLMenuItem& reports = tree.Items.Add({.Id = "GL_REPORTS", .ACaption = "التقارير", .LCaption = "Reports",
                                               .Access_Type = T_Access_Type::REPORT_ACCESS});
      reports.Add({.Id = "R_TRIAL", .ACaption = "ميزان المراجعة", .LCaption = "Trial balance",
                   .Form_id = "Q_GL_TRIAL", .Access_Type = T_Access_Type::REPORT_ACCESS});
      auto menu = std::make_unique<O_Active_Main_Menu>();
      menu->Assign_From_ZYLMenu(&tree);
      menu->Id = "GL";
      menu->Comp_Id = std::string(comp_id);
      Load_Menu_Table_Rows(sid, "GL", *menu);
      return menu;
    });
  }
  void TearDown() override {
    if (!kept_modules_.empty() || !IsSkipped()) Linked_Modules() = kept_modules_;
    Admin_Module_Test::TearDown();
  }
  T_Strings kept_modules_;

  template <class F>
  F* Click(const std::string& item_id) {
    return Click_Menu_Item<F>(item_id);
  }
  static void Choose_Father(TO_USER_REP_DEF& f, const std::string& id) {
    auto* box = dynamic_cast<O_ComboBox*>(Ctrl(f, "FATHER_MENU_ID"));
    ASSERT_NE(box, nullptr);
    int chosen = -1;
    for (int i = 0; i < box->Items_Count(); ++i)
      if (box->get_buffer_atext(i) == id) chosen = i;
    std::string all;
    for (int i = 0; i < box->Items_Count(); ++i) all += box->get_buffer_atext(i) + ",";
    ASSERT_GE(chosen, 0) << all;
    box->Selected_Item(chosen);
  }
  // Defines a report on the definition form; what the form showed.
  void Define(TO_USER_REP_DEF& f, const std::string& id, const std::string& lname) {
    Type(f, "USER_REP_ID", id);
    O_Control* name = Ctrl(f, "ID_NAME");
    name->AText("تقرير " + lname);
    name->LText(lname);
    Choose_Father(f, "GL_REPORTS");
    shown.clear();
    platform::simulate_key(f, platform::vk::f(2));
  }
  static std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
};

TEST_P(User_Reports_Test, ADefinitionWritesItsFilesAndMenuItemAndOpensFromIt) {
  ASSERT_FALSE(get_session_path(session_id()).empty());
  auto* def = Click<TO_USER_REP_DEF>("_USER_REP_DEF");
  ASSERT_NE(def, nullptr);
  // The places offered read apart: the ledger's "Reports" and the one under System Tools are two
  // branches of the same caption, told by their path.
  {
    auto* fathers = dynamic_cast<O_ComboBox*>(Ctrl(*def, "FATHER_MENU_ID"));
    ASSERT_NE(fathers, nullptr);
    const std::vector<std::string>& offered = fathers->Combo()->items();
    EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()).size(), offered.size())
        << ::testing::PrintToString(offered);
    EXPECT_THAT(offered, ::testing::Contains("Reports"));
    EXPECT_THAT(offered, ::testing::Contains("System Tools › Reports"));
  }
  Define(*def, "1", "Stock Movement");
  Png(*def, "user_rep_def_en");
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("saved"), std::string::npos) << shown.back();
  const std::string menu_id = "Q_GL_" + comp_ + "_00000001";
  EXPECT_EQ(Trim_Text(Cell("S_DICT_VAL_TBL", "COMP_ID;DICT_TYPE_ID;DICT_VAL_ID", "LNAME", comp_ + ";USER_REP;00000001")),
            "Stock Movement");
  EXPECT_EQ(Trim_Text(Cell("S_MENU_TBL", "COMP_ID;MENU_ID", "FORM_ID", comp_ + ";" + menu_id)), "O_Q_User_Rep");
  EXPECT_EQ(Trim_Text(Cell("S_MENU_TBL", "COMP_ID;MENU_ID", "FORM_PARAM", comp_ + ";" + menu_id)), "00000001");
  EXPECT_EQ(Trim_Text(Cell("S_MENU_TBL", "COMP_ID;MENU_ID", "FATHER_ID", comp_ + ";" + menu_id)), "GL_REPORTS");
  EXPECT_EQ(Trim_Text(Cell("S_MENU_TBL", "COMP_ID;MENU_ID", "ACCESSTYPE", comp_ + ";" + menu_id)), "QUERYREPORT");

  // The default criteria file: four sections, each key in its order, three empty lines after each.
  const fs::path folder = fs::path(get_session_path(session_id())) / "UREP";
  const std::string urq = (folder / (menu_id + ".URQ")).string();
  const std::string urp = (folder / ("R_GL_" + comp_ + "_00000001.URP")).string();
  ASSERT_TRUE(fs::exists(urq));
  ASSERT_TRUE(fs::exists(urp));
  EXPECT_EQ(fs::file_size(urp), 0u);
  const std::vector<std::string> lines = Lines(urq);
  std::vector<std::string> sections;
  for (const std::string& l : lines)
    if (!l.empty() && l[0] == '[') sections.push_back(l);
  EXPECT_EQ(sections, (std::vector<std::string>{"[FROM_ID]", "[TO_ID]", "[FROM_DATE]", "[TO_DATE]"}));
  ASSERT_GE(lines.size(), 15u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 15),
            (std::vector<std::string>{"[FROM_ID]", "CTRL_TYPE=ID", "LEFT=5", "TOP=5", "HEIGHT=20", "WIDTH=200",
                                      "CAPTION_WIDTH=100", "BUTTON_VISIBLE=1", "ACAPTION=من رقم", "LCAPTION=From Id",
                                      "DICT_ID=ST_ITEM", "VALIDATE=1", "", "", ""}));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "LEFT=250"), lines.end());

  // An edited file stays as it is when the definition is saved again.
  { std::ofstream(urq, std::ios::app) << "[NOTE_TEXT]\nCTRL_TYPE=TEXT\nLEFT=5\nTOP=80\nLCAPTION=Note\n"; }
  const auto edited = Lines(urq);
  Define(*def, "1", "Stock Movement Report");
  EXPECT_EQ(Lines(urq), edited);
  delete def;
  platform::Application::instance().process_messages();

  // A report named in one language only is named so in both: its Arabic menu item is not blank.
  def = Click<TO_USER_REP_DEF>("_USER_REP_DEF");
  ASSERT_NE(def, nullptr);
  Type(*def, "USER_REP_ID", "7");
  Type(*def, "ID_NAME", "Latin Only");
  Choose_Father(*def, "GL_REPORTS");
  shown.clear();
  platform::simulate_key(*def, platform::vk::f(2));
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("saved"), std::string::npos) << shown.back();
  const std::string latin_only = "Q_GL_" + comp_ + "_00000007";
  EXPECT_EQ(Trim_Text(Cell("S_MENU_TBL", "COMP_ID;MENU_ID", "ACAPTION", comp_ + ";" + latin_only)), "Latin Only");
  def->close();
  Main_Menu_List().Clear();  // the menu as the next log-in builds it, from the rows stored
  ASSERT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
  ASSERT_NE(Active_Main_Menu().Get_Menu_Item(latin_only), nullptr);
  EXPECT_EQ(Active_Main_Menu().Get_Menu_Item(latin_only)->ACaption, "Latin Only");

  // The menu item opens the report's criteria form, built from its file, which fires the report.
  auto* q = Click<TO_Q_User_Rep>(menu_id);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Rep_Id(), "00000001");
  EXPECT_EQ(q->name(), menu_id);
  for (const char* id : {"FROM_ID", "TO_ID", "FROM_DATE", "TO_DATE", "NOTE_TEXT"}) EXPECT_NE(Ctrl(*q, id), nullptr) << id;
  Png(*q, "user_rep_criteria_en");
  platform::simulate_key(*q, platform::vk::f(4));
  auto* ro = dynamic_cast<TO_R_User_Rep*>(q->ROForm());
  ASSERT_NE(ro, nullptr);
  EXPECT_TRUE(ro->Layout_Loaded());
  EXPECT_EQ(ro->name(), "R_GL_" + comp_ + "_00000001");
  EXPECT_EQ(ro->rep_id, "00000001");
  Png(*ro, "user_rep_report_en");
  // While the report is open no message box shows; once it is closed they show again.
  shown.clear();
  Show_Msg(T_Language::LATIN, "رسالة", "Hidden");
  EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
  ro->close();
  platform::Application::instance().process_messages();
  Show_Msg(T_Language::LATIN, "رسالة", "Shown again");
  EXPECT_EQ(shown, (std::vector<std::string>{"Shown again"}));
}

// User reports and user list reports make their menu ids alike from codes numbered apart: a report
// whose id is a list report's item is refused, and that item stays the list report's.
TEST_P(User_Reports_Test, AReportNeverTakesAListReportsMenuItem) {
  const std::string menu_id = "Q_GL_" + comp_ + "_00000003";
  O_Flds row;
  row.Add_Text_Fld("COMP_ID", comp_);
  row.Add_Text_Fld("MENU_ID", menu_id);
  row.Add_Text_Fld("MODULE_ID", "GL");
  row.Add_Text_Fld("FATHER_ID", "GL_REPORTS");
  row.Add_Text_Fld("LCAPTION", "Accounts list");
  row.Add_Text_Fld("FORM_ID", "O_Q_Prn_List");
  row.Add_Text_Fld("FORM_PARAM", "GL_AC_FORM;00000003");
  ASSERT_EQ(Add_Rec(session_id(), "00", "S_MENU_TBL", row), 0);
  auto* def = Click<TO_USER_REP_DEF>("_USER_REP_DEF");
  ASSERT_NE(def, nullptr);
  Define(*def, "3", "Clash");
  EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                         [](const std::string& m) { return m.find("1113") != std::string::npos; }),
            shown.end())
      << ::testing::PrintToString(shown);
  EXPECT_EQ(Trim_Text(Cell("S_MENU_TBL", "COMP_ID;MENU_ID", "FORM_ID", comp_ + ";" + menu_id)), "O_Q_Prn_List");
  EXPECT_EQ(Trim_Text(Cell("S_MENU_TBL", "COMP_ID;MENU_ID", "LCAPTION", comp_ + ";" + menu_id)), "Accounts list");
  EXPECT_EQ(Trim_Text(Cell("S_DICT_VAL_TBL", "COMP_ID;DICT_TYPE_ID;DICT_VAL_ID", "LNAME", comp_ + ";USER_REP;00000003")), "");
  EXPECT_EQ(Save_Rep_Menu(session_id(), "GL", "00000003", "ت", "Clash", "GL_REPORTS"), -1113);
  def->close();
}

TEST_P(User_Reports_Test, ANormalUserCannotDefineAReport) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Log_In("CLERK", "Clerk-pass1");
  EXPECT_EQ(Save_Rep_Menu(session_id(), "GL", "00000002", "ت", "Mine", "GL_REPORTS"), ADMIN_ONLY);
  EXPECT_EQ(Ensure_Rep_Files(session_id(), "GL", "00000002"), ADMIN_ONLY);
  auto* def = Open_By_Id<TO_USER_REP_DEF>("O_USER_REP_DEF");
  ASSERT_NE(def, nullptr);
  Type(*def, "USER_REP_ID", "2");
  O_Control* name = Ctrl(*def, "ID_NAME");
  name->LText("Mine");
  shown.clear();
  platform::simulate_key(*def, platform::vk::f(2));
  EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                         [](const std::string& m) { return m.find("1101") != std::string::npos; }),
            shown.end());
  EXPECT_EQ(Trim_Text(Cell("S_DICT_VAL_TBL", "COMP_ID;DICT_TYPE_ID;DICT_VAL_ID", "LNAME", comp_ + ";USER_REP;00000002")), "");
  EXPECT_FALSE(fs::exists(fs::path(get_session_path(session_id())) / "UREP" / ("Q_GL_" + comp_ + "_00000002.URQ")));
  // A file name climbing out of the data folder is no report id.
  EXPECT_FALSE(Valid_User_Rep_Id("../x"));
}

// A report of the users' own: the accounts of a small table with their lines, its dictionary
// "URACC" ("Accounts") in the running company.
class User_Report_Layout_Test : public User_Reports_Test {
 protected:
  void SetUp() override {
    User_Reports_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Table_Schema("T_UREP_ACC_TBL", {"ACC_ID;C;20", "ANAME;C;100", "LNAME;C;100"});
    Register_Table_Schema("T_UREP_TRN_TBL", {"ACC_ID;C;20", "NOTE;C;40", "REF;C;20", "AMOUNT;N;20"});
    for (auto& [table, name, id] : {std::tuple{&acc_, "T_UREP_ACC_TBL", "TUA"}, std::tuple{&trn_, "T_UREP_TRN_TBL", "TUT"}}) {
      *table = std::make_unique<O_Table_Info>();
      (*table)->Name(name);
      (*table)->Module_Id("GL");
      (*table)->Table_Id(id);
      (*table)->DB_Type(T_DB_TYPE::DATA_DB_TYPE);
      ASSERT_EQ(Prepare_Table(session_id(), **table, *Get_Table_Schema(name)), 0);
    }
    auto* d = new O_Dict("URACC");
    d->Obj_Name.Assign("الحسابات", "Accounts");
    d->Caption.Assign("الحساب", "Account");
    d->Fld_Names_Arab("ACC_ID");
    d->Fld_Names_Latin("ACC_ID");
    d->Name_AFld_Name = "ANAME";
    d->Name_LFld_Name = "LNAME";
    d->Status = T_Dict_Status::dtBasic;
    d->Master_Table_Info(acc_.get());
    ASSERT_EQ(add_session_dict(session_id(), "GL", d), 0);
    for (const auto& [id, aname, lname] : {std::tuple{"1101", "صندوق", "Cash box"}, std::tuple{"1102", "بنك", "Bank"}}) {
      O_Flds row;
      row.Add_Text_Fld("ACC_ID", id);
      row.Add_Text_Fld("ANAME", aname);
      row.Add_Text_Fld("LNAME", lname);
      ASSERT_EQ(Add_Rec(session_id(), "GL", "T_UREP_ACC_TBL", row), 0);
    }
    for (const auto& [acc, note, ref, amount] : {std::tuple{"1101", "a1", "R-1", 10}, std::tuple{"1101", "a2", "R-2", 20},
                                                 std::tuple{"1102", "b1", "R-3", 5}}) {
      O_Flds row;
      row.Add_Text_Fld("ACC_ID", acc);
      row.Add_Text_Fld("NOTE", note);
      row.Add_Text_Fld("REF", ref);
      row.Add_Num_Fld("AMOUNT", amount);
      ASSERT_EQ(Add_Rec(session_id(), "GL", "T_UREP_TRN_TBL", row), 0);
    }
    ASSERT_EQ(Save_Rep_Menu(session_id(), "GL", "00000005", "حسابات", "Accounts report", "GL_REPORTS"), 0);
    ASSERT_EQ(Ensure_Rep_Files(session_id(), "GL", "00000005"), 0);
    folder_ = fs::path(get_session_path(session_id())) / "UREP";
  }
  void TearDown() override {
    User_Reports_Test::TearDown();
    acc_.reset();
    trn_.reset();
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }
  std::string Criteria_File() const { return (folder_ / ("Q_GL_" + comp_ + "_00000005.URQ")).string(); }
  std::string Layout_File() const { return (folder_ / ("R_GL_" + comp_ + "_00000005.URP")).string(); }
  TO_Q_User_Rep* Open() { return Click<TO_Q_User_Rep>("Q_GL_" + comp_ + "_00000005"); }
  static std::vector<std::string> Cells(const O_CustomReport& report, const O_Rep_Column* column) {
    std::vector<std::string> texts;
    for (const O_Element* e : testing::Column_Cells(report, column, T_Element_Parent::epColumnData))
      texts.push_back(Trim_Text(e->Latin_Value().AsText()));
    return texts;
  }
  // The page's texts of the elements of one kind (or of one item).
  static std::vector<std::string> Texts(const O_Rep_Page& page, T_Element_Parent kind, const void* item = nullptr) {
    std::vector<std::string> texts;
    for (int i = 0; i < page.Element_Count(); ++i) {
      const O_Element* e = page.Get_Element(i);
      if (item != nullptr ? static_cast<const void*>(e->Parent_Item) == item : e->Element_Parent == kind)
        texts.push_back(Trim_Text(e->Latin_Value().AsText()));
    }
    return texts;
  }
  std::unique_ptr<O_Table_Info> acc_, trn_;
  fs::path folder_;
};

// The default criteria file names no dictionary for the advanced selection: its button and list box
// hide and the criteria sit where the list box would have been; the file's sizes and buttons hold
// (its dates show their calendar buttons). A file naming dictionaries shows both under the criteria.
TEST_P(User_Report_Layout_Test, TheCriteriaFileShapesTheCriteriaForm) {
  auto* q = Open();
  ASSERT_NE(q, nullptr);
  Png(*q, "user_rep_criteria_plain_en");
  auto* list = q->find_component("WHERE_LIST");
  auto* adv = dynamic_cast<o_button*>(q->find_component("Adv_Selection"));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(adv, nullptr);
  const int list_height = dynamic_cast<platform::Control*>(list)->height();
  EXPECT_FALSE(dynamic_cast<platform::Control*>(list)->visible());
  EXPECT_FALSE(adv->Visible());
  EXPECT_TRUE(q->Advanced_Filter_List().empty());
  O_Control* from = Ctrl(*q, "FROM_ID");
  ASSERT_NE(from, nullptr);
  EXPECT_LT(from->top(), O_Custom_Bar::kHeight + list_height) << "moved up by the list box's height";
  for (const char* id : {"FROM_ID", "TO_ID", "FROM_DATE", "TO_DATE"}) {
    O_Control* c = Ctrl(*q, id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_EQ(c->width(), 200) << id;
    EXPECT_EQ(c->Caption_Width(), 100) << id;
    auto* edit = dynamic_cast<O_PreEDIT*>(c);
    ASSERT_NE(edit, nullptr) << id;
    EXPECT_TRUE(edit->Button_Visible()) << id;
  }
  EXPECT_EQ(Ctrl(*q, "FROM_ID")->F_Validate_Foreign, LOGIC_TRUE);
  q->close();
  platform::Application::instance().process_messages();

  Write(fs::path(Criteria_File()).filename().string(),
        "[FROM_ID]\nCTRL_TYPE=ID\nLEFT=5\nTOP=5\nWIDTH=260\nCAPTION_WIDTH=120\nBUTTON_VISIBLE=0\nLCAPTION=From Id\n"
        "DICT_ID=URACC\nVALIDATE=1\n[TO_ID]\nCTRL_TYPE=ID\nLEFT=5\nTOP=30\nLCAPTION=To Id\nDICT_ID=URACC\n"
        "[ADVANCE_BTN_SEC]\nDICT1=URACC\nDICT2=NO SUCH;DROP\n");
  q = Open();
  ASSERT_NE(q, nullptr);
  Png(*q, "user_rep_criteria_advanced_en");
  EXPECT_EQ(q->Advanced_Filter_List(), (T_Strings{"URACC"}));
  list = q->find_component("WHERE_LIST");
  adv = dynamic_cast<o_button*>(q->find_component("Adv_Selection"));
  auto* box = dynamic_cast<platform::Control*>(list);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(adv, nullptr);
  EXPECT_TRUE(box->visible());
  EXPECT_TRUE(adv->Visible());
  from = Ctrl(*q, "FROM_ID");
  O_Control* to = Ctrl(*q, "TO_ID");
  EXPECT_EQ(from->width(), 260);
  EXPECT_EQ(from->Caption_Width(), 120);
  EXPECT_FALSE(dynamic_cast<O_PreEDIT*>(from)->Button_Visible());
  EXPECT_GE(box->top(), std::max(from->top() + from->height(), to->top() + to->height()) + 5);
  EXPECT_EQ(adv->top(), box->top() + 30);
  EXPECT_LE(box->top() + box->height(), q->client_height());
}

// The user's road through a report of its own statements: the criteria form's advanced selection
// narrows the accounts; each account's page heads its lines with the caption its code's dictionary
// row gives; the header item runs its own statement with a criterion given as "X.1102"; the
// columns print the field a criterion names, the table's row query and a statement of their own.
TEST_P(User_Report_Layout_Test, TheLayoutsOwnStatementsAndGroupCaptionPrint) {
  Write(fs::path(Criteria_File()).filename().string(),
        "[FROM_ID]\nCTRL_TYPE=ID\nLEFT=5\nTOP=5\nLCAPTION=From Id\nDICT_ID=URACC\nVALIDATE=1\n"
        "[TO_ID]\nCTRL_TYPE=ID\nLEFT=250\nTOP=5\nLCAPTION=To Id\nDICT_ID=URACC\nVALIDATE=1\n"
        "[PICK]\nCTRL_TYPE=TEXT\nLEFT=5\nTOP=30\nLCAPTION=Picked\n"
        "[COL_FLD]\nCTRL_TYPE=TEXT\nLEFT=250\nTOP=30\nLCAPTION=Column field\n"
        "[ADVANCE_BTN_SEC]\nDICT1=URACC\n");
  Write(fs::path(Layout_File()).filename().string(),
        "[MAIN]\nSQL=select A.ACC_ID as ACC_ID from &T_UREP_ACC_TBL A\n"
        "SQL2=where A.ACC_ID >= :FROM_ID and A.ACC_ID <= :TO_ID order by A.ACC_ID\n"
        "[REP_HEADER]\nHEIGHT=60\n"
        "[PICKED]\nITEM_PARENT=REP_HEADER\nITEM_TYPE=TEXT\nTOP=10\nWIDTH=300\nCAPTION_WIDTH=80\nLCAPTION=Picked\n"
        "SQL=select P.LNAME as L from &T_UREP_ACC_TBL P where P.ACC_ID = :PICK\n"
        "[LINES]\nSEC_TYPE=REP_TABLE\n"
        "SQL_TABLE=select B.NOTE as NOTE, B.REF as REF, B.AMOUNT as AMOUNT from &T_UREP_TRN_TBL B\n"
        "SQL_TABLE2=where B.ACC_ID = :ACC_ID order by B.NOTE\n"
        "SQL_ROW=select count(*) as LINE_COUNT from &T_UREP_TRN_TBL C where C.ACC_ID = :ACC_ID\n"
        "[ACC_GRP]\nSEC_TYPE=TABLE_GRP\nITEM_PARENT=LINES\nFLD_NAME=ACC_ID;ANAME\nFLD_LNAME=ACC_ID;LNAME\n"
        "GRP_PRINT_FLDS=ACC_ID\nWIDTH=400\n"
        "[NOTE]\nITEM_PARENT=LINES\nITEM_TYPE=TEXT\nFLD_NAME=NOTE\nORDER=1\nLCAPTION=Note\n"
        "[CHOSEN]\nITEM_PARENT=LINES\nITEM_TYPE=TEXT\nFLD_NAME=COL_FLD\nORDER=2\nLCAPTION=Chosen\n"
        "[ROWS]\nITEM_PARENT=LINES\nITEM_TYPE=NUM\nDECIMALS=0\nFLD_NAME=LINE_COUNT\nORDER=3\nLCAPTION=Lines\n"
        "[OWN]\nITEM_PARENT=LINES\nITEM_TYPE=TEXT\nORDER=4\nLCAPTION=Account\n"
        "SQL=select D.LNAME as L from &T_UREP_ACC_TBL D where D.ACC_ID = :ACC_ID\n");
  auto* q = Open();
  ASSERT_NE(q, nullptr);
  Type(*q, "FROM_ID", "1101");
  Type(*q, "TO_ID", "1102");
  Type(*q, "PICK", "X.1102");
  Type(*q, "COL_FLD", "B.REF");
  shown.clear();
  platform::simulate_key(*q, platform::vk::f(4));
  auto* ro = dynamic_cast<TO_R_User_Rep*>(q->ROForm());
  ASSERT_NE(ro, nullptr);
  ASSERT_TRUE(ro->Layout_Loaded());
  O_CustomReport& report = ro->Get_Report();
  ASSERT_EQ(report.PageCount(), 2);
  auto* table = dynamic_cast<o_rep_table*>(ro->first_Rep_Table());
  ASSERT_NE(table, nullptr);
  EXPECT_THAT(Cells(report, table->Column("NOTE")), ::testing::ElementsAre("a1", "a2", "b1"));
  EXPECT_THAT(Cells(report, table->Column("CHOSEN")), ::testing::ElementsAre("R-1", "R-2", "R-3"));
  EXPECT_THAT(Cells(report, table->Column("ROWS")), ::testing::ElementsAre("2", "2", "1"));
  EXPECT_THAT(Cells(report, table->Column("OWN")), ::testing::ElementsAre("Cash box", "Cash box", "Bank"));
  const O_Rep_Custom_Item* picked = ro->Rep_Page_Header()->get_rep_item("PICKED");
  ASSERT_NE(picked, nullptr);
  for (int p = 0; p < 2; ++p) {
    const O_Rep_Page& page = *report.Pages.Get_Item(p);
    EXPECT_THAT(Texts(page, T_Element_Parent::epGroupHeader),
                ::testing::ElementsAre(p == 0 ? "Accounts 1101 Cash box" : "Accounts 1102 Bank"))
        << p;
    EXPECT_THAT(Texts(page, T_Element_Parent::epGroupHeader, picked), ::testing::ElementsAre("Bank")) << p;
  }
  // What the printed page says.
  const std::string pdf = zyl::testing::Test_Output_Folder() + "/user_rep_layout_" + (maria() ? "mariadb" : "sqlite") + ".pdf";
  ASSERT_TRUE(ro->Print_To_File(pdf));
  if (zyl::testing::Have_Pdftotext()) {
    const std::string text = test_print::Output_Of("pdftotext -layout -f 1 -l 1 '" + pdf + "' -");
    for (const char* word : {"Accounts 1101 Cash box", "Bank", "R-2", "Cash box"})
      EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
  }
  Png(*ro, "user_rep_layout_report_en");
  EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
  ro->close();
  platform::Application::instance().process_messages();

  // The advanced selection: account 1101 alone.
  int runs = 0;
  host.on_form("*", [&](platform::Form& form) {
    auto* dialog = dynamic_cast<TSQLWhere_Form*>(&form);
    EXPECT_NE(dialog, nullptr);
    if (dialog == nullptr) return platform::IDCANCEL;
    ++runs;
    dialog->Ctrl("FROM_ID_EDIT")->AsText("1101");
    dialog->Ctrl("TO_ID_EDIT")->AsText("1101");
    platform::simulate_click(*dynamic_cast<o_button*>(dialog->find_component("Add_Btn")));
    dialog->Confirm();
    return platform::IDOK;
  });
  platform::simulate_click(*dynamic_cast<o_button*>(q->find_component("Adv_Selection")));
  ASSERT_EQ(runs, 1);
  ASSERT_EQ(q->Extra_Where().size(), 1u);
  EXPECT_EQ(dynamic_cast<O_ListBox*>(q->find_component("WHERE_LIST"))->Items_Count(), 1);
  Png(*q, "user_rep_layout_criteria_en");
  platform::simulate_key(*q, platform::vk::f(4));
  ro = dynamic_cast<TO_R_User_Rep*>(q->ROForm());
  ASSERT_NE(ro, nullptr);
  EXPECT_EQ(ro->Get_Report().PageCount(), 1);
  EXPECT_THAT(Cells(ro->Get_Report(), dynamic_cast<o_rep_table*>(ro->first_Rep_Table())->Column("NOTE")),
              ::testing::ElementsAre("a1", "a2"));
}

INSTANTIATE_TEST_SUITE_P(Engines, User_Report_Layout_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

INSTANTIATE_TEST_SUITE_P(Engines, User_Reports_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
