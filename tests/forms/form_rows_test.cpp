// What a form writes about its controls (the control documentation on Ctrl+Shift+F9, the key
// dictionary's controls), the posted flag a document's dictionary keeps, the change log of grid rows,
// the row copies of grid forms and the distribution values a form carries.

#include <map>
#include <set>
#include <tuple>

#include "bound_doc_fixture.h"
#include "dictionary/code_lookups.h"
#include "dictionary/login.h"
#include "dictionary/module_config.h"
#include "dictionary/users.h"
#include "forms/popup_menu.h"
#include "forms/toolbars.h"
#include "platform/ui/keys.h"
#include "platform/ui/pages.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

constexpr const char* kState = "ZT_DOC_STATE";

// A table where a document's dictionary keeps its posted state apart from the document's header.
struct State_Table {
  O_Comp_Info comp;
  std::unique_ptr<O_Table_Info> table;
  State_Table() {
    table = test_db::Test_Sys_Table(kState, "ZDS", comp);
    Register_Table_Schema(kState, {"DOC_NO;C;20", "POSTED;C;1"}, {{"DOC_NO"}});
  }
};

State_Table& STable() {
  static State_Table t;
  return t;
}

// A form of three plain controls that edits one row of another form's grid.
const T_Form_Decl& Row_Decl() {
  static const T_Form_Decl decl{.Id = "ZT_ROW_FORM",
                                .ACaption = "سطر",
                                .LCaption = "Row",
                                .Width = 400,
                                .Columns = 1,
                                .Ctrls = {
                                    {.Id = "B_ACC_ID", .Dict_Fld = "ACC_ID", .ACaption = "الحساب", .LCaption = "Account"},
                                    {.Id = "B_AMOUNT", .Dict_Fld = "AMOUNT", .ACaption = "المبلغ", .LCaption = "Amount", .Row = 1},
                                    {.Id = "ROW_NOTE", .Dict_Fld = "NOTE", .ACaption = "ملاحظة", .LCaption = "Note", .Row = 2},
                                }};
  return decl;
}

class Row_Form : public O_Form {
 public:
  Row_Form(platform::Component* owner, std::string_view sid) : O_Form(owner) {
    set_name("ZT_ROW_FORM");
    form_data().session_id = std::string(sid);
    form_data().owner_module_id = "GL";
    auto* prop = new O_IFFrmProp(this);
    prop->Id(Row_Decl().Id);
    Build_Form_Decl(*this, Row_Decl(), 0);
    for (const char* id : {"B_ACC_ID", "B_AMOUNT", "ROW_NOTE"}) {
      O_Control* c = Ctrl(id);
      c->Fld_Name(std::string(id).substr(id[0] == 'B' ? 2 : 4));
      c->F_Saved2Disk = true;
    }
  }
  O_Control* Ctrl(std::string_view id) { return dynamic_cast<O_Control*>(Get_Control(id)); }
};

class Form_Rows_Test : public Grid_Lines_Test {
 protected:
  void TearDown() override {
    Forget_Distr_Dicts();
    Grid_Lines_Test::TearDown();
  }
  // The rows of a table under a condition, each as field name -> trimmed text.
  std::vector<std::map<std::string, std::string>> Rows(const char* table, const std::string& condition,
                                                       const std::vector<std::string>& fields) {
    std::vector<std::map<std::string, std::string>> out;
    O_Query q;
    if (Select_Rows(session_id(), table, condition, q, false, false, "", "A.*", {}) != 0) return out;
    for (; q.not_eof(); q.Next()) {
      std::map<std::string, std::string> row;
      for (const std::string& f : fields) row[f] = Trim_Text(q.AsText(f));
      out.push_back(row);
    }
    return out;
  }
  // The first saved document with three lines: 1001 10, 1002 20, 1003 30.
  Bound_Doc_Form* Saved_Doc() {
    Bound_Doc_Form* f = New_Bound_Form();
    f->Header("Grid document", "1001");
    f->Add("1001", 10);
    f->Add("1002", 20);
    f->Add("1003", 30);
    EXPECT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
    return f;
  }
};

// ---------------------------------------------------------------------------------------------
// Control documentation and the key dictionary's controls

TEST_P(Form_Rows_Test, CtrlShiftF9DocumentsTheFormsFieldsForAdministratorsOnly) {
  ASSERT_NO_FATAL_FAILURE(Add_User("ADM", "A"));
  ASSERT_NO_FATAL_FAILURE(Add_User("NORM", "N"));
  // A field the form no longer shows, documented before.
  O_Flds stale;
  for (auto [name, value] : {std::pair{"DICT_ID", "ZT_DOC"}, {"AFLD_NAME", "GONE"}, {"LFLD_NAME", "GONE"},
                             {"CTRL_NAME", "GONE"}, {"GRID_ALIAS", "NO"}})
    stale.Add_Text_Fld(name, value);
  ASSERT_EQ(Add_Rec(session_id(), "GL", "S_DICT_TABLE_FIELDS_TBL", stale), 0);
  Bound_Doc_Form* f = New_Bound_Form();
  const platform::ShiftState ctrl_shift(platform::Shift::ssCtrl | platform::Shift::ssShift);

  // Not an administrator: refused, shown, nothing written or removed.
  set_session_user_id(session_id(), "NORM");
  shown.clear();
  std::uint16_t key = platform::vk::f(9);
  f->key_down(key, ctrl_shift);
  EXPECT_EQ(key, 0);
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(f->Save_Ctrls_Documentation(), -1088);
  EXPECT_EQ(Count("S_DICT_TABLE_FIELDS_TBL"), 1);

  set_session_user_id(session_id(), "ADM");
  key = platform::vk::f(9);
  f->key_down(key, ctrl_shift);
  const std::vector<std::string> fields{"CTRL_NAME", "GRID_ALIAS", "TABLE_NAME", "FORM_NAME", "SRC_MODULE_ID",
                                        "MASTER_DICT_ID", "ANAME", "LNAME", "AFLD_NAME", "S_APPROVED", "DATA_TYPE"};
  auto rows = Rows("S_DICT_TABLE_FIELDS_TBL", "", fields);
  std::map<std::string, std::map<std::string, std::string>> by_ctrl;
  for (const auto& r : rows) by_ctrl[r.at("CTRL_NAME")] = r;
  EXPECT_EQ(by_ctrl.count("GONE"), 0u) << "the old list is replaced";
  ASSERT_EQ(by_ctrl.count("DOC_NO"), 1u);
  const auto& doc = by_ctrl["DOC_NO"];
  EXPECT_EQ(doc.at("GRID_ALIAS"), "NO");
  EXPECT_EQ(doc.at("TABLE_NAME"), kHdr);
  EXPECT_EQ(doc.at("FORM_NAME"), "ZT_DOC_FORM");
  EXPECT_EQ(doc.at("SRC_MODULE_ID"), "GL");
  EXPECT_EQ(doc.at("MASTER_DICT_ID"), "ZT_DOC");
  EXPECT_EQ(doc.at("LNAME"), "Document no.");
  EXPECT_EQ(doc.at("ANAME"), "رقم المستند");
  EXPECT_EQ(doc.at("AFLD_NAME"), "DOC_NO");
  // Two digits per level from the form down.
  const std::string path = doc.at("S_APPROVED");
  EXPECT_TRUE(!path.empty() && path.size() % 3 == 2) << path;
  EXPECT_EQ(by_ctrl.count("REF_ACC"), 1u);
  EXPECT_EQ(by_ctrl.count("ANAME"), 1u);
  // The data-bound grid's stored columns, under its table's id, each after the grid's tab path.
  ASSERT_EQ(by_ctrl.count("B_AMOUNT"), 1u);
  const auto& amount = by_ctrl["B_AMOUNT"];
  EXPECT_EQ(amount.at("GRID_ALIAS"), "ZDG");
  EXPECT_EQ(amount.at("TABLE_NAME"), kGLines);
  EXPECT_EQ(amount.at("DATA_TYPE"), Data_Type2Text(f->amount->Data_Type()));
  EXPECT_EQ(amount.at("S_APPROVED").substr(amount.at("S_APPROVED").size() - 3), "_02") << amount.at("S_APPROVED");
  EXPECT_EQ(by_ctrl.count("B_ACC_ID"), 1u);
  // The plain grid has no table: its columns are not the form's fields.
  EXPECT_EQ(by_ctrl.count("ACC_ID"), 0u);

  // Written again: the same rows, none twice.
  EXPECT_EQ(f->Save_Ctrls_Documentation(), 0);
  EXPECT_EQ(Count("S_DICT_TABLE_FIELDS_TBL"), static_cast<long long>(rows.size()));
}

TEST_P(Form_Rows_Test, TheKeyDictionarysControlsReplaceTheirOldRows) {
  O_Flds stale;
  stale.Add_Text_Fld("FORM_NAME", "ZT_DOC");
  stale.Add_Text_Fld("CTRL_NAME", "GONE");
  ASSERT_EQ(Add_Rec(session_id(), "GL", "S_CTRL_ATTR_TBL", stale), 0);
  O_Flds other;
  other.Add_Text_Fld("FORM_NAME", "ZT_OTHER");
  other.Add_Text_Fld("CTRL_NAME", "KEPT");
  ASSERT_EQ(Add_Rec(session_id(), "GL", "S_CTRL_ATTR_TBL", other), 0);
  Doc_Form* f = New_Doc_Form();
  ASSERT_EQ(f->Save_Form_Dict_Ctrls(), 0);
  std::set<std::string> names;
  for (const auto& r : Rows("S_CTRL_ATTR_TBL", "A.FORM_NAME = \"ZT_DOC\"", {"CTRL_NAME", "COMP_ID", "USER_ID"})) {
    names.insert(r.at("CTRL_NAME"));
    EXPECT_EQ(r.at("COMP_ID"), "NO");
    EXPECT_EQ(r.at("USER_ID"), "NO");
  }
  EXPECT_TRUE(names.count("ZT_DOC")) << "the key control's dictionary";
  EXPECT_TRUE(names.count("ZT_DACC")) << "the account control's dictionary";
  EXPECT_FALSE(names.count("GONE"));
  EXPECT_EQ(Count("S_CTRL_ATTR_TBL", "A.FORM_NAME = \"ZT_OTHER\""), 1);
}

// ---------------------------------------------------------------------------------------------
// The posted flag kept by the document's dictionary

TEST_P(Form_Rows_Test, APostedFlagKeptByTheDictionaryMakesTheRecordReadOnly) {
  test_db::Forget_Table_Answers();
  State_Table& state = STable();
  ASSERT_EQ(Prepare_Table(session_id(), *state.table, *Get_Table_Schema(kState)), 0);
  {
    Doc_Form* f = New_Doc_Form();
    f->Header("first");
    f->lines->Add_Line("1001", 5);
    ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
    f->Header("second");
    f->lines->Add_Line("1002", 6);
    ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
    delete f;
  }
  // From here the documents' dictionary keeps them (and their posted state) in the state table.
  get_session_dict(session_id(), "ZT_DOC")->Master_Table_Info(STable().table.get());
  for (auto [doc, posted] : {std::pair{"000001", "1"}, {"000002", "0"}}) {
    O_Flds row;
    row.Add_Text_Fld("DOC_NO", doc);
    row.Add_Text_Fld("POSTED", posted);
    ASSERT_EQ(Add_Rec(session_id(), "GL", kState, row), 0);
  }
  // doc, may navigate to posted records, answer of the look-up, record left read-only
  const std::tuple<const char*, T_Logic, T_Result, bool> cases[] = {
      {"000001", LOGIC_TRUE, 0, true},
      {"000001", LOGIC_FALSE, REC_POSTED, true},
      {"000002", LOGIC_TRUE, 0, false},
  };
  for (const auto& [doc, navigate, answer, read_only] : cases) {
    Doc_Form* f = New_Doc_Form();
    f->F_Navigate_with_Posted = navigate;
    shown.clear();
    EXPECT_EQ(Load_Doc(f, doc), answer) << doc;
    EXPECT_EQ(f->Record_Edit_Block() == REC_POSTED, read_only) << doc;
    if (read_only) {
      // Neither road changes it.
      f->Ctrl("ANAME")->AsText("changed");
      EXPECT_EQ(f->Do_Save(), REC_POSTED) << doc;
      EXPECT_EQ(f->Delete_Form_Data(), LOGIC_FALSE) << doc;
      EXPECT_EQ(Count(kHdr, "A.DOC_NO = \"" + std::string(doc) + "\" And A.ANAME = \"first\""), 1) << doc;
    } else {
      EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "second");
    }
    delete f;
  }
  // The flag's reader: a dictionary without the row or without the field keeps nothing.
  T_Logic posted = LOGIC_FALSE;
  EXPECT_EQ(Dict_Posted_Flag(session_id(), "ZT_DOC", "000001", posted), 0);
  EXPECT_EQ(posted, LOGIC_TRUE);
  EXPECT_EQ(Dict_Posted_Flag(session_id(), "ZT_DOC", "000009", posted), DATA_NOT_EXIST);
  EXPECT_EQ(Dict_Posted_Flag(session_id(), "ZT_DOC", "000001", posted, "NOT_A_FIELD"), -1112);
  EXPECT_EQ(Dict_Posted_Flag(session_id(), "ZT_NO_DICT", "000001", posted), -1);
}

// ---------------------------------------------------------------------------------------------
// The change log of grid rows

TEST_P(Form_Rows_Test, ChangedAndDeletedGridRowsAreLoggedUnderTheirRowNumbers) {
  Bound_Doc_Form* saver = Saved_Doc();
  delete saver;
  Bound_Doc_Form* f = New_Bound_Form();
  f->F_Save_changes = 1;
  ASSERT_EQ(Load_Doc(f), 0);
  ASSERT_GE(f->bound->Row_Count(), 3);
  // Row 2's amount changed, a fourth row added; rows 1 and 3 untouched.
  f->amount->Set_AsNum(2, 25);
  f->bound->Set_Row_Changed(2, LOGIC_TRUE);
  f->Add("1003", 40);
  f->bound->Set_Row_Changed(4, LOGIC_TRUE);
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  const std::vector<std::string> fields{"COUNTER", "CTRL_NAME", "CTRL_AVAL", "CTRL_AVAL_OLD", "KEY_VAL", "TRANS_SERIAL"};
  auto modified = Rows("S_FORM_TRANS_LOG_TBL", "A.OP_TYPE = \"11\"", fields);
  std::map<std::pair<std::string, std::string>, std::map<std::string, std::string>> cell;
  for (const auto& r : modified) cell[{r.at("COUNTER"), r.at("CTRL_NAME")}] = r;
  const std::pair<std::string, std::string> amount2{"0002", "B_AMOUNT"}, account2{"0002", "B_ACC_ID"},
      account4{"0004", "B_ACC_ID"};
  ASSERT_EQ(cell.count(amount2), 1u);
  EXPECT_EQ(std::stold(cell[amount2].at("CTRL_AVAL")), 25);
  EXPECT_EQ(std::stold(cell[amount2].at("CTRL_AVAL_OLD")), 20);
  EXPECT_EQ(cell[amount2].at("KEY_VAL"), "000001");
  EXPECT_FALSE(cell[amount2].at("TRANS_SERIAL").empty());
  EXPECT_EQ(cell.count(account2), 0u) << "an unchanged cell of a changed row";
  ASSERT_EQ(cell.count(account4), 1u);
  EXPECT_EQ(cell[account4].at("CTRL_AVAL"), "1003");
  EXPECT_EQ(cell[account4].at("CTRL_AVAL_OLD"), "");
  for (const auto& [k, r] : cell) EXPECT_TRUE(k.first == "0002" || k.first == "0004" || k.first == "0000") << k.first;

  // Only the columns that ask for it when the form logs those alone.
  ASSERT_EQ(Load_Doc(f), 0);
  f->F_Save_changes = 2;
  f->amount->F_Save_changes = LOGIC_TRUE;
  f->account->Set_AsText(1, "1002");
  f->amount->Set_AsNum(1, 11);
  f->bound->Set_Row_Changed(1, LOGIC_TRUE);
  const long long before = Count("S_FORM_TRANS_LOG_TBL");
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  auto second = Rows("S_FORM_TRANS_LOG_TBL", "A.COUNTER = \"0001\"", fields);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].at("CTRL_NAME"), "B_AMOUNT");
  EXPECT_EQ(Count("S_FORM_TRANS_LOG_TBL"), before + 1);

  // A deletion logs every stored cell of every row.
  ASSERT_EQ(Load_Doc(f), 0);
  f->F_Save_changes = 1;
  ASSERT_EQ(f->Delete_Form_Data(), LOGIC_TRUE) << (shown.empty() ? "" : shown.back());
  std::set<std::string> deleted_rows;
  for (const auto& r : Rows("S_FORM_TRANS_LOG_TBL", "A.OP_TYPE = \"15\" And A.CTRL_NAME = \"B_ACC_ID\"", fields))
    deleted_rows.insert(r.at("COUNTER"));
  EXPECT_EQ(deleted_rows, (std::set<std::string>{"0001", "0002", "0003", "0004"}));
}

TEST_P(Form_Rows_Test, ARolledBackSaveLeavesNoChangeLog) {
  Bound_Doc_Form* saver = Saved_Doc();
  delete saver;
  Bound_Doc_Form* f = New_Bound_Form();
  f->F_Save_changes = 1;
  ASSERT_EQ(Load_Doc(f), 0);
  f->F_ASv_Ev = [](platform::Component*, T_Logic& ok) { ok = LOGIC_FALSE; };
  f->amount->Set_AsNum(1, 99);
  f->bound->Set_Row_Changed(1, LOGIC_TRUE);
  EXPECT_EQ(f->Do_Save(), OP_VETOED);
  EXPECT_EQ(Count("S_FORM_TRANS_LOG_TBL"), 0);
}

// ---------------------------------------------------------------------------------------------
// Grid forms

TEST_P(Form_Rows_Test, AGridFormEditsOneRowOfAnotherFormsGrid) {
  Bound_Doc_Form* doc = Saved_Doc();
  ASSERT_EQ(Load_Doc(doc), 0);
  O_Grid& grid = *doc->bound;
  auto* row_form = Open_Form(new Row_Form(&platform::Application::instance(), session_id()));

  // A hidden column for the control the grid lacks; none for those it has.
  const int columns = grid.columncount();
  row_form->Add_Form2Grid_Columns(grid);
  ASSERT_EQ(grid.columncount(), columns + 1);
  O_Column* note = grid.get_column_by_id("ROW_NOTE");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->Hidden());
  EXPECT_EQ(note->Caption().LText(), "Note");
  EXPECT_EQ(note->Fld_Name_Arab(), "NOTE");
  EXPECT_TRUE(note->F_Saved2Disk);
  row_form->Add_Form2Grid_Columns(grid);
  EXPECT_EQ(grid.columncount(), columns + 1);

  row_form->Grid_Row2Form(grid, 2);
  EXPECT_EQ(Trim_Text(row_form->Ctrl("B_ACC_ID")->AsText()), "1002");
  EXPECT_EQ(std::stold(row_form->Ctrl("B_AMOUNT")->AsText()), 20);

  // Back into the row: the cells take the values and the row counts as changed; others do not.
  row_form->Ctrl("B_AMOUNT")->AsText("22");
  row_form->Ctrl("ROW_NOTE")->AsText("checked");
  row_form->Form2Grid_Row(grid, 2);
  EXPECT_EQ(doc->amount->Get_AsNum(2), 22);
  EXPECT_EQ(Trim_Text(note->Get_AsText(2)), "checked");
  EXPECT_EQ(grid.Get_Row_Changed(2), LOGIC_TRUE);
  EXPECT_NE(grid.Get_Row_Changed(1), LOGIC_TRUE);
  // Copying an unchanged row marks nothing.
  row_form->Grid_Row2Form(grid, 3);
  row_form->Form2Grid_Row(grid, 3);
  EXPECT_NE(grid.Get_Row_Changed(3), LOGIC_TRUE);

  // Edited on the form shown modally, in the grid's language.
  grid.Language(T_Language::ARABIC);
  T_Language shown_in = T_Language::LATIN;
  host.on_form("ZT_ROW_FORM", [&](platform::Form& form) {
    auto& rf = static_cast<Row_Form&>(form);
    shown_in = rf.Language();
    EXPECT_EQ(Trim_Text(rf.Ctrl("B_ACC_ID")->AsText()), "1003");
    rf.Ctrl("B_AMOUNT")->AsText("33");
    return platform::mrOk;
  });
  EXPECT_EQ(row_form->Fire_Grid_Form(grid, 3), platform::mrOk);
  EXPECT_EQ(shown_in, T_Language::ARABIC);
  EXPECT_EQ(doc->amount->Get_AsNum(3), 33);
  EXPECT_EQ(grid.Get_Row_Changed(3), LOGIC_TRUE);
  // The edited rows are what the next save stores.
  grid.Language(T_Language::LATIN);
  ASSERT_EQ(doc->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Count(kGLines, "A.AMOUNT = 22"), 1);
  EXPECT_EQ(Count(kGLines, "A.AMOUNT = 33"), 1);
  EXPECT_EQ(Count(kGLines, "A.NOTE = \"checked\""), 1);
}

// ---------------------------------------------------------------------------------------------
// Distribution values

TEST_P(Form_Rows_Test, TheFormsDistributionValuesGoToItsLinesAndComeFromACodesRow) {
  register_module_dict("GL", New_Dict({.Id = "ZT_CC", .Format = {.Length = 10}, .Fld_Names = "CC_ID"}));
  O_Flds link;
  link.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
  link.Add_Text_Fld("DICT_ID", "ZT_CC");
  link.Add_Text_Fld("DICT_MODULE_ID", "GL");
  link.Add_Text_Fld("MODULE_ID", "GL");
  ASSERT_EQ(Add_Rec(session_id(), "00", "S_DICT_MODULE_TBL", link), 0);
  Forget_Distr_Dicts();
  // The accounts carry the cost centre they are kept under.
  ASSERT_EQ(add_distr_columns(session_id(), Doc_Tbls().acc.get(), "GL"), 0);
  O_Flds cc, key;
  cc.Add_Text_Fld("DA_ZT_CC", "C9");
  key.Add_Text_Fld("ACC_ID", "1001");
  ASSERT_EQ(Update_Rows(session_id(), kAcc, &key, "", cc), 0);

  auto* f = Open_Form(new Row_Form(&platform::Application::instance(), session_id()));
  // The note control stands for the form's cost centre here.
  O_Control* hdr_cc = f->Ctrl("ROW_NOTE");
  hdr_cc->Fld_Name("DA_ZT_CC");
  O_Flds values;
  f->Get_Distr_As_Flds(values);
  ASSERT_NE(values.Fld_Is_Exist("DA_ZT_CC"), nullptr);
  EXPECT_EQ(values.Fld_Is_Exist("DA_ZT_CC")->AsText(), "");

  // A code's row fills an empty cost centre, never one the user chose.
  O_Control* acc = f->Ctrl("B_ACC_ID");
  acc->Dict_ID("ZT_DACC");
  acc->Load_From_Dict();
  acc->AsText("1001");
  ASSERT_EQ(f->Valid_Foreign_Key_Id(*acc, LOGIC_TRUE, LOGIC_TRUE, nullptr, ""), 0);
  EXPECT_EQ(Trim_Text(hdr_cc->AsText()), "C9");
  hdr_cc->AsText("C1");
  ASSERT_EQ(f->Valid_Foreign_Key_Id(*acc, LOGIC_TRUE, LOGIC_TRUE, nullptr, ""), 0);
  EXPECT_EQ(Trim_Text(hdr_cc->AsText()), "C1");

  // The lines ask the form for its header's values through their host.
  O_Flds header;
  f->Grid_Host().Distr_Header_Flds(header);
  ASSERT_NE(header.Fld_Is_Exist("DA_ZT_CC"), nullptr);
  EXPECT_EQ(Trim_Text(header.Fld_Is_Exist("DA_ZT_CC")->AsText()), "C1");
}

// A header value flagged to go with the lines is stored on each of them.
TEST_P(Form_Rows_Test, HeaderValuesSavedWithTheTableGoOnEveryLine) {
  Bound_Doc_Form* f = New_Bound_Form();
  f->bound->Host = &f->Grid_Host();
  f->Ctrl("ANAME")->F_Saved2Table = LOGIC_TRUE;
  f->Header("Shared note", "1001");
  f->Add("1001", 10);
  f->Add("1002", 20);
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Count(kGLines, "A.DOC_NO = \"000001\" And A.ANAME = \"Shared note\""), 2);
  // Without the flag the lines keep only their own values.
  f->Ctrl("ANAME")->F_Saved2Table = LOGIC_FALSE;
  f->Header("Own note", "1001");
  f->Add("1003", 30);
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Count(kGLines, "A.DOC_NO = \"000002\""), 1);
  EXPECT_EQ(Count(kGLines, "A.ANAME = \"Own note\""), 0);
}

// Attribute rows hide or disable toolbar buttons and popup items by name; the user's row wins over
// the all-users row, and a disabled button stays off whatever the record allows.
TEST_P(Form_Rows_Test, AttributeRowsHideOrDisableButtonsAndMenuItems) {
  auto add = [&](const char* user, const char* name, const char* mode, const char* type) {
    Add_Ctrl_Attr_Row("ZT_DOC_FORM", user, name, {{"CTRL_MODE", mode}, {"S_PARAM", std::string("CTRL_TYPE=") + type}});
  };
  add("NO", "SYS_BTN_DELETE", "D", "IS_BUTTON");
  add("NO", "SYS_BTN_FIRST", "H", "IS_BUTTON");
  add("NO", "SYS_BTN_LAST", "H", "IS_BUTTON");
  add("SAM", "SYS_BTN_LAST", "E", "IS_BUTTON");
  add("NO", "FORM_SECURITY", "H", "IS_MENU");
  add("NO", "PROPERTY", "D", "IS_MENU");
  add("NO", "SYS_BTN_NEXT", "H", "");  // not an item row: names no control, changes nothing
  Doc_Form* f = New_Doc_Form();
  O_Basic_ToolBar* bar = f->Panel();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->Button("SYS_BTN_FIRST")->visible());
  EXPECT_TRUE(bar->Button("SYS_BTN_LAST")->visible()) << "the user's row shows it again";
  EXPECT_TRUE(bar->Button("SYS_BTN_NEXT")->visible());
  O_Form_PopupMenu* menu = f->APopupMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->Get_Menu_By_Name("FORM_SECURITY"), nullptr);
  EXPECT_FALSE(menu->Get_Menu_By_Name("FORM_SECURITY")->visible());
  EXPECT_FALSE(menu->Get_Menu_By_Name("PROPERTY")->enabled());
  EXPECT_TRUE(menu->Get_Menu_By_Name("FORM_MENU_SECURITY")->visible());
  // A loaded record that may be deleted leaves DELETE off.
  f->Header("one");
  f->lines->Add_Line("1001", 5);
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  ASSERT_EQ(Load_Doc(f), 0);
  EXPECT_TRUE(bar->Button("SYS_BTN_MODIFY")->enabled());
  EXPECT_FALSE(bar->Button("SYS_BTN_DELETE")->enabled());
}

// Three pages: one hidden by a row, one whose controls a row disables, one as designed.
const T_Form_Decl& Pages_Decl() {
  static const T_Form_Decl decl{.Id = "ZT_PAGES_FORM",
                                .ACaption = "صفحات",
                                .LCaption = "Pages",
                                .Columns = 1,
                                .Pages = {{.Id = "P_ONE", .ACaption = "١", .LCaption = "One"},
                                          {.Id = "P_TWO", .ACaption = "٢", .LCaption = "Two"},
                                          {.Id = "P_THREE", .ACaption = "٣", .LCaption = "Three"}},
                                .Ctrls = {{.Id = "P1_EDIT", .ACaption = "أ", .LCaption = "A", .Page = "P_ONE"},
                                          {.Id = "P2_EDIT", .ACaption = "ب", .LCaption = "B", .Page = "P_TWO"},
                                          {.Id = "P3_EDIT", .ACaption = "ج", .LCaption = "C", .Page = "P_THREE"}}};
  return decl;
}

class Pages_Form : public O_Form {
 public:
  Pages_Form(platform::Component* owner, std::string_view sid) : O_Form(owner) {
    set_name("ZT_PAGES_FORM");
    form_data().session_id = std::string(sid);
    form_data().owner_module_id = "GL";
    auto* prop = new O_IFFrmProp(this);
    prop->Id(Pages_Decl().Id);
    Build_Form_Decl(*this, Pages_Decl(), 0);
  }
  std::string Form_Name() const override { return "ZT_PAGES_FORM"; }
};

TEST_P(Form_Rows_Test, AttributeRowsHideAPageOrDisableItsControls) {
  for (auto [name, mode] : {std::pair{"P_TWO", "H"}, {"P_THREE", "D"}})
    Add_Ctrl_Attr_Row("ZT_PAGES_FORM", "NO", name, {{"CTRL_MODE", mode}, {"S_PARAM", "CTRL_TYPE=IS_PAGE"}});
  auto* f = Open_Form(new Pages_Form(&platform::Application::instance(), session_id()));
  auto sheet = [&](const char* id) { return dynamic_cast<platform::TabSheet*>(f->find_component_deep(id)); };
  ASSERT_NE(sheet("P_TWO"), nullptr);
  EXPECT_TRUE(sheet("P_ONE")->tab_visible());
  EXPECT_FALSE(sheet("P_TWO")->tab_visible());
  EXPECT_TRUE(sheet("P_THREE")->tab_visible());
  auto mode = [&](const char* id) { return f->Get_Control(id)->Ctrl_Mode(); };
  EXPECT_TRUE(Is_Editable_Mode(mode("P1_EDIT")));
  EXPECT_FALSE(Is_Editable_Mode(mode("P3_EDIT")));
}

// A form without captions of its own takes its dictionary's object name when it starts.
TEST_P(Form_Rows_Test, AFormWithoutCaptionsIsCaptionedByItsDictionary) {
  register_module_dict("GL", New_Dict({.Id = "ZT_NAMED", .Obj_Name = {"مستند مسمى", "Named document"}}));
  auto* f = new O_Form(&platform::Application::instance());
  f->form_data().session_id = session_id();
  f->Dict_ID("ZT_NAMED");
  Open_Form(f);
  EXPECT_EQ(f->Title().AText(), "مستند مسمى");
  EXPECT_EQ(f->Title().LText(), "Named document");
  // Its own captions stay.
  auto* g = new O_Form(&platform::Application::instance());
  g->form_data().session_id = session_id();
  g->Dict_ID("ZT_NAMED");
  g->Title().Assign("خاص", "Own");
  Open_Form(g);
  EXPECT_EQ(g->Title().LText(), "Own");
}

INSTANTIATE_TEST_SUITE_P(Engines, Form_Rows_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test
