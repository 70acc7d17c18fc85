#pragma once

// The display defaults as the two configuration forms edit them: the edit colours, 3-D and shaded
// edits, the title and caption fonts with their shadows, the report fonts and the grid's fonts and
// colours. Both forms declare the same controls (the system form shows the edit colours as labels
// coloured like them, the user form as buttons beside a sample; the user form adds his text font and
// the shadow colours) and bind one O_Defaults_Ctrls to them, which keeps its own copy of the defaults
// being edited until the form stores them.
//
// A colour or font chosen in a dialog is shown at once (the label's or sample's colour, the sample
// label's or the button's font). The report fonts take effect only while "User Defined" of the
// report fonts is ticked, the grid's fonts and colours only while that of the grid is: their
// buttons and labels are enabled only then, and the defaults write them empty otherwise.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "database/display_defaults.h"
#include "forms/form_decl.h"

namespace zyl {

class O_Form;
class O_Control;

namespace platform {
class Control;
class Label;
}  // namespace platform

enum class T_Defaults_Form { System, User };

// The pages and first rows of the four groups of controls.
struct T_Defaults_Places {
  std::string_view Edit_Page;
  int Edit_Row = 0;
  std::string_view Text_Page;
  int Text_Row = 0;
  std::string_view Report_Page;
  int Report_Row = 0;
  std::string_view Grid_Page;
  int Grid_Row = 0;
};

std::vector<T_Ctrl_Decl> Defaults_Ctrl_Decls(T_Defaults_Form kind, const T_Defaults_Places& places);

// The label a declared label control shows (its caption is the label itself); nil when the form has
// no such label.
platform::Label* Decl_Label(O_Form& form, std::string_view id);

// Every control of every form on the screen takes the process's display defaults again (after they
// changed).
void Reapply_Display_Defaults();
// The session's running defaults made again from the company's and, when he keeps his own, the
// logged-in user's; then every form takes them (Reapply_Display_Defaults).
void Refresh_Running_Defaults(std::string_view session_id);

class O_Defaults_Ctrls {
 public:
  // Binds the declared controls of the form (which outlives this object).
  O_Defaults_Ctrls(O_Form& form, T_Defaults_Form kind);

  // The defaults given into the edited copy and shown.
  void Show_Defaults(const O_Defaults& from);
  // The controls into the edited copy, which the defaults given then take: the report fonts and the
  // grid's fonts and colours only while their "User Defined" is ticked (they keep their earlier
  // values in memory otherwise, and are written empty).
  void Store_Defaults(O_Defaults& into);
  const O_Defaults& Edited() const { return f_edited; }

  // The handlers of the controls.
  void Set_Ctrl3d();
  void Fire_Title_Font();
  void Fire_Caption_Font();
  void Fire_text_Font();
  void Title_Shadow_Color_Changed();
  void Caption_Shadow_Changed();
  void Font_ButtonClick(const std::string& id);
  void Color_DblClick(const std::string& id);
  void REP_USER_DEFINED_CHECKChangeValue();
  void Grid_User_Defined_CheckChangeValue();
  void Defaults_BtnClick();

 private:
  O_Control* Ctrl(std::string_view id) const;
  bool Ticked(std::string_view id) const;
  void Tick(std::string_view id, bool on);
  // The colour shown by a colour label or sample frame.
  T_Color Shown_Color(std::string_view id) const;
  void Show_Color(std::string_view id, T_Color color);
  void Show_Font(std::string_view id, const std::string& font_text);
  void Show();
  O_Form& f_form;
  T_Defaults_Form f_kind;
  O_Defaults f_edited{std::string_view()};
  // The report and grid font buttons' fonts, as font texts.
  std::map<std::string, std::string, std::less<>> f_fonts;
};

}  // namespace zyl
