#include "ledger_reports/jvr_preview_forms.h"

#include <functional>
#include <map>
#include <utility>

#include "controls/data_control.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/code_lookups.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/text.h"
#include "ledger/jv_preview.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

namespace {

constexpr const char* kACaption = "طبـاعة اليـوميــات";
constexpr const char* kLCaption = "Journal Voucher Printing";

const T_Form_Decl& Preview_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_JVR_Trans_PREVIEW", .ACaption = kACaption, .LCaption = kLCaption, .Width = 400, .Columns = 1,
      .Ctrls = {{.Id = "FILTER_PREVIEW", .ACaption = "FILTER_PREVIEW", .LCaption = "FILTER_PREVIEW"}}};
  return decl;
}

struct T_Col {
  const char* id;
  int line;
  int order;
  const char* acaption;
  const char* lcaption;
  int width;
  bool amount;
};
constexpr T_Col kColumns[] = {
    {"AC_ID_COL", 1, 0, "رقم الحســاب", "Account ID", 85, false},
    {"AC_DESCR", 1, 1, "إسم الحســـاب", "Account Description", 120, false},
    {"ID_ID", 1, 2, "الرقم التحليلى", "Analytical Id.", 60, false},
    {"ID_ID_NAME", 1, 3, "إسم الرقم التحليلى", "Analytical No. Name", 80, false},
    {"CURR_ID", 1, 4, "", "", 40, false},
    {"DEBIT_COL", 1, 5, "مـــدين ", "Debit", 80, true},
    {"CREDIT_COL", 1, 6, "دائــــن", "Credit", 80, true},
    {"DESCRIPTION", 1, 7, "الوصـــف", "Description", 90, false},
    {"CC_ID", 2, 20, "مركز التكلفة", "Cost Center", 85, false},
    {"CC_NAME", 2, 21, "إسم مركز التكلفة", "Cost Center Name", 120, false},
    {"PRJ_ID", 2, 22, "النشـــاط", "Activity Id", 60, false},
    {"PRJ_NAME", 2, 23, "إسم النشـــاط", "Activity Name", 80, false},
    {"CURR_NAME", 2, 24, "إسم العملة", "Curr Name", 40, false},
    {"CUR_DEBIT_COL", 2, 25, "مدين عملة", "Curr. Debit", 80, true},
    {"CUR_CREDIT_COL", 2, 26, "دائن عملة", "Curr. Credit", 80, true},
    {"DOC_TYPE", 2, 27, "نوع المستند", "Doc. Type", 50, false},
    {"DOC_NO", 2, 28, "رقم المستند", "Doc. No", 40, false},
};

// Both records of a printed line: the Arabic and the Latin text of each text column (every one
// present, empty unless given, so each printed line has a cell in each of them) and the figures.
struct T_Two_Records {
  std::map<std::string, std::pair<std::string, std::string>> texts;
  std::map<std::string, long double> nums;
  T_Two_Records() {
    for (const T_Col& c : kColumns)
      if (!c.amount) texts[c.id] = {};
  }
  void Text(const char* id, const std::string& a, const std::string& l) { texts[id] = {a, l}; }
  void Text(const char* id, const std::string& both) { Text(id, both, both); }
  void Num(const char* id, long double v) { nums[id] = v; }
  void Fill(O_Flds& arabic, O_Flds& latin) const {
    for (const auto& [id, t] : texts) {
      arabic.Add_Text_Fld(id, t.first);
      latin.Add_Text_Fld(id, t.second);
    }
    for (const auto& [id, v] : nums) {
      arabic.Add_Num_Fld(id, v);
      latin.Add_Num_Fld(id, v);
    }
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// TQ_JVR_Trans_PREVIEW

TQ_JVR_Trans_PREVIEW::TQ_JVR_Trans_PREVIEW(platform::Component* owner) : O_RQForm(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_JVR_Trans_PREVIEW");
  prop->ROForm_Id("R_JVR_Trans_PREVIEW");
  prop->Caption().Assign(kACaption, kLCaption);
  Title().Assign(kACaption, kLCaption);
  Build_Form_Decl(*this, Preview_Decl(), O_Custom_Bar::kHeight);
  Register_Controls();
  if (O_Control* c = Ctrl("FILTER_PREVIEW")) c->set_visible(false);
}

O_Control* TQ_JVR_Trans_PREVIEW::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TQ_JVR_Trans_PREVIEW*>(this)->Get_Control(id));
}

// ---------------------------------------------------------------------------------------------
// TR_JVR_Trans_PREVIEW

TR_JVR_Trans_PREVIEW::TR_JVR_Trans_PREVIEW(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("R_JVR_TRANS_PREVIEW");
  Form_Prop()->Caption().Assign(kACaption, kLCaption);
  Title().Assign(kACaption, kLCaption);
  // What it showed is deleted when the user closes it.
  Form_Prop()->OnCloseForm = [this](platform::Component*) { O_ROFrmProp1CloseForm(); };
  O_CustomReport& report = Get_Report();
  report.Query = nullptr;
  report.Before_Event = [this](T_Logic&) { Start_Form(); };

  auto* header = report.Add_Band<O_PageHeader>("PAGE_HEADER");
  header->F_ATop = 0;
  header->Height = 50;
  auto* title = header->Add_Item<O_Text_Item>("REP_TITLE");
  title->Cap_Width = 0;
  title->Left = 150;
  title->Top = 24;
  title->Width = 400;
  title->Get_Data_Arab_Event = [](O_Value& v) { v.AsText(kACaption); };
  title->Get_Data_Latin_Event = [](O_Value& v) { v.AsText(kLCaption); };

  f_table = report.Add_Band<o_rep_table>("data_table");
  f_table->F_ATop = 55;
  f_table->Height = 900;
  f_table->Rep_Footer_Draw = LOGIC_FALSE;
  for (const T_Col& c : kColumns) {
    O_Rep_Column* column = nullptr;
    if (c.amount) {
      auto* n = f_table->Add_Column<O_Rep_Num_Column>(c.id);
      n->Negative_Format = T_Negative_Num_Format::nfSigned;
      column = n;
    } else {
      column = f_table->Add_Column<O_Rep_Text_Column>(c.id);
    }
    column->Caption.Assign(c.acaption, c.lcaption);
    column->Line_No = c.line;
    column->order = c.order;
    column->Width = c.width;
  }
  f_table->Sort_Columns();
  // One offer per voucher, then one for the grand total (printed also when nothing was previewed).
  f_feed.Attach(
      *f_table, [this] { return static_cast<int>(f_vouchers.size()) + 1; },
      [this](int index) { return Print_Voucher(index); });
}

TR_JVR_Trans_PREVIEW::~TR_JVR_Trans_PREVIEW() = default;

void TR_JVR_Trans_PREVIEW::Start_Form() {
  F_Filter_Preview = Trim_Text(Get_Control_astext("FILTER_PREVIEW"));
  Tot_Debit = Tot_Credit = Tot_Curr_Debit = Tot_Curr_Credit = 0;
  f_vouchers.clear();
  f_deleted = false;
  O_Query q;
  q.SQL = {"Select A.JVR_TYPE, A.TRANS_NO, A.TRANS_DATE, A.ANAME, A.LNAME, A.REF_NO, A.POSTED, A.VOID",
           "From &JVR_HEADER_PREVIEW_TBL A",
           "Where A.JVR_SOURCE = " + Bind_Slot(q.Bound_Values, platform::Value(F_Filter_Preview)),
           "Order By A.JVR_TYPE, A.TRANS_NO"};
  if (const T_Result r = q.Open_Query(session_id()); r != 0) {
    Execute_Error(r);
  } else {
    for (q.First(); !q.Eof(); q.Next())
      f_vouchers.push_back({q.AsText_trim("JVR_TYPE"), q.AsText_trim("TRANS_NO"), q.AsText_trim("TRANS_DATE"),
                            q.AsText_trim("ANAME"), q.AsText_trim("LNAME"), q.AsText_trim("REF_NO"),
                            q.AsText_trim("POSTED") == "1", q.AsText_trim("VOID") == "1"});
  }
  f_feed.Restart();
}

bool TR_JVR_Trans_PREVIEW::Print_Voucher(int index) {
  const auto print = [this](const T_Two_Records& rec) {
    O_Flds arabic, latin;
    rec.Fill(arabic, latin);
    f_table->Print_Columns_Data(arabic, latin);
  };
  if (index >= static_cast<int>(f_vouchers.size())) {
    T_Two_Records total;
    total.Text("ID_ID_NAME", "الإجمالى", "Total ");
    total.Num("DEBIT_COL", Tot_Debit);
    total.Num("CREDIT_COL", Tot_Credit);
    total.Num("CUR_DEBIT_COL", Tot_Curr_Debit);
    total.Num("CUR_CREDIT_COL", Tot_Curr_Credit);
    print(total);
    return false;
  }
  const T_Voucher& v = f_vouchers[static_cast<std::size_t>(index)];
  // The voucher's heading: its number, date, journal, kind, posting state, description and reference.
  T_Two_Records head;
  head.Text("AC_ID_COL", v.trans_no);
  head.Text("AC_DESCR", "اليوميـــة " + v.jvr_type + " - " + v.date, "Journal " + v.jvr_type + " - " + v.date);
  head.Text("ID_ID_NAME", v.is_void ? "عديم التأثــير" : "قــيد عــادى", v.is_void ? "Void Voucher" : "Normal Voucher");
  head.Text("DESCRIPTION", v.aname, v.lname);
  head.Text("CC_NAME", v.posted ? " مـرحـــل" : " غيرمــرحل", v.posted ? "Posted" : "Not Posted");
  head.Text("DOC_NO", v.ref_no);
  print(head);

  O_Query q;
  q.SQL = {"Select A.*, B.ANAME As ANAME_1, B.LNAME As LNAME_1 From &TRANSACTION_PREVIEW_TBL A",
           "Left Outer Join &ACC_TABLE B On A.GL_AC_ID = B.GL_AC_ID",
           "Where A.JVR_TYPE = " + Bind_Slot(q.Bound_Values, platform::Value(v.jvr_type)),
           "And A.TRANS_NO = " + Bind_Slot(q.Bound_Values, platform::Value(v.trans_no)),
           "Order By A.COUNTER"};
  if (const T_Result r = q.Open_Query(session_id()); r != 0) {
    Execute_Error(r);
    return false;
  }
  long double debit = 0, credit = 0, cur_debit = 0, cur_credit = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    T_Two_Records line;
    line.Text("AC_ID_COL", q.AsText_trim("GL_AC_ID"));
    line.Text("AC_DESCR", q.AsText_trim("ANAME_1"), q.AsText_trim("LNAME_1"));
    line.Text("DESCRIPTION", q.AsText_trim("ADESCR"), q.AsText_trim("LDESCR"));
    // The names of the line's codes (none for a code that is not found).
    const auto named = [&](const char* dict, const char* field, const char* id, const char* name_id) {
      const std::string code = q.AsText_trim(field);
      std::string a, l;
      if (!code.empty()) get_code_names(session_id(), dict, code, a, l);
      if (id != nullptr) line.Text(id, code);
      line.Text(name_id, a, l);
    };
    named("PRJ", "PRJ_ID", "PRJ_ID", "PRJ_NAME");
    named("CC", "CC_ID", "CC_ID", "CC_NAME");
    named("ID", "ID_ID", "ID_ID", "ID_ID_NAME");
    named("CURR", "CURR_ID", "CURR_ID", "CURR_NAME");
    named("DOC", "DOC_TYPE", nullptr, "DOC_TYPE");
    line.Text("DOC_NO", q.AsText_trim("DOC_NO"));
    const long double d = q.AsNum("DEBIT"), c = q.AsNum("CREDIT"), cd = q.AsNum("CUR_DEBIT"), cc = q.AsNum("CUR_CREDIT");
    line.Num("DEBIT_COL", d);
    line.Num("CREDIT_COL", c);
    line.Num("CUR_DEBIT_COL", cd);
    line.Num("CUR_CREDIT_COL", cc);
    print(line);
    debit += d;
    credit += c;
    cur_debit += cd;
    cur_credit += cc;
  }
  Tot_Debit += debit;
  Tot_Credit += credit;
  Tot_Curr_Debit += cur_debit;
  Tot_Curr_Credit += cur_credit;
  T_Two_Records sums;
  sums.Num("DEBIT_COL", debit);
  sums.Num("CREDIT_COL", credit);
  sums.Num("CUR_DEBIT_COL", cur_debit);
  sums.Num("CUR_CREDIT_COL", cur_credit);
  print(sums);
  return false;
}

void TR_JVR_Trans_PREVIEW::O_ROFrmProp1CloseForm() {
  if (f_deleted || F_Filter_Preview.empty()) return;
  f_deleted = true;
  // The lines of each shown voucher by its type and number, then the vouchers, then the void links of
  // other modules' documents this instance wrote; all or nothing.
  T_Session_Transaction work(session_id());
  if (!work.started()) return;
  T_Result r = 0;
  O_Flds key;
  key.Add_Text_Fld("JVR_SOURCE", F_Filter_Preview);
  O_Query q;
  q.SQL = {"Select A.JVR_TYPE, A.TRANS_NO From &JVR_HEADER_PREVIEW_TBL A",
           "Where A.JVR_SOURCE = " + Bind_Slot(q.Bound_Values, platform::Value(F_Filter_Preview))};
  r = q.Open_Query(session_id());
  std::vector<std::pair<std::string, std::string>> shown;
  for (q.First(); r == 0 && !q.Eof(); q.Next()) shown.emplace_back(q.AsText_trim("JVR_TYPE"), q.AsText_trim("TRANS_NO"));
  for (const auto& [type, number] : shown) {
    if (r != 0) break;
    O_Flds pair;
    pair.Add_Text_Fld("JVR_TYPE", type);
    pair.Add_Text_Fld("TRANS_NO", number);
    r = Exec_Sql(session_id(), {"Delete From &TRANSACTION_PREVIEW_TBL", "Where JVR_TYPE = :JVR_TYPE",
                                "And TRANS_NO = :TRANS_NO"},
                 &pair);
  }
  if (r == 0) r = Exec_Sql(session_id(), {"Delete From &JVR_HEADER_PREVIEW_TBL", "Where JVR_SOURCE = :JVR_SOURCE"}, &key);
  if (r == 0)
    r = Exec_Sql(session_id(), {"Delete From &GL_MODULE_JV_TBL", "Where JVR_SOURCE = :JVR_SOURCE", "And (VOID = \"1\")"},
                 &key);
  if (r == DATA_NOT_EXIST) r = 0;
  if (r != 0) {
    work.Rollback(r);
    return;
  }
  work.Commit();
}

void Register_JVR_Preview_Forms() {
  Register_Form_Class("Q_JVR_Trans_PREVIEW",
                      [](platform::Component* o) -> o_Abs_form* { return new TQ_JVR_Trans_PREVIEW(o); });
  Register_Form_Class("R_JVR_Trans_PREVIEW",
                      [](platform::Component* o) -> o_Abs_form* { return new TR_JVR_Trans_PREVIEW(o); });
  // The process form owns its criteria form (made at its first preview, freed with it) and fires it
  // in its own language with the instance's marker.
  Set_JV_Preview_Show([](o_preForm& caller, std::string_view marker) {
    auto* q = dynamic_cast<TQ_JVR_Trans_PREVIEW*>(caller.find_component("Q_JVR_Trans_PREVIEW"));
    if (q == nullptr) {
      q = new TQ_JVR_Trans_PREVIEW(&caller);
      q->set_name("Q_JVR_Trans_PREVIEW");
      q->Complete_Creation();
      q->session_id(caller.session_id());
    }
    q->Language(caller.Language());
    if (O_Control* c = q->Ctrl("FILTER_PREVIEW")) c->AsText(std::string(marker));
    q->Fire_Report();
  });
}

}  // namespace zyl
