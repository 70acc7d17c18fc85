// The dictionary properties form ("Dictionary Properties" of the System Tools): the administrator
// chooses the cost centres, gives them another caption, an alternate code when held, and makes them a
// distribution dictionary of the ledger by ticking the module in the modules' grid. "Save" stores the
// entry and its module row, and the ledger's voucher lines get the cost centres' "DA_CC" column at
// once; unticking the module and saving removes its row. An entry that is not a text entry with a
// table can never be marked for distribution. A clerk logged in through the log-in is refused the
// save, and a definition form's "Object Attributes" opens the form for its own dictionary alone.

#include "database/sessions.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/dict_props_def.h"
#include "dictionary/login.h"
#include "dictionary/module_config.h"
#include "dictionary/users.h"
#include "forms/code_format_form.h"
#include "forms/dict_props_form.h"
#include "forms/med_form.h"
#include "forms/popup_menu.h"
#include "foundation/globals.h"
#include "gl_form_fixture.h"
#include "ledger/jv_tables.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Dict_Props_Form_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    Add_Linked_Module("GL");
    Register_Dict_Props_Form();
    Forget_Distr_Dicts();
  }
  void TearDown() override {
    Set_Form_Admin_Entry_Opener("DICT_ATTR", nullptr);
    Unregister_Form_Class(TO_DICT_Prop_Form::Form_Id);
    std::erase(Linked_Modules(), std::string("GL"));
    Forget_Distr_Dicts();
    GL_Form_Test::TearDown();
  }

  // The form as the menu item opens it, on the chosen entry.
  TO_DICT_Prop_Form* Open_On(const std::string& dict_id) {
    auto* f = Open<TO_DICT_Prop_Form>("O_DICT_PROP_FORM");
    if (f == nullptr) return nullptr;
    EXPECT_TRUE(f->Choose_Dict(dict_id)) << dict_id;
    return f;
  }
  static void Press_Save(TO_DICT_Prop_Form* f) {
    O_Bar_Btn* save = f->Panel()->Button("SYS_BTN_PROCESS");
    ASSERT_NE(save, nullptr);
    save->click();
  }
  // A click on the module's tick box in the grid, as the user clicks it (the first click enters the
  // cell, the second ticks or clears it).
  static void Click_Module(TO_DICT_Prop_Form* f, const std::string& module) {
    O_Grid& g = *f->Modules_Grid();
    const int row = f->Module_Row(module);
    ASSERT_GT(row, 0) << module;
    O_Column& col = *g.get_column_by_id("DD_ON");
    const platform::Rect h = g.Header_Rect(col);
    const int x = (h.left + h.right) / 2, y = g.Get_data_Cell_Top(col, row) + 4;
    const std::string before = Trim_Text(g.astext("DD_ON", row));
    platform::simulate_click(g, x, y);
    if (Trim_Text(g.astext("DD_ON", row)) == before) platform::simulate_click(g, x, y);
    platform::Application::instance().process_messages();
  }
  std::string Module_Row_On(const std::string& dict_id, const std::string& module) {
    auto rows = Rows({"Select A.DD_ON As V From &S_DICT_MODULE_TBL A", "Where A.DICT_ID = \"" + dict_id +
                                                                          "\" And A.COMP_ID = \"001\" And A.DICT_MODULE_ID = \"" +
                                                                          module + "\""});
    return rows->Rows_Count() > 0 ? Trim_Text(rows->Get_Cell_AsText("V", 0)) : std::string("<none>");
  }
  bool Has_Column(std::string_view logical_name, const std::string& column) {
    T_Strings names{column};
    return Table_Has_Columns(session_id(), Get_Table_Info(session_id(), logical_name), names) == LOGIC_TRUE;
  }
  long long Definition_Rows(const std::string& dict_id) { return Count("S_DICT_TBL", "A.DICT_ID = \"" + dict_id + "\""); }
  void Log_In_As(const std::string& id, T_User_Type type) {
    O_User user;
    user.session_id = session_id();
    user.Comp_Id = "001";
    user.SetId(id);
    user.Name.Assign("م " + id, "User " + id);
    user.Local_User_Type = type;
    user.Set_Password(id + "-pass1");
    ASSERT_EQ(save_security_object(user), 0);
    if (type != T_User_Type::utADMIN_USER) {
      auto* gl = new O_Module_Security_Class(&user, "GL");
      gl->User_Type = type;
      ASSERT_EQ(save_module_security(*gl), 0);
    }
    forget_session_authentication(session_id());
    ASSERT_EQ(login_user(session_id(), "GL", id, id + "-pass1", "001"), 0);
  }
};

TEST_P(Dict_Props_Form_Test, ADistributionModuleIsStoredAndTheLedgerLinesGetTheColumn) {
  TO_DICT_Prop_Form* f = Open_On("CC");
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->Dict(), nullptr);
  EXPECT_EQ(Value(f, "WIDTH"), std::to_string(f->Dict()->Format.Length()));
  EXPECT_EQ(Value(f, "USE_FOR_DISTRIBUTE"), "0");
  EXPECT_FALSE(Has_Column(TRANSACTION_TBL, "DA_CC"));
  EXPECT_FALSE(Has_Column(f->Dict()->Table_Info()->Name(), std::string(Alternate_Column)));

  Tick(f, "USE_FOR_DISTRIBUTE");
  ASSERT_EQ(Value(f, "USE_FOR_DISTRIBUTE"), "1");
  ASSERT_GT(f->Module_Row("GL"), 0);
  EXPECT_EQ(Trim_Text(f->Modules_Grid()->astext("DD_ON", f->Module_Row("GL"))), "0");
  Click_Module(f, "GL");
  EXPECT_EQ(Trim_Text(f->Modules_Grid()->astext("DD_ON", f->Module_Row("GL"))), "1");
  Tick(f, "HAS_ALTERNATE");
  Tick(f, "DISTR_IS_COLUMN");
  if (O_Control* c = f->Ctrl("DICT_CAPTION")) {
    c->Language(T_Language::LATIN);
    Type(f, "DICT_CAPTION", "Cost Centre");
  }
  Png(*f, "dict_props_" + std::string(maria() ? "maria" : "sqlite"));
  f->Language(T_Language::ARABIC);
  Png(*f, "dict_props_arabic_" + std::string(maria() ? "maria" : "sqlite"));
  f->Language(T_Language::LATIN);

  shown.clear();
  Press_Save(f);
  EXPECT_TRUE(Last_Shown(DATA_SAVED)) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Module_Row_On("CC", "GL"), "1");
  EXPECT_EQ(is_distr_dict("CC", "GL"), LOGIC_TRUE);
  EXPECT_TRUE(Has_Column(TRANSACTION_TBL, "DA_CC"));
  O_Dict* cc = get_session_dict(session_id(), "CC");
  EXPECT_EQ(cc->Use_For_Distribute, LOGIC_TRUE);
  EXPECT_EQ(cc->Distr_Is_column, LOGIC_TRUE);
  EXPECT_EQ(cc->Has_Alternate, LOGIC_TRUE);
  EXPECT_EQ(cc->Caption.LText(), "Cost Centre");
  EXPECT_EQ(Definition_Rows("CC"), 1);
  EXPECT_TRUE(Has_Column(cc->Table_Info()->Name(), std::string(Alternate_Column)));

  // The form shows what was stored; the module unticked and saved removes its row.
  ASSERT_TRUE(f->Choose_Dict("ACC"));
  ASSERT_TRUE(f->Choose_Dict("CC"));
  EXPECT_EQ(Value(f, "USE_FOR_DISTRIBUTE"), "1");
  EXPECT_EQ(Value(f, "HAS_ALTERNATE"), "1");
  ASSERT_GT(f->Module_Row("GL"), 0);
  EXPECT_EQ(Trim_Text(f->Modules_Grid()->astext("DD_ON", f->Module_Row("GL"))), "1");
  Click_Module(f, "GL");
  EXPECT_EQ(Trim_Text(f->Modules_Grid()->astext("DD_ON", f->Module_Row("GL"))), "0");
  shown.clear();
  Press_Save(f);
  EXPECT_TRUE(Last_Shown(DATA_SAVED)) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Module_Row_On("CC", "GL"), "<none>");
  EXPECT_EQ(is_distr_dict("CC", "GL"), LOGIC_FALSE);

  // "Visible in All Modules" ticks every module again.
  Tick(f, "VISIBLE_FOR_ALL");
  for (int r = 1; r <= f->Modules_Grid()->Row_Count(); ++r)
    EXPECT_EQ(Trim_Text(f->Modules_Grid()->astext("DD_ON", r)), "1") << r;
}

// Only a text entry with a table of codes distributes: on any other the box cannot be ticked, and the
// service keeps it off whatever it is handed.
TEST_P(Dict_Props_Form_Test, AnEntryThatCannotDistributeIsNeverMarked) {
  // A numeric entry of the company, without a table, opened as its definition form opens it.
  auto* number = new O_Dict("ZT_RATIO");
  number->Data_Type(T_Data_Type::IS_NUMBER);
  number->Dict_Visible = LOGIC_TRUE;
  number->Obj_Name.Assign("نسبة", "Ratio");
  ASSERT_EQ(add_session_dict(session_id(), "GL", number), 0);
  auto* f = Open<TO_DICT_Prop_Form>("O_DICT_PROP_FORM");
  ASSERT_NE(f, nullptr);
  f->Open_For_Dict("ZT_RATIO");
  ASSERT_EQ(f->Combo("DICT_NAME")->Items_Count(), 1);
  ASSERT_NE(f->Dict(), nullptr);
  ASSERT_EQ(f->Dict()->Id(), "ZT_RATIO");
  Tick(f, "USE_FOR_DISTRIBUTE");
  EXPECT_EQ(Value(f, "USE_FOR_DISTRIBUTE"), "0");

  // Handed the flag directly, the service keeps it off and writes no module row.
  O_Dict* d = get_session_dict(session_id(), "ZT_RATIO");
  T_Dict_Props_Def def = Read_Dict_Props(session_id(), *d);
  def.Use_For_Distribute = LOGIC_TRUE;
  def.Modules = {"GL"};
  ASSERT_EQ(Save_Dict_Props(session_id(), *d, def), 0);
  EXPECT_EQ(d->Use_For_Distribute, LOGIC_FALSE);
  EXPECT_EQ(Module_Row_On("ZT_RATIO", "GL"), "<none>");
}

TEST_P(Dict_Props_Form_Test, AClerkLoggedInIsRefusedTheSave) {
  Log_In_As("CLERK", T_User_Type::utNORMAL_USER);
  TO_DICT_Prop_Form* f = Open_On("CC");
  ASSERT_NE(f, nullptr);
  Tick(f, "USE_FOR_DISTRIBUTE");
  Click_Module(f, "GL");
  Tick(f, "HAS_ALTERNATE");
  shown.clear();
  Press_Save(f);
  EXPECT_TRUE(Last_Shown(-1101)) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Module_Row_On("CC", "GL"), "<none>");
  EXPECT_EQ(Definition_Rows("CC"), 0);
  EXPECT_EQ(get_session_dict(session_id(), "CC")->Use_For_Distribute, LOGIC_FALSE);
  EXPECT_EQ(get_session_dict(session_id(), "CC")->Has_Alternate, LOGIC_FALSE);
  EXPECT_FALSE(Has_Column(TRANSACTION_TBL, "DA_CC"));
}

// The accounts' definition form offers "Object Attributes" to an administrator: the form opens on
// the accounts alone.
TEST_P(Dict_Props_Form_Test, TheAccountsFormOpensItForTheAccountsAlone) {
  Log_In_As("ADM", T_User_Type::utADMIN_USER);
  auto* accounts = Open<O_MedForm>("GL_AC_FORM");
  ASSERT_NE(accounts, nullptr);
  O_Form_PopupMenu* menu = accounts->APopupMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->Get_Menu_By_Name("DICT_ATTR"), nullptr);
  menu->Get_Menu_By_Name("DICT_ATTR")->click();
  TO_DICT_Prop_Form* f = nullptr;
  for (platform::Form* open : platform::Application::instance().forms())
    if (auto* props = dynamic_cast<TO_DICT_Prop_Form*>(open)) f = props;
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->Combo("DICT_NAME")->Items_Count(), 1);
  EXPECT_EQ(f->Combo("DICT_NAME")->get_buffer_ltext(0), "ACC");
  ASSERT_NE(f->Dict(), nullptr);
  EXPECT_EQ(f->Dict()->Id(), "ACC");
}

INSTANTIATE_TEST_SUITE_P(Engines, Dict_Props_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
