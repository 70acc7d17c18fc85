/*
 * Prints the code lists of accounts, cost centres, projects and analytical numbers from one
 * criteria form and one shared report base. The index into kList_Dimensions ties them together: it
 * is the entry chosen in REP_TYPE, the number each report class hands to its base, and the key to
 * the table, code column, dictionary and order. Choosing a list points the form at another report
 * id and resets its range, title and grouping. When the report fires, its base reads the rows into
 * memory and restarts the feed, and the columns then take their text from the feed's current row
 * by field name.
 */
#include "ledger_reports/list_report_forms.h"

#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/query.h"
#include "database/records.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "ledger/balances.h"
#include "ledger/gl_names.h"
#include "ledger_reports/report_form_parts.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"
#include "reporting/tables/report_image.h"
#include "reporting/tables/rep_column.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// One entry holds what differs between the lists, so the form and the query need no branch per
// list. The code, table and order texts go into SQL unquoted and must stay fixed literals.
struct T_List_Dimension {
  const char* dict;
  const char* form_id;
  const char* code;   // the code column of the table
  const char* table;  // the logical table
  const char* atitle;
  const char* ltitle;
  const char* agrouped;  // GROUPED's caption; nil: hidden
  const char* lgrouped;
  const char* order;          // ORDER_BY not grouped
  const char* order_grouped;  // ORDER_BY grouped
};

// The position is the key: 0 accounts, 1 cost centres, 2 projects, 3 analytical numbers. The
// entries added to REP_TYPE and the numbers passed by the report constructors follow the same
// order, so moving a row here means changing both. Where a list can be grouped, its grouped order
// starts with the grouping column, which keeps the rows of a group together.
const T_List_Dimension kList_Dimensions[] = {
    {"ACC", "ACC_LIST_REP", "GL_AC_ID", "ACC_TABLE", "قائمة الحسابات", "Accounts List Report ",
     "مجمع على مجموعات الحسابات", "Group By Accounts Groups", "GL_AC_ID", "AC_GRP,GL_AC_ID"},
    {"CC", "CC_LIST_REPORT", "CC_ID", "CC_TABLE", "قائمة مراكز التكلفة", "Cost Center List Report ", nullptr, nullptr,
     "", ""},
    {"PRJ", "PRJ_REPORT", "PRJ_ID", "PRJ_TABLE", "قائمة الأنشطة/المشروعات", "Projects/Activity List Report ", nullptr,
     nullptr, "", ""},
    {"ID", "R_ACC_WHL_LIST", "ID_ID", "WHEEL_NO_TBL", "قائمة الأرقام التحليلية", "Analytical No. List Report ",
     "مجمع على الحسابات", "Group By Accounts ", "ID_ID", "GL_AC_ID,ID_ID"},
};

// An index outside 0 to 3 gives the accounts entry instead of reading past the array. A caller
// that must tell "nothing chosen" from accounts has to test for a negative index first, as the
// form's handlers do.
const T_List_Dimension& List_Dimension(int d) { return kList_Dimensions[d >= 0 && d < 4 ? d : 0]; }

// The declaration is built once, on first use, and shared by later forms. The ACC dictionary on
// the two range boxes is only a starting value, since Rep_TypeChangeValue switches them to the
// chosen list's dictionary.
const T_Form_Decl& List_Decl() {
  static const T_Form_Decl decl{
      .Id = "PRJ_LIST_FORM",
      .ACaption = "قـائمة الأنشــطة",
      .LCaption = "Activties List",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "من رقم", .LCaption = "From ID", .Row = 1},
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "إلى  رقم", .LCaption = "To ID", .Row = 1,
           .Col = 1},
          {.Id = "FROM_ID_NAME", .ACaption = "من وصف", .LCaption = "From Description", .Row = 2},
          {.Id = "TO_ID_NAME", .ACaption = "الى وصف", .LCaption = "To Description", .Row = 2, .Col = 1},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 3, .Span = 2},
          {.Id = "GROUPED", .Kind = dkCheck, .ACaption = "مجمع على مجموعات الحسابات",
           .LCaption = "Group By Accounts Groups", .Row = 4},
          {.Id = "REP_FLD_NAME", .Row = 5},
          {.Id = "ORDER_BY", .Row = 5, .Col = 1},
      }};
  return decl;
}

}  // namespace

TQ_LIST::TQ_LIST(platform::Component* owner) : TQ_Dimension_Form(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("PRJ_LIST_FORM");
  // A starting value only: when the form starts, Rep_TypeChangeValue replaces it with the id of
  // the selected list's report.
  prop->ROForm_Id("PRJ_REPORT");
  prop->OnStartForm = [this](platform::Component*) {
    if (auto* types = dynamic_cast<O_ComboBox*>(Ctrl("REP_TYPE"))) {
      // Emptying the combo first keeps the entries from doubling if the form is started again.
      types->Items_Count(0);
      const char* items[][2] = {{"الحسابات", "Accounts"}, {"مركز تكلفة", "Cost Center"}, {"نشاط/ مشروع", "Project"},
                                {"الرقم التحليلي", "Analytical No"}};
      // Each entry carries its own index as text, which Dimension reads back as the row of
      // kList_Dimensions.
      for (int i = 0; i < 4; ++i) types->Add_Item(std::to_string(i), std::to_string(i), items[i][0], items[i][1]);
      types->Selected_Item(0);
    }
    // Called directly so that the report id, range, names, title and order match the first entry
    // from the start, without relying on the selection to raise a change event.
    Rep_TypeChangeValue();
  };
  Build_Form_Decl(*this, List_Decl(), O_Custom_Bar::kHeight);
  // What the printed list shows.
  Place_Report_Image(*this, {.Columns = {{"الرقم", "Id. Code"}, {"الإسم", "Description"}, {"النوع", "Type"}},
                             .Cols_Width = {},
                             .Rows_Types = {"Data", "Data", "Data", "Data"}});
  Register_Controls();
  // Both boxes hold values worked out from the chosen list and the GROUPED tick, so they are kept
  // out of sight and refilled on each change.
  for (const char* id : {"REP_FLD_NAME", "ORDER_BY"})
    if (O_Control* c = Ctrl(id)) {
      c->set_visible(false);
      c->F_Saved2Disk = false;
    }
  // The descriptions are filled from the codes beside them, so they are not open to typing.
  for (const char* id : {"FROM_ID_NAME", "TO_ID_NAME"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(false);
  if (auto* types = dynamic_cast<O_MedControl*>(Ctrl("REP_TYPE")))
    types->OnChangeValue = [this](O_Control&) { Rep_TypeChangeValue(); };
  if (auto* grouped = dynamic_cast<O_MedControl*>(Ctrl("GROUPED")))
    grouped->OnChangeValue = [this](O_Control&) { GROUPEDChangeValue(); };
  // A typed code must exist (the must-exist checks of both ends); names follow the codes.
  for (const char* id : {"FROM_ID", "TO_ID"})
    if (auto* c = dynamic_cast<O_MedControl*>(Ctrl(id)))
      c->OnValidate = [this, first = std::string(id) == "FROM_ID"](O_Control& code, T_Logic& ok) {
        // The check's result becomes the box's verdict, but the name is looked up whether or not
        // the code passed, so the description does not keep the text of the previous code.
        ok = Execute_Error(first ? Valid_first_Id(code, LOGIC_TRUE) : Valid_last_Id(code, LOGIC_TRUE));
        std::string aname, lname;
        Code_Names(session_id(), code.Dict_ID(), code.AsText(), aname, lname);
        if (O_Control* name = Ctrl(std::string(code.ID()) + "_NAME"))
          name->AsText(Language() == T_Language::ARABIC ? aname : lname);
      };
}

// Gives the index stored with the selected entry: choosing "Project" yields the text "2" and so 2.
// The answer is -1 when the combo is absent or nothing is selected, and callers must test for that
// before using List_Dimension.
int TQ_LIST::Dimension() const {
  auto* types = dynamic_cast<O_ComboBox*>(Ctrl("REP_TYPE"));
  if (types == nullptr || types->Selected_Item() < 0) return -1;
  return static_cast<int>(Str2Num(types->get_buffer_atext(types->Selected_Item())));
}

// Brings the whole form in line with the chosen list. The steps depend on each other: the range
// must follow the new dictionary before its first and last codes are proposed, and the names are
// read from the codes so proposed. With nothing chosen the form stays as it was.
void TQ_LIST::Rep_TypeChangeValue() {
  const int d = Dimension();
  if (d < 0) return;
  const T_List_Dimension& dim = List_Dimension(d);
  // The id has to be set before Init_ROForm, which works on the report form the id names.
  ROForm_Id(dim.form_id);
  Init_ROForm();
  // The previous list's dictionary fields are dropped first; otherwise the fields of each list
  // visited would pile up.
  Clear_Dict_Fields_List();
  Add_Dict_Fields(dim.dict, "", "", LOGIC_FALSE);
  Load_Dict_Fields();
  Switch_Range("FROM_ID", "TO_ID", dim.dict);
  First_And_Last("FROM_ID", "TO_ID");
  // The proposed codes were set by the program, so their descriptions are filled here instead of
  // waiting for the boxes' own validation.
  for (const char* id : {"FROM_ID", "TO_ID"})
    if (O_Control* c = Ctrl(id)) {
      std::string aname, lname;
      Code_Names(session_id(), dim.dict, c->AsText(), aname, lname);
      if (O_Control* name = Ctrl(std::string(id) + "_NAME")) name->AsText(Language() == T_Language::ARABIC ? aname : lname);
    }
  Propose_Title(dim.atitle, dim.ltitle);
  if (O_Control* f = Ctrl("REP_FLD_NAME")) f->AsText(dim.code);
  if (O_Control* g = Ctrl("GROUPED")) {
    // A list without a grouped caption hides the box and clears it. Otherwise a tick made for
    // accounts would stay on, unseen, after a switch to cost centres and ask for a grouped report.
    g->set_visible(dim.agrouped != nullptr);
    if (dim.agrouped != nullptr) g->Caption().Assign(dim.agrouped, dim.lgrouped);
    else g->AsText("0");
    // The caption texts have just been replaced, so the current language is applied again to show
    // the right one.
    g->Language(Language());
  }
  // Runs last because the order depends on both the new list and the tick that may just have been
  // cleared.
  GROUPEDChangeValue();
}

void TQ_LIST::GROUPEDChangeValue() {
  const int d = Dimension();
  // The negative test comes first, since List_Dimension would answer -1 with the accounts entry.
  // For accounts the box gets GL_AC_ID, or AC_GRP,GL_AC_ID when grouped.
  if (O_Control* o = Ctrl("ORDER_BY"))
    o->AsText(d < 0 ? "" : Grouped() ? List_Dimension(d).order_grouped : List_Dimension(d).order);
}

// Fills rows with one map per record, from field name to text. The vector is emptied before the
// query opens, so a failure leaves no rows of an earlier run. Finding no records is a normal
// outcome: it returns 0 with an empty vector.
T_Result Read_List_Rows(std::string_view session_id, int dimension, std::string_view from_id, std::string_view to_id,
                        bool grouped, std::vector<T_List_Row>& rows) {
  rows.clear();
  const T_List_Dimension& d = List_Dimension(dimension);
  // The order from the fixed list; the cost centres and projects by their code.
  std::string order = grouped ? d.order_grouped : d.order;
  // Cost centres and projects have no order text of their own, grouped or not, so they fall back
  // to the code column.
  if (order.empty()) order = d.code;
  O_Query query;
  // Only the two range ends come from the form, and they pass through Sql_Literal; the rest is
  // fixed text. For cost centres 100 to 200 the lines read Select * From &CC_TABLE, Where CC_ID >=
  // '100', And CC_ID <= '200', Order By CC_ID, with both ends included.
  const T_Strings lines = {std::string("Select * From &") + d.table,
                           std::string("Where ") + d.code + " >= " + Sql_Literal(Trim_Text(from_id)),
                           std::string("  And ") + d.code + " <= " + Sql_Literal(Trim_Text(to_id)),
                           "Order By " + order};
  query.Name = "List_Rows";
  const T_Result opened = Open_Sql(session_id, lines, nullptr, query);
  if (opened == DATA_NOT_EXIST) return 0;
  if (opened != 0) return opened;
  for (query.First(); !query.Eof(); query.Next()) {
    T_List_Row row;
    const auto flds = query.Flds();
    // Names are stored in upper case, so look-ups must use upper case too. A record without a
    // field list still adds a row, whose fields then read as empty text.
    for (int i = 0; flds != nullptr && i < flds->count(); ++i)
      row[Upper_Text(flds->Get(i)->Name())] = flds->Get(i)->AsText();
    rows.push_back(std::move(row));
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The report forms

TR_Code_List::TR_Code_List(platform::Component* owner, int dimension, const char* form_id)
    : O_ROForm(owner), f_dimension(dimension) {
  Form_Prop()->Id(form_id);
  O_CustomReport& report = Get_Report();
  // The report has no query of its own, because its rows come from f_rows through the feed.
  report.Query = nullptr;
  report.ReportWidth = 820;
  report.Separate_Pages = LOGIC_TRUE;
  // The rows are read as the report fires, not when the form is built, so the criteria are those
  // entered by then.
  report.Before_Event = [this](T_Logic&) { Before_Fire_Rep(); };
  O_PageHeader& header = Report_Header(report, 110);
  Header_Item(header, "REPORT_TITLE", 150, 5, 400, "", "", [this](T_Language l) { return Criteria_Title(*this, l); });
  Header_Item(header, "FROM_ID", 20, 45, 300, "من رقم", "From ID", [this](T_Language) { return Get_Control_astext("FROM_ID"); });
  Header_Item(header, "TO_ID", 340, 45, 300, "إلى رقم", "To ID", [this](T_Language) { return Get_Control_astext("TO_ID"); });
  Header_Item(header, "FROM_ID_NAME", 20, 65, 300, "", "", [this](T_Language) { return Get_Control_astext("FROM_ID_NAME"); });
  Header_Item(header, "TO_ID_NAME", 340, 65, 300, "", "", [this](T_Language) { return Get_Control_astext("TO_ID_NAME"); });
  f_table = &Report_Table(report, 115);
  f_table->Print_Empty_Groups = LOGIC_FALSE;
  f_table->Header_Height_Value = 32;  // "Account Type", "Has Analytical" in two lines
  f_table->Group_Footer_Draw = LOGIC_FALSE;
  // The count is asked for through a callback, so the feed sees the size of f_rows after
  // Before_Fire_Rep has refilled it.
  f_feed.Attach(*f_table, [this] { return static_cast<int>(f_rows.size()); }, [](int) { return true; });
  f_table->Row_Code = [this] { return Field(List_Dimension(f_dimension).code); };
}

// Reads a field of the row the feed stands on. A position outside the rows, as before the first or
// in an empty list, gives empty text, and so does a field the table lacks; column callbacks
// therefore need no checks of their own.
std::string TR_Code_List::Field(const char* name) const {
  const int row = f_feed.Row();
  if (row < 0 || row >= static_cast<int>(f_rows.size())) return {};
  const auto it = f_rows[static_cast<std::size_t>(row)].find(name);
  return it == f_rows[static_cast<std::size_t>(row)].end() ? std::string() : it->second;
}

// The key is taken from the row number the feed passes in, not from the current row as in Field,
// so the feed can ask about another row. The field pointer is captured as it is and must outlive
// the form; the callers pass literals.
void TR_Code_List::Key_By(O_Rep_Group& group, const char* field) {
  f_feed.Key(group, [this, field](int row) {
    if (row < 0 || row >= static_cast<int>(f_rows.size())) return std::string();
    const auto it = f_rows[static_cast<std::size_t>(row)].find(field);
    return it == f_rows[static_cast<std::size_t>(row)].end() ? std::string() : it->second;
  });
}

// Prepares a run: the rows come first, then the feed restarts over them, then the group is shown
// or hidden to match the order they were read in. An error is shown but does not stop the steps;
// after a failed read the table simply has no rows.
void TR_Code_List::Before_Fire_Rep() {
  // If the report was not opened from this criteria form the cast gives null, and the list prints
  // ungrouped.
  auto* q = dynamic_cast<TQ_LIST*>(RQForm());
  const bool grouped = q != nullptr && q->Grouped();
  const T_Result r = Read_List_Rows(session_id(), f_dimension, Get_Control_astext("FROM_ID"), Get_Control_astext("TO_ID"),
                                    grouped, f_rows);
  if (r != 0) Show_Error(Language(), r);
  f_feed.Restart();
  // Cost centres and projects add no group, so the pointer stays null for them.
  if (f_group != nullptr) grouped ? f_group->Show_Item() : f_group->Hide_Item();
  if (const T_Result fields = f_table->Read_Code_Fields(session_id(), List_Dimension(f_dimension).dict, "A", true); fields != 0)
    Show_Error(Language(), fields);
  f_table->Sort_Columns();
}

// Indents a name with two underscores for each level below the first. "Cash" at level 3 is padded
// to 4 + 6 - 2 = 8 characters, giving ____Cash, while level 1 adds nothing. Blank names return
// untouched, so no row shows underscores alone.
std::string TACC_LIST_REP::Get_Account_Name(const std::string& name, int level) {
  if (Trim_Text(name).empty()) return name;
  return Pad_Left(name, U'_', Text_Length(name) + 2 * level - 2);
}

TACC_LIST_REP::TACC_LIST_REP(platform::Component* owner) : TR_Code_List(owner, 0, "ACC_LIST_REP") {
  T_Fed_Table& t = *f_table;
  // Makes a column callback for a field that reads the same in both languages. The name is
  // captured as a pointer, so pass a literal.
  const auto field = [this](const char* name) { return [this, name](T_Language) { return Field(name); }; };
  Rep_Text<O_Rep_Text_Column>(t, "ACC_ID", "رقم الحساب", "Account No", 1, 110, field("GL_AC_ID"));
  Rep_Text<O_Rep_Text_Column>(t, "ACC_COL_NAME", "اسم الحساب", "Account Name", 2, 220, [this](T_Language language) {
    const int level = static_cast<int>(Str2Num(Field("ID_LEVEL")));
    return Get_Account_Name(Field(language == T_Language::ARABIC ? "ANAME" : "LNAME"), level);
  });
  Rep_Text<O_Rep_Text_Column>(t, "AC_GRP_COL", "المجموعة", "Group", 3, 90, [this](T_Language language) {
    std::string name;
    const std::string grp = Trim_Text(Field("AC_GRP"));
    language == T_Language::ARABIC ? Get_Ac_Grp_AName(grp, name) : Get_Ac_Grp_LName(grp, name);
    return name;
  });
  Rep_Text<O_Rep_Text_Column>(t, "AC_TYPE", "نوع الحساب", "Account Type", 4, 80, [this](T_Language language) {
    C_GL_AC_Type type;
    type.Id(Trim_Text(Field("DETAILED")));
    return type.Get_Name(language == T_Language::ARABIC ? 0 : 1);
  });
  Rep_Text<O_Rep_Text_Column>(t, "AC_RSLT_COL", "حساب النتيجة", "Result Account", 5, 90, [this](T_Language language) {
    const std::string r = Trim_Text(Field("AC_RSLT"));
    const bool a = language == T_Language::ARABIC;
    // A code other than these three prints as blank instead of showing the raw value.
    if (r == "0") return std::string(a ? "تشغيــــــــل" : "Opertional");
    if (r == "1") return std::string(a ? "متـاجــــــرة" : "Trading");
    if (r == "2") return std::string(a ? "أرباح وخسائـر" : "Profit/Losses");
    return std::string();
  });
  Rep_Text<O_Rep_Text_Column>(t, "HAS_ANALYTICAL_NO", "له تحليلي", "Has Analytical", 6, 70, [this](T_Language language) {
    // Anything but "1", a missing field included, prints as No.
    const bool yes = Trim_Text(Field("LNK2WHL_NO")) == "1";
    return std::string(language == T_Language::ARABIC ? (yes ? "نعــــم" : "لا     ") : (yes ? "Yes" : "No"));
  });
  Rep_Text<O_Rep_Text_Column>(t, "CASH_FLOW", "التدفق النقدى", "Cash Flow", 7, 110, [this](T_Language language) {
    return Get_Cash_Flow_Text(language == T_Language::ARABIC ? 0 : 1, Trim_Text(Field("CASH_FLOW")));
  });
  f_group = t.Add_Group("AC_GRP");
  f_group->Group_Level = 1;
  f_group->Footer_Draw = LOGIC_TRUE;
  f_group->Left_Margin = 2;
  // The group breaks on the stored AC_GRP code, not on the name shown. This relies on the grouped
  // order AC_GRP,GL_AC_ID; in plain code order a group could open more than once.
  Key_By(*f_group, "AC_GRP");
  const auto name = [this](T_Language language) {
    std::string text;
    const std::string grp = Trim_Text(Field("AC_GRP"));
    language == T_Language::ARABIC ? Get_Ac_Grp_AName(grp, text) : Get_Ac_Grp_LName(grp, text);
    return text;
  };
  // Each event holds its own copy of the name callback, which outlives the constructor. The text
  // is looked up when asked for, from the row then current.
  f_group->Get_Data_Arab_Event = [name](O_Value& v) { v.AsText(name(T_Language::ARABIC)); };
  f_group->Get_Data_Latin_Event = [name](O_Value& v) { v.AsText(name(T_Language::LATIN)); };
}

namespace {

// The type of a cost centre or project: "0" summary, "1" detailed, anything else as it stands.
std::function<std::string(T_Language)> Type_Text(TR_Code_List& form, std::function<std::string()> value,
                                                 const char* asummary, const char* lsummary, const char* adetail,
                                                 const char* ldetail) {
  (void)form;
  // Everything is captured by copy because the callback outlives this call; the caption pointers
  // must therefore be literals. The comparison ignores surrounding blanks, but an unknown value is
  // returned untrimmed.
  return [=](T_Language language) {
    const std::string v = value();
    const bool a = language == T_Language::ARABIC;
    if (Trim_Text(v) == "0") return std::string(a ? asummary : lsummary);
    if (Trim_Text(v) == "1") return std::string(a ? adetail : ldetail);
    return v;
  };
}

}  // namespace

// The dimension 1 passed to the base must stay the cost centre row of kList_Dimensions, and the
// field names used here must be columns of that row's table.
TCC_LIST_REPORT::TCC_LIST_REPORT(platform::Component* owner) : TR_Code_List(owner, 1, "CC_LIST_REPORT") {
  T_Fed_Table& t = *f_table;
  Rep_Text<O_Rep_Text_Column>(t, "CC_ID", "كودمركزالتكلفة", "COST CENTER ID.", 1, 110, [this](T_Language) { return Field("CC_ID"); });
  Rep_Text<O_Rep_Text_Column>(t, "CC_NAME", "مسمى مركز التكلفة", "COST CENTER DESCR.", 2, 220,
                              [this](T_Language l) { return Field(l == T_Language::ARABIC ? "ANAME" : "LNAME"); });
  Rep_Text<O_Rep_Text_Column>(t, "CC_TYPE", "النـــــــــوع", "CC TYPE", 3, 150,
                              Type_Text(*this, [this] { return Field("DETAILED"); }, "مركزتكلفة رئيسى",
                                        "SUMMERY COST CENTER", "مركزتكلفة فـرعى", "DETAILED COST CENTER"));
}

// Same layout as the cost centre list, over dimension 2; it adds no group, so the grouping step is
// skipped when it fires.
TPRJ_REPORT::TPRJ_REPORT(platform::Component* owner) : TR_Code_List(owner, 2, "PRJ_REPORT") {
  T_Fed_Table& t = *f_table;
  Rep_Text<O_Rep_Text_Column>(t, "PRJ_ID", "كودالنشــــاط", "Activity Id.", 1, 110, [this](T_Language) { return Field("PRJ_ID"); });
  Rep_Text<O_Rep_Text_Column>(t, "PRJ_NAME", "مسمى النشــــاط", "ACTIVITY DESCRIPTION", 2, 220,
                              [this](T_Language l) { return Field(l == T_Language::ARABIC ? "ANAME" : "LNAME"); });
  Rep_Text<O_Rep_Text_Column>(t, "PRJ_TYPE", "النـــــــــوع", "ACTIVITY TYPE", 3, 150,
                              Type_Text(*this, [this] { return Field("DETAILED"); }, "نشـــاط رئيســى", "SUMMERY ACTIVITY",
                                        "نشـــاط فـرعــى", "DETAILED ACTIVITY"));
}

TR_ACC_WHL_LIST::TR_ACC_WHL_LIST(platform::Component* owner) : TR_Code_List(owner, 3, "R_ACC_WHL_LIST") {
  T_Fed_Table& t = *f_table;
  Rep_Text<O_Rep_Text_Column>(t, "Id", "الرقم التحليلى", "Analytical No.", 1, 110, [this](T_Language) { return Field("ID_ID"); });
  Rep_Text<O_Rep_Text_Column>(t, "Name", "الأســــم", "Description", 2, 220,
                              [this](T_Language l) { return Field(l == T_Language::ARABIC ? "ASHORT" : "LSHORT"); });
  Rep_Text<O_Rep_Text_Column>(t, "ACC_TYPE", "نوع الحسـاب", "Type", 3, 100, [this](T_Language l) {
    // Only "0" counts as summary; any other value, even an empty one, prints as detail, unlike
    // Type_Text, which shows unknown values.
    const bool summary = Trim_Text(Field("DETAILED")) == "0";
    return std::string(l == T_Language::ARABIC ? (summary ? "إجمـــالى" : "تفصيلـى") : (summary ? "Summary " : "Detail"));
  });
  f_group = t.Add_Group("GL_AC_GRP");
  f_group->Group_Level = 1;
  f_group->Footer_Draw = LOGIC_TRUE;
  f_group->Left_Margin = 2;
  f_group->F_Dict_Id = "ACC";
  // Breaks on the account code, which leads the grouped order GL_AC_ID,ID_ID, so each account's
  // numbers stay together.
  Key_By(*f_group, "GL_AC_ID");
  const auto name = [this](T_Language language) {
    std::string aname, lname;
    const std::string ac = Field("GL_AC_ID");
    // The heading needs the account's name, which is looked up in the ACC dictionary from the
    // row's code and joined to that code.
    Code_Names(session_id(), "ACC", ac, aname, lname);
    return Code_Header(ac, language == T_Language::ARABIC ? aname : lname, language);
  };
  f_group->Get_Data_Arab_Event = [name](O_Value& v) { v.AsText(name(T_Language::ARABIC)); };
  f_group->Get_Data_Latin_Event = [name](O_Value& v) { v.AsText(name(T_Language::LATIN)); };
}

// The report ids must match the form_id texts in kList_Dimensions, since the criteria form selects
// its report by that id alone. A new list needs a row there, an entry in REP_TYPE and a
// registration here.
void Register_List_Report_Forms() {
  Register_Form_Class("PRJ_LIST_FORM", [](platform::Component* o) -> o_Abs_form* { return new TQ_LIST(o); });
  Register_Form_Class("ACC_LIST_REP", [](platform::Component* o) -> o_Abs_form* { return new TACC_LIST_REP(o); });
  Register_Form_Class("CC_LIST_REPORT", [](platform::Component* o) -> o_Abs_form* { return new TCC_LIST_REPORT(o); });
  Register_Form_Class("PRJ_REPORT", [](platform::Component* o) -> o_Abs_form* { return new TPRJ_REPORT(o); });
  Register_Form_Class("R_ACC_WHL_LIST", [](platform::Component* o) -> o_Abs_form* { return new TR_ACC_WHL_LIST(o); });
}

}  // namespace zyl
