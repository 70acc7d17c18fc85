/*
 * Checks fields, records of fields, lists of records and file name parts, all in memory with no
 * data location. Values go in through typed creators and come out through other views, which shows
 * the conversions and what missing or nil fields give. The record tests settle which calls keep,
 * replace or duplicate a name, who owns a field handed in, and how look-ups behave around empty
 * positions. A long pseudo-random run compares the name look-up with a plain walk after each
 * change.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "database/fields.h"
#include "foundation/globals.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

TEST(FieldViews, TypedFieldsConvertThroughTheirValue) {
  auto num = O_Fld::Create_Num("AMT", 12.5L);
  EXPECT_EQ(num->Data_Type(), T_Data_Type::IS_NUMBER);
  EXPECT_EQ(num->AsText(), "12.5");
  // The half is not rounded up: 12.5 reads as 12, and as logic it counts as '1'.
  EXPECT_EQ(num->AsInt(), 12);
  EXPECT_EQ(num->AsLogic(), '1');
  // The comma is taken as a thousands separator and dropped, so the number is 1250.5.
  num->AsText("1,250.5");
  EXPECT_EQ(num->AsNum(), 1250.5L);

  auto unknown = O_Fld::Create("X", T_Data_Type::IS_UNKNOWN);
  EXPECT_EQ(unknown->Data_Type(), T_Data_Type::IS_TEXT);
  unknown->AsText_trim("  ab  ");
  EXPECT_EQ(unknown->AsText(), "ab");

  auto date = O_Fld::Create_Date("D", "2024-01-05");
  EXPECT_EQ(date->AsDate(), "2024-01-05");
  EXPECT_EQ(date->Required, '0');
  EXPECT_EQ(date->Update_Op, T_Update_State::usReplace);
}

TEST(FieldViews, NilFieldReadsNeutralValuesAndIgnoresWrites) {
  // These views are free functions because a nil pointer is a legal argument here; calling a
  // member through it would be undefined. A nil date reads "0000-00-00", not an empty text.
  const O_Fld* nil = nullptr;
  EXPECT_EQ(Data_Type(nil), T_Data_Type::IS_UNKNOWN);
  EXPECT_EQ(AsText(nil), "");
  EXPECT_EQ(AsNum(nil), 0);
  EXPECT_EQ(AsInt(nil), 0);
  EXPECT_EQ(AsDate(nil), "0000-00-00");
  EXPECT_EQ(AsLogic(nil), '0');
  EXPECT_FALSE(Asboolean(nil));
  EXPECT_EQ(Asobject(nil), nullptr);
  O_Fld* writable = nullptr;
  AsText(writable, "x");  // must not crash
  AsNum(writable, 1);
}

TEST(FieldCompare, ComparisonsFollowTheValueType) {
  auto a = O_Fld::Create_Num("A", 5);
  auto b = O_Fld::Create_Num("B", 10);
  auto c = O_Fld::Create_Num("C", 10);
  // 5 is less than 10 only as a number; compared as texts, "10" would come before "5".
  EXPECT_EQ(a->Less(b.get()), '1');
  EXPECT_EQ(b->Equal(c.get()), '1');
  EXPECT_EQ(b->Is_Between(a.get(), c.get()), '1');  // both bounds inclusive
  EXPECT_EQ(a->Is_Between(b.get(), c.get()), '0');
  EXPECT_EQ(a->Equal(nullptr), '0');
  auto sal = O_Fld::Create_Text("S", "SAL");
  auto salary = O_Fld::Create_Text("T", "salary");
  // "SAL" is the beginning of "salary" with case set aside, which is enough for this comparison.
  EXPECT_EQ(sal->Equal_Nearest(salary.get()), '1');
  EXPECT_EQ(salary->Equal_Nearest(sal.get()), '1');  // tried both ways round
}

TEST(FieldAssign, CopiesValueSizeAndDecimalsButKeepsNameAndOperation) {
  auto target = O_Fld::Create_Text("TARGET", "old");
  // Differs from the usReplace a new field starts with, so an operation copied from the source
  // would show.
  target->Update_Op = T_Update_State::usAdd;
  auto source = O_Fld::Create_Num("SOURCE", 7);
  source->Size = 12;
  source->Dec = 3;
  // The type travels with the value: a text field becomes a number field, while its name and
  // operation stay its own.
  target->Assign(source.get());
  EXPECT_EQ(target->fld_Name, "TARGET");
  EXPECT_EQ(target->Update_Op, T_Update_State::usAdd);
  EXPECT_EQ(target->Data_Type(), T_Data_Type::IS_NUMBER);
  EXPECT_EQ(target->AsNum(), 7);
  EXPECT_EQ(target->Size, 12);
  EXPECT_EQ(target->Dec, 3);
}

TEST(FieldParams, PackedEntriesRoundTripInOneField) {
  auto fld = O_Fld::Create("S_PARAM", T_Data_Type::IS_MEMO);
  EXPECT_TRUE(fld->is_s_param_fld());
  fld->Put_AsText2param("rate", "2.5");
  fld->Put_Aslogic2param("ON", '1');
  fld->Put_AsText2param("RATE", "3");  // replaces, does not add a second line
  EXPECT_EQ(fld->Get_Asnum_from_param("RATE"), 3);
  EXPECT_EQ(fld->Get_Aslogic_from_param("on"), '1');
  EXPECT_EQ(fld->Get_AsText_from_param("MISSING"), "");
  // The replaced RATE keeps its place ahead of ON, and each entry ends with CR LF, the last one
  // included.
  EXPECT_EQ(fld->Value().Text(), "RATE=3\r\nON=1\r\n");
}

TEST(Record, AddKeepsAnExistingFieldAndPutReplacesIt) {
  O_Flds record;
  record.Add_Text_Fld("code", "A");
  // The name is present, case aside, so the caller gets the old field back and "B" is dropped. Use
  // put_Text_Fld when the new value must win.
  O_Fld* same = record.Add_Text_Fld("CODE", "B");
  EXPECT_EQ(record.count(), 1);
  EXPECT_EQ(same->AsText(), "A");
  record.put_Text_Fld("CODE", "B");
  EXPECT_EQ(record.get_text("code"), "B");
}

TEST(Record, GeneralLookupTrimsWhileByNameLookupDoesNot) {
  O_Flds record;
  record.Add_Text_Fld("CODE", "A");
  EXPECT_NE(record.Fld_Is_Exist(" code "), nullptr);
  EXPECT_EQ(record.Fld_By_Name(" code "), nullptr);
  EXPECT_NE(record.Fld_By_Name("code"), nullptr);
  EXPECT_EQ(record.Fld_index(""), -1);
  // The two date readers differ on a missing field: this one gives the zero date, get_date an
  // empty text.
  EXPECT_EQ(record.Name_AsDate("MISSING"), "0000-00-00");
  EXPECT_EQ(record.get_date("MISSING"), "");
}

TEST(Record, MissingFieldsFallBackOnTheSParamEntry) {
  O_Flds record;
  record.Add_Memo_text_Fld("S_PARAM", "RATE=2.5");
  // No field is called RATE, so the number is taken from the RATE line inside S_PARAM.
  EXPECT_EQ(record.AsNum("RATE"), 2.5L);
  EXPECT_EQ(record.AsText("RATE"), "");  // no fallback for texts
  EXPECT_EQ(record.AsLogic("NONE"), '0');
  // The holding field does not exist yet; the call creates it, as a memo.
  record.put_text_param("EXTRA", "K", "v");
  const O_Fld* extra = record.Fld_Is_Exist("EXTRA");
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->Data_Type(), T_Data_Type::IS_MEMO);
  EXPECT_EQ(record.get_text_param("EXTRA", "K"), "v");
}

TEST(Record, InsertPadsWithEmptyPositionsThatOptimizeRemoves) {
  O_Flds record;
  record.Add_Text_Fld("A", "1");
  record.Add_Text_Fld("B", "2");
  // Position 5 in a record of two leaves 2, 3 and 4 empty and puts X at 5, so the count becomes 6.
  // Code that walks a record by index must expect Get to return nullptr.
  EXPECT_EQ(record.Insert_text_Fld(5, "X", "x"), 1);
  ASSERT_EQ(record.count(), 6);
  EXPECT_EQ(record.Get(2), nullptr);
  EXPECT_EQ(record.Get(4), nullptr);
  EXPECT_EQ(record.Get(5)->fld_Name, "X");
  EXPECT_NE(record.Fld_Is_Exist("X"), nullptr);  // look-ups skip the empty positions
  // The name is present as "A", so nothing is inserted and the answer is 0 instead of 1.
  EXPECT_EQ(record.Insert_text_Fld(0, "a", "dup"), 0);
  record.Optimize();
  EXPECT_EQ(record.count(), 3);
}

TEST(Record, DeleteByNameRemovesTheLastOfEqualNames) {
  O_Flds record;
  // Add_Force skips the check for an existing name, which is how a record comes to hold two equal
  // ones.
  record.Add_Force(O_Fld::Create_Text("K", "first"));
  record.Add_Force(O_Fld::Create_Text("k", "second"));
  // 0 reports success, not a position: the field removed stood at 1.
  EXPECT_EQ(record.Delete_Fld_By_name("K"), 0);
  ASSERT_EQ(record.count(), 1);
  EXPECT_EQ(record.Get(0)->AsText(), "first");
  EXPECT_EQ(record.Delete_Fld_By_name(""), -1);
}

// Records of many fields find names through an index kept over the entries: whatever the changes
// (adds, equal names added anyway, deletes, inserts, moves, renames, emptied positions), a look-up
// answers what walking the entries answers: the first field of the name, blanks and case aside.
TEST(Record, LookupsInLargeRecordsFollowEveryChange) {
  // The reference answer, found without any index. Names are compared with all blanks removed and
  // ASCII letters in upper case, so " Col_8 " and "COL_8" are the same.
  const auto walked = [](const O_Flds& record, std::string_view name) {
    const auto key = [](std::string_view text) {
      std::string out;
      for (char c : text)
        if (c != ' ') out += static_cast<char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
      return out;
    };
    // A name of blanks only has an empty key and is never found.
    if (key(name).empty()) return -1;
    for (int i = 0; i < record.count(); ++i)
      if (const O_Fld* fld = record.Get(i); fld != nullptr && key(fld->fld_Name) == key(name)) return i;
    return -1;
  };
  O_Flds record;
  // A fixed seed gives the same sequence on every run, so a failing step can be reached again.
  std::uint32_t seed = 11;
  // Takes bits 8 to 23 of the state, because the lowest bits of such a generator repeat in short
  // cycles, and reduces them to 0..below-1. Below must not be 0, as the remainder would then
  // divide by zero.
  const auto next = [&seed](std::uint32_t below) { return ((seed = seed * 1103515245u + 12345u) >> 8 & 0xffffu) % below; };
  // The number picks the spelling: 9 gives "COL_9", 7 gives "col_7" and 8 gives " Col_8 " with
  // blanks around it.
  const auto name_of = [](std::uint32_t n) {
    const std::string names[] = {"COL_" + std::to_string(n), "col_" + std::to_string(n), " Col_" + std::to_string(n) + " "};
    return names[n % 3];
  };
  for (int step = 0; step < 1200; ++step) {
    const std::uint32_t n = next(150);
    switch (next(8)) {
      case 0: case 1: case 2:
        record.Add_Text_Fld(name_of(n), "v");
        break;
      case 3:
        record.Add_Force(O_Fld::Create_Text(name_of(n), "again"));
        break;
      case 4:
        // The count is tested first because next(0) is not allowed.
        if (record.count() > 0) record.Delete_Fld_By_Index(static_cast<int>(next(record.count())));
        break;
      case 5:
        // The position may lie up to two past the end, which leaves empty positions for the index
        // to cope with.
        record.Insert_text_Fld(static_cast<int>(next(record.count() + 3)), name_of(n), "in");
        break;
      case 6:
        if (record.count() > 1) record.move(static_cast<int>(next(record.count())), static_cast<int>(next(record.count())));
        break;
      default:
        // Reached by draw 7 only: one time in four the empty positions are removed, otherwise a
        // field is renamed.
        if (next(4) == 0) record.Optimize();
        else record.rename_fld(name_of(n), name_of(next(150)));
    }
    // Fifteen names, 0 to 154 in steps of 11, are looked up after each step. Changes draw numbers
    // below 150, so 154 is never present and tests the miss. ASSERT ends the run at the first
    // difference, as later steps build on the same record.
    for (std::uint32_t probe = 0; probe < 160; probe += 11)
      ASSERT_EQ(record.Fld_index(name_of(probe)), walked(record, name_of(probe)))
          << "step " << step << ", name " << name_of(probe) << ", " << record.count() << " entries";
  }
  // Makes sure the run ended with a large record; with a small one the comparisons would say
  // little about the index.
  EXPECT_GT(record.count(), 40);
}

TEST(Record, IsEqualDependsOnFieldOrder) {
  O_Flds ab;
  ab.Add_Text_Fld("A", "1");
  ab.Add_Text_Fld("B", "2");
  O_Flds ba;
  ba.Add_Text_Fld("B", "2");
  ba.Add_Text_Fld("A", "1");
  EXPECT_EQ(ab.Is_Equal(ba), '0');
  // The looser comparison: the same fields with the same values match in either order.
  EXPECT_EQ(ab.Flds_Matched(ba), '1');
  O_Flds copy;
  copy.Assign(ab);
  EXPECT_EQ(ab.Is_Equal(copy), '1');
}

TEST(Record, AssignCopiesDeeplyAndSurvivesSelfAssignment) {
  O_Flds source;
  source.Add_Text_Fld("NAME", "x");
  source.Add_Num_Fld("AMT", 3);
  O_Flds target;
  target.Add_Text_Fld("OLD", "gone");
  // Assign replaces the whole content, so OLD disappears instead of being merged.
  target.Assign(source);
  EXPECT_EQ(target.Fld_Is_Exist("OLD"), nullptr);
  target.put_Text_Fld("NAME", "changed");
  EXPECT_EQ(source.get_text("NAME"), "x");
  // Would lose both fields if the target were emptied before the source is read.
  target.Assign(target);
  EXPECT_EQ(target.count(), 2);

  O_Flds forced;
  forced.Add_Text_Fld("NAME", "keep");
  // Adds only the names that are missing: AMT comes in, NAME keeps its value. The forced form
  // below overwrites NAME too.
  forced.Add_Flds(source);
  EXPECT_EQ(forced.get_text("NAME"), "keep");
  forced.Add_Flds_forced(source);
  EXPECT_EQ(forced.get_text("NAME"), "x");
  EXPECT_EQ(forced.get_num("AMT"), 3);
}

TEST(Record, OwnershipOfHandedInFieldsLeavesNoLiveField) {
  // The registry counts the live fields of the whole process, so the checks compare with this
  // starting number and not with 0.
  const int before = Live_Fld_Registry().count();
  {
    O_Flds record;
    record.Add(O_Fld::Create_Text("A", "1"));
    O_Fld* kept = record.Add(O_Fld::Create_Text("a", "2"));  // present: the new one is freed
    EXPECT_EQ(kept->AsText(), "1");
    // The name is present, so the value 9 goes into the existing field and the one handed in is
    // freed. Pointers to the existing field stay good.
    O_Fld* copied = record.Add_Copy_Fld(O_Fld::Create_Num("A", 9));
    EXPECT_EQ(copied, kept);
    EXPECT_EQ(kept->AsNum(), 9);
    record.Insert_Fld_in_Order(O_Fld::Create_Text("Z", "z"), 3);
    // Four fields were handed in but only A and Z are alive; the other two were freed on arrival.
    EXPECT_EQ(Live_Fld_Registry().count(), before + 2);
    // Frees A, so kept and copied must not be used from here on.
    record.Delete_Fld_By_Index(0);
    EXPECT_EQ(Live_Fld_Registry().count(), before + 1);
  }
  // The record's end at the closing brace frees Z, the last field it owns.
  EXPECT_EQ(Live_Fld_Registry().count(), before);
}

TEST(RecordList, RecordsAreFoundByIdAndCopiedIn) {
  O_Flds_list list;
  O_Flds row;
  row.id = "r1";
  row.Add_Text_Fld("NAME", "first");
  list.Add_Flds(row);
  // "R1" finds the record added as "r1", so the field joins it and no second record appears.
  list.Add_Text_Fld("R1", "CODE", "C");
  ASSERT_EQ(list.count(), 1);
  row.put_Text_Fld("NAME", "changed");
  EXPECT_EQ(list.Get_Flds_By_id("R1")->get_text("NAME"), "first");
  EXPECT_EQ(list.get_astext("CODE"), "C");
  EXPECT_EQ(list.remove_fld_from_flds("none", "CODE"), -1);
  EXPECT_EQ(list.remove_fld_from_flds("r1", "CODE"), 0);

  O_Flds_list other;
  other.Get_add_Flds_By_id("R2");
  // The records change owner: other ends empty and the list holds r1 and R2.
  list.Move_Flds_List(other);
  EXPECT_EQ(other.count(), 0);
  EXPECT_EQ(list.count(), 2);
}

TEST(RecordList, SortIsAscendingAndKeepsTheFirstOfEqualKeysFirst) {
  O_Flds_list list;
  // As texts, "10" would sort before "9", so the order shows a numeric comparison; the two equal
  // keys show that the sort is stable.
  const long double keys[] = {10, 9, 10};
  const char* ids[] = {"first", "nine", "second"};
  for (int i = 0; i < 3; ++i) list.Add_Num_Fld(ids[i], "N", keys[i]);
  list.Sort("N");
  EXPECT_EQ(list.Get(0)->id, "nine");
  EXPECT_EQ(list.Get(1)->id, "first");
  EXPECT_EQ(list.Get(2)->id, "second");

  O_Flds_list texts;
  texts.Add_Text_Fld("1", "T", "b");
  texts.Add_Text_Fld("2", "T", "B");
  texts.Sort("T");  // byte order: upper case first
  EXPECT_EQ(texts.Get(0)->id, "2");
}

TEST(NameLists, NamesAndValuesBuildRecords) {
  // There are fewer values than names: C is still created, with an empty text.
  auto record = Names_Values2Flds("A;B;C", "1;2");
  ASSERT_EQ(record->count(), 3);
  EXPECT_EQ(record->get_text("A"), "1");
  EXPECT_EQ(record->get_text("B"), "2");
  EXPECT_EQ(record->get_text("C"), "");
  EXPECT_EQ(Flds2Names_Text(record.get()), "A,B,C");
  EXPECT_EQ(Flds2Names_Text(nullptr), "");
  O_Flds spaced;
  spaced.Add_Text_Fld("a x", "");
  spaced.Add_Text_Fld("b", "");
  // This form removes blanks inside a name and puts it in upper case: "a x" becomes "AX".
  EXPECT_EQ(Flds_Names_Joined(&spaced, ";"), "AX;B");
  EXPECT_EQ(Flds_Names_List(&spaced), (T_Strings{"AX", "B"}));
}

// One full name and the parts expected from it. The drive is also the beginning of path, so
// joining the parts again must not put it in front a second time.
struct File_Name_Case {
  const char* full;
  const char* drive;
  const char* path;
  const char* file;
  const char* ext;
  const char* reads_back;
};

TEST(DiskFileName, PartsOfAFullName) {
  const File_Name_Case cases[] = {
      // A dotted name keeps its inner dot: only the last one starts the extension.
      {"C:\\DATA\\report.v2.pdf", "C:", "C:\\DATA\\", "report.v2", "pdf", "C:\\DATA\\report.v2.pdf"},
      {"/srv/data.d/ZYLINI.CFG", "", "/srv/data.d/", "ZYLINI", "CFG", "/srv/data.d/ZYLINI.CFG"},
      {"notes", "", "", "notes", "", "notes"},
  };
  for (const auto& c : cases) {
    O_Disk_File_Name name(c.full);
    EXPECT_EQ(name.Drive, c.drive) << c.full;
    EXPECT_EQ(name.Path(), c.path) << c.full;
    EXPECT_EQ(name.File_Name, c.file) << c.full;
    EXPECT_EQ(name.Ext, c.ext) << c.full;
    EXPECT_EQ(name.Full_Name(), c.reads_back) << c.full;
  }
  O_Disk_File_Name moved("/a/b.txt");
  // The new folder has no closing separator; Full_Name supplies it between "/c" and "b.txt".
  moved.Path("/c");
  EXPECT_EQ(moved.Full_Name(), "/c/b.txt");
  EXPECT_EQ(moved.Is_Path_From_Root(), '1');
  EXPECT_EQ(O_Disk_File_Name("C:\\x.txt").Is_Path_From_Root(), '1');
}

}  // namespace
}  // namespace zyl
