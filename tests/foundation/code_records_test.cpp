/*
 * Checks company and module ids, balances kept per code, data cells with their lists, and the
 * starting values of two option records. The tests build their own objects; the state outside them
 * is the process-wide main data and the open sessions, which the company test changes and puts
 * back. The balance tests run an operation on a list, compare the number it returns, and then look
 * at what the list holds. The cell tests put values and info in, pass them through init_data,
 * Assign or a typed list, and read them back to show what was kept, converted or dropped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/basic_session.h"
#include "foundation/code_records.h"
#include "foundation/globals.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// ---------------------------------------------------------------------------------------------
// Company information

TEST(CodeRecordsCompInfo, CompanyComesFromHandlerStoredIdOrCurrentSession) {
  // The switch and the current session id belong to the whole process, so both are saved here and
  // written back at the end. The checks use EXPECT, which lets the test run on to those restoring
  // lines after a failure.
  const bool single = O_Main_Data().single_session;
  const std::string current = Current_Session_Id();
  O_Main_Data().single_session = false;
  o_basic_session* session = Open_Basic_Session("S_COMP_INFO");
  session->Comp_Id = "007";
  Current_Session_Id() = "S_COMP_INFO";

  O_Comp_Info info;
  EXPECT_EQ(info.Comp_Id(), "007");  // nothing stored, no handler: the current session's company
  // This looks at the stored id alone: it says empty although Comp_Id has just answered "007" from
  // the session.
  EXPECT_EQ(info.Empty_Comp_Id(), '1');

  // A stored id wins over the session, which is still current and still holds "007".
  info.Comp_Id("003");
  EXPECT_EQ(info.Comp_Id(), "003");
  EXPECT_EQ(info.Empty_Comp_Id(), '0');

  O_Comp_Info consolidated;
  // With a handler in place the session is no longer asked: an untouched empty id comes back as
  // "", not as "007".
  consolidated.Get_Comp_Event = [](std::string&) {};
  EXPECT_EQ(consolidated.Comp_Id(), "");  // a handler that leaves the text: the stored id, even empty
  // The handler gets the stored id by reference and edits the answer, "01" to "C01". The stored id
  // itself stays "01", as the Designing check below shows.
  consolidated.Get_Comp_Event = [](std::string& id) { id = "C" + id; };
  consolidated.Comp_Id("01");
  EXPECT_EQ(consolidated.Comp_Id(), "C01");
  // Designing bypasses the handler, so the plain stored id is returned.
  consolidated.Designing = true;
  EXPECT_EQ(consolidated.Comp_Id(), "01");

  O_Comp_Info copy;
  copy.Module_Id("GL");
  EXPECT_EQ(copy.Empty_Module_Id(), '0');
  // "C01" proves that the handler was copied along with the stored "01". The Designing flag was
  // not, or the copy would answer "01". The source's empty module id replaces "GL".
  copy.Assign(consolidated);
  EXPECT_EQ(copy.Module_Id(), "");
  EXPECT_EQ(copy.Comp_Id(), "C01");

  // The old id goes back before the session is closed, so the current id does not name a closed
  // session.
  Current_Session_Id() = current;
  Close_Basic_Session("S_COMP_INFO");
  O_Main_Data().single_session = single;
}

// ---------------------------------------------------------------------------------------------
// Code balances

std::vector<std::string> Codes(const O_Code_Balance_List& list) {
  // Collects the codes in index order, so that one comparison checks both which nodes are left and
  // how they are sorted.
  std::vector<std::string> codes;
  for (int i = 0; i < list.count(); ++i) codes.push_back(list.Get_Item(i)->code);
  return codes;
}

TEST(CodeRecordsBalances, OperationsOnExistingCodes) {
  struct Case {
    T_Update_State op;
    long double amount;
    long double expected;
  };
  // Each row starts from a balance of 10. Dividing by 0 leaves the 10, and so does usEqual,
  // whereas usReplace stores the given 7.
  const std::vector<Case> cases = {
      {T_Update_State::usAdd, 5, 15},      {T_Update_State::usSubtract, 4, 6},
      {T_Update_State::usMultiply, 3, 30}, {T_Update_State::usDivid, 4, 2.5},
      {T_Update_State::usDivid, 0, 10},    {T_Update_State::usReplace, 7, 7},
      {T_Update_State::usEqual, 7, 10},
  };
  for (const auto& c : cases) {
    // A fresh list for each row keeps the results from building on each other; otherwise the
    // subtraction would start from 15.
    O_Code_Balance_List list;
    list.Add_New_Node("A", 10);
    // The node was added as "A" and is found as "a", so Set_Balance ignores case.
    EXPECT_EQ(list.Set_Balance("a", c.op, c.amount), c.expected) << static_cast<int>(c.op);
  }
}

// The three calls treat an absent code differently: Add_Check_Node and add_Set_Balance append a
// node, while Set_Balance changes nothing and returns 0.
TEST(CodeRecordsBalances, MissingCodes) {
  O_Code_Balance_List list;
  O_Code_Balance* a = list.Add_Check_Node("A", T_Update_State::usDivid, 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Balance, 0);
  // The same pointer comes back because the code now exists; this time the operation is applied, 0
  // + 3 = 3.
  EXPECT_EQ(list.Add_Check_Node("A", T_Update_State::usAdd, 3), a);
  EXPECT_EQ(a->Balance, 3);

  EXPECT_EQ(list.add_Set_Balance("B", T_Update_State::usSubtract, 5), 5);  // appended, not applied
  // The first call made the node with 5, so now the subtraction is carried out: 5 - 5 = 0.
  EXPECT_EQ(list.add_Set_Balance("B", T_Update_State::usSubtract, 5), 0);

  EXPECT_EQ(list.Set_Balance("C", T_Update_State::usAdd, 9), 0);
  EXPECT_EQ(list.Get_Item_Index("C"), -1);
  EXPECT_EQ(list.count(), 2);
}

TEST(CodeRecordsBalances, LookUpsMatchValuesOrExactTexts) {
  O_Code_Balance_List list;
  // Nodes 1 and 2 differ only by case in their codes, which separates lookups that ignore case
  // from those that compare the exact text.
  list.Add_New_Node("", 4);
  list.Add_Full_Node("ab", "X1", 6);
  list.Add_Full_Node("AB", "x2", 8);

  EXPECT_EQ(list.Get_Item_By_Code("0"), list.Get_Item(0));  // empty values match each other
  EXPECT_EQ(list.Get_Balance("0"), 0);                      // exact text only
  EXPECT_EQ(list.Get_Balance(""), 4);
  // The index lookup ignores case and stops at the first match, "ab" at 1. Get_Balance below wants
  // the exact text and reaches node 2 with its 8.
  EXPECT_EQ(list.Get_Item_Index("AB"), 1);
  EXPECT_EQ(list.Get_Balance("AB"), 8);
  // The extra text is matched without regard to case here, but Get_By_Full_Code tells "x2" from
  // "X2".
  EXPECT_EQ(list.Get_Item_By_Extra("X2"), list.Get_Item(2));
  EXPECT_EQ(list.Get_By_Full_Code("AB", "x2"), list.Get_Item(2));
  EXPECT_EQ(list.Get_By_Full_Code("AB", "X2"), nullptr);
  // The index equals the count, one past the last node, and gives null.
  EXPECT_EQ(list.Get_Item(3), nullptr);
}

TEST(CodeRecordsBalances, RemoveAndSort) {
  O_Code_Balance_List list;
  list.Add_New_Node("P", 5);
  list.Add_New_Node("Z", 0);
  list.Add_New_Node("N", -3);
  // The negative balance goes together with the zero one: of 5, 0 and -3 only the 5 stays.
  list.Remove_Zero_Balance();
  EXPECT_EQ(Codes(list), (std::vector<std::string>{"P"}));

  O_Code_Balance_List codes;
  codes.Add_New_Node("b", 1);
  codes.Add_New_Node("A", 2);
  codes.Add_New_Node("a", 3);
  codes.Sort_By_Code();
  EXPECT_EQ(Codes(codes), (std::vector<std::string>{"A", "a", "b"}));
  // The balances 1, 2, 3 rise in the order the nodes were added, so this sort brings back the
  // order of filling.
  codes.Sort_By_Number();
  EXPECT_EQ(Codes(codes), (std::vector<std::string>{"b", "A", "a"}));
  codes.Clear();
  EXPECT_EQ(codes.count(), 0);
}

// ---------------------------------------------------------------------------------------------
// Cells

TEST(CodeRecordsCells, CellInfoFormatAndNumberBuffer) {
  O_Cell_Info info;
  EXPECT_EQ(info.Active, '1');
  EXPECT_EQ(info.Changed, '0');
  EXPECT_EQ(info.Color, CL_NONE);
  // Must be asked before Cell_Format() is called, because that call creates the format and the
  // answer turns true.
  EXPECT_FALSE(info.Has_Cell_Format());
  EXPECT_EQ(info.Cell_Format().Length(), 20);  // created on first use
  EXPECT_TRUE(info.Has_Cell_Format());

  // Number and text are two views of one buffer: 12.5 is read as "12.5", and the text "7" as the
  // number 7.
  info.buffer_asnum(12.5);
  EXPECT_EQ(info.buffer_astext(), "12.5");
  info.buffer_astext("7");
  EXPECT_EQ(info.buffer_asnum(), 7);

  O_Cell_Info other;
  other.Changed = '1';
  other.Color = 0xFF;
  // Set on the source to show that Assign takes the flags and the color but leaves the dictionary
  // id behind.
  other.cell_Dict_Id("ACC");
  info.Assign(other);
  EXPECT_EQ(info.Changed, '1');
  EXPECT_EQ(info.Color, 0xFFu);
  EXPECT_EQ(info.cell_Dict_Id(), "");
  EXPECT_FALSE(info.Has_Cell_Format());  // the other had none

  O_Format account;
  account.Separator("-");
  account.Levels().Count(2);
  other.Cell_Format(account);
  // The second Assign brings over a format that the source now has, including its contents: the
  // separator set above is seen in the copy.
  info.Assign(other);
  ASSERT_TRUE(info.Has_Cell_Format());
  EXPECT_EQ(info.Cell_Format().Has_Separator(), '1');

  info.init_data();
  EXPECT_EQ(info.Changed, '0');
  EXPECT_FALSE(info.Has_Cell_Format());
  EXPECT_EQ(info.buffer_astext(), "");
}

// Compares addresses, not values: with Single_Value '1' both languages are one object, so a write
// through either name is seen through the other. With '0' they are two objects.
TEST(CodeRecordsCells, SingleValuedCellsShareTheLatinValue) {
  O_Cell_Data single(T_Data_Type::IS_TEXT, '1');
  single.Buffer().AsText("X");
  EXPECT_EQ(&single.Buffer_Arab(), &single.Buffer_Latin());
  EXPECT_EQ(single.Buffer_Arab().AsText(), "X");
  EXPECT_EQ(&single.Old_Value_Arab(), &single.Old_value_Latin());

  O_Cell_Data pair(T_Data_Type::IS_TEXT, '0');
  pair.Buffer_Arab().AsText("ع");
  pair.Buffer_Latin().AsText("L");
  EXPECT_NE(&pair.Buffer_Arab(), &pair.Buffer_Latin());
  // Hint without a language stands for the Latin hint.
  pair.Hint("tip");
  EXPECT_EQ(pair.Hint_Latin(), "tip");

  // The new type reaches the current and the old values; one of each is checked, in different
  // languages.
  pair.Set_Data_Type(T_Data_Type::IS_NUMBER);
  EXPECT_EQ(pair.Buffer_Arab().Data_Type(), T_Data_Type::IS_NUMBER);
  EXPECT_EQ(pair.Old_value_Latin().Data_Type(), T_Data_Type::IS_NUMBER);
  pair.Buffer_Latin().AsNum(4);
  pair.clear();
  EXPECT_EQ(pair.Buffer_Latin().AsNum(), 0);
}

TEST(CodeRecordsCells, AssignCopiesValuesInfoAndHints) {
  O_Cell_Data source(T_Data_Type::IS_TEXT, '0');
  source.Buffer_Arab().AsText("أ");
  source.Buffer_Latin().AsText("A");
  source.Old_value_Latin().AsText("old");
  source.Cell_Info().Changed = '1';
  source.Hint_Arab("ت");
  source.Hint_Latin("t");

  O_Cell_Data single(T_Data_Type::IS_TEXT, '1');
  // The target keeps its own Single_Value. Having one value, it ends up with the Latin "A" of the
  // source, while both hints are still copied by language.
  single.Assign(source);
  EXPECT_EQ(single.Single_Value(), '1');  // not copied
  EXPECT_EQ(single.Buffer_Latin().AsText(), "A");
  EXPECT_EQ(single.Old_value_Latin().AsText(), "old");
  EXPECT_EQ(single.Cell_Info().Changed, '1');
  EXPECT_EQ(single.Hint_Arab(), "ت");

  O_Cell_Data pair(T_Data_Type::IS_TEXT, '0');
  pair.Assign(source);
  EXPECT_EQ(pair.Buffer_Arab().AsText(), "أ");
}

// The dictionary, session, format, text buffer and hints are kept apart from the cell and made on
// first use: what a cell holds there must live through init_data and Assign as when they were fields.
TEST(CodeRecordsCells, RarePartsLiveThroughInitAndAssign) {
  O_Cell_Data cell(T_Data_Type::IS_TEXT, '1');
  // The reference is used until the end of the test, so init_data and Assign have to change this
  // object in place; a replaced info would leave it dangling.
  O_Cell_Info& info = cell.Cell_Info();
  // Only the address matters: the cell hands back the same pointer.
  int entry = 0;
  info.cell_Dict_Id("ACC");
  info.session_id("S1");
  info.dict(&entry);
  info.buffer_astext("9");
  info.Cell_Format().Length(7);
  cell.Hint_Arab("ت");
  cell.Hint_Latin("t");

  info.init_data();  // drops the format and the buffer, keeps the dictionary and session
  EXPECT_FALSE(info.Has_Cell_Format());
  EXPECT_EQ(info.buffer_astext(), "");
  EXPECT_EQ(info.cell_Dict_Id(), "ACC");
  EXPECT_EQ(info.session_id(), "S1");
  EXPECT_EQ(info.dict(), &entry);

  // Assign from a cell that never made its rare parts: its empty hints and missing format are taken,
  // the dictionary binding is not.
  info.Cell_Format().Length(7);
  // Being const, this cell answers through the const accessors, which give an empty text or null
  // for parts that were not made.
  const O_Cell_Data plain(T_Data_Type::IS_TEXT, '1');
  EXPECT_EQ(plain.Hint_Arab(), "");
  EXPECT_EQ(plain.Cell_Info().dict(), nullptr);
  cell.Assign(plain);
  EXPECT_EQ(cell.Hint_Arab(), "");
  EXPECT_EQ(cell.Hint(), "");
  EXPECT_FALSE(info.Has_Cell_Format());
  EXPECT_EQ(info.cell_Dict_Id(), "ACC");

  // And the other way: a plain cell takes the hints and the format.
  O_Cell_Data source(T_Data_Type::IS_TEXT, '1');
  source.Hint_Latin("tip");
  source.Cell_Info().Cell_Format().Length(5);
  O_Cell_Data target(T_Data_Type::IS_TEXT, '1');
  target.Assign_Values(source);
  EXPECT_EQ(target.Hint(), "tip");
  ASSERT_TRUE(target.Cell_Info().Has_Cell_Format());
  EXPECT_EQ(target.Cell_Info().Cell_Format().Length(), 5);
  EXPECT_EQ(target.Cell_Info().cell_Dict_Id(), "");
}

TEST(CodeRecordsCells, ListGivesItsTypeAndHandsOverDeletedCells) {
  O_Cells_Data cells;
  cells.Data_Type(T_Data_Type::IS_NUMBER);
  // The list takes ownership and returns a plain pointer that is good while the cell lives. The
  // cell was built as text and takes the list's number type on entry.
  O_Cell_Data* first = cells.Add(std::make_unique<O_Cell_Data>(T_Data_Type::IS_TEXT, '1'));
  EXPECT_EQ(first->Buffer().Data_Type(), T_Data_Type::IS_NUMBER);
  first->Buffer().AsNum(12);
  // Inserting in front moves the first cell to index 1 without copying it, so its pointer still
  // holds.
  cells.insert(0, std::make_unique<O_Cell_Data>(T_Data_Type::IS_TEXT, '0'));
  EXPECT_EQ(cells.count(), 2);
  EXPECT_EQ(cells.Get_Cell_Data(1), first);
  EXPECT_EQ(cells.Get_Cell_Data(2), nullptr);

  // Ownership comes back to the caller. If the result were dropped, the cell would be destroyed
  // and `first` would dangle.
  std::unique_ptr<O_Cell_Data> taken = cells.Delete(1);
  ASSERT_EQ(taken.get(), first);
  EXPECT_EQ(taken->Buffer().AsNum(), 12);  // alive in the caller's hands
  EXPECT_EQ(cells.count(), 1);

  // Changing the list's type also converts cells already in it, here the two-valued one inserted
  // at 0.
  cells.Data_Type(T_Data_Type::IS_DATE);
  EXPECT_EQ(cells.Get_Cell_Data(0)->Buffer_Arab().Data_Type(), T_Data_Type::IS_DATE);
}

TEST(CodeRecordsCells, ListCopiesConvertIntoTheirOwnType) {
  O_Cells_Data numbers;
  numbers.Data_Type(T_Data_Type::IS_NUMBER);
  numbers.Add(std::make_unique<O_Cell_Data>(T_Data_Type::IS_NUMBER, '1'))->Buffer().AsNum(5);
  numbers.Add(std::make_unique<O_Cell_Data>(T_Data_Type::IS_NUMBER, '0'))->Buffer_Arab().AsNum(8);

  O_Cells_Data same;
  same.Data_Type(T_Data_Type::IS_NUMBER);
  // The target starts with one cell and ends with two, not three: Assign replaces what was there.
  same.Add(std::make_unique<O_Cell_Data>(T_Data_Type::IS_NUMBER, '1'));
  same.Assign(numbers);
  ASSERT_EQ(same.count(), 2);
  EXPECT_EQ(same.Get_Cell_Data(0)->Buffer().AsNum(), 5);
  // Unlike Assign on a single cell, the list copy carries over Single_Value, so the separate
  // Arabic value 8 is kept.
  EXPECT_EQ(same.Get_Cell_Data(1)->Single_Value(), '0');
  EXPECT_EQ(same.Get_Cell_Data(1)->Buffer_Arab().AsNum(), 8);

  // A text list copying number cells keeps their values as text instead of emptying them.
  O_Cells_Data texts;
  // No type was set on this list, and its cells come out as text, so the number 5 arrives as "5".
  texts.Assign(numbers);
  ASSERT_EQ(texts.count(), 2);
  EXPECT_EQ(texts.Get_Cell_Data(0)->Buffer().Data_Type(), T_Data_Type::IS_TEXT);
  EXPECT_EQ(texts.Get_Cell_Data(0)->Buffer().AsText(), "5");
}

// Add2Menu starts off while Menu_Active and Menu_Check start on, so code that switches on just the
// first gets the other two as true.
TEST(CodeRecordsOptions, DefaultsOfMenuAndDictionaryOptions) {
  O_Added_Menu menu;
  EXPECT_FALSE(menu.Add2Menu);
  EXPECT_TRUE(menu.Menu_Active);
  EXPECT_TRUE(menu.Menu_Check);
  EXPECT_EQ(menu.Menu_Form_ID, "");
  O_Add2Dict dict;
  EXPECT_FALSE(dict.Add2Dict);
  EXPECT_EQ(dict.Ctrl_Num_Width, "");
}

}  // namespace
}  // namespace zyl
