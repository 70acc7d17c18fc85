// Per-user control attributes: a stored row applied to a control, and the control-properties
// dialog through the scripted modal host, for an administrator and for a user who is not one.

#include "controls/ctrl_attributes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../dictionary/services_fixture.h"
#include "controls/choice_controls.h"
#include "controls/pre_edit.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "foundation/basic_session.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_host.h"
#include "tests/controls/form_double.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// A row as the dialog writes it, with an optional S_PARAM entry.
std::unique_ptr<O_Flds> Row(std::initializer_list<std::pair<std::string, std::string>> fields,
                            const char* search_status = nullptr) {
  auto row = std::make_unique<O_Flds>();
  for (const auto& [name, value] : fields) row->Add_Text_Fld(name, value);
  // Gives S_PARAM an entry even when no search status is asked for, so the tests also cover a
  // filled S_PARAM that lacks SEARCH_STATUS.
  row->put_logic_param("S_PARAM", "S_SAVE_TRANS_LOG", LOGIC_FALSE);
  // A null status writes no entry at all, which the control treats differently from "NONE".
  if (search_status) row->put_text_param("S_PARAM", "SEARCH_STATUS", search_status);
  return row;
}

// Applies rows directly to a control, with no database and no dialog, so each test sees only what
// Set_User_Attributes does.
class Attributes_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    form_ = new testing::Test_Form(T_Form_Type::ftDE_Form);
    form_->set_client_size(400, 100);
    edit_ = new O_PreEDIT(form_);
    edit_->set_name("CODE");
    edit_->ID("CODE");
    edit_->set_parent(form_);
    edit_->set_bounds(200, 10, 100, 21);
    edit_->Put_Caption_Width(40);
    form_->Set_Language(T_Language::LATIN);
  }
  void TearDown() override { delete form_; }
  testing::Test_Form* form_ = nullptr;
  O_PreEDIT* edit_ = nullptr;
};

// The stored letters map to the "always" modes: "H" to always hidden and "D" to always displayed.
// These outlast the calls that normally change a mode, Enable_Ctrl and Init_Mode; only another
// stored mode replaces them.
TEST_F(Attributes_Test, StoredModesStayInForce) {
  using M = T_Control_Mode;
  edit_->Set_User_Attributes(*Row({{"CTRL_MODE", "H"}}));
  EXPECT_EQ(edit_->Ctrl_Mode(), M::CONTROL_IS_ALWAYS_HIDDEN);
  edit_->Enable_Ctrl();
  EXPECT_EQ(edit_->Ctrl_Mode(), M::CONTROL_IS_ALWAYS_HIDDEN);
  EXPECT_FALSE(edit_->visible());
  // An empty mode keeps what the control has; "D" replaces even a fixed mode.
  edit_->Set_User_Attributes(*Row({{"CTRL_MODE", ""}}));
  EXPECT_EQ(edit_->Ctrl_Mode(), M::CONTROL_IS_ALWAYS_HIDDEN);
  edit_->Set_User_Attributes(*Row({{"CTRL_MODE", "D"}}));
  EXPECT_EQ(edit_->Ctrl_Mode(), M::CONTROL_IS_ALWAYS_DISPLAYED);
  edit_->Init_Mode();
  EXPECT_EQ(edit_->Ctrl_Mode(), M::CONTROL_IS_ALWAYS_DISPLAYED);
}

TEST_F(Attributes_Test, CaptionsDefaultAndForcedDefault) {
  edit_->Caption().Assign("رمز", "Code");
  edit_->Set_User_Attributes(
      *Row({{"CTRL_ACAPTION", "الرمز الجديد"}, {"CTRL_LCAPTION", ""}, {"DEFAULT_VALUE", "X1"}, {"FORCE_DEFAULT", "1"}}));
  EXPECT_EQ(edit_->Ctrl_Caption(T_Language::ARABIC), "الرمز الجديد");
  // An empty caption in the row means no change, so the designed Latin text stays while the Arabic
  // one is replaced.
  EXPECT_EQ(edit_->Ctrl_Caption(T_Language::LATIN), "Code");
  EXPECT_EQ(edit_->Default_Value(), "X1");
  // FORCE_DEFAULT also makes the control refuse an empty value.
  EXPECT_FALSE(edit_->Save_Empty());
  EXPECT_EQ(edit_->AsText(), "X1");  // the default takes effect at once
}

// On a form 400 wide the mirrored control runs from 100 to 200. Widening it to 150 must therefore
// move its left edge to 50, or it would grow away from the caption side out of line with its
// neighbours.
TEST_F(Attributes_Test, AWidthOnAnArabicFormKeepsTheRightEdge) {
  form_->Set_Language(T_Language::ARABIC);
  const int right = edit_->left() + edit_->width();
  edit_->Set_User_Attributes(*Row({{"CTRL_WIDTH", "150"}}));
  EXPECT_EQ(edit_->width(), 150);
  EXPECT_EQ(edit_->left() + edit_->width(), right);
}

// Without a SEARCH_STATUS entry the search button stays as designed; an entry decides it.
TEST_F(Attributes_Test, SearchStatusOnlyWhenTheRowHasOne) {
  // Switched on first, so that a row which leaves the button alone can be told from one which
  // hides it.
  edit_->Button_Visible(true);
  edit_->Set_User_Attributes(*Row({{"CTRL_MODE", ""}}));
  EXPECT_TRUE(edit_->Button_Visible());
  edit_->Set_User_Attributes(*Row({}, "NONE"));
  EXPECT_FALSE(edit_->Button_Visible());
  EXPECT_EQ(edit_->Search_Type(), T_ctrl_search_type::cstNone);
  // The button hidden by the previous row comes back, so an entry works in both directions.
  edit_->Set_User_Attributes(*Row({}, "SINGLE"));
  EXPECT_TRUE(edit_->Button_Visible());
  EXPECT_EQ(edit_->Search_Type(), T_ctrl_search_type::cstSingle);
}

// Runs the whole path: the dialog is opened for a control, a script plays the user, and the stored
// row is read back from the database. The session starts as the administrator ADM; NORM is the
// ordinary user whose rights and rows are compared with his.
class Prop_Dialog_Test : public test_services::Services_Db_Test {
 protected:
  void SetUp() override {
    Services_Db_Test::SetUp();
    if (IsSkipped()) return;
    Add_User("ADM", "A");
    Add_User("NORM", "N");
    set_session_user_id(session_id(), "ADM");
    // With this host a modal form runs its script instead of waiting for a user.
    platform::Application::instance().set_modal_host(&host_);
    form_ = new testing::Test_Form(T_Form_Type::ftDE_Form);
    form_->set_name("ACC_FORM");
    form_->data = {"GL", "GL", session_id()};
    edit_ = new O_PreEDIT(form_);
    edit_->set_name("ACC_CODE");
    edit_->ID("ACC_CODE");
    edit_->set_parent(form_);
    edit_->Caption().Assign("الحساب", "Account");
    form_->Set_Language(T_Language::LATIN);
  }
  void TearDown() override {
    delete form_;
    // The host is a member of the fixture, so the application must let go of it before the fixture
    // is destroyed.
    platform::Application::instance().set_modal_host(nullptr);
    Services_Db_Test::TearDown();
  }
  void Add_User(const std::string& id, const std::string& type) {
    O_User user;
    user.session_id = session_id();
    user.SetId(id);
    user.Local_User_Type = Text2User_Type(type);
    ASSERT_EQ(save_security_object(user), 0);
  }
  // The stored row of a user, or null.
  std::unique_ptr<O_Flds> Stored(const std::string& user) {
    auto row = std::make_unique<O_Flds>();
    // The key is made of the form's name, the control's id and the user. Any nonzero read result,
    // a missing row included, becomes null.
    if (Read_Ctrl_Attr(session_id(), *Ctrl_Attr_Key(session_id(), "ACC_FORM", "ACC_CODE", user), *row) != 0)
      return nullptr;
    return row;
  }
  platform::ScriptedModalHost host_;
  testing::Test_Form* form_ = nullptr;
  O_PreEDIT* edit_ = nullptr;
};

TEST_P(Prop_Dialog_Test, SavingForAllUsersStoresNoSearchSettingAndReopeningShowsTheRow) {
  std::string title;
  // The host keeps the first script of a name, so one script plays each opening in turn.
  std::function<int(To_ctrl_prop_form&)> step;
  // The lambda holds step by reference, so assigning a new step changes what the next opening
  // plays.
  host_.on_form("O_CTRL_PROP_FORM", [&](platform::Form& f) { return step(dynamic_cast<To_ctrl_prop_form&>(f)); });
  step = [&](To_ctrl_prop_form& d) {
    title = d.caption();
    d.CTRL_CAPTION->AsText("Main account");
    // Index 1 is stored as "D", as the check of CTRL_MODE below shows.
    d.CTRL_MODE->set_item_index(1);
    d.DEFAULT_VALUE->AsText("1-01");
    d.FORCE_DEFAULT->Checked(true);
    d.SEARCH_STATUS->set_item_index(2);
    d.Process_Button->click();
    return platform::mrNone;
  };
  EXPECT_EQ(Open_Ctrl_Prop_Form(*edit_), 0);
  EXPECT_EQ(title, "Ctrl Properties  Account");
  // No user was entered, so the row is stored under "NO", the key that stands for all users.
  auto row = Stored("NO");
  ASSERT_TRUE(row);
  // The dialog has one caption box; on a Latin form its text goes to the Latin field.
  EXPECT_EQ(row->get_text("CTRL_LCAPTION"), "Main account");
  EXPECT_EQ(row->get_text("CTRL_MODE"), "D");
  EXPECT_EQ(row->get_text("DEFAULT_VALUE"), "1-01");
  EXPECT_EQ(row->get_logic("FORCE_DEFAULT"), LOGIC_TRUE);
  EXPECT_EQ(row->get_logic("CHANGED"), LOGIC_TRUE);
  std::string status;
  // A search setting was chosen in the dialog, yet a row for all users must not carry one.
  EXPECT_FALSE(Read_Search_Status(*row, status));

  // A row of one user keeps the search setting; the dialog shows it again once the user is validated.
  step = [&](To_ctrl_prop_form& d) {
    d.USER_ID->AsText("NORM");
    // Validating the user loads the row stored for him, as the third opening shows, so the other
    // boxes are filled in only afterwards.
    EXPECT_EQ(d.USER_ID->DoValidate(), LOGIC_TRUE);
    d.CTRL_CAPTION->AsText("Mine");
    d.SEARCH_STATUS->set_item_index(2);
    EXPECT_EQ(d.USER_ID->AsText(), "NORM");
    EXPECT_EQ(d.Process(), 0);
    return platform::mrNone;
  };
  EXPECT_EQ(Open_Ctrl_Prop_Form(*edit_), 0);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(host_.unexpected.empty()) << host_.unexpected.front();
  row = Stored("NORM");
  ASSERT_TRUE(row);
  ASSERT_TRUE(Read_Search_Status(*row, status));
  // The same index 2 that was dropped for all users is kept for a single user, as "NONE".
  EXPECT_EQ(status, "NONE");

  step = [&](To_ctrl_prop_form& d) {
    d.USER_ID->AsText("NORM");
    EXPECT_EQ(d.USER_ID->DoValidate(), LOGIC_TRUE);
    EXPECT_EQ(d.CTRL_CAPTION->AsText(), "Mine");
    EXPECT_EQ(d.SEARCH_STATUS->item_index(), 2);
    EXPECT_EQ(d.USER_NAME_CTRL->Ctrl_Mode(), T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
    // Cancelling still counts as a normal opening, with result 0.
    return platform::mrCancel;
  };
  EXPECT_EQ(Open_Ctrl_Prop_Form(*edit_), 0);
  EXPECT_TRUE(host_.unexpected.empty());
}

// The menu item alone is no check: opening and saving check the administrator again.
TEST_P(Prop_Dialog_Test, OnlyAnAdministratorOpensOrSaves) {
  // The menu is rebuilt from the session's current user, so the same control offers one item to
  // ADM and none to NORM.
  EXPECT_EQ(edit_->Rebuild_Properties_Menu().items().count(), 1);
  set_session_user_id(session_id(), "NORM");
  EXPECT_EQ(edit_->Rebuild_Properties_Menu().items().count(), 0);
  // The answer is queued before the call, because the refusal shows a message that needs one.
  host_.answer_message(platform::mrOk);
  EXPECT_EQ(Open_Ctrl_Prop_Form(*edit_), Err_Not_Admin);
  // The refusal comes before any dialog is shown.
  EXPECT_TRUE(host_.modal_forms.empty());

  // A dialog opened while the user was an administrator cannot save once he is no longer one.
  set_session_user_id(session_id(), "ADM");
  host_.on_form("O_CTRL_PROP_FORM", [&](platform::Form& f) {
    auto& d = dynamic_cast<To_ctrl_prop_form&>(f);
    // The user changes while the dialog is open, so the check made at opening no longer holds and
    // Process must make its own.
    set_session_user_id(session_id(), "NORM");
    host_.answer_message(platform::mrOk);
    EXPECT_EQ(d.Process(), Err_Not_Admin);
    return platform::mrCancel;
  });
  // The script returns mrCancel, but the opener still gets the error of the refused save.
  EXPECT_EQ(Open_Ctrl_Prop_Form(*edit_), Err_Not_Admin);
  // The refused save must leave no row behind.
  EXPECT_FALSE(Stored("NO"));
}

// Only the dialog tests need an engine; the attribute tests above run once.
INSTANTIATE_TEST_SUITE_P(Engines, Prop_Dialog_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
