/*
 * Sets up one small document type end to end: a stored table, a form that edits it, and a
 * dictionary keyed by the same document number. The table description is built once per process
 * and shared by the form, the dictionary and the row helper, while the dictionaries are registered
 * and the tables prepared again in each test's set-up. That set-up has to finish before a form is
 * created, because the form's constructor loads its key control from the dictionary.
 */
#pragma once

// Documents with a date, a reference, a two-language name and an amount, kept by a data-entry form
// whose alarms the administrator defines; the system dictionaries registered as the program's start
// registers them, and the alarm table prepared on the test's engine.

#include <memory>
#include <vector>

#include "../forms/data_form_fixture.h"
#include "admin/system_dict.h"
#include "database/table_registry.h"
#include "dictionary/modules.h"
#include "forms/data_ctrl_makers.h"

namespace zyl::test {

inline constexpr const char* kAlarmDocs = "ZT_ALM_DOCS";

// The member order matters on destruction: docs is released before comp, from which it was made.
struct Alarm_Doc_Tables {
  O_Comp_Info comp;
  std::unique_ptr<O_Table_Info> docs;
  Alarm_Doc_Tables() {
    docs = test_db::Test_Sys_Table(kAlarmDocs, "ZAD", comp);
    Register_Table_Schema(kAlarmDocs,
                          {"DOC_NO;C;20", "DOC_DATE;C;10", "REF_NO;C;20", "ANAME;C;100", "LNAME;C;100",
                           "AMOUNT;N;20"},
                          {{"DOC_NO"}});
  }
};

// Built on the first call, so the schema is registered once and the raw pointers taken from docs
// stay valid until the process ends.
inline Alarm_Doc_Tables& Alarm_Tbls() {
  static Alarm_Doc_Tables tables;
  return tables;
}

inline const T_Form_Decl& Alarm_Doc_Decl() {
  static const T_Form_Decl decl{
      .Id = "ZT_ALM_DOC_FORM",
      .ACaption = "مستند بتاريخ استحقاق",
      .LCaption = "Due document",
      .Width = 600,
      .Columns = 2,
      .Ctrls = {
          {.Id = "DOC_NO", .Kind = T_Decl_Kind::dkCode, .Dict_Fld = "ZT_ALM_DOC", .ACaption = "رقم المستند",
           .LCaption = "Document no."},
          {.Id = "DOC_DATE", .Kind = T_Decl_Kind::dkDate, .ACaption = "تاريخ الاستحقاق", .LCaption = "Due date", .Col = 1},
          {.Id = "REF_NO", .ACaption = "المرجع", .LCaption = "Reference", .Row = 1},
          {.Id = "AMOUNT", .Kind = T_Decl_Kind::dkNum, .ACaption = "المبلغ", .LCaption = "Amount", .Row = 1, .Col = 1},
          {.Id = "DOC_NAME", .ACaption = "البيان", .LCaption = "Description", .Row = 2, .Span = 2},
          // Shown only: never offered to an alarm.
          {.Id = "NOTE", .ACaption = "ملاحظة", .LCaption = "Note", .Row = 3},
      }};
  return decl;
}

// The data-entry form of the documents.
class Alarm_Doc_Form : public O_DEForm {
 public:
  // The controls exist only after Build_Form_Decl, so every Ctrl call comes later. The
  // declaration's id, the component name and Form_Name all spell the same text and must change
  // together.
  Alarm_Doc_Form(platform::Component* owner, std::string_view sid) : O_DEForm(owner) {
    form_data().session_id = std::string(sid);
    form_data().owner_module_id = "GL";
    auto* prop = new O_DEFrmProp(this);
    prop->Id(Alarm_Doc_Decl().Id);
    prop->Default_Events = true;
    prop->Date_ctrl_Id = "DOC_DATE";
    Build_Form_Decl(*this, Alarm_Doc_Decl(), O_Custom_Bar::kHeight);
    set_name("ZT_ALM_DOC_FORM");
    Master_Table_Info(Alarm_Tbls().docs.get());
    Dict_ID("ZT_ALM_DOC");
    // The last value is the key order: 1 makes DOC_NO the key, 0 leaves a field out of it. Each id
    // must be in the declaration, since the control found is used unchecked.
    for (auto [id, field, key] : {std::tuple{"DOC_NO", "DOC_NO", 1}, {"DOC_DATE", "DOC_DATE", 0}, {"REF_NO", "REF_NO", 0},
                                  {"AMOUNT", "AMOUNT", 0}}) {
      O_Control* c = Ctrl(id);
      c->Fld_Name(field);
      c->F_Saved2Disk = true;
      c->F_Key_Order = key;
    }
    Ctrl("AMOUNT")->Data_Type(T_Data_Type::IS_NUMBER);
    O_Control* name = Ctrl("DOC_NAME");
    // One control stores two columns, ANAME and LNAME, so it is taken off single-value mode and
    // bound apart from the loop above.
    name->Single_Value(LOGIC_FALSE);
    name->Fld_Name_Arab("ANAME");
    name->Fld_Name_Latin("LNAME");
    name->F_Saved2Disk = true;
    Ctrl("DOC_NO")->Load_From_Dict();
  }
  std::string Form_Name() const override { return "ZT_ALM_DOC_FORM"; }
  // Null when no control has the id or it is not an O_Control.
  O_Control* Ctrl(std::string_view id) { return dynamic_cast<O_Control*>(Get_Control(id)); }
};

class Alarm_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    // A failed assertion or a skip in the base set-up returns only from that function, so it is
    // checked again here.
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Data_Ctrl_Makers();
    // Called for its side effect: the schema must be registered before
    // Get_Table_Schema(kAlarmDocs) is dereferenced below.
    Alarm_Tbls();
    // The program's start registers the system dictionaries once; each test here registers a new
    // copy (the registry is emptied between tests), kept for the process so none is taken for another.
    TDLLModule& system_dict = Keep_Data_Module(Make_System_Dict());
    ASSERT_EQ(register_data_module(SYSTEM_DICT_MODULE_ID, "", &system_dict), 0);
    Declare_Form_Alarm_Table();
    O_Table_Info* alarms = Registered_Table_By_Name("S_FORM_ALARM_TBL");
    ASSERT_NE(alarms, nullptr);
    ASSERT_EQ(Prepare_Table(session_id(), *alarms, *Get_Table_Schema("S_FORM_ALARM_TBL")), 0);
    ASSERT_EQ(Prepare_Table(session_id(), *Alarm_Tbls().docs, *Get_Table_Schema(kAlarmDocs)), 0);
    auto doc = New_Dict({.Id = "ZT_ALM_DOC",
                         .Obj_Name = {"مستند", "Document"},
                         .Format = {.Length = 6, .Pad_Zero = '1'},
                         .Name_AFld_Name = "ANAME",
                         .Name_LFld_Name = "LNAME",
                         .Fld_Names = "DOC_NO"});
    // Set before the move on the next line, which leaves doc empty.
    doc->Master_Table_Info(Alarm_Tbls().docs.get());
    register_module_dict("GL", std::move(doc));
  }
  // A document row.
  void Add_Doc(const std::string& no, const std::string& date, const std::string& ref, const std::string& aname,
               const std::string& lname) {
    // Written straight to the table without the form, and with no AMOUNT. A failed insert ends
    // only this helper, not the calling test.
    O_Flds row;
    row.Add_Text_Fld("DOC_NO", no);
    row.Add_Text_Fld("DOC_DATE", date);
    row.Add_Text_Fld("REF_NO", ref);
    row.Add_Text_Fld("ANAME", aname);
    row.Add_Text_Fld("LNAME", lname);
    ASSERT_EQ(Add_Rec(session_id(), "GL", kAlarmDocs, row), 0);
  }
};

}  // namespace zyl::test
