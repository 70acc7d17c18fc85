/*
 * Checks how a list of joined table pairs becomes the lines of a From clause, and how the same
 * pairs become a tree of linked nodes. Each text test fills a list through Add_Pair and compares
 * the exact lines that Joined_Tables2From_Lines returns, so bracket counts, spaces and line breaks
 * all matter. The last test looks at the tree from Build_Join_Tree itself and at the copying of a
 * list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/joins.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

void Add_Pair(O_2Joined_Tables_List& list, const char* t1, const char* a1, const char* f1, const char* t2,
              const char* a2, const char* f2) {
  auto pair = std::make_unique<O_2Joined_Tables>();
  pair->Table1_Name = t1;
  pair->Table1_Alias = a1;
  pair->Flds1_Name = f1;
  pair->Table2_Name = t2;
  pair->Table2_Alias = a2;
  pair->Flds2_Name = f2;
  list.Add(std::move(pair));
}

// Two joins give two opening brackets before TA. Each join ends with "))", which closes its own ON
// bracket and one of those two.
const T_Strings A_B_C{"((&TA As A", "Left Outer Join &TB As B ON (", "(A.X=B.X) ))",
                      "Left Outer Join &TC As C ON (", "(B.Y=C.Y) ))"};

TEST(JoinText, AJoinedToBAndBJoinedToC) {
  O_2Joined_Tables_List pairs;
  Add_Pair(pairs, "TA", "A", "X", "TB", "B", "X");
  Add_Pair(pairs, "TB", "B", "Y", "TC", "C", "Y");
  EXPECT_EQ(Joined_Tables2From_Lines(pairs), A_B_C);
}

// The second pair names C before B, but B is already in the tree, so C is the table to join and
// the condition must still read B.Y=C.Y.
TEST(JoinText, APairWrittenTowardsItsNodeIsTurnedAroundWithoutChangingTheList) {
  O_2Joined_Tables_List pairs;
  Add_Pair(pairs, "TA", "A", "X", "TB", "B", "X");
  Add_Pair(pairs, "TC", "C", "Y", "TB", "B", "Y");
  EXPECT_EQ(Joined_Tables2From_Lines(pairs), A_B_C);
  EXPECT_EQ(pairs.get_item(1)->Table1_Alias, "C");  // the query's own description reads the same
  EXPECT_EQ(Joined_Tables2From_Lines(pairs), A_B_C);
}

// Field lists pair off by position: "X;Z" on both sides gives A.X=B.X and then A.Z=B.Z.
TEST(JoinText, LinksUnderOneNodeAndSeveralFields) {
  O_2Joined_Tables_List pairs;
  Add_Pair(pairs, "TA", "A", "X;Z", "TB", "B", "X;Z");
  Add_Pair(pairs, "TA", "A", "W", "TD", "D", "W");
  EXPECT_EQ(Joined_Tables2From_Lines(pairs),
            (T_Strings{"((&TA As A", "Left Outer Join &TB As B ON (", "(A.X=B.X)", "And (A.Z=B.Z) ))",
                       "Left Outer Join &TD As D ON (", "(A.W=D.W) ))"}));
}

// Only one join survives, so only one opening bracket may stand before TA.
TEST(JoinText, UnusablePairsAreLeftOut) {
  O_2Joined_Tables_List pairs;
  Add_Pair(pairs, "TA", "A", "X", "TB", "B", "X");
  Add_Pair(pairs, "TB", "B", "Y;Z", "TC", "C", "Y");  // field lists of different length
  Add_Pair(pairs, "TE", "E", "Q", "TF", "F", "Q");    // names no node of the tree
  EXPECT_EQ(Joined_Tables2From_Lines(pairs),
            (T_Strings{"(&TA As A", "Left Outer Join &TB As B ON (", "(A.X=B.X) ))"}));
  EXPECT_TRUE(Joined_Tables2From_Lines(O_2Joined_Tables_List()).empty());
}

TEST(JoinTree, NodesKnowTheirParentAndTheListCopies) {
  O_2Joined_Tables_List pairs;
  Add_Pair(pairs, "TA", "A", "X", "TB", "B", "X");
  std::unique_ptr<O_Join_table> root = Build_Join_Tree(pairs);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->Linked_Tables.count(), 1);
  const O_Join_table& child = *root->Linked_Tables.get_item(0)->Linked_Table;
  EXPECT_EQ(child.Master_Join_Table, root.get());
  EXPECT_EQ(child.Table_Alias, "B");

  O_2Joined_Tables_List copy;
  // The copy starts with a pair of its own, so a count of 1 after Assign proves replacement, and
  // the differing pointers prove that the pairs were copied.
  Add_Pair(copy, "OLD", "O", "K", "OLD2", "P", "K");
  copy.Assign(pairs);
  ASSERT_EQ(copy.count(), 1);
  EXPECT_EQ(copy.get_item(0)->Table2_Name, "TB");
  EXPECT_NE(copy.get_item(0), pairs.get_item(0));
}

}  // namespace
}  // namespace zyl
