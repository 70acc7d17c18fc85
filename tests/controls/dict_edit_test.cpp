// The dictionary edit and the code edit: codes normalised to their format and upper-cased, the
// code's name shown from its master table, and password boxes that never show a stored value.

#include "controls/dict_edit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../database/db_fixture.h"
#include "controls/num_edit.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/account_table.h"
#include "tests/controls/form_double.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::Test_Form;

class Id_Edit_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    testing::Prepare_Account_Table(session_id());
    if (HasFatalFailure()) return;

    platform::Application::instance();
    form_ = new Test_Form(T_Form_Type::ftDE_Form);
    form_->data = {"GL", "GL", session_id()};
    form_->set_client_size(360, 80);
    code_ = new o_id_edit(form_);
    code_->set_name("ACC_ID");
    code_->ID("ACC_ID");
    code_->set_parent(form_);
    code_->set_bounds(10, 10, 340, 21);
    code_->Put_Caption_Width(70);
    code_->Caption().Assign("الحساب", "Account");
    code_->Dict_ID(testing::kAccountDict);
    code_->Fld_Name("ACC_ID");
    code_->Load_From_Dict();
    code_->F_Validate_Foreign = LOGIC_TRUE;
    form_->Set_Language(T_Language::LATIN);
    form_->Start_Form();
  }
  void TearDown() override {
    delete form_;
    Db_Test::TearDown();
    Free_Registered_Dicts();
  }
  Test_Form* form_ = nullptr;
  o_id_edit* code_ = nullptr;
};

TEST_P(Id_Edit_Test, ACodeIsNormalisedAndShowsItsNameInTheFormsLanguage) {
  ASSERT_NE(code_->Dictionary(), nullptr);
  EXPECT_EQ(code_->EDIT().char_case(), platform::EditCharCase::ecUpperCase);
  // Typed as digits: the mask places the separators.
  for (char32_t ch : std::u32string(U"1010010001")) {
    char32_t c = ch;
    code_->EDIT().key_press(c);
  }
  EXPECT_EQ(code_->AsText(), "1-01-001-0001");
  O_Flds master;
  ASSERT_EQ(code_->get_ctrl_flds(master), 0);
  EXPECT_EQ(code_->name_astext(), "Cash");
  EXPECT_EQ(code_->Name_Label()->text(), "Cash");
  form_->Set_Language(T_Language::ARABIC);
  EXPECT_EQ(code_->Name_Label()->text(), "نقدية");

  // Looked at, not compared: the code edit on an Arabic form.
  const char* env = std::getenv("ZYL_TEST_OUTPUT");
  const std::string dir =
      env && *env ? env : (std::filesystem::temp_directory_path() / "zyl-test-output").string();
  std::filesystem::create_directories(dir);
  code_->Button_Visible(true);
  auto* amount = new O_Num_EDIT(form_);
  amount->set_parent(form_);
  amount->set_bounds(10, 45, 250, 21);
  amount->Put_Caption_Width(70);
  amount->Caption().Assign("المبلغ", "Amount");
  amount->Thousand_Separators(true);
  amount->ParentForm(form_);
  amount->Language(T_Language::ARABIC);
  amount->on_activate_form();
  amount->AsNum(1234567);
  EXPECT_EQ(amount->Edit().text(), "1,234,567.00");
  form_->show();
  for (T_Language lang : {T_Language::ARABIC, T_Language::LATIN}) {
    form_->Set_Language(lang);
    platform::Bitmap shot;
    ASSERT_TRUE(platform::render_control(*form_, shot));
    EXPECT_TRUE(shot.save_to_file(dir + (lang == T_Language::ARABIC ? "/id_edit_arabic.png" : "/id_edit_latin.png")));
  }
  // Init clears the names.
  code_->Init_Data();
  EXPECT_EQ(code_->name_atext(), "");
  EXPECT_EQ(code_->Name_Label()->text(), "");
}

TEST_P(Id_Edit_Test, ALowerCaseCodeIsStoredUpperCasedWithoutChangeEvents) {
  register_module_dict("GL", New_Dict({.Id = "ZT_IDEDIT_REF", .Format = {.Length = 10}, .Fld_Names = "REF_ID"}));
  auto* ref = new O_EDIT(form_);
  ref->set_parent(form_);
  ref->Dict_ID("ZT_IDEDIT_REF");
  ref->Load_From_Dict();
  ASSERT_NE(ref->Dictionary(), nullptr);
  // The events a validation raises anyway, counted on a case-sensitive control as the baseline.
  int value_events = 0, buffer_events = 0;
  ref->OnChangeValue = [&](O_Control&) { ++value_events; };
  ref->OnChangeBuffer = [&](O_Control&) { ++buffer_events; };
  ref->Case_Sensitive(LOGIC_TRUE);
  ref->AsText("ab-1");
  value_events = buffer_events = 0;
  ref->DoValidate();
  EXPECT_EQ(ref->AsText(), "ab-1");
  const int baseline_value = value_events, baseline_buffer = buffer_events;

  ref->Case_Sensitive(LOGIC_FALSE);
  ref->AsText("cd-2");
  value_events = buffer_events = 0;
  ref->DoValidate();
  EXPECT_EQ(ref->AsText(), "CD-2");
  EXPECT_EQ(value_events, baseline_value);
  EXPECT_EQ(buffer_events, baseline_buffer);
  // The events are attached again afterwards.
  ref->AsText("e");
  EXPECT_GT(buffer_events, baseline_buffer);
}

// An empty code box shows nothing, whatever its format pads with: the levelled account code and a
// zero-padded number alike (they showed "0-00-000-0000" and "00000000"). A typed code shows whole
// once the box is left.
TEST_P(Id_Edit_Test, AnEmptyCodeBoxShowsNoPaddedCode) {
  register_module_dict("GL", New_Dict({.Id = "ZT_IDEDIT_NUM", .Format = {.Length = 8, .Pad_Zero = '1'},
                                       .Fld_Names = "NUM_ID"}));
  auto* number = new O_EDIT(form_);
  number->set_parent(form_);
  number->set_bounds(10, 45, 200, 21);
  number->Dict_ID("ZT_IDEDIT_NUM");
  number->Load_From_Dict();
  number->Language(T_Language::LATIN);
  form_->show();
  struct Case {
    O_EDIT* box;
    const char* typed;
    const char* shown;
  };
  for (const Case& c : {Case{code_, "1", "1-00-000-0000"}, Case{number, "45", "00000045"}}) {
    SCOPED_TRACE(c.shown);
    c.box->Init_Data();
    EXPECT_EQ(c.box->AsText(), c.box->Format().Adjust_Format_Text(""));  // held as the empty code
    EXPECT_EQ(c.box->EDIT().text().find_first_of("0123456789"), std::string::npos) << c.box->EDIT().text();
    ASSERT_TRUE(c.box->Edit_Ctrl()->set_focus());
    platform::simulate_typing(*form_, c.typed);
    platform::simulate_key(*form_, platform::vk::kTab);  // left: the code shows whole
    EXPECT_EQ(c.box->AsText(), c.shown);
    EXPECT_EQ(c.box->EDIT().text(), c.shown);
    c.box->Clear_Data();
    c.box->DoBuffer2Screen(c.box->Language());
    EXPECT_EQ(c.box->EDIT().text().find_first_of("0123456789"), std::string::npos) << c.box->EDIT().text();
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Id_Edit_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

// A stored password (a hash) never reaches the box; what is typed goes in as typed.
TEST(Password_Edit, NeverShowsTheStoredValueAndKeepsCaseAndSpaces) {
  platform::Application::instance();
  auto form = std::make_unique<Test_Form>(T_Form_Type::ftDE_Form);
  auto* pw = new O_EDIT(form.get());
  pw->set_parent(form.get());
  pw->Edit_Coded(true);
  pw->Ctrl_Mode(T_Control_Mode::CONTROL_IS_PASSWORD);
  pw->AsText("[]stored-hash[]");
  EXPECT_EQ(pw->EDIT().text(), "");
  EXPECT_FALSE(pw->Password_Changed());
  EXPECT_EQ(pw->AsText(), "[]stored-hash[]");

  pw->EDIT().Set_Text(" Secret Pw ");
  pw->DoScreen2Buffer();
  EXPECT_TRUE(pw->Password_Changed());
  EXPECT_EQ(pw->AsText(), " Secret Pw ");
  EXPECT_EQ(pw->EDIT().text(), " Secret Pw ");
  EXPECT_EQ(pw->EDIT().password_char(), U'*');
  // Validation neither upper-cases nor trims a password.
  pw->DoValidate();
  EXPECT_EQ(pw->AsText(), " Secret Pw ");

  // Loading another stored value empties the box again.
  pw->AsText("[]other-hash[]");
  EXPECT_EQ(pw->EDIT().text(), "");
  EXPECT_FALSE(pw->Password_Changed());
}

}  // namespace
}  // namespace zyl
