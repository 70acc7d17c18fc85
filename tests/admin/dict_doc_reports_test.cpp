// The dictionary documentation of a module, opened from System Tools > Dictionary Settings >
// "Dictionary Documentation", each report fired with its button and read back from the printed
// cells: the module's dictionaries with their kind, table, forms, visibility, status and compound
// key's value; their code formats with the width of each level; the shared dictionaries and another
// module's never listed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../reporting/column_cells.h"
#include "admin/dict_doc_reports.h"
#include "admin_fixture.h"
#include "controls/custom_buttons.h"
#include "database/schema.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/data_ctrl_makers.h"
#include "foundation/globals.h"
#include "reporting/model/elements.h"
#include "platform/ui/simulated_input.h"
#include "shell/active_menu.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Dict_Doc_Reports_Test : public test_admin::Admin_Module_Test {
 protected:
  void SetUp() override {
    Admin_Module_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Data_Ctrl_Makers();
    // The program's main module, as its start names it: the launcher documents it.
    O_Main_Data().main_module_id = "GL";
  }
  void TearDown() override {
    Admin_Module_Test::TearDown();
    O_Main_Data().main_module_id.clear();
    table_.reset();
  }

  // Three of the company's dictionaries: two of GL (a levelled one with its table, an auto-numbered
  // voucher with a compound key) and one of another module.
  void Make_Dicts() {
    Register_Table_Schema("T_DOC_AREA_TBL", {"AREA_ID;C;20", "ANAME;C;100", "LNAME;C;100"});
    table_ = std::make_unique<O_Table_Info>();
    table_->Name("T_DOC_AREA_TBL");
    table_->Module_Id("GL");
    table_->Table_Id("TDA");
    table_->DB_Type(T_DB_TYPE::DATA_DB_TYPE);
    ASSERT_EQ(Prepare_Table(session_id(), *table_, *Get_Table_Schema("T_DOC_AREA_TBL")), 0);
    auto* area = new O_Dict("DOCAREA");
    area->Obj_Name.Assign("منطقة", "Area");
    area->Fld_Names_Arab("AREA_ID");
    area->Status = T_Dict_Status::dtBasic;
    area->Format_Type = T_Format_Type::ftLevels;
    area->Format.Levels().Put(1, 2);
    area->Format.Levels().Put(2, 3);
    area->Format.Separator("-");
    area->Format.Pad_Zero = '1';
    area->Form_id = "AREA_FORM";
    area->Search_id = "AREA_SEARCH";
    area->Dict_Visible = '1';
    area->Master_Table_Info(table_.get());
    ASSERT_EQ(add_session_dict(session_id(), "GL", area), 0);
    auto* vou = new O_Dict("DOCVOU");
    vou->Obj_Name.Assign("سند", "Voucher");
    vou->Fld_Names_Arab("VOU_TYPE;VOU_ID");
    vou->Init_Value.AsText("JV");
    vou->Status = T_Dict_Status::dtVoucher;
    vou->Auto_Type = T_Auto_Number_Type::atYearly;
    vou->Format.Levels().Put(1, 6);
    ASSERT_EQ(add_session_dict(session_id(), "GL", vou), 0);
    auto* other = new O_Dict("DOCOTHER");
    other->Obj_Name.Assign("آخر", "Other");
    other->Fld_Names_Arab("OTHER_ID");
    ASSERT_EQ(add_session_dict(session_id(), "XX", other), 0);
  }

  TO_Q_MODULE_DICT* Open_Launcher() {
    EXPECT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
    EXPECT_EQ(Active_Main_Menu().Assign_Perm(true, T_User_Type::utADMIN_USER, nullptr), 0);
    auto* item = dynamic_cast<O_Active_Menu_Item*>(Active_Main_Menu().Get_Menu_Item("_MODULE_DICT"));
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    Active_Main_Menu().Language = T_Language::LATIN;
    item->Do_Menu_Click();
    TO_Q_MODULE_DICT* f = nullptr;
    for (platform::Form* open : platform::Application::instance().forms())
      if (auto* made = dynamic_cast<TO_Q_MODULE_DICT*>(open)) f = made;
    EXPECT_NE(f, nullptr);
    if (f != nullptr && !f->visible()) f->show();
    platform::Application::instance().process_messages();
    return f;
  }

  template <class R>
  R* Click(TO_Q_MODULE_DICT& q, const char* button) {
    auto* b = dynamic_cast<o_button*>(q.find_component(button));
    EXPECT_NE(b, nullptr) << button;
    if (b == nullptr) return nullptr;
    platform::simulate_click(*b);
    platform::Application::instance().process_messages();
    auto* ro = dynamic_cast<R*>(q.ROForm());
    EXPECT_NE(ro, nullptr) << button;
    return ro;
  }

  static std::vector<std::string> Texts(O_ROForm& ro, const char* column) {
    std::vector<std::string> out;
    auto* base = dynamic_cast<TO_R_Dict_List_Base*>(&ro);
    O_Rep_Column* c = base == nullptr ? nullptr : base->Column(column);
    EXPECT_NE(c, nullptr) << column;
    if (c == nullptr) return out;
    for (const O_Element* e : testing::Column_Cells(ro.Get_Report(), c, T_Element_Parent::epColumnData))
      out.push_back(Trim_Text(e->Latin_Value().AsText()));
    return out;
  }
  // The printed cell of the column in the row whose DICT_ID is the id.
  static std::string Cell(O_ROForm& ro, const char* column, const std::string& id) {
    const std::vector<std::string> ids = Texts(ro, "DICT_ID"), cells = Texts(ro, column);
    const auto at = std::find(ids.begin(), ids.end(), id);
    if (at == ids.end() || cells.size() != ids.size()) return "<missing>";
    return cells[static_cast<std::size_t>(at - ids.begin())];
  }

  std::unique_ptr<O_Table_Info> table_;
};

TEST_P(Dict_Doc_Reports_Test, DictListShowsTheModulesDictionariesOnly) {
  Make_Dicts();
  if (HasFatalFailure()) return;
  TO_Q_MODULE_DICT* q = Open_Launcher();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Form_Prop()->Caption().LText(), "GL Dict List");
  auto* ro = Click<TO_R_MODULE_DICT>(*q, "Dict_List_Btn");
  ASSERT_NE(ro, nullptr);
  const std::vector<std::string> ids = Texts(*ro, "DICT_ID");
  EXPECT_NE(std::find(ids.begin(), ids.end(), "DOCAREA"), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), "DOCVOU"), ids.end());
  EXPECT_EQ(std::find(ids.begin(), ids.end(), "DOCOTHER"), ids.end());
  // Every printed dictionary is GL's own, as the session holds it.
  for (const std::string& id : ids) {
    const O_Dict* d = get_session_dict(session_id(), id);
    ASSERT_NE(d, nullptr) << id;
    EXPECT_EQ(d->Module_Id, "GL") << id;
  }
  // Ordered by status: the basic area before the voucher.
  EXPECT_LT(std::find(ids.begin(), ids.end(), "DOCAREA"), std::find(ids.begin(), ids.end(), "DOCVOU"));
  struct Case {
    const char* column;
    const char* area;
    const char* vou;
  };
  for (const Case& c : {Case{"DICT_NAME", "Area", "Voucher"}, Case{"DICT_TYPE", "Multi-Levels", "Yearly"},
                        Case{"TABLE_ID", "TDA", ""}, Case{"FORM_ID", "AREA_FORM", ""},
                        Case{"SEARCH_ID", "AREA_SEARCH", ""}, Case{"TABLE_NAME", "T_DOC_AREA_TBL", ""},
                        Case{"Dict_Visible", "Yes", "NO"}, Case{"Dict_Status", "Basic", "Voucher"},
                        Case{"FLAG_TYPE", "", "JV"}}) {
    EXPECT_EQ(Cell(*ro, c.column, "DOCAREA"), c.area) << c.column;
    EXPECT_EQ(Cell(*ro, c.column, "DOCVOU"), c.vou) << c.column;
  }
  EXPECT_EQ(q->Form_Prop()->Caption().LText(), "GL Dict List");
}

TEST_P(Dict_Doc_Reports_Test, DictFormatShowsEachLevelsWidth) {
  Make_Dicts();
  if (HasFatalFailure()) return;
  TO_Q_MODULE_DICT* q = Open_Launcher();
  ASSERT_NE(q, nullptr);
  auto* ro = Click<TO_R_DICT_FORMAT>(*q, "Dict_Format_Btn");
  ASSERT_NE(ro, nullptr);
  EXPECT_EQ(q->Form_Prop()->Caption().LText(), "GL Dict Format");
  struct Case {
    const char* column;
    std::string area;
    const char* vou;
  };
  for (const Case& c : {Case{"AUTO_TYPE", "Multi-Levels", "Yearly"}, Case{"SEPARATOR", "-", ""},
                        Case{"LEVELS", "2", "1"}, Case{"PAD_ZERO", "Yes", "No"}, Case{"LEVEL1", "2", "6"},
                        Case{"LEVEL2", "3", ""}, Case{"LEVEL3", "", ""}, Case{"LENGTH", "6", "6"},
                        Case{"CODE_FORMAT", "cc-999", ""},
                        Case{"DICT_STATUS", "Basic", "Voucher"}}) {
    EXPECT_EQ(Cell(*ro, c.column, "DOCAREA"), c.area) << c.column;
    EXPECT_EQ(Cell(*ro, c.column, "DOCVOU"), c.vou) << c.column;
  }
  const std::vector<std::string> ids = Texts(*ro, "DICT_ID");
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "DOCOTHER"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Dict_Doc_Reports_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
