// The basic business class on every engine: save and update with their audit rows, refusals by
// events (an After_Save refusal leaves nothing), deletes audited only when they deleted, validation
// of typed codes, the levelled code and the record's uses.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/data_table.h"
#include "database/list_selects.h"
#include "database/records.h"
#include "database/sessions.h"
#include "voucher_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using test_vouchers::kAccTable;
using test_vouchers::T_Acc_Class;
using test_vouchers::Voucher_Test;

class Basic_Class_Test : public Voucher_Test {
 protected:
  std::unique_ptr<T_Acc_Class> Saved_Account(const std::string& id, const std::string& name = "cash") {
    auto acc = New_Account();
    acc->ID_Prop->AsText(id);
    acc->Name_Prop->AsText(name);
    EXPECT_EQ(acc->Save2Disk(), 0) << id;
    return acc;
  }
};

TEST_P(Basic_Class_Test, SaveInsertsThenUpdatesWithAnAuditRowEachTime) {
  auto acc = New_Account();
  acc->ID_Prop->AsText("10");
  acc->Name_Prop->AsText("assets");
  acc->Saved_Flds().Add_Text_Fld("HELD", "0");
  ASSERT_EQ(acc->Save2Disk(), 0);
  EXPECT_EQ(acc->Rec_Exist, '1');
  EXPECT_FALSE(acc->Record_Key.empty());
  EXPECT_EQ(acc->Saved_Flds().count(), 0);  // the extra fields go with one save only
  acc->Name_Prop->AsText("all assets");
  ASSERT_EQ(acc->Save2Disk(), 0);
  EXPECT_EQ(Count(kAccTable), 1);
  EXPECT_EQ(Audit_Ops("ZT_ACC", "10"), (std::vector<std::string>{"10", "11"}));

  auto loaded = New_Account();
  loaded->ID_Prop->AsText("10");
  ASSERT_EQ(loaded->Disk2Class_By_Key(), '1');
  EXPECT_EQ(loaded->Name_Prop->AsText(), "all assets");
  EXPECT_EQ(loaded->Record_Key, acc->Record_Key);
  EXPECT_EQ(loaded->Rec_Owner, "U");
}

// The key goes with the record even when its property is not marked saved.
TEST_P(Basic_Class_Test, AKeyPropertyNotMarkedSavedIsStoredWithTheRecord) {
  auto acc = New_Account();
  acc->ID_Prop->Saved = LOGIC_FALSE;
  acc->ID_Prop->AsText("10");
  acc->Name_Prop->AsText("cash");
  ASSERT_EQ(acc->Save2Disk(), 0);
  EXPECT_EQ(Count(kAccTable, "ACC_ID = \"10\""), 1);
  auto loaded = New_Account();
  loaded->ID_Prop->AsText("10");
  ASSERT_EQ(loaded->Disk2Class_By_Key(), '1');
  EXPECT_EQ(loaded->Name_Prop->AsText(), "cash");
}

// An account whose HELD column is a logic property as well.
class T_Held_Acc_Class : public T_Acc_Class {
 public:
  using T_Acc_Class::T_Acc_Class;
  O_Property* Held_Prop = nullptr;

 protected:
  void Design() override {
    T_Acc_Class::Design();
    Held_Prop = New_Component<O_Property>();
    Held_Prop->Name = "HELD";
    Held_Prop->Prop_Type(T_Property_Type::PROPERTY_LOGIC);
    Held_Prop->Fld_Name("HELD");
  }
};

// A new record is written from its properties' values, with no record of fields made: it stores what
// the record of its saved fields stores, column by column (the extra fields after the properties, the
// first of two names alike kept, the owner, the standard columns), and is refused as that record is,
// naming the field, with nothing stored.
TEST_P(Basic_Class_Test, ANewRecordStoresWhatTheRecordOfItsFieldsStores) {
  const auto fill = [this](const std::string& id, const std::string& name) {
    auto acc = O_Abs_Class::create_session_class<T_Held_Acc_Class>(nullptr, session_id());
    acc->ID_Prop->AsText(id);
    acc->Name_Prop->AsText(name);
    acc->Held_Prop->Value().AsLogic(LOGIC_TRUE);
    acc->Saved_Flds().Add_Text_Fld("aname", "not this name");
    acc->Saved_Flds().Add_Text_Fld("REC_OWNER", "X");
    return acc;
  };
  // The record road: the record get_saved_flds makes, written with the standard columns.
  const auto by_record = [this](T_Held_Acc_Class& acc, const std::string& serial) {
    O_Flds flds;
    acc.copy_Class2Flds(LOGIC_TRUE, flds);
    flds.Add_Text_Fld("REC_OWNER", acc.Rec_Owner);
    flds.Add_Flds(acc.Saved_Flds());
    flds.put_Text_Fld("S_SERIAL", serial);
    return Add_Rec_Info(session_id(), acc.Owner_Module_Id(), acc.Table_Info(), flds);
  };
  auto values = fill("10", "بيان الحساب");
  ASSERT_EQ(values->Save2Disk(), 0);
  auto record = fill("11", "بيان الحساب");
  ASSERT_EQ(by_record(*record, "R-11"), 0);

  const auto stored = std::make_unique<O_Data_Table>();
  ASSERT_EQ(Open_Sql_Into_Data_Table(session_id(), {"Select * From &ZT_ACC_TBL", "Order By ACC_ID"}, *stored), 0);
  ASSERT_EQ(stored->Rows_Count(), 2);
  int compared = 0;
  for (int c = 0; c < stored->Columns_Count(); ++c) {
    const std::string column = Key_Text(stored->Get_Column_Item(c)->Fld_Name);
    if (column == "ACC_ID" || column == "S_SERIAL" || column == "ADD_TIME") continue;
    ++compared;
    EXPECT_EQ(stored->Get_Cell_AsText(column, 0), stored->Get_Cell_AsText(column, 1)) << column;
  }
  EXPECT_GT(compared, 9);
  EXPECT_EQ(Trim_Text(stored->Get_Cell_AsText("ANAME", 0)), "بيان الحساب");
  EXPECT_EQ(Trim_Text(stored->Get_Cell_AsText("HELD", 0)), "1");
  EXPECT_EQ(Trim_Text(stored->Get_Cell_AsText("REC_OWNER", 0)), values->Rec_Owner);
  EXPECT_EQ(Trim_Text(stored->Get_Cell_AsText("S_SERIAL", 0)), values->Record_Key);
  // The names found at one save serve the next only while the properties are as they were: a
  // property no longer saved leaves its column out of the next new record.
  values->Rec_Exist = LOGIC_FALSE;
  values->ID_Prop->AsText("12");
  values->Name_Prop->Saved = LOGIC_FALSE;
  ASSERT_EQ(values->Save2Disk(), 0);
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), kAccTable, "ACC_ID", "ANAME", "12")), "");
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), kAccTable, "ACC_ID", "HELD", "12")), "1");

  const struct {
    const char* id;
    std::string name;
  } refused[] = {{"20", "\xff name"}, {"21", std::string(101, 'n')}};
  for (const auto& r : refused) {
    auto acc = fill(r.id, r.name);
    EXPECT_EQ(acc->Save2Disk(), VALUE_REFUSED) << r.id;
    const std::string by_values = Last_Value_Refusal();
    EXPECT_NE(by_values.find("ANAME"), std::string::npos) << by_values;
    auto other = fill(r.id, r.name);
    EXPECT_EQ(by_record(*other, "R-" + std::string(r.id)), VALUE_REFUSED) << r.id;
    EXPECT_EQ(Last_Value_Refusal(), by_values);
    EXPECT_EQ(Count(kAccTable, "ACC_ID = \"" + std::string(r.id) + "\""), 0);
  }
  EXPECT_EQ(Audit_Ops("ZT_ACC", "20"), std::vector<std::string>{});
}

TEST_P(Basic_Class_Test, RefusedSavesWriteNothing) {
  auto acc = New_Account();
  acc->ID_Prop->AsText("10");
  acc->Before_Save = [](T_Logic& answer) { answer = LOGIC_FALSE; };
  acc->Saved_Flds().Add_Text_Fld("HELD", "1");
  EXPECT_EQ(acc->Save2Disk(), OPERATION_REFUSED);
  EXPECT_EQ(acc->Saved_Flds().count(), 0);

  // After_Save refuses once the row is written: the row and its audit row go back.
  acc->Before_Save = nullptr;
  acc->After_Save = [](T_Logic& answer) { answer = LOGIC_FALSE; };
  EXPECT_EQ(acc->Save2Disk(), OPERATION_REFUSED);
  EXPECT_EQ(acc->Rec_Exist, '0');
  EXPECT_EQ(acc->Record_Key, "");
  EXPECT_EQ(Count(kAccTable), 0);
  EXPECT_EQ(Audit_Count(), 0);

  // Inside the caller's unit of work the refusal rolls that back as well.
  {
    T_Session_Transaction work(session_id());
    auto other = Saved_Account("11");
    EXPECT_EQ(acc->Save2Disk(), OPERATION_REFUSED);
    EXPECT_EQ(work.Commit(), OPERATION_REFUSED);
  }
  EXPECT_EQ(Count(kAccTable), 0);
}

TEST_P(Basic_Class_Test, DeleteIsAuditedOnlyWhenItDeleted) {
  auto missing = New_Account();
  missing->ID_Prop->AsText("99");
  EXPECT_EQ(missing->Del_From_Disk(), 0);  // not on disk: nothing happens
  EXPECT_EQ(Audit_Count(), 0);

  auto acc = Saved_Account("10");
  acc->Before_Delete = [](T_Logic& answer) { answer = LOGIC_FALSE; };
  EXPECT_EQ(acc->Del_From_Disk(), 0);  // refused: nothing deleted
  EXPECT_EQ(Count(kAccTable), 1);

  // A delete that fails (here: inside a caller's unit of work that has already failed, where no
  // write runs) answers its code and leaves no delete audit row.
  acc->Before_Delete = nullptr;
  {
    T_Session_Transaction outer(session_id());
    Record_Session_Write_Result(session_id(), DB_EXEC_ERROR);
    EXPECT_EQ(acc->Del_From_Disk(), DB_EXEC_ERROR);
  }
  EXPECT_EQ(Count(kAccTable), 1);
  EXPECT_EQ(Audit_Ops("ZT_ACC", "10"), std::vector<std::string>{"10"});

  ASSERT_EQ(acc->Del_From_Disk(), 0);
  EXPECT_EQ(Count(kAccTable), 0);
  EXPECT_EQ(Audit_Ops("ZT_ACC", "10"), (std::vector<std::string>{"10", "15"}));
}

TEST_P(Basic_Class_Test, ValidationOfTypedCodes) {
  Saved_Account("10");
  Saved_Account("10100");
  Saved_Account("20");
  Saved_Account("20100");
  ASSERT_EQ(Update_Fld_Value(session_id(), kAccTable, "ACC_ID", "20100", "HELD", "1"), 0);
  const struct {
    const char* code;
    T_Logic must_detail;
    T_Logic must_active;
    T_Result expected;
  } cases[] = {
      {"", '0', '0', EMPTY_KEY_VALUE}, {"30", '0', '0', CODE_NOT_EXIST}, {"10", '0', '0', 0},
      {"10", '1', '0', SUMMARY_CODE},  {"10100", '1', '0', 0},           {"20100", '0', '1', HELD_CODE},
      {"20100", '0', '0', 0},
  };
  for (const auto& c : cases) {
    auto acc = New_Account();
    acc->ID_Prop->AsText(c.code);
    EXPECT_EQ(acc->Valid_Class(c.must_detail, c.must_active, '0'), c.expected) << c.code;
  }
}

TEST_P(Basic_Class_Test, LevelledCodeAndFather) {
  Saved_Account("10", "parent");
  auto acc = Saved_Account("10100");
  EXPECT_EQ(acc->Get_Level(), 2);
  EXPECT_EQ(acc->Is_Ancestor("", "10100"), '1');
  auto father = New_Account();
  ASSERT_EQ(acc->Get_Father_From_Disk(*father), '1');
  EXPECT_EQ(father->Name_Prop->AsText(), "parent");
  EXPECT_EQ(father->Is_Father("", "10100"), '1');
  EXPECT_EQ(father->Is_Father("", "20100"), '0');
  auto other = New_Account();
  EXPECT_EQ(father->Get_Father_From_Disk(*other), '0');  // a level-1 code has none
}

TEST_P(Basic_Class_Test, AuditRowNamesTheOwnerForm) {
  auto acc = New_Account();
  acc->ID_Prop->AsText("10");
  acc->owner_form_name("B_GL_ACC");
  acc->owner_form_key = "10";
  acc->owner_form_op = T_Form_Operation::foSaveAdd;
  ASSERT_EQ(acc->Save2Disk(), 0);
  O_Flds key;
  key.Add_Text_Fld("DICT_VAL", "10");
  O_Flds row;
  ASSERT_EQ(Read_Rec(session_id(), "S_TRANS_LOG_TBL", &key, "", &row), 0);
  EXPECT_EQ(row.get_text("FORM_ANAME").rfind("داخلي  - حساب-From:B_GL_ACC -Key:10 -Op:", 0), 0u)
      << row.get_text("FORM_ANAME");
  EXPECT_EQ(row.get_text("FORM_LNAME"), "Internal - Account");
  EXPECT_EQ(row.get_text("DICT_ID"), "ZT_ACC");
}
// The check of entered values passes a code it would leave as it is without copying it; whatever
// that quick answer passes, the check itself accepts unchanged, and the quick answer passes the
// plain codes nearly every document holds. Codes, keys, dates and numbers, held as text or as another
// type, with blanks, control characters, non-ASCII and DEL.
TEST(Entered_Values, WhatTheQuickAnswerPassesTheCheckLeavesAsItIs) {
  O_Property code;
  code.Dict_Id = "ACC";
  O_Property key;
  key.Key_order = 1;
  O_Property date;
  date.Prop_Type(T_Property_Type::PROPERTY_DATE);
  O_Property amount;
  amount.Prop_Type(T_Property_Type::PROPERTY_NUM);
  amount.Dict_Id = "ACC";
  const std::string texts[] = {"10100", "", "A-01/7", " 10100", "10100 ", "10\t100", "10100\n", "\x01", "a\x7f",
                               "\xD8\xB9", "2024-1-1", "2024-02-30", "~!@#$%^&*()_+{}|:<>?", "1 2", std::string("a\0b", 3)};
  int passed = 0;
  for (O_Property* prop : {&code, &key, &date, &amount}) {
    for (const T_Data_Type type : {T_Data_Type::IS_TEXT, T_Data_Type::IS_UNKNOWN, T_Data_Type::IS_MEMO}) {
      for (const std::string& text : texts) {
        O_Value value(type);
        value.AsText(text);
        if (!Entered_Value_Is_Final(*prop, value)) continue;
        ++passed;
        std::string checked = value.AsText();
        EXPECT_EQ(Check_Entered_Value(*prop, checked), 0) << text;
        EXPECT_EQ(checked, value.AsText()) << text;
      }
    }
  }
  EXPECT_GT(passed, 10);
  O_Value plain(T_Data_Type::IS_TEXT);
  for (const char* text : {"10100", "1-01-001-0001", "CC1", ""}) {
    plain.AsText(text);
    EXPECT_TRUE(Entered_Value_Is_Final(code, plain)) << text;
    EXPECT_TRUE(Entered_Value_Is_Final(key, plain)) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Basic_Class_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
