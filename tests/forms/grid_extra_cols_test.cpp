// Extra columns from the records of a grid column's codes, the road a user takes: the grid
// toolbar's "Add Col" opens the choice form, fields of the account's record are picked with clicks
// and stored; the next start of the form gives the grid a hidden column per field, filled when an
// account is typed into the line, and "Additional Data" shows them for the current line.

#include "bound_doc_fixture.h"
#include "controls/combo_box.h"
#include "controls/list_box.h"
#include "controls/custom_buttons.h"
#include "dictionary/dict_lists.h"
#include "foundation/file_names.h"
#include "forms/toolbars.h"
#include "grids/grid_extra_cols.h"
#include "grids/grid_toolbar.h"
#include "platform/ui/buttons.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Grid_Extra_Cols_Test : public Grid_Lines_Test {
 protected:
  void SetUp() override {
    Grid_Lines_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Clear_Dict_Start_Lists();
    // The account's fields offered for grids and forms (grid alias "NO"); DETAILED is hidden.
    for (auto [field, aname, lname, mode] :
         {std::tuple{"ANAME", "الاسم", "Name", "E"}, {"S_ALTERNATE_ID", "البديل", "Alternate", "E"},
          {"HELD", "موقوف", "Held", "E"}, {"DETAILED", "تفصيلي", "Detailed", "H"}})
      Add_Field(field, aname, lname, mode);
  }
  // A text field of the account offered for grids and forms, in the control mode given.
  void Add_Field(const std::string& field, const std::string& aname, const std::string& lname,
                 const std::string& mode = "E") {
    O_Flds row;
    row.Add_Text_Fld("DICT_ID", "ZT_DACC");
    row.Add_Text_Fld("CTRL_NAME", "C_" + field);
    row.Add_Text_Fld("GRID_ALIAS", "NO");
    row.Add_Text_Fld("AFLD_NAME", field);
    row.Add_Text_Fld("LFLD_NAME", field);
    row.Add_Text_Fld("ANAME", aname);
    row.Add_Text_Fld("LNAME", lname);
    row.Add_Text_Fld("DATA_TYPE", "C");
    row.Add_Text_Fld("CTRL_MODE", mode);
    ASSERT_EQ(Add_Rec(session_id(), "GL", "S_DICT_TABLE_FIELDS_TBL", row), 0);
  }
  void TearDown() override {
    Clear_Dict_Start_Lists();
    Grid_Lines_Test::TearDown();
  }
  // The document form whose lines' account column holds the account dictionary's codes, with the
  // grid's toolbar, started as a user opens it.
  Bound_Doc_Form* Open_Doc() {
    auto* f = new Bound_Doc_Form(&platform::Application::instance(), session_id());
    f->account->Dict_ID("ZT_DACC");
    f->account->Dictionary(get_session_dict(session_id(), "ZT_DACC"));
    f->account->Caption().Assign("الحساب", "Account");
    f->account->F_Validate_Foreign = LOGIC_TRUE;
    f->bound->Has_Panel(LOGIC_TRUE);
    return Open_Form(f);
  }
  std::string Choice_Id(Bound_Doc_Form* f) { return Added_Cols_Dict_Id(f->name(), f->bound->name()); }
  // The stored choice: "CTRL;FIELD;position" per row, in the stored order.
  std::vector<std::string> Stored(const std::string& choice) {
    std::vector<T_Extra_Col_Row> rows;
    EXPECT_EQ(Read_Extra_Col_Choice(session_id(), choice, rows), 0);
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.Ctrl_Name + ";" + r.Fld_Name);
    return out;
  }
  static void Click_Row(O_ListBox& list, int row) {
    const int h = list.ListBox()->item_height();
    platform::simulate_click(*list.ListBox(), 20, row * h + h / 2);
  }
  static void Click_Bar_Button(O_Grid& grid, std::string_view id) {
    O_Grid_Bar_Btn* b = grid.Grid_Bar()->Button(id);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->O_custom_btn::Visible()) << id;
    ASSERT_NE(b->Inner(), nullptr);
    platform::simulate_click(*b->Inner());
  }
  static std::vector<std::string> Texts(const O_ListBox& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Items_Count(); ++i) out.push_back(list.Get_LItem(i));
    return out;
  }
};

TEST_P(Grid_Extra_Cols_Test, FieldsPickedForTheAccountColumnShowForTheLineAtTheNextStart) {
  Bound_Doc_Form* f = Open_Doc();
  EXPECT_EQ(f->bound->Extra_Grid_Data_Form(), nullptr) << "no stored choice: no extra-data form";
  f->bound->set_panel_Btn_visible(SYS_BTN_ADD_CTRLS, true);
  int opened = 0;
  host.on_form(TO_Add_Col_Dict_Form::Form_Id, [&](platform::Form& form) {
    auto& add = dynamic_cast<TO_Add_Col_Dict_Form&>(form);
    ++opened;
    form.show();
    // The account column is the one source; its visible fields are offered, DETAILED is not.
    EXPECT_EQ(add.Col_List().Items_Count(), 1);
    EXPECT_EQ(add.Col_List().Selected_Item(), 0);
    EXPECT_EQ(Texts(add.Obj_List()), (std::vector<std::string>{"-Name", "-Held", "-Alternate"}));
    // Name, then Alternate, then Held, picked by clicking each and ">"; Held is moved up once.
    for (int row : {0, 1, 0}) {
      Click_Row(add.Obj_List(), row);
      platform::simulate_click(*add.Sel_Btn());
    }
    EXPECT_EQ(Texts(add.Selected_List()), (std::vector<std::string>{"-Name", "-Alternate", "-Held"}));
    Click_Row(add.Selected_List(), 2);
    platform::simulate_click(*add.Up_Btn());
    EXPECT_EQ(Texts(add.Selected_List()), (std::vector<std::string>{"-Name", "-Held", "-Alternate"}));
    EXPECT_EQ(add.Selected_List().Selected_Item(), 1) << "the moved entry stays chosen";
    for (const T_Language language : {T_Language::ARABIC, T_Language::LATIN}) {
      add.Apply_Language(language);
      platform::Bitmap shot;
      if (platform::render_control(add, shot))
        shot.save_to_file((Output_Dir() / (std::string("add_col_dict_form_") +
                                           (language == T_Language::ARABIC ? "ar" : "en") + ".png"))
                              .string());
    }
    platform::simulate_click(*add.Process_Button());
    EXPECT_EQ(add.Processed, LOGIC_TRUE);
    return form.modal_result();
  });
  Click_Bar_Button(*f->bound, SYS_BTN_ADD_CTRLS);
  ASSERT_EQ(opened, 1);
  const std::string choice = Choice_Id(f);
  EXPECT_EQ(Stored(choice), (std::vector<std::string>{"B_ACC_ID;ANAME", "B_ACC_ID;HELD", "B_ACC_ID;S_ALTERNATE_ID"}));
  delete f;

  // The next start: one hidden column and one display control per field.
  f = Open_Doc();
  TO_Extra_Grid_Data* extra = f->bound->Extra_Grid_Data_Form();
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->Ctrl_Count(), 3);
  O_Column* name_col = f->bound->get_column_by_id("COL_B_ACC_ID_ANAME");
  ASSERT_NE(name_col, nullptr);
  EXPECT_TRUE(name_col->Hidden());
  ASSERT_NE(extra->Control("B_ACC_ID_HELD"), nullptr);
  EXPECT_EQ(extra->Control("B_ACC_ID_HELD")->Caption().LText(), "Account/Held");

  // An account typed into the first line fills the line's hidden columns from its record.
  f->show();
  const platform::Rect h = f->bound->Header_Rect(*f->account);
  platform::simulate_click(*f->bound, (h.left + h.right) / 2, f->bound->Get_data_Cell_Top(*f->account, 1) + 4);
  platform::simulate_typing(*f, "1002");
  platform::simulate_key(*f, platform::vk::kReturn);
  EXPECT_EQ(f->account->Get_AsText(1), "1002") << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(name_col->Get_AsText(1), "Account 1002");
  EXPECT_EQ(f->bound->get_column_by_id("COL_B_ACC_ID_HELD")->Get_AsText(1), "0");

  // "Additional Data" on that line shows them.
  f->bound->Go_To(f->account->ID(), 1);
  int shown_data = 0;
  host.on_form(TO_Extra_Grid_Data::Form_Id, [&](platform::Form& form) {
    ++shown_data;
    auto& data = dynamic_cast<TO_Extra_Grid_Data&>(form);
    EXPECT_EQ(data.Current_Row, 1);
    EXPECT_EQ(data.Control("B_ACC_ID_ANAME")->AsText(), "Account 1002");
    EXPECT_EQ(data.Control("B_ACC_ID_S_ALTERNATE_ID")->AsText(), "");
    EXPECT_EQ(data.Control("B_ACC_ID_HELD")->AsText(), "0");
    platform::Bitmap shot;
    if (platform::render_control(form, shot)) shot.save_to_file((Output_Dir() / "extra_grid_data_en.png").string());
    return platform::mrOk;
  });
  Click_Bar_Button(*f->bound, SYS_BTN_EXTRA_DATA);
  EXPECT_EQ(shown_data, 1);
  EXPECT_TRUE(host.unexpected.empty());
}

// The choice's limits and its removal: 15 fields at most (the stored order is read as a number: the
// 11th after the 2nd), 12 display controls to a column of them, a field stored twice makes one
// column, and an emptied choice leaves the next start without extra columns or form.
TEST_P(Grid_Extra_Cols_Test, FifteenFieldsAtMostAndAnEmptiedChoiceRemovesTheColumns) {
  for (int i = 1; i <= 13; ++i) {
    const std::string field = (i < 10 ? "X0" : "X") + std::to_string(i);
    Add_Field(field, field, field);
  }
  Bound_Doc_Form* f = Open_Doc();
  const std::string choice = Choice_Id(f);
  {
    TO_Add_Col_Dict_Form add(nullptr, session_id(), choice, "GL", Extra_Col_Sources(*f->bound), T_Language::LATIN);
    add.show();
    ASSERT_EQ(add.Obj_List().Items_Count(), 16);
    for (int i = 0; i < 16; ++i) {
      Click_Row(add.Obj_List(), 0);
      platform::simulate_click(*add.Sel_Btn());
    }
    EXPECT_EQ(add.Selected_List().Items_Count(), 15) << "a sixteenth field cannot be chosen";
    EXPECT_EQ(add.Obj_List().Items_Count(), 1);
    platform::simulate_click(*add.Process_Button());
  }
  std::vector<std::string> stored = Stored(choice);
  ASSERT_EQ(stored.size(), 15u);
  EXPECT_EQ(stored[3], "B_ACC_ID;X01");
  EXPECT_EQ(stored[10], "B_ACC_ID;X08") << "the 11th field after the 3rd, as chosen";
  EXPECT_EQ(stored[14], "B_ACC_ID;X12");
  delete f;
  f = Open_Doc();
  TO_Extra_Grid_Data* extra = f->bound->Extra_Grid_Data_Form();
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->Ctrl_Count(), 15);
  ASSERT_NE(extra->Control("B_ACC_ID_X10"), nullptr);
  EXPECT_EQ(extra->Control("B_ACC_ID_X10")->left(), 330) << "the 13th control starts the second column";
  EXPECT_EQ(extra->Control("B_ACC_ID_X09")->left(), 5);

  // A field stored twice (the service writes what it is given): one control, one column.
  ASSERT_EQ(Save_Extra_Col_Choice(session_id(), "GL", choice,
                                  {"ZT_DACC;B_ACC_ID;ANAME", "ZT_DACC;B_ACC_ID;HELD", "ZT_DACC;B_ACC_ID;ANAME"}),
            0);
  delete f;
  f = Open_Doc();
  ASSERT_NE(f->bound->Extra_Grid_Data_Form(), nullptr);
  EXPECT_EQ(f->bound->Extra_Grid_Data_Form()->Ctrl_Count(), 2);
  EXPECT_EQ(f->bound->Extra_Grid_Data_Form()->Columns().size(), 2u);

  // Everything removed and processed: the rows go, and the next start makes nothing.
  {
    TO_Add_Col_Dict_Form add(nullptr, session_id(), choice, "GL", Extra_Col_Sources(*f->bound), T_Language::LATIN);
    add.show();
    EXPECT_EQ(add.Selected_List().Items_Count(), 2) << "the stored entry twice is listed once";
    while (add.Selected_List().Items_Count() > 0) {
      Click_Row(add.Selected_List(), 0);
      platform::simulate_click(*add.Del_Selected_btn());
    }
    platform::simulate_click(*add.Process_Button());
  }
  EXPECT_TRUE(Stored(choice).empty());
  delete f;
  f = Open_Doc();
  EXPECT_EQ(f->bound->Extra_Grid_Data_Form(), nullptr);
  EXPECT_EQ(f->bound->get_column_by_id("COL_B_ACC_ID_ANAME"), nullptr);
}

// The form's own "Add Ctrls": the same choice over the form's code controls (the key and the controls
// without a dictionary table are not offered), stored under the form's "__ADD" id.
TEST_P(Grid_Extra_Cols_Test, TheFormsAddCtrlsOffersItsCodeControls) {
  Doc_Form* f = New_Doc_Form();
  f->show();
  int opened = 0;
  host.on_form(TO_Add_Col_Dict_Form::Form_Id, [&](platform::Form& form) {
    auto& add = dynamic_cast<TO_Add_Col_Dict_Form&>(form);
    ++opened;
    form.show();
    EXPECT_EQ(add.Col_List().Items_Count(), 1);
    EXPECT_EQ(add.Col_List().get_buffer_ltext(0), "REF_ACC");
    Click_Row(add.Obj_List(), 0);
    platform::simulate_click(*add.Sel_Btn());
    platform::simulate_click(*add.Process_Button());
    return form.modal_result();
  });
  O_Bar_Btn* button = f->Panel()->Button("SYS_BTN_ADD_CTRLS");
  ASSERT_NE(button, nullptr);
  button->set_visible(true);
  button->set_enabled(true);
  platform::Application::instance().process_messages();
  platform::simulate_click(*button);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Stored(Added_Ctrls_Dict_Id(f->Form_Name())), (std::vector<std::string>{"REF_ACC;ANAME"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, Grid_Extra_Cols_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
