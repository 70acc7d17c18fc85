#pragma once

// The framework's tabbed page control. Tab captions and tab hints exist in both interface
// languages and switch with the form's language; the control mirrors its place for a right-to-left
// language; it refuses to change page while the focused data control holds a value that fails its
// validation (the focus then stays); it moves between pages with Page Up, Page Down and the arrow
// keys; and it can disable or hide the data controls of its pages.
//
// Captions. `DualCaptions` holds the first-language (Arabic) caption of each page, `LatinCaptions`
// the Latin one; both are kept as long as the page list (new pages get "عنوان عربي" / "TabSheet"
// with their number). The tabs show the list of the current language. `DualHints` holds the hint of
// the language not shown; the shown language's hints are the pages' own, and a language switch
// exchanges the two.

#include <cstdint>
#include <string>

#include "foundation/enums.h"
#include "foundation/values.h"
#include "platform/ui/graphics.h"
#include "platform/ui/pages.h"

namespace zyl {

class O_PageControl : public platform::PageControl {
 public:
  explicit O_PageControl(platform::Component* owner);

  T_Language Language() const { return F_Lang; }
  void Language(T_Language v);

  const T_Strings& DualCaptions() const { return F_DualCaptions; }
  void DualCaptions(const T_Strings& captions);
  const T_Strings& LatinCaptions() const { return F_LatinCaptions; }
  void LatinCaptions(const T_Strings& captions);
  const T_Strings& DualHints() const { return F_DualHints; }
  void DualHints(const T_Strings& hints);

  std::string Get_Captions(int index, T_Language language) const;
  void Set_Captions(int index, T_Language language, const std::string& value);
  std::string Get_Hints(int index, T_Language language) const;
  void Set_Hints(int index, T_Language language, const std::string& value);

  void set_color(platform::Color c) override;
  platform::Color get_tabsheet_color(int tab_index) const;
  void set_tabsheet_color(int tab_index, platform::Color c);

  // Page Up and Page Down without a shift key move to the previous or next shown page: true.
  bool Handle_This_Key(std::uint16_t& key, platform::ShiftState shift);
  // Every editable data control on the pages (nested page controls included) is disabled.
  void disable_pages();
  // The tab is hidden and every data control on it is always hidden.
  void Hide_Tab_Sheet(platform::TabSheet* page);

  // Every page gets a panel filling it (tiled bevel, the page control's colour) and the page's other
  // controls move into it.
  void create_panels();
  // The background behind every page: the holding framework form's background picture, else the
  // program's form background ("ZYLBGF"); nothing without one. Each page holds one stretched image
  // (tagged 2345) behind its other controls. Applied at load, at each change of page and when the
  // form is activated.
  void Apply_Background();
  static constexpr std::intptr_t Background_Tag = 2345;
  // The picture last applied (nil when none).
  const platform::Graphic* background_bitmap() const { return f_background_bitmap; }

  bool can_change() override;
  void change() override;
  void key_down(std::uint16_t& key, platform::ShiftState shift) override;

 protected:
  void control_list_changed(platform::Control* child, bool inserted) override;
  // At run time with pages: the first page becomes active when none is, then the background.
  void loaded() override;

 private:
  void Sync_From_Tabs();
  void Sync_Captions(T_Strings& list, bool first_language);
  void Sync_Hints();
  void Fit_Captions(T_Strings& list, const char* prefix) const;
  T_Language F_Lang;
  const platform::Graphic* f_background_bitmap = nullptr;  // not owned
  T_Strings F_DualCaptions;
  T_Strings F_LatinCaptions;
  T_Strings F_DualHints;
  bool flag = false;
  bool CaptionsChanging = false;
  bool LANGUAGEChanging = false;
};

// The designer's page control.
class O_Page_Form : public O_PageControl {
 public:
  explicit O_Page_Form(platform::Component* owner) : O_PageControl(owner) {}
};

}  // namespace zyl
