/*
 * Drives the account activity report with a criteria form and a report form. TQ_ACTIVITY builds
 * its controls from two declarations, keeps the grouping levels in f_order_list and copies the
 * user's choices into a T_Activity_Criteria through Criteria(). TR_Activity takes that copy in
 * Init_Report, has Activity_Statement fill f_query, may load the opening balances at once, and
 * then shows or hides groups and columns to suit. While the report prints, its events read the
 * current row of f_query, so Init_Report must have run first. Header_Text, Group_Started and
 * Print_Open_Balance_Row share the group numbering Init_Report sets in f_levels and f_jvr_group.
 * The function at the end registers both forms by the ids under which they are created.
 */
#include "ledger_reports/activity_forms.h"

#include <algorithm>
#include <functional>

#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/date_combo.h"
#include "controls/list_box.h"
#include "controls/data_control.h"
#include "database/query.h"
#include "ledger/jv_tables.h"
#include "ledger/jvr_types.h"
#include "database/table_registry.h"
#include "ledger/budget_percent.h"
#include "database/sql_text.h"
#include "database/records.h"
#include "dictionary/dict_lists.h"
#include "dictionary/module_config.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "ledger/jv_form.h"
#include "ledger/jv_search_forms.h"
#include "platform/ui/keys.h"
#include "ledger/process_codes.h"
#include "ledger/selected_codes_form.h"
#include "ledger_reports/adv_selection.h"
#include "ledger_reports/analysis_report_forms.h"
#include "ledger_reports/balance_report_forms.h"
#include "ledger_reports/criteria_controls.h"
#include "ledger_reports/doc_report_forms.h"
#include "ledger_reports/jvr_ref_search.h"
#include "ledger_reports/jvr_preview_forms.h"
#include "ledger_reports/jvr_print_forms.h"
#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"
#include "reporting/model/report_bands.h"
#include "ledger_reports/list_report_forms.h"
#include "ledger_reports/obj_report_forms.h"
#include "reporting/model/report_items.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// One entry of the type combo. The id has to be written in upper case without spaces, because
// Rep_Type_Of trims and raises only the text it is asked for, not the table's side.
struct T_Rep_Type {
  const char* id;
  const char* acaption;
  const char* lcaption;
};
// The report types, in the order of the type combo; "" is "None".
constexpr T_Rep_Type kRep_Types[] = {{"ACC", "الحساب", "Account"},        {"ID", "الرقم التحليلى", "Analytical No."},
                                     {"CC", "مركز التكلفة", "Cost Center"},  {"PRJ", "النشاط", "Activity"},
                                     {"CURR", "العملة", "Currency"},         {"DOC", "نوع المستند", "Doc. Type"},
                                     {"JVR_TYPE", "اليومية", "JVR Type"},   {"GL_RECU", "القيود المتكررة", "Recurring JV"},
                                     {"", "بدون", "None"}};

// Finds the fixed report type of an id, whatever its case or outer spaces: " acc " gives the "ACC"
// entry. An empty id finds the "None" entry, so nullptr means an id outside the table, such as a
// distribution dictionary. The pointer leads into a constant table and stays valid.
const T_Rep_Type* Rep_Type_Of(std::string_view id) {
  for (const T_Rep_Type& t : kRep_Types)
    if (Upper_Text(Trim_Text(id)) == t.id) return &t;
  return nullptr;
}

// A level's caption: the ledger's own for its dictionaries, a distribution dictionary's object name.
std::string Level_Caption(std::string_view session_id, std::string_view id, bool arabic) {
  // The fixed table comes before the session's dictionaries, so a ledger dictionary keeps the
  // caption written here even when its own object name differs. An empty id ends here too, with
  // the caption of "None".
  if (const T_Rep_Type* t = Rep_Type_Of(id)) return arabic ? t->acaption : t->lcaption;
  if (const O_Dict* dict = get_session_dict(session_id, Upper_Text(Trim_Text(id)))) {
    const std::string name = arabic ? dict->Obj_Name.AText() : dict->Obj_Name.LText();
    if (!Trim_Text(name).empty()) return name;
  }
  // An unknown dictionary, or one whose name is blank in the wanted language, shows its id, so a
  // level in a list or header is not left without text.
  return std::string(id);
}

// The distribution dictionaries of the module, as its start-up loaded them.
T_Strings Distr_Dict_Ids(std::string_view session_id, std::string_view module_id) {
  // The load has to come before the ids are read. Of those ids, one the session cannot open is
  // dropped, as it would have neither caption nor column, and one already in kRep_Types is dropped
  // so that the type combo does not offer it twice.
  load_distr_dicts(session_id, module_id);
  T_Strings ids;
  for (const std::string& id : get_distr_dict_ids(module_id))
    if (get_session_dict(session_id, id) != nullptr && Rep_Type_Of(id) == nullptr) ids.push_back(id);
  return ids;
}

// Declares the plain controls of the criteria form. Rows 3 and 4 are left free for the date range
// of Activity_Date_Decl. The ids are the keys that Ctrl() and Get_Control_aslogic look up later,
// and most of those lookups skip a missing control quietly, so a renamed id must be changed in
// both forms.
const T_Form_Decl& Activity_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_ACTIVITY",
      .ACaption = "كشف حركة حســـاب",
      .LCaption = "ACCOUNT ACTIVITY LIST",
      .Width = 760,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = "رقم المستوى", .LCaption = "Level No", .Col = 1},
          {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "ACC", .Caption_Id = "FROM_ID", .ACaption = "من رقم",
           .LCaption = "From ID", .Row = 1},
          {.Id = "FROM_ID_NAME", .ACaption = "من اسم", .LCaption = "From Description", .Row = 1, .Col = 1},
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "ACC", .Caption_Id = "TO_ID", .ACaption = "إلى  رقم",
           .LCaption = "To ID", .Row = 2},
          {.Id = "TO_ID_NAME", .ACaption = "الى اسم", .LCaption = "To Description", .Row = 2, .Col = 1},
          {.Id = "POSTED_ONLY", .Kind = dkCheck, .ACaption = "الحـركة المرحلة فـقـــط",
           .LCaption = "Posted Transaction Only", .Row = 5},
          {.Id = "INCLUDE_NO_TRANS", .Kind = dkCheck, .ACaption = "يشمل من ليس له حركة",
           .LCaption = "Include having no Trans.", .Row = 5, .Col = 1},
          {.Id = "INCLUDE_OPEN_BALANCE", .Kind = dkCheck, .ACaption = "يشمل الرصيد الأفتتاحي",
           .LCaption = "Include Open Balance", .Row = 6},
          {.Id = "OPEN_BALANCE_IN_TRANS", .Kind = dkCheck, .ACaption = "الرصيد الإفتتاحي فى الحركة",
           .LCaption = "Open Balance in Trans.", .Row = 6, .Col = 1},
          {.Id = "JVR_GROUPED", .Kind = dkCheck, .ACaption = "مجمع على القيود", .LCaption = "Grouped By JVR",
           .Row = 7},
          {.Id = "ORDER_OPTION", .Kind = dkCombo, .ACaption = "ترتيب التقرير", .LCaption = "Report Order", .Row = 7,
           .Col = 1},
          {.Id = "SHOW_CC", .Kind = dkCheck, .ACaption = "إظهار مركز التكلفة كعمود",
           .LCaption = "Show Cost Center As Column", .Row = 8},
          {.Id = "SHOW_PRJ", .Kind = dkCheck, .ACaption = "إظهار النشاط كعمود", .LCaption = "Show Activity As Column",
           .Row = 8, .Col = 1},
          {.Id = "SHOW_ACC", .Kind = dkCheck, .ACaption = "إظهار الحساب كعمود", .LCaption = "Show Account As Column",
           .Row = 9},
          {.Id = "SHOW_ID", .Kind = dkCheck, .ACaption = "إظهار الرقم التحليلى كعمود",
           .LCaption = "Show Analytical No. As Column", .Row = 9, .Col = 1},
          {.Id = "FOR_ONE_JVR", .Kind = dkCheck, .ACaption = "مع نوع يومية", .LCaption = "For One JV", .Row = 10},
          {.Id = "JVR_TYPE", .Kind = dkCode, .Dict_Fld = "JVR_TYPE", .ACaption = "رقم اليومية",
           .LCaption = "JVR Type", .Row = 10, .Col = 1},
          {.Id = "JVR_NAME", .Row = 11, .Col = 1, .Caption_Width = 0},
          {.Id = "FROM_NUMBER", .ACaption = "من القــيد رقــم", .LCaption = "From Voucher No.", .Row = 12},
          {.Id = "TO_NUMBER", .ACaption = "إلى القـيد رقـم", .LCaption = "To Voucher No.", .Row = 12, .Col = 1},
          {.Id = "FROM_REF_NO", .Kind = dkCode, .ACaption = "مـن المستند رقــــم", .LCaption = "From Ref No.",
           .Row = 13},
          {.Id = "TO_REF_NO", .Kind = dkCode, .ACaption = "إلى االمستند رقــــم", .LCaption = "To Ref No.", .Row = 13,
           .Col = 1},
          {.Id = "SELECTED_MODULE", .Kind = dkCombo, .ACaption = "قيود من برنامج", .LCaption = "JV From Module",
           .Row = 14},
          {.Id = "Adv_Selection", .Kind = dkButton, .Caption_Id = "GL_ADVANCED_BTN", .ACaption = "إضافات",
           .LCaption = "Advanced", .Row = 14, .Col = 1},
          {.Id = "REP_TITLE", .ACaption = "عنوان التقـــرير", .LCaption = "Report Title", .Row = 15, .Span = 2},
          {.Id = "SHOW_NAME", .Kind = dkCheck, .ACaption = "إظهار الأسم بدل الرقم", .LCaption = "Show Name (not Code)",
           .Row = 16},
          {.Id = "SHOW_DOC_TYPE_DATA", .Kind = dkCheck, .ACaption = "إظهار بيانات المستندات",
           .LCaption = "Show Doc. Types Data", .Row = 16, .Col = 1},
          {.Id = "SHOW_ADD_DATE", .Kind = dkCheck, .ACaption = "إظهار تاريخ الإضافة", .LCaption = "Show Add Date",
           .Row = 17},
          {.Id = "Select_codes_btn", .Kind = dkButton, .ACaption = "إختيار أكواد", .LCaption = "Selected Codes",
           .Row = 17, .Col = 1},
      }};
  // A reference to a local static: the declaration is built at the first call and shared by later
  // ones, which lets Activity_Date_Decl read its width and columns without a second copy.
  return decl;
}

// The date range: the period choice over the two dates it fills (rows 3 and 4 of the criteria, made
// as the date combo and its range edits rather than plain controls).
const T_Form_Decl& Activity_Date_Decl() {
  // Width, column count and caption width are taken from Activity_Decl, so the date controls stay
  // in line with the rows above and below them when the main declaration is resized.
  static const T_Form_Decl decl{
      .Id = "Q_ACTIVITY_DATES",
      .Width = Activity_Decl().Width,
      .Columns = Activity_Decl().Columns,
      .Caption_Width = Activity_Decl().Caption_Width,
      .Ctrls = {
          {.Id = "DATE_COMBO", .Kind = dkCombo, .ACaption = "نوع التاريخ", .LCaption = "Date Type", .Row = 3},
          {.Id = "FROM_DATE", .Kind = dkDate, .Caption_Id = "FROM_DATE", .ACaption = "من تاريخ",
           .LCaption = "From Date", .Row = 4},
          {.Id = "TO_DATE", .Kind = dkDate, .Caption_Id = "TO_DATE", .ACaption = "إلى تاريخ", .LCaption = "To Date",
           .Row = 4, .Col = 1},
      }};
  return decl;
}

// One choice of the module combo; the id is the text compared with the lines' MODULE_ID in the
// statement.
struct T_Module_Item {
  const char* id;
  const char* acaption;
  const char* lcaption;
};
// The first entry has an empty id. Criteria() passes it on as an empty Module, for which the
// statement adds no module condition, so "All" needs no case of its own.
constexpr T_Module_Item kModules[] = {{"", "الكل", "All"},
                                      {"GL", "الأستاذ العام", "General Ledger"},
                                      {"AR", "العملاء", "Accounts Receivable"},
                                      {"AP", "الموردين", "Accounts Payables"},
                                      {"CB", "الصندوق والبنوك", "Cashbox and Banks"},
                                      {"PN", "أوراق القبض والدفع", "Promissory Notes"},
                                      {"FA", "الأصول الثابتة", "Fixed Assets"},
                                      {"ST", "المخازن", "Stock Control"},
                                      {"PY", "الرواتب", "Payroll"},
                                      {"CX", "الصرافة", "CX Curr Exchange"}};

// Reads a check box as a yes or no: "1" is on, and other text is off. A missing control counts as
// off as well, so callers can pass the result of Ctrl() untested.
bool Flag_On(O_Control* c) { return c != nullptr && Trim_Text(c->AsText()) == "1"; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// TQ_ACTIVITY

TQ_ACTIVITY::TQ_ACTIVITY(platform::Component* owner) : O_RQForm(owner) {
  // The start-up work is only stored here as an event. It uses f_obj_list and f_order_box, which
  // are created further down in this constructor, so it must not run until the constructor has
  // finished.
  auto* prop = new O_RQFrmProp(this);
  prop->Id("R_ACTIVITY");
  prop->ROForm_Id("R_ACTIVITY");
  prop->OnStartForm = [this](platform::Component*) {
    // The report types and the level dictionaries: the ledger's codes, then the module's
    // distribution dictionaries (read from their distribution columns).
    f_distr_dicts = Distr_Dict_Ids(session_id(), form_data().owner_module_id);
    // The same ids as the fixed report types but without "None", which has no column to group by.
    // The distribution dictionaries follow, so the object box lists the ledger's own dictionaries
    // first.
    f_level_dicts = {"ACC", "ID", "CC", "PRJ", "CURR", "DOC", "JVR_TYPE", "GL_RECU"};
    f_level_dicts.insert(f_level_dicts.end(), f_distr_dicts.begin(), f_distr_dicts.end());
    if (auto* types = dynamic_cast<O_ComboBox*>(Ctrl("REP_TYPE"))) {
      types->Items_Count(0);
      // The dictionary id goes into the item's buffer, from where Rep_Type() reads it back; the
      // captions are for display. Entry 0 is "ACC", and that is the type the form starts with.
      for (const T_Rep_Type& t : kRep_Types) types->Add_Item(t.id, t.id, t.acaption, t.lcaption);
      for (const std::string& id : f_distr_dicts)
        types->Add_Item(id, Activity_Level_Field(session_id(), id), Level_Caption(session_id(), id, true),
                        Level_Caption(session_id(), id, false));
      types->Selected_Item(0);
    }
    if (auto* order = dynamic_cast<O_ComboBox*>(Ctrl("ORDER_OPTION"))) {
      // The position of an item is its meaning: Criteria() casts the selected index to
      // T_Activity_Order. Index 0 must stay the date, 1 the voucher number and 2 the reference, as
      // in the enum; an item put in between would shift the orders after it.
      order->Add_Item("0", "0", "تاريخ المستند", "Trans. Date");
      order->Add_Item("1", "1", "رقم القيد", "JVR No");
      order->Add_Item("2", "2", "رقم المستند", "Ref. No");
      order->Selected_Item(0);
    }
    if (auto* modules = dynamic_cast<O_ComboBox*>(Ctrl("SELECTED_MODULE"))) {
      for (const T_Module_Item& m : kModules) modules->Add_Item(m.id, m.id, m.acaption, m.lcaption);
      modules->Selected_Item(0);
    }
    for (const char* id : {"FROM_ID", "TO_ID", "JVR_TYPE"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    for (const char* id : {"INCLUDE_OPEN_BALANCE", "OPEN_BALANCE_IN_TRANS"})
      if (O_Control* c = Ctrl(id)) c->AsText("1");
    // A typed range ("Custom date") over the open periods, as the other criteria forms propose.
    if (auto* range = dynamic_cast<O_Date_Combo*>(Ctrl("DATE_COMBO"))) range->Selected_Item(0);
    std::string from, to;
    Open_Periods_Range(session_id(), from, to);
    // Without an open period the range runs from the start of the current year to today. Both
    // dates are replaced together, so one from the periods is not mixed with one from the
    // calendar.
    if (from.empty()) {
      from = Year_Start_Date(Get_Today());
      to = Get_Today();
    }
    if (O_Control* c = Ctrl("FROM_DATE")) c->AsText(from);
    if (O_Control* c = Ctrl("TO_DATE")) c->AsText(to);
    if (O_Control* c = Ctrl("REP_TITLE"))
      c->AsText(Language() == T_Language::ARABIC ? "تقـــرير حـركة حسـاب أسـتاذ عـــام"
                                                 : "General Ledger Account Transaction Report");
    // Clearing both makes the next call start afresh: with no former type there is nothing to take
    // out, and the current type becomes the sole level. At the first start the order is therefore
    // just "ACC".
    f_last_rep_type.clear();
    f_order_list.clear();
    Sync_Order_With_Rep_Type();
    // The voucher's fields as extra columns (the view's columns under the alias TRANS).
    Clear_Dict_Fields_List();
    // When the user picks any of these fields, Init_Report asks for Single_Select. The statement
    // is then one SELECT over the view, with one select list to which the columns can be added,
    // instead of a union of two.
    Add_Dict_Fields("JVR", "7C", "TRANS", LOGIC_FALSE);
    Load_Dict_Fields();
    // The level dictionaries by their captions; the buffer holds the dictionary's id.
    f_obj_list->Clear_list();
    // The third argument, the id, is what the ">" button reads back with Get_Buffer_Item and what
    // a dropped item brings into the order box. The captions change with the language and would
    // not serve as keys.
    for (const std::string& id : Level_Dicts())
      f_obj_list->Add_Item(Level_Caption(session_id(), id, true), Level_Caption(session_id(), id, false), id,
                           Activity_Level_Field(session_id(), id));
    f_obj_list->Refresh_Lists();
    // The order box is drawn after the levels were set, as it is filled from f_order_list. The
    // call after it puts the voucher boxes in the state that fits the "For One JV" box, which
    // means empty and closed while that box is off.
    Show_Order_List(0);
    For_One_JVR_Changed();
  };
  // The returned layout tells how high the declared rows came out. The lists below are placed from
  // its Client_Height, so a row added to the declaration moves them down without further change.
  const T_Form_Layout layout = Build_Form_Decl(*this, Activity_Decl(), O_Custom_Bar::kHeight);
  {
    // Spread over the form's width as the declaration's other columns are.
    T_Form_Decl decl = Activity_Date_Decl();
    decl.Width = std::max(decl.Width, client_width());
    Place_Date_Range(*this, decl);
  }
  // The ranges of the advanced selection, shown under the criteria.
  const int half_width = (760 - 3 * kDecl_Margin) / 2;
  // Two lists of equal width share the 760 units with three margins: left, middle and right. Each
  // is (760 - 3 * margin) / 2 wide, and the second starts at two margins plus one width.
  f_where_list = New_Where_List("WHERE_LIST", kDecl_Margin, layout.Client_Height, half_width, 80);
  // The codes of the report type's dictionary chosen one by one (Selected Codes), beside them.
  f_codes_list = new O_ListBox(this);
  f_codes_list->set_name("SELECTED_CODES_LIST");
  f_codes_list->ID("SELECTED_CODES_LIST");
  f_codes_list->set_parent(this);
  f_codes_list->Edit_Width(half_width);
  f_codes_list->set_bounds(2 * kDecl_Margin + half_width, layout.Client_Height, half_width, 80);
  f_codes_list->F_Saved2Disk = false;
  // The grouping levels: the dictionaries that can become levels, the buttons that copy, remove and
  // move them, and the order list itself (outermost first).
  const int lists_top = layout.Client_Height + 90, list_width = 300, list_height = 120;
  // Makes one of the two level lists. Name and ID are the same text, because the drag sources of
  // the order box are given by these names. The list belongs to the form, and the caller keeps a
  // plain pointer.
  const auto list = [&](const char* id, int left, const char* acaption, const char* lcaption) {
    auto* box = new O_ListBox(this);
    box->set_name(id);
    box->ID(id);
    box->set_parent(this);
    box->Caption().Assign(acaption, lcaption);
    box->caption_align(t_caption_align::caTop);
    box->Edit_Width(list_width);
    box->set_bounds(left, lists_top, list_width, list_height);
    box->F_Saved2Disk = false;
    return box;
  };
  f_obj_list = list("OBJ_LIST", kDecl_Margin, "صندوق العناصر", "Object Box");
  f_order_box = list("ORDER_LIST", 760 - kDecl_Margin - list_width, "صندوق الترتيب", "Order Box");
  // A level dragged from the object box joins the order where it is dropped; one dragged within the
  // order changes places with the level it is dropped on. The order stays within five levels.
  f_obj_list->f_drag_begin_accept = LOGIC_TRUE;
  f_order_box->f_drag_begin_accept = LOGIC_TRUE;
  f_order_box->f_drag_over_accept = LOGIC_TRUE;
  // The order box is among its own sources, which is what permits moving a level within it; the
  // object box does not accept drops, so dragging a level there does not remove it.
  f_order_box->f_drag_from_ctrls = {"OBJ_LIST", "ORDER_LIST"};
  f_order_box->drag_before_event = [this](platform::Component&, platform::Component& source, T_Result& error) {
    // Runs before the drop and refuses it with an error when the order is full. A drag that starts
    // in the order box itself is let through, since it moves a level and leaves the count as it
    // was.
    if (&source != f_order_box->ListBox() && static_cast<int>(f_order_list.size()) >= kMax_Levels) error = -1;
  };
  f_order_box->drag_after_event = [this](platform::Component&, platform::Component&) {
    // After a drop the box holds the new order, so f_order_list is read back from it and not the
    // other way round. The id that was not there before is the new one and gets the selection:
    // with ACC and CC before and ACC, PRJ, CC after, row 1 is selected. For a mere move the box's
    // own selection stays.
    const T_Strings before = f_order_list;
    f_order_list.clear();
    int follow = f_order_box->Selected_Item();
    for (int i = 0; i < f_order_box->Items_Count(); ++i) {
      const std::string id = Upper_Text(Trim_Text(f_order_box->Get_Buffer_Item(i)));
      if (std::find(before.begin(), before.end(), id) == before.end()) follow = i;
      f_order_list.push_back(id);
    }
    Show_Order_List(follow);
  };
  // Each action returns whether it changed the order. The click handler redraws on true alone, so
  // a refused step, such as moving the first level up, leaves the list and its selection
  // untouched.
  const struct {
    const char* id;
    const char* caption;
    std::function<bool()> act;
  } buttons[] = {
      {"Sel_All_Btn", ">>", [this] { return Sel_All(); }},
      {"Sel_Btn", ">",
       [this] {
         const int i = f_obj_list->Selected_Item();
         // With nothing selected the index is negative, and it is tested before the buffer is
         // read.
         return i >= 0 && Sel(f_obj_list->Get_Buffer_Item(i));
       }},
      {"Remove_one_Btn", "X", [this] { return Remove_One(f_order_box->Selected_Item()); }},
      {"Remove_All_Btn", "XX", [this] { return Remove_All(); }},
      {"Up_Btn", "▲", [this] { return Move(f_order_box->Selected_Item(), -1); }},
      {"Down_Btn", "▼", [this] { return Move(f_order_box->Selected_Item(), +1); }},
  };
  // The buttons fill the gap between the two lists, 20 units away from both: 760 - 2 * (300 +
  // margin + 20), or 120 less two margins. Six buttons at steps of 17 starting 16 below the top
  // end at 117, just inside the list height of 120.
  const int button_left = kDecl_Margin + list_width + 20, button_width = 760 - 2 * (list_width + kDecl_Margin + 20);
  int button_top = lists_top + 16;
  for (const auto& b : buttons) {
    auto* button = new o_button(this);
    button->set_name(b.id);
    button->set_parent(this);
    button->Caption().Assign(b.caption, b.caption);
    button->set_bounds(button_left, button_top, button_width, 16);
    button_top += 17;
    const std::string id = b.id;
    // The action and the id are captured as copies because the table they come from is local to
    // the constructor and is gone when a button is clicked.
    button->on_click = [this, act = b.act, id](platform::Component&) {
      // Read before the action, since the positions shift with it. Taking out the last of three
      // levels leaves the wanted row at 2, which Show_Order_List brings back to 1.
      const int selected = f_order_box->Selected_Item();
      if (!act()) return;
      // The selection follows a moved level and goes to a copied one; after a removal it stays at its row.
      int follow = selected;
      if (id == "Up_Btn") follow = selected - 1;
      else if (id == "Down_Btn") follow = selected + 1;
      else if (id == "Sel_Btn") follow = static_cast<int>(f_order_list.size()) - 1;
      Show_Order_List(follow);
    };
  }
  set_client_size(760, lists_top + list_height + 10);
  if (auto* adv = dynamic_cast<o_button*>(find_component("Adv_Selection")))
    adv->on_click = [this](platform::Component&) { Adv_SelectionClick(); };
  if (auto* codes = dynamic_cast<o_button*>(find_component("Select_codes_btn")))
    codes->on_click = [this](platform::Component&) { Select_codes_btnClick(); };
  // Set after the lists are made: Rep_Type_Changed redraws the order box and reads its selection
  // at once, so a change of type must find the box in place.
  if (auto* types = dynamic_cast<O_MedControl*>(Ctrl("REP_TYPE")))
    types->OnChangeValue = [this](O_Control&) { Rep_Type_Changed(); };
  for (const auto& [code, name] : {std::pair<const char*, const char*>{"FROM_ID", "FROM_ID_NAME"}, {"TO_ID", "TO_ID_NAME"}})
    if (Ctrl(code) != nullptr && Ctrl(name) != nullptr) Show_Name_Beside_Code(session_id(), *Ctrl(code), *Ctrl(name));
  // Installs the validation and search of the voucher boxes. The controls must exist by now, as
  // the events are attached to them directly.
  Set_Voucher_Checks();
  // The JV type must be one; its name shows beside it in the form's language.
  O_Control* jvr_name = Ctrl("JVR_NAME");
  if (jvr_name != nullptr) jvr_name->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
  // The callback receives the dictionary row of the entered type. It first renews the numbering,
  // on which the checks of the two number boxes depend, and then shows the name. If the name is
  // blank in the form's language, the one in the other language is shown.
  Require_Existing_Code(*this, Ctrl("JVR_TYPE"), [this, jvr_name](const O_Flds& row) {
    Bind_Voucher_Numbers();
    if (jvr_name == nullptr) return;
    const bool arabic = Language() == T_Language::ARABIC;
    const std::string first = Trim_Text(row.get_text(arabic ? "ANAME" : "LNAME"));
    jvr_name->AsText(first.empty() ? Trim_Text(row.get_text(arabic ? "LNAME" : "ANAME")) : first);
  });
  if (auto* opening = dynamic_cast<O_MedControl*>(Ctrl("INCLUDE_OPEN_BALANCE")))
    opening->OnChangeValue = [this](O_Control& c) {
      // Without the opening balance it cannot show in the debit and credit columns.
      O_Control* in_trans = Ctrl("OPEN_BALANCE_IN_TRANS");
      if (in_trans == nullptr) return;
      // Turning the opening balance off clears and closes the dependent box. Turning it on again
      // opens that box but does not tick it, so the user has to choose it anew.
      if (!Flag_On(&c)) in_trans->AsText("0");
      in_trans->set_enabled(Flag_On(&c));
    };
}

namespace {

// The boxes that depend on a single JV type. For_One_JVR_Changed opens, closes and empties them
// together, so a new voucher box belongs in this list.
constexpr const char* kVoucher_Ctrls[] = {"JVR_TYPE", "FROM_NUMBER", "TO_NUMBER", "FROM_REF_NO", "TO_REF_NO"};

// The highest voucher number of the JV type; empty when it has none.
std::string Last_JVR_No(std::string_view session_id, std::string_view jvr_type) {
  // Gives the library call the two-argument shape of T_Last, so that voucher numbers and
  // references can go through the same check in Set_Voucher_Checks.
  return JVR_Range_End_No(session_id, jvr_type, true, false);
}

// The counterpart for T_Exists: it tells whether a number is found among the vouchers of the type,
// without the extra argument of the call behind it.
bool JVR_Exists(std::string_view session_id, std::string_view jvr_type, std::string_view trans_no) {
  return JVR_Number_Exists(session_id, jvr_type, trans_no, false);
}

}  // namespace

// Follows the "For One JV" box, both at start-up and at each change. Criteria() ignores the
// voucher fields while the box is off, so emptying them here keeps what the user sees equal to
// what the report selects.
void TQ_ACTIVITY::For_One_JVR_Changed() {
  // The voucher boxes count only with one JV type: off, they are emptied and closed.
  const bool on = Flag_On(Ctrl("FOR_ONE_JVR"));
  // The order matters: Bind_Voucher_Numbers reads the type box, so the type is emptied first.
  // Called before that, it would keep the numbering of a type that no longer applies.
  if (!on) {
    // Without a JV type the number boxes leave its numbering.
    if (O_Control* type = Ctrl("JVR_TYPE")) type->AsText("");
    Bind_Voucher_Numbers();
  }
  for (const char* id : kVoucher_Ctrls)
    if (O_Control* c = Ctrl(id)) {
      if (!on) c->AsText("");
      c->set_enabled(on);
    }
  if (O_Control* name = Ctrl("JVR_NAME"); name != nullptr && !on) name->AsText("");
}

// Attaches the checks of the voucher number and reference boxes. One factory makes all four: it
// takes a test for existence, a lookup of the last value, and whether the box is the upper end of
// its range. The JV type is read when a check runs, so a later change of type is respected.
void TQ_ACTIVITY::Set_Voucher_Checks() {
  if (auto* one = dynamic_cast<O_MedControl*>(Ctrl("FOR_ONE_JVR")))
    one->OnChangeValue = [this](O_Control&) { For_One_JVR_Changed(); };
  const auto type = [this] { return Upper_Text(Trim_Text(Ctrl("JVR_TYPE")->AsText())); };
  // A voucher number or reference of the type: a filled one must be found among the type's vouchers; an
  // empty upper one becomes the type's last.
  using T_Exists = bool (*)(std::string_view, std::string_view, std::string_view);
  using T_Last = std::string (*)(std::string_view, std::string_view);
  // The returned check copies the function pointers and the flag, as it lives on in the control
  // after this method has returned.
  const auto check = [this, type](T_Exists exists, T_Last last_of, bool last) {
    return [this, type, exists, last_of, last](O_Control& c, T_Logic& ok) {
      std::string value = c.Empty_Data() == LOGIC_TRUE ? std::string() : Trim_Text(c.AsText());
      if (value.empty()) {
        // An empty box passes unchecked. An empty lower end stays empty and leaves the range open
        // below; an empty upper end is filled with the type's last value, provided a type has been
        // entered.
        if (last && !type().empty()) c.AsText(last_of(session_id(), type()));
        return;
      }
      // A number typed short ("2") is the type's numbering's "00002".
      if (&c == Ctrl("FROM_NUMBER") || &c == Ctrl("TO_NUMBER"))
        if (O_Dict* numbering = f_numbering.empty() ? nullptr : get_session_dict(session_id(), f_numbering))
          if (const std::string full = numbering->Adjust_Code_Text(value); full != value) {
            // The full form has to replace the typed one, in the box as well as in the variable.
            // The statement compares voucher numbers as text, where "2" sorts after "00010", so a
            // short number would select the wrong vouchers.
            value = full;
            c.AsText(full);
          }
      if (!exists(session_id(), type(), value)) {
        // Reports the error and marks the value as not valid. The typed text stays in the box, so
        // the user can correct it.
        Execute_Error(-1106);
        ok = LOGIC_FALSE;
      }
    };
  };
  const T_Exists number_exists = &JVR_Exists;
  // Valid_JVR_Ref_No answers with a result code in which 0 means found, so it is turned into the
  // yes or no of T_Exists. The lambda captures nothing, and for that reason it converts to a plain
  // function pointer.
  const T_Exists reference_exists = [](std::string_view sid, std::string_view jvr_type, std::string_view ref) {
    return Valid_JVR_Ref_No(sid, jvr_type, ref) == 0;
  };
  const auto number_check = [&](bool last) { return check(number_exists, &Last_JVR_No, last); };
  const auto reference_check = [&](bool last) { return check(reference_exists, &Last_JVR_Ref_No, last); };
  // True is passed for the "to" boxes alone. Filling an empty "from" box with the last value would
  // shrink the range to a single voucher.
  if (O_Control* c = Ctrl("FROM_NUMBER")) c->OnValidate = number_check(false);
  if (O_Control* c = Ctrl("TO_NUMBER")) c->OnValidate = number_check(true);
  if (O_Control* c = Ctrl("FROM_REF_NO")) c->OnValidate = reference_check(false);
  if (O_Control* c = Ctrl("TO_REF_NO")) c->OnValidate = reference_check(true);
  // F5 in a reference lists the chosen JV type's references (the voucher numbers: KeysHandling).
  for (const char* id : {"FROM_REF_NO", "TO_REF_NO"})
    if (O_Control* c = Ctrl(id)) Search_JVR_Refs_Of_Type(*c, type, false);
}

void TQ_ACTIVITY::Bind_Voucher_Numbers() {
  // The voucher numbers follow the JV type's numbering dictionary: its number format and its search.
  O_Control* type = Ctrl("JVR_TYPE");
  const std::string jvr_type = type != nullptr ? Upper_Text(Trim_Text(type->AsText())) : std::string();
  // No type means no numbering. An empty f_numbering switches off two things: the completion of
  // short numbers in the checks and the voucher search that KeysHandling offers.
  f_numbering = jvr_type.empty() ? std::string() : Get_JVR_Type_Dict_Id(session_id(), jvr_type);
}

// Gives the voucher number search the first chance at a key and hands whatever it does not take to
// the base form.
void TQ_ACTIVITY::KeysHandling(std::uint16_t& key, platform::ShiftState shift) {
  // F5 in a voucher number: the numbering's search over the JV type's vouchers; the pick is checked
  // as a typed number.
  if (Voucher_Number_Search_Key(*this, key, shift, !f_numbering.empty(), Ctrl("FROM_NUMBER"), Ctrl("TO_NUMBER"),
                                Upper_Text(Trim_Text(Ctrl("JVR_TYPE")->AsText())))) {
    // The key is used up: zero tells the caller that nothing is left to handle, and the base form
    // is skipped.
    key = 0;
    return;
  }
  O_RQForm::KeysHandling(key, shift);
}

O_Control* TQ_ACTIVITY::Ctrl(std::string_view id) const {
  // Get_Control is not const, hence the cast, which lets const methods such as Criteria() read the
  // controls. The result is null both for an unknown id and for a component that is not an
  // O_Control.
  return dynamic_cast<O_Control*>(const_cast<TQ_ACTIVITY*>(this)->Get_Control(id));
}

void TQ_ACTIVITY::Set_Form_Defaults() {
  // The base defaults go first, so that the module set next is the one that stays. OnStartForm
  // uses this module to choose the distribution dictionaries.
  O_RQForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
}

// The dictionary id of the chosen report type. An empty result is a real choice, "None"; a combo
// that is missing or has no selection gives "ACC" instead. Callers must keep these two cases
// apart.
std::string TQ_ACTIVITY::Rep_Type() const {
  auto* types = dynamic_cast<O_ComboBox*>(Ctrl("REP_TYPE"));
  if (types == nullptr || types->Selected_Item() < 0) return "ACC";
  return Trim_Text(types->get_buffer_atext(types->Selected_Item()));
}

// Brings the rest of the form in line with a new report type: the range boxes change dictionary,
// codes of the old one are removed, the type's own column box is cleared, and the grouping order
// and title follow.
void TQ_ACTIVITY::Rep_Type_Changed() {
  const std::string type = Rep_Type();
  for (const char* id : {"FROM_ID", "TO_ID"}) {
    O_Control* c = Ctrl(id);
    if (c == nullptr) continue;
    // The dictionary is changed before the box is loaded and emptied. For "None" there is nothing
    // to load, but the old code still goes, because it belonged to the former dictionary.
    c->Dict_ID(type);
    if (!type.empty()) c->force_Load_From_Dict();
    c->AsText("");
  }
  for (const char* id : {"FROM_ID_NAME", "TO_ID_NAME"})
    if (O_Control* c = Ctrl(id)) c->AsText("");
  // The chosen codes were codes of the former type's dictionary.
  if (f_codes_list != nullptr) {
    f_codes_list->Clear_list();
    f_codes_list->Refresh_Lists();
  }
  // The type's own code is the group: no column of it.
  const std::pair<const char*, const char*> own[] = {{"ACC", "SHOW_ACC"}, {"CC", "SHOW_CC"}, {"PRJ", "SHOW_PRJ"},
                                                     {"ID", "SHOW_ID"}};
  for (const auto& [id, box] : own)
    if (type == id)
      if (O_Control* c = Ctrl(box)) c->AsText("0");
  // The levels are corrected first, since the redraw that follows takes them from f_order_list.
  Sync_Order_With_Rep_Type();
  Show_Order_List(f_order_box->Selected_Item());
  if (!type.empty())
    if (O_Control* title = Ctrl("REP_TITLE"))
      title->AsText(Language() == T_Language::ARABIC ? "كشف حركة " + Level_Caption(session_id(), type, true)
                                                     : Level_Caption(session_id(), type, false) + " Trans. Report");
}

T_Strings TQ_ACTIVITY::Get_Selectable_Dicts() const {
  // One line for each dictionary: the id and its column, separated by semicolons, with the two
  // captions added for distribution dictionaries. The columns carry the alias TRANS because the
  // conditions built from them go into the statement, where the lines have that name.
  T_Strings lines = {"ACC;TRANS.GL_AC_ID",       "CC;TRANS.CC_ID",       "PRJ;TRANS.PRJ_ID",
                     "ID;TRANS.ID_ID",           "CURR;TRANS.CURR_ID",   "JVR_TYPE;TRANS.JVR_TYPE",
                     "DOC;TRANS.DOC_TYPE",       "GL_RECU;TRANS.RECUR_ID"};
  for (const std::string& id : f_distr_dicts)
    lines.push_back(id + ";TRANS." + Activity_Level_Field(session_id(), id) + ";" +
                    Level_Caption(session_id(), id, true) + ";" + Level_Caption(session_id(), id, false));
  return lines;
}

void TQ_ACTIVITY::Adv_SelectionClick() {
  // The chosen ranges reach the report through Extra_Where(), which Criteria() reads when the
  // report starts. The statement puts each line in parentheses after an "And", so an "Or" inside a
  // line stays confined to it.
  Set_Adv_Selection_Where(session_id(), Get_Selectable_Dicts(), f_where_list, Extra_Where(), Language());
}

void TQ_ACTIVITY::Select_codes_btnClick() {
  O_Control* from = Ctrl("FROM_ID");
  // The codes are picked from the dictionary now set on the FROM_ID box, which Rep_Type_Changed
  // keeps equal to the report type. The list is redrawn when the choice ends with 0, so a
  // cancelled or failed choice leaves it as it is.
  if (from == nullptr || f_codes_list == nullptr) return;
  if (Choose_Codes_To_ListBox(session_id(), from->Dict_ID(), "", f_codes_list) == 0) f_codes_list->Refresh_Lists();
}


// Keeps the report type among the grouping levels. The level of the former type is taken out and
// the new one added at the end: CC, ACC with a change from ACC to PRJ becomes CC, PRJ. A type that
// is already a level keeps its place, and "None" adds nothing.
void TQ_ACTIVITY::Sync_Order_With_Rep_Type() {
  const std::string type = Rep_Type();
  if (!f_last_rep_type.empty())
    f_order_list.erase(std::remove(f_order_list.begin(), f_order_list.end(), f_last_rep_type), f_order_list.end());
  // Remembered for two uses: the next change of type knows which level to take out, and Remove_One
  // knows which level it must refuse to remove.
  f_last_rep_type = type;
  if (!type.empty() && std::find(f_order_list.begin(), f_order_list.end(), type) == f_order_list.end())
    f_order_list.push_back(type);
}

// Redraws the order box from f_order_list. The wanted row is brought into range, so callers may
// pass -1 or a row that has just gone: with three levels, -1 selects row 0 and 3 selects row 2. An
// empty order gets no selection.
void TQ_ACTIVITY::Show_Order_List(int selected) {
  if (f_order_box == nullptr) return;
  f_order_box->Clear_list();
  for (const std::string& id : f_order_list)
    f_order_box->Add_Item(Level_Caption(session_id(), id, true), Level_Caption(session_id(), id, false), id,
                          Activity_Level_Field(session_id(), id));
  f_order_box->Refresh_Lists();
  const int count = static_cast<int>(f_order_list.size());
  if (count > 0) f_order_box->Selected_Item(std::clamp(selected, 0, count - 1));
}

// Adds a level at the inner end. It refuses an empty id, a full order and a level already present,
// since a repeated level would open a second group on the same key.
bool TQ_ACTIVITY::Sel(std::string_view dict_id) {
  const std::string id = Upper_Text(Trim_Text(dict_id));
  if (id.empty() || static_cast<int>(f_order_list.size()) >= kMax_Levels) return false;
  if (std::find(f_order_list.begin(), f_order_list.end(), id) != f_order_list.end()) return false;
  f_order_list.push_back(id);
  return true;
}

bool TQ_ACTIVITY::Sel_All() {
  // The report has groups for five levels: "all" stops there too.
  bool changed = false;
  // Sel must stand on the left of the "or". The other way round, the first level added would make
  // the result true and the remaining ones would be skipped.
  for (const std::string& id : Level_Dicts()) changed = Sel(id) || changed;
  return changed;
}

bool TQ_ACTIVITY::Remove_One(int index) {
  if (index < 0 || index >= static_cast<int>(f_order_list.size())) return false;
  // The report type's own level stays, as the statement is for that dictionary. Under "None" the
  // remembered type is empty and equals no level, so each of them can be removed.
  if (f_order_list[static_cast<std::size_t>(index)] == f_last_rep_type) return false;
  f_order_list.erase(f_order_list.begin() + index);
  return true;
}

bool TQ_ACTIVITY::Remove_All() {
  bool changed = false;
  // Goes from the last level to the first, because an erase shifts the levels behind it and a
  // forward loop would step over some. The report type's level is refused by Remove_One and
  // remains.
  for (int i = static_cast<int>(f_order_list.size()) - 1; i >= 0; --i) changed = Remove_One(i) || changed;
  return changed;
}

bool TQ_ACTIVITY::Move(int index, int step) {
  // The target alone does not reveal a missing selection: -1 with a step of +1 gives row 0, a
  // valid target. The test below therefore looks at the starting index as well.
  const int to = index + step;
  if (index < 0 || to < 0 || index >= static_cast<int>(f_order_list.size()) ||
      to >= static_cast<int>(f_order_list.size()))
    return false;
  std::swap(f_order_list[static_cast<std::size_t>(index)], f_order_list[static_cast<std::size_t>(to)]);
  return true;
}

// Takes a copy of the choices for the report, which then no longer depends on the controls for
// what it selects. Fields that do not apply are left at their defaults, so the statement does not
// see remains of a closed box.
T_Activity_Criteria TQ_ACTIVITY::Criteria() const {
  const auto text = [this](std::string_view id) {
    O_Control* c = Ctrl(id);
    // A control may hold formatting text while it counts as empty. Asking Empty_Data first turns
    // that into an empty string, which the statement treats as no limit.
    return c == nullptr || c->Empty_Data() == LOGIC_TRUE ? std::string() : Trim_Text(c->AsText());
  };
  const auto flag = [this](std::string_view id) { return Flag_On(Ctrl(id)); };
  T_Activity_Criteria c;
  c.Rep_Type = Rep_Type();
  c.From_Id = text("FROM_ID");
  c.To_Id = text("TO_ID");
  c.From_Date = text("FROM_DATE");
  c.To_Date = text("TO_DATE");
  // The number needs no check here. The statement takes a level outside the dictionary's range as
  // its last level: with four levels, both 0 and 7 group at level 4.
  c.Level_No = static_cast<int>(Str2Num(text("LEVEL_NO")));
  c.Posted_Only = flag("POSTED_ONLY");
  c.Include_Open_Balance = flag("INCLUDE_OPEN_BALANCE");
  // Joined with the first flag, so the opening balance cannot be asked for in the debit and credit
  // columns when it is not printed at all.
  c.Open_Balance_In_Trans = c.Include_Open_Balance && flag("OPEN_BALANCE_IN_TRANS");
  c.Include_No_Trans = flag("INCLUDE_NO_TRANS");
  c.JVR_Grouped = flag("JVR_GROUPED");
  if (auto* order = dynamic_cast<O_ComboBox*>(Ctrl("ORDER_OPTION")); order && order->Selected_Item() >= 0)
    c.Order = static_cast<T_Activity_Order>(order->Selected_Item());
  c.Order_Levels = f_order_list;
  c.For_One_JVR = flag("FOR_ONE_JVR");
  // The ranges are copied for a single JV type only; voucher numbers are checked within a type, so
  // without one they would have no meaning.
  if (c.For_One_JVR) {
    c.JVR_Type = text("JVR_TYPE");
    c.From_Number = text("FROM_NUMBER");
    c.To_Number = text("TO_NUMBER");
    c.From_Ref_No = text("FROM_REF_NO");
    c.To_Ref_No = text("TO_REF_NO");
  }
  if (auto* modules = dynamic_cast<O_ComboBox*>(Ctrl("SELECTED_MODULE")); modules && modules->Selected_Item() >= 0)
    c.Module = Trim_Text(modules->get_buffer_atext(modules->Selected_Item()));
  // Under "None" there is no dictionary to which the chosen codes could belong, so they are left
  // out.
  if (f_codes_list != nullptr && !c.Rep_Type.empty())
    for (int i = 0; i < f_codes_list->Items_Count(); ++i)
      if (const std::string code = Trim_Text(f_codes_list->Get_Buffer_Item(i)); !code.empty())
        c.Selected_Codes.push_back(code);
  c.Extra_Where = const_cast<TQ_ACTIVITY*>(this)->Extra_Where();
  // The lines and their values go together: the lines refer to the values by slot number, so both
  // must be taken from the same state of the filter. The casts are needed because these accessors
  // are not const.
  c.Object_Lines = const_cast<TQ_ACTIVITY*>(this)->Extra_Obj_SQL();
  c.Object_Values = const_cast<TQ_ACTIVITY*>(this)->Extra_Obj_Values();
  return c;
}

void TQ_ACTIVITY::Add_Filter_List() {
  Offer_Trans_Filter_Dicts(*this, {"ACC", "CC", "PRJ", "ID", "CURR", "JVR_TYPE"});
}

// ---------------------------------------------------------------------------------------------
// TR_Activity

namespace {

// Makes a money column with totals in the group and report footers. A null field means the caller
// supplies the amount through an event, as the two balance columns do. The order argument decides
// where the column stands.
O_Rep_Num_Column* Amount_Column(o_rep_table& table, const char* id, const char* field, const char* acaption,
                                const char* lcaption, int order) {
  auto* c = table.Add_Column<O_Rep_Num_Column>(id);
  if (field != nullptr) c->Fld_Name(field);
  c->Caption.Assign(acaption, lcaption);
  c->order = order;
  c->Width = 90;
  c->make_column_summed(true);
  c->Prn_Rep_Sum = LOGIC_TRUE;
  c->Group_Footer_Draw = LOGIC_TRUE;
  return c;
}

// Makes a column without totals. A null field is for columns that read one field per language or
// get their text from an event. The typed pointer is returned so that the caller can add events or
// hide the column in the same expression.
template <typename T>
T* Plain_Column(o_rep_table& table, const char* id, const char* field, const char* acaption, const char* lcaption,
                int order, int width) {
  auto* c = table.Add_Column<T>(id);
  if (field != nullptr) c->Fld_Name(field);
  c->Caption.Assign(acaption, lcaption);
  c->order = order;
  c->Width = width;
  return c;
}

}  // namespace

// Builds the header, the columns and the groups once; what depends on the criteria is left to
// Init_Report. The form owns f_query, and the table works with a plain pointer to it.
TR_Activity::TR_Activity(platform::Component* owner) : O_ROForm(owner), f_query(std::make_unique<O_Query>()) {
  Form_Prop()->Id("R_ACTIVITY");
  f_query->Name = "Rep_Query";
  O_CustomReport& report = Get_Report();
  // The report itself has no query, because the data table reads f_query directly.
  report.Query = nullptr;
  report.Separate_Pages = LOGIC_TRUE;
  report.ignore_extra_where = LOGIC_TRUE;  // the statement holds the advanced selection itself
  // Connects the set-up to the start of a run. The statement, the groups and the column choice are
  // worked out there, before the table reads rows.
  report.Before_Event = [this](T_Logic&) { Init_Report(); };

  auto* header = report.Add_Band<O_PageHeader>("PAGE_HEADER");
  header->F_ATop = 0;
  header->Height = 120;
  const auto text_item = [&](const char* id, int left, int top, int width, const char* ac, const char* lc,
                             std::function<std::string(T_Language)> value) {
    // The events fetch the text when the item is printed, not now, since f_criteria is filled
    // later by Init_Report. Each event keeps its own copy of the function, as the parameter ends
    // with this call.
    auto* item = header->Add_Item<O_Text_Item>(id);
    item->Caption.Assign(ac, lc);
    // Items without a caption give up the 80 units reserved for one, so their text uses the full
    // width.
    item->Cap_Width = *ac == 0 ? 0 : 80;
    item->Left = left;
    item->Top = top;
    item->Width = width;
    item->Get_Data_Arab_Event = [value](O_Value& v) { v.AsText(value(T_Language::ARABIC)); };
    item->Get_Data_Latin_Event = [value](O_Value& v) { v.AsText(value(T_Language::LATIN)); };
    return item;
  };
  // Under the report's own first line (page number, date, user), which spans the page in Arabic.
  text_item("REPORT_TITLE", 250, 24, 400, "", "", [this](T_Language) { return Get_Control_astext("REP_TITLE"); });
  // The pointer is kept because Init_Report changes this caption for a range of a single code.
  f_from_item = text_item("FROM_ID", 20, 45, 260, "من رقم", "From Id.", [this](T_Language) { return f_criteria.From_Id; });
  text_item("TO_ID", 300, 45, 260, "إلى رقم", "To Id.", [this](T_Language) { return f_criteria.To_Id; });
  text_item("FROM_DATE", 20, 65, 260, "من تاريخ", "From Date", [this](T_Language) { return f_criteria.From_Date; });
  text_item("TO_DATE", 300, 65, 260, "إلى تاريخ", "To Date", [this](T_Language) { return f_criteria.To_Date; });
  text_item("ORDER_IN_TITLE_EDIT", 300, 85, 400, "", "", [this](T_Language language) {
    // The grouping in words: the report type, each further level, the voucher.
    const bool arabic = language == T_Language::ARABIC;
    std::string text;
    // Captions are joined by slashes in grouping order: levels ACC and CC with grouping by voucher
    // read "Account/Cost Center/JVR".
    for (std::size_t n = 0; n < f_criteria.Order_Levels.size(); ++n)
      text += (n == 0 ? "" : "/") + Level_Caption(session_id(), f_criteria.Order_Levels[n], arabic);
    if (f_criteria.JVR_Grouped) text += arabic ? "/قيد اليومية" : "/JVR";
    return text;
  });
  text_item("CONTAIN_WHAT", 20, 85, 400, "", "", [this](T_Language language) {
    if (f_criteria.Posted_Only)
      return std::string(language == T_Language::ARABIC ? "يشمل القيود المرحلـة فقـط" : "Include Posted JVR Only");
    return std::string(language == T_Language::ARABIC ? "يشمل القيود المرحلة والغير مرحلة"
                                                      : "Include Posted And Non-Posted Jvr");
  });

  f_table = report.Add_Band<o_rep_table>("DATA_TABLE");
  f_table->Query = f_query.get();
  f_table->F_ATop = 125;
  f_table->Height = 900;
  f_table->Group_Footer_Draw = LOGIC_TRUE;
  f_table->Rep_Footer_Draw = LOGIC_TRUE;
  // Most columns wait hidden for a criteria box to show them (every show regenerates): a statement
  // of 50,000 lines would otherwise make as many invisible cells again as it shows.
  f_table->Hidden_Columns_Idle = LOGIC_TRUE;
  // "VOUCHER NO.", "VOUCHER DATE" and the Arabic titles are wider than their columns: they head
  // them in two lines.
  f_table->Header_Height_Value = 32;
  // The number after the two captions is the column's place, applied by Sort_Columns at the end of
  // Init_Report. The sequence of these calls does not decide it: SOURCE_DOC_TYPE is added before
  // SOURCE_MODULE but stands after it, with 17 against 16.
  o_rep_table& t = *f_table;
  Plain_Column<O_Rep_ID_Column>(t, "JVR_ID", "JVR_TYPE", "رقم اليومية", "JVR ID.", 1, 50);
  auto* voucher = Plain_Column<O_Rep_ID_Column>(t, "VOUCHER_NO", "TRANS_NO", "رقم القـــيد", "VOUCHER NO.", 2, 70);
  voucher->OnDouble_Click = [this](O_Element& cell) {
    // Titles and totals in this column hold no voucher number, so a double click there is ignored.
    if (cell.Element_Parent != T_Element_Parent::epColumnData) return;
    // The JV type is the cell of the same row in JVR_ID.
    O_CustomReport& r = Get_Report();
    if (r.Current_Page < 0 || r.Current_Page >= r.PageCount()) return;
    const O_Rep_Page& page = *r.Pages.Get_Item(r.Current_Page);
    const O_Rep_Column* type_column = f_table->Column("JVR_ID");
    for (int i = 0; i < page.Element_Count(); ++i) {
      const O_Element* e = page.Get_Element(i);
      // The printed page keeps cells, not rows. Two cells belong to the same row when their tops
      // are equal, so the JV type is the JVR_ID cell at the height of the clicked one. Both
      // columns must be printed on the same page for this to work.
      if (e->Parent_Item == type_column && e->ARect.top == cell.ARect.top) {
        Fire_Voucher_Form(e->Arabic_Value.AsText(), cell.Arabic_Value.AsText());
        return;
      }
    }
  };
  Plain_Column<O_Rep_Date_Column>(t, "VOUCHER_DATE", "TRANS_DATE", "تاريخ القيد", "VOUCHER DATE", 3, 90);
  auto* description = Plain_Column<O_Rep_Text_Column>(t, "DESCRIPTION", nullptr, "الوصـــــف", "DESCRIPTION", 4, 180);
  description->Fld_Name_Arab = "ADESCR";
  description->Fld_Name_Latin = "LDESCR";
  description->Group_Footer_Draw = LOGIC_TRUE;
  description->OnPrint_col_Group_Footer = [this](O_Rep_Column&, T_Language language, int level, O_Value& value) {
    value.Data_Type(T_Data_Type::IS_TEXT);
    const bool arabic = language == T_Language::ARABIC;
    // The footer repeats the text Header_Text stored when the group opened. It does not build it
    // from the query, whose current row need not belong to the closing group any more.
    const T_Strings& texts = arabic ? f_header_a : f_header_l;
    const std::string header = level >= 0 && level < static_cast<int>(texts.size()) ? texts[level] : "";
    value.AsText(arabic ? "إجمالي  " + header + " : " : "Total of " + header + " : ");
  };
  description->Rep_Footer_Arabic_Data_Event = [](O_Value& v) { v.AsText(" إجمالي التقرير "); };
  description->Rep_Footer_Latin_Data_Event = [](O_Value& v) { v.AsText(" Report Total "); };
  Amount_Column(t, "DEBIT", "DEBIT", "مـــدين", "DEBIT", 5);
  Amount_Column(t, "CREDIT", "CREDIT", "دائــــن", "CREDIT", 6);
  auto* balance = Amount_Column(t, "BALANCE", nullptr, "الرصــــيد", "BALANCE", 7);
  balance->Accum = LOGIC_TRUE;
  balance->Negative_Format = T_Negative_Num_Format::nfSigned;  // a credit balance reads as one
  const auto row_balance = [this](O_Rep_Column&, O_Value& value, int) {
    value.Data_Type(T_Data_Type::IS_NUMBER);
    // Gives the movement of one row alone, for example -30 for a credit of 30. Accum makes the
    // column add these up into a running balance, which Group_Started sets back when a group
    // opens.
    value.AsNum(f_query->AsNum("DEBIT") - f_query->AsNum("CREDIT"));
  };
  balance->Col_Value_Arabic_Event = balance->Col_Value_Latin_Event = row_balance;
  Plain_Column<O_Rep_ID_Column>(t, "REF_NO", "REF_NO", "رقم المستند", "Ref. No", 8, 60);
  Plain_Column<O_Rep_ID_Column>(t, "ACCOUNT_CODE", "GL_AC_ID", "رقم الحساب", "Account ID", 9, 90)->Hide_Item();
  Plain_Column<O_Rep_ID_Column>(t, "CC_CODE", "CC_ID", "رقم مركز التكلفة", "Cost Center ID", 10, 60)->Hide_Item();
  Plain_Column<O_Rep_ID_Column>(t, "PRJ_CODE", "PRJ_ID", "رقم النشاط", "Activity ID", 11, 60)->Hide_Item();
  Plain_Column<O_Rep_ID_Column>(t, "ANALYTICAL_CODE", "ID_ID", "الرقم التحليلى", "Analytical No.", 12, 60)->Hide_Item();
  // The amounts in the lines' currency. Init_Report shows these three columns when currency is one
  // of the levels, since a total over mixed currencies would mean nothing.
  auto* cur_debit = Amount_Column(t, "CUR_DEBIT", "CUR_DEBIT", "مـــدين عملة", "Curr DEBIT", 13);
  auto* cur_credit = Amount_Column(t, "CUR_CREDIT", "CUR_CREDIT", "دائــــن عملة", "Curr. CREDIT", 14);
  auto* cur_balance = Amount_Column(t, "CUR_BALANCE", nullptr, "الرصــــيد عملة", "Curr. BALANCE", 15);
  cur_balance->Accum = LOGIC_TRUE;
  cur_balance->Negative_Format = T_Negative_Num_Format::nfSigned;
  const auto row_cur_balance = [this](O_Rep_Column&, O_Value& value, int) {
    value.Data_Type(T_Data_Type::IS_NUMBER);
    value.AsNum(f_query->AsNum("CUR_DEBIT") - f_query->AsNum("CUR_CREDIT"));
  };
  cur_balance->Col_Value_Arabic_Event = cur_balance->Col_Value_Latin_Event = row_cur_balance;
  for (O_Rep_Column* c : {static_cast<O_Rep_Column*>(cur_debit), static_cast<O_Rep_Column*>(cur_credit),
                          static_cast<O_Rep_Column*>(cur_balance)})
    c->Hide_Item();
  // The prefix has to match the column names the statement gives to the joined names, such as
  // CC_ANAME and CC_LNAME. The statement fills them for the levels and for Name_Dicts and returns
  // NULL for the rest, so showing such a column also requires asking for its dictionary.
  const auto names = [&](const char* id, const char* prefix, const char* acaption, const char* lcaption, int order) {
    auto* c = Plain_Column<O_Rep_Text_Column>(t, id, nullptr, acaption, lcaption, order, 120);
    c->Fld_Name_Arab = std::string(prefix) + "ANAME";
    c->Fld_Name_Latin = std::string(prefix) + "LNAME";
    c->Hide_Item();
  };
  names("ACCOUNT_NAME", "ACC_", "اسم الحساب", "Account Name", 20);
  names("CC_NAME", "CC_", "اسم مركز التكلفة", "Cost Center Name", 21);
  names("PRJ_NAME", "PRJ_", "اسم النشاط", "Activity Name", 22);
  names("ANALYTICAL_NAME", "ID_", "الرقم التحليلى", "Analytical No.", 23);
  names("DOC_TYPE_NAME", "DOC_", "وصف المستند", "Doc. Descr", 24);
  Plain_Column<O_Rep_ID_Column>(t, "DOC_TYPE", "DOC_TYPE", "نوع المستند", "Doc. Type", 25, 50)->Hide_Item();
  Plain_Column<O_Rep_ID_Column>(t, "DOC_NO", "DOC_NO", "رقم المستند", "Doc NO", 26, 60)->Hide_Item();
  Plain_Column<O_Rep_Date_Column>(t, "DOC_DATE", "DOC_DATE", "تاريخ المستند", "Doc_date", 27, 70)->Hide_Item();
  Plain_Column<O_Rep_Date_Column>(t, "ADD_DATE", "ADD_DATE", "تاريخ الإضافة", "ADD DATE", 28, 70)->Hide_Item();
  auto* source_type = Plain_Column<O_Rep_Text_Column>(t, "SOURCE_DOC_TYPE", nullptr, "نوع المستند", "Doc. Type", 17, 85);
  // A ledger voucher's lines read "GL JV "; a line taken over from another module its voucher type.
  source_type->Col_Value_Arabic_Event = [this](O_Rep_Column&, O_Value& v, int) {
    // An empty DICT_ID marks a line of the ledger itself, and the dictionary is looked up for
    // other lines only.
    const std::string dict = f_query->AsText_trim("DICT_ID");
    std::string aname, lname;
    if (!dict.empty()) Get_Voucher_Dict_Names(session_id(), dict, aname, lname);
    v.AsText(dict.empty() ? std::string("يومية الحسابات") : aname);
  };
  source_type->Col_Value_Latin_Event = [this](O_Rep_Column&, O_Value& v, int) {
    const std::string dict = f_query->AsText_trim("DICT_ID");
    std::string aname, lname;
    if (!dict.empty()) Get_Voucher_Dict_Names(session_id(), dict, aname, lname);
    v.AsText(dict.empty() ? std::string("GL JV ") : lname);
  };
  auto* source = Plain_Column<O_Rep_ID_Column>(t, "SOURCE_MODULE", "SOURCE_MODULE", "المصدر", "Source", 16, 45);
  const auto source_text = [this](O_Rep_Column&, O_Value& value, int) {
    std::string text = f_query->AsText_trim("SOURCE_MODULE");
    // Posted lines are marked with a star after the module, so a posted ledger line reads "GL *"
    // and a line not yet posted "GL".
    if (f_query->AsText_trim("POSTED") == "1") text += " *";
    value.AsText(text);
  };
  source->Col_Value_Arabic_Event = source->Col_Value_Latin_Event = source_text;

  // Six level groups and, inside the innermost, the voucher; shown by the firing.
  for (int n = 0; n < 6; ++n) {
    // The groups are made once for the largest case and differ by level alone. The events capture
    // n by value, as the loop variable is gone when they run.
    O_Rep_Group* group = f_table->Add_Group("GROUP_0" + std::to_string(n));
    group->Group_Level = n;
    group->Level_Margin = LOGIC_TRUE;
    group->Footer_Draw = LOGIC_TRUE;
    group->Get_Data_Arab_Event = [this, n](O_Value& v) { v.AsText(Header_Text(n, T_Language::ARABIC)); };
    group->Get_Data_Latin_Event = [this, n](O_Value& v) { v.AsText(Header_Text(n, T_Language::LATIN)); };
    // Runs after the header is printed, so the opening balance row that Group_Started adds comes
    // below the header of its group.
    group->After_Print_Header = [this](O_Rep_Group& g) { Group_Started(g); };
  }
  // A statement that cannot be read is said so, never shown as an empty statement.
  f_table->AfterOpenQuery = [this](O_Query* query) {
    // An active query was read, even if it has no rows, and needs no message.
    if (query == nullptr || query->Active()) return;
    // An error recorded earlier is more telling and is kept; -1 stands in when there was none.
    if (f_statement_error == 0) f_statement_error = -1;
    Show_Msg(Language(), "تعذرت قراءة بيانات التقرير", "The report's data could not be read");
  };
  f_table->Before_Print_Row = [this](T_Logic& print) {
    // Lines before the from date only open their groups (accounts without movement).
    const std::string date = f_query->AsText_trim("TRANS_DATE");
    // Dates are "YYYY-MM-DD" texts, so comparing texts compares days: "2024-01-31" comes before
    // "2024-02-01". An empty date is an account that the outer join found no line for. The
    // statement that starts from the chart has no lower date limit, so the earlier lines have to
    // be held back here.
    if (date.empty() || date < f_criteria.From_Date) print = LOGIC_FALSE;
  };
}

// Defined in this file because unique_ptr needs the complete O_Query type to delete it.
TR_Activity::~TR_Activity() = default;

// Prepares one run. The criteria come first, then the statement and the opening balances, and last
// the groups and columns that depend on both. It sets or resets what an earlier run left, since
// the same form can be run again with other choices.
void TR_Activity::Init_Report() {
  if (auto* q = dynamic_cast<TQ_ACTIVITY*>(RQForm())) f_criteria = q->Criteria();
  f_criteria.Single_Select = !Selected_Dict_Fields().empty();
  // The names the shown columns print: the codes' with "Show Name", the document types' with the
  // documents' data (the levels' own are read anyway).
  f_criteria.Name_Dicts.clear();
  const auto ticked = [this](std::string_view id) { return Get_Control_aslogic(id) == LOGIC_TRUE; };
  // The statement joins a name table for each dictionary listed here, so a dictionary is added
  // only when both "Show Name" and its own box are ticked and its names will be printed.
  if (ticked("SHOW_NAME"))
    for (const auto& [box, dict] : {std::pair{"SHOW_ACC", "ACC"}, std::pair{"SHOW_CC", "CC"},
                                    std::pair{"SHOW_PRJ", "PRJ"}, std::pair{"SHOW_ID", "ID"}})
      if (ticked(box)) f_criteria.Name_Dicts.push_back(dict);
  if (ticked("SHOW_DOC_TYPE_DATA")) f_criteria.Name_Dicts.push_back("DOC");
  f_statement_error = Activity_Statement(session_id(), f_criteria, *f_query);
  // The balances are read after the statement proved valid and if they are wanted. For criteria
  // this reading does not serve, Load returns 0 and stays unloaded; Print_Open_Balance_Row then
  // reads the balance group by group.
  if (f_statement_error == 0 && f_criteria.Include_Open_Balance)
    f_statement_error = f_openings.Load(session_id(), f_criteria);
  if (f_statement_error != 0) Execute_Error(f_statement_error);
  f_levels = std::min<int>(static_cast<int>(f_criteria.Order_Levels.size()), 6);
  // The voucher takes the first group after the levels: with two levels these are groups 0 and 1,
  // and the voucher is group 2. With five levels it is group 5, the last there is; with six none
  // is left and the value is -1, as it is without grouping by voucher.
  f_jvr_group = f_criteria.JVR_Grouped && f_levels <= 5 ? f_levels : -1;
  f_header_a.assign(8, "");
  f_header_l.assign(8, "");
  for (int n = 0; n < f_table->Group_Count(); ++n) {
    O_Rep_Group* g = f_table->Get_Group(n);
    // Key values remembered from an earlier run are dropped, so the first row of this run opens
    // its groups afresh.
    g->Before_Skip_Flds.clear_data();
    g->After_Skip_Flds.clear_data();
    g->Printed_Before = LOGIC_FALSE;
    if (n < f_levels) {
      // The group changes when this field does, so the rows must arrive sorted by the same fields.
      // Activity_Order_Keys builds its sort from the same Activity_Key_Field, and the two have to
      // stay in step.
      g->skip_fld_names = Activity_Key_Field(session_id(), f_criteria, n);
      g->Show_Item();
    } else if (n == f_jvr_group) {
      // Both fields are needed, because two JV types can use the same voucher number; on the
      // number alone, neighbouring vouchers of different types would run together.
      g->skip_fld_names = "JVR_TYPE;TRANS_NO";
      g->Show_Item();
    } else {
      g->skip_fld_names.clear();
      g->Hide_Item();
    }
  }
  // Accounts without movement have no printable row, as Before_Print_Row holds their rows back.
  // Their groups would vanish without this setting.
  f_table->Print_Empty_Groups = f_criteria.Include_No_Trans ? LOGIC_TRUE : LOGIC_FALSE;
  const auto show = [this](const char* id, bool on) {
    if (O_Rep_Column* c = f_table->Column(id)) on ? c->Show_Item() : c->Hide_Item();
  };
  const auto shown = [this](std::string_view id) { return Get_Control_aslogic(id) == LOGIC_TRUE; };
  const std::string type = Upper_Text(f_criteria.Rep_Type);
  // A shown dictionary column shows the code, or its name with "Show Name"; never the report type's own.
  const bool by_name = shown("SHOW_NAME");
  const struct { const char* box; const char* dict; const char* code; const char* name; } kinds[] = {
      {"SHOW_ACC", "ACC", "ACCOUNT_CODE", "ACCOUNT_NAME"},
      {"SHOW_CC", "CC", "CC_CODE", "CC_NAME"},
      {"SHOW_PRJ", "PRJ", "PRJ_CODE", "PRJ_NAME"},
      {"SHOW_ID", "ID", "ANALYTICAL_CODE", "ANALYTICAL_NAME"}};
  for (const auto& k : kinds) {
    // Code and name columns exclude each other. "Show Cost Center" with "Show Name" shows CC_NAME
    // and hides CC_CODE; in a statement by cost center both stay hidden, as the group header
    // already gives the code.
    const bool on = shown(k.box) && type != k.dict;
    show(k.code, on && !by_name);
    show(k.name, on && by_name);
  }
  const bool docs = shown("SHOW_DOC_TYPE_DATA");
  for (const char* id : {"DOC_TYPE", "DOC_NO", "DOC_TYPE_NAME", "DOC_DATE"}) show(id, docs);
  show("ADD_DATE", shown("SHOW_ADD_DATE"));
  if (f_from_item != nullptr) {
    // One code: "For Id.".
    if (Trim_Text(f_criteria.From_Id) == Trim_Text(f_criteria.To_Id) && !Trim_Text(f_criteria.From_Id).empty())
      f_from_item->Caption.Assign("لرقم", "For Id.");
    else
      f_from_item->Caption.Assign("من رقم", "From Id.");
  }
  const bool currency = std::find(f_criteria.Order_Levels.begin(), f_criteria.Order_Levels.end(), "CURR") !=
                        f_criteria.Order_Levels.end();
  for (const char* id : {"CUR_DEBIT", "CUR_CREDIT", "CUR_BALANCE"}) show(id, currency);
  // The columns keep their widths: the report is as wide as the table it shows, never narrower
  // than its page. Spread over a narrower page they shrank, and amounts, names and document types
  // lost their ends at the cell's (and the page's) edge; printing and page pictures fit the
  // report to the paper.
  O_CustomReport& report = Get_Report();
  // A width other than the one this method set last is the page's own and is remembered. With a
  // page of 800, a table of 1000 and no margin, the report becomes 1010 wide; if the next run's
  // table takes 600, the width is still the 1010 set here, so 800 stays the page width and the
  // report returns to it.
  if (report.ReportWidth != f_widened_width) f_page_width = report.ReportWidth;
  report.ReportWidth = std::max(f_page_width, f_table->Table_Width() + f_table->Left_Margin() + 10);
  f_widened_width = report.ReportWidth;
  // Applies the order numbers given when the columns were made.
  f_table->Sort_Columns();
}

// Builds the header text of a group from the current row and also stores it by level and language.
// The description column's footer reads it from there, so a header has to be produced before its
// footer.
std::string TR_Activity::Header_Text(int level, T_Language language) {
  const bool arabic = language == T_Language::ARABIC;
  std::string text;
  if (level == f_jvr_group) {
    const std::string type = f_query->AsText_trim("JVR_TYPE"), no = f_query->AsText_trim("TRANS_NO");
    text = arabic ? "يومية رقم : " + type + "- قيد رقم : " + no : "JVR Type No : " + type + "- Trans No : " + no;
  } else if (level >= 0 && level < f_levels) {
    const std::string id = Upper_Text(f_criteria.Order_Levels[static_cast<std::size_t>(level)]);
    const std::string caption = Level_Caption(session_id(), id, arabic);
    const std::string value = f_query->AsText_trim(Activity_Key_Field(session_id(), f_criteria, level));
    // A line without a currency code is in the main currency, so its name is shown instead of an
    // empty value.
    if (id == "CURR" && value.empty()) {
      text = caption + " : " + (arabic ? O_Main_Data().Curr_AName : O_Main_Data().Curr_LName);
    } else {
      text = caption + " : " + value;
      std::string prefix;
      if (id == "ACC") prefix = "ACC_";
      else if (id == "ID") prefix = "ID_";
      else if (id == "CC") prefix = "CC_";
      else if (id == "PRJ") prefix = "PRJ_";
      // The level's name: the grouping code's own for the report type's level, else the line's.
      std::string name;
      // At a higher level the grouping code differs from the line's own: lines of account 1101
      // grouped under 1 need the name of 1, and ACC_ANAME would give that of 1101. The field is
      // looked for first because the statement selects it only when the report type has a
      // dictionary with levels.
      if (Activity_Key_Field(session_id(), f_criteria, level) == "CODE") {
        if (f_query->Fld_is_Exist("CODE_ANAME") != nullptr)
          name = f_query->AsText_trim(arabic ? "CODE_ANAME" : "CODE_LNAME");
      } else if (!prefix.empty()) {
        name = f_query->AsText_trim(prefix + (arabic ? "ANAME" : "LNAME"));
      }
      if (!name.empty()) text += "   " + name;
    }
  }
  if (level >= 0 && level < static_cast<int>(f_header_a.size()))
    (arabic ? f_header_a : f_header_l)[static_cast<std::size_t>(level)] = text;
  return text;
}

// Called for each group that opens. It sets the running figures back and, at the innermost group,
// prints the balance brought forward.
void TR_Activity::Group_Started(O_Rep_Group& group) {
  const int level = group.Group_Level;
  // Groups beyond the levels in use are hidden and take no part, apart from the voucher group,
  // whose number equals f_levels.
  if (level != f_jvr_group && level >= f_levels) return;
  // The reset has to come before the opening balance row, which then gives the running balance its
  // starting point. The other way round would wipe out what that row brought in.
  for (const char* id : {"BALANCE", "CUR_BALANCE"})
    if (O_Rep_Column* c = f_table->Column(id)) c->Init_Current_value();
  for (const char* id : {"CUR_DEBIT", "CUR_CREDIT"})
    if (O_Rep_Column* c = f_table->Column(id)) c->Init_Group_Total(level);
  // The opening balance belongs to the innermost group alone. With levels ACC and CC it is printed
  // under each cost center and not under the account as well, where it would count twice.
  const int innermost = f_jvr_group >= 0 ? f_jvr_group : f_levels - 1;
  if (f_criteria.Include_Open_Balance && level == innermost) Print_Open_Balance_Row();
}

// Finds the balance before the from date for the group of the current row and prints it as a row
// of the table. It reads the group's keys from f_query, so it must run while the query stands on
// the first row of the group.
void TR_Activity::Print_Open_Balance_Row() {
  T_Strings values;
  for (int n = 0; n < static_cast<int>(f_criteria.Order_Levels.size()); ++n) {
    const std::string key = Activity_Key_Field(session_id(), f_criteria, n);
    // A level without a column still adds an empty entry. The values are matched to the levels by
    // position, and leaving one out would pair the later values with the wrong levels.
    values.push_back(key.empty() ? std::string() : f_query->AsText_trim(key));
  }
  T_Trans_Balance b;
  // Loaded balances imply that account is the one level, so the first value is the account code at
  // the chosen level and Lookup adds up its subtree. Otherwise the balance is read for this group,
  // with the voucher's type and number used when the statement groups by voucher.
  if (f_openings.Loaded() && !values.empty()) {
    f_openings.Lookup(session_id(), values.front(), b);
  } else if (const T_Result result = Activity_Open_Balance(session_id(), f_criteria, values, f_query->AsText_trim("JVR_TYPE"),
                                                f_query->AsText_trim("TRANS_NO"), b);
             result != 0) {
    f_statement_error = result;
  }
  const bool in_trans = f_criteria.Open_Balance_In_Trans;
  O_Flds arabic, latin;
  // One record for each language, with equal figures and a different description only.
  for (O_Flds* rec : {&arabic, &latin}) {
    rec->Add_Text_Fld("DESCRIPTION", rec == &arabic ? "الرصـــيد الأفتتاحــــى" : "Open Balance :");
    rec->Add_Num_Fld("BALANCE", b.Balance);
    // The sign decides the side, and the amount is written without it: a balance of -250 gives
    // debit 0 and credit 250. With the opening balance kept out of the movement both are 0, and
    // -250 appears in the balance column alone.
    rec->Add_Num_Fld("DEBIT", in_trans && b.Balance >= 0 ? b.Balance : 0);
    rec->Add_Num_Fld("CREDIT", in_trans && b.Balance < 0 ? -b.Balance : 0);
    rec->Add_Num_Fld("CUR_BALANCE", b.Curr_Balance);
    rec->Add_Num_Fld("CUR_DEBIT", in_trans && b.Curr_Balance >= 0 ? b.Curr_Balance : 0);
    rec->Add_Num_Fld("CUR_CREDIT", in_trans && b.Curr_Balance < 0 ? -b.Curr_Balance : 0);
  }
  f_table->Print_Columns_Data(arabic, latin);
}

// Opens the voucher of a clicked row in the voucher form and tells whether it is shown. On the way
// out through a refusal or a failed load the form is deleted here; once shown, it is left open.
T_Logic TR_Activity::Fire_Voucher_Form(std::string_view jvr_type, std::string_view trans_no) {
  if (Trim_Text(jvr_type).empty() || Trim_Text(trans_no).empty()) return LOGIC_FALSE;
  auto* form = dynamic_cast<TJVR_FORM*>(Create_Form_By_Id("JVR_FORM"));
  if (form == nullptr) return LOGIC_FALSE;
  // Session, module, language and JV type are handed over before Activate_Form, so that the form
  // starts up with them.
  form->session_id(session_id());
  form->form_data().owner_module_id = "GL";
  form->Language(Language());
  form->text_buffer("JVR_TYPE;" + Upper_Text(Trim_Text(jvr_type)));
  form->Activate_Form();
  // The user's rights on the voucher's type decide, as from the menu: none, no voucher.
  if (form->load_perm_from_menu() != 0 || form->get_perm_item(T_Perm_Type::ptDISP_PERM) != LOGIC_TRUE) {
    // Deleted before the message, so that the form is gone while the user reads it.
    delete form;
    Show_Msg(Language(), "ليس لديك صلاحية على هذه اليومية", "You have no permission on this journal");
    return LOGIC_FALSE;
  }
  // A voucher that cannot be loaded closes the form unseen; the caller learns of it from the
  // result.
  if (form->Load_Voucher(Trim_Text(trans_no)) != 0) {
    delete form;
    return LOGIC_FALSE;
  }
  form->show();
  return LOGIC_TRUE;
}

// Ties form ids to the functions that create them. It has to run before a form is asked for by id;
// TQ_ACTIVITY, for instance, names its report as "R_ACTIVITY", and that text must match the one
// registered here.
void Register_Ledger_Report_Forms() {
  Register_Form_Class("Q_ACTIVITY", [](platform::Component* o) -> o_Abs_form* { return new TQ_ACTIVITY(o); });
  Register_Form_Class("R_ACTIVITY", [](platform::Component* o) -> o_Abs_form* { return new TR_Activity(o); });
  Register_Form_Class("S_GL_JVR_REF", [](platform::Component* o) -> o_Abs_form* { return new TS_GL_JVR_REF(o); },
                      "TS_GL_JVR_REF");
  Register_JVR_Preview_Forms();
  Register_JVR_Print_Forms();
  Register_Analysis_Report_Forms();
  Register_Obj_Report_Forms();
  Register_List_Report_Forms();
  Register_Doc_Report_Forms();
}

}  // namespace zyl
