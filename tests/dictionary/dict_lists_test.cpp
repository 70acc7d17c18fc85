// Dictionary lists: the lists themselves, the start lists, and the loading road on a seeded data
// location (SQLite always, MariaDB when the test server runs): a module definition overridden by a
// company row, missing ids, user-defined ids and the company-row ids kept per company.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../database/db_fixture.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/dict_rows.h"
#include "dictionary/modules.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// ---------------------------------------------------------------------------------------------
// Lists without a database

// A program stopped by exit() from anywhere (the display gone, the platform layer calls exit in the
// middle of a dialog) destroys its statics in reverse order of their making. The sessions' holder is
// made before the first entry, so the process-wide entry list goes first and frees the entries a
// session's company lists still hold: those lists must then let go of them, not free them again.
TEST(DictListsDeathTest, AnExitWhileASessionHoldsEntriesFreesEachEntryOnce) {
  // A fresh process, so the holder below is made before the entry list, as in the program.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static o_comp_dict_lists held("EXIT_TEST");
        held.add_comp_dict("001", new O_Dict("ACC"));
        held.add_comp_dict("002", new O_Dict("JVR"));
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(DictLists, ListKeepsOneEntryPerIdAndFindsCaseBlind) {
  O_Dict_Copy_List list;  // frees what it holds
  auto* acc = new O_Dict("ACC");
  acc->Fld_Names_Arab("GL_AC_ID");
  auto* jvr = new O_Dict("JVR");
  jvr->Fld_Names_Arab("JVR_TYPE;GL_AC_ID");
  EXPECT_TRUE(list.Add(acc));
  EXPECT_TRUE(list.Add(jvr));
  auto duplicate = std::make_unique<O_Dict>("acc");
  EXPECT_FALSE(list.Add(duplicate.get()));
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(acc->Module_Id, "00");  // an entry without module is shared

  EXPECT_EQ(list.Get_By_Id(" acc "), acc);
  EXPECT_EQ(list.Get_By_Id("CC"), nullptr);
  EXPECT_EQ(list.Get_By_fld_name("gl_ac_id"), acc);  // not the entry whose names merely end with it
  EXPECT_EQ(list.Get_By_fld_name("JVR_TYPE;GL_AC_ID"), jvr);
}

TEST(DictLists, MergeReplacesByIdAndSortByStatusPutsLowerFirst) {
  O_Dict_Copy_List owner;
  auto make = [&owner](const char* id, T_Dict_Status status) {
    auto* d = new O_Dict(id);
    d->Status = status;
    owner.Add(d);
    return d;
  };
  O_Dict* v = make("V1", T_Dict_Status::dtVoucher);
  O_Dict* b = make("B1", T_Dict_Status::dtBasic);
  O_Dict* n = make("N1", T_Dict_Status::dtNoStatus);
  O_module_Dict_List target;
  target.Add(v);
  target.Add(b);
  auto replacement = std::make_unique<O_Dict>("V1");
  O_module_Dict_List source;
  source.Add(replacement.get());
  source.Add(n);
  merge_dict_list(target, source);
  EXPECT_EQ(target.count(), 3);
  EXPECT_EQ(target.Get_By_Id("V1"), replacement.get());

  target.Set_Item(target.Get_index("V1"), v);
  sort_dicts_by_status(target);
  EXPECT_EQ(target.Get_Item(0), n);
  EXPECT_EQ(target.Get_Item(1), b);
  EXPECT_EQ(target.Get_Item(2), v);
  EXPECT_EQ(target.Get_By_Id("b1"), b);  // a look-up by id still works after the status order
}

TEST(DictLists, CompanyListsAreMadeOnDemandAndFreeTheirEntries) {
  const int before = All_Dicts_Count();
  {
    o_comp_dict_lists lists("S1");
    O_comp_Dict_List* list = lists.get_comp_list("002");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(list->Comp_Id, "002");
    EXPECT_EQ(list->session_id, "S1");
    EXPECT_EQ(lists.get_comp_list("002"), list);
    lists.add_comp_dict("002", new O_Dict("CC"));
    EXPECT_NE(lists.get_comp_dict("002", "cc"), nullptr);
    EXPECT_EQ(lists.get_comp_dict("001", "cc"), nullptr);
    EXPECT_EQ(All_Dicts_Count(), before + 1);
  }
  EXPECT_EQ(All_Dicts_Count(), before);
}

TEST(DictLists, StartLists) {
  Clear_Dict_Start_Lists();
  add_ctrl_attr_form("b_gl_ac");
  add_ctrl_attr_form("B_GL_AC");
  EXPECT_EQ(form_has_ctrl_attr("B_gl_AC"), '1');
  EXPECT_EQ(form_has_form_attr("B_GL_AC"), '0');
  add_extra_data_dict("cc");
  EXPECT_EQ(dict_has_extra_data("CC"), '1');

  add_dict_close_level("acc", 3);
  add_dict_close_level("ACC", 5);  // the first level given wins
  add_dict_close_level("JVR", -2);
  EXPECT_EQ(dict_has_close_level("Acc"), '1');
  EXPECT_EQ(get_dict_close_level("acc"), 3);
  EXPECT_EQ(get_dict_close_level("JVR"), 0);
  EXPECT_EQ(dict_has_close_level("CC"), '0');
  EXPECT_EQ(get_dict_close_level("CC"), 0);
  Clear_Dict_Start_Lists();
}

// ---------------------------------------------------------------------------------------------
// The loading road on a data location

class Dict_Lists_Db_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Reset();
    Db_Test::SetUp();
    if (IsSkipped()) return;
    create_system_tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
    Install_Dict_Lists();

    // The test module: one account dictionary, as a module writes it.
    auto& gl = Keep_Data_Module(std::make_unique<TDLLModule>("GL"));
    gl.Add_Dict({
        .Id = "ACC",
        .Obj_Name = {"الحساب", "Account"},
        .Format = {.Length = 10, .Pad_Zero = '1'},
        .Caption = {"رقم الحساب", "Account Id"},
        .Name_AFld_Name = "ANAME",
        .Name_LFld_Name = "LNAME",
        .Fld_Names = "GL_AC_ID",
        .Search_id = "S_GL_AC",
        .Form_id = "B_GL_AC",
        .master_Table_Info_Name = "ACC_TABLE",
        .Dict_Visible = '1',
    });
    gl.Add_Dict({.Id = "GL_AC", .Obj_Name = {"", "GL account"}, .Fld_Names = "GL_AC"});
    ASSERT_EQ(register_module_data_modules("GL"), 0);
  }

  void TearDown() override {
    Db_Test::TearDown();
    Reset();
  }

  static void Reset() {
    Free_Kept_Data_Modules();
    Free_Module_Registries();
    Free_Registered_Dicts();
    Forget_Comp_Dict_Ids();
    Forget_Missing_Dicts();
    Clear_Dict_Start_Lists();
  }

  // A company definition row as the definition form would save it (save_dict_def's columns).
  T_Result Add_Comp_Row(const T_Dict_Def& def, const std::string& comp) {
    auto entry = New_Dict(def);
    entry->Comp_Id = comp;
    entry->Module_Id = "GL";
    auto row = entry->copy_dict2disk_Flds();
    return Add_Rec(session_id(), "GL", Dict_Tbl, *row);
  }
  T_Result Add_Sys_Row(const T_Dict_Def& def) {
    auto entry = New_Dict(def);
    entry->Comp_Id = "NO";
    entry->Module_Id = "GL";
    auto row = entry->copy_dict2sys_disk_Flds();
    return Add_Rec(session_id(), "GL", Sys_Dict_Tbl, *row);
  }
  int Cached(const std::string& comp) {
    return get_session_dict_lists(session_id())->get_comp_list(comp)->count();
  }
};

TEST_P(Dict_Lists_Db_Test, ModuleDefinitionOverriddenByCompanyRow) {
  const std::string comp = get_session_comp_id(session_id());
  ASSERT_EQ(Add_Comp_Row({.Id = "ACC",
                          .Obj_Name = {"حساب الشركة", "Company account"},
                          .Format = {.Levels = {2, 3, 4}},
                          .Caption = {"", "Company Account Id"},
                          .Name_AFld_Name = "OTHER_NAME",
                          .Fld_Names = "OTHER_ID",
                          .Search_id = "S_OTHER",
                          .Form_id = "B_OTHER",
                          .master_Table_Info_Name = "OTHER_TABLE",
                          .Dict_Visible = '1'},
                         comp),
            0);

  O_Dict* acc = get_session_dict(session_id(), "acc");
  ASSERT_NE(acc, nullptr);
  EXPECT_EQ(acc->Id(), "ACC");
  EXPECT_EQ(acc->is_module_assigned(), '1');
  EXPECT_EQ(acc->is_load_from_disk(), '1');
  EXPECT_EQ(acc->Module_Id, "GL");
  // Replaced by the company row: captions, object name, format.
  EXPECT_EQ(acc->Caption.LText(), "Company Account Id");
  EXPECT_EQ(acc->Caption.AText(), "رقم الحساب");  // a blank column keeps the module's text
  EXPECT_EQ(acc->Obj_Name.LText(), "Company account");
  EXPECT_EQ(acc->max_levels(), 3);
  EXPECT_EQ(acc->Format.Levels().Get(3), 4);
  // Kept from the module: key and name columns, forms and table.
  EXPECT_EQ(acc->AFld_Name(), "GL_AC_ID");
  EXPECT_EQ(acc->Name_AFld_Name, "ANAME");
  EXPECT_EQ(acc->Form_id, "B_GL_AC");
  EXPECT_EQ(acc->Search_id, "S_GL_AC");
  EXPECT_EQ(acc->master_Table_Info_Name(), "ACC_TABLE");

  // The cache answers later look-ups, also under the replaced form of an id.
  EXPECT_EQ(get_session_dict(session_id(), "ACC"), acc);
  O_Dict* gl_ac = get_session_dict(session_id(), "GL_AC");
  ASSERT_NE(gl_ac, nullptr);
  EXPECT_EQ(get_session_dict(session_id(), "gl-ac"), gl_ac);
  // The registry's own entry is untouched by the company row.
  EXPECT_EQ(get_registered_dicts().Get_By_Id("ACC")->Caption.LText(), "Account Id");
}

TEST_P(Dict_Lists_Db_Test, UnknownIdIsRecordedOnceAndLeavesNothingCached) {
  const std::string comp = get_session_comp_id(session_id());
  const int cached = Cached(comp);
  EXPECT_EQ(get_session_dict(session_id(), "NO_SUCH"), nullptr);
  EXPECT_EQ(get_session_dict(session_id(), "no_such"), nullptr);
  EXPECT_EQ(Cached(comp), cached);
  EXPECT_EQ(missing_dict_recorded(session_id(), "No_Such"), '1');
  EXPECT_EQ(get_session_dict(session_id(), ""), nullptr);
}

TEST_P(Dict_Lists_Db_Test, SystemRowAndUserDefinedRow) {
  const std::string comp = get_session_comp_id(session_id());
  ASSERT_EQ(Add_Sys_Row({.Id = "CUR", .Caption = {"", "Currency"}, .Fld_Names = "CUR_ID"}), 0);
  // A system row for a user-defined id is never read: the company row alone builds it.
  ASSERT_EQ(Add_Sys_Row({.Id = "DICT_CAR", .Caption = {"", "System car"}, .Fld_Names = "SYS_ID"}), 0);
  ASSERT_EQ(Add_Comp_Row({.Id = "DICT_CAR", .Caption = {"", "Car"}, .Fld_Names = "CAR_ID"}, comp), 0);

  O_Dict* cur = get_session_dict(session_id(), "CUR");
  ASSERT_NE(cur, nullptr);
  EXPECT_EQ(cur->Caption.LText(), "Currency");
  EXPECT_EQ(cur->is_module_assigned(), '0');

  O_Dict* car = get_session_dict(session_id(), "DICT_CAR");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->Caption.LText(), "Car");
  EXPECT_EQ(car->AFld_Name(), "CAR_ID");
}

// A JV type gets a voucher entry of its own from a short record; its definition row is saved, and a
// session that starts afresh reads the same entry back.
TEST_P(Dict_Lists_Db_Test, ShortRecordDefinesAndSavesAVoucherEntry) {
  O_Flds record;
  record.Add_Text_Fld("DICT_ID", "jvr_sal");
  record.Add_Text_Fld("MASTER_DICT_ID", "JVR");
  record.Add_Text_Fld("AFLD_NAME", "JVR_TYPE;TRANS_NO");
  record.Add_Text_Fld("FORM_ID", "JVR_FORM");
  record.Add_Text_Fld("TABLE_INFO_NAME", "JVR_HEADER_TBL");
  record.Add_Text_Fld("ANAME", "قيد الرواتب");
  record.Add_Text_Fld("LNAME", "Salaries JV");
  record.Add_Num_Fld("WIDTH", 6);
  record.Add_Num_Fld("DICT_STATUS", 1);
  ASSERT_EQ(define_dict_from_flds(session_id(), "GL", record), 0);

  O_Dict* made = get_session_dict(session_id(), "JVR_SAL");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Status, T_Dict_Status::dtVoucher);
  EXPECT_EQ(made->Caption.LText(), "Salaries JV");  // the caption is the object name
  EXPECT_EQ(made->Dict_Visible, '1');

  Reset();
  Free_Session_List();
  location().Use_In_Global_Session();
  Install_Dict_Lists();
  O_Dict* again = get_session_dict(session_id(), "JVR_SAL");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Obj_Name.AText(), "قيد الرواتب");
  EXPECT_EQ(again->Form_id, "JVR_FORM");
  EXPECT_EQ(define_dict_from_flds(session_id(), "GL", O_Flds()), -1);
}

TEST_P(Dict_Lists_Db_Test, ModuleSystemRowsAreSavedForTheModulesEntriesOnly) {
  ASSERT_EQ(save_module_sys_dicts(session_id(), "GL"), 0);
  EXPECT_EQ(Table_Rec_Count(session_id(), Registered_Table_By_Name(Sys_Dict_Tbl), "DICT_ID = \"ACC\""), 1);
  EXPECT_EQ(Table_Rec_Count(session_id(), Registered_Table_By_Name(Sys_Dict_Tbl), ""), 2);
  EXPECT_EQ(save_module_sys_dicts(session_id(), "AR"), 0);  // no entries: nothing saved
  EXPECT_EQ(Table_Rec_Count(session_id(), Registered_Table_By_Name(Sys_Dict_Tbl), ""), 2);
}

TEST_P(Dict_Lists_Db_Test, CompanyRowIdsAreKeptPerCompany) {
  // Company 002 changed CC; the session's first company has no row for it.
  ASSERT_EQ(Add_Sys_Row({.Id = "CC", .Caption = {"", "Cost center"}, .Fld_Names = "CC_ID"}), 0);
  ASSERT_EQ(Add_Comp_Row({.Id = "CC", .Caption = {"", "Branch cost center"}, .Fld_Names = "CC_ID"}, "002"),
            0);
  ASSERT_EQ(Add_Comp_Row({.Id = "ACC", .Caption = {"", "First company account"}}, "001"), 0);

  session().comp_id("001");
  O_Dict* first = get_session_dict(session_id(), "CC");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Caption.LText(), "Cost center");
  EXPECT_EQ(get_session_dict(session_id(), "ACC")->Caption.LText(), "First company account");

  // The second company reads its own rows, not the list the first one filled.
  session().comp_id("002");
  O_Dict* second = get_session_dict(session_id(), "CC");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->Caption.LText(), "Branch cost center");
  EXPECT_EQ(get_session_dict(session_id(), "ACC")->Caption.LText(), "Account Id");
  EXPECT_TRUE(comp_dict_ids_has(session_id(), "002", "cc"));
  EXPECT_FALSE(comp_dict_ids_has(session_id(), "001", "CC"));
  // Another company asked directly, without switching the session.
  EXPECT_EQ(get_or_load_comp_dict(session_id(), "001", "CC"), first);
}

TEST_P(Dict_Lists_Db_Test, ModuleListsVisibleCopiesAndAddedEntries) {
  auto registered = get_module_registered_dicts("GL");
  EXPECT_NE(registered->Get_By_Id("ACC"), nullptr);
  EXPECT_EQ(get_module_registered_dicts("AR")->Get_By_Id("ACC"), nullptr);

  O_Dict* acc = get_session_dict(session_id(), "ACC");
  ASSERT_NE(acc, nullptr);
  auto module_dicts = get_module_dicts(session_id(), "GL");
  EXPECT_EQ(module_dicts->Get_By_Id("ACC"), acc);  // the loaded entry replaces the registered one
  EXPECT_EQ(get_module_dicts(session_id(), "")->count(), 0);

  O_Dict_Copy_List visible;
  load_visible_dicts(session_id(), visible, "GL", {T_Dict_Status::dtBasic});
  ASSERT_EQ(visible.count(), 1);  // GL_AC is not visible
  EXPECT_NE(visible.Get_Item(0), acc);
  EXPECT_EQ(visible.Get_Item(0)->Id(), "ACC");
  EXPECT_EQ(visible.Get_Item(0)->Comp_Id, get_session_comp_id(session_id()));
  O_Dict_Copy_List vouchers;
  load_visible_dicts(session_id(), vouchers, "GL", {T_Dict_Status::dtVoucher});
  EXPECT_EQ(vouchers.count(), 0);

  // A new entry of an id the session knows is copied into the cached one.
  auto given = std::make_unique<O_Dict>("ACC");
  given->Caption.LText("Given");
  EXPECT_EQ(add_session_dict(session_id(), "GL", given.get()), 0);
  EXPECT_EQ(get_session_dict(session_id(), "ACC"), acc);
  EXPECT_EQ(acc->Caption.LText(), "Given");
  // One it does not know joins the cache.
  auto* fresh = new O_Dict("DICT_NEW");
  EXPECT_EQ(add_session_dict(session_id(), "GL", fresh), 0);
  EXPECT_EQ(get_session_dict(session_id(), "DICT_NEW"), fresh);
}

TEST_P(Dict_Lists_Db_Test, StartListsLoadFromTheCompanyTables) {
  const std::string comp = get_session_comp_id(session_id());
  O_Flds attr;
  attr.Add_Text_Fld("FORM_NAME", "b_gl_ac");
  attr.Add_Text_Fld("CTRL_NAME", "E1");
  ASSERT_EQ(Add_Rec(session_id(), "00", "S_CTRL_ATTR_TBL", attr), 0);
  for (auto [table, level] : {std::pair{"S_CLOSE_USER_DICT_TBL", 2}, {"S_CLOSE_GRP_DICT_TBL", 4}}) {
    O_Flds row;
    row.Add_Text_Fld("DICT_ID", "JVR");
    row.Add_Num_Fld("CLOSE_LEVEL", level);
    ASSERT_EQ(Add_Rec(session_id(), "00", table, row), 0);
  }
  ASSERT_EQ(Load_Dict_Start_Lists(session_id()), 0);
  EXPECT_EQ(form_has_ctrl_attr("B_GL_AC"), '1');
  EXPECT_EQ(get_dict_close_level("jvr"), 4);  // the highest of both tables
}

INSTANTIATE_TEST_SUITE_P(Engines, Dict_Lists_Db_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
