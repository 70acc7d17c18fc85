// Modules and companies: the process-wide lists and their look-ups, the active company of a session,
// and loading, saving and listing companies through the company tables on every engine.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../database/db_fixture.h"
#include "database/data_table.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "dictionary/companies.h"
#include "dictionary/users.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Companies_Test : public ::testing::Test {
 protected:
  // The lists are process-wide and free the modules and companies added to them, which is why the
  // tests create these with new and never delete them.
  void TearDown() override { Free_Companies_And_Modules(); }
};

TEST_F(Companies_Test, ModuleListFindsByIdCaseBlindAndBySessionUnlessBlank) {
  auto* gl = new O_Module("S1", "gl");
  // The id is held in capitals whatever was given.
  EXPECT_EQ(gl->Module_Id(), "GL");
  init_modules_list().Add(gl);
  init_modules_list().Add(new O_Module("S2", "AR"));
  // A second module of the same session and id is not listed twice.
  auto duplicate = std::make_unique<O_Module>("S1", "GL");
  init_modules_list().Add(duplicate.get());
  EXPECT_EQ(init_modules_list().count(), 2);

  EXPECT_EQ(get_session_module("S1", "Gl"), gl);
  // A session id of spaces counts as blank and matches a module of any session; a filled one must
  // match together with the module id.
  EXPECT_EQ(get_session_module("  ", "GL"), gl);
  EXPECT_EQ(get_session_module("S2", "GL"), nullptr);
  EXPECT_EQ(get_session_module("S1", "AR"), nullptr);
  EXPECT_NE(get_session_module("", "ar"), nullptr);
  // An index past the end gives null, so callers have to check for it.
  EXPECT_EQ(init_modules_list().Get_Index(5), nullptr);
}

TEST_F(Companies_Test, ModuleNamesAndDatabaseGroup) {
  auto* gl = new O_Module("S1", "GL");
  gl->Module_Name().Assign("الأستاذ العام", "General Ledger");
  init_modules_list().Add(gl);
  EXPECT_EQ(get_module_lname("gl"), "General Ledger");
  EXPECT_EQ(get_module_aname("GL"), "الأستاذ العام");
  EXPECT_EQ(get_module_lname("ZZ"), "");
  // A later object of a listed id takes the listed names.
  O_Module other("S9", "GL");
  EXPECT_EQ(other.Module_Name().LText(), "General Ledger");
  EXPECT_EQ(other.Periods_Form_Name(), "AbsPeriod_Form");

  EXPECT_EQ(gl->Module_Sig(), "CC");
  EXPECT_EQ(gl->Module_Properties2Flds()->get_text("MODULE_SIG"), "CC");
  // Switching this off empties the signature, and the record made afterwards follows. The record
  // is a copy of the values at the time of the call, so a new one is needed after a change.
  gl->Use_Module_Seg_in_DB_Name('0');
  EXPECT_EQ(gl->Module_Sig(), "");
  const std::unique_ptr<O_Flds> record = gl->Module_Properties2Flds();
  EXPECT_EQ(record->get_text("MODULE_SIG"), "");
  EXPECT_EQ(record->get_text("MODU_LNAME"), "General Ledger");

  O_Flds config;
  config.Add_Text_Fld("MODU_LNAME", "Ledger");
  config.Add_Logic_Fld("INSTALLED", '1');
  // The names in the record replace the ones assigned earlier, and the module is marked as loaded.
  gl->Read_Module_Property(config);
  EXPECT_TRUE(gl->is_loaded_from_disk());
  EXPECT_EQ(gl->Installed(), '1');
  EXPECT_EQ(gl->Module_Name().LText(), "Ledger");
}

TEST_F(Companies_Test, CompanyListMatchesModuleCaseBlindButCompanyAndSessionExactly) {
  auto* company = new O_Company("S1", "001");
  // The module is part of the key the list searches by, together with session and company.
  company->Module_Id("GL");
  Company_List().Add(company);
  EXPECT_EQ(Company_List().Get("S1", "gl", "001"), company);
  // Company ids are compared as text: "01" is not the number 1, and the trailing space in the next
  // check is not trimmed.
  EXPECT_EQ(Company_List().Get("S1", "GL", "01"), nullptr);
  EXPECT_EQ(Company_List().Get("S1", "GL", "001 "), nullptr);
  EXPECT_EQ(Company_List().Get("S2", "GL", "001"), nullptr);
  EXPECT_EQ(Company_List().Get_Item(3), nullptr);
}

// Making a company active clears the flag of the session's previous active company, so the session
// answers the company it switched to whatever the order of the list.
TEST_F(Companies_Test, OnlyTheLastActivatedCompanyOfASessionIsActive) {
  auto* first = new O_Company("S1", "001");
  auto* second = new O_Company("S1", "002");
  auto* elsewhere = new O_Company("S2", "003");
  for (O_Company* company : {first, second, elsewhere}) {
    company->Module_Id("GL");
    Company_List().Add(company);
  }
  // Companies are listed but none is active, so the session has no company; the first in the list
  // is not taken instead.
  EXPECT_EQ(get_session_company("S1"), nullptr);

  // Activated first, so that the two switches in S1 get the chance to disturb it.
  elsewhere->active_comp('1');
  first->active_comp('1');
  EXPECT_EQ(get_session_company("S1"), first);
  second->active_comp('1');
  EXPECT_EQ(first->active_comp(), '0');
  EXPECT_EQ(get_session_company("S1"), second);
  // Another session's active company is left alone.
  EXPECT_EQ(elsewhere->active_comp(), '1');
  EXPECT_EQ(get_session_company("S2"), elsewhere);

  // Switching off the active company leaves the session without one; the earlier company does not
  // become active again.
  second->active_comp('0');
  EXPECT_EQ(get_session_company("S1"), nullptr);
}

TEST_F(Companies_Test, RecordsOfAFreshCompanyAndCompleteNames) {
  O_Company company("S1", "001");
  EXPECT_EQ(company.active_comp(), '0');
  EXPECT_EQ(company.Date_Type(), T_Date_Type::GREGORIAN);
  EXPECT_EQ(company.OLanguage().Mode(), T_Language_Mode::BILENGUAL);
  EXPECT_EQ(company.Config_Loaded(), '0');

  company.Comp_name().Assign("ألفا", "Alpha");
  // Changed from the Gregorian default, so the 0 read from DATE_TYPE below is known to stand for
  // the Hijri calendar.
  company.Date_Type(T_Date_Type::HEJRY);
  const std::unique_ptr<O_Flds> module_row = company.Company_Property2Flds();
  EXPECT_EQ(module_row->get_text("COMP_ID"), "001");
  EXPECT_EQ(module_row->get_text("SYS_PREFIX"), "");
  EXPECT_NE(module_row->Fld_Is_Exist("EDIT_FONT"), nullptr);  // the display defaults follow
  const std::unique_ptr<O_Flds> master_row = company.Main_Company_Property2Flds();
  EXPECT_EQ(master_row->get_text("LNAME"), "Alpha");
  EXPECT_EQ(master_row->get_int("DATE_TYPE"), 0);
  EXPECT_EQ(master_row->get_int("LANG_MODE"), static_cast<int>(T_Language_Mode::BILENGUAL));
  // Only the end is compared, because this test does not fix what comes before the company's name.
  EXPECT_TRUE(company.Complete_LName().ends_with(" Alpha"));
}

// ---------------------------------------------------------------------------------------------
// Through the company tables

class Company_Tables_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    create_system_tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
    // Loading a company overwrites these process-wide currency names, so they are kept here and
    // put back afterwards.
    saved_curr_aname_ = O_Main_Data().Curr_AName;
    saved_curr_lname_ = O_Main_Data().Curr_LName;
  }

  void TearDown() override {
    Free_Companies_And_Modules();
    // Loading a read-only company sets this for the whole process, and the next test would inherit
    // it.
    Main_Sys_Params().Read_Only('0');
    O_Main_Data().Curr_AName = saved_curr_aname_;
    O_Main_Data().Curr_LName = saved_curr_lname_;
    Current_User().Site_is_Prefix = '0';
    Current_User().Site_Id.clear();
    Db_Test::TearDown();
  }

  // Writes only the company's master row and leaves its module row missing, which is the state the
  // loading tests start from. The result is returned so that each test can assert it.
  T_Result Add_Master_Row(const std::string& comp_id, const std::string& lname, T_Logic read_only,
                          int date_type) {
    O_Flds row;
    row.Add_Text_Fld("COMP_ID", comp_id);
    row.Add_Text_Fld("ANAME", "شركة " + lname);
    row.Add_Text_Fld("LNAME", lname);
    row.Add_Text_Fld("CURR_LNAME", "SAR");
    row.Add_Logic_Fld("READ_ONLY", read_only);
    // 0 is Hijri and 1 Gregorian, as the tests that load these rows show.
    row.Add_Num_Fld("DATE_TYPE", date_type);
    row.Add_Num_Fld("LANG_MODE", static_cast<int>(T_Language_Mode::English));
    return Add_Rec(session_id(), "00", "S_Master_Comp_Tbl", row);
  }

  // Keys and values pair by position, MODULE_ID with GL and COMP_ID with the company given.
  T_Result Read_Module_Row(const std::string& comp_id, O_Flds& row) {
    return Read_Rec_By_Keys(session_id(), "S_Module_Comp_Tbl", "MODULE_ID;COMP_ID", "GL;" + comp_id, &row);
  }

  std::string saved_curr_aname_;
  std::string saved_curr_lname_;
};

TEST_P(Company_Tables_Test, LoadsTheCompanyAndCreatesItsMissingModuleRow) {
  ASSERT_EQ(Add_Master_Row("001", "Alpha", '0', 0), 0);
  O_Flds before;
  ASSERT_EQ(Read_Module_Row("001", before), DATA_NOT_EXIST);

  // Reads the master row and, finding no module row, writes one with defaults. Merely asking for a
  // company can therefore change the tables.
  O_Company* company = get_module_company(session_id(), "GL", "001");
  ASSERT_NE(company, nullptr);
  EXPECT_EQ(company->Config_Loaded(), '1');
  EXPECT_EQ(company->Comp_name().LText(), "Alpha");
  EXPECT_EQ(company->Date_Type(), T_Date_Type::HEJRY);
  EXPECT_EQ(company->OLanguage().Mode(), T_Language_Mode::English);
  // Loading also sets values outside the company object: the process-wide currency name, the
  // session's company name and the read-only switch.
  EXPECT_EQ(O_Main_Data().Curr_LName, "SAR");
  EXPECT_EQ(session().basic_session()->comp_lname, "Alpha");
  EXPECT_EQ(Main_Sys_Params().Read_Only(), '0');
  // The same object the next time, from the list.
  EXPECT_EQ(Company_List().Get(session_id(), "gl", "001"), company);
  EXPECT_EQ(get_module_company(session_id(), "GL", "001"), company);

  // The module row now exists with the defaults of a fresh company.
  O_Flds row;
  ASSERT_EQ(Read_Module_Row("001", row), 0);
  EXPECT_EQ(Trim_Text(row.get_text("SYS_PREFIX")), "");
  // An engine may give back an unset date as an empty text or as zeros; both sort at or below
  // "0000-00-00", while a real date sorts above it.
  EXPECT_LE(row.get_date("CLOSE_DATE"), std::string("0000-00-00"));
  EXPECT_EQ(row.get_int("LANGUAGE"), Language2Int(Get_Lang1()));

  // Made active, it is the session's company.
  company->active_comp('1');
  EXPECT_EQ(get_session_company(session_id()), company);
}

TEST_P(Company_Tables_Test, ReadOnlyCompanyAndSitePrefixOfTheUser) {
  ASSERT_EQ(Add_Master_Row("002", "Beta", '1', 1), 0);
  // With this switch on, the user's site id becomes the prefix of the loaded company, whose rows
  // give none.
  Current_User().Site_is_Prefix = '1';
  Current_User().Site_Id = "07";
  O_Company* company = get_module_company(session_id(), "GL", "002");
  ASSERT_NE(company, nullptr);
  EXPECT_EQ(Main_Sys_Params().Read_Only(), '1');
  EXPECT_EQ(company->System_Prefix(), "07");
  EXPECT_EQ(company->Date_Type(), T_Date_Type::GREGORIAN);
}

TEST_P(Company_Tables_Test, MissingCompanyIsReportedAndNotListed) {
  // The failed load does not list the company, so it still belongs to this test and is freed here.
  auto company = std::make_unique<O_Company>(session_id(), "404");
  company->Module_Id("GL");
  EXPECT_EQ(load_company(*company), COMPANY_NOT_EXIST);
  EXPECT_EQ(Company_List().count(), 0);
  O_Flds row;
  // The failure also leaves no module row behind; defaults are written only for a company that has
  // a master row.
  EXPECT_EQ(Read_Module_Row("404", row), DATA_NOT_EXIST);
}

TEST_P(Company_Tables_Test, SavedCompanyReadsBackAndIsListed) {
  ASSERT_EQ(Add_Master_Row("001", "Alpha", '0', 1), 0);
  ASSERT_EQ(Add_Master_Row("002", "Beta", '0', 1), 0);
  O_Company* company = get_module_company(session_id(), "GL", "001");
  ASSERT_NE(company, nullptr);
  company->System_Prefix("01");
  company->Comp_Close_date("2024-06-30");
  company->Consolid_Comp_Id("009");
  company->Comp_name().Assign("ألفا الجديدة", "New Alpha");
  company->Phone("555-0100");
  company->Not_Password('1');  // only an administrator's explicit switch may store this
  ASSERT_EQ(save_company(*company), 0);

  // Without this the next call would return the same object from the list and prove nothing about
  // the tables. The pointer in company is invalid from here on.
  Free_Companies_And_Modules();
  O_Company* again = get_module_company(session_id(), "GL", "001");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->System_Prefix(), "01");
  EXPECT_EQ(again->Close_date(), "2024-06-30");
  EXPECT_EQ(again->Consolid_Comp_Id(), "009");
  EXPECT_EQ(again->Comp_name().AText(), "ألفا الجديدة");
  EXPECT_EQ(again->Phone(), "555-0100");
  // It was set to '1' before the save, yet '0' comes back: an ordinary save does not store this
  // switch.
  EXPECT_EQ(again->Not_Password(), '0');

  // Only companies with a module row are listed: 002 has none until it is read.
  O_Data_Table table;
  ASSERT_EQ(list_module_companies(session_id(), "", table), 0);
  ASSERT_EQ(table.Rows_Count(), 1);
  EXPECT_EQ(table.Get_Cell_AsText("LNAME", 0), "New Alpha");
  // Called only for its effect: the read creates the module row that brings 002 into the list.
  get_module_company(session_id(), "GL", "002");
  ASSERT_EQ(list_module_companies(session_id(), "", table), 0);
  // The table already held one row and now has two, not three: each listing replaces the earlier
  // rows.
  ASSERT_EQ(table.Rows_Count(), 2);
  EXPECT_EQ(table.Get_Cell_AsText("COMP_ID", 1), "002");
  // A condition that matches no company is reported by its own result, not by success with an
  // empty table.
  EXPECT_EQ(list_module_companies(session_id(), "A.SYS_PREFIX = \"99\"", table), COMPANY_NOT_EXIST);
}

// A company first written by save_company has no stored calendar or language: it reads back with the
// defaults (Gregorian, the system's first language), not as a Hijri, Arabic company.
TEST_P(Company_Tables_Test, CompanyWrittenWithoutCalendarKeepsTheDefaults) {
  {
    // Lives only inside this block, so the company read afterwards gets its values from the
    // tables.
    O_Company fresh(session_id(), "005");
    fresh.Module_Id("GL");
    // Set apart from the defaults because, unlike the calendar, the language is stored by this
    // save and has to come back.
    fresh.OLanguage().Lang(T_Language::LATIN);
    fresh.Comp_name().Assign("جاما", "Gamma");
    ASSERT_EQ(save_company(fresh), 0);
  }
  O_Company* company = get_module_company(session_id(), "GL", "005");
  ASSERT_NE(company, nullptr);
  EXPECT_EQ(company->Config_Loaded(), '1');
  EXPECT_EQ(company->Comp_name().LText(), "Gamma");
  EXPECT_EQ(company->Date_Type(), T_Date_Type::GREGORIAN);
  EXPECT_EQ(company->OLanguage().Lang(), T_Language::LATIN);  // from the module row
}

INSTANTIATE_TEST_SUITE_P(Engines, Company_Tables_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
