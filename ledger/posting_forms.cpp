/*
 * Provides the forms over the ledger's posting services: one gathers JV types in a list and posts
 * or un-posts their vouchers in bulk, the other handles waiting documents that come from other
 * modules. Both classes serve posting and un-posting through f_unposting, which picks the
 * declaration, the texts and the service called. Controls are found by their Id, so the names in
 * the declarations and in the methods must agree. A click asks for confirmation, then runs the
 * work and leaves its answer in F_Last_Result; the bulk form goes through Do_Process, while the
 * document form calls its run directly so that documents succeed or fail separately.
 */
#include "ledger/posting_forms.h"

#include <algorithm>
#include <map>

#include "controls/combo_box.h"
#include "controls/choice_controls.h"
#include "controls/data_control.h"
#include "controls/list_box.h"
#include "controls/list_utils.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "dictionary/periods.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/text.h"
#include "ledger/form_widgets.h"
#include "ledger/jv_preview.h"
#include "ledger/module_jvr.h"
#include "platform/ui/buttons.h"
#include "platform/ui/lists.h"

namespace zyl {

namespace {

// A check box that is not on the form reads as not checked, so callers need not know which
// declaration was built.
bool Box_Checked(platform::Component* form, std::string_view id) {
  auto* box = Field_Input<platform::CheckBox>(form, id);
  return box && box->checked();
}

void Check_Box(platform::Component* form, std::string_view id, bool on) {
  if (auto* box = Field_Input<platform::CheckBox>(form, id)) box->set_checked(on);
}

// A null control is passed over, which lets callers hand in the answer of Ctrl without testing it.
void Enable_Ctrl(O_Control* c, bool on) {
  if (c) c->Ctrl_Mode(on ? T_Control_Mode::CONTROL_IS_EDITED : T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
}

// Room under the toolbar for the type lists, the move buttons and the criteria box. The declared
// fields start from top + 170 - 20 = top + 150 while the criteria box reaches down to top + 108 +
// 48 = top + 156, which is why their declaration leaves row 0 unused.
constexpr int kLists_Height = 170;

const T_Form_Decl& Post_Decl(bool unposting) {
  using K = T_Decl_Kind;
  // DEL_ILLEGAL_DETAILS must stay the last entry: the un-posting declaration copies this list up
  // to, but not including, its end. A control added after it would be dropped from un-posting in
  // its place.
  static const std::vector<T_Ctrl_Decl> ctrls = {
      {.Id = "FROM_DATE", .Kind = K::dkDate, .ACaption = "من تاريخ", .LCaption = "From Date", .Row = 1},
      {.Id = "TO_DATE", .Kind = K::dkDate, .ACaption = "حتى تاريخ", .LCaption = "To Date", .Row = 1, .Col = 1},
      {.Id = "FROM_NUM", .ACaption = "من رقم", .LCaption = "From Number", .Row = 2},
      {.Id = "TO_NUM", .ACaption = "إلى رقم", .LCaption = "To Number", .Row = 2, .Col = 1},
      {.Id = "FROM_REF_NO", .ACaption = "من رقم مستند", .LCaption = "From Ref No", .Row = 3},
      {.Id = "TO_REF_NO", .ACaption = "إلى رقم مستند", .LCaption = "To Ref No", .Row = 3, .Col = 1},
      {.Id = "DEL_ILLEGAL_DETAILS", .Kind = K::dkCheck, .ACaption = "مسح البيانات غير المتناسقة",
       .LCaption = "Del Illegal Details", .Row = 4, .Caption_Width = 0},
  };
  static const T_Form_Decl post{.Id = "P_GL_NEW_POST",
                                .ACaption = "إجراء الترحيل إلى الأستاذ العام",
                                .LCaption = "Perform Posting Procedure",
                                .Width = 640,
                                .Columns = 2,
                                .Caption_Width = 110,
                                .Ctrls = ctrls};
  static const T_Form_Decl unpost{.Id = "P_GL_UNPOST",
                                  .ACaption = "إلغاء الترحيل إلى الأستاذ العام",
                                  .LCaption = "Cancel Posting Procedure",
                                  .Width = 640,
                                  .Columns = 2,
                                  .Caption_Width = 110,
                                  .Ctrls = {ctrls.begin(), ctrls.end() - 1}};
  return unposting ? unpost : post;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Bulk posting and un-posting

TP_GL_Post_Base::TP_GL_Post_Base(platform::Component* owner, bool unposting)
    : O_PForm(owner), f_unposting(unposting) {
  // This handler does the work without asking. The confirmation belongs to Fire_Posting_Click,
  // which Set_Form_Defaults ties to the button.
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("بـدء عمليـة الترحيــل", "Fire Posting Operation");
  prop->OnDoIt = [this](platform::Component*) { Run(); };
  const int top = O_Custom_Bar::kHeight;
  Build_Form_Decl(*this, Post_Decl(unposting), top + kLists_Height - 20);
  // The JV types not chosen and those chosen: each row shows the type and its name in the form's
  // language and keeps the type as its value in both.
  const auto list = [this](const char* name, int left, const char* arabic, const char* latin) {
    auto* l = new O_ListBox(this);
    l->set_name(name);
    l->ID(name);
    l->set_parent(this);
    l->Caption().Assign(arabic, latin);
    l->caption_align(t_caption_align::caTop);
    l->Edit_Width(270);
    l->set_bounds(left, top + 4, 270, 100);
    return l;
  };
  f_from = list("FROM_JVR_LIST", kDecl_Margin, "من صندوق الوميات", "From JVR Box");
  // The right-hand list ends one margin short of the declared form width of 640, mirroring the
  // left-hand one.
  f_to = list("TO_JVR_LIST", 640 - kDecl_Margin - 270, "الى صندوق اليوميات المراد ترحيلها",
              "To Required JVR Box For Posting");
  const auto button = [this](const char* name, const char* text, int row) {
    auto* b = new platform::PushButton(this);
    b->set_name(name);
    b->set_parent(this);
    b->set_text(text);
    // The buttons are centred on the 640 wide form, from 296 to 344. Rows are 22 apart, so the
    // fourth ends at top + 20 + 66 + 20 = top + 106, just above the criteria box at top + 108.
    b->set_bounds(320 - 24, top + 20 + row * 22, 48, 20);
    return b;
  };
  f_move_one = button("Move_One", ">", 0);
  f_move_all = button("Move_All", ">>", 1);
  f_return_one = button("Return_One", "<", 2);
  f_return_all = button("Return_all", "<<", 3);
  // The selection is passed on untested, as Move_One and Return_One turn away an index outside
  // their list.
  f_move_one->on_click = [this](platform::Component&) { Move_One(f_from->Selected_Item()); };
  f_move_all->on_click = [this](platform::Component&) { Move_All(); };
  f_return_one->on_click = [this](platform::Component&) { Return_One(f_to->Selected_Item()); };
  f_return_all->on_click = [this](platform::Component&) { Return_All(); };
  f_choose = new o_radiogroupbox(this);
  f_choose->set_name("CHOOSE");
  f_choose->ID("CHOOSE");
  f_choose->set_parent(this);
  f_choose->set_bounds(kDecl_Margin, top + 108, 640 - 2 * kDecl_Margin, 48);
  f_choose->Caption().Assign("نوعيـة الترحيــل", "Posting Criteria");
  // The un-posting form's choices speak of what it does, not of posting.
  f_choose->add_radio("0", " التاريخ", unposting ? "  By Date" : "  Posting By Date");
  // The radios' order is the order of T_Posting_Choice, because Request casts the checked index
  // straight to it. A new criterion has to take the same place in both.
  f_choose->add_radio("1", " الرقم", unposting ? "  By Number" : "  Posting By Number");
  f_choose->add_radio("2", " رقم المستند", unposting ? "  By Ref No" : "  Posting By Ref No");
  f_choose->Columns_Count(3);
  f_choose->RadioChecked(0);
  // Set after the first radio is checked, so that first check does not call Choose. The fields get
  // their first state from Fill_Type_Lists.
  f_choose->OnChangeValue = [this](O_Control&) { Choose(f_choose->RadioChecked()); };
  if (!unposting) Check_Box(this, "DEL_ILLEGAL_DETAILS", true);
}

// Answers null when the id is unknown or its control is not an O_Control. Request and
// Fill_Type_Lists use the answer without a test, so both declarations must keep the date, number
// and reference fields.
O_Control* TP_GL_Post_Base::Ctrl(std::string_view id) const { return dynamic_cast<O_Control*>(Get_Control(id)); }

void TP_GL_Post_Base::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  OnDoIt([this](platform::Component&) { Fire_Posting_Click(); });
}

// May run before the constructor has made the buttons. The four are made together, so testing the
// first is enough.
void TP_GL_Post_Base::Language(T_Language language) {
  O_PForm::Language(language);
  // The arrows point from the types not chosen to the chosen ones, whose lists change sides with
  // the reading direction.
  if (!f_move_one) return;
  const bool rtl = right2left();
  f_move_one->set_text(rtl ? "<" : ">");
  f_move_all->set_text(rtl ? "<<" : ">>");
  f_return_one->set_text(rtl ? ">" : "<");
  f_return_all->set_text(rtl ? ">>" : "<<");
}

// The lists are filled on the first activation and not again, so coming back to the form keeps the
// types already chosen and the dates typed. The base class's answer is returned whether or not the
// fill found anything.
T_Result TP_GL_Post_Base::Activate_Form() {
  const T_Result r = O_PForm::Activate_Form();
  if (!f_filled) {
    // Set before the fill, so an activation raised during it would not start a second one.
    f_filled = true;
    Fill_Type_Lists();
  }
  return r;
}

// Brings the form to its starting state: no type chosen, the dates on the open periods, the
// criterion by date. When the query fails the lists stay empty, the move buttons end up disabled,
// and the dates are still set.
void TP_GL_Post_Base::Fill_Type_Lists() {
  f_from->Clear_list();
  f_to->Clear_list();
  O_Query q;
  q.Name = "JVR_Types";
  q.SQL = {"Select JVR_TYPE, ANAME, LNAME", "From &JVR_TYPE_TBL", "Order By JVR_TYPE"};
  if (q.Open_Query(session_id()) == 0)
    for (q.First(); !q.Eof(); q.Next()) {
      const std::string type = q.AsText_trim("JVR_TYPE");
      f_from->Add_raw_Item(type + " " + q.AsText_trim("ANAME"), type + " " + q.AsText_trim("LNAME"), type, type,
                           nullptr);
    }
  f_from->Refresh_Lists();
  // The dates start as the open window of the GL periods.
  if (const o_periods_basic* p = get_session_periods(session_id(), "GL"); p && p->Initialized() == LOGIC_TRUE) {
    std::string from, to;
    p->Start_Date_Of_Period(p->First_Open(), from);
    p->End_Date_Of_Period(p->Last_Open(), to);
    Ctrl("FROM_DATE")->AsText(from);
    Ctrl("TO_DATE")->AsText(to);
  }
  Refresh_Lists();
  Choose(0);
}

// The type is given as the item's value for both languages, so the Latin buffer yields the bare
// types whatever language the form shows.
const T_Strings& TP_GL_Post_Base::Chosen_Types() const { return f_to->Items_Buffer_Latin(); }
const T_Strings& TP_GL_Post_Base::Other_Types() const { return f_from->Items_Buffer_Latin(); }

// Has to follow each change to the lists: it matches the buttons to what is left to move and gives
// up the number criterion when the chosen list no longer holds one type. Adding a second type
// while "By Number" is checked puts the form back to dates.
void TP_GL_Post_Base::Refresh_Lists() {
  f_move_one->set_enabled(f_from->Items_Count() > 0);
  f_move_all->set_enabled(f_from->Items_Count() > 0);
  f_return_one->set_enabled(f_to->Items_Count() > 0);
  f_return_all->set_enabled(f_to->Items_Count() > 0);
  // By number only while exactly one type is chosen.
  if (f_to->Items_Count() != 1 && Choice() == 1) Choose(0);
}

// Move_List_Item takes no index, so the item is selected first. An index of -1 or one past the end
// changes nothing.
void TP_GL_Post_Base::Move_One(int index) {
  if (index < 0 || index >= f_from->Items_Count()) return;
  f_from->Selected_Item(index);
  Move_List_Item(*f_from, *f_to);
  Refresh_Lists();
}

void TP_GL_Post_Base::Move_All() {
  // The count is read once and the first item is taken each time, since the rest move up as the
  // list shrinks. The fixed count also ends the loop should a move leave the list unchanged.
  for (int n = f_from->Items_Count(); n > 0; --n) {
    f_from->Selected_Item(0);
    Move_List_Item(*f_from, *f_to);
  }
  Refresh_Lists();
}

// The reverse of Move_One. Returning one of two chosen types leaves one, which makes the number
// criterion available again.
void TP_GL_Post_Base::Return_One(int index) {
  if (index < 0 || index >= f_to->Items_Count()) return;
  f_to->Selected_Item(index);
  Move_List_Item(*f_to, *f_from);
  Refresh_Lists();
}

// Leaves no chosen type, so a criterion by number falls back to dates in Refresh_Lists and
// Fire_Posting_Click refuses to run until a type is moved over.
void TP_GL_Post_Base::Return_All() {
  for (int n = f_to->Items_Count(); n > 0; --n) {
    f_to->Selected_Item(0);
    Move_List_Item(*f_to, *f_from);
  }
  Refresh_Lists();
}

// A negative index from the radio box counts as the first criterion, by date, as does a box not
// made yet.
int TP_GL_Post_Base::Choice() const { return f_choose ? std::max(0, f_choose->RadioChecked()) : 0; }

// Settles the criterion and opens just the pair of fields that belongs to it. Asking for 1 with
// two types chosen becomes 0: the radio is set back and the date fields are the ones that can be
// edited.
void TP_GL_Post_Base::Choose(int choice) {
  if (choice == 1 && f_to->Items_Count() != 1) choice = 0;
  if (choice < 0) choice = 0;
  // Setting the radio only when it differs ends any round trip through OnChangeValue, which calls
  // this method again.
  if (f_choose->RadioChecked() != choice) f_choose->RadioChecked(choice);
  Enable_Ctrl(Ctrl("FROM_DATE"), choice == 0);
  Enable_Ctrl(Ctrl("TO_DATE"), choice == 0);
  Enable_Ctrl(Ctrl("FROM_NUM"), choice == 1);
  Enable_Ctrl(Ctrl("TO_NUM"), choice == 1);
  Enable_Ctrl(Ctrl("FROM_REF_NO"), choice == 2);
  Enable_Ctrl(Ctrl("TO_REF_NO"), choice == 2);
}

// Copies the three ranges whatever the criterion is; the service picks the pair it needs by
// choice. The values are trimmed here, so a field of blanks reaches the service as empty.
T_Posting_Request TP_GL_Post_Base::Request() const {
  T_Posting_Request r;
  r.jv_types = Chosen_Types();
  r.choice = static_cast<T_Posting_Choice>(Choice());
  r.from_date = Trim_Text(Ctrl("FROM_DATE")->AsText());
  r.to_date = Trim_Text(Ctrl("TO_DATE")->AsText());
  r.from_no = Trim_Text(Ctrl("FROM_NUM")->AsText());
  r.to_no = Trim_Text(Ctrl("TO_NUM")->AsText());
  r.from_ref = Trim_Text(Ctrl("FROM_REF_NO")->AsText());
  r.to_ref = Trim_Text(Ctrl("TO_REF_NO")->AsText());
  // The cast is there because Box_Checked takes a form that is not const; the box is just read.
  r.delete_illegal_details = !f_unposting && Box_Checked(const_cast<TP_GL_Post_Base*>(this), "DEL_ILLEGAL_DETAILS");
  return r;
}

// Reads the controls anew at the moment of the run and leaves the service's answer in F_Op_Error.
void TP_GL_Post_Base::Run() {
  const T_Posting_Request request = Request();
  F_Op_Error = f_unposting ? Fire_UnPosting(session_id(), request) : Fire_Posting(session_id(), request);
}

T_Result TP_GL_Post_Base::Fire_Posting_Click() {
  // Tested before the confirmation, so the user is not asked to agree to a run that the service
  // would refuse.
  if (Chosen_Types().empty()) {
    Execute_Error(GL_MSG_EMPTY_JVR_TYPE);
    return F_Last_Result = GL_MSG_EMPTY_JVR_TYPE;
  }
  const bool go =
      f_unposting
          ? confirm_msg("سـيقوم النظـام بعمل إلغـاء للترحيل تبعـاً للبيانات المدخلة ... هل تريد الأستمرار",
                        "System Will Cancel Posting Effect According To your Choices ... Do You Want To continue") ==
                LOGIC_TRUE
          : confirm_msg("سيقوم النظام بترحيل القيود إلى دفتر الأسـتاذ ..... هل تريـد الأستمـــرار",
                        "System will Post Journal Vouchers According to your Choices .... Do You Want to continue") ==
                LOGIC_TRUE;
  // A declined confirmation answers -2 and shows no message, and nothing has been changed at that
  // point.
  if (!go) return F_Last_Result = -2;
  // The run is the service's, in the process road's unit of work with its audit row; a refusal of
  // the service (no type, reversed or closed dates, an unknown reference) is shown by the road.
  F_Last_Result = Do_Process();
  if (F_Last_Result == 0) Execute_Error(OPERATION_DONE);
  return F_Last_Result;
}

// ---------------------------------------------------------------------------------------------
// Module documents

const char* const kPosting_Modules[6] = {"AR", "AP", "CB", "PN", "FA", "ST"};

// Both lists must keep the order and the six entries of kPosting_Modules. The form puts a blank
// item first, so the entry at index i is item i + 1: CB, at index 2, is item 3, and Module() turns
// that 3 back into CB.
const std::vector<std::pair<std::string, std::string>>& Posting_Module_Names(T_Language language) {
  static const std::vector<std::pair<std::string, std::string>> latin = {
      {"AR", "Accounts Receivable"}, {"AP", "Accounts Payables"}, {"CB", "Cashbox and Banks"},
      {"PN", "Promissory Notes"},    {"FA", "Fixed Assets"},      {"ST", "Stock Control"}};
  static const std::vector<std::pair<std::string, std::string>> arabic = {
      {"AR", "حسابات المقبوضات"}, {"AP", "حسابات المدفوعات"}, {"CB", "الصندوق والبنوك"},
      {"PN", "أوراق القبض والدفع"}, {"FA", "الأصول الثابتة"},  {"ST", "المخزون"}};
  return language == T_Language::ARABIC ? arabic : latin;
}

// Gives one entry per document, not per row. A document whose rows carry two dates within the
// range appears once, with the later one. The list is emptied first, so a failing query leaves no
// entries of an earlier read.
T_Result Read_Waiting_Docs(std::string_view session_id, std::string_view from_date, std::string_view to_date,
                           std::string_view module, std::string_view dict_id, std::vector<T_Waiting_Doc>& docs) {
  docs.clear();
  O_Query q;
  q.Name = "Waiting_Module_Docs";
  // The value goes into the query's bound values and the answer stands for it in the SQL text, so
  // typed text does not become part of the statement.
  const auto bind = [&](std::string_view v) { return Bind_Slot(q.Bound_Values, platform::Value(std::string(v))); };
  q.SQL = {"Select SOURCE_MODULE, DICT_ID, JVR_TYPE, DOC_ID, MAX(TRANS_DATE) As TRANS_DATE",
           "From &GL_MODULE_JV_TBL", "Where POSTED = \"0\""};
  if (!Trim_Text(from_date).empty()) q.SQL.push_back("And TRANS_DATE >= " + bind(Trim_Text(from_date)));
  if (!Trim_Text(to_date).empty()) q.SQL.push_back("And TRANS_DATE <= " + bind(Trim_Text(to_date)));
  if (!Trim_Text(module).empty()) {
    q.SQL.push_back("And SOURCE_MODULE = " + bind(Trim_Text(module)));
    // A dictionary id narrows the read only inside a chosen module; without one it is ignored.
    if (!Trim_Text(dict_id).empty()) q.SQL.push_back("And DICT_ID = " + bind(Trim_Text(dict_id)));
  }
  q.SQL.push_back("Group By SOURCE_MODULE, DICT_ID, JVR_TYPE, DOC_ID");
  q.SQL.push_back("Order By SOURCE_MODULE, DICT_ID, JVR_TYPE, DOC_ID");
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (q.First(); !q.Eof(); q.Next())
    docs.push_back({q.AsText_trim("SOURCE_MODULE"), q.AsText_trim("DICT_ID"), q.AsText_trim("JVR_TYPE"),
                    q.AsText_trim("DOC_ID"), q.AsText_trim("TRANS_DATE")});
  return 0;
}

namespace {

const T_Form_Decl& Module_Decl(bool unposting) {
  using K = T_Decl_Kind;
  static const std::vector<T_Ctrl_Decl> common = {
      {.Id = "FROM_DATE", .Kind = K::dkDate, .ACaption = "من تاريخ", .LCaption = "From Date"},
      {.Id = "TO_DATE", .Kind = K::dkDate, .ACaption = "إلى تاريخ", .LCaption = "To Date", .Col = 1},
      {.Id = "SELECTED_MODULE", .Kind = K::dkCombo, .ACaption = "قيود من برنامج", .LCaption = "JV From Module",
       .Row = 1},
      {.Id = "SELECTED_DICT", .ACaption = "نوع المستند", .LCaption = "Doc.Type", .Row = 1, .Col = 1},
  };
  // Starts as a copy of the shared fields, so a field added to common reaches both forms. The
  // fields added here exist for posting alone, and code that may run while un-posting must cope
  // with their absence.
  static std::vector<T_Ctrl_Decl> posting = [] {
    std::vector<T_Ctrl_Decl> c = common;
    c.push_back({.Id = "PREVIEW_ONLY", .Kind = K::dkCheck, .ACaption = "للمراجعة فقط", .LCaption = "Preview Only",
                 .Row = 2, .Caption_Width = 0});
    c.push_back({.Id = "OPTIMIZE", .Kind = K::dkCheck, .ACaption = "إختصار القيد", .LCaption = "Optimize JVR",
                 .Row = 2, .Col = 1, .Caption_Width = 0});
    c.push_back({.Id = "JVR_TYPE_ID", .ACaption = "رقم اليومية", .LCaption = "JVR Type", .Row = 3});
    c.push_back({.Id = "JV_DATE_IS_DOC_DATE", .Kind = K::dkCheck, .ACaption = "تاريخ القيد هو تاريخ المستند",
                 .LCaption = "JV Date = Doc Date", .Row = 3, .Col = 1, .Caption_Width = 0});
    c.push_back({.Id = "TRANS_DATE", .Kind = K::dkDate, .ACaption = "تاريخ القيد", .LCaption = "Transaction Date",
                 .Row = 4});
    return c;
  }();
  static const T_Form_Decl post{.Id = "P_GL_MODULE_POSTING",
                                .ACaption = "ترحيل قيود المستندات",
                                .LCaption = "Posting Doc. JV",
                                .Width = 620,
                                .Columns = 2,
                                .Caption_Width = 110,
                                .Ctrls = posting};
  static const T_Form_Decl unpost{.Id = "P_GL_MODULE_UNPOSTING",
                                  .ACaption = "إلغاء ترحيل قيود المستندات",
                                  .LCaption = "Cancel Doc. JV Posting",
                                  .Width = 620,
                                  .Columns = 2,
                                  .Caption_Width = 110,
                                  .Ctrls = common};
  return unposting ? unpost : post;
}

}  // namespace

TP_GL_MODULE_POSTING::TP_GL_MODULE_POSTING(platform::Component* owner, bool unposting)
    : O_PForm(owner), f_unposting(unposting) {
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("بـدء عمليـة الترحيــل", "Fire Posting Operation");
  Build_Form_Decl(*this, Module_Decl(unposting), O_Custom_Bar::kHeight);
  if (auto* data = dynamic_cast<O_PreComboBox*>(find_component("SELECTED_MODULE"))) {
    // The program makes declared combos data controls: their lists are theirs to show in either language.
    data->clear_Lists();
    // The blank first item stands for "no module chosen", and the index arithmetic in both Module
    // methods counts on it. The plain combo below gets one too.
    data->Add_Item("", "", "", "");
    const auto& arabic = Posting_Module_Names(T_Language::ARABIC);
    const auto& latin = Posting_Module_Names(T_Language::LATIN);
    for (std::size_t i = 0; i < latin.size(); ++i)
      data->Add_Item(latin[i].first, latin[i].first, i < arabic.size() ? arabic[i].second : latin[i].second,
                     latin[i].second);
    data->Selected_Item(0);
  } else if (auto* combo = Field_Input<platform::ComboBox>(this, "SELECTED_MODULE")) {
    std::vector<std::string> items{""};
    for (const auto& [id, name] : Posting_Module_Names(T_Language::LATIN)) items.push_back(name);
    combo->set_items(items);
    combo->set_item_index(0);
  }
  if (!unposting) {
    // By the time of the click the box has its new state. Passing that state back through the
    // setter applies what depends on it, so a click and a call from code end in the same place.
    if (auto* box = Field_Input<platform::CheckBox>(this, "OPTIMIZE"))
      box->on_click = [this](platform::Component&) { Optimize(Optimize()); };
    if (auto* box = Field_Input<platform::CheckBox>(this, "JV_DATE_IS_DOC_DATE"))
      box->on_click = [this](platform::Component&) { JV_Date_Is_Doc_Date(JV_Date_Is_Doc_Date()); };
    // Called once the declared controls exist, to give the document date box and TRANS_DATE a
    // matching first state.
    Optimize(false);
  }
}

O_Control* TP_GL_MODULE_POSTING::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(Get_Control(id));
}

void TP_GL_MODULE_POSTING::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  OnDoIt([this](platform::Component&) { Fire_Posting_Click(); });
}

// Item 1 gives AR and item 6 gives ST. Item 0, no selection or a form without the combo gives an
// empty id, with which Run reads the documents of every module.
std::string TP_GL_MODULE_POSTING::Module() const {
  auto* self = const_cast<TP_GL_MODULE_POSTING*>(this);
  int i = 0;
  if (auto* data = dynamic_cast<O_PreComboBox*>(self->find_component("SELECTED_MODULE")))
    i = data->Selected_Item();
  else if (auto* combo = Field_Input<platform::ComboBox>(self, "SELECTED_MODULE"))
    i = combo->item_index();
  return i > 0 && i <= 6 ? kPosting_Modules[i - 1] : std::string();
}

// An id that is not among the six selects the blank item and closes the document type field.
// Without a combo the method leaves that field untouched.
void TP_GL_MODULE_POSTING::Module(std::string_view module_id) {
  int index = 0;
  for (int i = 0; i < 6; ++i)
    if (module_id == kPosting_Modules[i]) index = i + 1;
  if (auto* data = dynamic_cast<O_PreComboBox*>(find_component("SELECTED_MODULE")))
    data->Selected_Item(index);
  else if (auto* combo = Field_Input<platform::ComboBox>(this, "SELECTED_MODULE"))
    combo->set_item_index(index);
  else
    return;
  // A document type belongs to a module: only with a module chosen.
  Enable_Ctrl(Ctrl("SELECTED_DICT"), index > 0);
}

bool TP_GL_MODULE_POSTING::Optimize() const {
  return Box_Checked(const_cast<TP_GL_MODULE_POSTING*>(this), "OPTIMIZE");
}

void TP_GL_MODULE_POSTING::Optimize(bool on) {
  Check_Box(this, "OPTIMIZE", on);
  // One voucher for many documents has one date: the document dates cannot be taken.
  if (on) Check_Box(this, "JV_DATE_IS_DOC_DATE", false);
  if (auto* box = Field_Input<platform::CheckBox>(this, "JV_DATE_IS_DOC_DATE")) box->set_enabled(!on);
  Enable_Ctrl(Ctrl("TO_DATE"), true);
  // Run last, because the box may just have been cleared above: this brings TRANS_DATE in line
  // with it. Turning optimising on therefore leaves TRANS_DATE open for the one date it needs.
  JV_Date_Is_Doc_Date(JV_Date_Is_Doc_Date());
}

bool TP_GL_MODULE_POSTING::Preview() const {
  return Box_Checked(const_cast<TP_GL_MODULE_POSTING*>(this), "PREVIEW_ONLY");
}

void TP_GL_MODULE_POSTING::Preview(bool on) { Check_Box(this, "PREVIEW_ONLY", on); }

bool TP_GL_MODULE_POSTING::JV_Date_Is_Doc_Date() const {
  return Box_Checked(const_cast<TP_GL_MODULE_POSTING*>(this), "JV_DATE_IS_DOC_DATE");
}

// The voucher date can be typed only while it is not taken from each document.
void TP_GL_MODULE_POSTING::JV_Date_Is_Doc_Date(bool on) {
  Check_Box(this, "JV_DATE_IS_DOC_DATE", on);
  Enable_Ctrl(Ctrl("TRANS_DATE"), !on);
}

T_Result TP_GL_MODULE_POSTING::Fire_Posting_Click() {
  const bool go =
      f_unposting
          ? confirm_msg("سيقوم النظام بألغاء ترحيل القيود من دفتر الأسـتاذ ..... هل تريـد الأستمـــرار",
                        "System will Cancel Post Journal Vouchers  .... Do You Want to continue") == LOGIC_TRUE
          : confirm_msg("سيقوم النظام بترحيل القيود إلى دفتر الأسـتاذ ..... هل تريـد الأستمـــرار",
                        "System will Post Journal Vouchers According to your Choices .... Do You Want to continue") ==
                LOGIC_TRUE;
  if (!go) return F_Last_Result = -2;
  // Reset before the run, as Run adds to the counts and stores a document's failure only while
  // F_Last_Result is still 0.
  Posted_Count = 0;
  Failed_Count = 0;
  F_Last_Result = 0;
  // Each document (or optimised run) is its own unit of work in the service, so that a failing
  // document leaves the others posted: no enclosing transaction here.
  if (f_unposting)
    Run_UnPosting();
  else
    Run();
  // "Preview Only" wrote the vouchers into this instance's preview: the report shows them (and
  // removes them when it is closed), as the other voucher-making processes do. A document refused
  // is still told first; the others' vouchers are shown.
  const bool show_preview = !f_unposting && Preview() && Posted_Count > 0;
  if (F_Last_Result != 0)
    Execute_Error(OPERATION_NOT_DONE);
  else if (!show_preview)
    Execute_Error(OPERATION_DONE);
  if (show_preview) Show_JV_Preview(*this);
  return F_Last_Result;
}

// Reads the waiting documents that fit the form and posts them one by one or, when optimising, in
// one list per source module. A failing read ends the run with nothing posted; an empty read
// leaves both counts at 0 and the result at success.
void TP_GL_MODULE_POSTING::Run() {
  const std::string sid = session_id();
  std::vector<T_Waiting_Doc> docs;
  const std::string module = Module();
  if (const T_Result r = Read_Waiting_Docs(sid, Ctrl("FROM_DATE")->AsText(), Ctrl("TO_DATE")->AsText(), module,
                                           module.empty() ? "" : Ctrl("SELECTED_DICT")->AsText(), docs);
      r != 0) {
    F_Last_Result = r;
    return;
  }
  const std::string default_type = Trim_Text(Ctrl("JVR_TYPE_ID")->AsText());
  const std::string trans_date = Trim_Text(Ctrl("TRANS_DATE")->AsText());
  const T_Logic preview = Preview() ? LOGIC_TRUE : LOGIC_FALSE;
  if (!Optimize()) {
    for (const T_Waiting_Doc& d : docs) {
      // The type typed on the form is a fallback, used just for documents that carry none.
      const std::string type = d.JV_Type.empty() ? default_type : d.JV_Type;
      const std::string date = JV_Date_Is_Doc_Date() ? d.Trans_Date : trans_date;
      const T_Result r = Post_Module_Document(sid, d.Source_Module, type, preview, T_Module_Optimize::None, date,
                                              d.Doc_Id, d.Dict_Id, nullptr);
      if (r == 0) {
        ++Posted_Count;
      } else {
        ++Failed_Count;
        // The loop goes on after a failure, and the first one is kept as the answer; later ones
        // show only in Failed_Count.
        if (F_Last_Result == 0) F_Last_Result = r;
      }
    }
    return;
  }
  // Optimised: one list per source module, each run of one dictionary and type one voucher.
  std::map<std::string, T_GL_POST_DOC_LIST> lists;
  // The documents come sorted by dictionary, type and number within a module, and adding them in
  // that order keeps equal dictionaries and types next to each other in the list.
  for (const T_Waiting_Doc& d : docs) lists[d.Source_Module].Add(d.JV_Type, d.Dict_Id, d.Doc_Id);
  for (auto& [source, list] : lists) {
    const int count = list.Count();
    const T_Result r = Post_Module_Document_List(sid, list, default_type, preview, T_Module_Optimize::Both,
                                                 "ترحيل مستند ", "Posting Doc. ", trans_date, source);
    if (r == 0) {
      // A list succeeds or fails as a whole: four documents add 4 to Posted_Count when it
      // succeeds, while a refusal adds 1 to Failed_Count.
      Posted_Count += count;
    } else {
      Failed_Count += 1;
      if (F_Last_Result == 0) F_Last_Result = r;
    }
  }
}

// Hands the choice to the service in one call instead of looping over documents, so neither count
// changes. As in Run, a document type is passed on only together with a module.
void TP_GL_MODULE_POSTING::Run_UnPosting() {
  const std::string module = Module();
  F_Last_Result = UnPost_Module_Documents(session_id(), module, module.empty() ? "" : Ctrl("SELECTED_DICT")->AsText(),
                                          Ctrl("FROM_DATE")->AsText(), Ctrl("TO_DATE")->AsText());
}

}  // namespace zyl
