#pragma once

// The two root levels of every form of the system.
//
// `o_Abs_form` keeps the form's identity in its `o_abs_form_data` record: the session, the module ids, the
// form kind, the set of running states, the language and writing direction, the start and end times.
// `U_Abs_form` adds what every visible form shares: the bilingual caption, the list of its data
// controls with the look-ups by id and field name, sub-forms, the key handling of the roots, the
// language switch that reaches every child, the resize rule, fitting to the screen and showing.
// `O_Init_Form` adds nothing; the common form `o_preForm` derives from it.
//
// Creation runs in two steps, as a designed form is read: the constructors run `Init_Form_Objects`
// (before the design), the designed class builds its controls, and `Complete_Creation` then runs the
// virtual `Set_Form_Defaults` (after the design) and removes `foCreate`. `Create_Form_By_Id` and
// `New_Form` do both; a form made otherwise must call `Complete_Creation` itself.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/control_lists.h"
#include "controls/form_services.h"
#include "foundation/enums.h"
#include "foundation/param_list.h"
#include "foundation/values.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/misc_controls.h"

namespace zyl::platform {
class TabSheet;
class PageControl;
}  // namespace zyl::platform

namespace zyl {

class O_Language;
class O_PREFrmProp;
class O_Form_PopupMenu;
class U_Abs_form;

// A component that follows the language of the form that holds it (toolbars, popup menus, buttons,
// controls built from a form declaration). The form relays every language switch to it.
class I_Form_Language {
 public:
  virtual ~I_Form_Language() = default;
  virtual void Take_Form_Language(T_Language language, U_Abs_form* form) = 0;
};

// The form's own record: one per form, made on the first read of `form_data`. The ids its controls
// read are the controls' o_form_data.
struct o_abs_form_data : o_form_data {
  o_abs_form_data();
  ~o_abs_form_data();

  platform::ComponentRef<platform::Component> f_owner_form;
  T_Form_Type Form_Type = T_Form_Type::ftAbs_Form;
  std::unique_ptr<O_Language> lang;
  T_Form_state form_state;
  T_Logic Data_Changed = LOGIC_FALSE;
  void* entered_control = nullptr;
  void* last_access_control = nullptr;

  T_Language language() const;
  void language(T_Language value);
};

class o_Abs_form : public platform::Form, public O_Form_Services {
 public:
  explicit o_Abs_form(platform::Component* owner);
  ~o_Abs_form() override;

  // Runs `Set_Form_Defaults` once the design is built, then removes `foCreate`.
  void Complete_Creation();
  bool Creation_Completed() const { return f_completed; }

  o_abs_form_data& form_data() override;
  const o_abs_form_data& form_data() const { return const_cast<o_Abs_form*>(this)->form_data(); }
  platform::Form& Platform_Form() override { return *this; }
  // The engine's forms give Escape to their toolbars (the close button, which may ask first).
  bool escape_cancels_modal() const override { return false; }

  // --- identity
  const std::string& Id() const { return F_Id; }
  void Id(std::string_view id) { F_Id = id; }
  const std::string& Caption_Id() const { return F_Caption_Id; }
  void Caption_Id(std::string_view id) { F_Caption_Id = id; }
  // The upper-cased Id when the upper-cased component name begins with it, else the upper-cased name.
  virtual std::string Form_Name() const;
  // Renaming upper-cases the name and copies it into Id.
  void set_name(const std::string& name) override;

  virtual std::string Module_Id() const { return form_data().f_Module_Id; }
  void Module_Id(std::string_view id) { form_data().f_Module_Id = id; }
  virtual std::string Owner_Module_Id() const { return form_data().owner_module_id; }
  void Owner_Module_Id(std::string_view id) { form_data().owner_module_id = id; }
  virtual std::string session_id() const { return form_data().session_id; }
  virtual void session_id(std::string_view id) { form_data().session_id = id; }
  T_Form_Type Form_Type() const override { return form_data().Form_Type; }
  platform::Component* owner_form() const { return form_data().f_owner_form.get(); }
  void owner_form(platform::Component* f) { form_data().f_owner_form = f; }

  bool no_popup_menu() const { return F_no_popup_menu; }
  void no_popup_menu(bool v) { F_no_popup_menu = v; }
  bool release_On_Close() const { return F_release_On_Close; }
  void release_On_Close(bool v) { F_release_On_Close = v; }
  const std::string& text_buffer() const { return F_text_buffer; }
  void text_buffer(std::string_view t) { F_text_buffer = t; }
  T_Logic System_Form() const { return F_System_Form; }
  virtual void System_Form(T_Logic v) { F_System_Form = v; }
  T_Logic Is_Master_Form() const { return F_Is_Master_Form; }
  void Is_Master_Form(T_Logic v) { F_Is_Master_Form = v; }
  const std::string& start_time() const { return f_start_time; }
  const std::string& end_time() const { return f_end_time; }

  // --- running states
  T_Form_state Form_State() const { return form_data().form_state; }
  void Add_Form_State(T_Form_Operation s) override { form_data().form_state.include(s); }
  void Remove_Form_State(T_Form_Operation s) override { form_data().form_state.exclude(s); }
  void Clear_Form_State() { form_data().form_state = {}; }
  void Add_Unique_Form_State(T_Form_Operation s);
  // "1" when the state is set; "0" for a value outside 0..31.
  T_Logic Running_State(int state) const;
  T_Logic Running_State(T_Form_Operation s) const override { return Running_State(static_cast<int>(s)); }
  // The form works without being shown: no messages, no painting, no visual step.
  bool in_hidden_state() const override {
    return form_data().form_state.contains(T_Form_Operation::foHidden);
  }

  // --- language
  O_Language& Lang();
  T_Language Language() const;
  virtual void Language(T_Language language);
  T_Language_Mode Lang_Mode() const;
  // Bilingual first; Arab then takes the system's first language, English its second.
  virtual void Lang_Mode(T_Language_Mode mode);
  bool right2left() const;
  bool left2right() const { return !right2left(); }

  // Depth first through everything owned, ignoring case; nil when none.
  platform::Component* Find_Component(std::string_view name) const;

 protected:
  // After the design is built, before the defaults (the roots rescale to the screen's density).
  virtual void Loaded() {}
  // Before the design is read (constructors call their own level's step).
  virtual void Set_Form_Defaults();
  virtual void Stamp_Start_Time();
  virtual void Stamp_End_Time();
  // The language object was switched; the levels above relay it.
  virtual void Language_Changed(T_Language language) {}

 private:
  std::unique_ptr<o_abs_form_data> f_form_data;
  long double F_Size_Ratio = 1;
  bool F_no_popup_menu = false;
  std::string F_Id;
  std::string F_Caption_Id;
  bool F_release_On_Close = true;
  std::string F_text_buffer;
  std::string f_start_time;
  std::string f_end_time;
  T_Logic F_System_Form = LOGIC_FALSE;
  T_Logic F_Is_Master_Form = LOGIC_FALSE;
  bool f_completed = false;

  friend class U_Abs_form;
};

class U_Abs_form : public o_Abs_form {
 public:
  explicit U_Abs_form(platform::Component* owner);
  ~U_Abs_form() override;

  // --- caption
  O_Text& Title() { return *F_Text; }
  // Replaces the caption with the texts stored under the caption id (when caption texts are in use).
  void Set_Caption_Text();
  // Sets the window caption to the caption in the form's language.
  virtual void Refresh_Caption();

  O_PREFrmProp* Form_Prop() const;
  // A property component placed on the form registers itself here.
  void Form_Prop(O_PREFrmProp* prop);

  // --- controls
  // The form's data controls (not owning): every O_Control the form owns, listed once it is built
  // (Register_Controls runs at the start, at a language switch and after a declaration is built).
  O_Controls& Form_Controls() { return F_Form_Controls; }
  O_Controls& Get_Controls() override { return F_Form_Controls; }
  void Register_Controls();
  void Add_Form_Control(O_Control* c);
  void Remove_Form_Control(platform::Component* c);
  // The first form control whose component name (or control id) is the id; nil for an empty id.
  O_CustomControl* Get_Control(std::string_view id) const override;
  O_CustomControl* Get_CustomControl(std::string_view id) const override { return Get_Control(id); }
  platform::WinControl* Get_Active_Control() const override { return active_control(); }
  bool Last_Move_Forward() const override { return last_move_forward(); }
  platform::WinControl* Controled_Not_Entered() const override { return F_Controled_Not_Entered.get(); }
  bool Is_System_Form() const override { return System_Form() == LOGIC_TRUE; }
  // The form's popup menu for its controls (nil when the form offers none).
  bool F_no_popup_menu() const override { return no_popup_menu(); }
  platform::PopupMenu* Form_Popup_Menu() const override { return popup_menu(); }
  O_Form_Services& Main_Form() override;
  platform::Component* get_component(std::string_view name) const;
  int max_bottom() const;

  // --- sub-forms
  const std::vector<U_Abs_form*>& Sub_Forms_List() const { return F_Sub_Forms_List; }
  U_Abs_form* Sub_Form_Parent() const { return F_Sub_Form_Parent.get(); }
  void Sub_Form_Parent(U_Abs_form* parent) { F_Sub_Form_Parent = parent; }
  // Shows `sub` as a sub-form of this form: it takes this form as its parent, its controls take this
  // form's control attributes (not for a system sub-form), and it stays listed until it is removed
  // or freed (its buttons are secured with this form's). Nothing when it is listed already.
  void Add_Sub_Form(U_Abs_form* sub);
  // Takes `sub` off the list; it loses its parent.
  void Remove_Sub_Form(U_Abs_form* sub);
  // The user's control attributes applied to the controls given (those of an added sub-form); the
  // dictionary-bound level keeps them, this level has none. 0, or why they could not be read.
  virtual T_Result Load_Ctrls_Attr(O_Controls& controls) { return 0; }

  // --- flags
  T_Logic With_Start_Form() const { return F_With_Start_Form; }
  void With_Start_Form(T_Logic v) { F_With_Start_Form = v; }
  T_Logic Is_Modal() const { return F_Is_Modal; }
  void Is_Modal(T_Logic v) { F_Is_Modal = v; }
  T_Logic Form_Active() const { return F_Form_Active; }
  void Form_Active(T_Logic v) { F_Form_Active = v; }
  T_Logic On_Top() const { return F_On_Top; }
  T_Form_Fire_Mode Fire_Mode() const { return F_Fire_Mode; }
  virtual void Fire_Mode(T_Form_Fire_Mode m) { F_Fire_Mode = m; }
  bool Show_In_Area() const { return false; }
  // A form is never shown inside the main window's area.
  void Show_In_Area(bool) {}
  const std::string& Group_Id() const { return F_Group_Id; }
  void Group_Id(std::string_view id) { F_Group_Id = id; }
  void Set_StayOnTop(T_Logic on);

  // --- parameters passed with a form
  o_param_list& form_param_list() { return f_form_param_list; }
  void set_extra_value(std::string_view name, std::string_view value);
  std::string get_extra_value(std::string_view name) const;
  void set_extra_asnum(std::string_view name, long double value);
  long double get_extra_asnum(std::string_view name) const;
  void extra_value_clear() { f_extra_values_list.clear(); }

  // --- resizing
  t_form_resize_type resize_type() const { return f_resize_type; }
  void resize_type(t_form_resize_type t) { f_resize_type = t; }
  // The roots' rule: a change below 8% of the first size in both directions is refused.
  virtual bool Can_Resize(int new_width, int new_height);
  // A form taller or wider than the screen less 50 pixels is made that size, and its controls are
  // rescaled by the same relative changes.
  void Fit_Form_To_Screen();
  // A window of its own opens below the main window's menu bar and toolbar, never over them.
  void Keep_Below_Main_Bars();
  // A window of its own opened where another form's window already stands moves down and right.
  void Keep_Clear_Of_Open_Forms();
  // Every control of the form, and inside each windowed control, grows by the factors (a factor is
  // the relative change: -0.1 shrinks by a tenth); tab sheets keep their place, their contents move.
  void Rescale_Form_Controls(long double vertical, long double horizontal);
  // The form and its controls multiplied by m / d, the font with them (nothing hidden or for m = d).
  void Change_Scale(int m, int d);
  // Every control the form owns: left times the ratio (plus the shift for a control placed right on
  // a form), width times the ratio; nothing for ratio 1 and shift 0.
  void Update_Controls_Locations(int shift, long double ratio);

  // --- footer panel (made by the dictionary-bound level; system forms have none)
  // A panel of 30 pixels aligned to the bottom with two labels; the form grows by its height + 2.
  void Create_Footer_Panel();
  platform::CustomPanel* footer_panel() const { return f_footer_panel.get(); }
  platform::Label* footer_panel_label() const { return f_footer_panel_label.get(); }
  platform::Label* footer_panel_label2() const { return f_footer_panel_label2.get(); }
  void set_footer_panel_label_text(std::string_view atext, std::string_view ltext);
  // The program's version caption is appended, and the session's site prefix as "-[(prefix)]".
  void set_footer_panel_label2_text(std::string_view atext, std::string_view ltext);
  void clear_footer_panel_labels();
  std::string footer_panel_label_atext() const;
  std::string footer_panel_label_ltext() const;
  std::string footer_panel_label2_atext() const;
  std::string footer_panel_label2_ltext() const;
  // Both labels take the language; the first stands at the reading edge, the second at the far one.
  void Arrange_Footer_Labels();

  // --- background
  // The picture named after the form (".jpg") in the user's folder under the company's folder of
  // the background-picture folder, else in the company's folder, else the framework's form picture.
  virtual void Refresh_Background();
  const std::string& Bgrnd_ResID() const { return F_Bgrnd_ResID; }
  // A picture resource by name as the background (nothing hidden or when unchanged).
  void Bgrnd_ResID(std::string_view name);
  const platform::Picture& BackGround_Bitmap() const { return F_background_bitmap; }
  bool Has_Background_Picture() const override { return !F_background_bitmap.empty(); }
  const platform::Graphic* Background_Picture() const override { return &F_background_bitmap; }
  // The two files Refresh_Background looks for, user's first (empty without a background folder).
  std::vector<std::string> Background_Files() const;
  void paint(platform::Canvas& canvas) override;

  // --- transparency: only the frame and the visible child controls show (nothing when hidden)
  void make_transparent();
  void undo_transparent();

  // --- tab sheet of the main window (when forms are placed on tabs)
  // The form's tab sheet: its parent when that is one, else the page numbered by its tag.
  platform::TabSheet* Tab_Sheet() const;
  // Hides the form, selects the next page, takes the form off its sheet and frees the sheet.
  void Remove_Tab_Sheet();

  // --- showing and starting
  virtual void Start_Form(platform::Component* sender) {}
  void Start_Form() override { Start_Form(this); }
  T_Logic DataChanged() const override { return form_data().Data_Changed; }
  void DataChanged(T_Logic v) override { form_data().Data_Changed = v; }
  T_Logic Execute_Error(T_Result code) override;
  // 0 at once in the hidden state; modal "1" gives the modal result.
  virtual int Show_Form(T_Logic with_start, T_Logic modal);
  bool Showing_Flag() const { return FShowingFlag; }

  // --- focus
  void GoNextControl(bool forward);
  void GoNextControlOf(platform::WinControl* c, bool forward) override;
  void Set_Controled_Not_Entered() override;
  void Clear_Controled_Not_Entered() override { F_Controled_Not_Entered = nullptr; }

  // --- language
  void Language(T_Language language) override;
  using o_Abs_form::Language;
  void Lang_Mode(T_Language_Mode mode) override;
  using o_Abs_form::Lang_Mode;

  std::string User_no() const;

  // --- commands of the window menu (desktops here have none: popup entries and keys F11, F12)
  // The calculator in the form's language, modally, 30 pixels below the form's top and 30 in from
  // its reading edge.
  void Show_Form_Calculator();
  // The calendar in the form's language and the system's date type at the form's top-left,
  // starting at today; the chosen date text, or empty.
  std::string Show_Form_Calendar();

  // --- key handling (key preview is on: the roots look at every key first)
  void key_down(std::uint16_t& key, platform::ShiftState shift) override;
  void set_bounds(int left, int top, int width, int height) override;

 protected:
  void Set_Form_Defaults() override;
  void Loaded() override;
  void Stamp_End_Time() override;
  void notification(platform::Component* c, platform::Operation op) override;
  void do_show() override;
  void do_hide() override;
  // The form's key-down handler, after the roots (the common form dispatches to its toolbar).
  virtual void KeysHandling(std::uint16_t& key, platform::ShiftState shift) {}
  // Hook in which a form may adjust its commands; the calculator and calendar entries live in the
  // popup menu, since desktops under X11 and Wayland have no window system menu to extend.
  virtual void AdjustSysMenu(T_Language language, T_Logic reset) {}
  // Relays the language to every owned component that follows it and to the sub-forms' controls.
  void Relay_Language(T_Language language);

  platform::ComponentRef<platform::WinControl> F_Controled_Not_Entered;

 private:
  std::unique_ptr<O_Text> F_Text;
  platform::ComponentRef<O_PREFrmProp> F_Form_Prop;
  T_Logic F_Form_Active = LOGIC_FALSE;
  T_Logic F_On_Top = LOGIC_FALSE;
  bool FShowingFlag = false;
  std::string F_Group_Id;
  std::vector<U_Abs_form*> F_Sub_Forms_List;
  T_Logic F_With_Start_Form = LOGIC_TRUE;
  platform::ComponentRef<U_Abs_form> F_Sub_Form_Parent;
  T_Form_Fire_Mode F_Fire_Mode = T_Form_Fire_Mode::ffmMaster;
  T_Logic F_Is_Modal = LOGIC_FALSE;
  t_form_resize_type f_resize_type{t_form_resize_type_element::frtfit};
  long double f_resize_hor_ratio = 0, f_resize_ver_ratio = 0;
  int f_resize_prev_width = 0, f_resize_prev_height = 0;
  O_Controls F_Form_Controls;
  o_param_list f_form_param_list;
  o_param_list f_extra_values_list;
  bool f_first_shown = false;
  std::string F_Bgrnd_ResID;
  platform::Picture F_background_bitmap;
  platform::ComponentRef<platform::CustomPanel> f_footer_panel;
  platform::ComponentRef<platform::Label> f_footer_panel_label, f_footer_panel_label2;
  O_Text f_footer_text, f_footer_text2;

  friend class o_preForm;
};

class O_Init_Form : public U_Abs_form {
 public:
  explicit O_Init_Form(platform::Component* owner) : U_Abs_form(owner) {}
};

// The calendar of the controls layer: (language, date type, start date, screen position, owning
// control) -> the chosen date text, or empty when the user cancelled. The program's start-up installs
// it with the services; until one is installed the calendar entry says that there is no calendar.
using T_Calendar_Service = std::function<std::string(T_Language language, T_Date_Type date_type,
                                                     const std::string& start, platform::Point at,
                                                     platform::Control* owner)>;
void Set_Calendar_Service(T_Calendar_Service service);
bool Calendar_Service_Installed();

// The framework's form background, drawn where a form has no picture of its own (the start-up loads
// it; an empty picture leaves forms in their colour).
void Set_Form_Background_Picture(const platform::Picture& picture);
const platform::Picture& Form_Background_Picture();

// The page control of the main window on whose tab sheets forms are placed (the main window sets
// it; nil: forms are windows of their own).
void Set_Main_Page_Control(platform::PageControl* pages);
platform::PageControl* Main_Page_Control();

// Makes a form of class F and completes its creation (the defaults after the design).
template <class F, class... Args>
F* New_Form(platform::Component* owner, Args&&... args) {
  F* f = new F(owner, std::forward<Args>(args)...);
  f->Complete_Creation();
  return f;
}

}  // namespace zyl
