// A dictionary's extra fields and a report's picked columns: the fields read per grid alias, the
// company's picks of a criteria form stored and read back in order (replaced as a whole, kept whole
// when a save fails), and the chooser as a user walks it from a criteria form's Add Columns: at most
// ten fields, none twice, the order as listed, cancel changing nothing, a field the dictionary no
// longer offers dropped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ledger/ledger_fixture.h"
#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/list_box.h"
#include "dictionary/dict_entry.h"
#include "forms/data_ctrl_makers.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"
#include "reporting/dict_columns.h"
#include "reporting/dict_fields.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Dict_Fields_Test : public Ledger_Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    Ledger_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    platform::Application::instance().set_modal_host(&host);
    Register_Data_Ctrl_Makers();
  }
  void TearDown() override {
    platform::Application::instance().set_modal_host(nullptr);
    if (O_Dict* acc = get_session_dict(session_id(), "ACC")) acc->Dict_Fields_List.Clear();
    Ledger_Test::TearDown();
  }
  void Field(const std::string& alias, const std::string& fld, const std::string& approved,
             const std::string& mode = "") {
    O_Flds row;
    for (const auto& [name, value] :
         std::vector<std::pair<const char*, std::string>>{{"DICT_ID", "ACC"}, {"GRID_ALIAS", alias},
                                                         {"AFLD_NAME", fld}, {"LFLD_NAME", fld},
                                                         {"ANAME", "ح " + fld}, {"LNAME", "Caption " + fld},
                                                         {"DATA_TYPE", "C"}, {"CTRL_MODE", mode},
                                                         {"S_APPROVED", approved}})
      row.Add_Text_Fld(name, value);
    row.Add_Num_Fld("WIDTH", 80);
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_DICT_TABLE_FIELDS_TBL", row), 0);
  }
  static std::vector<std::string> Fields(const O_Dict_Selected_Fields& s) {
    std::vector<std::string> f;
    for (int i = 0; i < s.count(); ++i) f.push_back(s.Get_Index(i)->AFld);
    return f;
  }
  platform::ScriptedModalHost host;
};

TEST_P(Dict_Fields_Test, FieldSetsPerGridAliasAndPicksStoredInOrder) {
  Field("NO", "ANAME", "1");
  Field("G2", "LNAME", "1");
  Field("NO", "LNAME", "2");
  O_Dict_Fields_List sets;
  ASSERT_EQ(Load_Dict_Table_Fields(session_id(), "ACC", sets), 0);
  ASSERT_EQ(sets.count(), 2);  // interleaved rows, one set per alias
  const O_Dict_Fields* no = sets.Get_By_Grid_Alias("NO");
  ASSERT_NE(no, nullptr);
  ASSERT_EQ(no->count(), 2);
  EXPECT_EQ(no->Get_Index(0)->AFld, "ANAME");
  EXPECT_EQ(no->Get_Index(1)->LCaption, "Caption LNAME");
  EXPECT_EQ(no->Get_Index(0)->Width, 80);
  ASSERT_EQ(Load_Dict_Table_Fields(session_id(), "ACC", sets, "GRID_ALIAS=\"NO\""), 0);
  EXPECT_EQ(sets.count(), 1);

  O_Dict_Selected_Fields picked;
  picked.Form_Id = "Q_ACTIVITY";
  picked.Dict_Id = "ACC";
  picked.Grid_Alias = "NO";
  for (const char* f : {"LNAME", "ANAME"}) {
    auto field = std::make_unique<O_Dict_Field>();
    field->AFld = f;
    picked.Add(std::move(field));
  }
  ASSERT_EQ(Save_Selected_Fields(session_id(), "GL", picked), 0);
  O_Dict_Selected_Fields back;
  back.Form_Id = "Q_ACTIVITY";
  ASSERT_EQ(Load_Selected_Fields(session_id(), "ACC", "NO", back), 0);
  EXPECT_EQ(Fields(back), (std::vector<std::string>{"LNAME", "ANAME"}));
  EXPECT_EQ(back.Get_Index(1)->Order, 2);
  // A save of another alias replaces every pick of the form.
  picked.Grid_Alias = "G2";
  picked.Clear();
  auto only = std::make_unique<O_Dict_Field>();
  only->AFld = "LNAME";
  picked.Add(std::move(only));
  ASSERT_EQ(Save_Selected_Fields(session_id(), "GL", picked), 0);
  back.Clear();
  ASSERT_EQ(Load_Selected_Fields(session_id(), "ACC", "NO", back), 0);
  EXPECT_TRUE(Fields(back).empty());
  // A failing save (a field name too long for its column) leaves the stored picks whole.
  auto bad = std::make_unique<O_Dict_Field>();
  bad->AFld = std::string(300, 'X');
  picked.Add(std::move(bad));
  EXPECT_NE(Save_Selected_Fields(session_id(), "GL", picked), 0);
  back.Clear();
  ASSERT_EQ(Load_Selected_Fields(session_id(), "ACC", "G2", back), 0);
  EXPECT_EQ(Fields(back), (std::vector<std::string>{"LNAME"}));
  // A form not registered as having extra data reads none, whatever rows exist.
  O_Dict_Selected_Fields other;
  other.Form_Id = "Q_NEVER_SAVED";
  ASSERT_EQ(Exec_Sql(session_id(), {"Insert Into &S_FORM_VALUES_TBL (COMP_NO, FORM_NAME, KEY_VAL, CTRL_AVAL, CTRL_LVAL)",
                                    "Values (\"001\", \"Q_NEVER_SAVED\", \"ACC_NO\", \"ANAME\", \"1\")"}),
            0);
  ASSERT_EQ(Load_Selected_Fields(session_id(), "ACC", "NO", other), 0);
  EXPECT_EQ(other.count(), 0);
}

TEST_P(Dict_Fields_Test, TheChooserOfACriteriaForm) {
  for (int i = 0; i < 12; ++i) Field("NO", "FLD_" + std::to_string(i), std::to_string(10 + i));
  Field("NO", "HIDDEN_FLD", "99", "H");  // a hidden control mode is not offered
  O_Report_Dict_Columns columns;
  EXPECT_FALSE(columns.Load_Dict_Fields(session_id(), "Q_ACTIVITY"));  // no entry: no Add Columns
  columns.Add_Dict_Fields("ACC", "", "TRANS", LOGIC_FALSE);
  EXPECT_TRUE(columns.Load_Dict_Fields(session_id(), "Q_ACTIVITY"));
  int runs = 0;
  host.on_form("*", [&](platform::Form& form) {
    auto* chooser = dynamic_cast<TO_Dict_Fields_Form*>(&form);
    EXPECT_NE(chooser, nullptr);
    if (chooser == nullptr) return platform::IDCANCEL;
    ++runs;
    if (runs == 3) {
      chooser->Process();
      return platform::IDOK;
    }
    if (runs == 1) {
      EXPECT_EQ(chooser->Obj_List()->Items_Count(), 12);
      auto* sel = dynamic_cast<o_button*>(chooser->find_component("Sel_Btn"));
      EXPECT_NE(sel, nullptr);
      if (sel == nullptr) return platform::IDCANCEL;
      chooser->Obj_List()->Selected_Item(2);
      platform::simulate_click(*sel);  // FLD_2, then FLD_3 is selected
      chooser->Obj_List()->Selected_Item(2);
      platform::simulate_click(*sel);  // FLD_2 again: not twice
      EXPECT_EQ(chooser->Selected_List()->Items_Count(), 1);
      chooser->Obj_List()->Selected_Item(0);
      for (int i = 0; i < 11; ++i) platform::simulate_click(*sel);
      EXPECT_EQ(chooser->Selected_List()->Items_Count(), 10);  // an eleventh is refused
      // FLD_0 (second) moved up to the top.
      chooser->Selected_List()->Selected_Item(1);
      chooser->Up_BtnClick();
      chooser->Process();
      return platform::IDOK;
    }
    chooser->Del_Selected_btnClick();
    return platform::IDCANCEL;  // closed without OK: nothing stored
  });
  ASSERT_EQ(columns.Add_Columns(session_id(), "Q_ACTIVITY", "GL", T_Language::LATIN), LOGIC_TRUE);
  O_Dict_Selected_Fields stored;
  stored.Form_Id = "Q_ACTIVITY";
  ASSERT_EQ(Load_Selected_Fields(session_id(), "ACC", "NO", stored), 0);
  ASSERT_EQ(stored.count(), 10);
  EXPECT_EQ(stored.Get_Index(0)->AFld, "FLD_0");
  EXPECT_EQ(stored.Get_Index(1)->AFld, "FLD_2");
  EXPECT_EQ(columns.Add_Columns(session_id(), "Q_ACTIVITY", "GL", T_Language::LATIN), LOGIC_FALSE);
  stored.Clear();
  ASSERT_EQ(Load_Selected_Fields(session_id(), "ACC", "NO", stored), 0);
  EXPECT_EQ(stored.count(), 10);
  // The dictionary stops offering FLD_2: the chooser's OK drops it from the pick.
  ASSERT_EQ(Exec_Sql(session_id(), {"Delete From &S_DICT_TABLE_FIELDS_TBL Where AFLD_NAME = \"FLD_2\""}), 0);
  get_session_dict(session_id(), "ACC")->Dict_Fields_List.Clear();
  ASSERT_EQ(columns.Add_Columns(session_id(), "Q_ACTIVITY", "GL", T_Language::LATIN), LOGIC_TRUE);
  stored.Clear();
  ASSERT_EQ(Load_Selected_Fields(session_id(), "ACC", "NO", stored), 0);
  ASSERT_EQ(stored.count(), 9);
  EXPECT_EQ(stored.Get_Index(1)->AFld, "FLD_1");
}

INSTANTIATE_TEST_SUITE_P(Engines, Dict_Fields_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
