// The generic list report of a definition form's records, as a user takes it on the seeded ledger:
// the accounts definition form's list report opened by its menu item's form id and parameter, its
// columns from the print orders the administrators gave the form's controls, fired to the screen
// and written to a PDF read back by pdftotext; the statement's shape on the non-Oracle engines and
// on Oracle (a lookup joined once); a user list-report definition file's order, captions and widths;
// a definition file whose statement writes is refused and runs nothing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "controls/choice_controls.h"
#include "controls/custom_buttons.h"
#include "controls/list_box.h"
#include "grids/cell_editor.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "dictionary/admin_rights.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "forms/med_form.h"
#include "foundation/globals.h"
#include "foundation/scramble.h"
#include "ledger/gl_ac_form.h"
#include "reporting/forms/form_rep_ctrl_list.h"
#include "shell/active_menu.h"
#include "shell/father_menu.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "forms/data_form.h"
#include "foundation/basic_session.h"
#include "foundation/ini_file.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"
#include "reporting/forms/prn_list.h"
#include "reporting/forms/prn_sql_where.h"
#include "report_road_fixture.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

class Prn_List_Test : public Ledger_Report_Road_Test {
 protected:
  static void SetUpTestSuite() { Set_Password_Hash_Limits(Min_Password_Hash_Limits()); }
  static void TearDownTestSuite() { Set_Password_Hash_Limits(Default_Password_Hash_Limits()); }
  void SetUp() override {
    Ledger_Report_Road_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    fs::remove_all(get_session_path(session_id()) + "FREP");
  }
  void TearDown() override {
    if (!IsSkipped()) {
      fs::remove_all(get_session_path(session_id()) + "FREP");
      forget_session_authentication(session_id());
    }
    Free_Active_Main_Menu();
    Current_User().Security_Groups().clear_data();
    Current_User().Modules_Security().clear_data();
    Ledger_Report_Road_Test::TearDown();
  }
  // A user written through the security classes, and logged in through the real log-in.
  void Add_Principal(const std::string& id, T_User_Type type, const std::string& password) {
    O_User user;
    user.session_id = session_id();
    user.Comp_Id = get_session_comp_id(session_id());
    user.SetId(id);
    user.Name.Assign("م " + id, "User " + id);
    user.Local_User_Type = type;
    user.Set_Password(password);
    ASSERT_EQ(save_security_object(user), 0) << id;
    if (type != T_User_Type::utADMIN_USER) {
      auto* gl = new O_Module_Security_Class(&user, "GL");
      gl->User_Type = T_User_Type::utNORMAL_USER;
      ASSERT_EQ(save_module_security(*gl), 0) << id;
    }
  }
  void Log_In(const std::string& id, const std::string& password) {
    O_Main_Data().main_module_id = "GL";
    forget_session_authentication(session_id());
    ASSERT_EQ(login_user(session_id(), "GL", id, password, get_session_comp_id(session_id())), 0) << id;
  }
  // A print order given to a control of the accounts form for every user, as the control
  // attributes dialog stores it.
  void Print_Order(const char* ctrl, int order) {
    O_Flds row;
    row.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
    row.Add_Text_Fld("FORM_NAME", "GL_AC_FORM");
    row.Add_Text_Fld("USER_ID", "NO");
    row.Add_Text_Fld("CTRL_NAME", ctrl);
    row.Add_Text_Fld("CHANGED", "1");
    row.Add_Num_Fld("PRN_ORDER", order);
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_CTRL_ATTR_TBL", row), 0);
  }
  // The criteria form as its menu item opens it: the form id and the parameter naming the source
  // form (and the user report).
  TO_Q_Prn_List& Open_List(const std::string& param) {
    auto* q = dynamic_cast<TO_Q_Prn_List*>(Create_Form_By_Id("O_Q_Prn_List"));
    EXPECT_NE(q, nullptr);
    q->session_id(session_id());
    q->set_full_permission();
    q->Language(T_Language::LATIN);
    q->text_buffer(param);
    q->Open_Started_Form(LOGIC_FALSE);
    return *q;
  }
  TO_R_Prn_List& Fire(TO_Q_Prn_List& q) {
    platform::simulate_key(q, platform::vk::f(4));
    auto* ro = dynamic_cast<TO_R_Prn_List*>(q.ROForm());
    EXPECT_NE(ro, nullptr);
    return *ro;
  }
  static void Choose(TO_Q_Prn_List& q, const char* id, const std::string& value) {
    auto* combo = dynamic_cast<O_ComboBox*>(q.Ctrl(id));
    ASSERT_NE(combo, nullptr) << id;
    for (int i = 0; i < combo->Items_Count(); ++i)
      if (Trim_Text(combo->get_buffer_atext(i)) == value) {
        combo->Selected_Item(i);
        return;
      }
    FAIL() << id << " has no item " << value;
  }
  static void Tick(TO_Q_Prn_List& q, const char* id) {
    auto* box = dynamic_cast<O_CHECKBOX*>(q.Ctrl(id));
    ASSERT_NE(box, nullptr) << id;
    platform::simulate_click(*box->Check(), 8, box->Check()->height() / 2);
  }
  void Save_Png(platform::WinControl& form, const std::string& name) {
    platform::Application::instance().process_messages();
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(form, png));
    png.save_to_file(zyl::testing::Test_Output_Folder() + "/" + name + "_" + (maria() ? "mariadb" : "sqlite") + ".png");
  }
  // Types the text into the cell and presses Enter, as a user does; whether the cell took it (a
  // refused cell cannot be entered, or keeps the focus).
  static bool Type_Cell(platform::Form& f, O_Custom_Grid& g, const char* col, int row, const std::string& text) {
    f.focus_control(&g, true);
    g.Go_To(col, row);
    platform::Application::instance().process_messages();
    if (g.Current_Column() == nullptr || g.Current_Column()->ID() != col || g.Current_Row() != row) return false;
    O_Cell_Editor* editor = g.Current_Column()->Edit_Control();
    if (auto* edit = editor ? dynamic_cast<platform::Edit*>(editor->Key_Control()) : nullptr) edit->select_all();
    platform::simulate_typing(g, text);
    platform::simulate_key(g, platform::vk::kReturn);
    platform::Application::instance().process_messages();
    return Trim_Text(g.astext(col, row)) == text;
  }
  static int Grid_Row(TO_Form_Rep_Ctrl_List& d, const std::string& id) {
    for (int row = 1; row <= d.Ctrls_Grid()->Row_Count(); ++row)
      if (Trim_Text(d.Ctrls_Grid()->astext("CTRL_NAME", row)) == id) return row;
    return 0;
  }
  // The control's row clicked on its name (scrolled into view first, as the user would), then ">".
  static void Pick(TO_Form_Rep_Ctrl_List& d, const std::string& id) {
    const int row = Grid_Row(d, id);
    ASSERT_GT(row, 0) << id;
    O_Custom_Grid& g = *d.Ctrls_Grid();
    if (row < g.First_Visible_Row() || row > g.Last_Visible_Row()) g.First_Visible_Row(row);
    const O_Column& name = *g.get_column_by_id("CTRL_NAME");
    const platform::Rect h = g.Header_Rect(name);
    platform::simulate_click(g, (h.left + h.right) / 2, g.Get_data_Cell_Top(name, row) + 4);
    platform::Application::instance().process_messages();
    ASSERT_EQ(g.Current_Row(), row) << id;
    platform::simulate_click(*dynamic_cast<platform::Control*>(d.find_component("Sel_Btn")));
  }
  // A line of the PDF's text holding every word, in that order from left to right.
  static bool In_Order(const std::string& text, const std::vector<std::string>& words) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      std::size_t at = 0;
      bool all = true;
      for (const std::string& w : words) {
        at = line.find(w, at);
        if (at == std::string::npos) {
          all = false;
          break;
        }
        at += w.size();
      }
      if (all) return true;
    }
    return false;
  }
  std::string Pdf_Text(O_CustomReport& report, const std::string& name) {
    const std::string pdf = To_Pdf(report, name);
    if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) return {};
    EXPECT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
    std::ifstream in(pdf + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_P(Prn_List_Test, TheAccountsFormsListReportToPdf) {
  // Without a printed field the report says so.
  {
    auto& q = Open_List("GL_AC_FORM");
    EXPECT_EQ(q.has_controls(), LOGIC_FALSE);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Message No :-1237 No fields in the report"), shown.end());
    delete &q;
  }
  Print_Order("GL_AC_ID", 1);
  Print_Order("LNAME", 2);
  Print_Order("ID_LEVEL", 3);
  auto& q = Open_List("GL_AC_FORM");
  ASSERT_NE(q.Obj_Form(), nullptr);
  EXPECT_EQ(q.has_controls(), LOGIC_TRUE);
  EXPECT_EQ(q.Ctrl("FROM_ID")->AsText(), "1-00-000-0000");
  EXPECT_EQ(q.Ctrl("TO_ID")->AsText(), "5-01-001-0001");
  q.Ctrl("TO_ID")->AsText("2-99-999-9999");
  Choose(q, "ORDER_BY", "LNAME");
  Tick(q, "PRINT_ROW_ORDER");
  Save_Png(q, "prn_list_criteria");
  auto& ro = Fire(q);
  const T_Prn_List_Query& built = ro.Built_Query();
  // One select line per field, the master table alone, the range and the order bound or named.
  EXPECT_EQ(built.Lines.front(), "Select ");
  EXPECT_NE(std::find(built.Lines.begin(), built.Lines.end(), ",A.GL_AC_ID as A_GL_AC_ID"), built.Lines.end());
  EXPECT_NE(std::find(built.Lines.begin(), built.Lines.end(), "From   &ACC_TABLE A"), built.Lines.end());
  EXPECT_NE(std::find(built.Lines.begin(), built.Lines.end(), "A.GL_AC_ID >= :From_Id"), built.Lines.end());
  EXPECT_EQ(built.Lines.back(), "ORDER BY A.LNAME");
  o_rep_table& t = *ro.Rep_Table();
  ASSERT_NE(t.Column("GL_AC_ID"), nullptr);
  ASSERT_NE(t.Column("LNAME"), nullptr);
  EXPECT_GE(t.Column("LNAME")->Width, 70);
  O_CustomReport& report = ro.Get_Report();
  const auto ids = Texts(report, t.Column("GL_AC_ID"), T_Element_Parent::epColumnData);
  EXPECT_EQ(ids.size(), 6u);
  EXPECT_EQ(std::find(ids.begin(), ids.end(), "4-01-001-0001"), ids.end());
  const std::string text = Pdf_Text(report, "accounts_prn_list");
  if (!text.empty()) {
    EXPECT_NE(text.find("1-01-001-0002"), std::string::npos);
    EXPECT_NE(text.find("Account Id."), std::string::npos) << text;
    EXPECT_EQ(text.find("4-01-001-0001"), std::string::npos);
  }
  delete &q;
}

TEST_P(Prn_List_Test, TheStatementJoinsALookupOnceOnEveryDriver) {
  Print_Order("GL_AC_ID", 1);
  Print_Order("CC_ID", 2);
  auto& q = Open_List("GL_AC_FORM");
  ASSERT_NE(q.Obj_Form(), nullptr);
  O_Form& source = *q.Obj_Form();
  auto* cc = dynamic_cast<O_Control*>(source.Get_Control("CC_ID"));
  ASSERT_NE(cc, nullptr);
  // The cost centre's code shows its name from the cost centres' table.
  cc->External_Ctrl(true);
  cc->Master_Table_Info(Get_Table_Info(session_id(), "CC_TABLE"));
  const auto keys = q.Key_Filter();
  for (const char* driver : {"MSSQL", "ORACLE"}) {
    SCOPED_TRACE(driver);
    const T_Prn_List_Query built =
        Build_Prn_List_Query(source, driver, T_Language::LATIN, true, "CC_ID", "GL_AC_ID", keys);
    const T_Strings& l = built.Lines;
    const bool oracle = std::string(driver) == "ORACLE";
    auto has = [&l](const std::string& s) { return std::find(l.begin(), l.end(), s) != l.end(); };
    // The audit columns the accounts' table has, in their order.
    EXPECT_TRUE(std::any_of(l.begin(), l.end(), [](const std::string& s) { return s.rfind(",A.MODULE_ID,A.COMP_ID,A.USER_ID", 0) == 0; }));
    EXPECT_TRUE(has(oracle ? "From &ACC_TABLE A" : "From (  &ACC_TABLE A"));
    int joins = 0;
    for (const std::string& s : l) {
      if (s.rfind(oracle ? ", &CC_TABLE B" : " Left Outer Join &CC_TABLE B", 0) == 0) {
        ++joins;
        if (!oracle) {
          EXPECT_TRUE(s.ends_with(") )")) << s;
        }
      }
      if (oracle && s.rfind("And ", 0) == 0 && s.find("(+)") != std::string::npos) {
        EXPECT_TRUE(s.ends_with("(+) ) ")) << s;
      }
      // No value is ever written into the statement.
      EXPECT_EQ(s.find('"'), std::string::npos) << s;
      EXPECT_EQ(s.find('\''), std::string::npos) << s;
    }
    EXPECT_EQ(joins, 1);
    EXPECT_EQ(built.Dict_Links, (T_Strings{"CC;B"}));
    EXPECT_EQ(built.Order_By, "B.CC_ID");  // the lookup's field
    if (!oracle) {
      // The statement runs on this engine, its values bound.
      O_Flds values;
      values.Add_Text_Fld("FROM_ID", "1-00-000-0000");
      values.Add_Text_Fld("TO_ID", "9-99-999-9999");
      for (const auto& [mark, value] : built.Values) values.Add_Text_Fld(mark, value);
      O_Query rows;
      EXPECT_EQ(Open_Sql(session_id(), built.Lines, &values, rows), 0) << ::testing::PrintToString(built.Lines);
    }
  }
  delete &q;
}

TEST_P(Prn_List_Test, AUserDefinitionFileGivesOrderCaptionsAndWidths) {
  const std::string sql_lines[] = {"Select ", "A.S_SERIAL", ",A.GL_AC_ID as A_GL_AC_ID",
                                   ",A.LNAME as A_LNAME", "From   &ACC_TABLE A", "Where ",
                                   "A.GL_AC_ID >= :From_Id", "And A.GL_AC_ID <= :To_Id", "~DICT_FILTER",
                                   "~FILTER_CTRL", "~ORDER_CTRL"};
  auto write = [&](const std::string& extra_line, const std::string& code_letter = "A") {
    O_Ini_File ini;
    ini.WriteString("MAIN", "FROM_REP_ID", "00000007");
    ini.WriteString("MAIN", "MENU_LNAME", "Accounts by name");
    for (const auto& [sec, order, caption, width] :
         std::vector<std::tuple<const char*, const char*, const char*, const char*>>{
             {"LNAME", "1", "The name", "140"}, {"GL_AC_ID", "2", "The code", "40"}}) {
      ini.WriteString(sec, "FLD_ANAME", sec);
      ini.WriteString(sec, "FLD_LNAME", sec);
      ini.WriteString(sec, "TABLE_LETTER", std::string(sec) == "GL_AC_ID" ? code_letter : "A");
      ini.WriteString(sec, "ACAPTION", caption);
      ini.WriteString(sec, "LCAPTION", caption);
      ini.WriteString(sec, "WIDTH", width);
      ini.WriteString(sec, "ORDER", order);
    }
    O_Ini_Section* sql = ini.add_section("SQL");
    for (const std::string& l : sql_lines) sql->add_line(std::make_unique<O_Ini_Line>("SQL_LINE", l));
    if (!extra_line.empty()) sql->add_line(std::make_unique<O_Ini_Line>("SQL_LINE", extra_line));
    const std::string file = Form_Rep_File_Name(session_id(), "GL_AC_FORM", "00000007");
    ASSERT_FALSE(file.empty());
    ASSERT_EQ(ini.write_Ini_File(file), 0);
  };
  write("");
  auto& q = Open_List("GL_AC_FORM;00000007");
  ASSERT_EQ(q.Load_From_Ini(), LOGIC_TRUE);
  EXPECT_EQ(q.Order_Ctrl(), "LNAME");  // the file's first field
  Tick(q, "GROUPING");
  auto& ro = Fire(q);
  o_rep_table& t = *ro.Rep_Table();
  ASSERT_NE(t.Column("LNAME"), nullptr);
  ASSERT_NE(t.Column("GL_AC_ID"), nullptr);
  EXPECT_LT(t.Column("LNAME")->order, t.Column("GL_AC_ID")->order);
  EXPECT_EQ(t.Column("GL_AC_ID")->Width, 70);  // 40 widened
  EXPECT_EQ(t.Column("LNAME")->Width, 140);
  EXPECT_EQ(ro.Built_Query().Lines.back(), "Order By A.LNAME");
  const std::string text = Pdf_Text(ro.Get_Report(), "accounts_prn_list_user");
  if (!text.empty()) {
    EXPECT_NE(text.find("The name"), std::string::npos) << text;
    EXPECT_NE(text.find("Account 1-01-001-0002"), std::string::npos) << text;
  }
  delete &q;

  // A file whose statement writes is not run: nothing is deleted, the report says it has no fields.
  auto accounts = [this] {
    O_Query count;
    EXPECT_EQ(Open_Sql(session_id(), {"Select Count(*) As N From &ACC_TABLE"}, nullptr, count), 0);
    return count.AsText_trim("N");
  };
  const std::string before = accounts();
  write("; Delete From &ACC_TABLE");
  shown.clear();
  auto& bad = Open_List("GL_AC_FORM;00000007");
  Fire(bad);
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Message No :-1237 No fields in the report"), shown.end());
  EXPECT_EQ(accounts(), before);
  delete &bad;

  // A hand-edited table letter goes into the statement as written: "1=1) OR (A" would have the range
  // select every account. Anything but one letter refuses the report, naming the file's section.
  for (const std::string letter : {"1=1) OR (A", "AB", "1"}) {
    SCOPED_TRACE(letter);
    write("", letter);
    shown.clear();
    auto& edited = Open_List("GL_AC_FORM;00000007");
    Fire(edited);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("-1237"), std::string::npos) << shown.back();
    EXPECT_NE(shown.back().find("[GL_AC_ID] TABLE_LETTER"), std::string::npos) << shown.back();
    delete &edited;
  }
}

// A definition file is someone else's text: its statement may not read the users' table (the names
// and password hashes would print into the PDF), by its logical or its physical name, nor send its
// rows INTO anything. The report prints no row of it, and nothing of the users reaches the PDF.
TEST_P(Prn_List_Test, ADefinitionFileNeverReadsTheUsersTable) {
  Add_Principal("SPY", T_User_Type::utNORMAL_USER, "Spy-pass1");
  O_Query stored;
  ASSERT_EQ(Open_Sql(session_id(), {"Select A.USER_WORD As W From &S_USER_TBL A Where A.USER_ID = \"SPY\""}, nullptr,
                     stored),
            0);
  const std::string hash = stored.AsText_trim("W");
  ASSERT_GT(hash.size(), 12u);
  const std::string physical = Upper_Text(Physical_Table_Name_By_Name(session_id(), "S_USER_TBL"));
  for (const std::string& from : {std::string("&S_USER_TBL U"), physical + " U"}) {
    SCOPED_TRACE(from);
    O_Ini_File ini;
    ini.WriteString("MAIN", "FROM_REP_ID", "00000009");
    for (const char* sec : {"GL_AC_ID", "LNAME"}) {
      ini.WriteString(sec, "FLD_ANAME", sec);
      ini.WriteString(sec, "TABLE_LETTER", "A");
      ini.WriteString(sec, "LCAPTION", std::string("Col ") + sec);
    }
    O_Ini_Section* sql = ini.add_section("SQL");
    for (const std::string& l : {std::string("Select A.S_SERIAL, U.USER_ID as A_GL_AC_ID, U.USER_WORD as A_LNAME"),
                                 "From &ACC_TABLE A, " + from, std::string("Where A.GL_AC_ID >= :From_Id"),
                                 std::string("And A.GL_AC_ID <= :To_Id"), std::string("~DICT_FILTER"),
                                 std::string("~FILTER_CTRL"), std::string("~ORDER_CTRL")})
      sql->add_line(std::make_unique<O_Ini_Line>("SQL_LINE", l));
    ASSERT_EQ(ini.write_Ini_File(Form_Rep_File_Name(session_id(), "GL_AC_FORM", "00000009")), 0);
    auto& q = Open_List("GL_AC_FORM;00000009");
    auto& ro = Fire(q);
    EXPECT_EQ(ro.Rep_Table()->Query->Active() && !ro.Rep_Table()->Query->Eof(), false);
    // The PDF the user gets, read back whole (no figure in it to hold to the page's checks).
    const std::string pdf = Write_Report_PDF(ro.Get_Report(), zyl::testing::Test_Output_Folder() +
                                                                  "/accounts_prn_list_users_table_" +
                                                                  (maria() ? "mariadb" : "sqlite") + ".pdf");
    ASSERT_FALSE(pdf.empty());
    std::string text;
    if (std::system("command -v pdftotext > /dev/null 2>&1") == 0) {
      ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
      std::ifstream in(pdf + ".txt");
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      EXPECT_NE(text.find("Col LNAME"), std::string::npos) << "the report's own page: " << text;
    }
    EXPECT_EQ(text.find("SPY"), std::string::npos) << text;
    EXPECT_EQ(text.find(hash.substr(0, 12)), std::string::npos) << text;
    delete &q;
  }
}

// The accounts form's "Create Report": the administrator picks the name and then the code, moves
// the code up, captions it and names the report; the definition is stored (record, menu item under
// the module's additional reports, file written after the commit), reopens with its order, and its
// menu item's list report prints the fields in that order. A normal user is refused by the entry and
// by the service alike, and nothing of his is kept.
TEST_P(Prn_List_Test, AUserListReportDefinedFromTheFormReopensAndPrintsFromItsMenuItem) {
  Add_Principal("ADM", T_User_Type::utADMIN_USER, "Adm-pass1");
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Log_In("ADM", "Adm-pass1");
  // The ledger's menu has its report branch, as the program builds it: the branch itself unmarked, its
  // report items marked.
  {
    auto definitions = Active_Main_Menu().Create_Menu_Item();
    definitions->Id("GL_DEFINITIONS");
    definitions->LCaption = "Definitions";
    Active_Main_Menu().add(std::move(definitions));
    auto reports = Active_Main_Menu().Create_Menu_Item();
    reports->Id("GL_REPORTS");
    reports->LCaption = "Reports";
    // The administrator's log-in grants every item.
    reports->Perm().Set_Full_Permission();
    O_Menu_Item* top = Active_Main_Menu().add(std::move(reports));
    auto balances = Active_Main_Menu().Create_Menu_Item();
    balances->Id("Q_GL_BALANCES");
    balances->LCaption = "Balances";
    balances->Form_id = "Q_BALANCES";
    balances->Access_Type(T_Access_Type::REPORT_ACCESS);
    top->Insert_Menu(std::move(balances));
  }
  auto* f = dynamic_cast<O_Form*>(Create_Form_By_Id("GL_AC_FORM"));
  ASSERT_NE(f, nullptr);
  f->session_id(session_id());
  f->set_full_permission();
  f->Language(T_Language::LATIN);
  f->Start_Form(f);
  f->show();
  // A control the form keeps hidden is listed too: the entry shows everything the form holds.
  auto* hidden = dynamic_cast<O_Control*>(f->Get_Control("CC_ID"));
  ASSERT_NE(hidden, nullptr);
  hidden->Ctrl_Mode(T_Control_Mode::CONTROL_IS_HIDDEN);
  std::vector<std::string> reopened;
  std::vector<std::string> reopened_orders;
  std::string saved_file;
  host.on_form("O_FORM_REP_CTRL_LIST", [&](platform::Form& form) {
    auto* d = dynamic_cast<TO_Form_Rep_Ctrl_List*>(&form);
    if (d == nullptr) return platform::IDCANCEL;
    EXPECT_GT(Grid_Row(*d, "CC_ID"), 0);
    const int code_row = Grid_Row(*d, "GL_AC_ID");
    EXPECT_GT(code_row, 0);
    if (code_row == 0) return platform::IDCANCEL;
    // A field that does not print takes no caption.
    EXPECT_FALSE(Type_Cell(*d, *d->Ctrls_Grid(), "CTRL_CAP", code_row, "Code"));
    Pick(*d, "LNAME");
    Pick(*d, "GL_AC_ID");
    Pick(*d, "GL_AC_ID");  // not twice
    EXPECT_EQ(d->Selected_List()->Items_Count(), 2);
    d->Selected_List()->Selected_Item(1);
    platform::simulate_click(*dynamic_cast<platform::Control*>(d->find_component("Up_Btn")));
    EXPECT_EQ(Trim_Text(d->Ctrls_Grid()->astext("PRN_ORDER", code_row)), "1");
    EXPECT_EQ(Trim_Text(d->Ctrls_Grid()->astext("PRN_ORDER", Grid_Row(*d, "LNAME"))), "2");
    // The printed code's caption and width typed into its row.
    EXPECT_TRUE(Type_Cell(*d, *d->Ctrls_Grid(), "CTRL_CAP", code_row, "Code"));
    EXPECT_TRUE(Type_Cell(*d, *d->Ctrls_Grid(), "CTRL_WIDTH", code_row, "90"));
    // A print order typed into a row puts the field in the box at that place.
    const int level_row = Grid_Row(*d, "ID_LEVEL");
    EXPECT_GT(level_row, 0);
    EXPECT_TRUE(Type_Cell(*d, *d->Ctrls_Grid(), "PRN_ORDER", level_row, "3"));
    EXPECT_EQ(d->Selected_List()->Items_Count(), 3);
    EXPECT_TRUE(Type_Cell(*d, *d->Ctrls_Grid(), "CTRL_CAP", level_row, "Lvl"));
    d->Ctrl("MENU_NAME")->AsText("Accounts by code");
    Save_Png(*d, "form_rep_ctrl_list");
    d->Process();
    return platform::IDOK;
  });
  EXPECT_EQ(Open_Form_Admin_Entry(*f, "FORM_REP_CTRLS"), 0);
  ASSERT_FALSE(shown.empty());
  saved_file = shown.back();
  ASSERT_TRUE(fs::exists(saved_file)) << saved_file;
  EXPECT_NE(saved_file.find("FREP/GL_AC_FORM_" + get_session_comp_id(session_id()) + "_"), std::string::npos);
  const std::string rep_id = O_Ini_File(saved_file).ReadString("MAIN", "FROM_REP_ID", "");
  ASSERT_FALSE(rep_id.empty());
  O_Ini_File ini(saved_file);
  EXPECT_EQ(ini.ReadString("GL_AC_ID", "ORDER", ""), "1");
  EXPECT_EQ(ini.ReadString("LNAME", "ORDER", ""), "2");
  EXPECT_EQ(ini.ReadString("GL_AC_ID", "LCAPTION", ""), "Code");
  EXPECT_EQ(ini.ReadString("GL_AC_ID", "WIDTH", ""), "90");
  EXPECT_EQ(ini.ReadString("LNAME", "LCAPTION", ""), "Latin Description");
  EXPECT_EQ(ini.ReadString("LNAME", "WIDTH", ""), "100");
  EXPECT_EQ(ini.ReadString("ID_LEVEL", "ORDER", ""), "3");
  EXPECT_EQ(ini.ReadString("ID_LEVEL", "LCAPTION", ""), "Lvl");
  // The record of the report and its menu item.
  EXPECT_EQ(Get_Rec_Fld_Text(session_id(), "S_DICT_VAL_TBL", "DICT_TYPE_ID;DICT_VAL_ID", "FORM_NAME",
                             "S_FORM_REP;" + rep_id),
            "GL_AC_FORM");
  const std::string menu_id = "Q_" + f->Owner_Module_Id() + "_" + get_session_comp_id(session_id()) + "_" + rep_id;
  O_Menu_Item* item = Active_Main_Menu().Get_Menu_Item(menu_id);
  ASSERT_NE(item, nullptr) << menu_id;
  EXPECT_EQ(item->Form_Param, "GL_AC_FORM;" + rep_id);
  EXPECT_EQ(item->Father_Id, f->Owner_Module_Id() + "_USER_REP_MENU_ID");
  ASSERT_NE(item->Father_Menu(), nullptr);
  EXPECT_EQ(item->Father_Menu()->Father_Id, "GL_REPORTS");
  // Its administrator opens it from the new item at once: the click road's rights let it through.
  shown.clear();
  static_cast<O_Active_Menu_Item*>(item)->Do_Menu_Click();
  EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
  TO_Q_Prn_List* clicked = nullptr;
  for (platform::Form* form : platform::Application::instance().forms())
    if (auto* q = dynamic_cast<TO_Q_Prn_List*>(form); q != nullptr && q->text_buffer() == item->Form_Param) clicked = q;
  EXPECT_NE(clicked, nullptr);
  delete clicked;

  // Reopened with its id: the order box in print order.
  host = platform::ScriptedModalHost();
  host.on_form("O_FORM_REP_CTRL_LIST", [&](platform::Form& form) {
    auto* d = dynamic_cast<TO_Form_Rep_Ctrl_List*>(&form);
    if (d == nullptr) return platform::IDCANCEL;
    // The id typed into its box and the box left with Tab: the grid reloads without a question (one
    // would take the focus back to the box and ask again), and the focus goes on.
    O_Control* id_box = d->Ctrl("USER_REP_ID");
    EXPECT_TRUE(d->focus_control(id_box->Edit_Ctrl(), true));
    shown.clear();
    platform::simulate_typing(*d, rep_id);
    platform::simulate_key(*d, platform::vk::kTab);
    platform::Application::instance().process_messages();
    EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
    EXPECT_NE(d->active_control(), id_box->Edit_Ctrl());
    for (int i = 0; i < d->Selected_List()->Items_Count(); ++i) reopened.push_back(d->Selected_List()->Get_Buffer_Item(i));
    for (const char* id : {"GL_AC_ID", "LNAME", "ID_LEVEL"})
      reopened_orders.push_back(Trim_Text(d->Ctrls_Grid()->astext("PRN_ORDER", Grid_Row(*d, id))) + ":" +
                                Trim_Text(d->Ctrls_Grid()->astext("CTRL_CAP", Grid_Row(*d, id))) + ":" +
                                Trim_Text(d->Ctrls_Grid()->astext("CTRL_WIDTH", Grid_Row(*d, id))));
    Save_Png(*d, "form_rep_ctrl_list_reopened");
    d->close();
    return platform::IDCANCEL;
  });
  shown.clear();
  EXPECT_EQ(Open_Form_Admin_Entry(*f, "FORM_REP_CTRLS"), 0) << ::testing::PrintToString(shown);
  EXPECT_EQ(reopened, (std::vector<std::string>{"GL_AC_ID", "LNAME", "ID_LEVEL"}));
  EXPECT_EQ(reopened_orders, (std::vector<std::string>{"1:Code:90", "2:Latin Description:100", "3:Lvl:100"}));

  // The menu item's list report prints the code first, under its caption.
  auto& q = Open_List(item->Form_Param);
  auto& ro = Fire(q);
  o_rep_table& t = *ro.Rep_Table();
  ASSERT_NE(t.Column("GL_AC_ID"), nullptr);
  ASSERT_NE(t.Column("LNAME"), nullptr);
  EXPECT_LT(t.Column("GL_AC_ID")->order, t.Column("LNAME")->order);
  EXPECT_EQ(t.Column("GL_AC_ID")->Width, 90);
  const std::string text = Pdf_Text(ro.Get_Report(), "accounts_user_list");
  if (!text.empty()) {
    // The header in the chosen order, under the chosen captions.
    EXPECT_TRUE(In_Order(text, {"Code", "Latin Description", "Lvl"})) << text;
    EXPECT_NE(text.find("Account 1-01-001-0002"), std::string::npos) << text;
  }
  delete &q;

  // A normal user: refused by the entry and by the service; the stored report stays as it was.
  const auto before = fs::last_write_time(saved_file);
  Log_In("CLERK", "Clerk-pass1");
  shown.clear();
  EXPECT_EQ(Open_Form_Admin_Entry(*f, "FORM_REP_CTRLS"), -1088);
  T_User_List_Report mine{.Rep_Id = rep_id, .AName = "x", .LName = "x", .Father_Menu_Id = "", .Fields = {{"LNAME", "n", "n", 100}}};
  std::string file;
  EXPECT_EQ(Save_User_List_Report(*f, mine, file), ADMIN_ONLY);
  EXPECT_TRUE(file.empty());
  EXPECT_EQ(fs::last_write_time(saved_file), before);
  EXPECT_EQ(Get_Rec_Fld_Text(session_id(), "S_DICT_VAL_TBL", "DICT_TYPE_ID;DICT_VAL_ID", "LNAME",
                             "S_FORM_REP;" + rep_id),
            "Accounts by code");
}

// The voucher form's list with its lines: the administrator picks the number from the form and the
// account, debit and credit from its lines' grid on the list-report definition form; the definition
// joins the lines' table on the voucher's key and the list prints one row per line.
TEST_P(Prn_List_Test, TheVoucherFormsListPrintsTheLinesOfItsGrid) {
  Add_Principal("ADM", T_User_Type::utADMIN_USER, "Adm-pass1");
  Log_In("ADM", "Adm-pass1");
  {
    auto reports = Active_Main_Menu().Create_Menu_Item();
    reports->Id("GL_REPORTS");
    reports->LCaption = "Reports";
    reports->Perm().Set_Full_Permission();
    O_Menu_Item* top = Active_Main_Menu().add(std::move(reports));
    auto balances = Active_Main_Menu().Create_Menu_Item();
    balances->Id("Q_GL_BALANCES");
    balances->LCaption = "Balances";
    balances->Form_id = "Q_BALANCES";
    balances->Access_Type(T_Access_Type::REPORT_ACCESS);
    top->Insert_Menu(std::move(balances));
  }
  auto* f = dynamic_cast<O_Form*>(Create_Form_By_Id("JVR_FORM"));
  ASSERT_NE(f, nullptr);
  f->session_id(session_id());
  f->set_full_permission();
  f->Language(T_Language::LATIN);
  f->Start_Form(f);
  f->show();
  host.on_form("O_FORM_REP_CTRL_LIST", [&](platform::Form& form) {
    auto* d = dynamic_cast<TO_Form_Rep_Ctrl_List*>(&form);
    if (d == nullptr) return platform::IDCANCEL;
    const int account_row = Grid_Row(*d, "AC_COL");
    EXPECT_GT(account_row, 0);
    if (account_row == 0) return platform::IDCANCEL;
    EXPECT_EQ(Trim_Text(d->Ctrls_Grid()->astext("CTRL_ORG_CAPTION", account_row)), "[COL]A/C ID");
    for (const char* id : {"TRANS_NO", "AC_COL", "DEBIT_COL", "CREDIT_COL"}) Pick(*d, id);
    EXPECT_EQ(d->Selected_List()->Items_Count(), 4);
    d->Ctrl("MENU_NAME")->AsText("Vouchers with lines");
    Save_Png(*d, "form_rep_ctrl_list_voucher");
    d->Process();
    return platform::IDOK;
  });
  shown.clear();
  EXPECT_EQ(Open_Form_Admin_Entry(*f, "FORM_REP_CTRLS"), 0);
  ASSERT_FALSE(shown.empty());
  const std::string saved_file = shown.back();
  ASSERT_TRUE(fs::exists(saved_file)) << saved_file;
  O_Ini_File ini(saved_file);
  const std::string rep_id = ini.ReadString("MAIN", "FROM_REP_ID", "");
  ASSERT_FALSE(rep_id.empty());
  EXPECT_EQ(ini.ReadString("AC_COL", "TABLE_LETTER", ""), "B");
  EXPECT_EQ(ini.ReadString("AC_COL", "FLD_ANAME", ""), "GL_AC_ID");
  EXPECT_EQ(ini.ReadString("TRANS_NO", "TABLE_LETTER", ""), "A");
  T_Strings sql;
  if (O_Ini_Section* section = ini.Section_By_Name("SQL"))
    for (int i = 0; i < section->count(); ++i) sql.push_back(section->Get_Item(i)->Line_Value);
  EXPECT_NE(std::find(sql.begin(), sql.end(),
                      " Left Outer Join &TRANSACTION_TBL B On (A.JVR_TYPE=B.JVR_TYPE and A.TRANS_NO=B.TRANS_NO) )"),
            sql.end())
      << ::testing::PrintToString(sql);

  // The list from its menu item (the voucher form it was made on still open): one row per voucher
  // line, its account and amounts.
  const std::string menu_id = "Q_" + f->Owner_Module_Id() + "_" + get_session_comp_id(session_id()) + "_" + rep_id;
  O_Menu_Item* item = Active_Main_Menu().Get_Menu_Item(menu_id);
  ASSERT_NE(item, nullptr) << menu_id;
  auto& q = Open_List(item->Form_Param);
  ASSERT_EQ(q.has_controls(), LOGIC_TRUE);
  auto& ro = Fire(q);
  o_rep_table& t = *ro.Rep_Table();
  for (const char* id : {"TRANS_NO", "AC_COL", "DEBIT_COL", "CREDIT_COL"}) ASSERT_NE(t.Column(id), nullptr) << id;
  O_Query lines;
  lines.SQL = {"select B.TRANS_NO as TRANS_NO, B.GL_AC_ID as GL_AC_ID, B.DEBIT as DEBIT, B.CREDIT as CREDIT",
               "from &JVR_HEADER_TBL A, &TRANSACTION_TBL B",
               "where A.JVR_TYPE = B.JVR_TYPE and A.TRANS_NO = B.TRANS_NO"};
  ASSERT_EQ(lines.Open_Query(session_id()), 0);
  std::multiset<std::string> expected;
  long double debit = 0;
  for (lines.First(); !lines.Eof(); lines.Next()) {
    expected.insert(Trim_Text(lines.AsText("TRANS_NO")) + "|" + Trim_Text(lines.AsText("GL_AC_ID")));
    debit += lines.AsNum("DEBIT");
  }
  ASSERT_GT(expected.size(), 1u);
  const auto numbers = Texts(ro.Get_Report(), t.Column("TRANS_NO"), T_Element_Parent::epColumnData);
  const auto accounts = Texts(ro.Get_Report(), t.Column("AC_COL"), T_Element_Parent::epColumnData);
  ASSERT_EQ(numbers.size(), accounts.size());
  std::multiset<std::string> printed;
  for (std::size_t i = 0; i < numbers.size(); ++i) printed.insert(Trim_Text(numbers[i]) + "|" + Trim_Text(accounts[i]));
  EXPECT_EQ(printed, expected);
  long double printed_debit = 0;
  for (long double n : Numbers(ro.Get_Report(), t.Column("DEBIT_COL"), T_Element_Parent::epColumnData)) printed_debit += n;
  EXPECT_NEAR(static_cast<double>(printed_debit), static_cast<double>(debit), 0.005);
  const std::string text = Pdf_Text(ro.Get_Report(), "voucher_lines_list");
  if (!text.empty()) EXPECT_TRUE(In_Order(text, {"A/C ID", "Debit", "Credit"})) << text;
  Save_Png(ro, "voucher_lines_list");
  delete &q;
  delete f;
}

// "Menu Father": the chooser offers only the branches of the running menu (not a leaf that opens a
// form, nor a separator line); the branch the administrator picks there with the mouse is where the report's item goes,
// in the menu and in its stored row. A father that is no branch is refused by the service, whatever
// the form sends.
TEST_P(Prn_List_Test, TheReportGoesUnderTheFatherMenuChosenInTheForm) {
  Add_Principal("ADM", T_User_Type::utADMIN_USER, "Adm-pass1");
  Log_In("ADM", "Adm-pass1");
  {
    auto reports = Active_Main_Menu().Create_Menu_Item();
    reports->Id("GL_REPORTS");
    reports->LCaption = "Reports";
    reports->Access_Type(T_Access_Type::REPORT_ACCESS);
    O_Menu_Item* top = Active_Main_Menu().add(std::move(reports));
    auto more = Active_Main_Menu().Create_Menu_Item();
    more->Id("GL_MORE_REPORTS");
    more->ACaption = "تقارير أخرى";
    more->LCaption = "More reports";
    more->Access_Type(T_Access_Type::REPORT_ACCESS);
    top->Insert_Menu(std::move(more));
    auto leaf = Active_Main_Menu().Create_Menu_Item();
    leaf->Id("GL_TRIAL");
    leaf->LCaption = "Trial balance";
    leaf->Form_id = "O_Q_Prn_List";
    leaf->Access_Type(T_Access_Type::REPORT_ACCESS);
    top->Insert_Menu(std::move(leaf));
    auto separator = Active_Main_Menu().Create_Menu_Item();
    separator->Id("GL_REPORTS_SEP");
    separator->ACaption = "-";
    separator->LCaption = "-";
    top->Insert_Menu(std::move(separator));
  }
  auto* f = dynamic_cast<O_Form*>(Create_Form_By_Id("GL_AC_FORM"));
  ASSERT_NE(f, nullptr);
  f->session_id(session_id());
  f->set_full_permission();
  f->Language(T_Language::LATIN);
  f->Start_Form(f);
  f->show();
  std::vector<std::string> offered;
  std::string father_shown;
  host.on_form("O_CHOOSE_FATHER_MENU", [&](platform::Form& form) {
    auto* c = dynamic_cast<TO_Choose_Father_Menu*>(&form);
    if (c == nullptr) return platform::IDCANCEL;
    for (int i = 0; i < c->Menu_List()->Items_Count(); ++i) offered.push_back(c->Menu_List()->Get_Buffer_Item(i));
    for (int i = 0; i < c->Menu_List()->Items_Count(); ++i)
      if (c->Menu_List()->Get_Buffer_Item(i) == "GL_MORE_REPORTS") c->Menu_List()->Selected_Item(i);
    Save_Png(form, "choose_father_menu");
    platform::simulate_click(*dynamic_cast<platform::Control*>(c->find_component("Ok_btn")));
    return platform::IDOK;
  });
  host.on_form("O_FORM_REP_CTRL_LIST", [&](platform::Form& form) {
    auto* d = dynamic_cast<TO_Form_Rep_Ctrl_List*>(&form);
    if (d == nullptr) return platform::IDCANCEL;
    Pick(*d, "LNAME");
    d->Ctrl("MENU_NAME")->AsText("Account names");
    platform::simulate_click(*dynamic_cast<platform::Control*>(d->find_component("O_UserBtn1")));
    father_shown = d->Ctrl("FATHER_MENU_NAME")->AsText();
    Save_Png(*d, "form_rep_ctrl_list_father");
    d->Process();
    return platform::IDOK;
  });
  EXPECT_EQ(Open_Form_Admin_Entry(*f, "FORM_REP_CTRLS"), 0);
  EXPECT_NE(std::find(offered.begin(), offered.end(), "GL_REPORTS"), offered.end());
  EXPECT_NE(std::find(offered.begin(), offered.end(), "GL_MORE_REPORTS"), offered.end());
  EXPECT_EQ(std::find(offered.begin(), offered.end(), "GL_TRIAL"), offered.end());
  EXPECT_EQ(std::find(offered.begin(), offered.end(), "GL_REPORTS_SEP"), offered.end());
  EXPECT_EQ(father_shown, "More reports");
  ASSERT_FALSE(shown.empty());
  const std::string rep_id = O_Ini_File(shown.back()).ReadString("MAIN", "FROM_REP_ID", "");
  ASSERT_FALSE(rep_id.empty());
  EXPECT_EQ(O_Ini_File(shown.back()).ReadString("MAIN", "FATHER_MENU", ""), "GL_MORE_REPORTS");
  const std::string menu_id = "Q_" + f->Owner_Module_Id() + "_" + get_session_comp_id(session_id()) + "_" + rep_id;
  O_Menu_Item* item = Active_Main_Menu().Get_Menu_Item(menu_id);
  ASSERT_NE(item, nullptr) << menu_id;
  EXPECT_EQ(item->Father_Id, "GL_MORE_REPORTS");
  ASSERT_NE(item->Father_Menu(), nullptr);
  EXPECT_EQ(item->Father_Menu()->Id(), "GL_MORE_REPORTS");
  EXPECT_EQ(Get_Rec_Fld_Text(session_id(), "S_MENU_TBL", "COMP_ID;MENU_ID", "FATHER_ID",
                             get_session_comp_id(session_id()) + ";" + menu_id),
            "GL_MORE_REPORTS");

  // A user report holding the next code's menu item: the next list report passes that code over, and
  // the code given outright is refused; the user report's item stays its own.
  {
    const std::string comp = get_session_comp_id(session_id());
    const std::string next = Pad_Left(std::to_string(std::stoll(rep_id) + 1), U'0', 8);
    O_Flds row;
    row.Add_Text_Fld("COMP_ID", comp);
    row.Add_Text_Fld("MENU_ID", "Q_" + f->Owner_Module_Id() + "_" + comp + "_" + next);
    row.Add_Text_Fld("MODULE_ID", f->Owner_Module_Id());
    row.Add_Text_Fld("FATHER_ID", "GL_REPORTS");
    row.Add_Text_Fld("FORM_ID", "O_Q_User_Rep");
    row.Add_Text_Fld("FORM_PARAM", next);
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_MENU_TBL", row), 0);
    T_User_List_Report given{.Rep_Id = next, .AName = "x", .LName = "x", .Father_Menu_Id = "GL_REPORTS",
                             .Fields = {{"LNAME", "n", "n", 100}}};
    std::string file;
    EXPECT_EQ(Save_User_List_Report(*f, given, file), -1113);
    T_User_List_Report fresh{.Rep_Id = "", .AName = "y", .LName = "y", .Father_Menu_Id = "GL_REPORTS",
                             .Fields = {{"LNAME", "n", "n", 100}}};
    ASSERT_EQ(Save_User_List_Report(*f, fresh, file), 0);
    EXPECT_EQ(fresh.Rep_Id, Pad_Left(std::to_string(std::stoll(rep_id) + 2), U'0', 8));
    EXPECT_EQ(Get_Rec_Fld_Text(session_id(), "S_MENU_TBL", "COMP_ID;MENU_ID", "FORM_ID",
                               comp + ";Q_" + f->Owner_Module_Id() + "_" + comp + "_" + next),
              "O_Q_User_Rep");
  }

  // The service refuses a father that opens a form or is not in the menu; the stored row stays.
  for (const char* bad : {"GL_TRIAL", "GL_REPORTS_SEP", "NO_SUCH_MENU"}) {
    T_User_List_Report r{.Rep_Id = rep_id, .AName = "x", .LName = "x", .Father_Menu_Id = bad,
                         .Fields = {{"LNAME", "n", "n", 100}}};
    std::string file;
    EXPECT_EQ(Save_User_List_Report(*f, r, file), NO_MENU_CHOSEN) << bad;
    EXPECT_TRUE(file.empty());
  }
  EXPECT_EQ(Get_Rec_Fld_Text(session_id(), "S_MENU_TBL", "COMP_ID;MENU_ID", "FATHER_ID",
                             get_session_comp_id(session_id()) + ";" + menu_id),
            "GL_MORE_REPORTS");
  EXPECT_EQ(Get_Rec_Fld_Text(session_id(), "S_DICT_VAL_TBL", "DICT_TYPE_ID;DICT_VAL_ID", "LNAME",
                             "S_FORM_REP;" + rep_id),
            "Account names");

  // Saved again under another branch: the one item moves there, none is left behind.
  T_User_List_Report again{.Rep_Id = rep_id, .AName = "x", .LName = "Account names", .Father_Menu_Id = "GL_REPORTS",
                           .Fields = {{"LNAME", "n", "n", 100}}};
  std::string file;
  ASSERT_EQ(Save_User_List_Report(*f, again, file), 0);
  int items = 0;
  Active_Main_Menu().For_Each_Item([&](O_Menu_Item& each) { items += each.Id() == menu_id ? 1 : 0; });
  EXPECT_EQ(items, 1);
  ASSERT_NE(Active_Main_Menu().Get_Menu_Item(menu_id), nullptr);
  EXPECT_EQ(Active_Main_Menu().Get_Menu_Item(menu_id)->Father_Id, "GL_REPORTS");
}

// "Advanced": the ranges a user chooses on the printed fields in the conditions dialog (a name
// from a text on, a code range), listed on the criteria form and printed as the report's only
// rows; a duplicate range is refused; the values reach the statement bound, so a value holding
// quotes is only a value (it matches no account).
TEST_P(Prn_List_Test, TheAdvancedConditionsPrintOnlyTheRowsInTheirRanges) {
  Print_Order("GL_AC_ID", 1);
  Print_Order("LNAME", 2);
  Print_Order("ID_LEVEL", 3);
  auto& q = Open_List("GL_AC_FORM");
  ASSERT_NE(q.Obj_Form(), nullptr);
  q.Ctrl("TO_ID")->AsText("9-99-999-9999");
  // Every account first, to know what the ranges leave out.
  std::vector<std::string> all;
  {
    auto& ro = Fire(q);
    all = Texts(ro.Get_Report(), ro.Rep_Table()->Column("GL_AC_ID"), T_Element_Parent::epColumnData);
  }
  ASSERT_GE(all.size(), 3u);
  auto choose = [](TPrn_SQLWhere_Form& d, const std::string& id) {
    auto* combo = dynamic_cast<O_ComboBox*>(d.Ctrl("CONDITION_COMPO"));
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < combo->Items_Count(); ++i)
      if (combo->get_buffer_atext(i) == id) combo->Selected_Item(i);
    d.Set_Controls();
  };
  auto click = [](platform::Form& form, const char* id) {
    platform::simulate_click(*dynamic_cast<platform::Control*>(form.find_component(id)));
  };
  std::vector<std::string> offered, visible;
  host.on_form("Q_ABSSQL", [&](platform::Form& form) {
    auto* d = dynamic_cast<TPrn_SQLWhere_Form*>(&form);
    if (d == nullptr) return platform::IDCANCEL;
    auto* combo = dynamic_cast<O_ComboBox*>(d->Ctrl("CONDITION_COMPO"));
    for (int i = 0; i < combo->Items_Count(); ++i) offered.push_back(combo->get_buffer_atext(i));
    // A text field's range takes the code editors (no dictionary, no search).
    choose(*d, "LNAME");
    for (const char* id : {"FROM_ID", "TO_ID", "FROM_NUM", "TO_NUM", "FROM_DATE", "TO_DATE"})
      if (d->Ctrl(id)->visible()) visible.push_back(id);
    EXPECT_EQ(d->From_Ctrl(), d->Ctrl("FROM_ID"));
    d->From_Ctrl()->AsText("A");
    click(*d, "Add_Btn");
    // The code's range, from the second account to the one before the last.
    choose(*d, "GL_AC_ID");
    d->From_Ctrl()->AsText(all[1]);
    d->To_Ctrl()->AsText(all[all.size() - 2]);
    click(*d, "Add_Btn");
    d->From_Ctrl()->AsText(all[1]);
    d->To_Ctrl()->AsText(all[all.size() - 2]);
    shown.clear();
    click(*d, "Add_Btn");  // the same range again
    EXPECT_EQ(shown, (std::vector<std::string>{"Condition is already exist"}));
    EXPECT_EQ(d->Condition_List()->Items_Count(), 2);
    // A field without a dictionary after the code: its editors drop the code's mask, so the level
    // typed is the level kept (not "4-00-000-0000").
    choose(*d, "ID_LEVEL");
    EXPECT_TRUE(d->focus_control(d->From_Ctrl()->Edit_Ctrl(), true));
    platform::simulate_typing(*d, "4");
    EXPECT_EQ(Trim_Text(d->From_Ctrl()->AsText()), "4");
    d->From_Ctrl()->Clear_Data();
    Save_Png(form, "prn_sql_where");
    platform::simulate_click(*d->Panel()->Button("SYS_BTN_PROCESS"));
    return platform::IDOK;
  });
  platform::simulate_click(*dynamic_cast<platform::Control*>(q.find_component("Adv_Selection")));
  EXPECT_EQ(offered, (std::vector<std::string>{"GL_AC_ID", "ID_LEVEL", "LNAME"}));
  EXPECT_EQ(visible, (std::vector<std::string>{"FROM_ID", "TO_ID"}));
  ASSERT_EQ(q.Conditions().size(), 2u);
  EXPECT_EQ(q.Conditions()[1].LText, "From Account Id. >= " + all[1] + "   To Account Id. <= " + all[all.size() - 2]);
  auto* where = dynamic_cast<O_ListBox*>(q.Get_Control("WHERE_LIST"));
  ASSERT_NE(where, nullptr);
  EXPECT_EQ(where->Items_Count(), 2);
  Save_Png(q, "prn_list_criteria_conditions");
  {
    auto& ro = Fire(q);
    for (const std::string& line : ro.Built_Query().Lines) {
      EXPECT_EQ(line.find(all[1]), std::string::npos) << line;  // bound, never written
    }
    const auto ids = Texts(ro.Get_Report(), ro.Rep_Table()->Column("GL_AC_ID"), T_Element_Parent::epColumnData);
    EXPECT_EQ(ids, std::vector<std::string>(all.begin() + 1, all.end() - 1))
        << ::testing::PrintToString(ro.Built_Query().Lines);
    const std::string text = Pdf_Text(ro.Get_Report(), "accounts_prn_list_conditions");
    if (!text.empty()) {
      // A row is its code at the line's start followed by its name; the range's ends print in the
      // header (with their names), their rows do not.
      const auto row_printed = [&](const std::string& code) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
          const std::string trimmed = Trim_Text(line);
          if (trimmed.rfind(code, 0) == 0 && trimmed.find("Account " + code) != std::string::npos) return true;
        }
        return false;
      };
      EXPECT_TRUE(row_printed(all[1])) << text;
      EXPECT_FALSE(row_printed(all.front())) << text;
      EXPECT_FALSE(row_printed(all.back())) << text;
    }
  }

  // Cancelled, the dialog changes nothing; a value holding quotes is matched as it stands.
  host = platform::ScriptedModalHost();
  host.on_form("Q_ABSSQL", [&](platform::Form& form) {
    auto* d = dynamic_cast<TPrn_SQLWhere_Form*>(&form);
    if (d == nullptr) return platform::IDCANCEL;
    d->Condition_List()->Selected_Item(0);
    click(*d, "Remove_Btn");
    EXPECT_EQ(d->Condition_List()->Items_Count(), 1);
    form.close();
    return platform::IDCANCEL;
  });
  platform::simulate_click(*dynamic_cast<platform::Control*>(q.find_component("Adv_Selection")));
  EXPECT_EQ(q.Conditions().size(), 2u);
  host = platform::ScriptedModalHost();
  host.on_form("Q_ABSSQL", [&](platform::Form& form) {
    auto* d = dynamic_cast<TPrn_SQLWhere_Form*>(&form);
    if (d == nullptr) return platform::IDCANCEL;
    for (int n = d->Condition_List()->Items_Count(); n > 0; --n) {
      d->Condition_List()->Selected_Item(0);
      click(*d, "Remove_Btn");
    }
    EXPECT_EQ(d->Condition_List()->Items_Count(), 0);
    choose(*d, "LNAME");
    d->From_Ctrl()->AsText("Z\" Or \"1\"=\"1");
    click(*d, "Add_Btn");
    platform::simulate_click(*d->Panel()->Button("SYS_BTN_PROCESS"));
    return platform::IDOK;
  });
  platform::simulate_click(*dynamic_cast<platform::Control*>(q.find_component("Adv_Selection")));
  ASSERT_EQ(q.Conditions().size(), 1u);
  {
    auto& ro = Fire(q);
    const auto ids = Texts(ro.Get_Report(), ro.Rep_Table()->Column("GL_AC_ID"), T_Element_Parent::epColumnData);
    // No name sorts after that text: nothing prints (written into the statement, its "Or" would
    // have printed every account).
    EXPECT_TRUE(ids.empty()) << ::testing::PrintToString(ids);
  }
  delete &q;
}

INSTANTIATE_TEST_SUITE_P(Engines, Prn_List_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
