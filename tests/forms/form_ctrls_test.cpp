// The data-entry form's operations over its controls: clearing and validating from a place in the tab
// order (main band and pages), setting a value with its validation, companion controls answering
// through their main controls, the approval check of codes and the record state in the footer.

#include <filesystem>
#include <map>
#include <set>

#include "data_form_fixture.h"
#include "controls/combo_box.h"
#include "database/table_schema_ops.h"
#include "dictionary/approvals.h"
#include "forms_fixture.h"
#include "grids/column.h"
#include "platform/ui/graphics.h"
#include "platform/ui/pages.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

// ---------------------------------------------------------------------------------------------
// Clearing from a place in the tab order

// Three controls in the main band, two on each of two pages.
const T_Form_Decl& Paged_Decl() {
  static const T_Form_Decl decl{.Id = "ZT_PAGED_FORM",
                                .LCaption = "Paged",
                                .Width = 560,
                                .Columns = 2,
                                .Pages = {{.Id = "P1", .LCaption = "One"}, {.Id = "P2", .LCaption = "Two"}},
                                .Ctrls = {
                                    {.Id = "A", .LCaption = "A"},
                                    {.Id = "B", .LCaption = "B", .Col = 1},
                                    {.Id = "C", .LCaption = "C", .Row = 1},
                                    {.Id = "D", .LCaption = "D", .Page = "P1"},
                                    {.Id = "E", .LCaption = "E", .Row = 1, .Page = "P1"},
                                    {.Id = "F", .LCaption = "F", .Page = "P2"},
                                    {.Id = "G", .LCaption = "G", .Row = 1, .Page = "P2"},
                                }};
  return decl;
}

class Paged_Form : public O_DEForm {
 public:
  explicit Paged_Form(platform::Component* owner) : O_DEForm(owner) {
    form_data().session_id = Current_Session_Id();
    auto* prop = new O_DEFrmProp(this);
    prop->Id(Paged_Decl().Id);
    Build_Form_Decl(*this, Paged_Decl(), O_Custom_Bar::kHeight);
  }
  O_Control* Ctrl(std::string_view id) { return dynamic_cast<O_Control*>(Get_Control(id)); }
  platform::TabSheet* Sheet(std::string_view name) {
    return dynamic_cast<platform::TabSheet*>(get_component(name));
  }
};

using Form_Ctrls_Test = Noticed_Test;

TEST_F(Form_Ctrls_Test, ClearFromControlKeepsWhatLiesBeforeTheTabOrderOnItsPage) {
  auto* f = new Paged_Form(&platform::Application::instance());
  const std::string all = "ABCDEFG";
  for (char id : all) ASSERT_NE(f->Ctrl(std::string(1, id)), nullptr) << id;
  auto tab = [&](const char* id) { return f->Ctrl(id)->tab_order(); };
  // The main band's and each page's controls run in declaration order.
  ASSERT_LT(tab("A"), tab("B"));
  ASSERT_LT(tab("B"), tab("C"));
  ASSERT_LT(tab("D"), tab("E"));
  ASSERT_LT(tab("F"), tab("G"));

  const struct {
    const char* from;  // the order is this control's tab order plus the shift (no control: the shift)
    int shift;
    const char* page;  // null: no tab sheet; "FORM": the form itself, which is no tab sheet
    const char* kept;
  } cases[] = {
      {nullptr, -1, nullptr, ""},   // the whole form, as clearing does
      {"B", 0, nullptr, "A"},       // the band before B; every page cleared
      {"C", 1, nullptr, "ABC"},     // after the band's last control
      {"C", 1, "FORM", "ABC"},      // a parent that is no tab sheet counts as none
      {"E", 0, "P1", "ABCD"},       // the band, and the page's controls before E
      {"D", 0, "P1", "ABC"},        // from the page's first control
      {"F", 1, "P2", "ABCDEF"},     // an earlier page is kept whole
      {"G", 1, "P1", "ABCDE"},      // a later page is cleared whatever the order
      {nullptr, 0, "P2", "ABCDE"},  // order 0 on the second page
  };
  for (const auto& c : cases) {
    for (char id : all) f->Ctrl(std::string(1, id))->AsText("x");
    const int order = (c.from ? tab(c.from) : 0) + c.shift;
    platform::WinControl* page = nullptr;
    if (c.page)
      page = std::string(c.page) == "FORM" ? static_cast<platform::WinControl*>(f) : f->Sheet(c.page);
    f->Clear_From_Control(order, page);
    std::string kept;
    for (char id : all)
      if (f->Ctrl(std::string(1, id))->AsText() == "x") kept += id;
    EXPECT_EQ(kept, c.kept) << (c.from ? c.from : "-") << c.shift << " " << (c.page ? c.page : "no page");
  }

  // Validating what would be cleared: only the controls that hold a value.
  std::map<std::string, int> validated;
  for (char id : all) {
    O_Control* c = f->Ctrl(std::string(1, id));
    c->AsText("y");
    c->OnValidate = [&validated](O_Control& ctrl, T_Logic&) { ++validated[ctrl.ID()]; };
  }
  f->Ctrl("G")->AsText("");
  EXPECT_EQ(f->Valid_Filled_Control(tab("E"), f->Sheet("P1")), LOGIC_TRUE);
  EXPECT_EQ(validated, (std::map<std::string, int>{{"E", 1}, {"F", 1}}));
  // A refusal stops the run and is the answer.
  f->Ctrl("E")->OnValidate = [](O_Control&, T_Logic& ok) { ok = LOGIC_FALSE; };
  EXPECT_EQ(f->Valid_Filled_Control(tab("E"), f->Sheet("P1")), LOGIC_FALSE);
  EXPECT_EQ(validated["F"], 1);
  // The form's validation answers the refusal too (it is no success).
  EXPECT_EQ(f->Validate_Form(), LOGIC_FALSE);
  EXPECT_EQ(f->Validate_Control("E"), LOGIC_FALSE);
  EXPECT_EQ(f->valid_ctrl_by_name("E"), -2);
  EXPECT_EQ(f->Validate_Control("NO_SUCH"), LOGIC_TRUE);

  // Going to a control shows its page first.
  f->show();
  platform::Application::instance().process_messages();
  auto* pages = f->Sheet("P2")->page_control();
  ASSERT_EQ(pages->active_page(), f->Sheet("P1"));
  EXPECT_TRUE(f->Go_Control_Id("G"));
  EXPECT_EQ(pages->active_page(), f->Sheet("P2"));
  f->Show_First_Pages();
  EXPECT_EQ(pages->active_page(), f->Sheet("P1"));

  // Only the controls that took a default value are validated again.
  for (char id : all) f->Ctrl(std::string(1, id))->OnValidate = nullptr;
  validated.clear();
  f->Ctrl("B")->OnValidate = [&validated](O_Control& ctrl, T_Logic&) { ++validated[ctrl.ID()]; };
  f->Ctrl("D")->OnValidate = [&validated](O_Control& ctrl, T_Logic&) { ++validated[ctrl.ID()]; };
  f->Ctrl("D")->Default_Value("7");
  f->Clear_From_Control(-1, nullptr);
  validated.clear();
  EXPECT_EQ(f->Valid_Controls_Has_Def_Values(), LOGIC_TRUE);
  EXPECT_EQ(validated, (std::map<std::string, int>{{"D", 1}}));

  // Shown only: every control display-only and the edit buttons off, until the base modes return.
  auto save_on = [&] { return f->Panel()->Button("SYS_BTN_SAVE")->enabled(); };
  f->Make_Form_Displayed();
  EXPECT_EQ(f->Ctrl("E")->Ctrl_Mode(), T_Control_Mode::CONTROL_IS_DISPLAYED);
  EXPECT_FALSE(save_on());
  f->Init_Form_Mode();
  EXPECT_EQ(f->Ctrl("E")->Ctrl_Mode(), T_Control_Mode::CONTROL_IS_EDITED);
  f->Hide_Controls();
  EXPECT_EQ(f->Ctrl("A")->Is_Hidden(), LOGIC_TRUE);
}

TEST(Record_State_Text_Test, NewAndExistingRecordsWithAndWithoutLevels) {
  using K = t_dict_approve_type;
  const struct {
    bool exists;
    int level, max;
    K kind;
    const char *ltext, *atext;
  } cases[] = {
      {false, 0, 0, K::datNone, "New Record ", "سجل جديد "},
      {true, 0, 0, K::datTransOn, "Existing Record ", "سجل موجود "},  // no rule: no levels, no switch
      {false, 0, 3, K::datApprove, "New Record 0/3", "سجل جديد 0/3"},
      {false, 0, 3, K::datTransOn, "New Record On-0/3", "سجل جديد On-0/3"},
      {true, 0, 2, K::datTransOff, "Existing Record Off-0/2", "سجل موجود Off-0/2"},
      {true, 1, 3, K::datTransOn, "Existing Record 1/3",
       "سجل موجود 1/3"},  // past level 0 the switch is not shown
      {true, 3, 3, K::datApprove, "Existing Record 3/3", "سجل موجود 3/3"},
  };
  for (const auto& c : cases) {
    const T_Record_State_Text t = Record_State_Text(c.exists, c.level, c.max, c.kind);
    EXPECT_EQ(t.ltext, c.ltext);
    EXPECT_EQ(t.atext, c.atext);
  }
}

// ---------------------------------------------------------------------------------------------
// On a data location

class Form_Ctrls_Db_Test : public Data_Form_Test {
 protected:
  void TearDown() override {
    Clear_Dict_Start_Lists();
    Data_Form_Test::TearDown();
  }
  // The approval columns on a table, and a row's level.
  void Approval_Columns(const char* table) { ASSERT_EQ(Add_Close_Level_Columns(session_id(), table), 0); }
  void Set_Level(const char* table, const char* key_fld, const char* key, const char* level) {
    O_Flds k, v;
    k.Add_Text_Fld(key_fld, key);
    v.Add_Text_Fld("CLOSE_LEVEL", level);
    v.Add_Text_Fld("S_APPROVED", "N");
    ASSERT_EQ(Update_Rec(session_id(), table, k, v), 0);
  }
};

TEST_P(Form_Ctrls_Db_Test, SetCtrlValueForcesValidationAndAnswersItsCode) {
  Doc_Form* f = New_Doc_Form();
  O_Control* acc = f->Ctrl("REF_ACC");
  acc->F_Validate_Foreign = LOGIC_TRUE;
  int checks = 0;
  acc->OnValidate = [&checks](O_Control&, T_Logic&) { ++checks; };
  EXPECT_EQ(f->set_ctrl_value("REF_ACC", "9999"), DATA_NOT_EXIST);
  EXPECT_EQ(f->set_ctrl_value("REF_ACC", "4001"), CODE_HELD);
  EXPECT_EQ(checks, 0) << "the control's own event runs only after the form's checks passed";
  EXPECT_EQ(f->set_ctrl_value("REF_ACC", "1002"), 0);
  // The same value again is validated again: the validation is forced.
  EXPECT_EQ(f->set_ctrl_value("REF_ACC", "1002"), 0);
  EXPECT_EQ(checks, 2);
  // A held code becomes its alternate through the validation.
  EXPECT_EQ(f->set_ctrl_value("REF_ACC", "2001"), 0);
  EXPECT_EQ(acc->AsText(), "1001");
  EXPECT_EQ(checks, 3);

  // Only if empty: a control holding a value is left alone, an empty one takes the value.
  EXPECT_EQ(f->set_ctrl_value("REF_ACC", "9999", LOGIC_TRUE), 0);
  EXPECT_EQ(acc->AsText(), "1001");
  EXPECT_EQ(checks, 3);
  acc->AsText("");
  EXPECT_EQ(f->set_ctrl_value("REF_ACC", "9999", LOGIC_TRUE), DATA_NOT_EXIST);
  EXPECT_EQ(acc->AsText(), "9999");

  // From another control: nothing when that one is empty.
  O_Control* name = f->Ctrl("ANAME");
  name->AsText("");
  EXPECT_EQ(f->set_form_ctrl_value("REF_ACC", *name), 0);
  EXPECT_EQ(acc->AsText(), "9999");
  name->AsText("1003");
  EXPECT_EQ(f->set_form_ctrl_value("REF_ACC", *name), 0);
  EXPECT_EQ(acc->AsText(), "1003");
  EXPECT_EQ(f->set_ctrl_value("NO_SUCH", "1"), 0);

  // The form's validation stops at the refused code and says so.
  acc->AsText("9999");
  EXPECT_EQ(f->Validate_Form(), LOGIC_FALSE);
  EXPECT_EQ(f->valid_ctrl_by_name("REF_ACC"), DATA_NOT_EXIST);
}

TEST_P(Form_Ctrls_Db_Test, ANewKeyAfterALoadedRecordClearsWhatFollowsTheKey) {
  Doc_Form* f = New_Doc_Form();
  f->Header("Stored", "1001");
  f->lines->Add_Line("1001", 10);
  ASSERT_EQ(f->Do_Save(), 0);
  ASSERT_EQ(Load_Doc(f), 0);
  ASSERT_EQ(f->Ctrl("ANAME")->AsText(), "Stored");
  // A key of a new record (typed numbers are allowed on a form that is not the dictionary's main one).
  f->F_Not_Main_Dict_Form = LOGIC_TRUE;
  EXPECT_EQ(Load_Doc(f, "000009"), 0);
  EXPECT_EQ(f->RecExist(), LOGIC_FALSE);
  EXPECT_EQ(f->Ctrl("DOC_NO")->AsText(), "000009");
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "");
  EXPECT_EQ(f->Ctrl("REF_ACC")->AsText(), "");
  EXPECT_EQ(f->lines->Filled_Lines(), 0);
  // A new key typed over a new record keeps what was entered.
  f->Ctrl("ANAME")->AsText("Typed first");
  EXPECT_EQ(Load_Doc(f, "000010"), 0);
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "Typed first");
}

// A record whose copy to the form fails part way (its lines could not be read).
class Failing_Copy_Form : public Doc_Form {
 public:
  using Doc_Form::Doc_Form;
  T_Result Copy_Flds2Form(const O_Flds& record) override {
    const T_Result r = Doc_Form::Copy_Flds2Form(record);
    return r != 0 ? r : OP_DB_ERROR;
  }
};

TEST_P(Form_Ctrls_Db_Test, ARecordThatCannotBeCopiedLeavesNothingBehindTheKey) {
  Doc_Form* saver = New_Doc_Form();
  saver->Header("Stored", "1001");
  saver->lines->Add_Line("1001", 10);
  ASSERT_EQ(saver->Do_Save(), 0);
  auto* f = Open_Form(new Failing_Copy_Form(&platform::Application::instance(), session_id()));
  EXPECT_EQ(Load_Doc(f), OP_DB_ERROR);
  EXPECT_EQ(f->Ctrl("DOC_NO")->AsText(), "000001");
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "");
  EXPECT_EQ(f->Ctrl("REF_ACC")->AsText(), "");
  for (const char* b : {"SYS_BTN_SAVE", "SYS_BTN_MODIFY", "SYS_BTN_DELETE"})
    EXPECT_FALSE(f->Panel()->Button(b)->enabled()) << b;
}

TEST_P(Form_Ctrls_Db_Test, ACodeBelowItsDictionarysApprovalLevelIsRefused) {
  Approval_Columns(kAcc);
  Set_Level(kAcc, "ACC_ID", "1001", "2");
  Set_Level(kAcc, "ACC_ID", "1002", "1");
  Doc_Form* f = New_Doc_Form();
  O_Control* acc = f->Ctrl("REF_ACC");
  O_Column* col = f->grid->get_column_by_id("ACC_ID");
  col->Dict_ID("ZT_DACC");
  col->Load_From_Dict();
  f->grid->Host = &f->Grid_Host();
  f->lines->Add_Line("1002", 1);
  f->lines->Add_Line("1001", 1);

  // Without approval levels nothing is refused.
  acc->AsText("1002");
  EXPECT_EQ(f->Valid_Foreign_Id(*acc, LOGIC_TRUE, nullptr), 0);
  EXPECT_EQ(f->Grid_Host().Valid_Cell_Id(*col, 1), 0);

  // Two levels: level 1 is not approved, level 2 is; a row with no level at all is not either.
  add_dict_close_level("ZT_DACC", 2);
  const std::map<std::string, T_Result> expected{
      {"1002", REC_NOT_APPROVED}, {"1001", 0}, {"1003", REC_NOT_APPROVED}};
  for (const auto& [code, result] : expected) {
    acc->AsText(code);
    EXPECT_EQ(f->Valid_Foreign_Id(*acc, LOGIC_TRUE, nullptr), result) << code;
  }
  EXPECT_EQ(f->Grid_Host().Valid_Cell_Id(*col, 1), REC_NOT_APPROVED);
  EXPECT_EQ(f->Grid_Host().Valid_Cell_Id(*col, 2), 0);
  f->grid->Host = nullptr;

  // The check itself: a record at the top level passes, a switched-off record is not subject to it.
  O_Flds rec;
  rec.Add_Text_Fld("CLOSE_LEVEL", "1");
  EXPECT_EQ(Check_Rec_Approved(session_id(), "ZT_DACC", rec), REC_NOT_APPROVED);
  EXPECT_EQ(Check_Rec_Approved(session_id(), "ZT_NO_LEVELS", rec), 0);
  O_Flds off;
  off.Add_Text_Fld("CLOSE_LEVEL", "");
  off.Add_Text_Fld("S_APPROVED", "");
  EXPECT_EQ(Check_Rec_Approved(session_id(), "ZT_DACC", off), REC_NOT_APPROVED);
  get_session_dict(session_id(), "ZT_DACC")->approve_type = t_dict_approve_type::datTransOff;
  EXPECT_EQ(Check_Rec_Approved(session_id(), "ZT_DACC", off), 0);
}

TEST_P(Form_Ctrls_Db_Test, ACompanionControlValidatesThroughItsMainControl) {
  Doc_Form* f = New_Doc_Form();
  O_Control* main = f->Ctrl("REF_ACC");
  main->F_Validate_Foreign = LOGIC_TRUE;
  auto* companion = new O_Control(f);
  companion->set_name("REF_ACC_CLIENT");
  companion->ID("REF_ACC_CLIENT");
  companion->set_parent(f);
  f->Add_Form_Control(companion);
  companion->Main_Control(main);
  main->Hide_Org_Ctrl();
  companion->OnValidate = [f](O_Control& c, T_Logic& ok) { f->Validate_Main_Ctrl(c, ok); };
  companion->OnPreValidate = [f](O_Control& c, T_Logic& ok) { f->PreValidate_Main_Ctrl(c, ok); };

  companion->AsText("9999");
  EXPECT_EQ(companion->Force_DoValidate(), LOGIC_FALSE);
  EXPECT_EQ(main->AsText(), "9999");
  EXPECT_EQ(main->Last_Valid_Code(), DATA_NOT_EXIST);
  companion->AsText("1003");
  EXPECT_EQ(companion->Force_DoValidate(), LOGIC_TRUE);
  EXPECT_EQ(main->AsText(), "1003");
  // Entry is the main control's to refuse as well.
  main->OnPreValidate = [](O_Control&, T_Logic& ok) { ok = LOGIC_FALSE; };
  EXPECT_EQ(companion->DoPreValidate(), LOGIC_FALSE);
  main->OnPreValidate = nullptr;
  EXPECT_EQ(companion->DoPreValidate(), LOGIC_TRUE);

  // A loaded record reaches the companion from its main control.
  main->AsText("1002");
  f->Copy_Main_Controls_Data();
  EXPECT_EQ(companion->AsText(), "1002");

  // A grid cell likewise: the companion column's cell goes into the main column, whose check answers.
  O_Column* acc = f->grid->get_column_by_id("ACC_ID");
  acc->Dict_ID("ZT_DACC");
  acc->Load_From_Dict();
  acc->F_Validate_Foreign = LOGIC_TRUE;
  f->grid->Host = &f->Grid_Host();
  auto* client = f->grid->Add_column("ACC_ID_CLIENT", T_Control_Type::IS_EDIT);
  client->Main_Control(acc);
  client->On_Valid = [f](O_Column& c, int row, T_Logic& ok) { f->Validate_Main_Column(c, row, ok); };
  f->lines->Add_Line("", 1);
  client->Set_AsText(1, "9999");
  EXPECT_EQ(client->Validate_Cell(1), LOGIC_FALSE);
  EXPECT_EQ(acc->Get_AsText(1), "9999");
  client->Set_AsText(1, "2001");
  EXPECT_EQ(client->Validate_Cell(1), LOGIC_TRUE);
  EXPECT_EQ(acc->Get_AsText(1), "1001") << "the held code's alternate, as the main column's check gives it";
  f->grid->Host = nullptr;
}

TEST_P(Form_Ctrls_Db_Test, ACodeOfAChoiceListDictionaryGetsItsCompanionCombo) {
  O_Dict* dict = get_session_dict(session_id(), "ZT_DACC");
  ASSERT_NE(dict, nullptr);
  dict->Ctrl_Type = T_Control_Type::IS_COMBO;
  Doc_Form* f = New_Doc_Form();
  O_Control* main = f->Ctrl("REF_ACC");
  auto* combo = dynamic_cast<O_ComboBox*>(f->Get_Control("REF_ACC_CLIENT"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->Main_Control(), main);
  EXPECT_EQ(main->Is_Hidden(), LOGIC_TRUE);
  EXPECT_EQ(combo->Is_Hidden(), LOGIC_FALSE);
  EXPECT_TRUE(combo->F_Saved2Disk);
  EXPECT_FALSE(main->F_Saved2Disk);
  EXPECT_EQ(combo->Caption().LText(), "Account");
  // "None", then the seven accounts.
  ASSERT_EQ(combo->Items_Count(), 8);
  EXPECT_EQ(combo->get_items_ltext(0), "None");
  f->Create_Main_Controls();
  int companions = 0;
  for (int i = 0; i < f->Form_Controls().count(); ++i)
    if (f->Form_Controls().Get_Index(i)->ID() == "REF_ACC_CLIENT") ++companions;
  EXPECT_EQ(companions, 1) << "made once";
  // The choice is checked as the hidden control's code.
  main->F_Validate_Foreign = LOGIC_TRUE;
  combo->AsText("4001");
  EXPECT_EQ(combo->Force_DoValidate(), LOGIC_FALSE);
  EXPECT_EQ(main->Last_Valid_Code(), CODE_HELD);
  combo->AsText("1002");
  EXPECT_EQ(combo->Force_DoValidate(), LOGIC_TRUE);
  EXPECT_EQ(main->AsText(), "1002");
}

TEST_P(Form_Ctrls_Db_Test, TheFooterShowsTheRecordStateInBothLanguages) {
  Approval_Columns(kHdr);
  Doc_Form* f = New_Doc_Form();
  ASSERT_NE(f->footer_panel(), nullptr) << "a definition form makes its footer at its start";
  EXPECT_EQ(f->footer_panel_label_ltext(), "New Record ");
  EXPECT_EQ(f->footer_panel_label_atext(), "سجل جديد ");
  EXPECT_EQ(f->footer_panel_label()->text(), "New Record ");
  f->Header("Footer", "1001");
  f->lines->Add_Line("1001", 10);
  ASSERT_EQ(f->Do_Save(), 0);
  ASSERT_EQ(Load_Doc(f), 0);
  EXPECT_EQ(f->footer_panel_label_ltext(), "Existing Record ");
  EXPECT_EQ(f->footer_panel_label_atext(), "سجل موجود ");
  f->Do_Clear_Form(f);
  EXPECT_EQ(f->footer_panel_label_ltext(), "New Record ");

  // A dictionary with three levels: the record's level out of three.
  Set_Level(kHdr, "DOC_NO", "000001", "1");
  add_dict_close_level("ZT_DOC", 3);
  Doc_Form* g = New_Doc_Form();
  EXPECT_EQ(g->F_Max_Close_Level, 3);
  EXPECT_EQ(g->footer_panel_label_ltext(), "New Record 0/3");
  g->Header("Second", "1002");
  g->lines->Add_Line("1002", 20);
  ASSERT_EQ(g->Do_Save(), 0);
  ASSERT_EQ(Load_Doc(g), 0);
  EXPECT_EQ(g->footer_panel_label_ltext(), "Existing Record 1/3");
  g->Language(T_Language::ARABIC);
  EXPECT_EQ(g->footer_panel_label()->text(), "سجل موجود 1/3");

  const std::string engine = maria() ? "maria" : "sqlite";
  for (auto [form, name] : {std::pair{f, "en"}, std::pair{g, "ar"}}) {
    if (form == f) {
      ASSERT_EQ(Load_Doc(f), 0);
    }
    form->show();
    platform::Application::instance().process_messages();
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(*form, png));
    png.save_to_file(
        (Output_Dir() / ("forms_footer_state_" + std::string(name) + "_" + engine + ".png")).string());
    EXPECT_GT(png.height(), form->footer_panel()->height());
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Form_Ctrls_Db_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test
