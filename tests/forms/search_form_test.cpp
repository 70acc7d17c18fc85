// The search form's text filter on a real database: F5 filters by what was typed, quotes, "%" and "_"
// taken as the characters they are; F5 again switches the filter off. And the form levels' other
// rules: attribute rows by precedence, the process road, calculated controls.

#include "data_form_fixture.h"
#include "forms/column_filter.h"
#include "forms/process_form.h"
#include "forms/search_form.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

constexpr const char* kSearch = "ZT_SRCH_TBL";

// A search grid over the account table: its rows are those the extra condition lets through.
class Table_Search_Grid : public I_Search_Grid {
 public:
  explicit Table_Search_Grid(std::string sid) : sid_(std::move(sid)) {}
  std::vector<T_Search_Column> Search_Columns() const override {
    return {{.Id = "ACC_ID", .AFld_Name = "ACC_ID", .LFld_Name = "ACC_ID"},
            {.Id = "ANAME", .AFld_Name = "ANAME", .LFld_Name = "ANAME"}};
  }
  int Search_Col() const override { return 1; }
  T_Strings& Extra_SQL() override { return sql_; }
  T_Bound_Values& Extra_Bound() override { return bound_; }
  T_Result Load_Data() override {
    names.clear();
    O_Query q;
    const T_Result r = Select_Rows(sid_, kAcc, "", q, false, false, "ACC_ID", "A.*", sql_, &bound_);
    if (r == -1225) return 0;
    for (; q.not_eof(); q.Next()) names.push_back(q.AsText("ANAME"));
    return r;
  }
  std::vector<std::string> names;

 private:
  std::string sid_;
  T_Strings sql_;
  T_Bound_Values bound_;
};

class Search_Form_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped()) return;
    for (auto [id, name] : {std::pair{"5001", "50% off"}, {"5002", "500 units"}, {"5003", "O'Brien \"Q\""},
                            {"5004", "a_b"}, {"5005", "axb"}, {"5006", "back\\slash"}}) {
      O_Flds row;
      row.Add_Text_Fld("ACC_ID", id);
      row.Add_Text_Fld("ANAME", name);
      ASSERT_EQ(Add_Rec(session_id(), "GL", kAcc, row), 0);
    }
  }
};

TEST_P(Search_Form_Test, F5FiltersByTheTypedTextTakenLiterally) {
  auto* f = new O_Query_Search_Form(&platform::Application::instance());
  f->session_id(session_id());
  f->Complete_Creation();
  Table_Search_Grid grid(session_id());
  f->Search_grid(&grid);
  // The toolbar's keys work on a shown form.
  f->show();
  platform::Application::instance().process_messages();
  const struct {
    const char* typed;
    std::vector<std::string> found;
  } cases[] = {
      {"50%", {"50% off"}},
      {"O'Brien \"Q", {"O'Brien \"Q\""}},
      {"a_b", {"a_b"}},
      {"back\\", {"back\\slash"}},
      {"%", {"50% off"}},
      {"zzz", {}},
  };
  for (const auto& c : cases) {
    f->Search_Text = c.typed;
    std::uint16_t key = keys::F5;
    f->key_down(key, platform::ShiftState());
    EXPECT_EQ(grid.names, c.found) << c.typed;
    EXPECT_EQ(grid.Extra_SQL().size(), 1u);
    // F5 again switches the filter off: every row is back.
    key = keys::F5;
    f->key_down(key, platform::ShiftState());
    EXPECT_TRUE(grid.Extra_SQL().empty());
    EXPECT_GE(grid.names.size(), 13u) << c.typed;
  }
  // A column filter and the search text together.
  f->Column_Filters["ACC_ID"] = "500";
  f->Search_Text = "units";
  EXPECT_EQ(f->Filter_By_Text(), 0);
  EXPECT_EQ(grid.names, std::vector<std::string>{"500 units"});
}

TEST_P(Search_Form_Test, F10FiltersByColumnConditionsJoinedByAndOr) {
  auto* f = new O_Query_Search_Form(&platform::Application::instance());
  f->session_id(session_id());
  f->Complete_Creation();
  Table_Search_Grid grid(session_id());
  f->Search_grid(&grid);
  // The dialog's script: which conditions the user adds, and whether he accepts.
  std::function<void(TQ_Extra_Col_Filter&)> enter;
  int answer = platform::mrOk;
  std::vector<const platform::Form*> dialogs;
  host.on_form("TQ_EXTRA_COL_FILTER", [&](platform::Form& form) {
    auto& d = dynamic_cast<TQ_Extra_Col_Filter&>(form);
    dialogs.push_back(&form);
    d.Clear_Conditions();
    enter(d);
    return answer;
  });
  auto add = [](TQ_Extra_Col_Filter& d, int column, std::string_view op, const std::string& value) {
    d.COLUMN->set_item_index(column);
    for (std::size_t i = 0; i < Col_Filter_Operators().size(); ++i)
      if (Col_Filter_Operators()[i].Sql == op) d.OPERATOR->set_item_index(static_cast<int>(i));
    d.VALUE->set_text(value);
    return d.Add_Condition();
  };
  auto f10 = [&] {
    std::uint16_t key = platform::vk::f(10);
    f->key_down(key, platform::ShiftState());
    EXPECT_EQ(key, 0);
  };

  // Codes from 5003 whose name holds a real "_"; a second condition waits for AND or OR.
  enter = [&](TQ_Extra_Col_Filter& d) {
    EXPECT_EQ(add(d, 0, ">=", "5003"), 0);
    EXPECT_EQ(add(d, 1, "Like", "_"), COL_FILTER_JOINER_OWED);
    d.AND_BTN->click();
    EXPECT_EQ(add(d, 1, "Like", "_"), 0);
    EXPECT_EQ(d.Condition_Texts(T_Language::LATIN),
              (std::vector<std::string>{"(  ACC_ID  >=  5003 ) ", "AND (  ANAME  Like  _ ) "}));
    EXPECT_EQ(d.CONDITIONS->items().size(), 2u);
  };
  f10();
  EXPECT_EQ(grid.names, std::vector<std::string>{"a_b"});
  // OR, and values with quotes or SQL in them taken as values.
  enter = [&](TQ_Extra_Col_Filter& d) {
    add(d, 1, "=", "O'Brien \"Q\"");
    d.OR_BTN->click();
    add(d, 0, "=", "5001");
    d.OR_BTN->click();
    add(d, 0, "=", "5002' OR '1'='1");
  };
  f10();
  EXPECT_EQ(grid.names, (std::vector<std::string>{"50% off", "O'Brien \"Q\""}));
  // Cancelled: the grid keeps its filter. The dialog is made once.
  enter = [&](TQ_Extra_Col_Filter& d) { add(d, 0, "=", "1001"); };
  answer = platform::mrCancel;
  f10();
  EXPECT_EQ(grid.names.size(), 2u);
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[0], dialogs[2]);
  // Accepted without conditions: no filter.
  answer = platform::mrOk;
  enter = [](TQ_Extra_Col_Filter&) {};
  f10();
  EXPECT_TRUE(grid.Extra_SQL().empty());
  EXPECT_GE(grid.names.size(), 13u);

  // The dialog in Arabic, mirrored, with its conditions' texts.
  f->Language(T_Language::ARABIC);
  enter = [&](TQ_Extra_Col_Filter& d) {
    add(d, 0, ">", "5001");
    d.AND_BTN->click();
    add(d, 1, "Like", "units");
    EXPECT_EQ(d.CONDITIONS->items().back(), "و (  ANAME  يحتوي على  units ) ");
    d.show();
    platform::Application::instance().process_messages();
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(d, png));
    png.save_to_file((Output_Dir() / ("forms_column_filter_" + std::string(maria() ? "maria" : "sqlite") + ".png")).string());
    d.hide();
  };
  f10();
  EXPECT_EQ(grid.names, std::vector<std::string>{"500 units"});
}

TEST(Search_Condition, ValuesAreBoundAndNamesChecked) {
  T_Bound_Values bound;
  const T_Search_Column col{.Id = "N", .AFld_Name = "ANAME", .LFld_Name = "LNAME", .Letter = "B"};
  EXPECT_EQ(Search_Like_Pattern("1%_!x"), "%1!%!_!!x%");
  const std::string c = Search_Condition(col, T_Language::LATIN, "x\" or 1=1 --", false, bound);
  EXPECT_EQ(c.find("or 1=1"), std::string::npos);
  EXPECT_EQ(c.rfind("(B.LNAME Like ", 0), 0u);
  ASSERT_EQ(bound.size(), 1u);
  EXPECT_EQ(Search_Condition(col, T_Language::LATIN, "  ", false, bound), "");
  const T_Search_Column bad{.Id = "N", .LFld_Name = "LNAME) or (1=1"};
  EXPECT_EQ(Search_Condition(bad, T_Language::LATIN, "x", false, bound), "");
  EXPECT_NE(Search_Condition(col, T_Language::ARABIC, "x", true, bound).find("UPPER(B.ANAME)"), std::string::npos);
}

// The form-attribute and control-attribute rows: the user's row beats the all-users row whatever the
// user ids sort like, and the computer's row beats both.
TEST(Attr_Rows, PrecedenceIsExplicit) {
  std::vector<std::unique_ptr<O_Flds>> rows;
  auto add = [&](const char* user, const char* owner, const char* prn) {
    auto r = std::make_unique<O_Flds>();
    r->Add_Text_Fld("USER_ID", user);
    r->Add_Text_Fld("REC_OWNER", owner);
    r->Add_Text_Fld("PRN_ADD", prn);
    rows.push_back(std::move(r));
  };
  add("SAM", "", "1");
  add("NO", "", "0");
  add("PC-1", "1", "2");
  add("ALI", "", "3");
  std::vector<std::string> order;
  for (const O_Flds* r : Order_Attr_Rows(rows, "SAM", "")) order.push_back(r->Name_AsText("PRN_ADD"));
  EXPECT_EQ(order, (std::vector<std::string>{"0", "1"}));  // "NO" first, the user's last: it wins
  order.clear();
  for (const O_Flds* r : Order_Attr_Rows(rows, "SAM", "pc-1")) order.push_back(r->Name_AsText("PRN_ADD"));
  EXPECT_EQ(order, (std::vector<std::string>{"0", "1", "2"}));
}

TEST_P(Search_Form_Test, FormAttributesOfTheUserBeatTheAllUsersRow) {
  for (auto [user, prn] : {std::pair{"NO", "0"}, {"SAM", "1"}}) {
    O_Flds row;
    row.Add_Text_Fld("COMP_ID", "001");
    row.Add_Text_Fld("FORM_NAME", "ZT_DOC_FORM");
    row.Add_Text_Fld("USER_ID", user);
    row.Add_Text_Fld("PRN_ADD", prn);
    row.Add_Text_Fld("S_PARAM", std::string("S_SAVE_TRANS_LOG=") + prn);
    ASSERT_EQ(Add_Rec(session_id(), "GL", "S_FORM_ATTR_TBL", row), 0);
  }
  Doc_Form* f = New_Doc_Form();
  f->Machine_Name = "PC-1";
  ASSERT_EQ(f->Load_Form_Attr(), 0);
  EXPECT_EQ(f->F_Prn_Add, LOGIC_TRUE);
  EXPECT_EQ(f->F_Save_changes, 1);
}

TEST_P(Search_Form_Test, TheProcessRoadLogs16OrRollsBack) {
  auto* f = new O_PForm(&platform::Application::instance());
  f->session_id(session_id());
  auto* prop = new O_PFrmProp(f);
  prop->Id("ZT_PROC");
  prop->Button_Caption_Id = "ZT_NO_SUCH_CAPTION";
  bool fail = false;
  prop->OnDoIt = [&](platform::Component*) {
    O_Flds row;
    row.Add_Text_Fld("ACC_ID", "7001");
    row.Add_Text_Fld("ANAME", "made by a process");
    Add_Rec(session_id(), "GL", kAcc, row);
    if (fail) f->F_Op_Error = -1054;
  };
  f->Complete_Creation();
  EXPECT_EQ(f->Panel()->Button("SYS_BTN_PROCESS")->Hint.LText(), "PROCESS");
  fail = true;
  f->Panel()->Button("SYS_BTN_PROCESS")->click();
  EXPECT_EQ(Count(kAcc, "A.ACC_ID = \"7001\""), 0);
  EXPECT_EQ(Log_Rows("16"), 0);
  fail = false;
  f->Panel()->Button("SYS_BTN_PROCESS")->click();
  EXPECT_EQ(Count(kAcc, "A.ACC_ID = \"7001\""), 1);
  EXPECT_EQ(Log_Rows("16"), 1);
  // A handler written to OnDoIt replaces the road.
  int direct = 0;
  f->OnDoIt([&](platform::Component&) { ++direct; });
  f->Panel()->Button("SYS_BTN_PROCESS")->click();
  EXPECT_EQ(direct, 1);
  EXPECT_EQ(Log_Rows("16"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Search_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

// Expressions over operands: a real -999999 is a value; an operand without one fails the calculation;
// a circle of expressions stops after one pass.
TEST(Calc_Exp, OperandsWithoutValuesAreAbsentNotMagic) {
  std::map<std::string, long double> values{{"A", -999999}, {"B", 2}};
  auto of = [&](const std::string& id) -> std::optional<long double> {
    auto it = values.find(id);
    return it == values.end() ? std::nullopt : std::optional<long double>(it->second);
  };
  EXPECT_EQ(Calc_Num_Exp_Text("a + b * 2", of), -999995.0L);
  EXPECT_EQ(Calc_Num_Exp_Text("(a + 1) / b", of), -499999.0L);
  EXPECT_EQ(Calc_Num_Exp_Text("a + missing", of), std::nullopt);
  EXPECT_EQ(Calc_Num_Exp_Text("3 -", of), std::nullopt);
  EXPECT_EQ(Calc_Num_Exp_Text("b / 0", of), std::nullopt);
}

}  // namespace
}  // namespace zyl::test
