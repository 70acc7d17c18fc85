/*
 * Builds the voucher and document search windows and turns the grid's current row into a trimmed
 * number. The voucher search lets its query grid load from the header table, while the document
 * searches read grouped rows into a vector and then copy them into a plain grid. The pick
 * functions give the search form the owner's session and language, load it, open it modally, and
 * read the number before destroying the form. An empty string stands for no pick throughout.
 */
#include "ledger/jv_search_forms.h"

#include "controls/data_control.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "forms/form_props.h"
#include "forms/pre_form.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "grids/search_grid.h"
#include "ledger/jv_tables.h"
#include "platform/ui/application.h"

namespace zyl {

namespace {

// An empty `field` leaves the column without a database field, so its cells must be filled by
// code, as the document searches do.
struct T_Search_Col {
  const char* id;
  const char* field;
  const char* acaption;
  const char* lcaption;
  int width;
};

// Gives both kinds of search grid the same layout: a counter column, then the listed columns
// ordered from 1 in list order. The grid is adjusted last, once its columns and its height of 12
// rows are set.
void Add_Columns(O_Custom_Grid& grid, std::initializer_list<T_Search_Col> cols) {
  O_Column* counter = grid.Add_column("IS_COUNTER", T_Control_Type::IS_COUNTER_COLUMN);
  counter->Single_Value('1');
  int order = 1;
  for (const T_Search_Col& c : cols) {
    O_Column* col = grid.Add_column(c.id, T_Control_Type::IS_TEXT_EDIT);
    col->Order(order++);
    // Tests the first character, so a column without a field passes "" and not a null pointer,
    // which would be dereferenced here.
    if (*c.field) col->Fld_Name(c.field);
    col->Caption().Assign(c.acaption, c.lcaption);
    col->Col_Width(c.width);
    col->Single_Value('1');
  }
  grid.Max_Lines(1);
  grid.Height_In_Rows(12);
  grid.Adjust_Grid();
}

// The static is built on first use, so a picker can be installed even while other files' globals
// are still being initialised.
T_JVR_Picker& Picker() {
  static T_JVR_Picker picker;
  return picker;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TSEARCH_JVR

TSEARCH_JVR::TSEARCH_JVR(platform::Component* owner) : O_Query_Search_Form(owner) {
  auto* prop = new O_SFrmProp(this);
  prop->Id("SEARCH_JVR");
  // The title the window takes when the form starts is its property component's.
  prop->Caption().Assign("البحث عن قيد يومية", "Journal Voucher Search");
  Title().Assign("البحث عن قيد يومية", "Journal Voucher Search");
  f_grid = new O_Query_Search_Grid(this);
  f_grid->set_name("SEARCH_GRID");
  f_grid->set_parent(this);
  f_grid->set_bounds(8, O_Custom_Bar::kHeight + 8, 760, 320);
  Add_Columns(*f_grid, {{"TRANS_NO", "TRANS_NO", "رقم القيد", "Trans #", 90},
                        {"TRANS_DATE", "TRANS_DATE", "التاريخ", "Date", 90},
                        {"DESCR", "ANAME", "الوصف", "Description", 260},
                        {"POSTED", "POSTED", "مرحل", "Posted", 50},
                        {"VOID", "VOID", "ملغي", "Void", 50},
                        {"JVR_TYPE", "JVR_TYPE", "اليومية", "JVR Type", 60},
                        {"REF_NO", "REF_NO", "رقم المستند", "Ref. No", 90}});
  // Leaves a margin of 8 around the grid: 8 + 760 + 8 = 776 wide, and 8 + 320 + 8 = 336 below the
  // bar.
  set_client_size(776, O_Custom_Bar::kHeight + 336);
}

// The session goes to the grid and its existing columns before the table is set and the rows are
// loaded. The condition is assigned, not appended, so a second call replaces the earlier type. A
// blank type still filters, unlike in the document searches, where it means all types.
void TSEARCH_JVR::Set_JVR_Type(std::string_view session_id, std::string_view jv_type) {
  f_grid->session_id_external(std::string(session_id));
  for (int i = 0; i < f_grid->columncount(); ++i) f_grid->get_column(i)->session_id_external(std::string(session_id));
  f_grid->Table_Info(Registered_Table_By_Name(JVR_HEADER_TBL));
  // The type is a bound literal.
  f_grid->SQL_Where_Extra = {"A.JVR_TYPE = " + Sql_Literal(Trim_Text(jv_type))};
  f_grid->SQL_Order = "TRANS_NO";
  f_grid->Load_Data();
}

// Without a record on the current row the answer is an empty string, which callers treat as no
// pick.
std::string TSEARCH_JVR::Picked_No() const {
  const O_Flds* record = f_grid->Row_Record(f_grid->Current_Row());
  return record ? Trim_Text(record->get_text("TRANS_NO")) : std::string();
}

// ---------------------------------------------------------------------------------------------
// The document searches

T_Result Read_Unbalanced_Org_Docs(std::string_view session_id, std::string_view org_doc_type,
                                  std::vector<T_Doc_Search_Row>& rows) {
  // Cleared before the query opens, so a failed read leaves the caller no rows from an earlier
  // one.
  rows.clear();
  O_Query q;
  q.Name = "S_GL_Doc_Balance";
  q.SQL = {"Select ORG_DOC_TYPE, ORG_DOC_NO, SUM(DEBIT) As SUM_DEBIT, SUM(CREDIT) As SUM_CREDIT",
           "From &TRANSACTION_TBL", "Where ORG_DOC_NO IS NOT NULL And ORG_DOC_NO <> ''"};
  // A blank type adds no condition and covers every type. The condition has to be added here,
  // ahead of Group By.
  if (!Trim_Text(org_doc_type).empty())
    q.SQL.push_back("And ORG_DOC_TYPE = " + Bind_Slot(q.Bound_Values, platform::Value(Trim_Text(org_doc_type))));
  q.SQL.push_back("Group By ORG_DOC_TYPE, ORG_DOC_NO");
  // Compares whole documents, not lines: debit 100 against credits of 60 and 40 is left out, while
  // debit 100 against credit 90 is listed with an Amount of 10.
  q.SQL.push_back("HAVING SUM(DEBIT) <> SUM(CREDIT)");
  q.SQL.push_back("Order By ORG_DOC_TYPE, ORG_DOC_NO");
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (q.First(); !q.Eof(); q.Next())
    rows.push_back({.Doc_Type = q.AsText_trim("ORG_DOC_TYPE"),
                    .Doc_No = q.AsText_trim("ORG_DOC_NO"),
                    .Debit = q.AsNum("SUM_DEBIT"),
                    .Credit = q.AsNum("SUM_CREDIT"),
                    .Amount = q.AsNum("SUM_DEBIT") - q.AsNum("SUM_CREDIT")});
  return 0;
}

// Lists balanced documents too, as there is no HAVING. Amount is the sum of DOC_AMOUNT here, not
// debit less credit. Description and date are not grouped, so MAX reduces each to one value per
// document, and the two may come from different lines.
T_Result Read_Line_Documents(std::string_view session_id, std::string_view doc_type,
                             std::vector<T_Doc_Search_Row>& rows) {
  rows.clear();
  O_Query q;
  q.Name = "S_GL_Org_Doc_No";
  q.SQL = {"Select DOC_TYPE, DOC_NO, SUM(CREDIT) As SUM_CREDIT, SUM(DEBIT) As SUM_DEBIT,",
           "SUM(DOC_AMOUNT) As SUM_AMOUNT, MAX(ADESCR) As DESCR, MAX(DOC_DATE) As DOC_DATE",
           "From &TRANSACTION_TBL", "Where DOC_NO IS NOT NULL And DOC_NO <> ''"};
  if (!Trim_Text(doc_type).empty())
    q.SQL.push_back("And DOC_TYPE = " + Bind_Slot(q.Bound_Values, platform::Value(Trim_Text(doc_type))));
  q.SQL.push_back("Group By DOC_TYPE, DOC_NO");
  q.SQL.push_back("Order By DOC_TYPE, DOC_NO");
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (q.First(); !q.Eof(); q.Next())
    rows.push_back({.Doc_Type = q.AsText_trim("DOC_TYPE"),
                    .Doc_No = q.AsText_trim("DOC_NO"),
                    .Doc_Date = q.AsText_trim("DOC_DATE"),
                    .Descr = q.AsText_trim("DESCR"),
                    .Debit = q.AsNum("SUM_DEBIT"),
                    .Credit = q.AsNum("SUM_CREDIT"),
                    .Amount = q.AsNum("SUM_AMOUNT")});
  return 0;
}

// Builds the frame shared by the document searches; derived classes supply only the id and titles.
// The columns have no field, so the grid stays without document rows until `Load` passes them to
// `Show_Rows`.
T_Doc_Search_Form::T_Doc_Search_Form(platform::Component* owner, std::string_view id, std::string_view acaption,
                                     std::string_view lcaption)
    : O_MedForm(owner, T_Access_Type::READ_WRITE_ACCESS) {
  form_data().Form_Type = T_Form_Type::ftSearch_Form;
  auto* prop = new O_SFrmProp(this);
  prop->Id(id);
  // The title the window takes when the form starts is its property component's.
  prop->Caption().Assign(acaption, lcaption);
  Title().Assign(acaption, lcaption);
  Set_ToolBar(new O_SForm_ToolBar(this));
  f_grid = new O_Custom_Grid(this);
  f_grid->set_name("SEARCH_GRID");
  f_grid->set_parent(this);
  f_grid->set_bounds(8, O_Custom_Bar::kHeight + 8, 640, 300);
  Add_Columns(*f_grid, {{"DOC_TYPE", "", "نوع المستند", "Doc. Type", 80},
                        {"DOC_NO", "", "رقم المستند", "Doc. No", 100},
                        {"DEBIT", "", "مدين", "Debit", 100},
                        {"CREDIT", "", "دائن", "Credit", 100},
                        {"AMOUNT", "", "القيمة", "Amount", 100},
                        {"DESCR", "", "الوصف", "Description", 120}});
  set_client_size(656, O_Custom_Bar::kHeight + 316);
}

// Replaces the grid's contents. Grid rows count from 1 and the vector from 0, so rows[0] goes to
// row 1.
void T_Doc_Search_Form::Show_Rows(const std::vector<T_Doc_Search_Row>& rows) {
  f_grid->Delete_Rows_data();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    int row = static_cast<int>(i) + 1;
    // Rows the grid still has after clearing are reused, and one is added only when they run out:
    // with one row left, the second document gets a new row.
    if (row > f_grid->Row_Count()) row = f_grid->Add_Empty_Row();
    const T_Doc_Search_Row& r = rows[i];
    f_grid->get_column_by_id("DOC_TYPE")->Set_AsText(row, r.Doc_Type);
    f_grid->get_column_by_id("DOC_NO")->Set_AsText(row, r.Doc_No);
    f_grid->get_column_by_id("DEBIT")->Set_AsText(row, Num2Str(r.Debit));
    f_grid->get_column_by_id("CREDIT")->Set_AsText(row, Num2Str(r.Credit));
    f_grid->get_column_by_id("AMOUNT")->Set_AsText(row, Num2Str(r.Amount));
    f_grid->get_column_by_id("DESCR")->Set_AsText(row, r.Descr);
  }
}

// A current row of 0 or less means nothing is selected and gives an empty string.
std::string T_Doc_Search_Form::Picked_No() const {
  const int row = f_grid->Current_Row();
  return row > 0 ? Trim_Text(f_grid->get_column_by_id("DOC_NO")->Get_AsText(row)) : std::string();
}

TS_GL_Doc_Balance::TS_GL_Doc_Balance(platform::Component* owner)
    : T_Doc_Search_Form(owner, "S_GL_DOC_BALANCE", "بحث عن رقم مستند", "Document No Search") {}

// When the read fails, the grid keeps what it showed before and the caller gets the error code.
T_Result TS_GL_Doc_Balance::Load(std::string_view session_id, std::string_view org_doc_type) {
  std::vector<T_Doc_Search_Row> rows;
  const T_Result r = Read_Unbalanced_Org_Docs(session_id, org_doc_type, rows);
  if (r == 0) Show_Rows(rows);
  return r;
}

TS_GL_Org_Doc_NO::TS_GL_Org_Doc_NO(platform::Component* owner)
    : T_Doc_Search_Form(owner, "SEARCH_DOC_NO", "البحث عن مستند", "Documents Search") {}

T_Result TS_GL_Org_Doc_NO::Load(std::string_view session_id, std::string_view doc_type) {
  std::vector<T_Doc_Search_Row> rows;
  const T_Result r = Read_Line_Documents(session_id, doc_type, rows);
  if (r == 0) Show_Rows(rows);
  return r;
}

// ---------------------------------------------------------------------------------------------
// Picking a voucher

void Set_JVR_Picker(T_JVR_Picker picker) { Picker() = std::move(picker); }

std::string Pick_JVR(o_preForm& owner, std::string_view jv_type) {
  // An installed picker replaces the whole dialogue: no form is created, and its answer is
  // returned unchanged.
  if (Picker()) return Picker()(owner, jv_type);
  auto* search = new TSEARCH_JVR(&platform::Application::instance());
  search->Complete_Creation();
  search->session_id(owner.session_id());
  search->Language(owner.Language());
  search->set_full_permission();
  search->Set_JVR_Type(owner.session_id(), jv_type);
  search->Open_Form(LOGIC_TRUE, LOGIC_TRUE);
  std::string picked = search->Picked_No();
  delete search;
  return picked;
}

// Null entries and boxes without an edit control are skipped. True means the key was used here,
// even if nothing was picked.
bool Pick_JVR_Into_Focused(o_preForm& owner, const std::vector<O_Control*>& boxes, std::string_view jv_type) {
  for (O_Control* c : boxes) {
    if (c == nullptr || c->Edit_Ctrl() == nullptr || owner.active_control() != c->Edit_Ctrl()) continue;
    const std::string picked = Pick_JVR(owner, jv_type);
    // An empty pick leaves the box's text as it was and does not run its validation.
    if (picked.empty()) return true;
    // The text is set first, so the validation handler finds the picked number in the control.
    c->AsText(picked);
    T_Logic ok = LOGIC_TRUE;
    if (c->OnValidate) c->OnValidate(*c, ok);
    return true;
  }
  return false;
}

std::string Pick_Document(o_preForm& owner, std::string_view search_id, std::string_view doc_type) {
  o_Abs_form* made = Create_Form_By_Id(search_id);
  auto* search = dynamic_cast<T_Doc_Search_Form*>(made);
  if (!search) {
    // An id may name a form of another kind; that form was still created, so it is released before
    // the empty answer.
    if (made) made->release();
    return {};
  }
  // The form can be destroyed while it is open, so after the modal call it is reached only through
  // this reference, which then tests false.
  platform::ComponentRef<T_Doc_Search_Form> alive(search);
  search->session_id(owner.session_id());
  search->Language(owner.Language());
  search->set_full_permission();
  std::string picked;
  // If loading fails, the window is never opened and the answer stays empty.
  if (search->Load(owner.session_id(), doc_type) == 0) {
    search->Open_Form(LOGIC_TRUE, LOGIC_TRUE);
    // A row is current even when the user cancels, so the number counts only when the form closed
    // with OK.
    if (alive && alive->modal_result() == platform::mrOk) picked = alive->Picked_No();
  }
  // Deletes the form only if it still exists; otherwise it would be destroyed twice.
  if (alive) delete alive.get();
  return picked;
}

}  // namespace zyl
