/*
 * Prints the vouchers that a preview run left in the preview tables and clears them away when the
 * report closes. A marker text ties the steps together: the function installed at the end puts it
 * in a hidden box of the criteria form and fires the report, Start_Form copies it and reads the
 * voucher headers, and Read_Lines fetches one voucher's lines when the base class prints that
 * voucher. The close handler deletes by the same marker, so it relies on the value that Start_Form
 * stored.
 */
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

const T_Form_Decl& Preview_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_JVR_Trans_PREVIEW", .ACaption = JVR_PRINT_ACAPTION, .LCaption = JVR_PRINT_LCAPTION, .Width = 400, .Columns = 1,
      .Ctrls = {{.Id = "FILTER_PREVIEW", .ACaption = "FILTER_PREVIEW", .LCaption = "FILTER_PREVIEW"}}};
  return decl;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TQ_JVR_Trans_PREVIEW

TQ_JVR_Trans_PREVIEW::TQ_JVR_Trans_PREVIEW(platform::Component* owner) : O_RQForm(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_JVR_Trans_PREVIEW");
  prop->ROForm_Id("R_JVR_Trans_PREVIEW");
  prop->Caption().Assign(JVR_PRINT_ACAPTION, JVR_PRINT_LCAPTION);
  Title().Assign(JVR_PRINT_ACAPTION, JVR_PRINT_LCAPTION);
  Build_Form_Decl(*this, Preview_Decl(), O_Custom_Bar::kHeight);
  Register_Controls();
  // The box comes from Build_Form_Decl, so it can be hidden here but not earlier; it stays in the
  // form because the marker travels to the report in it.
  if (O_Control* c = Ctrl("FILTER_PREVIEW")) c->set_visible(false);
}

O_Control* TQ_JVR_Trans_PREVIEW::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TQ_JVR_Trans_PREVIEW*>(this)->Get_Control(id));
}

// ---------------------------------------------------------------------------------------------
// TR_JVR_Trans_PREVIEW

TR_JVR_Trans_PREVIEW::TR_JVR_Trans_PREVIEW(platform::Component* owner) : O_JVR_Print_Report(owner, true) {
  Form_Prop()->Id("R_JVR_TRANS_PREVIEW");
  // What it showed is deleted when the user closes it.
  Form_Prop()->OnCloseForm = [this](platform::Component*) { O_ROFrmProp1CloseForm(); };
  Get_Report().Before_Event = [this](T_Logic&) { Start_Form(); };
  Separate_Vouchers(true);
}

TR_JVR_Trans_PREVIEW::~TR_JVR_Trans_PREVIEW() = default;

// Runs before the report prints. The marker is kept in F_Filter_Preview because Read_Lines and the
// close handler need the same value later.
void TR_JVR_Trans_PREVIEW::Start_Form() {
  F_Filter_Preview = Trim_Text(Get_Control_astext("FILTER_PREVIEW"));
  // A new run shows new rows, so the close handler is armed again; left true, the rows of a second
  // run would stay in the tables.
  f_deleted = false;
  std::vector<T_JVR_Print_Voucher> vouchers;
  O_Query q;
  q.SQL = {"Select A.JVR_TYPE, A.TRANS_NO, A.TRANS_DATE, A.ANAME, A.LNAME, A.REF_NO, A.POSTED, A.VOID",
           "From &JVR_HEADER_PREVIEW_TBL A",
           "Where A.JVR_SOURCE = " + Bind_Slot(q.Bound_Values, platform::Value(F_Filter_Preview)),
           "Order By A.JVR_TYPE, A.TRANS_NO"};
  const T_Result r = q.Open_Query(session_id());
  // A failed open leaves the list empty; its result still goes to Start_Vouchers, which reports
  // it.
  for (q.First(); r == 0 && !q.Eof(); q.Next())
    vouchers.push_back({q.AsText_trim("JVR_TYPE"), q.AsText_trim("TRANS_NO"), q.AsText_trim("TRANS_DATE"),
                        q.AsText_trim("ANAME"), q.AsText_trim("LNAME"), q.AsText_trim("REF_NO"),
                        q.AsText_trim("POSTED") == "1", q.AsText_trim("VOID") == "1"});
  Start_Vouchers(r, std::move(vouchers));
}

T_Result TR_JVR_Trans_PREVIEW::Read_Lines(const T_JVR_Print_Voucher& v, std::vector<T_JVR_Print_Line>& lines) {
  lines.clear();
  O_Query q;
  // The account names get aliases of their own so that they cannot be mixed up with a column that
  // A.* brings; the outer join keeps a line whose account is not in the account table.
  q.SQL = {"Select A.*, B.ANAME As ANAME_1, B.LNAME As LNAME_1 From &TRANSACTION_PREVIEW_TBL A",
           "Left Outer Join &ACC_TABLE B On A.GL_AC_ID = B.GL_AC_ID",
           "Where A.JVR_SOURCE = " + Bind_Slot(q.Bound_Values, platform::Value(F_Filter_Preview)),
           "And A.JVR_TYPE = " + Bind_Slot(q.Bound_Values, platform::Value(v.jvr_type)),
           "And A.TRANS_NO = " + Bind_Slot(q.Bound_Values, platform::Value(v.trans_no)),
           "Order By A.COUNTER"};
  if (const T_Result r = q.Open_Query(session_id()); r != 0) return r;
  for (q.First(); !q.Eof(); q.Next()) lines.push_back(JVR_Print_Line(q, "ANAME_1", "LNAME_1", true));
  return 0;
}

void TR_JVR_Trans_PREVIEW::O_ROFrmProp1CloseForm() {
  // An empty marker would match rows whose JVR_SOURCE is empty, and the flag makes a repeated
  // close event do nothing.
  if (f_deleted || F_Filter_Preview.empty()) return;
  f_deleted = true;
  // The lines, the vouchers, then the void links of other modules' documents this instance wrote,
  // each by the instance's marker (the lines carry it as the vouchers do); all or nothing.
  T_Session_Transaction work(session_id());
  if (!work.started()) return;
  O_Flds key;
  key.Add_Text_Fld("JVR_SOURCE", F_Filter_Preview);
  T_Result r = 0;
  // Nothing to delete in a table is no failure.
  const auto run = [&](T_Strings sql) {
    // After the first failure the remaining statements are skipped, so r keeps the code that
    // Rollback is given.
    if (r != 0) return;
    r = Exec_Sql(session_id(), sql, &key);
    if (r == DATA_NOT_EXIST) r = 0;
  };
  run({"Delete From &TRANSACTION_PREVIEW_TBL", "Where JVR_SOURCE = :JVR_SOURCE"});
  run({"Delete From &JVR_HEADER_PREVIEW_TBL", "Where JVR_SOURCE = :JVR_SOURCE"});
  // Links under this marker whose VOID is not "1" are left in place.
  run({"Delete From &GL_MODULE_JV_TBL", "Where JVR_SOURCE = :JVR_SOURCE", "And (VOID = \"1\")"});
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
    // The name set below is what lets the next preview from the same process form find this
    // criteria form instead of making another.
    auto* q = dynamic_cast<TQ_JVR_Trans_PREVIEW*>(caller.find_component("Q_JVR_Trans_PREVIEW"));
    if (q == nullptr) {
      q = new TQ_JVR_Trans_PREVIEW(&caller);
      q->set_name("Q_JVR_Trans_PREVIEW");
      q->Complete_Creation();
      q->session_id(caller.session_id());
    }
    q->Language(caller.Language());
    // The marker must be in the box before Fire_Report, since Start_Form reads it from there.
    if (O_Control* c = q->Ctrl("FILTER_PREVIEW")) c->AsText(std::string(marker));
    q->Fire_Report();
  });
}

}  // namespace zyl
