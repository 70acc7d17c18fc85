// A report form's own layout file (INI/<form>_<company>.FRM) and the users' columns: the user opens
// the criteria form and presses F4; the report form reads its layout file, which adds a group to its
// grouped table and columns whose values come from a statement of their own, from fields the
// column adds to the table's statement, or from a looked-up record. The rows of S_REP_USER_COL_TBL
// add a column whose statement is in a file and a text to every group header. Statements other
// users wrote run only as one read-only statement with the row's values bound, and files only inside
// the data folder.

#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>

#include "column_cells.h"
#include "database/query.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/users.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/popup_menu.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "platform/ui/buttons.h"
#include "platform/ui/chart.h"
#include "grids/cell_editor.h"
#include "grids/column.h"
#include "grids/data_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/graphics.h"
#include "platform/ui/lists.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/printer.h"
#include "platform/ui/simulated_input.h"
#include "print_capture.h"
#include "report_fixture.h"
#include "reporting/forms/customize_form.h"
#include "reporting/forms/draw_report.h"
#include "reporting/forms/graph_form.h"
#include "reporting/forms/report_send.h"
#include "reporting/forms/rep_layout.h"
#include "reporting/forms/ro_form.h"
#include "reporting/forms/rq_form.h"
#include "reporting/reporting_module.h"
#include "reporting/tables/rep_table.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

using test_reports::Report_Test;
using test_vouchers::kLineTable;

class TQ_LAY : public O_RQForm {
 public:
  explicit TQ_LAY(platform::Component* owner) : O_RQForm(owner) {
    static const T_Form_Decl decl{.Id = "Q_LAY",
                                  .ACaption = "تقرير القيود",
                                  .LCaption = "Vouchers Report",
                                  .Width = 400,
                                  .Columns = 1,
                                  .Caption_Width = 110,
                                  .Ctrls = {{.Id = "ACC_FROM", .Dict_Fld = "ACC_FROM", .ACaption = "من حساب",
                                             .LCaption = "From Account"}}};
    auto* prop = new O_RQFrmProp(this);
    prop->Id("Q_LAY");
    prop->ROForm_Id("R_LAY");
    Build_Form_Decl(*this, decl, O_Custom_Bar::kHeight);
    Register_Controls();
  }
};

// The voucher lines as a grouped table; its groups come from the layout file.
class TR_LAY : public O_ROForm {
 public:
  explicit TR_LAY(platform::Component* owner) : O_ROForm(owner) {
    Form_Prop()->Id("R_LAY");
    lines.SQL = {"select L.TRANS_NO as TRANS_NO, L.COUNTER as COUNTER, L.ACC_ID as ACC_ID, L.AMOUNT as AMOUNT,",
                 "L.AMOUNT * 2 as DBL_AMT",
                 "from &ZT_VCH_LINE_TBL L, &ZT_ACC_TBL A", "where A.ACC_ID = L.ACC_ID and L.ACC_ID >= :ACC_FROM",
                 "order by L.TRANS_NO, L.COUNTER"};
    auto* header = Get_Report().Add_Band<O_PageHeader>("HEADER");
    header->F_ATop = 0;
    header->Height = 60;
    auto* title = header->Add_Item<O_Rep_Label_Item>("TITLE");
    title->Caption.Assign("القيود", "Vouchers");
    title->Top = 10;
    title->Height = 20;
    title->Width = 200;
    table = Get_Report().Add_Band<o_rep_table>("LINES");
    table->Query = &lines;
    table->F_ATop = 70;
    table->Height = 600;
    auto* acc = table->Add_Column<O_Rep_ID_Column>("ACC");
    acc->Fld_Name("ACC_ID");
    acc->Caption.Assign("الحساب", "Account");
    acc->order = 1;
    auto* amount = table->Add_Column<O_Rep_Num_Column>("AMT");
    amount->Fld_Name("AMOUNT");
    amount->Caption.Assign("المبلغ", "Amount");
    amount->order = 3;
    auto* dbl = table->Add_Column<O_Rep_Num_Column>("DBL");
    dbl->Fld_Name("DBL_AMT");
    dbl->Caption.Assign("المضاعف", "Double");
    dbl->order = 4;
  }
  O_Query lines;
  o_rep_table* table = nullptr;
};

class Report_Layout_Test : public Report_Test {
 protected:
  void SetUp() override {
    Report_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    struct Line { const char* trans; const char* counter; const char* acc; int amount; };
    for (const Line& l : {Line{"A", "1", "10-001", 10}, Line{"A", "2", "10-002", 20}, Line{"B", "1", "20-001", 30}}) {
      O_Flds record;
      record.Add_Text_Fld("TRANS_NO", l.trans);
      record.Add_Text_Fld("COUNTER", l.counter);
      record.Add_Text_Fld("ACC_ID", l.acc);
      record.Add_Num_Fld("AMOUNT", l.amount);
      ASSERT_EQ(Add_Rec(session_id(), "GL", kLineTable, record), 0);
    }
    Register_Form_Class("Q_LAY", [](platform::Component* o) { return new TQ_LAY(o); });
    Register_Form_Class("R_LAY", [](platform::Component* o) { return new TR_LAY(o); });
    ASSERT_EQ(Start_Reporting_Module(), 0);
    data = get_session_path(session_id());
  }
  void TearDown() override {
    if (rq) delete rq.get();
    Stop_Reporting_Module();
    Unregister_Form_Class("Q_LAY");
    Unregister_Form_Class("R_LAY");
    Report_Test::TearDown();
  }
  void Write(const std::string& relative, const std::string& text) {
    const std::filesystem::path path = std::filesystem::path(data) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  void Add_User_Row(const char* table, int order, const char* type, const char* kind, const char* exp,
                    const char* caption, const char* query_file = "") {
    O_Flds row;
    row.Add_Text_Fld("FORM_NAME", "R_LAY");
    row.Add_Text_Fld("REP_TABLE_NAME", table);
    row.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
    row.Add_Num_Fld("COL_ORDER", order);
    row.Add_Text_Fld("COL_DATA_TYPE", type);
    row.Add_Text_Fld("REP_USER_TYPE", kind);
    row.Add_Text_Fld("EXP_RESULT", exp);
    row.Add_Text_Fld("ACAPTION", caption);
    row.Add_Text_Fld("LCAPTION", caption);
    row.Add_Num_Fld("COL_WIDTH", 90);
    row.Add_Text_Fld("QUERY_FILE_NAME", query_file);
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_REP_USER_COL_TBL", row), 0);
  }
  // The criteria form as the menu opens it; F4 shows the report.
  TR_LAY& Display(const std::string& from, T_Language language = T_Language::LATIN) {
    if (rq) delete rq.get();
    auto* q = dynamic_cast<TQ_LAY*>(Create_Form_By_Id("Q_LAY"));
    EXPECT_NE(q, nullptr);
    rq = q;
    q->session_id(session_id());
    q->form_data().owner_module_id = "GL";
    q->set_full_permission();
    q->Language(language);
    q->Open_Started_Form(LOGIC_FALSE);
    if (auto* c = dynamic_cast<O_Control*>(q->Get_Control("ACC_FROM"))) c->AsText(from);
    platform::simulate_key(*q, platform::vk::f(4));
    auto* ro = dynamic_cast<TR_LAY*>(q->ROForm());
    EXPECT_NE(ro, nullptr);
    return *ro;
  }
  std::vector<std::string> Texts(TR_LAY& ro, const char* column, T_Element_Parent kind) {
    std::vector<std::string> texts;
    const O_Rep_Column* c = ro.table->Column(column);
    EXPECT_NE(c, nullptr) << column;
    if (c == nullptr) return texts;
    for (const O_Element* e : testing::Column_Cells(ro.Get_Report(), c, kind))
      texts.push_back(e->Latin_Value().AsText());
    return texts;
  }
  int Accounts() {
    O_Query count;
    count.SQL = {"select count(*) as N from &ZT_ACC_TBL A"};
    EXPECT_EQ(count.Open_Query(session_id()), 0);
    return static_cast<int>(count.AsInt("N"));
  }
  std::string data;
  platform::ComponentRef<TQ_LAY> rq;
};

TEST_P(Report_Layout_Test, TheFormsLayoutFileAddsGroupsAndUserColumns) {
  Write("INI/R_LAY_" + get_session_comp_id(session_id()) + ".FRM",
        "[VOUCHER]\nSEC_TYPE=TABLE_GRP\nITEM_PARENT=LINES\nFLD_NAME=TRANS_NO\nSKIP_FLD_NAMES=TRANS_NO\n"
        "FOOTER_DRAW=1\nACAPTION=القيد\nLCAPTION=Voucher\n"
        "[LOST_GRP]\nSEC_TYPE=TABLE_GRP\nITEM_PARENT=NO_TABLE\nFLD_NAME=ACC_ID\n"
        // A statement of its own, the row's account bound to its parameter.
        "[QNAME]\nITEM_PARENT=LINES\nITEM_TYPE=TEXT\nREP_USER_TYPE=QUERY\nORDER=4\nLCAPTION=Queried\n"
        "SQL=select A.ANAME as QNAME from &ZT_ACC_TBL A\nSQL2=where A.ACC_ID = :ACC_ID\nEXP_RESULT=QNAME\n"
        // Not one read-only statement: never run.
        "[QWRITE]\nITEM_PARENT=LINES\nITEM_TYPE=TEXT\nREP_USER_TYPE=QUERY\nORDER=5\nLCAPTION=Writer\n"
        "SQL=select A.ANAME as N from &ZT_ACC_TBL A; delete from &ZT_ACC_TBL\nEXP_RESULT=N\n"
        // A field the column adds to the table's statement.
        "[UNAME]\nITEM_PARENT=LINES\nITEM_TYPE=TEXT\nREP_USER_TYPE=QUERY_FLD\nORDER=6\nLCAPTION=Selected\n"
        "FLD_NAMES=A.ANAME As UNAME\nEXP_RESULT=UNAME\n"
        // A select entry that is no plain field is refused; the statement runs without it.
        "[UBAD]\nITEM_PARENT=LINES\nITEM_TYPE=TEXT\nREP_USER_TYPE=QUERY_FLD\nORDER=7\nLCAPTION=Refused\n"
        "FLD_NAMES=(select max(B.ANAME) from &ZT_ACC_TBL B) As UB\nEXP_RESULT=UB\n"
        // TABLE_NAME names the looked-up table: the column stays on its parent.
        "[LOOKED]\nITEM_PARENT=LINES\nTABLE_NAME=ZT_ACC_TBL\nITEM_TYPE=TEXT\nREP_USER_TYPE=DB_FLD\nORDER=8\n"
        "LCAPTION=Looked up\nCOLUMNS_KEY=ACC_ID\nFLD_NAMES=ACC_ID\nEXP_RESULT=ANAME\n");
  // A statement in a file inside the data folder, and the same file reached from outside it.
  const std::string statement = "select A.ANAME as QN from &ZT_ACC_TBL A where A.ACC_ID = :ACC_ID\n";
  Write("REP_Q/name.sql", statement);
  const std::filesystem::path outside = std::filesystem::path(data).parent_path().parent_path() / "name_out.sql";
  std::ofstream(outside) << statement;
  Add_User_Row("LINES", 9, "C", "QUERY", "QN", "From file", "REP_Q/name.sql");
  Add_User_Row("LINES", 10, "C", "QUERY", "QN", "Outside", "../../name_out.sql");
  Add_User_Row("VOUCHER", 1, "N", "", "AMOUNT", "First amount");

  TR_LAY& ro = Display("10-001");
  std::filesystem::remove(outside);
  O_CustomReport& report = ro.Get_Report();
  ASSERT_EQ(report.PageCount(), 1);
  ASSERT_EQ(ro.table->Group_Count(), 1);
  std::vector<std::string> names;
  for (int i = 0; i < ro.table->Column_Count(); ++i) names.push_back(ro.table->Get_Column(i)->Name);
  EXPECT_THAT(names, ::testing::ElementsAre("ACC", "AMT", "DBL", "QNAME", "QWRITE", "UNAME", "UBAD", "LOOKED",
                                            "LINES_COL_9", "LINES_COL_10"));
  for (const char* user : {"QNAME", "UNAME", "LOOKED", "LINES_COL_9"})
    EXPECT_EQ(ro.table->Column(user)->Tag, 12347) << user;
  const auto names_listed = ::testing::ElementsAre("Cash box ", "Bank ", "Suppliers ");
  EXPECT_THAT(Texts(ro, "QNAME", T_Element_Parent::epColumnData), names_listed);
  EXPECT_THAT(Texts(ro, "UNAME", T_Element_Parent::epColumnData), names_listed);
  EXPECT_THAT(Texts(ro, "LOOKED", T_Element_Parent::epColumnData), names_listed);
  EXPECT_THAT(Texts(ro, "LINES_COL_9", T_Element_Parent::epColumnData), names_listed);
  EXPECT_THAT(Texts(ro, "LINES_COL_9", T_Element_Parent::epColumnHeader), ::testing::ElementsAre("From file"));
  EXPECT_THAT(Texts(ro, "QWRITE", T_Element_Parent::epColumnData), ::testing::Each(""));
  EXPECT_THAT(Texts(ro, "UBAD", T_Element_Parent::epColumnData), ::testing::Each(""));
  EXPECT_THAT(Texts(ro, "LINES_COL_10", T_Element_Parent::epColumnData), ::testing::Each(""));
  EXPECT_EQ(Accounts(), 5);
  // One header per voucher, the user's text after the voucher's own.
  std::vector<std::string> headers;
  const O_Rep_Page& page = *report.Pages.Get_Item(0);
  for (int i = 0; i < page.Element_Count(); ++i)
    if (page.Get_Element(i)->Element_Parent == T_Element_Parent::epGroupHeader)
      headers.push_back(page.Get_Element(i)->Latin_Value().AsText());
  ASSERT_EQ(headers.size(), 2u);
  EXPECT_THAT(headers[0], ::testing::StartsWith(" - A - First amount : 10"));
  EXPECT_THAT(headers[1], ::testing::StartsWith(" - B - First amount : 30"));

  // Fired again: the added field is asked for once, the designed statement kept.
  const T_Strings designed = ro.lines.SQL;
  platform::simulate_key(*rq.get(), platform::vk::f(4));
  EXPECT_EQ(ro.lines.SQL, designed);
  EXPECT_EQ(ro.table->Column_Count(), 10);
  EXPECT_THAT(Texts(ro, "UNAME", T_Element_Parent::epColumnData), names_listed);
}

// A user column's statement, written in the layout or in a query file, never reads the users' table
// (names and password hashes), by its logical or its physical name, and never sends rows INTO a file.
TEST_P(Report_Layout_Test, AUserColumnNeverReadsTheUsersNorWritesAFile) {
  O_Flds user;
  user.Add_Text_Fld("OBJ_TYPE", "U");
  user.Add_Text_Fld("USER_ID", "SPY-77");
  ASSERT_EQ(Add_Rec(session_id(), "00", "S_USER_TBL", user), 0);
  const std::string physical = Physical_Table_Name_By_Name(session_id(), "S_USER_TBL");
  const std::string out = zyl::testing::Test_Output_Folder() + "/user_col_into_" + (maria() ? "maria" : "sqlite") + ".txt";
  std::filesystem::remove(out);
  Write("INI/R_LAY_" + get_session_comp_id(session_id()) + ".FRM",
        "[QUSERS]\nITEM_PARENT=LINES\nITEM_TYPE=TEXT\nREP_USER_TYPE=QUERY\nORDER=4\nLCAPTION=Users\n"
        "SQL=select max(A.USER_ID) as QU from &S_USER_TBL A\nEXP_RESULT=QU\n"
        "[QINTO]\nITEM_PARENT=LINES\nITEM_TYPE=TEXT\nREP_USER_TYPE=QUERY\nORDER=5\nLCAPTION=Into\n"
        "SQL=select A.ANAME as QI from &ZT_ACC_TBL A where A.ACC_ID = :ACC_ID into outfile '" + out + "'\n"
        "EXP_RESULT=QI\n");
  Write("REP_Q/users.sql", "select max(U.USER_ID) as QF from " + physical + " U\n");
  Add_User_Row("LINES", 9, "C", "QUERY", "QF", "Users file", "REP_Q/users.sql");
  TR_LAY& ro = Display("10-001");
  for (const char* column : {"QUSERS", "QINTO", "LINES_COL_9"})
    EXPECT_THAT(Texts(ro, column, T_Element_Parent::epColumnData), ::testing::Each("")) << column;
  EXPECT_FALSE(std::filesystem::exists(out));
}

// A user column made at the first print takes what the form's configuration recorded of it: hidden
// in the default layout, it stays hidden in the next report form, whose criteria form applied the
// default layout when it opened.
TEST_P(Report_Layout_Test, AUserColumnTakesTheLayoutSavedForIt) {
  Add_User_Row("LINES", 4, "N", "", "AMOUNT*2", "Twice");
  const T_User_Type kept_type = Current_User().Local_User_Type;
  Current_User().Local_User_Type = T_User_Type::utADMIN_USER;
  TR_LAY& first = Display("10-001");
  O_Rep_Column* twice = first.table->Column("LINES_COL_4");
  ASSERT_NE(twice, nullptr);
  EXPECT_THAT(Texts(first, "LINES_COL_4", T_Element_Parent::epColumnData),
              ::testing::ElementsAre("20", "40", "60"));
  twice->Hide_Item();
  EXPECT_EQ(first.Save_Default_Rep_Config(), LOGIC_TRUE);
  Current_User().Local_User_Type = kept_type;

  // A new criteria form and report form: the default layout applies when the criteria form opens.
  TR_LAY* second = &Display("10-001");
  ASSERT_NE(second->table->Column("LINES_COL_4"), nullptr);
  EXPECT_EQ(second->table->Column("LINES_COL_4")->Item_Mode(), T_Rep_Item_Mode::imHidden);
  for (const O_Element* cell : testing::Column_Cells(second->Get_Report(), second->table->Column("LINES_COL_4"),
                                                    T_Element_Parent::epColumnData))
    EXPECT_NE(cell->Is_Visible(), LOGIC_TRUE);
  EXPECT_THAT(Texts(*second, "AMT", T_Element_Parent::epColumnData), ::testing::SizeIs(3));
}

// The view's element of a column or item (its first of the kind on the current page), in the view's
// client coordinates.
platform::Rect View_Rect(O_ROForm& ro, const O_Rep_Custom_Item* item, T_Element_Parent kind) {
  O_CustomReport& report = ro.Get_Report();
  const O_Rep_Page& page = *report.Pages.Get_Item(report.Current_Page);
  for (int i = 0; i < page.Element_Count(); ++i) {
    const O_Element* e = page.Get_Element(i);
    if (e->Parent_Item == item && e->Element_Parent == kind && e->Is_Visible() == LOGIC_TRUE)
      return e->AdjustedRect(ro.View()->HScroll(), ro.View()->VScroll());
  }
  ADD_FAILURE() << "no element of " << (item ? item->Name : "none");
  return {};
}

// The layout by the mouse on the view: a column's trailing edge dragged sizes it (the left edge in a
// right-to-left report; a drag past the edge the wrong way changes nothing), a column dropped on
// another moves next to it, a free item's bottom edge dragged changes its height; each change is
// recorded in the form's configuration.
TEST_P(Report_Layout_Test, TheViewSizesAndMovesColumnsAndItemsByDragging) {
  TR_LAY& ro = Display("10-001");
  O_DrawReport& view = *ro.View();
  O_Rep_Column* acc = ro.table->Column("ACC");
  O_Rep_Column* amount = ro.table->Column("AMT");
  const double ratio = ro.table->Get_Columns_Ratio();
  const auto recorded_width = [&](const char* name) {
    const int row = ro.Rep_Config_Class().Get_Item_Row(name);
    return row < 0 ? -1 : std::stoi(ro.Rep_Config_Class().Row_Get(row, "ITEM_WIDTH"));
  };

  platform::Rect r = View_Rect(ro, amount, T_Element_Parent::epColumnHeader);
  const int y = (r.top + r.bottom) / 2;
  // Resting on the trailing edge shows the split cursor; inside the title it goes back.
  platform::simulate_mouse_move(view, r.right - 1, y);
  EXPECT_EQ(view.cursor(), platform::Cursor::crSizeWE);
  EXPECT_TRUE(view.Mouse_Is_Sizing());
  platform::simulate_mouse_move(view, (r.left + r.right) / 2, y);
  EXPECT_EQ(view.cursor(), platform::Cursor::crDefault);
  platform::simulate_drag(view, r.right - 1, y, view, r.right + 39, y);
  const int widened = static_cast<int>(std::lround((r.right + 39 - r.left) / ratio));
  EXPECT_EQ(amount->Width, widened);
  EXPECT_EQ(recorded_width("AMT"), widened);
  EXPECT_GT(View_Rect(ro, amount, T_Element_Parent::epColumnHeader).width(), r.width());

  // Dropped on the amount's title: the account goes after it.
  r = View_Rect(ro, acc, T_Element_Parent::epColumnData);
  const platform::Rect onto = View_Rect(ro, amount, T_Element_Parent::epColumnHeader);
  platform::simulate_drag(view, (r.left + r.right) / 2, (r.top + r.bottom) / 2, view, (onto.left + onto.right) / 2,
                          (onto.top + onto.bottom) / 2);
  EXPECT_EQ(acc->Column_Order(), amount->Column_Order() + 1);
  EXPECT_EQ(ro.table->Get_Column(0), amount);
  EXPECT_GT(View_Rect(ro, acc, T_Element_Parent::epColumnHeader).left, onto.left);

  // The title's bottom edge dragged 15 pixels down.
  O_Rep_Custom_Item* title = ro.Rep_Page_Header()->get_rep_item("TITLE");
  r = View_Rect(ro, title, T_Element_Parent::epItem);
  platform::simulate_mouse_move(view, (r.left + r.right) / 2, r.bottom - 1);
  EXPECT_EQ(view.cursor(), platform::Cursor::crSizeNS);
  platform::simulate_drag(view, (r.left + r.right) / 2, r.bottom - 1, view, (r.left + r.right) / 2, r.bottom + 15);
  EXPECT_EQ(title->Height, 35);
  EXPECT_EQ(View_Rect(ro, title, T_Element_Parent::epItem).height(), r.height() + 15);
  // Released above its top: nothing.
  r = View_Rect(ro, title, T_Element_Parent::epItem);
  platform::simulate_drag(view, (r.left + r.right) / 2, r.bottom - 1, view, (r.left + r.right) / 2, r.top - 3);
  EXPECT_EQ(title->Height, 35);

  // Right to left: the leading edge is the left one.
  TR_LAY& arabic = Display("10-001", T_Language::ARABIC);
  O_DrawReport& rtl_view = *arabic.View();
  O_Rep_Column* rtl_account = arabic.table->Column("ACC");
  const int before = rtl_account->Width;
  r = View_Rect(arabic, rtl_account, T_Element_Parent::epColumnHeader);
  ASSERT_GT(r.left, 30);
  platform::simulate_drag(rtl_view, r.left, (r.top + r.bottom) / 2, rtl_view, r.right + 10, (r.top + r.bottom) / 2);
  EXPECT_EQ(rtl_account->Width, before);
  r = View_Rect(arabic, rtl_account, T_Element_Parent::epColumnHeader);
  const double rtl_ratio = arabic.table->Get_Columns_Ratio();
  platform::simulate_drag(rtl_view, r.left, (r.top + r.bottom) / 2, rtl_view, r.left - 30, (r.top + r.bottom) / 2);
  EXPECT_EQ(rtl_account->Width, static_cast<int>(std::lround((r.right - (r.left - 30)) / rtl_ratio)));
}

// The view's menu changes fonts and colours: a table cell's font becomes the table's data font (every
// cell), a free item's its own; a column's background colour is its user colour, recorded; a row's
// colour colours that row of the shown page only. A cancelled dialog changes nothing. The alignments
// stand under "Align Item".
TEST_P(Report_Layout_Test, TheViewsMenuChangesFontsAndColours) {
  test_print::Dialogs_Scope dialogs;
  platform::ScriptedModalHost& modal = dialogs.modal;
  TR_LAY& ro = Display("10-001");
  O_DrawReport& view = *ro.View();
  O_Rep_Column* acc = ro.table->Column("ACC");
  O_Rep_Column* amount = ro.table->Column("AMT");
  O_Rep_Custom_Item* title = ro.Rep_Page_Header()->get_rep_item("TITLE");
  TRep_Config& config = ro.Rep_Config_Class();
  const auto cells = [&](const O_Rep_Custom_Item* item, T_Element_Parent kind) {
    std::vector<const O_Element*> found;
    const O_Rep_Page& page = *ro.Get_Report().Pages.Get_Item(0);
    for (int i = 0; i < page.Element_Count(); ++i)
      if (page.Get_Element(i)->Parent_Item == item && page.Get_Element(i)->Element_Parent == kind)
        found.push_back(page.Get_Element(i));
    return found;
  };
  const auto menu_on = [&](const char* command, const O_Rep_Custom_Item* item, T_Element_Parent kind, int n = 0) {
    const auto found = cells(item, kind);
    ASSERT_GT(found.size(), static_cast<std::size_t>(n));
    const platform::Rect r = found[static_cast<std::size_t>(n)]->AdjustedRect(view.HScroll(), view.VScroll());
    modal.choose_menu_item(command);
    platform::simulate_right_click(view, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  platform::Font big;
  big.set_name("DejaVu Serif");
  big.set_size(14);
  big.set_style(platform::FontStyle::fsBold, true);

  // The font a cell paints with: its item's when changed on the item, else the layout's for its kind.
  const auto painted = [&](const O_Rep_Custom_Item* item, T_Element_Parent kind) {
    platform::Font f;
    config.Get_Item_Font(item->Name, kind, f);
    return f;
  };
  // Cancelled: nothing changes.
  const int size_before = painted(amount, T_Element_Parent::epColumnData).size();
  menu_on("_REP_FORN", amount, T_Element_Parent::epColumnData);
  EXPECT_EQ(painted(amount, T_Element_Parent::epColumnData).size(), size_before);
  EXPECT_NE(size_before, 14);

  modal.answer_font(big);
  menu_on("_REP_FORN", amount, T_Element_Parent::epColumnData);
  for (const O_Rep_Column* column : {acc, amount}) {
    EXPECT_EQ(painted(column, T_Element_Parent::epColumnData).size(), 14) << column->Name;
    EXPECT_TRUE(painted(column, T_Element_Parent::epColumnData).bold()) << column->Name;
    EXPECT_NE(painted(column, T_Element_Parent::epColumnHeader).size(), 14) << column->Name;
  }
  EXPECT_THAT(config.Get("TBL_DATA_FONT"), ::testing::HasSubstr("DejaVu Serif"));
  EXPECT_NE(painted(title, T_Element_Parent::epItem).size(), 14);

  modal.answer_font(big);
  menu_on("_REP_FORN", title, T_Element_Parent::epItem);
  EXPECT_EQ(painted(title, T_Element_Parent::epItem).size(), 14);
  EXPECT_EQ(painted(title, T_Element_Parent::epItem).name(), "DejaVu Serif");

  const platform::Color yellow = 0x00FFFF;
  modal.answer_color(yellow);
  menu_on("_REP_BG_COLOR", amount, T_Element_Parent::epColumnHeader);
  for (const O_Element* cell : cells(amount, T_Element_Parent::epColumnData)) EXPECT_EQ(cell->Color(), yellow);
  ASSERT_GE(config.Get_Item_Row("AMT"), 0);
  EXPECT_EQ(config.Row_Get(config.Get_Item_Row("AMT"), "ITEM_COLOR"), std::to_string(yellow));

  // The second line's row: its cells only, and nothing recorded.
  const platform::Color green = 0x00FF00;
  modal.answer_color(green);
  menu_on("_REP_BG_ROW_COLOR", acc, T_Element_Parent::epColumnData, 1);
  const auto account_cells = cells(acc, T_Element_Parent::epColumnData);
  ASSERT_EQ(account_cells.size(), 3u);
  EXPECT_EQ(account_cells[1]->Color(), green);
  EXPECT_NE(account_cells[0]->Color(), green);
  EXPECT_NE(account_cells[2]->Color(), green);
  EXPECT_EQ(cells(amount, T_Element_Parent::epColumnData)[1]->Color(), green);
  EXPECT_EQ(cells(amount, T_Element_Parent::epColumnData)[0]->Color(), yellow);
  EXPECT_EQ(config.Row_Get(config.Get_Item_Row("ACC"), "ITEM_COLOR"), "");
  // The alignments, under "Align Item": a title's alignment is its item's, recorded.
  menu_on("_REP_CALIGN", title, T_Element_Parent::epItem);
  EXPECT_EQ(title->Alignment, 2);
  EXPECT_EQ(config.Row_Get(config.Get_Item_Row("TITLE"), "ITEM_ALIGN"), "CENTER");
  ASSERT_FALSE(modal.menus.empty());
  EXPECT_EQ(std::count_if(modal.menus.back().begin(), modal.menus.back().end(),
                          [](const auto& item) { return item.name == "_REP_ALIFN"; }),
            1);
  Save_Png(ro, "report_view_fonts_colours");
}


// The report form's split views: the splitter bars wait at the left and top edges, so one view fills
// the form; a bar dragged out makes a second column (or row) of views. The views of a row scroll
// vertically with its first view, those of a column horizontally with its first view, which alone
// show those bars, unless free scrolling is on. A bar dropped on the far edge goes; MReports takes
// 1 to 5 only. The zoom stops at 25 and 200 with its button disabled there.
TEST_P(Report_Layout_Test, TheSplitBarsDivideTheViewsWhichScrollTogether) {
  TR_LAY& ro = Display("10-001");
  ASSERT_EQ(ro.MReports(), 4);
  ASSERT_EQ(ro.NReports(), 4);
  const std::vector<O_DrawReport*>& views = ro.DrawnReports();
  ASSERT_EQ(views.size(), 16u);
  const auto shown = [&] {
    std::vector<int> v;
    for (std::size_t i = 0; i < views.size(); ++i)
      if (views[i]->visible()) v.push_back(static_cast<int>(i));
    return v;
  };
  const platform::Rect area = ro.Views_Area();
  EXPECT_THAT(shown(), ::testing::ElementsAre(0));
  EXPECT_EQ(views[0]->left(), area.left + 5);
  EXPECT_EQ(views[0]->top(), area.top + 5);
  EXPECT_EQ(views[0]->width(), area.width() - 5);
  EXPECT_EQ(ro.View(), views[0]);

  const int mid = area.left + area.width() / 2, y = area.top + 60;
  platform::simulate_mouse_move(ro, area.left + 2, y);
  EXPECT_EQ(ro.cursor(), platform::Cursor::crSizeWE);
  platform::simulate_drag(ro, area.left + 2, y, ro, mid + 2, y);
  EXPECT_EQ(ro.Vert_Bars(), (std::vector<int>{mid, area.left, area.left}));
  EXPECT_THAT(shown(), ::testing::ElementsAre(0, 1));
  EXPECT_EQ(views[0]->left(), mid + 5);
  EXPECT_EQ(views[1]->left(), area.left + 5);
  EXPECT_EQ(views[1]->width(), mid - area.left - 5);
  const int middle_row = area.top + 200;
  platform::simulate_drag(ro, area.left + 100, area.top + 2, ro, area.left + 100, middle_row + 2);
  EXPECT_EQ(ro.Horz_Bars()[0], middle_row);
  EXPECT_THAT(shown(), ::testing::ElementsAre(0, 1, 4, 5));
  EXPECT_EQ(views[4]->top(), area.top + 5);
  EXPECT_EQ(views[0]->top(), middle_row + 5);
  // A view shows the bars it leads with: row 0 the horizontal ones, column 0 the vertical ones.
  using platform::ScrollBars;
  EXPECT_EQ(views[0]->scroll_bars(), ScrollBars::ssBoth);
  EXPECT_EQ(views[1]->scroll_bars(), ScrollBars::ssHorizontal);
  EXPECT_EQ(views[4]->scroll_bars(), ScrollBars::ssVertical);
  EXPECT_EQ(views[5]->scroll_bars(), ScrollBars::ssNone);

  ASSERT_TRUE(views[0]->set_focus());
  platform::simulate_key(*views[0], platform::vk::kDown);
  platform::simulate_key(*views[0], platform::vk::kRight);
  EXPECT_EQ(views[0]->VScroll(), 20);
  EXPECT_EQ(views[1]->VScroll(), 20);
  EXPECT_EQ(views[4]->VScroll(), 0);
  EXPECT_EQ(views[4]->HScroll(), 20);
  EXPECT_EQ(views[1]->HScroll(), 0);
  // A key in a view that follows scrolls the view it follows.
  ASSERT_TRUE(views[5]->set_focus());
  platform::simulate_key(*views[5], platform::vk::kDown);
  EXPECT_EQ(views[4]->VScroll(), 20);
  EXPECT_EQ(views[0]->VScroll(), 20);
  Save_Png(ro, "report_split_views");
  ro.FreeScrollVert(true);
  EXPECT_EQ(views[1]->scroll_bars(), ScrollBars::ssBoth);
  EXPECT_EQ(views[1]->VScroll(), 0);

  // A bar is held between its neighbours; dropped on the far edge it goes and the next one takes
  // its place.
  platform::simulate_drag(ro, area.left + 2, y, ro, mid + 40, y);
  EXPECT_EQ(ro.Vert_Bars(), (std::vector<int>{mid, mid - 5, area.left}));
  platform::simulate_drag(ro, mid + 2, y, ro, area.right - 2, y);
  EXPECT_EQ(ro.Vert_Bars(), (std::vector<int>{mid - 5, area.left, area.left}));
  platform::simulate_drag(ro, mid - 3, y, ro, area.left - 20, y);
  EXPECT_EQ(ro.Vert_Bars(), (std::vector<int>{area.left, area.left, area.left}));
  EXPECT_THAT(shown(), ::testing::ElementsAre(0, 4));
  for (int refused : {0, 6}) {
    ro.MReports(refused);
    EXPECT_EQ(ro.MReports(), 4);
  }
  ro.MReports(2);
  EXPECT_EQ(ro.DrawnReports().size(), 8u);

  O_Bar_Btn* zoom_in = ro.Panel()->Button("SYS_BTN_ZOOM_IN");
  O_Bar_Btn* zoom_out = ro.Panel()->Button("SYS_BTN_ZOOM_OUT");
  ASSERT_NE(zoom_in, nullptr);
  ASSERT_NE(zoom_out, nullptr);
  for (int i = 0; i < 6; ++i) ro.Zoom_In();
  EXPECT_EQ(ro.ZoomPercent(), 200);
  EXPECT_FALSE(zoom_in->enabled());
  EXPECT_TRUE(zoom_out->enabled());
  for (int i = 0; i < 10; ++i) ro.Zoom_Out();
  EXPECT_EQ(ro.ZoomPercent(), 25);
  EXPECT_FALSE(zoom_out->enabled());

  // In Arabic the bars wait at the same edges and the one view shows the page's right edge.
  TR_LAY& arabic = Display("10-001", T_Language::ARABIC);
  const platform::Rect rtl_area = arabic.Views_Area();
  O_DrawReport& first = *arabic.View();
  EXPECT_EQ(first.left(), rtl_area.left + 5);
  EXPECT_EQ(first.width(), rtl_area.width() - 5);
  EXPECT_EQ(first.HScroll(), std::max(0, arabic.Get_Report().NetReportWidth() - first.client_width()));
  platform::simulate_drag(arabic, rtl_area.left + 2, y, arabic, mid + 2, y);
  EXPECT_EQ(arabic.Vert_Bars()[0], mid);
  Save_Png(arabic, "report_split_views_arabic");
}

// The view's Graph: on a text column's cell, the numbers of its row labelled by their columns'
// titles; on a number column's title, its cells on the page labelled by the row's account. Not
// offered on a number cell. The chart opens as a pie and the area button redraws it as an area.
TEST_P(Report_Layout_Test, TheGraphOfARowAndOfAColumn) {
  test_print::Dialogs_Scope dialogs;
  platform::ScriptedModalHost& modal = dialogs.modal;
  TR_LAY& ro = Display("10-001");
  O_DrawReport& view = *ro.View();
  O_Rep_Column* acc = ro.table->Column("ACC");
  O_Rep_Column* amount = ro.table->Column("AMT");
  const auto cell = [&](const O_Rep_Custom_Item* item, T_Element_Parent kind, std::size_t n) {
    std::vector<platform::Rect> found;
    const O_Rep_Page& page = *ro.Get_Report().Pages.Get_Item(0);
    for (int i = 0; i < page.Element_Count(); ++i)
      if (page.Get_Element(i)->Parent_Item == item && page.Get_Element(i)->Element_Parent == kind)
        found.push_back(page.Get_Element(i)->AdjustedRect(view.HScroll(), view.VScroll()));
    EXPECT_GT(found.size(), n);
    const platform::Rect r = n < found.size() ? found[n] : platform::Rect{};
    return platform::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  };
  const auto graph_entry = [&] {
    for (const auto& item : modal.menus.back())
      if (item.name == "_REP_DRAW_GRAPH") return item.enabled;
    ADD_FAILURE() << "no graph entry";
    return false;
  };
  struct Seen {
    platform::ChartKind kind = platform::ChartKind::ckNone;
    std::string title;
    std::vector<std::pair<std::string, double>> points;
  } seen;
  const auto record = [&seen](const platform::Chart& chart) {
    seen.kind = chart.kind();
    seen.title = chart.title();
    seen.points.clear();
    for (const platform::ChartPoint& p : chart.drawn_points()) seen.points.emplace_back(p.label, p.value);
  };
  int graphs = 0;
  // What the user does in the graph form before closing it.
  std::function<void(TO_Graph_Rep_Tbl_Data&)> in_graph = [](TO_Graph_Rep_Tbl_Data&) {};
  modal.on_form("TO_Graph_Rep_Tbl_Data", [&](platform::Form& form) {
    auto& graph = dynamic_cast<TO_Graph_Rep_Tbl_Data&>(form);
    ++graphs;
    in_graph(graph);
    record(*graph.Chart1);
    return platform::mrOk;
  });
  const auto graph_on = [&](platform::Point at) {
    modal.choose_menu_item("_REP_DRAW_GRAPH");
    platform::simulate_right_click(view, at.x, at.y);
  };

  graph_on(cell(acc, T_Element_Parent::epColumnData, 1));
  EXPECT_TRUE(graph_entry());
  ASSERT_EQ(graphs, 1);
  EXPECT_EQ(seen.kind, platform::ChartKind::ckPie);
  EXPECT_THAT(seen.title, ::testing::EndsWith("\nAccount : 10-002"));
  using P = std::pair<std::string, double>;
  EXPECT_THAT(seen.points, ::testing::ElementsAre(P{"Amount 20", 20}, P{"Double 40", 40}));

  // On a number cell the entry is off (and does nothing).
  graph_on(cell(amount, T_Element_Parent::epColumnData, 0));
  EXPECT_FALSE(graph_entry());
  EXPECT_EQ(graphs, 1);

  in_graph = [&](TO_Graph_Rep_Tbl_Data& graph) {
    EXPECT_TRUE(graph.Kind_Buttons[2]->down());
    platform::simulate_click(*graph.Kind_Buttons[1]);
    EXPECT_TRUE(graph.Chart1->values_along_x());
    platform::simulate_click(*graph.Kind_Buttons[0]);
    EXPECT_EQ(graph.GraphType(), 0);
    EXPECT_FALSE(graph.Chart1->values_along_x());
    // The 3D switch stands down at start; pressed it draws the chart flat, pressed again in 3D.
    ASSERT_NE(graph.Three_D_Btn, nullptr);
    EXPECT_EQ(graph.Three_D_Btn->text(), "3D");
    EXPECT_TRUE(graph.Three_D_Btn->down());
    EXPECT_TRUE(graph.Chart1->three_d());
    platform::simulate_click(*graph.Three_D_Btn);
    EXPECT_FALSE(graph.Chart1->three_d());
    platform::simulate_click(*graph.Three_D_Btn);
    EXPECT_TRUE(graph.Chart1->three_d());
    platform::Bitmap png;
    EXPECT_TRUE(platform::render_control(graph, png));
    EXPECT_TRUE(png.save_to_file(zyl::testing::Test_Output_Folder() + "/report_graph_area_" +
                                 (maria() ? "mariadb" : "sqlite") + ".png"));
    // Print: the chart on one landscape page of the PDF-file printer the dialog chose.
    const std::string pdf = zyl::testing::Process_Output_Folder("graph_print") + "/graph.pdf";
    const std::unique_ptr<platform::Printer> printer = platform::Printer::to_pdf_file(pdf, 150);
    test_print::Test_Print_Dialog dialog;
    platform::Printer::set_current(printer.get());
    platform::Printer::set_dialog_provider(&dialog);
    ASSERT_NE(graph.Print_Btn, nullptr);
    EXPECT_EQ(graph.Print_Btn->text(), "Print");
    platform::simulate_click(*graph.Print_Btn);
    platform::Printer::set_dialog_provider(nullptr);
    platform::Printer::set_current(nullptr);
    EXPECT_EQ(dialog.shown, 1);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    if (std::system("command -v pdfinfo > /dev/null 2>&1") == 0) {
      const std::string info = test_print::Output_Of("pdfinfo '" + pdf + "'");
      EXPECT_THAT(info, ::testing::ContainsRegex("Pages: +1\n")) << info;
      double width = 0, height = 0;
      const std::size_t at = info.find("Page size:");
      ASSERT_NE(at, std::string::npos) << info;
      EXPECT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &width, &height), 2);
      EXPECT_GT(width, height) << info;
      // The page holds the chart's picture.
      EXPECT_THAT(test_print::Output_Of("pdfimages -list '" + pdf + "'"), ::testing::HasSubstr("image")) << pdf;
      EXPECT_EQ(std::system(("pdftoppm -r 40 -png '" + pdf + "' '" + zyl::testing::Test_Output_Folder() +
                             "/report_graph_printed'").c_str()),
                0);
    }
    // Three copies chosen in the dialog: the PDF-file printer makes none itself, so three pages,
    // each holding the chart.
    const std::string copies_pdf = zyl::testing::Process_Output_Folder("graph_print") + "/graph_copies.pdf";
    const std::unique_ptr<platform::Printer> copies_printer = platform::Printer::to_pdf_file(copies_pdf, 150);
    dialog.copies = 3;
    platform::Printer::set_current(copies_printer.get());
    platform::Printer::set_dialog_provider(&dialog);
    platform::simulate_click(*graph.Print_Btn);
    platform::Printer::set_dialog_provider(nullptr);
    platform::Printer::set_current(nullptr);
    EXPECT_EQ(dialog.shown, 2);
    ASSERT_TRUE(std::filesystem::exists(copies_pdf));
    if (std::system("command -v pdfinfo > /dev/null 2>&1") == 0) {
      EXPECT_THAT(test_print::Output_Of("pdfinfo '" + copies_pdf + "'"), ::testing::ContainsRegex("Pages: +3\n"));
      const std::string images = test_print::Output_Of("pdfimages -list '" + copies_pdf + "'");
      for (const char* page : {"\n   1 ", "\n   2 ", "\n   3 "}) EXPECT_THAT(images, ::testing::HasSubstr(page)) << images;
    }
  };
  graph_on(cell(amount, T_Element_Parent::epColumnHeader, 0));
  EXPECT_TRUE(graph_entry());
  ASSERT_EQ(graphs, 2);
  EXPECT_EQ(seen.kind, platform::ChartKind::ckArea);
  EXPECT_THAT(seen.title, ::testing::EndsWith("\nAmount"));
  EXPECT_THAT(seen.points, ::testing::ElementsAre(P{"10-001 10", 10}, P{"10-002 20", 20}, P{"20-001 30", 30}));
  // Without a window manager's frame the form is closed by its Close button or Escape.
  in_graph = [&](TO_Graph_Rep_Tbl_Data& graph) {
    ASSERT_NE(graph.Close_Btn, nullptr);
    EXPECT_EQ(graph.Close_Btn->text(), "Close");
    EXPECT_TRUE(graph.Close_Btn->cancel());
    EXPECT_LE(graph.Close_Btn->left() + graph.Close_Btn->width(), graph.Print_Btn->left());
    EXPECT_GE(graph.Close_Btn->left(), graph.Kind_Buttons[5]->left() + graph.Kind_Buttons[5]->width());
    platform::simulate_click(*graph.Close_Btn);
    // Shown modally the form ends its modal run; shown plainly it hides.
    EXPECT_TRUE(graph.modal_result() == platform::mrCancel || !graph.visible());
  };
  graph_on(cell(amount, T_Element_Parent::epColumnHeader, 0));
  ASSERT_EQ(graphs, 3);
  EXPECT_THAT(modal.unexpected, ::testing::IsEmpty());
}

// The send button's menu: by e-mail the report goes as a PDF to the e-mail form and is deleted once
// the form closed; by WhatsApp the same with the report's caption as the message; without the
// WhatsApp form the user is told.
TEST_P(Report_Layout_Test, TheSendMenuSendsTheReportAsAPdf) {
  test_print::Dialogs_Scope dialogs;
  platform::ScriptedModalHost& modal = dialogs.modal;
  TR_LAY& ro = Display("10-001");
  O_Bar_Btn* send = ro.Panel()->Button("SYS_BTN_SEND_EMAIL");
  ASSERT_NE(send, nullptr);
  ASSERT_TRUE(send->enabled());
  const auto is_pdf = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    return head == "%PDF-";
  };
  struct Sent {
    std::vector<std::string> files;
    std::string text;
    bool pdf = false;
  } mail, whats;
  ASSERT_NE(Report_Output_Service(), nullptr);
  T_Report_Output_Service service = *Report_Output_Service();
  service.Show_Mail_Form = [&](const std::string&, T_Language, const std::vector<std::string>& files) {
    mail.files = files;
    mail.pdf = files.size() == 1 && is_pdf(files[0]);
  };
  Set_Report_Output_Service(service);
  modal.choose_menu_item("_ROFROM_SEND_EMAIL");
  platform::simulate_click(*send);
  ASSERT_EQ(mail.files.size(), 1u);
  EXPECT_TRUE(mail.pdf);
  EXPECT_FALSE(std::filesystem::exists(mail.files[0]));

  modal.choose_menu_item("_ROFROM_SEND_WHATS");
  platform::simulate_click(*send);
  EXPECT_THAT(dialogs.messages, ::testing::Contains("Sending by WhatsApp is not available"));
  T_Report_Send_Forms forms;
  forms.Show_Send_Whats_Form = [&](const std::string&, T_Language, const std::string& text,
                                   const std::vector<std::string>& files) {
    whats.files = files;
    whats.text = text;
    whats.pdf = files.size() == 1 && is_pdf(files[0]);
  };
  Set_Report_Send_Forms(forms);
  modal.choose_menu_item("_ROFROM_SEND_WHATS");
  platform::simulate_click(*send);
  Set_Report_Send_Forms({});
  ASSERT_EQ(whats.files.size(), 1u);
  EXPECT_TRUE(whats.pdf);
  EXPECT_EQ(whats.text, ro.Title().LText());
  EXPECT_FALSE(std::filesystem::exists(whats.files[0]));
  ASSERT_FALSE(modal.menus.empty());
  EXPECT_EQ(modal.menus.back().size(), 2u);
}


// The Customize button's form, in both languages: a grid of at most one item (the page header's
// title) or none (the footer) is left out; the columns grid lists the columns by their captions.
// Unticking a column's Visible cell and applying hides it and records "H"; a width and a caption
// typed into the chosen column's cells reach it and its header, in the form's language, recorded.
TEST_P(Report_Layout_Test, TheCustomiseFormHidesAColumnAndRetitlesAnother) {
  using Form = TReport_Customize_Form;
  const auto click_cell = [](O_Grid& grid, const char* col_id, int row) {
    O_Column* col = grid.get_column_by_id(col_id);
    const platform::Rect h = grid.Header_Rect(*col);
    platform::simulate_click(grid, (h.left + h.right) / 2, grid.Get_data_Cell_Top(*col, row) + 4);
    platform::Application::instance().process_messages();
  };
  const auto type_cell = [&](O_Grid& grid, const char* col_id, int row, const std::string& text) {
    click_cell(grid, col_id, row);
    if (O_Cell_Editor* editor = grid.Current_Column() ? grid.Current_Column()->Edit_Control() : nullptr)
      if (auto* edit = dynamic_cast<platform::Edit*>(editor->Key_Control())) edit->select_all();
    platform::simulate_typing(grid, text);
    platform::simulate_key(grid, platform::vk::kReturn);
    platform::Application::instance().process_messages();
  };
  struct T_Case {
    T_Language language;
    std::vector<std::string> names;
    const char* caption;
  };
  for (const T_Case& c : {T_Case{T_Language::LATIN, {"Account", "Amount", "Double"}, "Sum"},
                          T_Case{T_Language::ARABIC, {"الحساب", "المبلغ", "المضاعف"}, "المجموع"}}) {
    test_print::Dialogs_Scope dialogs;
    platform::ScriptedModalHost& modal = dialogs.modal;
    TR_LAY& ro = Display("10-001", c.language);
    std::vector<std::string> listed;
    std::string frame;
    modal.on_form("REPORT_CUSTOMIZE_FORM", [&](platform::Form& f) {
      auto& form = dynamic_cast<Form&>(f);
      EXPECT_FALSE(form.Sections[Form::csHeader].grid->visible());
      EXPECT_FALSE(form.Sections[Form::csFooter].frame->visible());
      O_Grid& columns = *form.Sections[Form::csColumns].grid;
      EXPECT_TRUE(columns.visible());
      frame = form.Sections[Form::csColumns].frame->text();
      for (int row = 1; row <= columns.Row_Count(); ++row)
        listed.push_back(Trim_Text(columns.astext(Form::Name_Col(Form::csColumns), row)));
      EXPECT_EQ(Trim_Text(columns.astext(Form::Col(Form::csColumns, "TITLE_COL").c_str(), 2)), c.names[1]);
      // The Double column's Visible box: the first click stands on it, the second unticks it.
      click_cell(columns, Form::Col(Form::csColumns, "VISIBLE_COL").c_str(), 3);
      click_cell(columns, Form::Col(Form::csColumns, "VISIBLE_COL").c_str(), 3);
      EXPECT_EQ(Trim_Text(columns.astext(Form::Col(Form::csColumns, "VISIBLE_COL").c_str(), 3)), "0");
      type_cell(columns, Form::Col(Form::csColumns, "WIDTH_COL").c_str(), 2, "120");
      type_cell(columns, Form::Col(Form::csColumns, "TITLE_COL").c_str(), 2, c.caption);
      Save_Png(form, std::string("report_customise_form_") + (c.language == T_Language::ARABIC ? "ar" : "en"));
      O_Bar_Btn* apply = form.Panel()->Button("SYS_BTN_PROCESS");
      EXPECT_NE(apply, nullptr);
      if (apply != nullptr) platform::simulate_click(*apply);
      return f.modal_result();
    });
    O_Bar_Btn* customise = ro.Panel()->Button("SYS_BTN_CUSTOMIZE");
    ASSERT_NE(customise, nullptr);
    ASSERT_TRUE(customise->enabled());
    platform::simulate_click(*customise);
    EXPECT_EQ(listed, c.names);
    EXPECT_EQ(frame, c.language == T_Language::ARABIC ? "الأعمدة" : "Columns Items");
    O_Rep_Column* amount = ro.table->Column("AMT");
    O_Rep_Column* dbl = ro.table->Column("DBL");
    EXPECT_EQ(dbl->Item_Mode(), T_Rep_Item_Mode::imHidden);
    EXPECT_EQ(amount->Width, 120);
    EXPECT_EQ(amount->Caption.Get(c.language), c.caption);
    // The other language's caption is left as it was.
    EXPECT_EQ(amount->Caption.Get(c.language == T_Language::ARABIC ? T_Language::LATIN : T_Language::ARABIC),
              c.language == T_Language::ARABIC ? "Amount" : "المبلغ");
    TRep_Config& config = ro.Rep_Config_Class();
    ASSERT_GE(config.Get_Item_Row("DBL"), 0);
    EXPECT_EQ(config.Row_Get(config.Get_Item_Row("DBL"), "ITEM_MODE"), "H");
    ASSERT_GE(config.Get_Item_Row("AMT"), 0);
    EXPECT_EQ(config.Row_Get(config.Get_Item_Row("AMT"), "ITEM_WIDTH"), "120");
    // Generated again: the amount's title reads the new caption, the doubled amounts are gone.
    std::vector<std::string> titles;
    for (const O_Element* e : testing::Column_Cells(ro.Get_Report(), amount, T_Element_Parent::epColumnHeader))
      titles.push_back(c.language == T_Language::ARABIC ? e->Arabic_Value.AsText() : e->Latin_Value().AsText());
    EXPECT_THAT(titles, ::testing::Contains(c.caption));
    for (const O_Element* cell : testing::Column_Cells(ro.Get_Report(), dbl, T_Element_Parent::epColumnData))
      EXPECT_NE(cell->Is_Visible(), LOGIC_TRUE);
    EXPECT_THAT(modal.unexpected, ::testing::IsEmpty());
  }
}


// The criteria form's Sum_Rep_Columns: "sum" gives the amounts their report total, "no sum" takes
// it away, "none" leaves the design as it was.
TEST_P(Report_Layout_Test, TheCriteriaFormSumsTheColumnsOrNot) {
  TR_LAY& ro = Display("10-001");
  const auto totals = [&] { return Texts(ro, "AMT", T_Element_Parent::epColumnFooter); };
  EXPECT_THAT(totals(), ::testing::Not(::testing::Contains("60")));
  auto* prop = dynamic_cast<O_RQFrmProp*>(rq->Form_Prop());
  ASSERT_NE(prop, nullptr);
  prop->Sum_Rep_Columns = T_Rep_Sum_Type::rstSum;
  platform::simulate_key(*rq.get(), platform::vk::f(4));
  EXPECT_THAT(totals(), ::testing::Contains("60"));
  EXPECT_THAT(Texts(ro, "DBL", T_Element_Parent::epColumnFooter), ::testing::Contains("120"));
  // The account column is text: it has no total to show.
  EXPECT_THAT(Texts(ro, "ACC", T_Element_Parent::epColumnFooter), ::testing::Each(::testing::Not("0")));
  prop->Sum_Rep_Columns = T_Rep_Sum_Type::rstNone;
  platform::simulate_key(*rq.get(), platform::vk::f(4));
  EXPECT_THAT(totals(), ::testing::Contains("60"));
  prop->Sum_Rep_Columns = T_Rep_Sum_Type::rstNoSum;
  platform::simulate_key(*rq.get(), platform::vk::f(4));
  EXPECT_THAT(totals(), ::testing::Not(::testing::Contains("60")));
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, Report_Layout_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace zyl::test::ZYL_TEST_FILE
