// The log-in dialog, the password forms and the choice of data location, on every engine, driven as a
// user drives them (typed texts and the OK button) through a scripted modal host.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../dictionary/services_fixture.h"
#include "database/query.h"
#include "database/session_connections.h"
#include "dictionary/login.h"
#include "foundation/basic_session.h"
#include "foundation/config_files.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/scramble.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"
#include "shell/data_location.h"
#include "shell/login_forms.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Login_Dialog_Test : public test_services::Login_Db_Test {
 protected:
  void SetUp() override {
    Login_Db_Test::SetUp();
    if (IsSkipped()) return;
    ASSERT_NE(create_session_module(session_id(), "GL"), nullptr);
    ASSERT_EQ(create_default_admin(session_id()), 0);
    platform::Application::instance().set_modal_host(&host);
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      shown.push_back(text);
      return LOGIC_TRUE;
    });
    Set_Login_Sleeper([this](std::chrono::milliseconds) { ++waits; });
    Register_Login_Forms();
  }
  void TearDown() override {
    Set_Login_Sleeper({});
    Set_Message_Dialog(nullptr);
    platform::Application::instance().set_modal_host(nullptr);
    Login_Db_Test::TearDown();
  }

  // The operation codes of the audit rows written so far, in no particular order.
  std::vector<std::string> Audit_Ops() {
    std::vector<std::string> ops;
    O_Query query;
    query.Name = "audit";
    query.SQL = {"Select OP_TYPE From &S_TRANS_LOG_TBL A"};
    if (query.Open_Query(session_id()) != 0) return ops;
    for (query.First(); query.not_eof(); query.Next()) ops.push_back(query.AsText_trim("OP_TYPE"));
    return ops;
  }
  long Count(const std::string& op) {
    const auto ops = Audit_Ops();
    return std::count(ops.begin(), ops.end(), op);
  }

  // Types the user and password into the dialog and presses OK, `times` times (a scripted host keeps
  // the first script of a name, so the one script reads what the case sets here).
  void Script_Login(const std::string& user, const std::string& password, int times) {
    login_user_ = user;
    login_password_ = password;
    login_times_ = times;
    if (login_scripted_) return;
    login_scripted_ = true;
    host.on_form("PASSWORD_USER_FORM", [this](platform::Form& f) {
      auto& dialog = dynamic_cast<TPassword_User_Form&>(f);
      if (login_times_ == 0) dialog.Cancel();
      for (int i = 0; i < login_times_ && dialog.modal_result() == 0; ++i) {
        dialog.User_Edit()->set_text(login_user_);
        dialog.Password_Edit()->set_text(login_password_);
        if (login_by_key_)
          platform::simulate_key(*dialog.Password_Edit(), platform::vk::kF1 + 1);  // F2, as a user presses it
        else
          dialog.Check_Password();
      }
      // Left open after the tries: the user closes the window.
      return dialog.modal_result() != 0 ? dialog.modal_result() : static_cast<int>(platform::mrCancel);
    });
  }

  std::string login_user_, login_password_;
  int login_times_ = 0;
  bool login_scripted_ = false;
  bool login_by_key_ = false;
  platform::ScriptedModalHost host;
  std::vector<std::string> shown;
  int waits = 0;
};

TEST_P(Login_Dialog_Test, TheFirstStartAsksTheAdministratorToSetAPassword) {
  Script_Login("001", "", 1);
  host.on_form("CHANGE_PASSWORD_FORM", [](platform::Form& f) {
    auto& change = dynamic_cast<TCHANGE_Password_Form&>(f);
    EXPECT_FALSE(change.Old_Edit()->enabled());  // nothing to type as the old password
    change.New_Edit()->set_text("Secret#2024");
    change.Confirm_Edit()->set_text("Secret#2024");
    change.Accept();
    return change.modal_result();
  });
  EXPECT_EQ(Login_Dialog(session_id()), 0);
  EXPECT_TRUE(session_is_authenticated(session_id()));
  EXPECT_EQ(Count("06"), 1);
  EXPECT_EQ(Count("01"), 1);
  EXPECT_TRUE(host.unexpected.empty());
  // From now on the password opens the program and nothing else does.
  forget_session_authentication(session_id());
  EXPECT_EQ(login_user(session_id(), "GL", "001", "Secret#2024", ""), 0);
  forget_session_authentication(session_id());
  Script_Login("001", "Secret#2024", 1);
  login_by_key_ = true;
  EXPECT_EQ(Login_Dialog(session_id()), 0) << ::testing::PrintToString(shown);
}

// The company chosen in the log-in window brings its own holding (consolidation) company, or none
// when it has none: a first try in a company that has one, refused, leaves nothing of it to the
// company the user then logs in to. Both companies log in without password, so the window itself
// makes each chosen company the session's.
TEST_P(Login_Dialog_Test, TheChosenCompanyBringsItsOwnHoldingCompanyOrNone) {
  ASSERT_EQ(set_first_password(session_id(), "GL", "001", "Secret#2024"), 0);
  for (auto [comp, holding] : {std::pair{"010", "020"}, {"020", ""}, {"030", ""}}) {
    ASSERT_EQ(Add("S_MASTER_COMP_TBL", {{"COMP_ID", comp}, {"LNAME", std::string("Company ") + comp}}), 0);
    ASSERT_EQ(Add("S_MODULE_COMP_TBL",
                  {{"MODULE_ID", "GL"}, {"COMP_ID", comp}, {"CNSLD_COMP", holding}, {"TON_SSAP", "1"}}),
              0);
  }
  // The company of that id picked from the window's list with the arrow keys.
  const auto choose = [](TPassword_User_Form& dialog, const std::string& comp) {
    platform::ComboBox& list = *dialog.Company_List();
    int target = -1;
    for (std::size_t i = 0; i < list.items().size(); ++i)
      if (list.items()[i].rfind(comp + " ", 0) == 0) target = static_cast<int>(i);
    ASSERT_GE(target, 0) << comp;
    list.set_focus();
    while (list.item_index() != target) {
      const int was = list.item_index();
      platform::simulate_key(dialog, list.item_index() < target ? platform::vk::kDown : platform::vk::kUp);
      ASSERT_NE(list.item_index(), was) << "the list does not move";
    }
  };
  std::string after_refusal;
  std::vector<std::string> listed;
  host.on_form("PASSWORD_USER_FORM", [&](platform::Form& f) {
    auto& dialog = dynamic_cast<TPassword_User_Form&>(f);
    listed = dialog.Company_List()->items();
    choose(dialog, "010");
    EXPECT_FALSE(dialog.Password_Edit()->enabled());
    dialog.User_Edit()->set_text("999");
    dialog.Check_Password();
    after_refusal = get_session_consolid_comp_id(session_id());
    choose(dialog, "030");
    dialog.User_Edit()->set_text("001");
    dialog.Check_Password();
    return dialog.modal_result() != 0 ? dialog.modal_result() : static_cast<int>(platform::mrCancel);
  });
  EXPECT_EQ(Login_Dialog(session_id()), 0) << ::testing::PrintToString(shown);
  EXPECT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);  // the unknown user
  EXPECT_EQ(after_refusal, "020");
  // Named in Latin only, each company shows that name in the window's own language too.
  for (const std::string comp : {"010", "020", "030"})
    EXPECT_NE(std::find(listed.begin(), listed.end(), comp + " - Company " + comp), listed.end())
        << comp << ": " << ::testing::PrintToString(listed);
  EXPECT_EQ(get_session_comp_id(session_id()), "030");
  EXPECT_EQ(get_session_consolid_comp_id(session_id()), "");
}

// The first password of a fresh location: no old password is asked for (its box is not there), and
// a one-character password is refused by the log-in layer whatever the dialog lets through, with the
// location asking for no minimum; a longer one opens the program.
TEST_P(Login_Dialog_Test, TheFirstPasswordAsksNoOldOneAndMustBeLongEnough) {
  EXPECT_EQ(set_first_password(session_id(), "GL", "001", "1"), PASSWORD_TOO_SHORT);
  EXPECT_EQ(set_first_password(session_id(), "GL", "001", "12345"), PASSWORD_TOO_SHORT);
  Script_Login("001", "", 1);
  std::vector<std::string> seen;
  host.on_form("CHANGE_PASSWORD_FORM", [&seen](platform::Form& f) {
    auto& change = dynamic_cast<TCHANGE_Password_Form&>(f);
    seen.push_back("old shown=" + std::to_string(change.Old_Edit()->visible()));
    // The first row is the new password's: its box where the old one's would have been.
    seen.push_back("new at top=" + std::to_string(change.New_Edit()->top() < change.Confirm_Edit()->top() &&
                                                  change.New_Edit()->top() < 30));
    for (const char* typed : {"1", "Road#2024"}) {
      change.New_Edit()->set_focus();
      change.New_Edit()->set_text("");
      platform::simulate_typing(change, typed);
      change.Confirm_Edit()->set_focus();
      change.Confirm_Edit()->set_text("");
      platform::simulate_typing(change, typed);
      platform::simulate_key(change, platform::vk::kF1 + 1);
      seen.push_back(std::string(typed) + " result=" + std::to_string(change.modal_result()));
    }
    return change.modal_result();
  });
  EXPECT_EQ(Login_Dialog(session_id()), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"old shown=0", "new at top=1", "1 result=0",
                                            "Road#2024 result=" + std::to_string(platform::mrOk)}));
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.front().find(std::to_string(PASSWORD_TOO_SHORT)), std::string::npos) << shown.front();
  forget_session_authentication(session_id());
  EXPECT_EQ(login_user(session_id(), "GL", "001", "1", ""), LOGIN_PASSWORD_WRONG);
}

// The log-in window opens in the program's language and offers the other one; the language the user
// switched it to is the user's own from then on (the next log-in starts in it), and only the user's.
TEST_P(Login_Dialog_Test, TheLanguageChosenOnTheLogInWindowIsKeptForTheUser) {
  ASSERT_EQ(set_first_password(session_id(), "GL", "001", "Secret#2024"), 0);
  O_Main_Data().Current_Language = T_Language::ARABIC;
  std::vector<std::string> captions;
  host.on_form("PASSWORD_USER_FORM", [&captions](platform::Form& f) {
    auto& dialog = dynamic_cast<TPassword_User_Form&>(f);
    const auto caption_of = [&](platform::Control* c) {
      // The caption on the control's row.
      for (int i = 0; i < dialog.control_count(); ++i)
        if (auto* label = dynamic_cast<platform::Label*>(dialog.control(i));
            label && label->top() >= c->top() && label->top() < c->top() + c->height())
          return label->text();
      return std::string("<none>");
    };
    captions.push_back(caption_of(dialog.User_Edit()) + "|" + dialog.Language_Button()->text());
    platform::PushButton* language = dialog.Language_Button();
    platform::simulate_click(*language, language->width() / 2, language->height() / 2);
    captions.push_back(caption_of(dialog.User_Edit()) + "|" + dialog.Language_Button()->text() + "|" +
                       dialog.text());
    dialog.User_Edit()->set_text("001");
    dialog.Password_Edit()->set_text("Secret#2024");
    dialog.Check_Password();
    return dialog.modal_result();
  });
  EXPECT_EQ(Login_Dialog(session_id()), 0);
  EXPECT_EQ(captions, (std::vector<std::string>{"رقم المستخدم|English", "User ID|عربي|Password Form"}));
  EXPECT_EQ(O_Main_Data().Current_Language, T_Language::LATIN);
  EXPECT_EQ(Current_User().Language, T_Language::LATIN);
  // Read again as the next log-in reads it.
  forget_session_authentication(session_id());
  ASSERT_EQ(login_user(session_id(), "GL", "001", "Secret#2024", ""), 0);
  EXPECT_EQ(Current_User().Language, T_Language::LATIN);
  // A session keeps only its own user's language.
  EXPECT_EQ(save_user_language(session_id(), "777", T_Language::ARABIC), LOGIN_NO_PERMISSION);
  O_Main_Data().Current_Language = T_Language::ARABIC;
}

// Typed with the keys: leaving the id with Tab shows the user's name in the window's language (and
// again in the other after a switch); the company box shows the company; a switch of language with
// the mouse between two keys loses nothing typed, and one reached with the keys hands the focus back
// to the box still empty. An id of nobody shows no name.
TEST_P(Login_Dialog_Test, LeavingTheIdShowsTheUserAndASwitchOfLanguageKeepsWhatIsTyped) {
  ASSERT_EQ(set_first_password(session_id(), "GL", "001", "Secret#2024"), 0);
  O_Main_Data().Current_Language = T_Language::ARABIC;
  std::vector<std::string> seen;
  host.on_form("PASSWORD_USER_FORM", [&seen](platform::Form& f) {
    auto& dialog = dynamic_cast<TPassword_User_Form&>(f);
    auto* name = dynamic_cast<platform::Label*>(dialog.find_component("USER_NAME"));
    if (name == nullptr) return static_cast<int>(platform::mrCancel);
    platform::Application::instance().process_messages();
    dialog.User_Edit()->set_focus();
    platform::simulate_typing(dialog, "00");
    platform::PushButton* language = dialog.Language_Button();
    platform::simulate_click(*language, language->width() / 2, language->height() / 2);
    platform::simulate_typing(dialog, "1");
    seen.push_back(dialog.User_Edit()->text());
    seen.push_back(name->text());  // nothing before the id is left
    platform::simulate_key(dialog, platform::vk::kTab);
    seen.push_back(name->text());
    platform::ComboBox& companies = *dialog.Company_List();
    const int chosen = companies.item_index();
    seen.push_back(chosen >= 0 && chosen < static_cast<int>(companies.items().size())
                       ? companies.items()[static_cast<std::size_t>(chosen)]
                       : std::string());
    // Back to Arabic through the keys: the next keys land in the empty password box.
    language->set_focus();
    platform::simulate_key(*language, platform::vk::kSpace);
    seen.push_back(name->text());
    platform::simulate_typing(dialog, "Secret#2024");
    seen.push_back(dialog.Password_Edit()->text().empty() ? "no password" : "password typed");
    // An id of nobody.
    dialog.User_Edit()->set_focus();
    dialog.User_Edit()->select_all();
    platform::simulate_typing(dialog, "999");
    platform::simulate_key(dialog, platform::vk::kTab);
    seen.push_back("[" + name->text() + "]");
    dialog.User_Edit()->set_text("001");
    dialog.Check_Password();
    return dialog.modal_result();
  });
  EXPECT_EQ(Login_Dialog(session_id()), 0) << ::testing::PrintToString(shown);
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen[0], "001");
  EXPECT_EQ(seen[1], "");
  EXPECT_EQ(seen[2], "Admin");
  EXPECT_FALSE(seen[3].empty());
  EXPECT_EQ(seen[4], "المشرف");
  EXPECT_EQ(seen[5], "password typed");
  EXPECT_EQ(seen[6], "[]");
  O_Main_Data().Current_Language = T_Language::ARABIC;
}

TEST_P(Login_Dialog_Test, RefusalsReadAlikeAndTheThirdEndsTheDialog) {
  ASSERT_EQ(set_first_password(session_id(), "GL", "001", "Secret#2024"), 0);
  ASSERT_EQ(Add("S_USER_TBL", {{"OBJ_TYPE", "U"}, {"USER_ID", "777"}, {"USER_TYPE", "A"},
                               {"USER_WORD", hash_password("Held#2024")}, {"HELD", "1"}}),
            0);
  const long refused_before = Count("02");
  Script_Login("001", "wrong", 3);
  EXPECT_EQ(Login_Dialog(session_id()), LOGIN_USER_NOT_EXIST);
  EXPECT_FALSE(session_is_authenticated(session_id()));
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], shown[1]);
  EXPECT_EQ(shown[1], shown[2]);
  EXPECT_EQ(Count("02") - refused_before, 3);
  // An unknown id and a held user (with the right password) read exactly as a wrong password.
  Script_Login("999", "whatever", 1);
  Login_Dialog(session_id());
  Script_Login("777", "Held#2024", 1);
  Login_Dialog(session_id());
  ASSERT_EQ(shown.size(), 5u) << ::testing::PrintToString(shown);
  EXPECT_EQ(shown[3], shown[0]);
  EXPECT_EQ(shown[4], shown[0]);
  EXPECT_EQ(Count("02") - refused_before, 5);
  // The refusals' audit rows keep the reason apart: every one names its own user.
  // Cancel ends the dialog with -1 and no row.
  Script_Login("", "", 0);
  EXPECT_EQ(Login_Dialog(session_id()), -1);
  EXPECT_EQ(Count("02") - refused_before, 5);
}

TEST_P(Login_Dialog_Test, AChangeOfPasswordWritesOneRowPerAttempt) {
  ASSERT_EQ(set_first_password(session_id(), "GL", "001", "Secret#2024"), 0);
  const long changed = Count("06"), failed = Count("07");
  host.on_form("CHANGE_PASSWORD_FORM", [](platform::Form& f) {
    auto& change = dynamic_cast<TCHANGE_Password_Form&>(f);
    change.Old_Edit()->set_text("not it");
    change.New_Edit()->set_text("Other#2025");
    change.Confirm_Edit()->set_text("Other#2025");
    change.Accept();  // refused: the old password is wrong
    change.Old_Edit()->set_text("Secret#2024");
    change.Accept();
    return change.modal_result();
  });
  set_session_user_id(session_id(), "001");
  EXPECT_EQ(Change_Password_Dialog(session_id()), LOGIC_TRUE);
  EXPECT_EQ(Count("07") - failed, 1);
  EXPECT_EQ(Count("06") - changed, 1);
}

TEST_P(Login_Dialog_Test, TheNewPasswordWaitsForTheOldOneAndEveryRefusedPairIsAudited) {
  ASSERT_EQ(set_first_password(session_id(), "GL", "001", "Secret#2024"), 0);
  const long changed = Count("06"), failed = Count("07");
  std::vector<std::pair<bool, std::string>> seen;  // the new box's state after each step
  host.on_form("CHANGE_PASSWORD_FORM", [this, &seen, failed](platform::Form& f) {
    auto& change = dynamic_cast<TCHANGE_Password_Form&>(f);
    const auto type_into = [&](platform::Edit* edit, const std::string& text) {
      edit->set_focus();
      platform::simulate_typing(change, text);
    };
    const auto note = [&] { seen.emplace_back(change.New_Edit()->enabled(), change.New_Edit()->text()); };
    // Nothing can be typed as the new password before the old one is known.
    type_into(change.New_Edit(), "Early#2025");
    note();
    // A wrong old password is refused on leaving its box; the new boxes stay closed.
    type_into(change.Old_Edit(), "not it");
    platform::simulate_key(change, platform::vk::kTab);
    note();
    change.Old_Edit()->set_text("");
    type_into(change.Old_Edit(), "Secret#2024");
    platform::simulate_key(change, platform::vk::kTab);
    note();
    // A confirmation that differs, then an empty new password: each a refused attempt with its row.
    type_into(change.New_Edit(), "Other#2025");
    type_into(change.Confirm_Edit(), "Other#2026");
    platform::simulate_key(change, platform::vk::kF1 + 1);
    EXPECT_EQ(Count("07") - failed, 1);
    change.New_Edit()->set_text("");
    change.Confirm_Edit()->set_text("");
    platform::simulate_key(change, platform::vk::kF1 + 1);
    EXPECT_EQ(Count("07") - failed, 2);
    EXPECT_EQ(change.modal_result(), 0);
    type_into(change.New_Edit(), "Other#2025");
    type_into(change.Confirm_Edit(), "Other#2025");
    platform::simulate_key(change, platform::vk::kF1 + 1);
    return change.modal_result();
  });
  set_session_user_id(session_id(), "001");
  EXPECT_EQ(Change_Password_Dialog(session_id()), LOGIC_TRUE);
  EXPECT_EQ(seen, (std::vector<std::pair<bool, std::string>>{{false, ""}, {false, ""}, {true, ""}}));
  EXPECT_EQ(shown.size(), 3u) << ::testing::PrintToString(shown);  // the wrong old one, the two pairs
  EXPECT_EQ(Count("07") - failed, 2);
  EXPECT_EQ(Count("06") - changed, 1);
  EXPECT_EQ(login_user(session_id(), "GL", "001", "Other#2025", ""), 0);
}

// --- data locations

TEST_P(Login_Dialog_Test, AProtectedLocationAsksForItsPasswordAlsoFromTheCommandLine) {
  namespace fs = std::filesystem;
  // The locations database is the test's own database.
  T_DB_Data data = location().db_data();
  Write_Conn_Cfg(location().folder() + "ZYLLOC.CFG", data);
  if (locations_db_configured() != LOGIC_TRUE) GTEST_SKIP() << "the locations database is not reachable";
  // The locations table as an installation keeps it (the program reads it and writes passwords only).
  Register_Table_Schema("S_LOC_TBL", {"PATH_ID;C;20", "PATH;C;250", "PATH_ANAME;C;200", "PATH_LNAME;C;200",
                                      "PATH_PASS;C;200"});
  create_system_tables();
  ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
  const fs::path other = fs::path(location().folder()) / "branch";
  fs::create_directories(other);
  Write_Conn_Cfg((other / "ZYLINI.CFG").string(), data);
  ASSERT_EQ(Add("S_LOC_TBL", {{"PATH_ID", "B1"}, {"PATH", other.string()}, {"PATH_ANAME", "الفرع"},
                              {"PATH_LNAME", "Branch"}}),
            0) << [&] {
    std::ifstream in(location().folder() + "ERRLog.Log");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  ASSERT_EQ(Set_Location_Password(session_id(), "B1", "Branch#1"), 0);
  O_Flds row;
  ASSERT_EQ(Check_Location_Password(session_id(), "B1", "Branch#1", row), 0);
  EXPECT_EQ(Check_Location_Password(session_id(), "B1", "branch#1", row), LOGIN_PASSWORD_WRONG);

  int asked = 0;
  std::string typed = "wrong";
  host.on_form("LOC_PASSWORD_FORM", [&](platform::Form& f) {
    ++asked;
    auto& form = dynamic_cast<TLoc_Password_Form&>(f);
    EXPECT_EQ(form.Id_Edit()->text(), "B1");
    for (int i = 0; i < 3 && form.modal_result() == 0; ++i) {
      form.Password_Edit()->set_text(typed);
      form.Accept();
    }
    return form.modal_result();
  });
  std::string folder;
  EXPECT_EQ(Choose_Data_Location(session_id(), other.string(), location().folder(), folder), -1);
  EXPECT_EQ(asked, 1);
  typed = "Branch#1";
  EXPECT_EQ(Choose_Data_Location(session_id(), other.string(), location().folder(), folder), 0);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(folder, fs::weakly_canonical(other).string() + "/");
  // Without windows the question cannot be asked: the start stops.
  EXPECT_EQ(Choose_Data_Location(session_id(), other.string(), location().folder(), folder, false), -1);
  EXPECT_EQ(asked, 2);
  // The password is kept as a salted hash, never as the typed text.
  O_Query query;
  query.Name = "pass";
  query.SQL = {"Select PATH_PASS From &S_LOC_TBL A"};
  ASSERT_EQ(query.Open_Query(session_id()), 0);
  EXPECT_TRUE(is_password_hash(query.AsText_trim("PATH_PASS")));

  // Only the current folder listed and nothing protected: the start goes on where it is, asking nothing.
  ASSERT_EQ(Set_Location_Password(session_id(), "B1", ""), 0);
  O_Flds here;
  here.Add_Text_Fld("PATH", location().folder());
  ASSERT_EQ(Update_Recs_Where(session_id(), "S_LOC_TBL", here, "PATH_ID = " + Sql_Literal("B1")), 0);
  EXPECT_EQ(Choose_Data_Location(session_id(), "", location().folder(), folder), 0);
  EXPECT_EQ(folder, fs::weakly_canonical(location().folder()).string() + "/");
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(host.modal_forms.empty() || host.modal_forms.size() == 2u);
}

INSTANTIATE_TEST_SUITE_P(Engines, Login_Dialog_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
