// The rules a document carries, kept on every road, with each user logged in through the real log-in.
// A document dictionary with three approval levels: L1, L2 and L3 approve at levels 1, 2 and 3, OWNER
// writes the documents and approves nothing.
//
// - A document closed at level 3 is read-only for L1 on his form (-1127), and neither his save nor his
//   delete changes it; a document approved after L1 loaded it is not deleted by him either: the write
//   road reads the stored level.
// - A parked record (Ctrl+S) taken back (Ctrl+R) is loaded again: an approved record comes back
//   read-only with its level, a record another instance took meanwhile comes back held, and a change
//   another user stored since it was parked is found by the save.
// - Raising a document's level and its request to the next level are one unit of work.

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

#include "../admin/admin_fixture.h"
#include "../forms/data_form_fixture.h"
#include "admin/approval_levels.h"
#include "database/table_schema_ops.h"
#include "dictionary/dict_lists.h"
#include "dictionary/approvals.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_snapshots.h"
#include "forms/record_locks.h"
#include "foundation/basic_session.h"
#include "foundation/messages.h"
#include "foundation/sys_params.h"
#include "messaging/approval_requests.h"
#include "messaging/dureve.h"
#include "messaging/messaging_module.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Approval_Roads_Test : public test_admin::Admin_Module_Test {
 protected:
  void SetUp() override {
    Admin_Module_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Data_Ctrl_Makers();
    ASSERT_EQ(Start_Messaging_Module(), 0);
    started_ = true;
    get_session_params(session_id()).use_Dureve(LOGIC_TRUE);
    for (O_Table_Info* t : {Doc_Tbls().hdr.get(), Doc_Tbls().lines.get(), Doc_Tbls().acc.get()})
      ASSERT_EQ(Prepare_Table(session_id(), *t, *Get_Table_Schema(t->Name())), 0);
    Register_Doc_Dicts();
    for (const char* id : {"OWNER", "L1", "L2", "L3"})
      Add_Principal(id, T_User_Type::utNORMAL_USER, std::string("Usr-pass") + id);
    ASSERT_EQ(Save_Dict_User_Levels(session_id(), "GL", "ZT_DOC", {{"L1", "1", "L"}, {"L2", "2", "L"}, {"L3", "3", "L"}},
                                    t_dict_approve_type::datApprove),
              0);
    // The program reads the dictionaries' levels at start.
    ASSERT_EQ(Reload_Dict_Close_Levels(session_id()), 0);
    get_session_dict(session_id(), "ZT_DOC")->approve_type = t_dict_approve_type::datApprove;
    ASSERT_EQ(Prepare_Dureve_Table(session_id()), 0);
    O_Flds acc;
    acc.Add_Text_Fld("ACC_ID", "1001");
    acc.Add_Text_Fld("ANAME", "Cash");
    ASSERT_EQ(Add_Rec(session_id(), "GL", kAcc, acc), 0);
    Main_Sys_Params().use_concurency('1');
    Set_Lock_Instance_Services({[this] { return instance_; }, [](std::string_view) { return true; }});
  }
  void TearDown() override {
    Main_Sys_Params().use_concurency('0');
    Remove_Lock_Instance_Services();
    if (started_) Stop_Messaging_Module();
    Free_Shared_Dureve();
    Admin_Module_Test::TearDown();
    Free_Registered_Dicts();
    Clear_Dict_Start_Lists();
  }

  // The user logs in; his rights are read as the main window's start reads them.
  void As(const std::string& user) {
    Log_In(user, "Usr-pass" + user);
    ASSERT_EQ(Load_User_Approval_Levels(session_id(), user), 0);
    Free_Shared_Dureve();
  }
  Doc_Form* New_Doc() {
    auto* f = new Doc_Form(&platform::Application::instance(), session_id());
    // Its key box looks the document up, as a designed form's does.
    f->Ctrl("DOC_NO")->F_Validate_key = LOGIC_TRUE;
    f->Complete_Creation();
    f->set_full_permission();
    f->Language(T_Language::LATIN);
    f->Activate_Form();
    f->show();
    platform::Application::instance().process_messages();
    return f;
  }
  // The document typed in the key box and Enter pressed, as the user brings it up.
  static void Bring_Up(Doc_Form* f, const std::string& doc) {
    O_Control* key = f->Ctrl("DOC_NO");
    ASSERT_TRUE(f->focus_control(key->Edit_Ctrl(), true));
    if (auto* edit = dynamic_cast<platform::Edit*>(key->Edit_Ctrl())) edit->select_all();
    platform::simulate_typing(*f, doc);
    platform::simulate_key(*f, platform::vk::kReturn);
    platform::Application::instance().process_messages();
  }
  // OWNER's new document, saved through his form.
  std::string Owner_Saves(const std::string& name) {
    As("OWNER");
    Doc_Form* f = New_Doc();
    f->Header(name, "1001");
    f->lines->Add_Line("1001", 10);
    EXPECT_EQ(f->Do_Save(), 0);
    delete f;
    return Stored("ANAME", name, "DOC_NO");
  }
  std::string Stored(const std::string& key_field, const std::string& key, const std::string& field) {
    O_Flds k, row;
    k.Add_Text_Fld(key_field, key);
    if (Read_Rec(session_id(), kHdr, &k, "", &row) != 0) return "<none>";
    return Trim_Text(row.get_text(field));
  }
  // What another user did meanwhile, straight in the table.
  void Store(const std::string& doc, const std::string& field, const std::string& value) {
    O_Flds k, data;
    k.Add_Text_Fld("DOC_NO", doc);
    data.Add_Text_Fld(field, value);
    ASSERT_EQ(Update_Rec(session_id(), kHdr, k, data), 0);
  }
  void Close_At(const std::string& doc, const std::string& level, const std::string& status) {
    Store(doc, "CLOSE_LEVEL", level);
    Store(doc, "S_APPROVED", status);
  }
  long long Count_Rows(const char* table) {
    O_Query q;
    q.SQL = {std::string("Select Count(*) As N From &") + table + " A"};
    if (q.Open_Query(session_id()) != 0) return -1;
    return static_cast<long long>(q.AsNum("N"));
  }
  static void Press(Doc_Form* f, std::uint16_t key, platform::ShiftState shift = {}) {
    platform::simulate_key(*f, key, shift);
    platform::Application::instance().process_messages();
  }

  std::string instance_ = "T$GL00";
  bool started_ = false;
};

TEST_P(Approval_Roads_Test, ARecordClosedAboveTheUsersLevelIsChangedOnNoRoad) {
  const std::string doc = Owner_Saves("Closed document");
  Close_At(doc, "3", "A");

  As("L1");
  Doc_Form* f = New_Doc();
  Bring_Up(f, doc);
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE) << doc << " " << ::testing::PrintToString(shown) << " ["
                                       << f->Ctrl("DOC_NO")->AsText() << "]";
  EXPECT_EQ(f->Record_Edit_Block(), REC_CLOSED_BY_LEVEL) << "the record is blocked, not only its buttons";
  EXPECT_FALSE(f->Panel()->Button("SYS_BTN_MODIFY")->enabled());
  // The save and delete roads (the keys, a caller) meet the block.
  f->Header("Changed by L1", "1001");
  EXPECT_EQ(f->Do_Save(), REC_CLOSED_BY_LEVEL);
  EXPECT_NE(f->Do_Delete(), 0);
  EXPECT_EQ(Stored("DOC_NO", doc, "ANAME"), "Closed document");

  // Loaded while still open, approved to the top by L3 meanwhile: the write road reads what is stored.
  const std::string second = Owner_Saves("Approved meanwhile");
  As("L1");
  Doc_Form* g = New_Doc();
  Bring_Up(g, second);
  ASSERT_EQ(g->Record_Edit_Block(), 0);
  Close_At(second, "3", "A");
  EXPECT_NE(g->Do_Delete(), 0);
  EXPECT_EQ(Stored("DOC_NO", second, "ANAME"), "Approved meanwhile") << "not deleted";
  EXPECT_THAT(shown, ::testing::Contains(::testing::HasSubstr("Closed by approval level")));

  // The entitled approver edits it.
  As("L3");
  Doc_Form* h = New_Doc();
  Bring_Up(h, second);
  EXPECT_EQ(h->Record_Edit_Block(), 0);
  h->Header("Corrected by L3", "1001");
  EXPECT_EQ(h->Do_Save(), 0);
  EXPECT_EQ(Stored("DOC_NO", second, "ANAME"), "Corrected by L3");
  EXPECT_EQ(Stored("DOC_NO", second, "CLOSE_LEVEL"), "3") << "his save keeps the approval";
  EXPECT_EQ(Stored("DOC_NO", second, "S_APPROVED"), "A");
}

TEST_P(Approval_Roads_Test, AParkedRecordComesBackAsItIsStoredWithItsBlocks) {
  const std::string doc = Owner_Saves("Parked document");
  As("L1");
  auto park = [&](Doc_Form* f) {
    host.on_form("TRep_Config_Caption", [](platform::Form& dialog) {
      platform::Application::instance().process_messages();
      platform::simulate_typing(dialog, "mine");
      platform::simulate_key(dialog, platform::vk::kReturn);
      return dialog.modal_result();
    });
    Press(f, 'S', platform::ShiftState(platform::Shift::ssCtrl));
  };
  auto take_back = [&](Doc_Form* f) {
    host.on_form("GET_FORM_DATA_IMAGE", [](platform::Form& chooser) {
      platform::simulate_key(chooser, platform::vk::kReturn);
      return chooser.modal_result();
    });
    Press(f, 'R', platform::ShiftState(platform::Shift::ssCtrl));
  };

  // Approved to the top while parked: it comes back read-only at its level.
  Doc_Form* f = New_Doc();
  Bring_Up(f, doc);
  f->Header("Typed before parking", "1001");
  park(f);
  f->Clear_Form();
  Close_At(doc, "3", "A");
  take_back(f);
  EXPECT_EQ(Trim_Text(f->Ctrl("ANAME")->AsText()), "Typed before parking") << "the parked values laid over";
  EXPECT_EQ(f->RecExist(), LOGIC_TRUE);
  EXPECT_EQ(f->F_record_Close_Level, 3);
  EXPECT_EQ(f->Record_Edit_Block(), REC_CLOSED_BY_LEVEL);
  EXPECT_NE(f->Do_Save(), 0);
  EXPECT_EQ(Stored("DOC_NO", doc, "ANAME"), "Parked document");
  EXPECT_EQ(Stored("DOC_NO", doc, "S_APPROVED"), "A") << "the approval is not wiped";
  delete f;

  // Taken meanwhile by another instance: it comes back held.
  Close_At(doc, "0", "N");
  Doc_Form* g = New_Doc();
  Bring_Up(g, doc);
  g->Header("Typed before the other took it", "1001");
  park(g);
  g->Clear_Form();
  instance_ = "T$GL01";
  set_session_user_id(session_id(), "L2");
  ASSERT_EQ(Set_Rec_Lock(session_id(), "GL", "ZT_DOC", doc, "ZT_DOC_FORM"), 0);
  instance_ = "T$GL00";
  set_session_user_id(session_id(), "L1");
  take_back(g);
  EXPECT_EQ(g->Record_Edit_Block(), REC_IN_USE);
  EXPECT_NE(g->Do_Save(), 0);
  EXPECT_EQ(Stored("DOC_NO", doc, "ANAME"), "Parked document");
  ASSERT_EQ(Release_Form_Locks(session_id(), "ZT_DOC_FORM"), 0);
  delete g;
  Exec_Sql(session_id(), {"Delete From &S_CONCURENCY_TBL"});

  // Changed by another user while parked: the save finds the change instead of writing over it.
  Doc_Form* h = New_Doc();
  Bring_Up(h, doc);
  h->Header("L1's parked text", "1001");
  park(h);
  h->Clear_Form();
  Store(doc, "ANAME", "L2's stored text");
  take_back(h);
  EXPECT_EQ(h->Record_Edit_Block(), 0);
  EXPECT_NE(h->Do_Save(), 0);
  EXPECT_EQ(Stored("DOC_NO", doc, "ANAME"), "L2's stored text");
}

TEST_P(Approval_Roads_Test, RaisingALevelAndItsRequestAreOneUnitOfWork) {
  const std::string doc = Owner_Saves("Needs approval");
  As("L1");
  Doc_Form* f = New_Doc();
  Bring_Up(f, doc);
  // The request is written and then the unit fails: neither the level nor the request stays, and L1
  // is told.
  const T_Approval_Services real = Approval_Services();
  T_Approval_Services failing = real;
  failing.send_request = [&real](std::string_view sid, std::string_view user, int level, std::string_view dict,
                                 std::string_view key) {
    EXPECT_EQ(real.send_request(sid, user, level, dict, key), 0);
    return T_Result{-1057};
  };
  Set_Approval_Services(failing);
  const std::size_t before = shown.size();
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_CLOSE_LEVEL"));
  platform::Application::instance().process_messages();
  Set_Approval_Services(real);
  EXPECT_EQ(Stored("DOC_NO", doc, "CLOSE_LEVEL"), "0") << "no level without its request";
  EXPECT_EQ(f->F_record_Close_Level, 0);
  EXPECT_EQ(Count_Rows("S_DUREVE_TBL"), 0) << "no request without its level";
  EXPECT_GT(shown.size(), before + 1) << "the failure is said";
  delete f;

  // Both stored.
  Doc_Form* g = New_Doc();
  Bring_Up(g, doc);
  platform::simulate_click(*g->Panel()->Button("SYS_BTN_CLOSE_LEVEL"));
  platform::Application::instance().process_messages();
  EXPECT_EQ(Stored("DOC_NO", doc, "CLOSE_LEVEL"), "1");
  As("L2");
  ASSERT_EQ(Refresh_Dureve(session_id()), 0);
  ASSERT_EQ(Shared_Dureve().Receive.Count(), 1);
  EXPECT_EQ(Shared_Dureve().Receive.Get(0)->Attachments.Get_AsText(), "ZT_DOC;" + doc);
}

// The close-level button moves the level only from the one stored when it is clicked: L1's raise
// (loaded at 0) and his withdrawal (loaded at 1) after L3 approved the document to the top meanwhile
// leave it approved, said once; so does a raise after L2 raised it meanwhile (a change within his
// reach, but not what he loaded). Nobody changed it: his raise and his withdrawal are stored.
TEST_P(Approval_Roads_Test, TheCloseLevelButtonMovesNoLevelChangedMeanwhile) {
  const std::string doc = Owner_Saves("Needs approval");
  const auto times = [&](T_Result code) {
    return std::count_if(shown.begin(), shown.end(), [&](const std::string& text) {
      return text.find(Get_Message_LText(code)) != std::string::npos;
    });
  };
  const auto click = [&](const std::string& loaded, const std::string& user,
                         const std::function<void()>& meanwhile) {
    Close_At(doc, loaded, "N");
    As(user);
    Doc_Form* f = New_Doc();
    Bring_Up(f, doc);
    EXPECT_EQ(f->Record_Edit_Block(), 0);
    O_Bar_Btn* button = f->Panel()->Button("SYS_BTN_CLOSE_LEVEL");
    EXPECT_TRUE(button->enabled()) << user << " at " << loaded;
    meanwhile();
    shown.clear();
    platform::simulate_click(*button);
    platform::Application::instance().process_messages();
    delete f;
    return Stored("DOC_NO", doc, "CLOSE_LEVEL") + "/" + Stored("DOC_NO", doc, "S_APPROVED");
  };
  for (const char* loaded : {"0", "1"}) {
    EXPECT_EQ(click(loaded, "L1", [&] { Close_At(doc, "3", "A"); }), "3/A") << "loaded at " << loaded;
    EXPECT_EQ(times(REC_CLOSED_BY_LEVEL), 1) << ::testing::PrintToString(shown);
  }
  EXPECT_EQ(click("1", "L2", [&] { Close_At(doc, "2", "N"); }), "2/N");
  EXPECT_EQ(times(RECORD_CHANGED), 1) << ::testing::PrintToString(shown);

  EXPECT_EQ(click("0", "L1", [] {}), "1/N") << ::testing::PrintToString(shown);
  EXPECT_EQ(click("1", "L1", [] {}), "0/N") << ::testing::PrintToString(shown);
}

INSTANTIATE_TEST_SUITE_P(Engines, Approval_Roads_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
