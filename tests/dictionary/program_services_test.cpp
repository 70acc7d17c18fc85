// The services the program's start-up installs (Install_Program_Services), each proved through that
// one installer on every engine: the fixture installs nothing else. Stored message rows reach the
// catalogue; object conditions filter rows; loading a company brings its own dictionaries into the
// cache; stored system parameters reach the process-wide set; the version date is set.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "database/query.h"
#include "database/sessions.h"
#include "database/records.h"
#include "dictionary/companies.h"
#include "dictionary/dict_lists.h"
#include "dictionary/program_services.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/messages.h"
#include "foundation/sys_params.h"
#include "voucher_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using test_vouchers::kAccTable;
using test_vouchers::kLineTable;
using test_vouchers::Voucher_Test;

class Program_Services_Test : public Voucher_Test {
 protected:
  void TearDown() override {
    Free_Companies_And_Modules();
    Voucher_Test::TearDown();
  }

  void Add_Row(const char* table, std::initializer_list<std::pair<const char*, std::string>> fields) {
    O_Flds row;
    for (const auto& [name, value] : fields) row.Add_Text_Fld(name, value);
    ASSERT_EQ(Add_Rec(session_id(), "GL", table, row), 0) << table;
  }

  // A dictionary defined in this process as the ledger defines its voucher types.
  T_Result Define(const std::string& id, const std::string& lname) {
    O_Flds record;
    record.Add_Text_Fld("DICT_ID", id);
    record.Add_Text_Fld("AFLD_NAME", id + "_NO");
    record.Add_Text_Fld("ANAME", "تعريف");
    record.Add_Text_Fld("LNAME", lname);
    return define_dict_from_flds(session_id(), "GL", record);
  }
};

TEST_P(Program_Services_Test, AStoredMessageRowReachesTheCatalogue) {
  // The catalogue is process-wide: each engine asks for a code of its own.
  const T_Result code = maria() ? -7713 : -7712;
  O_Flds row;
  row.Add_Num_Fld("MESSAGE_ID", code);
  row.Add_Num_Fld("OFFSET", -7700);
  row.Add_Num_Fld("MODULE_MESSAGE_ID", code + 7700);
  row.Add_Text_Fld("ATEXT", "رسالة مخزنة");
  row.Add_Text_Fld("LTEXT", "Stored message");
  ASSERT_EQ(Add_Rec(session_id(), "00", "S_SYS_MESSAGE_TBL", row), 0);
  EXPECT_EQ(Get_Message_LText(code), "Stored message");
  EXPECT_EQ(Get_Message_AText(code), "رسالة مخزنة");
}

TEST_P(Program_Services_Test, AnObjectConditionFiltersTheRows) {
  Add_Row(kAccTable, {{"ACC_ID", "10100"}, {"ANAME", "held"}, {"HELD", "1"}});
  Add_Row(kAccTable, {{"ACC_ID", "10200"}, {"ANAME", "open"}, {"HELD", "0"}});
  Add_Row(kLineTable, {{"TRANS_NO", "000001"}, {"COUNTER", "1"}, {"ACC_ID", "10100"}, {"AMOUNT", "5"}});
  Add_Row(kLineTable, {{"TRANS_NO", "000001"}, {"COUNTER", "2"}, {"ACC_ID", "10200"}, {"AMOUNT", "7"}});

  O_Query query;
  query.session_id(session_id());
  query.SQL = {"Select Sum(L.AMOUNT) TOTAL", "From &" + std::string(kLineTable) + " L"};
  query.Obj_Where = {"##ZT_ACC%%^^" + std::string(kLineTable) + "@@ $$HELD = \"1\""};
  ASSERT_EQ(query.Open_Query(session_id()), 0);
  // Only the held account's line: an object condition dropped silently would give 12.
  EXPECT_EQ(query.AsNum("TOTAL"), 5);
}

TEST_P(Program_Services_Test, LoadingACompanyBringsItsOwnDictionaries) {
  // Company 001 is the fixture's.
  ASSERT_EQ(Define("ZT_OWN", "Own entry"), 0);
  get_session_dict_lists(session_id())->clear_dict_lists();
  ASSERT_EQ(get_cached_comp_dict(session_id(), "001", "ZT_OWN"), nullptr);

  ASSERT_NE(create_module_company(session_id(), "GL", "001"), nullptr);
  const O_Dict* loaded = get_cached_comp_dict(session_id(), "001", "ZT_OWN");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Obj_Name.LText(), "Own entry");
}

TEST_P(Program_Services_Test, StoredSystemParametersReachTheProcessWideSet) {
  Add_Row("S_PARAM_TBL",
          {{"COMP_NO", "NO"}, {"USER_NO", "NO"}, {"PARAM_ID", "S_PASSWORD_LEN"}, {"PARAM_VAL", "8"}});
  // The program starts again on the same location and opens it, as its start-up does.
  location().Use_In_Global_Session();
  ASSERT_EQ(Start_Data_Location(session_id()), 0);
  EXPECT_EQ(get_session_params(session_id()).get_param_int("S_PASSWORD_LEN"), 8);
  EXPECT_EQ(Main_Sys_Params().get_param_int("S_PASSWORD_LEN"), 8);
}

TEST_P(Program_Services_Test, TheVersionDateIsSet) {
  O_Main_Data().Version_Year.clear();
  O_Main_Data().Upgrade_No.clear();
  Install_Program_Services();
  EXPECT_EQ(O_Main_Data().Version_Year.size(), 4u);
  EXPECT_FALSE(O_Main_Data().Upgrade_No.empty());
}

TEST_P(Program_Services_Test, ADictionaryDefinedHereLoadsAgainAfterTheCacheIsCleared) {
  // The company's row list is read before the definition is saved, as a running program has it.
  ASSERT_FALSE(comp_dict_ids_has(session_id(), "001", "ZT_LATE"));
  ASSERT_EQ(Define("ZT_LATE", "Defined late"), 0);
  get_session_dict_lists(session_id())->clear_dict_lists();
  const O_Dict* loaded = get_session_dict(session_id(), "ZT_LATE");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Obj_Name.LText(), "Defined late");
}

TEST_P(Program_Services_Test, SessionDictionaryListsAndCopies) {
  ASSERT_EQ(Define("ZT_LIST", "Listed"), 0);
  O_Dict* entry = get_session_dict(session_id(), "ZT_LIST");
  ASSERT_NE(entry, nullptr);
  const std::unique_ptr<O_comp_Dict_List> list = get_session_dict_list(session_id());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Get_By_Id("ZT_LIST"), entry);  // the session's own entry, not a copy
  EXPECT_EQ(get_cached_comp_dict(session_id(), "001", "ZT_LIST"), entry);
  EXPECT_EQ(get_session_dict_by_fld_name(session_id(), "ZT_LIST_NO"), entry);

  auto added = std::make_unique<O_Dict>("ZT_ADDED");
  ASSERT_EQ(add_dict_to_session(session_id(), added.get()), added.get());
  O_Dict* owned = added.release();  // the session owns it now
  auto twin = std::make_unique<O_Dict>("ZT_ADDED");
  EXPECT_EQ(add_dict_to_session(session_id(), twin.get()), nullptr);  // one entry per id: stays ours

  // A session copied from this one holds copies of the entries, not the same objects.
  o_session other("ZT_OTHER_SESSION");
  other.copy_from_session(session());
  auto* lists = dynamic_cast<o_comp_dict_lists*>(other.dict_list());
  ASSERT_NE(lists, nullptr);
  O_Dict* copied = lists->get_comp_dict("001", "ZT_ADDED");
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, owned);
  O_Dict* copied_list = lists->get_comp_dict("001", "ZT_LIST");
  ASSERT_NE(copied_list, nullptr);
  EXPECT_EQ(copied_list->Obj_Name.LText(), "Listed");
}

TEST_P(Program_Services_Test, TheLocationsFilesAreTheOwnersOnly) {
  // Something written, so the embedded engine has its write-ahead files open.
  Add_Row(kAccTable, {{"ACC_ID", "10100"}, {"ANAME", "cash"}});
  ASSERT_EQ(Log_Error(session_id(), "a line of the error log"), 0);
  std::vector<std::string> files = {"ERRLog.Log"};
  if (!maria()) files.insert(files.end(), {"ZYLDATA.DB", "ZYLDATA.DB-wal", "ZYLDATA.DB-shm"});
  for (const std::string& name : files) {
    struct stat info {};
    ASSERT_EQ(::stat((location().folder() + name).c_str(), &info), 0) << name;
    EXPECT_EQ(info.st_mode & 077, 0u) << name << " is open to other local users";
  }
}

TEST_P(Program_Services_Test, ADataFolderWrittenWithoutItsClosingSlashWorks) {
  std::string folder = location().folder();
  folder.pop_back();
  session().path(folder);
  EXPECT_EQ(session().path(), location().folder());
  ASSERT_EQ(session_start_transaction(session_id()), 0);  // once -1055 while reads worked
  Add_Row(kAccTable, {{"ACC_ID", "10100"}, {"ANAME", "cash"}});
  EXPECT_EQ(session_end_transaction(session_id()), 0);
  EXPECT_EQ(Count(kAccTable), 1);
  set_session_path(session_id(), folder);
  EXPECT_EQ(get_session_path(session_id()), location().folder());
}

INSTANTIATE_TEST_SUITE_P(Engines, Program_Services_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
