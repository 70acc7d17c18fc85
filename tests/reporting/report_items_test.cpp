// The pieces of a report form's design as the report uses them: items taking their values from the
// query, a criteria control or a NAME=VALUE column, their modes, calculated items, pictures named by
// the design, the configuration recording and applying items, the user's column selection and the
// cancel button, on SQLite and MariaDB.

#include <filesystem>
#include <fstream>
#include <map>

#include "../controls/test_output.h"
#include "report_fixture.h"
#include "dictionary/dict_lists.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

// The same report as the generation tests, under a name of its own.
class Report_Parts_Test : public test_reports::Report_Test {};

// A report table band of the next layer, reduced to what the generator calls: it prints one row
// element per record and remembers the columns it was asked to show.
class Rows_Band : public O_Rep_Table_Band {
 public:
  T_Strings shown_columns;
  int row_height = 20;
  int Print_Table(int top) override {
    // A row that does not fit asks the report for a new page, as the report tables do.
    if (Report()->Check_New_Page(top + row_height) == LOGIC_TRUE) {
      if (Report()->New_Page() != LOGIC_TRUE) return top;
      top = Report()->Table_Top();
    }
    auto row = std::make_unique<O_Text_Element>(10, row_height, 200, top);
    row->Arabic_Value.AsText(Query->AsText_trim("ACC_ID"));
    row->Latin_Value().AsText(Query->AsText_trim("ACC_ID"));
    Report()->Add_Element(std::move(row));
    return top + row_height;
  }
  void set_selected_columns(const T_Strings& ids) override { shown_columns = ids; }
};

// Items read their value in the language: a criteria control of each kind, a missing column.
TEST_P(Report_Parts_Test, ValueItemsTakeCriteriaControlsAndKeepTheirCaptionWithoutAColumn) {
  using Kind = T_Rep_Control_Value::Kind;
  T_Rep_Control_Value check, unchecked;
  check.kind = unchecked.kind = Kind::Check;
  check.logic = LOGIC_TRUE;
  T_Rep_Control_Value combo;
  combo.kind = Kind::Combo;
  combo.items_arabic = {"أ", "ب"};
  combo.items_latin = {"A", "B"};
  combo.selected = 1;
  T_Rep_Control_Value list = combo;
  list.kind = Kind::List;
  list.selected = -1;
  T_Rep_Control_Value radio;
  radio.kind = Kind::Radio;
  radio.checked_caption = {"شهري", "Monthly"};
  host.controls = {{"POSTED", check}, {"VOID", unchecked}, {"KIND", combo}, {"LIST", list}, {"PERIOD", radio}};

  struct Case {
    const char* control;
    const char* arabic;
    const char* latin;
  };
  const Case cases[] = {{"POSTED", "نعم", "Yes"},   {"VOID", "لا", "No"},          {"KIND", "ب", "B"},
                        {"LIST", "أ", "A"},         {"PERIOD", "شهري", "Monthly"}, {"", "الاسم", "Caption only"}};
  for (const Case& c : cases) {
    auto* item = header->Add_Item<O_Text_Item>(std::string("ITEM_") + c.control);
    item->Control_Id = c.control;
    item->Fld_Name("NO_SUCH_COLUMN");
    item->Caption.Assign("الاسم", "Caption only");
    O_Value arabic(T_Data_Type::IS_TEXT), latin(T_Data_Type::IS_TEXT);
    item->Fill_Value(nullptr, T_Language::ARABIC, arabic);
    item->Fill_Value(nullptr, T_Language::LATIN, latin);
    EXPECT_EQ(arabic.AsText(), c.arabic) << c.control;
    EXPECT_EQ(latin.AsText(), c.latin) << c.control;
  }

  // A query column wins over the control; an S_PARAM column gives one NAME=VALUE entry.
  query.SQL = {"select A.ACC_ID as ACC_ID, A.ANAME as ANAME, A.ANAME as S_PARAM", "from &ZT_ACC_TBL A",
               "order by A.ACC_ID"};
  ASSERT_EQ(query.Open_Query(session_id()), 0);
  auto* over = header->Add_Item<O_Text_Item>("OVER");
  over->Control_Id = "POSTED";
  over->Fld_Name("ANAME");
  O_Value value(T_Data_Type::IS_TEXT);
  over->Fill_Value(nullptr, T_Language::LATIN, value);
  EXPECT_EQ(value.AsText(), "Cash box");
  EXPECT_EQ(over->Get_Current_Value(T_Language::LATIN).AsText(), "Cash box");
}

TEST_P(Report_Parts_Test, ModesFollowTheDesignAndTheDictionary) {
  struct Case {
    T_Rep_Item_Mode designed;
    bool show;
    T_Rep_Item_Mode expected;
  };
  using M = T_Rep_Item_Mode;
  const Case cases[] = {{M::imAlwaysHidden, true, M::imAlwaysHidden},
                        {M::imAlwaysVisible, false, M::imAlwaysVisible},
                        {M::imVisible, false, M::imHidden},
                        {M::imHidden, true, M::imVisible}};
  for (const Case& c : cases) {
    O_Rep_Label_Item item;
    item.Item_Mode(c.designed);
    item.Org_Mode = c.designed;
    if (c.show)
      item.Show_Item();
    else
      item.Hide_Item();
    EXPECT_EQ(item.Item_Mode(), c.expected) << static_cast<int>(c.designed);
  }
  // A dictionary hidden from the user hides its items whatever they ask.
  O_Dict* dict = get_session_dict(session_id(), "ZT_ACC");
  ASSERT_NE(dict, nullptr);
  const T_Control_Mode kept = dict->Stored_Ctrl_Mode();
  dict->Ctrl_Mode(T_Control_Mode::CONTROL_IS_HIDDEN);
  auto* code = header->Add_Item<O_ID_Item>("ACC_CODE");
  code->F_Dict_Id = "ZT_ACC";
  code->Show_Item();
  EXPECT_EQ(code->Item_Mode(), T_Rep_Item_Mode::imAlwaysHidden);
  EXPECT_EQ(header->sort_items_by_order().count(), 1);  // only the name item is listed
  dict->Ctrl_Mode(kept);
}

TEST_P(Report_Parts_Test, CalculatedNumberItemShowsTheDifferenceOfTwoColumns) {
  query.SQL = {"select A.ACC_ID as ACC_ID, 250 as DEBIT, 75 as CREDIT", "from &ZT_ACC_TBL A", "order by A.ACC_ID"};
  ASSERT_EQ(query.Open_Query(session_id()), 0);
  report.AddPage();
  auto* net = header->Add_Item<O_Num_Item>("NET");
  net->Calculated = LOGIC_TRUE;
  net->Calc_Exp = "DEBIT-CREDIT";
  auto* plus = header->Add_Item<O_Num_Item>("PLUS");
  plus->Calculated = LOGIC_TRUE;
  plus->Calc_Exp = "DEBIT";
  O_Value value(T_Data_Type::IS_NUMBER);
  net->Fill_Value(nullptr, T_Language::ARABIC, value);
  EXPECT_EQ(value.AsNum(), 175);
  O_Value fresh(T_Data_Type::IS_NUMBER);
  plus->Fill_Value(nullptr, T_Language::ARABIC, fresh);
  EXPECT_EQ(fresh.AsNum(), 250);  // the column added to the item's own value, 0 without a field
}

TEST_P(Report_Parts_Test, PictureNamesResolveOnlyInsideTheProgramOrDataFolder) {
  const std::string data = get_session_path(session_id());
  ASSERT_FALSE(data.empty());
  std::filesystem::create_directories(data + "pics");
  std::ofstream(data + "pics/logo.png") << "picture bytes";
  const std::string outside = std::filesystem::temp_directory_path().string() + "/r35_outside.png";
  std::ofstream(outside) << "secret";
  auto* picture = header->Add_Item<O_Picture_Item>("LOGO");
  EXPECT_EQ(picture->Resolve_File_Name("pics/logo.png"), std::filesystem::weakly_canonical(data + "pics/logo.png").string());
  EXPECT_EQ(picture->Resolve_File_Name("pics\\logo.png"), std::filesystem::weakly_canonical(data + "pics/logo.png").string());
  for (const std::string& refused : {outside, std::string("../../../../../../../../tmp/r35_outside.png"),
                                     std::string("C:\\logo.png"), std::string("pics/missing.png")})
    EXPECT_EQ(picture->Resolve_File_Name(refused), "") << refused;
  picture->FileName("pics/logo.png");
  EXPECT_TRUE(picture->Load_Picture());
  EXPECT_EQ(picture->Picture().Size(), std::string("picture bytes").size());
  picture->FileName(outside);
  EXPECT_FALSE(picture->Load_Picture());
}

// Recording items and applying them again, as the report form's "Save" and the next opening do.
TEST_P(Report_Parts_Test, ConfigurationRecordsAndAppliesItems) {
  class Column_Item : public O_Rep_Item {
   public:
    bool Is_Table_Column() const override { return true; }
    std::int32_t Column_Order() const override { return order_; }
    void Column_Order(std::int32_t o) override { order_ = o; }
    std::int32_t order_ = 3;
  };
  O_Rep_Label_Item hidden, always, upper, lower;
  hidden.Name = "Hidden_One";
  hidden.Hide_Item();
  always.Name = "Never";
  always.Item_Mode(T_Rep_Item_Mode::imAlwaysHidden);
  upper.Name = "SAME_NAME";
  lower.Name = "same_name";
  Column_Item column;
  column.Name = "COL_AMOUNT";
  column.Left = 120;
  for (O_Rep_Custom_Item* item : {static_cast<O_Rep_Custom_Item*>(&hidden), static_cast<O_Rep_Custom_Item*>(&always),
                                  static_cast<O_Rep_Custom_Item*>(&upper), static_cast<O_Rep_Custom_Item*>(&column)})
    config->Put_Item(*item);
  lower.Width = 222;
  config->Put_Item_With_Color(lower, 0x00FF00);
  config->Put_Item_With_Color(lower, 0);  // colour 0 keeps the recorded colour
  EXPECT_EQ(config->Rows_Count(), 3);       // the always-hidden item is not recorded; names share a row
  EXPECT_EQ(config->Get_Item_Row("never"), -1);
  EXPECT_EQ(config->Row_Get(config->Get_Item_Row("hidden_one"), "ITEM_MODE"), "H");
  EXPECT_EQ(std::stoll(config->Row_Get(config->Get_Item_Row("same_name"), "ITEM_COLOR")), 0x00FF00);
  config->Set("REP_FORM_NAME", "R_ACCOUNTS");
  ASSERT_EQ(config->Save2Disk(), 0);

  auto loaded = O_Abs_Class::create_session_class<TRep_Config>(nullptr, session_id(), "GL");
  ASSERT_EQ(loaded->Load_By_Id(config->Get("REP_ID")), LOGIC_TRUE);
  ASSERT_EQ(loaded->Rows_Count(), 3);
  O_Rep_Label_Item fresh;
  fresh.Name = "Same_Name";
  fresh.Width = 10;
  EXPECT_EQ(loaded->Set_Item(fresh, T_Element_Parent::epItem), LOGIC_TRUE);
  EXPECT_EQ(fresh.Width, 222);
  EXPECT_EQ(fresh.F_User_Color, 0x00FF00u);
  O_Rep_Label_Item was_hidden;
  was_hidden.Name = "HIDDEN_ONE";
  loaded->Set_Item(was_hidden, T_Element_Parent::epItem);
  EXPECT_EQ(was_hidden.Item_Mode(), T_Rep_Item_Mode::imHidden);
  was_hidden.Show_Item();
  loaded->Row_Set(loaded->Get_Item_Row("HIDDEN_ONE"), "ITEM_MODE", "");
  loaded->Set_Item(was_hidden, T_Element_Parent::epItem);
  EXPECT_EQ(was_hidden.Item_Mode(), T_Rep_Item_Mode::imVisible);  // no "H" does not hide, nor show
  Column_Item placed;
  placed.Name = "COL_AMOUNT";
  placed.Left = 500;
  placed.order_ = 0;
  loaded->Set_Item(placed, T_Element_Parent::epColumnData);
  EXPECT_EQ(placed.Left, 500);  // columns are placed by their table
  EXPECT_EQ(placed.order_, 3);
  O_Rep_Label_Item unknown;
  unknown.Name = "NOT_RECORDED";
  EXPECT_EQ(loaded->Set_Item(unknown, T_Element_Parent::epItem), LOGIC_FALSE);
}

TEST_P(Report_Parts_Test, SelectedColumnsAndCancelReachTheRecordLoop) {
  auto* rows = report.Add_Band<Rows_Band>("ROWS");
  rows->Query = &query;
  // The user's column selection file of the form, named by the selection id.
  const std::string folder = get_session_path(session_id()) + "REP_COLUMNS/" + get_session_comp_id(session_id()) + "/";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "R_ACCOUNTS_WIDE.ini") << "[MAIN]\nX=1\n[ACC_ID]\n[ANAME]\n";
  host.columns_id = "WIDE";
  int records = 0;
  host.on_messages = [&] {
    if (++records == 2) host.cancel = true;  // pressed while the first account prints
  };
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_EQ(rows->shown_columns, (T_Strings{"ACC_ID", "ANAME"}));
  ASSERT_EQ(report.PageCount(), 1);
  std::vector<std::string> texts = Latin_Texts(*report.Pages.Get_Item(0));
  EXPECT_THAT(texts, ::testing::Contains("10-001"));
  EXPECT_THAT(texts, ::testing::Not(::testing::Contains("10-002")));
  EXPECT_THAT(texts, ::testing::Contains("Report canceled by user"));

  // An id that is no plain name never reaches a file name: this one would climb out of the
  // company's folder to another company's file.
  ASSERT_TRUE(report.ReleaseReport());
  host.cancel = false;
  host.on_messages = nullptr;
  rows->shown_columns.clear();
  std::filesystem::create_directories(folder + "R_ACCOUNTS_X");
  std::ofstream(folder + "../R_ACCOUNTS_WIDE.ini") << "[OTHER_COMPANY_COLUMN]\n";
  host.columns_id = "X/../../R_ACCOUNTS_WIDE";
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_TRUE(rows->shown_columns.empty());
  EXPECT_EQ(report.PageCount(), 5);
}

// One flow of records: rows that do not fit start a new page with the footer closing the old one;
// a header printed one time only shows on the first page alone.
TEST_P(Report_Parts_Test, OneFlowBreaksPagesAndKeepsOneTimeHeaderOnTheFirstPage) {
  auto* rows = report.Add_Band<Rows_Band>("ROWS");
  rows->Query = &query;
  rows->row_height = 300;
  header->One_Time_Only = LOGIC_TRUE;
  report.Separate_Pages = LOGIC_FALSE;
  report.FireReport(T_Printing_Device::pdScreen);
  ASSERT_GE(report.PageCount(), 2);
  std::map<std::string, int> printed;
  for (int p = 0; p < report.PageCount(); ++p) {
    const std::vector<std::string> texts = Latin_Texts(*report.Pages.Get_Item(p));
    for (const std::string& t : texts) ++printed[t];
    EXPECT_THAT(texts, ::testing::Contains("End of account")) << "page " << p + 1;
    if (p > 0) {
      for (const char* name : {"Cash box", "Bank", "Suppliers", "Capital", "Sales"})
        EXPECT_THAT(texts, ::testing::Not(::testing::Contains(name))) << "page " << p + 1;
    }
    EXPECT_THAT(report.Pages.Get_Item(p)->Page_No_Element->Latin_Value().AsText(),
                ::testing::StartsWith("Page No : " + std::to_string(p + 1) + "/" + std::to_string(report.PageCount())));
  }
  for (const char* id : {"10-001", "10-002", "20-001", "30-001", "40-001"}) EXPECT_EQ(printed[id], 1) << id;
  EXPECT_EQ(printed["Cash box"], 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Report_Parts_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
