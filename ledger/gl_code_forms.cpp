/*
 * Defines the definition forms for cost centres, activities, analytical numbers, currencies and
 * document types on top of TGL_Code_Form. Each form hands the base a static declaration, a
 * dictionary, a master table and a key field, and supplies through New_Code_Class the business
 * class that the base checks, saves and deletes with. The levelled forms add one entry path:
 * validating the key runs Enter_Code, which settles the detail flag and f_used, and
 * Apply_Detail_State then opens or locks the controls that depend on them. Clearing the form or
 * changing the detail flag applies the same state again.
 */
#include "ledger/gl_code_forms.h"

#include "controls/data_control.h"
#include "database/table_registry.h"
#include "dictionary/companies.h"
#include "foundation/text.h"
#include "ledger/gl_names.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// The declaration of a levelled code's form: the code, names, level, detail and held flags and the
// consolidated code; an analytical number adds its account.
T_Form_Decl Levelled_Decl(std::string_view id, std::string_view key, std::string_view dict, std::string_view acaption,
                          std::string_view lcaption, std::string_view key_acaption, std::string_view key_lcaption,
                          bool with_account) {
  T_Form_Decl decl{.Id = id, .ACaption = acaption, .LCaption = lcaption, .Width = 720, .Columns = 2,
                   .Caption_Width = 150};
  // The ids double as field names: the base gives a control its id as field unless a non-code
  // control has a Dict_Fld. Changing an id here therefore changes the column that is read and
  // saved.
  decl.Ctrls = {
      {.Id = key, .Kind = dkCode, .Dict_Fld = dict, .ACaption = key_acaption, .LCaption = key_lcaption},
      {.Id = "ID_LEVEL", .Kind = dkNum, .ACaption = "المستوى", .LCaption = "Level", .Col = 1},
      {.Id = "ASHORT", .ACaption = "الإسم", .LCaption = "Arabic Name", .Row = 1},
      {.Id = "LSHORT", .ACaption = "الإسم (لاتيني)", .LCaption = "Latin Name", .Row = 1, .Col = 1},
      {.Id = "ANAME", .ACaption = "الوصف", .LCaption = "Arabic Description", .Row = 2},
      {.Id = "LNAME", .ACaption = "الوصف (لاتيني)", .LCaption = "Latin Description", .Row = 2, .Col = 1},
      {.Id = "DETAILED", .Kind = dkCheck, .ACaption = "تفصيلى", .LCaption = "Detailed", .Row = 3},
      {.Id = "HELD", .Kind = dkCheck, .ACaption = "موقوف", .LCaption = "Held", .Row = 3, .Col = 1},
      {.Id = "CNSLD_ID", .ACaption = "الكود المجمع", .LCaption = "Consolidated Code", .Row = 4},
  };
  if (with_account)
    decl.Ctrls.push_back({.Id = "GL_AC_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "رقم الحساب",
                          .LCaption = "GL Account", .Row = 4, .Col = 1});
  return decl;
}

// Built on the first call and shared by every form of the kind. The arguments are literals, so
// text views kept in the declaration stay valid.
const T_Form_Decl& CC_Decl() {
  static const T_Form_Decl decl = Levelled_Decl("CC_FORM", "CC_ID", "CC", "تعريف مراكز التكلفة",
                                                "Cost Centers Definition", "رقم مركز التكلفة", "Cost Center ID", false);
  return decl;
}
const T_Form_Decl& PRJ_Decl() {
  static const T_Form_Decl decl = Levelled_Decl("PRJ_FORM", "PRJ_ID", "PRJ", "تعريف الأنشطة",
                                                "Activities Definitions", "رقم النشاط", "Activity ID", false);
  return decl;
}
const T_Form_Decl& ID_Decl() {
  static const T_Form_Decl decl = Levelled_Decl("ID_FORM", "ID_ID", "ID", "الرقم التحليلى", "Analytical No.",
                                                "الرقم التحليلى", "Analytical No.", true);
  return decl;
}
const T_Form_Decl& Curr_Decl() {
  static const T_Form_Decl decl{
      .Id = "CURR_FORM",
      .ACaption = "العملات",
      .LCaption = "Currencies",
      .Width = 720,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "CURR_ID", .Kind = dkCode, .Dict_Fld = "CURR", .ACaption = "رمز العملة", .LCaption = "Currency"},
          {.Id = "REF_NO", .ACaption = "الرقم المرجعى", .LCaption = "Reference No.", .Col = 1},
          {.Id = "ASHORT", .ACaption = "الإسم", .LCaption = "Arabic Name", .Row = 1},
          {.Id = "LSHORT", .ACaption = "الإسم (لاتيني)", .LCaption = "Latin Name", .Row = 1, .Col = 1},
          {.Id = "ANAME", .ACaption = "الوصف", .LCaption = "Arabic Description", .Row = 2},
          {.Id = "LNAME", .ACaption = "الوصف (لاتيني)", .LCaption = "Latin Description", .Row = 2, .Col = 1},
          {.Id = "PUR_RATE", .Kind = dkNum, .ACaption = "سعر الصرف", .LCaption = "Exchange Rate", .Row = 3},
          {.Id = "SAL_RATE", .Kind = dkNum, .ACaption = "سعر البيع", .LCaption = "Sale Rate", .Row = 3, .Col = 1},
      }};
  return decl;
}
const T_Form_Decl& Doc_Decl() {
  static const T_Form_Decl decl{
      .Id = "DOC_FORM",
      .ACaption = "تعريف أنواع المستندات",
      .LCaption = "Source Documents Definition",
      .Width = 720,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "DOC_TYPE", .Kind = dkCode, .Dict_Fld = "DOC", .ACaption = "نوع المستند", .LCaption = "Document Type"},
          {.Id = "ASHORT", .ACaption = "الإسم", .LCaption = "Arabic Name", .Row = 1},
          {.Id = "LSHORT", .ACaption = "الإسم (لاتيني)", .LCaption = "Latin Name", .Row = 1, .Col = 1},
          {.Id = "ANAME", .ACaption = "الوصف", .LCaption = "Arabic Description", .Row = 2},
          {.Id = "LNAME", .ACaption = "الوصف (لاتيني)", .LCaption = "Latin Description", .Row = 2, .Col = 1},
      }};
  return decl;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Levelled codes

void TGL_Levelled_Code_Form::Set_Form_Defaults() {
  TGL_Code_Form::Set_Form_Defaults();
  // The handler can only lower `ok`; a valid code leaves the answer as it came.
  if (O_Control* key = Key())
    key->OnValidate = [this](O_Control&, T_Logic& ok) {
      if (Valid_Code() != LOGIC_TRUE) ok = LOGIC_FALSE;
    };
  // Apply_Detail_State never writes DETAILED, so this handler does not set itself off again.
  if (O_Control* c = Ctrl("DETAILED")) c->OnChangeValue = [this](O_Control&) { Apply_Detail_State(); };
  // The consolidated code is a detail code of the same kind in the holding company, kept as it keeps
  // it: the check of the chart's consolidated account, on this form's dictionary and table.
  if (O_Control* c = Ctrl("CNSLD_ID"))
    c->OnValidate = [this](O_Control& code, T_Logic& ok) {
      // The `true` asks for a detail code of the holding company; an empty consolidated code is
      // accepted.
      const O_Table_Info* table = Master_Table_Info();
      if (table && !Valid_Holding_Code(code, Dict_ID(), table->Name(), Key_Id(), true)) ok = LOGIC_FALSE;
    };
}

// A form without the control counts as not detail.
bool TGL_Levelled_Code_Form::Is_Detail() const {
  O_Control* c = Ctrl("DETAILED");
  return c && Trim_Text(c->AsText()) == "1";
}

// Puts the proposals of a new record in place. The base also comes here when another new code is
// typed over an unsaved one, so nothing from the earlier entry may remain. f_used is reset before
// Apply_Detail_State because the analytical number's account is opened by it.
void TGL_Levelled_Code_Form::Clear_Form() {
  TGL_Code_Form::Clear_Form();
  f_used = false;
  std::unique_ptr<TGL_Code_Class> object = New_Code_Class();
  // With one level the flag is proposed as "1" and locked; with four levels it is proposed as "0"
  // and left open. A missing class object is treated as one level.
  const bool one_level = !object || object->Code_Levels() < 2;
  // A one-level format has detail codes only.
  if (O_Control* c = Ctrl("DETAILED")) c->AsText(one_level ? "1" : "0");
  Set_Enabled(Ctrl("DETAILED"), !one_level);
  if (O_Control* c = Ctrl("HELD")) c->AsText("0");
  Apply_Detail_State();
  // Comes last, so that the proposals written above do not count as the user's changes.
  DataChanged(LOGIC_FALSE);
}

T_Logic TGL_Levelled_Code_Form::Valid_Code() {
  O_Control* key = Key();
  // An empty key passes without touching the other controls.
  if (!key || key->Empty_Data() == LOGIC_TRUE) return LOGIC_TRUE;
  // Enter_Code has already shown its refusal when it returns null. The object itself is not needed
  // here, only the f_used and DETAILED it leaves behind.
  if (!Enter_Code()) return LOGIC_FALSE;
  Apply_Detail_State();
  return LOGIC_TRUE;
}

// A summary code carries neither a held flag nor a consolidated code, so both are reset before
// they are locked; ticking the detail flag again does not bring the old values back.
void TGL_Levelled_Code_Form::Apply_Detail_State() {
  const bool detail = Is_Detail();
  if (!detail)
    for (const char* id : {"HELD", "CNSLD_ID"})
      if (O_Control* c = Ctrl(id)) c->Init_Data();
  Set_Enabled(Ctrl("HELD"), detail);
  // Without a holding company a detail code's consolidated code stays shown but cannot be edited.
  Set_Enabled(Ctrl("CNSLD_ID"), detail && !Holding_Comp_Id().empty());
}

// ID_LEVEL is listed as shown only: Enter_Code fills it from the code's class, and the control is
// marked as not saved.
TB_GL_CC::TB_GL_CC(platform::Component* owner)
    : TGL_Levelled_Code_Form(owner, CC_Decl(), "CC", "CC_TABLE", "CC_ID", {"ID_LEVEL"}) {
  // A cost centre's stored consolidated code is checked again only when it is changed.
  if (O_Control* c = Ctrl("CNSLD_ID")) c->F_Validate_On_Change_Only = LOGIC_TRUE;
}
// Every call makes a new object owned by the caller, so a usage check, a clear and a save do not
// share loaded state.
std::unique_ptr<TGL_Code_Class> TB_GL_CC::New_Code_Class() const {
  return O_Abs_Class::create_session_class<TC_GL_CC>(nullptr, session_id());
}

TB_GL_PRJ::TB_GL_PRJ(platform::Component* owner)
    : TGL_Levelled_Code_Form(owner, PRJ_Decl(), "PRJ", "PRJ_TABLE", "PRJ_ID", {"ID_LEVEL"}) {}
std::unique_ptr<TGL_Code_Class> TB_GL_PRJ::New_Code_Class() const {
  return O_Abs_Class::create_session_class<TC_GL_PRJ>(nullptr, session_id());
}

TB_GL_ID::TB_GL_ID(platform::Component* owner)
    : TGL_Levelled_Code_Form(owner, ID_Decl(), "ID", "WHEEL_NO_TBL", "ID_ID", {"ID_LEVEL"}) {
  if (O_Control* account = Ctrl("GL_AC_ID")) {
    account->F_valid_Filter = kAccount_Filter;
    // Only a detail account linked to analytical numbers is taken.
    account->OnValidate = [this](O_Control& c, T_Logic& ok) {
      // An empty account is not refused at entry.
      if (c.Empty_Data() == LOGIC_TRUE) return;
      // Accept shows the refusal and turns any code other than 0 into false.
      if (!Accept(Valid_Foreign_Key_Id(c, LOGIC_TRUE, LOGIC_FALSE, nullptr, kAccount_Filter))) ok = LOGIC_FALSE;
    };
  }
}
std::unique_ptr<TGL_Code_Class> TB_GL_ID::New_Code_Class() const {
  return O_Abs_Class::create_session_class<TC_GL_ID>(nullptr, session_id());
}

// Extends the shared rule to the account: a summary number has it reset and locked, an unused
// detail number has it open, and a used detail number shows it locked.
void TB_GL_ID::Apply_Detail_State() {
  TGL_Levelled_Code_Form::Apply_Detail_State();
  O_Control* account = Ctrl("GL_AC_ID");
  if (!Is_Detail() && account) account->Init_Data();
  // A used number keeps its account.
  Set_Enabled(account, Is_Detail() && !f_used);
}

// ---------------------------------------------------------------------------------------------
// Currencies and document types

TB_GL_CURR::TB_GL_CURR(platform::Component* owner) : TGL_Code_Form(owner, Curr_Decl(), "CURR", "CURR_TBL", "CURR_ID") {
  // Hiding the sale rate leaves it a declared control with its field, still marked as saved by the
  // base constructor.
  if (O_Control* c = Ctrl("SAL_RATE")) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
}
std::unique_ptr<TGL_Code_Class> TB_GL_CURR::New_Code_Class() const {
  return O_Abs_Class::create_session_class<TC_GL_Curr>(nullptr, session_id());
}

// No key handler is set here, so the level and detail steps play no part; the base's key look-up
// and the class's rules at save remain.
TB_GL_DOC::TB_GL_DOC(platform::Component* owner) : TGL_Code_Form(owner, Doc_Decl(), "DOC", "DOC_TBL", "DOC_TYPE") {}
std::unique_ptr<TGL_Code_Class> TB_GL_DOC::New_Code_Class() const {
  return O_Abs_Class::create_session_class<TC_GL_Doc>(nullptr, session_id());
}

}  // namespace zyl
