// The search road on a real table (SQLite and MariaDB), through the search services the program's
// start-up installs: F5 on a code edit and on a grid's code column opens the dictionary's default
// search form (the scripted modal host plays the user, keys go through the platform layer), the
// control's conditions and the typed text reach the query as bound values, and Enter writes the
// chosen code back.

#include "controls/date_edit.h"
#include "controls/dict_edit.h"
#include "controls/num_edit.h"
#include "controls/search_lookup.h"
#include "data_form_fixture.h"
#include "forms/form_registry.h"
#include "forms/search_form.h"
#include "grids/cell_editor.h"
#include "grids/column.h"
#include "grids/search_grid.h"
#include "platform/ui/edits.h"
#include "platform/ui/graphics.h"
#include "platform/ui/lists.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/test_output.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

namespace vk = platform::vk;

class Search_Road_Test : public Code_Edit_Form_Test {
 protected:
  // The account codes the search grid shows, top to bottom.
  static std::vector<std::string> Shown_Codes(O_Query_Search_Form& s) {
    std::vector<std::string> out;
    O_Query_Search_Grid* g = s.Query_Grid();
    for (int row = 1; g != nullptr && row <= g->Last_Visible_Record(); ++row)
      out.push_back(g->Row_Record(row)->Name_AsText("ACC_ID"));
    return out;
  }
  static void Show(platform::Form& form) {
    if (!form.visible()) form.show();
    platform::Application::instance().process_messages();
  }
  // Presses F5 on the control's edit box, through the platform's input path.
  void Press_F5_On(O_PreEDIT& edit) {
    platform::Form* form = edit.parent_form();
    Show(*form);
    form->focus_control(&edit.EDIT(), true);
    platform::simulate_key(*form, vk::f(5));
  }
};

TEST_P(Search_Road_Test, F5OnACodeEditPicksAnAccount) {
  Doc_Form* f = New_Doc_Form();
  auto* ref = dynamic_cast<o_id_edit*>(f->Ctrl("REF_ACC"));
  ASSERT_NE(ref, nullptr) << "a declared code control is the code edit";
  ref->F_search_not_held = LOGIC_TRUE;
  int after_search = 0;
  ref->After_Select_Search = [&](O_Control&) { ++after_search; };
  std::vector<std::string> first_page, filtered, nothing;
  T_Result filter_error = -1;
  bool cancel = false;
  host.on_form("O_DEFAULT_SEARCH", [&](platform::Form& form) {
    if (cancel) return platform::mrCancel;
    auto& s = dynamic_cast<O_Query_Search_Form&>(form);
    first_page = Shown_Codes(s);
    // A text with a quote and "%" finds nothing and breaks nothing; F5 again shows every row.
    s.Search_Text = "x' OR '1'='1%";
    platform::simulate_key(s, vk::f(5));
    filter_error = s.Query_Grid()->Last_Result();
    nothing = Shown_Codes(s);
    platform::simulate_key(s, vk::f(5));
    s.Search_Text = "1003";
    platform::simulate_key(s, vk::f(5));
    filtered = Shown_Codes(s);
    platform::simulate_key(s, vk::f(5));
    platform::Bitmap shot;
    if (platform::render_control(s, shot))
      shot.save_to_file(testing::Test_Output_Folder() + "/forms_search_" + (maria() ? "maria" : "sqlite") + ".png");
    platform::simulate_key(s, vk::kDown);
    platform::simulate_key(s, vk::kReturn);
    return s.modal_result();
  });
  Press_F5_On(*ref);
  EXPECT_EQ(host.modal_forms, std::vector<std::string>{"O_DEFAULT_SEARCH"});
  // Held accounts (2001, 3001, 3002, 4001) are not offered: the control asks for codes not held.
  EXPECT_EQ(first_page, (std::vector<std::string>{"1001", "1002", "1003"}));
  EXPECT_EQ(filter_error, 0);
  EXPECT_TRUE(nothing.empty());
  EXPECT_EQ(filtered, std::vector<std::string>{"1003"});
  EXPECT_EQ(ref->AsText(), "1002");
  EXPECT_EQ(after_search, 1);
  EXPECT_TRUE(host.unexpected.empty()) << host.unexpected.front();

  // Cancelled: the code stays.
  cancel = true;
  Press_F5_On(*ref);
  EXPECT_EQ(ref->AsText(), "1002");
  EXPECT_EQ(after_search, 1);
}

// The user makes the open search form taller: the grid shows more rows, read after the last one
// shown; smaller again, it shows fewer.
TEST_P(Search_Road_Test, AResizedSearchFormShowsAsManyRowsAsItHolds) {
  for (int i = 10; i < 40; ++i) {
    O_Flds row;
    row.Add_Text_Fld("ACC_ID", "50" + std::to_string(i));
    row.Add_Text_Fld("ANAME", "Account 50" + std::to_string(i));
    ASSERT_EQ(Add_Rec(session_id(), "GL", kAcc, row), 0);
  }
  Doc_Form* f = New_Doc_Form();
  auto* ref = dynamic_cast<o_id_edit*>(f->Ctrl("REF_ACC"));
  ASSERT_NE(ref, nullptr);
  int rows_before = 0, rows_taller = 0, rows_shorter = 0, height_before = 0, height_taller = 0;
  std::vector<std::string> taller;
  host.on_form("O_DEFAULT_SEARCH", [&](platform::Form& form) {
    auto& s = dynamic_cast<O_Query_Search_Form&>(form);
    O_Query_Search_Grid* g = s.Query_Grid();
    rows_before = g->Last_Visible_Record();
    height_before = g->height();
    s.set_client_size(s.client_width(), s.client_height() + 5 * (g->Geometry().Row_Height + 1));
    rows_taller = g->Last_Visible_Record();
    height_taller = g->height();
    taller = Shown_Codes(s);
    s.set_client_size(s.client_width(), s.client_height() - 10 * (g->Geometry().Row_Height + 1));
    rows_shorter = g->Last_Visible_Record();
    return platform::mrCancel;
  });
  Press_F5_On(*ref);
  ASSERT_GT(rows_before, 0);
  EXPECT_GT(rows_taller, rows_before);
  EXPECT_GT(height_taller, height_before);
  ASSERT_EQ(static_cast<int>(taller.size()), rows_taller);
  EXPECT_EQ(taller.front(), "1001") << "the page keeps its start";
  EXPECT_LT(rows_shorter, rows_before);
}

TEST_P(Search_Road_Test, TypingStartsThePageAtTheFirstMatchAndKeepsTheLastTextThatFound) {
  Doc_Form* f = New_Doc_Form();
  auto* ref = dynamic_cast<o_id_edit*>(f->Ctrl("REF_ACC"));
  ASSERT_NE(ref, nullptr);
  std::vector<std::string> after_100, after_1003;
  std::string kept_text;
  host.on_form("O_DEFAULT_SEARCH", [&](platform::Form& form) {
    auto& s = dynamic_cast<O_Query_Search_Form&>(form);
    O_Bar_Edit* search = dynamic_cast<O_SForm_ToolBar*>(s.Panel())->Search_Edit();
    s.focus_control(search->Edit_Ctrl(), true);
    platform::simulate_typing(s, "100");
    after_100 = Shown_Codes(s);
    platform::simulate_typing(s, "3");
    after_1003 = Shown_Codes(s);
    // "10039" begins no code: the text that last found one comes back.
    platform::simulate_typing(s, "9");
    kept_text = search->text();
    platform::simulate_key(s, vk::kReturn);
    return s.modal_result();
  });
  Press_F5_On(*ref);
  ASSERT_FALSE(after_100.empty());
  EXPECT_EQ(after_100.front(), "1001");
  ASSERT_FALSE(after_1003.empty());
  EXPECT_EQ(after_1003.front(), "1003");
  EXPECT_EQ(kept_text, "1003");
  EXPECT_EQ(ref->AsText(), "1003");
}

TEST_P(Search_Road_Test, ASearchFieldBoundToTheDictionarySearchesByTheCodesNetText) {
  Doc_Form* f = New_Doc_Form();
  auto* ref = dynamic_cast<o_id_edit*>(f->Ctrl("REF_ACC"));
  ASSERT_NE(ref, nullptr);
  // "100 " with its trailing blank begins no code; the dictionary's format searches by "100".
  for (const bool bound : {false, true}) {
    std::vector<std::string> shown;
    std::string kept_text;
    host.on_form("O_DEFAULT_SEARCH", [&](platform::Form& form) {
      auto& s = dynamic_cast<O_Query_Search_Form&>(form);
      if (bound) s.set_search_edit_dict("ZT_DACC");
      O_Bar_Edit* search = dynamic_cast<O_SForm_ToolBar*>(s.Panel())->Search_Edit();
      s.focus_control(search->Edit_Ctrl(), true);
      platform::simulate_typing(s, "1003");
      search->set_text("100 ");
      shown = Shown_Codes(s);
      kept_text = search->text();
      return platform::mrCancel;
    });
    Press_F5_On(*ref);
    ASSERT_FALSE(shown.empty()) << bound;
    EXPECT_EQ(shown.front(), bound ? "1001" : "1003") << bound;
    EXPECT_EQ(kept_text, bound ? "100 " : "1003") << bound;
  }
}

TEST_P(Search_Road_Test, ColumnFieldsFilterTheirColumnsOnAnArabicForm) {
  Doc_Form* f = New_Doc_Form();
  f->Language(T_Language::ARABIC);
  auto* ref = dynamic_cast<o_id_edit*>(f->Ctrl("REF_ACC"));
  ASSERT_NE(ref, nullptr);
  std::vector<std::string> by_code;
  bool over_their_columns = false;
  host.on_form("O_DEFAULT_SEARCH", [&](platform::Form& form) {
    auto& s = dynamic_cast<O_Query_Search_Form&>(form);
    O_Query_Search_Grid* g = s.Query_Grid();
    platform::Edit* code = s.Search_Ctrl("ID_CODE");
    platform::Edit* name = s.Search_Ctrl("ID_NAME");
    if (code == nullptr || name == nullptr || s.Search_Ctrl("DATE_FLD") != nullptr) return platform::mrCancel;
    // Right to left: the name column (first) stands right of the code column, and so do their fields.
    O_Column* code_col = g->get_column_by_id("ID_CODE");
    O_Column* name_col = g->get_column_by_id("ID_NAME");
    over_their_columns = code->left() == g->left() + code_col->Left + 1 &&
                         name->left() == g->left() + name_col->Left + 1 && name->left() > code->left() &&
                         code->top() + code->height() <= g->top();
    // Typed in the code column's field, F5 there.
    s.focus_control(code, true);
    platform::simulate_typing(s, "300");
    platform::simulate_key(s, vk::f(5));
    by_code = Shown_Codes(s);
    platform::Bitmap shot;
    if (platform::render_control(s, shot))
      shot.save_to_file(testing::Test_Output_Folder() + "/forms_search_arabic_" + (maria() ? "maria" : "sqlite") + ".png");
    return platform::mrCancel;
  });
  Press_F5_On(*ref);
  EXPECT_TRUE(over_their_columns);
  EXPECT_EQ(by_code, (std::vector<std::string>{"3001", "3002"}));
}

// The filter field over a date column is a date field: a date typed as the user writes dates finds
// the rows stored with that date.
TEST_P(Search_Road_Test, TheFilterFieldOfADateColumnIsADateField) {
  O_Comp_Info comp;
  auto table = test_db::Test_Sys_Table("ZT_DATED_TBL", "ZDT", comp);
  Register_Table_Schema("ZT_DATED_TBL", {"CODE;C;20", "ANAME;C;100", "DOC_DATE;D;10"}, {{"CODE"}});
  ASSERT_EQ(Prepare_Table(session_id(), *table, *Get_Table_Schema("ZT_DATED_TBL")), 0);
  for (auto [code, date] : {std::pair{"D1", "2024-03-05"}, {"D2", "2024-03-06"}, {"D3", "2024-03-05"}}) {
    O_Flds row;
    row.Add_Text_Fld("CODE", code);
    row.Add_Text_Fld("ANAME", std::string("Dated ") + code);
    row.Add_Date_Fld("DOC_DATE", date);
    ASSERT_EQ(Add_Rec(session_id(), "GL", "ZT_DATED_TBL", row), 0);
  }
  auto dated = New_Dict({.Id = "ZT_DATED", .Name_AFld_Name = "ANAME", .Name_LFld_Name = "ANAME", .Fld_Names = "CODE",
                         .Date_Fld_Name = "DOC_DATE"});
  dated->Master_Table_Info(table.get());
  register_module_dict("GL", std::move(dated));
  Doc_Form* f = New_Doc_Form();
  auto* ref = dynamic_cast<o_id_edit*>(f->Ctrl("REF_ACC"));
  ASSERT_NE(ref, nullptr);
  ref->Dict_ID("ZT_DATED");
  ref->force_Load_From_Dict();
  std::vector<std::string> by_date;
  bool date_field = false;
  host.on_form("O_DEFAULT_SEARCH", [&](platform::Form& form) {
    auto& s = dynamic_cast<O_Query_Search_Form&>(form);
    auto* field = dynamic_cast<O_Date_EDIT*>(s.Search_Field("DATE_FLD"));
    date_field = field != nullptr;
    if (!field) return platform::mrCancel;
    s.focus_control(field->Edit_Ctrl(), true);
    platform::simulate_typing(s, Date_To_Layout("2024-03-05", field->Date_Format(), field->Century_On()));
    platform::simulate_key(s, vk::f(5));
    O_Query_Search_Grid* g = s.Query_Grid();
    for (int row = 1; g != nullptr && row <= g->Last_Visible_Record(); ++row)
      by_date.push_back(g->Row_Record(row)->Name_AsText("CODE"));
    return platform::mrCancel;
  });
  Press_F5_On(*ref);
  EXPECT_TRUE(date_field);
  EXPECT_EQ(by_date, (std::vector<std::string>{"D1", "D3"}));
}

// A search form over a table with a number and a flag column: their filter fields are a number field
// and a check box. A number typed finds the rows that hold that number (not those whose number merely
// contains its digits, and whatever text the engine makes of a stored number); a ticked box finds the
// rows whose flag is set; both together find the rows that meet both; unticked asks for nothing.
class Typed_Filter_Search : public O_Query_Search_Form {
 public:
  explicit Typed_Filter_Search(platform::Component* owner) : O_Query_Search_Form(owner) {
    set_name("ZT_TYPED_SEARCH");
    Confirm_Close(LOGIC_FALSE);
    auto* g = new O_Query_Search_Grid(this);
    g->set_parent(this);
    g->Row_Key_Col_Id = "CODE";
    for (auto [id, kind, width] : {std::tuple{"CODE", T_Control_Type::IS_EDIT, 100},
                                   {"AMOUNT", T_Control_Type::IS_NUM_EDIT, 120},
                                   {"FLAG", T_Control_Type::IS_CHECK, 60}}) {
      O_Column* col = g->Add_column(id, kind);
      col->Fld_Name(id);
      col->Col_Width(width);
      col->Caption().Assign(id, id);
      col->Single_Value(LOGIC_TRUE);
    }
    g->get_column_by_id("AMOUNT")->Decimals(2);
    create_search_ctrls(LOGIC_TRUE);
    const int top = O_Custom_Bar::kHeight + 5 + 22;
    g->set_bounds(5, top, 300, 300);
    set_client_size(310, top + 310);
  }
};

TEST_P(Search_Road_Test, NumberAndCheckBoxFilterFieldsFindWhatTheColumnHolds) {
  O_Comp_Info comp;
  auto table = test_db::Test_Sys_Table("ZT_TYPED_TBL", "ZTY", comp);
  Register_Table_Schema("ZT_TYPED_TBL", {"CODE;C;20", "AMOUNT;N;20", "FLAG;L;1"}, {{"CODE"}});
  ASSERT_EQ(Prepare_Table(session_id(), *table, *Get_Table_Schema("ZT_TYPED_TBL")), 0);
  for (auto [code, amount, flag] : {std::tuple{"T1", 12.5L, "1"}, {"T2", 13.0L, "0"}, {"T3", 12.5L, "0"},
                                    {"T4", 3.0L, "1"}, {"T5", 1.25L, "1"}}) {
    O_Flds row;
    row.Add_Text_Fld("CODE", code);
    row.Add_Num_Fld("AMOUNT", amount);
    row.Add_Text_Fld("FLAG", flag);
    ASSERT_EQ(Add_Rec(session_id(), "GL", "ZT_TYPED_TBL", row), 0);
  }
  auto* s = new Typed_Filter_Search(&platform::Application::instance());
  s->session_id(session_id());
  s->Complete_Creation();
  s->Master_Table_Info(table.get());
  s->Activate_Form();
  Show(*s);
  const auto codes = [&] {
    std::vector<std::string> out;
    O_Query_Search_Grid* g = s->Query_Grid();
    for (int row = 1; g != nullptr && row <= g->Last_Visible_Record(); ++row)
      out.push_back(g->Row_Record(row)->Name_AsText("CODE"));
    return out;
  };
  auto* amount = dynamic_cast<O_Num_EDIT*>(s->Search_Field("AMOUNT"));
  auto* flag = dynamic_cast<platform::CheckBox*>(s->Search_Field("FLAG"));
  ASSERT_NE(amount, nullptr);
  ASSERT_NE(flag, nullptr);
  ASSERT_EQ(codes().size(), 5u);
  auto* edit = dynamic_cast<platform::Edit*>(amount->Edit_Ctrl());
  ASSERT_NE(edit, nullptr);
  const auto type_amount = [&](const std::string& text) {
    s->focus_control(edit, true);
    edit->select_all();
    platform::simulate_key(*s, vk::kDelete);
    platform::simulate_typing(*s, text);
  };
  // A number typed, F5; F5 again switches the filter off. 3 is not 13.
  for (const auto& [typed, found] : {std::pair{"12.5", std::vector<std::string>{"T1", "T3"}},
                                     std::pair{"3", std::vector<std::string>{"T4"}}}) {
    type_amount(typed);
    platform::simulate_key(*s, vk::f(5));
    EXPECT_EQ(codes(), found) << typed;
    platform::simulate_key(*s, vk::f(5));
    EXPECT_EQ(codes().size(), 5u);
  }
  type_amount("12.5");
  // Both: the number and the ticked box.
  platform::simulate_click(*flag, 8, flag->height() / 2);
  ASSERT_TRUE(flag->checked());
  platform::simulate_key(*s, vk::f(5));
  EXPECT_EQ(codes(), (std::vector<std::string>{"T1"}));
  platform::simulate_key(*s, vk::f(5));
  // The ticked box alone.
  type_amount("");
  platform::simulate_key(*s, vk::f(5));
  EXPECT_EQ(codes(), (std::vector<std::string>{"T1", "T4", "T5"}));
  platform::Bitmap shot;
  if (platform::render_control(*s, shot))
    shot.save_to_file(testing::Test_Output_Folder() + "/forms_search_typed_filters_" + (maria() ? "maria" : "sqlite") +
                      ".png");
  platform::simulate_key(*s, vk::f(5));
  // Unticked asks for nothing.
  platform::simulate_click(*flag, 8, flag->height() / 2);
  ASSERT_FALSE(flag->checked());
  platform::simulate_key(*s, vk::f(5));
  EXPECT_EQ(codes().size(), 5u);
  // The other language mirrors the grid: each filter field moves over its column again, and a text
  // field reads right to left.
  const int amount_left = amount->left();
  for (T_Language language : {T_Language::ARABIC, T_Language::LATIN}) {
    s->Language(language);
    O_Query_Search_Grid* g = s->Query_Grid();
    for (const char* id : {"CODE", "AMOUNT", "FLAG"}) {
      const O_Column* c = g->get_column_by_id(id);
      EXPECT_EQ(s->Search_Field(id)->left(), g->left() + c->Left + 1) << id;
    }
    EXPECT_EQ(amount->left() != amount_left, language == T_Language::ARABIC);
    EXPECT_EQ(s->Search_Ctrl("CODE")->bidi_mode() == platform::BiDiMode::bdRightToLeft,
              language == T_Language::ARABIC);
  }
  delete s;
}

TEST_P(Search_Road_Test, F5OnTheGridsCodeColumnFillsARowPerChosenAccount) {
  Doc_Form* f = New_Doc_Form();
  O_Column* acc = f->grid->get_column_by_id("ACC_ID");
  acc->session_id_external(session_id());
  acc->Dict_ID("ZT_DACC");
  acc->Load_From_Dict();
  acc->F_search_not_held = LOGIC_TRUE;
  acc->Ctrl_Mode(T_Control_Mode::CONTROL_IS_EDITED);
  std::vector<int> after;
  acc->After_Select_Search = [&](O_Column&, int row) { after.push_back(row); };
  bool cancel = false, held = false;
  int still_open = -1;
  host.on_form("O_DEFAULT_SEARCH", [&](platform::Form& form) {
    if (cancel) return platform::mrCancel;
    auto& s = dynamic_cast<O_Query_Search_Form&>(form);
    if (held) {
      // End goes to the last account even when every account is on the page.
      s.focus_control(s.Query_Grid(), true);
      platform::simulate_key(s, vk::kEnd);
      platform::simulate_key(s, vk::kReturn);
      still_open = s.modal_result() == platform::mrNone ? 1 : 0;
      return platform::mrCancel;
    }
    EXPECT_EQ(s.Parent_Type, T_Search_Parent_Type::spColumn);
    // Two accounts marked (1002 and 1003), then chosen.
    s.focus_control(s.Query_Grid(), true);
    for (std::uint16_t k : {vk::kDown, vk::kSpace, vk::kDown, vk::kSpace, vk::kReturn})
      platform::simulate_key(s, k);
    return s.modal_result();
  });
  Show(*f);
  f->grid->Go_To_Location(0, 1);
  f->focus_control(f->grid, true);
  platform::simulate_key(*f, vk::f(5));
  EXPECT_EQ(host.modal_forms, std::vector<std::string>{"O_DEFAULT_SEARCH"});
  ASSERT_GE(f->grid->Row_Count(), 2);
  EXPECT_EQ(f->grid->astext("ACC_ID", 1), "1002");
  EXPECT_EQ(f->grid->astext("ACC_ID", 2), "1003");
  EXPECT_EQ(after, (std::vector<int>{1, 2}));
  EXPECT_TRUE(host.unexpected.empty()) << host.unexpected.front();

  // F5 typed in the cell's editor reaches the grid first: the search opens from there too.
  cancel = true;
  O_Cell_Editor* editor = acc->Edit_Control();
  ASSERT_NE(editor, nullptr);
  f->grid->Go_To_Location(0, 1);
  // The editor is up only in the cell the grid has entered.
  acc->Set_Col_Focused();
  ASSERT_TRUE(editor->Focus());
  platform::simulate_key(*f, vk::f(5));
  EXPECT_EQ(host.modal_forms.size(), 2u);
  EXPECT_EQ(f->grid->astext("ACC_ID", 1), "1002");

  // Without the not-held condition the last account is offered too.
  cancel = false;
  held = true;
  acc->F_search_not_held = LOGIC_FALSE;
  after.clear();
  f->grid->Go_To_Location(0, 1);
  f->focus_control(f->grid, true);
  platform::simulate_key(*f, vk::f(5));
  EXPECT_EQ(host.modal_forms.size(), 3u);
  EXPECT_EQ(still_open, 0);
  EXPECT_EQ(f->grid->astext("ACC_ID", 1), "4001");
  EXPECT_EQ(after, std::vector<int>{1});
}

TEST_P(Search_Road_Test, AKeyControlsSearchDisablesDeleteAndAControlWithoutSearchSaysSo) {
  Doc_Form* f = New_Doc_Form();
  auto* doc = dynamic_cast<o_id_edit*>(f->Ctrl("DOC_NO"));
  ASSERT_NE(doc, nullptr);
  f->Panel()->Button("SYS_BTN_DELETE")->set_enabled(true);
  bool delete_enabled = true;
  host.on_form("O_DEFAULT_SEARCH", [&](platform::Form&) {
    delete_enabled = f->Panel()->Button("SYS_BTN_DELETE")->enabled();
    return platform::mrCancel;
  });
  Press_F5_On(*doc);
  ASSERT_EQ(host.modal_forms.size(), 1u);
  EXPECT_FALSE(delete_enabled);

  // No designed search, no named one, no dictionary: the notice -1121 and nothing opens.
  auto* ref = dynamic_cast<o_id_edit*>(f->Ctrl("REF_ACC"));
  ref->Dictionary(nullptr);
  ref->Dict_ID("");
  shown.clear();
  Press_F5_On(*ref);
  EXPECT_EQ(host.modal_forms.size(), 1u);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("No Search"), std::string::npos);
}

TEST_P(Search_Road_Test, TheDefinitionFormOpensOnlyWhereItMay) {
  Doc_Form* f = New_Doc_Form();
  auto* ref = dynamic_cast<o_id_edit*>(f->Ctrl("REF_ACC"));
  ASSERT_NE(ref, nullptr);
  ref->AsText("1001");
  // The control's own definition form is the form it stands on: nothing opens.
  ref->F_Form_ID = f->name();
  std::string code = "1001";
  EXPECT_EQ(Fire_Definition_Form(*ref, code), 1);
  // Dont_Fire_Form stops it too.
  ref->F_Form_ID = "ZT_DOC_FORM_LOOKUP";
  ref->F_Dont_Fire_Form = LOGIC_TRUE;
  EXPECT_EQ(Fire_Definition_Form(*ref, code), 1);
  ref->F_Dont_Fire_Form = LOGIC_FALSE;
  // A look-up starts from no rights: a user granted nothing on the form gets -1123 and no form.
  Register_Form_Class("ZT_DOC_FORM_LOOKUP", [this](platform::Component* o) {
    return new Doc_Form(o, session_id());
  });
  shown.clear();
  Show(*f);
  f->focus_control(&ref->EDIT(), true);
  platform::simulate_key(*f, vk::f(8));
  EXPECT_TRUE(host.modal_forms.empty());
  EXPECT_EQ(ref->AsText(), "1001");
  EXPECT_FALSE(shown.empty());
  Unregister_Form_Class("ZT_DOC_FORM_LOOKUP");
  // The look-up road itself: no form for an empty id or one no class answers; the code stays.
  for (const char* id : {"", "ZT_NO_SUCH_FORM"}) {
    std::string kept = "1001";
    EXPECT_EQ(Fire_Form_Modal(session_id(), T_Language::LATIN, "GL", "GL", "01", id, "", "", kept), -1123) << id;
    EXPECT_EQ(kept, "1001");
  }
  EXPECT_TRUE(host.modal_forms.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Search_Road_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test
