// The roads of a document form as the user drives them with the keyboard and the mouse: DELETE takes
// the key being typed first and deletes only the record that is loaded, with that record's checks;
// a data-bound grid that the form's code never registered saves, loads and deletes with the header.

#include <functional>

#include "bound_doc_fixture.h"
#include "platform/db/connection.h"
#include "platform/db/result_set.h"
#include "platform/ui/edits.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

namespace vk = platform::vk;

// Types into a box of the form as the user does: focus, select what is there, type; `leave` ends
// the typing with Enter.
void Type_Into(Doc_Form* f, const char* id, const std::string& text, bool leave) {
  O_Control* c = f->Ctrl(id);
  ASSERT_TRUE(f->focus_control(c->Edit_Ctrl(), true));
  if (auto* edit = dynamic_cast<platform::Edit*>(c->Edit_Ctrl())) edit->select_all();
  platform::simulate_typing(*f, text);
  if (leave) platform::simulate_key(*f, vk::kReturn);
  platform::Application::instance().process_messages();
}

class Form_Roads_Test : public Data_Form_Test {
 protected:
  // A shown document form, as the user has it on the screen; its key, as a designed form's, looks
  // its record up when left.
  Doc_Form* Shown_Doc_Form() {
    Doc_Form* f = New_Doc_Form();
    f->Ctrl("DOC_NO")->F_Validate_key = LOGIC_TRUE;
    f->show();
    platform::Application::instance().process_messages();
    return f;
  }
  // Saves documents 000001 .. 00000n, each with one line of its own account.
  void Save_Documents(Doc_Form* f, int n) {
    for (int i = 1; i <= n; ++i) {
      f->Header("Document " + std::to_string(i), "1001");
      f->lines->Add_Line("100" + std::to_string(i), i);
      ASSERT_EQ(f->Do_Save(), 0) << i;
    }
  }
  void Set_Posted(const char* doc) {
    O_Flds key, data;
    key.Add_Text_Fld("DOC_NO", doc);
    data.Add_Text_Fld("POSTED", "1");
    ASSERT_EQ(Update_Rows(session_id(), kHdr, &key, "", data), 0);
  }
  bool Stored(const char* doc) { return Count(kHdr, std::string("A.DOC_NO = \"") + doc + "\"") == 1; }
  long long Lines_Of(const char* doc) { return Count(kLines, std::string("A.DOC_NO = \"") + doc + "\""); }
};

// Loaded 000001, typed 000002 into the key without leaving it, pressed F3 (DELETE).
TEST_P(Form_Roads_Test, DeleteTakesTheTypedKeyFirstAndDeletesOnlyTheLoadedRecordWithItsChecks) {
  const struct {
    const char* name;
    bool posted;     // 000002 is posted
    bool locked;     // another user holds 000002
    bool deletes;    // 000002 is deleted
  } cases[] = {
      {"a plain document: it is loaded, then deleted", false, false, true},
      {"a posted document: loaded read-only, refused", true, false, false},
      {"a document another user holds: refused", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Delete_All_Rows(session_id(), kHdr), 0);
    ASSERT_EQ(Delete_All_Rows(session_id(), kLines), 0);
    Doc_Form* f = Shown_Doc_Form();
    Save_Documents(f, 2);
    if (c.posted) Set_Posted("000002");
    if (c.locked) {
      Main_Sys_Params().use_concurency('1');
      Set_Lock_Instance_Services({[&] { return instance; }, [&](std::string_view i) { return live.count(std::string(i)) > 0; }});
      instance = "T$GL01";
      set_session_user_id(session_id(), "ALI");
      ASSERT_EQ(Set_Rec_Lock(session_id(), "GL", "ZT_DOC", "000002", "ZT_DOC_FORM"), 0);
      instance = "T$GL00";
      set_session_user_id(session_id(), "SAM");
    }
    Type_Into(f, "DOC_NO", "000001", true);
    ASSERT_EQ(f->RecExist(), LOGIC_TRUE);
    ASSERT_EQ(f->Ctrl("ANAME")->AsText(), "Document 1");
    Type_Into(f, "DOC_NO", "000002", false);
    shown.clear();
    platform::simulate_key(*f, vk::f(3));
    platform::Application::instance().process_messages();

    EXPECT_TRUE(Stored("000001"));
    EXPECT_EQ(Lines_Of("000001"), 1);
    EXPECT_EQ(Stored("000002"), !c.deletes);
    EXPECT_EQ(Lines_Of("000002"), c.deletes ? 0 : 1);
    EXPECT_EQ(Log_Rows("15"), c.deletes ? 1 : 0);
    if (c.deletes) {
      EXPECT_EQ(Count("S_TRANS_LOG_TBL", "A.OP_TYPE = \"15\" And A.DICT_VAL = \"000002\""), 1);
    } else {
      // The record the key named is on the form, read-only, and its refusal was shown.
      EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "Document 2");
      EXPECT_FALSE(f->Panel()->Button("SYS_BTN_DELETE")->enabled());
      EXPECT_FALSE(shown.empty());
    }
    delete f;
    Main_Sys_Params().use_concurency('0');
    Remove_Lock_Instance_Services();
    ASSERT_EQ(Delete_All_Rows(session_id(), "S_TRANS_LOG_TBL"), 0);
    ASSERT_EQ(Delete_All_Rows(session_id(), "S_CONCURENCY_TBL"), 0);
  }

  // A key changed without its look-up (a program set it): the record loaded is deleted, by its own
  // serial, and the key shown is left alone.
  Doc_Form* f = Shown_Doc_Form();
  Save_Documents(f, 2);
  Type_Into(f, "DOC_NO", "000001", true);
  ASSERT_TRUE(f->focus_control(f->Ctrl("ANAME")->Edit_Ctrl(), true));
  f->Ctrl("DOC_NO")->AsText("000002");
  platform::simulate_key(*f, vk::f(3));
  platform::Application::instance().process_messages();
  EXPECT_FALSE(Stored("000001"));
  EXPECT_EQ(Lines_Of("000001"), 0);
  EXPECT_TRUE(Stored("000002"));
  EXPECT_EQ(Lines_Of("000002"), 1);
}

// First, next and last, pressed as keys, bring only the records the key could be given by hand.
TEST_P(Form_Roads_Test, NavigationKeepsToTheKeysDictionaryItsValidationAndItsNavigationFilter) {
  for (auto [doc, name] : {std::pair{"P00001", "one"}, {"P00002", "two"}, {"P00003", "three"}, {"P00004", "four"},
                           {"Q00010", "ten"}}) {
    O_Flds row;
    row.Add_Text_Fld("DOC_NO", doc);
    row.Add_Text_Fld("ANAME", name);
    ASSERT_EQ(Add_Rec(session_id(), "GL", kHdr, row), 0);
  }
  O_Dict* dict = get_session_dict(session_id(), "ZT_DOC");
  ASSERT_NE(dict, nullptr);
  const struct {
    const char* name;
    std::function<void(Doc_Form*)> set;
    const char *first, *next, *last;
  } cases[] = {
      {"no filter", [](Doc_Form*) {}, "P00001", "P00002", "Q00010"},
      {"the dictionary's navigation filter",
       [&](Doc_Form*) { dict->navigation_filter = "A.ANAME <> \"two\""; }, "P00001", "P00003", "Q00010"},
      {"the key's validation filter",
       [](Doc_Form* f) {
         f->Ctrl("DOC_NO")->F_valid_Filter_Event = [](O_CustomControl& c) { c.F_valid_Filter = "ANAME <> \"ten\""; };
       },
       "P00001", "P00002", "P00004"},
      {"the dictionary's system prefix",
       [&](Doc_Form*) {
         dict->Use_System_Prefix = '1';
         dict->System_Prefix = "P";
       },
       "P00001", "P00002", "P00004"},
      {"the dictionary's extra filter",
       [&](Doc_Form*) {
         dict->Use_System_Prefix = '1';
         dict->System_Prefix = "P";
         dict->Extra_Filter("A.ANAME <> \"one\"");
       },
       "P00002", "P00003", "P00004"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Doc_Form* f = Shown_Doc_Form();
    c.set(f);
    const auto press = [&](std::uint16_t key, platform::ShiftState shift) {
      platform::simulate_key(*f, key, shift);
      platform::Application::instance().process_messages();
      return Trim_Text(f->Ctrl("DOC_NO")->AsText());
    };
    EXPECT_EQ(press(vk::f(7), platform::Shift::ssCtrl), c.first);
    EXPECT_EQ(press(vk::f(6), {}), c.next);
    EXPECT_EQ(press(vk::f(6), platform::Shift::ssCtrl), c.last);
    delete f;
    dict->navigation_filter.clear();
    dict->Use_System_Prefix = '0';
    dict->System_Prefix.clear();
    dict->Extra_Filter("");
  }
}

// Record locks taken by a form while another form's save runs (its before-save handler consults the
// second form): the lock refused there does not roll the save back, and the lock taken there is
// seen by another user's connection before that save ends (on a server; on SQLite nobody can write
// or see a write while a transaction holds the file). Each instance of a user holds its own row.
TEST_P(Form_Roads_Test, RecordLocksAreWrittenAsUnitsOfWorkOfTheirOwn) {
  Main_Sys_Params().use_concurency('1');
  Set_Lock_Instance_Services({[&] { return instance; }, [&](std::string_view i) { return live.count(std::string(i)) > 0; }});
  live.insert("T$GL02");
  Doc_Form* f = Shown_Doc_Form();
  Save_Documents(f, 2);
  const auto as = [&](const char* in, const char* user) {
    instance = in;
    set_session_user_id(session_id(), user);
  };
  // ALI holds 000002; SAM holds 000001 in a second instance of his.
  as("T$GL01", "ALI");
  ASSERT_EQ(Set_Rec_Lock(session_id(), "GL", "ZT_DOC", "000002", "ZT_DOC_FORM"), 0);
  as("T$GL01", "SAM");
  ASSERT_EQ(Set_Rec_Lock(session_id(), "GL", "ZT_DOC", "000001", "OTHER_FORM"), 0);
  as("T$GL00", "SAM");

  auto other = location().Other_Connection(200);
  ASSERT_NE(other, nullptr);
  const std::string locks = Physical_Table_Name_By_Name(session_id(), "S_CONCURENCY_TBL");
  ASSERT_FALSE(locks.empty());
  // The form consulted is another form: its locks are its own, not released when the first is cleared.
  struct Other_Form : Doc_Form {
    using Doc_Form::Doc_Form;
    std::string Form_Name() const override { return "ZT_OTHER_FORM"; }
  };
  Doc_Form* g = Open_Form(new Other_Form(&platform::Application::instance(), session_id()));
  T_Result held = 0, taken = -1;
  std::size_t seen_by_other = 0;
  f->F_BSv_Ev = [&](platform::Component*, T_Logic& ok) {
    ok = LOGIC_TRUE;
    if (get_session_transaction_depth(session_id()) == 0) return;
    EXPECT_EQ(Load_Doc(g, "000002"), 0);
    held = g->Record_Edit_Block();
    taken = Load_Doc(g, "000001");
    platform::Result_Set rows;
    if (maria() && other->query("SELECT INSTANCEID FROM " + locks + " WHERE DICT_VALUE = ? AND INSTANCEID = ?",
                                {platform::Value("000001"), platform::Value("T$GL00")}, rows) == platform::Db_Status::Ok)
      seen_by_other = rows.row_count();
  };
  Type_Into(f, "ANAME", "Saved beside the locks", false);
  f->lines->Add_Line("1001", 4);
  platform::simulate_key(*f, vk::f(2));
  platform::Application::instance().process_messages();
  EXPECT_EQ(held, REC_IN_USE);  // ALI's: shown read-only
  EXPECT_EQ(taken, 0);
  EXPECT_EQ(g->Record_Edit_Block(), 0);
  // The save stands, and so does the lock taken inside it, beside the second instance's.
  EXPECT_EQ(Count(kHdr, "A.ANAME = \"Saved beside the locks\""), 1);
  EXPECT_EQ(Count("S_CONCURENCY_TBL", "A.DICT_VALUE = \"000001\""), 2);
  if (maria()) {
    EXPECT_EQ(seen_by_other, 1u);
  }

  // The second instance lets the record go: it is still held against ALI.
  as("T$GL01", "SAM");
  ASSERT_EQ(Release_Form_Locks(session_id(), "OTHER_FORM"), 0);
  as("T$GL02", "ALI");
  EXPECT_EQ(Check_Rec_In_Use(session_id(), "ZT_DOC", "000001"), REC_IN_USE);
  EXPECT_EQ(Set_Rec_Lock(session_id(), "GL", "ZT_DOC", "000001", "ZT_DOC_FORM"), REC_IN_USE);
  EXPECT_EQ(Count("S_CONCURENCY_TBL", "A.DICT_VALUE = \"000001\""), 1);
  as("T$GL00", "SAM");
}

class Form_Grid_Roads_Test : public Grid_Lines_Test {};

TEST_P(Form_Grid_Roads_Test, ADataBoundGridTheFormNeverRegisteredSavesLoadsAndDeletesWithTheHeader) {
  auto* f = Open_Form(new Bound_Doc_Form(&platform::Application::instance(), session_id(), false));
  f->Ctrl("DOC_NO")->F_Validate_key = LOGIC_TRUE;
  f->show();
  platform::Application::instance().process_messages();
  f->Header("Grid document", "1001");
  f->Add("1001", 10);
  f->Add("1002", 20);
  // F2 saves: the header and both rows.
  platform::simulate_key(*f, vk::f(2));
  platform::Application::instance().process_messages();
  EXPECT_EQ(Count(kHdr, "A.DOC_NO = \"000001\""), 1);
  EXPECT_EQ(Count(kGLines, "A.DOC_NO = \"000001\""), 2);
  EXPECT_EQ(Count(kGLines, "A.DOC_NO = \"000001\" And A.AMOUNT = 20"), 1);
  EXPECT_EQ(f->bound->Row_Count() == 0 || f->bound->Empty_Row(1) == '1', true);

  // The key typed and left with Enter brings the rows back.
  Type_Into(f, "DOC_NO", "000001", true);
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE);
  EXPECT_EQ(f->account->Get_AsText(2), "1002");

  // F3 deletes them with the header.
  platform::simulate_key(*f, vk::f(3));
  platform::Application::instance().process_messages();
  EXPECT_EQ(Count(kHdr), 0);
  EXPECT_EQ(Count(kGLines), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Form_Grid_Roads_Test, test_db::All_Engines(), test_db::Engine_Test_Name);
INSTANTIATE_TEST_SUITE_P(Engines, Form_Roads_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
