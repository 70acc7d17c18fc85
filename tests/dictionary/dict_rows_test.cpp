/*
 * Checks how O_Dict entries are read from field records and written back to them, first in memory
 * and then through two system tables on a real data location. The in-memory tests build a record
 * with Row or from another entry, pass it to a reader and compare the entry's members. What an
 * entry already holds can decide which columns a reader takes, so several tests fill the entry
 * before reading. The database tests at the end run once per engine, save a definition twice under
 * company 002, read the row back by key and load it into a new entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../database/db_fixture.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_rows.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Puts each value in as text, so a width arrives as the string "6" and the reader has to convert
// it. A test that needs a truly numeric field adds it afterwards with put_num.
std::unique_ptr<O_Flds> Row(std::initializer_list<std::pair<const char*, const char*>> cols) {
  auto row = std::make_unique<O_Flds>();
  for (const auto& [name, value] : cols) row->put_text(name, value);
  return row;
}

// Status letters are case sensitive: "B" is dtBasic, but "b" falls to dtNoStatus just as an empty
// text does. In the other direction dtNoStatus becomes an empty text.
TEST(DictRows, StatusCodes) {
  EXPECT_EQ(Text2Dict_Status("B"), T_Dict_Status::dtBasic);
  EXPECT_EQ(Text2Dict_Status("V"), T_Dict_Status::dtVoucher);
  EXPECT_EQ(Text2Dict_Status("b"), T_Dict_Status::dtNoStatus);
  EXPECT_EQ(Text2Dict_Status(""), T_Dict_Status::dtNoStatus);
  EXPECT_EQ(Dict_Status2Text(T_Dict_Status::dtNoStatus), "");

  // The same lower-case "b" gives two results: the disk reader ends at dtNoStatus, the client
  // reader at dtBasic. The two readers therefore cannot be swapped for one another.
  O_Dict disk("X");
  disk.copy_disk_flds2dict(*Row({{"STATUS", "b"}}));
  EXPECT_EQ(disk.Status, T_Dict_Status::dtNoStatus);
  O_Dict client("X");
  client.copy_flds2dict(*Row({{"STATUS", "b"}}));
  EXPECT_EQ(client.Status, T_Dict_Status::dtBasic);
}

// One column, MASTER_TBL, holds either a table id or a table name. The five characters of "ACC_T"
// are taken as an id and the nine of "ACC_TABLE" as a name, and in both cases the other member
// stays empty.
TEST(DictRows, MasterTableByLength) {
  O_Dict by_id("ACC");
  by_id.copy_disk_flds2dict(*Row({{"MASTER_TBL", "ACC_T"}}));
  EXPECT_EQ(by_id.Master_Table_Id(), "ACC_T");
  EXPECT_EQ(by_id.master_Table_Info_Name(), "");
  O_Dict by_name("ACC");
  by_name.copy_disk_flds2dict(*Row({{"MASTER_TBL", "ACC_TABLE"}}));
  EXPECT_EQ(by_name.master_Table_Info_Name(), "ACC_TABLE");
  EXPECT_EQ(by_name.Master_Table_Id(), "");

  // Written back, an entry known by its table id still names its table.
  EXPECT_EQ(by_id.copy_dict2disk_Flds()->get_text("MASTER_TBL"), "ACC_T");
}

TEST(DictRows, AutoTypeIsFormatKindOrNumbering) {
  // AUTO_TYPE "S" speaks of the format and not of numbering. Auto_Type is set to atDaily
  // beforehand so that a reader which also overwrote the numbering would be noticed.
  O_Dict seg("ACC");
  seg.Auto_Type = T_Auto_Number_Type::atDaily;
  seg.copy_disk_flds2dict(*Row({{"AUTO_TYPE", "S"}}));
  EXPECT_EQ(seg.Format_Type, T_Format_Type::ftSegmented);
  EXPECT_EQ(seg.Auto_Type, T_Auto_Number_Type::atDaily);

  // "Y" alone switches numbering on, with no AUTO_NUM column in the row. The entry also ends with
  // Pad_Zero '1' although the row says "0".
  O_Dict yearly("JVR");
  yearly.copy_disk_flds2dict(*Row({{"AUTO_TYPE", "Y"}, {"PAD_ZERO", "0"}}));
  EXPECT_EQ(yearly.Auto_Type, T_Auto_Number_Type::atYearly);
  EXPECT_EQ(yearly.Auto_Number(), '1');
  EXPECT_EQ(yearly.Format.Pad_Zero, '1');

  // The numbering type outweighs the flag: AUTO_NUM "1" beside a blank AUTO_TYPE still leaves the
  // entry without automatic numbers.
  O_Dict flag_only("JVR");
  flag_only.copy_disk_flds2dict(*Row({{"AUTO_NUM", "1"}, {"AUTO_TYPE", ""}}));
  EXPECT_EQ(flag_only.Auto_Number(), '0');

  // MAIN_DICT fills Owner_Dict_Id and must not leak into Master_Dict_Id, which is a separate link.
  O_Dict owned("SUB");
  owned.copy_disk_flds2dict(*Row({{"AUTO_TYPE", "D"}, {"MAIN_DICT", "ACC"}}));
  EXPECT_EQ(owned.Owner_Dict_Id, "ACC");
  EXPECT_EQ(owned.Master_Dict_Id, "");
}

TEST(DictRows, CompanyRowOverModuleDefinitionKeepsKeysFormsAndTable) {
  auto module_def = New_Dict({
      .Id = "ACC",
      .Caption = {"رقم الحساب", "Account Id"},
      .Name_AFld_Name = "ANAME",
      .Fld_Names = "GL_AC_ID",
      .Search_id = "S_GL_AC",
      .Form_id = "B_GL_AC",
      .master_Table_Info_Name = "ACC_TABLE",
  });
  // Assign has to come before the read, because the reader keeps the key fields, name field, form,
  // search and table that the entry already has. Caption and width are still taken from the row,
  // so the company can change those.
  O_Dict entry("ACC");
  entry.Assign(*module_def);
  entry.copy_disk_flds2dict(*Row({{"AFLD_NAME", "OTHER_ID"},
                                  {"NAME_AFLD_NAME", "OTHER_NAME"},
                                  {"FORM_ID", "B_OTHER"},
                                  {"SEARCH_ID", "S_OTHER"},
                                  {"MASTER_TBL", "OTHER_TABLE"},
                                  {"LCAPTION", "Company Account"},
                                  {"WIDTH", "6"}}));
  EXPECT_EQ(entry.AFld_Name(), "GL_AC_ID");
  EXPECT_EQ(entry.Name_AFld_Name, "ANAME");
  EXPECT_EQ(entry.Form_id, "B_GL_AC");
  EXPECT_EQ(entry.Search_id, "S_GL_AC");
  EXPECT_EQ(entry.master_Table_Info_Name(), "ACC_TABLE");
  EXPECT_EQ(entry.Caption.LText(), "Company Account");
  EXPECT_EQ(entry.Caption.AText(), "رقم الحساب");  // a blank column keeps the text
  EXPECT_EQ(entry.Format.Length(), 6);
  EXPECT_EQ(entry.is_load_from_disk(), '1');

  // The counterpart: an entry with nothing set takes the same AFLD_NAME and FORM_ID columns that
  // were ignored above.
  O_Dict fresh("ACC");
  fresh.copy_disk_flds2dict(*Row({{"AFLD_NAME", "OTHER_ID"}, {"FORM_ID", "B_OTHER"}}));
  EXPECT_EQ(fresh.AFld_Name(), "OTHER_ID");
  EXPECT_EQ(fresh.Form_id, "B_OTHER");
}

TEST(DictRows, GeneralProperties) {
  O_Dict user("JVR");
  // One setting carries two facts: "USER=3" turns the user prefix on and gives its width, 3.
  user.copy_disk_flds2dict(*Row({{"S_PARAM", "USER=3"}}));
  EXPECT_EQ(user.user_prefix, T_dict_user_prefix_type::dupUser);
  EXPECT_EQ(user.user_prefix_width, 3);

  // With S_PARAM blank, the flags come from SHOW_MASK. The expectations below follow its digits in
  // order: 1, 0, 1, 0, 0, 1. Force_Text starts as '1' to prove that a 0 in the mask clears a flag
  // and does not merely leave it alone.
  O_Dict mask("ACC");
  mask.Force_Text = '1';
  mask.copy_disk_flds2dict(*Row({{"S_PARAM", ""}, {"SHOW_MASK", "101001"}}));
  EXPECT_EQ(mask.Use_System_Prefix, '1');
  EXPECT_EQ(mask.Force_Text, '0');
  EXPECT_EQ(mask.Distr_Is_forced, '1');
  EXPECT_EQ(mask.Distr_Is_column, '0');
  EXPECT_EQ(mask.Has_Alternate, '0');
  EXPECT_EQ(mask.Save_Dict_Trans, '1');

  // The text form separates settings with semicolons. "USER=0" means no user prefix, not a prefix
  // of width zero.
  O_Dict text_form("ACC");
  text_form.Text2Gen_Prop("PREFIX=1;USER=0");
  EXPECT_EQ(text_form.Use_System_Prefix, '1');
  EXPECT_EQ(text_form.user_prefix, T_dict_user_prefix_type::dupNone);

  // Lines without USER leave the user prefix off.
  O_Dict no_user("ACC");
  no_user.params2Gen_Prop({"PREFIX=1", "APPROVE_TYPE=TN"});
  EXPECT_EQ(no_user.user_prefix, T_dict_user_prefix_type::dupNone);
  EXPECT_EQ(no_user.approve_type, t_dict_approve_type::datTransOn);
}

TEST(DictRows, WritingWithoutPropertiesStillWritesApprovalAndUser) {
  O_Dict d("CC");
  // The row form writes both lines even when nothing is set, while the one-line text form leaves
  // out the blank approval and keeps only "USER=0".
  const auto row = d.copy_dict2disk_Flds();
  EXPECT_EQ(row->AsMemo("S_PARAM"), (T_Strings{"APPROVE_TYPE=", "USER=0"}));
  EXPECT_EQ(d.Gen_Prop2param_text(), "USER=0");
}

// Sends one richly filled entry through the disk, client and system row forms. A new stored member
// belongs in the source entry here and in the comparisons below, or its loss on the way would go
// unnoticed.
TEST(DictRows, RoundTripThroughTheRowForms) {
  auto source = New_Dict({
      .Id = "GL_SEC",
      .Module_Id = "GL",
      .Obj_Name = {"قسم", "Section"},
      .Status = T_Dict_Status::dtVoucher,
      .Format = {.Pad_Zero = '1', .Separator = "-", .Prefix = "SC", .Levels = {2, 3}},
      .Caption = {"رقم القسم", "Section Id"},
      .Name_AFld_Name = "ANAME",
      .Name_LFld_Name = "LNAME",
      .Fld_Names = "SEC_TYPE;SEC_ID",
      .Ctrl_Mode = T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP,
      .Ctrl_Type = T_Control_Type::IS_COMBO,
      .master_Table_Info_Name = "GL_SEC_TABLE",
      .DB_Type = T_DB_TYPE::DATA_DB_TYPE,
      .Master_Dict_Id = "GL_SEC_MAIN",
      .Max_Width = 30,
      .Dict_Visible = '1',
      .Auto_Type = T_Auto_Number_Type::atContinous,
      .Start_Number = "100",
      .Init_Value = "A",
      .Distr_Is_column = '1',
      .Prefix_Dict_Id = "SITE",
      .email_Fld_Name = "EMAIL",
      .Save_Dict_Trans = '1',
      .user_prefix = T_dict_user_prefix_type::dupUser,
      .user_prefix_width = 2,
  });
  source->Format.Levels().Level_Rec(1).Dict_Id = "SEC_TYPE_DICT";
  source->approve_type = t_dict_approve_type::datApprove;

  // The id is given by hand before the disk row is read. The client entry further down gets no id,
  // so there the reader must take it from the row.
  O_Dict back;
  back.Id("GL_SEC");
  back.copy_disk_flds2dict(*source->copy_dict2disk_Flds());
  EXPECT_EQ(back.Module_Id, "GL");
  EXPECT_EQ(back.Obj_Name.LText(), "Section");
  EXPECT_EQ(back.Caption.AText(), "رقم القسم");
  EXPECT_EQ(back.Status, T_Dict_Status::dtVoucher);
  EXPECT_EQ(back.Fld_Names_Arab(), "SEC_TYPE;SEC_ID");
  EXPECT_EQ(back.Stored_Ctrl_Mode(), T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  EXPECT_EQ(back.Ctrl_Type, T_Control_Type::IS_COMBO);
  EXPECT_EQ(back.master_Table_Info_Name(), "GL_SEC_TABLE");
  EXPECT_EQ(back.DB_Type(), T_DB_TYPE::DATA_DB_TYPE);
  EXPECT_EQ(back.Master_Dict_Id, "GL_SEC_MAIN");
  EXPECT_EQ(back.Max_Width(), 30);
  EXPECT_EQ(back.Dict_Visible, '1');
  EXPECT_EQ(back.Auto_Type, T_Auto_Number_Type::atContinous);
  EXPECT_EQ(back.Start_Number, "100");
  EXPECT_EQ(back.Init_Value.AsText(), "A");
  EXPECT_EQ(back.Format.Prefix, "SC");
  EXPECT_EQ(back.Format.Separator(), "-");
  EXPECT_EQ(back.Format.Max_levels(), 2);
  // Get counts levels from 1: with widths {2, 3}, level 2 is 3 wide.
  EXPECT_EQ(back.Format.Levels().Get(2), 3);
  EXPECT_EQ(back.Format.Length(), source->Format.Length());
  EXPECT_EQ(back.Format.Levels().Level_Rec(1).Dict_Id, "SEC_TYPE_DICT");
  EXPECT_EQ(back.Distr_Is_column, '1');
  EXPECT_EQ(back.Save_Dict_Trans, '1');
  EXPECT_EQ(back.Prefix_Dict_Id, "SITE");
  EXPECT_EQ(back.email_Fld_Name, "EMAIL");
  EXPECT_EQ(back.approve_type, t_dict_approve_type::datApprove);
  EXPECT_EQ(back.user_prefix, T_dict_user_prefix_type::dupUser);
  EXPECT_EQ(back.user_prefix_width, 2);

  // The client form carries the extra columns, and its reader keeps forms the entry already has.
  source->Detailed_Fld_Name = "DETAILED";
  source->Use_For_Distribute = '1';
  O_Dict client;
  // Set before the read so that the check on Form_id shows the entry's own form surviving.
  client.Form_id = "MINE";
  client.copy_flds2client_dict(*source->copy_dict2Flds());
  EXPECT_EQ(client.Id(), "GL_SEC");
  EXPECT_EQ(client.Form_id, "MINE");
  EXPECT_EQ(client.Detailed_Fld_Name, "DETAILED");
  EXPECT_EQ(client.Name_LFld_Name, "LNAME");
  EXPECT_EQ(client.Use_For_Distribute, '1');
  EXPECT_EQ(client.Stored_Ctrl_Mode(), T_Control_Mode::CONTROL_IS_DISPLAYED);  // first letter only
  EXPECT_EQ(client.lang_captions().get_language_text(T_Language::LATIN), "Section Id");

  // The system form adds columns of its own. IS_DISTRIBUTE is checked for presence only, since the
  // source never sets is_distr.
  const auto sys_row = source->copy_dict2sys_disk_Flds();
  EXPECT_EQ(sys_row->get_text("NAME_AFLD_NAME"), "ANAME");
  EXPECT_NE(sys_row->Fld_Is_Exist("IS_DISTRIBUTE"), nullptr);
}

TEST(DictRows, PlainCodeRowWithoutLevelColumnsKeepsItsWidth) {
  O_Dict d("CURR");
  // With no level columns to add up, the length has to come from WIDTH alone.
  d.copy_disk_flds2dict(*Row({{"WIDTH", "3"}}));
  EXPECT_EQ(d.Format.Length(), 3);
}

TEST(DictRows, ShortRecordDefinesAVoucherDictionary) {
  auto rec = Row({{"MASTER_DICT_ID", "JVR"},
                  {"AFLD_NAME", "JVR_TYPE;TRANS_NO"},
                  {"INIT_VALUE", "05"},
                  {"FORM_ID", "JVR_FORM"},
                  {"SEARCH_ID", "SEARCH_JVR"},
                  {"TABLE_INFO_NAME", "JVR_HEADER_TBL"},
                  {"DATE_FLD_NAME", "TRANS_DATE"},
                  {"AUTO_TYPE", "Y"},
                  {"ANAME", "قيد"},
                  {"LNAME", "Voucher"},
                  {"AUTO_PRE", " JV"}});
  // These two go in as numbers, unlike the text columns above. DICT_STATUS is a number here and
  // not a letter: 1 gives dtVoucher, and 2 gives dtNoStatus further down.
  rec->put_num("WIDTH", 10);
  rec->put_num("DICT_STATUS", 1);
  O_Dict d("JVR_05");
  // Starts as '0' so that the '1' expected below can only come from reading the record.
  d.prefix_for_auto_num = '0';
  copy_short_flds2dict(d, *rec);
  EXPECT_EQ(d.Status, T_Dict_Status::dtVoucher);
  EXPECT_EQ(d.Caption.LText(), "Voucher");
  // The record has a single pair of names, ANAME and LNAME, and the Arabic one ends up in both the
  // caption and the object name.
  EXPECT_EQ(d.Caption.AText(), d.Obj_Name.AText());
  EXPECT_EQ(d.Master_Dict_Id, "JVR");
  // AFLD_NAME lists two key fields and INIT_VALUE fixes the first: the key for code "1" carries
  // JVR_TYPE "05", so the caller passes only the number.
  EXPECT_EQ(d.Key_Flds("1")->get_text("JVR_TYPE"), "05");
  EXPECT_EQ(d.Auto_Type, T_Auto_Number_Type::atYearly);
  EXPECT_EQ(d.Format.Prefix, " JV");  // not trimmed
  EXPECT_EQ(d.Format.Length(), 10);
  EXPECT_EQ(d.Max_Width(), 10);
  EXPECT_EQ(d.prefix_for_auto_num, '1');
  // Reads into the same entry again, which shows that an earlier dtVoucher is replaced and not
  // kept when the new status maps to nothing.
  rec->put_num("DICT_STATUS", 2);
  copy_short_flds2dict(d, *rec);
  EXPECT_EQ(d.Status, T_Dict_Status::dtNoStatus);
}

// ---------------------------------------------------------------------------------------------
// Definition rows on a data location

class Dict_Rows_Db_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be asked for here
    // before the database is touched.
    if (IsSkipped()) return;
    create_system_tables();
    test_db::Forget_Table_Answers();
    // Saved company definitions are looked up under this company, as in the key "002;ACC" below.
    set_session_comp_id(session_id(), "002");
    for (const char* name : {"S_DICT_TBL", "S_SYS_DICT_TBL"})
      ASSERT_EQ(Prepare_Table(session_id(), *System_Tables()->Table(name), *Get_Table_Schema(name)), 0)
          << name;
  }
  void TearDown() override {
    // The saver installed by a test captures a local counter by reference. It must be removed once
    // the test body has ended, or a later save would call it with a dead reference.
    Set_Dict_Segments_Saver(nullptr);
    Db_Test::TearDown();
  }

  // Gives each test a fresh account definition that it may change freely. The levels {1, 2, 3, 4}
  // and the "-" separator determine the length of 13 checked later.
  static std::unique_ptr<O_Dict> Account() {
    return New_Dict({
        .Id = "ACC",
        .Obj_Name = {"حساب", "Account"},
        .Format = {.Pad_Zero = '1', .Separator = "-", .Levels = {1, 2, 3, 4}},
        .Caption = {"رقم الحساب", "Account Id"},
        .Name_AFld_Name = "ANAME",
        .Fld_Names = "GL_AC_ID",
        .Search_id = "S_GL_AC",
        .master_Table_Info_Name = "ACC_TABLE",
        .Dict_Visible = '1',
        .Use_System_Prefix = '1',
    });
  }
};

TEST_P(Dict_Rows_Db_Test, CompanyDefinitionIsWrittenOnceAndReadBack) {
  auto acc = Account();
  int segment_saves = 0;
  // Stands in for the real segments saver and returns 0, so the save goes on. It counts its calls
  // and checks that the module and dictionary are passed through.
  Set_Dict_Segments_Saver([&](std::string_view, std::string_view module_id, const O_Dict& dict) {
    EXPECT_EQ(module_id, "GL");
    EXPECT_EQ(dict.Id(), "ACC");
    ++segment_saves;
    return T_Result{0};
  });
  ASSERT_EQ(save_dict_def(session_id(), "GL", *acc), 0);
  // Changing the caption between the saves lets the later read tell an updated row from one left
  // as first written.
  acc->Caption.LText("Account No");
  ASSERT_EQ(save_dict_def(session_id(), "GL", *acc), 0);
  EXPECT_EQ(segment_saves, 2);

  O_Flds row;
  // Field names and values are paired by position: COMP_ID with "002" and DICT_ID with "ACC".
  ASSERT_EQ(Read_Rec_By_Keys(session_id(), "S_DICT_TBL", "COMP_ID;DICT_ID", "002;ACC", &row), 0);
  O_Dict back("ACC");
  back.copy_disk_flds2dict(row);
  EXPECT_EQ(back.Module_Id, "GL");
  EXPECT_EQ(back.Comp_Id, "002");
  EXPECT_EQ(back.Caption.LText(), "Account No");
  EXPECT_EQ(back.Obj_Name.AText(), "حساب");
  EXPECT_EQ(back.AFld_Name(), "GL_AC_ID");
  EXPECT_EQ(back.master_Table_Info_Name(), "ACC_TABLE");
  EXPECT_EQ(back.Format.Max_levels(), 4);
  // 1 + 2 + 3 + 4 makes 10 characters, and three separators between four levels make 13.
  EXPECT_EQ(back.Format.Length(), 13);
  EXPECT_EQ(back.Format.Separator(), "-");
  EXPECT_EQ(back.Dict_Visible, '1');
  EXPECT_EQ(back.Use_System_Prefix, '1');

  O_Flds all;
  EXPECT_EQ(Read_Rec_By_Keys(session_id(), "S_DICT_TBL", "DICT_ID", "ACC", &all), 0);
  // Two saves must leave one row. A second insert would pass the reads above but fail this count.
  EXPECT_EQ(Table_Rec_Count(session_id(), System_Tables()->Table("S_DICT_TBL"), ""), 1);
}

TEST_P(Dict_Rows_Db_Test, SystemDefinitionBelongsToNoCompany) {
  auto acc = Account();
  acc->is_distr = '1';
  ASSERT_EQ(save_sys_dict_def(session_id(), "GL", *acc), 0);
  ASSERT_EQ(save_sys_dict_def(session_id(), "GL", *acc), 0);
  EXPECT_EQ(Table_Rec_Count(session_id(), System_Tables()->Table("S_SYS_DICT_TBL"), ""), 1);
  O_Flds row;
  ASSERT_EQ(Read_Rec_By_Keys(session_id(), "S_SYS_DICT_TBL", "DICT_ID", "ACC", &row), 0);
  // The session still has company 002, yet the system row is stored under "NO", so it can be found
  // by DICT_ID alone.
  EXPECT_EQ(row.AsText("COMP_ID"), "NO");
  EXPECT_EQ(row.AsText("NAME_AFLD_NAME"), "ANAME");
  EXPECT_EQ(row.AsLogic("IS_DISTRIBUTE"), '1');
  // A new entry holds no name field or search id, so the values checked here must come from the
  // row.
  O_Dict back("ACC");
  back.copy_disk_flds2dict(row);
  EXPECT_EQ(back.Name_AFld_Name, "ANAME");
  EXPECT_EQ(back.Search_id, "S_GL_AC");
}

// Runs the database tests once for each engine that All_Engines returns. The plain DictRows tests
// are outside this and run once.
INSTANTIATE_TEST_SUITE_P(Engines, Dict_Rows_Db_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
