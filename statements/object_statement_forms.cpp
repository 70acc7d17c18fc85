/*
 * Builds the criteria form and the report form of an income statement split into one column per
 * chosen object. On the criteria form a change of dimension resets the object level and reloads
 * the object list; the buttons copy objects into the selected list, whose order becomes the column
 * order. Criteria gathers the controls and that list into one structure, which the report copies
 * in Read_Criteria. Read_Criteria must run before Fill and Header_Lines, since both work from that
 * copy and the columns it sets up are the ones Fill writes to. Fill gets the figures from
 * Income_Statement_Analysis and lays them out as headed, totalled sections.
 */
#include "statements/object_statement_forms.h"

#include <algorithm>

#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/dict_choices.h"
#include "controls/list_box.h"
#include "controls/list_utils.h"
#include "database/data_table.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "dictionary/basic_class.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_lists.h"
#include "dictionary/module_config.h"
#include "forms/form_decl.h"
#include "forms/form_registry.h"
#include "foundation/code_format.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "ledger/gl_names.h"
#include "ledger_reports/balances_report.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"
#include "statements/captions.h"
#include "statements/summary_statement.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

inline constexpr T_Result GL_LEVEL_ABOVE_FORMAT = 15;  // GL message 15

// Built once, on the first call, and shared by every form created afterwards. The Id strings are
// the keys by which the code below finds its controls (Text, Number, Set, Ctrl, find_component),
// so an Id renamed here must be renamed there too: a control looked up through a dynamic_cast and
// not found is simply passed over.
const T_Form_Decl& Analysis_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_GL_INCOME_STATEMENT_ANALYSIS", .ACaption = "قائمــة الـدخـل للشـــركة",
      .LCaption = "Income Statement  Company Wise", .Width = 760, .Columns = 2, .Caption_Width = 175,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "OBJ_LEVEL", .Kind = dkNum, .ACaption = "المسـتوى المطــلوب", .LCaption = "Up To Level", .Col = 1},
          {.Id = "FROM_MONTH", .Kind = dkDate, .ACaption = "من شهر", .LCaption = "From Month", .Row = 1},
          {.Id = "TO_MONTH", .Kind = dkDate, .ACaption = "إلى شهر", .LCaption = "To Month", .Row = 1, .Col = 1},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "تاريخ بدء الفترة", .LCaption = "Period Starting Date", .Row = 2},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "تاريخ نهـاية الفتـرة", .LCaption = "Period End Date", .Row = 2,
           .Col = 1},
          {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = "مسـتوى الحســاب المطــلوب", .LCaption = "GL A/c Up To Level",
           .Row = 3},
          {.Id = "PRINT_OPTIONS", .Kind = dkLabel, .ACaption = "خيارات الطباعة", .LCaption = "Printing Options", .Row = 4,
           .Span = 2},
          {.Id = "INCLUDE_NON_POSTED", .Kind = dkCheck, .ACaption = "يشـمل الحـركة غير المرحلــة  ",
           .LCaption = "  Include Non-Posted Vouchers", .Row = 5},
          {.Id = "NO_UPPER_LEVEL", .Kind = dkCheck, .ACaption = " إلغاء التجميع للمستوى الأعلى",
           .LCaption = "  No Upper Level A/c", .Row = 5, .Col = 1},
          {.Id = "EXCLUDE_CLOSE_AC", .Kind = dkCheck, .ACaption = "يحذف حساب أرباح العام بقائمة الدخل",
           .LCaption = "Exclude Profit A/C in Profits And Losses", .Row = 6},
          {.Id = "SHOW_REF_NO", .Kind = dkCheck, .ACaption = "إظهار رقم الحساب المرجعي", .LCaption = "Show Account Ref. No.",
           .Row = 6, .Col = 1},
          {.Id = "INCLUDE_ZERO_DATA", .Kind = dkCheck, .ACaption = "يشمل القيم صفر", .LCaption = "Include Zero Data", .Row = 7},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 8, .Span = 2},
          {.Id = "LoadBtn", .Kind = dkButton, .ACaption = "&تحميل", .LCaption = "L&oad", .Row = 9, .Caption_Width = 0},
          {.Id = "Sel_Btn", .Kind = dkButton, .ACaption = ">", .LCaption = ">", .Row = 9, .Col = 1, .Caption_Width = 0},
          {.Id = "Sel_All_Btn", .Kind = dkButton, .ACaption = ">>", .LCaption = ">>", .Row = 10, .Caption_Width = 0},
          {.Id = "Un_Sel_Btn", .Kind = dkButton, .ACaption = "X", .LCaption = "X", .Row = 10, .Col = 1, .Caption_Width = 0},
          {.Id = "Un_Sel_All_Btn", .Kind = dkButton, .ACaption = "XX", .LCaption = "XX", .Row = 11, .Caption_Width = 0},
          {.Id = "Up_Btn", .Kind = dkButton, .ACaption = "أعلى", .LCaption = "Up", .Row = 11, .Col = 1, .Caption_Width = 0},
          {.Id = "Down_Btn", .Kind = dkButton, .ACaption = "أسفل", .LCaption = "Down", .Row = 12, .Col = 1,
           .Caption_Width = 0},
          {.Id = "FROM_PERIOD", .ACaption = "FROM_PERIOD", .LCaption = "FROM_PERIOD", .Row = 13},
          {.Id = "TO_PERIOD", .ACaption = "TO_PERIOD", .LCaption = "TO_PERIOD", .Row = 13, .Col = 1},
      }};
  return decl;
}

// Null when the id is empty or the session has no such dictionary; callers have to test for it.
const O_Dict* Dimension(std::string_view session_id, std::string_view dict_id) {
  return dict_id.empty() ? nullptr : get_session_dict(session_id, dict_id);
}

// Never below 1, even without a dictionary or with a format that has no levels. LoadBtnClick
// relies on this, as std::clamp needs its upper bound to be no less than its lower bound of 1.
int Dimension_Levels(std::string_view session_id, std::string_view dict_id) {
  const O_Dict* dict = Dimension(session_id, dict_id);
  return dict != nullptr && dict->Format.Max_levels() > 0 ? dict->Format.Max_levels() : 1;
}

int Account_Levels(std::string_view session_id) { return Dimension_Levels(session_id, "ACC"); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Criteria form

TQ_GL_Income_Statement_Analysis::TQ_GL_Income_Statement_Analysis(platform::Component* owner)
    : TQ_Statement(owner, Analysis_Decl(), "R_GL_INCOME_STATEMENT_ANALYSIS") {
  // The two lists side by side under the controls, the page's sample moved below them.
  constexpr int kLists_Height = 150;
  // The lists take the place where the image stands; without an image they go below the present
  // client area.
  auto* image = dynamic_cast<platform::Control*>(find_component("O_Report_Image1"));
  const int top = image != nullptr ? image->top() : client_height();
  // Half the client area less a margin on either side: a client width of 760 and a margin of 8
  // would give 380 - 16 = 364.
  const int width = client_width() / 2 - 2 * kDecl_Margin;
  const auto list = [&](const char* id, const char* ac, const char* lc, int left) {
    auto* l = new O_ListBox(this);
    l->set_name(id);
    l->ID(id);
    l->set_parent(this);
    l->Caption().Assign(ac, lc);
    l->caption_align(t_caption_align::caTop);
    l->Edit_Width(width);
    l->set_bounds(left, top + kDecl_Margin, width, kLists_Height - 2 * kDecl_Margin);
    return l;
  };
  // Both pointers have to be set before anything reaches LoadBtnClick, which uses them without a
  // null test.
  f_obj_list = list("OBJ_LIST", "العناصر", "Objects", kDecl_Margin);
  f_selected_list = list("SELECTED_LIST", "العناصر المختارة", "Selected Objects", client_width() / 2 + kDecl_Margin);
  // The image moves down and the form grows by the same kLists_Height, so the page sample keeps
  // its distance from the bottom edge.
  if (image != nullptr) image->set_bounds(image->left(), top + kLists_Height, image->width(), image->height());
  set_client_size(client_width(), client_height() + kLists_Height);
  // Pairs each button's Id in the declaration with its method; a new button needs an entry in both
  // places.
  const std::pair<const char*, void (TQ_GL_Income_Statement_Analysis::*)()> buttons[] = {
      {"LoadBtn", &TQ_GL_Income_Statement_Analysis::LoadBtnClick},
      {"Sel_Btn", &TQ_GL_Income_Statement_Analysis::Sel_BtnClick},
      {"Sel_All_Btn", &TQ_GL_Income_Statement_Analysis::Sel_All_BtnClick},
      {"Un_Sel_Btn", &TQ_GL_Income_Statement_Analysis::Un_Sel_BtnClick},
      {"Un_Sel_All_Btn", &TQ_GL_Income_Statement_Analysis::Un_Sel_All_BtnClick},
      {"Up_Btn", &TQ_GL_Income_Statement_Analysis::Up_BtnClick},
      {"Down_Btn", &TQ_GL_Income_Statement_Analysis::Down_BtnClick}};
  // The init capture copies the member pointer into the closure. The table is local to the
  // constructor, while the closure is called long after it has ended.
  for (const auto& [id, handler] : buttons)
    if (auto* b = dynamic_cast<o_button*>(find_component(id)))
      b->on_click = [this, handler = handler](platform::Component&) { (this->*handler)(); };
  // A new dimension: its levels and its objects (the chosen objects of the last one are no codes of it).
  if (auto* types = dynamic_cast<O_MedControl*>(Ctrl("REP_TYPE"))) {
    // The handler already installed is kept and run first; plain assignment would lose it.
    auto switched = types->OnChangeValue;
    types->OnChangeValue = [this, switched](O_Control& c) {
      if (switched) switched(c);
      Dimension_Changed();
    };
  }
  // A level below 2 is taken as 2; one above the account format's levels is refused (GL message 15).
  if (auto* level = dynamic_cast<O_MedControl*>(Ctrl("LEVEL_NO")))
    level->OnValidate = [this](O_Control&, T_Logic& ok) {
      // An empty level is accepted as it stands; Check and Criteria deal with it later.
      if (Text("LEVEL_NO").empty()) return;
      // The correction comes before the upper test, which reads the control again. With 4 account
      // levels, 1 becomes 2 and passes, 4 passes and 5 is refused.
      if (Number("LEVEL_NO") < 2) Set("LEVEL_NO", "2");
      if (Number("LEVEL_NO") > Account_Levels(session_id())) {
        Execute_Error(GL_LEVEL_ABOVE_FORMAT);
        ok = LOGIC_FALSE;
      }
    };
  // The objects' level within the dimension's format.
  if (auto* level = dynamic_cast<O_MedControl*>(Ctrl("OBJ_LEVEL")))
    level->OnValidate = [this](O_Control&, T_Logic& ok) {
      // Worked out at each validation, because the dimension may have changed since the form was
      // built. With 3 levels, 1 to 3 pass and 0 or 4 is refused, not corrected.
      const int levels = Dimension_Levels(session_id(), Rep_Type_Dict());
      if (Number("OBJ_LEVEL") < 1 || Number("OBJ_LEVEL") > levels) {
        Execute_Error(INVALID_FIELD_DATA);
        ok = LOGIC_FALSE;
      }
    };
}

void TQ_GL_Income_Statement_Analysis::Add_Filter_List() { Offer_Line_Dicts(); }

// The order matters: the dimension has to be selected before its levels and objects are read, and
// the period numbers at the end are derived from the two date controls, so the dates must be in
// place by then.
void TQ_GL_Income_Statement_Analysis::Defaults() {
  TQ_Statement::Defaults();
  if (auto* types = dynamic_cast<O_ComboBox*>(Ctrl("REP_TYPE"))) {
    // Emptied first, so that running the defaults again does not list the dimensions twice.
    types->Items_Count(0);
    types->Add_Item("CC", "CC_ID", "مركز تكلفة", "Cost Center");
    types->Add_Item("PRJ", "PRJ_ID", "نشاط/ مشروع", "Project");
    types->Add_Item("ID", "ID_ID", "الرقم التحليلي", "Analytical No");
    load_distr_dicts(session_id(), "GL");
    Fill_Combo_With_Module_Dicts(*types);
    types->Selected_Item(0);
  }
  // Called outright, so the form's state does not depend on whether selecting an item above raised
  // the change event. A repeated load does no harm, as loading starts by clearing both lists.
  Rep_TypeChangeValue();
  Dimension_Changed();
  for (const char* id : {"INCLUDE_NON_POSTED", "NO_UPPER_LEVEL", "EXCLUDE_CLOSE_AC"}) Set(id, "1");
  for (const char* id : {"SHOW_REF_NO", "INCLUDE_ZERO_DATA"}) Set(id, "0");
  Set("FROM_PERIOD", Three_Digits(get_period_num(session_id(), "GL", Text("FROM_DATE"))));
  Set("TO_PERIOD", Three_Digits(get_period_num(session_id(), "GL", Text("TO_DATE"))));
}

void TQ_GL_Income_Statement_Analysis::Titles(int, const std::string& aitem, const std::string& litem, std::string& a,
                                             std::string& l) const {
  a = "تحليل قائمة دخل " + aitem;
  l = litem + " Analysis Income Statment Report";
}

// The level is set before the load because the load reads it. Going from a dimension of 5 levels
// to one of 3 thus puts 3 in OBJ_LEVEL instead of leaving a level the new format lacks.
void TQ_GL_Income_Statement_Analysis::Dimension_Changed() {
  Set("OBJ_LEVEL", std::to_string(Dimension_Levels(session_id(), Rep_Type_Dict())));
  LoadBtnClick();
}

// Both lists are cleared before the first possible return, so a missing dictionary, an empty
// result or a failed query leaves them empty and never showing another dimension's codes.
void TQ_GL_Income_Statement_Analysis::LoadBtnClick() {
  f_obj_list->Clear_list();
  f_selected_list->Clear_list();
  const O_Dict* dict = Dimension(session_id(), Rep_Type_Dict());
  if (dict == nullptr || dict->Table_Info() == nullptr) return;
  // The level is clamped here as well as validated in the control, so the query gets a level the
  // format has: with 4 levels, 0 is read as 1 and 9 as 4.
  const int level = std::clamp(Number("OBJ_LEVEL"), 1, Dimension_Levels(session_id(), dict->Id()));
  const std::string code = dict->AFld_Name();
  // The fixed condition "1 = 1" in the text below lets each optional condition be appended with a
  // plain "And".
  O_Query q;
  q.Name = "ISA_Objects";
  // The names as every report gives them: the short names, the full ones where those are empty.
  q.SQL = {"Select A." + code + " As ID, " + Code_Name_Columns(*dict, "A", "CODE_", false),
           "From &" + dict->Table_Info()->Name() + " A", "Where 1 = 1"};
  // A one-level dictionary needs no level condition. Otherwise level 3 lists the codes of level 3
  // plus the detail codes of levels 1 and 2, so a branch that ends early still appears; its
  // grouping codes above level 3 do not.
  if (dict->Format.Max_levels() > 1) {
    // The level is used twice in the condition, and each use gets a slot of its own.
    const std::string l1 = Bind_Slot(q.Bound_Values, platform::Value(static_cast<std::int64_t>(level)));
    const std::string l2 = Bind_Slot(q.Bound_Values, platform::Value(static_cast<std::int64_t>(level)));
    q.SQL.push_back("And ((A.ID_LEVEL = " + l1 + ") OR ((A.ID_LEVEL < " + l2 + ") And (A.DETAILED = \"1\")))");
  }
  // A blank filter adds nothing, as a bare "And" would make the statement invalid.
  if (const std::string filter = dict->Dict_Filter("A.", LOGIC_FALSE); !Trim_Text(filter).empty())
    q.SQL.push_back("And " + filter);
  q.SQL.push_back("Order By A." + code);
  const T_Result r = q.Open_Query(session_id());
  if (r != 0) {
    // A dimension without matching objects is no error: the lists just stay empty, with no
    // message.
    if (r != DATA_NOT_EXIST) Execute_Error(r);
    return;
  }
  for (q.First(); !q.Eof(); q.Next()) {
    const std::string id = q.AsText_trim("ID");
    std::string aname, lname;
    Code_Name_Values(q, "CODE_", aname, lname);
    // An empty name is replaced by the code, so no item is blank. The code also goes in as item
    // data, and it is what Sel_BtnClick compares and Criteria hands on.
    f_obj_list->Add_Item(aname.empty() ? id : aname, lname.empty() ? id : lname, id, id);
  }
  f_obj_list->Refresh_Lists();
}

// Adds a copy of the current object at the end of the selection; the source list keeps it.
// Duplicates are detected by code, not by name, so that no object gets two columns.
void TQ_GL_Income_Statement_Analysis::Sel_BtnClick() {
  const int i = f_obj_list->Selected_Item();
  if (i < 0) return;
  const std::string id = f_obj_list->Get_Buffer_Item(i);
  for (int k = 0; k < f_selected_list->Items_Count(); ++k)
    if (f_selected_list->Get_Buffer_Item(k) == id) return;
  Copy_List_Item(i, *f_obj_list, *f_selected_list);
}

// Clearing first prevents duplicates, but it also discards an order arranged by hand: the
// selection takes the order of the object list.
void TQ_GL_Income_Statement_Analysis::Sel_All_BtnClick() {
  f_selected_list->Clear_list();
  Copy_List_Items(*f_obj_list, *f_selected_list);
}

void TQ_GL_Income_Statement_Analysis::Un_Sel_BtnClick() {
  if (const int i = f_selected_list->Selected_Item(); i >= 0) f_selected_list->Delete_Item(i);
}

void TQ_GL_Income_Statement_Analysis::Un_Sel_All_BtnClick() { f_selected_list->Clear_list(); }

// Index 0 and a negative index (nothing selected) both stop here. The selection then follows the
// moved item, so pressing the button again moves the same item on: from 3 to 2, then to 1.
void TQ_GL_Income_Statement_Analysis::Up_BtnClick() {
  const int i = f_selected_list->Selected_Item();
  if (i <= 0) return;
  Shift_List_Item(*f_selected_list, LOGIC_TRUE);
  f_selected_list->Selected_Item(i - 1);
}

void TQ_GL_Income_Statement_Analysis::Down_BtnClick() {
  const int i = f_selected_list->Selected_Item();
  // The last item cannot go further down: with 4 items, index 3 gives 3 + 1 >= 4 and returns.
  if (i < 0 || i + 1 >= f_selected_list->Items_Count()) return;
  Shift_List_Item(*f_selected_list, LOGIC_FALSE);
  f_selected_list->Selected_Item(i + 1);
}

T_Result TQ_GL_Income_Statement_Analysis::Check() const {
  // VALUE_NOT_ABOVE_ZERO is let through because Criteria raises a level below 2 to 2; other level
  // errors stop the report.
  if (const T_Result level = Check_Level(true); level != 0 && level != VALUE_NOT_ABOVE_ZERO) return level;
  if (Text("FROM_DATE").empty() || Text("TO_DATE").empty()) return INVALID_DATE;
  // Without a field for the dimension the movement could not be split by object.
  if (ISS_Dim_Field(session_id(), Rep_Type_Dict()).empty()) return INVALID_FIELD_DATA;
  return 0;
}

T_ISA_Criteria TQ_GL_Income_Statement_Analysis::Criteria() const {
  T_ISA_Criteria c;
  c.From_Date = Text("FROM_DATE");
  c.To_Date = Text("TO_DATE");
  c.Level = std::max(2, Number("LEVEL_NO"));  // a level below 2 becomes 2
  c.Posted_Only = !Flag("INCLUDE_NON_POSTED");
  c.Exclude_Close_AC = Flag("EXCLUDE_CLOSE_AC");
  c.Include_Zero = Flag("INCLUDE_ZERO_DATA");
  c.Dim_Dict = Rep_Type_Dict();
  // Derived from Dim_Dict, so it has to follow the line above.
  c.Dim_Field = ISS_Dim_Field(session_id(), c.Dim_Dict);
  // The list order is kept, and it fixes the column numbers: the first object becomes OBJ_1.
  for (int i = 0; i < f_selected_list->Items_Count(); ++i)
    c.Objects.push_back({f_selected_list->Get_Buffer_Item(i), f_selected_list->Get_AItem(i), f_selected_list->Get_LItem(i)});
  // The casts are there because this method is const. The condition lines and their values belong
  // together and are taken from the same form state.
  c.Object_Lines = const_cast<TQ_GL_Income_Statement_Analysis*>(this)->Extra_Obj_SQL();
  c.Object_Values = const_cast<TQ_GL_Income_Statement_Analysis*>(this)->Extra_Obj_Values();
  return c;
}

// ---------------------------------------------------------------------------------------------
// Report form

TR_GL_Income_Statement_Analysis::TR_GL_Income_Statement_Analysis(platform::Component* owner)
    : TR_Statement(owner, "R_GL_INCOME_STATEMENT_ANALYSIS", {{"TRANS_BALANCE", "رصيد الفترة", "Period Balance"}}) {
  // Each row is split into its objects' columns: an object without figures on a row reads 0.00,
  // not a figure missing.
  Zeros_Shown(true);
}

void TR_GL_Income_Statement_Analysis::Read_Criteria() {
  // If the request form is of another type, f_criteria stays as it was.
  if (auto* q = dynamic_cast<TQ_GL_Income_Statement_Analysis*>(RQForm())) f_criteria = q->Criteria();
  Show_Column("REF_NO", Get_Control_aslogic("SHOW_REF_NO") == LOGIC_TRUE);
  // A column per chosen object, in the order chosen, headed by its names.
  std::vector<T_Stmt_Column> objects;
  // These names must match those Fill writes: objects count from 0 here but columns from OBJ_1,
  // since amount 0 is the period balance.
  for (std::size_t i = 0; i < f_criteria.Objects.size(); ++i)
    objects.push_back({"OBJ_" + std::to_string(i + 1), f_criteria.Objects[i].AName, f_criteria.Objects[i].LName});
  Set_Run_Columns(objects);
}

// Turns the computed statement into printed rows: "H" heads a section, "A" is an account and "T" a
// total, gross or net line. A non-zero result returns before any row is added.
T_Result TR_GL_Income_Statement_Analysis::Fill(O_Data_Table& rows) {
  const T_Result result = Income_Statement_Analysis(session_id(), f_criteria, f_isa);
  if (result == STMT_UNCLASSIFIED_ACCOUNTS) {
    std::string codes;
    // The code list is read from f_isa even though the call did not succeed. The codes are joined
    // by commas, and the result is still returned so that the caller sees the failure.
    for (const std::string& code : f_isa.Unclassified) codes += (codes.empty() ? "" : ", ") + code;
    Show_Msg(Language(), "حسابات إيرادات أو مصروفات بلا نوع نتيجة ولها حركة: " + codes,
             "Revenue or expense accounts without a result class have movement: " + codes);
    return result;
  }
  if (result != 0) return result;
  // One slot for the period balance and one per object: 3 objects give 4 slots, TRANS_BALANCE and
  // OBJ_1 to OBJ_3.
  const std::size_t slots = f_criteria.Objects.size() + 1;
  // Pairs each amount with its column name and applies the sign of the account group. It stops at
  // the shorter of the two lengths.
  const auto amounts = [&](const std::vector<long double>& v, std::string_view group) {
    std::vector<std::pair<std::string, long double>> a;
    for (std::size_t i = 0; i < slots && i < v.size(); ++i)
      a.emplace_back(i == 0 ? std::string("TRANS_BALANCE") : "OBJ_" + std::to_string(i), Adjust_Group_Sign(group, v[i]));
    return a;
  };
  const t_gl_ac_result_text texts = Load_Ac_Result_Texts(session_id());
  const auto profit = [&](const char* ap, const char* lp, const char* as, const char* ls, int language) {
    return Get_Profit_Caption(session_id(), language, ap, lp, as, ls);
  };
  // Each part: its two sections (headed, their rows, totalled by the printed rows), then its gross
  // line over every row of the part, printed or not.
  for (int part = 0; part < 2; ++part) {
    // Part 0 covers types 0 and 1, part 1 covers types 2 and 3.
    for (int type = part * 2; type < part * 2 + 2; ++type) {
      std::vector<long double> sums(slots, 0);
      bool any = false;
      for (const T_ISA_Row& r : f_isa.Rows) {
        if (r.Type != type) continue;
        if (!any) {
          // Types 1 and 2 are headed as subtracted and type 3 as added; type 0 opens the statement
          // and has no prefix.
          const char* aprefix = type == 1 || type == 2 ? " يطرح  " : type == 3 ? " يضاف  " : "";
          const char* lprefix = type == 1 || type == 2 ? " Subtract  " : type == 3 ? " Add  " : "";
          Add_Row(rows, "H", "", aprefix + Get_Ac_Result_Caption(0, type, texts),
                  lprefix + Get_Ac_Result_Caption(1, type, texts), {});
          any = true;
        }
        Add_Row(rows, "A", r.Acc.Code, r.Acc.AName, r.Acc.LName, amounts(r.Amounts, r.Acc.Group), r.Acc.Ref_No);
        // Each amount gets the same sign as in the printed row, so the section total equals the
        // sum of the figures above it. Amounts must hold at least as many entries as there are
        // slots.
        for (std::size_t i = 0; i < slots; ++i) sums[i] += Adjust_Group_Sign(r.Acc.Group, r.Amounts[i]);
      }
      // A section without rows prints neither heading nor total; the gross line of its part is
      // still printed.
      if (!any) continue;
      std::vector<std::pair<std::string, long double>> total;
      // The sums already carry their signs, so they are paired with their columns directly;
      // passing them through the amounts lambda would apply the sign a second time.
      for (std::size_t i = 0; i < slots; ++i)
        total.emplace_back(i == 0 ? std::string("TRANS_BALANCE") : "OBJ_" + std::to_string(i), sums[i]);
      Add_Row(rows, "T", "", " إجمالى " + Get_Ac_Result_Caption(0, type, texts),
              " Total Of " + Get_Ac_Result_Caption(1, type, texts), total);
    }
    // The non-activity gross line carries its own words in both languages (else the Latin page shows
    // two identical gross lines).
    const char* asuffix = part == 1 ? " غير النشاط" : "";
    const char* lsuffix = part == 1 ? " Non Activity" : "";
    // A gross line mixes account groups, so it takes its sign from the fixed group "2". The net
    // line below uses the same group, which keeps the two comparable.
    Add_Row(rows, "T", "", profit(" مجمل ", "Gross ", asuffix, "", 0), profit(" مجمل ", "Gross ", "", lsuffix, 1),
            amounts(f_isa.Parts[static_cast<std::size_t>(part)], "2"));
  }
  Add_Row(rows, "T", "", profit("صـافى ", "Net ", "", "", 0), profit("صـافى ", "Net ", "", "", 1),
          amounts(f_isa.Net(), "2"));
  return 0;
}

// Describes the criteria the figures were computed with, not the present state of the form's
// controls. If the dimension's dictionary is not found, the last line holds only its opening
// words.
std::vector<std::string> TR_GL_Income_Statement_Analysis::Header_Lines(bool arabic) const {
  const bool non_posted = !f_criteria.Posted_Only;
  std::string objects = arabic ? "على مستوى " : "For ";
  if (const O_Dict* dict = Dimension(session_id(), f_criteria.Dim_Dict))
    objects += arabic ? dict->Obj_Name.AText() : dict->Obj_Name.LText();
  return {(arabic ? "فى الفتـرة مـن " : "From Date ") + f_criteria.From_Date + (arabic ? "  وحتــــى " : "  To Date ") +
              f_criteria.To_Date,
          (arabic ? "يشمل الحسـابات حتى المسـتوى " : "Include Accounts Up To Level ") + std::to_string(f_criteria.Level),
          std::string(non_posted ? (arabic ? "يشمــل الحـركة غيـر المــرحلــة" : "Include Non Posted Transaction")
                                 : (arabic ? "لايشمـل الحـركة غير المرحــلة" : "Not Include Non Posted Transaction")),
          objects};
}

void Register_Object_Statement_Forms() {
  // The ids registered here must stay the same as the one in Analysis_Decl and the report id given
  // to both constructors.
  Register_Form_Class("Q_GL_INCOME_STATEMENT_ANALYSIS",
                      [](platform::Component* o) -> o_Abs_form* { return new TQ_GL_Income_Statement_Analysis(o); });
  Register_Form_Class("R_GL_INCOME_STATEMENT_ANALYSIS",
                      [](platform::Component* o) -> o_Abs_form* { return new TR_GL_Income_Statement_Analysis(o); });
}

}  // namespace zyl
