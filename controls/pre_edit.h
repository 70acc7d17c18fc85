#pragma once

// The captioned edit base of every single-line data-bound edit (code, dictionary, numeric, date and
// text edits). It holds one inner box, up to two small buttons beside the box (the search button,
// which the numeric and date edits turn into their calculator and calendar buttons, and a user
// button), and a right-click menu that opens the control-properties dialog for administrators. It
// maps the dictionary's format and the control's mode onto the box, copies values between the
// buffers and the box, and routes the edit keys:
//   F5 the search button (when shown) · F8 the dictionary's form · Ctrl+Space Compose_Code ·
//   Shift+Space Compose_Level_Code · Ctrl+F5 the user button (when shown) · Alt+F5 the tree search.

#include <functional>
#include <string>

#include "controls/basic_controls.h"
#include "controls/mask_edit.h"
#include "foundation/enums.h"

namespace zyl {

namespace platform {
class PopupMenu;
class SpeedButton;
}  // namespace platform

class O_PreEDIT;

// The inner box: a masked box that leaves Tab and Return to the framework's key handling and hands
// the edit keys to its control.
class O_CustomEDIT : public O_CustomMaskEdit {
 public:
  explicit O_CustomEDIT(platform::Component* owner);

  // Only digits may be typed (a zero-padded code whose mask is all digit places).
  bool OnlyDigits() const { return f_only_digits; }
  void OnlyDigits(bool v) { f_only_digits = v; }

  void key_down(std::uint16_t& key, platform::ShiftState shift) override;
  void key_press(char32_t& ch) override;
  void dbl_click() override;
  bool do_enter() override;
  bool do_exit() override;
  void mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;

 private:
  O_PreEDIT* Owner_Edit() const;
  bool f_only_digits = false;
};

class O_PreEDIT : public O_Basic_caption_Control {
 public:
  using Button_Event = std::function<void(O_PreEDIT& sender)>;
  // The framework message of "display settings changed".
  static constexpr unsigned Display_Settings_Message = 0x401;

  explicit O_PreEDIT(platform::Component* owner);
  ~O_PreEDIT() override;

  O_CustomEDIT& EDIT() const { return *edit_; }
  platform::SpeedButton* Search_Button() const { return F_Button; }
  platform::SpeedButton* User_Button() const { return F_User_Button; }
  T_ctrl_search_type Search_Type() const { return f_search_type; }
  Button_Event User_Button_Click;

  // --- virtual slots introduced here
  bool Button_Visible() const { return F_Button_Visible; }
  virtual void Button_Visible(bool visible);
  bool User_Button_Visible() const { return F_User_Button_Visible; }
  virtual void User_Button_Visible(bool visible);
  // Ctrl+Space and Shift+Space: the dictionary edit composes codes with them.
  virtual void Compose_Code() {}
  virtual void Compose_Level_Code() {}
  virtual void Search_Button_Click();
  // Opens the search for the control (the search service the form engine installs).
  virtual void Fire_Search_Form(T_Search_Parent_Type parent_type);

  // The user button's click: in an edit mode, after a pre-validation that does not refuse.
  void User_Button_Clicked();
  // The display defaults again (after the display settings changed).
  void Set_Edit_Defaults() { Apply_Defaults(); }
  // The right-click menu, rebuilt: one item "S_EDIT_PROP" for an administrator on a form that
  // allows popup menus, nothing otherwise.
  platform::PopupMenu& Rebuild_Properties_Menu();
  // Right button: the menu is rebuilt and popped up; its item opens the control-properties dialog.
  void Show_Properties_Menu();
  // The box's colour on focus changes and at initialisation: the forced edit colour, else the
  // parameter S_FOCUS_COLOR (the session's with `from_session`, else the process's).
  void Apply_Focus_Color(bool from_session);
  void Edit_Button_Mouse_Down(platform::MouseButton button);

  // --- overrides
  void Set_Ctrl_Type() override;
  using O_Basic_caption_Control::Transparent;
  // At run time on a form with a background picture an edit is always transparent.
  void Transparent(bool transparent) override;
  using O_Basic_caption_Control::Language;
  void Language(T_Language language) override;
  void Hint_Changed() override;
  void Adjust_Layout() override;
  void Apply_Defaults() override;
  using O_Basic_caption_Control::Ctrl_Mode;
  void Ctrl_Mode(T_Control_Mode mode) override;
  using O_Basic_caption_Control::Decimals;
  void Decimals(int decimals) override;
  using O_Basic_caption_Control::SizeInChar;
  void SizeInChar(int size) override;
  void Init_Data() override;
  void Force_Mode(T_Control_Mode mode) override;
  void Set_User_Attributes(const O_Flds& record) override;
  void Set_Format() override;
  T_Logic DoPreValidate() override;
  void Edit_Color(platform::Color color) override;
  platform::Color Edit_Color() const override;
  void Buffer2Screen(T_Language language) override;
  void Screen2Buffer() override;
  void Fire_Click_Button() override;
  int Layout_Edit_Width() const override;
  void ChangeScale(int m, int d) override;
  void handle_message(platform::Message& m) override;
  bool set_focus() override;
  void mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;

 protected:
  O_CustomEDIT* edit_;
  T_ctrl_search_type f_search_type = T_ctrl_search_type::cstSearch;
  platform::SpeedButton* F_Button = nullptr;       // a child while shown
  platform::SpeedButton* F_User_Button = nullptr;  // a child while shown
  bool F_Button_Visible = false;
  bool F_User_Button_Visible = false;
  platform::PopupMenu* f_prop_menu = nullptr;  // owned as a component

  // The box, buttons and colour for the control's mode.
  void Apply_Mode();
  // A search may run: an edit mode, or a segmented format.
  bool Search_Allowed() const;
  // F5 or the button of an edit whose button opens a pop-up of its own (calculator, calendar): true
  // when the pop-up may open now (button shown, edit mode, pre-validation passed). A control with a
  // search id runs its search instead and answers false.
  bool Own_Popup_Allowed();
  // Makes a button beside the box with the named glyph when the program holds one.
  platform::SpeedButton* Make_Button(const char* glyph_name);
  void Set_Button_Glyph(platform::SpeedButton* button, const char* glyph_name);
};

// The user may change control attributes: the current user of the control's session is an
// administrator.
bool Current_User_Is_Admin(std::string_view session_id);

}  // namespace zyl
