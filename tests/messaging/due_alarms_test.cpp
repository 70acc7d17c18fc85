// The due-alarms list at start: the company's active alarms each list the documents whose date lies
// in their window of days around today, newest first, under the alarm's text; alarms follow one
// another (by dictionary) after three empty lines. Column names come from stored alarm rows and are
// taken only when the alarmed table has such a column.

#include "admin/due_alarms.h"
#include "alarm_fixture.h"
#include "controls/num_edit.h"
#include "foundation/dates.h"
#include "foundation/sys_params.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Due_Alarms_Test : public Alarm_Test {
 protected:
  void SetUp() override {
    Alarm_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    today = Get_Today();
    get_session_params(session_id()).use_alarm(LOGIC_TRUE);
  }
  void TearDown() override {
    if (!IsSkipped()) get_session_params(session_id()).use_alarm(LOGIC_FALSE);
    Alarm_Test::TearDown();
  }
  void Add_Alarm(const std::string& code, const std::string& date_field, const std::string& id_field, int from,
                 int to, const std::string& lname, const std::string& held = "0",
                 const std::string& comp = "") {
    O_Flds row;
    row.Add_Text_Fld("S_FORM_ALARM", code);
    row.Add_Text_Fld("COMP_ID", comp.empty() ? get_session_comp_id(session_id()) : comp);
    row.Add_Text_Fld("DICT_ID", "ZT_ALM_DOC");
    row.Add_Text_Fld("DATE_FIELD", date_field);
    row.Add_Text_Fld("ID_FIELD", id_field);
    row.Add_Text_Fld("DESCR_AFIELD", "ANAME");
    row.Add_Text_Fld("DESCR_LFIELD", "LNAME");
    row.Add_Text_Fld("ANAME", "تنبيه");
    row.Add_Text_Fld("LNAME", lname);
    row.Add_Num_Fld("FROM_ALARM_DAYS", from);
    row.Add_Num_Fld("TO_ALARM_DAYS", to);
    row.Add_Text_Fld("HELD", held);
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_FORM_ALARM_TBL", row), 0);
  }
  std::vector<std::string> Latin(T_Language language = T_Language::LATIN) {
    O_Text_List list;
    EXPECT_EQ(Collect_Due_Alarms(session_id(), language, list), 0);
    std::vector<std::string> lines;
    for (int i = 0; i < list.count(); ++i) lines.push_back(list.Latin_Text(i));
    return lines;
  }
  std::string Line(const std::string& no, const std::string& date, const std::string& lname, const std::string& alarm) {
    return "Document - ID :" + no + "- Date :" +
           Format_Date_Text(O_Main_Data().Date_Type, date, T_Date_Format::DD_MM_YY, T_Language::LATIN) + "- " +
           " - " + lname + " " + alarm;
  }
  std::string today;
};

TEST(Alarm_Date_Range_Test, CountsMoveByYearsMonthsAndDaysAndTheWindowIsOrdered) {
  struct Case {
    long long from, to;
    const char* first;
    const char* last;
  };
  for (const Case& c : std::vector<Case>{{400, 0, "2023-02-10", "2024-03-15"},  // 1 year, 1 month, 5 days back
                                         {10, -5, "2024-03-05", "2024-03-20"},  // a negative count moves forward
                                         {-5, 10, "2024-03-05", "2024-03-20"},  // given the wrong way round
                                         {-3, -1, "2024-03-16", "2024-03-18"}}) {
    const auto [from, to] = Alarm_Date_Range("2024-03-15", c.from, c.to);
    EXPECT_EQ(from, c.first) << c.from << " " << c.to;
    EXPECT_EQ(to, c.last) << c.from << " " << c.to;
  }
}

TEST_P(Due_Alarms_Test, EachActiveAlarmListsItsDueDocumentsNewestFirst) {
  Add_Doc("000001", Shift_Date(today, -3), "R1", "أول", "First");
  Add_Doc("000002", Shift_Date(today, -20), "R2", "قديم", "Too old");
  Add_Doc("000003", Shift_Date(today, 2), "R3", "قادم", "Coming");
  Add_Doc("000004", Shift_Date(today, 10), "R4", "بعيد", "Too far");
  Add_Alarm("00000001", "DOC_DATE", "DOC_NO", 10, -5, "Due soon");
  // Held, or of another company: not listed.
  Add_Alarm("00000002", "DOC_DATE", "DOC_NO", 100, -100, "Held", "1");
  Add_Alarm("00000003", "DOC_DATE", "DOC_NO", 100, -100, "Other company", "0", "999");
  EXPECT_EQ(Latin(), std::vector<std::string>({"Due soon", Line("000003", Shift_Date(today, 2), "Coming", "Due soon"),
                                               Line("000001", Shift_Date(today, -3), "First", "Due soon")}));

  // A second alarm follows after three empty lines; one with nothing due adds only them.
  Add_Alarm("00000004", "DOC_DATE", "REF_NO", 30, 0, "Late");
  const std::vector<std::string> lines = Latin();
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 6), std::vector<std::string>(3, ""));
  EXPECT_EQ(lines[6], "Late");
  EXPECT_EQ(lines[7], Line("R1", Shift_Date(today, -3), "First", "Late"));
  EXPECT_EQ(lines[8], Line("R2", Shift_Date(today, -20), "Too old", "Late"));

  // Switched off: nothing is read.
  get_session_params(session_id()).use_alarm(LOGIC_FALSE);
  EXPECT_TRUE(Latin().empty());
}

TEST_P(Due_Alarms_Test, ColumnNamesOfStoredAlarmsMustBeColumnsOfTheTable) {
  Add_Doc("000001", today, "R1", "أول", "First");
  // Each row names something that is not a plain column of the documents' table.
  Add_Alarm("00000001", "DOC_DATE>='0' OR DOC_DATE", "DOC_NO", 10, -5, "Expression");
  Add_Alarm("00000002", "DOC_DATE", "(select 1)", 10, -5, "Subquery");
  Add_Alarm("00000003", "NO_SUCH_DATE", "DOC_NO", 10, -5, "Unknown");
  EXPECT_TRUE(Latin().empty());
  // The same alarm with real columns lists the document.
  Add_Alarm("00000004", "DOC_DATE", "DOC_NO", 10, -5, "Real");
  EXPECT_EQ(Latin(), std::vector<std::string>({"Real", Line("000001", today, "First", "Real")}));
}

TEST_P(Due_Alarms_Test, TheSystemDictionariesAreRegisteredAndBindAnAmountBox) {
  const O_Dict* user = get_session_dict(session_id(), "S_USER");
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->Obj_Name.LText(), "User");
  EXPECT_EQ(Upper_Text(user->master_Table_Info_Name()), "S_USER_TBL");
  ASSERT_NE(get_session_dict(session_id(), "S_COMP"), nullptr);
  ASSERT_NE(get_session_dict(session_id(), "S_GROUP"), nullptr);
  EXPECT_EQ(get_session_dict(session_id(), "S_CURR_RATE")->Format.Dec, 5);
  // An amount box bound to the local amount takes its two decimals from the entry.
  auto* form = New_Doc_Form();
  auto* amount = new O_Num_EDIT(form);
  amount->session_id_external(session_id());
  amount->Dict_ID("S_LOCAL_AMOUNT");
  amount->force_Load_From_Dict();
  ASSERT_NE(amount->Dictionary(), nullptr);
  EXPECT_EQ(amount->Decimals(), 2);
  amount->AsNum(1234.5L);
  EXPECT_EQ(amount->AsNum(), 1234.5L);
}

INSTANTIATE_TEST_SUITE_P(Engines, Due_Alarms_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
