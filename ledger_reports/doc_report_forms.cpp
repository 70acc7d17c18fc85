/*
 * Builds the criteria forms and printed reports on documents: the activity of document types, and
 * documents analysed, balanced or without movement by object or account. A criteria form is laid
 * out from a declaration, wired with checks, and read through its Criteria method. A report's
 * constructor sets up header, columns and groups as callbacks on the current row; Init_Report
 * later takes the criteria, fills f_rows, restarts the feed and shows the parts that suit the
 * grouping. The callbacks share f_rows and the feed's position, and answer empty text or zero when
 * no row is current.
 */
#include "ledger_reports/doc_report_forms.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>

#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "controls/date_combo.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/periods.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "ledger/jv_search_forms.h"
#include "ledger/jvr_types.h"
#include "ledger_reports/balances_report.h"
#include "ledger_reports/criteria_controls.h"
#include "ledger_reports/report_form_parts.h"
#include "platform/ui/keys.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"
#include "reporting/tables/rep_column.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

constexpr T_Result kDates_Reversed = -1221;  // "To Date must be more than From Date"

// Gives -1 both for a combo with nothing selected and for a control that is missing or no combo,
// so callers that need an index clamp it with std::max(0, ...).
int Combo_Item(O_Control* c) {
  auto* combo = dynamic_cast<O_ComboBox*>(c);
  return combo == nullptr ? -1 : combo->Selected_Item();
}

void Fill_Combo(O_Control* c, std::initializer_list<std::pair<const char*, const char*>> items, int selected) {
  auto* combo = dynamic_cast<O_ComboBox*>(c);
  if (combo == nullptr) return;
  // Emptied first, so that starting the form again does not list the items twice.
  combo->Items_Count(0);
  int i = 0;
  for (const auto& [a, l] : items) {
    // The stored value is the item's position, counted from 0. The criteria read positions too, so
    // the order of a list passed here is part of its meaning.
    combo->Add_Item(std::to_string(i), std::to_string(i), a, l);
    ++i;
  }
  combo->Selected_Item(selected);
}

// The ledger's open periods: from the start of the first to the end of the last.
void Open_Periods_Dates(O_RQForm& form, O_Control* from, O_Control* to) {
  // The date choice goes to its first item before the dates are written, so the open periods are
  // what the boxes finally hold. Without GL periods the dates stay as they were.
  if (auto* choice = dynamic_cast<O_Date_Combo*>(form.Get_Control("DATE_CHOICE"))) choice->Selected_Item(0);
  o_periods_basic* periods = get_session_periods(form.session_id(), "GL");
  if (periods == nullptr) return;
  std::string start, end;
  // A period number below 1 is raised to 1, so the range starts no earlier than the first period.
  periods->Start_Date_Of_Period(std::max(1, periods->First_Open()), start);
  periods->End_Date_Of_Period(std::max(1, periods->Last_Open()), end);
  if (from != nullptr) from->AsText(start);
  if (to != nullptr) to->AsText(end);
}

// The first date after the last refused, on both dates.
void Check_Date_Order(TQ_Dimension_Form& form) {
  // The controls are looked up by id at each check and not captured, so the handler holds nothing
  // but the form.
  const auto check = [&form](O_Control&, T_Logic& ok) {
    O_Control* from = form.Ctrl("FROM_DATE");
    O_Control* to = form.Ctrl("TO_DATE");
    if (from == nullptr || to == nullptr) return;
    const std::string f = Trim_Text(from->AsText()), t = Trim_Text(to->AsText());
    // The dates are compared as text, which works because year, month and day stand in that order:
    // "2025-04-01" is greater than "2025-03-31". Equal dates pass, and so does a range with an
    // empty end.
    if (!f.empty() && !t.empty() && f > t) ok = form.Execute_Error(kDates_Reversed);
  };
  // Both boxes get the same check, so a reversed range is caught whichever end was edited last. It
  // takes the place of an OnValidate handler already set on them.
  for (const char* id : {"FROM_DATE", "TO_DATE"})
    if (O_Control* c = form.Ctrl(id)) c->OnValidate = check;
}

void Hide_Ctrl(O_Control* c, bool hidden) {
  if (c != nullptr) c->set_visible(!hidden);
}

// The code's name beside it, in the form's language (the other's when it has none).
void Show_Code_Name(TQ_Dimension_Form& form, const char* code_id, const char* name_id) {
  // Names the code once, without hooking any event; the start of a form uses it after setting the
  // codes.
  O_Control* code = form.Ctrl(code_id);
  O_Control* name = form.Ctrl(name_id);
  if (code == nullptr || name == nullptr) return;
  std::string aname, lname;
  const std::string text = Trim_Text(code->AsText());
  // An empty code leaves both names empty, which clears the name box below.
  if (!text.empty()) Code_Names(form.session_id(), code->Dict_ID(), text, aname, lname);
  const bool arabic = form.Language() == T_Language::ARABIC;
  name->AsText(arabic ? (aname.empty() ? lname : aname) : (lname.empty() ? aname : lname));
}

// The text in the language asked for, or the other one when that is empty; empty only if both are.
std::string In(T_Language l, const std::string& a, const std::string& latin) {
  return l == T_Language::ARABIC ? (a.empty() ? latin : a) : (latin.empty() ? a : latin);
}

// Prepares a report that has no query: its rows are computed in memory and handed over by the
// feed. The init callback runs before printing, loads those rows, and can stop the report by
// clearing its flag.
void Setup_Fed_Report(O_CustomReport& report, int width, T_Report_Logic_Event init) {
  report.Query = nullptr;
  report.ReportWidth = width;
  report.Separate_Pages = LOGIC_TRUE;
  report.ignore_extra_where = LOGIC_TRUE;
  report.Before_Event = std::move(init);
}

// The row at an index, or null when it lies outside: with three rows, 0 to 2 give a row while -1
// and 3 give null. The pointer is into the vector, so it must not be kept across a refill.
template <typename Row>
const Row* Row_At(const std::vector<Row>& rows, int row) {
  return row >= 0 && row < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(row)] : nullptr;
}

// A code range in the page header (the items named `from_item`, `to_item`): each code of the
// criteria boxes `from` and `to` with its name in the language printed; the captions are those of
// the boxes, which name their dictionary.
std::pair<O_Text_Item*, O_Text_Item*> Header_Range(O_ROForm& form, O_PageHeader& header, const std::string& from,
                                                   const std::string& to, int top, const char* from_item = "FROM_ID",
                                                   const char* to_item = "TO_ID") {
  // Builds a callback evaluated while printing, so it shows what the boxes hold then. It keeps its
  // own copy of the id, but refers to the form.
  const auto value = [&form](const std::string& id) {
    return [&form, id](T_Language l) {
      const auto* c = dynamic_cast<O_Control*>(form.RQForm() != nullptr ? form.RQForm()->Get_Control(id) : nullptr);
      const std::string code = Trim_Text(form.Get_Control_astext(id));
      // Without a dictionary to look in, the code prints alone; a code with no name in the printed
      // language does the same below.
      if (c == nullptr || code.empty() || c->Dict_ID().empty()) return code;
      std::string aname, lname;
      Code_Names(form.session_id(), c->Dict_ID(), code, aname, lname);
      const std::string name = Trim_Text(l == T_Language::ARABIC ? aname : lname);
      return name.empty() ? code : code + "  " + name;
    };
  };
  O_Text_Item* first = Header_Item(header, from_item, 20, top, 300, "من رقم", "From ID", value(from));
  O_Text_Item* last = Header_Item(header, to_item, 340, top, 300, "إلى رقم", "To ID", value(to));
  // Room for the longest caption ("From Activity/Project", "From Doc. Type", "من مركز التكلفة").
  for (O_Text_Item* item : {first, last}) item->Cap_Width = 120;
  // The two items are returned so that the report can keep them and pass them to Show_Header_Range
  // on each run.
  return {first, last};
}

// Shown only with a range (not for "None"), under the captions of its boxes. An end that stays
// empty (its dictionary holds no code to fill it with) prints no caption without a value.
void Show_Header_Range(O_ROForm& form, const std::pair<O_Text_Item*, O_Text_Item*>& items, const std::string& from,
                       const std::string& to, bool shown) {
  // Pairs each header item with the box it reports, so both ends go through the same steps.
  const std::pair<O_Text_Item*, const std::string*> pairs[] = {{items.first, &from}, {items.second, &to}};
  for (const auto& [item, id] : pairs) {
    if (item == nullptr) continue;
    auto* c = dynamic_cast<O_Control*>(form.RQForm() != nullptr ? form.RQForm()->Get_Control(*id) : nullptr);
    // Empty_Data is asked as well as the text, because an empty box of a formatted dictionary
    // still holds its mask and would not look blank.
    const bool empty = c == nullptr || c->Empty_Data() == LOGIC_TRUE || Trim_Text(c->AsText()).empty();
    // The item is set either way and not just hidden, since an earlier run of the same report may
    // have left it in the other state.
    shown && !empty ? item->Show_Item() : item->Hide_Item();
    // The captions are copied again on each run, because the grouped forms rename their boxes when
    // the grouping changes ("From Cost Center" in place of "From ID").
    if (c != nullptr) item->Caption.Assign(c->Caption().AText(), c->Caption().LText());
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TQ_Doc_Activity

namespace {

// Built on the first call and shared by later ones. The date row and the document number row are
// both declared; D_N_SelectionChangeValue shows one of them at a time.
const T_Form_Decl& Doc_Activity_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_DOC_ACTIVITY",
      .ACaption = "حركة أنواع المستندات",
      .LCaption = "Doc. Types Transaction",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "FROM_DOC", .Kind = dkCode, .Dict_Fld = "DOC", .ACaption = "من نوع مستند", .LCaption = "From Doc. Type"},
          {.Id = "TO_DOC", .Kind = dkCode, .Dict_Fld = "DOC", .ACaption = "إلى نوع مستند", .LCaption = "To Doc. Type",
           .Col = 1},
          {.Id = "FROM_DOC_NAME", .Row = 1},
          {.Id = "TO_DOC_NAME", .Row = 1, .Col = 1},
          {.Id = "JVR_SELECTION", .Kind = dkCombo, .ACaption = "  إختيار نوعية لقيود", .LCaption = "  JVR's Category",
           .Row = 2},
          {.Id = "D_N_SELECTION", .Kind = dkCombo, .ACaption = "إختيار بالتاريخ / برقم المستند",
           .LCaption = "Date / Number ", .Row = 2, .Col = 1},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريـخ", .LCaption = "From Date", .Row = 3},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "إلى تاريخ", .LCaption = "To Date", .Row = 3, .Col = 1},
          {.Id = "FROM_DOC_NO", .ACaption = "من رقم المستند", .LCaption = "From Doc No", .Row = 4},
          {.Id = "TO_DOC_NO", .ACaption = "إلى رقم المستند", .LCaption = "To Doc No", .Row = 4, .Col = 1},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 5, .Span = 2},
      }};
  return decl;
}

}  // namespace

TQ_Doc_Activity::TQ_Doc_Activity(platform::Component* owner) : TQ_Dimension_Form(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_DOC_ACTIVITY");
  prop->ROForm_Id("R_DOC_ACTIVITY");
  prop->Caption().Assign("حركة أنواع المستندات", "Doc. Types Transaction");
  Title().Assign("حركة أنواع المستندات", "Doc. Types Transaction");
  // Stored here and run when the form starts, by which time the controls built further down exist.
  prop->OnStartForm = [this](platform::Component*) {
    for (const char* id : {"FROM_DOC", "TO_DOC"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    // The positions are the values of Posting in the criteria: 0 posted, 1 not posted, 2 both. The
    // report header words its posting text by the same numbers.
    Fill_Combo(Ctrl("JVR_SELECTION"),
               {{"   يشمل القيود المرحلة فقط", "  Posted JVR's Only"},
                {"  يشمل القيود الغير مرحلة فقط", "  Not Posted JVR's Only"},
                {"  يشمل جميع القيــــــــود", "  Posted And Not Posted"}},
               0);
    // Position 1 selects by document number and swaps the date boxes for the number boxes;
    // positions 0 and 2 both keep the dates.
    Fill_Combo(Ctrl("D_N_SELECTION"),
               {{"إختيار بالتاريخ", "Date Selection"}, {"إختيار برقم المستند", "Doc No Selection"},
                {"إختيار بتاريخ المستند", "Doc Date Selection"}},
               0);
    First_And_Last("FROM_DOC", "TO_DOC");
    // The names are read from the codes in the boxes, so this has to follow First_And_Last.
    Show_Code_Name(*this, "FROM_DOC", "FROM_DOC_NAME");
    Show_Code_Name(*this, "TO_DOC", "TO_DOC_NAME");
    Open_Periods_Dates(*this, Ctrl("FROM_DATE"), Ctrl("TO_DATE"));
    if (O_Control* t = Ctrl("REPORTTITLE_EDIT"))
      t->AsText(Language() == T_Language::ARABIC ? "كشف حركة أنواع المستندات" : "Document Types Activity Report");
    // Brings the visible boxes in line with the selection just set, so the form opens with the
    // dates shown and the numbers hidden.
    D_N_SelectionChangeValue();
  };
  // Must come before the wiring below: Ctrl finds a control by its id, and the handlers are put on
  // controls that already exist.
  const T_Form_Layout layout = Build_Form_Decl(*this, Doc_Activity_Decl(), O_Custom_Bar::kHeight);
  set_client_size(kForm_Width, layout.Client_Height + 10);
  Register_Controls();
  Range_Checks("FROM_DOC", "TO_DOC", true);
  for (const char* id : {"FROM_DOC", "TO_DOC"})
    if (auto* c = dynamic_cast<O_MedControl*>(Ctrl(id))) {
      // The handler already on the box is kept and called first, so Valid_Doc_Range runs only on a
      // code that it accepted.
      auto check = c->OnValidate;
      c->OnValidate = [this, check](O_Control& code, T_Logic& ok) {
        if (check) check(code, ok);
        if (ok != LOGIC_FALSE) Valid_Doc_Range();
      };
    }
  // Placed after the wrapping above because it wraps OnValidate once more: a code is checked, then
  // the selection is adjusted, and last the name is shown.
  if (O_Control* from = Ctrl("FROM_DOC"); from != nullptr && Ctrl("FROM_DOC_NAME") != nullptr)
    Show_Name_Beside_Code(session_id(), *from, *Ctrl("FROM_DOC_NAME"));
  if (O_Control* to = Ctrl("TO_DOC"); to != nullptr && Ctrl("TO_DOC_NAME") != nullptr)
    Show_Name_Beside_Code(session_id(), *to, *Ctrl("TO_DOC_NAME"));
  Check_Date_Order(*this);
  if (auto* sel = dynamic_cast<O_MedControl*>(Ctrl("D_N_SELECTION")))
    sel->OnChangeValue = [this](O_Control&) { D_N_SelectionChangeValue(); };
}

// Selecting by number needs one document type. When the two ends differ, say types 1 and 3, a
// selection by number falls back to dates.
void TQ_Doc_Activity::Valid_Doc_Range() {
  if (Text_Of("FROM_DOC") != Text_Of("TO_DOC"))
    if (auto* sel = dynamic_cast<O_ComboBox*>(Ctrl("D_N_SELECTION")); sel != nullptr && sel->Selected_Item() == 1) {
      sel->Selected_Item(0);
      // Called directly, so the boxes switch without relying on the assignment above to raise the
      // change event.
      D_N_SelectionChangeValue();
    }
}

void TQ_Doc_Activity::D_N_SelectionChangeValue() {
  auto* sel = dynamic_cast<O_ComboBox*>(Ctrl("D_N_SELECTION"));
  if (sel == nullptr) return;
  // Numbers of documents of several types do not make one range.
  if (sel->Selected_Item() == 1 && Text_Of("FROM_DOC") != Text_Of("TO_DOC")) sel->Selected_Item(0);
  // Read again after the possible reset above, so that the boxes match the selection that really
  // holds.
  const bool by_number = sel->Selected_Item() == 1;
  for (const char* id : {"FROM_DATE", "TO_DATE"}) Hide_Ctrl(Ctrl(id), by_number);
  for (const char* id : {"FROM_DOC_NO", "TO_DOC_NO"}) Hide_Ctrl(Ctrl(id), !by_number);
}

// Plain F5 in one of the two number boxes opens the document search; with a modifier key, or in
// another control, the key goes on to the inherited handling.
void TQ_Doc_Activity::KeysHandling(std::uint16_t& key, platform::ShiftState shift) {
  if (key == platform::vk::f(5) && shift.keys().empty())
    for (const char* id : {"FROM_DOC_NO", "TO_DOC_NO"})
      if (O_Control* box = Ctrl(id); box != nullptr && box->Edit_Ctrl() != nullptr &&
                                     active_control() == box->Edit_Ctrl()) {
        // The key is used up before the search opens, so closing the search without a pick does
        // not pass F5 on.
        key = 0;
        // The type of the "from" box is enough here, since the number boxes are shown only when
        // both types are the same.
        const std::string picked = Pick_Document(*this, "S_GL_Doc_No", Text_Of("FROM_DOC"));
        if (!picked.empty()) box->AsText(picked);
        return;
      }
  TQ_Dimension_Form::KeysHandling(key, shift);
}

T_Doc_Activity_Criteria TQ_Doc_Activity::Criteria() const {
  T_Doc_Activity_Criteria c;
  c.From_Doc = Text_Of("FROM_DOC");
  c.To_Doc = Text_Of("TO_DOC");
  // A missing combo or one with nothing selected counts as position 0, posted lines only.
  c.Posting = std::max(0, Combo_Item(Ctrl("JVR_SELECTION")));
  c.Selection = std::max(0, Combo_Item(Ctrl("D_N_SELECTION")));
  // The same rule as in the form's handlers, applied again to the codes as read, so that a range
  // of several types cannot reach the rows as a selection by number.
  if (c.Selection == 1 && c.From_Doc != c.To_Doc) c.Selection = 0;
  c.From_Date = Text_Of("FROM_DATE");
  c.To_Date = Text_Of("TO_DATE");
  c.From_Doc_No = Text_Of("FROM_DOC_NO");
  c.To_Doc_No = Text_Of("TO_DOC_NO");
  return c;
}

// ---------------------------------------------------------------------------------------------
// TR_Doc_Activity

TR_Doc_Activity::TR_Doc_Activity(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("R_Doc_Activity");
  Form_Prop()->Caption().Assign("تقــرير حـركة مستندات", "Document Types Activity ");
  O_CustomReport& report = Get_Report();
  // Everything else in this constructor describes the layout once; this callback loads the rows
  // for each printing.
  Setup_Fed_Report(report, 1000, [this](T_Logic& go_on) { Init_Report(go_on); });
  O_PageHeader& header = Report_Header(report, 110);
  // A reference to the member, which the header callbacks use after the constructor has returned.
  // Init_Report assigns new criteria into the same object, so they print the current ones.
  const T_Doc_Activity_Criteria& c = f_criteria;
  // The title typed on the criteria form wins; the fixed text is used when that box is empty.
  Header_Item(header, "REPORT_TITLE", 150, 5, 450, "", "", [this](T_Language l) {
    const std::string t = Get_Control_astext("REPORTTITLE_EDIT");
    return t.empty() ? std::string(l == T_Language::ARABIC ? "كشف حـركة أنواع المستندات" : "Documents Types Activity Report")
                     : t;
  });
  Header_Item(header, "FROM_DATE", 20, 45, 300, "من تاريخ", "From Date", [&c](T_Language) { return c.From_Date; });
  Header_Item(header, "TO_DATE", 340, 45, 300, "إلى تاريخ", "To Date", [&c](T_Language) { return c.To_Date; });
  f_range_items = Header_Range(*this, header, "FROM_DOC", "TO_DOC", 65, "FROM_DOC", "TO_DOC");
  Header_Item(header, "POSTING_TEXT", 20, 85, 400, "", "", [&c](T_Language l) {
    const bool a = l == T_Language::ARABIC;
    if (c.Posting == 1) return std::string(a ? "يشمل القيود الغير مرحلة فقط" : "Include Non-Posted JVR Only");
    if (c.Posting == 2) return std::string(a ? "يشمل القيود المرحلة والغير مرحلة" : "Include Posted And Non-Posted Jvr");
    return std::string(a ? "يشمل القيود المرحلـة فقـط" : "Include Posted JVR Only");
  });
  f_table = &Report_Table(report, 115);
  // Two lines for the titles that take two ("VOUCHER DATE" in its 80 pixels).
  f_table->Header_Height_Value = 32;
  T_Fed_Table& t = *f_table;
  // Makes a column callback from a pointer to a text field, so text(&T_Doc_Line::Doc_No) prints
  // that field of the current row and nothing when there is no row.
  const auto text = [this](std::string T_Doc_Line::*field) {
    return [this, field](T_Language) {
      const T_Doc_Line* r = Current();
      return r != nullptr ? r->*field : std::string();
    };
  };
  const auto amount = [this](long double T_Doc_Line::*field) {
    return [this, field]() {
      const T_Doc_Line* r = Current();
      return r != nullptr ? r->*field : 0.0L;
    };
  };
  Rep_Text<O_Rep_Text_Column>(t, "JVR_ID", "رقم اليومية", "JVR ID.", 0, 60, text(&T_Doc_Line::Jvr_Type));
  Rep_Text<O_Rep_Text_Column>(t, "Doc_No", "رقم المستند", "Document No", 1, 80, text(&T_Doc_Line::Doc_No));
  // The number as the line's JV type numbers its vouchers.
  Rep_Text<O_Rep_Text_Column>(t, "VOUCHER_NO", "رقم القـــيد", "Trans. No.", 2, 80, [this](T_Language) {
    const T_Doc_Line* r = Current();
    if (r == nullptr) return std::string();
    // A line whose JV type has no numbering dictionary in the session prints its number
    // unadjusted.
    if (const O_Dict* numbering = get_session_dict(session_id(), Get_JVR_Type_Dict_Id(session_id(), r->Jvr_Type)))
      return numbering->Adjust_Code_Text(r->Trans_No);
    return r->Trans_No;
  });
  Rep_Text<O_Rep_Text_Column>(t, "Ref_No", "رقم المرجع", "Ref. No", 3, 80, text(&T_Doc_Line::Ref_No));
  Rep_Text<O_Rep_Text_Column>(t, "VOUCHER_DATE", "تاريخ القيد", "VOUCHER DATE", 4, 80, text(&T_Doc_Line::Trans_Date));
  Rep_Text<O_Rep_Text_Column>(t, "DOC_DATE", "تاريخ المستند", "Doc DATE", 5, 80, text(&T_Doc_Line::Doc_Date));
  Rep_Amount(t, "DEBIT", "مـــدين", "DEBIT", 6, true, amount(&T_Doc_Line::Debit));
  Rep_Amount(t, "CREDIT", "دائــــن", "CREDIT", 7, true, amount(&T_Doc_Line::Credit));
  Rep_Amount(t, "BALANCE", "الرصــــيد", "BALANCE", 8, false, amount(&T_Doc_Line::Balance));
  Rep_Text<O_Rep_Text_Column>(t, "DESCRIPTION", "الوصـــــف", "DESCRIPTION", 9, 200, [this](T_Language l) {
    const T_Doc_Line* r = Current();
    return r != nullptr ? In(l, r->ADescr, r->LDescr) : std::string();
  });
  O_Rep_Group* group = t.Add_Group("DOC_GROUP");
  group->Group_Level = 1;
  group->Footer_Draw = LOGIC_TRUE;
  // The group is keyed on the document type. The key is asked by row number, so the feed can read
  // it for a row other than the current one.
  f_feed.Key(*group, [this](int row) {
    const T_Doc_Line* r = Row_At(f_rows, row);
    return r != nullptr ? r->Doc_Type : std::string();
  });
  // One function serves both language events, and the type's name falls back to the other language
  // through In.
  const auto heading = [this](T_Language l) {
    const T_Doc_Line* r = Current();
    if (r == nullptr) return std::string();
    return std::string(l == T_Language::ARABIC ? "نوع المستند : " : "Doc. Type : ") + r->Doc_Type + "   " +
           In(l, r->Doc_AName, r->Doc_LName);
  };
  group->Get_Data_Arab_Event = [heading](O_Value& v) { v.AsText(heading(T_Language::ARABIC)); };
  group->Get_Data_Latin_Event = [heading](O_Value& v) { v.AsText(heading(T_Language::LATIN)); };
  // The count is a callback because f_rows is still empty here and gets new contents at each
  // Init_Report.
  f_feed.Attach(t, [this] { return static_cast<int>(f_rows.size()); }, [](int) { return true; });
}

// Null while the feed stands outside the rows; the column callbacks test for it.
const T_Doc_Line* TR_Doc_Activity::Current() const { return Row_At(f_rows, f_feed.Row()); }

void TR_Doc_Activity::Init_Report(T_Logic& go_on) {
  // The criteria are copied from the form at the start of the run. If the request form is of
  // another class, the previous ones stay in force.
  if (auto* q = dynamic_cast<TQ_Doc_Activity*>(RQForm())) f_criteria = q->Criteria();
  const T_Result r = Doc_Activity_Rows(session_id(), f_criteria, f_rows);
  // The feed goes back to its start after the rows are replaced, on failure too, so its position
  // does not refer to the old contents.
  f_feed.Restart();
  if (r != 0) {
    // Rows read before a failure are dropped, so a partial result cannot be printed, and the flag
    // below stops the report.
    f_rows.clear();
    Show_Error(Language(), r);
    go_on = LOGIC_FALSE;
    return;
  }
  Show_Header_Range(*this, f_range_items, "FROM_DOC", "TO_DOC", true);
  f_table->Sort_Columns();
}

// ---------------------------------------------------------------------------------------------
// TQ_Doc_Grouped

namespace {

// The five groupings, as GROUPED_BY lists them.
constexpr std::pair<const char*, const char*> kGroupings[] = {
    {"الأرقام التحليلية", "Analytical No."}, {"مراكز التكلفة", "Cost Center"}, {"الأنشطة/المشروعات", "Activity/Project"},
    {"الحسابات فقط", "Account Only"},        {"بدون", "None"}};

// The declaration of a grouped form: GROUPED_BY, the object range and names, the account range and
// names (when asked), the checks, the title and the advanced selection.
T_Form_Decl Grouped_Decl(const char* id, const char* acaption, const char* lcaption, const std::string& obj,
                         bool with_gl, std::vector<T_Ctrl_Decl> checks) {
  // Both ranges and their names take up rows 0 to 2, plus 3 and 4 when accounts are asked for. The
  // object ids are built from obj: "OBJ" gives FROM_OBJ and TO_OBJ.
  T_Form_Decl decl{.Id = id, .ACaption = acaption, .LCaption = lcaption, .Width = kForm_Width, .Columns = 2,
                   .Caption_Width = 150};
  static std::deque<std::string> names;  // the ids live as long as the declarations
  // The declarations hold views of these ids, not copies. A deque leaves its elements in place as
  // it grows, whereas a vector could move the strings and leave the views dangling.
  const auto keep = [](std::string s) -> std::string_view {
    names.push_back(std::move(s));
    return names.back();
  };
  // The two kinds of form name their description boxes differently: FROM_ID_NAME for "ID",
  // FROM_NAME for any other object. From_Name and To_Name have to give the same ids.
  const bool analysis = obj == "ID";
  decl.Ctrls.push_back({.Id = "GROUPED_BY", .Kind = dkCombo, .ACaption = "التقرير مجمع على", .LCaption = "Grouped By"});
  decl.Ctrls.push_back({.Id = keep("FROM_" + obj), .Kind = dkCode, .Dict_Fld = "ID", .ACaption = "من رقم",
                        .LCaption = "From ID", .Row = 1});
  decl.Ctrls.push_back({.Id = keep("TO_" + obj), .Kind = dkCode, .Dict_Fld = "ID", .ACaption = "إلى رقم",
                        .LCaption = "To ID", .Row = 1, .Col = 1});
  decl.Ctrls.push_back({.Id = analysis ? "FROM_ID_NAME" : "FROM_NAME", .ACaption = "من وصف",
                        .LCaption = "From Description", .Row = 2});
  decl.Ctrls.push_back({.Id = analysis ? "TO_ID_NAME" : "TO_NAME", .ACaption = "الى وصف", .LCaption = "To Description",
                        .Row = 2, .Col = 1});
  int row = 3;
  if (with_gl) {
    decl.Ctrls.push_back({.Id = "FROM_GL", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "من حساب",
                          .LCaption = "From GL A/c", .Row = row});
    decl.Ctrls.push_back({.Id = "TO_GL", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "إلى حساب",
                          .LCaption = "To GL A/c", .Row = row, .Col = 1});
    decl.Ctrls.push_back({.Id = "FROM_GL_NAME", .ACaption = analysis ? "من مسمى حساب" : "من اسم حساب في الأستاذ العام",
                          .LCaption = analysis ? "From GL A/c Name" : "From GL Account Name", .Row = row + 1});
    decl.Ctrls.push_back({.Id = "TO_GL_NAME", .ACaption = analysis ? "الى مسمى حساب" : "الى اسم حساب في الأستاذ العام",
                          .LCaption = analysis ? "To GL A/c Name" : "To GL Account Name", .Row = row + 1, .Col = 1});
    row += 2;
  }
  // These two rows are left blank here and filled by Grouped_Dates_Decl. With accounts they are
  // rows 5 and 6, otherwise 3 and 4.
  row += 2;  // the date type and the dates
  // A check gives its row relative to the first row after the dates, so a caller need not know
  // whether the account rows are present.
  for (T_Ctrl_Decl& c : checks) {
    c.Row = row + c.Row;
    decl.Ctrls.push_back(c);
  }
  // One row is added however many checks there are, so they have to share a line by column. A form
  // with accounts and checks has its title on row 8; without the checks it is on row 7.
  row += checks.empty() ? 0 : 1;
  decl.Ctrls.push_back({.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title",
                        .Row = row, .Span = 2});
  decl.Ctrls.push_back({.Id = "Adv_Selection", .Kind = dkButton, .ACaption = "إضافات", .LCaption = "Advanced",
                        .Row = row + 1, .Caption_Width = 0});
  return decl;
}

// The first row must agree with the gap Grouped_Decl leaves: 5 after the account rows, 3 without
// them. If the two drift apart, the dates land on other controls.
T_Form_Decl Grouped_Dates_Decl(bool with_gl) {
  const int row = with_gl ? 5 : 3;
  return T_Form_Decl{
      .Id = "Q_DOC_DATES",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "DATE_CHOICE", .Kind = dkCombo, .ACaption = "نوع التاريخ", .LCaption = "Date Type", .Row = row},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "From Date", .Row = row + 1},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "حتى تاريخ", .LCaption = "To Date", .Row = row + 1, .Col = 1},
      }};
}

}  // namespace

// Sets the ids, the titles and the start and fire events. It creates no controls: each derived
// constructor does that afterwards by calling Build with its own declaration.
TQ_Doc_Grouped::TQ_Doc_Grouped(platform::Component* owner, const char* form_id, const char* ro_id, const char* obj,
                               bool with_gl, const T_Titles& titles)
    : TQ_Dimension_Form(owner),
      f_from_obj(std::string("FROM_") + obj),
      f_to_obj(std::string("TO_") + obj),
      f_with_gl(with_gl),
      f_titles(titles) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id(form_id);
  prop->ROForm_Id(ro_id);
  f_selectable = Selectable_Lines(false);
  prop->OnStartForm = [this](platform::Component*) {
    auto* grouped = dynamic_cast<O_ComboBox*>(Ctrl("GROUPED_BY"));
    // Filled only while empty, so starting the form again keeps the grouping the user had chosen.
    if (grouped != nullptr && grouped->Items_Count() == 0) {
      for (int i = 0; i < 5; ++i) {
        // The documents without movement call the fourth "Account ".
        const bool accounts = i == 3 && !f_with_gl;
        grouped->Add_Item(std::to_string(i), std::to_string(i), accounts ? "الحسابات" : kGroupings[i].first,
                          accounts ? "Account " : kGroupings[i].second);
      }
      grouped->Selected_Item(0);
    }
    for (const char* id : {"FROM_GL", "TO_GL"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    Open_Periods_Dates(*this, Ctrl("FROM_DATE"), Ctrl("TO_DATE"));
    // Comes last, as it needs the grouping selected above: it sets the range's dictionary, clears
    // the codes and proposes the title.
    Grouped_ByChangeValue();
  };
  // A range left empty is the dictionary's first or last code, as leaving its box makes it: the
  // report prints the range it covers.
  prop->Before_Fire = [this](platform::Component*) {
    // Without a grouping nothing is filled in, so the account range may stay empty as well.
    if (Grouping() == T_Doc_Grouping::dgNone) return;
    // An empty box of a formatted dictionary holds its mask: empty all the same.
    for (const std::string& id : {f_from_obj, f_to_obj})
      if (O_Control* c = Ctrl(id); c != nullptr && (c->Empty_Data() == LOGIC_TRUE || Trim_Text(c->AsText()).empty()))
        id == f_from_obj ? Valid_first_Id(*c, LOGIC_TRUE) : Valid_last_Id(*c, LOGIC_TRUE);
    // Skipped when grouping by account, because the object range then holds the accounts and the
    // separate account boxes are hidden.
    if (f_with_gl && Grouping() != T_Doc_Grouping::dgACC) First_And_Last("FROM_GL", "TO_GL");
    // The codes may just have been filled in, so the names beside them are brought up to date
    // before printing.
    Refresh_Name_Boxes();
  };
}

// Nothing selected counts as the first grouping, so callers always get a grouping that
// Doc_Grouping_Of derives from a position of 0 or more.
T_Doc_Grouping TQ_Doc_Grouped::Grouping() const { return Doc_Grouping_Of(std::max(0, Combo_Item(Ctrl("GROUPED_BY")))); }

// The cast is needed because the Criteria methods are const while Extra_Where is called on a
// non-const form.
T_Strings TQ_Doc_Grouped::Where_Lines() const { return const_cast<TQ_Doc_Grouped*>(this)->Extra_Where(); }

// Runs at the start of the form and on each change of GROUPED_BY. The dates and the checks keep
// their values; the ranges, names, captions and title start afresh.
void TQ_Doc_Grouped::Grouped_ByChangeValue() {
  const T_Doc_Grouping g = Grouping();
  const bool none = g == T_Doc_Grouping::dgNone;
  const std::string dict = Doc_Grouping_Dict(g);
  const std::string from_name = From_Name(), to_name = To_Name();
  // The object range follows the grouping (none: hidden and empty); captions from its dictionary.
  Switch_Range(f_from_obj, f_to_obj, dict);
  for (const std::string& id : {f_from_obj, f_to_obj, from_name, to_name}) {
    if (O_Control* c = Ctrl(id)) {
      // A code of the previous dictionary means nothing in the new one, so both ends and their
      // names are emptied.
      c->AsText("");
      Hide_Ctrl(c, none);
    }
  }
  // Captions are renamed only if there is a grouping and its dictionary is found; otherwise they
  // keep their last wording.
  if (!none)
    if (O_Dict* d = Report_Dict(session_id(), dict))
      for (const std::string& id : {f_from_obj, f_to_obj})
        if (O_Control* c = Ctrl(id)) {
          const bool from = id == f_from_obj;
          const auto text = [d](bool arabic) {
            // The name of the dictionary's object is preferred, and its caption is used when that
            // name is empty in both languages. The test is on both together, so one language is
            // not mixed with the other's source.
            const O_Text& t = d->Obj_Name.AText().empty() && d->Obj_Name.LText().empty() ? d->Caption : d->Obj_Name;
            return arabic ? t.AText() : t.LText();
          };
          // An object named "Cost Center" gives "From Cost Center" and "To Cost Center";
          // Show_Header_Range later copies these into the printed header.
          c->Caption().Assign((from ? "من " : "إلى ") + text(true), (from ? "From " : "To ") + text(false));
          c->Language(Language());
        }
  // The account range starts again; the accounts are the objects of "Account Only".
  for (const char* id : {"FROM_GL", "TO_GL", "FROM_GL_NAME", "TO_GL_NAME"})
    if (O_Control* c = Ctrl(id)) {
      c->AsText("");
      Hide_Ctrl(c, g == T_Doc_Grouping::dgACC);
    }
  // The title follows the grouping, in the language the report prints in.
  const int i = static_cast<int>(g);
  // The grouping's numeric value indexes the title tables, so the order of T_Doc_Grouping and the
  // order of the titles must stay the same.
  Propose_Title(f_titles.a[i], f_titles.l[i]);
}


// ---------------------------------------------------------------------------------------------
// TQ_Doc_Trans, TQ_Doc_Balances, TQ_Doc_Non_Movement

namespace {

// Five Arabic titles, then five Latin ones, each set in the order analytical number, cost center,
// activity, account, none. The two tables that follow are laid out alike, and
// Grouped_ByChangeValue picks from them by position.
const TQ_Doc_Grouped::T_Titles kAnalysis_Titles = {
    {"تحليل حركة الأرقام التحليلية على المستندات", "تحليل حركة مركز تكلفة على المستندات",
     "تحليل حركة الأنشطة/المشروعات على المستندات", "تحليل حركة المستندات مع الحسابات", "تحليل حركة المستندات "},
    {"Analytical no. Analysis (Documents Wise)", "Cost Centers Analysis (Documents Wise)",
     "Actitvity/Project Analysis (Documents Wise)", "Documents Transaction Analysis with Accounts",
     "Documents Transaction Analysis "}};
const TQ_Doc_Grouped::T_Titles kBalance_Titles = {
    {"أرصدة المستندات لللأرقام التحليلية", "أرصدة المستندات لمراكز التكلفة", "أرصدة المستندات للأنشطة/المشروعات",
     "أرصدة المستندات للحسابات العامة", "تحليل حركة المستندات "},
    {"Documents Balances For Analytical no.", "Documents Balances For Cost Centers ",
     "Documents Balances For Actitvity/Project ", "Documents Balances For Accounts", "Documents Transaction Analysis "}};
const TQ_Doc_Grouped::T_Titles kNon_Movement_Titles = {
    {"المستندات التى لم يتم عليها حركةلللأرقام التحليلية", "المستندات التى لم يتم عليها حركة لمراكز التكلفة",
     "المستندات التى لم يتم عليها حركة للأنشطة/المشروعات", "المستندات التى لم يتم عليها حركة للحسابات العامة",
     "المستندات التى لم يتم عليها حركة"},
    {"Non Movement Documents For Analytical no.", "Non Movement Documents For Cost Centers ",
     "Non Movement Documents For Actitvity/Project ", "Non Movement Documents For Accounts", "Non Movement Documents"}};

}  // namespace

// Called once from each derived constructor, after the shared constructor has set the ids it uses.
// The wiring follows the layout because it looks the controls up by id.
void TQ_Doc_Grouped::Build(const T_Form_Decl& decl) {
  const T_Form_Layout layout = Build_Form_Decl(*this, decl, O_Custom_Bar::kHeight);
  // The dates are placed from a declaration of their own, into the two rows the main one leaves
  // free, and are part of the form by the time the date check is wired.
  Place_Date_Range(*this, Grouped_Dates_Decl(f_with_gl));
  // The 90 pixels beyond the declared controls make room for the list of conditions, which starts
  // 10 pixels below them.
  set_client_size(kForm_Width, layout.Client_Height + 90);
  Register_Controls();
  Add_Where_List(layout.Client_Height + 10);
  // Wired under the ids of this form, FROM_ID or FROM_OBJ; the account range gets the same checks
  // only where it exists.
  Range_Checks(f_from_obj, f_to_obj, true);
  if (f_with_gl) Range_Checks("FROM_GL", "TO_GL", true);
  const std::string from_name = From_Name(), to_name = To_Name();
  Name_Boxes({{f_from_obj.c_str(), from_name.c_str()},
              {f_to_obj.c_str(), to_name.c_str()},
              {"FROM_GL", "FROM_GL_NAME"},
              {"TO_GL", "TO_GL_NAME"}});
  // Needs the date boxes, so it has to follow Place_Date_Range.
  Check_Date_Order(*this);
  if (auto* grouped = dynamic_cast<O_MedControl*>(Ctrl("GROUPED_BY")))
    grouped->OnChangeValue = [this](O_Control&) { Grouped_ByChangeValue(); };
}

// The "ID" passed on makes the object boxes FROM_ID and TO_ID, the names the report's header range
// asks for.
TQ_Doc_Trans::TQ_Doc_Trans(platform::Component* owner)
    : TQ_Doc_Grouped(owner, "Q_DOC_TRANS", "R_DOC_TRANS", "ID", true, kAnalysis_Titles) {
  Form_Prop()->Caption().Assign("تقرير تحليل المستندات ", "Documents Analysis Report");
  Title().Assign("تقرير تحليل المستندات ", "Documents Analysis Report");
  // Static, so the declaration is made once however often the form is opened. Grouped_Decl keeps
  // the ids it builds for good, and a call per form would add more each time.
  static const T_Form_Decl decl =
      Grouped_Decl("Q_DOC_TRANS", "تقرير تحليل المستندات ", "Documents Analysis Report", "ID", true, {});
  Build(decl);
}

T_Doc_Analysis_Criteria TQ_Doc_Trans::Criteria() const {
  T_Doc_Analysis_Criteria c;
  c.Grouping = Grouping();
  // Without a grouping the object range is hidden, and the criteria leave it empty.
  if (c.Grouping != T_Doc_Grouping::dgNone) {
    c.From_Id = Text_Of(f_from_obj);
    c.To_Id = Text_Of(f_to_obj);
  }
  // When grouping by account, From_Id and To_Id already carry the accounts, so the separate
  // account range stays empty.
  if (c.Grouping != T_Doc_Grouping::dgACC) {
    c.From_GL = Text_Of("FROM_GL");
    c.To_GL = Text_Of("TO_GL");
  }
  c.From_Date = Text_Of("FROM_DATE");
  c.To_Date = Text_Of("TO_DATE");
  c.Extra_Where = Where_Lines();
  return c;
}

// The same form as the analysis, with the object boxes under "OBJ" and two checks added on one row
// below the dates.
TQ_Doc_Balances::TQ_Doc_Balances(platform::Component* owner)
    : TQ_Doc_Grouped(owner, "Q_DOC_BALANCES", "R_DOC_BALANCES", "OBJ", true, kBalance_Titles) {
  Form_Prop()->Caption().Assign("إرصدة المستندات", "Documents Balances");
  Title().Assign("إرصدة المستندات", "Documents Balances");
  static const T_Form_Decl decl = Grouped_Decl(
      "Q_DOC_BALANCES", "إرصدة المستندات", "Documents Balances", "OBJ", true,
      {{.Id = "ZERO_BALANCE", .Kind = dkCheck, .ACaption = "طباعة مستندات رصيدها صفر", .LCaption = "Include Zero Balance"},
       {.Id = "DOC_TYPE_GRP", .Kind = dkCheck, .ACaption = "تجميع على نوع المستند", .LCaption = "Doc. Type Grouping",
        .Col = 1}});
  Build(decl);
  auto* prop = Form_Prop();
  auto start = prop->OnStartForm;
  // The shared start handler is kept and run first; replacing it outright would leave the grouping
  // list, the dates and the title unset.
  prop->OnStartForm = [this, start](platform::Component* c) {
    if (start) start(c);
    // Each start sets the defaults again: documents with a zero balance left out, grouping by
    // document type on.
    if (O_Control* z = Ctrl("ZERO_BALANCE")) z->AsText("0");
    if (O_Control* d = Ctrl("DOC_TYPE_GRP")) d->AsText("1");
  };
}

// The check for grouping by document type is not carried here, as it affects only the layout; the
// report asks the form for it in Init_Report.
T_Doc_Balance_Criteria TQ_Doc_Balances::Criteria() const {
  T_Doc_Balance_Criteria c;
  c.Grouping = Grouping();
  if (c.Grouping != T_Doc_Grouping::dgNone) {
    c.From_Obj = Text_Of(f_from_obj);
    c.To_Obj = Text_Of(f_to_obj);
  }
  if (c.Grouping != T_Doc_Grouping::dgACC) {
    c.From_GL = Text_Of("FROM_GL");
    c.To_GL = Text_Of("TO_GL");
  }
  c.From_Date = Text_Of("FROM_DATE");
  c.To_Date = Text_Of("TO_DATE");
  c.Zero_Balance = Flag_Of("ZERO_BALANCE");
  c.Extra_Where = Where_Lines();
  return c;
}

// Built without the account range, so the dates move up to row 3 and "Account Only" is listed as
// "Account ". The accounts are then chosen through the object range.
TQ_Doc_Non_Movement::TQ_Doc_Non_Movement(platform::Component* owner)
    : TQ_Doc_Grouped(owner, "Q_DOC_NON_MOVEMENT", "R_Doc_Non_Mevement", "OBJ", false, kNon_Movement_Titles) {
  Form_Prop()->Caption().Assign("مستندات لم يتم عليها حركة", "Non Movement Documents");
  Title().Assign("مستندات لم يتم عليها حركة", "Non Movement Documents");
  static const T_Form_Decl decl =
      Grouped_Decl("Q_DOC_NON_MOVEMENT", "مستندات لم يتم عليها حركة", "Non Movement Documents", "OBJ", false, {});
  Build(decl);
}

// The form has no account boxes, so the account fields of the shared criteria type keep their
// initial values.
T_Doc_Balance_Criteria TQ_Doc_Non_Movement::Criteria() const {
  T_Doc_Balance_Criteria c;
  c.Grouping = Grouping();
  if (c.Grouping != T_Doc_Grouping::dgNone) {
    c.From_Obj = Text_Of(f_from_obj);
    c.To_Obj = Text_Of(f_to_obj);
  }
  c.From_Date = Text_Of("FROM_DATE");
  c.To_Date = Text_Of("TO_DATE");
  c.Extra_Where = Where_Lines();
  return c;
}

// ---------------------------------------------------------------------------------------------
// TR_Doc_Trans

namespace {

// The object group's caption by grouping.
const char* Obj_Group_Caption(T_Doc_Grouping g, T_Language l) {
  const bool a = l == T_Language::ARABIC;
  // No grouping falls through to the empty caption at the end.
  switch (g) {
    case T_Doc_Grouping::dgID: return a ? "رقم الرقم التحليلى : " : "Analytical No. : ";
    case T_Doc_Grouping::dgCC: return a ? "رقم مركز التكلفة : " : "Cost Center ID. : ";
    case T_Doc_Grouping::dgPRJ: return a ? "رقم النشاط/ المشروع : " : "Activity/Project ID : ";
    case T_Doc_Grouping::dgACC: return a ? "رقم الحساب : " : "Account ID : ";
    case T_Doc_Grouping::dgNone: break;
  }
  return "";
}

}  // namespace

TR_Doc_Trans::TR_Doc_Trans(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("R_DOC_TRANS");
  Form_Prop()->Caption().Assign("تقرير تحليل المستندات ", "Documents Analysis Report");
  O_CustomReport& report = Get_Report();
  Setup_Fed_Report(report, 1300, [this](T_Logic& go_on) { Init_Report(go_on); });
  O_PageHeader& header = Report_Header(report, 110);
  // Bound to the member, so the date items print the criteria that Init_Report stores later.
  const T_Doc_Analysis_Criteria& c = f_criteria;
  Header_Item(header, "REPORT_TITLE", 150, 5, 450, "", "", [this](T_Language l) { return Criteria_Title(*this, l); });
  f_range_items = Header_Range(*this, header, "FROM_ID", "TO_ID", 45);
  Header_Item(header, "FROM_DATE", 20, 65, 300, "من تاريخ", "From Date", [&c](T_Language) { return c.From_Date; });
  Header_Item(header, "TO_DATE", 340, 65, 300, "حتى تاريخ", "To Date", [&c](T_Language) { return c.To_Date; });
  Header_Item(header, "PRINTED", 20, 85, 300, "", "", [](T_Language l) {
    return std::string(l == T_Language::ARABIC ? "تمت الطباعـة" : "Printed ");
  });
  f_table = &Report_Table(report, 115);
  T_Fed_Table& t = *f_table;
  t.Header_Height_Value = 32;
  const auto text = [this](std::string T_Doc_Line::*field) {
    return [this, field](T_Language) {
      const T_Doc_Line* r = Current();
      return r != nullptr ? r->*field : std::string();
    };
  };
  // The document's own amount or its payments: the line's side in one pair of columns, empty in the other.
  const auto side = [this](bool paid, bool debit) {
    // The arguments are captured by value, giving four callbacks with fixed roles from this one
    // function.
    return [this, paid, debit]() {
      const T_Doc_Line* r = Current();
      // A payment of 200 on the credit side prints 200 under "Paid Credit" and nothing in the
      // other three: the two document columns refuse it here, and "Paid Debit" reads its debit
      // side.
      if (r == nullptr || r->Apply2Doc != paid) return 0.0L;
      return debit ? r->Debit : r->Credit;
    };
  };
  const auto amount = [this](long double T_Doc_Line::*field) {
    return [this, field]() {
      const T_Doc_Line* r = Current();
      return r != nullptr ? r->*field : 0.0L;
    };
  };
  Rep_Text<O_Rep_Text_Column>(t, "JVR_TYPE", "رقم اليومية", "JVR Type", 0, 50, text(&T_Doc_Line::Jvr_Type));
  Rep_Text<O_Rep_Text_Column>(t, "TRANS_NO", "رقم القيد", "Trans. NO", 1, 70, text(&T_Doc_Line::Trans_No));
  Rep_Text<O_Rep_Text_Column>(t, "DOC_NAME", "نوع المستند", "Doc. Type", 2, 80, [this](T_Language l) {
    const T_Doc_Line* r = Current();
    return r != nullptr ? In(l, r->Doc_AName, r->Doc_LName) : std::string();
  });
  Rep_Text<O_Rep_Text_Column>(t, "DOC_NO", "رقم المستند", "Doc. No.", 3, 70, text(&T_Doc_Line::Doc_No));
  Rep_Text<O_Rep_Text_Column>(t, "DOC_DATE", "تاريخ المستند", "Doc. Date", 4, 75, text(&T_Doc_Line::Doc_Date));
  Rep_Text<O_Rep_Text_Column>(t, "DOC_DESCR", "وصف المستند", "Doc. Description", 5, 140, [this](T_Language l) {
    const T_Doc_Line* r = Current();
    return r != nullptr ? In(l, r->Doc_ADescr, r->Doc_LDescr) : std::string();
  });
  Rep_Amount(t, "DOC_DEBIT", "مدين  المستند", "Doc. Debit", 6, true, side(false, true))->Clear_On_Empty = LOGIC_TRUE;
  Rep_Amount(t, "DOC_CREDIT", "دائن المستند", "Doc. Credit", 7, true, side(false, false))->Clear_On_Empty = LOGIC_TRUE;
  Rep_Amount(t, "TRANS_DEBIT", "مدين مسدد", "Paid Debit", 8, true, side(true, true))->Clear_On_Empty = LOGIC_TRUE;
  Rep_Amount(t, "TRANS_CREDIT", "دائن مسدد", "Paid Credit", 9, true, side(true, false))->Clear_On_Empty = LOGIC_TRUE;
  Rep_Amount(t, "DOC_BALANCE", "رصـيد المستند", "Doc. Balance", 10, false, amount(&T_Doc_Line::Doc_Balance));
  // All three balance columns are defined here; Init_Report hides those that have no meaning for
  // the grouping chosen.
  Rep_Amount(t, "OBJ_BALANCE", "الرصيد", "Balance", 11, false, amount(&T_Doc_Line::Obj_Balance));
  Rep_Amount(t, "ACC_BALANCE", "رصيد الحساب", "Acc. Balance", 12, false, amount(&T_Doc_Line::Acc_Balance));
  // The account, the object and the original document, outermost first.
  const auto group = [this, &t](const char* id, int level, std::function<std::string(const T_Doc_Line&)> key,
                                std::function<std::string(const T_Doc_Line&, T_Language)> heading) {
    // Adds one group and returns it for further settings. The key and heading functions are copied
    // into the callbacks, since those run long after the constructor has ended.
    O_Rep_Group* g = t.Add_Group(id);
    g->Group_Level = level;
    g->Footer_Draw = LOGIC_TRUE;
    // The key is taken from a given row and the headings from the current one, so the feed can
    // compare rows without moving.
    f_feed.Key(*g, [this, key](int row) {
      const T_Doc_Line* r = Row_At(f_rows, row);
      return r != nullptr ? key(*r) : std::string();
    });
    g->Get_Data_Arab_Event = [this, heading](O_Value& v) {
      const T_Doc_Line* r = Current();
      v.AsText(r != nullptr ? heading(*r, T_Language::ARABIC) : std::string());
    };
    g->Get_Data_Latin_Event = [this, heading](O_Value& v) {
      const T_Doc_Line* r = Current();
      v.AsText(r != nullptr ? heading(*r, T_Language::LATIN) : std::string());
    };
    return g;
  };
  group("AC_GRP", 1, [](const T_Doc_Line& r) { return r.Gl_Ac; }, [](const T_Doc_Line& r, T_Language l) {
    return Obj_Group_Caption(T_Doc_Grouping::dgACC, l) + r.Gl_Ac + "   " + In(l, r.Acc_AName, r.Acc_LName);
  });
  // The three object groups share level 2 and the same key, and differ in caption. Init_Report
  // shows at most one of them. The account is part of the key, so an object found under two
  // accounts makes two groups.
  for (const auto& [id, g] : {std::pair{"ID_GRP", T_Doc_Grouping::dgID}, std::pair{"CC_GRP", T_Doc_Grouping::dgCC},
                              std::pair{"PRJ_GRP", T_Doc_Grouping::dgPRJ}})
    group(id, 2, [](const T_Doc_Line& r) { return r.Gl_Ac + "\x1f" + r.Obj; },
          [g = g](const T_Doc_Line& r, T_Language l) {
            return Obj_Group_Caption(g, l) + r.Obj + "   " + In(l, r.Obj_AName, r.Obj_LName);
          });
  O_Rep_Group* doc = group("DOC_GRP", 3, [](const T_Doc_Line& r) {
    // Each level's key contains the one above it. The separator keeps the parts apart: without it,
    // object "12" with type "3" and object "1" with type "23" would make the same key.
    return r.Gl_Ac + "\x1f" + r.Obj + "\x1f" + r.Org_Doc_Type + "\x1f" + r.Org_Doc_No;
  }, [](const T_Doc_Line&, T_Language) { return std::string(); });
  // A footer per original document, no header.
  doc->Header_Draw = LOGIC_FALSE;
  f_feed.Attach(t, [this] { return static_cast<int>(f_rows.size()); }, [](int) { return true; });
}

const T_Doc_Line* TR_Doc_Trans::Current() const { return Row_At(f_rows, f_feed.Row()); }

void TR_Doc_Trans::Init_Report(T_Logic& go_on) {
  if (auto* q = dynamic_cast<TQ_Doc_Trans*>(RQForm())) f_criteria = q->Criteria();
  // Reads the rows for the criteria just copied; the feed must not be used between this call and
  // its restart, as the rows have changed under it.
  const T_Result r = Doc_Analysis_Rows(session_id(), f_criteria, f_rows);
  f_feed.Restart();
  if (r != 0) {
    f_rows.clear();
    Show_Error(Language(), r);
    go_on = LOGIC_FALSE;
    return;
  }
  const T_Doc_Grouping g = f_criteria.Grouping;
  const auto show = [this](const char* id, bool on) { Show_Rep_Item(*f_table, id, on); };
  // With no grouping the account and object groups are both hidden, and the group per original
  // document is left.
  show("AC_GRP", g != T_Doc_Grouping::dgNone);
  show("ID_GRP", g == T_Doc_Grouping::dgID);
  show("CC_GRP", g == T_Doc_Grouping::dgCC);
  show("PRJ_GRP", g == T_Doc_Grouping::dgPRJ);
  // When accounts are the objects, the account balance stands alone; the object balance appears
  // only for analytical numbers, cost centers and activities.
  show("OBJ_BALANCE", g != T_Doc_Grouping::dgACC && g != T_Doc_Grouping::dgNone);
  show("ACC_BALANCE", g != T_Doc_Grouping::dgNone);
  Show_Header_Range(*this, f_range_items, "FROM_ID", "TO_ID", g != T_Doc_Grouping::dgNone);
  // Done last, once the columns for this grouping have been shown or hidden.
  f_table->Sort_Columns();
}

// ---------------------------------------------------------------------------------------------
// TR_Doc_Balances, TR_Doc_Non_Movement

TR_Doc_Balances::TR_Doc_Balances(platform::Component* owner) : TR_Doc_Balances(owner, false) {}

// The same report with the flag set: the flag decides the id, the captions, where the rows come
// from and whether there is a group by document type.
TR_Doc_Non_Movement::TR_Doc_Non_Movement(platform::Component* owner) : TR_Doc_Balances(owner, true) {}

TR_Doc_Balances::TR_Doc_Balances(platform::Component* owner, bool non_movement)
    : O_ROForm(owner), f_non_movement(non_movement) {
  // This id is spelled as TQ_Doc_Non_Movement names its report and as the registration below has
  // it; keep the three alike.
  Form_Prop()->Id(non_movement ? "R_Doc_Non_Mevement" : "R_DOC_BALANCES");
  if (non_movement) Form_Prop()->Caption().Assign("مستندات لم يتم عليها حركة", "Non Movement Documents");
  else Form_Prop()->Caption().Assign("إرصدة المستندات", "Documents Balances");
  O_CustomReport& report = Get_Report();
  Setup_Fed_Report(report, 1150, [this](T_Logic& go_on) { Init_Report(go_on); });
  O_PageHeader& header = Report_Header(report, 110);
  const T_Doc_Balance_Criteria& c = f_criteria;
  Header_Item(header, "REPORT_TITLE", 150, 5, 450, "", "", [this](T_Language l) { return Criteria_Title(*this, l); });
  // The boxes are FROM_OBJ and TO_OBJ here, while the printed items keep the default names FROM_ID
  // and TO_ID.
  f_range_items = Header_Range(*this, header, "FROM_OBJ", "TO_OBJ", 45);
  Header_Item(header, "FROM_DATE", 20, 65, 300, "من تاريخ", "From Date", [&c](T_Language) { return c.From_Date; });
  Header_Item(header, "TO_DATE", 340, 65, 300, "حتى تاريخ", "To Date", [&c](T_Language) { return c.To_Date; });
  Header_Item(header, "PRINTED", 20, 85, 300, "", "", [](T_Language l) {
    return std::string(l == T_Language::ARABIC ? "تمت الطباعـة" : "Printed ");
  });
  f_table = &Report_Table(report, 115);
  T_Fed_Table& t = *f_table;
  t.Header_Height_Value = 32;
  // Takes a function and not a pointer to a field, because the two balance columns call methods of
  // the row.
  const auto amount = [this](std::function<long double(const T_Doc_Balance_Row&)> pick) {
    return [this, pick]() {
      const T_Doc_Balance_Row* r = Current();
      return r != nullptr ? pick(*r) : 0.0L;
    };
  };
  Rep_Text<O_Rep_Text_Column>(t, "DOC_NAME", "نوع المستند", "Doc. Type", 0, 90, [this](T_Language l) {
    const T_Doc_Balance_Row* r = Current();
    return r != nullptr ? In(l, r->Doc_AName, r->Doc_LName) : std::string();
  });
  Rep_Text<O_Rep_Text_Column>(t, "ORG_DOC_NO", "رقم المستند", "Doc. No.", 1, 80, [this](T_Language) {
    const T_Doc_Balance_Row* r = Current();
    return r != nullptr ? r->Org_Doc_No : std::string();
  });
  Rep_Text<O_Rep_Text_Column>(t, "DOC_DATE", "تاريخ المستند", "Doc. Date", 2, 75, [this](T_Language) {
    const T_Doc_Balance_Row* r = Current();
    return r != nullptr ? r->Doc_Date : std::string();
  });
  Rep_Text<O_Rep_Text_Column>(t, "DOC_DESCR", non_movement ? "البيان" : "وصف المستند", "Doc. Description", 3, 160,
                              [this](T_Language l) {
                                const T_Doc_Balance_Row* r = Current();
                                return r != nullptr ? In(l, r->ADescr, r->LDescr) : std::string();
                              });
  Rep_Amount(t, "DOC_DEBIT", "مدين ", "Debit", 4, true, amount([](const T_Doc_Balance_Row& r) { return r.Doc_Debit; }));
  Rep_Amount(t, "DOC_CREDIT", "دائن", "Credit", 5, true, amount([](const T_Doc_Balance_Row& r) { return r.Doc_Credit; }));
  Rep_Amount(t, "TRANS_DEBIT", "مدين", "Debit", 6, true, amount([](const T_Doc_Balance_Row& r) { return r.Paid_Debit; }));
  Rep_Amount(t, "TRANS_CREDIT", "دائن", "Credit", 7, true, amount([](const T_Doc_Balance_Row& r) { return r.Paid_Credit; }));
  // The remaining balance is asked of the row at print time, one method for each side, while the
  // amounts before it are plain fields.
  Rep_Amount(t, "DEBIT_BALANCE", "مدين", "Debit", 8, true,
             amount([](const T_Doc_Balance_Row& r) { return r.Debit_Balance(); }));
  Rep_Amount(t, "CREDIT_BALANCE", "دائن", "Credit", 9, true,
             amount([](const T_Doc_Balance_Row& r) { return r.Credit_Balance(); }));
  // The bands over the amounts: the document's own amount, its payments, what remains.
  const std::pair<const char*, const char*> bands[] = {
      {"المبلغ الأصلي", "Document Amount"}, {"تسديدات المستند", "Document Payments"}, {"رصيد المستند", "Document Balance"}};
  // Two columns for each band, in the order of the bands above; the loop pairs them by index.
  const char* band_cols[][2] = {{"DOC_DEBIT", "DOC_CREDIT"}, {"TRANS_DEBIT", "TRANS_CREDIT"},
                                {"DEBIT_BALANCE", "CREDIT_BALANCE"}};
  for (int i = 0; i < 3; ++i)
    for (const char* id : band_cols[i])
      if (O_Rep_Column* col = t.Column(id)) {
        // The side is read from the column's id: "TRANS_DEBIT" and "DEBIT_BALANCE" contain DEBIT,
        // "CREDIT_BALANCE" does not. A new column in this table needs an id that follows the same
        // rule.
        const bool debit = std::string(id).find("DEBIT") != std::string::npos;
        // Replaces the short captions given above, where three columns read just "Debit":
        // TRANS_DEBIT becomes "Document Payments Debit".
        col->Caption.Assign(std::string(bands[i].first) + " - " + (debit ? "مدين" : "دائن"),
                            std::string(bands[i].second) + " " + (debit ? "Debit" : "Credit"));
      }
  const auto group = [this, &t](const char* id, int level, std::function<std::string(const T_Doc_Balance_Row&)> key,
                                std::function<std::string(const T_Doc_Balance_Row&, T_Language)> heading) {
    O_Rep_Group* g = t.Add_Group(id);
    g->Group_Level = level;
    g->Footer_Draw = LOGIC_TRUE;
    // Groups start hidden, and Init_Report turns on those that fit the criteria.
    g->Hide_Item();
    f_feed.Key(*g, [this, key](int row) {
      const T_Doc_Balance_Row* r = Row_At(f_rows, row);
      return r != nullptr ? key(*r) : std::string();
    });
    g->Get_Data_Arab_Event = [this, heading](O_Value& v) {
      const T_Doc_Balance_Row* r = Current();
      v.AsText(r != nullptr ? heading(*r, T_Language::ARABIC) : std::string());
    };
    g->Get_Data_Latin_Event = [this, heading](O_Value& v) {
      const T_Doc_Balance_Row* r = Current();
      v.AsText(r != nullptr ? heading(*r, T_Language::LATIN) : std::string());
    };
  };
  // One group for each kind of object, all reading the same Obj field of the row. The account has
  // a group here too, since in this report it is an object like the others.
  const std::pair<const char*, T_Doc_Grouping> groups[] = {{"AC_GRP", T_Doc_Grouping::dgACC},
                                                          {"ID_GRP", T_Doc_Grouping::dgID},
                                                          {"CC_GRP", T_Doc_Grouping::dgCC},
                                                          {"PRJ_GRP", T_Doc_Grouping::dgPRJ}};
  for (const auto& [id, g] : groups)
    group(id, g == T_Doc_Grouping::dgACC ? 1 : 2, [](const T_Doc_Balance_Row& r) { return r.Obj; },
          [g = g](const T_Doc_Balance_Row& r, T_Language l) {
            return Obj_Group_Caption(g, l) + r.Obj + "   " + In(l, r.Obj_AName, r.Obj_LName);
          });
  // The object is part of the key, so a document type met again under the next object opens a new
  // group. The report of documents without movement does not create this group at all.
  if (!non_movement)
    group("DOC_TYPE_GROUP", 3, [](const T_Doc_Balance_Row& r) { return r.Obj + "\x1f" + r.Org_Doc_Type; },
          [](const T_Doc_Balance_Row& r, T_Language l) {
            return std::string(l == T_Language::ARABIC ? "نوع المستند : " : "Doc. Type : ") + r.Org_Doc_Type + "   " +
                   In(l, r.Doc_AName, r.Doc_LName);
          });
  f_feed.Attach(t, [this] { return static_cast<int>(f_rows.size()); }, [](int) { return true; });
}

const T_Doc_Balance_Row* TR_Doc_Balances::Current() const { return Row_At(f_rows, f_feed.Row()); }

void TR_Doc_Balances::Init_Report(T_Logic& go_on) {
  // Reset first, because only the balances form can turn it on; a run started from another form
  // must not inherit the last setting.
  f_doc_type_grouping = false;
  if (auto* q = dynamic_cast<TQ_Doc_Balances*>(RQForm())) {
    f_criteria = q->Criteria();
    f_doc_type_grouping = q->Doc_Type_Grouping();
  } else if (auto* n = dynamic_cast<TQ_Doc_Non_Movement*>(RQForm())) {
    f_criteria = n->Criteria();
  }
  // Documents sorted by type, so that the type's group holds each type's documents once.
  const T_Result r = f_non_movement ? Doc_Non_Movement_Rows(session_id(), f_criteria, f_rows)
                                    : Doc_Balance_Rows(session_id(), f_criteria, f_rows);
  // Follows the reading of either kind of rows, so that the feed starts at the first of the new
  // ones.
  f_feed.Restart();
  if (r != 0) {
    f_rows.clear();
    Show_Error(Language(), r);
    go_on = LOGIC_FALSE;
    return;
  }
  const T_Doc_Grouping g = f_criteria.Grouping;
  // All the object groups are set on each run, so one shown for an earlier grouping does not stay
  // visible. With no grouping all four are hidden.
  Show_Rep_Item(*f_table, "AC_GRP", g == T_Doc_Grouping::dgACC);
  Show_Rep_Item(*f_table, "ID_GRP", g == T_Doc_Grouping::dgID);
  Show_Rep_Item(*f_table, "CC_GRP", g == T_Doc_Grouping::dgCC);
  Show_Rep_Item(*f_table, "PRJ_GRP", g == T_Doc_Grouping::dgPRJ);
  // Guarded because the group exists only in the balances report.
  if (!f_non_movement) Show_Rep_Item(*f_table, "DOC_TYPE_GROUP", f_doc_type_grouping);
  Show_Header_Range(*this, f_range_items, "FROM_OBJ", "TO_OBJ", g != T_Doc_Grouping::dgNone);
  f_table->Sort_Columns();
}

// Ties each form id to a function that creates the form for a given owner. It has to run before
// any of these ids is opened, and the report ids must match those the criteria forms name in
// ROForm_Id.
void Register_Doc_Report_Forms() {
  Register_Form_Class("Q_DOC_ACTIVITY", [](platform::Component* o) -> o_Abs_form* { return new TQ_Doc_Activity(o); });
  Register_Form_Class("R_DOC_ACTIVITY", [](platform::Component* o) -> o_Abs_form* { return new TR_Doc_Activity(o); });
  Register_Form_Class("Q_DOC_TRANS", [](platform::Component* o) -> o_Abs_form* { return new TQ_Doc_Trans(o); });
  Register_Form_Class("R_DOC_TRANS", [](platform::Component* o) -> o_Abs_form* { return new TR_Doc_Trans(o); });
  Register_Form_Class("Q_DOC_BALANCES", [](platform::Component* o) -> o_Abs_form* { return new TQ_Doc_Balances(o); });
  Register_Form_Class("R_DOC_BALANCES", [](platform::Component* o) -> o_Abs_form* { return new TR_Doc_Balances(o); });
  // The explicit return type gives every function here the same signature, though each creates a
  // different class.
  Register_Form_Class("Q_DOC_NON_MOVEMENT",
                      [](platform::Component* o) -> o_Abs_form* { return new TQ_Doc_Non_Movement(o); });
  Register_Form_Class("R_Doc_Non_Mevement",
                      [](platform::Component* o) -> o_Abs_form* { return new TR_Doc_Non_Movement(o); });
}

}  // namespace zyl
