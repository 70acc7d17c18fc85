// The test form of the controls: captioned test controls on a data-entry form double, one bound to
// the "ACC" dictionary of a registered test module, in both languages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "../dictionary/services_fixture.h"
#include "controls/basic_controls.h"
#include "controls/control_lists.h"
#include "database/fields.h"
#include "dictionary/dict_entry.h"
#include "foundation/globals.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/form_double.h"
#include "tests/controls/test_controls.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::Make_Control;
using testing::Test_Caption_Control;
using testing::Test_Form;

// An unset or empty ZYL_TEST_OUTPUT falls back to a folder under the system's temporary directory.
// A folder that already exists is no error, but one that cannot be created throws and fails the
// test.
std::string Output_Folder() {
  const char* env = std::getenv("ZYL_TEST_OUTPUT");
  const std::string dir =
      env && *env ? env : (std::filesystem::temp_directory_path() / "zyl-test-output").string();
  std::filesystem::create_directories(dir);
  return dir;
}

// Three controls on one panel cover the cases the tests need: code_ is bound to a dictionary and
// has a table letter, name_ holds a separate text for each language, and note_ starts with neither
// dictionary nor field name. The form owns them all, so the raw pointers are valid only until
// TearDown deletes it.
class Control_Form_Test : public test_services::Services_Db_Test {
 protected:
  void SetUp() override {
    Services_Db_Test::SetUp();
    // A skip in the base SetUp returns only from that function, so it is checked again here.
    // TearDown still runs, and deleting the null form_ does nothing.
    if (IsSkipped()) return;
    platform::Application::instance();
    form_ = new Test_Form(T_Form_Type::ftDE_Form);
    form_->set_name("ACC_FORM");
    form_->data = {"GL", "GL", session_id()};
    form_->set_client_size(520, 160);
    panel_ = new platform::CustomPanel(form_);
    panel_->set_parent(form_);
    // The width of 500 is what the mirrored positions are computed from.
    panel_->set_bounds(10, 10, 500, 140);

    code_ = Make_Control(form_, panel_, "CODE", 20, 10, 100);
    code_->Put_Caption_Width(40);
    code_->Caption().Assign("الحساب", "Account");
    // Given in lower case on purpose: the binding test expects the id back as "ACC".
    code_->Dict_ID("acc");
    code_->Fld_Name("CODE");
    code_->F_Table_Letter = "A";

    name_ = Make_Control(form_, panel_, "NAME", 20, 45, 460);
    // Without this the control would not keep its Arabic and Latin texts apart, which the record
    // tests rely on.
    name_->Single_Value(LOGIC_FALSE);
    name_->Put_Caption_Width(100);
    name_->Caption().Assign("اسم الحساب", "Account name");
    name_->Fld_Name_Arab("ANAME");
    name_->Fld_Name_Latin("LNAME");

    note_ = Make_Control(form_, panel_, "NOTE", 20, 80, 460);
    note_->Put_Caption_Width(100);
    note_->Caption().Assign("ملاحظات", "Notes");

    // Dict_ID only names the dictionary; the binding itself happens in this call, so it must
    // follow the id.
    code_->Load_From_Dict();
    // Runs after all three controls exist, since the form's list is what the record and lookup
    // tests read.
    form_->Register_Controls();
  }

  void TearDown() override {
    delete form_;
    Services_Db_Test::TearDown();
  }

  Test_Form* form_ = nullptr;
  platform::CustomPanel* panel_ = nullptr;
  Test_Caption_Control* code_ = nullptr;
  Test_Caption_Control* name_ = nullptr;
  Test_Caption_Control* note_ = nullptr;
};

TEST_P(Control_Form_Test, TheControlBindsToTheAccountDictionary) {
  ASSERT_NE(code_->Dictionary(), nullptr);
  EXPECT_EQ(code_->Dict_ID(), "ACC");
  EXPECT_EQ(code_->Dictionary()->Id(), "ACC");
  EXPECT_EQ(code_->SizeInChar(), 13);  // 1-22-333-4444
  EXPECT_TRUE(code_->value_is_code());
  // Read through AsText, a typed head of a code takes the code's full form.
  code_->Dictionary()->Format.Pad_Zero = LOGIC_TRUE;
  // Two of the four levels are typed, so the other two are filled with zeros to their widths of 3
  // and 4.
  code_->AsText("1-01");
  EXPECT_EQ(code_->AsText(), "1-01-000-0000");
  EXPECT_EQ(code_->LText(), "1-01-000-0000");
  form_->Set_Language(T_Language::LATIN);
  EXPECT_EQ(code_->Caption_astext(), "Account");
}

// Mirroring works at two depths: the control moves within its panel, and the caption and edit part
// change places within the control. Going back to Latin must restore the first position exactly,
// so repeated switches do not drift.
TEST_P(Control_Form_Test, SwitchingLatinToArabicMirrorsTheControlAndBack) {
  form_->Set_Language(T_Language::LATIN);
  form_->Start_Form();
  EXPECT_EQ(code_->left(), 20);
  EXPECT_EQ(code_->Caption_Label()->left(), 0);
  // The edit part starts where the caption width of 40 ends.
  EXPECT_EQ(code_->Edit().left(), 40);

  form_->Set_Language(T_Language::ARABIC);
  EXPECT_EQ(code_->left(), 380);  // 500 - 20 - 100
  // Right to left the caption stands after the edit part.
  EXPECT_EQ(code_->Caption_Label()->left(), 60);
  // The edit part keeps its width of 60 (100 - 40) and now starts at 0, which puts the caption at
  // 60.
  EXPECT_EQ(code_->Edit().left(), 0);
  EXPECT_EQ(code_->Caption_Label()->text(), "الحساب");

  form_->Set_Language(T_Language::LATIN);
  EXPECT_EQ(code_->left(), 20);
  EXPECT_EQ(code_->Caption_Label()->text(), "Account");
}

TEST_P(Control_Form_Test, AMandatoryControlOnAFormShowsAStar) {
  // Refusing an empty value is what makes the control mandatory.
  code_->Save_Empty(false);
  form_->Set_Language(T_Language::LATIN);
  EXPECT_EQ(code_->Caption_Label()->text(), "Account *");
  form_->Set_Language(T_Language::ARABIC);
  EXPECT_EQ(code_->Caption_Label()->text(), "الحساب *");

  // Off a form the same control shows its caption alone.
  auto* loose = new Test_Caption_Control(nullptr);
  loose->Caption().Assign("الحساب", "Account");
  loose->Language(T_Language::LATIN);
  loose->Save_Empty(false);
  EXPECT_EQ(loose->Caption_Label()->text(), "Account");
  // It was created without an owner, so no form frees it.
  delete loose;
}

TEST_P(Control_Form_Test, TheFormsRecordTakesOneFieldPerControlInTheLanguage) {
  form_->Set_Language(T_Language::ARABIC);
  code_->AsText("1-01-001-0001");
  name_->AText("نقدية");
  name_->LText("Cash");
  note_->AsText("x");

  auto arabic = form_->Get_Controls().Get_As_Flds(T_Language::ARABIC);
  // name_ holds two texts but still gives one field, named by the control's id; the language
  // passed in picks the text.
  EXPECT_EQ(arabic->count(), 3);
  EXPECT_EQ(arabic->Name_AsText("CODE"), "1-01-001-0001");
  EXPECT_EQ(arabic->Name_AsText("NAME"), "نقدية");
  auto latin = form_->Get_Controls().Get_As_Flds(T_Language::LATIN);
  EXPECT_EQ(latin->Name_AsText("NAME"), "Cash");
  EXPECT_EQ(latin->Name_AsText("CODE"), "1-01-001-0001");

  // The lookup ignores case and surrounding blanks.
  EXPECT_EQ(form_->Get_Controls().Get_Control("  code "), code_);
  EXPECT_EQ(form_->Get_Control("name"), name_);
}

TEST_P(Control_Form_Test, FillingFromARecordPrefersTheFieldOfTheTableLetter) {
  form_->Set_Language(T_Language::LATIN);
  O_Flds row;
  row.Add_Text_Fld("CODE", "2-10-004-0000");
  // code_ has the table letter "A", so "A_CODE" wins over the plain "CODE" that comes earlier in
  // the row. A joined record can thus hold the same field name from several tables.
  row.Add_Text_Fld("A_CODE", "1-01-001-0001");
  row.Add_Text_Fld("ANAME", "نقدية");
  row.Add_Text_Fld("LNAME", "Cash");
  EXPECT_EQ(code_->Fill_From_Flds(&row), 0);
  EXPECT_EQ(code_->AsText(), "1-01-001-0001");
  EXPECT_EQ(code_->Edit().text(), "1-01-001-0001");
  EXPECT_EQ(name_->Fill_From_Flds(&row), 0);
  EXPECT_EQ(name_->AText(), "نقدية");
  EXPECT_EQ(name_->LText(), "Cash");
  EXPECT_EQ(name_->Edit().text(), "Cash");

  // A control without a field in the record keeps its value.
  note_->AsText("kept");
  // A missing field is not an error: the result is still 0.
  EXPECT_EQ(note_->Fill_From_Flds(&row), 0);
  EXPECT_EQ(note_->AsText(), "kept");
}

// The user may not see a secured code: it stays in the control (the form may save the record back
// unchanged) but is shown masked and cannot be dragged away.
TEST_P(Control_Form_Test, ASecuredCodeIsKeptButShownMasked) {
  // Both entries are set up: the dictionary's id in the user's security list, and the code among
  // the dictionary's secured codes.
  O_Main_Data().User_Dict_Security.push_back("ACC");
  Dict("ACC")->add_user_secured_code("1-01-001-0001");
  form_->Set_Language(T_Language::LATIN);
  O_Flds row;
  row.Add_Text_Fld("A_CODE", "1-01-001-0001");
  // The result reports the secured code although the value has been taken over, so a nonzero
  // result here does not mean an unchanged control.
  EXPECT_EQ(code_->Fill_From_Flds(&row), -1110);
  EXPECT_EQ(code_->AsText(), "1-01-001-0001");
  EXPECT_EQ(code_->Edit().text(), "******");
  // Dragging is switched on first, so that only the secured code can be what stops it.
  code_->f_drag_begin_accept = LOGIC_TRUE;
  code_->Edit_Mouse_Down(platform::MouseButton::mbLeft);
  EXPECT_FALSE(Is_Dragging(code_->session_id()));

  // The mask belongs to the code and not to the control, so the next record's open code is shown
  // in full.
  O_Flds other;
  other.Add_Text_Fld("A_CODE", "2-10-004-0001");
  EXPECT_EQ(code_->Fill_From_Flds(&other), 0);
  EXPECT_EQ(code_->Edit().text(), "2-10-004-0001");
}

TEST_P(Control_Form_Test, TheDictionarysHiddenModeHidesTheControlAtInitMode) {
  // Set before the control loads from the dictionary, because loading is when the mode is copied
  // into the control's original mode.
  Dict("CC")->Ctrl_Mode(T_Control_Mode::CONTROL_IS_HIDDEN);
  note_->Dict_ID("cc");
  note_->Load_From_Dict();
  ASSERT_NE(note_->Dictionary(), nullptr);
  EXPECT_EQ(note_->Ctrl_Org_Mode(), T_Control_Mode::CONTROL_IS_HIDDEN);
  EXPECT_TRUE(note_->visible());  // the current mode follows at the next Init_Mode
  note_->Init_Mode();
  EXPECT_FALSE(note_->visible());

  // The same id again does not bind again; another id binds at the next load.
  O_Dict* bound = note_->Dictionary();
  note_->Dict_ID("CC");
  note_->Load_From_Dict();
  EXPECT_EQ(note_->Dictionary(), bound);
  note_->Dict_ID("prj");
  // A changed id leaves the old dictionary bound until the next load, so between the two calls
  // Dict_ID and Dictionary can disagree.
  EXPECT_EQ(note_->Dictionary(), bound);
  note_->Load_From_Dict();
  ASSERT_NE(note_->Dictionary(), nullptr);
  EXPECT_EQ(note_->Dictionary()->Id(), "PRJ");
}

// The pictures are not compared with anything: the test checks that drawing and saving succeed,
// and leaves the files to be looked at.
TEST_P(Control_Form_Test, TheTestFormRendersInBothLanguages) {
  code_->Save_Empty(false);
  form_->Set_Language(T_Language::LATIN);
  form_->Start_Form();
  code_->AsText("1-01-001-0001");
  name_->AText("الصندوق الرئيسي");
  name_->LText("Main cash box");
  note_->AsText("Opening balance");
  form_->show();
  platform::Bitmap latin;
  ASSERT_TRUE(platform::render_control(*form_, latin));
  EXPECT_TRUE(latin.save_to_file(Output_Folder() + "/controls_form_latin.png"));

  form_->Set_Language(T_Language::ARABIC);
  platform::Bitmap arabic;
  ASSERT_TRUE(platform::render_control(*form_, arabic));
  EXPECT_TRUE(arabic.save_to_file(Output_Folder() + "/controls_form_arabic.png"));
  // After the switch the edit part shows the Arabic text that was stored while the form was Latin.
  EXPECT_EQ(name_->Edit().text(), "الصندوق الرئيسي");
}

// Runs every test of the fixture once for each database engine.
INSTANTIATE_TEST_SUITE_P(Engines, Control_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
