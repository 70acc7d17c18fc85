// Business-object properties, detail columns, property lists and attributes components.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "dictionary/dict_entry.h"
#include "dictionary/properties.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Changing the type must retype the current, swap and initial buffers together, because values
// move between them. The language mode belongs to text properties: the setter has no effect on an
// identifier, which stays BILENGUAL.
TEST(Properties, TypeSetsTheBuffersAndLanguageModeOnlyForTexts) {
  O_Property prop;
  EXPECT_EQ(prop.Prop_Type(), T_Property_Type::PROPERTY_ID);
  prop.Prop_Type(T_Property_Type::PROPERTY_NUM);
  EXPECT_EQ(prop.Value().Data_Type(), T_Data_Type::IS_NUMBER);
  EXPECT_EQ(prop.Swap_Value().Data_Type(), T_Data_Type::IS_NUMBER);
  EXPECT_EQ(prop.Init_Value().Data_Type(), T_Data_Type::IS_NUMBER);

  prop.Prop_Type(T_Property_Type::PROPERTY_ID);
  prop.Lang_Mode(T_Language_Mode::Arab);
  EXPECT_EQ(prop.Lang_Mode(), T_Language_Mode::BILENGUAL);
  prop.Prop_Type(T_Property_Type::PROPERTY_TEXT);
  prop.Lang_Mode(T_Language_Mode::Arab);
  EXPECT_EQ(prop.Lang_Mode(), T_Language_Mode::Arab);
  prop.Prop_Type(T_Property_Type::PROPERTY_MEMO);  // a new type resets the mode
  EXPECT_EQ(prop.Lang_Mode(), T_Language_Mode::BILENGUAL);

  // The field name is stored trimmed and in upper case.
  prop.Fld_Name(" amount ");
  EXPECT_EQ(prop.Fld_Name(), "AMOUNT");
}

TEST(Properties, DesignedZeroTextStartsEmptyAlsoAfterInit) {
  O_Property prop;
  prop.Prop_Type(T_Property_Type::PROPERTY_TEXT);
  // A text of "0" present when Loaded() runs is taken as blank, so both the value and the initial
  // value become "".
  prop.AsText("0");
  prop.Loaded();
  EXPECT_EQ(prop.AsText(), "");
  EXPECT_EQ(prop.Init_Value().AsText(), "");
  prop.AsText("X");
  // Init_Data() copies the initial value back, so "X" gives way to "" and not to the "0" first
  // assigned.
  prop.Init_Data();
  EXPECT_EQ(prop.AsText(), "");

  O_Property designed;
  designed.Prop_Type(T_Property_Type::PROPERTY_TEXT);
  designed.AsText("N");
  designed.Loaded();
  designed.AsText("Y");
  designed.Init_Data();
  EXPECT_EQ(designed.AsText(), "N");  // the designed value is the initial one
}

TEST(Properties, EmptyData) {
  O_Property prop;
  prop.Prop_Type(T_Property_Type::PROPERTY_TEXT);
  // A text holding only blanks, zeros and separators is empty, even mixed as in "00-0". The answer
  // is the character '1' or '0'; both are non-zero, so compare it and don't use it as a condition.
  for (const char* text : {"", "  ", "-", ".", "/", "0", "\\", "00-0"}) {
    prop.AsText(text);
    EXPECT_EQ(prop.Empty_Data(), '1') << text;
  }
  prop.AsText("A1");
  EXPECT_EQ(prop.Empty_Data(), '0');
  prop.Init_Value().AsText("A1");  // equal to the initial value counts as empty
  EXPECT_EQ(prop.Empty_Data(), '1');

  O_Property number;
  number.Prop_Type(T_Property_Type::PROPERTY_NUM);
  number.AsNum(0);
  EXPECT_EQ(number.Empty_Data(), '1');
  number.AsNum(2.5L);
  EXPECT_EQ(number.Empty_Data(), '0');
}

TEST(Properties, SwapAndChangeAgainstTheLoadedValue) {
  O_Property prop;
  prop.AsText("OLD");
  // Takes the current value as the baseline that later changes are measured against.
  prop.Init_Swap_Value();
  EXPECT_EQ(prop.Data_Changed_From_Swap(), '0');
  prop.AsText("NEW");
  EXPECT_EQ(prop.Data_Changed_From_Swap(), '1');
  // The two buffers trade places, so the edited "NEW" is kept in the swap buffer and not lost.
  prop.Swap();
  EXPECT_EQ(prop.AsText(), "OLD");
  EXPECT_EQ(prop.Swap_Value().AsText(), "NEW");
}

TEST(Properties, DictionaryGivesTypeFormatAndSize) {
  O_Dict dict("AMT");
  dict.Data_Type(T_Data_Type::IS_NUMBER);
  dict.Format.Length(12);
  dict.Ctrl_Mode(T_Control_Mode::CONTROL_IS_EDITED);
  O_Property prop;
  // Set beforehand to prove that loading from the dictionary resets the value: without the reset
  // AsNum() would give 7.
  prop.AsText("7");
  prop.Load_From_Dict(&dict);
  EXPECT_EQ(prop.Dictionary(), &dict);
  EXPECT_EQ(prop.Data_Type(), T_Data_Type::IS_NUMBER);
  EXPECT_EQ(prop.Size, 12);
  // The addresses match: the property uses the dictionary's own format, not a copy, so the
  // dictionary must outlive that use.
  EXPECT_EQ(&prop.Format(), &dict.Format);
  EXPECT_EQ(prop.Ctrl_Mode, T_Control_Mode::CONTROL_IS_EDITED);
  EXPECT_EQ(prop.AsNum(), 0);  // initialised
}

TEST(Properties, OnChangeFollowsTheValueBuffer) {
  O_Property prop;
  int changes = 0;
  prop.OnChange([&changes](O_Persistent*) { ++changes; });
  prop.AsText("A");
  EXPECT_GT(changes, 0);
}

TEST(DetailProperty, CellsPerRow) {
  O_Detail_Property column;
  column.Prop_Type(T_Property_Type::PROPERTY_NUM);
  // With two decimals the total of 1.234 and 2 is 3.23, not 3.234.
  column.Own_Format().Dec = 2;
  EXPECT_EQ(column.Get_Value(0), nullptr);
  column.Add_Empty_Cell();
  column.Add_Empty_Cell();
  EXPECT_EQ(column.Cells_Count(), 2);
  // Rows run from 0 to Cells_Count() - 1; an index outside that range gives a null pointer, so
  // callers must check before dereferencing.
  EXPECT_EQ(column.Get_Value(-1), nullptr);
  EXPECT_EQ(column.Get_Swap_Value(2), nullptr);
  EXPECT_EQ(column.Get_Value(2), nullptr);
  column.Set_AsNum(0, 1.234L);
  column.Set_AsNum(1, 2);
  EXPECT_EQ(column.Summed_Value(), 3.23L);
  // Looks a value up by its text and returns its row, or -1 when no row holds it.
  EXPECT_EQ(column.Value_Index("2"), 1);
  EXPECT_EQ(column.Value_Index("9"), -1);
  EXPECT_EQ(column.Empty_Data(1), '0');

  column.Init_Swap_Value();
  column.Set_AsNum(1, 5);
  EXPECT_EQ(column.Cell_Data_Changed_From_Swap(1), '1');
  EXPECT_EQ(column.Cell_Data_Changed_From_Swap(0), '0');
  // Swaps the whole column: row 1 returns to 2 and its 5 moves to the swap cell.
  column.Swap();
  EXPECT_EQ(column.Get_AsNum(1), 2);
  EXPECT_EQ(column.Get_Swap_Value(1)->AsNum(), 5);

  EXPECT_EQ(column.asStringlist().size(), 2u);
  // On a detail column this drops the rows, where a plain property returns to its initial value.
  column.Init_Data();
  EXPECT_EQ(column.Cells_Count(), 0);
}

TEST(PropList, FindsByNameFieldAndControlCaseBlind) {
  O_Property amount;
  amount.Name = "AMOUNT";
  amount.Fld_Name("AMOUNT");
  amount.Control_Id = "Amount_Edit";
  O_Property other;
  other.Name = "amount";  // the same name: not listed twice
  O_Prop_List list;
  list.Add(&amount);
  list.Add(&other);
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.Get("amount"), &amount);
  EXPECT_EQ(list.Get_By_Fld_Name(" amount "), &amount);
  EXPECT_EQ(list.Get_By_Control(" AMOUNT_EDIT"), &amount);
  EXPECT_EQ(list.Get("missing"), nullptr);
  // One property is listed, so 0 is the only valid index.
  EXPECT_EQ(list.Get_Prop(3), nullptr);
}

TEST(Attributes, OnlyOnADataModule) {
  O_Component form;
  // A try block instead of EXPECT_THROW, so that the message can be compared too.
  try {
    O_Detailed_Attributes attributes(&form);
    FAIL() << "created on a component that is no data module";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Either Parent Is NIL Or Not A TDataModule");
  }
  EXPECT_THROW(O_Custom_Attributes(nullptr), std::invalid_argument);
  O_Data_Module module;
  EXPECT_NO_THROW(module.New_Component<O_Detailed_Attributes>());
}

TEST(Attributes, NamesFromTheCollectionsAndFreedComponentsAreForgotten) {
  O_Data_Module module;
  auto* attributes = module.New_Component<O_Detailed_Attributes>();
  attributes->Name = "LINES";
  attributes->KeyProperties().Add_Name("jv_no");
  // Differs only in case from the name before it, so a single "JV_NO" remains.
  attributes->KeyProperties().Add_Name("JV_NO");
  attributes->ExtraProperties().Add_Name("jv_date");
  auto* column = module.New_Component<O_Detail_Property>();
  column->Detailed_Attributes(attributes);
  attributes->Counter_Col = column;
  // Must follow the Add_Name calls: the name lists checked below are read after this step.
  module.Loaded_Components();
  EXPECT_EQ(attributes->Key_Properties, T_Strings{"JV_NO"});
  EXPECT_EQ(attributes->Saved_Properties, T_Strings{"JV_DATE"});
  EXPECT_EQ(attributes->Rows_Count(), 0);  // no detail part bound yet

  EXPECT_EQ(module.Find_Component("lines"), attributes);
  // Clears the column's link to the freed component, which would otherwise dangle. The column
  // itself stays in the module.
  module.Free_Component(attributes);
  EXPECT_EQ(column->Detailed_Attributes(), nullptr);
  EXPECT_EQ(module.Component_Count(), 1);

  // An item added without a name gets a default one, numbered from 1.
  O_PropertyNames names;
  EXPECT_EQ(names.Add().prop_Name, "O_PropertyNameItem1");
}

}  // namespace
}  // namespace zyl
