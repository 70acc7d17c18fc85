/*
 * Gives tests a complete small program setup: tables, an open year, dictionary entries, and two
 * business classes working on them. Voucher_Test::SetUp() clears the process-wide registries,
 * starts the engine and calls Prepare_Voucher_Location(), which creates the tables before it adds
 * the rows and the GL module. The classes describe their columns in Design(), and the ids and
 * column names there must agree with the schemas and dictionary entries registered by the fixture.
 * Tests then take objects from New_Account() and New_Voucher() and inspect the results with
 * Count() and Audit_Ops(). TearDown() undoes the setup in reverse.
 */
#pragma once

// A small ledger for the business-class tests, on every engine: an account table and class, and a
// voucher (header ZT_VCH_TBL numbered automatically, lines ZT_VCH_LINE_TBL whose account column
// writes cross references). The lines' account column is a field transaction of the account
// dictionary, so an account that a saved line uses "has transactions".

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../database/db_fixture.h"
#include "database/query.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/basic_class.h"
#include "dictionary/detail_class.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/master_class.h"
#include "dictionary/companies.h"
#include "dictionary/modules.h"
#include "dictionary/periods.h"
#include "dictionary/program_services.h"
#include "foundation/sys_params.h"

namespace zyl::test_vouchers {

// These names link the schemas, table objects, dictionary entries and the voucher's lines; a
// different spelling in one place would break the link.
inline constexpr const char* kAccTable = "ZT_ACC_TBL";
inline constexpr const char* kVchTable = "ZT_VCH_TBL";
inline constexpr const char* kLineTable = "ZT_VCH_LINE_TBL";
// The first day of the year company 001 keeps open in GL.
inline constexpr const char* kYearStart = "2024-01-01";

// An account: a two-level code (2 + 3 characters), its names and a held flag.
class T_Acc_Class : public O_Abs_Basic_Class {
 public:
  using O_Abs_Basic_Class::O_Abs_Basic_Class;
  O_Property* Name_Prop = nullptr;

 protected:
  // The dictionary id "ZT_ACC" is used for the class and its key property alike, and must be the
  // one added to the GL module below.
  void Design() override {
    Dict_Id = "ZT_ACC";
    auto* id = New_Component<O_Property>();
    id->Name = "ACC_ID";
    id->Dict_Id = "ZT_ACC";
    id->Fld_Name("ACC_ID");
    id->Key_order = 1;
    ID_Prop = id;
    Name_Prop = New_Component<O_Property>();
    Name_Prop->Name = "ANAME";
    Name_Prop->Prop_Type(T_Property_Type::PROPERTY_TEXT);
    Name_Prop->Fld_Name("ANAME");
  }
};

// A voucher: number (automatic), date and description; lines of account and amount numbered by a
// saved counter column.
class T_Vch_Class : public TVoucher_Class {
 public:
  using TVoucher_Class::TVoucher_Class;
  // These pointers are null until Design() has run, and Add_Line() uses them without a check.
  O_Detailed_Attributes* Lines = nullptr;
  O_Detail_Property* Line_Acc = nullptr;
  O_Detail_Property* Line_Amount = nullptr;
  O_Detail_Property* Line_Counter = nullptr;

  // Index 0 is the detail built from Lines, the one set of detail columns in this class. It must
  // exist before this is called.
  O_Abs_Detail_Class& Detail() { return *Get_Detail_Class(0); }
  // Appends a line.
  void Add_Line(const std::string& acc, long double amount) {
    // The returned number is one past the new row's index. The counter column is left unset here;
    // Lines->Counter_Col names it as the one that numbers the lines.
    const int row = Detail().Add_Empty_Row() - 1;
    Line_Acc->Set_AsText(row, acc);
    Line_Amount->Set_AsNum(row, amount);
  }

 protected:
  void Design() override {
    Dict_Id = "ZT_VCH";
    auto* no = New_Component<O_Property>();
    no->Name = "TRANS_NO";
    no->Dict_Id = "ZT_VCH";
    no->Fld_Name("TRANS_NO");
    no->Key_order = 1;
    ID_Prop = no;
    auto* date = New_Component<O_Property>();
    date->Name = "VDATE";
    date->Prop_Type(T_Property_Type::PROPERTY_DATE);
    date->Fld_Name("VDATE");
    // New_Voucher() sets the date through this pointer, so it must be assigned in Design().
    Date_prop = date;
    auto* descr = New_Component<O_Property>();
    descr->Name = "DESCR";
    descr->Prop_Type(T_Property_Type::PROPERTY_TEXT);
    descr->Fld_Name("DESCR");
    descr->Save2Dict_Trans = LOGIC_TRUE;
    Descr_AProp = descr;

    // Lines is created before its columns because Column() attaches each one to it.
    Lines = New_Component<O_Detailed_Attributes>();
    Lines->Name = "LINES";
    Lines->Table_Info_name = kLineTable;
    Line_Counter = Column("COUNTER", T_Property_Type::PROPERTY_TEXT, "", "COUNTER");
    Line_Acc = Column("ACC", T_Property_Type::PROPERTY_ID, "ZT_ACC", "ACC_ID");
    Line_Amount = Column("AMOUNT", T_Property_Type::PROPERTY_NUM, "", "AMOUNT");
    // Set after the columns are made, since Line_Counter is null until Column() returns.
    Lines->Counter_Col = Line_Counter;
  }

 private:
  O_Detail_Property* Column(const char* name, T_Property_Type type, const char* dict, const char* fld) {
    auto* column = New_Component<O_Detail_Property>();
    column->Name = name;
    column->Prop_Type(type);
    column->Dict_Id = dict;
    column->Fld_Name(fld);
    column->Detailed_Attributes(Lines);
    return column;
  }
};

class Voucher_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    // Clears what an earlier test in this process may have left, before the base class begins its
    // own setup.
    Reset();
    Db_Test::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(Prepare_Voucher_Location(session_id(), acc_table_, vch_table_, line_table_), 0);
  }

  // The fixture's tables and GL module on the session's data location (a fresh one, or one another
  // process prepared already: preparing a prepared table changes nothing); 0, or the first failure.
  static T_Result Prepare_Voucher_Location(const std::string& sid, std::unique_ptr<O_Table_Info>& acc_table,
                                           std::unique_ptr<O_Table_Info>& vch_table,
                                           std::unique_ptr<O_Table_Info>& line_table) {
    Register_Table_Schema(kAccTable, {"ACC_ID;C;20", "ANAME;C;100", "HELD;C;1", "REC_OWNER;C;1"},
                          {{"ACC_ID"}});
    Register_Table_Schema(kVchTable, {"TRANS_NO;C;20", "VDATE;D;10", "DESCR;C;100", "REC_OWNER;C;1"},
                          {{"TRANS_NO"}});
    // Unlike the other two, this schema has no key list: the lines of one voucher repeat its
    // TRANS_NO.
    Register_Table_Schema(kLineTable, {"TRANS_NO;C;20", "COUNTER;C;10", "ACC_ID;C;20", "AMOUNT;N;20"});
    acc_table = Table(kAccTable, "ZTA");
    vch_table = Table(kVchTable, "ZTV");
    line_table = Table(kLineTable, "ZTL");
    create_system_tables();
    test_db::Forget_Table_Answers();
    T_Result result = Prepare_Data_Location(sid);
    // Each step runs only if the ones before it gave 0, so the value returned is that of the first
    // failure.
    if (result == 0) result = Prepare_Table(sid, *acc_table, *Get_Table_Schema(kAccTable));
    if (result == 0) result = Prepare_Table(sid, *vch_table, *Get_Table_Schema(kVchTable));
    if (result == 0) result = Prepare_Table(sid, *line_table, *Get_Table_Schema(kLineTable));
    if (result != 0) return result;
    // The hooks the program installs at start-up, by the program's own installer.
    Install_Program_Services();
    // The same company as in the rows below; the session has to work in it for its open periods to
    // apply.
    Session_List().global_session()->comp_id("001");
    // A voucher is saved only on a day of its company's open periods: company 001 keeps 2024 open.
    if (Table_Rec_Count(sid, Registered_Table_By_Name("S_Module_Comp_Tbl"), "COMP_ID = '001'") <= 0) {
      // Reached when no row for company 001 is counted. On a location that another process has
      // prepared, the rows are there already and are not added twice.
      O_Flds company;
      company.Add_Text_Fld("COMP_ID", "001");
      company.Add_Text_Fld("LNAME", "Company 001");
      company.Add_Num_Fld("DATE_TYPE", 1);
      company.Add_Date_Fld("YEAR_START", kYearStart);
      company.Add_Num_Fld("START_OPEN", 1);
      company.Add_Num_Fld("FIRST_OPEN", 1);
      company.Add_Num_Fld("LAST_OPEN", 12);
      result = Add_Rec(sid, "00", "S_Master_Comp_Tbl", company);
      // The module row repeats the company's year and periods 1 to 12, so GL is open from the same
      // first day, and New_Voucher()'s 2024-03-05 falls inside.
      O_Flds module;
      module.Add_Text_Fld("MODULE_ID", "GL");
      module.Add_Text_Fld("COMP_ID", "001");
      module.Add_Date_Fld("YEAR_START", kYearStart);
      module.Add_Num_Fld("START_OPEN", 1);
      module.Add_Num_Fld("FIRST_OPEN", 1);
      module.Add_Num_Fld("LAST_OPEN", 12);
      if (result == 0) result = Add_Rec(sid, "GL", "S_Module_Comp_Tbl", module);
      if (result != 0) return result;
    }

    // The module is handed over, and the reference stays valid until Reset() frees the kept
    // modules.
    auto& gl = Keep_Data_Module(std::make_unique<TDLLModule>("GL"));
    // The levels of 2 and 3 characters make a full code of five, such as "11001" below "11".
    gl.Add_Dict({.Id = "ZT_ACC",
                 .Obj_Name = {"حساب", "Account"},
                 .Format = {.Levels = {2, 3}},
                 .Name_AFld_Name = "ANAME",
                 .Fld_Names = "ACC_ID",
                 .master_Table_Info_Name = kAccTable,
                 .Save_Dict_Trans = '1'});
    // Numbers are six characters long and padded with zeros, so 1 is written "000001". The
    // automatic type is what lets a test leave TRANS_NO empty.
    gl.Add_Dict({.Id = "ZT_VCH",
                 .Obj_Name = {"سند", "Voucher"},
                 .Format = {.Length = 6, .Pad_Zero = '1'},
                 .Fld_Names = "TRANS_NO",
                 .master_Table_Info_Name = kVchTable,
                 .Auto_Type = T_Auto_Number_Type::atContinous});
    // Ties the lines' ACC_ID column to the account dictionary. Dict_Id has to repeat the id given
    // to the account entry above.
    gl.Add_Flds_Trans({{.ID = "ZT_ACC_LINES",
                        .Dict_Id = "ZT_ACC",
                        .master_table_Info_name = kLineTable,
                        .Fld_Name = "ACC_ID"}});
    // Comes last, once the module holds both dictionaries and the field transaction.
    return register_module_data_modules("GL");
  }

  // The base class finishes while the table objects still exist; they are freed next, and the
  // registries are cleared at the end.
  void TearDown() override {
    Db_Test::TearDown();
    acc_table_.reset();
    vch_table_.reset();
    line_table_.reset();
    Reset();
  }

  // Runs before and after each test, so it must also work when nothing has been set up. The system
  // parameters are replaced as a whole by a new object, which drops any setting a test changed.
  static void Reset() {
    Remove_Program_Services();
    Free_Periods();
    Free_Companies_And_Modules();
    Main_Sys_Params() = o_main_sys_params();
    Free_Kept_Data_Modules();
    Free_Module_Registries();
    Free_Registered_Dicts();
    Forget_Comp_Dict_Ids();
    Forget_Missing_Dicts();
  }

  // The three tables differ in name and table id; module GL and the data database are common to
  // them.
  static std::unique_ptr<O_Table_Info> Table(const char* name, const char* id) {
    auto table = std::make_unique<O_Table_Info>();
    table->Name(name);
    table->Module_Id("GL");
    table->Table_Id(id);
    table->DB_Type(T_DB_TYPE::DATA_DB_TYPE);
    return table;
  }

  // A new voucher, dated in the open year.
  std::unique_ptr<T_Vch_Class> New_Voucher() {
    auto vch = O_Abs_Class::create_session_class<T_Vch_Class>(nullptr, session_id(), "GL");
    vch->Date_prop->AsDate("2024-03-05");
    return vch;
  }
  std::unique_ptr<T_Acc_Class> New_Account() {
    return O_Abs_Class::create_session_class<T_Acc_Class>(nullptr, session_id());
  }

  long long Count(const char* table, const std::string& condition = "") {
    return Table_Rec_Count(session_id(), Registered_Table_By_Name(table), condition);
  }

  // The audit rows' operation codes for a code, sorted.
  std::vector<std::string> Audit_Ops(const std::string& dict_id, const std::string& value) {
    std::vector<std::string> ops;
    O_Query query;
    O_Flds key;
    key.Add_Text_Fld("DICT_ID", dict_id);
    key.Add_Text_Fld("DICT_VAL", value);
    if (Select_Recs(session_id(), "S_TRANS_LOG_TBL", &key, &query, "", false, nullptr) != 0) return ops;
    for (query.First(); !query.Eof(); query.Next()) ops.push_back(query.AsText_trim("OP_TYPE"));
    std::sort(ops.begin(), ops.end());
    return ops;
  }

  long long Audit_Count() { return Count("S_TRANS_LOG_TBL"); }

  // Filled by Prepare_Voucher_Location() through references. The fixture owns them so that they
  // last for the whole test.
  std::unique_ptr<O_Table_Info> acc_table_;
  std::unique_ptr<O_Table_Info> vch_table_;
  std::unique_ptr<O_Table_Info> line_table_;
};

}  // namespace zyl::test_vouchers
