#include "ledger/gl_ac_form.h"

#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "dictionary/companies.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "ledger/gl_ac_tree.h"
#include "ledger/gl_names.h"
#include "platform/ui/application.h"
#include "controls/custom_buttons.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

const T_Form_Decl& AC_Decl() {
  static const T_Form_Decl decl{
      .Id = "GL_AC_FORM",
      .Caption_Id = "GL_AC_FORM",
      .ACaption = "دليل حسابات الأستاذ العام",
      .LCaption = "General Ledger Accounts",
      .Width = 760,
      .Columns = 2,
      .Caption_Width = 150,
      .Pages = {{.Id = "AC_BASIC_PAGE", .ACaption = "البيانات الأسـاسـية لتعـريف الحـسـاب",
                 .LCaption = "GL Account Basic Data  "}},
      .Ctrls = {
          {.Id = "GL_AC_ID", .Kind = dkCode, .Dict_Fld = "ACC", .Caption_Id = "GL_AC_ID", .ACaption = "رقم الحساب",
           .LCaption = "Account Id."},
          {.Id = "ID_LEVEL", .Kind = dkNum, .ACaption = "المستوى", .LCaption = "Level", .Col = 1},
          {.Id = "ASHORT", .ACaption = "الإسم المختصر", .LCaption = "Arabic Name", .Row = 1},
          {.Id = "LSHORT", .ACaption = "الإسم المختصر (لاتيني)", .LCaption = "Latin Name", .Row = 1, .Col = 1},
          {.Id = "ANAME", .ACaption = "الوصف", .LCaption = "Arabic Description", .Row = 2},
          {.Id = "LNAME", .ACaption = "الوصف (لاتيني)", .LCaption = "Latin Description", .Row = 2, .Col = 1},
          {.Id = "DETAILED", .Kind = dkCheck, .Caption_Id = "DETAILED", .ACaption = "حساب تفصيلى",
           .LCaption = "Detailed Account", .Page = "AC_BASIC_PAGE"},
          {.Id = "HELD", .Kind = dkCheck, .Caption_Id = "HELD", .ACaption = "موقوف", .LCaption = "Held",
           .Col = 1, .Page = "AC_BASIC_PAGE"},
          {.Id = "AC_GRP", .Kind = dkCombo, .Caption_Id = "AC_GRP", .ACaption = "المجموعة", .LCaption = "Group",
           .Row = 1, .Page = "AC_BASIC_PAGE"},
          {.Id = "AC_RSLT", .Kind = dkCombo, .ACaption = "حساب النتيجة", .LCaption = "Result Account", .Row = 1,
           .Col = 1, .Page = "AC_BASIC_PAGE"},
          {.Id = "CASH_FLOW", .Kind = dkCombo, .ACaption = "التدفقات النقدية", .LCaption = "Cash Flow", .Row = 2,
           .Page = "AC_BASIC_PAGE"},
          {.Id = "B_S_AC_TYPE", .Kind = dkCombo, .ACaption = "نوع الحساب بالميزانية",
           .LCaption = "Balance Sheet Type", .Row = 2, .Col = 1, .Page = "AC_BASIC_PAGE"},
          {.Id = "CC_ID", .Kind = dkCode, .Dict_Fld = "CC", .Caption_Id = "CC_ID", .ACaption = "مركز التكلفة",
           .LCaption = "Cost Center", .Row = 3, .Page = "AC_BASIC_PAGE"},
          {.Id = "PRJ_ID", .Kind = dkCode, .Dict_Fld = "PRJ", .ACaption = "النشاط", .LCaption = "Activity", .Row = 3,
           .Col = 1, .Page = "AC_BASIC_PAGE"},
          {.Id = "CURR_ID", .Kind = dkCode, .Dict_Fld = "CURR", .ACaption = "العملة", .LCaption = "Currency",
           .Row = 4, .Page = "AC_BASIC_PAGE"},
          {.Id = "CNSLD_ID", .ACaption = "الحساب المجمع", .LCaption = "Consolidated A/c", .Row = 4, .Col = 1,
           .Page = "AC_BASIC_PAGE"},
          {.Id = "LNK2WHL_NO", .Kind = dkCheck, .ACaption = "له رقم تحليلى", .LCaption = "Has Analytical No.",
           .Row = 5, .Page = "AC_BASIC_PAGE"},
          {.Id = "HAS_SUB", .Kind = dkCheck, .ACaption = "إجبار إدخال الرقم التحليلى",
           .LCaption = "Force Analytical No. Entry", .Row = 5, .Col = 1, .Page = "AC_BASIC_PAGE"},
          {.Id = "HAS_BUDGET", .Kind = dkCheck, .ACaption = "حساب موازنة", .LCaption = "Budgetary Account",
           .Row = 6, .Page = "AC_BASIC_PAGE"},
          {.Id = "HAS_CURR_DIFF", .Kind = dkCheck, .ACaption = "له فروق عملة", .LCaption = "Has Currency Differences",
           .Row = 6, .Col = 1, .Page = "AC_BASIC_PAGE"},
          {.Id = "GL_AC_REF_NO", .ACaption = "الرقم المرجعى", .LCaption = "Reference No.", .Row = 7,
           .Page = "AC_BASIC_PAGE"},
          {.Id = "AC_TREE_BTN", .Kind = dkButton, .ACaption = "شجرة الحسابات", .LCaption = "A/c Tree", .Row = 7,
           .Col = 1, .Page = "AC_BASIC_PAGE"},
      }};
  return decl;
}

bool Result_Group(const std::string& group) { return group == "2" || group == "3"; }

}  // namespace

TB_GL_AC::TB_GL_AC(platform::Component* owner)
    : TGL_Code_Form(owner, AC_Decl(), "ACC", "ACC_TABLE", "GL_AC_ID", {"ID_LEVEL"}) {
  Fill_Combo(Combo("AC_GRP"), GL_AC_Group_Items());
  Fill_Combo(Combo("AC_RSLT"), GL_AC_Result_Items());
  Fill_Combo(Combo("CASH_FLOW"), GL_Cash_Flow_Items());
  Fill_Combo(Combo("B_S_AC_TYPE"), GL_BS_Type_Items("0"));
  if (O_Control* key = Key())
    key->OnValidate = [this](O_Control&, T_Logic& ok) {
      if (Valid_Account_Code() != LOGIC_TRUE) ok = LOGIC_FALSE;
    };
  if (o_button* tree = Button("AC_TREE_BTN")) tree->OnClick = [this](platform::Component&) { Show_Tree(); };
  if (O_Control* c = Ctrl("DETAILED")) c->OnChangeValue = [this](O_Control&) { Apply_Detail_State(); };
  if (O_Control* c = Ctrl("AC_GRP")) c->OnChangeValue = [this](O_Control&) { Apply_Group(); };
  if (O_Control* c = Ctrl("CURR_ID")) c->OnChangeValue = [this](O_Control&) { Curr_Diff_Rule(); };
  if (O_Control* c = Ctrl("LNK2WHL_NO")) c->OnChangeValue = [this](O_Control&) { Analytical_Rule(); };
  if (O_Control* c = Ctrl("AC_RSLT"))
    c->OnValidate = [this](O_Control& result, T_Logic&) {
      if (Is_Detail() && Result_Group(Group()) && Trim_Text(result.AsText()) == "-1") {
        Execute_Error(GL_MSG_RESULT_MISSING);
        result.AsText("0");
      }
    };
  // An empty description takes the short name once the user entered it.
  for (auto [short_id, name_id] : {std::pair{"ASHORT", "ANAME"}, std::pair{"LSHORT", "LNAME"}})
    if (O_Control* s = Ctrl(short_id))
      s->OnValidate = [this, name_id](O_Control& shown, T_Logic&) {
        if (O_Control* name = Ctrl(name_id); name && Trim_Text(name->AsText()).empty()) name->AsText(shown.AsText());
      };
}

std::unique_ptr<TGL_Code_Class> TB_GL_AC::New_Code_Class() const {
  return O_Abs_Class::create_session_class<TC_GL_AC>(nullptr, session_id());
}

TGL_AC_Tree* TB_GL_AC::Show_Tree() {
  // The tree in the chart form's session and language, loaded and shown; freed when it closes.
  auto* tree = new TGL_AC_Tree(&platform::Application::instance());
  tree->Complete_Creation();
  tree->session_id(session_id());
  tree->release_On_Close(true);
  tree->Language(Language());
  tree->Start_Form(tree);
  tree->Load_Accounts();
  tree->show();
  return tree;
}

bool TB_GL_AC::Is_Detail() const {
  O_Control* c = Ctrl("DETAILED");
  return c && Trim_Text(c->AsText()) == "1";
}

std::string TB_GL_AC::Group() const {
  O_Control* c = Ctrl("AC_GRP");
  return c ? Trim_Text(c->AsText()) : std::string();
}

int TB_GL_AC::Level() const {
  O_Control* c = Ctrl("ID_LEVEL");
  return c ? static_cast<int>(Text2Num(Trim_Text(c->AsText()))) : 0;
}

int TB_GL_AC::Levels() const {
  std::unique_ptr<TGL_Code_Class> object = New_Code_Class();
  return object ? object->Code_Levels() : 1;
}

void TB_GL_AC::Clear_Form() {
  TGL_Code_Form::Clear_Form();
  f_used = false;
  // A new account: assets, not held, not budgetary.
  if (O_Control* c = Ctrl("AC_GRP")) c->AsText("0");
  if (O_Control* c = Ctrl("AC_RSLT")) c->AsText("-1");
  if (O_Control* c = Ctrl("CASH_FLOW")) c->AsText("-1");
  if (O_Control* c = Ctrl("B_S_AC_TYPE")) c->AsText("-1");
  for (const char* id : {"HELD", "HAS_BUDGET", "DETAILED", "LNK2WHL_NO", "HAS_SUB", "HAS_CURR_DIFF"})
    if (O_Control* c = Ctrl(id)) c->AsText("0");
  Apply_Detail_State();
  DataChanged(LOGIC_FALSE);
}

T_Logic TB_GL_AC::Valid_Account_Code() {
  O_Control* key = Key();
  if (!key || key->Empty_Data() == LOGIC_TRUE) return LOGIC_TRUE;
  std::unique_ptr<TGL_Code_Class> object = Enter_Code();
  if (!object) return LOGIC_FALSE;
  const int level = static_cast<int>(object->Get_Prop("ID_LEVEL")->AsNum());
  O_Control* group = Ctrl("AC_GRP");
  if (object->Code_Levels() > 1 && level > 1) {
    // The group (and below level 2 the balance-sheet type) comes from the father.
    if (group) group->AsText(object->Father_Row().Name_AsText_trim("AC_GRP"));
    Set_Enabled(group, false);
  } else {
    Set_Enabled(group, !(RecExist() == LOGIC_TRUE && f_used));
  }
  if (level > 2)
    if (O_Control* bs = Ctrl("B_S_AC_TYPE")) bs->AsText(object->Father_Row().Name_AsText_trim("B_S_AC_TYPE"));
  Apply_Detail_State();
  Apply_Group();
  return LOGIC_TRUE;
}

void TB_GL_AC::Apply_Detail_State() {
  const bool detail = Is_Detail();
  for (const char* id : {"HELD", "CC_ID", "PRJ_ID"}) {
    if (!detail)
      if (O_Control* c = Ctrl(id)) c->Init_Data();
    Set_Enabled(Ctrl(id), detail);
  }
  if (!detail)
    for (const char* id : {"CURR_ID", "LNK2WHL_NO", "HAS_SUB", "CNSLD_ID"})
      if (O_Control* c = Ctrl(id)) c->Init_Data();
  Set_Enabled(Ctrl("CURR_ID"), detail && !f_used);
  Set_Enabled(Ctrl("LNK2WHL_NO"), detail && !f_used);
  Set_Enabled(Ctrl("HAS_BUDGET"), detail);
  const O_Company* company = get_session_company(session_id());
  Set_Enabled(Ctrl("CNSLD_ID"), detail && company && !company->Consolid_Comp_Id().empty());
  if (!detail)
    if (O_Control* c = Ctrl("AC_RSLT")) c->AsText("-1");
  Set_Enabled(Ctrl("AC_RSLT"), detail && Result_Group(Group()));
  Analytical_Rule();
  Curr_Diff_Rule();
}

void TB_GL_AC::Apply_Group() {
  const bool result_group = Result_Group(Group());
  if (!result_group)
    if (O_Control* c = Ctrl("AC_RSLT")) c->AsText("-1");
  Set_Enabled(Ctrl("AC_RSLT"), Is_Detail() && result_group);
  Balance_Sheet_List();
  Curr_Diff_Rule();
}

void TB_GL_AC::Balance_Sheet_List() {
  O_ComboBox* bs = Combo("B_S_AC_TYPE");
  if (!bs) return;
  const std::string group = Group();
  if (Result_Group(group)) {
    bs->AsText("-1");
    Set_Enabled(bs, false);
    return;
  }
  // The items are relabelled for the group; the chosen value survives.
  Fill_Combo(bs, GL_BS_Type_Items(group));
  Set_Enabled(bs, Level() == 2 || Levels() == 1);
}

void TB_GL_AC::Curr_Diff_Rule() {
  O_Control* curr_diff = Ctrl("HAS_CURR_DIFF");
  O_Control* currency = Ctrl("CURR_ID");
  const bool has_currency = currency && currency->Empty_Data() != LOGIC_TRUE;
  const bool allowed = Is_Detail() && !Result_Group(Group()) &&
                       (has_currency || GL_Param_Set(session_id(), "GL_AC_MULTI_CURR"));
  if (!allowed && curr_diff) curr_diff->AsText("0");
  Set_Enabled(curr_diff, allowed);
}

void TB_GL_AC::Analytical_Rule() {
  // Force analytical entry only for an account not linked to analytical numbers.
  O_Control* linked = Ctrl("LNK2WHL_NO");
  O_Control* has_sub = Ctrl("HAS_SUB");
  const bool link = linked && Trim_Text(linked->AsText()) == "1";
  if (link && has_sub) has_sub->AsText("0");
  Set_Enabled(has_sub, Is_Detail() && !link);
}

}  // namespace zyl
