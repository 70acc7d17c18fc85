#pragma once

// The popup (right-click) menu of forms, grids, trees and report pages. Items are added in code by id,
// carry an Arabic and a Latin caption, show numbered accelerators ("&1 ", ... "&9 ", then "&A " for the
// tenth), follow the menu's language (right to left for a right-to-left language) and can be
// restricted: shown disabled for users who are not administrators, or flagged (tag 10) for the
// per-form control security.
//
// The dictionary layer keeps a non-visual model of popup items under the names O_PopupMenu and
// o_popup_menu_item (what the form-control security reads and switches); the menu that is shown is
// this one, O_Form_PopupMenu, built on the platform's popup menu.

#include <memory>
#include <string>
#include <string_view>

#include "forms/abs_form.h"
#include "foundation/enums.h"
#include "platform/ui/menus.h"

namespace zyl {

class o_form_popup_item : public platform::MenuItem {
 public:
  explicit o_form_popup_item(platform::Component* owner);
  ~o_form_popup_item() override;

  static constexpr std::intptr_t kSecuredTag = 10;

  const std::string& acaption() const { return f_acaption; }
  void acaption(std::string_view text);
  const std::string& lcaption() const { return f_lcaption; }
  void lcaption(std::string_view text);
  bool separator() const { return f_separator == LOGIC_TRUE; }
  void separator(bool on) { f_separator = on ? LOGIC_TRUE : LOGIC_FALSE; }
  int order() const { return f_order; }
  void order(int n) { f_order = n; }

  T_Control_Mode mode() const { return f_mode; }
  // Ignored while the mode is one of the "always" modes.
  void mode(T_Control_Mode m);
  T_Control_Mode org_mode() const { return f_org_mode; }
  // Sets the base mode and the mode.
  void org_mode(T_Control_Mode m);
  void menu_visible(bool on) {
    mode(on ? T_Control_Mode::CONTROL_IS_EDITED : T_Control_Mode::CONTROL_IS_HIDDEN);
  }
  T_Logic menu_visible() const;
  void menu_enable(bool on) {
    mode(on ? T_Control_Mode::CONTROL_IS_EDITED : T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  }
  bool menu_enable() const;
  // "1" when the base mode is an edit mode.
  T_Logic is_allowed() const;

  // The shown caption: the accelerator prefix and the caption in the menu's language.
  void Apply_Caption();

 private:
  std::string f_acaption;
  std::string f_lcaption;
  T_Logic f_separator = LOGIC_FALSE;
  int f_order = -1;
  T_Control_Mode f_mode = T_Control_Mode::CONTROL_IS_EDITED;
  T_Control_Mode f_org_mode = T_Control_Mode::CONTROL_IS_EDITED;
};

class O_Form_PopupMenu : public platform::PopupMenu, public I_Form_Language {
 public:
  using Handler = std::function<void(platform::Component& sender)>;

  explicit O_Form_PopupMenu(platform::Component* owner);

  T_Language Language() const { return f_language; }
  virtual void Language(T_Language language);
  void Take_Form_Language(T_Language language, U_Abs_form* form) override { Language(language); }
  std::string session_id;

  // The item of that id at any level is updated in place; otherwise a new item is appended to the
  // father (the top level for nil). An Arabic caption "-" makes a separator.
  o_form_popup_item* Add_son_Menu(o_form_popup_item* father, std::string_view id, Handler handler,
                                  std::string_view lcaption, std::string_view acaption);
  o_form_popup_item* Add_Menu(std::string_view id, std::string_view acaption, Handler handler,
                              std::string_view lcaption);
  o_form_popup_item* Add_Separator(std::string_view id);
  // Enabled for administrators; shown and disabled for everyone else.
  o_form_popup_item* Add_Menu_for_admin(std::string_view id, std::string_view acaption, Handler handler,
                                        std::string_view lcaption);
  // Tag 10: the per-form control security may restrict it.
  o_form_popup_item* Add_Menu_Secured(std::string_view id, std::string_view acaption, Handler handler,
                                      std::string_view lcaption);
  o_form_popup_item* Get_Menu_By_Name(std::string_view name) const;
  int count() const;
  o_form_popup_item* get_item(int position) const;
  void Clear_Menus();
  // Numbers the visible non-separator top-level items 1, 2, 3 ... and one level of their sons.
  void set_menus_order();
  // Re-applies every caption at every depth.
  void Apply_Captions();

 private:
  T_Language f_language = T_Language::LANG_NONE;
};

}  // namespace zyl
