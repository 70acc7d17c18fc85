/*
 * Builds and runs three windows of the internal mail: an editor for a list of dictionary objects,
 * a window that writes or shows one message, and a mailbox with received, sent and deleted pages.
 * The mailbox borrows its messages from an O_Dureve, splits them over its grids by status, and
 * hands the message window a row key and a mode to open one. A new message belongs to the message
 * window until Take_Sent passes it on to the mailbox's sent list. Mode, row key and sender must be
 * set before Load_resalah, which reads them. Status changes go through O_Dureve::Mark, and the
 * unread counter is refreshed only when the shared mailbox is the one open.
 */
#include "messaging/dureve_forms.h"

#include <algorithm>
#include <tuple>

#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/memo.h"
#include "controls/panels.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/data_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/pages.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Row colours of the received grid, chosen in Paint_Received_Row: this one for rsUnread, the next
// for rsView, and white for every other status.
constexpr platform::Color kUnread_Color = 0xFFFF;
constexpr platform::Color kViewed_Color = 0xAAFFFF;

// Append takes the character '1' or '0', not a bool: with '1' the user may add rows, as in the
// editable object list, while the mail grids pass false.
O_Grid* New_Grid(platform::Component* owner, platform::WinControl* parent, std::string_view id, bool append) {
  auto* grid = new O_Grid(owner);
  grid->set_name(std::string(id));
  grid->set_parent(parent);
  grid->Append = append ? '1' : '0';
  return grid;
}

// Each tuple holds the column id, control type, Arabic caption, Latin caption and width, in that
// order. The place in the list becomes the column's order, counted from 0, so moving an entry
// moves the column.
void Add_Columns(
    O_Grid& grid,
    const std::vector<std::tuple<std::string, T_Control_Type, std::string, std::string, int>>& cols) {
  int order = 0;
  for (const auto& [id, kind, acaption, lcaption, width] : cols) {
    O_Column* col = grid.Add_column(id, kind);
    col->Caption().Assign(acaption, lcaption);
    col->Order(order++);
    col->Col_Width(width);
    col->Line_No(1);
    // A width of 0 marks a column that only carries data for the code, such as DICT_ID or the
    // serial of a mail row; it stays in the grid and can be read, but is hidden from the user.
    if (width == 0) col->Start_Mode(T_Control_Mode::CONTROL_IS_HIDDEN);
  }
}

// A grid bound to no table takes the form's session and language when the form starts.
void Start_Grid(O_Grid& grid, std::string_view session_id, T_Language language) {
  // The session id is set on the grid and then on each column it has at this moment, so the
  // columns must have been added before the start; one added later would be left without it.
  grid.session_id_external(session_id);
  for (int i = 0; i < grid.columncount(); ++i) grid.get_column(i)->session_id_external(session_id);
  grid.Language(language);
  grid.Adjust_Grid();
  grid.Init_Data();
}

// The status's numeric value is the index into both tables, so the enumerators must keep the order
// of these six captions. A new status needs an entry at the same place in both arrays.
std::string Status_Caption(T_Resalah_Status status, bool arabic) {
  static const char* const kLatin[] = {"Unread", "not Viewed", "Viewed", "Read", "Deleted", "Removed"};
  static const char* const kArabic[] = {"لم يقرأ", "لم يشاهد", "شوهد", "مقروء", "محذوف", "ملغى"};
  const auto i = static_cast<std::size_t>(status);
  return arabic ? kArabic[i] : kLatin[i];
}

// A name that is empty or only blanks gives way to the object's code, so an object whose name
// look-up failed still shows something: code "7" with no Latin name is shown as "7" in the Latin
// window.
std::string Name_Of(const O_Dict_Object_Val& v, bool arabic) {
  const std::string& name = arabic ? v.Dict_Val_AName : v.Dict_Val_LName;
  return Trim_Text(name).empty() ? v.Dict_Val : name;
}

// The declaration is a function-local static: it is built at the first call and the same object is
// returned afterwards, so it must stay constant.
const T_Form_Decl& Obj_List_Decl() {
  static const T_Form_Decl decl{
      .Id = "DICT_OBJ_LIST_FORM",
      .ACaption = "العناصر",
      .LCaption = "Objects",
      .Width = 520,
      .Columns = 4,
      .Caption_Width = 0,
      .Ctrls = {{.Id = "OK_Btn", .Kind = dkButton, .ACaption = "م&وافق", .LCaption = "&OK", .Col = 3}}};
  return decl;
}

// Rows and columns count from 0 and are left out when 0. The time fields carry no caption because
// they sit beside their date. The message body is not declared here; the constructor adds it below
// these rows.
const T_Form_Decl& Resalah_Decl() {
  static const T_Form_Decl decl{
      .Id = "RESALAH_FORM",
      .ACaption = "إرسال",
      .LCaption = "Send",
      .Width = 640,
      .Columns = 4,
      .Caption_Width = 80,
      .Ctrls = {
          {.Id = "SENT_FROM_DISP", .ACaption = "من", .LCaption = "From", .Span = 3},
          {.Id = "SEND_TO_DISP", .ACaption = "إلى", .LCaption = "To", .Row = 1, .Span = 3},
          {.Id = "CC_Btn",
           .Kind = dkButton,
           .ACaption = "المرسل إليهم",
           .LCaption = "Receivers",
           .Row = 1,
           .Col = 3},
          {.Id = "ATTACH_DISP", .ACaption = "مرفقات", .LCaption = "Attach", .Row = 2, .Span = 3},
          {.Id = "Attach_Btn",
           .Kind = dkButton,
           .ACaption = "المرفقات",
           .LCaption = "Attachments",
           .Row = 2,
           .Col = 3},
          {.Id = "SUBJECT", .ACaption = "الموضوع", .LCaption = "Subject", .Row = 3, .Span = 4},
          {.Id = "RESALAH_STATUS", .ACaption = "الحالة", .LCaption = "Status", .Row = 4, .Span = 2},
          {.Id = "RESALAH_DATE", .ACaption = "التاريخ", .LCaption = "Date", .Row = 5},
          {.Id = "RESALAH_TIME", .Row = 5, .Col = 1, .Caption_Width = 0},
          {.Id = "VIEW_DATE", .ACaption = "المشاهدة", .LCaption = "Viewed", .Row = 5, .Col = 2},
          {.Id = "VIEW_TIME", .Row = 5, .Col = 3, .Caption_Width = 0},
          {.Id = "READ_DATE", .ACaption = "القراءة", .LCaption = "Read", .Row = 6},
          {.Id = "READ_TIME", .Row = 6, .Col = 1, .Caption_Width = 0},
          {.Id = "DELETE_DATE", .ACaption = "الحذف", .LCaption = "Deleted", .Row = 6, .Col = 2},
          {.Id = "DELETE_TIME", .Row = 6, .Col = 3, .Caption_Width = 0},
          {.Id = "SEND_BTN", .Kind = dkButton, .ACaption = "إرسال", .LCaption = "Send", .Row = 7, .Col = 3},
      }};
  return decl;
}

// The order of the pages matters: New_Resalah switches to the sent page by its index 1. The ids
// are matched by prefix in the constructor, so a page and its two buttons must start with the same
// three letters.
const T_Form_Decl& Mailbox_Decl() {
  static const T_Form_Decl decl{
      .Id = "USER_DUREVE_FORM",
      .ACaption = "البريد الداخلي",
      .LCaption = "Internal Mail",
      .Width = 860,
      .Columns = 6,
      .Caption_Width = 0,
      .Pages = {{.Id = "RCV_PAGE", .ACaption = "البريد الوارد", .LCaption = "Received DUREVE"},
                {.Id = "SND_PAGE", .ACaption = "البريد المرسل", .LCaption = "Sent DUREVE"},
                {.Id = "DEL_PAGE", .ACaption = "البريد المحذوف", .LCaption = "Deleted DUREVE"}},
      .Ctrls = {
          {.Id = "RCV_VIEW_BTN", .Kind = dkButton, .ACaption = "عرض", .LCaption = "View", .Page = "RCV_PAGE"},
          {.Id = "RCV_DEL_MARK_BTN",
           .Kind = dkButton,
           .ACaption = "حذف المحدد",
           .LCaption = "Delete Marked",
           .Col = 1,
           .Page = "RCV_PAGE"},
          {.Id = "SND_VIEW_BTN", .Kind = dkButton, .ACaption = "عرض", .LCaption = "View", .Page = "SND_PAGE"},
          {.Id = "SND_DEL_MARK_BTN",
           .Kind = dkButton,
           .ACaption = "حذف المحدد",
           .LCaption = "Delete Marked",
           .Col = 1,
           .Page = "SND_PAGE"},
          {.Id = "DEL_VIEW_BTN", .Kind = dkButton, .ACaption = "عرض", .LCaption = "View", .Page = "DEL_PAGE"},
          {.Id = "DEL_DEL_MARK_BTN",
           .Kind = dkButton,
           .ACaption = "إزالة المحدد",
           .LCaption = "Remove Marked",
           .Col = 1,
           .Page = "DEL_PAGE"},
      }};
  return decl;
}

// Binds a handler to a button found by its id. When no o_button has that id nothing happens and
// nothing is reported, so a mistyped id shows up only as a dead button.
void On_Click(platform::Component& form, std::string_view id, std::function<void()> handler) {
  if (auto* b = dynamic_cast<o_button*>(form.find_component(std::string(id))))
    b->on_click = [h = std::move(handler)](platform::Component&) { h(); };
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The object list editor

TDict_Obj_List_Form::TDict_Obj_List_Form(platform::Component* owner) : O_PForm(owner) {
  // The declared controls are laid out first, since the grid is placed at the height they end at
  // and the window is then grown to take it. The width 520 is repeated from the declaration, so
  // the two must be changed together.
  set_name("DICT_OBJ_LIST_FORM");
  set_position(platform::Position::poScreenCenter);
  auto* prop = new O_PFrmProp(this);
  // Shown again and again by its owner (or made on the stack): closing only hides it.
  prop->release_On_Close = false;
  prop->Button_Caption.Assign("م&وافق", "&OK");
  prop->OnDoIt = [this](platform::Component*) { OK_BtnClick(); };
  prop->OnStartForm = [this](platform::Component*) { Start_Grid(*f_grid, session_id(), Language()); };
  const T_Form_Layout layout = Build_Form_Decl(*this, Obj_List_Decl(), O_Custom_Bar::kHeight);
  // The grid starts as editable, but Form_Op sets Append again for the mode in use.
  f_grid = New_Grid(this, this, "OBJ_GRID", true);
  f_grid->Host = &Grid_Host();
  Add_Columns(*f_grid, {{"DICT_COMBO", T_Control_Type::IS_EDIT, "نوع العنصر", "Obj Type", 120},
                        {"DICT_VAL", T_Control_Type::IS_EDIT, "الرقم", "ID", 120},
                        {"DICT_VAL_NAME", T_Control_Type::IS_TEXT_EDIT, "الإسم", "Name", 240},
                        {"DICT_ID", T_Control_Type::IS_EDIT, "", "", 0}});
  // The name is never typed: Show_Name looks it up whenever the code beside it has been validated.
  Col("DICT_VAL_NAME")->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  Col("DICT_VAL")->On_Valid = [this](O_Column&, int row, T_Logic&) { Show_Name(row); };
  f_grid->set_bounds(kDecl_Margin, layout.Client_Height, 520 - 2 * kDecl_Margin, 240);
  set_client_size(520, layout.Client_Height + 240 + kDecl_Margin);
  Register_Controls();
  On_Click(*this, "OK_Btn", [this] { OK_BtnClick(); });
}

// The result is used without a check by the callers in this class, so an id passed here must be
// one of the columns added in the constructor.
O_Column* TDict_Obj_List_Form::Col(std::string_view id) const {
  return f_grid->get_column_by_id(id);
}

// Modes are compared by number: kResalah_New and anything above it may be edited, anything below
// only shows the list. A new mode constant must therefore be placed on the right side of
// kResalah_New.
void TDict_Obj_List_Form::Form_Op(int op) {
  f_form_op = op;
  const bool editable = op >= kResalah_New;
  f_grid->Append = editable ? '1' : '0';
  for (const char* id : {"DICT_COMBO", "DICT_VAL"})
    Col(id)->Start_Mode(editable ? T_Control_Mode::CONTROL_IS_EDITED
                                 : T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  // A list of users: the dictionary is the users' alone.
  if (op == kObj_List_Users) Col("DICT_COMBO")->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
}

// Brings one row into step: works out the dictionary id, keeps it in the hidden DICT_ID, writes
// the kind to show, and looks up the object's name. Copy_Form2Obj_List relies on DICT_ID being set
// here.
void TDict_Obj_List_Form::Show_Name(int row) {
  // The kind is typed as a dictionary id only where the user picks it (a new message's
  // attachments); elsewhere the row keeps the id aside and shows the dictionary's name.
  const bool typed = f_form_op == kResalah_New;
  // In a new message's attachments " s_user " typed as the kind becomes "S_USER". In the other
  // modes DICT_COMBO holds a display name such as "User", which is no id, so the hidden column is
  // read instead.
  std::string dict = Upper_Text(Trim_Text(Col(typed ? "DICT_COMBO" : "DICT_ID")->Get_AsText(row)));
  // A row without a kind counts as a user, and in the users' list the dictionary is forced
  // whatever the row held.
  if (dict.empty() || f_form_op == kObj_List_Users) dict = "S_USER";
  Col("DICT_ID")->Set_AsText(row, dict);
  std::string shown = dict;
  if (!typed) {
    const T_Language language = Language();
    // The users' own name where no dictionary of that id is loaded (the administration's module
    // registers it).
    if (dict == "S_USER") shown = language == T_Language::ARABIC ? "المستخدمين" : "User";
    // The dictionary's object name is tried first and its caption second; the first that is not
    // blank in the form's language wins. When the dictionary is not known or both are blank, the
    // text chosen above stays.
    if (const O_Dict* d = get_session_dict(session_id(), dict))
      for (const O_Text* name : {&d->Obj_Name, &d->Caption})
        if (!Trim_Text(name->Get(language)).empty()) {
          shown = Trim_Text(name->Get(language));
          break;
        }
  }
  Col("DICT_COMBO")->Set_AsText(row, shown);
  std::string aname, lname;
  const std::string code = Trim_Text(Col("DICT_VAL")->Get_AsText(row));
  // An empty code skips the look-up, and a failed one leaves both names empty. Either way the name
  // cell is written below, so the name of an earlier code does not stay in the row.
  if (!code.empty()) Dict_Object_Names(session_id(), dict, code, aname, lname);
  Col("DICT_VAL_NAME")->Set_AsText(row, Language() == T_Language::ARABIC ? aname : lname);
}

// Fills the grid from the borrowed list. Without a list the grid is just left cleared.
void TDict_Obj_List_Form::Copy_Obj_List2Form() {
  f_grid->Delete_Rows_data();
  if (!Dict_Obj_List) return;
  for (int i = 0; i < Dict_Obj_List->Count(); ++i) {
    const O_Dict_Object_Val& item = *Dict_Obj_List->Get_Item(i);
    // Rows the grid still has after clearing are used before new ones are added. With one row kept
    // and three items, item 0 goes to row 1 and items 1 and 2 each add a row.
    const int row = i < f_grid->Row_Count() ? i + 1 : f_grid->Add_Empty_Row();
    // The id goes into both columns because Show_Name reads one or the other depending on the
    // mode; it then replaces the visible one with the dictionary's name where the kind is not
    // typed.
    Col("DICT_COMBO")->Set_AsText(row, item.Dict_Id);
    Col("DICT_ID")->Set_AsText(row, item.Dict_Id);
    Col("DICT_VAL")->Set_AsText(row, item.Dict_Val);
    Show_Name(row);
  }
}

// The list is emptied and rebuilt from the rows, so a row the user blanked out is gone from it.
// Rows without a code are skipped, which also drops the empty row left at the end for typing.
void TDict_Obj_List_Form::Copy_Form2Obj_List() {
  if (!Dict_Obj_List) return;
  Dict_Obj_List->Clear();
  for (int row = 1; row <= f_grid->Row_Count(); ++row) {
    const std::string code = Trim_Text(Col("DICT_VAL")->Get_AsText(row));
    if (code.empty()) continue;
    // The kind may have been changed after the code was validated, and only the code column
    // triggers Show_Name. Running it again makes DICT_ID match what the row holds now.
    Show_Name(row);
    const std::string dict = Col("DICT_ID")->Get_AsText(row);
    std::string aname, lname;
    // The grid shows the name in one language only, so both are looked up again for the list item.
    Dict_Object_Names(session_id(), dict, code, aname, lname);
    Dict_Obj_List->Add_Item(dict, code, aname, lname);
  }
}

void TDict_Obj_List_Form::OK_BtnClick() {
  // The cell still being typed in is validated first. When it is refused the window stays open and
  // the list is untouched, since the rows are copied back only below.
  if (f_grid->force_valid_current_form_control() != LOGIC_TRUE) return;
  // In the display modes the list is left as it was, so looking at a stored message's attachments
  // cannot change them.
  if (f_form_op >= kResalah_New) Copy_Form2Obj_List();
  set_modal_result(platform::mrOk);
  close();
}

// ---------------------------------------------------------------------------------------------
// The message form

TResalah_Form::TResalah_Form(platform::Component* owner) : O_PForm(owner) {
  set_name("RESALAH_FORM");
  set_position(platform::Position::poScreenCenter);
  auto* prop = new O_PFrmProp(this);
  // Shown again and again by its owner (or made on the stack): closing only hides it.
  prop->release_On_Close = false;
  prop->Button_Caption.Assign("إرسال", "Send");
  prop->OnDoIt = [this](platform::Component*) { Send_Click(); };
  // Runs when the form starts, by which time f_list_form has been made by the constructor. The
  // list window is started here along with its owner; Edit_List afterwards only fills and shows
  // it.
  prop->OnStartForm = [this](platform::Component*) {
    f_list_form->session_id(session_id());
    f_list_form->Complete_Creation();
    f_list_form->set_full_permission();
    f_list_form->Language(Language());
    f_list_form->Start_Form(f_list_form);
    // Applies the mode again, now that the list window has been started, so its columns follow the
    // mode chosen before the start.
    Form_Op(f_form_op);
    Hide_Button("SYS_BTN_CLEAR_FORM");
    // The start gave the form its declared title and its buttons again: the message shown keeps its
    // own (a received one has nothing to send).
    Resalah2Form();
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Resalah_Decl(), O_Custom_Bar::kHeight);
  // The body is a memo placed under the declared rows, and the window is made 160 taller plus a
  // margin to hold it. Its name "BODY" is how Resalah2Form and Send_Click find it.
  auto* memo = new O_MEMO(this);
  memo->set_name("BODY");
  memo->set_parent(this);
  memo->set_bounds(kDecl_Margin, layout.Client_Height, client_width() - 2 * kDecl_Margin, 160);
  set_client_size(client_width(), layout.Client_Height + 160 + kDecl_Margin);
  Register_Controls();
  f_list_form = new TDict_Obj_List_Form(this);
  On_Click(*this, "CC_Btn", [this] { CC_BtnClick(); });
  On_Click(*this, "Attach_Btn", [this] { Attach_BtnClick(); });
  On_Click(*this, "SEND_BTN", [this] { Send_Click(); });
}

TResalah_Form::~TResalah_Form() = default;

void TResalah_Form::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  // Sending is its own unit of work: PROCESS runs it directly, outside the form's transaction frame.
  OnDoIt([this](platform::Component&) { Send_Click(); });
}

// Answers null when there is no control of that id or it is not an O_Control. The cast drops const
// only because Get_Control is not a const method.
O_Control* TResalah_Form::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TResalah_Form*>(this)->Get_Control(id));
}

// Only records the mode and passes it to the list window; what is on screen changes when
// Load_resalah or Resalah2Form runs next. The check covers a call made before the list window
// exists.
void TResalah_Form::Form_Op(int op) {
  f_form_op = op;
  if (f_list_form) f_list_form->Form_Op(op);
}

void TResalah_Form::Fill_From_Current_User() {
  From.Dict_Id = "S_USER";
}

// Finds or makes the message for the current mode. A stored one is only borrowed from the mailbox,
// while a new one is owned by f_new; f_resalah points to whichever is shown. A key the mailbox
// does not hold leaves it null, and the form is shown without a message.
void TResalah_Form::Load_resalah() {
  // The pointer is dropped before f_new is reset, as it may point into the message about to be
  // destroyed. Clearing f_sent lets the same window send another message.
  f_resalah = nullptr;
  f_new.reset();
  f_sent = false;
  O_Dureve& box = Dureve ? *Dureve : Shared_Dureve();
  switch (f_form_op) {
    case kResalah_Received:
      f_resalah = box.Receive.Get_By_Row_Key(Resalah_Row_Key);
      break;
    case kResalah_Sent:
      f_resalah = box.Send.Get_By_Row_Key(Resalah_Row_Key);
      break;
    // The deleted page mixes received and sent messages, so the key is looked up in the mailbox as
    // a whole rather than in one list.
    case kResalah_Deleted:
      f_resalah = box.Get_By_Row_Key(Resalah_Row_Key);
      break;
    default:
      f_new = std::make_unique<O_Resalah>();
      f_new->Sender.Copy_From(From);
      f_resalah = f_new.get();
  }
  Resalah2Form();
}

// Refreshes just the receivers and attachments. Edit_List uses this instead of Resalah2Form, which
// would overwrite the subject and body being typed with those of f_resalah, where they arrive only
// on sending.
void TResalah_Form::Show_Lists() {
  if (!f_resalah) return;
  const bool arabic = Language() == T_Language::ARABIC;
  const std::string sid = session_id();
  Ctrl("SEND_TO_DISP")
      ->AsText(arabic ? f_resalah->Receivers.Get_Arabic_AsText(sid)
                      : f_resalah->Receivers.Get_Latin_AsText(sid));
  Ctrl("ATTACH_DISP")
      ->AsText(arabic ? f_resalah->Attachments.Get_Arabic_AsText(sid)
                      : f_resalah->Attachments.Get_Latin_AsText(sid));
  for (const char* id : {"SEND_TO_DISP", "ATTACH_DISP"}) Ctrl(id)->Buffer2Screen(Language());
}

// Puts the whole state of the form in line with f_resalah and the mode: title, enabled controls,
// buttons, then the values. It can be run repeatedly, but on a message being written it discards
// typed text that Send_Click has not yet copied.
void TResalah_Form::Resalah2Form() {
  const bool is_new = f_form_op == kResalah_New;
  // The window says what it holds: a message being written, or one of the box's.
  std::pair<const char*, const char*> title{"إرسال", "Send"};
  if (f_form_op == kResalah_Received) title = {"رسالة واردة", "Received Message"};
  if (f_form_op == kResalah_Sent) title = {"رسالة مرسلة", "Sent Message"};
  if (f_form_op == kResalah_Deleted) title = {"رسالة محذوفة", "Deleted Message"};
  if (O_PREFrmProp* prop = Form_Prop()) prop->Caption().Assign(title.first, title.second);
  Title().Assign(title.first, title.second);
  for (const char* id :
       {"SENT_FROM_DISP", "SEND_TO_DISP", "ATTACH_DISP", "SUBJECT", "RESALAH_STATUS", "RESALAH_DATE",
        "RESALAH_TIME", "VIEW_DATE", "VIEW_TIME", "READ_DATE", "READ_TIME", "DELETE_DATE", "DELETE_TIME"})
    if (O_Control* c = Ctrl(id)) {
      // Each field is emptied before the message's values go in, so nothing of a message shown
      // earlier remains when the next has no value there or is not found.
      c->AsText("");
      // What was stored is shown, never edited; a new message takes its subject only.
      c->set_enabled(is_new && std::string_view(id) == "SUBJECT");
    }
  auto* body = dynamic_cast<O_MEMO*>(Ctrl("BODY"));
  if (body) {
    body->fill_from_stringlist({});
    body->set_enabled(is_new);
  }
  // The attachments button is not in this list: it stays usable for stored messages, where the
  // list window opens for display only. It also means that a caller who hides that button keeps it
  // hidden.
  for (const char* id : {"SEND_BTN", "CC_Btn"})
    if (auto* b = dynamic_cast<platform::Control*>(find_component(id))) {
      b->set_visible(is_new);
      b->set_enabled(is_new);
    }
  if (O_Bar_Btn* process = Panel() ? Panel()->Button("SYS_BTN_PROCESS") : nullptr)
    process->set_enabled(is_new);
  if (!f_resalah) {
    for (const char* id : {"SENT_FROM_DISP", "SUBJECT"}) Ctrl(id)->Buffer2Screen(Language());
    return;
  }
  const bool arabic = Language() == T_Language::ARABIC;
  Ctrl("SENT_FROM_DISP")->AsText(Name_Of(f_resalah->Sender, arabic));
  Ctrl("SUBJECT")->AsText(arabic ? f_resalah->Subject.Resalah_ASubject : f_resalah->Subject.Resalah_LSubject);
  // A new message already carries the default rsUnread, which would mean nothing to its writer, so
  // the status stays blank until the message is stored.
  if (!is_new) Ctrl("RESALAH_STATUS")->AsText(Status_Caption(f_resalah->Resalah_Status, arabic));
  // Pairs each field with a pointer into the message, so the texts are read in place. In a new
  // message they are empty, which leaves these fields blank.
  const std::pair<const char*, const std::string*> stamps[] = {
      {"RESALAH_DATE", &f_resalah->Resalah_Date}, {"RESALAH_TIME", &f_resalah->Resalah_Time},
      {"VIEW_DATE", &f_resalah->View_Date},       {"VIEW_TIME", &f_resalah->View_Time},
      {"READ_DATE", &f_resalah->Read_Date},       {"READ_TIME", &f_resalah->Read_Time},
      {"DELETE_DATE", &f_resalah->Delete_Date},   {"DELETE_TIME", &f_resalah->Delete_Time}};
  for (const auto& [id, text] : stamps) Ctrl(id)->AsText(*text);
  if (body) body->fill_from_stringlist(f_resalah->Subject.Resalah_Body);
  for (const char* id : {"SENT_FROM_DISP", "SUBJECT", "RESALAH_STATUS", "RESALAH_DATE", "RESALAH_TIME",
                         "VIEW_DATE", "VIEW_TIME", "READ_DATE", "READ_TIME", "DELETE_DATE", "DELETE_TIME"})
    Ctrl(id)->Buffer2Screen(Language());
  Show_Lists();
}

// Lends the list to the list window for the length of the modal call. The mode is set before the
// list is copied because Show_Name picks its source column by mode, and the pointer is cleared
// afterwards so the window does not hold on to a list whose message may be gone.
void TResalah_Form::Edit_List(O_Dict_Object_Val_List& list, int op) {
  f_list_form->Dict_Obj_List = &list;
  f_list_form->Form_Op(op);
  f_list_form->Copy_Obj_List2Form();
  f_list_form->show_modal();
  f_list_form->Dict_Obj_List = nullptr;
  Show_Lists();
}

// Receivers of a new message are edited in the users-only mode, so each row's dictionary is S_USER
// and the user types just the code.
void TResalah_Form::CC_BtnClick() {
  if (f_resalah) Edit_List(f_resalah->Receivers, f_form_op == kResalah_New ? kObj_List_Users : f_form_op);
}

void TResalah_Form::Attach_BtnClick() {
  if (f_resalah) Edit_List(f_resalah->Attachments, f_form_op);
}

// Reached from the send button and from the form's process action. Anything but an unsent new
// message answers 0 and does nothing, so a second trigger after a successful send stores no second
// copy.
T_Result TResalah_Form::Send_Click() {
  if (f_form_op != kResalah_New || !f_new || f_sent) return 0;
  // The typed text has to be moved from the screen to the control's buffer before AsText reads it.
  Ctrl("SUBJECT")->Screen2Buffer();
  const std::string subject = Trim_Text(Ctrl("SUBJECT")->AsText());
  // Receivers are required, while an empty subject or body passes. The window stays open after the
  // message, so the user can add them.
  if (f_new->Receivers.Count() == 0) {
    show_message("اختر المرسل إليهم", "Choose the receivers");
    return -1225;
  }
  // The subject typed stands for both languages.
  f_new->Subject.Resalah_ASubject = subject;
  f_new->Subject.Resalah_LSubject = subject;
  if (auto* body = dynamic_cast<O_MEMO*>(Ctrl("BODY"))) {
    body->Screen2Buffer();
    // Emptied before it is filled, so that a second try after a failed save starts again from no
    // lines.
    f_new->Subject.Resalah_Body.clear();
    body->fill2stringlist(f_new->Subject.Resalah_Body);
  }
  // A sender set through From, such as the mailbox's owner, is kept; only when both its id and
  // code are empty does the session's user take its place.
  if (f_new->Sender.Empty()) f_new->Sender.Fill_From_Current_User(session_id());
  const T_Result saved = f_new->Save(session_id());
  if (saved != 0) {
    // What the user wrote stays on the form; he may send again.
    Execute_Error(saved);
    return saved;
  }
  // Set only after the save succeeded, and it is what Take_Sent goes by: a window closed without
  // sending hands nothing over.
  f_sent = true;
  set_modal_result(platform::mrOk);
  close();
  return 0;
}

// Hands the stored message to the caller, who owns it from then on. The borrowed pointer is
// cleared first and the flag reset, so a second call answers null.
std::unique_ptr<O_Resalah> TResalah_Form::Take_Sent() {
  if (!f_sent) return nullptr;
  f_resalah = nullptr;
  f_sent = false;
  return std::move(f_new);
}

// ---------------------------------------------------------------------------------------------
// The mailbox

const TUser_dureve_Form::T_Mail_Cols TUser_dureve_Form::kRcv_Cols{
    "RCV_STATUS",        "RCV_RCV_DATE",  "RCV_RCV_TIME",        "RCV_SENDER_NAME",
    "RCV_RECEIVER_NAME", "RCV_SUBJECT",   "RCV_DISP_ATTACHMENT", "MARK_RCV",
    "RCV_ATTACHMENT",    "RCV_S_RESALAH", "RCV_S_SERIAL"};
// The entries are positional and must follow the fields of T_Mail_Cols. The null in front stands
// for a missing status column: the constructor then adds none and Fill_Grid writes none.
const TUser_dureve_Form::T_Mail_Cols TUser_dureve_Form::kSnd_Cols{
    nullptr,       "SND_RCV_DATE",        "SND_RCV_TIME", "SND_SENDER_NAME", "SND_RECEIVER_NAME",
    "SND_SUBJECT", "SND_DISP_ATTACHMENT", "MARK_SND",     "SND_ATTACHMENT",  "SND_S_RESALAH",
    "SND_S_SERIAL"};
// Same layout as the sent page. Its rows can come from either list of the mailbox, so code working
// on them asks Is_Sent where the difference matters.
const TUser_dureve_Form::T_Mail_Cols TUser_dureve_Form::kDel_Cols{
    nullptr,       "DEL_RCV_DATE",        "DEL_RCV_TIME", "DEL_SENDER_NAME", "DEL_RECEIVER_NAME",
    "DEL_SUBJECT", "DEL_DISP_ATTACHMENT", "MARK_DEL",     "DEL_ATTACHMENT",  "DEL_S_RESALAH",
    "DEL_S_SERIAL"};

TUser_dureve_Form::TUser_dureve_Form(platform::Component* owner) : O_PForm(owner) {
  set_name("USER_DUREVE_FORM");
  set_position(platform::Position::poScreenCenter);
  auto* prop = new O_PFrmProp(this);
  // Shown again and again by its owner (or made on the stack): closing only hides it.
  prop->release_On_Close = false;
  // Starts the grids and the message window before Load_Mailbox, which fills the first and gives
  // the second its mailbox.
  prop->OnStartForm = [this](platform::Component*) {
    for (T_Grid_Rows* g : {&f_rcv, &f_snd, &f_del}) Start_Grid(*Grid(g->id), session_id(), Language());
    f_resalah_form->session_id(session_id());
    f_resalah_form->Complete_Creation();
    f_resalah_form->set_full_permission();
    f_resalah_form->Language(Language());
    f_resalah_form->Start_Form(f_resalah_form);
    Hide_Button("SYS_BTN_PROCESS");
    Hide_Button("SYS_BTN_CLEAR_FORM");
    // Writing a message is offered only in the user's own mailbox; a record's mailbox is opened
    // with Op 1 and gets no such button.
    if (Op == 0 && Panel()) {
      Panel()->Add_Def_Btn("BTN_DUREVE", {}, 0);
      if (O_Bar_Btn* b = Panel()->Button("BTN_DUREVE")) b->Hint.Assign("إرسال بريد", "Send Dureve");
      Assign_Btn_Event("BTN_DUREVE", [this](platform::Component&) { New_Resalah(); });
    }
    Load_Mailbox();
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Mailbox_Decl(), O_Custom_Bar::kHeight);
  // Each page: its buttons on the first row, its grid under them.
  const int grid_top = 28 + 2 * kDecl_Margin;
  const int grid_height = 300;
  auto* pages = dynamic_cast<platform::PageControl*>(find_component("DECL_PAGES"));
  // The pages and the window grow by the same height, which makes room for the grids under the
  // declared buttons.
  if (pages) pages->set_height(pages->height() + grid_height);
  set_client_size(client_width(), layout.Client_Height + grid_height);
  // The prefix ties a grid to the declared controls: "RCV" leads to RCV_PAGE, RCV_VIEW_BTN and
  // RCV_DEL_MARK_BTN. The three pages are thus built by the same code and differ only in their
  // column names.
  for (T_Grid_Rows* g : {&f_rcv, &f_snd, &f_del}) {
    auto* page = dynamic_cast<platform::WinControl*>(find_component(g->prefix + "_PAGE"));
    O_Grid* grid = New_Grid(this, page, g->id, false);
    const std::string p = g->prefix;
    const T_Mail_Cols& c = *g->cols;
    std::vector<std::tuple<std::string, T_Control_Type, std::string, std::string, int>> cols;
    if (c.Status) cols.emplace_back(c.Status, T_Control_Type::IS_TEXT_EDIT, "الحالة", "Status", 70);
    cols.insert(cols.end(), {{c.Date, T_Control_Type::IS_TEXT_EDIT, "التاريخ", "Date", 80},
                             {c.Time, T_Control_Type::IS_TEXT_EDIT, "الوقت", "Time", 60},
                             {c.Sender, T_Control_Type::IS_TEXT_EDIT, "من", "From", 110},
                             {c.Receiver, T_Control_Type::IS_TEXT_EDIT, "إلى", "To", 150},
                             {c.Subject, T_Control_Type::IS_TEXT_EDIT, "الموضوع", "Subject", 170},
                             {c.Disp_Attach, T_Control_Type::IS_TEXT_EDIT, "مرفقات", "Attach", 120},
                             {c.Mark, T_Control_Type::IS_CHECK_COLUMN, "تحديد", "Mark", 45},
                             {c.Attach, T_Control_Type::IS_TEXT_EDIT, "", "", 0},
                             {c.Resalah, T_Control_Type::IS_TEXT_EDIT, "", "", 0},
                             {c.Serial, T_Control_Type::IS_TEXT_EDIT, "", "", 0}});
    Add_Columns(*grid, cols);
    // Everything but the mark column is for display only. Hidden columns are passed over because a
    // new start mode would undo the hiding done by Add_Columns.
    for (int i = 0; i < grid->columncount(); ++i)
      if (O_Column* col = grid->get_column(i); col->ID() != c.Mark && !col->Hidden())
        col->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED);
    if (page) grid->set_bounds(kDecl_Margin, grid_top, page->width() - 2 * kDecl_Margin, grid_height);
    // Copied so that the handlers below can capture it by value; they run long after this pass of
    // the loop has ended.
    const std::string id = g->id;
    grid->On_Row_DblClick = [this, id](int row, O_Custom_Grid&, T_Logic&) { View_Row(id, row); };
    On_Click(*this, p + "_VIEW_BTN", [this, id] { View_Row(id, Grid(id)->Current_Row()); });
    On_Click(*this, p + "_DEL_MARK_BTN", [this, id] { Delete_Marked(id); });
  }
  // Both the row being left and the one being entered count as seen. Row numbers outside the
  // loaded messages are ignored by Raise_Row, so no check is needed here.
  Grid("RCV_GRID")->On_Change_Row = [this](int current, int next, O_Custom_Grid&) {
    Raise_Row(current, T_Resalah_Status::rsView);
    Raise_Row(next, T_Resalah_Status::rsView);
  };
  Register_Controls();
  f_resalah_form = new TResalah_Form(this);
}

O_Grid* TUser_dureve_Form::Grid(std::string_view id) const {
  return dynamic_cast<O_Grid*>(const_cast<TUser_dureve_Form*>(this)->find_component(std::string(id)));
}

// Maps a grid id to its list of messages and column names; null for an id that is none of the
// three.
TUser_dureve_Form::T_Grid_Rows* TUser_dureve_Form::Rows_Of(std::string_view grid_id) {
  for (T_Grid_Rows* g : {&f_rcv, &f_snd, &f_del})
    if (g->id == grid_id) return g;
  return nullptr;
}

// Counts the messages rather than the grid's rows, since a cleared grid keeps an empty row and
// would otherwise count as one.
int TUser_dureve_Form::Message_Count(std::string_view grid_id) {
  const T_Grid_Rows* g = Rows_Of(grid_id);
  return g ? static_cast<int>(g->rows.size()) : 0;
}

// Picks the mailbox, loads it and fills the grids. A record's mailbox is a private one owned by
// the form; the user's is the shared one. Whichever it is, the message window must be given the
// same pointer, also on refusal, since an earlier private mailbox has been destroyed by then.
T_Result TUser_dureve_Form::Load_Mailbox() {
  const std::string sid = session_id();
  if (!Dureve_Object.Dict_Id.empty() && Op == 1) {
    f_own_dureve = std::make_unique<O_Dureve>();
    f_dureve = f_own_dureve.get();
    if (const T_Result refused = f_own_dureve->Set_Owner(sid, Dureve_Object.Dict_Id, Dureve_Object.Dict_Val);
        refused != 0) {
      // Another's mailbox is not opened: the form stays empty and says why.
      f_resalah_form->Dureve = f_dureve;
      Execute_Error(refused);
      Fill_Grids();
      return refused;
    }
  } else {
    // Dureve_Object then names the session's user and later serves as the sender of messages
    // written from this window.
    Dureve_Object.Fill_From_Current_User(sid);
    f_dureve = &Shared_Dureve();
  }
  f_resalah_form->Dureve = f_dureve;
  const T_Result loaded = f_dureve->Load_Dureve(sid);
  // A failed load is reported, but the grids are still filled with whatever the mailbox holds.
  if (loaded != 0) Execute_Error(loaded);
  Fill_Grids();
  // The first unread message is shown as seen.
  if (f_dureve->Unread_Count() > 0 && Grid("RCV_GRID")->Row_Count() > 0) {
    Raise_Row(1, T_Resalah_Status::rsView);
    Grid("RCV_GRID")->Current_Row(1);
  }
  return loaded;
}

// Splits both lists of the mailbox by status: below rsDelete goes to its own page, the rest to the
// deleted page. This relies on the statuses being ordered by number. The vectors hold borrowed
// pointers, so this must run again after messages are added or extracted.
void TUser_dureve_Form::Fill_Grids() {
  std::vector<O_Resalah*> rcv, snd, del;
  for (int i = 0; i < f_dureve->Receive.Count(); ++i) {
    O_Resalah* m = f_dureve->Receive.Get(i);
    (m->Resalah_Status < T_Resalah_Status::rsDelete ? rcv : del).push_back(m);
  }
  // Kept apart so that deleted sent messages come after the deleted received ones. With two
  // deleted received messages and one deleted sent, the deleted page shows the sent one in row 3.
  std::vector<O_Resalah*> sent_deleted;
  for (int i = 0; i < f_dureve->Send.Count(); ++i) {
    O_Resalah* m = f_dureve->Send.Get(i);
    (m->Resalah_Status < T_Resalah_Status::rsDelete ? snd : sent_deleted).push_back(m);
  }
  del.insert(del.end(), sent_deleted.begin(), sent_deleted.end());
  Fill_Grid(f_rcv, rcv);
  Fill_Grid(f_snd, snd);
  Fill_Grid(f_del, del);
}

// Rebuilds one grid and the list behind it. The rule the other methods depend on is that grid row
// n shows g.rows[n - 1], so neither side may be sorted or changed alone.
void TUser_dureve_Form::Fill_Grid(T_Grid_Rows& g, const std::vector<O_Resalah*>& messages) {
  O_Grid* grid = Grid(g.id);
  grid->Delete_Rows_data();
  // Stored before the loop because Paint_Received_Row, called for each received row, reads the
  // status from f_rcv.rows.
  g.rows = messages;
  int next = 0;
  const bool arabic = Language() == T_Language::ARABIC;
  const std::string sid = session_id();
  for (O_Resalah* m : messages) {
    // The empty row a cleared grid keeps takes the first message.
    const int row = next < grid->Row_Count() ? next + 1 : grid->Add_Empty_Row();
    ++next;
    // Writes a cell when the grid has that column and skips it otherwise.
    const auto set = [&](const std::string& col, const std::string& text) {
      if (O_Column* c = grid->get_column_by_id(col)) c->Set_AsText(row, text);
    };
    const T_Mail_Cols& c = *g.cols;
    if (c.Status) set(c.Status, Status_Caption(m->Resalah_Status, arabic));
    set(c.Date, m->Resalah_Date);
    set(c.Time, m->Resalah_Time);
    set(c.Sender, Name_Of(m->Sender, arabic));
    set(c.Receiver, arabic ? m->Receivers.Get_Arabic_AsText(sid) : m->Receivers.Get_Latin_AsText(sid));
    set(c.Subject, arabic ? m->Subject.Resalah_ASubject : m->Subject.Resalah_LSubject);
    set(c.Disp_Attach, arabic ? m->Attachments.Get_Arabic_AsText(sid) : m->Attachments.Get_Latin_AsText(sid));
    set(c.Attach, m->Attachments.Get_AsText());
    set(c.Resalah, m->Resalah_Id);
    set(c.Serial, m->Row_Key);
    if (&g == &f_rcv) Paint_Received_Row(row);
  }
  grid->invalidate();
}

// Colours a whole row by the status of its message. Rows count from 1 and the vector from 0; a row
// with no message behind it, such as the empty row of a cleared grid, is ignored.
void TUser_dureve_Form::Paint_Received_Row(int row) {
  if (row < 1 || row > static_cast<int>(f_rcv.rows.size())) return;
  const T_Resalah_Status s = f_rcv.rows[static_cast<std::size_t>(row - 1)]->Resalah_Status;
  const platform::Color color = s == T_Resalah_Status::rsUnread ? kUnread_Color
                                : s == T_Resalah_Status::rsView ? kViewed_Color
                                                                : platform::clWhite;
  O_Grid* grid = Grid("RCV_GRID");
  for (int i = 0; i < grid->columncount(); ++i) grid->Set_Cell_Color(*grid->get_column(i), row, color);
}

// Moves a received message up to a status, never down: a row already at rsRead returns at once
// when rsView is asked for, so its stamps are not written again.
void TUser_dureve_Form::Raise_Row(int row, T_Resalah_Status status) {
  if (row < 1 || row > static_cast<int>(f_rcv.rows.size())) return;
  O_Resalah* m = f_rcv.rows[static_cast<std::size_t>(row - 1)];
  if (m->Resalah_Status >= status) return;
  // When the stamp is refused the caption and colour stay as they were, and no error is shown, as
  // this also runs from merely moving through the rows.
  if (f_dureve->Mark(session_id(), *m, status) != 0) return;
  Grid("RCV_GRID")
      ->get_column_by_id(kRcv_Cols.Status)
      ->Set_AsText(row, Status_Caption(status, Language() == T_Language::ARABIC));
  Paint_Received_Row(row);
  // The unread counter stands for the user's shared mailbox, so changes in a record's private
  // mailbox do not trigger a recount.
  if (f_dureve == &Shared_Dureve()) Recount_Unread_Mail(session_id());
}

// Opens the message behind a row, from the view button or a double click. A row without a message
// does nothing.
void TUser_dureve_Form::View_Row(std::string_view grid_id, int row) {
  T_Grid_Rows* g = Rows_Of(grid_id);
  if (!g || row < 1 || row > static_cast<int>(g->rows.size())) return;
  O_Resalah* m = g->rows[static_cast<std::size_t>(row - 1)];
  // Stamped before the message is loaded into the window, so what the window shows is the state
  // after opening. Sent and deleted messages are opened without a change of status.
  if (g == &f_rcv) Raise_Row(row, T_Resalah_Status::rsRead);
  f_resalah_form->Resalah_Row_Key = m->Row_Key;
  f_resalah_form->Form_Op(g == &f_rcv ? kResalah_Received : g == &f_snd ? kResalah_Sent : kResalah_Deleted);
  f_resalah_form->From.Copy_From(Dureve_Object);
  f_resalah_form->Language(Language());
  f_resalah_form->Load_resalah();
  f_resalah_form->show_modal();
}

// On the received and sent pages the marked messages become deleted and move to the deleted page;
// on the deleted page they become removed and leave the mailbox's list.
void TUser_dureve_Form::Delete_Marked(std::string_view grid_id) {
  T_Grid_Rows* g = Rows_Of(grid_id);
  if (!g) return;
  O_Grid* grid = Grid(grid_id);
  O_Column* mark = grid->get_column_by_id(g->cols->Mark);
  const T_Resalah_Status status = g == &f_del ? T_Resalah_Status::rsRemove : T_Resalah_Status::rsDelete;
  for (int row = static_cast<int>(g->rows.size()); row >= 1; --row) {
    if (Trim_Text(mark->Get_AsText(row)) != "1") continue;
    O_Resalah* m = g->rows[static_cast<std::size_t>(row - 1)];
    // The first failure ends the run. Rows handled before it keep their new status, and the grids
    // are refilled below to show how far it got.
    if (const T_Result r = f_dureve->Mark(session_id(), *m, status); r != 0) {
      Execute_Error(r);
      break;
    }
    // The message extracted is destroyed here, because its returned owner is not kept, and its
    // pointer in g->rows is then dead. The loop goes downwards and does not come back to it, and
    // Fill_Grids rebuilds the rows before anything else reads them.
    if (status == T_Resalah_Status::rsRemove) {
      (f_dureve->Is_Sent(m) ? f_dureve->Send : f_dureve->Receive).Extract(m);
    }
  }
  Fill_Grids();
  if (f_dureve == &Shared_Dureve()) Recount_Unread_Mail(session_id());
}

// Opens the message window for writing, with the mailbox's owner as sender. The mode and the
// sender are set before Load_resalah, which creates the message from them.
void TUser_dureve_Form::New_Resalah() {
  f_resalah_form->Resalah_Row_Key.clear();
  f_resalah_form->Form_Op(kResalah_New);
  f_resalah_form->From.Copy_From(Dureve_Object);
  f_resalah_form->Language(Language());
  f_resalah_form->Load_resalah();
  f_resalah_form->show_modal();
  // Null when the window was closed without sending. Otherwise the sent list takes ownership and
  // shows the message at its head without another load from the database.
  if (std::unique_ptr<O_Resalah> sent = f_resalah_form->Take_Sent()) {
    f_dureve->Send.Insert_Head(std::move(sent));
    Fill_Grids();
    if (auto* pages = dynamic_cast<platform::PageControl*>(find_component("DECL_PAGES")))
      pages->set_active_page_index(1);
  }
}

// ---------------------------------------------------------------------------------------------
// Openers

namespace {

// Opens the mailbox as a modal window living on the stack; a null record means the user's own. Op
// and Dureve_Object have to be set before Start_Form, because the start handler loads the mailbox
// by them.
void Show_Mailbox(std::string_view session_id, T_Language language, const O_Dict_Object_Val* record) {
  TUser_dureve_Form form(&platform::Application::instance());
  form.session_id(session_id);
  if (record) {
    form.Op = 1;
    form.Dureve_Object.Copy_From(*record);
  }
  form.Complete_Creation();
  form.set_full_permission();
  form.Language(language);
  form.Start_Form(&form);
  form.show_modal();
}

}  // namespace

void Show_User_Dureve_Form(std::string_view session_id, T_Language language) {
  Show_Mailbox(session_id, language, nullptr);
}

// The id is trimmed and upper-cased, so " s_user " becomes "S_USER", while the key is only
// trimmed. The result of the name look-up is not checked: the names just stay empty, and whether
// the mailbox may be opened is decided by Set_Owner.
void Show_Record_Dureve_Form(std::string_view session_id, T_Language language, std::string_view dict_id,
                             std::string_view key) {
  O_Dict_Object_Val record;
  record.Dict_Id = Upper_Text(Trim_Text(dict_id));
  record.Dict_Val = Trim_Text(key);
  Dict_Object_Names(session_id, record.Dict_Id, record.Dict_Val, record.Dict_Val_AName,
                    record.Dict_Val_LName);
  Show_Mailbox(session_id, language, &record);
}

// Opens a new message from the session's user with one record already attached. The steps depend
// on each other: From is copied into the message by Load_resalah, and the attachment can be added
// only once that call has made the message.
void Show_Send_Resalah_Form(const std::string& session_id, T_Language language, const std::string& dict_id,
                            const std::string& key) {
  TResalah_Form form(&platform::Application::instance());
  form.session_id(session_id);
  form.Complete_Creation();
  form.set_full_permission();
  form.Language(language);
  form.Start_Form(&form);
  form.From.Fill_From_Current_User(session_id);
  form.Form_Op(kResalah_New);
  form.Load_resalah();
  form.Resalah()->Attachments.Add_Item(dict_id, key, "", "");
  // The attachment is fixed by the caller, so the button to change it is taken away; the repaint
  // that follows does not touch this button and is needed to show the attachment just added.
  if (auto* b = dynamic_cast<o_button*>(form.find_component("Attach_Btn"))) b->set_visible(false);
  form.Resalah2Form();
  form.show_modal();
}

}  // namespace zyl
