// The business-object base: construction order, properties gathered and bound to their
// dictionaries, key fields, values to and from field records, change detection, and the session,
// company, module and table a class works on (SQLite always, MariaDB when the test server runs).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../database/db_fixture.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/business_object.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/modules.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// A small designed class: the voucher number is key 2 and listed before the branch, key 1.
class T_Test_Class : public O_Abs_Class {
 public:
  using O_Abs_Class::O_Abs_Class;

  O_Property* No = nullptr;
  O_Property* Br = nullptr;
  O_Property* Amount = nullptr;
  O_Property* Note = nullptr;
  O_Property* Calc = nullptr;
  std::string steps;

 protected:
  // Each hook logs its name before it calls the base, so steps shows the order in which creation
  // ran them.
  void Before_Create_Class() override {
    steps += "before;";
    O_Abs_Class::Before_Create_Class();
  }
  // Runs between the two hooks, and the order of the Place calls becomes the property list: JV_NO
  // 0, BR 1, AMOUNT 2, NOTE 3, CALC 4. The voucher number goes first although its key order is 2,
  // which lets the tests tell list position from key order.
  void Design() override {
    steps += "design;";
    No = Place("JV_NO", T_Property_Type::PROPERTY_ID, "JV_NO", 2);
    Br = Place("BR", T_Property_Type::PROPERTY_ID, "BR_ID", 1);
    Amount = Place("AMOUNT", T_Property_Type::PROPERTY_NUM, "AMOUNT", 0);
    Note = Place("NOTE", T_Property_Type::PROPERTY_TEXT, "NOTE", 0);
    // Excludes NOTE from the saved fields while it still has a field name, so the two ways of
    // copying to fields give different results.
    Note->Saved = LOGIC_FALSE;
    // An empty field name means the property has no column; it counts as a property but never
    // becomes a field.
    Calc = Place("CALC", T_Property_Type::PROPERTY_TEXT, "", 0);
    Note->AsText("0");  // as a designer leaves an unset text
  }
  void After_Create_Class() override {
    steps += "after;";
    O_Abs_Class::After_Create_Class();
  }

 private:
  // A key of 0 marks a property that is no part of the key; key numbers start at 1.
  O_Property* Place(const char* name, T_Property_Type type, const char* fld, int key) {
    auto* prop = New_Component<O_Property>();
    prop->Name = name;
    prop->Prop_Type(type);
    prop->Fld_Name(fld);
    prop->Key_order = key;
    return prop;
  }
};

TEST(BusinessObject, CreationGathersTheDesignedProperties) {
  auto object = O_Abs_Class::Create_Class<T_Test_Class>();
  EXPECT_EQ(object->steps, "before;design;after;");
  EXPECT_EQ(object->Prop_Count(), 5);
  // Names are matched without regard to case, and the answer is a position counted from 0, with -1
  // for an unknown name.
  EXPECT_EQ(object->Prop_Order("br"), 1);
  EXPECT_EQ(object->Prop_Order("missing"), -1);
  EXPECT_EQ(object->Rec_Owner, "U");
  EXPECT_EQ(object->Class_Type, T_Class_Type::MASTER_CLASS);
  EXPECT_EQ(object->Note->AsText(), "");  // the designed "0" was taken as no value
  // The argument is the key order and not a position: 1 gives Br, which is second in the list.
  // Only 1 and 2 are used, so 3 gives null.
  EXPECT_EQ(object->Get_Key_Prop(1), object->Br);
  EXPECT_EQ(object->Get_Key_Prop(3), nullptr);
  // A property that does not exist counts as empty, so a caller cannot tell the two apart from
  // this answer.
  EXPECT_EQ(object->Empty_Prop("NO_SUCH"), '1');
  // Adding a name already in the list, in whatever case, gives back the existing property. The
  // count below is therefore 6 after EXTRA, and not 7.
  EXPECT_EQ(object->Add_prop("amount", T_Property_Type::PROPERTY_TEXT, "X"), object->Amount);
  O_Abs_Property* added = object->Add_prop("EXTRA", T_Property_Type::PROPERTY_TEXT, "extra");
  EXPECT_EQ(object->Get_Prop("extra"), added);
  // The field name was given in lower case and is held in capitals.
  EXPECT_EQ(added->Fld_Name(), "EXTRA");
  EXPECT_EQ(object->Prop_Count(), 6);
}

TEST(BusinessObject, KeyFieldsFollowThePropertyListNotTheKeyOrder) {
  auto object = O_Abs_Class::Create_Class<T_Test_Class>();
  object->No->AsText("V1");
  object->Br->AsText("B1");
  const auto key = object->Key_Flds();
  // Only the two properties with a key order take part, under their field names: the BR property
  // comes out as BR_ID.
  ASSERT_EQ(key->count(), 2);
  EXPECT_EQ(key->Get(0)->Name(), "JV_NO");
  EXPECT_EQ(key->Get(1)->Name(), "BR_ID");
  EXPECT_EQ(key->AsText("JV_NO"), "V1");
}

TEST(BusinessObject, CodeUnderMasterCodesPutsItsMastersFirst) {
  O_Dict dict("DEPT_CODE");
  dict.Fld_Names_Arab("BR;DEPT;CODE");
  // The values pair with the field names from the left, BR with B1 and DEPT with D2. The last
  // field, CODE, has no value here and takes the property's own text.
  dict.Init_Value.AsText("B1;D2");
  auto object = O_Abs_Class::Create_Class<O_Abs_Class>();
  O_Abs_Property* code = object->Add_prop("CODE", T_Property_Type::PROPERTY_ID, "CODE");
  // A single key property yields three key fields, because its dictionary names the two masters
  // above it.
  code->Key_order = 1;
  code->Load_From_Dict(&dict);
  code->AsText("C9");
  const auto key = object->Key_Flds();
  ASSERT_EQ(key->count(), 3);
  // The masters come out in reverse of the dictionary's list: BR;DEPT;CODE becomes DEPT, BR, CODE.
  // Code that reads key fields by position must expect this order.
  EXPECT_EQ(key->Get(0)->Name(), "DEPT");  // the last master field at position 0
  EXPECT_EQ(key->Get(1)->Name(), "BR");
  EXPECT_EQ(key->Get(2)->Name(), "CODE");
  EXPECT_EQ(key->AsText("DEPT"), "D2");
  EXPECT_EQ(key->AsText("CODE"), "C9");
}

TEST(BusinessObject, PropertiesToFields) {
  auto object = O_Abs_Class::Create_Class<T_Test_Class>();
  O_Flds all;
  object->Prop2Flds('0', all);  // every property with a field name
  EXPECT_NE(all.Fld_Is_Exist("NOTE"), nullptr);
  EXPECT_EQ(all.Fld_Is_Exist(""), nullptr);
  EXPECT_EQ(all.count(), 5);  // four fields and S_SERIAL
  // The serial field is added even when the object has no record key yet, with an empty text.
  EXPECT_EQ(all.AsText("S_SERIAL"), "");

  // The record key is no property; it travels to and from the fields as S_SERIAL.
  object->Record_Key = "SER-1";
  O_Flds saved;
  object->copy_Class2Flds('1', saved);  // every saved property, CALC has no field name
  EXPECT_EQ(saved.Fld_Is_Exist("NOTE"), nullptr);
  EXPECT_EQ(saved.AsText("S_SERIAL"), "SER-1");
  EXPECT_EQ(saved.count(), 4);  // JV_NO, BR_ID, AMOUNT, S_SERIAL: CALC has no column to go to
}

TEST(BusinessObject, FieldsToPropertiesKeepThePropertyTypes) {
  auto object = O_Abs_Class::Create_Class<T_Test_Class>();
  int changes = 0;
  // Attached before the copy, so that the count further down shows whether the handler outlives
  // it.
  object->Amount->OnChange([&changes](O_Persistent*) { ++changes; });
  O_Flds row;
  row.Add_Text_Fld("AMOUNT", "12.5");  // a number column read as text
  row.Add_Text_Fld("JV_NO", "V7");
  row.Add_Text_Fld("S_SERIAL", "SER-7");
  row.Add_Text_Fld("REC_OWNER", "S");
  row.Add_Text_Fld("OTHER_COL", "x");
  object->Copy_Flds2Class(row);
  // The field was text, yet the property stays a number: "12.5" is converted to 12.5 and the
  // property does not take on the field's type.
  EXPECT_EQ(object->Amount->Data_Type(), T_Data_Type::IS_NUMBER);
  EXPECT_EQ(object->Amount->AsNum(), 12.5L);
  EXPECT_EQ(object->No->AsText(), "V7");
  EXPECT_EQ(object->Record_Key, "SER-7");
  EXPECT_EQ(object->Rec_Owner, "S");
  // A column with no property of its own is still kept with the object and can be found by name in
  // any case; an unknown name gives null.
  ASSERT_NE(object->Current_Fld_Value("other_col"), nullptr);
  EXPECT_EQ(object->Current_Fld_Value("other_col")->AsText(), "x");
  EXPECT_EQ(object->Current_Fld_Value("missing"), nullptr);
  // Cleared so that only the assignment below is counted, whatever the copy itself may have fired.
  changes = 0;
  object->Amount->AsNum(3);
  EXPECT_EQ(changes, 1);  // the change event is attached again

  // Takes the present values as the ones to compare with. V8 then differs from the kept V7, and
  // Swap_Data puts V7 back.
  object->Init_Swap_Data();
  EXPECT_EQ(object->Swap_Data_Changed(), '0');
  object->No->AsText("V8");
  EXPECT_EQ(object->Swap_Data_Changed(), '1');
  object->Swap_Data();
  EXPECT_EQ(object->No->AsText(), "V7");

  // Gives the saved fields an entry, so that their emptying by Init_Data can be seen along with
  // the record key and the property values.
  object->Saved_Flds().Add_Text_Fld("EXTRA", "1");
  object->Init_Data();
  EXPECT_EQ(object->Record_Key, "");
  EXPECT_EQ(object->Saved_Flds().count(), 0);
  EXPECT_EQ(object->No->AsText(), "");
}

TEST(BusinessObject, SessionChangeFiresOnlyForANewId) {
  auto object = O_Abs_Class::Create_Class<T_Test_Class>(nullptr, "S1");
  int fired = 0;
  // Set after creation, so the id S1 given at creation is not counted. Assigning S1 again changes
  // nothing and must stay silent.
  object->after_assign_session = [&fired](O_Abs_Class&) { ++fired; };
  object->session_id("S1");
  EXPECT_EQ(fired, 0);
  object->session_id("S2");
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(object->session_id(), "S2");
}

TEST(BusinessObject, PropertyWithoutOwnerIsTakenOver) {
  auto object = O_Abs_Class::Create_Class<O_Abs_Class>();
  auto prop = std::make_unique<O_Property>();
  prop->Name = "LOOSE";
  // Ownership is given up before Add because the object frees the property from then on; a
  // unique_ptr still holding it would free it a second time.
  O_Property* loose = prop.release();
  object->Add(loose);  // freed with the object (the sanitizer tells a leak)
  EXPECT_TRUE(object->Owns(loose));
  EXPECT_EQ(object->Get_Prop("loose"), loose);
}

// ---------------------------------------------------------------------------------------------
// On a data location

class Business_Object_Test : public test_db::Db_Test {
 protected:
  // The order matters: the registries are emptied first, the table and its schema are registered
  // before the data location is prepared, and the GL module is kept before its dictionaries are
  // registered.
  void SetUp() override {
    Reset();
    Db_Test::SetUp();
    // A skip in the base method does not leave this one, so it has to be asked for here; otherwise
    // the set-up would go on without a database.
    if (IsSkipped()) return;
    Register_Table_Schema("T_BO_ACC_TBL", {"TACC_ID;C;20"});
    table_ = std::make_unique<O_Table_Info>();
    table_->Name("T_BO_ACC_TBL");
    table_->Module_Id("GL");
    table_->Table_Id("TBA");
    table_->DB_Type(T_DB_TYPE::DATA_DB_TYPE);
    create_system_tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
    Install_Dict_Lists();
    // The tests expect the objects of this session to answer this company.
    session().comp_id("001");

    auto& gl = Keep_Data_Module(std::make_unique<TDLLModule>("GL"));
    // The dictionary joins the parts under test: the field TACC_ID, the length 6, the class id
    // and, through the master table name, table_.
    gl.Add_Dict({.Id = "TACC",
                 .Obj_Name = {"حساب", "Account"},
                 .Format = {.Length = 6},
                 .Fld_Names = "TACC_ID",
                 .Class_id = "TC_ACC",
                 .master_Table_Info_Name = "T_BO_ACC_TBL"});
    // A second dictionary on the same field with length 4, used to show a property moving from one
    // dictionary to another.
    gl.Add_Dict({.Id = "TACC_X", .Format = {.Length = 4}, .Fld_Names = "TACC_ID"});
    ASSERT_EQ(register_module_data_modules("GL"), 0);
  }
  void TearDown() override {
    Db_Test::TearDown();
    table_.reset();
    Reset();
  }
  // The registries belong to the process and not to a test. They are emptied before and after each
  // test, so dictionaries or missed look-ups of one cannot answer for another.
  static void Reset() {
    Free_Kept_Data_Modules();
    Free_Module_Registries();
    Free_Registered_Dicts();
    Forget_Comp_Dict_Ids();
    Forget_Missing_Dicts();
  }

  std::unique_ptr<O_Table_Info> table_;
};

class T_Acc_Class : public O_Abs_Class {
 public:
  using O_Abs_Class::O_Abs_Class;
  O_Property* Id = nullptr;

 protected:
  // Dict_Id is set twice for two purposes: on the class it leads to the table, on the property it
  // gives size and master class. No size is set here, so the 6 found later can only come from the
  // dictionary.
  void Design() override {
    Dict_Id = "TACC";
    Id = New_Component<O_Property>();
    Id->Name = "ACC_ID";
    Id->Dict_Id = "TACC";
    Id->Fld_Name("TACC_ID");
    Id->Key_order = 1;
  }
};

TEST_P(Business_Object_Test, PropertiesBindToTheSessionDictionariesAndTheClassToItsTable) {
  auto object = O_Abs_Class::create_session_class<T_Acc_Class>(nullptr, session_id());
  // The class names no table itself: TACC leads to T_BO_ACC_TBL, and that name to the registered
  // table.
  EXPECT_EQ(object->Table_Info(), table_.get());  // through the class's dictionary
  EXPECT_EQ(object->Comp_Id(), "001");
  EXPECT_EQ(object->Module_Id(), "GL");
  EXPECT_EQ(object->Owner_Module_Id(), "GL");
  // The serial module follows the class's module until one is set explicitly, as with AR below.
  EXPECT_EQ(object->Serial_Module_Id(), "GL");
  object->Serial_Module_Id("AR");
  EXPECT_EQ(object->Serial_Module_Id(), "AR");

  ASSERT_NE(object->Id->Dictionary(), nullptr);
  EXPECT_EQ(object->Id->Dictionary()->Id(), "TACC");
  EXPECT_EQ(object->Id->Size, 6);
  EXPECT_EQ(object->Id->Master_Class_Id, "TC_ACC");
  EXPECT_EQ(object->get_dict("tacc"), object->Id->Dictionary());

  // Six characters, longer than the 4 of the dictionary loaded next, so the last check also shows
  // that the text is not cut to the new size.
  object->Id->AsText("000123");
  object->Load_Dict_From_Main_Prop("TACC", object->Id, "X");  // the session finds "TACC-X" as TACC_X
  // The property keeps the id with the hyphen, while the dictionary it is bound to has the
  // underscore. Comparing the two ids as text would fail.
  EXPECT_EQ(object->Id->Dict_Id, "TACC-X");
  ASSERT_NE(object->Id->Dictionary(), nullptr);
  EXPECT_EQ(object->Id->Dictionary()->Id(), "TACC_X");
  EXPECT_EQ(object->Id->Size, 4);
  EXPECT_EQ(object->Id->AsText(), "000123");  // the text is kept
}

TEST_P(Business_Object_Test, UnknownDictionaryOnlyInitialises) {
  auto object = O_Abs_Class::create_session_class<O_Abs_Class>(nullptr, session_id());
  object->table_Info_name = "T_BO_ACC_TBL";
  EXPECT_EQ(object->Table_Info(), table_.get());
  O_Abs_Property* prop = object->Add_prop("P", T_Property_Type::PROPERTY_TEXT, "P");
  // Given a value first, because the failed look-up is expected to empty it. Loading from an
  // unknown dictionary is not without effect.
  prop->AsText("X");
  prop->Dict_Id = "NO_SUCH_DICT";
  object->Load_Prop_From_Dict(prop);
  EXPECT_EQ(prop->Dictionary(), nullptr);
  EXPECT_EQ(prop->AsText(), "");
}

// The table a class finds by its table name is kept between the asks of a save, and follows the
// registry all the same: another name, a table renamed away and another given the name, a name no
// table has any longer.
TEST_P(Business_Object_Test, TheTableFoundByItsNameFollowsTheRegistry) {
  auto object = O_Abs_Class::create_session_class<O_Abs_Class>(nullptr, session_id());
  object->table_Info_name = "T_BO_ACC_TBL";
  EXPECT_EQ(object->Table_Info(), table_.get());
  // Asked twice so that the second answer may come from what the first one kept.
  EXPECT_EQ(object->Table_Info(), table_.get());
  auto other = std::make_unique<O_Table_Info>();
  other->Name("T_BO_OTHER_TBL");
  object->table_Info_name = "T_BO_OTHER_TBL";
  EXPECT_EQ(object->Table_Info(), other.get());
  // The table object is still alive but no longer has the name. A kept pointer must therefore be
  // checked against the name, not only for being set.
  other->Name("T_BO_GONE_TBL");
  auto successor = std::make_unique<O_Table_Info>();
  successor->Name("T_BO_OTHER_TBL");
  EXPECT_EQ(object->Table_Info(), successor.get());
  successor->Name("T_BO_GONE_TOO_TBL");
  // With no table left under the name the answer is null and not the last table found; the lines
  // below show that such a miss does not stick.
  EXPECT_EQ(object->Table_Info(), nullptr);
  object->table_Info_name = "T_BO_ACC_TBL";
  EXPECT_EQ(object->Table_Info(), table_.get());
}

// Each TEST_P above runs once for every engine that All_Engines gives.
INSTANTIATE_TEST_SUITE_P(Engines, Business_Object_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
