// The administration's approval-level and audit-log forms, each opened from its System Tools menu
// item and fired with F4 (the process with its PROCESS button), and what the printed report shows
// read back from its pages:
// - the users' approval levels of the running company only (another company's row never shows, nor a
//   dictionary the program does not know);
// - the documents of a voucher dictionary by approval status, and a level above the highest refused;
// - the audit log removal of a date range: those rows go, one audit row tells who removed how many
//   in which ranges, the user is told the number; a normal user logged in through the log-in is
//   refused and nothing goes;
// - the log summary counts only the rows of the date range, and the detailed log leaves out the
//   kinds unticked while period steps always show.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../controls/test_output.h"
#include "../reporting/column_cells.h"
#include "../reporting/pdf_words.h"
#include "../reporting/print_capture.h"
#include "admin/approval_level_reports.h"
#include "admin/approval_levels.h"
#include "admin/trans_log_reports.h"
#include "admin_fixture.h"
#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/query.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/admin_rights.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/data_ctrl_makers.h"
#include "forms/pre_form.h"
#include "forms/toolbars.h"
#include "foundation/scramble.h"
#include "reporting/forms/ro_form_output.h"
#include "reporting/model/elements.h"
#include "shell/active_menu.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Admin_Reports_Test : public test_admin::Admin_Module_Test {
 protected:
  static void SetUpTestSuite() { Set_Password_Hash_Limits(Min_Password_Hash_Limits()); }
  static void TearDownTestSuite() { Set_Password_Hash_Limits(Default_Password_Hash_Limits()); }

  void SetUp() override {
    Admin_Module_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Data_Ctrl_Makers();  // the program's controls, as its start registers them
  }
  void TearDown() override {
    Admin_Module_Test::TearDown();
    table_.reset();
  }

  // A voucher dictionary of its own table ("APVDOC", codes DOC_ID) in the running company.
  void Make_Doc_Dict() {
    Register_Table_Schema("T_APV_DOC_TBL",
                          {"DOC_ID;C;20", "ANAME;C;100", "LNAME;C;100", "CLOSE_LEVEL;C;20", "S_APPROVED;C;20"});
    table_ = std::make_unique<O_Table_Info>();
    table_->Name("T_APV_DOC_TBL");
    table_->Module_Id("GL");
    table_->Table_Id("TAD");
    table_->DB_Type(T_DB_TYPE::DATA_DB_TYPE);
    ASSERT_EQ(Prepare_Table(session_id(), *table_, *Get_Table_Schema("T_APV_DOC_TBL")), 0);
    auto* d = new O_Dict("APVDOC");
    d->Obj_Name.Assign("مستند", "Document");
    d->Caption.Assign("رقم المستند", "Doc. No");
    d->Fld_Names_Arab("DOC_ID");
    d->Fld_Names_Latin("DOC_ID");
    d->Name_AFld_Name = "ANAME";
    d->Name_LFld_Name = "LNAME";
    d->Status = T_Dict_Status::dtVoucher;
    d->Master_Table_Info(table_.get());
    ASSERT_EQ(add_session_dict(session_id(), "GL", d), 0);
    ASSERT_NE(get_session_dict(session_id(), "APVDOC"), nullptr);
  }

  // The form a System Tools item opens, as the main menu opens it.
  template <class F>
  F* Open_Item(const std::string& item_id, T_Language language = T_Language::LATIN) {
    EXPECT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
    // The administrator's rights on the menu, as the log-in gives them.
    EXPECT_EQ(Active_Main_Menu().Assign_Perm(true, T_User_Type::utADMIN_USER, nullptr), 0);
    auto* item = dynamic_cast<O_Active_Menu_Item*>(Active_Main_Menu().Get_Menu_Item(item_id));
    EXPECT_NE(item, nullptr) << item_id;
    if (item == nullptr) return nullptr;
    Active_Main_Menu().Language = language;
    item->Do_Menu_Click();
    F* f = nullptr;
    for (platform::Form* open : platform::Application::instance().forms())
      if (auto* made = dynamic_cast<F*>(open)) f = made;
    EXPECT_NE(f, nullptr) << item_id << " " << (shown.empty() ? "" : shown.back());
    if (f != nullptr && !f->visible()) f->show();
    platform::Application::instance().process_messages();
    return f;
  }

  template <class R>
  R* Fire(O_RQForm& q) {
    platform::simulate_key(q, platform::vk::f(4));
    auto* ro = dynamic_cast<R*>(q.ROForm());
    EXPECT_NE(ro, nullptr);
    return ro;
  }

  static O_Control* Ctrl(O_Form& f, const char* id) { return dynamic_cast<O_Control*>(f.Get_Control(id)); }
  static void Choose(O_Form& f, const char* id, int item) {
    auto* box = dynamic_cast<O_ComboBox*>(Ctrl(f, id));
    ASSERT_NE(box, nullptr) << id;
    box->Selected_Item(item);
  }

  // What the report prints down a column, in its language.
  static std::vector<std::string> Texts(O_ROForm& ro, O_Rep_Column* column,
                                        T_Element_Parent kind = T_Element_Parent::epColumnData) {
    std::vector<std::string> out;
    const bool arabic = ro.Language() == T_Language::ARABIC;
    for (const O_Element* e : testing::Column_Cells(ro.Get_Report(), column, kind))
      out.push_back(Trim_Text(arabic ? e->Arabic_Value.AsText() : e->Latin_Value().AsText()));
    return out;
  }

  // A row of the audit log as the log's writer leaves it, dated as given.
  void Log_Row(const std::string& user, const std::string& date, const std::string& op, const std::string& mark) {
    ASSERT_EQ(Add("S_TRANS_LOG_TBL", {{"USER_ID", user},
                                      {"ADD_DATE", date},
                                      {"ADD_TIME", "10:00:00"},
                                      {"OP_TYPE", op},
                                      {"OP_LNAME", "op " + op},
                                      {"FORM_LNAME", "Form " + mark},
                                      {"DICT_ID", "NO"},
                                      {"DICT_VAL", mark}}),
              0);
  }
  long long Log_Count(const std::string& where) {
    O_Query q;
    q.SQL = {"Select Count(*) As CNT From &S_TRANS_LOG_TBL A Where " + where};
    if (q.Open_Query(session_id()) != 0) return -1;
    return static_cast<long long>(q.AsNum("CNT"));
  }

  std::unique_ptr<O_Table_Info> table_;
};

TEST_P(Admin_Reports_Test, UsersApprovalReportListsTheRunningCompanyOnly) {
  Make_Doc_Dict();
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Add_Principal("BOSS2", T_User_Type::utNORMAL_USER, "Boss2-pass1");
  Add_Principal("OTHER9", T_User_Type::utNORMAL_USER, "Other-pass1");
  ASSERT_EQ(Save_Dict_User_Levels(session_id(), "GL", "APVDOC", {{"CLERK", "1", "L"}, {"BOSS2", "3", "L"}},
                                  t_dict_approve_type::datApprove),
            0);
  // Another company's level and a level of a dictionary this program does not know.
  ASSERT_EQ(Add("S_CLOSE_USER_DICT_TBL",
                {{"OWNER_COMP_ID", "999"}, {"OWNER_USER_ID", "OTHER9"}, {"DICT_ID", "APVDOC"}, {"CLOSE_LEVEL", "7"}}),
            0);
  ASSERT_EQ(Add("S_CLOSE_USER_DICT_TBL",
                {{"OWNER_COMP_ID", comp_}, {"OWNER_USER_ID", "OTHER9"}, {"DICT_ID", "NODICT"}, {"CLOSE_LEVEL", "2"}}),
            0);

  auto* q = Open_Item<TO_Q_REC_APPROVAL_USER_LEVEL>("_REC_APPROVAL_USER_LEVEL_REP");
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(q->Dicts().size(), 1u);  // the other company's highest level (7) is not the running one's
  EXPECT_EQ(q->Dicts()[0].max_level, "3");
  Choose(*q, "GROUPING", 1);  // by object: the users' columns print
  Png(*q, "approval_user_levels_criteria_en");
  auto* ro = Fire<TO_R_REC_APPROVAL_USER_LEVEL>(*q);
  ASSERT_NE(ro, nullptr);
  EXPECT_EQ(Texts(*ro, ro->Column("USER_ID")), (std::vector<std::string>{"BOSS2", "CLERK"}));
  EXPECT_EQ(Texts(*ro, ro->Column("CLOSE_LEVEL")), (std::vector<std::string>{"3", "1"}));
  Png(*ro, "approval_user_levels_report_en");
  // By user, in Arabic: a group per user, no other company's user among them.
  Choose(*q, "GROUPING", 0);
  q->Language(T_Language::ARABIC);
  ro = Fire<TO_R_REC_APPROVAL_USER_LEVEL>(*q);
  ASSERT_NE(ro, nullptr);
  std::vector<std::string> heads;
  O_CustomReport& report = ro->Get_Report();
  for (int p = 0; p < report.PageCount(); ++p)
    for (int i = 0; i < report.Pages.Get_Item(p)->Element_Count(); ++i) {
      const O_Element* e = report.Pages.Get_Item(p)->Get_Element(i);
      if (e->Element_Parent == T_Element_Parent::epGroupHeader) heads.push_back(e->Arabic_Value.AsText());
    }
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_NE(heads[0].find("BOSS2"), std::string::npos) << heads[0];
  EXPECT_NE(heads[1].find("CLERK"), std::string::npos) << heads[1];
  for (const std::string& h : heads) EXPECT_EQ(h.find("OTHER9"), std::string::npos) << h;
  Png(*ro, "approval_user_levels_report_ar");
}

TEST_P(Admin_Reports_Test, DocumentsApprovalReportByStatus) {
  Make_Doc_Dict();
  Add_Principal("BOSS2", T_User_Type::utNORMAL_USER, "Boss2-pass1");
  ASSERT_EQ(Save_Dict_User_Levels(session_id(), "GL", "APVDOC", {{"BOSS2", "3", "L"}}, t_dict_approve_type::datApprove),
            0);
  for (const auto& [id, level] : {std::pair<const char*, const char*>{"D001", "2"}, {"D002", "3"}, {"D003", ""},
                                  {"D004", "1"}}) {
    O_Flds row;
    row.Add_Text_Fld("DOC_ID", id);
    row.Add_Text_Fld("LNAME", std::string("Doc ") + id);
    if (*level != 0) row.Add_Text_Fld("CLOSE_LEVEL", level);
    ASSERT_EQ(Add_Rec(session_id(), "GL", "T_APV_DOC_TBL", row), 0);
  }
  auto* q = Open_Item<TO_Q_REC_APPROVAL_LEVEL>("_REC_APPROVAL_LEVEL_REP");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(Trim_Text(Ctrl(*q, "MAX_LEVEL")->AsText()), "3");
  // A typed code with a quote is a value, never SQL: nothing matches it.
  Ctrl(*q, "TO_ID")->AsText("A\" Or 1=1 --");
  auto* ro = Fire<TO_R_REC_APPROVAL_LEVEL>(*q);
  ASSERT_NE(ro, nullptr);
  EXPECT_TRUE(Texts(*ro, ro->Column("DICT_ID_VAL")).empty());
  Ctrl(*q, "FROM_ID")->AsText("D001");
  Ctrl(*q, "TO_ID")->AsText("D003");
  struct T_Case {
    int status;
    std::vector<std::string> ids;
  };
  for (const T_Case& c : {T_Case{0, {"D001", "D002", "D003"}}, T_Case{1, {"D002"}}, T_Case{2, {"D001", "D003"}}}) {
    Choose(*q, "STATUS", c.status);
    ro = Fire<TO_R_REC_APPROVAL_LEVEL>(*q);
    ASSERT_NE(ro, nullptr);
    EXPECT_EQ(Texts(*ro, ro->Column("DICT_ID_VAL")), c.ids) << c.status;
  }
  Choose(*q, "STATUS", 0);
  ro = Fire<TO_R_REC_APPROVAL_LEVEL>(*q);
  EXPECT_EQ(Texts(*ro, ro->Column("STATUS")),
            (std::vector<std::string>{"Not Approved / Not Closed", "Approved / Closed", "Not Approved / Not Closed"}));
  EXPECT_EQ(Texts(*ro, ro->Column("DICT_VAL_NAME")), (std::vector<std::string>{"Doc D001", "Doc D002", "Doc D003"}));
  // The code column is headed by the dictionary's caption, and by "ID" when it has none (the vouchers'
  // dictionary has none): never a blank heading.
  const auto heading = [&] {
    ro = Fire<TO_R_REC_APPROVAL_LEVEL>(*q);
    return ro == nullptr ? std::vector<std::string>{} : Texts(*ro, ro->Column("DICT_ID_VAL"), T_Element_Parent::epColumnHeader);
  };
  EXPECT_EQ(heading(), (std::vector<std::string>{"Doc. No"}));
  get_session_dict(session_id(), "APVDOC")->Caption.Assign("", "");
  EXPECT_EQ(heading(), (std::vector<std::string>{"ID"}));
  Png(*q, "approval_doc_levels_criteria_en");
  Png(*ro, "approval_doc_levels_report_en");
  // From level 2 leaves out the documents below it and those without a level.
  Ctrl(*q, "FROM_LEVEL")->AsText("2");
  ro = Fire<TO_R_REC_APPROVAL_LEVEL>(*q);
  EXPECT_EQ(Texts(*ro, ro->Column("DICT_ID_VAL")), (std::vector<std::string>{"D001", "D002"}));
  // A level above the highest is refused.
  shown.clear();
  EXPECT_EQ(q->To_LevelValidate(*Ctrl(*q, "TO_LEVEL")), 0);
  Ctrl(*q, "TO_LEVEL")->AsText("5");
  EXPECT_EQ(q->To_LevelValidate(*Ctrl(*q, "TO_LEVEL")), LEVEL_ABOVE_MAX);
  EXPECT_FALSE(shown.empty());
  q->Language(T_Language::ARABIC);
  Png(*q, "approval_doc_levels_criteria_ar");
}

TEST_P(Admin_Reports_Test, LogRemovalDeletesTheRangeAndLeavesOneRowTellingOfIt) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Add_Principal("BOSS2", T_User_Type::utNORMAL_USER, "Boss2-pass1");
  for (const char* user : {"CLERK", "BOSS2"})
    for (const char* date : {"2026-01-05", "2026-02-10", "2026-03-15"}) Log_Row(user, date, "10", "R");

  // A normal user, logged in through the log-in, is refused by the service and the form alike.
  Log_In("CLERK", "Clerk-pass1");
  long long deleted = -1;
  EXPECT_EQ(Remove_Trans_Log(session_id(), "GL", "", "", "2026-01-01", "2026-12-31", deleted), ADMIN_ONLY);
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(Log_Count("A.DICT_VAL = \"R\""), 6);
  // A super user of the module neither: the administrators' rows are in the log too.
  Log_In("001", "Adm-pass1");
  Add_Principal("MSUPER", T_User_Type::utNORMAL_USER, "Msuper-pass1", T_User_Type::utMODULE_SUPER_USER);
  Log_In("MSUPER", "Msuper-pass1");
  EXPECT_EQ(Remove_Trans_Log(session_id(), "GL", "", "", "2026-01-01", "2026-12-31", deleted), ADMIN_ONLY);
  EXPECT_EQ(Log_Count("A.DICT_VAL = \"R\""), 6);
  // Rows of another company in the same range stay whoever removes.
  Log_In("001", "Adm-pass1");
  Log_Row("CLERK", "2026-01-06", "10", "OTHER_COMP");
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &S_TRANS_LOG_TBL Set COMP_ID = '002' Where DICT_VAL = 'OTHER_COMP'"}), 0);
  const long long before = Log_Count("1 = 1") - 1;

  auto* p = Open_Item<TP_SYS_TRANS_LOG_REMOVE>("_TRANS_LOG_REMOVE");
  ASSERT_NE(p, nullptr);
  // Empty users take the first and the last user.
  EXPECT_FALSE(Trim_Text(Ctrl(*p, "FROM_USER")->AsText()).empty());
  EXPECT_FALSE(Trim_Text(Ctrl(*p, "TO_USER")->AsText()).empty());
  Ctrl(*p, "FROM_DATE")->AsText("2026-01-01");
  Ctrl(*p, "TO_DATE")->AsText("2026-02-28");
  Png(*p, "trans_log_remove_en");
  shown.clear();
  ASSERT_NE(p->Panel(), nullptr);
  ASSERT_NE(p->Panel()->Button("SYS_BTN_PROCESS"), nullptr);
  platform::simulate_click(*p->Panel()->Button("SYS_BTN_PROCESS"));
  EXPECT_EQ(p->Deleted(), 4);
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("4 transaction log rows deleted"), std::string::npos) << shown.back();
  EXPECT_EQ(Log_Count("A.DICT_VAL = \"R\" And A.ADD_DATE <= \"2026-02-28\""), 0);
  EXPECT_EQ(Log_Count("A.DICT_VAL = \"R\" And A.ADD_DATE = \"2026-03-15\""), 2);
  // One audit row of the removal: the administrator, a process, the ranges and the count.
  O_Query q;
  q.SQL = {"Select * From &S_TRANS_LOG_TBL A Where A.DICT_ID = \"S_TRANS_LOG_TBL\""};
  ASSERT_EQ(q.Open_Query(session_id()), 0);
  EXPECT_EQ(q.AsText_trim("USER_ID"), "001");
  EXPECT_EQ(q.AsText_trim("OP_TYPE"), "16");
  EXPECT_EQ(q.AsText_trim("DICT_VAL"), "4");
  EXPECT_NE(q.AsText_trim("FORM_LNAME").find("2026-01-01/2026-02-28"), std::string::npos) << q.AsText_trim("FORM_LNAME");
  q.Next();
  EXPECT_TRUE(q.Eof());
  q.Close();
  EXPECT_EQ(Log_Count("1 = 1"), before - 4 + 1 + 1);
  EXPECT_EQ(Log_Count("A.DICT_VAL = \"OTHER_COMP\""), 1) << "another company's row stays";

  // The log report prints the removal's row and the program's longest texts at their size, read
  // back from the PDF: each word as tall as the dates beside it, none shrunk towards unreadable.
  ASSERT_EQ(Add("S_TRANS_LOG_TBL", {{"USER_ID", "001"},
                                    {"ADD_DATE", "2026-03-20"},
                                    {"ADD_TIME", "09:00:00"},
                                    {"OP_TYPE", "06"},
                                    {"OP_LNAME", "Change Password Successfull"},
                                    {"FORM_LNAME", "Working Periods General Ledger"},
                                    {"LNAME", "Win. User = root , Machine = vm"},
                                    {"DICT_ID", "NO"},
                                    {"DICT_VAL", "NO"}}),
            0);
  auto* d = Open_Item<TQ_SYS_TRANS_LOG>("_TRANS_LOG_REP");
  ASSERT_NE(d, nullptr);
  Ctrl(*d, "FROM_USER")->AsText("001");
  Ctrl(*d, "TO_USER")->AsText("001");
  Ctrl(*d, "FROM_DATE")->AsText("2026-01-01");
  Ctrl(*d, "TO_DATE")->AsText("2099-12-31");
  auto* dr = Fire<TR_SYS_TRANS_LOG>(*d);
  ASSERT_NE(dr, nullptr);
  const std::string pdf = zyl::testing::Test_Output_Folder() + "/trans_log_" + (maria() ? "mariadb" : "sqlite") + ".pdf";
  ASSERT_FALSE(Write_Report_PDF(dr->Get_Report(), pdf).empty());
  if (!zyl::testing::Have_Pdftotext()) return;
  const std::vector<zyl::testing::T_Pdf_Word> words = zyl::testing::Pdf_Words(pdf);
  double date_height = 0, table_top = 0;
  for (const zyl::testing::T_Pdf_Word& w : words) {
    if (w.text.rfind("2026-", 0) == 0 && w.text.size() == 10) date_height = std::max(date_height, w.height());
    if (w.text == "Operation") table_top = w.y1;
  }
  ASSERT_GT(date_height, 0);
  ASSERT_GT(table_top, 0);
  // Every word under the column titles at the rows' size: a long text does not shrink, nor does a
  // shrunk one leave the cells after it smaller.
  int long_words = 0;
  for (const zyl::testing::T_Pdf_Word& w : words) {
    if (w.y0 < table_top) continue;
    for (const char* word : {"Successful", "Periods", "2026-01-01/2026-02-28"}) long_words += w.text == word ? 1 : 0;
    EXPECT_GE(w.height(), 0.9 * date_height) << '"' << w.text << "\" drawn " << w.height() << " against " << date_height;
  }
  // The form's name shows in its column and, for a row of no dictionary, as its description; the
  // removal's row describes the log it removed from and names the ranges once.
  EXPECT_EQ(long_words, 4);
  // The report is wider than A4: its sheet is made wider and the text keeps clear of its edges
  // (the page's top line reached 0.6 mm from the right edge).
  const std::string info = test_print::Output_Of("pdfinfo '" + pdf + "'");
  double sheet_width = 0;
  const std::size_t size_at = info.find("Page size:");
  ASSERT_NE(size_at, std::string::npos) << info;
  ASSERT_EQ(std::sscanf(info.c_str() + size_at, "Page size: %lf", &sheet_width), 1);
  double left = sheet_width, right = 0;
  for (const zyl::testing::T_Pdf_Word& w : words) {
    left = std::min(left, w.x0);
    right = std::max(right, w.x1);
  }
  EXPECT_GE(left, 5 * 72 / 25.4);
  EXPECT_GE(sheet_width - right, 5 * 72 / 25.4) << right << " on a sheet " << sheet_width << " wide";
  const std::string text = test_print::Output_Of("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("Transaction Log"), std::string::npos);
  // A row an older version stored misspelt prints under the operation's name of today.
  EXPECT_NE(text.find("Change Password Successful"), std::string::npos) << text;
  EXPECT_EQ(text.find("Successfull"), std::string::npos) << text;
  EXPECT_EQ(text.find("Operatioon"), std::string::npos) << text;
}

TEST_P(Admin_Reports_Test, LogSummaryCountsTheDateRangeAndTheLogListsTheKindsTicked) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Log_Row("CLERK", "2026-01-05", "10", "A1");
  Log_Row("CLERK", "2026-01-06", "10", "A2");
  Log_Row("CLERK", "2026-01-07", "20", "P1");  // a period step: no box leaves it out
  Log_Row("CLERK", "2026-03-15", "10", "A3");
  Log_Row("CLERK", "2026-03-15", "11", "M1");

  auto* s = Open_Item<TQ_TRANS_Log_SUMMARY>("_TRANS_LOG_SUMMARY_REP");
  ASSERT_NE(s, nullptr);
  Ctrl(*s, "FROM_DATE")->AsText("2026-01-01");
  Ctrl(*s, "TO_DATE")->AsText("2026-01-31");
  auto* by_user = dynamic_cast<O_CHECKBOX*>(Ctrl(*s, "GROUP_BY_USER"));
  ASSERT_NE(by_user, nullptr);
  platform::simulate_click(*by_user->Check(), 4, 4);
  EXPECT_EQ(by_user->AsLogic(), LOGIC_TRUE);
  EXPECT_EQ(Ctrl(*s, "GROUP_BY_MODULE")->AsLogic(), LOGIC_FALSE);  // the groupings exclude each other
  Png(*s, "trans_log_summary_criteria_en");
  auto* sr = Fire<TR_TRANS_Log_SUMMARY>(*s);
  ASSERT_NE(sr, nullptr);
  ASSERT_EQ(sr->Rows().size(), 1u);
  EXPECT_EQ(Texts(*sr, sr->Column("ADD_COUNT")), (std::vector<std::string>{"2"}));
  EXPECT_EQ(Texts(*sr, sr->Column("MODIFY_COUNT")), (std::vector<std::string>{"0"}));
  Png(*sr, "trans_log_summary_report_en");

  auto* d = Open_Item<TQ_SYS_TRANS_LOG>("_TRANS_LOG_REP");
  ASSERT_NE(d, nullptr);
  Ctrl(*d, "FROM_USER")->AsText("CLERK");
  Ctrl(*d, "TO_USER")->AsText("CLERK");
  Ctrl(*d, "FROM_DATE")->AsText("2026-01-01");
  Ctrl(*d, "TO_DATE")->AsText("2026-12-31");
  auto* dr = Fire<TR_SYS_TRANS_LOG>(*d);
  ASSERT_NE(dr, nullptr);
  EXPECT_EQ(Texts(*dr, dr->Column("DICT_VAL")), (std::vector<std::string>{"A1", "A2", "P1", "A3", "M1"}));
  Png(*dr, "trans_log_report_en");
  for (const T_Trans_Log_Kind& k : kTrans_Log_Kinds) Ctrl(*d, k.ctrl_id)->AsLogic(LOGIC_FALSE);
  dr = Fire<TR_SYS_TRANS_LOG>(*d);
  EXPECT_EQ(Texts(*dr, dr->Column("DICT_VAL")), (std::vector<std::string>{"P1"}));
  Ctrl(*d, "INCLUDE_MODIFY")->AsLogic(LOGIC_TRUE);
  d->Language(T_Language::ARABIC);
  dr = Fire<TR_SYS_TRANS_LOG>(*d);
  EXPECT_EQ(Texts(*dr, dr->Column("DICT_VAL")), (std::vector<std::string>{"P1", "M1"}));
  Png(*d, "trans_log_criteria_ar");
  Png(*dr, "trans_log_report_ar");
}

INSTANTIATE_TEST_SUITE_P(Engines, Admin_Reports_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
