// Several users saving new documents through the document form at once, as separate processes on
// one data location (this test program started again, running only the saver below): each types the
// document's description, adds its line and presses F2, and writes down what it was told. Afterwards:
// every document was saved the first time and is stored as its saver left it, with its own line, and
// no number was given twice. The savers of one table draw their numbers one after the other under
// the table's numbering lock, so none of them is ever told that its number was taken.
//
// ZYL_FORM_SAVERS and ZYL_FORM_SAVES raise the number of processes and documents per process.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data_form_fixture.h"
#include "foundation/numbers.h"
#include "platform/db/connection.h"
#include "platform/ui/edits.h"
#include "platform/ui/simulated_input.h"
#include "tests/spawn_case.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

constexpr const char* kSaverEnv = "ZYL_FORM_SAVER";

int Env_Int(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

std::string Descr(int saver, int seq) { return "s" + std::to_string(saver) + "-" + std::to_string(seq); }
long double Amount(int saver, int seq) { return saver * 1000 + seq; }

class Form_Savers_Test : public Data_Form_Test {};

TEST_P(Form_Savers_Test, DocumentsSavedAtOnceThroughTheFormAreAllKeptEachUnderANumberOfItsOwn) {
  const int savers = Env_Int("ZYL_FORM_SAVERS", maria() ? 8 : 4);
  const int saves = Env_Int("ZYL_FORM_SAVES", 8);
  std::vector<std::string> outputs;
  std::vector<pid_t> children;
  for (int saver = 1; saver <= savers; ++saver) {
    outputs.push_back(location().folder() + "form_saver" + std::to_string(saver) + ".txt");
    const pid_t pid = test_support::Spawn_Test_Case(
        "Form_Saver.SavesDocumentsThroughTheForm",
        {std::string(kSaverEnv) + "=" + location().folder() + "|" + outputs.back() + "|" + std::to_string(saver) + "|" +
             std::to_string(saves),
         "QT_QPA_PLATFORM=offscreen"});
    ASSERT_GT(pid, 0);
    children.push_back(pid);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a saver process failed";
  }

  std::map<std::string, std::pair<int, int>> saved;  // number -> saver, sequence
  int acknowledged = 0;
  for (const std::string& name : outputs) {
    std::ifstream in(name);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string what, number;
      int saver = 0, seq = 0;
      words >> what >> number >> saver >> seq;
      if (what != "SAVED") {
        ADD_FAILURE() << "a saver was told: " << line;
        continue;
      }
      ++acknowledged;
      EXPECT_TRUE(saved.emplace(number, std::pair{saver, seq}).second) << "number " << number << " given twice";
    }
  }
  EXPECT_EQ(acknowledged, savers * saves);
  for (const auto& [number, who] : saved) {
    SCOPED_TRACE("document " + number);
    const auto [saver, seq] = who;
    const std::string doc = "A.DOC_NO = \"" + number + "\"";
    EXPECT_EQ(Count(kHdr, doc + " And A.ANAME = \"" + Descr(saver, seq) + "\""), 1);
    EXPECT_EQ(Count(kLines, doc), 1);
    EXPECT_EQ(Count(kLines, doc + " And A.AMOUNT = " + Num2Text(Amount(saver, seq))), 1);
  }
  // Nothing stored that nobody was told about.
  EXPECT_EQ(Count(kHdr), acknowledged);
  EXPECT_EQ(Count(kLines), acknowledged);
  // Every number was drawn under the table's numbering lock: on a server its lock row, on SQLite the
  // file's write lock every unit of work takes at its start (no row is made there).
  O_Flds lock_key;
  lock_key.Add_Text_Fld("NUM_TABLE", Upper_Text(kHdr));
  O_Flds lock_row;
  const T_Result lock_read = Read_Rec(session_id(), "S_AUTO_NUM_TBL", &lock_key, "", &lock_row);
  if (maria()) {
    ASSERT_EQ(lock_read, 0);
    EXPECT_GE(lock_row.get_num("DRAWS"), acknowledged);
  } else {
    EXPECT_NE(lock_read, 0) << "a lock row was made on SQLite";
  }
  std::cout << savers << " savers through the form: " << acknowledged << " documents saved\n";
}

INSTANTIATE_TEST_SUITE_P(Engines, Form_Savers_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

// The saver of the test above, run in a process of its own; skipped in an ordinary run. It opens the
// location the test prepared and saves its documents through a shown document form.
TEST(Form_Saver, SavesDocumentsThroughTheForm) {
  const char* env = std::getenv(kSaverEnv);
  if (env == nullptr || *env == '\0') GTEST_SKIP() << "runs only as a saver process";
  const T_Strings parts = Split2List(env, "|");
  ASSERT_EQ(parts.size(), 4u);
  const std::string& folder = parts[0];
  const int saver = std::stoi(parts[2]);
  const int saves = std::stoi(parts[3]);
  std::ofstream out(parts[1]);

  Free_Session_List();
  Basic_Session_List().main_path = folder;
  Load_Engine_Choice_From(folder);
  Session_List().global_session()->path(folder);
  o_session& session = *Session_List().global_session();
  const std::string sid = session.session_id();
  Doc_Tbls();
  create_system_tables();
  session.comp_id("001");
  set_session_user_id(sid, "U" + std::to_string(saver));
  Register_Doc_Dicts();
  platform::ScriptedModalHost host;
  platform::Application::instance().set_modal_host(&host);
  // The number shown after each save, and any other message, are answered at once.
  Set_Message_Dialog([](T_Language, const std::string&, const std::string&, T_Msg_Dlg_Kind) { return LOGIC_TRUE; });

  auto* f = new Doc_Form(&platform::Application::instance(), sid);
  f->Complete_Creation();
  f->set_full_permission();
  f->Language(T_Language::LATIN);
  f->Activate_Form();
  f->show();
  platform::Application::instance().process_messages();
  std::string committed;
  f->F_After_Commit = [&](platform::Component*) { committed = Trim_Text(f->Ctrl("DOC_NO")->AsText()); };

  for (int seq = 0; seq < saves; ++seq) {
    O_Control* descr = f->Ctrl("ANAME");
    ASSERT_TRUE(f->focus_control(descr->Edit_Ctrl(), true));
    if (auto* edit = dynamic_cast<platform::Edit*>(descr->Edit_Ctrl())) edit->select_all();
    platform::simulate_typing(*f, Descr(saver, seq));
    f->lines->Add_Line("1001", Amount(saver, seq));
    committed.clear();
    f->F_Op_Error = 0;
    platform::simulate_key(*f, platform::vk::f(2));
    platform::Application::instance().process_messages();
    if (!committed.empty())
      out << "SAVED " << committed << " " << saver << " " << seq << std::endl;
    else
      out << "FAILED " << f->F_Op_Error << " " << saver << " " << seq << std::endl;
    // A refused document is not tried again: the form is cleared for the next one.
    if (committed.empty()) f->Do_Clear_Form(f);
  }
  delete f;
  platform::Application::instance().set_modal_host(nullptr);
  Set_Message_Dialog(nullptr);
  Free_Registered_Dicts();
  Free_Session_List();
  platform::Connection::release_shared();
}

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
