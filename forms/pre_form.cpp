/*
 * Carries a form through its life: defaults from its property object, the start sequence, key
 * handling, the questions before closing and the end. Handlers run on the way may destroy the
 * form, so the longer sequences hold a reference that turns null and test it before each further
 * step. Button methods keep the toolbar and the popup menu in step, using one key for both. The
 * free functions find or create forms by id and keep one process-wide list of the forms opened
 * beside the main window, with the current one. Open_Form enters a form there through
 * Activate_Open_Form; Form_Closed takes it out through Remove_Open_Form, which chooses the next
 * current form.
 */
#include "forms/pre_form.h"

#include <algorithm>
#include <filesystem>

#include "controls/data_control.h"
#include "dictionary/perms.h"
#include "forms/form_controls_list.h"
#include "forms/form_registry.h"
#include "forms/popup_menu.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/messages.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/custom_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/pages.h"

namespace zyl {

using platform::Component;
using platform::Control;
using platform::ShiftState;

namespace {

// The forms open beside the main window, in the order they were opened, and the current one.
struct Open_Forms {
  std::vector<platform::ComponentRef<o_preForm>> list;
  platform::ComponentRef<o_preForm> current;

  // Drops the entries of forms destroyed meanwhile, whose references have turned null. It has to
  // run before positions or the size are used, else dead entries would be counted.
  void prune() {
    std::erase_if(list, [](const platform::ComponentRef<o_preForm>& r) { return !r; });
  }
};

Open_Forms& The_Open_Forms() {
  static Open_Forms forms;
  return forms;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

o_preForm::o_preForm(Component* owner, T_Access_Type access) : O_Init_Form(owner), FAType(access) {
  // Init_Form_Objects of this level.
  form_data().f_Module_Id.clear();
  form_data().owner_module_id.clear();
  form_data().Form_Type = T_Form_Type::ftPre_Form;
  F_Confirm_Flag_Data_Changed = LOGIC_TRUE;
  // Owned by the form. The same menu serves the right click and the button methods, which look up
  // items in it by button key.
  auto* menu = new O_Form_PopupMenu(this);
  FPopupMenu = menu;
  set_popup_menu(menu);
}

o_preForm::~o_preForm() {
  // Only the current reference is reset here; the form's entry in the list goes with the next
  // prune.
  if (The_Open_Forms().current.get() == this) The_Open_Forms().current = nullptr;
}

void o_preForm::Set_Form_Defaults() {
  O_Init_Form::Set_Form_Defaults();
  // A form without a property object keeps the values of the base level and gets only the steps
  // after this block.
  if (O_PREFrmProp* prop = Form_Prop()) {
    Id(prop->Id());
    OnStartForm = prop->OnStartForm;
    before_Start_Form = prop->before_Start_form;
    after_Start_Form = prop->after_Start_Form;
    OnCloseForm = prop->OnCloseForm;
    FMenu_Id = prop->Main_Menu_Id();
    F_Caption_from_Menu = true;
    F_Confirm_Close = prop->Confirm_Close ? LOGIC_TRUE : LOGIC_FALSE;
    release_On_Close(prop->release_On_Close);
    if (prop->Language() != Language()) Language(prop->Language());
  }
  Add_Window_Command_Items();
  F_Displayed_Only = LOGIC_FALSE;
  // The permission setters use FPerm without testing it, so they may be called only after this
  // method has run; the getters answer "no permission" or an empty text before that.
  FPerm = O_Perms::CreateNormal(FAType);
  FPerm->change_event = [this](void*) { Perm_Changed(); };
  // Setting up the form is not typing by the user, so it must not raise the question about unsaved
  // changes.
  form_data().Data_Changed = LOGIC_FALSE;
  f_print_on_change = true;
}

void o_preForm::Set_ToolBar(O_Basic_ToolBar* bar) {
  FPan = bar;
  if (!bar) return;
  bar->set_parent(this);
  bar->Language(Language());
}

// ---------------------------------------------------------------------------------------------
// Start and end

void o_preForm::Activate_Grids() {
  // Goes through the components the form itself owns; grids owned by another component are not
  // reached here.
  for (int i = 0; i < component_count(); ++i)
    if (auto* grid = dynamic_cast<O_Custom_Grid*>(component(i))) grid->Activate_Grid();
}

// Registers the controls on every call, but runs the start sequence only when it was asked for and
// the form is not active yet. A second call on an active form therefore just registers the
// controls and clears the changed flag.
void o_preForm::Start_Form(Component* sender) {
  Push_Silent_Mode(LOGIC_TRUE);
  Register_Controls();
  if (With_Start_Form() == LOGIC_TRUE && Form_Active() == LOGIC_FALSE) {
    Remove_Form_State(T_Form_Operation::foClose);
    Add_Form_State(T_Form_Operation::foStart);
    // The handlers and virtual steps below may destroy the form, so each step first checks that it
    // still exists.
    platform::ComponentRef<o_preForm> alive(this);
    if (before_Start_Form) before_Start_Form(this);
    if (alive) Notify_On_Activate();
    if (alive) Activate_Form();
    if (alive) Activate_Grids();
    if (alive) Notify_After_Activate();
    if (alive) Set_Caption_Text();
    // Set before after_Start_Form and OnStartForm, so these handlers see an active form and a
    // nested Start_Form does not repeat the sequence.
    if (alive) Form_Active(LOGIC_TRUE);
    if (alive && after_Start_Form) after_Start_Form(this);
    if (alive && OnStartForm) OnStartForm(this);
    if (alive) Remove_Form_State(T_Form_Operation::foStart);
    if (!alive) {
      // The push at the top must be balanced on this way out too, while form_data() must not be
      // touched, as it went with the form.
      Pop_Silent_Mode();
      return;
    }
  }
  // Filling the controls during the start may have marked the data as changed; the form begins
  // unchanged.
  form_data().Data_Changed = LOGIC_FALSE;
  Pop_Silent_Mode();
}

void o_preForm::force_Start_Form() {
  // Clears the flag that would stop a second start. The sequence still depends on With_Start_Form
  // being on.
  Form_Active(LOGIC_FALSE);
  Start_Form(this);
}

T_Result o_preForm::Activate_Form() {
  // A page control filling the form or standing at its bottom stays above the footer.
  if (footer_panel()) {
    for (int i = 0; i < control_count(); ++i) {
      Control* c = control(i);
      if (dynamic_cast<platform::PageControl*>(c) && c->visible() &&
          (c->align() == platform::Align::alBottom || c->align() == platform::Align::alClient)) {
        // Taking the control out and putting it back changes its place among the children, which
        // also changes what the loop runs over; hence the break right after it.
        c->set_parent(nullptr);
        c->set_parent(this);
        break;
      }
    }
  }
  clear_footer_panel_labels();
  if (O_Basic_ToolBar* bar = FPan.get()) {
    // The button is passed on so that the menu drops down beneath it.
    if (O_Bar_Btn* b = bar->Button("SYS_BTN_FORM_MENU"))
      b->OnClick = [this, b](Component&) { Show_Popup_Menu(b); };
  }
  // Called again after Set_Form_Defaults so that entries the form added in between stand before
  // the calculator and the calendar.
  Add_Window_Command_Items();
  Refresh_Background();
  // Start_Form notifies once more after the grids are activated, so a control's
  // after_activate_form has to stand being called several times.
  Notify_After_Activate();
  return 0;
}

namespace {

// Every data control under the parent, depth first in child order, each once; then the listed
// controls not met (those of sub-forms).
void Visit_Data_Controls(platform::WinControl& parent, O_Controls& listed,
                         const std::function<void(O_PreControl&)>& visit) {
  std::vector<O_PreControl*> met;
  std::function<void(platform::WinControl&)> walk = [&](platform::WinControl& w) {
    for (int i = 0; i < w.control_count(); ++i) {
      platform::Control* child = w.control(i);
      if (auto* data = dynamic_cast<O_PreControl*>(child);
          data && std::find(met.begin(), met.end(), data) == met.end()) {
        met.push_back(data);
        visit(*data);
      }
      // Data controls are entered as well, since one may be a window with further data controls
      // inside.
      if (auto* win = dynamic_cast<platform::WinControl*>(child)) walk(*win);
    }
  };
  walk(parent);
  for (int i = 0; i < listed.count(); ++i)
    if (O_Control* c = listed.Get_Index(i); c && std::find(met.begin(), met.end(), c) == met.end()) visit(*c);
}

}  // namespace

void o_preForm::Notify_On_Activate() {
  // The toolbar is told before the controls, here and in Notify_After_Activate.
  if (O_Basic_ToolBar* bar = FPan.get()) bar->on_activate_form();
  Visit_Data_Controls(*this, Form_Controls(), [](O_PreControl& c) { c.on_activate_form(); });
}

void o_preForm::Notify_After_Activate() {
  if (O_Basic_ToolBar* bar = FPan.get()) bar->after_activate_form();
  Visit_Data_Controls(*this, Form_Controls(), [](O_PreControl& c) { c.after_activate_form(); });
}

void o_preForm::DeActivate_Form() {
  // The handler runs while the form still counts as active.
  if (OnCloseForm) OnCloseForm(this);
  Form_Active(LOGIC_FALSE);
}

void o_preForm::End_Form() {
  // The state is held around the deactivation, so a close handler can tell from Form_State() that
  // the form is ending.
  Add_Form_State(T_Form_Operation::foEnd);
  DeActivate_Form();
  Remove_Form_State(T_Form_Operation::foEnd);
  Remove_Form_State(T_Form_Operation::foShow);
}

void o_preForm::DataChanged(T_Logic v) {
  // While the form validates, a report of change is stored as no change, so values written by the
  // validation do not count as typing.
  if (v == LOGIC_TRUE && Form_State().contains(T_Form_Operation::foValidate)) v = LOGIC_FALSE;
  form_data().Data_Changed = v;
}

std::string o_preForm::Comp_Id() const {
  return get_session_comp_id(session_id());
}

std::string o_preForm::Owner_Module_Id() const {
  std::string id;
  // Parents are asked first, each answering in the same way for its own parents, and F_Form_Parent
  // has the last word over the sub-form's host. Only an empty answer falls back to this form's
  // owner_module_id and then to Module_Id(). The chain of parents must not form a loop.
  if (auto* p = dynamic_cast<o_preForm*>(Sub_Form_Parent())) id = p->Owner_Module_Id();
  if (o_preForm* fp = F_Form_Parent.get()) id = fp->Owner_Module_Id();
  if (id.empty()) id = form_data().owner_module_id;
  if (id.empty()) id = Module_Id();
  return id;
}

// ---------------------------------------------------------------------------------------------
// Closing

bool o_preForm::close_query() {
  if (!O_Init_Form::close_query()) return false;  // the form's own handler first
  // Only forms whose property object is an O_DEFrmProp are asked about unsaved data. A form with
  // F_Confirm_Close on can ask the exit question after it; one refusal is enough to keep the form
  // open.
  if (dynamic_cast<O_DEFrmProp*>(Form_Prop()) && Confirm_Form_Data_Changed() == LOGIC_FALSE) return false;
  if (F_Confirm_Close == LOGIC_TRUE && Confirm_Exit() != LOGIC_TRUE) return false;
  return true;
}

void o_preForm::do_close(platform::CloseAction& action) {
  O_Init_Form::do_close(action);  // the form's own handler first
  Form_Closed(action);
}

void o_preForm::Form_Closed(platform::CloseAction& action) {
  // A close arriving while the form is still being shown is refused, whatever action the handler
  // chose.
  if (Showing_Flag()) {
    action = platform::CloseAction::caNone;
    return;
  }
  // The form leaves the list before its end handlers run, so they already find another form as the
  // current one.
  if (o_preForm* main = Main_PreForm(); main && main != this) Remove_Open_Form(this);
  Add_Form_State(T_Form_Operation::foClose);
  End_Form();
  Remove_Form_State(T_Form_Operation::foClose);
  // Without release the form object stays and the action set by the base level or the handler
  // stands.
  if (release_On_Close()) {
    Remove_Tab_Sheet();
    action = platform::CloseAction::caFree;
  }
}

// ---------------------------------------------------------------------------------------------
// Messages

T_Logic o_preForm::Execute_Error(T_Result code) {
  // With no box shown, the answer still tells success from failure.
  if (in_hidden_state()) return code == 0 ? LOGIC_TRUE : LOGIC_FALSE;
  const bool preview = key_preview();
  // Key preview is off while the box is up, so the form does not act on keys meant for the box;
  // the former setting is put back after it.
  set_key_preview(false);
  Show_Error(Language(), code);
  set_key_preview(preview);
  return code == 0 ? LOGIC_TRUE : LOGIC_FALSE;
}

T_Logic o_preForm::execute_text_Error(T_Result code, std::string_view atext, std::string_view ltext) {
  if (in_hidden_state()) return code == 0 ? LOGIC_TRUE : LOGIC_FALSE;
  Show_Error_Extra(Language(), code, atext, ltext);
  return code == 0 ? LOGIC_TRUE : LOGIC_FALSE;
}

T_Logic o_preForm::show_message(std::string_view atext, std::string_view ltext) {
  if (!in_hidden_state()) Show_Msg(Language(), atext, ltext);
  // The answer is LOGIC_FALSE whether or not the message was shown, so a check can show its reason
  // and return in one statement.
  return LOGIC_FALSE;
}

T_Logic o_preForm::confirm_msg(std::string_view atext, std::string_view ltext, T_Confirm_Risk risk) {
  // With nobody to ask, the answer is yes; a caller running in the hidden state must be ready to
  // go on.
  if (in_hidden_state()) return LOGIC_TRUE;
  return Confirm_Msg(Language(), atext, ltext, risk);
}

T_Logic o_preForm::confirm_err(T_Result code) {
  if (in_hidden_state()) return LOGIC_TRUE;
  return Confirm_Error(Language(), code);
}

T_Logic o_preForm::Confirm_Exit() {
  // Leaving the main window ends the program: it is never left without the question.
  const bool main = Main_PreForm() == this;
  if (in_hidden_state() && !main) return LOGIC_TRUE;
  // The question names what is left: the form, and for the main window the forms still open.
  const auto title_of = [](o_preForm& f, bool arabic) {
    return Trim_Text(arabic ? f.Title().AText() : f.Title().LText());
  };
  // Adds the title and, for the main window, the titles of the other open forms. A main window
  // "Ledger" with "Orders" and "Stock" open gives "Are you sure that you want to exit ? Ledger
  // (Orders, Stock)".
  const auto named = [&](std::string question, bool arabic) {
    const std::string title = title_of(*this, arabic);
    if (!title.empty()) question += " " + title;
    if (main) {
      std::string open;
      for (int i = 0; i < Open_Forms_Count(); ++i)
        if (o_preForm* f = Get_Open_Form(i); f && f != this)
          open += (open.empty() ? "" : ", ") + title_of(*f, arabic);
      if (!open.empty()) question += " (" + open + ")";
    }
    return question;
  };
  return Confirm_Msg(Language(),
                     named(Get_Caption_Lang1("S_CONFIRM_EXIST", "هل أنت متأكد من أنك تريد الخروج      ؟"),
                           true),
                     named(Get_Caption_Lang2("S_CONFIRM_EXIST", "Are you sure that you want to exit ?"),
                           false));
}

T_Logic o_preForm::Confirm_Form_Data_Changed() {
  // LOGIC_TRUE means go on: in the hidden state, with the question switched off, or with nothing
  // changed, nobody is asked.
  if (in_hidden_state() || F_Confirm_Flag_Data_Changed == LOGIC_FALSE) return LOGIC_TRUE;
  if (DataChanged() != LOGIC_TRUE) return LOGIC_TRUE;
  // Going on throws away what was typed and not saved, for good: the box opens on Cancel, so a Return
  // typed ahead keeps the typing. With nobody to ask (silent mode, no desktop) the form goes on as
  // it always did: a closing program or a batch is never held by this question.
  const T_Confirm_Risk risk = Can_Ask_User() ? T_Confirm_Risk::crDestructive : T_Confirm_Risk::crPlain;
  return Confirm_Caption_Msg(Language(), "S_CONFIRM_FORM_CHAGE",
                             "تم تغيير فى البيانات... هل أنت متأكد من أنك تريد الإستمرار      ؟",
                             "Form Data are Changed.. Are you sure that you want to Continue ?", risk);
}

// ---------------------------------------------------------------------------------------------
// Toolbar pass-throughs

void o_preForm::Hide_All_Buttons() {
  if (!in_hidden_state() && FPan) FPan->Hide_All_Buttons();
}

void o_preForm::Show_Button(std::string_view key) {
  if (in_hidden_state() || !FPan) return;
  FPan->Show_Button(key);
  // The key is also the id of the popup item. Showing puts the item in the edited mode, which
  // enables it too, so a disabled state has to be set afterwards.
  if (o_form_popup_item* it = FPopupMenu ? FPopupMenu->Get_Menu_By_Name(key) : nullptr)
    it->menu_visible(true);
}

void o_preForm::Hide_Button(std::string_view key) {
  if (in_hidden_state() || !FPan) return;
  FPan->Hide_Button(key);
  if (o_form_popup_item* it = FPopupMenu ? FPopupMenu->Get_Menu_By_Name(key) : nullptr)
    it->menu_visible(false);
}

void o_preForm::Set_Button_caption(std::string_view key, std::string_view atext, std::string_view ltext) {
  if (!in_hidden_state() && FPan) FPan->set_Button_caption(key, atext, ltext);
}

void o_preForm::Set_Button_Status(std::string_view key, T_Logic on_off) {
  if (in_hidden_state() || !FPan) return;
  // A form that only displays turns every request to enable into a disable.
  if (F_Displayed_Only == LOGIC_TRUE) on_off = LOGIC_FALSE;
  FPan->Status_Btn(key, on_off);
  // The item follows what the toolbar reports after the change, not the requested value, so button
  // and item agree.
  if (o_form_popup_item* it = FPopupMenu ? FPopupMenu->Get_Menu_By_Name(key) : nullptr)
    it->menu_enable(FPan->btn_enable(key));
}

void o_preForm::Assign_Btn_Event(std::string_view key, std::function<void(Component&)> handler) {
  if (!in_hidden_state() && FPan) FPan->Set_Button_Event(key, std::move(handler));
}

void o_preForm::Set_Button_Visible(std::string_view key, bool on) {
  // Unlike Show_Button and Hide_Button, this leaves the popup item as it is.
  if (!in_hidden_state() && FPan) FPan->set_Button_visible(key, on);
}

void o_preForm::adjust_panel() {
  if (!in_hidden_state() && FPan) FPan->adjust_panel();
}

// ---------------------------------------------------------------------------------------------
// Permissions

std::string o_preForm::perm_astext() const {
  return FPerm ? FPerm->astext() : std::string();
}
void o_preForm::perm_astext(std::string_view letters) {
  FPerm->astext(letters);
  Perm_Changed();
}
T_Logic o_preForm::get_perm_item(T_Perm_Type kind) const {
  return FPerm ? FPerm->Get_Logic(kind) : LOGIC_FALSE;
}
void o_preForm::set_perm_item(T_Perm_Type kind, T_Logic value) {
  FPerm->Put(kind, value);
}
void o_preForm::assign_perm(const O_Perms& perms) {
  FPerm->Assign(&perms);
  Perm_Changed();
}
void o_preForm::set_full_permission() {
  FPerm->Set_Full_Permission();
}
void o_preForm::set_no_permission() {
  FPerm->Set_no_Permission();
}

// ---------------------------------------------------------------------------------------------
// Popup menu

o_form_popup_item* o_preForm::Add_Popup_Menu(std::string_view id, std::string_view caption_id,
                                             std::function<void(Component&)> handler, T_Logic secured,
                                             T_Logic admin_only, std::string_view lcaption,
                                             std::string_view acaption) {
  // The answer is nullptr on a form without a popup menu, so callers must test it before using the
  // item.
  if (no_popup_menu() || !FPopupMenu) return nullptr;
  // An existing item comes back untouched: its captions and handler are not replaced, unlike in
  // O_Form_PopupMenu::Add_son_Menu.
  if (o_form_popup_item* it = FPopupMenu->Get_Menu_By_Name(id)) return it;
  std::string a(acaption), l(lcaption);
  if (!Trim_Text(caption_id).empty()) {
    a = Get_Caption_Lang(T_Language::ARABIC, caption_id, acaption);
    l = Get_Caption_Lang(T_Language::LATIN, caption_id, lcaption);
  }
  // admin_only wins when both restrictions are given; the item then does not get the secured tag.
  if (admin_only == LOGIC_TRUE) return FPopupMenu->Add_Menu_for_admin(id, a, std::move(handler), l);
  if (secured == LOGIC_TRUE) return FPopupMenu->Add_Menu_Secured(id, a, std::move(handler), l);
  return FPopupMenu->Add_Menu(id, a, std::move(handler), l);
}

o_form_popup_item* o_preForm::Add_Popup_separator(std::string_view id) {
  if (no_popup_menu() || !FPopupMenu) return nullptr;
  return FPopupMenu->Add_Separator(id);
}

void o_preForm::Add_Window_Command_Items() {
  if (no_popup_menu() || !FPopupMenu) return;
  // X11 and Wayland have no window menu to extend: the calculator and the calendar are entries of
  // the form's popup menu (and the keys F11 and F12), kept after the form's own entries.
  for (std::string_view id : {kWindow_Separator, kCalculator_Item, kCalendar_Item})
    delete FPopupMenu->Get_Menu_By_Name(id);
  // Counted after the old entries are deleted, so a menu with no entries of its own does not begin
  // with a separator.
  if (FPopupMenu->count() > 0) Add_Popup_separator(kWindow_Separator);
  Add_Popup_Menu(kCalculator_Item, "S_CALCULTOR_BTN", [this](Component&) { Show_Form_Calculator(); },
                 LOGIC_FALSE, LOGIC_FALSE, "Calculator", "الة حاسبة");
  Add_Popup_Menu(kCalendar_Item, "S_CALENDAR_BTN", [this](Component&) { Show_Form_Calendar(); }, LOGIC_FALSE,
                 LOGIC_FALSE, "Calendar", "التقويم");
  // Numbers first, then captions that show them. After three visible entries of the form, the
  // calculator becomes 4 and the calendar 5, as the separator takes no number.
  FPopupMenu->set_menus_order();
  FPopupMenu->Apply_Captions();
}

void o_preForm::Show_Popup_Menu(Control* at) {
  if (in_hidden_state() || !FPopupMenu) return;
  // Repeated at each showing, as entries added since the last time would otherwise stand after the
  // calculator and the calendar.
  Add_Window_Command_Items();
  FPopupMenu->Language(Language());
  platform::Point p{0, 0};
  // The menu opens below the middle of the given control; without a control it opens at the screen
  // origin.
  if (at) p = at->client_to_screen(platform::Point{at->width() / 2, at->height()});
  FPopupMenu->popup(p.x, p.y);
}

// ---------------------------------------------------------------------------------------------
// Opening

T_Result o_preForm::Open_Form(T_Logic modal, T_Logic with_start) {
  // Both flags must be stored before the form is shown: Start_Form reads the first,
  // Activate_Open_Form the second.
  With_Start_Form(with_start);
  Is_Modal(modal);
  // Only a modeless form beside a main window enters the list of open forms. Modal forms, the main
  // window itself and forms opened without a main window are shown directly.
  if (modal != LOGIC_TRUE) {
    if (o_preForm* main = Main_PreForm(); main && main != this) {
      Activate_Open_Form(main, this);
      return 0;
    }
  }
  Show_Form(LOGIC_TRUE, modal);
  return 0;
}

T_Result o_preForm::Close_Other_Instances(std::string_view name) {
  const std::string wanted = Upper_Text(name);
  // Collected before closing, because closing changes the application's list of forms. The
  // references turn null if closing one form destroys another of them.
  std::vector<platform::ComponentRef<platform::Form>> others;
  for (platform::Form* f : platform::Application::instance().forms()) {
    if (f == this) continue;
    auto* pf = dynamic_cast<o_preForm*>(f);
    if (Upper_Text(f->name()) == wanted || (pf && pf->Form_Name() == wanted)) others.emplace_back(f);
  }
  for (auto& r : others) {
    if (!r) continue;
    r->close();
    // A form that its own close did not free is deleted here, so no instance of that name stays
    // behind.
    if (r) delete r.get();
  }
  return 0;
}

T_Logic o_preForm::fire_help_file() {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(Program_Path()) / "HELP";
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return LOGIC_FALSE;
  const std::string wanted = Upper_Text(name());
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (!e.is_regular_file()) continue;
    if (Upper_Text(e.path().stem().string()) == wanted) found.push_back(e.path());
  }
  if (found.empty()) return LOGIC_FALSE;
  // The extension is free, so several files may fit, and a folder is read in no fixed order;
  // sorting makes the same one open each time.
  std::sort(found.begin(), found.end());
  return Open_Document_File(session_id(), found.front().string());
}

void o_preForm::Assign_Form_To_Tab() {
  if (get_session_params(session_id()).assign_form2tab() == LOGIC_FALSE) return;
  platform::PageControl* pc = Main_Page_Control();
  if (!pc) return;
  if (!parent()) {
    auto* sheet = new platform::TabSheet(pc);
    sheet->set_page_control(pc);
    set_parent(sheet);
    // The sheet already belongs to the page control, so the first page gives 1. The check below
    // takes a tag under 1 as not placed by this method.
    set_tag(pc->page_count());
    Refresh_Caption();
  }
  auto* sheet = dynamic_cast<platform::TabSheet*>(parent());
  if (!sheet || tag() < 1 || tag() > pc->page_count()) return;
  // The form is cut to the sheet and centred in it. In a sheet of 1000 by 600, a form of 800 by
  // 700 becomes 800 by 600 at position 100, 0.
  const int w = std::min(width(), sheet->client_width());
  const int h = std::min(height(), sheet->client_height());
  set_bounds((sheet->client_width() - w) / 2, (sheet->client_height() - h) / 2, w, h);
  pc->set_active_page(sheet);
  Notify_After_Activate();
}

// ---------------------------------------------------------------------------------------------
// Keyboard

bool o_preForm::escape_cancels_modal() const {
  // A form with a cancel button leaves Esc to that button, so its own handler runs instead of a
  // plain cancel.
  return Is_Master_Form() != LOGIC_TRUE && (!Panel() || !Panel()->Button("SYS_BTN_CANCEL"));
}

void o_preForm::KeysHandling(std::uint16_t& key, ShiftState shift) {
  using platform::Shift;
  namespace vk = platform::vk;
  // The steps below run in order of precedence and set the key to 0 once it is taken: the special
  // key combinations, a grid's cell editor, help, the form's own key action, button shortcuts,
  // then closing by Esc and the calculator keys.
  const ShiftState keys = shift.keys();
  if (keys == (Shift::ssCtrl | Shift::ssShift) && (key == vk::f(2) || key == 'Q')) {
    std::string lines;
    for (const std::string& l : Get_Trace_List()) lines += l + "\n";
    Show_Msg(Language(), lines, lines);
    key = 0;
    return;
  }
  if (keys == (Shift::ssCtrl | Shift::ssShift) && key == vk::f(12)) {
    Show_Msg(Language(), name(), name());
    key = 0;
    return;
  }
  if (keys == (Shift::ssCtrl | Shift::ssShift) && key == vk::f(10)) {
    // The inspector looks at the form the user is typing in: a sub-form's own controls, not its host's.
    o_preForm* holder = this;
    for (platform::WinControl* c = active_control(); c != nullptr && c != this; c = c->parent())
      if (auto* form = dynamic_cast<o_preForm*>(c)) {
        holder = form;
        break;
      }
    key = 0;
    Show_Ctrls_Inspector(*holder, Language());
    return;
  }
  // Esc in a grid cell's editor undoes the cell's edit before it would close the form.
  if (key == vk::kEscape && keys.empty())
    for (platform::WinControl* c = active_control(); c != nullptr && c != this; c = c->parent())
      if (auto* grid = dynamic_cast<O_Custom_Grid*>(c)) {
        if (grid->Cancel_Cell_Edit()) {
          key = 0;
          return;
        }
        // Only the grid nearest to the focus is asked; when it has no edit to undo, Esc goes on to
        // the steps below.
        break;
      }
  // Help: F1 (and Alt+F1) opens the form's help file with the desktop's opener.
  if (key == vk::kF1 && (keys.empty() || keys == ShiftState(Shift::ssAlt))) {
    fire_help_file();
    key = 0;
    return;
  }
  int k = key;
  T_Shift_State ss;
  if (keys.has(Shift::ssShift)) ss.include(T_Shift_Key::ssShift);
  if (keys.has(Shift::ssAlt)) ss.include(T_Shift_Key::ssAlt);
  if (keys.has(Shift::ssCtrl)) ss.include(T_Shift_Key::ssCtrl);
  const T_Key_Action action = Key2Key_Action(k, ss);
  platform::ComponentRef<o_preForm> alive(this);
  Do_Key_Action(key, action);
  // The key action may have closed and destroyed the form, so nothing of it may be touched before
  // this test.
  if (!alive || key == 0) return;
  if (Click_Shortcut_Button(this, key, shift)) {
    key = 0;
    return;
  }
  // Escape that nothing took closes a window of its own whose toolbar has no close button (or that has
  // no toolbar): without a window frame (a bare X server) nothing else would end it.
  if (key == vk::kEscape && keys.empty() && !parent() && !modal() && Is_Master_Form() != LOGIC_TRUE &&
      (!Panel() || !Panel()->Button("SYS_BTN_CANCEL"))) {
    // Marked as taken first: close() may end in the form being freed, and nothing of the form is
    // used after it.
    key = 0;
    close();
    return;
  }
  // The calculator and the calendar, unless a button of the form took the key above.
  if (keys.empty() && (key == vk::f(11) || key == vk::f(12))) {
    const bool calculator = key == vk::f(11);
    key = 0;
    if (calculator)
      Show_Form_Calculator();
    else
      Show_Form_Calendar();
  }
}

// Searches depth first and clicks the first enabled button with this exact shortcut. An invisible
// control rules out everything inside it, so buttons on a hidden page do not react.
bool o_preForm::Click_Shortcut_Button(Control* control, std::uint16_t key, ShiftState shift) {
  if (!control || !control->visible()) return false;
  if (auto* w = dynamic_cast<platform::WinControl*>(control)) {
    for (int i = 0; i < w->control_count(); ++i)
      if (Click_Shortcut_Button(w->control(i), key, shift)) return true;
  }
  auto* b = dynamic_cast<O_Bar_Btn*>(control);
  if (!b || b->ShortCut() == 0 || b->ShortCut() != platform::make_short_cut(key, shift.keys()) ||
      !b->enabled())
    return false;
  // Esc on the main window closes the current open form rather than the main window.
  U_Abs_form* holder = Holding_Main_Form(b);
  o_preForm* current = Get_Current_Open_Form();
  // The open form's cancel button is clicked only if it has the same shortcut; otherwise the main
  // window's own button is clicked. The test against holder leaves the main window out when it is
  // itself the current form.
  if (b->F_Btn_Id == "SYS_BTN_CANCEL" && holder && holder->Is_Master_Form() == LOGIC_TRUE && current &&
      current != holder && current->Panel()) {
    if (O_Bar_Btn* cancel = current->Panel()->Button("SYS_BTN_CANCEL");
        cancel && cancel->ShortCut() == b->ShortCut()) {
      cancel->click();
      return true;
    }
  }
  b->click();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Forms by id

platform::Form* Find_Screen_Form(std::string_view name) {
  const std::string wanted = Upper_Text(Trim_Text(name));
  if (wanted.empty()) return nullptr;
  for (platform::Form* f : platform::Application::instance().forms()) {
    // A form being destroyed may still be in the application's list and must not be handed out.
    if (f->destroying()) continue;
    if (Upper_Text(f->name()) == wanted) return f;
    // Form_Name() is compared as it stands, so it matches only when it is in upper case like the
    // wanted name.
    if (auto* pf = dynamic_cast<o_preForm*>(f); pf && pf->Form_Name() == wanted) return f;
  }
  return nullptr;
}

o_preForm* Find_Screen_PreForm(std::string_view name) {
  // Only the first form of that name is looked at; if it is not an o_preForm the answer is
  // nullptr.
  return dynamic_cast<o_preForm*>(Find_Screen_Form(name));
}

o_preForm* Find_Open_Form(std::string_view name) {
  const std::string wanted = Upper_Text(Trim_Text(name));
  // Narrower than Find_Screen_Form: only the component name counts, not Form_Name().
  for (platform::Form* f : platform::Application::instance().forms())
    if (auto* pf = dynamic_cast<o_preForm*>(f);
        pf && !pf->destroying() && Upper_Text(Trim_Text(pf->name())) == wanted)
      return pf;
  return nullptr;
}

o_preForm* Get_Form_By_Id(std::string_view form_id) {
  const std::string id = Upper_Text(Trim_Text(form_id));
  if (id.empty()) return nullptr;
  // A form on the screen is looked for under the given id, the resolved id and the aliases before
  // one is made, so the same form is not created twice under two ids. A new form comes back
  // created but not opened.
  if (o_preForm* f = Find_Screen_PreForm(id)) return f;
  // The other kind of id names the same form: look for it open before making a new one.
  const std::string resolved = Resolve_Form_Id(id);
  if (!resolved.empty() && resolved != id) {
    if (o_preForm* f = Find_Screen_PreForm(resolved)) return f;
  }
  for (const std::string& alias : Form_Id_Aliases(resolved.empty() ? id : resolved))
    if (o_preForm* f = Find_Screen_PreForm(alias)) return f;
  o_Abs_form* made = Create_Form_By_Id(id);
  if (auto* pf = dynamic_cast<o_preForm*>(made)) return pf;
  delete made;  // a registered class that is not a common form cannot be opened by id
  return nullptr;
}

o_preForm* Find_Open_Form_With_Param(std::string_view form_id, std::string_view param) {
  const std::string id = Resolve_Form_Id(form_id);
  const std::string wanted = Upper_Text(Trim_Text(param));
  if (id.empty() || wanted.empty()) return nullptr;
  for (platform::Form* f : platform::Application::instance().forms()) {
    auto* pf = dynamic_cast<o_preForm*>(f);
    // Several instances of one form are told apart by the parameter kept in text_buffer(),
    // compared without regard to case or outer spaces.
    if (!pf || pf->destroying() || Upper_Text(Trim_Text(pf->text_buffer())) != wanted) continue;
    // Both ids are resolved, so the two kinds of id for one form compare equal. A form without a
    // property object cannot be identified and is passed over.
    if (const O_PREFrmProp* prop = pf->Form_Prop(); prop && Resolve_Form_Id(prop->Id()) == id) return pf;
  }
  return nullptr;
}

o_preForm* Open_Form_By_Id(std::string_view form_id, T_Logic modal, T_Language language) {
  o_preForm* f = Get_Form_By_Id(form_id);
  if (!f) return nullptr;
  // Set before opening, so that the start sequence and its handlers already run in this language.
  f->Language(language);
  f->Open_Form(modal, LOGIC_TRUE);
  return f;
}

o_preForm* Holding_PreForm(const Control* c) {
  return c ? dynamic_cast<o_preForm*>(c->parent_form()) : nullptr;
}

const platform::Picture* Get_Control_Form_Bitmap(const Control* c) {
  o_preForm* f = Holding_PreForm(c);
  // Points into the form, so it is valid only as long as the form lives.
  return f ? &f->BackGround_Bitmap() : nullptr;
}

U_Abs_form* Holding_Main_Form(const Control* c) {
  auto* f = c ? dynamic_cast<U_Abs_form*>(c->parent_form()) : nullptr;
  // Goes up one level only: a control in a sub-form gets the form hosting that sub-form.
  if (f && f->Sub_Form_Parent()) return f->Sub_Form_Parent();
  return f;
}

// ---------------------------------------------------------------------------------------------
// Open forms

o_preForm* Main_PreForm() {
  return dynamic_cast<o_preForm*>(platform::Application::instance().main_form());
}

o_preForm* Get_Current_Open_Form() {
  return The_Open_Forms().current.get();
}

void Add_Open_Form(o_preForm* f) {
  Open_Forms& o = The_Open_Forms();
  o.prune();
  // Each form is entered once; the position in the list is the order of opening, which the
  // previous and next buttons follow.
  if (f && Open_Form_Index(f) < 0) o.list.emplace_back(f);
}

int Open_Form_Index(const o_preForm* f) {
  Open_Forms& o = The_Open_Forms();
  // With dead entries gone, a null form cannot match one and gives -1.
  o.prune();
  for (std::size_t i = 0; i < o.list.size(); ++i)
    if (o.list[i].get() == f) return static_cast<int>(i);
  return -1;
}

int Open_Forms_Count() {
  The_Open_Forms().prune();
  return static_cast<int>(The_Open_Forms().list.size());
}

o_preForm* Get_Open_Form(int index) {
  Open_Forms& o = The_Open_Forms();
  o.prune();
  return index >= 0 && index < static_cast<int>(o.list.size()) ? o.list[static_cast<std::size_t>(index)].get()
                                                                : nullptr;
}

void Activate_Open_Form(o_preForm* main_form, o_preForm* f) {
  Open_Forms& o = The_Open_Forms();
  if (f && o.current.get() == f) {
    // Already the current one, but the user may have clicked the main window since: the form the
    // user asks for comes back in front, else typing would go to the main window.
    if (f != main_form) f->activate();
    return;
  }
  // Set before the form is shown, so code run by showing it already finds it as current. A null
  // form only clears the current one and refreshes the buttons.
  o.current = f;
  if (f) {
    Add_Open_Form(f);
    f->Show_Form(LOGIC_TRUE, f->Is_Modal());
    f->Remove_Form_State(T_Form_Operation::foHidden);
  }
  Update_Open_Forms_Buttons(main_form);
}

void Remove_Open_Form(o_preForm* f) {
  Open_Forms& o = The_Open_Forms();
  o.prune();
  const int i = Open_Form_Index(f);
  if (i < 0) return;
  o.list.erase(o.list.begin() + i);
  if (!o.list.empty()) {
    // The form that moved into the freed place becomes current, or the new last one. From A, B, C,
    // closing B at 1 leaves A, C and picks C; closing C at 2 gives min(2, 1) = 1 and picks B.
    o.current = o.list[static_cast<std::size_t>(std::min<int>(i, static_cast<int>(o.list.size()) - 1))].get();
    Update_Open_Forms_Buttons(Main_PreForm());
  } else if (o_preForm* main = Main_PreForm()) {
    // Cleared first, because Activate_Open_Form only brings a form to the front when it is current
    // already.
    o.current = nullptr;
    Activate_Open_Form(main, main);
    // The main window is current but not one of the forms beside it.
    std::erase_if(o.list, [main](const platform::ComponentRef<o_preForm>& r) { return r.get() == main; });
    // The activation refreshed the buttons while the main window was still in the list; now that
    // it is out, they are switched off.
    Update_Open_Forms_Buttons(main);
  } else {
    o.current = nullptr;
  }
}

void Update_Open_Forms_Buttons(o_preForm* main_form) {
  if (!main_form) return;
  Open_Forms& o = The_Open_Forms();
  o.prune();
  const int n = static_cast<int>(o.list.size());
  if (n == 0) {
    for (std::string_view k : {"SYS_BTN_COMBO_OPEN_FORMS", "SYS_BTN_PREV_FORM", "SYS_BTN_NEXT_FORM"})
      main_form->Set_Button_Status(k, LOGIC_FALSE);
    return;
  }
  main_form->Set_Button_Status("SYS_BTN_COMBO_OPEN_FORMS", LOGIC_TRUE);
  const int i = Open_Form_Index(o.current.get());
  // With a current form outside the list, the two buttons keep their state. With three forms and
  // the first one current, previous is off and next is on.
  if (i >= 0) {
    main_form->Set_Button_Status("SYS_BTN_PREV_FORM", i > 0 ? LOGIC_TRUE : LOGIC_FALSE);
    main_form->Set_Button_Status("SYS_BTN_NEXT_FORM", i < n - 1 ? LOGIC_TRUE : LOGIC_FALSE);
  }
}

T_Result Close_Open_Forms() {
  Open_Forms& o = The_Open_Forms();
  o.prune();
  // A copy, since closing takes forms out of the list. They are closed from the last opened to the
  // first.
  std::vector<platform::ComponentRef<o_preForm>> forms = o.list;
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    o_preForm* f = it->get();
    if (!f) continue;
    const bool release = f->release_On_Close();
    // Release is off during the close so that the form is still there to be asked whether it
    // closed. One still visible has refused and gets its setting back; a hidden one is deleted
    // here.
    f->release_On_Close(false);
    f->close();
    if (!*it) continue;
    if (f->visible()) {
      f->release_On_Close(release);
    } else {
      delete f;
    }
  }
  o.prune();
  // -1 tells the caller that at least one form stayed open.
  return o.list.empty() ? 0 : -1;
}

}  // namespace zyl
