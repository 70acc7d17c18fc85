#pragma once

// The toolbars of the forms: a strip of flat picture buttons across the top of a form, each registered
// under a command key ("SYS_BTN_SAVE"), with a bilingual hint, a glyph resource, a shortcut and a click
// event. Forms never hold their buttons: they find, enable, hide, caption and bind them by command
// key, and the keyboard reaches them through the form's shortcut search. Each form kind has its own
// toolbar class, which builds a fixed button set in a fixed order when it is made.
//
// The strip is laid out by the bar itself from its starting edge: the left edge for a left-to-right
// language, the right edge for a right-to-left one, so the first button of a set stands 2 pixels in
// from the edge where reading starts, and the user picture at the far end.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/ctrl_services.h"
#include "forms/abs_form.h"
#include "foundation/enums.h"
#include "foundation/values.h"
#include "platform/ui/buttons.h"
#include "platform/ui/control.h"
#include "platform/ui/edits.h"
#include "platform/ui/misc_controls.h"

namespace zyl {

class o_preForm;
class O_Custom_Bar;

using T_Btn_Event = std::function<void(platform::Component& sender)>;

// A toolbar button: a flat speed button that never takes the focus, with its command key, hint and
// drawn caption in both languages, glyph resource name, shortcut text and control security.
class O_Bar_Btn : public platform::SpeedButton, public I_Form_Language {
 public:
  explicit O_Bar_Btn(platform::Component* owner);

  std::string F_Btn_Id;  // the command key, compared exactly
  O_Text Hint;
  O_Text F_Cap;
  T_Ctrl_Security F_Ctrl_Security = T_Ctrl_Security::csNotSecured;

  const std::string& ResID() const { return f_res_id; }
  void ResID(std::string_view name);
  const std::string& Short_Key() const { return f_short_key; }
  // "CTRL+F4", "ESC", "ALT+M": the shortcut as text; an unreadable text gives no shortcut.
  void Short_Key(std::string_view text);
  platform::ShortCut ShortCut() const { return f_short_cut; }
  T_Btn_Event OnClick;

  T_Language Language() const { return f_language; }
  void Language(T_Language language);
  void Take_Form_Language(T_Language language, U_Abs_form*) override { Language(language); }
  void click() override;
  // What the user's control security chose; saOff disables the button and keeps it disabled
  // whatever the form's enabling rules say later.
  T_Security_Action Security_Action() const { return f_security_action; }
  void Security_Action(T_Security_Action action);
  void set_enabled(bool v) override;

 private:
  void Apply_Texts();
  T_Security_Action f_security_action = T_Security_Action::saNon;
  std::string f_res_id;
  std::string f_short_key;
  platform::ShortCut f_short_cut = 0;
  T_Language f_language = T_Language::LATIN;
  bool f_has_glyph = false;
};

// The buttons of the toolbar as control security sees them, in order (none without a toolbar); the
// wrappers live in `keep`.
std::vector<O_custom_btn_Services*> Secured_Bar_Buttons(const O_Custom_Bar* bar,
                                                        std::vector<std::unique_ptr<O_custom_btn_Services>>& keep);

// One entry of the command-key vocabulary: hint defaults, caption entry, shortcut, glyph, security.
struct T_Btn_Def {
  std::string_view Key;
  std::string_view
      Variant;  // empty, or what tells two buttons of one key apart ("PREPRINT", "RO", "MAIN" ...)
  std::string_view Caption_Entry;
  std::string_view AHint;
  std::string_view LHint;
  std::string_view Short_Key;
  std::string_view Glyph;
  bool Secured;
};
// The definition of a key (and variant); nil when unknown.
const T_Btn_Def* Find_Btn_Def(std::string_view key, std::string_view variant = {});

// An edit of a strip (the search text of search and report forms, the page number of report
// output): a caption part at the reading edge, the edit part, and optionally a search button and a
// user button at the far end of the edit. Captions come from the caption catalogue with defaults.
class O_Bar_Edit : public platform::CustomPanel, public I_Form_Language {
 public:
  O_Bar_Edit(platform::Component* owner, std::string_view id, std::string_view caption_entry,
             std::string_view acaption, std::string_view lcaption, int width, int caption_width,
             bool search_button, bool user_button);

  const std::string& ID() const { return f_id; }
  O_Text& Caption() { return f_caption_text; }
  platform::Edit* Edit_Ctrl() const { return f_edit; }
  platform::SpeedButton* Search_Button() const { return f_search_btn; }
  platform::SpeedButton* User_Button() const { return f_user_btn; }
  int Caption_Width() const { return f_caption_width; }
  std::string text() const;
  void set_text(const std::string& t) override;
  // The user changed the text; the buttons were clicked (each does nothing until a form binds it).
  T_Btn_Event OnChange, On_Search_Click, On_User_Click;

  void Take_Form_Language(T_Language language, U_Abs_form*) override;
  T_Language Language() const { return f_language; }

 private:
  void Arrange();
  std::string f_id;
  O_Text f_caption_text;
  int f_caption_width;
  platform::Label* f_caption = nullptr;
  platform::Edit* f_edit = nullptr;
  platform::SpeedButton* f_search_btn = nullptr;
  platform::SpeedButton* f_user_btn = nullptr;
  T_Language f_language = T_Language::LATIN;
};

// What the reporting subsystem brings to the toolbars: printing a form on its pre-printed layouts to
// PDF files, the e-mail form, and a report output form's HTML and PDF writing. It is one hook,
// installed by the program's start-up with the other services; until it is, the PDF, e-mail and HTML
// buttons say that reports are not available (they never pass silently).
struct T_Report_Output_Service {
  // Prints the form on its pre-printed layouts to the printer; "1" when printed.
  std::function<T_Logic(o_preForm& form)> Print_Form;
  // Prints the form on its pre-printed layouts to PDF files; "1" when done (the files in `files`).
  std::function<T_Logic(o_preForm& form, std::vector<std::string>& files)> PrePrint_Form_To_PDF;
  // The e-mail form for the session, in the language, with the files attached; returns once closed.
  std::function<void(const std::string& session_id, T_Language language, const std::vector<std::string>& files)>
      Show_Mail_Form;
  // "1" when the form is a report output form holding a report (the HTML and PDF buttons serve those).
  std::function<T_Logic(o_preForm& form)> Has_Report;
  std::function<T_Result(o_preForm& form)> Export_HTML;
  // Writes the form's report to the file; answers the name actually written (empty: nothing written).
  std::function<std::string(o_preForm& form, const std::string& file)> Write_PDF;
};
void Set_Report_Output_Service(T_Report_Output_Service service);
const T_Report_Output_Service* Report_Output_Service();
// The answer of an output that needs the reporting service while none is installed; the user has
// been told already (a silent code).
inline constexpr T_Result REPORTS_NOT_AVAILABLE = -4;
// Tells the user, in the form's language, that reports are not available (nothing for a hidden form).
void No_Reports_Message(o_preForm* form);
// Tells the user that sending by e-mail is not available while reports are (no e-mail form).
void No_Mail_Message(o_preForm* form);
// The file name a report's output proposes: its caption (characters a file name cannot hold made
// "_"), today's date and the extension (".PDF", ".xlsx" ...); the form's name without a caption.
std::string Report_File_Proposal(const o_preForm& form, std::string_view extension);

// The strip.
class O_Custom_Bar : public platform::CustomPanel, public I_Form_Language {
 public:
  explicit O_Custom_Bar(platform::Component* owner);
  ~O_Custom_Bar() override;

  static constexpr int kHeight = 32;

  bool AutoWidth() const { return F_AutoWidth; }
  void AutoWidth(bool v);
  // 4 plus the widths of the visible controls.
  int ExactWidth() const;
  // The controls of the strip in their order (buttons and edits).
  const std::vector<platform::Control*>& Ctrls() const { return F_Ctrls_List; }
  // Moves the control to that position of the strip and lays it out again.
  void SetIndexOf(platform::Control* c, int index);
  // Lays the controls out from the starting edge; answers the last coordinate reached.
  virtual int Arrange_Ctrls();
  virtual void adjust_panel();

  T_Language Language() const { return f_language; }
  virtual void Language(T_Language language);
  void Take_Form_Language(T_Language language, U_Abs_form*) override { Language(language); }
  bool right_to_left() const;

  void set_parent(platform::WinControl* p) override;

 protected:
  void Add_Ctrl(platform::Control* c, int order = -1);
  void notification(platform::Component* c, platform::Operation op) override;
  int Needed_Width() const;
  std::vector<platform::Control*> F_Ctrls_List;

 private:
  bool F_AutoWidth = false;
  T_Language f_language = T_Language::LATIN;
};

// The keyed buttons, the user picture and the basic set (language toggle for bilingual companies, close).
class O_Basic_ToolBar : public O_Custom_Bar {
 public:
  // `build` false leaves the set to the derived toolbar, which builds its own buttons first.
  explicit O_Basic_ToolBar(platform::Component* owner, bool build = true);
  ~O_Basic_ToolBar() override;

  platform::Form* ParentForm() const { return FParentForm.get(); }
  o_preForm* Parent_PreForm() const;

  O_Bar_Btn* Button(std::string_view btn_id) const;
  O_Bar_Btn* Insert_Btn(std::string_view btn_id, std::string_view ahint, std::string_view lhint,
                        std::string_view res_id, std::string_view short_key, int order, T_Btn_Event click,
                        bool secured = false);
  O_Bar_Btn* Insert_Btn_Secured(std::string_view btn_id, std::string_view ahint, std::string_view lhint,
                                std::string_view res_id, std::string_view short_key, int order,
                                T_Btn_Event click) {
    return Insert_Btn(btn_id, ahint, lhint, res_id, short_key, order, std::move(click), true);
  }
  // A button from the vocabulary: its hints through the caption catalogue, its shortcut and glyph.
  O_Bar_Btn* Add_Def_Btn(std::string_view key, std::string_view variant = {}, int order = -1,
                         T_Btn_Event click = {});

  int Hide_Button(std::string_view btn_id) { return set_Button_visible(btn_id, false); }
  int Show_Button(std::string_view btn_id) { return set_Button_visible(btn_id, true); }
  // 0, or -1225 when no button has the key.
  int set_Button_visible(std::string_view btn_id, bool on);
  int set_Button_caption(std::string_view btn_id, std::string_view atext, std::string_view ltext);
  void assign_btn_hint(T_Language language, std::string_view btn_id, std::string_view text);
  void assign_btn_ahint(std::string_view btn_id, std::string_view text);
  void assign_btn_lhint(std::string_view btn_id, std::string_view text);
  void Set_Button_Event(std::string_view btn_id, T_Btn_Event event);
  void assign_btn_event(std::string_view btn_id, T_Btn_Event event) {
    Set_Button_Event(btn_id, std::move(event));
  }
  T_Btn_Event get_btn_event(std::string_view btn_id) const;
  bool btn_enable(std::string_view btn_id) const;
  bool btn_visible(std::string_view btn_id) const;
  // Runs the click of a visible, enabled button; answers whether the button exists.
  bool click_btn(std::string_view btn_id);
  void remove_btn(std::string_view btn_id);
  // The enabling rules of the commands; answers the enabled state before the call ("0" when missing).
  T_Logic Status_Btn(std::string_view btn_id, T_Logic on_off);
  void Set_Buttons_Status(T_Logic on_off);
  // Hides every button but the language toggle and the close button.
  int Hide_All_Buttons();
  void Show_Data_Entry_Buttons_Only();
  void Add_Navigation_Buttons();
  void Hide_Navigation_Buttons();
  // Clicks the first visible button whose shortcut is key + shift; nested toolbars are asked too.
  bool HotKey(std::uint16_t key, platform::ShiftState shift);

  O_Bar_Btn* Add_form_menu_btn();
  O_Bar_Btn* Add_Toggle_language_Btn();
  O_Bar_Btn* Add_Close_Form_Btn();
  // Adds the form-menu button first; leaves the clear button out for a slave form.
  O_Bar_Btn* Add_Clear_Form_Btn();
  O_Bar_Btn* Add_Save_New_Btn();
  O_Bar_Btn* Add_Modify_Btn();
  O_Bar_Btn* Add_Save_Modify_Btn();
  O_Bar_Btn* Add_Delete_Btn();
  O_Bar_Btn* Insert_Print_Btn(int order);
  O_Bar_Btn* Add_Preprint_Btn(int order);
  // Only when internal mail is in use and its table exists (always for a form of another kind).
  O_Bar_Btn* Insert_Dureve_Btn(int order);

  void on_activate_form() {}
  void after_activate_form() { adjust_panel(); }
  platform::Image* user_image() const { return f_user_image.get(); }
  void assign_user_image();

  int Arrange_Ctrls() override;
  void set_parent(platform::WinControl* p) override;

  // The session the toolbar works for: its form's, else the process's current one.
  std::string session_id() const;

 protected:
  // Builds the kind's button set; each toolbar class calls its own from its constructor.
  void Build_Basic();
  void Build_Navigation();
  // Puts an edit at the end of the strip.
  void Add_Bar_Edit(O_Bar_Edit* edit);

 private:
  platform::ComponentRef<platform::Form> FParentForm;
  platform::ComponentRef<platform::Image> f_user_image;
};

class O_Navigation_ToolBar : public O_Basic_ToolBar {
 public:
  explicit O_Navigation_ToolBar(platform::Component* owner, bool build = true);
};

class O_DEForm_ToolBar : public O_Navigation_ToolBar {
 public:
  explicit O_DEForm_ToolBar(platform::Component* owner);
  O_Bar_Btn* Add_Ctrls_Btn();
  // "SYS_BTN_PDF": the form printed on its pre-printed layouts to PDF, the first file opened.
  void PDF_Click();
  // "SYS_BTN_SEND_EMAIL": the same files attached to the e-mail form, then deleted.
  void Send_Email_Click();
};

class O_QForm_ToolBar : public O_Navigation_ToolBar {
 public:
  explicit O_QForm_ToolBar(platform::Component* owner);
};

class O_PrnPrevForm_ToolBar : public O_Navigation_ToolBar {
 public:
  explicit O_PrnPrevForm_ToolBar(platform::Component* owner);
};

class O_SForm_ToolBar : public O_Navigation_ToolBar {
 public:
  explicit O_SForm_ToolBar(platform::Component* owner);
  O_Bar_Edit* Search_Edit() const { return F_Search_Edit; }

 private:
  O_Bar_Edit* F_Search_Edit = nullptr;
};

class O_ROForm_ToolBar : public O_Navigation_ToolBar {
 public:
  explicit O_ROForm_ToolBar(platform::Component* owner);
  O_Bar_Edit* Search_Edit() const { return F_Search_Edit; }
  O_Bar_Edit* go_page_Edit() const { return F_go_page_Edit; }
  // "SYS_BTN_HTML": the report exports itself to HTML.
  void HTML_Click();
  // "SYS_BTN_PDF": the report written to the session's PDF folder, opened, and the name reported.
  void PDF_Click();
  // The e-mail item of the report's send menu: a temporary PDF attached to the e-mail form, deleted
  // once the form closed.
  void SEND_Rep2EMAIL(platform::Component& sender);

 private:
  O_Bar_Edit* F_Search_Edit = nullptr;
  O_Bar_Edit* F_go_page_Edit = nullptr;
};

class O_PForm_ToolBar : public O_Basic_ToolBar {
 public:
  explicit O_PForm_ToolBar(platform::Component* owner);
};

class O_RQForm_ToolBar : public O_Basic_ToolBar {
 public:
  explicit O_RQForm_ToolBar(platform::Component* owner);
};

class O_MainForm_ToolBar : public O_Basic_ToolBar {
 public:
  explicit O_MainForm_ToolBar(platform::Component* owner);
  static constexpr int kHeight = 25;
};

// Opens a file with the desktop's default program, from an argument vector (never a shell), and only
// when the file lies inside the program's folder or the session's data location: the names come from
// stored settings and form names, which another user may have written. "1" when it was started.
T_Logic Open_Document_File(std::string_view session_id, std::string_view file);
// The same, answering the launcher's code (foundation/machine.h): SHELL_STARTED, SHELL_NO_PROGRAM
// when no program to open it is installed, SHELL_NOT_FOUND for a missing file, SHELL_FAILED for one
// outside those folders or a failed start.
int Open_Document(std::string_view session_id, std::string_view file);

}  // namespace zyl
