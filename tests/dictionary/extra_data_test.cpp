// Extra data configuration on a data location (SQLite always, MariaDB when the test server runs):
// segments loaded in order into a segmented dictionary, additional-data questions, and the "DA_"
// columns added to a dictionary's table.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../database/db_fixture.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/dict_rows.h"
#include "dictionary/extra_data.h"
#include "dictionary/modules.h"
#include "foundation/file_names.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// RELATED_DICT fills both Segment_Id and Related_Dict when a segment is loaded. The way back is
// not a full mirror: OBJ_SEGMENT is read but not written, so a caller cannot count on finding it
// in the result.
TEST(ExtraData, SegmentRecordsBothWays) {
  O_Flds row;
  row.Add_Text_Fld("RELATED_DICT", "BRANCH");
  row.Add_Text_Fld("SHOW_TYPE", "C");
  row.Add_Text_Fld("AUTO_SERIAL", "1");
  row.Add_Text_Fld("OBJ_ADD", "0");
  row.Add_Text_Fld("OBJ_SEGMENT", "1");
  O_Segment segment;
  load_segment_from_flds(segment, row);
  EXPECT_EQ(segment.Segment_Id, "BRANCH");
  EXPECT_EQ(segment.Related_Dict, "BRANCH");
  EXPECT_EQ(segment.Auto_Serial, '1');
  EXPECT_EQ(segment.Is_Segment, '1');
  const auto back = segment2flds(segment);
  EXPECT_EQ(back->AsText("RELATED_DICT"), "BRANCH");
  EXPECT_EQ(back->AsText("SHOW_TYPE"), "C");
  EXPECT_EQ(back->AsText("AUTO_SERIAL"), "1");
  EXPECT_EQ(back->Fld_Is_Exist("OBJ_SEGMENT"), nullptr);
}

class Extra_Data_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    // Runs before the base SetUp and before the skip check, so registries filled by earlier tests
    // cannot change what this one finds.
    Reset();
    Db_Test::SetUp();
    if (IsSkipped()) return;
    // DA_BRANCH is part of the table from the start and DA_DEPT is not, so the column test can
    // watch DA_DEPT being added.
    Register_Table_Schema("T_CODE_TBL", {"CODE_ID;C;20", "DA_BRANCH;C;50"});
    table_ = std::make_unique<O_Table_Info>();
    table_->Name("T_CODE_TBL");
    table_->Module_Id("GL");
    table_->Table_Id("TCT");
    table_->DB_Type(T_DB_TYPE::SYS_DB_TYPE);
    create_system_tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
    Install_Dict_Lists();

    // The registry takes ownership of the module and hands back a reference, which stays usable
    // until Reset frees the kept modules. The dictionaries are added before the module is
    // registered.
    auto& gl = Keep_Data_Module(std::make_unique<TDLLModule>("GL"));
    gl.Add_Dict({.Id = "BRANCH", .Format = {.Length = 2}, .Fld_Names = "BRANCH_ID"});
    gl.Add_Dict({.Id = "DEPT", .Format = {.Length = 3}, .Fld_Names = "DEPT_ID"});
    // BRDEP has no length of its own and names T_CODE_TBL as its table, the one table_ describes.
    // Related columns are added there.
    gl.Add_Dict({.Id = "BRDEP", .Fld_Names = "CODE_ID", .master_Table_Info_Name = "T_CODE_TBL"});
    ASSERT_EQ(register_module_data_modules("GL"), 0);
  }
  // Also runs when SetUp was skipped. table_ is then still null, which reset accepts.
  void TearDown() override {
    Db_Test::TearDown();
    table_.reset();
    Reset();
  }
  // Clears state shared by the whole process and not by one fixture object, which is why it can be
  // static and is needed at both ends of a test.
  static void Reset() {
    Free_Kept_Data_Modules();
    Free_Module_Registries();
    Free_Registered_Dicts();
    Forget_Comp_Dict_Ids();
    Forget_Missing_Dicts();
    Clear_Dict_Start_Lists();
  }

  // Links a dictionary to a related one. The add and segment flags choose the role: "0", "1" makes
  // a segment of the code, and "1", "0" an additional field with a "DA_" column. The counter gives
  // the order among rows of the same dictionary.
  T_Result Add_Config(const char* dict, const char* related, const char* add, const char* segment,
                      int counter) {
    O_Flds row;
    row.Add_Text_Fld("DICT_ID", dict);
    row.Add_Text_Fld("RELATED_DICT", related);
    row.Add_Text_Fld("OBJ_ADD", add);
    row.Add_Text_Fld("OBJ_SEGMENT", segment);
    row.Add_Num_Fld("COUNTER", counter);
    return Add_Rec(session_id(), "GL", Extra_Data_Config_Tbl, row);
  }
  // The company makes BRDEP segmented by a row of its own.
  T_Result Make_Segmented() {
    auto entry = New_Dict({.Id = "BRDEP", .Module_Id = "GL", .Format_Type = T_Format_Type::ftSegmented});
    // The definition is stored under the session's company, so loading BRDEP in this session finds
    // it and turns the module's plain entry into a segmented one.
    entry->Comp_Id = get_session_comp_id(session_id());
    return Add_Rec(session_id(), "GL", Dict_Tbl, *entry->copy_dict2disk_Flds());
  }

  std::unique_ptr<O_Table_Info> table_;
};

TEST_P(Extra_Data_Test, SegmentsLoadInCounterOrderWhenListed) {
  ASSERT_EQ(Make_Segmented(), 0);
  // Stored with counter 2 before the row with counter 1, so a loader that followed the order of
  // insertion would fail.
  ASSERT_EQ(Add_Config("BRDEP", "DEPT", "0", "1", 2), 0);
  ASSERT_EQ(Add_Config("BRDEP", "BRANCH", "0", "1", 1), 0);
  ASSERT_EQ(Add_Config("BRDEP", "NO_SUCH", "0", "1", 3), 0);  // unknown: dropped
  // Must come before the dictionary is first fetched, because segments are loaded only for listed
  // dictionaries.
  add_extra_data_dict("BRDEP");

  O_Dict* dict = get_session_dict(session_id(), "BRDEP");
  ASSERT_NE(dict, nullptr);
  EXPECT_EQ(dict->Format_Type, T_Format_Type::ftSegmented);
  EXPECT_TRUE(dict->segments_is_loaded);
  const O_Segments& segments = dict->Format.Segments();
  ASSERT_EQ(segments.Count(), 2);
  EXPECT_EQ(segments.Get_Segment(0)->Related_Dict, "BRANCH");
  EXPECT_EQ(segments.Get_Segment(0)->Fld_Name, "DA_BRANCH");
  // Segment sizes come from the related dictionaries: BRANCH is 2 long and DEPT 3.
  EXPECT_EQ(segments.Get_Segment(0)->Size(), 2);
  EXPECT_EQ(segments.Get_Segment(1)->Related_Dict, "DEPT");
  EXPECT_EQ(segments.Get_Segment(1)->Size(), 3);
  EXPECT_EQ(Dict_Segment2Flds(*dict, 1)->AsText("RELATED_DICT"), "DEPT");
  // Segments count from 0 and there are two, so index 5 gives a null result and callers must check
  // for it.
  EXPECT_EQ(Dict_Segment2Flds(*dict, 5), nullptr);
}

TEST_P(Extra_Data_Test, SegmentedDictionaryNotListedHasNoSegments) {
  ASSERT_EQ(Make_Segmented(), 0);
  // The configuration row is there, so the empty segment list below is due only to the missing
  // add_extra_data_dict call.
  ASSERT_EQ(Add_Config("BRDEP", "BRANCH", "0", "1", 1), 0);
  O_Dict* dict = get_session_dict(session_id(), "BRDEP");
  ASSERT_NE(dict, nullptr);
  EXPECT_EQ(dict->Format.Segments().Count(), 0);
  EXPECT_FALSE(dict->segments_is_loaded);  // asks again on its next load
}

TEST_P(Extra_Data_Test, AdditionalDataQuestions) {
  // Neither listed: "0" whatever the tables hold.
  ASSERT_EQ(Add_Config("BRDEP", "BRANCH", "1", "0", 1), 0);
  EXPECT_EQ(has_additional_data(session_id(), "F_CODES", "BRDEP"), '0');

  add_extra_data_dict("BRDEP");
  EXPECT_EQ(has_additional_data(session_id(), "F_CODES", "BRDEP"), '1');
  // BRANCH appears only as the related side of the row. That does not give it additional data of
  // its own.
  EXPECT_EQ(has_additional_data(session_id(), "F_CODES", "BRANCH"), '0');

  // A form with values rows, its dictionary without additional fields.
  O_Flds values;
  // The form's rows are stored under the id Added_Ctrls_Dict_Id makes, and the same id has to be
  // listed. DEPT itself is not listed, so the '1' comes from the form alone.
  values.Add_Text_Fld("FORM_NAME", Added_Ctrls_Dict_Id("F_OTHER"));
  ASSERT_EQ(Add_Rec(session_id(), "GL", Form_Values_Tbl, values), 0);
  add_extra_data_dict(Added_Ctrls_Dict_Id("F_OTHER"));
  EXPECT_EQ(has_additional_data(session_id(), "F_OTHER", "DEPT"), '1');
}

TEST_P(Extra_Data_Test, RelatedColumnsAreAddedOnceWithAtLeastFiftyCharacters) {
  ASSERT_EQ(Add_Config("BRDEP", "BRANCH", "1", "0", 1), 0);
  ASSERT_EQ(Add_Config("BRDEP", "DEPT", "1", "0", 2), 0);
  ASSERT_EQ(Add_Config("BRDEP", "NO_SUCH", "1", "0", 3), 0);
  // An unlisted dictionary counts as success and not as an error, so the result 0 alone does not
  // tell whether a column was added.
  EXPECT_EQ(add_related_dict_columns(session_id(), "BRDEP"), 0);
  EXPECT_EQ(Table_Has_Column(session_id(), table_.get(), "DA_DEPT"), '0');  // not listed: nothing

  add_extra_data_dict("BRDEP");
  EXPECT_EQ(add_related_dict_columns(session_id(), "BRDEP"), 0);
  EXPECT_EQ(Table_Has_Column(session_id(), table_.get(), "DA_DEPT"), '1');
  // The related dictionary does not exist, so its row is passed over while the valid ones still
  // get their columns.
  EXPECT_EQ(Table_Has_Column(session_id(), table_.get(), "DA_NO_SUCH"), '0');
  O_Flds structure;
  ASSERT_EQ(Read_Table_Structure(session_id(), table_.get(), structure), '1');
  const O_Fld* dept = structure.Fld_Is_Exist("DA_DEPT");
  ASSERT_NE(dept, nullptr);
  // DEPT codes are only 3 long, yet the column gets at least 50 characters, so the width does not
  // simply follow the dictionary.
  EXPECT_GE(dept->Size, 50);
  // Again: nothing is missing any more.
  EXPECT_EQ(add_related_dict_columns(session_id(), "BRDEP"), 0);
}

TEST_P(Extra_Data_Test, SegmentsAreSavedWithTheDefinition) {
  ASSERT_EQ(Make_Segmented(), 0);
  ASSERT_EQ(Add_Config("BRDEP", "BRANCH", "0", "1", 1), 0);
  add_extra_data_dict("BRDEP");
  O_Dict* dict = get_session_dict(session_id(), "BRDEP");
  ASSERT_NE(dict, nullptr);
  ASSERT_EQ(dict->Format.Segments().Count(), 1);
  // Changes the loaded segment only in memory. The configuration row was stored without a
  // SHOW_TYPE, so an "N" read back can only have been written by the save.
  dict->Format.Segments().Get_Segment(0)->Show_Type = "N";
  EXPECT_EQ(save_dict_def(session_id(), "GL", *dict), 0);  // the saver Install_Dict_Lists set
  O_Flds key;
  key.Add_Text_Fld("DICT_ID", "BRDEP");
  key.Add_Text_Fld("RELATED_DICT", "BRANCH");
  O_Flds row;
  ASSERT_EQ(Read_Rec(session_id(), Extra_Data_Config_Tbl, &key, "", &row), 0);
  EXPECT_EQ(Trim_Text(row.AsText("SHOW_TYPE")), "N");
  // Saving must update the existing configuration row. A second row for the same pair would make
  // the count 2.
  EXPECT_EQ(Table_Rec_Count(session_id(), Registered_Table_By_Name(Extra_Data_Config_Tbl), ""), 1);
}

// Runs the fixture's tests on each engine. SegmentRecordsBothWays needs no database and stays
// outside.
INSTANTIATE_TEST_SUITE_P(Engines, Extra_Data_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
